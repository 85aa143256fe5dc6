/*
 * Words a foreign-key refusal as a Dutch sentence about the row concerned, and reads from a plain
 * INSERT or UPDATE which columns it sets to which values. The nouns come from one process-wide
 * function installed by setRowNames; without it, or for a table it gives no noun, the sentences
 * fall back on the table's name. columnsSetBy recognises the statement by regular expression, cuts
 * its lists with a quote-aware scan and pairs columns with values through take, which keeps count
 * of the parameters passed. A statement of another form gives an empty result.
 */
#include "platform/db/References.h"

#include <QRegularExpression>

namespace db {

namespace {

std::function<RowName(const QString&)>& rowNames()
{
    // Constructed at the first call, so names can be installed during another file's static
    // initialisation too.
    static std::function<RowName(const QString&)> names;
    return names;
}

RowName nameOf(const QString& table)
{
    RowName n;
    // Calling an empty std::function throws, so the installed function is tested first; otherwise
    // the empty noun stays and callers choose their fallback wording.
    if (rowNames() && !table.isEmpty())
        n = rowNames()(table);
    return n;
}

// Tells, character by character, what is the statement's own text and what is quoted.
class Unquoted {
public:
    // True when `ch` is neither a quote nor inside one.
    bool operator()(QChar ch)
    {
        // A doubled quote needs no case of its own: in 'it''s' the first of the pair closes and
        // the second opens again, so the s still counts as quoted.
        if (!quote_.isNull()) {
            if (ch == quote_)
                quote_ = QChar();
            return false;
        }
        if (ch == QLatin1Char('\'') || ch == QLatin1Char('"')) {
            quote_ = ch;
            return false;
        }
        return true;
    }

private:
    QChar quote_;
};

// The statement's text split at its commas outside brackets and quotes.
QStringList splitTopLevel(const QString& text)
{
    // For a, f(b, c), 'd,e' the result is three parts: the comma in the call stands at depth 1 and
    // the one in the text is quoted.
    QStringList out;
    QString part;
    int depth = 0;
    Unquoted own;
    for (const QChar ch : text) {
        if (own(ch)) {
            if (ch == QLatin1Char('('))
                ++depth;
            else if (ch == QLatin1Char(')'))
                --depth;
            else if (ch == QLatin1Char(',') && depth == 0) {
                out << part.trimmed();
                part.clear();
                continue;
            }
        }
        part += ch;
    }
    // The last part has no comma behind it. Blank text gives an empty list, not a list with one
    // empty part.
    if (!part.trimmed().isEmpty())
        out << part.trimmed();
    return out;
}

int placeholders(const QString& text)
{
    int n = 0;
    Unquoted own;
    for (const QChar ch : text)
        n += own(ch) && ch == QLatin1Char('?');
    return n;
}

// Turns an identifier as written into the bare name: "a""b" becomes a"b. The size test keeps a
// lone quote from counting as both the opening and the closing one.
QString unquoted(QString name)
{
    name = name.trimmed();
    if (name.size() >= 2 && name.startsWith(QLatin1Char('"')) && name.endsWith(QLatin1Char('"')))
        name = name.mid(1, name.size() - 2).replace(QLatin1String("\"\""), QLatin1String("\""));
    return name;
}

// The text from `open` (a '(') to its matching ')', without both.
QString bracketed(const QString& text, qsizetype open, qsizetype* end)
{
    int depth = 0;
    Unquoted own;
    for (qsizetype i = open; i < text.size(); ++i) {
        const QChar ch = text[i];
        if (!own(ch))
            continue;
        if (ch == QLatin1Char('(')) {
            // The bracket at `open` brings the depth to 1, so the one that brings it back to 0 is
            // its match.
            ++depth;
        } else if (ch == QLatin1Char(')') && --depth == 0) {
            *end = i;
            return text.mid(open + 1, i - open - 1);
        }
    }
    *end = -1;
    // Tells an unclosed bracket from an empty pair, since both give empty text.
    return {};
}

// Adds the column when its value is a lone ? or a whole number, and leaves it out otherwise.
// `next` is the index of the first parameter belonging to this value, so calls must follow the
// order of the statement.
void take(SetColumns& out, const QString& column, const QString& valueText, const Params& params, int& next)
{
    const QString v = valueText.trimmed();
    if (v == QLatin1String("?")) {
        if (next < params.size())
            out.columns.push_back({unquoted(column), params[next]});
    } else {
        bool ok = false;
        const qint64 n = v.toLongLong(&ok);
        if (ok)
            out.columns.push_back({unquoted(column), Value(n)});
    }
    // Counted for a skipped expression too, or later columns would get the wrong parameter: in a =
    // coalesce(?, ?), b = ? column a is left out, `next` goes from 0 to 2, and b gets params[2].
    next += placeholders(v);
}

} // namespace

void setRowNames(std::function<RowName(const QString& table)> names) { rowNames() = std::move(names); }

RowName rowName(const QString& table) { return nameOf(table); }

QString definiteRowName(const QString& table)
{
    const RowName n = nameOf(table);
    if (n.noun.isEmpty())
        return table.isEmpty() ? QStringLiteral("Een gegeven waarnaar dit verwijst")
                               : QStringLiteral("Een gegeven uit de tabel %1").arg(table);
    return (n.het ? QStringLiteral("Het ") : QStringLiteral("De ")) + n.noun;
}

QString indefiniteRowName(const QString& table)
{
    const RowName n = nameOf(table);
    if (n.noun.isEmpty())
        return table.isEmpty() ? QStringLiteral("een ander gegeven") : QStringLiteral("een gegeven uit de tabel %1").arg(table);
    return QStringLiteral("een ") + n.noun;
}

bool startsWithVerb(const QString& sql, const char* verb)
{
    const QString s = sql.trimmed();
    const qsizetype n = qstrlen(verb);
    // The character after the verb must end the word: DELETE FROM matches, DELETED does not. The
    // size is compared first so that s[n] is not read past the end.
    return s.startsWith(QLatin1String(verb), Qt::CaseInsensitive) && (s.size() == n || !s[n].isLetterOrNumber());
}

// The verb decides which side of the relation failed: a delete meets rows that still name its row,
// while another write names a row that is gone.
Error referenceRefusal(const QString& sql, const QString& named, const QString& naming, const QString& source)
{
    if (startsWithVerb(sql, "DELETE")) {
        QString text = QStringLiteral("In gebruik: kan niet verwijderd worden");
        if (!naming.isEmpty())
            text += QStringLiteral(" (%1 verwijst ernaar)").arg(indefiniteRowName(naming));
        return Error(err::Constraint, text, source);
    }
    return Error(err::RowNotFound,
                 QStringLiteral("%1 werd intussen op een andere werkpost verwijderd; er werd niets opgeslagen.")
                     .arg(definiteRowName(named)),
                 source);
}

SetColumns columnsSetBy(const QString& sql, const Params& params)
{
    SetColumns out;
    // The match ends on the opening bracket of the column list, which is why bracketed starts at
    // capturedEnd - 1.
    static const QRegularExpression insert(QStringLiteral("^\\s*INSERT\\s+INTO\\s+((?:\\w+\\.)?(?:\"(?:[^\"]|\"\")+\"|\\w+))\\s*\\("),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression update(QStringLiteral("^\\s*UPDATE\\s+((?:\\w+\\.)?(?:\"(?:[^\"]|\"\")+\"|\\w+))\\s+SET\\s"),
                                           QRegularExpression::CaseInsensitiveOption);
    int next = 0;
    if (const QRegularExpressionMatch m = insert.match(sql); m.hasMatch()) {
        qsizetype end = -1;
        const QStringList cols = splitTopLevel(bracketed(sql, m.capturedEnd(0) - 1, &end));
        if (end < 0)
            return {};
        static const QRegularExpression values(QStringLiteral("^\\s*VALUES\\s*\\("), QRegularExpression::CaseInsensitiveOption);
        const QString rest = sql.mid(end + 1);
        const QRegularExpressionMatch v = values.match(rest);
        if (!v.hasMatch())
            return {};
        qsizetype vend = -1;
        const QStringList vals = splitTopLevel(bracketed(rest, v.capturedEnd(0) - 1, &vend));
        // Columns and values are paired by index, so unequal counts give no result.
        if (vend < 0 || vals.size() != cols.size())
            return {};
        out.table = unquoted(m.captured(1).section(QLatin1Char('.'), -1));
        for (qsizetype i = 0; i < cols.size(); ++i)
            take(out, cols[i], vals[i], params, next);
        return out;
    }
    if (const QRegularExpressionMatch m = update.match(sql); m.hasMatch()) {
        QString sets = sql.mid(m.capturedEnd(0));
        // The assignments end where the statement's WHERE (outside brackets and quotes) begins.
        static const QRegularExpression where(QStringLiteral("\\bWHERE\\b"), QRegularExpression::CaseInsensitiveOption);
        for (QRegularExpressionMatchIterator it = where.globalMatch(sets); it.hasNext();) {
            const QRegularExpressionMatch w = it.next();
            const QString before = sets.left(w.capturedStart(0));
            // A WHERE in a subquery is passed over: before it, a = (SELECT b FROM t has one
            // opening bracket and no closing one. An odd number of single quotes likewise means
            // that the word stands inside a text.
            if (before.count(QLatin1Char('(')) == before.count(QLatin1Char(')')) && before.count(QLatin1Char('\'')) % 2 == 0) {
                sets = before;
                break;
            }
        }
        out.table = unquoted(m.captured(1).section(QLatin1Char('.'), -1));
        for (const QString& a : splitTopLevel(sets)) {
            // Cuts at the first equals sign, so a comparison within the value stays whole.
            const qsizetype eq = a.indexOf(QLatin1Char('='));
            if (eq < 0)
                return {};
            take(out, a.left(eq), a.mid(eq + 1), params, next);
        }
        return out;
    }
    return {};
}

} // namespace db
