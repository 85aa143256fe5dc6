/*
 * Runs the server upgrade against real PostgreSQL dossiers and checks what it leaves behind:
 * layout, converted rows, side databases, rights, ownership and password hashes. Each test first
 * sets the version number in the shared globals, and most also point the data folder at a
 * temporary one. The upgrade is reached in three ways: runServerUpgrade directly, the button
 * handler of FrmSQLCMD, and runStep for a single step by name. serverLayout and diff turn a
 * comparison of layouts into text, so a failing test prints the rows that differ. The macro stands
 * above the includes because only headers read after it can see it.
 */
#define VELORA_OLD_DOSSIER
#include "core/Globals.h"
#include "core/UserSettings.h"
#include "dossiers/Passwords.h"
#include "platform/db/Recordset.h"
#include "platform/ui/ScriptedResponder.h"
#include "schema/sidedb/SideDatabases.h"
#include "schema/upgrade/Steps.h"
#include "schema/upgrade/Upgrade.h"
#include "tests/support/DossierFixture.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// The direct runs hand this folder to runServerUpgrade; the tests that go through the form set it
// as the program folder instead.
QString binDir() { return QFileInfo(testsupport::serverScriptPath()).absolutePath(); }

// Tables, columns (kind, width, required, default), indexes, relations with their cascade
// and view texts of the server dossier, as sorted text.
QStringList serverLayout(db::Connection& c)
{
    QStringList out;
    // Each query begins its rows with a literal kind such as 'column', so one flat list can hold
    // all kinds and a line still tells what it is about.
    auto add = [&](const QString& sql) {
        for (const auto& r : c.query(sql).getRows()) {
            QStringList v;
            for (const db::Value& x : r)
                v << x.toString();
            out << v.join('|');
        }
    };
    // current_schema() keeps the system tables out. COALESCE turns a missing default into an empty
    // text, so the line keeps its number of parts.
    add("SELECT 'column', table_name, column_name, udt_name, is_nullable, COALESCE(column_default, ''), is_identity "
        "FROM information_schema.columns WHERE table_schema = current_schema()");
    // Type 'c' is a check and 'p' a primary key; both are listed under the one kind 'check'.
    add("SELECT 'check', conrelid::regclass::text, conname, pg_get_constraintdef(oid) FROM pg_constraint "
        "WHERE contype IN ('c', 'p') AND connamespace = current_schema()::regnamespace");
    // confdeltype is the delete action as one letter, so a relation that lost its cascade shows as
    // "a" where "c" is wanted.
    add("SELECT 'relation', conname, conrelid::regclass::text, confrelid::regclass::text, confdeltype FROM pg_constraint "
        "WHERE contype = 'f' AND connamespace = current_schema()::regnamespace");
    // indexdef is the full CREATE INDEX text, so a change in columns, their order or uniqueness
    // shows up.
    add("SELECT 'index', tablename, indexname, indexdef FROM pg_indexes WHERE schemaname = current_schema()");
    // The hash keeps a view text of many lines on one line, which diff needs because it joins its
    // rows with line ends.
    add("SELECT 'view', viewname, md5(definition) FROM pg_views WHERE schemaname = current_schema()");
    // The queries have no ORDER BY, so the server may return rows in any order; sorting gives two
    // equal layouts the same list.
    out.sort();
    return out;
}

// Compares in both directions; an empty result means that each row of one list occurs in the
// other, whatever its position. A column with a changed width gives two lines: "upgraded:" with
// the row found and "fresh:" with the row wanted.
QString diff(const QStringList& have, const QStringList& want)
{
    QStringList out;
    for (const QString& s : have)
        if (!want.contains(s))
            out << "upgraded: " + s;
    for (const QString& s : want)
        if (!have.contains(s))
            out << "fresh: " + s;
    return out.join('\n');
}

