// Feeds arbitrary bytes to the level loader as a map file. A broken map must end in a
// DataError (the clean "file: object: problem" message); anything else is a finding.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/data/Assets.h"
#include "engine/core/Log.h"
#include "engine/data/TiledMap.h"

namespace fs = std::filesystem;

namespace {

// A scratch folder beside which the game's tilesets are reachable as "tilesets/...".
const std::string& MapPath() {
    static const std::string path = [] {
        fs::path dir = fs::temp_directory_path() / ("rollivan-fuzz-" + std::to_string(getpid()));
        fs::create_directories(dir);
        std::error_code ec;
        fs::create_directory_symlink(fs::path(ROLLIVAN_ASSET_DIR) / "levels" / "tilesets", dir / "tilesets", ec);
        return (dir / "map.tmj").string();
    }();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eng::SetLogSink([](const std::string&) {});  // template load failures log; keep the run quiet
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    {
        std::ofstream out(MapPath(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    try {
        eng::ScenePrototype proto = eng::tiled::LoadMap(MapPath(), 1);
    } catch (const eng::DataError& e) {
        // The message must name the map file.
        if (std::string(e.what()).find(MapPath()) == std::string::npos) {
            std::fprintf(stderr, "error without the file name: %s\n", e.what());
            std::abort();
        }
    }
    return 0;
}
