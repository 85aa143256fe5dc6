#pragma once
// The invoices with their payments on the small books of Cases.h, the same on both engines: the
// sales invoice 1 paid by the bank (121, statement 1) and by a miscellaneous entry (30, entry
// 1), the credit note 2 and the document 3 without payments, the June invoice 4; the purchase
// invoice paid by the bank and touched by entry 2.
#include "journals/printouts/Payments.h"
#include "journals/printouts/tests/Cases.h"
#include "platform/db/Recordset.h"

namespace printtest {

// "F1 * [121 BNK 1; 30 DD 1]" per document of the two-level list.
inline QStringList listed(db::Connection& c, const printouts::PaymentSelection& s, int boekjaar = 2024)
{
    db::Recordset rs = printouts::OpenInvoicesWithPayments(c, s, boekjaar);
    QStringList out;
    for (; !rs.eof(); rs.moveNext()) {
        QStringList pays;
        for (db::Recordset p = rs.childRows(printouts::paymentsChapter(s)); !p.eof(); p.moveNext())
            pays << QStringLiteral("%1 %2 %3").arg(p.value("Betaald").toDouble()).arg(p.value("Code").toString(), p.value("Volgnr").toString());
        out << QStringLiteral("%1%2%3 %4 [%5]")
                   .arg(rs.value("Soort").toString(), rs.value("Factuurnr").toString(), rs.value("Open").toString(),
                        rs.value("Naam").toString(), pays.join(QStringLiteral("; ")));
    }
    return out;
}

inline printouts::PaymentSelection selection(int kind, qint32 journal)
{
    printouts::PaymentSelection s;
    s.mintVerkoopOfInkoopboek = kind;
    s.mlngDagboekenID = journal;
    return s;
}

// The selections of the list: complete, by month, by number (open ends, no current year), open
// documents only, purchases; a document without party stays in.
inline void paymentsList(testsupport::Dossier& dossier)
{
    useDossierState();
    db::Connection c = dossier.connect();
    const Books b(c);
    c.execute(QStringLiteral("UPDATE VerkoopboekMaster SET Openstaand = 0 WHERE VerkoopboekMasterID = ?"), {b.creditNote});
    c.execute(QStringLiteral("UPDATE VerkoopboekMaster SET KlantenID = NULL WHERE VerkoopboekMasterID = ?"), {b.june});
    auto months = [](QDate van, QDate tot) {
        printouts::PaymentSelection s = selection(0, 1);
        s.mblnVolledig = false;
        s.mdteVanMaand = van;
        s.mdteTotMaand = tot;
        return s;
    };
    auto numbers = [](qint32 van, qint32 tot, bool open = false) {
        printouts::PaymentSelection s = selection(0, 1);
        s.mblnVolledig = false;
        s.mintSortering = 1;
        s.mlngVanFactuurnr = van;
        s.mlngTotFactuurnr = tot;
        s.mblnOpenstaand = open;
        return s;
    };
    const QString inv1 = QStringLiteral("F1  Klant Alfa [121 BNK 1; 30 DD 1]");
    const QString cn2 = QStringLiteral("C2* Klant Alfa []"), doc3 = QStringLiteral("F3  Klant Alfa []"), june4 = QStringLiteral("F4   []");
    struct Case {
        const char* name;
        printouts::PaymentSelection s;
        int boekjaar;
        QStringList expected;
    };
    const Case cases[] = {
        {"complete list", selection(0, 1), 2024, {inv1, cn2, doc3, june4}},
        {"complete list without a current year", selection(0, 1), 0, {inv1, cn2, doc3, june4}},
        {"months", months(QDate(2024, 4, 1), QDate(2024, 6, 1)), 2024, {doc3, june4}},
        {"reversed months", months(QDate(2024, 6, 1), QDate(2024, 4, 1)), 2024, {}},
        {"numbers from 2", numbers(2, 0), 2024, {cn2, doc3, june4}},
        {"numbers without bounds", numbers(0, 0), 2024, {inv1, cn2, doc3, june4}},
        {"numbers 1 to 3, open only", numbers(1, 3, true), 2024, {inv1, doc3}},
        {"numbers without a current year", numbers(0, 0), 0, {}},
        {"purchases", selection(1, 2), 2024, {QStringLiteral("F1  Leverancier Beta [121 BNK 1; -40 DD 2]")}},
        {"another journal", selection(0, 2), 2024, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(listed(c, k.s, k.boekjaar), k.expected);
    }
    // The payments read are only those of the listed documents.
    const printouts::Query lines = printouts::PaymentLinesQuery(c.dialect(), months(QDate(2024, 4, 1), QDate(2024, 6, 1)), 2024);
    EXPECT_TRUE(c.query(lines.sql, lines.params).eof());
    const printouts::Query all = printouts::PaymentLinesQuery(c.dialect(), selection(0, 1), 2024);
    EXPECT_EQ(c.query(all.sql, all.params).recordCount(), 2);
}

// The printout: one row per payment with the document's data on its first row only, a document
// without payments once, two documents of one number and kind kept apart, the selection texts.
inline void paymentsReport(testsupport::Dossier& dossier)
{
    useDossierState();
    db::Connection c = dossier.connect();
    const Books b(c);
    // A document of the same kind and number without a booking month: listed first, next to invoice 1.
    ins(c, QStringLiteral("INSERT INTO VerkoopboekMaster (DagboekenID, Factuurnr, KlantenID, Bedrag, Soort, Openstaand) "
                          "VALUES (1, 1, ?, 5, 'F', 0)"),
        {b.klant});
    const auto r = printouts::BuildPaymentReport(c, selection(0, 1), 2024);
    ASSERT_TRUE(r);
    const report::Table& t = r->data();
    QStringList rows;
    auto text = [&](const QVector<db::Value>& row, const char* col) { return row[t.column(QString::fromLatin1(col))].toString(); };
    for (const auto& row : t.rows)
        rows << QStringLiteral("%1%2 %3 %4|%5 %6 %7 %8")
                    .arg(text(row, "Soort"), text(row, "Factuurnr"), text(row, "Bedrag"), text(row, "Naam"), text(row, "Openst"),
                         text(row, "BedragBetaald"), text(row, "Code"), text(row, "Volgnr"));
    EXPECT_EQ(rows, (QStringList{"F1 5 Klant Alfa|*   ", "F1 121 Klant Alfa|  121 BNK 1", "  |  30 DD 1", "C2 -60.5 Klant Alfa|    ",
                                 "F3 0 Klant Alfa|    ", "F4 242 Klant Alfa|    "}));
    EXPECT_EQ(t.columns.size(), 22);
    const QString plain = r->toPlainText();
    for (const char* s : {"Verkoopboek - Betalingen", "Testdossier BV", "Selectie: VOLLEDIG", "-60,50", "121,00"})
        EXPECT_TRUE(plain.contains(QString::fromUtf8(s))) << s << "\n" << plain.toStdString();
    EXPECT_FALSE(plain.contains(QStringLiteral("tot:")));

    struct Texts {
        const char* name;
        printouts::PaymentSelection s;
        QStringList shown;
    };
    printouts::PaymentSelection byNumber = selection(1, 2);
    byNumber.mblnVolledig = false;
    byNumber.mintSortering = 1;
    printouts::PaymentSelection byMonth = selection(0, 1);
    byMonth.mblnVolledig = false;
    byMonth.mdteVanMaand = QDate(2024, 3, 1);
    byMonth.mdteTotMaand = QDate(2024, 4, 1);
    const Texts texts[] = {
        {"number without bounds", byNumber, {"Inkoopboek - Betalingen", "Van factuurnr:", "0", "tot:", "Leverancier Beta"}},
        {"months", byMonth, {"Van maand:", "03-2024", "tot:", "04-2024"}},
    };
    for (const Texts& k : texts) {
        SCOPED_TRACE(k.name);
        const auto x = printouts::BuildPaymentReport(c, k.s, 2024);
        ASSERT_TRUE(x);
        const QString p = x->toPlainText();
        for (const QString& s : k.shown)
            EXPECT_TRUE(p.contains(s)) << s.toStdString() << "\n" << p.toStdString();
    }
    // Nothing selected: no report.
    EXPECT_FALSE(printouts::BuildPaymentReport(c, selection(0, 3), 2024));
}

} // namespace printtest
