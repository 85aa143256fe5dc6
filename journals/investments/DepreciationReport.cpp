#include "journals/investments/DepreciationReport.h"

namespace investments {

namespace {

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

const char* kGroup =
    " GROUP BY Rekeningen.Rekeningnr, Rekeningen.Omschrijving, Investeringen.InvesteringenID, Investeringen.Omschrijving, "
    "Investeringen.Aanschafboekjaar, Investeringen.Methode, Investeringen.AantalJaar, Investeringen.Percentage, "
    "Investeringen.Aanschafwaarde, Boekjaren.Boekjaar, InkoopboekMaster.Factuurnr";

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
    q.sql += " UNION ALL " + head + "MAX(Afschrijvingen.Boekjaar), 0.0, 0.0, 0.0" + tail + from + group +
             " HAVING MAX(Afschrijvingen.Boekjaar) < ? AND MIN(Afschrijvingen.Restwaarde) = 0";
    q.sql += " UNION ALL " + head + "MAX(Afschrijvingen.Boekjaar), MIN(Afschrijvingen.Boekwaarde), 0.0, MIN(Afschrijvingen.Restwaarde)" +
             tail + from + group + " HAVING MAX(Afschrijvingen.Boekjaar) < ? AND MIN(Afschrijvingen.Restwaarde) > 0";
    q.sql += " UNION ALL " + head +
             "Afschrijvingen.Boekjaar, Investeringen.Aanschafwaarde, 0.0, Investeringen.Aanschafwaarde" + tail + from +
             " WHERE Investeringen.AantalJaar = 0 OR Investeringen.Percentage = 0" + group + ", Afschrijvingen.Boekjaar";
    q.params = {y, y, y};
    return q;
}

} // namespace investments
