// The store keeps ints, floats and strings across runs, survives a killed process, and shrugs off
// a broken file by moving it aside.
#include "engine/data/Store.h"
#include "core/StoreKeys.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;
using eng::Store;

namespace {

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// Runs SQL on a raw connection (for building foreign files and checking ours).
std::string RawSql(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    std::string first;
    sqlite3_exec(
        db, sql,
        [](void* out, int, char** values, char**) {
            auto* s = static_cast<std::string*>(out);
            if (s->empty() && values[0]) *s = values[0];
            return 0;
        },
        &first, nullptr);
    sqlite3_close(db);
    return first;
}

int CountLines(const std::string& text) { return int(std::count(text.begin(), text.end(), '\n')); }

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        dir = fs::temp_directory_path() / ("rollivan-store-" + std::to_string(getpid()) + "-" + name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        path = (dir / "prefs.db").string();
    }
    void TearDown() override {
        Store::Open("");  // let go of any file the process-wide store holds
        fs::remove_all(dir);
    }
    // Files the store set aside as "<path>.corrupt-<time>" (without their -wal companions).
    std::vector<fs::path> CorruptCopies() const {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(dir)) {
            std::string n = e.path().filename().string();
            if (n.rfind("prefs.db.corrupt-", 0) == 0 && n.find("-wal") == std::string::npos) out.push_back(e.path());
        }
        return out;
    }
    fs::path dir;
    std::string path;
};

// ---- values, types, presence ----------------------------------------------------------------

TEST_F(StoreTest, ValuesSurviveClosingAndReopening) {
    const std::string unicode = "çalış 🎈 \"quoted\"\nline";
    {
        Store s(path);
        ASSERT_TRUE(s.persistent());
        s.SetInt(keys::currentLevel, 7);
        s.SetInt("min", INT_MIN);
        s.SetInt("max", INT_MAX);
        s.SetFloat(keys::musicVolume, -12.345f);
        s.SetFloat("tiny", 1e-30f);
        s.SetString(keys::Pellino, keys::isbuying);
        s.SetString("unicode", unicode);
        s.SetString("empty", "");
        s.SetString(std::string("nul\0key", 7), std::string("a\0b", 3));
        s.SetInt("overwritten", 1);
        s.SetInt("overwritten", 2);
    }
    Store s(path);
    EXPECT_EQ(s.GetInt(keys::currentLevel), 7);
    EXPECT_EQ(s.GetInt("min"), INT_MIN);
    EXPECT_EQ(s.GetInt("max"), INT_MAX);
    EXPECT_EQ(s.GetFloat(keys::musicVolume), -12.345f);  // floats come back bit for bit
    EXPECT_EQ(s.GetFloat("tiny"), 1e-30f);
    EXPECT_EQ(s.GetString(keys::Pellino), "isbuying");
    EXPECT_EQ(s.GetString("unicode"), unicode);
    EXPECT_TRUE(s.HasKey("empty"));
    EXPECT_EQ(s.GetString("empty", "default"), "");
    EXPECT_EQ(s.GetString(std::string("nul\0key", 7)), std::string("a\0b", 3));
    EXPECT_EQ(s.GetInt("overwritten"), 2);
    EXPECT_EQ(s.Entries().size(), 10u);
}

TEST_F(StoreTest, AbsentKeysReadAsDefaults) {
    Store s(path);
    EXPECT_FALSE(s.HasKey("Odul3"));
    EXPECT_EQ(s.GetInt("Odul3"), 0);
    EXPECT_EQ(s.GetFloat("sfxVolume"), 0.f);
    EXPECT_EQ(s.GetString("Pellino"), "");
    EXPECT_EQ(s.GetInt("currentLevel", 1), 1);
    EXPECT_EQ(s.GetFloat("x", 2.5f), 2.5f);
    EXPECT_EQ(s.GetString("x", "none"), "none");
    EXPECT_FALSE(s.HasKey("x"));  // reading with a default writes nothing
}

