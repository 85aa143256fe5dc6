/*
 * Turns the chosen options of an article list into one SQL query with bound values and into a
 * report filled from it. BuildLijst asks LijstDefinitie for the name of the report definition,
 * reads the VAT rates when it is a price list, lets BuildLijstQuery make the query, and then ties
 * the report's fields to the query's columns. Those ties go by column name, so an alias in the
 * SELECT texts and the `{ado.…}` source that names it have to change together. BuildLijstQuery
 * rewrites the bounds inside the caller's options, which therefore hold the prepared texts
 * afterwards.
 */
#include "articles/ArtikelsLijsten.h"

#include "core/Checks.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/report/Report.h"
#include "reportdefs/crArtikelsLijsten.h"

#include <QDate>

namespace articles {

namespace {

// Put behind the upper bound of a range, so that the range also takes everything that starts with
// that bound: up to "AB" becomes up to "ABzzz…", which still includes "AB12". An empty upper bound
// becomes the z's alone and so leaves the range open in practice.
const QString kZ = QString(50, QLatin1Char('z'));

// Takes off blanks at the end only. Blanks at the start stay, because they count in the comparison
// with the column.
QString trimEnd(const QString& s)
{
    // The test on n comes before the read of position n - 1: a text of blanks alone runs down to 0
    // and gives an empty string.
    int n = s.size();
    while (n > 0 && s.at(n - 1) == QLatin1Char(' '))
        --n;
    return s.left(n);
}

// Left joins, so an article without a group, supplier, account or warehouse still gives a row,
// with nulls in those columns. The join on the descriptions gives one row per language; the
// TalenID condition in BuildLijstQuery brings that back to the language asked for. The text starts
// with a blank because it is glued behind kArtikelKolommen.
const char* kArtikelJoins =
    " FROM Artikels"
    " LEFT JOIN ArtikelsGroepen ON Artikels.ArtikelsGroepenID = ArtikelsGroepen.ArtikelsGroepenID"
    " LEFT JOIN BTWcodes_Verkoop ON Artikels.BTWcodes_VerkoopID = BTWcodes_Verkoop.BTWcodes_VerkoopID"
    " LEFT JOIN Rekeningen ON Artikels.RekeningenID = Rekeningen.RekeningenID"
    " LEFT JOIN ArtikelsEenheden ON Artikels.ArtikelsEenhedenID = ArtikelsEenheden.ArtikelsEenhedenID"
    " LEFT JOIN ArtikelsOmschrijvingen ON Artikels.ArtikelsID = ArtikelsOmschrijvingen.ArtikelsID"
    " LEFT JOIN Leveranciers ON Artikels.LeveranciersID = Leveranciers.LeveranciersID"
    " LEFT JOIN Magazijnen ON Artikels.MagazijnenID = Magazijnen.MagazijnenID";

// Several of the joined tables have a column Omschrijving, so each gets an alias of its own.
// BuildLijst names these aliases in its field sources.
const char* kArtikelKolommen =
    "SELECT Artikels.ArtikelsID, Artikels.Artikelcode, ArtikelsOmschrijvingen.Omschrijving AS ArtikelsOmschrijvingenOmschrijving,"
    " Artikels.StrippedArtikelcode, ArtikelsOmschrijvingen.StrippedOmschrijving, Rekeningen.Rekeningnr,"
    " Rekeningen.Omschrijving AS RekeningenOmschrijving, Artikels.ArtikelsGroepenID, ArtikelsGroepen.Groep,"
    " ArtikelsGroepen.Omschrijving AS ArtikelsGroepenOmschrijving, Artikels.Aankoopprijs, Artikels.Winst, Artikels.Verkoopprijs,"
    " Artikels.BTWcodes_VerkoopID, BTWcodes_Verkoop.BTWcode, Artikels.Info, ArtikelsEenheden.Eenheid, Artikels.LeveranciersID,"
    " Artikels.Voorraad, Artikels.MinimumVoorraad, Artikels.Bestelhoeveelheid, Artikels.Voorraadwaarde,"
    " Artikels.BestelcodeLeverancier, Leveranciers.Naam, Leveranciers.StrippedNaam, Artikels.Gewicht, Artikels.Verpakkingsaantal,"
    " Magazijnen.Code, Magazijnen.Omschrijving AS MagazijnenOmschrijving, Artikels.Status";

// Here the rows are the count lines, and quantity, purchase price and total come from the line,
// not from the article. The joined tables carry the same names as in the article query, so the
// range and status conditions of BuildLijstQuery fit both.
const char* kInventarisKolommen =
    "SELECT Inventaris.InventarisID, Inventaris.ArtikelsID, Artikels.Artikelcode, Artikels.StrippedArtikelcode,"
    " ArtikelsOmschrijvingen.Omschrijving AS ArtikelsOmschrijvingenOmschrijving, ArtikelsOmschrijvingen.StrippedOmschrijving,"
    " ArtikelsGroepen.Groep, ArtikelsGroepen.Omschrijving AS ArtikelsGroepenOmschrijving, Inventaris.Aantal,"
    " Inventaris.Aankoopprijs, Inventaris.Totaal, Magazijnen.Code, Magazijnen.Omschrijving AS MagazijnenOmschrijving"
    " FROM Inventaris"
    " LEFT JOIN Artikels ON Inventaris.ArtikelsID = Artikels.ArtikelsID"
    " LEFT JOIN ArtikelsGroepen ON Artikels.ArtikelsGroepenID = ArtikelsGroepen.ArtikelsGroepenID"
    " LEFT JOIN ArtikelsOmschrijvingen ON Artikels.ArtikelsID = ArtikelsOmschrijvingen.ArtikelsID"
    " LEFT JOIN Magazijnen ON Artikels.MagazijnenID = Magazijnen.MagazijnenID";

} // namespace

// The placeholders are positional: a condition with a "?" and its value have to be added together
// and in the same order, or every later value shifts to the wrong condition.
LijstQuery BuildLijstQuery(LijstOpties& o)
{
    LijstQuery q;
    q.sql = o.mintLijst == 1 ? QString::fromLatin1(kInventarisKolommen)
                             : QString::fromLatin1(kArtikelKolommen) + QString::fromLatin1(kArtikelJoins);
    // This first condition is always there, so the WHERE below never stands empty. It also drops
    // an article that has no description in the chosen language, since its TalenID is then null.
    QStringList where{QStringLiteral("ArtikelsOmschrijvingen.TalenID = ?")};
    q.params << db::Value(qint64(o.mlngTalenID));

    // kolom is the column the range is tested on, order the sorting. They differ for groups and
    // warehouses, where the article code is added so that the rows within one group have a fixed
    // order.
    QString kolom, order;
    // These point into the options themselves, so the bounds prepared in the cases below are seen
    // by the caller too.
    QString *van = nullptr, *tot = nullptr;
    switch (o.mintSortering) {
    case 0:
        kolom = order = QStringLiteral("Artikels.StrippedArtikelcode");
        van = &o.mstrVanArtikelcode, tot = &o.mstrTotArtikelcode;
        *van = trimEnd(van->toUpper()), *tot = trimEnd(tot->toUpper());
        break;
    case 1:
        kolom = QStringLiteral("ArtikelsGroepen.Groep");
        order = QStringLiteral("ArtikelsGroepen.Groep, Artikels.StrippedArtikelcode");
        van = &o.mstrVanGroep, tot = &o.mstrTotGroep;
        *van = trimEnd(*van).toUpper(), *tot = trimEnd(*tot).toUpper();
        break;
    case 2:
        kolom = order = QStringLiteral("ArtikelsOmschrijvingen.StrippedOmschrijving");
        van = &o.mstrVanOmschrijving, tot = &o.mstrTotOmschrijving;
        *van = trimEnd(core::StrippedStr(*van)), *tot = trimEnd(core::StrippedStr(*tot));
        break;
    case 3:
        kolom = QStringLiteral("Magazijnen.Code");
        order = QStringLiteral("Magazijnen.Code, Artikels.StrippedArtikelcode");
        van = &o.mstrVanMagazijn, tot = &o.mstrTotMagazijn;
        *van = trimEnd(van->toUpper()), *tot = trimEnd(tot->toUpper());
        break;
    default:
        // Leaving here also keeps the two pointers from being used while they are still null.
        throw db::Error(5, QStringLiteral("Ongeldige sortering"), QStringLiteral("MnuLijsten"));
    }
    where << kolom + QStringLiteral(" >= ?") << kolom + QStringLiteral(" <= ?");
    // The z's go on the bound value only, the options keep the plain text. With both bounds empty
    // the range still drops rows whose column is null, such as an article without a group in a
    // list by group.
    q.params << db::Value(*van) << db::Value(*tot + kZ);

    // 0 stands for all suppliers.
    if (o.mlngLeveranciersID != 0) {
        where << QStringLiteral("Artikels.LeveranciersID = ?");
        q.params << db::Value(qint64(o.mlngLeveranciersID));
    }
    // A negative stock is different from 0 and stays in the list.
    if (o.mintSoortLijst == 3 && o.mblnVoorraad)
        where << QStringLiteral("Artikels.Voorraad <> 0");
    // With a stock of 5 and a minimum of 5 the article is listed by the "<=" form, but not by the
    // "<" form that mblnMinimumUnsatisfactory chooses. Without mblnNulVoorraad, articles with a
    // minimum of 0 are left out as well.
    if (o.mintSoortLijst == 4) {
        where << (o.mblnMinimumUnsatisfactory ? QStringLiteral("Artikels.Voorraad < Artikels.MinimumVoorraad")
                                              : QStringLiteral("Artikels.Voorraad <= Artikels.MinimumVoorraad"));
        if (!o.mblnNulVoorraad)
            where << QStringLiteral("Artikels.MinimumVoorraad <> 0");
    }
    if (o.mintLijst == 1 && o.mblnVoorraad)
        where << QStringLiteral("Inventaris.Aantal <> 0");
    // A blank status sets no condition. A comma is read as the decimal point, so "1,0" is bound as
    // the number 1; a text that is no number ends the list with an error.
    if (!o.mstrStatus.trimmed().isEmpty()) {
        bool ok = false;
        const double status = o.mstrStatus.trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        if (!ok)
            throw db::Error(13, QStringLiteral("Status : numerisch"), QStringLiteral("MnuLijsten"));
        where << QStringLiteral("Artikels.Status = ?");
        q.params << db::Value(status);
    }
    q.sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND ")) + QStringLiteral(" ORDER BY ") + order;
    return q;
}

// BuildLijst reads these names back by their beginning and last character, so a new name has to
// follow the same pattern. The inventory list goes before the kind of list. Kind 2 and unknown
// kinds give an empty name.
QString LijstDefinitie(const LijstOpties& o)
{
    if (o.mintLijst == 1)
        return QStringLiteral("crInventaris");
    const bool s1 = o.mintSortering == 1;
    switch (o.mintSoortLijst) {
    case 0:
        // The price list has four layouts: 3 and 4 with the weight, the plain name and 2 without
        // it, the even ones grouped by article group.
        if (o.mblnGewicht)
            return s1 ? QStringLiteral("crArtikelsPrijslijst4") : QStringLiteral("crArtikelsPrijslijst3");
        return s1 ? QStringLiteral("crArtikelsPrijslijst2") : QStringLiteral("crArtikelsPrijslijst");
    case 1:
        return s1 ? QStringLiteral("crArtikelsLijst2") : QStringLiteral("crArtikelsLijst");
    case 3:
        // Sorting by warehouse takes the grouped layout too; BuildLijst then puts the warehouse in
        // its group field.
        return s1 || o.mintSortering == 3 ? QStringLiteral("crArtikelsVoorraadlijst2") : QStringLiteral("crArtikelsVoorraadlijst");
    case 4:
        return s1 ? QStringLiteral("crArtikelsMinVoorraadlijst2") : QStringLiteral("crArtikelsMinVoorraadlijst");
    case 5:
        return QStringLiteral("crArtikelsLeverancierslijst");
    default:
        return {};
    }
}

std::shared_ptr<report::Report> BuildLijst(db::Connection& c, LijstOpties& o, const QString& dossiernaam,
                                           const QString& btwcodeVerkoop, const QDate& vandaag)
{
    // Settled before any query runs, so options without a definition fail at once.
    const QString naam = LijstDefinitie(o);
    if (naam.isEmpty())
        throw db::Error(91, QStringLiteral("Geen rapport voor deze soort lijst"), QStringLiteral("MnuLijsten"));
    const bool prijslijst = naam.startsWith(QLatin1String("crArtikelsPrijslijst"));

    // Shared with the report definition, which receives this pointer below, so the rates outlive
    // this function.
    auto leden = std::make_shared<reportdefs::PrijslijstLeden>();
    if (prijslijst) {
        db::Recordset par = c.query(QStringLiteral("SELECT * FROM ParametersOrders_en_Facturatie"));
        if (par.eof())
            throw db::Error(3021, QStringLiteral("Geen parameters voor orders en facturatie"), QStringLiteral("MnuLijsten"));
        leden->mintBTWverwerking = int(par.value(QStringLiteral("BTWverwerking")).toLong());
        leden->mstrBTWcode = btwcodeVerkoop;
        // Per code the first rate the query gives that is already valid; a code with only
        // future rates gets none.
        db::Recordset rs = c.query(QStringLiteral("SELECT * FROM qr_BTWvoeten_VerkoopGeldigheidsdata"));
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            const QString code = rs.value(QStringLiteral("BTWcode")).toString();
            const db::Value geldig = rs.value(QStringLiteral("Geldigheidsdatum"));
            // A rate without a start date counts as valid. If today is 15 March, a rate from 1
            // April is passed over and a later row of the same code from 1 January is taken. Which
            // valid rate wins thus depends on the order of the query's rows.
            if (leden->RsBTW.contains(code) || (!geldig.isNull() && geldig.toDate() > vandaag))
                continue;
            leden->RsBTW.insert(code, rs.value(QStringLiteral("BTWvoet")).toDouble());
        }
    }

