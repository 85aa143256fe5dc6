// Commands of the section menus that share one window in different variants.
#include "journals/printouts/FrmOpties.h"
#include "journals/registers/Windows.h"
#include "parties/customers/FrmKlanten.h"
#include "parties/Registers.h"
#include "core/Iban.h"
#include "payments/SepaWindows.h"
#include "payments/sepa/Orders.h"
#include "platform/db/RowWriter.h"
#include "shell/Commands.h"
#include "shell/FrmMain.h"
#include "shell/tests/ShellFixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QWindow>

using namespace shelltest;

namespace {

// Runs menu commands by name on a real main window and checks which windows come up, in which
// variant, and what is left after a refused step. The base fixture first prepares a dossier with
// the current year, then the main window is shown and activated on it. Windows opened through
// opens() are kept until the end of the test, so later commands run with the earlier windows still
// open. TearDown closes them before the base clears the state they work on.
class SectionCommands : public MenuDossier {
protected:
    void SetUp() override
    {
        // The main window already exists as a member, but it must not be shown or activated before
        // the base has reset the globals, written the settings and made the dossier.
        MenuDossier::SetUp();
        ui::ScriptedScope s;
        main.show();
        main.activate();
    }
    void TearDown() override
    {
        {
            ui::ScriptedScope s(false);
            // Each QPointer is read only when its turn comes, so a window destroyed earlier, even
            // by closing another one, reads as null and is skipped.
            for (QWidget* w : windows)
                if (w)
                    w->close();
            main.close();
        }
        // Runs last because it clears the connection pool and resets the globals, which the
        // closing windows may still use.
        MenuDossier::TearDown();
    }
    // The one window `item` opens.
    QWidget* opens(const QString& item)
    {
        ui::ScriptedScope s;
        // Only a visible ui::Form that was not yet a top-level widget counts. A command that
        // merely raised an open window would give 0 here and fail.
        const QList<QPointer<QWidget>> opened = formsOpenedBy([&] { main.runCommand(item); });
        EXPECT_EQ(opened.size(), 1) << item.toStdString();
        // EXPECT_EQ lets the function go on, so this return keeps first() from being called on an
        // empty list. With two or more windows the result is null as well.
        if (opened.size() != 1)
            return nullptr;
        windows << opened.first();
        return opened.first();
    }

