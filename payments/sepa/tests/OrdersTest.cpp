/*
 * Runs the SEPA order cases on a file dossier and pins down the texts, checks and bytes around
 * them. The path under test goes from a stored order, through its lines and their checks, to the
 * pain.001 message, built in this process or written by the generator started as its own process.
 * FileOrders gives its tests a fresh dossier and reset globals, while the plain tests pass
 * hand-made values to the formatting and checking functions. Message tests fix the clock at 17
 * December 2026, 09:30, and must write before they ask for the worked example, because the example
 * takes its identification from the stored order.
 */
#include "payments/sepa/tests/Cases.h"
#define SEPA_CASES_WITHOUT_SCHEMA
#include "payments/sepa/tests/schema/PainCases.h"

#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

namespace {

// The dossier is held by the fixture, and gtest makes a new fixture for each test, so orders and
// documents made by one test are not there in the next.
class FileOrders : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Reset first: the dossier must start from clean globals, not from what an earlier test in
        // the same program left behind.
        core::resetGlobals();
        file.emplace();
    }
    void TearDown() override
    {
        // TearDown also runs after a failed ASSERT, so a fault armed by a case that stopped
        // halfway does not stay armed for the next test. The dossier still exists here; it goes
        // with the fixture object afterwards.
        engine::faults::disarm();
        core::resetGlobals();
    }
    // Optional so that the dossier is built in SetUp, after the reset, and not together with the
    // fixture.
    std::optional<testsupport::FileDossier> file;
};

// The case bodies take the dossier as an argument; the server tests run the same ones on a server
// dossier, so a change to a case has to hold for both.
TEST_F(FileOrders, Selection) { sepatest::selection(*file); }
TEST_F(FileOrders, OneOrderPerDocument) { sepatest::oneOrderPerDocument(*file); }
TEST_F(FileOrders, StoreLines) { sepatest::storeLines(*file); }
TEST_F(FileOrders, HandoffMarkDelete) { sepatest::handoffMarkDelete(*file); }
TEST_F(FileOrders, CompanyData) { sepatest::companyData(*file); }
TEST_F(FileOrders, NegativeDocuments) { sepatest::negativeDocuments(*file); }

// The picker's entries: the description, two blanks and the dates; in creation order.
TEST_F(FileOrders, PickerEntries)
{
    db::Connection c = file->connect();
    c.execute("INSERT INTO Briefhoofding (Adres, Woonplaats, TalenID) VALUES ('Kerkstraat 1', '9000 Gent', 1)");
    // The slash is there on purpose: the entry is expected as "ab", without it.
    const qint64 plain = sepatest::order(std::nullopt, std::nullopt, QStringLiteral("a/b"));
    const qint64 dated = sepatest::order(QDate(2026, 12, 1), QDate(2026, 12, 31), QStringLiteral("Dec"));
    const auto entries = sepa::ListOrders(c);
    // ASSERT and not EXPECT, as the indexing below needs both entries.
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0].id, plain);
    // Without dates the separators stay: "ab", two blanks, an empty date, " - " and an empty date,
    // which makes three blanks before the dash.
    EXPECT_EQ(entries[0].text, QStringLiteral("ab   - "));
    EXPECT_EQ(entries[1].id, dated);
    EXPECT_EQ(entries[1].text, QStringLiteral("Dec  01-12-2026 - 31-12-2026"));
}

