/*
 * Sets up the quantity code table as a CodeTable window and runs it as a picker. The constructor
 * describes the table, its list and its two fields; both must be filled in. KiesAantallenCode
 * shows the shared form modally and then reads the key and code that copyPickOutputs took from the
 * current list row.
 */
#include "journals/registers/FrmAantallenCodes.h"

#include "core/Checks.h"
#include "platform/db/Connection.h"

#include <QLineEdit>

namespace registers {

FrmAantallenCodes::FrmAantallenCodes(QWidget* parent) : masterdata::CodeTable(parent)
{
    setObjectName(QStringLiteral("FrmAantallenCodes"));
    masterdata::CodeTableOptions o;
    o.caption = QStringLiteral("Codering Aantallen");
    o.table = QStringLiteral("AantallenCodes");
    // Omschrijving is selected although the grid has no column for it: deleteQuestion reads it
    // from the list row.
    o.listSql = QStringLiteral("SELECT AantallenCodesID, Code, Omschrijving FROM AantallenCodes");
    o.grid = {{QStringLiteral("AantallenCodesID"), {}, 0, true}, {QStringLiteral("Code"), QStringLiteral("Code"), 1200, false}};
    o.activation = masterdata::Activation::EveryTime;
    setOptions(o);
    TxtCode = addText(QStringLiteral("TxtCode"), QStringLiteral("Code"), QStringLiteral("Code:"), 8, true);
    TxtOmschrijving = addText(QStringLiteral("TxtOmschrijving"), QStringLiteral("Omschrijving"), QStringLiteral("Omschrijving:"), 50);
}

QVector<masterdata::FieldCheck> FrmAantallenCodes::checks()
{
    return {{[this] {
                 QString t = TxtCode->text();
                 return core::Check_Text(t);
             },
             QStringLiteral("Code: niet leeg")},
            {[this] {
                 QString t = TxtOmschrijving->text();
                 return core::Check_Text(t);
             },
             QStringLiteral("Omschrijving: niet leeg")}};
}

void FrmAantallenCodes::copyPickOutputs()
{
    mlngAantallenCodesID = qint32(listValue(QStringLiteral("AantallenCodesID")).toLong());
    mstrCode = listValue(QStringLiteral("Code")).toString();
}

// The lines keep the key of a deleted code and print without a code: say how many.
QString FrmAantallenCodes::deleteQuestion()
{
    // The key is counted in the purchase and the sales lines together: 2 purchase lines and 3
    // sales lines make the question speak of 5. With none the sentence simply ends.
    const db::Value key = listValue(QStringLiteral("AantallenCodesID"));
    qint64 lijnen = 0;
    try {
        db::Connection c = openConnection();
        for (const char* t : {"InkoopAantallen", "VerkoopAantallen"})
            lijnen += c.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE AantallenCodesID = ?").arg(QLatin1String(t)), {key}).toLong();
    } catch (const std::exception&) {
        // When the count fails the general question is asked instead, so the user still gets one,
        // without a number that would be wrong.
        return ListEditWindow::deleteQuestion();
    }
    QString vraag = QStringLiteral("Code %1 (%2) wordt verwijderd").arg(listValue(QStringLiteral("Code")).toString(),
                                                                      listValue(QStringLiteral("Omschrijving")).toString());
    vraag += lijnen == 0 ? QStringLiteral(".") : QStringLiteral("; de %1 aantallijnen met deze code blijven, zonder code.").arg(lijnen);
    return vraag + QStringLiteral("\r\nDoorgaan (Uitvoeren)");
}

std::optional<AantallenCodeKeuze> KiesAantallenCode()
{
    auto& f = FrmAantallenCodes::shared();
    f.setKiesVisible(true);
    ui::showModal(&f);
    // The key alone tells whether something was chosen. resetPickOutputs sets only the key to 0,
    // so mstrCode can still hold the code of an earlier pick on this shared form.
    if (f.mlngAantallenCodesID == 0)
        return std::nullopt;
    return AantallenCodeKeuze{f.mlngAantallenCodesID, f.mstrCode};
}

} // namespace registers
