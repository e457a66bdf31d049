#pragma once
// The ad-wall and leaderboard kit, whose calls are recorded.

#include <string>

// The ad-wall and leaderboard kit. This build has no kit behind it: every call is recorded.
class AppCCloudPlugin {
  public:
    static void setOptions(int options);
    // The media key is a credential: it is recorded masked.
    static void setMK_iOS(const std::string& mediaKey);
    static void start();

    class Ad {
      public:
        static void openAdListView();
    };

    class Gamers {
      public:
        static void setLeaderBoard(int id, int value);
        static void setLeaderBoard(int id, float value);
        static void showGamersView();
    };
};
