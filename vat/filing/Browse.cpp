/*
 * Lists the periods and listings of a side database for browsing and saves the ticks set on the
 * period lines. Both browse functions build a WHERE text and a parameter list side by side, with
 * addUser adding the user condition first. Typed values go through whole and are bound, never
 * pasted into the SQL. The key in each Regel is what SaveTicks later uses to find the row again.
 */
#include "vat/filing/Browse.h"

#include "core/posting/Faults.h"
#include "platform/db/Connection.h"
#include "platform/db/ShownText.h"
#include "vat/filing/Handover.h"

namespace vat::filing {

namespace {

// Appends to both where and p, so the caller must add later conditions in the same order as their
// values. Any other soort adds nothing and leaves all users in.
void addUser(QString& where, db::Params& p, const Gebruikersfilter& f)
{
    if (f.soort == Gebruikersfilter::Soort::Zonder) {
        where += QStringLiteral(" AND GebruikersID IS NULL");
    } else if (f.soort == Gebruikersfilter::Soort::Gebruiker) {
        where += QStringLiteral(" AND GebruikersID = ?");
        p << qint64(f.id);
    }
}

// Trims before reading, so " 03 " gives 3; empty text or "3a" throws a Weigering that names the
// field.
qint64 whole(const QString& text, const QString& what)
{
    bool ok = false;
    const qint64 v = text.trimmed().toLongLong(&ok);
    if (!ok)
        throw Weigering{QStringLiteral("%1: een geheel getal").arg(what), QStringLiteral("MnuBrowse_Click")};
    return v;
}

} // namespace

QVector<Regel> BrowsePerioden(db::Connection& side, Soort s, const Gebruikersfilter& f, const QString& m, const QString& q, const QString& y)
{
    const QString table = TableOf(s), key = table + QStringLiteral("ID");
    // An always-true start lets every further condition begin with AND.
    QString where = QStringLiteral("1 = 1");
    db::Params p;
    addUser(where, p, f);
    const bool hasM = !m.trimmed().isEmpty(), hasQ = !q.trimmed().isEmpty();
    // The year counts only beside a month or quarter, and is then required. User 7, month 3,
    // quarter 1 and year 2024 bind 7, 3, 2024, 1, 2024, and rows matching either period are
    // listed.
    if (hasM || hasQ) {
        const qint64 jaar = whole(y, QStringLiteral("Jaar"));
        QStringList alt;
        if (hasM) {
            alt << QStringLiteral("(Maand = ? AND Jaar = ?)");
            p << whole(m, QStringLiteral("Maand")) << jaar;
        }
        if (hasQ) {
            alt << QStringLiteral("(Kwartaal = ? AND Jaar = ?)");
            p << whole(q, QStringLiteral("Kwartaal")) << jaar;
        }
        where += QStringLiteral(" AND (") + alt.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    }
    db::Recordset rs = side.query(
        QStringLiteral("SELECT %1, BTWnr, Maand, Kwartaal, Jaar, Verwerkt FROM %2 WHERE %3 ORDER BY %1").arg(key, table, where), p);
    QVector<Regel> out;
    for (; !rs.eof(); rs.moveNext()) {
        Regel r;
        r.key = qint32(rs.value(0).toLong());
        const qint64 maand = rs.value(2).toLong();
        // A month other than 0 wins: month 3 of 2024 shows as "03/2024"; with month 0, quarter 2
        // shows as "2-2024".
        r.tekst = db::ShownText(rs.value(1).toString(), 40) + QLatin1Char(' ') +
            (maand != 0 ? QStringLiteral("%1/%2").arg(maand, 2, 10, QLatin1Char('0')).arg(rs.value(4).toLong())
                        : QStringLiteral("%1-%2").arg(rs.value(3).toLong()).arg(rs.value(4).toLong()));
        r.verwerkt = rs.value(5).toBool();
        out << r;
    }
    return out;
}

QVector<Regel> BrowseListings(db::Connection& side, const Gebruikersfilter& f, const QString& y)
{
    QString where = QStringLiteral("1 = 1");
    db::Params p;
    addUser(where, p, f);
    // Here the year stands alone as a filter; left empty, listings of every year are shown.
    if (!y.trimmed().isEmpty()) {
        where += QStringLiteral(" AND Jaar = ?");
        p << whole(y, QStringLiteral("Jaar"));
    }
    db::Recordset rs = side.query(QStringLiteral("SELECT BTWlistingID, Jaar, BTWnr, Naam FROM BTWlisting WHERE %1 ORDER BY BTWlistingID").arg(where), p);
    QVector<Regel> out;
    for (; !rs.eof(); rs.moveNext())
        out << Regel{qint32(rs.value(0).toLong()),
                     // What a store holds is shown escaped and cut: a name or year cannot hide or turn what stands beside it.
                     db::ShownText(rs.value(1).toString(), 10) + QStringLiteral(" - ") + db::ShownText(rs.value(2).toString(), 40)
                         + QStringLiteral(" - ") + db::ShownText(rs.value(3).toString(), 120),
                     false};
    return out;
}

int SaveTicks(db::Connection& side, Soort s, const QVector<Regel>& lines, const QVector<bool>& ticks)
{
    const QString table = TableOf(s), key = table + QStringLiteral("ID");
    db::Transaction t(side);
    int n = 0;
    // Lines and ticks are paired by position, and the loop ends with the shorter list.
    for (int i = 0; i < lines.size() && i < ticks.size(); ++i) {
        // Compared with the state read while browsing, so only lines whose tick changed are
        // written and counted.
        if (lines[i].verwerkt == ticks[i])
            continue;
        side.execute(QStringLiteral("UPDATE %1 SET Verwerkt = ? WHERE %2 = ?").arg(table, key),
                     {ticks[i] ? side.dialect().trueValue() : 0, lines[i].key});
        ++n;
        engine::faults::reached("Verwerkt");
    }
    engine::faults::reached("commit");
    t.commit();
    return n;
}

} // namespace vat::filing
