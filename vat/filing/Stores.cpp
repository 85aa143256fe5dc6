/*
 * Turns a period of the current dossier into one unprocessed declaration row, with detail lines
 * for the two listings, in a side database. Each store first judges its input and reads the
 * dossier, and only then opens a transaction on the side database. Inside it UpdateAangever
 * supplies the declarant's key and openRowsOf finds the period's open rows by VAT number. A return
 * updates the row it finds, while a listing deletes the old rows and inserts a new one. The commit
 * is the last database step, so a throw on the way leaves the side database as it was.
 */
#include "vat/filing/Stores.h"

#include "core/Checks.h"
#include "core/Connections.h"
#include "core/Globals.h"
#include "core/Rounding.h"
#include "core/VatNumber.h"
#include "core/posting/Faults.h"
#include "platform/db/Connection.h"
#include "platform/db/RowWriter.h"
#include "platform/ui/Errors.h"
#include "vat/listings/ListingFiles.h"
#include "vat/listings/Listings.h"
#include "vat/return/Period.h"

#include <cmath>

namespace vat::filing {

namespace {

using listings::DossierIdentiteit;

const QString kGeenBtwnr = QStringLiteral("BTW-nr v/h dossier is niet ingevuld. (Declarer)");

// Keeps a NULL of the dossier row apart from an empty text, which is stored as such.
db::Value orNull(const QString& s, bool isNull) { return isNull ? db::Value::null() : db::Value(s); }
// Id 0 means no user and is stored as NULL, not as key 0.
db::Value userOf(qint32 id) { return id ? db::Value(qint64(id)) : db::Value::null(); }

DossierIdentiteit dossierOf(const Omgeving& o)
{
    // The connection lives only for this read, so it is not held while the side database's
    // transaction runs.
    db::Connection c = core::OpenConnection(o.dossier);
    const DossierIdentiteit d = DossierIdentiteit::read(c);
    // Judged as the number is keyed: a code of blanks (a zero-width space among them) is no
    // country, the number would be stored without one and read back as Belgian.
    const core::Btwnummer b = core::BtwnummerVan(d.iso, d.btwnr);
    if (!d.gevonden || core::LandCode(d.iso).isEmpty() || b.nummer.isEmpty())
        throw Weigering{kGeenBtwnr, QStringLiteral("Intervat")};
    return d;
}

// The side database of the kind; a missing file is a refusal, never an empty new file.
db::Connection openSide(const Omgeving& o)
{
    try {
        return core::OpenConnection(o.side);
    } catch (const db::Error& e) {
        // Only a missing file gets the advice to create the database; other opening errors keep
        // their own text. Both leave here as Weigering.
        if (e.number() != ui::errnum::FileNotFound)
            throw Weigering{e.description(), QStringLiteral("Intervat")};
        throw Weigering{QStringLiteral("De databank voor Intervat (%1) ontbreekt. Maak ze aan via menu \"Databasebeheer - Intervat-creatie\".")
                            .arg(core::FileOfConnection(o.side)),
                        QStringLiteral("Intervat")};
    }
}

// The dossier's number as the tax administration knows it, its country in front: the key by
// which a store finds the declaration it replaces, however the number was typed then or now.
QString declarantNummer(const DossierIdentiteit& d)
{
    // Country code and typed number are read together, so "BE" with "BE-0477/123/456" gives
    // "BE0477123456", the country once.
    const core::Btwnummer b = core::BtwnummerVan(d.iso, d.btwnr);
    return b.land + b.nummer;
}

// A stored number as a later store reads it back.
QString readBack(const QString& stored)
{
    // Takes one text with the country inside it, unlike declarantNummer. An old row holding
    // "BEBE-0477/123/456" also reads as "BE0477123456".
    const core::Btwnummer b = core::BtwnummerUit(stored);
    return b.land + b.nummer;
}

// The unprocessed rows of `table` in the period stored under the number `nummer` stores, read the
// same way (rows stored before numbers were kept clean carry the number as it was typed), so
// that whatever the dossier's country code a row is found again.
QVector<qint64> openRowsOf(db::Connection& side, const QString& table, const QString& period, const db::Params& params,
                           const QString& nummer)
{
    const QString key = table + QStringLiteral("ID");
    const QString wanted = readBack(nummer);
    QVector<qint64> out;
    // The number is compared in the loop and not in the WHERE, because its stored spelling may
    // differ. A NULL in Verwerkt counts as unprocessed. The key order puts the lowest key first,
    // and that is the row StoreAangifte keeps.
    db::Recordset rs = side.query(
        QStringLiteral("SELECT %1, BTWnr FROM %2 WHERE %3 AND COALESCE(Verwerkt, 0) = 0 ORDER BY %1").arg(key, table, period), params);
    for (; !rs.eof(); rs.moveNext())
        if (readBack(rs.value(1).toString()) == wanted)
            out << rs.value(0).toLong();
    return out;
}

// The dossier's identity columns of a declaration row.
db::RowValues identity(const DossierIdentiteit& d)
{
    db::RowValues v;
    v << db::ColumnValue{QStringLiteral("BTWnr"), declarantNummer(d)} << db::ColumnValue{QStringLiteral("Naam"), orNull(d.naam, d.naamNull)}
      << db::ColumnValue{QStringLiteral("Adres"), orNull(d.adres, d.adresNull)};
    // Postnr and Gemeente are filled together: when SplitWoonplaats gives nothing, both become
    // NULL.
    const auto w = SplitWoonplaats(d.woonplaats);
    v << db::ColumnValue{QStringLiteral("Postnr"), w ? db::Value(w->postnr) : db::Value::null()}
      << db::ColumnValue{QStringLiteral("Gemeente"), w ? db::Value(w->gemeente) : db::Value::null()}
      << db::ColumnValue{QStringLiteral("eMail"), orNull(d.email, d.emailNull)}
      << db::ColumnValue{QStringLiteral("Telefoonnr"), orNull(d.telefoon, d.telefoonNull)};
    return v;
}

vat::Periode periodeOf(const QDate& van, const QDate& tot)
{
    // The dates stand for months: 1 April to 1 June 2024 is the second quarter, although the last
    // date is not the end of June.
    const vat::Periode p = vat::AangifteperiodeVan(van, tot);
    if (!p.geldig())
        throw Weigering{QStringLiteral("De periode moet één maand of een kalenderkwartaal zijn."), QStringLiteral("Intervat")};
    return p;
}

// A month or a quarter of a year, as the period columns of every declaration hold it.
QString periodWhere(const vat::Periode& p)
{
    // The unused column may hold 0 or NULL in a stored row; COALESCE lets both match.
    return p.kwartaal ? QStringLiteral("Jaar = ? AND Kwartaal = ? AND COALESCE(Maand, 0) = 0")
                      : QStringLiteral("Jaar = ? AND Maand = ? AND COALESCE(Kwartaal, 0) = 0");
}
// Must follow the placeholders of periodWhere and choose by the same test: the second quarter of
// 2024 gives 2024, 2.
db::Params periodParams(const vat::Periode& p) { return {p.jaar, p.kwartaal ? p.kwartaal : p.maand}; }

// Cents by the VAT lines' rule (core::kVatLineRounding), for any size of amount.
double inCents(double v) { return core::RoundHalfEven(v, 2); }
// 0.004 and -0.004 both count as zero, 0.01 does not.
bool roundsToZero(double v) { return inCents(v) == 0.0; }

struct Invoer {
    QString code;
    double bedrag;
};

} // namespace

// Copies the globals once, so a store works with the same databases, date and decimals from start
// to end.
Omgeving Omgeving::huidig(Soort s, qint32 gebruikersID)
{
    Omgeving o;
    o.side = s == Soort::Aangifte ? core::g.gstrConnectionBTWaangifte
        : s == Soort::Listing     ? core::g.gstrConnectionBTWlisting
                                  : core::g.gstrConnectionBTWintralisting;
    o.dossier = core::g.gstrConnection;
    o.main = core::g.gstrConnectionMain;
    o.gebruikersID = gebruikersID;
    o.datum = core::g.gdteDatum;
    o.decimalen = core::g.gintDecimalen;
    o.lengteRekeningnr = core::g.gintLengteRekeningnr;
    return o;
}

// This list decides both which codes BoxColumn accepts and which columns StoreAangifte writes, so
// a number added here needs its column in BTWaangifte.
QStringList BoxColumns()
{
    QStringList out;
    for (int n : {0, 1, 2, 3, 44, 45, 46, 47, 48, 49, 54, 55, 56, 57, 59, 61, 62, 63, 64, 71, 72, 81, 82, 83, 84, 85, 86, 87, 88, 91})
        out << QStringLiteral("D%1").arg(n);
    return out;
}

QString BoxColumn(const QString& code)
{
    // Exactly two digits are wanted: "3" has no column, "03" has one.
    if (code.size() != 2 || !code[0].isDigit() || !code[1].isDigit())
        return {};
    // toInt drops the leading zero, so "03" becomes "D3". "50" would give "D50", which is not in
    // the list, and returns an empty text.
    const QString col = QStringLiteral("D%1").arg(code.toInt());
    return BoxColumns().contains(col) ? col : QString();
}

QString PeriodeTekst(const QDate& van, const QDate& tot)
{
    static const char* const months[] = {"januari", "februari", "maart", "april", "mei", "juni",
                                         "juli", "augustus", "september", "oktober", "november", "december"};
    const vat::Periode p = vat::AangifteperiodeVan(van, tot);
    // Unlike periodeOf this refuses nothing; a period that is neither a month nor a quarter falls
    // through to the last form. The test also guards the index, since maand is counted from 1.
    if (p.maand)
        return QStringLiteral("%1 %2").arg(QLatin1String(months[p.maand - 1])).arg(p.jaar);
    if (p.kwartaal)
        return QStringLiteral("%1e kwartaal %2").arg(p.kwartaal).arg(p.jaar);
    return QStringLiteral("%1 tot %2").arg(van.toString(QStringLiteral("MM-yyyy")), tot.toString(QStringLiteral("MM-yyyy")));
}

QString UitgevoerdTekst(Soort s, const Opgeslagen& o, const QString& periode, const QString& sideConnection)
{
    const QString file = core::FileOfConnection(sideConnection);
    const QString what = s == Soort::Aangifte ? QStringLiteral("de BTW-aangifte")
        : s == Soort::Listing                 ? QStringLiteral("de klantenlisting")
                                              : QStringLiteral("de intracommunautaire listing");
    // The listing stores set id to 0 when they delete a row without lines. A return keeps its row
    // even when no box was filled.
    if (o.id == 0)
        return QStringLiteral("Uitgevoerd: %1 van %2 heeft geen lijnen; er is niets opgeslagen.").arg(what, periode);
    const QString count = s == Soort::Aangifte ? QStringLiteral("%1 rooster(s)").arg(o.aantal) : QStringLiteral("%1 lijn(en)").arg(o.aantal);
    // The file name is put in last, so a percent sign with a digit in it is not taken for a place
    // marker.
    return QStringLiteral("Uitgevoerd: %1 van %2 is opgeslagen met %3 (nummer %4) in %5.").arg(what, periode, count).arg(o.id).arg(file);
}

Opgeslagen StoreAangifte(const Omgeving& o, const AangifteInvoer& in)
{
    const DossierIdentiteit d = dossierOf(o);
    const vat::Periode p = periodeOf(in.van, in.tot);
    Opgeslagen res;
    QMap<QString, double> boxes;
    // These codes have no column and are passed over in silence; another unknown code that is not
    // blank gives a message with its amount.
    static const QStringList kRevisions = {"AV", "CV", "DV", "BA", "CA", "DA"};
    // Runs to the end of the shorter list, so lists of unequal length are never read past their
    // end.
    for (int i = 0; i < in.rooster.size() && i < in.bedrag.size(); ++i) {
        QString text = in.bedrag[i];
        if (text.trimmed().isEmpty() || !core::Check_Double(text))
            continue;
        const QString code = in.rooster[i];
        const QString col = BoxColumn(code);
        // Boxes are kept by column, so when a code comes twice the later amount replaces the
        // earlier one.
        if (!col.isEmpty())
            boxes[col] = core::cDouble(core::PointToComma(in.bedrag[i]));
        else if (!kRevisions.contains(code) && !code.trimmed().isEmpty())
            res.meldingen << Melding{QStringLiteral("Niet opgenomen: ") + in.bedrag[i] + QStringLiteral(" EURO uit een onbestaand rooster: ") + code,
                                     QStringLiteral("Roosters"), true};
    }

    // The portal takes no negative box: such a return is not stored, whatever else it holds.
    QStringList negative;
    // A second pass, so that the final amount of each column is judged and the message can name
    // every negative box at once. Judged in cents: -0.004 passes as zero, -0.01 is refused.
    for (int i = 0; i < in.rooster.size() && i < in.bedrag.size(); ++i) {
        const QString col = BoxColumn(in.rooster[i]);
        if (!col.isEmpty() && boxes.contains(col) && inCents(boxes[col]) < 0)
            negative << QStringLiteral("%1 (%2)").arg(in.rooster[i], in.bedrag[i].trimmed());
    }
    if (!negative.isEmpty())
        throw Weigering{QStringLiteral("Negatieve roosters zijn niet toegelaten: rooster ") + negative.join(QStringLiteral(", ")),
                        QStringLiteral("Intervat")};

    db::Connection side = openSide(o);
    db::Connection main = core::OpenConnection(o.main);
    // Opened before the search, so that search and write are one unit. A second workstation
    // storing the same period waits for the first and then finds its row; with the search outside,
    // both could find nothing and insert.
    db::Transaction t(side);
    const qint32 aangever = UpdateAangever(side, main);
    const QVector<qint64> existing = openRowsOf(side, QStringLiteral("BTWaangifte"), periodWhere(p), periodParams(p), declarantNummer(d));
    db::RowValues v;
    // The same values serve the insert and the update. Verwerkt is left out here because only a
    // new row needs it; a row that is found is already unprocessed.
    v << db::ColumnValue{QStringLiteral("AangeverID"), qint64(aangever)} << identity(d)
      << db::ColumnValue{QStringLiteral("Terugbetaling"), side.dialect().boolLiteral(in.terugbetaling).toInt()}
      << db::ColumnValue{QStringLiteral("Betaalformulieren"), side.dialect().boolLiteral(in.betaalformulieren).toInt()}
      << db::ColumnValue{QStringLiteral("Kwartaal"), p.kwartaal} << db::ColumnValue{QStringLiteral("Maand"), p.maand}
      << db::ColumnValue{QStringLiteral("Jaar"), p.jaar} << db::ColumnValue{QStringLiteral("Datum"), o.datum}
      << db::ColumnValue{QStringLiteral("GebruikersID"), userOf(o.gebruikersID)}
      << db::ColumnValue{QStringLiteral("ReferentieOntvangstbewijs"), in.referentie};
    // A box without an amount is written as NULL, so that an update also clears what the older
    // return held there.
    for (const QString& col : BoxColumns())
        v << db::ColumnValue{col, boxes.contains(col) ? db::Value(boxes[col]) : db::Value::null()};
    v << db::ColumnValue{QStringLiteral("ClientListingNihil"), side.dialect().boolLiteral(in.clientListingNihil).toInt()}
      << db::ColumnValue{QStringLiteral("Comment"), in.comment};
    // A named point for tests between the search and the write; the test with two workstations
    // holds the first store here.
    engine::faults::reached("BTWaangifte.Zoeken");
    if (existing.isEmpty()) {
        v << db::ColumnValue{QStringLiteral("Verwerkt"), 0};
        res.id = qint32(db::insertRow(side, QStringLiteral("BTWaangifte"), v).toLong());
    } else {
        // The row is updated in place and keeps its key, whereas a replaced listing gets a new
        // one.
        res.id = qint32(existing.first());
        db::updateRow(side, QStringLiteral("BTWaangifte"), res.id, v);
        // Open twins of the period, stored under another typing of the number: one return stays.
        for (int i = 1; i < existing.size(); ++i)
            side.execute(QStringLiteral("DELETE FROM BTWaangifte WHERE BTWaangifteID = ?"), {existing[i]});
    }
    engine::faults::reached("BTWaangifte");
    engine::faults::reached("commit");
    t.commit();
    // Counts columns, so a box given twice counts once and an amount of 0 counts too.
    res.aantal = int(boxes.size());
    return res;
}

namespace {

// The replaced unprocessed listing (and its lines) and the new listing row; returns its key.
qint32 replaceListing(db::Connection& side, const QString& table, const QString& period, const db::Params& params,
                      const QString& nummer, const db::RowValues& row)
{
    const QString key = table + QStringLiteral("ID");
    // Takes away every open row of the number in the period, not just the first; with none found
    // the new row is simply inserted.
    for (const qint64 old : openRowsOf(side, table, period, params, nummer)) {
        // The lines go before their row, so that none is left with a key that no longer exists.
        side.execute(QStringLiteral("DELETE FROM %1Detail WHERE %2 = ?").arg(table, key), {old});
        side.execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(table, key), {old});
    }
    engine::faults::reached("Vervangen");
    db::RowValues v = row;
    v << db::ColumnValue{QStringLiteral("Verwerkt"), 0};
    const qint32 id = qint32(db::insertRow(side, table, v).toLong());
    engine::faults::reached("Listing");
    return id;
}

Melding nulMelding(int n)
{
    return Melding{QStringLiteral("Er is/zijn %1 nulrecord(s) verwijderd").arg(n), QString(), false};
}

} // namespace

