#pragma once
// The kinds of attack an effect strip can show, each drawn for what it is: fire licks and leaves
// embers, lightning forks, ice grows crystals, darkness billows.

#include <string>

#include "effect_paint.hpp"

namespace assetgen {

using EffectKind = void (*)(Frame&);

// Null for a kind nobody draws.
EffectKind findEffectKind(const std::string& kind);

// Light, fire and magic (effect_kinds_energy.cpp)
void fireBurst(Frame&);
void flame(Frame&);
void bolt(Frame&);
void ray(Frame&);
void charge(Frame&);
void nova(Frame&);
void pillar(Frame&);
void magicCircle(Frame&);
void barrier(Frame&);
void shout(Frame&);
void eye(Frame&);
// Blades, water, ice, earth and living things (effect_kinds_matter.cpp)
void slash(Frame&);
void claw(Frame&);
void impact(Frame&);
void ice(Frame&);
void iceWall(Frame&);
void rain(Frame&);
void mist(Frame&);
void wave(Frame&);
void gale(Frame&);
void spire(Frame&);
void hearts(Frame&);
void notes(Frame&);
void tentacle(Frame&);
void whip(Frame&);
void leaves(Frame&);
void streak(Frame&);
void rush(Frame&);

}  // namespace assetgen
