/*
 * Holds the SQL that creates a key/value store and decides whether an open SQLite database is such
 * a store. Inspect reads the version, the schema entries and then the columns of prefs through
 * Rows, stopping at the first check that settles the verdict. It changes nothing in the database,
 * and fills in the problem text only for Newer and Foreign.
 */
#include "engine/data/internal/StoreSchema.h"

#include <sqlite3.h>

#include <cstdlib>
#include <vector>

namespace eng::store_schema {

// One transaction, so the table and its version number appear together. IF NOT EXISTS keeps a
// table that another copy created during the wait.
const char* const kCreate =
    "BEGIN IMMEDIATE;"  // waits its turn behind another copy's write, like every other write
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;"
    "PRAGMA user_version = 1;"
    "COMMIT;";

namespace {

// Every row of a query as text cells.
std::vector<std::vector<std::string>> Rows(sqlite3* db, const char* sql) {
    std::vector<std::vector<std::string>> rows;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) return rows;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        std::vector<std::string> row;
        for (int i = 0, n = sqlite3_column_count(stmt); i < n; ++i) {
            const unsigned char* text = sqlite3_column_text(stmt, i);
            // SQLite owns the text and may free it at the next step, so it is copied; NULL becomes
            // an empty string.
            row.push_back(text ? reinterpret_cast<const char*>(text) : "");
        }
        rows.push_back(std::move(row));
    }
    sqlite3_finalize(stmt);
    return rows;
}

}  // namespace

Verdict Inspect(sqlite3* db, std::string& problem) {
    auto version = Rows(db, "PRAGMA user_version");
    int v = version.empty() ? 0 : std::atoi(version[0][0].c_str());
    // Comes before the schema checks, as a newer format with different tables would otherwise be
    // reported as Foreign.
    if (v > kVersion) {
        problem = "was written by a newer version of the game (format " + std::to_string(v) + ", this one reads " +
                  std::to_string(kVersion) + ")";
        return Verdict::Newer;
    }
    // Every table, index, view and trigger; SQLite's own entries aside.
    auto entries = Rows(db, "SELECT type, name, sql FROM sqlite_schema WHERE name NOT LIKE 'sqlite_%'");
    if (entries.empty()) return Verdict::Empty;
    std::string listed;
    for (auto& e : entries) listed += (listed.empty() ? "" : ", ") + e[0] + " " + e[1];
    if (entries.size() != 1 || entries[0][0] != "table" || entries[0][1] != "prefs") {
        problem = "holds another schema (" + listed + "), not a game store";
        return Verdict::Foreign;
    }
    // The column list below doesn't reveal this, so the stored CREATE text is searched,
    // case-sensitively.
    if (entries[0][2].find("WITHOUT ROWID") == std::string::npos) {
        problem = "has a prefs table of another kind (" + entries[0][2] + ")";
        return Verdict::Foreign;
    }
    // name, declared type, not-null, primary key, in column order.
    std::string columns;
    for (auto& c : Rows(db, "SELECT name, type, \"notnull\", pk FROM pragma_table_info('prefs') ORDER BY cid"))
        columns += (columns.empty() ? "" : ", ") + c[0] + " " + c[1] + " " + c[2] + " " + c[3];
    // The value column has no declared type, hence the two spaces after its name. A column change
    // in kCreate must be repeated here, or new stores would come back as Foreign.
    if (columns != "key TEXT 1 1, value  1 0") {
        problem = "has a prefs table with other columns (" + columns + ")";
        return Verdict::Foreign;
    }
    return Verdict::Ours;
}

}  // namespace eng::store_schema
