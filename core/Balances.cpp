/*
 * Recalculates for the current year and decides who reports a failure.
 */
#include "core/Balances.h"

#include "platform/ui/Errors.h"
#include "core/Globals.h"

namespace core {

bool HerrekenSaldi(qint32 lngFinancieelMasterID, db::Connection& cnn, qint32 lngDagboekenID)
{
    try {
        HerrekenSaldi(cnn, lngFinancieelMasterID, lngDagboekenID, g.gintBoekjaar, g.gintDecimalen);
        return true;
    } catch (const std::exception& e) {
        // Returning false here could let the caller commit half-rewritten balances, so the error
        // travels on.
        if (cnn.inTransaction())
            throw;
        ui::showError(QStringLiteral("HerrekenSaldi"), e);
        return false;
    }
}

} // namespace core
