// The sales and purchase code windows: one preferred code, judged by the database at the
// save; upper case; the Belgian flag; the VAT pickers of the accounts window.
#include "codetable_support.h"

#include "masterdata/FrmBTWcodesNew.h"
#include "masterdata/FrmBTWcodes_Inkoop.h"
#include "masterdata/FrmBTWcodes_Verkoop.h"
#include "masterdata/FrmBTWvoeten.h"
#include "masterdata/VatPick.h"
#include "tests/support/Engines.h"

#include <QApplication>
#include <QCheckBox>
#include <QTest>
#include <QLineEdit>

VELORA_ON_BOTH_ENGINES();

using namespace masterdata;

namespace {

struct CodeWindow {
    const char* name;
    std::function<FrmBTWcodesNewBase*()> make;
    QString table;
};

class PreferredCode : public ::testing::TestWithParam<CodeWindow> {
protected:
    void SetUp() override
    {
        dossier = std::make_unique<vattest::EngineDossier>();
        dossier->clearVat();
    }
    bool save(FrmBTWcodesNewBase& f, const QString& code, bool voorkeur, bool nieuw = true)
    {
        if (nieuw)
            f.CmdNieuw_Click();
        f.TxtBTWcode->setText(code);
        f.ChkVoorkeur->setChecked(voorkeur);
        return f.CmdOpslaan_Click();
    }
    qint64 preferred()
    {
        return dossier->count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Voorkeur <> 0").arg(GetParam().table));
    }
    std::unique_ptr<vattest::EngineDossier> dossier;
};

TEST_P(PreferredCode, OneRowCarriesIt)
{
    ui::ScriptedScope script;
    std::unique_ptr<FrmBTWcodesNewBase> f(GetParam().make());
    f->activate();
    EXPECT_TRUE(save(*f, "a1", true));              // none preferred yet: accepted
    EXPECT_EQ(f->listValue("BTWcode").toString(), "A1");
    EXPECT_TRUE(save(*f, "A1", true, false));       // the preferred row itself, unchanged

    script->expectMessage(ui::Answer::OK, "Er bestaat reeds een voorkeur");
    EXPECT_FALSE(save(*f, "B2", true));
    ASSERT_EQ(script->messages().size(), 1);
    EXPECT_EQ(script->messages()[0].title, "BTW-codes");
    EXPECT_EQ(script->messages()[0].icon, ui::Icon::Critical);
    EXPECT_EQ(f->TxtBTWcode->text(), "B2");          // the typed row stays
    EXPECT_TRUE(f->ChkVoorkeur->isChecked());
    EXPECT_EQ(dossier->count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(GetParam().table)), 1);

    // both checks speak, in order, for an empty code with the preference taken
    f->TxtBTWcode->setText("   ");
    script->expectMessage(ui::Answer::OK, "BTW-code: niet leeg");
    script->expectMessage(ui::Answer::OK, "Er bestaat reeds een voorkeur");
    EXPECT_FALSE(f->CmdOpslaan_Click());

    f->ChkVoorkeur->setChecked(false);
    f->TxtBTWcode->setText("b2");
    EXPECT_TRUE(f->CmdOpslaan_Click());
    EXPECT_EQ(preferred(), 1);
}

