/*
 * Reads, checks and rewrites typed dates, months and amounts when the user leaves their box.
 * dateField, monthField and amountField hang a check on the box through onValidate; that check
 * runs the matching leave function first and the window's own `more` after it, once the text has
 * passed. Dates and months share leaveField, which differs between them by the reader and writer
 * passed in.
 */
#include "platform/ui/DateField.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"
#include "platform/ui/Format.h"
#include "platform/ui/MaskedBox.h"

#include <QLineEdit>

namespace ui {

namespace {
const char* kDateField = "veloraDateField";
}

bool dateFieldEmpty(const QLineEdit* box)
{
    // A null box counts as empty, so fieldDate gives an invalid date for it without touching its
    // text.
    if (!box)
        return true;
    if (!box->inputMask().isEmpty() && maskIsEmpty(box))
        return true;
    // What a mask leaves of itself when it is taken off: its separators and blanks.
    for (QChar c : box->text())
        if (!QStringLiteral(" -/._").contains(c))
            return false;
    return true;
}

QDate fieldDate(const QLineEdit* box)
{
    return dateFieldEmpty(box) ? QDate() : parseDate(box->text());
}

QString dateRefusal()
{
    return QStringLiteral("Geen geldige datum: typ dag, maand en jaar, zoals 15-01-2026, 15-01-26 of 150126");
}

QString monthRefusal()
{
    return QStringLiteral("Geen geldige maand: typ maand en jaar, zoals 01-2026, 01-26 of 012026");
}

namespace {

// Leaves a date or month field: `read` is its reader, `show` its form.
bool leaveField(QLineEdit* box, bool emptyPasses, QDate (*read)(const QString&), QString (*show)(const QDate&),
                const QString& refusal, const QString& title)
{
    if (!box)
        return true;
    if (dateFieldEmpty(box)) {
        if (emptyPasses)
            return true;
    } else if (const QDate d = read(box->text()); d.isValid()) {
        const QString shown = show(d);
        // Text already in the program's form is left alone; setText would clear the modified flag,
        // which is why that flag is put back below.
        if (box->text() != shown) {
            // Still the user's typing: a window that keeps typed input keeps this.
            const bool typed = box->isModified();
            box->setText(shown);
            box->setModified(typed);
        }
        return true;
    }
    // Reached by unreadable text and also by an empty box when `emptyPasses` is false.
    msgBox(refusal, Buttons::OK, Icon::Information, title);
    return false;
}

QString shownDate(const QDate& d) { return formatDate(d); }
QString shownMonth(const QDate& d) { return formatMonth(d); }

} // namespace

bool leaveDateField(QLineEdit* box, bool emptyPasses)
{
    return leaveField(box, emptyPasses, &parseDate, &shownDate, dateRefusal(), kDateTitle);
}

bool leaveMonthField(QLineEdit* box, bool emptyPasses)
{
    return leaveField(box, emptyPasses, &parseMonth, &shownMonth, monthRefusal(), kMonthTitle);
}

QString amountRefusal(const QString& label)
{
    return QStringLiteral("%1: typ een bedrag met cijfers, zoals %2 of %3")
        .arg(label, formatNumber(1234.56, 2, false), formatNumber(-99.5, 2, false));
}

bool leaveAmountField(QLineEdit* box, const QString& label)
{
    // Unlike a date, an amount that passes stays as it was typed.
    if (!box || box->text().trimmed().isEmpty() || parseNumber(box->text()))
        return true;
    msgBox(amountRefusal(label), Buttons::OK, Icon::Information, kAmountTitle);
    return false;
}

void amountField(QLineEdit* box, const QString& label, std::function<bool()> more)
{
    onValidate(box, [box, label, more = std::move(more)] {
        if (!leaveAmountField(box, label))
            return false;
        return !more || more();
    });
}

void dateField(QLineEdit* box, bool emptyPasses, std::function<bool()> more)
{
    // The mark isDateField looks for; monthField sets none, so a month box answers false there.
    box->setProperty(kDateField, true);
    selectOnFocus(box, -1);
    onValidate(box, [box, emptyPasses, more = std::move(more)] {
        if (!leaveDateField(box, emptyPasses))
            return false;
        // Without `more`, a date that was read, or an allowed empty box, is enough to leave;
        // otherwise `more` has the last word and its false refuses.
        return !more || more();
    });
}

void monthField(QLineEdit* box, bool emptyPasses, std::function<bool()> more)
{
    selectOnFocus(box, -1);
    onValidate(box, [box, emptyPasses, more = std::move(more)] {
        if (!leaveMonthField(box, emptyPasses))
            return false;
        return !more || more();
    });
}

bool isDateField(const QLineEdit* box)
{
    return box && box->property(kDateField).toBool();
}

} // namespace ui
