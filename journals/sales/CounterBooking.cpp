/*
 * Turns a total including VAT into counter-booking lines. ComputeCounterBookings checks the input,
 * finds the revenue account, picks a VAT code, reads its rate for the document date, lets
 * SplitTotal divide the amount and then looks for the VAT account. Most refusals come back as
 * messages in the result, together with the lines made so far, so a caller must look at both. The
 * account check passed in by the caller replaces the built-in lookup for the revenue account and
 * the fixed VAT account alike.
 */
#include "journals/sales/CounterBooking.h"

#include "core/Amount.h"
#include "core/VatRates.h"
#include "platform/db/Connection.h"

#include <cmath>

namespace sales {

NetEnBTW SplitTotal(const core::Money& totaal, double rate)
{
    if (rate == 0)
        return {totaal, core::Money::zero(totaal.decimals())};
    // The rate as a fraction of a million keeps rates such as 5.5 exact.
    constexpr qint64 scale = 1'000'000;
    const qint64 r = std::llround(rate * double(scale));
    // Multiplies and divides in one step, so only the result is rounded. A total of 10.00 at 21
    // gives r = 21000000 and 10.00 * 100000000 / 121000000 = 8.2645, stored as 8.26.
    const core::Money net = totaal.scaled(100 * scale, 100 * scale + r, core::RoundPolicy::HalfEven);
    // VAT is the remainder and is not rounded on its own, so both parts add up to the total
    // exactly: 10.00 - 8.26 = 1.74.
    return {net, totaal - net};
}

std::optional<Rekening> LookUpAccount(db::Connection& c, const QString& rekeningnr, int lengte)
{
    QString nr = rekeningnr.trimmed();
    // With lengte 6, "7000" becomes "700000" and "70000012" is cut to "700000". Blanks are trimmed
    // first because they would count towards the length.
    nr = nr.length() >= lengte ? nr.left(lengte) : nr.leftJustified(lengte, QLatin1Char('0'));
    db::Recordset rs = c.query(QStringLiteral("SELECT Rekeningen.RekeningenID, Rekeningen.Omschrijving, Rekeningen.BTWcodes_VerkoopID, "
                                              "BTWcodes_Verkoop.BTWcode FROM Rekeningen LEFT JOIN BTWcodes_Verkoop ON "
                                              "Rekeningen.BTWcodes_VerkoopID = BTWcodes_Verkoop.BTWcodes_VerkoopID "
                                              "WHERE Rekeningen.Rekeningnr = ?"),
                               {nr});
    if (rs.eof())
        return std::nullopt;
    Rekening r;
    r.id = qint32(rs.value(0).toLong());
    r.rekeningnr = nr;
    r.omschrijving = rs.value(1).toString();
    // Both null and 0 mean that the account has no default VAT code; btwcodesID then stays empty
    // and the caller moves on to its next default.
    if (!rs.value(2).isNullOrEmpty() && rs.value(2).toLong() != 0) {
        r.btwcodesID = qint32(rs.value(2).toLong());
        r.btwcode = rs.value(3).toString();
    }
    return r;
}

namespace {

const QString kBerekenen = QStringLiteral("Berekenen");

// The VAT account of a rate row that has a description in the base language; nullopt when the
// row has none. `anyListed` tells whether any rate row has one.
struct VatAccount {
    std::optional<qint32> id;
    QString rekeningnr;
    QString omschrijving;
};

std::optional<VatAccount> vatAccountOf(db::Connection& c, qint32 rateRowID)
{
    // The description is tested with EXISTS and not joined, so several descriptions cannot
    // multiply the row. The LEFT JOIN keeps a rate row without an account: the result then has a
    // value, but its id is empty.
    db::Recordset rs = c.query(QStringLiteral(
        "SELECT BTWvoetenPerCode_Verkoop.RekeningenID, Rekeningen.Rekeningnr, Rekeningen.Omschrijving FROM "
        "BTWvoetenPerCode_Verkoop LEFT JOIN Rekeningen ON BTWvoetenPerCode_Verkoop.RekeningenID = Rekeningen.RekeningenID "
        "WHERE BTWvoetenPerCode_Verkoop.BTWvoetenPerCode_VerkoopID = ? AND EXISTS (SELECT * FROM BTWOmschrijvingen_Verkoop "
        "WHERE BTWOmschrijvingen_Verkoop.BTWvoetenPerCode_VerkoopID = BTWvoetenPerCode_Verkoop.BTWvoetenPerCode_VerkoopID "
        "AND BTWOmschrijvingen_Verkoop.TalenID = 1)"),
        {rateRowID});
    if (rs.eof())
        return std::nullopt;
    VatAccount a;
    if (!rs.value(0).isNullOrEmpty())
        a.id = qint32(rs.value(0).toLong());
    a.rekeningnr = rs.value(1).toString();
    a.omschrijving = rs.value(2).toString();
    return a;
}

// True when no rate row at all has a description in language 1. This looks at the whole table, not
// at the rate row in use.
bool rateListEmpty(db::Connection& c)
{
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM BTWvoetenPerCode_Verkoop WHERE EXISTS (SELECT * FROM "
                                   "BTWOmschrijvingen_Verkoop WHERE BTWOmschrijvingen_Verkoop.BTWvoetenPerCode_VerkoopID = "
                                   "BTWvoetenPerCode_Verkoop.BTWvoetenPerCode_VerkoopID AND BTWOmschrijvingen_Verkoop.TalenID = 1)"))
               .toLong()
        == 0;
}

} // namespace

