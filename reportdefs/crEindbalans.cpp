/*
 * Lays out a balance sheet of fixed lines from one table of codes, captions and levels. A loop
 * writes a caption, a code and an amount text for each entry, all in the report footer, so the
 * sheet does not depend on detail rows. The amounts are texts named after the entry's position.
 * Nothing is added up here, so the totals have to be supplied like any other line.
 */
#include "reportdefs/crEindbalans.h"

namespace reportdefs {

namespace {

// code and caption are only printed; level sets the bold type and the indent. A line inserted in
// the table shifts the slot numbers of the lines after it, so the code that fills the slots has to
// change with it.
struct Line { const char* code; const char* caption; int level; };

// Level 0 a total, 1 a heading, 2 a line under it, 3 a line under that.
const Line kLines[67] = {
    {"20/58", "TOTAAL DER ACTIVA", 0},
    {"20/28", "VASTE ACTIVA", 1},
    {"20", "Oprichtingskosten", 2},
    {"21", "Immateri\u00eble vaste activa", 2},
    {"22/27", "Materi\u00eble vaste activa", 2},
    {"22", "Terreinen en gebouwen", 3},
    {"23", "Installaties, machines en uitrusting", 3},
    {"24", "Meubilair en rollend materieel", 3},
    {"25", "Leasing en soortgelijke rechten", 3},
    {"26", "Overige materi\u00eble vaste activa", 3},
    {"27", "Activa in aanbouw en vooruitbetalingen", 3},
    {"28", "Financi\u00eble vaste activa", 2},
    {"29/58", "VLOTTENDE ACTIVA", 1},
    {"29", "Vorderingen op meer dan \u00e9\u00e9n jaar", 2},
    {"290", "Handelsvorderingen", 3},
    {"291", "Overige vorderingen", 3},
    {"3", "Voorraden en bestellingen in uitvoering", 2},
    {"30/36", "Voorraden", 3},
    {"37", "Bestellingen in uitvoering", 3},
    {"40/41", "Vorderingen op ten hoogste \u00e9\u00e9n jaar", 2},
    {"40", "Handelsvorderingen", 3},
    {"41", "Overige vorderingen", 3},
    {"50/53", "Geldbeleggingen", 2},
    {"54/58", "Liquide middelen", 2},
    {"490/1", "Overlopende rekeningen", 2},
    {"10/49", "TOTAAL DER PASSIVA", 0},
    {"10/15", "EIGEN VERMOGEN", 1},
    {"10", "Kapitaal", 2},
    {"100", "Geplaatst kapitaal", 3},
    {"101", "Niet-opgevraagd kapitaal", 3},
    {"11", "Uitgiftepremies", 2},
    {"12", "Herwaarderingsmeerwaarden", 2},
    {"13", "Reserves", 2},
    {"130", "Wettelijke reserve", 3},
    {"131", "Onbeschikbare reserves", 3},
    {"1310", "Voor eigen aandelen", 3},
    {"1311", "Andere", 3},
    {"132", "Belastingvrije reserves", 3},
    {"133", "Beschikbare reserves", 3},
    {"140", "Overgedragen winst", 2},
    {"141", "Overgedragen verlies", 2},
    {"15", "Kapitaalsubsidies", 2},
    {"16", "VOORZIENINGEN EN UITGESTELDE BELASTINGEN", 1},
    {"160/5", "Voorzieningen voor risico's en kosten", 2},
    {"168", "Uitgestelde belastingen", 2},
    {"17/49", "SCHULDEN", 1},
    {"17", "Schulden op meer dan \u00e9\u00e9n jaar", 2},
    {"170/4", "Financi\u00eble schulden", 3},
    {"172/3", "Kredietinstellingen, leasing en soortgelijke", 3},
    {"174/0", "Overige leningen", 3},
    {"175", "Handelsschulden", 3},
    {"176", "Ontvangen vooruitbetalingen op bestellingen", 3},
    {"178/9", "Overige schulden", 3},
    {"42/48", "Schulden op ten hoogste \u00e9\u00e9n jaar", 2},
    {"42", "Schulden op meer dan \u00e9\u00e9n jaar die binnen het jaar vervallen", 3},
    {"43", "Financi\u00eble schulden", 3},
    {"430/8", "Kredietinstellingen", 3},
    {"439", "Overige leningen", 3},
    {"44", "Handelsschulden", 3},
    {"441", "Te betalen wissels", 3},
    {"440/4", "Leveranciers", 3},
    {"45", "Schulden met betrekking tot belastingen, bezoldigingen en sociale lasten", 3},
    {"450/3", "Belastingen", 3},
    {"454/9", "Bezoldigingen en sociale lasten", 3},
    {"46", "Ontvangen vooruitbetalingen op bestellingen", 3},
    {"47/48", "Overige schulden", 3},
    {"492/3", "Overlopende rekeningen", 2},
};

} // namespace

report::Definition crEindbalans()
{
    report::Definition d("crEindbalans", QStringLiteral("Eindbalans"));
    d.reportHeader.height = 11;
    d.reportHeader.label(QStringLiteral("Van maand:"), 0, 0, 20);
    d.reportHeader.textObject("txtVanaf", 20, 0, 18);
    d.reportHeader.label(QStringLiteral("Tot maand:"), 42, 0, 20);
    d.reportHeader.textObject("TxtTot", 62, 0, 18);
    d.reportHeader.printDate(120, 0, 60).name = QStringLiteral("Afdrukdatum");
    double y = 0;
    // The 67 lines of 5 plus the gap of 6 take 341, which leaves 6 of the 347 free. The number 67
    // stands here, in the table and in the loop, and has to be changed in all three together.
    d.reportFooter.height = 67 * 5.0 + 12;
    for (int i = 0; i < 67; ++i) {
        const Line& l = kLines[i];
        if (i == 25)
            y += 6;                          // the liabilities below the assets
        const bool bold = l.level <= 1;
        // Captions start further right per level but end at the same place: level 0 runs from 0 to
        // 120, level 3 from 12 to 120, both clear of the code at 124.
        const double indent = l.level * 4.0;
        d.reportFooter.label(QString::fromUtf8(l.caption), indent, y, 120 - indent).bold(bold);
        d.reportFooter.label(QString::fromLatin1(l.code), 124, y, 16).bold(bold);
        // Names count from 1 and i from 0: 20/58 is Slot1, 10/49 is Slot26 and 492/3 is Slot67. A
        // slot that is not filled prints 0,00.
        d.reportFooter.textObject(QStringLiteral("Slot%1").arg(i + 1), 142, y, 38, QStringLiteral("0,00")).right().bold(bold);
        y += 5.0;
    }
    return d;
}

} // namespace reportdefs
