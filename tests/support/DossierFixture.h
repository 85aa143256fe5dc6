#pragma once
// Test dossiers with the program-wide state (core::g) pointed at them: a file dossier copied
// from the emitted template, or a server dossier made from the server script on the private
// PostgreSQL server. Header-only on purpose: velora_testsupport does not link core, the tests
// that include this do.
//
//   testsupport::FileDossier d;                 // a fresh data folder, core::g points at it
//   db::Connection c = d.connect();
//
// A fixture that must set more up first (reset core::g, other files, settings) passes
// `activateNow = false` and calls activate() itself when ready. Nothing here resets core::g.
#include "core/Connections.h"
#include "core/Globals.h"
#include "platform/db/Connection.h"
#include "tests/support/Engines.h"
#include "tests/support/TestSupport.h"

#include <QFile>
#include <optional>

#ifdef VELORA_OLD_DOSSIER
#include "platform/db/Recordset.h"
#include "schema/Emit.h"
#include "schema/Model.h"
#endif

namespace testsupport {

// Copies the emitted template to `to`, writable.
inline void copyTemplate(const QString& to)
{
    if (!QFile::copy(templatePath(), to))
        throw db::Error(db::err::Generic, QStringLiteral("no template at ") + templatePath());
    QFile::setPermissions(to, QFile::permissions(to) | QFile::WriteOwner);
}

// One dossier a test can point core::g at; a test may hold two and switch with activate().
class Dossier {
public:
    virtual ~Dossier() = default;
    // Points core::g at this dossier and sets the connection strings (as after start-up).
    virtual void activate() = 0;
    // A connection to the dossier core::g points at now (no activate()).
    db::Connection connect() const { return db::Connection(core::g.gstrConnection); }
};

// A temporary data folder whose "Velora.mdb" (main database and dossier in one) is a copy of
// the template.
class FileDossier : public Dossier {
public:
    explicit FileDossier(bool activateNow = true)
    {
        copyTemplate(folder_.file(QStringLiteral("Velora.mdb")));
        if (activateNow)
            activate();
    }
    void activate() override
    {
        core::g.gblnSQL = core::g.gblnSQLMain = false;
        core::g.gstrPath = folder_.path();
        core::g.gstrDossierMap.clear();
        core::g.gstrExtension2 = QStringLiteral("mdb");
        core::SetConnectionStrings();
    }
    QString path() const { return folder_.path(); }
    QString file(const QString& name) const { return folder_.file(name); }

private:
    TempFolder folder_;
};

// The database `database` on the private server, dropped and made anew from the server script.
class ServerDossier : public Dossier {
public:
    explicit ServerDossier(const QString& database, bool activateNow = true) : database_(database)
    {
        cs_ = pgDossierDatabase(database);
        if (activateNow)
            activate();
    }
    void activate() override
    {
        core::g.gblnSQL = core::g.gblnSQLMain = true;
        core::g.gstrConnectionSQL = cs_;
        core::g.gstrConnectionSQLtemp = cs_;
        core::SetConnectionStrings();
    }
    QString connectionString() const { return cs_; }
    QString database() const { return database_; }

private:
    QString database_, cs_;
};

// The dossier of the tests that run on both engines (the window tests): a file dossier in the
// file run of the module's test program, a server dossier named after the running test in its
// server run (see Engines.h).
class EngineDossier : public Dossier {
public:
    explicit EngineDossier(bool activateNow = true)
    {
        if (onServer())
            server_.emplace(pgTestDatabaseName(), false);
        else
            file_.emplace(false);
        if (activateNow)
            activate();
    }
    void activate() override
    {
        if (file_)
            file_->activate();
        else
            server_->activate();
    }
    // The file dossier's data folder and a file in it; on the server engine there is none.
    QString path() const { return fileDossier().path(); }
    QString file(const QString& name) const { return fileDossier().file(name); }

private:
    const FileDossier& fileDossier() const
    {
        if (!file_)
            throw db::Error(db::err::Generic, QStringLiteral("a server dossier has no data folder of its own"));
        return *file_;
    }
    std::optional<FileDossier> file_;
    std::optional<ServerDossier> server_;
};

// The same choice over a module's own file and server fixtures, both derived from `Base`, whose
// activate() and engine() they override; the server one is built from a database name:
// `using EngineDossier = testsupport::OnEngine<Dossier, FileDossier, ServerDossier>;`.
template <class Base, class File, class Server>
class OnEngine : public Base {
public:
    OnEngine()
    {
        if (onServer())
            server_.emplace(pgTestDatabaseName());
        else
            file_.emplace();
    }
    void activate() override { file_ ? file_->activate() : server_->activate(); }
    const char* engine() const override { return file_ ? file_->engine() : server_->engine(); }

protected:
    std::optional<File> file_;
    std::optional<Server> server_;
};

#ifdef VELORA_OLD_DOSSIER
// The older dossier's chart and VAT tables: the template's (six digits), or the dossier's own.
enum class OldChart {
    Template,
    // Eight digits; the standard accounts, classes, groups, VAT rates, codes, systems and rate
    // rows on keys from 101, none protected; the dossier's own accounts on keys 1 to 31 (12
    // "61230000 Telefoon", 30 "70010000 Verkopen export", 31 "61240000 Internet"), its own
    // sales code "Z" on key 10 with a rate row on key 5 without an invoice box, its own
    // purchase system "IM" on key 4, its own country "CH" on key 16 (the first key of the newer
    // member states); customer 1 is numbered 501, the daily-receipts customer
    // (number 1) has key 150; ED still bears its older descriptions.
    Own,
};

inline void ownChart(schema::Model& old);

// The oldest layout the upgrade steps assume: the template's own objects, plus what older
// dossiers had and the model does not record (define VELORA_OLD_DOSSIER and link velora_schema).
inline schema::Model oldDossierModel(OldChart chart = OldChart::Template)
{
    using namespace schema;
    const Model& now = dossierModel();
    Model old = oldestLayout(now);
    auto tbl = [&](const char* name) -> Table& {
        for (Table& t : old.tables)
            if (sameName(t.name, QString::fromLatin1(name)))
                return t;
        throw std::runtime_error(name);
    };
    auto col = [](const char* name, ColType type, int width = 0) {
        Column c;
        c.name = QString::fromLatin1(name);
        c.type = type;
        c.width = width;
        c.createdBy = QStringLiteral("template");
        return c;
    };
    auto narrow = [&](const char* table, const char* column, int width) { tbl(table).column(column)->width = width; };

    tbl("Klanten").columns << col("Taal", ColType::Text, 30);
    tbl("Leveranciers").columns << col("Taal", ColType::Text, 30);
    Table types;
    types.name = QStringLiteral("DocumentTypes");
    types.primaryKey = QStringLiteral("DocumentTypesID");
    types.columns << col("DocumentTypesID", ColType::AutoKey) << col("Code", ColType::Text, 8)
                  << col("Omschrijving", ColType::Text, 50) << col("Omschrijving_2eTaal", ColType::Text, 50)
                  << col("Omschrijving_3eTaal", ColType::Text, 50) << col("Omschrijving_4eTaal", ColType::Text, 50);
    types.columns[1].required = true;
    old.tables << types;
    old.indexes << Index{QStringLiteral("Code"), types.name, {QStringLiteral("Code")}, false};
    old.seeds << SeedRow{types.name, {{"DocumentTypesID", 1}, {"Code", "F"}, {"Omschrijving", "Factuur"}}}
              << SeedRow{types.name, {{"DocumentTypesID", 2}, {"Code", "C"}, {"Omschrijving", "Creditnota"}}};
    tbl("BTWvoetenPerCode_Inkoop").columns << col("Rekeningnr_Verschuldigde_BTW_ID", ColType::Long)
                                           << col("Rekeningnr_Aftrekbare_BTW_ID", ColType::Long);
    // The purchase rate rows keep their accounts under the old names.
    for (const SeedRow& now_ : now.seedsOf(QStringLiteral("BTWvoetenPerCode_Inkoop")))
        for (SeedRow& r : old.seeds)
            if (sameName(r.table, now_.table) && r.values.first().second == now_.values.first().second)
                for (const auto& [name, v] : now_.values) {
                    if (name == QLatin1String("RekeningenID_Verschuldigde_BTW"))
                        r.values << qMakePair(QStringLiteral("Rekeningnr_Verschuldigde_BTW_ID"), v);
                    if (name == QLatin1String("RekeningenID_Aftrekbare_BTW"))
                        r.values << qMakePair(QStringLiteral("Rekeningnr_Aftrekbare_BTW_ID"), v);
                }
    narrow("BTWvoetenPerCode_Inkoop", "Omschrijving", 50);
    tbl("BTWvoetenPerCode_Verkoop").columns << col("Omschrijving", ColType::Text, 50);
    // The rate rows still carry the descriptions the template keeps per language.
    for (const SeedRow& d : now.seedsOf(QStringLiteral("BTWOmschrijvingen_Verkoop")))
        for (SeedRow& r : old.seeds)
            if (sameName(r.table, QStringLiteral("BTWvoetenPerCode_Verkoop")) && r.values.first().second == d.values[1].second)
                r.values << qMakePair(QStringLiteral("Omschrijving"), d.values[3].second);
    tbl("Dossier").columns << col("ContactPersoon", ColType::Text, 50) << col("Regime_Kantoor", ColType::Text, 50);
    // The runtime settings still sit in the invoicing row: a folder of the dossier's own, not started.
    tbl("ParametersOrders_en_Facturatie").columns << col("Path_MsAccess", ColType::Text, 150) << col("Runtime_Access", ColType::Long);
    for (SeedRow& r : old.seeds)
        if (sameName(r.table, QStringLiteral("ParametersOrders_en_Facturatie")))
            r.values << qMakePair(QStringLiteral("Path_MsAccess"), db::Value(QStringLiteral("D:\\Office\\Runtime")))
                     << qMakePair(QStringLiteral("Runtime_Access"), db::Value(0));
    narrow("Dossier", "Dossiernaam", 30);
    narrow("Klanten", "Info", 50);
    narrow("Leveranciers", "Info", 50);
    narrow("Klanten", "eMail", 50);
    narrow("Leveranciers", "eMail", 50);
    narrow("KlantenGroepen1", "Groep1", 10);
    narrow("KlantenGroepen2", "Groep2", 10);
    narrow("Kostenplaatsen", "KostenplaatsCode", 10);
    old.indexes << Index{QStringLiteral("BTWcode"), QStringLiteral("BTWcodes_Inkoop"), {QStringLiteral("BTWcode")}, false};
    Table& sub = tbl("FinancieelSubmaster");
    sub.column("FinancieelSubmasterID")->type = ColType::Long;
    sub.primaryKey.clear();
    sub.primaryIndexName.clear();
    for (Relation& r : old.relations)
        if (r.name == QLatin1String("VerkoopboekMasterFinancieelDetail"))
            r.cascadeDelete = true;
    if (chart == OldChart::Own)
        ownChart(old);
    return old;
}

inline void ownChart(schema::Model& old)
{
    using namespace schema;
    const QStringList moved{QStringLiteral("Rekeningen"), QStringLiteral("RekeningKlassen"), QStringLiteral("RekeningGroepen"),
                            QStringLiteral("BTWvoeten"), QStringLiteral("BTWcodes_Verkoop"), QStringLiteral("BTWcodes_Inkoop"),
                            QStringLiteral("BTWsysteem_Inkoop"), QStringLiteral("BTWvoetenPerCode_Verkoop"),
                            QStringLiteral("BTWvoetenPerCode_Inkoop")};
    auto namesMoved = [&](const QString& column) {
        for (const QString& t : moved)
            if (sameName(column, t + QStringLiteral("ID")))
                return true;
        return column.startsWith(QLatin1String("RekeningenID"), Qt::CaseInsensitive)
               || (column.startsWith(QLatin1String("Rekeningnr_")) && column.endsWith(QLatin1String("_ID")));
    };
    auto set = [](SeedRow& r, const char* column, const db::Value& v) {
        for (auto& [name, value] : r.values)
            if (sameName(name, QString::fromLatin1(column))) {
                value = v;
                return;
            }
        r.values << qMakePair(QString::fromLatin1(column), v);
    };
    auto get = [](const SeedRow& r, const char* column) {
        for (const auto& [name, value] : r.values)
            if (sameName(name, QString::fromLatin1(column)))
                return value;
        return db::Value::null();
    };
    for (SeedRow& r : old.seeds) {
        for (auto& [name, value] : r.values)
            if (!value.isNullOrEmpty() && namesMoved(name))
                value = value.toLong() + 100;
        if (sameName(r.table, QStringLiteral("Rekeningen"))) {
            set(r, "Rekeningnr", get(r, "Rekeningnr").toString() + QStringLiteral("00"));
            set(r, "Beveiligd", false);
        }
        if (sameName(r.table, QStringLiteral("ParametersBoekhouding")))
            set(r, "LengteRekeningnr", 8);
        if (sameName(r.table, QStringLiteral("Klanten")) && get(r, "KlantenID").toLong() == 1)
            set(r, "KlantenID", 150);
        const QString omschrijving = get(r, "Omschrijving").toString();
        if (omschrijving == QLatin1String("Verkoop intracommunautaire diensten (B2C)"))
            set(r, "Omschrijving", QStringLiteral("Verkoop intracommunautaire diensten"));
        if (omschrijving == QLatin1String("Inkoop intracommunautaire diensten (B2C)"))
            set(r, "Omschrijving", QStringLiteral("Inkoop intracommunautaire diensten"));
    }
    for (int key = 1; key <= 31; ++key) {
        QString nr = QStringLiteral("61%1").arg(key, 4, 10, QLatin1Char('0')) + QStringLiteral("00");
        QString omschrijving = QStringLiteral("Eigen rekening %1").arg(key);
        if (key == 12)
            nr = QStringLiteral("61230000"), omschrijving = QStringLiteral("Telefoon");
        if (key == 30)
            nr = QStringLiteral("70010000"), omschrijving = QStringLiteral("Verkopen export");
        if (key == 31)
            nr = QStringLiteral("61240000"), omschrijving = QStringLiteral("Internet");
        old.seeds << SeedRow{QStringLiteral("Rekeningen"), {{"RekeningenID", key}, {"Rekeningnr", nr}, {"Omschrijving", omschrijving},
                                                              {"Domein", 0}, {"Beveiligd", false}}};
    }
    old.seeds << SeedRow{QStringLiteral("BTWcodes_Verkoop"), {{"BTWcodes_VerkoopID", 10}, {"BTWcode", "Z"}, {"Voorkeur", false}}}
              << SeedRow{QStringLiteral("BTWvoetenPerCode_Verkoop"),
                         {{"BTWvoetenPerCode_VerkoopID", 5}, {"BTWcodes_VerkoopID", 10}, {"BTWvoetenID", 101},
                          {"Geldigheidsdatum", QDate(2000, 1, 1)}, {"Rooster_Factuur", ""}, {"Rooster_Creditnota", ""},
                          {"Omschrijving", "Eigen code"}}}
              << SeedRow{QStringLiteral("BTWsysteem_Inkoop"), {{"BTWsysteem_InkoopID", 4}, {"BTWsysteemCode", "IM"}}}
              << SeedRow{QStringLiteral("Landen"), {{"LandenID", 16}, {"LandCode", "CH"}, {"Naam", "Zwitserland"},
                                                    {"ISOcode", "CH"}, {"Lid_EU", false}, {"Voorkeur", false}}}
              << SeedRow{QStringLiteral("Klanten"), {{"KlantenID", 1}, {"Refnr", 501}, {"Naam", "Klant op sleutel 1"},
                                                     {"StrippedNaam", "KLANTOPSLEUTEL1"}, {"Status", 1}, {"Saldo", 0.0}}};
}

// Rows of every kind the steps move or keep, keys from 100.
inline void addOldRows(db::Connection& c)
{
    auto put = [&](const QString& table, const QVector<QPair<QString, db::Value>>& values) {
        QStringList cols, marks;
        db::Params p;
        for (const auto& [n, v] : values) {
            cols << n;
            marks << QStringLiteral("?");
            p << v;
        }
        c.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, cols.join(", "), marks.join(", ")), p);
    };
    put("Boekjaren", {{"BoekjarenID", 100}, {"Boekjaar", 2009}});
    put("Boekmaanden", {{"BoekmaandenID", 100}, {"BoekjarenID", 100}, {"Boekmaand", QDate(2009, 3, 1)}});
    put("KlantenGroepen1", {{"KlantenGroepen1ID", 100}, {"Groep1", "GROEP-A"}, {"Omschrijving", "Groep A"}});
    put("Kostenplaatsen", {{"KostenplaatsenID", 100}, {"KostenplaatsCode", "KP-01"}});
    put("Klanten", {{"KlantenID", 100}, {"Refnr", 10}, {"Naam", "Janssens & Zn"}, {"StrippedNaam", "OUD"}, {"Taal", "Nederlands"},
                    {"ISOcode", "BE"}, {"BTWnr", "123.456.789"}, {"Info", "Vaste klant"}, {"eMail", "info@janssens.be"},
                    {"KlantenGroepen1ID", 100}});
    put("Klanten", {{"KlantenID", 101}, {"Refnr", 11}, {"Naam", "Dupont"}, {"StrippedNaam", "DUPONT"}, {"Taal", "Frans"}});
    // A 0 for no town, as the program once wrote it.
    put("Klanten", {{"KlantenID", 102}, {"Refnr", 12}, {"Naam", "Zonder taal"}, {"StrippedNaam", "ZONDERTAAL"}, {"GemeentenID", 0}});
    put("Leveranciers", {{"LeveranciersID", 100}, {"Refnr", 20}, {"Naam", "Müller GmbH"}, {"StrippedNaam", "MLLERGMBH"},
                         {"Taal", "Duits"}, {"Info", "Levert op vrijdag"}});
    put("Dagboeken", {{"DagboekenID", 100}, {"Code", "BNK"}, {"Omschrijving", "Bank"}});
    c.execute(QStringLiteral("UPDATE Dagboeken SET Code = 'DD00' WHERE Code = 'DD'"));
    struct Doc { int id; int journal; const char* soort; db::Value bedrag; };
    const Doc sales[] = {{100, 1, "F", 121.0}, {101, 1, "C", -50.0}, {102, 1, "O", -100.0}, {103, 1, "O", 0.0},
                         {104, 1, "O", db::Value::null()}, {105, 6, "F", 10.0}, {106, 1, "X", 5.0}};
    for (const Doc& d : sales)
        put("VerkoopboekMaster", {{"VerkoopboekMasterID", d.id}, {"DagboekenID", d.journal}, {"BoekmaandenID", 100},
                                  {"Factuurnr", d.id}, {"KlantenID", 100}, {"Datum", QDate(2009, 3, 5)}, {"Soort", d.soort},
                                  {"Bedrag", d.bedrag}});
    put("InkoopboekMaster", {{"InkoopboekMasterID", 100}, {"DagboekenID", 2}, {"BoekmaandenID", 100}, {"Factuurnr", 1},
                             {"LeveranciersID", 100}, {"Soort", "C"}, {"Bedrag", -20.0}});
    put("InkoopboekMaster", {{"InkoopboekMasterID", 101}, {"DagboekenID", 7}, {"BoekmaandenID", 100}, {"Factuurnr", 2},
                             {"LeveranciersID", 100}, {"Soort", "F"}, {"Bedrag", 20.0}});
    put("FinancieelMaster", {{"FinancieelMasterID", 100}, {"DagboekenID", 100}, {"BoekmaandenID", 100}, {"Uittrekselnr", 1}});
    put("FinancieelSubmaster", {{"FinancieelSubmasterID", 100}, {"FinancieelMasterID", 100}, {"Bedrag", 121.0}});
    put("FinancieelSubmaster", {{"FinancieelSubmasterID", 101}, {"FinancieelMasterID", 100}, {"Bedrag", 5.0}});
    put("FinancieelDetail", {{"FinancieelDetailID", 100}, {"FinancieelSubmasterID", 100}, {"VerkoopboekMasterID", 100},
                             {"Bedrag", 121.0}});
    put("FinancieelDetail", {{"FinancieelDetailID", 101}, {"FinancieelSubmasterID", 100}, {"RekeningenID", 18}, {"Bedrag", 3.0},
                             {"Openstaand", 0}});
    put("Dossier", {{"DossierID", 100}, {"Dossiernaam", "Bakkerij Peeters"}, {"ContactPersoon", "An Peeters"},
                    {"ISOcode", "BE"}, {"BTWnr", "987.654.321"}});
}

