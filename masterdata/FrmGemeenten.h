#pragma once
// "Postnummers en Gemeenten van België": the Belgian postcodes and towns, and their picker.
#include "masterdata/CodeTable.h"

class QCheckBox;
class QLineEdit;

namespace masterdata {

class FrmGemeenten : public CodeTable {
    Q_OBJECT
public:
    explicit FrmGemeenten(QWidget* parent = nullptr);
    static FrmGemeenten& shared() { return sharedForm<FrmGemeenten>(); }

    QLineEdit* TxtPostnr = nullptr;
    QLineEdit* TxtGemeente = nullptr;
    QCheckBox* ChkHoofdgemeente = nullptr;
    QMenu* MnuSortering = nullptr;
    QAction* MnuPostnr = nullptr;
    QAction* MnuGemeente = nullptr;
    QAction* MnuZoeken = nullptr;

    // Pick inputs: the order (1 by postcode, any other value by town) and the start text of
    // each order. Loading the window resets none of them.
    void pl_SortGemeenten(qint32 order) { mintSort = qint16(order); }
    QString mstrDeel_van_Postnr;
    QString mstrDeel_van_Gemeente;
    qint16 sortOrder() const { return mintSort; }

    // Pick outputs: the key (0 when nothing was chosen), the postcode and the town as the
    // fields showed them.
    qint32 mlngGemeentenID = 0;
    QString mstrPostnr;
    QString mstrGemeente;

    void MnuPostnr_Click();
    void MnuGemeente_Click();
    void MnuZoeken_Click();

protected:
    QString listQuery() const override;
    QVector<FieldCheck> checks() override;
    bool deleteAllowed() override;
    void afterLoad() override;
    void onNewRow() override;
    void resetPickOutputs() override { mlngGemeentenID = 0; }
    void copyPickOutputs() override;

private:
    // From the first row, the first row whose column is at or after the text; else the last row.
    bool positionAtOrAfter(const QString& column, const QString& text);
    qint16 mintSort = 1;
};

} // namespace masterdata
