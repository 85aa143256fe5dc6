#pragma once
// This process's presence on a database: a number held for as long as the process lives and
// let go however it ends (a kill, a crash, a lost server session), which any session of any
// process can test. What a process keeps in the database under its number is known to be
// abandoned once the number is no longer held.
// Server: a session lock, in a key space of the program's own, on a session kept for it alone.
// File: a lock on one byte of a side file beside the database file ("<file>-sessies"), which
// the system drops with the process, also for a process on another computer of a shared folder.
// The side file names itself (a mark and its inode) and is kept under its mark as well
// ("<file>-sessies.<mark>"): a copy or restore put in its place, a link or a missing file is
// not the file the holders lock in, so its holders are judged in the file under their mark, and
// nothing is known of them without it. The next presence taken puts a file of its own at the
// name; a live holder moves to it and keeps its lock in the one it leaves.
// A forked child takes a presence of its own; the parent's stays the parent's.
#include "platform/db/Connection.h"

#include <QVector>

#include <functional>
#include <optional>

namespace db {

// Whether this process still needs its presence `id` on the database of `c`.
using PresenceNeeded = std::function<bool(Connection& c, qint32 id)>;

// A presence and where it is held: the side file's mark (empty on a server).
struct PresenceMark {
    qint32 id = 0;
    QString place;
    bool operator==(const PresenceMark&) const = default;
};

// This process's presence on a database, and the ones it held there before (lost, or moved to
// a new side file), whose holds are its own.
struct OwnedPresence {
    PresenceMark now;
    QVector<PresenceMark> before;
    bool owns(const PresenceMark& m) const { return m == now || before.contains(m); }
};

// This process's presence on the database of `connectionString`: taken when first asked for,
// and again when it was lost (under the same number while that is free). The presences this
// process keeps on other databases end when `needed` (given) answers false for them, or when
// their session is gone. Throws Error.
qint32 OwnPresence(const QString& connectionString, const PresenceNeeded& needed = {});
OwnedPresence OwnPresenceMarks(const QString& connectionString, const PresenceNeeded& needed = {});

// Whether presence `id`, taken in `place`, may still be held on the database of `c`, by any
// process, this one included: false only when its holder is certainly gone. A hold of `place`
// empty (made before holds named their place) is judged in the side file as it stands.
bool PresenceHeld(Connection& c, qint32 id, const QString& place = {});
// The same, empty when nothing is known of the holder (neither the side file it locked in nor
// its copy under its mark is there): only a person can tell whether it still lives.
std::optional<bool> PresenceJudged(Connection& c, qint32 id, const QString& place = {});

} // namespace db