BerekenResultaat ComputeCounterBookings(db::Connection& c, const BerekenInvoer& in, const AccountCheck& check)
{
    BerekenResultaat r;
    auto tell = [&](const QString& text) { r.meldingen.push_back({text, kBerekenen, Icon::Information}); };
    if (in.bedrag.isEmpty()) {
        tell(QStringLiteral("Totaal bedrag moet eerst ingevuld worden"));
        r.focus = Focus::Bedrag;
        return r;
    }
    if (in.klantenID.isEmpty()) {
        tell(QStringLiteral("Klant moet eerst ingevuld worden"));
        r.focus = Focus::Naam;
        return r;
    }
    // The account number in the header goes before the one from the parameters.
    const QString nr = !in.rekeningnr.isEmpty() ? in.rekeningnr : in.parameterRekeningnr;
    if (nr.isEmpty()) {
        tell(QStringLiteral("Vul het rekeningnr voor de tegenboeking in via :\r\n    a) Parameters \r\n    b) Klanten \r\n"
                            "    c) hier in het veld Rekeningnr "));
        return r;
    }
    // The built-in lookup writes its refusal straight into r.meldingen and captures r, c and in by
    // reference, so it must not outlive this call. A check supplied by the caller has to report
    // its own refusals.
    const AccountCheck lookUp = check ? check : AccountCheck([&](const QString& n) {
        std::optional<Rekening> a = LookUpAccount(c, n, in.lengteRekeningnr);
        if (!a)
            r.meldingen.push_back({QStringLiteral("Niet gedefinieerd"), QStringLiteral("Rekeningnummer"), Icon::Information});
        return a;
    });
    const std::optional<Rekening> rekening = lookUp(nr);
    if (!rekening)
        return r;
    r.lijnRekeningnr = rekening->rekeningnr;

    const std::optional<double> t = core::ReadAmount(in.bedrag);
    // An amount that is filled in but cannot be read is thrown as an error, unlike the empty
    // amount above, which gives a message; callers must be ready for both.
    if (!t)
        throw db::Error(db::err::Generic, QStringLiteral("Het bedrag is geen getal"));
    const core::Money totaal = core::Money::fromDouble(*t, in.decimals, core::RoundPolicy::HalfEven);

    VerkoopLijn net;
    net.rekeningenID = rekening->id;
    net.rekeningnr = rekening->rekeningnr;
    net.omschrijving = rekening->omschrijving;

    std::optional<qint32> codeID;
    QString code;
    // The first source that has a code wins: the header, then the revenue account, then the
    // parameters. The header is judged by its text, so a typed code without an id does not fall
    // back to the others.
    if (!in.btwcode.isEmpty()) {
        codeID = in.btwcodesID;
        code = in.btwcode;
    } else if (rekening->btwcodesID) {
        codeID = rekening->btwcodesID;
        code = rekening->btwcode;
    } else if (in.parameterBtwcodesID) {
        codeID = in.parameterBtwcodesID;
        code = in.parameterBtwcode;
    }
    double rate = 0;
    // The second condition lets a typed code without an id through, so that it ends in the message
    // below and is not silently booked without VAT. When no rate row is found the rate stays 0 and
    // the whole total goes to the net line.
    if (codeID || !in.btwcode.isEmpty()) {
        std::optional<core::VatRateRow> row;
        if (codeID && in.datum.isValid())
            row = core::GetBTWvoet_Verkoop(c, in.datum, *codeID);
        if (row) {
            net.btwvoetenPerCodeID = row->id;
            net.btwcodesID = codeID;
            net.btwcode = code;
            rate = row->rate;
        } else {
            r.meldingen.push_back({QStringLiteral("BTWcode: foutieve invoer"), QStringLiteral("Zie: BTW geldigheidsdata"),
                                   Icon::Information});
        }
    }
    const NetEnBTW split = SplitTotal(totaal, rate);
    net.bedrag = split.net.toDouble();
    r.lijnen.push_back(net);
    // Also ends here when the VAT rounds away: 0.02 at 21 gives a net of 0.02 and VAT of 0.00, so
    // one line remains.
    if (split.btw.isZero())
        return r;

    VerkoopLijn btw;
    btw.bedrag = split.btw.toDouble();
    // Once any rate row is described, the VAT account comes from the rate row of the net line; the
    // fixed account serves only when none is.
    if (!rateListEmpty(c)) {
        if (!net.btwvoetenPerCodeID)
            return r;
        const std::optional<VatAccount> a = vatAccountOf(c, *net.btwvoetenPerCodeID);
        if (!a)
            return r;
        btw.rekeningenID = a->id;
        btw.rekeningnr = a->rekeningnr;
        btw.omschrijving = a->omschrijving;
    } else {
        // Cut to the dossier's account length: 6 gives "451000". It passes through the same check
        // as the revenue account, so it can be refused as well.
        const QString fixed = QStringLiteral("45100000").left(in.lengteRekeningnr);
        const std::optional<Rekening> a = lookUp(fixed);
        if (!a)
            return r;
        btw.rekeningenID = a->id;
        btw.rekeningnr = fixed;
        btw.omschrijving = a->omschrijving;
    }
    r.lijnen.push_back(btw);
    return r;
}

} // namespace sales
