// Audio's music and effect state and volumes, passed on to a backend when there is one.

#include "engine/audio.hpp"

#include <algorithm>
#include <cmath>

#include "engine/assets.hpp"

namespace engine {

namespace {

float clampVolume(float volume) {
    if (std::isnan(volume)) return 0.0f;
    return std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace

Audio::Audio() = default;
Audio::~Audio() = default;

void Audio::setBackend(std::unique_ptr<AudioBackend> backend) {
    backend_ = std::move(backend);
    if (!backend_) return;
    // A backend that arrives late (the window opens the sound device after its first frame)
    // starts from what the game has already set: the volumes, and the music from its start,
    // paused if the game paused it. Effects already played are over.
    backend_->setMusicVolume(musicVolume_);
    backend_->setEffectsVolume(effectsVolume_);
    if (!music_.playing && !paused_) return;
    const std::string& path = resolve(music_.file);
    if (path.empty()) return;
    backend_->playMusic(path, music_.loop);
    if (paused_) backend_->pauseMusic();
}

const std::string& Audio::resolve(const std::string& file) const {
    static const std::string kNone;
    return assets_ != nullptr ? assets_->soundPath(file) : kNone;
}

void Audio::playMusic(const std::string& file, bool loop) {
    music_ = {file, true, loop};
    paused_ = false;
    const std::string& path = resolve(file);
    if (backend_ && !path.empty()) backend_->playMusic(path, loop);
}

void Audio::stopMusic() {
    music_.playing = false;
    paused_ = false;
    if (backend_) backend_->stopMusic();
}

void Audio::pauseMusic() {
    if (!music_.playing) return;
    music_.playing = false;
    paused_ = true;
    if (backend_) backend_->pauseMusic();
}

void Audio::resumeMusic() {
    // Only paused music comes back: stopped music stays stopped.
    if (!paused_) return;
    paused_ = false;
    music_.playing = true;
    if (backend_) backend_->resumeMusic();
}

void Audio::setMusicVolume(float volume) {
    musicVolume_ = clampVolume(volume);
    if (backend_) backend_->setMusicVolume(musicVolume_);
}

void Audio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    played_.push(file);
    const std::string& path = resolve(file);
    if (backend_ && !path.empty()) backend_->playEffect(path, loop, pitch, pan, gain);
}

void Audio::setEffectsVolume(float volume) {
    effectsVolume_ = clampVolume(volume);
    if (backend_) backend_->setEffectsVolume(effectsVolume_);
}

void Audio::stopAllEffects() {
    if (backend_) backend_->stopAllEffects();
}

std::vector<std::string> Audio::takePlayedEffects() {
    return played_.take();
}

}  // namespace engine
