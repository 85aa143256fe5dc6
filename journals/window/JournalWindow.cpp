/*
 * Keeps the list selection, the shown document and the pending new document in step. A click
 * reaches moveToRow through the selection model's signal, while search, refresh and journal switch
 * start from their own handlers; all of them pass the edit guard before the document changes.
 * standOn then selects the row and calls the showRow hook. Because a save may read the list again,
 * rows are remembered across the question by key and not by position.
 */
#include "journals/window/JournalWindow.h"

#include "core/Amount.h"
#include "core/Globals.h"
#include "platform/db/Connection.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EditGuard.h"
#include "platform/ui/Errors.h"
#include "platform/ui/RecordsetModel.h"

#include <QItemSelectionModel>
#include <QTableView>

namespace journalwin {

// `own` is filled only when `shown` is null. The reference then points into `own`, so it ends when
// `own` is reset or destroyed.
db::Connection& shownOrOwn(db::Connection* shown, std::optional<db::Connection>& own)
{
    return shown ? *shown : own.emplace(core::g.gstrConnection);
}

JournalWindow::JournalWindow(QWidget* parent) : ui::Form(parent)
{
    grdMaster = new QTableView(this);
    grdMaster->setObjectName(QStringLiteral("grdMaster"));
    master = new KeysetListModel(this);
    setupListGrid(grdMaster, master);
    connect(grdMaster->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current, const QModelIndex&) {
                // Selections made by this class raise the same signal; moving_ marks them, so that
                // they do not ask the question or show the row a second time.
                if (!moving_)
                    currentChanged(current.isValid() ? current.row() : -1);
            });
    guard_.owner = this;
    guard_.pending = [this] { return hasPendingInput(); };
    // A new document nothing was typed into gives its number back without a question.
    guard_.unsaved = [this] { return documentEdited(); };
    guard_.save = [this] { return saveDocument(); };
    guard_.discard = [this] {
        if (mblnNieuw) {
            giveBackNumber();
            mblnNieuw = false;
        }
    };
}

JournalWindow::~JournalWindow() = default;

void JournalWindow::Form_Activate()
{
    if (mblnGeactiveerd)
        return;
    // Set before the hook runs, so an activation that arrives while FirstActivation is still busy
    // returns at once.
    mblnGeactiveerd = true;
    FirstActivation();
}

bool JournalWindow::Form_Unload()
{
    if (!mayLeaveDocument())
        return false;
    mblnGeactiveerd = false;
    return true;
}

bool JournalWindow::mayLeaveDocument()
{
    return guard_.mayClose();
}

RowKey JournalWindow::keyOfRow(int row) const
{
    // A row outside the loaded ones, -1 included, gives an empty key, which RefreshMaster and
    // moveToRow take as no row.
    RowKey k;
    if (row >= 0 && row < master->loadedRows()) {
        k.values = master->row(row);
        k.fields = master->fields();
    }
    return k;
}

void JournalWindow::standOn(int row)
{
    moving_ = true;
    selectListRow(grdMaster, row);
    moving_ = false;
    // Set before showRow, so an override that asks shownRow() gets the new row.
    shownRow_ = row;
    showRow(row);
}

void JournalWindow::RefreshMaster(const std::optional<RowKey>& on)
{
    // Only the flag is dropped here. The number is given back by the guard's discard, so a caller
    // that may have a new document pending asks mayLeaveDocument first.
    mblnNieuw = false;
    int row = -1;
    try {
        const ListSource s = listSource();
        moving_ = true;
        master->reset(s.page, s.range);
        moving_ = false;
        if (master->loadedRows() > 0) {
            row = 0;
            if (on && !on->values.isEmpty()) {
                const int r = master->positionOn(on->values, on->fields, keyField());
                if (r >= 0)
                    row = r;
            }
        }
    } catch (const db::Error& e) {
        // The throw skipped the line that ends the move; left on, the flag would make the grid
        // ignore clicks. Returning before listLoaded keeps a failed read from passing for an empty
        // journal.
        moving_ = false;
        ui::showError(QStringLiteral("RefreshMaster"), e);
        shownRow_ = -1;
        return;
    }
    standOn(row);
    listLoaded(master->loadedRows() == 0);
}

void JournalWindow::MnuRefresh_Click()
{
    // Taken before the question, because a save in between may reload the list and shift the rows.
    const RowKey here = keyOfRow(shownRow_);
    if (!mayLeaveDocument())
        return;
    RefreshMaster(here);
}

void JournalWindow::MnuZoeken_Click()
{
    const std::optional<QString> answer =
        ui::inputBox(QStringLiteral("Op te zoeken factuurnr:"), QStringLiteral("  Zoeken"));
    if (!answer || answer->trimmed().isEmpty())
        return;
    if (master->loadedRows() == 0) {
        ui::showError(QStringLiteral("MnuZoeken_Click"), 3021,
                      QStringLiteral("BOF of EOF is waar, of de huidige record is verwijderd."));
        return;
    }
    const std::optional<qint32> n = core::ReadWholeNumber(*answer);
    if (!mayLeaveDocument())
        return;
    if (!n) {
        ui::showError(QStringLiteral("MnuZoeken_Click"), ui::errnum::TypeMismatch);
        standOn(0);
        return;
    }
    try {
        const std::optional<RowKey> k = findNumber(*n);
        // Row 0 stays the answer when no number matches or the list does not hold the key.
        int row = 0;
        if (k) {
            const int r = master->positionOn(k->values, k->fields, keyField());
            if (r >= 0)
                row = r;
        }
        standOn(row);
    } catch (const db::Error& e) {
        ui::showError(QStringLiteral("MnuZoeken_Click"), e);
    }
}

void JournalWindow::switchJournal(const std::optional<std::pair<qint32, QString>>& journal)
{
    if (!mayLeaveDocument())
        return;
    // A journal id of 0 counts as none given and keeps the present journal.
    if (journal && journal->first != 0) {
        mlngDagboek = journal->first;
        mstrDagboek = journal->second;
    }
    mblnNieuw = false;
    // Without this Form_Activate would return at once and FirstActivation would not load the
    // journal.
    mblnGeactiveerd = false;
    Form_Activate();
}

bool JournalWindow::moveToRow(int row)
{
    if (row == shownRow_ && !mblnNieuw)
        return true;
    // Say row 5 is chosen and the save puts a new document above it: the chosen one is then row 6,
    // and its key still finds it.
    const RowKey target = keyOfRow(row);
    const int from = shownRow_;
    const bool wasNew = mblnNieuw;
    // The list shows the document still current while the question is open.
    moving_ = true;
    selectListRow(grdMaster, wasNew ? -1 : from);
    moving_ = false;
    const ui::EditGuard::Leave how = guard_.leave();
    if (how == ui::EditGuard::Leave::Kept) {
        ui::putListBack(grdMaster, [this] {
            moving_ = true;
            // Both members are read when the lambda runs, so the selection follows the document
            // current at that moment.
            selectListRow(grdMaster, mblnNieuw ? -1 : shownRow_);
            moving_ = false;
        });
        return false;
    }
    if (how == ui::EditGuard::Leave::Saved) {
        // The save read the list again: find the row chosen anew.
        const int r = target.values.isEmpty() ? -1 : master->positionOn(target.values, target.fields, keyField());
        // When the chosen row is gone after the save, the window stays on the row the reload left
        // and reports false.
        standOn(r >= 0 ? r : shownRow_);
        return r >= 0;
    }
    standOn(row);
    return true;
}

void JournalWindow::currentChanged(int row)
{
    if (row < 0)
        return;
    moveToRow(row);
}

} // namespace journalwin
