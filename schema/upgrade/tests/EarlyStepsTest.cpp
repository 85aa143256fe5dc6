// The early steps' relations and settings on an older dossier, on both engines (the server
// test program runs the server upgrade where the file test runs the steps).
#define VELORA_OLD_DOSSIER
#include "core/Globals.h"
#include "core/UserSettings.h"
#include "platform/db/Recordset.h"
#include "platform/schema/Editor.h"
#include "platform/ui/ScriptedResponder.h"
#include "schema/upgrade/Steps.h"
#include "schema/upgrade/Upgrade.h"
#include "tests/support/DossierFixture.h"
#include "tests/support/Engines.h"

#include <QFileInfo>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

VELORA_ON_BOTH_ENGINES();

namespace {

// An older dossier, changed by `before` and then upgraded as its kind is.
class Upgraded {
public:
    // The order matters: the globals are set before the dossier is built, and `before` changes it
    // through a connection that closes at the end of the constructor. The upgrade itself starts
    // only with run(), so a test can hold several states of one dossier apart.
    explicit Upgraded(const std::function<void(db::Connection&)>& before)
    {
        // Set again for each dossier, because core::g outlives a test and a run should not depend
        // on what an earlier one left there.
        core::g.glngVersienummer = 812;
        if (testsupport::onServer()) {
            d_ = std::make_unique<testsupport::OldServerDossier>(testsupport::pgTestDatabaseName());
        } else {
            // Only the file run needs this: runUpgrade() takes no arguments and works from the
            // globals, while the server run is handed its script folder in run().
            core::SetProgramFolder(QFileInfo(testsupport::templatePath()).absolutePath());
            d_ = std::make_unique<testsupport::OldFileDossier>();
        }
        core::g.gstrPath = data_.path();      // the side databases land here
        core::g.gstrDossierMap.clear();
        db::Connection c = d_->connect();
        before(c);
    }
    // May be called again on the same dossier, and then starts from what the previous run left.
    // Step failures are only returned, so the caller has to check ok(); a message shown to the
    // user fails the test here, but does not stop it.
    upgrade::RunResult run()
    {
        ui::ScriptedScope s(false);
        upgrade::RunResult r;
        // The server upgrade gives its result through the pointer and works on the connection
        // passed in; the file upgrade returns its result.
        if (testsupport::onServer()) {
            db::Connection c = d_->connect();
            upgrade::runServerUpgrade(c, QFileInfo(testsupport::serverScriptPath()).absolutePath(), &r);
        } else {
            r = upgrade::runUpgrade();
        }
        EXPECT_TRUE(s->messages().isEmpty());
        return r;
    }
    db::Connection connect() { return d_->connect(); }
    // Looks by name alone, whatever table the relation is on, over a connection of its own, so it
    // sees only what the upgrade has committed.
    bool hasRelation(const QString& name)
    {
        db::Connection c = connect();
        if (testsupport::onServer()) {
            // PostgreSQL folds unquoted names to lower case, hence toLower(); contype 'f' keeps
            // checks and keys of the same name out of the count.
            return c.scalar(QStringLiteral("SELECT COUNT(*) FROM pg_constraint WHERE contype = 'f' AND conname = ?"), {name.toLower()})
                       .toLong()
                   > 0;
        } else {
            return schema::Editor(c).hasRelation(name);
        }
    }

private:
    // Declared before d_, so it is destroyed after it: the dossier goes first, then the folder
    // that holds the side databases.
    testsupport::TempFolder data_;
    std::unique_ptr<testsupport::Dossier> d_;
};

// One "step: message" for each failure, for the text of a failed assertion; empty when the run had
// none.
QString failures(const upgrade::RunResult& r)
{
    QStringList out;
    for (const auto& f : r.failures)
        out << f.step + QStringLiteral(": ") + f.message;
    return out.join('\n');
}

// The relations the first test expects after its first run, with one exception that its rows break
// on purpose.
const char* const kRelaties[] = {
    "DossierISOcodes", "DossierDagboeken", "KlantenKostenplaatsen", "LeveranciersKostenplaatsen", "RekeningenKostenplaatsen",
    "LeveranciersOverschrijvingenLeveranciers", "ParametersBoekhoudingBetalingsvoorwaarden",
    "ParametersBoekhoudingRekeningenen", "ParametersBoekhoudingRekeningenen2", "ParametersBoekhoudingBTWcodes_Verkoop",
    "ParametersBoekhoudingBTWcodes_Inkoop", "ParametersBoekhoudingBTWsysteem_Inkoop",
};

} // namespace

