#pragma once
// The Intrastat tab of a journal window: the lines of the current document in a grid, the entry
// fields of one line, and the buttons that add, store, delete and write them. One component for
// the dispatches of the sales journal and the arrivals of the purchase journal (its kind and
// the caption of the write button configure it). Lines stored in the grid but not yet written
// count as unwritten: the host window asks before another document becomes current.
#include "journals/sales/Intrastat.h"

#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace sales {

class IntrastatTab : public QWidget {
    Q_OBJECT
public:
    IntrastatTab(const IntrastatKind& kind, const QString& writeCaption, QWidget* parent = nullptr);

    // The lines of document `masterID` (0 or `pending`: none, and nothing can be written).
    // `c`: the connection to read on, nullptr for one of its own.
    void load(qint32 masterID, bool pending, db::Connection* c = nullptr);
    bool unwritten() const { return unwritten_; }
    const QVector<IntrastatLijn>& lines() const { return lines_; }

    QTableWidget* grdIntrastat = nullptr;
    QLineEdit *TxtGoederencode = nullptr, *TxtLand = nullptr, *TxtNettomassa = nullptr, *TxtEenheden = nullptr,
              *TxtFactuurwaarde = nullptr, *TxtMunt = nullptr, *TxtBedrag_valuta = nullptr, *TxtReferentienr = nullptr,
              *TxtGewest = nullptr, *TxtLandVanOorsprong = nullptr, *TxtBTWnr = nullptr;
    QComboBox *CmbAardTransactie = nullptr, *CmbVervoerswijze = nullptr, *CmbLeveringsvoorwaarden = nullptr;
    QPushButton *CmdNieuwIntrastat = nullptr, *CmdOpslaanIntrastat = nullptr, *CmdVerwijderenIntrastat = nullptr,
                *CmdOpslaanIntrastatVerkoopboek = nullptr;
    QPushButton *CmdKiesGoederencode = nullptr, *CmdKiesLand = nullptr, *CmdKiesMunt = nullptr,
                *CmdKiesLandVanOorsprong = nullptr;

    void CmdNieuwIntrastat_Click();
    bool CmdOpslaanIntrastat_Click();       // the shown line into the grid; true when every field converted
    void CmdVerwijderenIntrastat_Click();
    bool CmdOpslaanIntrastatVerkoopboek_Click();    // writes all lines; true when written
    void CmdKiesGoederencode_Click();
    void CmdKiesLand_Click();
    void CmdKiesMunt_Click();

private:
    void showLine(int row);
    void refreshGrid();
    bool checkCountry(QLineEdit* field);

    IntrastatKind kind_;
    QVector<IntrastatLijn> lines_;
    qint32 masterID_ = 0;
    bool pending_ = false;
    bool unwritten_ = false;
};

} // namespace sales
