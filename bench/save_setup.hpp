#pragma once
// What the save benchmarks share: a scratch folder of their own, and a store on disk with an
// application ready to save into it.

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "app/game_app.hpp"
#include "engine/engine.hpp"

namespace bench {

class TempFolder {
  public:
    TempFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "quorvane-save-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

// A store on disk that a new player's load has filled, and an application ready to save over it.
struct SaveSetup {
    TempFolder folder;
    engine::Engine eng{1'700'000'000};
    std::unique_ptr<GameApp> app;
    bool ok = false;
    SaveSetup() {
        eng.setStore(std::make_unique<engine::Store>());
        ok = !folder.path().empty() && eng.store().open(folder.path());
        app = std::make_unique<GameApp>();
        app->load();
        app->init_kbn = 1;
        app->save_ok = true;
    }
};

}  // namespace bench
