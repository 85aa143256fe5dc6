/*
 * Runs the queries behind the journal window and turns typed search answers into criteria.
 * EntryList() returns a disconnected set, and ProposedNumber() and SearchFromFirst() work on such
 * a set without a connection. A search takes two steps: DateCriterion() or NumberCriterion()
 * builds the text or returns nothing, then SearchFromFirst() moves the cursor. Both criteria mean
 * "at most", so the row found depends on the order of the list.
 */
#include "journals/misc/posting/Entries.h"

#include "core/Amount.h"
#include "core/Journals.h"
#include "core/Regional.h"
#include "platform/db/Connection.h"

#include <QDate>

namespace misc {

JournalIds LookUpJournalIds(db::Connection& c)
{
    auto id = [&](const QString& sql, const char* code) {
        // A code without a row, or with an empty id, becomes 0, which makes JournalIds::complete()
        // false.
        const db::Value v = c.scalar(sql, {code});
        return v.isNullOrEmpty() ? 0 : qint32(v.toLong());
    };
    const QString journal = QStringLiteral("SELECT DagboekenID FROM Dagboeken WHERE Code = ?");
    return {id(journal, "DWRK"), id(journal, "DWRL"),
            id(QStringLiteral("SELECT DocumentTypesID FROM DocumentTypes WHERE Code = ?"), "W")};
}

db::Recordset EntryList(db::Connection& c, qint32 dagboekenID, int boekjaar, bool allYears)
{
    // The inner joins leave out an entry whose month, or whose month's year, does not exist. The
    // joined columns are for display; baseTable below names the entries' own table.
    QString sql = QStringLiteral(
        "SELECT DiversDagboekMaster.DiversDagboekMasterID, DiversDagboekMaster.DagboekenID, DiversDagboekMaster.BoekmaandenID, "
        "Boekmaanden.Boekmaand, DiversDagboekMaster.Datum, DiversDagboekMaster.Volgnr FROM Boekjaren INNER JOIN "
        "(DiversDagboekMaster INNER JOIN Boekmaanden ON DiversDagboekMaster.BoekmaandenID = Boekmaanden.BoekmaandenID) "
        "ON Boekjaren.BoekjarenID = Boekmaanden.BoekjarenID WHERE DiversDagboekMaster.DagboekenID = ?");
    db::Params p{dagboekenID};
    if (allYears) {
        sql += QStringLiteral(" ORDER BY DiversDagboekMaster.Datum DESC, DiversDagboekMaster.Volgnr DESC, "
                              "DiversDagboekMaster.DiversDagboekMasterID DESC");
    } else {
        sql += QStringLiteral(" AND Boekjaren.Boekjaar = ? ORDER BY DiversDagboekMaster.Volgnr DESC, "
                              "DiversDagboekMaster.Datum DESC, DiversDagboekMaster.DiversDagboekMasterID DESC");
        // The year is added only in the branch whose SQL has the second placeholder; parameters
        // and question marks must stay equal in number and order.
        p.push_back(boekjaar);
    }
    db::RecordsetOptions o;
    o.baseTable = QStringLiteral("DiversDagboekMaster");
    db::Recordset rs = c.query(sql, p, o);
    rs.disconnect();
    return rs;
}

qint32 ProposedNumber(const db::Recordset& list)
{
    // Reads through bookmarks, so the list's cursor stays where it is. Rows without a number are
    // passed over: empty, 14, 13 gives 15, and a list with no number at all gives 1. The result is
    // the highest number plus 1 only when the list is sorted by descending Volgnr, as EntryList()
    // does for a single year.
    const QVector<db::Bookmark> rows = list.bookmarks();
    for (const db::Bookmark b : rows) {
        const db::Value v = list.valueAt(b, list.fieldIndex(QStringLiteral("Volgnr")));
        if (!v.isNullOrEmpty())
            return qint32(v.toLong()) + 1;
    }
    return 1;
}

std::optional<QString> DateCriterion(const QString& answer)
{
    QString t = answer;
    // An answer without separators is cut by position: "050324" becomes "05-03-24" and "05032024"
    // becomes "05-03-2024". Any other length gives no criterion. An answer with a separator goes
    // to ToDate as typed.
    if (!t.contains(QLatin1Char('-')) && !t.contains(QLatin1Char('/')) && !t.contains(QLatin1Char('.'))) {
        t = t.trimmed();
        if (t.size() == 6)
            t = t.left(2) + QLatin1Char('-') + t.mid(2, 2) + QLatin1Char('-') + t.right(2);
        else if (t.size() == 8)
            t = t.left(2) + QLatin1Char('-') + t.mid(2, 2) + QLatin1Char('-') + t.right(4);
        else
            return std::nullopt;
    }
    const QDate d = core::ToDate(db::Value(t));
    if (!d.isValid())
        return std::nullopt;
    // The date is written in ISO form, so the criterion does not depend on regional settings: 5
    // March 2024 gives "Datum <= #2024-03-05#".
    return QStringLiteral("Datum <= #%1#").arg(d.toString(Qt::ISODate));
}

std::optional<QString> NumberCriterion(const QString& answer)
{
    const std::optional<qint32> n = core::ReadWholeNumber(answer.trimmed());
    if (!n)
        return std::nullopt;
    // In a list of descending numbers the first match is the nearest one at or below n: with 15,
    // 13, 11 and n = 12 the search stops at 11.
    return QStringLiteral("Volgnr <= %1").arg(*n);
}

void SearchFromFirst(db::Recordset& list, const QString& criterion)
{
    if (list.recordCount() == 0)
        return;
    list.moveFirst();
    // After a failed search the cursor is put back on the first row, so a list that is not empty
    // still has a current entry.
    if (!list.find(criterion))
        list.moveFirst();
}

db::Recordset MiscJournals(db::Connection& c)
{
    db::Recordset rs = c.query(QStringLiteral("SELECT DagboekenID, Code, Omschrijving FROM Dagboeken WHERE Code LIKE 'DD%' "
                                              "AND Code <> 'DDO' ORDER BY Code"));
    rs.disconnect();
    return rs;
}

QString DeleteQuestion(db::Connection& c, qint32 masterID)
{
    // The left join keeps an entry whose journal row is missing; its code is then blank in the
    // question. An id without an entry gets only the bare question.
    db::Recordset rs = c.query(QStringLiteral("SELECT DiversDagboekMaster.Volgnr, DiversDagboekMaster.Datum, Dagboeken.Code FROM "
                                              "DiversDagboekMaster LEFT JOIN Dagboeken ON DiversDagboekMaster.DagboekenID = "
                                              "Dagboeken.DagboekenID WHERE DiversDagboekMaster.DiversDagboekMasterID = ?"),
                               {masterID});
    if (rs.eof())
        return QStringLiteral("Doorgaan (Uitvoeren)");
    const qint64 n = c.scalar(QStringLiteral("SELECT COUNT(*) FROM DiversDagboekDetail WHERE DiversDagboekMasterID = ?"), {masterID})
                         .toLong();
    const QString lines = core::CountText(n, QStringLiteral("lijn"), QStringLiteral("lijnen"));
    // The four texts go into one arg() call, so a percent sign inside a value is not taken for a
    // placeholder.
    return QStringLiteral("Verrichting %1 van %2 (dagboek %3) wordt verwijderd, %4.\r\nDoorgaan (Uitvoeren)")
        .arg(rs.value(0).toString(), core::FormatDatum(core::ToDate(rs.value(1))), rs.value(2).toString(), lines);
}

bool OpeningEntryExists(db::Connection& c, int boekjaar, qint32 except)
{
    // There is no condition on DagboekenID: an entry numbered 0 in one journal counts for all of
    // them in that year.
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM Boekjaren INNER JOIN (Boekmaanden INNER JOIN DiversDagboekMaster ON "
                                   "Boekmaanden.BoekmaandenID = DiversDagboekMaster.BoekmaandenID) ON Boekjaren.BoekjarenID = "
                                   "Boekmaanden.BoekjarenID WHERE DiversDagboekMaster.Volgnr = 0 AND Boekjaren.Boekjaar = ? "
                                   "AND DiversDagboekMaster.DiversDagboekMasterID <> ?"),
                    {boekjaar, except})
               .toLong()
        > 0;
}

} // namespace misc
