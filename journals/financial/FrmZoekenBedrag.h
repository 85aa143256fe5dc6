#pragma once
// "Zoeken naar een factuur op bedrag": finds an open invoice by amount, number, the supplier's
// bank number or reference for the line category "Z". Modal, one shared instance.
#include "journals/financial/posting/Search.h"
#include "platform/ui/Form.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;

namespace financial {

class FrmZoekenBedrag : public ui::Form {
    Q_OBJECT
public:
    explicit FrmZoekenBedrag(QWidget* parent = nullptr);

    void setGs_Te_zoeken_bedrag(double x) { mdblTeZoeken = x; }
    bool mblnKies = false;
    FoundDocument mKeuze;               // the chosen invoice, what is still open of it included

    QComboBox* CmbZoeken;
    QLabel* LblInfo0;
    QLabel* LblInfo1;
    QLineEdit* TxtBedrag;
    QLineEdit* TxtTolerantie;
    QPushButton* CmdZoek;
    QPushButton* CmdKies;
    QTableView* DataGrid1;

    void CmdZoek_Click();
    void CmdKies_Click();
    void CmbZoeken_Change();

protected:
    void Form_Activate() override;
    bool Form_Unload() override;

private:
    double mdblTeZoeken = 0;
    bool mblnFilled = false;
    QVector<GevondenFactuur> mRijen;
    QStandardItemModel* mModel;
};

// Shows the shared dialog; the chosen invoice or nullopt.
std::optional<FoundDocument> ZoekBedrag(std::optional<double> bedrag);

} // namespace financial
