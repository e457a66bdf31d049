#pragma once

// Resident memory of this process and its trend over a run.

#include <cstdint>
#include <optional>
#include <vector>

namespace soak {

// Resident set size in KiB, from /proc/self/statm; 0 when it cannot be read.
std::int64_t residentKiB();
// Bytes the C library's allocator has handed out and not had back, in KiB (glibc's mallinfo2):
// unlike the resident size it does not move in steps as the heap grows or is trimmed, so a leak
// shows in it as a steady climb.
std::int64_t heapInUseKiB();

struct MemorySample {
    double gameHours;
    std::int64_t kib;
};

// The least-squares slope of the samples against game hours (KiB per game hour) over those taken
// at or after `fromHours`; nothing when fewer than two samples, at two different times, qualify.
std::optional<double> slopePerHour(const std::vector<MemorySample>& samples, double fromHours);

}  // namespace soak
