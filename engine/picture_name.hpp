#pragma once
// PictureName, a picture's file name interned once, compared by address.

#include <string>

namespace engine {

// Two handles made from equal names hold the same address, so a sprite told to show the sheet it
// already shows compares a pointer, not the name. Interned names are kept for the program's life:
// a game has a few hundred pictures. The empty name is the handle made by default.
class PictureName {
  public:
    PictureName() = default;
    explicit PictureName(const std::string& name);
    const std::string& str() const;
    bool operator==(const PictureName& other) const { return name_ == other.name_; }

  private:
    const std::string* name_ = nullptr;
};

}  // namespace engine
