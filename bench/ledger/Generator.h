#pragma once
// The ledger benches' dossier: journal lines over 2023 and 2024 in all eleven posting kinds
// (sales and purchase documents and lines, bank lines settling sales and purchases, bank lines
// on accounts, the bank operations themselves, miscellaneous lines on accounts and settling
// sales and purchases), 1,000 customers and suppliers, 100 cost and 100 revenue accounts with
// their VAT boxes, written by bulk SQL straight into a dossier file. The sales documents carry
// their declaration period as the sales posting stores it (the booking month).
#include <QDate>
#include <QHash>
#include <QString>
#include <QVariant>
#include <QVector>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <sqlite3.h>

namespace ledgerbench {

struct Bulk {
    sqlite3* db = nullptr;
    explicit Bulk(const QString& file) { sqlite3_open(file.toUtf8().constData(), &db); exec("PRAGMA foreign_keys=OFF"); }
    ~Bulk() { sqlite3_close(db); }
    void exec(const char* sql) { sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }
    sqlite3_stmt* prep(const char* sql)
    {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK)
            std::fprintf(stderr, "%s: %s\n", sql, sqlite3_errmsg(db));
        return s;
    }
    qint64 run(sqlite3_stmt* s, std::initializer_list<QVariant> vals)
    {
        int i = 1;
        for (const QVariant& v : vals) {
            if (v.typeId() == QMetaType::Double)
                sqlite3_bind_double(s, i, v.toDouble());
            else if (v.typeId() == QMetaType::QString) {
                const QByteArray b = v.toString().toUtf8();
                sqlite3_bind_text(s, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
            } else if (v.isNull())
                sqlite3_bind_null(s, i);
            else
                sqlite3_bind_int64(s, i, v.toLongLong());
            ++i;
        }
        sqlite3_step(s);
        sqlite3_reset(s);
        return sqlite3_last_insert_rowid(db);
    }
};

inline void generate(const QString& file, qint64 lines)
{
    Bulk b(file);
    b.exec("BEGIN");
    std::mt19937 rnd(7);
    auto pick = [&](int n) { return int(rnd() % unsigned(n)); };
    QVector<qint64> months;
    auto year = b.prep("INSERT INTO Boekjaren (Boekjaar, Afgesloten) VALUES (?, 0)");
    auto month = b.prep("INSERT INTO Boekmaanden (BoekjarenID, Boekmaand, Afgesloten) VALUES (?, ?, 0)");
    QVector<QString> monthText;
    for (int y : {2023, 2024}) {
        const qint64 id = b.run(year, {y});
        for (int m = 1; m <= 12; ++m) {
            monthText << QDate(y, m, 1).toString("yyyy-MM-dd");
            months << b.run(month, {id, monthText.back()});
        }
    }
    auto acc = b.prep("INSERT INTO Rekeningen (Rekeningnr, Omschrijving, Domein, Rooster_Factuur, Rooster_Creditnota) "
                      "VALUES (?, ?, 0, ?, ?)");
    QVector<qint64> costs, revenue;
    for (int i = 0; i < 100; ++i) {
        costs << b.run(acc, {QString::number(610100 + i), QStringLiteral("Kost %1").arg(i), QStringLiteral("82"), QStringLiteral("85")});
        revenue << b.run(acc, {QString::number(700100 + i), QStringLiteral("Opbrengst %1").arg(i), QStringLiteral("03"), QStringLiteral("49")});
    }
    auto cust = b.prep("INSERT INTO Klanten (Refnr, Naam, StrippedNaam) VALUES (?, ?, ?)");
    auto supp = b.prep("INSERT INTO Leveranciers (Refnr, Naam, StrippedNaam) VALUES (?, ?, ?)");
    QVector<qint64> klanten, leveranciers;
    for (int i = 0; i < 1000; ++i) {
        klanten << b.run(cust, {100 + i, QStringLiteral("Klant %1").arg(i), QStringLiteral("KLANT%1").arg(i)});
        leveranciers << b.run(supp, {100 + i, QStringLiteral("Lev %1").arg(i), QStringLiteral("LEV%1").arg(i)});
    }
    const qint64 bank = b.run(b.prep("INSERT INTO Dagboeken (Code, Omschrijving, RekeningenID) VALUES ('BNK', 'Bank', 18)"), {});
    auto vm = b.prep("INSERT INTO VerkoopboekMaster (DagboekenID, BoekmaandenID, Factuurnr, KlantenID, Datum, Bedrag, Soort, Openstaand, AangiftePeriode) VALUES (1, ?, ?, ?, ?, ?, 'F', 0, ?)");
    auto vd = b.prep("INSERT INTO VerkoopboekDetail (VerkoopboekMasterID, RekeningenID, Bedrag) VALUES (?, ?, ?)");
    auto im = b.prep("INSERT INTO InkoopboekMaster (DagboekenID, BoekmaandenID, Factuurnr, LeveranciersID, Datum, Bedrag, Soort, Openstaand) VALUES (2, ?, ?, ?, ?, ?, 'F', 0)");
    auto id = b.prep("INSERT INTO InkoopboekDetail (InkoopboekMasterID, RekeningenID, Bedrag) VALUES (?, ?, ?)");
    auto fm = b.prep("INSERT INTO FinancieelMaster (DagboekenID, BoekmaandenID, Uittrekselnr, Datum, Dagsaldo) VALUES (?, ?, ?, ?, 0)");
    auto fs = b.prep("INSERT INTO FinancieelSubmaster (FinancieelMasterID, Bedrag) VALUES (?, ?)");
    auto fd = b.prep("INSERT INTO FinancieelDetail (FinancieelSubmasterID, Datum, Categorie, Bedrag, RekeningenID, VerkoopboekMasterID, InkoopboekMasterID, Openstaand) VALUES (?, ?, ?, ?, ?, ?, ?, 0)");
    auto dm = b.prep("INSERT INTO DiversDagboekMaster (DagboekenID, BoekmaandenID, Datum, Volgnr) VALUES (3, ?, ?, ?)");
    auto dd = b.prep("INSERT INTO DiversDagboekDetail (DiversDagboekMasterID, Categorie, Bedrag, Debet_Credit, RekeningenID, VerkoopboekMasterID, InkoopboekMasterID, Openstaand) VALUES (?, ?, ?, ?, ?, ?, ?, 0)");
    qint64 written = 0, nr = 0;
    QVector<qint64> sales, purchases;
    qint64 stmt = 0, uittreksel = 0;
    double saldo = 0, vorig = 0;
    QString vorigeDatum;
    auto cents = [](double x) { return std::round(x * 100) / 100; };
    auto closeStatement = b.prep("UPDATE FinancieelMaster SET Dagsaldo = ? WHERE FinancieelMasterID = ?");
    auto chain = b.prep("UPDATE FinancieelMaster SET Vorig_saldo = ?, Vorige_datum = ? WHERE FinancieelMasterID = ?");
    // The 2023 result per cost and revenue account (debit positive), closed into 140000 at the
    // end of the year so that the opening balance of 2024 is an entry that balances.
    QHash<qint64, double> result;
    bool closed = false;
    auto closeYear = [&] {
        closed = true;
        const qint64 e = b.run(dm, {months[11], monthText[11], ++nr});
        double total = 0;
        for (auto it = result.cbegin(); it != result.cend(); ++it) {
            const double bal = cents(it.value());
            if (bal == 0)
                continue;
            total += bal;
            b.run(dd, {e, "R", std::abs(bal), bal > 0 ? "C" : "D", it.key(), QVariant(), QVariant()});
        }
        total = cents(total);
        if (total != 0)
            b.run(dd, {e, "R", std::abs(total), total > 0 ? "D" : "C", 2, QVariant(), QVariant()});
    };
    while (written < lines) {
        // Months in order, so that a payment settles a document of its month or before.
        const int m = int(std::min<qint64>(23, written * 24 / lines));
        if (m >= 12 && !closed)
            closeYear();
        const QString d = monthText[m];
        const double a = 10 + pick(100000) / 100.0;
        const double vat = cents(a * 0.21);
        const double total = cents(a + vat);
        const qint64 rev = revenue[pick(100)], cost1 = costs[pick(100)], cost2 = costs[pick(100)], cost3 = costs[pick(100)];
        const qint64 s = b.run(vm, {months[m], ++nr, klanten[pick(1000)], d, total, d});
        b.run(vd, {s, rev, a});
        b.run(vd, {s, 12, vat});
        sales << s;
        const qint64 p = b.run(im, {months[m], nr, leveranciers[pick(1000)], d, total});
        b.run(id, {p, cost1, a});
        b.run(id, {p, 5, vat});
        purchases << p;
        if (nr % 20 == 1) {
            if (stmt)
                b.run(closeStatement, {saldo, stmt});
            stmt = b.run(fm, {bank, months[m], ++uittreksel, d});
            b.run(chain, {vorig = saldo, vorigeDatum.isEmpty() ? QVariant() : QVariant(vorigeDatum), stmt});
            vorigeDatum = d;
        }
        const qint64 o1 = b.run(fs, {stmt, total});
        b.run(fd, {o1, d, "K", total, QVariant(), sales[pick(int(sales.size()))], QVariant()});
        const qint64 o2 = b.run(fs, {stmt, -total});
        b.run(fd, {o2, d, "L", -total, QVariant(), QVariant(), purchases[pick(int(purchases.size()))]});
        const qint64 o3 = b.run(fs, {stmt, -a});
        b.run(fd, {o3, d, "R", -a, cost2, QVariant(), QVariant()});
        saldo = cents(saldo - a);
        const qint64 e = b.run(dm, {months[m], d, nr});
        const double half = cents(a / 2);
        b.run(dd, {e, "R", cents(2 * half), "D", cost3, QVariant(), QVariant()});
        b.run(dd, {e, "K", half, "C", QVariant(), sales[pick(int(sales.size()))], QVariant()});
        b.run(dd, {e, "L", half, "C", QVariant(), QVariant(), purchases[pick(int(purchases.size()))]});
        if (m < 12) {
            result[rev] -= a;
            result[cost1] += a;
            result[cost2] += a;
            result[cost3] += cents(2 * half);
        }
        written += 10;
    }
    if (!closed)
        closeYear();
    if (stmt)
        b.run(closeStatement, {saldo, stmt});
    b.exec("COMMIT");
}

} // namespace ledgerbench
