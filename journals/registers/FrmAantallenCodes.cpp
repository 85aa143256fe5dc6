#include "journals/registers/FrmAantallenCodes.h"

#include "core/Checks.h"

#include <QLineEdit>

namespace registers {

FrmAantallenCodes::FrmAantallenCodes(QWidget* parent) : masterdata::CodeTable(parent)
{
    setObjectName(QStringLiteral("FrmAantallenCodes"));
    masterdata::CodeTableOptions o;
    o.caption = QStringLiteral("Codering Aantallen");
    o.table = QStringLiteral("AantallenCodes");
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

std::optional<AantallenCodeKeuze> KiesAantallenCode()
{
    auto& f = FrmAantallenCodes::shared();
    f.setKiesVisible(true);
    ui::showModal(&f);
    if (f.mlngAantallenCodesID == 0)
        return std::nullopt;
    return AantallenCodeKeuze{f.mlngAantallenCodesID, f.mstrCode};
}

} // namespace registers
