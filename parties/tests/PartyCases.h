/*
 * Seeds parties, documents and payments and checks the account and the list against totals and
 * orders worked out by hand. The helpers take a Kind and get table and key names from
 * parties::reg, so one case serves customers and suppliers. Both cases first activate the dossier
 * they are given and only then call OpenDossier, which takes no argument and so depends on that
 * order.
 */
#pragma once
// Cases of the registers' plain classes that must hold on a file dossier and a server dossier.
#include "core/Checks.h"
#include "core/Connections.h"
#include "core/Globals.h"
#include "parties/Registers.h"
#include "tests/support/DossierFixture.h"

#include <QDate>
#include <gtest/gtest.h>

namespace partytest {

using parties::Kind;

// The key is read on the same connection straight after the insert; another insert in between
// would give the wrong one. The free functions here are inline because more than one test source
// includes this header.
inline qint64 insert(db::Connection& c, const QString& sql, const db::Params& p = {})
{
    c.execute(sql, p);
    return c.lastInsertId();
}

// Every party of the register gone: the settings' daily-receipts customer (the template's
// customer 1) names none first.
inline void emptyRegister(db::Connection& c, Kind k)
{
    if (k == Kind::Klant)
        c.execute(QStringLiteral("UPDATE ParametersBoekhouding SET KlantenID_Dagontvangsten = NULL"));
    c.execute(QStringLiteral("DELETE FROM %1").arg(parties::reg(k).table));
}

// Used in failure messages and as the suffix of the parameterized test names, so it may hold only
// letters, digits and underscores.
inline const char* name(Kind k) { return k == Kind::Klant ? "klant" : "leverancier"; }

// A party with the columns a list needs; returns its key.
inline qint64 addParty(db::Connection& c, Kind k, qint32 refnr, const QString& naam, const QString& extra = {},
                       const db::Params& extraValues = {})
{
    // The columns in extra and the values in extraValues must match in number and order. With
    // "GemeentenID, Info" the insert gets 7 columns and 7 values, of which 5 are bound and 2 are
    // the fixed 1s for Status and TalenID.
    const QString t = parties::reg(k).table;
    QString cols = "Refnr, Naam, StrippedNaam, Status, TalenID";
    QString marks = "?, ?, ?, 1, 1";
    for (const QString& e : extra.split(',', Qt::SkipEmptyParts)) {
        cols += ", " + e.trimmed();
        marks += ", ?";
    }
    // StrippedNaam is worked out here because the name order and the name search run on it: "De
    // Smet bvba" is stored as DESMETBVBA.
    db::Params p = {qint64(refnr), naam, core::StrippedStr(naam)};
    p += extraValues;
    return insert(c, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(t, cols, marks), p);
}

// Documents of one party in two months with payments: invoice 1 (100, open, paid 30 + 20),
// invoice 2 (50, settled, paid 50), credit note 3 (-10, open, newest month, refunded: a payment
// of -10), invoice 4 (40, open, unpaid).
struct Documents {
    // The digit in each name is the document's Factuurnr; the values are row keys.
    qint64 party = 0, f1 = 0, f2 = 0, c3 = 0, f4 = 0;

