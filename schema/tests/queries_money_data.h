/*
 * Puts invoices and payments into a dossier through plain SQL inserts, then queries the views and
 * compares each row with answers held in tables. insertMoneyData has to run first and only once:
 * the Keys it returns lead checkPayments, checkCheckUp and checkPaymentDates to their documents,
 * and the exact row counts allow no second set. checkAgeing and checkPartyLists add rows of their
 * own and need no Keys. The value stored for true is a parameter, because the two engines' tests
 * write it differently. Most dates are fixed, but the ageing due dates are counted from the
 * current day.
 */
#pragma once
// A few documents with their payments, and what the payment, check-up and ageing views
// must give for them. Shared by the SQLite and the PostgreSQL tests, so both engines
// are held to one table of answers.
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "schema/tests/SchemaFixtures.h"
#include "tests/support/OlderRows.h"

#include <gtest/gtest.h>

#include <QDate>
#include <climits>
#include <functional>
#include <QStringList>
#include <vector>

namespace moneydata {

// Returns the key of the new row, which the rows below it in the data refer to; parents are
// therefore inserted before their children.
inline qint64 insert(db::Connection& c, const QString& table, const schemafixtures::Values& values)
{
    return schemafixtures::putKey(c, table, values);
}

struct Keys {
    // Indexes start at 0 while the names start at 1: S1 is sales[0] and P4 is purchases[3].
    qint64 sales[5] = {};                   // S1..S5
    qint64 purchases[4] = {};               // P1..P4
    qint64 klant = 0, leverancier = 0;
    // Large enough to stay clear of the few keys generated here; a real document with this key
    // would turn the orphan rows into ordinary ones.
    qint64 gone = 987654;                   // a document key that no document has
};

inline db::Value d(int y, int m, int day) { return db::Value(QDate(y, m, day)); }

// S1 121.00 settled: bank 100 + miscellaneous credit 21 -> balanced.
// S2 50.00 settled: bank 30 + miscellaneous debit 5 (-5) -> paid 25, listed.
// S3 40.00 still open: bank 10 twice and 4 before its due date -> never listed.
// S4 70.00 settled without any payment -> listed, paid 0.
// S5 0.30 settled: 0.10 + 0.20 -> balanced up to rounding noise, not listed.
// P1 200.00 settled: bank -150 + miscellaneous debit 50 -> balanced.
// P2 80.00 settled: bank -60 + miscellaneous credit 10 (-10) -> paid 50, listed.
// P3 20.00 open, no payment.
// P4 35.00 settled without any payment -> listed, paid 0.
// A bank line without a document gives no payment row; a miscellaneous line whose
// document is gone still gives one, without party.
inline Keys insertMoneyData(db::Connection& c, int gintTrue)
{
    Keys k;
    const qint64 jaar = insert(c, "Boekjaren", {{"Boekjaar", 2026}});
    // Invoices are booked in March and their payments in April, so the month a payment view
    // returns shows whether it came from the payment or from the invoice.
    const qint64 maart = insert(c, "Boekmaanden", {{"BoekjarenID", jaar}, {"Boekmaand", d(2026, 3, 1)}, {"Afgesloten", 0}});
    const qint64 april = insert(c, "Boekmaanden", {{"BoekjarenID", jaar}, {"Boekmaand", d(2026, 4, 1)}, {"Afgesloten", 0}});
    const qint64 vd = insert(c, "Dagboeken", {{"Code", "VDT"}, {"Omschrijving", "Verkopen test"}});
    const qint64 id = insert(c, "Dagboeken", {{"Code", "IDT"}, {"Omschrijving", "Aankopen test"}});
    const qint64 bank = insert(c, "Dagboeken", {{"Code", "BKT"}, {"Omschrijving", "Bank test"}});
    const qint64 dd = insert(c, "Dagboeken", {{"Code", "DDT"}, {"Omschrijving", "Diversen test"}});
    k.klant = insert(c, "Klanten", {{"Refnr", 901}, {"Naam", "Janssens"}, {"StrippedNaam", "JANSSENS"}});
    k.leverancier = insert(c, "Leveranciers", {{"Refnr", 902}, {"Naam", "Peeters"}, {"StrippedNaam", "PEETERS"}});

    // All sales share customer, date and due date, leaving number, amount and open flag as the
    // only differences. The due date of 31 March is the base of the overdue days: a payment on 10
    // April is 10 days late.
    auto sale = [&](int nr, double bedrag, bool open) {
        return insert(c, "VerkoopboekMaster",
                      {{"DagboekenID", vd}, {"BoekmaandenID", maart}, {"Factuurnr", nr}, {"KlantenID", k.klant},
                       {"Datum", d(2026, 3, 1)}, {"Vervaldag", d(2026, 3, 31)}, {"Bedrag", bedrag}, {"Soort", "F"},
                       {"Openstaand", open ? gintTrue : 0}});
    };
    k.sales[0] = sale(1, 121.0, false);
    k.sales[1] = sale(2, 50.0, false);
    k.sales[2] = sale(3, 40.0, true);
    k.sales[3] = sale(4, 70.0, false);
    k.sales[4] = sale(5, 0.3, false);
    // Due one day later than the sales, on 1 April. The same booking of 20 April is thus 19 days
    // late here and 20 days late for a sale.
    auto purchase = [&](int nr, double bedrag, bool open) {
        return insert(c, "InkoopboekMaster",
                      {{"DagboekenID", id}, {"BoekmaandenID", maart}, {"Factuurnr", nr}, {"LeveranciersID", k.leverancier},
                       {"Datum", d(2026, 3, 2)}, {"Vervaldag", d(2026, 4, 1)}, {"Bedrag", bedrag}, {"Soort", "F"},
                       {"Openstaand", open ? gintTrue : 0}});
    };
    k.purchases[0] = purchase(11, 200.0, false);
    k.purchases[1] = purchase(12, 80.0, false);
    k.purchases[2] = purchase(13, 20.0, true);
    k.purchases[3] = purchase(14, 35.0, false);

    // The statement is dated 12 April while its lines carry 10 or 11 April or 25 March, so a view
    // that mixes up Datum and Datum_detail gives a visible difference.
    const qint64 uittreksel = insert(c, "FinancieelMaster", {{"DagboekenID", bank}, {"BoekmaandenID", april},
                                                             {"Uittrekselnr", 7}, {"Datum", d(2026, 4, 12)}});
    // The amount stays 0 although its lines carry money: the expected payments are built from the
    // lines alone.
    const qint64 verrichting = insert(c, "FinancieelSubmaster", {{"FinancieelMasterID", uittreksel}, {"Bedrag", 0.0}});
    // Amounts have the sign of the bank account: money from customers is positive, money to
    // suppliers negative. The supplier view turns this round, so -150 is expected back as 150.
    auto bankLine = [&](const char* docColumn, qint64 doc, double bedrag, const db::Value& datum) {
        QVector<QPair<QString, db::Value>> v = {{"FinancieelSubmasterID", verrichting}, {"Datum", datum},
                                                {"Bedrag", bedrag}, {"Info", "bank"}, {"Openstaand", 0}};
        // Without a column name the reference is left out of the insert altogether, instead of
        // storing the 0 passed as doc.
        if (docColumn)
            v.append({docColumn, doc});
        insert(c, "FinancieelDetail", v);
    };
    bankLine("VerkoopboekMasterID", k.sales[0], 100.0, d(2026, 4, 10));
    bankLine("VerkoopboekMasterID", k.sales[1], 30.0, d(2026, 4, 10));
    bankLine("VerkoopboekMasterID", k.sales[2], 10.0, d(2026, 4, 10));
    bankLine("VerkoopboekMasterID", k.sales[2], 10.0, d(2026, 4, 10));     // the same line twice: two rows
    bankLine("VerkoopboekMasterID", k.sales[2], 4.0, d(2026, 3, 25));      // paid before it fell due
    bankLine("VerkoopboekMasterID", k.sales[4], 0.1, d(2026, 4, 10));
    bankLine("InkoopboekMasterID", k.purchases[0], -150.0, d(2026, 4, 11));
    bankLine("InkoopboekMasterID", k.purchases[1], -60.0, d(2026, 4, 11));
    bankLine(nullptr, 0, 999.0, d(2026, 4, 11));

    const qint64 boeking = insert(c, "DiversDagboekMaster", {{"DagboekenID", dd}, {"BoekmaandenID", april},
                                                             {"Datum", d(2026, 4, 20)}, {"Volgnr", 3}});
    // The amount is stored positive and Debet_Credit gives the direction. For a sale, credit
    // counts as paid and debit takes away; for a purchase it is the reverse, so D 50 on P1 is +50
    // and C 10 on P2 is -10.
    auto miscLine = [&](const char* docColumn, qint64 doc, double bedrag, const char* dc) {
        insert(c, "DiversDagboekDetail", {{"DiversDagboekMasterID", boeking}, {"Bedrag", bedrag}, {"Debet_Credit", dc},
                                          {"Info", "divers"}, {docColumn, doc}, {"Openstaand", 0}});
    };
    miscLine("VerkoopboekMasterID", k.sales[0], 21.0, "C");
    miscLine("VerkoopboekMasterID", k.sales[1], 5.0, "D");
    miscLine("VerkoopboekMasterID", k.sales[4], 0.2, "C");
    miscLine("InkoopboekMasterID", k.purchases[0], 50.0, "D");
    miscLine("InkoopboekMasterID", k.purchases[1], 10.0, "C");
    // As an older dossier without enforced references may hold them.
    testsupport::withoutRelations(c, [&] {
        // The foreign keys would refuse a reference to a missing document, hence the surrounding
        // call. Credit on the sales side and debit on the purchase side both come out as +7, so
        // one expected amount serves both views.
        miscLine("VerkoopboekMasterID", k.gone, 7.0, "C");
        miscLine("InkoopboekMasterID", k.gone, 7.0, "D");
    });
    return k;
}

// One payment row as both engines must give it.
struct PaymentRow {
    int doc;                                // index into Keys::sales / Keys::purchases
    double bedrag;
    // Kept as ISO text, so that a mismatch prints readably.
    QString datumDetail, datum, code;
    int volgnr;
    // Days from the document's due date to the date of the payment line, negative when paid early:
    // 25 March against 31 March is -6.
    double vervallen;
    QString info;
};

// Listed by document and then by line date, the order checkPayments asks for. Index 3 is absent
// because S4 has no payment. The two equal rows of S3 must both come back: a view that removed
// duplicates, for instance through UNION instead of UNION ALL, would lose 10.00.
inline const std::vector<PaymentRow>& expectedSalesPayments()
{
    static const std::vector<PaymentRow> rows = {
        {0, 100.0, "2026-04-10", "2026-04-12", "BKT", 7, 10, "bank"},
        {0, 21.0, "2026-04-20", "2026-04-20", "DDT", 3, 20, "divers"},
        {1, 30.0, "2026-04-10", "2026-04-12", "BKT", 7, 10, "bank"},
        {1, -5.0, "2026-04-20", "2026-04-20", "DDT", 3, 20, "divers"},
        {2, 4.0, "2026-03-25", "2026-04-12", "BKT", 7, -6, "bank"},
        {2, 10.0, "2026-04-10", "2026-04-12", "BKT", 7, 10, "bank"},
        {2, 10.0, "2026-04-10", "2026-04-12", "BKT", 7, 10, "bank"},
        {4, 0.1, "2026-04-10", "2026-04-12", "BKT", 7, 10, "bank"},
        {4, 0.2, "2026-04-20", "2026-04-20", "DDT", 3, 20, "divers"},
    };
    return rows;
}

// Only P1 and P2 have payments. Bank amounts appear with their sign turned, and the days count
// from 1 April: 11 April gives 10 and 20 April gives 19.
inline const std::vector<PaymentRow>& expectedPurchasePayments()
{
    static const std::vector<PaymentRow> rows = {
        {0, 150.0, "2026-04-11", "2026-04-12", "BKT", 7, 10, "bank"},
        {0, 50.0, "2026-04-20", "2026-04-20", "DDT", 3, 19, "divers"},
        {1, 60.0, "2026-04-11", "2026-04-12", "BKT", 7, 10, "bank"},
        {1, -10.0, "2026-04-20", "2026-04-20", "DDT", 3, 19, "divers"},
    };
    return rows;
}

inline QString dateText(const db::Value& v) { return v.toDate().toString(Qt::ISODate); }

// Reads the payment view for our documents and compares with the expected rows.
inline void checkPayments(db::Connection& c, bool sales, const Keys& k)
{
    const QString view = sales ? "sp_KlantenRekening_Credit" : "sp_LeveranciersRekening_Debet";
    const QString docId = sales ? "VerkoopboekMasterID" : "InkoopboekMasterID";
    const QString partyId = sales ? "KlantenID" : "LeveranciersID";
    const qint64* docs = sales ? k.sales : k.purchases;
    // Stops short of P4, which has no payment: a row for it would end as an unknown document
    // below.
    const int docCount = sales ? 5 : 3;
    const auto& expected = sales ? expectedSalesPayments() : expectedPurchasePayments();

    // The line whose document is gone must survive the view's joins with the party columns Null.
    // An inner join to the document or the party would drop it and give 0 rows.
    db::Recordset orphan = c.query(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(view, docId), {k.gone});
    ASSERT_EQ(orphan.recordCount(), 1) << view.toStdString();
    EXPECT_DOUBLE_EQ(orphan.value("Bedrag").toDouble(), 7.0);
    EXPECT_TRUE(orphan.value(partyId).isNull());
    EXPECT_TRUE(orphan.value("Refnr").isNull());

    // The row checked above is left out here. Sorting by document key matches the expected tables
    // because keys rise in the order of insertion; rows equal in both key and date are equal in
    // full, so their order can't matter.
    db::Recordset rs = c.query(QStringLiteral("SELECT * FROM %1 WHERE %2 <> ? ORDER BY %2, Datum_detail")
                                   .arg(view, docId), {k.gone});
    std::vector<PaymentRow> got;
    for (; !rs.eof(); rs.moveNext()) {
        const qint64 key = rs.value(docId).toLong();
        // Generated keys vary with what the dossier already held, so each is translated to its
        // place in Keys before it is compared.
        int doc = -1;
        for (int i = 0; i < docCount; ++i)
            if (docs[i] == key)
                doc = i;
        ASSERT_GE(doc, 0) << "a payment row for an unknown document " << key;
        EXPECT_EQ(rs.value(partyId).toLong(), sales ? k.klant : k.leverancier);
        // The month of the payment's booking, not of the invoice, which is booked in March.
        EXPECT_EQ(rs.value("Boekmaand").toDate(), QDate(2026, 4, 1));
        // S3 is the only open document with payments. P3 is open too but has none, so on the
        // purchase side the flag is false throughout. Reading it as a boolean covers both 1 and
        // -1.
        EXPECT_EQ(rs.value("Openstaand").toBool(), sales && doc == 2);
        EXPECT_EQ(rs.value("Refnr").toLong(), sales ? 901 : 902);
        got.push_back({doc, rs.value("Bedrag").toDouble(), dateText(rs.value("Datum_detail")),
                       dateText(rs.value("Datum")), rs.value("Code").toString(), rs.value("Volgnr").toInt(),
                       rs.value("Vervallen").toDouble(), rs.value("Info").toString()});
    }
    // Must be fatal: with more rows than expected, the loop below would read past the end of the
    // expected table.
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(QStringLiteral("%1 row %2").arg(view).arg(i).toStdString());
        EXPECT_EQ(got[i].doc, expected[i].doc);
        EXPECT_DOUBLE_EQ(got[i].bedrag, expected[i].bedrag);
        EXPECT_EQ(got[i].datumDetail, expected[i].datumDetail);
        EXPECT_EQ(got[i].datum, expected[i].datum);
        EXPECT_EQ(got[i].code, expected[i].code);
        EXPECT_EQ(got[i].volgnr, expected[i].volgnr);
        EXPECT_DOUBLE_EQ(got[i].vervallen, expected[i].vervallen);
        EXPECT_EQ(got[i].info, expected[i].info);
    }
}

