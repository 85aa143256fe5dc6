/*
 * Builds the VAT return form, a detail sheet with its final result and a list of advance invoices.
 * The form has no rows: it stands entirely in the report header, as labels and text objects to be
 * filled by name, with a details height of 0. The detail sheet puts such a header above a list of
 * rows, and the invoice list is columns only. formBoxCodes() supplies the codes from which the
 * form's box objects get their names, so a change there changes both the layout and the names to
 * fill.
 */
#include "reportdefs/crBTWaangifte.h"

#include <QStringList>

namespace reportdefs {

// The codes are strings because the leading zero is part of the object name: "00" gives "R00".
// Their order is the order on the form. The list is static, so the returned reference stays valid.
const QStringList& formBoxCodes()
{
    static const QStringList codes = {"00", "01", "02", "03", "44", "45", "46", "47", "48", "49", "54",
                                      "55", "56", "57", "59", "61", "62", "63", "64", "65", "66", "71",
                                      "72", "81", "82", "83", "84", "85", "86", "87", "88", "91"};
    return codes;
}

report::Definition crBTWaangifteNew()
{
    report::Definition d("crBTWaangifteNew", QStringLiteral("Periodieke BTW-aangifte"), false);
    report::Section& h = d.reportHeader;
    h.height = 250;
    h.label(QStringLiteral("PERIODIEKE BTW-AANGIFTE"), 0, 0, 180).bold().size(14);
    double y = 10;
    // Places a caption and its text object at the current y. The lambda captures y by reference,
    // so moving y between calls moves the next row; two calls without a step in between share a
    // line, the second at x = 90.
    auto row = [&](const QString& caption, const QString& object, double x = 0) {
        h.label(caption, x, y, 35);
        h.textObject(object, x + 36, y, 54);
    };
    row(QStringLiteral("Naam:"), QStringLiteral("Naam"));
    row(QStringLiteral("BTW-nr:"), QStringLiteral("BTWnr"), 90);
    y += 6;
    row(QStringLiteral("Adres:"), QStringLiteral("Adres"));
    row(QStringLiteral("Datum:"), QStringLiteral("Datum"), 90);
    y += 6;
    row(QStringLiteral("Woonplaats:"), QStringLiteral("Woonplaats"));
    y += 9;
    h.label(QStringLiteral("Maand:"), 0, y, 20);
    h.textObject(QStringLiteral("Maand"), 20, y, 10);
    h.textObject(QStringLiteral("JaarMaand"), 32, y, 15);
    h.label(QStringLiteral("Kwartaal:"), 90, y, 20);
    h.textObject(QStringLiteral("Kwartaal"), 110, y, 10);
    h.textObject(QStringLiteral("JaarKwartaal"), 122, y, 15);
    y += 10;
    const double top = y;
    const QStringList& codes = formBoxCodes();
    // Two columns of 16 boxes, 6 mm apart: index 15 ("61") ends the left one and index 16 ("62")
    // starts the right one at the top again. The 32 codes fill this exactly; a 33rd would get i %
    // 16 = 0 at x = 90 and print over "62".
    for (int i = 0; i < codes.size(); ++i) {
        const double x = i < 16 ? 0 : 90;
        const double yy = top + (i % 16) * 6;
        h.label(QStringLiteral("Rooster ") + codes[i], x, yy, 30);
        h.textObject(QStringLiteral("R") + codes[i], x + 30, yy, 45).right();
    }
    // The loop does not move y, so it is set below the 16 box rows here, with a gap of 6 mm.
    y = top + 16 * 6 + 6;
    h.label(QStringLiteral("Aanvraag om terugbetaling:"), 0, y, 60);
    h.textObject(QStringLiteral("Terugbetaling"), 62, y, 8);
    y += 6;
    h.label(QStringLiteral("Aanvraag betaalformulieren:"), 0, y, 60);
    h.textObject(QStringLiteral("Betaalformulieren"), 62, y, 8);
    y += 6;
    h.label(QStringLiteral("Nihil-listing:"), 0, y, 60);
    h.textObject(QStringLiteral("ClientListingNihil"), 62, y, 8);
    y += 8;
    h.label(QStringLiteral("Commentaar:"), 0, y, 30);
    // This text starts at 169 mm in the header of 250, which leaves about 80 mm before the section
    // has to grow with it.
    h.textObject(QStringLiteral("Comment"), 0, y + 6, 180).grow();
    d.details.height = 0;
    return d;
}

report::Definition crBTWaangifte_Detailblad()
{
    report::Definition d("crBTWaangifte_Detailblad", QStringLiteral("BTW-aangifte: eindresultaat"));
    report::Section& h = d.reportHeader;
    // The 19 lines of the table below run from 8 to 107 mm in steps of 5.5. The height has room
    // for one more at 112.5; a table longer than that needs a higher header.
    h.height = 118;
    h.label(QStringLiteral("Periode van:"), 0, 0, 25);
    h.textObject(QStringLiteral("VanMaand"), 26, 0, 20);
    h.label(QStringLiteral("tot:"), 50, 0, 10);
    h.textObject(QStringLiteral("TotMaand"), 61, 0, 20);
    struct Row { const char* caption; const char* object; };
    static const Row rows[] = {
        {"Herzieningen AV:", "AV"}, {"Herzieningen CV:", "CV"}, {"Herzieningen DV:", "DV"},
        {"Herzieningen BA:", "BA"}, {"Herzieningen CA:", "CA"}, {"Herzieningen DA:", "DA"},
        {"Rooster 61:", "R61"}, {"Rooster 62:", "R62"},
        {"Te betalen decembervoorschot:", "VI_C"}, {"Rooster 91:", "R91"},
        {"Betaalde kwartaalvoorschotten:", "VI_D"}, {"Saldo vorige perioden (verschuldigd):", "VI_E1"},
        {"Saldo vorige perioden (aftrekbaar):", "VI_E2"},
        {"Rooster XX:", "XX"}, {"Rooster YY:", "YY"}, {"Rooster 71:", "R71"}, {"Rooster 72:", "R72"},
        {"Verschuldigd:", "Verschuldigd"}, {"Te vorderen:", "TeVorderen"},
    };
    double y = 8;
    for (const Row& r : rows) {
        h.label(QString::fromUtf8(r.caption), 0, y, 70);
        h.textObject(QString::fromLatin1(r.object), 72, y, 35).right();
        y += 5.5;
    }
    d.column("Dagboek", QStringLiteral("Dagboek"), 25);
    // The year and the invoice numbers are formatted as text, so they do not go through the number
    // format.
    d.column("Boekjaar", QStringLiteral("Boekjaar"), 20, report::Format::Text);
    d.column("Van", QStringLiteral("Van factuurnr"), 30, report::Format::Text);
    d.column("Tot", QStringLiteral("Tot factuurnr"), 30, report::Format::Text);
    return d;
}

report::Definition crBTWaangifteNietOpgenomenVoorschotFacturen()
{
    report::Definition d("crBTWaangifteNietOpgenomenVoorschotFacturen", QStringLiteral("Voorschotfacturen"));
    // Shows a date as month and year, 15 March 2024 as "03-2024". A value that gives no valid date
    // prints as empty text.
    auto month = [](const db::Value& v) { return v.toDate().isValid() ? v.toDate().toString(QStringLiteral("MM-yyyy")) : QString(); };
    d.column("Boekmaand", QStringLiteral("Boekmaand"), 20).as(month);
    d.column("AangiftePeriode", QStringLiteral("Aangifteperiode"), 26).as(month);
    d.column("Factuurnr", QStringLiteral("Factuurnr"), 18, report::Format::Text);
    d.column("Datum", QStringLiteral("Datum"), 22, report::Format::Date);
    d.column("Naam", QStringLiteral("Klant"), 50).grow();
    d.column("Refnr", QStringLiteral("Klantnr"), 16, report::Format::Text);
    d.column("Bedrag", QStringLiteral("Bedrag"), 24, report::Format::Amount);
    return d;
}

} // namespace reportdefs
