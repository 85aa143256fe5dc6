/*
 * Maintains the currencies and, unlike a plain code table, writes its rows itself. checks has to
 * pass before writeRow runs, because writeRow takes the rate and the number of decimals without
 * testing again that they have a value. Saving, deleting and closing the window each end in
 * core::gCurrentMunt, which keeps the program's current currency in line with the table.
 */
#include "masterdata/FrmMunten.h"

#include "core/Checks.h"
#include "core/Parameters.h"
#include "core/Regional.h"
#include "masterdata/Munten.h"
#include "platform/ui/Errors.h"

#include <QCheckBox>
#include <QEvent>
#include <QLineEdit>
#include <QTimer>

namespace masterdata {

FrmMunten::FrmMunten(QWidget* parent) : CodeTable(parent)
{
    setObjectName(QStringLiteral("FrmMunten"));
    CodeTableOptions o;
    o.caption = QStringLiteral("Munten");
    o.table = QStringLiteral("Munten");
    o.listSql = MuntenListSql();
    o.grid = {{QStringLiteral("MuntenID"), {}, 0, true},
              {QStringLiteral("Munt"), {}, 1000, false},
              {QStringLiteral("Omschrijving"), {}, 2600, false}};
    o.preferredField = QStringLiteral("Voorkeur");
    o.preferredTitle = QStringLiteral("Munt");
    o.preferredCheckName = QStringLiteral("Check_Default_Munt");
    setOptions(o);
    TxtMunt = addText(QStringLiteral("TxtMunt"), QStringLiteral("Munt"), QStringLiteral("Munt:"), 3, true);
    TxtOmschrijving = addText(QStringLiteral("TxtOmschrijving"), QStringLiteral("Omschrijving"),
                              QStringLiteral("Omschrijving:"), 30);
    TxtKoers = addNumber(QStringLiteral("TxtKoers"), QStringLiteral("Koers"), QStringLiteral("Koers"), 30);
    TxtDecimalen = addNumber(QStringLiteral("TxtDecimalen"), QStringLiteral("Decimalen"),
                             QStringLiteral("Aantal decimalen:"), 30);
    TxtKoersdatum = addDate(QStringLiteral("TxtKoersdatum"), QStringLiteral("Koersdatum"), QStringLiteral("Koersdatum:"));
    ChkVoorkeur = addCheck(QStringLiteral("ChkVoorkeur"), QStringLiteral("Voorkeur"), QStringLiteral("Voorkeur:"));
    TxtKoersdatum->installEventFilter(this);
}

// Entering the rate date selects it whole, so that typing replaces it.
bool FrmMunten::eventFilter(QObject* obj, QEvent* e)
{
    // The delay of 0 ms lets the field finish handling the focus event first; a mouse click that
    // gives focus would otherwise place the cursor and undo the selection. With the field as
    // context, Qt drops the call if the field is gone by then.
    if (obj == TxtKoersdatum && e->type() == QEvent::FocusIn)
        QTimer::singleShot(0, TxtKoersdatum, [this] { TxtKoersdatum->selectAll(); });
    // The event is passed on in every case, so the field still gets its focus as usual.
    return CodeTable::eventFilter(obj, e);
}

QVector<FieldCheck> FrmMunten::checks()
{
    auto text = [](QLineEdit* e) {
        return [e] {
            QString t = e->text();
            return core::Check_Text(t);
        };
    };
    return {{text(TxtMunt), QStringLiteral("Munt: niet leeg")},
            {text(TxtOmschrijving), QStringLiteral("Naam: niet leeg")},
            {[this] { return KoersValue(TxtKoers->text()).has_value(); }, QStringLiteral("Koers: verschillend van nul")},
            {[this] { return DecimalenValue(TxtDecimalen->text()).has_value(); }, QStringLiteral("Decimalen: niet leeg")},
            // Rounding knows 0 to 15 places; another count would break every amount.
            {[this] {
                 // Text that gives no number passes here, because the rule before it already
                 // reports that. So 2 passes, -1 and 16 fail, and an empty field leads to one
                 // message instead of two.
                 const auto d = DecimalenValue(TxtDecimalen->text());
                 return !d || (*d >= 0 && *d <= kMaxDecimalen);
             },
             QStringLiteral("Decimalen: van 0 tot 15")}};
}

db::Value FrmMunten::writeRow(db::Connection& c, bool isNew, const db::Value& key)
{
    // A rate date that is no date is refused, not stored as nothing.
    const db::Value datum = fieldValue(TxtKoersdatum);
    // The digits tell an empty date from a wrong one, since both give null. A field with at most
    // separators is stored as null, but 99/99/2024 contains digits without being a date and raises
    // TypeMismatch.
    QString datumText = TxtKoersdatum->text();
    bool hasDigits = false;
    for (QChar ch : datumText)
        hasDigits = hasDigits || ch.isDigit();
    if (datum.isNull() && hasDigits)
        throw ui::makeError(ui::errnum::TypeMismatch);

    // The order of these six values must match the placeholders of both statements below, so a new
    // column has to be added in all three places. The dereferences rely on checks having refused a
    // rate or number of decimals without a value.
    const db::Params values = {TxtMunt->text().toUpper(), TxtOmschrijving->text(), *KoersValue(TxtKoers->text()),
                               *DecimalenValue(TxtDecimalen->text()), datum, ChkVoorkeur->isChecked()};
    db::Value saved = key;
    if (isNew) {
        saved = db::Value(c.insertReturningKey(QStringLiteral("INSERT INTO Munten (Munt, Omschrijving, Koers, Decimalen, "
                                                              "Koersdatum, Voorkeur) VALUES (?, ?, ?, ?, ?, ?)"),
                                               values, QStringLiteral("MuntenID")));
    } else {
        db::Params p = values;
        // The key comes last because the WHERE clause holds the seventh placeholder, after the six
        // columns.
        p.append(key);
        // No updated row means the record has gone, which is reported as an error; otherwise the
        // typed changes would be lost unnoticed.
        if (c.execute(QStringLiteral("UPDATE Munten SET Munt = ?, Omschrijving = ?, Koers = ?, Decimalen = ?, "
                                     "Koersdatum = ?, Voorkeur = ? WHERE MuntenID = ?"),
                      p)
            == 0)
            throw db::Error(db::err::RowNotFound,
                            QStringLiteral("Het record bestaat niet meer; een ander venster of gebruiker heeft het verwijderd."));
    }
    return saved;
}

// The program rounds to the new preferred currency at once, not only when this window closes.
void FrmMunten::afterSave()
{
    // Called for its effect; the result is not used.
    core::gCurrentMunt();
}

void FrmMunten::deleteRow(db::Connection& c, const db::Value& key)
{
    // The row goes first, so the currency is determined without it. If the delete throws, the
    // current currency is left as it was.
    CodeTable::deleteRow(c, key);
    core::gCurrentMunt();
}

void FrmMunten::resetPickOutputs()
{
    mlngMuntenID = 0;
    mstrMunt.clear();
}

void FrmMunten::copyPickOutputs()
{
    mlngMuntenID = qint32(listValue(QStringLiteral("MuntenID")).toLong());
    mstrMunt = listValue(QStringLiteral("Munt")).toString();
}

void FrmMunten::afterUnload()
{
    core::gCurrentMunt();
}

} // namespace masterdata
