// The sales and purchase rate-row windows: checks, lookups, dated rows, picks and keys.
#include "btw_support.h"

#include "masterdata/BTW.h"
#include "masterdata/FrmBTWcodesNew.h"
#include "masterdata/FrmBTWvoeten.h"
#include "masterdata/FrmBTWvoetenPerCode_Verkoop2.h"
#include "tests/support/Engines.h"

#include <QComboBox>
#include <QPushButton>

VELORA_ON_BOTH_ENGINES();

using namespace masterdata;
using vattest::typeAndLeave;

namespace {

class RateRows : public ::testing::TestWithParam<vattest::RateRowWindow> {
protected:
    void SetUp() override
    {
        dossier = std::make_unique<vattest::EngineDossier>();
        form.reset(GetParam().make());
    }
    std::unique_ptr<vattest::EngineDossier> dossier;
    std::unique_ptr<FrmBTWvoetenPerCodeBase> form;
};

TEST_P(RateRows, ChecksInOrderWriteNothing)
{
    const auto& w = GetParam();
    ui::ScriptedScope script;
    form->activate();
    // the key columns out of view, the rest under the program's names
    EXPECT_EQ(vattest::gridHeadings(*form->DataGrid1),
              w.sales ? QStringList({"BTW-code", "BTW-voet", "Omschrijving", "Geldigheidsdatum", "Rooster factuur",
                                     "Rooster creditnota", "Rekeningnr"})
                      : QStringList({"Stelsel", "BTW-code", "BTW-voet", "Omschrijving", "Geldigheidsdatum",
                                     "Rooster factuur", "Rooster creditnota"}));
    const qint64 rows = dossier->count("SELECT COUNT(*) FROM " + w.rowsTable);
    form->CmdNieuw_Click();
    form->TxtGeldigheidsdatum->setText("31-02-2024");        // filled in, but no date
    const QStringList expected{"BTW-code: niet leeg", "BTW-voet: niet leeg", "Omschrijving: niet leeg",
                               "Geldigheidsdatum: niet leeg"};
    for (const QString& m : expected)
        script->expectMessage(ui::Answer::OK, m);
    EXPECT_FALSE(form->CmdOpslaan_Click());
    EXPECT_EQ(vattest::texts(script.script()), expected);
    EXPECT_EQ(dossier->count("SELECT COUNT(*) FROM " + w.rowsTable), rows);
    EXPECT_TRUE(form->mblnNieuw);

    // a description of blanks is empty
    ASSERT_TRUE(typeAndLeave(w.code(*form), "3"));
    ASSERT_TRUE(typeAndLeave(w.rate(*form), "21"));
    w.omschrijving(*form)->setText("   ");
    form->TxtGeldigheidsdatum->setText("01-01-2030");
    script->expectMessage(ui::Answer::OK, "Omschrijving: niet leeg");
    EXPECT_FALSE(form->CmdOpslaan_Click());
}

// Each lookup field: found (its key in the hidden label), refused with its message; the
// label never keeps a key of something the field no longer shows.
TEST_P(RateRows, LookupFields)
{
    const auto& w = GetParam();
    ui::ScriptedScope script;
    const qint64 code = dossier->insert(QStringLiteral("INSERT INTO %1 (BTWcode, Voorkeur) VALUES ('LK', 0)").arg(w.codeTable));
    const qint64 half = dossier->insert("INSERT INTO BTWvoeten (BTWvoet) VALUES (5.5)");
    const qint64 payable = dossier->count("SELECT RekeningenID FROM Rekeningen WHERE Rekeningnr = '451000'");
    form->activate();
    form->CmdNieuw_Click();

    EXPECT_TRUE(typeAndLeave(w.code(*form), "lk"));
    EXPECT_EQ(w.code(*form)->text(), "LK");
    EXPECT_EQ(w.codeLabel(*form)->text(), QString::number(code));
    script->expectMessage(ui::Answer::OK, "Niet gedefinieerd");
    EXPECT_FALSE(typeAndLeave(w.code(*form), "zz"));
    EXPECT_EQ(script->messages().last().title, w.codeTitle);
    EXPECT_EQ(script->messages().last().icon, ui::Icon::Critical);
    EXPECT_EQ(w.codeLabel(*form)->text(), "");
    EXPECT_TRUE(typeAndLeave(w.code(*form), ""));
    EXPECT_EQ(w.codeLabel(*form)->text(), "");

    for (const char* typed : {"5,5", "5.5"}) {
        w.rateLabel(*form)->clear();
        EXPECT_TRUE(typeAndLeave(w.rate(*form), typed)) << typed;
        EXPECT_EQ(w.rateLabel(*form)->text(), QString::number(half)) << typed;
    }
    script->expectMessage(ui::Answer::OK, "Niet gedefinieerd");
    EXPECT_FALSE(typeAndLeave(w.rate(*form), "abc"));      // no number is no 0 %
    EXPECT_EQ(script->messages().last().title, "BTW-voet");
    EXPECT_EQ(w.rateLabel(*form)->text(), "");

    struct Acc { const char* typed; bool ok; const char* message; const char* shown; };
    const Acc accounts[] = {
        {"451", true, nullptr, "451000"},
        {"45", false, "Nummer moet beginnen met '451'", "45"},
        {"45199999", false, "Niet gedefinieerd", "451999"},
        {"", true, nullptr, ""},
    };
    for (const Acc& a : accounts) {
        w.accountLabel(*form)->setText(QString::number(payable));
        if (a.message)
            script->expectMessage(ui::Answer::OK, a.message);
        EXPECT_EQ(typeAndLeave(w.account(*form), a.typed), a.ok) << a.typed;
        EXPECT_EQ(w.account(*form)->text(), a.shown) << a.typed;
        EXPECT_EQ(w.accountLabel(*form)->text(), a.ok && *a.typed ? QString::number(payable) : QString()) << a.typed;
        if (a.message) {
            EXPECT_EQ(script->messages().last().title, w.accountTitle);
            EXPECT_EQ(script->messages().last().icon, ui::Icon::Critical);
        }
    }

    // A code typed and saved without leaving the field: the save looks it up, so the key
    // written is the key of what the field shows, never the one the label held before.
    ASSERT_TRUE(vattest::enterRateRow(w, *form, "3", "21", "01-01-2031", "Voor"));
    const qint64 row = form->listValue(w.rowsTable + "ID").toLong();
    w.code(*form)->setText("lk");
    ASSERT_TRUE(form->CmdOpslaan_Click());
    EXPECT_EQ(dossier->count(QStringLiteral("SELECT %1ID FROM %2 WHERE %2ID = ?").arg(w.codeTable, w.rowsTable), {row}), code);
    w.code(*form)->setText("qq");
    script->expectMessage(ui::Answer::OK, "Niet gedefinieerd");
    script->expectMessage(ui::Answer::OK, "BTW-code: niet leeg");
    EXPECT_FALSE(form->CmdOpslaan_Click());
    EXPECT_EQ(dossier->count(QStringLiteral("SELECT %1ID FROM %2 WHERE %2ID = ?").arg(w.codeTable, w.rowsTable), {row}), code);
}

TEST_P(RateRows, DatedRowsOnEachSideOfTheDate)
{
    vattest::datedRowsFoundOnEachSide(*dossier, GetParam());
}

// The picker returns the code of the chosen row, 0 when closed without a choice; F6 and
// Enter in a lookup field open its picker, with Shift or in another field nothing happens.
TEST_P(RateRows, PickProtocolAndKeys)
{
    const auto& w = GetParam();
    ui::ScriptedScope script;
    const qint64 code = dossier->count(QStringLiteral("SELECT %1ID FROM %1 WHERE BTWcode = '3'").arg(w.codeTable));

    form->setKiesVisible(true);
    script->expectModal([&](QWidget*) {
        form->activate();
        EXPECT_TRUE(form->findFromFirst(QStringLiteral("%1ID = %2").arg(w.codeTable).arg(code)));
        form->DataGrid1_DblClick();
        return 0;
    });
    ui::showModal(form.get());
    EXPECT_EQ(w.pickedCode(*form), double(code));
    form->setKiesVisible(true);
    script->expectModal([&](QWidget*) {
        form->activate();
        form->MnuAfsluiten_Click();
        return 0;
    });
    ui::showModal(form.get());
    EXPECT_EQ(w.pickedCode(*form), 0.0);

    form->setKiesVisible(false);
    form->activate();
    form->CmdNieuw_Click();
    const QString before = w.codeLabel(*form)->text();
    script->expectModal([&](QWidget* p) {
        EXPECT_TRUE(p->inherits(w.codePicker));
        static_cast<CodeTable*>(p)->activate();
        static_cast<CodeTable*>(p)->MnuAfsluiten_Click();
        return 0;
    });
    EXPECT_TRUE(form->Form_KeyDown(Qt::Key_F6, Qt::NoModifier, w.code(*form)));
    EXPECT_EQ(w.codeLabel(*form)->text(), before);
    EXPECT_FALSE(form->Form_KeyDown(Qt::Key_F6, Qt::ShiftModifier, w.code(*form)));
    EXPECT_FALSE(form->Form_KeyDown(Qt::Key_Return, Qt::NoModifier, w.omschrijving(*form)));
    EXPECT_FALSE(form->Form_KeyDown(Qt::Key_F5, Qt::NoModifier, w.code(*form)));

    // Enter in the rate field: the rate picker, and a choice fills the field and its label
    script->expectModal([&](QWidget* p) {
        auto* r = static_cast<FrmBTWvoeten*>(p);
        EXPECT_TRUE(p->inherits("masterdata::FrmBTWvoeten"));
        r->activate();
        EXPECT_TRUE(r->findFromFirst("BTWvoet = 21"));
        r->CmdKies_Click();
        return 0;
    });
    EXPECT_TRUE(form->Form_KeyDown(Qt::Key_Return, Qt::NoModifier, w.rate(*form)));
    EXPECT_EQ(w.rate(*form)->text(), "21");
    EXPECT_EQ(w.rateLabel(*form)->text(),
              QString::number(dossier->count("SELECT MIN(BTWvoetenID) FROM BTWvoeten WHERE BTWvoet = 21")));
}

// Tab runs from the list (and "&Kies") through the fields to the buttons; the pick buttons
// are reached by F6 or the mouse only.
TEST_P(RateRows, TabOrder)
{
    const auto& w = GetParam();
    ui::ScriptedScope script;
    form->setKiesVisible(true);
    form->show();
    const QStringList fields = w.sales
        ? QStringList({"TxtBTWcode", "TxtBTWvoet", "TxtOmschrijving", "TxtGeldigheidsdatum", "TxtRooster_Factuur",
                       "TxtRooster_Creditnota", "TxtRekeningnr"})
        : QStringList({"TxtBTWsysteemCode", "TxtBTWcode", "TxtBTWvoet", "TxtOmschrijving", "TxtGeldigheidsdatum",
                       "TxtRooster_Factuur", "TxtRooster_Creditnota", "TxtRekeningnr_Verschuldigde_BTW",
                       "TxtRekeningnr_Aftrekbare_BTW"});
    EXPECT_EQ(vattest::tabChain(form->DataGrid1),
              QStringList({"DataGrid1", "CmdKies"}) + fields + QStringList({"CmdNieuw", "CmdVerwijderen", "CmdOpslaan"}));
    EXPECT_TRUE(form->close());
}

// The list loads on the first activation only: coming back from a picker or another window
// keeps a pending row; closing and showing again loads afresh.
TEST_P(RateRows, LoadsOnFirstActivationOnly)
{
    const auto& w = GetParam();
    ui::ScriptedScope script;
    form->show();
    form->CmdNieuw_Click();
    w.omschrijving(*form)->setText("Nog niet bewaard");
    form->activate();
    EXPECT_TRUE(form->mblnNieuw);
    EXPECT_EQ(w.omschrijving(*form)->text(), "Nog niet bewaard");
    script->expectMessage(ui::Answer::No, "Opslaan");
    EXPECT_TRUE(form->close());
    form->show();
    EXPECT_FALSE(form->mblnNieuw);
    EXPECT_GT(form->list().recordCount(), 0);
}

// Delete: the row that followed becomes current; a row booked on a journal line stays.
TEST_P(RateRows, DeleteAndGuard)
{
    const auto& w = GetParam();
    ui::ScriptedScope script;
    form->activate();
    ASSERT_TRUE(vattest::enterRateRow(w, *form, "3", "21", "01-01-2031", "Een"));
    const qint64 one = form->listValue(w.rowsTable + "ID").toLong();
    ASSERT_TRUE(vattest::enterRateRow(w, *form, "3", "21", "01-01-2032", "Twee"));
    const qint64 two = form->listValue(w.rowsTable + "ID").toLong();

    ASSERT_TRUE(form->findFromFirst(QStringLiteral("%1ID = %2").arg(w.rowsTable).arg(one)));
    script->expectMessage(ui::Answer::Yes, "Doorgaan (Uitvoeren)");
    form->CmdVerwijderen_Click();
    EXPECT_EQ(dossier->count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %1ID = ?").arg(w.rowsTable), {one}), 0);
    EXPECT_EQ(form->listValue(w.rowsTable + "ID").toLong(), two);

    const QString lines = w.sales ? "VerkoopboekDetail" : "InkoopboekDetail";
    dossier->exec(QStringLiteral("INSERT INTO %1 (RekeningenID, %2ID, Bedrag) VALUES (1, ?, 10)").arg(lines, w.rowsTable), {two});
    script->expectMessage(ui::Answer::OK, QStringLiteral("BTW-tarief 3 (21 %) van 01-01-2032 is in gebruik: 1 %1. Het kan niet "
                                                         "verwijderd worden.")
                                              .arg(w.sales ? "verkooplijn" : "inkooplijn"));
    form->CmdVerwijderen_Click();
    EXPECT_EQ(dossier->count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %1ID = ?").arg(w.rowsTable), {two}), 1);
    if (!w.sales)
        return;
    // The purchase history names a sales rate row too.
    dossier->exec(QStringLiteral("INSERT INTO InkoopboekHistoriek (Omschrijving, BTWvoetenPerCode_VerkoopID) VALUES ('H', ?)"), {two});
    dossier->exec(QStringLiteral("INSERT INTO InkoopboekHistoriek (Omschrijving, BTWvoetenPerCode_VerkoopID) VALUES ('H', ?)"), {two});
    script->expectMessage(ui::Answer::OK, "is in gebruik: 1 verkooplijn, 2 regels van de aankoophistoriek.");
    form->CmdVerwijderen_Click();
    EXPECT_EQ(dossier->count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %1ID = ?").arg(w.rowsTable), {two}), 1);
}

INSTANTIATE_TEST_SUITE_P(Vat, RateRows, ::testing::ValuesIn(vattest::rateRowWindows()),
                         [](const auto& info) { return std::string(info.param.name); });

// A sales rate row and its base-language description are written together or not at all;
// a change keeps the key and the other languages' descriptions.
TEST(SalesRateRows, DescriptionSavedWithTheRow)
{
    vattest::EngineDossier d;
    ui::ScriptedScope script;
    const auto w = vattest::rateRowWindows()[0];
    FrmBTWcodes_Verkoop f;
    f.activate();
    ASSERT_TRUE(vattest::enterRateRow(w, f, "3", "21", "01-01-2031", "Standaard"));
    const qint64 key = f.listValue("BTWvoetenPerCode_VerkoopID").toLong();
    EXPECT_EQ(d.count("SELECT COUNT(*) FROM BTWOmschrijvingen_Verkoop WHERE BTWvoetenPerCode_VerkoopID = ? AND TalenID = 1 "
                      "AND Omschrijving = 'Standaard'",
                      {key}),
              1);
    const qint64 frans = d.insert("INSERT INTO Talen (Taal) VALUES ('Frans')");
    d.exec("INSERT INTO BTWOmschrijvingen_Verkoop (BTWvoetenPerCode_VerkoopID, TalenID, Omschrijving) VALUES (?, ?, 'Normal')",
           {key, frans});

    f.TxtOmschrijving->setText("Standaard tarief");
    ASSERT_TRUE(f.CmdOpslaan_Click());
    EXPECT_EQ(f.listValue("BTWvoetenPerCode_VerkoopID").toLong(), key);
    EXPECT_EQ(f.TxtOmschrijving->text(), "Standaard tarief");
    EXPECT_EQ(d.count("SELECT COUNT(*) FROM BTWOmschrijvingen_Verkoop WHERE BTWvoetenPerCode_VerkoopID = ?", {key}), 2);
    EXPECT_EQ(d.count("SELECT COUNT(*) FROM BTWOmschrijvingen_Verkoop WHERE TalenID = ? AND Omschrijving = 'Normal'", {frans}), 1);

    // a description the database refuses leaves no rate row behind
    const qint64 rows = d.count("SELECT COUNT(*) FROM BTWvoetenPerCode_Verkoop");
    script->expectMessage(ui::Answer::OK);
    EXPECT_FALSE(vattest::enterRateRow(w, f, "3", "21", "01-01-2033", QString(121, QLatin1Char('x'))));
    EXPECT_EQ(script->messages().last().title, "CmdOpslaan_Click");
    EXPECT_EQ(d.count("SELECT COUNT(*) FROM BTWvoetenPerCode_Verkoop"), rows);
    EXPECT_TRUE(f.mblnNieuw);

    // deleting the rate row takes its descriptions in every language with it
    ASSERT_TRUE(f.findFromFirst(QStringLiteral("BTWvoetenPerCode_VerkoopID = %1").arg(key)));
    f.MnuRefresh_Click();
    ASSERT_TRUE(f.findFromFirst(QStringLiteral("BTWvoetenPerCode_VerkoopID = %1").arg(key)));
    script->expectMessage(ui::Answer::Yes, "Doorgaan (Uitvoeren)");
    f.CmdVerwijderen_Click();
    EXPECT_EQ(d.count("SELECT COUNT(*) FROM BTWOmschrijvingen_Verkoop WHERE BTWvoetenPerCode_VerkoopID = ?", {key}), 0);
}

// The translations window adds the missing descriptions of the chosen language and saves
// one text in that language only.
TEST(SalesRateRows, DescriptionsPerLanguage)
{
    vattest::EngineDossier d;
    ui::ScriptedScope script;
    const qint64 frans = d.insert("INSERT INTO Talen (Taal) VALUES ('Frans')");
    const qint64 base = d.count("SELECT COUNT(*) FROM BTWOmschrijvingen_Verkoop WHERE TalenID = 1");
    ASSERT_GT(base, 0);

    FrmBTWvoetenPerCode_Verkoop2 f;
    f.activate();
    EXPECT_EQ(f.LstTalen->currentText(), "Frans");
    EXPECT_EQ(d.count("SELECT COUNT(*) FROM BTWOmschrijvingen_Verkoop WHERE TalenID = ?", {frans}), base);
    EXPECT_EQ(f.list().recordCount(), base);
    EXPECT_FALSE(f.CmdNieuw->isEnabled());
    EXPECT_FALSE(f.CmdVerwijderen->isEnabled());

    ASSERT_TRUE(f.selectRow(1));
    const qint64 key = f.listValue("BTWOmschrijvingen_VerkoopID").toLong();
    const QString nl = f.LblOmschrijving->text();
    f.TxtOmschrijving->setText("Vente 6%");
    ASSERT_TRUE(f.CmdOpslaan_Click());
    EXPECT_EQ(f.listValue("BTWOmschrijvingen_VerkoopID").toLong(), key);
    EXPECT_EQ(d.count("SELECT COUNT(*) FROM BTWOmschrijvingen_Verkoop WHERE BTWOmschrijvingen_VerkoopID = ? AND TalenID = ? "
                      "AND Omschrijving = 'Vente 6%'",
                      {key, frans}),
              1);
    EXPECT_EQ(d.count("SELECT COUNT(*) FROM BTWOmschrijvingen_Verkoop WHERE TalenID = 1 AND Omschrijving = ?", {nl}), 1);

    // a second opening adds nothing that is already there
    f.LstTalen_Click();
    EXPECT_EQ(d.count("SELECT COUNT(*) FROM BTWOmschrijvingen_Verkoop WHERE TalenID = ?", {frans}), base);
}

// Choosing another language with a description typed and not saved asks first: Annuleren
// stays with the text, Yes saves it, No drops it; the other language's list follows.
TEST(SalesRateRows, AnotherLanguageAsksForTheTypedDescription)
{
    vattest::EngineDossier d;
    ui::ScriptedScope script;
    const qint64 frans = d.insert("INSERT INTO Talen (Taal) VALUES ('Frans')");
    const qint64 duits = d.insert("INSERT INTO Talen (Taal) VALUES ('Duits')");
    FrmBTWvoetenPerCode_Verkoop2 f;
    f.activate();
    ASSERT_EQ(f.LstTalen->currentText(), "Frans");
    auto choose = [&](const char* taal) {
        f.LstTalen->setCurrentIndex(f.LstTalen->findText(taal));
        f.LstTalen_Click();
    };
    auto stored = [&](qint64 taal, const char* text) {
        return d.count("SELECT COUNT(*) FROM BTWOmschrijvingen_Verkoop WHERE TalenID = ? AND Omschrijving = ?", {taal, text});
    };

    ASSERT_TRUE(f.selectRow(0));
    f.TxtOmschrijving->setText("Vente normale");
    script->expectMessage(ui::Answer::Cancel, "Opslaan");
    choose("Duits");
    EXPECT_EQ(f.LstTalen->currentText(), "Frans");
    EXPECT_EQ(f.TxtOmschrijving->text(), "Vente normale");
    EXPECT_EQ(stored(frans, "Vente normale"), 0);

    script->expectMessage(ui::Answer::Yes, "Opslaan");
    choose("Duits");
    EXPECT_EQ(stored(frans, "Vente normale"), 1);
    EXPECT_EQ(f.LstTalen->currentText(), "Duits");
    EXPECT_EQ(f.listValue("BTWOmschrijvingen_Verkoop_1Omschrijving").toString(), "");

    ASSERT_TRUE(f.selectRow(0));
    f.TxtOmschrijving->setText("Normaler Verkauf");
    script->expectMessage(ui::Answer::No, "Opslaan");
    choose("Frans");
    EXPECT_EQ(stored(duits, "Normaler Verkauf"), 0);
    EXPECT_EQ(f.LstTalen->currentText(), "Frans");
    ASSERT_EQ(script->messages().size(), 3);
    EXPECT_EQ(script->messages()[0].title, "Huidig record - Vertalingen BTW verkoop");
}

// A purchase rate row without a system is the row of bookings without one; a text of
// blanks is no empty system.
TEST(PurchaseRateRows, SystemOrNone)
{
    vattest::EngineDossier d;
    ui::ScriptedScope script;
    FrmBTWcodes_Inkoop f;
    f.activate();
    f.CmdNieuw_Click();
    EXPECT_TRUE(typeAndLeave(f.TxtBTWsysteemCode, "mc"));
    EXPECT_EQ(f.TxtBTWsysteemCode->text(), "MC");
    EXPECT_FALSE(f.LblBTWsysteem_InkoopID->text().isEmpty());
    script->expectMessage(ui::Answer::OK, "Niet gedefinieerd");
    EXPECT_FALSE(typeAndLeave(f.TxtBTWsysteemCode, "  "));
    EXPECT_EQ(script->messages().last().title, "Code inkoop");
    EXPECT_TRUE(typeAndLeave(f.TxtBTWsysteemCode, ""));
    EXPECT_TRUE(f.LblBTWsysteem_InkoopID->text().isEmpty());

    ASSERT_TRUE(typeAndLeave(f.TxtBTWcode, "3"));
    ASSERT_TRUE(typeAndLeave(f.TxtBTWvoet, "21"));
    f.TxtOmschrijving->setText("Zonder stelsel");
    f.TxtGeldigheidsdatum->setText("01-01-2031");
    ASSERT_TRUE(typeAndLeave(f.TxtRekeningnr_Aftrekbare_BTW, "41100000"));
    EXPECT_EQ(f.TxtRekeningnr_Aftrekbare_BTW->text(), "411000");
    ASSERT_TRUE(f.CmdOpslaan_Click());
    const qint64 key = f.listValue("BTWvoetenPerCode_InkoopID").toLong();
    EXPECT_EQ(d.count("SELECT COUNT(*) FROM BTWvoetenPerCode_Inkoop WHERE BTWvoetenPerCode_InkoopID = ? AND "
                      "BTWsysteem_InkoopID IS NULL AND RekeningenID_Verschuldigde_BTW IS NULL AND "
                      "RekeningenID_Aftrekbare_BTW IS NOT NULL",
                      {key}),
              1);

    // a system pick on a row without a system gives nothing; the code pick gives the code
    f.unload();
    f.setKiesVisible(true);
    script->expectModal([&](QWidget*) {
        f.activate();
        EXPECT_TRUE(f.findFromFirst(QStringLiteral("BTWvoetenPerCode_InkoopID = %1").arg(key)));
        f.CmdKies_Click();
        return 0;
    });
    ui::showModal(&f);
    EXPECT_EQ(f.mdblBTWsysteem_InkoopID, 0.0);
    EXPECT_EQ(f.mstrBTWsysteemCode, "  ");
    EXPECT_NE(f.mdblBTWcodes_InkoopID, 0.0);
    EXPECT_EQ(f.mstrBTWcode, "3");
}

} // namespace
