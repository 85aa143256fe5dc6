/*
 * Brings a dossier database up to the layout the program expects, and holds the two windows that
 * start this. A file dossier goes from UpdateDatabaseKasmeer to runUpgrade, which runs the steps,
 * copies missing tables and views from the template, and runs the steps again if tables came in. A
 * server dossier goes from Command2_Click through OfferServerLayout to runServerUpgrade, which
 * runs two SQL scripts and then a fixed list of steps. Failures of steps and scripts collect in a
 * RunResult, so that most work goes on after one and the calling window tells them at the end. The
 * template import needs the shared held connection released first and taken back afterwards.
 */
#include "schema/upgrade/Upgrade.h"

#include "core/Connections.h"
#include "core/DossierDatabase.h"
#include "platform/ui/Errors.h"
#include "core/Globals.h"
#include "core/Iban.h"
#include "core/ServerDatabase.h"
#include "core/UserSettings.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/schema/Ddl.h"
#include "platform/ui/Dialogs.h"
#include "schema/Model.h"
#include "schema/upgrade/Steps.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace upgrade {

using namespace schema;

namespace {

// Read as an SQLite file, whatever its extension says: the import queries its sqlite_master.
const QString kTemplate = QStringLiteral("Omvik_Invoice_Empty.mdb");

using Rows = QVector<QVector<db::Value>>;

// The template is attached for the length of one import.
class Attached : public core::AttachedFile {
public:
    // The name sjabloon given here is the schema name that the SQL texts below spell out, so it
    // cannot change on its own.
    Attached(db::Connection& c, const QString& path)
        : core::AttachedFile(c, path, QStringLiteral("sjabloon"), QStringLiteral("ImportAllObjects"))
    {
    }
};

// Lists the objects of one type in the main or the attached schema. The schema name is put into
// the text because SQL cannot bind an identifier. The underscore is escaped since LIKE takes a
// bare one for any character; SQLite's own tables, such as sqlite_sequence, stay out because they
// cannot be created by copying their statement.
QStringList names(db::Connection& c, const QString& schemaName, const QString& type)
{
    QStringList out;
    for (const auto& r : c.query(QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type = ? "
                                                "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY rowid").arg(schemaName),
                                 {type}).getRows())
        out << r[0].toString();
    return out;
}

// Throws when a row of the table refers to a parent row that is not there, naming the parent of
// the first one found. Callers run it before their commit, so that the throw undoes the whole copy
// of that table.
void checkRelations(db::Connection& c, const QString& table)
{
    const Rows broken = c.query(QStringLiteral("SELECT parent FROM pragma_foreign_key_check(?)"), {table}).getRows();
    if (!broken.isEmpty())
        throw db::Error(db::err::Constraint,
                        QStringLiteral("Tabel %1: rijen verwijzen naar een onbestaande rij in %2.").arg(table, broken[0][0].toString()),
                        QStringLiteral("ImportObject2"));
}

// Carries the AUTOINCREMENT counter over, because copying rows only brings it to the highest key
// present. With a highest key of 7 and a template counter of 12, the next new row gets 13 and not
// 8, so keys of deleted rows are not handed out again. A table without a counter in the template
// is left alone.
void copySequence(db::Connection& c, const QString& from, const QString& to)
{
    const Rows seq = c.query(QStringLiteral("SELECT seq FROM sjabloon.sqlite_sequence WHERE name = ?"), {from}).getRows();
    if (seq.isEmpty())
        return;
    // sqlite_sequence has no unique key on the name, so an upsert is not possible: the update is
    // tried first, and the insert follows only when it touched no row.
    if (c.execute(QStringLiteral("UPDATE main.sqlite_sequence SET seq = ? WHERE name = ?"), {seq[0][0], to}) == 0)
        c.execute(QStringLiteral("INSERT INTO main.sqlite_sequence (name, seq) VALUES (?, ?)"), {to, seq[0][0]});
}

} // namespace

QString programTemplatePath()
{
    return QDir(core::ProgramFolder()).filePath(kTemplate);
}

