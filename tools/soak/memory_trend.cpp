/*
 * Reads this process's memory from the kernel and from glibc, and fits a straight line through
 * samples the caller collects; nothing is kept between calls.
 */
#include "tools/soak/memory_trend.hpp"

#include <malloc.h>
#include <unistd.h>

#include <fstream>

namespace soak {

std::int64_t residentKiB() {
    // statm: total program size, then resident pages.
    std::ifstream statm("/proc/self/statm");
    std::int64_t size = 0, resident = 0;
    if (!(statm >> size >> resident)) return 0;
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

std::int64_t heapInUseKiB() {
    const struct mallinfo2 info = ::mallinfo2();
    return static_cast<std::int64_t>((info.uordblks + info.hblkhd) / 1024);
}

std::optional<double> slopePerHour(const std::vector<MemorySample>& samples, double fromHours) {
    double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (const auto& s : samples) {
        if (s.gameHours < fromHours) continue;
        const auto y = static_cast<double>(s.kib);
        n += 1;
        sx += s.gameHours;
        sy += y;
        sxx += s.gameHours * s.gameHours;
        sxy += s.gameHours * y;
    }
    // Zero when the counted samples share one time, which would make the division below
    // meaningless. Samples (1, 100), (2, 110), (3, 120) give a spread of 6 and a slope of 60 / 6 =
    // 10.
    const double spread = n * sxx - sx * sx;
    if (n < 2 || spread <= 0) return std::nullopt;
    return (n * sxy - sx * sy) / spread;
}

}  // namespace soak
