/*
 * Gives the tests a filled dossier, documents to save in it and a snapshot to compare.
 * Constructing Books inserts the master data and keeps the ids; its document builders work in
 * memory only, and the two save methods send a document through SaveDocument. A test typically
 * takes stateOf before an action and again after it, to prove that a refusal or failure changed
 * nothing.
 */
#pragma once
// A small sales journal on a test dossier, written the same way on both engines: year 2024
// with its months (counter of journal 1 at 501), two customers, a revenue and a VAT account,
// a 21 % code whose rate row books its VAT on that account, and a second "VD" journal.
#include "core/Globals.h"
#include "core/posting/Context.h"
#include "journals/sales/Document.h"
#include "journals/sales/Posting.h"
#include "platform/db/Connection.h"
#include "tests/support/DossierFixture.h"
#include "tests/support/PostingYear.h"

#include <QDate>
#include <gtest/gtest.h>
#include <ostream>

namespace sales {
// A refusal as the user reads it, when a test's expectation fails.
inline void PrintTo(const Melding& m, std::ostream* os)
{
    *os << '"' << m.text.toStdString() << "\" (" << m.title.toStdString() << ')';
}
} // namespace sales

namespace salestest {

// The id belongs to the last insert on this connection, so it is read at once, before another
// statement can replace it.
inline qint64 insert(db::Connection& c, const QString& sql, const db::Params& p = {})
{
    c.execute(sql, p);
    return c.lastInsertId();
}

inline double num(db::Connection& c, const QString& sql, const db::Params& p = {})
{
    return c.scalar(sql, p).toDouble();
}

struct Books {
    qint64 jaar = 0, klantA = 0, klantB = 0, omzet = 0, btw = 0, debiteur = 0, code21 = 0, rij21 = 0, vd2 = 0, kost = 0;
    // In calendar order from January, so months[2] is March; `invoice` relies on this.
    QVector<core::BoekmaandRij> months;
    // Fixed ids for "F" and "C", not looked up in the dossier; tests expect 1 and 2 in the stored
    // rows.
    sales::DocumentTypes types{1, 2};

    explicit Books(db::Connection& c)
    {
        // The sales counter starts at 501 and the purchase counter at 1.
        const testsupport::PostingYear year =
            testsupport::addPostingYear(c, 1, testsupport::InvoiceCounters{501, 1});
        jaar = year.id;
        months = year.months;
        // A starts with a balance and B with none, so tests cover both adding to an amount and
        // starting from nothing: an invoice of 121 brings A to 621 and B to 121.
        klantA = insert(c, QStringLiteral("INSERT INTO Klanten (Refnr, Naam, Saldo) VALUES (901, 'Klant A', 500)"));
        klantB = insert(c, QStringLiteral("INSERT INTO Klanten (Refnr, Naam) VALUES (902, 'Klant B')"));
        omzet = insert(c, QStringLiteral("INSERT INTO Rekeningen (Rekeningnr, Omschrijving) VALUES ('700900', 'Omzet test')"));
        btw = insert(c, QStringLiteral("INSERT INTO Rekeningen (Rekeningnr, Omschrijving) VALUES ('451900', 'BTW test')"));
        debiteur = insert(c, QStringLiteral("INSERT INTO Rekeningen (Rekeningnr, Omschrijving) VALUES ('400900', 'Debiteur test')"));
        const qint64 voet = insert(c, QStringLiteral("INSERT INTO BTWvoeten (BTWvoet) VALUES (21)"));
        code21 = insert(c, QStringLiteral("INSERT INTO BTWcodes_Verkoop (BTWcode) VALUES ('T21')"));
        // Needs the ids of the code, the rate and the VAT account, hence its place after them. It
        // is valid from 2020, well before the documents of 2024.
        rij21 = insert(c, QStringLiteral("INSERT INTO BTWvoetenPerCode_Verkoop (BTWcodes_VerkoopID, BTWvoetenID, Geldigheidsdatum, "
                                         "RekeningenID) VALUES (?, ?, ?, ?)"),
                       {code21, voet, db::Value(QDate(2020, 1, 1)), btw});
        insert(c, QStringLiteral("INSERT INTO BTWOmschrijvingen_Verkoop (BTWvoetenPerCode_VerkoopID, TalenID, Omschrijving) "
                                 "VALUES (?, 1, 'Test 21')"),
               {rij21});
        vd2 = insert(c, QStringLiteral("INSERT INTO Dagboeken (Code, Omschrijving) VALUES ('VD2', 'Tweede verkoopdagboek')"));
        kost = insert(c, QStringLiteral("INSERT INTO Kostenplaatsen (KostenplaatsCode, Omschrijving) VALUES ('K1', 'Kost')"));
    }

