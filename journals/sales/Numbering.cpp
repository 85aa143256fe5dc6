/*
 * Words the refusals of an invoice number and passes the sales journals' numbering calls on to the
 * engine, adding the one NumberedJournal they share. Each refusal gives its reason first and ends
 * with the same offer text; the numbering rules themselves are applied in the engine.
 */
#include "journals/sales/Numbering.h"

#include "core/posting/Numbering.h"

namespace sales {

namespace {

// What a refusal offers: the number, or why the month's place holds none.
QString offerText(const engine::Offer& o)
{
    if (o.number)
        return QStringLiteral("het eerstvolgende vrije nummer is %1").arg(*o.number);
    // Reached only without a free number. With below 120 and above 121 the text asks for a number
    // higher than 120 and lower than 121; with below 0 the lower bound is left out and only the
    // upper one is named.
    const QString above = QStringLiteral("lager dan %1 (het laagste van de volgende maanden)").arg(o.above);
    return QStringLiteral("in deze boekingsmaand is geen nummer meer vrij: de chronologische volgorde vraagt een nummer ")
        + (o.below ? QStringLiteral("hoger dan %1 (het hoogste van deze en de vorige maanden) en ").arg(o.below) : QString()) + above;
}

} // namespace

QString NumberCarriedText(qint32 nr, int boekjaar, const engine::Offer& next)
{
    // The arguments fill the first part before the offer is appended: 57, 2024 and a free 58 give
    // "Factuurnr 57 bestaat reeds in dit dagboek in boekjaar 2024; het eerstvolgende vrije nummer
    // is 58".
    return QStringLiteral("Factuurnr %1 bestaat reeds in dit dagboek in boekjaar %2; ").arg(nr).arg(boekjaar) + offerText(next);
}

QString NumberHeldText(qint32 nr, const engine::Offer& next)
{
    return QStringLiteral("Factuurnr %1 is genomen door een nieuw document op een andere werkpost; ").arg(nr) + offerText(next);
}

QString NumberLostText(qint32 nr, const engine::Offer& next, bool server)
{
    if (!server)
        return QStringLiteral("Factuurnr %1 werd op een andere werkpost teruggegeven, omdat de aanmelding van deze werkpost daar niet "
                              "gevonden werd, en is intussen aan een ander document gegeven; ")
                   .arg(nr)
            + offerText(next);
    return QStringLiteral("Factuurnr %1 werd aan een andere werkpost gegeven terwijl deze werkpost niet verbonden was; ").arg(nr)
        + offerText(next);
}

namespace {

const engine::NumberedJournal& kind()
{
    // Built at the first call and then shared by the wrappers below as a constant.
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

// The year comes as an argument, not from a context, and the lookup runs on `c`, so rows the
// caller wrote in its open transaction count too.
bool NumberTaken(db::Connection& c, int boekjaar, qint32 dagboekenID, qint32 factuurnr, qint32 exceptID)
{
    return engine::NumberTaken(c, kind(), boekjaar, dagboekenID, factuurnr, exceptID);
}

} // namespace sales