// The list as loaded is not the judge: another window's change since the load counts.
TEST_P(PreferredCode, JudgedByTheDatabaseAtTheSave)
{
    ui::ScriptedScope script;
    std::unique_ptr<FrmBTWcodesNewBase> first(GetParam().make());
    std::unique_ptr<FrmBTWcodesNewBase> other(GetParam().make());
    first->activate();
    EXPECT_TRUE(save(*first, "A1", false));
    other->activate();
    EXPECT_TRUE(save(*other, "Z9", true));          // preferred in another window meanwhile

    script->expectMessage(ui::Answer::OK, "Er bestaat reeds een voorkeur");
    EXPECT_FALSE(save(*first, "A1", true, false));
    EXPECT_EQ(preferred(), 1);

    // the other window gives the preference up; now the first may take it, without a reload
    other->ChkVoorkeur->setChecked(false);
    ASSERT_TRUE(other->CmdOpslaan_Click());
    EXPECT_TRUE(first->CmdOpslaan_Click());
    EXPECT_EQ(dossier->count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Voorkeur <> 0 AND BTWcode = 'A1'").arg(GetParam().table)), 1);
}

// A refused save says so once its transaction is rolled back: while the box is open another
// workstation can write the table.
TEST_P(PreferredCode, TheRefusalSpeaksAfterTheRollback)
{
    ui::ScriptedScope script;
    const QString table = GetParam().table;
    // Answers from the script, each box asking first whether the table is free.
    struct Probe : ui::Responder {
        std::shared_ptr<ui::Responder> inner;
        QString table;
        QVector<bool> free;
        ui::Answer message(const ui::MsgBoxRequest& r) override
        {
            free << tableFree();
            return inner->message(r);
        }
        std::optional<QString> input(const ui::InputBoxRequest& r) override { return inner->input(r); }
        std::optional<QString> file(const ui::FileDialogRequest& r) override { return inner->file(r); }
        bool print(const ui::PrintDialogRequest& r) override { return inner->print(r); }
        bool tableFree() const
        {
            try {
                db::Connection c(core::g.gstrConnection);
                if (c.dialect().isServer()) {
                    db::Transaction t(c);
                    c.execute(QStringLiteral("LOCK TABLE %1 IN SHARE ROW EXCLUSIVE MODE NOWAIT").arg(table));
                } else {
                    c.execute(QStringLiteral("PRAGMA busy_timeout = 0"));
                    db::Transaction t(c);
                    c.execute(QStringLiteral("UPDATE %1 SET Voorkeur = Voorkeur WHERE 1 = 0").arg(table));
                }
                return true;
            } catch (const db::Error&) {
                return false;
            }
        }
    };
    auto probe = std::make_shared<Probe>();
    probe->inner = ui::installedResponder();
    probe->table = table;
    ui::setResponder(probe);
    std::unique_ptr<FrmBTWcodesNewBase> f(GetParam().make());
    f->activate();
    EXPECT_TRUE(save(*f, "A1", true));
    script->expectMessage(ui::Answer::OK, "Er bestaat reeds een voorkeur");
    EXPECT_FALSE(save(*f, "B2", true));
    ui::setResponder(probe->inner);
    EXPECT_EQ(probe->free, QVector<bool>({true}));
    EXPECT_EQ(dossier->count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)), 1);
}

