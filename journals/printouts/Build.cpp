/*
 * Turns the selections of the journal print screens into filled reports. Each builder picks a
 * report definition, writes the heading texts, runs a query over the chosen range through fill,
 * and ties report fields to result columns. The range reaches a report twice, as heading text and
 * as query limits, and both must describe the same selection. Book year, dossier name and the
 * month and date formats come from core::g, so these must be set before a builder is called.
 */
#include "journals/printouts/Build.h"

#include "core/Amount.h"
#include "core/Globals.h"
#include "journals/printouts/Queries.h"
#include "platform/db/Connection.h"
#include "platform/report/Report.h"
#include "reportdefs/crDagboeken.h"

namespace printouts {

namespace {

// A typed invoice-number bound: empty leaves the end open, other text that is no whole number
// is refused as the numeric parameter would refuse it.
std::optional<qint32> bound(const QString& t)
{
    if (t.trimmed().isEmpty())
        return std::nullopt;
    // Blank text has already returned as an open end, so a missing number here means unreadable
    // input: "12" gives 12, "12a" throws. Callers must expect db::Error from the journal builders
    // even before a query runs.
    const std::optional<qint32> n = core::ReadWholeNumber(t);
    if (!n)
        throw db::Error(13, QStringLiteral("Typen komen niet overeen"));
    return n;
}

// Takes the first character of the month format that is not a letter: "MM/yyyy" gives "/", while
// "yyyyMM" has none and falls back to "-".
QString monthSeparator()
{
    for (QChar ch : core::g.gstrMaandFormaat)
        if (!ch.isLetter())
            return QString(ch);
    return QStringLiteral("-");
}

// Sortering 0 selects by month, any other value by invoice number. Only the ends in use are
// filled, so unreadable invoice text left behind in a month selection is never parsed and cannot
// throw.
JournalRange rangeOf(const JournalInputs& in)
{
    JournalRange r;
    r.dagboekenID = in.mlngDagboekenID;
    r.perMaand = in.mintSortering == 0;
    r.boekjaar = core::g.gintBoekjaar;
    if (r.perMaand) {
        r.vanMaand = in.mdteVanMaand;
        r.totMaand = in.mdteTotMaand;
    } else {
        r.van = bound(in.mstrVanFactuurnr);
        r.tot = bound(in.mstrTotFactuurnr);
    }
    return r;
}

// Unlike the invoice journals, this copies both the months and the numbers whatever the sorting
// is; perMaand tells which pair applies. The numbers are not parsed from text here, so bound is
// not needed.
JournalRange rangeOf(const MiscInputs& in)
{
    JournalRange r;
    r.dagboekenID = in.mlngDagboekenID;
    r.perMaand = in.mintSortering == 0;
    r.boekjaar = core::g.gintBoekjaar;
    r.vanMaand = in.mdteVanMaand;
    r.totMaand = in.mdteTotMaand;
    r.van = in.mlngVanVolgnr;
    r.tot = in.mlngTotVolgnr;
    return r;
}

void setRange(report::Report& r, const QString& label, const QString& van, const QString& tot)
{
    r.SetText(reportdefs::kRangeLabel, label);
    r.SetText(reportdefs::kRangeVan, van);
    r.SetText(reportdefs::kRangeTot, tot);
}

// Must split on Sortering exactly as rangeOf does, or the heading would name another selection
// than the query uses. Invoice bounds are shown as typed, so an open end prints as blank.
void setJournalRange(report::Report& r, const JournalInputs& in)
{
    if (in.mintSortering != 0)
        setRange(r, QStringLiteral("Van factuurnr:"), in.mstrVanFactuurnr, in.mstrTotFactuurnr);
    else
        setRange(r, QStringLiteral("Van maand:"), in.mdteVanMaand.toString(core::g.gstrMaandFormaat),
                 in.mdteTotMaand.toString(core::g.gstrMaandFormaat));
}

// Works only for report fields named like their column: "Datum" is bound to "{ado.Datum}". Fields
// whose column has another name need their own SetUnboundFieldSource call.
void bind(report::Report& r, const QStringList& fields)
{
    for (const QString& f : fields)
        r.SetUnboundFieldSource(f, QStringLiteral("{ado.%1}").arg(f));
}

// The query text must be built with the dialect of the same connection that is passed here. Values
// travel separately in q.params.
void fill(db::Connection& c, report::Report& r, const Query& q)
{
    r.setQuery(c, q.sql, q.params);
}

// The journal's code from the first row, when there is one.
void setJournalCode(report::Report& r)
{
    // Reads the rows that fill loaded, so it has to run after it. Without a Code column or without
    // rows the text is left as the definition has it.
    const int col = r.rows().column(QStringLiteral("Code"));
    if (col >= 0 && r.rows().rowCount() > 0)
        r.SetText(reportdefs::kJournalCode, r.rows().value(0, col).toString());
}

} // namespace

std::shared_ptr<report::Report> BuildJournalPrint(db::Connection& c, const JournalInputs& in)
{
    const BookKind kind = bookKindOf(in.mintVerkoopOfInkoopboek);
    // The title distinguishes three kinds of book, but the layout and column names only two. This
    // one flag steers the definition, the column prefix and the extra field below, which must stay
    // in step.
    const bool sales = isSalesTables(kind);
    auto r = std::make_shared<report::Report>(reportdefs::crVer_InkoopboekAfdrukken(!sales));
    setJournalRange(*r, in);
    r->SetText(report::Definition::TitleText, kind == BookKind::Sales           ? QStringLiteral("Verkoopboek")
                                                  : kind == BookKind::DailyReceipts ? QStringLiteral("Dagontvangsten")
                                                                                    : QStringLiteral("Inkoopboek"));
    r->SetText(report::Definition::DossierText, core::g.gstrDossiernaam);
    // rangeOf is evaluated before fill is entered, so a bad invoice number throws while no query
    // has been started.
    fill(c, *r, JournalPrintQuery(c.dialect(), kind, rangeOf(in), monthSeparator()));
    // The amount and info columns carry the book's name: the sales tables give
    // "VerkoopboekMasterBedrag", the others "InkoopboekMasterBedrag".
    const QString p = sales ? QStringLiteral("Verkoopboek") : QStringLiteral("Inkoopboek");
    bind(*r, {QStringLiteral("Boekmaand"), QStringLiteral("Soort"), QStringLiteral("Factuurnr"), QStringLiteral("Datum"),
              QStringLiteral("Vervaldag"), QStringLiteral("Refnr"), QStringLiteral("Naam"), QStringLiteral("Rekeningnr"),
              QStringLiteral("Omschrijving"), QStringLiteral("BTWcode"), QStringLiteral("KostenplaatsCode"), p + QStringLiteral("MasterBedrag"),
              p + QStringLiteral("DetailInfo"), p + QStringLiteral("DetailBedrag"), p + QStringLiteral("MasterInfo")});
    if (!sales)
        bind(*r, {QStringLiteral("BTWsysteemCode")});
    return r;
}

// One definition serves all kinds of book here, so only the title and the query depend on the
// kind, and the field names need no prefix.
std::shared_ptr<report::Report> BuildJournalCentralisation(db::Connection& c, const JournalInputs& in)
{
    const BookKind kind = bookKindOf(in.mintVerkoopOfInkoopboek);
    auto r = std::make_shared<report::Report>(reportdefs::crVer_InkoopboekCentralisatie());
    setJournalRange(*r, in);
    r->SetText(report::Definition::TitleText, kind == BookKind::Sales           ? QStringLiteral("Centralisatie verkoopboek")
                                                  : kind == BookKind::DailyReceipts ? QStringLiteral("Centralisatie dagontvangsten")
                                                                                    : QStringLiteral("Centralisatie inkoopboek"));
    r->SetText(report::Definition::DossierText, core::g.gstrDossiernaam);
    fill(c, *r, JournalCentralisationQuery(c.dialect(), kind, rangeOf(in)));
    bind(*r, {QStringLiteral("Rekeningnr"), QStringLiteral("Omschrijving"), QStringLiteral("Debet"), QStringLiteral("Credit"),
              QStringLiteral("SumOfAantal")});
    return r;
}

std::shared_ptr<report::Report> BuildFinancialPrint(db::Connection& c, const FinancialInputs& in)
{
    auto r = std::make_shared<report::Report>(reportdefs::crFinancieelDagboekAfdrukken(in.mblnLiggend));
    r->SetText(report::Definition::DossierText, core::g.gstrDossiernaam);
    // The range is printed in the date format, not the month format, although the inputs are named
    // after months.
    setRange(*r, QStringLiteral("Van datum:"), in.mdteVanMaand.toString(core::g.gstrDatumFormaat),
             in.mdteTotMaand.toString(core::g.gstrDatumFormaat));
    fill(c, *r, FinancialPrintQuery(c.dialect(), {in.mlngDagboekenID, in.mdteVanMaand, in.mdteTotMaand}));
    setJournalCode(*r);
    // These report fields differ in name from their columns, if only in case as with Volgnr and
    // VOLGNR, so bind cannot be used for them.
    r->SetUnboundFieldSource(QStringLiteral("DatumMaster"), QStringLiteral("{ado.FinancieelMasterDatum}"));
    r->SetUnboundFieldSource(QStringLiteral("DatumDetail"), QStringLiteral("{ado.FinancieelDetailDatum}"));
    r->SetUnboundFieldSource(QStringLiteral("Naam"), QStringLiteral("{ado.NAAM}"));
    r->SetUnboundFieldSource(QStringLiteral("BedragDetail"), QStringLiteral("{ado.FinancieelDetailBedrag}"));
    r->SetUnboundFieldSource(QStringLiteral("BedragSubmaster"), QStringLiteral("{ado.FinancieelSubmasterBedrag}"));
    r->SetUnboundFieldSource(QStringLiteral("Volgnr"), QStringLiteral("{ado.VOLGNR}"));
    bind(*r, {QStringLiteral("Categorie"), QStringLiteral("NR"), QStringLiteral("FinancieelSubmasterID"), QStringLiteral("Info"),
              QStringLiteral("Uittrekselnr"), QStringLiteral("Dagsaldo")});
    // The same flag chose the definition above, and this field is bound for that layout only.
    if (in.mblnLiggend)
        bind(*r, {QStringLiteral("KostenplaatsCode")});
    return r;
}

std::shared_ptr<report::Report> BuildFinancialCentralisation(db::Connection& c, const FinancialInputs& in)
{
    auto r = std::make_shared<report::Report>(reportdefs::crFinancieelDagboekCentralisatie());
    r->SetText(report::Definition::DossierText, core::g.gstrDossiernaam);
    setRange(*r, QStringLiteral("Van datum:"), in.mdteVanMaand.toString(core::g.gstrDatumFormaat),
             in.mdteTotMaand.toString(core::g.gstrDatumFormaat));
    // Shared by the main query and the net amounts, so both cover the same journal and period.
    const DateRange range{in.mlngDagboekenID, in.mdteVanMaand, in.mdteTotMaand};
    fill(c, *r, FinancialCentralisationQuery(c.dialect(), range));
    setJournalCode(*r);
    r->SetUnboundFieldSource(QStringLiteral("Rekeningnr"), QStringLiteral("{ado.Rekeningnr}"));
    r->SetUnboundFieldSource(QStringLiteral("Debet"), QStringLiteral("{ado.DEBET}"));
    r->SetUnboundFieldSource(QStringLiteral("Credit"), QStringLiteral("{ado.CREDIT}"));
    r->SetUnboundFieldSource(QStringLiteral("Omschrijving"), QStringLiteral("{ado.Omschrijving}"));
    // Without the net amounts the subreport gets no rows and is not shown.
    if (in.mblnNetto) {
        // The subreport has its own rows and bindings; filling the main report does not supply
        // them. It is held by reference, so the changes land in r itself.
        report::Report& net = r->OpenSubreport(QStringLiteral("crFinancieelDagboekCentralisatieII"));
        fill(c, net, FinancialNetQuery(c.dialect(), range));
        bind(net, {QStringLiteral("Groep"), QStringLiteral("Omschrijving"), QStringLiteral("Bedrag")});
    }
    return r;
}

std::shared_ptr<report::Report> BuildMiscPrint(db::Connection& c, const MiscInputs& in)
{
    auto r = std::make_shared<report::Report>(reportdefs::crDiversDagboekAfdrukken());
    // Built once for both the heading and the query, so the two cannot disagree on the selection.
    // The label passed below is the one for sequence numbers.
    const JournalRange range = rangeOf(in);
    const RangeTexts t = rangeTexts(range, core::g.gstrMaandFormaat, QStringLiteral("Van volgnr:"));
    setRange(*r, t.label, t.van, t.tot);
    r->SetText(report::Definition::DossierText, core::g.gstrDossiernaam);
    fill(c, *r, MiscPrintQuery(c.dialect(), range));
    bind(*r, {QStringLiteral("Volgnr"), QStringLiteral("Datum"), QStringLiteral("Categorie"), QStringLiteral("NR"), QStringLiteral("NAAM"),
              QStringLiteral("DEBET"), QStringLiteral("CREDIT"), QStringLiteral("Info"), QStringLiteral("KostenplaatsCode")});
    return r;
}

std::shared_ptr<report::Report> BuildMiscCentralisation(db::Connection& c, const MiscInputs& in)
{
    auto r = std::make_shared<report::Report>(reportdefs::crDiversDagboek_Centralisatie());
    const JournalRange range = rangeOf(in);
    const RangeTexts t = rangeTexts(range, core::g.gstrMaandFormaat, QStringLiteral("Van volgnr:"));
    setRange(*r, t.label, t.van, t.tot);
    // The dossier name for either kind of selection.
    r->SetText(report::Definition::DossierText, core::g.gstrDossiernaam);
    fill(c, *r, MiscCentralisationQuery(c.dialect(), range));
    // Here the report fields themselves are spelled DEBET and CREDIT, so bind suffices, whereas
    // the financial centralisation has Debet and Credit and maps them by hand.
    bind(*r, {QStringLiteral("Rekeningnr"), QStringLiteral("Omschrijving"), QStringLiteral("DEBET"), QStringLiteral("CREDIT")});
    return r;
}

} // namespace printouts
