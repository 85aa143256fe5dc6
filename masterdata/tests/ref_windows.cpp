// What every reference-table window shares, run over each of them: new, checks, save,
// delete and its positions, the refusal of a row still in use, the pick protocol and the
// typed input that survives re-activation and a refused close.
#include "ref_support.h"

#include "masterdata/FrmArtikelsEenheden.h"
#include "masterdata/FrmBetalingsvoorwaarden.h"
#include "masterdata/FrmGemeenten.h"
#include "masterdata/FrmKlantenGroepen.h"
#include "masterdata/FrmKostenplaatsen.h"
#include "masterdata/FrmLanden.h"
#include "masterdata/FrmMunten.h"
#include "tests/support/Engines.h"

// Runs four test bodies over a table of window descriptions, so a rule of the common base
// CodeTable is checked against every window listed in cases(). A body never names a concrete
// window: it types, reads and picks through the functions of its WindowCase and drives the rest
// through CodeTable. The fixture empties the window's table before making the window, so row
// counts and positions start from zero. Boxes and modal loops are answered by a script, and an
// answer has to be queued before the call that raises the box.
VELORA_ON_BOTH_ENGINES();

using namespace masterdata;

namespace {

// One window as the tests see it. type and stored have to agree: what type enters for n must come
// back from column as stored(n), for instance "l1" typed and "L1" stored. Different n must give
// different values, since the tests tell rows 1 to 4 apart by them.
struct WindowCase {
    // Becomes the last part of the test name, so it has to be unique and hold only letters, digits
    // and underscores, as GoogleTest requires.
    const char* name;
    // Also gives the key column: the delete test appends "ID", so "Landen" leads to LandenID.
    const char* table;
    std::function<CodeTable*()> make;
    std::function<void(CodeTable&, int n)> type;   // a valid row number n, typed
    QString column;                                // list column showing row n's value
    std::function<QString(int n)> stored;          // that value as stored
    QStringList emptyMessages;                     // the checks of an empty row, in order
    // Reads the window's output after a showing; 0 stands for nothing picked.
    std::function<qint32(CodeTable&)> pickedKey;
    std::function<QString(CodeTable&)> pickedText;
    QString useSql;                                // a row naming key ?; "" when nothing names it
    QString freeSql;                               // and undoing that
};

// The cast is unchecked. It holds because the functions of a case are handed the window its own
// make created; a row copied for a new window needs the class changed in make and in each
// function.
template <class F>
F& as(CodeTable& f)
{
    return static_cast<F&>(f);
}

// Runs when the tests are registered, before a fixture or dossier exists. That is why a case
// carries a factory and not a window.
QVector<WindowCase> cases()
{
    return {
        {"Landen", "Landen", [] { return new FrmLanden; },
         [](CodeTable& f, int n) {
             // No ISO code is typed: a country that has one is refused deletion, and the delete
             // test would then stop at the wrong message.
             as<FrmLanden>(f).TxtLandCode->setText(QStringLiteral("l%1").arg(n));
             as<FrmLanden>(f).TxtNaam->setText(QStringLiteral("Land %1").arg(n));
         },
         "LandCode", [](int n) { return QStringLiteral("L%1").arg(n); }, {"Lancode: niet leeg", "Naam: niet leeg"},
         [](CodeTable& f) { return as<FrmLanden>(f).mlngLandenID; },
         [](CodeTable& f) { return as<FrmLanden>(f).mstrLandCode; }, "INSERT INTO Klanten (LandenID) VALUES (?)", "DELETE FROM Klanten WHERE LandenID = ?"},
        {"Munten", "Munten", [] { return new FrmMunten; },
         [](CodeTable& f, int n) {
             auto& m = as<FrmMunten>(f);
             m.TxtMunt->setText(QStringLiteral("m%1").arg(n));
             m.TxtOmschrijving->setText(QStringLiteral("Munt %1").arg(n));
             // The row must pass the window's own checks: a rate other than zero and decimals from
             // 0 to 15. The preference stays off, so several rows can be saved without meeting the
             // single-preference refusal.
             m.TxtKoers->setText(QStringLiteral("1,5"));
             m.TxtDecimalen->setText(QStringLiteral("2"));
         },
         "Munt", [](int n) { return QStringLiteral("M%1").arg(n); },
         {"Munt: niet leeg", "Naam: niet leeg", "Koers: verschillend van nul", "Decimalen: niet leeg"},
         [](CodeTable& f) { return as<FrmMunten>(f).mlngMuntenID; }, [](CodeTable& f) { return as<FrmMunten>(f).mstrMunt; },
         "", ""},
        {"Gemeenten", "Gemeenten", [] { return new FrmGemeenten; },
         [](CodeTable& f, int n) {
             // The postcode differs per row too (n = 2 gives 1002), but rows are recognised by the
             // name, stored as "GEMEENTE 2".
             as<FrmGemeenten>(f).TxtPostnr->setText(QString::number(1000 + n));
             as<FrmGemeenten>(f).TxtGemeente->setText(QStringLiteral("gemeente %1").arg(n));
         },
         "Gemeente", [](int n) { return QStringLiteral("GEMEENTE %1").arg(n); }, {"Postnr: niet leeg", "Gemeente: niet leeg"},
         [](CodeTable& f) { return as<FrmGemeenten>(f).mlngGemeentenID; },
         [](CodeTable& f) { return as<FrmGemeenten>(f).mstrGemeente; }, "INSERT INTO Leveranciers (GemeentenID) VALUES (?)", "DELETE FROM Leveranciers WHERE GemeentenID = ?"},
        {"Betalingsvoorwaarden", "Betalingsvoorwaarden", [] { return new FrmBetalingsvoorwaarden; },
         [](CodeTable& f, int n) {
             // The use of this row is simulated by updating ParametersBoekhouding instead of
             // adding a row, so undoing it puts NULL back where the key stood and deletes nothing.
             as<FrmBetalingsvoorwaarden>(f).TxtBetalingsvoorwaarde->setText(QStringLiteral("b%1").arg(n));
             as<FrmBetalingsvoorwaarden>(f).TxtOmschrijving->setText(QStringLiteral("%1 dagen").arg(30 * n));
         },
         "Betalingsvoorwaarde", [](int n) { return QStringLiteral("B%1").arg(n); },
         {"Betalingsvoorwaarde: niet leeg", "Omschrijving: niet leeg"},
         [](CodeTable& f) { return as<FrmBetalingsvoorwaarden>(f).mlngBetalingsvoorwaardenID; },
         [](CodeTable& f) { return as<FrmBetalingsvoorwaarden>(f).mstrBetalingsvoorwaarde; },
         "UPDATE ParametersBoekhouding SET BetalingsvoorwaardenID = ?",
         "UPDATE ParametersBoekhouding SET BetalingsvoorwaardenID = NULL WHERE BetalingsvoorwaardenID = ?"},
        {"KlantenGroepen1", "KlantenGroepen1", [] { return new FrmKlantenGroepen1; },
         [](CodeTable& f, int n) { as<FrmKlantenGroepen1>(f).TxtGroep1->setText(QStringLiteral("groep%1").arg(n)); },
         "Groep1", [](int n) { return QStringLiteral("GROEP%1").arg(n); }, {"Groep1: niet leeg"},
         [](CodeTable& f) { return as<FrmKlantenGroepen1>(f).mlngKlantenGroepen1ID; },
         [](CodeTable& f) { return as<FrmKlantenGroepen1>(f).mstrGroep1; },
         "INSERT INTO Klanten (KlantenGroepen1ID) VALUES (?)", "DELETE FROM Klanten WHERE KlantenGroepen1ID = ?"},
        {"KlantenGroepen2", "KlantenGroepen2", [] { return new FrmKlantenGroepen2; },
         [](CodeTable& f, int n) { as<FrmKlantenGroepen2>(f).TxtGroep2->setText(QStringLiteral("groep%1").arg(n)); },
         "Groep2", [](int n) { return QStringLiteral("GROEP%1").arg(n); }, {"Groep2: niet leeg"},
         [](CodeTable& f) { return as<FrmKlantenGroepen2>(f).mlngKlantenGroepen2ID; },
         [](CodeTable& f) { return as<FrmKlantenGroepen2>(f).mstrGroep2; },
         "INSERT INTO Klanten (KlantenGroepen2ID) VALUES (?)", "DELETE FROM Klanten WHERE KlantenGroepen2ID = ?"},
        {"ArtikelsEenheden", "ArtikelsEenheden", [] { return new FrmArtikelsEenheden; },
         [](CodeTable& f, int n) { as<FrmArtikelsEenheden>(f).TxtEenheid->setText(QStringLiteral("stuk%1").arg(n)); },
         "Eenheid", [](int n) { return QStringLiteral("stuk%1").arg(n); }, {"Vul Eenheid in"},
         [](CodeTable& f) { return as<FrmArtikelsEenheden>(f).mlngArtikelsEenhedenID; },
         [](CodeTable& f) { return as<FrmArtikelsEenheden>(f).mstrEenheid; },
         "INSERT INTO Artikels (ArtikelsEenhedenID) VALUES (?)", "DELETE FROM Artikels WHERE ArtikelsEenhedenID = ?"},
        {"Kostenplaatsen", "Kostenplaatsen", [] { return new FrmKostenplaatsen; },
         [](CodeTable& f, int n) {
             as<FrmKostenplaatsen>(f).TxtKostenplaatsCode->setText(QStringLiteral("kp%1").arg(n));
             as<FrmKostenplaatsen>(f).TxtOmschrijving->setText(QStringLiteral("Afdeling %1").arg(n));
         },
         "KostenplaatsCode", [](int n) { return QStringLiteral("KP%1").arg(n); }, {"Code: niet leeg", "Omschrijving: niet leeg"},
         [](CodeTable& f) { return as<FrmKostenplaatsen>(f).mlngKostenplaatsenID; },
         [](CodeTable& f) { return as<FrmKostenplaatsen>(f).mstrKostenplaatsCode; },
         "INSERT INTO Klanten (KostenplaatsenID) VALUES (?)", "DELETE FROM Klanten WHERE KostenplaatsenID = ?"},
    };
}

// GetParam() gives the window under test. The form is held as CodeTable, so whatever a single
// window adds has to go through its WindowCase.
class RefWindows : public reftest::RefTest, public ::testing::WithParamInterface<WindowCase> {
protected:
    void SetUp() override
    {
        // Must come first: it creates the dossier that exec needs.
        RefTest::SetUp();
        // The template brings rows of its own; with them left in, activate would not open on a new
        // row and the counts of 0 and 1 would be off.
        exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(GetParam().table)));
        form.reset(GetParam().make());
    }
    void TearDown() override
    {
        // The window goes before the base sets the global decimals back to 2, so that reset has
        // the last word.
        form.reset();
        RefTest::TearDown();
    }
    // Returns what the save returned. No message is queued here, so n must give a row that passes
    // the checks.
    bool addRow(int n)
    {
        form->CmdNieuw_Click();
        GetParam().type(*form, n);
        return form->CmdOpslaan_Click();
    }
    // Table and column are put into the SQL text, the value is bound. The engines compare text
    // without regard to case, so a count of 1 does not prove upper case; comparing current() with
    // stored(n) does.
    qint64 rowsWith(int n)
    {
        const WindowCase& w = GetParam();
        return count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(QString::fromLatin1(w.table), w.column),
                     {w.stored(n)});
    }
    // Read from the window's list, not from the database, and compared as a QString, which makes
    // case count.
    QString current() const { return form->listValue(GetParam().column).toString(); }

    std::unique_ptr<CodeTable> form;
};

