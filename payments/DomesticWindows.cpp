/*
 * Takes a supplier transfer run through a chain of modal windows that share one domestic::Run. The
 * first window creates the run and lists its rows with tick boxes, the second edits the ticked
 * rows and adds manual lines, and the third checks the output settings and then writes a file or
 * shows a printed order. The later steps borrow the run by reference, so the first window must
 * stay open beneath them. A date-range window opens the first one as a listing instead, and a
 * report window prints the table that such a listing keeps.
 */
#include "payments/DomesticWindows.h"

#include "core/Amount.h"
#include "core/BelgianChecks.h"
#include "core/Checks.h"
#include "core/Connections.h"
#include "core/Globals.h"
#include "core/OutputFiles.h"
#include "parties/suppliers/FrmLeveranciers.h"
#include "payments/domestic/Run.h"
#include "payments/WindowParts.h"
#include "payments/sepa/Refusal.h"
#include "platform/db/Recordset.h"
#include "platform/ui/DateField.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Errors.h"
#include "platform/ui/Format.h"
#include "platform/ui/RecordsetModel.h"
#include "reportdefs/crLeveranciersOverschrijvingen.h"
#include "schema/sidedb/SideDatabases.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace payments {

namespace {

// The text is set day first with two digits each for day and month, so that it fills the mask
// position by position. Today is the starting value.
QLineEdit* dateBox(QWidget* w, const QString& name)
{
    auto* e = new QLineEdit(w);
    e->setObjectName(name);
    e->setInputMask(QStringLiteral("99-99-9999;_"));
    e->setText(QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy")));
    ui::dateField(e, false);
    return e;
}

// The mask takes twelve digits in groups of 3, 7 and 2, the same grouping that the printed order
// rebuilds from an account string. The check works on a local copy of the text, so nothing it does
// to that copy reaches the field.
QLineEdit* bankBox(QWidget* w, const QString& name)
{
    auto* e = new QLineEdit(w);
    e->setObjectName(name);
    e->setInputMask(QStringLiteral("999-9999999-99;_"));
    ui::onValidate(e, [e] {
        QString t = e->text();
        return core::Check_Banknr(true, t);
    });
    return e;
}

} // namespace

// ---- Step 1 ---------------------------------------------------------------------------------

FrmLeveranciersOverschrijvingen0::FrmLeveranciersOverschrijvingen0(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("FrmLeveranciersOverschrijvingen0"));
    setWindowTitle(QStringLiteral("Leveranciers overschrijvingen"));
    auto* v = new QVBoxLayout(this);
    QMenuBar* m = menu(this, v);
    MnuAfdrukken = m->addAction(QStringLiteral("Af&drukken"));
    // Printing needs a kept table, so the action stays hidden until Form_Activate finds that this
    // window is a listing.
    MnuAfdrukken->setVisible(false);
    connect(MnuAfdrukken, &QAction::triggered, this, [] {
        // The report window lives on the heap and frees itself on closing through
        // WA_DeleteOnClose, so nothing here may use it after showModal returns.
        auto* w = new FrmLeveranciersOverschrijvingen4;
        w->setAttribute(Qt::WA_DeleteOnClose);
        ui::showModal(w);
    });
    QMenu* sort = m->addMenu(QStringLiteral("&Sortering"));
    // The numbers 0, 1 and 2 are cast straight to domestic::Sort in RefreshList, so they must stay
    // in step with the values of that enum.
    connect(sort->addAction(QStringLiteral("&Naam")), &QAction::triggered, this, [this] { sortBy(0); });
    connect(sort->addAction(QStringLiteral("&Factuurnr")), &QAction::triggered, this, [this] { sortBy(1); });
    connect(sort->addAction(QStringLiteral("&Vervaldag")), &QAction::triggered, this, [this] { sortBy(2); });
    auto* header = new QLabel(domestic::ListHeader(), this);
    header->setFont(fixedFont());
    v->addWidget(header);
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setFont(fixedFont());
    List1->setMinimumSize(940, 360);
    v->addWidget(List1, 1);
    auto* b = new QHBoxLayout;
    b->addWidget(new QLabel(QStringLiteral("Totaal van de verrichtingen:"), this));
    LblSaldo = new QLabel(core::AmountText(0), this);
    LblSaldo->setObjectName(QStringLiteral("LblSaldo"));
    b->addWidget(LblSaldo);
    b->addStretch();
    CmdOK = new QPushButton(QStringLiteral(" Vol&gende >"), this);
    CmdCancel = new QPushButton(QStringLiteral("A&nnuleren"), this);
    b->addWidget(CmdOK);
    b->addWidget(CmdCancel);
    v->addLayout(b);
    connect(CmdOK, &QPushButton::clicked, this, [this] { CmdOK_Click(); });
    connect(CmdCancel, &QPushButton::clicked, this, [this] { close(); });
    // Qt also sends itemChanged when code sets the flags or the check state, so ready_ keeps the
    // rebuild in RefreshList from being taken for ticks by the user. The row number is the link to
    // the database id: row 4 of the list is entry 4 of ids_.
    connect(List1, &QListWidget::itemChanged, this, [this](QListWidgetItem* it) {
        if (!ready_ || !run_)
            return;
        const int i = List1->row(it);
        try {
            run_->tick(ids_.value(i), it->checkState() == Qt::Checked);
            // The total is asked from the run after the tick has been passed on, so the label
            // follows the run's data and not the boxes on screen.
            LblSaldo->setText(core::AmountText(run_->tickedTotal(core::g.gintDecimalen)));
        } catch (const db::Error& e) {
            ui::showError(QStringLiteral("List1_ItemCheck"), e);
        }
    });
}

