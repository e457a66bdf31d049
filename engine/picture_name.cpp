// The table of interned picture names.

#include "engine/picture_name.hpp"

#include <unordered_map>

namespace engine {

namespace {

// Never destroyed: sprites and animations held by static objects may outlive every destructor.
// Each name with the stamp of the asset cache that last measured it.
std::unordered_map<std::string, std::uint64_t>& names() {
    static auto* const table = new std::unordered_map<std::string, std::uint64_t>();
    return *table;
}

const std::string& noName() {
    static const auto* const none = new std::string();
    return *none;
}

}  // namespace

PictureName::PictureName(const std::string& name)
    : entry_(name.empty() ? nullptr : &*names().try_emplace(name, 0).first) {}

const std::string& PictureName::str() const {
    return entry_ != nullptr ? entry_->first : noName();
}

}  // namespace engine
