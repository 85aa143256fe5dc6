#pragma once
// A journal's document list read on demand: keyset pages in list order, never a count or an
// offset, so opening a journal of 100,000 documents reads one page. The view asks for the next
// page as it scrolls (canFetchMore/fetchMore); a search or a repositioning reads, in one query,
// every row up to the row it wants.
//
//   model->setColumns({{"Factuurnr", "", 60}, {"Naam", "", 140}});
//   model->reset([](const ListRow* after, int limit) { return page query after `after` },
//                [](const ListRow* after, const ListRow& through) { rows after `after` up to `through` });
//   int r = model->positionOn(keyRow, "VerkoopboekMasterID");   // -1 when not in the list
//
// Rows are kept by position as the page query returns its columns; the key row given to
// positionOn needs only the fields the range function reads.
#include "platform/db/Recordset.h"
#include "platform/ui/RecordsetModel.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <QVector>
#include <functional>
#include <optional>

class QTableView;

namespace journalwin {

using ListRow = QVector<db::Value>;

// The position of a result column in `fields` by name, letter case ignored as the record set
// does; -1 when absent.
int fieldIn(const QStringList& fields, const QString& name);

class KeysetListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // `limit` rows after `after` (nullptr: from the top), in list order.
    using PageFn = std::function<db::Recordset(const ListRow* after, int limit)>;
    // Every row after `after` (nullptr: from the top) up to and including `through`.
    using RangeFn = std::function<db::Recordset(const ListRow* after, const ListRow& through)>;

    explicit KeysetListModel(QObject* parent = nullptr);

    // The shown columns by field name, in their order (width in pixels, 0: the view's default).
    void setColumns(const QVector<ui::GridColumn>& columns);
    // Drops every row and reads the first page. Throws db::Error from the page function.
    void reset(PageFn page, RangeFn range, int pageSize = 200);
    // Empties the list (no page function).
    void clear();

    int loadedRows() const { return int(rows_.size()); }
    bool atEnd() const { return atEnd_; }
    int pageSize() const { return pageSize_; }
    int fieldIndex(const QString& field) const { return fieldIn(fields_, field); }
    const QStringList& fields() const { return fields_; }
    const QVector<ui::GridColumn>& columns() const { return columns_; }
    const ListRow& row(int r) const { return rows_[r]; }
    db::Value value(int r, const QString& field) const;
    // The loaded row whose `keyField` is `id`; -1 when none.
    int rowOfKey(const QString& keyField, qint64 id) const;
    // Makes the row `target` (its key fields) loaded, reading the rows before it in one query
    // when it lies beyond the loaded pages; its position, -1 when the list does not hold it.
    int positionOn(const ListRow& target, const QStringList& targetFields, const QString& keyField);
    // Reads the next page now; false at the end of the list.
    bool loadNextPage();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

private:
    void append(const db::Recordset& rs, bool wholePage);

    PageFn page_;
    RangeFn range_;
    int pageSize_ = 200;
    bool atEnd_ = true;
    QStringList fields_;
    QVector<ListRow> rows_;
    QVector<ui::GridColumn> columns_;
    QVector<int> columnField_;
};

// A list grid: row selection, one row at a time, the model's columns and widths.
void setupListGrid(QTableView* view, KeysetListModel* model);
// The view's current row (-1: none) and selecting one.
int currentListRow(const QTableView* view);
void selectListRow(QTableView* view, int row);

} // namespace journalwin
