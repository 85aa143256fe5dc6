/*
 * Small helpers around a line edit, with the parsing and formatting left to the core and ui
 * functions. The changed mark is a dynamic property of the field itself, written from the text
 * signal, the focus filter and setChanged, and read back by changed. The connections made here are
 * bound to the field or area they watch and end with it.
 */
#include "journals/window/HeaderFields.h"

#include "core/Amount.h"
#include "core/Globals.h"
#include "platform/ui/Form.h"
#include "platform/ui/Format.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QStatusBar>
#include <QTimer>

namespace journalwin {

namespace {
const char* kMark = "veloraChanged";

// Returns false for each event, so the field still handles its own focus change. The field it is
// installed on is also its parent and deletes it.
class FocusClears : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::FocusIn)
            o->setProperty(kMark, false);
        return false;
    }
};

} // namespace

std::optional<double> readAmount(const QLineEdit* field)
{
    return core::ReadAmount(field->text());
}

std::optional<qint32> readWhole(const QLineEdit* field)
{
    return core::ReadWholeNumber(field->text().trimmed());
}

QDate readDate(const QLineEdit* field)
{
    return ui::parseDate(field->text().trimmed());
}

QDate readMonth(const QString& text)
{
    return ui::parseMonth(text);
}

QString monthText(const QDate& firstDay)
{
    return ui::formatMonth(firstDay);
}

QString dateText(const QDate& d)
{
    return d.isValid() ? d.toString(core::g.gstrDatumFormaat) : QString();
}

void trackChanges(QLineEdit* field)
{
    field->setProperty(kMark, false);
    // setText fires this too, so code that fills a field and does not want that to count calls
    // setChanged(field, false) afterwards.
    QObject::connect(field, &QLineEdit::textChanged, field, [field] { field->setProperty(kMark, true); });
    field->installEventFilter(new FocusClears(field));
}

bool changed(const QLineEdit* field)
{
    return field->property(kMark).toBool();
}

void setChanged(QLineEdit* field, bool on)
{
    field->setProperty(kMark, on);
}

void hintWhileFocused(QWidget* field, QStatusBar* bar, const QString& hint)
{
    ui::hintWhileFocused(field, bar, hint);
}

void clearHintWhenLeft(QWidget* area, QStatusBar* bar, const QString& hint)
{
    // The bar is held by QPointer because it may be destroyed before the area; the lambda then
    // does nothing.
    QObject::connect(qApp, &QApplication::focusChanged, area, [area, bar = QPointer<QStatusBar>(bar), hint](QWidget* old, QWidget* now) {
        auto inside = [area](const QWidget* w) { return w && (w == area || area->isAncestorOf(w)); };
        // Comparing the text leaves a message that someone else put in the bar meanwhile. When no
        // widget of the program has the focus, `now` is null and counts as outside.
        if (bar && inside(old) && !inside(now) && bar->currentMessage() == hint)
            bar->clearMessage();
    });
}

} // namespace journalwin
