#pragma once
// The domestic payment run: the open purchase documents copied into a scratch table of the
// run's work connection, ticked there, completed as transfer lines and written as the
// 128-character bank transfer file or printed, after which the paid documents are marked.
// Widget-free: the windows call these and show what they return or throw.
#include "payments/scratch/ScratchTable.h"
#include "platform/db/Value.h"

#include <QDate>
#include <QSet>
#include <QString>
#include <QVector>
#include <memory>
#include <optional>

namespace domestic {

namespace steps {
inline constexpr const char* Printout = "LeveranciersOverschrijvingen";
inline constexpr const char* Earlier = "StatusOverschrijving2";
inline constexpr const char* Status = "StatusOverschrijving";
}

// The listing table kept after a listing, one set of rows per user.
inline const QString kListingTable = QStringLiteral("Overschrijvingen");

enum class Sort { Naam = 0, Factuurnr = 1, Vervaldag = 2 };

// The open purchase documents outside "DWRL", also those of a SEPA order, with the sum of their
// payments and the supplier's bank number; due dates bounded when given (bound parameters).
QString SelectionSql(const db::Dialect& d, const std::optional<QDate>& van, const std::optional<QDate>& tot, db::Params& p);

// One run's scratch table, filled from the dossier at creation.
class Run {
public:
    // Payment mode: a temporary table of its own. Listing mode (`listing`): this user's rows of
    // the kept table "Overschrijvingen", replaced by a new selection over the due-date range.
    // No open document: the table is made all the same and stays empty.
    static std::unique_ptr<Run> select(bool listing, const std::optional<QDate>& van, const std::optional<QDate>& tot);
    // Listing mode without a new selection: this user's kept rows.
    static std::unique_ptr<Run> kept();

    db::Connection& work() { return table_->connection(); }
    const QString& table() const { return table_->name(); }
    bool listing() const { return listing_; }
    // The user's rows filter ("" in payment mode), to append after a WHERE.
    QString ownRows() const;
    db::Params ownParams() const;

    struct Row {
        qint64 id = 0;
        db::Value refnr, naam, soort, factuurnr, datum, vervaldag, statusOverschrijving, bedrag, betaald, saldo, info;
        bool selectie = false;
    };
    QVector<Row> rows(Sort sort);
    void tick(qint64 id, bool on);
    // The total of the ticked open amounts, rounded.
    double tickedTotal(int decimals);

    // The documents this run marked at its own completions.
    QSet<qint64>& ownMarks() { return ownMarks_; }

private:
    Run() = default;
    std::unique_ptr<payments::ScratchTable> table_;
    bool listing_ = false;
    qint32 user_ = 0;
    QSet<qint64> ownMarks_;
};

// A list line in fixed columns as of `today`.
QString ListLine(const Run::Row& r, const QDate& today);
QString ListHeader();

// ---- Transfer lines (step 2) ----------------------------------------------------------------

struct Line {
    qint64 id = 0;                          // scratch row
    qint64 leveranciersID = 0;
    db::Value refnr;
    QString naam;
    db::Value inkoopboekMasterID;           // null: a manual line
    db::Value saldo;
    db::Value banknr;
    db::Value info;
    db::Value factuurnr;
};

// The ticked lines in the order StrippedNaam, Boekmaand, Factuurnr (manual lines first).
QVector<Line> TickedLines(Run& run);
// Writes the edited columns of one line to the scratch table.
void SaveLine(Run& run, const Line& l);
// Appends a manual line for a supplier.
qint64 AddManualLine(Run& run, qint64 leveranciersID, const QString& naam, double bedrag, const QString& banknr,
                     const QString& info);

struct Message {
    QString text;
    int row = -1;
    QString title = QStringLiteral("Overschrijvingen");
};
// The checks before the output step, in order; empty when the lines may go on.
QVector<Message> CheckLines(const QVector<Line>& lines);
// The checks of a manual line ("Opslaan").
QVector<Message> CheckManualLine(qint64 leveranciersID, const QString& banknr, const QString& bedrag);
double LinesTotal(const QVector<Line>& lines, int decimals);

// ---- The bank file ----------------------------------------------------------------------------

struct Transfer {
    qint64 leveranciersID = 0;
    db::Value refnr;
    QString naam;
    QString account;                        // twelve digits
    double amount = 0;
    QString message;
    int kind = 3;                           // 3 free, 8 structured
    QString invoiceNumbers;
    QVector<qint64> documents;
};
// Consecutive free lines of one supplier make one transfer; a structured line one of its own.
// Structured: what sepa::StructuredReference reads (also between "+++" or "***"), written as
// its twelve digits.
QVector<Transfer> GroupTransfers(const QVector<Line>& lines);

struct Ordering {
    QString banknr;                         // "###-#######-##"
    QDate execution;
    QDate created;
    QString dossiernaam, adres, woonplaats;
    db::Value btwnr;
};
// The 128-character records, each ended by CR LF, in Windows-1252. Refused (naming it) on a
// transfer of 0 or less, more than 9,999 records, or a number too wide for its field.
QByteArray BankFile(const Ordering& o, const QVector<Transfer>& transfers);

// ---- The output step (step 3) -----------------------------------------------------------------

struct Output {
    bool toFile = true;
    QString fileName = QStringLiteral("BETALING");
    QString datum;                          // as typed
    QString banknr;                         // as typed
    QString copyFolder;                     // folder the file is copied to ("" none)
};
// The checks of "Voltooien", in order; empty when the run may complete. With a file, its name
// in `dossierFolder` and in the copy folder passes core::CheckOutputFile.
QVector<Message> CheckOutput(const Output& o, const QString& dossierFolder);

struct Completion {
    QString writtenFile;                    // in the dossier folder ("" with the printer)
    QString copiedFile;
    QString copyError;                      // the copy failed: the file is in the dossier folder only
    int transfers = 0;
};
// Checks every line and document, writes the file aside and renames it, copies it, then fills
// the printout table and marks the documents in one transaction. With the printer, the caller
// prints between `prepare` and `finish`; here `complete` does both for the file.
Completion Complete(Run& run, const Output& o, const QString& dossierFolder);

// The parts of Complete, for the printer: checked transfers, then the transaction.
QVector<Transfer> Prepare(Run& run, const Output& o);
void Finish(Run& run, const QVector<Transfer>& transfers);

} // namespace domestic