// Copies the template's tables and views that the dossier lacks, and returns the names of what it
// added. Each table has its own transaction: when one fails, the tables before it stay, and the
// exception ends the import before the later tables and the views. The next run picks up what is
// still missing. Names in leave are passed over whatever their case.
ImportResult importMissing(db::Connection& c, const QString& templatePath, const QStringList& leave)
{
    ImportResult out;
    // Declared ahead of the transactions, so on each way out a transaction ends before the
    // attachment does.
    Attached a(c, templatePath);
    const QStringList have = names(c, QStringLiteral("main"), QStringLiteral("table"));
    for (const QString& t : names(c, QStringLiteral("sjabloon"), QStringLiteral("table"))) {
        if (have.contains(t) || leave.contains(t, Qt::CaseInsensitive))
            continue;
        db::Transaction tx(c);
        // SQLite stores the CREATE text without a schema name, so running it here makes the table
        // in main and not in the attached file.
        c.execute(c.scalar(QStringLiteral("SELECT sql FROM sjabloon.sqlite_master WHERE type = 'table' AND name = ?"), {t})
                      .toString());
        // SELECT * copies by position, which holds because the table was just made from the
        // template's own statement. The one arg fills both places.
        c.execute(QStringLiteral("INSERT INTO main.%1 SELECT * FROM sjabloon.%1").arg(t));
        // A test can throw here, with the rows in place and the indexes still to come, to see that
        // nothing of the table remains.
        stepFaultAt(QStringLiteral("ImportTemplateObjects"), QStringLiteral("import"));
        // Indexes without a statement are the ones SQLite makes itself for primary keys and unique
        // constraints; they came with CREATE TABLE and cannot be made by hand.
        for (const auto& r : c.query(QStringLiteral("SELECT sql FROM sjabloon.sqlite_master WHERE type = 'index' AND tbl_name = ? "
                                                    "AND sql IS NOT NULL ORDER BY rowid"), {t}).getRows())
            c.execute(r[0].toString());
        copySequence(c, t, t);
        // Rows that refer to another table must find their parents by now, so in the template's
        // order a filled parent table has to come before its child.
        checkRelations(c, t);
        tx.commit();
        out.tables << t;
    }
    // Views hold no rows, so each is one CREATE statement without a transaction around it. The
    // leave list does not apply to them.
    const QStringList haveViews = names(c, QStringLiteral("main"), QStringLiteral("view"));
    for (const QString& v : names(c, QStringLiteral("sjabloon"), QStringLiteral("view"))) {
        if (haveViews.contains(v))
            continue;
        c.execute(c.scalar(QStringLiteral("SELECT sql FROM sjabloon.sqlite_master WHERE type = 'view' AND name = ?"), {v})
                      .toString());
        out.queries << v;
    }
    return out;
}

// Copies one named table and returns the name it got in the dossier. Missing there, it comes in
// under its own name; already there, it comes beside the existing one under a dated name, which
// needs the layout model to know the table. An empty result means that nothing was copied: the
// template has no table spelled exactly so, or the dossier has the table and the model does not
// know it.
QString importTable(db::Connection& c, const QString& templatePath, const QString& name, const QDate& today)
{
    Attached a(c, templatePath);
    const QStringList inTemplate = names(c, QStringLiteral("sjabloon"), QStringLiteral("table"));
    // Past this point the name equals one from the template's catalogue, which is what allows it
    // to be put into the SQL texts below.
    if (!inTemplate.contains(name))
        return {};
    const QStringList have = names(c, QStringLiteral("main"), QStringLiteral("table"));
    bool exists = false;
    for (const QString& h : have)
        exists = exists || sameName(h, name);
    const Table* mt = dossierModel().table(name);
    if (!exists) {
        db::Transaction tx(c);
        c.execute(c.scalar(QStringLiteral("SELECT sql FROM sjabloon.sqlite_master WHERE type = 'table' AND name = ?"), {name})
                      .toString());
        c.execute(QStringLiteral("INSERT INTO main.%1 SELECT * FROM sjabloon.%1").arg(name));
        for (const auto& r : c.query(QStringLiteral("SELECT sql FROM sjabloon.sqlite_master WHERE type = 'index' AND tbl_name = ? "
                                                    "AND sql IS NOT NULL ORDER BY rowid"), {name}).getRows())
            c.execute(r[0].toString());
        copySequence(c, name, name);
        checkRelations(c, name);
        tx.commit();
        return name;
    }
    if (!mt)
        return {};
    // Beside the dossier's own table: the same layout under the dated name, its relations
    // pointing where the original's do.
    const QString dated = name + QString::number(today.year()) + QString::number(today.month()) + QString::number(today.day());
    // Relation names get the same suffix as the table. Month and day are not padded, so 7 March
    // 2024 adds 202437.
    QVector<Relation> rels;
    for (const Relation& r : dossierModel().relationsTo(mt->name)) {
        Relation x = r;
        x.name = r.name + QString::number(today.year()) + QString::number(today.month()) + QString::number(today.day());
        rels << x;
    }
    db::Transaction tx(c);
    Table t = *mt;
    // The layout comes from the model but the rows come from the template by position, so both
    // must have the same columns in the same order. If their number differs, the insert fails and
    // the transaction takes the new table away again.
    c.execute(createTableSql(t, rels, Dialect::SQLite, dated));
    c.execute(QStringLiteral("INSERT INTO main.%1 SELECT * FROM sjabloon.%2").arg(dated, name));
    // Each index is taken by value, so pointing it at the dated table leaves the model's own entry
    // as it was.
    for (Index i : dossierModel().indexesOf(mt->name)) {
        i.table = dated;
        c.execute(createIndexSql(i, Dialect::SQLite));
    }
    // The counter is read under the template's name and written under the dated one.
    copySequence(c, name, dated);
    checkRelations(c, dated);
    tx.commit();
    return dated;
}

