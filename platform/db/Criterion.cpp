/*
 * Compiles the text of a filter criterion into a tree of nodes and tests rows against that tree.
 * Parser reads the text one token at a time, resolves each field name to a column index and builds
 * the nodes; eval then walks them for a row without looking at the text again. Comparisons go
 * through compare, which settles how values of different types meet, and LIKE goes through
 * likeMatch with a pattern folded beforehand. Sorting uses the same compare, so order and filter
 * agree on what is smaller. A tree fits only rows laid out like the record set it was parsed for.
 */
#include "platform/db/Criterion.h"
#include "platform/db/Error.h"
#include "platform/db/RecordsetData.h"
#include "platform/db/ValueParse.h"

#include <QDateTime>
#include <QRegularExpression>

namespace db::crit {

// ---- comparing ---------------------------------------------------------------------

static bool isNum(Value::Type t) { return t == Value::Type::Int || t == Value::Type::Double || t == Value::Type::Bool; }
// Text that looks like a date does not count here; dateKey tries to read it once the other side is
// a date.
static bool isDate(Value::Type t) { return t == Value::Type::Date || t == Value::Type::DateTime; }

// A date as (day number, milliseconds into the day): cheap to compare, no time zones.
struct DateKey {
    // Julian day number, so neighbouring days differ by one across months and years.
    qint64 day;
    int ms;
    // The only operator needed, as sign() derives all three outcomes from it.
    bool operator<(const DateKey& o) const { return day < o.day || (day == o.day && ms < o.ms); }
};

static bool dateKey(const Value& v, DateKey& out)
{
    // A Date counts as midnight, so it equals a DateTime of that day at 00:00 and lies before one
    // at 12:00. Numbers and unreadable text give false, and the caller falls back on comparing
    // text.
    switch (v.type()) {
    case Value::Type::Date: out = {v.toDate().toJulianDay(), 0}; return true;
    case Value::Type::DateTime: {
        const QDateTime dt = v.toDateTime();
        out = {dt.date().toJulianDay(), dt.time().msecsSinceStartOfDay()};
        return true;
    }
    case Value::Type::Text: {
        QDateTime dt;
        if (!parseDateLiteral(v.textIf()->trimmed(), dt))
            return false;
        out = {dt.date().toJulianDay(), dt.time().msecsSinceStartOfDay()};
        return true;
    }
    default: return false;
    }
}

template <typename T> static int sign(T a, T b) { return a < b ? -1 : (b < a ? 1 : 0); }

// The result is negative, zero or positive, not always -1, 0 or 1, because the text cases return
// what QString::compare gives. The order of the tests matters: two texts first, then two numbers,
// then anything with a date, then a number against text.
int compare(const Value& a, const Value& b, bool& ok)
{
    const Value::Type ta = a.type(), tb = b.type();
    ok = true;
    // Nothing compares with null: ok turns false and the 0 returned does not mean equal. The <=
    // counts on Empty and Null coming before the other types in Value::Type.
    if (ta <= Value::Type::Null || tb <= Value::Type::Null) {
        ok = false;
        return 0;
    }
    if (ta == Value::Type::Text && tb == Value::Type::Text)
        return QString::compare(*a.textIf(), *b.textIf(), Qt::CaseInsensitive);
    if (isNum(ta) && isNum(tb)) {
        // With a Bool on either side only the truth value counts, so it does not matter which
        // number stands for true.
        if (ta == Value::Type::Bool || tb == Value::Type::Bool)
            return sign(int(a.toBool()), int(b.toBool()));
        // Whole numbers are compared as 64-bit integers. As doubles, 9007199254740993 and
        // 9007199254740992 would be equal.
        if (ta == Value::Type::Int && tb == Value::Type::Int)
            return sign(a.toLong(), b.toLong());
        return sign(a.toDouble(), b.toDouble());
    }
    if (isDate(ta) || isDate(tb)) {
        DateKey x, y;
        if (dateKey(a, x) && dateKey(b, y))
            return sign(x, y);
        // One side is a date and the other cannot be read as one, so both are compared as text.
        return QString::compare(a.toString(), b.toString(), Qt::CaseInsensitive);
    }
    if (isNum(ta) || isNum(tb)) {
        // A number against text: numerically when the text is a number.
        const Value& text = isNum(ta) ? b : a;
        double d;
        if (detail::parseNumber(text.toString(), d)) {
            const double x = isNum(ta) ? a.toDouble() : d;
            const double y = isNum(ta) ? d : b.toDouble();
            // The same rule as for two numbers: text "5" counts as true here and equals True.
            if (ta == Value::Type::Bool || tb == Value::Type::Bool)
                return sign(int(x != 0), int(y != 0));
            return sign(x, y);
        }
    }
    return QString::compare(a.toString(), b.toString(), Qt::CaseInsensitive);
}

int compareForSort(const Value& a, const Value& b)
{
    // Missing values sort before all others and equal each other, so rows without a value stay
    // together at the front.
    const bool na = a.isNullOrEmpty(), nb = b.isNullOrEmpty();
    if (na || nb)
        return na && nb ? 0 : (na ? -1 : 1);
    bool ok;
    // ok is not looked at, since missing values were dealt with above.
    return compare(a, b, ok);
}

// ---- LIKE --------------------------------------------------------------------------

std::vector<QChar> foldPattern(const QString& pattern)
{
    // The pattern is folded once, so likeMatch only has to fold the text for each row. Folding
    // goes character by character and keeps the length.
    std::vector<QChar> out;
    out.reserve(pattern.size());
    for (QChar c : pattern)
        out.push_back(c.toCaseFolded());
    return out;
}

// Matches one set "[...]" at p (pointing after '['); returns the index after ']' or -1.
static int matchSet(const std::vector<QChar>& p, size_t i, QChar c, bool& hit)
{
    // c must already be case-folded, like the pattern. A '!' right after the bracket turns the set
    // round: "[!a-c]" accepts d and refuses b.
    bool negate = false;
    if (i < p.size() && p[i] == QLatin1Char('!')) {
        negate = true;
        ++i;
    }
    bool any = false;
    const size_t start = i;
    // A ']' in first place is a member of the set and does not close it, so "[]a]" accepts ']' or
    // 'a'.
    while (i < p.size() && (p[i] != QLatin1Char(']') || i == start)) {
        // A '-' makes a range only between two characters. In "[a-]" it stands last and is an
        // ordinary member.
        if (i + 2 < p.size() && p[i + 1] == QLatin1Char('-') && p[i + 2] != QLatin1Char(']')) {
            if (c >= p[i] && c <= p[i + 2])
                any = true;
            i += 3;
        } else {
            if (c == p[i])
                any = true;
            ++i;
        }
    }
    // The set never closes; hit stays untouched and the caller treats '[' as a plain character.
    if (i >= p.size())
        return -1;
    hit = negate ? !any : any;
    return int(i + 1);
}

// Matches the whole text, not a part of it. '*' and '%' stand for any run, '?' and '_' for one
// character, '#' for a digit. It works without recursion by remembering the last star: "a*bd" on
// "abcbd" first tries the star as empty, fails at 'c', then lets it take "b" and "bc", after which
// "bd" fits.
bool likeMatch(const QString& text, const std::vector<QChar>& p)
{
    const int n = text.size();
    const QChar* t = text.constData();
    size_t pi = 0;
    int ti = 0;
    size_t starP = size_t(-1);
    int starT = -1;
    while (ti < n) {
        if (pi < p.size()) {
            const QChar pc = p[pi];
            if (pc == QLatin1Char('*') || pc == QLatin1Char('%')) {
                // The star takes nothing at first. Only the latest star is remembered; a later one
                // makes going back to an earlier one needless.
                starP = ++pi;
                starT = ti;
                continue;
            }
            const QChar tc = t[ti].toCaseFolded();
            bool step = false;
            // One pattern character is used up unless a set moves this past its closing bracket.
            size_t next = pi + 1;
            if (pc == QLatin1Char('?') || pc == QLatin1Char('_')) {
                step = true;
            } else if (pc == QLatin1Char('#')) {
                step = tc.isDigit();
            } else if (pc == QLatin1Char('[')) {
                bool hit = false;
                const int after = matchSet(p, pi + 1, tc, hit);
                if (after < 0)
                    step = tc == pc;
                else {
                    step = hit;
                    next = size_t(after);
                }
            } else {
                step = tc == pc;
            }
            if (step) {
                pi = next;
                ++ti;
                continue;
            }
        }
        // Reached on a mismatch and also when the pattern is used up while text is left. Without
        // an earlier star there is nothing to retry.
        if (starT < 0)
            return false;
        pi = starP;
        // The star takes one character more and the rest of the pattern starts over behind it.
        ti = ++starT;
    }
    // The text is used up, so what is left of the pattern may only be stars: "a*" matches "a", but
    // "a?" does not.
    while (pi < p.size() && (p[pi] == QLatin1Char('*') || p[pi] == QLatin1Char('%')))
        ++pi;
    return pi == p.size();
}

// ---- dates -------------------------------------------------------------------------

bool parseDateLiteral(const QString& text, QDateTime& out)
{
    // Serves both #...# literals and text compared with a date. `out` is written only on success.
    QDate d;
    QTime t;
    bool hasTime;
    // The ISO form goes first, as it leaves no doubt about which part is the month.
    if (detail::parseIsoDateTime(text, d, t, hasTime)) {
        out = QDateTime(d, t);
        return true;
    }
    // Everything before the first blank is the date, the rest the time of day.
    const QString datePart = text.section(QLatin1Char(' '), 0, 0);
    const QString timePart = text.section(QLatin1Char(' '), 1).trimmed();
    const QStringList p = datePart.split(QRegularExpression(QStringLiteral("[/.-]")));
    if (p.size() != 3)
        return false;
    bool o1, o2, o3;
    const int a = p[0].toInt(&o1), b = p[1].toInt(&o2);
    int y = p[2].toInt(&o3);
    if (!o1 || !o2 || !o3)
        return false;
    // Years of one or two digits: 29 becomes 2029 and 30 becomes 1930.
    if (p[2].size() <= 2)
        y += y < 30 ? 2000 : 1900;
    // "3/4/2024" is 4 March, while "25/12/2024" has no month 25 and so becomes 25 December.
    d = QDate(y, a, b);                 // VB reads m/d/y first...
    if (!d.isValid())
        d = QDate(y, b, a);             // ...and d/m/y when that is no date
    if (!d.isValid())
        return false;
    if (!detail::parseTimeOfDay(timePart, t))
        return false;
    out = QDateTime(d, t);
    return true;
}

// ---- evaluating --------------------------------------------------------------------

bool Node::eval(const std::vector<Value>& row) const
{
    switch (op) {
    // The right side is evaluated only when the left one has not settled the result.
    case Op::And: return l->eval(row) && r->eval(row);
    case Op::Or: return l->eval(row) || r->eval(row);
    // There is no third, unknown outcome. A comparison with a missing value is false, so NOT
    // around it is true: for a row without a Naam, "NOT Naam LIKE 'a*'" holds, while "Naam NOT
    // LIKE 'a*'" does not.
    case Op::Not: return !l->eval(row);
    default: break;
    }
    // The index comes from parsing and is not checked against the row here.
    const Value& x = a.field >= 0 ? row[size_t(a.field)] : a.constant;
    if (op == Op::IsNull)
        return x.isNullOrEmpty();
    if (op == Op::IsNotNull)
        return !x.isNullOrEmpty();
    if (op == Op::Like || op == Op::NotLike) {
        // A missing value satisfies neither LIKE nor NOT LIKE.
        if (x.isNullOrEmpty())
            return false;
        // Text is matched in place; other types are first turned into text.
        const QString* t = x.textIf();
        const bool m = t ? likeMatch(*t, pattern) : likeMatch(x.toString(), pattern);
        return op == Op::Like ? m : !m;
    }
    const Value& y = b.field >= 0 ? row[size_t(b.field)] : b.constant;
    bool ok;
    const int c = compare(x, y, ok);
    // Holds for every operator: a missing value is not even "<>" to something.
    if (!ok)
        return false;
    switch (op) {
    case Op::Eq: return c == 0;
    case Op::Ne: return c != 0;
    case Op::Lt: return c < 0;
    case Op::Gt: return c > 0;
    case Op::Le: return c <= 0;
    case Op::Ge: return c >= 0;
    default: return false;
    }
}

// ---- parsing -----------------------------------------------------------------------

namespace {

// Word covers only AND, OR, NOT, LIKE and IS. NULL, TRUE and FALSE become literals, so they can
// stand wherever a value can.
enum class Tok { End, LParen, RParen, Op, Field, Literal, Word };

struct Token {
    Tok kind = Tok::End;
    QString text;       // operator, field name or keyword (upper case)
    Value value;        // literal
};

// A recursive descent parser with one token of look-ahead. Each level calls the next tighter one:
// OR, then AND, then NOT and brackets, then a single comparison. Every parse method starts with
// tok_ on its first token and leaves it on the first one it did not use.
class Parser {
public:
    // Reads the first token, so the parse methods can look at tok_ straight away. The text and the
    // record set are held by reference and must outlive the parser.
    Parser(const QString& s, const RecordsetData& d) : s_(s), d_(d) { next(); }

