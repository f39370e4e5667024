// Whose layout an opened save file holds: ours, a newer game's, or something else entirely.
#pragma once
#include <string>

struct sqlite3;

namespace eng::store_schema {

// The format this game writes (PRAGMA user_version).
constexpr int kVersion = 1;

enum class Verdict {
    Empty,    // no tables yet: a new file
    Ours,     // the prefs table exactly as we create it, version 0 or kVersion
    Newer,    // a later game's format: never rewritten, never moved
    Foreign,  // another schema (other tables, triggers, key types): not ours to rewrite
};

// Reads the schema of a sound database; `problem` says what is wrong when it is not ours.
Verdict Inspect(sqlite3* db, std::string& problem);

// The statements that make a new file ours.
extern const char* const kCreate;

}  // namespace eng::store_schema
