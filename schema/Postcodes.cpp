// The Belgian postcodes and places of data/be-postcodes.csv as the template's Gemeenten rows.
#include "schema/ModelBuild.h"

#include <stdexcept>

namespace schema::build {

namespace {

// The included file has to hold string literals, since it stands where the initialiser goes.
const char kBePostcodesCsv[] =
#include "BePostcodes.inc"
    ;

// One line of the list: fields split on commas, a quoted field with its doubled quotes.
QStringList postcodeFields(const QString& line)
{
    QStringList out;
    QString field;
    bool quoted = false;
    for (int i = 0; i < line.size(); ++i) {
        const QChar ch = line[i];
        if (quoted) {
            // Comes before the closing-quote test, or the first of two doubled quotes would end
            // the quoted part.
            if (ch == QLatin1Char('"') && i + 1 < line.size() && line[i + 1] == QLatin1Char('"')) {
                field += ch;
                ++i;
            } else if (ch == QLatin1Char('"')) {
                quoted = false;
            } else {
                field += ch;
            }
        } else if (ch == QLatin1Char('"')) {
            quoted = true;
        } else if (ch == QLatin1Char(',')) {
            out << field;
            field.clear();
        } else {
            field += ch;
        }
    }
    // The last field has no comma behind it. An empty line thus gives one empty field, and a line
    // ending in a comma gives an empty last one.
    out << field;
    return out;
}

} // namespace

void addPostcodes(QVector<SeedRow>& out)
{
    const QStringList lines = QString::fromUtf8(kBePostcodesCsv).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (lines.isEmpty() || lines.first().trimmed() != QLatin1String("Postnr,Gemeente,Hoofdgemeente"))
        throw std::runtime_error("be-postcodes.csv: unexpected header");
    // Keys follow the order of the list from 1, so moving or inserting a line renumbers the places
    // after it.
    int id = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QStringList f = postcodeFields(lines[i].trimmed());
        if (f.size() != 3 || f[0].size() != 4 || (f[2] != QLatin1String("0") && f[2] != QLatin1String("1")))
            throw std::runtime_error(("be-postcodes.csv: bad line " + QString::number(i + 1)).toStdString());
        SeedRow r;
        r.table = QStringLiteral("Gemeenten");
        r.values = {{QStringLiteral("GemeentenID"), ++id},
                    {QStringLiteral("Postnr"), f[0]},
                    {QStringLiteral("Gemeente"), f[1]},
                    {QStringLiteral("Hoofdgemeente"), f[2] == QLatin1String("1")}};
        r.starter = true;
        out << r;
    }
}

} // namespace schema::build
