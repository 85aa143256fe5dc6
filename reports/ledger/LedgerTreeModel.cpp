/*
 * Serves a loaded ledger to Qt views as a two-level tree, accounts on top and postings beneath.
 * The level and the owning account travel in the index's internal id, so index, parent, rowCount
 * and data must all read it the same way. The model reads through a pointer to the caller's ledger
 * and keeps no rows itself.
 */
#include "reports/ledger/LedgerTreeModel.h"

#include "core/Amount.h"
#include "platform/db/Error.h"
#include "platform/ui/Format.h"

#include <QBrush>
#include <QColor>
#include <QFont>

namespace reports {

namespace {
// Internal id 0 marks an account row; a posting row carries its account's index + 1.
const char* kHeaders[] = {"Rekeningnr", "Omschrijving / Naam", "Refnr", "Datum", "Factuurnr", "Debet", "Credit", "Info"};
}

// The ledger is not copied: it must stay alive and unchanged until another is set. Null empties
// the tree. The reset makes views drop their old indexes, whose ids could point past the new
// accounts.
void LedgerTreeModel::setLedger(const LedgerData* d)
{
    beginResetModel();
    d_ = d;
    endResetModel();
}

QModelIndex LedgerTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    if (!d_ || row < 0 || column < 0 || column >= columnCount())
        return {};
    if (!parent.isValid())
        return row < d_->accounts.size() ? createIndex(row, column, quintptr(0)) : QModelIndex();
    // Postings have no children.
    if (parent.internalId() != 0)
        return {};
    // The third posting of account row 4 gets row 2 and id 5. The added one keeps the first
    // account's postings apart from id 0.
    return row < d_->accounts[parent.row()].count ? createIndex(row, column, quintptr(parent.row() + 1)) : QModelIndex();
}

QModelIndex LedgerTreeModel::parent(const QModelIndex& child) const
{
    if (!child.isValid() || child.internalId() == 0)
        return {};
    // Reverses the id made in index: 5 leads back to account row 4. Parents are given in column 0,
    // the column that has children.
    return createIndex(int(child.internalId() - 1), 0, quintptr(0));
}

int LedgerTreeModel::rowCount(const QModelIndex& parent) const
{
    if (!d_)
        return 0;
    if (!parent.isValid())
        return int(d_->accounts.size());
    if (parent.internalId() != 0 || parent.column() != 0)
        return 0;
    return d_->accounts[parent.row()].count;
}

// Must agree with kHeaders, the bound in headerData and the column cases in data.
int LedgerTreeModel::columnCount(const QModelIndex&) const { return 8; }

QVariant LedgerTreeModel::data(const QModelIndex& index, int role) const
{
    if (!d_ || !index.isValid())
        return {};
    const int c = index.column();
    if (index.internalId() == 0) {
        const LedgerAccount& a = d_->accounts[index.row()];
        if (role == Qt::BackgroundRole && (c <= 1 || c == 5 || c == 6))
            return QBrush(QColor(255, 255, 192));
        if (role == Qt::TextAlignmentRole && (c == 5 || c == 6))
            return int(Qt::AlignRight | Qt::AlignVCenter);
        if (role == Qt::FontRole) {
            QFont f;
            f.setBold(true);
            return f;
        }
        if (role != Qt::DisplayRole)
            return {};
        // Both totals appear as soon as one is nonzero: 250 debit without credit also shows a zero
        // credit. With neither, both cells stay blank.
        const bool totals = a.debet != 0 || a.credit != 0;
        switch (c) {
        case 0: return a.rekeningnr;
        case 1: return a.omschrijving;
        case 5: return totals ? core::AmountText(a.debet) : QString();
        case 6: return totals ? core::AmountText(a.credit) : QString();
        default: return {};
        }
    }
    const LedgerAccount& a = d_->accounts[int(index.internalId() - 1)];
    // Postings are stored account by account, so an account starting at 120 has its row 3 at place
    // 123.
    const int p = a.first + index.row();
    if (role == Qt::TextAlignmentRole && (c == 5 || c == 6))
        return int(Qt::AlignRight | Qt::AlignVCenter);
    // Other roles leave here, so styling requests never read a posting.
    if (role != Qt::DisplayRole)
        return {};
    const auto amount = [&](LedgerData::Column side) {
        const double v = d_->amount(p, side);
        // A zero side is left blank; loading refuses postings with amounts on both sides, so at
        // most one cell is filled.
        return v != 0 ? core::AmountText(v) : QString();
    };
    // Kept postings read back from their file: a failing read shows an empty cell.
    try {
        switch (c) {
        case 1: return d_->text(p, LedgerData::Naam);
        case 2: return d_->text(p, LedgerData::Refnr);
        case 3: return ui::formatDate(d_->datum(p));
        case 4: return d_->text(p, LedgerData::Factuurnr);
        case 5: return amount(LedgerData::Debet);
        case 6: return amount(LedgerData::Credit);
        case 7: return d_->text(p, LedgerData::Info);
        default: return {};
        }
    } catch (const db::Error&) {
        return {};
    }
}

QVariant LedgerTreeModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (o == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < 8)
        return QString::fromLatin1(kHeaders[section]);
    return {};
}

} // namespace reports
