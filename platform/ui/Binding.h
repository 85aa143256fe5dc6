#pragma once
// Binds entry fields to the current row of a record set, as the forms bind their
// disconnected sets: load() shows the current row, store() writes the fields back into it.
#include "platform/db/Recordset.h"

#include <QString>
#include <QVector>
#include <functional>

class QWidget;

namespace ui {

class Binding {
public:
    // QLineEdit (text; numbers and dates formatted), QCheckBox (boolean), QComboBox
    // (current text, or item data when `byData`), QSpinBox, QDateEdit, QPlainTextEdit.
    void bind(QWidget* control, const QString& field, bool byData = false);
    void load(const db::Recordset& rs) const;    // current row -> controls (EOF: clears them)
    void store(db::Recordset& rs) const;         // controls -> current row (setValue)
    void clear() const;
    // A control the user left as load() showed it is not written back into the row it came
    // from (no rounding of what it showed, no null turned into a value).
    // True when a control differs from what load() last showed.
    bool isDirty() const;
    void markClean();

private:
    struct Item { QWidget* control; QString field; bool byData; };
    QVector<Item> items_;
    mutable QVector<QString> shown_;
    mutable db::Bookmark loadedRow_ = -1;    // the row load() showed; -1 after clear() or EOF
    mutable const void* loadedSet_ = nullptr;
};

} // namespace ui
