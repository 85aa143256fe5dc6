// Both register windows, offscreen: the save checks, the counter, pending input on close and
// reloads, the kept language, masks on focus and the pick dialogs; on a file dossier, and from
// tests/pg on a server one.
#include "PartyCases.h"

#include "core/Globals.h"
#include "masterdata/FrmLanden.h"
#include "parties/customers/FrmKlanten.h"
#include "parties/openitems/FrmAfdrukkenRekeningen3.h"
#include "parties/suppliers/FrmLeveranciers.h"
#include "platform/ui/Form.h"
#include "platform/ui/Picker.h"
#include "platform/report/Report.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/ScriptedResponder.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QTableView>
#include <functional>
#include <tuple>
#include <gtest/gtest.h>

using namespace partytest;
using parties::PartyForm;

namespace {

QStringList texts(const ui::ScriptedResponder& s)
{
    QStringList out;
    for (const auto& m : s.messages())
        out << m.text;
    return out;
}

void focus(QWidget* w, QEvent::Type t)
{
    QFocusEvent e(t, Qt::OtherFocusReason);
    QApplication::sendEvent(w, &e);
}

class Windows : public ::testing::TestWithParam<Kind> {
protected:
    void SetUp() override
    {
        core::resetGlobals();
        dossier = std::make_unique<testsupport::EngineDossier>();
        c = core::OpenDossier();
        const auto& r = parties::reg(k());
        c.execute(QStringLiteral("UPDATE ParametersBoekhouding SET %1 = 57").arg(r.counter));
        addParty(c, k(), 10, "Bestaande Partij", "ISOcode, BTWnr", {"BE", "0123-456-749"});
    }
    void TearDown() override
    {
        form.reset();
        c.close();
        dossier.reset();
        core::resetGlobals();
    }
    Kind k() const { return GetParam(); }
    std::unique_ptr<PartyForm> make()
    {
        if (k() == Kind::Klant)
            return std::make_unique<parties::FrmKlanten>();
        return std::make_unique<parties::FrmLeveranciers>();
    }
    PartyForm& open()
    {
        form = make();
        form->activate();
        return *form;
    }
    qint64 counter() { return parties::readCounter(c, k()); }
    qint64 count() { return c.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(parties::reg(k()).table)).toLong(); }
    void type(const char* name, const QString& text) { form->field(QString::fromLatin1(name))->setText(text); }
    bool selectRefnr(int n)
    {
        db::Recordset r = form->list().clone();
        return r.find(QStringLiteral("Refnr = %1").arg(n)) && form->selectRow(r.absolutePosition() - 1);
    }

    std::unique_ptr<testsupport::EngineDossier> dossier;
    db::Connection c;
    std::unique_ptr<PartyForm> form;
};

TEST_P(Windows, SaveChecksShowInOrderAndNothingIsStored)
{
    ui::ScriptedScope script;
    PartyForm& f = open();
    const qint64 before = count();
    f.CmdNieuw_Click();
    type("TxtRefnr", "");
    type("TxtNaam", "");
    type("TxtIBAN", "BE71096123456769");
    for (int i = 0; i < 3; ++i)
        script->expectMessage(ui::Answer::OK);
    EXPECT_FALSE(f.CmdOpslaan_Click());
    EXPECT_EQ(texts(script.script()), QStringList({"Nr: niet leeg en numerisch", "Naam: niet leeg", "Vul zowel IBAN als BIC in"}));
    for (const auto& m : script->messages())
        EXPECT_EQ(m.title, "Opslaan");
    EXPECT_EQ(count(), before);
    EXPECT_TRUE(f.mblnNieuw);                       // what was typed stays
    EXPECT_EQ(f.field("TxtIBAN")->text(), "BE71096123456769");

    // a number another party holds is refused too
    type("TxtRefnr", "10");
    type("TxtNaam", "Tweede");
    type("TxtIBAN", "");
    script->expectMessage(ui::Answer::OK, "heeft dit nummer al");
    EXPECT_FALSE(f.CmdOpslaan_Click());
    type("TxtRefnr", "57");
    EXPECT_TRUE(f.CmdOpslaan_Click());
    EXPECT_EQ(count(), before + 1);
    EXPECT_FALSE(f.mblnNieuw);
    EXPECT_EQ(f.list().value("Refnr").toLong(), 57);     // the saved party is current
    EXPECT_EQ(f.current().value("LandCode").toString(), "B");   // the proposed country was stored
}

