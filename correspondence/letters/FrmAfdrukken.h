#pragma once
// "Afdrukken": the print options of a letter, shown modally; the caller reads the members.
#include "platform/ui/Form.h"

class QCheckBox;
class QComboBox;
class QPushButton;

namespace correspondence {

class FrmAfdrukken : public ui::Form {
    Q_OBJECT
public:
    explicit FrmAfdrukken(QWidget* parent = nullptr);

    bool mblnOK = false;
    bool mblnFaxnr = false;
    bool mblnBriefhoofding = false;
    qint16 mintPlaatsNAW = 1;

    QCheckBox* ChkFaxnr = nullptr;
    QCheckBox* ChkBriefhoofding = nullptr;
    QComboBox* CmbPlaatsNAW = nullptr;
    QPushButton* CmdOK = nullptr;
    QPushButton* CmdCancel = nullptr;

    void CmdOK_Click();

    // Shows a fresh dialog modally; its answer (mblnOK false when not confirmed).
    struct Answer { bool ok = false; bool faxnr = false; bool briefhoofding = false; int plaatsNAW = 1; };
    static Answer ask(QWidget* owner = nullptr);
};

} // namespace correspondence
