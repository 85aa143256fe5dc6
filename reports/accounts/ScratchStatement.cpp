/*
 * Copies an account statement into a temporary table on the work connection, while the statement
 * itself is read from the dossier connection. The build step computes the rows in memory, creates
 * and fills the table, then deletes settled documents if asked; the rows can be read back after
 * that. The table name is the shared state: empty means there is no table, and it is set once
 * creation has succeeded.
 */
#include "reports/accounts/ScratchStatement.h"

#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"

#include <QRandomGenerator>

namespace reports::accounts {

namespace {

// Verwijder is missing from the INSERT, so it stays null until a settled document is marked; Rij
// keeps the order in which rows were written.
const char* kColumns =
    "Naam VARCHAR(50), Refnr INTEGER, Telefoonnr VARCHAR(20), Banknr VARCHAR(34), DagboekenID INTEGER, BoekmaandenID INTEGER, "
    "Boekmaand DATE, DocumentTypesID INTEGER, Soort VARCHAR(1), Factuurnr INTEGER, Datum DATE, Vervaldag DATE, Info VARCHAR(50), "
    "Bedrag DOUBLE PRECISION, Openst VARCHAR(1), Betaald DOUBLE PRECISION, DatumBetaald DATE, Code VARCHAR(8), Volgnr INTEGER, "
    "Saldo DOUBLE PRECISION, Verwijder INTEGER, InfoBetaald VARCHAR(50), MasterID INTEGER, Rij INTEGER";

using F = StatementRow;
// These fields fill the first 20 placeholders of the INSERT by position, so both lists must change
// together. BedragBetaald lands in the column called Betaald.
const F::Field kOrder[] = {F::Naam, F::Refnr, F::Telefoonnr, F::Banknr, F::DagboekenID, F::BoekmaandenID, F::Boekmaand,
                           F::DocumentTypesID, F::Soort, F::Factuurnr, F::Datum, F::Vervaldag, F::Info, F::Bedrag, F::Openst,
                           F::BedragBetaald, F::DatumBetaald, F::Code, F::Volgnr, F::Saldo};

} // namespace

ScratchStatement::ScratchStatement(db::Connection& work) : work_(work) {}

ScratchStatement::~ScratchStatement()
{
    // A destructor that lets an exception out ends the program, so a failed drop stops here.
    try {
        drop();
    } catch (const db::Error&) {
        // the connection going takes the table with it
    }
}

void ScratchStatement::drop()
{
    if (name_.isEmpty())
        return;
    const QString n = name_;
    // Cleared before the statement runs: if the drop fails, a second call does not try the same
    // table again.
    name_.clear();
    if (work_.isOpen())
        work_.execute(work_.dialect().dropTemporaryTable(n));
}

bool ScratchStatement::build(db::Connection& dossier, const StatementRequest& r, int soortLijst, bool openstaand)
{
    // The previous table goes first, so a false return leaves no old statement to be read by
    // mistake.
    drop();
    const QVector<StatementRow> rows = BuildStatement(dossier, r, soortLijst == 2);
    if (rows.isEmpty())
        return false;
    const db::Dialect d = work_.dialect();
    // a temporary table is this connection's own; a clash can only be with an earlier table of
    // this same connection, and drawing again avoids it
    for (int attempt = 0; name_.isEmpty(); ++attempt) {
        const QString n = QStringLiteral("tmp%1").arg(QRandomGenerator::global()->bounded(10000000));
        try {
            work_.execute(d.createTemporaryTable() + QLatin1Char(' ') + n + QStringLiteral(" (") + QString::fromLatin1(kColumns) +
                          QLatin1Char(')'));
            name_ = n;
        } catch (const db::Error&) {
            // Six attempts in total, counted 0 to 5; the error of the last one reaches the caller.
            // Another cause than a name clash is retried too and surfaces the same way.
            if (attempt >= 5)
                throw;
        }
    }
    const QString insert = QStringLiteral("INSERT INTO %1 (Naam, Refnr, Telefoonnr, Banknr, DagboekenID, BoekmaandenID, Boekmaand, "
                                          "DocumentTypesID, Soort, Factuurnr, Datum, Vervaldag, Info, Bedrag, Openst, Betaald, "
                                          "DatumBetaald, Code, Volgnr, Saldo, InfoBetaald, MasterID, Rij) VALUES "
                                          "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                               .arg(name_);
    int rij = 0;
    for (const StatementRow& row : rows) {
        db::Params p;
        for (F::Field f : kOrder)
            p << row[f];
        // MasterID is filled on payment rows as well, where the document columns are blank, so
        // removing a document takes its payment rows along.
        p << row[F::InfoBetaald] << row[F::MasterID] << ++rij;
        work_.execute(insert, p);
    }
    // A full statement has no cut-off to be settled at, so nothing is removed from it.
    if (openstaand && !r.volledig) {
        for (const qint64 id : SettledDocuments(rows, r.decimals))
            work_.execute(QStringLiteral("UPDATE %1 SET Verwijder = %2 WHERE MasterID = ?").arg(name_, d.trueLiteral()), {id});
        work_.execute(QStringLiteral("DELETE FROM %1 WHERE Verwijder = %2").arg(name_, d.trueLiteral()));
    }
    // Also true when the removal has emptied the table; rows() then returns no records.
    return true;
}

db::Recordset ScratchStatement::rows() const
{
    // Reached before a first build, after drop(), and after a build that found nothing.
    if (name_.isEmpty())
        throw db::Error(3078, QStringLiteral("Geen tijdelijke tabel"));
    return work_.query(QStringLiteral("SELECT * FROM %1 ORDER BY Naam, Refnr, Rij").arg(name_));
}

} // namespace reports::accounts
