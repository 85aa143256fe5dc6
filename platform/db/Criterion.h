#pragma once
// The criterion language of Find and Filter, parsed once into a predicate over a row.
#include "platform/db/Value.h"

#include <QString>
#include <memory>
#include <vector>

namespace db {
struct RecordsetData;
}

namespace db::crit {

enum class Op { Eq, Ne, Lt, Gt, Le, Ge, Like, NotLike, IsNull, IsNotNull, And, Or, Not };

struct Operand {
    int field = -1;             // field index, or -1 for the constant
    Value constant;
};

struct Node {
    Op op = Op::Eq;
    Operand a, b;
    std::unique_ptr<Node> l, r;
    std::vector<QChar> pattern; // LIKE pattern, case-folded
    bool eval(const std::vector<Value>& row) const;
};

// Throws Error(err::BadCriterion) on text it does not understand or an unknown field.
std::shared_ptr<Node> parse(const QString& text, const RecordsetData& data);

// Compares as the criteria do: text case-insensitive, numbers numerically, dates as dates.
// Returns false in `ok` when either side is null or empty.
int compare(const Value& a, const Value& b, bool& ok);
// Order for Sort: null and empty first, then by compare(); mixed kinds by their text.
int compareForSort(const Value& a, const Value& b);
// Jet LIKE: * % any run, ? _ one character, # one digit, [a-z] [!a-z] sets; case-insensitive.
bool likeMatch(const QString& text, const std::vector<QChar>& foldedPattern);
std::vector<QChar> foldPattern(const QString& pattern);
// A date literal as the forms write it: ISO, or m/d/yyyy falling back to d/m/yyyy as VB does.
bool parseDateLiteral(const QString& text, QDateTime& out);

} // namespace db::crit
