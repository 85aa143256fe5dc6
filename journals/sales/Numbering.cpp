#include "journals/sales/Numbering.h"

#include "core/posting/Numbering.h"

namespace sales {

QString NumberCarriedText(qint32 nr, int boekjaar, qint32 next)
{
    return QStringLiteral("Factuurnr %1 bestaat reeds in dit dagboek in boekjaar %2; het eerstvolgende vrije nummer is %3")
        .arg(nr)
        .arg(boekjaar)
        .arg(next);
}

QString NumberHeldText(qint32 nr, qint32 next)
{
    return QStringLiteral("Factuurnr %1 is genomen door een nieuw document op een andere werkpost; het eerstvolgende vrije "
                          "nummer is %2")
        .arg(nr)
        .arg(next);
}

QString NumberLostText(qint32 nr, qint32 next)
{
    return QStringLiteral("Factuurnr %1 werd aan een andere werkpost gegeven terwijl deze werkpost niet verbonden was; het "
                          "eerstvolgende vrije nummer is %2")
        .arg(nr)
        .arg(next);
}

namespace {

const engine::NumberedJournal& kind()
{
    static const engine::NumberedJournal k = engine::NumberedJournal::sales();
    return k;
}

} // namespace

qint32 ProposeNumber(const engine::DossierContext& ctx, qint32 dagboekenID, const std::optional<QDate>& maand)
{
    return engine::ProposeNumber(ctx, kind(), dagboekenID, maand);
}

bool GiveBackNumber(const engine::DossierContext& ctx, qint32 dagboekenID, qint32 number)
{
    return engine::GiveBackNumber(ctx, kind(), dagboekenID, number);
}

qint32 CurrentCounter(const engine::DossierContext& ctx)
{
    return engine::CurrentCounter(ctx, kind());
}

void SetNextNumber(const engine::DossierContext& ctx, qint32 next, bool pending, std::optional<qint32> heldNumber)
{
    engine::SetNextNumber(ctx, kind(), next, pending, heldNumber);
}

bool NumberTaken(db::Connection& c, int boekjaar, qint32 dagboekenID, qint32 factuurnr, qint32 exceptID)
{
    return engine::NumberTaken(c, kind(), boekjaar, dagboekenID, factuurnr, exceptID);
}

} // namespace sales