// The layout of a new dossier is the yardstick. The old dossier is upgraded and held against it,
// then upgraded once more and held against its own state after the first run.
TEST(ServerUpgradeTest, OldServerDossierEndsAsAFreshOneAndASecondRunChangesNothing)
{
    core::g.glngVersienummer = 812;
    testsupport::TempFolder data;           // the side databases land here
    core::g.gstrPath = data.path();
    core::g.gstrDossierMap.clear();
    QStringList fresh;
    {
        // The connection is declared after the dossier and so closes before the dossier is cleaned
        // up. Only the layout text outlives this block.
        testsupport::ServerDossier f("velora_upgrade_fresh");
        db::Connection c(f.connectionString());
        fresh = serverLayout(c);
        // The scripts leave a fresh dossier as it is.
        upgrade::RunResult r;
        EXPECT_TRUE(upgrade::runServerUpgrade(c, binDir(), &r));
        EXPECT_EQ(diff(serverLayout(c), fresh).toStdString(), "");
        // The postcodes it started with are the user's: a thinned list stays as he left it.
        c.execute("DELETE FROM Gemeenten WHERE Postnr <> '9000'");
        EXPECT_TRUE(upgrade::runServerUpgrade(c, binDir(), &r));
        // The one row left is postcode 9000; an upgrade that filled the list again would raise the
        // count.
        EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM Gemeenten").toLong(), 1);
    }
    testsupport::OldServerDossier old("velora_upgrade_old");
    db::Connection c(old.connectionString());
    // Stands before the run so that its message boxes are recorded; the last check of the test
    // wants none.
    ui::ScriptedScope s(false);
    upgrade::RunResult r;
    // A failed run ends the test here, with its first failure as the message, since the checks
    // below would only repeat that the work was not done.
    ASSERT_TRUE(upgrade::runServerUpgrade(c, binDir(), &r)) << (r.failures.isEmpty() ? "" : r.failures.first().message.toStdString());
    EXPECT_EQ(diff(serverLayout(c), fresh).toStdString(), "");
    struct Case {
        const char* what;
        const char* sql;
        QString expected;
    };
    // Every query yields a single value that is compared as text, hence "2" for a count. The first
    // case joins Talen to get the name, so it does not depend on the key the upgrade gave the new
    // language.
    const Case cases[] = {
        {"French becomes a language", "SELECT t.Taal FROM Klanten k JOIN Talen t ON t.TalenID = k.TalenID WHERE KlantenID = 101",
         "Frans"},
        {"negative O is a credit note", "SELECT DocumentTypesID FROM VerkoopboekMaster WHERE VerkoopboekMasterID = 102", "2"},
        {"moved rate description", "SELECT Omschrijving FROM BTWOmschrijvingen_Verkoop WHERE BTWvoetenPerCode_VerkoopID = 4 "
                                   "AND TalenID = 1", "Verkoop 21%"},
        {"widened info", "SELECT Info FROM Leveranciers WHERE LeveranciersID = 100", "Levert op vrijdag"},
        {"operations keep their rows", "SELECT COUNT(*) FROM FinancieelSubmaster", "2"},
        {"town 0 is none", "SELECT COUNT(*) FROM Klanten WHERE KlantenID = 102 AND GemeentenID IS NULL", "1"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        EXPECT_EQ(c.scalar(QString::fromLatin1(k.sql)).toString(), k.expected);
    }
    // The second run is measured against this state rather than against the fresh layout, so a
    // difference can only come from the second run itself.
    const QStringList once = serverLayout(c);
    // The first run adds a language for the French customer. Adding it twice would leave the
    // layout equal and show only in this count.
    const qint64 talen = c.scalar("SELECT COUNT(*) FROM Talen").toLong();
    EXPECT_TRUE(upgrade::runServerUpgrade(c, binDir(), &r));
    EXPECT_EQ(diff(serverLayout(c), once).toStdString(), "");
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM Talen").toLong(), talen);
    EXPECT_EQ(s->messages().size(), 0);
}

// The VAT filing files live in the data folder and "Intrastat.mdb" in the dossier's folder for
// a server dossier too: its upgrade makes them, completes a half-made one keeping its rows,
// and a second run leaves them alone.
TEST(ServerUpgradeTest, UpgradeBringsUpTheSideDatabases)
{
    core::g.glngVersienummer = 812;
    testsupport::TempFolder data;
    testsupport::ServerDossier d("velora_upgrade_sidedb");
    core::g.gstrPath = data.path();
    core::g.gstrDossierMap = QStringLiteral("Klant1");     // the server form: no separator
    // Intrastat.mdb is expected inside this folder, so the test makes it before the upgrade runs.
    ASSERT_TRUE(QDir(data.path()).mkdir(QStringLiteral("Klant1")));
    // A half-made return file holding a filing.
    const QString aangifte = data.file(QStringLiteral("BTWaangifte.mdb"));
    {
        // The file is SQLite in spite of its .mdb name. The block closes this connection before
        // the upgrade gets to the file.
        db::Connection f(QStringLiteral("PROVIDER=SQLite; Data Source=") + aangifte + QStringLiteral(";"));
        // Nothing but this table exists beforehand, so whatever else the model asks for has to
        // come from the upgrade.
        f.execute(QStringLiteral("CREATE TABLE Bewaard (ID INTEGER PRIMARY KEY, Tekst TEXT)"));
        f.execute(QStringLiteral("INSERT INTO Bewaard (Tekst) VALUES ('aangifte 2024-01')"));
    }
    db::Connection c(d.connectionString());
    ui::ScriptedScope s(false);
    upgrade::RunResult r;
    ASSERT_TRUE(upgrade::runServerUpgrade(c, binDir(), &r)) << (r.failures.isEmpty() ? "" : r.failures.first().message.toStdString());
    struct Case {
        QString path;
        const sidedb::FileModel& model;
    };
    // The three VAT files lie in the data folder itself; Intrastat.mdb lies one level down, in the
    // folder named by gstrDossierMap.
    const Case cases[] = {
        {aangifte, sidedb::btwAangifteModel()},
        {data.file(QStringLiteral("BTWlisting.mdb")), sidedb::btwListingModel()},
        {data.file(QStringLiteral("BTWintralisting.mdb")), sidedb::btwIntralistingModel()},
        {QDir(data.path()).filePath(QStringLiteral("Klant1/Intrastat.mdb")), sidedb::intrastatModel()},
    };
    QMap<QString, QDateTime> written;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.path.toStdString());
        ASSERT_TRUE(QFileInfo::exists(k.path));
        // An empty difference means that the file matches its model.
        EXPECT_EQ(sidedb::Difference(k.path, k.model).toStdString(), "");
        // The time is noted after the first run. A rewrite by the second run would move it even if
        // the content came out the same.
        written[k.path] = QFileInfo(k.path).lastModified();
    }
    {
        // The row from before the upgrade must still be there, which shows that the file was
        // completed in place and not replaced by a new one.
        db::Connection f(QStringLiteral("PROVIDER=SQLite; Data Source=") + aangifte + QStringLiteral(";"));
        EXPECT_EQ(f.scalar(QStringLiteral("SELECT Tekst FROM Bewaard")).toString(), QStringLiteral("aangifte 2024-01"));
    }
    EXPECT_TRUE(upgrade::runServerUpgrade(c, binDir(), &r));
    for (const Case& k : cases)
        EXPECT_EQ(QFileInfo(k.path).lastModified(), written[k.path]) << k.path.toStdString();
    EXPECT_EQ(s->messages().size(), 0);
}

