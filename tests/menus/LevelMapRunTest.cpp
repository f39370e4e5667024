// The level map through the game binary: a player who has finished level 3 opens the map
// from the menu with a tap, taps level 3 on it and plays it again, and the store still
// says level 4 is next.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "core/StoreKeys.h"
#include "engine/data/Store.h"

namespace fs = std::filesystem;

namespace {

TEST(LevelMapRun, TapsOpenTheMapAndReplayLevelThree) {
    fs::path dir = fs::temp_directory_path() / ("map-run-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
        eng::Store store((dir / "store.db").string());
        store.SetInt(keys::currentLevel, 4);
    }
    // The map button sits right of PLAY; opened on level 4, the map shows the first
    // levels of the forest, with level 3's button at (510, 712) of the reference canvas.
    std::ofstream(dir / "taps.txt") << "2.5 tap 1350 790   # the menu's map button\n"
                                       "3.6 tap 510 712    # level 3 on the map\n";
    std::string cmd = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + std::string(ROLLIVAN_BINARY) +
                      " --headless --window 320x180 --seconds 9 --input " + (dir / "taps.txt").string() +
                      " --store " + (dir / "store.db").string() + " --report " + (dir / "report.json").string() +
                      " 2>" + (dir / "err.txt").string();
    int rc = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 0) << cmd;
    std::ifstream in(dir / "report.json");
    nlohmann::json report = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(report.is_discarded());
    EXPECT_EQ(report["scene"], 3) << "level 3 is playing";
    EXPECT_EQ(report["store"]["currentLevel"], 4) << "replaying a level keeps the progress";
    EXPECT_TRUE(report["player"].is_object()) << "the ball was created in level 3";
    EXPECT_EQ(report["errors"], nlohmann::json::array());
    fs::remove_all(dir);
}

}  // namespace