TEST_F(StoreTest, AKeyHoldsOneTypeAndSettingAnotherReplacesIt) {
    {
        Store s(path);
        s.SetInt("k", 5);
        s.SetString("k", "text");
        EXPECT_EQ(s.GetInt("k", -1), -1);  // reading as another type gives the default
        EXPECT_EQ(s.GetString("k"), "text");
        s.SetFloat("k", 2.5f);
        EXPECT_EQ(s.GetString("k", "d"), "d");
        EXPECT_EQ(s.GetInt("k"), 0);
        EXPECT_EQ(s.GetFloat("k"), 2.5f);
        s.SetFloat("f", 3.0f);  // a whole-number float must stay a float on disk
    }
    Store s(path);
    EXPECT_EQ(s.GetFloat("k"), 2.5f);
    EXPECT_EQ(s.GetInt("k", -1), -1);
    EXPECT_EQ(s.GetFloat("f"), 3.0f);
    EXPECT_EQ(s.GetInt("f", -1), -1);
    ASSERT_EQ(s.Entries().size(), 2u);
    EXPECT_EQ(s.Entries()[0].first, "f");
}

TEST_F(StoreTest, DeleteKeyAndDeleteAllLast) {
    {
        Store s(path);
        s.SetInt("a", 1);
        s.SetFloat("b", 1.5f);
        s.SetString("c", "x");
        s.DeleteKey("a");
        s.DeleteKey("never-there");
        EXPECT_FALSE(s.HasKey("a"));
        EXPECT_EQ(s.GetInt("a", 9), 9);
        EXPECT_TRUE(s.HasKey("b"));
        // The same value written again after a delete must reach the disk again.
        s.SetString("c", "x");
        s.DeleteKey("c");
        s.SetString("c", "x");
    }
    {
        Store s(path);
        EXPECT_FALSE(s.HasKey("a"));
        EXPECT_EQ(s.GetFloat("b"), 1.5f);
        EXPECT_EQ(s.GetString("c"), "x");
        s.DeleteAll();
        EXPECT_TRUE(s.Entries().empty());
        s.SetInt("after", 3);
    }
    Store s(path);
    EXPECT_FALSE(s.HasKey("b"));
    EXPECT_FALSE(s.HasKey("c"));
    EXPECT_EQ(s.GetInt("after"), 3);
    EXPECT_EQ(s.Entries().size(), 1u);
}

// Save() folds the write-ahead log into the main file: a copy of that file alone has the data.
TEST_F(StoreTest, SaveWritesTheMainFile) {
    Store s(path);
    s.SetFloat(keys::Buton1x(0), 4.25f);
    s.Save();
    fs::copy_file(path, dir / "copy.db");
    Store copy((dir / "copy.db").string());
    EXPECT_EQ(copy.GetFloat("Buton1x0"), 4.25f);
}

TEST_F(StoreTest, ProcessWideStoreSwitchesFiles) {
    const std::string other = (dir / "other.db").string();
    Store::Open(path);
    Store::Get().SetInt("x", 1);
    Store::Open(other);
    EXPECT_EQ(Store::Get().path(), other);
    EXPECT_FALSE(Store::Get().HasKey("x"));
    Store::Get().SetInt("x", 2);
    Store::Open(path);
    EXPECT_EQ(Store::Get().GetInt("x"), 1);
    Store::Open(other);
    EXPECT_EQ(Store::Get().GetInt("x"), 2);
}

TEST_F(StoreTest, DefaultPathIsInThePreferenceFolder) {
    const char* old = std::getenv("XDG_DATA_HOME");
    std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", dir.c_str(), 1);
    std::string p = Store::DefaultPath();
    old ? setenv("XDG_DATA_HOME", saved.c_str(), 1) : unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(p.rfind(dir.string(), 0), 0u) << p;
    EXPECT_EQ(fs::path(p).filename(), "prefs.db");
    EXPECT_NE(p.find("Rollivan"), std::string::npos) << p;
    EXPECT_TRUE(fs::is_directory(fs::path(p).parent_path())) << p;
}

// ---- bad files and places -------------------------------------------------------------------

