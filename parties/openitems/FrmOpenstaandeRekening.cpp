/*
 * Runs the modal dialog in which a journal's payment is spread over a party's open documents.
 * askOpenItems creates the dialog, fills in party, balance and buttons, shows it and returns a
 * copy of its hand-over. The list is loaded on the first activation into Rs, and an Allocation
 * built on it decides what clicks, keys and typed amounts do, while the form mirrors the result in
 * grid and balance label. Grid rows count from 0 and the Allocation's rows from 1, so every
 * crossing between them adds or subtracts one. Choosing stores the hand-over before unloading, and
 * unloading drops the list but keeps the hand-over for the caller.
 */
#include "parties/openitems/FrmOpenstaandeRekening.h"

#include "core/Checks.h"
#include "core/Globals.h"
#include "platform/db/Connection.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Errors.h"
#include "platform/ui/RecordsetModel.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QVBoxLayout>

namespace parties::openitems {

namespace {
// Widths of the list's columns, as the original's twips / 15.
constexpr int px(int twips) { return twips / 15; }
}

// Builds widgets and connections only. Party and balance are set after construction, so nothing is
// read from the database until Form_Activate.
FrmOpenstaandeRekening::FrmOpenstaandeRekening(Kind k, const QString& caption, const QString& toewijzen, QWidget* parent)
    : ui::Form(parent), kind_(k), caption_(caption)
{
    setWindowTitle(caption);
    auto* menu = new QMenuBar(this);
    QMenu* bestand = menu->addMenu(QStringLiteral("&Bestand"));
    MnuAfsluiten = bestand->addAction(QStringLiteral("&Afsluiten"));
    MnuAllesSelecteren = menu->addAction(QStringLiteral("Alles &selecteren"));
    connect(MnuAfsluiten, &QAction::triggered, this, [this] { MnuAfsluiten_Click(); });
    connect(MnuAllesSelecteren, &QAction::triggered, this, [this] { MnuAllesSelecteren_Click(); });

    LblInfo = new QLabel(QStringLiteral("Saldo van de verrichting:"), this);
    LblSaldo = new QLabel(this);
    LblSaldo->setMinimumWidth(120);
    CmdToewijzenSaldo = new QPushButton(toewijzen, this);
    CmdToewijzenSaldo->setFocusPolicy(Qt::ClickFocus);      // out of the tab order
    CmdWachtrekening = new QPushButton(QStringLiteral("&Nieuwe wachtrekening (voorschot)"), this);
    CmdKies = new QPushButton(QStringLiteral("&Kies"), this);
    connect(CmdToewijzenSaldo, &QPushButton::clicked, this, [this] { CmdToewijzenSaldo_Click(); });
    connect(CmdWachtrekening, &QPushButton::clicked, this, [this] { CmdWachtrekening_Click(); });
    connect(CmdKies, &QPushButton::clicked, this, [this] { CmdKies_Click(); });

    DataGrid1 = new QTableView(this);
    DataGrid1->setObjectName(QStringLiteral("DataGrid1"));
    DataGrid1->setToolTip(QStringLiteral("Verschillende regels selecteren d.m.v. CTRL + linkermuisknop "));
    model_ = new ui::RecordsetModel(this);
    model_->setErrorTitle(QStringLiteral("DataGrid1_AfterColUpdate"));
    StatusBar1 = new QStatusBar(this);
    StatusBar1->showMessage(QStringLiteral("Voor een gedeeltelijke betaling : vul het bedrag in in de kolom 'Wordt betaald'"));
    StatusBar1->setSizeGripEnabled(false);

    auto* top = new QHBoxLayout;
    top->addWidget(LblInfo);
    top->addWidget(LblSaldo);
    top->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(CmdToewijzenSaldo);
    buttons->addWidget(CmdWachtrekening);
    buttons->addStretch();
    buttons->addWidget(CmdKies);
    auto* v = new QVBoxLayout(this);
    v->setMenuBar(menu);
    v->addLayout(top);
    v->addWidget(DataGrid1, 1);
    v->addLayout(buttons);
    v->addWidget(StatusBar1);

    connect(DataGrid1, &QTableView::clicked, this, [this] { DataGrid1_Click(); });
    connect(DataGrid1, &QTableView::doubleClicked, this, [this] { CmdKies_Click(); });
    // Passes on commits in "Te_betalen" only, the one column RefreshList marks as editable.
    connect(model_, &ui::RecordsetModel::fieldEdited, this, [this](int row, const QString& field) {
        if (field == QLatin1String("Te_betalen"))
            DataGrid1_AfterColUpdate(row);
    });
    ui::onKey(DataGrid1, [this](int key, Qt::KeyboardModifiers mods) { return DataGrid1_KeyDown(key, mods); });
    resize(760, 420);
}

FrmOpenstaandeRekening::~FrmOpenstaandeRekening() = default;

// Undoes what the caller set up for one showing: both buttons back, balance text gone. It runs on
// unload and not on activation, because askOpenItems sets the label and the buttons before the
// dialog is shown and those settings must survive the load.
void FrmOpenstaandeRekening::resetControls()
{
    CmdToewijzenSaldo->setVisible(true);
    CmdToewijzenSaldo->setEnabled(true);
    CmdWachtrekening->setVisible(true);
    CmdWachtrekening->setEnabled(true);
    LblSaldo->clear();
}

void FrmOpenstaandeRekening::Form_Activate()
{
    // A window can be activated again while it is open, for instance after a message box.
    // Reloading then would throw away the amounts and the selection entered so far.
    if (loadedOnce_)
        return;
    loadedOnce_ = true;
    closing_ = false;
    // Clears an earlier outcome, so that closing without a choice leaves mblnKies false and no
    // rows selected.
    handOver_.mblnKies = false;
    handOver_.selection.clear();
    gridOrder_.clear();
    RefreshList();
    // An empty label means that the caller gave no balance, so there is nothing to allocate.
    if (LblSaldo->text().isEmpty())
        CmdToewijzenSaldo->setEnabled(false);
    // The list takes the keys from the start: F2 and Enter are the grid's, and the first button
    // in line would otherwise hold the focus, where a Space asks for a new advance.
    DataGrid1->setFocus();
    // Closing waits until here because unload discards the allocation and the list that
    // RefreshList and the lines above still work with.
    if (closing_)
        unload();
}

void FrmOpenstaandeRekening::RefreshList()
{
    // Starts from an empty list, so that Rs is usable and the count below is 0 when the load
    // throws.
    Rs = EmptyList(kind_);
    bool loaded = false;
    try {
        db::Connection cn(core::g.gstrConnection);
        Rs = LoadList(cn, kind_, party_);
        loaded = true;
    } catch (const db::Error& e) {
        ui::showError(QStringLiteral("RefreshList"), e);
    }
    // Made for an empty list as well: the advance button works through this object and can be used
    // for a party without open documents.
    allocation_ = std::make_unique<Allocation>(Rs, mdblSaldo, LblSaldo->text(), core::g.gintDecimalen);
    if (Rs.recordCount() == 0) {
        DataGrid1->setModel(nullptr);
        // A list that failed to load is not an empty one: the dialog stays, told only that.
        if (loaded && mblnExitOnEmpty) {
            ui::msgBox(QStringLiteral("Niet gevonden"), ui::Buttons::OK, ui::Icon::Critical, caption_);
            closing_ = true;
        }
        return;
    }
    const QString key = masterKey(kind_);
    // The px division drops the remainder: px(1000) is 66 and px(1200) is 80, so "Datum" becomes
    // 66 + 25 = 91 wide. "Te_betalen" stands at index 5, which CmdToewijzenSaldo_Click relies on
    // when it puts the current cell there; keep the two in step when columns move.
    model_->setRecordset(Rs, {{QStringLiteral("Soort"), QStringLiteral(" "), px(300)},
                              {QStringLiteral("Factuurnr"), {}, px(1000), false, Qt::AlignRight | Qt::AlignVCenter},
                              {QStringLiteral("Datum"), {}, px(1000) + 25},
                              {QStringLiteral("Bedrag"), {}, px(1200), false, Qt::AlignRight | Qt::AlignVCenter, core::g.gintDecimalen},
                              {QStringLiteral("Betaald"), QStringLiteral("Reeds betaald"), px(1200) + 10, false, Qt::AlignRight | Qt::AlignVCenter, core::g.gintDecimalen},
                              {QStringLiteral("Te_betalen"), QStringLiteral("Wordt betaald"), px(1200) + 10, true, Qt::AlignRight | Qt::AlignVCenter, core::g.gintDecimalen},
                              {QStringLiteral("Saldo"), {}, px(1200), false, Qt::AlignRight | Qt::AlignVCenter, core::g.gintDecimalen},
                              {QStringLiteral("Info"), {}, px(2000)}});
    ui::setupGrid(DataGrid1, model_, [this](db::Bookmark) {
        const int row = DataGrid1->currentIndex().row();
        if (allocation_ && row >= 0)
            allocation_->setCurrent(row + 1);
        // A move of the current cell brings back the recorded choice when nothing is selected.
        if (allocation_ && DataGrid1->selectionModel()->selectedRows().isEmpty() && !allocation_->selection().isEmpty())
            showRowsSelected();
    });
    DataGrid1->setSelectionMode(QAbstractItemView::MultiSelection);
    DataGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    // Connected after setupGrid because a view gets a new selection model with each setModel, and
    // a connection to the previous one would no longer report anything.
    connect(DataGrid1->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection& selected, const QItemSelection& deselected) {
                for (const QModelIndex& i : deselected.indexes())
                    gridOrder_.removeAll(i.row() + 1);
                // The signal lists cells, not rows: selecting one row of eight columns gives eight
                // indexes with the same row number. The contains test keeps that row in gridOrder_
                // once, at the place where it was first taken.
                for (const QModelIndex& i : selected.indexes())
                    if (!gridOrder_.contains(i.row() + 1))
                        gridOrder_ << i.row() + 1;
            });
    // NoUpdate makes the first row current without selecting it; in MultiSelection mode a plain
    // move could count as a choice.
    DataGrid1->selectionModel()->setCurrentIndex(model_->index(0, 0), QItemSelectionModel::NoUpdate);
    allocation_->setCurrent(1);
}

