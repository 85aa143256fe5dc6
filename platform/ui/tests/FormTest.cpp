#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"
#include "platform/ui/GridTab.h"
#include "platform/ui/MaskedBox.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QHeaderView>
#include <QScreen>
#include <QStandardItemModel>
#include <QTableView>
#include <QTableWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

class FrmLog : public ui::Form {
public:
    QStringList log;
    bool mblnWeigeren = false;
    int mintNogmaals = 0;                   // Form_Activate calls activate() this often

protected:
    void Form_Load() override { log << "Load"; }
    void Form_Activate() override
    {
        log << "Activate";
        if (mintNogmaals-- > 0)
            activate();
    }
    bool Form_Unload() override
    {
        log << "Unload";
        return !mblnWeigeren;
    }
};

bool makeActive(QWidget* w)
{
    w->show();
    w->activateWindow();
    return QTest::qWaitForWindowActive(w);
}

TEST(FormEvents, LoadOnceThenActivateOnEveryActivation)
{
    FrmLog frm;
    EXPECT_FALSE(frm.isLoaded());
    frm.activate();
    frm.activate();
    EXPECT_EQ(frm.log, QStringList({"Load", "Activate", "Activate"}));
    EXPECT_TRUE(frm.isLoaded());

    // Form_Activate asking for an activation again does not run itself inside itself.
    frm.log.clear();
    frm.mintNogmaals = 1;
    frm.activate();
    EXPECT_EQ(frm.log, QStringList({"Activate"}));
}

TEST(FormEvents, TheFirstShowingLoadsAndActivatesAndSwitchingWindowsActivatesAgain)
{
    FrmLog a;
    a.setWindowTitle("A");
    ASSERT_TRUE(makeActive(&a));
    QApplication::processEvents();
    // The window system's activation after the showing is the same activation.
    EXPECT_EQ(a.log, QStringList({"Load", "Activate"}));

    FrmLog b;
    b.setWindowTitle("B");
    ASSERT_TRUE(makeActive(&b));
    EXPECT_EQ(b.log, QStringList({"Load", "Activate"}));

    ASSERT_TRUE(makeActive(&a));
    EXPECT_EQ(a.log, QStringList({"Load", "Activate", "Activate"}));

    // Another program taking the focus and giving it back is no activation.
    QApplication::setActiveWindow(nullptr);
    QApplication::processEvents();
    ASSERT_TRUE(makeActive(&a));
    EXPECT_EQ(a.log.count("Activate"), 2);

    // A plain window of the program in between counts.
    QWidget other;
    ASSERT_TRUE(makeActive(&other));
    ASSERT_TRUE(makeActive(&a));
    EXPECT_EQ(a.log.count("Activate"), 3);
    EXPECT_EQ(a.log.count("Load"), 1);
}

TEST(FormEvents, ARefusedUnloadKeepsTheWindowOpen)
{
    FrmLog frm;
    frm.show();
    frm.mblnWeigeren = true;
    EXPECT_FALSE(frm.unload());
    EXPECT_TRUE(frm.isVisible());
    EXPECT_TRUE(frm.isLoaded());
    EXPECT_FALSE(frm.close());
    EXPECT_TRUE(frm.isVisible());

    frm.mblnWeigeren = false;
    EXPECT_TRUE(frm.unload());
    EXPECT_FALSE(frm.isVisible());
    EXPECT_FALSE(frm.isLoaded());
    EXPECT_EQ(frm.log, QStringList({"Load", "Activate", "Unload", "Unload", "Unload"}));

    // Shown again after an unload, the form loads afresh.
    frm.log.clear();
    frm.show();
    EXPECT_EQ(frm.log, QStringList({"Load", "Activate"}));

    // A form that was never loaded closes without Form_Unload.
    FrmLog never;
    never.mblnWeigeren = true;
    EXPECT_TRUE(never.unload());
    EXPECT_TRUE(never.log.isEmpty());
}

// A form whose first activation finds nothing to do closes at once (a refused order step). The
// window it was opened over takes the mouse and the keys again, modal or not, and no window of it
// stays on the screen.
class FrmSluitMeteen : public ui::Form {
protected:
    void Form_Activate() override { close(); }
};

class Klikken : public QWidget {
public:
    int kliks = 0, toetsen = 0;

protected:
    void mousePressEvent(QMouseEvent*) override { ++kliks; }
    void keyPressEvent(QKeyEvent*) override { ++toetsen; }
};

