/*
 * Builds the cost centre queries and counts where a cost centre is used. For the filtered list,
 * sql() writes one placeholder per filter and params() supplies the values in the same order, so
 * filters must not change between the two calls.
 */
#include "masterdata/Kostenplaatsen.h"

#include "core/Globals.h"
#include "masterdata/BTW.h"

namespace masterdata {

QString KostenplaatsenLijst::sql() const
{
    QString s = QStringLiteral("SELECT Kostenplaatsen.KostenplaatsenID, Kostenplaatsen.KostenplaatsCode, "
                               "Kostenplaatsen.Omschrijving From Kostenplaatsen ");
    if (!filters.isEmpty()) {
        QStringList conds;
        const QString& dbo = core::g.gstrDbo;
        // Two filters give two Instr tests joined by AND, so a description must hold both texts.
        // UCase is applied to the column only; the filter itself must already be in upper case.
        for (int i = 0; i < filters.size(); ++i)
            conds << dbo + QStringLiteral("Instr(1,") + dbo + QStringLiteral("UCase(Omschrijving),?) <> 0");
        s += QStringLiteral(" WHERE ") + conds.join(QStringLiteral(" AND "));
    }
    // Any order other than 1 sorts by description.
    s += order == 1 ? QStringLiteral(" ORDER BY Kostenplaatsen.KostenplaatsCode")
                    : QStringLiteral(" ORDER BY Kostenplaatsen.Omschrijving");
    return s;
}

db::Params KostenplaatsenLijst::params() const
{
    db::Params p;
    for (const QString& f : filters)
        p.append(f);
    return p;
}

qint64 KostenplaatsenInGebruik(db::Connection& c, const db::Value& kostenplaatsenID)
{
    qint64 n = 0;
    // A new table with a KostenplaatsenID must be added here, or its rows are not counted.
    for (const char* t : {"VerkoopboekDetail", "InkoopboekDetail", "FinancieelDetail", "DiversDagboekDetail", "Klanten",
                          "Leveranciers", "Rekeningen"})
        n += CountUses(c, QString::fromLatin1(t), QStringLiteral("KostenplaatsenID"), kostenplaatsenID);
    return n;
}

QString KostenplaatsenAfdrukkenSql()
{
    return QStringLiteral("SELECT * FROM Kostenplaatsen ORDER BY Kostenplaatscode ");
}

} // namespace masterdata
