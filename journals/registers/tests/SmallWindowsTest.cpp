/*
 * Drives the small register dialogs without a user: a test fills the fields, queues the answers to
 * the messages it expects, then calls the button handlers directly. A ScriptedScope holds that
 * queue, so an answer has to be scripted before the call that raises its message. Results are read
 * back from the dialog's public fields, from the recorded messages and, through a connection of
 * the test's own, from the tables. The dialogs also read the shared core::g, which the fixture
 * resets around each test; a test that needs a current year or date sets it before it activates
 * the dialog.
 */
#include "Cases.h"
#include "core/Globals.h"
#include "journals/registers/FrmAantallenCodes.h"
#include "journals/registers/Windows.h"
#include "platform/ui/Form.h"
#include "platform/ui/ScriptedResponder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <gtest/gtest.h>

namespace {

using registerstest::count;
using registerstest::insert;

// Gives each test a new dossier and reset globals. The optional stays empty until SetUp, so the
// dossier is built after the reset. It is destroyed with the fixture, which is after the reset in
// TearDown.
class SmallWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        core::resetGlobals();
        dossier.emplace();
    }
    void TearDown() override { core::resetGlobals(); }
    std::optional<testsupport::FileDossier> dossier;
};

// "Codering Aantallen": an empty table opens on a blank new row; both checks speak in order and
// nothing is written; a code is stored in capitals, a second equal code is accepted; a pick gives
// the row's key and code; closing with a typed row asks, and a Yes whose check fails keeps it.
TEST_F(SmallWindows, AantallenCodes)
{
    ui::ScriptedScope script;
    db::Connection c = dossier->connect();
    registers::FrmAantallenCodes f;
    f.setKiesVisible(true);
    f.activate();
    // Any one of three signs will do for the blank new row: the flag, a pending row, or a list of
    // one record.
    EXPECT_TRUE(f.mblnNieuw || f.newRowPending() || f.list().recordCount() == 1);
    // Three blanks must count as empty. The description is left untouched, so one save has to
    // report both fields, the code first, instead of stopping at the first failure.
    f.TxtCode->setText(QStringLiteral("   "));
    script->expectMessage(ui::Answer::OK, QStringLiteral("Code: niet leeg"));
    script->expectMessage(ui::Answer::OK, QStringLiteral("Omschrijving: niet leeg"));
    EXPECT_FALSE(f.CmdOpslaan_Click());
    EXPECT_EQ(registerstest::count(c, QStringLiteral("SELECT COUNT(*) FROM AantallenCodes")), 0);

    for (int i = 0; i < 2; ++i) {
        // The first pass fills the blank row that the refused save left open; the second has to
        // ask for a new row, or it would edit the one just stored.
        if (i == 1)
            f.CmdNieuw_Click();
        f.TxtCode->setText(QStringLiteral("kg"));
        // Text set from code does not leave the field, so its validation is run by hand.
        EXPECT_TRUE(ui::runValidate(f.TxtCode));
        f.TxtOmschrijving->setText(QStringLiteral("Kilogram"));
        ASSERT_TRUE(f.CmdOpslaan_Click());
    }
    // Both rows were typed as "kg" and are found as 'KG'; the count of 2 shows that no uniqueness
    // check stopped the second.
    EXPECT_EQ(registerstest::count(c, QStringLiteral("SELECT COUNT(*) FROM AantallenCodes WHERE Code = 'KG'")), 2);
    // The pick hands over the key and code of the current row, so a row is selected first.
    ASSERT_TRUE(f.selectRow(0));
    f.CmdKies_Click();
    EXPECT_NE(f.mlngAantallenCodesID, 0);
    EXPECT_EQ(f.mstrCode, QStringLiteral("KG"));

    // Activating again clears the key of the previous pick. A caller can therefore read 0 as
    // "nothing picked" when the same form is used twice.
    f.activate();
    EXPECT_EQ(f.mlngAantallenCodesID, 0);
    f.CmdNieuw_Click();
    f.TxtCode->setText(QStringLiteral("st"));
    // Two messages for one unload: Yes starts the save, the save finds the empty description, and
    // the unload is called off with the typed text still in place.
    script->expectMessage(ui::Answer::Yes, QStringLiteral("Opslaan"));
    script->expectMessage(ui::Answer::OK, QStringLiteral("Omschrijving: niet leeg"));
    EXPECT_FALSE(f.unload());
    EXPECT_EQ(f.TxtCode->text(), QStringLiteral("st"));
    // No drops the typed row and lets the form go; the key stays 0 because nothing was picked.
    script->expectMessage(ui::Answer::No, QStringLiteral("Opslaan"));
    EXPECT_TRUE(f.unload());
    EXPECT_EQ(f.mlngAantallenCodesID, 0);
}