TEST(FormEvents, AFormClosedByItsFirstActivationLeavesTheOtherWindowsWorking)
{
    Klikken hoofd;
    hoofd.resize(300, 200);
    ASSERT_TRUE(makeActive(&hoofd));
    auto klik = [&] {
        QTest::mouseClick(hoofd.windowHandle(), Qt::LeftButton, {}, QPoint(20, 20));
        QTest::keyClick(hoofd.windowHandle(), Qt::Key_K);
        QApplication::processEvents();
    };
    klik();
    ASSERT_EQ(hoofd.kliks, 1);
    ASSERT_EQ(hoofd.toetsen, 1);
    for (const bool modal : {true, false}) {
        SCOPED_TRACE(modal ? "modal" : "not modal");
        {
            FrmSluitMeteen stap;
            if (modal)
                ui::showModal(&stap);
            else
                stap.show();
            EXPECT_FALSE(stap.isVisible());
            EXPECT_FALSE(stap.isLoaded());
            ASSERT_TRUE(stap.windowHandle());
            EXPECT_FALSE(stap.windowHandle()->isVisible());
        }
        EXPECT_EQ(QGuiApplication::modalWindow(), nullptr);
        const int kliks = hoofd.kliks, toetsen = hoofd.toetsen;
        ASSERT_TRUE(makeActive(&hoofd));
        klik();
        EXPECT_EQ(hoofd.kliks, kliks + 1);
        EXPECT_EQ(hoofd.toetsen, toetsen + 1);
    }
}

// ---------------------------------------------------------------------------------------

class FrmVelden : public ui::Form {
public:
    FrmVelden()
    {
        TxtCode = new QLineEdit(this);
        TxtNaam = new QLineEdit(this);
        CmdOpslaan = new QPushButton("Opslaan", this);
        CmdAnnuleren = new QPushButton("Annuleren", this);
        auto* l = new QVBoxLayout(this);
        l->addWidget(TxtCode);
        l->addWidget(TxtNaam);
        l->addWidget(CmdOpslaan);
        l->addWidget(CmdAnnuleren);
        ui::onValidate(TxtCode, [this] {
            ++mintControles;
            return !TxtCode->text().isEmpty() && !TxtCode->text().startsWith(QLatin1Char('x'));
        });
        ui::setCausesValidation(CmdAnnuleren, false);
    }
    QLineEdit* TxtCode;
    QLineEdit* TxtNaam;
    QPushButton* CmdOpslaan;
    QPushButton* CmdAnnuleren;
    int mintControles = 0;
};

class Validate : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(makeActive(&frm));
        frm.TxtCode->setFocus();
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), frm.TxtCode);
        frm.mintControles = 0;
    }
    FrmVelden frm;
};

