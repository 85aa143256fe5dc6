#pragma once
// The editable grids of the customer window's invoicing data: one component configured for
// the delivery addresses, the contact persons and the net prices. The grid edits the rows in
// memory (a trailing blank row takes new ones); a deleted stored row goes to the deletion
// queue; nothing is written until the customer is saved. Typing stops at a column's limit with
// a beep, Enter moves on as Tab does, a changed code cell is looked up when it is left
// ("Niet gedefinieerd" keeps the cell and what was typed), F6 opens the cell's picker.
#include "parties/customers/Facturatie.h"

#include <QTableWidget>
#include <functional>

namespace parties {

class ChildGrid : public QTableWidget {
    Q_OBJECT
public:
    struct Column {
        QString field;                      // the row's value shown
        QString caption;
        int twips = 1000;
        int limit = 0;                      // 0: none
        bool readOnly = false;
    };
    // What a code cell does when it is left changed (`typed`) or on F6 (`typed` empty text, f6 true):
    // it sets the row's values and answers whether the cell may be left.
    using Lookup = std::function<bool(ChildRow& row, const QString& typed, bool f6)>;
    // Which cells of a row take input (the address's country decides).
    using Applies = std::function<bool(const ChildRow& row, const QString& field)>;

    ChildGrid(const QVector<Column>& columns, QWidget* parent = nullptr);
    void setLookup(const QString& field, Lookup l) { lookups_.insert(field, std::move(l)); }
    void setApplies(Applies a) { applies_ = std::move(a); }
    // The first column a lookup moves on to (the net price after the article).
    void setMoveTo(const QString& from, const QString& to) { moveTo_.insert(from, to); }

    void setRows(const ChildRows& rows);
    const ChildRows& rows() const { return rows_; }
    // For the net prices, which keep no deletion queue.
    void setDeletionTable(const ChildTable* t) { table_ = t; }
    bool dirty() const { return dirty_; }
    void markClean() { dirty_ = false; }
    // Deletes the current row (queued when stored).
    void deleteCurrentRow();
    // Runs the lookup of a cell as leaving it after typing does; false when it kept the cell.
    bool enter(int row, const QString& field, const QString& text);
    // F6 in a cell: its picker.
    void pick(int row, const QString& field);
    int columnOf(const QString& field) const;

signals:
    void edited();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;

private:
    void show();
    void showRow(int r);
    void ensureBlankRow();
    void cellEdited(QTableWidgetItem* it);

    QVector<Column> cols_;
    ChildRows rows_;                        // the rows shown, without the blank row
    const ChildTable* table_ = nullptr;
    QMap<QString, Lookup> lookups_;
    QMap<QString, QString> moveTo_;
    Applies applies_;
    bool showing_ = false;
    bool dirty_ = false;
};

} // namespace parties
