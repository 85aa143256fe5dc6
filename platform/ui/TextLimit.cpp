/*
 * Cuts a multi-line box back to a maximum length whenever its text changes.
 */
#include "platform/ui/TextLimit.h"

#include <QPlainTextEdit>
#include <QTextCursor>

namespace ui {

void limitLength(QPlainTextEdit* box, int max)
{
    QObject::connect(box, &QPlainTextEdit::textChanged, box, [box, max]() {
        const QString t = box->toPlainText();
        if (t.size() > max) {
            // This emits textChanged again; the nested call finds the length at max and stops. It
            // also puts the cursor at the start, hence the move to the end.
            box->setPlainText(t.left(max));
            box->moveCursor(QTextCursor::End);
        }
    });
}

} // namespace ui
