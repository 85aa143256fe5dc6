#pragma once
// Two workstations over what journal lines and statements name.
#include "core/Balances.h"
#include "core/PartyBalances.h"
#include "journals/financial/posting/Posting.h"
#include "journals/financial/posting/tests/Books.h"
#include "masterdata/Kostenplaatsen.h"
#include "tests/races/Rules.h"

#include <QMap>
#include <cmath>

namespace races {

// Every party's balance and every statement's balances that differ from a recomputation from
// the stored documents and lines (taken back), with the difference. A race's verdict compares
// it with the fixture's own, which sets some balances by hand.
inline QStringList offTheRecomputation(db::Connection& c)
{
    static const char* const reads[] = {"SELECT 'K', KlantenID, COALESCE(Saldo, 0) FROM Klanten",
                                        "SELECT 'L', LeveranciersID, COALESCE(Saldo, 0) FROM Leveranciers",
                                        "SELECT 'V', FinancieelMasterID, COALESCE(Vorig_saldo, 0) FROM FinancieelMaster",
                                        "SELECT 'D', FinancieelMasterID, COALESCE(Dagsaldo, 0) FROM FinancieelMaster"};
    auto read = [&c] {
        QMap<QString, double> out;
        for (const char* q : reads)
            for (const QVector<db::Value>& row : c.query(QString::fromLatin1(q)).getRows())
                out.insert(row[0].toString() + row[1].toString(), row[2].toDouble());
        return out;
    };
    const QMap<QString, double> stored = read();
    c.beginTrans();
    core::RecomputePartyBalances(c);
    for (const QVector<db::Value>& j : c.query(QStringLiteral("SELECT DISTINCT DagboekenID FROM FinancieelMaster")).getRows())
        core::HerrekenSaldi(c, 0, qint32(j[0].toLong()), 2024, 2);
    const QMap<QString, double> recomputed = read();
    c.rollbackTrans();
    QStringList off;
    for (auto it = stored.begin(); it != stored.end(); ++it)
        if (std::abs(it.value() - recomputed.value(it.key())) > 0.005)
            off << it.key() + QStringLiteral(" ") + QString::number(it.value() - recomputed.value(it.key()), 'f', 2);
    return off;
}

// The verdict of `rule`, and after it the balances as far from their recomputation as the
// fixture left them.
inline RaceRule balancesKept(db::Connection& c, RaceRule rule)
{
    const QStringList fixture = offTheRecomputation(c);
    rule.broken = [held = rule.broken, fixture, &c](int round, int first, int second) -> std::string {
        if (const std::string why = held(round, first, second); !why.empty())
            return why;
        const QStringList now = offTheRecomputation(c);
        return now == fixture ? "" : "balances off their recomputation: " + now.join(QStringLiteral(", ")).toStdString();
    };
    return rule;
}

// A cost centre deleted by its window while another workstation saves a line naming it, on
// each road that writes a line's cost centre.
enum class CostCentreRoad { Bank, Misc, Sales, Purchase };

inline RaceRule costCentreOfALine(db::Connection& c, CostCentreRoad road)
{
    std::function<bool(db::Connection&, qint64 row, int round)> use;
    QString lines;
    switch (road) {
    case CostCentreRoad::Bank: {
        auto b = std::make_shared<banktest::Books>(c);
        lines = QStringLiteral("FinancieelDetail");
        use = [b](db::Connection&, qint64 row, int round) {
            financial::Regel r = b->Rk(b->opzet.r657.id, 5 + round);
            r.kostenplaatsenID = qint32(row);
            const financial::SaveResult s = financial::SaveOperation(b->context(), b->opzet, b->operation(QString::number(5 + round), {r}));
            return storedOrThrown(s, s.saved());
        };
        break;
    }
    case CostCentreRoad::Misc: {
        auto b = std::make_shared<misctest::Books>(c);
        lines = QStringLiteral("DiversDagboekDetail");
        use = [b](db::Connection&, qint64 row, int round) {
            const double amount = 5 + round;
            misc::Entry e = b->entry({misctest::L('R', b->kosten, 0, amount, 0, QStringLiteral("610900"), row),
                                      misctest::L('R', b->kas, 0, 0, amount, QStringLiteral("570900"))},
                                     3, QString::number(round + 1));
            const misc::SaveResult s = b->save(e);
            return storedOrThrown(s, s.outcome == misc::Outcome::Saved);
        };
        break;
    }
    case CostCentreRoad::Sales: {
        auto b = std::make_shared<salestest::Books>(c);
        auto doc = std::make_shared<sales::VerkoopDocument>(b->invoice(501));
        b->saved(*doc);
        lines = QStringLiteral("VerkoopboekDetail");
        use = [b, doc](db::Connection&, qint64 row, int) {
            sales::VerkoopDocument d = *doc;
            d.lijnen[0].kostenplaatsenID = qint32(row);
            const sales::SaveResult s = b->save(d);
            return storedOrThrown(s, s.outcome == sales::Outcome::Saved);
        };
        break;
    }
    case CostCentreRoad::Purchase: {
        auto b = std::make_shared<purchasetest::Books>(c);
        auto doc = std::make_shared<purchase::InkoopDocument>(b->invoice(121));
        b->saved(*doc);
        lines = QStringLiteral("InkoopboekDetail");
        use = [b, doc](db::Connection&, qint64 row, int) {
            purchase::InkoopDocument d = *doc;
            d.lijnen[0].kostenplaatsenID = qint32(row);
            const purchase::SaveResult s = b->save(d);
            return storedOrThrown(s, s.outcome == purchase::Outcome::Saved);
        };
        break;
    }
    }
    const InUse rule{"a cost centre a line names is not deleted", QStringLiteral("Kostenplaatsen"),
                     [lines](db::Connection& t, int round) {
                         t.execute(QStringLiteral("UPDATE %1 SET KostenplaatsenID = NULL").arg(lines));
                         return t.insertReturningKey(QStringLiteral("INSERT INTO Kostenplaatsen (KostenplaatsCode, Omschrijving) "
                                                                    "VALUES (?, 'Wedloop')"),
                                                     {QStringLiteral("W%1").arg(round)});
                     },
                     codeWindowDelete(QStringLiteral("Kostenplaatsen"),
                                      [](db::Connection& o, qint64 row) { return masterdata::KostenplaatsenInGebruik(o, row) > 0; }),
                     use, kDeletedMeanwhile, usesIn(lines, QStringLiteral("KostenplaatsenID"))};
    return balancesKept(c, deletedWhileUsed(c, rule));
}

inline std::vector<Rule> journalLineRules()
{
    return {
        {"CostCentreOfABankLine", [](db::Connection& c) { return costCentreOfALine(c, CostCentreRoad::Bank); }},
        {"CostCentreOfAMiscellaneousLine", [](db::Connection& c) { return costCentreOfALine(c, CostCentreRoad::Misc); }},
        {"CostCentreOfASalesLine", [](db::Connection& c) { return costCentreOfALine(c, CostCentreRoad::Sales); }},
        {"CostCentreOfAPurchaseLine", [](db::Connection& c) { return costCentreOfALine(c, CostCentreRoad::Purchase); }},
    };
}

} // namespace races
