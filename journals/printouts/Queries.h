#pragma once
// The queries of the journal printouts and centralisations: text for the connection's dialect
// and the bound values (journal, dates, numbers), never typed text spliced into the SQL.
#include "platform/db/Value.h"

#include <QDate>
#include <QString>
#include <optional>

namespace db {
class Dialect;
}

namespace printouts {

struct Query {
    QString sql;
    db::Params params;
};

// The journal kind of the sales, daily-receipts and purchase viewers: 0 sales, 2 daily receipts
// (both in the sales tables), anything else purchases.
enum class BookKind { Sales, DailyReceipts, Purchases };
BookKind bookKindOf(int mintVerkoopOfInkoopboek);
inline bool isSalesTables(BookKind k) { return k != BookKind::Purchases; }

// A range of booking months, or of numbers (invoice numbers, entry numbers) in one year.
struct JournalRange {
    qint32 dagboekenID = 0;
    bool perMaand = true;
    QDate vanMaand, totMaand;               // first days of the first and the last month
    std::optional<qint32> van, tot;         // no bound when empty
    int boekjaar = 0;                       // the current year, for a number range
};

// A range of days, both ends included.
struct DateRange {
    qint32 dagboekenID = 0;
    QDate van, tot;
};

// Every document of a sales, daily-receipts or purchase journal with its lines (a document
// without lines once), by code, month and number. `maandScheiding` is the separator of the
// month text on the file database ("-", "/" or ".").
Query JournalPrintQuery(const db::Dialect& d, BookKind kind, const JournalRange& r, const QString& maandScheiding = QStringLiteral("-"));
// Debit and credit per account: the documents' totals on the journal's account, their lines on
// the lines' accounts, as two groups kept apart; ordered by account number.
Query JournalCentralisationQuery(const db::Dialect& d, BookKind kind, const JournalRange& r);

// The statements of a bank or cash journal in the range, with their operations and lines; the
// statement's key ends each row.
Query FinancialPrintQuery(const db::Dialect& d, const DateRange& r);
// Debit and credit per account and statement date: the lines on their centralisation account,
// the operations on the journal's own account.
Query FinancialCentralisationQuery(const db::Dialect& d, const DateRange& r);
// The net amounts per account group of the sales documents that the range's customer lines
// settle: each document line counted once, summed per group.
Query FinancialNetQuery(const db::Dialect& d, const DateRange& r);

// Every line of the miscellaneous journal's entries in the range (months, or entry numbers of
// the year with both bounds).
Query MiscPrintQuery(const db::Dialect& d, const JournalRange& r);
// Debit and credit per centralisation account and booking month.
Query MiscCentralisationQuery(const db::Dialect& d, const JournalRange& r);

// The range label and its ends as the reports show them.
struct RangeTexts {
    QString label, van, tot;
};
// Month range "Van maand:" in `maandFormaat`, else `numberLabel` with the numbers as digits.
RangeTexts rangeTexts(const JournalRange& r, const QString& maandFormaat, const QString& numberLabel);

} // namespace printouts
