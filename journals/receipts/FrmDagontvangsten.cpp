/*
 * Lists the days of one journal and edits one of them at a time. Activation finds the journal and
 * RefreshMaster loads entries_; selectRow then makes one entry current and showRow fills the
 * fields and lines_ from it. Saving and deleting go through SaveDay and DeleteDay, after which the
 * list is read again, so row numbers do not survive either. shownDate_ is kept beside lines_ to
 * tell when a date differs from the one the lines were last worked out for. syncing_ is raised
 * while the code itself changes a grid, so that the grid's signals are not mistaken for typing.
 */
#include "journals/receipts/FrmDagontvangsten.h"

#include "core/Amount.h"
#include "core/DateControls.h"
#include "core/Globals.h"
#include "platform/db/Connection.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Errors.h"
#include "platform/ui/Format.h"
#include "platform/ui/GridTab.h"
#include "platform/ui/DateField.h"
#include "years/Boekjaar.h"

#include <QFocusEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace receipts {

namespace {

// A new item is editable by default, so the flag is taken away unless asked for. The table that
// receives the item through setItem owns it.
QTableWidgetItem* cell(const QString& t, bool editable = false)
{
    auto* i = new QTableWidgetItem(t);
    if (!editable)
        i->setFlags(i->flags() & ~Qt::ItemIsEditable);
    return i;
}

// No amount gives an empty cell, which keeps it distinct from an amount of zero.
QString amountText(const std::optional<double>& v) { return v ? core::AmountText(*v) : QString(); }

} // namespace

