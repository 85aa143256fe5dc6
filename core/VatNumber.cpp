#include "core/VatNumber.h"

#include <QRegularExpression>

namespace core {

namespace {

// Greece files its VAT numbers under EL, not its ISO code.
QString vatPrefix(const QString& iso) { return iso == QLatin1String("GR") ? QStringLiteral("EL") : iso; }

} // namespace

QString BtwZonderScheiding(const QString& typed)
{
    QString s = typed.trimmed();
    for (QChar ch : {QLatin1Char(' '), QLatin1Char('.'), QLatin1Char('-'), QLatin1Char('/')})
        s.remove(ch);
    return s;
}

Btwnummer BtwnummerVan(const QString& land, const QString& typed)
{
    const QString iso = land.trimmed().toUpper();
    Btwnummer b;
    b.land = vatPrefix(iso);
    b.nummer = BtwZonderScheiding(typed).toUpper();
    if (!iso.isEmpty() && b.nummer.size() > 2 && (b.nummer.startsWith(iso) || b.nummer.startsWith(b.land)))
        b.nummer.remove(0, 2);
    static const QRegularExpression ten(QStringLiteral("^[0-9]{10}$"));
    if (b.land == QLatin1String("BE") && ten.match(b.nummer).hasMatch())
        b.belgisch = b.nummer;
    return b;
}

Btwnummer BtwnummerUit(const QString& opgeslagen)
{
    const QString t = opgeslagen.trimmed();
    if (t.size() > 2 && t[0].isLetter() && t[1].isLetter())
        return BtwnummerVan(t.left(2), t.mid(2));
    return BtwnummerVan(QStringLiteral("BE"), t);
}

std::optional<QString> BelgischBtwnr(const QString& typed) { return BtwnummerVan(QStringLiteral("BE"), typed).belgisch; }

} // namespace core
