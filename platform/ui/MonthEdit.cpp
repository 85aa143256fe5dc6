#include "platform/ui/MonthEdit.h"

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

} // namespace ui
