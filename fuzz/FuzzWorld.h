// What every fuzz target shares: a scratch assets folder (the shipped one linked in, with
// room for the fuzzed file), the game's systems started headless once, and a run of a few
// frames of whatever scene the input built. A broken input must end in a DataError whose
// message names the file; a crash, a sanitizer report or another exception is a finding.
#pragma once
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/AppSystems.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/Assets.h"
#include "engine/data/Prefabs.h"
#include "engine/data/SceneManager.h"
#include "engine/input/InputSystem.h"

namespace fuzzworld {

namespace fs = std::filesystem;

// The scratch assets root: every shipped folder linked, prefabs/ and scenes/ real folders.
inline const fs::path& Root() {
    static const fs::path root = [] {
        fs::path real = ROLLIVAN_ASSET_DIR;
        fs::path dir = fs::temp_directory_path() / ("rollivan-fuzz-" + std::to_string(getpid())) / "assets";
        fs::remove_all(dir);
        fs::create_directories(dir);
        for (auto& e : fs::directory_iterator(real)) {
            std::string n = e.path().filename().string();
            if (n == "prefabs" || n == "scenes") {
                fs::create_directories(dir / n);
                for (auto& sub : fs::directory_iterator(e.path())) fs::create_symlink(sub.path(), dir / n / sub.path().filename());
            } else {
                fs::create_symlink(e.path(), dir / n);
            }
        }
        fs::create_directories(dir / "prefabs" / "fuzz");
        fs::create_directories(dir / "fuzz");
        return dir;
    }();
    return root;
}

inline void Start() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    eng::SetLogSink([](const std::string&) {});  // broken inputs log; keep the run quiet
    eng::Assets::SetRoot(Root().string());
    static GameWindow window;
    if (!InstallSystems(true, 320, 180, false, window)) std::abort();
}

inline std::string Write(const std::string& relative, const uint8_t* data, size_t size) {
    fs::path p = Root() / relative;
    std::ofstream(p, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), std::streamsize(size));
    return p.string();
}

// Loads the file as the current scene and runs a few frames of it: building the objects,
// their first callbacks and some physics steps, where out-of-range numbers used to abort.
// `name` must appear in any DataError.
inline void LoadAndRun(const std::string& path, const std::string& name, int frames = 6) {
    try {
        eng::SceneManager::LoadSceneFileNow(path, 1);
        for (int i = 0; i < frames; ++i) eng::Engine::Get().Frame(1.0 / 60);
    } catch (const eng::DataError& e) {
        if (std::string(e.what()).find(name) == std::string::npos) {
            std::fprintf(stderr, "error without the file name: %s\n", e.what());
            std::abort();
        }
    }
    eng::Engine::Get().ResetWorld();
    eng::Prefabs::ClearCache();  // the next input rewrites the fuzzed template
}

}  // namespace fuzzworld