FrmDagontvangsten::FrmDagontvangsten(QWidget* parent) : ui::Form(parent)
{
    setWindowTitle(QStringLiteral("Dagontvangsten"));
    auto* menu = new QMenuBar(this);
    QAction* afsluiten = menu->addAction(QStringLiteral("&Afsluiten"));
    QAction* zoeken = menu->addAction(QStringLiteral("&Zoeken"));
    QAction* refresh = menu->addAction(QStringLiteral("&Refresh"));
    auto* v = new QVBoxLayout(this);
    v->setMenuBar(menu);
    auto* h = new QHBoxLayout;
    grdMaster = new QTableWidget(0, 3, this);
    grdMaster->setObjectName(QStringLiteral("grdMaster"));
    grdMaster->setHorizontalHeaderLabels({QStringLiteral("Datum"), QStringLiteral("Bedrag"), QStringLiteral("Openstaand")});
    grdMaster->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdMaster->setSelectionMode(QAbstractItemView::SingleSelection);
    grdMaster->verticalHeader()->hide();
    grdMaster->setMinimumWidth(360);
    grdMaster->horizontalHeader()->setStretchLastSection(true);
    h->addWidget(grdMaster, 2);
    auto* right = new QVBoxLayout;
    auto* algemeen = new QGroupBox(QStringLiteral("A l g e m e e n "), this);
    auto* f = new QFormLayout(algemeen);
    TxtDatum = new QLineEdit(this);
    TxtDatum->setObjectName(QStringLiteral("TxtDatum"));
    TxtBedrag = new QLineEdit(this);
    TxtBedrag->setObjectName(QStringLiteral("TxtBedrag"));
    TxtAangiftePeriode = new QLineEdit(this);
    TxtAangiftePeriode->setReadOnly(true);
    auto* bedrag = new QHBoxLayout;
    bedrag->addWidget(TxtBedrag);
    bedrag->addWidget(new QLabel(QStringLiteral("EUR"), this));
    f->addRow(QStringLiteral("Datum:"), TxtDatum);
    f->addRow(QStringLiteral("Totaal bedrag:"), bedrag);
    f->addRow(QStringLiteral("Aangifteperiode:"), TxtAangiftePeriode);
    // These two hidden labels carry state: the booking month and its id are written here as text,
    // and CmdOpslaan_Click reads the month back from them.
    LblBoekmaand = new QLabel(this);
    LblBoekmaand->hide();
    LblBoekmaandenID = new QLabel(this);
    LblBoekmaandenID->hide();
    right->addWidget(algemeen);
    auto* tegenboekingen = new QGroupBox(QStringLiteral("&T e g e n b o e k i n g e n  "), this);
    auto* t = new QVBoxLayout(tegenboekingen);
    grdDetail = new QTableWidget(0, 5, this);
    grdDetail->setObjectName(QStringLiteral("grdDetail"));
    grdDetail->setHorizontalHeaderLabels({QStringLiteral("Rekeningnr"), QStringLiteral("Omschrijving"), QStringLiteral("BTW-code"),
                                          QStringLiteral("Inclusief"), QStringLiteral("Bedrag")});
    grdDetail->verticalHeader()->hide();
    grdDetail->setMinimumSize(520, 180);
    grdDetail->installEventFilter(this);
    // Only the amounts including VAT are typed in, never an end cell: the grid's own keys suffice.
    ui::tabLeavesAtEnds(grdDetail);
    t->addWidget(grdDetail);
    right->addWidget(tegenboekingen, 1);
    auto* b = new QHBoxLayout;
    CmdNieuw = new QPushButton(QStringLiteral("&Nieuw"), this);
    CmdOpslaan = new QPushButton(QStringLiteral("O&pslaan"), this);
    CmdVerwijderen = new QPushButton(QStringLiteral("&Verwijderen"), this);
    b->addStretch(1);
    b->addWidget(CmdNieuw);
    b->addWidget(CmdOpslaan);
    b->addWidget(CmdVerwijderen);
    right->addLayout(b);
    h->addLayout(right, 3);
    v->addLayout(h);

    guard_.owner = this;
    // A new day in which nothing was typed counts as pending but not as unsaved; once something is
    // typed, both are true.
    guard_.pending = [this] { return dirty_ || mblnNieuw; };
    guard_.unsaved = [this] { return dirty_; };
    // The guard gets the result of the save, which is false after a refusal as well as after an
    // error.
    guard_.save = [this] { return CmdOpslaan_Click(); };
    connect(afsluiten, &QAction::triggered, this, [this] { unload(); });
    connect(refresh, &QAction::triggered, this, [this] {
        // RefreshMaster drops typed values without asking, so the question has to come first.
        if (guard_.mayClose())
            RefreshMaster();
    });
    connect(zoeken, &QAction::triggered, this, [this] {
        const std::optional<QString> a = ui::inputBox(QStringLiteral("Op te zoeken datum:"), QStringLiteral("  Zoeken"));
        if (!a || a->isEmpty())
            return;
        const QDate d = ui::parseDate(*a);
        if (!d.isValid()) {
            ui::showError(QStringLiteral("MnuZoeken_Click"), 13, QStringLiteral("Typen komen niet overeen"));
            return;
        }
        // The list runs from the latest booking month back, so the first day on or before the date
        // sought is taken. With days on 12, 10 and 5 March, a search for 11 March stops at 10
        // March. If no day is that early the first row is chosen, and on an empty list selectRow
        // refuses row 0.
        for (int i = 0; i < entries_.size(); ++i)
            if (DayNumber(entries_[i].datum) <= DayNumber(d)) {
                selectRow(i);
                return;
            }
        selectRow(0);
    });
    connect(CmdNieuw, &QPushButton::clicked, this, [this] { CmdNieuw_Click(); });
    connect(CmdOpslaan, &QPushButton::clicked, this, [this] { CmdOpslaan_Click(); });
    connect(CmdVerwijderen, &QPushButton::clicked, this, [this] { CmdVerwijderen_Click(); });
    // The signal also comes when only the column changes, hence the test against current_. When
    // the user stays with the current day, the grid has already moved its cursor; it is put back
    // under syncing_, because otherwise that move would enter this handler again.
    connect(grdMaster, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (syncing_ || row == current_)
            return;
        if (!selectRow(row)) {
            syncing_ = true;
            grdMaster->setCurrentCell(current_, 0);
            syncing_ = false;
        }
    });
    // Column 3 is the amount including VAT, the one column that is typed in. The net amount
    // written to column 4 in response raises this signal too and is filtered out here.
    connect(grdDetail, &QTableWidget::cellChanged, this, [this](int row, int col) {
        if (!syncing_ && col == 3)
            setInclusief(row, grdDetail->item(row, col)->text());
    });
    // textEdited fires for typing only, not for setText, so filling the field from a stored day
    // does not mark the day as changed.
    connect(TxtBedrag, &QLineEdit::textEdited, this, [this] { dirty_ = true; });
    ui::amountField(TxtBedrag, QStringLiteral("Bedrag"));
    // A date typed is confirmed when the field is left; a refused one keeps the focus there.
    connect(TxtDatum, &QLineEdit::textEdited, this, [this] { datumGetypt_ = true; });
    ui::dateField(TxtDatum, false, [this] {
        // Passing through the field without typing must not look the month and the rates up again.
        if (!datumGetypt_)
            return true;
        if (!TxtDatum_Validate())
            return false;
        // Cleared only once the date is accepted, so a refused date is checked again at the next
        // attempt to leave the field.
        datumGetypt_ = false;
        return true;
    });
}

