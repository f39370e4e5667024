// The game binary on the video sandbox: the ball falls into the pit with its last life and
// the revive and failure panels offer their videos, tapped as a player would.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

using json = nlohmann::json;
namespace fs = std::filesystem;

namespace {

// Taps on the 1920x1080 reference canvas: the revive panel's REVIVE, the sponsor screen's
// close button, the failure panel's SKIP.
constexpr const char* kTapRevive = "tap 1133 608";
constexpr const char* kTapCloseVideo = "tap 1810 90";
constexpr const char* kTapSkip = "tap 1102 817";
// Roll left into the pit: with a fresh store's single life the revive panel follows.
constexpr const char* kFallIntoThePit = "0 left down\n2 left up\n";

fs::path Scratch(const std::string& name) {
    fs::path dir = fs::temp_directory_path() / ("ads-run-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    return dir / name;
}

// A headless run from a fresh store; `where` is "--level ..." or "" for the main menu.
json RunGame(const std::string& name, const std::string& where, const std::string& script, double seconds,
         const std::string& extra = "") {
    fs::path input = Scratch(name + ".txt"), report = Scratch(name + ".json"), store = Scratch(name + ".db");
    fs::remove(store);
    std::ofstream(input) << script;
    std::string cmd = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + std::string(ROLLIVAN_BINARY) +
                      " --window 320x180 --headless " + where + " --seconds " + std::to_string(seconds) +
                      " --input " + input.string() + " --store " + store.string() + " --report " + report.string() +
                      " " + extra + " 2>" + Scratch(name + ".err").string();
    int rc = std::system(cmd.c_str());
    EXPECT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 0) << cmd;
    std::ifstream in(report);
    return in ? json::parse(in) : json();
}

json RunSandbox(const std::string& name, const std::string& script, double seconds, const std::string& extra = "") {
    return RunGame(name, "--level " ROLLIVAN_ASSET_DIR "/levels/sandbox_ads.tmj", script, seconds, extra);
}

// The report's video steps as "event:kind", in order, loads left out.
std::vector<std::string> Steps(const json& report) {
    std::vector<std::string> steps;
    for (const json& v : report["videos"])
        if (v["event"] != "load") steps.push_back(v["event"].get<std::string>() + ":" + std::to_string(v["kind"].get<int>()));
    return steps;
}

TEST(VideoRun, AReviveVideoClosedEarlyLeadsToTheFailurePanelWhoseSkipVideoEarnedLoadsTheNextLevel) {
    std::string script = std::string(kFallIntoThePit) + "4.5 " + kTapRevive + "\n" +  // the sponsor screen opens
                         "5.5 " + kTapCloseVideo + "\n" +                           // closed at once: unearned
                         "11.5 " + kTapSkip + "\n";                                  // watched to the end
    json r = RunSandbox("skip", script, 26);
    ASSERT_TRUE(r.is_object());
    EXPECT_EQ(Steps(r), (std::vector<std::string>{"request:8", "show:8", "closedUnearned:8", "request:3", "show:3",
                                                  "earned:3", "closed:3"}));
    EXPECT_TRUE(r["failedPanel"]) << "no revive: the failure panel opened";
    EXPECT_EQ(r["store"]["currentLevel"], 2) << "the skip advanced the level";
    EXPECT_EQ(r["scene"], 2) << "and loaded it";
    for (int k = 1; k <= 11; ++k) EXPECT_EQ(r["store"].value("Odul" + std::to_string(k), 0), 0) << "Odul" << k;
    EXPECT_TRUE(r["errors"].empty()) << r["errors"].dump();
}

TEST(VideoRun, AReviveVideoWatchedToTheEndBringsTheBallBackBeforeTheFailurePanel) {
    std::string script = std::string(kFallIntoThePit) + "4.5 " + kTapRevive + "\n";
    json r = RunSandbox("revive", script, 20);
    ASSERT_TRUE(r.is_object());
    EXPECT_EQ(Steps(r), (std::vector<std::string>{"request:8", "show:8", "earned:8", "closed:8"}));
    EXPECT_FALSE(r["failedPanel"]);
    ASSERT_TRUE(r["player"].is_object());
    EXPECT_GE(r["player"]["HealthCount"].get<int>(), 1) << "a life back";
    EXPECT_GT(r["player"]["y"].get<float>(), 3) << "back on the ground at the start";
    EXPECT_EQ(r["store"].value("Odul8", 0), 0) << "granted and cleared";
}

TEST(VideoRun, WithFailingLoadsTheReviveRequestShowsNothingAndTheFailurePanelFollows) {
    std::string script = std::string(kFallIntoThePit) + "4.5 " + kTapRevive + "\n";
    json r = RunSandbox("fail", script, 12, "--videos fail");
    ASSERT_TRUE(r.is_object());
    std::vector<std::string> steps = Steps(r);
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "show:8"), 0);
    EXPECT_NE(std::find(steps.begin(), steps.end(), "failedToLoad:30"), steps.end());
    EXPECT_TRUE(r["failedPanel"]);
}

// The main menu's three video buttons, each watched to the end: the shop's reward check
// pays the coins and the life, the menu's own skips the level and loads it.
TEST(VideoRun, TheMenusFreeCoinsFreeLifeAndSkipLevelVideosPay) {
    json r = RunGame("menu", "", "2 tap 400 65\n4 tap 400 175\n6 tap 230 970\n", 10, "--videos earn");
    ASSERT_TRUE(r.is_object());
    std::vector<std::string> steps = Steps(r);
    for (const char* s : {"earned:5", "earned:4", "earned:7"})
        EXPECT_NE(std::find(steps.begin(), steps.end(), s), steps.end()) << s;
    EXPECT_EQ(r["store"]["Coins"], 1000);
    EXPECT_EQ(r["store"]["HealthCount"], 5) << "a fresh store's 3 and 2 more";
    EXPECT_EQ(r["store"]["currentLevel"], 2);
    EXPECT_EQ(r["scene"], 2);
}

}  // namespace
