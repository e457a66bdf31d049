#pragma once
// The text of the asset pack's manifest.

namespace assetgen {

// The text of the pack's manifest (pack_manifest.cpp); the syntax is described in manifest.hpp.
extern const char* const kPackManifest;

}  // namespace assetgen
