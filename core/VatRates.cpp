/*
 * Wraps the rate look-ups for callers that hold loose values and want a plain yes or no. Date and
 * keys are checked first, then a dossier connection is opened for this one call and the overload
 * taking a connection does the search; give copies its row out.
 */
#include "core/VatRates.h"

#include "core/Checks.h"
#include "core/Connections.h"
#include "core/Regional.h"

#include <limits>

namespace core {

namespace {

// The range is tested on 64 bits before narrowing, so 4294967297 is refused instead of turning
// into key 1.
bool readKey(const db::Value& v, qint32& key)
{
    if (v.isNullOrEmpty() || !IsNumeric(v))
        return false;
    const qint64 k = v.toLong();
    if (k < std::numeric_limits<qint32>::min() || k > std::numeric_limits<qint32>::max())
        return false;
    key = qint32(k);
    return true;
}

// Without a row both outputs keep what the caller had in them.
bool give(const std::optional<VatRateRow>& row, qint32& id, double& rate)
{
    if (!row)
        return false;
    id = row->id;
    rate = row->rate;
    return true;
}

} // namespace

bool GetBTWvoet_Verkoop(const db::Value& datum, const db::Value& codeID, qint32& lngBTWvoetenPerCode_VerkoopID,
                        double& dblBTWvoet)
{
    try {
        const QDate d = ToDate(datum);
        qint32 code = 0;
        if (!d.isValid() || !readKey(codeID, code))
            return false;
        db::Connection cnn = OpenDossier();
        return give(GetBTWvoet_Verkoop(cnn, d, code), lngBTWvoetenPerCode_VerkoopID, dblBTWvoet);
    } catch (...) {
        return false;
    }
}

bool GetBTWvoet_Inkoop(const db::Value& datum, const db::Value& systeemID, const db::Value& codeID,
                       qint32& lngBTWvoetenPerCode_InkoopID, double& dblBTWvoet)
{
    try {
        const QDate d = ToDate(datum);
        qint32 code = 0;
        if (!d.isValid() || !readKey(codeID, code))
            return false;
        const bool noSystem = systeemID.isNullOrEmpty()
            || (systeemID.type() == db::Value::Type::Text && systeemID.toString().isEmpty());
        std::optional<qint32> systeem;
        // A system that is filled in but unreadable fails the call; taken as no system, it would
        // search the wrong rows.
        if (!noSystem) {
            qint32 s = 0;
            if (!readKey(systeemID, s))
                return false;
            systeem = s;
        }
        db::Connection cnn = OpenDossier();
        return give(GetBTWvoet_Inkoop(cnn, d, systeem, code), lngBTWvoetenPerCode_InkoopID, dblBTWvoet);
    } catch (...) {
        return false;
    }
}

} // namespace core
