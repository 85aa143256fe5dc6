/*
 * Runs the shared domestic cases against a dossier set up for each test, and tests the bank file
 * and the input checks on lines built in memory. The database cases go through a fixture that
 * resets the globals before and after them. The bank file tests pass hand-built lines through
 * GroupTransfers into BankFile and look at bytes, positions or refusals, so they open no dossier.
 * The last test compares the message texts of the three check functions, in order. Tests without
 * the fixture reset the globals themselves.
 */
#include "payments/domestic/tests/Cases.h"
#include "tests/support/TestSupport.h"
#include "core/VatNumber.h"

#include <QFile>

namespace {

// gtest builds a new fixture for each test, and with it a new FileDossier, which lets the cases
// insert the same fixed ids, such as supplier 1 and document 201.
class FileRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The reset comes before the dossier is made, so it cannot wipe anything set in the
        // globals from then on; SameRowsAsTheRightJoins reads gstrConnectionTemp from them.
        core::resetGlobals();
        file.emplace();
    }
    void TearDown() override
    {
        // TearDown also runs after a failed ASSERT has cut a case short, so no armed fault reaches
        // the next test.
        engine::faults::disarm();
        core::resetGlobals();
    }
    // Optional so that SetUp decides when the dossier is made; it is destroyed with the fixture,
    // after TearDown.
    std::optional<testsupport::FileDossier> file;
};

TEST_F(FileRun, ScratchTables) { domtest::scratchTables(*file); }
TEST_F(FileRun, Completion) { domtest::completion(*file, file->path()); }
TEST_F(FileRun, SepaHeldDocuments) { domtest::sepaHeldDocuments(*file, file->path()); }
TEST_F(FileRun, TypedFile) { domtest::typedFile(*file, file->path()); }

// The work file's own tables of the dossier's names are not what the fill reads.
TEST_F(FileRun, SameRowsAsTheRightJoins)
{
    {
        // The inner block closes this connection before the case opens its own.
        db::Connection work(core::g.gstrConnectionTemp);
        // Both %1 marks take the same name, giving for instance InkoopboekMaster with a column
        // InkoopboekMasterID. These tables lack the other columns of the dossier's, such as
        // Factuurnr, so a fill that resolved a name to the work file could not produce the
        // expected rows.
        for (const char* t : {"InkoopboekMaster", "Leveranciers", "CTPaymentInstructionInformation"})
            work.execute(QStringLiteral("CREATE TABLE %1 (%1ID INTEGER, GrootboekRekeningId INTEGER)")
                             .arg(QLatin1String(t)));
        // 301 is a document of the case itself, whose hand-inserted order line is on 311; this row
        // would make 301 look held by an order too.
        work.execute("INSERT INTO CTPaymentInstructionInformation (GrootboekRekeningId) VALUES (301)");
    }
    domtest::sameRowsAsTheRightJoins(*file);
}

// Without the last two arguments the line has no invoice number and no document, which is how a
// manual line looks. The id stays 0, as there is no scratch row behind it.
domestic::Line line(qint64 supplier, const QString& naam, const QString& banknr, double saldo, const QString& info,
                    db::Value factuurnr = db::Value::null(), db::Value doc = db::Value::null())
{
    domestic::Line l;
    l.leveranciersID = supplier;
    l.refnr = supplier * 10;
    l.naam = naam;
    l.banknr = banknr;
    l.saldo = saldo;
    l.info = info;
    l.factuurnr = factuurnr;
    l.inkoopboekMasterID = doc;
    return l;
}

// Both dates are fixed, so the header is the same on any day; a completed run puts the current
// date in it. Only the VAT number varies between tests.
domestic::Ordering ordering(const db::Value& btwnr)
{
    return {QStringLiteral("001-2345678-03"), QDate(2026, 12, 20), QDate(2026, 12, 17), QStringLiteral("Bakkerij Peeters"),
            QStringLiteral("Kerkstraat 1"), QStringLiteral("2000 Antwerpen"), btwnr};
}

