// Tests of Audio: what reaches the backend, the music state and the volume bounds.

#include "engine/audio.hpp"

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets.hpp"
#include "support/scratch_dir.hpp"

namespace {

// Writes down every call in a line of text, so a test compares the whole conversation at once.
class RecordingBackend : public engine::AudioBackend {
  public:
    // The log is held by reference because the backend itself is handed over to Audio: the test
    // reads the calls through its own vector.
    explicit RecordingBackend(std::vector<std::string>& log) : log_(log) {}
    void playMusic(const std::string& path, bool loop) override {
        add("playMusic " + path + (loop ? " loop" : ""));
    }
    void stopMusic() override { add("stopMusic"); }
    void pauseMusic() override { add("pauseMusic"); }
    void resumeMusic() override { add("resumeMusic"); }
    // std::to_string writes six decimals, so 0.75 is logged as 0.750000 and expected lines must be
    // spelled that way.
    void setMusicVolume(float v) override { add("musicVolume " + std::to_string(v)); }
    // The numbers follow as pitch, pan and gain. An effect that does not loop has a single space
    // where " loop " would stand.
    void playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override {
        add("playEffect " + path + (loop ? " loop " : " ") + std::to_string(pitch) + " " +
            std::to_string(pan) + " " + std::to_string(gain));
    }
    void setEffectsVolume(float v) override { add("effectsVolume " + std::to_string(v)); }
    void stopAllEffects() override { add("stopAllEffects"); }

  private:
    void add(std::string line) { log_.push_back(std::move(line)); }
    std::vector<std::string>& log_;
};

class AudioTest : public testing::Test {
  protected:
    void SetUp() override {
        // The effect exists only as .wav and the music only as .ogg, while the tests ask for .mp3:
        // a path in the log therefore shows that the name was resolved and not just passed on.
        for (const char* f : {"se_tap.wav", "bgm_1.ogg"}) std::ofstream(dir.file(f)) << "sound";
        assets.setRoot(dir.path());
        audio.setAssets(&assets);
        audio.setBackend(std::make_unique<RecordingBackend>(log));
        // A new backend is told both volumes as soon as it is set. Dropping those two lines lets
        // each test start from an empty log.
        log.clear();
    }
    std::string at(const std::string& name) const { return dir.file(name); }

