// Fuzz target: the input as a file given to `--import`, over a data folder that holds a returning
// player's saved game. A refused file must leave every file of the folder as it was; an accepted
// one must leave the store holding exactly what the check read, which exports and reads back the
// same.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "app/save_transfer.hpp"
#include "engine/store.hpp"
#include "frontend/game_entry.hpp"
#include "frontend/options.hpp"
#include "tests/fuzz/scratch_folder.hpp"
#include "tests/support/returning_player.hpp"

namespace {
namespace import_fuzz {

namespace fs = std::filesystem;

constexpr std::int64_t kClock = 1'700'000'000;
constexpr std::int64_t kNow = kClock + 3600;

using Files = std::map<std::string, std::string>;  // path in the folder -> bytes

[[noreturn]] void broken(const std::string& what) {
    std::fprintf(stderr, "fuzz: broken promise: %s\n", what.c_str());
    std::abort();
}

std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every file under the folder, by its path there: what "untouched" is measured by.
Files filesIn(const std::string& folder) {
    Files files;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(folder, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file(ec))
            files[fs::relative(it->path(), folder, ec).string()] = bytesOf(it->path());
    return files;
}

void restore(const std::string& folder, const Files& files) {
    std::error_code ec;
    fs::remove_all(folder, ec);
    for (const auto& [name, bytes] : files) {
        const fs::path file = fs::path(folder) / name;
        fs::create_directories(file.parent_path(), ec);
        fuzz::writeFile(file.string(), reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    }
}

// The data folder every input is imported over: a returning player with some coins, saved by the
// store itself.
struct DataFolder {
    explicit DataFolder(const fuzz::ScratchFolder& scratch) : path(scratch.file("data")) {
        {
            engine::Store store;
            if (!store.open(path)) broken("the scratch folder's store cannot be opened");
            support::writeReturningPlayer(store, 3, kClock);
            store.setDouble("key_goald", 5000);
            if (!store.flush()) broken("the scratch folder's store cannot be written");
        }
        // Taken once the store is closed: closing folds its log into the file.
        files = filesIn(path);
    }
    std::string path;
    Files files;
};

std::map<std::string, engine::Store::Value> storedIn(const std::string& folder) {
    engine::Store store;
    if (!store.open(folder)) broken("the data folder's store cannot be opened after an import");
    return store.values();
}

}  // namespace import_fuzz
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace import_fuzz;
    static const fuzz::ScratchFolder scratch("import");
    static const DataFolder folder(scratch);
    Options options;
    options.dataDir = folder.path;
    options.importFile = scratch.file("import.json");
    fuzz::writeFile(options.importFile, data, size);

    const save_transfer::Checked checked =
        save_transfer::checkDocument(std::string(reinterpret_cast<const char*>(data), size));
    if (!checked.error.empty() && !checked.values.empty()) broken("a refused document kept values");
    const int status = importSavedGame(options, kNow);
    if (status != 0) {
        if (checked.error.empty()) broken("a document the check accepts is not imported");
        if (filesIn(folder.path) != folder.files) broken("a refused import changed the data folder");
        return 0;
    }
    if (!checked.error.empty()) broken("a document the check refuses was imported: " + checked.error);
    const auto stored = storedIn(folder.path);
    if (stored != checked.values) broken("the imported store is not what the document holds");
    {
        engine::Store store;
        store.open(folder.path);
        const auto again = save_transfer::checkDocument(save_transfer::exportDocument(store, kNow));
        if (!again.error.empty())
            broken("an imported store exports a document that is refused: " + again.error);
        if (again.values != stored) broken("an imported store exports a document that reads back otherwise");
    }
    restore(folder.path, folder.files);
    return 0;
}