// A file dossier in the oldest layout, with rows.
class OldFileDossier : public Dossier {
public:
    explicit OldFileDossier(bool activateNow = true, OldChart chart = OldChart::Template)
    {
        const QString to = folder_.file(QStringLiteral("Velora.mdb"));
        if (!QFile::copy(made(chart), to))
            throw db::Error(db::err::Generic, QStringLiteral("no old dossier to copy to ") + to);
        QFile::setPermissions(to, QFile::permissions(to) | QFile::WriteOwner);
        if (activateNow)
            activate();
    }
    void activate() override
    {
        core::g.gblnSQL = core::g.gblnSQLMain = false;
        core::g.gstrPath = folder_.path();
        core::g.gstrDossierMap.clear();
        core::g.gstrExtension2 = QStringLiteral("mdb");
        core::SetConnectionStrings();
    }
    QString path() const { return folder_.path(); }
    QString file(const QString& name) const { return folder_.file(name); }

private:
    // Made once per chart and copied: making it is a tenth of an upgrade test's time.
    static QString made(OldChart chart)
    {
        static TempFolder folder;
        const QString path = folder.file(chart == OldChart::Own ? QStringLiteral("own.mdb") : QStringLiteral("template.mdb"));
        if (!QFile::exists(path)) {
            // Under its name only once its rows are in.
            const QString part = path + QStringLiteral(".part");
            schema::writeSqliteTemplate(oldDossierModel(chart), part);
            {
                db::Connection c(QStringLiteral("PROVIDER=SQLite; Data Source=") + part + QStringLiteral(";"));
                addOldRows(c);
            }
            db::Connection::closeIdle();
            if (!QFile::rename(part, path))
                throw db::Error(db::err::Generic, QStringLiteral("cannot name the old dossier ") + path);
        }
        return path;
    }

    TempFolder folder_;
};

// The same old dossier on the private server.
class OldServerDossier : public Dossier {
public:
    explicit OldServerDossier(const QString& database, bool activateNow = true, OldChart chart = OldChart::Template)
    {
        cs_ = pgFreshDatabase(database);
        db::Connection c(cs_);
        // The server checks a view's columns when it is made: the old dossier's views come
        // with the upgrade.
        schema::Model old = oldDossierModel(chart);
        old.queries.clear();
        c.executeScript(schema::postgresScript(old));
        addOldRows(c);
        if (activateNow)
            activate();
    }
    void activate() override
    {
        core::g.gblnSQL = core::g.gblnSQLMain = true;
        core::g.gstrConnectionSQL = cs_;
        core::g.gstrConnectionSQLtemp = cs_;
        core::SetConnectionStrings();
    }
    QString connectionString() const { return cs_; }

private:
    QString cs_;
};
#endif

} // namespace testsupport