// The check-up lists exactly the settled documents whose payments differ, one without any
// payment among them.
inline void checkCheckUp(db::Connection& c, bool sales, const Keys& k)
{
    const QString view = sales ? "qr_CheckupVerkoopfacturen" : "qr_CheckupInkoopfacturen";
    const QString docId = sales ? "VerkoopboekMasterID" : "InkoopboekMasterID";
    db::Recordset rs = c.query("SELECT * FROM " + view + " ORDER BY Factuurnr");
    struct Row {
        qint64 id;
        int nr;
        double bedrag, betaald;
    };
    // S2 was paid 30 - 5 = 25 of 50, and P2 60 - 10 = 50 of 80; S4 and P4 were paid nothing.
    const std::vector<Row> want = sales ? std::vector<Row>{{k.sales[1], 2, 50.0, 25.0}, {k.sales[3], 4, 70.0, 0.0}}
                                        : std::vector<Row>{{k.purchases[1], 12, 80.0, 50.0}, {k.purchases[3], 14, 35.0, 0.0}};
    // Also catches rows that don't belong. S5 is the delicate one: in binary floating point 0.1 +
    // 0.2 is not exactly 0.3, so a view that tested for plain inequality would list it as a third
    // row.
    ASSERT_EQ(rs.recordCount(), qint64(want.size())) << view.toStdString();
    for (const Row& r : want) {
        SCOPED_TRACE(r.nr);
        ASSERT_FALSE(rs.eof());
        EXPECT_EQ(rs.value(docId).toLong(), r.id);
        EXPECT_EQ(rs.value("Code").toString(), sales ? "VDT" : "IDT");
        EXPECT_EQ(rs.value("Factuurnr").toLong(), r.nr);
        EXPECT_EQ(rs.value("Naam").toString(), sales ? "Janssens" : "Peeters");
        EXPECT_EQ(rs.value("Refnr").toLong(), sales ? 901 : 902);
        EXPECT_DOUBLE_EQ(rs.value("Bedrag").toDouble(), r.bedrag);
        // Tested apart from the amount, since a Null read as a number could pass for the 0
        // expected of a document without payments.
        EXPECT_FALSE(rs.value("Betaald").isNull());
        EXPECT_DOUBLE_EQ(rs.value("Betaald").toDouble(), r.betaald);
        rs.moveNext();
    }
}

