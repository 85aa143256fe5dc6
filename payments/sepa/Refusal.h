#pragma once
// A refusal of the payment runs: a db::Error whose description is the message the window
// shows as it stands (no error number in front of it).
#include "platform/db/Error.h"

#include <optional>

namespace db {
class Connection;
}
namespace engine {
struct SerialisingRow;
}

namespace sepa {

inline constexpr int kRefused = 3901;

class Refused : public db::Error {
public:
    explicit Refused(const QString& message) : db::Error(kRefused, message) {}
};

// The row whose lock serialises every payment run of the dossier (the first Dossier row),
// so two runs never pay one document twice; none when the dossier has no Dossier row.
std::optional<engine::SerialisingRow> PaymentLock(db::Connection& c);
std::optional<engine::SerialisingRow> PaymentLock();

} // namespace sepa
