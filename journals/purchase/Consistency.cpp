/*
 * Checks in both directions that the VAT systems on a purchase document's lines match its 451
 * accounts. Each check walks the lines, reads the counterparts of one line from the rate tables
 * and searches the whole document for one of them. The first match ends the check without a
 * message; a message needs at least one counterpart found and none matched.
 */
#include "journals/purchase/Consistency.h"

#include "platform/db/Connection.h"

namespace purchase {

namespace {

// Shared by both queries, which put their SELECT in front and their condition after the closing
// WHERE. The inner joins drop rate rows without a VAT-due account.
const QString kRates = QStringLiteral(
    " FROM (BTWvoetenPerCode_Inkoop INNER JOIN BTWsysteem_Inkoop ON BTWvoetenPerCode_Inkoop.BTWsysteem_InkoopID = "
    "BTWsysteem_Inkoop.BTWsysteem_InkoopID) INNER JOIN Rekeningen ON Rekeningen.RekeningenID = "
    "BTWvoetenPerCode_Inkoop.RekeningenID_Verschuldigde_BTW WHERE ");

bool anyLine(const QVector<InkoopLijn>& lijnen, const std::function<bool(const InkoopLijn&)>& match)
{
    for (const InkoopLijn& l : lijnen)
        if (match(l))
            return true;
    return false;
}

} // namespace

std::optional<sales::Melding> CheckConsistency(db::Connection& c, const QVector<InkoopLijn>& lijnen)
{
    bool found = false;
    for (const InkoopLijn& l : lijnen) {
        // VAT lines are passed over even when they carry a system code, so only the other lines
        // can demand a 451 account.
        if (l.rekeningnr.isEmpty() || l.isVatLine() || l.btwsysteemCode.isEmpty())
            continue;
        db::Recordset rs = c.query(QStringLiteral("SELECT Rekeningen.Rekeningnr") + kRates
                                       + QStringLiteral("BTWsysteem_Inkoop.BTWsysteemCode = ? AND Rekeningen.Rekeningnr IS NOT "
                                                        "NULL AND Rekeningen.Rekeningnr <> ''"),
                                   {l.btwsysteemCode});
        for (; !rs.eof(); rs.moveNext()) {
            found = true;
            const QString nr = rs.value(0).toString();
            if (anyLine(lijnen, [&](const InkoopLijn& o) { return o.rekeningnr == nr; }))
                return std::nullopt;
        }
    }
    // Systems without a VAT-due account demand nothing, so a document using only those passes.
    if (!found)
        return std::nullopt;
    return sales::Melding{QStringLiteral("Er is een BTW-stelsel gebruikt zonder een bijbehorende 451-rekening"), QStringLiteral("Opslaan"),
                          sales::Icon::Critical};
}

std::optional<sales::Melding> CheckConsistency2(db::Connection& c, const QVector<InkoopLijn>& lijnen)
{
    bool found = false;
    for (const InkoopLijn& l : lijnen) {
        if (l.rekeningnr.isEmpty())
            continue;
        // Pads or cuts the number to eight characters for the test below: "451" becomes "45100000"
        // and is skipped, "4511" becomes "45110000" and is looked up. The query still takes the
        // number as entered.
        const QString padded = l.rekeningnr.leftJustified(8, QLatin1Char('0'), true);
        if (!padded.startsWith(QLatin1String("451")) || padded == QLatin1String("45100000"))
            continue;
        db::Recordset rs = c.query(QStringLiteral("SELECT BTWsysteem_Inkoop.BTWsysteemCode") + kRates
                                       + QStringLiteral("Rekeningen.Rekeningnr = ? AND BTWsysteem_Inkoop.BTWsysteemCode IS NOT "
                                                        "NULL AND BTWsysteem_Inkoop.BTWsysteemCode <> ''"),
                                   {l.rekeningnr});
        for (; !rs.eof(); rs.moveNext()) {
            found = true;
            const QString code = rs.value(0).toString();
            if (anyLine(lijnen, [&](const InkoopLijn& o) {
                    // A system code on a VAT line does not count as use of the system.
                    return !o.rekeningnr.isEmpty() && !o.isVatLine() && o.btwsysteemCode == code;
                }))
                return std::nullopt;
        }
    }
    if (!found)
        return std::nullopt;
    return sales::Melding{QStringLiteral("Er is een rekeningnr 451 gebruikt zonder een BTW-stelsel"), QStringLiteral("Opslaan"),
                          sales::Icon::Critical};
}

} // namespace purchase
