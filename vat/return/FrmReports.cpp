/*
 * Holds the windows that print and check a return, plus two helpers for month fields. The report
 * windows follow one pattern: the caller sets the public members, and activation turns them into a
 * filled report and shows it. The month dialog validates its two fields and opens the
 * advance-invoice list for that period. The check window is different: its toon() must be called
 * with a return to decide which icons are visible.
 */
#include "vat/return/FrmReports.h"

#include "core/Connections.h"
#include "core/Globals.h"
#include "platform/report/Report.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Errors.h"
#include "vat/return/Checks.h"
#include "vat/return/Period.h"
#include "vat/return/Printouts.h"
#include "years/Boekjaar.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QVBoxLayout>

namespace vat {

// Turns the program's month mask into a Qt input mask. In Qt '#' would also accept a plus or minus
// sign, while '0' takes digits only. A mask of ##/####, for instance, becomes 00/0000;_ where the
// part after the semicolon makes the underscore the blank character.
void MaandVeld(QLineEdit* box)
{
    QString m = core::g.gstrMaandMasker;
    m.replace(QLatin1Char('#'), QLatin1Char('0'));
    box->setInputMask(m + QStringLiteral(";_"));
}

// Checks the first month, then the second, and stops at the first problem with a message and the
// focus on that field. The results may be used only when it returns true: if the second field
// fails, *vanMaand has already been written.
bool MaandenIngevuld(QLineEdit* van, QLineEdit* tot, const QString& title, QDate* vanMaand, QDate* totMaand)
{
    struct F { QLineEdit* box; const char* empty; const char* wrong; QDate* out; };
    for (const F& f : {F{van, "Van maand: niet leeg", "Van maand: geen geldige maand", vanMaand},
                       F{tot, "Tot maand: niet leeg", "Tot maand: geen geldige maand", totMaand}}) {
        const QString t = f.box->text().trimmed();
        // An untouched masked field can look empty in several ways. displayText() still holds the
        // blanks, as in __/____, while text() drops them but keeps the separator, leaving just
        // "/". Without a mask the text is simply empty.
        if (f.box->displayText() == core::g.gstrMaandLeeg || t.isEmpty() || t == core::g.gstrDatumScheidingsteken) {
            ui::msgBox(QString::fromLatin1(f.empty), ui::Buttons::OK, ui::Icon::Information, title);
            f.box->setFocus();
            return false;
        }
        const auto m = ReadMaand(t);
        if (!m) {
            ui::msgBox(QString::fromLatin1(f.wrong), ui::Buttons::OK, ui::Icon::Information, title);
            f.box->setFocus();
            return false;
        }
        *f.out = *m;
    }
    return true;
}

// ---- printed form ------------------------------------------------------------------------

FrmBTWaangifte3::FrmBTWaangifte3(QWidget* parent) : report::ReportWindow(parent) { setWindowTitle(QStringLiteral(" ")); }

void FrmBTWaangifte3::Form_Activate()
{
    try {
        db::Connection c = core::OpenDossier();
        const Declarant d = ReadDeclarant(c);
        // Filled by position: the two months, and likewise the three flags, share a type, so a
        // swap would compile unnoticed.
        FormInput in{codes_, amounts_, mdteVanMaand, mdteTotMaand, mblnTerugbetaling, mblnBetaalformulieren,
                     mblnClientListingNihil, mstrComment, core::g.gdteDatum};
        QStringList messages;
        auto r = FillBTWaangifte(in, d, &messages);
        // The messages come before the report but do not hold it back; it is shown either way.
        for (const QString& m : messages)
            ui::msgBox(m, ui::Buttons::OK, ui::Icon::Critical, QStringLiteral("Roosters"));
        showReport(r);
        CRViewer1->setZoom(100);
    } catch (const std::exception& e) {
        ui::showError(QStringLiteral("Form_Activate"), e);
    }
}

// ---- detail sheet --------------------------------------------------------------------------

frmBTWaangifte_Detailblad::frmBTWaangifte_Detailblad(QWidget* parent) : report::ReportWindow(parent)
{
    setWindowTitle(QStringLiteral(" "));
}

// Needs no database connection: apart from the dossier name, every value comes from members the
// caller set beforehand. The totals and settlement amounts are passed on as received, not
// recomputed from the boxes.
void frmBTWaangifte_Detailblad::Form_Activate()
{
    try {
        DetailInput in;
        in.vanMaand = mdteVanMaand;
        in.totMaand = mdteTotMaand;
        in.bedragen = amounts_;
        in.roosterXX = mdblRoosterXX;
        in.roosterYY = mdblRoosterYY;
        in.eind = Eindafrekening{mdblVI_C, mdblVI_D, mdblVI_E1, mdblVI_E2};
        in.verschuldigd = mdblVerschuldigd;
        in.teVorderen = mdblTeVorderen;
        in.facturen = RsFactuurnrs;
        in.dossiernaam = core::g.gstrDossiernaam;
        showReport(FillDetailblad(in));
        CRViewer1->setZoom(100);
    } catch (const std::exception& e) {
        ui::showError(QStringLiteral("Form_Activate"), e);
    }
}

// ---- advance-invoice lists -----------------------------------------------------------------

FrmBTWaangifteNietOpgenomenVoorschotFacturen::FrmBTWaangifteNietOpgenomenVoorschotFacturen(QWidget* parent)
    : report::ReportWindow(parent)
{
}

void FrmBTWaangifteNietOpgenomenVoorschotFacturen::Form_Activate()
{
    // Keeps a later activation from querying the dossier and building the report again. The flag
    // is set only after the report has been shown, so a failure leaves room for another try.
    if (shown_)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        db::Connection c = core::OpenDossier();
        // The flag chooses which of the two lists is made; the months go along in both cases, even
        // if the caller has set none.
        auto r = FillVoorschotFacturen(c, mblnNietOpgenomenVoorschotFacturen, mdteVanMaand, mdteTotMaand,
                                       core::g.gstrDossiernaam);
        // The normal cursor returns before the report appears, so the user does not meet the wait
        // cursor in it.
        QApplication::restoreOverrideCursor();
        showReport(r);
        CRViewer1->setZoom(100);
        shown_ = true;
    } catch (const std::exception& e) {
        QApplication::restoreOverrideCursor();
        ui::showError(QStringLiteral("Form_Activate"), e);
    }
}

