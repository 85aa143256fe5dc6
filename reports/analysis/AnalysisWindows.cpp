/*
 * Leads the user from a selection dialog to a percentage grid or a printout of the sales or cost
 * analysis. The dialog checks its typed fields into one AnalysisSelection and copies it into a new
 * result window before ui::showNew, because that window reads its fields when it is activated.
 * Each result window opens its own connection and loads its own rows; the grid passes the
 * selection on when the user prints from there. The windows share nothing but these copies and the
 * globals for connection, decimals, account length and book months.
 */
#include "reports/analysis/AnalysisWindows.h"

#include "core/Globals.h"
#include "platform/db/Connection.h"
#include "platform/ui/Commands.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Errors.h"
#include "reports/analysis/Printouts.h"
#include "reports/analysis/TableModel.h"
#include "reports/ledger/MonthField.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace reports::analysis {

// Builds the empty controls only. The caption, the list of views and the default values depend on
// mintSoort, which the caller assigns after construction, so they wait for Form_Activate.
FrmVerkoopsanalyse0::FrmVerkoopsanalyse0(QWidget* parent) : ui::Form(parent)
{
    auto* menu = new QMenuBar(this);
    QAction* afsluiten = menu->addAction(QStringLiteral("&Afsluiten"));
    afsluiten->setObjectName(QStringLiteral("MnuAfsluiten"));
    auto* v = new QVBoxLayout(this);
    v->setMenuBar(menu);
    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* f = new QFormLayout(Frame1);
    auto box = [this](const char* name) {
        auto* b = new QLineEdit(this);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    TxtVanMaand = box("TxtVanMaand");
    TxtTotMaand = box("TxtTotMaand");
    TxtVanRekeningnr = box("TxtVanRekeningnr");
    TxtTotRekeningnr = box("TxtTotRekeningnr");
    // Limits what can be typed; the padding to the dossier's account length is left to
    // ReadAnalysisSelection.
    TxtVanRekeningnr->setMaxLength(8);
    TxtTotRekeningnr->setMaxLength(8);
    CmbWeergave = new QComboBox(this);
    CmbWeergave->setObjectName(QStringLiteral("CmbWeergave"));
    f->addRow(QStringLiteral("Van maand:"), TxtVanMaand);
    f->addRow(QStringLiteral("Tot maand:"), TxtTotMaand);
    f->addRow(QStringLiteral("Van rekeningnr:"), TxtVanRekeningnr);
    f->addRow(QStringLiteral("Tot rekeningnr:"), TxtTotRekeningnr);
    f->addRow(QStringLiteral("Weergave:"), CmbWeergave);
    v->addWidget(Frame1);
    auto* h = new QHBoxLayout;
    h->addStretch(1);
    CmdOK = new QPushButton(QStringLiteral("&OK"), this);
    CmdOK->setObjectName(QStringLiteral("CmdOK"));
    CmdAfdrukken = new QPushButton(QStringLiteral("Af&drukken"), this);
    CmdAfdrukken->setObjectName(QStringLiteral("CmdAfdrukken"));
    CmdCancel = new QPushButton(QStringLiteral("A&nnuleren"), this);
    CmdCancel->setObjectName(QStringLiteral("CmdCancel"));
    h->addWidget(CmdOK);
    h->addWidget(CmdAfdrukken);
    h->addWidget(CmdCancel);
    v->addLayout(h);
    reports::setupMonthField(TxtVanMaand);
    reports::setupMonthField(TxtTotMaand);
    // Cancel is kept out of the field validation, so a half-typed value does not hold the user in
    // the dialog.
    ui::setCausesValidation(CmdCancel, false);
    connect(CmdOK, &QPushButton::clicked, this, [this] { CmdOK_Click(); });
    connect(CmdAfdrukken, &QPushButton::clicked, this, [this] { CmdAfdrukken_Click(); });
    connect(CmdCancel, &QPushButton::clicked, this, [this] { unload(); });
    connect(afsluiten, &QAction::triggered, this, [this] { unload(); });
}

void FrmVerkoopsanalyse0::Form_Activate()
{
    // A window can be activated many times, for instance when a message box closes. Without this
    // test every return to the dialog would replace the typed values with the defaults.
    if (mblnGeladen)
        return;
    try {
        const Soort s = soortOf(mintSoort);
        setWindowTitle(captionOf(s));
        CmbWeergave->clear();
        CmbWeergave->addItems(weergaveItems());
        CmbWeergave->setCurrentIndex(0);
        reports::showMonth(TxtVanMaand, core::g.gdteEersteBoekmaand);
        reports::showMonth(TxtTotMaand, core::g.gdteLaatsteBoekmaand);
        const AnalysisDefaults d = defaultsFor(s, core::g.gintLengteRekeningnr);
        TxtVanRekeningnr->setText(d.vanRekeningnr);
        TxtTotRekeningnr->setText(d.totRekeningnr);
        // Set as the last step: an exception before it leaves the flag false, and the next
        // activation fills the fields again.
        mblnGeladen = true;
    } catch (const std::exception& e) {
        ui::showError(QStringLiteral("Form_Activate"), e);
    }
}

bool FrmVerkoopsanalyse0::Form_Unload()
{
    // A dialog that is shown again after unloading starts from the defaults once more.
    mblnGeladen = false;
    return true;
}

std::optional<AnalysisSelection> FrmVerkoopsanalyse0::BuildSelection()
{
    AnalysisEntered e;
    e.soort = soortOf(mintSoort);
    e.vanMaand = TxtVanMaand->text();
    e.totMaand = TxtTotMaand->text();
    e.vanRekeningnr = TxtVanRekeningnr->text();
    e.totRekeningnr = TxtTotRekeningnr->text();
    e.weergave = CmbWeergave->currentIndex();
    const auto r = ReadAnalysisSelection(e, core::g.gintLengteRekeningnr);
    // get_if gives null when the variant holds a selection, so this branch runs for a refusal
    // only.
    if (const AnalysisRefusal* no = std::get_if<AnalysisRefusal>(&r)) {
        ui::msgBox(no->text, ui::Buttons::OK, ui::Icon::Exclamation, no->title);
        // Any field name other than TxtTotMaand sends the focus to the first month.
        QLineEdit* back = no->field == QLatin1String("TxtTotMaand") ? TxtTotMaand : TxtVanMaand;
        back->setFocus();
        // Selects from the start, so that the next key typed replaces the refused month.
        back->setSelection(0, 7);
        return std::nullopt;
    }
    const AnalysisSelection s = std::get<AnalysisSelection>(r);
    // Shows the user the bounds that the query will really use.
    TxtVanRekeningnr->setText(s.vanRekeningnr);
    TxtTotRekeningnr->setText(s.totRekeningnr);
    return s;
}

void FrmVerkoopsanalyse0::CmdOK_Click()
{
    const std::optional<AnalysisSelection> s = BuildSelection();
    if (!s)
        return;
    // The months and the view travel both inside mSelectie and as separate fields. The grid
    // queries with mSelectie, picks its columns by mintWeergave and hands the two dates on to the
    // printout.
    auto* w = new FrmVerkoopsanalyse1;
    w->mdteVanMaand = s->vanMaand;
    w->mdteTotMaand = s->totMaand;
    w->mintWeergave = s->weergave;
    w->mSelectie = *s;
    w->mintSoort = mintSoort;
    ui::showNew(w);
}

void FrmVerkoopsanalyse0::CmdAfdrukken_Click()
{
    const std::optional<AnalysisSelection> s = BuildSelection();
    if (!s)
        return;
    // The view is not set separately here, since the printout has one fixed layout.
    auto* w = new FrmVerkoopsanalyse2;
    w->mSelectie = *s;
    w->mdteVanMaand = s->vanMaand;
    w->mdteTotMaand = s->totMaand;
    w->mintSoort = mintSoort;
    ui::showNew(w);
}

FrmVerkoopsanalyse1::FrmVerkoopsanalyse1(QWidget* parent) : ui::Form(parent)
{
    auto* menu = new QMenuBar(this);
    QAction* afdrukken = menu->addAction(QStringLiteral("Af&drukken"));
    afdrukken->setObjectName(QStringLiteral("MnuAfdrukken"));
    QAction* afsluiten = menu->addAction(QStringLiteral("&Afsluiten"));
    afsluiten->setObjectName(QStringLiteral("MnuAfsluiten"));
    auto* v = new QVBoxLayout(this);
    v->setMenuBar(menu);
    DataGrid1 = new QTableView(this);
    DataGrid1->setObjectName(QStringLiteral("DataGrid1"));
    DataGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DataGrid1->verticalHeader()->setDefaultSectionSize(DataGrid1->fontMetrics().height() + 6);
    DataGrid1->verticalHeader()->hide();
    model_ = new TableModel(this);
    model_->setAmountColumns({QStringLiteral("Bedrag")});
    // Headings and amount columns are matched by column name, so they can be set while the model
    // still has no table.
    model_->setHeadings({{QStringLiteral("RekeningGroepenOmschrijving"), QStringLiteral("Omschrijving groep")},
                         {QStringLiteral("RekeningSubgroepenOmschrijving"), QStringLiteral("Omschrijving subgroep")},
                         {QStringLiteral("Percent"), QStringLiteral("%")}});
    DataGrid1->setModel(model_);
    v->addWidget(DataGrid1);
    connect(afdrukken, &QAction::triggered, this, [this] { MnuAfdrukken_Click(); });
    connect(afsluiten, &QAction::triggered, this, [this] { unload(); });
}

// Queries again on each activation, so bookings made in the meantime appear when the user returns
// to the grid.
void FrmVerkoopsanalyse1::Form_Activate()
{
    setWindowTitle(captionOf(soortOf(mintSoort)));
    try {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        report::Table rows;
        {
            // The inner block ends the life of the connection before the grid is filled.
            db::Connection c(core::g.gstrConnection);
            rows = analysisRows(loadAnalysisSource(c, mSelectie, core::g.gintDecimalen), core::g.gintDecimalen);
        }
        model_->setTable(rows);
        QApplication::restoreOverrideCursor();
    } catch (const std::exception& e) {
        // Override cursors stack, so each set needs one restore on either path. Here it comes
        // before the message, which would otherwise appear under the wait cursor.
        QApplication::restoreOverrideCursor();
        ui::showError(QStringLiteral("Form_Activate"), e);
    }
    // Views 0 to 2 start with the six account and group columns hidden, after which the loop below
    // shows those the view lists. Columns 6 and 7, Bedrag and Percent, are not hidden here. For
    // any other index no column is hidden first.
    if (mintWeergave >= 0 && mintWeergave <= 2) {
        for (int c = 0; c < 6; ++c)
            DataGrid1->setColumnHidden(c, true);
    }
    for (const ViewColumn& vc : viewColumns(mintWeergave)) {
        DataGrid1->setColumnHidden(vc.column, false);
        // The width depends on the heading, and the model takes its headings from the table, so
        // this must follow setTable.
        DataGrid1->setColumnWidth(vc.column, columnPixels(DataGrid1, vc.column, vc.twips));
    }
}

bool FrmVerkoopsanalyse1::Form_Unload()
{
    // Drops the rows but keeps mSelectie, from which a new activation can load them again.
    model_->setTable({});
    return true;
}

void FrmVerkoopsanalyse1::MnuAfdrukken_Click()
{
    auto* w = new FrmVerkoopsanalyse2;
    w->mSelectie = mSelectie;
    w->mdteVanMaand = mdteVanMaand;
    w->mdteTotMaand = mdteTotMaand;
    w->mintSoort = mintSoort;
    ui::showNew(w);
}

FrmVerkoopsanalyse2::FrmVerkoopsanalyse2(QWidget* parent) : report::ReportWindow(parent)
{
}

void FrmVerkoopsanalyse2::Form_Activate()
{
    // Works on a copy: the separate kind and any valid month replace those in the selection, while
    // an invalid date leaves the selection's own month in place. mSelectie itself stays unchanged.
    AnalysisSelection s = mSelectie;
    s.soort = soortOf(mintSoort);
    if (mdteVanMaand.isValid())
        s.vanMaand = mdteVanMaand;
    if (mdteTotMaand.isValid())
        s.totMaand = mdteTotMaand;
    // The builder holds the selection by value and opens its own connection, so it reads no member
    // of this window.
    showBuilt([s] {
        db::Connection c(core::g.gstrConnection);
        return buildAnalysisReport(c, s);
    });
}

bool FrmVerkoopsanalyse2::Form_Unload()
{
    releaseReport();
    return true;
}

} // namespace reports::analysis