    // Built from the months read at construction. A month closed in the database later is still
    // open here, as in a window that read its months earlier, and the tests of blocked months
    // depend on that.
    engine::DossierContext context() const { return testsupport::postingContext(months); }

    // Leaves the VAT rate row, cost centre, quantity and unit empty; a test that needs them sets
    // them on the result.
    sales::VerkoopLijn line(qint64 account, const QString& nr, double bedrag) const
    {
        sales::VerkoopLijn l;
        l.rekeningenID = qint32(account);
        l.rekeningnr = nr;
        l.bedrag = bedrag;
        return l;
    }

    // A new invoice of 121 (100 net on the revenue account, 21 VAT) for customer A in March.
    sales::VerkoopDocument invoice(int nr, int month = 3, qint64 klant = 0) const
    {
        sales::VerkoopDocument d;
        d.dagboekenID = 1;
        // Padded to two digits: month 3 gives "03-2024" here and "2024-03-15" as the date.
        d.boekmaand = QStringLiteral("%1-2024").arg(month, 2, 10, QLatin1Char('0'));
        // `month` must lie between 1 and 12, as it indexes the list directly.
        d.boekmaandenID = months[month - 1].BoekmaandenID;
        d.factuurnr = QString::number(nr);
        // Text, as typed in the window. A test that changes it must change a line too, or the
        // lines no longer add up: 242 needs 221 beside the 21 VAT.
        d.bedrag = QStringLiteral("121");
        // A `klant` of 0 stands for customer A.
        d.klantenID = QString::number(klant ? klant : klantA);
        d.datum = QStringLiteral("2024-%1-15").arg(month, 2, 10, QLatin1Char('0'));
        d.vervaldag = d.datum;
        d.soort = QStringLiteral("F");
        sales::VerkoopLijn n = line(omzet, QStringLiteral("700900"), 100);
        n.btwvoetenPerCodeID = qint32(rij21);
        d.lijnen = {n, line(btw, QStringLiteral("451900"), 21)};
        return d;
    }

    // Works on a copy: the caller's document stays new and keeps its empty lines, whatever the
    // save does. It suits tests that expect a refusal.
    sales::SaveResult save(sales::VerkoopDocument d) const { return sales::SaveDocument(context(), d, types); }

    // Saves `d` and makes it the stored document it now is.
    qint32 saved(sales::VerkoopDocument& d) const
    {
        // Passes the caller's own document, so empty lines disappear from it. With the id and
        // `nieuw` set below, the next call changes the stored document instead of adding one.
        const sales::SaveResult r = sales::SaveDocument(context(), d, types);
        EXPECT_EQ(r.outcome, sales::Outcome::Saved);
        for (const auto& m : r.meldingen)
            ADD_FAILURE() << m.text.toStdString();
        d.verkoopboekMasterID = r.verkoopboekMasterID;
        d.nieuw = false;
        return r.verkoopboekMasterID;
    }
};

// Everything a save or deletion may change.
struct State {
    double saldoA, saldoB;
    qint64 masters, lines, counter;
    // More than the amounts: one sum of the amount, number and customer id of all documents. An
    // invoice 501 of 121 adds 622 plus its customer's id.
    double bedragen;
    // Compares the doubles exactly, without a tolerance.
    bool operator==(const State&) const = default;
};

// A balance that is still NULL reads as 0, so a customer without one can be compared too. The
// counter is that of this year's sales invoices only.
inline State stateOf(db::Connection& c, const Books& b)
{
    return {num(c, QStringLiteral("SELECT COALESCE(Saldo, 0) FROM Klanten WHERE KlantenID = ?"), {b.klantA}),
            num(c, QStringLiteral("SELECT COALESCE(Saldo, 0) FROM Klanten WHERE KlantenID = ?"), {b.klantB}),
            c.scalar(QStringLiteral("SELECT COUNT(*) FROM VerkoopboekMaster")).toLong(),
            c.scalar(QStringLiteral("SELECT COUNT(*) FROM VerkoopboekDetail")).toLong(),
            c.scalar(QStringLiteral("SELECT Actueelnr_Verkoopfacturen FROM Boekjaren WHERE BoekjarenID = ?"), {b.jaar}).toLong(),
            num(c, QStringLiteral("SELECT COALESCE(SUM(Bedrag), 0) + COALESCE(SUM(Factuurnr), 0) + COALESCE(SUM(KlantenID), 0) "
                                  "FROM VerkoopboekMaster"))};
}

} // namespace salestest
