/*
 * Runs the sales journal's booking, numbering, deletion and VAT centralisation checks on a dossier
 * kept in a file, which the fixture builds anew for each test. Many tests hand that dossier to a
 * shared case function in salestest and do nothing else. The numbering tests written out here
 * drive a second workstation in step with the test: a go lets it run up to its next wait, and the
 * numbers it tells are read back before files are deleted or numbers given back. The table tests
 * start each case from a valid document or input, apply one edit and compare the complete list of
 * messages, so the order of the checks counts as well as their wording.
 */
#include "Cases.h"
#include "core/Globals.h"
#include "journals/sales/CounterBooking.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <csignal>
#include <gtest/gtest.h>

using salestest::Books;
using sales::Icon;
using sales::Melding;

namespace {

// Gives each test its own dossier and clean globals. The dossier is not dropped in TearDown: it
// lives as long as the fixture object, which the test framework destroys after TearDown has run.
class FileSales : public ::testing::Test {
protected:
    void SetUp() override
    {
        core::resetGlobals();
        file.emplace();
    }
    void TearDown() override
    {
        // Runs even when a test was left early by a fatal assertion, so an engine fault still
        // armed at that point cannot strike the next test of the same process.
        engine::faults::disarm();
        core::resetGlobals();
    }
    // Optional so that it can be built after the globals are reset, and built again within a test.
    // An emplace destroys the former dossier first, so references obtained through dossier()
    // before it must not be used afterwards.
    std::optional<testsupport::FileDossier> file;
    testsupport::FileDossier& dossier() { return *file; }
};

// The body sits in a function that takes the dossier, so the fixture decides only what kind of
// storage it runs on. A fatal assertion in there returns from that function alone, which here also
// ends the test.
TEST_F(FileSales, SavePostsDocumentLinesAndBalances) { salestest::savePostsDocumentLinesAndBalances(dossier()); }
TEST_F(FileSales, EachFailingStepRollsBack) { salestest::eachFailingStepRollsBack(dossier()); }
TEST_F(FileSales, NumbersFollowTheBookingMonths) { salestest::numbersFollowTheBookingMonths(dossier()); }
TEST_F(FileSales, AFullPlaceOffersNoNumber) { salestest::aFullPlaceOffersNoNumber(dossier()); }
TEST_F(FileSales, NumbersOfAnotherYearAreNoDuplicates) { salestest::numbersOfAnotherYearAreNoDuplicates(dossier()); }
TEST_F(FileSales, RefusalOffersTheNumberHeld) { salestest::refusalOffersTheNumberHeld(dossier()); }
TEST_F(FileSales, Numbering) { salestest::numbering(dossier()); }
TEST_F(FileSales, NumberingWithoutFreeNumbers) { salestest::numberingWithoutFreeNumbers(dossier()); }
TEST_F(FileSales, NumberingRace) { salestest::numberingRace(dossier()); }
TEST_F(FileSales, NumberingInterleavings) { salestest::numberingInterleavings(dossier()); }
TEST_F(FileSales, KilledHoldersLoseNoNumber) { salestest::killedHoldersLoseNoNumber(dossier()); }
TEST_F(FileSales, WaitingNumberTakenWhileAnotherTakesOne) { salestest::waitingNumberTakenWhileAnotherTakesOne(dossier()); }

// The side file beside the dossier and the copies under their marks.
QStringList sideFiles(const engine::DossierContext& ctx)
{
    const QFileInfo side(salestest::sideFileOf(ctx.connectionString));
    QStringList out;
    // The trailing wildcard matches the side file itself as well as each name that continues it
    // with a mark. Hidden files have to be asked for, because the directory listing leaves them
    // out by default.
    for (const QFileInfo& f : side.dir().entryInfoList({side.fileName() + QStringLiteral("*")}, QDir::Files | QDir::Hidden))
        out << f.absoluteFilePath();
    return out;
}

// A workstation whose side file was lost while it held 501 holds it under the presence it
// takes next: killed once the copy under its first mark is gone as well, it is certainly gone
// and 501 comes back with 502.
TEST_F(FileSales, HoldsMoveWithTheirHoldersPresence)
{
    testsupport::FileDossier& d = dossier();
    d.activate();
    db::Connection c = d.connect();
    const Books b(c);
    const engine::DossierContext ctx = b.context();
    // The body needs a process of its own, because it ends by killing itself. The first go starts
    // it and each later go ends one waitForGo, so the test can delete files between two steps of
    // the workstation.
    testsupport::Workstation w([&](testsupport::Workstation::Side& side) {
        side.tell(sales::ProposeNumber(ctx, 1));
        side.waitForGo();
        side.tell(sales::ProposeNumber(ctx, 1));
        side.waitForGo();
        // This signal cannot be caught, so nothing that would give the numbers back on a normal
        // exit gets to run. What becomes of them must follow from the presence files alone.
        std::raise(SIGKILL);
        return 0;
    });
    ASSERT_TRUE(w.go());
    ASSERT_EQ(w.heard(), 501);
    // Listed while the first presence is still complete, so the list names the copies under the
    // first mark and not those of a later one.
    const QStringList first = sideFiles(ctx);
    ASSERT_FALSE(first.isEmpty());
    // Takes away the side file alone and leaves its copies, so a trace of the first presence
    // remains while the workstation asks for its second number.
    ASSERT_TRUE(QFile::remove(salestest::sideFileOf(ctx.connectionString)));
    ASSERT_TRUE(w.go());
    // It is 502 because 501 is still held. By asking, the workstation also takes the new presence
    // to which its hold on 501 has to move.
    ASSERT_EQ(w.heard(), 502);
    // The result is not asserted: the list still names the side file deleted above, which need not
    // be there a second time.
    for (const QString& f : first)
        QFile::remove(f);
    ASSERT_TRUE(w.go());
    EXPECT_EQ(w.killedBy(), SIGKILL);
    // Both numbers of the killed workstation are free again and are handed out lowest first. Had
    // the hold on 501 stayed with the lost presence, 501 would not come back here.
    EXPECT_EQ(sales::ProposeNumber(ctx, 1), 501);
    EXPECT_EQ(sales::ProposeNumber(ctx, 1), 502);
}

// A hold whose holder nothing is known of (its side file and every copy gone) is taken for
// alive, named among the waiting numbers and given back on request; a holder that came back
// since (it took another number) keeps it, and saves it.
TEST_F(FileSales, AHoldNothingIsKnownOfIsNamedAndGivenBackOnRequest)
{
    for (const bool comesBack : {false, true}) {
        SCOPED_TRACE(comesBack ? "the holder comes back" : "the holder is gone");
        core::resetGlobals();
        // The second round needs a dossier in which no number was taken yet. The reference,
        // connection and context below are made inside the loop for the same reason: the emplace
        // destroys the dossier they were taken from.
        file.emplace();
        testsupport::FileDossier& d = dossier();
        d.activate();
        db::Connection c = d.connect();
        const Books b(c);
        const engine::DossierContext ctx = b.context();
        testsupport::Workstation w([&](testsupport::Workstation::Side& side) {
            side.tell(sales::ProposeNumber(ctx, 1));
            // Without a comeback the workstation ends here with 0 and without saving, so its hold
            // on 501 is left behind with no presence file to judge it by.
            if (!side.waitForGo() || !comesBack)
                return 0;
            side.tell(sales::ProposeNumber(ctx, 1));
            side.waitForGo();
            sales::VerkoopDocument v = b.invoice(501);
            // The document names 501 twice: as the number to store it under and as the number this
            // workstation took for it.
            v.genomenFactuurnr = 501;
            return b.save(v).outcome == sales::Outcome::Saved ? 0 : 2;
        });
        ASSERT_TRUE(w.go());
        ASSERT_EQ(w.heard(), 501);
        for (const QString& f : sideFiles(ctx))
            ASSERT_TRUE(QFile::remove(f));
        // Collected before the second go, so in the round where the holder comes back the list is
        // out of date by the time it is used to give numbers back.
        const QVector<engine::WaitingNumbers> waiting = engine::CollectWaitingNumbers(ctx.connectionString);
        ASSERT_EQ(waiting.size(), 1);
        EXPECT_EQ(waiting[0].unjudged, QVector<qint32>{501});
        // Numbers without a verdict have a text of their own, with the series and the year before
        // them. The text for ordinary waiting numbers has to stay empty, or 501 would be named in
        // both.
        EXPECT_TRUE(engine::UnjudgedNumbersText(waiting).contains(QStringLiteral("\nVerkoopfacturen 2024: 501\n")));
        EXPECT_EQ(engine::WaitingNumbersText(waiting), QString());
        ASSERT_TRUE(w.go());
        if (comesBack)
            EXPECT_EQ(w.heard(), 502);
        else
            EXPECT_EQ(w.result(), 0);
        // The list still names 501 in both rounds, so giving back must look at the holder again
        // instead of relying on the list. A holder that took 502 meanwhile has a presence again
        // and nothing is given back; otherwise the one number is.
        EXPECT_EQ(engine::GiveBackUnjudged(ctx.connectionString, waiting), comesBack ? 0 : 1);
        if (comesBack) {
            ASSERT_TRUE(w.go());
            EXPECT_EQ(w.result(), 0) << "the holder that came back lost its number";
        } else {
            EXPECT_EQ(sales::ProposeNumber(ctx, 1), 501);
        }
    }
}

// A workstation that stays and keeps its number while its presence files are deleted: another
// workstation, finding no presence of it, gives the number back on request and takes it. The
// save of the first is refused saying so, not that it was not connected, and takes the number
// it is offered; every number is stored once.
TEST_F(FileSales, ANumberGivenBackWhileItsHolderLivedSaysWhy)
{
    testsupport::FileDossier& d = dossier();
    d.activate();
    db::Connection c = d.connect();
    const Books b(c);
    const engine::DossierContext ctx = b.context();
    // The exit code tells which step went wrong: 3 when no go came, 1 for another outcome or text
    // than expected, 2 when the second save was not stored, and 0 when everything held.
    testsupport::Workstation w([&](testsupport::Workstation::Side& side) {
        side.tell(sales::ProposeNumber(ctx, 1));
        if (!side.waitForGo())
            return 3;
        sales::VerkoopDocument v = b.invoice(501);
        v.genomenFactuurnr = 501;
        const sales::SaveResult r = b.save(v);
        // The sentence is written out in full and compared both with the message of the save and
        // with NumberLostText, so a change of wording in the function alone does not pass
        // unnoticed.
        const QString want = QStringLiteral("Factuurnr 501 werd op een andere werkpost teruggegeven, omdat de aanmelding van deze "
                                            "werkpost daar niet gevonden werd, en is intussen aan een ander document gegeven; het "
                                            "eerstvolgende vrije nummer is 502");
        // value(0) yields an empty message when the list is empty, so a save without any message
        // ends as a mismatch and not as an access outside the list.
        if (r.outcome != sales::Outcome::Refused || r.meldingen.value(0).text != want || want != sales::NumberLostText(501, 502, false)) {
            // An expectation that failed in this other process would not count in the test's own
            // result, so the text goes to the error output and the exit code carries the failure.
            fprintf(stderr, "%s\n", qPrintable(r.meldingen.value(0).text));
            return 1;
        }
        // Asks for a number again after the refusal and saves under it. This has to be the 502 the
        // message offered, as the stored series at the end confirms.
        v = b.invoice(sales::ProposeNumber(ctx, 1));
        return b.save(v).outcome == sales::Outcome::Saved ? 0 : 2;
    });
    ASSERT_TRUE(w.go());
    ASSERT_EQ(w.heard(), 501);
    for (const QString& f : sideFiles(ctx))
        ASSERT_TRUE(QFile::remove(f));
    const QVector<engine::WaitingNumbers> waiting = engine::CollectWaitingNumbers(ctx.connectionString);
    ASSERT_EQ(waiting.size(), 1);
    ASSERT_EQ(waiting[0].unjudged, QVector<qint32>{501});
    EXPECT_EQ(engine::GiveBackUnjudged(ctx.connectionString, waiting), 1);     // "Deze nummers teruggeven?" Ja
    // The number given back is the first one offered again, so the test's own process now holds
    // what the workstation still believes is its own.
    ASSERT_EQ(sales::ProposeNumber(ctx, 1), 501);
    sales::VerkoopDocument mine = b.invoice(501);
    mine.genomenFactuurnr = 501;
    // Must come before the next go: the message expected by the workstation says that 501 already
    // went to another document and that 502 is the next free number.
    b.saved(mine);
    ASSERT_TRUE(w.go());
    EXPECT_EQ(w.result(), 0);
    EXPECT_EQ(salestest::firstJournalSeries(c), (QVector<qint64>{501, 502}));
}

// A side file that is gone, copied over or a link says nothing of the workstation holding a number.
class FilePresenceLost : public FileSales, public ::testing::WithParamInterface<salestest::Lost> {};
// Runs once for each way of losing the side file, each time on a new dossier.
TEST_P(FilePresenceLost, EveryNumberStoredOnce) { salestest::presenceLost(dossier(), GetParam()); }
INSTANTIATE_TEST_SUITE_P(SideFile, FilePresenceLost,
                         ::testing::Values(salestest::Lost::SideFileDeleted, salestest::Lost::SideFileCopied,
                                           salestest::Lost::SideFileLinked),
                         [](const auto& info) {
                             // Makes test names such as
                             // SideFile/FilePresenceLost.EveryNumberStoredOnce/Copied. The last
                             // branch takes whatever the first two leave, so a further value needs
                             // a branch of its own, or two tests would share the name Linked.
                             return std::string(info.param == salestest::Lost::SideFileDeleted  ? "Deleted"
                                                : info.param == salestest::Lost::SideFileCopied ? "Copied"
                                                                                                 : "Linked");
                         });
TEST_F(FileSales, Deletion) { salestest::deletion(dossier()); }
TEST_F(FileSales, BlockedMonthKeepsItsDocuments) { salestest::blockedMonthKeepsItsDocuments(dossier()); }
TEST_F(FileSales, Centralisation) { salestest::centralisation(dossier()); }
TEST_F(FileSales, InvoiceList) { salestest::invoiceList(dossier()); }

// The text per dialect: the engine's own conditional or CASE, every value a bound parameter,
// the month range whole at both ends; the titles and range texts.
TEST(CentralisationQuery, TextAndParameters)
{
    sales::CentralisatieSelectie s;
    s.dagboekenID = 4;
    s.dagboekCode = QStringLiteral("DDO");
    s.vanMaand = QDate(2024, 11, 1);
    // The last month is given by its first day and belongs to the range. January 2025 therefore
    // has to become the bound "before 1 February 2025", here also across the turn of the year.
    s.totMaand = QDate(2025, 1, 1);
    const db::Dialect file(db::Provider::SQLite), server(db::Provider::PostgreSQL);
    const sales::Query f = sales::CentralisationQuery(file, s);
    const sales::Query p = sales::CentralisationQuery(server, s);
    // The two columns split on the same condition with the branches swapped: a line of kind F
    // fills FACTUUR and leaves 0 in CREDITNOTA, and a line of another kind does the reverse. One
    // column is checked per dialect.
    EXPECT_TRUE(f.sql.contains(QStringLiteral("IIf(VerkoopboekMaster.Soort='F',VerkoopboekDetail.Bedrag,0) AS FACTUUR")));
    EXPECT_TRUE(p.sql.contains(QStringLiteral("CASE WHEN VerkoopboekMaster.Soort='F' THEN 0 ELSE VerkoopboekDetail.Bedrag END AS CREDITNOTA")));
    for (const sales::Query* q : {&f, &p}) {
        EXPECT_TRUE(q->sql.endsWith(QStringLiteral(" WHERE Dagboeken.DagboekenID = ? AND Boekmaanden.Boekmaand >= ? AND "
                                                   "Boekmaanden.Boekmaand < ? ORDER BY BTWcode")));
        // The values stand in the order of the question marks in the text: the journal, the first
        // month, then the month after the last.
        EXPECT_EQ(q->params, (db::Params{4, db::Value(QDate(2024, 11, 1)), db::Value(QDate(2025, 2, 1))}));
    }
    EXPECT_EQ(sales::CentralisationTitle(s.dagboekCode), QStringLiteral("Dagontvangsten BTW-centralisatie"));
    for (const char* vd : {"VD", "VD2"})
        EXPECT_EQ(sales::CentralisationTitle(QString::fromLatin1(vd)), QStringLiteral("Verkoopboek BTW-centralisatie"));
    const sales::RangeTexts maanden = sales::CentralisationRange(s);
    EXPECT_EQ(maanden.label, QStringLiteral("Van maand:"));
    EXPECT_EQ(maanden.van, QStringLiteral("11-2024"));
    EXPECT_EQ(maanden.tot, QStringLiteral("01-2025"));

    // Switches the same selection to invoice numbers. The months are still set but may no longer
    // show up in the condition or the parameters. The lower number is left open, so it gives no
    // condition and an empty text, while the book year is added.
    s.perMaand = false;
    s.boekjaar = 2024;
    s.totFactuurnr = 40;
    const sales::Query n = sales::CentralisationQuery(file, s);
    EXPECT_TRUE(n.sql.endsWith(QStringLiteral(" WHERE Dagboeken.DagboekenID = ? AND Boekjaren.Boekjaar = ? AND "
                                              "VerkoopboekMaster.Factuurnr <= ? ORDER BY BTWcode")));
    EXPECT_EQ(n.params, (db::Params{4, 2024, 40}));
    const sales::RangeTexts nrs = sales::CentralisationRange(s);
    EXPECT_EQ(nrs.label, QStringLiteral("Van factuurnr:"));
    EXPECT_EQ(nrs.van, QString());
    EXPECT_EQ(nrs.tot, QStringLiteral("40"));
}

// Builds a message titled Opslaan, the title shared by most header refusals. Messages with another
// title are spelled out in the cases.
Melding opslaan(const char* text, Icon icon = Icon::Information)
{
    return {QString::fromUtf8(text), QStringLiteral("Opslaan"), icon};
}

// The checks report in their order: every wrong header field, then the first failing line
// check, and nothing is written by a refused save.
TEST_F(FileSales, SaveMessagesInOrder)
{
    db::Connection c = dossier().connect();
    const Books b(c);
    // One state serves all cases, because each of them must be refused without writing. A case
    // that did write would also make the ones after it fail.
    const salestest::State before = salestest::stateOf(c, b);
    using Edit = std::function<void(sales::VerkoopDocument&, engine::DossierContext&)>;
    struct Case {
        const char* name;
        // Gets the document and the context, since some refusals depend on the dossier, such as a
        // closed book year or required cost centres, and not on what was typed.
        Edit edit;
        QVector<Melding> expected;
    };
    // In the first case the number "x" is wrong as well, yet one message is expected: a closed
    // book year ends the checks before any field is looked at.
    const Case cases[] = {
        {"closed year only", [](auto& d, auto& ctx) { ctx.boekjaarAfgesloten = true; d.factuurnr = "x"; },
         {opslaan("Het huidig boekjaar is reeds afgesloten", Icon::Critical)}},
        {"every header field",
         [](auto& d, auto&) {
             // Seven fields are wrong, so seven messages are due, in the order of the checks. The
             // lines are emptied too, but add nothing, because the line checks do not start after
             // a header refusal.
             d.boekmaand = "13-2024";
             d.factuurnr = "2x";
             d.bedrag = "abc";
             d.klantenID = "";
             d.datum = "32-01-2024";
             d.vervaldag = "";
             d.soort = "   ";
             d.lijnen.clear();
         },
         {opslaan("Boekmaand: geen datumveld"), opslaan("Factuurnr: een getal, zonder decimalen"),
          opslaan("Bedrag: niet leeg en numerisch"), opslaan("Klant: niet leeg"), opslaan("Datum: geen datumveld"),
          opslaan("Vervaldag: geen datumveld"), opslaan("Soort: niet leeg")}},
        {"month of another year, number 0, kind X",
         [](auto& d, auto&) {
             d.boekmaand = "03-2025";
             d.factuurnr = "0";
             d.soort = "x";
         },
         {{QStringLiteral("Deze boekingsmaand behoort niet tot het huidige boekjaar"), QStringLiteral("ActiveBoekmaand"),
           Icon::Critical},
          opslaan("Factuurnr: >0"), opslaan("Soort = F(actuur), C(reditnota)")}},
        {"blocked month", [](auto& d, auto&) { d.boekmaand = "01-2024"; },
         {{QStringLiteral("Deze boekingsmaand is reeds afgesloten"), QStringLiteral("ActieveBoekmaand"), Icon::Critical}}},
        {"a line of text only stops the line checks",
         [](auto& d, auto&) {
             // The text line comes first and has neither account nor amount, which gives the two
             // messages. The line added at the end lacks an account as well, but no second "Niet
             // gedefinieerd" is expected: checking stops at the first failing line, and the
             // difference of 5 is not reported either.
             sales::VerkoopLijn tekst;
             tekst.info = QStringLiteral("alleen tekst");
             d.lijnen.insert(0, tekst);
             d.lijnen.push_back({});
             d.lijnen.last().bedrag = 5;
         },
         {{QStringLiteral("Niet gedefinieerd"), QStringLiteral("Rekeningnummer"), Icon::Information},
          {QStringLiteral("Moet ingevuld worden"), QStringLiteral("Bedrag"), Icon::Information}}},
        {"a difference", [](auto& d, auto&) { d.bedrag = "121,01"; },
         {{QStringLiteral("Er is nog een verschil van:0,01"), QStringLiteral("Tegenboeking"), Icon::Information}}},
        // 33,333 + 33,333 + 33,334 make 100 as typed, but would be stored as 99,99.
        {"a difference once the lines are rounded",
         [&b](auto& d, auto&) {
             // Each line rounds to 33,33, so the stored sum would be 99,99 against a total of 100,
             // which is the 0,01 in the message.
             d.bedrag = "100";
             d.lijnen = {b.line(b.omzet, "700900", 33.333), b.line(b.omzet, "700900", 33.333), b.line(b.omzet, "700900", 33.334)};
         },
         {{QStringLiteral("Er is nog een verschil van:0,01"), QStringLiteral("Tegenboeking"), Icon::Information}}},
        // rounded, it would be stored as invoice 2, a number never typed
        {"a number with decimals", [](auto& d, auto&) { d.factuurnr = "1,5"; }, {opslaan("Factuurnr: een getal, zonder decimalen")}},
        {"header refusals before the cost centres",
         [](auto& d, auto& ctx) {
             ctx.kostenplaatsRequired = true;
             d.factuurnr = "";
         },
         {opslaan("Factuurnr: een getal, zonder decimalen")}},
        {"cost centre needed", [](auto&, auto& ctx) { ctx.kostenplaatsRequired = true; }, {opslaan("Vul kostenplaats in")}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Document and context are made anew for each case, so an edit does not carry over into
        // the next one.
        sales::VerkoopDocument doc = b.invoice(501);
        engine::DossierContext ctx = b.context();
        k.edit(doc, ctx);
        const sales::SaveResult r = sales::SaveDocument(ctx, doc, b.types);
        EXPECT_EQ(r.outcome, sales::Outcome::Refused);
        EXPECT_EQ(r.meldingen, k.expected);
        // The expectation hangs on the case's name: a refusal over a difference sends the focus to
        // the lines, the others do not, not even a failing line check. Renaming a case or adding
        // one must keep to that prefix.
        EXPECT_EQ(r.focusLijnen, QString::fromUtf8(k.name).startsWith(QLatin1String("a difference")));
        EXPECT_EQ(salestest::stateOf(c, b), before);
    }

    // No lines and a total of 0 balance; a revenue line of 0 needs no cost centre.
    sales::VerkoopDocument leeg = b.invoice(501);
    leeg.bedrag = QStringLiteral("0");
    leeg.lijnen = {b.line(b.omzet, QStringLiteral("700900"), 0)};
    engine::DossierContext kost = b.context();
    kost.kostenplaatsRequired = true;
    // Invoice 501 can be stored here because none of the refused cases above used it up.
    EXPECT_EQ(sales::SaveDocument(kost, leeg, b.types).outcome, sales::Outcome::Saved);
}

// A document of the invoicing module is not changed here, and neither is any document while
// that look-up fails.
TEST_F(FileSales, InvoicingModuleDocumentsAreRefused)
{
    db::Connection c = dossier().connect();
    const Books b(c);
    sales::VerkoopDocument doc = b.invoice(501);
    const qint32 id = b.saved(doc);
    doc.bedrag = QStringLiteral("242");
    // The lines still balance, 221 + 21 = 242, so the refusal can come only from the check on the
    // invoicing module and not from a difference.
    doc.lijnen[0].bedrag = 221;
    const salestest::State before = salestest::stateOf(c, b);
    const QVector<Melding> refused{opslaan("Wijzig deze factuur via module facturatie", Icon::Critical)};

    c.execute(QStringLiteral("INSERT INTO FacturatieMaster (VerkoopboekMasterID) VALUES (?)"), {id});
    EXPECT_EQ(b.save(doc).meldingen, refused);
    // The link is removed before the table is taken away, so the second refusal can come only from
    // the look-up that fails.
    c.execute(QStringLiteral("DELETE FROM FacturatieMaster"));
    // Lets SQLite rename the table without rewriting the references other tables and triggers make
    // to it. The table is not put back, as the dossier ends with the test.
    c.execute(QStringLiteral("PRAGMA legacy_alter_table = ON"));
    c.execute(QStringLiteral("ALTER TABLE FacturatieMaster RENAME TO FacturatieMaster_weg"));
    EXPECT_EQ(b.save(doc).meldingen, refused);
    EXPECT_EQ(salestest::stateOf(c, b), before);
    sales::VerkoopDocument nieuw = b.invoice(502);       // a new document is not asked about
    b.saved(nieuw);
}

TEST(SplitTotal, NetIsTheTotalOverTheUnroundedDivisor)
{
    // Amounts are whole units of the last decimal: 12100 with 2 decimals is 121,00 and 100 with 0
    // decimals is 100. In each case net and VAT add up to the total again, so no unit is lost in
    // rounding.
    struct Case {
        qint64 total;
        int decimals;
        double rate;
        qint64 net, vat;
    };
    // The net is the total over 1 + rate / 100, rounded once: 10000 / 1.21 = 8264.46 gives 8264
    // and leaves 1736 as VAT. At 5.5 % the divisor must stay 1.055, for 10000 / 1.055 gives 9479
    // where 1.06 would give 9434. The total 14 at 12 % lies on the half, 12.5, and has to give 12.
    // Negative totals mirror the positive ones, as -100 gives -83 and -17.
    const Case cases[] = {
        {12100, 2, 21, 10000, 2100}, {10000, 2, 21, 8264, 1736}, {-5000, 2, 6, -4717, -283}, {14, 2, 12, 12, 2},
        {1, 2, 21, 1, 0},            {0, 2, 21, 0, 0},           {10000, 2, 0, 10000, 0},    {10000, 2, 5.5, 9479, 521},
        {100, 0, 21, 83, 17},        {106, 0, 6, 100, 6},        {-100, 0, 21, -83, -17},    {1000, 0, 5.5, 948, 52},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.total << " at " << k.rate << " %, " << k.decimals << " decimals");
        const sales::NetEnBTW s = sales::SplitTotal(core::Money::fromUnits(k.total, k.decimals), k.rate);
        EXPECT_EQ(s.net.units(), k.net);
        EXPECT_EQ(s.btw.units(), k.vat);
    }
}

// F2 over the header: net line with the code's rate row valid on the date, VAT line on that
// row's VAT account; the fall-backs of account and code.
TEST_F(FileSales, CounterBookings)
{
    db::Connection c = dossier().connect();
    const Books b(c);
    const qint64 voet6 = salestest::insert(c, QStringLiteral("INSERT INTO BTWvoeten (BTWvoet) VALUES (6)"));
    // A second rate row for the code that already has 21 %, so the document date alone decides
    // which of the two applies.
    const qint64 rij6 = salestest::insert(c, QStringLiteral("INSERT INTO BTWvoetenPerCode_Verkoop (BTWcodes_VerkoopID, BTWvoetenID, "
                                                            "Geldigheidsdatum, RekeningenID) VALUES (?, ?, ?, ?)"),
                                          {b.code21, voet6, db::Value(QDate(2024, 7, 1)), b.btw});
    salestest::insert(c, QStringLiteral("INSERT INTO BTWOmschrijvingen_Verkoop (BTWvoetenPerCode_VerkoopID, TalenID, Omschrijving) "
                                        "VALUES (?, 1, 'Test 6')"),
                      {rij6});
    const qint64 nul = salestest::insert(c, QStringLiteral("INSERT INTO BTWvoeten (BTWvoet) VALUES (0)"));
    const qint64 code0 = salestest::insert(c, QStringLiteral("INSERT INTO BTWcodes_Verkoop (BTWcode) VALUES ('T0')"));
    // The row of 0 % has neither a VAT account nor a description. It may do without, because no
    // VAT line is made when the VAT is 0.
    const qint64 rij0 = salestest::insert(c, QStringLiteral("INSERT INTO BTWvoetenPerCode_Verkoop (BTWcodes_VerkoopID, BTWvoetenID, "
                                                            "Geldigheidsdatum) VALUES (?, ?, ?)"),
                                          {code0, nul, db::Value(QDate(2020, 1, 1))});
    const qint64 metCode = salestest::insert(c, QStringLiteral("INSERT INTO Rekeningen (Rekeningnr, Omschrijving, BTWcodes_VerkoopID) "
                                                               "VALUES ('700800', 'Omzet met code', ?)"),
                                             {code0});

    // A complete, valid input of 121 at 21 %. Each case changes its own copy, so a case shows only
    // what differs from this.
    auto base = [&] {
        sales::BerekenInvoer in;
        in.bedrag = QStringLiteral("121");
        in.klantenID = QString::number(b.klantA);
        // Typed short on purpose: the lines must come out on the account numbered 700900.
        in.rekeningnr = QStringLiteral("7009");
        in.btwcode = QStringLiteral("T21");
        in.btwcodesID = qint32(b.code21);
        in.datum = QDate(2024, 3, 15);
        return in;
    };
    struct Line {
        qint64 account;
        std::optional<qint64> rateRow;
        double bedrag;
    };
    using Edit = std::function<void(sales::BerekenInvoer&)>;
    // Unlike the other messages, this one comes together with a line: on 31 December 2019 no rate
    // row is valid yet, so the full 121 goes to the revenue account without a rate row and without
    // VAT.
    const Melding foutief{QStringLiteral("BTWcode: foutieve invoer"), QStringLiteral("Zie: BTW geldigheidsdata"), Icon::Information};
    struct Case {
        const char* name;
        Edit edit;
        QVector<Line> lines;
        QVector<Melding> meldingen;
    };
    // The valid-from date itself counts: -50 on 1 July takes the 6 % row, -47.17 and -2.83, while
    // 30 June still takes 21 %. For 0,01 the VAT rounds to 0 and its line is left out, whereas a
    // total of 0 still gives a revenue line. Without a typed code the account's own code applies,
    // and without a typed account the parameters' account and code step in.
    const Case cases[] = {
        {"121 at 21 %", [](auto&) {}, {{b.omzet, b.rij21, 100}, {b.btw, {}, 21}}, {}},
        {"100 at 21 %", [](auto& in) { in.bedrag = "100"; }, {{b.omzet, b.rij21, 82.64}, {b.btw, {}, 17.36}}, {}},
        {"credit note at 6 % after the rate change", [](auto& in) { in.bedrag = "-50"; in.datum = QDate(2024, 7, 1); },
         {{b.omzet, rij6, -47.17}, {b.btw, {}, -2.83}}, {}},
        {"the day before the rate change", [](auto& in) { in.bedrag = "100"; in.datum = QDate(2024, 6, 30); },
         {{b.omzet, b.rij21, 82.64}, {b.btw, {}, 17.36}}, {}},
        {"0,01", [](auto& in) { in.bedrag = "0,01"; }, {{b.omzet, b.rij21, 0.01}}, {}},
        {"0", [](auto& in) { in.bedrag = "0"; }, {{b.omzet, b.rij21, 0}}, {}},
        {"0 decimals", [](auto& in) { in.bedrag = "100"; in.decimals = 0; }, {{b.omzet, b.rij21, 83}, {b.btw, {}, 17}}, {}},
        {"before the first valid-from date", [](auto& in) { in.datum = QDate(2019, 12, 31); }, {{b.omzet, {}, 121}}, {foutief}},
        {"no code anywhere", [](auto& in) { in.btwcode.clear(); in.btwcodesID.reset(); }, {{b.omzet, {}, 121}}, {}},
        {"the account's code, a 0 % row", [](auto& in) { in.btwcode.clear(); in.rekeningnr = "700800"; }, {{metCode, rij0, 121}}, {}},
        {"the parameters' account and code",
         [&](auto& in) {
             // Emptying the text is enough to have no code, although btwcodesID still points to
             // T21. The case before shows it: there the row of T0 is used in spite of that ID.
             in.btwcode.clear();
             in.rekeningnr.clear();
             in.parameterRekeningnr = "700900";
             in.parameterBtwcodesID = qint32(b.code21);
             in.parameterBtwcode = "T21";
         },
         {{b.omzet, b.rij21, 100}, {b.btw, {}, 21}}, {}},
        {"no total", [](auto& in) { in.bedrag.clear(); in.klantenID.clear(); }, {},
         {{QStringLiteral("Totaal bedrag moet eerst ingevuld worden"), QStringLiteral("Berekenen"), Icon::Information}}},
        {"no customer", [](auto& in) { in.klantenID.clear(); }, {},
         {{QStringLiteral("Klant moet eerst ingevuld worden"), QStringLiteral("Berekenen"), Icon::Information}}},
        {"no account", [](auto& in) { in.rekeningnr.clear(); }, {},
         {{QStringLiteral("Vul het rekeningnr voor de tegenboeking in via :\r\n    a) Parameters \r\n    b) Klanten \r\n"
                          "    c) hier in het veld Rekeningnr "),
           QStringLiteral("Berekenen"), Icon::Information}}},
        {"an undefined account", [](auto& in) { in.rekeningnr = "123"; }, {},
         {{QStringLiteral("Niet gedefinieerd"), QStringLiteral("Rekeningnummer"), Icon::Information}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        sales::BerekenInvoer in = base();
        k.edit(in);
        const sales::BerekenResultaat r = sales::ComputeCounterBookings(c, in);
        EXPECT_EQ(r.meldingen, k.meldingen);
        // Has to be fatal, because the loop below reads the expected lines by the same index.
        ASSERT_EQ(r.lijnen.size(), k.lines.size());
        for (int i = 0; i < r.lijnen.size(); ++i) {
            EXPECT_EQ(r.lijnen[i].rekeningenID.value_or(0), k.lines[i].account);
            // Compared apart from the value, since a rate row with ID 0 would otherwise look the
            // same as none.
            EXPECT_EQ(r.lijnen[i].btwvoetenPerCodeID.has_value(), k.lines[i].rateRow.has_value());
            EXPECT_EQ(r.lijnen[i].btwvoetenPerCodeID.value_or(0), k.lines[i].rateRow.value_or(0));
            // The amounts are compared exactly, so 82.64 must come out as that very number and not
            // as an unrounded quotient. A missing amount reads as -1, so it cannot pass for the 0
            // of the case with a total of 0.
            EXPECT_EQ(r.lijnen[i].bedrag.value_or(-1), k.lines[i].bedrag);
        }
        if (!r.lijnen.isEmpty()) {
            EXPECT_EQ(r.lijnRekeningnr, r.lijnen[0].rekeningnr);
        }
    }

    // Without a described rate row the VAT goes to 451000 (cut to the account length).
    c.execute(QStringLiteral("DELETE FROM BTWOmschrijvingen_Verkoop"));
    db::Value vat = c.scalar(QStringLiteral("SELECT RekeningenID FROM Rekeningen WHERE Rekeningnr = '451000'"));
    // The account is added only when the dossier has none under this number, so the look-up finds
    // a single one.
    if (vat.isNullOrEmpty())
        vat = salestest::insert(c, QStringLiteral("INSERT INTO Rekeningen (Rekeningnr, Omschrijving) VALUES ('451000', 'BTW')"));
    const sales::BerekenResultaat r = sales::ComputeCounterBookings(c, base());
    ASSERT_EQ(r.lijnen.size(), 2);
    EXPECT_EQ(r.lijnen[1].rekeningnr, QStringLiteral("451000"));
    EXPECT_EQ(r.lijnen[1].rekeningenID.value_or(0), vat.toLong());
    EXPECT_EQ(r.lijnen[1].bedrag.value_or(0), 21.0);

    // The lines it builds are saved as they are.
    sales::VerkoopDocument doc = b.invoice(501);
    // Replaces the lines of the standard invoice by the computed ones, 100 and 21, which balance
    // its total of 121. The save therefore also shows that computed accounts and rate rows pass
    // the line checks unchanged.
    doc.lijnen = r.lijnen;
    b.saved(doc);
}

} // namespace