void FrmDagontvangsten::Form_Activate()
{
    if (mblnGeactiveerd)
        return;
    // Set before the lookup, so that a further activation, even one while a message box is open,
    // returns at once. Form_Unload clears it again.
    mblnGeactiveerd = true;
    try {
        db::Connection c(core::g.gstrConnection);
        journal = FindJournal(c);
    } catch (const db::Error& e) {
        // The branch depends on how the message begins. If that text is reworded, the error falls
        // through to the general box below and the window stays open without a journal.
        if (e.description().startsWith(QStringLiteral("Klant(nr)"))) {
            ui::msgBox(e.description(), ui::Buttons::OK, ui::Icon::Critical, QStringLiteral("Dagontvangsten"));
            unload();
            return;
        }
        ui::showError(QStringLiteral("Form_Activate"), e);
        return;
    }
    RefreshMaster();
}

bool FrmDagontvangsten::Form_Unload()
{
    // A refusal leaves mblnGeactiveerd set, so the form that stays open does not load its list
    // again.
    if (!guard_.mayClose())
        return false;
    mblnGeactiveerd = false;
    return true;
}

// Reads the days of the journal in the current year and shows the first, or starts a new day if
// there are none. Both edit flags are cleared first, so the selectRow or CmdNieuw_Click at the end
// finds nothing pending to ask about. A caller that could lose typed values must ask the guard
// before calling this.
void FrmDagontvangsten::RefreshMaster()
{
    mblnNieuw = false;
    dirty_ = false;
    entries_.clear();
    try {
        db::Connection c(core::g.gstrConnection);
        db::Recordset rs = c.query(QStringLiteral(
            "SELECT VerkoopboekMaster.VerkoopboekMasterID, VerkoopboekMaster.Datum, VerkoopboekMaster.Bedrag, VerkoopboekMaster.Openstaand, "
            "Boekmaanden.Boekmaand, VerkoopboekMaster.BoekmaandenID, VerkoopboekMaster.AangiftePeriode FROM VerkoopboekMaster INNER JOIN Boekmaanden ON "
            "VerkoopboekMaster.BoekmaandenID = Boekmaanden.BoekmaandenID INNER JOIN Boekjaren ON Boekmaanden.BoekjarenID = "
            "Boekjaren.BoekjarenID WHERE VerkoopboekMaster.DagboekenID = ? AND Boekjaren.Boekjaar = ? ORDER BY Boekmaanden.Boekmaand DESC, "
            "VerkoopboekMaster.Factuurnr DESC, VerkoopboekMaster.VerkoopboekMasterID DESC"),
                                   {journal.dagboekenID, core::g.gintBoekjaar});
        // Entry is filled by position, in the order of its members and not of the SELECT: the
        // booking month is column 4 but comes third. Changing either order means changing this
        // line.
        for (; !rs.eof(); rs.moveNext())
            entries_.push_back({qint32(rs.value(0).toLong()), rs.value(1).toDate(), rs.value(4).toDate(), rs.value(2).toDouble(),
                                rs.value(3).toLong() != 0, qint32(rs.value(5).toLong()), rs.value(6).toDate()});
    } catch (const std::exception& e) {
        ui::showError(QStringLiteral("RefreshMaster"), e);
        return;
    }
    // Removing and inserting rows can move the current cell, which would otherwise select a day
    // halfway through the rebuild.
    syncing_ = true;
    grdMaster->setRowCount(0);
    for (const Entry& e : entries_) {
        const int r = grdMaster->rowCount();
        grdMaster->insertRow(r);
        grdMaster->setItem(r, 0, cell(ui::formatDate(e.datum)));
        grdMaster->setItem(r, 1, cell(core::AmountText(e.bedrag)));
        grdMaster->setItem(r, 2, cell(e.open ? QStringLiteral("Ja") : QStringLiteral("Nee")));
    }
    syncing_ = false;
    // The old row number means nothing in the new list. With -1, no stored day is current until
    // one is selected.
    current_ = -1;
    if (entries_.isEmpty())
        CmdNieuw_Click();
    else
        selectRow(0);
}