// A relation that the rows break is left out, and only that one: the others of its step, of
// its table too, are made, the run reports no failure, and the next run makes it once the
// rows are mended.
TEST(EarlySteps, ARelationTheRowsBreakIsLeftOutAndTheOthersAreMade)
{
    // Two rows name a 999 that is not there. The settings row breaks one of its table's several
    // relations. The FinancieelMaster row breaks the one to the journals, while its month 100
    // exists, so the relation to the months has nothing against it.
    Upgraded d([](db::Connection& c) {
        c.execute(QStringLiteral("UPDATE ParametersBoekhouding SET BTWcodes_VerkoopID = 999"));
        c.execute(QStringLiteral("INSERT INTO FinancieelMaster (FinancieelMasterID, DagboekenID, BoekmaandenID, Uittrekselnr) "
                                 "VALUES (101, 999, 100, 2)"));
    });
    upgrade::RunResult r = d.run();
    // A relation left out because of its rows does not count as a failed step, so ok() holds here
    // although two are missing.
    EXPECT_TRUE(r.ok()) << failures(r).toStdString();
    for (const char* name : kRelaties) {
        SCOPED_TRACE(name);
        // Expects true for every name but the broken one. QByteArray makes the != compare the
        // text; two plain char pointers would be compared by address.
        EXPECT_EQ(d.hasRelation(QString::fromLatin1(name)), QByteArray(name) != "ParametersBoekhoudingBTWcodes_Verkoop");
    }
    EXPECT_FALSE(d.hasRelation(QStringLiteral("DagboekenFinancieelMaster")));
    // The same table's other relation: a broken row costs only the relation it breaks.
    EXPECT_TRUE(d.hasRelation(QStringLiteral("BoekmaandenFinancieelMaster")));
    {
        db::Connection c = d.connect();
        // The rest of the step stands: a statement needs no number any more.
        c.execute(QStringLiteral("INSERT INTO FinancieelMaster (DagboekenID, BoekmaandenID) VALUES (100, 100)"));
        // Two ways of mending: an empty reference names nothing and so satisfies the relation, and
        // the other row is removed altogether. The row inserted just before names 100 twice and
        // may stay.
        c.execute(QStringLiteral("UPDATE ParametersBoekhouding SET BTWcodes_VerkoopID = NULL"));
        c.execute(QStringLiteral("DELETE FROM FinancieelMaster WHERE FinancieelMasterID = 101"));
    }
    r = d.run();
    EXPECT_TRUE(r.ok()) << failures(r).toStdString();
    EXPECT_TRUE(d.hasRelation(QStringLiteral("ParametersBoekhoudingBTWcodes_Verkoop")));
    EXPECT_TRUE(d.hasRelation(QStringLiteral("DagboekenFinancieelMaster")));
    db::Connection c = d.connect();
    // The value the older dossier accepted is now refused, so the relation is enforced and not
    // merely listed.
    EXPECT_THROW(c.execute(QStringLiteral("UPDATE ParametersBoekhouding SET BTWcodes_VerkoopID = 999")), db::Error);
}

