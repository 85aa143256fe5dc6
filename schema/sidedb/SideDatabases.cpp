/*
 * Creates the SQLite databases for VAT declarations, VAT listings, intra-community listings and
 * Intrastat, and brings existing ones up to the layout held in code. Each layout is a FileModel,
 * built on first use and then shared by the code that creates, compares and migrates. Ensure()
 * takes one file through these steps: an absent file is filled under a temporary name and then
 * renamed, an existing one is compared with its model, and only one that differs is migrated and
 * compared again. Results and errors collect in an Outcome, so a failure in one file does not keep
 * the next from being handled.
 */
#include "schema/sidedb/SideDatabases.h"

#include "core/Connections.h"
#include "core/SideConnection.h"
#include "core/Globals.h"
#include "platform/db/Connection.h"
#include "platform/files/FileWrite.h"
#include "platform/schema/Ddl.h"
#include "platform/schema/Editor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sidedb {

using schema::Column;
using schema::ColType;
using schema::Relation;
using schema::Table;

namespace {

// Lets a column be written as one chained expression, since each setter changes the held Column
// and returns the same object: C("Jaar", T::Long).req(). A Boolean starts with the default false,
// which a later def() can replace. Width stays 0 where none is given.
struct C {
    Column c;
    C(const char* name, ColType t, int w = 0)
    {
        c.name = QString::fromLatin1(name);
        c.type = t;
        c.width = w;
        c.createdBy = QStringLiteral("sidedb");
        if (t == ColType::Boolean)
            c.defaultValue = false;
    }
    C& req() { c.required = true; return *this; }
    // Differs from req(), which rules out null: this rules out the empty string. BTWnr in a
    // declaration uses both, so it must hold at least one character.
    C& noEmpty() { c.allowEmpty = false; return *this; }
    C& def(const db::Value& v) { c.defaultValue = v; return *this; }
};

Table table(const char* name, std::initializer_list<C> cols)
{
    Table t;
    t.name = QString::fromLatin1(name);
    t.createdBy = QStringLiteral("sidedb");
    for (const C& c : cols)
        t.columns << c.c;
    // The first column listed becomes the primary key, so the AutoKey must come first and the list
    // must not be empty, as first() needs an element.
    t.primaryKey = t.columns.first().name;
    // The key's index bears the key column's name.
    t.primaryIndexName = t.primaryKey;
    return t;
}

// The key column has the same name on both sides: with one "Aangever", many "BTWlisting" and field
// "AangeverID", BTWlisting.AangeverID points at Aangever.AangeverID. Swapping one and many would
// turn the reference round without any compile error, as both are plain strings.
Relation relation(const char* name, const char* one, const char* many, const char* field, bool cascade)
{
    Relation r;
    r.name = QString::fromLatin1(name);
    r.table = QString::fromLatin1(one);
    r.field = QString::fromLatin1(field);
    r.foreignTable = QString::fromLatin1(many);
    r.foreignField = r.field;
    r.cascadeDelete = cascade;
    r.createdBy = QStringLiteral("sidedb");
    return r;
}

using T = ColType;

Table aangever()
{
    return table("Aangever", {
        C("AangeverID", T::AutoKey),
        C("BTWnr_aangever", T::Text, 27),
        C("Naam", T::Text, 200),
        C("Adres", T::Text, 200),
        C("Postnr", T::Text, 4),
        C("Gemeente", T::Text, 184),
        C("eMail", T::Text, 50),
        C("Telefoonnr", T::Text, 20),
        C("LaatsteAangifteBestand", T::Text, 255),
    });
}

// The dossier's own data at the head of every declaration.
QVector<C> declarant()
{
    // Name, address and contact details are stored in the declaration as well as in Aangever, so a
    // declaration keeps its own values when the Aangever row changes. The widths match those in
    // aangever(); change them together or a copied value may no longer fit.
    return {
        C("AangeverID", T::Long).req(),
        C("BTWnr", T::Text, 27).req().noEmpty(),
        C("Naam", T::Text, 200),
        C("Adres", T::Text, 200),
        C("Postnr", T::Text, 4),
        C("Gemeente", T::Text, 184),
        C("eMail", T::Text, 50),
        C("Telefoonnr", T::Text, 20),
        C("ReferentieOntvangstbewijs", T::Text, 50),
    };
}

Table withDeclarant(const char* name, const char* key, const QVector<C>& rest)
{
    // Only the key goes through table(), which makes it the primary key. The declarant's columns
    // and then the table's own are appended afterwards, so the order is key, declarant, rest.
    Table t = table(name, {C(key, T::AutoKey)});
    for (const C& c : declarant())
        t.columns << c.c;
    for (const C& c : rest)
        t.columns << c.c;
    return t;
}

} // namespace

