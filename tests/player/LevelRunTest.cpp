// The game binary on level files: input-script runs with reports and traces, broken maps,
// the completion roll to the finish.
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "BallWorld.h"
#include "core/StoreKeys.h"
#include "engine/core/Tween.h"

using json = nlohmann::json;
namespace fs = std::filesystem;

namespace {

// What one run of the game leaves behind: its exit code and the full text of both output streams.
// The status stays -1 unless a real exit code was obtained.
struct GameRun {
    int status = -1;
    std::string out, err;
};

// A file that cannot be opened gives an empty string. For a report this means that json::parse
// throws, so a run that wrote none fails its test.
std::string Slurp(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The process id keeps test programs running side by side apart. Within one process the folder is
// shared and not emptied, so a test that depends on a new store must remove the old file first.
fs::path Scratch(const std::string& name) {
    fs::path dir = fs::temp_directory_path() / ("ball-run-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    return dir / name;
}

// Runs the game through the shell and waits for it to end. The output files have fixed names and
// are overwritten by each run, so they are read into the result before returning. The arguments
// are pasted in unquoted, so paths in them must not contain spaces.
GameRun Game(const std::string& args) {
    std::string out = Scratch("out.txt").string(), err = Scratch("err.txt").string();
    // The offscreen and dummy drivers let the game run on a machine without a display or a sound
    // device.
    std::string cmd = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + std::string(ROLLIVAN_BINARY) + " --window 320x180 " + args +
                      " >" + out + " 2>" + err;
    int rc = std::system(cmd.c_str());
    GameRun r;
    // The call returns a wait status, not the exit code itself: on Linux an exit with 2 comes back
    // as 512, and the macro turns it into 2 again. If the shell did not exit normally, -1 matches
    // neither of the codes the tests expect.
    r.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    r.out = Slurp(out);
    r.err = Slurp(err);
    return r;
}

std::string Script(const std::string& name, const std::string& lines) {
    fs::path p = Scratch(name);
    // The stream is a temporary that closes at the end of this statement, so the script is fully
    // on disk before the game opens it.
    std::ofstream(p) << lines;
    return p.string();
}

// One JSON object a frame, as --trace prints them.
std::vector<json> TraceLines(const std::string& out) {
    std::vector<json> lines;
    std::istringstream in(out);
    // Other lines on the output are skipped by looking at the first character. A line that starts
    // with a brace but is not valid JSON throws and fails the test.
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] == '{') lines.push_back(json::parse(line));
    return lines;
}

}  // namespace

TEST(LevelRun, ScriptedRunRampsTheSpeedAndReportsTheBall) {
    std::string script = Script("roll.txt", "# roll right for three seconds\n0 right down\n3 right up\n");
    std::string report = Scratch("roll.json").string();
    GameRun r = Game("--level " + FixturePath("player/flat.tmj") + " --headless --seconds 4 --input " + script +
                 " --report " + report + " --trace Player.PlayerMainSpeed --store " + Scratch("roll.db").string());
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<json> trace = TraceLines(r.out);
    // Four seconds at 60 frames a second make about 240 lines; the lower limit leaves some slack.
    ASSERT_GT(trace.size(), 200u);
    // The first moving frame starts at 1 + dt × PlayerSpeed (PlayerSpeed 4 in the template).
    size_t first = 0;
    while (first < trace.size() && trace[first]["Player.PlayerMainSpeed"].get<float>() == 0) ++first;
    // Stops the test if the ball never moved, because the next line would read past the end of the
    // trace.
    ASSERT_LT(first, trace.size());
    EXPECT_FLOAT_EQ(trace[first]["Player.PlayerMainSpeed"].get<float>(), 1 + (1.0f / 60) * 4);
    float top = 0;
    for (auto& line : trace) top = std::max(top, line["Player.PlayerMainSpeed"].get<float>());
    // The speed grows by 4/60, about 0.067, a frame, and the last step may carry it over the limit
    // by less than that. From 1 it takes 72 steps to pass 5.75, which gives 5.8.
    EXPECT_GE(top, 5.75f);
    EXPECT_LT(top, 5.75f + 4.0f / 60);
    EXPECT_EQ(trace.back()["Player.PlayerMainSpeed"].get<float>(), 0);  // released after the first second

    json rep = json::parse(Slurp(report));
    // Without a player object the number reads below would throw instead of giving a clear
    // failure.
    ASSERT_TRUE(rep["player"].is_object());
    EXPECT_GT(rep["player"]["x"].get<float>(), 5 + 12);  // about 14 units in three seconds
    EXPECT_NEAR(rep["player"]["y"].get<float>(), 3.5f, 0.1f);  // on the ground: top at 3, radius 0.5
    EXPECT_EQ(rep["player"]["currentHealth"], 3);
    EXPECT_EQ(rep["player"]["HealthCount"], 1);
}