TEST(SelectionLine, FixedColumns)
{
    core::resetGlobals();
    sepa::OpenDocument d;
    d.refnr = 10;
    d.naam = QStringLiteral("Een leverancier met een heel lange naam");
    d.soort = "F";
    d.factuurnr = 7;
    d.datum = QDate(2026, 12, 1);
    d.vervaldag = QDate(2026, 12, 22);
    d.saldo = 1234.5;
    d.statusOverschrijving = 2;
    d.iban = QStringLiteral("MT84MALT011000012345MTLCAST001S");
    d.info = QStringLiteral("ref");
    // The name is cut at 30 characters ("Een leverancier met een heel l"). The number after the
    // due date is today minus due date, 17 - 22 = -5, so a document not yet due is negative. The
    // amount has a decimal comma and two decimals.
    const QString line = sepa::SelectionLine(d, QDate(2026, 12, 17));
    EXPECT_EQ(line, QStringLiteral("10       Een leverancier met een heel l F 7            01-12-2026  22-12-2026  -5         "
                                   "1234,50           *  MT84MALT011000012345MTLCAST001S     ref"));
    d.iban = QStringLiteral("DE89370400440532013000");
    // Without a width the IBAN column is 34 wide and two blanks follow: 22 characters of IBAN, 12
    // of padding and 2 make 14 blanks before the info.
    EXPECT_TRUE(sepa::SelectionLine(d, QDate(2026, 12, 17)).endsWith(QStringLiteral("  DE89370400440532013000              ref")));
    // The column as wide as the list's longest IBAN: none cut, the info in view beside it.
    auto doc = [](const char* iban) {
        sepa::OpenDocument o;
        o.iban = iban ? db::Value(QString::fromLatin1(iban)) : db::Value::null();
        return o;
    };
    // 16, the length of a Belgian IBAN, is the least width: a null IBAN does not count and an
    // empty list still gives 16. Otherwise the longest IBAN decides, 22 for the German one beside
    // a Belgian one.
    const struct {
        QVector<sepa::OpenDocument> docs;
        int width;
    } widths[] = {{{doc("BE71096123456769"), doc(nullptr)}, 16},
                  {{doc("BE71096123456769"), doc("DE89370400440532013000")}, 22},
                  {{doc("MT84MALT011000012345MTLCAST001S")}, 31},
                  {{}, 16}};
    for (const auto& w : widths)
        EXPECT_EQ(sepa::IbanWidth(w.docs), w.width);
    // With the width equal to the IBAN's length no padding is left, only the two blanks between
    // the columns.
    EXPECT_TRUE(sepa::SelectionLine(d, QDate(2026, 12, 17), 22).endsWith(QStringLiteral("  DE89370400440532013000  ref")));
    EXPECT_TRUE(sepa::SelectionHeader(22).endsWith(QStringLiteral("IBAN                   Info")));
    // Due on the day itself counts as 0 days.
    d.vervaldag = QDate(2026, 12, 17);
    d.info = db::Value::null();
    EXPECT_TRUE(sepa::SelectionLine(d, QDate(2026, 12, 17)).contains(QStringLiteral("17-12-2026  0          1234,50")));
    // Null info gives blanks, not an empty end: the IBAN column and its gap supply only 14 of the
    // 35 blanks asked for here, so the rest must come from the info.
    EXPECT_TRUE(sepa::SelectionLine(d, QDate(2026, 12, 17)).endsWith(QString(35, QLatin1Char(' '))));
}

