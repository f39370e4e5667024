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

// A value as another connection sees it right now ("" when absent).
std::string RawValue(const std::string& path, const std::string& key) {
    sqlite3* db = nullptr;
    std::string out;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &stmt, nullptr) == SQLITE_OK) {
        sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(stmt) == SQLITE_ROW) out = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return out;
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

// Two copies of the game on one save: each adds its coins to the saved balance, so neither
// overwrites the other's with the total it read at start.
TEST_F(StoreSafety, TwoCopiesAddingCoinsToOneSaveLoseNone) {
    MakeSave(1000);
    Store a(path), b(path);  // both read 1000
    EXPECT_EQ(a.AddInt(keys::Coins, 10), 1010);
    EXPECT_EQ(b.AddInt(keys::Coins, 5), 1015) << "b adds onto a's coins, not onto its own 1000";
    EXPECT_EQ(Store(path).GetInt(keys::Coins), 1015);
}

TEST_F(StoreSafety, TwoProcessesAddingAtOnceLoseNothing) {
    MakeSave(0);
    constexpr int kAdds = 400;
    pid_t kids[2];
    for (pid_t& kid : kids) {
        kid = fork();
        if (kid == 0) {
            Store s(path);
            bool ok = s.persistent();
            for (int i = 0; i < kAdds; ++i) {
                s.AddInt(keys::Coins, 1);
                s.SetInt("copy." + std::to_string(getpid()), i);  // other writes in between, as in play
            }
            _exit(ok ? 0 : 1);
        }
    }
    for (pid_t kid : kids) {
        int status = 0;
        waitpid(kid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    EXPECT_EQ(Store(path).GetInt(keys::Coins), 2 * kAdds);
}

// A transaction's writes reach the file together: another connection sees none of them until
// the end, and the file records one commit.
TEST_F(StoreSafety, ATransactionCommitsItsWritesAsOne) {
    MakeSave(0);
    Store s(path);
    long before = s.commits();
    s.Transaction([&] {
        s.SetInt(keys::currentLevel, 4);
        for (int i = 0; i < 52; ++i) s.AddInt(keys::Coins, 10);
        EXPECT_EQ(RawValue(path, keys::Coins), "0") << "another copy sees none of it yet";
        EXPECT_EQ(RawValue(path, keys::currentLevel), "");
    });
    EXPECT_EQ(s.commits() - before, 1);
    Store after(path);
    EXPECT_EQ(after.GetInt(keys::Coins), 520);
    EXPECT_EQ(after.GetInt(keys::currentLevel), 4);
}

}  // namespace
