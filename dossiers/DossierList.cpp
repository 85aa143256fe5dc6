#include "dossiers/DossierList.h"

#include "core/Checks.h"
#include "core/Connections.h"
#include "core/DossierDatabase.h"
#include "core/Globals.h"
#include "core/UserSettings.h"
#include "dossiers/Passwords.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <filesystem>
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

// The name in the dossier's own first Dossier row, so every dossier database carries it.
void schrijfEigenNaam(const QString& bestand, const QString& naam)
{
    db::Connection c = core::OpenConnection(core::kFilePrefix + bestand + QStringLiteral(";"));
    const db::Value eerste = c.scalar(QStringLiteral("SELECT MIN(DossierID) FROM Dossier"));
    if (eerste.isNullOrEmpty())
        c.execute(QStringLiteral("INSERT INTO Dossier (Dossiernaam) VALUES (?)"), {db::Value(naam)});
    else
        c.execute(QStringLiteral("UPDATE Dossier SET Dossiernaam = ? WHERE DossierID = ?"),
                  {db::Value(naam), eerste});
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
    auto lees = [&](db::Recordset& rs) {
        DossierRij r;
        r.DossierID = qint32(rs.value(QStringLiteral("DossierID")).toLong());
        r.Dossiernaam = rs.value(QStringLiteral("Dossiernaam")).toString();
        r.Path_Dossier = rs.value(QStringLiteral("Path_Dossier")).toString();
        r.SQL = rs.value(QStringLiteral("SQL")).toBool();
        out.push_back(r);
    };
    db::Recordset eerste = main.query(QStringLiteral("SELECT * FROM Dossier WHERE DossierID = 1"));
    lees(eerste);                             // no row 1: NoCurrentRecord
    db::Recordset rest = main.query(QStringLiteral("SELECT * FROM Dossier WHERE DossierID <> 1 ORDER BY Dossiernaam"));
    for (; !rest.eof(); rest.moveNext())
        lees(rest);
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

qint32 OpslaanDossier(const DossierOpslaan& d)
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
            throw ui::makeError(ui::errnum::PathFileAccess, QStringLiteral("de map bestaat reeds: ") + folder);
        fs::create_directory(toPath(folder), ec);
        if (ec)
            fsFout(ec, folder);
        kopieerTemplate(databaseIn(folder));
        id = qint32(main.insertReturningKey(QStringLiteral("INSERT INTO Dossier (Dossiernaam, Path_Dossier, SQL) VALUES (?, ?, 0)"),
                                            {db::Value(d.Dossiernaam), db::Value(map)}, QStringLiteral("DossierID")));
        main.close();
        schrijfEigenNaam(databaseIn(folder), d.Dossiernaam);
        return id;
    }

    db::Recordset rs = main.query(QStringLiteral("SELECT * FROM Dossier WHERE DossierID = ?"), {db::Value(id)});
    const QString oud = rs.value(QStringLiteral("Path_Dossier")).toString();
    server = id > 1 && rs.value(QStringLiteral("SQL")).toBool();
    if (id == 1) {
        // The main dossier lives in the data folder itself: only its name changes.
        main.execute(QStringLiteral("UPDATE Dossier SET Dossiernaam = ? WHERE DossierID = 1"),
                     {db::Value(d.Dossiernaam)});
        return id;
    }
    if (map.isEmpty())
        throw db::Error(db::err::Generic, QStringLiteral("Map: niet leeg "));
    const QString folder = dossierMap(map);
    if (map != oud) {
        const bool eigenOud = !oud.trimmed().isEmpty() && core::StrippedPath(oud) == oud && !EigenMap(main, id).isEmpty();
        if (fs::exists(toPath(folder), ec))
            throw ui::makeError(ui::errnum::PathFileAccess, QStringLiteral("de map bestaat reeds: ") + folder);
        if (eigenOud) {
            fs::rename(toPath(dossierMap(oud)), toPath(folder), ec);
            if (ec)
                fsFout(ec, dossierMap(oud));
        } else {
            // No folder of its own to move (none, or shared): the dossier gets a new one.
            fs::create_directory(toPath(folder), ec);
            if (ec)
                fsFout(ec, folder);
        }
    }
    // The kind of an existing dossier stays as it is.
    main.execute(QStringLiteral("UPDATE Dossier SET Dossiernaam = ?, Path_Dossier = ? WHERE DossierID = ?"),
                 {db::Value(d.Dossiernaam), db::Value(map), db::Value(id)});
    main.close();
    if (!server) {
        const QString bestand = databaseIn(folder);
        if (!fs::exists(toPath(bestand), ec))
            kopieerTemplate(bestand);
        schrijfEigenNaam(bestand, d.Dossiernaam);
    }
    return id;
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

void VerwijderDossier(qint32 dossierID)
{
    if (dossierID == 1)
        throw db::Error(db::err::Generic, QStringLiteral("Het hoofddossier kan niet verwijderd worden"));
    db::Connection main = core::OpenConnection(core::g.gstrConnectionMain);
    db::Recordset rs = main.query(QStringLiteral("SELECT DossierID FROM Dossier WHERE DossierID = ?"),
                                  {db::Value(dossierID)});
    if (rs.eof())
        throw db::Error(db::err::NoCurrentRecord, QStringLiteral("Het dossier bestaat niet meer"));
    const QString pad = main.scalar(QStringLiteral("SELECT Path_Dossier FROM Dossier WHERE DossierID = ?"),
                                    {db::Value(dossierID)})
                            .toString()
                            .trimmed();
    if (!pad.isEmpty() && pad.compare(huidigeMap(), Qt::CaseInsensitive) == 0)
        throw ui::makeError(ui::errnum::PermissionDenied,
                            QStringLiteral("het dossier is in gebruik en kan niet verwijderd worden"));
    const QString folder = EigenMap(main, dossierID);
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
    main.execute(QStringLiteral("DELETE FROM Dossier WHERE DossierID = ?"), {db::Value(dossierID)});
}

bool WisselDossier(qint32 dossierID, bool vraagPaswoord)
{
    const core::Globals vorige = core::g;
    try {
        {
            db::Connection main = core::OpenConnection(HoofdVerbinding());
            db::Recordset rs = main.query(QStringLiteral("SELECT * FROM Dossier WHERE DossierID = ?"),
                                          {db::Value(dossierID)});
            const QString naam = rs.value(QStringLiteral("Dossiernaam")).toString();
            bool sql = core::IsSQL();
            if (dossierID > 1)
                sql = rs.value(QStringLiteral("SQL")).toBool();
            const QString pad = rs.value(QStringLiteral("Path_Dossier")).toString();
            core::g.gblnSQL = sql;
            core::g.gstrDossierMap.clear();
            if (!pad.trimmed().isEmpty())
                core::g.gstrDossierMap = sql ? pad : core::PathSep() + pad;
            core::g.gstrDossiernaam = naam;
        }
        // The user is registered only once the dossier's password has passed.
        core::SetConnectionStrings(false);
        // A file dossier without its database gets the template's, which has no password.
        std::error_code ec;
        if (!core::g.gblnSQL && !fs::exists(toPath(core::DossierDatabasePath()), ec))
            core::MakeDatabase();
    } catch (const std::exception& e) {
        core::g = vorige;
        ui::showError(QStringLiteral("dcbDossier_Change"), e);
        return false;
    }
    if (vraagPaswoord && !gPaswoordA()) {
        core::g = vorige;
        return false;
    }
    const db::Value id = core::GetGebruikersID();
    core::g.glngGebruikersID = id.isNullOrEmpty() ? 0 : qint32(id.toLong());
    return true;
}

} // namespace dossiers