TEST(LevelRun, RollingIntoThePitCostsALifeAndRevivesAtTheLastCheckpoint) {
    // Three lives stored; the ball rolls past both checkpoints into the pit at the far end.
    std::string store = Scratch("pit.db").string();
    fs::remove(store);
    {
        // The lives are written by the test process and must be saved before the game starts, as
        // the game is a separate process that reads them from the file.
        eng::Store::Open(store);
        eng::Store::Get().SetInt(keys::HealthCount, 3);
        eng::Store::Get().Save();
    }
    std::string script = Script("pit.txt", "0 right down\n9 right up\n");
    std::string report = Scratch("pit.json").string();
    GameRun r = Game("--level " + FixturePath("player/flat.tmj") + " --headless --seconds 14 --input " + script +
                 " --report " + report + " --store " + store +
                 " --trace PlayerHealth.isDeadDownMeter,PlayerHealth.HealthCount");
    ASSERT_EQ(r.status, 0) << r.err;
    json rep = json::parse(Slurp(report));
    EXPECT_EQ(rep["store"]["HealthCount"].get<int>() < 3, true) << rep.dump();
    // The first fall came once, then the ball was back and rolling again.
    std::vector<json> trace = TraceLines(r.out);
    int falls = 0;
    bool was = false;
    for (auto& line : trace) {
        bool now = line["PlayerHealth.isDeadDownMeter"].get<bool>();
        // Counts only the change from false to true, since the flag stays set for many frames:
        // false, true, true, false adds one.
        falls += now && !was;
        was = now;
    }
    EXPECT_EQ(falls, 1);
    // The stored count must fall from 3 to exactly 2, so the loss of the life has reached the save
    // file and was taken once.
    EXPECT_EQ(rep["store"]["HealthCount"].get<int>(), 2);
    EXPECT_FALSE(trace.back()["PlayerHealth.isDeadDownMeter"].get<bool>()) << "revived by the end";
    // Back at the second checkpoint (its flag's centre is x 31), not at the start (x 5), and at rest.
    EXPECT_NEAR(rep["player"]["x"].get<float>(), 31.0f, 0.1f);
}

// One map that must be refused, with a piece of the error text that identifies the problem. The
// name is relative to the bad_maps folder.
struct BrokenMap {
    const char* file;
    const char* message;
};

class BrokenMaps : public ::testing::TestWithParam<BrokenMap> {};

