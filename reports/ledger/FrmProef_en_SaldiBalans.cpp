/*
 * Takes a period, an account range and a few options from the user and shows the resulting balance
 * in a grid or as a report. The dialog copies its fields into the BalanceEngine of a new list
 * window, which runs the engine in two steps, each on its own connection. Printing hands a copy of
 * that engine to a third window, which queries its own rows instead of reusing the grid's. The
 * engine's inputs must therefore be in place before a window is shown, because the work happens on
 * activation.
 */
#include "reports/ledger/FrmProef_en_SaldiBalans.h"

#include "core/Amount.h"
#include "core/Globals.h"
#include "core/Rounding.h"
#include "platform/report/Report.h"
#include "platform/ui/Commands.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Errors.h"
#include "platform/ui/Format.h"
#include "platform/ui/RecordsetModel.h"
#include "reportdefs/crProef_en_SaldiBalans.h"
#include "reports/ledger/MonthField.h"
#include "reports/ledger/TrialBalanceRows.h"

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QVBoxLayout>

namespace reports {

namespace {

// Converts at 15 twips to the pixel, which is 96 dpi. The division drops the remainder, so 1400
// gives 93 and 3600 gives 240.
int twips(int t) { return t / 15; }

// Runs f and turns a failure into a message under the given title, so callers test the result
// instead of catching. Work f did before it threw is not undone. An exception of neither caught
// type passes through.
template <class F>
bool guarded(const QString& title, F&& f)
{
    try {
        f();
        return true;
    } catch (const db::Error& e) {
        ui::showError(title, e);
    } catch (const std::exception& e) {
        ui::showError(title, e);
    }
    return false;
}

} // namespace

// --- dialog -------------------------------------------------------------------------------

FrmProef_en_SaldiBalans0::FrmProef_en_SaldiBalans0(QWidget* parent) : ui::Form(parent)
{
    setWindowTitle(QStringLiteral("Proef- en saldibalans"));
    auto* menu = new QMenuBar(this);
    MnuAfsluiten = menu->addAction(QStringLiteral("&Afsluiten"));
    TxtVanMaand = new QLineEdit(this);
    TxtTotMaand = new QLineEdit(this);
    TxtVanRekeningnr = new QLineEdit(this);
    TxtTotRekeningnr = new QLineEdit(this);
    TxtVanRekeningnr->setMaxLength(8);
    TxtTotRekeningnr->setMaxLength(8);
    setupMonthField(TxtVanMaand);
    setupMonthField(TxtTotMaand);
    ChkNultotalen = new QCheckBox(this);
    ChkSaldiBalans = new QCheckBox(this);
    ChkJaar_1 = new QCheckBox(this);
    CmdOK = new QPushButton(QStringLiteral("&OK"), this);
    CmdAfdrukken = new QPushButton(QStringLiteral("Af&drukken"), this);
    CmdCancel = new QPushButton(QStringLiteral("A&nnuleren"), this);
    // Cancel is exempted from validation so that an unfinished entry need not be corrected before
    // leaving the dialog.
    ui::setCausesValidation(CmdCancel, false);

    auto* frame = new QGroupBox(this);
    auto* form = new QFormLayout(frame);
    form->addRow(QStringLiteral("Van maand:"), TxtVanMaand);
    form->addRow(QStringLiteral("Tot maand:"), TxtTotMaand);
    form->addRow(QStringLiteral("Van rekeningnr:"), TxtVanRekeningnr);
    form->addRow(QStringLiteral("Tot rekeningnr:"), TxtTotRekeningnr);
    form->addRow(QStringLiteral("Nultotalen:"), ChkNultotalen);
    form->addRow(QStringLiteral("Enkel saldibalans:"), ChkSaldiBalans);
    form->addRow(QStringLiteral("Ook boekjaar ervoor:"), ChkJaar_1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CmdOK);
    buttons->addWidget(CmdAfdrukken);
    buttons->addWidget(CmdCancel);
    auto* lay = new QVBoxLayout(this);
    lay->setMenuBar(menu);
    lay->addWidget(frame);
    lay->addLayout(buttons);
    lay->addWidget(new QStatusBar(this));

    connect(CmdOK, &QPushButton::clicked, this, [this] { CmdOK_Click(); });
    connect(CmdAfdrukken, &QPushButton::clicked, this, [this] { CmdAfdrukken_Click(); });
    connect(CmdCancel, &QPushButton::clicked, this, [this] { unload(); });
    connect(MnuAfsluiten, &QAction::triggered, this, [this] { unload(); });
}

void FrmProef_en_SaldiBalans0::Form_Activate()
{
    // Activation can come again while the dialog is open. The flag keeps a later one from
    // overwriting what the user has typed.
    if (mblnGeladen)
        return;
    showMonth(TxtVanMaand, core::g.gdteEersteBoekmaand);
    showMonth(TxtTotMaand, core::g.gdteLaatsteBoekmaand);
    TxtVanRekeningnr->setText(QStringLiteral("1"));
    TxtTotRekeningnr->setText(QStringLiteral("9"));
    ChkNultotalen->setChecked(false);
    mblnGeladen = true;
}

bool FrmProef_en_SaldiBalans0::Form_Unload()
{
    // The next activation fills in the defaults again.
    mblnGeladen = false;
    return true;
}

// Hands over the texts as typed, without checking or converting them. It has to run before the
// engine's Initialiseer, which works from these values.
void FrmProef_en_SaldiBalans0::writeInputs(BalanceEngine& e) const
{
    e.mstrVanMaand = TxtVanMaand->text();
    e.mstrTotMaand = TxtTotMaand->text();
    e.mstrVanRekeningnr = TxtVanRekeningnr->text();
    e.mstrTotRekeningnr = TxtTotRekeningnr->text();
    e.mblnNultotalen = ChkNultotalen->isChecked();
    e.mblnSaldiBalans = ChkSaldiBalans->isChecked();
    e.mblnJaar_1 = ChkJaar_1->isChecked();
}

FrmProef_en_SaldiBalans1* FrmProef_en_SaldiBalans0::CmdOK_Click()
{
    auto* w = new FrmProef_en_SaldiBalans1;
    // The inputs go in before the window is shown, since its activation starts the engine at once.
    writeInputs(w->engine);
    return ui::showNew(w);
}

FrmProef_en_SaldiBalans2* FrmProef_en_SaldiBalans0::CmdAfdrukken_Click()
{
    // This list window is never shown; it lends its engine and its error handling to the print. It
    // may be destroyed on return because MnuAfdrukken_Click copies the engine into the new window.
    // InlezenRekeningen is skipped, as the printout queries its own rows.
    FrmProef_en_SaldiBalans1 hidden;
    writeInputs(hidden.engine);
    // The user has already seen the error by now, so null just tells the caller that no print
    // window was opened.
    if (!hidden.Initialiseer())
        return nullptr;
    return hidden.MnuAfdrukken_Click();
}

// --- list window ---------------------------------------------------------------------------

FrmProef_en_SaldiBalans1::FrmProef_en_SaldiBalans1(QWidget* parent) : ui::Form(parent)
{
    setWindowTitle(QStringLiteral("Proef- en saldibalans"));
    auto* menu = new QMenuBar(this);
    MnuAfsluiten = menu->addAction(QStringLiteral("&Afsluiten"));
    MnuAfdrukken = menu->addAction(QStringLiteral("Af&drukken"));
    DataGrid1 = new QTableView(this);
    model_ = new ui::RecordsetModel(this);
    ui::setupGrid(DataGrid1, model_);
    LblTotDebet = new QLabel(core::AmountText(0), this);
    LblTotCredit = new QLabel(core::AmountText(0), this);
    LblSaldo = new QLabel(core::AmountText(0), this);
    for (QLabel* l : {LblTotDebet, LblTotCredit, LblSaldo}) {
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        l->setMinimumWidth(twips(1400));
    }
    auto* totals = new QHBoxLayout;
    totals->addStretch();
    totals->addWidget(new QLabel(QStringLiteral("Totalen:"), this));
    totals->addWidget(LblTotDebet);
    totals->addWidget(LblTotCredit);
    totals->addWidget(LblSaldo);
    auto* lay = new QVBoxLayout(this);
    lay->setMenuBar(menu);
    lay->addWidget(DataGrid1, 1);
    lay->addLayout(totals);
    lay->addWidget(new QStatusBar(this));
    resize(820, 560);
    connect(MnuAfsluiten, &QAction::triggered, this, [this] { unload(); });
    connect(MnuAfdrukken, &QAction::triggered, this, [this] { MnuAfdrukken_Click(); });
}

bool FrmProef_en_SaldiBalans1::Initialiseer()
{
    // The connection lives inside the lambda, so it is closed before the message below waits for
    // the user.
    const bool ok = guarded(QStringLiteral("Initialiseer"), [&] {
        db::Connection c(core::g.gstrConnection);
        engine.Initialiseer(c);
    });
    // Having no comparable period is a notice, not a failure: the result stays as the engine left
    // it. The flag is cleared so that the message is not repeated and a copied engine does not
    // carry it along.
    if (engine.geenVergelijkbarePeriode) {
        ui::msgBox(BalanceEngine::kNoComparablePeriod, ui::Buttons::OK, ui::Icon::Information, QStringLiteral(" "));
        engine.geenVergelijkbarePeriode = false;
    }
    return ok;
}

// Needs a successful Initialiseer on the same engine first; Form_Activate keeps that order.
bool FrmProef_en_SaldiBalans1::InlezenRekeningen()
{
    return guarded(QStringLiteral("InlezenRekeningen"), [&] {
        db::Connection c(core::g.gstrConnection);
        engine.InlezenRekeningen(c);
    });
}

void FrmProef_en_SaldiBalans1::Form_Activate()
{
    // The second step runs only if the first succeeded. There is no loaded flag here, so every
    // activation reads the figures again, and after a failure the grid and totals keep their
    // previous contents.
    if (!Initialiseer() || !InlezenRekeningen())
        return;
    guarded(QStringLiteral("Form_Activate"), [&] {
        LblTotDebet->setText(core::AmountText(engine.totDebet));
        LblTotCredit->setText(core::AmountText(engine.totCredit));
        // Debit minus credit, so 1000 against 1200 gives -200: a negative balance means more
        // credit than debit.
        LblSaldo->setText(core::AmountText(engine.totDebet - engine.totCredit));
        // Builds a right-aligned amount column, with one name serving as both field and heading.
        // The decimals come from the engine, so this must follow its two steps.
        const auto amount = [&](const char* f) {
            return ui::GridColumn{f, f, twips(1400), false, Qt::AlignRight | Qt::AlignVCenter, engine.decimalen};
        };
        QVector<ui::GridColumn> cols = {{"Rekeningnr", "Rekeningnr", twips(1400), false, Qt::AlignLeft | Qt::AlignVCenter, -1},
                                        {"Omschrijving", "Omschrijving", twips(3600)},
                                        amount("Debet"), amount("Credit"), amount("Saldo")};
        // The preceding financial year adds three columns, making eight instead of five.
        if (engine.mblnJaar_1)
            cols << amount("Debet1") << amount("Credit1") << amount("Saldo1");
        model_->setRecordset(engine.RsTmp, cols);
        // Widths are set after the recordset, once the view has the columns they apply to.
        for (int i = 0; i < cols.size(); ++i)
            DataGrid1->setColumnWidth(i, cols[i].width);
    });
}

bool FrmProef_en_SaldiBalans1::Form_Unload()
{
    // The grid is switched to an empty recordset first, so that it no longer shows the rows when
    // the engine lets go of them.
    model_->setRecordset(db::Recordset(BalanceEngine::fields()), {});
    engine.RsTmp = db::Recordset();
    return true;
}

FrmProef_en_SaldiBalans2* FrmProef_en_SaldiBalans1::MnuAfdrukken_Click()
{
    auto* w = new FrmProef_en_SaldiBalans2;
    w->engine = engine;
    // Only the copy loses its recordset; the list window's grid keeps its rows. The printout needs
    // just the query texts, months and flags.
    w->engine.RsTmp = db::Recordset();
    return ui::showNew(w);
}

// --- printed list --------------------------------------------------------------------------

FrmProef_en_SaldiBalans2::FrmProef_en_SaldiBalans2(QWidget* parent) : ::report::ReportWindow(parent)
{
    setWindowTitle(QStringLiteral("Proef- en saldibalans"));
}

void FrmProef_en_SaldiBalans2::Form_Activate()
{
    // Qt stacks override cursors, so the wait cursor must be taken off on the error paths too, and
    // before a message appears.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        db::Connection c(core::g.gstrConnection);
        // The prior-year flag is tested first: with both options ticked the prior-year layout is
        // used and the balances-only choice has no effect on the layout.
        const report::Definition def = engine.mblnJaar_1 ? reportdefs::crProef_en_SaldiBalans1NEW()
                                     : engine.mblnSaldiBalans ? reportdefs::crSaldiBalans()
                                                              : reportdefs::crProef_en_SaldiBalans();
        auto r = std::make_shared<::report::Report>(def);
        // The rows are fetched from the database here, while the connection is open; it stays open
        // until the report has been shown.
        r->SetDataSource(trialBalanceRows(c, engine));
        r->SetText("lblVanaf", QStringLiteral("Van maand:"));
        // The heading repeats the months as the engine holds them in text form, not as reformatted
        // dates.
        r->SetText("txtVanaf", engine.mstrVanMaand);
        r->SetText("TxtTot", engine.mstrTotMaand);
        r->SetText("Text7", core::g.gstrDossiernaam);
        r->SetText(report::Definition::DossierText, core::g.gstrDossiernaam);
        QApplication::restoreOverrideCursor();
        showReport(r);
        CRViewer1->setZoom(100);
    } catch (const db::Error& e) {
        QApplication::restoreOverrideCursor();
        ui::showError(QStringLiteral("Form_Activate"), e);
    } catch (const std::exception& e) {
        QApplication::restoreOverrideCursor();
        ui::showError(QStringLiteral("Form_Activate"), e);
    }
}

} // namespace reports
