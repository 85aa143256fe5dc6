#pragma once
// Shows a report::Table (an in-memory result set) in a grid: one column per table column,
// headed in Dutch; amounts with the dossier's decimals, other numbers plain in the regional
// form; empty values blank.
#include "platform/report/Report.h"

#include <QAbstractTableModel>
#include <QMap>

class QTableView;

namespace reports::analysis {

class TableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;
    void setTable(const report::Table& t);
    const report::Table& table() const { return t_; }
    // Headings by column name; a column without one is headed by its name as words.
    void setHeadings(const QMap<QString, QString>& h) { headings_ = h; }
    // The columns, by name, that hold amounts.
    void setAmountColumns(const QStringList& names) { amounts_ = names; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;

private:
    report::Table t_;
    QMap<QString, QString> headings_;
    QStringList amounts_;
};

// A column width in twips as pixels, widened to show its heading whole.
int columnPixels(const QTableView* grid, int column, int twips);

} // namespace reports::analysis
