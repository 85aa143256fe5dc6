/*
 * Supplies one set of sales, purchases and bank lines together with the two results expected from
 * it: the bookings per box and the lines of the log. buildWorked() places documents on both sides
 * of each selection rule, so a change to one of its lines usually means recalculating
 * workedBookings() and workedLog() as well. The log holds more than the bookings, since its totals
 * also count lines that reach no box.
 */
#pragma once
// The worked dossier of the March 2024 return, with every booking it must give worked out
// by hand: (document, box, signed amount). Shared by the file and the server tests.
#include "vat/return/tests/Books.h"

#include <QStringList>
#include <QVector>

namespace vattest {

// The box is text because its leading zero matters, as in "03". A box can occur several times, and
// its total is the sum: box 82 comes to 1000 - 1000 + 500 + 250 - 40 = 710.
struct Booking {
    const char* what;
    const char* box;
    double amount;
};

// What the March return takes from the dossier below (advance invoice paid).
inline const QVector<Booking>& workedBookings()
{
    // Built on the first call and kept, so the returned reference stays valid for later callers.
    static const QVector<Booking> b = {
        {"S1 invoice, rate row 03", "03", 1000},
        {"S1 VAT line, account 54", "54", 210},
        {"S2 credit note, rate row 49", "49", 100},
        {"S2 credit note VAT, account 64", "64", 21.5},
        {"S4 VD2 invoice 1", "03", 200},
        {"S5 advance invoice once paid", "03", 400},
        {"S7 booked in February, declared in March", "03", 50},
        {"P1 cost line", "82", 1000},
        {"P1 411 line", "59", 210},
        {"P2 credit cost, invoice box", "82", -1000},
        {"P2 credit cost, credit-note box", "85", 1000},
        {"P2 credit 411", "63", 210},
        {"P3 reverse charge cost", "82", 500},
        {"P3 reverse charge, system box", "87", 500},
        {"P3 411", "59", 105},
        {"P3 451", "56", 105},
        {"bank 4111 debit on 31 March", "59", 100},
        {"bank 4111 credit on 1 March", "63", 30},
        {"flagged cost debit", "82", 250},
        {"flagged cost credit", "82", -40},
        {"flagged class 2 debit", "83", 60},
        {"flagged revenue credit", "03", 500},
    };
    return b;
}

// Builds the dossier; `advancePaid` false leaves S5 without a declaration period.
inline void buildWorked(Books& b, bool advancePaid = true)
{
    const QDate mar(2024, 3, 1), apr(2024, 4, 1);
    // The zero line must give no booking, and the 80 reaches no box but does count in the log's
    // sales total.
    b.sale("VD1", "F", 1, 3, mar, {{"700500", 1000, b.verkoop21}, {"451050", 210}, {"700500", 0, b.verkoop21},
                                   {"700600", 80, b.verkoopNoInvoiceBox}});
    b.sale("VD1", "C", 2, 3, mar, {{"700500", -100, b.verkoop21}, {"451050", -21.5}});
    // None of these three lines reaches a box. Their 850 and the 80 of invoice 1 lift the log's
    // sales total from 1981,5 to 2911,5.
    b.sale("VD1", "F", 3, 3, mar, {{"418000", 500}, {"288000", 300}, {"451500", 50}});
    b.sale("VD2", "F", 1, 3, mar, {{"700500", 200, b.verkoop21}});
    b.sale("VD1", "F", 4, 2, advancePaid ? mar : QDate(), {{"700500", 400, b.verkoop21}}, true, 484);
    // Booked in March but declared in April, so it stays out: the declaration period decides, not
    // the booking month.
    b.sale("VD1", "F", 5, 3, apr, {{"700500", 999, b.verkoop21}});
    b.sale("VD1", "F", 6, 2, mar, {{"700500", 50, b.verkoop21}});

    b.purchase("ID1", "F", 1, 3, {{"604500", 1000}, {"411050", 210}});
    b.purchase("ID1", "C", 2, 3, {{"604500", -1000}, {"411050", -210}});
    // The cost of 500 counts twice, in boxes 82 and 87, and the -105 on 451250 becomes a positive
    // 105 in box 56.
    b.purchase("ID1", "F", 3, 3, {{"604500", 500, b.medecontractant}, {"411050", 105}, {"451250", -105}});
    b.purchase("ID1", "F", 4, 4, {{"604500", 777}});
    // Of these lines the log names just the 25 on 411060, with an empty box; workedBookings() has
    // no entry for it.
    b.purchase("ID1", "F", 5, 3, {{"418000", 40}, {"451500", 60}, {"", 30}, {"411060", 25}});

    // Negative amounts are debits here. The first two lines sit on the last and first day of March
    // and count; the next two fall one day outside it.
    b.bankLine("411100", -100, QDate(2024, 3, 31), false);
    b.bankLine("411100", 30, QDate(2024, 3, 1), false);
    b.bankLine("411100", -50, QDate(2024, 4, 1), false);
    b.bankLine("411100", -70, QDate(2024, 2, 29), false);
    // Outside account 4111 the last argument decides: the unflagged -999 below is ignored, while
    // these flagged lines are booked.
    b.bankLine("612500", -250, QDate(2024, 3, 10), true);
    b.bankLine("612500", 40, QDate(2024, 3, 11), true);
    b.bankLine("220500", -60, QDate(2024, 3, 12), true);
    b.bankLine("740500", 500, QDate(2024, 3, 13), true);
    b.bankLine("612500", -999, QDate(2024, 3, 14), false);
    // Flagged and dated in March, yet it gives neither a booking nor a log line.
    b.bankLine("655000", -10, QDate(2024, 3, 15), true);
}

// "BTWaangifte.log" of the worked dossier run on 15 April 2024, decimal comma.
inline QStringList workedLog()
{
    // Line order is part of the expectation: sales 4 and 6, booked in February, precede those of
    // March. The 4111 total keeps the booked signs, 30 - 100 = -70.
    return {
        "",
        "BTW-aangifte van: 15-04-2024",
        "Verkoopfactuur: 4 - Rooster: 03 - Bedrag: 400",
        "Verkoopfactuur: 6 - Rooster: 03 - Bedrag: 50",
        "Verkoopfactuur: 1 - Rooster: 03 - Bedrag: 1000",
        "Verkoopfactuur: 1 - Rooster: 54 - Bedrag: 210",
        "Verkoopfactuur: 1 - Rooster: 03 - Bedrag: 200",
        "Verkoopfactuur: 2 - Rooster: 49 - Bedrag: 100",
        "Verkoopfactuur: 2 - Rooster: 64 - Bedrag: 21,5",
        "Verkoopfacturen TOTAAL: 2911,5",
        "",
        "Inkoopfactuur: 1 - Rooster: 82 - Bedrag: 1000",
        "Inkoopfactuur: 1 - Rooster: 59 - Bedrag: 210",
        "Inkoopfactuur: 2 - Rooster: 82 - Bedrag: -1000",
        "Inkoopfactuur: 2 - Rooster: 85 - Bedrag: 1000",
        "Inkoopfactuur: 2 - Rooster: 63 - Bedrag: 210",
        "Inkoopfactuur: 3 - Rooster: 82 - Bedrag: 500",
        "Inkoopfactuur: 3 - Rooster: 87 - Bedrag: 500",
        "Inkoopfactuur: 3 - Rooster: 59 - Bedrag: 105",
        "Inkoopfactuur: 3 - Rooster: 56 - Bedrag: 105",
        "Inkoopfactuur: 5 - Rooster:  - Bedrag: 25",
        "Inkoopfacturen TOTAAL: 3090",
        "",
        "Financieel dagboek valutadatum: 01-03-2024 - Rooster: 63 - Bedrag: 30",
        "Financieel dagboek valutadatum: 31-03-2024 - Rooster: 59 - Bedrag: 100",
        QString::fromUtf8("Financiële dagboeken (rekeningnr 4111) TOTAAL: -70"),
        "",
        "Financieel dagboek valutadatum: 10-03-2024 - Rooster: 82 - Bedrag: 250",
        "Financieel dagboek valutadatum: 11-03-2024 - Rooster: 82 - Bedrag: -40",
        "Financieel dagboek valutadatum: 12-03-2024 - Rooster: 83 - Bedrag: 60",
        "Financieel dagboek valutadatum: 13-03-2024 - Rooster: 03 - Bedrag: 500",
        "----------------------------",
    };
}

} // namespace vattest