FrmLeveranciersOverschrijvingen0::~FrmLeveranciersOverschrijvingen0() = default;

// Activation can happen many times while the window is open, for instance when a window on top of
// it closes. The button text and the print action may be set again without harm, but first_ lets
// the selection run only once per opening.
void FrmLeveranciersOverschrijvingen0::Form_Activate()
{
    if (mblnRun) {
        CmdOK->setText(QStringLiteral("&OK"));
        MnuAfdrukken->setVisible(true);
    }
    if (!first_)
        return;
    first_ = false;
    // Outside a listing a new selection is made in every case. Only a listing that leaves
    // mblnSelect false goes on with the kept table.
    if (!mblnRun)
        mblnSelect = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        // A QDate that was never set is invalid and becomes nullopt, so a run opened without the
        // date-range window passes no due-date bounds.
        auto opt = [](const QDate& d) { return d.isValid() ? std::optional<QDate>(d) : std::nullopt; };
        run_ = mblnSelect ? domestic::Run::select(mblnRun, opt(mdteVanVervaldag), opt(mdteTotVervaldag)) : domestic::Run::kept();
        // The wait cursor is put back here on success and in the handler on failure. RefreshList
        // deals with its own database errors, so a failure there does not reach the handler and
        // the cursor is not restored twice.
        QApplication::restoreOverrideCursor();
        sort_ = 0;
        RefreshList();
    } catch (const db::Error& e) {
        QApplication::restoreOverrideCursor();
        ui::showError(QStringLiteral("OpenRecordset"), e);
    }
}

// Rebuilds the list and ids_ together from the run's rows in the current sort order. The two must
// be filled in the same loop, because the tick handler finds the id by row number.
void FrmLeveranciersOverschrijvingen0::RefreshList()
{
    if (!run_)
        return;
    // Set to true again only after the last row and the total are in place. If the database fails
    // halfway, it stays false and ticks in the partly filled list are ignored.
    ready_ = false;
    try {
        List1->clear();
        ids_.clear();
        const QDate today = QDate::currentDate();
        for (const auto& r : run_->rows(domestic::Sort(sort_))) {
            // Passing List1 as parent inserts the item at once and gives the list ownership, so
            // the flags and check state set next already raise itemChanged.
            auto* it = new QListWidgetItem(domestic::ListLine(r, today), List1);
            it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
            it->setCheckState(r.selectie ? Qt::Checked : Qt::Unchecked);
            ids_ << r.id;
        }
        LblSaldo->setText(core::AmountText(run_->tickedTotal(core::g.gintDecimalen)));
        ready_ = true;
    } catch (const db::Error& e) {
        ui::showError(QStringLiteral("RefreshList"), e);
    }
}

// Sorting asks the run for its rows again instead of moving items around, so the boxes are set
// from each row's selectie value.
void FrmLeveranciersOverschrijvingen0::sortBy(int mode)
{
    sort_ = mode;
    RefreshList();
}

void FrmLeveranciersOverschrijvingen0::CmdOK_Click()
{
    // A listing has no next step, and without a run, after a failed selection, there is nothing to
    // hand on. In both cases the button just closes the window.
    if (mblnRun || !run_) {
        close();
        return;
    }
    // Step 2 gets a reference to the run owned here. The modal call keeps this function, and with
    // it the run, alive until step 2 is closed.
    FrmLeveranciersOverschrijvingen1 step2(*run_);
    ui::showModal(&step2);
}

bool FrmLeveranciersOverschrijvingen0::Form_Unload()
{
    // The temporary table ends with the run's connection; a listing's table stays.
    run_.reset();
    // The run is gone, so a reopened window has to go through the selection in Form_Activate
    // again.
    first_ = true;
    return true;
}