// "Aantallen schrappen": no year disables OK; bounds are refused before the question; No deletes
// nothing; the end says what went.
TEST_F(SmallWindows, AantallenSchrappen)
{
    ui::ScriptedScope script;
    {
        // This dialog lives in its own block and runs before the books and the current year are
        // set up, so it meets a dossier without a year.
        registers::FrmAantallenSchrappen w;
        script->expectMessage(ui::Answer::OK, QStringLiteral("Er is geen enkel boekjaar gedefinieerd"));
        w.activate();
        EXPECT_FALSE(w.CmdOK->isEnabled());
    }
    db::Connection c = dossier->connect();
    const registerstest::Books b(c);
    core::g.gintBoekjaar = 2024;
    // The one purchase invoice has number 7 and one quantity line, which gives the closing message
    // its "1 aantallijnen van 1 documenten".
    const qint64 id = registerstest::insert(c, QStringLiteral("INSERT INTO InkoopboekMaster (DagboekenID, BoekmaandenID, Factuurnr) VALUES (2, ?, 7)"),
                                            {b.months[2].BoekmaandenID});
    registerstest::insert(c, QStringLiteral("INSERT INTO InkoopAantallen (InkoopboekMasterID, Aantal) VALUES (?, 1)"), {id});
    auto* w = new registers::FrmAantallenSchrappen;
    // 1 selects the purchase side; SchrappenQuestion sets 0 for the sales side. Both set it before
    // activate.
    w->mintVerkoopInkoopboek = 1;
    w->activate();
    EXPECT_EQ(w->UpDown1->value(), 2024);
    EXPECT_EQ(w->UpDown1->minimum(), 2024);
    w->TxtVanFactuurnr->setText(QStringLiteral("1"));
    w->TxtTotFactuurnr->setText(QStringLiteral("x"));
    // The refusal alone is scripted for this click: "x" must stop the handler before it reaches
    // the question.
    script->expectMessage(ui::Answer::OK, QStringLiteral("Tot factuurnr: niet leeg en numerisch"));
    w->CmdOK_Click();
    // The range is now 1 to 99999999, which takes in invoice 7.
    w->TxtTotFactuurnr->setText(QStringLiteral("99999999"));
    script->expectMessage(ui::Answer::No, QStringLiteral("Doorgaan (Uitvoeren)"));
    w->CmdOK_Click();
    EXPECT_EQ(registerstest::count(c, QStringLiteral("SELECT COUNT(*) FROM InkoopAantallen")), 1);
    script->expectMessage(ui::Answer::Yes, QStringLiteral("Doorgaan (Uitvoeren)"));
    // The report follows the Yes within the same click, so both answers are queued together.
    script->expectMessage(ui::Answer::OK, QStringLiteral("Uitgevoerd: 1 aantallijnen van 1 documenten"));
    w->CmdOK_Click();
    EXPECT_EQ(registerstest::count(c, QStringLiteral("SELECT COUNT(*) FROM InkoopAantallen")), 0);
    delete w;
}

