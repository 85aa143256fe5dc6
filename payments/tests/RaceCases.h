#pragma once
// Two processes paying from one dossier at the same moment, on both engines: each is started,
// prepares (reads its list), says "ready" and waits; both are released together over their
// standard input, so their stores overlap. One of them pays a document, the other is refused.
#include "core/Globals.h"
#include "payments/sepa/Orders.h"
#include "payments/tests/support/PaymentFixture.h"
#include "tests/support/DossierFixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace racetest {

using paytest::Books;

// What each side wrote at its end, in the order of `jobs`.
inline QStringList race(const QStringList& jobs)
{
    const QString exe = QDir(qEnvironmentVariable("VELORA_BIN_DIR")).filePath(QStringLiteral("velora_payments_race"));
    std::vector<std::unique_ptr<QProcess>> sides;
    for (const QString& job : jobs) {
        auto p = std::make_unique<QProcess>();
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(exe, {});
        EXPECT_TRUE(p->waitForStarted()) << exe.toStdString();
        // The dossier (its connection string too) goes over the pipe, never on a command line.
        const QString where = core::g.gblnSQL ? QStringLiteral("server\n") + core::g.gstrConnectionSQL
                                              : QStringLiteral("file\n") + core::g.gstrPath;
        p->write((where + QLatin1Char('\n') + job + QLatin1Char('\n')).toUtf8());
        sides.push_back(std::move(p));
    }
    for (auto& p : sides) {
        while (!p->canReadLine() && p->waitForReadyRead(120000)) {
        }
        EXPECT_EQ(QString::fromUtf8(p->readLine()).trimmed(), QStringLiteral("ready"));
    }
    for (auto& p : sides)
        p->write("go\n");
    QStringList out;
    for (auto& p : sides) {
        p->closeWriteChannel();
        EXPECT_TRUE(p->waitForFinished(120000));
        out << QString::fromUtf8(p->readAllStandardOutput()).trimmed();
    }
    return out;
}

// Exactly one side ended "done"; the other's refusal ends with `refusal`.
inline void oneWinner(const QStringList& out, const QString& refusal)
{
    ASSERT_EQ(out.size(), 2);
    EXPECT_EQ(out.count(QStringLiteral("done")), 1) << out.join(QStringLiteral(" / ")).toStdString();
    const QString loser = out[0] == QLatin1String("done") ? out[1] : out[0];
    EXPECT_TRUE(loser.startsWith(QStringLiteral("refused ")) && loser.endsWith(refusal)) << loser.toStdString();
}

// Two orders were offered the same two documents; both store at once: every document lands in
// one order only, and the other order is refused and left empty.
inline void twoOrdersOneDocument(testsupport::Dossier& d)
{
    db::Connection c = d.connect();
    Books b(c);
    const paytest::Account aerts = paytest::belgian(QStringLiteral("735-0123456-60"));
    b.supplier(1, "Aannemer Aerts", 1, aerts.banknr, aerts.iban, aerts.bic);
    b.document(101, 1, 100.0, QDate(2026, 12, 10), "F-101");
    b.document(102, 1, 250.0, QDate(2026, 12, 20), "F-102");
    const qint64 first = sepa::CreateOrder(std::nullopt, std::nullopt, QStringLiteral("Eerste"));
    const qint64 second = sepa::CreateOrder(std::nullopt, std::nullopt, QStringLiteral("Tweede"));
    oneWinner(race({QStringLiteral("sepa %1").arg(first), QStringLiteral("sepa %1").arg(second)}),
              QStringLiteral("zit al in een andere opdracht"));
    EXPECT_EQ(c.scalar("SELECT Count(*) FROM CTPaymentInstructionInformation").toLong(), 2);
    EXPECT_EQ(c.scalar("SELECT Count(DISTINCT CTGroupHeaderId) FROM CTPaymentInstructionInformation").toLong(), 1);
    EXPECT_EQ(c.scalar("SELECT Count(DISTINCT GrootboekRekeningId) FROM CTPaymentInstructionInformation").toLong(), 2);
}

// Two domestic runs over the same open documents complete at once into one folder: the
// documents are marked once, the transfer lines and the bank file are one run's.
inline void twoRunsOneDocument(testsupport::Dossier& d, const QString& folder)
{
    db::Connection c = d.connect();
    Books b(c);
    b.supplier(1, "Aerts", 1, "735-0123456-60", "", "");
    b.supplier(2, "Bosmans", 1, "063-0123456-10", "", "");
    b.document(201, 1, 100.0, QDate(2026, 12, 10), "A1");
    b.document(203, 2, 75.0, QDate(2026, 12, 31), "C3");
    oneWinner(race({QStringLiteral("domestic ") + folder, QStringLiteral("domestic ") + folder}),
              QStringLiteral("werd intussen door een andere betaalopdracht opgenomen"));
    EXPECT_EQ(c.scalar("SELECT Count(*) FROM InkoopboekMaster WHERE StatusOverschrijving = 1").toLong(), 2);
    EXPECT_EQ(c.scalar("SELECT Count(*) FROM LeveranciersOverschrijvingen").toLong(), 2);
    EXPECT_DOUBLE_EQ(c.scalar("SELECT Sum(Saldo) FROM LeveranciersOverschrijvingen").toDouble(), 175.0);
    const QString file = QDir(folder).filePath(QStringLiteral("BETALING"));
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_FALSE(QFile::exists(file + QStringLiteral(".part")));   // the refused side wrote nothing
}

} // namespace racetest
