/*
 * Builds one code-table form for three levels of account numbers, with a Member record giving each
 * level its table, column, texts and digit count. The constructor derives the options, the SQL and
 * the fields from it; checks, writeRow and deleteAllowed later read the stored copy m_.
 * FrmRekeningKlassen is the one-digit level and points TxtKlasse at the shared number field.
 */
#include "masterdata/FrmRekeningKlassen.h"

#include "core/Accounts.h"
#include "core/Checks.h"
#include "platform/ui/Dialogs.h"

#include <QLineEdit>

namespace masterdata {

RekeningCodeTable::RekeningCodeTable(const Member& m, QWidget* parent) : CodeTable(parent), m_(m)
{
    // The key is named after its table, as the SQL further down assumes too: RekeningKlassen has
    // RekeningKlassenID, and Rekeningen links to it by a column of that same name.
    const QString key = m.table + QStringLiteral("ID");
    CodeTableOptions o;
    o.caption = m.caption;
    o.table = m.table;
    o.keyField = key;
    o.listSql = QStringLiteral("SELECT * From %1 ORDER BY %1.%2").arg(m.table, m.numberColumn);
    o.listSort = m.numberColumn;
    o.grid = {{key, {}, 0, true}, {m.numberColumn, {}, 1000, false}};
    o.hasKies = false;
    o.hasStatusBar = true;
    setOptions(o);
    // No longer than the column: a longer number would reach the user as the database's refusal.
    TxtNummer = addText(QStringLiteral("Txt") + m.numberColumn, m.numberColumn, m.numberLabel, m.digits);
    TxtOmschrijving = addText(QStringLiteral("TxtOmschrijving"), QStringLiteral("Omschrijving"), QStringLiteral("Omschrijving:"));
    TxtRooster_Factuur = addText(QStringLiteral("TxtRooster_Factuur"), QStringLiteral("Rooster_Factuur"),
                                 QStringLiteral("Rooster factuur:"), 4);
    TxtRooster_Creditnota = addText(QStringLiteral("TxtRooster_Creditnota"), QStringLiteral("Rooster_Creditnota"),
                                    QStringLiteral("Rooster creditnota:"), 4);
    setFirstField(TxtNummer);
}

QVector<FieldCheck> RekeningCodeTable::checks()
{
    return {{[this] { return core::Check_Long(db::Value(TxtNummer->text())); }, m_.numberMessage},
            {[this] {
                 QString t = TxtOmschrijving->text();
                 return core::Check_Text(t);
             },
             QStringLiteral("Omschrijving: niet leeg")}};
}

db::Value RekeningCodeTable::writeRow(db::Connection& c, bool isNew, const db::Value& key)
{
    // A new row or a changed number moves accounts between rows: the change and the relink
    // stand or fall together, so no account is left on a number that is gone.
    db::Transaction t(c);
    bool relink = isNew;
    if (!isNew) {
        // Read before the base class writes the row: afterwards the stored number would equal the
        // typed one and no relink would follow. For the classes this is SELECT Klasse FROM
        // RekeningKlassen WHERE RekeningKlassenID = ?.
        const db::Value stored = c.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %2ID = ?").arg(m_.numberColumn, m_.table),
                                          {key});
        relink = stored.toString() != TxtNummer->text();
    }
    const db::Value saved = CodeTable::writeRow(c, isNew, key);
    if (relink)
        core::UpdateKlassenGroepenSubgroepen(c);
    t.commit();
    return saved;
}

// Accounts linked to the row would keep a key that no longer exists.
bool RekeningCodeTable::deleteAllowed()
{
    // The lambda returns the reason to refuse, and an empty string means no objection: with 3
    // linked accounts it gives the message with 3 filled in, with 0 an empty string.
    return allowedUnless([this](db::Connection& c) {
        const db::Value key = listValue(m_.table + QStringLiteral("ID"));
        const qint64 uses =
            c.scalar(QStringLiteral("SELECT COUNT(*) FROM Rekeningen WHERE %1ID = ?").arg(m_.table), {key}).toLong();
        return uses > 0 ? QStringLiteral("Deze %1 wordt nog gebruikt door %2 rekening(en) en kan niet verwijderd worden")
                              .arg(m_.levelName)
                              .arg(uses)
                        : QString();
    });
}

FrmRekeningKlassen::FrmRekeningKlassen(QWidget* parent)
    : RekeningCodeTable({QStringLiteral("Rekeningklassen"), QStringLiteral("RekeningKlassen"), QStringLiteral("Klasse"),
                         QStringLiteral("Klasse:"), QStringLiteral("Klasse: numerisch en niet leeg"),
                         QStringLiteral("klasse"), 1},
                        parent)
{
    setObjectName(QStringLiteral("FrmRekeningKlassen"));
    TxtKlasse = TxtNummer;
}

} // namespace masterdata
