#pragma once
// The remaining-difference dialog of a payment: where the difference between the operation
// and its lines goes. Modal, one shared instance; the caller sets the inputs before each showing.
#include "journals/financial/posting/Entry.h"
#include "platform/ui/Form.h"

class QListWidget;
class QLineEdit;
class QPushButton;

namespace financial {

class FrmTegenboeken_Loop : public ui::Form {
    Q_OBJECT
public:
    explicit FrmTegenboeken_Loop(QWidget* parent = nullptr);

    // Inputs
    void setGs_Actief_Korting(bool b) { mblnActiefKorting = b; }
    void setGs_Actief_Betalingsverschil(bool b) { mblnActiefBetalingsverschil = b; }
    void setGs_Actief_Kredietbeperking(bool b) { mblnActiefKredietbeperking = b; }
    double mdblBedrag = 0;
    // Outputs
    bool mblnFactuur = false, mblnKorting = false, mblnBetalingsverschil = false, mblnKredietbeperking = false;
    bool mblnAnnuleren = true;

    QListWidget* LstTegenboeking = nullptr;
    QLineEdit* TxtBedrag = nullptr;
    QPushButton* CmdOK = nullptr;
    QPushButton* CmdCancel = nullptr;

    void CmdOK_Click();
    void CmdCancel_Click();

    // The answer as the payment run takes it: a cancel books nothing.
    VerschilAntwoord antwoord() const;

protected:
    void Form_Activate() override;
    bool Form_Unload() override;

private:
    bool mblnActiefKorting = false, mblnActiefBetalingsverschil = false, mblnActiefKredietbeperking = false;
    bool mblnFilled = false;
};

// Shows the shared dialog for difference `d` and returns the answer.
VerschilAntwoord AskDifference(double d, bool korting, bool betalingsverschil, bool krediet);

} // namespace financial
