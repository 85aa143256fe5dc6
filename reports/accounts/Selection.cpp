/*
 * Supplies the table names of the customer or supplier side and turns a party selection into SQL
 * conditions. A Side fills its names into a template, and AppendPartyFilter adds text and bound
 * values in step to a query under construction. That query must not have a WHERE yet, and must
 * already join the country, municipality and group tables the chosen conditions mention.
 */
#include "reports/accounts/Selection.h"

#include "core/Checks.h"
#include "platform/db/Dialect.h"

namespace reports::accounts {

namespace {

// Put behind an upper limit so that it takes in longer texts with the same beginning: up to "JAN"
// also covers "JANSSENS", which sorts before "JANzzz".
const QString kZ50 = QString(50, QLatin1Char('z'));

QString trimRight(QString t)
{
    while (!t.isEmpty() && t.back().isSpace())
        t.chop(1);
    return t;
}

// A mask with "?" tests each other position of the code filled with blanks to 16; any other
// mask is a LIKE pattern.
void appendMask(SqlText& out, const QString& mask, const QString& column, const db::Dialect& d)
{
    if (mask.isEmpty())
        return;
    const QString g = mask.toUpper();
    if (g.contains(QLatin1Char('?'))) {
        const QString padded = QStringLiteral("Left(COALESCE(%1, '') || Space(16), 16)").arg(column);
        // Mask "a?c" tests position 1 for A and position 3 for C. Code "ABCD" passes, as positions
        // beyond the mask are not looked at; code "AB" fails, since its third position is a blank.
        // A "*" in such a mask is compared as an ordinary character.
        for (int i = 0; i < g.size(); ++i) {
            if (g[i] == QLatin1Char('?'))
                continue;
            out.sql += QStringLiteral(" AND %1 = ? ").arg(d.function(QStringLiteral("Mid"), {padded, QString::number(i + 1), QStringLiteral("1")}));
            out.params << QString(g[i]);
        }
        return;
    }
    QString like = g;
    // "ab*" becomes "AB%". A party without a group has a null here and fails even the mask "*".
    like.replace(QLatin1Char('*'), QLatin1Char('%'));
    out.sql += QStringLiteral(" AND %1 LIKE ? ").arg(column);
    out.params << like;
}

} // namespace

Side Side::of(int k)
{
    if (k == 0)
        return {QStringLiteral("VerkoopboekMaster"), QStringLiteral("VerkoopboekMasterID"), QStringLiteral("Klanten"),
                QStringLiteral("KlantenID"), QStringLiteral("sp_KlantenRekening_Credit")};
    return {QStringLiteral("InkoopboekMaster"), QStringLiteral("InkoopboekMasterID"), QStringLiteral("Leveranciers"),
            QStringLiteral("LeveranciersID"), QStringLiteral("sp_LeveranciersRekening_Debet")};
}

QString Side::operator()(QString t) const
{
    // The braces keep {K}, {P} and {PK} apart, so the order of replacement does not matter, and
    // text already filled in passes through unchanged.
    t.replace(QLatin1String("{M}"), master).replace(QLatin1String("{K}"), key).replace(QLatin1String("{PK}"), partyKey)
        .replace(QLatin1String("{P}"), party).replace(QLatin1String("{S}"), pay);
    return t;
}

QString TownLine(const Side& s, const db::Dialect& d)
{
    if (d.isServer())
        return d.nocase(s(QStringLiteral("LTrim(dbo.fWoonplaats2(Landen.LandCode, Gemeenten.Postnr, Gemeenten.Gemeente, {P}.Woonplaats))")));
    // Without a country code the second form starts with a blank, which LTrim takes off: "NL
    // Breda" with the code, "Breda" without.
    return d.nocase(s(QStringLiteral("LTrim(IIf(Landen.LandCode='B',COALESCE(Gemeenten.Postnr,'') || '  ' || "
                                     "COALESCE(Gemeenten.Gemeente,''),COALESCE(Landen.LandCode,'') || ' ' || "
                                     "COALESCE({P}.Woonplaats,'')))")));
}

QString OpenMarker(const Side& s, const db::Dialect& d)
{
    // A null Openstaand is not "<> 0", so the file engine marks it "*".
    return d.isServer() ? s(QStringLiteral("dbo.fOpenstaand({M}.Openstaand)")) : s(QStringLiteral("IIf({M}.Openstaand<>0,' ','*')"));
}

// Each path begins with a WHERE, which lets this function and its callers add further conditions
// with AND.
void AppendPartyFilter(SqlText& out, const PartyFilter& f, const Side& s, const db::Dialect& d)
{
    if (f.klantenID != 0) {
        out.sql += s(QStringLiteral(" WHERE {P}.{PK} = ?"));
        out.params << f.klantenID;
    } else {
        switch (f.sortering) {
        case 1:
            out.sql += s(QStringLiteral(" WHERE {P}.Refnr >= ? AND {P}.Refnr <= ?"));
            out.params << f.vanRefnr << f.totRefnr;
            break;
        case 2: {
            const QString t = TownLine(s, d);
            out.sql += QStringLiteral(" WHERE %1 >= ? AND %1 <= ?").arg(t);
            // Trailing blanks must go before the z's are added: "Gent   zzz" would sort before
            // "Gentbrugge" and shut it out.
            out.params << trimRight(f.vanWoonplaats) << trimRight(f.totWoonplaats) + kZ50;
            break;
        }
        default:
            out.sql += s(QStringLiteral(" WHERE {P}.StrippedNaam >= ? AND {P}.StrippedNaam <= ?"));
            // Both limits are stripped like the column they are compared with; the z's come after
            // the stripping.
            out.params << core::StrippedStr(trimRight(f.vanNaam)) << core::StrippedStr(trimRight(f.totNaam)) + kZ50;
            break;
        }
    }
    if (f.betalingsvoorwaardenID != 0) {
        out.sql += s(QStringLiteral(" AND {P}.BetalingsvoorwaardenID = ?"));
        out.params << f.betalingsvoorwaardenID;
    }
    // The payment term above also narrows a single party, the group masks do not.
    if (f.klantenID == 0) {
        appendMask(out, f.groep1, s(QStringLiteral("{P}Groepen1.Groep1")), d);
        appendMask(out, f.groep2, s(QStringLiteral("{P}Groepen2.Groep2")), d);
    }
}

} // namespace reports::accounts
