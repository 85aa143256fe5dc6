/*
 * Upgrades old dossiers with upgrade::runUpgrade and checks what comes out: layout, rows, reported
 * failures and the boxes shown. Layout and rows are turned into sorted lists of text lines, so two
 * dossiers compare as two lists and a mismatch names its lines. The yardstick for a disturbed run
 * is uninterrupted(), the content after one smooth upgrade; the yardstick for the layout is a copy
 * of the template. Disturbances are faults thrown from hooks set with setStepFault and
 * setRebuildFault, or a killed child process, each followed by a plain second run. The hooks
 * outlive the code that sets them, so they must be cleared before the variables they capture go.
 */
#define VELORA_OLD_DOSSIER
#include "core/Connections.h"
#include "core/Globals.h"
#include "core/UserSettings.h"
#include "dossiers/Passwords.h"
#include "platform/db/Recordset.h"
#include "platform/schema/Editor.h"
#include "platform/ui/ScriptedResponder.h"
#include "schema/Model.h"
#include "schema/upgrade/Steps.h"
#include "schema/upgrade/Upgrade.h"
#include "tests/support/DossierFixture.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace schema;

namespace {

// One text per column, so that a difference in type, width, required flag or default shows up as a
// differing line. A column of width 34, not required and without a default ends in "(34)
// default=none".
QString describe(const Column& c)
{
    return QStringLiteral("%1 %2(%3)%4 default=%5")
        .arg(c.name, colTypeName(c.type))
        .arg(c.width)
        .arg(c.required ? " required" : "")
        .arg(c.defaultValue.isEmpty() ? QStringLiteral("none") : c.defaultValue.toString());
}

// Everything of the layout that a dossier must share with a fresh template, as sorted text.
QStringList layoutOf(db::Connection& c)
{
    // Table names are lowered, so their case plays no part in a comparison; names of columns,
    // indexes and relations are compared as they are written.
    Editor ed(c);
    QStringList out;
    for (const QString& t : ed.tableNames()) {
        // SQLite's own tables bear this prefix and are no part of the dossier's layout.
        if (t.startsWith(QLatin1String("sqlite_")))
            continue;
        const Table tab = ed.table(t);
        out << QStringLiteral("table %1 key=%2 pk=%3").arg(t.toLower(), tab.primaryKey, tab.primaryIndexName);
        for (const Column& col : tab.columns) {
            // A copy, because the default is rewritten for the text only. Different spellings of a
            // true or false default all come out as yes or no and so count as equal.
            Column x = col;
            if (x.type == ColType::Boolean && !x.defaultValue.isEmpty())
                x.defaultValue = db::Value(x.defaultValue.toBool() ? QStringLiteral("yes") : QStringLiteral("no"));
            out << QStringLiteral("column %1.%2").arg(t.toLower(), describe(x));
        }
        for (const Index& i : ed.indexes(t))
            out << QStringLiteral("index %1.%2 (%3)%4%5")
                       .arg(t.toLower(), i.name, i.fields.join(','), i.unique ? " unique" : "",
                            i.where.isEmpty() ? QString() : QStringLiteral(" where ") + i.where);
        for (const Relation& r : ed.relationsOf(t))
            out << QStringLiteral("relation %1 %2.%3 -> %4.%5%6")
                       .arg(r.name, r.table, r.field, r.foreignTable, r.foreignField, r.cascadeDelete ? " cascade" : "");
    }
    // simplified() folds runs of white space and line breaks into one blank, so a query laid out
    // differently is still the same query.
    for (const QString& q : ed.queryNames())
        out << QStringLiteral("query %1: %2").arg(q, ed.querySql(q).simplified());
    // Tables and indexes may have been made in another order than the template's; sorting takes
    // that order out of the comparison.
    out.sort();
    return out;
}

// Every seed row of the model is in the dossier with its values.
QStringList missingSeeds(db::Connection& c)
{
    // Builds one WHERE per seed row that names each value to be found, and returns a line for each
    // seed without a match. Extra rows in the dossier are no difference here.
    QStringList out;
    for (const SeedRow& s : dossierModel().seeds) {
        QStringList where;
        db::Params p;
        for (const auto& [col, v] : s.values) {
            // The runtime settings are the older dossier's own, moved from its invoicing row.
            if (sameName(s.table, QStringLiteral("ParametersBoekhouding"))
                && (sameName(col, QStringLiteral("Path_MsAccess")) || sameName(col, QStringLiteral("Runtime_Access"))))
                continue;
            // A comparison with = never matches NULL, so such a value gets its own test and adds
            // no parameter. A seed with Code "C" and an empty second column asks for "Code = ? AND
            // ... IS NULL" with one parameter, which keeps the question marks and p in step.
            if (v.isNullOrEmpty()) {
                where << col + QStringLiteral(" IS NULL");
                continue;
            }
            where << col + QStringLiteral(" = ?");
            p << v;
        }
        if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(s.table, where.join(" AND ")), p).toLong() == 0)
            out << s.table + QStringLiteral(": ") + s.values.first().second.toString();
    }
    return out;
}