    shell::FrmMain main;
    QList<QPointer<QWidget>> windows;
};

TEST_F(SectionCommands, SharedWindowsOpenInTheVariantOfTheirCommand)
{
    struct Case {
        const char* item;
        const char* window;
        const char* caption;
    };
    const Case cases[] = {
        {"MnuVerkoopsanalyse", "reports::analysis::FrmVerkoopsanalyse0", "Verkoopsanalyse"},
        {"MnuKostenanalyse", "reports::analysis::FrmVerkoopsanalyse0", "Kostenanalyse"},
        {"MnuVerkoopboekAfdrukken", "printouts::FrmOpties", "Afdrukken verkoopboek"},
        {"MnuVerkoopboekCentralisatie", "printouts::FrmOpties", "Centralisatie verkoopboek"},
        {"MnuVerkoopboekBTWcentralisatie", "printouts::FrmOpties", "BTW-centralisatie verkoopboek"},
        {"MnuDagontvangstenBTWcentralisatie", "printouts::FrmOpties", "BTW-centralisatie verkoopboek"},
        {"MnuInkoopboekAfdrukken", "printouts::FrmOpties", "Afdrukken inkoopboek"},
        {"MnuInkoopboekCentralisatie", "printouts::FrmOpties", "Centralisatie inkoopboek"},
        {"MnuKlantenAfdrukkenRekeningen", "reports::accounts::FrmAfdrukkenRekeningen0", "Klanten - Afdrukken rekeningen"},
        {"MnuLeveranciersAfdrukkenRekeningen", "reports::accounts::FrmAfdrukkenRekeningen0",
         "Leveranciers - Afdrukken rekeningen"},
        {"MnuKlantenAfdrukkenFacturen", "reports::turnover::FrmAfdrukkenFacturen0", "Klanten - Afdrukken facturen"},
        {"MnuLeveranciersAfdrukkenFacturen", "reports::turnover::FrmAfdrukkenFacturen0", "Leveranciers - Afdrukken facturen"},
        {"MnuKlantenOmzetlijst", "reports::turnover::FrmOmzetlijst0", "Klanten - Omzetlijst"},
        {"MnuLeveranciersOmzetlijst", "reports::turnover::FrmOmzetlijst0", "Leveranciers - Omzetlijst"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.item);
        QWidget* w = opens(QLatin1String(k.item));
        ASSERT_NE(w, nullptr);
        // Compares the exact class name with its namespace, where a cast would also accept a
        // derived class.
        EXPECT_STREQ(w->metaObject()->className(), k.window);
        EXPECT_EQ(w->windowTitle(), QLatin1String(k.caption));
    }
    // Only the daily receipts' one keeps to the daily-receipts journal.
    auto filter = [&](const char* item) { return qobject_cast<printouts::FrmOpties*>(opens(QLatin1String(item)))->config().filter; };
    // Both commands give the same caption in the table above, so only the filter in the
    // configuration tells the two windows apart.
    EXPECT_EQ(filter("MnuVerkoopboekBTWcentralisatie"), printouts::JournalFilter::Sales);
    EXPECT_EQ(filter("MnuDagontvangstenBTWcentralisatie"), printouts::JournalFilter::DailyReceipts);

    // "Afdrukken Aantallen": per customer in the customers menu, per invoice in the sales menu.
    auto* perKlant = qobject_cast<registers::AantallenDialog*>(opens(QStringLiteral("MnuKlantenAfdrukkenAantallen")));
    auto* perFactuur = qobject_cast<registers::AantallenDialog*>(opens(QStringLiteral("MnuVerkoopboekAfdrukkenAantallen")));
    ASSERT_TRUE(perKlant && perFactuur);
    EXPECT_NE(perKlant->CmbSortering, nullptr);              // a per-party dialog ranges over its parties
    EXPECT_EQ(perFactuur->CmbSortering, nullptr);

    // Running investments twice: two windows of their own.
    QWidget* a = opens(QStringLiteral("MnuAfschrijvingen_LopendeInvesteringen"));
    QWidget* b = opens(QStringLiteral("MnuAfschrijvingen_LopendeInvesteringen"));
    ASSERT_TRUE(a && b);
    // The first window is still open when the command runs again, so a reused window would already
    // have failed inside opens().
    EXPECT_NE(a, b);
    EXPECT_TRUE(a->windowTitle().startsWith(QStringLiteral("Lopende Investeringen")));

    auto* klanten = qobject_cast<parties::FrmKlanten*>(opens(QStringLiteral("MnuKlantenFormulier")));
    ASSERT_NE(klanten, nullptr);
    EXPECT_EQ(klanten->sort(), parties::kSortNaam);
}

TEST_F(SectionCommands, ASepaStepWithoutAChosenOrderDoesNothingMore)
{
    // A non-zero value set beforehand, so that the check at the end notices a cancelled choice
    // that overwrites or clears the chosen order.
    payments::glngCTGroupHeaderId = 77;
    for (const char* item : {"MnuLeveranciersSEPAoverschrijvingenStap3", "MnuLeveranciersSEPAoverschrijvingenStap6"}) {
        SCOPED_TRACE(item);
        ui::ScriptedScope s;
        // Stays -1 if the handler never ran or met another window, which keeps that apart from a
        // picker with 0 orders.
        int orders = -1;
        s->expectModal([&](QWidget* w) {
            auto* picker = dynamic_cast<payments::FrmCreditTransferSelectieOpdracht*>(w);
            // EXPECT and not ASSERT, because the handler returns a value and ASSERT needs a void
            // function.
            EXPECT_NE(picker, nullptr);
            if (picker) {
                picker->activate();
                orders = picker->cmbCTGroupHeader->count();
                picker->CmdOK_Click();               // OK on an empty list chooses nothing
            }
            return 0;
        });
        main.runCommand(QLatin1String(item));       // a step window would be an unexpected modal
        EXPECT_EQ(orders, 0);
        EXPECT_EQ(s->modalCount(), 1);
    }
    EXPECT_EQ(payments::glngCTGroupHeaderId, 77);
}

// An order with a credit note's line (stored before step 2 refused one): step 3 refuses its
// negative amount, step 2 refuses the filled order and closes as it opens. The section panel
// then still opens its menus by a click on a label and by its letter key.
TEST_F(SectionCommands, AfterTheSepaStepsRefusedTheSectionPanelStillOpensItsMenus)
{
    db::Connection c(core::g.gstrConnection);
    // A well-formed Belgian account number: 7350123456 modulo 97 is 60, its last two digits.
    const QString iban = core::GenerateIBAN(QStringLiteral("735-0123456-60"), QStringLiteral("BE"));
    const QString bic = core::GenerateBIC(QStringLiteral("735-0123456-60"), QStringLiteral("BE"));
    db::insertRow(c, "Leveranciers", {{"LeveranciersID", 1}, {"Refnr", 201}, {"Naam", "Aerts"}, {"StrippedNaam", "AERTS"},
                                       {"IBAN", iban}, {"BIC", bic}});
    c.execute("INSERT INTO Briefhoofding (Adres, Woonplaats, TalenID) VALUES ('Kerkstraat 1', '9000 Gent', 1)");
    // The subquery limits the update to one journal, the one with the lowest id from 9 up.
    c.execute("UPDATE Dagboeken SET IBAN = ?, BIC = ? WHERE DagboekenID = (SELECT Min(DagboekenID) FROM Dagboeken WHERE DagboekenID >= 9)",
              {iban, bic});
    const qint64 order = sepa::CreateOrder(std::nullopt, std::nullopt, QStringLiteral("Dec"));
    // This one line serves both refusals: its -25 is the negative amount for step 3, and its
    // presence makes the order a filled one for step 2.
    c.execute("INSERT INTO CTPaymentInstructionInformation (CTGroupHeaderId, Naam, IBAN, BIC, InstructionPriority, Info, Bedrag, "
              "GrootboekRekeningId) VALUES (?, 'Aerts', ?, ?, 0, 'CN-7', -25, 1)",
              {order, iban, bic});

    int pops = 0;
    main.popupHandler = [&](QMenu*, const QPoint&) { ++pops; };
    {
        ui::ScriptedScope s;
        ui::setModalHandler({});            // the picker and the steps are modal for real
        s->expectMessage(ui::Answer::OK, QStringLiteral("Overschrijvingen kunnen geen negatief bedrag hebben"));
        s->expectMessage(ui::Answer::OK, QStringLiteral("STAP 2 onmogelijk"));
        // What the user does in each modal window as it comes up.
        QSet<QWidget*> done;
        // runCommand does not return while a modal window is up, so the user's actions must come
        // from a timer that fires inside that window's event loop.
        QTimer user;
        QObject::connect(&user, &QTimer::timeout, [&] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w || !w->isVisible() || done.contains(w))
                return;
            // Marked before acting, since the timer may fire again while CmdOK_Click runs or while
            // the refused window stays open.
            done.insert(w);
            if (auto* picker = dynamic_cast<payments::FrmCreditTransferSelectieOpdracht*>(w)) {
                picker->cmbCTGroupHeader->setCurrentIndex(picker->cmbCTGroupHeader->findData(qint32(order)));
                picker->CmdOK_Click();
            } else if (auto* three = dynamic_cast<payments::FrmCreditTransfer3*>(w)) {
                three->TxtIBAN->setText(iban);
                three->TxtBIC->setText(bic);
                three->CmdOK_Click();       // refused: the window stays
                EXPECT_TRUE(three->isVisible());
                // Ends the modal loop, without which the first runCommand would never return.
                three->close();
            }
        });
        user.start(10);
        main.runCommand(QStringLiteral("MnuLeveranciersSEPAoverschrijvingenStap3"));
        main.runCommand(QStringLiteral("MnuLeveranciersSEPAoverschrijvingenStap2"));
        // The picker and the step 3 window for the first command, and the picker again for the
        // second.
        EXPECT_EQ(done.size(), 3);
    }
    // A modal window left behind would block the input sent to the main window below.
    EXPECT_EQ(QGuiApplication::modalWindow(), nullptr);
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    QLabel* leveranciers = main.label(1);
    // Sent to the native window and not to the label, so the click passes through Qt's normal
    // input path, including its modal blocking. The position is therefore the label's centre in
    // main window coordinates.
    QTest::mouseClick(main.windowHandle(), Qt::LeftButton, {}, leveranciers->mapTo(&main, leveranciers->rect().center()));
    QTest::keyClick(main.windowHandle(), Qt::Key_K);
    QApplication::processEvents();
    // One menu for the click and one for the key.
    EXPECT_EQ(pops, 2);
}

} // namespace
