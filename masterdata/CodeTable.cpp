/*
 * Fills the hooks of list-edit options with core's connection, number and date forms; the
 * CodeTableOptions constructor does so by calling useCoreForms on itself.
 */
#include "masterdata/CodeTable.h"

#include "core/Amount.h"
#include "core/Checks.h"
#include "core/Globals.h"
#include "core/Regional.h"
#include "platform/ui/Format.h"

namespace masterdata {

void useCoreForms(ui::ListEditOptions& o)
{
    // Read at the time of the call, so a later change of the global is followed.
    o.connectionString = [] { return core::g.gstrConnection; };
    o.dateMask = [] { return core::g.gstrDatumMasker; };
    o.numberText = [](double d) { return core::NumberText(d); };
    o.readNumber = [](const QString& t) { return core::ReadAmount(t); };
    o.dateText = [](const QDate& d) { return core::FormatDatum(d); };
}

CodeTableOptions::CodeTableOptions()
{
    useCoreForms(*this);
}

} // namespace masterdata
