/*
 * Builds the layouts for printing customer or supplier accounts, in detail, totalled per party, by
 * age of the debt, or as plain lists of open items. Most functions only describe columns, groups
 * and sums; the handlers they attach run later, when sections are formatted, and set markers,
 * computed texts or suppression. The layout of crAfdrukkenRekeningen3 also needs two columns that
 * AfdrukkenRekeningen3Totals adds to the document rows from the payment rows. Its payments print
 * through the subreport crAfdrukkenRekeningen4, linked on MasterID.
 */
#include "reportdefs/crAfdrukkenRekeningen.h"

#include "core/Money.h"
#include "platform/report/Report.h"

#include <QHash>
#include <QLocale>

namespace reportdefs {

using report::Format;

namespace {

// The label has a default text, but PeriodeText gets none here, so the period itself has to be
// filled in by whoever prints the report.
void periodHeader(report::Definition& d)
{
    d.reportHeader.height = 6;
    d.reportHeader.textObject(PeriodeLabelText, 0, 0, 24, QStringLiteral("Tot maand:")).bold();
    d.reportHeader.textObject(PeriodeText, 26, 0, 60);
}

// Adds the party group, so it must run before any groupSum(0, ...) or groups[0] in the calling
// function. With bank set, the bank number goes at 130, just right of the phone number, which ends
// at 129.
void partyHeader(report::Definition& d, bool bank)
{
    report::Group& g = d.group("Partij", "{ado.Refnr}");
    g.header.keepWithNext = true;
    g.header.field("Refnr", "{ado.Refnr}", 0, 0.5, 15).left().bold();
    g.header.field("Naam", "{ado.Naam}", 17, 0.5, 80).bold();
    g.header.field("Telefoonnr", "{ado.Telefoonnr}", 99, 0.5, 30);
    if (bank)
        g.header.field("Banknr", "{ado.Banknr}", 130, 0.5, 50);
}

// The payment's days past the document's due date, right of the document's open amount and
// its marker, under a heading of its own.
constexpr double kVervallenX = 224, kVervallenW = 22;

// Tells a missing amount from a real 0; the format handlers ask this before they compare. It tests
// only that the value is filled, not its type.
bool isNumber(const db::Value& v)
{
    return !v.isNullOrEmpty();
}

core::Money two(double x)
{
    return core::Money::fromDouble(x, 2, core::RoundPolicy::HalfEven);
}

// Gives ready-made text for a text object, with Belgian separators: 1234.5 becomes "1.234,50".
QString amountText(double x)
{
    return QLocale(QLocale::Dutch, QLocale::Belgium).toString(x, 'f', 2);
}

} // namespace

// Each row carries a document together with the payment fields, so one flat list is enough here
// and no subreport is used, unlike in crAfdrukkenRekeningen3.
report::Definition crAfdrukkenRekeningen1()
{
    report::Definition d("crAfdrukkenRekeningen1", QStringLiteral("Rekeningen"));
    d.landscape();
    periodHeader(d);
    partyHeader(d, true);
    // The field holds a full date but stands for a booking month, so two dates in the same month
    // print alike.
    d.column("Boekmaand", QStringLiteral("Maand"), 16, Format::Date).as([](const db::Value& v) {
        return v.isNullOrEmpty() ? QString() : v.toDate().toString(QStringLiteral("MM-yyyy"));
    });
    d.column("Soort", QStringLiteral("S"), 5);
    d.column("Factuurnr", QStringLiteral("Nr"), 14, Format::Number);
    d.column("Datum", QStringLiteral("Datum"), 19, Format::Date);
    d.column("Vervaldag", QStringLiteral("Vervaldag"), 19, Format::Date);
    d.column("Info", QStringLiteral("Info"), 40);
    d.column("Bedrag", QStringLiteral("Bedrag"), 24, Format::Amount);
    d.column("Openst", QStringLiteral("O"), 4);
    d.column("BedragBetaald", QStringLiteral("Betaald"), 24, Format::Amount).zeroBlank();
    d.column("DatumBetaald", QStringLiteral("Betaald op"), 19, Format::Date);
    d.column("Code", QStringLiteral("Dagboek"), 14);
    d.column("Volgnr", QStringLiteral("Volgnr"), 12, Format::Number);
    d.column("InfoBetaald", QStringLiteral("Info betaling"), 34);
    // Index 0 is the party group that partyHeader added above.
    d.groupSum(0, "Bedrag");
    d.groupSum(0, "BedragBetaald");
    // Saldo has no column of its own. Its sum borrows the position of InfoBetaald, and its label
    // that of Code, where this footer has no other sum.
    report::Item& saldo = d.groups[0].footer.sum("Saldo", "{ado.Saldo}", d.columnX("InfoBetaald"), 0.8, 30);
    saldo.amount();
    d.groups[0].footer.label(QStringLiteral("Saldo:"), d.columnX("Code"), 0.8, 24).bold();
    return d;
}

// Prints one line per party. The detail rows are suppressed but still feed the sums; the columns
// serve for the headings and for the positions the footer fields take from columnX.
report::Definition crAfdrukkenRekeningenGetotaliseerd1()
{
    report::Definition d("crAfdrukkenRekeningenGetotaliseerd1", QStringLiteral("Rekeningen , getotaliseerd"));
    periodHeader(d);
    report::Group& g = d.group("Partij", "{ado.Refnr}");
    // The footer fields are called Refnr and Naam, so these columns carry other names and bind to
    // the data through an explicit expression.
    d.column("RefnrKolom", QStringLiteral("Nr"), 15, Format::Number, "{ado.Refnr}");
    d.column("NaamKolom", QStringLiteral("Naam"), 70, Format::Text, "{ado.Naam}");
    d.column("Bedrag", QStringLiteral("Bedrag"), 28, Format::Amount);
    d.column("BedragBetaald", QStringLiteral("Betaald"), 28, Format::Amount);
    d.column("Saldo", QStringLiteral("Saldo"), 28, Format::Amount);
    d.details.suppress = true;
    g.header.height = 0;
    g.footer.height = 4.5;
    g.footer.field("Refnr", "{ado.Refnr}", d.columnX("RefnrKolom"), 0, 15).number();
    g.footer.field("Naam", "{ado.Naam}", d.columnX("NaamKolom"), 0, 70);
    g.footer.sum("SomBedrag", "{ado.Bedrag}", d.columnX("Bedrag"), 0, 28).amount();
    g.footer.sum("SomBetaald", "{ado.BedragBetaald}", d.columnX("BedragBetaald"), 0, 28).amount();
    g.footer.sum("SomSaldo", "{ado.Saldo}", d.columnX("Saldo"), 0, 28).amount();
    d.grandTotal("Saldo", QStringLiteral("Totaal"));
    return d;
}

// The payment lines printed under one document of crAfdrukkenRekeningen3. The positions are fixed
// numbers that follow that report's columns: with gaps of 2, its Datum starts at 16 + 5 + 14 + 3 *
// 2 = 41, the x of DatumBetaald here. Changing a column width or the order there means moving
// these fields too.
report::Definition crAfdrukkenRekeningen4()
{
    report::Definition d("crAfdrukkenRekeningen4", {}, false);
    d.details.height = 4;
    // under the date, due date, text and paid columns of the document line
    d.details.field("DatumBetaald", "{ado.DatumBetaald_detail}", 41, 0, 19).date();
    d.details.field("Code", "{ado.Code}", 62, 0, 12);
    d.details.field("Volgnr", "{ado.Volgnr}", 74, 0, 8).number();
    d.details.field("InfoBetaald", "{ado.InfoBetaald}", 85, 0, 54);
    d.details.field("Betaald", "{ado.Betaald}", 167, 0, 24).amount();
    d.details.field("Vervallen", "{ado.Vervallen}", kVervallenX, 0, kVervallenW).number();
    d.details.field("MasterID", "{ado.MasterID}", 0, 0, 0).hidden();
    return d;
}

// Needs rows that have TotaalBetaald and Rest, which AfdrukkenRekeningen3Totals adds. The
// parameter openstaand leaves the layout alone and only decides whether documents without any
// amount are dropped while printing.
report::Definition crAfdrukkenRekeningen3(bool openstaand)
{
    report::Definition d("crAfdrukkenRekeningen3", QStringLiteral("Rekeningen"));
    d.landscape();
    periodHeader(d);
    report::Group& g = d.group("Partij", "{ado.Refnr}");
    g.header.keepWithNext = true;
    g.header.field("StrippedNaam", "{ado.StrippedNaam}", 0, 0, 0).hidden();
    g.header.field("Refnr", "{ado.Refnr}", 0, 0.5, 15).left().bold();
    g.header.field("Naam", "{ado.Naam}", 17, 0.5, 80).bold();
    g.header.field("Telefoonnr", "{ado.Telefoonnr}", 99, 0.5, 30);
    g.header.field("IBAN", "{ado.IBAN}", 131, 0.5, 60);
    g.header.field("BIC", "{ado.BIC}", 193, 0.5, 30);

    // "Section12": one document
    d.column("Boekmaand", QStringLiteral("Maand"), 16, Format::Date).as([](const db::Value& v) {
        return v.isNullOrEmpty() ? QString() : v.toDate().toString(QStringLiteral("MM-yyyy"));
    });
    d.column("Soort", QStringLiteral("S"), 5);
    d.column("Factuurnr", QStringLiteral("Nr"), 14, Format::Number);
    d.column("Datum", QStringLiteral("Datum"), 19, Format::Date);
    d.column("Vervaldag", QStringLiteral("Vervaldag"), 19, Format::Date);
    d.column("Info", QStringLiteral("Info"), 56);
    d.column("Bedrag", QStringLiteral("Bedrag"), 24, Format::Amount);
    d.column("TotaalBetaald", QStringLiteral("Betaald"), 24, Format::Amount);
    d.column("Rest", QStringLiteral("Open"), 24, Format::Amount);
    // Starts as a space and is set again for each document by the handler below. Rest is 24 wide,
    // so an offset of 25 puts the marker just past it.
    d.details.textObject("Markering", d.columnX("Rest") + 25, 0, 4, QStringLiteral(" "));
    // The heading of the payments' days past due, which print under it.
    if (const report::Item* kop = d.find(QStringLiteral("Rest_Kop"))) {
        // Takes the height and font of the Rest heading so that both stand on one line. Position
        // and width are the constants that the Vervallen field of crAfdrukkenRekeningen4 also
        // uses, which keeps the heading above its numbers. Without a Rest heading this one is left
        // out.
        report::Item& h = d.pageHeader.label(QStringLiteral("Dagen te laat"), kVervallenX, kop->y, kVervallenW, report::Align::Right);
        h.font = kop->font;
        h.name = VervallenKopText;
    }
    d.details.field("MasterID", "{ado.MasterID}", 0, 0, 0).hidden();
    d.details.subreport("crAfdrukkenRekeningen4", 0, 0);
    // Both link expressions name MasterID: the subreport shows the payments whose MasterID equals
    // that of the document being printed.
    d.subreport("crAfdrukkenRekeningen4", crAfdrukkenRekeningen4(), "{ado.MasterID}", "{ado.MasterID}");
    // The flag is captured by value because the handler outlives this call.
    d.details.onFormat = [openstaand](report::FormatContext& c) {
        // Start each document as visible, so that the outcome depends on its own amounts alone.
        c.suppress = false;
        const db::Value bedrag = c.objectValue(QStringLiteral("Bedrag"));
        const db::Value betaald = c.objectValue(QStringLiteral("TotaalBetaald"));
        const db::Value rest = c.objectValue(QStringLiteral("Rest"));
        // Compared in whole cents: 100.004 against 100 counts as settled. A missing amount on
        // either side never does, and neither does an overpayment such as 120 on 100.
        const bool settled = isNumber(bedrag) && isNumber(betaald) && two(bedrag.toDouble()) == two(betaald.toDouble());
        c.setText(QStringLiteral("Markering"), settled ? QStringLiteral("*") : QStringLiteral(" "));
        // Being settled is not enough to drop a document: 100 with 100 paid keeps its line and
        // gets the star. Only a document whose amount and rest are both 0 goes. The plain
        // comparison with 0 relies on Rest having been rounded to cents in WithPaidTotals.
        if (openstaand && isNumber(bedrag) && isNumber(rest) && bedrag.toDouble() == 0 && rest.toDouble() == 0)
            c.suppress = true;
    };

    // "Section9": the party's totals
    g.footer.height = 6;
    // The length runs from the left edge of Bedrag to the right edge of Rest, which is 24 wide, so
    // the line spans the three sums.
    g.footer.line(d.columnX("Bedrag"), 0.5, d.columnX("Rest") + 24 - d.columnX("Bedrag"));
    g.footer.label(QStringLiteral("Totaal:"), d.columnX("Info"), 1, 30).bold();
    g.footer.sum("SomBedrag", "{ado.Bedrag}", d.columnX("Bedrag"), 1, 24).amount().bold();
    g.footer.sum("SomBetaald", "{ado.TotaalBetaald}", d.columnX("TotaalBetaald"), 1, 24).amount().bold();
    g.footer.sum("SomRest", "{ado.Rest}", d.columnX("Rest"), 1, 24).amount().bold();
    g.footer.onFormat = [](report::FormatContext& c) {
        const db::Value a = c.objectValue(QStringLiteral("SomBedrag")), b = c.objectValue(QStringLiteral("SomBetaald")),
                        r = c.objectValue(QStringLiteral("SomRest"));
        // The totals are hidden only when all three are present and 0. A party with 100 billed and
        // 100 paid still gets its line, though its rest is 0.
        c.suppress = isNumber(a) && isNumber(b) && isNumber(r) && a.toDouble() == 0 && b.toDouble() == 0 && r.toDouble() == 0;
    };
    return d;
}

namespace {

// The document rows with two columns more, worked out when a row is read: a printout of every
// document keeps no second copy of them.
class WithPaidTotals final : public report::Rows {
public:
    // The payments are added up here once and the reference is not kept, whereas the document rows
    // are shared and read on demand. The initializers use docs_, not documents, which is already
    // moved from; that works because docs_ is declared before the other members.
    WithPaidTotals(std::shared_ptr<const report::Rows> documents, const report::Rows& payments)
        : docs_(std::move(documents)), width_(docs_->columnCount()),
          master_(docs_->column(QStringLiteral("MasterID"))), bedrag_(docs_->column(QStringLiteral("Bedrag")))
    {
        const int pm = payments.column(QStringLiteral("MasterID")), pb = payments.column(QStringLiteral("Betaald"));
        // Without one of these columns the sums stay empty: each document then shows 0 paid and
        // its full amount as rest.
        if (pm >= 0 && pb >= 0)
            for (int i = 0; i < payments.rowCount(); ++i) {
                const db::Value m = payments.value(i, pm), b = payments.value(i, pb);
                // Payments without a document or an amount are skipped. Several payments on one
                // document add up under its key, so 40 and 60 give 100.
                if (!m.isNullOrEmpty() && !b.isNullOrEmpty())
                    paid_[m.toString()] += b.toDouble();
            }
    }
    int rowCount() const override { return docs_->rowCount(); }
    int columnCount() const override { return width_ + 2; }
    // The added columns follow the original ones: with 12 document columns, index 12 is
    // TotaalBetaald and 13 is Rest. The methods column and value use the same numbering, so the
    // three must change together.
    QString columnName(int column) const override
    {
        return column < width_ ? docs_->columnName(column)
               : column == width_ ? QStringLiteral("TotaalBetaald")
               : column == width_ + 1 ? QStringLiteral("Rest") : QString();
    }
    int column(const QString& name) const override
    {
        // Names in the wrapped rows go first, so a document column already called Rest would hide
        // the computed one. An unknown name gives -1.
        if (const int k = docs_->column(name); k >= 0)
            return k;
        if (name.compare(QLatin1String("TotaalBetaald"), Qt::CaseInsensitive) == 0)
            return width_;
        return name.compare(QLatin1String("Rest"), Qt::CaseInsensitive) == 0 ? width_ + 1 : -1;
    }
    db::Value value(int row, int column) const override
    {
        // Everything but the two added columns goes to the wrapped rows, including indexes out of
        // range, which they handle in their own way.
        if (column < width_ || column > width_ + 1 || row < 0 || row >= rowCount())
            return docs_->value(row, column);
        // The key must be the same text form of MasterID as in the constructor. A document without
        // payments is not in the table and gets 0.
        const double betaald = paid_.value(master_ >= 0 ? docs_->value(row, master_).toString() : QString(), 0.0);
        if (column == width_)
            return betaald;
        const db::Value b = bedrag_ >= 0 ? docs_->value(row, bedrag_) : db::Value();
        // Rounding removes the noise of the subtraction: 100.10 - 100 gives 0.10 and not
        // 0.0999999. A missing amount counts as 0, so a payment of 50 on it leaves a rest of -50.
        // TotaalBetaald above is returned unrounded.
        return two((b.isNullOrEmpty() ? 0.0 : b.toDouble()) - betaald).toDouble();
    }

private:
    // Keep this member first: the others are initialized from it. It also keeps the original rows
    // alive after the report has taken the wrapper in their place.
    std::shared_ptr<const report::Rows> docs_;
    int width_, master_, bedrag_;
    QHash<QString, double> paid_;
};

} // namespace

// Call this once both reports have their rows and before the documents are printed: payment rows
// that arrive later are not counted. A second call would wrap the wrapper, and the column names
// would still lead to the first totals.
void AfdrukkenRekeningen3Totals(report::Report& documents, const report::Report& payments)
{
    documents.setRows(std::make_shared<WithPaidTotals>(documents.sharedRows(), payments.rows()));
}

// The per-party summary whose balance is worked out while printing, because the rows supply Bedrag
// and Betaald but no balance field is read. Parties that come out at zero are left out.
report::Definition crAfdrukkenRekeningenGetotaliseerd3()
{
    report::Definition d("crAfdrukkenRekeningenGetotaliseerd3", QStringLiteral("Rekeningen"));
    periodHeader(d);
    report::Group& g = d.group("Partij", "{ado.Refnr}");
    d.column("RefnrKolom", QStringLiteral("Nr"), 15, Format::Number, "{ado.Refnr}");
    d.column("NaamKolom", QStringLiteral("Naam"), 70, Format::Text, "{ado.Naam}");
    d.column("Bedrag", QStringLiteral("Bedrag"), 28, Format::Amount);
    d.column("Betaald", QStringLiteral("Betaald"), 28, Format::Amount);
    // Serves only for the heading and the position of the balance. The details are suppressed, so
    // the Bedrag it is bound to does not print here.
    d.column("SaldoKolom", QStringLiteral("Saldo"), 28, Format::Amount, "{ado.Bedrag}");
    d.details.suppress = true;
    g.header.height = 0;
    g.header.field("StrippedNaam", "{ado.StrippedNaam}", 0, 0, 0).hidden();
    // "Section9": the party's line
    g.footer.height = 4.5;
    g.footer.field("Refnr", "{ado.Refnr}", d.columnX("RefnrKolom"), 0, 15).number();
    g.footer.field("Naam", "{ado.Naam}", d.columnX("NaamKolom"), 0, 70);
    g.footer.sum("SomBedrag", "{ado.Bedrag}", d.columnX("Bedrag"), 0, 28).amount();
    g.footer.sum("SomBetaald", "{ado.Betaald}", d.columnX("Betaald"), 0, 28).amount();
    g.footer.textObject("Saldo", d.columnX("SaldoKolom"), 0, 28).right();
    g.footer.onFormat = [](report::FormatContext& c) {
        const db::Value a = c.objectValue(QStringLiteral("SomBedrag")), b = c.objectValue(QStringLiteral("SomBetaald"));
        // Both sums are rounded before the subtraction, so the zero test is exact: 1500 and 250.50
        // print "1.249,50", while 250 and 250 suppress the party's line.
        const core::Money saldo = two(a.toDouble()) - two(b.toDouble());
        c.setText(QStringLiteral("Saldo"), amountText(saldo.toDouble()));
        c.suppress = saldo.isZero();
    };
    return d;
}

// An aged list of documents per party. The rows bring the amounts already divided over the five
// periods; no days are counted here, only totals per party and overall.
report::Definition crVervaldagenbalans()
{
    report::Definition d("crVervaldagenbalans", QStringLiteral("Vervaldagenbalans"));
    d.landscape();
    report::Group& g = d.group("Partij", "{ado.Refnr}");
    g.header.keepWithNext = true;
    g.header.field("PartijID", "{ado.KlantenID}", 0, 0, 0).hidden();
    g.header.field("StrippedNaam", "{ado.StrippedNaam}", 0, 0, 0).hidden();
    g.header.field("Refnr", "{ado.Refnr}", 0, 0.5, 15).left().bold();
    g.header.field("Naam", "{ado.Naam}", 17, 0.5, 90).bold();
    g.header.field("BTWnr", "{ado.BTWnr}", 110, 0.5, 50);
    g.header.field("Telefoonnr", "{ado.Telefoonnr}", 162, 0.5, 40);
    d.column("Soort", QStringLiteral("S"), 5);
    d.column("Factuurnr", QStringLiteral("Nr"), 14, Format::Number);
    d.column("Datum", QStringLiteral("Datum"), 19, Format::Date);
    d.column("Vervaldag", QStringLiteral("Vervaldag"), 19, Format::Date);
    // The number in a column name is the upper end of its period: VervallenMin60 covers 31 to 60
    // days. Zero amounts stay blank, so the filled period stands out.
    d.column("NietVervallen", QStringLiteral("Niet vervallen"), 30, Format::Amount).zeroBlank();
    d.column("VervallenMin30", QStringLiteral("1 - 30 dagen"), 30, Format::Amount).zeroBlank();
    d.column("VervallenMin60", QStringLiteral("31 - 60 dagen"), 30, Format::Amount).zeroBlank();
    d.column("VervallenMin90", QStringLiteral("61 - 90 dagen"), 30, Format::Amount).zeroBlank();
    d.column("Vervallen90", QStringLiteral("> 90 dagen"), 30, Format::Amount).zeroBlank();
    for (const char* c : {"NietVervallen", "VervallenMin30", "VervallenMin60", "VervallenMin90", "Vervallen90"}) {
        d.groupSum(0, c);
        // Only the first column passes the caption, so the word "Totaal" appears once on the line
        // of grand totals.
        d.grandTotal(c, QString::fromLatin1(c) == QLatin1String("NietVervallen") ? QStringLiteral("Totaal") : QString());
    }
    return d;
}

// A flat list without groups: number and name are repeated on each row, and only the overall
// amount is added up.
report::Definition crOpenSaldiAfdrukken()
{
    report::Definition d("crOpenSaldiAfdrukken", QStringLiteral("Open saldi"));
    d.column("Refnr", QStringLiteral("Nr"), 14, Format::Number);
    d.column("Naam", QStringLiteral("Naam"), 60);
    d.column("Soort", QStringLiteral("S"), 5);
    d.column("Factuurnr", QStringLiteral("Factuurnr"), 18, Format::Number);
    d.column("Datum", QStringLiteral("Datum"), 19, Format::Date);
    d.column("Vervaldag", QStringLiteral("Vervaldag"), 19, Format::Date);
    d.column("Bedrag", QStringLiteral("Bedrag"), 28, Format::Amount);
    d.grandTotal("Bedrag", QStringLiteral("Totaal"));
    return d;
}

report::Definition crAfdrukkenRekeningen5()
{
    report::Definition d("crAfdrukkenRekeningen5", QStringLiteral("Openstaande facturen"));
    d.landscape();
    d.column("Naam", QStringLiteral("Naam"), 60);
    d.column("Refnr", QStringLiteral("Nr"), 14, Format::Number);
    d.column("Soort", QStringLiteral("S"), 5);
    d.column("Factuurnr", QStringLiteral("Factuurnr"), 18, Format::Number);
    d.column("Datum", QStringLiteral("Datum"), 19, Format::Date);
    d.column("Vervaldag", QStringLiteral("Vervaldag"), 19, Format::Date);
    d.column("Bedrag", QStringLiteral("Bedrag"), 28, Format::Amount);
    d.column("Betaald", QStringLiteral("Betaald"), 28, Format::Amount).zeroBlank();
    d.grandTotal("Bedrag", QStringLiteral("Totaal"));
    // No caption here, since the total of Bedrag already brings it.
    d.grandTotal("Betaald");
    return d;
}

report::Definition crAfdrukkenWachtrekeningen()
{
    report::Definition d("crAfdrukkenWachtrekeningen", QStringLiteral("wachtrekeningen"));
    // The invoice number alone is the key, so rows that share it share a subtotal, whatever their
    // Refnr. The header has no height, so a group shows only through its sum.
    report::Group& g = d.group("Document", "{ado.Factuurnr}");
    g.header.height = 0;
    d.column("Naam", QStringLiteral("Naam"), 60);
    d.column("Refnr", QStringLiteral("Nr"), 14, Format::Number);
    d.column("Factuurnr", QStringLiteral("Factuurnr"), 18, Format::Number);
    d.column("Datum", QStringLiteral("Datum"), 19, Format::Date);
    d.column("Bedrag", QStringLiteral("Bedrag"), 28, Format::Amount);
    d.groupSum(0, "Bedrag");
    d.grandTotal("Bedrag", QStringLiteral("Totaal"));
    return d;
}

} // namespace reportdefs