TEST_F(Validate, AFailedCheckKeepsTheFocusInTheField)
{
    QTest::keyClick(frm.TxtCode, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(frm.mintControles, 1);
    EXPECT_EQ(QApplication::focusWidget(), frm.TxtCode);

    frm.TxtCode->setText("A1");
    QTest::keyClick(frm.TxtCode, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(frm.mintControles, 2);
    EXPECT_EQ(QApplication::focusWidget(), frm.TxtNaam);

    // Leaving the other field does not check this one.
    QTest::keyClick(frm.TxtNaam, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(frm.mintControles, 2);
}

TEST_F(Validate, AButtonClickedToLeaveAnInvalidFieldIsNotClicked)
{
    QSignalSpy clicked(frm.CmdOpslaan, &QPushButton::clicked);
    QTest::mouseClick(frm.CmdOpslaan, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(frm.mintControles, 1);
    EXPECT_EQ(clicked.count(), 0);
    EXPECT_EQ(QApplication::focusWidget(), frm.TxtCode);

    // Once the field holds a valid code the same click goes through.
    frm.TxtCode->setText("A1");
    QTest::mouseClick(frm.CmdOpslaan, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_EQ(QApplication::focusWidget(), frm.CmdOpslaan);
}

// One message per leave: while the field holds the text it refused, clicks elsewhere bring the
// focus back without checking again, also a click that made the window active on another
// control; a changed text is checked when it is left.
TEST_F(Validate, OneCheckPerLeaveOfARefusedText)
{
    QTest::keyClick(frm.TxtCode, Qt::Key_Tab);
    QApplication::processEvents();
    ASSERT_EQ(frm.mintControles, 1);
    ASSERT_EQ(QApplication::focusWidget(), frm.TxtCode);

    QSignalSpy clicked(frm.CmdOpslaan, &QPushButton::clicked);
    for (QWidget* w : std::initializer_list<QWidget*>{frm.TxtNaam, frm.CmdOpslaan, frm.TxtNaam}) {
        QTest::mouseClick(w, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), frm.TxtCode);
    }
    EXPECT_EQ(frm.mintControles, 1);
    EXPECT_EQ(clicked.count(), 0);

    // Away to another window and back through a click on another control.
    QWidget other;
    ASSERT_TRUE(makeActive(&other));
    frm.TxtNaam->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(makeActive(&frm));
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), frm.TxtCode);
    EXPECT_EQ(frm.mintControles, 1);

    // Another text that is refused too: one check, and the focus stays.
    frm.TxtCode->setText("x1");
    QTest::keyClick(frm.TxtCode, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(frm.mintControles, 2);
    EXPECT_EQ(QApplication::focusWidget(), frm.TxtCode);
    QTest::mouseClick(frm.TxtNaam, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(frm.mintControles, 2);

    // Mended: the next leave goes.
    frm.TxtCode->setText("A1");
    QTest::mouseClick(frm.TxtNaam, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(frm.mintControles, 3);
    EXPECT_EQ(QApplication::focusWidget(), frm.TxtNaam);
    QTest::mouseClick(frm.CmdOpslaan, Qt::LeftButton);
    EXPECT_EQ(clicked.count(), 1);
}

TEST_F(Validate, ACancelButtonAndAWindowSwitchDoNotCheck)
{
    QSignalSpy clicked(frm.CmdAnnuleren, &QPushButton::clicked);
    QTest::mouseClick(frm.CmdAnnuleren, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_EQ(frm.mintControles, 0);

    frm.TxtCode->setFocus();
    QApplication::processEvents();
    QWidget other;
    ASSERT_TRUE(makeActive(&other));
    EXPECT_EQ(frm.mintControles, 0);
}

TEST_F(Validate, RunValidateChecksAsLeavingWould)
{
    EXPECT_FALSE(ui::runValidate(frm.TxtCode));
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), frm.TxtCode);
    frm.TxtCode->setText("X");
    EXPECT_TRUE(ui::runValidate(frm.TxtCode));
    EXPECT_TRUE(ui::runValidate(frm.TxtNaam));  // no check
    EXPECT_EQ(frm.mintControles, 2);

    // A second onValidate replaces the check.
    ui::onValidate(frm.TxtCode, [] { return false; });
    EXPECT_FALSE(ui::runValidate(frm.TxtCode));
    EXPECT_EQ(frm.mintControles, 2);
}

TEST_F(Validate, TheLeaveHookRunsOnceTheCheckLetsTheFocusGo)
{
    int left = 0;
    QList<Qt::FocusReason> how;
    ui::onLeave(frm.TxtCode, [&](Qt::FocusReason r) {
        ++left;
        how << r;
    });
    QTest::keyClick(frm.TxtCode, Qt::Key_Tab);          // empty: the check keeps the focus
    QApplication::processEvents();
    EXPECT_EQ(left, 0);
    frm.TxtCode->setText("A1");
    QTest::keyClick(frm.TxtCode, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(left, 1);
    // Leaving again unchanged still runs it (Qt's editingFinished would stay silent here).
    frm.TxtCode->setFocus();
    QTest::keyClick(frm.TxtCode, Qt::Key_Tab);
    EXPECT_EQ(left, 2);
    frm.TxtCode->setFocus();
    QTest::mouseClick(frm.TxtNaam, Qt::LeftButton);
    EXPECT_EQ(how, QList<Qt::FocusReason>({Qt::TabFocusReason, Qt::TabFocusReason, Qt::MouseFocusReason}));
}

// A section that unlocks when its first field is left and moves the focus into what it unlocked.
class FrmSectie : public ui::Form {
public:
    FrmSectie()
    {
        TxtOud = new QLineEdit(this);
        TxtNieuw = new QLineEdit(this);
        CmdAnnuleren = new QPushButton("Annuleren", this);
        auto* l = new QVBoxLayout(this);
        l->addWidget(TxtOud);
        l->addWidget(TxtNieuw);
        l->addWidget(CmdAnnuleren);
        TxtNieuw->setEnabled(false);
        ui::onValidate(TxtOud, [this] {
            TxtNieuw->setEnabled(TxtOud->text() == mstrGeheim);
            return true;
        });
        ui::onLeave(TxtOud, [this](Qt::FocusReason) {
            if (TxtNieuw->isEnabled())
                TxtNieuw->setFocus(Qt::TabFocusReason);
        });
    }
    QLineEdit* TxtOud;
    QLineEdit* TxtNieuw;
    QPushButton* CmdAnnuleren;
    QString mstrGeheim;
};

TEST(LeaveHook, TypingAfterTabOutOfAnUntouchedFieldLandsInTheFieldItUnlocked)
{
    struct Case {
        const char* geheim;
        const char* getypt;                 // in the first field before Tab
        bool unlocked;
    };
    const Case cases[] = {{"", "", true}, {"abc", "abc", true}, {"abc", "", false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.geheim);
        FrmSectie f;
        f.mstrGeheim = QString::fromLatin1(k.geheim);
        ASSERT_TRUE(makeActive(&f));
        f.TxtOud->setFocus();
        QTest::keyClicks(f.TxtOud, QString::fromLatin1(k.getypt));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* now = QApplication::focusWidget();
        EXPECT_EQ(now, k.unlocked ? static_cast<QWidget*>(f.TxtNieuw) : f.CmdAnnuleren);
        QTest::keyClicks(now, "nieuw");
        EXPECT_EQ(f.TxtNieuw->text(), k.unlocked ? QStringLiteral("nieuw") : QString());
    }
}

// ---------------------------------------------------------------------------------------

class FrmMasker : public ui::Form {
public:
    FrmMasker()
    {
        TxtVeld = new QLineEdit(this);
        TxtAnder = new QLineEdit(this);
        auto* l = new QVBoxLayout(this);
        l->addWidget(TxtVeld);
        l->addWidget(TxtAnder);
    }
    QLineEdit* TxtVeld;
    QLineEdit* TxtAnder;
};

TEST(MaskedBox, AClickPastWhatWasTypedTypesRightAfterIt)
{
    struct Case {
        const char* mask;
        const char* before;                 // text already in the box
        int clickAt;                        // x from the right edge
        const char* typed;
        const char* text;                   // the box's text afterwards
    };
    const Case cases[] = {
        {"99-99-9999", "", 4, "15062024", "15-06-2024"},
        {"9999-999-999", "", 4, "0123456789", "0123-456-789"},
        {"99/99/9999", "", -1, "01022025", "01/02/2025"},   // a click in the middle of the blanks
        {"", "", 4, "123", "123"},                          // no mask: as Qt does
        {"99-99-9999", "1506", 4, "2024", "15-06-2024"},    // past what was typed: right after it
        {"99-99-9999", "15062024", 4, "", "15-06-2024"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.mask);
        FrmMasker f;
        f.TxtVeld->setInputMask(QString::fromLatin1(k.mask));
        f.TxtVeld->setText(QString::fromLatin1(k.before));
        ASSERT_TRUE(makeActive(&f));
        f.TxtAnder->setFocus();
        EXPECT_EQ(ui::maskIsEmpty(f.TxtVeld), *k.mask && !*k.before);
        const int x = k.clickAt < 0 ? f.TxtVeld->width() / 2 : f.TxtVeld->width() - k.clickAt;
        QTest::mouseClick(f.TxtVeld, Qt::LeftButton, {}, QPoint(x, f.TxtVeld->height() / 2));
        EXPECT_EQ(QApplication::focusWidget(), f.TxtVeld);
        QTest::keyClicks(f.TxtVeld, QString::fromLatin1(k.typed));
        EXPECT_EQ(f.TxtVeld->text(), QString::fromLatin1(k.text));
    }
}

// ---------------------------------------------------------------------------------------

TEST(Keys, AFieldsHandlerTakesItsKeysAndLetsTheOthersThrough)
{
    QLineEdit TxtRekeningnr;
    QList<int> keys;
    ui::onKey(&TxtRekeningnr, [&](int key, Qt::KeyboardModifiers mods) {
        keys << key;
        return key == Qt::Key_F6 && mods == Qt::NoModifier;
    });
    EXPECT_TRUE(ui::sendKey(&TxtRekeningnr, Qt::Key_F6));
    EXPECT_TRUE(ui::sendKey(&TxtRekeningnr, Qt::Key_4));
    EXPECT_EQ(TxtRekeningnr.text(), "4");   // not consumed: typed
    EXPECT_FALSE(ui::sendKey(&TxtRekeningnr, Qt::Key_F6, Qt::AltModifier));
    EXPECT_EQ(keys, QList<int>({Qt::Key_F6, Qt::Key_4, Qt::Key_F6}));
}

TEST(Keys, AFormsHandlerSeesTheKeysOfItsControlsOnceAndFirst)
{
    FrmVelden frm;
    QStringList log;
    ui::onKey(&frm, [&](int key, Qt::KeyboardModifiers) {
        log << QString("form %1").arg(key);
        return key == Qt::Key_Escape;
    });
    ui::onKey(frm.TxtNaam, [&](int key, Qt::KeyboardModifiers) {
        log << QString("field %1").arg(key);
        return key == Qt::Key_F2;
    });

    struct Case {
        QWidget* target;
        int key;
        QStringList expected;
    };
    const QString esc = QString::number(Qt::Key_Escape);
    const QString ret = QString::number(Qt::Key_Return);
    const QString f2 = QString::number(Qt::Key_F2);
    const std::vector<Case> cases{
        // Enter is ignored by a line edit and travels to the form: still one call.
        {frm.TxtCode, Qt::Key_Return, {"form " + ret}},
        {frm.TxtCode, Qt::Key_Escape, {"form " + esc}},
        {frm.TxtNaam, Qt::Key_F2, {"form " + f2, "field " + f2}},
        {frm.TxtNaam, Qt::Key_Escape, {"form " + esc}},
        {&frm, Qt::Key_Return, {"form " + ret}},
    };
    for (const auto& c : cases) {
        log.clear();
        ui::sendKey(c.target, c.key);
        EXPECT_EQ(log, c.expected) << c.key;
    }

    // Keys of another window do not reach the form's handler.
    QLineEdit elsewhere;
    log.clear();
    ui::sendKey(&elsewhere, Qt::Key_Escape);
    EXPECT_TRUE(log.isEmpty());
}

TEST(Keys, AHandlerMayCloseTheWindow)
{
    auto* frm = new FrmVelden;
    frm->setAttribute(Qt::WA_DeleteOnClose);
    frm->show();
    QPointer<QWidget> guard(frm);
    ui::onKey(frm, [frm](int key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_Escape)
            return false;
        frm->close();
        return true;
    });
    EXPECT_TRUE(ui::sendKey(frm->TxtCode, Qt::Key_Escape));
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());
}

// ---------------------------------------------------------------------------------------

class FrmToetsen : public ui::Form {
public:
    FrmToetsen()
    {
        auto* l = new QVBoxLayout(this);
        auto* bar = new QMenuBar(this);
        l->setMenuBar(bar);
        MnuAfpunten = bar->addAction("Af&punten wachtrekeningen");
        MnuKeuze = bar->addAction("&Keuze dagboek");
        TxtBedrag = new QLineEdit(this);
        CmdOpslaan = new QPushButton("O&pslaan", this);
        CmdKies = new QPushButton("&Kies", this);
        CmdKies->setVisible(false);
        CmdNieuw = new QPushButton("&Nieuw", this);
        CmdNaam = new QPushButton("Kies &naam", this);
        for (QWidget* w : {static_cast<QWidget*>(TxtBedrag), static_cast<QWidget*>(CmdOpslaan),
                           static_cast<QWidget*>(CmdKies), static_cast<QWidget*>(CmdNieuw), static_cast<QWidget*>(CmdNaam)})
            l->addWidget(w);
        ui::onValidate(TxtBedrag, [this] { return TxtBedrag->text() != "x"; });
        ui::onLeave(TxtBedrag, [this](Qt::FocusReason) { log << "left " + TxtBedrag->text(); });
        connect(CmdOpslaan, &QPushButton::clicked, this, [this] { log << "opslaan " + TxtBedrag->text(); });
        connect(CmdNieuw, &QPushButton::clicked, this, [this] { log << "nieuw"; });
        connect(CmdNaam, &QPushButton::clicked, this, [this] { log << "naam"; });
        connect(MnuAfpunten, &QAction::triggered, this, [this] { log << "afpunten"; });
        connect(MnuKeuze, &QAction::triggered, this, [this] { log << "keuze"; });
    }
    QAction* MnuAfpunten;
    QAction* MnuKeuze;
    QLineEdit* TxtBedrag;
    QPushButton* CmdOpslaan;
    QPushButton* CmdKies;
    QPushButton* CmdNieuw;
    QPushButton* CmdNaam;
    QStringList log;
};

// Alt and a button's key press the button, after the field being left was checked and left,
// also where a menu item shares the key; a key only a menu item has still reaches the menu;
// two buttons sharing a key press neither.
TEST(AccessKeys, AltAndTheKeyPressTheButtonAsAClickWould)
{
    FrmToetsen frm;
    ASSERT_TRUE(makeActive(&frm));
    struct Case {
        const char* typed;
        int key;
        QStringList log;
        QWidget* focus;
    };
    const std::vector<Case> cases{
        {"1210,50", Qt::Key_P, {"left 1210,50", "opslaan 1210,50"}, frm.CmdOpslaan},
        {"x", Qt::Key_P, {}, frm.TxtBedrag},               // the check keeps the focus: nothing pressed
        {"75", Qt::Key_K, {"keuze"}, frm.TxtBedrag},       // "&Kies" is hidden: the menu's key
        {"30", Qt::Key_N, {"left 30"}, nullptr},            // "&Nieuw" and "Kies &naam": neither
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        frm.log.clear();
        frm.TxtBedrag->setFocus();
        frm.TxtBedrag->setText(c.typed);
        QApplication::processEvents();
        QTest::keyClick(frm.TxtBedrag, Qt::Key(c.key), Qt::AltModifier);
        QApplication::processEvents();
        EXPECT_EQ(frm.log, c.log);
        EXPECT_EQ(frm.TxtBedrag->text(), c.typed);          // the key typed nothing
        if (c.focus) {
            EXPECT_EQ(QApplication::focusWidget(), c.focus);
        }
    }
}

// A window opens whole on its screen, frame included, over the window that opened it; one too
// large for the screen is made as small as the screen allows and placed at its top left.
TEST(Placement, AWindowOpensWithItsFrameOnTheScreenOverItsOpener)
{
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();

    QWidget opener;
    opener.setGeometry(available.right() - 300, available.bottom() - 200, 250, 150);
    opener.show();
    FrmLog klein;
    klein.resize(400, 300);
    ui::placeOnScreen(&klein, &opener);
    const QRect room = ui::roomFor(&klein);
    EXPECT_TRUE(room.contains(klein.geometry())) << klein.geometry().x() << "," << klein.geometry().y();
    EXPECT_EQ(klein.geometry().right(), room.right());      // pushed in from the corner
    EXPECT_EQ(klein.geometry().bottom(), room.bottom());

    FrmLog midden;
    midden.resize(400, 300);
    ui::placeOnScreen(&midden);
    EXPECT_EQ(midden.geometry().center(), room.center());

    FrmLog groot;
    groot.setMinimumSize(200, 200);
    groot.resize(available.size() + QSize(300, 300));
    ui::placeOnScreen(&groot, &opener);
    EXPECT_EQ(groot.geometry(), room);
}

} // namespace

// A grid's headings keep their weight when its rows are selected, in a grid made with the
// window and in one made after it was shown: in bold they would not fit their columns.
TEST(Headings, SelectedRowsLeaveTheHeadingsInTheirWeight)
{
    FrmLog frm;
    auto* lay = new QVBoxLayout(&frm);
    QStandardItemModel model(2, 2);
    auto* first = new QTableView(&frm);
    first->setModel(&model);
    first->setSelectionBehavior(QAbstractItemView::SelectRows);
    lay->addWidget(first);
    frm.show();
    auto* later = new QTableView(&frm);
    later->setModel(&model);
    lay->addWidget(later);
    later->show();
    QApplication::processEvents();
    first->selectRow(0);
    for (QTableView* grid : {first, later})
        EXPECT_FALSE(grid->horizontalHeader()->highlightSections());
}

// Tab in a list goes on to the next control and Shift+Tab back to the one before; in a grid
// where cells are typed Tab walks from cell to cell.
TEST(Grids, TabLeavesAListButWalksTheCellsOfAnEntryGrid)
{
    FrmLog frm;
    auto* lay = new QVBoxLayout(&frm);
    QStandardItemModel model(2, 3);
    auto* before = new QLineEdit(&frm);
    auto* list = new QTableView(&frm);
    list->setModel(&model);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* after = new QLineEdit(&frm);
    auto* entry = new QTableView(&frm);
    entry->setModel(&model);
    for (QWidget* w : {static_cast<QWidget*>(before), static_cast<QWidget*>(list), static_cast<QWidget*>(after),
                       static_cast<QWidget*>(entry)})
        lay->addWidget(w);
    frm.show();
    QApplication::setActiveWindow(&frm);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frm));
    list->setFocus();
    list->setCurrentIndex(model.index(0, 0));
    ASSERT_EQ(QApplication::focusWidget(), list);
    QTest::keyClick(list, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), after);
    QTest::keyClick(after, Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), list);
    QTest::keyClick(list, Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), before);

    entry->setFocus();
    entry->setCurrentIndex(model.index(0, 0));
    QTest::keyClick(entry, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), entry);
    EXPECT_EQ(entry->currentIndex(), model.index(0, 1));
    // Past its last cell and before its first the entry grid is left, from a cell or from the
    // editor open on it (what was typed there kept); Ctrl+Tab leaves from any cell.
    const auto after_ = [&](int row, int column, const QString& typed, Qt::Key key, Qt::KeyboardModifiers mods) {
        entry->setFocus();
        entry->setCurrentIndex(model.index(row, column));
        for (const QChar ch : typed)
            QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
        QTest::keyClick(QApplication::focusWidget(), key, mods);
        return QApplication::focusWidget();
    };
    EXPECT_EQ(after_(1, 2, {}, Qt::Key_Tab, Qt::NoModifier), before);
    EXPECT_EQ(after_(1, 2, QStringLiteral("x7"), Qt::Key_Tab, Qt::NoModifier), before);
    EXPECT_EQ(model.data(model.index(1, 2)).toString(), QStringLiteral("x7"));
    EXPECT_EQ(after_(0, 0, {}, Qt::Key_Backtab, Qt::ShiftModifier), after);
    EXPECT_EQ(after_(0, 0, QStringLiteral("y"), Qt::Key_Backtab, Qt::ShiftModifier), after);
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), QStringLiteral("y"));
    EXPECT_EQ(after_(0, 1, {}, Qt::Key_Tab, Qt::ControlModifier), before);
    EXPECT_EQ(after_(1, 1, {}, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier), after);
    // Hidden columns are no stop: the last column in view is the end.
    entry->setColumnHidden(2, true);
    EXPECT_EQ(after_(1, 1, {}, Qt::Key_Tab, Qt::NoModifier), before);
    // A grid that keeps Tab for itself is left alone.
    auto* own = new QTableView(&frm);
    own->setModel(&model);
    ui::keepsOwnTab(own);
    lay->addWidget(own);
    own->show();
    own->setFocus();
    own->setCurrentIndex(model.index(1, 2));
    QTest::keyClick(own, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), own);
}