// ---- The listing's due-date range -----------------------------------------------------------

FrmLeveranciersOverschrijvingenSelectie::FrmLeveranciersOverschrijvingenSelectie(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("FrmLeveranciersOverschrijvingenSelectie"));
    setWindowTitle(QStringLiteral("Selectie vervallen facturen"));
    auto* v = new QVBoxLayout(this);
    menu(this, v);
    auto* g = new QGridLayout;
    TxtVanDatum = dateBox(this, QStringLiteral("TxtVanDatum"));
    TxtTotDatum = dateBox(this, QStringLiteral("TxtTotDatum"));
    g->addWidget(new QLabel(QStringLiteral("Van vervaldag:"), this), 0, 0);
    g->addWidget(TxtVanDatum, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Tot vervaldag:"), this), 1, 0);
    g->addWidget(TxtTotDatum, 1, 1);
    v->addLayout(g);
    auto* b = new QHBoxLayout;
    b->addStretch();
    CmdOK = new QPushButton(QStringLiteral("&OK"), this);
    auto* cancel = new QPushButton(QStringLiteral("A&nnuleren"), this);
    // Cancel skips field validation, so a half-typed date cannot hold the user in the window.
    ui::setCausesValidation(cancel, false);
    b->addWidget(CmdOK);
    b->addWidget(cancel);
    v->addLayout(b);
    connect(CmdOK, &QPushButton::clicked, this, [this] { CmdOK_Click(); });
    connect(cancel, &QPushButton::clicked, this, [this] { close(); });
}

// Both dates must parse; otherwise the click does nothing and the window stays open for
// correction.
void FrmLeveranciersOverschrijvingenSelectie::CmdOK_Click()
{
    const QDate van = ui::parseDate(TxtVanDatum->text()), tot = ui::parseDate(TxtTotDatum->text());
    if (!van.isValid() || !tot.isValid())
        return;
    FrmLeveranciersOverschrijvingen0 listing;
    // These members are read on the listing's first activation, so they have to be set before
    // showModal. With mblnRun true the window acts as a listing: it keeps its table, offers
    // printing and does not lead on to step 2.
    listing.mblnSelect = true;
    listing.mdteVanVervaldag = van;
    listing.mdteTotVervaldag = tot;
    listing.mblnRun = true;
    ui::showModal(&listing);
    close();
}

// ---- Step 2 ---------------------------------------------------------------------------------

