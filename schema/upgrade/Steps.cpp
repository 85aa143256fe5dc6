#include "schema/upgrade/Steps.h"

#include "core/Accounts.h"
#include "core/Checks.h"
#include "core/Globals.h"
#include "core/PartyBalances.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/db/References.h"
#include "platform/db/RowWriter.h"
#include "platform/schema/Ddl.h"
#include "schema/upgrade/Passwords.h"
#include "schema/upgrade/StepRun.h"
#include "schema/sidedb/SideDatabases.h"

#include <QDate>
#include <QMap>
#include <QSet>
#include <QHash>

namespace upgrade {

using namespace schema;

namespace {

using Made = StepRun::Made;

// ---- shared shapes ----------------------------------------------------------------------

void modelOnly(StepRun& s) { s.ensureModel(); }

// The side databases serve file and server dossiers alike; a file that cannot be brought to
// its layout is left as it was and named in the step's failure.
void sideDatabases(const sidedb::Outcome& o, const char* step)
{
    if (!o.ok())
        throw db::Error(db::err::Generic, o.message(), QString::fromLatin1(step));
}
void CreateIntervatStep(StepRun&) { sideDatabases(sidedb::CreateIntervat(core::g.gstrPath), "CreateIntervat"); }
void CreateIntrastatStep(StepRun&) { sideDatabases(sidedb::CreateIntrastat(sidedb::DossierFolder()), "CreateIntrastat"); }
void UpdateIntervatStep(StepRun&) { sideDatabases(sidedb::UpdateIntervat(core::g.gstrPath), "UpdateIntervat"); }

// A column of an older layout goes; its values have been copied before.
void dropIfPresent(StepRun& s, const QString& table, const QStringList& columns)
{
    if (!s.ed().hasTable(table))
        return;
    QStringList present;
    for (const QString& col : columns)
        if (s.ed().hasColumn(table, col))
            present << col;
    if (present.isEmpty())
        return;
    s.ed().changeTable(table, [&](Table& t, QVector<Relation>& rels) {
        for (const QString& col : present) {
            t.columns.removeAt(t.columnIndex(col));
            rels.erase(std::remove_if(rels.begin(), rels.end(),
                                      [&](const Relation& r) { return sameName(r.foreignField, col); }),
                       rels.end());
        }
    });
}

// The dossier's account-number length as the global settings keep it; 6 when unreadable.
int accountLength(StepRun& s)
{
    try {
        const db::Value v = s.c.scalar(QStringLiteral("SELECT LengteRekeningnr FROM ParametersBoekhouding "
                                                      "ORDER BY ParametersBoekhoudingID"));
        if (!v.isNullOrEmpty() && v.toLong() > 0)
            return int(v.toLong());
    } catch (const db::Error&) {
    }
    return 6;
}

// A standard account written with eight digits, cut to the dossier's length.
QString standardNumber(StepRun& s, const char* eightDigits)
{
    return QString::fromLatin1(eightDigits).left(accountLength(s));
}

// The first key the query gives (it selects the key alone, in key order); Null when none.
db::Value firstKey(StepRun& s, const QString& sql, const db::Params& p = {})
{
    const db::Value id = s.c.scalar(sql, p);
    return id.isNullOrEmpty() ? db::Value::null() : id;
}

db::Value accountNumbered(StepRun& s, const QString& nr)
{
    return firstKey(s, QStringLiteral("SELECT RekeningenID FROM Rekeningen WHERE Rekeningnr = ? ORDER BY RekeningenID"), {nr});
}

// The VAT-payable account, "45100000" cut to the dossier's length; Null when missing.
db::Value vatPayableAccount(StepRun& s) { return accountNumbered(s, standardNumber(s, "45100000")); }

template <auto Table, auto... Columns>
void widen(StepRun& s)
{
    s.ensureModel();
    s.align(QString::fromLatin1(Table), {QString::fromLatin1(Columns)...});
}

// ---- early steps ------------------------------------------------------------------------

void UpdateFinancieel(StepRun& s)
{
    s.align(QStringLiteral("FinancieelMaster"), {QStringLiteral("Uittrekselnr")});
    s.ensureModel();
}

void UpdateBTWvoetenPerCode_Inkoop(StepRun& s)
{
    const QString t = QStringLiteral("BTWvoetenPerCode_Inkoop");
    const QPair<const char*, const char*> renames[] = {
        {"Rekeningnr_Verschuldigde_BTW_ID", "RekeningenID_Verschuldigde_BTW"},
        {"Rekeningnr_Aftrekbare_BTW_ID", "RekeningenID_Aftrekbare_BTW"},
    };
    for (const auto& [from, to] : renames)
        if (s.ed().hasColumn(t, from) && !s.ed().hasColumn(t, to))
            s.ed().renameColumn(t, from, to);
    s.ensureModel();
}

void UpdateMunten(StepRun& s)
{
    // Only the run that brings the flag chooses a preferred currency; later the user decides.
    if (!s.ensureModelAdding(QStringLiteral("Munten"), QStringLiteral("Voorkeur")))
        return;
    if (s.c.scalar(QStringLiteral("SELECT COUNT(*) FROM Munten WHERE Voorkeur <> 0")).toLong() == 0)
        s.c.execute(QStringLiteral("UPDATE Munten SET Voorkeur = ? WHERE MuntenID = (SELECT MIN(MuntenID) FROM Munten)"),
                    {true});
}

void UpdateBTWvoetenPerCode_Verkoop(StepRun& s)
{
    // The description lives here until it moves per language; it gets the purchase side's width.
    const QString t = QStringLiteral("BTWvoetenPerCode_Verkoop");
    std::optional<Column> have = s.ed().column(t, QStringLiteral("Omschrijving"));
    const Column* want = s.m.table(QStringLiteral("BTWvoetenPerCode_Inkoop"))->column(QStringLiteral("Omschrijving"));
    if (!have || (have->type == want->type && have->width == want->width))
        return;
    s.fault(QStringLiteral("widen"));
    s.ed().alterColumn(t, *want);
}

void UpdateQueries_Rekening(StepRun& s)
{
    s.ensureQuery(QStringLiteral("sp_KlantenRekening_Credit"));
    s.ensureQuery(QStringLiteral("sp_LeveranciersRekening_Debet"));
}

// Views whose joins were turned around so that SQLite no longer crosses whole tables:
// a dossier made before keeps the slow text until it is replaced here.
void UpdateQueries_Joins(StepRun& s)
{
    for (const char* name : {"sp_KlantenRekening_Credit", "sp_LeveranciersRekening_Debet", "sp_Klanten", "sp_Leveranciers",
                             "sp_klantenEtiketten", "qr_VerkoopboekDetail", "qr_KlantenWachtrekeningen",
                             "qr_LeveranciersWachtrekeningen", "Qr_CheckUpInkoopFacturen", "Qr_CheckUpVerkoopFacturen"})
        s.ensureQuery(QString::fromLatin1(name));
}

// Views that read the payments of their own documents instead of every payment of the dossier.
void UpdateQueries_Betalingen(StepRun& s)
{
    for (const char* name : {"qr_KlantenWachtrekeningen", "qr_LeveranciersWachtrekeningen", "qr_VervaldagenKlanten",
                             "qr_VervaldagenLeveranciers"})
        s.ensureQuery(QString::fromLatin1(name));
}

// The check-ups that list a settled document without any payment too.
void UpdateQueries_CheckUp(StepRun& s)
{
    for (const char* name : {"Qr_CheckUpInkoopFacturen", "Qr_CheckUpVerkoopFacturen"})
        s.ensureQuery(QString::fromLatin1(name));
}

// The listed columns whose width differs are brought to the layout's definition in one
// rebuild; a column of the right width keeps all its settings.
void alignWidths(StepRun& s, const QString& table, const QStringList& columns)
{
    const Table* mt = s.m.table(table);
    if (!s.ed().hasTable(table))
        return;
    QStringList differ;
    for (const QString& name : columns) {
        const std::optional<Column> have = s.ed().column(table, name);
        if (have && (have->type != mt->column(name)->type || have->width != mt->column(name)->width))
            differ << name;
    }
    if (!differ.isEmpty())
        s.align(table, differ);
}

// The listed columns an older table lacks come at its end, empty in every row.
void addMissing(StepRun& s, const QString& table, const QStringList& columns)
{
    if (!s.ed().hasTable(table))
        return;
    for (const QString& name : columns)
        if (!s.ed().hasColumn(table, name)) {
            s.fault(QStringLiteral("column"));
            s.ed().addColumn(table, *s.m.table(table)->column(name));
        }
}

void UpdateBriefhoofding(StepRun& s)
{
    const QString t = QStringLiteral("Briefhoofding");
    alignWidths(s, t, {QStringLiteral("Dossiernaam"), QStringLiteral("Telefoonnr"), QStringLiteral("Faxnr")});
    // The trade register, e-mail and bank numbers come only with the table itself.
    addMissing(s, t,
               {QStringLiteral("Dossiernaam"), QStringLiteral("Naam2"), QStringLiteral("Adres"), QStringLiteral("Woonplaats"),
                QStringLiteral("BTWnr"), QStringLiteral("Telefoonnr"), QStringLiteral("Faxnr"),
                QStringLiteral("IngevoegdDocumentPath")});
}

void UpdateBriefhoofding3(StepRun& s)
{
    const QString t = QStringLiteral("Briefhoofding");
    alignWidths(s, t, {QStringLiteral("IngevoegdDocumentPath")});
    addMissing(s, t, {QStringLiteral("IngevoegdDocumentPath")});
}

// The dossier's name is rebuilt only when its width differs; then it is required.
void UpdateDossier(StepRun& s) { alignWidths(s, QStringLiteral("Dossier"), {QStringLiteral("Dossiernaam")}); }

void UpdateTalen(StepRun& s)
{
    s.ensureModel();
    // Each language named in the older text column becomes a row; parties keep theirs.
    for (const char* party : {"Klanten", "Leveranciers"}) {
        const QString t = QString::fromLatin1(party);
        if (!s.ed().hasColumn(t, QStringLiteral("Taal")))
            continue;
        s.fault(QStringLiteral("data"));
        {
            db::Transaction tx(s.c);
            const auto rows = s.c.query(QStringLiteral("SELECT DISTINCT TRIM(Taal) FROM %1 WHERE TRIM(Taal) <> ''").arg(t))
                                  .getRows();
            for (const auto& r : rows) {
                const QString taal = r[0].toString();
                if (s.c.scalar(QStringLiteral("SELECT COUNT(*) FROM Talen WHERE Taal = ?"), {taal}).toLong() == 0)
                    s.c.execute(QStringLiteral("INSERT INTO Talen (Taal) VALUES (?)"), {taal});
            }
            s.c.execute(QStringLiteral("UPDATE %1 SET TalenID = (SELECT MIN(TalenID) FROM Talen WHERE Talen.Taal = TRIM(%1.Taal)) "
                                       "WHERE TRIM(Taal) <> '' AND EXISTS (SELECT 1 FROM Talen WHERE Talen.Taal = TRIM(%1.Taal))")
                            .arg(t));
            tx.commit();
        }
        dropIfPresent(s, t, {QStringLiteral("Taal")});
    }
}

void UpdateDocumentTypes(StepRun& s)
{
    const QString types = QStringLiteral("DocumentTypes");
    if (s.ed().hasTable(types)) {
        if (s.ed().hasIndex(types, QStringLiteral("Code")) && !s.m.index(types, QStringLiteral("Code")))
            s.ed().deleteIndex(types, QStringLiteral("Code"));
        dropIfPresent(s, types, {QStringLiteral("Omschrijving"), QStringLiteral("Omschrijving_2eTaal"),
                                 QStringLiteral("Omschrijving_3eTaal"), QStringLiteral("Omschrijving_4eTaal")});
    }
    const Made made = s.ensureModel();
    struct Journal {
        const char* table;
        int suspense;
    };
    for (const Journal j : {Journal{"VerkoopboekMaster", 6}, Journal{"InkoopboekMaster", 7}}) {
        const QString t = QString::fromLatin1(j.table);
        if (!made.added(t, QStringLiteral("DocumentTypesID")))
            continue;
        s.fault(QStringLiteral("data"));
        db::Transaction tx(s.c);
        s.c.execute(QStringLiteral("UPDATE %1 SET DocumentTypesID = CASE "
                                   "WHEN DagboekenID = ? THEN 3 "
                                   "WHEN Soort = 'F' THEN 1 WHEN Soort = 'C' THEN 2 "
                                   "WHEN Soort = 'O' AND Bedrag >= 0 THEN 1 WHEN Soort = 'O' THEN 2 END")
                        .arg(t),
                    {j.suspense});
        tx.commit();
    }
}

void UpdateDocumentOmschrijvingen(StepRun& s)
{
    const QString t = QStringLiteral("DocumentOmschrijvingen");
    if (s.ed().hasIndex(t, QStringLiteral("DocumentOmschrijvingenIDTalenID")))
        s.ed().deleteIndex(t, QStringLiteral("DocumentOmschrijvingenIDTalenID"));
    s.ensureIndex(*s.m.index(t, QStringLiteral("DocumentTypesIDTalenID")));
}

void UpdateBTWvoetenPerCode_Verkoop2(StepRun& s)
{
    s.ensureModel();
    const QString rates = QStringLiteral("BTWvoetenPerCode_Verkoop");
    if (!s.ed().hasColumn(rates, QStringLiteral("Omschrijving")))
        return;
    // Copied as language 1 first; the old column goes only once every row has its copy.
    s.fault(QStringLiteral("data"));
    {
        db::Transaction tx(s.c);
        s.c.execute(QStringLiteral("UPDATE BTWOmschrijvingen_Verkoop SET Omschrijving = (SELECT r.Omschrijving FROM "
                                   "BTWvoetenPerCode_Verkoop r WHERE r.BTWvoetenPerCode_VerkoopID = "
                                   "BTWOmschrijvingen_Verkoop.BTWvoetenPerCode_VerkoopID) WHERE TalenID = 1"));
        s.c.execute(QStringLiteral("INSERT INTO BTWOmschrijvingen_Verkoop (BTWvoetenPerCode_VerkoopID, TalenID, Omschrijving) "
                                   "SELECT r.BTWvoetenPerCode_VerkoopID, 1, r.Omschrijving FROM BTWvoetenPerCode_Verkoop r "
                                   "WHERE NOT EXISTS (SELECT 1 FROM BTWOmschrijvingen_Verkoop o WHERE "
                                   "o.BTWvoetenPerCode_VerkoopID = r.BTWvoetenPerCode_VerkoopID AND o.TalenID = 1) "
                                   "ORDER BY r.BTWvoetenPerCode_VerkoopID"));
        tx.commit();
    }
    dropIfPresent(s, rates, {QStringLiteral("Omschrijving")});
}

void UpdateParametersAccess(StepRun& s)
{
    // Only the run that brings the two columns fills them.
    if (!s.ensureModelAdding(QStringLiteral("ParametersBoekhouding"), QStringLiteral("Path_MsAccess")))
        return;
    const Table* settingsTable = s.m.table(QStringLiteral("ParametersOrders_en_Facturatie"));
    const QString settings = settingsTable->name;
    const QStringList moved{QStringLiteral("Path_MsAccess"), QStringLiteral("Runtime_Access")};
    bool old = s.ed().hasTable(settings);
    for (const QString& col : moved)
        old = old && s.ed().hasColumn(settings, col);
    old = old && s.c.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(settings)).toLong() > 0;
    const QString firstRow = QStringLiteral(" WHERE ParametersBoekhoudingID = (SELECT MIN(ParametersBoekhoudingID) "
                                            "FROM ParametersBoekhouding)");
    if (!old) {
        // The invoicing settings give nothing: the runtime's usual folder, and the printouts start it.
        s.c.execute(QStringLiteral("UPDATE ParametersBoekhouding SET Path_MsAccess = ?, Runtime_Access = ?") + firstRow,
                    {QString::fromLatin1(kAccessRuntimeFolder), s.yes()});
        return;
    }
    const QString fromFirst = QStringLiteral("(SELECT %1 FROM %2 ORDER BY %3 LIMIT 1)");
    s.c.execute(QStringLiteral("UPDATE ParametersBoekhouding SET Path_MsAccess = %1, Runtime_Access = %2")
                    .arg(fromFirst.arg(moved[0], settings, settingsTable->primaryKey),
                         fromFirst.arg(moved[1], settings, settingsTable->primaryKey))
                + firstRow);
    dropIfPresent(s, settings, moved);
}

// ---- reminder levels to VAT accounts ----------------------------------------------------

void UpdateHerinneringsbrievenStatus(StepRun& s)
{
    if (!s.ensureModelAdding(QStringLiteral("Herinneringsbrieven"), QStringLiteral("StatusHerinneringsbrief")))
        return;
    // Three levels remain: the three lowest keys.
    s.c.execute(QStringLiteral("DELETE FROM Herinneringsbrieven WHERE HerinneringsbrievenID NOT IN "
                               "(SELECT HerinneringsbrievenID FROM Herinneringsbrieven ORDER BY HerinneringsbrievenID LIMIT 3)"));
}

void falseOnFirstRow(StepRun& s, const Made& made, const char* column)
{
    const QString col = QString::fromLatin1(column);
    if (!made.added(QStringLiteral("ParametersBoekhouding"), col))
        return;
    s.fault(QStringLiteral("data"));
    s.c.execute(QStringLiteral("UPDATE ParametersBoekhouding SET %1 = ? WHERE ParametersBoekhoudingID = "
                               "(SELECT MIN(ParametersBoekhoudingID) FROM ParametersBoekhouding)").arg(col),
                {false});
}

void UpdateParametersKostenplaatsRequired(StepRun& s)
{
    falseOnFirstRow(s, s.ensureModel(), "KostenplaatsRequired");
}

void UpdateParametersInkoopboekHistoriek(StepRun& s)
{
    falseOnFirstRow(s, s.ensureModel(), "InkoopboekHistoriek");
}

void UpdateBTWvoetenPerCode_VerkoopRekening(StepRun& s)
{
    if (!s.ensureModelAdding(QStringLiteral("BTWvoetenPerCode_Verkoop"), QStringLiteral("RekeningenID")))
        return;
    s.c.execute(QStringLiteral("UPDATE BTWvoetenPerCode_Verkoop SET RekeningenID = ? "
                               "WHERE TRIM(COALESCE(Rooster_Factuur, '')) <> ''"),
                {vatPayableAccount(s)});
}

void UpdateBTWvoetenPerCode_VerkoopRekening2(StepRun& s)
{
    const db::Value account = vatPayableAccount(s);
    if (account.isNull())
        return;
    s.fault(QStringLiteral("data"));
    s.c.execute(QStringLiteral("UPDATE BTWvoetenPerCode_Verkoop SET RekeningenID = ? WHERE RekeningenID IS NULL"), {account});
}

// ---- letters and VAT numbers ------------------------------------------------------------

void ModifyBTWnrs(StepRun& s)
{
    s.fault(QStringLiteral("data"));
    db::Transaction tx(s.c);
    // The number keeps its trailing blanks, as far as the column's width lets it.
    for (const char* t : {"Klanten", "Leveranciers", "Dossier"})
        s.c.execute(QStringLiteral("UPDATE %1 SET BTWnr = SUBSTR('0' || BTWnr, 1, %2) WHERE ISOcode = 'BE' "
                                   "AND LENGTH(RTRIM(BTWnr)) = 11")
                        .arg(QString::fromLatin1(t))
                        .arg(s.m.table(QString::fromLatin1(t))->column(QStringLiteral("BTWnr"))->width));
    tx.commit();
}

void ModifyBrieven(StepRun& s)
{
    const QString t = QStringLiteral("Brieven");
    if (!s.ed().hasTable(t) || s.ed().hasColumn(t, QStringLiteral("Code")))
        return;
    // The old letters stay: first the new layout with the code open, then every letter
    // named by its key, then the code required and unique.
    const Table* mt = s.m.table(t);
    s.fault(QStringLiteral("rebuild"));
    s.ed().changeTable(t, [&](Table& tab, QVector<Relation>&) {
        Table next = *mt;
        for (Column& c : next.columns)
            if (sameName(c.name, QStringLiteral("Code")))
                c.required = false;
        next.name = tab.name;
        tab = next;
    });
    s.c.execute(QStringLiteral("UPDATE Brieven SET Code = 'B' || CAST(BrievenID AS TEXT) WHERE Code IS NULL"));
    s.align(t, {QStringLiteral("Code")});
    s.ensureModel();
    s.ensureIndex(*s.m.index(t, QStringLiteral("Code")));
}

// ---- open-item matching -----------------------------------------------------------------

void CreateAfpunten(StepRun& s)
{
    const Made made = s.ensureModel();
    if (!made.addedTable(QStringLiteral("AfpuntenMaster")))
        return;
    s.fault(QStringLiteral("data"));
    db::Transaction tx(s.c);
    for (const char* t : {"FinancieelDetail", "DiversDagboekDetail"})
        s.c.execute(QStringLiteral("UPDATE %1 SET Openstaand = ? WHERE RekeningenID IS NOT NULL").arg(QString::fromLatin1(t)),
                    {true});
    tx.commit();
}

void RestoreAfpunten(StepRun& s)
{
    // Lines named by a matching are closed; a matching row naming no line is passed over.
    s.fault(QStringLiteral("data"));
    db::Transaction tx(s.c);
    s.c.execute(QStringLiteral("UPDATE FinancieelDetail SET Openstaand = ? WHERE Openstaand <> 0 AND FinancieelDetailID IN "
                               "(SELECT FinancieelDetailID FROM AfpuntenDetail WHERE FinancieelDetailID IS NOT NULL)"),
                {false});
    s.c.execute(QStringLiteral("UPDATE DiversDagboekDetail SET Openstaand = ? WHERE Openstaand <> 0 AND DiversDagboekDetailID IN "
                               "(SELECT DiversDagboekDetailID FROM AfpuntenDetail WHERE FinancieelDetailID IS NULL "
                               "AND DiversDagboekDetailID IS NOT NULL)"),
                {false});
    tx.commit();
}

// ---- countries, dossier kind, Belgian codes ---------------------------------------------

void UpdateLandenIntrastatcode(StepRun& s)
{
    if (!s.ensureModelAdding(QStringLiteral("Landen"), QStringLiteral("IntraStatCode")))
        return;
    db::Transaction tx(s.c);
    s.c.execute(QStringLiteral("UPDATE Landen SET IntraStatCode = ISOcode"));
    s.c.execute(QStringLiteral("UPDATE Landen SET IntraStatCode = 'GR' WHERE ISOcode = 'EL'"));
    tx.commit();
}

void UpdateDossierSQL(StepRun& s)
{
    if (!s.ensureModelAdding(QStringLiteral("Dossier"), QStringLiteral("SQL")))
        return;
    db::Transaction tx(s.c);
    s.c.execute(QStringLiteral("UPDATE Dossier SET SQL = 0"));
    s.c.execute(QStringLiteral("UPDATE Dossier SET SQL = ? WHERE DossierID = (SELECT MIN(DossierID) FROM Dossier)"),
                {core::g.gblnSQL ? s.yes() : 0});
    tx.commit();
}

void UpdateBTWcodes_VerkoopBelgisch(StepRun& s)
{
    if (!s.ensureModelAdding(QStringLiteral("BTWcodes_Verkoop"), QStringLiteral("Belgisch")))
        return;
    // "m" is no Belgian code: the codes compare exactly, whatever the column's collation.
    s.c.execute(QStringLiteral("UPDATE BTWcodes_Verkoop SET Belgisch = CASE WHEN BTWcode COLLATE BINARY IN "
                               "('0', '1', '2', '3', 'M') THEN ? ELSE 0 END"),
                {s.yes()});
}

void UpdateLandenEU(StepRun& s)
{
    s.fault(QStringLiteral("data"));
    // Missing member states come by their own code, whatever key the dossier gave its countries.
    db::Transaction tx(s.c);
    for (const SeedRow& row : s.m.seedsOf(QStringLiteral("Landen"))) {
        if (row.createdBy != s.step)
            continue;
        QString code;
        QStringList cols, marks;
        db::Params params;
        for (const auto& [col, v] : row.values) {
            if (sameName(col, QStringLiteral("LandCode")))
                code = v.toString();
            if (sameName(col, QStringLiteral("LandenID")))
                continue;
            cols << col;
            marks << QStringLiteral("?");
            params << v;
        }
        if (s.c.scalar(QStringLiteral("SELECT COUNT(*) FROM Landen WHERE LandCode = ?"), {code}).toLong() > 0)
            continue;
        s.c.execute(QStringLiteral("INSERT INTO Landen (%1) VALUES (%2)").arg(cols.join(", "), marks.join(", ")), params);
    }
    // "GB" is no member and keeps its flag as it is.
    s.c.execute(QStringLiteral("UPDATE Landen SET Lid_EU = ? WHERE LandCode IN ('S', 'DK', 'GR')"), {true});
    tx.commit();
}

// ---- later steps ------------------------------------------------------------------------

void UpdateDagboeken(StepRun& s)
{
    s.fault(QStringLiteral("data"));
    if (s.c.scalar(QStringLiteral("SELECT COUNT(*) FROM Dagboeken WHERE Code = 'DD'")).toLong() == 0)
        s.c.execute(QStringLiteral("UPDATE Dagboeken SET Code = 'DD' WHERE Code = 'DD00'"));
}

void UpdateDossierVersienummer(StepRun& s)
{
    s.fault(QStringLiteral("data"));
    s.c.execute(QStringLiteral("UPDATE Dossier SET Versienummer = ? WHERE DossierID = (SELECT MIN(DossierID) FROM Dossier)"),
                {core::g.glngVersienummer});
}

// The stamp of the run that brings the column; later file runs leave it.
void AddDossierVersienummer(StepRun& s)
{
    if (s.ensureModel().added(QStringLiteral("Dossier"), QStringLiteral("Versienummer")))
        UpdateDossierVersienummer(s);
}

void strippedNames(StepRun& s, const QString& table)
{
    s.fault(QStringLiteral("data"));
    const QString key = table + QStringLiteral("ID");
    QVector<QPair<db::Value, QString>> changed;
    s.c.forEachRow(QStringLiteral("SELECT %1, Naam, StrippedNaam FROM %2").arg(key, table), {}, [&](const db::RowView& r) {
        const QString stripped = core::StrippedStr(r.value(1).toString());
        if (r.value(2).isNullOrEmpty() ? !stripped.isEmpty() : r.value(2).toString() != stripped)
            changed.push_back({r.value(0), stripped});
    });
    // Most of a table renamed: its indexes over the names are made again afterwards instead
    // of kept up row by row.
    QStringList indexes;
    if (s.fileDossier() && changed.size() > 1000)
        for (const auto& r : s.c.query(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'index' AND tbl_name = ? "
                                                      "AND sql IS NOT NULL AND instr(lower(sql), 'strippednaam') > 0"),
                                       {table}).getRows()) {
            s.c.execute(QStringLiteral("DROP INDEX ") + r[0].toString());
            indexes << r[1].toString();
        }
    const QString update = QStringLiteral("UPDATE %1 SET StrippedNaam = ? WHERE %2 = ?").arg(table, key);
    for (const auto& [k, stripped] : changed)
        s.c.execute(update, {stripped, k});
    for (const QString& sql : indexes)
        s.c.execute(sql);
}