// Deleting a code says which and how many quantity lines keep its key; No keeps it; the lines stay
// with a key no code answers; the last row deleted makes the new last current, the only row
// deleted leaves a blank new row; a description changed is saved on its own row.
TEST_F(SmallWindows, CodesDeleteAndEdit)
{
    ui::ScriptedScope script;
    db::Connection c = dossier->connect();
    // The key of KG is kept because the quantity lines below refer to it; no line refers to ST.
    const qint64 kg = insert(c, QStringLiteral("INSERT INTO AantallenCodes (Code, Omschrijving) VALUES ('KG', 'Kilogram')"));
    insert(c, QStringLiteral("INSERT INTO AantallenCodes (Code, Omschrijving) VALUES ('ST', 'Stuks')"));
    const registerstest::Books b(c);
    const qint64 maand = b.months[2].BoekmaandenID;
    const qint64 inkoop = insert(c, QStringLiteral("INSERT INTO InkoopboekMaster (DagboekenID, BoekmaandenID, Factuurnr) VALUES (2, ?, 7)"), {maand});
    const qint64 verkoop = insert(c, QStringLiteral("INSERT INTO VerkoopboekMaster (DagboekenID, BoekmaandenID, Factuurnr, Bedrag) VALUES (1, ?, 7, 1)"),
                                  {maand});
    // Two purchase lines here and one sales line below make the 3 that the question must name, so
    // the count has to cover both tables.
    for (int i = 0; i < 2; ++i)
        insert(c, QStringLiteral("INSERT INTO InkoopAantallen (InkoopboekMasterID, Aantal, AantallenCodesID) VALUES (?, 3, ?)"), {inkoop, kg});
    insert(c, QStringLiteral("INSERT INTO VerkoopAantallen (VerkoopboekMasterID, Aantal, AantallenCodesID) VALUES (?, 4, ?)"), {verkoop, kg});

    registers::FrmAantallenCodes f;
    f.activate();
    ASSERT_EQ(f.list().recordCount(), 2);
    // Saving and deleting work on the current row, so the row is found first.
    ASSERT_TRUE(f.findFromFirst(QStringLiteral("Code = 'KG'")));
    f.TxtOmschrijving->setText(QStringLiteral("Kilo's"));
    ASSERT_TRUE(f.CmdOpslaan_Click());
    // Still two rows: the save updated the KG row and did not add one. The apostrophe in "Kilo's"
    // also has to reach the table unharmed; it is doubled in the query only because it stands
    // inside an SQL literal.
    EXPECT_EQ(count(c, QStringLiteral("SELECT COUNT(*) FROM AantallenCodes")), 2);
    EXPECT_EQ(count(c, QStringLiteral("SELECT COUNT(*) FROM AantallenCodes WHERE Omschrijving = 'Kilo''s' AND AantallenCodesID = ?"), {kg}), 1);

    ASSERT_TRUE(f.findFromFirst(QStringLiteral("Code = 'KG'")));
    script->expectMessage(ui::Answer::No, QStringLiteral("Code KG (Kilo's) wordt verwijderd; de 3 aantallijnen met deze code blijven, "
                                                         "zonder code.\r\nDoorgaan (Uitvoeren)"));
    f.CmdVerwijderen_Click();
    // Asserted first because back() on an empty list is undefined.
    ASSERT_EQ(script->messages().size(), 1);
    // The second button is No, so a stray Enter does not delete the code.
    EXPECT_EQ(script->messages().back().defaultButton, ui::DefaultButton::Second);
    EXPECT_EQ(count(c, QStringLiteral("SELECT COUNT(*) FROM AantallenCodes")), 2);

    // ST is the last of the two rows, which makes this the case where no following row can become
    // current.
    ASSERT_TRUE(f.selectRow(1));
    ASSERT_EQ(f.listValue(QStringLiteral("Code")).toString(), QStringLiteral("ST"));
    // The line break comes straight after "verwijderd.", so a code without quantity lines gets no
    // sentence about them.
    script->expectMessage(ui::Answer::Yes, QStringLiteral("Code ST (Stuks) wordt verwijderd.\r\n"));
    f.CmdVerwijderen_Click();
    ASSERT_EQ(f.list().recordCount(), 1);
    EXPECT_EQ(f.listValue(QStringLiteral("Code")).toString(), QStringLiteral("KG"));

    // No row is selected before this deletion: KG became current when ST went. Part of the message
    // is enough for the script; the full wording was checked above.
    script->expectMessage(ui::Answer::Yes, QStringLiteral("3 aantallijnen"));
    f.CmdVerwijderen_Click();
    EXPECT_EQ(count(c, QStringLiteral("SELECT COUNT(*) FROM AantallenCodes")), 0);
    EXPECT_TRUE(f.mblnNieuw);               // the blank row stands ready
    EXPECT_TRUE(f.TxtCode->text().isEmpty());
    // The 2 purchase lines and the 1 sales line still carry the old key, so the deletion neither
    // removes nor clears them.
    EXPECT_EQ(count(c, QStringLiteral("SELECT COUNT(*) FROM InkoopAantallen WHERE AantallenCodesID = ?"), {kg}), 2);
    EXPECT_EQ(count(c, QStringLiteral("SELECT COUNT(*) FROM VerkoopAantallen WHERE AantallenCodesID = ?"), {kg}), 1);
    // Fails if a scripted message did not come, and prints what is still waiting.
    EXPECT_TRUE(script->allConsumed()) << script->pending().toStdString();
}

