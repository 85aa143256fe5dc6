#pragma once
// Small books on a test dossier, written the same way on both engines, and the sample posting
// the session tests run: a bank payment of a sales invoice with every shared effect.
#include "core/Globals.h"
#include "core/posting/Context.h"
#include "core/posting/Ledger.h"
#include "core/posting/Session.h"
#include "platform/db/Connection.h"
#include "tests/support/DossierFixture.h"
#include "tests/support/PostingYear.h"

#include <QDate>
#include <gtest/gtest.h>

namespace enginetest {

inline qint64 insert(db::Connection& c, const QString& sql, const db::Params& p = {})
{
    c.execute(sql, p);
    return c.lastInsertId();
}

inline double num(db::Connection& c, const QString& sql, const db::Params& p = {})
{
    return c.scalar(sql, p).toDouble();
}

// Year 2024 (counters at 7 and 3), a customer owing 100 on an open sales invoice, a supplier
// owed 60 on an open purchase invoice, and a bank journal with its opening statement (1000)
// and one statement in March.
struct Books {
    qint64 jaar = 0, klant = 0, leverancier = 0, verkoop = 0, inkoop = 0, bank = 0, s0 = 0, s1 = 0;
    QVector<core::BoekmaandRij> months;

    explicit Books(db::Connection& c)
    {
        const int t = c.dialect().trueValue();
        const testsupport::PostingYear year = testsupport::addPostingYear(c, 0, testsupport::InvoiceCounters{7, 3});
        jaar = year.id;
        months = year.months;
        klant = insert(c, QStringLiteral("INSERT INTO Klanten (Refnr, Naam, Saldo) VALUES (31, 'Klant', 100)"));
        leverancier = insert(c, QStringLiteral("INSERT INTO Leveranciers (Refnr, Naam, Saldo) VALUES (1, 'Leverancier', 60)"));
        verkoop = insert(c, QStringLiteral("INSERT INTO VerkoopboekMaster (DagboekenID, BoekmaandenID, Factuurnr, KlantenID, Datum, "
                                           "Bedrag, Soort, DocumentTypesID, Openstaand) VALUES (1, ?, 1, ?, ?, 100, 'F', 1, ?)"),
                         {months[0].BoekmaandenID, klant, db::Value(QDate(2024, 1, 5)), t});
        inkoop = insert(c, QStringLiteral("INSERT INTO InkoopboekMaster (DagboekenID, BoekmaandenID, Factuurnr, LeveranciersID, Datum, "
                                          "Bedrag, Soort, DocumentTypesID, Openstaand) VALUES (2, ?, 1, ?, ?, 60, 'F', 1, ?)"),
                        {months[0].BoekmaandenID, leverancier, db::Value(QDate(2024, 1, 8)), t});
        bank = insert(c, QStringLiteral("INSERT INTO Dagboeken (Code, Omschrijving) VALUES ('BNK', 'Bank')"));
        const QString fm = QStringLiteral("INSERT INTO FinancieelMaster (DagboekenID, BoekmaandenID, Uittrekselnr, Datum, "
                                          "Dagsaldo, Vorig_saldo) VALUES (?, ?, ?, ?, ?, ?)");
        s0 = insert(c, fm, {bank, months[0].BoekmaandenID, 0, db::Value(QDate(2024, 1, 1)), 1000.0, 0.0});
        s1 = insert(c, fm, {bank, months[2].BoekmaandenID, 1, db::Value(QDate(2024, 3, 10)), 1000.0, 1000.0});
    }

    engine::DossierContext context() const { return testsupport::postingContext(months); }
};

// Everything a posting may change, to compare before and after.
struct State {
    double klantSaldo, leverancierSaldo, dagsaldo, vorigSaldo;
    bool verkoopOpen, inkoopOpen;
    qint64 operations, lines, counter;
    bool operator==(const State&) const = default;
};

inline State stateOf(db::Connection& c, const Books& b)
{
    auto open = [&](const QString& sql, qint64 id) { return c.scalar(sql, {id}).toLong() != 0; };
    return {num(c, QStringLiteral("SELECT Saldo FROM Klanten WHERE KlantenID = ?"), {b.klant}),
            num(c, QStringLiteral("SELECT Saldo FROM Leveranciers WHERE LeveranciersID = ?"), {b.leverancier}),
            num(c, QStringLiteral("SELECT Dagsaldo FROM FinancieelMaster WHERE FinancieelMasterID = ?"), {b.s1}),
            num(c, QStringLiteral("SELECT Vorig_saldo FROM FinancieelMaster WHERE FinancieelMasterID = ?"), {b.s1}),
            open(QStringLiteral("SELECT Openstaand FROM VerkoopboekMaster WHERE VerkoopboekMasterID = ?"), b.verkoop),
            open(QStringLiteral("SELECT Openstaand FROM InkoopboekMaster WHERE InkoopboekMasterID = ?"), b.inkoop),
            c.scalar(QStringLiteral("SELECT COUNT(*) FROM FinancieelSubmaster")).toLong(),
            c.scalar(QStringLiteral("SELECT COUNT(*) FROM FinancieelDetail")).toLong(),
            c.scalar(QStringLiteral("SELECT Actueelnr_Verkoopfacturen FROM Boekjaren WHERE BoekjarenID = ?"), {b.jaar}).toLong()};
}

// The state after the sample posting has been committed.
inline State postedState(State s)
{
    s.klantSaldo -= 100;
    s.verkoopOpen = false;
    s.dagsaldo += 100;
    s.operations += 1;
    s.lines += 1;
    s.counter += 1;
    return s;
}

// The customer pays the sales invoice on statement s1: operation, line, balance, open flag,
// statement balances and a document number, each effect behind its named step.
inline void postSample(const Books& b)
{
    engine::PostingSession s(b.context(), engine::SerialisingRow{QStringLiteral("Dagboeken"), QStringLiteral("DagboekenID"), b.bank});
    db::Connection& c = s.connection();
    const qint64 op = insert(c, QStringLiteral("INSERT INTO FinancieelSubmaster (FinancieelMasterID, Bedrag) VALUES (?, 100)"), {b.s1});
    s.step("FinancieelDetail");
    insert(c, QStringLiteral("INSERT INTO FinancieelDetail (FinancieelSubmasterID, Datum, Categorie, Bedrag, VerkoopboekMasterID) "
                             "VALUES (?, ?, 'K', 100, ?)"),
           {op, db::Value(QDate(2024, 3, 10)), b.verkoop});
    engine::AddToSaldo(s, engine::Party::Klant, qint32(b.klant), core::Money::fromUnits(-10000, 2));
    EXPECT_FALSE(engine::RefreshOpenstaand(s, engine::Document::Verkoop, qint32(b.verkoop)));
    engine::RecomputeStatements(s, qint32(b.s1), qint32(b.bank));
    engine::ReserveDocumentNumber(s, engine::Counter::Verkoopfacturen);
    s.commit();
}

// Every named step the sample posting passes.
inline const char* const kSampleSteps[] = {engine::steps::Begin,         "FinancieelDetail",    engine::steps::Saldo,
                                           engine::steps::Openstaand,    engine::steps::HerrekenSaldi,
                                           engine::steps::Nummer,        engine::steps::Commit};

} // namespace enginetest