void UpdateKlanten8(StepRun& s) { strippedNames(s, QStringLiteral("Klanten")); }
void UpdateLeveranciers8(StepRun& s) { strippedNames(s, QStringLiteral("Leveranciers")); }

// The standard accounts, written with eight digits, in the order they are treated.
constexpr const char* kStandardAccounts[] = {
    "28800000", "40000000", "41100000", "41110000", "41130000", "41140000", "41160000", "41170000", "41800000",
    "44000000", "45100000", "45130000", "45140000", "45160000", "45170000", "45150000", "49940000", "57000000",
    "58000000", "65700000", "65800000", "70000000", "70900000", "75600000", "75700000", "75800000",
};

void UpdateBeveiligdeRekeningen(StepRun& s)
{
    s.fault(QStringLiteral("data"));
    db::Transaction tx(s.c);
    for (const char* eight : kStandardAccounts) {
        const QString nr = standardNumber(s, eight);
        // An empty flag is set as well as a false one.
        if (s.c.execute(QStringLiteral("UPDATE Rekeningen SET Beveiligd = ? WHERE Rekeningnr = ?"), {true, nr}) == 0)
            s.note(QStringLiteral("Creëer rekening ") + nr);
    }
    tx.commit();
}

// ---- intra-community services -----------------------------------------------------------

