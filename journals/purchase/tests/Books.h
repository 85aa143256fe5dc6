/*
 * Sets up the rows and documents the purchase journal tests start from, and takes snapshots of
 * what a posting may change. Constructing Books writes the rows on the given connection and keeps
 * their keys; its const methods then build documents in memory or post them through
 * purchase::SaveDocument. A test takes stateOf before and after an operation and compares the two.
 * saved() reads back through core::g.gstrConnection, so that global must name the dossier Books
 * was built on.
 */
#pragma once
// A small purchase journal on a test dossier, written the same way on both engines: year 2024
// with its months (January blocked, counter of journal 2 at 120), two suppliers and a second
// "ID" journal, on the template's chart: 604000 (code "3", 21 %), 288000 (an investment),
// 411000 and 451000, and the reverse-charge row of system MC (VAT due on 451600, deductible
// on 411600).
#include "core/Globals.h"
#include "core/posting/Context.h"
#include "journals/purchase/Document.h"
#include "journals/purchase/Posting.h"
#include "platform/db/Connection.h"
#include "tests/support/DossierFixture.h"
#include "tests/support/PostingYear.h"

#include <QDate>
#include <gtest/gtest.h>

namespace purchasetest {

inline qint64 insert(db::Connection& c, const QString& sql, const db::Params& p = {})
{
    c.execute(sql, p);
    // The key is that of the last insert on this connection, so no other insert may come between
    // the two calls.
    return c.lastInsertId();
}

inline double num(db::Connection& c, const QString& sql, const db::Params& p = {})
{
    return c.scalar(sql, p).toDouble();
}

// Reads any whole number, not just COUNT(*): stateOf also fetches the year's counter with it.
inline qint64 count(db::Connection& c, const QString& sql, const db::Params& p = {})
{
    return c.scalar(sql, p).toLong();
}

struct Books {
    qint64 jaar = 0, levA = 0, levB = 0, id2 = 0, kost = 0;
    qint64 aankoop = 0, investering = 0, btw411 = 0, btw451 = 0, due451600 = 0, ded411600 = 0, diensten = 0;
    // The constructor does not look these keys up, so they must match the template's own; rij21 is
    // the rate row invoice() puts on its net line.
    qint64 rij21 = 4, rijMC = 7, code21 = 4, systeemMC = 3;
    // In calendar order from January, so months[2] is March.
    QVector<core::BoekmaandRij> months;
    // The document type keys for an invoice ("F") and a credit note ("C"), in that order.
    purchase::DocumentTypes types{1, 2};

    qint64 account(db::Connection& c, const char* nr) const
    {
        return c.scalar(QStringLiteral("SELECT RekeningenID FROM Rekeningen WHERE Rekeningnr = ?"), {QString::fromLatin1(nr)}).toLong();
    }

    explicit Books(db::Connection& c)
    {
        const testsupport::PostingYear year =
            testsupport::addPostingYear(c, 1, testsupport::InvoiceCounters{1, 120});
        jaar = year.id;
        months = year.months;
        // A starts at 500 and B's balance is left out, so tests cover both: one invoice of 121
        // brings A to 621 and B to 121.
        levA = insert(c, QStringLiteral("INSERT INTO Leveranciers (Refnr, Naam, Saldo) VALUES (801, 'Leverancier A', 500)"));
        levB = insert(c, QStringLiteral("INSERT INTO Leveranciers (Refnr, Naam) VALUES (802, 'Leverancier B')"));
        id2 = insert(c, QStringLiteral("INSERT INTO Dagboeken (Code, Omschrijving) VALUES ('ID2', 'Tweede aankoopdagboek')"));
        kost = insert(c, QStringLiteral("INSERT INTO Kostenplaatsen (KostenplaatsCode, Omschrijving) VALUES ('K1', 'Kost')"));
        aankoop = account(c, "604000");
        investering = account(c, "288000");
        btw411 = account(c, "411000");
        btw451 = account(c, "451000");
        due451600 = account(c, "451600");
        ded411600 = account(c, "411600");
        diensten = account(c, "610000");
    }

    // Built anew on each call, so a test can close the year in its copy without touching later
    // postings.
    engine::DossierContext context() const { return testsupport::postingContext(months); }

    // The number is taken as given, not looked up, so it must belong to the account key. The line
    // has no rate row until the caller sets one.
    purchase::InkoopLijn line(qint64 account, const QString& nr, std::optional<double> bedrag) const
    {
        purchase::InkoopLijn l;
        l.rekeningenID = qint32(account);
        l.rekeningnr = nr;
        l.bedrag = bedrag;
        return l;
    }

