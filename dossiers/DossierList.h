#pragma once
// The dossiers of the installation: the Dossier rows of the main database, the folders below
// the data folder that hold the file dossiers, and the switch of the program to one of them.
#include "platform/db/Connection.h"

#include <QString>
#include <QStringList>
#include <QVector>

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

struct DossierOpslaan {
    qint32 DossierID = 0;                     // 0: a new dossier
    QString Dossiernaam;
    QString Path_Dossier;                     // as typed; stored in its StrippedPath form
};
// Saves a row of the main database (gstrConnectionMain) and the name in the dossier's own
// first Dossier row. A new dossier gets the folder gstrPath/<map> (refused when it exists)
// with a copy of the template and is a file dossier; an existing row keeps its kind, and its
// folder moves when the folder text changed. Returns the DossierID. Throws db::Error;
// "Map: niet leeg " (db::err::Generic) when stripping leaves the folder empty.
qint32 OpslaanDossier(const DossierOpslaan& d);

// The folder of a row that may be deleted with it, "" when none: an empty or unclean
// Path_Dossier, or one another row shares, gives none (only the row goes).
QString EigenMap(db::Connection& main, qint32 dossierID);
// Removes a dossier (never row 1): its own folder with everything in it, then its row.
// When the folder cannot be deleted the row stays. Refused (db::Error 70, nothing removed)
// for the dossier the program works in and for one whose database file any program holds
// open. Throws db::Error.
void VerwijderDossier(qint32 dossierID);

// Switches the program-wide dossier state to the row of the main database. `vraagPaswoord`:
// password A of that dossier must pass first. Nothing is written into the chosen dossier
// (its Gebruikers row included) before that; a refusal or an error (message titled
// "dcbDossier_Change") puts the program back on the dossier it was on. True when switched.
bool WisselDossier(qint32 dossierID, bool vraagPaswoord);

} // namespace dossiers