bool exists(StepRun& s, const QString& sql)
{
    return s.c.scalar(sql).toLong() > 0;
}

// The sales code ES with its 0 % rate row and description. What they link to is found by
// value and number: an older dossier's own rows may hold any key.
void AddBTWcode_VerkoopES(StepRun& s)
{
    if (exists(s, QStringLiteral("SELECT COUNT(*) FROM BTWcodes_Verkoop WHERE BTWcode = 'ES'")))
        return;
    s.fault(QStringLiteral("data"));
    const db::Value code = db::insertRow(s.c, QStringLiteral("BTWcodes_Verkoop"),
                                         {{QStringLiteral("BTWcode"), QStringLiteral("ES")},
                                          {QStringLiteral("Voorkeur"), false},
                                          {QStringLiteral("Belgisch"), false}});
    const db::Value zero = firstKey(s, QStringLiteral("SELECT BTWvoetenID FROM BTWvoeten WHERE BTWvoet = 0 ORDER BY BTWvoetenID"));
    if (!zero.isNull()) {
        db::RowValues rate{{QStringLiteral("BTWvoetenID"), zero},
                           {QStringLiteral("BTWcodes_VerkoopID"), code},
                           {QStringLiteral("Geldigheidsdatum"), QDate(2010, 1, 1)},
                           {QStringLiteral("Rooster_Factuur"), QStringLiteral("44")},
                           {QStringLiteral("Rooster_Creditnota"), QStringLiteral("48")}};
        const db::Value account = vatPayableAccount(s);
        if (!account.isNull())
            rate << db::ColumnValue{QStringLiteral("RekeningenID"), account};
        const db::Value row = db::insertRow(s.c, QStringLiteral("BTWvoetenPerCode_Verkoop"), rate);
        db::insertRow(s.c, QStringLiteral("BTWOmschrijvingen_Verkoop"),
                      {{QStringLiteral("BTWvoetenPerCode_VerkoopID"), row},
                       {QStringLiteral("TalenID"), 1},
                       {QStringLiteral("Omschrijving"), QStringLiteral("Verkoop intracommunautaire diensten (B2B)")}});
    }
    // ED becomes the services code for private persons.
    s.c.execute(QStringLiteral("UPDATE BTWOmschrijvingen_Verkoop SET Omschrijving = ? WHERE TalenID = 1 AND "
                               "BTWvoetenPerCode_VerkoopID = (SELECT MIN(r.BTWvoetenPerCode_VerkoopID) FROM "
                               "BTWvoetenPerCode_Verkoop r WHERE r.BTWcodes_VerkoopID = (SELECT MIN(BTWcodes_VerkoopID) "
                               "FROM BTWcodes_Verkoop WHERE BTWcode = 'ED'))"),
                {QStringLiteral("Verkoop intracommunautaire diensten (B2C)")});
}

