/*
 * Builds the books that the turnover tests read, by plain INSERTs over a connection the caller
 * owns. The constructor works in a fixed order: months, accounts, the bank journal and parties,
 * then documents, then the payments that point at those documents, since the later steps use keys
 * stored by the earlier ones. The keys stay in public members, so a test can name a document such
 * as f5 and book more on it. invoicingData is a separate step for tests that also need contacts
 * and customer conditions.
 */
#pragma once
// One small set of books, written the same way on both engines, for the turnover list and the
// invoices with payments: December 2023 and the twelve months of 2024, three customers with a
// country, a town and a group each (and one without any line), two suppliers, revenue, VAT,
// 709, 418 and 288 accounts, sales and purchase documents with lines, bank and miscellaneous
// payments, contacts, a representative and discount groups.
#include "core/Globals.h"
#include "platform/db/Connection.h"
#include "tests/support/DossierFixture.h"

#include <QDate>
#include <QMap>

namespace turnovertest {

inline qint32 insert(db::Connection& c, const QString& sql, const db::Params& p = {})
{
    return qint32(c.insertReturningKey(sql, p));
}

struct World {
    // Held by reference: the connection has to outlive World, also because the helpers can be
    // called after construction.
    db::Connection& c;
    // Looking up a key that is not there gives 0 without an error, so months and accounts must be
    // entered before a document or payment uses them.
    QMap<QString, qint32> month;             // "2024-03" -> BoekmaandenID
    QMap<QString, qint32> account;           // "700000" -> RekeningenID
    qint32 aalst = 0, vries = 0, zwart = 0, leeg = 0, bakker = 0, claes = 0;
    qint32 f1 = 0, c2 = 0, f3 = 0, f4 = 0, f5 = 0, f7 = 0, f7b = 0;
    qint32 bank = 0;
    // Last statement number given out; betaal raises it, so each bank payment sits on a statement
    // of its own.
    int statement = 0;

