// rollivan: the game's command line and frame loop.
//   initialise -> load the first scene -> run frames (window or headless) -> report -> shut down
#include <algorithm>
#include <cstdio>
#include <cerrno>
#include <csignal>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

#include "ads/LocalAdNetwork.h"
#include "core/AppSystems.h"
#include "core/ArgumentChecks.h"
#include "core/StopSignals.h"
#include "core/RunReport.h"
#include "core/RunReportWriter.h"
#include "engine/data/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/SceneManager.h"
#include "engine/data/Store.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"

using namespace eng;

namespace {

const char* kUsage =
    "usage: rollivan [--level N|FILE.tmj] [--headless] [--seconds S | --frames N] [--input FILE]\n"
    "                [--record FILE] [--seed N] [--store PATH] [--screenshot FILE [--at S]]\n"
    "                [--trace Class.field,...] [--report FILE] [--exit-on-complete] [--window WxH]\n"
    "                [--fullscreen] [--assets DIR] [--list-reminders] [--draw-every-frame]\n"
    "                [--play-time FILE]\n";

struct Options {
    std::string level;  // number or map file; empty = main menu
    bool headless = false;
    double seconds = -1;
    long frames = -1;
    std::string input, record, store, screenshot, report, trace, assets;
    std::string playTime;  // where the frame loop's CPU time goes (for benchmarks)
    double screenshotAt = -1;
    std::optional<unsigned> seed;  // unset: fixed for a headless run, the clock for a window
    int width = 1280, height = 720;
    bool fullscreen = false;
    bool listReminders = false;
    bool exitOnComplete = false;
    bool drawEveryFrame = false;  // headless runs otherwise draw only for their screenshot
    // How rewarded videos end: the sponsor screen for a player, or a fixed outcome.
    ads::VideoOutcome videos = ads::VideoOutcome::Screen;
};

// How long a run with --exit-on-complete goes on after the completion panel has credited
// the level's coins: the panel's last sounds and the saved store settle in this time.
constexpr double kSecondsAfterCredit = 1.0;

[[noreturn]] void BadArguments(const std::string& why) {
    std::fprintf(stderr, "rollivan: %s\n%s", why.c_str(), kUsage);
    std::exit(2);
}


Options ParseOptions(int argc, char** argv) {
    Options o;
    auto value = [&](int& i) -> std::string {
        if (i + 1 >= argc) BadArguments(std::string(argv[i]) + " needs a value");
        return argv[++i];
    };
    auto number = [&](int& i, double hi, bool whole = false) {
        std::string flag = argv[i], text = value(i);
        double v;
        if (!(whole ? ParseBoundedWhole(text, 0, hi, v) : ParseBoundedNumber(text, 0, hi, v)))
            BadArguments(NumberRangeMessage(flag, 0, hi) + ", got '" + text + "'");
        return v;
    };
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--level") o.level = value(i);
        else if (a == "--headless") o.headless = true;
        else if (a == "--seconds") o.seconds = number(i, arg_limits::kMaxSeconds);
        else if (a == "--frames") o.frames = long(number(i, arg_limits::kMaxFrames, true));
        else if (a == "--input") o.input = value(i);
        else if (a == "--record") o.record = value(i);
        else if (a == "--seed") o.seed = unsigned(number(i, arg_limits::kMaxSeed, true));
        else if (a == "--store") o.store = value(i);
        else if (a == "--screenshot") o.screenshot = value(i);
        else if (a == "--at") o.screenshotAt = number(i, arg_limits::kMaxSeconds);
        else if (a == "--trace") o.trace = value(i);
        else if (a == "--report") o.report = value(i);
        else if (a == "--exit-on-complete") o.exitOnComplete = true;
        else if (a == "--assets") o.assets = value(i);
        else if (a == "--fullscreen") o.fullscreen = true;
        else if (a == "--list-reminders") o.listReminders = true;
        else if (a == "--draw-every-frame") o.drawEveryFrame = true;
        else if (a == "--play-time") o.playTime = value(i);
        else if (a == "--videos") {
            std::string v = value(i);
            if (!ads::LocalAdNetwork::ParseOutcome(v, o.videos))
                BadArguments("--videos needs earn, close, fail, slow or screen, got '" + v + "'");
        }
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
    double n;
    if (LooksLikeNumber(o.level) && !ParseBoundedWhole(o.level, 0, arg_limits::kMaxLevel, n))
        BadArguments(NumberRangeMessage("--level", 0, arg_limits::kMaxLevel) + " or a .tmj file, got '" + o.level + "'");
    return o;
}

// A headless run repeats exactly without --seed; a windowed game differs from run to run
// (reminder texts, walker speeds, sort orders).
unsigned RunSeed(const Options& o) {
    constexpr unsigned kHeadlessSeed = 1;
    if (o.seed) return *o.seed;
    if (o.headless) return kHeadlessSeed;
    auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
    return unsigned(uint64_t(ticks) ^ (uint64_t(ticks) >> 32));
}

// A map file named on the command line is read as given first (from the working folder, as
// the input script is), then under assets/.
std::string MapFilePath(const std::string& given) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(given, ec)) return std::filesystem::absolute(given, ec).string();
    return given;
}

