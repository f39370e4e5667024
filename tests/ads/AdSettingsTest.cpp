// The video settings file: the ad unit format, and a broken file named in a clear error
// while the game goes on with safe defaults (and a refused ad unit: every load fails).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ads/AdSettings.h"
#include "engine/core/Log.h"
#include "engine/data/Assets.h"

namespace {

// Each refused id departs from the valid form in one place, so a failing row points at the rule
// that broke. The last check applies the same rule to the setting the game really uses.
TEST(AdSettings, TheAdUnitIsThePublisherPrefix16DigitsASlashAnd10Digits) {
    struct Case { const char* id; bool ok; };
    const Case cases[] = {
        {"ca-app-pub-5817346120934471/6038251947", true},
        {"ca-app-pub-581734612093447/6038251947", false},    // 15 digits
        {"ca-app-pub-58173461209344710/6038251947", false},  // 17 digits
        {"ca-app-pub-5817346120934471/603825194", false},    // 9 digits
        {"ca-app-pub-5817346120934471-6038251947", false},   // no slash
        {"ca-app-pub-58173461209344x1/6038251947", false},
        {"ca-app-pab-5817346120934471/6038251947", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(ads::AdSettings::IsAdUnitId(c.id), c.ok) << c.id;
    EXPECT_TRUE(ads::AdSettings::IsAdUnitId(ads::AdSettings::Get().rewardedAdUnitId)) << "the shipped setting";
}

TEST(AdSettings, ABrokenFileIsNamedInTheErrorAndTheDefaultsStay) {
    namespace fs = std::filesystem;
    const std::string realRoot = eng::Assets::Root();
    // The process id in the name keeps test processes running side by side out of each other's
    // folder.
    fs::path root = fs::temp_directory_path() / ("rollivan-ads-settings-" + std::to_string(::getpid()));
    fs::create_directories(root / "data");
    std::vector<std::string> errors;
    eng::SetLogSink([&](const std::string& line) { errors.push_back(line); });
    auto readWith = [&](const std::string& body) {
        errors.clear();
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // Reload reads it.
        std::ofstream(root / "data" / "ads.json") << body;
        eng::Assets::SetRoot(root.string());
        ads::AdSettings::Reload();
        return ads::AdSettings::Get();
    };

    // Three separate faults: a malformed id, text in place of a number, and a zero duration. One
    // error is expected for each, hence 3 below.
    ads::AdSettings s = readWith(R"({"rewardedAdUnitId": "ca-app-pub-123/456", "loadSeconds": "soon", "videoSeconds": 0})");
    EXPECT_EQ(s.rewardedAdUnitId, "") << "a bad id is refused: the local network then fails every load";
    EXPECT_EQ(s.loadSeconds, ads::AdSettings{}.loadSeconds);
    EXPECT_EQ(s.videoSeconds, ads::AdSettings{}.videoSeconds);
    // Stops the test on a wrong count, because errors[0] is read further down.
    ASSERT_EQ(errors.size(), 3u);
    for (const std::string& e : errors) EXPECT_NE(e.find("data/ads.json"), std::string::npos) << e;
    EXPECT_NE(errors[0].find("rewardedAdUnitId"), std::string::npos);

    // A file that cannot be parsed gives one error for the whole, not one per setting.
    s = readWith("{ not json");
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(s.rewardedAdUnitId, "");

    errors.clear();
    // Reload is called directly here, since readWith would write the file again.
    fs::remove(root / "data" / "ads.json");
    ads::AdSettings::Reload();
    ASSERT_EQ(errors.size(), 1u) << "a missing file is an error too";
    EXPECT_NE(errors[0].find("ads.json"), std::string::npos) << errors[0];

    // The sink refers to the local errors list and must be gone before that list is. The real root
    // goes back before the reload, so that later tests see the shipped settings.
    eng::SetLogSink(nullptr);
    eng::Assets::SetRoot(realRoot);
    ads::AdSettings::Reload();
    fs::remove_all(root);
}

}  // namespace
