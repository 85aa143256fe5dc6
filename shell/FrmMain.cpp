#include "shell/FrmMain.h"
#include "shell/ServerLogin.h"

#include "core/DossierDatabase.h"
#include "core/Globals.h"
#include "core/Parameters.h"
#include "core/Regional.h"
#include "core/UserSettings.h"
#include "core/Version.h"
#include "core/posting/Numbering.h"
#include "dossiers/Passwords.h"
#include "platform/db/Error.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Errors.h"
#include "platform/ui/Form.h"
#include "shell/Commands.h"
#include "shell/MenuTree.h"
#include "years/Boekjaar.h"

#include <algorithm>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QShowEvent>
#include <QStatusBar>
#include <cstdlib>
#include <optional>

namespace shell {

const QString FrmMain::kProgramTitle = QStringLiteral(" Velora  module boekhouding ");

namespace {

// The window twips of the layout, at 15 twips a pixel.
int px(int twips)
{
    return twips / 15;
}

struct LabelDef {
    const char* name;
    const char* caption;
    int top;
    int height;
    QColor colour;
    int key;
    int gate;                               // 0 none, 1 password B, 2 password B or C
};

const LabelDef kLabels[8] = {
    {"LblKlanten", "  &Klanten", 240, 385, QColor(192, 192, 255), Qt::Key_K, 0},
    {"LblLeveranciers", "  &Leveranciers", 840, 385, QColor(192, 192, 255), Qt::Key_L, 0},
    {"LblVerkoopboek", "  &Verkoopboek", 1440, 385, QColor(224, 224, 224), Qt::Key_V, 0},
    {"LblInkoopboek", "  &Inkoopboek", 2040, 385, QColor(224, 224, 224), Qt::Key_I, 2},
    {"LblFinancieelDagboek", "  Fina&nciële dagboeken", 2640, 385, QColor(224, 224, 224), Qt::Key_N, 1},
    {"LblDiversDagboek", "  &Divers dagboek", 3240, 390, QColor(224, 224, 224), Qt::Key_D, 1},
    {"LblRapporten", "  Ra&pporten && Listings", 3840, 390, QColor(255, 255, 128), Qt::Key_P, 1},
    {"LblBoekhouding", "  &Boekhouding", 4440, 390, QColor(255, 255, 128), Qt::Key_B, 1},
};

constexpr int kFinancieelLabel = 4;

// The window last active among the program's own windows; message boxes and common dialogs
// hand the activation back to the window they came from, so they do not count.
QPointer<QWidget>& lastActive()
{
    static QPointer<QWidget> w;
    return w;
}

bool isServiceBox(const QWidget* w)
{
    return w->inherits("QMessageBox") || w->inherits("QInputDialog") || w->inherits("QFileDialog")
        || w->inherits("QAbstractPrintDialog") || w->inherits("QPageSetupDialog") || w->inherits("QProgressDialog")
        || (w->windowFlags() & Qt::Popup) == Qt::Popup || w->windowType() == Qt::ToolTip;
}

// A label caption keeps its access-key marks ("Ra&pporten && Listings"); the label shows the
// key underlined and a doubled mark as one, as a menu would.
QString captionHtml(const QString& caption)
{
    QString out;
    for (int i = 0; i < caption.size(); ++i) {
        const QChar c = caption.at(i);
        if (c == QLatin1Char('&') && i + 1 < caption.size()) {
            const QChar next = caption.at(++i);
            out += next == QLatin1Char('&') ? QStringLiteral("&amp;")
                                            : QStringLiteral("<u>") + QString(next).toHtmlEscaped() + QStringLiteral("</u>");
        } else if (c == QLatin1Char(' ')) {
            out += QStringLiteral("&nbsp;");
        } else {
            out += QString(c).toHtmlEscaped();
        }
    }
    return out;
}

void setColour(QLabel* l, const QColor& c)
{
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, c);
    l->setPalette(p);
}

} // namespace

