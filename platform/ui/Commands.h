#pragma once
// Menu commands by item name. Each domain folder adds its own in its registerCommands(); the
// main window only gathers them, so a new subsystem never edits another folder's table.
#include <QMap>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

namespace ui {

// Runs a menu command; `main` is the main window (parent of nothing: windows are top-level).
using MenuCommand = std::function<void(QWidget& main)>;

class CommandTable {
public:
    // A second command under one name replaces the first.
    void add(const QString& item, MenuCommand c) { t_.insert(item, std::move(c)); }
    MenuCommand find(const QString& item) const { return t_.value(item); }
    QStringList items() const { return t_.keys(); }

private:
    QMap<QString, MenuCommand> t_;
};

// A new window of its own, shown without waiting; it goes when it is closed.
template <class W>
W* showNew(W* w)
{
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    return w;
}

// The command that opens a new window of class W.
template <class W>
MenuCommand openNew()
{
    return [](QWidget&) { showNew(new W); };
}

} // namespace ui
