// A fixture level played by the game itself, headless, from an input script: the ball
// rolls onto a floor button, the gate beyond it lifts and the ball rolls through.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#ifdef ROLLIVAN_BINARY

namespace {

struct PlayResult {
    int status = -1;
    std::string trace;
    nlohmann::json report;
};

PlayResult Play(const std::string& map, const std::string& script, double seconds, const std::string& trace) {
    std::string fx = ROLLIVAN_FIXTURE_DIR;
    std::string report = testing::TempDir() + "scripted_report.json", out = testing::TempDir() + "scripted_trace.txt";
    std::string cmd = std::string("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ") + ROLLIVAN_BINARY +
                      " --headless --level " + fx + "/" + map + " --input " + fx + "/" + script + " --seconds " +
                      std::to_string(seconds) + " --store '' --trace " + trace + " --report " + report + " > " + out +
                      " 2>/dev/null";
    PlayResult r;
    r.status = std::system(cmd.c_str());
    std::ifstream t(out), j(report);
    std::stringstream ss;
    ss << t.rdbuf();
    r.trace = ss.str();
    if (j) r.report = nlohmann::json::parse(j, nullptr, false);
    return r;
}

}  // namespace

TEST(ScriptedLevelTest, BallOnTheButtonLiftsTheGateAndRollsThrough) {
    PlayResult r = Play("objects/button_gate.tmj", "objects/roll_right.txt", 6, "PhysicsButon.isActive");
    ASSERT_EQ(r.status, 0);
    ASSERT_TRUE(r.report.is_object());
    EXPECT_TRUE(r.report["errors"].empty());
    // Pressed once the ball reached it, released when it rolled on through the gate (x 11).
    EXPECT_NE(r.trace.find("\"PhysicsButon.isActive\":true"), std::string::npos);
    EXPECT_GT(r.report["player"]["x"].get<double>(), 12.0);
}

#endif
