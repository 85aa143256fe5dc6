// The code-table behaviour every simple VAT window shares, run over each of them.
#include "codetable_support.h"

#include "masterdata/FrmBTWcodesNew.h"
#include "masterdata/FrmBTWsysteem_Inkoop.h"
#include "masterdata/FrmBTWvoeten.h"
#include "masterdata/FrmGN8.h"
#include "tests/support/Engines.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>

VELORA_ON_BOTH_ENGINES();

using namespace masterdata;

namespace {

struct WindowCase {
    const char* name;
    std::function<CodeTable*()> make;
    // Types a valid row number n into the fields.
    std::function<void(CodeTable&, int n)> type;
    // The stored value of row n as the list shows it.
    std::function<db::Value(int n)> stored;
    QString column;                         // list column holding that value
    // Rows in the database holding row n's value.
    std::function<qint64(vattest::Dossier&, int n)> rowsWith;
    QStringList emptyMessages;              // the checks of an empty row, in order
    // The pick outputs: the key output ("" / 0 when nothing) and the text output.
    std::function<db::Value(CodeTable&)> pickedKey;
    std::function<QString(CodeTable&)> pickedText;
    QStringList grid;                       // the captions the grid shows, in order
    int firstWidthTwips;                    // width of the first shown column, 0 = default
    QString deleteQuestion;                 // the question before row 1 is deleted
};

void PrintTo(const WindowCase& w, std::ostream* os) { *os << w.name; }

qint64 gn8Rows(const QString& code)
{
    db::Connection c(core::g.gstrConnectionGN8);
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM GN8 WHERE Code = ?"), {code}).toLong();
}

QVector<WindowCase> cases()
{
    return {
        {"BTWvoeten", [] { return new FrmBTWvoeten; },
         [](CodeTable& f, int n) { static_cast<FrmBTWvoeten&>(f).TxtBTWvoet->setText(QStringLiteral("%1,5").arg(30 + n)); },
         [](int n) { return db::Value(30.5 + n); }, "BTWvoet",
         [](vattest::Dossier& d, int n) { return d.count("SELECT COUNT(*) FROM BTWvoeten WHERE BTWvoet = ?", {30.5 + n}); },
         {"BTW-voet: niet leeg en numerisch"},
         [](CodeTable& f) { return db::Value(static_cast<FrmBTWvoeten&>(f).mdblBTWvoetenID); },
         [](CodeTable& f) { return QString::number(static_cast<FrmBTWvoeten&>(f).mdblBTWvoet); },
         {"BTW-voet"}, 0, "BTW-voeten: 31,5 wordt verwijderd."},
        {"BTWcodes_VerkoopNew", [] { return new FrmBTWcodes_VerkoopNew; },
         [](CodeTable& f, int n) { static_cast<FrmBTWcodes_VerkoopNew&>(f).TxtBTWcode->setText(QStringLiteral("v%1").arg(n)); },
         [](int n) { return db::Value(QStringLiteral("V%1").arg(n)); }, "BTWcode",
         [](vattest::Dossier& d, int n) {
             return d.count("SELECT COUNT(*) FROM BTWcodes_Verkoop WHERE BTWcode = ?", {QStringLiteral("V%1").arg(n)});
         },
         {"BTW-code: niet leeg"},
         [](CodeTable& f) { return db::Value(static_cast<FrmBTWcodes_VerkoopNew&>(f).mdblBTWcodes_VerkoopID); },
         [](CodeTable& f) { return static_cast<FrmBTWcodes_VerkoopNew&>(f).mstrBTWcode; },
         {"BTW-code", "Voorkeur", "Belgisch"}, 1100, "BTW-codes verkoop: V1 wordt verwijderd."},
        {"BTWcodes_InkoopNew", [] { return new FrmBTWcodes_InkoopNew; },
         [](CodeTable& f, int n) { static_cast<FrmBTWcodes_InkoopNew&>(f).TxtBTWcode->setText(QStringLiteral("i%1").arg(n)); },
         [](int n) { return db::Value(QStringLiteral("I%1").arg(n)); }, "BTWcode",
         [](vattest::Dossier& d, int n) {
             return d.count("SELECT COUNT(*) FROM BTWcodes_Inkoop WHERE BTWcode = ?", {QStringLiteral("I%1").arg(n)});
         },
         {"BTW-code: niet leeg"},
         [](CodeTable& f) { return db::Value(static_cast<FrmBTWcodes_InkoopNew&>(f).mdblBTWcodes_InkoopID); },
         [](CodeTable& f) { return static_cast<FrmBTWcodes_InkoopNew&>(f).mstrBTWcode; },
         {"BTW-code", "Voorkeur"}, 1100, "BTW-codes inkoop: I1 wordt verwijderd."},
        {"BTWsysteem_Inkoop", [] { return new FrmBTWsysteem_Inkoop; },
         [](CodeTable& f, int n) { static_cast<FrmBTWsysteem_Inkoop&>(f).TxtBTWsysteemCode->setText(QStringLiteral("s%1").arg(n)); },
         [](int n) { return db::Value(QStringLiteral("S%1").arg(n)); }, "BTWsysteemCode",
         [](vattest::Dossier& d, int n) {
             return d.count("SELECT COUNT(*) FROM BTWsysteem_Inkoop WHERE BTWsysteemCode = ?", {QStringLiteral("S%1").arg(n)});
         },
         {"Code: niet leeg"},
         [](CodeTable& f) { return db::Value(static_cast<FrmBTWsysteem_Inkoop&>(f).mdblBTWsysteem_InkoopID); },
         [](CodeTable& f) { return static_cast<FrmBTWsysteem_Inkoop&>(f).mstrBTWsysteemCode; },
         {"Stelsel"}, 0, "BTW-stelsels: S1 wordt verwijderd."},
        {"GN8", [] { return new FrmGN8; },
         [](CodeTable& f, int n) {
             auto& g = static_cast<FrmGN8&>(f);
             g.TxtCode->setText(QStringLiteral("8471%1").arg(n, 4, 10, QLatin1Char('0')));
             g.TxtOmschrijving->setPlainText(QStringLiteral("Goed %1").arg(n));
         },
         [](int n) { return db::Value(QStringLiteral("8471%1").arg(n, 4, 10, QLatin1Char('0'))); }, "Code",
         [](vattest::Dossier&, int n) { return gn8Rows(QStringLiteral("8471%1").arg(n, 4, 10, QLatin1Char('0'))); },
         {"Code: niet leeg", "Omschrijving: niet leeg"},
         [](CodeTable& f) { return db::Value(static_cast<FrmGN8&>(f).mstrCode); },
         [](CodeTable& f) { return static_cast<FrmGN8&>(f).mstrCode; },
         {"Code", "Omschrijving", "Eenheid"}, 1400, "Intrastat goederencodes: 84710001 (Goed 1) wordt verwijderd."},
    };
}

bool nothingPicked(const db::Value& key)
{
    return key.isNullOrEmpty() || key.toString().isEmpty() || key.toString() == QStringLiteral("0");
}

class CodeTableWindows : public ::testing::TestWithParam<WindowCase> {
protected:
    void SetUp() override
    {
        dossier = std::make_unique<vattest::EngineDossier>();
        dossier->clearVat();
        form.reset(GetParam().make());
    }
    void TearDown() override
    {
        form.reset();
    }
    // "&Nieuw", row n typed, "O&pslaan"; true when written.
    bool addRow(int n)
    {
        form->CmdNieuw_Click();
        GetParam().type(*form, n);
        return form->CmdOpslaan_Click();
    }
    bool currentIs(int n) const
    {
        return form->listValue(GetParam().column) == GetParam().stored(n);
    }