// Runs the whole upgrade and returns what failed and what the user should know. A failing step,
// password change or import is recorded and not thrown; only an error outside those, such as the
// first connection not opening, reaches the caller.
RunResult runUpgrade()
{
    RunResult result;
    {
        // The block closes this connection before the held one is released and the template is
        // attached.
        db::Connection c = core::OpenDossier();
        result = runSteps(c);
        // A password still stored as typed becomes a hash.
        try {
            runStep(QStringLiteral("ChangePasswords"), c, &result);
        } catch (const std::exception& e) {
            result.failures << StepFailure::of(QStringLiteral("ChangePasswords"), e);
        }
    }
    // The template import works by attaching an SQLite file, so a server dossier ends here.
    if (core::g.gblnSQL)
        return result;
    // The held connection and its open parameters row wait while the template comes in.
    const bool held = core::ConnectionPoolIsOpen();
    core::ConnectionPool(true);
    try {
        db::Connection c = core::OpenDossier();
        // Relations and columns the steps give an imported table come with a second pass.
        // A table whose step failed comes with that step at the next run, filled in as the
        // step fills it; from the template it would come empty and the step would pass it by.
        QStringList leave;
        // When a step failed that the model names as the creator of a table, that table goes on
        // the list and importMissing passes it by.
        for (const StepFailure& f : result.failures)
            for (const Table& t : dossierModel().tables)
                if (t.createdBy == f.step)
                    leave << t.name;
        // Only new tables call for a second pass; new views alone do not.
        if (!importMissing(c, programTemplatePath(), leave).tables.isEmpty()) {
            // The second pass says what the steps left undone.
            const RunResult again = runSteps(c);
            // The second pass replaces the failures of the steps it repeats, so a step that failed
            // for want of a table and now succeeds drops off the list. A failure whose step is
            // unknown or has a negative number is kept, as the second pass does not report on it
            // again.
            QVector<StepFailure> kept;
            for (const StepFailure& f : result.failures) {
                const Step* st = findStep(f.step);
                if (!st || st->number < 0)
                    kept << f;
            }
            result.failures = kept + again.failures;
            // Both passes can leave the same note, so only new ones are added.
            for (const QString& n : again.notes)
                if (!result.notes.contains(n))
                    result.notes << n;
        }
    } catch (const std::exception& e) {
        result.failures << StepFailure::of(QStringLiteral("ImportTemplateObjects"), e);
    }
    // Stands after the try, so the connection is taken back after a failed import as well, and
    // only if it was held at the start.
    if (held)
        core::ConnectionPool(false);
    return result;
}

namespace {

// What the steps leave for the user (accounts to make, columns kept wider), after the run.
void showNotes(const RunResult& r)
{
    if (!r.notes.isEmpty())
        ui::msgBox(r.notes.join('\n'), ui::Buttons::OK, ui::Icon::Information, QStringLiteral("Database update"));
}

} // namespace

