/*
 * Splits typed or stored VAT numbers into a country prefix and a bare number, and tests a bare
 * number against its country's pattern. BtwnummerUit finds the country in a stored text and passes
 * the rest to BtwnummerVan, which strips separators, converts to capitals and drops a repeated
 * prefix; BelgischBtwnr takes just the Belgian digits from that result. VormVanLand expects a
 * number already reduced this way, since it cleans the country but not the number.
 */
#include "core/VatNumber.h"

#include "core/Encoding.h"

#include <QRegularExpression>

namespace core {

namespace {

// Greece files its VAT numbers under EL, not its ISO code; "B", the program's own code for
// Belgium, is typed for BE.
QString vatPrefix(const QString& iso)
{
    if (iso == QLatin1String("GR"))
        return QStringLiteral("EL");
    return iso == QLatin1String("B") ? QStringLiteral("BE") : iso;
}

} // namespace

bool VormVanLand(const QString& land, const QString& nummer)
{
    // The forms the European Commission's VIES check publishes, after the prefix.
    static const struct {
        const char* land;
        const char* vorm;
    } kVormen[] = {
        {"AT", "U[0-9]{8}"},         {"BE", "[01][0-9]{9}"},           {"BG", "[0-9]{9,10}"},
        {"CY", "[0-9]{8}[A-Z]"},     {"CZ", "[0-9]{8,10}"},            {"DE", "[0-9]{9}"},
        {"DK", "[0-9]{8}"},          {"EE", "[0-9]{9}"},               {"EL", "[0-9]{9}"},
        {"ES", "[0-9A-Z][0-9]{7}[0-9A-Z]"}, {"FI", "[0-9]{8}"},        {"FR", "[0-9A-Z]{2}[0-9]{9}"},
        {"HR", "[0-9]{11}"},         {"HU", "[0-9]{8}"},               {"IE", "[0-9][0-9A-Z+*][0-9]{5}[A-Z]{1,2}"},
        {"IT", "[0-9]{11}"},         {"LT", "[0-9]{9}|[0-9]{12}"},     {"LU", "[0-9]{8}"},
        {"LV", "[0-9]{11}"},         {"MT", "[0-9]{8}"},               {"NL", "[0-9]{9}B[0-9]{2}"},
        {"PL", "[0-9]{10}"},         {"PT", "[0-9]{9}"},               {"RO", "[0-9]{2,10}"},
        {"SE", "[0-9]{12}"},         {"SI", "[0-9]{8}"},               {"SK", "[0-9]{10}"},
        {"XI", "[0-9]{9}|[0-9]{12}|GD[0-9]{3}|HA[0-9]{3}"},
    };
    // "gr" becomes GR and then EL, so the ISO code and the VAT prefix reach the same row.
    const QString prefix = vatPrefix(LandCode(land));
    // The group keeps both anchors on each alternative: for LT, ^[0-9]{9}|[0-9]{12}$ without it
    // would accept ten digits, as the first half has no end anchor.
    for (const auto& v : kVormen)
        if (prefix == QLatin1String(v.land))
            return QRegularExpression(QStringLiteral("^(?:%1)$").arg(QLatin1String(v.vorm))).match(nummer).hasMatch();
    static const QRegularExpression elders(QStringLiteral("^[0-9A-Z]+$"));
    return elders.match(nummer).hasMatch();
}

QString BtwZonderScheiding(const QString& typed)
{
    QString s;
    s.reserve(typed.size());
    for (QChar ch : typed)
        if (!IsBlank(ch) && ch != QLatin1Char('.') && ch != QLatin1Char('-') && ch != QLatin1Char('/'))
            s += ch;
    return s;
}

QString LandCode(const QString& typed)
{
    QString s;
    for (QChar ch : typed)
        if (!IsBlank(ch))
            s += ch;
    return s.toUpper();
}

Btwnummer BtwnummerVan(const QString& land, const QString& typed)
{
    const QString iso = LandCode(land);
    Btwnummer b;
    // Both the typed code and its VAT prefix are compared below, so for GR either "GR" or "EL" is
    // dropped. A one-letter code is not compared itself: with "B", removing two characters from
    // "B0477123456" would take a digit as well.
    b.land = vatPrefix(iso);
    b.nummer = BtwZonderScheiding(typed).toUpper();
    // The prefix alone is no number either.
    if (!iso.isEmpty() && b.nummer.size() >= 2 && ((iso.size() == 2 && b.nummer.startsWith(iso)) || b.nummer.startsWith(b.land)))
        b.nummer.remove(0, 2);
    static const QRegularExpression ten(QStringLiteral("^[0-9]{10}$"));
    if (b.land == QLatin1String("BE") && ten.match(b.nummer).hasMatch())
        b.belgisch = b.nummer;
    return b;
}

Btwnummer BtwnummerUit(const QString& opgeslagen)
{
    const QString t = LandCode(opgeslagen);
    // More than two characters are asked for, so "BE" alone falls through to the last line and
    // ends as an empty Belgian number.
    if (t.size() > 2 && t[0].isLetter() && t[1].isLetter())
        return BtwnummerVan(t.left(2), t.mid(2));
    if (t.size() > 1 && t[0] == QLatin1Char('B') && t[1].isDigit())
        return BtwnummerVan(QStringLiteral("B"), t.mid(1));
    return BtwnummerVan(QStringLiteral("BE"), t);
}

std::optional<QString> BelgischBtwnr(const QString& typed) { return BtwnummerVan(QStringLiteral("BE"), typed).belgisch; }

} // namespace core