// Payment sums and dates per document, as the open-items printout reads them.
inline void checkPaymentDates(db::Connection& c, const Keys& k)
{
    db::Recordset rs = c.query("SELECT Mx.Bedrag, Mx.SumOfBedrag, Mx.MaxOfDatum, Mn.MinOfDatum "
                               "FROM qr_KlantenRekening_MaxDatum Mx INNER JOIN qr_KlantenRekening_MinDatum Mn "
                               "ON Mx.VerkoopboekMasterID = Mn.VerkoopboekMasterID WHERE Mx.VerkoopboekMasterID = ?",
                               {k.sales[0]});
    // S1 has two payments, yet each view must bring them down to one row per document, or the join
    // would multiply them.
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_DOUBLE_EQ(rs.value("SumOfBedrag").toDouble(), 121.0);
    EXPECT_EQ(rs.value("MaxOfDatum").toDate(), QDate(2026, 4, 20));
    // The earliest date is that of the bank statement, 12 April, not that of its line, 10 April;
    // the latest is the miscellaneous booking of 20 April.
    EXPECT_EQ(rs.value("MinOfDatum").toDate(), QDate(2026, 4, 12));

    // S4 has no payments and must still be listed with its own amount. Sum and date stay Null
    // here, unlike Betaald in the check-up, which is 0.
    rs = c.query("SELECT * FROM qr_KlantenRekening_MaxDatum WHERE VerkoopboekMasterID = ?", {k.sales[3]});
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_DOUBLE_EQ(rs.value("Bedrag").toDouble(), 70.0);
    EXPECT_TRUE(rs.value("SumOfBedrag").isNull());
    EXPECT_TRUE(rs.value("MaxOfDatum").isNull());
}

