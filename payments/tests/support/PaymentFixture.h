#pragma once
// A dossier with suppliers, open purchase documents and their payments, for the payment runs'
// tests (file and server). Keys are fixed so cases can name them.
#include "core/Globals.h"
#include "core/Iban.h"
#include "platform/db/Connection.h"
#include "platform/db/RowWriter.h"

#include <QDate>

namespace paytest {

// A Belgian account and its IBAN and BIC.
struct Account {
    QString banknr, iban, bic;
};
inline Account belgian(const QString& banknr)
{
    const QString iban = core::GenerateIBAN(banknr, QStringLiteral("BE"));
    return {banknr, iban, core::GenerateBIC(banknr, QStringLiteral("BE"))};
}

class Books {
public:
    explicit Books(db::Connection& c) : c_(c)
    {
        c_.execute("INSERT INTO Boekjaren (BoekjarenID, Boekjaar) VALUES (1, 2026)");
        c_.execute("INSERT INTO Boekmaanden (BoekmaandenID, BoekjarenID, Boekmaand) VALUES (12, 1, ?)", {QDate(2026, 12, 1)});
        c_.execute("INSERT INTO Dagboeken (DagboekenID, Code, Omschrijving, IBAN, BIC, Banknr) VALUES (20, 'BNK', 'Bank', ?, ?, ?)",
                   {ordering().iban, ordering().bic, ordering().banknr});
        c_.execute("UPDATE Dossier SET Dossiernaam = 'Bakkerij Peeters', Adres = 'Kerkstraat 1', Woonplaats = '2000 Antwerpen', "
                   "ISOcode = 'BE', BTWnr = '0123-456-789'");
        c_.execute("INSERT INTO Briefhoofding (Dossiernaam, Adres, Woonplaats, TalenID) VALUES ('Bakkerij Peeters', "
                   "'Kerkstraat 1', 'BE 2000 Antwerpen', 1)");
        c_.execute("DELETE FROM Gemeenten");   // the shipped postcodes: this fixture's own place only
        c_.execute("INSERT INTO Gemeenten (GemeentenID, Postnr, Gemeente) VALUES (1, '9000', 'Gent')");
    }
    static Account ordering() { return belgian(QStringLiteral("001-2345678-03")); }

    // A supplier; landenID 1 is Belgium ("B"), 3 Germany ("D"), 0 none.
    void supplier(qint64 id, const QString& naam, qint64 landenID, const QString& banknr, const QString& iban,
                  const QString& bic, const QString& woonplaats = {})
    {
        db::insertRow(c_, "Leveranciers", {{"LeveranciersID", id}, {"Refnr", id * 10}, {"Naam", naam},
                                            {"StrippedNaam", naam.toUpper().remove(' ')}, {"Adres", naam + " straat 1"},
                                            {"LandenID", landenID ? db::Value(landenID) : db::Value::null()}, {"GemeentenID", landenID == 1 ? db::Value(1) : db::Value::null()},
                                            {"Woonplaats", woonplaats.isEmpty() ? db::Value::null() : db::Value(woonplaats)},
                                            {"ISOcode", landenID == 1 ? "BE" : "DE"}, {"BTWnr", "0123.456.789"},
                                            {"Banknr", banknr}, {"IBAN", iban}, {"BIC", bic}});
    }
    // An open purchase document of journal 2 (or `journal`); supplier 0: none.
    void document(qint64 id, qint64 supplier, double bedrag, const db::Value& vervaldag, const QString& info,
                  bool open = true, qint64 journal = 2, int status = 0)
    {
        db::insertRow(c_, "InkoopboekMaster", {{"InkoopboekMasterID", id}, {"DagboekenID", journal}, {"BoekmaandenID", 12},
                                                {"Factuurnr", id},
                                                {"LeveranciersID", supplier ? db::Value(supplier) : db::Value::null()}, {"Datum", QDate(2026, 12, 1)},
                                                {"Vervaldag", vervaldag}, {"Info", info}, {"Bedrag", bedrag}, {"Soort", "F"},
                                                {"Openstaand", open}, {"StatusOverschrijving", status}});
    }
    // A bank payment of `amount` on a purchase document.
    void payment(qint64 document, double amount)
    {
        ++pay_;
        if (pay_ == 1)
            c_.execute("INSERT INTO FinancieelMaster (FinancieelMasterID, DagboekenID, BoekmaandenID, Uittrekselnr, Datum) "
                       "VALUES (1, 20, 12, 1, ?)", {QDate(2026, 12, 5)});
        c_.execute("INSERT INTO FinancieelSubmaster (FinancieelSubmasterID, FinancieelMasterID, Bedrag) VALUES (?, 1, ?)",
                   {pay_, amount});
        c_.execute("INSERT INTO FinancieelDetail (FinancieelDetailID, FinancieelSubmasterID, Datum, Bedrag, InkoopboekMasterID) "
                   "VALUES (?, ?, ?, ?, ?)", {pay_, pay_, QDate(2026, 12, 5), -amount, document});
    }

private:
    db::Connection& c_;
    int pay_ = 0;
};

// Row counts and sums of the tables a payment run writes, to compare before and after.
inline QString snapshot(db::Connection& c)
{
    QString s;
    for (const char* q : {"SELECT Count(*) || ':' || COALESCE(Sum(Bedrag), 0) FROM CTPaymentInstructionInformation",
                          "SELECT Count(*) || ':' || COALESCE(Max(IBAN), '') || COALESCE(Max(Naam), '') FROM CTGroupHeader",
                          "SELECT Count(*) || ':' || COALESCE(Sum(StatusOverschrijving * InkoopboekMasterID), 0) FROM InkoopboekMaster",
                          "SELECT Count(*) || ':' || COALESCE(Sum(Saldo), 0) FROM LeveranciersOverschrijvingen"})
        s += c.scalar(QString::fromLatin1(q)).toString() + QLatin1Char('|');
    return s;
}

} // namespace paytest
