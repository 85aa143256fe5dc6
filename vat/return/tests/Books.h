/*
 * Fills a dossier database with fixed base rows and remembers the generated keys, so that tests
 * can name accounts, journals and months by their readable values. Constructing Books inserts the
 * years, months, journals, accounts, rate rows and one bank statement. After that, account() adds
 * or changes accounts, and sale(), purchase() and bankLine() book lines against the remembered
 * keys. An account therefore has to be registered before a line names it.
 */
#pragma once
// A small worked dossier for the VAT return, the same on both engines: one year 2024, the
// accounts and rate rows of the examples, and writers for sales, purchase and bank lines.
#include "platform/db/Connection.h"

#include <QDate>
#include <QMap>
#include <QString>

namespace vattest {

inline qint64 insert(db::Connection& c, const QString& sql, const db::Params& p = {})
{
    return c.insertReturningKey(sql, p);
}

// One detail line of a document. The amount is stored with the sign given here. rateRow is a key
// of the sales rate table when passed to sale() and of the purchase rate table when passed to
// purchase(), so the two kinds must not be mixed.
struct Line {
    QString rekeningnr;
    double bedrag;
    qint64 rateRow = 0;                   // 0: no rate row
};

// Holds the connection by reference, so the connection must outlive this object. The constructor
// inserts without looking for existing years, months or journals, so one Books per dossier is the
// intended use.
struct Books {
    db::Connection& c;
    qint64 jaar = 0;
    // Keys 1 to 12 are the months of 2024; key 13 is January 2025.
    QMap<int, qint64> maand;              // month number -> BoekmaandenID
    QMap<QString, qint64> rek;            // account number -> RekeningenID
    QMap<QString, qint64> dagboek;        // journal code -> DagboekenID
    qint64 klant = 0, bank = 0;
    qint64 verkoop21 = 0;                 // sales rate row 03 / 49
    qint64 verkoopNoInvoiceBox = 0;       // sales rate row with only a credit-note box
    qint64 medecontractant = 0;           // purchase rate row of a VAT system, 87 / 84
    qint64 inkoopGewoon = 0;              // purchase rate row outside any system, 81 / 85

    explicit Books(db::Connection& cn) : c(cn)
    {
        jaar = insert(c, QStringLiteral("INSERT INTO Boekjaren (Boekjaar, Afgesloten) VALUES (2024, 0)"));
        // A booking month is stored as the date of its first day, so month 3 becomes 2024-03-01.
        for (int m = 1; m <= 12; ++m)
            maand[m] = insert(c, QStringLiteral("INSERT INTO Boekmaanden (BoekjarenID, Boekmaand, Afgesloten) VALUES (?, ?, 0)"),
                              {jaar, QDate(2024, m, 1)});
        // The key of 2025 stays local: `jaar` remains the key of 2024, and the later year is
        // reached through maand[13] alone.
        const qint64 jaar25 = insert(c, QStringLiteral("INSERT INTO Boekjaren (Boekjaar, Afgesloten) VALUES (2025, 0)"));
        maand[13] = insert(c, QStringLiteral("INSERT INTO Boekmaanden (BoekjarenID, Boekmaand, Afgesloten) VALUES (?, ?, 0)"),
                           {jaar25, QDate(2025, 1, 1)});
        for (const char* code : {"VD1", "VD2", "ID1", "BNK"})
            dagboek[QString::fromLatin1(code)] =
                insert(c, QStringLiteral("INSERT INTO Dagboeken (Code, Omschrijving) VALUES (?, ?)"), {code, code});
        // The arguments are the account number, its box on an invoice and its box on a credit
        // note; an empty text means no such box.
        account("700500", "03", "49");
        account("451050", "54", "64");
        account("604500", "82", "85");
        account("411050", "59", "63");
        account("451250", "56", "64");
        account("418000", "03", "49");     // excluded
        account("288000", "03", "49");     // excluded
        account("451500", "03", "49");     // excluded
        account("411100", "59", "63");     // the bank journals' deductible VAT
        account("612500", "82", "");
        account("220500", "83", "");
        account("740500", "03", "");
        account("655000", "", "");
        account("700600", "", "");
        account("411060", "", "");         // a 411 account without boxes
        account("499400", "", "");         // advances
        account("499500", "", "");
        klant = insert(c, QStringLiteral("INSERT INTO Klanten (Refnr, Naam) VALUES (501, 'Klant Voorschot')"));
        verkoop21 = insert(c, QStringLiteral("INSERT INTO BTWvoetenPerCode_Verkoop (Rooster_Factuur, Rooster_Creditnota) VALUES ('03', '49')"));
        verkoopNoInvoiceBox = insert(c, QStringLiteral("INSERT INTO BTWvoetenPerCode_Verkoop (Rooster_Factuur, Rooster_Creditnota) VALUES ('', '47')"));
        // The VAT system row goes in first because the rate row after it refers to its key. The
        // ordinary purchase rate row names no system at all.
        const qint64 sys = insert(c, QStringLiteral("INSERT INTO BTWsysteem_Inkoop (BTWsysteemCode) VALUES ('M')"));
        medecontractant = insert(c, QStringLiteral("INSERT INTO BTWvoetenPerCode_Inkoop (BTWsysteem_InkoopID, Rooster_Factuur, "
                                                   "Rooster_Creditnota) VALUES (?, '87', '84')"), {sys});
        inkoopGewoon = insert(c, QStringLiteral("INSERT INTO BTWvoetenPerCode_Inkoop (Rooster_Factuur, Rooster_Creditnota) VALUES ('81', '85')"));
        // Bank lines hang three levels deep: statement, submaster, detail. This one statement, in
        // journal BNK and booking month March, carries every line bankLine() writes, whatever date
        // the line itself has. The journal and month keys must already be in their maps here.
        const qint64 fm = insert(c, QStringLiteral("INSERT INTO FinancieelMaster (DagboekenID, BoekmaandenID, Uittrekselnr, Datum) "
                                                   "VALUES (?, ?, 1, ?)"), {dagboek["BNK"], maand[3], QDate(2024, 3, 31)});
        bank = insert(c, QStringLiteral("INSERT INTO FinancieelSubmaster (FinancieelMasterID, Bedrag) VALUES (?, 0)"), {fm});
    }

