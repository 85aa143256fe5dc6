/*
 * Finds the journals that windows open on and guards the codes under which journals are stored. A
 * code is a fixed prefix with up to six digits; JournalCodeFits holds that rule and the input mask
 * uses it as well. A save takes the lock of HoldJournalCodes before it asks JournalCodeTaken, and
 * parks codes that are to be exchanged. The remaining functions word the questions and refusals
 * shown to the user.
 */
#include "core/Journals.h"

#include "core/Globals.h"
#include "platform/db/Recordset.h"
#include "platform/db/RuleLock.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Errors.h"
#include "platform/ui/MaskedBox.h"

namespace core {

// The prefix alone also fits. With prefix "VD", "VD123456" passes, while "VD1234567" is too long
// and "VD1a" has a letter.
bool JournalCodeFits(const QString& code, const QString& prefix)
{
    if (!code.startsWith(prefix) || code.size() > prefix.size() + 6)
        return false;
    for (qsizetype i = prefix.size(); i < code.size(); ++i)
        if (code[i] < QLatin1Char('0') || code[i] > QLatin1Char('9'))
            return false;
    return true;
}

// An empty ownKey becomes 0 because in SQL a comparison with Null is never true: the count would
// be 0 and each code would seem free.
bool JournalCodeTaken(db::Connection& c, const QString& code, const db::Value& ownKey)
{
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM Dagboeken WHERE UPPER(Code) = ? AND DagboekenID <> ?"),
                    {code.toUpper(), ownKey.isNullOrEmpty() ? db::Value(0) : ownKey})
               .toLong()
        > 0;
}

void HoldJournalCodes(db::Connection& c) { db::holdRule(c, QStringLiteral("Dagboeken.Code")); }

void HoldCostCentreCodes(db::Connection& c) { db::holdRule(c, QStringLiteral("Kostenplaatsen.KostenplaatsCode")); }

// The key makes each parked code different: journal 12 gets the control character and "12". The
// caller still has to write the final codes afterwards, or the parked ones remain.
void ParkJournalCodes(db::Connection& c, const QVector<db::Value>& dagboekenIDs)
{
    for (const db::Value& id : dagboekenIDs)
        c.execute(QStringLiteral("UPDATE Dagboeken SET Code = ? WHERE DagboekenID = ?"),
                  {QChar(0x1) + QString::number(id.toLong()), id});
}

QString JournalCodeRefusal(const QString& prefix)
{
    return QStringLiteral("Code: %1 gevolgd door ten hoogste 6 cijfers").arg(prefix);
}

void MaskJournalCode(QLineEdit* box, const QString& prefix)
{
    // Each prefix character is escaped, as a letter like D has a meaning of its own in a Qt input
    // mask; "VD" becomes \V\D999999.
    QString mask;
    for (const QChar ch : prefix)
        mask += QLatin1Char('\\') + ch;
    // prefix is captured by copy, so the check does not depend on the caller's string staying
    // alive. An empty box passes here, though JournalCodeFits would refuse it.
    ui::maskWhileFocused(box, mask + QStringLiteral("999999"),
                         [prefix](const QString& code) { return code.isEmpty() || JournalCodeFits(code, prefix); });
}

QString JournalDeleteQuestion(const QString& code, const QString& what)
{
    const QString w = what.trimmed();
    // Both texts go into one arg call, so a "%2" inside the code is not taken for a placeholder.
    return (w.isEmpty() ? QStringLiteral("Dagboek %1 wordt verwijderd.").arg(code.trimmed())
                        : QStringLiteral("Dagboek %1 (%2) wordt verwijderd.").arg(code.trimmed(), w))
        + QStringLiteral("\r\nDoorgaan (Uitvoeren)");
}

QString CountText(qint64 n, const QString& one, const QString& many)
{
    return n == 0 ? QStringLiteral("zonder ") + many : n == 1 ? QStringLiteral("met 1 ") + one : QStringLiteral("met %1 %2").arg(n).arg(many);
}

// Fills the id and code only; banknr and rekeningnr stay empty. If several rows match, the lowest
// id wins.
std::optional<JournalRef> FindJournal(db::Connection& c, const QString& code)
{
    // The whole code: "VD" is not "VD2", "DD" not "DDO".
    db::Recordset rs = c.query(QStringLiteral("SELECT DagboekenID, Code FROM Dagboeken WHERE Dagboeken.Code = ? "
                                              "ORDER BY DagboekenID"),
                               {code});
    if (rs.eof())
        return std::nullopt;
    return JournalRef{qint32(rs.value(0).toLong()), rs.value(1).toString(), {}, {}};
}

std::optional<JournalRef> DefaultJournal(const QString& code, const QString& title)
{
    try {
        db::Connection c(g.gstrConnection);
        if (std::optional<JournalRef> j = FindJournal(c, code))
            return j;
        // Without its journal the window would have nothing to book on.
        ui::msgBox(QStringLiteral("Er is geen dagboek met code ") + code + QStringLiteral("."), ui::Buttons::OK,
                   ui::Icon::Information, title);
    } catch (const db::Error& e) {
        ui::showError(title, e);
    }
    return std::nullopt;
}

// The RIGHT JOIN keeps journals without an account, but the WHERE tests the account number and
// drops them again.
JournalRef FindFinancieelJournal(db::Connection& c)
{
    JournalRef j;
    db::Recordset rs = c.query(QStringLiteral(
        "SELECT Dagboeken.DagboekenID, Dagboeken.Code, Dagboeken.RekeningenID, Rekeningen.Rekeningnr, "
        "Rekeningen.Omschrijving, Dagboeken.Banknr FROM Rekeningen RIGHT JOIN Dagboeken ON Rekeningen.RekeningenID = "
        "Dagboeken.RekeningenID  WHERE Left(Rekeningen.Rekeningnr,2)='53' or Left(Rekeningen.Rekeningnr,2)='54' or "
        "Left(Rekeningen.Rekeningnr,2)='55' or Left(Rekeningen.Rekeningnr,2)='56' or Left(Rekeningen.Rekeningnr,2)='57' "
        "ORDER BY DagboekenID"));
    if (rs.eof())
        return j;
    j.dagboekenID = qint32(rs.value(0).toLong());
    j.code = rs.value(1).toString();
    if (!rs.value(5).isNull())
        j.banknr = rs.value(5).toString();
    j.rekeningnr = rs.value(3).toString();
    return j;
}

} // namespace core
