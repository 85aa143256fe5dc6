// Stored values of the order and invoicing settings through the window's state and back.
#include "settings/OrderSettings.h"
#include "settings/tests/NamedRows.h"

#include "core/Globals.h"
#include "core/Parameters.h"
#include "platform/db/Connection.h"
#include "tests/support/DossierFixture.h"

#include <gtest/gtest.h>

using namespace orders;
using db::Value;

namespace {

const Value N = Value::null();

// Null gets a word of its own, so a trace tells it from an empty text.
std::string show(const Value& v) { return v.isNull() ? "Null" : v.toString().toStdString(); }

// List positions: stored value, the entry shown (from no selection), the value saved back.
TEST(OrderSettingsMapping, ListPositions)
{
    // With 3 entries the positions run from 0 to 2. A stored 5 therefore selects nothing, yet
    // comes back as 5 because ListState keeps it. A text and Null take the same road, and a stored
    // -1 returns as the number -1, not as Null.
    struct Row { Value stored; int entries; int shown; Value saved; } rows[] = {
        {0, 3, 0, 0}, {2, 3, 2, 2}, {5, 3, -1, 5}, {-1, 3, -1, -1}, {N, 3, -1, N}, {Value("x"), 2, -1, Value("x")},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(show(r.stored));
        ListState s;
        map::loadPosition(r.stored, r.entries, s);
        EXPECT_EQ(s.index, r.shown);
        EXPECT_EQ(map::savePosition(s), r.saved);
        s.choose(1);                                    // the user's choice replaces what was kept
        EXPECT_EQ(map::savePosition(s), Value(1));
    }
}

// Flags in each encoding, from both states the window may have left the box in.
TEST(OrderSettingsMapping, Flags)
{
    // Null and 2 are no answer for a check box, so the box stays as it was: off remains false and
    // on remains true. That is why the rows carry two results.
    struct Row { Value stored; bool fromOff; bool fromOn; } rows[] = {
        {-1, true, true}, {1, true, true}, {0, false, false}, {N, false, true}, {2, false, true}, {Value(true), true, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(show(r.stored));
        bool off = false, on = true;
        map::loadFlag(r.stored, off);
        map::loadFlag(r.stored, on);
        EXPECT_EQ(off, r.fromOff);
        EXPECT_EQ(on, r.fromOn);
        // The box has no third state, so a Null read into an unticked box is saved as 0. A ticked
        // one gives -1 here and 1 through saveQuantum; loadFlag ticks on both, so either encoding
        // can be read again.
        EXPECT_EQ(map::saveFlag(off), Value(r.fromOff ? -1 : 0));
        EXPECT_EQ(map::saveQuantum(off), Value(r.fromOff ? 1 : 0));
    }
    EXPECT_EQ(map::saveBoolean(true), Value(true));
}

// Typed texts for their columns, under both decimal separators.
TEST(OrderSettingsMapping, Texts)
{
    // The column decides what an empty text means: Null for a number such as CopiesOrders, an
    // empty text for TotaliseerCode. A lone space counts as empty for TopMargin, while
    // TekstAantal1 keeps its trailing space.
    struct Row { bool comma; const char* column; const char* typed; Value saved; } rows[] = {
        {true, "Default_Korting", "2,5", 2.5},
        {false, "Default_Korting", "2.5", 2.5},
        {true, "CopiesOrders", "3", qint64(3)},
        {true, "CopiesOrders", "", N},
        {true, "TopMargin", " ", N},
        {true, "TotaliseerCode", "", Value(QString())},
        {true, "TekstAantal1", "Lengte ", Value("Lengte ")},
    };
    // The separator is a global shared with the other tests, so it is put back at the end.
    const bool before = core::g.gblnDecimaleKomma;
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.column) + " " + r.typed);
        core::g.gblnDecimaleKomma = r.comma;
        EXPECT_EQ(map::saveText(r.column, r.typed), r.saved);
    }
    // Set again so that the checks below do not depend on which row came last in the table.
    core::g.gblnDecimaleKomma = true;
    EXPECT_THROW(map::saveText("CopiesOrders", "drie"), db::Error);
    EXPECT_THROW(map::saveText("CarPassMethodSelection", "1x"), db::Error);
    // A Null leaves the text in the box standing; it does not empty it.
    QString box = "blijft";
    map::loadText(N, box);
    EXPECT_EQ(box, "blijft");
    map::loadText(2.5, box);
    EXPECT_EQ(box, "2,5");
    core::g.gblnDecimaleKomma = before;
}