// The checks of step 3's OK, one row per case: the messages in order and the line they stop at.
TEST(LineChecks, MessagesInOrder)
{
    core::resetGlobals();
    const auto ord = paytest::Books::ordering();
    const QString ok = sepatest::kBelgian.iban, okBic = sepatest::kBelgian.bic;
    // Key and name are the same for the lines made here, so the line number in a message can only
    // come from the position in the list.
    auto line = [&](db::Value prio, db::Value exec, db::Value amount, db::Value iban, db::Value bic, db::Value info) {
        return sepa::PaymentLine{1, QStringLiteral("X"), iban, bic, "BE", prio, exec, info, amount};
    };
    const sepa::PaymentLine good = line(0, db::Value::null(), 10.0, ok, okBic, "ref");
    // The rows here count from 0 while the texts count from 1: a message for "lijn 2" has stopRow
    // 1. Messages about the ordering account belong to no line and have -1. Where no message is
    // expected, stopRow is not compared.
    struct Case {
        const char* name;
        QVector<sepa::PaymentLine> lines;
        QString orderIban, orderBic;
        QStringList messages;
        int stopRow;
    };
    // One character over the limit of 35.
    const QString longInfo(36, QLatin1Char('x'));
    // Not every message ends the checks. A null IBAN still lets the BIC of the same line be
    // checked, giving two messages, and info that is too long is reported line by line, so two
    // such lines give two messages and row 2. A blank IBAN does stop: the second blank line is not
    // reported. A Belgian IBAN also fixes which BIC fits; for a foreign one only the form counts,
    // so COBADEFF passes and CO does not.
    const Case cases[] = {
        {"no ordering account", {good}, "", "", {"Selecteer een financiele instelling"}, -1},
        {"wrong ordering IBAN", {good}, "BE00001234567803", ord.bic, {"IBAN is foutief"}, -1},
        {"ordering BIC not ISO 9362", {good}, sepatest::kGermanIban, "COBA-DE", {"BIC is foutief"}, -1},
        {"all good, priority with date", {good, line(-1, QDate(2026, 12, 20), 5.0, ok, okBic, "r")}, ord.iban, ord.bic, {}, -1},
        {"priority 2", {good, line(2, db::Value::null(), 5.0, ok, okBic, "r")}, ord.iban, ord.bic,
         {"Prioriteit moet 0 zijn (standaard) of (-)1 voor prioritaire overschrijvingen"}, 1},
        {"priority without date", {line(1, db::Value::null(), 5.0, ok, okBic, "r"), good}, ord.iban, ord.bic,
         {"Voor prioritaire overschrijvingen moet er een uitvoeringsdatum ingevuld zijn"}, 0},
        {"negative", {line(0, db::Value::null(), -0.01, ok, okBic, "r")}, ord.iban, ord.bic,
         {"Overschrijvingen kunnen geen negatief bedrag hebben\r\nX (r): verbeter het bedrag, of zet het op 0 om de lijn uit de "
          "opdracht te halen"}, 0},
        {"zero passes", {line(0, db::Value::null(), 0.0, ok, okBic, "r")}, ord.iban, ord.bic, {}, -1},
        {"the largest amount passes", {line(0, db::Value::null(), 999999999.99, ok, okBic, "r")}, ord.iban, ord.bic, {}, -1},
        {"a cent more", {good, line(0, db::Value::null(), 1000000000.0, ok, okBic, "r")}, ord.iban, ord.bic,
         {"Saldo: hoogstens 999.999.999,99 per overschrijving"}, 1},
        {"null IBAN and BIC", {line(0, db::Value::null(), 1.0, db::Value::null(), db::Value::null(), "r"), good}, ord.iban,
         ord.bic, {"Vul IBAN in: lijn 1 (X), kolom IBAN", "Vul BIC in: lijn 1 (X), kolom BIC"}, 0},
        {"blank IBAN stops", {line(0, db::Value::null(), 1.0, "  ", okBic, "r"), line(0, db::Value::null(), 1.0, "  ", okBic, "r")},
         ord.iban, ord.bic, {"Vul IBAN in: lijn 1 (X), kolom IBAN"}, 0},
        {"IBAN with a wrong check", {good, line(0, db::Value::null(), 1.0, "BE00735012345660", okBic, "r")}, ord.iban, ord.bic,
         {"IBAN is foutief: lijn 2 (X), kolom IBAN"}, 1},
        {"BIC of another bank", {line(0, db::Value::null(), 1.0, ok, "GEBABEBB", "r")}, ord.iban, ord.bic, {"BIC is foutief: lijn 1 (X), kolom BIC"}, 0},
        {"foreign IBAN, BIC form checked", {line(0, db::Value::null(), 1.0, sepatest::kGermanIban, "COBADEFF", "r"),
                                            line(0, db::Value::null(), 1.0, sepatest::kGermanIban, "CO", "r")},
         ord.iban, ord.bic, {"BIC is foutief: lijn 2 (X), kolom BIC"}, 1},
        {"no info", {good, line(0, db::Value::null(), 1.0, ok, okBic, " ")}, ord.iban, ord.bic, {"Vul info in: lijn 2 (X), kolom Info"}, 1},
        {"35 passes, 36 twice", {line(0, db::Value::null(), 1.0, ok, okBic, QString(35, 'x')),
                                 line(0, db::Value::null(), 1.0, ok, okBic, longInfo), line(0, db::Value::null(), 1.0, ok, okBic, longInfo)},
         ord.iban, ord.bic, {"Maximale lengte info : 35 karakters", "Maximale lengte info : 35 karakters"}, 2},
    };
    for (const Case& k : cases) {
        const auto m = sepa::CheckLines(k.lines, k.orderIban, k.orderBic);
        QStringList got;
        for (const auto& x : m)
            got << x.text;
        // The whole list is compared, so a message too many or in another order fails as well.
        EXPECT_EQ(got, k.messages) << k.name;
        // last() needs a list that is not empty; a message missing by mistake has already failed
        // in the comparison above.
        if (!m.isEmpty()) {
            EXPECT_EQ(m.last().row, k.stopRow) << k.name;
        }
    }
}

