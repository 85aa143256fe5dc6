/*
 * Edits letters one at a time next to a list of them, which the window holds in memory as rows.
 * The index of the current row starts at -1, which points at no row, and typed() gathers input
 * into the same Row shape the list uses. Whether the window may close is left to the edit guard.
 */
#pragma once
// "Brieven": the free letters, each with a code, a text and one customer or supplier. Nothing
// typed is lost: moving to another letter or closing asks "Opslaan", and a refused save keeps
// the window with what was typed.
#include "platform/ui/EditGuard.h"
#include "platform/ui/Form.h"

#include <QVector>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;

namespace correspondence {

class FrmBrievenEditor : public ui::Form {
    Q_OBJECT
public:
    explicit FrmBrievenEditor(QWidget* parent = nullptr);

    // The widget pointers start as null, so nothing may use them before they have been assigned.
    QListWidget* DataGrid1 = nullptr;
    QComboBox* CmbSoort = nullptr;
    QLineEdit* TxtCode = nullptr;
    QLineEdit* TxtKlantenNaam = nullptr;
    QLineEdit* TxtKlantenRefnr = nullptr;
    QLabel* LblKlantenID = nullptr;
    QLineEdit* TxtLeveranciersNaam = nullptr;
    QLineEdit* TxtLeveranciersRefnr = nullptr;
    QLabel* LblLeveranciersID = nullptr;
    QPlainTextEdit* TxtTekst = nullptr;
    QPushButton* CmdKiesKlantNaam = nullptr;
    QPushButton* CmdKiesKlantRefnr = nullptr;
    QPushButton* CmdKiesLeverancierNaam = nullptr;
    QPushButton* CmdKiesLeverancierRefnr = nullptr;
    QPushButton* CmdNieuw = nullptr;
    QPushButton* CmdOpslaan = nullptr;
    QPushButton* CmdVerwijderen = nullptr;
    QPushButton* CmdAfdrukken = nullptr;
    QStatusBar* StatusBar1 = nullptr;

    bool newPending() const { return newPending_; }
    bool dirty() const;
    qint64 currentID() const;

    void CmdNieuw_Click();
    bool CmdOpslaan_Click();
    void CmdVerwijderen_Click();
    void CmdAfdrukken_Click();
    void DataGrid1_Refresh(qint64 goTo = 0);
    void pick(bool klant, bool byName);

protected:
    void Form_Activate() override;
    // The guard's answer is passed on unchanged; this class adds no check of its own here.
    bool Form_Unload() override { return guard_.mayClose(); }

private:
    // Holds the customer and the supplier side by side, although saveLetter links a letter to one
    // of them. Reference numbers are text here, while PartyRef carries them as integers.
    struct Row {
        qint64 id = 0;
        QString code, tekst, klantenNaam, klantenRefnr, levNaam, levRefnr;
        qint64 klantenID = 0, levID = 0;
    };
    void showRow(int index);
    void kindChosen();
    bool lookupNumber(bool klant);
    Row typed() const;
    QString deleteQuestion() const;

    QVector<Row> rows_;
    int current_ = -1;
    bool newPending_ = false;
    bool activated_ = false;
    bool moving_ = false;
    bool klantNrChanged_ = false, levNrChanged_ = false;
    ui::EditGuard guard_;
};

} // namespace correspondence