// The runtime settings come from the invoicing row when it holds them, else the usual folder
// with the runtime started; a later run leaves what the user set.
TEST(EarlySteps, RuntimeSettingsMoveFromTheInvoicingRowOrTakeTheUsualFolder)
{
    const QString usual = QString::fromLatin1(schema::kAccessRuntimeFolder);
    // A stored yes reads back as 1 on the server and as -1 in a file dossier, and the test
    // compares the number itself.
    const qint64 yes = testsupport::onServer() ? 1 : -1;
    // `before` sets up what the upgrade finds; path and runtime are what the bookkeeping settings
    // must hold after it.
    struct Case {
        const char* what;
        std::function<void(db::Connection&)> before;
        QString path;
        qint64 runtime;
        // Checked only when true. With false nothing is claimed about the old columns, neither
        // that they stay nor that they go.
        bool oldColumnsGone;
    };
    // The first case changes nothing, so the values the older dossier already has must arrive: its
    // own folder, and 0 for the runtime. The other two take away the column or the whole row, and
    // both must end with the usual folder and yes.
    const Case cases[] = {
        {"a folder and not started", [](db::Connection&) {}, QStringLiteral("D:\\Office\\Runtime"), 0, true},
        {"no folder column",
         [](db::Connection& c) {
             if (testsupport::onServer()) {
                 c.execute(QStringLiteral("ALTER TABLE ParametersOrders_en_Facturatie DROP COLUMN Path_MsAccess"));
             } else {
                 schema::Editor(c).dropColumn(QStringLiteral("ParametersOrders_en_Facturatie"), QStringLiteral("Path_MsAccess"));
             }
         },
         usual, yes, false},
        {"no invoicing row", [](db::Connection& c) { c.execute(QStringLiteral("DELETE FROM ParametersOrders_en_Facturatie")); },
         usual, yes, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Upgraded d(k.before);
        upgrade::RunResult r = d.run();
        // ASSERT leaves the whole test, so after a failed run the later cases are not tried.
        ASSERT_TRUE(r.ok()) << failures(r).toStdString();
        db::Connection c = d.connect();
        db::Recordset p = c.query(QStringLiteral("SELECT Path_MsAccess, Runtime_Access FROM ParametersBoekhouding"));
        EXPECT_EQ(p.value(0).toString(), k.path);
        EXPECT_EQ(p.value(1).toLong(), k.runtime);
        if (k.oldColumnsGone)
            EXPECT_TRUE(c.query(QStringLiteral("SELECT * FROM ParametersOrders_en_Facturatie"))
                            .fieldIndex(QStringLiteral("Runtime_Access"))
                        < 0);
        // Chosen to differ from what the first run wrote: in the first case the folder is another
        // one, in the other two the 0 replaces a yes. A later run that filled the settings again
        // would therefore show in every case.
        c.execute(QStringLiteral("UPDATE ParametersBoekhouding SET Path_MsAccess = 'E:\\Eigen', Runtime_Access = 0"));
        r = d.run();
        EXPECT_TRUE(r.ok()) << failures(r).toStdString();
        // Both settings are compared as one text, folder, slash, number. Were either NULL, the
        // whole concatenation would be NULL and the comparison would fail.
        EXPECT_EQ(c.scalar(QStringLiteral("SELECT Path_MsAccess || '/' || Runtime_Access FROM ParametersBoekhouding")).toString(),
                  QStringLiteral("E:\\Eigen/0"));
    }
}

namespace {

// The letterhead as an older dossier has it: no street, trade register or document path yet,
// and a phone column of 30; one row.
void olderLetterhead(db::Connection& c)
{
    // A copy of the layout's table, so the cuts below leave the shared model as it is.
    schema::Table t = *schema::dossierModel().table(QStringLiteral("Briefhoofding"));
    // Drops every column after the document path: with that one at index 20, 21 columns would
    // stay. This has to come before the loop, which removes the very column the cut is measured
    // by.
    t.columns.resize(t.columnIndex(QStringLiteral("IngevoegdDocumentPath")) + 1);
    // Each index is looked up afresh, since every removal shifts the columns behind it.
    for (const char* gone : {"Adres", "Handelsregisternr", "IngevoegdDocumentPath"})
        t.columns.removeAt(t.columnIndex(QString::fromLatin1(gone)));
    t.column(QStringLiteral("Telefoonnr"))->width = 30;
    c.execute(schema::createTableSql(t, {}, testsupport::onServer() ? schema::Dialect::PostgreSQL : schema::Dialect::SQLite));
    // No language is given here, yet the test expects TalenID 1 after the upgrade.
    c.execute(QStringLiteral("INSERT INTO Briefhoofding (Dossiernaam, Woonplaats, Telefoonnr) "
                             "VALUES ('Bakkerij Peeters', 'Mechelen', '03 123 45 67')"));
}

// Reads the field list of a SELECT * instead of an engine's catalogue, so one query serves both
// engines and an empty table will do.
bool hasColumn(db::Connection& c, const char* table, const char* column)
{
    return c.query(QStringLiteral("SELECT * FROM %1").arg(QString::fromLatin1(table))).fieldIndex(QString::fromLatin1(column)) >= 0;
}

// Whether the column takes the value; the change is undone.
bool takes(db::Connection& c, const char* table, const char* column, const db::Value& v)
{
    // Never committed, so both returns undo the change. It also confines a refused statement:
    // PostgreSQL accepts nothing more in a transaction after an error, and the rollback makes the
    // connection usable for the next call.
    db::Transaction tx(c);
    try {
        // Without a WHERE this tries the value on every row. On an empty table nothing would be
        // tried and the answer would be true, so the caller needs at least one row.
        c.execute(QStringLiteral("UPDATE %1 SET %2 = ?").arg(QString::fromLatin1(table), QString::fromLatin1(column)), {v});
    } catch (const db::Error&) {
        // Any database error counts as a refusal, a missing column too. A false therefore says
        // something about a width only beside a value that the same column does take, such as 50
        // characters against 51.
        return false;
    }
    return true;
}

} // namespace

// The letterhead gets its widths and its missing text columns with every row's values kept;
// the dossier's name goes to 50 and is required.
TEST(EarlySteps, LetterheadAndDossierNameGetTheirColumnsAndKeepTheirValues)
{
    Upgraded d(olderLetterhead);
    // The second round works on the first round's result: the steps must recognise the finished
    // tables and leave columns and values as they are.
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        upgrade::RunResult r = d.run();
        ASSERT_TRUE(r.ok()) << failures(r).toStdString();
        db::Connection c = d.connect();
        db::Recordset row = c.query(QStringLiteral("SELECT Dossiernaam, Woonplaats, Telefoonnr, Adres, TalenID FROM Briefhoofding"));
        ASSERT_FALSE(row.eof());
        EXPECT_EQ(row.value(0).toString(), QStringLiteral("Bakkerij Peeters"));
        EXPECT_EQ(row.value(1).toString(), QStringLiteral("Mechelen"));
        EXPECT_EQ(row.value(2).toString(), QStringLiteral("03 123 45 67"));
        // The column is new, so the old row has nothing in it.
        EXPECT_TRUE(row.value(3).isNullOrEmpty());
        EXPECT_EQ(row.value(4).toLong(), 1);
        // Pins the width from both sides: the column began at 30, 50 characters now fit and 51 do
        // not.
        EXPECT_TRUE(takes(c, "Briefhoofding", "Telefoonnr", QString(50, '7')));
        EXPECT_FALSE(takes(c, "Briefhoofding", "Telefoonnr", QString(51, '7')));
        EXPECT_TRUE(takes(c, "Briefhoofding", "Adres", QString(50, 'a')));
        EXPECT_TRUE(takes(c, "Briefhoofding", "IngevoegdDocumentPath", QString(150, 'p')));
        EXPECT_FALSE(takes(c, "Briefhoofding", "IngevoegdDocumentPath", QString(151, 'p')));
        // The file steps make the trade register only with the table; the server script
        // brings every column of the layout.
        EXPECT_EQ(hasColumn(c, "Briefhoofding", "Handelsregisternr"), testsupport::onServer());
        EXPECT_EQ(c.scalar(QStringLiteral("SELECT Dossiernaam FROM Dossier WHERE DossierID = 100")).toString(), QStringLiteral("Bakkerij Peeters"));
        EXPECT_TRUE(takes(c, "Dossier", "Dossiernaam", QString(50, 'd')));
        // A refused NULL is how the test sees that the name is required.
        EXPECT_FALSE(takes(c, "Dossier", "Dossiernaam", db::Value::null()));
    }
}