// The question before the deletion of quantity lines names the book, year, range and how much;
// its default is No.
TEST_F(SmallWindows, SchrappenQuestion)
{
    ui::ScriptedScope script;
    db::Connection c = dossier->connect();
    const registerstest::Books b(c);
    core::g.gintBoekjaar = 2024;
    for (int nr : {7, 9}) {
        const qint64 id = insert(c, QStringLiteral("INSERT INTO VerkoopboekMaster (DagboekenID, BoekmaandenID, Factuurnr, Bedrag) VALUES (1, ?, ?, 1)"),
                                 {b.months[2].BoekmaandenID, nr});
        // Invoice 7 gets 7 - 5 = 2 lines and invoice 9 gets 4, so the question must speak of 2
        // documents and 6 lines. Both numbers lie on the bounds, which makes the range inclusive
        // at either end.
        for (int i = 0; i < nr - 5; ++i)
            insert(c, QStringLiteral("INSERT INTO VerkoopAantallen (VerkoopboekMasterID, Aantal) VALUES (?, 1)"), {id});
    }
    registers::FrmAantallenSchrappen w;
    w.mintVerkoopInkoopboek = 0;
    w.activate();
    w.TxtVanFactuurnr->setText(QStringLiteral("7"));
    w.TxtTotFactuurnr->setText(QStringLiteral("9"));
    script->expectMessage(ui::Answer::No, QStringLiteral("Van de verkoopdocumenten van boekjaar 2024 met factuurnr 7 tot 9 (2 documenten) "
                                                         "worden 6 aantallijnen geschrapt.\r\nDoorgaan (Uitvoeren)"));
    w.CmdOK_Click();
    ASSERT_EQ(script->messages().size(), 1);
    EXPECT_EQ(script->messages().back().defaultButton, ui::DefaultButton::Second);
    EXPECT_EQ(count(c, QStringLiteral("SELECT COUNT(*) FROM VerkoopAantallen")), 6);
}