// Export format by its text, the Access version, the date box and the reference ids.
TEST(OrderSettingsMapping, ExportRuntimeDateIds)
{
    // The text is matched with its case: "PDF" is entry 10, "pdf" is none. An unknown text and
    // Null both show entry 0, so the index alone does not tell what is stored; the kept value
    // does.
    struct Exp { Value stored; int shown; Value saved; } exps[] = {
        {Value("PDF"), 10, Value("PDF")},
        {Value("Rich Text Format (*.rtf)"), 4, Value("Rich Text Format (*.rtf)")},
        {Value("pdf"), 0, Value("pdf")},
        {N, 0, N},
    };
    for (const Exp& e : exps) {
        SCOPED_TRACE(show(e.stored));
        // Taken from the opening state, since a bare ListState would start at -1 and not at the 0
        // expected for Null.
        ListState s = SettingsView::opened().exportformaat;
        map::loadExportformaat(e.stored, s);
        EXPECT_EQ(s.index, e.shown);
        EXPECT_EQ(map::saveExportformaat(s), e.saved);
    }
    // A stored 1 shows entry 1 and is saved as -1, so it does not come back as it was. Null shows
    // the same entry but stays Null until the user picks one.
    struct Run { Value stored; int shown; Value saved; } runs[] = {
        {0, 0, 0}, {-1, 1, -1}, {1, 1, -1}, {N, 1, N},
    };
    for (const Run& r : runs) {
        SCOPED_TRACE(show(r.stored));
        ListState s;
        map::loadRuntime(r.stored, s);
        EXPECT_EQ(s.index, r.shown);
        EXPECT_EQ(map::saveRuntime(s), r.saved);
    }
    core::g.gstrDatumFormaat = "dd-MM-yyyy";
    EXPECT_EQ(map::saveDate("__-__-____"), N);
    EXPECT_EQ(map::saveDate("  -  -    "), N);
    EXPECT_EQ(map::saveDate(""), N);
    EXPECT_EQ(map::saveDate("15-12-2026"), Value(QDate(2026, 12, 15)));
    // Day and year without a month is neither empty nor a date, so it throws and does not turn
    // into Null.
    EXPECT_THROW(map::saveDate("15-__-2026"), db::Error);
    EXPECT_EQ(map::saveDate("15-1_-26__"), Value(QDate(2026, 1, 15)));   // a month and a year typed short
    QString box;
    map::loadDate(Value(QDate(2026, 1, 2)), box);
    EXPECT_EQ(box, "02-01-2026");
    EXPECT_EQ(map::saveId(""), N);
    EXPECT_EQ(map::saveId("7"), Value(qint64(7)));
}

