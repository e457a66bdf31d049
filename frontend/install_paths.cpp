// Finding the installed asset pack from the running executable's own path.

#include "frontend/install_paths.hpp"

#include <filesystem>
#include <system_error>

#ifndef QUORVANE_PACK_FROM_BIN
#define QUORVANE_PACK_FROM_BIN "../share/quorvane"
#endif

std::string installedAssetsDir() {
    namespace fs = std::filesystem;
    std::error_code ec;
    // The link names the file itself, however the program was started (a relative path, a
    // symbolic link in PATH, another working folder).
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) return "";
    const fs::path pack = (exe.parent_path() / QUORVANE_PACK_FROM_BIN).lexically_normal();
    // The settings file marks a pack: some other folder of that name is no pack.
    if (!fs::is_regular_file(pack / "settings.ini", ec)) return "";
    return pack.string();
}