// Returns true when the row is shown, false when it does not exist or the guard refuses to leave
// the current day. Choosing the current row again asks nothing and reloads it, so typed values are
// lost.
bool FrmDagontvangsten::selectRow(int row)
{
    if (row < 0 || row >= entries_.size())
        return false;
    if (row != current_ && !guard_.mayClose())
        return false;
    // Leaving a new day ends it. If mblnNieuw stayed set, the next save would store the chosen day
    // as a new one instead of updating it.
    if (mblnNieuw && row != current_) {
        mblnNieuw = false;
        dirty_ = false;
    }
    showRow(row);
    return true;
}

// Expects a valid row and asks nothing; selectRow has done both checks. current_ is set before the
// grid cursor moves and dirty_ is cleared at the end, when the fields and lines belong to the same
// day.
void FrmDagontvangsten::showRow(int row)
{
    current_ = row;
    const Entry& e = entries_[row];
    syncing_ = true;
    grdMaster->setCurrentCell(row, 0);
    syncing_ = false;
    TxtDatum->setText(ui::formatDate(e.datum));
    TxtBedrag->setText(core::AmountText(e.bedrag));
    TxtAangiftePeriode->setText(e.aangiftePeriode.toString(core::g.gstrMaandFormaat));
    LblBoekmaand->setText(ui::formatMonth(e.boekmaand));
    LblBoekmaandenID->setText(QString::number(e.boekmaandenID));
    // The stored lines belong to the stored date, so they keep what was saved until another date
    // is entered.
    shownDate_ = e.datum;
    try {
        db::Connection c(core::g.gstrConnection);
        lines_ = StoredLines(c, e.id, core::g.gintLengteRekeningnr, core::g.gintDecimalen);
    } catch (const std::exception& ex) {
        // Without this, the lines of the previous day would stay on screen under the date of this
        // one.
        lines_.clear();
        ui::showError(QStringLiteral("RefreshDetail"), ex);
    }
    dirty_ = false;
    showLines();
}

// Redraws the grid from lines_ and changes neither the lines nor dirty_. Grid row r is always
// lines_[r]; setInclusief relies on that to find the line that was typed in.
void FrmDagontvangsten::showLines()
{
    syncing_ = true;
    grdDetail->setRowCount(0);
    for (const DayLine& l : lines_) {
        const int r = grdDetail->rowCount();
        grdDetail->insertRow(r);
        grdDetail->setItem(r, 0, cell(l.rekeningnr));
        grdDetail->setItem(r, 1, cell(l.omschrijving));
        grdDetail->setItem(r, 2, cell(l.btwcode));
        grdDetail->setItem(r, 3, cell(amountText(l.inclusief), true));
        grdDetail->setItem(r, 4, cell(amountText(l.bedrag)));
    }
    grdDetail->resizeColumnsToContents();
    syncing_ = false;
}

// Takes over the typed amount and works out the net amount from it: 121 on a line at 21 % gives
// 100. Text that is not a number empties both amounts instead of making them zero. The test is on
// rateRowID and not on the rate, so a line whose rate is found and happens to be 0 still gets a
// net amount.
void FrmDagontvangsten::setInclusief(int row, const QString& text)
{
    if (row < 0 || row >= lines_.size())
        return;
    DayLine& l = lines_[row];
    const std::optional<double> v = ui::parseNumber(text.trimmed());
    l.inclusief = v;
    // Without a rate there is nothing to divide by: no net amount, and the save refuses it.
    l.bedrag = v && l.rateRowID ? std::optional<double>(NetAmount(*v, l.rate, core::g.gintDecimalen)) : std::nullopt;
    dirty_ = true;
    syncing_ = true;
    // Only the net cell is rewritten. The typed cell keeps its text until showLines next formats
    // it.
    grdDetail->item(row, 4)->setText(amountText(l.bedrag));
    syncing_ = false;
}

