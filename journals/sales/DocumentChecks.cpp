/*
 * Validates a document's header and lines and reports each refusal as a Melding in the caller's
 * list. CheckHeader goes through all fields and returns what it could read, so one call can yield
 * several messages; success shows only in nothing having been added to the list. CheckLines
 * answers with a bool and stops at the first line that fails, or at a difference between the lines
 * and the total.
 */
#include "journals/sales/DocumentChecks.h"

#include "core/Amount.h"
#include "core/Checks.h"
#include "core/Globals.h"
#include "core/Money.h"
#include "core/Regional.h"

namespace sales {

namespace {

const QString kOpslaan = QStringLiteral("Opslaan");

QString differenceText(const core::Money& m, DifferenceText style)
{
    if (style == DifferenceText::Plain)
        return core::NumberText(m.toDouble());
    // This style shows the amount as Money writes it, with the decimal point turned into a comma
    // when the global setting asks for it.
    QString s = m.toString();
    if (core::g.gblnDecimaleKomma)
        s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

core::Money money(double x, int decimals)
{
    return core::Money::fromDouble(x, decimals, core::RoundPolicy::HalfEven);
}

} // namespace

Melding MonthRefusal(const engine::MonthCheck& m)
{
    // Both as the month check shows them in the month field: critical.
    return {m.message(), m.title(), Icon::Critical};
}

Melding PaidPartyRefusal(bool klant)
{
    return {QStringLiteral("Op dit document zijn al betalingen geboekt: de %1 kan niet meer gewijzigd worden")
                .arg(klant ? QStringLiteral("klant") : QStringLiteral("leverancier")),
            kOpslaan, Icon::Critical};
}

bool CostCentreAccount(const QString& rekeningnr)
{
    // Judged by the first digit of the number as text: "612000" and "700000" qualify, "451000" and
    // an empty number do not.
    return rekeningnr.startsWith(QLatin1Char('6')) || rekeningnr.startsWith(QLatin1Char('7'));
}

CheckedHeader CheckHeader(const engine::DossierContext& ctx, const HeaderText& h, const QString& partyRefusal,
                          QVector<Melding>& out)
{
    auto refuse = [&](const QString& text) { out.push_back({text, kOpslaan, Icon::Information}); };
    CheckedHeader c;
    c.maand = ReadBoekmaand(h.boekmaand);
    if (!c.maand.isValid()) {
        refuse(QStringLiteral("Boekmaand: geen datumveld"));
    } else {
        // Runs only on a month that could be read, so an unreadable month gives one message and
        // not two.
        c.month = engine::CheckBoekmaand(ctx, c.maand, true);
        if (!c.month.ok())
            out.push_back(MonthRefusal(c.month));
    }
    c.nr = core::ReadDocumentNumber(h.factuurnr.trimmed());
    // A number below 1 is refused but stays in c.nr, so a filled value does not prove that the
    // field was accepted.
    if (!c.nr)
        refuse(QStringLiteral("Factuurnr: een getal, zonder decimalen"));
    else if (*c.nr < 1)
        refuse(QStringLiteral("Factuurnr: >0"));
    c.totaal = core::ReadAmount(h.bedrag.trimmed());
    if (!c.totaal)
        refuse(QStringLiteral("Bedrag: niet leeg en numerisch"));
    c.party = core::ReadWholeNumber(h.partyID.trimmed());
    if (!c.party)
        refuse(partyRefusal);
    c.datum = core::ToDate(db::Value(h.datum));
    if (!c.datum.isValid())
        refuse(QStringLiteral("Datum: geen datumveld"));
    c.vervaldag = core::ToDate(db::Value(h.vervaldag));
    if (!c.vervaldag.isValid())
        refuse(QStringLiteral("Vervaldag: geen datumveld"));
    c.soort = h.soort;
    if (!core::Check_Text(c.soort))
        refuse(QStringLiteral("Soort: niet leeg"));
    else if (c.soort != QLatin1String("F") && c.soort != QLatin1String("C"))
        refuse(QStringLiteral("Soort = F(actuur), C(reditnota)"));
    return c;
}

bool CheckLines(const engine::DossierContext& ctx, const QVector<LineFacts>& lines, double totaal, DifferenceText style,
                QVector<Melding>& out, bool& focusLijnen)
{
    // Goes over all lines before any other line check, so a missing cost centre is reported ahead
    // of a missing account or amount. Lines with amount 0 need no cost centre.
    if (ctx.kostenplaatsRequired) {
        for (const LineFacts& l : lines) {
            if (CostCentreAccount(l.rekeningnr) && l.bedrag && *l.bedrag != 0 && !l.hasCostCentre) {
                out.push_back({QStringLiteral("Vul kostenplaats in"), kOpslaan, Icon::Information});
                return false;
            }
        }
    }
    core::Money lijnsom = core::Money::zero(ctx.decimals);
    for (const LineFacts& l : lines) {
        bool bad = false;
        if (!l.hasAccount) {
            out.push_back({QStringLiteral("Niet gedefinieerd"), QStringLiteral("Rekeningnummer"), Icon::Information});
            bad = true;
        }
        // Not an else branch: a line lacking both account and amount gives two messages before the
        // loop stops at it.
        if (!l.bedrag) {
            out.push_back({QStringLiteral("Moet ingevuld worden"), QStringLiteral("Bedrag"), Icon::Information});
            bad = true;
        } else {
            // What each line will be stored as: lines of 33.333 against 100 would be stored as 99.99.
            lijnsom += money(*l.bedrag, ctx.decimals);
        }
        if (bad)
            return false;
    }
    // Total minus lines: 121.00 against lines of 100.00 and 20.00 leaves 1.00, and lines that
    // exceed the total give a negative figure. The total is rounded like the lines, so the
    // comparison is exact. With no lines at all, only a total that rounds to zero passes.
    const core::Money verschil = money(totaal, ctx.decimals) - lijnsom;
    if (!verschil.isZero()) {
        out.push_back({QStringLiteral("Er is nog een verschil van:") + differenceText(verschil, style), QStringLiteral("Tegenboeking"),
                       Icon::Information});
        // Set for a difference only; the other refusals leave the caller's value as it was.
        focusLijnen = true;
        return false;
    }
    return true;
}

} // namespace sales
