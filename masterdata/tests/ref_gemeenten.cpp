// The Belgian postcodes and towns: picked by postcode and by name, the two orders, the
// search, the checks, and the town line of a Belgian and of a foreign address.
#include "ref_support.h"

#include "masterdata/FrmGemeenten.h"
#include "masterdata/Gemeenten.h"
#include "tests/support/Engines.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QTableView>

VELORA_ON_BOTH_ENGINES();

using namespace masterdata;

namespace {

class Gemeenten : public reftest::RefTest {
protected:
    void SetUp() override
    {
        RefTest::SetUp();
        exec("DELETE FROM Gemeenten");          // a few known towns instead of the template's list
        for (auto [postnr, gemeente] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"9000", "GENT"}, {"1000", "BRUSSEL"}, {"2000", "ANTWERPEN"}, {"9050", "GENTBRUGGE"},
                 {"8000", "BRUGGE"}, {"3000", "LEUVEN"}, {"9050", "LEDEBERG"}})
            insert("INSERT INTO Gemeenten (Postnr, Gemeente, Hoofdgemeente) VALUES (?, ?, 0)",
                   {QString::fromLatin1(postnr), QString::fromLatin1(gemeente)});
    }
    // The picker opened as the customer window opens it; returns the key chosen (0 none).
    qint32 pick(FrmGemeenten& f, int order, const QString& start, bool choose = true)
    {
        f.pl_SortGemeenten(order);
        if (order == 1)
            f.mstrDeel_van_Postnr = start;
        else
            f.mstrDeel_van_Gemeente = start;
        f.setKiesVisible(true);
        ui::ScriptedScope script;
        script->expectModal([&](QWidget*) {
            f.activate();
            shown = f.listValue("Gemeente").toString();
            if (choose)
                f.CmdKies_Click();
            else
                f.MnuAfsluiten_Click();
            return 0;
        });
        ui::showModal(&f);
        return f.mlngGemeentenID;
    }
    QString shown;
};

struct PickCase {
    int order;
    const char* start;
    const char* postnr;
    const char* gemeente;
};

// By postcode the first postcode at or after the start text; by name the first town at or
// after it in upper case; a start text past every row opens on the last row.
TEST_F(Gemeenten, PickedByPostcodeAndByName)
{
    const QVector<PickCase> rows = {
        {1, "90", "9000", "GENT"}, {1, "9001", "9050", ""}, {1, "", "1000", "BRUSSEL"},
        {2, "gent", "9000", "GENT"}, {2, "gentb", "9050", "GENTBRUGGE"}, {2, "ledeberg", "9050", "LEDEBERG"},
        {2, "", "2000", "ANTWERPEN"}, {2, "zz", "3000", "LEUVEN"}, {1, "99", "9050", ""},
    };
    FrmGemeenten& f = FrmGemeenten::shared();
    for (const PickCase& r : rows) {
        SCOPED_TRACE(std::to_string(r.order) + " " + r.start);
        const qint32 key = pick(f, r.order, QString::fromLatin1(r.start));
        EXPECT_EQ(f.mstrPostnr, r.postnr);
        if (*r.gemeente) {
            EXPECT_EQ(f.mstrGemeente, r.gemeente);
            EXPECT_EQ(key, qint32(scalar("SELECT GemeentenID FROM Gemeenten WHERE Gemeente = ?",
                                         {QString::fromLatin1(r.gemeente)}).toLong()));
        }
    }
    // a showing without a choice leaves 0; the start texts stay for the next caller
    EXPECT_EQ(pick(f, 1, "80", false), 0);
    EXPECT_EQ(shown, "BRUGGE");
    EXPECT_EQ(f.mstrDeel_van_Gemeente, "zz");
}