// One of the two VAT accounts of system ES under a new key; Null, and the user told to make
// one himself, when the dossier has that number already.
db::Value addEsAccount(StepRun& s, const char* eightDigits, const char* omschrijving, const char* groep,
                       const char* roosterF, const char* roosterC, const QString& taken)
{
    const QString nr = standardNumber(s, eightDigits);
    if (!accountNumbered(s, nr).isNull()) {
        s.note(taken);
        return db::Value::null();
    }
    db::RowValues row{{QStringLiteral("Rekeningnr"), nr},
                      {QStringLiteral("Omschrijving"), QString::fromUtf8(omschrijving)},
                      {QStringLiteral("Domein"), 0},
                      {QStringLiteral("Rooster_Factuur"), QString::fromLatin1(roosterF)},
                      {QStringLiteral("Rooster_Creditnota"), QString::fromLatin1(roosterC)},
                      {QStringLiteral("Alert"), true}};
    const db::Value klasse = firstKey(s, QStringLiteral("SELECT RekeningKlassenID FROM RekeningKlassen WHERE Klasse = '4' "
                                                        "ORDER BY RekeningKlassenID"));
    const db::Value grp = firstKey(s, QStringLiteral("SELECT RekeningGroepenID FROM RekeningGroepen WHERE Groep = ? "
                                                     "ORDER BY RekeningGroepenID"), {QString::fromLatin1(groep)});
    if (!klasse.isNull())
        row << db::ColumnValue{QStringLiteral("RekeningKlassenID"), klasse};
    if (!grp.isNull())
        row << db::ColumnValue{QStringLiteral("RekeningGroepenID"), grp};
    return db::insertRow(s.c, QStringLiteral("Rekeningen"), row);
}

// The purchase system ES with its two VAT accounts and its 21 % rate row.
void AddBTWsysteem_InkoopES(StepRun& s)
{
    if (exists(s, QStringLiteral("SELECT COUNT(*) FROM BTWsysteem_Inkoop WHERE BTWsysteemCode = 'ES'")))
        return;
    s.fault(QStringLiteral("data"));
    const db::Value system = db::insertRow(s.c, QStringLiteral("BTWsysteem_Inkoop"),
                                           {{QStringLiteral("BTWsysteemCode"), QStringLiteral("ES")}});
    const db::Value rate = firstKey(s, QStringLiteral("SELECT BTWvoetenID FROM BTWvoeten WHERE BTWvoet = 21 ORDER BY BTWvoetenID"));
    const db::Value code = firstKey(s, QStringLiteral("SELECT BTWcodes_InkoopID FROM BTWcodes_Inkoop WHERE BTWcode = '3' "
                                                      "ORDER BY BTWcodes_InkoopID"));
    const db::Value due = addEsAccount(
        s, "45170000", "Verschuldigde BTW intracommunautaire diensten(B2B)", "45", "55", "BA",
        QStringLiteral("Rekening 451700 bestaat reeds. Maak voor BTW-code 'ES' (inkoop) zelf een rekeningnr verschuldigde "
                       "BTW aan (ipv 451700)"));
    const db::Value deductible = addEsAccount(
        s, "41170000", "Aftrekbare BTW intracommunautaire diensten (B2B)", "41", "59", "CV",
        QStringLiteral("Rekening 411700 bestaat reeds. Maak voor BTW-code 'ES' (inkoop) zelf een rekeningnr aftrekbare "
                       "BTW aan (ipv 411700)"));
    if (!rate.isNull()) {
        db::RowValues row{{QStringLiteral("BTWvoetenID"), rate},
                          {QStringLiteral("BTWsysteem_InkoopID"), system},
                          {QStringLiteral("BTWcodes_InkoopID"), code},
                          {QStringLiteral("Geldigheidsdatum"), QDate(2010, 1, 1)},
                          {QStringLiteral("Rooster_Factuur"), QStringLiteral("88")},
                          {QStringLiteral("Rooster_Creditnota"), QStringLiteral("84")},
                          {QStringLiteral("Omschrijving"), QStringLiteral("Inkoop intracommunautaire diensten (B2B)")}};
        if (!due.isNull())
            row << db::ColumnValue{QStringLiteral("RekeningenID_Verschuldigde_BTW"), due};
        if (!deductible.isNull())
            row << db::ColumnValue{QStringLiteral("RekeningenID_Aftrekbare_BTW"), deductible};
        db::insertRow(s.c, QStringLiteral("BTWvoetenPerCode_Inkoop"), row);
    }
    s.c.execute(QStringLiteral("UPDATE BTWvoetenPerCode_Inkoop SET Omschrijving = ? WHERE BTWvoetenPerCode_InkoopID = "
                               "(SELECT MIN(r.BTWvoetenPerCode_InkoopID) FROM BTWvoetenPerCode_Inkoop r WHERE "
                               "r.BTWsysteem_InkoopID = (SELECT MIN(BTWsysteem_InkoopID) FROM BTWsysteem_Inkoop "
                               "WHERE BTWsysteemCode = 'ED'))"),
                {QStringLiteral("Inkoop intracommunautaire diensten (B2C)")});
}

// ---- columns of seeded tables and their first values --------------------------------------

// The setting starts off, stored as a new dossier stores it.
void UpdateParametersMarkAsPaid(StepRun& s)
{
    if (!s.ensureModelAdding(QStringLiteral("ParametersOrders_en_Facturatie"), QStringLiteral("MarkAsPaid")))
        return;
    s.c.execute(QStringLiteral("UPDATE ParametersOrders_en_Facturatie SET MarkAsPaid = 0"));
}

// Every account there is when the flag comes carries it.
void UpdateRekeningenAlert(StepRun& s)
{
    if (!s.ensureModelAdding(QStringLiteral("Rekeningen"), QStringLiteral("Alert")))
        return;
    s.c.execute(QStringLiteral("UPDATE Rekeningen SET Alert = ?"), {true});
}

// The daily receipts are booked on the customer numbered 1, whatever its key.
void UpdateKlantDagontvangsten(StepRun& s)
{
    if (!s.ensureModelAdding(QStringLiteral("ParametersBoekhouding"), QStringLiteral("KlantenID_Dagontvangsten")))
        return;
    s.c.execute(QStringLiteral("UPDATE ParametersBoekhouding SET KlantenID_Dagontvangsten = (SELECT MIN(KlantenID) FROM "
                               "Klanten WHERE Refnr = 1) WHERE ParametersBoekhoudingID = (SELECT MIN(ParametersBoekhoudingID) "
                               "FROM ParametersBoekhouding)"));
}

// IBAN and BIC to their widths. A longer IBAN loses its blanks; one still too long keeps
// the old width and its party is named.
void bankWidths(StepRun& s, const QString& table)
{
    if (!s.ed().hasColumn(table, QStringLiteral("IBAN")))
        return;
    const Column* iban = s.m.table(table)->column(QStringLiteral("IBAN"));
    const Column* bic = s.m.table(table)->column(QStringLiteral("BIC"));
    s.fault(QStringLiteral("data"));
    s.c.execute(QStringLiteral("UPDATE %1 SET IBAN = REPLACE(IBAN, ' ', '') WHERE LENGTH(IBAN) > ?").arg(table), {iban->width});
    s.c.execute(QStringLiteral("UPDATE %1 SET BIC = REPLACE(BIC, ' ', '') WHERE LENGTH(BIC) > ?").arg(table), {bic->width});
    QStringList columns;
    for (const Column* col : {iban, bic}) {
        const auto longer = s.c.query(QStringLiteral("SELECT Naam FROM %1 WHERE LENGTH(%2) > ? ORDER BY Naam").arg(table, col->name),
                                      {col->width}).getRows();
        if (longer.isEmpty()) {
            columns << col->name;
            continue;
        }
        QStringList names;
        for (const auto& r : longer)
            names << r[0].toString();
        s.note(QStringLiteral("%1.%2 blijft breder: %3").arg(table, col->name, names.join(QStringLiteral(", "))));
    }
    s.align(table, columns);
}

void UpdateKlanten10(StepRun& s) { bankWidths(s, QStringLiteral("Klanten")); }
void UpdateLeveranciers10(StepRun& s) { bankWidths(s, QStringLiteral("Leveranciers")); }

// Order tables of the older layout, whose payments do not name their order, give way to the
// current two; their rows stay readable beside them, under the name followed by "Oud".
void CreateCreditTransfer(StepRun& s)
{
    const QString pay = QStringLiteral("CTPaymentInstructionInformation"), head = QStringLiteral("CTGroupHeader");
    if (s.ed().hasTable(pay) && !s.ed().hasColumn(pay, QStringLiteral("CTGroupHeaderId"))) {
        s.fault(QStringLiteral("data"));
        QStringList kept;
        for (const QString& t : {pay, head}) {
            if (!s.ed().hasTable(t))
                continue;
            s.c.execute(QStringLiteral("CREATE TABLE %1Oud AS SELECT * FROM %1").arg(t));
            s.ed().dropTable(t);
            kept << t + QStringLiteral("Oud");
        }
        s.note(QStringLiteral("De overschrijvingsopdrachten van de oudere vorm staan nu in %1.").arg(kept.join(QStringLiteral(" en "))));
    }
    s.ensureModel();
}

