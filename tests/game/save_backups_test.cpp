// Tests of when a save backs the store up: at most once per ten minutes of the game's clock,
// keeping the newest five.

#include "app/save_backups.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/store_backup.hpp"
#include "game_app_fixture.hpp"
#include "support/scratch_dir.hpp"

namespace {
// Named as well: the suite compiles several files as one unit, where their helpers would meet.
namespace save_backups_test {

class SaveBackupsTest : public GameAppTest {
  protected:
    SaveBackupsTest() {
        eng->setStore(std::make_unique<engine::Store>());
        EXPECT_TRUE(store().open(dir.path()));
        becomeReturningPlayer();
    }

    // When each backup in the folder was made, newest first.
    std::vector<std::int64_t> backupTimes() const {
        std::vector<std::int64_t> times;
        for (const auto& backup : engine::store_backup::list(dir.file("backups")))
            times.push_back(backup.madeAt);
        return times;
    }

    // A save at `at` seconds after the start.
    void saveAt(std::int64_t at) {
        eng->clock().set(kStart + at);
        app->save();
    }

    support::ScratchDir dir;
};

using Times = std::vector<std::int64_t>;

TEST_F(SaveBackupsTest, TheFirstSaveBacksUpThenOneATenMinutesOfTheClock) {
    saveAt(0);
    EXPECT_EQ(backupTimes(), Times{kStart});
    saveAt(1);
    saveAt(save_backups::kIntervalSeconds - 1);
    EXPECT_EQ(backupTimes(), Times{kStart}) << "nothing a second before the interval is up";
    saveAt(save_backups::kIntervalSeconds);
    EXPECT_EQ(backupTimes(), (Times{kStart + 600, kStart}));
}

TEST_F(SaveBackupsTest, AClockSetBackIsNoReasonToStopBackingUp) {
    saveAt(1000);
    saveAt(10);
    EXPECT_EQ(backupTimes(), (Times{kStart + 10, kStart + 1000}));
    saveAt(10 + save_backups::kIntervalSeconds - 1);
    EXPECT_EQ(backupTimes().size(), 2u) << "the interval counts again from the backup made after the change";
}

TEST_F(SaveBackupsTest, TheNewestFiveAreKeptAndEachHoldsItsSave) {
    for (int n = 0; n < 8; ++n) {
        app->goald = 100 * n;
        saveAt(600 * n);
    }
    EXPECT_EQ(backupTimes(),
              (Times{kStart + 4200, kStart + 3600, kStart + 3000, kStart + 2400, kStart + 1800}));
    const auto newest = engine::store_backup::list(dir.file("backups")).front();
    support::ScratchDir copy;
    std::filesystem::copy_file(newest.path, copy.file("save.db"));
    engine::Store kept;
    ASSERT_TRUE(kept.open(copy.path()));
    EXPECT_EQ(kept.getDouble("key_goald"), 700);
    EXPECT_EQ(kept.values(), store().values());
}

// A later launch in the same folder counts from the newest backup on disk, not from its own start.
TEST_F(SaveBackupsTest, ALaunchSoonAfterABackupMakesNoOther) {
    saveAt(0);
    support::ScratchDir other;  // a store elsewhere in between, so that the folder is read again
    {
        engine::Store elsewhere;
        ASSERT_TRUE(elsewhere.open(other.path()));
        elsewhere.setInteger("key_init_kbn", 1);
        ASSERT_TRUE(elsewhere.flush());
        save_backups::afterSave(elsewhere, kStart);
    }
    saveAt(300);
    EXPECT_EQ(backupTimes(), Times{kStart});
}

TEST_F(SaveBackupsTest, AStoreWithoutAFileHasNothingToBackUp) {
    eng->setStore(std::make_unique<engine::Store>());
    becomeReturningPlayer();
    saveAt(0);
    EXPECT_FALSE(std::filesystem::exists(dir.file("backups")));
    EXPECT_EQ(save_backups::backUpNow(store(), kStart), std::string());
}

}  // namespace save_backups_test
}  // namespace