// A blank typed over what the books filled in, or an amount that is no number, is refused
// naming line and column; a value typed over another, or a blank over a blank, stands.
TEST(LineChecks, CellsKeepWhatTheBooksFilledIn)
{
    const sepa::PaymentLine l{7, QStringLiteral("Aerts"), QStringLiteral("BE68539007547034"), QStringLiteral("GKCCBEBB"),
                              QStringLiteral("B"), false, db::Value::null(), QStringLiteral("F-101"), 125.5};
    // The same line without an IBAN, for the case of a blank typed over a blank.
    sepa::PaymentLine noIban = l;
    noIban.iban = QString();
    const struct {
        // A reference, so the lines must outlive the table; both are locals declared before it.
        const sepa::PaymentLine& line;
        const char* field;
        const char* typed;
        // Empty means the typed value stands. A blank amount is refused but "0" is not, since 0 is
        // the way to take a line out. "12,5O" ends in the letter O; "1.234,50" shows that dots
        // between thousands are read.
        const char* refusal;
    } cases[] = {
        {l, "IBAN", " ", "Vul IBAN in: lijn 3 (Aerts), kolom IBAN"},
        {l, "BIC", "", "Vul BIC in: lijn 3 (Aerts), kolom BIC"},
        {l, "LandIsoCode2", " ", "Vul land in: lijn 3 (Aerts), kolom Land"},
        {l, "Info", "", "Vul info in: lijn 3 (Aerts), kolom Info"},
        {l, "Bedrag", " ", "Vul een bedrag in (0 haalt de lijn uit de opdracht): lijn 3 (Aerts), kolom Saldo"},
        {l, "Bedrag", "12,5O", "Geen geldig bedrag: lijn 3 (Aerts), kolom Saldo"},
        {l, "Bedrag", "0", ""},
        {l, "Bedrag", "1.234,50", ""},
        {l, "IBAN", "BE71096123456769", ""},
        {noIban, "IBAN", "", ""},
        {l, "InstructionPriority", "", ""},
        {l, "ExecutionDate", " ", ""},
    };
    for (const auto& k : cases)
        EXPECT_EQ(sepa::CellRefusal(k.line, 2, QLatin1String(k.field), QLatin1String(k.typed)), QLatin1String(k.refusal))
            << k.field << " '" << k.typed << "'";
}

TEST(LineChecks, TotalsAndNormalising)
{
    QVector<sepa::PaymentLine> lines(3);
    lines[0].bedrag = 100.004;
    lines[1].bedrag = 250.0;
    lines[2].bedrag = QStringLiteral("geen getal");
    lines[2].iban = QStringLiteral("be68539007547034");
    lines[1].iban = QStringLiteral(" BE68 5390 0754 7034 ");
    lines[1].bic = QStringLiteral(" gkccbebb ");
    lines[0].iban = QStringLiteral("   ");
    // 100.004 and 250 must give 350.00, so the fraction below a cent falls away, and the text in
    // the last line adds nothing.
    EXPECT_DOUBLE_EQ(sepa::LinesTotal(lines, 2), 350.0);
    // Changes the lines in place: blanks go, also those inside an IBAN, and small letters become
    // capitals.
    sepa::NormaliseLines(lines);
    EXPECT_EQ(lines[2].iban.toString(), QStringLiteral("BE68539007547034"));
    EXPECT_EQ(lines[1].iban.toString(), QStringLiteral("BE68539007547034"));
    EXPECT_EQ(lines[1].bic.toString(), QStringLiteral("GKCCBEBB"));
    EXPECT_FALSE(lines[0].iban.isNull());                   // a blank cell stays "Vul IBAN in", not null
}

TEST(Handoff, ArgumentsAndFileName)
{
    // An empty folder adds no argument at all, not an empty one.
    EXPECT_EQ(sepa::GeneratorArguments(12, QString()), (QStringList{"0", "12"}));
    // The leading slash is dropped and the folder stays one argument despite its blanks, because
    // the arguments travel as a list.
    EXPECT_EQ(sepa::GeneratorArguments(12, QStringLiteral("/Dossier met spaties")), (QStringList{"0", "12", "Dossier met spaties"}));
    // Blanks around the description go, the one inside stays; without a description only the fixed
    // part of the name is left.
    EXPECT_EQ(sepa::OutputFileName(QStringLiteral("  Week 51 ")), QStringLiteral("CreditTransferWeek 51.xml"));
    EXPECT_EQ(sepa::OutputFileName(QString()), QStringLiteral("CreditTransfer.xml"));
}

