/*
 * Writes small sets of bookkeeping rows straight into a test database and returns their keys, so
 * that a test can create a party, give it documents and then pay them. Constructing Books adds the
 * posting year and the bank journal first, because documents and payments look up their month and
 * journal there. Documents and payments do not touch the stored balance of a party; it stays as
 * given at creation until the code under test changes it.
 */
#pragma once
// Small books for the open-item tests, written the same way on both engines: year 2024 with
// its twelve months, customers and suppliers, a bank journal, documents and their payments.
#include "core/Globals.h"
#include "core/posting/Context.h"
#include "platform/db/Connection.h"
#include "tests/support/DossierFixture.h"
#include "tests/support/PostingYear.h"

#include <QDate>
#include <gtest/gtest.h>

namespace openitemstest {

inline qint32 insert(db::Connection& c, const QString& sql, const db::Params& p = {})
{
    return qint32(c.insertReturningKey(sql, p));
}

// Keeps a reference to the connection, which must therefore outlive it.
struct Books {
    db::Connection& c;
    testsupport::PostingYear year;      // 2024, the first month blocked when asked
    // The key of the bank journal, filled by the constructor and used by every bank payment.
    qint32 bank = 0;
    QVector<qint32> months;             // 1..12 at index 0..11
    // The last statement number given out; each bank payment raises it and so gets a statement of
    // its own.
    int statement = 0;

    explicit Books(db::Connection& cnn, bool firstMonthBlocked = false)
        : c(cnn), year(testsupport::addPostingYear(cnn, firstMonthBlocked ? 1 : 0))
    {
        // Relies on the year listing its months from January on, since month m is later looked up
        // at index m - 1.
        for (const core::BoekmaandRij& m : year.months)
            months << m.BoekmaandenID;
        bank = insert(c, QStringLiteral("INSERT INTO Dagboeken (Code, Omschrijving) VALUES ('BNK', 'Bank')"));
    }

    engine::DossierContext context() const { return testsupport::postingContext(year.months); }

