// The persistent key-value store: ints, floats and strings by key, kept in one SQLite file.
#pragma once
#include <climits>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

// Every write is committed before the set call returns (WAL, synchronous=NORMAL), so a killed
// process loses nothing it was told was written; reads come from an in-memory copy of the table.
// A file that cannot serve as a store (not a database, damaged, foreign schema) is moved aside and
// the game starts fresh; a place that cannot be written gives a store kept in memory only.
// Not thread-safe: the game touches it from the frame loop only.
class Store {
public:
    // A key holds exactly one of these; setting another type replaces it.
    using Value = std::variant<int, float, std::string>;

    // Opens or creates the store file at path. An empty path keeps the store in memory only.
    explicit Store(const std::string& path = "");
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // Absent keys, and keys holding another type, read as the given default.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    // Adds delta to the int on disk, not to this run's copy, and returns the new total, held
    // inside [lo, hi]. Two copies of the game on one save each add their own coins, so neither
    // overwrites the other's with an old total. An absent key (or one of another type) counts as 0.
    int AddInt(std::string_view key, int delta, int lo = INT_MIN, int hi = INT_MAX);

    // Runs body with every write in it committed together, or none of them: a level's coins
    // and its next level reach the disk as one. Transactions nest (the outer one commits).
    void Transaction(const std::function<void()>& body);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    // Pushes everything to stable storage (survives a power cut, not just a killed process).
    void Save();

    // Every key and its value, sorted by key (for reports and debugging).
    std::vector<std::pair<std::string, Value>> Entries() const;
    const std::string& path() const { return m_path; }
    // False when the store lives in memory only and nothing reaches the disk.
    bool persistent() const { return m_db != nullptr; }
    // Commits made to the file so far (tests and benchmarks count them).
    long commits() const { return m_commits; }

    // The process-wide store; opens DefaultPath() on first use if Open was never called.
    static Store& Get();
    // Closes the process-wide store (if any) and opens the one at path.
    static void Open(const std::string& path);
    // prefs.db in the user's preference folder for the game; empty if there is none.
    static std::string DefaultPath();

private:
    // BadFile: damaged or foreign, moved aside. CannotWrite: kept, run in memory.
    // Refused: a newer game's file, kept untouched, run in memory.
    enum class OpenError { None, BadFile, CannotWrite, Refused };

    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using Cache = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;

    void OpenFile();
    OpenError TryOpen(std::string& problem);
    OpenError ReadAll(std::string& problem);
    OpenError PrepareWrites(std::string& problem);
    std::string MoveAside();
    void CloseDb();

    const Value* Find(std::string_view key) const;
    void Put(std::string_view key, Value value);
    void BindValue(const Value& value);
    void Run(sqlite3_stmt* stmt, std::string_view what);
    void Log(const std::string& line) const;

    std::string m_path;
    Cache m_cache;
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_upsert = nullptr;
    sqlite3_stmt* m_delete = nullptr;
    sqlite3_stmt* m_deleteAll = nullptr;
    sqlite3_stmt* m_add = nullptr;
    int m_transactionDepth = 0;
    long m_commits = 0;
    bool m_writeFailing = false;  // a failed write was logged; stay quiet until one succeeds
};

}  // namespace eng
