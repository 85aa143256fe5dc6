/*
 * Fills a dossier with known rows for the data tests and keeps the keys those tests need. insert
 * returns the key of the new row, which later statements bind as their reference, so a parent row
 * has to be stored before the rows that point to it. VatRates and Payments do their work in the
 * constructor and hold only keys afterwards, so they stay usable once the connection is closed.
 * Payments builds on addYear, while VatRates needs no bookkeeping year.
 */
#pragma once
// Test dossiers made from the emitted template (file) or the server script (PostgreSQL),
// and the rows the data tests share, written the same way on both engines.
#include "core/Connections.h"
#include "core/DossierDatabase.h"
#include "core/Globals.h"
#include "platform/db/Connection.h"
#include "tests/support/DossierFixture.h"

#include <QDate>
#include <gtest/gtest.h>
#include <memory>

namespace coretest {

using testsupport::Dossier;
using testsupport::FileDossier;
using testsupport::ServerDossier;

// Makes `d` current, then opens it as the program does.
inline db::Connection openAsCurrent(Dossier& d)
{
    // OpenDossier takes no argument, so the dossier has to be made current before the call.
    d.activate();
    return core::OpenDossier();
}

inline qint64 insert(db::Connection& c, const QString& sql, const db::Params& p)
{
    return c.insertReturningKey(sql, p);
}

// A bookkeeping year with its twelve months; returns the month ids (January first).
inline QVector<qint64> addYear(db::Connection& c, int year)
{
    const qint64 jaar = insert(c, QStringLiteral("INSERT INTO Boekjaren (Boekjaar, Afgesloten) VALUES (?, 0)"), {year});
    QVector<qint64> months;
    // A month is stored as the date of its first day: for 2024 the second pass stores 1 February
    // 2024, and its key ends up at index 1.
    for (int m = 1; m <= 12; ++m)
        months << insert(c, QStringLiteral("INSERT INTO Boekmaanden (BoekjarenID, Boekmaand, Afgesloten) VALUES (?, ?, 0)"),
                         {jaar, db::Value(QDate(year, m, 1))});
    return months;
}

// Dated rates: a sales code and a purchase code, each 19 % from 2023 and 21 % from 2024;
// the purchase code also has rows for system "X1": 6 % from 2023 and 12 % from 2024, and
// the sales code a 0 % row for 2025.
struct VatRates {
    qint64 verkoopCode = 0, inkoopCode = 0, systeem = 0;
    // The v keys are sales rows, the i keys purchase rows without a system and the s keys purchase
    // rows for system X1. The number is the year in which the rate starts.
    qint64 v2023 = 0, v2024 = 0, v2025 = 0, i2023 = 0, i2024 = 0, s2023 = 0, s2024 = 0;

    explicit VatRates(db::Connection& c)
    {
        // Returns the key of the rate row, not the percentage, so r19 is a reference to the 19 %
        // row.
        auto rate = [&](double pct) { return insert(c, QStringLiteral("INSERT INTO BTWvoeten (BTWvoet) VALUES (?)"), {pct}); };
        const qint64 r0 = rate(0), r6 = rate(6), r12 = rate(12), r19 = rate(19), r21 = rate(21);
        verkoopCode = insert(c, QStringLiteral("INSERT INTO BTWcodes_Verkoop (BTWcode) VALUES ('T1')"), {});
        inkoopCode = insert(c, QStringLiteral("INSERT INTO BTWcodes_Inkoop (BTWcode) VALUES ('T2')"), {});
        systeem = insert(c, QStringLiteral("INSERT INTO BTWsysteem_Inkoop (BTWsysteemCode) VALUES ('X1')"), {});
        const QString vk = QStringLiteral(
            "INSERT INTO BTWvoetenPerCode_Verkoop (BTWcodes_VerkoopID, BTWvoetenID, Geldigheidsdatum) VALUES (?, ?, ?)");
        // entered out of date order on purpose
        v2024 = insert(c, vk, {verkoopCode, r21, db::Value(QDate(2024, 1, 1))});
        // For a date in June 2024 both this row and v2024 have started, and this one is saved
        // later. A look-up that went by the order of saving would give 19 instead of 21.
        v2023 = insert(c, vk, {verkoopCode, r19, db::Value(QDate(2023, 1, 1))});
        v2025 = insert(c, vk, {verkoopCode, r0, db::Value(QDate(2025, 1, 1))});
        const QString ik = QStringLiteral("INSERT INTO BTWvoetenPerCode_Inkoop (BTWsysteem_InkoopID, BTWcodes_InkoopID, "
                                          "BTWvoetenID, Geldigheidsdatum) VALUES (?, ?, ?, ?)");
        // A Null system marks the rate for purchases without a system. These rows share their code
        // and dates with the X1 rows, so only the system tells them apart.
        i2023 = insert(c, ik, {db::Value::null(), inkoopCode, r19, db::Value(QDate(2023, 1, 1))});
        s2024 = insert(c, ik, {systeem, inkoopCode, r12, db::Value(QDate(2024, 1, 1))});
        i2024 = insert(c, ik, {db::Value::null(), inkoopCode, r21, db::Value(QDate(2024, 1, 1))});
        s2023 = insert(c, ik, {systeem, inkoopCode, r6, db::Value(QDate(2023, 1, 1))});
    }
};

// A sales and a purchase invoice with bank and miscellaneous payment lines.
struct Payments {
    // verkoop and inkoop get both bank and miscellaneous lines, verkoopZonder gets no payment and
    // verkoopDivers only a miscellaneous one.
    qint64 verkoop = 0, inkoop = 0, verkoopZonder = 0, verkoopDivers = 0;
    // Payment lines that a test can leave out of a sum. bank30 is a key of FinancieelDetail and
    // the other two are keys of DiversDagboekDetail, so the numbers may coincide.
    qint64 bank30 = 0, diversC15 = 0, diversD10 = 0;

