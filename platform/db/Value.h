#pragma once
// A field value as the forms see it: empty (never set), null, text, whole number,
// double, boolean, date or date with time. Conversions follow the loose rules the
// forms rely on: null and empty read as "" / 0 / false.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <variant>

namespace db {

struct NullTag {
    bool operator==(const NullTag&) const = default;
};

class Value {
public:
    enum class Type { Empty, Null, Text, Int, Double, Bool, Date, DateTime };

    Value() = default;                      // Empty
    static Value null() { Value v; v.data_ = NullTag{}; return v; }
    Value(const QString& s) : data_(s) {}
    Value(const char* s) : data_(QString::fromUtf8(s)) {}
    Value(int i) : data_(qint64(i)) {}
    Value(qint64 i) : data_(i) {}
    Value(long i) : data_(qint64(i)) {}
    Value(double d) : data_(d) {}
    Value(bool b) : data_(b) {}
    Value(const QDate& d) : data_(d) { if (!d.isValid()) data_ = NullTag{}; }
    Value(const QDateTime& d) : data_(d) { if (!d.isValid()) data_ = NullTag{}; }

    Type type() const;
    bool isEmpty() const { return type() == Type::Empty; }
    bool isNull() const { return type() == Type::Null; }
    bool isNullOrEmpty() const { return isNull() || isEmpty(); }
    bool isNumeric() const;                 // Int, Double, Bool, or text that parses as a number

    QString toString() const;               // "" for null/empty; dates ISO; doubles without exponent
    // Text parsed with '.' or ','; doubles round half to even. A number outside the 64-bit range
    // raises Error(err::Overflow).
    qint64 toLong() const;
    int toInt() const { return int(toLong()); }
    double toDouble() const;
    bool toBool() const;                    // any non-zero number is true; "true"/"-1"/"1" texts too
    QDate toDate() const;                   // from Date, DateTime or ISO text; invalid otherwise
    QDateTime toDateTime() const;
    QVariant toVariant() const;             // for Qt models; null/empty -> invalid QVariant
    static Value fromVariant(const QVariant& v);
    // The text itself when the value is text (no copy), else nullptr.
    const QString* textIf() const { return std::get_if<QString>(&data_); }

    // Equality by kind and content; numbers compare numerically across Int/Double/Bool.
    bool operator==(const Value& o) const;
    bool operator!=(const Value& o) const { return !(*this == o); }

private:
    std::variant<std::monostate, NullTag, QString, qint64, double, bool, QDate, QDateTime> data_;
};

using Params = QVector<Value>;

// Half to even at `digits` decimals, a tie judged on the decimal number written: 2.675 is a tie
// although its binary form lies just below it.
double roundHalfEven(double x, int digits);

} // namespace db