// A dossier name already 50 wide is left as it is, its optional setting too (the server
// script sets every column as the layout has it).
TEST(EarlySteps, ADossierNameOfTheRightWidthIsLeftAlone)
{
    Upgraded d([](db::Connection& c) {
        if (testsupport::onServer()) {
            // The server keeps the width in a check. The old one has to go first, because both
            // would apply together and the narrower would still decide.
            c.execute(QStringLiteral("ALTER TABLE Dossier DROP CONSTRAINT dossier_dossiernaam_check"));
            c.execute(QStringLiteral("ALTER TABLE Dossier ADD CHECK (char_length(Dossiernaam) <= 50)"));
            c.execute(QStringLiteral("ALTER TABLE Dossier ALTER COLUMN Dossiernaam DROP NOT NULL"));
        } else {
            schema::Editor(c).changeTable(QStringLiteral("Dossier"), [](schema::Table& t, QVector<schema::Relation>&) {
                schema::Column* name = t.column(QStringLiteral("Dossiernaam"));
                // Only the width already matches the layout; the optional setting differs from it,
                // which shows whether the step touches the column at all.
                name->width = 50;
                name->required = false;
            });
        }
    });
    upgrade::RunResult r = d.run();
    ASSERT_TRUE(r.ok()) << failures(r).toStdString();
    db::Connection c = d.connect();
    EXPECT_TRUE(takes(c, "Dossier", "Dossiernaam", QString(50, 'd')));
    // In a file dossier the matching width makes the step pass the column by, so NULL is still
    // accepted. On the server the column becomes required again and NULL is refused.
    EXPECT_EQ(takes(c, "Dossier", "Dossiernaam", db::Value::null()), !testsupport::onServer());
}