INSTANTIATE_TEST_SUITE_P(Vat, PreferredCode,
                         ::testing::Values(CodeWindow{"Verkoop", [] { return new FrmBTWcodes_VerkoopNew; }, "BTWcodes_Verkoop"},
                                           CodeWindow{"Inkoop", [] { return new FrmBTWcodes_InkoopNew; }, "BTWcodes_Inkoop"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SalesCodes, BelgianFlagAndUseGuard)
{
    vattest::EngineDossier d;
    ui::ScriptedScope script;
    FrmBTWcodes_VerkoopNew f;
    f.activate();
    f.CmdNieuw_Click();
    f.TxtBTWcode->setText("be");
    f.ChkBelgisch->setChecked(true);
    ASSERT_TRUE(f.CmdOpslaan_Click());
    EXPECT_EQ(d.count("SELECT COUNT(*) FROM BTWcodes_Verkoop WHERE BTWcode = 'BE' AND Belgisch <> 0"), 1);

    // a code its rate rows still name stays: they would vanish from the rate lists
    ASSERT_TRUE(f.findFromFirst("BTWcode = '3'"));
    script->expectMessage(ui::Answer::OK, "BTW-code 3 is in gebruik: 1 BTW-tarief, 2 rekeningen, de algemene instellingen. "
                                          "Ze kan niet verwijderd worden.");
    f.CmdVerwijderen_Click();
    EXPECT_EQ(d.count("SELECT COUNT(*) FROM BTWcodes_Verkoop WHERE BTWcode = '3'"), 1);
}

// The sales and purchase rate-row windows close by Alt+A, as every window with "Afsluiten" does.
TEST(VatCodeWindows, CloseByAltA)
{
    vattest::EngineDossier d;
    ui::ScriptedScope script;
    const std::function<FrmBTWvoetenPerCodeBase*()> windows[] = {[] { return new FrmBTWcodes_Verkoop; },
                                                                 [] { return new FrmBTWcodes_Inkoop; }};
    for (const auto& make : windows) {
        std::unique_ptr<FrmBTWvoetenPerCodeBase> f(make());
        SCOPED_TRACE(f->objectName().toStdString());
        f->show();
        f->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : f.get(), Qt::Key_A, Qt::AltModifier);
        QCoreApplication::processEvents();
        EXPECT_FALSE(f->isVisible());
    }
    EXPECT_TRUE(script->messages().isEmpty());
}

// The rate window: a decimal comma is a decimal, letters are refused, the pick returns the
// rate as the field shows it, and a failed pick leaves no key behind.
TEST(Rates, DecimalCommaAndPick)
{
    vattest::EngineDossier d;
    ui::ScriptedScope script;
    FrmBTWvoeten f;
    f.activate();
    f.CmdNieuw_Click();
    f.TxtBTWvoet->setText("5,5");
    ASSERT_TRUE(f.CmdOpslaan_Click());
    EXPECT_EQ(d.count("SELECT COUNT(*) FROM BTWvoeten WHERE BTWvoet = 5.5"), 1);
    EXPECT_EQ(f.listValue("BTWvoet").toDouble(), 5.5);
    EXPECT_EQ(f.TxtBTWvoet->text(), "5,5");

    f.CmdNieuw_Click();
    for (const char* bad : {"abc", "", "5,5,5"}) {
        f.TxtBTWvoet->setText(bad);
        script->expectMessage(ui::Answer::OK, "BTW-voet: niet leeg en numerisch");
        EXPECT_FALSE(f.CmdOpslaan_Click()) << bad;
    }
    f.MnuRefresh_Click();

    f.setKiesVisible(true);
    script->expectModal([&](QWidget*) {
        f.activate();
        EXPECT_TRUE(f.findFromFirst("BTWvoet = 5.5"));
        f.TxtBTWvoet->setText("7");                 // changed, not saved: returned as shown
        f.CmdKies_Click();
        return 0;
    });
    ui::showModal(&f);
    EXPECT_NE(f.mdblBTWvoetenID, 0.0);
    EXPECT_EQ(f.mdblBTWvoet, 7.0);

    f.setKiesVisible(true);
    script->expectModal([&](QWidget*) {
        f.activate();
        f.TxtBTWvoet->setText("x");
        script->expectMessage(ui::Answer::OK, "Typen komen niet overeen");
        f.CmdKies_Click();
        EXPECT_EQ(script->messages().last().title, "CmdKies_Click");
        EXPECT_EQ(script->messages().last().icon, ui::Icon::Critical);
        EXPECT_TRUE(f.isLoaded());
        script->expectMessage(ui::Answer::No, "Opslaan");
        f.MnuAfsluiten_Click();
        return 0;
    });
    ui::showModal(&f);
    EXPECT_EQ(f.mdblBTWvoetenID, 0.0);
}

// The accounts window's VAT pickers run the shared rate-row windows.
TEST(VatPick, SharedRateRowWindows)
{
    vattest::EngineDossier d;
    ui::ScriptedScope script;
    script->expectModal([&](QWidget* w) {
        auto* f = static_cast<FrmBTWcodes_Verkoop*>(w);
        EXPECT_TRUE(w->inherits("masterdata::FrmBTWcodes_Verkoop"));
        EXPECT_TRUE(f->isKiesVisible());
        f->activate();
        EXPECT_TRUE(f->findFromFirst("BTWcode = '2'"));
        f->CmdKies_Click();
        return 0;
    });
    const std::optional<SalesVatChoice> s = pickSalesVatCode();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->BTWcode, "2");
    EXPECT_EQ(s->BTWcodes_VerkoopID, d.count("SELECT BTWcodes_VerkoopID FROM BTWcodes_Verkoop WHERE BTWcode = '2'"));

    script->expectModal([&](QWidget* w) {
        auto* f = static_cast<FrmBTWcodes_Inkoop*>(w);
        f->activate();
        f->MnuAfsluiten_Click();
        return 0;
    });
    EXPECT_FALSE(pickPurchaseVatCode());
}

} // namespace