    const LijstQuery q = BuildLijstQuery(o);
    db::Recordset rs = c.query(q.sql, q.params);

    // The variant is read from the end of the name: "crArtikelsPrijslijst" ends in "t" and gives
    // 1, "crArtikelsPrijslijst3" gives 3. For the other lists a final "2" asks for the grouped
    // layout.
    std::shared_ptr<report::Report> r;
    if (naam == QLatin1String("crInventaris"))
        r = std::make_shared<report::Report>(reportdefs::crInventaris());
    else if (prijslijst)
        r = std::make_shared<report::Report>(reportdefs::crArtikelsPrijslijst(
            naam.endsWith(QLatin1Char('t')) ? 1 : naam.right(1).toInt(), leden));
    else if (naam.startsWith(QLatin1String("crArtikelsLijst")))
        r = std::make_shared<report::Report>(reportdefs::crArtikelsLijst(naam.endsWith(QLatin1Char('2'))));
    else if (naam.startsWith(QLatin1String("crArtikelsVoorraad")))
        r = std::make_shared<report::Report>(reportdefs::crArtikelsVoorraadlijst(naam.endsWith(QLatin1Char('2'))));
    else if (naam.startsWith(QLatin1String("crArtikelsMin")))
        r = std::make_shared<report::Report>(reportdefs::crArtikelsMinVoorraadlijst(naam.endsWith(QLatin1Char('2'))));
    else
        r = std::make_shared<report::Report>(reportdefs::crArtikelsLeverancierslijst());
    r->AddADOCommand(c, rs);