    // The values in extra go by position: town, country, first group, payment terms. Those left
    // out become NULL, so giving only a group takes two nulls before it.
    qint32 klant(int refnr, const QString& naam, const db::Params& extra = {}, double saldo = 0) const
    {
        // The search form of the name, with capitals and digits only: "Van Dyck & Co" becomes
        // "VANDYCKCO".
        QString stripped;
        for (QChar ch : naam.toUpper())
            if ((ch >= QLatin1Char('A') && ch <= QLatin1Char('Z')) || ch.isDigit())
                stripped += ch;
        db::Params p{refnr, naam, stripped, saldo};
        p << (extra.size() > 0 ? extra[0] : db::Value::null()) << (extra.size() > 1 ? extra[1] : db::Value::null())
          << (extra.size() > 2 ? extra[2] : db::Value::null()) << (extra.size() > 3 ? extra[3] : db::Value::null());
        return insert(c, QStringLiteral("INSERT INTO Klanten (Refnr, Naam, StrippedNaam, Saldo, Woonplaats, LandenID, "
                                        "KlantenGroepen1ID, BetalingsvoorwaardenID) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                      p);
    }
    // Unlike a customer's, this search name is only put in capitals; spaces and signs stay in it.
    qint32 leverancier(int refnr, const QString& naam, const QString& woonplaats = {}, double saldo = 0) const
    {
        return insert(c, QStringLiteral("INSERT INTO Leveranciers (Refnr, Naam, StrippedNaam, Woonplaats, Saldo) VALUES (?, ?, ?, ?, ?)"),
                      {refnr, naam, naam.toUpper(), woonplaats, saldo});
    }

    // A sales (purchase) document of journal `dagboek` in month `month`.
    qint32 verkoop(qint32 klant, int nr, double bedrag, int month = 3, const db::Value& soort = QStringLiteral("F"),
                   bool open = true, qint32 dagboek = 1) const
    {
        // The month must be 1 to 12. It sets the booking month as well as both dates, the 10th and
        // the 28th, which exist in each month. The open flag takes its true value from the dialect
        // because the engines can store it differently.
        return insert(c, QStringLiteral("INSERT INTO VerkoopboekMaster (DagboekenID, BoekmaandenID, Factuurnr, KlantenID, Datum, "
                                        "Vervaldag, Bedrag, Soort, Openstaand, Info) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      {dagboek, months[month - 1], nr, klant, db::Value(QDate(2024, month, 10)), db::Value(QDate(2024, month, 28)),
                       bedrag, soort, open ? c.dialect().trueValue() : 0, QStringLiteral("doc %1").arg(nr)});
    }
    // The same for a supplier, with the type fixed at 'F'; a credit note can only be told by its
    // amount.
    qint32 inkoop(qint32 lev, int nr, double bedrag, int month = 3, bool open = true, qint32 dagboek = 2) const
    {
        return insert(c, QStringLiteral("INSERT INTO InkoopboekMaster (DagboekenID, BoekmaandenID, Factuurnr, LeveranciersID, Datum, "
                                        "Vervaldag, Bedrag, Soort, Openstaand) VALUES (?, ?, ?, ?, ?, ?, ?, 'F', ?)"),
                      {dagboek, months[month - 1], nr, lev, db::Value(QDate(2024, month, 10)), db::Value(QDate(2024, month, 28)),
                       bedrag, open ? c.dialect().trueValue() : 0});
    }

    // A bank line on a statement dated `datum` paying `bedrag` on the document.
    qint32 betaling(const QString& keyColumn, qint32 master, double bedrag, const QDate& datum)
    {
        // A payment needs three levels: the statement, a line on it and the detail that points to
        // the document. The month is found by the month number of the date alone, so a date in
        // another year would still get a month of 2024.
        const qint32 fm = insert(c, QStringLiteral("INSERT INTO FinancieelMaster (DagboekenID, BoekmaandenID, Uittrekselnr, Datum) "
                                                   "VALUES (?, ?, ?, ?)"),
                                 {bank, months[datum.month() - 1], ++statement, db::Value(datum)});
        const qint32 fs = insert(c, QStringLiteral("INSERT INTO FinancieelSubmaster (FinancieelMasterID, Bedrag) VALUES (?, ?)"),
                                 {fm, bedrag});
        // A column name cannot be bound as a parameter, so it is put into the text; the two
        // functions below supply it.
        return insert(c, QStringLiteral("INSERT INTO FinancieelDetail (FinancieelSubmasterID, Datum, Bedrag, %1) VALUES (?, ?, ?, ?)")
                             .arg(keyColumn),
                      {fs, db::Value(datum), bedrag, master});
    }
    qint32 betaalVerkoop(qint32 master, double bedrag, const QDate& datum)
    {
        return betaling(QStringLiteral("VerkoopboekMasterID"), master, bedrag, datum);
    }
    // A purchase payment as the bank books it: the opposite sign of the document.
    qint32 betaalInkoop(qint32 master, double bedrag, const QDate& datum)
    {
        // The sign is not turned here: the caller passes -100 to pay a document of 100.
        return betaling(QStringLiteral("InkoopboekMasterID"), master, bedrag, datum);
    }
    // A miscellaneous line settling a sales document ("C" pays it).
    void diversVerkoop(qint32 master, double bedrag, const QString& dc, const QDate& datum)
    {
        // Here too only the month number picks the booking month. A line with "D" takes back part
        // of what is paid.
        const qint32 dm = insert(c, QStringLiteral("INSERT INTO DiversDagboekMaster (DagboekenID, BoekmaandenID, Datum, Volgnr) "
                                                   "VALUES (3, ?, ?, 1)"),
                                 {months[datum.month() - 1], db::Value(datum)});
        insert(c, QStringLiteral("INSERT INTO DiversDagboekDetail (DiversDagboekMasterID, Bedrag, Debet_Credit, VerkoopboekMasterID) "
                                 "VALUES (?, ?, ?, ?)"),
               {dm, bedrag, dc, master});
    }

    // Works for tables whose key is the table name followed by ID, such as Klanten with KlantenID.
    // A NULL balance reads as 0.
    double saldo(const QString& table, qint32 id) const
    {
        return c.scalar(QStringLiteral("SELECT COALESCE(Saldo, 0) FROM %1 WHERE %1ID = ?").arg(table), {id}).toDouble();
    }
};

} // namespace openitemstest