const FileModel& btwAangifteModel()
{
    // A function-local static is built once, on the first call, also when threads call at the same
    // time. The returned reference stays valid until the program ends, which intervatModels()
    // relies on when it hands out pointers.
    static const FileModel m = [] {
        QVector<C> rest{C("Terugbetaling", T::Boolean), C("Betaalformulieren", T::Boolean),
                        C("Kwartaal", T::Integer).def(0), C("Maand", T::Integer).def(0), C("Jaar", T::Integer)};
        // Each name becomes a Double column without a default, so a box nobody filled in is null
        // and can be told apart from one holding 0.
        for (const char* d : {"D0", "D1", "D2", "D3", "D44", "D45", "D46", "D47", "D48", "D49", "D54", "D55", "D56",
                              "D57", "D59", "D61", "D62", "D63", "D64", "D71", "D72", "D81", "D82", "D83", "D84", "D85",
                              "D86", "D87", "D88", "D91"})
            rest << C(d, T::Double);
        rest << C("Datum", T::Date) << C("ClientListingNihil", T::Boolean).req() << C("Comment", T::Memo)
             << C("Verwerkt", T::Boolean) << C("GebruikersID", T::Long);
        FileModel f;
        f.fileName = QStringLiteral("BTWaangifte.mdb");
        f.tables << aangever() << withDeclarant("BTWaangifte", "BTWaangifteID", rest);
        f.relations << relation("AangeverBTWaangifte", "Aangever", "BTWaangifte", "AangeverID", false);
        return f;
    }();
    return m;
}

const FileModel& btwListingModel()
{
    static const FileModel m = [] {
        FileModel f;
        f.fileName = QStringLiteral("BTWlisting.mdb");
        f.tables << aangever()
                 << withDeclarant("BTWlisting", "BTWlistingID",
                                  {C("Jaar", T::Long).req(), C("Comment", T::Memo), C("Verwerkt", T::Boolean),
                                   C("GebruikersID", T::Long)})
                 << table("BTWlistingDetail", {C("BTWlistingDetailID", T::AutoKey), C("BTWlistingID", T::Long).req(),
                                               C("BTWnr", T::Text, 27), C("Omzet", T::Double), C("BTWbedrag", T::Double),
                                               C("OmzetCN", T::Double), C("BTWbedragCN", T::Double)});
        // The two relations differ on purpose in their last argument: deleting a listing takes its
        // detail lines with it, while deleting an Aangever does not take its listings along.
        f.relations << relation("AangeverBTWlisting", "Aangever", "BTWlisting", "AangeverID", false)
                    << relation("BTWlistingBTWlistingDetail", "BTWlisting", "BTWlistingDetail", "BTWlistingID", true);
        return f;
    }();
    return m;
}

