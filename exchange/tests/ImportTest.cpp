// The export and the import on a file dossier, and mutated files: booked whole or not at all.
#include "Cases.h"

#include <QFile>
#include <random>

using namespace exchangetest;

namespace {

// Runs the shared exchange cases on a dossier kept in a file and adds cases that need direct hold
// of its files: a missing log folder, mutated input and a credit note that books revenue. Each
// test builds its own dossier, lets an import or export run on it, and then compares the tables
// and the files in the folder with what was there before. The globals are process-wide state, so
// they are reset on both sides of a test. A fault armed by a test is disarmed afterwards, or it
// would go off in the next one.
class FileExchange : public ::testing::Test {
protected:
    void SetUp() override { core::resetGlobals(); }
    void TearDown() override
    {
        engine::faults::disarm();
        core::resetGlobals();
    }
};

TEST_F(FileExchange, ImportBooksTheWorkedFiles)
{
    testsupport::FileDossier d;
    importBooksTheWorkedFiles(d);
}

TEST_F(FileExchange, TypedFilesAreBookedAsWritten)
{
    testsupport::FileDossier d;
    typedFilesAreBookedAsWritten(d);
}

TEST_F(FileExchange, EachBadLineLeavesEveryTable)
{
    // The case takes a factory instead of a dossier, so it can start again from untouched tables
    // without knowing which kind of dossier it runs on.
    eachBadLineLeavesEveryTable([] { return std::make_unique<testsupport::FileDossier>(); });
}

TEST_F(FileExchange, APartyNumberIsFoundAgainWithinTheRun)
{
    aPartyNumberIsFoundAgainWithinTheRun([] { return std::make_unique<testsupport::FileDossier>(); });
}

TEST_F(FileExchange, AYearClosedWhileTheImportReadsIsRefused)
{
    testsupport::FileDossier d;
    aYearClosedWhileTheImportReadsIsRefused(d);
}

TEST_F(FileExchange, APartyNumberAnotherProgramStoresMeanwhileIsOnceStored)
{
    testsupport::FileDossier d;
    aPartyNumberAnotherProgramStoresMeanwhileIsOnceStored(d);
}

TEST_F(FileExchange, EachFailingStepRollsBack)
{
    testsupport::FileDossier d;
    eachFailingStepRollsBack(d);
}

TEST_F(FileExchange, ExportWritesTheOpenInvoices)
{
    testsupport::FileDossier d;
    exportWritesTheOpenInvoices(d);
}

TEST_F(FileExchange, AnUnknownVatCodeKeepsTheAccountsDefault)
{
    testsupport::FileDossier d;
    anUnknownCodeKeepsTheAccountsDefault(d);
}

TEST_F(FileExchange, AUtf8FileIsReadAsUtf8)
{
    testsupport::FileDossier d;
    aUtf8FileIsReadAsUtf8(d);
}

TEST_F(FileExchange, AMissingLogFolderStopsBeforeAnythingIsRead)
{
    testsupport::FileDossier d;
    ImportRun r(d);
    r.write(WorkedFiles{});
    // A text image of the tables; comparing it before and after finds a change in places a row
    // count would miss.
    const QString before = snapshot(r.c);
    EXPECT_THROW(exchange::ImportVerkoopfacturenFromOrvex(r.books.context(), r.settings, r.folder.file("geen/map/x.log"),
                                                          QDate(2024, 6, 1)),
                 db::Error);
    EXPECT_EQ(snapshot(r.c), before);
    // A processed input file is renamed, so finding it under its own name shows that the run did
    // not get as far as finishing it.
    EXPECT_TRUE(QFile::exists(r.folder.file("fmuta6.csv")));
}

// Mutated financial-mutations files: the run books every document the file holds, each
// one whole, or changes no table at all.
TEST_F(FileExchange, AMutatedFileIsBookedWholeOrNotAtAll)
{
    testsupport::FileDossier d;
    const QString dossierFile = d.file(QStringLiteral("Velora.mdb"));
    const QString pristine = d.file(QStringLiteral("pristine.mdb"));
    std::optional<ImportRun> r(std::in_place, d);
    // With customers and suppliers off, the outcome of a round depends on the one file that is
    // mutated.
    r->settings.klanten = r->settings.leveranciers = false;
    // One snapshot serves all rounds, because each round starts from a copy of the same pristine
    // dossier.
    const QString before = snapshot(r->c);
    const engine::DossierContext ctx = r->books.context();
    const exchange::ImportSettings settings = r->settings;
    const QString folder = r->folder.path();
    const QString log = r->log;
    // The connection is closed before the copy, so that the pristine file is complete and the
    // dossier file can be replaced in the rounds.
    r->c.close();
    ASSERT_TRUE(QFile::copy(dossierFile, pristine));

    const QByteArray base = WorkedFiles{}.financeBytes();
    // A fixed seed gives the same 300 mutations in each run, so a failing round can be repeated.
    std::mt19937 rng(424242);
    int committed = 0, refused = 0;
    for (int i = 0; i < 300; ++i) {
        QByteArray b = base;
        // The position is below the size, so the overwrite and the removal below need no bounds
        // check. The insertions therefore land before the last byte at the latest.
        const int at = int(rng() % b.size());
        switch (rng() % 8) {
        case 0: b[at] = char(rng() % 256); break;
        case 1: b.insert(at, char('0' + rng() % 10)); break;
        case 2: b.remove(at, 1); break;
        case 3: b.insert(at, '"'); break;
        case 4: b.insert(at, ','); break;
        case 5: b.insert(at, rng() % 2 ? '\r' : '\n'); break;
        case 6: b.insert(at, '\0'); break;
        case 7: b.insert(at, QByteArray(100000, char('0' + rng() % 10))); break;
        }
        // The trace is cut at 2000 bytes, as the last mutation alone adds 100,000.
        SCOPED_TRACE(b.left(2000).toStdString());
        // QFile::copy does not overwrite, so the dossier of the previous round has to go first.
        QFile::remove(dossierFile);
        ASSERT_TRUE(QFile::copy(pristine, dossierFile));
        // The renamed input of an earlier committed round is removed, so that each round finds the
        // same folder.
        QFile::remove(folder + "/FMUTA6.OLD");
        writeFile(folder + "/fmuta6.csv", b);
        const exchange::ImportOutcome out = exchange::ImportVerkoopfacturenFromOrvex(ctx, settings, log, QDate(2024, 6, 1));
        // Opened anew in each round, since the file underneath is replaced; it closes at the end
        // of the round, before the next removal.
        db::Connection c = core::OpenDossier();
        if (!out.committed) {
            ++refused;
            ASSERT_EQ(snapshot(c), before);
            ASSERT_TRUE(QFile::exists(folder + "/fmuta6.csv"));
            continue;
        }
        ++committed;
        // The expected count is read from the mutated bytes, because a mutation can itself make or
        // break a header, for instance by changing its V. Fields count from 1: a header has "0" in
        // field 1 and "V" in field 2.
        int headers = 0;
        for (const exchange::CsvLine& l : exchange::ReadCsv(b))
            headers += l.ok() && l.field(1) == "0" && l.field(2) == "V";
        ASSERT_EQ(c.scalar("SELECT COUNT(*) FROM VerkoopboekMaster").toLong(), headers);
        // COALESCE makes a header without lines compare with 0. Without it the sum would be NULL,
        // the condition would not be true, and a header of 121 with no lines would go uncounted.
        // The margin of half a cent takes up the rounding of binary amounts.
        const db::Value unequal = c.scalar(
            "SELECT COUNT(*) FROM VerkoopboekMaster WHERE ABS(Bedrag - (SELECT COALESCE(SUM(Bedrag), 0) FROM VerkoopboekDetail "
            "WHERE VerkoopboekDetail.VerkoopboekMasterID = VerkoopboekMaster.VerkoopboekMasterID)) > 0.005");
        ASSERT_EQ(unequal.toLong(), 0);
        ASSERT_FALSE(QFile::exists(folder + "/fmuta6.csv"));
    }
    // Both outcomes occur, so the mutations reach the checks.
    EXPECT_GT(committed, 0);
    EXPECT_GT(refused, 0);
}

} // namespace

