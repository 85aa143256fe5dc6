/*
 * Splits purchase amounts into ledger lines for the net cost, deductible VAT, reverse-charged VAT,
 * private use and the non-deductible share, and prepares lines for further supplier accounts. A
 * rate comes from a given rate row, or from a VAT code of the header, the account or the dossier,
 * looked up by date. Bereken does the arithmetic for one amount; ComputeCounterBookings feeds it a
 * document total including VAT, and ComputeVatLines feeds it the entered lines one by one as net
 * amounts. Both work on copies of the caller's lines, and refusals and advice travel back as
 * messages beside the result. Amounts are rounded half to even at the dossier's decimals, so every
 * step uses the same VatDefaults.
 */
#include "journals/purchase/Vat.h"

#include "core/Accounts.h"
#include "core/Amount.h"
#include "core/Checks.h"
#include "core/Globals.h"
#include "core/Money.h"
#include "core/VatRates.h"
#include "platform/db/Connection.h"

#include <algorithm>
#include <cmath>

namespace purchase {

using sales::Icon;
using sales::Melding;

// Copies the dossier settings out of the global state once. The calculations below take this copy
// as a parameter and do not read the globals themselves.
VatDefaults VatDefaults::fromProgramState()
{
    const core::Globals& g = core::g;
    VatDefaults d;
    d.decimals = g.gintDecimalen;
    d.lengteRekeningnr = g.gintLengteRekeningnr;
    d.rekeningnr_Inkoop = g.gstrRekeningnr_Inkoop;
    // A null, empty or zero id leaves the field without a value, which systemUnder and the code
    // fallbacks read as "no default". A stored 0 would instead count as a system.
    if (!g.gvarBTWsysteem_InkoopID.isNullOrEmpty() && g.gvarBTWsysteem_InkoopID.toLong() != 0)
        d.btwsysteemID = qint32(g.gvarBTWsysteem_InkoopID.toLong());
    d.btwsysteemCode = g.gstrBTWsysteemCode;
    if (!g.gvarBTWcodes_InkoopID.isNullOrEmpty() && g.gvarBTWcodes_InkoopID.toLong() != 0)
        d.btwcodesID = qint32(g.gvarBTWcodes_InkoopID.toLong());
    d.btwcode = g.gstrBTWcode_Inkoop;
    return d;
}

namespace {

// Title and text shared by the places that report a missing rate: rateOnDate, lineSource and
// ComputeCounterBookings. Melding takes the text first and the title second.
const QString kRateTitle = QStringLiteral("Zie: BTW geldigheidsdata");
const QString kFoutieveInvoer = QStringLiteral("BTWcode: foutieve invoer");

// Rounds a double to the dossier's decimals, ties to even: 0,125 at two decimals becomes 0,12.
// Amounts pass through here before any splitting, so the parts are exact units that can be added
// and compared.
core::Money money(double x, int decimals)
{
    return core::Money::fromDouble(x, decimals, core::RoundPolicy::HalfEven);
}

// Reads a foreign key in which null, empty and 0 all mean "no reference". Code below can then test
// has_value alone.
std::optional<qint32> optionalKey(const db::Value& v)
{
    if (v.isNullOrEmpty() || v.toLong() == 0)
        return std::nullopt;
    return qint32(v.toLong());
}

// Cuts an eight-digit account number to the dossier's length: "41100000" at length 6 gives
// "411000".
QString fixedAccount(const char* eight, int lengte)
{
    return QString::fromLatin1(eight).left(lengte);
}

Melding tegenboeking(const QString& nr)
{
    return {QStringLiteral("Rekeningnummer ") + nr + QStringLiteral(" is hier niet toegelaten"), QStringLiteral("Tegenboeking"),
            Icon::Critical};
}

// Advises without refusing: callers carry on with the account. It speaks only for accounts flagged
// Alert whose number starts with none of the four prefixes, so a flagged 604000 stays silent and a
// flagged 440000 gives the message.
void advice(const QString& nr, bool alert, QVector<Melding>& out)
{
    if (!alert)
        return;
    for (const char* p : {"451", "411", "2", "6"})
        if (nr.startsWith(QLatin1String(p)))
            return;
    out.push_back({QStringLiteral("Normaal worden in het inkoopboek\r\nenkel volgende nummers gebruikt :\r\n   * Inkoop : 6-rekeningen\r\n"
                                  "                 : 2-rekeningen\r\n   * B.T.W.   : 411 en 451-rekeningen"),
                   QStringLiteral("Rekeningnummer"), Icon::Information});
}

// One rate row with its code, optional system and two VAT accounts. A system together with a rate
// other than 0 means reverse charge in the calculations below; without a system the VAT is part of
// the invoice total.
struct RateRow {
    qint32 id = 0;
    double rate = 0;
    std::optional<qint32> systeemID;
    QString systeemCode;
    std::optional<qint32> codesID;
    QString code;
    QString verschuldigdeNr;            // VAT-due account, "" when none
    std::optional<qint32> verschuldigdeID;
    QString verschuldigdeOmschrijving;
    QString aftrekbareNr;               // deductible-VAT account, "" when the row names none
    std::optional<qint32> aftrekbareID;
    QString aftrekbareOmschrijving;
};

// Reads one rate row by key. The code and the rate are inner joins, so a row lacking either counts
// as not found; the system and both accounts are left joins and may be missing.
std::optional<RateRow> readRateRow(db::Connection& c, qint32 id)
{
    db::Recordset rs = c.query(QStringLiteral(
        "SELECT BTWvoetenPerCode_Inkoop.BTWvoetenPerCode_InkoopID, BTWvoeten.BTWvoet, BTWvoetenPerCode_Inkoop.BTWsysteem_InkoopID, "
        "BTWsysteem_Inkoop.BTWsysteemCode, BTWvoetenPerCode_Inkoop.BTWcodes_InkoopID, BTWcodes_Inkoop.BTWcode, "
        "BTWvoetenPerCode_Inkoop.RekeningenID_Verschuldigde_BTW, Rekeningen.Rekeningnr, Rekeningen.Omschrijving, "
        "BTWvoetenPerCode_Inkoop.RekeningenID_Aftrekbare_BTW, Rekeningen_1.Rekeningnr, Rekeningen_1.Omschrijving "
        "FROM ((((BTWvoetenPerCode_Inkoop INNER JOIN BTWcodes_Inkoop ON BTWvoetenPerCode_Inkoop.BTWcodes_InkoopID = "
        "BTWcodes_Inkoop.BTWcodes_InkoopID) INNER JOIN BTWvoeten ON BTWvoetenPerCode_Inkoop.BTWvoetenID = BTWvoeten.BTWvoetenID) "
        "LEFT JOIN BTWsysteem_Inkoop ON BTWvoetenPerCode_Inkoop.BTWsysteem_InkoopID = BTWsysteem_Inkoop.BTWsysteem_InkoopID) "
        "LEFT JOIN Rekeningen ON BTWvoetenPerCode_Inkoop.RekeningenID_Verschuldigde_BTW = Rekeningen.RekeningenID) "
        "LEFT JOIN Rekeningen AS Rekeningen_1 ON BTWvoetenPerCode_Inkoop.RekeningenID_Aftrekbare_BTW = Rekeningen_1.RekeningenID "
        "WHERE BTWvoetenPerCode_Inkoop.BTWvoetenPerCode_InkoopID = ?"),
        {id});
    if (rs.eof())
        return std::nullopt;
    RateRow r;
    r.id = qint32(rs.value(0).toLong());
    // A rate left empty counts as 0 %, which gives no VAT lines.
    r.rate = rs.value(1).isNullOrEmpty() ? 0.0 : rs.value(1).toDouble();
    r.systeemID = optionalKey(rs.value(2));
    if (r.systeemID)
        r.systeemCode = rs.value(3).toString();
    r.codesID = optionalKey(rs.value(4));
    r.code = rs.value(5).toString();
    // The test is on the joined account number, not on the stored key. A key that points to no
    // account therefore leaves id, number and description all empty, and never an id without a
    // number.
    if (!rs.value(7).isNullOrEmpty()) {
        r.verschuldigdeID = optionalKey(rs.value(6));
        r.verschuldigdeNr = rs.value(7).toString();
        r.verschuldigdeOmschrijving = rs.value(8).toString();
    }
    if (!rs.value(10).isNullOrEmpty()) {
        r.aftrekbareID = optionalKey(rs.value(9));
        r.aftrekbareNr = rs.value(10).toString();
        r.aftrekbareOmschrijving = rs.value(11).toString();
    }
    return r;
}

// The row of a code and system valid on the date; "BTWcode: foutieve invoer" when none.
std::optional<RateRow> rateOnDate(db::Connection& c, const QDate& datum, std::optional<qint32> systeem, qint32 code,
                                  QVector<Melding>& meldingen)
{
    // An invalid date skips the lookup and ends in the same message as a date without a rate.
    std::optional<core::VatRateRow> row;
    if (datum.isValid())
        row = core::GetBTWvoet_Inkoop(c, datum, systeem, code);
    // The date lookup only supplies the row's id; the accounts and the system come from reading
    // the row again in full. A row that cannot be read in full is reported as missing too.
    std::optional<RateRow> full = row ? readRateRow(c, row->id) : std::nullopt;
    if (!full)
        meldingen.push_back({kFoutieveInvoer, kRateTitle, Icon::Information});
    return full;
}

// An account with its own VAT code and its deduction settings. The percentages stay optional here
// because "not filled in" is interpreted later, and only for accounts with a Domein other than 0.
struct AccountRow {
    qint32 id = 0;
    QString rekeningnr;
    QString omschrijving;
    int domein = 0;
    std::optional<qint32> btwsysteemID, btwcodesID;
    QString btwsysteemCode, btwcode;
    std::optional<double> percentAftrekbaar, privePercent;
    QString rekeningnrPrive;
    bool alert = false;
};

// Finds an account by its exact number, so the caller must pass the full-length form. A code or
// system text is taken over only together with its key.
std::optional<AccountRow> accountByNumber(db::Connection& c, const QString& nr)
{
    db::Recordset rs = c.query(QStringLiteral(
        "SELECT Rekeningen.RekeningenID, Rekeningen.Rekeningnr, Rekeningen.Omschrijving, Rekeningen.Domein, "
        "Rekeningen.BTWsysteem_InkoopID, BTWsysteem_Inkoop.BTWsysteemCode, Rekeningen.BTWcodes_InkoopID, BTWcodes_Inkoop.BTWcode, "
        "Rekeningen.Percent_Aftrekbaar, Rekeningen.PrivePercent, Rekeningen_1.Rekeningnr, Rekeningen.Alert "
        "FROM ((Rekeningen LEFT JOIN BTWsysteem_Inkoop ON Rekeningen.BTWsysteem_InkoopID = BTWsysteem_Inkoop.BTWsysteem_InkoopID) "
        "LEFT JOIN BTWcodes_Inkoop ON Rekeningen.BTWcodes_InkoopID = BTWcodes_Inkoop.BTWcodes_InkoopID) "
        "LEFT JOIN Rekeningen AS Rekeningen_1 ON Rekeningen.RekeningenIDPrive = Rekeningen_1.RekeningenID "
        "WHERE Rekeningen.Rekeningnr = ?"),
        {nr});
    if (rs.eof())
        return std::nullopt;
    AccountRow a;
    a.id = qint32(rs.value(0).toLong());
    a.rekeningnr = rs.value(1).toString();
    a.omschrijving = rs.value(2).toString();
    a.domein = rs.value(3).isNullOrEmpty() ? 0 : int(rs.value(3).toLong());
    a.btwsysteemID = optionalKey(rs.value(4));
    if (a.btwsysteemID)
        a.btwsysteemCode = rs.value(5).toString();
    a.btwcodesID = optionalKey(rs.value(6));
    if (a.btwcodesID)
        a.btwcode = rs.value(7).toString();
    if (!rs.value(8).isNullOrEmpty())
        a.percentAftrekbaar = rs.value(8).toDouble();
    if (!rs.value(9).isNullOrEmpty())
        a.privePercent = rs.value(9).toDouble();
    a.rekeningnrPrive = rs.value(10).toString();
    a.alert = !rs.value(11).isNullOrEmpty() && rs.value(11).toBool();
    return a;
}

// The system a code found on the account or in the dossier is looked up under: the header's,
// when it names one, else the code's own.
std::optional<qint32> systemUnder(const std::optional<qint32>& kop, const std::optional<qint32>& eigen)
{
    return kop ? kop : eigen;
}

// The net part of an amount including VAT at rate %, from the exact divisor.
core::Money netOfInclusive(const core::Money& totaal, double rate)
{
    constexpr qint64 scale = 1'000'000;
    const qint64 r = std::llround(rate * double(scale));
    return totaal.scaled(100 * scale, 100 * scale + r, core::RoundPolicy::HalfEven);
}

} // namespace

// Appends the lines for one amount to `lijnen`. Nothing is appended when the account is refused or
// unknown, or when no rate is found. The signed parts add up to the net amount under reverse
// charge and to net plus VAT otherwise, apart from rounding.
BerekenUit Bereken(db::Connection& c, QVector<InkoopLijn>& lijnen, const BerekenInvoer& in, const VatDefaults& d)
{
    BerekenUit out;
    // `lijnen` may already hold lines. Remembering the start keeps them out of the rounding
    // correction and out of the appended count; the indexes kept further on still count from the
    // start of the whole list.
    const int first = lijnen.size();
    try {
        std::optional<RateRow> rate;
        // A rate row given by the caller wins over every code and is not checked against the date.
        // If it is absent or gone, the account's code is tried, then the dossier's, each valid on
        // the date.
        if (in.btwvoetenPerCodeID != 0)
            rate = readRateRow(c, in.btwvoetenPerCodeID);
        if (core::refusedInJournals(in.rekeningnr, d.lengteRekeningnr)) {
            out.meldingen.push_back(tegenboeking(in.rekeningnr));
            return out;
        }
        const std::optional<AccountRow> account = accountByNumber(c, in.rekeningnr);
        if (!account)
            return out;
        advice(in.rekeningnr, account->alert, out.meldingen);
        double aftrekbaar = 100, prive = 0;
        QString priveNr;
        // Domein 0 means the settings on the account are ignored: all VAT is deductible and
        // nothing is private. For other accounts an empty deduction percentage counts as 0, so the
        // full VAT becomes a cost.
        if (account->domein != 0) {
            aftrekbaar = account->percentAftrekbaar.value_or(0);
            prive = account->privePercent.value_or(0);
            priveNr = account->rekeningnrPrive;
        }
        if (!rate && account->btwcodesID)
            rate = rateOnDate(c, in.datum, systemUnder(in.btwsysteemID, account->btwsysteemID), *account->btwcodesID, out.meldingen);
        // Also reached when the account has a code but no row is valid for it; the message about
        // that code stays in the list even if the dossier's code then succeeds.
        if (!rate && d.btwcodesID)
            rate = rateOnDate(c, in.datum, systemUnder(in.btwsysteemID, d.btwsysteemID), *d.btwcodesID, out.meldingen);
        if (!rate)
            return out;

        const int dec = d.decimals;
        const double r = rate->rate;
        // Reverse charge: the supplier bills no VAT, so it is booked once as due and once as
        // deductible. At 21 % on 100,00 the lines are -21,00, 21,00 and 100,00, and still add up
        // to 100,00.
        const bool verlegd = r != 0 && rate->systeemID;
        const core::Money bedrag = money(in.bedrag, dec);
        // Only an amount including VAT, with a rate and without a system, has VAT to take out. In
        // the other cases the amount is already net.
        core::Money net = (in.exclusief || r == 0 || rate->systeemID) ? bedrag : netOfInclusive(bedrag, r);
        // VAT is computed from the rounded net, not as total minus net. This is why the sum can
        // end one unit off and is corrected at the end.
        const core::Money btw = net.percent(r, core::RoundPolicy::HalfEven);
        const core::Money verschuldigd = verlegd ? -btw : core::Money::zero(dec);
        core::Money aftrekbareBtw = btw, btwPrive = core::Money::zero(dec), nietAftrekbaar = core::Money::zero(dec),
                    priveBedrag = core::Money::zero(dec);
        // The private share leaves both the net and the VAT. With 100,00 net, 21 % VAT, 25 %
        // private and 50 % deductible: net 75,00, private 25,00 + 5,25, deductible 10,50, not
        // deductible 5,25; together 121,00.
        if (prive != 0) {
            priveBedrag = net.percent(prive, core::RoundPolicy::HalfEven);
            net -= priveBedrag;
            if (!btw.isZero()) {
                // Deduction is capped twice, by the business share and by the account's own
                // percentage, and the lower one counts: 25 % private with 100 % deductible still
                // gives 75 %.
                aftrekbareBtw = btw.percent(core::MinDouble(100 - prive, aftrekbaar), core::RoundPolicy::HalfEven);
                btwPrive = priveBedrag.percent(r, core::RoundPolicy::HalfEven);
                // Taken as the remainder rather than as a percentage, so the three VAT parts
                // always add up to the VAT exactly. The same holds for the deduction limit without
                // private use below.
                nietAftrekbaar = btw - aftrekbareBtw - btwPrive;
            }
        } else if (aftrekbaar < 100 && !btw.isZero()) {
            aftrekbareBtw = btw.percent(aftrekbaar, core::RoundPolicy::HalfEven);
            nietAftrekbaar = btw - aftrekbareBtw;
        }
        const QString aftrekbareNr = rate->aftrekbareNr.isEmpty() ? fixedAccount("41100000", d.lengteRekeningnr) : rate->aftrekbareNr;

        int aftrekIndex = -1;
        // Adds one line and returns its index in the whole list, or -1 without adding anything
        // when the account number does not exist. Lines with `withRate` carry the rate and code;
        // the VAT lines themselves go without.
        auto append = [&](const QString& nr, const core::Money& m, const QString& info, bool withRate) {
            const std::optional<AccountRow> a = accountByNumber(c, nr);
            if (!a)
                return -1;
            InkoopLijn l;
            l.rekeningenID = a->id;
            l.rekeningnr = a->rekeningnr;
            l.omschrijving = a->omschrijving;
            if (withRate) {
                l.btwvoetenPerCodeID = rate->id;
                l.btwsysteemID = rate->systeemID;
                l.btwsysteemCode = rate->systeemCode;
                l.btwcodesID = rate->codesID;
                l.btwcode = rate->code;
            }
            l.bedrag = m.toDouble();
            if (!info.isEmpty())
                l.info = info;
            lijnen.push_back(l);
            return int(lijnen.size()) - 1;
        };
        if (verlegd && !rate->verschuldigdeNr.isEmpty())
            append(rate->verschuldigdeNr, verschuldigd, QString(), false);
        if (!aftrekbareBtw.isZero())
            aftrekIndex = append(aftrekbareNr, aftrekbareBtw, QString(), false);
        // The index of this line lets ComputeVatLines put the entered line's own data back on it.
        // The net line is added even when its amount is 0.
        out.netIndex = append(in.rekeningnr, net, QString(), true);
        // Private net and private VAT share one line, on the private account when the account
        // names one and otherwise on the account itself.
        if (!(priveBedrag + btwPrive).isZero())
            append(priveNr.isEmpty() ? in.rekeningnr : priveNr, priveBedrag + btwPrive, QStringLiteral("Privé-gebruik"), true);
        if (!nietAftrekbaar.isZero())
            append(in.rekeningnr, nietAftrekbaar, QStringLiteral("Aftrekbeperking"), true);

        // One step of the decimals off the amount, on this call's own lines only.
        if (!in.exclusief && aftrekIndex >= 0 && lijnen[aftrekIndex].rekeningnr.startsWith(QLatin1String("411"))) {
            core::Money som = core::Money::zero(dec);
            for (int i = first; i < lijnen.size(); ++i)
                som += money(lijnen[i].bedrag.value_or(0), dec);
            // Example: 10,00 including 21 % gives net 8,26 and VAT 1,73, together 9,99. The
            // difference is -0,01, so the VAT line becomes 1,74. A difference of more than one
            // unit is not rounding and is left alone.
            const core::Money verschil = som - bedrag;
            if (std::llabs(verschil.units()) == 1)
                lijnen[aftrekIndex].bedrag = (money(*lijnen[aftrekIndex].bedrag, dec) - verschil).toDouble();
        }
    } catch (const db::Error& e) {
        // The error becomes a message instead of leaving the function. Lines appended before it
        // stay in `lijnen` and are counted, so a caller that wants all or nothing must look at
        // `failed`.
        out.failed = true;
        out.meldingen.push_back({QString::number(e.number()) + QStringLiteral(":") + e.description(),
                                 QStringLiteral("ClassInkoopboek.Bereken"), Icon::Information});
    }
    out.appended = int(lijnen.size()) - first;
    return out;
}

// Turns a typed number into an account. The trimmed text is first brought to the dossier's length
// with zeros, because the refusal test and the lookup work on full numbers. No value means refused
// or unknown, with the message already added; advice alone does not stop it.
std::optional<Rekening> ValidateAccount(db::Connection& c, const QString& rekeningnr, int lengte, QVector<Melding>& meldingen)
{
    const QString nr = core::Padr(rekeningnr.trimmed(), lengte, QStringLiteral("0"));
    if (core::refusedInJournals(nr, lengte)) {
        meldingen.push_back(tegenboeking(nr));
        return std::nullopt;
    }
    const std::optional<AccountRow> a = accountByNumber(c, nr);
    if (!a) {
        meldingen.push_back({QStringLiteral("Niet gedefinieerd"), QStringLiteral("Rekeningnummer"), Icon::Critical});
        return std::nullopt;
    }
    advice(nr, a->alert, meldingen);
    Rekening r;
    r.id = a->id;
    r.rekeningnr = a->rekeningnr;
    r.omschrijving = a->omschrijving;
    r.btwsysteemID = a->btwsysteemID;
    r.btwsysteemCode = a->btwsysteemCode;
    r.btwcodesID = a->btwcodesID;
    r.btwcode = a->btwcode;
    r.percentAftrekbaar = a->percentAftrekbaar;
    r.alert = a->alert;
    return r;
}

namespace {

int findAccount(const QVector<InkoopLijn>& lijnen, qint32 id)
{
    for (int i = 0; i < lijnen.size(); ++i)
        if (lijnen[i].rekeningenID && *lijnen[i].rekeningenID == id)
            return i;
    return -1;
}

// The amount is 0 and not empty, so the line waits for its VAT figure as a filled-in line.
InkoopLijn vatLine(qint32 id, const QString& nr, const QString& omschrijving)
{
    InkoopLijn l;
    l.rekeningenID = id;
    l.rekeningnr = nr;
    l.omschrijving = omschrijving;
    l.bedrag = 0.0;
    return l;
}

// A new line's VAT with the rate row found; `onderKop` when the header's system applies to a
// code of the account or the dossier.
struct Bron {
    LijnBtw btw;
    std::optional<RateRow> rate;
    bool onderKop = false;
};

// Chooses one code and looks up its rate. A code text in the header decides alone, together with
// the header's system; otherwise the account's code goes before the dossier's. Unlike Bereken, it
// does not try the dossier's code when the account's code has no valid rate.
Bron lineSource(db::Connection& c, const KopBtw& kop, const Rekening& a, const QDate& datum, const VatDefaults& d,
                QVector<Melding>& meldingen)
{
    Bron b;
    std::optional<qint32> systeem, code;
    QString systeemCode, codeText;
    bool lookUp = true;
    if (!kop.btwcode.isEmpty()) {
        systeem = kop.btwsysteemID;
        code = kop.btwcodesID;
        systeemCode = kop.btwsysteemCode;
        codeText = kop.btwcode;
    } else {
        const bool eigen = a.btwcodesID.has_value();
        systeem = systemUnder(kop.btwsysteemID, eigen ? a.btwsysteemID : d.btwsysteemID);
        // Must follow the same precedence as systemUnder one line up, or the text would name a
        // different system than the key.
        systeemCode = kop.btwsysteemID ? kop.btwsysteemCode : eigen ? a.btwsysteemCode : d.btwsysteemCode;
        code = eigen ? a.btwcodesID : d.btwcodesID;
        codeText = eigen ? a.btwcode : d.btwcode;
        // No code anywhere is not an error: the line simply stays without VAT and without a
        // message. A header code text without a key does get the message, in the branch further
        // down.
        lookUp = code.has_value();
        b.onderKop = kop.btwsysteemID.has_value();
    }
    if (!lookUp)
        return b;
    if (code)
        b.rate = rateOnDate(c, datum, systeem, *code, meldingen);
    else
        meldingen.push_back({kFoutieveInvoer, kRateTitle, Icon::Information});
    if (b.rate) {
        b.btw.btwvoetenPerCodeID = b.rate->id;
        b.btw.btwsysteemID = b.rate->systeemID;
        // The row found may have no system although one was asked for, so the text is kept only
        // when the row itself has one.
        b.btw.btwsysteemCode = b.rate->systeemID ? systeemCode : QString();
        b.btw.btwcodesID = code;
        b.btw.btwcode = codeText;
    }
    return b;
}

// A prepared line of a further supplier account: the account and the rate valid on the
// date, no amount; the VAT lines it needs are put at the top when missing.
void prepareLine(db::Connection& c, QVector<InkoopLijn>& lijnen, const QString& nr, const TotaalInvoer& in, const VatDefaults& d,
                 QVector<Melding>& meldingen)
{
    const std::optional<Rekening> a = ValidateAccount(c, nr, d.lengteRekeningnr, meldingen);
    if (!a)
        return;
    InkoopLijn l;
    l.rekeningenID = a->id;
    l.rekeningnr = a->rekeningnr;
    l.omschrijving = a->omschrijving;
    const Bron b = lineSource(c, in, *a, in.datum, d, meldingen);
    const std::optional<RateRow>& rate = b.rate;
    b.btw.applyTo(l);
    // The account line goes in before the VAT lines are looked for, so the search also sees this
    // line: an account that is itself the VAT account is not added twice.
    lijnen.push_back(l);

    const bool verlegd = rate && rate->rate != 0 && rate->systeemID;
    // Without a row under the system there is no VAT of any kind to prepare.
    if (b.onderKop && !rate)
        return;
    std::optional<Rekening> aftrek;
    // Without reverse charge, also when no rate was found, the fixed 411 account is prepared.
    // Under reverse charge the account comes from the rate row, and if it names none no deductible
    // line is made.
    if (!verlegd) {
        aftrek = ValidateAccount(c, fixedAccount("41100000", d.lengteRekeningnr), d.lengteRekeningnr, meldingen);
    } else if (rate->aftrekbareID) {
        aftrek = Rekening{};
        aftrek->id = *rate->aftrekbareID;
        aftrek->rekeningnr = rate->aftrekbareNr;
        aftrek->omschrijving = rate->aftrekbareOmschrijving;
    }
    bool inserted = false;
    if (aftrek && findAccount(lijnen, aftrek->id) < 0) {
        lijnen.insert(0, vatLine(aftrek->id, aftrek->rekeningnr, aftrek->omschrijving));
        inserted = true;
    }
    // The due line comes directly below a deductible line inserted just now, otherwise at the very
    // top. Several accounts sharing the same VAT accounts thus get one pair of VAT lines.
    if (verlegd && rate->verschuldigdeID && findAccount(lijnen, *rate->verschuldigdeID) < 0)
        lijnen.insert(inserted ? 1 : 0, vatLine(*rate->verschuldigdeID, rate->verschuldigdeNr, rate->verschuldigdeOmschrijving));
}

} // namespace

// Without a rate row nothing is written, so VAT data already on the line stays as it was.
void LijnBtw::applyTo(InkoopLijn& l) const
{
    if (!btwvoetenPerCodeID)
        return;
    l.btwvoetenPerCodeID = btwvoetenPerCodeID;
    l.btwsysteemID = btwsysteemID;
    l.btwsysteemCode = btwsysteemCode;
    l.btwcodesID = btwcodesID;
    l.btwcode = btwcode;
}

LijnBtw NewLineVat(db::Connection& c, const KopBtw& kop, const Rekening& a, const QDate& datum, const VatDefaults& d,
                   QVector<Melding>& meldingen)
{
    return lineSource(c, kop, a, datum, d, meldingen).btw;
}

// Books the document total on the main account and prepares lines for the supplier's further
// accounts, added after the lines already there. An empty total or supplier stops it at once with
// the field to focus; a missing main account only gives a message and the further accounts still
// follow.
TotaalUit ComputeCounterBookings(db::Connection& c, const QVector<InkoopLijn>& lijnen, const TotaalInvoer& in, const VatDefaults& d)
{
    TotaalUit out;
    out.lijnen = lijnen;
    auto tell = [&](const QString& text) { out.meldingen.push_back({text, QStringLiteral("Berekenen"), Icon::Information}); };
    if (in.bedrag.trimmed().isEmpty()) {
        tell(QStringLiteral("Totaal bedrag moet eerst ingevuld worden"));
        out.focus = Focus::Bedrag;
        return out;
    }
    if (in.leveranciersID.trimmed().isEmpty()) {
        tell(QStringLiteral("Leverancier moet eerst ingevuld worden"));
        out.focus = Focus::Naam;
        return out;
    }
    // An account in the header goes before the dossier's default purchase account.
    const QString hoofd = !in.rekeningnr.isEmpty() ? in.rekeningnr : d.rekeningnr_Inkoop;
    if (hoofd.isEmpty()) {
        tell(QStringLiteral("Vul het rekeningnr voor de tegenboeking in via :\r\n    a) Parameters \r\n    b) Leveranciers \r\n"
                            "    c) hier in het veld Rekeningnr "));
    } else {
        // Read only where it is split: without a main account the further accounts are
        // prepared whatever the total holds.
        const std::optional<double> totaal = core::ReadAmount(in.bedrag.trimmed());
        if (!totaal)
            throw db::Error(db::err::Generic, QStringLiteral("Het bedrag is geen getal"));
        qint32 rateID = 0;
        if (!in.btwcode.isEmpty()) {
            // A code without a valid rate leaves rateID at 0. After the message, Bereken then
            // falls back to the code of the account or of the dossier.
            std::optional<core::VatRateRow> row;
            if (in.btwcodesID && in.datum.isValid())
                row = core::GetBTWvoet_Inkoop(c, in.datum, in.btwsysteemID, *in.btwcodesID);
            if (row)
                rateID = row->id;
            else
                out.meldingen.push_back({kFoutieveInvoer, kRateTitle, Icon::Information});
        }
        // `false` marks the total as including VAT.
        const BerekenUit b = Bereken(c, out.lijnen, {false, *totaal, hoofd, in.datum, rateID, in.btwsysteemID}, d);
        out.meldingen += b.meldingen;
    }
    // All numbers are read before any line is prepared. If one account no longer exists, the
    // result carries the error and no prepared lines, though the main account's lines are already
    // in it.
    QStringList verder;
    for (const std::optional<qint32>& id : in.rekeningenID) {
        if (!id)
            continue;
        const db::Value nr = c.scalar(QStringLiteral("SELECT Rekeningnr FROM Rekeningen WHERE RekeningenID = ?"), {*id});
        if (nr.isNullOrEmpty()) {
            out.fout = db::Error(db::err::RowNotFound, QStringLiteral("Rekening %1 bestaat niet meer").arg(*id));
            return out;
        }
        verder << nr.toString();
    }
    for (const QString& nr : verder)
        prepareLine(c, out.lijnen, nr, in, d, out.meldingen);
    return out;
}

// Rebuilds the VAT lines from the entered lines, whose amounts count as net. The result is a new
// list; the caller's lines are not touched, and a database error in any line gives them back
// unchanged with `changed` false.
BtwUit ComputeVatLines(db::Connection& c, const QVector<InkoopLijn>& lijnen, const QDate& datum, const KopBtw& kop,
                       const VatDefaults& d)
{
    BtwUit out;
    out.lijnen = lijnen;
    if (lijnen.isEmpty())
        return out;
    // A line counts as entered once it has an account or an amount; the others are dropped.
    QVector<InkoopLijn> entered;
    for (const InkoopLijn& l : lijnen)
        if (l.rekeningenID || l.bedrag)
            entered.push_back(l);
    out.changed = true;
    out.lijnen = entered;
    if (entered.isEmpty()) {
        out.changed = entered.size() != lijnen.size();
        return out;
    }
    QVector<InkoopLijn> result;
    for (const InkoopLijn& l : entered) {
        // Existing VAT lines are left out because Bereken makes them again; keeping them would
        // book the VAT twice.
        if (l.rekeningnr.isEmpty() || l.isVatLine())
            continue;
        if (!l.bedrag) {
            result.push_back(l);
            continue;
        }
        // A fresh list for each line, so netIndex points straight into it and the new lines can
        // take the place of the entered one.
        QVector<InkoopLijn> made;
        const BerekenUit b =
            Bereken(c, made, {true, *l.bedrag, l.rekeningnr, datum, l.btwvoetenPerCodeID.value_or(0), kop.btwsysteemID}, d);
        out.meldingen += b.meldingen;
        if (b.failed) {
            out.lijnen = lijnen;
            out.changed = false;
            return out;
        }
        // When the account is refused, or no rate or net line results, the entered line stays as
        // it was instead of disappearing.
        if (b.appended == 0 || b.netIndex < 0) {
            result.push_back(l);
            continue;
        }
        InkoopLijn& net = made[b.netIndex];
        // Only the net line inherits the stored key and the data Bereken does not know: cost
        // centre, quantity, investment. The key keeps it tied to its stored row, while the VAT,
        // private and non-deductible lines around it are new.
        net.inkoopboekDetailID = l.inkoopboekDetailID;
        net.info = l.info;
        net.kostenplaatsenID = l.kostenplaatsenID;
        net.kostenplaatsCode = l.kostenplaatsCode;
        net.aantal = l.aantal;
        net.eenhedenID = l.eenhedenID;
        net.eenheid = l.eenheid;
        net.investeringenID = l.investeringenID;
        net.investeringOmschrijving = l.investeringOmschrijving;
        net.methode = l.methode;
        net.aantalJaar = l.aantalJaar;
        net.proRata = l.proRata;
        result += made;
    }
    out.lijnen = result;
    return out;
}

// What is still to be booked: a total of 121,00 against lines of 100,00 gives 21,00, and lines
// above the total give a negative result. No value means the total does not read as an amount;
// empty line amounts count as 0.
std::optional<double> Verschil(const QString& bedrag, const QVector<InkoopLijn>& lijnen, int decimals)
{
    const std::optional<double> t = core::ReadAmount(bedrag.trimmed());
    if (!t)
        return std::nullopt;
    double som = 0;
    for (const InkoopLijn& l : lijnen)
        som += l.bedrag.value_or(0);
    // Rounding comes after the subtraction, so the small errors of adding doubles do not show up
    // as a difference when the lines do add up.
    return money(*t - som, decimals).toDouble();
}

} // namespace purchase
