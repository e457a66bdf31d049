#pragma once

// A bounded, switchable record of what the game asked of the outside, kept for the dump.

#include <cstddef>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// Only the dump reads these records and empties them, so a run that never dumps (the window) turns
// them off, and a headless run that dumps rarely keeps at most `kLimit` entries between two takes:
// without both, a game left open grows without bound.
template <typename T>
class RecordList {
  public:
    static constexpr std::size_t kLimit = 65536;

    explicit RecordList(const char* what) : what_(what) {}

    void setEnabled(bool on) {
        enabled_ = on;
        if (!on) items_.clear();
    }
    bool enabled() const { return enabled_; }

    // Nothing is copied while the list is off (the window never records).
    template <typename U = T>
    void push(U&& item) {
        if (!enabled_) return;
        if (items_.size() >= kLimit) {
            if (!overflowReported_)
                std::cerr << "engine: more than " << kLimit << ' ' << what_
                          << " since the last dump; the later ones are not listed\n";
            overflowReported_ = true;
            return;
        }
        items_.emplace_back(std::forward<U>(item));
    }

    // The entries since the last take, in order.
    std::vector<T> take() {
        std::vector<T> out;
        out.swap(items_);
        overflowReported_ = false;
        return out;
    }
    const std::vector<T>& pending() const { return items_; }

  private:
    const char* what_;
    bool enabled_ = true;
    bool overflowReported_ = false;
    std::vector<T> items_;
};

}  // namespace engine
