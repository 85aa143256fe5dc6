/*
 * Serves its own copy of a result table to a read-only grid. The value's type decides the
 * alignment and the text form, and the column's name decides the heading and whether a number is
 * an amount. Those name settings outlast a change of table.
 */
#include "reports/analysis/TableModel.h"

#include "core/Amount.h"
#include "platform/ui/Format.h"
#include "platform/ui/RecordsetModel.h"

#include <QHeaderView>
#include <QTableView>

namespace reports::analysis {

void TableModel::setTable(const report::Table& t)
{
    // The reset makes attached views drop their old indexes and read rows, columns and headings
    // anew.
    beginResetModel();
    t_ = t;
    endResetModel();
}

int TableModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and cells in a flat table have no children.
    return parent.isValid() ? 0 : int(t_.rows.size());
}

int TableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(t_.columns.size());
}

QVariant TableModel::data(const QModelIndex& index, int role) const
{
    // A row may be shorter than the column list; its missing cells show blank.
    if (!index.isValid() || index.row() >= t_.rows.size() || index.column() >= t_.rows[index.row()].size())
        return {};
    const db::Value& v = t_.rows[index.row()][index.column()];
    const bool number = v.type() == db::Value::Type::Double || v.type() == db::Value::Type::Int;
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(number ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    if (v.isNullOrEmpty())
        return QString();
    if (number)
        return index.column() < t_.columns.size() && amounts_.contains(t_.columns[index.column()]) ? core::AmountText(v.toDouble())
                                                                                                 : ui::formatNumberPlain(v.toDouble());
    if (v.type() == db::Value::Type::Date)
        return ui::formatDate(v.toDate());
    return v.toString();
}

int columnPixels(const QTableView* grid, int column, int twips)
{
    const QHeaderView* head = grid->horizontalHeader();
    const QString text = grid->model() ? grid->model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString() : QString();
    // Counts 15 twips to a pixel: 1200 twips gives 80 pixels, unless the heading plus 16 pixels of
    // room is wider.
    return qMax(twips / 15, head->fontMetrics().horizontalAdvance(text) + 16);
}

QVariant TableModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (o == Qt::Horizontal) {
        if (section >= t_.columns.size())
            return {};
        const QString& name = t_.columns[section];
        return headings_.value(name, ui::headingOf(name));
    }
    return {};
}

} // namespace reports::analysis
