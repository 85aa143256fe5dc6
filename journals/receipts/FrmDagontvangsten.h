#pragma once
// "Dagontvangsten": the days of the daily-receipts journal of the current year, the chosen
// day's date, total and lines. A day's date proposes the template lines at that day's rates;
// the amount including VAT typed in a line gives its net amount; a changed date looks the
// rates up again. Moving to another day or closing with typed amounts asks "Opslaan".
#include "journals/receipts/Posting.h"
#include "platform/ui/EditGuard.h"
#include "platform/ui/Form.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace receipts {

class FrmDagontvangsten : public ui::Form {
    Q_OBJECT
public:
    explicit FrmDagontvangsten(QWidget* parent = nullptr);

    QTableWidget* grdMaster = nullptr;
    QTableWidget* grdDetail = nullptr;
    QLineEdit* TxtDatum = nullptr;
    QLineEdit* TxtBedrag = nullptr;
    QLineEdit* TxtAangiftePeriode = nullptr;
    QLabel* LblBoekmaand = nullptr;
    QLabel* LblBoekmaandenID = nullptr;
    QPushButton *CmdNieuw = nullptr, *CmdOpslaan = nullptr, *CmdVerwijderen = nullptr;

    bool mblnGeactiveerd = false;
    bool mblnNieuw = false;
    Journal journal;

    void RefreshMaster();
    void CmdNieuw_Click();
    bool CmdOpslaan_Click();
    void CmdVerwijderen_Click();
    // The date's Validate: false keeps the focus in the field.
    bool TxtDatum_Validate();
    // The amount including VAT of a line typed: its net amount.
    void setInclusief(int row, const QString& text);
    const QVector<DayLine>& lines() const { return lines_; }
    bool dirty() const { return dirty_; }
    // Makes a stored day current (asks "Opslaan" first when something is typed).
    bool selectRow(int row);

protected:
    void Form_Activate() override;
    bool Form_Unload() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void showLines();
    void showRow(int row);
    struct Entry {
        qint32 id = 0;
        QDate datum, boekmaand;
        double bedrag = 0;
        bool open = true;
        qint32 boekmaandenID = 0;
        QDate aangiftePeriode;
    };
    QVector<Entry> entries_;
    QVector<DayLine> lines_;
    QDate shownDate_;
    int current_ = -1;
    bool dirty_ = false;
    bool datumGetypt_ = false;              // typed since it was last confirmed
    bool syncing_ = false;
    bool checkingEntry_ = false;
    ui::EditGuard guard_;
};

} // namespace receipts
