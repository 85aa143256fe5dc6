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

bool leaveDateField(QLineEdit* box, bool emptyPasses)
{
    if (!box)
        return true;
    if (dateFieldEmpty(box)) {
        if (emptyPasses)
            return true;
    } else if (const QDate d = parseDate(box->text()); d.isValid()) {
        const QString shown = formatDate(d);
        if (box->text() != shown) {
            // Still the user's typing: a window that keeps typed input keeps this.
            const bool typed = box->isModified();
            box->setText(shown);
            box->setModified(typed);
        }
        return true;
    }
    msgBox(dateRefusal(), Buttons::OK, Icon::Information, kDateTitle);
    return false;
}

void dateField(QLineEdit* box, bool emptyPasses, std::function<bool()> more)
{
    box->setProperty(kDateField, true);
    onValidate(box, [box, emptyPasses, more = std::move(more)] {
        if (!leaveDateField(box, emptyPasses))
            return false;
        return !more || more();
    });
}

bool isDateField(const QLineEdit* box)
{
    return box && box->property(kDateField).toBool();
}

} // namespace ui