Opgeslagen StoreListing(const Omgeving& o, int jaar, double minimum, const QString& comment, const QString& referentie)
{
    const DossierIdentiteit d = dossierOf(o);
    QVector<listings::KlantRij> rows;
    {
        // The block closes the dossier before the side database is opened, and the rows are
        // complete in memory before the transaction starts.
        db::Connection dossier = core::OpenConnection(o.dossier);
        rows = listings::GetListingData(dossier, jaar, minimum, o.lengteRekeningnr, o.decimalen);
    }
    db::Connection side = openSide(o);
    db::Connection main = core::OpenConnection(o.main);
    db::Transaction t(side);
    Opgeslagen res;
    db::RowValues row;
    row << db::ColumnValue{QStringLiteral("AangeverID"), qint64(UpdateAangever(side, main))} << identity(d)
        << db::ColumnValue{QStringLiteral("Jaar"), jaar} << db::ColumnValue{QStringLiteral("ReferentieOntvangstbewijs"), referentie}
        << db::ColumnValue{QStringLiteral("Comment"), comment} << db::ColumnValue{QStringLiteral("GebruikersID"), userOf(o.gebruikersID)};
    // The row goes in before its lines because each line needs its key. Whether any line remains
    // is known only after the loop.
    res.id = replaceListing(side, QStringLiteral("BTWlisting"), QStringLiteral("Jaar = ?"), {jaar}, declarantNummer(d), row);
    for (const listings::KlantRij& r : rows) {
        // Both amounts must round to zero: turnover 300.00 with VAT 0.00 stays, 0.004 with 0.00 is
        // left out and counted.
        if (roundsToZero(r.omzet) && roundsToZero(r.btw)) {
            ++res.nulrecords;
            continue;
        }
        side.execute(QStringLiteral("INSERT INTO BTWlistingDetail (BTWlistingID, BTWnr, Omzet, BTWbedrag) VALUES (?, ?, ?, ?)"),
                     {res.id, r.iso + r.btwnr.trimmed(), r.omzet, r.btw});
        ++res.aantal;
        engine::faults::reached("Lijn");
    }
    if (res.nulrecords)
        res.meldingen << nulMelding(res.nulrecords);
    res.meldingen << Melding{QStringLiteral("Aantal opgenomen in listing: %1").arg(res.aantal), QStringLiteral("Opstellen BTW-listing"), false};
    // Without lines the new row goes as well. The listing it replaced is already deleted, so the
    // period ends with no open listing for this number.
    if (res.aantal == 0) {
        side.execute(QStringLiteral("DELETE FROM BTWlisting WHERE BTWlistingID = ?"), {res.id});
        res.id = 0;
    }
    engine::faults::reached("commit");
    t.commit();
    return res;
}

