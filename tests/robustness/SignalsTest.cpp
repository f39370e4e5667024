// Ctrl-C and SIGTERM end a headless run at the next frame: the report is written, the store
// stays whole, and the exit status says which signal it was.
#include <gtest/gtest.h>
#include <signal.h>
#include <fcntl.h>
#include <spawn.h>
#include <sqlite3.h>

#include <chrono>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameRun.h"

using namespace robust;

extern char** environ;

namespace {

// Starts the game with these arguments, its output going to the scratch folder.
pid_t Start(const std::vector<std::string>& args) {
    std::vector<std::string> all = {ROLLIVAN_BINARY, "--window", "320x180"};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, Scratch("sig.out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&files, 2, Scratch("sig.err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = -1;
    posix_spawn(&pid, ROLLIVAN_BINARY, &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    return pid;
}

// The exit status (128 + n for a signal), or -1 if it has not ended within the time.
int WaitFor(pid_t pid, double seconds) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return -1;
}

std::string Integrity(const std::string& db) {
    sqlite3* h = nullptr;
    std::string verdict = "cannot open";
    if (sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK)
        sqlite3_exec(h, "PRAGMA integrity_check", [](void* out, int, char** v, char**) {
            *static_cast<std::string*>(out) = v[0] ? v[0] : "";
            return 0;
        }, &verdict, nullptr);
    sqlite3_close(h);
    return verdict;
}

struct StopCase {
    int signal;
    int status;
    const char* reason;
};

class StopSignals : public ::testing::TestWithParam<StopCase> {};

TEST_P(StopSignals, EndTheRunAtTheNextFrameWithTheReportWritten) {
    const StopCase& c = GetParam();
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string report = Scratch("sig.json").string(), store = Scratch("sig.db").string();
    fs::remove(report);
    fs::remove(store);
    // The menu for a million game seconds: a headless run that draws nothing runs far faster
    // than real time, so only a run this long is surely still going when the signal comes.
    pid_t pid = Start({"--headless", "--seconds", "1000000", "--report", report, "--store", store});
    ASSERT_GT(pid, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    auto sent = std::chrono::steady_clock::now();
    kill(pid, c.signal);
    int status = WaitFor(pid, 20);
    double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - sent).count();
    EXPECT_EQ(status, c.status) << Slurp(Scratch("sig.err"));
    EXPECT_LT(took, 5.0) << "the run goes on after the signal";
    nlohmann::json rep = nlohmann::json::parse(Slurp(report), nullptr, false);
    ASSERT_TRUE(rep.is_object()) << "no report";
    EXPECT_EQ(rep.value("exitReason", ""), c.reason) << rep.dump();
    EXPECT_LT(rep["time"].get<double>(), 999000.0);
    EXPECT_EQ(Integrity(store), "ok");
}

INSTANTIATE_TEST_SUITE_P(Signals, StopSignals,
                         ::testing::Values(StopCase{SIGTERM, 143, "terminated"}, StopCase{SIGINT, 130, "interrupted"}),
                         [](const auto& info) { return info.param.signal == SIGTERM ? "sigterm" : "sigint"; });

}  // namespace