// Adds the Allocation's recorded rows to the grid's selection; rows already selected stay so. Each
// range runs from the first to the last column because selectedRows() reports only rows selected
// over their full width.
void FrmOpenstaandeRekening::showRowsSelected()
{
    if (!DataGrid1->model())
        return;
    QItemSelection sel;
    for (int b : allocation_->selection())
        sel.select(model_->index(b - 1, 0), model_->index(b - 1, model_->columnCount() - 1));
    for (int b : allocation_->gridSelection())
        sel.select(model_->index(b - 1, 0), model_->index(b - 1, model_->columnCount() - 1));
    DataGrid1->selectionModel()->select(sel, QItemSelectionModel::Select);
}

void FrmOpenstaandeRekening::DataGrid1_Click()
{
    if (!allocation_)
        return;
    // selectedRows() promises no order, so the order comes from gridOrder_ and the rows only
    // filter it. With gridOrder_ 3, 1, 5 and rows 1 and 3 selected, the Allocation receives 3, 1.
    QVector<int> order;
    const QModelIndexList rows = DataGrid1->selectionModel() ? DataGrid1->selectionModel()->selectedRows() : QModelIndexList{};
    for (int b : gridOrder_)
        for (const QModelIndex& i : rows)
            if (i.row() + 1 == b)
                order << b;
    allocation_->click(order);
    LblSaldo->setText(allocation_->lblSaldo());
    // The click may have advanced the current row, even to one past the last. In that case the
    // grid stays where it is.
    const int next = allocation_->current();
    if (DataGrid1->model() && next <= allocation_->rowCount())
        DataGrid1->selectionModel()->setCurrentIndex(model_->index(next - 1, DataGrid1->currentIndex().column() < 0 ? 0 : DataGrid1->currentIndex().column()),
                                                     QItemSelectionModel::NoUpdate);
    // Set once more because moving the grid's cell can run the row callback of RefreshList, which
    // writes the Allocation's current row itself.
    allocation_->setCurrent(next);
}