// Read without text translation, so CR LF stays as stored. A file that cannot be opened gives an
// empty array, and the comparison then fails on content.
QByteArray expected(const char* name)
{
    QFile f(QStringLiteral(VELORA_DOMESTIC_TESTS "/data/") + QString::fromLatin1(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The worked example of the bank file, byte for byte (CR LF, Windows-1252).
TEST(BankFile, WorkedExample)
{
    core::resetGlobals();
    const QString a = QStringLiteral("735-0123456-60"), b = QStringLiteral("063-0123456-10");
    // Suppliers 3 and 4 probe the 53-character message field: two blanks join the messages, so 25
    // + 2 + 26 fills it exactly and 25 + 2 + 27 is one over. Supplier 2 has a name of 29
    // characters for a field of 26, and an amount with a third decimal.
    const QVector<domestic::Line> lines{
        line(1, QStringLiteral("Aerts & Zonen"), a, 10, QStringLiteral("A1"), 1, 201),
        line(1, QStringLiteral("Aerts & Zonen"), a, 20, QStringLiteral("B2"), 2, 202),
        line(1, QStringLiteral("Aerts & Zonen"), a, 30, QStringLiteral("C3"), 3, 203),
        line(2, QStringLiteral("Bosmans Brouwerij en Mouterij"), b, 5, QStringLiteral("X1"), 4, 204),
        line(2, QStringLiteral("Bosmans Brouwerij en Mouterij"), b, 12.345, QStringLiteral("101/0000/00114"), 5, 205),
        line(2, QStringLiteral("Bosmans Brouwerij en Mouterij"), b, 7, QStringLiteral("X2"), 6, 206),
        line(3, QStringLiteral("Claes"), a, 1, QString(25, QLatin1Char('c'))),
        line(3, QStringLiteral("Claes"), a, 1, QString(26, QLatin1Char('d'))),
        line(4, QStringLiteral("Dewaele"), b, 2, QString(25, QLatin1Char('e'))),
        line(4, QStringLiteral("Dewaele"), b, 2, QString(27, QLatin1Char('f'))),
        line(5, QStringLiteral("Één manuele lijn"), a, 3.5, QString()),
    };
    const auto transfers = domestic::GroupTransfers(lines);
    // Suppliers 1, 3, 4 and 5 give one transfer each. Supplier 2 gives three, because the
    // structured line in the middle also keeps X1 and X2 apart: 4 + 3 = 7.
    ASSERT_EQ(transfers.size(), 7);
    EXPECT_EQ(transfers[0].message, QStringLiteral("A1  B2  C3  "));
    EXPECT_EQ(transfers[0].invoiceNumbers, QStringLiteral("1  2  3  "));
    EXPECT_EQ(transfers[0].documents, (QVector<qint64>{201, 202, 203}));
    EXPECT_EQ(transfers[2].kind, 8);
    EXPECT_EQ(transfers[2].message, QStringLiteral("101000000114        "));
    const QByteArray file = domestic::BankFile(ordering(QStringLiteral("0123-456-789")), transfers);
    // With this variable set, both outputs go to the file it names, divided by "--", before the
    // comparisons below, so they can be looked at when those fail.
    if (qEnvironmentVariableIsSet("VELORA_KEEP_OUTPUT")) {
        QFile k(qEnvironmentVariable("VELORA_KEEP_OUTPUT"));
        if (k.open(QIODevice::WriteOnly))
            k.write(file + "--\n" + domestic::BankFile(ordering(db::Value::null()), {}));
    }
    for (const QByteArray& r : file.split('\n')) {
        if (!r.isEmpty()) {
            EXPECT_EQ(r.size(), 129) << r.toStdString();   // 128 and the CR
        }
    }
    EXPECT_EQ(file.toStdString(), expected("BETALING").toStdString());
    // No transfers is not a refusal here; an empty run is stopped earlier, by CheckLines.
    EXPECT_EQ(domestic::BankFile(ordering(db::Value::null()), {}).toStdString(), expected("BETALING.leeg").toStdString());
}

// The dossier's VAT number as people store it, in the trailer's positions 39-47: the nine digits
// after the leading 0, read by the cleaner of the Intervat files; blanks without a number; a
// number that is no Belgian one of ten digits refuses the file, saying where to mend it.
TEST(BankFile, TheDossiersVatNumberHoweverTyped)
{
    core::resetGlobals();
    const QVector<domestic::Transfer> one =
        domestic::GroupTransfers({line(1, QStringLiteral("Aerts"), QStringLiteral("735-0123456-60"), 10, QStringLiteral("A1"))});
    // A null field means the number must be refused; nine blanks mean it is accepted as absent.
    struct Case { db::Value typed; const char* field; };
    const Case cases[] = {
        {QStringLiteral("0123-456-789"), "123456789"},
        {QStringLiteral("0456.789.106"), "456789106"},
        {QStringLiteral("BE 0456.789.106"), "456789106"},
        {QStringLiteral("BE0456789106"), "456789106"},
        {QStringLiteral("be 0456 789 106"), "456789106"},
        {QStringLiteral(" 0456/789/106 "), "456789106"},
        {QStringLiteral("BE-0456-789-106"), "456789106"},
        {QStringLiteral("BE\u00a00456\u2009789\u202f106\t"), "456789106"},   // pasted with no-break and thin spaces
        {db::Value::null(), "         "},
        {QStringLiteral(""), "         "},
        {QStringLiteral("   "), "         "},
        {QStringLiteral("456.789.106"), nullptr},           // nine digits: the number before 2007
        {QStringLiteral("DE 123 456 789"), nullptr},
        {QStringLiteral("NL 8123.45.678.B01"), nullptr},
        {QStringLiteral("0456.789.1067"), nullptr},
    };
    for (const Case& k : cases) {
        // The word "null" only labels the trace: that case expects blanks, so it never reaches
        // BelgischBtwnr below.
        const QString typed = k.typed.isNull() ? QStringLiteral("null") : k.typed.toString();
        SCOPED_TRACE(typed.toStdString());
        if (!k.field) {
            try {
                domestic::BankFile(ordering(k.typed), one);
                ADD_FAILURE() << "accepted";
            } catch (const sepa::Refused& e) {
                EXPECT_EQ(e.description(), QStringLiteral("Het BTW-nummer van het dossier (%1) is geen Belgisch nummer van tien cijfers; "
                                                          "verbeter het via Hulpbestanden > Firmagegevens")
                                               .arg(typed.trimmed()));
            }
            EXPECT_FALSE(core::BelgischBtwnr(typed).has_value());   // the Intervat files refuse it too
            continue;
        }
        const QList<QByteArray> records = domestic::BankFile(ordering(k.typed), one).split('\n');
        ASSERT_EQ(records.size(), 4);                       // header, transfer, trailer and the end
        const QByteArray trailer = records[2];
        ASSERT_EQ(trailer.size(), 129);
        // The fields before it are 1, 4, 4, 12, 15 and 2 wide, 38 together, so offset 38 is
        // position 39. "BE 0456.789.106" gives 456789106 there.
        EXPECT_EQ(trailer.mid(38, 9).toStdString(), k.field);
        EXPECT_EQ(trailer.mid(47, 81), QByteArray(81, ' '));
        // The cases with blanks are left out, having no number to compare.
        if (QByteArray(k.field).trimmed().size() == 9) {    // the same number as the Intervat XML's
            EXPECT_EQ(core::BelgischBtwnr(typed).value_or(QString()).right(9).toStdString(), k.field);
        }
    }
}

// A payee's name pasted with a no-break space and a tab keeps its place in the record: every
// blank is a plain space, and the record keeps its width.
TEST(BankFile, NamesPastedWithOtherBlanksKeepTheRecord)
{
    core::resetGlobals();
    const QVector<domestic::Transfer> one = domestic::GroupTransfers(
        {line(1, QStringLiteral("Aerts\u00a0&\tZonen\u2009BV"), QStringLiteral("735-0123456-60"), 10, QStringLiteral("A1"))});
    const QByteArray file = domestic::BankFile(ordering(QStringLiteral("0123-456-789")), one);
    EXPECT_TRUE(file.contains("Aerts & Zonen BV")) << file.toStdString();
    for (const QByteArray& r : file.split('\n')) {
        if (r.isEmpty())
            continue;
        EXPECT_EQ(r.size(), 129);
        // A no-break space would be byte A0 in Windows-1252. The thin space has no byte there, and
        // a question mark is the usual substitute for such a character.
        EXPECT_FALSE(r.chopped(1).contains('\t') || r.contains('\xa0') || r.contains('?')) << r.toStdString();
    }
}

TEST(BankFile, Refusals)
{
    core::resetGlobals();
    const QString a = QStringLiteral("735-0123456-60");
    struct Case { const char* name; QVector<domestic::Line> lines; const char* message; };
    // In "zero" the lines of 5 and -5 join into one transfer of 0, so the sum is what gets
    // refused. In "too wide" 1e10 is 1,000,000,000,000 cents, thirteen digits for a field of
    // twelve.
    const Case cases[] = {
        {"zero", {line(1, "Aerts", a, 5, "x"), line(1, "Aerts", a, -5, "y")}, "Aerts: het bedrag van de overschrijving moet groter zijn dan 0"},
        {"too wide", {line(1, "Aerts", a, 1e10, "x")}, "Aerts: bedrag"},
        {"no bank number", {line(1, "Aerts", "", 5, "x")}, "Aerts: banknr is foutief"},
    };
    for (const Case& k : cases) {
        try {
            domestic::BankFile(ordering(db::Value::null()), domestic::GroupTransfers(k.lines));
            ADD_FAILURE() << k.name;
        } catch (const sepa::Refused& e) {
            // Only the start is compared, since the message may go on after it.
            EXPECT_TRUE(e.description().startsWith(QString::fromUtf8(k.message))) << k.name << ": " << e.description().toStdString();
        }
    }
    QVector<domestic::Line> many;
    // A different supplier on each line keeps GroupTransfers from joining them, so the 10,000
    // transfers alone pass the limit of 9,999 records.
    for (int i = 0; i < 10000; ++i)
        many << line(i + 1, "L", a, 1, "x");
    EXPECT_THROW(domestic::BankFile(ordering(db::Value::null()), domestic::GroupTransfers(many)), sepa::Refused);
}

// The checks of the lines and of "Voltooien", one row per case.
TEST(RunChecks, Messages)
{
    core::resetGlobals();
    auto texts = [](const QVector<domestic::Message>& m) {
        QStringList s;
        for (const auto& x : m)
            s << x.text;
        return s;
    };
    EXPECT_EQ(texts(domestic::CheckLines({})), QStringList{"Er zijn geen overschrijvingsopdrachten"});
    domestic::Line ogm = line(1, "A", "735-0123456-60", -10, "101/0000/00114");
    domestic::Line blank = line(1, "A", "   ", 5, "x");
    // The last two digits are the first ten modulo 97: 7350123456 leaves 60, so 61 is wrong.
    domestic::Line wrong = line(1, "A", "735-0123456-61", 5, "x");
    domestic::Line none = line(1, "A", "", 5, "x");
    none.banknr = db::Value::null();
    // The negative structured line is reported alone; the blank bank number after it adds no
    // message.
    EXPECT_EQ(texts(domestic::CheckLines({ogm, blank})),
              QStringList{"Overschrijvingen met O.G.M.-mededeling kunnen geen negatief bedrag hebben"});
    // Messages follow the lines and are not merged: each blank number gives its own, and the wrong
    // one gives two.
    EXPECT_EQ(texts(domestic::CheckLines({blank, wrong, blank})),
              (QStringList{"Vul banknr(s) in", "Banknr is foutief", "Enkel Belgische banknrs toegelaten !", "Vul banknr(s) in"}));
    // A null and a blank number together give one message, where the two blank ones above give
    // two.
    EXPECT_EQ(texts(domestic::CheckLines({none, blank})), QStringList{"Vul banknr(s) in"});
    EXPECT_EQ(texts(domestic::CheckManualLine(0, "", "0")), (QStringList{"Geef leverancier op", "Vul banknr in", "Vul bedrag in"}));
    // Text that is no number counts as an amount not filled in.
    EXPECT_EQ(texts(domestic::CheckManualLine(3, "735-0123456-60", "geen")), QStringList{"Vul bedrag in"});

    struct Case { const char* file; const char* datum; const char* banknr; QStringList messages; };
    // A date that does not exist and an input mask left empty get the same messages as empty
    // fields. The messages come in the order file name, date, bank number, and a bad field does
    // not hide the next.
    const Case cases[] = {
        {"BETALING", "20-12-2026", "735-0123456-60", {}},
        {"", "", "", {"Bestandsnaam opgeven", "Datum opgeven", "Banknr opgeven"}},
        {"../BETALING", "32-13-2026", "___-_______-__", {"Bestandsnaam: geen \"..\" toegelaten", "Datum opgeven", "Banknr opgeven"}},
        {"map\\BETALING", "20-12-2026", "735-0123456-61", {"Bestandsnaam: enkel een naam, zonder map", "Banknr is foutief"}},
    };
    for (const Case& k : cases) {
        domestic::Output o;
        o.fileName = QString::fromLatin1(k.file);
        o.datum = QString::fromLatin1(k.datum);
        o.banknr = QString::fromLatin1(k.banknr);
        // The copy folder stays empty, so the file name is checked against one folder only.
        EXPECT_EQ(texts(domestic::CheckOutput(o, QDir::tempPath())), k.messages) << k.file;
    }
}

} // namespace