QStringList freshLayout()
{
    // The connection is declared after the folder and therefore destroyed before it. The layout is
    // read from a private copy, so the template itself is not opened here.
    testsupport::TempFolder dir;
    testsupport::copyTemplate(dir.file(QStringLiteral("t.mdb")));
    db::Connection c(QStringLiteral("PROVIDER=SQLite; Data Source=") + dir.file(QStringLiteral("t.mdb")) + ";");
    return layoutOf(c);
}

// Every row of every table beside the layout, as sorted text: what two upgrades of the same
// dossier must agree on.
QStringList contentOf(db::Connection& c)
{
    QStringList out = layoutOf(c);
    Editor ed(c);
    for (const QString& t : ed.tableNames()) {
        // By name: a column that came in another order is the same column.
        QStringList columns;
        // The sorted names serve both as the SELECT list and as the labels below, so row[i]
        // belongs to columns[i]. An upgraded table may have its columns in another order than a
        // freshly made one.
        for (const Column& col : ed.table(t).columns)
            columns << col.name;
        columns.sort(Qt::CaseInsensitive);
        for (const auto& row : c.query(QStringLiteral("SELECT %1 FROM %2").arg(columns.join(", "), t)).getRows()) {
            QStringList v;
            // NULL is written as "(null)", so that it differs from an empty text.
            for (int i = 0; i < row.size(); ++i)
                v << columns[i].toLower() + '=' + (row[i].isNull() ? QStringLiteral("(null)") : row[i].toString());
            out << t.toLower() + QStringLiteral(": ") + v.join('|');
        }
    }
    out.sort();
    return out;
}

// Lists the lines that only one side has: "now:" for what have holds beyond want, "was:" for what
// it lacks. An empty result means that neither side has a line unknown to the other.
QString difference(const QStringList& have, const QStringList& want)
{
    QStringList out;
    for (const QString& s : have)
        if (!want.contains(s))
            out << QStringLiteral("now: ") + s;
    for (const QString& s : want)
        if (!have.contains(s))
            out << QStringLiteral("was: ") + s;
    return out.join('\n');
}

// An old dossier upgraded without a stop: its content, and every place a step fills in
// (the step and how often it passes its point "data").
struct Uninterrupted {
    QStringList content;
    QVector<QPair<QString, int>> dataPoints;
};

// Worked out once, at the first call, and shared by the tests after it. The content includes the
// version stamp and depends on the program folder, so the first call must come from a test whose
// SetUp has set both. It installs and clears the step hook itself: a test must call it before
// setting its own hook or after clearing it.
const Uninterrupted& uninterrupted()
{
    static const Uninterrupted u = [] {
        Uninterrupted x;
        testsupport::OldFileDossier old;
        // This hook only counts and never throws, so the run goes on undisturbed. A step that
        // passes "data" three times ends as {step, 3}, and the steps stay in the order in which
        // they first came by.
        upgrade::setStepFault([&](const QString& step, const QString& point) {
            if (point != QLatin1String("data"))
                return;
            for (auto& [name, n] : x.dataPoints)
                if (name == step) {
                    ++n;
                    return;
                }
            x.dataPoints.push_back({step, 1});
        });
        ui::ScriptedScope s(false);
        const upgrade::RunResult r = upgrade::runUpgrade();
        // The hook holds a reference to x, which is gone once this lambda has returned.
        upgrade::setStepFault({});
        EXPECT_TRUE(r.ok());
        db::Connection c = old.connect();
        x.content = contentOf(c);
        return x;
    }();
    return u;
}

// The clean-up command's two relation operations, with the orphans it removes between them.
void cleanUp(db::Connection& c)
{
    // Removes the submasters that no detail line refers to, before the two operations below. The
    // inner IS NOT NULL matters: with one NULL in the list, NOT IN is true for no row and nothing
    // would be deleted.
    c.execute(QStringLiteral("DELETE FROM FinancieelSubmaster WHERE FinancieelSubmasterID NOT IN "
                             "(SELECT FinancieelSubmasterID FROM FinancieelDetail WHERE FinancieelSubmasterID IS NOT NULL)"));
    upgrade::RelatiesFacturatie(c);
    upgrade::CreateFinancieelSubMasterPrimaryKey(c);
}

// The dossier d is a member, so it is made before SetUp runs and lives until after TearDown. Tests
// with several cases make a new OldFileDossier per case, since an upgraded one is no longer old;
// run() takes no dossier and works on the one made last.
class UpgradeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        core::SetProgramFolder(QFileInfo(testsupport::templatePath()).absolutePath());
        // The number that a run stamps into the dossier. It is set anew for each test because one
        // of them raises it.
        core::g.glngVersienummer = 812;
    }
    void TearDown() override
    {
        // An ASSERT leaves a test at once, past its own clearing of the hooks. A hook left behind
        // would refer to that test's dead local variables when the next test runs an upgrade.
        upgrade::setStepFault({});
        Editor::setRebuildFault({});
    }
    // Runs the upgrade with the message boxes caught and leaves their number in boxes, which holds
    // the count of the latest run only. Failures come back in the result.
    upgrade::RunResult run()
    {
        ui::ScriptedScope s(false);
        upgrade::RunResult r = upgrade::runUpgrade();
        boxes = s->messages().size();
        return r;
    }
    static QString failures(const upgrade::RunResult& r)
    {
        QStringList out;
        for (const auto& f : r.failures)
            out << f.step + ": " + f.message;
        return out.join('\n');
    }
    testsupport::OldFileDossier d;
    int boxes = 0;
};

