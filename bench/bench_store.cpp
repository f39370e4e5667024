// Cost of one store write (committed to the file before it returns) and of a cached read.
// The goal for a write is under 0.1 ms.
#include "engine/data/Store.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// A store file on the real disk (not a RAM disk), removed afterwards.
struct BenchFile {
    fs::path dir = fs::current_path() / ("bench-store-" + std::to_string(getpid()));
    BenchFile() { fs::create_directories(dir); }
    ~BenchFile() { fs::remove_all(dir); }
    std::string path() const { return (dir / "prefs.db").string(); }
};

void BM_StoreWriteInt(benchmark::State& state) {
    BenchFile file;
    eng::Store store(file.path());
    if (!store.persistent()) state.SkipWithError("store is not on disk");
    int value = 0;
    for (auto _ : state) store.SetInt("Coins", ++value);  // a new value each time: a real write
}
BENCHMARK(BM_StoreWriteInt)->Unit(benchmark::kMicrosecond);

void BM_StoreWriteString(benchmark::State& state) {
    BenchFile file;
    eng::Store store(file.path());
    const std::string values[2] = {"isbuying", "isfreetry"};
    int i = 0;
    for (auto _ : state) store.SetString("Pellino", values[++i & 1]);
}
BENCHMARK(BM_StoreWriteString)->Unit(benchmark::kMicrosecond);

// A read among a store's worth of keys, straight from the in-memory copy.
void BM_StoreCachedRead(benchmark::State& state) {
    BenchFile file;
    eng::Store store(file.path());
    for (int i = 0; i < 200; ++i) store.SetInt(std::to_string(i) + "_stars_", 3);
    store.SetInt("HealthCount", 3);
    for (auto _ : state) benchmark::DoNotOptimize(store.GetInt("HealthCount"));
}
BENCHMARK(BM_StoreCachedRead);

}  // namespace

BENCHMARK_MAIN();