    // Inserts the account or, when the number exists, changes only its two boxes. The row keeps
    // its key, so lines already booked on it follow the new boxes. Empty box texts are stored as
    // NULL.
    void account(const QString& nr, const QString& f, const QString& cn)
    {
        const db::Value id = c.scalar(QStringLiteral("SELECT RekeningenID FROM Rekeningen WHERE Rekeningnr = ?"), {nr});
        const db::Value vf = f.isEmpty() ? db::Value::null() : db::Value(f);
        const db::Value vc = cn.isEmpty() ? db::Value::null() : db::Value(cn);
        if (!id.isNullOrEmpty()) {
            c.execute(QStringLiteral("UPDATE Rekeningen SET Rooster_Factuur = ?, Rooster_Creditnota = ? WHERE RekeningenID = ?"), {vf, vc, id});
            // The key is remembered on this path too, so an account that was already in the
            // database can be used by the writers below.
            rek[nr] = id.toLong();
        } else {
            rek[nr] = insert(c, QStringLiteral("INSERT INTO Rekeningen (Rekeningnr, Omschrijving, Rooster_Factuur, Rooster_Creditnota) "
                                               "VALUES (?, ?, ?, ?)"), {nr, nr, vf, vc});
        }
    }

    // A sales document; `periode` null: no declaration period (an advance invoice not yet paid).
    qint64 sale(const QString& journal, const QString& soort, int nr, int boekmaand, const QDate& periode,
                const QVector<Line>& lines, bool voorschot = false, double bedrag = 0)
    {
        // The document date follows from the booking month: 3 gives 2024-03-01 and 13 gives
        // 2025-01-01, in step with `maand`. The declaration period is independent of it, so a
        // document can be booked in one month and declared in another. `bedrag` is stored as given
        // and is not summed from the lines. The journal must be one of the constructor's codes and
        // the month 1 to 13, as an unknown one is looked up as key 0.
        const qint64 id = insert(c, QStringLiteral("INSERT INTO VerkoopboekMaster (DagboekenID, BoekmaandenID, Factuurnr, KlantenID, "
                                                   "Datum, Bedrag, Soort, VoorschotFactuur, AangiftePeriode) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                                 {dagboek[journal], maand[boekmaand], nr, klant, QDate(2024, 1, 1).addMonths(boekmaand - 1), bedrag,
                                  soort, voorschot ? c.dialect().trueValue() : 0, periode.isValid() ? db::Value(periode) : db::Value::null()});
        // With no lines the document is a head without details, which advanceLists() uses for its
        // invoice 14. An account number that was not registered gives key 0 here, not an error.
        for (const Line& l : lines)
            insert(c, QStringLiteral("INSERT INTO VerkoopboekDetail (VerkoopboekMasterID, RekeningenID, BTWvoetenPerCode_VerkoopID, Bedrag) "
                                     "VALUES (?, ?, ?, ?)"),
                   {id, rek.value(l.rekeningnr), l.rateRow ? db::Value(l.rateRow) : db::Value::null(), l.bedrag});
        return id;
    }

    // Unlike sale(), this sets no date, customer or declaration period, and the head amount is 0;
    // the amounts are in the detail lines alone.
    qint64 purchase(const QString& journal, const QString& soort, int nr, int boekmaand, const QVector<Line>& lines)
    {
        const qint64 id = insert(c, QStringLiteral("INSERT INTO InkoopboekMaster (DagboekenID, BoekmaandenID, Factuurnr, Soort, Bedrag) "
                                                   "VALUES (?, ?, ?, ?, 0)"),
                                 {dagboek[journal], maand[boekmaand], nr, soort});
        // A line may have no account: an empty number is stored as NULL, while a number that is
        // not registered becomes key 0.
        for (const Line& l : lines)
            insert(c, QStringLiteral("INSERT INTO InkoopboekDetail (InkoopboekMasterID, RekeningenID, BTWvoetenPerCode_InkoopID, Bedrag) "
                                     "VALUES (?, ?, ?, ?)"),
                   {id, l.rekeningnr.isEmpty() ? db::Value::null() : db::Value(rek.value(l.rekeningnr)),
                    l.rateRow ? db::Value(l.rateRow) : db::Value::null(), l.bedrag});
        return id;
    }

    // `datum` is the line's own date and decides nothing about the statement it hangs under: a
    // line of 2023-12-20 still lands on the March 2024 one. `flagged` sets OpnemenBTWaangifte,
    // using the dialect's own value for true since the engines may differ in it.
    void bankLine(const QString& nr, double bedrag, const QDate& datum, bool flagged, const QString& info = {})
    {
        insert(c, QStringLiteral("INSERT INTO FinancieelDetail (FinancieelSubmasterID, Datum, Bedrag, RekeningenID, OpnemenBTWaangifte, Info) "
                                 "VALUES (?, ?, ?, ?, ?, ?)"),
               {bank, datum, bedrag, rek.value(nr), flagged ? c.dialect().trueValue() : 0, info.isEmpty() ? db::Value::null() : db::Value(info)});
    }
};

} // namespace vattest