// The purchase history's selection as the dialog reads it.
TEST_F(SmallWindows, HistorySelection)
{
    ui::ScriptedScope script;
    db::Connection c = dossier->connect();
    const qint64 land = insert(c, QStringLiteral("INSERT INTO Landen (LandCode, Naam) VALUES ('NL', 'Nederland')"));
    core::g.gdteEersteBoekmaand = QDate(2024, 1, 1);
    core::g.gdteDatum = QDate(2024, 3, 15);
    registers::FrmInkoopboekHistoriek0 f;
    f.activate();
    // CmdOK_Click hands over a viewer that the caller must delete. They are collected here so that
    // earlier ones stay valid for comparison, and they are destroyed before the dialog because
    // they are declared after it.
    std::vector<std::unique_ptr<registers::FrmInkoopboekHistoriek1>> viewers;
    // Returns null when the dialog refused the input.
    auto ok = [&]() -> registers::FrmInkoopboekHistoriek1* {
        registers::FrmInkoopboekHistoriek1* v = f.CmdOK_Click();
        if (v)
            viewers.emplace_back(v);
        return v;
    };
    // Chooses by the visible text; a text that is not in the list gives index -1, which leaves the
    // box without a selection.
    auto choose = [&](const QString& order) { f.CmbSorteringMain->setCurrentIndex(f.CmbSorteringMain->findText(order)); };

    // "Omschrijving": an empty text is refused, blanks are a text.
    choose(QStringLiteral("Omschrijving"));
    // Under this order TxtVanArtikelcode holds the text to look for, which is why the message
    // about that field speaks of "Omschrijving".
    script->expectMessage(ui::Answer::OK, QStringLiteral("Omschrijving: niet leeg"));
    EXPECT_EQ(ok(), nullptr);
    f.TxtVanArtikelcode->setText(QStringLiteral("  "));
    registers::FrmInkoopboekHistoriek1* v = ok();
    ASSERT_TRUE(v);
    EXPECT_EQ(v->selectie.vanArtikelcode, QStringLiteral("  "));

    // By name the number fields are not read; by number the name fields are not passed.
    choose(QStringLiteral("Artikel"));
    // "abc" is no number, yet OK goes through, because by name this field is left alone.
    f.TxtVanRefnr->setText(QStringLiteral("abc"));
    f.TxtVanNaam->setText(QStringLiteral("Bakker"));
    v = ok();
    ASSERT_TRUE(v);
    EXPECT_FALSE(v->selectie.opNummer);
    EXPECT_EQ(v->selectie.vanNaam, QStringLiteral("Bakker"));
    // Index 1 switches to selection by number. The same "abc" is now read and refused.
    f.CmbSortering->setCurrentIndex(1);
    script->expectMessage(ui::Answer::OK, QStringLiteral("Leveranciersnummer: een geheel getal"));
    EXPECT_EQ(ok(), nullptr);
    EXPECT_EQ(script->messages().back().title, QStringLiteral("CmdOK_Click"));
    f.TxtVanRefnr->setText(QStringLiteral("801"));
    f.TxtTotRefnr->setText(QStringLiteral("805"));
    v = ok();
    ASSERT_TRUE(v);
    EXPECT_TRUE(v->selectie.opNummer);
    EXPECT_EQ(v->selectie.vanRefnr, 801);
    // "Bakker" is still in its field, but by number it does not reach the viewer.
    EXPECT_TRUE(v->selectie.vanNaam.isEmpty());

    // Invoice numbers: empty and 0 give no bound, a text is refused.
    struct Bound { const char* van; const char* tot; qint32 a, b; bool refused; };
    // "12a" must be refused as a whole and not read as 12, while "0" with "12" gives an open start
    // and 12 as the end.
    const Bound bounds[] = {{"", "", 0, 0, false}, {"0", "12", 0, 12, false}, {"12a", "", 0, 0, true}};
    for (const Bound& k : bounds) {
        SCOPED_TRACE(k.van);
        f.TxtVanVolgnr->setText(QString::fromLatin1(k.van));
        f.TxtTotVolgnr->setText(QString::fromLatin1(k.tot));
        if (k.refused)
            script->expectMessage(ui::Answer::OK, QStringLiteral("Factuurnummer: een geheel getal"));
        v = ok();
        ASSERT_EQ(v == nullptr, k.refused);
        if (v) {
            EXPECT_EQ(v->selectie.vanFactuurnr, k.a);
            EXPECT_EQ(v->selectie.totFactuurnr, k.b);
        }
    }
    // Clears the "12a" of the last case, which would make the later OKs fail.
    f.TxtVanVolgnr->clear();

    // The totalised box follows the order; "Datum" selects by date.
    f.ChkGetotaliseerd->setChecked(true);
    // This order unticks and disables the box. Going back to "Artikel" enables it again but does
    // not bring the tick back.
    choose(QStringLiteral("Factuurnummer"));
    EXPECT_FALSE(f.ChkGetotaliseerd->isChecked());
    EXPECT_FALSE(f.ChkGetotaliseerd->isEnabled());
    choose(QStringLiteral("Artikel"));
    EXPECT_TRUE(f.ChkGetotaliseerd->isEnabled());
    EXPECT_FALSE(f.ChkGetotaliseerd->isChecked());
    EXPECT_FALSE(f.ChkDatum->isChecked());
    choose(QStringLiteral("Datum"));
    EXPECT_TRUE(f.ChkDatum->isChecked());
    EXPECT_TRUE(f.TxtVanDatum->isEnabled() && f.TxtTotDatum->isEnabled());
    EXPECT_FALSE(f.ChkGetotaliseerd->isEnabled());
    // 31 February must be refused and not rolled over into March.
    f.TxtTotDatum->setText(QStringLiteral("31-02-2024"));
    script->expectMessage(ui::Answer::OK, QStringLiteral("Datum: geen geldige datum"));
    EXPECT_EQ(ok(), nullptr);
    // A valid date again, as 2024 is a leap year; the next OKs need it and the last viewer is
    // checked against it.
    f.TxtTotDatum->setText(QStringLiteral("29-02-2024"));

    // A country deleted since the list was filled gives no country filter; two OKs, two viewers.
    f.CmbLand->setCurrentIndex(f.CmbLand->findData(qint32(land)));
    registers::FrmInkoopboekHistoriek1* first = ok();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->selectie.landCode, QStringLiteral("NL"));
    // The dialog still has the country selected, so the empty code of the second viewer shows that
    // OK looks the country up in the table again.
    c.execute(QStringLiteral("DELETE FROM Landen WHERE LandenID = ?"), {land});
    f.TxtSubtitel->setText(QStringLiteral("Tweede"));
    registers::FrmInkoopboekHistoriek1* second = ok();
    ASSERT_TRUE(second);
    EXPECT_NE(first, second);
    EXPECT_TRUE(second->selectie.landCode.isEmpty());
    // The subtitle typed after the first OK must not show up in the first viewer: it holds its own
    // copy of the choices.
    EXPECT_EQ(first->selectie.subtitel, QString());
    EXPECT_EQ(second->selectie.subtitel, QStringLiteral("Tweede"));
    EXPECT_EQ(second->selectie.totDatum, QDate(2024, 2, 29));
    EXPECT_TRUE(script->allConsumed()) << script->pending().toStdString();
}

