/*
 * Fills the two Intrastat tables of a side database from a dossier's purchase and sales lines over
 * a range of months. ExportIdep checks the months, creates the side database when its file is
 * absent, empties both tables and then makes a purchase pass and a sales pass, all in one
 * transaction. In each pass groupQuery builds the grouped SELECT and writeGroups turns its rows
 * into inserts, sending a group with a negative invoice total to the opposite table.
 */
#include "vat/listings/Intrastat.h"

#include "core/Connections.h"
#include "core/SideConnection.h"
#include "core/VatNumber.h"
#include "core/posting/Faults.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "schema/sidedb/SideDatabases.h"

#include <QFileInfo>
#include <cmath>

namespace vat::listings {

namespace {

// Order matters: these lead the SELECT list, and writeGroups reads them back by position.
const char* const kKeys[] = {"Goederencode", "Valuta", "Partnerland", "Vervoerswijze", "AardTransactie",
                             "Referentienr", "Leveringsvoorwaarden", "Gewest"};
const char* const kSums[] = {"Bedrag_valuta", "Nettomassa", "Eenheden", "Factuurwaarde"};

QString groupQuery(const QString& table, const QString& master, bool dispatch)
{
    QStringList keys;
    for (const char* k : kKeys)
        keys << table + QLatin1Char('.') + QLatin1String(k);
    // Sales lines are also split by origin country and partner number, so two partners never share
    // a total.
    if (dispatch)
        keys << table + QStringLiteral(".LandVanOorsprong") << table + QStringLiteral(".BTWnr");
    QStringList sums;
    for (const char* s : kSums)
        sums << QStringLiteral("SUM(%1.%2) AS %2").arg(table, QLatin1String(s));
    // The four-argument arg() substitutes in one pass. For purchases the join reads
    // Aankomst.InkoopboekMasterID = InkoopboekMaster.InkoopboekMasterID.
    return QStringLiteral("SELECT %1, %2 FROM (%3 INNER JOIN Boekmaanden ON Boekmaanden.BoekmaandenID = %3.BoekmaandenID)"
                          " INNER JOIN %4 ON %4.%3ID = %3.%3ID"
                          " WHERE Boekmaanden.Boekmaand >= ? AND Boekmaanden.Boekmaand <= ? GROUP BY %1")
        .arg(keys.join(QStringLiteral(", ")), sums.join(QStringLiteral(", ")), master, table);
}

db::Value asText(const db::Value& v) { return v.isNullOrEmpty() ? db::Value::null() : db::Value(v.toString()); }
db::Value orEmpty(const db::Value& v) { return v.isNullOrEmpty() ? db::Value(QString()) : db::Value(v.toString()); }

// Writes the groups of one query; returns how many went to each target table.
void writeGroups(db::Connection& dossier, db::Connection& out, const QString& query, bool dispatch, const QDate& van,
                 const QDate& tot, IntrastatResultaat& res)
{
    db::Recordset rs = dossier.query(query, {van, tot});
    const int nKeys = int(std::size(kKeys));
    for (; !rs.eof(); rs.moveNext()) {
        const double factuurwaarde = rs.value(QStringLiteral("Factuurwaarde")).toDouble();
        const bool reversed = factuurwaarde < 0;
        // True when exactly one of the two holds: a sales group of -250 goes to Aankomst, a
        // purchase group of -250 to Verzending.
        const bool toVerzending = dispatch != reversed;
        // Factuurwaarde alone decides the sign for every sum, so -250 with a mass of -12 is stored
        // as 250 and 12.
        const double sign = reversed ? -1.0 : 1.0;
        QStringList cols;
        db::Params p;
        auto put = [&](const QString& col, const db::Value& v) {
            cols << col;
            p << v;
        };
        for (int i = 0; i < nKeys; ++i) {
            const QString k = QLatin1String(kKeys[i]);
            const db::Value v = rs.value(i);
            if (k == QLatin1String("Referentienr") && dispatch && !reversed)
                put(k, orEmpty(v));
            else
                put(k, asText(v));
        }
        // A sum that is null stays null instead of becoming 0.
        auto sumOf = [&](const char* name) {
            const db::Value v = rs.value(QLatin1String(name));
            return v.isNullOrEmpty() ? db::Value::null() : db::Value(sign * v.toDouble());
        };
        const db::Value valuta = sumOf("Bedrag_valuta");
        // A zero currency amount is stored as null, like a missing one.
        put(QStringLiteral("Bedrag_valuta"), !valuta.isNull() && valuta.toDouble() != 0 ? valuta : db::Value::null());
        put(QStringLiteral("Nettomassa"), sumOf("Nettomassa"));
        const db::Value eenheden = sumOf("Eenheden"), waarde = sumOf("Factuurwaarde");
        // Rounding comes after summing and sign reversal, halves away from zero: -1250.5 becomes
        // 1250.5, then 1251.
        put(QStringLiteral("Eenheden"), eenheden.isNull() ? eenheden : db::Value(qint64(std::llround(eenheden.toDouble()))));
        put(QStringLiteral("Factuurwaarde"), waarde.isNull() ? waarde : db::Value(qint64(std::llround(waarde.toDouble()))));
        // The purchase query does not select these two columns, so a reversed purchase in
        // Verzending goes without them.
        if (dispatch && !reversed) {
            put(QStringLiteral("LandVanOorsprong"), orEmpty(rs.value(QStringLiteral("LandVanOorsprong"))));
            // The partner's number as the files write every VAT number: no blank, no separator, capitals.
            put(QStringLiteral("BTWnr"), core::BtwZonderScheiding(orEmpty(rs.value(QStringLiteral("BTWnr"))).toString()).toUpper());
        }
        const QString target = toVerzending ? QStringLiteral("Verzending") : QStringLiteral("Aankomst");
        QStringList marks;
        for (int i = 0; i < cols.size(); ++i)
            marks << QStringLiteral("?");
        out.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(target, cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))), p);
        engine::faults::reached(toVerzending ? "Intrastat.Verzending" : "Intrastat.Aankomst");
        (toVerzending ? res.verzendingen : res.aankomsten)++;
    }
}

} // namespace

IntrastatResultaat ExportIdep(db::Connection& dossier, const QString& intrastatPath, const QDate& van, const QDate& tot)
{
    if (!van.isValid() || !tot.isValid())
        throw db::Error(db::err::Generic, QStringLiteral("Van maand en tot maand: een geldige maand"));
    if (!QFileInfo::exists(intrastatPath)) {
        const sidedb::Outcome o = sidedb::CreateIntrastat(QFileInfo(intrastatPath).absolutePath());
        if (!o.ok())
            throw db::Error(db::err::Generic, o.message());
    }
    // Expects tot to be the first of its month: 1 March gives 1 April, then 31 March.
    const QDate einde = tot.addMonths(1).addDays(-1);
    db::Connection out(core::SideConnectionString(intrastatPath));
    IntrastatResultaat res;
    db::Transaction t(out);
    // Both tables must be emptied before either pass, since each pass can write to both.
    out.execute(QStringLiteral("DELETE FROM Aankomst"));
    out.execute(QStringLiteral("DELETE FROM Verzending"));
    engine::faults::reached("Intrastat.Leegmaken");
    writeGroups(dossier, out, groupQuery(QStringLiteral("Aankomst"), QStringLiteral("InkoopboekMaster"), false), false, van, einde, res);
    writeGroups(dossier, out, groupQuery(QStringLiteral("Verzending"), QStringLiteral("VerkoopboekMaster"), true), true, van, einde, res);
    engine::faults::reached("commit");
    t.commit();
    return res;
}

} // namespace vat::listings
