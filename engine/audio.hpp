#pragma once
// The game's music and sound effects, and the backend that actually plays them.

#include <memory>
#include <string>
#include <vector>

#include "engine/record_list.hpp"

namespace engine {

class Assets;

// What actually makes sound (SDL_mixer in the window build). Headless runs have none.
class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    // Paths are resolved files; the backend never sees a missing one.
    virtual void playMusic(const std::string& path, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void setMusicVolume(float volume) = 0;
    virtual void playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) = 0;
    virtual void setEffectsVolume(float volume) = 0;
    virtual void stopAllEffects() = 0;
};

// Music and sound effects. Keeps what the game asked for (for the dump) and passes it on to the
// backend, if there is one. A name such as "se_tap.mp3" is looked up as given, then with the same
// stem and ".ogg", then ".wav"; a sound not found is recorded as missing and stays silent.
// The dump shows what the game asked for: a missing sound is still listed among the played
// effects and as the current music. Volumes are kept within 0..1.
class Audio {
  public:
    struct MusicState {
        std::string file;
        bool playing = false;
        bool loop = false;
    };

    Audio();
    ~Audio();
    void setBackend(std::unique_ptr<AudioBackend> backend);
    // Where names are resolved to files; without it nothing reaches the backend.
    void setAssets(Assets* assets) { assets_ = assets; }

    void playMusic(const std::string& file, bool loop);
    void stopMusic();
    void pauseMusic();
    void resumeMusic();
    void setMusicVolume(float volume);
    float musicVolume() const { return musicVolume_; }
    void playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                    float gain = 1.0f);
    void setEffectsVolume(float volume);
    float effectsVolume() const { return effectsVolume_; }
    void stopAllEffects();

    const MusicState& music() const { return music_; }
    // Effects played since the last call, in order (bounded; none kept while recording is off).
    std::vector<std::string> takePlayedEffects();
    void setRecording(bool on) { played_.setEnabled(on); }

  private:
    const std::string& resolve(const std::string& file) const;

    std::unique_ptr<AudioBackend> backend_;
    Assets* assets_ = nullptr;
    MusicState music_;
    bool paused_ = false;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    RecordList<std::string> played_{"sound effects"};
};

}  // namespace engine
