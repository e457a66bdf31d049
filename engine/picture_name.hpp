#pragma once
// PictureName, a picture's file name interned once, compared by address.

#include <cstdint>
#include <string>
#include <utility>

namespace engine {

// Two handles made from equal names hold the same address, so a sprite told to show the sheet it
// already shows compares a pointer, not the name. Interned names are kept for the program's life:
// a game has a few hundred pictures. The empty name is the handle made by default.
class PictureName {
  public:
    PictureName() = default;
    explicit PictureName(const std::string& name);
    const std::string& str() const;
    bool operator==(const PictureName& other) const { return entry_ == other.entry_; }
    // The asset cache that last measured the picture, by its stamp (0: none, and always for the
    // empty name): a sprite that switches sheets asks the cache once per name, not per switch.
    std::uint64_t measuredIn() const { return entry_ != nullptr ? entry_->second : 0; }
    void noteMeasuredIn(std::uint64_t cacheStamp) const {
        if (entry_ != nullptr) entry_->second = cacheStamp;
    }

  private:
    std::pair<const std::string, std::uint64_t>* entry_ = nullptr;
};

}  // namespace engine