FrmMain::FrmMain(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("FrmMain"));
    setWindowTitle(kProgramTitle);
    buildLabels();
    buildMenus();
    StatusBar1 = new QStatusBar(this);
    setStatusBar(StatusBar1);
    // The panel and the version line are placed by position: the central area must hold them
    // all, below the menu bar and above the status bar, whatever the style's bar heights.
    Frame1->setMinimumSize(QSize(Frame1->childrenRect().right() + px(120), Frame1->childrenRect().bottom() + px(60)));
    resize(QSize(px(13815), px(9360)).expandedTo(minimumSizeHint()));
    // The main window follows the dossier switch; it holds no dossier's data of its own.
    ui::setFollowsContext(this);
    ui::onKey(this, [this](int key, Qt::KeyboardModifiers mods) {
        // Alt with a section's letter does what the letter does, as the label's underline says.
        if (mods & (Qt::ControlModifier | Qt::MetaModifier))
            return false;
        return Form_KeyPress(key);
    });
    qApp->installEventFilter(this);
}

FrmMain::~FrmMain()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

void FrmMain::buildLabels()
{
    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    setCentralWidget(Frame1);
    Frame2 = new QFrame(Frame1);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setGeometry(px(40), px(120), px(2690), px(9180));
    Frame2->setAutoFillBackground(true);
    QPalette p = Frame2->palette();
    p.setColor(QPalette::Window, QColor(32, 48, 96));
    Frame2->setPalette(p);
    Frame2->installEventFilter(this);
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(12);
    f.setBold(false);
    QLabel** named[8] = {&LblKlanten, &LblLeveranciers, &LblVerkoopboek, &LblInkoopboek,
                         &LblFinancieelDagboek, &LblDiversDagboek, &LblRapporten, &LblBoekhouding};
    for (int i = 0; i < 8; ++i) {
        const LabelDef& d = kLabels[i];
        const QString caption = QString::fromUtf8(d.caption);
        auto* l = new QLabel(captionHtml(caption), Frame2);
        l->setProperty("caption", caption);
        l->setObjectName(QLatin1String(d.name));
        l->setFont(f);
        l->setGeometry(0, px(d.top), px(2670), px(d.height));
        l->setTextFormat(Qt::RichText);
        setColour(l, d.colour);
        l->setFrameStyle(QFrame::NoFrame);
        l->installEventFilter(this);
        labels_[i] = l;
        *named[i] = l;
    }
    // Where the captions' font runs wider than the layout's, the bar and what lies right of
    // it make room rather than cut a caption.
    int extra = 0;
    for (QLabel* l : labels_)
        extra = std::max(extra, l->sizeHint().width() - l->width());
    if (extra > 0) {
        for (QLabel* l : labels_)
            l->resize(l->width() + extra, l->height());
        Frame2->resize(Frame2->width() + extra, Frame2->height());
    }
    Picture1 = new QLabel(kProgramTitle.trimmed(), Frame1);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setAlignment(Qt::AlignCenter);
    Picture1->setGeometry(px(2800) + extra, px(120), px(10900), px(8600));
    QFont big(QStringLiteral("Arial"));
    big.setPointSize(28);
    Picture1->setFont(big);
    Label4 = new QLabel(QStringLiteral(" Versie:"), Frame1);
    Label5 = new QLabel(Frame1);
    Label6 = new QLabel(Frame1);
    Label7 = new QLabel(Frame1);
    QLabel* versie[4] = {Label4, Label5, Label6, Label7};
    int x = px(2800) + extra;
    for (QLabel* l : versie) {
        l->setGeometry(x, px(8800), px(700), px(300));
        x += px(700);
    }
}

void FrmMain::buildMenus()
{
    QMenuBar* barMenu = menuBar();
    for (const MenuDef& m : menuTree()) {
        if (m.command) {
            QAction* a = barMenu->addAction(m.caption);
            a->setObjectName(m.name);
            actions_.insert(m.name, a);
            continue;
        }
        // Section menus are top-level menus of the window that never show on the bar.
        auto* top = m.section ? new QMenu(m.caption, this) : barMenu->addMenu(m.caption);
        top->setObjectName(m.name);
        menus_.insert(m.name, top);
        QMenu* parents[4] = {top, top, nullptr, nullptr};
        for (const MenuItemDef& it : m.items) {
            QMenu* parent = parents[it.level] ? parents[it.level] : top;
            if (it.submenu) {
                QMenu* s = parent->addMenu(it.caption);
                s->setObjectName(it.name);
                menus_.insert(it.name, s);
                if (it.level + 1 < 4)
                    parents[it.level + 1] = s;
                continue;
            }
            QAction* a = it.caption == QLatin1String("-") ? parent->addSeparator() : parent->addAction(it.caption);
            a->setObjectName(it.name);
            actions_.insert(it.name, a);
        }
    }
    for (auto it = actions_.begin(); it != actions_.end(); ++it) {
        if (it.value()->isSeparator())
            continue;
        const QString name = it.key();
        connect(it.value(), &QAction::triggered, this, [this, name] { runCommand(name); });
    }
    refreshCommandStates();
    action(QStringLiteral("MnuBoekjarenAfsluiten"))->setVisible(false);
}

