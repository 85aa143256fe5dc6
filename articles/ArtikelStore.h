#pragma once
// Creating, saving and deleting an article with its descriptions and its stock log rows. Each
// action is one transaction on the caller's connection; failures throw db::Error and show nothing.
#include "platform/db/Value.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

namespace db { class Connection; }

namespace articles {

// The article's fields as the window holds them: typed texts and the hidden ids of the codes.
struct ArtikelInvoer {
    QString artikelcode, omschrijving, info;
    QString aankoopprijs, winst, verkoopprijs;
    QString cumul, status;
    QString voorraad, minimumVoorraad, voorraadwaarde, bestelhoeveelheid, datum;
    QString bestelcodeLeverancier, verpakkingsaantal, gewicht, transit, goederencode, recupel, startkost;
    db::Value rekeningenID, artikelsEenhedenID, artikelsGroepenID, btwcodesVerkoopID, linkedArtikelsID;
    db::Value leveranciersID, magazijnenID, artikelsGrandGroupsID, quantumkortingenID;
};

// One language's translation as the translations grid holds it.
struct Vertaling {
    qint32 talenID = 0;
    db::Value artikelsOmschrijvingenID;     // Null: no stored row yet
    db::Value omschrijving;
};

// The stock fields as they were shown: a field whose text is unchanged is not written, so a
// purchase booked meanwhile keeps its stock.
struct ShownStock {
    QString voorraad, voorraadwaarde, datum;
};

struct ArtikelOpslag {
    bool nieuw = true;
    qint32 artikelsID = 0;                  // existing article
    db::Value omschrijvingenID;             // its base description row
    int quantumkortingenMode = 0;           // the invoicing settings' Quantumkortingen; 0 writes the article's scheme
    QDate werkdatum;                        // the working date of the log rows
    ShownStock shown;
};

// Error number of a save refused because the stored stock changed since the article was shown.
constexpr int StockChangedError = 31102;

// The field checks in their order; each failure gives its message (title "Opslaan").
QStringList CheckArtikel(const ArtikelInvoer& in);

// Saves (after CheckArtikel passed) and returns the article's id.
qint32 SaveArtikel(db::Connection& c, const ArtikelInvoer& in, const QVector<Vertaling>& vertalingen,
                   const ArtikelOpslag& how);

// The question before DeleteArtikel: its code, first description and stock, and how many
// descriptions, quantity prices and discount rows go with it.
QString DeleteArtikelQuestion(db::Connection& c, qint32 artikelsID);
// What still names the article with something of its own (customers' net prices, purchase
// history lines, linked articles, the invoicing module's lines and inventory), as the refusal
// of its delete says it; empty when nothing does.
QString ArtikelInGebruik(db::Connection& c, qint32 artikelsID);
// Deletes the article with its descriptions, quantity prices and discount rows and writes the
// log row of its stock, unless something names it (judged under the article's lock): then
// nothing is deleted and the refusal is returned. Empty when deleted.
QString DeleteArtikel(db::Connection& c, qint32 artikelsID, const QString& artikelcode, const QDate& werkdatum);

// A typed date (day first, the regional separator), or an invalid date.
QDate ReadDate(const QString& text);

} // namespace articles