// A menu bar wider than the screen goes on in a second row under it: every menu in view, in
// its order, and its access key still answering.
TEST(MenuBars, ABarWiderThanTheScreenGoesOnInASecondRow)
{
    FrmLog frm;
    auto* lay = new QVBoxLayout(&frm);
    auto* bar = new QMenuBar(&frm);
    lay->setMenuBar(bar);
    lay->addWidget(new QLineEdit(&frm));
    const int room = ui::roomFor(&frm).width();
    QList<QAction*> items;
    for (int i = 0; ui::menuBarWidthFor(bar) <= room + room / 2; ++i)
        items << bar->addAction(QStringLiteral("Menu met een lange naam %1").arg(i));
    QAction* last = bar->addAction(QStringLiteral("&Xlaatste"));
    items << last;
    QSignalSpy pressed(last, &QAction::triggered);
    frm.show();
    QApplication::setActiveWindow(&frm);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frm));
    QApplication::processEvents();
    QList<QAction*> shown;
    QList<QMenuBar*> bars = frm.findChildren<QMenuBar*>();
    ASSERT_GE(bars.size(), 2);
    std::sort(bars.begin(), bars.end(), [](QMenuBar* a, QMenuBar* b) { return a->y() < b->y(); });
    for (QMenuBar* row : bars) {
        EXPECT_TRUE(frm.rect().contains(QRect(row->mapTo(&frm, QPoint(0, 0)), row->size())));
        for (QAction* a : row->actions()) {
            EXPECT_FALSE(row->actionGeometry(a).isEmpty()) << a->text().toStdString();
            EXPECT_TRUE(row->rect().contains(row->actionGeometry(a))) << a->text().toStdString();
            shown << a;
        }
    }
    EXPECT_EQ(shown, items);
    EXPECT_EQ(bars.first(), bar);
    QTest::keyClick(&frm, Qt::Key_X, Qt::AltModifier);
    EXPECT_EQ(pressed.count(), 1);
}