// Accepts the typed date or returns false. An unreadable date is refused first, then a month that
// ActiveBoekmaand turns down: for 17 March the month checked is the one starting 1 March. After
// that the lines are fetched or adapted and redrawn.
bool FrmDagontvangsten::TxtDatum_Validate()
{
    const QDate d = ui::parseDate(TxtDatum->text());
    if (!d.isValid())
        return false;
    const QDate month = core::FirstDayOfMonth(d);
    LblBoekmaand->setText(ui::formatMonth(month));
    qint32 id = 0;
    const bool ok = years::ActiveBoekmaand(month, id, true);
    LblBoekmaandenID->setText(QString::number(id));
    if (!ok)
        return false;
    // Confirming the same date again does not make the day dirty. On a new day shownDate_ is
    // invalid, so any valid date counts as a change.
    dirty_ = dirty_ || d != shownDate_;
    try {
        db::Connection c(core::g.gstrConnection);
        // The template is used whenever there are no lines, so also for a stored day that has
        // none. Lines already present are kept and only redated, since they may hold typed
        // amounts.
        if (lines_.isEmpty()) {
            lines_ = TemplateLines(c, d);
            if (lines_.isEmpty())
                ui::msgBox(QStringLiteral("Definieer eerst de tegenboekingen via Parameters !"), ui::Buttons::OK, ui::Icon::Exclamation,
                           QStringLiteral("Dagontvangsten"));
        } else if (d != shownDate_) {
            // Each line at its rate of the new day.
            Redate(c, lines_, d, core::g.gintDecimalen);
        }
    } catch (const std::exception& e) {
        ui::showError(QStringLiteral("TxtDatum_Validate"), e);
    }
    // Moves along with lines_; CmdOpslaan_Click compares against it to see whether the lines still
    // have to be redated.
    shownDate_ = d;
    showLines();
    return true;
}

void FrmDagontvangsten::CmdNieuw_Click()
{
    // While a new day is already open, a further click only puts the focus back on the date and
    // leaves the typed values alone.
    if (!mblnNieuw) {
        if (!guard_.mayClose())
            return;
        mblnNieuw = true;
        if (core::g.gblnBoekjaarAfgesloten) {
            ui::msgBox(QStringLiteral("Het huidig boekjaar is reeds afgesloten"), ui::Buttons::OK, ui::Icon::Critical, QStringLiteral("Nieuw"));
        } else {
            qint32 id = 0;
            const QDate month = years::SetDefaultBoekmaand(id);
            LblBoekmaand->setText(ui::formatMonth(month));
            // An empty id is the mark for "no booking month"; CmdOpslaan_Click turns it into an
            // invalid month.
            LblBoekmaandenID->setText(month.isValid() ? QString::number(id) : QString());
            TxtDatum->setText(ui::formatDate(core::g.gdteDatum));
            TxtBedrag->clear();
            TxtAangiftePeriode->clear();
            lines_.clear();
            // An invalid date differs from every valid one, so the first date confirmed or saved
            // is always treated as changed.
            shownDate_ = QDate();
            dirty_ = false;
            showLines();
            // Clearing the selection must not choose a day. current_ becomes -1 because the fields
            // no longer show a stored one.
            syncing_ = true;
            grdMaster->clearSelection();
            syncing_ = false;
            current_ = -1;
        }
    }
    ui::focusProposed(TxtDatum);
}

