#pragma once
// The list window: built again from its public variables at every activation (so a return to
// it shows the books as they are then); kind 2 prints the labels and closes.
#include "correspondence/lists/Lists.h"
#include "platform/report/ReportViewer.h"

namespace correspondence {

class FrmLijsten1 : public report::ReportWindow {
    Q_OBJECT
public:
    explicit FrmLijsten1(QWidget* parent = nullptr);

    qint16 mintKlantOfLeverancier = 0;
    qint16 mintSoortLijst = 0;
    qint16 mintSortering = 0;
    QString mstrVanNaam, mstrTotNaam;
    qint32 mlngVanRefnr = 0, mlngTotRefnr = 0;
    QString mstrVanWoonplaats, mstrTotWoonplaats;
    QString mstrGroep1, mstrGroep2, mstrInfo;
    qint32 mlngKlantenID = 0;
    QString mstrLandCode, mstrStatus, mstrVertegenwoordiger;
    qint32 mlngKortingsGroepenID = 0;
    QVector<qint64> mlngContactAfdelingen, mlngContactFuncties;   // contacts list: chosen keys

    PartySelection selection() const;
    // The labels of the selection through the print dialog.
    void MnuEtiketten();

protected:
    void Form_Activate() override;
};

} // namespace correspondence
