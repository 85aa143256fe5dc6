#pragma once
// The main window's menu tree: the menu bar and the eight section menus that only pop up
// from the section labels. Names are the names the code uses; captions mark the access key
// with "&"; "-" is a separator.
#include <QString>
#include <QVector>

namespace shell {

struct MenuItemDef {
    QString name;
    QString caption;
    int level = 1;                          // 1: in the menu; 2, 3: in the submenu above it
    bool submenu = false;
};

struct MenuDef {
    QString name;
    QString caption;
    bool section = false;                   // a section menu: never on the bar
    bool command = false;                   // a command on the bar itself
    QVector<MenuItemDef> items;
};

// In the order of the bar, the hidden section menus at their places.
const QVector<MenuDef>& menuTree();

// The eight section menus in the order of their labels.
QStringList sectionMenus();

} // namespace shell