const FileModel& btwIntralistingModel()
{
    static const FileModel m = [] {
        FileModel f;
        f.fileName = QStringLiteral("BTWintralisting.mdb");
        // Maand and Kwartaal default to 0, so a row for a quarter can leave the month out and the
        // reverse. Code in the detail table is one wide, required and not empty, so it holds
        // exactly one character.
        f.tables << aangever()
                 << withDeclarant("BTWintralisting", "BTWintralistingID",
                                  {C("Maand", T::Long).def(0), C("Kwartaal", T::Long).def(0), C("Jaar", T::Long).req(),
                                   C("Comment", T::Memo), C("Verwerkt", T::Boolean), C("GebruikersID", T::Long)})
                 << table("BTWintralistingDetail",
                          {C("BTWintralistingDetailID", T::AutoKey), C("BTWintralistingID", T::Long).req(),
                           C("BTWnr", T::Text, 27), C("Omzet", T::Double), C("OmzetCN", T::Double),
                           C("Code", T::Text, 1).req().noEmpty()});
        f.relations << relation("AangeverBTWintralisting", "Aangever", "BTWintralisting", "AangeverID", false)
                    << relation("BTWintralistingBTWintralistingDetail", "BTWintralisting", "BTWintralistingDetail",
                                "BTWintralistingID", true);
        return f;
    }();
    return m;
}

const FileModel& intrastatModel()
{
    static const FileModel m = [] {
        // Arrivals and dispatches share one column list and differ only in table name and key, so
        // a column added here reaches both. This model has no Aangever table and no relations.
        auto work = [](const char* name, const char* key) {
            return table(name, {C(key, T::AutoKey), C("Valuta", T::Text, 3), C("Bedrag_valuta", T::Double),
                                C("Partnerland", T::Text, 2), C("Vervoerswijze", T::Text, 1),
                                C("AardTransactie", T::Text, 1), C("Goederencode", T::Text, 8),
                                C("Nettomassa", T::Double), C("Eenheden", T::Long), C("Factuurwaarde", T::Long),
                                C("Referentienr", T::Text, 14), C("Leveringsvoorwaarden", T::Text, 3),
                                C("Gewest", T::Text, 1), C("LandVanOorsprong", T::Text, 2), C("BTWnr", T::Text, 27)});
        };
        FileModel f;
        f.fileName = QStringLiteral("Intrastat.mdb");
        f.tables << work("Aankomst", "AankomstID") << work("Verzending", "VerzendingID");
        return f;
    }();
    return m;
}

QVector<const FileModel*> intervatModels()
{
    return {&btwAangifteModel(), &btwListingModel(), &btwIntralistingModel()};
}

// Gives one line per failed file, such as "BTWlisting.mdb: 76:Pad niet gevonden", and an empty
// string when there were no problems.
QString Outcome::message() const
{
    QStringList lines;
    for (const Problem& p : problems)
        lines << QStringLiteral("%1: %2").arg(p.file, p.error);
    return lines.join(QLatin1Char('\n'));
}

