/*
 * Turns postings on accounts of classes 6 and 7 into the rows of the full account and the twenty
 * lines of the concise one. One filter serves both ways of reading, so the full rows and the sums
 * per account cover the same postings. Both return the same table layout with credit minus debit
 * as the amount, which is why conciseProfitLoss accepts either.
 */
#include "reports/profitloss/ProfitLoss.h"

#include "core/Rounding.h"
#include "platform/db/Connection.h"
#include "reports/ledger/PostingQuery.h"

#include <QHash>

namespace reports {

namespace {

PostingFilter profitLossFilter(const ProfitLossRequest& r)
{
    // Every journal counts, the opening-item journals too: none is looked up.
    PostingFilter f;
    f.vanMaand = r.vanMaand;
    // The last day of the to-month, whichever day of it is given: 1 February 2024 goes to 1 March
    // and back to 29 February. A to-month before the from-month leaves an empty period and so no
    // postings.
    f.totMaand = QDate(r.totMaand.year(), r.totMaand.month(), 1).addMonths(1).addDays(-1);
    // Classes 6 and 7 whatever the account length: "6" up to the last text beginning with "7".
    f.vanRekeningnr = QStringLiteral("6");
    // Gives "799999999", nine characters, so that even the eight-character account "79999999"
    // sorts before it.
    f.totRekeningnr = QStringLiteral("7") + QString(8, QLatin1Char('9'));
    f.kostenplaatsenID = r.kostenplaatsenID;
    // Only the lines on an account of their own reach classes 6 and 7.
    f.onlyKinds = {PostingKind::SalesLine, PostingKind::PurchaseLine, PostingKind::BankOnAccount, PostingKind::MiscOnAccount};
    return f;
}

db::Recordset profitLossTable()
{
    using db::FieldType;
    return db::Recordset({{"Rekeningnr", FieldType::Text, 8}, {"Bedrag", FieldType::Double}, {"RekeningenOmschrijving", FieldType::Text, 50},
                     {"Groep", FieldType::Text}, {"GroepOmschrijving", FieldType::Text}, {"Subgroep", FieldType::Text},
                     {"SubgroepOmschrijving", FieldType::Text}});
}

} // namespace

// Adds one row for each posting the query returns, so an account can occur many times and its
// amount is the sum of its rows. The zero rows only make accounts without postings appear; they
// change no total.
db::Recordset profitLossRows(db::Connection& c, const ProfitLossRequest& r, bool nultotalen)
{
    const PostingFilter f = profitLossFilter(r);
    // Unordered: the rows are put in order of their account below, which is all the printout
    // needs; the server would sort every line, spilling to disk.
    const SqlText q = postingRowsQuery(c.dialect(), f, PostingColumns::Every, false);
    db::Recordset src = c.query(q.sql, q.params);
    db::Recordset t = profitLossTable();
    // Expects account number, description, group, group description, subgroup and subgroup
    // description, in that order. Both callers below must keep to it.
    auto add = [&](const QVector<db::Value>& v, double bedrag) {
        t.addNew();
        t.setValue("Rekeningnr", v[0]);
        t.setValue("Bedrag", bedrag);
        t.setValue("RekeningenOmschrijving", v[1]);
        t.setValue("Groep", v[2].toString());
        t.setValue("GroepOmschrijving", v[3].toString());
        t.setValue("Subgroep", v[4].toString());
        t.setValue("SubgroepOmschrijving", v[5].toString());
        t.update();
    };
    if (nultotalen) {
        const SqlText a = accountsOfRange(f.vanRekeningnr, f.totRekeningnr);
        c.forEachRow(a.sql, a.params, [&](const db::RowView& v) {
            // The positions follow the column order of the accountsOfRange query and have to
            // change along with it.
            add({v.value(1), v.value(2), v.value(5), v.value(6), v.value(7), v.value(8)}, 0.0);
        });
    }
    for (const auto& v : src.getRows(-1, {"Rekeningnr", "Omschrijving", "Groep", "RekeningGroepenOmschrijving", "Subgroep",
                                          "RekeningSubgroepenOmschrijving", "Debet", "Credit"}))
        add(v, v[7].toDouble() - v[6].toDouble());
    t.setSort(QStringLiteral("Rekeningnr"));
    return t;
}

// The adding up is done by accountSums, so there is one row per account and no row for an account
// without postings.
db::Recordset profitLossSums(db::Connection& c, const ProfitLossRequest& r)
{
    db::Recordset t = profitLossTable();
    for (const AccountSums& a : accountSums(c, profitLossFilter(r))) {
        t.addNew();
        t.setValue("Rekeningnr", a.rekeningnr);
        t.setValue("Bedrag", a.credit - a.debet);
        t.setValue("RekeningenOmschrijving", a.omschrijving);
        t.setValue("Groep", a.groep);
        t.setValue("GroepOmschrijving", a.groepOmschrijving);
        t.setValue("Subgroep", a.subgroep);
        t.setValue("SubgroepOmschrijving", a.subgroepOmschrijving);
        t.update();
    }
    t.setSort(QStringLiteral("Rekeningnr"));
    return t;
}

ConciseProfitLoss conciseProfitLoss(const db::Recordset& rows, double voorraad, double afschrijvingen, int decimals)
{
    static const QHash<QString, int> lineOf = {{"70", 1}, {"71", 2}, {"60", 3}, {"61", 6}, {"62", 7}, {"63", 8}, {"64", 9},
                                               {"72", 10}, {"74", 10}, {"65", 12}, {"75", 12}, {"66", 14}, {"76", 14},
                                               {"67", 16}, {"77", 16}, {"68", 18}, {"78", 19}};
    ConciseProfitLoss p;
    auto& b = p.bedrag;
    for (const auto& v : rows.clone().getRows(-1, {"Rekeningnr", "Bedrag"})) {
        const int line = lineOf.value(v[0].toString().left(2), 0);
        if (line && !v[1].isNullOrEmpty())
            b[size_t(line)] += v[1].toDouble();
    }
    b[4] = voorraad;
    b[8] += afschrijvingen;
    auto r = [decimals](double x) { return core::RoundHalfEven(x, decimals); };
    b[5] = r(b[1] + b[2] + b[3] + b[4]);
    b[11] = r(b[5] + b[6] + b[7] + b[8] + b[9] + b[10]);
    b[13] = r(b[11] + b[12]);
    b[15] = r(b[13] + b[14]);
    b[17] = r(b[15] + b[16]);
    b[20] = r(b[17] + b[18] + b[19]);
    p.percent[1] = 100;
    p.omzet = b[1] != 0;
    if (p.omzet)
        for (int i = 2; i <= 20; ++i)
            p.percent[size_t(i)] = r(b[size_t(i)] / b[1] * 100);
    return p;
}

} // namespace reports
