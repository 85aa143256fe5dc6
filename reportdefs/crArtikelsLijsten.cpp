/*
 * Builds the article list definitions, from the price lists to the inventory. Each starts in
 * base(), which sets up the page, the dossier text, the optional group heading and the code
 * column, and then adds the description and its own columns from left to right. The price list
 * also computes texts per row in an onFormat handler, where SetDecimalen picks the decimals and
 * AnderePrijs converts the price. That handler reads a shared PrijslijstLeden, so the rates,
 * default code and VAT mode must be in it before rows are formatted.
 */
#include "reportdefs/crArtikelsLijsten.h"

#include "platform/report/Format.h"

#include <algorithm>
#include <cmath>

namespace reportdefs {

namespace {

using report::Definition;
using report::Format;

// The name does more than identify the list: it is compared below to choose what the group heading
// holds, so renaming crArtikelsLijst2 changes its layout.
Definition base(const char* name, const QString& title, bool grouped, bool landscape = false)
{
    Definition d(QString::fromLatin1(name), title);
    if (landscape)
        d.landscape();
    // The dossier name sits where the standard layout puts it, under the list's own name.
    if (report::Item* t = d.find(Definition::DossierText))
        t->name = QStringLiteral("Text1");
    // crArtikelsLijst2 gets no "Groep" field in its heading, as crArtikelsLijst() adds a column of
    // that name to the rows.
    if (grouped) {
        report::Group& g = d.group(QStringLiteral("Groep"), QStringLiteral("{ado.Groep}"));
        // The break value; the heading beside it already shows the code.
        if (QLatin1String(name) != QLatin1String("crArtikelsLijst2"))
            g.header.field(QStringLiteral("Groep"), QStringLiteral("{ado.Groep}"), 0, 1, 1).as([](const db::Value&) {
                // Whatever the value, the text is empty, so the field exists in the heading
                // without printing anything.
                return QString();
            });
        g.header.field(QStringLiteral("ArtikelsGroepenOmschrijving"), QStringLiteral("{ado.ArtikelsGroepenOmschrijving}"), 0,
                          1, 150)
            .bold();
    }
    d.column(QStringLiteral("Artikelcode"), QStringLiteral("Artikelcode"), 30);
    return d;
}

// The column is called "Omschrijving" but reads a data field with another name, so the binding has
// to be spelled out. It may grow, so a long description is not held to one line.
void omschrijving(Definition& d, double w)
{
    d.column(QStringLiteral("Omschrijving"), QStringLiteral("Omschrijving"), w, Format::Text,
             QStringLiteral("{ado.ArtikelsOmschrijvingenOmschrijving}"))
        .grow();
}

} // namespace

int SetDecimalen(const db::Value& verkoopprijs)
{
    if (verkoopprijs.isNull())
        return 2;
    bool ok = false;
    const double v = verkoopprijs.toString().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    if (!ok)
        return 2;
    // Fifteen significant digits keep binary rounding noise out of the count: a price held as
    // 0.30000000000000004 is written as 0.3, where the full digits would push it to four decimals.
    const QString s = QString::number(std::fabs(v), 'g', 15);
    const int dot = s.indexOf(QLatin1Char('.'));
    // A whole number has no point and gets 2. The 'g' format switches to an exponent for very
    // small and very large values, where counting characters would mislead: 0.00005 is written as
    // 5e-05 and gets the maximum of 4, 1e+15 gets 2.
    if (dot < 0 || s.contains(QLatin1Char('e')))
        return s.contains(QStringLiteral("e-")) ? 4 : 2;
    return std::clamp(int(s.size() - dot - 1), 2, 4);
}

// The rate is a percentage, so 21 becomes the factor 1.21. With mintBTWverwerking 0 the price is
// multiplied and 100 becomes 121; with another value it is divided and 121 becomes 100.
QString AnderePrijs(const db::Value& verkoopprijs, double rate, int mintBTWverwerking, int decimals)
{
    if (verkoopprijs.isNull())
        return QStringLiteral("0");
    const double p = verkoopprijs.toDouble();
    const double f = rate / 100.0 + 1.0;
    return report::formatNumber(mintBTWverwerking != 0 ? p / f : p * f, decimals);
}

// The row handler keeps its own shared pointer to `leden`, so the data stays alive as long as the
// handler does. With a null pointer the rate and the converted price stay blank.
Definition crArtikelsPrijslijst(int variant, std::shared_ptr<const PrijslijstLeden> leden)
{
    static const char* names[] = {"crArtikelsPrijslijst", "crArtikelsPrijslijst2", "crArtikelsPrijslijst3",
                                  "crArtikelsPrijslijst4"};
    const bool grouped = variant == 2 || variant == 4;
    const bool gewicht = variant >= 3;
    Definition d = base(names[std::clamp(variant, 1, 4) - 1], QStringLiteral("Prijslijst"), grouped);
    omschrijving(d, gewicht ? 55 : 65);
    if (gewicht) {
        d.column(QStringLiteral("Gewicht"), QStringLiteral("Gewicht"), 16).number();
        d.column(QStringLiteral("Verpakkingsaantal"), QStringLiteral("Verpakking"), 16).number();
    } else {
        d.column(QStringLiteral("Eenheid"), QStringLiteral("Eenheid"), 18);
    }
    d.column(QStringLiteral("BTWcode"), QStringLiteral("Btw"), 10);
    d.column(QStringLiteral("BTWvoetTekst"), QStringLiteral("%"), 8).right();
    // The column just added is changed from a data field into an empty text object, since its
    // value is set per row in the handler below. This has to follow its own d.column() call
    // directly: items.back() is whichever item was added last.
    d.details.items.back().kind = report::ItemKind::TextObject;
    d.details.items.back().text.clear();
    d.column(QStringLiteral("Verkoopprijs"), QStringLiteral("Prijs"), 20).right();
    d.column(QStringLiteral("AnderePrijsTekst"), QStringLiteral("Andere prijs"), 22).right();
    d.details.items.back().kind = report::ItemKind::TextObject;
    d.details.items.back().text.clear();
    // The headings of the two price columns name their VAT basis.
    for (report::Item& it : d.pageHeader.items) {
        if (it.kind != report::ItemKind::Label)
            continue;
        // The match is on the visible heading text. Changing "Prijs" or "Andere prijs" in the
        // column calls above must be repeated here, or the headings stay plain labels and no Text7
        // or Text9 exists.
        if (it.text == QLatin1String("Prijs") || it.text == QLatin1String("Andere prijs")) {
            it.name = it.text == QLatin1String("Prijs") ? QStringLiteral("Text7") : QStringLiteral("Text9");
            it.kind = report::ItemKind::TextObject;
        }
    }
    // Runs for each row: it takes the row's VAT code or else the default one, formats the price,
    // then looks up the rate and converts. Both prices share the decimals of the stored one:
    // 12.345 excluding VAT at 21 percent gives 14.93745 and is shown with three decimals as well.
    d.details.onFormat = [leden](report::FormatContext& fc) {
        if (!leden)
            return;
        QString code = fc.value(QStringLiteral("BTWcode")).toString();
        if (code.isEmpty())
            code = leden->mstrBTWcode;
        const db::Value prijs = fc.value(QStringLiteral("Verkoopprijs"));
        const int dec = SetDecimalen(prijs);
        if (!prijs.isNull())
            fc.setText(QStringLiteral("Verkoopprijs"), report::formatNumber(prijs.toDouble(), dec));
        // A code without a rate valid today shows neither rate nor converted price.
        const auto it = leden->RsBTW.constFind(code);
        if (it == leden->RsBTW.constEnd()) {
            fc.setText(QStringLiteral("BTWvoetTekst"), QString());
            // A row without a price shows "0" here too, the same as AnderePrijs returns when the
            // rate is known.
            fc.setText(QStringLiteral("AnderePrijsTekst"), prijs.isNull() ? QStringLiteral("0") : QString());
            return;
        }
        fc.setText(QStringLiteral("BTWvoetTekst"), report::formatNumber(*it));
        fc.setText(QStringLiteral("AnderePrijsTekst"), AnderePrijs(prijs, *it, leden->mintBTWverwerking, dec));
    };
    return d;
}

// The column widths add up to 250 mm, more than an upright A4 page is wide, which is why base() is
// asked for landscape.
Definition crArtikelsLijst(bool grouped)
{
    Definition d = base(grouped ? "crArtikelsLijst2" : "crArtikelsLijst", QStringLiteral("Artikellijst"), grouped, true);
    omschrijving(d, 60);
    d.column(QStringLiteral("Eenheid"), QStringLiteral("Eenheid"), 16);
    d.column(QStringLiteral("Groep"), QStringLiteral("Groep"), 16);
    d.column(QStringLiteral("Rekeningnr"), QStringLiteral("Rekening"), 18);
    d.column(QStringLiteral("Aankoopprijs"), QStringLiteral("Aankoopprijs"), 22).number();
    d.column(QStringLiteral("Winst"), QStringLiteral("Winst %"), 16).number();
    d.column(QStringLiteral("Verkoopprijs"), QStringLiteral("Verkoopprijs"), 22).number();
    d.column(QStringLiteral("BTWcode"), QStringLiteral("Btw"), 10);
    d.column(QStringLiteral("Info"), QStringLiteral("Info"), 40).grow();
    return d;
}

Definition crArtikelsVoorraadlijst(bool grouped)
{
    Definition d = base(grouped ? "crArtikelsVoorraadlijst2" : "crArtikelsVoorraadlijst", QStringLiteral("Voorraadlijst"),
                        grouped);
    omschrijving(d, 80);
    d.column(QStringLiteral("Voorraad"), QStringLiteral("Voorraad"), 24).number();
    d.column(QStringLiteral("Voorraadwaarde"), QStringLiteral("Voorraadwaarde"), 28).amount();
    // Group 0 is the one base() makes, and it exists only in the grouped variant; the grand total
    // below is added in both.
    if (grouped)
        d.groupSum(0, QStringLiteral("Voorraadwaarde"));
    d.grandTotal(QStringLiteral("Voorraadwaarde"), QStringLiteral("Totaal"));
    return d;
}

// The quantity to order is a data field like the others; it is not worked out here from stock and
// minimum.
Definition crArtikelsMinVoorraadlijst(bool grouped)
{
    Definition d = base(grouped ? "crArtikelsMinVoorraadlijst2" : "crArtikelsMinVoorraadlijst",
                        QStringLiteral("Minimumvoorraadlijst"), grouped);
    omschrijving(d, 70);
    d.column(QStringLiteral("Voorraad"), QStringLiteral("Voorraad"), 22).number();
    d.column(QStringLiteral("MinimumVoorraad"), QStringLiteral("Minimum"), 22).number();
    d.column(QStringLiteral("Bestelhoeveelheid"), QStringLiteral("Bestellen"), 22).number();
    return d;
}

Definition crArtikelsLeverancierslijst()
{
    Definition d = base("crArtikelsLeverancierslijst", QStringLiteral("Leverancierslijst"), false, true);
    omschrijving(d, 70);
    d.column(QStringLiteral("BestelcodeLeverancier"), QStringLiteral("Bestelcode"), 30);
    d.column(QStringLiteral("Voorraad"), QStringLiteral("Voorraad"), 20).number();
    d.column(QStringLiteral("Aankoopprijs"), QStringLiteral("Aankoopprijs"), 24).number();
    d.column(QStringLiteral("LeveranciersNaam"), QStringLiteral("Leverancier"), 60, Format::Text, QStringLiteral("{ado.Naam}"));
    // Zero width and no heading: the value is part of the row under this name but takes no room on
    // paper.
    d.column(QStringLiteral("LeveranciersStrippedNaam"), QString(), 0, Format::Text, QStringLiteral("{ado.StrippedNaam}"));
    return d;
}

Definition crInventaris()
{
    Definition d = base("crInventaris", QStringLiteral("Inventaris"), false);
    omschrijving(d, 70);
    d.column(QStringLiteral("Aantal"), QStringLiteral("Aantal"), 20).number();
    d.column(QStringLiteral("Aankoopprijs"), QStringLiteral("Aankoopprijs"), 24).number();
    d.column(QStringLiteral("Totaal"), QStringLiteral("Totaal"), 28).amount();
    // Adds up the data field "Totaal" of the rows; count times purchase price is not calculated in
    // this definition.
    d.grandTotal(QStringLiteral("Totaal"), QStringLiteral("Totaal"));
    return d;
}

} // namespace reportdefs
