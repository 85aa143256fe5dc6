#pragma once
// Due dates from payment terms, and the sums paid on an invoice.
#include "platform/db/Value.h"

namespace db {
class Connection;
}

#include <QDate>
#include <QtGlobal>

namespace core {

// Due date: days (whole number or Null; Null with a term given counts 0, Null without a term
// takes glngBetalingsdagen), multiples of 30 as whole months (day kept, or the last day of a
// shorter month); term (text or Null, else gstrBetalingsvoorwaarde) "M": end of that month.
// Errors: message titled "Vervaldag", the date reached so far returned.
QDate Vervaldag(const QDate& datum, const db::Value& dagen, const db::Value& betalingsvoorwaarde);

// Which table the left-out line key belongs to. Both: compared with FinancieelDetailID and
// with DiversDagboekDetailID (a bank line and a miscellaneous line may share a key number,
// so the journals name their own table).
enum class ExcludeLine { Both, Financieel, Divers };

// Paid on a sales invoice: FinancieelDetail.Bedrag minus the D and plus the other lines of
// DiversDagboekDetail, leaving out line key lngExclude (0: none) of table `from`. Unrounded.
// On the caller's connection, so a posting sees its own uncommitted lines; throws db::Error.
double SumBetalingen_Verkoop(db::Connection& cnn, qint32 lngVerkoopboekMasterID, qint32 lngExclude,
                             ExcludeLine from = ExcludeLine::Both);
// The same for a purchase invoice (InkoopboekMasterID); a fully paid invoice gives -Bedrag.
double SumBetalingen_Inkoop(db::Connection& cnn, qint32 lngInkoopboekMasterID, qint32 lngExclude,
                            ExcludeLine from = ExcludeLine::Both);

// The same on a connection of their own to gstrConnection, for windows outside a posting.
// Errors: message titled "SumBetalingen_Verkoop" / "SumBetalingen_Inkoop", and 0.
double SumBetalingen_Verkoop(qint32 lngVerkoopboekMasterID, qint32 lngExclude,
                             ExcludeLine from = ExcludeLine::Both);
double SumBetalingen_Inkoop(qint32 lngInkoopboekMasterID, qint32 lngExclude,
                            ExcludeLine from = ExcludeLine::Both);

} // namespace core
