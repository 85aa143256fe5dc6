/*
 * Builds a small set of books in SQL whose stored Saldo values contradict the documents, then runs
 * UpdateSaldiRelaties three times: with an injected fault, for real, and once more to see that
 * nothing shifts. The rows hang together by the ids that put returns, so each master must be
 * inserted before the lines that point to it. The case takes a testsupport::Dossier by reference,
 * which leaves the choice of engine to the calling test.
 */
#pragma once
// The balances step on a dossier whose balances an earlier bank posting left wrong, on both
// engines alike.
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "schema/upgrade/Steps.h"
#include "tests/support/DossierFixture.h"

#include <QDate>
#include <gtest/gtest.h>

namespace saldistep {

// The id is read on the same connection right after the statement, so the result only means
// something when sql inserts a row.
inline qint64 put(db::Connection& c, const QString& sql, const db::Params& p = {})
{
    c.execute(sql, p);
    return c.lastInsertId();
}

// A table name cannot be a bound parameter, so it is spliced into the text. Both %1 marks take it,
// which relies on the key column being the table name plus ID: Klanten gives KlantenID.
inline db::Value saldoOf(db::Connection& c, const char* table, qint64 id)
{
    return c.scalar(QStringLiteral("SELECT Saldo FROM %1 WHERE %1ID = ?").arg(QLatin1String(table)), {id});
}

// A supplier invoice of 121 paid in full at the bank (balance 242 as the old posting left it),
// a customer invoice of 100 half paid in the miscellaneous journal with a balance of 999, a
// customer with neither documents nor a balance.
inline void balancesFollowTheBooks(testsupport::Dossier& d)
{
    d.activate();
    db::Connection c = d.connect();
    const qint64 jaar = put(c, QStringLiteral("INSERT INTO Boekjaren (Boekjaar, Afgesloten) VALUES (2024, 0)"));
    const qint64 maart = put(c, QStringLiteral("INSERT INTO Boekmaanden (BoekjarenID, Boekmaand, Afgesloten) VALUES (?, ?, 0)"),
                             {jaar, db::Value(QDate(2024, 3, 1))});
    const qint64 lev = put(c, QStringLiteral("INSERT INTO Leveranciers (Refnr, Naam, Saldo) VALUES (801, 'Leverancier', 242)"));
    const qint64 klant = put(c, QStringLiteral("INSERT INTO Klanten (Refnr, Naam, Saldo) VALUES (701, 'Klant', 999)"));
    const qint64 leeg = put(c, QStringLiteral("INSERT INTO Klanten (Refnr, Naam, Saldo) VALUES (702, 'Zonder boekingen', NULL)"));
    // Journals 2, 1 and 3 are referred to by fixed number in this case; only the bank journal is
    // inserted here and used by its returned id.
    const qint64 ik = put(c, QStringLiteral("INSERT INTO InkoopboekMaster (DagboekenID, BoekmaandenID, Factuurnr, LeveranciersID, "
                                            "Datum, Bedrag, Soort) VALUES (2, ?, 1, ?, ?, 121, 'F')"),
                          {maart, lev, db::Value(QDate(2024, 3, 5))});
    const qint64 vk = put(c, QStringLiteral("INSERT INTO VerkoopboekMaster (DagboekenID, BoekmaandenID, Factuurnr, KlantenID, "
                                            "Datum, Bedrag, Soort) VALUES (1, ?, 1, ?, ?, 100, 'F')"),
                          {maart, klant, db::Value(QDate(2024, 3, 5))});
    const qint64 bank = put(c, QStringLiteral("INSERT INTO Dagboeken (Code, Omschrijving) VALUES ('BNK', 'Bank')"));
    const qint64 fm = put(c, QStringLiteral("INSERT INTO FinancieelMaster (DagboekenID, BoekmaandenID, Uittrekselnr, Datum) "
                                            "VALUES (?, ?, 1, ?)"),
                          {bank, maart, db::Value(QDate(2024, 3, 10))});
    // Money leaving the bank is negative, on this line and on its detail: 121 invoiced and -121
    // paid leaves the supplier at 0.
    const qint64 fs = put(c, QStringLiteral("INSERT INTO FinancieelSubmaster (FinancieelMasterID, Bedrag) VALUES (?, -121)"), {fm});
    put(c, QStringLiteral("INSERT INTO FinancieelDetail (FinancieelSubmasterID, Categorie, Bedrag, InkoopboekMasterID) "
                          "VALUES (?, 'L', -121, ?)"),
        {fs, ik});
    const qint64 dm = put(c, QStringLiteral("INSERT INTO DiversDagboekMaster (DagboekenID, BoekmaandenID, Datum, Volgnr) "
                                            "VALUES (3, ?, ?, 1)"),
                          {maart, db::Value(QDate(2024, 3, 12))});
    // The amount is positive and the 'C' gives its direction: a credit of 50 against the invoice
    // of 100 leaves the customer owing 50.
    put(c, QStringLiteral("INSERT INTO DiversDagboekDetail (DiversDagboekMasterID, Categorie, Bedrag, Debet_Credit, VerkoopboekMasterID) "
                          "VALUES (?, 'K', 50, 'C', ?)"),
        {dm, vk});

    // A failure inside the step leaves every balance as it was.
    upgrade::setStepFault([](const QString& step, const QString& point) {
        if (step == QLatin1String("UpdateSaldiRelaties") && point == QLatin1String("data"))
            throw db::Error(db::err::Generic, QStringLiteral("ingelaste fout"));
    });
    EXPECT_THROW(upgrade::runStep(QStringLiteral("UpdateSaldiRelaties"), c), db::Error);
    // The hook is not tied to the connection or to this scope; left in place, it would make the
    // runs below throw as well.
    upgrade::setStepFault({});
    EXPECT_EQ(saldoOf(c, "Leveranciers", lev).toDouble(), 242);
    EXPECT_EQ(saldoOf(c, "Klanten", klant).toDouble(), 999);

    upgrade::runStep(QStringLiteral("UpdateSaldiRelaties"), c);
    EXPECT_EQ(saldoOf(c, "Leveranciers", lev).toDouble(), 0);
    EXPECT_EQ(saldoOf(c, "Klanten", klant).toDouble(), 50);
    // A customer without documents keeps NULL; the step must not turn it into 0.
    EXPECT_TRUE(saldoOf(c, "Klanten", leeg).isNull());
    // A second run finds them right.
    upgrade::runStep(QStringLiteral("UpdateSaldiRelaties"), c);
    EXPECT_EQ(saldoOf(c, "Leveranciers", lev).toDouble(), 0);
    EXPECT_EQ(saldoOf(c, "Klanten", klant).toDouble(), 50);
}

} // namespace saldistep
