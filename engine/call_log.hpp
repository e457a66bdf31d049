#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// Calls to the world outside the program (the host activity, the ad and leaderboard kits), kept
// in order for the headless dump and for tests.
struct OutsideCall {
    std::string to;  // "host" or "kit"
    std::string name;
    nlohmann::json args = nlohmann::json::array();
};

class CallLog {
  public:
    void record(std::string to, std::string name, nlohmann::json args = nlohmann::json::array()) {
        calls_.push_back({std::move(to), std::move(name), std::move(args)});
    }
    // The calls since the last take, in order.
    std::vector<OutsideCall> take() {
        std::vector<OutsideCall> out;
        out.swap(calls_);
        return out;
    }
    const std::vector<OutsideCall>& pending() const { return calls_; }

  private:
    std::vector<OutsideCall> calls_;
};

}  // namespace engine
