// rollivan: the game's command line and frame loop.
//   initialise -> load the first scene -> run frames (window or headless) -> report -> shut down
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/AppSystems.h"
#include "core/RunReport.h"
#include "engine/data/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/Prefabs.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/data/SceneManager.h"
#include "engine/data/Store.h"
#include "engine/core/Time.h"

using json = nlohmann::json;
using namespace eng;

namespace {

const char* kUsage =
    "usage: rollivan [--level N|FILE.tmj] [--headless] [--seconds S | --frames N] [--input FILE]\n"
    "                [--seed N] [--store PATH] [--screenshot FILE [--at S]] [--trace Class.field,...]\n"
    "                [--report FILE] [--window WxH] [--fullscreen] [--assets DIR] [--list-reminders]\n"
    "                [--draw-every-frame]\n";

struct Options {
    std::string level;  // number or map file; empty = main menu
    bool headless = false;
    double seconds = -1;
    long frames = -1;
    std::string input, store, screenshot, report, trace, assets;
    double screenshotAt = -1;
    unsigned seed = 1;
    int width = 1280, height = 720;
    bool fullscreen = false;
    bool listReminders = false;
    bool drawEveryFrame = false;  // headless runs otherwise draw only for their screenshot
};

[[noreturn]] void BadArguments(const std::string& why) {
    std::fprintf(stderr, "rollivan: %s\n%s", why.c_str(), kUsage);
    std::exit(2);
}

bool ParseNumber(const std::string& s, double& out) {
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return !s.empty() && end && *end == '\0';
}

Options ParseOptions(int argc, char** argv) {
    Options o;
    auto value = [&](int& i) -> std::string {
        if (i + 1 >= argc) BadArguments(std::string(argv[i]) + " needs a value");
        return argv[++i];
    };
    auto number = [&](int& i, double lo) {
        std::string flag = argv[i];
        double v;
        if (!ParseNumber(value(i), v) || v < lo) BadArguments(flag + " needs a number >= " + std::to_string(int(lo)));
        return v;
    };
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--level") o.level = value(i);
        else if (a == "--headless") o.headless = true;
        else if (a == "--seconds") o.seconds = number(i, 0);
        else if (a == "--frames") o.frames = long(number(i, 0));
        else if (a == "--input") o.input = value(i);
        else if (a == "--seed") o.seed = unsigned(number(i, 0));
        else if (a == "--store") o.store = value(i);
        else if (a == "--screenshot") o.screenshot = value(i);
        else if (a == "--at") o.screenshotAt = number(i, 0);
        else if (a == "--trace") o.trace = value(i);
        else if (a == "--report") o.report = value(i);
        else if (a == "--assets") o.assets = value(i);
        else if (a == "--fullscreen") o.fullscreen = true;
        else if (a == "--list-reminders") o.listReminders = true;
        else if (a == "--draw-every-frame") o.drawEveryFrame = true;
        else if (a == "--window") {
            std::string v = value(i);
            if (std::sscanf(v.c_str(), "%dx%d", &o.width, &o.height) != 2 || o.width < 160 || o.height < 90)
                BadArguments("--window needs WxH, at least 160x90");
        } else if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            std::exit(0);
        } else BadArguments("unknown option " + a);
    }
    if (o.seconds >= 0 && o.frames >= 0) BadArguments("--seconds and --frames exclude each other");
    if (o.screenshotAt >= 0 && o.screenshot.empty()) BadArguments("--at needs --screenshot");
    return o;
}