// Another role keeps what it was granted on the views through "Update database (SQL)", which
// makes every view anew: no right more, none less, and the views still answer that role.
TEST(ServerUpgradeTest, RightsOnTheViewsSurviveTheUpdate)
{
    core::g.glngVersienummer = 812;
    testsupport::TempFolder data;
    core::g.gstrPath = data.path();
    core::g.gstrDossierMap.clear();
    testsupport::ServerDossier d("velora_upgrade_rights");
    db::Connection c(d.connectionString());
    // CREATE ROLE knows no IF NOT EXISTS, and a role belongs to the whole server rather than to
    // one database, so an earlier run may have left it behind. The DO block allows for that.
    c.executeScript("DO $$ BEGIN IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'velora_lezer') THEN "
                    "CREATE ROLE velora_lezer NOLOGIN; END IF; END $$;"
                    "GRANT SELECT ON sp_Klanten TO velora_lezer;"
                    "GRANT SELECT, UPDATE ON sp_Leveranciers TO velora_lezer WITH GRANT OPTION;"
                    "GRANT SELECT ON qr_Artikels TO PUBLIC");
    // Gives one line per view, grantee and privilege, such as "sp_klanten velora_lezer SELECT".
    // aclexplode splits the stored rights into rows. Grantee 0 stands for PUBLIC, which has no
    // role name to look up. The owner's own rights are left out, as they are no grants to others.
    auto rights = [&] {
        QStringList out;
        for (const auto& r : c.query("SELECT c.relname, CASE WHEN a.grantee = 0 THEN 'PUBLIC' ELSE pg_get_userbyid(a.grantee) END, "
                                     "a.privilege_type, a.is_grantable FROM pg_class c CROSS JOIN LATERAL aclexplode(c.relacl) a "
                                     "WHERE c.relkind = 'v' AND c.relnamespace = current_schema()::regnamespace "
                                     "AND a.grantee <> c.relowner").getRows())
            out << r[0].toString() + ' ' + r[1].toString() + ' ' + r[2].toString() + (r[3].toBool() ? " grantable" : "");
        out.sort();
        return out;
    };
    const QStringList before = rights();
    // Fixes the starting point, so that two equally empty lists cannot pass for rights that
    // survived. SELECT and UPDATE on one view make two lines, and unquoted names come back in
    // lower case.
    ASSERT_EQ(before, (QStringList{"qr_artikels PUBLIC SELECT", "sp_klanten velora_lezer SELECT",
                                   "sp_leveranciers velora_lezer SELECT grantable", "sp_leveranciers velora_lezer UPDATE grantable"}));
    const QString view = c.scalar("SELECT md5(definition) FROM pg_views WHERE viewname = 'sp_klanten'").toString();
    c.execute("DROP VIEW sp_Klanten CASCADE");              // a view whose text is due: made anew, its right given again
    // This one-column text differs from the hash kept in view, so the comparison after the update
    // holds only if the update has put the proper text back.
    c.execute("CREATE VIEW sp_Klanten AS SELECT KlantenID FROM Klanten");
    // The grant went with the dropped view, so it has to be given again before the update can be
    // asked to keep it.
    c.execute("GRANT SELECT ON sp_Klanten TO velora_lezer");

    // Command2_Click takes no arguments, so the folder has to be set beforehand.
    core::SetProgramFolder(binDir());
    upgrade::FrmSQLCMD w;
    ui::ScriptedScope s(false);
    w.Command2_Click();
    EXPECT_EQ(s->messages().size(), 0) << (s->messages().isEmpty() ? "" : s->messages().first().text.toStdString());
    EXPECT_EQ(c.scalar("SELECT md5(definition) FROM pg_views WHERE viewname = 'sp_klanten'").toString(), view);
    EXPECT_EQ(rights().join('\n').toStdString(), before.join('\n').toStdString());
    // From here the connection acts with the role's rights instead of the creator's. Reading was
    // granted and must work; deleting never was and must be refused.
    c.execute("SET ROLE velora_lezer");
    EXPECT_NO_THROW(c.scalar("SELECT COUNT(*) FROM sp_Klanten"));
    EXPECT_THROW(c.execute("DELETE FROM sp_Klanten"), db::Error);
    // The role stays in force until it is reset, and the check that follows is not meant to run
    // under it.
    c.execute("RESET ROLE");
    // The temporary list of rights does not outlive the run.
    EXPECT_TRUE(c.scalar("SELECT to_regclass('pg_temp.velora_view_rights')").isNull());
}

