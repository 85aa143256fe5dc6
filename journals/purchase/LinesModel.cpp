/*
 * Shows the window's counter-booking lines in the grid and hands typed cells back to the window.
 * The model keeps no copy: it reads form_.lijnen_ directly, so code that changes that vector must
 * call reset or changed for the view to follow. An edit goes through setData to the form's
 * commitCell; after a refusal the cell and its text are remembered, and LinesDelegate puts them
 * back when the editor opens again.
 */
#include "journals/purchase/LinesModel.h"

#include "core/Globals.h"
#include "journals/purchase/FrmInkoopboek.h"
#include "platform/ui/Format.h"

#include <QLineEdit>

namespace purchase {

LinesModel::LinesModel(FrmInkoopboek& form) : QAbstractTableModel(&form), form_(form) {}

void LinesModel::reset()
{
    beginResetModel();
    endResetModel();
}

// Switching it off removes the empty last row and, through flags, makes the whole grid read-only.
void LinesModel::setAddRow(bool on)
{
    beginResetModel();
    addRow_ = on;
    endResetModel();
}

int LinesModel::rowCount(const QModelIndex& parent) const
{
    // Three lines give four rows while the add row is on. A valid parent is a cell, and cells have
    // no children.
    return parent.isValid() ? 0 : int(form_.lijnen_.size()) + (addRow_ ? 1 : 0);
}

int LinesModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColCount;
}

QVariant LinesModel::data(const QModelIndex& index, int role) const
{
    // The add row lies just past the last line and has nothing to show.
    if (!index.isValid() || index.row() >= form_.lijnen_.size())
        return {};
    const InkoopLijn& l = form_.lijnen_[index.row()];
    if (role == Qt::TextAlignmentRole)
        return (index.column() == ColBedrag || index.column() == ColAantal) ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                                                            : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    switch (index.column()) {
    case ColRekeningnr: return l.rekeningnr;
    case ColOmschrijving: return l.omschrijving.value_or(QString());
    case ColStelsel: return l.btwsysteemCode;
    case ColBTWcode: return l.btwcode;
    case ColBedrag:
        // A missing amount shows as blank, not as zero.
        if (!l.bedrag)
            return QString();
        return role == Qt::EditRole ? ui::formatNumberPlain(*l.bedrag) : ui::formatNumber(*l.bedrag, core::g.gintDecimalen);
    case ColInfo: return l.info.value_or(QString());
    case ColKostenplaats: return l.kostenplaatsCode;
    case ColAantal: return l.aantal ? ui::formatNumberPlain(*l.aantal) : QString();
    case ColEenheid: return l.eenheid;
    }
    return {};
}

bool LinesModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid())
        return false;
    const QString text = value.toString();
    // Taken before the commit, which may append a line.
    const int before = int(form_.lijnen_.size());
    // Leaving the add row without typing must not create a line.
    if (index.row() >= before && text.trimmed().isEmpty())
        return false;
    if (!form_.commitCell(index.row(), index.column(), text)) {
        refusedIndex = index;
        refusedText = text;
        emit refused(index);
        return false;
    }
    refusedIndex = {};
    if (form_.lijnen_.size() != before) {
        // With 3 lines the add row is row 3. Once the commit makes a fourth line, row 3 is that
        // line and the new empty row is row 4, which is before + 1.
        beginInsertRows({}, before + 1, before + 1);
        endInsertRows();
    }
    // The whole row is announced, since a commit may have filled other cells of the line too.
    emit dataChanged(this->index(index.row(), 0), this->index(index.row(), ColCount - 1));
    return true;
}

void LinesModel::changed(int row)
{
    emit dataChanged(index(row, 0), index(row, ColCount - 1));
}

QVariant LinesModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (o != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    // In the order of LineColumn; a new column needs its caption at the same place.
    static const char* const captions[] = {"Rekeningnr", "Omschrijving", "Stelsel", "BTWcode", "Bedrag",
                                           "Info", "KostenplaatsCode", "Aantal", "Eenheid"};
    return section >= 0 && section < ColCount ? QString::fromLatin1(captions[section]) : QVariant();
}

Qt::ItemFlags LinesModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // The description comes from the account, so it is not typed here.
    if (addRow_ && index.column() != ColOmschrijving)
        f |= Qt::ItemIsEditable;
    return f;
}

void LinesDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    // Without this the editor would open on the stored value and the refused text would be lost.
    if (model_->refusedIndex.isValid() && model_->refusedIndex == index) {
        if (auto* e = qobject_cast<QLineEdit*>(editor)) {
            e->setText(model_->refusedText);
            return;
        }
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

} // namespace purchase