// Asks, runs the upgrade and shows the failures and notes itself. The answer tells the caller two
// things: yes is set once the user agreed, and ok when the run ended without failures. The window
// may be null and serves only for the wait cursor.
Answered UpdateDatabaseKasmeer(QWidget* window)
{
    Answered a;
    if (ui::msgBox(QStringLiteral("Uitvoeren ?"), ui::Buttons::YesNo, ui::Icon::None, QStringLiteral("Databasebeheer Update"))
        != ui::Answer::Yes)
        return a;
    a.yes = true;
    if (window)
        window->setCursor(Qt::WaitCursor);
    try {
        const RunResult r = runUpgrade();
        a.ok = r.ok();
        // The cursor goes back before the first box opens, so the user does not answer under a
        // wait cursor.
        if (window)
            window->unsetCursor();
        if (!r.ok()) {
            // The steps that report their own failure, each in its box, then what failed.
            for (const StepFailure& f : r.failures)
                if (f.box)
                    ui::showError(f.title, f.number, f.description);
            // A failure that had its own box is listed here too, so this box gives the full list.
            QStringList failed;
            for (const StepFailure& f : r.failures)
                failed << f.step + QStringLiteral(" (") + f.message + QStringLiteral(")");
            ui::msgBox(QStringLiteral("Niet uitgevoerd:\n") + failed.join('\n')
                           + QStringLiteral("\n\nVerhelp de oorzaak en voer de update opnieuw uit."),
                       ui::Buttons::OK, ui::Icon::Exclamation, QStringLiteral("Database update"));
        }
        showNotes(r);
    } catch (const std::exception& e) {
        if (window)
            window->unsetCursor();
        ui::showError(QStringLiteral("UpdateDatabaseKasmeer"), e);
    }
    return a;
}

// Runs the two scripts in order, each in its own transaction, and then the steps. A failing script
// ends the run with false, since the steps build on its tables, while an earlier script stays
// committed. A failing step is recorded and the next one still runs. Without a result to write to,
// step failures are not reported, and true then says only that both scripts ran. Pass an empty
// result, because failures already in it also give false.
bool runServerUpgrade(db::Connection& c, const QString& folder, RunResult* result)
{
    for (const char* file : {"VeloraUpdate.sql", "DocumentHoofdingen.sql"}) {
        const QString name = QString::fromLatin1(file);
        QFile f(QDir(folder).filePath(name));
        try {
            if (!f.open(QIODevice::ReadOnly))
                throw db::Error(53, QStringLiteral("Bestand niet gevonden: %1").arg(f.fileName()), name);
            db::Transaction tx(c);
            c.executeScript(QString::fromUtf8(f.readAll()));
            tx.commit();
        } catch (const std::exception& e) {
            if (result)
                result->failures << StepFailure::of(name, e);
            return false;
        }
    }
    // The VAT and Intrastat side databases are files of the data and dossier folders for a
    // server dossier too: no script makes them.
    for (const char* step : {"ChangePasswords", "CreateIntervat", "CreateIntrastat", "UpdateIntervat",
                             "UpdateDossierVersienummer", "AddBTWcode_VerkoopES", "AddBTWsysteem_InkoopES",
                             "UpdateBeveiligdeRekeningen", "UpdateSaldiRelaties", "UpdateUniekeSleutels", "UpdateReferenties"}) {
        try {
            runStep(QString::fromLatin1(step), c, result);
        } catch (const std::exception& e) {
            if (result)
                result->failures << StepFailure::of(QString::fromLatin1(step), e);
        }
    }
    return !result || result->ok();
}

