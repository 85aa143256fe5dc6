/*
 * Turns the entered months and account range into a sales or cost analysis with one row per
 * account and its share of the total. ReadAnalysisSelection gives either a selection or a refusal;
 * loadAnalysisSource fetches the sums for the selection, analysisRows merges them and adds the
 * percentages, and viewColumns picks the columns to show. The steps share fixed column names and
 * positions, so a column that moves in one must move in the others.
 */
#include "reports/analysis/Analysis.h"

#include "core/Money.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/Recordset.h"
#include "reports/ledger/MonthText.h"
#include "reports/ledger/PostingQuery.h"

#include <QStringList>

namespace reports::analysis {

namespace {

QString padded(const QString& text, int length)
{
    return padAccount(text.trimmed(), length, QLatin1Char('0'));
}

// Turns the error for an unreadable month into an empty result, so that the caller can name the
// field at fault. Exceptions of other types pass through.
std::optional<QDate> monthIn(const QString& text)
{
    try {
        return reports::monthOf(text);
    } catch (const db::Error&) {
        return std::nullopt;
    }
}

// Makes codes numeric: "0120" becomes 120, while an empty code or one such as "12A" becomes an
// empty value and not zero.
db::Value numberOrEmpty(const db::Value& v)
{
    if (v.isNullOrEmpty())
        return {};
    bool ok = false;
    const double d = v.toString().toDouble(&ok);
    return ok ? db::Value(d) : db::Value();
}

} // namespace

QString captionOf(Soort s)
{
    return s == Soort::Verkoop ? QStringLiteral("Verkoopsanalyse") : QStringLiteral("Kostenanalyse");
}

// The order goes with the numbers in viewColumns: 0 account, 1 group, 2 subgroup.
QStringList weergaveItems()
{
    return {QStringLiteral("op Rekeningnr"), QStringLiteral("Op Rekeninggroep"), QStringLiteral("op Rekeningsubgroep")};
}

AnalysisDefaults defaultsFor(Soort s, int lengteRekeningnr)
{
    // QString::left returns the whole text for a negative length, so the length is held at zero or
    // more. With length 6 the sales range is 700000 to 799999; above 8 the eight digits stay as
    // they are.
    const int n = qMax(0, lengteRekeningnr);
    if (s == Soort::Verkoop)
        return {QStringLiteral("70000000").left(n), QStringLiteral("79999999").left(n)};
    return {QStringLiteral("61000000").left(n), QStringLiteral("67999999").left(n)};
}

// Stops at the first month that cannot be read, the start month before the end month. The refusal
// carries the message, the title and the name of the box concerned.
std::variant<AnalysisSelection, AnalysisRefusal> ReadAnalysisSelection(const AnalysisEntered& e, int lengteRekeningnr)
{
    const QString title = captionOf(e.soort);
    const std::optional<QDate> van = monthIn(e.vanMaand);
    if (!van)
        return AnalysisRefusal{QStringLiteral("Van maand: geen geldige maand"), title, QStringLiteral("TxtVanMaand")};
    const std::optional<QDate> tot = monthIn(e.totMaand);
    if (!tot)
        return AnalysisRefusal{QStringLiteral("Tot maand: geen geldige maand"), title, QStringLiteral("TxtTotMaand")};
    AnalysisSelection s;
    s.soort = e.soort;
    s.vanMaand = *van;
    s.totMaand = *tot;
    s.vanRekeningnr = padded(e.vanRekeningnr, lengteRekeningnr);
    s.totRekeningnr = padded(e.totRekeningnr, lengteRekeningnr);
    s.weergave = e.weergave;
    return s;
}

namespace {

// Shared by analysisQuery and loadAnalysisSource, so that both select the same postings.
PostingFilter analysisFilter(const AnalysisSelection& s)
{
    PostingFilter f;
    f.vanMaand = s.vanMaand;
    f.totMaand = s.totMaand;    // booking months are first days: the last month is included
    f.vanRekeningnr = s.vanRekeningnr;
    f.totRekeningnr = s.totRekeningnr;
    f.onlyKinds = {PostingKind::SalesLine, PostingKind::PurchaseLine, PostingKind::BankOnAccount, PostingKind::MiscOnAccount};
    return f;
}

} // namespace

SqlText analysisQuery(const db::Dialect& d, const AnalysisSelection& s)
{
    return accountSumsQuery(d, analysisFilter(s));
}

report::Table loadAnalysisSource(db::Connection& c, const AnalysisSelection& s, int decimals)
{
    report::Table t;
    t.columns = QStringList{QStringLiteral("Rekeningnr"), QStringLiteral("Omschrijving"), QStringLiteral("Groep"),
                            QStringLiteral("RekeningGroepenOmschrijving"), QStringLiteral("Subgroep"),
                            QStringLiteral("RekeningSubgroepenOmschrijving"), QStringLiteral("Bedrag")};
    const bool verkoop = s.soort == Soort::Verkoop;
    // The sums per account as the ledger's engines give them: on a file dossier each table of
    // lines read once from the period's documents, not the query's joins from the account range.
    for (const AccountSums& a : accountSums(c, analysisFilter(s))) {
        // Each side is rounded to the currency's decimals before the subtraction, so the
        // difference is exact in whole units.
        const core::Money debet = core::Money::fromDouble(a.debet, decimals, core::RoundPolicy::HalfEven);
        const core::Money credit = core::Money::fromDouble(a.credit, decimals, core::RoundPolicy::HalfEven);
        // Sales count credit as positive, costs debit: debit 20 and credit 120 give 100 for sales
        // and -100 for costs.
        const core::Money bedrag = verkoop ? credit - debet : debet - credit;
        // An account without a group or subgroup has none, as the joins gave it.
        auto text = [](const QString& v) { return v.isNull() ? db::Value::null() : db::Value(v); };
        t.rows.push_back({a.rekeningnr, text(a.omschrijving), text(a.groep), text(a.groepOmschrijving), text(a.subgroep),
                          text(a.subgroepOmschrijving), db::Value(bedrag.toDouble())});
    }
    return t;
}

// Merges only neighbouring rows with the same account number, so the source must come grouped by
// account; an account that returns further down would get a second row.
report::Table analysisRows(const report::Table& source, int decimals)
{
    report::Table out;
    out.columns = QStringList{QStringLiteral("Rekeningnr"), QStringLiteral("Omschrijving"), QStringLiteral("Groep"),
                              QStringLiteral("RekeningGroepenOmschrijving"), QStringLiteral("Subgroep"),
                              QStringLiteral("RekeningSubgroepenOmschrijving"), QStringLiteral("Bedrag"), QStringLiteral("Percent")};
    const int cNr = source.column(QStringLiteral("Rekeningnr"));
    const int cBedrag = source.column(QStringLiteral("Bedrag"));
    // Sums in whole units of the currency, so that amounts netting to zero give exactly zero.
    QVector<core::Money> amounts;
    core::Money total = core::Money::zero(decimals);
    for (int i = 0; i < source.rows.size();) {
        const QVector<db::Value>& first = source.rows[i];
        const QString nr = first[cNr].toString();
        core::Money sum = core::Money::zero(decimals);
        // Moves the outer loop's index on. The first row always matches itself, so each pass takes
        // at least one row and the outer loop ends.
        for (; i < source.rows.size() && source.rows[i][cNr].toString() == nr; ++i)
            sum += core::Money::fromDouble(source.rows[i][cBedrag].toDouble(), decimals, core::RoundPolicy::HalfEven);
        auto col = [&](const char* name) { return first[source.column(QLatin1String(name))]; };
        // A description is kept only together with its code; without a group or subgroup both
        // cells stay empty.
        const bool groep = !col("Groep").isNullOrEmpty();
        const bool subgroep = !col("Subgroep").isNullOrEmpty();
        out.rows.push_back({numberOrEmpty(first[cNr]), col("Omschrijving"), groep ? numberOrEmpty(col("Groep")) : db::Value(),
                            groep ? col("RekeningGroepenOmschrijving") : db::Value(),
                            subgroep ? numberOrEmpty(col("Subgroep")) : db::Value(),
                            subgroep ? col("RekeningSubgroepenOmschrijving") : db::Value(), db::Value(sum.toDouble()), db::Value()});
        amounts.push_back(sum);
        total += sum;
    }
    // A zero total cannot be divided by, so the percentages stay empty. This also happens when
    // amounts cancel out, such as 50 and -50.
    if (total.isZero())
        return out;
    for (int r = 0; r < out.rows.size(); ++r) {
        // Hundredths of a percent: units * 10000 / total units, a half to the even neighbour.
        const core::Money p = core::Money::fromUnits(amounts[r].units(), 0).scaled(10000, total.units(), core::RoundPolicy::HalfEven);
        // Amounts of 100.00 and 200.00 give 10000 * 10000 / 30000, rounded to 3333, and 6667:
        // 33.33 and 66.67 percent. Each row is rounded by itself, so three equal amounts add up to
        // 99.99.
        out.rows[r][7] = db::Value(core::Money::fromUnits(p.units(), 2).toDouble());
    }
    return out;
}

// The first number of each pair is a position in the columns of analysisRows, where 6 is the
// amount and 7 the percentage. A view number other than 1 or 2 shows the accounts.
QVector<ViewColumn> viewColumns(int weergave)
{
    switch (weergave) {
    case 1: return {{2, 1000}, {3, 3600}, {6, 1200}, {7, 1000}};
    case 2: return {{4, 1000}, {5, 3600}, {6, 1200}, {7, 1000}};
    default: return {{0, 1000}, {1, 3600}, {6, 1200}, {7, 1000}};
    }
}

} // namespace reports::analysis
