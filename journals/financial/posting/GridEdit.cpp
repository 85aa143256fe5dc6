/*
 * Applies an edited grid cell to a line held in memory and answers the lookups that go with it. A
 * new amount is rounded first and then weighed, together with the other stored payments, against
 * the amount of the document, which decides the open flag. The database is only read here, so the
 * changed line still has to be stored elsewhere.
 */
#include "journals/financial/posting/GridEdit.h"

#include "core/Money.h"
#include "core/Payments.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

namespace financial {

namespace {

double rounded(double v, int decimals)
{
    return core::Money::fromDouble(v, decimals, core::RoundPolicy::HalfEven).toDouble();
}

bool hasText(const db::Value& v)
{
    return !v.isNullOrEmpty() && !v.toString().isEmpty();
}

} // namespace

// The stored amount of this line is left out of the sum through its detail ID, otherwise the old
// and the new amount would both count. Example for a customer document of 100.00 with 60.00 paid
// by other lines: typing 40.00 gives 100.00 and closes it, typing 30.00 gives 90.00 and leaves it
// open. An overpayment leaves it open too.
void ChangeLineAmount(db::Connection& cnn, Regel& r, double typed, int decimals)
{
    r.bedrag = rounded(typed, decimals);
    const qint32 d = r.financieelDetailID;
    if (r.categorie == QLatin1String("K") && r.verkoopboekMasterID) {
        // The sum is rounded again because adding doubles leaves a binary residue that would
        // defeat the exact comparison below.
        const double t = rounded(core::SumBetalingen_Verkoop(cnn, *r.verkoopboekMasterID, d, core::ExcludeLine::Financieel) + r.bedrag,
                                 decimals);
        r.openstaand = !(r.factuurBedrag && t == *r.factuurBedrag);
    } else if (r.categorie == QLatin1String("L") && r.inkoopboekMasterID) {
        // A purchase of 250.00 with -100.00 paid elsewhere and -150.00 typed gives -250.00, whose
        // negation equals the document amount.
        const double t = rounded(core::SumBetalingen_Inkoop(cnn, *r.inkoopboekMasterID, d, core::ExcludeLine::Financieel) + r.bedrag,
                                 decimals);
        // Supplier payments carry the opposite sign of the document.
        r.openstaand = !(r.factuurBedrag && -t == *r.factuurBedrag);
    } else if (r.isAdvance()) {
        // An advance stays open until the save makes its suspense document.
        r.openstaand = true;
    }
}

std::optional<KostenplaatsKeuze> FindKostenplaats(db::Connection& cnn, const QString& code)
{
    const QString upper = code.toUpper();
    db::Recordset rs = cnn.query(QStringLiteral("SELECT KostenplaatsenID, KostenplaatsCode FROM Kostenplaatsen "
                                                "WHERE KostenplaatsCode = ? ORDER BY KostenplaatsCode"),
                                 {upper});
    // Should several rows carry the code, the first one returned is taken.
    if (rs.eof())
        return std::nullopt;
    return KostenplaatsKeuze{qint32(rs.value(QStringLiteral("KostenplaatsenID")).toLong()),
                             rs.value(QStringLiteral("KostenplaatsCode")).toString()};
}

bool MayCarryVatFlag(const QString& categorie)
{
    return categorie == QLatin1String("R") || categorie == QLatin1String("G") || categorie == QLatin1String("S")
        || categorie == QLatin1String("Z");
}

bool CheckRoostersRekening(db::Connection& cnn, const Regel& r)
{
    // By key when the line has one: the shown number lost its leading zeros.
    db::Recordset rs = r.id > 0
        ? cnn.query(QStringLiteral("SELECT Rooster_Factuur, Rooster_Creditnota FROM Rekeningen WHERE RekeningenID = ?"), {r.id})
        : cnn.query(QStringLiteral("SELECT Rooster_Factuur, Rooster_Creditnota FROM Rekeningen WHERE Rekeningnr = ?"), {r.nr});
    if (rs.eof())
        return true;
    // One filled column of the two is enough; null and an empty string both count as unfilled.
    return hasText(rs.value(QStringLiteral("Rooster_Factuur"))) || hasText(rs.value(QStringLiteral("Rooster_Creditnota")));
}

} // namespace financial
