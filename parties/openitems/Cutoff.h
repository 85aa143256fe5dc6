#pragma once
// The documents and payments of customers or suppliers open at a cut-off month, or in full,
// detailed per document or totalled per party: the texts behind the account printouts and the
// year opening. Every value the user chose (bounds, masks, dates, keys) is a bound parameter.
#include "platform/db/Value.h"

#include <QDate>
#include <QString>

namespace db {
class Dialect;
}

namespace parties::openitems {

struct CutoffRequest {
    QDate dteTotMaand;                      // first day of the cut-off month M
    int intKlantOfLeverancier = 0;          // 0 customers, else suppliers
    int intAfdruk = 0;                      // 0 detailed, 1 totalled
    bool blnOpenstaand = true;
    bool blnVolledig = false;
    qint32 lngKlantenID = 0;                // one party; 0: the range
    int intSortering = 0;                   // 0 name, 1 number, 2 town
    QString strVanNaam, strTotNaam;
    qint32 lngVanRefnr = 0, lngTotRefnr = 0;
    QString strVanWoonplaats, strTotWoonplaats;
    qint32 lngBetalingsvoorwaardenID = 0;
    QString strGroep1, strGroep2;
    bool blnVolledigNietbetaald = false;
};

// SQL with '?' placeholders and the values they take, in order.
struct BoundSql {
    QString sql;
    db::Params params;
};

// The texts of the last call (documents, payments), replaced by the next call.
extern BoundSql gstrRecordsource;
extern BoundSql gstrRecordsourceBetalingen;

// Builds both texts for the dialect, keeps them in the two variables above and returns them.
// `decimals`: the currency decimals at which a document's amount and its payments are
// compared.
void AfdrukkenRekeningen3_Recordsource(const CutoffRequest& r, const db::Dialect& d, int decimals);

// The totalled kind read as one: documents, " UNION ALL ", payments.
BoundSql TotalledUnion(const BoundSql& documents, const BoundSql& payments);

} // namespace parties::openitems
