// The SDL_mixer sound backend.

#include "engine/backends/sdl_audio.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

namespace engine {

namespace {

// Plays one music track at a time and overlapping effects on a pool of mixer channels.
// openSdlAudio brings up SDL's audio subsystem, the decoders and the device in that order, and
// builds the SdlAudio object only once all of that stands; its destructor takes them down in
// reverse. Music is loaded anew for each play, while an effect is loaded on first use and kept by
// path until the object dies. Volumes are remembered here, so later plays and volume changes start
// from them.
constexpr int kSampleRate = 44100;
constexpr int kChunkBytes = 1024;
constexpr int kEffectChannels = 32;

// 0..1 to SDL_mixer's 0..128; anything out of range (or NaN) is clamped.
int mixerVolume(float volume) {
    // Negated so that NaN, which fails the comparison, also ends as 0; 0.5 gives 64.
    if (!(volume > 0)) return 0;
    return static_cast<int>(std::lround(std::min(volume, 1.0f) * MIX_MAX_VOLUME));
}

// Error policy: a sound that cannot be loaded or played is reported once and stays silent.
class SdlAudio final : public AudioBackend {
  public:
    // One gain per channel the mixer actually granted, so the device must already be open here.
    SdlAudio() : channelGain_(static_cast<std::size_t>(Mix_AllocateChannels(kEffectChannels)), 1.0f) {}

    ~SdlAudio() override {
        // Playback stops before the music and chunks are freed, and both are freed before the
        // device closes.
        Mix_HaltMusic();
        if (music_) Mix_FreeMusic(music_);
        Mix_HaltChannel(-1);
        for (auto& [path, chunk] : chunks_)
            if (chunk) Mix_FreeChunk(chunk);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    void playMusic(const std::string& path, bool loop) override {
        // The old track is released first, so a failed load leaves silence and a null music_.
        stopMusic();
        music_ = Mix_LoadMUS(path.c_str());
        if (!music_) {
            std::fprintf(stderr, "audio: cannot load music '%s' (%s)\n", path.c_str(), Mix_GetError());
            return;
        }
        Mix_VolumeMusic(musicVolume_);
        // Music counts total plays, so 1 is once; Mix_PlayChannel counts repeats, so there 0 is
        // once.
        if (Mix_PlayMusic(music_, loop ? -1 : 1) != 0)
            std::fprintf(stderr, "audio: cannot play music '%s' (%s)\n", path.c_str(), Mix_GetError());
    }

    void stopMusic() override {
        Mix_HaltMusic();
        if (music_) Mix_FreeMusic(music_);
        music_ = nullptr;
    }

    void pauseMusic() override { Mix_PauseMusic(); }
    void resumeMusic() override { Mix_ResumeMusic(); }

    void setMusicVolume(float volume) override {
        musicVolume_ = mixerVolume(volume);
        Mix_VolumeMusic(musicVolume_);
    }

    void playEffect(const std::string& path, bool loop, float /*pitch*/, float pan, float gain) override {
        Mix_Chunk* chunk = effect(path);
        if (!chunk) return;
        const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        if (channel < 0) return;  // every channel busy: this effect is dropped
        const float safeGain = gain > 0 ? std::min(gain, 1.0f) : 0.0f;
        // Kept so setEffectsVolume can rescale a sound already playing without losing its own
        // gain.
        if (static_cast<std::size_t>(channel) < channelGain_.size()) channelGain_[channel] = safeGain;
        Mix_Volume(channel, mixerVolume(effectsVolume_ * safeGain));
        pan = pan == pan ? std::clamp(pan, -1.0f, 1.0f) : 0.0f;
        // Only the side panned away from is lowered: pan 0.5 gives left 128, right 255.
        const auto left = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f - pan)));
        const auto right = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f + pan)));
        Mix_SetPanning(channel, left, right);  // 255, 255 also clears a pan left from before
    }

    void setEffectsVolume(float volume) override {
        effectsVolume_ = volume > 0 ? std::min(volume, 1.0f) : 0.0f;
        // With effects at 0.5, a channel of gain 0.5 is set to 32 of 128.
        for (std::size_t ch = 0; ch < channelGain_.size(); ++ch)
            Mix_Volume(static_cast<int>(ch), mixerVolume(effectsVolume_ * channelGain_[ch]));
    }

    void stopAllEffects() override { Mix_HaltChannel(-1); }

  private:
    Mix_Chunk* effect(const std::string& path) {
        if (auto it = chunks_.find(path); it != chunks_.end()) return it->second;
        // The file is closed here: SDL_mixer leaves it open when it cannot read the sound.
        SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
        Mix_Chunk* chunk = file ? Mix_LoadWAV_RW(file, 0) : nullptr;
        if (file) SDL_RWclose(file);
        if (!chunk)
            std::fprintf(stderr, "audio: cannot load effect '%s' (%s)\n", path.c_str(), Mix_GetError());
        // A failed load is stored as null, so that path is neither tried nor reported again.
        chunks_.emplace(path, chunk);
        return chunk;
    }

    Mix_Music* music_ = nullptr;
    int musicVolume_ = MIX_MAX_VOLUME;
    float effectsVolume_ = 1.0f;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::vector<float> channelGain_;
};

}  // namespace

std::unique_ptr<AudioBackend> openSdlAudio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "audio: no sound device (%s); playing silently\n", SDL_GetError());
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);  // formats that fail here fail again at load, reported there
    if (Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, 2, kChunkBytes) != 0) {
        std::fprintf(stderr, "audio: no sound device (%s); playing silently\n", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    return std::make_unique<SdlAudio>();
}

}  // namespace engine
