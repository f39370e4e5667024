// `--level FILE.tmj`: a map path is read as given (from the working folder) first, then
// under assets/, the way input scripts and the other file options are read.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "GameRun.h"

using namespace robust;

namespace {

struct MapPath {
    const char* name;
    // The shell changes to this folder before the game starts, so a relative map path is tried
    // from here first.
    fs::path workingFolder;
    std::string map;
    int scene;  // the map's "level" property
};

void PrintTo(const MapPath& c, std::ostream* os) { *os << c.name; }

class MapPaths : public ::testing::TestWithParam<MapPath> {};

// Builds its own command instead of calling Game, which has no way to set the working folder.
TEST_P(MapPaths, TheMapIsFoundAndPlayed) {
    const MapPath& c = GetParam();
    std::string report = Scratch("map_path.json").string(), err = Scratch("map_path.err").string();
    // Without this, a report left by the row before could pass for this run's.
    fs::remove(report);
    std::string cmd = "cd '" + c.workingFolder.string() + "' && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " +
                      ROLLIVAN_BINARY + " --headless --window 320x180 --frames 3 --store '' --level " + c.map +
                      " --report " + report + " >/dev/null 2>" + err;
    int rc = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 0) << Slurp(err);
    // With false as the last argument, broken text gives a discarded value instead of an
    // exception.
    nlohmann::json r = nlohmann::json::parse(Slurp(report), nullptr, false);
    ASSERT_FALSE(r.is_discarded());
    EXPECT_EQ(r["scene"], c.scene);
    EXPECT_TRUE(r["errors"].empty()) << r["errors"].dump();
}

const fs::path kAssets = ROLLIVAN_ASSET_DIR;

// Each row expects a different scene number, so loading the wrong map shows. The first row needs
// the assets folder to be called assets, because its map path begins with that name.
INSTANTIATE_TEST_SUITE_P(
    Cases, MapPaths,
    ::testing::Values(MapPath{"relative_to_the_working_folder", kAssets.parent_path(), "assets/levels/level02.tmj", 2},
                      MapPath{"bare_name_in_the_maps_folder", kAssets / "levels", "level03.tmj", 3},
                      MapPath{"under_assets", fs::temp_directory_path(), "levels/level04.tmj", 4},
                      MapPath{"absolute", fs::temp_directory_path(), (kAssets / "levels" / "level05.tmj").string(), 5}),
    [](const auto& info) { return std::string(info.param.name); });

// A missing map gives the same status as a broken one.
TEST(MapPaths, AMapThatIsNowhereNamesThePathInItsError) {
    GameRun r = Game("--headless --frames 3 --store '' --level no/such/map.tmj");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("no/such/map.tmj"), std::string::npos) << r.err;
}

}  // namespace
