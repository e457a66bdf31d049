#pragma once
// Opening the SDL_mixer sound backend.

#include <memory>

#include "engine/audio.hpp"

namespace engine {

// Opens the sound device through SDL_mixer. Null, with one line on standard error, when no device
// can be opened: the game then runs silently. Pitch is not supported by SDL_mixer and is ignored.
std::unique_ptr<AudioBackend> openSdlAudio();

}  // namespace engine