// The template's layout is reached by the run and cleanUp together, so the comparison comes after
// both. The second run then starts from the cleaned dossier and must leave its relations alone
// too.
TEST_F(UpgradeTest, OldDossierEndsAsTheTemplateAndASecondRunChangesNothing)
{
    upgrade::RunResult r = run();
    ASSERT_TRUE(r.ok()) << failures(r).toStdString();
    EXPECT_EQ(boxes, 0);
    {
        // The block closes this connection before the second run starts; snapshot() likewise opens
        // and closes its own.
        db::Connection c = d.connect();
        cleanUp(c);
        const QStringList have = layoutOf(c);
        const QStringList want = freshLayout();
        QStringList onlyHave, onlyWant;
        for (const QString& s : have)
            if (!want.contains(s))
                onlyHave << s;
        for (const QString& s : want)
            if (!have.contains(s))
                onlyWant << s;
        EXPECT_TRUE(onlyHave.isEmpty() && onlyWant.isEmpty())
            << "upgraded only:\n" << onlyHave.join('\n').toStdString() << "\ntemplate only:\n" << onlyWant.join('\n').toStdString();
        // Equal layouts say nothing about rows, so the seeds are looked up separately.
        EXPECT_EQ(missingSeeds(c).join('\n').toStdString(), "");
    }

    // Unlike contentOf, this reads SELECT *, in the table's own column order, so a second run that
    // shuffled the columns of one of these tables would show as changed rows.
    auto snapshot = [&] {
        db::Connection c = d.connect();
        QStringList s = layoutOf(c);
        for (const char* t : {"Klanten", "Leveranciers", "Talen", "DocumentTypes", "VerkoopboekMaster", "Munten", "Landen",
                              "BTWOmschrijvingen_Verkoop", "Dossier", "FinancieelDetail", "Rekeningen"})
            for (const auto& row : c.query(QStringLiteral("SELECT * FROM %1").arg(QString::fromLatin1(t))).getRows()) {
                QStringList v;
                for (const db::Value& x : row)
                    v << x.toString();
                s << QString::fromLatin1(t) + ": " + v.join('|');
            }
        return s;
    };
    const QStringList before = snapshot();
    r = run();
    EXPECT_TRUE(r.ok()) << failures(r).toStdString();
    EXPECT_EQ(boxes, 0);
    const QStringList after = snapshot();
    QStringList changed;
    for (const QString& line : after)
        if (!before.contains(line))
            changed << "now: " + line;
    for (const QString& line : before)
        if (!after.contains(line))
            changed << "was: " + line;
    EXPECT_EQ(changed.join('\n').toStdString(), "");
}

