// The filing tool as a process on a temporary data folder, against worked examples of the
// three published formats.
#include "platform/db/Connection.h"
#include "schema/sidedb/SideDatabases.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

// Standard output is not kept: the tests find the made file through the declarant row instead.
struct ToolExit {
    int exitCode;
    QString err;
};

// The tool runs as a separate process, so a test shares nothing with it but the disk: the side
// databases and the XML file in `data`, and the settings file in `config`. GoogleTest builds a new
// fixture for each test, so keys, declarants and files of one test are not seen by the next.
class Tool : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed ASSERT in SetUp makes GoogleTest skip the test body, so no test runs against
        // half a data folder.
        ASSERT_TRUE(sidedb::CreateIntervat(data.path()).ok());
        // QFile creates no folders, so opening the ini file would fail without this one.
        QDir().mkpath(config.file(QStringLiteral("Velora")));
        QFile ini(config.file(QStringLiteral("Velora/Velora.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        // The text is flushed when `ini` goes out of scope at the end of SetUp, which is before a
        // test can start the tool.
        ini.write("[Database]\nPath=" + data.path().toUtf8() + "\n");
    }
    db::Connection side(const char* file)
    {
        return db::Connection(QStringLiteral("PROVIDER=SQLite; Data Source=") + data.file(QLatin1String(file)) + ";");
    }
    // The insert names no AangeverID while the declarations of the tests point to declarant 1, so
    // call this once, on a database that has no declarant yet. LaatsteAangifteBestand starts
    // empty; a name found there later was put there by the tool or by the test itself.
    void declarant(db::Connection& c)
    {
        c.execute(QStringLiteral("INSERT INTO Aangever (BTWnr_aangever, Naam, Adres, Postnr, Gemeente, eMail, Telefoonnr, LaatsteAangifteBestand) "
                                 "VALUES ('BE0455999888', 'Kantoor Claes', 'Dorp 7', '2000', 'Antwerpen', 'info@claes.be', '03 444 55 66', '')"));
    }
    // Blocks until the tool has ended, so the databases and the folder can be inspected as soon as
    // this returns.
    ToolExit run(const QStringList& args)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Makes the tool read the Velora/Velora.ini of SetUp, and so the temporary data folder,
        // instead of the settings of whoever runs the tests.
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
        p.setProcessEnvironment(env);
        // VELORA_BIN_DIR must be set to the folder of the built tool before the tests start.
        p.start(QDir(qEnvironmentVariable("VELORA_BIN_DIR")).filePath(QStringLiteral("Velora.Intervat.Console.exe")), args);
        // An EXPECT, because the ASSERT macros return without a value and cannot stand in a
        // function that returns one. A tool that does not start, or needs more than 60 seconds,
        // fails the test here, yet `run` still returns.
        EXPECT_TRUE(p.waitForFinished(60000));
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardError())};
    }
    QStringList xmlFiles() const { return QDir(data.path()).entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name); }
    // Follows the name the tool left in the declarant row, which also proves that the row was
    // updated. The name has to be absolute, since a relative one would be looked up from the
    // working directory of the test. A file that cannot be opened gives an empty array, so the
    // comparison in the test fails.
    QByteArray madeFile(db::Connection& c)
    {
        const QString name = c.scalar(QStringLiteral("SELECT LaatsteAangifteBestand FROM Aangever")).toString();
        EXPECT_TRUE(QFileInfo(name).isAbsolute()) << name.toStdString();
        QFile f(name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Identity columns of a stored row of the dossier.
    static QString who() { return QStringLiteral("'BE0477123456', 'Bakkerij Peeters', 'Markt 3', '9000', 'Gent', 'bakker@peeters.be', '09 111 22 33'"); }

    // Two folders, so that the ini file never lies among the files the tests look for in the data
    // folder.
    testsupport::TempFolder data, config;
};

// The block expected for the row that declarant() inserts. The number 'BE0455999888' is split: the
// country goes to `issuedBy` and the digits become the content. Files are compared byte for byte,
// so the indentation counts too; change this together with declarant().
const char* kRepresentative =
    "  <ns2:Representative>\n"
    "    <RepresentativeID identificationType=\"NVAT\" issuedBy=\"BE\">0455999888</RepresentativeID>\n"
    "    <Name>Kantoor Claes</Name>\n"
    "    <Street>Dorp 7</Street>\n"
    "    <PostCode>2000</PostCode>\n"
    "    <City>Antwerpen</City>\n"
    "    <CountryCode>BE</CountryCode>\n"
    "    <EmailAddress>info@claes.be</EmailAddress>\n"
    "    <Phone>03 444 55 66</Phone>\n"
    "  </ns2:Representative>\n";

// The block expected for the values of who(). Here 'BE0477123456' loses its country and no
// attribute takes it over, unlike the number of the representative.
const char* kDeclarant =
    "    <ns2:Declarant>\n"
    "      <VATNumber>0477123456</VATNumber>\n"
    "      <Name>Bakkerij Peeters</Name>\n"
    "      <Street>Markt 3</Street>\n"
    "      <PostCode>9000</PostCode>\n"
    "      <City>Gent</City>\n"
    "      <CountryCode>BE</CountryCode>\n"
    "      <EmailAddress>bakker@peeters.be</EmailAddress>\n"
    "      <Phone>09 111 22 33</Phone>\n"
    "    </ns2:Declarant>\n";

TEST_F(Tool, CustomerListingOfOneUserLeavesProcessedAndOtherUsersRowsOut)
{
    db::Connection c = side("BTWlisting.mdb");
    declarant(c);
    // who() fills the seven identity columns through %1; the four question marks take the key,
    // Verwerkt, the user and the comment.
    const QString ins = QStringLiteral("INSERT INTO BTWlisting (BTWlistingID, AangeverID, BTWnr, Naam, Adres, Postnr, Gemeente, eMail, Telefoonnr, "
                                       "Jaar, Verwerkt, GebruikersID, Comment) VALUES (?, 1, %1, 2024, ?, ?, ?)").arg(who());
    // The one row that belongs in the file: not processed, and of user 4.
    c.execute(ins, {1, 0, 4, QStringLiteral("Eerste indiening")});
    c.execute(ins, {2, -1, 4, QString()});         // processed
    c.execute(ins, {3, 0, 5, QString()});          // another user's
    // The rows that must stay out get a detail line as well, so one that slipped in would show in
    // the number of listings and in extra client lines.
    for (int id : {1, 2, 3})
        c.execute(QStringLiteral("INSERT INTO BTWlistingDetail (BTWlistingID, BTWnr, Omzet, BTWbedrag) VALUES (?, 'BE0123456789', 1250, 262.5)"), {id});
    // A client with no VAT is still written, as 0.00. It brings listing 1 to two clients, a
    // turnover of 1250 + 250 = 1500.00 and a VAT sum of 262.5 + 0 = 262.50.
    c.execute(QStringLiteral("INSERT INTO BTWlistingDetail (BTWlistingID, BTWnr, Omzet, BTWbedrag) VALUES (1, 'BE0200000001', 250, 0)"));

    // The range 1 to 3 covers all three rows, so it is Verwerkt that drops row 2 and the user
    // argument 4 that drops row 3.
    const ToolExit r = run({"/l", "1", "3", "4"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The first literal is wrapped in a QByteArray because two character pointers cannot be added;
    // from there on `+` appends.
    const QByteArray expected = QByteArray(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<ns2:ClientListingConsignment xmlns=\"http://www.minfin.fgov.be/InputCommon\" "
        "xmlns:ns2=\"http://www.minfin.fgov.be/ClientListingConsignment\" ClientListingsNbr=\"1\">\n") +
        kRepresentative +
        "  <ns2:ClientListing SequenceNumber=\"1\" ClientsNbr=\"2\" DeclarantReference=\"1\" TurnOverSum=\"1500.00\" VATAmountSum=\"262.50\">\n" +
        kDeclarant +
        "    <ns2:Period>2024</ns2:Period>\n"
        "    <ns2:Client SequenceNumber=\"1\">\n"
        "      <ns2:CompanyVATNumber issuedBy=\"BE\">0123456789</ns2:CompanyVATNumber>\n"
        "      <ns2:TurnOver>1250.00</ns2:TurnOver>\n"
        "      <ns2:VATAmount>262.50</ns2:VATAmount>\n"
        "    </ns2:Client>\n"
        "    <ns2:Client SequenceNumber=\"2\">\n"
        "      <ns2:CompanyVATNumber issuedBy=\"BE\">0200000001</ns2:CompanyVATNumber>\n"
        "      <ns2:TurnOver>250.00</ns2:TurnOver>\n"
        "      <ns2:VATAmount>0.00</ns2:VATAmount>\n"
        "    </ns2:Client>\n"
        "    <ns2:Comment>Eerste indiening</ns2:Comment>\n"
        "  </ns2:ClientListing>\n"
        "</ns2:ClientListingConsignment>\n";
    EXPECT_EQ(madeFile(c), expected);
    EXPECT_EQ(xmlFiles().size(), 1);
    // The name carries the range that was asked for, 1-3, and not the single key 1 that ended up
    // in the file.
    EXPECT_TRUE(xmlFiles().value(0).startsWith(QStringLiteral("Intervat_BTWlisting_1-3_")));
}

TEST_F(Tool, VatReturnOfAMonth)
{
    db::Connection c = side("BTWaangifte.mdb");
    declarant(c);
    // Month 3 with quarter 0 must give a Month element and no Quarter. Flags are stored as 0 and
    // -1: Terugbetaling 0 becomes Restitution NO, Betaalformulieren -1 becomes Payment YES.
    c.execute(QStringLiteral("INSERT INTO BTWaangifte (BTWaangifteID, AangeverID, BTWnr, Naam, Adres, Postnr, Gemeente, eMail, Telefoonnr, "
                             "Maand, Kwartaal, Jaar, D3, D54, D59, D71, Terugbetaling, Betaalformulieren, ClientListingNihil, Verwerkt) "
                             "VALUES (7, 1, %1, 3, 0, 2024, 5000, 1050, 200.5, 849.5, 0, -1, 0, 0)").arg(who()));
    const ToolExit r = run({"/a", "7", "7"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Column D3 comes out as grid "03", padded to two digits, and 200.5 as 200.50. Grids the row
    // leaves unset are absent from Data rather than written as zero. The amounts agree with each
    // other: 1050 - 200.5 = 849.5.
    const QByteArray expected = QByteArray(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<ns2:VATConsignment xmlns=\"http://www.minfin.fgov.be/InputCommon\" "
        "xmlns:ns2=\"http://www.minfin.fgov.be/VATConsignment\" VATDeclarationsNbr=\"1\">\n") +
        kRepresentative +
        "  <ns2:VATDeclaration SequenceNumber=\"1\" DeclarantReference=\"7\">\n" +
        kDeclarant +
        "    <ns2:Period>\n"
        "      <ns2:Month>3</ns2:Month>\n"
        "      <ns2:Year>2024</ns2:Year>\n"
        "    </ns2:Period>\n"
        "    <ns2:Data>\n"
        "      <ns2:Amount GridNumber=\"03\">5000.00</ns2:Amount>\n"
        "      <ns2:Amount GridNumber=\"54\">1050.00</ns2:Amount>\n"
        "      <ns2:Amount GridNumber=\"59\">200.50</ns2:Amount>\n"
        "      <ns2:Amount GridNumber=\"71\">849.50</ns2:Amount>\n"
        "    </ns2:Data>\n"
        "    <ns2:ClientListingNihil>NO</ns2:ClientListingNihil>\n"
        "    <ns2:Ask Restitution=\"NO\" Payment=\"YES\"/>\n"
        "  </ns2:VATDeclaration>\n"
        "</ns2:VATConsignment>\n";
    EXPECT_EQ(madeFile(c), expected);
}

TEST_F(Tool, IntraListingOfAQuarter)
{
    db::Connection c = side("BTWintralisting.mdb");
    declarant(c);
    // The reverse of the monthly return: month 0 with quarter 2 must give a Quarter element and no
    // Month.
    c.execute(QStringLiteral("INSERT INTO BTWintralisting (BTWintralistingID, AangeverID, BTWnr, Naam, Adres, Postnr, Gemeente, eMail, Telefoonnr, "
                             "Maand, Kwartaal, Jaar, Verwerkt) VALUES (2, 1, %1, 0, 2, 2024, 0)").arg(who()));
    // The same Dutch number under codes L and S stays two clients, so ClientsNbr is 3. The
    // negative line is kept and lowers the sum: 1000 + 200 - 5.25 = 1194.75.
    for (const char* line : {"'NL123456789B01', 1000, 'L'", "'NL123456789B01', 200, 'S'", "'DE111222333', -5.25, 'L'"})
        c.execute(QStringLiteral("INSERT INTO BTWintralistingDetail (BTWintralistingID, BTWnr, Omzet, Code) VALUES (2, %1)").arg(QLatin1String(line)));
    // The range may be wider than the rows. Only key 2 exists, so it gets SequenceNumber 1 while
    // DeclarantReference keeps the key 2.
    const ToolExit r = run({"/i", "1", "9"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QByteArray expected = QByteArray(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<ns2:IntraConsignment xmlns=\"http://www.minfin.fgov.be/InputCommon\" "
        "xmlns:ns2=\"http://www.minfin.fgov.be/IntraConsignment\" IntraListingsNbr=\"1\">\n") +
        kRepresentative +
        "  <ns2:IntraListing SequenceNumber=\"1\" ClientsNbr=\"3\" DeclarantReference=\"2\" AmountSum=\"1194.75\">\n" +
        kDeclarant +
        "    <ns2:Period>\n"
        "      <ns2:Quarter>2</ns2:Quarter>\n"
        "      <ns2:Year>2024</ns2:Year>\n"
        "    </ns2:Period>\n"
        "    <ns2:IntraClient SequenceNumber=\"1\">\n"
        "      <ns2:CompanyVATNumber issuedBy=\"NL\">123456789B01</ns2:CompanyVATNumber>\n"
        "      <ns2:Code>L</ns2:Code>\n"
        "      <ns2:Amount>1000.00</ns2:Amount>\n"
        "    </ns2:IntraClient>\n"
        "    <ns2:IntraClient SequenceNumber=\"2\">\n"
        "      <ns2:CompanyVATNumber issuedBy=\"NL\">123456789B01</ns2:CompanyVATNumber>\n"
        "      <ns2:Code>S</ns2:Code>\n"
        "      <ns2:Amount>200.00</ns2:Amount>\n"
        "    </ns2:IntraClient>\n"
        "    <ns2:IntraClient SequenceNumber=\"3\">\n"
        "      <ns2:CompanyVATNumber issuedBy=\"DE\">111222333</ns2:CompanyVATNumber>\n"
        "      <ns2:Code>L</ns2:Code>\n"
        "      <ns2:Amount>-5.25</ns2:Amount>\n"
        "    </ns2:IntraClient>\n"
        "  </ns2:IntraListing>\n"
        "</ns2:IntraConsignment>\n";
    EXPECT_EQ(madeFile(c), expected);
}

// Numbers as people type them are written as the schema takes them; a declaration the schema
// would refuse is left out whole with a message naming it, the tool exits 2 and the file holds
// the others; with none left, exit 1 and no file.
TEST_F(Tool, RefusedDeclarationsAreLeftOutAndNamed)
{
    db::Connection c = side("BTWaangifte.mdb");
    declarant(c);
    // Spaces, dots and dashes in the declarant's number must be gone in the file, where 0455999888
    // is expected. No WHERE is needed, as there is one declarant.
    c.execute(QStringLiteral("UPDATE Aangever SET BTWnr_aangever = 'BE 0455.999-888'"));
    // The question marks take the key, VAT number, name, e-mail, telephone and grid 49; the other
    // values are the same for the three rows, so these six decide what is accepted.
    const QString ins = QStringLiteral("INSERT INTO BTWaangifte (BTWaangifteID, AangeverID, BTWnr, Naam, Adres, Postnr, Gemeente, eMail, "
                                       "Telefoonnr, Maand, Kwartaal, Jaar, D3, D49, D71, Terugbetaling, Betaalformulieren, "
                                       "ClientListingNihil, Verwerkt) VALUES (?, 1, ?, ?, 'Markt 3', '9000', 'Gent', ?, ?, 3, 0, 2024, 5000, ?, "
                                       "1050, 0, 0, 0, 0)");
    // The row that gets through. Its number loses the dots, '09/111.22.33' becomes '09 111 22 33',
    // and the unusable e-mail address costs only its own element, not the declaration.
    c.execute(ins, {1, QStringLiteral("BE0477.123.456"), QStringLiteral("Bakkerij Peeters"), QStringLiteral("geen adres"),
                    QStringLiteral("09/111.22.33"), db::Value::null()});
    // One digit short: 0477.123.45 holds nine digits where the accepted numbers hold ten.
    c.execute(ins, {2, QStringLiteral("BE0477.123.45"), QStringLiteral("Slagerij Smet"), QString(), QString(), db::Value::null()});
    // The number is good here; the refusal comes from the -100 in grid 49.
    c.execute(ins, {3, QStringLiteral("BE0411222333"), QStringLiteral("Frituur Fien"), QString(), QString(), -100});
    const ToolExit r = run({"/a", "1", "3"});
    EXPECT_EQ(r.exitCode, 2) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("Niet opgenomen in het bestand:"))) << r.err.toStdString();
    // The message repeats the number as it was typed, dots included, so that the user recognises
    // the row.
    EXPECT_TRUE(r.err.contains(QStringLiteral("Aangifte 2 van Slagerij Smet (BE0477.123.45)"))) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("Aangifte 3 van Frituur Fien (BE0411222333): Negatieve roosters zijn niet toegelaten: rooster 49")))
        << r.err.toStdString();
    const QByteArray xml = madeFile(c);
    // Counts what is in the file, not the three declarations in the range.
    EXPECT_TRUE(xml.contains("VATDeclarationsNbr=\"1\""));
    EXPECT_TRUE(xml.contains("<VATNumber>0477123456</VATNumber>"));
    EXPECT_TRUE(xml.contains("<RepresentativeID identificationType=\"NVAT\" issuedBy=\"BE\">0455999888</RepresentativeID>"));
    EXPECT_TRUE(xml.contains("<Phone>09 111 22 33</Phone>")) << xml.toStdString();
    EXPECT_FALSE(xml.contains("geen adres"));                 // an e-mail address the schema refuses is left out
    EXPECT_FALSE(xml.contains("Smet"));
    EXPECT_FALSE(xml.contains("Fien"));
    // The validation reads a copy under a fixed name. It has the extension .xml too, so the
    // clean-up below removes it along with the made file.
    QFile::copy(c.scalar(QStringLiteral("SELECT LaatsteAangifteBestand FROM Aangever")).toString(), data.file(QStringLiteral("kopie.xml")));
    testsupport::expectValidAgainst(QStringLiteral("intervat/v0_9/NewTVA-in_v0_9.xsd"), data.file(QStringLiteral("kopie.xml")));
    // Without this the check for an empty folder after the second run would still see the files of
    // the first.
    for (const QString& f : xmlFiles())
        QFile::remove(data.file(f));

    // Only refused ones: exit 1, no file, the previous name kept.
    c.execute(QStringLiteral("UPDATE Aangever SET LaatsteAangifteBestand = 'vorige.xml'"));
    // Keys 2 and 3 are the two refused rows, so nothing is left to write.
    const ToolExit none = run({"/a", "2", "3"});
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_TRUE(none.err.contains(QStringLiteral("Slagerij Smet"))) << none.err.toStdString();
    EXPECT_TRUE(none.err.contains(QStringLiteral("Frituur Fien"))) << none.err.toStdString();
    EXPECT_TRUE(xmlFiles().isEmpty());
    // The declarant row must not lose the name of an earlier file when a run writes none.
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT LaatsteAangifteBestand FROM Aangever")).toString(), QStringLiteral("vorige.xml"));
}

TEST_F(Tool, UsageNamesTheVersionItWrites)
{
    // Fewer than three arguments ends in the usage text before settings or databases are touched.
    const ToolExit r = run({});
    EXPECT_NE(r.exitCode, 0);
    EXPECT_TRUE(r.err.contains(QStringLiteral("versie v0_9 (UTF-8)"))) << r.err.toStdString();
    for (const char* s : {"NewTVA-in_v0_9", "NewLK-in_v0_9", "NewICO-in_v0_9"})
        EXPECT_TRUE(r.err.contains(QLatin1String(s))) << s;
}

TEST_F(Tool, FailuresExitNonZeroAndWriteNothing)
{
    db::Connection l = side("BTWlisting.mdb");
    // A declarant row with nothing but an empty file name, for the first case below.
    l.execute(QStringLiteral("INSERT INTO Aangever (LaatsteAangifteBestand) VALUES ('')"));
    // Not processed, so `/l 1 1` gets as far as the declarant and fails there. The row names no
    // user, so asking for user 9 finds nothing.
    l.execute(QStringLiteral("INSERT INTO BTWlisting (BTWlistingID, AangeverID, BTWnr, Jaar, Verwerkt) VALUES (1, 1, 'BE0477123456', 2024, 0)"));
    db::Connection a = side("BTWaangifte.mdb");
    declarant(a);
    a.execute(QStringLiteral("UPDATE Aangever SET LaatsteAangifteBestand = 'vorige.xml'"));
    // This declarant is complete, so the only reason for `/a 3 3` to fail is the processed row.
    a.execute(QStringLiteral("INSERT INTO BTWaangifte (BTWaangifteID, AangeverID, BTWnr, Maand, Jaar, Verwerkt, ClientListingNihil) "
                             "VALUES (3, 1, 'BE0477123456', 3, 2024, -1, 0)"));
    // `what` names the case in a failure, `says` is a piece of the message expected on the error
    // output. The last two cases stop at the argument checks and never reach a database.
    const struct {
        const char* what;
        QStringList args;
        const char* says;
    } cases[] = {
        {"a declarant without data", {"/l", "1", "1"}, "aangever"},
        {"only a processed row", {"/a", "3", "3"}, "geen niet verwerkte"},
        {"another user's row", {"/l", "1", "1", "9"}, "geen niet verwerkte"},
        {"a switch it does not know", {"/x", "1", "1"}, "Onbekende keuze"},
        {"a key that is no number", {"/a", "een", "3"}, "gehele getallen"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        const ToolExit r = run(k.args);
        EXPECT_NE(r.exitCode, 0);
        EXPECT_TRUE(r.err.contains(QLatin1String(k.says))) << r.err.toStdString();
        // Checked after each case, so a stray file is blamed on the run that wrote it.
        EXPECT_TRUE(xmlFiles().isEmpty());
    }
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT LaatsteAangifteBestand FROM Aangever")).toString(), QStringLiteral("vorige.xml"));
    // A data folder without the side databases.
    QFile ini(config.file(QStringLiteral("Velora/Velora.ini")));
    // WriteOnly empties the file first, so the new path replaces the one from SetUp.
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Database]\nPath=" + data.file(QStringLiteral("elders")).toUtf8() + "\n");
    // Closed by hand because `ini` is still in scope when the tool starts, and buffered text might
    // not be on disk yet.
    ini.close();
    const ToolExit missing = run({"/a", "3", "3"});
    EXPECT_NE(missing.exitCode, 0);
    EXPECT_TRUE(missing.err.contains(QStringLiteral("ontbreekt"))) << missing.err.toStdString();
    // A wrong path in the settings must not make the tool create that folder.
    EXPECT_FALSE(QFile::exists(data.file(QStringLiteral("elders"))));
}

} // namespace