    std::unique_ptr<Node> parseAll()
    {
        auto n = parseOr();
        // Anything left over is an error. Without this test "A = 1 B = 2" would pass as "A = 1".
        if (tok_.kind != Tok::End)
            fail(QStringLiteral("unexpected '%1'").arg(tok_.text.isEmpty() ? tok_.value.toString() : tok_.text));
        return n;
    }

private:
    [[noreturn]] void fail(const QString& why) const
    {
        throw Error(err::BadCriterion, QStringLiteral("The criterion \"%1\" is not understood: %2").arg(s_, why));
    }

    void skipSpace()
    {
        while (i_ < s_.size() && s_[i_].isSpace())
            ++i_;
    }

    void next()
    {
        // Worked out before tok_ is cleared, as it depends on the previous token. A sign starts a
        // number only where an operand may begin; in "A -1" the '-' is refused, because there is
        // no arithmetic.
        const bool afterOperand = tok_.kind == Tok::Field || tok_.kind == Tok::Literal || tok_.kind == Tok::RParen;
        skipSpace();
        // A fresh token is of kind End, so running out of text needs nothing more than the return
        // below.
        tok_ = Token{};
        if (i_ >= s_.size())
            return;
        const QChar c = s_[i_];
        if (c == QLatin1Char('(')) {
            ++i_;
            tok_.kind = Tok::LParen;
        } else if (c == QLatin1Char(')')) {
            ++i_;
            tok_.kind = Tok::RParen;
        } else if (c == QLatin1Char('<') || c == QLatin1Char('>') || c == QLatin1Char('=') || c == QLatin1Char('!')) {
            QString op(c);
            ++i_;
            // '=' may follow any of the four characters, '>' only '<'. "!=" is then turned into
            // "<>", so parseComparison sees one spelling, and "==" is refused.
            if (i_ < s_.size() && (s_[i_] == QLatin1Char('=') || (c == QLatin1Char('<') && s_[i_] == QLatin1Char('>')))) {
                op += s_[i_];
                ++i_;
            }
            if (op == QLatin1String("!="))
                op = QStringLiteral("<>");
            if (op == QLatin1String("!") || op == QLatin1String("=="))
                fail(QStringLiteral("operator %1").arg(op));
            tok_.kind = Tok::Op;
            tok_.text = op;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            QString text;
            ++i_;
            for (;;) {
                if (i_ >= s_.size())
                    fail(QStringLiteral("unterminated text"));
                if (s_[i_] == c) {
                    // A doubled quote is one quote inside the text: 'it''s' reads as it's. The
                    // other kind of quote needs no doubling.
                    if (i_ + 1 < s_.size() && s_[i_ + 1] == c) {
                        text += c;
                        i_ += 2;
                        continue;
                    }
                    ++i_;
                    break;
                }
                text += s_[i_++];
            }
            tok_.kind = Tok::Literal;
            tok_.value = Value(text);
        } else if (c == QLatin1Char('#')) {
            const int end = s_.indexOf(QLatin1Char('#'), i_ + 1);
            if (end < 0)
                fail(QStringLiteral("unterminated date"));
            QDateTime dt;
            if (!parseDateLiteral(s_.mid(i_ + 1, end - i_ - 1).trimmed(), dt))
                fail(QStringLiteral("date %1").arg(s_.mid(i_, end - i_ + 1)));
            i_ = end + 1;
            tok_.kind = Tok::Literal;
            // A literal at midnight becomes a plain Date, one with a time of day a DateTime.
            tok_.value = dt.time() == QTime(0, 0) ? Value(dt.date()) : Value(dt);
        } else if (c.isDigit() || (c == QLatin1Char('.') && i_ + 1 < s_.size() && s_[i_ + 1].isDigit())
                   || ((c == QLatin1Char('-') || c == QLatin1Char('+')) && !afterOperand)) {
            int j = i_ + 1;
            // Blanks are skipped only after a sign, so "- 5" is the number -5; they are removed
            // again before converting.
            while (j < s_.size() && s_[j].isSpace() && (c == QLatin1Char('-') || c == QLatin1Char('+')))
                ++j;
            while (j < s_.size() && (s_[j].isDigit() || s_[j] == QLatin1Char('.')))
                ++j;
            // The exponent belongs to the number only when a digit follows: "1e-3" is one number,
            // while in "5e" the number ends at 5 and e starts the next token.
            if (j < s_.size() && (s_[j] == QLatin1Char('e') || s_[j] == QLatin1Char('E'))) {
                int k = j + 1;
                if (k < s_.size() && (s_[k] == QLatin1Char('-') || s_[k] == QLatin1Char('+')))
                    ++k;
                if (k < s_.size() && s_[k].isDigit()) {
                    j = k;
                    while (j < s_.size() && s_[j].isDigit())
                        ++j;
                }
            }
            QString num = s_.mid(i_, j - i_);
            num.remove(QLatin1Char(' '));
            bool ok = false;
            // A whole number stays an integer, so that compare can be exact. One too large for 64
            // bits fails here and is read as a double below.
            if (!num.contains(QLatin1Char('.')) && !num.contains(QLatin1Char('e')) && !num.contains(QLatin1Char('E'))) {
                const qint64 v = num.toLongLong(&ok);
                if (ok)
                    tok_.value = Value(v);
            }
            if (!ok) {
                const double v = num.toDouble(&ok);
                // Catches runs such as "1.2.3", which the loop above gathers as one piece.
                if (!ok)
                    fail(QStringLiteral("number %1").arg(num));
                tok_.value = Value(v);
            }
            i_ = j;
            tok_.kind = Tok::Literal;
        } else if (c == QLatin1Char('[')) {
            // Brackets allow names with blanks and names that are also keywords, since their
            // content is never tested for either.
            const int end = s_.indexOf(QLatin1Char(']'), i_ + 1);
            if (end < 0)
                fail(QStringLiteral("unterminated [name]"));
            tok_.kind = Tok::Field;
            tok_.text = s_.mid(i_ + 1, end - i_ - 1);
            i_ = end + 1;
            // [Table].[Field]
            if (i_ + 1 < s_.size() && s_[i_] == QLatin1Char('.') && s_[i_ + 1] == QLatin1Char('[')) {
                const int e2 = s_.indexOf(QLatin1Char(']'), i_ + 2);
                if (e2 < 0)
                    fail(QStringLiteral("unterminated [name]"));
                // "[Landen].[Naam]" becomes "Landen.Naam", the same form as the unbracketed
                // spelling, so operand() has one case to handle.
                tok_.text += QLatin1Char('.') + s_.mid(i_ + 2, e2 - i_ - 2);
                i_ = e2 + 1;
            }
        } else if (c.isLetter() || c == QLatin1Char('_')) {
            int j = i_ + 1;
            // The dot is part of the word, so a name with its table arrives as one token.
            while (j < s_.size() && (s_[j].isLetterOrNumber() || s_[j] == QLatin1Char('_') || s_[j] == QLatin1Char('.')))
                ++j;
            const QString word = s_.mid(i_, j - i_);
            i_ = j;
            const QString up = word.toUpper();
            if (up == QLatin1String("AND") || up == QLatin1String("OR") || up == QLatin1String("NOT")
                || up == QLatin1String("LIKE") || up == QLatin1String("IS")) {
                tok_.kind = Tok::Word;
                tok_.text = up;
            } else if (up == QLatin1String("NULL")) {
                tok_.kind = Tok::Literal;
                tok_.value = Value::null();
            } else if (up == QLatin1String("TRUE") || up == QLatin1String("FALSE")) {
                tok_.kind = Tok::Literal;
                tok_.value = Value(up == QLatin1String("TRUE"));
            } else {
                tok_.kind = Tok::Field;
                tok_.text = word;
            }
        } else {
            fail(QStringLiteral("character '%1'").arg(c));
        }
    }

