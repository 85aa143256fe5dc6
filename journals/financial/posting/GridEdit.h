#pragma once
// What an edit of a cell of the line grid does to the line: the amount with the open flag of
// the document it pays, the cost-centre code, and whether a line may carry the VAT-return flag.
#include "journals/financial/posting/Lines.h"

#include <optional>

namespace db {
class Connection;
}

namespace financial {

// The amount typed into a line, rounded to `decimals`; a K or L line that pays a document is
// open unless its stored payments (other than this line's stored self) and this amount settle
// the document exactly. A line without a document amount stays open. Throws db::Error.
void ChangeLineAmount(db::Connection& cnn, Regel& r, double typed, int decimals);

struct KostenplaatsKeuze {
    qint32 id = 0;
    QString code;                       // as stored (upper case)
};

// The cost centre whose code equals `code` in upper case; nullopt when none does.
std::optional<KostenplaatsKeuze> FindKostenplaats(db::Connection& cnn, const QString& code);

// Only an account line (or one being made as such) takes the VAT-return flag.
bool MayCarryVatFlag(const QString& categorie);

// False only when the line's account exists and feeds no VAT-return box.
bool CheckRoostersRekening(db::Connection& cnn, const Regel& r);

} // namespace financial
