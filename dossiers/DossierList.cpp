#include "dossiers/DossierList.h"

#include "core/Checks.h"
#include "core/Connections.h"
#include "core/DossierDatabase.h"
#include "core/Globals.h"
#include "core/UserSettings.h"
#include "dossiers/Passwords.h"
#include "platform/db/Recordset.h"
#include "platform/db/RuleLock.h"
#include "platform/ui/Errors.h"
#include "platform/ui/Form.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <functional>
#include <system_error>

namespace fs = std::filesystem;

namespace dossiers {

namespace {

fs::path toPath(const QString& s)
{
    return fs::path(s.toStdString());
}

// File-system failures reach the forms as the data layer's one error type.
[[noreturn]] void fsFout(const std::error_code& ec, const QString& wat)
{
    throw db::Error(db::err::Generic, wat + QStringLiteral(": ") + QString::fromStdString(ec.message()));
}

// The sub-folder of the dossier the program works in now, "" for the main dossier.
QString huidigeMap()
{
    QString m = core::g.gstrDossierMap;
    if (m.startsWith(core::PathSep()))
        m.remove(0, core::PathSep().size());
    return m.trimmed();
}

// Whether some process (this one included) has the file open. Deleting a folder succeeds
// here even then, and the dossier's data would vanish under the program that works in it.
bool bestandGeopend(const QString& bestand)
{
    const QFileInfo fi(bestand);
    if (!fi.exists())
        return false;
#ifdef Q_OS_LINUX
    const QString doel = fi.canonicalFilePath();
    const QDir proc(QStringLiteral("/proc"));
    for (const QString& pid : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (pid.isEmpty() || !pid.at(0).isDigit())
            continue;
        const QDir fds(QStringLiteral("/proc/") + pid + QStringLiteral("/fd"));
        for (const QFileInfo& fd : fds.entryInfoList(QDir::Files | QDir::System | QDir::NoDotAndDotDot))
            if (fd.symLinkTarget() == doel)
                return true;
    }
    return false;
#else
    // Elsewhere a file held open cannot be renamed.
    const QString probe = bestand + QStringLiteral(".verwijderen");
    if (!QFile::rename(bestand, probe))
        return true;
    QFile::rename(probe, bestand);
    return false;
#endif
}

QString dossierMap(const QString& map)
{
    return core::g.gstrPath + core::PathSep() + map;
}

QString databaseIn(const QString& folder)
{
    return folder + core::PathSep() + core::kDatabaseBaseName + core::g.gstrExtension2;
}

[[noreturn]] void mapBestaat(const QString& folder)
{
    throw ui::makeError(ui::errnum::PathFileAccess, QStringLiteral("de map bestaat reeds: ") + folder);
}

// The folder is made here or not at all: one another workstation made since the look
// before is refused as one that was there, and nothing of it is touched.
void maakNieuweMap(const QString& folder)
{
    std::error_code ec;
    const bool gemaakt = fs::create_directory(toPath(folder), ec);
    if (ec)
        fsFout(ec, folder);
    if (!gemaakt)
        mapBestaat(folder);
}

void kopieerTemplate(const QString& naar)
{
    std::error_code ec;
    const QString van = core::TemplateDatabasePath();
    if (!fs::exists(toPath(van), ec))
        throw ui::makeError(ui::errnum::FileNotFound, van);
    fs::copy_file(toPath(van), toPath(naar), fs::copy_options::overwrite_existing, ec);
    if (ec)
        fsFout(ec, naar);
}

// Another row of the list names the folder (its folder may be gone from the disk, or not
// made yet): the folder is taken all the same.
void nietInLijst(db::Connection& main, const QString& map, qint32 id, const QString& folder)
{
    if (main.scalar(QStringLiteral("SELECT COUNT(*) FROM Dossier WHERE Path_Dossier = ? AND DossierID <> ?"),
                    {db::Value(map), db::Value(id)})
            .toLong()
        > 0)
        mapBestaat(folder);
}

// The list's row written; when the folder's key refuses it (a row written meanwhile names the
// same folder), what this save did on the disk is undone first.
template <class Write>
void schrijfRij(Write&& write, const QString& folder, const std::function<void()>& ongedaan)
{
    try {
        write();
    } catch (const db::Error& e) {
        if (!db::isUniqueViolation(e))
            throw;
        ongedaan();
        mapBestaat(folder);
    }
}

// The name in the dossier's own first Dossier row, so every dossier database carries it.
void schrijfEigenNaam(const QString& bestand, const QString& naam)
{
    db::Connection c = core::OpenConnection(core::FileConnectionString(bestand));
    const db::Value eerste = c.scalar(QStringLiteral("SELECT MIN(DossierID) FROM Dossier"));
    if (eerste.isNullOrEmpty())
        c.execute(QStringLiteral("INSERT INTO Dossier (Dossiernaam) VALUES (?)"), {db::Value(naam)});
    else
        c.execute(QStringLiteral("UPDATE Dossier SET Dossiernaam = ? WHERE DossierID = ?"),
                  {db::Value(naam), eerste});
}

// The current row of a "SELECT * FROM Dossier" read; no row: NoCurrentRecord.
DossierRij leesDossierRij(const db::Recordset& rs)
{
    DossierRij r;
    r.DossierID = qint32(rs.value(QStringLiteral("DossierID")).toLong());
    r.Dossiernaam = rs.value(QStringLiteral("Dossiernaam")).toString();
    r.Path_Dossier = rs.value(QStringLiteral("Path_Dossier")).toString();
    r.SQL = rs.value(QStringLiteral("SQL")).toBool();
    return r;
}

} // namespace

QString HoofdVerbinding()
{
    const core::Globals vorige = core::g;
    core::g.gblnSQL = core::IsSQL();
    core::g.gstrDossierMap.clear();
    core::SetConnectionStrings(false);
    const QString main = core::g.gstrConnectionMain;
    core::g = vorige;
    return main;
}

QVector<DossierRij> LeesDossierSelectie(db::Connection& main)
{
    QVector<DossierRij> out;
    db::Recordset eerste = main.query(QStringLiteral("SELECT * FROM Dossier WHERE DossierID = 1"));
    out.push_back(leesDossierRij(eerste));    // no row 1: NoCurrentRecord
    db::Recordset rest = main.query(QStringLiteral("SELECT * FROM Dossier WHERE DossierID <> 1 ORDER BY Dossiernaam"));
    for (; !rest.eof(); rest.moveNext())
        out.push_back(leesDossierRij(rest));
    return out;
}

QStringList ControleerDossier(const QString& naam, const QString& map, bool hoofddossier)
{
    QStringList fouten;
    QString n = naam, m = map;
    if (!core::Check_Text(n))
        fouten << QStringLiteral("Dossiernaam: niet leeg ");
    if (!hoofddossier && !core::Check_Text(m))
        fouten << QStringLiteral("Map: niet leeg ");
    return fouten;
}

std::optional<qint32> OpslaanDossier(const DossierOpslaan& d, const DossierToegang& toegang)
{
    const QString map = core::StrippedPath(d.Path_Dossier);
    db::Connection main = core::OpenConnection(core::g.gstrConnectionMain);
    qint32 id = d.DossierID;
    bool server = false;
    std::error_code ec;

    if (id == 0) {
        if (map.isEmpty())
            throw db::Error(db::err::Generic, QStringLiteral("Map: niet leeg "));
        const QString folder = dossierMap(map);
        if (fs::exists(toPath(folder), ec))
            mapBestaat(folder);
        nietInLijst(main, map, 0, folder);
        maakNieuweMap(folder);
        kopieerTemplate(databaseIn(folder));
        schrijfRij(
            [&] {
                id = qint32(main.insertReturningKey(QStringLiteral("INSERT INTO Dossier (Dossiernaam, Path_Dossier, SQL) VALUES (?, ?, 0)"),
                                                    {db::Value(d.Dossiernaam), db::Value(map)}, QStringLiteral("DossierID")));
            },
            folder, [&] { fs::remove_all(toPath(folder), ec); });
        main.close();
        schrijfEigenNaam(databaseIn(folder), d.Dossiernaam);
        return id;
    }

    db::Recordset rs = main.query(QStringLiteral("SELECT * FROM Dossier WHERE DossierID = ?"), {db::Value(id)});
    const DossierRij rij = leesDossierRij(rs);
    const QString oud = rij.Path_Dossier;
    server = id > 1 && rij.SQL;
    const bool mapGewijzigd = id > 1 && map != oud;
    // The program's name of the dossier it works in follows a rename at once: captions and
    // printouts read it.
    bool huidig = false;
    auto hernoemd = [&] {
        if (huidig)
            core::g.gstrDossiernaam = d.Dossiernaam;
        return id;
    };
    if (d.Dossiernaam != rij.Dossiernaam || mapGewijzigd) {
        // Renaming or moving a dossier is its owner's business: its own passwords first.
        const DossierPlek plek = PlekVanDossier(rij);
        huidig = plek.Verbinding == core::g.gstrConnection;
        main.close();
        if (mapGewijzigd) {
            if (plek.Verbinding == core::g.gstrConnection)
                throw ui::makeError(ui::errnum::PermissionDenied,
                                    QStringLiteral("het dossier is in gebruik; zijn map kan niet verplaatst worden"));
            if (!server && bestandGeopend(databaseIn(dossierMap(oud))))
                throw ui::makeError(ui::errnum::PermissionDenied,
                                    QStringLiteral("de databank van het dossier is geopend: ") + databaseIn(dossierMap(oud)));
        }
        if (!toegang || !toegang(plek))
            return std::nullopt;
        main = core::OpenConnection(core::g.gstrConnectionMain);
    }
    if (id == 1) {
        // The main dossier lives in the data folder itself: only its name changes.
        main.execute(QStringLiteral("UPDATE Dossier SET Dossiernaam = ? WHERE DossierID = 1"),
                     {db::Value(d.Dossiernaam)});
        return hernoemd();
    }
    if (map.isEmpty())
        throw db::Error(db::err::Generic, QStringLiteral("Map: niet leeg "));
    const QString folder = dossierMap(map);
    bool verplaatst = false, gemaakt = false;
    if (map != oud) {
        const bool eigenOud = !oud.trimmed().isEmpty() && core::StrippedPath(oud) == oud && !EigenMap(main, id).isEmpty();
        if (fs::exists(toPath(folder), ec))
            mapBestaat(folder);
        nietInLijst(main, map, id, folder);
        if (eigenOud) {
            fs::rename(toPath(dossierMap(oud)), toPath(folder), ec);
            if (ec)
                fsFout(ec, dossierMap(oud));
            verplaatst = true;
        } else {
            // No folder of its own to move (none, or shared): the dossier gets a new one.
            maakNieuweMap(folder);
            gemaakt = true;
        }
    }
    // The kind of an existing dossier stays as it is.
    schrijfRij(
        [&] {
            main.execute(QStringLiteral("UPDATE Dossier SET Dossiernaam = ?, Path_Dossier = ? WHERE DossierID = ?"),
                         {db::Value(d.Dossiernaam), db::Value(map), db::Value(id)});
        },
        folder, [&] {
            // The folder goes back where it was, or the one made here goes.
            if (verplaatst)
                fs::rename(toPath(folder), toPath(dossierMap(oud)), ec);
            else if (gemaakt)
                fs::remove_all(toPath(folder), ec);
        });
    main.close();
    if (!server) {
        const QString bestand = databaseIn(folder);
        if (!fs::exists(toPath(bestand), ec))
            kopieerTemplate(bestand);
        schrijfEigenNaam(bestand, d.Dossiernaam);
    }
    return hernoemd();
}

QString EigenMap(db::Connection& main, qint32 dossierID)
{
    const QString p = main.scalar(QStringLiteral("SELECT Path_Dossier FROM Dossier WHERE DossierID = ?"),
                                  {db::Value(dossierID)})
                          .toString();
    if (p.trimmed().isEmpty() || core::StrippedPath(p) != p)
        return QString();
    db::Recordset rs = main.query(QStringLiteral("SELECT DossierID, Path_Dossier FROM Dossier WHERE DossierID <> ?"),
                                  {db::Value(dossierID)});
    for (; !rs.eof(); rs.moveNext())
        if (rs.value(1).toString().trimmed().compare(p, Qt::CaseInsensitive) == 0)
            return QString();
    return dossierMap(p);
}

bool VerwijderDossier(qint32 dossierID, const DossierToegang& toegang, const VerwijderVraag& vraag)
{
    if (dossierID == 1)
        throw db::Error(db::err::Generic, QStringLiteral("Het hoofddossier kan niet verwijderd worden"));
    db::Connection main = core::OpenConnection(core::g.gstrConnectionMain);
    db::Recordset rs = main.query(QStringLiteral("SELECT * FROM Dossier WHERE DossierID = ?"), {db::Value(dossierID)});
    if (rs.eof())
        throw db::Error(db::err::NoCurrentRecord, QStringLiteral("Het dossier bestaat niet meer"));
    const DossierRij rij = leesDossierRij(rs);
    const QString pad = rij.Path_Dossier.trimmed();
    const DossierPlek plek = PlekVanDossier(rij);
    // A row without a folder of its own only names the data folder's database: removing it
    // removes the row, and nothing the program works in.
    if ((!pad.isEmpty() && pad.compare(huidigeMap(), Qt::CaseInsensitive) == 0)
        || (plek.SQL && plek.Verbinding == core::g.gstrConnection))
        throw ui::makeError(ui::errnum::PermissionDenied,
                            QStringLiteral("het dossier is in gebruik en kan niet verwijderd worden"));
    const QString folder = EigenMap(main, dossierID);
    if (!folder.isEmpty() && bestandGeopend(databaseIn(folder)))
        throw ui::makeError(ui::errnum::PermissionDenied,
                            QStringLiteral("de databank van het dossier is geopend: ") + databaseIn(folder));
    main.close();
    // Only who knows the dossier's own passwords removes it.
    if (!toegang || !toegang(plek) || (vraag && !vraag(plek, folder)))
        return false;
    if (!folder.isEmpty()) {
        if (bestandGeopend(databaseIn(folder)))
            throw ui::makeError(ui::errnum::PermissionDenied,
                                QStringLiteral("de databank van het dossier is geopend: ") + databaseIn(folder));
        std::error_code ec;
        if (fs::exists(toPath(folder), ec)) {
            fs::remove_all(toPath(folder), ec);
            if (ec)
                fsFout(ec, folder);
        }
    }
    main = core::OpenConnection(core::g.gstrConnectionMain);
    main.execute(QStringLiteral("DELETE FROM Dossier WHERE DossierID = ?"), {db::Value(dossierID)});
    return true;
}

namespace {

qint32& laatsteWissel()
{
    static qint32 id = 1;
    return id;
}

// `sqlInstelling`: the setting SQL, which row 1 follows; `metDatabase`: whether HeeftDatabase
// is wanted (it costs a look at the disk).
DossierPlek plekVan(const DossierRij& r, bool sqlInstelling, bool metDatabase)
{
    const core::Globals vorige = core::g;
    DossierPlek p;
    p.DossierID = r.DossierID;
    p.Dossiernaam = r.Dossiernaam;
    try {
        // Row 1, the main dossier, always follows the setting.
        p.SQL = r.DossierID > 1 ? r.SQL : sqlInstelling;
        core::g.gblnSQL = p.SQL;
        core::g.gstrDossierMap.clear();
        if (!r.Path_Dossier.trimmed().isEmpty())
            core::g.gstrDossierMap = p.SQL ? r.Path_Dossier : core::PathSep() + r.Path_Dossier;
        core::SetConnectionStrings(false);
        p.DossierMap = core::g.gstrDossierMap;
        p.Verbinding = core::g.gstrConnection;
        if (metDatabase) {
            std::error_code ec;
            p.HeeftDatabase = p.SQL || fs::is_regular_file(toPath(core::DossierDatabasePath()), ec);
        }
    } catch (...) {
        core::g = vorige;
        throw;
    }
    core::g = vorige;
    return p;
}

} // namespace

DossierPlek PlekVanDossier(const DossierRij& r)
{
    // Only row 1 needs the setting.
    return plekVan(r, r.DossierID <= 1 && core::IsSQL(), true);
}

DossierPlek PlekVanDossier(qint32 dossierID)
{
    db::Connection main = core::OpenConnection(HoofdVerbinding());
    db::Recordset rs = main.query(QStringLiteral("SELECT * FROM Dossier WHERE DossierID = ?"), {db::Value(dossierID)});
    const DossierRij r = leesDossierRij(rs);   // no row: NoCurrentRecord
    main.close();
    return PlekVanDossier(r);
}

qint32 HuidigDossierID(const QVector<DossierRij>& rijen)
{
    // Asked on every activation of the selection window: the setting is read once, the disk not at all.
    const bool sqlInstelling = core::IsSQL();
    qint32 eerste = 0;
    for (const DossierRij& r : rijen) {
        if (plekVan(r, sqlInstelling, false).Verbinding != core::g.gstrConnection)
            continue;
        if (r.DossierID == laatsteWissel())
            return r.DossierID;
        if (eerste == 0)
            eerste = r.DossierID;
    }
    return eerste;
}

bool VraagDossierPaswoorden(const DossierPlek& p)
{
    if (!p.HeeftDatabase)
        return true;                          // the template it would get has none
    const QString kop = QStringLiteral("Toegang - dossier ") + p.Dossiernaam;
    return PaswoordPoort(QStringLiteral("gPaswoordA"), {QStringLiteral("PaswoordA")}, p.Verbinding, p.SQL,
                         kop + QStringLiteral(" (paswoord A)"))
        && PaswoordPoort(QStringLiteral("gPaswoordB"), {QStringLiteral("PaswoordB")}, p.Verbinding, p.SQL,
                         kop + QStringLiteral(" (paswoord B)"));
}

bool WisselDossier(qint32 dossierID, bool vraagPaswoord, const std::function<bool()>& eerst)
{
    DossierPlek plek;
    try {
        plek = PlekVanDossier(dossierID);
    } catch (const std::exception& e) {
        ui::showError(QStringLiteral("dcbDossier_Change"), e);
        return false;
    }
    // Password A is asked on the chosen dossier's own database, before anything changes; a file
    // dossier without its database gets the template's, which has no password.
    if (vraagPaswoord && plek.HeeftDatabase
        && !PaswoordPoort(QStringLiteral("gPaswoordA"), {QStringLiteral("PaswoordA")}, plek.Verbinding, plek.SQL))
        return false;
    if (eerst && plek.Verbinding != core::g.gstrConnection && !eerst())
        return false;
    const core::Globals vorige = core::g;
    try {
        core::g.gblnSQL = plek.SQL;
        core::g.gstrDossierMap = plek.DossierMap;
        core::g.gstrDossiernaam = plek.Dossiernaam;
        // The user is registered only once the dossier's password has passed.
        core::SetConnectionStrings(false);
        std::error_code ec;
        if (!core::g.gblnSQL && !fs::exists(toPath(core::DossierDatabasePath()), ec))
            core::MakeDatabase();
    } catch (const std::exception& e) {
        core::g = vorige;
        ui::showError(QStringLiteral("dcbDossier_Change"), e);
        return false;
    }
    const bool ander = core::g.gstrConnection != vorige.gstrConnection;
    // Server sessions left waiting for reuse belong to the dossier left.
    if (ander)
        db::Connection::closeIdle();
    const db::Value id = core::GetGebruikersID();
    core::g.glngGebruikersID = id.isNullOrEmpty() ? 0 : qint32(id.toLong());
    laatsteWissel() = dossierID;
    // The windows of the dossier left hold its data: none of them may act on this one.
    if (ander)
        ui::beginNewContext(QStringLiteral("dossier ") + core::g.gstrDossiernaam);
    else
        ui::nameContext(QStringLiteral("dossier ") + core::g.gstrDossiernaam);
    return true;
}

} // namespace dossiers
