#include "masterdata/FrmBTWvoeten.h"

#include "masterdata/BTW.h"
#include "platform/ui/Errors.h"

#include <QLineEdit>

namespace masterdata {

FrmBTWvoeten::FrmBTWvoeten(QWidget* parent) : CodeTable(parent)
{
    setObjectName(QStringLiteral("FrmBTWvoeten"));
    CodeTableOptions o;
    o.caption = QStringLiteral("BTW-voeten");
    o.table = QStringLiteral("BTWvoeten");
    o.listSql = QStringLiteral("SELECT BTWvoeten.BTWvoetenID, BTWvoeten.BTWvoet From BTWvoeten");
    o.grid = {{QStringLiteral("BTWvoetenID"), {}, 0, true}};
    setOptions(o);
    TxtBTWvoet = addNumber(QStringLiteral("TxtBTWvoet"), QStringLiteral("BTWvoet"), QStringLiteral("BTW-voet:"));
}

// A rate must be a number; "5,5" is five and a half, letters are no rate at all.
QVector<FieldCheck> FrmBTWvoeten::checks()
{
    return {{[this] { return ParseBTWvoet(TxtBTWvoet->text()).has_value(); },
             QStringLiteral("BTW-voet: niet leeg en numerisch")}};
}

QString FrmBTWvoeten::reFindCriterion(const db::Value&)
{
    const auto rate = ParseBTWvoet(TxtBTWvoet->text());
    return rate ? criterion(QStringLiteral("BTWvoet"), *rate) : QString();
}

// Rate rows join their rate: deleting a rate in use would hide them from every list.
bool FrmBTWvoeten::deleteAllowed()
{
    return allowedUnlessInUse([&](db::Connection& c) {
        const db::Value key = listValue(QStringLiteral("BTWvoetenID"));
        return CountUses(c, QStringLiteral("BTWvoetenPerCode_Verkoop"), QStringLiteral("BTWvoetenID"), key) > 0
            || CountUses(c, QStringLiteral("BTWvoetenPerCode_Inkoop"), QStringLiteral("BTWvoetenID"), key) > 0;
    });
}

void FrmBTWvoeten::copyPickOutputs()
{
    // The rate first: a failed pick must not leave a key that callers would take with rate 0.
    const auto rate = ParseBTWvoet(TxtBTWvoet->text());
    if (!rate)
        throw ui::makeError(ui::errnum::TypeMismatch);
    mdblBTWvoet = *rate;
    mdblBTWvoetenID = listValue(QStringLiteral("BTWvoetenID")).toDouble();
}

} // namespace masterdata