    explicit World(db::Connection& cn) : c(cn)
    {
        const qint32 y23 = insert(c, QStringLiteral("INSERT INTO Boekjaren (Boekjaar, Afgesloten) VALUES (2023, 0)"));
        const qint32 y24 = insert(c, QStringLiteral("INSERT INTO Boekjaren (Boekjaar, Afgesloten) VALUES (2024, 0)"));
        addMonth(y23, QDate(2023, 12, 1));
        for (int m = 1; m <= 12; ++m)
            addMonth(y24, QDate(2024, m, 1));
        // The accounts used by the document lines below must be in this list; accountId reuses the
        // ones the chart already has.
        for (const char* nr : {"700000", "709000", "709100", "451000", "411000", "411500", "418000", "418100", "288000",
                               "288100", "604000"})
            account[QString::fromLatin1(nr)] = accountId(QString::fromLatin1(nr));
        bank = insert(c, QStringLiteral("INSERT INTO Dagboeken (Code, Omschrijving) VALUES ('BNK', 'Bank')"));
        const qint32 gent = insert(c, QStringLiteral("INSERT INTO Gemeenten (Postnr, Gemeente) VALUES ('9000', 'Gent')"));
        const qint32 b = land(QStringLiteral("B")), nl = land(QStringLiteral("NL"));
        const qint32 gABC = insert(c, QStringLiteral("INSERT INTO KlantenGroepen1 (Groep1) VALUES ('ABC')"));
        const qint32 gAXD = insert(c, QStringLiteral("INSERT INTO KlantenGroepen1 (Groep1) VALUES ('AXD')"));
        const qint32 gA = insert(c, QStringLiteral("INSERT INTO KlantenGroepen1 (Groep1) VALUES ('A')"));
        // Aalst Bouw has its town through Gemeenten and no Woonplaats, de Vries the reverse, and
        // Zwart has a typed town without a country.
        aalst = klant(101, QStringLiteral("Aalst Bouw"), QStringLiteral("AALSTBOUW"), b, gent, QString(), gABC);
        vries = klant(102, QStringLiteral("de Vries"), QStringLiteral("DEVRIES"), nl, 0, QStringLiteral("Amsterdam"), gAXD);
        zwart = klant(103, QStringLiteral("Zwart"), QStringLiteral("ZWART"), 0, 0, QStringLiteral("Nergens"), gA);
        leeg = klant(104, QStringLiteral("Leeg"), QStringLiteral("LEEG"), b, gent, QString(), gABC);
        bakker = insert(c, QStringLiteral("INSERT INTO Leveranciers (Refnr, Naam, StrippedNaam, LandenID, GemeentenID) "
                                          "VALUES (201, 'Bakker', 'BAKKER', ?, ?)"),
                        {b, gent});
        claes = insert(c, QStringLiteral("INSERT INTO Leveranciers (Refnr, Naam, StrippedNaam) VALUES (202, 'Claes', 'CLAES')"));

        // Customers' documents (journal 1 unless said).
        f1 = verkoop(aalst, 1, 1280, "2024-03", "F", {{"700000", 1000}, {"451000", 210}, {"709000", 50}, {"709100", 20}});
        // A credit note carries a negative total and a negative line, so the March revenue of
        // Aalst Bouw on 700000 is 1000 - 50 = 950.
        c2 = verkoop(aalst, 2, -50, "2024-03", "C", {{"700000", -50}});
        // Booked in the previous year and marked as no longer open: the 100 and 200 paid below add
        // up to its 300.
        f3 = verkoop(aalst, 3, 300, "2023-12", "F", {{"700000", 300}}, false);
        // Booked in May but paid on 2 April, so the payment comes before the month of the
        // document.
        f4 = verkoop(aalst, 4, 400, "2024-05", "F", {{"700000", 400}});
        // Two lines on the same account in one document: a join on the lines gives two rows, and
        // summing the document total over them would give 3000 instead of 1500.
        f5 = verkoop(vries, 5, 1500, "2024-03", "F", {{"700000", 1000}, {"700000", 500}});
        f7 = verkoop(zwart, 7, 0, "2024-03", "F", {{"700000", 0}});
        // Has the same number 7 as the document before but sits in journal 4, so the number alone
        // does not identify a document. Its lines cancel out, 80 - 80 = 0, while the document
        // total is 80.
        f7b = verkoop(zwart, 7, 80, "2024-03", "F", {{"700000", 80}, {"700000", -80}}, true, 4);
        // Leeg has nothing before June, so a list over March finds no turnover for this customer.
        verkoop(leeg, 8, 999, "2024-06", "F", {{"700000", 999}});
        // Suppliers' documents.
        inkoop(bakker, 1, 333, "2024-03", {{"604000", 100}, {"411000", 21}, {"411500", 5}, {"451000", 7}, {"418000", 30},
                                           {"418100", 40}, {"288000", 60}, {"288100", 70}});
        inkoop(claes, 2, 1000, "2024-03", {{"604000", 1000}});

        // Payments: F1 three times (February, March, April), F3 in December and March, F4 in
        // April, F5 in June, both documents numbered 7 in March.
        betaal(f1, 500, QDate(2024, 2, 10));
        // With 500 before it and 180 after it F1 is paid in full: 500 + 600 + 180 = 1280. At the
        // end of March 180 is still to come.
        betaal(f1, 600, QDate(2024, 3, 15));
        betaal(f1, 180, QDate(2024, 4, 20));
        betaal(f3, 100, QDate(2023, 12, 20));
        // This part goes through the miscellaneous journal, so F3 is settled by two kinds of
        // payment line.
        divers(f3, 200, QDate(2024, 3, 5));
        betaal(f4, 400, QDate(2024, 4, 2));
        betaal(f5, 1500, QDate(2024, 6, 1));
        betaal(f7, 10, QDate(2024, 3, 3));
        // Dated a day before the payment of f7 though inserted after it, so key order and date
        // order differ.
        betaal(f7b, 20, QDate(2024, 3, 2));
    }

