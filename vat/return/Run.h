#pragma once
// One run of the periodic VAT return: the sales, purchase and financial selections fill the
// boxes and the text log, the log book gathers the invoices met per declaration period and
// version, and only a run that got through every selection writes anything: the log book
// rows in one transaction, then "BTWaangifte.log". Widget-free; tests call it directly.
//
//   vat::RunInput in{van, tot};
//   vat::ReturnRun run(in, startBoxes);          // boxes as the dialog gave them
//   run.execute(conn, vat::LogPath());           // throws vat::RunError
//   run.boxes(), run.facturen(), run.logLines()
#include "platform/db/Error.h"
#include "vat/return/Boxes.h"
#include "vat/return/Facturen.h"
#include "vat/return/Spill.h"

#include <QDate>
#include <QMap>
#include <QString>
#include <QStringList>
#include <map>
#include <memory>

namespace db {
class Connection;
}

namespace vat {

struct RunInput {
    QDate vanMaand;                       // first day of the first month
    QDate totMaand;                       // first day of the last month
    Eindafrekening eind;
    int decimalen = 2;
    int lengteRekeningnr = 6;
    QDate vandaag;                        // the date line of the log; today when null
    // Taken from the program-wide state (decimals, account length, today).
    static RunInput fromProgramState(const QDate& van, const QDate& tot, const Eindafrekening& e = {});
};

// A failure of a run, with the name of the step it happened in ("Select_Verkoopboek", ...).
class RunError : public db::Error {
public:
    RunError(const QString& where, const db::Error& e) : db::Error(e), where_(where) {}
    const QString& where() const { return where_; }

private:
    QString where_;
};

// The versions of the declaration periods met in one run and the rows the run adds. The rows
// wait as the log's bytes do; the invoices met are known by their spans of numbers.
class LogBook {
public:
    LogBook() : rows_(kKeepBytes) {}
    // Records the invoice under the period (LogFactuur); the period's version is taken at the
    // write, as no statement may run on the connection while a selection streams its lines.
    void log(const QDate& periode, int boekjaar, qint32 factuurnr, qint32 dagboekenID);

    qint64 rowCount() const { return rowCount_; }
    // The periods met, each with the version written (0 before the write).
    const QMap<QDate, int>& versies() const { return versies_; }
    // Writes the rows in one transaction on `c` (step "BtwAangifteLogboek" per row batch), each
    // period under the version that follows the stored ones at the write.
    void write(db::Connection& c);

    static constexpr qint64 kKeepBytes = qint64(2) << 20;
    void setKeepBytes(qint64 bytes) { rows_.setKeepBytes(bytes); }

private:
    struct Row {
        qint64 day;
        qint32 boekjaar, factuurnr, dagboekenID, unused;
    };
    struct Book {
        qint64 day;
        int boekjaar;
        qint32 dagboekenID;
        auto operator<=>(const Book&) const = default;
    };
    QMap<QDate, int> versies_;
    std::map<Book, NumberSpans> seen_;
    SpillBuffer rows_;                    // Row after Row
    qint64 rowCount_ = 0;
};

class ReturnRun {
public:
    ReturnRun(const RunInput& in, const Aangifte& start);

    // The whole run on the dossier connection `c`; the log file goes to `logPath` (nothing
    // written when empty). Throws RunError; the boxes then stay as they started.
    void execute(db::Connection& c, const QString& logPath);

    const Aangifte& boxes() const { return boxes_; }
    QStringList logLines() const;
    const Facturen& facturen() const { return facturen_; }
    const LogBook& logBook() const { return book_; }

    // The selections one by one (the run calls them in this order); each throws RunError.
    void selectVerkoopboek(db::Connection& c);
    void selectInkoopboek(db::Connection& c);
    void selectFinancieel(db::Connection& c);

    // The text log's bytes: CR LF lines in Windows-1252.
    QByteArray logBytes() const;

    // Past `bytes` kept in memory (2 MiB unless set) the log, and so the log book's rows, wait
    // in a temporary file.
    static constexpr qint64 kKeepBytes = LogBook::kKeepBytes;
    void setKeepBytes(qint64 bytes) { keep_ = bytes; }

    ReturnRun(const ReturnRun&) = delete;
    ReturnRun& operator=(const ReturnRun&) = delete;
    ~ReturnRun();

    struct Lookups;

private:
    const Lookups& lookups(db::Connection& c);
    QString account(const char* eightDigits) const;
    void line(const QString& text);
    // A booked line, "<kind><number> - Rooster: <code> - Bedrag: <amount>": a run writes one
    // per line of the period, straight into the log's bytes.
    void bookedLine(const char* kind, qint32 factuurnr, const QString& code, double amount);

    RunInput in_;
    Aangifte start_;
    Aangifte boxes_;
    SpillBuffer log_{kKeepBytes};         // CR LF lines in Windows-1252
    qint64 keep_ = kKeepBytes;
    Facturen facturen_;
    LogBook book_;
    std::shared_ptr<const Lookups> look_;
};

// The text log of the current dossier: DossierFolder() + sep + "BTWaangifte.log".
QString LogPath();

} // namespace vat
