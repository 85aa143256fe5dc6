#pragma once
// The company and mandatary columns of the current dossier's first Dossier row.
#include "platform/db/Connection.h"

#include <QString>

namespace dossiers {

struct Dossiergegevens {
    QString Dossiernaam;
    QString Adres, Woonplaats, ISOcode, BTWnr, Telefoonnr, eMail;
    QString Naam_Boekhouder, Adres_Boekhouder, Woonplaats_Boekhouder, ISOcode_Boekhouder,
        BTWnr_Boekhouder, Telefoonnr_Boekhouder, eMail_Boekhouder;
};

// Reads the first row; a Null column reads as "". Throws db::Error (no row: NoCurrentRecord).
Dossiergegevens LeesDossiergegevens(db::Connection& c);
// Writes every company and mandatary column (country codes in upper case; Dossiernaam is
// not written). Throws db::Error.
void OpslaanDossiergegevens(db::Connection& c, const Dossiergegevens& d);

} // namespace dossiers
