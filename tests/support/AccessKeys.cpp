#include "tests/support/AccessKeys.h"

#include "platform/ui/Form.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QToolBar>
#include <QGroupBox>
#include <QLabel>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

namespace testsupport {

QChar accessLetter(const QString& caption)
{
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption.at(i) != QLatin1Char('&'))
            continue;
        if (caption.at(i + 1) == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return caption.at(i + 1).toLower();
    }
    return {};
}

namespace {

// Captions claiming each letter within one reach of the Alt key.
class Letters {
public:
    explicit Letters(QString where) : where_(std::move(where)) {}
    void add(const QString& caption) { if (QChar c = accessLetter(caption); !c.isNull()) seen_[c] << caption; }
    // A letter of the caption no control claims yet.
    bool oneFree(const QString& caption) const
    {
        for (QChar c : caption)
            if (c.isLetter() && !seen_.contains(c.toLower()))
                return true;
        return false;
    }
    void faults(QStringList& out) const
    {
        for (auto it = seen_.begin(); it != seen_.end(); ++it)
            if (it.value().size() > 1)
                out << QStringLiteral("%1: '%2' in %3").arg(where_, QString(it.key()), it.value().join(QStringLiteral(", ")));
    }

private:
    QString where_;
    QMap<QChar, QStringList> seen_;
};

// A button that names a command in words and has no key but a letter could give: not a
// picker's "..." or an arrow, not one whose caption names its key ("Kies land (F6)", "BTW
// berekenen (Alt-F2)"). OK and Annuleren too: Enter and Escape may be taken by the field or
// grid that has the focus.
bool needsALetter(QAbstractButton* b)
{
    if (qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b))
        return false;
    const QString t = QString(b->text()).remove(QLatin1Char('&'));
    static const QRegularExpression ownKey(QStringLiteral("\\(\\s*((Alt|Ctrl|Shift)[-+])?F\\d+\\s*\\)"));
    if (ownKey.match(t).hasMatch())
        return false;
    return std::count_if(t.begin(), t.end(), [](QChar c) { return c.isLetter(); }) >= 2;
}

// The items of one menu; its submenus are menus of their own.
void checkMenu(QMenu* menu, QStringList& out)
{
    Letters letters(QStringLiteral("menu ") + menu->title());
    for (QAction* a : menu->actions()) {
        if (a->isSeparator() || !a->isVisible())
            continue;
        letters.add(a->text());
        if (accessLetter(a->text()).isNull())
            out << QStringLiteral("menu %1: no access letter in %2").arg(menu->title(), a->text());
    }
    letters.faults(out);
}

} // namespace

QStringList accessKeyFaults(QWidget* window)
{
    QStringList out;
    Letters letters(QStringLiteral("window ") + window->objectName());
    auto shown = [window](QWidget* w) { return w->window() == window && w->isVisibleTo(window); };
    for (QMenuBar* bar : window->findChildren<QMenuBar*>()) {
        if (!shown(bar))
            continue;
        for (QAction* a : bar->actions()) {
            if (a->isSeparator() || !a->isVisible())
                continue;
            letters.add(a->text());
            if (accessLetter(a->text()).isNull())
                out << QStringLiteral("menu bar: no access letter in %1").arg(a->text());
        }
    }
    // Every menu the window holds, its menu bar's and its popups alike.
    for (QMenu* m : window->findChildren<QMenu*>())
        checkMenu(m, out);
    QList<QAbstractButton*> unlettered;
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
        if (!shown(b) || qobject_cast<QToolBar*>(b->parentWidget()))
            continue;
        letters.add(b->text());
        if (needsALetter(b) && accessLetter(b->text()).isNull())
            unlettered << b;
    }
    // A tool bar's buttons show their actions' texts without the ampersand: the actions hold the letters.
    for (QToolBar* bar : window->findChildren<QToolBar*>()) {
        if (!shown(bar))
            continue;
        for (QAction* a : bar->actions()) {
            if (a->isSeparator() || !a->isVisible() || a->text().isEmpty())
                continue;
            letters.add(a->text());
            if (accessLetter(a->text()).isNull())
                out << QStringLiteral("tool bar: no access letter in %1").arg(a->text());
        }
    }
    QStringList unletteredTabs;
    for (QTabBar* tabs : window->findChildren<QTabBar*>()) {
        if (!shown(tabs))
            continue;
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->isTabVisible(i)) {
                letters.add(tabs->tabText(i));
                if (accessLetter(tabs->tabText(i)).isNull())
                    unletteredTabs << tabs->tabText(i);
            }
    }
    for (QGroupBox* g : window->findChildren<QGroupBox*>())
        if (shown(g) && g->isCheckable())
            letters.add(g->title());
    for (QLabel* l : window->findChildren<QLabel*>())
        if (shown(l) && l->buddy())
            letters.add(l->text());
    // A caption every letter of which another control holds has none left to take (the third
    // "OK" of a window).
    for (QAbstractButton* b : unlettered)
        if (letters.oneFree(b->text()))
            out << QStringLiteral("button: no access letter in %1").arg(b->text());
    for (const QString& t : unletteredTabs)
        if (letters.oneFree(t))
            out << QStringLiteral("tab: no access letter in %1").arg(t);
    letters.faults(out);
    return out;
}

bool closesFromKeyboard(QWidget* window)
{
    if (ui::markedDialog(window))
        return true;
    auto closing = [](const QString& caption) {
        const QString plain = QString(caption).remove(QLatin1Char('&'));
        return !accessLetter(caption).isNull()
            && (plain.startsWith(QLatin1String("Afsluiten")) || plain == QLatin1String("Annuleren") || plain == QLatin1String("Sluiten"));
    };
    // On the bar, or in a menu of it ("&Bestand", "&Afsluiten").
    for (QMenuBar* bar : window->findChildren<QMenuBar*>())
        for (QAction* a : bar->actions()) {
            if (a->isVisible() && closing(a->text()))
                return true;
            if (a->isVisible() && a->menu() && !accessLetter(a->text()).isNull())
                for (QAction* in : a->menu()->actions())
                    if (in->isVisible() && closing(in->text()))
                        return true;
        }
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
        if (b->window() == window && b->isVisibleTo(window) && closing(b->text()))
            return true;
    // Escape closes a window with an OK button as a dialog.
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
        if (b->window() == window && b->isVisibleTo(window) && QString(b->text()).remove(QLatin1Char('&')) == QLatin1String("OK"))
            return true;
    return false;
}

} // namespace testsupport
