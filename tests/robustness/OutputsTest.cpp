// Outputs that cannot be written (a missing folder, a full disk) fail the run with exit 1
// and a message; they never pass for success.
#include <gtest/gtest.h>

#include "GameRun.h"

using namespace robust;

namespace {

struct BadOutput {
    const char* name;
    // Goes at the end of the command line, after the fixed options.
    std::string args;     // the output option
    std::string stdoutTo;  // where the standard output goes ("" = a scratch file)
    const char* expect;
};

void PrintTo(const BadOutput& c, std::ostream* os) { *os << c.args; }

class FailedOutputs : public ::testing::TestWithParam<BadOutput> {};

// The level and options are good here, so the status must be 1 and not the 2 that bad input gives.
TEST_P(FailedOutputs, ExitOneWithAMessage) {
    const BadOutput& c = GetParam();
    // The 60 is Game's own default, spelled out to reach the parameter after it.
    GameRun r = Game("--level 1 --headless --frames 5 --store " + Scratch("out.db").string() + " " + c.args, 60, c.stdoutTo);
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find(c.expect), std::string::npos) << r.err;
}

// The rows add the extension, .json or .png.
const std::string kMissingFolder = "/nonexistent-rollivan-folder/x";

// On Linux /dev/full opens normally and then fails each write for lack of space, so checking the
// open alone would miss it. In the last row --trace gives the standard output something to write
// there.
INSTANTIATE_TEST_SUITE_P(
    Cases, FailedOutputs,
    ::testing::Values(BadOutput{"report_in_a_missing_folder", "--report " + kMissingFolder + ".json", "", "cannot write the report"},
                      BadOutput{"report_on_a_full_disk", "--report /dev/full", "", "cannot write the report /dev/full"},
                      BadOutput{"screenshot_in_a_missing_folder", "--screenshot " + kMissingFolder + ".png", "",
                                "cannot write the screenshot"},
                      BadOutput{"screenshot_on_a_full_disk", "--screenshot /dev/full", "", "/dev/full: cannot write the screenshot"},
                      BadOutput{"screenshot_at_a_time_on_a_full_disk", "--screenshot /dev/full --at 0.02", "",
                                "/dev/full: cannot write the screenshot"},
                      BadOutput{"trace_on_a_full_disk", "--trace Player.position", "/dev/full", "cannot write the standard output"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Outputs, AWrittenReportAndScreenshotExitZero) {
    std::string report = Scratch("ok.json").string(), shot = Scratch("ok.png").string();
    // Files left from before would satisfy the size checks below.
    fs::remove(report);
    fs::remove(shot);
    GameRun r = Game("--level 1 --headless --frames 5 --store " + Scratch("ok.db").string() + " --report " + report +
                     " --screenshot " + shot);
    EXPECT_EQ(r.status, 0) << r.err;
    // An exit status of 0 with an empty file would still be a failure. file_size throws if the
    // file is missing, which fails the test too.
    EXPECT_GT(fs::file_size(report), 100u);
    EXPECT_GT(fs::file_size(shot), 100u);
}

}  // namespace