// CPU seconds this thread has run: the frame loop's cost without start-up, and without
// the waits of a busy machine that wall time would count.
double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

bool WritePlayTime(const std::string& path, double cpuSeconds) {
    FILE* f = std::fopen(path.c_str(), "w");
    bool ok = f && std::fprintf(f, "{\"loop_cpu_seconds\": %.6f, \"solver_seconds\": %.6f, \"frames\": %ld}\n", cpuSeconds,
                                Physics::solverSeconds(), long(Time::frameCount())) > 0;
    if (f) ok = std::fclose(f) == 0 && ok;
    if (!ok) std::fprintf(stderr, "rollivan: cannot write the play time to %s\n", path.c_str());
    return ok;
}

// Loads the first scene: a level number, a map file, or the main menu.
void LoadFirstScene(const Options& o) {
    if (o.level.empty()) {
        SceneManager::LoadSceneNow(0);
        return;
    }
    double n;
    if (ParseBoundedWhole(o.level, 0, arg_limits::kMaxLevel, n)) {  // checked with the options
        SceneManager::LoadSceneNow(int(n));
    } else {
        SceneManager::LoadSceneFileNow(MapFilePath(o.level), -1);
    }
}

// Why the run stops now ("" while it goes on). `clock` is the run's game time, on real
// time while paused, so a paused run still ends; `creditedAt` is that clock when the
// completion panel credited the coins (negative before).
std::string ExitReason(const Options& o, double clock, double creditedAt) {
    if (Engine::Get().quitRequested) return "quit";
    if (StopSignal()) return StopSignal() == SIGINT ? "interrupted" : "terminated";
    if (o.exitOnComplete && RunReport::Get().failedPanel) return "failed";
    if (o.exitOnComplete && creditedAt >= 0 && clock + 1e-9 >= creditedAt + kSecondsAfterCredit) return "completed";
    if (o.frames >= 0 && Time::frameCount() >= o.frames) return "frames";
    if (o.seconds >= 0 && clock + 1e-9 >= o.seconds) return "seconds";
    return "";
}

