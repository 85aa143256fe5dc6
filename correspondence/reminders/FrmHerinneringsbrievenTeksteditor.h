#pragma once
// "Teksteditor herinneringsbrieven": at most three levels with their counter and Dutch text;
// "Ver&talingen" edits the other languages. A close whose save is refused keeps the window.
#include "platform/ui/EditGuard.h"
#include "platform/ui/Form.h"

#include <QVector>

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace correspondence {

class FrmHerinneringsbrievenTeksteditor : public ui::Form {
    Q_OBJECT
public:
    explicit FrmHerinneringsbrievenTeksteditor(QWidget* parent = nullptr);

    QListWidget* DataGrid1 = nullptr;
    QLineEdit* TxtCode = nullptr;
    QLineEdit* TxtStatusHerinneringsbrief = nullptr;
    QPlainTextEdit* TxtTekst = nullptr;
    QPushButton* CmdNieuw = nullptr;
    QPushButton* CmdOpslaan = nullptr;
    QPushButton* CmdVerwijderen = nullptr;

    bool newPending() const { return newPending_; }
    int levelCount() const { return int(rows_.size()); }
    void CmdNieuw_Click();
    bool CmdOpslaan_Click();
    void CmdVerwijderen_Click();
    void DataGrid1_Refresh(qint64 goTo = 0);
    bool dirty() const;

protected:
    void Form_Activate() override;
    bool Form_Unload() override { return guard_.mayClose(); }

private:
    struct Row { qint64 id = 0; QString code, counter, tekst; };
    void showRow(int i);
    QVector<Row> rows_;
    int current_ = -1;
    bool newPending_ = false;
    bool activated_ = false;
    bool moving_ = false;
    ui::EditGuard guard_;
};

// "Vertalingen herinneringsbrieven": the level texts in a language other than the base one.
class FrmHerinneringsbrievenTeksteditor2 : public ui::Form {
    Q_OBJECT
public:
    explicit FrmHerinneringsbrievenTeksteditor2(QWidget* parent = nullptr);

    QListWidget* LstTalen = nullptr;
    QListWidget* DataGrid1 = nullptr;
    QLineEdit* TxtCode = nullptr;
    QPlainTextEdit* TxtTekst = nullptr;
    QLabel* LblInfo1 = nullptr;           // "Tekst <taal>:" above the text
    QPushButton* CmdOpslaan = nullptr;

    bool CmdOpslaan_Click();

protected:
    void Form_Activate() override;
    bool Form_Unload() override { return guard_.mayClose(); }

private:
    void DataGrid1_Refresh(qint64 goTo = 0);
    void showRow(int i);
    bool dirty() const;
    struct Row { qint64 levelID = 0; QString code, tekst; };
    QVector<Row> rows_;
    int current_ = -1;
    qint64 talenID_ = 0;
    bool activated_ = false;
    bool moving_ = false;
    ui::EditGuard guard_;
};

} // namespace correspondence
