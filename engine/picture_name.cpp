// The table of interned picture names.

#include "engine/picture_name.hpp"

#include <unordered_set>

namespace engine {

namespace {

// Never destroyed: sprites and animations held by static objects may outlive every destructor.
std::unordered_set<std::string>& names() {
    static auto* const table = new std::unordered_set<std::string>();
    return *table;
}

const std::string& noName() {
    static const auto* const none = new std::string();
    return *none;
}

}  // namespace

PictureName::PictureName(const std::string& name)
    : name_(name.empty() ? nullptr : &*names().insert(name).first) {}

const std::string& PictureName::str() const {
    return name_ != nullptr ? *name_ : noName();
}

}  // namespace engine
