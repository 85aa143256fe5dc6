// The data file of the mail merge byte for byte, and the letters of a merge.
#include "correspondence/mailing/CsvWriter.h"
#include "correspondence/mailing/Mailing.h"
#include "correspondence/mailing/tests/typed_bodies.h"
#include "correspondence/testing/World.h"
#include "platform/report/Report.h"
#include "tests/support/Engines.h"

#include <QFile>
#include <gtest/gtest.h>

VELORA_ON_BOTH_ENGINES();

using namespace correspondence;

namespace {

QByteArray readAll(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

TEST(Mailing, DataDocByteForByte)
{
    testsupport::EngineDossier d;
    corrtest::regional();
    db::Connection c = d.connect();
    const corrtest::MergeFolder folder;
    corrtest::seed(c);

    PartySelection klanten;
    klanten.totNaam = QStringLiteral("Z");
    klanten.groep1 = QStringLiteral("AB*");
    const QString path = writeDataDoc(readMailing(c, klanten, false));
    if (!testsupport::onServer())
        EXPECT_EQ(path, d.file(QStringLiteral("DataDoc.csv")));
    EXPECT_EQ(readAll(path),
              QByteArray("\xEF\xBB\xBF"
                         "\"Naam\",\"Naam2\",\"Naam3\",\"Adres\",\"Adres2\",\"Woonplaats\",\"eMail\",\"Groep1\",\"Groep2\"\r\n"
                         "\"Dhr.  de Vries\",\"Bouw\",\"\",\"Kerkstraat 1\",\"\",\"9000  Gent\",\"dv@vries.be\",\"ABC\",\"\"\r\n"
                         "\"Mevr.  Zwart, \"\"De\"\" Oude\",\"\",\"\",\"Gracht 9\",\"\",\"NL Amsterdam\",\"\",\"ABCDEFGHIJKLMNOP\",\"\"\r\n"));

    PartySelection lev;
    lev.party = Party::Leverancier;
    lev.totNaam = QStringLiteral("Z");
    writeDataDoc(readMailing(c, lev, true));
    EXPECT_EQ(readAll(path), QByteArray("\xEF\xBB\xBF"
                                        "\"Naam\",\"Naam2\",\"Adres\",\"Woonplaats\",\"eMail\",\"Groep1\",\"Groep2\"\r\n"
                                        "\"Firma  O'Brien\",\"\",\"Dok 4\",\"9000  Gent\",\"info@obrien.be\",\"LA\",\"\"\r\n"));
}

// Text that came in by import and starts like a formula goes out with an apostrophe in front,
// so a spreadsheet shows it and runs nothing; the same text further in, or another start,
// stays as it was.
TEST(Mailing, DataDocWritesFormulaTextAsText)
{
    testsupport::EngineDossier d;
    const corrtest::MergeFolder folder;
    MailingData m;
    m.header = QStringList{QStringLiteral("Naam"), QStringLiteral("Adres"), QStringLiteral("Woonplaats"), QStringLiteral("eMail")};
    m.rows << QStringList{QStringLiteral("=HYPERLINK(\"http://x\";\"Klik\")"), QStringLiteral("+32 9 111"), QStringLiteral("-2+3"),
                          QStringLiteral("@SUM(A1)")}
           << QStringList{QStringLiteral("\tTab"), QStringLiteral("\rCR"), QStringLiteral("Peeters = Bakker"), QStringLiteral("a@b.be")};
    EXPECT_EQ(readAll(writeDataDoc(m)),
              QByteArray("\xEF\xBB\xBF"
                         "\"Naam\",\"Adres\",\"Woonplaats\",\"eMail\"\r\n"
                         "\"'=HYPERLINK(\"\"http://x\"\";\"\"Klik\"\")\",\"'+32 9 111\",\"'-2+3\",\"'@SUM(A1)\"\r\n"
                         "\"'\tTab\",\"'\rCR\",\"Peeters = Bakker\",\"a@b.be\"\r\n"));
}

// With the e-mail box only parties with an address; the order is the stripped name whatever the range.
TEST(Mailing, SelectionOrderAndEmail)
{
    testsupport::EngineDossier d;
    corrtest::regional();
    db::Connection c = d.connect();
    const corrtest::MergeFolder folder;
    corrtest::seed(c);
    PartySelection s;
    s.sortering = 1;
    s.vanRefnr = 101;
    s.totRefnr = 104;
    QStringList names;
    for (const QStringList& r : readMailing(c, s, false).rows)
        names << r[0];
    EXPECT_EQ(names, QStringList({"Devos", "Dhr.  de Vries", "Mevr.  Zwart, \"De\" Oude", "Zz Top"}));
    EXPECT_EQ(readMailing(c, s, true).rows.size(), 1);

    // The daily-receipts customer named by the parameters is never merged, whoever it is.
    s.vanRefnr = 1;
    struct Case {
        QString dagontvangsten;              // the parameter: "" none, else the customer's name
        QString left;                        // the one left out
    };
    const Case cases[] = {{QStringLiteral("Dagontvangsten"), QStringLiteral("Dagontvangsten")},
                          {QStringLiteral("Devos"), QStringLiteral("Devos")},
                          {QString(), QString()}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.dagontvangsten.toStdString());
        if (k.dagontvangsten.isEmpty())
            c.execute(QStringLiteral("UPDATE ParametersBoekhouding SET KlantenID_Dagontvangsten = NULL"));
        else
            c.execute(QStringLiteral("UPDATE ParametersBoekhouding SET KlantenID_Dagontvangsten = "
                                     "(SELECT KlantenID FROM Klanten WHERE Naam = ?)"),
                      {k.dagontvangsten});
        QStringList merged;
        for (const QStringList& r : readMailing(c, s, false).rows)
            merged << r[0];
        EXPECT_EQ(merged.size(), k.left.isEmpty() ? 5 : 4);
        if (!k.left.isEmpty()) {
            EXPECT_FALSE(merged.contains(k.left));
        }
    }
}

// A merge prints a page per party with the header names of the letter's text replaced.
TEST(Mailing, LettersPerParty)
{
    testsupport::EngineDossier d;
    corrtest::regional();
    db::Connection c = d.connect();
    const corrtest::MergeFolder folder;
    const corrtest::World w = corrtest::seed(c);
    PartySelection s;
    s.totNaam = QStringLiteral("Z");
    s.groep1 = QStringLiteral("AB*");
    const MailingData m = readMailing(c, s, false);
    LetterOptions o;
    o.briefhoofding = false;
    auto r = buildLetters(c, m.table, QStringLiteral("Beste <<Naam>>, uw adres is <<Adres>> te <<Woonplaats>>. <<Onbekend>>"), o);
    const report::Document doc = r->render();
    ASSERT_EQ(doc.pageCount(), 2);
    const QString text = r->toPlainText();
    EXPECT_TRUE(text.contains("Beste Dhr.  de Vries, uw adres is Kerkstraat 1 te 9000  Gent. <<Onbekend>>"));
    EXPECT_TRUE(text.contains("Beste Mevr.  Zwart, \"De\" Oude, uw adres is Gracht 9 te NL Amsterdam."));

    // The letterhead of each party's language: the French customer has none.
    o.briefhoofding = true;
    corrtest::put(c, "Briefhoofding", {{"TalenID", 1}, {"DagboekenID", 1}, {"Dossiernaam", "Bouwbedrijf NV"}});
    try {
        buildLetters(c, m.table, QStringLiteral("x"), o);
        ADD_FAILURE() << "no message";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.description(), kNoLetterhead);
    }
    corrtest::put(c, "Briefhoofding", {{"TalenID", w.frans}, {"DagboekenID", 1}, {"Dossiernaam", "Construction SA"}});
    const QString both = buildLetters(c, m.table, QStringLiteral("x"), o)->toPlainText();
    EXPECT_TRUE(both.contains("Bouwbedrijf NV"));
    EXPECT_TRUE(both.contains("Construction SA"));
}

} // namespace
