#pragma once

// The twelve companion classes as 64 x 64 pixel figures. Every class has its own colours, headgear
// and weapon so that it is known at a glance; a pose moves the parts so that cells of a sheet read
// as walking, swinging, chanting or falling.

#include "canvas.hpp"

namespace assetgen {

constexpr int kClassCount = 12;
constexpr int kFigureCell = 64;

struct Pose {
    double bob = 0;           // lift off the ground, pixels
    double stride = 0;        // -1 .. 1: legs apart one way or the other
    double weaponAngle = 20;  // degrees from straight up, positive leaning forward
    double tilt = 0;          // whole body turned clockwise, degrees (falling backwards)
    double glow = 0;          // 0 .. 1: light at the weapon's tip (spells)
    bool armsUp = false;      // both hands above the head (chanting, cheering, being thrown)
    bool hurt = false;        // squeezed eyes
    int facing = -1;          // -1 towards the demon lord (left), 0 towards the player, 1 away
};

// Main colour of a class (1..12), used by its plates, portraits and icons too.
Rgba classColour(int classNo);

// A figure of class 1..12 in look 0 or 1, centred in a 64 x 64 canvas, feet near the bottom.
Canvas drawFigure(int classNo, int variant, const Pose& pose);

// The pose drawn in a cell (column 0..2, row 0..3) of sheet 1..4; the game cuts its animations from
// these cells.
Pose sheetPose(int sheet, int column, int row);

}  // namespace assetgen