// "A.b,C.d" -> {{"A","b"},{"C","d"}}
std::vector<std::pair<std::string, std::string>> ParseTrace(const std::string& spec) {
    std::vector<std::pair<std::string, std::string>> out;
    size_t start = 0;
    while (start < spec.size()) {
        size_t comma = spec.find(',', start);
        std::string item = spec.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        size_t dot = item.find('.');
        if (dot == std::string::npos || dot == 0 || dot + 1 == item.size())
            BadArguments("--trace needs Class.field items, got '" + item + "'");
        out.emplace_back(item.substr(0, dot), item.substr(dot + 1));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return out;
}

// A listed field of the live instance; "position" (when the class lists no such field)
// is where the instance's object is in the world.
json FieldOf(const std::string& typeName, const std::string& field) {
    Component* c = Scene::Current().FindObjectOfTypeName(typeName);
    if (!c) return nullptr;
    json value = loader::ReadField(*c, field);
    if (value.is_null() && field == "position") {
        Vec3 p = c->transform()->position();
        return json::array({p.x, p.y});
    }
    return value;
}

void PrintTrace(const std::vector<std::pair<std::string, std::string>>& items) {
    json line;
    line["frame"] = Time::frameCount();
    line["t"] = Time::time();
    for (auto& [cls, field] : items) line[cls + "." + field] = FieldOf(cls, field);
    std::printf("%s\n", line.dump().c_str());
}

json PlayerState() {
    Component* player = Scene::Current().FindObjectOfTypeName("Player");
    if (!player) return nullptr;
    json p;
    Vec3 pos = player->transform()->position();
    p["x"] = pos.x;
    p["y"] = pos.y;
    Component* health = player->gameObject()->GetComponentByName("PlayerHealth");
    p["currentHealth"] = health ? loader::ReadField(*health, "currentHealth") : json(nullptr);
    p["HealthCount"] = health ? loader::ReadField(*health, "HealthCount") : json(nullptr);
    return p;
}

void WriteReport(const std::string& path) {
    json r;
    r["scene"] = Scene::Current().buildIndex;
    r["frames"] = Time::frameCount();
    r["time"] = Time::time();
    r["completed"] = RunReport::Get().completed;
    r["failedPanel"] = RunReport::Get().failedPanel;
    r["coins"] = FieldOf("PlayerBilgiler", "bolumdetoplanancoin");
    r["stars"] = FieldOf("PlayerBilgiler", "bolumdetoplananstar");
    r["starsInLevel"] = FieldOf("LevelManager", "CollectStarsValue");
    r["captivesLeft"] = FieldOf("LevelManager", "captiveBallCount");
    r["player"] = PlayerState();
    json store = json::object();
    for (auto& [key, value] : Store::Get().Entries()) {
        if (auto* i = std::get_if<int>(&value)) store[key] = *i;
        else if (auto* f = std::get_if<float>(&value)) store[key] = *f;
        else if (auto* s = std::get_if<std::string>(&value)) store[key] = *s;
    }
    r["store"] = store;
    r["errors"] = RunReport::Get().errors;
    std::ofstream out(path);
    if (!out) {
        std::fprintf(stderr, "rollivan: cannot write report %s\n", path.c_str());
        return;
    }
    out << r.dump(2) << "\n";
}

// Loads the first scene: a level number, a map file, or the main menu.
void LoadFirstScene(const Options& o) {
    if (o.level.empty()) {
        SceneManager::LoadSceneNow(0);
        return;
    }
    double n;
    if (ParseNumber(o.level, n)) {
        if (n < 0 || n != int(n)) BadArguments("--level needs a level number or a .tmj file");
        SceneManager::LoadSceneNow(int(n));
    } else {
        SceneManager::LoadSceneFileNow(o.level, -1);
    }
}

// `clock` is the run's game time, on real time while paused, so a paused run still ends.
bool RunFinished(const Options& o, double clock) {
    if (Engine::Get().quitRequested) return true;
    if (o.frames >= 0) return Time::frameCount() >= o.frames;
    if (o.seconds >= 0) return clock + 1e-9 >= o.seconds;
    return o.headless && false;
}

}  // namespace

int main(int argc, char** argv) {
    // ---- initialise ----
    Options opt = ParseOptions(argc, argv);
    if (opt.headless && opt.frames < 0 && opt.seconds < 0) opt.seconds = 10;  // a headless run always ends
    if (!opt.assets.empty()) Assets::SetRoot(opt.assets);
    SetLogSink([](const std::string& line) {
        std::fprintf(stderr, "%s\n", line.c_str());
        if (line.rfind("error: ", 0) == 0) RunReport::Get().errors.push_back(line.substr(7));
    });
    Random::SetSeed(opt.seed);
    Store::Open(opt.store.empty() ? Store::DefaultPath() : opt.store);
    if (opt.listReminders) return ListReminders();

    Engine::Get().headless = opt.headless;
    GameWindow window;
    if (!InstallSystems(opt.headless, opt.width, opt.height, opt.fullscreen, window)) return 1;
    if (!opt.input.empty() && !LoadInputScript(opt.input)) return 2;
    auto trace = ParseTrace(opt.trace);

    // ---- load the first scene ----
    try {
        LoadFirstScene(opt);
    } catch (const DataError& e) {
        std::fprintf(stderr, "rollivan: %s\n", e.what());
        return 2;
    }

    // ---- run ----
    bool shotTaken = false;
    // The run's clock is game time since the start, running on real time while the game
    // is paused (as input scripts do): a paused screen can be captured, a paused run ends.
    double shotClock = 0;
    while (!RunFinished(opt, shotClock)) {
        double shotDue = opt.screenshotAt >= 0 ? opt.screenshotAt : opt.seconds >= 0 ? opt.seconds : 1e300;
        long framesDue = opt.screenshotAt < 0 && opt.frames >= 0 ? opt.frames - Time::frameCount() : 1L << 60;
        PlanDrawing(opt.headless, opt.drawEveryFrame, !opt.screenshot.empty() && !shotTaken, shotDue - shotClock, framesDue);
        double dt = window.FrameSeconds(opt.headless);
        Engine::Get().Frame(dt);
        shotClock += Time::timeScale() > 0 ? double(Time::deltaTime()) : double(Time::unscaledDeltaTime());
        if (!trace.empty()) PrintTrace(trace);
        if (!opt.screenshot.empty() && !shotTaken && opt.screenshotAt >= 0 && shotClock + 1e-9 >= opt.screenshotAt)
            shotTaken = TakeScreenshot(opt.screenshot);
        window.Pace(opt.headless);
    }
    if (!opt.screenshot.empty() && !shotTaken) TakeScreenshot(opt.screenshot);

    // ---- report and shut down ----
    Engine::Get().ApplicationQuit();
    if (!opt.report.empty()) WriteReport(opt.report);
    Store::Get().Save();
    // Tear the world down while the systems it talks to still exist.
    Engine::Get().ResetWorld();
    ShutdownSystems();
    return 0;
}
