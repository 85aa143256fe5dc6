/*
 * Turns a selection of customers or suppliers into one SQL condition with bound parameters, and
 * into the matching order text. A caller takes its column expressions from standardColumns or
 * fills them in itself, then passes them with the selection to selectionWhere and selectionOrder.
 * selectionWhere starts from an empty condition and joins filters to it with AND, handing over
 * each text together with its values so that marks and values stay in step. A filter whose column
 * expression is empty is left out, but the range columns are used as given.
 */
#include "correspondence/selection/PartySelection.h"

#include "core/Amount.h"
#include "core/Checks.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"

namespace correspondence {

const QString kZ50 = QString(50, QLatin1Char('z'));

QString partyTable(Party p) { return p == Party::Klant ? QStringLiteral("Klanten") : QStringLiteral("Leveranciers"); }
QString partyKey(Party p) { return partyTable(p) + QStringLiteral("ID"); }

namespace {

// Only trailing blanks go. A leading blank stays, because in a group mask it holds a position and
// in a bound or an info text it is part of what is compared.
QString trimRight(QString t)
{
    while (!t.isEmpty() && t.back().isSpace())
        t.chop(1);
    return t;
}

// In SQL a NULL operand makes a whole || concatenation NULL, so columns that may be missing are
// read as '' before they are joined.
QString nz(const QString& col) { return QStringLiteral("COALESCE(%1, '')").arg(col); }

void add(ListCondition& w, const QString& sql, const db::Params& p = {})
{
    w.andAlso(ListCondition{sql, p});
}

// Appends the keys to `p` in the order of their marks: three keys give "?, ?, ?" and three values.
// The caller checks for an empty list first, as that would leave "IN ()".
QString keyList(const QVector<qint64>& keys, db::Params& p)
{
    QStringList marks;
    for (qint64 k : keys) {
        marks << QStringLiteral("?");
        p << k;
    }
    return marks.join(QStringLiteral(", "));
}

} // namespace

// A party without a country has a NULL LandCode, which is not equal to 'B', so it takes the ELSE
// branch: '' plus a blank plus "Nergens", which ltrim cuts to "Nergens". Range and sort both use
// this text, so Belgian parties are selected by postcode and others by country code first.
QString townText(const QString& party, const QString& landen, const QString& gemeenten)
{
    return QStringLiteral("ltrim(CASE WHEN %1.LandCode = 'B' THEN %2 || '  ' || %3 ELSE %4 || ' ' || %5 END)")
        .arg(landen, nz(gemeenten + QStringLiteral(".Postnr")), nz(gemeenten + QStringLiteral(".Gemeente")),
             nz(landen + QStringLiteral(".LandCode")), nz(party + QStringLiteral(".Woonplaats")));
}

// The contact columns stay empty here, so a selection by department or function has no effect
// until the caller fills them in. For suppliers the representative and discount columns stay empty
// too, since KlantenAdministratie is joined for customers only.
SelectionColumns standardColumns(Party p)
{
    const QString t = partyTable(p);
    SelectionColumns c;
    c.key = t + QStringLiteral(".") + partyKey(p);
    c.strippedNaam = t + QStringLiteral(".StrippedNaam");
    c.refnr = t + QStringLiteral(".Refnr");
    c.town = townText(t);
    c.landCode = QStringLiteral("Landen.LandCode");
    c.groep1 = t + QStringLiteral("Groepen1.Groep1");
    c.groep2 = t + QStringLiteral("Groepen2.Groep2");
    c.info = t + QStringLiteral(".Info");
    c.status = t + QStringLiteral(".Status");
    if (p == Party::Klant) {
        c.vertegenwoordiger = QStringLiteral("KlantenAdministratie.VertegenwoordigersID");
        c.korting1 = QStringLiteral("KlantenAdministratie.KortingsgroepenID");
        c.korting2 = QStringLiteral("KlantenAdministratie.KortingsgroepenID2");
    }
    return c;
}

qint64 statusNumber(const QString& text)
{
    const auto n = core::ReadWholeNumber(text.trimmed());
    if (!n)
        throw db::Error(13, QStringLiteral("Status: geen geheel getal (%1)").arg(text));
    return *n;
}

// The mask is cut on the right and upper-cased first, so "a?c " and "A?C" are the same mask. One
// "?" anywhere switches to testing by position, and a "*" in such a mask is then compared as an
// ordinary character.
ListCondition groupMask(const QString& mask, const QString& column, const db::Dialect& d)
{
    ListCondition w;
    const QString g = trimRight(mask).toUpper();
    if (g.isEmpty())
        return w;
    if (g.contains(QLatin1Char('?'))) {
        // Sixteen blanks are added before the cut to 16, so a short or NULL code still has a
        // character at each position. For "ABC" position 5 is a blank, and the mask "A?C?X" fails
        // there on its X.
        const QString padded = d.function(QStringLiteral("Left"),
                                          {nz(column) + QStringLiteral(" || ") + d.function(QStringLiteral("Space"), {QStringLiteral("16")}),
                                           QStringLiteral("16")});
        // Mid counts from 1 and the mask from 0: "A?C" tests position 1 for A and position 3 for
        // C. A letter at position 17 lies beyond the padded text and matches no code.
        for (int i = 0; i < g.size(); ++i) {
            if (g[i] == QLatin1Char('?'))
                continue;
            add(w, QStringLiteral("%1 = ?").arg(d.function(QStringLiteral("Mid"), {padded, QString::number(i + 1), QStringLiteral("1")})),
                {QString(g[i])});
        }
        return w;
    }
    QString like = g;
    like.replace(QLatin1Char('*'), QLatin1Char('%'));
    add(w, QStringLiteral("%1 LIKE ?").arg(column), {like});
    return w;
}

// Throws before any SQL runs when the order number is unknown or the status is no whole number.
// The error for an unknown order does not arise when one party is asked for, as that case returns
// first.
ListCondition selectionWhere(const PartySelection& s, const SelectionColumns& c, const db::Dialect& d)
{
    ListCondition w;
    if (s.partyID != 0) {
        add(w, c.key + QStringLiteral(" = ?"), {s.partyID});
        return w;
    }
    switch (s.sortering) {
    // The range is tested even when both names are empty: the lower bound is then the stripped
    // empty text and the upper one the fifty z alone. The z are added after stripping, so they
    // reach the comparison unchanged.
    case 0:
        add(w, QStringLiteral("%1 >= ? AND %1 <= ?").arg(c.strippedNaam),
            {core::StrippedStr(trimRight(s.vanNaam)), core::StrippedStr(trimRight(s.totNaam)) + kZ50});
        break;
    // Both numbers are inclusive and 0 does not mean open: with the defaults the range is 0 to 0.
    case 1:
        add(w, QStringLiteral("%1 >= ? AND %1 <= ?").arg(c.refnr), {qint64(s.vanRefnr), qint64(s.totRefnr)});
        break;
    case 2:
        add(w, QStringLiteral("%1 >= ? AND %1 <= ?").arg(c.town), {trimRight(s.vanWoonplaats), trimRight(s.totWoonplaats) + kZ50});
        break;
    case 3:                                 // no range of its own: the caller bounds a figure (the turnover)
        break;
    default:
        throw db::Error(5, QStringLiteral("Onbekende rangschikking %1").arg(s.sortering));
    }
    if (!s.landCode.isEmpty() && !c.landCode.isEmpty())
        add(w, c.landCode + QStringLiteral(" = ?"), {s.landCode});
    if (!c.groep1.isEmpty())
        w.andAlso(groupMask(s.groep1, c.groep1, d));
    if (!c.groep2.isEmpty())
        w.andAlso(groupMask(s.groep2, c.groep2, d));
    // Both sides are upper-cased, so the search for a part of the info text ignores case. The
    // sought text is bound, so an apostrophe as in "van 't" needs no escaping.
    const QString info = trimRight(s.info).toUpper();
    if (!info.isEmpty() && !c.info.isEmpty())
        add(w, QStringLiteral("%1 > 0").arg(d.function(QStringLiteral("Instr"),
                                                        {QStringLiteral("1"), d.function(QStringLiteral("UCase"), {nz(c.info)}),
                                                         QStringLiteral("?")})),
            {info});
    if (!s.contactAfdelingen.isEmpty() && !c.contactAfdeling.isEmpty()) {
        db::Params p;
        const QString marks = keyList(s.contactAfdelingen, p);
        add(w, QStringLiteral("%1 IN (%2)").arg(c.contactAfdeling, marks), p);
    }
    if (!s.contactFuncties.isEmpty() && !c.contactFunctie.isEmpty()) {
        db::Params p;
        const QString marks = keyList(s.contactFuncties, p);
        add(w, QStringLiteral("%1 IN (%2)").arg(c.contactFunctie, marks), p);
    }
    if (!s.status.trimmed().isEmpty() && !c.status.isEmpty())
        add(w, c.status + QStringLiteral(" = ?"), {statusNumber(s.status)});
    if (s.vertegenwoordigersID != 0 && !c.vertegenwoordiger.isEmpty())
        add(w, c.vertegenwoordiger + QStringLiteral(" = ?"), {s.vertegenwoordigersID});
    // The same key is tested on both discount columns and is therefore bound twice. Only korting1
    // is checked for being empty, so a caller that fills it must fill korting2 as well.
    if (s.kortingsgroepenID != 0 && !c.korting1.isEmpty())
        add(w, QStringLiteral("(%1 = ? OR %2 = ?)").arg(c.korting1, c.korting2), {s.kortingsgroepenID, s.kortingsgroepenID});
    // The IS NOT NULL is needed: a single NULL in the list of a NOT IN keeps the test from ever
    // being true, and the selection would come back empty.
    if (s.zonderDagontvangsten && s.party == Party::Klant && !c.key.isEmpty())
        add(w, QStringLiteral("%1 NOT IN (SELECT KlantenID_Dagontvangsten FROM ParametersBoekhouding "
                              "WHERE KlantenID_Dagontvangsten IS NOT NULL)")
                   .arg(c.key));
    return w;
}

// Order 3 has no range but still needs a sequence, so it falls to the default and sorts by name.
QString selectionOrder(const PartySelection& s, const SelectionColumns& c)
{
    if (s.partyID != 0)
        return {};
    switch (s.sortering) {
    case 1:
        return c.refnr;
    case 2:
        return c.town + QStringLiteral(", ") + c.strippedNaam;
    default:
        return c.strippedNaam;
    }
}

// The code is trimmed and upper-cased before the look-up, so "rep1" finds a stored "REP1". It is
// compared for equality, without wildcards.
std::optional<qint64> representativeKey(db::Connection& c, const QString& code)
{
    const QString u = code.trimmed().toUpper();
    if (u.isEmpty())
        return std::nullopt;
    const db::Value v = c.scalar(QStringLiteral("SELECT VertegenwoordigersID FROM Vertegenwoordigers WHERE Code = ?"), {u});
    if (v.isNull())
        return std::nullopt;
    return v.toLong();
}

} // namespace correspondence
