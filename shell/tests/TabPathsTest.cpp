// By Tab alone from its first field, each register and journal window gives the focus to every
// field in the order the fields stand, and comes back round to the first: none skipped, none
// holding the focus. Ready to be typed in as a user starts: a day's receipts with its total.
#include "journals/financial/FrmCreatieFinancieelDagboek.h"
#include "journals/misc/FrmDiversDagboekKeuze.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"
#include "shell/Commands.h"
#include "shell/FrmMain.h"
#include "shell/tests/ShellFixture.h"
#include "tests/support/TabPath.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <functional>

using namespace shelltest;

namespace {

QString tabStopName(const QWidget* w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

QStringList tabStopNames(const QWidgetList& l)
{
    QStringList out;
    for (const QWidget* w : l)
        out << tabStopName(w);
    return out;
}

struct Window {
    // The menu item that opens the window, or the window itself where another window opens it.
    const char* command;
    // Fields the way must pass, in this order, among the others.
    QStringList landmarks;
    // Controls the way passes over where a field sends the focus on by itself.
    QStringList passedOver;
    std::function<void(QWidget*, ui::ScriptedResponder&)> prepare;
    // Controls with no stop on the way as the window stands.
    QStringList offTheWay;
    std::function<ui::Form*()> make = {};
};

void typeTotal(QWidget* w, ui::ScriptedResponder&)
{
    auto* total = w->findChild<QLineEdit*>(QStringLiteral("TxtBedrag"));
    total->setFocus();
    QTest::keyClicks(total, QStringLiteral("125,40"));
}

// A new Belgian party; leaving its country asks nothing (whether it owes VAT is asked on saving).
void belgian(QWidget* w, ui::ScriptedResponder&)
{
    w->findChild<QLineEdit*>(QStringLiteral("TxtISOcode"))->setText(QStringLiteral("BE"));
}

const Window kWindows[] = {
    {"PdMnuDagontvangsten", {"TxtDatum", "TxtBedrag"}, {}, typeTotal},
    {"MnuDefinitieDagontvangsten", {"TxtRekeningnr", "TxtBTWcode"}, {}, {}},
    {"MnuKlantenFormulier", {"TxtRefnr", "TxtNaam", "TxtISOcode", "TxtBTWnr", "TxtTelefoonnr", "TxtFaxnr", "TxtIBAN", "TxtBIC", "TxtInfo"}, {},
     belgian,
     // a customer without a country has a foreign town, the Belgian town picker closed; the
     // pickers F6 opens stand beside their fields, off the way
     {"CmdKiesGemeente", "CmdKiesBTWnr", "CmdKiesLand"}},
    {"MnuLeveranciersFormulier", {"TxtRefnr", "TxtPostnr", "TxtGemeente", "TxtBTWnr", "TxtTelefoonnr", "TxtIBAN", "TxtBTWsysteemCode", "TxtInfo"},
     // a new supplier's country, once answered, leads to the address fields it opens
     {"CmdKiesLand"}, belgian, {"CmdKiesBTWnr", "CmdKiesGemeente"}},
    {"MnuArtikelsFormulier", {"TxtArtikelcode", "TxtOmschrijving", "TxtRekeningnr", "TxtAankoopprijs", "TxtVerkoopprijs", "TxtStatus"}, {}, {}},
    {"FrmCreatieFinancieelDagboek", {"TxtCode", "TxtRekeningnr", "TxtBanknr", "TxtIBAN", "TxtBIC"}, {}, {}, {},
     [] { return new financial::FrmCreatieFinancieelDagboek; }},
    {"FrmDiversDagboekKeuze", {"TxtCode"}, {}, {}, {}, [] { return new misc::FrmDiversDagboekKeuze; }},
    {"MnuRekeningstelsel", {"TxtRekeningnr", "TxtOmschrijving", "TxtRooster_Creditnota"}, {}, {}},
    {"MnuOpenSaldi_Klanten", {"TxtFactuurnr", "TxtRefnr", "TxtBedrag", "TxtDatum", "TxtInfo"}, {}, {}},
    {"MnuOpenSaldi_Leveranciers", {"TxtFactuurnr", "TxtRefnr", "TxtBedrag", "TxtDatum", "TxtInfo"}, {}, {}},
};

class TabPaths : public MenuDossier {};

TEST_F(TabPaths, EveryFieldInTheOrderItStandsAndBackToTheFirst)
{
    shell::FrmMain main;
    main.show();
    {
        ui::ScriptedScope s;
        main.activate();
    }
    for (const Window& c : kWindows) {
        SCOPED_TRACE(c.command);
        ui::ScriptedScope s(false);
        const QWidgetList before = QApplication::topLevelWidgets();
        QPointer<QWidget> win;
        if (c.make) {
            ui::Form* f = c.make();
            f->setAttribute(Qt::WA_DeleteOnClose);
            f->show();
            f->activate();
        } else {
            main.runCommand(QString::fromLatin1(c.command));
        }
        QApplication::processEvents();
        for (QWidget* top : QApplication::topLevelWidgets())
            if (!before.contains(top) && top->inherits("ui::Form") && top->isVisible())
                win = top;
        ASSERT_TRUE(win);
        win->resize(1366, 740);
        win->activateWindow();
        QApplication::setActiveWindow(win);
        ASSERT_TRUE(QTest::qWaitForWindowActive(win));
        if (c.prepare)
            c.prepare(win, *s.operator->());
        QApplication::processEvents();
        const QWidgetList fields = testsupport::fieldsInReadingOrder(win);
        ASSERT_FALSE(fields.isEmpty());
        QWidget* first = fields.first();
        QWidgetList way = testsupport::tabPath(first, 200);
        EXPECT_EQ(QApplication::focusWidget(), first) << "held at " << qPrintable(tabStopName(QApplication::focusWidget()))
                                                      << " on the way " << qPrintable(tabStopNames(way).join(' '));
        way.prepend(first);
        QWidgetList onWay;
        for (QWidget* w : way)
            if (fields.contains(w) && !onWay.contains(w))
                onWay << w;
        EXPECT_EQ(tabStopNames(onWay).join(' ').toStdString(), tabStopNames(fields).join(' ').toStdString());
        QStringList passed;
        for (const QString& n : tabStopNames(onWay))
            if (c.landmarks.contains(n))
                passed << n;
        EXPECT_EQ(passed.join(' ').toStdString(), c.landmarks.join(' ').toStdString());
        // Nor is a button, box or list beside them left out.
        QStringList missed;
        for (QWidget* w : win->findChildren<QWidget*>()) {
            bool inside = false;
            for (QWidget* p = w->parentWidget(); p && p != win; p = p->parentWidget())
                inside = inside || p->inherits("QAbstractItemView") || p->inherits("QComboBox") || p->inherits("QAbstractSpinBox");
            if (!inside && !w->focusProxy() && w->isVisibleTo(win) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)
                && !way.contains(w) && !c.passedOver.contains(w->objectName()))
                missed << tabStopName(w);
        }
        EXPECT_TRUE(missed.isEmpty()) << qPrintable(missed.join(' '));
        for (const QString& closed : c.offTheWay)
            EXPECT_FALSE(tabStopNames(way).contains(closed)) << qPrintable(closed);
        // VELORA_SCREENSHOT=<folder> keeps a picture of each window as Tab left it.
        if (const QString folder = qEnvironmentVariable("VELORA_SCREENSHOT"); !folder.isEmpty())
            win->grab().save(folder + QLatin1Char('/') + QLatin1String(c.command) + QStringLiteral(".png"));
        ui::ScriptedScope leaving(false);
        leaving->expectMessage(ui::Answer::No, QStringLiteral("Opslaan"));
        win->close();
    }
    ui::ScriptedScope s;
    main.close();
}

} // namespace