// One suffix is taken off per name, at the very end and in lower case only: "Laser (session 4)
// (redirected 2)" keeps its "(session 4)". Blanks at the end go even when there is no suffix,
// blanks in front stay.
TEST(OrderSettingsPrinters, StrippedPrinter)
{
    struct Row { const char* name; const char* shown; } rows[] = {
        {"Laser 5 (redirected 2)", "Laser 5"},
        {"Laser 5 (from PC7) in session 3", "Laser 5 (from PC7) in session 3"},
        {"Laser (session 4) (redirected 2)", "Laser (session 4)"},
        {"Laser (session 4)", "Laser"},
        {"Laser 5 (Redirected 2)", "Laser 5 (Redirected 2)"},
        {"(redirected 1)", ""},
        {"  Laser  ", "  Laser"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(strippedPrinter(r.name), QString(r.shown)) << r.name;
    // The blank entry is one space. Without printers an empty second entry follows it.
    EXPECT_EQ(printerEntries({}), QStringList({" ", ""}));
}

// Gives each test its own dossier with user 3, whose printer row the tests read. The globals are
// set first because they outlive a test, and load and save change gblnVerkoopprijsNotVisible.
class OrderSettingsStore : public ::testing::Test {
protected:
    void SetUp() override
    {
        core::g.gblnVerkoopprijsNotVisible = false;
        core::g.gblnDecimaleKomma = true;
        core::g.gstrDatumFormaat = "dd-MM-yyyy";
        c.execute("INSERT INTO Gebruikers (GebruikersID, GebruikerNaam) VALUES (3, 'Instellingen')");
    }
    void TearDown() override { core::g.gblnVerkoopprijsNotVisible = false; }
    Value stored(const QString& column)
    {
        return c.scalar("SELECT " + column + " FROM ParametersOrders_en_Facturatie WHERE ParametersOrders_en_FacturatieID = 1");
    }
    // Must stay above the connection: members are built in this order and destroyed in reverse, so
    // the connection is opened from a ready dossier and goes before it.
    testsupport::FileDossier d;
    db::Connection c = d.connect();
};

// A freshly upgraded row (flags Null) keeps the window's boxes, the odd values go back as
// they were, and the save writes every box, the typed texts and the Access columns.
TEST_F(OrderSettingsStore, LoadAndSave)
{
    // Korting 5, Position_NAW 7 and 'Word' are values the lists cannot show. KasBoeken with
    // MarkAsPaid, and UseAccess with PrintFaxnr, are pairs on which the window's rules act.
    c.execute("UPDATE ParametersOrders_en_Facturatie SET Korting = 5, Position_NAW = 7, Quantumkortingen = -1, "
              "Exportformaat = 'Word', KasBoeken = -1, MarkAsPaid = -1, VerkoopprijsNotVisible = ?, UseAccess = -1, "
              "PrintFaxnr = -1, Default_Korting = 1.5 WHERE ParametersOrders_en_FacturatieID = 1", {Value(true)});
    c.execute("UPDATE ParametersBoekhouding SET Runtime_Access = NULL, Path_MsAccess = 'D:\\Access'");
    SettingsView v = SettingsView::opened();
    load(c, v, 3, {"Laser 5 (redirected 2)", "Laser 5"});
    EXPECT_TRUE(core::g.gblnVerkoopprijsNotVisible);
    EXPECT_EQ(v.lists["Korting"].index, -1);
    EXPECT_EQ(v.lists["BTWverwerking"].index, 0);
    EXPECT_TRUE(v.flag("Quantumkortingen"));
    EXPECT_TRUE(v.flag("Vermelding_Ordernummer"));      // Null: as the window opened
    EXPECT_TRUE(v.flag("PrintFaxnr"));                  // stored after the Access rule ran
    EXPECT_FALSE(v.flag("MarkAsPaid"));                 // the cash rule
    EXPECT_EQ(v.texts["Default_Korting"], "1,5");
    EXPECT_EQ(v.exportformaat.index, 0);
    EXPECT_EQ(v.runtimeAccess.index, 1);
    EXPECT_EQ(v.pathMsAccess, "D:\\Access");
    EXPECT_EQ(v.printerEntries, QStringList({" ", "Laser 5", "Laser 5"}));

    v.texts["Default_Korting"] = "2,5";
    v.cumulativeDatum = "__-__-____";
    // Entry 2 is the second "Laser 5", 0 the blank, and -1 leaves the stored text to be written
    // back.
    v.printerIndex = {2, 0, -1, -1, -1, -1, -1, -1};
    v.flags["VerkoopprijsNotVisible"] = false;
    save(c, v, 3);
    EXPECT_FALSE(core::g.gblnVerkoopprijsNotVisible);
    EXPECT_EQ(stored("Korting"), Value(5));
    EXPECT_EQ(stored("Position_NAW"), Value(7));
    EXPECT_EQ(stored("Quantumkortingen"), Value(1));
    EXPECT_EQ(stored("Exportformaat"), Value("Word"));
    // The Null does not survive the save: the box it left ticked is written as -1.
    EXPECT_EQ(stored("Vermelding_Ordernummer"), Value(-1));
    EXPECT_EQ(stored("AfdrukHoofding_Order"), Value(0));
    EXPECT_EQ(stored("MarkAsPaid"), Value(0));
    EXPECT_EQ(stored("Default_Korting").toDouble(), 2.5);
    EXPECT_TRUE(stored("CumulativeDatum").isNull());
    EXPECT_TRUE(c.scalar("SELECT Runtime_Access FROM ParametersBoekhouding").isNull());
    EXPECT_EQ(c.scalar("SELECT RapportFacturatiePrinterOriginal FROM GebruikersPrinters WHERE GebruikersID = 3"),
              Value("Laser 5"));
    // The blank entry is stored as an empty text, neither as its space nor as Null.
    EXPECT_EQ(c.scalar("SELECT RapportFacturatiePrinterCopy FROM GebruikersPrinters WHERE GebruikersID = 3"),
              Value(QString()));

    // the blank entry stored as empty selects nothing; a second save updates the one row
    SettingsView again = SettingsView::opened();
    load(c, again, 3, {"Laser 5 (redirected 2)", "Laser 5"});
    // Just the name is stored, and "Laser 5" fits entries 1 and 2; the later one is selected.
    EXPECT_EQ(again.printerIndex[0], 2);
    EXPECT_EQ(again.printerIndex[1], -1);
    save(c, again, 3);
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM GebruikersPrinters WHERE GebruikersID = 3").toLong(), 1);
    EXPECT_EQ(c.scalar("SELECT RapportFacturatiePrinterCopy FROM GebruikersPrinters").toString(), "");
    // read with the parameters, so a dossier opened later shows its own flag
    c.execute("UPDATE ParametersOrders_en_Facturatie SET VerkoopprijsNotVisible = ?", {Value(true)});
    // The save left the global false and the UPDATE went past it, so this call has to bring the
    // new value in.
    core::GlobalsKasmeer();
    EXPECT_TRUE(core::g.gblnVerkoopprijsNotVisible);
}

// Any write that fails leaves all three as they were; so does a typed text the column refuses.
TEST_F(OrderSettingsStore, FailedSaveWritesNothing)
{
    SettingsView v = SettingsView::opened();
    load(c, v, 3, {"Laser"});
    v.flags["UseAccess"] = true;
    v.flags["VerkoopprijsNotVisible"] = true;
    v.pathMsAccess = "E:\\Nieuw";
    // UseAccess was ticked after the load, so the entries are set here by hand.
    v.printerEntries = printerEntries({"Laser"});
    // User 3 has no printer row yet, so the save has to insert one and meets the trigger. ABORT
    // undoes just the failing statement in SQLite; settings already written in the transaction
    // disappear only if the save rolls back.
    c.execute("CREATE TRIGGER refuse BEFORE INSERT ON GebruikersPrinters BEGIN SELECT RAISE(ABORT, 'geweigerd'); END");
    EXPECT_THROW(save(c, v, 3), db::Error);
    EXPECT_EQ(stored("UseAccess").isNull() || stored("UseAccess") == Value(0), true);
    EXPECT_NE(c.scalar("SELECT Path_MsAccess FROM ParametersBoekhouding").toString(), "E:\\Nieuw");
    // The global may follow the box only once the row is stored.
    EXPECT_FALSE(core::g.gblnVerkoopprijsNotVisible);

    // With the trigger gone, the next refusal can come only from the typed text.
    c.execute("DROP TRIGGER refuse");
    v.texts["CopiesFacturen"] = "twee";
    EXPECT_THROW(save(c, v, 3), db::Error);
    EXPECT_NE(c.scalar("SELECT Path_MsAccess FROM ParametersBoekhouding").toString(), "E:\\Nieuw");
}

// A VAT code or account chosen in the window and deleted meanwhile.
TEST_F(OrderSettingsStore, ARowChosenAndDeletedMeanwhileIsRefused) { orderstest::checkNamedRowsGoneMeanwhile(c); }

} // namespace
