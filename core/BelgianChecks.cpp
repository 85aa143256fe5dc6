/*
 * Tests the modulo 97 digits of Belgian VAT numbers, bank numbers and structured communications.
 * The first two cut fixed positions from a masked text and read them leniently through
 * digitReading; OGM insists on digits before it converts. The const overloads work on a copy, so
 * the padding does not reach their caller.
 */
#include "core/BelgianChecks.h"

#include "core/Checks.h"
#include "platform/ui/Dialogs.h"

namespace core {

namespace {

// The digits of a part up to the first character that is neither a digit nor a blank;
// blanks are skipped ("05" 5, "__" 0, "12_4" 12).
qint64 digitReading(const QString& part)
{
    qint64 v = 0;
    for (QChar c : part) {
        if (c == QLatin1Char(' '))
            continue;
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            break;
        v = v * 10 + (c.unicode() - '0');
    }
    return v;
}

// 1-based positions, as the layouts are written.
QString at(const QString& s, int from, int count) { return s.mid(from - 1, count); }

bool isBlank(const QString& s)
{
    for (QChar c : s)
        if (c != QLatin1Char(' '))
            return false;
    return true;
}

} // namespace

bool Check_BTWNR(bool blnCheck, QString& nr)
{
    if (!blnCheck)
        return true;
    if (nr.isEmpty() || nr == QLatin1String("____-___-___"))
        return true;
    // From here each position exists, so a short number yields blanks instead of missing pieces. A
    // longer text is cut to 16 characters.
    nr = Padr(nr, 16, QStringLiteral(" "));
    const QString check = at(nr, 11, 2), head = at(nr, 1, 4), middle = at(nr, 6, 3), tenth = at(nr, 10, 1);
    if (isBlank(check) && isBlank(head) && isBlank(middle) && isBlank(tenth))
        return true;
    // For 0123-456-749 the eight digits read 1234567, which leaves 48, and 97 - 48 gives the check
    // digits 49. A remainder of 0 asks for 97.
    const qint64 r = digitReading(head + middle + tenth) % 97;
    const bool ok = digitReading(check) == 97 - r;
    if (!ok)
        ui::msgBox(QStringLiteral("BTW-nr is foutief"), ui::Buttons::OK, ui::Icon::Critical,
                   QStringLiteral("Controle Belgisch BTW-nr"));
    return ok;
}

bool Check_BTWNR(bool blnCheck, const QString& nr)
{
    QString copy = nr;
    return Check_BTWNR(blnCheck, copy);
}

bool Check_Banknr(bool blnCheck, QString& nr, bool blnSilent)
{
    if (!blnCheck)
        return true;
    if (nr.isEmpty() || nr == QLatin1String("___-_______-__"))
        return true;
    nr = Padr(nr, 16, QStringLiteral(" "));
    const qint64 x = digitReading(at(nr, 1, 3) + at(nr, 5, 7));
    qint64 rest = x % 97;
    // Check digits run from 01 to 97, so a remainder of 0 is written 97. For 123-4567890-02 the
    // remainder is 2 and is used as it is.
    if (rest == 0)
        rest = 97;
    const bool ok = digitReading(at(nr, 13, 2)) == rest;
    if (!ok && !blnSilent)
        ui::msgBox(QStringLiteral("Banknr is foutief"), ui::Buttons::OK, ui::Icon::Critical,
                   QStringLiteral("Controle Belgisch Banknr"));
    return ok;
}

bool Check_Banknr(bool blnCheck, const QString& nr, bool blnSilent)
{
    QString copy = nr;
    return Check_Banknr(blnCheck, copy, blnSilent);
}

bool OGM(const db::Value& ref, bool blnCheckForm)
{
    if (ref.isNull())
        return false;
    const QString text = ref.toString();
    // Only the length is taken from the trimmed text. The positions below count in the untrimmed
    // one, so trailing blanks do no harm but a leading blank ends in false.
    if (TrimText(text).size() != 14)
        return false;
    auto isDigit = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
    if (blnCheckForm) {
        for (int i = 1; i <= 14; ++i) {
            const QChar c = i <= text.size() ? text.at(i - 1) : QChar();
            if (i == 4 || i == 9) {
                if (c != QLatin1Char('/') && c != QLatin1Char('-'))
                    return false;
            } else if (!isDigit(c)) {
                return false;
            }
        }
    }
    const QString nText = at(text, 1, 3) + at(text, 5, 4) + at(text, 10, 3);
    const QString cText = at(text, 13, 2);
    for (QChar c : nText + cText)
        if (!isDigit(c))
            return false;                  // not a number: no reference
    const qint64 n = nText.toLongLong();
    const int c = cText.toInt();
    const int r = int(n % 97);
    // For 123/4567/89002 the ten digits 1234567890 leave 2, which matches 02. A remainder of 0 is
    // accepted only as 97.
    return (c == r && cText != QLatin1String("00")) || (r == 0 && cText == QLatin1String("97"));
}

} // namespace core
