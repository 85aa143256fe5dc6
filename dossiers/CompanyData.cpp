/*
 * Reads and writes the company data in the first Dossier row. One table of column names and struct
 * members drives both directions, so the SELECT result and the UPDATE cover the same fields.
 * Dossiernaam stands outside that table: it is read, but not written back.
 */
#include "dossiers/CompanyData.h"

#include "platform/db/Recordset.h"

namespace dossiers {

namespace {

// `naam` goes into the UPDATE as SQL text, so it must be an exact column name; `veld` points at
// the member that holds its value.
struct Kolom {
    const char* naam;
    QString Dossiergegevens::*veld;
};

// A new member of Dossiergegevens is neither loaded nor saved until it has a row here.
const Kolom kKolommen[] = {
    {"Adres", &Dossiergegevens::Adres},
    {"Woonplaats", &Dossiergegevens::Woonplaats},
    {"ISOcode", &Dossiergegevens::ISOcode},
    {"BTWnr", &Dossiergegevens::BTWnr},
    {"Telefoonnr", &Dossiergegevens::Telefoonnr},
    {"eMail", &Dossiergegevens::eMail},
    {"Naam_Boekhouder", &Dossiergegevens::Naam_Boekhouder},
    {"Adres_Boekhouder", &Dossiergegevens::Adres_Boekhouder},
    {"Woonplaats_Boekhouder", &Dossiergegevens::Woonplaats_Boekhouder},
    {"ISOcode_Boekhouder", &Dossiergegevens::ISOcode_Boekhouder},
    {"BTWnr_Boekhouder", &Dossiergegevens::BTWnr_Boekhouder},
    {"Telefoonnr_Boekhouder", &Dossiergegevens::Telefoonnr_Boekhouder},
    {"eMail_Boekhouder", &Dossiergegevens::eMail_Boekhouder},
};

} // namespace

Dossiergegevens LeesDossiergegevens(db::Connection& c)
{
    db::Recordset rs = c.query(QStringLiteral("SELECT * FROM Dossier ORDER BY DossierID"));
    Dossiergegevens d;
    d.Dossiernaam = rs.value(QStringLiteral("Dossiernaam")).toString();
    for (const Kolom& k : kKolommen) {
        const QString naam = QString::fromLatin1(k.naam);
        // A column the table does not have leaves its member empty instead of stopping the read.
        if (rs.fieldIndex(naam) >= 0)
            d.*k.veld = rs.value(naam).toString();
    }
    d.ISOcode_Boekhouder = d.ISOcode_Boekhouder.toUpper();
    return d;
}

void OpslaanDossiergegevens(db::Connection& c, const Dossiergegevens& d)
{
    // Works on a copy, so the caller's country codes keep the case they were typed in.
    Dossiergegevens w = d;
    w.ISOcode = w.ISOcode.toUpper();
    w.ISOcode_Boekhouder = w.ISOcode_Boekhouder.toUpper();
    QString sql = QStringLiteral("UPDATE Dossier SET ");
    db::Params p;
    bool first = true;
    for (const Kolom& k : kKolommen) {
        if (!first)
            sql += QStringLiteral(", ");
        first = false;
        sql += QString::fromLatin1(k.naam) + QStringLiteral(" = ?");
        // Each value is added in the same pass as its mark, which keeps the two in the same order.
        p.push_back(db::Value(w.*k.veld));
    }
    // The lowest key is the row LeesDossiergegevens reads first through its ORDER BY, so a save
    // reaches the row that was shown.
    sql += QStringLiteral(" WHERE DossierID = (SELECT MIN(DossierID) FROM Dossier)");
    // On an empty table MIN gives NULL, no row matches and the count is 0; without this test the
    // save would be lost silently.
    if (c.execute(sql, p) == 0)
        throw db::Error(db::err::NoCurrentRecord, QStringLiteral("De tabel Dossier heeft geen rij"));
}

} // namespace dossiers
