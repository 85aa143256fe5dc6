#include "reports/ledger/TrialBalanceRows.h"

#include "core/Rounding.h"
#include "reports/ledger/BalanceEngine.h"

#include <QHash>

namespace reports {

namespace {

struct Line {
    QString nr, oms, klasse, klasseOms, groep, groepOms, subgroep, subgroepOms;
    double debet = 0, credit = 0;
};

QVector<Line> lines(db::Connection& c, const SqlText& q)
{
    db::Recordset rs = c.query(q.sql, q.params);
    QVector<Line> out;
    for (; !rs.eof(); rs.moveNext()) {
        const QString nr = rs["Rekeningnr"].toString();
        if (out.isEmpty() || out.back().nr != nr)
            out.push_back({nr, rs["RekeningenOmschrijving"].toString(), rs["Klasse"].toString(), rs["RekeningKlassenOmschrijving"].toString(),
                           rs["Groep"].toString(), rs["RekeningGroepenOmschrijving"].toString(), rs["Subgroep"].toString(),
                           rs["RekeningSubgroepenOmschrijving"].toString()});
        out.back().debet += rs["Debet"].toDouble();
        out.back().credit += rs["Credit"].toDouble();
    }
    return out;
}

} // namespace

db::Recordset trialBalanceRows(db::Connection& c, const BalanceEngine& e)
{
    using db::FieldType;
    db::Recordset t({{"Rekeningnr", FieldType::Text, 8}, {"Omschrijving", FieldType::Text, 50}, {"Debet", FieldType::Double},
                     {"Credit", FieldType::Double}, {"SaldoDebet", FieldType::Double}, {"SaldoCredit", FieldType::Double},
                     {"Saldo", FieldType::Double}, {"Saldo1", FieldType::Double}, {"Verschil", FieldType::Double},
                     {"Klasse", FieldType::Text}, {"KlasseOmschrijving", FieldType::Text}, {"Groep", FieldType::Text},
                     {"GroepOmschrijving", FieldType::Text}, {"Subgroep", FieldType::Text}, {"SubgroepOmschrijving", FieldType::Text}});
    const QVector<Line> period = lines(c, e.mstrRecordsetSource);
    QVector<Line> previous;
    if (e.mblnJaar_1 && !period.isEmpty())
        previous = lines(c, e.mstrRecordsetSource1);
    struct Out { Line l; double saldo = 0, saldo1 = 0; };
    QVector<Out> out;
    QHash<QString, int> at;
    for (const Line& l : period) {
        at.insert(l.nr, int(out.size()));
        out.push_back({l, core::RoundHalfEven(l.debet - l.credit, e.decimalen), 0});
    }
    for (const Line& l : previous) {
        if (!at.contains(l.nr)) {
            at.insert(l.nr, int(out.size()));
            out.push_back({l, 0, 0});
        }
        out[at.value(l.nr)].saldo1 = core::RoundHalfEven(l.debet - l.credit, e.decimalen);
    }
    for (const Out& o : out) {
        t.addNew();
        t.setValue("Rekeningnr", o.l.nr);
        t.setValue("Omschrijving", o.l.oms);
        t.setValue("Debet", o.l.debet);
        t.setValue("Credit", o.l.credit);
        t.setValue("SaldoDebet", o.saldo > 0 ? o.saldo : 0.0);
        t.setValue("SaldoCredit", o.saldo < 0 ? -o.saldo : 0.0);
        t.setValue("Saldo", o.saldo);
        t.setValue("Saldo1", o.saldo1);
        t.setValue("Verschil", o.saldo1 != 0 ? o.saldo * 100 / o.saldo1 - 100 : 0.0);
        t.setValue("Klasse", o.l.klasse);
        t.setValue("KlasseOmschrijving", o.l.klasseOms);
        t.setValue("Groep", o.l.groep);
        t.setValue("GroepOmschrijving", o.l.groepOms);
        t.setValue("Subgroep", o.l.subgroep);
        t.setValue("SubgroepOmschrijving", o.l.subgroepOms);
        t.update();
    }
    // Accounts of the previous period alone take their place among the others.
    t.setSort(QStringLiteral("Rekeningnr"));
    return t;
}

} // namespace reports