void UpdateBriefhoofdingDagboeken(StepRun& s)
{
    const QString t = QStringLiteral("Briefhoofding");
    if (s.ed().hasIndex(t, QStringLiteral("TalenID")) && !s.m.index(t, QStringLiteral("TalenID")))
        s.ed().deleteIndex(t, QStringLiteral("TalenID"));
    if (!s.ensureModelAdding(t, QStringLiteral("DagboekenID")))
        return;
    // The existing letterheads belong to the first sales journal; of two for one language the
    // second stays without a journal, as one letterhead per language and journal is allowed.
    s.c.execute(QStringLiteral("UPDATE Briefhoofding SET DagboekenID = (SELECT MIN(DagboekenID) FROM Dagboeken WHERE "
                               "Code LIKE 'VD%') WHERE BriefhoofdingID IN (SELECT MIN(BriefhoofdingID) FROM "
                               "Briefhoofding GROUP BY TalenID)"));
}

void UpdateDossierBoekhouder(StepRun& s)
{
    s.ensureModel();
    dropIfPresent(s, QStringLiteral("Dossier"), {QStringLiteral("ContactPersoon"), QStringLiteral("Regime_Kantoor")});
}

// Bank and cash payments to suppliers used to raise the supplier's balance instead of lowering
// it: every customer and supplier balance again as its documents and payments say, at once.
void UpdateSaldiRelaties(StepRun& s)
{
    db::Transaction tx(s.c);
    core::RecomputePartyBalances(s.c);
    s.fault(QStringLiteral("data"));
    tx.commit();
}

void UpdateVerkoopboekMaster(StepRun& s)
{
    if (!s.ensureModelAdding(QStringLiteral("VerkoopboekMaster"), QStringLiteral("AangiftePeriode")))
        return;
    s.c.execute(QStringLiteral("UPDATE VerkoopboekMaster SET AangiftePeriode = (SELECT Boekmaand FROM Boekmaanden WHERE "
                               "Boekmaanden.BoekmaandenID = VerkoopboekMaster.BoekmaandenID)"));
}

// The keys a rule of the program holds once get their unique index. Rows an older dossier holds
// twice are named for the user first; only the rows of one user name are merged, into the row
// every look-up already found (the lowest key). An index whose rows are not settled waits for
// a later run; the dossier works on as before.
void UpdateUniekeSleutels(StepRun& s)
{
    auto has = [&](const QString& table, const QString& column) {
        return !s.fileDossier() || (s.ed().hasTable(table) && s.ed().hasColumn(table, column));
    };
    // Twins of the key, in key order, each with the table's own key: value -> row keys.
    auto twins = [&](const QString& table, const QString& column, const QString& key) {
        QVector<QPair<QString, QStringList>> out;
        db::Recordset rs = s.c.query(QStringLiteral("SELECT %2, %3 FROM %1 WHERE %2 IN (SELECT %2 FROM %1 WHERE %2 IS NOT NULL "
                                                    "GROUP BY %2 HAVING COUNT(*) > 1) ORDER BY %2, %3")
                                         .arg(table, column, key));
        for (; !rs.eof(); rs.moveNext()) {
            // A booking month reads as the user types it.
            const db::Value v = rs.value(0);
            const bool date = v.type() == db::Value::Type::Date || v.type() == db::Value::Type::DateTime;
            const QString value = date ? v.toDate().toString(QStringLiteral("dd/MM/yyyy")) : v.toString();
            if (out.isEmpty() || out.last().first.compare(value, Qt::CaseInsensitive) != 0)
                out.push_back({value, {}});
            out.last().second << rs.value(1).toString();
        }
        return out;
    };
    if (has(QStringLiteral("Gebruikers"), QStringLiteral("GebruikerNaam"))) {
        const bool printers = has(QStringLiteral("GebruikersPrinters"), QStringLiteral("GebruikersID"));
        for (const auto& [naam, ids] : twins(QStringLiteral("Gebruikers"), QStringLiteral("GebruikerNaam"), QStringLiteral("GebruikersID"))) {
            for (qsizetype n = 1; n < ids.size(); ++n) {
                if (printers)
                    s.c.execute(QStringLiteral("UPDATE GebruikersPrinters SET GebruikersID = ? WHERE GebruikersID = ?"),
                                {ids.first().toLongLong(), ids[n].toLongLong()});
                s.c.execute(QStringLiteral("DELETE FROM Gebruikers WHERE GebruikersID = ?"), {ids[n].toLongLong()});
            }
            s.note(QStringLiteral("Tabel Gebruikers: gebruiker %1 stond %2 keer (GebruikersID %3) en is samengevoegd tot "
                                  "GebruikersID %4.")
                       .arg(naam, QString::number(ids.size()), ids.join(QStringLiteral(", ")), ids.first()));
        }
        s.fault(QStringLiteral("data"));
    }
    // A blank folder and none both name the data folder's own database: blanks become none,
    // which the key lets several rows have.
    if (has(QStringLiteral("Dossier"), QStringLiteral("Path_Dossier")))
        s.c.execute(QStringLiteral("UPDATE Dossier SET Path_Dossier = NULL WHERE TRIM(Path_Dossier) = ''"));
    // A booking month goes with its year: the user changes a year's period, never a month. Twin
    // months of twin years are said once, with their year; those of years whose periods overlap,
    // once for those years.
    QSet<QString> yearsSharingMonths;                   // keys of twin years holding the same months
    QMap<QString, QStringList> overlaps;                // "2031 (BoekjarenID 5) en 2032 (...)" -> months
    QVector<QPair<QString, QStringList>> inOneYear;     // a month twice in one year: as any key
    bool monthTwins = false;
    const bool periods = has(QStringLiteral("Boekmaanden"), QStringLiteral("Boekmaand"))
        && has(QStringLiteral("Boekmaanden"), QStringLiteral("BoekjarenID")) && has(QStringLiteral("Boekjaren"), QStringLiteral("Boekjaar"));
    if (periods) {
        const auto months = twins(QStringLiteral("Boekmaanden"), QStringLiteral("Boekmaand"), QStringLiteral("BoekmaandenID"));
        monthTwins = !months.isEmpty();
        QHash<QString, QString> jaarOf, twinOf, yearOfMonth;      // year -> its number, its twins' number; month -> year
        if (monthTwins) {
            for (const auto& row : s.c.query(QStringLiteral("SELECT BoekjarenID, Boekjaar FROM Boekjaren")).getRows())
                jaarOf.insert(row[0].toString(), row[1].toString());
            for (const auto& [jaar, ids] : twins(QStringLiteral("Boekjaren"), QStringLiteral("Boekjaar"), QStringLiteral("BoekjarenID")))
                for (const QString& id : ids)
                    twinOf.insert(id, jaar);
            for (const auto& row : s.c.query(QStringLiteral("SELECT BoekmaandenID, BoekjarenID FROM Boekmaanden WHERE Boekmaand IN "
                                                            "(SELECT Boekmaand FROM Boekmaanden GROUP BY Boekmaand HAVING COUNT(*) > 1)"))
                                       .getRows())
                yearOfMonth.insert(row[0].toString(), row[1].toString());
        }
        for (const auto& [maand, ids] : months) {
            QStringList years;
            for (const QString& id : ids)
                if (!years.contains(yearOfMonth.value(id)))
                    years << yearOfMonth.value(id);
            bool ofTwins = true;
            for (const QString& y : years)
                ofTwins = ofTwins && twinOf.contains(y) && twinOf.value(y) == twinOf.value(years.first());
            if (ofTwins && years.size() > 1) {
                for (const QString& y : years)
                    yearsSharingMonths.insert(y);
                continue;
            }
            if (years.size() == 1) {
                inOneYear.push_back({maand, ids});
                continue;
            }
            QStringList named;
            for (const QString& y : years)
                named << QStringLiteral("%1 (BoekjarenID %2)").arg(jaarOf.value(y, QStringLiteral("?")), y);
            overlaps[named.join(QStringLiteral(" en "))] << QStringLiteral("%1 (BoekmaandenID %2)").arg(maand, ids.join(QStringLiteral(", ")));
        }
    }
    for (const Index& i : s.m.indexes) {
        if (i.createdBy != s.step)
            continue;
        const QString column = i.fields.first();
        if (!has(i.table, column))
            continue;
        if (s.fileDossier() && s.ed().index(i.table, i.name))
            continue;
        const QString key = s.m.table(i.table)->primaryKey;
        const bool months = periods && sameName(i.table, QStringLiteral("Boekmaanden"));
        if (months)
            for (auto it = overlaps.cbegin(); it != overlaps.cend(); ++it)
                s.note(QStringLiteral("Tabel Boekmaanden: de boekjaren %1 hebben %2 boekmaand%3 gemeen: %4. Pas in Definitie "
                                      "boekjaren de periode van een van die boekjaren aan, zodat elke maand in één boekjaar ligt; "
                                      "een volgende update maakt dan de unieke sleutel op Boekmaand.")
                           .arg(it.key(), QString::number(it.value().size()), it.value().size() == 1 ? QString() : QStringLiteral("en"),
                                it.value().join(QStringLiteral(", "))));
        const auto found = months ? inOneYear : twins(i.table, column, key);
        for (const auto& [value, keys] : found) {
            if (periods && sameName(i.table, QStringLiteral("Boekjaren")) && yearsSharingMonths.contains(keys.first()))
                s.note(QStringLiteral("Tabel Boekjaren: Boekjaar %1 staat %2 keer (BoekjarenID %3), elk met dezelfde boekmaanden. "
                                      "Verwijder in Definitie boekjaren het boekjaar dat te veel is, met zijn boekmaanden, of geef "
                                      "het een eigen jaar en periode; een volgende update maakt dan de unieke sleutels op Boekjaar "
                                      "en Boekmaand.")
                           .arg(value, QString::number(keys.size()), keys.join(QStringLiteral(", "))));
            else
                s.note(QStringLiteral("Tabel %1: %2 %3 staat %4 keer (%5 %6). Geef elke rij een eigen %2; een volgende update "
                                      "maakt dan de unieke sleutel op %2.")
                           .arg(i.table, column, value, QString::number(keys.size()), key, keys.join(QStringLiteral(", "))));
        }
        if (!found.isEmpty() || (months && monthTwins))
            continue;
        if (s.fileDossier())
            s.ensureIndex(i);
        else
            s.c.execute(createIndexSql(i, Dialect::PostgreSQL).replace(QStringLiteral(" INDEX "),
                                                                       QStringLiteral(" INDEX IF NOT EXISTS ")));
    }
}

