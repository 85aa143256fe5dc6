#pragma once
// The plausibility rules of a return, on its boxes as they stand: true when the rule holds.
#include "vat/return/Boxes.h"

#include <QVector>

namespace vat {

struct CheckRule {
    char code;                            // 'A', 'B', ... 'U'
    const char* text;                     // the check window's label
    bool (*holds)(const Aangifte&);
};

// A, B, C, D, O, P, Q, S, T, U in this order.
const QVector<CheckRule>& checkRules();
bool CheckCodeO(const Aangifte& a);
// Box 44 or 46 filled: the intra-community listing is due.
bool CheckIntracommunautair(const Aangifte& a);
extern const char* const kIntracommunautairHerinnering;

} // namespace vat