void FrmMain::refreshCommandStates()
{
    for (auto it = actions_.begin(); it != actions_.end(); ++it)
        if (!it.value()->isSeparator())
            it.value()->setEnabled(bool(commandFor(it.key())));
    // Without a purchase history its printout stays greyed.
    action(QStringLiteral("MnuInkoopboekHistoriek"))->setEnabled(false);
}

void FrmMain::runCommand(const QString& item)
{
    const Command c = commandFor(item);
    if (!c)
        return;
    // The bank and cash window marks its section as a click on the label does, without the gate.
    if (item == QLatin1String("MnuFinancieelDagboekFormulier"))
        MarkLabel(kFinancieelLabel);
    try {
        c(*this);
    } catch (const db::Error& e) {
        ui::showError(item + QStringLiteral("_Click"), e);
    } catch (const std::exception& e) {
        ui::showError(item + QStringLiteral("_Click"), e);
    }
}

// ---------------------------------------------------------------------------------------
// Activation

void FrmMain::activate()
{
    if (mblnActivating)
        return;
    mblnActivating = true;
    lastActive() = this;
    Form_Activate();
    mblnActivating = false;
}

void FrmMain::step(const QString& name, const std::function<void()>& f)
{
    mStartupLog << name;
    try {
        f();
    } catch (const db::Error& e) {
        ui::showError(name, e);
    } catch (const std::exception& e) {
        ui::showError(name, e);
    }
}

void FrmMain::endStart()
{
    mblnActivating = false;
    mblnEnded = true;
    // The first activation runs in the show event, before the window is mapped: a close there
    // would be followed by the mapping of a window Qt holds hidden (black, and the program would
    // not end), so the close waits until the show is done.
    if (mblnInShow)
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    else
        close();
}