    void addMonth(qint32 jaar, const QDate& d)
    {
        month[d.toString(QStringLiteral("yyyy-MM"))] =
            insert(c, QStringLiteral("INSERT INTO Boekmaanden (BoekjarenID, Boekmaand, Afgesloten) VALUES (?, ?, 0)"), {jaar, db::Value(d)});
    }
    qint32 accountId(const QString& nr)
    {
        // The chart may already hold the account, and then its key is used instead of adding a
        // second row.
        const db::Value v = c.scalar(QStringLiteral("SELECT RekeningenID FROM Rekeningen WHERE Rekeningnr = ?"), {nr});
        if (!v.isNull())
            return v.toInt();
        return insert(c, QStringLiteral("INSERT INTO Rekeningen (Rekeningnr, Omschrijving, Domein) VALUES (?, ?, 0)"),
                      {nr, QStringLiteral("Rekening ") + nr});
    }
    qint32 land(const QString& code)
    {
        const db::Value v = c.scalar(QStringLiteral("SELECT LandenID FROM Landen WHERE LandCode = ?"), {code});
        if (!v.isNull())
            return v.toInt();
        return insert(c, QStringLiteral("INSERT INTO Landen (LandCode, Naam) VALUES (?, ?)"), {code, code});
    }
    // In these helpers 0 means no link and is written as NULL; a literal 0 would be taken for the
    // key of a row.
    static db::Value key(qint32 k) { return k ? db::Value(k) : db::Value::null(); }
    qint32 klant(int refnr, const QString& naam, const QString& stripped, qint32 landId, qint32 gemeente, const QString& woonplaats,
                 qint32 groep)
    {
        // VAT number, address and telephone are derived from refnr, for 101: 0101, Straat 101 and
        // 09/101. The ISO code is BE for each customer, also for de Vries with country NL.
        return insert(c, QStringLiteral("INSERT INTO Klanten (Refnr, Naam, StrippedNaam, LandenID, GemeentenID, Woonplaats, "
                                        "KlantenGroepen1ID, ISOcode, BTWnr, Adres, Telefoonnr) VALUES (?, ?, ?, ?, ?, ?, ?, 'BE', ?, ?, ?)"),
                      {refnr, naam, stripped, key(landId), key(gemeente), woonplaats.isEmpty() ? db::Value::null() : db::Value(woonplaats),
                       key(groep), QStringLiteral("0%1").arg(refnr), QStringLiteral("Straat %1").arg(refnr),
                       QStringLiteral("09/%1").arg(refnr)});
    }
    using Lines = std::initializer_list<std::pair<const char*, double>>;
    // Writes one sales document with its lines and returns its key. The total is passed apart from
    // the lines and not checked against them, which lets f7b have a total its lines do not add up
    // to.
    qint32 verkoop(qint32 klant, int nr, double bedrag, const char* m, const char* soort, Lines lines, bool open = true,
                   qint32 dagboek = 1)
    {
        // For 2024-03 the document date becomes 10 March and the due date 10 April, 9 and 40 days
        // after the first of the month.
        const QDate first = QDate::fromString(QString::fromLatin1(m) + QStringLiteral("-01"), Qt::ISODate);
        const qint32 id = insert(c, QStringLiteral("INSERT INTO VerkoopboekMaster (DagboekenID, BoekmaandenID, Factuurnr, KlantenID, "
                                                   "Datum, Vervaldag, Bedrag, Soort, Openstaand) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                                 {dagboek, month[QString::fromLatin1(m)], nr, klant, db::Value(first.addDays(9)),
                                  db::Value(first.addDays(40)), bedrag, QString::fromLatin1(soort),
                                  open ? c.dialect().trueValue() : 0});
        for (const auto& [acc, amount] : lines)
            insert(c, QStringLiteral("INSERT INTO VerkoopboekDetail (VerkoopboekMasterID, RekeningenID, Bedrag) VALUES (?, ?, ?)"),
                   {id, account[QString::fromLatin1(acc)], amount});
        return id;
    }
    qint32 inkoop(qint32 lev, int nr, double bedrag, const char* m, Lines lines)
    {
        // The date is fixed at 10 March 2024 whatever m says, which fits the two documents above.
        // trueValue supplies the engine's own form of true.
        const qint32 id = insert(c, QStringLiteral("INSERT INTO InkoopboekMaster (DagboekenID, BoekmaandenID, Factuurnr, LeveranciersID, "
                                                   "Datum, Bedrag, Soort, Openstaand) VALUES (2, ?, ?, ?, ?, ?, 'F', ?)"),
                                 {month[QString::fromLatin1(m)], nr, lev, db::Value(QDate(2024, 3, 10)), bedrag, c.dialect().trueValue()});
        for (const auto& [acc, amount] : lines)
            insert(c, QStringLiteral("INSERT INTO InkoopboekDetail (InkoopboekMasterID, RekeningenID, Bedrag) VALUES (?, ?, ?)"),
                   {id, account[QString::fromLatin1(acc)], amount});
        return id;
    }
    // Books a bank payment on a sales document along three levels, statement, submaster and
    // detail, where each row needs the key of the one above. The month follows from datum, which
    // therefore has to lie in December 2023 or in 2024. Returns the key of the detail line.
    qint32 betaal(qint32 master, double bedrag, const QDate& datum)
    {
        const qint32 fm = insert(c, QStringLiteral("INSERT INTO FinancieelMaster (DagboekenID, BoekmaandenID, Uittrekselnr, Datum) "
                                                   "VALUES (?, ?, ?, ?)"),
                                 {bank, month[datum.toString(QStringLiteral("yyyy-MM"))], ++statement, db::Value(datum)});
        const qint32 fs = insert(c, QStringLiteral("INSERT INTO FinancieelSubmaster (FinancieelMasterID, Bedrag) VALUES (?, ?)"),
                                 {fm, bedrag});
        // The counter was raised in the first INSERT, so the text names that same statement: the
        // first payment gets "uitt 1".
        return insert(c, QStringLiteral("INSERT INTO FinancieelDetail (FinancieelSubmasterID, Datum, Bedrag, VerkoopboekMasterID, Info) "
                                        "VALUES (?, ?, ?, ?, ?)"),
                      {fs, db::Value(datum), bedrag, master, QStringLiteral("uitt %1").arg(statement)});
    }
    void divers(qint32 master, double bedrag, const QDate& datum)
    {
        const qint32 dm = insert(c, QStringLiteral("INSERT INTO DiversDagboekMaster (DagboekenID, BoekmaandenID, Datum, Volgnr) "
                                                   "VALUES (3, ?, ?, 9)"),
                                 {month[datum.toString(QStringLiteral("yyyy-MM"))], db::Value(datum)});
        // The amount is passed as a positive figure, and 'C' marks it as a credit that lowers what
        // the customer owes.
        insert(c, QStringLiteral("INSERT INTO DiversDagboekDetail (DiversDagboekMasterID, Bedrag, Debet_Credit, VerkoopboekMasterID, Info) "
                                 "VALUES (?, ?, 'C', ?, 'divers')"),
               {dm, bedrag, master});
    }

