#pragma once
// A month picker (a date edit showing month and year): Tab and Shift+Tab leave the box as they
// leave every other field, instead of moving between its month and year; the arrow keys and
// the mouse still pick the part to change.
#include <QDateEdit>

namespace ui {

class MonthEdit : public QDateEdit {
public:
    // `format` is the program's month format ("MM-yyyy").
    MonthEdit(const QString& format, QWidget* parent = nullptr);

protected:
    bool focusNextPrevChild(bool next) override;
};

} // namespace ui