void FrmMain::Form_Activate()
{
    if (mblnEnded)
        return;
    ++mlngActivations;
    // An older server layout is named once; the start-up's own boxes of it would say it again.
    std::optional<ui::QuietLayoutErrors> quiet;
    if (mlngActivations == 1) {
        mstrCommandLine = mstrCommandLineSource;
        setWindowTitle(kProgramTitle);
        core::g.gstrDossiernaam.clear();
        step(QStringLiteral("SetRegionalFormats"), [] { core::SetRegionalFormats(); });
        step(QStringLiteral("ReadSettings"), [] { core::ReadSettings(); });
        step(QStringLiteral("Randomize"), [] { std::srand(unsigned(QDateTime::currentMSecsSinceEpoch())); });
        // A server that refuses the login or holds no dossier is said once, not by every
        // step that reads the dossier.
        bool server = true, older = false;
        if (core::g.gblnSQL)
            step(QStringLiteral("ServerLogin"), [&] { server = ServerLogin(&older); });
        if (older)
            quiet.emplace();
        if (!server) {
            endStart();
            return;
        }
    }
    if (!mblnDossierGeopend) {
        mblnDossierGeopend = true;
        mblnNummersNagaan = true;
        step(QStringLiteral("MakeDatabase"), [] { core::MakeDatabase(); });
        if (!core::g.gblnSQL)
            step(QStringLiteral("ConnectionPool"), [] { core::ConnectionPool(false); });
        step(QStringLiteral("SetHuidigBoekjaar"), [] { years::SetHuidigBoekjaar(0); });
        step(QStringLiteral("GlobalsKasmeer"), [] { core::GlobalsKasmeer(); });
        step(QStringLiteral("gCurrentMunt"), [] { core::gCurrentMunt(); });
    }
    if (mlngActivations == 1) {
        step(QStringLiteral("gDossier"), [] { core::gDossier(); });
        ui::nameContext(QStringLiteral("dossier ") + core::g.gstrDossiernaam);
        bool toegang = false;
        step(QStringLiteral("gPaswoordA"), [&] { toegang = dossiers::gPaswoordA(); });
        if (!toegang) {
            endStart();
            return;
        }
    }

    // Numbers taken for invoices that were never saved (a workstation that died holding one)
    // are named once the dossier is open: a gap in the series is not left for the accountant
    // to find.
    if (mblnNummersNagaan) {
        mblnNummersNagaan = false;
        step(QStringLiteral("WachtendeNummers"), [] {
            const QVector<engine::WaitingNumbers> waiting = engine::CollectWaitingNumbers(core::g.gstrConnection);
            const QString text = engine::WaitingNumbersText(waiting);
            if (!text.isEmpty())
                ui::msgBox(text, ui::Buttons::OK, ui::Icon::Information, QStringLiteral("Factuurnummers"));
            // Held by a workstation nothing is known of: given back only when the user says so,
            // as a live one would lose the number it is typing.
            const QString unjudged = engine::UnjudgedNumbersText(waiting);
            if (!unjudged.isEmpty()
                && ui::msgBox(unjudged, ui::Buttons::YesNo, ui::Icon::Question, QStringLiteral("Factuurnummers"),
                              ui::DefaultButton::Second)
                    == ui::Answer::Yes)
                engine::GiveBackUnjudged(core::g.gstrConnection, waiting);
        });
    }

    setWindowTitle(kProgramTitle + core::g.gstrDossiernaam + QStringLiteral("  (") + core::g.gstrPath
                   + QStringLiteral(")             Boekjaar: ") + QString::number(core::g.gintBoekjaar));
    for (QLabel* l : {LblVerkoopboek, LblInkoopboek, LblFinancieelDagboek, LblDiversDagboek}) {
        l->setEnabled(true);
        setColour(l, QColor(0xE0, 0xE0, 0xE0));
    }
    if (core::g.gblnInkoopboekHistoriek && commandFor(QStringLiteral("MnuInkoopboekHistoriek")))
        action(QStringLiteral("MnuInkoopboekHistoriek"))->setEnabled(true);
    Label5->setText(QStringLiteral("  ") + QString::number(core::kVersionMajor) + QStringLiteral("."));
    Label6->setText(QStringLiteral("  ") + QString::number(core::kVersionMinor) + QStringLiteral("."));
    Label7->setText(QStringLiteral("  ") + QString::number(core::kVersionRevision));
    core::g.glngVersienummer = core::ProgramVersionNumber();
    if (mstrCommandLine == QLatin1String("1"))
        action(QStringLiteral("MnuBoekjarenAfsluiten"))->setVisible(true);
    Form_GotFocus();
}

void FrmMain::Form_GotFocus()
{
    Picture1->setVisible(true);
    ResetLabels();
    if (core::g.gintBoekjaar == 0)
        ui::msgBox(QStringLiteral("Definieer een boekjaar via menu 'Boekjaren - Definitie boekjaren'"), ui::Buttons::OK,
                   ui::Icon::Information, QStringLiteral("Huidig boekjaar"));
}

void FrmMain::Form_LostFocus()
{
    Picture1->setVisible(false);
}

void FrmMain::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    if (!e->spontaneous() && !mblnShownOnce) {
        mblnShownOnce = true;
        // Wide enough for every menu of the bar (none behind its "more" button), on the screen.
        resize(std::max(width(), ui::menuBarWidthFor(menuBar())), height());
        ui::placeOnScreen(this);
        mblnInShow = true;
        activate();
        mblnInShow = false;
    }
}

void FrmMain::changeEvent(QEvent* e)
{
    QMainWindow::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && !isActiveWindow()) {
        QWidget* now = QApplication::activeWindow();
        if (now && now != this && !isServiceBox(now))
            Form_LostFocus();
    }
}

