/*
 * Shows the general ledger in a window or as a printed report, from the choices made in one
 * dialog. The dialog writes its inputs into a ledger window, which loads its data on activation
 * and lends it to the tree model. Printing runs through MnuAfdrukken_Click from the dialog as well
 * as from the ledger window, and the request is checked there before a report window opens. The
 * model points into the ledger window's own data, so that data may change only while the model is
 * detached. The mblnGeladen flags keep a second activation from loading again.
 */
#include "reports/ledger/FrmGrootboek.h"

#include "core/Amount.h"
#include "core/Globals.h"
#include "core/Rounding.h"
#include "platform/report/Report.h"
#include "platform/ui/Commands.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Errors.h"
#include "platform/ui/Format.h"
#include "reportdefs/crGrootboek.h"
#include "reports/ledger/LedgerTreeModel.h"
#include "reports/ledger/MonthField.h"
#include "reports/ledger/MonthText.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTreeView>
#include <QVBoxLayout>

namespace reports {

namespace {

// A twip is 1/1440 inch, so 15 twips make one pixel at 96 dots per inch. The division cuts off the
// fraction: 1300 becomes 86.
int twips(int t) { return t / 15; }

} // namespace

// --- dialog -------------------------------------------------------------------------------

FrmGrootboek0::FrmGrootboek0(QWidget* parent) : ui::Form(parent)
{
    setWindowTitle(QStringLiteral("Grootboek"));
    auto* menu = new QMenuBar(this);
    MnuAfsluiten = menu->addAction(QStringLiteral("&Afsluiten"));
    TxtVanMaand = new QLineEdit(this);
    TxtTotMaand = new QLineEdit(this);
    setupMonthField(TxtVanMaand);
    setupMonthField(TxtTotMaand);
    TxtVanRekeningnr = new QLineEdit(this);
    TxtTotRekeningnr = new QLineEdit(this);
    TxtVanRekeningnr->setMaxLength(8);
    TxtTotRekeningnr->setMaxLength(8);
    ChkTotaliseer = new QCheckBox(this);
    ChkTotaliseer->setChecked(true);
    ChkTotaliseer1 = new QCheckBox(this);
    ChkOpenstaand = new QCheckBox(this);
    ChkKostenplaats = new QCheckBox(this);
    CmbKostenplaats = new QComboBox(this);
    CmbKostenplaats->setMinimumContentsLength(30);
    CmdOK = new QPushButton(QStringLiteral("&OK"), this);
    CmdAfdrukken = new QPushButton(QStringLiteral("Af&drukken"), this);
    CmdCancel = new QPushButton(QStringLiteral("A&nnuleren"), this);
    ui::setCausesValidation(CmdCancel, false);

    auto* periode = new QGroupBox(QStringLiteral("Periode "), this);
    auto* pf = new QFormLayout(periode);
    pf->addRow(QStringLiteral("Van maand:"), TxtVanMaand);
    pf->addRow(QStringLiteral("Tot maand:"), TxtTotMaand);
    auto* sel = new QGroupBox(QStringLiteral("Selectie op rekeningnrs "), this);
    auto* sf = new QFormLayout(sel);
    sf->addRow(QStringLiteral("Van rekeningnr:"), TxtVanRekeningnr);
    sf->addRow(QStringLiteral("Tot rekeningnr:"), TxtTotRekeningnr);
    auto* opt = new QFormLayout;
    opt->addRow(QStringLiteral("Afdruk klanten, leveranciers, BTW, kas en banken totaliseren:"), ChkTotaliseer);
    opt->addRow(QStringLiteral("Afdruk 60- en 70-rekeningen totaliseren:"), ChkTotaliseer1);
    opt->addRow(QStringLiteral("Enkelopenstaande algemene rekeningen:"), ChkOpenstaand);
    opt->addRow(QStringLiteral("Kostenplaats ?"), ChkKostenplaats);
    opt->addRow(QStringLiteral("Kostenplaats:"), CmbKostenplaats);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CmdOK);
    buttons->addWidget(CmdAfdrukken);
    buttons->addWidget(CmdCancel);
    auto* lay = new QVBoxLayout(this);
    lay->setMenuBar(menu);
    auto* top = new QHBoxLayout;
    top->addWidget(periode);
    top->addWidget(sel);
    lay->addLayout(top);
    lay->addLayout(opt);
    lay->addLayout(buttons);

