/*
 * Tests the upkeep of sales journals at two levels. The first test calls SaveJournal and
 * DeleteJournal directly and lists the journals again after the calls to see what is really
 * stored. The second drives the dialog through its boxes, buttons, menus and keys, with the
 * answers to its message boxes scripted beforehand. Both need the account 400000 and an account
 * number length of 6 before a save can succeed, and both start from the journals VD and VD2.
 */
#include "Books.h"
#include "journals/sales/FrmVerkoopboekKeuze.h"
#include "journals/sales/JournalChoice.h"
#include "platform/ui/Form.h"
#include "platform/ui/ScriptedResponder.h"
#include "tests/support/Engines.h"

#include <QAction>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTableWidget>
#include <gtest/gtest.h>

VELORA_ON_BOTH_ENGINES();

using sales::Icon;
using sales::Melding;

namespace {

// Each test gets its own dossier, built after the globals are reset, so that a value such as the
// account number length set by the dialog test does not carry over into the next one.
class JournalChoice : public ::testing::Test {
protected:
    void SetUp() override
    {
        core::resetGlobals();
        dossier.emplace();
    }
    void TearDown() override { core::resetGlobals(); }
    std::optional<testsupport::EngineDossier> dossier;
};

// The first journal is protected, the field checks report together, a code outside the
// list's form or one another journal has is refused, every save ties the journal to the
// collective account, a journal in use stays.
TEST_F(JournalChoice, MaintenanceRules)
{
    db::Connection c = dossier->connect();
    const salestest::Books b(c);
    const QString cs = core::g.gstrConnection;
    const sales::JournalKind kind = sales::JournalKind::sales();
    // Saving links a journal to this account, so it is looked up first and added only if the
    // dossier does not have it yet. Its id is compared with the saved journal further down.
    db::Value collective = c.scalar(QStringLiteral("SELECT RekeningenID FROM Rekeningen WHERE Rekeningnr = '400000'"));
    if (collective.isNullOrEmpty())
        collective = salestest::insert(c, QStringLiteral("INSERT INTO Rekeningen (Rekeningnr, Omschrijving) VALUES ('400000', 'Klanten')"));

    auto codes = [&] {
        QStringList out;
        for (const sales::JournalRow& r : sales::ListJournals(cs, kind))
            out << r.code;
        return out;
    };
    EXPECT_EQ(codes(), (QStringList{"VD", "VD2"}));

    const Melding codeLeeg{QStringLiteral("Code: niet leeg"), QStringLiteral("Opslaan"), Icon::Information};
    const Melding omschrijvingLeeg{QStringLiteral("Omschrijving: niet leeg"), QStringLiteral("Opslaan"), Icon::Information};
    const Melding vorm{QStringLiteral("Code: VD gevolgd door ten hoogste 6 cijfers"), QStringLiteral("Opslaan"), Icon::Information};
    struct Case {
        const char* name;
        qint32 id;
        QString code, omschrijving;
        QVector<Melding> meldingen;
    };
    // Id 0 stands for a new journal. An empty code gives only the message about being empty, not
    // the one about its form as well, and a code of blanks counts as empty. The field messages
    // come in the order code, then description. "vd" clashes with VD because case is ignored.
    const Case refused[] = {
        {"the first journal", 1, "VD9", "Eerste",
         {{QStringLiteral("Het eerste verkoopdagboek kan niet gewijzigd worden"), QStringLiteral("Opslaan"), Icon::Critical}}},
        {"both empty", 0, "", "", {codeLeeg, omschrijvingLeeg}},
        {"a code of blanks", 0, "   ", "Derde", {codeLeeg}},
        {"a code without the prefix", 0, "abc", "Derde", {vorm}},
        {"letters after the prefix", 0, "VD3A", "Derde", {vorm}},
        {"seven digits", 0, "VD1234567", "Derde", {vorm}},
        {"a blank inside", 0, "VD 3", "Derde", {vorm}},
        {"a stored journal given another kind's code", qint32(b.vd2), "ID2", "Tweede", {vorm}},
        {"a code outside the form and no description", 0, "D", "", {vorm, omschrijvingLeeg}},
        {"another journal's code", qint32(b.vd2), "vd", "Tweede",
         {{QStringLiteral("Deze code bestaat reeds"), QStringLiteral("Opslaan"), Icon::Critical}}},
        {"a new journal with a taken code", 0, "VD2", "Derde",
         {{QStringLiteral("Deze code bestaat reeds"), QStringLiteral("Opslaan"), Icon::Critical}}},
    };
    for (const Case& k : refused) {
        SCOPED_TRACE(k.name);
        const sales::JournalSave r = sales::SaveJournal(cs, kind, k.id, k.code, k.omschrijving, 6);
        EXPECT_EQ(r.outcome, sales::Outcome::Refused);
        EXPECT_EQ(r.meldingen, k.meldingen);
        // A refusal must leave the list as it was, which also lets every case start from the same
        // two journals.
        EXPECT_EQ(codes(), (QStringList{"VD", "VD2"}));
    }

    // Another kind's form is its own.
    sales::JournalKind inkoop = kind;
    // Only the prefix is changed, so VD5, which fits the sales form, is now refused and the
    // message names ID.
    inkoop.prefix = QStringLiteral("ID");
    EXPECT_EQ(sales::SaveJournal(cs, inkoop, 0, QStringLiteral("VD5"), QStringLiteral("x"), 6).meldingen,
              (QVector<Melding>{{QStringLiteral("Code: ID gevolgd door ten hoogste 6 cijfers"), QStringLiteral("Opslaan"),
                                 Icon::Information}}));

    // Typed in small letters or with blanks behind it, the code is stored in the list's form.
    const sales::JournalSave added = sales::SaveJournal(cs, kind, 0, QStringLiteral("vd3  "), QStringLiteral("  "), 6);
    ASSERT_EQ(added.outcome, sales::Outcome::Saved);
    EXPECT_EQ(codes(), (QStringList{"VD", "VD2", "VD3"}));
    const sales::JournalSave longest = sales::SaveJournal(cs, kind, 0, QStringLiteral("VD123456"), QStringLiteral("Zes"), 6);
    ASSERT_EQ(longest.outcome, sales::Outcome::Saved);
    // Six digits are the longest code allowed. VD123456 comes last, so the list is not in plain
    // text order, which would put it before VD2.
    EXPECT_EQ(codes(), (QStringList{"VD", "VD2", "VD3", "VD123456"}));
    EXPECT_TRUE(sales::DeleteJournal(cs, kind, longest.dagboekenID, [] { return true; }).deleted());
    // A journal may keep its own code: the check for duplicates leaves out the journal being
    // saved, so "vd2" is no clash here.
    EXPECT_EQ(sales::SaveJournal(cs, kind, qint32(b.vd2), QStringLiteral("vd2"), QStringLiteral("Tweede"), 6).outcome,
              sales::Outcome::Saved);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT RekeningenID FROM Dagboeken WHERE DagboekenID = ?"), {b.vd2}).toLong(), collective.toLong());
    // The last argument is the length of an account number. 400000 has six digits, so with 5 the
    // save throws instead of returning a refusal with a message.
    EXPECT_THROW(sales::SaveJournal(cs, kind, added.dagboekenID, QStringLiteral("VD3"), QStringLiteral("x"), 5), db::Error);

    const auto yes = [] { return true; };
    // The first journal is refused even though the callback agrees to the deletion.
    EXPECT_EQ(sales::DeleteJournal(cs, kind, 1, yes).meldingen,
              (QVector<Melding>{{QStringLiteral("Het eerste verkoopdagboek kan niet verwijderd worden"), QStringLiteral("Verwijderen"),
                                 Icon::Critical}}));
    // One saved document in VD2 is enough to put that journal in use.
    sales::VerkoopDocument doc = b.invoice(1);
    doc.dagboekenID = qint32(b.vd2);
    b.saved(doc);
    EXPECT_EQ(sales::DeleteJournal(cs, kind, qint32(b.vd2), yes).meldingen,
              (QVector<Melding>{{QStringLiteral("In gebruik: kan niet verwijderd worden"), QStringLiteral("Verwijderen"),
                                 Icon::Critical}}));
    // The callback is the confirmation. When it returns false the journal stays, which the
    // successful deletion on the next line confirms.
    EXPECT_FALSE(sales::DeleteJournal(cs, kind, added.dagboekenID, [] { return false; }).deleted());
    EXPECT_TRUE(sales::DeleteJournal(cs, kind, added.dagboekenID, yes).deleted());
    EXPECT_EQ(codes(), (QStringList{"VD", "VD2"}));
}

// The dialog as the journal window shows it: a code outside the list's form is refused with
// what was typed kept; the code box takes that form only while it has the focus; Enter in the
// list chooses; a deletion leaves the following row current, or the new last row; "&Afsluiten"
// chooses nothing; a list without sales journals opens on a new one.
TEST_F(JournalChoice, TheDialog)
{
    ui::ScriptedScope script;
    db::Connection c = dossier->connect();
    const salestest::Books b(c);
    if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM Rekeningen WHERE Rekeningnr = '400000'")).toLong() == 0)
        salestest::insert(c, QStringLiteral("INSERT INTO Rekeningen (Rekeningnr, Omschrijving) VALUES ('400000', 'Klanten')"));
    // These rows have to exist before the dialog is constructed, because its list is already
    // filled right after construction.
    const qint64 vd3 = salestest::insert(c, QStringLiteral("INSERT INTO Dagboeken (Code, Omschrijving) VALUES ('VD3', 'Derde')"));
    const qint64 vd4 = salestest::insert(c, QStringLiteral("INSERT INTO Dagboeken (Code, Omschrijving) VALUES ('VD4', 'Vierde')"));
    // The dialog's save takes no length argument, so the six digits that the other test passes to
    // SaveJournal are set in the globals here.
    core::g.gintLengteRekeningnr = 6;
    auto codes = [](const sales::FrmVerkoopboekKeuze& k) {
        QStringList out;
        for (int r = 0; r < k.grdDagboeken->rowCount(); ++r)
            out << k.grdDagboeken->item(r, 0)->text();
        return out;
    };
    // Needs a current row: without one currentRow() is -1 and item() returns null.
    auto current = [](const sales::FrmVerkoopboekKeuze& k) { return k.grdDagboeken->item(k.grdDagboeken->currentRow(), 0)->text(); };

    sales::FrmVerkoopboekKeuze k;
    ASSERT_EQ(codes(k), (QStringList{"VD", "VD2", "VD3", "VD4"}));
    EXPECT_EQ(k.MnuAfsluiten->text(), QStringLiteral("&Afsluiten"));
    EXPECT_EQ(k.MnuRefresh->text(), QStringLiteral("&Refresh"));

    // The focus events are sent straight to the box, so this part works before the window is
    // shown.
    QFocusEvent in(QEvent::FocusIn), out(QEvent::FocusOut);
    QCoreApplication::sendEvent(k.TxtCode, &in);
    // In a Qt input mask a plain D stands for a digit from 1 to 9, so it is escaped to mean the
    // letter. The six 9s are digit positions; while they are unfilled, text() leaves them out and
    // returns just VD.
    EXPECT_EQ(k.TxtCode->inputMask(), QStringLiteral("\\V\\D999999"));
    EXPECT_EQ(k.TxtCode->text(), QStringLiteral("VD"));
    QCoreApplication::sendEvent(k.TxtCode, &out);
    EXPECT_TRUE(k.TxtCode->inputMask().isEmpty());
    EXPECT_EQ(k.TxtCode->text(), QStringLiteral("VD"));

    k.CmdNieuw_Click();
    // "abc" can be entered this way only because losing the focus removed the mask, which would
    // otherwise filter the text.
    k.TxtCode->setText(QStringLiteral("abc"));
    k.TxtOmschrijving->setText(QStringLiteral("Vijfde"));
    script->expectMessage(ui::Answer::OK, QStringLiteral("Code: VD gevolgd door ten hoogste 6 cijfers"));
    EXPECT_FALSE(k.CmdOpslaan_Click());
    EXPECT_EQ(k.TxtCode->text(), QStringLiteral("abc"));
    EXPECT_EQ(k.TxtOmschrijving->text(), QStringLiteral("Vijfde"));
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Dagboeken WHERE UPPER(Code) = 'ABC'")).toLong(), 0);
    // Only the code is corrected. The refused save left the dialog on the new journal, so the
    // description typed earlier is stored with VD5.
    k.TxtCode->setText(QStringLiteral("VD5"));
    ASSERT_TRUE(k.CmdOpslaan_Click());
    EXPECT_EQ(codes(k), (QStringList{"VD", "VD2", "VD3", "VD4", "VD5"}));
    EXPECT_EQ(current(k), QStringLiteral("VD5"));

    // VD3 in the middle, then VD5 at the end.
    // The question names the journal, No the default.
    for (const auto& [code, after, what] : {std::tuple{"VD3", "VD4", "Derde"}, {"VD5", "VD4", "Vijfde"}}) {
        SCOPED_TRACE(code);
        // The row is looked up anew each time, because the first deletion moves the later rows up.
        k.grdDagboeken->selectRow(int(codes(k).indexOf(QString::fromLatin1(code))));
        // The script is given only the last line of the question; the full text with code and
        // description is compared after the click.
        script->expectMessage(ui::Answer::Yes, QStringLiteral("Doorgaan (Uitvoeren)"));
        k.CmdVerwijderen_Click();
        EXPECT_EQ(script->messages().last().text,
                  QStringLiteral("Dagboek %1 (%2) wordt verwijderd.\r\nDoorgaan (Uitvoeren)").arg(QLatin1String(code), QLatin1String(what)));
        EXPECT_EQ(script->messages().last().defaultButton, ui::DefaultButton::Second);
        EXPECT_FALSE(codes(k).contains(QString::fromLatin1(code)));
        EXPECT_EQ(current(k), QString::fromLatin1(after));
    }

    // Neither Escape nor Enter in a box answers a button: the dialog stays and chooses nothing.
    k.show();
    for (QLineEdit* box : {k.TxtCode, k.TxtOmschrijving})
        for (const int key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter}) {
            ui::sendKey(box, key);
            EXPECT_TRUE(k.isVisible()) << key;
            EXPECT_EQ(k.GetDagboekenID(), 0) << key;
        }
    // VD, VD2 and VD4 are left at this point, so row 1 is VD2.
    k.grdDagboeken->selectRow(1);
    ui::sendKey(k.grdDagboeken, Qt::Key_Return);
    EXPECT_EQ(k.GetDagboekenID(), qint32(b.vd2));
    EXPECT_EQ(k.GetCode(), QStringLiteral("VD2"));