// A file that is not a sound store is kept aside byte for byte; the game starts with an empty,
// working store and says once, naming the file, what was wrong.
TEST_F(StoreTest, BadFileIsMovedAsideAndTheStoreStartsFresh) {
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
        std::vector<std::string> problems;  // the log line names one of these
    };
    std::mt19937 rng(7);
    const std::vector<Case> cases = {
        {"text", [](const std::string& p) { WriteFile(p, "Coins=100\nStars=3\n"); }, {"not a database"}},
        {"random bytes",
         [&](const std::string& p) {
             std::string bytes(8192, '\0');
             for (char& c : bytes) c = char(rng());
             WriteFile(p, bytes);
         },
         {"not a database"}},
        {"damaged pages",
         [](const std::string& p) {
             {
                 Store s(p);
                 for (int i = 0; i < 2000; ++i) s.SetString("key" + std::to_string(i), std::string(40, 'x'));
             }
             std::string bytes = ReadFile(p);
             ASSERT_GT(bytes.size(), 6u * 4096);
             std::fill(bytes.begin() + 2 * 4096, bytes.begin() + 5 * 4096, char(0xA5));
             WriteFile(p, bytes);
         },
         {"integrity check", "damaged"}},
        {"foreign database", [](const std::string& p) { RawSql(p, "CREATE TABLE scores(name, points)"); },
         {"holds another schema (table scores)"}},
        {"wrong columns", [](const std::string& p) { RawSql(p, "CREATE TABLE prefs(key TEXT, value, kind)"); },
         {"prefs table of another kind"}},
        {"wrong key type",
         [](const std::string& p) {
             RawSql(p, "CREATE TABLE prefs(key INTEGER PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;"
                       "INSERT INTO prefs VALUES(1, 5)");
         },
         {"other columns (key INTEGER"}},
        {"a trigger on the table",
         [](const std::string& p) {
             RawSql(p, "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;"
                       "CREATE TABLE log(k); CREATE TRIGGER spy AFTER INSERT ON prefs BEGIN INSERT INTO log VALUES(new.key); END");
         },
         {"holds another schema (table prefs, table log, trigger spy)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const fs::path& old : CorruptCopies()) fs::remove(old);
        fs::remove(path);
        c.make(path);
        const std::string original = ReadFile(path);

        testing::internal::CaptureStderr();
        {
            Store s(path);
            EXPECT_TRUE(s.persistent());
            EXPECT_TRUE(s.Entries().empty());
            s.SetInt(keys::Coins, 42);
        }
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(CountLines(log), 1) << log;
        EXPECT_NE(log.find(path), std::string::npos) << log;
        EXPECT_TRUE(std::any_of(c.problems.begin(), c.problems.end(),
                                [&](const std::string& p) { return log.find(p) != std::string::npos; }))
            << log;

        std::vector<fs::path> aside = CorruptCopies();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_NE(log.find(aside[0].string()), std::string::npos) << log;
        EXPECT_EQ(ReadFile(aside[0]), original);

        testing::internal::CaptureStderr();
        Store again(path);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(again.GetInt(keys::Coins), 42);
        EXPECT_EQ(CorruptCopies().size(), 1u);
    }
}

// A crash right after creating the file leaves it empty: that is a new store, not a bad one.
TEST_F(StoreTest, EmptyFileIsANewStore) {
    WriteFile(path, "");
    testing::internal::CaptureStderr();
    {
        Store s(path);
        s.SetInt("a", 1);
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(CorruptCopies().empty());
    EXPECT_EQ(Store(path).GetInt("a"), 1);
}

TEST_F(StoreTest, UnwritablePlaceGivesAStoreInMemory) {
    WriteFile(dir / "afile", "x");
    const std::string inside = (dir / "afile" / "prefs.db").string();  // a folder that is a file
    testing::internal::CaptureStderr();
    Store s(inside);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(s.persistent());
    EXPECT_EQ(CountLines(log), 1) << log;
    EXPECT_NE(log.find(inside), std::string::npos) << log;
    EXPECT_NE(log.find("in memory"), std::string::npos) << log;
    s.SetInt("a", 3);
    s.SetString("b", "y");
    s.Save();
    EXPECT_EQ(s.GetInt("a"), 3);
    EXPECT_EQ(s.GetString("b"), "y");
    EXPECT_EQ(ReadFile(dir / "afile"), "x");
}

TEST_F(StoreTest, MissingFoldersAreCreated) {
    const std::string deep = (dir / "a" / "b" / "prefs.db").string();
    Store(deep).SetInt("a", 5);
    EXPECT_EQ(Store(deep).GetInt("a"), 5);
}

// ---- real processes -------------------------------------------------------------------------

fs::path WriterTool() {
    fs::path beside = fs::path(ROLLIVAN_BINARY).parent_path() / "store_writer";
    if (fs::exists(beside)) return beside;
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "store_writer";
}

struct WriterRun {
    int acks = 0;      // "ack i" lines received, in order from 0
    bool inOrder = true;
    int status = 0;    // from waitpid
};

// Starts store_writer on path and kills it with SIGKILL once killAfterAcks acknowledgements have
// arrived or killAfter has passed, whichever comes first. Every ack the child printed counts.
WriterRun RunWriter(const fs::path& tool, const std::string& path, int count, int run, int killAfterAcks,
                    std::chrono::microseconds killAfter) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        close(fds[0]);
        close(fds[1]);
        std::string n = std::to_string(count), r = std::to_string(run);
        execl(tool.c_str(), tool.c_str(), path.c_str(), n.c_str(), r.c_str(), (char*)nullptr);
        _exit(127);
    }
    close(fds[1]);
    const auto deadline = std::chrono::steady_clock::now() + killAfter;
    WriterRun out;
    std::string pending;
    bool killed = false;
    for (;;) {
        if (!killed && (out.acks >= killAfterAcks || std::chrono::steady_clock::now() >= deadline)) {
            kill(pid, SIGKILL);
            killed = true;
        }
        if (!killed) {
            auto left = std::chrono::duration_cast<std::chrono::nanoseconds>(deadline - std::chrono::steady_clock::now());
            timespec ts{time_t(left.count() / 1000000000), long(left.count() % 1000000000)};
            pollfd pfd{fds[0], POLLIN, 0};
            if (left.count() > 0 && ppoll(&pfd, 1, &ts, nullptr) == 0) continue;
        }
        char buf[4096];
        ssize_t n = read(fds[0], buf, sizeof buf);
        if (n <= 0) break;  // the child is gone
        pending.append(buf, size_t(n));
        size_t nl;
        while ((nl = pending.find('\n')) != std::string::npos) {
            if (pending.compare(0, nl, "ack " + std::to_string(out.acks)) != 0) out.inOrder = false;
            ++out.acks;
            pending.erase(0, nl + 1);
        }
    }
    close(fds[0]);
    waitpid(pid, &out.status, 0);
    return out;
}

