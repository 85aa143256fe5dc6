#include "journals/sales/Numbering.h"

#include "journals/engine/Context.h"
#include "journals/engine/Ledger.h"
#include "platform/db/Connection.h"

namespace sales {

const QString kNummerBestaat = QStringLiteral("Factuurnr bestaat reeds in dit dagboek");

namespace {

qint32 yearID(db::Connection& c, const engine::DossierContext& ctx)
{
    const db::Value id = c.scalar(QStringLiteral("SELECT BoekjarenID FROM Boekjaren WHERE Boekjaar = ?"), {ctx.boekjaar});
    if (id.isNullOrEmpty())
        throw db::Error(db::err::RowNotFound, QStringLiteral("Er is geen huidig boekjaar"));
    return qint32(id.toLong());
}

const QString kInYear = QStringLiteral(
    "FROM (VerkoopboekMaster INNER JOIN Boekmaanden ON VerkoopboekMaster.BoekmaandenID = Boekmaanden.BoekmaandenID) "
    "INNER JOIN Boekjaren ON Boekmaanden.BoekjarenID = Boekjaren.BoekjarenID "
    "WHERE VerkoopboekMaster.DagboekenID = ? AND Boekjaren.Boekjaar = ?");

} // namespace

qint32 ProposeNumber(const engine::DossierContext& ctx, qint32 dagboekenID)
{
    db::Connection c(ctx.connectionString);
    if (dagboekenID == kEersteVerkoopdagboek)
        return engine::ReserveDocumentNumber(c, engine::Counter::Verkoopfacturen, yearID(c, ctx));
    const db::Value last = c.scalar(QStringLiteral("SELECT VerkoopboekMaster.Factuurnr ") + kInYear
                                        + QStringLiteral(" ORDER BY Boekmaanden.Boekmaand DESC, VerkoopboekMaster.Factuurnr DESC LIMIT 1"),
                                    {dagboekenID, ctx.boekjaar});
    return last.isNullOrEmpty() ? 1 : qint32(last.toLong()) + 1;
}

bool GiveBackNumber(const engine::DossierContext& ctx, qint32 dagboekenID, qint32 number)
{
    if (dagboekenID != kEersteVerkoopdagboek)
        return false;
    db::Connection c(ctx.connectionString);
    // One statement: a number another window took since stays taken, and so does ours.
    return c.execute(QStringLiteral("UPDATE Boekjaren SET Actueelnr_Verkoopfacturen = ? WHERE BoekjarenID = ? AND "
                                    "Actueelnr_Verkoopfacturen = ?"),
                     {number, yearID(c, ctx), qint64(number) + 1})
        == 1;
}

qint32 CurrentCounter(const engine::DossierContext& ctx)
{
    db::Connection c(ctx.connectionString);
    const db::Value v = c.scalar(QStringLiteral("SELECT Actueelnr_Verkoopfacturen FROM Boekjaren WHERE BoekjarenID = ?"),
                                 {yearID(c, ctx)});
    return v.isNullOrEmpty() ? 0 : qint32(v.toLong());
}

void SetNextNumber(const engine::DossierContext& ctx, qint32 next, bool pending)
{
    db::Connection c(ctx.connectionString);
    c.execute(QStringLiteral("UPDATE Boekjaren SET Actueelnr_Verkoopfacturen = ? WHERE BoekjarenID = ?"),
              {pending ? qint64(next) + 1 : qint64(next), yearID(c, ctx)});
}

bool NumberTaken(db::Connection& c, int boekjaar, qint32 dagboekenID, qint32 factuurnr, qint32 exceptID)
{
    if (dagboekenID == kEersteVerkoopdagboek)
        return false;
    return c.scalar(QStringLiteral("SELECT COUNT(*) ") + kInYear
                        + QStringLiteral(" AND VerkoopboekMaster.Factuurnr = ? AND VerkoopboekMaster.VerkoopboekMasterID <> ?"),
                    {dagboekenID, boekjaar, factuurnr, exceptID})
               .toLong()
        > 0;
}

} // namespace sales
