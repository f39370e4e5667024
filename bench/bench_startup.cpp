// Cold start of the game binary to its first drawn menu frame, and the peak memory of
// a short stay in the menu. Each iteration starts a fresh headless process.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/internal/ArtCache.h"

namespace {

std::string ArtFolder() { return (std::filesystem::temp_directory_path() / "rollivan-bench-start-art").string(); }

// Empties the rasterised art a run leaves on disk, so the next run starts cold.
void ClearArt() {
    eng::ArtCache::SetFolder(ArtFolder());
    eng::ArtCache::Clear();
}

// Runs the game for `frames` headless frames; returns its peak resident set in KiB.
long RunGame(int frames) {
    std::string store = (std::filesystem::temp_directory_path() / "rollivan-bench-start.db").string();
    std::string framesArg = std::to_string(frames);
    pid_t pid = fork();
    if (pid == 0) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("ROLLIVAN_ART_CACHE", ArtFolder().c_str(), 1);
        int null = ::open("/dev/null", 1);
        dup2(null, 1);
        dup2(null, 2);
        execl(ROLLIVAN_BINARY, ROLLIVAN_BINARY, "--headless", "--frames", framesArg.c_str(), "--store",
              store.c_str(), (char*)nullptr);
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return usage.ru_maxrss;
}

// Process start, engine and window set-up, the menu scene loaded and its first frame
// drawn, with no art cached on disk (the first start after installing).
void BM_ColdStartToFirstMenuFrame(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        ClearArt();
        state.ResumeTiming();
        if (RunGame(1) < 0) state.SkipWithError("the game did not exit cleanly");
    }
}
BENCHMARK(BM_ColdStartToFirstMenuFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// The same with the art an earlier start left in the disk cache (every later start).
void BM_StartWithArtCache(benchmark::State& state) {
    ClearArt();
    if (RunGame(1) < 0) state.SkipWithError("the game did not exit cleanly");
    for (auto _ : state)
        if (RunGame(1) < 0) state.SkipWithError("the game did not exit cleanly");
}
BENCHMARK(BM_StartWithArtCache)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// Five seconds of menu (its entrance animation and the rolling ball), peak memory,
// starting with no art on disk (rasterising is the larger peak).
void BM_MenuPeakMemory(benchmark::State& state) {
    long peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ClearArt();
        state.ResumeTiming();
        long kib = RunGame(300);
        if (kib < 0) state.SkipWithError("the game did not exit cleanly");
        peak = std::max(peak, kib);
    }
    state.counters["peak_MiB"] = double(peak) / 1024.0;
}
BENCHMARK(BM_MenuPeakMemory)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