// What one relation's column names that is not there: each value, how many rows and the first
// of their keys, in value order; and the rows holding a 0.
struct Dangling {
    struct Rows {
        qint64 count = 0;
        QStringList keys;
    };
    QMap<qint64, Rows> values;
    QStringList otherValues;                 // values that are no whole number, as stored
    QVector<qint64> zeros;                   // the rows' own keys (a file dossier's: their rowid)
    bool settled() const { return values.isEmpty() && otherValues.isEmpty(); }

    void add(const db::Value& v, const db::Value& key, const db::Value& row)
    {
        bool whole = false;
        const qint64 n = v.toString().toLongLong(&whole);
        if (!whole) {
            if (!otherValues.contains(v.toString()))
                otherValues << v.toString();
            return;
        }
        Rows& r = values[n];
        if (++r.count <= kKeysNamed && !key.isNull())
            r.keys << key.toString();
        if (n == 0 && !row.isNull())
            zeros << row.toLong();
    }
    static constexpr int kKeysNamed = 10;
};

// "5 (VerkoopboekDetailID 10, 11), 7 (VerkoopboekDetailID 12 en 4 andere)".
QString describeDangling(const Dangling& d, const QString& key)
{
    QStringList parts;
    for (auto it = d.values.cbegin(); it != d.values.cend(); ++it) {
        const Dangling::Rows& r = it.value();
        QString rows = r.keys.join(QStringLiteral(", "));
        if (r.count > r.keys.size())
            rows += QStringLiteral(" en %1 andere").arg(r.count - r.keys.size());
        parts << (key.isEmpty() ? QStringLiteral("%1 (%2 %3)").arg(QString::number(it.key()), QString::number(r.count),
                                                                     r.count == 1 ? QStringLiteral("rij") : QStringLiteral("rijen"))
                                : QStringLiteral("%1 (%2 %3)").arg(QString::number(it.key()), key, rows));
    }
    parts << d.otherValues;
    return parts.join(QStringLiteral(", "));
}

// One table's relations still to make, and what its rows name that is not there.
struct ReferenceTable {
    const Table* model = nullptr;
    QString key;                             // the table's key; empty when it has none
    QVector<Relation> relations;
    QVector<Dangling> found;
};

// Every row of the table naming in one of the columns of `which` a row that is not there, in one
// read of the table.
void readDangling(StepRun& s, ReferenceTable& t, const QVector<int>& which)
{
    QStringList missing, picks;
    for (int i : which) {
        const Relation& r = t.relations[i];
        const QString cond = QStringLiteral("(f.%1 IS NOT NULL AND NOT EXISTS (SELECT 1 FROM %2 p WHERE p.%3 = f.%1))")
                                 .arg(r.foreignField, r.table, r.field);
        missing << cond;
        picks << QStringLiteral("CASE WHEN %1 THEN f.%2 END").arg(cond, r.foreignField);
    }
    const QString key = t.key.isEmpty() ? QStringLiteral("NULL") : QStringLiteral("f.") + t.key;
    db::Recordset rs = s.c.query(QStringLiteral("SELECT %1, %2, %3 FROM %4 f WHERE %5")
                                     .arg(key, s.fileDossier() ? QStringLiteral("f.rowid") : key, picks.join(QStringLiteral(", ")),
                                          t.model->name, missing.join(QStringLiteral(" OR "))));
    for (; !rs.eof(); rs.moveNext())
        for (int n = 0; n < which.size(); ++n) {
            const db::Value v = rs.value(n + 2);
            if (!v.isNull())
                t.found[which[n]].add(v, rs.value(0), rs.value(1));
        }
}

// A file dossier: the rows that the table's new relations, written into its definition
// beforehand, find broken, in SQLite's own check of the table.
void checkDangling(StepRun& s, ReferenceTable& t)
{
    QHash<qint64, int> byId;                 // the relation's number in the table -> its place
    for (const auto& row : s.c.query(QStringLiteral("SELECT id, \"from\" FROM pragma_foreign_key_list(?)"), {t.model->name}).getRows())
        for (int i = 0; i < t.relations.size(); ++i)
            if (sameName(row[1].toString(), t.relations[i].foreignField))
                byId.insert(row[0].toLong(), i);
    QStringList columns;
    for (const Relation& r : t.relations)
        columns << QStringLiteral("f.") + r.foreignField;
    db::Recordset rs = s.c.query(QStringLiteral("SELECT k.fkid, f.rowid, %1, %2 FROM pragma_foreign_key_check(?) k JOIN %3 f ON "
                                                "f.rowid = k.rowid")
                                     .arg(t.key.isEmpty() ? QStringLiteral("NULL") : QStringLiteral("f.") + t.key,
                                          columns.join(QStringLiteral(", ")), t.model->name),
                                 {t.model->name});
    for (; !rs.eof(); rs.moveNext()) {
        const int i = byId.value(rs.value(0).toLong(), -1);
        if (i >= 0)
            t.found[i].add(rs.value(3 + i), rs.value(2), rs.value(1));
    }
}

// The 0s of the table's columns the program reads as none become none: the rows found holding one.
void zerosToNone(StepRun& s, ReferenceTable& t)
{
    for (int i = 0; i < t.relations.size(); ++i) {
        Dangling& d = t.found[i];
        const Column* col = t.model->column(t.relations[i].foreignField);
        if (!d.values.contains(0) || (col && col->required))
            continue;
        const QString row = s.fileDossier() ? QStringLiteral("rowid") : t.key;
        if (row.isEmpty() || d.zeros.size() < d.values.value(0).count) {
            s.c.execute(QStringLiteral("UPDATE %1 SET %2 = NULL WHERE %2 = 0").arg(t.model->name, t.relations[i].foreignField));
        } else {
            // Keys the database gave, written in the statement a few hundred at a time.
            for (qsizetype at = 0; at < d.zeros.size(); at += 500) {
                QStringList keys;
                for (qsizetype k = at; k < qMin(at + 500, d.zeros.size()); ++k)
                    keys << QString::number(d.zeros[k]);
                s.c.execute(QStringLiteral("UPDATE %1 SET %2 = NULL WHERE %3 IN (%4) AND %2 = 0")
                                .arg(t.model->name, t.relations[i].foreignField, row, keys.join(QLatin1Char(','))));
            }
        }
        d.values.remove(0);
    }
}

// The server makes a relation only when every row agrees: made in a savepoint, false when a row
// names what is not there.
bool addRelation(StepRun& s, const Relation& r)
{
    try {
        db::Transaction tx(s.c);
        s.c.execute(addRelationSql(r));
        tx.commit();
        return true;
    } catch (const db::Error& e) {
        if (e.number() != db::err::RowNotFound)
            throw;
        return false;
    }
}

