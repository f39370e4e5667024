// The reward wheel through the game binary, from a fresh store: the menu's wheel button,
// the free first spin, OK on the reward screen, then a spin bought with a video (earned, or
// closed early and so not bought). The store must hold exactly the prizes of the slices the
// wheel stopped at.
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
    fs::path dir = fs::temp_directory_path() / ("wheel-run-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    return dir;
}

std::string Slurp(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct SpinRun {
    int status = -1;
    json report;
    std::vector<int> stops;  // the slice under the pointer each time the wheel came to rest
};

// Taps in reference-canvas pixels: the wheel button on the menu's right, the spin button of
// the gift screen, and the reward screen's OK.
constexpr const char* kScript =
    "2.0 tap 1730 500\n"
    "3.5 tap 1440 593\n"
    "15.0 tap 960 724\n"
    "16.5 tap 1440 593\n";

SpinRun Play(const std::string& videos) {
    fs::path dir = Scratch();
    fs::path store = dir / ("store-" + videos + ".db");
    fs::remove(store);
    std::ofstream(dir / "script.txt") << kScript;
    std::string cmd = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + std::string(ROLLIVAN_BINARY) +
                      " --level 0 --headless --window 320x180 --seconds 30 --videos " + videos + " --store " +
                      store.string() + " --input " + (dir / "script.txt").string() + " --report " +
                      (dir / "report.json").string() + " --trace SpinWheel.spinning,SpinWheel._selectReward >" +
                      (dir / "out.txt").string() + " 2>" + (dir / "err.txt").string();
    int rc = std::system(cmd.c_str());
    SpinRun r;
    r.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    std::istringstream out(Slurp(dir / "out.txt"));
    bool was = false;
    for (std::string line; std::getline(out, line);) {
        if (line.empty() || line[0] != '{') continue;
        json f = json::parse(line);
        bool spinning = f["SpinWheel.spinning"] == true;
        if (was && !spinning) r.stops.push_back(f["SpinWheel._selectReward"].get<int>());
        was = spinning;
    }
    r.report = json::parse(Slurp(dir / "report.json"), nullptr, false);
    return r;
}

// What each slice of the shipped wheel pays: coins, health.
constexpr int kPrize[8][2] = {{1000, 0}, {0, 10}, {2500, 0}, {0, 0}, {0, 2}, {0, 5}, {5000, 0}, {1000, 0}};

void ExpectPrizesOf(const SpinRun& r) {
    int coins = 0, health = 3;  // a fresh menu gives three lives
    for (int slot : r.stops) {
        coins += kPrize[slot][0];
        health += kPrize[slot][1];
    }
    const json& store = r.report["store"];
    EXPECT_EQ(store.value("Coins", 0), coins);
    EXPECT_EQ(store["HealthCount"], health);
    EXPECT_EQ(store["Odul11"], 0) << "no spin left pending";
}

TEST(WheelRun, AFreeSpinFromAFreshStoreThenOneBoughtWithAVideo) {
    SpinRun r = Play("earn");
    ASSERT_EQ(r.status, 0);
    ASSERT_TRUE(r.report.is_object());
    EXPECT_TRUE(r.report["errors"].empty()) << r.report["errors"].dump();
    ASSERT_EQ(r.stops.size(), 2u) << "the free spin and the video spin";
    ExpectPrizesOf(r);
    bool earnedSpin = false;
    for (const json& v : r.report["videos"]) earnedSpin |= v["event"] == "earned" && v["kind"] == 11;
    EXPECT_TRUE(earnedSpin) << r.report["videos"].dump();
}

TEST(WheelRun, AVideoClosedEarlyBuysNoSpin) {
    SpinRun r = Play("close");
    ASSERT_EQ(r.status, 0);
    ASSERT_TRUE(r.report.is_object());
    ASSERT_EQ(r.stops.size(), 1u) << "only the free spin";
    ExpectPrizesOf(r);
}

}  // namespace
