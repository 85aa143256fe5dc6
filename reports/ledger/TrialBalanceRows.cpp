/*
 * Merges two sets of account sums, the chosen period's and the comparison period's, into one
 * recordset row per account. Both sets come from one call of the engine's sums; they are joined by
 * account number in a working list, balances are rounded there, and the recordset is filled from
 * it in a single pass. The sort comes last, since accounts of the earlier period alone are
 * appended behind the others.
 */
#include "reports/ledger/TrialBalanceRows.h"

#include "core/Rounding.h"
#include "reports/ledger/BalanceEngine.h"

#include <QHash>

namespace reports {

db::Recordset trialBalanceRows(db::Connection& c, const BalanceEngine& e)
{
    using db::FieldType;
    db::Recordset t({{"Rekeningnr", FieldType::Text, 8}, {"Omschrijving", FieldType::Text, 50}, {"Debet", FieldType::Double},
                     {"Credit", FieldType::Double}, {"SaldoDebet", FieldType::Double}, {"SaldoCredit", FieldType::Double},
                     {"Saldo", FieldType::Double}, {"Saldo1", FieldType::Double}, {"Verschil", FieldType::Double},
                     {"Klasse", FieldType::Text}, {"KlasseOmschrijving", FieldType::Text}, {"Groep", FieldType::Text},
                     {"GroepOmschrijving", FieldType::Text}, {"Subgroep", FieldType::Text}, {"SubgroepOmschrijving", FieldType::Text}});
    const auto [period, previous] = e.sums(c);
    struct Out { AccountSums l; double saldo = 0, saldo1 = 0; };
    QVector<Out> out;
    // Account number to position in out; positions stay valid when push_back moves the elements,
    // pointers would not.
    QHash<QString, int> at;
    for (const AccountSums& l : period) {
        // Size before the push_back, so exactly the index the new row gets.
        at.insert(l.rekeningnr, int(out.size()));
        // Rounded here, so the sign and zero tests below see the printed balance and not a residue
        // of adding doubles.
        out.push_back({l, core::RoundHalfEven(l.debet - l.credit, e.decimalen), 0});
    }
    for (const AccountSums& l : previous) {
        if (!at.contains(l.rekeningnr)) {
            at.insert(l.rekeningnr, int(out.size()));
            out.push_back({l, 0, 0});
        }
        // Reached for a row found and for one just added, so Saldo1 is set in both cases.
        out[at.value(l.rekeningnr)].saldo1 = core::RoundHalfEven(l.debet - l.credit, e.decimalen);
    }
    for (const Out& o : out) {
        t.addNew();
        t.setValue("Rekeningnr", o.l.rekeningnr);
        t.setValue("Omschrijving", o.l.omschrijving);
        t.setValue("Debet", o.l.debet);
        t.setValue("Credit", o.l.credit);
        // The sign picks the column: -400 gives SaldoDebet 0 and SaldoCredit 400, and a zero
        // balance leaves both 0.
        t.setValue("SaldoDebet", o.saldo > 0 ? o.saldo : 0.0);
        t.setValue("SaldoCredit", o.saldo < 0 ? -o.saldo : 0.0);
        t.setValue("Saldo", o.saldo);
        t.setValue("Saldo1", o.saldo1);
        // -358 against -400 gives 89.5 - 100 = -10.5.
        t.setValue("Verschil", o.saldo1 != 0 ? o.saldo * 100 / o.saldo1 - 100 : 0.0);
        t.setValue("Klasse", o.l.klasse);
        t.setValue("KlasseOmschrijving", o.l.klasseOmschrijving);
        t.setValue("Groep", o.l.groep);
        t.setValue("GroepOmschrijving", o.l.groepOmschrijving);
        t.setValue("Subgroep", o.l.subgroep);
        t.setValue("SubgroepOmschrijving", o.l.subgroepOmschrijving);
        t.update();
    }
    // Accounts of the previous period alone take their place among the others.
    t.setSort(QStringLiteral("Rekeningnr"));
    return t;
}

} // namespace reports
