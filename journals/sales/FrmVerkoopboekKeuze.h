#pragma once
// "Keuze verkoopdagboek": the list of the sales journals to choose one from, and to add,
// change or delete one. Configured by the kind of journal (prefix, protected journal,
// collective account), so that the purchase journals use it with their own kind.
#include "journals/sales/JournalChoice.h"

#include <QDialog>

class QAction;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace sales {

class FrmVerkoopboekKeuze : public QDialog {
    Q_OBJECT
public:
    explicit FrmVerkoopboekKeuze(const JournalKind& kind = JournalKind::sales(), QWidget* parent = nullptr);

    qint32 GetDagboekenID() const { return chosenID_; }
    QString GetCode() const { return chosenCode_; }

    QTableWidget* grdDagboeken = nullptr;
    QLineEdit *TxtCode = nullptr, *TxtOmschrijving = nullptr;
    QPushButton *CmdKies = nullptr, *CmdNieuw = nullptr, *CmdOpslaan = nullptr, *CmdVerwijderen = nullptr;
    QAction *MnuAfsluiten = nullptr, *MnuRefresh = nullptr;

    // The list anew, standing on journal `select` (the first row when 0 or gone, a new
    // journal when the list is empty).
    void RefreshList(qint32 select = 0);
    void CmdKies_Click();
    void CmdNieuw_Click();
    bool CmdOpslaan_Click();
    void CmdVerwijderen_Click();

protected:
    // Neither Escape nor Enter in the boxes answers a button here; Enter in the list chooses.
    void keyPressEvent(QKeyEvent* e) override;

private:
    void showCurrent();
    JournalKind kind_;
    QVector<JournalRow> rows_;
    qint32 chosenID_ = 0;
    QString chosenCode_;
    bool nieuw_ = false;
};

} // namespace sales