    connect(CmdOK, &QPushButton::clicked, this, [this] { CmdOK_Click(); });
    connect(CmdAfdrukken, &QPushButton::clicked, this, [this] { CmdAfdrukken_Click(); });
    connect(CmdCancel, &QPushButton::clicked, this, [this] { unload(); });
    connect(MnuAfsluiten, &QAction::triggered, this, [this] { unload(); });
}

void FrmGrootboek0::Form_Activate()
{
    // Coming back to the dialog must not overwrite the typed values or reset the chosen cost
    // centre.
    if (mblnGeladen)
        return;
    try {
        showMonth(TxtVanMaand, core::g.gdteEersteBoekmaand);
        showMonth(TxtTotMaand, core::g.gdteLaatsteBoekmaand);
        TxtVanRekeningnr->setText(QStringLiteral("1"));
        TxtTotRekeningnr->setText(QStringLiteral("9"));
        CmbKostenplaats->clear();
        // The blank entry with key 0 stands for no chosen cost centre. It is the one selected at
        // the start, and the printed ledger looks up no name for key 0.
        CmbKostenplaats->addItem(QString(), 0);
        db::Connection c(core::g.gstrConnection);
        db::Recordset rs = c.query(QStringLiteral("SELECT KostenplaatsenID, Omschrijving FROM Kostenplaatsen ORDER BY KostenplaatsCode"));
        for (; !rs.eof(); rs.moveNext())
            CmbKostenplaats->addItem(rs["Omschrijving"].toString(), rs["KostenplaatsenID"].toLong());
        CmbKostenplaats->setCurrentIndex(0);
        // Set last: when the query fails the flag stays false, and the next activation fills the
        // fields from the start.
        mblnGeladen = true;
    } catch (const db::Error& e) {
        ui::showError(QStringLiteral("Form_Activate"), e);
    }
}

bool FrmGrootboek0::Form_Unload()
{
    mblnGeladen = false;
    return true;
}

// Both buttons go through here, so the window and the printed ledger get the same choices. Texts
// are passed on as typed; nothing is checked at this point.
void FrmGrootboek0::writeInputs(FrmGrootboek1& w) const
{
    w.request.mstrVanMaand = TxtVanMaand->text();
    w.request.mstrTotMaand = TxtTotMaand->text();
    w.request.mstrVanRekeningnr = TxtVanRekeningnr->text();
    w.request.mstrTotRekeningnr = TxtTotRekeningnr->text();
    // No entry chosen: every cost centre.
    w.request.mlngKostenplaatsenID = CmbKostenplaats->currentIndex() >= 0 ? CmbKostenplaats->currentData().toLongLong() : 0;
    w.request.mblnOpenstaand = ChkOpenstaand->isChecked();
    w.mblnTotaliseer = ChkTotaliseer->isChecked();
    w.mblnTotaliseer1 = ChkTotaliseer1->isChecked();
    w.mblnKostenplaats = ChkKostenplaats->isChecked();
}

FrmGrootboek1* FrmGrootboek0::CmdOK_Click()
{
    auto* w = new FrmGrootboek1;
    // Must come before showNew, since the window loads from its request when it is activated.
    writeInputs(*w);
    return ui::showNew(w);
}

FrmGrootboek2* FrmGrootboek0::CmdAfdrukken_Click()
{
    // A ledger window that is never shown and never loads its own ledger.
    FrmGrootboek1 w;
    writeInputs(w);
    // The local window is gone when this returns. The report window outlives it because it
    // receives copies of the request and the options, not a pointer to their owner.
    return w.MnuAfdrukken_Click();
}

// --- ledger window -------------------------------------------------------------------------

// The window closes in QWidget's destructor, after data_ is gone: the tree must not ask its
// model for rows then.
FrmGrootboek1::~FrmGrootboek1()
{
    MSHFlexGrid1->setModel(nullptr);
}

