#pragma once
// The turnover list: per customer (supplier) the sum of the lines of its sales (purchase)
// documents booked in a range of months, under the party selection, with the turnover bounds
// after the sum. One text for both engines; every chosen value is a bound parameter.
#include "platform/db/Value.h"

#include <QDate>
#include <QString>
#include <QVector>
#include <memory>

namespace db {
class Connection;
class Dialect;
}
namespace report {
class Report;
}

namespace reports::turnover {

struct SqlText {
    QString sql;
    db::Params params;
};

// What the viewer is given, under the names of its public variables.
struct OmzetlijstInputs {
    int mintKlantOfLeverancier = 0;          // 0 customers, else suppliers
    int mintSortering = 0;                   // 0 name, 1 number, 2 town, 3 turnover
    qint32 mlngVanRefnr = 0, mlngTotRefnr = 0;
    QString mstrVanNaam, mstrTotNaam;
    QString mstrVanWoonplaats, mstrTotWoonplaats;
    QString mstrGroep1, mstrGroep2;
    QDate mdteVanMaand, mdteTotMaand;
    QString mstrLandCode;                    // "" every country
    QString mstrVanRekeningnr, mstrTotRekeningnr;   // customers only; "" no bound
    QString mstrVanOmzet, mstrTotOmzet;      // as typed; "" no bound
    QVector<qint64> mlngKlantenContactsFuncties, mlngKlantenContactsAfdelingen;   // contacts layout; empty: any
    int mintSoortLijst = 0;                  // 0 standard, 1 addresses, 2 contacts, 3 representatives
};

// The query of the inputs. `lengteRekeningnr` cuts the fixed accounts (709, 411, 451, 418, 288).
// Throws db::Error for a turnover bound that is no number or a layout the side has not.
SqlText turnoverQuery(const OmzetlijstInputs& in, const db::Dialect& d, int lengteRekeningnr);

// The layout of the inputs, filled from the query on `c` (the program's account length).
std::shared_ptr<report::Report> buildTurnoverList(db::Connection& c, const OmzetlijstInputs& in);

} // namespace reports::turnover