bool FrmMain::eventFilter(QObject* o, QEvent* e)
{
    switch (e->type()) {
    case QEvent::WindowActivate:
        if (o->isWidgetType()) {
            auto* w = static_cast<QWidget*>(o);
            if (w == this) {
                if (lastActive() != this && mblnShownOnce)
                    activate();
                lastActive() = this;
            } else if (w->isWindow() && !isServiceBox(w)) {
                lastActive() = w;
            }
        }
        break;
    case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
            if (o == Frame2) {
                Frame2_Click();
                return true;
            }
            for (int i = 0; i < 8; ++i)
                if (o == labels_[i]) {
                    Label_Click(i);
                    return true;
                }
        }
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(o, e);
}

// ---------------------------------------------------------------------------------------
// Section labels

void FrmMain::ResetLabels()
{
    for (bool& b : mblnLabels)
        b = false;
    RefreshLabels();
}

void FrmMain::RefreshLabels()
{
    for (QLabel* l : labels_)
        l->setFrameStyle(QFrame::NoFrame);
    for (int i = 0; i < 8; ++i)
        if (mblnLabels[i])
            labels_[i]->setFrameStyle(QFrame::Box | QFrame::Plain);
}

void FrmMain::MarkLabel(int index)
{
    ResetLabels();
    mblnLabels[index] = true;
    RefreshLabels();
}

void FrmMain::Label_Click(int index)
{
    if (index < 0 || index >= 8)
        return;
    MarkLabel(index);
    bool open = true;
    switch (kLabels[index].gate) {
    case 1:
        open = dossiers::gPaswoordB();
        break;
    case 2:
        open = dossiers::gPaswoordBC();
        break;
    default:
        break;
    }
    if (open)
        PopupMenu(index);
}

void FrmMain::Frame2_Click()
{
    ResetLabels();
}

bool FrmMain::Form_KeyPress(int key)
{
    // K, V, L open their menus straight away; the others pass their label and its gate.
    switch (key) {
    case Qt::Key_K:
        PopupMenu(0);
        return true;
    case Qt::Key_V:
        PopupMenu(2);
        return true;
    case Qt::Key_L:
        PopupMenu(1);
        return true;
    case Qt::Key_I:
        Label_Click(3);
        return true;
    case Qt::Key_N:
        Label_Click(4);
        return true;
    case Qt::Key_D:
        Label_Click(5);
        return true;
    case Qt::Key_P:
        Label_Click(6);
        return true;
    case Qt::Key_B:
        Label_Click(7);
        return true;
    default:
        return false;
    }
}

void FrmMain::PopupMenu(int index)
{
    const QString name = sectionMenus().at(index);
    QMenu* m = menu(name);
    // Just right of the label panel, also where a wider font widened it.
    const QPoint at(px(2760) + std::max(0, Frame2->width() - px(2690)), px(kLabels[index].top));
    mstrLastPopup = name;
    ++mintPopups;
    if (popupHandler)
        popupHandler(m, at);
    else
        m->popup(centralWidget()->mapToGlobal(at));
}

// ---------------------------------------------------------------------------------------
// Shutdown

bool FrmMain::Form_Unload()
{
    mblnDossierGeopend = false;
    // Each window asks its own questions; one that stays open keeps the program running, on
    // the dossier it has open (its next activation must not set the year back).
    if (!ui::closeWindowsExcept(this)) {
        mblnDossierGeopend = true;
        return false;
    }
    core::AccessConnectionPool(true);
    if (!core::g.gblnSQL)
        core::ConnectionPool(true);
    return true;
}

bool FrmMain::askEnd()
{
    return ui::msgBox(QStringLiteral("Het programma afsluiten ?"), ui::Buttons::YesNo, ui::Icon::Question,
                      QStringLiteral("Afsluiten")) == ui::Answer::Yes;
}

void FrmMain::MnuAfsluiten_Click()
{
    if (askEnd())
        close();
}

void FrmMain::closeEvent(QCloseEvent* e)
{
    if (mblnUnloaded) {
        e->accept();
        return;
    }
    // The close box is the user's too; the program's own closes (the start-up's end) ask nothing.
    if (e->spontaneous() && !mblnEnded && !askEnd()) {
        e->ignore();
        return;
    }
    if (!Form_Unload()) {
        e->ignore();
        return;
    }
    mblnUnloaded = true;
    mblnEnded = true;
    e->accept();
}

} // namespace shell