// Returns true only when the database holds a dossier, either found or just created. It refuses a
// database with other tables and offers to create the layout in an empty one. In each case that
// gives false the user has already seen a box, so the caller can stop without a message.
bool OfferServerLayout(db::Connection& c)
{
    const QString cs = c.connectionString();
    const QString db = core::ServerDatabaseName(cs), host = core::ServerHostName(cs);
    const QString title = QStringLiteral("Server dossier");
    if (core::HoldsDossier(c))
        return true;
    // Checked before the question, so that the layout script is never offered for a database that
    // is in use for something else.
    if (!core::HoldsNoTables(c)) {
        ui::msgBox(QStringLiteral("De database \"%1\" op %2 bevat geen dossier van dit programma, wel andere tabellen.\n"
                                  "Verbeter 'Initial Catalog' in de instelling ConnectionSQL, of laad velora_server.sql "
                                  "in een lege database.")
                       .arg(db, host),
                   ui::Buttons::OK, ui::Icon::Critical, title);
        return false;
    }
    const ui::Answer a = ui::msgBox(
        QStringLiteral("De database \"%1\" op %2 bevat geen dossier: de tabellen van het programma ontbreken.\n\n"
                       "Nu de tabellen aanmaken uit velora_server.sql (in één transactie)?")
            .arg(db, host),
        ui::Buttons::YesNo, ui::Icon::Question, title);
    if (a != ui::Answer::Yes) {
        ui::msgBox(QStringLiteral("Er is niets aangemaakt. De tabellen kunnen ook geladen worden met psql, vanuit de "
                                  "programmamap en als de gebruiker van het programma:\n%1")
                       .arg(ServerScriptCommand(cs)),
                   ui::Buttons::OK, ui::Icon::Information, title);
        return false;
    }
    try {
        core::CreateServerLayout(c, core::ServerScriptPath());
    } catch (const std::exception& e) {
        ui::showError(QStringLiteral("CreateServerLayout"), e);
        return false;
    }
    return true;
}

