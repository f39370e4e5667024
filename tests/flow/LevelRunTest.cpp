// Whole levels played by the game itself, headless, from an input script to the report.
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "FlowWorld.h"

namespace {

class LevelRun : public FlowWorld {
protected:
    // Runs the game on a fixture level and returns its report.
    nlohmann::json Play(const std::string& level, double seconds) {
        std::string dir = tempRoot();
        std::string report = dir + "/report.json", store = dir + "/store.db";
        std::string cmd = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + std::string(ROLLIVAN_BINARY) +
                          " --headless --window 320x180 --assets " + dir + " --level " + ROLLIVAN_FIXTURE_DIR "/flow/" + level +
                          ".json --input " ROLLIVAN_FIXTURE_DIR "/flow/two_stars.input --seconds " +
                          std::to_string(seconds) + " --store " + store + " --report " + report + " 2>" + dir +
                          "/stderr.txt";
        int rc = std::system(cmd.c_str());
        EXPECT_EQ(rc, 0) << cmd;
        std::ifstream in(report);
        std::stringstream text;
        text << in.rdbuf();
        return nlohmann::json::parse(text.str(), nullptr, false);
    }
};

TEST_F(LevelRun, RollingThroughTheLevelCollectsEverythingAndCompletesIt) {
    UseLevels(3);  // level 1 of three, so finishing it raises the level reached
    nlohmann::json r = Play("two_stars", 14);
    ASSERT_FALSE(r.is_discarded());
    EXPECT_EQ(r["completed"], true);
    EXPECT_EQ(r["failedPanel"], false);
    EXPECT_EQ(r["stars"], 2);
    EXPECT_EQ(r["starsInLevel"], 2);
    EXPECT_EQ(r["captivesLeft"], 0);
    EXPECT_EQ(r["hits"], 0);
    EXPECT_EQ(r["livesLost"], 0);
    // Fourteen coins of 50 and one of 30: the credit is whole packs of 50 only.
    EXPECT_EQ(r["coins"], 730);
    EXPECT_EQ(r["store"]["Coins"], 700);
    EXPECT_EQ(r["store"]["currentLevel"], 2);
    EXPECT_TRUE(r["errors"].empty()) << r["errors"].dump();
}

TEST_F(LevelRun, FallingWithNoLivesLeftEndsOnTheFailurePanel) {
    UseLevels(3);
    nlohmann::json r = Play("fall", 12);
    ASSERT_FALSE(r.is_discarded());
    EXPECT_EQ(r["failedPanel"], true);
    EXPECT_EQ(r["completed"], false);
    EXPECT_EQ(r["livesLost"], 1) << "the fall took the only life";
    EXPECT_EQ(r["store"].value("Coins", 0), 0);
    EXPECT_EQ(r["store"].value("currentLevel", 1), 1);
}

}  // namespace
