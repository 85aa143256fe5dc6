#pragma once
// The queries of the purchase history report and of the three quantity printouts (per invoice,
// per customer or supplier, per account), as text with bound parameters for either engine, and
// the rules the layouts share (the period of two month texts, the decimals of a quantity).
#include "platform/db/Value.h"

#include <QDate>
#include <QString>
#include <optional>

namespace db {
class Dialect;
}

namespace registers {

struct Query {
    QString sql;
    db::Params params;
};

// ---- purchase history

enum class HistoriekOrde { Artikel = 0, Omschrijving = 1, Leverancier = 2, Factuurnummer = 3, Datum = 4 };

struct HistoriekSelectie {
    HistoriekOrde orde = HistoriekOrde::Artikel;
    bool getotaliseerd = false;
    QString vanArtikelcode;                 // with Omschrijving: the text searched for
    QString totArtikelcode;
    bool opNummer = false;                  // supplier range by number, else by name
    QString vanNaam, totNaam;
    qint32 vanRefnr = 0, totRefnr = 0;
    QString landCode;                       // "" every country
    qint32 vanFactuurnr = 0, totFactuurnr = 0;      // 0: no bound
    bool selectieDatum = false;
    QDate vanDatum, totDatum;
    QString subtitel;
};

Query HistoriekQuery(const db::Dialect& d, const HistoriekSelectie& s);
// The layout of the order and the totalised choice.
QString HistoriekLayout(const HistoriekSelectie& s);

// ---- quantities

// The first day of the first month and the last day of the last month of two month texts
// ("03-2024"); nullopt when either is no month.
std::optional<std::pair<QDate, QDate>> Periode(const QString& vanMaand, const QString& totMaand);

enum class PartijBereik { Naam = 0, Nummer = 1, Geen = 2 };

struct AantallenSelectie {
    bool verkoop = false;                   // sales and customers, else purchases and suppliers
    QDate van, tot;
    qint32 aantallenCodesID = 0;            // 0 every kind
    PartijBereik bereik = PartijBereik::Geen;
    QString vanNaam, totNaam;
    qint32 vanRefnr = 0, totRefnr = 0;
};

Query AantallenFactuurQuery(const db::Dialect& d, const AantallenSelectie& s);
Query AantallenPartijQuery(const db::Dialect& d, const AantallenSelectie& s);
Query AantallenRekeningQuery(const db::Dialect& d, const AantallenSelectie& s);

} // namespace registers