// An IBAN whose bank code the BIC table lacks is saved with a BIC of Belgian form.
TEST_P(Windows, AnIbanOfABankTheTableLacksIsSavedWithABicOfItsForm)
{
    ui::ScriptedScope script;
    PartyForm& f = open();
    f.CmdNieuw_Click();
    type("TxtNaam", "Nieuwe bank");
    type("TxtIBAN", "BE98539000006393");
    EXPECT_TRUE(ui::runValidate(f.field("TxtIBAN")));
    type("TxtBIC", "abcdnlbb");
    script->expectMessage(ui::Answer::OK, "BIC: 8 of 11");
    EXPECT_FALSE(ui::runValidate(f.field("TxtBIC")));
    type("TxtBIC", "abcdbebb");
    EXPECT_TRUE(ui::runValidate(f.field("TxtBIC")));
    EXPECT_TRUE(f.CmdOpslaan_Click()) << texts(script.script()).join(" / ").toStdString();
    EXPECT_EQ(f.current().value("IBAN").toString(), "BE98539000006393");
    EXPECT_EQ(f.current().value("BIC").toString(), "ABCDBEBB");
}

TEST_P(Windows, CounterOfANewPartyIsGivenBackOnlyWhileStillTheLast)
{
    struct Case { const char* what; int othersTaking; QString field; qint64 after; };
    const Case cases[] = {{"no one else", 0, "57", 57}, {"another took 58", 1, "57", 59}, {"changed to 70", 0, "70", 58}};
    for (const Case& cs : cases) {
        parties::setCounter(c, k(), 57);
        ui::ScriptedScope script;
        PartyForm& f = open();
        f.CmdNieuw_Click();
        f.CmdNieuw_Click();                         // a second one takes no number
        EXPECT_EQ(f.field("TxtRefnr")->text(), "57") << cs.what;
        EXPECT_EQ(counter(), 58) << cs.what;
        for (int i = 0; i < cs.othersTaking; ++i)
            parties::takeNumber(c, k());
        type("TxtRefnr", cs.field);
        script->expectMessage(ui::Answer::No, "Opslaan");
        EXPECT_TRUE(f.unload()) << cs.what;
        EXPECT_EQ(script->messages().last().title, "Huidig record - " + f.windowTitle());
        EXPECT_EQ(counter(), cs.after) << cs.what;
    }
}

TEST_P(Windows, ACloseWhoseSaveFailsKeepsTheWindowAndTheTypedText)
{
    ui::ScriptedScope script;
    PartyForm& f = open();
    f.CmdNieuw_Click();
    type("TxtNaam", "");
    type("TxtAdres", "Kerkstraat 1");
    script->expectMessage(ui::Answer::Yes, "Opslaan");
    script->expectMessage(ui::Answer::OK, "Naam: niet leeg");
    EXPECT_FALSE(f.unload());
    EXPECT_TRUE(f.isLoaded());
    EXPECT_EQ(f.field("TxtAdres")->text(), "Kerkstraat 1");
    EXPECT_EQ(counter(), 58);
}

