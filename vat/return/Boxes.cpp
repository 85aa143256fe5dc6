/*
 * Keeps each box of a return both as text and as number, and derives one from the other only when
 * asked. written_ and known_ tell which side is current: put() makes the text lead, AddRooster as
 * a rule the number, and text() and value() fill in the other. Lines are added first, then
 * AddHerzieningen folds the revisions into boxes 61 and 62, then BerekenTotalen reads those boxes
 * for its totals.
 */
#include "vat/return/Boxes.h"

#include "core/Amount.h"
#include "core/Checks.h"
#include "core/Globals.h"
#include "core/Money.h"
#include "core/Rounding.h"

#include <QHash>
#include <cmath>
#include <charconv>
#include <initializer_list>

namespace vat {

const QVector<BoxDef>& boxDefs()
{
    static const QVector<BoxDef> all = {
        {0, "00"}, {1, "01"}, {2, "02"}, {3, "03"}, {44, "44"}, {45, "45"}, {46, "46"}, {47, "47"},
        {48, "48"}, {49, "49"}, {81, "81"}, {82, "82"}, {83, "83"}, {84, "84"}, {85, "85"}, {86, "86"},
        {87, "87"}, {88, "88"},
        {54, "54"}, {55, "55"}, {56, "56"}, {57, "57"}, {61, "61"}, {63, "63"}, {65, "65"}, {59, "59"},
        {62, "62"}, {64, "64"}, {66, "66"}, {71, "71"}, {72, "72"}, {91, "91"},
        {4, "AV"}, {5, "CV"}, {6, "DV"}, {7, "BA"}, {8, "CA"}, {9, "DA"},
    };
    return all;
}

QString GetalTekst(double x)
{
    // Negative zero compares equal to 0 as well, so it reads "0" without a sign.
    if (x == 0)
        return QStringLiteral("0");
    return core::NumberText(x);
}

QString ShownBox(const QString& text)
{
    const auto v = core::ReadAmount(text);
    return v ? core::AmountText(*v) : text;
}

// Both flags start true because empty text and 0.0 already agree, so a new box counts as not
// filled.
Aangifte::Aangifte() : written_(kBoxSlots, true), values_(kBoxSlots, 0.0), known_(kBoxSlots, true)
{
    for (int i = 0; i < kBoxSlots; ++i)
        texts_ << QString();
}

int Aangifte::indexOf(const QString& code)
{
    static const QHash<QString, int> byCode = [] {
        QHash<QString, int> h;
        for (const BoxDef& b : boxDefs())
            h.insert(QString::fromLatin1(b.code), b.index);
        return h;
    }();
    // The -1 is harmless to pass on: text() answers it with an empty text, value() with 0, and
    // setText() ignores it.
    return byCode.value(code, -1);
}

QString Aangifte::codeOf(int index)
{
    for (const BoxDef& b : boxDefs())
        if (b.index == index)
            return QString::fromLatin1(b.code);
    return {};
}

void Aangifte::setText(int index, const QString& text)
{
    // A slot without a code stays empty for good, which keeps the gaps in bedragArray() in line
    // with those of roosterArray().
    if (index >= 0 && index < kBoxSlots && !codeOf(index).isEmpty())
        put(index, text);
}

void Aangifte::put(int index, const QString& text)
{
    texts_[index] = text;
    written_[index] = true;
    known_[index] = false;
}

QString Aangifte::text(int index) const
{
    if (index < 0 || index >= kBoxSlots)
        return {};
    if (!written_[index]) {
        texts_[index] = GetalTekst(values_[index]);
        written_[index] = true;
    }
    return texts_[index];
}

QStringList Aangifte::bedragArray() const
{
    // After AddRooster a slot's text may be out of date, so each is brought up to date before the
    // whole list is handed out.
    for (int i = 0; i < kBoxSlots; ++i)
        text(i);
    return texts_;
}

double Aangifte::value(int index) const
{
    if (index < 0 || index >= kBoxSlots)
        return 0;
    if (!known_[index]) {
        // The text can be read directly here: known_ is cleared only by put(), which sets the text
        // at the same moment.
        const QString& t = texts_[index];
        values_[index] = t.isEmpty() ? 0 : core::cDouble(core::PointToComma(t));
        known_[index] = true;
    }
    return values_[index];
}

bool Aangifte::AddRooster(const QString& code, double amount, int decimals)
{
    const int i = indexOf(code);
    if (i < 0)
        return false;
    // Each line rounds once before it joins its box (core::kVatLineRounding), as the listings
    // round the same lines.
    static_assert(core::kVatLineRounding == core::RoundPolicy::HalfEven, "RoundHalfEven is the VAT line rule");
    // A tie goes to the even digit: with two decimals 0.125 joins as 0.12 and 0.375 as 0.38. A
    // line of 0 still counts, as an empty box then reads "0" and is filled.
    const double sum = value(i) + core::RoundHalfEven(amount, decimals);
    // The text holds fifteen significant digits, and read back it is the nearest double to
    // them; written from that double it gives those digits again. Outside the normal range
    // the text is written at once.
    if (std::isfinite(sum) && (sum == 0 || std::fabs(sum) >= 1e-300)) {
        char digits[32];
        // Cutting to fifteen digits stops binary noise from building up over many lines: 0.1 + 0.2
        // is written as 0.3 and goes on as the double nearest 0.3.
        const auto end = std::to_chars(digits, digits + sizeof digits, sum, std::chars_format::general, 15).ptr;
        double back = 0;
        if (std::from_chars(digits, end, back).ec == std::errc()) {
            values_[i] = back == 0 ? 0.0 : back;
            known_[i] = true;
            written_[i] = false;
            return true;
        }
    }
    put(i, GetalTekst(sum));
    return true;
}

void Aangifte::AddHerzieningen(int decimals)
{
    auto fold = [&](int box, std::initializer_list<int> revisions) {
        bool any = false;
        double sum = value(box);
        for (int r : revisions) {
            any = any || filled(r);
            sum += value(r);
        }
        // With no revision filled the box keeps its text, so an empty 61 stays empty. Otherwise
        // the revisions come on top of it: 100 in 61 with AV 20 and DV 5 gives 125. A second call
        // would add them again.
        if (any)
            put(box, GetalTekst(core::RoundHalfEven(sum, decimals)));
    };
    fold(61, {4, 5, 6});
    fold(62, {7, 8, 9});
}

void Aangifte::BerekenTotalen(const Eindafrekening& e)
{
    const double xx = value(54) + value(55) + value(56) + value(57) + value(61) + value(63) + value(65);
    const double yy = value(59) + value(62) + value(64) + value(66);
    xx_ = GetalTekst(xx);
    yy_ = GetalTekst(yy);
    // Equal totals put "0" in box 71. With XX 210 and YY 150, box 71 gets 60; if VI_D is 50 and
    // the other amounts are 0, the net amount due is 10.
    if (xx >= yy)
        put(71, GetalTekst(xx - yy));
    else
        put(72, GetalTekst(yy - xx));
    const double due = value(71) + e.VI_C + e.VI_E1;
    const double recover = value(72) + e.VI_D + value(91) + e.VI_E2;
    if (due > recover) {
        verschuldigd_ = due - recover;
        teVorderen_ = 0;
    } else {
        teVorderen_ = recover - due;
        verschuldigd_ = 0;
    }
}

QVector<int> Aangifte::negativeBoxes() const
{
    QVector<int> out;
    for (const BoxDef& b : boxDefs())
        if (filled(b.index) && value(b.index) < 0)
            out << b.index;
    return out;
}

QStringList Aangifte::roosterArray()
{
    QStringList out;
    for (int i = 0; i < kBoxSlots; ++i)
        out << codeOf(i);
    return out;
}

} // namespace vat
