#pragma once
// The lines grid's model: the window's counter-booking lines and one empty line at the end
// to type a new one in. Every committed cell goes through the window's check, which may
// refuse it; a refused text is offered again in the cell, so nothing typed is lost.
#include <QAbstractTableModel>
#include <QModelIndex>
#include <QString>
#include <QStyledItemDelegate>

namespace purchase {

class FrmInkoopboek;

enum LineColumn { ColRekeningnr, ColOmschrijving, ColStelsel, ColBTWcode, ColBedrag, ColInfo, ColKostenplaats, ColAantal,
                  ColEenheid, ColCount };

class LinesModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit LinesModel(FrmInkoopboek& form);
    void reset();
    void setAddRow(bool on);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    void changed(int row);

    // The text a refused commit left, offered again when the cell's editor opens.
    QModelIndex refusedIndex;
    QString refusedText;

signals:
    void refused(const QModelIndex& index);

private:
    FrmInkoopboek& form_;
    bool addRow_ = true;
};

class LinesDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit LinesDelegate(LinesModel* model, QObject* parent = nullptr) : QStyledItemDelegate(parent), model_(model) {}
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;

private:
    LinesModel* model_;
};

} // namespace purchase
