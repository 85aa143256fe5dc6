/*
 * Computes the barometer figures, shows them in a window and prints them. Activating the form
 * fills one Barometer, from which the labels and the journal grid are set; the print command turns
 * that same Barometer into rows for a second window, which builds its report from them when it
 * loads. The printout therefore repeats the figures on screen and does not read the database
 * again. A db::Error ends in a message at the handler where it arises.
 */
#include "reports/profitloss/FrmFinancieleBarometer.h"

#include "core/Amount.h"
#include "core/Globals.h"
#include "platform/report/Report.h"
#include "platform/ui/Commands.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Errors.h"
#include "platform/ui/Format.h"
#include "platform/ui/RecordsetModel.h"
#include "reportdefs/crFinancieleBarometer1.h"

#include <QFormLayout>
#include <QFrame>
#include <QLabel>
#include <QMenuBar>
#include <QTableView>
#include <QVBoxLayout>

namespace reports {

FrmFinancieleBarometer::FrmFinancieleBarometer(QWidget* parent) : ui::Form(parent)
{
    setWindowTitle(QStringLiteral("Financi\u00eble barometer"));
    auto* menu = new QMenuBar(this);
    MnuAfdrukken = menu->addAction(QStringLiteral("Af&drukken"));
    MnuAfsluiten = menu->addAction(QStringLiteral("&Afsluiten"));
    // Each amount label starts as a formatted zero, which is what the window shows until a first
    // activation succeeds.
    auto label = [this] {
        auto* l = new QLabel(core::AmountText(0), this);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setMinimumWidth(140);
        return l;
    };
    LblKlanten = label();
    LblLeveranciers = label();
    LblSubTotaal = label();
    LblGeldbewegingen = label();
    LblTotaal = label();
    DataGrid1 = new QTableView(this);
    model_ = new ui::RecordsetModel(this);
    ui::setupGrid(DataGrid1, model_);
    auto* top = new QFormLayout;
    top->addRow(QStringLiteral("Tegoed van klanten :"), LblKlanten);
    top->addRow(QStringLiteral("Te betalen aan leveranciers :"), LblLeveranciers);
    auto* bottom = new QFormLayout;
    bottom->addRow(QStringLiteral("Subtotaal:"), LblSubTotaal);
    bottom->addRow(QStringLiteral("Geldbewegingen:"), LblGeldbewegingen);
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    bottom->addRow(line);
    bottom->addRow(QStringLiteral("TOTAAL :"), LblTotaal);
    auto* lay = new QVBoxLayout(this);
    lay->setMenuBar(menu);
    lay->addLayout(top);
    lay->addWidget(DataGrid1, 1);
    lay->addLayout(bottom);
    connect(MnuAfsluiten, &QAction::triggered, this, [this] { unload(); });
    connect(MnuAfdrukken, &QAction::triggered, this, [this] { MnuAfdrukken_Click(); });
}

// There is no guard against repeated activation, so the figures are read afresh each time. When
// reading fails, the assignment to b_ is never reached: b_, the labels and the grid all keep what
// they had, and a later print still uses those earlier figures.
void FrmFinancieleBarometer::Form_Activate()
{
    try {
        db::Connection c(core::g.gstrConnection);
        b_ = computeBarometer(c, core::g.gintLengteRekeningnr, core::g.gintDecimalen);
    } catch (const db::Error& e) {
        ui::showError(QStringLiteral("Form_Activate"), e);
        return;
    }
    LblKlanten->setText(core::AmountText(b_.klanten));
    LblLeveranciers->setText(core::AmountText(b_.leveranciers));
    LblSubTotaal->setText(core::AmountText(b_.subtotaal));
    LblGeldbewegingen->setText(core::AmountText(b_.geldbewegingen));
    LblTotaal->setText(core::AmountText(b_.totaal));
    // The width 2300 / 15 is an integer division and gives 153. Saldo is shown with the dossier's
    // number of decimals.
    model_->setRecordset(b_.journals, {{"Code", "Code", 2300 / 15},
                                       {"Saldo", "Saldo", 120, false, Qt::AlignRight | Qt::AlignVCenter, core::g.gintDecimalen}});
}

FrmFinancieleBarometer1* FrmFinancieleBarometer::MnuAfdrukken_Click()
{
    try {
        auto w = new FrmFinancieleBarometer1;
        // The rows must be in place before the window is shown, since its Form_Load takes them as
        // the data source.
        w->RsTmp = barometerPrintRows(b_);
        return ui::showNew(w);
    } catch (const db::Error& e) {
        ui::showError(QStringLiteral("MnuAfdrukken_Click"), e);
    }
    return nullptr;
}

FrmFinancieleBarometer1::FrmFinancieleBarometer1(QWidget* parent) : ::report::ReportWindow(parent)
{
    setWindowTitle(QStringLiteral("Financi\u00eble barometer"));
}

// Expects RsTmp to be filled. The data source and the dossier name are set on the report before it
// is handed to the viewer.
void FrmFinancieleBarometer1::Form_Load()
{
    try {
        auto r = std::make_shared<::report::Report>(reportdefs::crFinancieleBarometer1());
        r->SetDataSource(RsTmp);
        r->SetText(::report::Definition::DossierText, core::g.gstrDossiernaam);
        showReport(r);
        CRViewer1->setZoom(100);
    } catch (const db::Error& e) {
        ui::showError(QStringLiteral("Form_Load"), e);
    }
}

} // namespace reports
