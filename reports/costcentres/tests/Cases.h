#pragma once
// Test bodies run on a file dossier and on a server dossier alike.
#include "Books.h"
#include "platform/db/Recordset.h"
#include "platform/report/Report.h"
#include "reports/costcentres/Queries.h"

#include <gtest/gtest.h>
#include <cmath>
#include <ostream>
#include <tuple>

namespace cctest {

using namespace reports::costcentres;

// ---- List per cost centre ----

struct ListRow {
    QString code;
    int factuurnr;
    QString rekeningnr;
    double betaald;         // -1: no payment
    QDate datumBetaald;
    bool operator==(const ListRow&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const ListRow& r)
{
    return os << r.code.toStdString() << " " << r.factuurnr << " " << r.rekeningnr.toStdString() << " " << r.betaald << " "
              << r.datumBetaald.toString(Qt::ISODate).toStdString();
}

inline QVector<ListRow> listRows(const report::Table& t)
{
    QVector<ListRow> out;
    const int code = t.column("KostenplaatsCode"), nr = t.column("Factuurnr"), rek = t.column("Rekeningnr"),
              betaald = t.column("Betaald"), datum = t.column("DatumBetaald");
    for (const auto& r : t.rows)
        out.push_back({r[code].toString(), r[nr].toInt(), r[rek].toString(),
                       r[betaald].isNullOrEmpty() ? -1 : std::round(r[betaald].toDouble() * 100) / 100, r[datum].toDate()});
    return out;
}

// The three selections, one cost centre and the period's ends, in the report's order: a
// document's payments counted once (S1 has two lines on one account), VAT-payable lines and
// lines without cost centre out, payments through the miscellaneous journal not counted.
inline void listSelections(testsupport::Dossier& d)
{
    db::Connection c = d.connect();
    Books b(c);
    const QDate year0(2024, 1, 1), year1(2024, 12, 31);
    struct Case {
        const char* name;
        LijstKeuze keuze;
        QVector<ListRow> expected;
    };
    const QVector<Case> cases = {
        {"all documents of the period",
         {year0, year1, 0, Selectie::Geen},
         {{"A1", 5, "700000", -1, {}}, {"A1", 1, "700000", 242, {2024, 5, 20}}, {"A1", 3, "700000", 100, {2024, 7, 20}},
          {"B2", 2, "700000", -1, {}}, {"B2", 3, "700000", 100, {2024, 7, 20}}}},
        {"open documents", {year0, year1, 0, Selectie::Openstaand},
         {{"A1", 3, "700000", 100, {2024, 7, 20}}, {"B2", 2, "700000", -1, {}}, {"B2", 3, "700000", 100, {2024, 7, 20}}}},
        {"paid: by the latest bank payment, whatever the document's date", {year0, year1, 0, Selectie::Betaald},
         {{"A1", 9, "700000", 121, {2024, 2, 20}}, {"A1", 1, "700000", 242, {2024, 5, 20}}}},
        {"paid: the last day counts", {QDate(2024, 5, 1), QDate(2024, 5, 20), 0, Selectie::Betaald},
         {{"A1", 1, "700000", 242, {2024, 5, 20}}}},
        {"paid: an earlier payment in the period is not enough", {QDate(2024, 4, 1), QDate(2024, 5, 19), 0, Selectie::Betaald}, {}},
        {"one cost centre", {year0, year1, b.b2, Selectie::Geen},
         {{"B2", 2, "700000", -1, {}}, {"B2", 3, "700000", 100, {2024, 7, 20}}}},
        {"the document's date bounds included", {QDate(2024, 3, 15), QDate(2024, 4, 10), 0, Selectie::Geen},
         {{"A1", 1, "700000", 242, {2024, 5, 20}}, {"B2", 2, "700000", -1, {}}}},
        {"first date after the last", {year1, year0, 0, Selectie::Geen}, {}},
        {"a cost centre without lines", {year0, year1, b.c3, Selectie::Geen}, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(listRows(LijstRows(c, k.keuze)->table()), k.expected);
    }
}

// The totals' columns count a document once per cost centre and once in the whole list.
inline void listTotalsCountDocumentsOnce(testsupport::Dossier& d)
{
    db::Connection c = d.connect();
    Books b(c);
    const report::Table t = LijstRows(c, {QDate(2024, 1, 1), QDate(2024, 12, 31), 0, Selectie::Geen})->table();
    const int code = t.column("KostenplaatsCode");
    double perKp[2] = {0, 0}, betaaldKp[2] = {0, 0}, lijst = 0, betaaldLijst = 0;
    for (const auto& r : t.rows) {
        const int i = r[code].toString() == "A1" ? 0 : 1;
        perKp[i] += r[t.column("BedragKostenplaats")].toDouble();
        betaaldKp[i] += r[t.column("BetaaldKostenplaats")].toDouble();
        lijst += r[t.column("BedragLijst")].toDouble();
        betaaldLijst += r[t.column("BetaaldLijst")].toDouble();
    }
    EXPECT_DOUBLE_EQ(perKp[0], 30 + 242 + 363);
    EXPECT_DOUBLE_EQ(betaaldKp[0], 242 + 100);
    EXPECT_DOUBLE_EQ(perKp[1], -60.5 + 363);
    EXPECT_DOUBLE_EQ(betaaldKp[1], 100);
    EXPECT_DOUBLE_EQ(lijst, 30 + 242 + 363 - 60.5);
    EXPECT_DOUBLE_EQ(betaaldLijst, 242 + 100);

    // A document of another journal with the same number, date, text and total stays a row of
    // its own, without the other's payments.
    b.sale(1, "2024-03", QDate(2024, 3, 15), 1, 242, true, {{"700000", 242, b.a1}}, 5);
    const QVector<ListRow> a1 = listRows(LijstRows(c, {QDate(2024, 3, 1), QDate(2024, 3, 31), b.a1, Selectie::Geen})->table());
    EXPECT_EQ(a1, (QVector<ListRow>{{"A1", 1, "700000", -1, {}}, {"A1", 1, "700000", 242, {2024, 5, 20}}}));
}

// ---- Post-calculation per cost centre ----

struct CalcRow {
    QString code, rekeningnr;
    double debet, credit;
    QString naam;
    bool operator==(const CalcRow&) const = default;
    bool operator<(const CalcRow& o) const
    {
        return std::tie(code, rekeningnr, debet, credit, naam) < std::tie(o.code, o.rekeningnr, o.debet, o.credit, o.naam);
    }
};

inline std::ostream& operator<<(std::ostream& os, const CalcRow& r)
{
    return os << r.code.toStdString() << " " << r.rekeningnr.toStdString() << " " << r.debet << "/" << r.credit << " "
              << r.naam.toStdString();
}

inline QVector<CalcRow> calcRows(db::Connection& c, const NacalculatieKeuze& k)
{
    const report::Table t = NacalculatieRows(c, k, 6);
    QVector<CalcRow> out;
    for (const auto& r : t.rows)
        out.push_back({r[t.column("KostenplaatsCode")].toString(), r[t.column("Rekeningnr")].toString(), r[t.column("Debet")].toDouble(),
                       r[t.column("Credit")].toDouble(), r[t.column("Naam")].toString()});
    std::sort(out.begin(), out.end());
    return out;
}

inline NacalculatieKeuze months(int y0, int m0, int y1, int m1, qint64 kp = -1, bool enkel = false)
{
    NacalculatieKeuze k;
    k.vanMaand = QDate(y0, m0, 1);
    k.totMaand = QDate(y1, m1, 1);
    k.kostenplaatsenID = kp;
    k.enkelVerkoopboek = enkel;
    return k;
}

// The sign of every kind of line: invoice and credit-note lines of sales and purchases, bank
// lines of -100, 0 and 100, miscellaneous debit and credit lines; lines outside classes 6 and 7
// or without cost centre never listed; the booking month decides, not the date.
inline void calcSignTable(testsupport::Dossier& d)
{
    db::Connection c = d.connect();
    Books b(c);
    QVector<CalcRow> expected = {
        {"A1", "604000", 0, 50, "Leverancier Een"},           // purchase credit-note line -50
        {"A1", "604000", 200, 0, "Leverancier Een"},          // purchase invoice line 200
        {"A1", "610000", 0, 30, "Doorrekening"},              // miscellaneous credit of 30
        {"A1", "610000", 15, 0, "Geboekt in december"},       // booked in December, dated 2025
        {"A1", "610000", 100, 0, "Huur atelier"},             // bank line -100 on a cost account
        {"A1", "700000", 0, 30, "Klant Een"},
        {"A1", "700000", 0, 100, "Klant Een"},
        {"A1", "700000", 0, 100, "Klant Een"},
        {"A1", "700000", 0, 220, "Klant Een"},
        {"A1", "700000", 20, 0, "Klant Een"},                 // a negative line of an invoice
        {"B2", "610000", 0, 0, "Nulbedrag"},                  // bank line of 0
        {"B2", "610000", 0, 100, "Terugbetaling"},            // bank line of 100
        {"B2", "610000", 30, 0, "Doorrekening"},              // miscellaneous debit of 30
        {"B2", "700000", 0, 100, "Klant Een"},
        {"B2", "700000", 50, 0, "Klant Een"},                 // sales credit-note line -50
    };
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(calcRows(c, months(2024, 1, 2024, 12)), expected);

    auto count = [&](const NacalculatieKeuze& k) { return calcRows(c, k).size(); };
    EXPECT_EQ(count(months(2024, 1, 2024, 12, b.b2)), 5);
    EXPECT_EQ(count(months(2024, 1, 2024, 12, -1, true)), 7);     // sales lines only
    EXPECT_EQ(count(months(2024, 10, 2024, 10)), 3);
    EXPECT_EQ(count(months(2025, 1, 2025, 1)), 1);                // booked in January, dated 2024
    EXPECT_EQ(count(months(2023, 12, 2023, 12)), 1);              // the 2023 invoice
    EXPECT_EQ(count(months(2024, 6, 2024, 3)), 0);                // first month after the last
    EXPECT_EQ(count(months(2024, 1, 2024, 12, b.c3)), 0);
}

} // namespace cctest
