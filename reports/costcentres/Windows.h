#pragma once
// The dialogs and report windows of the list per cost centre and the post-calculation. Each
// dialog fills itself at its first activation, opens a new report window at every OK and stays
// open; the report windows rebuild their report at every activation from the choice they were
// given (never from SQL text).
#include "platform/report/ReportViewer.h"
#include "platform/ui/Form.h"
#include "reports/costcentres/Queries.h"

#include <QPointer>
#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QStatusBar;

namespace reports::costcentres {

// F6 in a cost-centre list: the cost-centre register as chooser (tests replace it with
// ui::ScopedPick<KostenplaatsPick, qint64>); the key chosen, nullopt when nothing was.
struct KostenplaatsPick {};
std::optional<qint64> pickKostenplaats(const KostenplaatsPick& r = {});

class FrmKostenplaatsen1 : public report::ReportWindow {
    Q_OBJECT
public:
    explicit FrmKostenplaatsen1(QWidget* parent = nullptr);
    LijstKeuze mKeuze;

protected:
    void Form_Activate() override;
    bool Form_Unload() override;
};

class FrmKostenplaatsen0 : public ui::Form {
    Q_OBJECT
public:
    explicit FrmKostenplaatsen0(QWidget* parent = nullptr);

    QComboBox *CmbSelectie = nullptr, *CmbKostenplaats = nullptr;
    QLineEdit *TxtVanDatum = nullptr, *TxtTotDatum = nullptr;
    QPushButton *CmdOK = nullptr, *CmdCancel = nullptr;
    QAction* MnuAfsluiten = nullptr;

    void CmdOK_Click();
    LijstInvoer invoer() const;
    // The report window OK opened last (nullptr when none or closed).
    FrmKostenplaatsen1* lastWindow() const { return last_; }

protected:
    void Form_Activate() override;
    bool Form_Unload() override;

private:
    bool mblnGeladen = false;
    QPointer<FrmKostenplaatsen1> last_;
};

class FrmNacalculatie1 : public report::ReportWindow {
    Q_OBJECT
public:
    explicit FrmNacalculatie1(QWidget* parent = nullptr);
    NacalculatieKeuze mKeuze;

protected:
    void Form_Activate() override;
    bool Form_Unload() override;
};

class FrmNacalculatie : public ui::Form {
    Q_OBJECT
public:
    explicit FrmNacalculatie(QWidget* parent = nullptr);

    QLineEdit *TxtVanMaand = nullptr, *TxtTotMaand = nullptr;
    QCheckBox *ChkAlleKostenplaatsen = nullptr, *ChkEnkelVerkoopboek = nullptr, *ChkGetotaliseerd = nullptr;
    QComboBox* CmbKostenplaats = nullptr;
    QPushButton *CmdOK = nullptr, *CmdCancel = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QAction* MnuAfsluiten = nullptr;

    void ChkAlleKostenplaatsen_Click();
    void CmdOK_Click();
    NacalculatieInvoer invoer() const;
    FrmNacalculatie1* lastWindow() const { return last_; }

protected:
    void Form_Activate() override;
    bool Form_Unload() override;

private:
    bool mblnGeladen = false;
    QPointer<FrmNacalculatie1> last_;
};

} // namespace reports::costcentres
