/*
 * Keeps the price fields of an article consistent as the user leaves them. The fields are texts:
 * each function reads them as amounts, calculates and writes the results back through FigureText.
 * Two settings steer the work: btwVerwerking 1 means that the sales price includes VAT, and
 * basisprijs decides whether the margin is a percentage of the purchase price (0) or of the sales
 * price (1). Unreadable input or a division without a finite result leaves the dependent field
 * alone or gives an empty result.
 */
#include "articles/Prices.h"

#include "core/Amount.h"
#include "core/Checks.h"
#include "core/Globals.h"
#include "core/Rounding.h"
#include "core/VatRates.h"

#include <QDate>
#include <cmath>

namespace articles {

namespace {

std::optional<double> read(const QString& text) { return core::ReadAmount(text); }

// Division results that are no finite number count as a failure, as a division by zero does.
std::optional<double> finite(double x)
{
    if (!std::isfinite(x))
        return std::nullopt;
    return x;
}

} // namespace

QString FigureText(double x) { return core::NumberText(core::RoundAmount(x)); }

// Gives the sales price on the other side of VAT. At 21 %, 121 including VAT shows 100, and 100
// excluding VAT shows 121.
QString VerkoopprijsLabel(const PriceFields& f, const PriceSettings& s, double rate)
{
    const double factor = 1 + rate / 100;
    const auto p = read(f.verkoopprijs);
    if (!p)
        return {};
    const auto v = finite(s.btwVerwerking == 1 ? *p / factor : *p * factor);
    return v ? FigureText(*v) : QString();
}

// The stock value is stock times purchase price, 3 * 2.5 = 7.5; when either is unreadable it
// becomes 0, so no old value stays behind.
void LeaveVoorraad(PriceFields& f)
{
    const auto stock = read(f.voorraad);
    const auto price = read(f.aankoopprijs);
    f.voorraadwaarde = stock && price ? FigureText(*stock * *price) : QStringLiteral("0");
}

// Recalculates the fields that depend on the one just left. An early return keeps the remaining
// fields, but results written before it stand. Intermediate prices are carried unrounded and
// rounded only when written, so that errors do not add up.
void LeavePriceField(PriceField which, PriceFields& f, const PriceSettings& s, double rate)
{
    const double factor = 1 + rate / 100;
    const bool incl = s.btwVerwerking == 1;
    switch (which) {
    case PriceField::Aankoopprijs: {
        if (f.aankoopprijs.isEmpty())
            return;
        const auto stock = read(f.voorraad);
        const auto a = read(f.aankoopprijs);
        if (!stock || !a) {
            f.voorraadwaarde = QStringLiteral("0");
            // The margin still follows a readable purchase price: the stock is no part of it.
            if (!a)
                return;
        } else {
            f.voorraadwaarde = FigureText(*stock * *a);
        }
        if (s.basisprijs == 0) {
            if (f.winst.isEmpty())
                return;
            const auto w = read(f.winst);
            if (!w)
                return;
            // Margin on the purchase price: 100 with 25 % gives 125, and at 21 % VAT 151.25
            // including it.
            const double sales = *a * (1 + *w / 100);
            if (incl) {
                f.label = FigureText(sales);
                f.verkoopprijs = FigureText(sales * factor);
            } else {
                f.verkoopprijs = FigureText(sales);
                f.label = FigureText(sales * factor);
            }
        } else if (s.basisprijs == 1) {
            if (f.verkoopprijs.isEmpty())
                return;
            const auto p = read(f.verkoopprijs);
            if (!p)
                return;
            const double sales = incl ? *p / factor : *p;
            // Margin on the sales price: purchase 100 and sales 125 give 100 - 80 = 20. A sales
            // price of 0 has no finite result and keeps the old margin.
            const auto w = finite(100 - *a * 100 / sales);
            if (w)
                f.winst = FigureText(*w);
        }
        return;
    }
    case PriceField::Verkoopprijs: {
        if (f.verkoopprijs.isEmpty())
            return;
        const auto p = read(f.verkoopprijs);
        if (!p)
            return;
        // From here on sales is the price without VAT, the basis for every margin calculation.
        double sales = *p;
        if (incl) {
            f.label = FigureText(*p);
            sales = *p / factor;
        } else {
            f.label = FigureText(*p * factor);
        }
        if (s.basisprijs == 0) {
            if (f.aankoopprijs.isEmpty())
                return;
            const auto a = read(f.aankoopprijs);
            if (!a)
                return;
            // The reverse of the markup: 125 / 100 * 100 - 100 = 25.
            if (const auto w = finite(sales / *a * 100 - 100))
                f.winst = FigureText(*w);
        } else if (s.basisprijs == 1 && s.veldberekening != 0) {
            // With veldberekening on, the purchase price stands and the margin follows the new
            // sales price; the next branch does the opposite.
            const auto a = read(f.aankoopprijs);
            if (!a)
                return;
            if (const auto w = finite(100 - *a * 100 / sales))
                f.winst = FigureText(*w);
        } else if (s.basisprijs == 1) {
            const auto w = read(f.winst);
            if (!w)
                return;
            // Keeps the margin and derives the purchase price: 20 % on 125 gives 80 * 125 / 100 =
            // 100.
            f.aankoopprijs = FigureText((100 - *w) * sales / 100);
        }
        return;
    }
    case PriceField::Winst: {
        if (f.winst.isEmpty())
            return;
        const auto w = read(f.winst);
        if (!w)
            return;
        // A new margin moves the price that is not the basis: the sales price here, the purchase
        // price in the branch for 1.
        if (s.basisprijs == 0) {
            if (f.aankoopprijs.isEmpty())
                return;
            const auto a = read(f.aankoopprijs);
            if (!a)
                return;
            const double sales = *a * (1 + *w / 100);
            if (incl) {
                f.label = FigureText(sales);
                f.verkoopprijs = FigureText(sales * factor);
            } else {
                f.label = FigureText(sales * factor);
                f.verkoopprijs = FigureText(sales);
            }
        } else if (s.basisprijs == 1) {
            if (f.verkoopprijs.isEmpty())
                return;
            const auto p = read(f.verkoopprijs);
            if (!p)
                return;
            double sales = *p;
            if (incl) {
                sales = *p / factor;
                f.label = FigureText(sales);
            } else {
                f.label = FigureText(*p * factor);
            }
            f.aankoopprijs = FigureText((100 - *w) * sales / 100);
        }
        return;
    }
    }
}

// Moves a price including VAT from rate r0 to r1 while the price without VAT stays the same: 121
// at 21 % is 100, which becomes 106 at 6 %. Without r1 the old rate is kept. The result holds the
// price with VAT first, then the one without.
std::optional<Rebased> RebaseVerkoopprijs(const QString& verkoopprijs, double r0, std::optional<double> r1)
{
    const auto p = read(verkoopprijs);
    if (!p)
        return std::nullopt;
    // A rate of -100 would divide by zero; finite turns that into nullopt.
    const auto sales = finite(*p / (1 + r0 / 100));
    if (!sales)
        return std::nullopt;
    const double rate = r1.value_or(r0);
    return Rebased{FigureText(*sales * (1 + rate / 100)), FigureText(*sales)};
}

// Looks up the sales VAT rate valid on the current date. An empty ID falls back on the global
// default code; nullopt means that there is no code or no rate for it, which differs from a rate
// of 0.
std::optional<double> RateToday(const QString& btwcodesVerkoopID)
{
    const db::Value code = btwcodesVerkoopID.isEmpty() ? core::g.gvarBTWcodes_VerkoopID : db::Value(btwcodesVerkoopID);
    if (code.isNullOrEmpty())
        return std::nullopt;
    qint32 id = 0;
    double rate = 0;
    if (!core::GetBTWvoet_Verkoop(db::Value(QDate::currentDate()), code, id, rate))
        return std::nullopt;
    return rate;
}

} // namespace articles