    support::ScratchDir dir;
    engine::Assets assets;
    engine::Audio audio;
    std::vector<std::string> log;
};

TEST_F(AudioTest, EffectsReachTheBackendAsResolvedFilesAndAreListedAsAsked) {
    testing::internal::CaptureStderr();
    audio.playEffect("se_tap.mp3");
    audio.playEffect("se_gone.mp3");
    // Every optional argument differs from its default and from the others, so two swapped ones
    // would show in the log.
    audio.playEffect("se_tap.mp3", true, 1.5f, -0.5f, 0.25f);
    audio.playEffect("se_gone.mp3");
    const std::string err = testing::internal::GetCapturedStderr();

    EXPECT_EQ(log, (std::vector<std::string>{
                       "playEffect " + at("se_tap.wav") + " 1.000000 0.000000 1.000000",
                       "playEffect " + at("se_tap.wav") + " loop 1.500000 -0.500000 0.250000",
                   }))
        << "a missing sound never reaches the backend";
    // This list holds the names the game asked for, in order, with repeats and missing sounds
    // included; the backend's log holds resolved files only.
    EXPECT_EQ(audio.takePlayedEffects(),
              (std::vector<std::string>{"se_tap.mp3", "se_gone.mp3", "se_tap.mp3", "se_gone.mp3"}));
    EXPECT_TRUE(audio.takePlayedEffects().empty()) << "taking empties the list";
    EXPECT_EQ(assets.missing(), (std::vector<std::string>{"se_gone.mp3"}));
    // se_gone.mp3 was asked for twice but makes one missing name and one line on stderr.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

TEST_F(AudioTest, MusicStateFollowsPlayPauseResumeAndStop) {
    audio.playMusic("bgm_1.mp3", true);
    EXPECT_EQ(audio.music().file, "bgm_1.mp3");
    EXPECT_TRUE(audio.music().playing);
    EXPECT_TRUE(audio.music().loop);
    audio.pauseMusic();
    EXPECT_FALSE(audio.music().playing);
    audio.resumeMusic();
    EXPECT_TRUE(audio.music().playing);
    audio.stopMusic();
    audio.resumeMusic();  // stopped music stays stopped
    audio.pauseMusic();   // nothing plays: nothing to pause
    EXPECT_FALSE(audio.music().playing);
    // Stopping clears only the playing flag: the name of the last tune stays readable.
    EXPECT_EQ(audio.music().file, "bgm_1.mp3");

    audio.playMusic("bgm_9.mp3", false);  // missing: the game's wish is kept, the backend hears nothing
    EXPECT_EQ(audio.music().file, "bgm_9.mp3");
    EXPECT_FALSE(audio.music().loop);
    // One comparison covers the whole test. The resume and pause after the stop, and the missing
    // tune, must leave no line, so the log ends with stopMusic.
    EXPECT_EQ(log, (std::vector<std::string>{"playMusic " + at("bgm_1.ogg") + " loop", "pauseMusic",
                                             "resumeMusic", "stopMusic"}));
}

TEST_F(AudioTest, VolumesStayWithinZeroAndOneAndReachALateBackend) {
    audio.setMusicVolume(0.5f);
    audio.setEffectsVolume(0.25f);
    EXPECT_EQ(audio.musicVolume(), 0.5f);
    EXPECT_EQ(audio.effectsVolume(), 0.25f);
    // 1.5 comes down to 1 and -0.25 up to 0. NaN compares false with both bounds, so a plain clamp
    // would let it through; it has to end as 0. The row in range stays last because its 0.75 is
    // what the late backend must be told below.
    for (const auto& [asked, kept] : std::vector<std::pair<float, float>>{
             {1.5f, 1.0f}, {-0.25f, 0.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}, {0.75f, 0.75f}}) {
        audio.setMusicVolume(asked);
        EXPECT_EQ(audio.musicVolume(), kept) << asked;
    }

    std::vector<std::string> late;
    // Replaces the backend from SetUp. The new one hears the kept volumes, music first, and
    // nothing else because no music was started.
    audio.setBackend(std::make_unique<RecordingBackend>(late));
    EXPECT_EQ(late, (std::vector<std::string>{"musicVolume 0.750000", "effectsVolume 0.250000"}));
}

// The window opens the sound device after its first frame: the music the game started before
// then must start on it, paused if the game paused it, and stopped music must stay silent.
TEST_F(AudioTest, ALateBackendStartsTheMusicTheGameAlreadyPlays) {
    struct Case {
        const char* name;
        // Runs on an Audio that has no backend yet, as the game does before the sound device
        // opens.
        std::function<void(engine::Audio&)> before;
        std::vector<std::string> music;  // what reaches the late backend after the volumes
    };
    const std::vector<Case> cases = {
        {"playing",
         [](engine::Audio& a) { a.playMusic("bgm_1.mp3", true); },
         {"playMusic " + at("bgm_1.ogg") + " loop"}},
        {"paused",
         [](engine::Audio& a) {
             a.playMusic("bgm_1.mp3", false);
             a.pauseMusic();
         },
         {"playMusic " + at("bgm_1.ogg"), "pauseMusic"}},
        {"stopped",
         [](engine::Audio& a) {
             a.playMusic("bgm_1.mp3", true);
             a.stopMusic();
         },
         {}},
        {"missing file", [](engine::Audio& a) { a.playMusic("bgm_none.mp3", true); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture's own audio already has a backend, so a new one is needed for the calls to
        // come first.
        engine::Audio fresh;
        fresh.setAssets(&assets);
        // The row with the missing file writes a warning; it is captured to keep the test output
        // quiet and its text is not checked.
        testing::internal::CaptureStderr();
        c.before(fresh);
        testing::internal::GetCapturedStderr();
        std::vector<std::string> late;
        fresh.setBackend(std::make_unique<RecordingBackend>(late));
        // Both volumes start at 1 and arrive ahead of the music, so a tune begins at the level the
        // game chose.
        std::vector<std::string> expected = {"musicVolume 1.000000", "effectsVolume 1.000000"};
        expected.insert(expected.end(), c.music.begin(), c.music.end());
        EXPECT_EQ(late, expected);
    }
}

// Neither assets nor a backend are set here, yet each call must still update the state that can be
// read back.
TEST(AudioWithoutBackend, KeepsTheStateForTheDump) {
    engine::Audio audio;
    audio.playMusic("bgm_1.mp3", true);
    audio.playEffect("se_tap.mp3");
    audio.setEffectsVolume(0.5f);
    EXPECT_TRUE(audio.music().playing);
    // Without assets there is nothing to resolve the name with, and the effect is listed all the
    // same.
    EXPECT_EQ(audio.takePlayedEffects(), std::vector<std::string>{"se_tap.mp3"});
    EXPECT_EQ(audio.effectsVolume(), 0.5f);
}

}  // namespace
