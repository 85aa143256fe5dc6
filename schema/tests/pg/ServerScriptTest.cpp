/*
 * Loads the server script into a PostgreSQL database, copies the template to a SQLite file, and
 * holds the two dossiers against each other: columns, text widths, views, row counts and next
 * keys. The fixture prepares both connections for each test, and the tests read the server through
 * catalog queries and the file through the schema editor or the same SQL. The last test stands
 * outside the fixture: it makes two roles and databases over an administrative connection, loads
 * the script as each role, and tries every pairing of role and database.
 */
#include "platform/schema/Editor.h"
#include "schema/Emit.h"
#include "schema/tests/SchemaFixtures.h"

#include <QRegularExpression>

using namespace schema;
using namespace schemafixtures;

namespace {

// The server form of a column kind, as PostgreSQL reports it (udt_name).
QString serverKind(ColType t)
{
    // Several kinds share one server type, so a comparison by this name can't tell AutoKey from
    // Long or Text from Memo. For Text the width check adds the difference; that keys are
    // generated shows only where putKey inserts a row.
    switch (t) {
    case ColType::AutoKey:
    case ColType::Long: return "int4";
    case ColType::Integer:
    case ColType::Byte:
    case ColType::Boolean: return "int2";
    case ColType::Double: return "float8";
    case ColType::Currency: return "numeric";
    case ColType::Date: return "date";
    case ColType::Text:
    case ColType::Memo: return "citext";
    }
    // No server type has this name, so a kind without a case above makes the column comparison
    // fail instead of passing unnoticed.
    return "?";
}

class ServerScriptTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Runs before each test, so the seeded counts and next keys expected below don't depend on
        // which tests ran earlier.
        pg.open(testsupport::pgFreshDatabase("velora_schema_script"));
        pg.executeScript(readText(testsupport::serverScriptPath()));
        file.open(copyTemplate(dir));
    }
    // Declared before the connections and so destroyed after them: the file dossier is closed
    // before its folder object goes.
    testsupport::TempFolder dir;
    db::Connection pg;
    db::Connection file;
    const Model& m = dossierModel();
};

TEST_F(ServerScriptTest, TablesAndColumnsEqualTheTemplate)
{
    // Server: table -> "column:kind" in column order.
    QMap<QString, QStringList> server;
    // information_schema.columns lists the columns of views too, hence the restriction to base
    // tables. Sorting by ordinal_position makes the later list comparison sensitive to column
    // order, not just to names and types.
    for (const auto& r : pg.query("SELECT table_name, column_name, udt_name FROM information_schema.columns "
                                  "WHERE table_schema = 'public' AND table_name IN (SELECT table_name FROM "
                                  "information_schema.tables WHERE table_schema = 'public' AND table_type = 'BASE TABLE') "
                                  "ORDER BY table_name, ordinal_position").getRows())
        server[r[0].toString().toLower()] << r[1].toString().toLower() + ":" + r[2].toString();

    // Widths: the CHECK on char_length of each text column.
    QMap<QString, int> serverWidths;
    // PostgreSQL prints a check in its own normal form, with optional parentheses and a cast. From
    // "char_length((naam)::text) <= 50" this captures "naam" and "50".
    static const QRegularExpression widthRe(QStringLiteral("char_length\\(\\(?(\\w+)\\)?(?:::text)?\\)\\s*<=\\s*(\\d+)"));
    // Other CHECK constraints come back as well; those that don't match the pattern are passed
    // over.
    for (const auto& r : pg.query("SELECT conrelid::regclass::text, pg_get_constraintdef(oid) FROM pg_constraint "
                                  "WHERE contype = 'c'").getRows()) {
        auto mm = widthRe.match(r[1].toString());
        if (mm.hasMatch())
            serverWidths[r[0].toString().toLower() + "." + mm.captured(1).toLower()] = mm.captured(2).toInt();
    }

    Editor ed(file);
    QMap<QString, QStringList> local;
    for (const QString& t : ed.tableNames()) {
        // SQLite's own bookkeeping table for AUTOINCREMENT, with no counterpart on the server.
        if (t == "sqlite_sequence")
            continue;
        for (const Column& col : ed.table(t).columns) {
            local[t.toLower()] << col.name.toLower() + ":" + serverKind(col.type);
            if (col.type == ColType::Text) {
                // A text column without a width check on the server reads as 0 here, so a
                // forgotten constraint fails for any column with a real width.
                EXPECT_EQ(serverWidths.value(t.toLower() + "." + col.name.toLower()), col.width)
                    << (t + "." + col.name).toStdString();
            }
        }
    }
    // QMap keeps its keys sorted, so the order in which either engine lists its tables doesn't
    // matter. A table present on one side only shows up here; the loop after it reports
    // differences within a table.
    EXPECT_EQ(server.keys(), local.keys());
    for (auto it = local.begin(); it != local.end(); ++it)
        EXPECT_EQ(server.value(it.key()), it.value()) << it.key().toStdString();

    // Views of both.
    QStringList serverViews;
    for (const auto& r : pg.query("SELECT table_name FROM information_schema.views WHERE table_schema = 'public'").getRows())
        serverViews << r[0].toString().toLower();
    // Goes one way: each stored query of the model must exist as a server view, while additional
    // server views are not reported.
    for (const StoredQuery& q : m.queries)
        EXPECT_TRUE(serverViews.contains(q.name.toLower())) << q.name.toStdString();
}

