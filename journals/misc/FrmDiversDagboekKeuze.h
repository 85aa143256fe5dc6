#pragma once
// "Keuze divers dagboek": the miscellaneous journals (codes beginning "DD", "DDO" excepted)
// listed, added, changed and deleted, and chosen: "&Kies", a double click or Enter take the
// current row; any other way of closing leaves the result 0 and an empty code. The journal
// "DD" itself is neither changed nor deleted, a code the list would not show ("DD" and at most
// six digits) or that another journal has is refused, and the database refuses to delete a
// journal that has entries.
#include "platform/ui/ListEditWindow.h"

namespace misc {

// The refusals of the first miscellaneous journal.
inline const QString kEersteNietGewijzigd = QStringLiteral("Het eerste divers dagboek kan niet gewijzigd worden");
inline const QString kEersteNietVerwijderd = QStringLiteral("Het eerste divers dagboek kan niet verwijderd worden");
// Every miscellaneous journal's code begins so ("DDO" is the daily receipts).
inline const QString kCodePrefix = QStringLiteral("DD");
// A code that another journal has, whatever its case.
inline const QString kCodeBestaat = QStringLiteral("Deze code bestaat reeds");

class FrmDiversDagboekKeuze : public ui::ListEditWindow {
    Q_OBJECT
public:
    explicit FrmDiversDagboekKeuze(QWidget* parent = nullptr);

    void LetDagboekenID(qint32 id) { dagboekenID_ = id; }
    qint32 GetDagboekenID() const { return dagboekenID_; }
    void LetCode(const QString& code) { code_ = code; }
    QString GetCode() const { return code_; }

    QTableView* grdDagboeken = nullptr;     // the list (DataGrid1)
    QLineEdit* TxtCode = nullptr;
    QLineEdit* TxtOmschrijving = nullptr;

protected:
    QVector<ui::FieldCheck> checks() override;
    db::Value writeRow(db::Connection& c, bool isNew, const db::Value& key) override;
    void holdRules(db::Connection& c) override;
    void parkKeys(db::Connection& c, const QVector<db::Value>& keys) override;
    bool deleteAllowed() override;
    QString deleteQuestion() override;
    void resetPickOutputs() override;
    void copyPickOutputs() override;

private:
    bool currentIsFirst() const;
    qint32 dagboekenID_ = 0;
    QString code_;
};

} // namespace misc
