/*
 * Declares the registration of the menu command; CommandTable needs only a forward declaration.
 */
#pragma once
namespace ui {
class CommandTable;
}

namespace orders {
void registerCommands(ui::CommandTable& t);
}
