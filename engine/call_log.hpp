#pragma once
// The log of calls to the world outside the program: host and kit calls, kept for the dump and tests.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/record_list.hpp"

namespace engine {

// Calls to the world outside the program (the host activity, the ad and leaderboard kits), kept
// in order for the headless dump and for tests (bounded, and off in the window: see RecordList).
struct OutsideCall {
    std::string to;  // "host" or "kit"
    std::string name;
    nlohmann::json args = nlohmann::json::array();
};

class CallLog {
  public:
    void record(std::string to, std::string name, nlohmann::json args = nlohmann::json::array()) {
        if (calls_.enabled()) calls_.push({std::move(to), std::move(name), std::move(args)});
    }
    void setRecording(bool on) { calls_.setEnabled(on); }
    // The calls since the last take, in order.
    std::vector<OutsideCall> take() { return calls_.take(); }
    const std::vector<OutsideCall>& pending() const { return calls_.pending(); }

  private:
    RecordList<OutsideCall> calls_{"outside calls"};
};

}  // namespace engine
