// The SDL_mixer backend on SDL's dummy sound device: what it is asked to play reaches the mixer
// with the right loops and volumes, and bad input stays silent.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>

#include "engine/backends/sdl_audio.hpp"

namespace {

namespace fs = std::filesystem;

// A mono 16-bit WAV of `seconds` of a square wave.
void writeWav(const fs::path& file, double seconds) {
    const std::uint32_t rate = 22050;
    const auto samples = static_cast<std::uint32_t>(rate * seconds);
    std::ofstream out(file, std::ios::binary);
    // Copies the value's bytes as they lie in memory. WAV fields are little-endian, so the helper
    // relies on a little-endian host.
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size counts all that follows it: 36 bytes of headers and 2 bytes for each sample.
    // Three seconds are 66150 samples, which gives 132336.
    u32(36 + samples * 2);
    out.write("WAVEfmt ", 8);
    // The format chunk: 16 bytes long, PCM, one channel, samples per second, bytes per second, 2
    // bytes per frame, 16 bits per sample.
    u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
    out.write("data", 4);
    u32(samples * 2);
    // The level flips after every 50 samples, so one wave takes 100 of them: 22050 / 100 is about
    // 220 Hz.
    for (std::uint32_t i = 0; i < samples; ++i) u16((i / 50) % 2 ? 8000 : static_cast<std::uint16_t>(-8000));
}

class SdlAudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Must be set before the device is opened, since SDL reads the variable when it starts its
        // audio.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The process id keeps test programs that run side by side out of each other's folder.
        dir_ = fs::temp_directory_path() / ("sdl_audio_test_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        writeWav(dir_ / "tune.wav", 3.0);
        // Three seconds is long enough for the sound to be still playing when a test looks at the
        // mixer.
        writeWav(dir_ / "se_tap.wav", 3.0);
        audio_ = engine::openSdlAudio();
        ASSERT_NE(audio_, nullptr) << "the dummy sound device should always open";
    }
    void TearDown() override {
        // The backend goes first, so that it has let go of the sound files before their folder is
        // removed.
        audio_.reset();
        fs::remove_all(dir_);
    }

    std::string path(const char* name) const { return (dir_ / name).string(); }

    fs::path dir_;
    std::unique_ptr<engine::AudioBackend> audio_;
};

TEST_F(SdlAudioTest, MusicPlaysPausesResumesAndStops) {
    audio_->playMusic(path("tune.wav"), true);
    // SDL_mixer keeps one global state, so the test can ask it directly what the backend has done.
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    audio_->pauseMusic();
    EXPECT_EQ(Mix_PausedMusic(), 1);
    audio_->resumeMusic();
    EXPECT_EQ(Mix_PausedMusic(), 0);
    audio_->playMusic(path("tune.wav"), false);  // a new tune replaces the old one
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    audio_->stopMusic();
    EXPECT_EQ(Mix_PlayingMusic(), 0);
}

// Pairs a volume with the level expected on SDL_mixer's scale of 0 to 128: 0.5 * 128 = 64.
struct VolumeCase {
    float volume;
    int mixer;
    friend void PrintTo(const VolumeCase& c, std::ostream* os) { *os << "volume " << c.volume; }
};

class SdlAudioVolumeTest : public SdlAudioTest, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(SdlAudioVolumeTest, VolumesMapToTheMixerRangeClamped) {
    const VolumeCase& c = GetParam();
    audio_->setMusicVolume(c.volume);
    // Passing -1 reads the level without changing it.
    EXPECT_EQ(Mix_VolumeMusic(-1), c.mixer);
    audio_->setEffectsVolume(c.volume);
    audio_->playEffect(path("se_tap.wav"), false, 1.0f, 0.0f, 1.0f);
    int channel = -1;
    // playEffect does not return the channel it used, so the playing one is searched for.
    // Mix_AllocateChannels(-1) only tells how many there are.
    for (int ch = 0; ch < Mix_AllocateChannels(-1); ++ch)
        if (Mix_Playing(ch)) channel = ch;
    ASSERT_GE(channel, 0);
    EXPECT_EQ(Mix_Volume(channel, -1), c.mixer);
}

INSTANTIATE_TEST_SUITE_P(Volumes, SdlAudioVolumeTest,
                         ::testing::Values(VolumeCase{0.0f, 0}, VolumeCase{0.5f, 64}, VolumeCase{1.0f, 128},
                                           VolumeCase{2.5f, 128}, VolumeCase{-1.0f, 0},
                                           VolumeCase{std::numeric_limits<float>::quiet_NaN(), 0}));

TEST_F(SdlAudioTest, EffectsTakeGainLoopAndFollowTheEffectsVolume) {
    audio_->setEffectsVolume(1.0f);
    audio_->playEffect(path("se_tap.wav"), true, 1.5f, -1.0f, 0.5f);  // pitch is ignored
    audio_->playEffect(path("se_tap.wav"), false, 1.0f, 0.0f, 1.0f);
    ASSERT_EQ(Mix_Playing(-1), 2);
    // The level is gain * effects volume * 128: 0.5 * 1 * 128 = 64 here, and 32 once the volume is
    // halved below.
    EXPECT_EQ(Mix_Volume(0, -1), 64);
    EXPECT_EQ(Mix_Volume(1, -1), 128);
    audio_->setEffectsVolume(0.5f);  // playing effects follow, each keeping its gain
    EXPECT_EQ(Mix_Volume(0, -1), 32);
    EXPECT_EQ(Mix_Volume(1, -1), 64);
    audio_->stopAllEffects();
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(SdlAudioTest, FilesThatCannotBeLoadedStaySilent) {
    std::ofstream(dir_ / "broken.wav") << "not a sound";
    audio_->playMusic(path("broken.wav"), true);
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    audio_->playEffect(path("broken.wav"), false, 1, 0, 1);
    audio_->playEffect(path("absent.wav"), false, 1, 0, 1);
    EXPECT_EQ(Mix_Playing(-1), 0);
    // With no tune loaded, resuming and stopping must change nothing.
    audio_->resumeMusic();
    audio_->stopMusic();
    EXPECT_EQ(Mix_PlayingMusic(), 0);
}

TEST(SdlAudioOpen, NoSoundDeviceMeansNoBackend) {
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    EXPECT_EQ(engine::openSdlAudio(), nullptr);
    // The environment belongs to the whole process, so the dummy driver is put back for tests that
    // run after this one.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

}  // namespace
