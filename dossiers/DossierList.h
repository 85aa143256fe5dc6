#pragma once
// The dossiers of the installation: the Dossier rows of the main database, the folders below
// the data folder that hold the file dossiers, and the switch of the program to one of them.
#include "platform/db/Connection.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <optional>

namespace dossiers {

struct DossierRij {
    qint32 DossierID = 0;
    QString Dossiernaam;
    QString Path_Dossier;
    bool SQL = false;
};

// The main database's connection string as the setting SQL says, whatever dossier is current
// (the program-wide state is left as it was).
QString HoofdVerbinding();

// Row 1 first, then the others by Dossiernaam (the selection window's order).
QVector<DossierRij> LeesDossierSelectie(db::Connection& main);

// The field checks of a save, in order: "Dossiernaam: niet leeg ", "Map: niet leeg " (not for
// the main dossier, row 1, which lives in the data folder itself and keeps no folder).
QStringList ControleerDossier(const QString& naam, const QString& map, bool hoofddossier = false);

// Where a row of the main database leads, derived as the switch derives it (the program-wide
// state is left as it was): its kind, its sub-folder in the program-wide form and its
// database's connection string.
struct DossierPlek {
    qint32 DossierID = 0;
    QString Dossiernaam;
    bool SQL = false;
    QString DossierMap;                       // as gstrDossierMap would hold it
    QString Verbinding;                       // as gstrConnection would hold it
    bool HeeftDatabase = true;                // false: a file dossier whose database is missing
};
DossierPlek PlekVanDossier(const DossierRij& r);
// The row `dossierID` of the main database (HoofdVerbinding); throws db::Error
// (NoCurrentRecord when there is no such row).
DossierPlek PlekVanDossier(qint32 dossierID);
// The DossierID of the dossier the program works in: the row last switched to while it still
// leads to gstrConnection, else the first row that does; 0 when none does.
qint32 HuidigDossierID(const QVector<DossierRij>& rijen);

// Asks what a change to another dossier than the current one needs: its password A, then its
// password B when that is set, each in the prompt captioned with the dossier's name. True when
// both passed (a dossier whose database is missing has none to ask).
using DossierToegang = std::function<bool(const DossierPlek&)>;
bool VraagDossierPaswoorden(const DossierPlek& p);

struct DossierOpslaan {
    qint32 DossierID = 0;                     // 0: a new dossier
    QString Dossiernaam;
    QString Path_Dossier;                     // as typed; stored in its StrippedPath form
};
// Saves a row of the main database (gstrConnectionMain) and the name in the dossier's own
// first Dossier row. A new dossier gets the folder gstrPath/<map> (refused when it exists)
// with a copy of the template and is a file dossier; an existing row keeps its kind, and its
// folder moves when the folder text changed. A change to an existing row's name or folder
// first passes `toegang` for that dossier (nullopt returned, nothing changed, when it refuses);
// the folder of the dossier the program works in, or of a database held open, is not moved
// (db::Error 70). Returns the DossierID. Throws db::Error; "Map: niet leeg "
// (db::err::Generic) when stripping leaves the folder empty. A new name of the dossier the
// program works in is its gstrDossiernaam from then on.
std::optional<qint32> OpslaanDossier(const DossierOpslaan& d, const DossierToegang& toegang);

// The folder of a row that may be deleted with it, "" when none: an empty or unclean
// Path_Dossier, or one another row shares, gives none (only the row goes).
QString EigenMap(db::Connection& main, qint32 dossierID);
// Removes a dossier (never row 1): once `toegang` passed for it and then `vraag` (when given)
// for what goes with it, its own folder with everything in it (EigenMap, "" when only the row
// goes: the folder `vraag` is told is the one deleted), then its row. When the folder cannot
// be deleted the row stays. False (nothing removed) when `toegang` or `vraag` refused.
// Refused (db::Error 70, nothing removed) for the dossier the program works in and for one
// whose database file any program holds open. Throws db::Error.
using VerwijderVraag = std::function<bool(const DossierPlek& plek, const QString& map)>;
bool VerwijderDossier(qint32 dossierID, const DossierToegang& toegang, const VerwijderVraag& vraag = {});

// Switches the program-wide dossier state to the row of the main database. `vraagPaswoord`:
// password A of that dossier must pass first, asked on its own database before anything
// changes. Then, when the chosen dossier's database is another than the current one, `eerst`
// runs (the selection closes the windows of the dossier it leaves; false keeps the program
// where it was). Nothing is written into the chosen dossier (its Gebruikers
// row included) before both; a refusal or an error (message titled "dcbDossier_Change") puts
// the program back on the dossier it was on. A switch to another database starts new data for
// the windows (ui::beginNewContext). True when switched.
bool WisselDossier(qint32 dossierID, bool vraagPaswoord, const std::function<bool()>& eerst = {});

} // namespace dossiers