FrmGrootboek1::FrmGrootboek1(QWidget* parent) : ui::Form(parent)
{
    setWindowTitle(QStringLiteral("Grootboek"));
    auto* menu = new QMenuBar(this);
    MnuAfsluiten = menu->addAction(QStringLiteral("&Afsluiten"));
    MnuAfdrukken = menu->addAction(QStringLiteral("Af&drukken"));
    QMenu* filter = menu->addMenu(QStringLiteral("&Filter"));
    MnuFilterPlaatsen = filter->addAction(QStringLiteral("&Plaatsen filter"));
    MnuFilterWeghalen = filter->addAction(QStringLiteral("&Weghalen filter"));
    MSHFlexGrid1 = new QTreeView(this);
    model_ = new LedgerTreeModel(this);
    // The model has no ledger yet; load() gives it the address of data_ once there is something to
    // show.
    MSHFlexGrid1->setModel(model_);
    MSHFlexGrid1->setUniformRowHeights(true);
    MSHFlexGrid1->setAlternatingRowColors(false);
    MSHFlexGrid1->header()->setStretchLastSection(true);
    // One width per column; the 8 in the loop must follow the length of this list.
    const int widths[] = {twips(1300), twips(3600), twips(800), twips(1200), twips(1200), twips(1200), twips(1200), twips(2420)};
    for (int i = 0; i < 8; ++i)
        MSHFlexGrid1->setColumnWidth(i, widths[i]);
    LblTotDebet = new QLabel(core::AmountText(0), this);
    LblTotCredit = new QLabel(core::AmountText(0), this);
    LblSaldo = new QLabel(core::AmountText(0), this);
    for (QLabel* l : {LblTotDebet, LblTotCredit, LblSaldo}) {
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setFrameShape(QFrame::Panel);
        l->setMinimumWidth(twips(1500));
        l->setAutoFillBackground(true);
        QPalette p = l->palette();
        p.setColor(QPalette::Window, l == LblSaldo ? QColor(255, 255, 255) : QColor(255, 255, 192));
        l->setPalette(p);
    }
    auto* totals = new QHBoxLayout;
    totals->addStretch();
    totals->addWidget(new QLabel(QStringLiteral("Totalen:"), this));
    totals->addWidget(LblTotDebet);
    totals->addWidget(LblTotCredit);
    totals->addWidget(LblSaldo);
    auto* lay = new QVBoxLayout(this);
    lay->setMenuBar(menu);
    lay->addWidget(MSHFlexGrid1, 1);
    lay->addLayout(totals);
    resize(1100, 640);
    connect(MnuAfsluiten, &QAction::triggered, this, [this] { unload(); });
    connect(MnuAfdrukken, &QAction::triggered, this, [this] { MnuAfdrukken_Click(); });
    connect(MnuFilterPlaatsen, &QAction::triggered, this, [this] { MnuFilterPlaatsen_Click(); });
    connect(MnuFilterWeghalen, &QAction::triggered, this, [this] { MnuFilterWeghalen_Click(); });
}

bool FrmGrootboek1::filteredRequest(LedgerRequest& r) const
{
    // Works on a copy, so the filter amount does not get into the request, and taking the filter
    // away needs no undoing there.
    r = request;
    r.filterBedrag = !mstrFilterBedrag.trimmed().isEmpty();
    // A text of nothing but spaces counts as no filter.
    if (!r.filterBedrag)
        return true;
    const std::optional<double> v = readFilterAmount(mstrFilterBedrag);
    if (!v) {
        ui::msgBox(QStringLiteral("Het op te zoeken bedrag is geen getal"), ui::Buttons::OK, ui::Icon::Exclamation, QStringLiteral("  Filter"));
        return false;
    }
    r.bedrag = *v;
    return true;
}

// Loads the ledger with the current filter and puts it on screen. The result is first built in a
// local variable: when the amount is no number or loadLedger throws, data_ is untouched and the
// tree and totals keep showing what they had.
void FrmGrootboek1::load()
{
    LedgerRequest r;
    if (!filteredRequest(r))
        return;
    try {
        db::Connection c(core::g.gstrConnection);
        LedgerData d = loadLedger(c, r, core::g.gintLengteRekeningnr, keepBytes);
        // The range as loadLedger leaves it goes back into the request, so a later reload or print
        // starts from the same bounds.
        request.mstrVanRekeningnr = r.mstrVanRekeningnr;
        request.mstrTotRekeningnr = r.mstrTotRekeningnr;
        // The model holds a pointer to data_, so it lets go before the contents are replaced and
        // gets the same address again afterwards. Otherwise the tree could ask for rows that are
        // already gone.
        model_->setLedger(nullptr);
        data_ = std::move(d);
        model_->setLedger(&data_);
        LblTotDebet->setText(core::AmountText(data_.totDebet));
        LblTotCredit->setText(core::AmountText(data_.totCredit));
        // Debit minus credit, so 1200 against 1500 gives -300.
        LblSaldo->setText(core::AmountText(data_.totDebet - data_.totCredit));
        // Not reached after a failure, so the next activation tries again.
        mblnGeladen = true;
    } catch (const db::Error& e) {
        ui::showError(QStringLiteral("Form_Activate"), e);
    } catch (const std::exception& e) {
        ui::showError(QStringLiteral("Form_Activate"), e);
    }
}

void FrmGrootboek1::Form_Activate()
{
    if (!mblnGeladen)
        load();
}

