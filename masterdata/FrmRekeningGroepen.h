/*
 * Declares the two-digit account level, a RekeningCodeTable with TxtGroep as its number field.
 */
#pragma once
#include "masterdata/FrmRekeningKlassen.h"

namespace masterdata {

class FrmRekeningGroepen : public RekeningCodeTable {
    Q_OBJECT
public:
    explicit FrmRekeningGroepen(QWidget* parent = nullptr);
    QLineEdit* TxtGroep = nullptr;
};

} // namespace masterdata