TEST_P(Windows, PendingEditsAreOfferedBeforeASortOrRefresh)
{
    ui::ScriptedScope script;
    PartyForm& f = open();
    ASSERT_TRUE(selectRefnr(10));
    type("TxtAdres", "Nieuwe straat 2");
    script->expectMessage(ui::Answer::Yes, "Opslaan");
    f.sortBy(parties::kSortNr);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT Adres FROM %1 WHERE Refnr = 10").arg(parties::reg(k()).table)).toString(),
              "Nieuwe straat 2");

    // No drops the edit; a new party gives its number back
    ASSERT_TRUE(selectRefnr(10));
    type("TxtAdres", "Weg ermee");
    script->expectMessage(ui::Answer::No, "Opslaan");
    f.MnuRefresh_Click();
    ASSERT_TRUE(selectRefnr(10));
    EXPECT_EQ(f.field("TxtAdres")->text(), "Nieuwe straat 2");
    f.CmdNieuw_Click();
    EXPECT_EQ(counter(), 58);
    script->expectMessage(ui::Answer::No, "Opslaan");
    f.MnuRefresh_Click();
    EXPECT_EQ(counter(), 57);
    EXPECT_FALSE(f.mblnNieuw);

    // an untouched window reloads without a question, and closes without one
    f.MnuRefresh_Click();
    EXPECT_TRUE(f.unload());
}

TEST_P(Windows, EditsOfARowLeftInTheListAreKeptAndOffered)
{
    addParty(c, k(), 11, "Zweede Partij");
    ui::ScriptedScope script;
    PartyForm& f = open();
    ASSERT_TRUE(selectRefnr(10));
    type("TxtAdres", "Eerste adres");
    ASSERT_TRUE(selectRefnr(11));
    EXPECT_NE(f.field("TxtAdres")->text(), "Eerste adres");
    ASSERT_TRUE(selectRefnr(10));
    EXPECT_EQ(f.field("TxtAdres")->text(), "Eerste adres");     // kept in the row
    ASSERT_TRUE(selectRefnr(11));
    script->expectMessage(ui::Answer::Yes, "Opslaan");
    EXPECT_TRUE(f.unload());
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT Adres FROM %1 WHERE Refnr = 10").arg(parties::reg(k()).table)).toString(),
              "Eerste adres");
}

// The grid shows the name typed into a row that was left; saving that row writes what was typed
// over the party as stored, its other columns as they were.
TEST_P(Windows, ARowLeftWithATypedNameShowsItAndSavesOverTheStoredParty)
{
    const auto& r = parties::reg(k());
    c.execute(QStringLiteral("UPDATE %1 SET Naam2 = 'Tweede naam', Memo = 'oud memo' WHERE Refnr = 10").arg(r.table));
    addParty(c, k(), 11, "Zweede Partij");
    ui::ScriptedScope script;
    PartyForm& f = open();
    ASSERT_TRUE(selectRefnr(10));
    EXPECT_EQ(f.field("TxtNaam2")->text(), "Tweede naam");   // read whole when shown
    type("TxtNaam", "Andere Naam");
    ASSERT_TRUE(selectRefnr(11));
    QStringList names;
    for (int row = 0; row < f.DataGrid1->model()->rowCount(); ++row)
        names << f.DataGrid1->model()->index(row, 0).data().toString();
    EXPECT_TRUE(names.contains("Andere Naam")) << names.join(", ").toStdString();
    script->expectMessage(ui::Answer::Yes, "Opslaan");
    EXPECT_TRUE(f.unload());
    const db::Recordset saved = parties::readParty(c, k(), c.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE Refnr = 10")
                                                                        .arg(r.key, r.table)).toLong());
    ASSERT_FALSE(saved.eof());
    EXPECT_EQ(saved.value("Naam").toString(), "Andere Naam");
    EXPECT_EQ(saved.value("Naam2").toString(), "Tweede naam");
    EXPECT_EQ(saved.value("Memo").toString(), "oud memo");
    EXPECT_EQ(saved.value("BTWnr").toString(), "0123-456-749");
}