namespace {

QString connectionFor(const QString& path) { return core::SideConnectionString(path); }

// Picks the relations in which the given table is the referring side. SQLite declares foreign keys
// inside the CREATE TABLE of that side and cannot add them to an existing table, so they must be
// known when the table is made.
QVector<Relation> relationsOf(const FileModel& m, const QString& many)
{
    QVector<Relation> out;
    for (const Relation& r : m.relations)
        if (schema::sameName(r.foreignTable, many))
            out << r;
    return out;
}

bool sameDefault(const Column& a, const Column& b)
{
    // When either default is empty, the two match only if both are, so a missing default is not
    // taken for 0.
    if (a.defaultValue.isEmpty() || b.defaultValue.isEmpty())
        return a.defaultValue.isEmpty() == b.defaultValue.isEmpty();
    if (a.type == ColType::Text || a.type == ColType::Memo)
        return a.defaultValue.toString() == b.defaultValue.toString();
    // Other types are compared as numbers, so the same default written as 0 and as 0.0 does not
    // count as a difference and set off a needless migration.
    return a.defaultValue.toDouble() == b.defaultValue.toDouble();
}

// An empty result means the file fits the model, and Ensure() decides on that. The comparison runs
// one way: tables or columns that the file has beyond the model are not reported and do not lead
// to a migration.
QString differenceOn(db::Connection& c, const FileModel& m)
{
    schema::Editor ed(c);
    QStringList out;
    for (const Table& want : m.tables) {
        if (!ed.hasTable(want.name)) {
            out << QStringLiteral("tabel %1 ontbreekt").arg(want.name);
            continue;
        }
        const Table have = ed.table(want.name);
        for (const Column& w : want.columns) {
            const Column* h = have.column(w.name);
            if (!h)
                out << QStringLiteral("veld %1.%2 ontbreekt").arg(want.name, w.name);
            else if (h->type != w.type || h->width != w.width || h->required != w.required
                     || h->allowEmpty != w.allowEmpty || !sameDefault(*h, w))
                out << QStringLiteral("veld %1.%2 wijkt af").arg(want.name, w.name);
        }
        if (!schema::sameName(have.primaryKey, want.primaryKey) || !schema::sameName(have.primaryIndexName, want.primaryIndexName))
            out << QStringLiteral("sleutel van %1 wijkt af").arg(want.name);
    }
    for (const Relation& r : m.relations) {
        const auto have = ed.relation(r.name);
        // Only the relation's presence and its cascade setting are compared; a relation with other
        // columns under the same name would pass.
        if (!have || have->cascadeDelete != r.cascadeDelete)
            out << QStringLiteral("relatie %1 ontbreekt").arg(r.name);
    }
    return out.join(QStringLiteral("; "));
}

void createOn(db::Connection& c, const FileModel& m)
{
    db::Transaction t(c);
    for (const Table& tb : m.tables)
        c.executeScript(schema::createTableSql(tb, relationsOf(m, tb.name), schema::Dialect::SQLite));
    t.commit();
}

// Every model table rebuilt from the model with the rows of its older form, in one
// transaction; old tables the model does not know stay.
void migrateOn(db::Connection& c, const FileModel& m)
{
    // Has to come before the transaction, because SQLite ignores a change of foreign_keys inside
    // one. With enforcement on, dropping an old parent table would first delete its rows and could
    // cascade into the new tables. The legacy rename keeps references in other tables from being
    // rewritten to the "__oud" name.
    c.executeScript(QStringLiteral("PRAGMA foreign_keys = OFF; PRAGMA legacy_alter_table = ON"));
    try {
        db::Transaction t(c);
        QMap<QString, QStringList> oldColumns;       // model table -> old column names
        QMap<QString, QString> oldName;
        for (const Table& tb : m.tables) {
            // Finds the table whatever its letter case and returns the name as the file spells it,
            // which the column query and the rename then use. A model table the file does not have
            // is skipped here and simply created empty below.
            const db::Value actual =
                c.scalar(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"), {tb.name});
            if (actual.isNullOrEmpty())
                continue;
            QStringList cols;
            for (const auto& row : c.query(QStringLiteral("SELECT name FROM pragma_table_info(?) ORDER BY cid"), {actual}).getRows())
                cols << row[0].toString();
            const QString aside = actual.toString() + QStringLiteral("__oud");
            c.executeScript(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(actual.toString(), aside));
            oldColumns.insert(tb.name, cols);
            oldName.insert(tb.name, aside);
        }
        for (const Table& tb : m.tables)
            c.executeScript(schema::createTableSql(tb, relationsOf(m, tb.name), schema::Dialect::SQLite));
        for (const Table& tb : m.tables) {
            if (!oldName.contains(tb.name))
                continue;
            // Pairs columns by name regardless of case, keeping both spellings. With an old table
            // holding BTWlistingID and jaar, this gives INSERT INTO BTWlisting (BTWlistingID,
            // Jaar) SELECT BTWlistingID, jaar FROM BTWlisting__oud. A column new in the model gets
            // its default, and an old column the model lacks goes with the dropped table.
            QStringList to, from;
            for (const Column& col : tb.columns)
                for (const QString& o : oldColumns.value(tb.name))
                    if (schema::sameName(o, col.name)) {
                        to << col.name;
                        from << o;
                    }
            if (!to.isEmpty())
                c.execute(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4")
                              .arg(tb.name, to.join(QStringLiteral(", ")), from.join(QStringLiteral(", ")), oldName.value(tb.name)));
            c.executeScript(QStringLiteral("DROP TABLE %1").arg(oldName.value(tb.name)));
        }
        // Rows were copied with enforcement off, and switching it on again does not test existing
        // rows. This check finds references without a target while the transaction is still open,
        // so the throw comes before anything is committed.
        if (!c.query(QStringLiteral("PRAGMA foreign_key_check")).eof())
            throw db::Error(db::err::Constraint, QStringLiteral("Rijen verwijzen naar een onbestaande aangever of aangifte."));
        t.commit();
    } catch (...) {
        // The transaction object is gone by the time this runs, so the settings take effect again.
        // A failure here is swallowed so that the throw below still reports what went wrong in the
        // migration.
        try { c.executeScript(QStringLiteral("PRAGMA foreign_keys = ON; PRAGMA legacy_alter_table = OFF")); } catch (...) {}
        throw;
    }
    c.executeScript(QStringLiteral("PRAGMA foreign_keys = ON; PRAGMA legacy_alter_table = OFF"));
}

// A database error becomes "number:description", the same form ensureAll() writes by hand as
// "76:Pad niet gevonden".
QString errorText(const std::exception& e)
{
    if (const auto* d = dynamic_cast<const db::Error*>(&e))
        return QStringLiteral("%1:%2").arg(d->number()).arg(d->description());
    return QString::fromLocal8Bit(e.what());
}

} // namespace

QString Difference(const QString& path, const FileModel& m)
{
    // Tested before connecting, so that asking about an absent file reports it instead of opening
    // a database at that path.
    if (!QFileInfo::exists(path))
        return QStringLiteral("bestand ontbreekt");
    db::Connection c(connectionFor(path));
    return differenceOn(c, m);
}

namespace {

// The name a made file is filled under: hidden beside its own name, and each maker's own.
QString asideName(const QString& name)
{
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QString t = QLatin1Char('.') + name + QLatin1Char('.');
    // Adds eight characters drawn from 36, giving a name like ".BTWlisting.mdb.k3x9a0qz". The - 1
    // leaves out the string's closing zero, and bounded() excludes its upper limit, so the index
    // stays within the letters.
    for (int i = 0; i < 8; ++i)
        t += QLatin1Char(kLetters[QRandomGenerator::system()->bounded(int(sizeof(kLetters) - 1))]);
    return t;
}

db::Error notMade(const QString& path, const QString& why)
{
    return db::Error(75, QStringLiteral("Kan \"%1\" niet aanmaken: %2").arg(path, why));
}

// Made whole beside the name and given the name only where nothing stands at it yet, by a rename
// that never replaces nor writes through what it meets there: false when something appeared
// meanwhile (another workstation's file, or anything else), which is then judged as any file
// standing at the name. Nothing made is left beside the name.
bool makeInPlace(const files::Place& at, const FileModel& m)
{
    const files::Place aside = at.sibling(asideName(at.name()));
    const QByteArray name = QFile::encodeName(aside.name());
    // O_EXCL makes the call fail if the name exists, so what is filled and perhaps deleted later
    // is known to be made here. The descriptor is closed at once: the empty file is enough, as
    // SQLite treats it as a new database.
    const int fd = ::openat(at.folder(), name.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0)
        throw notMade(at.named(), QString::fromLocal8Bit(std::strerror(errno)));
    ::close(fd);
    // Removes the temporary file on every way out except a completed rename, including exceptions.
    // It is set up only after openat() succeeded, so it does not delete a file made by another.
    // The "-journal" name is what SQLite leaves when a write is broken off.
    struct Aside {
        int dir;
        QByteArray name;
        bool placed = false;
        ~Aside()
        {
            if (placed)
                return;
            ::unlinkat(dir, name.constData(), 0);
            ::unlinkat(dir, (name + "-journal").constData(), 0);
        }
    } left{at.folder(), name};
    {
        // The inner block ends the connection before the file is examined and renamed, so no open
        // database is moved.
        db::Connection c(connectionFor(aside.path()));
        createOn(c, m);
    }
    // Filled where it was made (not in a folder put at the folder's path meanwhile).
    struct stat st {};
    // The file was made through the folder's descriptor but SQLite opened it by path. If the path
    // led to another folder by then, the tables went there and this file still has size 0.
    if (::fstatat(at.folder(), name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) || st.st_size == 0)
        throw notMade(at.named(), QStringLiteral("de map werd vervangen terwijl het bestand gemaakt werd"));
    bool taken = false;
    const QString why = files::RenameNew(aside, at, &taken);
    if (why.isEmpty()) {
        left.placed = true;
        return true;
    }
    // Not an error: false sends Ensure() on to compare the file that now holds the name, while the
    // temporary one is removed on return.
    if (taken)
        return false;
    throw notMade(at.named(), why);
}

} // namespace

void Ensure(const QString& path, const FileModel& m, Outcome& out)
{
    try {
        const files::Place at = files::Place::at(path);
        if (!at.isOpen())
            throw db::Error(76, QStringLiteral("Pad niet gevonden: %1").arg(QFileInfo(path).absolutePath()));
        // makeInPlace() runs only when nothing stands at the name. If it returns false, control
        // falls through to the comparison below, the same path as for a file that existed from the
        // start.
        if (at.kind() == files::Place::Kind::None && makeInPlace(at, m)) {
            out.created << path;
            return;
        }
        db::Connection c(connectionFor(path));
        if (differenceOn(c, m).isEmpty())
            return;
        migrateOn(c, m);
        // Compares again after the migration, because running without an error does not prove that
        // the layout now fits. Whatever still differs is reported as a problem, and the file is
        // not listed as migrated, although the rebuilt tables are already committed.
        const QString left = differenceOn(c, m);
        if (!left.isEmpty())
            throw db::Error(db::err::Generic, left);
        out.migrated << path;
    } catch (const std::exception& e) {
        // Errors stop here and do not reach the caller. A file ends up in created, migrated or
        // problems, or in none of them when it already matched.
        out.problems << Problem{path, errorText(e)};
    }
}

namespace {

Outcome ensureAll(const QString& folder, const QVector<const FileModel*>& models)
{
    Outcome o;
    // Without a known folder nothing is written anywhere (never at the root).
    if (folder.isEmpty()) {
        for (const FileModel* m : models)
            o.problems << Problem{m->fileName, QStringLiteral("76:Pad niet gevonden")};
        return o;
    }
    // Ensure() records its own errors, so the loop goes on: if the first of three files fails, the
    // other two are still created or updated.
    for (const FileModel* m : models)
        Ensure(folder + core::PathSep() + m->fileName, *m, o);
    return o;
}

} // namespace

QString DossierFolder() { return core::DossierFolder(); }

// Creating and updating are the same call, because Ensure() decides for each file what it needs.
// Both can be repeated: a file that already fits is left as it is.
Outcome CreateIntervat(const QString& dataFolder) { return ensureAll(dataFolder, intervatModels()); }
Outcome UpdateIntervat(const QString& dataFolder) { return ensureAll(dataFolder, intervatModels()); }
Outcome CreateIntrastat(const QString& dossierFolder) { return ensureAll(dossierFolder, {&intrastatModel()}); }

} // namespace sidedb
