#pragma once
// The account printout of customers or suppliers at a cut-off month (or in full), detailed
// with each document's payments or totalled per party. The caller sets the members and shows
// a new window; the first activation builds the printout.
#include "platform/report/ReportViewer.h"

#include <QDate>
#include <QString>
#include <memory>

namespace parties::openitems {

class FrmAfdrukkenRekeningen3 : public report::ReportWindow {
    Q_OBJECT
public:
    explicit FrmAfdrukkenRekeningen3(QWidget* parent = nullptr);

    int mintKlantOfLeverancier = 0;
    qint32 mlngKlantenID = 0;
    bool mblnOpenstaand = false;
    bool mblnVolledig = false;
    bool mblnVolledigNietbetaald = false;
    QDate mdteTotMaand;
    int mintAfdruk = 0;
    int mintSortering = 0;
    QString mstrVanNaam, mstrTotNaam;
    qint32 mlngVanRefnr = 0, mlngTotRefnr = 0;
    QString mstrVanWoonplaats, mstrTotWoonplaats;
    qint32 mlngBetalingsvoorwaardenID = 0;
    QString mstrGroep1, mstrGroep2;
    int mintSoortLijst = 0;

    // The printout of the members as the books stand now. Throws db::Error.
    std::shared_ptr<report::Report> build();
    bool built() const { return built_; }

protected:
    void Form_Activate() override;
    bool Form_Unload() override;

private:
    void RefreshRekening();
    bool built_ = false;
};

// "Klanten - " or "Leveranciers - ", then "Openstaande rekeningen" or "Rekeningen".
QString AccountsTitle(int klantOfLeverancier, bool openstaand);

} // namespace parties::openitems