namespace {

// A credit note whose revenue lines add up above 0 is stored as an invoice, keeping the
// credit-note type.
TEST_F(FileExchange, ACreditNoteThatBooksRevenueIsAnInvoice)
{
    testsupport::FileDossier d;
    ImportRun r(d);
    WorkedFiles w;
    // The lines, 100 on 700000 and -200 on 604000, add up to the header's -100, so the document
    // balances. Revenue is the 100 on 700000 alone, which is above 0 although the total is
    // negative.
    w.docs = {{{{1, "0"}, {2, "V"}, {6, "2001"}, {7, "Klant"}, {8, "100324"}, {10, "101"}, {13, "-100"}, {19, "100424"}},
               {{{1, "1"}, {2, "V"}, {9, "700000"}, {13, "100"}, {21, "0"}},
                {{1, "2"}, {2, "V"}, {9, "604000"}, {13, "-200"}, {21, "0"}}}}};
    r.write(w);
    ASSERT_TRUE(r.import().committed) << readText(r.log).toStdString();
    EXPECT_EQ(r.text("SELECT Soort FROM VerkoopboekMaster WHERE Factuurnr = 2001"), "F");
    EXPECT_EQ(r.num("SELECT DocumentTypesID FROM VerkoopboekMaster WHERE Factuurnr = 2001"), 2);
    EXPECT_EQ(r.num("SELECT COUNT(*) FROM VerkoopboekDetail"), 2);      // no VAT, no VAT line
}

} // namespace
