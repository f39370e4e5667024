// Saves the game may not rewrite: a file it cannot read, a newer game's file. And stored
// numbers past what the game's ints hold.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/StoreKeys.h"
#include "engine/data/Store.h"

namespace fs = std::filesystem;
using eng::Store;

namespace {

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void RawSql(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

class StoreSafety : public ::testing::Test {
protected:
    void SetUp() override {
        const char* name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        dir = fs::temp_directory_path() / ("rollivan-store-safety-" + std::to_string(getpid()) + "-" + name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::permissions(dir, fs::perms::all);  // another user must reach the file to be refused by it
        path = (dir / "prefs.db").string();
    }
    void TearDown() override { fs::remove_all(dir); }
    // Every file beside the save other than the save itself and SQLite's own companions.
    std::vector<std::string> Others() const {
        std::vector<std::string> out;
        for (auto& e : fs::directory_iterator(dir)) {
            std::string n = e.path().filename().string();
            if (n != "prefs.db" && n != "prefs.db-wal" && n != "prefs.db-shm") out.push_back(n);
        }
        return out;
    }
    void MakeSave(int coins) {
        Store s(path);
        s.SetInt(keys::Coins, coins);
        s.Save();
    }
    fs::path dir;
    std::string path;
};

// Mode 000 (or another user's file): nothing is wrong with it, so it is neither moved nor
// rewritten; the run keeps its progress in memory and says so. Root reads anything, so the
// store opens in a child that has given up root.
TEST_F(StoreSafety, AFileThatCannotBeReadIsLeftUntouchedAndTheRunKeepsProgressInMemory) {
    MakeSave(1234);
    fs::remove(path + "-wal");
    fs::remove(path + "-shm");
    const std::string before = ReadFile(path);
    ::chmod(path.c_str(), 0);
    std::string logFile = (dir / "child.log").string();
    pid_t child = fork();
    if (child == 0) {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(10);
        if (!freopen(logFile.c_str(), "w", stderr)) _exit(11);
        Store s(path);
        s.SetInt(keys::Coins, 5);  // progress of this run, in memory
        bool ok = !s.persistent() && s.GetInt(keys::Coins) == 5;
        std::fflush(stderr);
        _exit(ok ? 0 : 12);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    ::chmod(path.c_str(), 0600);
    EXPECT_EQ(ReadFile(path), before) << "the save was rewritten";
    EXPECT_TRUE(Others().size() == 1 && Others()[0] == "child.log") << "something was moved aside";
    std::string log = ReadFile(logFile);
    EXPECT_NE(log.find(path), std::string::npos) << log;
    EXPECT_NE(log.find("cannot be read"), std::string::npos) << log;
    EXPECT_NE(log.find("in memory only"), std::string::npos) << log;
    EXPECT_EQ(Store(path).GetInt(keys::Coins), 1234) << "the next run that can read it finds it whole";
}

// A save from a newer game (a higher user_version) is refused: kept as it is, not moved, not
// downgraded, and the run starts in memory.
TEST_F(StoreSafety, ANewerGamesSaveIsRefusedAndLeftUntouched) {
    RawSql(path, "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;"
                 "INSERT INTO prefs VALUES('Coins', 77); PRAGMA user_version = 2;");
    const std::string before = ReadFile(path);
    testing::internal::CaptureStderr();
    {
        Store s(path);
        EXPECT_FALSE(s.persistent());
        EXPECT_FALSE(s.HasKey(keys::Coins)) << "a newer format is not read as ours";
        s.SetInt(keys::Coins, 3);
    }
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("newer version of the game (format 2"), std::string::npos) << log;
    EXPECT_NE(log.find("leaving it untouched"), std::string::npos) << log;
    EXPECT_EQ(ReadFile(path), before);
    EXPECT_TRUE(Others().empty());
}

// Integers wider than 32 bits read as the nearest int instead of their low bits (2^40 was 0).
TEST_F(StoreSafety, SixtyFourBitValuesReadClampedNotCut) {
    MakeSave(0);
    RawSql(path, "UPDATE prefs SET value = 1099511627776 WHERE key = 'Coins';"
                 "INSERT INTO prefs VALUES('Stars', -1099511627776), ('rateCount', 4294967297)");
    Store s(path);
    EXPECT_EQ(s.GetInt(keys::Coins), INT_MAX);
    EXPECT_EQ(s.GetInt(keys::Stars), INT_MIN);
    EXPECT_EQ(s.GetInt(keys::rateCount), INT_MAX);
}

}  // namespace