// Each case asks one value of a known row of the old dossier after the upgrade. Customers 100 to
// 102 and documents 100 to 106 each stand for a different old form.
TEST_F(UpgradeTest, OldRowsKeepTheirValues)
{
    ASSERT_TRUE(run().ok());
    db::Connection c = d.connect();
    struct Case {
        const char* what;
        const char* sql;
        db::Value expected;
    };
    // Where NULL is expected the query counts the row with IS NULL and expects 1, so a row that
    // vanished cannot pass for an empty field. Document kinds become keys: F gives 1, C gives 2, W
    // gives 3. For O the amount decides: negative or empty gives 2, zero gives 1.
    const Case cases[] = {
        {"widened info", "SELECT Info FROM Klanten WHERE KlantenID = 100", "Vaste klant"},
        {"widened e-mail", "SELECT eMail FROM Klanten WHERE KlantenID = 100", "info@janssens.be"},
        {"widened group code", "SELECT Groep1 FROM KlantenGroepen1 WHERE KlantenGroepen1ID = 100", "GROEP-A"},
        {"widened dossier name", "SELECT Dossiernaam FROM Dossier WHERE DossierID = 100", "Bakkerij Peeters"},
        {"Belgian VAT number gets its 0", "SELECT BTWnr FROM Klanten WHERE KlantenID = 100", "0123.456.789"},
        {"supplier info after rebuilds", "SELECT Info FROM Leveranciers WHERE LeveranciersID = 100", "Levert op vrijdag"},
        {"Dutch stays language 1", "SELECT TalenID FROM Klanten WHERE KlantenID = 100", 1},
        {"French becomes a language", "SELECT t.Taal FROM Klanten k JOIN Talen t ON t.TalenID = k.TalenID WHERE KlantenID = 101",
         "Frans"},
        {"no language: the base one", "SELECT TalenID FROM Klanten WHERE KlantenID = 102", 1},
        {"town 0 is none", "SELECT COUNT(*) FROM Klanten WHERE KlantenID = 102 AND GemeentenID IS NULL", 1},
        {"supplier keeps German",
         "SELECT t.Taal FROM Leveranciers l JOIN Talen t ON t.TalenID = l.TalenID WHERE LeveranciersID = 100", "Duits"},
        {"invoice typed F", "SELECT DocumentTypesID FROM VerkoopboekMaster WHERE VerkoopboekMasterID = 100", 1},
        {"credit note typed C", "SELECT DocumentTypesID FROM VerkoopboekMaster WHERE VerkoopboekMasterID = 101", 2},
        {"negative O is a credit note", "SELECT DocumentTypesID FROM VerkoopboekMaster WHERE VerkoopboekMasterID = 102", 2},
        {"zero O is an invoice", "SELECT DocumentTypesID FROM VerkoopboekMaster WHERE VerkoopboekMasterID = 103", 1},
        {"empty O is a credit note", "SELECT DocumentTypesID FROM VerkoopboekMaster WHERE VerkoopboekMasterID = 104", 2},
        {"suspense journal typed W", "SELECT DocumentTypesID FROM VerkoopboekMaster WHERE VerkoopboekMasterID = 105", 3},
        {"unknown kind stays empty", "SELECT COUNT(*) FROM VerkoopboekMaster WHERE VerkoopboekMasterID = 106 "
                                     "AND DocumentTypesID IS NULL", 1},
        {"purchase credit note", "SELECT DocumentTypesID FROM InkoopboekMaster WHERE InkoopboekMasterID = 100", 2},
        {"purchase suspense journal", "SELECT DocumentTypesID FROM InkoopboekMaster WHERE InkoopboekMasterID = 101", 3},
        {"old type rows keep their keys", "SELECT Code FROM DocumentTypes WHERE DocumentTypesID = 2", "C"},
        {"moved rate description", "SELECT Omschrijving FROM BTWOmschrijvingen_Verkoop WHERE BTWvoetenPerCode_VerkoopID = 4 "
                                   "AND TalenID = 1", "Verkoop 21%"},
        {"declaration period from the month", "SELECT AangiftePeriode FROM VerkoopboekMaster WHERE VerkoopboekMasterID = 100",
         QDate(2009, 3, 1)},
        {"journal code DD00", "SELECT COUNT(*) FROM Dagboeken WHERE Code = 'DD'", 1},
        {"stripped name recomputed", "SELECT StrippedNaam FROM Klanten WHERE KlantenID = 100", "JANSSENSZN"},
        {"account line opened by matching", "SELECT Openstaand FROM FinancieelDetail WHERE FinancieelDetailID = 101", true},
        {"party line keeps its flag", "SELECT COUNT(*) FROM FinancieelDetail WHERE FinancieelDetailID = 100 AND "
                                      "Openstaand = 0", 1},
        {"one preferred currency", "SELECT COUNT(*) FROM Munten WHERE Voorkeur <> 0", 1},
        {"version stamp", "SELECT Versienummer FROM Dossier WHERE DossierID = 1", 812},
        {"Greece a member", "SELECT Lid_EU FROM Landen WHERE LandCode = 'GR'", true},
        {"operations keep their rows", "SELECT COUNT(*) FROM FinancieelSubmaster", 2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const db::Value v = c.scalar(QString::fromLatin1(k.sql));
        // Both sides are compared as text, so a number matches whatever numeric type the column
        // returns.
        EXPECT_EQ(v.toString(), k.expected.toString());
    }
    // A password stored as typed becomes its hash at the next run; the version stamp stays
    // that of the run that brought its column.
    c.execute(QStringLiteral("UPDATE Dossier SET PaswoordA = 'geheim' WHERE DossierID = 1"));
    // Another number than the first run's 812, so that a stamp written again would be seen.
    core::g.glngVersienummer = 813;
    ASSERT_TRUE(run().ok());
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT Versienummer FROM Dossier WHERE DossierID = 1")).toLong(), 812);
    const QString stored = c.scalar(QStringLiteral("SELECT PaswoordA FROM Dossier WHERE DossierID = 1")).toString();
    // Two checks: the stored text has the form of a hash, and it is the hash of the password that
    // was typed rather than of something else.
    EXPECT_TRUE(dossiers::IsPaswoordHash(stored));
    EXPECT_TRUE(dossiers::VerifyPaswoord(stored, QStringLiteral("geheim")));
    // The key counter of a rebuilt table goes on after its highest key.
    c.execute(QStringLiteral("INSERT INTO Klanten (Refnr, Naam) VALUES (13, 'Nieuw')"));
    // The old customers end at key 102 and the insert names no key, so the new row must get 103. A
    // counter that had started again would leave the maximum at 102.
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT MAX(KlantenID) FROM Klanten")).toLong(), 103);
}

// Each case makes one place fail, then checks three things: the failure is reported without a box,
// the old rows are still there, and a plain second run ends with the same content as an
// undisturbed one.
TEST_F(UpgradeTest, FailureIsReportedAndARerunCompletes)
{
    struct Case {
        const char* what;
        const char* step;          // step fault, or the table whose rebuild fails
        const char* point;         // "" = a rebuild of `step`
        bool box;                  // the failure is for a box of its own, which the caller shows
    };
    const Case cases[] = {
        {"widen", "UpdateKlantenInfo", "widen", true},
        {"rebuild", "Leveranciers", "", false},
        {"create table", "CreateAfschrijvingen", "createTable", false},
        {"data", "UpdateDocumentTypes", "data", false},
        {"import", "ImportTemplateObjects", "import", false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        testsupport::OldFileDossier old;
        // The import brings what the dossier lacks, so two tables are dropped to give it work. The
        // inner block closes the connection before the run.
        if (QString::fromLatin1(k.step) == QLatin1String("ImportTemplateObjects")) {
            db::Connection c = old.connect();
            c.execute(QStringLiteral("DROP TABLE ArtikelsEenheden"));
            c.execute(QStringLiteral("DROP TABLE Vertegenwoordigers"));
        }
        int fired = 0;
        if (*k.point) {
            upgrade::setStepFault([&](const QString& step, const QString& point) {
                // The count goes up only when step and point both match, and only the first match
                // throws. The same step may come by again within the run, so fired can end above 1
                // and is checked with "at least" below.
                if (step == QLatin1String(k.step) && point == QLatin1String(k.point) && fired++ == 0)
                    throw db::Error(db::err::Generic, QStringLiteral("ingelaste fout"));
            });
        } else {
            // This hook is told the table, not the step, so the checks on the reported step
            // further down apply to the step faults alone.
            Editor::setRebuildFault([&](const QString& table) {
                if (table == QLatin1String(k.step) && fired++ == 0)
                    throw db::Error(db::err::Generic, QStringLiteral("ingelaste fout"));
            });
        }
        upgrade::RunResult r = run();
        EXPECT_GE(fired, 1);
        // An ASSERT, because failures.first() below needs a failure to be there.
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(boxes, 0);                                     // the run itself shows nothing
        if (*k.point) {
            EXPECT_EQ(r.failures.first().step, QLatin1String(k.step));
            EXPECT_EQ(r.failures.first().box, k.box);
            EXPECT_EQ(r.failures.first().message, QStringLiteral("3000:ingelaste fout"));
        }
        // Clears the way for an undisturbed second run, and for uninterrupted(), which may do its
        // own run at the comparison below.
        upgrade::setStepFault({});
        Editor::setRebuildFault({});
        {
            // Between the two runs the dossier must still be usable: a rebuild that failed halfway
            // may not have cost the supplier row.
            db::Connection c = old.connect();
            EXPECT_GT(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Klanten")).toLong(), 0);
            EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Leveranciers")).toLong(), 1);
        }
        r = run();
        EXPECT_TRUE(r.ok()) << failures(r).toStdString();
        db::Connection c = old.connect();
        // Compared before cleanUp, because the yardstick was taken without it; cleanUp deletes
        // rows and changes relations. The template's layout can only be expected after it.
        EXPECT_EQ(difference(contentOf(c), uninterrupted().content).toStdString(), "");
        cleanUp(c);
        EXPECT_EQ(layoutOf(c).join('\n').toStdString(), freshLayout().join('\n').toStdString());
    }
}

// Takes each step that passed the point "data" in the smooth run and breaks it off there in a
// dossier of its own, so a new step with that point is covered without a change here.
TEST_F(UpgradeTest, AStopAtAnyStepThatFillsInIsMadeGoodByTheNextRun)
{
    const Uninterrupted& u = uninterrupted();
    QStringList names;
    for (const auto& [step, n] : u.dataPoints)
        names << step;
    // Guards the loop below: with an empty or shortened list it would pass while testing little.
    for (const char* step : {"UpdateDocumentTypes", "CreateAfpunten", "UpdateLandenIntrastatcode", "UpdateTalen", "UpdateKlanten8"})
        EXPECT_TRUE(names.contains(QLatin1String(step))) << step;
    for (const auto& [step, passes] : u.dataPoints) {
        SCOPED_TRACE(step.toStdString());
        testsupport::OldFileDossier old;
        // At the step's last pass of its point: its layout made and most of its rows filled in.
        int seen = 0, fired = 0;
        upgrade::setStepFault([&, name = step, last = passes](const QString& st, const QString& point) {
            // With 3 passes recorded, the first two go by and the third throws. If the step is
            // done again later in the same run, seen becomes 4 and nothing is thrown.
            if (st == name && point == QLatin1String("data") && ++seen == last && fired++ == 0)
                throw db::Error(db::err::Generic, QStringLiteral("ingelaste fout"));
        });
        upgrade::RunResult r = run();
        upgrade::setStepFault({});
        // Also proves that the step came by as often as in the recorded run; with fewer passes the
        // fault would never have fired.
        EXPECT_EQ(fired, 1);
        // The pass after the template import may already have done the step again. Steps that
        // need what it makes may fail with it.
        if (!r.ok()) {
            EXPECT_TRUE(std::any_of(r.failures.begin(), r.failures.end(),
                                    [&](const upgrade::StepFailure& f) { return f.step == step; }))
                << failures(r).toStdString();
        }
        r = run();
        EXPECT_TRUE(r.ok()) << failures(r).toStdString();
        db::Connection c = old.connect();
        EXPECT_EQ(difference(contentOf(c), u.content).toStdString(), "");
    }
}

// Unlike a thrown fault, a kill leaves no chance to roll back or tidy up, and it can fall
// anywhere, also inside a step or a write. What is left in the file must be enough for the next
// run to finish.
TEST_F(UpgradeTest, AKilledRunIsMadeGoodByTheNextRun)
{
    const Uninterrupted& u = uninterrupted();
    // A run in a child process that ends it after `delay` microseconds; true when it was killed.
    auto runKilledAfter = [](qint64 delay) {
        // The child gets a copy of the globals and so upgrades the same dossier file, while the
        // parent's memory stays untouched by the broken run.
        const pid_t child = fork();
        if (child == 0) {
            upgrade::runUpgrade();
            // Ends the child on the spot. Returning would carry on with the rest of the test in a
            // second process, and exit() would run the exit handlers and flush buffers copied from
            // the parent.
            _exit(0);
        }
        // A negative delay lets the child finish; the first call uses this to time a whole run.
        if (delay >= 0) {
            std::this_thread::sleep_for(std::chrono::microseconds(delay));
            kill(child, SIGKILL);
        }
        int status = 0;
        waitpid(child, &status, 0);
        // False when the child ended by itself before the signal came, which the caller uses to
        // adjust its range.
        return WIFSIGNALED(status);
    };
    qint64 whole = 0;
    {
        testsupport::OldFileDossier old;
        QElapsedTimer t;
        t.start();
        EXPECT_FALSE(runKilledAfter(-1));
        // Nanoseconds to microseconds, the unit of the delays. Making the dossier is not in it,
        // since the timer starts afterwards.
        whole = t.nsecsElapsed() / 1000;
        db::Connection c = old.connect();
        EXPECT_EQ(difference(contentOf(c), u.content).toStdString(), "");
    }
    // The fixed seed repeats the same series of draws, but the range depends on the time measured,
    // so the moments still vary per run. The trace below therefore names the delay.
    std::mt19937 random(39);
    // A run that outlived its kill narrows the range: the first run's pace need not hold for all.
    qint64 upper = whole;
    int killed = 0;
    // At least 30 tries; if fewer than 15 were killed by then, it goes on until there are 15 or 90
    // tries have been made.
    for (int i = 0; i < 30 || (killed < 15 && i < 90); ++i) {
        const qint64 delay = std::uniform_int_distribution<qint64>(0, upper)(random);
        SCOPED_TRACE(QStringLiteral("kill after %1 of %2 us").arg(delay).arg(whole).toStdString());
        testsupport::OldFileDossier old;
        if (runKilledAfter(delay))
            ++killed;
        else
            upper = std::max<qint64>(delay * 3 / 4, 1000);
        const upgrade::RunResult r = run();
        EXPECT_TRUE(r.ok()) << failures(r).toStdString();
        db::Connection c = old.connect();
        EXPECT_EQ(difference(contentOf(c), u.content).toStdString(), "");
        // Equal rows do not prove a sound file: SQLite's own check also covers the pages and
        // indexes that the comparison does not read.
        EXPECT_EQ(c.scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    }
    // Most kills land inside the run (the machine's pace varies).
    EXPECT_GE(killed, 15);
}

// The model records for each column, index, relation, query and seed which step makes it. A step
// renamed in one place only shows up here.
TEST_F(UpgradeTest, EveryModelObjectNamesAStepOfTheRun)
{
    // Two makers are not in steps(): the template itself, and the operation that cleanUp calls
    // directly.
    QStringList known{QStringLiteral("template"), QStringLiteral("CreateFinancieelSubMasterPrimaryKey")};
    for (const upgrade::Step& s : upgrade::steps())
        known << s.name;
    const Model& m = dossierModel();
    QStringList unknown;
    auto check = [&](const QString& by, const QString& what) {
        if (!known.contains(by))
            unknown << what + " by " + by;
    };
    for (const Table& t : m.tables)
        for (const Column& c : t.columns)
            check(c.createdBy, t.name + "." + c.name);
    for (const Index& i : m.indexes)
        check(i.createdBy, i.table + "." + i.name);
    for (const Relation& r : m.relations)
        check(r.createdBy, r.name);
    for (const StoredQuery& q : m.queries)
        check(q.createdBy, q.name);
    for (const SeedRow& s : m.seeds)
        check(s.createdBy, s.table);
    EXPECT_EQ(unknown.join('\n').toStdString(), "");
}

// Starts from a dossier of the current layout, takes out one table and one query, and expects the
// import to bring back exactly those two, with indexes, relations and rows.
TEST_F(UpgradeTest, TemplateImportBringsMissingTablesWithRowsAndOneTableByName)
{
    testsupport::FileDossier fresh;
    db::Connection c = fresh.connect();
    // With foreign keys on, SQLite first deletes the rows of a table being dropped, which can fail
    // on rows that refer to them or take those along.
    c.execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
    c.execute(QStringLiteral("DROP TABLE DocumentOmschrijvingen"));
    c.execute(QStringLiteral("DROP VIEW qr_Artikels"));
    c.execute(QStringLiteral("PRAGMA foreign_keys = ON"));
    const upgrade::ImportResult r = upgrade::importMissing(c, upgrade::programTemplatePath());
    EXPECT_EQ(r.tables, QStringList{"DocumentOmschrijvingen"});
    EXPECT_EQ(r.queries, QStringList{"qr_Artikels"});
    EXPECT_EQ(layoutOf(c).join('\n').toStdString(), freshLayout().join('\n').toStdString());
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM DocumentOmschrijvingen")).toLong(), 3);
    // A second import finds nothing missing, so it brings no table again.
    EXPECT_TRUE(upgrade::importMissing(c, upgrade::programTemplatePath()).tables.isEmpty());

    struct Case {
        QString typed;
        QString comesAs;
    };
    const QDate day(2024, 3, 5);
    // The copy is named after the table and the day, without leading zeros: Talen on 5 March 2024
    // becomes Talen202435. A name that is no table of the template gives an empty result, also
    // when it carries SQL; the check on Klanten below shows that this was not executed.
    const Case cases[] = {{"Talen", "Talen202435"}, {"GeenTabel", ""}, {"Talen; DROP TABLE Klanten", ""}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.typed.toStdString());
        EXPECT_EQ(upgrade::importTable(c, upgrade::programTemplatePath(), k.typed, day), k.comesAs);
    }
    Editor ed(c);
    EXPECT_TRUE(ed.hasTable(QStringLiteral("Klanten")));
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT Taal FROM Talen202435 WHERE TalenID = 1")).toString(), QStringLiteral("Nederlands"));
}

// The number of boxes follows from the case: "No" gives the question alone, success gives question
// and summary, a failing step gives question, the step's own box and summary.
TEST_F(UpgradeTest, UpdateWindowReportsSuccessOnlyWhenEveryStepSucceeded)
{
    struct Case {
        bool failStep;
        ui::Answer answer;
        QString lastBox;
        // The last three members have defaults, so a case names them only when it fails another
        // step than UpdateTalen.
        const char* step = "UpdateTalen";
        const char* point = "data";
        const char* title = "UpdateTalen";
    };
    const Case cases[] = {
        {false, ui::Answer::No, "Uitvoeren ?"},
        {true, ui::Answer::Yes, "Niet uitgevoerd"},
        {false, ui::Answer::Yes, "Uitgevoerd !"},
        // This step's box bears the query's name.
        {true, ui::Answer::Yes, "Niet uitgevoerd", "CreateQr_VerkoopboekDetail", "query", "qr_VerkoopboekDetail"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.lastBox.toStdString() + " " + k.step);
        testsupport::OldFileDossier old;
        if (k.failStep)
            upgrade::setStepFault([&](const QString& step, const QString& point) {
                // Throws at each pass, not just the first: a later pass in the same run might
                // otherwise complete the step and turn the summary into a success.
                if (step == QLatin1String(k.step) && point == QLatin1String(k.point))
                    throw db::Error(db::err::Generic, QStringLiteral("ingelaste fout"));
            });
        upgrade::FrmUpdateKasmeer w;
        ui::ScriptedScope s(false);
        s->expectMessage(k.answer, QStringLiteral("Uitvoeren ?"));
        if (k.answer == ui::Answer::Yes) {
            if (k.failStep)
                s->expectMessage(ui::Answer::OK, QStringLiteral("ingelaste fout"));
            s->expectMessage(ui::Answer::OK, k.lastBox);
        }
        w.CmdOK_Click();
        ASSERT_FALSE(s->messages().isEmpty());
        EXPECT_TRUE(s->messages().last().text.contains(k.lastBox)) << s->messages().last().text.toStdString();
        // The step's own box comes from the window, titled with the step, before the summary.
        if (k.failStep) {
            // An ASSERT, because the next line reads the second box.
            ASSERT_EQ(s->messages().size(), 3);
            EXPECT_EQ(s->messages()[1].title, QLatin1String(k.title));
        }
        upgrade::setStepFault({});
    }
}

} // namespace

namespace {

// Each part puts one older form into a dossier of the current layout and runs just the step that
// deals with it. The parts share the dossier, so rows of an earlier part are still there in a
// later one.
TEST(UpgradeSteps, OlderFormsKeepTheirRows)
{
    testsupport::FileDossier d;
    db::Connection c = d.connect();
    Editor ed(c);

    // Letters of the layout without a code keep their text under "B" and their key.
    c.execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
    c.execute(QStringLiteral("DROP TABLE Brieven"));
    c.execute(QStringLiteral("CREATE TABLE Brieven (BrievenID INTEGER PRIMARY KEY AUTOINCREMENT, Tekst LONGTEXT, KlantenID INTEGER)"));
    c.execute(QStringLiteral("PRAGMA foreign_keys = ON"));
    c.execute(QStringLiteral("INSERT INTO Brieven (BrievenID, Tekst) VALUES (7, 'Beste klant'), (9, 'Tot ziens')"));
    upgrade::runStep(QStringLiteral("ModifyBrieven"), c);
    // The code is "B" followed by the row's key, so 7 becomes B7. As keys differ the codes do too,
    // which the unique index checked below requires.
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT Code FROM Brieven WHERE BrievenID = 7")).toString(), QStringLiteral("B7"));
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT Tekst FROM Brieven WHERE BrievenID = 9")).toString(), QStringLiteral("Tot ziens"));
    ASSERT_TRUE(ed.index(QStringLiteral("Brieven"), QStringLiteral("Code")).has_value());
    EXPECT_TRUE(ed.index(QStringLiteral("Brieven"), QStringLiteral("Code"))->unique);

    // A dossier whose currencies lost their preferred row keeps it so: only the run that adds the flag chooses.
    c.execute(QStringLiteral("UPDATE Munten SET Voorkeur = 0"));
    upgrade::runStep(QStringLiteral("UpdateMunten"), c);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Munten WHERE Voorkeur <> 0")).toLong(), 0);

    // Bank numbers to their widths: blanks go; one still too long keeps the width and is named.
    ed.widenColumn(QStringLiteral("Klanten"), QStringLiteral("IBAN"), 50);
    c.execute(QStringLiteral("INSERT INTO Klanten (KlantenID, Refnr, Naam, IBAN) VALUES (200, 20, 'Met blanco', "
                             "'BE68  5390  0754  7034  0000  0000  00')"));
    upgrade::RunResult notes;
    upgrade::runStep(QStringLiteral("UpdateKlanten10"), c, &notes);
    EXPECT_EQ(ed.column(QStringLiteral("Klanten"), QStringLiteral("IBAN"))->width, 34);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT IBAN FROM Klanten WHERE KlantenID = 200")).toString(),
              QStringLiteral("BE685390075470340000000000"));
    // Now 40 digits without a blank: nothing can be taken out to reach 34, so the column must stay
    // at 50 and the number whole.
    ed.widenColumn(QStringLiteral("Klanten"), QStringLiteral("IBAN"), 50);
    c.execute(QStringLiteral("INSERT INTO Klanten (KlantenID, Refnr, Naam, IBAN) VALUES (201, 21, 'Te lang', ?)"),
              {QString(40, QLatin1Char('9'))});
    upgrade::runStep(QStringLiteral("UpdateKlanten10"), c, &notes);
    EXPECT_EQ(ed.column(QStringLiteral("Klanten"), QStringLiteral("IBAN"))->width, 50);
    // The same notes went to both runs, and the one note names the second customer: the number
    // that could be shortened is not worth a message.
    ASSERT_EQ(notes.notes.size(), 1);
    EXPECT_TRUE(notes.notes.first().contains(QStringLiteral("Te lang")));
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT LENGTH(IBAN) FROM Klanten WHERE KlantenID = 201")).toLong(), 40);

    // Transfer orders of the older layout, payments without their order: the current tables come,
    // the old rows stay beside them.
    c.execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
    // The payments go before the orders, and both come back without the column that ties them
    // together.
    c.execute(QStringLiteral("DROP TABLE CTPaymentInstructionInformation"));
    c.execute(QStringLiteral("DROP TABLE CTGroupHeader"));
    c.execute(QStringLiteral("PRAGMA foreign_keys = ON"));
    c.execute(QStringLiteral("CREATE TABLE CTGroupHeader (CTGroupHeaderId INTEGER PRIMARY KEY AUTOINCREMENT, Naam VARCHAR(70))"));
    c.execute(QStringLiteral("CREATE TABLE CTPaymentInstructionInformation (CTPaymentInstructionInformationId INTEGER PRIMARY KEY "
                             "AUTOINCREMENT, Naam VARCHAR(70), Bedrag DOUBLE)"));
    c.execute(QStringLiteral("INSERT INTO CTGroupHeader (Naam) VALUES ('Opdracht maart')"));
    c.execute(QStringLiteral("INSERT INTO CTPaymentInstructionInformation (Naam, Bedrag) VALUES ('Leverancier', 121.5)"));
    // Emptied, so that the count below covers this step alone.
    notes = {};
    upgrade::runStep(QStringLiteral("CreateCreditTransfer"), c, &notes);
    EXPECT_TRUE(ed.hasColumn(QStringLiteral("CTPaymentInstructionInformation"), QStringLiteral("CTGroupHeaderId")));
    EXPECT_TRUE(ed.hasIndex(QStringLiteral("CTPaymentInstructionInformation"), QStringLiteral("IX_CTGroupHeaderID")));
    EXPECT_TRUE(ed.hasRelation(QStringLiteral("CTGroupHeaderCTPaymentInstructionInformation")));
    // The old tables live on under their name with "Oud" behind it. The amount 121.5 is exact in
    // binary, so it can be compared without a margin.
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT Bedrag FROM CTPaymentInstructionInformationOud")).toDouble(), 121.5);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT Naam FROM CTGroupHeaderOud")).toString(), QStringLiteral("Opdracht maart"));
    ASSERT_EQ(notes.notes.size(), 1);
    EXPECT_TRUE(notes.notes.first().contains(QStringLiteral("CTPaymentInstructionInformationOud")));
    // An order deleted takes its payments along.
    const qint64 order = c.insertReturningKey(QStringLiteral("INSERT INTO CTGroupHeader (Naam, IBAN, BIC) VALUES ('Nieuw', '', '')"),
                                              {}, QStringLiteral("CTGroupHeaderId"));
    c.execute(QStringLiteral("INSERT INTO CTPaymentInstructionInformation (CTGroupHeaderId, Naam, IBAN, BIC, Bedrag, "
                             "GrootboekRekeningId) VALUES (?, 'L', '', '', 5, 1)"), {order});
    c.execute(QStringLiteral("DELETE FROM CTGroupHeader WHERE CTGroupHeaderId = ?"), {order});
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM CTPaymentInstructionInformation")).toLong(), 0);
}

} // namespace
