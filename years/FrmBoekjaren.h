#pragma once
// "Definitie boekjaren": creates, changes and deletes bookkeeping years with their months
// and the start numbers of the two invoice counters.
#include "platform/db/Recordset.h"
#include "platform/ui/EditGuard.h"
#include "platform/ui/Form.h"

#include <QMap>
#include <QString>

class QLineEdit;
class QDateEdit;
class QCheckBox;
class QPushButton;
class QTableView;
class QAction;

namespace ui { class RecordsetModel; }

namespace years {

struct BoekjaarInvoer;

class FrmBoekjaren : public ui::Form {
    Q_OBJECT
public:
    explicit FrmBoekjaren(QWidget* parent = nullptr);

    QLineEdit* TxtBoekjaar = nullptr;
    QDateEdit* dtpStartBoekmaand = nullptr;
    QDateEdit* dtpEindBoekmaand = nullptr;
    QLineEdit* TxtStartnr_Verkoopfacturen = nullptr;
    QLineEdit* TxtStartnr_Inkoopfacturen = nullptr;
    QCheckBox* ChkAfgesloten = nullptr;
    QPushButton* CmdNieuw = nullptr;
    QPushButton* CmdVerwijderen = nullptr;
    QPushButton* CmdOpslaan = nullptr;
    QTableView* DataGrid1 = nullptr;
    QAction* MnuAfsluiten = nullptr;
    QAction* MnuRefresh = nullptr;

    void RefreshList();
    void RefreshBoekmaanden();
    void CmdNieuw_Click();
    bool CmdOpslaan_Click();                  // true when saved
    // Writes every year with edits (the one shown and those left on other rows) in one
    // transaction; false, nothing written, when a check or the database refused one.
    bool savePending();
    void CmdVerwijderen_Click();
    void TxtBoekjaar_LostFocus();
    // Selects the grid row of a year (tests).
    bool selectBoekjaar(int boekjaar);
    bool isNieuw() const { return mblnNieuw; }

protected:
    void Form_Activate() override;
    bool Form_Unload() override;

private:
    void showCurrent();
    void storeCurrent();
    bool hasPendingEdits() const;
    struct Getypt {
        QString boekjaar, verkoop, inkoop;
    };
    bool opRij() const;
    Getypt getypt() const;                    // what the fields show
    bool zoalsGeladen(const Getypt& t) const; // equal to the current row as read
    QMap<qint32, Getypt> mGetypt;             // edits left on years, by BoekjarenID
    BoekjaarInvoer invoerVanVelden() const;
    ui::EditGuard guard_;
    db::Recordset mrsLijst;
    ui::RecordsetModel* model_ = nullptr;
    bool mblnNieuw = false;
    bool mblnBoekjaarChanged = false;
    bool mblnLoading = false;
};

} // namespace years
