#pragma once
// Bare SQLite beside the program's own reading: statements on a handle of the bench's own.
#include <cstdio>
#include <cstdlib>
#include <sqlite3.h>

namespace benchgoals {

// Runs `sql` (every row of it read and dropped); a failure ends the bench, whose figures would
// say nothing.
inline void bareExec(sqlite3* h, const char* sql)
{
    char* err = nullptr;
    if (sqlite3_exec(h, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql, err);
        std::exit(1);
    }
}

} // namespace benchgoals