TEST_F(ServerScriptTest, SeedRowsAndKeysContinue)
{
    for (const char* t : {"Rekeningen", "Landen", "BTWcodes_Verkoop", "Dagboeken", "Klanten", "Talen", "Dossier", "Gemeenten"})
        EXPECT_EQ(count(pg, QString("SELECT count(*) FROM %1").arg(t)), count(file, QString("SELECT count(*) FROM %1").arg(t))) << t;
    // The loop above would still pass if script and template had lost the same rows; the fixed
    // numbers from here on pin the server's side by itself.
    EXPECT_EQ(count(pg, "SELECT count(*) FROM Rekeningen WHERE Beveiligd = 1"), 26);
    EXPECT_EQ(count(pg, "SELECT count(*) FROM Dagboeken WHERE Code = 'vd'"), 1);
    // Rows inserted in PostgreSQL with explicit keys don't advance the column's sequence. The
    // expected 9 therefore also shows that the sequence stands past the seeded keys, without which
    // a user's first new journal would collide with one.
    EXPECT_EQ(putKey(pg, "Dagboeken", {{"Code", "BNK2"}}), 9);   // after the fixed journals
    EXPECT_EQ(count(pg, "SELECT count(*) FROM Gemeenten"), 2776);
    EXPECT_EQ(count(pg, "SELECT count(*) FROM Gemeenten WHERE Postnr = '9308' AND Gemeente IN ('GIJZEGEM', 'HOFSTADE')"), 2);
    EXPECT_EQ(putKey(pg, "Gemeenten", {{"Postnr", "9999"}, {"Gemeente", "NIEUW"}}), 2777);   // after the postcodes
}

TEST_F(ServerScriptTest, EveryViewRunsAndCountsAsOnTheFileDossier)
{
    // The result is dropped: this pass asks only that the views can be run before the test adds
    // its rows.
    viewCounts(pg, m);
    addFewRows(pg);
    addFewRows(file);
    const auto onServer = viewCounts(pg, m);
    const auto onFile = viewCounts(file, m);
    // The default -1 is a count no view can give, so a view missing on the server differs from one
    // that is merely empty.
    for (auto it = onFile.begin(); it != onFile.end(); ++it)
        EXPECT_EQ(onServer.value(it.key(), -1), it.value()) << it.key().toStdString();
}

TEST_F(ServerScriptTest, EveryRelationCascadesOrRefuses)
{
    checkEveryRelation(pg, m);
}

TEST_F(ServerScriptTest, TextLongerThanItsColumnIsRefusedAndNamesIgnoreCase)
{
    // Storing exactly 50 characters first shows that the limit itself is allowed, so the refusal
    // of 51 below places the boundary between the two.
    put(pg, "Klanten", {{"KlantenID", 200}, {"Refnr", 2}, {"Naam", QString(50, 'n')}, {"Status", 1}});
    try {
        pg.execute("UPDATE Klanten SET Naam = ? WHERE KlantenID = 200", {QString(51, 'n')});
        // FAIL returns from the test, so the checks after the catch block run only when the update
        // was refused.
        FAIL() << "a 51-character name was stored";
    } catch (const db::Error& e) {
        // The number is compared because a misspelt column or a lost connection would raise a
        // db::Error too.
        EXPECT_EQ(e.number(), db::err::TextTooLong) << e.description().toStdString();
    }
    for (const char* q : {"SELECT FinancieelSubMasterID FROM FinancieelSubMaster", "SELECT Intrastatcode, Landcode FROM LANDEN",
                          "SELECT * FROM qr_CheckupInkoopfacturen", "SELECT KostenPlaatsenID FROM KostenPlaatsen"})
        EXPECT_NO_THROW(pg.query(q)) << q;
    EXPECT_THROW(put(pg, "BTWcodes_Verkoop", {{"BTWcode", "es"}}), db::Error);
}

} // namespace