TEST_P(Windows, SavingKeepsTheLanguageOfAnExistingParty)
{
    const auto& r = parties::reg(k());
    c.execute("INSERT INTO Talen (TalenID, Taal) VALUES (2, 'Frans')");
    c.execute(QStringLiteral("UPDATE %1 SET TalenID = 2 WHERE Refnr = 10").arg(r.table));
    ui::ScriptedScope script;
    PartyForm& f = open();
    ASSERT_TRUE(selectRefnr(10));
    type("TxtNaam", "Hernoemd");
    EXPECT_TRUE(f.CmdOpslaan_Click());
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT TalenID FROM %1 WHERE Refnr = 10").arg(r.table)).toLong(), 2);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT Naam FROM %1 WHERE Refnr = 10").arg(r.table)).toString(), "Hernoemd");
}

TEST_P(Windows, MasksOnlyWhileTheBoxHasTheFocus)
{
    ui::ScriptedScope script;
    PartyForm& f = open();
    struct Case { const char* box; const char* codeField; QString code; QString mask; };
    const Case cases[] = {{"TxtBTWnr", "TxtISOcode", "BE", "####-###-###"}, {"TxtBTWnr", "TxtISOcode", "NL", ""},
                          {"TxtBanknr", "TxtLand", "B", "###-#######-##"}, {"TxtBanknr", "TxtLand", "F", ""}};
    for (const Case& cs : cases) {
        type(cs.codeField, cs.code);
        QLineEdit* box = f.field(cs.box);
        box->clear();
        focus(box, QEvent::FocusIn);
        EXPECT_EQ(box->inputMask().section(';', 0, 0), cs.mask) << cs.box << " " << cs.code.toStdString();
        focus(box, QEvent::FocusOut);
        EXPECT_EQ(box->inputMask(), "") << cs.box;
        EXPECT_EQ(box->text(), cs.mask.isEmpty() ? QString() : QString(cs.mask).replace('#', '_')) << cs.box;
    }
}

TEST_P(Windows, DeletingAPartyStillInUseIsRefused)
{
    const Documents docs(c, k());
    ui::ScriptedScope script;
    PartyForm& f = open();
    f.list().moveFirst();
    ASSERT_TRUE(f.list().find(QStringLiteral("%1 = %2").arg(parties::reg(k()).key).arg(docs.party)));
    script->expectMessage(ui::Answer::OK, "In gebruik: kan niet verwijderd worden");
    f.selectRow(f.list().absolutePosition() - 1);
    f.CmdVerwijderen_Click();
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(parties::reg(k()).table, parties::reg(k()).key),
                       {docs.party}).toLong(), 1);
}

TEST_P(Windows, FilterOfTwoConditionsAndNotFound)
{
    addParty(c, k(), 11, "Smet Gent");
    addParty(c, k(), 12, "Smet Brugge");
    ui::ScriptedScope script;
    PartyForm& f = open();
    const int all = f.list().recordCount();
    f.MnuFilterPlaatsen_Click();
    EXPECT_TRUE(f.mblnFilter);
    EXPECT_FALSE(f.hasCurrentRow() && f.field("TxtNaam")->text() != "");
    f.mstrFilter.andAlso(*parties::filterCondition(k(), "TxtNaam", "smet"));
    f.mblnFilter = false;
    f.RefreshList();
    EXPECT_EQ(f.list().recordCount(), 2);
    f.mstrFilter.andAlso(*parties::filterCondition(k(), "TxtNaam", "brugge"));
    f.RefreshList();
    EXPECT_EQ(f.list().recordCount(), 1);
    f.mstrFilter.andAlso(*parties::filterCondition(k(), "TxtNaam", "o'neil"));
    script->expectMessage(ui::Answer::OK, "Niet gevonden");
    f.RefreshList();
    EXPECT_EQ(script->messages().last().title, "Filter plaatsen");
    EXPECT_EQ(f.list().recordCount(), all);
    EXPECT_TRUE(f.mstrFilter.isEmpty());
}