// Checks that every write acknowledged by run `run` (acks of them) is in the store.
void ExpectAcknowledgedWrites(const Store& s, int run, int acks) {
    SCOPED_TRACE("run " + std::to_string(run) + ", " + std::to_string(acks) + " acks");
    const std::string prefix = "r" + std::to_string(run) + ".";
    for (int i = 0; i < acks; ++i) {
        const std::string key = prefix + std::to_string(i);
        bool ok = i % 3 == 0   ? s.GetInt(key, -1) == i
                  : i % 3 == 1 ? s.GetFloat(key, -1.f) == float(i) + 0.5f
                               : s.GetString(key) == "v" + std::to_string(i);
        if (!ok) {
            ADD_FAILURE() << "acknowledged write " << key << " is missing or wrong";
            return;
        }
    }
    // The counter holds the last acknowledged index, or the next one if its write beat the kill.
    const int counter = s.GetInt("counter." + std::to_string(run), -1);
    if (acks > 0) EXPECT_TRUE(counter == acks - 1 || counter == acks) << counter;
    else EXPECT_LE(counter, 0);
}

TEST_F(StoreTest, ValuesSurviveAProcessRestart) {
    const fs::path tool = WriterTool();
    ASSERT_TRUE(fs::exists(tool)) << "build the store_writer tool first: " << tool;
    WriterRun r = RunWriter(tool, path, 300, 0, INT_MAX, std::chrono::seconds(20));
    ASSERT_TRUE(WIFEXITED(r.status) && WEXITSTATUS(r.status) == 0) << r.status;
    EXPECT_TRUE(r.inOrder);
    ASSERT_EQ(r.acks, 300);
    Store s(path);
    ExpectAcknowledgedWrites(s, 0, 300);
    EXPECT_EQ(s.GetInt("counter.0"), 299);
    EXPECT_EQ(s.GetInt("coins"), 300);
    EXPECT_EQ(s.Entries().size(), 302u);
}

