/*
 * Runs the shared cases of the year-end reports, each on a new file dossier, and adds checks of
 * the opening balance's entry point and of the export lines. The fixture sets the current year; a
 * test then creates the dossier and hands it to a case, which opens its own connection, fills in
 * the bookings and asserts on the result. The export line test needs no dossier and therefore
 * stands outside the fixture.
 */
#include "Cases.h"

#include "core/Encoding.h"
#include "platform/ui/ScriptedResponder.h"
#include "reports/yearend/ExportJarvo.h"
#include "reports/yearend/FixedRecord.h"

#include <QFile>

namespace {

class YearEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        core::resetGlobals();
        reporttest::useYear(2024);
    }
    void TearDown() override
    {
        // The closing case arms a fault at one step after another; disarming here keeps one from
        // reaching the next test.
        engine::faults::disarm();
        core::resetGlobals();
    }
};

TEST_F(YearEnd, BeginBalansFromItsThreeSources)
{
    testsupport::FileDossier d;
    yearendtest::beginBalans(d);
}

TEST_F(YearEnd, BeginBalansMendedCases)
{
    testsupport::FileDossier d;
    yearendtest::beginBalansMended(d);
}

TEST_F(YearEnd, OpenItemsLosePaymentsByTheirDate)
{
    testsupport::FileDossier d;
    yearendtest::openItemsByPaymentDate(d);
}

// The closing fails at six steps in turn before it is allowed to succeed, all on this one dossier,
// so each failure must leave it as it was.
TEST_F(YearEnd, YearClosing)
{
    testsupport::FileDossier d;
    yearendtest::yearClosing(d);
}

// The miscellaneous journal's entry point: its messages, and the rows it hands over.
TEST_F(YearEnd, CreateBeginBalansMessagesAndHandOver)
{
    testsupport::FileDossier d;
    db::Connection c = d.connect();
    reporttest::Worked w(c);
    {
        ui::ScriptedScope s;
        s->expectMessage(ui::Answer::OK, "Dit is het 1e boekjaar. Er kan geen automatische beginbalans opgesteld worden");
        // 2023 is the first year of the worked dossier, so there is no earlier year to take
        // balances from.
        core::g.gintBoekjaar = 2023;
        EXPECT_FALSE(reports::CreateBeginBalans());
        EXPECT_EQ(s->messages().at(0).title, "Beginbalans");
        EXPECT_EQ(s->messages().at(0).icon, ui::Icon::Critical);
    }
    core::g.gintBoekjaar = 2024;
    EXPECT_TRUE(reports::CreateBeginBalans());
    // One row for each account the worked dossier yields, including 440000, whose balance is 0.
    EXPECT_EQ(reports::gRsBeginBalans.recordCount(), 6);
    c.execute(QStringLiteral("UPDATE Boekjaren SET Afgesloten = -1 WHERE Boekjaar = 2023"));
    ui::ScriptedScope s;
    s->expectMessage(ui::Answer::OK, "Het vorige boekjaar is afgesloten. Er kan geen automatische beginbalans opgesteld worden");
    EXPECT_FALSE(reports::CreateBeginBalans());
}

// "JARVO.txt" and "FIRST.txt" lines, character for character.
TEST(Export, Lines)
{
    const QString d40 = "Een omschrijving van veertig tekens lang";
    // Guards the premise of the last row: the text must be longer than the 30 characters that both
    // layouts keep.
    ASSERT_EQ(d40.size(), 40);
    struct Row { double nr; QString oms; double saldo; int w; const char* jarvo; const char* first; };
    // The number is filled with zeros on the right up to the width: 4000 at width 6 becomes
    // 400000. The sign picks the column: -1234.5 appears as 1234.50 in the second one. For a zero
    // balance JARVO leaves both columns blank, while FIRST writes zeros in both.
    const Row rows[] = {
        {4000, "Klanten", 1234.5, 6, "400000        1234.50               Klanten                       ",
         "400000\tKlanten                       \t        1234,50\t           0,00\t"},
        {44000000, "Leveranciers", -1234.5, 8, "44000000                       1234.50Leveranciers                  ",
         "44000000\tLeveranciers                  \t           0,00\t        1234,50\t"},
        {550000, "Bank", 0.01, 6, "550000           0.01               Bank                          ",
         "550000\tBank                          \t           0,01\t           0,00\t"},
        {440000, "In evenwicht", 0, 6, "440000                              In evenwicht                  ",
         "440000\tIn evenwicht                  \t           0,00\t           0,00\t"},
        {610000, d40, 5, 6, "610000           5.00               Een omschrijving van veertig t",
         "610000\tEen omschrijving van veertig t\t           5,00\t           0,00\t"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(reports::RegelJARVO(r.nr, r.oms, r.saldo, r.w), QString::fromLatin1(r.jarvo)) << r.nr;
        EXPECT_EQ(reports::RegelFIRST(r.nr, r.oms, r.saldo, r.w, true), QString::fromLatin1(r.first)) << r.nr;
    }
    // The zeros of FIRST follow the separator too.
    EXPECT_EQ(reports::RegelFIRST(440000, "X", 0, 6, false), "440000\tX                             \t           0.00\t           0.00\t");
    // With two decimals 1e13 takes 17 characters, more than the 15 of an amount column; it must
    // throw, not be cut or shift the columns.
    EXPECT_THROW(reports::RegelJARVO(400000, "Groot", 1e13, 6), db::Error);
    EXPECT_EQ(core::ToWindows1252(QString::fromUtf8("Caf\u00e9 \u20ac")), QByteArray("Caf\xe9" " \x80"));
}

TEST_F(YearEnd, ExportFileWrittenWholeOrNotAtAll)
{
    testsupport::FileDossier d;
    yearendtest::exportJarvo(d, d.path());
}

} // namespace
