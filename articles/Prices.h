#pragma once
// The purchase price, margin and sales price of an article kept in step, the sales price shown
// in the other VAT mode, and the stock value. Works on the field texts as the window holds them;
// no database access (the caller passes the VAT rates it found).
#include <QString>
#include <optional>

namespace articles {

struct PriceSettings {
    int btwVerwerking = 0;                  // 1: the sales price field holds the price with VAT
    int basisprijs = 0;                     // 0: margin is a mark-up on the purchase price; 1: a share of the sales price
    int veldberekening = 0;                 // with basisprijs 1: not 0 computes the margin, 0 the purchase price
};

// The texts of the price and stock fields and of the label beside the sales price.
struct PriceFields {
    QString aankoopprijs;
    QString winst;
    QString verkoopprijs;
    QString label;                          // the sales price in the other VAT mode
    QString voorraad;
    QString voorraadwaarde;
};

enum class PriceField { Aankoopprijs, Winst, Verkoopprijs };

// A computed figure as the window writes it into a field or the label: rounded to the
// currency's decimals (as an amount is before it is stored) and written as every amount field
// writes it, with the decimal comma and no trailing zeros.
QString FigureText(double x);

// The label from the sales price field at rate r (percent); empty when the price is no number.
QString VerkoopprijsLabel(const PriceFields& f, const PriceSettings& s, double rate);

// Leaving a price field whose text changed while it had the focus: recomputes the others.
// Stops at the first figure that cannot be read, keeping what it already wrote.
void LeavePriceField(PriceField which, PriceFields& f, const PriceSettings& s, double rate);

// Stock value = stock × purchase price, rounded to the dossier's decimals; "0" when either is no number.
void LeaveVoorraad(PriceFields& f);

// A change of the sales VAT code with prices entered with VAT: the price without VAT at the old
// rate r0 is kept, the field gets it at the new rate (r0 again when the new code has no rate today).
// nullopt when the price field holds no number.
struct Rebased {
    QString verkoopprijs;
    QString label;
};
std::optional<Rebased> RebaseVerkoopprijs(const QString& verkoopprijs, double r0, std::optional<double> r1);

// The rate of a sales VAT code valid today (the system date, not the working date); the
// dossier's default code when id is empty; nullopt when there is no code or no rate row today.
std::optional<double> RateToday(const QString& btwcodesVerkoopID);

} // namespace articles