// Every column that names a row of another table gets its relation as soon as it names only
// rows that exist; so do the relations older steps left out for their rows. What names nothing
// is named in the notes (table, column, each value with its rows) and kept: the dossier works on
// as before and the next run tries again. A 0, which the program has always read as none (no
// row has key 0), becomes none, as the program writes it today. A file dossier's tables get their
// relations written into their definitions all at once, and SQLite's own check of each table,
// one read of its rows, gives what breaks one; the server checks each relation as it makes it,
// and only a table whose rows break one is read again, to name them.
void UpdateReferenties(StepRun& s)
{
    // What the dossier holds: its columns and the relations it has, by table.
    QSet<QString> columns, made;
    if (s.fileDossier()) {
        for (const auto& row : s.c.query(QStringLiteral("SELECT m.name, p.name FROM sqlite_master m, pragma_table_info(m.name) p "
                                                        "WHERE m.type = 'table'")).getRows())
            columns.insert((row[0].toString() + '.' + row[1].toString()).toLower());
        for (const Relation& r : s.ed().relations())
            made.insert((r.foreignTable + '.' + r.name).toLower());
    } else {
        for (const auto& row : s.c.query(QStringLiteral("SELECT table_name, column_name FROM information_schema.columns "
                                                        "WHERE table_schema = current_schema()")).getRows())
            columns.insert((row[0].toString() + '.' + row[1].toString()).toLower());
        for (const auto& row : s.c.query(QStringLiteral("SELECT conrelid::regclass::text, conname FROM pg_constraint WHERE "
                                                        "contype = 'f' AND connamespace = current_schema()::regnamespace"))
                                   .getRows())
            made.insert((row[0].toString().section('.', -1) + '.' + row[1].toString()).toLower());
    }
    auto has = [&](const QString& table, const QString& column) { return columns.contains((table + '.' + column).toLower()); };
    // A file dossier's relation needs a key the rows it names are found by, or SQLite refuses
    // every write of the table; an older dossier gets some keys only from the clean-up.
    QHash<QString, bool> keys;                          // "table.column" -> rows found by it
    auto keyed = [&](const QString& table, const QString& column) {
        if (!s.fileDossier())
            return true;
        const QString name = (table + '.' + column).toLower();
        if (!keys.contains(name)) {
            bool found = sameName(s.ed().table(table).primaryKey, column);
            for (const Index& i : found ? QVector<Index>() : s.ed().indexes(table))
                found = found || (i.unique && i.where.isEmpty() && i.fields.size() == 1 && sameName(i.fields.first(), column));
            keys.insert(name, found);
        }
        return keys.value(name);
    };
    QVector<ReferenceTable> tables;                     // in the model's order
    QHash<QString, int> place;
    for (const Relation& r : s.m.relations) {
        if ((r.createdBy != s.step && !leftOutWhenBroken(r)) || made.contains((r.foreignTable + '.' + r.name).toLower())
            || !has(r.table, r.field) || !has(r.foreignTable, r.foreignField) || !keyed(r.table, r.field))
            continue;
        const QString t = r.foreignTable.toLower();
        if (!place.contains(t)) {
            place.insert(t, int(tables.size()));
            ReferenceTable x;
            x.model = s.m.table(r.foreignTable);
            x.key = !x.model->primaryKey.isEmpty() && has(x.model->name, x.model->primaryKey) ? x.model->primaryKey : QString();
            tables << x;
        }
        ReferenceTable& x = tables[place.value(t)];
        x.relations << r;
        x.found << Dangling();
    }
    if (tables.isEmpty())
        return;
    s.fault(QStringLiteral("data"));

    if (s.fileDossier()) {
        // Every table's new relations written at once, then each table's rows checked once.
        QVector<QPair<QString, QVector<Relation>>> written;
        for (const ReferenceTable& t : tables)
            written << qMakePair(t.model->name, s.ed().relationsOf(t.model->name) + t.relations);
        const QStringList asTheyStand = s.ed().replaceRelations(written);
        QVector<QPair<QString, QVector<Relation>>> takenBack;
        for (ReferenceTable& t : tables) {
            const bool copied = asTheyStand.contains(t.model->name, Qt::CaseInsensitive);
            QVector<int> all;
            for (int i = 0; i < t.relations.size(); ++i)
                all << i;
            if (copied)
                readDangling(s, t, all);
            else
                checkDangling(s, t);
            zerosToNone(s, t);
            QVector<Relation> settled, broken;
            for (int i = 0; i < t.relations.size(); ++i)
                (t.found[i].settled() ? settled : broken) << t.relations[i];
            // A table stored otherwise is copied into its new form, its rows checked already.
            if (copied)
                s.ensureRelations(settled, true);
            else if (!broken.isEmpty()) {
                QVector<Relation> keep = s.ed().relationsOf(t.model->name);
                keep.erase(std::remove_if(keep.begin(), keep.end(),
                                          [&](const Relation& x) {
                                              for (const Relation& b : broken)
                                                  if (sameName(b.name, x.name))
                                                      return true;
                                              return false;
                                          }),
                           keep.end());
                takenBack << qMakePair(t.model->name, keep);
            }
        }
        if (!takenBack.isEmpty())
            s.ed().replaceRelations(takenBack);
    } else {
        for (ReferenceTable& t : tables) {
            QVector<int> broken;
            for (int i = 0; i < t.relations.size(); ++i)
                if (!addRelation(s, t.relations[i]))
                    broken << i;
            if (broken.isEmpty())
                continue;
            readDangling(s, t, broken);
            zerosToNone(s, t);
            for (int i : broken)
                if (t.found[i].settled() && !addRelation(s, t.relations[i]))
                    throw db::Error(db::err::Constraint,
                                    QStringLiteral("Tabel %1: %2 veranderde tijdens de update.").arg(t.model->name, t.relations[i].foreignField),
                                    s.step);
        }
    }

    for (const ReferenceTable& t : tables)
        for (int i = 0; i < t.relations.size(); ++i) {
            const Relation& r = t.relations[i];
            const Dangling& d = t.found[i];
            if (d.settled())
                continue;
            qint64 rows = d.otherValues.size();
            for (const Dangling::Rows& x : d.values)
                rows += x.count;
            const db::RowName noun = db::rowName(r.table);
            s.note(QStringLiteral("Tabel %1: %2 noemt in %3 %4 %5 %6 niet bestaat: %7. Geef die rijen een bestaande waarde "
                                  "of maak %2 leeg; een volgende update maakt dan de relatie van %2 naar %8.")
                       .arg(t.model->name, r.foreignField, QString::number(rows), rows == 1 ? QStringLiteral("rij") : QStringLiteral("rijen"),
                            db::indefiniteRowName(r.table), noun.noun.isEmpty() || noun.het ? QStringLiteral("dat") : QStringLiteral("die"),
                            describeDangling(d, t.key), s.m.table(r.table)->name));
        }
}

constexpr char kKlanten[] = "Klanten";
constexpr char kLeveranciers[] = "Leveranciers";
constexpr char kBriefhoofding[] = "Briefhoofding";
constexpr char kKostenplaatsen[] = "Kostenplaatsen";
constexpr char kKlantenGroepen1[] = "KlantenGroepen1";
constexpr char kKlantenGroepen2[] = "KlantenGroepen2";
constexpr char kInkoopRates[] = "BTWvoetenPerCode_Inkoop";
constexpr char cInfo[] = "Info";
constexpr char cEMail[] = "eMail";
constexpr char cBetalingsdagen[] = "Betalingsdagen";
constexpr char cGroep1[] = "Groep1";
constexpr char cGroep2[] = "Groep2";
constexpr char cCode[] = "KostenplaatsCode";
constexpr char cNaam2[] = "Naam2";
constexpr char cOmschrijving[] = "Omschrijving";

void relink(StepRun& s) { core::UpdateKlassenGroepenSubgroepen(s.c); }

} // namespace