// Enter on the button that has the focus presses it, as Space does.
TEST(Buttons, EnterPressesTheFocusedButton)
{
    FrmLog frm;
    auto* lay = new QVBoxLayout(&frm);
    auto* field = new QLineEdit(&frm);
    auto* ok = new QPushButton(QStringLiteral("O&pslaan"), &frm);
    lay->addWidget(field);
    lay->addWidget(ok);
    QSignalSpy clicked(ok, &QPushButton::clicked);
    frm.show();
    QApplication::setActiveWindow(&frm);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frm));
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(clicked.count(), 0) << "Enter in a field presses no button";
    ok->setFocus();
    QTest::keyClick(ok, Qt::Key_Return);
    EXPECT_EQ(clicked.count(), 1);
    QTest::keyClick(ok, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(clicked.count(), 2);
}

// ---------------------------------------------------------------------------------------
// Escape and Enter in a dialog

namespace {

class FrmDialoog : public FrmLog {
public:
    explicit FrmDialoog(const QString& knop)
    {
        auto* lay = new QVBoxLayout(this);
        TxtBedrag = new QLineEdit(this);
        TxtInfo = new QPlainTextEdit(this);
        grid = new QTableWidget(2, 1, this);
        grid->setItem(0, 0, new QTableWidgetItem(QStringLiteral("BE71")));
        CmdKnop = new QPushButton(knop, this);
        CmdAnnuleren = new QPushButton(QStringLiteral("Annuleren"), this);
        for (QWidget* w : {static_cast<QWidget*>(TxtBedrag), static_cast<QWidget*>(TxtInfo), static_cast<QWidget*>(grid),
                           static_cast<QWidget*>(CmdKnop), static_cast<QWidget*>(CmdAnnuleren)})
            lay->addWidget(w);
        ui::onValidate(TxtBedrag, [this] { return !TxtBedrag->text().startsWith(QLatin1Char('x')); });
        connect(CmdKnop, &QPushButton::clicked, this, [this] { log << "knop " + TxtBedrag->text(); });
    }
    QLineEdit* TxtBedrag;
    QPlainTextEdit* TxtInfo;
    QTableWidget* grid;
    QPushButton* CmdKnop;
    QPushButton* CmdAnnuleren;
};

} // namespace

