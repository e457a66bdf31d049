// Fuzz target: the deployment settings file, the input written as the file and read by the game.

#include <cstddef>
#include <cstdint>
#include <string>

#include "services/settings.hpp"
#include "tests/fuzz/scratch_folder.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzz::ScratchFolder scratch("settings");
    const std::string file = scratch.file("settings.ini");
    fuzz::writeFile(file, data, size);
    loadSettings(file);
    return 0;
}
