// The whole road through the game binary: a fresh start in the menu, play into level 1
// through the loading transition, pause and resume there, and home again.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

using json = nlohmann::json;
namespace fs = std::filesystem;

namespace {

fs::path Scratch() {
    fs::path dir = fs::temp_directory_path() / ("menu-run-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    return dir;
}

// The shipped assets with the sandbox map as level 1, so the road works before and after
// the real levels exist.
fs::path AssetsWithSandboxLevel() {
    fs::path shipped = fs::path(ROLLIVAN_FIXTURE_DIR).parent_path().parent_path() / "assets";
    fs::path root = Scratch() / "assets";
    fs::remove_all(root);
    fs::create_directories(root / "levels");
    for (auto& e : fs::directory_iterator(shipped))
        if (e.path().filename() != "levels") fs::create_directory_symlink(e.path(), root / e.path().filename());
    fs::create_directory_symlink(shipped / "levels" / "tilesets", root / "levels" / "tilesets");
    fs::copy_file(shipped / "levels" / "sandbox.tmj", root / "levels" / "level01.tmj");
    return root;
}

std::string Slurp(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct GameRun {
    int status = -1;
    std::vector<json> trace;
    json report;
};

GameRun Game(const std::string& script, const std::string& args) {
    fs::path dir = Scratch();
    std::ofstream(dir / "script.txt") << script;
    std::string cmd = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + std::string(ROLLIVAN_BINARY) +
                      " --headless --window 320x180 --assets " + AssetsWithSandboxLevel().string() + " --input " +
                      (dir / "script.txt").string() + " --report " + (dir / "report.json").string() + " " + args +
                      " >" + (dir / "out.txt").string() + " 2>" + (dir / "err.txt").string();
    int rc = std::system(cmd.c_str());
    GameRun r;
    r.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    std::istringstream out(Slurp(dir / "out.txt"));
    for (std::string line; std::getline(out, line);)
        if (!line.empty() && line[0] == '{') r.trace.push_back(json::parse(line));
    r.report = json::parse(Slurp(dir / "report.json"), nullptr, false);
    return r;
}

}  // namespace

TEST(MenuToLevel, PlayPauseResumeAndHome) {
    fs::path store = Scratch() / "fresh.db";
    fs::remove(store);
    // Lines play in time order; the clock restarts at 0 when the level starts, so the
    // level's lines come after the menu's and count from the level's start.
    const char* script =
        "1.0 tap 960 790\n"       // menu: PLAY
        "1.5 right down\n"        // level 1: roll right...
        "2.5 pause\n"             // ...pause (the panel slides in on real time)
        "4.5 pause\n"             // resume
        "5.5 right up\n"
        "6.0 pause\n"
        "7.5 tap 730 750\n";      // the pause panel's home button
    GameRun r = Game(script, "--seconds 16 --store " + store.string() +
                             " --trace PauseMenu.isPaused,Player.position,LoadingScreen.isLoading");
    ASSERT_EQ(r.status, 0);
    ASSERT_TRUE(r.report.is_object());
    EXPECT_TRUE(r.report["errors"].empty()) << r.report["errors"].dump();

    // Back in the menu, which has now started twice.
    EXPECT_EQ(r.report["scene"], 0);
    json store_ = r.report["store"];
    EXPECT_EQ(store_["currentLevel"], 1);
    EXPECT_EQ(store_["HealthCount"], 3);
    EXPECT_EQ(store_["rateCount"], 2);
    EXPECT_EQ(store_["vibrateOnOff"], 1);
    EXPECT_FALSE(store_.contains("MusicOnOff"));

    // In the level: the ball rolled, stood still for the whole pause, and rolled on after.
    bool sawLevel = false, sawPause = false, movedAfter = false;
    json pausedAt, firstPause;
    for (size_t i = 1; i < r.trace.size(); ++i) {
        const json& f = r.trace[i];
        const json& before = r.trace[i - 1];
        if (!f["Player.position"].is_array()) continue;
        sawLevel = true;
        bool paused = f["PauseMenu.isPaused"] == true, wasPaused = before["PauseMenu.isPaused"] == true;
        if (paused && !wasPaused) {
            pausedAt = f["Player.position"];  // the frame the pause began in still moved
            if (firstPause.is_null()) firstPause = pausedAt;
            sawPause = true;
        } else if (paused && f["LoadingScreen.isLoading"] != true) {  // leaving resumes time
            EXPECT_EQ(f["Player.position"], pausedAt) << "frame " << f["frame"];
            EXPECT_EQ(f["t"], before["t"]) << "game time stands still while paused";
        } else if (sawPause && f["Player.position"][0] > firstPause[0].get<double>() + 0.5) {
            movedAfter = true;
        }
    }
    EXPECT_TRUE(sawLevel);
    EXPECT_TRUE(sawPause);
    EXPECT_TRUE(movedAfter);
}