    sales::FrmVerkoopboekKeuze closed;
    closed.MnuAfsluiten->trigger();
    EXPECT_EQ(closed.GetDagboekenID(), 0);
    EXPECT_TRUE(closed.GetCode().isEmpty());

    // A stored code of another form is shown as it is, also while typed into.
    const qint64 vdx = salestest::insert(c, QStringLiteral("INSERT INTO Dagboeken (Code, Omschrijving) VALUES ('VDX', 'Oud')"));
    sales::FrmVerkoopboekKeuze odd;
    odd.grdDagboeken->selectRow(int(codes(odd).indexOf(QStringLiteral("VDX"))));
    QCoreApplication::sendEvent(odd.TxtCode, &in);
    EXPECT_TRUE(odd.TxtCode->inputMask().isEmpty());
    EXPECT_EQ(odd.TxtCode->text(), QStringLiteral("VDX"));

    c.execute(QStringLiteral("DELETE FROM Dagboeken WHERE DagboekenID IN (?, ?, ?, ?)"), {b.vd2, vd3, vd4, vdx});
    // Journal 1 stays in the table, but XVD no longer starts with VD, so the list leaves it out
    // and is empty.
    c.execute(QStringLiteral("UPDATE Dagboeken SET Code = 'XVD' WHERE DagboekenID = 1"));
    sales::FrmVerkoopboekKeuze empty;
    EXPECT_TRUE(codes(empty).isEmpty());
    // The box already holds the prefix. VD without digits is a complete code, so adding a
    // description is enough to save, without pressing the button for a new journal first.
    EXPECT_EQ(empty.TxtCode->text(), QStringLiteral("VD"));
    empty.TxtOmschrijving->setText(QStringLiteral("Nieuw"));
    ASSERT_TRUE(empty.CmdOpslaan_Click());
    EXPECT_EQ(codes(empty), (QStringList{"VD"}));
    // The three messages are the refused code and the two deletion questions. Saving, choosing and
    // closing must not have shown any other.
    EXPECT_TRUE(script->messages().size() == 3);
}

} // namespace