void FrmOpenstaandeRekening::DataGrid1_AfterColUpdate(int row)
{
    if (!allocation_)
        return;
    // Reads through a clone, so the position is moved there and not on Rs. Positions count from 1:
    // grid row 0 is position 1.
    db::Recordset probe = Rs.clone();
    probe.setAbsolutePosition(row + 1);
    const db::Value v = probe.value(Te_betalen);
    // A cleared cell is passed as empty text and not as "0", which keeps "nothing entered" apart
    // from a typed zero.
    allocation_->cellCommitted(row + 1, v.isNullOrEmpty() ? QString() : core::NumberText(v.toDouble()));
    model_->refresh();
    // Taken as typed, with a word when it runs against the document's balance.
    if (const QString warning = allocation_->signWarning(row + 1); !warning.isEmpty())
        ui::msgBox(warning, ui::Buttons::OK, ui::Icon::Exclamation, QStringLiteral("Wordt betaald"));
}

bool FrmOpenstaandeRekening::DataGrid1_KeyDown(int key, Qt::KeyboardModifiers mods)
{
    // Combinations with Shift, Ctrl or Alt are left to the grid. The keypad flag is not in the
    // mask, so Enter on the numeric keypad still counts.
    if (mods & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
        return false;
    if (!allocation_)
        return false;
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        const int row = DataGrid1->currentIndex().row();
        if (row >= 0)
            allocation_->setCurrent(row + 1);
        const bool choose = allocation_->enter();
        // Must precede CmdKies_Click, which takes the model off the grid when it closes the
        // dialog.
        showRowsSelected();
        if (choose)
            CmdKies_Click();
        return true;
    }
    // F2 is consumed even when the caller hid the allocation button; it then does nothing.
    if (key == Qt::Key_F2) {
        if (!CmdToewijzenSaldo->isHidden())
            CmdToewijzenSaldo_Click();
        return true;
    }
    return false;
}

