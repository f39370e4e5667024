#include "engine/data/Assets.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace eng {

namespace fs = std::filesystem;

static std::string& RootStorage() {
    static std::string root;
    return root;
}

static std::string FindRoot() {
    if (const char* env = std::getenv("ROLLIVAN_ASSETS"); env && *env) return env;
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        for (fs::path dir = exe.parent_path(); !dir.empty() && dir != dir.root_path(); dir = dir.parent_path())
            if (fs::exists(dir / "assets" / "scenes", ec)) return (dir / "assets").string();
    }
#ifdef ROLLIVAN_ASSET_DIR
    return ROLLIVAN_ASSET_DIR;
#else
    return "assets";
#endif
}

const std::string& Assets::Root() {
    if (RootStorage().empty()) RootStorage() = FindRoot();
    return RootStorage();
}

void Assets::SetRoot(const std::string& root) { RootStorage() = root; }

std::string Assets::Resolve(const std::string& relative) {
    if (!relative.empty() && relative[0] == '/') return relative;
    return Root() + "/" + relative;
}

bool Assets::Exists(const std::string& relative) {
    std::error_code ec;
    return fs::exists(Resolve(relative), ec);
}

std::string Assets::ReadText(const std::string& relative) {
    std::string full = Resolve(relative);
    std::ifstream in(full, std::ios::binary);
    if (!in) throw DataError(relative + ": cannot open file");
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace eng