    Documents(db::Connection& c, Kind k)
    {
        const bool sales = k == Kind::Klant;
        party = addParty(c, k, 500, "Rekening Houder");
        addParty(c, k, 501, "Andere Partij");
        const qint64 jaar = insert(c, "INSERT INTO Boekjaren (Boekjaar, Afgesloten) VALUES (2024, 0)");
        const qint64 jan = insert(c, "INSERT INTO Boekmaanden (BoekjarenID, Boekmaand, Afgesloten) VALUES (?, ?, 0)",
                                  {jaar, db::Value(QDate(2024, 1, 1))});
        const qint64 feb = insert(c, "INSERT INTO Boekmaanden (BoekjarenID, Boekmaand, Afgesloten) VALUES (?, ?, 0)",
                                  {jaar, db::Value(QDate(2024, 2, 1))});
        const QString doc = parties::reg(k).documents;
        // The same insert runs on both engines, so the value for "open" comes from the dialect.
        const int yes = c.dialect().trueValue();
        const QString sql = QStringLiteral("INSERT INTO %1 (DagboekenID, BoekmaandenID, Factuurnr, Datum, Bedrag, Soort, "
                                           "DocumentTypesID, Openstaand, %2) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)")
                                .arg(doc, parties::reg(k).key);
        const int journal = sales ? 1 : 2;
        f1 = insert(c, sql, {journal, jan, 1, db::Value(QDate(2024, 1, 5)), 100.0, "F", 1, yes, party});
        f2 = insert(c, sql, {journal, jan, 2, db::Value(QDate(2024, 1, 6)), 50.0, "F", 1, 0, party});
        // Booked in February, while invoice 4 is in January. An order by number alone would give
        // 4, 3, 2, 1 and not the 3, 4, 2, 1 that checkAccount expects.
        c3 = insert(c, sql, {journal, feb, 3, db::Value(QDate(2024, 2, 6)), -10.0, "C", 2, yes, party});
        f4 = insert(c, sql, {journal, jan, 4, db::Value(QDate(2024, 1, 9)), 40.0, "F", 1, yes, party});

        const qint64 bank = insert(c, "INSERT INTO Dagboeken (Code, Omschrijving) VALUES ('BNK', 'Bank')");
        // A payment line needs a chain above it: journal, statement, submaster, detail. All
        // payments hang under this one statement of 1 February, whatever their own date.
        const qint64 fm = insert(c, "INSERT INTO FinancieelMaster (DagboekenID, BoekmaandenID, Uittrekselnr, Datum, Dagsaldo) "
                                    "VALUES (?, ?, 7, ?, 0)",
                                 {bank, feb, db::Value(QDate(2024, 2, 1))});
        const qint64 sub = insert(c, "INSERT INTO FinancieelSubmaster (FinancieelMasterID, Bedrag) VALUES (?, 0)", {fm});
        const QString fd = QStringLiteral("INSERT INTO FinancieelDetail (FinancieelSubmasterID, Datum, Categorie, Bedrag, "
                                          "VerkoopboekMasterID, InkoopboekMasterID) VALUES (?, ?, ?, ?, ?, ?)");
        // A line names its document in one of two columns and leaves the other null:
        // VerkoopboekMasterID for customers, InkoopboekMasterID for suppliers. A payment of 20 is
        // stored as 20 for a customer and -20 for a supplier; the refund of -10 becomes +10 for a
        // supplier.
        auto pay = [&](double amount, qint64 docId, const QDate& d) {
            // a supplier payment is a negative bank line
            const db::Value v = sales ? db::Value(amount) : db::Value(-amount);
            insert(c, fd, {sub, db::Value(d), sales ? "K" : "L", v, sales ? db::Value(docId) : db::Value::null(),
                           sales ? db::Value::null() : db::Value(docId)});
        };
        pay(20.0, f1, QDate(2024, 2, 3));
        pay(30.0, f1, QDate(2024, 2, 1));
        pay(50.0, f2, QDate(2024, 2, 2));
        pay(-10.0, c3, QDate(2024, 2, 7));
    }
};

// The account with this number, added when the dossier has none.
inline qint64 account(db::Connection& c, const QString& nr)
{
    const db::Value v = c.scalar("SELECT RekeningenID FROM Rekeningen WHERE Rekeningnr = ?", {nr});
    if (!v.isNullOrEmpty())
        return v.toLong();
    return insert(c, "INSERT INTO Rekeningen (Rekeningnr, Omschrijving) VALUES (?, 'Test')", {nr});
}

// Starts from the first row whatever the current position, so the result shows the order of the
// whole recordset.
inline QStringList column(db::Recordset rs, const QString& field)
{
    QStringList out;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        out << rs.value(field).toString();
    return out;
}

// The account tab: totals, order, payments under their documents, open only, and a party without any.
inline void checkAccount(testsupport::Dossier& d, Kind k)
{
    d.activate();
    db::Connection c = core::OpenDossier();
    const Documents docs(c, k);
    const QString docId = parties::reg(k).documents + "ID";

    parties::Account all = parties::readAccount(c, k, docs.party, false);
    // Debet is 100 + 50 + 40 - 10 = 180, credit 20 + 30 + 50 - 10 = 90. The credit note and its
    // refund lower both sides instead of changing over.
    EXPECT_DOUBLE_EQ(all.debet, 180.0) << name(k);
    EXPECT_DOUBLE_EQ(all.credit, 90.0) << name(k);
    EXPECT_DOUBLE_EQ(all.saldo, 90.0) << name(k);
    // newest month first; within a month "F" before "C", numbers descending
    EXPECT_EQ(column(all.documents, "Factuurnr"), QStringList({"3", "4", "2", "1"})) << name(k);
    // The star marks the settled document: invoice 2, third in this order.
    EXPECT_EQ(column(all.documents, "Openst"), QStringList({" ", " ", "*", " "})) << name(k);
    // each document's own payments with their sign: the credit note's refund is negative
    // (invoice 1's two share their statement's date, so their order is the engine's)
    all.documents.moveLast();
    QStringList amounts = column(all.documents.childRows("Betalingen"), "Bedrag");
    amounts.sort();
    EXPECT_EQ(amounts, QStringList({"20", "30"})) << name(k);
    all.documents.moveFirst();
    EXPECT_EQ(column(all.documents.childRows("Betalingen"), "Bedrag"), QStringList({"-10"})) << name(k);

    parties::Account open = parties::readAccount(c, k, docs.party, true);
    // Without invoice 2 debet is 180 - 50 = 130 and credit 90 - 50 = 40. The balance stays 90,
    // because a settled document adds as much to one side as to the other.
    EXPECT_DOUBLE_EQ(open.debet, 130.0) << name(k);
    EXPECT_DOUBLE_EQ(open.credit, 40.0) << name(k);
    EXPECT_DOUBLE_EQ(open.saldo, 90.0) << name(k);
    EXPECT_EQ(column(open.documents, "Factuurnr"), QStringList({"3", "4", "1"})) << name(k);

    const qint64 none = addParty(c, k, 900, "Zonder Documenten");
    parties::Account empty = parties::readAccount(c, k, none, false);
    // A party without documents must give plain zeros; each total has to print as a bare 0.
    EXPECT_EQ(QString::number(empty.debet) + QString::number(empty.credit) + QString::number(empty.saldo), "000")
        << name(k);
    EXPECT_EQ(empty.documents.recordCount(), 0) << name(k);
}

// The list with its start texts and filter conditions.
inline void checkListAndFilter(testsupport::Dossier& d, Kind k)
{
    d.activate();
    db::Connection c = core::OpenDossier();
    // The expected lists below name every row, so parties the dossier brings along have to go
    // first.
    emptyRegister(c, k);
    const qint64 gent = insert(c, "INSERT INTO Gemeenten (Postnr, Gemeente) VALUES ('9000', 'Gent')");
    const qint64 brugge = insert(c, "INSERT INTO Gemeenten (Postnr, Gemeente) VALUES ('8000', 'Brugge')");
    // The numbers are dealt so that the orders differ: by number the list runs Smet-Peeters,
    // O'Brien, De Smet, Zeeman, by name De Smet comes first.
    addParty(c, k, 3, "De Smet bvba", "GemeentenID, Info", {gent, "vaste klant"});
    addParty(c, k, 1, "Smet-Peeters", "GemeentenID, Info", {brugge, "nieuw"});
    addParty(c, k, 2, "O'Brien & Co", "GemeentenID, Info", {gent, "O'Brien"});
    addParty(c, k, 4, "Zeeman", "GemeentenID, Info", {brugge, "Zomer"});

    struct Start { int sort; QString start; QStringList names; QString current; };
    // Start texts are matched in stripped form: "smet-" counts as SMET, and " .-" leaves nothing
    // and acts as no start text. "zz" lies after all names, so the list opens on its last row. In
    // the order by number "zeeman" is no number and the list opens on its first row.
    QVector<Start> starts = {
        {parties::kSortNaam, "", {"DESMETBVBA", "OBRIENCO", "SMETPEETERS", "ZEEMAN"}, "DESMETBVBA"},
        {parties::kSortNaam, "smet-", {"SMETPEETERS"}, "SMETPEETERS"},
        {parties::kSortNaam, "o'b", {"OBRIENCO"}, "OBRIENCO"},
        // none begins with it: the whole list, on the first at or after it
        {parties::kSortNaam, "p", {"DESMETBVBA", "OBRIENCO", "SMETPEETERS", "ZEEMAN"}, "SMETPEETERS"},
        {parties::kSortNaam, "zz", {"DESMETBVBA", "OBRIENCO", "SMETPEETERS", "ZEEMAN"}, "ZEEMAN"},
        {parties::kSortNaam, " .-", {"DESMETBVBA", "OBRIENCO", "SMETPEETERS", "ZEEMAN"}, "DESMETBVBA"},
        {parties::kSortNr, "zeeman", {"SMETPEETERS", "OBRIENCO", "DESMETBVBA", "ZEEMAN"}, "SMETPEETERS"},
    };
    if (k == Kind::Klant) {
        // Case does not matter: "VASTE" finds "vaste klant". The info order nieuw, O'Brien, vaste
        // klant, Zomer happens to be the order by number too, and "eu" occurs inside "nieuw".
        starts.push_back({parties::kSortInfo, "VASTE", {"DESMETBVBA"}, "DESMETBVBA"});
        // none begins with "eu": the whole list, on the first info containing it
        starts.push_back({parties::kSortInfo, "eu", {"SMETPEETERS", "OBRIENCO", "DESMETBVBA", "ZEEMAN"}, "SMETPEETERS"});
    }
    for (const Start& s : starts) {
        parties::LoadedList l = parties::loadList(c, k, s.sort, s.start, {});
        EXPECT_EQ(column(l.rs, "StrippedNaam"), s.names) << name(k) << " " << s.start.toStdString();
        // Loaded again because column() has run through the rows, and the next check is about the
        // position that loadList itself leaves.
        l = parties::loadList(c, k, s.sort, s.start, {});
        ASSERT_FALSE(l.rs.eof()) << name(k) << " " << s.start.toStdString();
        EXPECT_EQ(l.rs.value("StrippedNaam").toString(), s.current) << name(k) << " " << s.start.toStdString();
    }

    const QString groups = k == Kind::Klant ? "TxtKlantenGroepen1" : "TxtLeveranciersGroepen1";
    struct Filter { QStringList controls, texts; QStringList names; bool dropped; };
    // Texts match inside a field, so "smet" finds both De Smet and Smet-Peeters, and a second
    // condition narrows that to one. The last two filters match no party: then the whole list is
    // expected back with filterDropped set, not an empty list.
    const QVector<Filter> filters = {
        {{"TxtNaam"}, {"smet"}, {"DESMETBVBA", "SMETPEETERS"}, false},
        {{"TxtNaam", "TxtGemeente"}, {"smet", "gen"}, {"DESMETBVBA"}, false},
        {{"TxtInfo"}, {"o'brien"}, {"OBRIENCO"}, false},
        {{"TxtPostnr"}, {"8000"}, {"SMETPEETERS", "ZEEMAN"}, false},
        {{"TxtRefnr"}, {"4"}, {"ZEEMAN"}, false},
        {{"TxtNaam"}, {"' OR 1=1 --"}, {"DESMETBVBA", "OBRIENCO", "SMETPEETERS", "ZEEMAN"}, true},
        {{groups}, {"x"}, {"DESMETBVBA", "OBRIENCO", "SMETPEETERS", "ZEEMAN"}, true},
    };
    for (const Filter& f : filters) {
        parties::ListCondition cond;
        for (int i = 0; i < f.controls.size(); ++i) {
            auto one = parties::filterCondition(k, f.controls[i], f.texts[i]);
            ASSERT_TRUE(one.has_value()) << f.controls[i].toStdString();
            cond.andAlso(*one);
        }
        parties::LoadedList l = parties::loadList(c, k, parties::kSortNaam, "", cond);
        EXPECT_EQ(column(l.rs, "StrippedNaam"), f.names) << name(k) << " " << f.texts.join('|').toStdString();
        EXPECT_EQ(l.filterDropped, f.dropped) << name(k) << " " << f.texts.join('|').toStdString();
    }
    // A number field with "12a" yields no condition and sets the flag. TxtMemo yields none for an
    // ordinary text, as it is not a field to filter on.
    bool refused = false;
    EXPECT_FALSE(parties::filterCondition(k, "TxtRefnr", "12a", &refused).has_value());
    EXPECT_TRUE(refused);
    EXPECT_FALSE(parties::filterCondition(k, "TxtMemo", "x").has_value());
}

} // namespace partytest
