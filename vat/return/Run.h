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

#include <QDate>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>

class QTemporaryFile;
#include <functional>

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

// One included document, as the detail sheet lists it.
struct Factuur {
    QString dagboek;
    int boekjaar = 0;
    qint32 factuurnr = 0;
};

// A failure of a run, with the name of the step it happened in ("Select_Verkoopboek", ...).
class RunError : public db::Error {
public:
    RunError(const QString& where, const db::Error& e) : db::Error(e), where_(where) {}
    const QString& where() const { return where_; }

private:
    QString where_;
};

// The versions of the declaration periods met in one run and the rows the run adds.
class LogBook {
public:
    // The version this run uses for the period: the highest stored one plus 1, fixed at the
    // first meeting (BepaalVersie).
    int versie(db::Connection& c, const QDate& periode);
    // Records the invoice under the period and its version (LogFactuur).
    void log(db::Connection& c, const QDate& periode, int boekjaar, qint32 factuurnr, qint32 dagboekenID);

    struct Row {
        QDate periode;
        int boekjaar;
        qint32 factuurnr;
        qint32 dagboekenID;
        int versie;
    };
    const QVector<Row>& rows() const { return rows_; }
    const QMap<QDate, int>& versies() const { return versies_; }
    // Writes the rows in one transaction on `c` (step "BtwAangifteLogboek" per row batch), each
    // period under the version that follows the stored ones at the write.
    void write(db::Connection& c);

private:
    struct Key {
        qint64 day;
        int boekjaar;
        qint32 factuurnr;
        qint32 dagboekenID;
        bool operator==(const Key&) const = default;
        friend size_t qHash(const Key& k, size_t seed = 0) { return qHashMulti(seed, k.day, k.boekjaar, k.factuurnr, k.dagboekenID); }
    };
    QMap<QDate, int> versies_;
    QVector<Row> rows_;
    QSet<Key> seen_;
};

class ReturnRun {
public:
    ReturnRun(const RunInput& in, const Aangifte& start);

    // The whole run on the dossier connection `c`; the log file goes to `logPath` (nothing
    // written when empty). Throws RunError; the boxes then stay as they started.
    void execute(db::Connection& c, const QString& logPath);

    const Aangifte& boxes() const { return boxes_; }
    QStringList logLines() const;
    const QVector<Factuur>& facturen() const { return facturen_; }
    const LogBook& logBook() const { return book_; }

    // The selections one by one (the run calls them in this order); each throws RunError.
    void selectVerkoopboek(db::Connection& c);
    void selectInkoopboek(db::Connection& c);
    void selectFinancieel(db::Connection& c);

    // The text log's bytes: CR LF lines in Windows-1252.
    QByteArray logBytes() const;

    // Past `bytes` of log kept in memory (2 MiB unless set) the log waits in a temporary file
    // that only this user may read, as a printout's rows do: a run over a year of ten million
    // lines takes the memory of one over a month.
    static constexpr qint64 kKeepLogBytes = qint64(2) << 20;
    void setLogKeepBytes(qint64 bytes) { keepLog_ = bytes; }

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
    // Past keepLog_ the log's bytes go on to spill_.
    void spillLog();
    // The log's whole bytes onto `out`: "" when written, else why not.
    QString writeLog(QIODevice& out) const;

    QByteArray log_;                      // CR LF lines in Windows-1252, after those in spill_
    std::unique_ptr<QTemporaryFile> spill_;
    qint64 keepLog_ = kKeepLogBytes;
    QVector<Factuur> facturen_;
    LogBook book_;
    std::shared_ptr<const Lookups> look_;
};

// The text log of the current dossier: DossierFolder() + sep + "BTWaangifte.log".
QString LogPath();

} // namespace vat
