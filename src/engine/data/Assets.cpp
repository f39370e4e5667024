/*
 * Finds the assets folder, turns relative names into full paths, reads whole files as text and
 * checks paths named in data. The root is looked up on first use and then kept, and Resolve,
 * Exists and ReadText all go through it. CheckDataPath compares paths by their text alone, against
 * the root and a stack of extra folders that AllowFolder objects add while they live.
 */
#include "engine/data/Assets.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

namespace eng {

namespace fs = std::filesystem;

static std::string& RootStorage() {
    static std::string root;
    return root;
}

// A non-empty environment value wins over the search. For /opt/g/bin/prog the walk tries
// /opt/g/bin, then /opt/g; a folder counts only if it holds `scenes`.
static std::string FindRoot() {
    if (const char* env = std::getenv("ROLLIVAN_ASSETS"); env && *env) return env;
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // Beside the program or above it (a build or source tree), or where `cmake --install`
        // puts them: PREFIX/share/rollivan/assets for PREFIX/bin/rollivan, wherever PREFIX is.
        for (fs::path dir = exe.parent_path(); !dir.empty() && dir != dir.root_path(); dir = dir.parent_path())
            for (fs::path assets : {dir / "assets", dir / "share" / "rollivan" / "assets"})
                if (fs::exists(assets / "scenes", ec)) return assets.string();
    }
#ifdef ROLLIVAN_ASSET_DIR
    return ROLLIVAN_ASSET_DIR;
#else
    return "assets";
#endif
}

const std::string& Assets::Root() {
    // An empty root means not set, so setting an empty one makes the next call search again.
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
    std::error_code ec;
    // Checked before opening, since opening a pipe could block. A missing file falls through to
    // the open error below.
    if (fs::exists(full, ec) && !IsRegularFile(full)) throw DataError(relative + ": not a regular file");
    std::ifstream in(full, std::ios::binary);
    if (!in) throw DataError(relative + ": cannot open file");
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

bool Assets::IsRegularFile(const std::string& fullPath) {
    std::error_code ec;
    return fs::is_regular_file(fullPath, ec);
}

static std::vector<fs::path>& AllowedFolders() {
    static std::vector<fs::path> folders;
    return folders;
}

static fs::path Normal(const std::string& p) { return fs::absolute(fs::path(p)).lexically_normal(); }

// True when `path` is `dir` or below it, step by step (so "assets2" is not inside "assets").
static bool Below(const fs::path& path, const fs::path& dir) {
    auto d = dir.begin(), p = path.begin();
    for (; d != dir.end(); ++d, ++p) {
        if (d->empty() && std::next(d) == dir.end()) return true;  // a trailing slash
        if (p == path.end() || *p != *d) return false;
    }
    return true;
}

std::string Assets::CheckDataPath(const std::string& path) {
    if (path.empty()) return "";
    fs::path p(path);
    if (p.is_relative()) {
        // Any .. step is refused, even in a/../b, which would stay inside.
        for (auto& step : p)
            if (step == "..") return "\"" + path + "\" leaves the assets folder";
        return "";
    }
    // Collapses .. first, so /x/assets/../y is compared as /x/y.
    fs::path abs = p.lexically_normal();
    if (Below(abs, Normal(Root()))) return "";
    for (auto& dir : AllowedFolders())
        if (Below(abs, dir)) return "";
    return "\"" + path + "\" is outside the assets folder";
}

Assets::AllowFolder::AllowFolder(const std::string& dir) { AllowedFolders().push_back(Normal(dir)); }
// Removes the newest entry, so these objects must be destroyed in reverse order of creation.
Assets::AllowFolder::~AllowFolder() { AllowedFolders().pop_back(); }

}  // namespace eng
