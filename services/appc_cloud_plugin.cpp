// The ad-wall and leaderboard kit's calls, recorded.

#include "services/appc_cloud_plugin.hpp"

#include "services/kit_call.hpp"

// Passes the kit's calls on to recordKitCall, under the method's own name and with the arguments
// as a JSON array. Nothing is kept here, and a call made while no engine exists is dropped there.
void AppCCloudPlugin::setOptions(int options) {
    recordKitCall("setOptions", nlohmann::json::array({options}));
}

void AppCCloudPlugin::setMK_iOS(const std::string& mediaKey) {
    recordKitCall("setMK_iOS", nlohmann::json::array({maskCredential(mediaKey)}));
}

void AppCCloudPlugin::start() {
    recordKitCall("start");
}

void AppCCloudPlugin::Ad::openAdListView() {
    recordKitCall("openAdListView");
}

void AppCCloudPlugin::Gamers::setLeaderBoard(int id, int value) {
    recordKitCall("setLeaderBoard", nlohmann::json::array({id, value}));
}

// Shares its recorded name with the int overload, so only the JSON number type tells the two
// apart.
void AppCCloudPlugin::Gamers::setLeaderBoard(int id, float value) {
    recordKitCall("setLeaderBoard", nlohmann::json::array({id, value}));
}

void AppCCloudPlugin::Gamers::showGamersView() {
    recordKitCall("showGamersView");
}