void FrmOpenstaandeRekening::CmdToewijzenSaldo_Click()
{
    if (!allocation_)
        return;
    // The row the grid shows as current takes the amount, also after a click on the last row.
    const int row = DataGrid1->model() ? DataGrid1->currentIndex().row() : -1;
    if (row >= 0)
        allocation_->setCurrent(row + 1);
    // When nothing was allocated the grid, the selection and the balance text stay as they are.
    if (!allocation_->allocate())
        return;
    model_->refresh();
    showRowsSelected();
    LblSaldo->setText(allocation_->lblSaldo());
    // What was allocated stays in view in "Wordt betaald"; "Kies" or Enter hands it over.
    if (row >= 0)
        DataGrid1->selectionModel()->setCurrentIndex(model_->index(row, model_->columns().size() > 5 ? 5 : 0),
                                                     QItemSelectionModel::NoUpdate);
    DataGrid1->setFocus();
}

// The hand-over is stored first, since unload ends the modal loop and the caller reads it next.
void FrmOpenstaandeRekening::closeWith(const HandOver& h)
{
    handOver_ = h;
    DataGrid1->setModel(nullptr);
    unload();
}

void FrmOpenstaandeRekening::CmdKies_Click()
{
    try {
        closeWith(allocation_->choose(handOver_));
    } catch (const db::Error& e) {
        // After a database error the dialog stays open with both flags off, so that closing it
        // afterwards does not pass for a choice or an advance.
        handOver_.mblnKies = handOver_.mblnWachtrekening = false;
        ui::showError(QStringLiteral("CmdKies_Click"), e);
    }
}

void FrmOpenstaandeRekening::MnuAllesSelecteren_Click()
{
    try {
        closeWith(allocation_->chooseAll(handOver_));
    } catch (const db::Error& e) {
        handOver_.mblnKies = handOver_.mblnWachtrekening = false;
        ui::showError(QStringLiteral("MnuAllesSelecteren_Click"), e);
    }
}

void FrmOpenstaandeRekening::CmdWachtrekening_Click()
{
    try {
        closeWith(allocation_->advance(handOver_));
    } catch (const db::Error& e) {
        handOver_.mblnKies = handOver_.mblnWachtrekening = false;
        ui::showError(QStringLiteral("CmdWachtrekening_Click"), e);
    }
}

void FrmOpenstaandeRekening::MnuAfsluiten_Click() { unload(); }

// The Allocation was built on Rs and goes before it. Clearing loadedOnce_ lets a next activation
// load afresh; handOver_ is left alone because the caller reads it after the dialog has closed.
bool FrmOpenstaandeRekening::Form_Unload()
{
    DataGrid1->setModel(nullptr);
    allocation_.reset();
    Rs = db::Recordset();
    loadedOnce_ = false;
    resetControls();
    return true;
}

FrmKlantenOpenstaandeRekening::FrmKlantenOpenstaandeRekening(QWidget* parent)
    : FrmOpenstaandeRekening(Kind::Klant, QStringLiteral("Openstaande rekening klanten"), QStringLiteral("Toewijzen saldo  (F2)"), parent)
{
}

FrmLeveranciersOpenstaandeRekening::FrmLeveranciersOpenstaandeRekening(QWidget* parent)
    : FrmOpenstaandeRekening(Kind::Leverancier, QStringLiteral("Openstaande rekening leveranciers"),
                             QStringLiteral("Toewijzen saldo  (=F2)"), parent)
{
}

// Blocks until the dialog closes. Each call makes its own dialog without a parent, owned by the
// unique_ptr. The typed pointers k and l are needed because the party setters exist only on the
// derived classes.
HandOver askOpenItems(const OpenItemsAsk& ask)
{
    std::unique_ptr<FrmOpenstaandeRekening> dlg;
    if (ask.kind == Kind::Klant) {
        auto* k = new FrmKlantenOpenstaandeRekening;
        k->gs_KlantenID(ask.partyID);
        dlg.reset(k);
    } else {
        auto* l = new FrmLeveranciersOpenstaandeRekening;
        l->gs_LeveranciersID(ask.partyID);
        dlg.reset(l);
    }
    dlg->gs_Saldo(ask.saldo);
    // A balance of 0 becomes empty text, which Form_Activate takes as "none" and answers by
    // disabling the allocation button.
    dlg->LblSaldo->setText(ask.saldo != 0 ? SaldoText(ask.saldo, core::g.gintDecimalen) : QString());
    dlg->mblnExitOnEmpty = ask.exitOnEmpty;
    dlg->CmdToewijzenSaldo->setVisible(ask.toewijzen);
    dlg->CmdWachtrekening->setVisible(ask.wachtrekening);
    ui::showModal(dlg.get());
    // handOver() gives a reference into the dialog, but the return type is a value, so the copy is
    // made before dlg is destroyed.
    return dlg->handOver();
}

} // namespace parties::openitems