TEST_P(Windows, AnEmptyRegisterOpensOnANewPartyThatCountsOnceTypedInto)
{
    c.execute("UPDATE ParametersBoekhouding SET KlantenID_Dagontvangsten = NULL");
    c.execute(QStringLiteral("DELETE FROM %1").arg(parties::reg(k()).table));
    {
        ui::ScriptedScope script;                   // no box expected
        PartyForm& f = open();
        EXPECT_TRUE(f.mblnNieuw);
        EXPECT_EQ(f.field("TxtRefnr")->text(), "57");
        EXPECT_EQ(counter(), 58);
        EXPECT_TRUE(f.unload());
        EXPECT_EQ(counter(), 57);                   // untouched: given back without a question
    }
    ui::ScriptedScope script;
    PartyForm& f = open();
    type("TxtNaam", "Eerste");
    script->expectMessage(ui::Answer::Yes, "Opslaan");
    EXPECT_TRUE(f.unload());
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(counter(), 58);
}

// The barcode label opens in a viewer for the saved current party only: Code 128 of its number
// under its name; a new party prints nothing and asks nothing.
TEST_P(Windows, BarcodeLabelOfTheSavedCurrentParty)
{
    addParty(c, k(), 27, "Zeven", "Aanhef, Naam2", {"NV", "Afdeling Zeven"});
    ui::ScriptedScope script;                       // no box expected
    PartyForm& f = open();
    const QString name = k() == Kind::Klant ? "KlantenBarcodes" : "LeveranciersBarcodes";
    for (auto [refnr, naam, naam2] : {std::tuple{27, "NV Zeven", "Afdeling Zeven"}, std::tuple{10, "Bestaande Partij", ""}}) {
        ASSERT_TRUE(selectRefnr(refnr));
        delete f.lastViewer_.data();
        f.MnuBarcode_Click();
        auto* v = qobject_cast<report::ReportViewer*>(f.lastViewer_.data());
        ASSERT_NE(v, nullptr) << refnr;
        EXPECT_EQ(v->reportSource()->definition().name, name);
        EXPECT_EQ(v->windowTitle(), name);
        const report::Document& doc = v->document();
        const QString text = doc.toPlainText();
        EXPECT_TRUE(text.contains(QStringLiteral("Code 128 %1").arg(refnr))) << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromLatin1(naam))) << text.toStdString();
        if (*naam2) {
            EXPECT_TRUE(text.contains(QString::fromLatin1(naam2)));
        }
        int barcodes = 0;
        for (int i = 0; i < doc.pageCount(); ++i)
            for (const report::PageItem& it : doc.page(i).items)
                barcodes += it.kind == report::PageItem::Kind::Barcode;
        EXPECT_EQ(barcodes, 1);
    }
    delete f.lastViewer_.data();
    f.CmdNieuw_Click();
    f.MnuBarcode_Click();
    EXPECT_TRUE(f.lastViewer_.isNull());
}

// The statement tabs print through the account printout, for the shown party only: its open
// documents on "Openstaande rekening", all of them on the next tab; another party's stays out.
TEST_P(Windows, StatementTabsOpenTheAccountPrintoutOfTheShownParty)
{
    const Documents docs(c, k());
    const auto& r = parties::reg(k());
    const qint64 other = c.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE Refnr = 501").arg(r.key, r.table)).toLong();
    c.execute(QStringLiteral("INSERT INTO %1 (DagboekenID, BoekmaandenID, Factuurnr, Datum, Bedrag, Soort, DocumentTypesID, "
                             "Openstaand, %2) SELECT DagboekenID, BoekmaandenID, 9, Datum, 70, Soort, DocumentTypesID, Openstaand, ? "
                             "FROM %1 WHERE %1ID = ?")
                  .arg(r.documents, r.key),
              {other, docs.f4});
    ui::ScriptedScope script;                       // no box expected
    PartyForm& f = open();
    ASSERT_TRUE(selectRefnr(500));
    const int klantOfLeverancier = k() == Kind::Klant ? 0 : 1;
    for (auto [tab, openOnly, numbers] : {std::tuple{2, true, QStringList{"1", "3", "4"}},
                                          std::tuple{3, false, QStringList{"1", "2", "3", "4"}}}) {
        SCOPED_TRACE(tab);
        f.TabStrip1->setCurrentIndex(tab);
        f.MnuAfdrukken->trigger();
        auto* w = qobject_cast<parties::openitems::FrmAfdrukkenRekeningen3*>(f.lastViewer_.data());
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->mintKlantOfLeverancier, klantOfLeverancier);
        EXPECT_EQ(w->mlngKlantenID, docs.party);
        EXPECT_TRUE(w->mblnVolledig);
        EXPECT_EQ(w->mintAfdruk, 0);
        EXPECT_EQ(w->mblnOpenstaand, openOnly);
        const auto rep = w->build();
        EXPECT_EQ(rep->text(report::Definition::TitleText), parties::openitems::AccountsTitle(klantOfLeverancier, openOnly));
        const report::Table t = rep->data();
        QStringList got;
        for (const auto& row : t.rows)
            got << row[t.column("Factuurnr")].toString();
        got.sort();
        got.removeDuplicates();
        EXPECT_EQ(got, numbers);
        delete w;
    }
}

