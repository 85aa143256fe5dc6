/*
 * Tests the return from single boxes up to complete runs on a dossier. The first tests add
 * amounts, revisions and totals to an `Aangifte` in memory, and one pushes rows through a
 * `SpillBuffer` whose file is kept small. The others create a dossier, fill its books and let a
 * `ReturnRun` execute on a connection, then look at the boxes, the invoices, the log file and the
 * log-book rows it leaves. A run takes its period and starting boxes when constructed, and its
 * results are read after `execute`. Several of these scenarios live in shared `vattest` functions
 * that receive the dossier.
 */
#include "vat/return/tests/Cases.h"

#include "core/Checks.h"
#include "core/Globals.h"
#include "core/Rounding.h"
#include "tests/support/BoundedFiles.h"
#include "vat/return/Boxes.h"
#include "vat/return/Spill.h"

#include <QBuffer>
#include <QFile>
#include <gtest/gtest.h>

namespace {

using vat::Aangifte;

// Starts each test from fresh globals, and disarms the fault injection afterwards so that a fault
// still armed cannot make statements of a later test fail.
class VatReturn : public ::testing::Test {
protected:
    void SetUp() override { core::resetGlobals(); }
    void TearDown() override
    {
        engine::faults::disarm();
        core::resetGlobals();
    }
};

TEST_F(VatReturn, AddRoosterFindsTheBoxByItsExactCodeAndRoundsEachAmount)
{
    struct Case {
        const char* code;
        QVector<double> amounts;
        const char* box;
        const char* text;                 // "" : nothing added anywhere
    } cases[] = {
        {"03", {100}, "03", "100"},
        {"3", {100}, "03", ""},
        {"03 ", {100}, "03", ""},
        {"av", {5}, "AV", ""},
        {"03", {0.125, 0.125}, "03", "0,24"},
        {"03", {0.375}, "03", "0,38"},
        {"85", {-3.5}, "85", "-3,5"},
        {"03", {0.1, 0.2}, "03", "0,3"},
        {"99", {12}, "03", ""},
    };
    for (const Case& k : cases) {
        Aangifte a;
        for (double x : k.amounts)
            a.AddRooster(QString::fromLatin1(k.code), x, 2);
        EXPECT_EQ(a.text(QString::fromLatin1(k.box)), QString::fromLatin1(k.text)) << k.code;
        // An amount with an unknown code must not land in some other box either, so the whole
        // return is checked, not just the box named in the case.
        if (!*k.text) {
            EXPECT_TRUE(vattest::filledBoxes(a).isEmpty()) << k.code;
        }
    }
}

// A run adds thousands of lines to one box; each sum must be what the box's text reads as, or
// the totals drift from the figures shown.
TEST_F(VatReturn, EachSumIsWhatTheBoxTextReadsAs)
{
    // Each run strains the sum in its own way. A thousand times 0.1 drifts away from 100 when
    // added as plain doubles, and near 1e15 neighbouring doubles lie 0.125 apart, so cents no
    // longer fit exactly. The last run mixes halves of a cent with an amount that rounds to
    // nothing.
    const QVector<QVector<double>> runs = {
        QVector<double>(1000, 0.1),
        {0.1, 0.2, -0.3, 0.01, -0.01},
        {123456789012.34, 0.01, 0.01, -123456789012.36},
        {999999999999999.0, 1.0, 0.5, -0.25},
        {-0.005, -0.015, 0.025, 1e-7},
    };
    for (const QVector<double>& amounts : runs) {
        Aangifte a;
        QString plain;                    // the box as text, added to as the text reads
        for (double x : amounts) {
            a.AddRooster(QStringLiteral("03"), x, 2);
            // Does by hand what the box must do: read the text shown so far, add the rounded
            // amount and format the sum again.
            plain = vat::GetalTekst(core::cDouble(core::PointToComma(plain)) + core::RoundHalfEven(x, 2));
            ASSERT_EQ(a.text(QStringLiteral("03")), plain);
            // Equal texts could still hide different numbers. Setting a second return from the
            // text shows that the stored value carries no digits beyond those displayed. The
            // assertions stop at the first difference, since every later sum would build on it.
            Aangifte reread;
            reread.setText(QStringLiteral("03"), a.text(QStringLiteral("03")));
            ASSERT_EQ(a.value(QStringLiteral("03")), reread.value(QStringLiteral("03"))) << qPrintable(a.text(QStringLiteral("03")));
        }
    }
}

TEST_F(VatReturn, TotalsRevisionsAndNetAmounts)
{
    // XX adds up the boxes due and YY the deductible ones; the difference goes to 71 when XX is at
    // least YY and to 72 otherwise. With XX 1000 and YY 1500, 72 is 500, and the December advance
    // of 200 leaves 300 to recover. With 100 in 71, 30 in box 91 and balances of 20 and 5, the
    // amount due is 100 - 30 + 20 - 5 = 85.
    struct Case {
        const char* what;
        QVector<QPair<const char*, const char*>> boxes;
        vat::Eindafrekening eind;
        const char* b61;
        const char* b62;
        const char* b71;
        const char* b72;
        double due, recover;
    } cases[] = {
        {"empty return", {}, {}, "", "", "0", "", 0, 0},
        {"XX 1000 YY 1500, December advance 200", {{"54", "1000"}, {"59", "1500"}}, {200, 0, 0, 0}, "", "", "", "500", 0, 300},
        {"revisions AV 10, DV 5 onto 100", {{"61", "100"}, {"AV", "10"}, {"DV", "5"}}, {}, "115", "", "115", "", 115, 0},
        {"revision text rounded as a sum", {{"AV", "0,125"}, {"CV", "0,125"}}, {}, "0,25", "", "0,25", "", 0.25, 0},
        {"a revision of 0 fills box 62", {{"CA", "0"}}, {}, "", "0", "0", "", 0, 0},
        {"equal totals give 0 in 71", {{"54", "50"}, {"59", "50"}}, {}, "", "", "0", "", 0, 0},
        {"box 91 and earlier balances", {{"54", "100"}, {"91", "30"}}, {0, 0, 20, 5}, "", "", "100", "", 85, 0},
        // Every box of XX and YY and every revision, each of its own size: one left out shows.
        {"every box of XX and YY, every revision",
         {{"54", "1000"}, {"55", "200"}, {"56", "30"}, {"57", "4"}, {"61", "0,5"}, {"63", "0,06"}, {"65", "7000"},
          {"59", "300"}, {"62", "50"}, {"64", "0,8"}, {"66", "9000"},
          {"AV", "10"}, {"CV", "20"}, {"DV", "40"}, {"BA", "1"}, {"CA", "2"}, {"DA", "4"}},
         {}, "70,5", "57", "", "1053,24", 0, 1053.24},
    };
    // In the last case the revisions bring 61 to 0,5 + 10 + 20 + 40 = 70,5 and 62 to 50 + 1 + 2 +
    // 4 = 57. XX is then 8304,56 and YY 9357,80, which leaves 1053,24 in 72.
    for (const Case& k : cases) {
        Aangifte a;
        for (const auto& [code, text] : k.boxes)
            a.setText(QString::fromLatin1(code), QString::fromLatin1(text));
        // The revisions have to go in first, because they change 61 and 62 and both count in the
        // totals. Unlike in `AddRooster`, their sum is rounded and not each part: 0,125 twice
        // gives 0,25.
        a.AddHerzieningen(2);
        a.BerekenTotalen(k.eind);
        EXPECT_EQ(a.text(61), QString::fromLatin1(k.b61)) << k.what;
        EXPECT_EQ(a.text(62), QString::fromLatin1(k.b62)) << k.what;
        EXPECT_EQ(a.text(71), QString::fromLatin1(k.b71)) << k.what;
        EXPECT_EQ(a.text(72), QString::fromLatin1(k.b72)) << k.what;
        EXPECT_DOUBLE_EQ(a.verschuldigd(), k.due) << k.what;
        EXPECT_DOUBLE_EQ(a.teVorderen(), k.recover) << k.what;
    }
    Aangifte neg;
    neg.setText(QStringLiteral("AV"), QStringLiteral("-20"));
    neg.setText(QStringLiteral("85"), QStringLiteral("-3,5"));
    neg.setText(QStringLiteral("86"), QStringLiteral("0"));
    // Box AV is reported by its number, 4, and comes after 85 although it was set first. A box
    // holding 0 is not negative.
    EXPECT_EQ(neg.negativeBoxes(), (QVector<int>{85, 4}));
}

// A spill file on a folder that takes a write in part (its files bounded, in a process of its
// own): 480,000 bytes of 24-byte rows come back once each and in order, whatever the file took
// and whether its writes are large or one row at a time; what did not fit waits in memory.
TEST_F(VatReturn, ASpillFileTakingAWriteInPartGivesBackEveryByteOnce)
{
    // The body reports through its return value and the error stream, because it runs in another
    // process, where a failed expectation would not reach this test: 0 is success, 1 a difference,
    // and 2 means that the limit could not be set.
    const int ended = testsupport::withBoundedFiles(100000, [] {
        // The larger limit holds some 833 rows, so much is written at once; the smaller is less
        // than a single row of 24 bytes, so each row goes over it.
        for (const qint64 keep : {qint64(20000), qint64(16)}) {
            vat::SpillBuffer spill(keep);
            QByteArray appended;
            for (qint32 i = 0; i < 20000; ++i) {
                // Nearly every field depends on the row number, so a row that is lost, repeated or
                // out of place changes the bytes compared at the end.
                const qint32 row[6] = {i, ~i, i * 3, i ^ 0x5A5A, -i, 24};
                const QByteArray bytes(reinterpret_cast<const char*>(row), sizeof row);
                appended += bytes;
                spill.tail() += bytes;
                spill.settle();
            }
            QByteArray back;
            // The chunk size is a multiple of the 24-byte row. An empty string as the result means
            // success; otherwise it holds the reason.
            const QString why = spill.read(24 * 4096, [&](const QByteArray& chunk) {
                back += chunk;
                return true;
            });
            QBuffer whole;
            whole.open(QIODevice::WriteOnly);
            // Writing everything out after a full read shows that reading does not use up the
            // content: both must give all the bytes.
            const QString written = spill.writeTo(whole);
            if (!why.isEmpty() || !written.isEmpty() || spill.size() != appended.size() || back != appended
                || whole.data() != appended) {
                fprintf(stderr, "keeping %lld: %lld of %lld bytes back (%s)\n", keep, qint64(back.size()), qint64(appended.size()),
                        qPrintable(why + written));
                return 1;
            }
        }
        return 0;
    });
    if (ended == 2)
        GTEST_SKIP() << "the size of files cannot be bounded here";
    EXPECT_EQ(ended, 0);
}

TEST_F(VatReturn, WorkedDossierGivesBoxesLogAndLogBook)
{
    testsupport::FileDossier d;
    vattest::workedDossierGivesItsReturn(d, d.file(QStringLiteral("BTWaangifte.log")));
}

// A log and log book past what is kept in memory wait in files: what is written is the same.
TEST_F(VatReturn, LogPastWhatIsKeptGivesTheSameLog)
{
    testsupport::FileDossier d;
    // The last argument limits what is kept to so little that the worked dossier goes past it,
    // while the expectations remain those of the test above.
    vattest::workedDossierGivesItsReturn(d, d.file(QStringLiteral("BTWaangifte.log")), 40);
}

TEST_F(VatReturn, ManyDocumentsPastWhatIsKeptGiveTheSameReturn)
{
    testsupport::FileDossier d;
    vattest::manyDocumentsPastWhatIsKept(d);
}

TEST_F(VatReturn, ARunOnAFolderThatTakesItsFilesInPartGivesTheKeptRun)
{
    testsupport::FileDossier d;
    vattest::runOnAFolderThatTakesItsFilesInPart(d);
}

TEST_F(VatReturn, ZeroLinesAreLeftOut)
{
    testsupport::FileDossier d;
    vattest::zeroLinesAreLeftOut(d);
}

TEST_F(VatReturn, AdvanceInvoiceCountsOnceItsPaymentGaveItAPeriod)
{
    testsupport::FileDossier d;
    db::Connection c = d.connect();
    vattest::Books b(c);
    // Builds the worked books with the advance invoice still without a period, so the first run
    // has to leave it out.
    vattest::buildWorked(b, false);
    vat::ReturnRun before(vattest::march(), Aangifte());
    before.execute(c, {});
    EXPECT_EQ(before.boxes().text(QStringLiteral("03")), "1750");
    EXPECT_EQ(before.facturen().size(), 9);
    c.execute(QStringLiteral("UPDATE VerkoopboekMaster SET AangiftePeriode = ? WHERE Factuurnr = 4 AND VoorschotFactuur <> 0"),
              {QDate(2024, 3, 1)});
    // A new run with an empty return, so the figures of the first are not added to. Box 03 rises
    // by 400, from 1750 to 2150, and the invoices that the first run already logged count again in
    // full.
    vat::ReturnRun after(vattest::march(), Aangifte());
    after.execute(c, {});
    EXPECT_EQ(after.boxes().text(QStringLiteral("03")), "2150");
}

TEST_F(VatReturn, LogBookVersionsPerPeriodAndRun)
{
    testsupport::FileDossier d;
    db::Connection c = d.connect();
    vattest::Books b(c);
    // Invoice 12 in two journals, one invoice of five lines, and one invoice per month.
    b.sale("VD1", "F", 12, 3, QDate(2024, 3, 1), {{"700500", 1, b.verkoop21}, {"700500", 2, b.verkoop21},
                                                  {"700500", 3, b.verkoop21}, {"700500", 4, b.verkoop21},
                                                  {"700500", 5, b.verkoop21}});
    b.sale("VD2", "F", 12, 3, QDate(2024, 3, 1), {{"700500", 1, b.verkoop21}});
    b.sale("VD1", "F", 20, 1, QDate(2024, 1, 1), {{"700500", 1, b.verkoop21}});
    // February's invoice booked in March: stored under February.
    b.sale("VD1", "F", 21, 3, QDate(2024, 2, 1), {{"700500", 1, b.verkoop21}});
    // January already has two versions from earlier runs.
    for (int v : {1, 2})
        c.execute(QStringLiteral("INSERT INTO BtwAangifteLogboek (Boekjaar, Factuurnr, AangiftePeriode, Versie) VALUES (2024, 99, ?, ?)"),
                  {QDate(2024, 1, 1), v});

    vat::ReturnRun first(vattest::march(), Aangifte());
    first.execute(c, {});
    vat::ReturnRun second(vattest::march(), Aangifte());
    second.execute(c, {});
    // Five lines of one invoice count once, and the same number in another journal is a separate
    // invoice. Invoice 21 is absent although it was booked in March.
    EXPECT_EQ(second.facturen().size(), 2);
    auto rowsOf = [&](const QString& periode) {
        QStringList out;
        for (const vattest::LogRow& r : vattest::logRows(c))
            if (r.periode == periode && r.factuurnr != 99)
                out << QStringLiteral("%1 %2 v%3").arg(r.dagboek).arg(r.factuurnr).arg(r.versie);
        return out;
    };
    EXPECT_EQ(rowsOf("2024-03-01"), (QStringList{"VD1 12 v1", "VD2 12 v1", "VD1 12 v2", "VD2 12 v2"}));

    // Versions are counted per month of declaration, not per run: this one run gets version 3 for
    // January after the two seeded rows, 1 for February and 3 for March after the two runs above.
    vat::ReturnRun quarter(vattest::march(1, 3), Aangifte());
    quarter.execute(c, {});
    EXPECT_EQ(quarter.logBook().versies().value(QDate(2024, 1, 1)), 3);
    EXPECT_EQ(quarter.logBook().versies().value(QDate(2024, 2, 1)), 1);
    EXPECT_EQ(quarter.logBook().versies().value(QDate(2024, 3, 1)), 3);
    EXPECT_EQ(rowsOf("2024-02-01"), (QStringList{"VD1 21 v1"}));
}

TEST_F(VatReturn, ARunIsAllOrNothing)
{
    testsupport::FileDossier d;
    db::Connection c = d.connect();
    vattest::Books b(c);
    vattest::buildWorked(b);
    const QString log = d.file(QStringLiteral("BTWaangifte.log"));
    QFile old(log);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // Gives the log an earlier content, so that a failed run that empties or replaces the file can
    // be told from one that leaves it alone.
    old.write("vorige\r\n");
    old.close();
    auto logBookRows = [&] { return c.scalar(QStringLiteral("SELECT COUNT(*) FROM BtwAangifteLogboek")).toLong(); };

    // A failing log-book write, and a selection that meets a document of a vanished journal.
    {
        // The fault is armed for this block only, so the next run meets just its own obstacle.
        engine::faults::Scoped fault(QStringLiteral("BtwAangifteLogboek"));
        vat::ReturnRun run(vattest::march(), vattest::dialogBoxes());
        EXPECT_THROW(run.execute(c, log), vat::RunError);
        // A failed run hands back the boxes it was given, without the sums made before the
        // failure, and lists no invoices.
        EXPECT_EQ(vattest::filledBoxes(run.boxes()), vattest::filledBoxes(vattest::dialogBoxes()));
        EXPECT_TRUE(run.facturen().isEmpty());
    }
    // A declared sale whose booking month is gone has no year.
    c.execute(QStringLiteral("INSERT INTO VerkoopboekMaster (DagboekenID, Factuurnr, Soort, AangiftePeriode) VALUES (?, 7, 'F', ?)"),
              {b.dagboek["VD1"], QDate(2024, 3, 1)});
    // The id of the header has to be read before any other insert, or the line would hang under
    // the wrong document.
    c.execute(QStringLiteral("INSERT INTO VerkoopboekDetail (VerkoopboekMasterID, RekeningenID, Bedrag) VALUES (?, ?, 10)"),
              {c.lastInsertId(), b.rek["700500"]});
    vat::ReturnRun run(vattest::march(), vattest::dialogBoxes());
    // Catches the error by hand because the place it names matters too: the failure must come from
    // selecting the sales.
    try {
        run.execute(c, log);
        ADD_FAILURE() << "no failure";
    } catch (const vat::RunError& e) {
        EXPECT_EQ(e.where(), "Select_Verkoopboek");
    }
    EXPECT_EQ(vattest::filledBoxes(run.boxes()), vattest::filledBoxes(vattest::dialogBoxes()));
    // Holds for both failed runs: the one that broke while writing the log book may not leave rows
    // behind either.
    EXPECT_EQ(logBookRows(), 0);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("vorige\r\n"));