FrmBTWaangifteLijstVoorschotFacturen::FrmBTWaangifteLijstVoorschotFacturen(QWidget* parent) : ui::Form(parent)
{
    setWindowTitle(QStringLiteral("Lijst voorschotfacturen"));
    auto* menu = new QMenuBar(this);
    QAction* afsluiten = menu->addAction(QStringLiteral("&Afsluiten"));
    TxtVanMaand = new QLineEdit(this);
    TxtTotMaand = new QLineEdit(this);
    TxtVanMaand->setObjectName(QStringLiteral("TxtVanMaand"));
    TxtTotMaand->setObjectName(QStringLiteral("TxtTotMaand"));
    CmdOK = new QPushButton(QStringLiteral("&OK"), this);
    CmdCancel = new QPushButton(QStringLiteral("A&nnuleren"), this);
    auto* g = new QGridLayout;
    // Created without a parent; the widgets are adopted by this window once the grid is part of
    // its layout.
    g->addWidget(new QLabel(QStringLiteral("Van maand:")), 0, 0);
    g->addWidget(TxtVanMaand, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Tot maand:")), 1, 0);
    g->addWidget(TxtTotMaand, 1, 1);
    auto* b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(CmdOK);
    b->addWidget(CmdCancel);
    auto* lay = new QVBoxLayout(this);
    lay->setMenuBar(menu);
    lay->addLayout(g);
    lay->addLayout(b);
    connect(afsluiten, &QAction::triggered, this, [this] { close(); });
    connect(CmdCancel, &QPushButton::clicked, this, [this] { close(); });
    connect(CmdOK, &QPushButton::clicked, this, [this] { CmdOK_Click(); });
}

void FrmBTWaangifteLijstVoorschotFacturen::Form_Activate()
{
    // Without this, coming back to the window would replace the months the user typed with the
    // default ones.
    if (mblnInitialised)
        return;
    try {
        // The call requires this variable, but only the date it returns is used here.
        qint32 id = 0;
        const QDate d = years::SetDefaultBoekmaand(id);
        for (QLineEdit* m : {TxtVanMaand, TxtTotMaand}) {
            // The mask is set before the text, so that the month is placed into it. Both fields
            // start at the same default month.
            MaandVeld(m);
            m->setText(MaandTekst(d));
        }
        TxtVanMaand->setFocus();
        mblnInitialised = true;
    } catch (const std::exception& e) {
        ui::showError(QStringLiteral("Form_Activate"), e);
    }
}

bool FrmBTWaangifteLijstVoorschotFacturen::Form_Unload()
{
    // Lets a window that is shown again start from the default month.
    mblnInitialised = false;
    return true;
}

void FrmBTWaangifteLijstVoorschotFacturen::CmdOK_Click()
{
    QDate van, tot;
    if (!MaandenIngevuld(TxtVanMaand, TxtTotMaand, QString(), &van, &tot))
        return;
    // On the stack, so it has to be modal; showModal must not return before the window is done.
    // The members are set first because activation reads them.
    FrmBTWaangifteNietOpgenomenVoorschotFacturen w;
    w.mblnNietOpgenomenVoorschotFacturen = false;
    w.mdteVanMaand = van;
    w.mdteTotMaand = tot;
    ui::showModal(&w);
}

// ---- checks --------------------------------------------------------------------------------

FrmBTWaangifte_Controle::FrmBTWaangifte_Controle(QWidget* parent) : ui::Form(parent)
{
    setWindowTitle(QStringLiteral("Controle van de BTW-aangifte"));
    auto* menu = new QMenuBar(this);
    QAction* afsluiten = menu->addAction(QStringLiteral("&Afsluiten"));
    connect(afsluiten, &QAction::triggered, this, [this] { close(); });
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setFrameShape(QFrame::StyledPanel);
    auto* g = new QGridLayout(frame);
    // Slots 0 to 9 hold the rules, 10 the heading and 11 the reminder. The slot is not the grid
    // row: the heading is in row 0, rule i in row i + 1 (rule 3 in row 4) and the reminder in row
    // 11.
    lblInfo.resize(12);
    lblInfo[10] = new QLabel(QStringLiteral("ONWAARSCHIJNLIJKHEIDSFOUTEN IN DE BTW-AANGIFTE"), frame);
    QFont f = lblInfo[10]->font();
    f.setBold(true);
    lblInfo[10]->setFont(f);
    g->addWidget(lblInfo[10], 0, 0, 1, 3);
    const QIcon green = style()->standardIcon(QStyle::SP_DialogApplyButton);
    const QIcon stop = style()->standardIcon(QStyle::SP_MessageBoxCritical);
    // The count of ten also appears in toon(), and checkRules() must supply at least that many
    // entries. Change them together, along with slots 10 and 11 and the reminder's row.
    for (int i = 0; i < 10; ++i) {
        lblInfo[i] = new QLabel(QString::fromUtf8(checkRules()[i].text), frame);
        lblInfo[i]->setWordWrap(true);
        lblInfo[i]->setMinimumWidth(560);
        // Each rule gets both icons side by side. They are both visible until toon() hides one, so
        // toon() belongs before the window is shown.
        auto* ok = new QLabel(frame);
        ok->setPixmap(green.pixmap(32, 32));
        auto* no = new QLabel(frame);
        no->setPixmap(stop.pixmap(32, 32));
        ImgGroen << ok;
        ImgStop << no;
        g->addWidget(lblInfo[i], i + 1, 0);
        g->addWidget(ok, i + 1, 1);
        g->addWidget(no, i + 1, 2);
    }
    lblInfo[11] = new QLabel(QString::fromUtf8(kIntracommunautairHerinnering), frame);
    lblInfo[11]->setWordWrap(true);
    lblInfo[11]->setStyleSheet(QStringLiteral("color: red;"));
    g->addWidget(lblInfo[11], 11, 0, 1, 3);
    auto* lay = new QVBoxLayout(this);
    lay->setMenuBar(menu);
    lay->addWidget(frame);
    auto* status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("StatusBar1"));
    status->setSizeGripEnabled(false);
    lay->addWidget(status);
}

// Evaluates each rule on the given return and shows exactly one of its two icons. Visibility is
// set in both directions, so a window used again keeps nothing of the previous outcome. The return
// itself is not stored.
void FrmBTWaangifte_Controle::toon(const Aangifte& a)
{
    for (int i = 0; i < 10; ++i) {
        const bool holds = checkRules()[i].holds(a);
        ImgGroen[i]->setVisible(holds);
        ImgStop[i]->setVisible(!holds);
    }
    // The red reminder stands apart from the ten rules and has no icon; it is there only while its
    // own condition is true.
    lblInfo[11]->setVisible(CheckIntracommunautair(a));
}

} // namespace vat
