/*
 * Declares the three-digit account level, a RekeningCodeTable with TxtSubgroep as its number
 * field.
 */
#pragma once
#include "masterdata/FrmRekeningKlassen.h"

namespace masterdata {

class FrmRekeningSubgroepen : public RekeningCodeTable {
    Q_OBJECT
public:
    explicit FrmRekeningSubgroepen(QWidget* parent = nullptr);
    QLineEdit* TxtSubgroep = nullptr;
};

} // namespace masterdata
