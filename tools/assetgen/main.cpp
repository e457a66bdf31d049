// assetgen OUTDIR: draws every picture and synthesises every sound of the manifest into OUTDIR.
// Same manifest, same bytes: nothing depends on the clock, the machine, the number of workers or the
// order of a directory. Exit status 1 (with the reasons on standard error) when the manifest is faulty
// or a file cannot be written; 2 on a wrong command line.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

#include "manifest.hpp"
#include "pack_manifest.hpp"
#include "png_file.hpp"
#include "sound.hpp"
#include "styles.hpp"
#include "text.hpp"

namespace {

std::string writeBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return out ? "" : "cannot write " + path.string();
}

// Makes one file; returns an error text, empty on success.
std::string generate(const assetgen::ManifestEntry& entry, const std::filesystem::path& outDir) {
    const auto path = outDir / entry.name;
    const std::string where = "manifest line " + std::to_string(entry.line) + ": ";
    if (entry.isSound) {
        const auto samples = assetgen::synthesise(entry);
        if (samples.empty()) return where + "no sound style '" + entry.style + "'";
        return writeBytes(path, assetgen::wavBytes(samples));
    }
    const auto draw = assetgen::findPictureStyle(entry.style);
    if (!draw) return where + "no picture style '" + entry.style + "'";
    assetgen::Canvas canvas(entry.width, entry.height);
    draw(canvas, entry);
    return assetgen::savePng(canvas, path.string());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: assetgen OUTDIR\n");
        return 2;
    }
    const auto started = std::chrono::steady_clock::now();
    const std::filesystem::path outDir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(outDir, ec);
    if (ec) {
        std::fprintf(stderr, "assetgen: cannot create %s: %s\n", outDir.string().c_str(),
                     ec.message().c_str());
        return 1;
    }
    if (!assetgen::startPngWriting()) {
        std::fprintf(stderr, "assetgen: no PNG support in SDL_image\n");
        return 1;
    }
    if (!assetgen::startTextDrawing()) return 1;

    const assetgen::Manifest manifest = assetgen::parseManifest(assetgen::kPackManifest);
    for (const auto& error : manifest.errors) std::fprintf(stderr, "assetgen: manifest %s\n", error.c_str());

    // Files are independent, so a few workers share the list; each error lands in its entry's slot
    // and is reported in manifest order.
    std::vector<std::string> errors(manifest.entries.size());
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i; (i = next.fetch_add(1)) < manifest.entries.size();)
            errors[i] = generate(manifest.entries[i], outDir);
    };
    const unsigned workers = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
    std::vector<std::thread> pool;
    for (unsigned w = 1; w < workers; ++w) pool.emplace_back(work);
    work();
    for (auto& t : pool) t.join();

    int failures = static_cast<int>(manifest.errors.size()), pictures = 0, sounds = 0;
    std::uintmax_t bytes = 0;
    for (std::size_t i = 0; i < errors.size(); ++i) {
        if (!errors[i].empty()) {
            std::fprintf(stderr, "assetgen: %s\n", errors[i].c_str());
            ++failures;
            continue;
        }
        (manifest.entries[i].isSound ? sounds : pictures) += 1;
        bytes += std::filesystem::file_size(outDir / manifest.entries[i].name, ec);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("assetgen: %d pictures, %d sounds, %.1f MB in %.2f s\n", pictures, sounds, bytes / 1e6,
                seconds);
    return failures ? 1 : 0;
}