// A key no control of a dialog takes: Escape closes it as its close box does (one whose close
// is refused, as with typed input the user keeps, stays with what was typed); Enter presses its
// OK button after the field being left let the focus go, but not from a grid or a text of
// several lines. A window that is no dialog keeps both keys to itself.
TEST(DialogKeys, EscapeClosesAsTheCloseBoxAndEnterPressesOK)
{
    enum class Where { Field, Text, Grid, Editor };
    struct Case {
        const char* name;
        const char* knop;                  // caption of the window's first button
        bool modal;                        // shown through showModal
        bool weigeren;                     // the close is refused (typed input kept)
        bool okDisabled;
        Where where;
        int key;
        const char* typed;
        QStringList log;                   // after Load and Activate
        bool open;
    };
    const Case cases[] = {
        {"Escape closes a window with OK", "OK", false, false, false, Where::Field, Qt::Key_Escape, "5", {"Unload"}, false},
        {"a refused close keeps it", "OK", false, true, false, Where::Field, Qt::Key_Escape, "5", {"Unload"}, true},
        {"Escape from a grid", "O&K", false, false, false, Where::Grid, Qt::Key_Escape, "5", {"Unload"}, false},
        {"a grid's editor takes Escape", "OK", false, false, false, Where::Editor, Qt::Key_Escape, "5", {}, true},
        {"no dialog: no OK, not modal", "Opslaan", false, false, false, Where::Field, Qt::Key_Escape, "5", {}, true},
        {"a modal window is a dialog", "Opslaan", true, false, false, Where::Field, Qt::Key_Escape, "5", {"Unload"}, false},
        {"Enter presses OK", "&OK", false, false, false, Where::Field, Qt::Key_Return, "12,50", {"knop 12,50"}, true},
        {"keypad Enter too", "OK", false, false, false, Where::Field, Qt::Key_Enter, "7", {"knop 7"}, true},
        {"a refused field presses nothing", "OK", false, false, false, Where::Field, Qt::Key_Return, "x", {}, true},
        {"a disabled OK", "OK", false, false, true, Where::Field, Qt::Key_Return, "5", {}, true},
        {"Enter in a grid presses OK", "OK", false, false, false, Where::Grid, Qt::Key_Return, "5", {"knop 5"}, true},
        {"a grid's editor takes Enter", "OK", false, false, false, Where::Editor, Qt::Key_Return, "5", {}, true},
        {"Enter in a text is a new line", "OK", false, false, false, Where::Text, Qt::Key_Return, "5", {}, true},
        {"a modal window without OK", "Opslaan", true, false, false, Where::Field, Qt::Key_Return, "5", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FrmDialoog frm{QString::fromUtf8(c.knop)};
        frm.mblnWeigeren = c.weigeren;
        frm.CmdKnop->setEnabled(!c.okDisabled);
        auto run = [&] {
            EXPECT_TRUE(makeActive(&frm));
            frm.TxtBedrag->setText(QString::fromUtf8(c.typed));
            QWidget* target = frm.TxtBedrag;
            if (c.where == Where::Text)
                target = frm.TxtInfo;
            else if (c.where != Where::Field)
                target = frm.grid;
            target->setFocus();
            QApplication::processEvents();
            if (c.where == Where::Editor) {
                frm.grid->setCurrentCell(0, 0);
                frm.grid->editItem(frm.grid->item(0, 0));
                QApplication::processEvents();
                target = QApplication::focusWidget();
            }
            frm.log.clear();
            QTest::keyClick(target, Qt::Key(c.key), c.key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
            QApplication::processEvents();
            EXPECT_EQ(frm.log, c.log);
            EXPECT_EQ(frm.isVisible(), c.open);
            EXPECT_EQ(frm.TxtBedrag->text(), QString::fromUtf8(c.typed));
            return 0;
        };
        if (c.modal) {
            ui::setModalHandler([&](QWidget*) { return run(); });
            ui::showModal(&frm);
            ui::setModalHandler({});
        } else {
            run();
        }
        frm.mblnWeigeren = false;
        frm.close();
    }

    // An OK per section of a window: Enter presses the one enabled, none while two are.
    for (bool secondEnabled : {false, true}) {
        SCOPED_TRACE(secondEnabled);
        FrmDialoog frm{QStringLiteral("&OK")};
        auto* second = new QPushButton(QStringLiteral("O&K"), &frm);
        frm.layout()->addWidget(second);
        second->setEnabled(secondEnabled);
        int secondPressed = 0;
        QObject::connect(second, &QPushButton::clicked, &frm, [&] { ++secondPressed; });
        ASSERT_TRUE(makeActive(&frm));
        frm.TxtBedrag->setText(QStringLiteral("9"));
        frm.TxtBedrag->setFocus();
        frm.log.clear();
        QTest::keyClick(frm.TxtBedrag, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(frm.log, secondEnabled ? QStringList{} : QStringList{QStringLiteral("knop 9")});
        EXPECT_EQ(secondPressed, 0);
        frm.close();
    }

    // After its modal showing a window is no dialog of its own: shown again, it keeps Escape.
    FrmDialoog later{QStringLiteral("Opslaan")};
    ui::setModalHandler([](QWidget*) { return 0; });
    ui::showModal(&later);
    ui::setModalHandler({});
    ASSERT_TRUE(makeActive(&later));
    later.TxtBedrag->setFocus();
    later.log.clear();
    QTest::keyClick(later.TxtBedrag, Qt::Key_Escape);
    EXPECT_TRUE(later.isVisible());
    EXPECT_TRUE(later.log.isEmpty());
}