    auto bron = [&](const char* veld, const char* src) {
        r->SetUnboundFieldSource(QString::fromLatin1(veld), QString::fromLatin1(src));
    };
    bron("Artikelcode", "{ado.Artikelcode}");
    bron("Omschrijving", "{ado.ArtikelsOmschrijvingenOmschrijving}");
    if (o.mintLijst == 1) {
        bron("Aantal", "{ado.Aantal}");
        bron("Totaal", "{ado.Totaal}");
        bron("Aankoopprijs", "{ado.Aankoopprijs}");
    } else {
        switch (o.mintSoortLijst) {
        case 0:
            bron("BTWcode", "{ado.BTWcode}");
            bron("Verkoopprijs", "{ado.Verkoopprijs}");
            if (o.mblnGewicht) {
                bron("Gewicht", "{ado.Gewicht}");
                bron("Verpakkingsaantal", "{ado.Verpakkingsaantal}");
            } else {
                bron("Eenheid", "{ado.Eenheid}");
            }
            break;
        case 1:
            // For these fields the report field and the column have the same name, so the source
            // is made from the name.
            for (const char* f : {"Eenheid", "Groep", "Rekeningnr", "Aankoopprijs", "Winst", "Verkoopprijs", "BTWcode", "Info"})
                r->SetUnboundFieldSource(QString::fromLatin1(f), QStringLiteral("{ado.%1}").arg(QString::fromLatin1(f)));
            break;
        case 3:
            bron("Voorraad", "{ado.Voorraad}");
            bron("Voorraadwaarde", "{ado.Voorraadwaarde}");
            // The grouped layout is reused with the warehouse code in the place of the article
            // group.
            if (o.mintSortering == 3) {
                bron("Groep", "{ado.Code}");
                bron("ArtikelsGroepenOmschrijving", "{ado.Code} & '     ' & {ado.MagazijnenOmschrijving}");
            }
            break;
        case 4:
            bron("Voorraad", "{ado.Voorraad}");
            bron("MinimumVoorraad", "{ado.MinimumVoorraad}");
            bron("Bestelhoeveelheid", "{ado.Bestelhoeveelheid}");
            break;
        case 5:
            bron("BestelcodeLeverancier", "{ado.BestelcodeLeverancier}");
            bron("Voorraad", "{ado.Voorraad}");
            bron("Aankoopprijs", "{ado.Aankoopprijs}");
            bron("LeveranciersNaam", "{ado.Naam}");
            bron("LeveranciersStrippedNaam", "{ado.StrippedNaam}");
            break;
        }
        // The supplier list has no grouped variant, so it is left out. These sources have to be
        // set before the group's own source is copied from the field "Groep" below.
        if (o.mintSortering == 1 && o.mintSoortLijst != 5) {
            bron("Groep", "{ado.Groep}");
            bron("ArtikelsGroepenOmschrijving", "{ado.Groep} & '     ' & {ado.ArtikelsGroepenOmschrijving}");
        }
    }
    // The groups break on whatever the field "Groep" shows: article groups, or warehouses.
    if (!r->definition().groups.empty())
        r->definition().groups.front().source = r->fieldSource(QStringLiteral("Groep"));
    if (prijslijst) {
        // The two texts are each other's opposite: one names how the shown price stands towards
        // VAT, the other takes the remaining word.
        const bool excl = leden->mintBTWverwerking == 0;
        r->SetText(QStringLiteral("Text7"), excl ? QStringLiteral("exclusief") : QStringLiteral("inclusief"));
        r->SetText(QStringLiteral("Text9"), excl ? QStringLiteral("inclusief") : QStringLiteral("exclusief"));
    }
    r->SetText(QStringLiteral("Text1"), dossiernaam);
    return r;
}

} // namespace articles