// The reminder levels and their texts: made with both relations whether the level table was
// there or not; a level's texts go with it, a language a text names stays, and a level has one
// text per language.
TEST(EarlySteps, ReminderTextsBelongToTheirLevelAndLanguage)
{
    struct Case {
        const char* what;
        bool levelTableBefore;
    };
    for (const Case& k : {Case{"neither table", false}, Case{"the level table alone", true}}) {
        SCOPED_TRACE(k.what);
        // Capturing k by reference is fine because the constructor calls the function at once,
        // while the loop's case still exists.
        Upgraded d([&](db::Connection& c) {
            if (!k.levelTableBefore)
                return;
            schema::Table t = *schema::dossierModel().table(QStringLiteral("Herinneringsbrieven"));
            // Taken out so that the level table is there in an older form, one column short, and
            // not already as the layout has it.
            t.columns.removeAt(t.columnIndex(QStringLiteral("StatusHerinneringsbrief")));
            c.execute(schema::createTableSql(t, {}, testsupport::onServer() ? schema::Dialect::PostgreSQL : schema::Dialect::SQLite));
            // The row with key 40 shows later whether the existing table was kept: a table made
            // anew would have lost it.
            c.execute(QStringLiteral("INSERT INTO Herinneringsbrieven (HerinneringsbrievenID, Code) VALUES (40, 'EERSTE')"));
        });
        // Both runs come before the checks, so these see a dossier on which the steps have also
        // been repeated.
        for (int run = 1; run <= 2; ++run) {
            upgrade::RunResult r = d.run();
            ASSERT_TRUE(r.ok()) << failures(r).toStdString();
        }
        for (const char* name : {"HerinneringsbrievenTekstenHerinneringsbrieven", "HerinneringsbrievenTekstenTalen"})
            EXPECT_TRUE(d.hasRelation(QString::fromLatin1(name))) << name;
        db::Connection c = d.connect();
        EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM HerinneringsbrievenTeksten")).toLong(), 0);
        // Without the table beforehand there is no row 40; the empty result then reads as an empty
        // text, which equals QString().
        EXPECT_EQ(c.scalar(QStringLiteral("SELECT Code FROM Herinneringsbrieven WHERE HerinneringsbrievenID = 40")).toString(),
                  k.levelTableBefore ? QStringLiteral("EERSTE") : QString());
        const qint64 taal = c.insertReturningKey(QStringLiteral("INSERT INTO Talen (Taal) VALUES ('Duits')"));
        const qint64 level = c.insertReturningKey(QStringLiteral("INSERT INTO Herinneringsbrieven (Code) VALUES ('TWEEDE')"));
        c.execute(QStringLiteral("INSERT INTO HerinneringsbrievenTeksten (HerinneringsbrievenID, TalenID, Tekst) VALUES (?, ?, 'Zweite')"),
                  {level, taal});
        // A text may also name no language, and it stands beside the German one of the same level.
        c.execute(QStringLiteral("INSERT INTO HerinneringsbrievenTeksten (HerinneringsbrievenID, Tekst) VALUES (?, 'Tweede')"), {level});
        // The same level and language a second time is refused, whatever the text says.
        EXPECT_THROW(c.execute(QStringLiteral("INSERT INTO HerinneringsbrievenTeksten (HerinneringsbrievenID, TalenID, Tekst) "
                                              "VALUES (?, ?, 'Nochmals')"),
                               {level, taal}),
                     db::Error);
        // The two relations behave differently on a delete: a language still named by a text is
        // held back, while the level below goes and takes its texts along.
        EXPECT_THROW(c.execute(QStringLiteral("DELETE FROM Talen WHERE TalenID = ?"), {taal}), db::Error);
        c.execute(QStringLiteral("DELETE FROM Herinneringsbrieven WHERE HerinneringsbrievenID = ?"), {level});
        // Counts the whole table: it was empty at the start and the duplicate was refused, so both
        // texts, with and without a language, must have gone with the level.
        EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM HerinneringsbrievenTeksten")).toLong(), 0);
    }
}