    std::unique_ptr<vattest::Dossier> dossier;
    std::unique_ptr<CodeTable> form;
};

// An empty table opens on a new row; "&Nieuw" twice adds one; every check of an empty row
// speaks, in order, and nothing is written; a valid row is written and becomes current.
TEST_P(CodeTableWindows, NewCheckAndSave)
{
    const WindowCase& w = GetParam();
    ui::ScriptedScope script;
    form->activate();
    EXPECT_TRUE(form->mblnNieuw);
    form->CmdNieuw_Click();
    EXPECT_EQ(form->list().recordCount(), 1);

    for (const QString& m : w.emptyMessages)
        script->expectMessage(ui::Answer::OK, m);
    EXPECT_FALSE(form->CmdOpslaan_Click());
    ASSERT_EQ(vattest::texts(script.script()), w.emptyMessages);
    for (const auto& m : script->messages()) {
        EXPECT_EQ(m.title, "Opslaan");
        EXPECT_EQ(m.icon, ui::Icon::Information);
    }
    EXPECT_TRUE(form->mblnNieuw);
    EXPECT_EQ(w.rowsWith(*dossier, 1), 0);

    // the grid: key columns hidden, the captions and widths of FormatGrid (wider where the
    // heading needs it)
    EXPECT_EQ(vattest::gridHeadings(*form->DataGrid1), w.grid);
    if (w.firstWidthTwips) {
        EXPECT_GE(form->DataGrid1->columnWidth(0), w.firstWidthTwips / 15);
    }

    w.type(*form, 1);
    EXPECT_TRUE(form->CmdOpslaan_Click());
    EXPECT_EQ(w.rowsWith(*dossier, 1), 1);
    EXPECT_FALSE(form->mblnNieuw);
    EXPECT_TRUE(currentIs(1));

    // an edit of the current row is written to that row, not as a new one
    const qint64 before = form->list().recordCount();
    w.type(*form, 2);
    EXPECT_TRUE(form->CmdOpslaan_Click());
    EXPECT_EQ(w.rowsWith(*dossier, 1), 0);
    EXPECT_EQ(w.rowsWith(*dossier, 2), 1);
    EXPECT_EQ(form->list().recordCount(), before);
    EXPECT_TRUE(currentIs(2));
}

// The question, No changing nothing; a row with a row after it leaves the list on that row,
// the last row on the new last row; with a pending new row nothing happens.
TEST_P(CodeTableWindows, DeletePositions)
{
    const WindowCase& w = GetParam();
    ui::ScriptedScope script;
    form->activate();
    for (int n = 1; n <= 3; ++n)
        ASSERT_TRUE(addRow(n));

    ASSERT_TRUE(form->selectRow(0));
    const db::Value second = [&] {
        form->selectRow(1);
        const db::Value v = form->listValue(w.column);
        form->selectRow(0);
        return v;
    }();
    const db::Value first = form->listValue(w.column);

    ASSERT_EQ(first, w.stored(1));
    script->expectMessage(ui::Answer::No, "Doorgaan (Uitvoeren)");
    form->CmdVerwijderen_Click();
    ASSERT_EQ(script->messages().size(), 1);
    // the window and the row by its shown fields
    EXPECT_EQ(script->messages()[0].text, w.deleteQuestion + "\r\nDoorgaan (Uitvoeren)");
    EXPECT_EQ(script->messages()[0].title, "Verwijderen");
    EXPECT_EQ(script->messages()[0].icon, ui::Icon::Question);
    EXPECT_EQ(script->messages()[0].buttons, ui::Buttons::YesNo);
    EXPECT_EQ(script->messages()[0].defaultButton, ui::DefaultButton::Second);
    EXPECT_EQ(form->list().recordCount(), 3);

    script->expectMessage(ui::Answer::Yes, "Doorgaan (Uitvoeren)");
    form->CmdVerwijderen_Click();
    EXPECT_EQ(form->list().recordCount(), 2);
    EXPECT_EQ(form->listValue(w.column), second);
    EXPECT_NE(form->listValue(w.column), first);

    ASSERT_TRUE(form->selectRow(1));
    script->expectMessage(ui::Answer::Yes, "Doorgaan (Uitvoeren)");
    form->CmdVerwijderen_Click();
    ASSERT_EQ(form->list().recordCount(), 1);
    EXPECT_EQ(form->listValue(w.column), second);

    form->CmdNieuw_Click();
    form->CmdVerwijderen_Click();               // asks nothing
    EXPECT_EQ(script->messages().size(), 3);

    // deleting the only row opens a new row at once
    form->MnuRefresh_Click();
    script->expectMessage(ui::Answer::Yes, "Doorgaan (Uitvoeren)");
    form->CmdVerwijderen_Click();
    EXPECT_TRUE(form->mblnNieuw);
}

// The picker returns the chosen row; the next opening without a choice returns nothing,
// whatever the previous choice was. A maintenance window picks nothing.
TEST_P(CodeTableWindows, PickProtocol)
{
    const WindowCase& w = GetParam();
    ui::ScriptedScope script;
    form->activate();
    ASSERT_TRUE(addRow(1));
    ASSERT_TRUE(addRow(2));
    EXPECT_FALSE(form->DataGrid1_KeyPress(Qt::Key_Return));
    form->DataGrid1_DblClick();
    EXPECT_TRUE(nothingPicked(w.pickedKey(*form)));
    ASSERT_TRUE(form->unload());

    form->setKiesVisible(true);
    script->expectModal([&](QWidget*) {
        form->activate();
        EXPECT_TRUE(nothingPicked(w.pickedKey(*form)));
        EXPECT_TRUE(form->findFromFirst(CodeTable::criterion(w.column, w.stored(2))));
        EXPECT_TRUE(form->DataGrid1_KeyPress(Qt::Key_Return));
        return 0;
    });
    ui::showModal(form.get());
    EXPECT_FALSE(nothingPicked(w.pickedKey(*form)));
    EXPECT_EQ(w.pickedText(*form), w.stored(2).toString());

    form->setKiesVisible(true);
    script->expectModal([&](QWidget*) {
        form->activate();
        form->MnuAfsluiten_Click();
        return 0;
    });
    ui::showModal(form.get());
    EXPECT_TRUE(nothingPicked(w.pickedKey(*form)));

    // with a new row pending the pick does nothing
    form->setKiesVisible(true);
    script->expectModal([&](QWidget*) {
        form->activate();
        form->CmdNieuw_Click();
        form->CmdKies_Click();
        EXPECT_TRUE(form->isLoaded());
        script->expectMessage(ui::Answer::No, "Opslaan");
        form->MnuAfsluiten_Click();
        return 0;
    });
    ui::showModal(form.get());
    EXPECT_TRUE(nothingPicked(w.pickedKey(*form)));
}

// Coming back to the window keeps a pending new row and what was typed into a listed row;
// closing with Yes whose checks fail keeps the window open with the row.
TEST_P(CodeTableWindows, TypedInputSurvives)
{
    const WindowCase& w = GetParam();
    ui::ScriptedScope script;
    form->show();
    ASSERT_TRUE(addRow(1));

    w.type(*form, 2);                           // an edit of the listed row, not saved
    form->activate();
    EXPECT_TRUE(form->hasPendingInput());
    EXPECT_TRUE(form->CmdOpslaan_Click());
    EXPECT_EQ(w.rowsWith(*dossier, 2), 1);

    form->CmdNieuw_Click();
    w.type(*form, 3);
    form->activate();
    EXPECT_TRUE(form->mblnNieuw);
    EXPECT_TRUE(form->CmdOpslaan_Click());      // what was typed before is what is written
    EXPECT_EQ(w.rowsWith(*dossier, 3), 1);

    // a close whose save is refused keeps the window and the row
    form->MnuRefresh_Click();
    form->CmdNieuw_Click();
    script->expectMessage(ui::Answer::Yes, "Opslaan");
    for (const QString& m : w.emptyMessages)
        script->expectMessage(ui::Answer::OK, m);
    EXPECT_FALSE(form->close());
    EXPECT_TRUE(form->isLoaded());
    EXPECT_TRUE(form->mblnNieuw);
    EXPECT_EQ(script->messages()[0].title, "Huidig record - " + form->windowTitle());

    w.type(*form, 4);
    script->expectMessage(ui::Answer::Yes, "Opslaan");
    EXPECT_TRUE(form->close());
    EXPECT_EQ(w.rowsWith(*dossier, 4), 1);
}

// What was typed stays with its row when the user moves to another one, and "O&pslaan" writes
// it together with the row shown: a typed new row is stored as typed, not as a copy of the row
// shown, and an edit left on a listed row is not dropped by the reload; a new row nothing was
// typed into is given up; "&Nieuw" goes back to a typed one; the close's Yes writes it too.
TEST_P(CodeTableWindows, InputLeftOnOtherRowsGoesWithTheSave)
{
    const WindowCase& w = GetParam();
    ui::ScriptedScope script;
    form->show();
    ASSERT_TRUE(addRow(1));
    ASSERT_TRUE(addRow(2));

    form->CmdNieuw_Click();
    w.type(*form, 3);
    ASSERT_TRUE(form->selectRow(0));            // row 1, as a click in the grid
    EXPECT_TRUE(currentIs(1));
    w.type(*form, 4);
    ASSERT_TRUE(form->CmdOpslaan_Click());
    EXPECT_EQ(w.rowsWith(*dossier, 3), 1);
    EXPECT_EQ(w.rowsWith(*dossier, 4), 1);
    EXPECT_EQ(w.rowsWith(*dossier, 1), 0);
    EXPECT_EQ(w.rowsWith(*dossier, 2), 1);
    EXPECT_EQ(form->list().recordCount(), 3);
    EXPECT_TRUE(currentIs(4));
    EXPECT_FALSE(form->mblnNieuw);

    form->CmdNieuw_Click();                     // left untouched
    ASSERT_TRUE(form->selectRow(0));
    EXPECT_FALSE(form->mblnNieuw);
    w.type(*form, 5);
    ASSERT_TRUE(form->CmdOpslaan_Click());
    EXPECT_EQ(w.rowsWith(*dossier, 5), 1);
    EXPECT_EQ(form->list().recordCount(), 3);

    form->CmdNieuw_Click();
    w.type(*form, 6);
    ASSERT_TRUE(form->selectRow(0));
    form->CmdNieuw_Click();
    EXPECT_TRUE(form->mblnNieuw);
    EXPECT_EQ(form->listValue(w.column), w.stored(6));
    ASSERT_TRUE(form->CmdOpslaan_Click());
    EXPECT_EQ(w.rowsWith(*dossier, 6), 1);
    EXPECT_EQ(form->list().recordCount(), 4);

    form->CmdNieuw_Click();
    w.type(*form, 7);
    ASSERT_TRUE(form->selectRow(0));
    script->expectMessage(ui::Answer::Yes, "Opslaan");
    EXPECT_TRUE(form->close());
    EXPECT_EQ(w.rowsWith(*dossier, 7), 1);
}

INSTANTIATE_TEST_SUITE_P(Vat, CodeTableWindows, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