bool FrmGrootboek1::Form_Unload()
{
    mstrFilterBedrag.clear();
    mblnGeladen = false;
    // Same order as in load(): detach the model first, then free the data it points to.
    model_->setLedger(nullptr);
    data_ = LedgerData();
    return true;
}

void FrmGrootboek1::MnuFilterPlaatsen_Click()
{
    // No answer from the input box becomes an empty text, which filteredRequest takes as no
    // filter. The full ledger is then loaded, even if a filter was set before.
    mstrFilterBedrag = ui::inputBox(QStringLiteral("Op te zoeken bedrag:"), QStringLiteral("  Filter")).value_or(QString());
    // load() raises the flag again only when it succeeds, so a rejected amount leaves the window
    // marked as not loaded.
    mblnGeladen = false;
    load();
}

void FrmGrootboek1::MnuFilterWeghalen_Click()
{
    mstrFilterBedrag.clear();
    mblnGeladen = false;
    load();
}

// Reads the request, the filter text and the options but not data_, which is why the dialog can
// call it on a window that has loaded nothing. The answer is null, after a message, when the
// filter amount is no number or the database step fails.
FrmGrootboek2* FrmGrootboek1::MnuAfdrukken_Click()
{
    LedgerRequest r;
    if (!filteredRequest(r))
        return nullptr;
    try {
        db::Connection c(core::g.gstrConnection);
        // The returned filter is dropped, because FrmGrootboek2 builds its own when it is
        // activated. Calling it here as well brings an error to light before a window opens.
        ledgerFilter(c, r, core::g.gintLengteRekeningnr);   // checks the months and journals, pads the range
        request.mstrVanRekeningnr = r.mstrVanRekeningnr;
        request.mstrTotRekeningnr = r.mstrTotRekeningnr;
    } catch (const db::Error& e) {
        ui::showError(QStringLiteral("MnuAfdrukken_Click"), e);
        return nullptr;
    }
    auto* w = new FrmGrootboek2;
    // The copy and not the member: it also carries the amount filter, so the print gets the same
    // selection as the tree.
    w->request = r;
    w->mblnTotaliseer = mblnTotaliseer;
    w->mblnTotaliseer1 = mblnTotaliseer1;
    w->mblnKostenplaats = mblnKostenplaats;
    return ui::showNew(w);
}

// --- printed ledger ------------------------------------------------------------------------

FrmGrootboek2::FrmGrootboek2(QWidget* parent) : ::report::ReportWindow(parent)
{
    setWindowTitle(QStringLiteral("Grootboek"));
}

void FrmGrootboek2::Form_Activate()
{
    // The wait cursor stays until it is restored, so a way out of this method has to take care of
    // that. The catch blocks do it before their message opens.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        db::Connection c(core::g.gstrConnection);
        reportdefs::GrootboekOpties o{mblnTotaliseer, mblnTotaliseer1, core::g.gintLengteRekeningnr};
        // The same flag picks the layout here and the rows in ledgerPrintRows below; the two have
        // to agree.
        auto r = std::make_shared<::report::Report>(mblnKostenplaats ? reportdefs::crGrootboek2(o) : reportdefs::crGrootboek(o));
        if (request.mlngKostenplaatsenID != 0) {
            db::Recordset kp = c.query(QStringLiteral("SELECT KostenplaatsCode, Omschrijving FROM Kostenplaatsen WHERE KostenplaatsenID = ?"),
                                       {request.mlngKostenplaatsenID});
            // The cost centre can have been deleted after the dialog filled its list. The throw
            // lands in the catch below, so no report is shown.
            if (kp.eof())
                throw db::Error(db::err::NoCurrentRecord, QStringLiteral("De kostenplaats bestaat niet meer"));
            r->SetText("Kostenplaats", kp["KostenplaatsCode"].toString() + "  " + kp["Omschrijving"].toString());
        }
        // ledgerFilter can change the range in the request it is given, which MnuAfdrukken_Click
        // relies on. Here it gets a copy, and the member stays as it was handed over.
        LedgerRequest req = request;
        const PostingFilter f = ledgerFilter(c, req, core::g.gintLengteRekeningnr);
        r->setRows(ledgerPrintRows(c, f, mblnKostenplaats));
        r->SetText("lblVanaf", QStringLiteral("Van maand:"));
        // Taken from the filter and not from the typed text, so the heading names the period the
        // rows were selected for.
        r->SetText("txtVanaf", monthText(f.vanMaand));
        r->SetText("TxtTot", monthText(f.totMaand));
        r->SetText("Text6", core::g.gstrDossiernaam);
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