namespace {

// Adds a bare whole-number column without a relation, which is the state the steps must be able to
// complete.
void addLongColumn(db::Connection& c, const char* table, const char* column)
{
    if (testsupport::onServer()) {
        c.execute(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 integer").arg(QString::fromLatin1(table), QString::fromLatin1(column)));
    } else {
        schema::Column col;
        col.name = QString::fromLatin1(column);
        col.type = schema::ColType::Long;
        schema::Editor(c).addColumn(QString::fromLatin1(table), col);
    }
}

} // namespace

// Columns and tables the early steps add keep their links, also where some came before: the
// suppliers' further accounts, the cost centres, the payment days left empty, the investments
// with their depreciation rows.
TEST(EarlySteps, SupplierAccountsCostCentresAndInvestmentsKeepTheirLinks)
{
    Upgraded d([](db::Connection& c) {
        // Of the four further accounts only the second exists beforehand. Its relation must still
        // be made, though the step has no column to add for it.
        addLongColumn(c, "Leveranciers", "RekeningenID2");
        addLongColumn(c, "Klanten", "KostenplaatsenID");
        // 45 differs from the default of 30 set next, so a value overwritten with that default
        // would be noticed.
        c.execute(QStringLiteral("UPDATE Klanten SET Betalingsdagen = 45 WHERE KlantenID = 100"));
        if (testsupport::onServer()) {
            c.execute(QStringLiteral("ALTER TABLE Klanten ALTER COLUMN Betalingsdagen SET DEFAULT 30"));
        } else {
            schema::Editor(c).changeTable(QStringLiteral("Klanten"), [](schema::Table& t, QVector<schema::Relation>&) {
                t.column(QStringLiteral("Betalingsdagen"))->defaultValue = db::Value(30);
            });
        }
    });
    upgrade::RunResult r = d.run();
    ASSERT_TRUE(r.ok()) << failures(r).toStdString();
    // LeveranciersRekeningen2 hangs on the column that was already there, the other three on
    // columns the upgrade adds.
    for (const char* name : {"LeveranciersRekeningen2", "LeveranciersRekeningen3", "LeveranciersRekeningen4",
                             "LeveranciersRekeningen5", "InkoopboekDetailInvesteringen", "InvesteringenAfschrijvingen"})
        EXPECT_TRUE(d.hasRelation(QString::fromLatin1(name))) << name;
    db::Connection c = d.connect();
    // Klanten is not asked about, as the setup gave it this column itself.
    for (const char* table : {"Leveranciers", "Rekeningen"})
        EXPECT_TRUE(hasColumn(c, table, "KostenplaatsenID")) << table;

    // A further account names an account; that account stays.
    const qint64 account = c.insertReturningKey(QStringLiteral("INSERT INTO Rekeningen (Rekeningnr, Omschrijving) VALUES ('799990', 'Eigen')"));
    c.execute(QStringLiteral("UPDATE Leveranciers SET RekeningenID3 = ? WHERE LeveranciersID = 100"), {account});
    EXPECT_THROW(c.execute(QStringLiteral("DELETE FROM Rekeningen WHERE RekeningenID = ?"), {account}), db::Error);
    // No account has this key, so the refusal shows that the fifth account's relation is enforced
    // too.
    EXPECT_THROW(c.execute(QStringLiteral("UPDATE Leveranciers SET RekeningenID5 = 987654 WHERE LeveranciersID = 100")), db::Error);

    // A new customer without payment days has none; the others keep theirs.
    c.execute(QStringLiteral("INSERT INTO Klanten (Refnr, Naam) VALUES (77, 'Zonder dagen')"));
    // The default of 30 has to be gone: were it still there, this customer would have got 30 days.
    EXPECT_TRUE(c.scalar(QStringLiteral("SELECT Betalingsdagen FROM Klanten WHERE Refnr = 77")).isNullOrEmpty());
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT Betalingsdagen FROM Klanten WHERE KlantenID = 100")).toLong(), 45);

    // An investment names a purchase line or none, and always an account; its rows name it.
    const qint64 line = c.insertReturningKey(QStringLiteral("INSERT INTO InkoopboekDetail (InkoopboekMasterID, RekeningenID, Bedrag) "
                                                            "VALUES (100, ?, 1210)"),
                                             {account});
    const QString invest = QStringLiteral("INSERT INTO Investeringen (InkoopboekMasterID, InkoopboekDetailID, RekeningenID, "
                                          "Omschrijving, Aanschafwaarde) VALUES (?, ?, ?, 'Oven', 1210)");
    // Neither purchase document nor line, only an account: this one must be accepted, and it
    // serves later as the investment without a line.
    const qint64 loose = c.insertReturningKey(invest, {db::Value::null(), db::Value::null(), account});
    // Each refusal has a single cause: first a line that does not exist, then a missing account.
    // The insert after them, with both in order, succeeds.
    EXPECT_THROW(c.execute(invest, {100, 987654, account}), db::Error);
    EXPECT_THROW(c.execute(invest, {100, line, db::Value::null()}), db::Error);
    const qint64 linked = c.insertReturningKey(invest, {100, line, account});
    // The amounts agree with each other: 1210 less a fifth, 242, leaves 968. Only the investment
    // and the year vary.
    const QString row = QStringLiteral("INSERT INTO Afschrijvingen (InvesteringenID, Boekjaar, Boekwaarde, Afschrijvingswaarde, "
                                       "Restwaarde) VALUES (?, ?, 1210, 242, 968)");
    for (const qint64 inv : {loose, linked}) {
        c.execute(row, {inv, 2024});
        c.execute(row, {inv, 2025});
    }
    // A row needs its year, and the next one an investment that exists.
    EXPECT_THROW(c.execute(row, {linked, db::Value::null()}), db::Error);
    EXPECT_THROW(c.execute(row, {987654, 2026}), db::Error);
    // The purchase line takes its investment and rows along; an investment deleted takes its
    // rows and leaves the line.
    c.execute(QStringLiteral("DELETE FROM InkoopboekDetail WHERE InkoopboekDetailID = ?"), {line});
    // The delete works through two relations: the line takes the linked investment, and that takes
    // its two yearly rows.
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Investeringen WHERE InvesteringenID = ?"), {linked}).toLong(), 0);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Afschrijvingen WHERE InvesteringenID = ?"), {linked}).toLong(), 0);
    const qint64 line2 = c.insertReturningKey(QStringLiteral("INSERT INTO InkoopboekDetail (InkoopboekMasterID, RekeningenID, Bedrag) "
                                                             "VALUES (100, ?, 500)"),
                                              {account});
    // The loose investment gets a line only now, so that its own delete can show that nothing is
    // removed in the other direction.
    c.execute(QStringLiteral("UPDATE Investeringen SET InkoopboekDetailID = ? WHERE InvesteringenID = ?"), {line2, loose});
    c.execute(QStringLiteral("DELETE FROM Investeringen WHERE InvesteringenID = ?"), {loose});
    // Nothing may be left in the whole table: the linked investment's rows went with the purchase
    // line, the loose one's two go here.
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Afschrijvingen")).toLong(), 0);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM InkoopboekDetail WHERE InkoopboekDetailID = ?"), {line2}).toLong(), 1);
}
