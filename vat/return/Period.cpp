/*
 * Converts between month texts, first-of-month dates and the period of a return, without stored
 * state; only the separator and month format come from the program's globals.
 */
#include "vat/return/Period.h"

#include "core/Globals.h"

namespace vat {

std::optional<QDate> ReadMaand(const QString& text)
{
    const QString sep = core::g.gstrDatumScheidingsteken;
    const QString t = text.trimmed();
    // Seven characters with the separator third, so the cuts below fall on "03" and "2024".
    if (t.size() != 7 || t.mid(2, 1) != sep)
        return std::nullopt;
    bool okM = false, okY = false;
    const int m = t.left(2).toInt(&okM);
    const int y = t.mid(3).toInt(&okY);
    if (!okM || !okY || m < 1 || m > 12 || y < 1753)
        return std::nullopt;
    return QDate(y, m, 1);
}

QString MaandTekst(const QDate& d)
{
    return d.isValid() ? d.toString(core::g.gstrMaandFormaat) : QString();
}

int AantalMaanden(const QDate& van, const QDate& tot)
{
    int n = 1;
    // January to March: the steps to February and March both fit, giving 3.
    for (QDate d = van; d.isValid() && d < tot; d = d.addMonths(1))
        if (d.addMonths(1) <= tot)
            ++n;
    return n;
}

Periode AangifteperiodeVan(const QDate& van, const QDate& tot)
{
    Periode p;
    if (!van.isValid() || !tot.isValid())
        return p;
    p.jaar = van.year();
    // April to June gives (4 - 1) / 3 + 1 = 2; March to May starts no quarter and leaves both 0.
    if (van == tot)
        p.maand = van.month();
    else if (van.day() == 1 && (van.month() - 1) % 3 == 0 && tot == van.addMonths(2))
        p.kwartaal = (van.month() - 1) / 3 + 1;
    return p;
}

Periode FormulierPeriode(const QDate& van, const QDate& tot)
{
    Periode p = AangifteperiodeVan(van, tot);
    if (p.jaar && !p.maand)
        p.kwartaal = 1 + tot.month() / 4;
    return p;
}

} // namespace vat