Opgeslagen StoreIntralisting(const Omgeving& o, const QDate& van, const QDate& tot, const QString& comment, const QString& referentie)
{
    const DossierIdentiteit d = dossierOf(o);
    const vat::Periode p = periodeOf(van, tot);
    QVector<listings::IntraRij> rows;
    {
        db::Connection dossier = core::OpenConnection(o.dossier);
        rows = listings::SelectKwartaallisting(dossier, van, tot, o.decimalen);
    }
    db::Connection side = openSide(o);
    db::Connection main = core::OpenConnection(o.main);
    db::Transaction t(side);
    Opgeslagen res;
    db::RowValues row;
    row << db::ColumnValue{QStringLiteral("AangeverID"), qint64(UpdateAangever(side, main))} << identity(d)
        << db::ColumnValue{QStringLiteral("Kwartaal"), p.kwartaal} << db::ColumnValue{QStringLiteral("Maand"), p.maand}
        << db::ColumnValue{QStringLiteral("Jaar"), p.jaar} << db::ColumnValue{QStringLiteral("Comment"), comment}
        << db::ColumnValue{QStringLiteral("ReferentieOntvangstbewijs"), referentie}
        << db::ColumnValue{QStringLiteral("GebruikersID"), userOf(o.gebruikersID)};
    res.id = replaceListing(side, QStringLiteral("BTWintralisting"), periodWhere(p), periodParams(p), declarantNummer(d), row);
    // Adds up the adjacent rows of one customer, so rows must hold a customer's entries together;
    // otherwise it would get several lines for one code. Goods 100 and 50 and services 30 give two
    // lines, 150 and 30.
    for (int i = 0; i < rows.size();) {
        const listings::IntraRij& first = rows[i];
        // Both arrays are indexed by the value of listings::Soort, so they must grow with that
        // enum.
        double som[3] = {0, 0, 0};
        bool aanwezig[3] = {false, false, false};
        int j = i;
        for (; j < rows.size() && rows[j].iso == first.iso && rows[j].btwnr == first.btwnr; ++j)
            if (rows[j].bedrag != 0) {
                som[int(rows[j].soort)] += rows[j].bedrag;
                // Remembers that the kind had an amount. 100 and -100 add up to a line counted as
                // zero record, while a kind without amounts is skipped uncounted.
                aanwezig[int(rows[j].soort)] = true;
            }
        // Moves on before the checks below, whose continue would otherwise take the same customer
        // again without end.
        i = j;
        const core::Btwnummer klant = core::BtwnummerVan(first.iso, first.btwnr);
        const QString& nr = klant.nummer;
        if (nr.isEmpty() || klant.land.isEmpty())
            continue;
        // Only a warning: the customer's lines are stored all the same. The length is that of the
        // number without its country.
        if (nr.size() > 14)
            res.meldingen << Melding{QStringLiteral("Dit BTW-nr ") + nr + QStringLiteral(" zal niet elektronisch kunnen verwerkt worden (INTERVAT)"),
                                     QStringLiteral("Intracommunautaire listing"), true};
        // The kind of supply, not the filing Soort of the header. A customer gets at most one line
        // for each, in this order.
        for (listings::Soort s : {listings::Soort::Goederen, listings::Soort::Wederverkoop, listings::Soort::Diensten}) {
            if (!aanwezig[int(s)])
                continue;
            // Judged on the sum, not on each row: 0.004 twice makes 0.008, which rounds to 0.01
            // and is kept.
            if (roundsToZero(som[int(s)])) {
                ++res.nulrecords;
                continue;
            }
            side.execute(QStringLiteral("INSERT INTO BTWintralistingDetail (BTWintralistingID, BTWnr, Omzet, Code) VALUES (?, ?, ?, ?)"),
                         {res.id, klant.land + nr, som[int(s)], listings::soortLetter(s)});
            // Counts lines, so a customer with goods and services counts twice.
            ++res.aantal;
            engine::faults::reached("Lijn");
        }
    }
    if (res.nulrecords)
        res.meldingen << nulMelding(res.nulrecords);
    if (res.aantal == 0) {
        side.execute(QStringLiteral("DELETE FROM BTWintralisting WHERE BTWintralistingID = ?"), {res.id});
        res.id = 0;
    }
    // The last point where a test can break off the store, with all rows written but not yet
    // committed.
    engine::faults::reached("commit");
    t.commit();
    return res;
}

} // namespace vat::filing