// "&Gemeente" lists the towns alphabetically with the town column first; the search goes to
// the first row at or after the text, or stays where it was.
TEST_F(Gemeenten, OrdersAndSearch)
{
    ui::ScriptedScope script;
    FrmGemeenten f;
    f.activate();
    EXPECT_TRUE(f.LblLeeg->isHidden());     // the hint is for an empty list only
    // the grid's first column as the user sees it (the key column is hidden)
    auto firstHeading = [&] { return f.DataGrid1->model()->headerData(0, Qt::Horizontal).toString(); };
    EXPECT_EQ(firstHeading(), "Postnr");
    f.MnuGemeente_Click();
    EXPECT_EQ(firstHeading(), "Gemeente");
    EXPECT_EQ(f.listValue("Gemeente").toString(), "ANTWERPEN");
    f.list().moveLast();
    EXPECT_EQ(f.listValue("Gemeente").toString(), "LEUVEN");

    f.MnuPostnr_Click();
    script->expectInput(QStringLiteral("9"), "Op te zoeken postnr:");
    f.MnuZoeken_Click();
    EXPECT_EQ(script->inputs().last().title, "  Zoeken");
    EXPECT_EQ(f.listValue("Postnr").toString(), "9000");
    EXPECT_EQ(f.TxtGemeente->text(), "GENT");
    script->expectInput(QStringLiteral("99"));
    f.MnuZoeken_Click();
    EXPECT_EQ(f.listValue("Postnr").toString(), "9000");

    f.MnuGemeente_Click();
    script->expectInput(QStringLiteral("bru"), "Op te zoeken gemeente:");
    f.MnuZoeken_Click();
    EXPECT_EQ(f.listValue("Gemeente").toString(), "BRUGGE");
    script->expectInput(std::nullopt);
    f.MnuZoeken_Click();
    EXPECT_EQ(f.listValue("Gemeente").toString(), "BRUGGE");

    // a pending new row: no other order or search until it is saved
    f.CmdNieuw_Click();
    EXPECT_FALSE(f.MnuSortering->isEnabled());
    EXPECT_FALSE(f.MnuZoeken->isEnabled());
    f.TxtPostnr->setText("9031");
    f.TxtGemeente->setText("drongen");
    ASSERT_TRUE(f.CmdOpslaan_Click());
    EXPECT_TRUE(f.MnuSortering->isEnabled());
    EXPECT_TRUE(f.MnuZoeken->isEnabled());
    EXPECT_EQ(f.listValue("Gemeente").toString(), "DRONGEN");
}

struct FieldCase {
    const char* postnr;
    const char* gemeente;
    QStringList messages;
};

// The postcode must be a whole number, the town not empty; the town is stored upper case,
// the postcode exactly as typed.
TEST_F(Gemeenten, ChecksAndStoredForm)
{
    const QVector<FieldCase> rows = {
        {"12A", "Gent", {"Postnr: niet leeg"}},
        {"", "Gent", {"Postnr: niet leeg"}},
        {"1000", "  ", {"Gemeente: niet leeg"}},
        {"", "", {"Postnr: niet leeg", "Gemeente: niet leeg"}},
    };
    FrmGemeenten f;
    f.activate();
    f.CmdNieuw_Click();
    for (const FieldCase& r : rows) {
        ui::ScriptedScope script;
        f.TxtPostnr->setText(r.postnr);
        f.TxtGemeente->setText(r.gemeente);
        for (const QString& m : r.messages)
            script->expectMessage(ui::Answer::OK, m);
        EXPECT_FALSE(f.CmdOpslaan_Click());
        EXPECT_EQ(texts(script.script()), r.messages);
    }
    ui::ScriptedScope script;
    f.TxtPostnr->setText("9070");
    f.TxtGemeente->setText("Destelbergen ");
    f.ChkHoofdgemeente->setChecked(true);
    ASSERT_TRUE(f.CmdOpslaan_Click());
    EXPECT_EQ(count("SELECT COUNT(*) FROM Gemeenten WHERE Postnr = '9070' AND Gemeente = 'DESTELBERGEN ' "
                    "AND Hoofdgemeente <> 0"),
              1);
    // blanks typed before a postcode stay
    f.CmdNieuw_Click();
    f.TxtPostnr->setText(" 907");
    f.TxtGemeente->setText("Rand");
    ASSERT_TRUE(f.CmdOpslaan_Click());
    EXPECT_EQ(f.listValue("Postnr").toString(), " 907");
}

// A Belgian address reads its town from the postcode table; a foreign one keeps its free text.
TEST_F(Gemeenten, TownLineOfBelgianAndForeignAddresses)
{
    EXPECT_EQ(Woonplaats("B", "9000", "GENT", "genegeerd"), "9000  GENT");
    EXPECT_EQ(Woonplaats("b", "9000", "GENT", ""), "9000  GENT");
    EXPECT_EQ(Woonplaats("NL", "", "", "3011 AB Rotterdam"), "3011 AB Rotterdam");
    EXPECT_EQ(Woonplaats("", "9000", "GENT", "Lille"), "Lille");
}

} // namespace
