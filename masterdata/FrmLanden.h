/*
 * Declares the country window with its input fields, its pick outputs and the hooks it overrides
 * in CodeTable. A pick leaves its result in public members, which callers read directly or through
 * the gs_ accessors.
 */
#pragma once
// "Landen": the countries, and the country picker of the customer, supplier and journal windows.
#include "masterdata/CodeTable.h"

class QCheckBox;
class QLineEdit;

namespace masterdata {

class FrmLanden : public CodeTable {
    Q_OBJECT
public:
    explicit FrmLanden(QWidget* parent = nullptr);
    static FrmLanden& shared() { return sharedForm<FrmLanden>(); }

    // These six pointers are null until the constructor has created the fields.
    QLineEdit* TxtLandCode = nullptr;
    QLineEdit* TxtNaam = nullptr;
    QLineEdit* TxtISOcode = nullptr;
    QCheckBox* ChkLid_EU = nullptr;
    QCheckBox* ChkVoorkeur = nullptr;
    QLineEdit* TxtIntrastatcode = nullptr;

    // Pick outputs (0 / "" when nothing was chosen).
    qint32 mlngLandenID = 0;
    QString mstrLandCode;
    QString mstrISOcode;
    QString mstrIntrastatcode;

    // Each gs_ pair reads and writes the pick output itself, so there is no second copy to keep in
    // step. mstrIntrastatcode has no such pair and is used directly.
    qint32 gs_LandenID() const { return mlngLandenID; }
    void gs_LandenID(qint32 v) { mlngLandenID = v; }
    QString gs_ISOcode() const { return mstrISOcode; }
    void gs_ISOcode(const QString& v) { mstrISOcode = v; }
    QString gs_Landcode() const { return mstrLandCode; }
    void gs_Landcode(const QString& v) { mstrLandCode = v; }

protected:
    QVector<FieldCheck> checks() override;
    bool deleteAllowed() override;
    void resetPickOutputs() override;
    void copyPickOutputs() override;
};

} // namespace masterdata
