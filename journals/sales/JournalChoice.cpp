/*
 * Lists, saves and deletes the rows of table Dagboeken that belong to one kind of journal; a
 * JournalKind value supplies the prefix, protected row, account and document table, so nothing is
 * kept between calls and each call opens its own connection. A save gathers the input refusals
 * before it connects, then locks the codes, looks for a duplicate and writes in one transaction. A
 * deletion asks first, then leaves the in-use check and the delete to db::deleteUnlessInUse.
 * Refusals come back as meldingen; a missing account or a vanished journal is thrown as db::Error.
 */
#include "journals/sales/JournalChoice.h"

#include "core/Checks.h"
#include "core/Journals.h"
#include "platform/db/Connection.h"
#include "platform/db/RowLock.h"
#include "platform/db/RuleLock.h"

namespace sales {

JournalKind JournalKind::sales()
{
    return {QStringLiteral("VD"), 1, QStringLiteral("40000000"), QStringLiteral("VerkoopboekMaster"),
            QStringLiteral("Het eerste verkoopdagboek kan niet gewijzigd worden"),
            QStringLiteral("Het eerste verkoopdagboek kan niet verwijderd worden")};
}

QVector<JournalRow> ListJournals(const QString& connectionString, const JournalKind& kind)
{
    db::Connection c(connectionString);
    // The prefix is bound together with its own length, so for VD the first two characters are
    // compared with VD, and no character in it acts as a wildcard as it would with LIKE.
    db::Recordset rs = c.query(QStringLiteral("SELECT DagboekenID, Code, Omschrijving FROM Dagboeken WHERE substr(Code, 1, ?) = ? "
                                              "ORDER BY DagboekenID"),
                               {int(kind.prefix.length()), kind.prefix});
    QVector<JournalRow> rows;
    for (; !rs.eof(); rs.moveNext())
        rows.push_back({qint32(rs.value(0).toLong()), rs.value(1).toString(), rs.value(2).toString()});
    return rows;
}

JournalSave SaveJournal(const QString& connectionString, const JournalKind& kind, qint32 dagboekenID, const QString& code,
                        const QString& omschrijving, int lengteRekeningnr)
{
    JournalSave r;
    const QString opslaan = QStringLiteral("Opslaan");
    // The test for 0 lets an addition through even for a kind whose protectedID was left at its
    // default 0.
    if (dagboekenID != 0 && dagboekenID == kind.protectedID) {
        r.meldingen.push_back({kind.notChanged, opslaan, Icon::Critical});
        return r;
    }
    // The check works on a copy, and the form test and the stored code are both taken from that
    // copy, not from the parameter.
    QString cut = code;
    if (!core::Check_Text(cut))
        r.meldingen.push_back({QStringLiteral("Code: niet leeg"), opslaan, Icon::Information});
    else if (!core::JournalCodeFits(cut.toUpper(), kind.prefix))
        // The list shows only this form: any other code could never be chosen, changed or
        // deleted again.
        r.meldingen.push_back({core::JournalCodeRefusal(kind.prefix), opslaan, Icon::Information});
    // Not chained to the code checks: an empty code and an empty description are both reported in
    // one attempt.
    if (omschrijving.isEmpty())
        r.meldingen.push_back({QStringLiteral("Omschrijving: niet leeg"), opslaan, Icon::Information});
    if (!r.meldingen.isEmpty())
        return r;

    // Shared by the lookup and the key violation below, so both give the same refusal; each
    // returns before the commit.
    auto codeTaken = [&] {
        r.meldingen.push_back({QStringLiteral("Deze code bestaat reeds"), opslaan, Icon::Critical});
        return r;
    };
    db::Connection c(connectionString);
    db::Transaction t(c);
    // Every save of a journal takes the lock before it looks: a code another workstation
    // saved meanwhile is seen here.
    core::HoldJournalCodes(c);
    const QString upper = cut.toUpper();
    // The journal's own row is left out, so saving it with its code unchanged finds no duplicate.
    if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM Dagboeken WHERE Code = ? AND DagboekenID <> ?"), {upper, dagboekenID}).toLong()
        > 0)
        return codeTaken();
    // With length 6, 40000000 becomes 400000; from length 8 on, left() returns the whole text.
    const QString nr = kind.collectiveAccount.left(lengteRekeningnr);
    const db::Value account = c.scalar(QStringLiteral("SELECT RekeningenID FROM Rekeningen WHERE Rekeningnr = ?"), {nr});
    if (account.isNullOrEmpty())
        throw db::Error(db::err::RowNotFound, QStringLiteral("Rekening %1 bestaat niet").arg(nr));
    try {
        if (dagboekenID == 0) {
            c.execute(QStringLiteral("INSERT INTO Dagboeken (Code, Omschrijving, RekeningenID) VALUES (?, ?, ?)"),
                      {upper, omschrijving, account});
            r.dagboekenID = qint32(c.lastInsertId());
        } else {
            // Any count but 1 means the row is gone. The error thrown here also reaches the catch
            // below, which passes it on because it is no unique violation.
            if (c.execute(QStringLiteral("UPDATE Dagboeken SET Code = ?, Omschrijving = ?, RekeningenID = ? WHERE DagboekenID = ?"),
                          {upper, omschrijving, account, dagboekenID})
                != 1)
                throw db::Error(db::err::RowNotFound, QStringLiteral("Dagboek %1 bestaat niet meer").arg(dagboekenID));
            r.dagboekenID = dagboekenID;
        }
    } catch (const db::Error& e) {
        // The code's key: a journal written past the lock took the code meanwhile.
        if (!db::isUniqueViolation(e))
            throw;
        r.dagboekenID = 0;
        return codeTaken();
    }
    t.commit();
    // Set only after the commit, so a commit that throws never reports Saved.
    r.outcome = Outcome::Saved;
    return r;
}

DeleteResult DeleteJournal(const QString& connectionString, const JournalKind& kind, qint32 dagboekenID,
                           const std::function<bool()>& confirm)
{
    DeleteResult r;
    const QString verwijderen = QStringLiteral("Verwijderen");
    if (dagboekenID == kind.protectedID) {
        r.meldingen.push_back({kind.notDeleted, verwijderen, Icon::Critical});
        return r;
    }
    // An empty function counts as a no. The question comes before the connection is opened, so no
    // lock is held while the user decides, and a no returns without any melding.
    if (!confirm || !confirm())
        return r;
    db::Connection c(connectionString);
    // Judged under the journal's lock, which a save booking into it takes too. The table is
    // the kind's own name, never typed text.
    if (!db::deleteUnlessInUse(
            c, QStringLiteral("Dagboeken"), QStringLiteral("DagboekenID"), dagboekenID,
            [&](db::Connection& own) {
                // A table name cannot be a bound parameter, so it is put into the text, while the
                // id stays bound. One document in that table is enough to keep the journal.
                return own.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE DagboekenID = ?").arg(kind.documentTable), {dagboekenID})
                           .toLong()
                    > 0;
            },
            [&](db::Connection& own) { own.execute(QStringLiteral("DELETE FROM Dagboeken WHERE DagboekenID = ?"), {dagboekenID}); })) {
        r.meldingen.push_back({QStringLiteral("In gebruik: kan niet verwijderd worden"), verwijderen, Icon::Critical});
        return r;
    }
    r.outcome = Outcome::Saved;
    return r;
}

} // namespace sales
