#pragma once
// What a failure box says of a data-layer error: the file engine's words, except where a user
// can act on a plain Dutch sentence; a server error always opens with a Dutch sentence.
#include <QString>

namespace db {
class Error;
}

namespace ui {

// The database or a row was held by another connection past the wait (SQLite busy or
// locked; PostgreSQL lock not available, object in use).
bool isLockError(const db::Error& e);
// The server rolled the transaction back for another one working on the same rows at the
// same moment (PostgreSQL serialisation failure or deadlock): trying again can succeed.
bool isConflictError(const db::Error& e);
// The server lacks a table, column or function the program uses: its layout is older.
bool isLayoutError(const db::Error& e);
// What is wrong with the server's certificate, in Dutch, with the setting to change: from the
// source of a refused connection (db::err::Certificate), which names the kind of refusal.
QString certificateProblem(const QString& source);
// The description to show: for a conflict the Dutch sentence that nothing was saved; for a
// lock error, and for every other server error, a Dutch sentence with the engine's text
// after it in brackets; a file engine's other errors unchanged.
QString userDescription(const db::Error& e);

} // namespace ui