INSTANTIATE_TEST_SUITE_P(BothWindows, Windows, ::testing::Values(Kind::Klant, Kind::Leverancier),
                         [](const auto& info) { return std::string(name(info.param)); });

// ---- Picks -----------------------------------------------------------------------------

class Picks : public ::testing::Test {
protected:
    void SetUp() override
    {
        core::resetGlobals();
        dossier = std::make_unique<testsupport::EngineDossier>();
        c = core::OpenDossier();
        const qint64 gent = insert(c, "INSERT INTO Gemeenten (Postnr, Gemeente) VALUES ('9000', 'Gent')");
        const qint64 acc = account(c, "700000");
        c.execute("DELETE FROM Klanten");
        klant = addParty(c, Kind::Klant, 20, "Alfa", "Naam2, LandenID, GemeentenID, RekeningenID, Betalingsdagen, Saldo",
                         {"Tweede lijn", 1, gent, acc, 30, 12.5});
        belg = addParty(c, Kind::Klant, 21, "Beta", "LandenID", {1});
        leverancier = addParty(c, Kind::Leverancier, 30, "Gamma", "Banknr, LandenID, GemeentenID, RekeningenID3",
                               {"001-2345678-03", 1, gent, acc});
    }
    void TearDown() override
    {
        c.close();
        dossier.reset();
        core::resetGlobals();
    }
    std::unique_ptr<testsupport::EngineDossier> dossier;
    db::Connection c;
    qint64 klant = 0, belg = 0, leverancier = 0;
};

TEST_F(Picks, CustomerPickHandsBackTheRowAndNothingAfterNoChoice)
{
    ui::ScriptedScope script;
    auto& f = parties::FrmKlanten::shared();
    script->expectModal([&](QWidget*) {
        f.activate();
        EXPECT_EQ(f.list().value("StrippedNaam").toString(), "ALFA");
        f.CmdKies_Click();
        return 0;
    });
    auto k = parties::pickKlant({2, "al"});
    ASSERT_TRUE(k.has_value());
    EXPECT_EQ(k->gs_KlantenID, klant);
    EXPECT_EQ(k->gs_Refnr, 20);
    EXPECT_EQ(k->gs_Naam2, "Tweede lijn");
    EXPECT_EQ(k->gs_Woonplaats, "9000  Gent");
    EXPECT_EQ(k->gs_Rekeningnr, "700000");
    EXPECT_EQ(k->gs_Betalingsdagen.toLong(), 30);
    EXPECT_TRUE(k->gs_BTWcodes_VerkoopID.isNull());
    EXPECT_TRUE(k->gs_BetalingsvoorwaardenID.isNull());
    EXPECT_EQ(k->mlngKostenplaatsenID, 0);
    EXPECT_DOUBLE_EQ(k->gs_Saldo, 12.5);
    EXPECT_FALSE(f.isLoaded());

    // closed without a choice: nothing, the last outputs kept
    script->expectModal([&](QWidget*) {
        f.activate();
        EXPECT_EQ(f.keuze.gs_KlantenID, 0);
        f.unload();
        return 0;
    });
    EXPECT_FALSE(parties::pickKlant({1, ""}).has_value());
    EXPECT_EQ(f.keuze.gs_Naam, "Alfa");

    // a Belgian customer without postcode and town; an empty second name line
    script->expectModal([&](QWidget*) {
        f.activate();
        f.list().moveFirst();
        f.list().find("Refnr = 21");
        f.selectRow(f.list().absolutePosition() - 1);
        f.CmdKies_Click();
        return 0;
    });
    k = parties::pickKlant({1, ""});
    ASSERT_TRUE(k.has_value());
    EXPECT_EQ(k->gs_KlantenID, belg);
    EXPECT_EQ(k->gs_Woonplaats, "  ");
    EXPECT_EQ(k->gs_Naam2, "");
    EXPECT_TRUE(k->gs_RekeningenID.isNull());
    EXPECT_EQ(k->gs_Rekeningnr, "");
}

