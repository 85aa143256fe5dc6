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
    const QString code = TxtCode->text();
    return {
        {[code] {
             QString t = code;
             return core::Check_Text(t);
         },
         QStringLiteral("Code: niet leeg")},
        {[this] {
             QString t = TxtOmschrijving->toPlainText();
             return core::Check_Text(t);
         },
         QStringLiteral("Omschrijving: niet leeg")},
        // Judged as the save leaves the file: the row itself holds the code once written.
        {[this, code] {
             if (taken_.contains(code))
                 return false;
             const long own = checkedKey().toString().compare(code, Qt::CaseInsensitive) == 0 ? 1 : 0;
             return askDatabase([&](db::Connection& c) {
                 return c.scalar(QStringLiteral("SELECT COUNT(*) FROM GN8 WHERE Code = ?"), {code}).toLong() <= own;
             },
                                [](const std::exception&) { return true; });   // the save reports the file
         },
         QStringLiteral("Code %1 bestaat reeds").arg(code.trimmed()), ui::Icon::Information, QStringLiteral("Opslaan"), true},
    };
}

// The code is the row's identity and the file's key: taking another row's would overwrite
// that row, or stand beside it where the file has no key. A save of several rows may pass
// codes along (A to B, B to C): each row is written under a stand-in code first and takes its
// typed code once every row is written, so the order the rows were typed in decides nothing.
db::Value FrmGN8::writeRow(db::Connection& c, bool isNew, const db::Value& key)
{
    const QString code = TxtCode->text();
    const bool moves = isNew || key.toString() != code;
    const QString written = moves ? QStringLiteral("\x01%1").arg(parked_.size()) : code;
    if (moves)
        parked_.insert(written, code);
    const db::Params values{written, TxtOmschrijving->toPlainText(), TxtEenheid->text()};
    if (isNew) {
        c.execute(QStringLiteral("INSERT INTO GN8 (Code, Omschrijving, Eenheid) VALUES (?, ?, ?)"), values);
        return code;
    }
    db::Params p = values;
    p.append(key);
    if (c.execute(QStringLiteral("UPDATE GN8 SET Code = ?, Omschrijving = ?, Eenheid = ? WHERE Code = ?"), p) == 0)
        throw db::Error(db::err::NoCurrentRecord,
                        QStringLiteral("Het record bestaat niet meer; een ander venster of gebruiker heeft het verwijderd."));
    return code;
}

void FrmGN8::beforeWrites()
{
    parked_.clear();
    taken_.clear();
}

// A code still held by another row keeps its stand-in, and the check refuses the save.
void FrmGN8::rowsWritten(db::Connection& c)
{
    for (auto it = parked_.cbegin(); it != parked_.cend(); ++it) {
        if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM GN8 WHERE Code = ?"), {it.value()}).toLong() > 0)
            taken_.insert(it.value());
        else
            c.execute(QStringLiteral("UPDATE GN8 SET Code = ? WHERE Code = ?"), {it.value(), it.key()});
    }
    parked_.clear();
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