// Compares the server's catalogue with the layout model and only reads. It reports missing tables,
// columns and views, missing unique indexes, missing relations, objects on which the role lacks
// rights, and the owner of the dossier table. Names are compared in lower case, as PostgreSQL
// folds unquoted names that way.
ServerLayout CheckServerLayout(db::Connection& c)
{
    ServerLayout out;
    const Model& m = dossierModel();
    // The catalogue, not information_schema: that one hides what the role may not read.
    QHash<QString, QSet<QString>> have;       // table or view -> its columns, lower case
    // The attnum test leaves out system columns, and attisdropped leaves out dropped ones, whose
    // catalogue rows remain. The kinds r, p and v are ordinary tables, partitioned tables and
    // views. The left join keeps a table that has no columns at all.
    for (const auto& r : c.query(QStringLiteral("SELECT c.relname, a.attname FROM pg_catalog.pg_class c JOIN "
                                                "pg_catalog.pg_namespace n ON n.oid = c.relnamespace LEFT JOIN "
                                                "pg_catalog.pg_attribute a ON a.attrelid = c.oid AND a.attnum > 0 AND NOT "
                                                "a.attisdropped WHERE n.nspname = current_schema() AND c.relkind IN ('r', 'p', "
                                                "'v')"))
                             .getRows()) {
        have[r[0].toString()].insert(r[1].toString());
    }
    QStringList names;
    for (const Table& t : m.tables) {
        const QString name = t.name.toLower();
        names << name;
        // A missing table is reported once by its name, without a line for each of its columns.
        if (!have.contains(name)) {
            out.missing << t.name;
            continue;
        }
        for (const Column& col : t.columns)
            if (!have[name].contains(col.name.toLower()))
                out.missing << t.name + QLatin1Char('.') + col.name;
    }
    for (const StoredQuery& q : m.queries) {
        names << q.name.toLower();
        if (!have.contains(q.name.toLower()))
            out.missing << q.name;
    }
    // Keys and relations are only judged when their columns exist. A missing column is already in
    // the missing list and would otherwise show up again as a missing key.
    auto present = [&](const QString& table, const QStringList& columns) {
        for (const QString& col : columns)
            if (!have.value(table.toLower()).contains(col.toLower()))
                return false;
        return true;
    };
    // An index name is unique within a PostgreSQL schema, so the name alone will do as a key.
    QSet<QString> indexes, relations;
    for (const auto& r : c.query(QStringLiteral("SELECT indexname FROM pg_catalog.pg_indexes WHERE schemaname = current_schema()"))
                             .getRows())
        indexes.insert(r[0].toString().toLower());
    // A constraint name is unique only within its table, so relations are kept as
    // table.constraint. The table is the one that holds the foreign key, which the model calls
    // foreignTable.
    for (const auto& r : c.query(QStringLiteral("SELECT c.relname, k.conname FROM pg_catalog.pg_constraint k JOIN pg_catalog.pg_class c "
                                                "ON c.oid = k.conrelid WHERE k.contype = 'f' AND k.connamespace = "
                                                "current_schema()::regnamespace"))
                             .getRows())
        relations.insert((r[0].toString() + '.' + r[1].toString()).toLower());
    // A missing index that is not unique goes unreported: it costs speed, while a unique one
    // guards the data. The search goes by name, but the report gives the fields, as in Table.a+b.
    for (const Index& i : m.indexes)
        if (i.unique && present(i.table, i.fields) && !indexes.contains(physicalIndexName(i.table, i.name).toLower()))
            out.keys << i.table + QLatin1Char('.') + i.fields.join(QLatin1Char('+'));
    for (const Relation& r : m.relations)
        if (present(r.table, {r.field}) && present(r.foreignTable, {r.foreignField})
            && !relations.contains((r.foreignTable + '.' + r.name).toLower()))
            out.relations << r.foreignTable + QLatin1Char('.') + r.foreignField;
    // Tables are written, views only read; the key counters are read after each insert.
    for (const auto& r :
         c.query(QStringLiteral("SELECT c.relname, c.relkind, has_table_privilege(c.oid, 'SELECT') AND (c.relkind = 'v' OR "
                                "(has_table_privilege(c.oid, 'INSERT') AND has_table_privilege(c.oid, 'UPDATE') AND "
                                "has_table_privilege(c.oid, 'DELETE'))) FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n "
                                "ON n.oid = c.relnamespace WHERE n.nspname = current_schema() AND c.relkind IN ('r', 'p', 'v') "
                                "UNION ALL SELECT t.relname, 'S', has_sequence_privilege(s.oid, 'USAGE') FROM pg_catalog.pg_class s "
                                "JOIN pg_catalog.pg_depend d ON d.objid = s.oid AND d.classid = 'pg_catalog.pg_class'::regclass "
                                "AND d.refclassid = 'pg_catalog.pg_class'::regclass JOIN pg_catalog.pg_class t ON t.oid = "
                                "d.refobjid JOIN pg_catalog.pg_namespace n ON n.oid = t.relnamespace WHERE s.relkind = 'S' AND "
                                "n.nspname = current_schema() "
                                "UNION ALL SELECT 'dbo', 'n', has_schema_privilege(n.oid, 'USAGE') FROM pg_catalog.pg_namespace n "
                                "WHERE n.nspname = 'dbo' ORDER BY 1, 2"))
             .getRows()) {
        const QString name = r[0].toString(), kind = r[1].toString();
        // Tables and views outside the model do not count. The dbo schema row has kind n and is
        // let through by that, since its name is not in the list. A table with SELECT but without
        // DELETE is denied; a view needs SELECT only.
        if (r[2].toBool() || (kind != QLatin1String("n") && !names.contains(name)))
            continue;
        // A sequence is listed under the table that uses it, so the suffix tells a denied counter
        // from a denied table.
        out.denied << (kind == QLatin1String("S") ? name + QStringLiteral(" (teller)") : name);
    }
    // to_regclass gives NULL for a missing table where a cast to regclass would raise an error, so
    // a database without a dossier still gets its report.
    out.owner = c.scalar(QStringLiteral("SELECT pg_get_userbyid(c.relowner) FROM pg_catalog.pg_class c WHERE c.oid = "
                                        "to_regclass('dossier')"))
                    .toString();
    return out;
}