    // A log that cannot be written stops the run before anything is read.
    vat::ReturnRun nowhere(vattest::march(), Aangifte());
    EXPECT_THROW(nowhere.execute(c, d.file(QStringLiteral("geen/map/BTWaangifte.log"))), vat::RunError);
}

} // namespace

namespace {

TEST_F(VatReturn, AdvanceListsAndPickList)
{
    // The dossier is created within the test, as in the others that follow, so rows and log-book
    // versions from one scenario cannot shift the figures of the next.
    testsupport::FileDossier d;
    vattest::advanceLists(d);
}

} // namespace

namespace {

TEST_F(VatReturn, EveryBoxReachesItsTotal)
{
    testsupport::FileDossier d;
    vattest::everyBoxReachesItsTotal(d);
}

TEST_F(VatReturn, ChecksHoldOnTheBoxesOfARun)
{
    testsupport::FileDossier d;
    vattest::checksHoldOnTheBoxesOfARun(d);
}

TEST_F(VatReturn, SelectionEdges)
{
    testsupport::FileDossier d;
    vattest::selectionEdges(d);
}

TEST_F(VatReturn, TypedTextsReachTheLogAsTyped)
{
    testsupport::FileDossier d;
    // The log is placed with the dossier's own files, so the scenario can read back the texts that
    // the run wrote there.
    vattest::typedTextsInTheLog(d, d.file(QStringLiteral("BTWaangifte.log")));
}

} // namespace
