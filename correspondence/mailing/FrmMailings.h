#pragma once
// "Klanten Afdrukken mailings" / "Leveranciers Afdrukken mailings": the selected parties written
// to "DataDoc.csv" in the dossier folder for the user's own word processor and, unless the
// e-mail box is ticked, printed as the chosen free letter, one page per party.
#include "platform/ui/Form.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace correspondence {

class RangePanel;

class FrmMailings : public ui::Form {
    Q_OBJECT
public:
    explicit FrmMailings(QWidget* parent = nullptr);

    qint16 mKlantOfLeverancier = 0;

    RangePanel* range = nullptr;
    QComboBox* CmbBrief = nullptr;         // the free letter, by its code
    QCheckBox* ChkMail = nullptr;
    QLineEdit* TxtGroep1 = nullptr;
    QLineEdit* TxtGroep2 = nullptr;
    QLineEdit* TxtInfo = nullptr;
    QLineEdit* TxtStatus = nullptr;
    QPushButton* CmdOK = nullptr;
    QPushButton* CmdCancel = nullptr;

    // Writes the data file and shows the letters; false when refused or failed.
    bool CmdOK_Click();
    QWidget* lastViewer() const { return viewer_; }

protected:
    void Form_Activate() override;

private:
    bool activated_ = false;
    QWidget* viewer_ = nullptr;
};

} // namespace correspondence