TEST_P(BrokenMaps, ExitTwoWithAMessageNamingTheFileAndTheProblem) {
    const BrokenMap& c = GetParam();
    std::string path = FixturePath(std::string("bad_maps/") + c.file);
    // Two frames are enough, as the error is expected on loading. They also keep a map that is
    // accepted by mistake from running on.
    GameRun r = Game("--level " + path + " --headless --frames 2 --store " + Scratch("bad.db").string());
    EXPECT_EQ(r.status, 2) << r.err;
    // Both checks look for a part of the text, so the wording around it may change without
    // breaking them. A new entry should quote enough to tell its problem from the others.
    EXPECT_NE(r.err.find(c.file), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    Files, BrokenMaps,
    ::testing::Values(BrokenMap{"bad_json.tmj", "bad JSON"},
                      BrokenMap{"unknown_class.tmj", "object 3 'Bob' (Dragon): unknown class 'Dragon'"},
                      BrokenMap{"unknown_field.tmj", "object 3 'Flag' (CheckPoint): property 'Speed': unknown field 'Speed'"},
                      BrokenMap{"wrong_type.tmj", "object 3 'Ball' (Pellino): Player.PlayerSpeed: expected a number"},
                      BrokenMap{"property_without_value.tmj", "object 3 'Flag' (CheckPoint): bad property"},
                      BrokenMap{"missing_ref.tmj", "reference to a missing object '#42'"},
                      BrokenMap{"missing_image.tmj", "missing tileset image"},
                      BrokenMap{"missing_tileset.tmj", "tileset tilesets/no_such.tsj:"},
                      BrokenMap{"xml_tileset.tmj", "is XML"},
                      BrokenMap{"no_start.tmj", "no object tagged \"StartPosition\""},
                      BrokenMap{"no_finish.tmj", "no object tagged \"FinishPosition\""},
                      BrokenMap{"layer_size.tmj", "layer 'Zemin': tile data does not match the layer size"},
                      BrokenMap{"bad_tint.tmj", "layer 'Zemin': tintcolor must be"},
                      BrokenMap{"base_outside.tmj", "must name a scene file under assets/"},
                      BrokenMap{"bad_tile.tmj", "layer 'Zemin': bad tile value"},
                      BrokenMap{"tile_past_end.tmj", "layer 'Zemin': tile 40 is past the end of its tileset"},
                      BrokenMap{"bad_object.tmj", "object 1 (StartPosition): 'x': expected a number"},
                      BrokenMap{"negative_scale.tmj", "object 3 'Upside' (TurtleEnemy): property 'scale': scale must not be negative"},
                      BrokenMap{"bad_flip.tmj", "object 3 'Mirror' (TurtleEnemy): property 'flipX': must be a bool"}),
    [](const auto& info) {
        // Test names may not contain a dot, so the extension is cut off and bad_json.tmj becomes
        // bad_json. The names must also differ, so each file can be listed only once.
        std::string n = info.param.file;
        return n.substr(0, n.find('.'));
    });

// The whole road of a level's end: the door opens for the ball, the ball rolls in, shrinks,
// and the completion panel opens.
TEST(LevelRun, RollingToTheOpenDoorCompletesTheLevel) {
    // The key is never released, so the ball has to stop at the door by the completion itself,
    // against the held input.
    std::string script = Script("finish.txt", "0 right down\n");
    std::string report = Scratch("finish.json").string();
    std::string store = Scratch("finish.db").string();
    // A store left by an earlier run could hold another number of lives and upset the check at the
    // end.
    fs::remove(store);
    GameRun r = Game("--level " + FixturePath("player/finish.tmj") + " --headless --seconds 10 --input " + script +
                     " --report " + report + " --store " + store);
    ASSERT_EQ(r.status, 0) << r.err;
    json rep = json::parse(Slurp(report));
    EXPECT_TRUE(rep["completed"].get<bool>());
    EXPECT_NEAR(rep["player"]["x"].get<float>(), 22.0f, 0.05f);  // at the door's finish point
    EXPECT_EQ(rep["player"]["HealthCount"], 1);
}

// The sandbox stays beatable: its solution script reaches the exit.
TEST(LevelRun, SandboxSolutionCompletesTheLevel) {
    std::string report = Scratch("solution.json").string();
    std::string store = Scratch("solution.db").string();
    fs::remove(store);
    // The script is not among the fixtures but in the player folder beside them, hence the step up
    // in the path.
    GameRun r = Game("--level levels/sandbox.tmj --headless --seconds 16 --input " +
                     std::string(ROLLIVAN_FIXTURE_DIR) + "/../player/sandbox_solution.txt --report " + report +
                     " --store " + store);
    ASSERT_EQ(r.status, 0) << r.err;
    json rep = json::parse(Slurp(report));
    EXPECT_TRUE(rep["completed"].get<bool>()) << rep["player"].dump();
    EXPECT_EQ(rep["player"]["HealthCount"], 1);  // no life lost on the way
}

TEST(LevelRun, SandboxLevelPlays) {
    std::string report = Scratch("sandbox.json").string();
    GameRun r = Game("--level levels/sandbox.tmj --headless --seconds 2 --report " + report + " --store " +
                 Scratch("sandbox.db").string());
    ASSERT_EQ(r.status, 0) << r.err;
    json rep = json::parse(Slurp(report));
    ASSERT_TRUE(rep["player"].is_object()) << "the level manager creates the ball";
    // No input is given, so after two seconds the ball should still be close to where it was
    // created.
    EXPECT_NEAR(rep["player"]["x"].get<float>(), 4.5f, 0.5f);
    EXPECT_TRUE(rep["errors"].empty()) << rep["errors"].dump();
}

// ---- completion ----------------------------------------------------------------------------

class Completion : public BallWorld {};

TEST_F(Completion, RollsToTheFinishShrinksAndOpensThePanelAfter23Seconds) {
    Load("player/flat.tmj");
    // Waits until the ball is on the ground with almost no vertical speed, so the completion does
    // not begin in the middle of the drop.
    Settle();
    eng::SceneObject* exit = eng::Scene::Current().CreateObject("Exit");
    ASSERT_NE(exit->AddComponentByName("LevelComplete"), nullptr);
    eng::Vec2 finish = eng::Scene::Current().FindWithTag("FinishPosition")->transform().position().xy();
    ball().isComplete = true;
    Frames(1);
    // One frame has already run since the request, so it is taken off again. The times below then
    // count from the moment of the request.
    double start = eng::Time::time() - 1.0 / 60;
    EXPECT_FALSE(ball().isComplete);  // a one-frame request
    Until(start + 0.6);
    EXPECT_NEAR(ballPos().x, finish.x, 0.05f);
    // With its body out of the simulation the ball can no longer be moved by gravity or contacts
    // while it shrinks.
    EXPECT_FALSE(body().simulated);
    EXPECT_TRUE(ball().Animator->GetBool("isCherry"));
    EXPECT_FALSE(ball().Animator->GetBool("isOkey"));
    // The two waits bracket 2.3 s by 0.05 s, or three frames, on either side. Before it the ball
    // must still have some size and the level be unfinished; after it the size is exactly zero and
    // the completion is reported.
    Until(start + 2.25);
    EXPECT_FALSE(RunReport::Get().completed);
    EXPECT_GT(ball().transform()->localScale().x, 0.0f);
    Until(start + 2.35);
    EXPECT_TRUE(RunReport::Get().completed);
    EXPECT_FLOAT_EQ(ball().transform()->localScale().x, 0.0f);
}
