// Runs the game binary on a scratch assets folder: the shipped assets, linked in, plus the
// broken files a test writes beside them.
#pragma once
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace robust {

namespace fs = std::filesystem;

struct GameRun {
    int status = -1;  // exit status; 128 + n when a signal ended it
    std::string out, err;
};

inline std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline fs::path Scratch(const std::string& name) {
    fs::path dir = fs::temp_directory_path() / ("rollivan-robust-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    return dir / name;
}

inline void Write(const fs::path& path, const std::string& text) {
    // A linked folder is the shipped one: writing there would change the game's own files.
    if (fs::is_symlink(path.parent_path())) throw std::runtime_error(path.string() + " is inside a shipped folder");
    fs::create_directories(path.parent_path());
    // Two stand-ins for files that are not files.
    if (text == "<fifo>") {
        ::mkfifo(path.c_str(), 0600);
        return;
    }
    if (text == "<dir>") {
        fs::create_directories(path);
        return;
    }
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// A fresh assets folder: every shipped folder linked in, prefabs/ and scenes/ as real folders
// (their entries linked) so a test can add files to them.
inline fs::path ScratchAssets(const std::string& name) {
    fs::path real = ROLLIVAN_ASSET_DIR, root = Scratch(name);
    fs::remove_all(root);
    fs::create_directories(root);
    for (auto& e : fs::directory_iterator(real)) {
        std::string n = e.path().filename().string();
        if (n == "prefabs" || n == "scenes") {
            fs::create_directories(root / n);
            for (auto& sub : fs::directory_iterator(e.path())) fs::create_symlink(sub.path(), root / n / sub.path().filename());
        } else {
            fs::create_symlink(e.path(), root / n);
        }
    }
    return root;
}

// The game with these arguments; output kept for the checks. `timeoutSeconds` ends a hang.
// `stdoutTo` sends the standard output elsewhere (then r.out stays empty).
inline GameRun Game(const std::string& args, int timeoutSeconds = 60, const std::string& stdoutTo = "") {
    std::string out = stdoutTo.empty() ? Scratch("out.txt").string() : stdoutTo, err = Scratch("err.txt").string();
    std::string cmd = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy timeout -s KILL " + std::to_string(timeoutSeconds) +
                      " " + std::string(ROLLIVAN_BINARY) + " --window 320x180 " + args + " >" + out + " 2>" + err;
    int rc = std::system(cmd.c_str());
    GameRun r;
    r.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : 128 + WTERMSIG(rc);
    if (stdoutTo.empty()) r.out = Slurp(out);
    r.err = Slurp(err);
    return r;
}

}  // namespace robust