// Both accounts are removed first, so the update has two things to report; the test wants them in
// a single box with one line each.
TEST(ServerUpgradeTest, TheUpdateNamesTheStandardAccountsToMakeInOneBox)
{
    core::g.glngVersienummer = 812;
    testsupport::TempFolder data;
    core::g.gstrPath = data.path();
    core::g.gstrDossierMap.clear();
    testsupport::ServerDossier d("velora_upgrade_notes");
    db::Connection c(d.connectionString());
    c.execute("DELETE FROM Rekeningen WHERE Rekeningnr IN ('451500', '758000')");
    core::SetProgramFolder(binDir());
    upgrade::FrmSQLCMD w;
    ui::ScriptedScope s(false);
    // The two lines form one expected text, so a separate box for each account would not match it.
    s->expectMessage(ui::Answer::OK, "Creëer rekening 451500\nCreëer rekening 758000");
    w.Command2_Click();
    ASSERT_EQ(s->messages().size(), 1);
    EXPECT_EQ(s->messages().first().title, "Database update");
}

// Run by the server's superuser (psql), the update leaves the dossier its owner's; what it adds
// gets the rights that every table, or every key counter, already gave another role, and a
// right given on some tables only is not spread.
TEST(ServerUpgradeTest, WhatTheUpdateAddsKeepsTheOwnerAndTheRightsOfEveryTable)
{
    core::g.glngVersienummer = 812;
    testsupport::TempFolder data;
    core::g.gstrPath = data.path();
    core::g.gstrDossierMap.clear();
    testsupport::OldServerDossier old("velora_upgrade_owner");
    db::Connection c(old.connectionString());
    // The roles play three parts: boekhouder becomes the owner, rapport gets rights on everything,
    // and deels may read one table only.
    for (const char* role : {"boekhouder", "rapport", "deels"})
        c.execute(QStringLiteral("DO $$ BEGIN IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = '%1') THEN CREATE ROLE %1 "
                                 "NOLOGIN; END IF; END $$")
                      .arg(QString::fromLatin1(role)));
    // The statements are taken from the readme section with this heading, so the documented text
    // itself is put to the test; only the role name after TO is exchanged.
    c.executeScript(testsupport::readmeHereDocument(QStringLiteral("### Tables of another role"))
                        .replace(QStringLiteral("TO velora"), QStringLiteral("TO boekhouder")));
    // The grants are given as boekhouder, not as superuser, so they also depend on that role
    // really owning the tables.
    c.execute("SET ROLE boekhouder");
    c.executeScript("GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA public TO rapport;"
                    "GRANT USAGE, SELECT ON ALL SEQUENCES IN SCHEMA public TO rapport;"
                    "GRANT USAGE ON SCHEMA dbo TO rapport;"
                    "GRANT SELECT ON Klanten TO deels;");
    c.execute("RESET ROLE");
    auto names = [&](const QString& sql) {
        QStringList out;
        for (const auto& r : c.query(sql).getRows())
            out << r[0].toString();
        out.sort();
        return out;
    };
    const QString tables = "SELECT relname FROM pg_class WHERE relnamespace = current_schema()::regnamespace AND relkind = 'r'";
    // Taken before the run: a table that is listed afterwards but not here counts as added.
    const QStringList before = names(tables);

    ui::ScriptedScope s(false);
    upgrade::RunResult r;
    ASSERT_TRUE(upgrade::runServerUpgrade(c, binDir(), &r)) << (r.failures.isEmpty() ? "" : r.failures.first().message.toStdString());
    // The connection must come out of the run in the superuser's role again, as it went in.
    EXPECT_EQ(c.scalar("SELECT current_user").toString(), QStringLiteral("postgres"));
    QStringList added;
    for (const QString& t : names(tables))
        if (!before.contains(t))
            added << t;
    // These two names also make sure that the list of added tables is not empty; otherwise the
    // loop over it below would check nothing.
    EXPECT_TRUE(added.contains(QStringLiteral("paswoordpogingen"))) << added.join(' ').toStdString();
    EXPECT_TRUE(added.contains(QStringLiteral("btwaangiftelogboek"))) << added.join(' ').toStdString();

    // Selects what does not belong to boekhouder: tables, partitioned tables, views and sequences
    // in both schemas, and the functions in dbo. An empty text is a pass; a failure prints the
    // names.
    EXPECT_EQ(names("SELECT relname FROM pg_class WHERE relnamespace IN (current_schema()::regnamespace, 'dbo'::regnamespace) "
                    "AND relkind IN ('r', 'p', 'v', 'S') AND relowner <> 'boekhouder'::regrole "
                    "UNION ALL SELECT proname FROM pg_proc WHERE pronamespace = 'dbo'::regnamespace AND proowner <> "
                    "'boekhouder'::regrole")
                  .join(' ')
                  .toStdString(),
              "");
    // Selects tables on which rapport lacks one of the four rights, and sequences it may not use.
    // SQL does not promise the order in which AND conditions are evaluated, and
    // has_sequence_privilege raises an error on a relation that is no sequence, so the CASE guards
    // the call.
    EXPECT_EQ(names("SELECT relname FROM pg_class WHERE relnamespace = current_schema()::regnamespace AND relkind = 'r' AND "
                    "NOT (has_table_privilege('rapport', oid, 'SELECT') AND has_table_privilege('rapport', oid, 'INSERT') AND "
                    "has_table_privilege('rapport', oid, 'UPDATE') AND has_table_privilege('rapport', oid, 'DELETE')) "
                    "UNION ALL SELECT relname FROM pg_class WHERE relnamespace = current_schema()::regnamespace AND relkind = "
                    "'S' AND NOT CASE WHEN relkind = 'S' THEN has_sequence_privilege('rapport', oid, 'USAGE') END")
                  .join(' ')
                  .toStdString(),
              "");
    // deels could read Klanten and nothing else, so none of the new tables may be readable for it.
    for (const QString& t : added)
        EXPECT_FALSE(c.scalar(QStringLiteral("SELECT has_table_privilege('deels', '%1', 'SELECT')").arg(t)).toBool()) << t.toStdString();

    // The other role writes into a table the update made, its key read back.
    c.execute("SET ROLE rapport");
    EXPECT_NO_THROW(c.execute("INSERT INTO Paswoordpogingen (Paswoorden, Missers, LaatsteMisser) VALUES ('PaswoordA', 3, 0)"));
    // lastval wants a right on the sequence it reports, so the rights on the table alone would not
    // be enough here.
    EXPECT_NO_THROW(c.scalar("SELECT lastval()"));
    c.execute("RESET ROLE");
}