FrmLeveranciersOverschrijvingen1::FrmLeveranciersOverschrijvingen1(domestic::Run& run, QWidget* parent) : ui::Form(parent), run_(run)
{
    setObjectName(QStringLiteral("FrmLeveranciersOverschrijvingen1"));
    setWindowTitle(QStringLiteral("Leveranciers Overschrijvingen"));
    auto* v = new QVBoxLayout(this);
    menu(this, v);
    auto* caption = new QLabel(QStringLiteral(" Tik zelf de scheidingsstreepjes in bij het banknr "), this);
    v->addWidget(caption);
    DataGrid1 = new QTableView(this);
    DataGrid1->setObjectName(QStringLiteral("DataGrid1"));
    model = new ui::RecordsetModel(this);
    model->setErrorTitle(QStringLiteral("DataGrid1_AfterColUpdate"));
    v->addWidget(DataGrid1, 1);
    auto* t = new QHBoxLayout;
    t->addWidget(new QLabel(QStringLiteral("Totaal van de verrichtingen:"), this));
    LblSaldo = new QLabel(core::AmountText(0), this);
    LblSaldo->setObjectName(QStringLiteral("LblSaldo"));
    t->addWidget(LblSaldo);
    t->addStretch();
    v->addLayout(t);
    auto* frame = new QGroupBox(QStringLiteral("Nieuwe regel toevoegen aan overschrijvingsopdracht "), this);
    auto* g = new QGridLayout(frame);
    TxtNaam = new QLineEdit(frame);
    TxtNaam->setMaxLength(50);
    TxtNr = new QLineEdit(frame);
    TxtNr->setMaxLength(30);
    CmdKiesNaam = new QPushButton(QStringLiteral("Kies naam (F6)"), frame);
    CmdKiesNr = new QPushButton(QStringLiteral("Kies nr (F6)"), frame);
    TxtNaam2 = new QLabel(frame);
    TxtAdres = new QLabel(frame);
    TxtWoonplaats = new QLabel(frame);
    TxtBanknr = bankBox(frame, QStringLiteral("TxtBanknr"));
    TxtBedrag = new QLineEdit(frame);
    TxtInfo = new QLineEdit(frame);
    TxtInfo->setMaxLength(50);
    CmdOpslaan = new QPushButton(QStringLiteral("O&pslaan"), frame);
    g->addWidget(new QLabel(QStringLiteral("Leverancier:"), frame), 0, 0);
    g->addWidget(TxtNaam, 0, 1);
    g->addWidget(TxtNr, 0, 2);
    g->addWidget(CmdKiesNaam, 0, 3);
    g->addWidget(CmdKiesNr, 0, 4);
    g->addWidget(TxtNaam2, 1, 2, 1, 3);
    g->addWidget(TxtAdres, 2, 2);
    g->addWidget(TxtWoonplaats, 2, 3, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Banknr:"), frame), 1, 0);
    g->addWidget(TxtBanknr, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Bedrag:"), frame), 2, 0);
    g->addWidget(TxtBedrag, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Mededeling:"), frame), 3, 0);
    g->addWidget(TxtInfo, 3, 1, 1, 2);
    g->addWidget(CmdOpslaan, 3, 3);
    v->addWidget(frame);
    auto* b = new QHBoxLayout;
    auto* vorige = new QPushButton(QStringLiteral("< &Vorige"), this);
    CmdNieuw = new QPushButton(QStringLiteral("&Nieuw"), this);
    CmdOK = new QPushButton(QStringLiteral("Vol&gende >"), this);
    b->addWidget(vorige);
    b->addStretch();
    b->addWidget(CmdNieuw);
    b->addWidget(CmdOK);
    v->addLayout(b);
    connect(vorige, &QPushButton::clicked, this, [this] { close(); });
    connect(CmdNieuw, &QPushButton::clicked, this, [this] { CmdNieuw_Click(); });
    connect(CmdKiesNaam, &QPushButton::clicked, this, [this] { CmdKiesNaam_Click(); });
    connect(CmdKiesNr, &QPushButton::clicked, this, [this] { CmdKiesNr_Click(); });
    connect(CmdOpslaan, &QPushButton::clicked, this, [this] { CmdOpslaan_Click(); });
    connect(CmdOK, &QPushButton::clicked, this, [this] { CmdOK_Click(); });
    // An edit in the grid can change an amount, so each one refreshes the total.
    connect(model, &ui::RecordsetModel::fieldEdited, this, [this](int, const QString&) { updateTotal(); });
    // F6 and Enter open the supplier picker only from the name or number box and only without
    // modifier keys. Elsewhere the handler returns false, so the key keeps its usual effect, such
    // as in the grid.
    ui::onKey(this, [this](int key, Qt::KeyboardModifiers mods) {
        if (mods == Qt::NoModifier && (key == Qt::Key_F6 || key == Qt::Key_Return) && TxtNaam->hasFocus()) {
            CmdKiesNaam_Click();
            return true;
        }
        if (mods == Qt::NoModifier && (key == Qt::Key_F6 || key == Qt::Key_Return) && TxtNr->hasFocus()) {
            CmdKiesNr_Click();
            return true;
        }
        return false;
    });
    // The entry boxes stay closed until the user asks for a new line with CmdNieuw.
    enableEntry(false);
}

FrmLeveranciersOverschrijvingen1::~FrmLeveranciersOverschrijvingen1() = default;

void FrmLeveranciersOverschrijvingen1::Form_Activate()
{
    // loaded_ is set only at the end of a successful load, so after a database error the next
    // activation tries again.
    if (!loaded_)
        load();
}

// Opens the ticked rows as an editable recordset behind the grid. CmdOpslaan_Click calls it too,
// past the loaded_ check, to bring a newly added line into view.
void FrmLeveranciersOverschrijvingen1::load()
{
    try {
        db::RecordsetOptions o;
        o.baseTable = run_.table();
        // ID is part of the SELECT because it is named here as the key field, although the grid
        // has no column for it.
        o.keyField = QStringLiteral("ID");
        // The test for a ticked row comes from the dialect, since database engines write boolean
        // conditions differently.
        QString sql = QStringLiteral("SELECT ID, LeveranciersID, Refnr, Naam, InkoopboekMasterID, Saldo, Banknr, Info, Factuurnr FROM ") +
                      run_.table() + QStringLiteral(" WHERE ") + run_.work().dialect().isTrue(QStringLiteral("Selectie"));
        // Only a listing narrows the table with ownRows(); an ordinary run shows each ticked row
        // in its table.
        if (run_.listing())
            sql += QStringLiteral(" AND ") + run_.ownRows();
        // Engines differ in where they sort NULL, so the CASE puts rows without a StrippedNaam
        // first everywhere. ID comes last to give rows that are equal on the other columns a fixed
        // order.
        sql += QStringLiteral(" ORDER BY CASE WHEN StrippedNaam IS NULL THEN 0 ELSE 1 END, StrippedNaam, Boekmaand, Factuurnr, ID");
        rs_ = std::make_unique<db::Recordset>(run_.work().query(sql, run_.ownParams(), o));
        model->setRecordset(*rs_, {{"Naam", "Naam", 260, false},
                                   {"Saldo", "Saldo", 90, true, Qt::AlignRight | Qt::AlignVCenter, 2},
                                   {"Banknr", "Banknr", 120, true},
                                   {"Info", "Info", 240, true},
                                   {"Factuurnr", "Factuurnr", 80, true}});
        ui::setupGrid(DataGrid1, model);
        DataGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
        updateTotal();
        loaded_ = true;
    } catch (const db::Error& e) {
        ui::showError(QStringLiteral("Form_Activate"), e);
    }
}

// Adds up the run's ticked lines as read at this moment, not the cells of the grid, and hands the
// global number of decimals to the sum.
void FrmLeveranciersOverschrijvingen1::updateTotal()
{
    LblSaldo->setText(core::AmountText(domestic::LinesTotal(domestic::TickedLines(run_), core::g.gintDecimalen)));
}

// Switching off also empties the boxes and the supplier labels; switching on leaves their contents
// alone.
void FrmLeveranciersOverschrijvingen1::enableEntry(bool on)
{
    for (QWidget* w : std::initializer_list<QWidget*>{TxtNaam, TxtNr, CmdKiesNaam, CmdKiesNr, TxtBanknr, TxtBedrag, TxtInfo, CmdOpslaan})
        w->setEnabled(on);
    if (!on) {
        for (QLineEdit* e : {TxtNaam, TxtNr, TxtBanknr, TxtBedrag, TxtInfo})
            e->clear();
        for (QLabel* l : {TxtNaam2, TxtAdres, TxtWoonplaats})
            l->clear();
    }
}

void FrmLeveranciersOverschrijvingen1::CmdNieuw_Click()
{
    // Zero means that no supplier is chosen. Resetting it here keeps a new line from being saved
    // under the supplier picked for the previous one.
    chosenSupplier = 0;
    // The call with false is there to clear the old contents, and the call with true then opens
    // the boxes for typing.
    enableEntry(false);
    enableEntry(true);
    TxtNaam->setFocus();
}

void FrmLeveranciersOverschrijvingen1::CmdKiesNaam_Click() { pickSupplier(2); }

void FrmLeveranciersOverschrijvingen1::CmdKiesNr_Click() { pickSupplier(1); }

// By name from the typed start, taking the supplier's bank number; by number the user types it.
void FrmLeveranciersOverschrijvingen1::pickSupplier(int sort)
{
    parties::LeverancierPick p;
    p.sort = sort;
    // The typed text serves as a starting point only when searching by name; a typed number is not
    // passed to the picker.
    p.start = sort == 2 ? TxtNaam->text() : QString();
    // Leaving the picker without a choice and choosing a record with id 0 are treated alike: the
    // boxes and chosenSupplier keep what they had.
    if (auto k = parties::pickLeverancier(p); k && k->gs_LeveranciersID != 0) {
        chosenSupplier = k->gs_LeveranciersID;
        TxtNaam->setText(k->gs_Naam);
        TxtNaam2->setText(k->gs_Naam2);
        TxtNr->setText(QString::number(k->gs_Refnr));
        TxtAdres->setText(k->gs_Adres);
        TxtWoonplaats->setText(k->gs_Woonplaats);
        // Only a choice by name replaces the bank number. After a choice by number the box keeps
        // its contents.
        if (sort == 2)
            TxtBanknr->setText(k->mstrBanknr);
    }
    // The focus moves to the bank number even when nothing was picked.
    TxtBanknr->setFocus();
}

// Checks the new line first and shows each message in turn. With one or more messages nothing is
// stored and the entry boxes keep their contents.
void FrmLeveranciersOverschrijvingen1::CmdOpslaan_Click()
{
    const auto m = domestic::CheckManualLine(chosenSupplier, TxtBanknr->text() == QLatin1String("___-_______-__") ? QString() : TxtBanknr->text(),
                                             TxtBedrag->text());
    if (!m.isEmpty()) {
        for (const auto& x : m)
            ui::msgBox(x.text, ui::Buttons::OK, ui::Icon::Information, x.title);
        TxtNaam->setFocus();
        return;
    }
    try {
        domestic::AddManualLine(run_, chosenSupplier, TxtNaam->text(), core::cDouble(core::PointToComma(TxtBedrag->text())),
                                TxtBanknr->text(), TxtInfo->text());
        // Reached only when the line has been stored, so after a database error the typed values
        // are still there for another try. Loading again then puts the new line in its sorted
        // place and brings the total up to date.
        enableEntry(false);
        load();
        DataGrid1->setFocus();
    } catch (const db::Error& e) {
        ui::showError(QStringLiteral("CmdOpslaan_Click"), e);
    }
}

// The ticked lines are checked anew here, because they may have been edited in the grid since they
// were loaded. One message is enough to keep the user in this step.
void FrmLeveranciersOverschrijvingen1::CmdOK_Click()
{
    const auto m = domestic::CheckLines(domestic::TickedLines(run_));
    if (!m.isEmpty()) {
        for (const auto& x : m)
            ui::msgBox(x.text, ui::Buttons::OK, ui::Icon::Critical, x.title);
        DataGrid1->setFocus();
        return;
    }
    // For a listing the work ends with this check; only an ordinary run goes on to the output
    // step.
    if (run_.listing()) {
        close();
        return;
    }
    FrmLeveranciersOverschrijvingen2 step3(run_);
    ui::showModal(&step3);
}

// ---- Step 3 ---------------------------------------------------------------------------------

FrmLeveranciersOverschrijvingen2::FrmLeveranciersOverschrijvingen2(domestic::Run& run, QWidget* parent) : ui::Form(parent), run_(run)
{
    setObjectName(QStringLiteral("FrmLeveranciersOverschrijvingen2"));
    setWindowTitle(QStringLiteral("Leveranciers Overschrijvingen"));
    auto* v = new QVBoxLayout(this);
    menu(this, v);
    auto* g = new QGridLayout;
    CmbDestination = new QComboBox(this);
    // The position counts, not the text: index 0 is the file and index 1 the printer, both in the
    // handler below and in CmdOK_Click.
    CmbDestination->addItems({QStringLiteral("Bestand"), QStringLiteral("Printer")});
    Dir1 = new QLineEdit(this);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    auto* browse = new QPushButton(QStringLiteral("Bladeren..."), this);
    TxtBestandsnaam = new QLineEdit(QStringLiteral("BETALING"), this);
    TxtBestandsnaam->setObjectName(QStringLiteral("TxtBestandsnaam"));
    TxtDatum = dateBox(this, QStringLiteral("TxtDatum"));
    cmbBanknr = new QComboBox(this);
    TxtBanknr = bankBox(this, QStringLiteral("TxtBanknr"));
    g->addWidget(new QLabel(QStringLiteral("Opdracht naar:"), this), 0, 0);
    g->addWidget(CmbDestination, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Mappen:"), this), 1, 0);
    g->addWidget(Dir1, 1, 1);
    g->addWidget(browse, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Bestandsnaam:"), this), 2, 0);
    g->addWidget(TxtBestandsnaam, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Uitvoeringsdatum:"), this), 3, 0);
    g->addWidget(TxtDatum, 3, 1);
    g->addWidget(cmbBanknr, 4, 1);
    g->addWidget(new QLabel(QStringLiteral("Banknr:"), this), 5, 0);
    g->addWidget(TxtBanknr, 5, 1);
    v->addLayout(g);
    auto* b = new QHBoxLayout;
    auto* vorige = new QPushButton(QStringLiteral("< &Vorige"), this);
    auto* cancel = new QPushButton(QStringLiteral("A&nnuleren"), this);
    CmdOK = new QPushButton(QStringLiteral("Voltooien"), this);
    // The user can go back or cancel while the date or bank number is still incomplete.
    for (QPushButton* p : {vorige, cancel})
        ui::setCausesValidation(p, false);
    b->addWidget(vorige);
    b->addStretch();
    b->addWidget(CmdOK);
    b->addWidget(cancel);
    v->addLayout(b);
    connect(vorige, &QPushButton::clicked, this, [this] { close(); });
    connect(cancel, &QPushButton::clicked, this, [this] { close(); });
    connect(CmdOK, &QPushButton::clicked, this, [this] { CmdOK_Click(); });
    connect(browse, &QPushButton::clicked, this, [this] {
        // A cancelled folder dialog returns nothing and leaves the folder as it was.
        if (auto d = ui::fileDialog({ui::FileDialogKind::Folder, QStringLiteral("Mappen"), Dir1->text(), {}}))
            Dir1->setText(*d);
    });
    // The activated signal comes only from a choice by the user, so filling or resetting the combo
    // box in code does not overwrite a typed bank number.
    connect(cmbBanknr, &QComboBox::activated, this, [this](int) { TxtBanknr->setText(cmbBanknr->currentText()); });
    // This is connected after the items were added, so the first selection does not trigger it.
    // That fits, because index 0 is the file and the file fields start enabled.
    connect(CmbDestination, &QComboBox::currentIndexChanged, this, [this, browse](int i) {
        const bool file = i == 0;
        for (QWidget* w : std::initializer_list<QWidget*>{Dir1, browse, TxtBestandsnaam})
            w->setEnabled(file);
        if (!file)
            CmdOK->setFocus();
    });
}

void FrmLeveranciersOverschrijvingen2::Form_Activate()
{
    if (loaded_)
        return;
    // Set before the work starts, so the defaults are filled in once. A later activation does not
    // undo a folder the user has changed, and a failed query is not repeated.
    loaded_ = true;
    Dir1->setText(sidedb::DossierFolder());
    try {
        db::Connection c = core::OpenDossier();
        db::Recordset rs = c.query(QStringLiteral("SELECT Banknr FROM Dagboeken WHERE DagboekenID >= 9 ORDER BY DagboekenID"));
        cmbBanknr->clear();
        // Journals with an empty or blank bank number are left out. The others go in as stored,
        // since the trimming is only for the test.
        for (; !rs.eof(); rs.moveNext())
            if (!rs.value(0).toString().trimmed().isEmpty())
                cmbBanknr->addItem(rs.value(0).toString());
        // Qt selects the first item added to an empty combo box. Clearing that selection avoids
        // showing an account that has not been copied to TxtBanknr, the field that is actually
        // used.
        cmbBanknr->setCurrentIndex(-1);
    } catch (const db::Error& e) {
        ui::showError(QStringLiteral("FinancieleDagboeken"), e);
    }
    CmdOK->setFocus();
}

// Gathers the settings, has them checked and asks about existing files, all before the run is
// touched. Each early return leaves the window open with its contents.
void FrmLeveranciersOverschrijvingen2::CmdOK_Click()
{
    domestic::Output o;
    o.toFile = CmbDestination->currentIndex() == 0;
    o.fileName = TxtBestandsnaam->text();
    o.datum = TxtDatum->text() == QLatin1String("__-__-____") ? QString() : TxtDatum->text();
    o.banknr = TxtBanknr->text();
    o.copyFolder = Dir1->text();
    const auto m = domestic::CheckOutput(o, sidedb::DossierFolder());
    if (!m.isEmpty()) {
        for (const auto& x : m)
            ui::msgBox(x.text, ui::Buttons::OK, ui::Icon::Information, x.title);
        return;
    }
    // A file of that name in the dossier folder or the copy folder is replaced only when the user says so.
    if (o.toFile) {
        // The dossier folder comes first, because the file goes there whether or not a copy is
        // wanted. A refusal stops everything.
        if (!core::AskOutputFile(sidedb::DossierFolder(), o.fileName, QStringLiteral("Overschrijvingen")))
            return;
        const QString copy = QDir(o.copyFolder).filePath(o.fileName.trimmed());
        // The second question is skipped when there is no copy folder or when both paths are the
        // same. With BETALING and the dossier folder also chosen as copy folder the user is asked
        // once; with another folder, once for each place.
        if (!o.copyFolder.trimmed().isEmpty()
            && QFileInfo(copy).absoluteFilePath() != QFileInfo(QDir(sidedb::DossierFolder()).filePath(o.fileName.trimmed())).absoluteFilePath()
            && !core::AskOutputFile(o.copyFolder, o.fileName, QStringLiteral("Overschrijvingen")))
            return;
    }
    try {
        if (o.toFile) {
            const auto done = domestic::Complete(run_, o, sidedb::DossierFolder());
            // A copy that failed is reported as text in the result and not as a db::Error, so it
            // is tested here. The user then sees that error instead of the message that all is
            // done.
            if (!done.copyError.isEmpty())
                ui::showError(QStringLiteral("CmdWegschrijven"), 75, done.copyError);
            else
                ui::msgBox(QStringLiteral("Uitgevoerd"), ui::Buttons::OK, ui::Icon::Information, QStringLiteral("Overschrijvingsopdracht"));
        } else {
            // Printing takes three steps in a fixed order. Prepare builds the transfers, the
            // window shows them, and Finish gets the same transfers once the window is closed, in
            // whatever way that happens. If Prepare fails, the handler below takes over and
            // neither of the others runs.
            const QVector<domestic::Transfer> transfers = domestic::Prepare(run_, o);
            FrmLeveranciersOverschrijvingen3 order(transfers);
            // The report reads this number while the window activates, so it must be set before
            // showModal.
            order.mstrBanknr = o.banknr;
            ui::showModal(&order);
            domestic::Finish(run_, transfers);
        }
    } catch (const db::Error& e) {
        report(QStringLiteral("CmdOK_Click"), e);
    }
}

// ---- The printed order and the listing ------------------------------------------------------

FrmLeveranciersOverschrijvingen3::FrmLeveranciersOverschrijvingen3(const QVector<domestic::Transfer>& transfers, QWidget* parent)
    : report::ReportWindow(parent), transfers_(transfers)
{
    setObjectName(QStringLiteral("FrmLeveranciersOverschrijvingen3"));
}

// Builds the printed order from the transfers in memory; the dossier database is used only for the
// dossier name.
void FrmLeveranciersOverschrijvingen3::Form_Activate()
{
    try {
        auto r = std::make_shared<report::Report>(reportdefs::crLeveranciersOverschrijvingen());
        db::Connection c = core::OpenDossier();
        const QString name = c.scalar(QStringLiteral("SELECT Dossiernaam FROM Dossier ORDER BY DossierID")).toString();
        r->SetText(report::Definition::DossierText, name);
        r->SetText(QStringLiteral("Dossiernaam2"), name);
        r->SetText(QStringLiteral("Banknr"), mstrBanknr);
        report::Table t;
        // Values are matched to columns by position, so each row below must follow this order.
        t.columns = QStringList{"Refnr", "Naam", "Banknr", "Saldo", "Info", "Factuurnr"};
        // A copy is sorted, so transfers_ keeps its own order. The stable sort leaves transfers
        // with the same name in the order in which they came.
        QVector<domestic::Transfer> sorted = transfers_;
        std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.naam < b.naam; });
        // The account is cut into 3, 7 and 2 characters: 123456789012 is printed as
        // 123-4567890-12. The message is cut off after 120 characters.
        for (const auto& x : sorted)
            t.rows << QVector<db::Value>{x.refnr, x.naam,
                                         x.account.mid(0, 3) + "-" + x.account.mid(3, 7) + "-" + x.account.mid(10, 2), x.amount,
                                         x.message.left(120), x.invoiceNumbers};
        r->setData(t);
        Report = r;
        showReport(r);
    } catch (const db::Error& e) {
        ui::showError(QStringLiteral("Form_Activate"), e);
    }
}

bool FrmLeveranciersOverschrijvingen3::Form_Unload()
{
    releaseReport();
    return true;
}

FrmLeveranciersOverschrijvingen4::FrmLeveranciersOverschrijvingen4(QWidget* parent) : report::ReportWindow(parent)
{
    setObjectName(QStringLiteral("FrmLeveranciersOverschrijvingen4"));
}

// Prints the table kept by the listing, taking its rows straight from the database and not from
// the list on screen.
void FrmLeveranciersOverschrijvingen4::Form_Activate()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        auto r = std::make_shared<report::Report>(reportdefs::crLeveranciersOverschrijvingen1());
        {
            // The inner block drops this connection as soon as the name is read, before the kept
            // run is taken up.
            db::Connection c = core::OpenDossier();
            r->SetText(report::Definition::DossierText,
                       c.scalar(QStringLiteral("SELECT Dossiernaam FROM Dossier ORDER BY DossierID")).toString());
        }
        auto kept = domestic::Run::kept();
        const db::Dialect d = kept->work().dialect();
        // Vervallen is a number of days that the database works out from today and Vervaldag, in
        // the form its dialect needs.
        QString sql = QStringLiteral("SELECT *, ") + d.days(d.today(), QStringLiteral("Vervaldag")) + QStringLiteral(" AS Vervallen FROM ") +
                      kept->table() + QStringLiteral(" WHERE ") + kept->ownRows();
        // The final version limits the report to ticked rows, changes the title and takes Bedrag
        // from Saldo. Otherwise ticked and unticked rows both appear, with the field source as the
        // report definition has it.
        if (mblnDefinitief) {
            sql += QStringLiteral(" AND ") + d.isTrue(QStringLiteral("Selectie"));
            r->SetText(report::Definition::TitleText, QStringLiteral("Finale controlelijst overschrijvingen"));
            r->SetUnboundFieldSource(QStringLiteral("Bedrag"), QStringLiteral("{ado.Saldo}"));
        }
        db::Recordset rs = kept->work().query(sql + QStringLiteral(" ORDER BY StrippedNaam, Boekmaand, Factuurnr"), kept->ownParams());
        r->AddADOCommand(kept->work(), rs);
        // The query and the handover to the report are the slow part, so the normal cursor returns
        // before the report is shown. The handler does the same for errors that occur earlier.
        QApplication::restoreOverrideCursor();
        Report = r;
        showReport(r);
    } catch (const db::Error& e) {
        QApplication::restoreOverrideCursor();
        ui::showError(QStringLiteral("Form_Activate"), e);
    }
}

bool FrmLeveranciersOverschrijvingen4::Form_Unload()
{
    releaseReport();
    return true;
}

} // namespace payments