// An empty table opens on a new row; every check of an empty row speaks, in order, and
// nothing is written; a valid row is written as stored (upper case where the window says
// so) and becomes current; an edit of it updates that row.
TEST_P(RefWindows, NewChecksAndSave)
{
    const WindowCase& w = GetParam();
    ui::ScriptedScope script;
    form->activate();
    EXPECT_TRUE(form->mblnNieuw);
    // Queued in the order of the checks, before the save that raises them.
    for (const QString& m : w.emptyMessages)
        script->expectMessage(ui::Answer::OK, m);
    EXPECT_FALSE(form->CmdOpslaan_Click());
    // Compares the whole list, so a missing, extra or misplaced box fails here.
    ASSERT_EQ(texts(script.script()), w.emptyMessages);
    for (const auto& m : script->messages()) {
        EXPECT_EQ(m.title, "Opslaan");
        EXPECT_EQ(m.icon, ui::Icon::Information);
    }
    EXPECT_TRUE(form->mblnNieuw);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(w.table))), 0);

    // Typed into the new row that the refused save left pending, hence no CmdNieuw_Click.
    w.type(*form, 1);
    EXPECT_TRUE(form->CmdOpslaan_Click());
    EXPECT_EQ(rowsWith(1), 1);
    EXPECT_FALSE(form->mblnNieuw);
    EXPECT_EQ(current(), w.stored(1));

    // Without CmdNieuw_Click the typing goes over the saved row. For Landen "L1" becomes "L2": no
    // row 1 left, one row 2, and still one row in the list, so nothing was inserted.
    w.type(*form, 2);
    EXPECT_TRUE(form->CmdOpslaan_Click());
    EXPECT_EQ(rowsWith(1), 0);
    EXPECT_EQ(rowsWith(2), 1);
    EXPECT_EQ(form->list().recordCount(), 1);
    EXPECT_EQ(current(), w.stored(2));
}