TEST_F(Picks, KiesIsRefusedForANewPartyAndPickersNest)
{
    ui::ScriptedScope script;
    auto& f = parties::FrmLeveranciers::shared();
    script->expectModal([&](QWidget*) {
        f.activate();
        f.CmdNieuw_Click();
        f.CmdKies_Click();
        EXPECT_TRUE(f.isLoaded());              // refused: the window stays
        // the country picker opens over the pick dialog
        script->expectModal([&](QWidget* w) {
            auto* landen = static_cast<masterdata::FrmLanden*>(w);
            landen->activate();
            landen->findFromFirst("LandCode = 'NL'");
            landen->CmdKies_Click();
            return 0;
        });
        script->expectMessage(ui::Answer::No, "Is deze leverancier BTW-plichtig ?");
        f.findChild<QPushButton*>("CmdKiesLand")->click();
        EXPECT_EQ(f.field("TxtLand")->text(), "NL");
        EXPECT_EQ(f.field("TxtISOcode")->text(), "NB");
        script->expectMessage(ui::Answer::No, "Opslaan");
        f.unload();
        return 0;
    });
    EXPECT_FALSE(parties::pickLeverancier({2, ""}).has_value());

    script->expectModal([&](QWidget*) {
        f.activate();
        f.CmdKies_Click();
        return 0;
    });
    const auto l = parties::pickLeverancier({1, ""});
    ASSERT_TRUE(l.has_value());
    EXPECT_EQ(l->gs_LeveranciersID, leverancier);
    EXPECT_EQ(l->mstrBanknr, "001-2345678-03");
    EXPECT_EQ(l->gs_Rekeningnr, "");
    EXPECT_FALSE(l->gs_RekeningenID3.isNull());
    EXPECT_TRUE(l->gs_RekeningenID2.isNull());
    EXPECT_EQ(l->gs_Woonplaats, "9000  Gent");
}

// "CarPass": one text block per number plate in the customer's info, each with the standard
// text and the chassis number asked for it.
class CarPass : public ::testing::Test {
protected:
    void SetUp() override
    {
        core::resetGlobals();
        dossier = std::make_unique<testsupport::EngineDossier>();
        c = core::OpenDossier();
        addParty(c, Kind::Klant, 40, "Garage Peeters");
    }
    void TearDown() override
    {
        form.reset();
        c.close();
        dossier.reset();
        core::resetGlobals();
    }
    void standard(const QString& text)
    {
        const qint64 car = insert(c, "INSERT INTO Tekstblokken (Code) VALUES ('CAR')");
        c.execute("INSERT INTO TekstblokOmschrijvingen (TekstblokkenID, TalenID, Omschrijving) VALUES (?, 1, ?)", {car, text});
    }
    parties::FrmKlanten& open(const QString& info)
    {
        form = std::make_unique<parties::FrmKlanten>();
        form->activate();
        form->field("TxtInfo")->setText(info);
        return *form;
    }
    // code -> stored text of every block but the standard one
    QMap<QString, QString> blocks()
    {
        QMap<QString, QString> out;
        db::Recordset rs = c.query("SELECT Tekstblokken.Code, TekstblokOmschrijvingen.Omschrijving FROM Tekstblokken "
                                   "LEFT JOIN TekstblokOmschrijvingen ON TekstblokOmschrijvingen.TekstblokkenID = "
                                   "Tekstblokken.TekstblokkenID WHERE Tekstblokken.Code <> 'CAR'");
        for (; !rs.eof(); rs.moveNext())
            out.insert(rs.value(0).toString(), rs.value(1).isNull() ? QStringLiteral("<geen tekst>") : rs.value(1).toString());
        return out;
    }
    std::unique_ptr<testsupport::EngineDossier> dossier;
    db::Connection c;
    std::unique_ptr<parties::FrmKlanten> form;
};