    explicit Payments(db::Connection& c)
    {
        const QVector<qint64> months = addYear(c, 2024);
        const qint64 bank = insert(c, QStringLiteral("INSERT INTO Dagboeken (Code, Omschrijving) VALUES ('BNK', 'Bank')"), {});
        const qint64 divers = insert(c, QStringLiteral("INSERT INTO Dagboeken (Code, Omschrijving) VALUES ('DD2', 'Divers')"), {});
        // Journal 1 and document type 1 are literal ids that are not created here, whereas the
        // bank and miscellaneous journals above are added and bound by key.
        const QString vm = QStringLiteral("INSERT INTO VerkoopboekMaster (DagboekenID, BoekmaandenID, Factuurnr, Datum, Bedrag, "
                                          "Soort, DocumentTypesID) VALUES (1, ?, ?, ?, ?, 'F', 1)");
        verkoop = insert(c, vm, {months[0], 1, db::Value(QDate(2024, 1, 5)), 100.0});
        verkoopZonder = insert(c, vm, {months[0], 2, db::Value(QDate(2024, 1, 6)), 50.0});
        verkoopDivers = insert(c, vm, {months[0], 3, db::Value(QDate(2024, 1, 7)), 80.0});
        inkoop = insert(c, QStringLiteral("INSERT INTO InkoopboekMaster (DagboekenID, BoekmaandenID, Factuurnr, Datum, Bedrag, "
                                          "Soort, DocumentTypesID) VALUES (2, ?, 1, ?, 60, 'F', 1)"),
                        {months[0], db::Value(QDate(2024, 1, 8))});

        const qint64 fm = insert(c, QStringLiteral("INSERT INTO FinancieelMaster (DagboekenID, BoekmaandenID, Uittrekselnr, "
                                                   "Datum, Dagsaldo) VALUES (?, ?, 1, ?, 0)"),
                                 {bank, months[1], db::Value(QDate(2024, 2, 1))});
        // The amount of 10 is the total of the three detail lines that follow: 30 + 20 - 40.
        const qint64 sub = insert(c, QStringLiteral("INSERT INTO FinancieelSubmaster (FinancieelMasterID, Bedrag) VALUES (?, 10)"), {fm});
        const QString fd = QStringLiteral("INSERT INTO FinancieelDetail (FinancieelSubmasterID, Datum, Categorie, Bedrag, "
                                          "VerkoopboekMasterID, InkoopboekMasterID) VALUES (?, ?, ?, ?, ?, ?)");
        const db::Value feb(QDate(2024, 2, 1));
        bank30 = insert(c, fd, {sub, feb, "K", 30.0, verkoop, db::Value::null()});
        insert(c, fd, {sub, feb, "K", 20.0, verkoop, db::Value::null()});
        insert(c, fd, {sub, feb, "L", -40.0, db::Value::null(), inkoop});

        const qint64 dm = insert(c, QStringLiteral("INSERT INTO DiversDagboekMaster (DagboekenID, BoekmaandenID, Datum, Volgnr) "
                                                   "VALUES (?, ?, ?, 1)"),
                                 {divers, months[1], feb});
        const QString dd = QStringLiteral("INSERT INTO DiversDagboekDetail (DiversDagboekMasterID, Categorie, Bedrag, Debet_Credit, "
                                          "VerkoopboekMasterID, InkoopboekMasterID) VALUES (?, ?, ?, ?, ?, ?)");
        // Amounts in this journal are positive and Debet_Credit gives the direction: this debit
        // lowers the sum paid on the invoice by 5, and the credit below raises it by 15.
        insert(c, dd, {dm, "K", 5.0, "D", verkoop, db::Value::null()});
        diversC15 = insert(c, dd, {dm, "K", 15.0, "C", verkoop, db::Value::null()});
        insert(c, dd, {dm, "K", 2.0, "X", verkoop, db::Value::null()});     // neither D nor C: a credit
        // The only payment line of this invoice is a debit, so its sum must come out negative, at
        // -100. The invoice's own amount of 80 plays no part in it.
        insert(c, dd, {dm, "K", 100.0, "D", verkoopDivers, db::Value::null()});
        diversD10 = insert(c, dd, {dm, "L", 10.0, "D", db::Value::null(), inkoop});
        insert(c, dd, {dm, "L", 5.0, "C", db::Value::null(), inkoop});
    }
};

} // namespace coretest
