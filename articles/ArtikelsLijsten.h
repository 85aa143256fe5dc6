#pragma once
// The article lists and price lists: the options a caller sets, the one query over the articles
// (or the stock-count lines) with its bound values, and the filled report.
#include "platform/db/Value.h"

#include <QString>
#include <memory>

namespace db { class Connection; }
namespace report { class Report; }

namespace articles {

struct LijstOpties {
    int mintSoortLijst = 0;     // 0 price list, 1 article list, 2 labels, 3 stock, 4 minimum stock, 5 supplier
    int mintLijst = 0;          // 1: the inventory count list
    int mintSortering = 0;      // 0 code, 1 group, 2 description, 3 warehouse
    QString mstrVanArtikelcode, mstrTotArtikelcode;
    QString mstrVanGroep, mstrTotGroep;
    QString mstrVanOmschrijving, mstrTotOmschrijving;
    QString mstrVanMagazijn, mstrTotMagazijn;
    qint32 mlngTalenID = 1;
    qint32 mlngLeveranciersID = 0;
    bool mblnVoorraad = false;
    bool mblnMinimumUnsatisfactory = false;
    bool mblnNulVoorraad = false;
    bool mblnGewicht = false;
    QString mstrStatus;
};

struct LijstQuery {
    QString sql;
    db::Params params;
};

// Prepares the bounds of the sort order in place (upper case, trailing blanks off, descriptions
// stripped) and returns the query; throws db::Error for a sort order or status it cannot take.
LijstQuery BuildLijstQuery(LijstOpties& o);

// The name of the definition that serves the options; empty when none does.
QString LijstDefinitie(const LijstOpties& o);

// Reads the list and fills its definition (throws db::Error). The VAT rates are those valid on
// `vandaag`.
std::shared_ptr<report::Report> BuildLijst(db::Connection& c, LijstOpties& o, const QString& dossiernaam,
                                           const QString& btwcodeVerkoop, const QDate& vandaag);

} // namespace articles
