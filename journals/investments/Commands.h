#pragma once
namespace ui {
class CommandTable;
}

namespace investments {

// "&Lopende investeringen" and "&Afdrukken afschrijvingen"; joins the investment tab to the
// purchase journal window.
void registerCommands(ui::CommandTable& t);

} // namespace investments