// The ageing bands, counted back from today; one open invoice per due date.
struct AgeingCase {
    int daysAgo;                            // due date = today - daysAgo; INT_MIN = no due date
    // The one view column that must hold the open amount; the other bands must be 0.
    const char* band;
};

// Tries each closed band at both ends, so a limit shifted by one day moves a case into its
// neighbour: 30 days late is still the first overdue band and 31 is the second. An invoice due
// today, or one without a due date, counts as not overdue.
inline const std::vector<AgeingCase>& ageingCases()
{
    static const std::vector<AgeingCase> cases = {
        {-5, "NietVervallen"}, {0, "NietVervallen"}, {INT_MIN, "NietVervallen"},
        {1, "VervallenMin30"}, {30, "VervallenMin30"},
        {31, "VervallenMin60"}, {60, "VervallenMin60"},
        {61, "VervallenMin90"}, {90, "VervallenMin90"},
        {91, "Vervallen90"},
    };
    return cases;
}

// Each invoice is 100 with a payment of 40, so its open 60 must sit in its band only.
inline void checkAgeing(db::Connection& c, int gintTrue)
{
    // Column names of the view, gone through in full for each invoice so that an amount counted in
    // two bands is noticed.
    const QStringList bands = {"NietVervallen", "VervallenMin30", "VervallenMin60", "VervallenMin90", "Vervallen90"};
    const qint64 jaar = insert(c, "Boekjaren", {{"Boekjaar", 2025}});
    const qint64 maand = insert(c, "Boekmaanden", {{"BoekjarenID", jaar}, {"Boekmaand", d(2025, 1, 1)}, {"Afgesloten", 0}});
    const qint64 vd = insert(c, "Dagboeken", {{"Code", "VDA"}, {"Omschrijving", "Verkopen ouderdom"}});
    const qint64 dd = insert(c, "Dagboeken", {{"Code", "DDA"}, {"Omschrijving", "Diversen ouderdom"}});
    const qint64 klant = insert(c, "Klanten", {{"Refnr", 950}, {"Naam", "Ouderdom"}, {"StrippedNaam", "OUDERDOM"},
                                                 {"Aanhef", "NV"}, {"ISOcode", "BE"}, {"BTWnr", "0123456789"}});
    const qint64 boeking = insert(c, "DiversDagboekMaster", {{"DagboekenID", dd}, {"BoekmaandenID", maand},
                                                             {"Datum", d(2025, 1, 5)}, {"Volgnr", 1}});
    // Read once, so that every due date is counted from the same day.
    const QDate today = QDate::currentDate();
    int nr = 100;
    for (const AgeingCase& a : ageingCases()) {
        // The marker is sorted out before the minus sign is applied, because negating INT_MIN
        // overflows.
        const db::Value due = a.daysAgo == INT_MIN ? db::Value::null() : db::Value(today.addDays(-a.daysAgo));
        // Numbers run from 101 in the order of ageingCases, which lets the sorted result be walked
        // in step with that table.
        const qint64 doc = insert(c, "VerkoopboekMaster",
                                  {{"DagboekenID", vd}, {"BoekmaandenID", maand}, {"Factuurnr", ++nr}, {"KlantenID", klant},
                                   {"Datum", d(2025, 1, 1)}, {"Vervaldag", due}, {"Bedrag", 100.0}, {"Soort", "F"},
                                   {"Openstaand", gintTrue}});
        insert(c, "DiversDagboekDetail", {{"DiversDagboekMasterID", boeking}, {"Bedrag", 40.0}, {"Debet_Credit", "C"},
                                          {"VerkoopboekMasterID", doc}, {"Openstaand", 0}});
    }
    // settled: left out, whatever its payments
    insert(c, "VerkoopboekMaster", {{"DagboekenID", vd}, {"BoekmaandenID", maand}, {"Factuurnr", 199}, {"KlantenID", klant},
                                    {"Datum", d(2025, 1, 1)}, {"Bedrag", 100.0}, {"Soort", "F"}, {"Openstaand", 0}});

    db::Recordset rs = c.query("SELECT * FROM qr_VervaldagenKlanten WHERE KlantenID = ? ORDER BY Factuurnr", {klant});
    // Ten cases, ten rows: the settled invoice 199 must not add an eleventh.
    ASSERT_EQ(rs.recordCount(), int(ageingCases().size()));
    for (const AgeingCase& a : ageingCases()) {
        SCOPED_TRACE(QStringLiteral("due %1 days ago").arg(a.daysAgo).toStdString());
        // This view puts the form of address after the name, whereas the party lists place it in
        // front with two spaces.
        EXPECT_EQ(rs.value("Naam").toString(), "Ouderdom NV");
        EXPECT_EQ(rs.value("BTWnr").toString(), "BE  0123456789");
        for (const QString& b : bands)
            EXPECT_DOUBLE_EQ(rs.value(b).toDouble(), b == a.band ? 60.0 : 0.0) << b.toStdString();
        rs.moveNext();
    }
}

