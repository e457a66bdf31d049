#pragma once

// Short synthesised sounds and looping tunes, written as 16-bit mono PCM WAV files. The clip's
// character comes from its style; its pitch and colour from a hash of its name, so two effects of
// the same style still sound apart.

#include <cstdint>
#include <string>
#include <vector>

#include "manifest.hpp"

namespace assetgen {

constexpr int kSampleRate = 22050;

// Samples in -1 .. 1; empty for an unknown style.
std::vector<float> synthesise(const ManifestEntry& entry);

// The RIFF/WAVE bytes of the samples.
std::vector<std::uint8_t> wavBytes(const std::vector<float>& samples);

bool isSoundStyle(const std::string& style);

}  // namespace assetgen