    // w must be given in upper case, as next() stores keywords that way. A text literal 'AND'
    // never matches, because its kind differs.
    bool word(const char* w) const { return tok_.kind == Tok::Word && tok_.text == QLatin1String(w); }

    // For Not the right side is null; eval looks only at the left one there.
    std::unique_ptr<Node> bin(Op op, std::unique_ptr<Node> l, std::unique_ptr<Node> r)
    {
        auto n = std::make_unique<Node>();
        n->op = op;
        n->l = std::move(l);
        n->r = std::move(r);
        return n;
    }

    std::unique_ptr<Node> parseOr()
    {
        // AND binds tighter, so "A = 1 OR B = 2 AND C = 3" is A = 1 OR (B = 2 AND C = 3). Equal
        // operators group from the left.
        auto l = parseAnd();
        while (word("OR")) {
            next();
            l = bin(Op::Or, std::move(l), parseAnd());
        }
        return l;
    }

    std::unique_ptr<Node> parseAnd()
    {
        auto l = parseNot();
        while (word("AND")) {
            next();
            l = bin(Op::And, std::move(l), parseNot());
        }
        return l;
    }

    std::unique_ptr<Node> parseNot()
    {
        // NOT covers only the next condition: "NOT A = 1 AND B = 2" is (NOT A = 1) AND B = 2. It
        // may be repeated.
        if (word("NOT")) {
            next();
            return bin(Op::Not, parseNot(), nullptr);
        }
        // Brackets hold whole conditions, not single operands; "(A) = 1" is refused because a
        // comparison is expected after A.
        if (tok_.kind == Tok::LParen) {
            next();
            auto n = parseOr();
            if (tok_.kind != Tok::RParen)
                fail(QStringLiteral("missing ')'"));
            next();
            return n;
        }
        return parseComparison();
    }

