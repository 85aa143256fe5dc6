/*
 * Builds the report as four selects joined by UNION ALL: the year's own rows, schedules that ended
 * earlier at zero, schedules that ended earlier with a residue, and investments without a basis.
 * The selects share their head, joins and tail, so their columns line up by position. The caller
 * gets the text together with the values to bind.
 */
#include "journals/investments/DepreciationReport.h"

namespace investments {

namespace {

// Only the account is required. The left joins keep an investment that has no schedule rows or no
// purchase document, with nulls in those columns.
const char* kFrom =
    " FROM ((((Investeringen INNER JOIN Rekeningen ON Investeringen.RekeningenID = Rekeningen.RekeningenID)"
    " LEFT JOIN Afschrijvingen ON Investeringen.InvesteringenID = Afschrijvingen.InvesteringenID)"
    " LEFT JOIN InkoopboekMaster ON Investeringen.InkoopboekMasterID = InkoopboekMaster.InkoopboekMasterID)"
    " LEFT JOIN Boekmaanden ON InkoopboekMaster.BoekmaandenID = Boekmaanden.BoekmaandenID)"
    " LEFT JOIN Boekjaren ON Boekmaanden.BoekjarenID = Boekjaren.BoekjarenID";

const char* kHead =
    "SELECT Rekeningen.Rekeningnr, Rekeningen.Omschrijving AS RekeningenOmschrijving, Investeringen.InvesteringenID, "
    "Investeringen.Omschrijving, Investeringen.Aanschafboekjaar, "
    "CASE WHEN Investeringen.Methode = 0 THEN 'Lineair' ELSE 'Degressief' END AS Methode, "
    "Investeringen.AantalJaar, Investeringen.Percentage, Investeringen.Aanschafwaarde, ";

const char* kTail = ", Boekjaren.Boekjaar AS BoekjarenBoekjaar, InkoopboekMaster.Factuurnr";

// Holds the plain columns of kHead and kTail. A column added to either must be added here too, or
// the grouped selects become invalid.
const char* kGroup =
    " GROUP BY Rekeningen.Rekeningnr, Rekeningen.Omschrijving, Investeringen.InvesteringenID, Investeringen.Omschrijving, "
    "Investeringen.Aanschafboekjaar, Investeringen.Methode, Investeringen.AantalJaar, Investeringen.Percentage, "
    "Investeringen.Aanschafwaarde, Boekjaren.Boekjaar, InkoopboekMaster.Factuurnr";

// The value of the schedule's rows nearest zero: the smallest, or for a schedule of a negative
// acquisition value (its rows are negative) the largest. `sign`: the value read in the
// schedule's own direction, so that "above 0" means a residue left on either side.
QString nearestZero(const char* column, bool sign = false)
{
    // Example with `sign`: residues of -600 and -200 under a value of -1000 give MAX = -200,
    // negated to 200, which counts as a residue left.
    return QStringLiteral("CASE WHEN Investeringen.Aanschafwaarde < 0 THEN %2MAX(Afschrijvingen.%1) ELSE MIN(Afschrijvingen.%1) END")
        .arg(QString::fromLatin1(column), sign ? QStringLiteral("-") : QString());
}

} // namespace

ReportQuery DepreciationQuery(qint32 y)
{
    const QString head = QString::fromLatin1(kHead), from = QString::fromLatin1(kFrom), tail = QString::fromLatin1(kTail),
                  group = QString::fromLatin1(kGroup);
    ReportQuery q;
    q.sql = head +
            "Afschrijvingen.Boekjaar AS AfschrijvingenBoekjaar, Afschrijvingen.Boekwaarde, Afschrijvingen.Afschrijvingswaarde, "
            "Afschrijvingen.Restwaarde" +
            tail + from + " WHERE Afschrijvingen.Boekjaar = ?";
    const QString left = nearestZero("Restwaarde", true);
    // A schedule whose last row is 2022 appears in the 2024 report as one row of zeros. Without
    // schedule rows MAX is null, the comparison fails and the investment stays out.
    q.sql += " UNION ALL " + head + "MAX(Afschrijvingen.Boekjaar), 0.0, 0.0, 0.0" + tail + from + group +
             " HAVING MAX(Afschrijvingen.Boekjaar) < ? AND " + left + " = 0";
    q.sql += " UNION ALL " + head + "MAX(Afschrijvingen.Boekjaar), " + nearestZero("Boekwaarde") + ", 0.0, " + nearestZero("Restwaarde") +
             tail + from + group + " HAVING MAX(Afschrijvingen.Boekjaar) < ? AND " + left + " > 0";
    // This select is not limited to the report year. An investment without schedule rows still
    // appears, with a null year.
    q.sql += " UNION ALL " + head +
             "Afschrijvingen.Boekjaar, Investeringen.Aanschafwaarde, 0.0, Investeringen.Aanschafwaarde" + tail + from +
             " WHERE Investeringen.AantalJaar = 0 OR Investeringen.Percentage = 0" + group + ", Afschrijvingen.Boekjaar";
    // One value for each placeholder in text order: the first WHERE and the two HAVING clauses.
    // The fourth select has none.
    q.params = {y, y, y};
    return q;
}

} // namespace investments
