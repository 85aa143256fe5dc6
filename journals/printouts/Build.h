#pragma once
// The journal printouts and centralisations built from their viewer inputs on a connection:
// the query run, the report filled (fields, dossier name, title, range texts). Widget-free, so
// that the viewers and the tests build the same report. Throw db::Error.
#include <QDate>
#include <QString>
#include <memory>

namespace db {
class Connection;
}
namespace report {
class Report;
}

namespace printouts {

// The sales, daily-receipts and purchase viewers' inputs.
struct JournalInputs {
    int mintVerkoopOfInkoopboek = 0;        // 0 sales, 2 daily receipts, else purchases
    qint32 mlngDagboekenID = 0;
    int mintSortering = 0;                  // 0 by booking month, else by invoice number in the year
    QDate mdteVanMaand, mdteTotMaand;
    QString mstrVanFactuurnr, mstrTotFactuurnr;   // as typed; empty leaves that end open
};

// The bank and cash viewers' inputs: a range of days, both included.
struct FinancialInputs {
    qint32 mlngDagboekenID = 0;
    QDate mdteVanMaand, mdteTotMaand;
    bool mblnLiggend = false;               // the printout in landscape with cost centres
    bool mblnNetto = false;                 // the centralisation's net amounts per account group
};

// The miscellaneous viewers' inputs.
struct MiscInputs {
    qint32 mlngDagboekenID = 0;
    int mintSortering = 0;                  // 0 by booking month, else by entry number in the year
    QDate mdteVanMaand, mdteTotMaand;
    qint32 mlngVanVolgnr = 0, mlngTotVolgnr = 0;
};

std::shared_ptr<report::Report> BuildJournalPrint(db::Connection& c, const JournalInputs& in);
std::shared_ptr<report::Report> BuildJournalCentralisation(db::Connection& c, const JournalInputs& in);
std::shared_ptr<report::Report> BuildFinancialPrint(db::Connection& c, const FinancialInputs& in);
std::shared_ptr<report::Report> BuildFinancialCentralisation(db::Connection& c, const FinancialInputs& in);
std::shared_ptr<report::Report> BuildMiscPrint(db::Connection& c, const MiscInputs& in);
std::shared_ptr<report::Report> BuildMiscCentralisation(db::Connection& c, const MiscInputs& in);

} // namespace printouts
