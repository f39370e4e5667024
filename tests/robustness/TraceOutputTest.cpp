// `--trace` output with the standard error merged into it (2>&1): every trace line stays a
// whole JSON line and every log line a whole line of its own.
#include <gtest/gtest.h>

#include <sstream>

#include <nlohmann/json.hpp>

#include "GameRun.h"

using namespace robust;

namespace {

// The shipped menu, its MORE GAMES button tapped every physics step: each tap logs that a
// headless run opens no web page, while each frame prints a trace line.
TEST(TraceOutput, LogLinesNeverLandInsideTraceLines) {
    fs::path script = Scratch("more_games_taps.txt");
    std::ostringstream taps;
    for (int i = 0; i < 200; ++i) taps << 2.0 + i * 0.02 << " tap 1725 972\n";
    Write(script, taps.str());
    fs::path merged = Scratch("merged.txt");
    std::string cmd = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + std::string(ROLLIVAN_BINARY) +
                      " --headless --window 320x180 --frames 400 --store " + Scratch("trace.db").string() + " --input " +
                      script.string() +
                      " --trace LoadingScreen.isLoading,PlayerBilgiler.Coins,PlayerBilgiler.currentLevel,"
                      "MainMenuGui.gameResetCount,MainMenuGui.rateCounter > " +
                      merged.string() + " 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);

    std::istringstream lines(Slurp(merged));
    int traceLines = 0, logLines = 0;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("{", 0) == 0) {
            nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
            EXPECT_FALSE(j.is_discarded()) << "a broken trace line: " << line;
            ++traceLines;
        } else {
            EXPECT_EQ(line.find("\"frame\""), std::string::npos) << "trace text inside a log line: " << line;
            if (line.rfind("open url", 0) == 0) ++logLines;
        }
    }
    EXPECT_EQ(traceLines, 400);
    ASSERT_GE(logLines, 100) << "the taps reach the MORE GAMES button";
}

}  // namespace