// Builds the psql line a user can run to load the layout by hand. It takes host, port, database
// and user from the connection string; a password in it is not carried over.
QString ServerScriptCommand(const QString& connection)
{
    // A libpq value with a blank or a quote goes in single quotes, as psql reads it.
    auto value = [](const QString& v) {
        if (!v.isEmpty() && !v.contains(QLatin1Char(' ')) && !v.contains(QLatin1Char('\\')) && !v.contains(QLatin1Char('\'')))
            return v;
        QString q = v;
        // Backslashes are doubled before the quotes are escaped; the other way round, the
        // backslash added for a quote would be doubled too. So o'k becomes 'o\'k', and an empty
        // value becomes ''.
        q.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('\''), QLatin1String("\\'"));
        return QLatin1Char('\'') + q + QLatin1Char('\'');
    };
    QStringList parts{QStringLiteral("host=") + value(core::ServerHostName(connection))};
    QString port;
    // A string that cannot be parsed leaves the port empty, which gives a command without a port.
    try {
        port = db::ConnectionString::parse(connection).value(QStringLiteral("Port")).trimmed();
    } catch (const db::Error&) {
    }
    if (!port.isEmpty() && port != QLatin1String("5432"))
        parts << QStringLiteral("port=") + value(port);
    const QString db = core::ServerDatabaseName(connection), user = core::ServerUserName(connection);
    // An unknown database name becomes a placeholder for the user to fill in.
    parts << QStringLiteral("dbname=") + value(db.isEmpty() ? QStringLiteral("<database>") : db);
    if (!user.isEmpty())
        parts << QStringLiteral("user=") + value(user);
    // With -1 the script is one transaction and ON_ERROR_STOP ends it at the first error, so a
    // failed load leaves no half layout.
    return QStringLiteral("psql \"%1\" -1 -v ON_ERROR_STOP=1 -f velora_server.sql").arg(parts.join(QLatin1Char(' ')));
}

void ImportTabel()
{
    const std::optional<QString> typed = ui::inputBox(QStringLiteral("Tabelnaam:"), QStringLiteral("Tabel importeren"));
    if (!typed || typed->isEmpty())
        return;
    QString copied;
    // A server dossier has nothing to release here: it is turned down inside the try, so that the
    // refusal is shown like other errors.
    const bool held = !core::g.gblnSQL && core::ConnectionPoolIsOpen();
    if (held)
        core::ConnectionPool(true);
    try {
        if (core::g.gblnSQL)
            throw db::Error(db::err::Generic, QStringLiteral("Een tabel importeren kan alleen in een bestandsdossier."),
                            QStringLiteral("ImportObject"));
        db::Connection c = core::OpenDossier();
        // Only a name of the template's own list reaches the database.
        copied = importTable(c, programTemplatePath(), *typed, QDate::currentDate());
    } catch (const std::exception& e) {
        ui::showError(QStringLiteral("ImportObject"), e);
    }
    // The connection opened in the try is closed by now, and the held one comes back after an
    // error too.
    if (held)
        core::ConnectionPool(false);
    if (!copied.isEmpty())
        ui::msgBox(QStringLiteral("Uitgevoerd"), ui::Buttons::OK, ui::Icon::Information, QStringLiteral("Rapport importeren"));
    else
        ui::msgBox(QStringLiteral("Geen tabel %1 in het sjabloon: niets geïmporteerd.").arg(*typed), ui::Buttons::OK,
                   ui::Icon::Exclamation, QStringLiteral("Rapport importeren"));
}

// ---- windows ----------------------------------------------------------------------------

FrmUpdateKasmeer::FrmUpdateKasmeer(QWidget* parent) : ui::Form(parent)
{
    setWindowTitle(QStringLiteral("Updaten van de database"));
    auto* menu = new QMenuBar(this);
    MnuAfsluiten = menu->addAction(QStringLiteral("&Afsluiten"));
    MnuConvertieIBAN_BIC = menu->addAction(QStringLiteral("Convertie IBAN en BIC"));
    Label1 = new QLabel(QStringLiteral("OPGELET:"), this);
    Label2 = new QLabel(QStringLiteral("* voer dit uit voor ELK dossier."), this);
    Label3 = new QLabel(QStringLiteral("* netwerkgebruikers: alle overige werkstations moeten dicht zijn !"), this);
    Label4 = new QLabel(QStringLiteral("* indien u ook module facturatie hebt, voer dit dan uit via de module facturatie."), this);
    CmdOK = new QPushButton(QStringLiteral("Uitvoeren"), this);
    auto* lay = new QVBoxLayout(this);
    // The menu bar sits in the layout's own menu place, above the labels.
    lay->setMenuBar(menu);
    for (QLabel* l : {Label1, Label2, Label3, Label4})
        lay->addWidget(l);
    lay->addWidget(CmdOK);
    connect(CmdOK, &QPushButton::clicked, this, [this] { CmdOK_Click(); });
    connect(MnuAfsluiten, &QAction::triggered, this, [this] { unload(); });
    connect(MnuConvertieIBAN_BIC, &QAction::triggered, this, [] {
        if (ui::msgBox(QStringLiteral("Uitvoeren ?"), ui::Buttons::YesNo, ui::Icon::None,
                       QStringLiteral("Convertie banknummer naar IBAN en BIC")) == ui::Answer::Yes)
            core::ConvertToIBANandBIC();
    });
}