    // Three contacts of Aalst Bouw (two functions, one department), none of de Vries; a
    // representative, two discount groups and a payment term for Aalst Bouw.
    struct Extra {
        qint32 verkoper = 0, boekhouder = 0, afdeling = 0;
    };
    // Each call adds a new set of rows, so call it once per World; it relies on aalst as set by
    // the constructor.
    Extra invoicingData()
    {
        Extra x;
        x.verkoper = insert(c, QStringLiteral("INSERT INTO KlantenContactsFuncties (Code, Omschrijving) VALUES ('V', 'Verkoper')"));
        x.boekhouder = insert(c, QStringLiteral("INSERT INTO KlantenContactsFuncties (Code, Omschrijving) VALUES ('B', 'Boekhouder')"));
        x.afdeling = insert(c, QStringLiteral("INSERT INTO KlantenContactsAfdelingen (Code, Omschrijving) VALUES ('A', 'Aankoop')"));
        insert(c, QStringLiteral("INSERT INTO KlantenContacts (KlantenID, Naam3, eMail3, KlantenContactsFunctiesID, "
                                 "KlantenContactsAfdelingenID) VALUES (?, 'Ann', 'ann@x.be', ?, ?)"),
               {aalst, x.verkoper, x.afdeling});
        // Bart has a function but no department, and Cis below has neither, so the contacts cover
        // full, partial and absent links.
        insert(c, QStringLiteral("INSERT INTO KlantenContacts (KlantenID, Naam3, KlantenContactsFunctiesID) VALUES (?, 'Bart', ?)"),
               {aalst, x.boekhouder});
        insert(c, QStringLiteral("INSERT INTO KlantenContacts (KlantenID, Naam3) VALUES (?, 'Cis')"), {aalst});
        insert(c, QStringLiteral("INSERT INTO KlantenLeveringsadressen (KlantenID, Naam, Adres) VALUES (?, 'Werf Gent', 'Kaai 1')"), {aalst});
        const qint32 rep = insert(c, QStringLiteral("INSERT INTO Vertegenwoordigers (Code, Omschrijving) VALUES ('JAN', 'Jan')"));
        const qint32 k1 = insert(c, QStringLiteral("INSERT INTO KortingsGroepen (Code, Omschrijving) VALUES ('K1', 'Eerste')"));
        const qint32 k2 = insert(c, QStringLiteral("INSERT INTO KortingsGroepen (Code, Omschrijving) VALUES ('K2', 'Tweede')"));
        insert(c, QStringLiteral("INSERT INTO KlantenAdministratie (KlantenID, VertegenwoordigersID, KortingsgroepenID, "
                                 "KortingsgroepenID2) VALUES (?, ?, ?, ?)"),
               {aalst, rep, k1, k2});
        const qint32 term = insert(c, QStringLiteral("INSERT INTO Betalingsvoorwaarden (Betalingsvoorwaarde) VALUES ('30D')"));
        // klant leaves the payment term out, so it is set on the existing customer afterwards.
        c.execute(QStringLiteral("UPDATE Klanten SET BetalingsvoorwaardenID = ?, Betalingsdagen = 30 WHERE KlantenID = ?"), {term, aalst});
        return x;
    }
};

} // namespace turnovertest
