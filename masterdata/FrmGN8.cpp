#include "masterdata/FrmGN8.h"

#include "core/Checks.h"
#include "core/DateControls.h"
#include "core/Globals.h"
#include "masterdata/GN8.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace masterdata {

FrmGN8::FrmGN8(QWidget* parent) : CodeTable(parent)
{
    setObjectName(QStringLiteral("FrmGN8"));
    CodeTableOptions o;
    o.caption = QStringLiteral("Intrastat goederencodes");
    o.table = QStringLiteral("GN8");
    o.keyField = QStringLiteral("Code");
    o.textKey = true;
    o.listSql = ListSqlGN8();
    o.grid = {{QStringLiteral("Code"), QStringLiteral("Code"), 1400, false},
              {QStringLiteral("Omschrijving"), {}, 3280, false}};
    o.connectionString = [] { return core::g.gstrConnectionGN8; };
    o.hasStatusBar = true;
    setOptions(o);
    TxtCode = addText(QStringLiteral("TxtCode"), QStringLiteral("Code"), QStringLiteral("Code:"), 8);
    TxtOmschrijving = addMemo(QStringLiteral("TxtOmschrijving"), QStringLiteral("Omschrijving"), QStringLiteral("Omschrijving:"));
    TxtEenheid = addText(QStringLiteral("TxtEenheid"), QStringLiteral("Eenheid"), QStringLiteral("Eenheid:"), 30);
}

// The goods-code database is made when it is missing, so that a first use finds an empty table.
void FrmGN8::Form_Activate()
{
    try {
        EnsureGN8Database(core::g.gstrConnectionGN8);
    } catch (const std::exception&) {
        // the load reports it
    }
    CodeTable::Form_Activate();
}

QVector<FieldCheck> FrmGN8::checks()
{
    return {
        {[this] {
             QString t = TxtCode->text();
             return core::Check_Text(t);
         },
         QStringLiteral("Code: niet leeg")},
        {[this] {
             QString t = TxtOmschrijving->toPlainText();
             return core::Check_Text(t);
         },
         QStringLiteral("Omschrijving: niet leeg")},
    };
}

// The code is the row's identity: taking another row's would overwrite that row, or stand
// beside it where the file has no key. The row written is the one `key` names, the code it
// was loaded with.
db::Value FrmGN8::writeRow(db::Connection& c, bool isNew, const db::Value& key)
{
    QString sql = QStringLiteral("SELECT COUNT(*) FROM GN8 WHERE Code = ?");
    db::Params p{TxtCode->text()};
    if (!isNew) {
        sql += QStringLiteral(" AND Code <> ?");
        p.append(key);
    }
    if (c.scalar(sql, p).toLong() > 0)
        throw db::Error(db::err::Constraint, QStringLiteral("Code %1 bestaat reeds").arg(TxtCode->text().trimmed()));
    return CodeTable::writeRow(c, isNew, key);
}

QString FrmGN8::reFindCriterion(const db::Value&)
{
    return criterion(QStringLiteral("Code"), TxtCode->text());
}

void FrmGN8::copyPickOutputs()
{
    mstrCode = listValue(QStringLiteral("Code")).toString();
}

void FrmGN8::afterActivateLoad()
{
    if (mstrPartOfCode.isEmpty() || mblnNieuw)
        return;
    QString t = mstrPartOfCode;
    t.replace(QLatin1Char('\''), QStringLiteral("''"));
    findFromFirst(QStringLiteral("Code >= '") + t + QLatin1Char('\''));
}

void FrmGN8::onNewRow()
{
    core::EnableControls(this, true);
}

} // namespace masterdata
