/*
 * Selects articles, turns them into labels and lays these out as a report table. LabelRows runs
 * the query from BuildLabelQuery, gets each article's barcode from BarcodeOf and repeats the label
 * as the stock asks; LabelTable then formats the finished list without touching the database.
 * Ean13 does the check-digit work for BarcodeOf.
 */
#include "articles/Labels.h"

#include "core/Checks.h"
#include "platform/db/Connection.h"
#include "platform/report/Report.h"

#include <cmath>

namespace articles {

namespace {

// Removes trailing spaces only; leading ones stay and count in the comparison.
QString rtrim(const QString& s)
{
    int n = s.size();
    while (n > 0 && s.at(n - 1) == QLatin1Char(' '))
        --n;
    return s.left(n);
}

// Appended to an upper bound so that it takes in longer values that begin with it: up to "AB"
// becomes "ABzzz…", which lets "AB12" through.
const QString kZ = QString(50, QLatin1Char('z'));

} // namespace

// The chosen sorting decides which column the bounds apply to; the result is in article-code order
// in every case. Each added condition must append its parameters at the same moment, since the
// placeholders are matched by position.
LabelQuery BuildLabelQuery(const LabelSelectie& s)
{
    LabelQuery q;
    q.sql = QStringLiteral("SELECT ArtikelsID, Artikelcode, StrippedArtikelcode, Omschrijving, Verkoopprijs, Voorraad, Barcode "
                           "FROM qr_Artikels WHERE TalenID = ?");
    q.params << s.talenID;
    switch (s.sortering) {
    case 1:
        q.sql += QStringLiteral(" AND Groep >= ? AND Groep <= ?");
        q.params << rtrim(s.van).toUpper() << rtrim(s.tot).toUpper() + kZ;
        break;
    case 2:
        q.sql += QStringLiteral(" AND StrippedOmschrijving >= ? AND StrippedOmschrijving <= ?");
        q.params << rtrim(core::StrippedStr(s.van)) << rtrim(core::StrippedStr(s.tot)) + kZ;
        break;
    default:
        q.sql += QStringLiteral(" AND StrippedArtikelcode >= ? AND StrippedArtikelcode <= ?");
        // For one article the bound stays exact; widened, "AB1" would also bring in "AB10".
        q.params << rtrim(s.van.toUpper()) << rtrim(s.tot.toUpper()) + (s.eenArtikel ? QString() : kZ);
        break;
    }
    if (s.leveranciersID != 0) {
        q.sql += QStringLiteral(" AND LeveranciersID = ?");
        q.params << s.leveranciersID;
    }
    q.sql += QStringLiteral(" ORDER BY StrippedArtikelcode");
    return q;
}

QVector<Label> LabelRows(db::Connection& c, const LabelSelectie& s)
{
    const LabelQuery q = BuildLabelQuery(s);
    db::Recordset rs = c.query(q.sql, q.params);
    QVector<Label> out;
    for (; !rs.eof(); rs.moveNext()) {
        Label l;
        l.artikelsID = qint32(rs.value("ArtikelsID").toLong());
        l.artikelcode = rs.value("Artikelcode").toString();
        l.omschrijving = rs.value("Omschrijving").toString();
        l.verkoopprijs = rs.value("Verkoopprijs");
        l.barcode = BarcodeOf(rs.value("Barcode").toString(), l.artikelcode);
        int times = 1;
        if (s.maalVoorraad) {
            const double stock = rs.value("Voorraad").isNullOrEmpty() ? 0 : rs.value("Voorraad").toDouble();
            // The small subtraction keeps rounding noise from adding a label: 2.3 gives 3, but
            // 2.0000000001 gives 2.
            const double wanted = stock <= 0 ? 0 : std::ceil(stock - 1e-9);
            // Compared before the cast: a stock of billions would not fit, nor the memory.
            if (!(wanted <= kMaxLabels - out.size()))
                throw db::Error(db::err::Overflow,
                                QStringLiteral("Te veel etiketten: ten hoogste %1 per afdruk (artikel %2 heeft een voorraad van %3)")
                                    .arg(kMaxLabels)
                                    .arg(l.artikelcode, core::NumberText(stock)));
            // The cast fits, as wanted is at most the room left under kMaxLabels. With 9990 labels
            // made, a stock of 10 still passes and 11 throws, and then no list is returned at all.
            times = int(wanted);
        }
        for (int i = 0; i < times; ++i)
            out.push_back(l);
    }
    return out;
}

std::optional<QString> Ean13(const QString& digits)
{
    if ((digits.size() != 12 && digits.size() != 13))
        return std::nullopt;
    for (QChar ch : digits)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return std::nullopt;
    int sum = 0;
    // Weights alternate 1 and 3 from the left. For 400638133393 the sum is 20 + 3 * 23 = 89, so
    // the check digit is 1.
    for (int i = 0; i < 12; ++i)
        sum += (digits.at(i).unicode() - '0') * (i % 2 == 0 ? 1 : 3);
    // The outer % 10 turns 10 into 0 when the sum is a multiple of ten.
    const QChar check = QChar('0' + (10 - sum % 10) % 10);
    if (digits.size() == 13 && digits.at(12) != check)
        return std::nullopt;
    return digits.left(12) + check;
}

std::optional<Barcode> BarcodeOf(const QString& barcode, const QString& artikelcode)
{
    const QString b = barcode.trimmed();
    bool allDigits = !b.isEmpty();
    for (QChar ch : b)
        allDigits = allDigits && ch.isDigit();
    // A number of another length, such as 8 digits, is not treated as EAN and falls through to
    // Code 128.
    if (allDigits && (b.size() == 12 || b.size() == 13)) {
        const auto ean = Ean13(b);
        if (!ean)
            return std::nullopt;
        return Barcode{Barcode::Kind::Ean13, *ean};
    }
    return Barcode{Barcode::Kind::Code128, artikelcode};
}

report::Table LabelTable(const QVector<Label>& labels)
{
    report::Table t;
    t.columns = {QStringLiteral("Artikelcode"), QStringLiteral("Omschrijving"), QStringLiteral("Verkoopprijs"), QStringLiteral("Barcode")};
    // A label without a barcode keeps its row, with an empty value in the last column.
    for (const Label& l : labels)
        t.rows.push_back({l.artikelcode, l.omschrijving, l.verkoopprijs,
                          l.barcode ? db::Value(l.barcode->symbology() + QStringLiteral(" ") + l.barcode->data) : db::Value()});
    return t;
}

} // namespace articles