    Operand operand()
    {
        Operand o;
        if (tok_.kind == Tok::Field) {
            // The full name is tried first and then the part after its last dot, so "Landen.Naam"
            // finds a column called Naam. An unknown field fails here, before any row is tested.
            o.field = d_.indexOf(tok_.text);
            if (o.field < 0 && tok_.text.contains(QLatin1Char('.')))
                o.field = d_.indexOf(tok_.text.section(QLatin1Char('.'), -1));
            if (o.field < 0)
                fail(QStringLiteral("no field %1").arg(tok_.text));
        } else if (tok_.kind == Tok::Literal) {
            o.constant = tok_.value;
        } else {
            fail(tok_.kind == Tok::End ? QStringLiteral("it ends too soon") : QStringLiteral("expected a field or a value"));
        }
        next();
        return o;
    }

    std::unique_ptr<Node> parseComparison()
    {
        auto n = std::make_unique<Node>();
        n->a = operand();
        bool negate = false;
        if (word("IS")) {
            next();
            if (word("NOT")) {
                negate = true;
                next();
            }
            // Only NULL may follow IS or IS NOT; the literal TRUE, for one, is refused.
            if (tok_.kind != Tok::Literal || !tok_.value.isNull())
                fail(QStringLiteral("IS without NULL"));
            next();
            n->op = negate ? Op::IsNotNull : Op::IsNull;
            return n;
        }
        if (word("NOT")) {
            negate = true;
            next();
            if (!word("LIKE"))
                fail(QStringLiteral("NOT without LIKE"));
        }
        if (word("LIKE")) {
            next();
            Operand p = operand();
            // The pattern must be a literal because it is folded once, here, and not for each row.
            if (p.field >= 0)
                fail(QStringLiteral("LIKE needs a text pattern"));
            n->op = negate ? Op::NotLike : Op::Like;
            n->pattern = foldPattern(p.constant.toString());
            if (n->a.field < 0)
                fail(QStringLiteral("LIKE needs a field"));
            return n;
        }
        if (tok_.kind != Tok::Op)
            fail(QStringLiteral("expected a comparison"));
        const QString op = tok_.text;
        next();
        n->b = operand();
        if (op == QLatin1String("="))
            n->op = Op::Eq;
        else if (op == QLatin1String("<>"))
            n->op = Op::Ne;
        else if (op == QLatin1String("<"))
            n->op = Op::Lt;
        else if (op == QLatin1String(">"))
            n->op = Op::Gt;
        else if (op == QLatin1String("<="))
            n->op = Op::Le;
        else
            n->op = Op::Ge;
        // "= NULL" and "<> NULL" test for null, as the forms mean it.
        if (n->b.field < 0 && n->b.constant.isNull() && (n->op == Op::Eq || n->op == Op::Ne)) {
            n->op = n->op == Op::Eq ? Op::IsNull : Op::IsNotNull;
        } else if (n->a.field < 0 && n->a.constant.isNull() && (n->op == Op::Eq || n->op == Op::Ne)) {
            // Puts the operand to be tested on the left, the only side eval reads for a null test:
            // "NULL = Naam" becomes Naam IS NULL. With other operators, as in "Naam < NULL",
            // nothing is rewritten and the comparison is false for each row.
            std::swap(n->a, n->b);
            n->op = n->op == Op::Eq ? Op::IsNull : Op::IsNotNull;
        }
        return n;
    }

    const QString& s_;
    const RecordsetData& d_;
    // Position of the first character not yet read, just past the token in tok_.
    int i_ = 0;
    Token tok_;
};

} // namespace

std::shared_ptr<Node> parse(const QString& text, const RecordsetData& data)
{
    // A blank criterion is an error and does not mean "every row".
    if (text.trimmed().isEmpty())
        throw Error(err::BadCriterion, QStringLiteral("The criterion is empty."));
    Parser p(text, data);
    // The tree keeps column indexes, constants and folded patterns but no reference to the text or
    // the record set, so it can outlive both the parser and its arguments.
    return std::shared_ptr<Node>(p.parseAll().release());
}

} // namespace db::crit