    // A new invoice of 121 (100 on 604000 at 21 %, 21 on 411000) from supplier A.
    purchase::InkoopDocument invoice(int nr, int month = 3, qint64 lev = 0, qint64 journal = 2) const
    {
        purchase::InkoopDocument d;
        d.dagboekenID = qint32(journal);
        // Padded to two digits: month 3 gives "03-2024" here and "2024-03-15" as the date.
        d.boekmaand = QStringLiteral("%1-2024").arg(month, 2, 10, QLatin1Char('0'));
        d.factuurnr = QString::number(nr);
        d.bedrag = QStringLiteral("121");
        d.leveranciersID = QString::number(lev ? lev : levA);
        d.datum = QStringLiteral("2024-%1-15").arg(month, 2, 10, QLatin1Char('0'));
        d.vervaldag = d.datum;
        d.soort = QStringLiteral("F");
        purchase::InkoopLijn n = line(aankoop, QStringLiteral("604000"), 100);
        n.btwvoetenPerCodeID = qint32(rij21);
        d.lijnen = {n, line(btw411, QStringLiteral("411000"), 21)};
        return d;
    }

    // Works on a copy and returns the result unjudged, for tests that expect a refusal or reuse
    // the document as typed.
    purchase::SaveResult save(purchase::InkoopDocument d, const QVector<purchase::PostingStep>& extra = {}) const
    {
        return purchase::SaveDocument(context(), d, types, extra);
    }

    // Saves `d` and makes it the stored document it now is, with its lines as loaded again.
    qint32 saved(purchase::InkoopDocument& d) const
    {
        const purchase::SaveResult r = purchase::SaveDocument(context(), d, types);
        // EXPECT carries on after a refusal, as ASSERT cannot be used in a function that returns a
        // value; the messages then show the reason.
        EXPECT_EQ(r.outcome, purchase::Outcome::Saved);
        for (const auto& m : r.meldingen)
            ADD_FAILURE() << m.text.toStdString();
        // With the key and the cleared flag, the next save changes this document instead of adding
        // another.
        d.inkoopboekMasterID = r.inkoopboekMasterID;
        d.nieuw = false;
        db::Connection c(core::g.gstrConnection);
        // Reloading brings in the line keys and the stored values: 100.004 comes back as 100, and
        // an empty line is gone.
        d.lijnen = purchase::LoadLines(c, r.inkoopboekMasterID);
        return r.inkoopboekMasterID;
    }
};

// Everything a save or deletion may change.
struct State {
    double saldoA, saldoB;
    qint64 masters, lines, investments, quantities, counter;
    double sums;
    bool operator==(const State&) const = default;
};

inline State stateOf(db::Connection& c, const Books& b)
{
    // The values follow the member order of State. The last one adds amounts, numbers and keys
    // together, so a changed supplier or line account shows even when the row counts stay equal;
    // COALESCE makes an empty table count as 0.
    return {num(c, QStringLiteral("SELECT COALESCE(Saldo, 0) FROM Leveranciers WHERE LeveranciersID = ?"), {b.levA}),
            num(c, QStringLiteral("SELECT COALESCE(Saldo, 0) FROM Leveranciers WHERE LeveranciersID = ?"), {b.levB}),
            count(c, QStringLiteral("SELECT COUNT(*) FROM InkoopboekMaster")),
            count(c, QStringLiteral("SELECT COUNT(*) FROM InkoopboekDetail")),
            count(c, QStringLiteral("SELECT COUNT(*) FROM Investeringen")),
            count(c, QStringLiteral("SELECT COUNT(*) FROM InkoopAantallen")),
            count(c, QStringLiteral("SELECT Actueelnr_Inkoopfacturen FROM Boekjaren WHERE BoekjarenID = ?"), {b.jaar}),
            num(c, QStringLiteral("SELECT COALESCE(SUM(Bedrag), 0) + COALESCE(SUM(Factuurnr), 0) + COALESCE(SUM(LeveranciersID), 0) "
                                  "FROM InkoopboekMaster"))
                + num(c, QStringLiteral("SELECT COALESCE(SUM(Bedrag), 0) + COALESCE(SUM(RekeningenID), 0) FROM InkoopboekDetail"))};
}

} // namespace purchasetest
