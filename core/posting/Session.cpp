/*
 * Runs one posting as a single transaction on a connection of its own, which ends in commit() or
 * in the destructor's rollback. The period is judged in two ways: requireBoekmaand asks with the
 * session's context, while periodRefusal reads the flags again inside the transaction. On the
 * server periodRefusal and holdYearsUpTo lock the same Boekmaanden rows, one shared and one
 * exclusive, and that is how postings and a closing wait for each other.
 */
#include "core/posting/Session.h"

#include "core/posting/Faults.h"

#include "platform/db/Recordset.h"

#include <QRegularExpression>

// A second guard beside the link check in CMakeLists.txt: Qt Widgets' define reaches the
// engine's own sources only when something it links brings the widgets in.
#if defined(QT_WIDGETS_LIB)
#error "The journal engine must not be built against Qt Widgets"
#endif

namespace engine {

namespace {

// Table and column names cannot be bound as parameters and are pasted into the SQL, so only a
// plain identifier passes: "Dagboeken" does, while an empty name, "a b" or "a.b" throws.
void checkName(const QString& name)
{
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!identifier.match(name).hasMatch())
        throw db::Error(db::err::Generic, QStringLiteral("Geen geldige naam voor een slot: ") + name);
}

} // namespace

// `ctx_` must stay declared before `cnn_`: members are built in that order, and the connection is
// opened from the context already moved into place.
PostingSession::PostingSession(DossierContext ctx, const std::optional<SerialisingRow>& lock)
    : ctx_(std::move(ctx)), cnn_(ctx_.connectionString)
{
    // SQLite: BEGIN IMMEDIATE, the write lock from here on.
    cnn_.beginTrans();
    // On the file database a row without `what` is not looked up at all; with `what` the query
    // only tests that it exists, without FOR UPDATE.
    if (lock && (dialect().isServer() || !lock->what.isEmpty())) {
        checkName(lock->table);
        checkName(lock->keyColumn);
        const db::Value row = cnn_.scalar(QStringLiteral("SELECT %2 FROM %1 WHERE %2 = ?%3")
                                              .arg(lock->table, lock->keyColumn,
                                                   dialect().isServer() ? QStringLiteral(" FOR UPDATE") : QString()),
                                          {lock->key});
        if (row.isNull())
            throw db::Error(db::err::RowNotFound,
                            lock->what.isEmpty()
                                ? QStringLiteral("%1 %2 bestaat niet").arg(lock->table).arg(lock->key)
                                : QStringLiteral("%1 werd intussen op een andere werkpost verwijderd; er werd niets opgeslagen.")
                                      .arg(lock->what));
    }
    // Passed once the row is held, so a fault armed here strikes with the transaction open.
    step(steps::Begin);
}

// A destructor that lets an exception out ends the program, so a failing rollback is swallowed.
// This matters most while another exception is already unwinding the session.
PostingSession::~PostingSession()
{
    if (!committed_ && cnn_.inTransaction()) {
        try {
            cnn_.rollbackTrans();
        } catch (...) {
        }
    }
}

void PostingSession::step(const char* name)
{
    faults::reached(name);
}

// CheckBoekmaand gets the context and not this connection, so its answer is no reading under the
// session's locks; periodRefusal gives that one.
qint32 PostingSession::requireBoekmaand(const QDate& boekmaand, bool refuseBlocked)
{
    const MonthCheck m = CheckBoekmaand(ctx_, boekmaand, refuseBlocked);
    if (!m.ok())
        throw db::Error(db::err::Generic, m.message(), m.title());
    return m.boekmaandenID;
}

// The year is judged before the month, and whatever `refuseBlocked` says: a blocked month in a
// closed year gets the year's message. The shared lock lasts until the transaction ends, so on the
// server the answer holds up to the commit.
std::optional<QString> PostingSession::periodRefusal(qint32 boekmaandenID, bool refuseBlocked)
{
    // Shared on the server, so that postings pass each other; the flags come from a statement
    // of their own after the lock, which sees what a closing that held it committed.
    if (dialect().isServer())
        cnn_.query(QStringLiteral("SELECT BoekmaandenID FROM Boekmaanden WHERE BoekmaandenID = ? FOR SHARE"), {boekmaandenID});
    db::Recordset rs = cnn_.query(
        QStringLiteral("SELECT Boekjaren.Boekjaar, Boekjaren.Afgesloten, Boekmaanden.Boekmaand, Boekmaanden.Afgesloten "
                       "FROM Boekmaanden INNER JOIN Boekjaren ON Boekmaanden.BoekjarenID = Boekjaren.BoekjarenID "
                       "WHERE Boekmaanden.BoekmaandenID = ?"),
        {boekmaandenID});
    if (rs.eof())
        return MonthCheck{}.message();
    // A flag that is null or empty counts as open.
    auto set = [](const db::Value& v) { return !v.isNullOrEmpty() && v.toBool(); };
    if (set(rs.value(1)))
        return QStringLiteral("Boekjaar %1 werd intussen op een andere werkpost afgesloten; er werd niets opgeslagen.")
            .arg(rs.value(0).toLong());
    if (refuseBlocked && set(rs.value(3)))
        return QStringLiteral("Boekingsmaand %1 werd intussen op een andere werkpost afgesloten; er werd niets opgeslagen.")
            .arg(rs.value(2).toDate().toString(QStringLiteral("MM-yyyy")));
    return std::nullopt;
}

void PostingSession::requireOpenPeriod(qint32 boekmaandenID, bool refuseBlocked, const QString& title)
{
    if (const std::optional<QString> refusal = periodRefusal(boekmaandenID, refuseBlocked))
        throw db::Error(db::err::Generic, *refusal, title);
}

// With 2023 the months of 2023 and of every earlier year are locked, those of 2024 stay free. The
// file database needs nothing here, since the transaction has held the write lock from its start.
void PostingSession::holdYearsUpTo(int boekjaar)
{
    if (dialect().isServer())
        cnn_.query(QStringLiteral("SELECT BoekmaandenID FROM Boekmaanden WHERE BoekjarenID IN "
                                  "(SELECT BoekjarenID FROM Boekjaren WHERE Boekjaar <= ?) FOR UPDATE"),
                   {boekjaar});
}

void PostingSession::commit()
{
    if (committed_)
        throw db::Error(db::err::Generic, QStringLiteral("De boeking is al vastgelegd"));
    // The step comes before the real commit and the flag after it, so a failure in either leaves
    // `committed_` false and the destructor still rolls back an open transaction.
    step(steps::Commit);
    cnn_.commitTrans();
    committed_ = true;
}

} // namespace engine