// Without a current year the month fields start empty and the viewer says so instead of a report;
// two OKs give two viewers, each with its own choices.
TEST_F(SmallWindows, QuantitiesWithoutYear)
{
    ui::ScriptedScope script;
    // The reset globals hold no current year and this test sets none. The caller owns the returned
    // dialog.
    std::unique_ptr<registers::AantallenDialog> d(registers::newAantallenDialog(registers::AantallenSoort::PerPartij, 1));
    d->activate();
    // The field may still show the separator of its month-year pattern, so dashes and blanks are
    // taken out before it is called empty.
    EXPECT_TRUE(d->TxtVanMaand->text().remove(QLatin1Char('-')).trimmed().isEmpty()) << d->TxtVanMaand->text().toStdString();
    script->expectMessage(ui::Answer::OK, QStringLiteral("Maand: geen geldige maand"));
    // OK does not refuse here: the viewer is made and returned, and it is the viewer that reports
    // the month, as the title "Form_Activate" shows.
    std::unique_ptr<registers::AantallenViewer> v(d->CmdOK_Click());
    ASSERT_TRUE(v);
    EXPECT_EQ(script->messages().back().title, QStringLiteral("Form_Activate"));
    EXPECT_EQ(v->Report, nullptr);

    d->TxtVanMaand->setText(QStringLiteral("01-2024"));
    d->TxtTotMaand->setText(QStringLiteral("02-2024"));
    d->ChkTotaliseer->setChecked(true);
    std::unique_ptr<registers::AantallenViewer> a(d->CmdOK_Click());
    // The controls are changed while the first viewer is alive. It must keep 02-2024 and its tick,
    // which it would lose if it read the dialog later.
    d->TxtTotMaand->setText(QStringLiteral("12-2024"));
    d->ChkTotaliseer->setChecked(false);
    // Index 1 selects by number, so the bounds 3 and 9 count for the second viewer while the first
    // stays on names.
    d->CmbSortering->setCurrentIndex(1);
    d->TxtVanRefnr->setText(QStringLiteral("3"));
    d->TxtTotRefnr->setText(QStringLiteral("9"));
    std::unique_ptr<registers::AantallenViewer> b(d->CmdOK_Click());
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->mstrTotMaand, QStringLiteral("02-2024"));
    EXPECT_TRUE(a->mblnTotaliseer);
    EXPECT_EQ(a->bereik, registers::PartijBereik::Naam);
    EXPECT_EQ(b->mstrTotMaand, QStringLiteral("12-2024"));
    EXPECT_FALSE(b->mblnTotaliseer);
    EXPECT_EQ(b->bereik, registers::PartijBereik::Nummer);
    EXPECT_EQ(b->mlngTotRefnr, 9);
    EXPECT_TRUE(script->allConsumed()) << script->pending().toStdString();
}

} // namespace
