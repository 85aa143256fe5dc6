/*
 * Constructing Books prepares the months, journal, accounts, sales rate rows and file identity
 * that the documents refer to, and keeps their keys in maps. After that klant() adds a customer
 * and sale() books a document on the key it returns, looking up month, accounts and rates by their
 * text. customerYear and intraQuarter use these two calls to fill a database with fixed cases
 * whose sums the tests state as literals, so a changed amount here changes expected rows, file
 * records and totals elsewhere.
 */
#pragma once
// A small sales journal for the listings, the same on both engines: customers of every kind
// the listings tell apart, and a writer for sales documents and Intrastat lines.
#include "platform/db/Connection.h"

#include <QDate>
#include <QMap>
#include <QString>
#include <QVector>

namespace listtest {

// Keeps a null pointer apart from "": the first is stored as NULL, the second as an empty text.
// The books need both, since Hermans has a null number and Nys an empty one.
inline db::Value textOrNull(const char* s) { return s ? db::Value(QString::fromUtf8(s)) : db::Value::null(); }

// Holds the connection by reference, so the connection must outlive the Books built on it.
struct Books {
    db::Connection& c;
    QMap<QString, qint64> maand;           // "2024-04" -> BoekmaandenID
    QMap<QString, qint64> rek;             // account number -> RekeningenID
    QMap<QString, qint64> code;            // "EG" -> its sales rate row
    qint64 dagboek = 0;
    // Last invoice number given out. The Intrastat test raises it too for its own documents, so
    // numbers do not repeat within one Books.
    int nr = 0;

    explicit Books(db::Connection& cn) : c(cn)
    {
        // Two years are needed because a document dated in 2024 may be booked in a month of 2025,
        // as one of Lemmens is.
        for (int y : {2024, 2025}) {
            const qint64 j = c.insertReturningKey(QStringLiteral("INSERT INTO Boekjaren (Boekjaar, Afgesloten) VALUES (?, 0)"), {y});
            for (int m = 1; m <= 12; ++m)
                maand[QDate(y, m, 1).toString(QStringLiteral("yyyy-MM"))] = c.insertReturningKey(
                    QStringLiteral("INSERT INTO Boekmaanden (BoekjarenID, Boekmaand, Afgesloten) VALUES (?, ?, 0)"), {j, QDate(y, m, 1)});
        }
        dagboek = c.insertReturningKey(QStringLiteral("INSERT INTO Dagboeken (Code, Omschrijving) VALUES ('VLT', 'Verkopen listing')"));
        // An account already in the database is reused by its number; only a lacking one is
        // inserted, with the number as its description as well.
        for (const char* a : {"700000", "709000", "709100", "451000", "400000"}) {
            const db::Value id = c.scalar(QStringLiteral("SELECT RekeningenID FROM Rekeningen WHERE Rekeningnr = ?"), {a});
            rek[QString::fromLatin1(a)] = id.isNullOrEmpty()
                ? c.insertReturningKey(QStringLiteral("INSERT INTO Rekeningen (Rekeningnr, Omschrijving) VALUES (?, ?)"), {a, a})
                : id.toLong();
        }
        for (const char* k : {"EG", "EW", "ES", "21"}) {
            const db::Value id = c.scalar(QStringLiteral("SELECT BTWvoetenPerCode_Verkoop.BTWvoetenPerCode_VerkoopID FROM BTWvoetenPerCode_Verkoop "
                                                         "INNER JOIN BTWcodes_Verkoop ON BTWcodes_Verkoop.BTWcodes_VerkoopID = "
                                                         "BTWvoetenPerCode_Verkoop.BTWcodes_VerkoopID WHERE BTWcodes_Verkoop.BTWcode = ?"),
                                          {k});
            // Without a rate row for the code, both the code and a rate row under it are inserted.
            // The map keeps the key of the rate row, not of the code, because that is what a
            // detail line stores.
            if (id.isNullOrEmpty()) {
                const qint64 cid = c.insertReturningKey(QStringLiteral("INSERT INTO BTWcodes_Verkoop (BTWcode) VALUES (?)"), {k});
                code[QString::fromLatin1(k)] = c.insertReturningKey(
                    QStringLiteral("INSERT INTO BTWvoetenPerCode_Verkoop (BTWcodes_VerkoopID) VALUES (?)"), {cid});
            } else {
                code[QString::fromLatin1(k)] = id.toLong();
            }
        }
        // The number is typed with a dot and a dash on purpose: the files must show it as
        // 0999888777.
        c.execute(QStringLiteral("UPDATE Dossier SET Dossiernaam = 'Boekhouding Janssens BV', Adres = 'Kerkstraat 1', "
                                 "Woonplaats = '9000 Gent', ISOcode = 'BE', BTWnr = '0999.888-777', eMail = 'info@janssens.be', "
                                 "Telefoonnr = '09 123 45 67'"));
    }