// The question with No as default; a middle row leaves the list on the row after it, the last
// row on the new last row, the only row on a new row; a row that others name stays, with a
// message saying why.
TEST_P(RefWindows, DeleteAndItsRefusals)
{
    const WindowCase& w = GetParam();
    ui::ScriptedScope script;
    form->activate();
    for (int n = 1; n <= 3; ++n)
        ASSERT_TRUE(addRow(n));
    // Positions count from zero: 1 is the second row, the middle one of three.
    ASSERT_TRUE(form->selectRow(1));
    ASSERT_EQ(current(), w.stored(2));

    script->expectMessage(ui::Answer::No, "Doorgaan (Uitvoeren)");
    form->CmdVerwijderen_Click();
    ASSERT_EQ(script->messages().size(), 1);
    EXPECT_EQ(script->messages()[0].title, "Verwijderen");
    // The second button is No, so a plain Enter deletes nothing.
    EXPECT_EQ(script->messages()[0].defaultButton, ui::DefaultButton::Second);
    EXPECT_EQ(rowsWith(2), 1);

    script->expectMessage(ui::Answer::Yes, "Doorgaan (Uitvoeren)");
    form->CmdVerwijderen_Click();
    EXPECT_EQ(rowsWith(2), 0);
    EXPECT_EQ(current(), w.stored(3));

    // Row 3 is now the last of 1 and 3; with it gone the list falls back to row 1.
    script->expectMessage(ui::Answer::Yes, "Doorgaan (Uitvoeren)");
    form->CmdVerwijderen_Click();
    EXPECT_EQ(current(), w.stored(1));

    // Munten has no such statement and skips this part.
    if (!w.useSql.isEmpty()) {
        // Taken from the row while it is current; the same key serves to create the use and to
        // undo it.
        const db::Value key = form->listValue(QString::fromLatin1(w.table) + "ID");
        exec(w.useSql, {key});
        // One message more, and that one the refusal, shows that the delete question is not asked
        // for a row in use.
        const qsizetype before = script->messages().size();
        script->expectMessage(ui::Answer::OK, "In gebruik: kan niet verwijderd worden");
        form->CmdVerwijderen_Click();
        ASSERT_EQ(script->messages().size(), before + 1);
        EXPECT_EQ(script->messages().last().title, "Verwijderen");
        EXPECT_EQ(rowsWith(1), 1);
        // Frees the row so that the last delete below can succeed.
        exec(w.freeSql, {key});
    }
    script->expectMessage(ui::Answer::Yes, "Doorgaan (Uitvoeren)");
    form->CmdVerwijderen_Click();
    EXPECT_EQ(rowsWith(1), 0);
    EXPECT_TRUE(form->mblnNieuw);
}

