#pragma once
// "Codering Aantallen": the quantity kind codes, kept inside their picker (the quantity grid of
// the purchase journal).
#include "masterdata/CodeTable.h"

#include <optional>

class QLineEdit;

namespace registers {

class FrmAantallenCodes : public masterdata::CodeTable {
    Q_OBJECT
public:
    explicit FrmAantallenCodes(QWidget* parent = nullptr);
    static FrmAantallenCodes& shared() { return masterdata::sharedForm<FrmAantallenCodes>(); }

    QLineEdit* TxtCode = nullptr;
    QLineEdit* TxtOmschrijving = nullptr;

    // Pick outputs: the key (0 when nothing was chosen) and the code.
    qint32 mlngAantallenCodesID = 0;
    QString mstrCode;

protected:
    QVector<masterdata::FieldCheck> checks() override;
    void resetPickOutputs() override { mlngAantallenCodesID = 0; }
    void copyPickOutputs() override;
    QString deleteQuestion() override;
};

struct AantallenCodeKeuze {
    qint32 aantallenCodesID = 0;
    QString code;
};
// The picker as the quantity grid runs it; nullopt when nothing was chosen.
std::optional<AantallenCodeKeuze> KiesAantallenCode();

} // namespace registers