// The composed name and town line of the party lists and labels.
inline qint64 country(db::Connection& c, const QString& code)
{
    // Looks the code up first, so a country the dossier already holds is used as it is and not
    // entered a second time.
    const db::Value id = c.scalar("SELECT LandenID FROM Landen WHERE LandCode = ?", {code});
    return id.isNull() ? insert(c, "Landen", {{"LandCode", code}, {"Naam", code}}) : id.toLong();
}

inline void checkPartyLists(db::Connection& c)
{
    const qint64 gent = insert(c, "Gemeenten", {{"Postnr", "9000"}, {"Gemeente", "Gent"}});
    struct Party {
        const char* naam;
        // For land and gemeente a key or Null; woonplaats is the town typed freely, used when the
        // country is not B.
        db::Value aanhef, land, gemeente, woonplaats;
        const char* listName;
        const char* listTown;
    };
    const db::Value none = db::Value::null();
    // Alfa, in country B, takes its line from the town table and ignores the free text. Beta gets
    // the country code before its free town. Gamma has an empty form of address, which must leave
    // no leading spaces, and no country, so the town stands alone. Delta, in B without a town,
    // must give empty text and not the two separating spaces.
    const std::vector<Party> parties = {
        {"Alfa", "NV", country(c, "B"), gent, "vrij", "NV  Alfa", "9000  Gent"},
        {"Beta", none, country(c, "NL"), none, "Amsterdam", "Beta", "NL Amsterdam"},
        {"Gamma", "", none, none, "Lille", "Gamma", "Lille"},
        {"Delta", none, country(c, "B"), none, none, "Delta", ""},
    };
    // The parties become 801 to 804. Each view's loop starts again from 800 and counts in the same
    // order, which is how a party is found back.
    int refnr = 800;
    for (const Party& p : parties)
        insert(c, "Klanten", {{"Refnr", ++refnr}, {"Naam", p.naam}, {"StrippedNaam", QString(p.naam).toUpper()},
                              {"Aanhef", p.aanhef}, {"LandenID", p.land}, {"GemeentenID", p.gemeente},
                              {"Woonplaats", p.woonplaats}});
    for (const QString view : {"sp_Klanten", "sp_klantenEtiketten"}) {
        refnr = 800;
        for (const Party& p : parties) {
            SCOPED_TRACE((view + " " + p.naam).toStdString());
            db::Recordset rs = c.query("SELECT Naam, Woonplaats FROM " + view + " WHERE Refnr = ?", {++refnr});
            // Fatal, since the values below are read from this row; it also shows that the joins
            // to country and town neither drop nor double a party.
            ASSERT_EQ(rs.recordCount(), 1);
            EXPECT_EQ(rs.value("Naam").toString(), p.listName);
            EXPECT_EQ(rs.value("Woonplaats").toString(), p.listTown);
        }
        // composed columns still compare without regard to case
        EXPECT_EQ(c.scalar("SELECT count(*) FROM " + view + " WHERE Woonplaats = '9000  gent' AND Naam = 'nv  alfa'").toLong(),
                  1);
    }
}

} // namespace moneydata
