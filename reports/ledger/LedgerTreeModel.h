#pragma once
// The ledger as a tree: an account per top row (its totals beside it), its postings below.
// Rows are answered from the ledger's kept postings on demand; nothing is measured per row.
#include "reports/ledger/Ledger.h"

#include <QAbstractItemModel>

namespace reports {

class LedgerTreeModel : public QAbstractItemModel {
    Q_OBJECT
public:
    explicit LedgerTreeModel(QObject* parent = nullptr) : QAbstractItemModel(parent) {}
    void setLedger(const LedgerData* d);

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;

private:
    const LedgerData* d_ = nullptr;
};

} // namespace reports
