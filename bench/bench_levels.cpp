// Replays every shipped level's solution script headless to its finish (--exit-on-complete),
// each in a fresh game process, and prints per level the game time simulated, the wall
// time it took (the whole process: start, level load and play), how many times faster
// than real time that is, the wall time per frame and the peak memory; then the same
// without the start: a run of one frame times start and level load, and the rest is play.
// Every figure is the median of three runs. The last columns count CPU time instead of wall
// time, which a busy machine inflates less: the whole process's per frame, and the frame
// loop's alone (the game's own count, --play-time) as x real time and per frame.
// The last two are the floor Box2D sets: the wall time inside b2World::Step alone, as
// the x real time the level would reach if everything else cost nothing, and per frame.
// A level whose floor is under 1000x cannot reach it while Box2D steps its content.
//
//   bench_levels [--runs N] [--switch FLAG]... [--game PATH] [--headless-only] [--level N]...
//
// --level times only the levels named (all shipped levels by default);
// --game times another build of the game (say, a copy from before a change);
// --headless-only leaves out the rows that draw.
//
// Each level has a row as a headless run plays it (drawing nothing) and one with
// --draw-every-frame (every frame rasterised, as a window would); each --switch adds a
// row with that game option, so the ways are timed side by side.
#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {

struct Run {
    bool ok = false;
    double simulated = 0;  // game seconds the report says were played
    long frames = 0;
    double wall = 0;       // seconds
    double cpu = 0;        // seconds of CPU (user and system) of the whole process
    double loopCpu = 0;    // the game's own count of its frame loop's CPU seconds (--play-time)
    double solver = 0;     // the wall seconds of it inside Box2D's steps
    long peakKiB = 0;
};

std::string Work() {
    fs::path p = fs::temp_directory_path() / ("rollivan-bench-levels-" + std::to_string(getpid()));
    fs::create_directories(p);
    return p.string();
}

// One headless replay of a level's solution on a fresh store (`startOnly`: its first frame).
std::string game = ROLLIVAN_BINARY;

Run ReplayOnce(int level, const std::string& solution, const std::vector<std::string>& extra, bool startOnly) {
    std::string work = Work();
    std::string report = work + "/r.json", store = work + "/store.db", playTime = work + "/play.json";
    fs::remove(report);
    fs::remove(playTime);
    fs::remove(store);
    std::vector<std::string> args = {game, "--level", std::to_string(level), "--headless",
                                     "--window", "320x180", "--input", solution, "--report", report,
                                     "--store", store, "--play-time", playTime};
    if (startOnly) args.insert(args.end(), {"--frames", "1"});
    else args.insert(args.end(), {"--seconds", "90", "--exit-on-complete"});
    args.insert(args.end(), extra.begin(), extra.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    auto start = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        int null = ::open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    Run r;
    r.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    r.peakKiB = usage.ru_maxrss;
    r.cpu = usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return r;
    std::ifstream in(report);
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.contains("time") || !j.contains("frames")) return r;
    r.simulated = j["time"].get<double>();
    r.frames = j["frames"].get<long>();
    std::ifstream timeIn(playTime);
    nlohmann::json t = nlohmann::json::parse(timeIn, nullptr, false);
    if (t.is_discarded() || !t.contains("loop_cpu_seconds")) return r;
    r.loopCpu = t["loop_cpu_seconds"].get<double>();
    if (t.contains("solver_seconds")) r.solver = t["solver_seconds"].get<double>();
    r.ok = true;
    return r;
}