TEST_F(CarPass, EachNewPlateGetsTheStandardTextWithItsChassisNumber)
{
    standard("Wagen chassisnr: -- onderhoud");
    insert(c, "INSERT INTO Tekstblokken (Code) VALUES ('CARold-1')");
    ui::ScriptedScope script;
    auto& f = open("  1-abc-123  old-1 2-DEF-456,X ");
    script->expectInput(QStringLiteral("WVW1"), "Geef CHASSISNR op voor nummerplaat: 1-abc-123");
    script->expectInput(std::nullopt, "Geef CHASSISNR op voor nummerplaat: 2-DEF-456,X");   // Cancel
    f.CmdCarPass_Click();
    ASSERT_EQ(script->inputs().size(), 2);              // the empty piece and the existing plate ask nothing
    EXPECT_EQ(script->inputs()[0].title, "CarPass");
    EXPECT_EQ(blocks(), (QMap<QString, QString>{{"CAR1-abc-123", "WAGEN CHASSISNR: WVW1 -- ONDERHOUD"},
                                                 {"CAR2-DEF-456,X", "WAGEN CHASSISNR:  -- ONDERHOUD"},
                                                 {"CARold-1", "<geen tekst>"}}));

    // a second click finds every plate's block and asks nothing
    f.CmdCarPass_Click();
    EXPECT_EQ(script->inputs().size(), 2);
}

TEST_F(CarPass, AStandardTextWithoutMarkerIsStoredUpperCased)
{
    standard("Controle voertuig");
    ui::ScriptedScope script;
    auto& f = open("7-XYZ-789");
    script->expectInput(QStringLiteral("VF3"));
    f.CmdCarPass_Click();
    EXPECT_EQ(blocks(), (QMap<QString, QString>{{"CAR7-XYZ-789", "CONTROLE VOERTUIG"}}));
}

TEST_F(CarPass, WithoutTheStandardBlockNothingIsMadeAndAnEmptyInfoAsksNothing)
{
    ui::ScriptedScope script;
    auto& f = open("");
    f.CmdCarPass_Click();                               // no check, no message
    EXPECT_TRUE(script->messages().isEmpty());
    f.field("TxtInfo")->setText("1-ABC-123");
    script->expectMessage(ui::Answer::OK, "Tekstblok kan niet aangemaakt worden omdat de standaard tekstblok 'CAR' ontbreekt'");
    f.CmdCarPass_Click();
    EXPECT_EQ(script->messages().last().title, "CarPass");
    EXPECT_EQ(script->messages().last().icon, ui::Icon::Critical);
    EXPECT_TRUE(blocks().isEmpty());
}

TEST_F(Picks, TestsReplaceThePicker)
{
    ui::ScopedPick<parties::KlantPick, parties::KlantKeuze> fake([](const parties::KlantPick& r) {
        parties::KlantKeuze k;
        k.gs_KlantenID = 99;
        k.gs_Naam = r.start;
        return std::optional<parties::KlantKeuze>(k);
    });
    const auto k = parties::pickKlant({2, "xyz"});
    ASSERT_TRUE(k.has_value());
    EXPECT_EQ(k->gs_Naam, "xyz");
}

} // namespace
