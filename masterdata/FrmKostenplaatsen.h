#pragma once
// "Kostenplaatsen": the cost centres, and the cost-centre picker of the four journals.
#include "masterdata/CodeTable.h"
#include "masterdata/Kostenplaatsen.h"

class QLineEdit;

namespace masterdata {

class FrmKostenplaatsen : public CodeTable {
    Q_OBJECT
public:
    explicit FrmKostenplaatsen(QWidget* parent = nullptr);
    static FrmKostenplaatsen& shared() { return sharedForm<FrmKostenplaatsen>(); }

    QLineEdit* TxtKostenplaatsCode = nullptr;
    QLineEdit* TxtOmschrijving = nullptr;
    QAction* MnuSorteringCode = nullptr;
    QAction* MnuSorteringOmschrijving = nullptr;
    QAction* MnuZoeken = nullptr;
    QAction* MnuFilterPlaatsen = nullptr;
    QAction* MnuFilterWeghalen = nullptr;
    QAction* MnuAfdrukken = nullptr;

    // Pick input: the start of a code; the list opens on the first code at or after it.
    QString mstrPartOfCode;
    // Pick outputs: the key (0 when nothing was chosen) and the code as listed.
    qint32 mlngKostenplaatsenID = 0;
    QString mstrKostenplaatsCode;

    const KostenplaatsenLijst& lijst() const { return lijst_; }

    void MnuSorteringCode_Click();
    void MnuSorteringOmschrijving_Click();
    void MnuZoeken_Click();
    void MnuFilterPlaatsen_Click();
    void MnuFilterWeghalen_Click();
    void MnuAfdrukken_Click();

protected:
    QString listQuery() const override { return lijst_.sql(); }
    db::Params listParams() const override { return lijst_.params(); }
    QVector<FieldCheck> checks() override;
    void holdRules(db::Connection& c) override;
    QString reFindCriterion(const db::Value& savedKey) override;
    bool deleteAllowed() override;
    void afterLoad() override;
    void afterRowShown() override { updateMenus(); }
    void resetPickOutputs() override { mlngKostenplaatsenID = 0; }
    void copyPickOutputs() override;
    void Form_Activate() override;

private:
    void updateMenus();
    KostenplaatsenLijst lijst_;
    QMenu* sortering_ = nullptr;
    QMenu* filter_ = nullptr;
};

} // namespace masterdata