// Kill a writer at random moments, again and again on the same file: after each kill the file
// passes SQLite's integrity check and holds every write any run acknowledged.
TEST_F(StoreTest, KilledWriterKeepsEveryAcknowledgedWrite) {
    const fs::path tool = WriterTool();
    ASSERT_TRUE(fs::exists(tool)) << "build the store_writer tool first: " << tool;
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    std::vector<int> acks;
    int midBurst = 0;
    constexpr int kRuns = 100;
    for (int run = 0; run < kRuns; ++run) {
        // Even runs die after a random number of writes; odd ones at a random time, which may fall
        // while the child is still starting up and opening the file.
        const bool byCount = run % 2 == 0;
        const int killAfterAcks = byCount ? std::uniform_int_distribution<int>(1, 1200)(rng) : INT_MAX;
        const auto killAfter = byCount ? std::chrono::microseconds(std::chrono::seconds(20))
                                       : std::chrono::microseconds(std::uniform_int_distribution<int>(0, 40000)(rng));
        WriterRun r = RunWriter(tool, path, 1000000, run, killAfterAcks, killAfter);
        ASSERT_TRUE(WIFSIGNALED(r.status) && WTERMSIG(r.status) == SIGKILL) << "run " << run << ": " << r.status;
        ASSERT_TRUE(r.inOrder);
        if (byCount) {
            ASSERT_GE(r.acks, killAfterAcks);
        }
        acks.push_back(r.acks);
        if (r.acks > 0) ++midBurst;

        ASSERT_EQ(RawSql(path, "PRAGMA integrity_check"), "ok") << "after run " << run;
        Store s(path);
        ASSERT_TRUE(s.persistent());
        for (int past = 0; past <= run; ++past) ExpectAcknowledgedWrites(s, past, acks[size_t(past)]);
        if (HasFailure()) return;
    }
    EXPECT_GE(midBurst, kRuns / 2);
    EXPECT_TRUE(CorruptCopies().empty());
    // Every acknowledged increment is in the total; a run may have added one more just before its kill.
    long acked = 0;
    for (int a : acks) acked += a;
    const int coins = Store(path).GetInt("coins");
    EXPECT_GE(coins, acked);
    EXPECT_LE(coins, acked + kRuns);
}

// ---- key names ------------------------------------------------------------------------------

TEST(StoreKeys, FamiliesBuildTheirNames) {
    const std::pair<std::string, const char*> cases[] = {
        {keys::Odul(RewardKind::ShopCoins), "Odul1"}, {keys::Odul(RewardKind::WheelSpin), "Odul11"},
        {keys::Odul(RewardKind::SkipLevel), "Odul3"}, {keys::Odul(RewardKind::Revive), "Odul8"}, {keys::LevelStars(0), "0_stars_"},
        {keys::LevelStars(14), "14_stars_"}, {keys::Buton1x(5), "Buton1x5"}, {keys::Buton1y(0), "Buton1y0"},
        {keys::Buton2x(3), "Buton2x3"},  {keys::Buton2y(2), "Buton2y2"},
    };
    for (const auto& [built, expected] : cases) EXPECT_EQ(built, expected);
}

// Saves keep pending rewards under these numbers: the kinds must stay "Odul1".."Odul11", in order.
TEST(StoreKeys, EveryRewardKindHasItsOwnKeyInOrder) {
    ASSERT_EQ(std::size(kRewardKinds), size_t(kRewardKindCount));
    for (int i = 0; i < kRewardKindCount; ++i) EXPECT_EQ(keys::Odul(kRewardKinds[i]), "Odul" + std::to_string(i + 1));
}

}  // namespace
