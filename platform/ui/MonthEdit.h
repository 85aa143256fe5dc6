#pragma once
// A month picker (a date edit showing month and year): Tab and Shift+Tab leave the box as they
// leave every other field, instead of moving between its month and year; the arrow keys and
// the mouse still pick the part to change. A month typed that is none (13, 00) is refused with
// the month fields' sentence and the month shown before stays, instead of becoming December.
#include <QDate>
#include <QDateEdit>

namespace ui {

class MonthEdit : public QDateEdit {
public:
    // `format` is the program's month format ("MM-yyyy").
    MonthEdit(const QString& format, QWidget* parent = nullptr);

protected:
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;

private:
    QString typed_;                         // the month's digits typed so far
    QDate before_;                          // the date before they were typed
};

} // namespace ui