// VELORA_PAYMENTS_TESTS must be a string literal set by the build, as QStringLiteral takes nothing
// else.
QString source(const QString& rel) { return QStringLiteral(VELORA_PAYMENTS_TESTS) + QLatin1Char('/') + rel; }

// The worked example with the message identification the order keeps since its first write.
QByteArray workedExample(db::Connection& c, qint64 order)
{
    // Call this only after the message has been written: the identification is stored at the first
    // write. Without one, the marks are replaced by nothing and the caller's comparison fails.
    const auto b = sepa::StoredMessage(c, order);
    // EXPECT because ASSERT returns without a value and cannot be used in a function that returns
    // one.
    EXPECT_TRUE(b.has_value());
    QFile want(source(QStringLiteral("data/CreditTransferWeek51.xml")));
    EXPECT_TRUE(want.open(QIODevice::ReadOnly));
    QByteArray x = want.readAll();
    // @RND@ stands for the last eight characters of that same identification, so both marks follow
    // from one stored value.
    return x.replace("@MSGID@", b ? b->msgId.toUtf8() : QByteArray()).replace("@RND@", b ? b->msgId.right(8).toUtf8() : QByteArray());
}

// The message of the worked example, byte for byte, and valid against the schema.
TEST_F(FileOrders, MessageMatchesTheWorkedExample)
{
    db::Connection c = file->connect();
    const qint64 o = sepatest::completeOrder(c);
    const QString path = sepa::WritePain001(c, o, file->path(), QDateTime(QDate(2026, 12, 17), QTime(9, 30, 0)));
    EXPECT_EQ(path, file->file(QStringLiteral("CreditTransferWeek 51.xml")));
    QFile got(path);
    // Copied before the comparisons, so the output can be looked at when they fail. QFile::copy
    // does not overwrite: an existing file at that place stays as it was.
    if (qEnvironmentVariableIsSet("VELORA_KEEP_OUTPUT"))
        QFile::copy(path, qEnvironmentVariable("VELORA_KEEP_OUTPUT"));
    ASSERT_TRUE(got.open(QIODevice::ReadOnly));
    EXPECT_EQ(got.readAll().toStdString(), workedExample(c, o).toStdString());
    // Called directly, so SEPA_CASES_WITHOUT_SCHEMA, which only takes the check out of readValid,
    // does not switch it off here.
    testsupport::expectValidAgainst(QStringLiteral("ISO20022/pain/001/001/pain.001.001.09.xsd"), path);
    // No partial file may stay beside the finished one.
    EXPECT_FALSE(QFile::exists(path + QStringLiteral(".part")));
}

// The message's amounts, control sums and references as the books have them, read back from
// the file: names and references as people type them, amounts at the receiver's limit, a
// document paid in part since step 3.
TEST_F(FileOrders, MessageCarriesTheTypedNamesAndReferences) { paintest::namesAndSums(*file, file->path()); }

// Two transfers of 999999999.99 must add up to 1999999999.98 without losing a cent; the third line
// is set to 0 and left out.
TEST_F(FileOrders, MessageCarriesAmountsAtTheLimit) { paintest::amountsAtTheLimit(*file, file->path()); }

// Of 50.00 with 20.00 paid after step 3, 30.00 is sent, dated today instead of 10 December; the
// untouched 70.00 keeps its date, so the sum is 100.00.
TEST_F(FileOrders, MessagePaysWhatIsStillOpen) { paintest::stepFiveAsOfToday(*file, file->path()); }