    qint64 klant(const char* naam, const char* iso, const char* btwnr, const char* woonplaats = "Stad")
    {
        // Static, so it runs on across every Books in the process. A customer's street and
        // telephone number therefore depend on how many customers were made before, and a test
        // that needs an address must read it back from Klanten.
        static int refnr = 9000;
        return c.insertReturningKey(QStringLiteral("INSERT INTO Klanten (Refnr, Naam, Adres, Woonplaats, ISOcode, BTWnr, Telefoonnr) "
                                                   "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                                    {++refnr, naam, QStringLiteral("Straat %1").arg(refnr), woonplaats, textOrNull(iso), textOrNull(btwnr),
                                     QStringLiteral("0%1").arg(refnr)});
    }

    // One detail line. Without a code the line is stored with a null rate row, which is how the
    // customer listing's documents are written.
    struct L {
        const char* rekening;
        double bedrag;
        const char* code = nullptr;
    };

    // The date and the booking month are given separately, so a document can be dated in one
    // period and booked in another. The header amount stays 0; the amounts stand in the lines
    // only. A month, account or code that the constructor did not prepare is looked up as key 0,
    // so add it there first.
    qint64 sale(qint64 klant, const QDate& datum, const QString& boekmaand, const QVector<L>& lines)
    {
        const qint64 id = c.insertReturningKey(QStringLiteral("INSERT INTO VerkoopboekMaster (DagboekenID, BoekmaandenID, Factuurnr, KlantenID, "
                                                              "Datum, Bedrag, Soort) VALUES (?, ?, ?, ?, ?, 0, 'F')"),
                                               {dagboek, maand.value(boekmaand), ++nr, klant, datum});
        for (const L& l : lines)
            c.insertReturningKey(QStringLiteral("INSERT INTO VerkoopboekDetail (VerkoopboekMasterID, RekeningenID, BTWvoetenPerCode_VerkoopID, "
                                                "Bedrag) VALUES (?, ?, ?, ?)"),
                                 {id, rek.value(QString::fromLatin1(l.rekening)),
                                  l.code ? db::Value(code.value(QString::fromLatin1(l.code))) : db::Value::null(), l.bedrag});
        return id;
    }
};

// Customers and documents for the customer listing of 2024 (minimum 250).
inline void customerYear(Books& b)
{
    const QDate mrt(2024, 3, 5);
    // Aerts and Baert make one row: 1000 + 250 = 1250 turnover and 210 + 52.5 = 262.5 VAT.
    b.sale(b.klant("Aerts", "BE", "0123.456.789"), mrt, "2024-03", {{"700000", 1000}, {"451000", 210}});
    b.sale(b.klant("Baert", "BE", "0123.456.789"), mrt, "2024-03", {{"700000", 250}, {"451000", 52.5}});
    b.sale(b.klant("Claes", "BE", "0200-000-001"), mrt, "2024-03", {{"700000", 250}});
    // One cent under the minimum of 250, so no row is expected for Dierckx.
    b.sale(b.klant("Dierckx", "BE", "0300000001"), mrt, "2024-03", {{"700000", 249.99}});
    b.sale(b.klant("Engels", "BE", "0400000001"), mrt, "2024-03", {{"700000", -100}, {"451000", -21}});
    b.sale(b.klant("Fiers", "BE", "0500000001 "), mrt, "2024-03", {{"700000", 200}});
    b.sale(b.klant("Goossens", "BE", "0500000001"), mrt, "2024-03", {{"700000", 100}});
    // Hermans, Ickx and Nys are the customers expected among the missing numbers. Nys, with a
    // turnover of 10, shows that the minimum plays no part there.
    b.sale(b.klant("Hermans", "BE", nullptr), mrt, "2024-03", {{"700000", 500}});
    b.sale(b.klant("Ickx", "", "123"), mrt, "2024-03", {{"700000", 500}});
    // A foreign customer with a number belongs in neither result, however large the turnover.
    b.sale(b.klant("Jacobs", "NL", "123456789B01"), mrt, "2024-03", {{"700000", 500}, {"451000", 105}});
    b.sale(b.klant("Kools", "BE", "0600000001"), mrt, "2024-03", {{"709000", 1000}, {"709100", 300}});
    const qint64 lemmens = b.klant("Lemmens", "BE", "0700000001");
    // The document date decides the year here: the 400 dated 31 December 2024 counts although
    // booked in 2025, and the 999 dated 1 January 2025 does not although booked in December 2024.
    b.sale(lemmens, QDate(2024, 12, 31), "2025-01", {{"700000", 400}});
    b.sale(lemmens, QDate(2025, 1, 1), "2024-12", {{"700000", 999}});
    b.sale(b.klant("Mertens", "BE", "0800000001"), mrt, "2024-03", {{"700000", 1234.56}, {"400000", 77}});
    b.sale(b.klant("Nys", "BE", ""), mrt, "2024-03", {{"700000", 10}});
}

// Customers and documents for the intra-community listing of April to June 2024.
inline void intraQuarter(Books& b)
{
    const qint64 nl = b.klant("Nederland BV", "NL", "123.456.789B01", "Amsterdam");
    b.sale(nl, QDate(2024, 5, 2), "2024-05", {{"700000", 1000, "EG"}});
    // Dated in March but booked in June, so it falls in the quarter. The 200 under ES becomes a
    // row of services; the 50 under 21 appears in no row.
    b.sale(nl, QDate(2024, 3, 30), "2024-06", {{"700000", 200, "ES"}, {"700000", 50, "21"}});
    // The reverse case: dated in July, booked in March. It stays out of the quarter and is the
    // single row of a listing asked for March alone.
    b.sale(nl, QDate(2024, 7, 1), "2024-03", {{"700000", 400, "EG"}});
    b.sale(b.klant("Duits GmbH", "DE", "111222333", "Berlin"), QDate(2024, 4, 9), "2024-04", {{"700000", -5.25, "EG"}});
    b.sale(b.klant("Alpha SARL", "FR", "12345678901", "Paris"), QDate(2024, 4, 9), "2024-04", {{"700000", 100, "EG"}});
    b.sale(b.klant("Beta SARL", "FR", "12345678901", "Lyon"), QDate(2024, 4, 9), "2024-04", {{"700000", 50, "EG"}});
    // Neither BE nor NB gives a row, though both lines carry the code EG.
    b.sale(b.klant("Belg NV", "BE", "0123456789"), QDate(2024, 4, 9), "2024-04", {{"700000", 999, "EG"}});
    b.sale(b.klant("Noord NV", "NB", "0123456789"), QDate(2024, 4, 9), "2024-04", {{"700000", 999, "EG"}});
    b.sale(b.klant("Zonder land", nullptr, "X1"), QDate(2024, 4, 9), "2024-04", {{"700000", 10, "EW"}});
    b.sale(b.klant("Spanje SL", "ES", ""), QDate(2024, 4, 9), "2024-04", {{"700000", 20, "EW"}});
    const qint64 it = b.klant("Italia SpA", "IT", "IT-00.11.22", "Roma");
    // 70 and -70 leave a row of 0 in the listing, but that row gets no record in the file.
    b.sale(it, QDate(2024, 4, 9), "2024-04", {{"700000", 70, "EW"}});
    b.sale(it, QDate(2024, 4, 19), "2024-04", {{"700000", -70, "EW"}});
}

} // namespace listtest
