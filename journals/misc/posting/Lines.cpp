/*
 * Builds the in-memory lines of a miscellaneous entry from the database and computes on them. Rs
 * runs LineQuery for one entry and copies its rows into a set made by NewLineSet, choosing the
 * source columns by category: K takes the customer side, L the supplier side, R the account. The
 * remaining routines total, check, clean or rearrange such a set, and SetOpenstaand also asks the
 * database what else was paid on a document. Amounts sit in the set as doubles and become Money,
 * rounded half to even, before they are added up or compared with a document's amount.
 */
#include "journals/misc/posting/Lines.h"

#include "core/Payments.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"

namespace misc {

namespace {

// A tie goes to the even last digit: with two decimals 0.125 becomes 0.12 and 0.375 becomes 0.38.
// Totals and open flags both round through here, so they see the same amount for a line.
core::Money money(double x, int decimals)
{
    return core::Money::fromDouble(x, decimals, core::RoundPolicy::HalfEven);
}

// Select column for a party's town. The alias is the party's table name followed by Woonplaats, so
// Klanten gives KlantenWoonplaats, which is the name Rs reads; the two must change together.
QString place(const db::Dialect& d, const QString& party, const QString& landen, const QString& gemeenten)
{
    if (d.isServer())
        return QStringLiteral("dbo.fWoonplaats(%2.LandCode, %3.Postnr, %3.Gemeente, %1.Woonplaats) AS %1Woonplaats")
            .arg(party, landen, gemeenten);
    // With land code B the town is postcode, two spaces and municipality. With another code, or no
    // country joined, the comparison is not true and the party's own Woonplaats is taken.
    return QStringLiteral("CASE WHEN %2.LandCode = 'B' THEN %3.Postnr || '  ' || %3.Gemeente ELSE %1.Woonplaats END "
                          "AS %1Woonplaats")
        .arg(party, landen, gemeenten);
}

} // namespace

// The definitions must stay in the order of the enum f, since fields are addressed by position:
// Datum is 0 and KostenplaatsCode 19, which makes f::Count 20. A new field needs its place in both
// lists.
db::Recordset NewLineSet()
{
    using T = db::FieldType;
    db::Recordset rs(QVector<db::FieldDef>{
        {QStringLiteral("Datum"), T::Date},
        {QStringLiteral("Categorie"), T::Text, 1},
        {QStringLiteral("ID"), T::Long},
        {QStringLiteral("Nr"), T::Text, 30},
        {QStringLiteral("Naam"), T::Text, 50},
        {QStringLiteral("Naam2"), T::Text, 50},
        {QStringLiteral("Adres"), T::Text, 50},
        {QStringLiteral("Woonplaats"), T::Text, 50},
        {QStringLiteral("Soort"), T::Text, 1},
        {QStringLiteral("Factuurnr"), T::Text, 10},
        {QStringLiteral("Debet"), T::Double},
        {QStringLiteral("Credit"), T::Double},
        {QStringLiteral("Info"), T::Text, 50},
        {QStringLiteral("VerkoopboekMasterID"), T::Long},
        {QStringLiteral("InkoopboekMasterID"), T::Long},
        {QStringLiteral("Openstaand"), T::Boolean},
        {QStringLiteral("DiversDagboekDetailID"), T::Long},
        {QStringLiteral("FactuurBedrag"), T::Double},
        {QStringLiteral("KostenplaatsenID"), T::Long},
        {QStringLiteral("KostenplaatsCode"), T::Text, 6},
    });
    return rs;
}

// One query serves the three categories, so the document, party, account and cost centre tables
// are left joined: a line lacks most of them and must still come back. Landen and Gemeenten are
// joined twice, the second time as Landen_1 and Gemeenten_1 for the supplier, because a line's
// customer and supplier sides are resolved independently. The order on the detail key gives the
// lines back as they were numbered.
QString LineQuery(const db::Dialect& d)
{
    return QStringLiteral(
               "SELECT DiversDagboekDetail.DiversDagboekDetailID, DiversDagboekMaster.Datum, DiversDagboekDetail.Categorie, "
               "VerkoopboekMaster.KlantenID, Klanten.Refnr AS KlantenRefnr, Klanten.Naam AS KlantenNaam, "
               "Klanten.Naam2 AS KlantenNaam2, Klanten.Adres AS KlantenAdres, %1, "
               "VerkoopboekMaster.Soort AS VerkoopboekMasterSoort, VerkoopboekMaster.Factuurnr AS VerkoopboekMasterFactuurnr, "
               "DiversDagboekDetail.VerkoopboekMasterID, VerkoopboekMaster.Openstaand AS VerkoopboekMasterOpenstaand, "
               "InkoopboekMaster.LeveranciersID, Leveranciers.Refnr AS LeveranciersRefnr, Leveranciers.Naam AS LeveranciersNaam, "
               "Leveranciers.Naam2 AS LeveranciersNaam2, Leveranciers.Adres AS LeveranciersAdres, %2, "
               "InkoopboekMaster.Soort AS InkoopboekMasterSoort, InkoopboekMaster.Factuurnr AS InkoopboekMasterFactuurnr, "
               "DiversDagboekDetail.InkoopboekMasterID, InkoopboekMaster.Openstaand AS InkoopboekMasterOpenstaand, "
               "DiversDagboekDetail.RekeningenID, Rekeningen.Rekeningnr, Rekeningen.Omschrijving, "
               "DiversDagboekDetail.Bedrag AS DiversDagboekDetailBedrag, DiversDagboekDetail.Debet_Credit, "
               "DiversDagboekDetail.Info, VerkoopboekMaster.Bedrag AS VerkoopboekMasterBedrag, "
               "InkoopboekMaster.Bedrag AS InkoopboekMasterBedrag, Kostenplaatsen.KostenplaatsenID, "
               "Kostenplaatsen.KostenplaatsCode, DiversDagboekDetail.Openstaand "
               "FROM DiversDagboekDetail INNER JOIN DiversDagboekMaster ON "
               "DiversDagboekDetail.DiversDagboekMasterID = DiversDagboekMaster.DiversDagboekMasterID "
               "LEFT JOIN Rekeningen ON DiversDagboekDetail.RekeningenID = Rekeningen.RekeningenID "
               "LEFT JOIN InkoopboekMaster ON DiversDagboekDetail.InkoopboekMasterID = InkoopboekMaster.InkoopboekMasterID "
               "LEFT JOIN VerkoopboekMaster ON DiversDagboekDetail.VerkoopboekMasterID = VerkoopboekMaster.VerkoopboekMasterID "
               "LEFT JOIN Kostenplaatsen ON DiversDagboekDetail.KostenplaatsenID = Kostenplaatsen.KostenplaatsenID "
               "LEFT JOIN Klanten ON VerkoopboekMaster.KlantenID = Klanten.KlantenID "
               "LEFT JOIN Gemeenten ON Klanten.GemeentenID = Gemeenten.GemeentenID "
               "LEFT JOIN Landen ON Klanten.LandenID = Landen.LandenID "
               "LEFT JOIN Leveranciers ON InkoopboekMaster.LeveranciersID = Leveranciers.LeveranciersID "
               "LEFT JOIN Landen AS Landen_1 ON Leveranciers.LandenID = Landen_1.LandenID "
               "LEFT JOIN Gemeenten AS Gemeenten_1 ON Leveranciers.GemeentenID = Gemeenten_1.GemeentenID "
               "WHERE DiversDagboekDetail.DiversDagboekMasterID = ? ORDER BY DiversDagboekDetail.DiversDagboekDetailID")
        .arg(place(d, QStringLiteral("Klanten"), QStringLiteral("Landen"), QStringLiteral("Gemeenten")),
             place(d, QStringLiteral("Leveranciers"), QStringLiteral("Landen_1"), QStringLiteral("Gemeenten_1")));
}

db::Recordset Rs(db::Connection& c, qint32 masterID)
{
    db::Recordset src = c.query(LineQuery(c.dialect()), {masterID});
    db::Recordset rs = NewLineSet();
    // A value a field refuses leaves that field empty; the filling goes on.
    auto put = [&](int field, const char* column, bool whenPresent = false) {
        try {
            const db::Value v = src.value(QString::fromLatin1(column));
            if (whenPresent && v.isNullOrEmpty())
                return;
            if (v.isNull())
                return;
            rs.setValue(field, v);
        } catch (const db::Error&) {
        }
    };
    for (src.moveFirst(); !src.eof(); src.moveNext()) {
        rs.addNew();
        put(f::Datum, "Datum");
        // Read outside put, so an error on this column is not swallowed but ends the filling. A
        // category other than K, L or R still gives a line, with its amount but without party,
        // account or category.
        const QString cat = src.value(QStringLiteral("Categorie")).toString();
        if (cat == QLatin1String("K")) {
            rs.setValue(f::Categorie, cat);
            put(f::ID, "KlantenID");
            put(f::Nr, "KlantenRefnr");
            put(f::Naam, "KlantenNaam");
            put(f::Naam2, "KlantenNaam2");
            put(f::Adres, "KlantenAdres");
            put(f::Woonplaats, "KlantenWoonplaats");
            put(f::Soort, "VerkoopboekMasterSoort", true);
            put(f::Factuurnr, "VerkoopboekMasterFactuurnr", true);
            put(f::VerkoopboekMasterID, "VerkoopboekMasterID", true);
            put(f::Openstaand, "VerkoopboekMasterOpenstaand");
            put(f::FactuurBedrag, "VerkoopboekMasterBedrag");
        } else if (cat == QLatin1String("L")) {
            rs.setValue(f::Categorie, cat);
            put(f::ID, "LeveranciersID");
            put(f::Nr, "LeveranciersRefnr");
            put(f::Naam, "LeveranciersNaam");
            put(f::Naam2, "LeveranciersNaam2");
            put(f::Adres, "LeveranciersAdres");
            put(f::Woonplaats, "LeveranciersWoonplaats");
            put(f::Soort, "InkoopboekMasterSoort", true);
            put(f::Factuurnr, "InkoopboekMasterFactuurnr", true);
            put(f::InkoopboekMasterID, "InkoopboekMasterID", true);
            put(f::Openstaand, "InkoopboekMasterOpenstaand");
            put(f::FactuurBedrag, "InkoopboekMasterBedrag");
        } else if (cat == QLatin1String("R")) {
            rs.setValue(f::Categorie, cat);
            put(f::ID, "RekeningenID");
            put(f::Nr, "Rekeningnr");
            put(f::Naam, "Omschrijving");
            put(f::KostenplaatsenID, "KostenplaatsenID", true);
            put(f::KostenplaatsCode, "KostenplaatsCode", true);
        }
        // Whatever is not D lands in Credit, a null included. The balance query at the end of
        // SaveEntry splits the stored lines by the same rule.
        if (src.value(QStringLiteral("Debet_Credit")).toString() == QLatin1String("D"))
            put(f::Debet, "DiversDagboekDetailBedrag");
        else
            put(f::Credit, "DiversDagboekDetailBedrag");
        put(f::Info, "Info", true);
        put(f::DiversDagboekDetailID, "DiversDagboekDetailID");
        // Comes after the category branches on purpose: a flag stored on the line itself replaces
        // the document's flag set above, while a line without one keeps the document's.
        put(f::Openstaand, "Openstaand", true);
        rs.update();
    }
    src.close();
    return rs;
}

double amountOf(const db::Value& v)
{
    if (v.isNullOrEmpty() || !v.isNumeric())
        return 0.0;
    return v.toDouble();
}

bool emptyOrNull(const db::Value& v)
{
    if (v.isNullOrEmpty())
        return true;
    const QString* t = v.textIf();
    return t && t->isEmpty();
}

// Rounds before adding, so the total matches the rounded lines: two debits of 0.125 at two
// decimals give 0.12 + 0.12 = 0.24, not 0.25. Lines are reached by bookmark, which lets a const
// set be totalled.
Totals TotalDetail(const db::Recordset& lines, int decimals)
{
    Totals t{core::Money::zero(decimals), core::Money::zero(decimals)};
    for (const db::Bookmark b : lines.bookmarks()) {
        t.debet += money(amountOf(lines.valueAt(b, f::Debet)), decimals);
        t.credit += money(amountOf(lines.valueAt(b, f::Credit)), decimals);
    }
    return t;
}

void DeleteNullRecords(db::Recordset& lines)
{
    if (lines.recordCount() == 0)
        return;
    lines.moveFirst();
    // The move also runs after a deletion, so the loop counts on deleteCurrent leaving the
    // position where it was; if it stepped on by itself, the following line would be skipped.
    while (!lines.eof()) {
        if (emptyOrNull(lines.value(f::ID)) && emptyOrNull(lines.value(f::Debet)) && emptyOrNull(lines.value(f::Credit)))
            lines.deleteCurrent();
        lines.moveNext();
    }
}

// Both tests run on a line before the loop stops, so one line can yield two messages: debit 10
// with credit -5 is reported as filled twice and as negative. Later lines are then not looked at.
QVector<Melding> CheckDebetCredit(const db::Recordset& lines)
{
    QVector<Melding> out;
    for (const db::Bookmark b : lines.bookmarks()) {
        const double d = amountOf(lines.valueAt(b, f::Debet));
        const double c = amountOf(lines.valueAt(b, f::Credit));
        if (d != 0 && c != 0)
            out.push_back({QStringLiteral(" Enkel Debet of Credit mag ingevuld worden"), QStringLiteral("Opslaan"), Icon::Critical});
        if (d < 0 || c < 0)
            out.push_back({QStringLiteral("Geen negatieve bedragen"), QStringLiteral("Opslaan"), Icon::Critical});
        if (!out.isEmpty())
            break;
    }
    return out;
}

// Changes only the flag in the set. The save does not copy it from there, as readLines leaves the
// field out.
void SetOpenstaand(db::Connection& c, db::Recordset& lines, int decimals)
{
    if (lines.recordCount() == 0)
        return;
    for (lines.moveFirst(); !lines.eof(); lines.moveNext()) {
        const QString cat = lines.value(f::Categorie).toString();
        if (cat != QLatin1String("K") && cat != QLatin1String("L"))
            continue;
        const bool klant = cat == QLatin1String("K");
        const qint32 lineID = qint32(amountOf(lines.value(f::DiversDagboekDetailID)));
        const qint32 doc = qint32(amountOf(lines.value(klant ? f::VerkoopboekMasterID : f::InkoopboekMasterID)));
        // A line without a document is an advance, so there is nothing to ask the database and
        // other payments count as 0.
        const double others = doc == 0 ? 0.0
            : klant ? core::SumBetalingen_Verkoop(c, doc, lineID, core::ExcludeLine::Divers)
                    : core::SumBetalingen_Inkoop(c, doc, lineID, core::ExcludeLine::Divers);
        // A credit counts as paid and a debit as taken back. A customer invoice of 121 with 100
        // paid elsewhere and 21 credited here reaches 121 and is closed.
        const core::Money paid = money(others, decimals) - money(amountOf(lines.value(f::Debet)), decimals)
            + money(amountOf(lines.value(f::Credit)), decimals);
        const core::Money bedrag = money(amountOf(lines.value(f::FactuurBedrag)), decimals);
        // For a supplier the sign turns round, since a debit is what pays: an invoice of 50 with a
        // debit of 50 and nothing else gives paid -50, negated 50, so it is closed. An overpaid
        // document differs from its amount too and stays flagged open.
        lines.setValue(f::Openstaand, (klant ? paid : -paid) != bedrag);
        lines.update();
    }
}

void InsertDetail(db::Recordset& lines, int position)
{
    const int n = lines.recordCount();
    if (position < 1 || position > n)
        return;
    QVector<QVector<db::Value>> moved;
    lines.setAbsolutePosition(position);
    while (!lines.eof()) {
        QVector<db::Value> row;
        for (int i = 0; i < f::Count; ++i)
            row.push_back(lines.value(i));
        moved.push_back(row);
        lines.moveNext();
    }
    // The copying loop ran to the end of the set, so the position has to be set again before the
    // same lines are deleted.
    lines.setAbsolutePosition(position);
    while (!lines.eof()) {
        lines.deleteCurrent();
        lines.moveNext();
    }
    lines.addNew();
    lines.update();
    // Remembered now because adding the moved lines back shifts the current record; the bookmark
    // brings the set back to the empty line at the end.
    const db::Bookmark inserted = lines.bookmark();
    for (const auto& row : moved) {
        lines.addNew();
        // Empty values are not written back, so those fields stay as addNew left them.
        for (int i = 0; i < f::Count; ++i)
            if (!row[i].isEmpty())
                lines.setValue(i, row[i]);
        lines.update();
    }
    lines.setBookmark(inserted);
}

// Takes the amount through Money and back, so the set holds the rounded value: 0.125 at two
// decimals is kept as 0.12.
db::Value roundedAmount(double x, int decimals)
{
    return db::Value(money(x, decimals).toDouble());
}

} // namespace misc
