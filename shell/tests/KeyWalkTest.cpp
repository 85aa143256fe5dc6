// A bookkeeper who types: each row opens a window as the menus do, sends it a sequence of keys
// and says what must stand after it (a field's text, where the focus is, what was asked). The
// keys go where the focus is, as a keyboard's do.
#include "journals/purchase/FrmInkoopboek.h"
#include "journals/window/LineGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"
#include "shell/FrmMain.h"
#include "shell/tests/ShellFixture.h"
#include "tests/support/AccessKeys.h"
#include "vat/forms/FilingWindows.h"
#include "vat/forms/ListingWindows.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QTest>
#include <functional>
#include <vector>

using namespace shelltest;

namespace {

// Read once, so that typed keys and expected texts agree even if the year turns during the run. It
// has to stay above `kKeyRows`, whose texts are built from it while the file's constants are
// initialised in order of declaration.
const int kYear = QDate::currentDate().year();
// The working date of every row: its month is neither the first of a quarter nor March.
const QDate kWorkingDate(kYear, 11, 20);

QString thisYear() { return QString::number(kYear); }

QWidget* focusNow() { return QApplication::focusWidget(); }

// "(none)" tells a lost focus apart from a focused control that has no object name, which reads as
// an empty text.
QString focusName()
{
    QWidget* w = focusNow();
    return w ? w->objectName() : QStringLiteral("(none)");
}

// Several rounds, because handling one event can queue others, such as a focus change, that must
// be done before the next key is sent.
void settleKeys()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

// One key (with its modifiers) to the control that has the focus.
void press(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    // With no focused control the key goes to the active window, so that an access key still
    // arrives somewhere. `typeKeys` has no such way out: text without a focus is a failure.
    QWidget* to = focusNow() ? focusNow() : QApplication::activeWindow();
    ASSERT_TRUE(to);
    QTest::keyClick(to, k, mods);
    settleKeys();
}

// Alt with a letter, as a command's access key.
void alt(char letter) { press(Qt::Key(Qt::Key_A + (letter - 'a')), Qt::AltModifier); }

// Text typed key by key where the focus is, each key to whatever has the focus by then.
void typeKeys(const QString& text)
{
    for (QChar c : text) {
        QWidget* to = focusNow();
        ASSERT_TRUE(to) << "no focus for " << qPrintable(QString(c));
        // `toLatin1` gives 0 for a character outside Latin-1, so the texts typed must stay within
        // it. The rows type digits only.
        QTest::keyClick(to, c.toLatin1());
        settleKeys();
    }
}

// ASSERT_ cannot be used in a function that returns a value, so a missing field is recorded as a
// failure and nullptr is returned, which `textOf` turns into an empty text.
QLineEdit* boxOf(QWidget* win, const char* name)
{
    auto* e = win->findChild<QLineEdit*>(QLatin1String(name));
    EXPECT_TRUE(e) << name;
    return e;
}

QString textOf(QWidget* win, const char* name)
{
    QLineEdit* e = boxOf(win, name);
    return e ? e->text() : QString();
}

void focusOn(QWidget* win, const char* name)
{
    QWidget* w = win->findChild<QWidget*>(QLatin1String(name));
    ASSERT_TRUE(w) << name;
    // The reason matters: a line edit without an input mask selects its whole text when the focus
    // comes by Tab, so the keys typed next replace what stood there instead of being added to it.
    w->setFocus(Qt::TabFocusReason);
    settleKeys();
}

// Gives "title: text" for each box, in the order shown, and an empty text when there was none. A
// row whose expected text ends in " | " thus demands that no box came.
QString boxesShown(const ui::ScriptedResponder& s)
{
    QStringList out;
    for (const auto& m : s.messages())
        out << m.title + QStringLiteral(": ") + m.text;
    return out.join(QStringLiteral(" | "));
}

// One step of the walk: the window is opened, `keys` runs, then the text `after` returns is
// compared with `stands`. Both functions get the same responder, so `after` can read back the
// boxes the keys brought. An answer must be queued before the key that raises its box, because the
// box is answered while that key is still being handled.
struct KeyRow {
    const char* what;
    // Not read when `make` is set; those rows put nullptr here.
    const char* command;            // the menu item that opens the window (or none: `make`)
    // The keys, and what the user answers to the boxes they bring (queued on the responder).
    std::function<void(QWidget* win, ui::ScriptedResponder& s)> keys;
    // What stands after them, in words the row compares.
    std::function<QString(QWidget* win, const ui::ScriptedResponder& s)> after;
    QString stands;
    // A window another window opens.
    std::function<ui::Form*()> make = {};
};

// One line for each fault, so an empty `stands` means the window has none.
QString letterFaults(QWidget* w, const ui::ScriptedResponder&) { return testsupport::accessKeyFaults(w).join(QLatin1Char('\n')); }
void noKeys(QWidget*, ui::ScriptedResponder&) {}

// A new operation of 75 typed and not saved, then the command on `letter`, its question answered.
std::function<void(QWidget*, ui::ScriptedResponder&)> newOperationThen(char letter, ui::Answer answer)
{
    // Captured by value, as the function returned is kept in the table long after this call has
    // ended.
    return [letter, answer](QWidget*, ui::ScriptedResponder& s) {
        alt('n');
        typeKeys(QStringLiteral("75"));
        s.expectMessage(answer);
        // `alt` counts from 'a', so the letter must be lower case: 'v' is 21 places on and gives
        // Key_V.
        alt(letter);
    };
}

// F6 in each field in turn, each chooser it opens answered at once.
std::function<void(QWidget*, ui::ScriptedResponder&)> f6InEach(std::vector<const char*> fields)
{
    return [fields](QWidget* w, ui::ScriptedResponder& s) {
        for (const char* field : fields) {
            focusOn(w, field);
            // Queued anew for each field, since each F6 is to open a chooser of its own. Two
            // fields must bring the modal count to 2.
            s.expectModal([](QWidget*) { return 0; });
            press(Qt::Key_F6);
        }
    };
}

QString modalsShown(QWidget*, const ui::ScriptedResponder& s) { return QString::number(s.modalCount()); }

// The rows run from top to bottom on one dossier and one main window, so what a row saves is there
// for the rows after it: the purchase row books a document. A row's place also numbers its
// picture.
const KeyRow kKeyRows[] = {
    {"a proposed statement number is typed over", "MnuFinancieelDagboekFormulier",
     [](QWidget*, ui::ScriptedResponder&) {
         // Nothing is cleared first: the access key must leave the proposed number selected, or
         // its digits would stand beside the 7.
         alt('u');
         typeKeys(QStringLiteral("7"));
     },
     [](QWidget* w, const ui::ScriptedResponder&) { return focusName() + QLatin1Char(' ') + textOf(w, "TxtUittrekselnr"); },
     QStringLiteral("TxtUittrekselnr 7")},
    {"one caption beside the counter-booking's number while no category is given", "MnuFinancieelDagboekFormulier", noKeys,
     [](QWidget* w, const ui::ScriptedResponder&) {
         // Only visible captions are collected, so two at once would read as "... + ..." and
         // differ from the single one expected.
         QStringList shown;
         for (const char* name : {"LblRekening", "LblKlantLeverancier"})
             if (auto* l = w->findChild<QLabel*>(QLatin1String(name)); l && l->isVisible())
                 shown << l->text();
         return shown.join(QStringLiteral(" + "));
     },
     QStringLiteral("Klant/Leveranc.:")},
    {"an operation not saved is dropped by Verwijderen verrichting after a question", "MnuFinancieelDagboekFormulier",
     newOperationThen('v', ui::Answer::Yes),
     [](QWidget* w, const ui::ScriptedResponder& s) {
         // `SetUp` books one operation. A count of 1 therefore means that the new one is gone and
         // the booked one was left alone.
         auto* ops = w->findChild<QAbstractItemView*>(QStringLiteral("grdSubmaster"));
         return QStringLiteral("operations %1 | ").arg(ops->model()->rowCount()) + boxesShown(s);
     },
     QStringLiteral("operations 1 | Verwijderen verrichting: De nieuwe verrichting van 75,00 is nog niet opgeslagen: laten vallen ?")},
    {"Nieuwe verrichting on one typed and not saved asks first, Nee keeps it", "MnuFinancieelDagboekFormulier",
     newOperationThen('n', ui::Answer::No),
     [](QWidget* w, const ui::ScriptedResponder& s) {
         return focusName() + QLatin1Char(' ') + textOf(w, "TxtBedrag") + QStringLiteral(" | ") + boxesShown(s);
     },
     QStringLiteral("TxtBedrag 75,00 | Nieuwe verrichting: De nieuwe verrichting van 75,00 is nog niet opgeslagen: laten vallen ?")},
    {"the first Alt+N of an empty sales journal goes to its month", "MnuVerkoopboekFormulier",
     [](QWidget*, ui::ScriptedResponder&) {
         // No field is focused by name here, so Alt+N itself has to bring the focus to the month.
         // The six digits have no dash; leaving the field puts it in, as 022026 becomes 02-2026.
         alt('n');
         typeKeys(QStringLiteral("02") + thisYear());
         press(Qt::Key_Tab);
     },
     [](QWidget* w, const ui::ScriptedResponder&) { return textOf(w, "TxtBoekmaand"); }, QStringLiteral("02-") + thisYear()},
    {"Tab from the article's account goes to the next field, past its picker", "MnuArtikelsFormulier",
     [](QWidget* w, ui::ScriptedResponder&) {
         focusOn(w, "TxtRekeningnr");
         press(Qt::Key_Tab);
     },
     [](QWidget*, const ui::ScriptedResponder&) { return focusName(); }, QStringLiteral("TxtEenheid")},
    {"a VAT return proposes the quarter before the working date", "MnuBTWaangifte", [](QWidget*, ui::ScriptedResponder&) {},
     [](QWidget* w, const ui::ScriptedResponder&) { return textOf(w, "TxtVanMaand") + QLatin1Char(' ') + textOf(w, "TxtTotMaand"); },
     QStringLiteral("07-%1 09-%1").arg(thisYear())},
    {"a VAT period that runs backwards is refused as it is typed", "MnuBTWaangifte",
     [](QWidget* w, ui::ScriptedResponder& s) {
         // December is typed while the last month still proposes September, yet the first Tab
         // brings no box: the expected text holds just one. The check comes on leaving the second
         // field, with 12 against 03, and the focus has to stay there.
         focusOn(w, "TxtVanMaand");
         typeKeys(QStringLiteral("12") + thisYear());
         press(Qt::Key_Tab);
         typeKeys(QStringLiteral("03") + thisYear());
         s.expectMessage(ui::Answer::OK);
         press(Qt::Key_Tab);
     },
     [](QWidget*, const ui::ScriptedResponder& s) { return focusName() + QStringLiteral(" | ") + boxesShown(s); },
     QStringLiteral("TxtTotMaand | BTW-aangifte: Van maand mag niet na Tot maand liggen: een aangifteperiode loopt van haar "
                    "eerste tot haar laatste maand.")},
    {"F6 in the supplier's VAT system opens its chooser", "MnuLeveranciersFormulier",
     [](QWidget* w, ui::ScriptedResponder& s) {
         alt('n');
         focusOn(w, "TxtBTWsysteemCode");
         s.expectModal([](QWidget*) { return 0; });
         press(Qt::Key_F6);
     },
     modalsShown, QStringLiteral("1")},
    {"F6 in the VAT return's box 91 and paid advances opens the list of advances each time", "MnuBTWaangifte",
     f6InEach({"TxtRooster91", "TxtVI_D"}), modalsShown, QStringLiteral("2")},
    {"F6 in the order settings' VAT code and Recupel account opens their choosers", "MnuOrdersFacturatie",
     f6InEach({"TxtLB_BTWcode_Verkoop", "TxtRecupelRekeningnr"}), modalsShown, QStringLiteral("2")},
    {"a new customer's proposed number is typed over", "MnuKlantenFormulier",
     [](QWidget*, ui::ScriptedResponder&) {
         // As with the statement number, no key clears the proposal: 55 alone must remain.
         alt('n');
         typeKeys(QStringLiteral("55"));
     },
     [](QWidget* w, const ui::ScriptedResponder&) { return focusName() + QLatin1Char(' ') + textOf(w, "TxtRefnr"); },
     QStringLiteral("TxtRefnr 55")},
    {"Shift+Tab over an unchanged Belgian postcode opens no town picker", "MnuKlantenFormulier",
     [](QWidget* w, ui::ScriptedResponder&) {
         alt('n');
         // Filled in by code before the focus enters, and `setText` does not count as an edit by
         // the user, so the field is left with the postcode it was entered with.
         boxOf(w, "TxtPostnr")->setText(QStringLiteral("9000"));
         focusOn(w, "TxtPostnr");
         press(Qt::Key_Backtab, Qt::ShiftModifier);
     },
     [](QWidget* w, const ui::ScriptedResponder& s) {
         return QStringLiteral("%1 %2 pickers %3").arg(boxOf(w, "TxtPostnr")->isEnabled() ? "open" : "closed", focusName()).arg(s.modalCount());
     },
     QStringLiteral("open TxtLand pickers 0")},
    {"a month 13 typed in a year's end month is refused, not made December", "PdMnuBoekjaren(1)",
     [](QWidget* w, ui::ScriptedResponder& s) {
         alt('n');
         auto* eind = w->findChild<QDateEdit*>(QStringLiteral("dtpEindBoekmaand"));
         ASSERT_TRUE(eind);
         // A known month to fall back on: after the refusal the field must read 06 again, where a
         // value cut off at the highest month would read 12.
         eind->setDate(QDate(kYear, 6, 1));
         focusOn(w, "dtpEindBoekmaand");
         s.expectMessage(ui::Answer::OK);
         typeKeys(QStringLiteral("13"));
     },
     [](QWidget* w, const ui::ScriptedResponder& s) {
         return w->findChild<QDateEdit*>(QStringLiteral("dtpEindBoekmaand"))->text() + QStringLiteral(" | ") + boxesShown(s);
     },
     QStringLiteral("06-%1 | Maand: Geen geldige maand: typ maand en jaar, zoals 01-2026, 01-26 of 012026").arg(thisYear())},
    {"the purchase journal proposes the month of the document last saved", "MnuInkoopboekFormulier",
     [](QWidget* win, ui::ScriptedResponder&) {
         // An unchecked cast, needed to reach the window's own members. It holds as long as this
         // row's command opens a purchase journal.
         auto* w = static_cast<purchase::FrmInkoopboek*>(win);
         // The month proposed first is left as it is before March is typed over it.
         focusOn(w, "TxtBoekmaand");
         press(Qt::Key_Tab);
         focusOn(w, "TxtBoekmaand");
         typeKeys(QStringLiteral("03") + thisYear());
         press(Qt::Key_Tab);
         focusOn(w, "TxtRefnr");
         // The supplier that `SetUp` adds under this number.
         typeKeys(QStringLiteral("801"));
         press(Qt::Key_Tab);
         w->TxtDatum->setText(QStringLiteral("15-03-") + thisYear());
         w->TxtVervaldag->setText(QStringLiteral("15-04-") + thisYear());
         // The total goes in before the line, as a journal entered at its lines without a total
         // asks for it first.
         focusOn(w, "TxtBedrag");
         typeKeys(QStringLiteral("121"));
         press(Qt::Key_Tab);
         QLineEdit* e = w->grdDetail->editCell(0, QStringLiteral("Rekeningnr"));
         ASSERT_TRUE(e);
         e->setText(QStringLiteral("604000"));
         // Sent to the grid itself, so that the account set in the cell's editor is taken into the
         // line.
         w->grdDetail->pressKey(Qt::Key_Return);
         // Alt+P saves the document and Alt+N starts the next. That one must propose March, though
         // the working date lies in November, and number 2.
         alt('p');
         alt('n');
     },
     [](QWidget* w, const ui::ScriptedResponder& s) {
         return focusName() + QLatin1Char(' ') + textOf(w, "TxtBoekmaand") + QStringLiteral(" nr ") + textOf(w, "TxtFactuurnr")
             + QStringLiteral(" | ") + boxesShown(s);
     },
     QStringLiteral("TxtBoekmaand 03-%1 nr 2 | ").arg(thisYear())},
    {"the letterhead starts from the company data", "MnuBriefhoofding", noKeys,
     [](QWidget* w, const ui::ScriptedResponder&) { return textOf(w, "TxtAdres") + QStringLiteral(", ") + textOf(w, "TxtWoonplaats"); },
     QStringLiteral("Kerkstraat 4, 9000 Gent")},
    {"the miscellaneous journal's menu bar and buttons share no letter", "MnuDiversDagboekFormulier", noKeys, letterFaults, QString()},
    {"the listing's steps each on a key", nullptr, noKeys, letterFaults, QString(), [] { return new vat::forms::FrmBTWlisting1; }},
    {"the intra-community listing's steps each on a key", nullptr, noKeys, letterFaults, QString(),
     [] { return new vat::forms::FrmBTWintralisting1; }},
    {"the VAT return's filing steps each on a key", nullptr, noKeys, letterFaults, QString(),
     [] { return new vat::forms::FrmBTWaangifteIntervat; }},
};

class KeyWalk : public MenuDossier {
protected:
    void SetUp() override
    {
        // Comes first, since the connection below opens the dossier file the base fixture sets up.
        MenuDossier::SetUp();
        db::Connection c(QStringLiteral("PROVIDER=SQLite; Data Source=") + dossierFile() + QStringLiteral(";"));
        // A bank journal with its opening balance and a statement of one operation.
        const qint64 bank = addBankJournal(c);
        // Statement 0 carries the opening balance of 500. Statement 1 goes from 500 to 650, which
        // its one operation of 150 accounts for.
        addStatement(c, bank, 0, QDate(kYear, 1, 1), 500);
        addOperation(c, addStatement(c, bank, 1, QDate(kYear, 3, 10), 650, 500), 150);
        addLeverancier(c, 801, QStringLiteral("Peeters"));
        c.execute(QStringLiteral("UPDATE Dossier SET Adres = 'Kerkstraat 4', Woonplaats = '9000 Gent'"));
    }
};

TEST_F(KeyWalk, EachRowsKeysLeaveWhatTheRowSays)
{
    shell::FrmMain main;
    main.show();
    {
        ui::ScriptedScope s;
        main.activate();
    }
    for (const KeyRow& r : kKeyRows) {
        SCOPED_TRACE(r.what);
        // Set again for each row, so that no window opened earlier can shift it. 20 November lies
        // in the fourth quarter, hence the VAT return's proposal of 07 to 09.
        core::g.gdteDatum = kWorkingDate;
        // Declared outside the block that opens the window, because the keys and the closing need
        // it too. It turns null if the window is deleted on the way.
        QPointer<QWidget> win;
        {
            // Boxes that come while the window opens belong to this scope and stay out of the
            // texts the row compares, which read the responder of the keys' own scope.
            ui::ScriptedScope opening;
            const QList<QPointer<QWidget>> opened = formsOpenedBy([&] {
                if (r.make) {
                    ui::Form* f = r.make();
                    // Nothing else owns a form made by `make`, so closing it at the end of the row
                    // also deletes it.
                    f->setAttribute(Qt::WA_DeleteOnClose);
                    f->show();
                } else {
                    main.runCommand(QString::fromLatin1(r.command));
                }
            });
            // Ends the whole test, not just this row: without exactly one window there is nothing
            // to send the keys to.
            ASSERT_EQ(opened.size(), 1) << r.what;
            win = opened.first();
        }
        // VELORA_SCREENSHOT=<folder> (under a real display) keeps a picture of the screen after
        // each row's keys, the window at the size it opens with on that screen.
        const QString folder = qEnvironmentVariable("VELORA_SCREENSHOT");
        // A fixed size keeps the layout the same from one screen to another when no picture is
        // asked for.
        if (folder.isEmpty())
            win->resize(1366, 740);
        win->activateWindow();
        // Qt reports a focused control only while one of the application's windows is active, and
        // the keys are sent to that control. Hence the wait below before the first key.
        QApplication::setActiveWindow(win);
        ASSERT_TRUE(QTest::qWaitForWindowActive(win));
        settleKeys();
        {
            ui::ScriptedScope s;
            r.keys(win, *s.operator->());
            // Compared as standard strings, which the test library prints as readable text when
            // they differ.
            EXPECT_EQ(r.after(win, *s.operator->()).toStdString(), r.stands.toStdString());
        }
        if (!folder.isEmpty()) {
            // Gives the screen time to show the last change before the picture is taken.
            QTest::qWait(300);
            // `import` captures the whole screen. The file is named after the row's place in the
            // table, counted from 0 in two digits: the fifth row gives 04.png. This needs `r` to
            // be a reference into the table, not a copy.
            QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"),
                                                         QStringLiteral("%1/%2.png").arg(folder).arg(&r - kKeyRows, 2, 10, QLatin1Char('0'))});
        }
        ui::ScriptedScope leaving(false);
        // Some rows end with work not saved, so a No is ready should the window ask about it on
        // closing.
        leaving->expectMessage(ui::Answer::No);
        if (win)
            win->close();
        settleKeys();
    }
    ui::ScriptedScope s;
    main.close();
}

} // namespace