// Refusals write nothing.
TEST_F(FileOrders, MessageRefusals)
{
    db::Connection c = file->connect();
    const qint64 o = sepatest::completeOrder(c);
    const QDateTime now(QDate(2026, 12, 17), QTime(9, 30, 0));
    struct Case { const char* sql; const char* message; };
    // Each statement spoils one value of a complete order, and the text names the party it belongs
    // to. With the amounts all at 0 no line is left to pay, which is refused too.
    const Case cases[] = {
        {"UPDATE CTPaymentInstructionInformation SET IBAN = 'BE00735012345660' WHERE GrootboekRekeningId = 101",
         "Aannemer Aerts: IBAN is foutief"},
        {"UPDATE CTPaymentInstructionInformation SET BIC = 'X' WHERE GrootboekRekeningId = 103", "Zulieferer GmbH: BIC is foutief"},
        {"UPDATE CTPaymentInstructionInformation SET Bedrag = -5 WHERE GrootboekRekeningId = 101", "Aannemer Aerts: bedrag is foutief"},
        {"UPDATE CTGroupHeader SET BIC = ''", "Opdrachtgever: BIC is foutief"},
        {"UPDATE CTPaymentInstructionInformation SET Bedrag = 0", "heeft geen betalingen"},
    };
    for (const Case& k : cases) {
        // No commit follows: the cases count on the update being gone at the end of each pass, or
        // a wrong IBAN from the first would be reported in the second.
        db::Transaction t(c);
        c.execute(QString::fromLatin1(k.sql));
        try {
            // Uses the connection that made the update and so sees it uncommitted.
            sepa::BuildPain001(c, o, now);
            ADD_FAILURE() << k.sql;
        } catch (const sepa::Refused& e) {
            EXPECT_TRUE(e.description().contains(QString::fromUtf8(k.message))) << e.description().toStdString();
        }
    }
    // The order is complete again, so the folder is the only reason to refuse, and it must not be
    // created on the way.
    EXPECT_THROW(sepa::WritePain001(c, o, file->file(QStringLiteral("geen map")), now), sepa::Refused);
    EXPECT_FALSE(QFile::exists(file->file(QStringLiteral("geen map"))));
}

// The generator as a process: found through the setting Path, exit 0 with the file; a
// failure exits non-zero with its message and leaves no file.
TEST_F(FileOrders, GeneratorProcess)
{
    db::Connection c = file->connect();
    const qint64 o = sepatest::completeOrder(c);
    QTemporaryDir config;
    {
        // The inner block matters: QSettings writes the file at the latest when it is destroyed,
        // before the process starts and reads it.
        QSettings s(config.filePath(QStringLiteral("Velora/Velora.ini")), QSettings::IniFormat);
        s.setValue(QStringLiteral("Database/Path"), file->path());
        s.setValue(QStringLiteral("Database/SQL"), QStringLiteral("0"));
    }
    const QString program = testsupport::programFolder() + QStringLiteral("/SEPA Credit Transfer");
    auto run = [&](const QStringList& args, QString* err) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Points the process to the settings written above instead of those of the user running
        // the tests.
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
        // Same moment as in the test of the worked example, so the same bytes can be expected.
        env.insert(QStringLiteral("VELORA_SEPA_CLOCK"), QStringLiteral("2026-12-17T09:30:00"));
        p.setProcessEnvironment(env);
        p.start(program, args);
        // Ends standard input, so a program that reads from it does not wait for more.
        p.closeWriteChannel();
        p.waitForFinished(-1);
        *err = QString::fromUtf8(p.readAllStandardError());
        // A crash gives -1, as exitCode means nothing then.
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    };
    QString err;
    const QString out = file->file(QStringLiteral("CreditTransferWeek 51.xml"));
    ASSERT_EQ(run({"0", QString::number(o)}, &err), 0) << err.toStdString();
    QFile got(out);
    ASSERT_TRUE(got.open(QIODevice::ReadOnly));
    // The identification was stored by the other process and is read back through this connection.
    EXPECT_EQ(got.readAll(), workedExample(c, o));
    got.close();
    // Removed so that its absence further down shows that the refused run wrote nothing.
    QFile::remove(out);
    // Outside a transaction, as the other process has to see the change.
    c.execute("UPDATE CTPaymentInstructionInformation SET IBAN = 'BE00735012345660' WHERE GrootboekRekeningId = 101");
    // 2 is the exit code of a refusal.
    EXPECT_EQ(run({"0", QString::number(o)}, &err), 2);
    EXPECT_TRUE(err.contains(QStringLiteral("Aannemer Aerts: IBAN is foutief"))) << err.toStdString();
    EXPECT_FALSE(QFile::exists(out));
    EXPECT_NE(run({"0", QString::number(o), "ontbrekende map"}, &err), 0);
    // Too few arguments: the usage text goes to standard error.
    EXPECT_NE(run({"1"}, &err), 0);
    EXPECT_TRUE(err.startsWith(QStringLiteral("Gebruik")));
}

} // namespace