// An office with two dossiers on one server, set up as the README says: a role and a database
// of its own for each, the dossier script loaded by that role. Each role opens its own dossier
// and cannot connect to the other's, where a role could connect to any database before.
TEST(ServerScriptOffice, EachDossiersRoleConnectsToItsOwnDatabaseOnly)
{
    const QString admin = testsupport::pgConnectionString(QStringLiteral("velora_kantoor_beheer"));   // as the server's superuser
    // The second's names need quotes in SQL (capitals, a dash), as an office may well name them.
    const QStringList dossiers{QStringLiteral("kantoor_bakkerij"), QStringLiteral("Kantoor-Garage")};
    {
        db::Connection a(admin);
        for (const QString& d : dossiers) {
            // The quoted form serves as an identifier and the bare one as the text compared with
            // rolname. Without quotes, Kantoor-Garage would be folded to lower case and break at
            // the dash.
            const QString q = QLatin1Char('"') + d + QLatin1Char('"');
            // Clears what an interrupted run left behind. FORCE ends sessions still connected,
            // which would otherwise make PostgreSQL refuse the drop.
            a.execute(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(q));
            // Roles belong to the whole server and outlive the databases dropped at the end, so a
            // later run finds them in place. CREATE ROLE has no IF NOT EXISTS, hence the lookup in
            // a DO block.
            a.execute(QStringLiteral("DO $$ BEGIN IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = '%1') THEN "
                                     "CREATE ROLE %2 LOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE; END IF; END $$").arg(d, q));
            // createdb --owner=<role> --encoding=UTF8 --template=template0 <database>
            a.execute(QStringLiteral("CREATE DATABASE %1 OWNER %1 ENCODING 'UTF8' TEMPLATE template0").arg(q));
        }
    }
    const QString script = readText(testsupport::serverScriptPath());
    for (const QString& d : dossiers) {
        db::Connection own(testsupport::pgRoleConnectionString(d, d));
        // One transaction around the script: if a statement fails, no half-made dossier stays
        // behind.
        own.executeScript(QStringLiteral("BEGIN;\n") + script + QStringLiteral("\nCOMMIT;"));
        // Gives each dossier its database's name, so that the read below proves which database
        // answered.
        own.execute(QStringLiteral("UPDATE Dossier SET Dossiernaam = ?"), {d});
    }
    for (const QString& role : dossiers) {
        for (const QString& database : dossiers) {
            SCOPED_TRACE((role + QStringLiteral(" -> ") + database).toStdString());
            if (role == database) {
                db::Connection c(testsupport::pgRoleConnectionString(database, role));
                EXPECT_EQ(c.scalar(QStringLiteral("SELECT Dossiernaam FROM Dossier")).toString(), database);
                continue;
            }
            // Stays empty when both the connection and the query succeed, and then the check for
            // CONNECT fails. The query sits inside the try as well, so a refusal counts whether it
            // surfaces on opening or on first use.
            QString refused;
            try {
                db::Connection c(testsupport::pgRoleConnectionString(database, role));
                c.scalar(QStringLiteral("SELECT Dossiernaam FROM Dossier"));
            } catch (const db::Error& e) {
                refused = e.description();
            }
            // PostgreSQL names the missing CONNECT privilege in its refusal. Looking for that word
            // keeps a wrong password or an absent database from counting as the expected answer.
            EXPECT_TRUE(refused.contains(QStringLiteral("CONNECT"))) << refused.toStdString();
        }
    }
    db::Connection::closeIdle();
    db::Connection a(admin);
    for (const QString& d : dossiers)
        a.execute(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(d));
}