// Returns true only when the day was stored. The guard saves through this method as well, so each
// refusal or error has to end in false.
bool FrmDagontvangsten::CmdOpslaan_Click()
{
    Day day;
    // Id 0 stands for a day that is not stored yet; otherwise the id of the current entry is
    // passed.
    day.verkoopboekMasterID = mblnNieuw || current_ < 0 ? 0 : entries_[current_].id;
    day.datum = ui::parseDate(TxtDatum->text());
    // The total goes along as typed text, not as a number, so reading it is left to SaveDay.
    day.bedrag = TxtBedrag->text();
    day.boekmaand = ui::parseMonth(LblBoekmaand->text());
    if (LblBoekmaandenID->text().isEmpty())
        day.boekmaand = QDate();
    // The lines at the rates of the date that is saved.
    if (day.datum.isValid() && day.datum != shownDate_) {
        try {
            db::Connection c(core::g.gstrConnection);
            Redate(c, lines_, day.datum, core::g.gintDecimalen);
            shownDate_ = day.datum;
            showLines();
        } catch (const std::exception& e) {
            ui::showError(QStringLiteral("CmdOpslaan_Click"), e);
            return false;
        }
    }
    day.lines = lines_;
    SaveResult r;
    try {
        r = SaveDay(engine::DossierContext::fromProgramState(), journal, day);
    } catch (const std::exception& e) {
        ui::showError(QStringLiteral("CmdOpslaan_Click"), e);
        return false;
    }
    // Messages are shown before the result is tested, because a save that succeeded can carry them
    // too.
    for (const Message& m : r.messages)
        ui::msgBox(m.text, ui::Buttons::OK, ui::Icon(m.icon), m.title);
    // setFocus without a reason counts as Qt::OtherFocusReason, which eventFilter lets through, so
    // sending the user to the lines does not raise its question about the total.
    if (r.field == SaveResult::Field::Date)
        TxtDatum->setFocus();
    else if (r.field == SaveResult::Field::Lines)
        grdDetail->setFocus();
    if (!r.saved)
        return false;
    mblnNieuw = false;
    dirty_ = false;
    RefreshMaster();
    // The day may have another place in the list after the reload, so it is found by the id that
    // SaveDay returned. If it is not in the list, the first row stays current.
    for (int i = 0; i < entries_.size(); ++i)
        if (entries_[i].id == r.verkoopboekMasterID)
            selectRow(i);
    grdMaster->setFocus();
    return true;
}

void FrmDagontvangsten::CmdVerwijderen_Click()
{
    // A day that was never stored has nothing to delete.
    if (mblnNieuw || current_ < 0)
        return;
    if (core::g.gblnBoekjaarAfgesloten) {
        ui::msgBox(QStringLiteral("Het huidig boekjaar is reeds afgesloten"), ui::Buttons::OK, ui::Icon::Critical, QStringLiteral("Opslaan"));
        return;
    }
    qint32 id = 0;
    // Checks the month of the stored entry, not the one that goes with a date typed in the
    // meantime.
    if (!years::ActiveBoekmaand(entries_[current_].boekmaand, id, true))
        return;
    QString question;
    try {
        db::Connection c(core::g.gstrConnection);
        question = DeleteQuestion(c, entries_[current_].id, core::g.gintDecimalen);
    } catch (const std::exception& e) {
        ui::showError(QStringLiteral("CmdVerwijderen_Click"), e);
        return;
    }
    // The second button is the default, so pressing Enter without reading does not delete the day.
    if (ui::msgBox(question, ui::Buttons::YesNo, ui::Icon::Question, QStringLiteral("Verwijderen"), ui::DefaultButton::Second)
        != ui::Answer::Yes)
        return;
    // RefreshMaster resets current_, so the row is remembered for the selection afterwards.
    const int row = current_;
    try {
        DeleteDay(engine::DossierContext::fromProgramState(), journal, entries_[row].id);
    } catch (const std::exception& e) {
        ui::showError(QStringLiteral("CmdVerwijderen_Click"), e);
        return;
    }
    dirty_ = false;
    RefreshMaster();
    // Keeps the cursor near the deleted day. Of five days, deleting row 2 selects the new row 2;
    // deleting row 4, the last, leaves four days and gives min(4, 3) = 3. With none left,
    // RefreshMaster has already started a new day.
    if (!entries_.isEmpty())
        selectRow(std::min(row, int(entries_.size()) - 1));
    grdMaster->setFocus();
}

bool FrmDagontvangsten::eventFilter(QObject* o, QEvent* e)
{
    // The lines are typed against a total: entering them without one sends the user back.
    if (o == grdDetail && e->type() == QEvent::FocusIn && !checkingEntry_) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(e)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && reason != Qt::OtherFocusReason &&
            TxtBedrag->text().isEmpty()) {
            // Closing the message box can give the focus back to the grid before TxtBedrag gets
            // it. The flag keeps that from asking again.
            checkingEntry_ = true;
            ui::msgBox(QStringLiteral("Totaal bedrag moet eerst ingevuld worden"), ui::Buttons::OK, ui::Icon::Information,
                       QStringLiteral("Tegenboekingen"));
            TxtBedrag->setFocus();
            checkingEntry_ = false;
        }
    }
    // The event is passed on in each case; the focus is moved away afterwards, not blocked.
    return ui::Form::eventFilter(o, e);
}

} // namespace receipts