// A maintenance window picks nothing; the picker returns the chosen row; the next opening
// without a choice returns 0 whatever came before; with a new row pending the pick does nothing.
TEST_P(RefWindows, PickProtocol)
{
    const WindowCase& w = GetParam();
    ui::ScriptedScope script;
    form->activate();
    ASSERT_TRUE(addRow(1));
    ASSERT_TRUE(addRow(2));
    // False means the key was not taken: outside pick mode Return chooses nothing.
    EXPECT_FALSE(form->DataGrid1_KeyPress(Qt::Key_Return));
    form->DataGrid1_DblClick();
    EXPECT_EQ(w.pickedKey(*form), 0);
    ASSERT_TRUE(form->unload());

    form->setKiesVisible(true);
    // The function is only queued here; it runs inside showModal below, playing the user while the
    // window is open.
    script->expectModal([&](QWidget*) {
        form->activate();
        EXPECT_TRUE(form->findFromFirst(CodeTable::criterion(w.column, w.stored(2))));
        EXPECT_TRUE(form->DataGrid1_KeyPress(Qt::Key_Return));
        return 0;
    });
    ui::showModal(form.get());
    // Picking closes the window by itself, and the outputs stay readable afterwards.
    EXPECT_FALSE(form->isLoaded());
    EXPECT_NE(w.pickedKey(*form), 0);
    EXPECT_EQ(w.pickedText(*form), w.stored(2));

    form->setKiesVisible(true);
    script->expectModal([&](QWidget*) {
        form->activate();
        // Checked before a new pick: the key of row 2 from the previous showing must already be
        // gone.
        EXPECT_EQ(w.pickedKey(*form), 0);
        form->DataGrid1_DblClick();             // the first row
        return 0;
    });
    ui::showModal(form.get());
    EXPECT_EQ(w.pickedText(*form), w.stored(1));

    form->setKiesVisible(true);
    script->expectModal([&](QWidget*) {
        form->activate();
        form->CmdNieuw_Click();
        form->CmdKies_Click();
        EXPECT_TRUE(form->isLoaded());
        // Queued inside the modal function because the close itself asks about the pending row. No
        // drops it and lets the window close.
        script->expectMessage(ui::Answer::No, "Opslaan");
        form->MnuAfsluiten_Click();
        return 0;
    });
    ui::showModal(form.get());
    EXPECT_EQ(w.pickedKey(*form), 0);
}

