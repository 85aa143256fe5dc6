#include "vat/filing/Declarant.h"

#include "core/VatNumber.h"
#include "core/posting/Faults.h"
#include "platform/db/Connection.h"
#include "platform/db/RowWriter.h"

namespace vat::filing {

std::optional<Woonplaats> SplitWoonplaats(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    Woonplaats w;
    int last = -1;
    for (int i = 0; i < t.size() && w.postnr.size() < 4; ++i)
        if (t[i].isDigit() && t[i].unicode() < 128) {
            w.postnr += t[i];
            last = i;
        }
    w.gemeente = last < 0 ? t : t.mid(last + 1);
    while (!w.gemeente.isEmpty() && w.gemeente.front().isSpace())
        w.gemeente.remove(0, 1);
    return w;
}

qint32 UpdateAangever(db::Connection& side, db::Connection& main)
{
    static const struct {
        const char* column;
        const char* label;
    } kFields[] = {{"Naam_Boekhouder", "de benaming"},         {"Adres_Boekhouder", "het adres"},
                   {"Woonplaats_Boekhouder", "de woonplaats"},    {"ISOcode_Boekhouder", "de landcode van het BTW-nr"},
                   {"BTWnr_Boekhouder", "het BTW-nr"},            {"eMail_Boekhouder", "het e-mailadres"},
                   {"Telefoonnr_Boekhouder", "het telefoonnummer"}};
    db::Recordset d = main.query(QStringLiteral("SELECT Naam_Boekhouder, Adres_Boekhouder, Woonplaats_Boekhouder, ISOcode_Boekhouder, "
                                                "BTWnr_Boekhouder, eMail_Boekhouder, Telefoonnr_Boekhouder FROM Dossier ORDER BY DossierID"));
    QString missing;
    auto blank = [&](const char* column) {
        const QString v = d.value(QLatin1String(column)).toString();
        return column == QLatin1String("ISOcode_Boekhouder") ? core::LandCode(v).isEmpty() : v.isEmpty();
    };
    for (const auto& f : kFields)
        if (d.eof() || blank(f.column)) {
            missing = QLatin1String(f.label);
            break;
        }
    const db::Value first = side.scalar(QStringLiteral("SELECT MIN(AangeverID) FROM Aangever"));
    db::RowValues v;
    if (missing.isEmpty()) {
        auto col = [&](const char* c) { return d.value(QLatin1String(c)).toString(); };
        v << db::ColumnValue{QStringLiteral("BTWnr_aangever"), core::LandCode(col("ISOcode_Boekhouder")) + col("BTWnr_Boekhouder")}
          << db::ColumnValue{QStringLiteral("Naam"), col("Naam_Boekhouder")}
          << db::ColumnValue{QStringLiteral("Adres"), col("Adres_Boekhouder")};
        if (const auto w = SplitWoonplaats(col("Woonplaats_Boekhouder")))
            v << db::ColumnValue{QStringLiteral("Postnr"), w->postnr} << db::ColumnValue{QStringLiteral("Gemeente"), w->gemeente};
        v << db::ColumnValue{QStringLiteral("Telefoonnr"), col("Telefoonnr_Boekhouder")}
          << db::ColumnValue{QStringLiteral("eMail"), col("eMail_Boekhouder")};
    } else if (first.isNullOrEmpty()) {
        throw Weigering{QStringLiteral("De gegevens van de boekhouder (mandataris) zijn onvolledig: %1 is niet ingevuld. Er is niets "
                                       "opgeslagen.\r\nVul de gegevens in via Hulpbestanden > Firmagegevens, kader \"Mandataris\", "
                                       "in het hoofddossier, en stel de aangifte opnieuw op.")
                            .arg(missing),
                        QStringLiteral("Intervat")};
    }
    v << db::ColumnValue{QStringLiteral("LaatsteAangifteBestand"), QString()};
    qint32 id;
    if (first.isNullOrEmpty()) {
        id = qint32(db::insertRow(side, QStringLiteral("Aangever"), v).toLong());
    } else {
        id = qint32(first.toLong());
        db::updateRow(side, QStringLiteral("Aangever"), id, v);
    }
    engine::faults::reached("Aangever");
    return id;
}

} // namespace vat::filing
