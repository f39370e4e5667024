#include "engine/data/Store.h"

#include <SDL.h>
#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <memory>

#include <unistd.h>

#include "engine/data/internal/StoreSchema.h"

namespace eng {

namespace {

// One statement, so the read and the write of an increment cannot be split by another copy's
// write: the value on disk plus ?2, held in [?3, ?4]; a value of another type starts from 0.
constexpr const char* kAddSql =
    "INSERT INTO prefs(key, value) VALUES(?1, max(?3, min(?4, ?2))) ON CONFLICT(key) DO UPDATE SET value = "
    "max(?3, min(?4, iif(typeof(value) = 'integer', value, 0) + ?2)) RETURNING value";

// A stored integer wider than the game's ints reads as the nearest one it can hold.
int ClampedInt(sqlite3_int64 v) {
    return int(std::clamp<sqlite3_int64>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Runs one statement to the end; hands back the first column of the first row.
int Exec(sqlite3* db, const char* sql, std::string* firstCell = nullptr) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    bool first = true;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        if (first && firstCell) {
            const unsigned char* text = sqlite3_column_text(stmt, 0);
            *firstCell = text ? reinterpret_cast<const char*>(text) : "";
        }
        first = false;
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::string ErrorText(sqlite3* db) { return db ? sqlite3_errmsg(db) : "out of memory"; }

std::string ColumnString(sqlite3_stmt* stmt, int col) {
    const char* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
    return text ? std::string(text, size_t(sqlite3_column_bytes(stmt, col))) : std::string();
}

std::unique_ptr<Store>& Instance() {
    static std::unique_ptr<Store> store;
    return store;
}

}  // namespace

Store::Store(const std::string& path) : m_path(path) {
    if (!m_path.empty()) OpenFile();
}

Store::~Store() { CloseDb(); }

// ---- opening -------------------------------------------------------------------------------

void Store::OpenFile() {
    std::error_code ec;
    std::filesystem::path parent = std::filesystem::path(m_path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);  // failure shows at open

    std::string problem;
    OpenError error = TryOpen(problem);
    if (error == OpenError::None) return;
    if (error == OpenError::Refused) {
        Log(m_path + ": " + problem + "; leaving it untouched and keeping the store in memory only, changes will not be saved");
        return;
    }
    if (error == OpenError::BadFile) {
        std::string aside = MoveAside();
        if (aside.empty()) {
            problem += ", and it could not be moved aside (" + std::string(std::strerror(errno)) + ")";
        } else {
            Log(m_path + ": " + problem + "; moved it to " + aside + " and starting with an empty store");
            error = TryOpen(problem);
            if (error == OpenError::None) return;
        }
    }
    Log(m_path + ": " + problem + "; keeping the store in memory only, changes will not be saved");
}

Store::OpenError Store::TryOpen(std::string& problem) {
    std::error_code ec;
    bool existed = std::filesystem::exists(m_path, ec);
    if (existed && !std::filesystem::is_regular_file(m_path, ec)) {
        problem = "is not a regular file";
        return OpenError::CannotWrite;
    }
    // A file we may not read (mode 000, another user's) is not damaged: it stays as it is.
    if (existed && ::access(m_path.c_str(), R_OK) != 0) {
        problem = "cannot be read (" + std::string(std::strerror(errno)) + "), leaving it untouched";
        return OpenError::CannotWrite;
    }
    int rc = sqlite3_open_v2(m_path.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        problem = "cannot be opened (" + ErrorText(m_db) + ")";
        CloseDb();
        return OpenError::CannotWrite;  // only a file SQLite read and found damaged is moved aside
    }
    sqlite3_busy_timeout(m_db, 1000);
    OpenError error = ReadAll(problem);
    if (error == OpenError::None) error = PrepareWrites(problem);
    if (error != OpenError::None) CloseDb();
    if (error == OpenError::BadFile || error == OpenError::Refused) m_cache.clear();
    return error;
}

// Checks the file is a sound store and loads every row into the cache.
Store::OpenError Store::ReadAll(std::string& problem) {
    // Only what SQLite read and found damaged is the file's fault; locks, permissions, I/O
    // errors and memory are about the place, and the file is kept as it is.
    auto classify = [](int rc) {
        switch (rc & 0xff) {
            case SQLITE_NOTADB: case SQLITE_CORRUPT:
                return OpenError::BadFile;
            default:
                return OpenError::CannotWrite;
        }
    };
    std::string verdict;
    int rc = Exec(m_db, "PRAGMA integrity_check", &verdict);
    if (rc != SQLITE_OK) {
        problem = rc == SQLITE_NOTADB    ? "is not a database"
                  : rc == SQLITE_CORRUPT ? "is damaged (" + ErrorText(m_db) + ")"
                                         : "cannot be read (" + ErrorText(m_db) + ")";
        return classify(rc);
    }
    if (verdict != "ok") {
        problem = "failed its integrity check (" + verdict + ")";
        return OpenError::BadFile;
    }

    switch (store_schema::Inspect(m_db, problem)) {
        case store_schema::Verdict::Empty: return OpenError::None;
        case store_schema::Verdict::Ours: break;
        case store_schema::Verdict::Newer: return OpenError::Refused;
        case store_schema::Verdict::Foreign: return OpenError::BadFile;  // set aside whole, never rewritten
    }

    sqlite3_stmt* stmt = nullptr;
    rc = sqlite3_prepare_v2(m_db, "SELECT key, value FROM prefs", -1, &stmt, nullptr);
    int skipped = 0;
    while (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        rc = SQLITE_OK;  // keep stepping
        std::string key = ColumnString(stmt, 0);
        switch (sqlite3_column_type(stmt, 1)) {
            case SQLITE_INTEGER: m_cache[key] = ClampedInt(sqlite3_column_int64(stmt, 1)); break;
            case SQLITE_FLOAT: m_cache[key] = float(sqlite3_column_double(stmt, 1)); break;
            case SQLITE_TEXT: m_cache[key] = ColumnString(stmt, 1); break;
            default: ++skipped;
        }
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) {
        problem = "cannot be read (" + ErrorText(m_db) + ")";
        return classify(rc);
    }
    if (skipped) Log(m_path + ": ignored " + std::to_string(skipped) + " value(s) that are not int, float or string");
    return OpenError::None;
}

Store::OpenError Store::PrepareWrites(std::string& problem) {
    // WAL + NORMAL: a commit is in the OS's hands when it returns, which a killed process cannot
    // undo; only a power cut can lose the latest writes, and Save() closes that gap on request.
    Exec(m_db, "PRAGMA journal_mode = WAL");
    Exec(m_db, "PRAGMA synchronous = NORMAL");
    sqlite3_commit_hook(m_db, [](void* self) { ++static_cast<Store*>(self)->m_commits; return 0; }, this);
    if (sqlite3_db_readonly(m_db, "main") == 1) {
        problem = "is read-only";
        return OpenError::CannotWrite;
    }
    if (sqlite3_exec(m_db, store_schema::kCreate, nullptr, nullptr, nullptr) != SQLITE_OK) {
        problem = "cannot be written (" + ErrorText(m_db) + ")";
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        return OpenError::CannotWrite;
    }
    const char* upsert =
        "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";
    if (sqlite3_prepare_v2(m_db, upsert, -1, &m_upsert, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(m_db, "DELETE FROM prefs WHERE key = ?1", -1, &m_delete, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(m_db, "DELETE FROM prefs", -1, &m_deleteAll, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(m_db, kAddSql, -1, &m_add, nullptr) != SQLITE_OK) {
        problem = "cannot be used (" + ErrorText(m_db) + ")";
        return OpenError::CannotWrite;
    }
    return OpenError::None;
}

// Renames the bad file to <path>.corrupt-<unix time>; returns the new name, or "" on failure.
std::string Store::MoveAside() {
    std::error_code ec;
    std::string base = m_path + ".corrupt-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    std::string aside = base;
    for (int n = 1; std::filesystem::exists(aside, ec); ++n) aside = base + "-" + std::to_string(n);
    if (std::rename(m_path.c_str(), aside.c_str()) != 0) return "";
    // The bad file's write-ahead log must go with it, or SQLite would replay it into the new file.
    std::filesystem::rename(m_path + "-wal", aside + "-wal", ec);
    std::filesystem::remove(m_path + "-shm", ec);
    return aside;
}

void Store::CloseDb() {
    sqlite3_finalize(m_upsert);
    sqlite3_finalize(m_delete);
    sqlite3_finalize(m_deleteAll);
    sqlite3_finalize(m_add);
    m_upsert = m_delete = m_deleteAll = m_add = nullptr;
    if (m_db) sqlite3_close(m_db);
    m_db = nullptr;
}

// ---- reading -------------------------------------------------------------------------------

const Store::Value* Store::Find(std::string_view key) const {
    auto it = m_cache.find(key);
    return it == m_cache.end() ? nullptr : &it->second;
}

int Store::GetInt(std::string_view key, int defaultValue) const {
    const Value* v = Find(key);
    return v && std::holds_alternative<int>(*v) ? std::get<int>(*v) : defaultValue;
}

float Store::GetFloat(std::string_view key, float defaultValue) const {
    const Value* v = Find(key);
    return v && std::holds_alternative<float>(*v) ? std::get<float>(*v) : defaultValue;
}

std::string Store::GetString(std::string_view key, std::string_view defaultValue) const {
    const Value* v = Find(key);
    return v && std::holds_alternative<std::string>(*v) ? std::get<std::string>(*v) : std::string(defaultValue);
}

bool Store::HasKey(std::string_view key) const { return Find(key) != nullptr; }

std::vector<std::pair<std::string, Store::Value>> Store::Entries() const {
    std::vector<std::pair<std::string, Value>> out(m_cache.begin(), m_cache.end());
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return out;
}

// ---- writing -------------------------------------------------------------------------------

void Store::SetInt(std::string_view key, int value) { Put(key, value); }
void Store::SetFloat(std::string_view key, float value) { Put(key, value); }
void Store::SetString(std::string_view key, std::string_view value) { Put(key, std::string(value)); }

void Store::Put(std::string_view key, Value value) {
    auto it = m_cache.find(key);
    if (it == m_cache.end()) {
        it = m_cache.emplace(std::string(key), std::move(value)).first;
    } else {
        // Rewriting the same value is common (settings refreshes) and already on disk.
        if (it->second == value && !m_writeFailing) return;
        it->second = std::move(value);
    }
    if (!m_db) return;
    sqlite3_bind_text(m_upsert, 1, it->first.data(), int(it->first.size()), SQLITE_STATIC);
    BindValue(it->second);
    Run(m_upsert, it->first);
}

void Store::BindValue(const Value& value) {
    if (auto* i = std::get_if<int>(&value)) sqlite3_bind_int(m_upsert, 2, *i);
    else if (auto* f = std::get_if<float>(&value)) sqlite3_bind_double(m_upsert, 2, double(*f));
    else {
        const std::string& s = std::get<std::string>(value);
        sqlite3_bind_text(m_upsert, 2, s.data(), int(s.size()), SQLITE_STATIC);
    }
}

int Store::AddInt(std::string_view key, int delta, int lo, int hi) {
    const Value* old = Find(key);
    int64_t base = old && std::holds_alternative<int>(*old) ? std::get<int>(*old) : 0;
    int total = int(std::clamp<int64_t>(base + delta, lo, hi));
    if (m_db) {
        sqlite3_bind_text(m_add, 1, key.data(), int(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(m_add, 2, delta);
        sqlite3_bind_int(m_add, 3, lo);
        sqlite3_bind_int(m_add, 4, hi);
        int rc = sqlite3_step(m_add);
        if (rc == SQLITE_ROW) total = ClampedInt(sqlite3_column_int64(m_add, 0));  // includes the other copies' adds
        sqlite3_reset(m_add);  // steps past the returned row, committing the write
        sqlite3_clear_bindings(m_add);
        if (rc != SQLITE_ROW && !m_writeFailing) Log(m_path + ": could not add to \"" + std::string(key) + "\" (" + ErrorText(m_db) + ")");
        m_writeFailing = rc != SQLITE_ROW;
    }
    m_cache.insert_or_assign(std::string(key), total);
    return total;
}

void Store::Transaction(const std::function<void()>& body) {
    bool outer = m_db && m_transactionDepth == 0;
    // IMMEDIATE takes the write lock at once: another copy's writes wait (up to the busy timeout).
    if (outer && sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        Log(m_path + ": could not start a transaction (" + ErrorText(m_db) + "); writing step by step");
        outer = false;
    }
    ++m_transactionDepth;
    try {
        body();
    } catch (...) {
        --m_transactionDepth;
        if (outer) sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    --m_transactionDepth;
    if (outer && sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        Log(m_path + ": could not commit (" + ErrorText(m_db) + ")");
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

void Store::DeleteKey(std::string_view key) {
    auto it = m_cache.find(key);
    if (it == m_cache.end() && !m_writeFailing) return;
    if (it != m_cache.end()) m_cache.erase(it);
    if (!m_db) return;
    sqlite3_bind_text(m_delete, 1, key.data(), int(key.size()), SQLITE_STATIC);
    Run(m_delete, key);
}

void Store::DeleteAll() {
    m_cache.clear();
    if (m_db) Run(m_deleteAll, "all keys");
}

void Store::Save() {
    if (!m_db) return;
    // A checkpoint syncs the log, copies it into the main file and syncs that too.
    int rc = sqlite3_wal_checkpoint_v2(m_db, nullptr, SQLITE_CHECKPOINT_FULL, nullptr, nullptr);
    if (rc != SQLITE_OK && rc != SQLITE_BUSY) Log(m_path + ": save failed (" + ErrorText(m_db) + ")");
}

// Steps a prepared write; the value stays in the cache for this run even if the disk says no.
void Store::Run(sqlite3_stmt* stmt, std::string_view what) {
    int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    if (rc == SQLITE_DONE) {
        m_writeFailing = false;
        return;
    }
    if (!m_writeFailing)
        Log(m_path + ": could not write \"" + std::string(what) + "\" (" + ErrorText(m_db) + ")");
    m_writeFailing = true;
}

void Store::Log(const std::string& line) const { std::fprintf(stderr, "store: %s\n", line.c_str()); }

// ---- the process-wide store ---------------------------------------------------------------

Store& Store::Get() {
    if (!Instance()) Instance() = std::make_unique<Store>(DefaultPath());
    return *Instance();
}

void Store::Open(const std::string& path) {
    Instance().reset();  // close the old file before the new one opens (it may be the same file)
    Instance() = std::make_unique<Store>(path);
}

std::string Store::DefaultPath() {
    char* dir = SDL_GetPrefPath("Rollivan", "Rollivan");
    if (!dir) {
        std::fprintf(stderr, "store: no preference folder (%s); the store will not be saved\n", SDL_GetError());
        return "";
    }
    std::string path = std::string(dir) + "prefs.db";
    SDL_free(dir);
    return path;
}

}  // namespace eng