// Runs this one step instead of the whole upgrade, once for each combination of version stamp and
// stored value.
TEST(ServerUpgradeTest, ChangePasswordsHashesByTheVersionStamp)
{
    core::g.glngVersienummer = 812;
    testsupport::ServerDossier d("velora_upgrade_passwords");
    db::Connection c(d.connectionString());
    struct Case {
        db::Value version;
        db::Value stored;
        QString typedLater;            // what then passes the gate; "" = stays as it was
    };
    // The same stored text leads to two passwords: with stamp 799 the user goes on typing
    // 097098099, with stamp 800 the groups 097, 098 and 099 are read as "abc". A dossier without a
    // stamp is treated like one below 800.
    const Case cases[] = {
        {db::Value::null(), "geheim", "geheim"},
        {799, "097098099", "097098099"},        // below 800 the value is as typed
        {800, "097098099", "abc"},               // from 800 the three-digit coding
        {800, db::Value::null(), ""},
        {799, "", ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE((k.version.toString() + " " + k.stored.toString()).toStdString());
        c.execute("UPDATE Dossier SET Versienummer = ?, PaswoordA = ?, PaswoordB = ? WHERE DossierID = 1",
                  {k.version, k.stored, k.stored});
        upgrade::runStep("ChangePasswords", c);
        const db::Value a = c.scalar("SELECT PaswoordA FROM Dossier WHERE DossierID = 1");
        const db::Value b = c.scalar("SELECT PaswoordB FROM Dossier WHERE DossierID = 1");
        // The step moves the stamp on to the version in the globals, also when there was no
        // password to hash.
        EXPECT_EQ(c.scalar("SELECT Versienummer FROM Dossier WHERE DossierID = 1").toLong(), 812);
        // Rows without a password, null as well as empty, must not gain a hash.
        if (k.typedLater.isEmpty()) {
            EXPECT_EQ(a.toString(), k.stored.toString());
            continue;
        }
        EXPECT_TRUE(dossiers::IsPaswoordHash(a.toString()));
        EXPECT_TRUE(dossiers::VerifyPaswoord(a.toString(), k.typedLater));
        EXPECT_TRUE(dossiers::VerifyPaswoord(b.toString(), k.typedLater));
        // A second run leaves the hashes alone.
        upgrade::runStep("ChangePasswords", c);
        // Hashing the hash would change this text, and the user's password would no longer pass.
        EXPECT_EQ(c.scalar("SELECT PaswoordA FROM Dossier WHERE DossierID = 1").toString(), a.toString());
    }
}

} // namespace
