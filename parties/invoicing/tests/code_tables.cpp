// The invoicing code tables: what each stores of a typed code and description, the start
// text of the insurance list, the picks, and the refusals.
#include "parties/invoicing/CodeTables.h"

#include "platform/db/Connection.h"
#include "platform/ui/ScriptedResponder.h"
#include "tests/support/DossierFixture.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

using namespace parties::invoicing;
using db::Value;

namespace {

class InvoicingCodes : public ::testing::Test {
protected:
    Value scalar(const QString& sql, const db::Params& p = {}) { return c.scalar(sql, p); }
    testsupport::FileDossier d;
    db::Connection c = d.connect();
};

template <class F>
void typeAndSave(F& f, const QString& code, const QString& omschrijving)
{
    f.CmdNieuw_Click();
    f.TxtCode->setText(code);
    f.TxtOmschrijving->setText(omschrijving);
    ASSERT_TRUE(f.CmdOpslaan_Click()) << code.toStdString();
}

// Each of the three windows upper-cases the code (trailing blanks kept), stores an empty
// description as Null, saves duplicate codes and lists them in code order.
TEST_F(InvoicingCodes, DepartmentsFunctionsRepresentatives)
{
    struct Member { const char* table; std::function<std::unique_ptr<FrmInvoicingCode>()> make; } members[] = {
        {"KlantenContactsAfdelingen", [] { return std::make_unique<FrmKlantenContactsAfdelingen>(); }},
        {"KlantenContactsFuncties", [] { return std::make_unique<FrmKlantenContactsFuncties>(); }},
        {"Vertegenwoordigers", [] { return std::make_unique<FrmVertegenwoordigers>(); }},
    };
    struct Row { const char* typed; const char* omschrijving; const char* code; bool nullDescription; } rows[] = {
        {"ab", "Aankoop", "AB", false},
        {"ab  ", "", "AB  ", true},
        {"ab", "Tweede", "AB", false},
    };
    for (const Member& m : members) {
        SCOPED_TRACE(m.table);
        const QString t = m.table;
        ui::ScriptedScope script;
        auto f = m.make();
        f->activate();
        EXPECT_TRUE(f->mblnNieuw);                      // an empty table opens on a new row
        for (const Row& r : rows)
            typeAndSave(*f, r.typed, r.omschrijving);
        for (const Row& r : rows)
            EXPECT_EQ(scalar("SELECT COUNT(*) FROM " + t + " WHERE Code = ? AND " +
                                 (r.nullDescription ? "Omschrijving IS NULL" : "Omschrijving = ?"),
                             r.nullDescription ? db::Params{Value(r.code)} : db::Params{Value(r.code), Value(r.omschrijving)})
                          .toLong(), 1)
                << r.typed;
        EXPECT_EQ(f->list().recordCount(), 3);

        f->CmdNieuw_Click();
        f->TxtCode->setText("   ");
        script->expectMessage(ui::Answer::OK, "Vul Code in");
        EXPECT_FALSE(f->CmdOpslaan_Click());
        EXPECT_TRUE(f->mblnNieuw);
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM " + t).toLong(), 3);
        // closing with Yes on a blank code keeps the window and the row
        script->expectMessage(ui::Answer::Yes, "Opslaan");
        script->expectMessage(ui::Answer::OK, "Vul Code in");
        EXPECT_FALSE(f->unload());
        EXPECT_TRUE(f->mblnNieuw);
        f->MnuRefresh_Click();
    }
}

// A department a contact still names, or a representative a customer still has, stays.
TEST_F(InvoicingCodes, RowInUseIsNotDeleted)
{
    const qint64 afd = c.insertReturningKey("INSERT INTO KlantenContactsAfdelingen (Code) VALUES ('VK')");
    c.execute("INSERT INTO KlantenContacts (KlantenID, Naam3, KlantenContactsAfdelingenID) VALUES (1, 'Jan', ?)", {Value(afd)});
    const qint64 rep = c.insertReturningKey("INSERT INTO Vertegenwoordigers (Code) VALUES ('PD')");
    c.execute("INSERT INTO Vertegenwoordigers (Code, Omschrijving) VALUES ('ZZ', 'Zeger Zels')");
    c.execute("INSERT INTO KlantenAdministratie (KlantenID, VertegenwoordigersID) VALUES (1, ?)", {Value(rep)});
    ui::ScriptedScope script;
    FrmKlantenContactsAfdelingen a;
    a.activate();
    script->expectMessage(ui::Answer::OK, "In gebruik: kan niet verwijderd worden");
    a.CmdVerwijderen_Click();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KlantenContactsAfdelingen").toLong(), 1);

    FrmVertegenwoordigers v;
    v.activate();
    script->expectMessage(ui::Answer::OK, "In gebruik");
    v.CmdVerwijderen_Click();
    ASSERT_TRUE(v.selectRow(1));
    script->expectMessage(ui::Answer::Yes, "Doorgaan (Uitvoeren)");
    v.CmdVerwijderen_Click();
    EXPECT_EQ(script->messages().last().text, "Vertegenwoordigers: ZZ (Zeger Zels) wordt verwijderd.\r\nDoorgaan (Uitvoeren)");
    EXPECT_EQ(script->messages().last().defaultButton, ui::DefaultButton::Second);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Vertegenwoordigers").toLong(), 1);
}

// Insurance codes and descriptions as typed; the start text places the list.
TEST_F(InvoicingCodes, Insurances)
{
    ui::ScriptedScope script;
    {
        FrmVerzekering f;
        f.activate();
        EXPECT_TRUE(f.mblnNieuw);
        f.TxtCode->setText("abc ");
        f.TxtOmschrijving->setPlainText("");
        ASSERT_TRUE(f.CmdOpslaan_Click());
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM Verzekering WHERE Code = 'abc ' AND Omschrijving = ''").toLong(), 1);
        // a description of several lines stops at 255 characters as it is typed, and is stored as shown
        const QString lines = QString("lijn een\nlijn twee\n").repeated(20);
        f.TxtOmschrijving->insertPlainText(lines);
        EXPECT_EQ(f.TxtOmschrijving->toPlainText(), lines.left(255));
        ASSERT_TRUE(f.CmdOpslaan_Click());
        EXPECT_EQ(scalar("SELECT Omschrijving FROM Verzekering WHERE Code = 'abc '").toString(), lines.left(255));
        f.CmdNieuw_Click();
        f.TxtCode->setText("  ");
        script->expectMessage(ui::Answer::OK, "Vul Code in");
        EXPECT_FALSE(f.CmdOpslaan_Click());
        f.MnuRefresh_Click();
    }
    c.execute("DELETE FROM Verzekering");
    for (const char* code : {"A", "K", "P"})
        c.execute("INSERT INTO Verzekering (Code, Omschrijving) VALUES (?, 'lijn 1\nlijn 2')", {Value(code)});
    struct Start { const char* text; const char* shown; } starts[] = {{"M", "P"}, {"Z", "P"}, {"", "A"}, {"K", "K"}};
    for (const Start& s : starts) {
        script->expectModal([&](QWidget* w) {
            auto* f = static_cast<FrmVerzekering*>(w);
            f->activate();
            EXPECT_EQ(f->TxtCode->text(), s.shown) << s.text;
            EXPECT_EQ(f->TxtOmschrijving->toPlainText(), "lijn 1\nlijn 2");
            f->CmdKies_Click();
            return 0;
        });
        const auto chosen = pickVerzekering({s.text});
        ASSERT_TRUE(chosen);
        EXPECT_EQ(chosen->code, s.shown);
    }
}

// A pick closed without a choice gives nothing, also after an earlier one chose a row.
TEST_F(InvoicingCodes, PickWithoutChoice)
{
    c.execute("INSERT INTO KlantenContactsFuncties (Code) VALUES ('DIR')");
    ui::ScriptedScope script;
    script->expectModal([](QWidget* w) {
        auto* f = static_cast<FrmKlantenContactsFuncties*>(w);
        f->activate();
        f->CmdKies_Click();
        return 0;
    });
    const auto first = pickFunctie();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->code, "DIR");
    EXPECT_EQ(first->omschrijving, "");
    script->expectModal([](QWidget* w) {
        auto* f = static_cast<FrmKlantenContactsFuncties*>(w);
        f->activate();
        f->MnuAfsluiten_Click();
        return 0;
    });
    EXPECT_FALSE(pickFunctie());
}

} // namespace