// Only success is told here; UpdateDatabaseKasmeer has shown failures already, and a declined
// question needs no message.
void FrmUpdateKasmeer::CmdOK_Click()
{
    const Answered a = UpdateDatabaseKasmeer(this);
    if (a.yes && a.ok)
        ui::msgBox(QStringLiteral("Uitgevoerd !"), ui::Buttons::OK, ui::Icon::Information, QStringLiteral("Database update"));
}

FrmSQLCMD::FrmSQLCMD(QWidget* parent) : ui::Form(parent)
{
    setWindowTitle(QStringLiteral("SQL : updaten database"));
    auto* menu = new QMenuBar(this);
    MnuAfsluiten = menu->addAction(QStringLiteral("&Afsluiten"));
    MnuConvertieIBAN_BIC = menu->addAction(QStringLiteral("Convertie IBAN en BIC"));
    Command2 = new QPushButton(QStringLiteral("Update database (SQL)"), this);
    Label2 = new QLabel(QStringLiteral("Als de database niet automatisch kan upgedate worden a.h.v. 1 van bovenstaande knoppen, "
                                       "kopieer dan de inhoud van het bestand VeloraUpdate.sql in een nieuwe Query en voer dit "
                                       "uit. Voor PostgreSQL gaat dat met psql, vanuit de programmamap:\n"
                                       "psql -1 -v ON_ERROR_STOP=1 -d <database> -f VeloraUpdate.sql -f DocumentHoofdingen.sql"),
                        this);
    Label2->setWordWrap(true);
    Label2->setTextInteractionFlags(Qt::TextSelectableByMouse); // the psql line can be copied
    auto* lay = new QVBoxLayout(this);
    lay->setMenuBar(menu);
    lay->addWidget(Command2);
    lay->addWidget(Label2);
    resize(520, 180);
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(MnuAfsluiten, &QAction::triggered, this, [this] { unload(); });
    connect(MnuConvertieIBAN_BIC, &QAction::triggered, this, [] {
        if (ui::msgBox(QStringLiteral("Uitvoeren ?"), ui::Buttons::YesNo, ui::Icon::None,
                       QStringLiteral("Convertie banknummer naar IBAN en BIC")) == ui::Answer::Yes)
            core::ConvertToIBANandBIC();
    });
}

// Opens the dossier, makes sure its tables exist and runs the server upgrade. The wait cursor is
// dropped around OfferServerLayout, which may ask the user something, and is set again for the
// scripts. The return value of runServerUpgrade is not needed, because r holds the same failures.
void FrmSQLCMD::Command2_Click()
{
    setCursor(Qt::WaitCursor);
    RunResult r;
    try {
        db::Connection c = core::OpenDossier();
        // The update scripts bring a dossier's tables up to date; they cannot make them.
        unsetCursor();
        // The cursor is already back to normal here, so leaving early needs no clean-up.
        if (!OfferServerLayout(c))
            return;
        setCursor(Qt::WaitCursor);
        runServerUpgrade(c, core::ProgramFolder(), &r);
    } catch (const std::exception& e) {
        r.failures << StepFailure::of(QStringLiteral("Command2_Click"), e);
    }
    unsetCursor();
    showNotes(r);
    if (!r.ok()) {
        // Each line is the script or step with its message in brackets, for instance
        // VeloraUpdate.sql (53:Bestand niet gevonden: ...) when that script is not in the program
        // folder.
        QStringList failed;
        for (const StepFailure& f : r.failures)
            failed << f.step + QStringLiteral(" (") + f.message + QStringLiteral(")");
        ui::msgBox(QStringLiteral("Niet uitgevoerd:\n") + failed.join('\n'), ui::Buttons::OK, ui::Icon::Exclamation,
                   QStringLiteral("SQL : updaten database"));
    }
}

} // namespace upgrade