const QVector<Step>& steps()
{
    static const QVector<Step> all = [] {
        QVector<Step> v;
        auto add = [&](int n, const char* name, void (*run)(StepRun&), bool box = false, bool fileOnly = true) {
            v << Step{n, QString::fromLatin1(name), box, run, fileOnly, {}};
        };
        add(1, "UpdateLeveranciers", modelOnly);
        add(2, "UpdateFinancieel", UpdateFinancieel);
        add(3, "UpdateDossier2", modelOnly);
        add(4, "UpdateBTWvoetenPerCode_Inkoop", UpdateBTWvoetenPerCode_Inkoop);
        add(5, "UpdateBriefhoofding2", modelOnly);
        add(6, "UpdateMunten", UpdateMunten);
        add(7, "UpdateKlLevRek", modelOnly);
        add(8, "UpdateBTWvoetenPerCode_Verkoop", UpdateBTWvoetenPerCode_Verkoop);
        add(9, "UpdateBTWvoetenPerCode_Inkoop2", widen<kInkoopRates, cOmschrijving>);
        add(10, "UpdateBriefhoofding3", UpdateBriefhoofding3);
        add(11, "UpdateQueries_Rekening", UpdateQueries_Rekening);
        add(12, "UpdateBriefhoofding", UpdateBriefhoofding);
        add(13, "UpdateDossier", UpdateDossier);
        add(14, "UpdateTalen", UpdateTalen, true);
        add(15, "UpdateDocumentTypes", UpdateDocumentTypes);
        add(16, "UpdateRelaties", modelOnly);
        add(17, "UpdateDocumentOmschrijvingen", UpdateDocumentOmschrijvingen);
        add(18, "UpdateBTWvoetenPerCode_Verkoop2", UpdateBTWvoetenPerCode_Verkoop2);
        add(19, "CreateHerinneringsbrieven", modelOnly);
        add(20, "UpdateBriefhoofdingTalen", modelOnly);
        add(21, "UpdateLeveranciers2", widen<kLeveranciers, cBetalingsdagen>);
        add(22, "UpdateKlanten2", widen<kKlanten, cBetalingsdagen>);
        add(23, "CreateAfschrijvingen", modelOnly);
        add(24, "UpdateQueries_Klanten", modelOnly);
        add(25, "UpdateQueries_Leveranciers", modelOnly);
        add(26, "UpdateParametersAccess", UpdateParametersAccess);
        add(27, "UpdateHerinneringsbrievenStatus", UpdateHerinneringsbrievenStatus);
        add(0, "UpdateKlassenGroepenSubgroepen", relink);
        add(28, "UpdateKlantenAdres2", modelOnly);
        add(29, "UpdateBTWcodes_InkoopIndex", modelOnly);
        add(30, "UpdateParametersKostenplaatsRequired", UpdateParametersKostenplaatsRequired);
        add(31, "UpdateKlantenGroepen1", widen<kKlantenGroepen1, cGroep1>, true);
        add(32, "UpdateKlantenGroepen2", widen<kKlantenGroepen2, cGroep2>, true);
        add(33, "CreateQr_VerkoopboekDetail", modelOnly, true);
        v.last().title = QStringLiteral("qr_VerkoopboekDetail");
        add(34, "CreateQr_KlantenRekening_MaxDatum", modelOnly);
        add(35, "CreateQr_LeveranciersRekening_MaxDatum", modelOnly);
        add(36, "UpdateBTWvoetenPerCode_VerkoopRekening", UpdateBTWvoetenPerCode_VerkoopRekening);
        add(37, "CreateQr_KlantenRekening_MinDatum", modelOnly);
        add(38, "CreateQr_LeveranciersRekening_MinDatum", modelOnly);
        add(39, "CreateBrieven", modelOnly);
        add(40, "ModifyBTWnrs", ModifyBTWnrs, true);
        add(41, "ModifyBrieven", ModifyBrieven, true);
        add(42, "UpdateBTWvoetenPerCode_VerkoopRekening2", UpdateBTWvoetenPerCode_VerkoopRekening2);
        add(43, "CreateAfpunten", CreateAfpunten);
        add(44, "RestoreAfpunten", RestoreAfpunten);
        add(45, "CreateQr_KlantenWachtrekeningen", modelOnly);
        add(46, "CreateQr_LeveranciersWachtrekeningen", modelOnly);
        add(47, "UpdateParametersInkoopboekHistoriek", UpdateParametersInkoopboekHistoriek);
        add(48, "UpdateLandenIntrastatcode", UpdateLandenIntrastatcode);
        add(49, "UpDateKostenplaatsen", modelOnly);
        add(50, "UpdateDossierSQL", UpdateDossierSQL);
        add(51, "UpdateBTWcodes_VerkoopBelgisch", UpdateBTWcodes_VerkoopBelgisch);
        add(52, "UpdateLandenEU", UpdateLandenEU);
        add(53, "CreateGebruikers", modelOnly, true);
        // Places 54 to 56 belong to the VAT side databases.
        add(54, "CreateIntervat", CreateIntervatStep, false, false);
        add(55, "CreateIntrastat", CreateIntrastatStep, false, false);
        add(56, "UpdateIntervat", UpdateIntervatStep, true, false);
        add(57, "UpdateDagboeken", UpdateDagboeken);
        add(58, "AddDossierVersienummer", AddDossierVersienummer);
        add(59, "UpdateRekeningenAlert", UpdateRekeningenAlert);
        add(60, "UpDateKostenplaatsen2", widen<kKostenplaatsen, cCode>, true);
        add(61, "UpdateBriefhoofding5", modelOnly);
        add(62, "UpdateKlanten7", modelOnly);
        add(63, "UpdateLeveranciers7", modelOnly);
        add(64, "UpdateBrieven", modelOnly);
        add(65, "UpdateKlanten8", UpdateKlanten8);
        add(66, "UpdateLeveranciers8", UpdateLeveranciers8);
        add(67, "UpdateKlantDagontvangsten", UpdateKlantDagontvangsten);
        add(68, "CreateQr_CheckUpInkoopFacturen", modelOnly);
        add(69, "CreateQr_CheckUpVerkoopFacturen", modelOnly);
        add(70, "AddBTWcode_VerkoopES", AddBTWcode_VerkoopES, true, false);
        add(71, "AddBTWsysteem_InkoopES", AddBTWsysteem_InkoopES, true, false);
        add(72, "UpdateFinancieelDetailBTW", modelOnly);
        add(73, "UpdateInvesteringenPercentage", modelOnly);
        add(74, "UpdateKlantenInfo", widen<kKlanten, cInfo>, true);
        add(75, "UpdateLeveranciersInfo", widen<kLeveranciers, cInfo>, true);
        add(76, "UpdateBeveiligdeRekeningen", UpdateBeveiligdeRekeningen, true, false);
        add(77, "UpdateKlanten10", UpdateKlanten10, true);
        add(78, "UpdateLeveranciers10", UpdateLeveranciers10, true);
        add(79, "UpdateDagboeken2", modelOnly);
        add(80, "CreateCreditTransfer", CreateCreditTransfer, true);
        add(81, "UpdateInkoopboekMaster", modelOnly);
        add(82, "UpdateBriefhoofdingDagboeken", UpdateBriefhoofdingDagboeken, true);
        add(83, "UpdateDossierBoekhouder", UpdateDossierBoekhouder);
        add(84, "UpdateVerkoopboekDetail", modelOnly);
        add(85, "UpdateInkoopboekDetail", modelOnly);
        add(86, "Create_sp_klantenEtiketten", modelOnly);
        add(87, "UpdateRekeningenPrive", modelOnly, true);
        add(88, "UpdateParametersMarkAsPaid", UpdateParametersMarkAsPaid);
        add(89, "UpdateBriefhoofding7", widen<kBriefhoofding, cNaam2>, true);
        add(90, "UpdateVerkoopboekMaster", UpdateVerkoopboekMaster);
        add(91, "CreateBtwAangifteLogboek", modelOnly, true);
        // Log-book rows name their journal: two journals' invoice 12 no longer share a row.
        add(91, "UpdateBtwAangifteLogboek", modelOnly, true);
        add(92, "UpdateKlanten11", widen<kKlanten, cEMail>, true);
        add(93, "UpdateLeveranciers11", widen<kLeveranciers, cEMail>, true);
        add(94, "UpdateIntrastatAankomst", modelOnly);
        add(95, "UpdateIntrastatVerzending", modelOnly);
        add(96, "UpdateRekeningenIndexen", modelOnly);
        add(97, "UpdateQueries_Joins", UpdateQueries_Joins);
        add(98, "UpdateCreditTransferBericht", modelOnly);
        add(99, "UpdateSaldiRelaties", UpdateSaldiRelaties, false, false);
        add(100, "UpdateBoekingIndexen", modelOnly);
        add(101, "UpdateRelatieIndexen", modelOnly);
        add(102, "UpdateCreditTransferIndexen", modelOnly);
        // The password gates keep their misses in the dossier itself.
        add(103, "CreatePaswoordpogingen", modelOnly, true);
        add(104, "UpdateQueries_Betalingen", UpdateQueries_Betalingen);
        // A held number names the side file its holder's presence is in.
        add(105, "UpdateGehoudenNummers", modelOnly);
        // Keys held once by the program's rules, once the dossier holds each of them once.
        add(106, "UpdateUniekeSleutels", UpdateUniekeSleutels, false, false);
        // The ledger sums' indexes of each kind of bank and miscellaneous line.
        add(107, "UpdateBoekingIndexen2", modelOnly);
        add(108, "UpdateQueries_CheckUp", UpdateQueries_CheckUp);
        // Every reference held by the layout, once the dossier names only rows that exist.
        add(109, "UpdateReferenties", UpdateReferenties, false, false);
        // Not in the run: the server upgrade and the clean-up call them by name.
        add(-1, "UpdateDossierVersienummer", UpdateDossierVersienummer, true, false);
        add(-1, "ChangePasswords", ChangePasswords, true, false);
        return v;
    }();
    return all;
}

const Step* findStep(const QString& name)
{
    for (const Step& s : steps())
        if (s.name == name)
            return &s;
    return nullptr;
}

StepFailure StepFailure::of(const QString& step, const std::exception& e, bool box)
{
    StepFailure f;
    f.step = step;
    f.title = step;
    f.box = box;
    if (const db::Error* de = dynamic_cast<const db::Error*>(&e)) {
        f.number = de->number();
        f.description = de->description();
    } else {
        f.description = QString::fromLocal8Bit(e.what());
    }
    f.message = QStringLiteral("%1:%2").arg(f.number).arg(f.description);
    return f;
}

namespace {

void runOne(const Step& st, db::Connection& c, RunResult* notes)
{
    if (!st.run)
        return;
    RunResult mine;
    StepRun run(c, st.name, &mine);
    if (st.fileOnly && !run.fileDossier())
        return;
    {
        // What the step makes and what it fills in are one piece: a stop anywhere leaves the
        // dossier as before the step, and the next run does the whole step again.
        db::Transaction tx(c);
        st.run(run);
        tx.commit();
    }
    if (notes)
        notes->notes << mine.notes;
}

} // namespace

void runStep(const QString& name, db::Connection& c, RunResult* notes)
{
    const Step* st = findStep(name);
    if (!st)
        throw db::Error(db::err::ItemNotFound, QStringLiteral("Onbekende stap %1.").arg(name), QStringLiteral("upgrade"));
    runOne(*st, c, notes);
}

RunResult runSteps(db::Connection& c, int first, int last)
{
    RunResult result;
    // The run holds the pages it changes in memory until its one commit: a small cache
    // would write them out, and wait for the disk, many times over.
    const bool file = c.provider() == db::Provider::SQLite;
    const db::Value cache = file ? c.scalar(QStringLiteral("PRAGMA cache_size")) : db::Value::null();
    if (file)
        c.execute(QStringLiteral("PRAGMA cache_size = -262144"));
    // The run is one transaction with each step inside it: an interrupted run leaves the
    // dossier as it was, and the dossier is written to disk once instead of once per step.
    db::Transaction tx(c);
    int place = 0;
    for (const Step& st : steps()) {
        if (st.number < 0)
            continue;
        if (st.number > 0)
            place = st.number;
        // The relink belongs with the step before it.
        if (place < first || place > last)
            continue;
        try {
            runOne(st, c, &result);
        } catch (const std::exception& e) {
            result.failures << StepFailure::of(st.name, e, st.boxOnFailure);
            if (!st.title.isEmpty())
                result.failures.last().title = st.title;
        }
    }
    try {
        tx.commit();
    } catch (const std::exception& e) {
        result.notes.clear();
        result.failures << StepFailure::of(QStringLiteral("Database update"), e);
    }
    if (file)
        c.execute(QStringLiteral("PRAGMA cache_size = %1").arg(cache.toLong()));
    return result;
}

// ---- the clean-up's relations -----------------------------------------------------------

void RelatiesFacturatie(db::Connection& c)
{
    // A server dossier has its relations from the server script.
    if (c.provider() != db::Provider::SQLite)
        return;
    Editor ed(c);
    const Relation* want = dossierModel().relation(QStringLiteral("VerkoopboekMasterFinancieelDetail"));
    for (const Relation& r : ed.relationsOf(QStringLiteral("FinancieelDetail")))
        if (sameName(r.table, QStringLiteral("VerkoopboekMaster")) && sameName(r.foreignField, QStringLiteral("VerkoopboekMasterID"))
            && r.cascadeDelete) {
            ed.changeTable(QStringLiteral("FinancieelDetail"), [&](Table&, QVector<Relation>& rels) {
                for (Relation& x : rels)
                    if (sameName(x.name, r.name))
                        x.cascadeDelete = want->cascadeDelete;
            });
            return;
        }
}

void CreateFinancieelSubMasterPrimaryKey(db::Connection& c)
{
    if (c.provider() != db::Provider::SQLite)
        return;
    Editor ed(c);
    const Model& m = dossierModel();
    const Table* sub = m.table(QStringLiteral("FinancieelSubmaster"));
    const Relation* rel = m.relation(QStringLiteral("FinancieelSubMasterFinancieelDetail"));
    if (!ed.hasTable(sub->name))
        return;
    if (ed.table(sub->name).primaryKey.isEmpty()) {
        ed.changeTable(sub->name, [&](Table& t, QVector<Relation>&) {
            Column* key = t.column(sub->primaryKey);
            if (!key)
                throw db::Error(db::err::ItemNotFound, QStringLiteral("Veld %1 bestaat niet.").arg(sub->primaryKey),
                                QStringLiteral("CreateFinancieelSubMasterPrimaryKey"));
            *key = *sub->column(sub->primaryKey);
            t.primaryKey = sub->primaryKey;
            t.primaryIndexName = sub->primaryIndexName;
        });
    }
    if (!ed.hasRelation(rel->name))
        ed.createRelation(*rel);
}

} // namespace upgrade
