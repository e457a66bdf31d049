#pragma once

#include "engine/scene.hpp"

// The scene that runs before the game's first scene exists: named "Placeholder", one label in the
// middle that counts the touches it receives, "began 0 moved 0 ended 0", so a script can see its
// touches arrive.
engine::ScenePtr createPlaceholderScene();
