#include "platform/ui/MonthEdit.h"

#include "platform/ui/DateField.h"
#include "platform/ui/Dialogs.h"

#include <QKeyEvent>

namespace ui {

MonthEdit::MonthEdit(const QString& format, QWidget* parent) : QDateEdit(parent)
{
    setDisplayFormat(format);
}

bool MonthEdit::focusNextPrevChild(bool next)
{
    // QDateTimeEdit spends Tab on its next section; the field's neighbour is what the user means.
    return QWidget::focusNextPrevChild(next);
}

void MonthEdit::focusInEvent(QFocusEvent* e)
{
    typed_.clear();
    QDateEdit::focusInEvent(e);
}

void MonthEdit::keyPressEvent(QKeyEvent* e)
{
    const QString t = e->text();
    if (t.size() != 1 || !t.at(0).isDigit() || currentSection() != QDateTimeEdit::MonthSection) {
        typed_.clear();
        QDateEdit::keyPressEvent(e);
        return;
    }
    if (typed_.isEmpty())
        before_ = date();
    typed_ += t;
    // Qt would make 13 a 12 (and 00 a 01) without a word.
    if (typed_.size() == 2 && (typed_.toInt() < 1 || typed_.toInt() > 12)) {
        typed_.clear();
        setDate(before_);
        setCurrentSection(QDateTimeEdit::MonthSection);
        msgBox(monthRefusal(), Buttons::OK, Icon::Exclamation, kMonthTitle);
        return;
    }
    QDateEdit::keyPressEvent(e);
    if (currentSection() != QDateTimeEdit::MonthSection || typed_.size() == 2)
        typed_.clear();
}

} // namespace ui
