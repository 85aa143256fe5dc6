#pragma once
// "Artikels - Lijsten": the article lists and price lists in the report viewer, built again at
// each activation from the options the caller set; kind 2 prints labels and closes at once.
#include "articles/ArtikelsLijsten.h"
#include "platform/report/ReportViewer.h"

#include <QPointer>

namespace articles {

class FrmArtikelsLijsten1 : public report::ReportWindow {
    Q_OBJECT
public:
    explicit FrmArtikelsLijsten1(QWidget* parent = nullptr);

    LijstOpties opties;                 // the window's public variables
    bool mblnMaalVoorraad = false;      // labels: as many as the stock
    bool mblnEenArtikel = false;        // labels: one article

    // Builds the list and shows it; a failure shows "MnuLijsten" and keeps the previous page.
    void MnuLijsten();
    // Label mode: the labels of the articles the options select, in a viewer of their own
    // ("Geen etiketten af te drukken" when none).
    void MnuEtiketten();
    // The label viewer the last MnuEtiketten opened; null when it opened none.
    QPointer<QWidget> etiketten;

protected:
    void Form_Activate() override;
    bool Form_Unload() override;
};

} // namespace articles
