#pragma once
// The twelve special moves: their names and, for the moves made of alike effects, their data.

#include <cstdint>
#include <vector>

#include "engine/geometry.hpp"
#include "units/special_move_parts.hpp"

// Most moves are a volley: `count` alike effects around the demon lord, each appearing at its
// time, striking, playing its cells and leaving; the last one's removal ends the move. The moves
// that do something else (a meteor, falling arrows, a darkened screen, two effects that rewind)
// are written out in special_move_solo.cpp.
namespace special_moves {

struct Volley {
    const char* picture = nullptr;
    int count = 1;
    // From the demon lord; then drawn within +-scatter on each axis that has one.
    engine::Vec2 offset{};
    engine::Vec2 scatter{};
    int z = kEffectZ;
    int zStep = 0;
    engine::Vec2 scale{1, 1};
    bool turned = false;   // a random turn of up to a full circle
    bool crossed = false;  // every second effect mirrored
    bool sharp = false;    // nearest-neighbour sampling
    bool additive = false;
    double firstAt = 0;
    double every = 0;
    Cells cells{};
    bool hideAfter = false;
    double linger = 0;  // after the cells (and the hiding), before the removal
    // A burst schedules its hits when it strikes and draws their amounts then; otherwise the
    // one hit is part of the effect's sequence and its amount is drawn at set-up.
    bool burst = false;
    const char* burstSound = nullptr;
    const char* hitSound = nullptr;
    std::vector<Hit> hits{};
    engine::Vec2 hitOffset{};
};

using Solo = void (*)(const Setup&);

struct MoveDef {
    const char* name;
    const Volley* volley;
    Solo solo;
};

// Kind 1..12; anything else is the adventurer's.
const MoveDef& moveDef(int kind);

void playVolley(const Setup& m, const Volley& v);

// The moves that differ.
void playMeteor(const Setup& m);
void playArrowRain(const Setup& m);
void playShadowStrike(const Setup& m);
void playManaRelease(const Setup& m);

}  // namespace special_moves