template <class F>
double Median(std::vector<Run> runs, F field) {
    std::vector<double> v;
    for (auto& r : runs) v.push_back(field(r));
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

std::vector<std::pair<int, std::string>> ShippedSolutions() {
    std::vector<std::pair<int, std::string>> out;
    for (auto& e : fs::directory_iterator(fs::path(ROLLIVAN_SOURCE_DIR) / "assets/levels/solutions")) {
        std::string stem = e.path().stem().string();
        if (stem.rfind("level", 0) != 0 || e.path().extension() != ".txt") continue;
        out.emplace_back(std::atoi(stem.c_str() + 5), e.path().string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

void PrintRow(int level, const std::string& mode, const std::vector<Run>& runs, const std::vector<Run>& starts) {
    for (auto& r : runs)
        if (!r.ok) {
            std::printf("%5d  %-18s  the game failed or wrote no report\n", level, mode.c_str());
            return;
        }
    double sim = Median(runs, [](const Run& r) { return r.simulated; });
    double wall = Median(runs, [](const Run& r) { return r.wall; });
    double perFrame = Median(runs, [](const Run& r) { return r.frames ? r.wall / double(r.frames) * 1e6 : 0.0; });
    double peak = Median(runs, [](const Run& r) { return double(r.peakKiB) / 1024.0; });
    double start = Median(starts, [](const Run& r) { return r.wall; });
    double play = std::max(1e-6, wall - start);
    double frames = Median(runs, [](const Run& r) { return double(r.frames); });
    double cpu = Median(runs, [](const Run& r) { return r.cpu; });
    double playCpu = std::max(1e-6, Median(runs, [](const Run& r) { return r.loopCpu; }));
    double solver = Median(runs, [](const Run& r) { return r.solver; });
    std::printf("%5d  %-18s  %7.2f  %7.3f  %7.1f  %8.1f  %7.3f  %7.0f  %8.1f  %7.1f  %7.1f  %7.0f  %7.1f", level,
                mode.c_str(), sim, wall, wall > 0 ? sim / wall : 0.0, perFrame, start, sim / play,
                frames > 1 ? play / (frames - 1) * 1e6 : 0.0, peak, cpu / frames * 1e6, sim / playCpu,
                frames > 0 ? playCpu / frames * 1e6 : 0.0);
    // A game from before the solver was timed reports no solver time.
    if (solver > 0) std::printf("  %7.0f  %7.1f\n", sim / solver, frames > 0 ? solver / frames * 1e6 : 0.0);
    else std::printf("        -        -\n");
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 3;
    std::vector<std::string> switches;
    bool drawingRow = true;
    std::vector<int> only;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--runs" && i + 1 < argc) runs = std::max(1, std::atoi(argv[++i]));
        else if (a == "--switch" && i + 1 < argc) switches.push_back(argv[++i]);
        else if (a == "--game" && i + 1 < argc) game = argv[++i];
        else if (a == "--headless-only") drawingRow = false;
        else if (a == "--level" && i + 1 < argc) only.push_back(std::atoi(argv[++i]));
        else {
            std::fprintf(stderr,
                         "usage: bench_levels [--runs N] [--switch FLAG]... [--game PATH] [--headless-only] [--level N]...\n");
            return 2;
        }
    }
    if (drawingRow) switches.insert(switches.begin(), "--draw-every-frame");
    std::printf("                                   whole process               without start and load"
                "                 CPU time: whole  loop    loop    Box2D step floor\n"
                "level  mode                  sim s   wall s   x real  us/frame  start s   x real  us/frame  peak MiB"
                "  us/frame   x real  us/frame   x real  us/frame   (median of %d)\n",
                runs);
    std::vector<std::vector<std::string>> modes = {{}};
    for (auto& s : switches) modes.push_back({s});
    for (auto& [level, solution] : ShippedSolutions()) {
        if (!only.empty() && std::find(only.begin(), only.end(), level) == only.end()) continue;
        for (auto& extra : modes) {
            std::vector<Run> results, starts;
            for (int i = 0; i < runs; ++i) {
                results.push_back(ReplayOnce(level, solution, extra, false));
                starts.push_back(ReplayOnce(level, solution, extra, true));
            }
            PrintRow(level, extra.empty() ? "headless" : extra[0], results, starts);
            std::fflush(stdout);
        }
    }
    fs::remove_all(Work());
    return 0;
}
