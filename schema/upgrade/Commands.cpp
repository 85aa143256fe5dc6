/*
 * Binds two menu names to the upgrade code: one opens a modal window chosen by core::g.gblnSQL,
 * read at the click, the other calls ImportTabel directly.
 */
#include "schema/upgrade/Commands.h"

#include "core/Globals.h"
#include "platform/ui/Commands.h"
#include "platform/ui/Dialogs.h"
#include "schema/upgrade/Upgrade.h"

namespace upgrade {

void registerCommands(ui::CommandTable& t)
{
    t.add(QStringLiteral("MnuDatabaseUpdate"), [](QWidget&) {
        if (core::g.gblnSQL) {
            FrmSQLCMD f;
            ui::showModal(&f);
        } else {
            FrmUpdateKasmeer f;
            ui::showModal(&f);
        }
    });
    t.add(QStringLiteral("MnuDatabaseTabelImporterenEen"), [](QWidget&) { ImportTabel(); });
}

} // namespace upgrade
