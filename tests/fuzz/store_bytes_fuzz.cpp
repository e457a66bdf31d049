// Fuzz target: the store file as raw bytes, through the store's open and the game's load and save.

#include <cstddef>
#include <cstdint>

#include "tests/fuzz/scratch_folder.hpp"
#include "tests/fuzz/store_load_step.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzz::ScratchFolder scratch("store-bytes");
    scratch.empty();
    fuzz::writeFile(scratch.file("save.db"), data, size);
    fuzz::openLoadSave(scratch.path(), fuzz::StoreRun{});
    return 0;
}
