/*
 * Moves values between the row of a recordset and the widgets bound to its fields. bind()
 * registers the pairs, load() fills the widgets and notes in shown_ what they then display, and
 * store() writes back the fields whose value changed. The noted state drives isDirty() and also
 * lets store() skip widgets nobody touched, as long as the recordset is still on the row that was
 * loaded. Text is turned into a value according to the field's kind, and text that does not fit
 * raises a type mismatch.
 */
#include "platform/ui/Binding.h"

#include "platform/ui/Errors.h"
#include "platform/ui/Format.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTextEdit>
#include <cmath>

namespace ui {

namespace {

using Kind = ValueKind;

// The text a field shows in a line edit: numbers with the decimal comma, dates dd-MM-yyyy.
QString textOf(const db::Value& v, Kind k)
{
    if (v.isNullOrEmpty())
        return {};
    switch (k) {
    case Kind::Number:
        return v.isNumeric() ? formatNumberPlain(v.toDouble()) : v.toString();
    case Kind::Date: {
        // A value of type Date is shown without a time. Others are tried as date with time first,
        // so that a time is not lost, then as a plain date; what is neither is shown as it stands.
        if (v.type() == db::Value::Type::Date)
            return formatDate(v.toDate());
        const QDateTime dt = v.toDateTime();
        if (dt.isValid())
            return formatDateTime(dt);
        const QDate d = v.toDate();
        return d.isValid() ? formatDate(d) : v.toString();
    }
    case Kind::Boolean:
        // True is shown as -1, the same number store() writes for a checked button on a
        // whole-number field.
        return v.toBool() ? QStringLiteral("-1") : QStringLiteral("0");
    case Kind::Whole:
        // A Double can turn up in a whole-number or text field; it gets the same number format as
        // elsewhere instead of the plain conversion.
        if (v.type() == db::Value::Type::Double)
            return formatNumberPlain(v.toDouble());
        return v.toString();
    case Kind::Text:
        if (v.type() == db::Value::Type::Double)
            return formatNumberPlain(v.toDouble());
        if (v.type() == db::Value::Type::Date)
            return formatDate(v.toDate());
        return v.toString();
    }
    return v.toString();
}

[[noreturn]] void mismatch(const QString& field, const QString& text)
{
    // The message names the field and the refused text, so abc typed for Bedrag gives: Bedrag
    // "abc".
    throw makeError(errnum::TypeMismatch, QStringLiteral("%1 \"%2\"").arg(field, text));
}

// The value a typed text stands for; a text that cannot be one is a type mismatch.
db::Value valueOfTextOrThrow(const QString& text, Kind k, const db::Value& current, const QString& field)
{
    const std::optional<db::Value> v = valueOfText(text, k, current);
    if (!v)
        mismatch(field, text);
    return *v;
}

int comboIndexOfData(const QComboBox* cb, const db::Value& v)
{
    // Null selects nothing, even if an item carries empty data. Otherwise the first item with an
    // equal value wins, and items without data are passed over.
    if (v.isNullOrEmpty())
        return -1;
    for (int i = 0; i < cb->count(); ++i) {
        const QVariant d = cb->itemData(i);
        if (d.isValid() && db::Value::fromVariant(d) == v)
            return i;
    }
    return -1;
}

// A date edit shows null as its minimum date when that carries a special text (" ").
bool dateEditShowsNull(const QDateEdit* de)
{
    // With a special text set, the minimum date stands for null and can no longer be stored as a
    // date of its own.
    return !de->specialValueText().isEmpty() && de->date() == de->minimumDate();
}

} // namespace

void Binding::bind(QWidget* control, const QString& field, bool byData)
{
    if (auto* de = qobject_cast<QDateEdit*>(control))
        de->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
    items_.append({control, field, byData});
    // The new slot holds an empty text until load(), clear() or markClean() fills it. Both lists
    // must stay equally long, as they are read by the same index.
    shown_.resize(items_.size());
}

namespace {

// What a control shows, to tell whether it was changed since load().
QString stateOf(const QWidget* c)
{
    if (auto* le = qobject_cast<const QLineEdit*>(c))
        return le->text();
    if (auto* b = qobject_cast<const QAbstractButton*>(c))
        return b->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    // Index and text are both needed: two items may have the same text but different data, and an
    // editable box can hold typed text while the index stays put. Item 2 with text abc gives
    // 2|abc.
    if (auto* cb = qobject_cast<const QComboBox*>(c))
        return QString::number(cb->currentIndex()) + QLatin1Char('|') + cb->currentText();
    if (auto* sb = qobject_cast<const QSpinBox*>(c))
        return QString::number(sb->value());
    // With 17 significant digits two different doubles do not end up as the same text, so a small
    // change is still noticed.
    if (auto* ds = qobject_cast<const QDoubleSpinBox*>(c))
        return QString::number(ds->value(), 'g', 17);
    if (auto* de = qobject_cast<const QDateEdit*>(c))
        return dateEditShowsNull(de) ? QString() : de->date().toString(Qt::ISODate);
    if (auto* pt = qobject_cast<const QPlainTextEdit*>(c))
        return pt->toPlainText();
    if (auto* te = qobject_cast<const QTextEdit*>(c))
        return te->toPlainText();
    if (auto* lb = qobject_cast<const QLabel*>(c))
        return lb->text();
    // A widget of another kind has an empty state both times and so does not count as changed.
    return {};
}

void clearControl(QWidget* c)
{
    if (auto* le = qobject_cast<QLineEdit*>(c))
        le->clear();
    else if (auto* b = qobject_cast<QAbstractButton*>(c))
        b->setChecked(false);
    else if (auto* cb = qobject_cast<QComboBox*>(c)) {
        cb->setCurrentIndex(-1);
        if (cb->isEditable())
            cb->setEditText(QString());
    } else if (auto* sb = qobject_cast<QSpinBox*>(c))
        sb->setValue(sb->minimum());
    else if (auto* ds = qobject_cast<QDoubleSpinBox*>(c))
        ds->setValue(ds->minimum());
    else if (auto* de = qobject_cast<QDateEdit*>(c))
        de->setDate(de->minimumDate());
    else if (auto* pt = qobject_cast<QPlainTextEdit*>(c))
        pt->clear();
    else if (auto* te = qobject_cast<QTextEdit*>(c))
        te->clear();
    else if (auto* lb = qobject_cast<QLabel*>(c))
        lb->clear();
}

} // namespace

void Binding::load(const db::Recordset& rs) const
{
    const bool atRow = rs.isOpen() && !rs.eof() && !rs.bof();
    // Row and data set together identify what was loaded. Without a current row they become -1 and
    // null, and store() then treats no row as the loaded one. The pointer is just compared, not
    // followed.
    loadedRow_ = atRow ? rs.bookmark() : -1;
    loadedSet_ = atRow ? rs.data().get() : nullptr;
    for (int i = 0; i < items_.size(); ++i) {
        const Item& it = items_.at(i);
        if (!atRow) {
            clearControl(it.control);
            shown_[i] = stateOf(it.control);
            continue;
        }
        const int fi = rs.fieldIndex(it.field);
        const db::Value v = rs.value(it.field);     // a wrong name throws ItemNotFound
        const Kind k = valueKindOf(fi >= 0 ? rs.field(fi).type : db::FieldType::Unknown, v);
        QWidget* c = it.control;
        if (auto* le = qobject_cast<QLineEdit*>(c)) {
            le->setText(textOf(v, k));
            le->setCursorPosition(0);
        } else if (auto* b = qobject_cast<QAbstractButton*>(c)) {
            b->setChecked(!v.isNullOrEmpty() && v.toBool());
        } else if (auto* cb = qobject_cast<QComboBox*>(c)) {
            if (it.byData) {
                cb->setCurrentIndex(comboIndexOfData(cb, v));
            } else {
                const QString t = textOf(v, k);
                // MatchFixedString ignores capitals, so abc finds the item ABC. Empty text selects
                // nothing, without a search.
                const int idx = t.isEmpty() ? -1 : cb->findText(t, Qt::MatchFixedString);
                cb->setCurrentIndex(idx);
                // This must follow setCurrentIndex, which puts the item's text in the edit field.
                // The field's own text then wins, also when it is not in the list or differs in
                // capitals.
                if (cb->isEditable())
                    cb->setEditText(t);
            }
        } else if (auto* sb = qobject_cast<QSpinBox*>(c)) {
            sb->setValue(v.isNullOrEmpty() ? sb->minimum() : v.toInt());
        } else if (auto* ds = qobject_cast<QDoubleSpinBox*>(c)) {
            ds->setValue(v.isNullOrEmpty() ? ds->minimum() : v.toDouble());
        } else if (auto* de = qobject_cast<QDateEdit*>(c)) {
            const QDate d = v.toDate();
            de->setDate(d.isValid() ? d : de->minimumDate());
        } else if (auto* pt = qobject_cast<QPlainTextEdit*>(c)) {
            pt->setPlainText(textOf(v, k));
        } else if (auto* te = qobject_cast<QTextEdit*>(c)) {
            te->setPlainText(textOf(v, k));
        } else if (auto* lb = qobject_cast<QLabel*>(c)) {
            lb->setText(textOf(v, k));
        }
        // The state is read from the widget and not from the value, because a widget may limit or
        // round what it is given. A spin box with maximum 99 shows 150 as 99; noting 99 makes it
        // count as untouched, so store() leaves the 150 in the row.
        shown_[i] = stateOf(c);
    }
}

void Binding::store(db::Recordset& rs) const
{
    // Every control is read before the row is touched, so a value that is no value leaves it alone.
    QVector<std::pair<int, db::Value>> changes;
    // Skipping untouched widgets is right just for the row they were filled from. On another row,
    // such as a new one, their content has to be compared with that row's values.
    const bool sameRow = loadedRow_ >= 0 && rs.isOpen() && !rs.eof() && !rs.bof()
        && rs.data().get() == loadedSet_ && rs.bookmark() == loadedRow_;
    for (int i = 0; i < items_.size(); ++i) {
        const Item& it = items_.at(i);
        if (sameRow && stateOf(it.control) == shown_.value(i))
            continue;
        const int fi = rs.fieldIndex(it.field);
        if (fi < 0)
            throw db::Error(db::err::ItemNotFound, QStringLiteral("Item niet gevonden: %1").arg(it.field));
        const db::Value current = rs.value(fi);
        const Kind k = valueKindOf(rs.field(fi).type, current);
        QWidget* c = it.control;
        // Stays empty for widgets without a branch below, such as a label, which displays a field
        // but does not write it.
        std::optional<db::Value> next;
        if (auto* le = qobject_cast<QLineEdit*>(c)) {
            next = valueOfTextOrThrow(le->text(), k, current, it.field);
        } else if (auto* b = qobject_cast<QAbstractButton*>(c)) {
            // A whole-number field gets -1 or 0, other kinds get a Boolean.
            if (k == Kind::Whole)
                next = db::Value(b->isChecked() ? -1 : 0);
            else
                next = db::Value(b->isChecked());
        } else if (auto* cb = qobject_cast<QComboBox*>(c)) {
            if (it.byData) {
                // No selection, or an item without data, is stored as null.
                const QVariant d = cb->currentIndex() >= 0 ? cb->currentData() : QVariant();
                next = d.isValid() ? db::Value::fromVariant(d) : db::Value::null();
            } else {
                next = valueOfTextOrThrow(cb->currentText(), k, current, it.field);
            }
        } else if (auto* sb = qobject_cast<QSpinBox*>(c)) {
            next = db::Value(sb->value());
        } else if (auto* ds = qobject_cast<QDoubleSpinBox*>(c)) {
            next = db::Value(ds->value());
        } else if (auto* de = qobject_cast<QDateEdit*>(c)) {
            // Without a special text, the minimum date on a field that held null is no date entered.
            const bool none = dateEditShowsNull(de) || (current.isNull() && de->date() == de->minimumDate());
            next = none ? db::Value::null() : db::Value(de->date());
        } else if (auto* pt = qobject_cast<QPlainTextEdit*>(c)) {
            next = valueOfTextOrThrow(pt->toPlainText(), k, current, it.field);
        } else if (auto* te = qobject_cast<QTextEdit*>(c)) {
            next = valueOfTextOrThrow(te->toPlainText(), k, current, it.field);
        }
        // An equal value of a different type still counts as a change. What is the same in both
        // respects is not set again, so the row is not touched for nothing.
        if (next && !(*next == current && next->type() == current.type()))
            changes.append({fi, *next});
    }
    // Reached when all widgets have been converted without an error. The noted states are not
    // renewed here, so isDirty() keeps its answer until markClean(), load() or clear() is called.
    for (const auto& [fi, v] : changes)
        rs.setValue(fi, v);
}

// Emptying the widgets is not an edit: the states are noted again afterwards, so isDirty() is
// false until something is entered.
void Binding::clear() const
{
    for (int i = 0; i < items_.size(); ++i) {
        clearControl(items_.at(i).control);
        shown_[i] = stateOf(items_.at(i).control);
    }
}

// Compares what is shown now with what was noted, so typing something and then undoing it leaves
// the form clean.
bool Binding::isDirty() const
{
    for (int i = 0; i < items_.size(); ++i)
        if (stateOf(items_.at(i).control) != shown_.value(i))
            return true;
    return false;
}

// Accepts the present content as the new starting point without changing a widget or the row. Call
// it after a successful save; called earlier, it makes store() skip the edits on the loaded row.
void Binding::markClean()
{
    for (int i = 0; i < items_.size(); ++i)
        shown_[i] = stateOf(items_.at(i).control);
}

} // namespace ui