// Coming back to the window keeps a pending new row and what was typed; closing with Yes
// whose checks fail keeps the window open with the row; Yes with a valid row saves it.
TEST_P(RefWindows, TypedInputSurvives)
{
    const WindowCase& w = GetParam();
    ui::ScriptedScope script;
    form->activate();
    ASSERT_TRUE(addRow(1));

    // Typed over saved row 1 and not saved; the second activate must not reload the fields from
    // the list.
    w.type(*form, 2);
    form->activate();
    EXPECT_TRUE(form->hasPendingInput());
    EXPECT_TRUE(form->CmdOpslaan_Click());
    EXPECT_EQ(rowsWith(2), 1);

    form->CmdNieuw_Click();
    w.type(*form, 3);
    form->activate();
    EXPECT_TRUE(form->mblnNieuw);
    EXPECT_TRUE(form->CmdOpslaan_Click());
    EXPECT_EQ(rowsWith(3), 1);

    form->CmdNieuw_Click();
    // Yes starts a save, so the question is followed by the boxes of the checks, and the queue has
    // to hold them in that order.
    script->expectMessage(ui::Answer::Yes, "Opslaan");
    for (const QString& m : w.emptyMessages)
        script->expectMessage(ui::Answer::OK, m);
    EXPECT_FALSE(form->unload());
    EXPECT_TRUE(form->isLoaded());
    EXPECT_TRUE(form->mblnNieuw);
    // Index 0 is the close question because the earlier saves in this test raised no box.
    EXPECT_EQ(script->messages()[0].title, "Huidig record - " + form->windowTitle());

    // Fills the same row the refused close kept; the next unload asks again and this time the save
    // goes through.
    w.type(*form, 4);
    script->expectMessage(ui::Answer::Yes, "Opslaan");
    EXPECT_TRUE(form->unload());
    EXPECT_EQ(rowsWith(4), 1);
}

// Makes one test per body and window, named like Ref/RefWindows.PickProtocol/Landen.
INSTANTIATE_TEST_SUITE_P(Ref, RefWindows, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