// A run that stops before its first frame still closes the systems, so the sanitizers'
// leak check sees nothing left over.
int ShutDownEarly(int status) {
    Engine::Get().ResetWorld();
    ShutdownSystems();
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    // ---- initialise ----
    Options opt = ParseOptions(argc, argv);
    if (opt.headless && opt.frames < 0 && opt.seconds < 0) opt.seconds = 10;  // a headless run always ends
    if (!opt.assets.empty()) Assets::SetRoot(opt.assets);
    SetLogSink([](const std::string& line) {
        // Logs go to the standard error, each line in one write.
        std::string text = line + "\n";
        std::fwrite(text.data(), 1, text.size(), stderr);
        if (line.rfind("error: ", 0) == 0) RunReport::Get().errors.push_back(line.substr(7));
    });
    Random::SetSeed(RunSeed(opt));
    ads::LocalAdNetwork::SetOutcome(opt.videos);
    Store::Open(opt.store.empty() ? Store::DefaultPath() : opt.store);
    if (opt.listReminders) return ListReminders();

    runreport::TraceItems trace;
    if (std::string bad; !runreport::ParseTrace(opt.trace, trace, bad))
        BadArguments("--trace needs Class.field items, got '" + bad + "'");
    Engine::Get().headless = opt.headless;
    GameWindow window;
    if (!InstallSystems(opt.headless, opt.width, opt.height, opt.fullscreen, window)) return 1;
    InstallStopSignals();  // after the systems, so ours replace SDL's
    if (!opt.input.empty() && !LoadInputScript(opt.input)) return ShutDownEarly(2);
    if (!opt.record.empty() && !StartRecording(opt.record)) return ShutDownEarly(2);

    // ---- load the first scene ----
    try {
        LoadFirstScene(opt);
    } catch (const DataError& e) {
        std::fprintf(stderr, "rollivan: %s\n", e.what());
        return ShutDownEarly(2);
    }

    // ---- run ----
    bool shotTried = false, outputsOk = true;
    // The run's clock is game time since the start, running on real time while the game
    // is paused (as input scripts do): a paused screen can be captured, a paused run ends.
    double shotClock = 0, creditedAt = -1;
    std::string exitReason;
    if (!opt.playTime.empty()) Physics::CountSolverTime(true);
    const double loopStart = ThreadCpuSeconds();
    while ((exitReason = ExitReason(opt, shotClock, creditedAt)).empty()) {
        double endDue = opt.exitOnComplete && creditedAt >= 0 ? creditedAt + kSecondsAfterCredit : 1e300;
        if (opt.seconds >= 0) endDue = std::min(endDue, opt.seconds);
        double shotDue = opt.screenshotAt >= 0 ? opt.screenshotAt : endDue;
        long framesDue = opt.screenshotAt < 0 && opt.frames >= 0 ? opt.frames - Time::frameCount() : 1L << 60;
        PlanDrawing(opt.headless, opt.drawEveryFrame, !opt.screenshot.empty() && !shotTried, shotDue - shotClock, framesDue);
        double dt = window.FrameSeconds(opt.headless);
        Engine::Get().Frame(dt);
        shotClock += Time::timeScale() > 0 ? double(Time::deltaTime()) : double(Time::unscaledDeltaTime());
        if (creditedAt < 0 && RunReport::Get().coinsCredited) creditedAt = shotClock;
        if (!trace.empty()) runreport::PrintTraceLine(trace);
        if (!opt.screenshot.empty() && !shotTried && opt.screenshotAt >= 0 && shotClock + 1e-9 >= opt.screenshotAt) {
            shotTried = true;
            outputsOk = TakeScreenshot(opt.screenshot) && outputsOk;
        }
        window.Pace(opt.headless);
    }
    if (!opt.playTime.empty()) outputsOk = WritePlayTime(opt.playTime, ThreadCpuSeconds() - loopStart) && outputsOk;
    if (!opt.screenshot.empty() && !shotTried) outputsOk = TakeScreenshot(opt.screenshot) && outputsOk;

    // ---- report and shut down ----
    Engine::Get().ApplicationQuit();
    if (!opt.report.empty()) outputsOk = runreport::WriteReport(opt.report, exitReason) && outputsOk;
    Store::Get().Save();
    // Tear the world down while the systems it talks to still exist.
    Engine::Get().ResetWorld();
    ShutdownSystems();
    // Traces go to stdout: a pipe or disk that refused them is a failed output too.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "rollivan: cannot write the standard output (%s)\n", std::strerror(errno));
        outputsOk = false;
    }
    if (!outputsOk) return 1;
    return StopSignalStatus();
}
