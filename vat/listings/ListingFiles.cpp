/*
 * Turns listing rows and the dossier's identity into lists of 128-character records, and puts such
 * a list on disk. Both builders check the identity first, then produce a header 000000, numbered
 * customer records and a trailer 999999. The trailer's totals are added from the rounded units of
 * the records themselves, so the two agree. The builders only return text and throw db::Error on a
 * refusal, so nothing reaches the disk before WriteRecords gets the finished list.
 * IntralistRecords needs its rows ordered by country code and VAT number, as SelectKwartaallisting
 * returns them.
 */
#include "vat/listings/ListingFiles.h"

#include "core/Encoding.h"
#include "core/Money.h"
#include "core/OutputFiles.h"
#include "core/VatNumber.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "reports/yearend/FixedRecord.h"

#include <QFile>
#include <cmath>

namespace vat::listings {

using reports::FixedRecord;
using Align = FixedRecord::Align;
using TooLong = FixedRecord::TooLong;

namespace {

const QChar kBlank = QLatin1Char(' ');
const QChar kZero = QLatin1Char('0');

// `what` carries its own article: "De naam" gives "De naam van het dossier is niet ingevuld".
void refuseNull(bool isNull, const QString& what)
{
    if (isNull)
        throw db::Error(db::err::Generic, QStringLiteral("%1 van het dossier is niet ingevuld").arg(what));
}

// For descriptive texts alone: what goes past the width is dropped without a message, where number
// and sequence refuse.
FixedRecord& cut(FixedRecord& r, const QString& t, int width) { return r.field(t, width, Align::Left, kBlank, TooLong::Cut); }

// The minus sign takes one of the places: a width of 10 holds 9999999999, but nothing below
// -999999999.
FixedRecord& number(FixedRecord& r, qint64 v, int width, const QString& what)
{
    return r.field(QString::number(v), width, Align::Right, kBlank, TooLong::Refuse, what);
}

// Filled with zeros, 7 becomes "000007"; the number 1000000 no longer fits and refuses the file.
FixedRecord& sequence(FixedRecord& r, qint64 v, const QString& what)
{
    return r.field(QString::number(v), 6, Align::Right, kZero, TooLong::Refuse, what);
}

// Last guard on the layout: a field width changed without its neighbours gives another length and
// stops the listing here, before a shifted record enters the list.
QString checked(const FixedRecord& r)
{
    if (r.text().size() != 128)
        throw db::Error(db::err::Generic, QStringLiteral("Record van %1 tekens in plaats van 128").arg(r.text().size()));
    return r.text();
}

// leftJustified pads but does not shorten, so a text past 128 characters keeps its length and is
// still refused by checked.
QString pad128(const FixedRecord& r) { return r.text().leftJustified(128, kBlank); }

// The ten digits of a Belgian number, as the Intervat file writes it; anything else refuses the
// file, naming the number as it stands.
QString tienCijfers(const QString& typed, const QString& what)
{
    if (const auto nr = core::BelgischBtwnr(typed))
        return *nr;
    throw db::Error(db::err::Generic, QStringLiteral("%1 \"%2\" is geen Belgisch nummer van tien cijfers").arg(what, typed.trimmed()));
}

// A VAT number of the files holds the capitals A-Z and the digits, nothing else.
bool alleenCijfersEnLetters(const QString& nr)
{
    for (QChar ch : nr)
        if (!((ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) || (ch >= QLatin1Char('A') && ch <= QLatin1Char('Z'))))
            return false;
    return true;
}

} // namespace

// Without a row the defaults stand: gevonden is false and the Null flags are true, which the
// record builders turn into a refusal.
DossierIdentiteit DossierIdentiteit::read(db::Connection& c)
{
    DossierIdentiteit d;
    db::Recordset rs = c.query(QStringLiteral("SELECT Dossiernaam, Adres, Woonplaats, ISOcode, BTWnr, eMail, Telefoonnr FROM Dossier ORDER BY DossierID"));
    if (rs.eof())
        return d;
    d.gevonden = true;
    // The index follows the column order of the SELECT, so the two change together. An empty text
    // sets the flag just as a null does.
    auto take = [&](int i, QString& s, bool& isNull) {
        const db::Value v = rs.value(i);
        isNull = v.isNullOrEmpty();
        s = v.toString();
    };
    take(0, d.naam, d.naamNull);
    take(1, d.adres, d.adresNull);
    take(2, d.woonplaats, d.woonplaatsNull);
    take(3, d.iso, d.isoNull);
    take(4, d.btwnr, d.btwnrNull);
    take(5, d.email, d.emailNull);
    take(6, d.telefoon, d.telefoonNull);
    return d;
}

// At two decimals 12.34 becomes 1234. Totals are then added as integers, free of the small errors
// of adding doubles.
qint64 Geschaald(double bedrag, int decimalen) { return core::Money::fromDouble(bedrag, decimalen, core::kVatLineRounding).units(); }

QStringList BTWlistRecords(const DossierIdentiteit& d, int jaar, const QVector<KlantRij>& rijen, int decimalen)
{
    if (!d.gevonden)
        throw db::Error(db::err::Generic, QStringLiteral("Het dossier heeft geen gegevens (Dossier)"));
    refuseNull(d.naamNull, QStringLiteral("De naam"));
    refuseNull(d.adresNull, QStringLiteral("Het adres"));
    refuseNull(d.woonplaatsNull, QStringLiteral("De woonplaats"));
    refuseNull(d.btwnrNull, QStringLiteral("Het BTW-nummer"));
    const QString dossierNr = tienCijfers(d.btwnr, QStringLiteral("BTW-nummer van het dossier"));

    QStringList out;
    FixedRecord h;
    // The widths 6 + 32 + 24 + 27 put "B" in position 90 and the number in 91-100, the same
    // columns as in the customer records and the trailer.
    h.raw(QStringLiteral("000000"));
    cut(h, d.naam, 32);
    cut(h, d.adres, 24);
    cut(h, d.woonplaats, 27);
    h.raw(QStringLiteral("B")).field(dossierNr, 10, Align::Left, kBlank, TooLong::Refuse, QStringLiteral("BTW-nummer van het dossier"));
    h.raw(QString(20, kBlank)).raw(QStringLiteral("E"));
    h.field(QString::number(jaar), 4, Align::Left, kBlank, TooLong::Refuse, QStringLiteral("Jaar"));
    h.raw(QString(3, kBlank));
    out << checked(h);

    qint64 nr = 1, totOmzet = 0, totBtw = 0;
    for (const KlantRij& r : rijen) {
        // A row without a number takes no sequence number and adds nothing to the totals.
        if (r.btwnr.trimmed().isEmpty())
            continue;
        // A wrong number would declare another customer: the whole file is refused instead.
        const QString klantNr = tienCijfers(r.btwnr, r.naam.isEmpty() ? QStringLiteral("BTW-nummer van de klant")
                                                                      : QStringLiteral("BTW-nummer van klant ") + r.naam);
        const qint64 omzet = Geschaald(r.omzet, decimalen), btw = Geschaald(r.btw, decimalen);
        FixedRecord x;
        sequence(x, nr, QStringLiteral("Volgnummer"));
        // The 83 blanks cover the columns that hold name, address and town in the header (32 + 24
        // + 27).
        x.raw(QString(83, kBlank)).raw(QStringLiteral("B"));
        x.field(klantNr, 10);
        number(x, omzet, 10, QStringLiteral("Omzet van BTW-nummer ") + klantNr);
        number(x, btw, 10, QStringLiteral("BTW van BTW-nummer ") + klantNr);
        x.raw(QString(8, kBlank));
        out << checked(x);
        ++nr;
        totOmzet += omzet;
        totBtw += btw;
    }

    FixedRecord t;
    t.raw(QStringLiteral("999999"));
    number(t, totOmzet, 16, QStringLiteral("Totaal omzet"));
    number(t, totBtw, 16, QStringLiteral("Totaal BTW"));
    t.raw(QString(51, kBlank)).raw(QStringLiteral("B")).field(dossierNr, 10);
    t.raw(QString(28, kBlank));
    out << checked(t);
    return out;
}

QStringList IntralistRecords(const DossierIdentiteit& d, const QDate& van, const QDate& tot, const QVector<IntraRij>& rijen,
                             int decimalen, const QString& datumFormaat)
{
    if (!d.gevonden)
        throw db::Error(db::err::Generic, QStringLiteral("Het dossier heeft geen gegevens (Dossier)"));
    refuseNull(d.naamNull, QStringLiteral("De naam"));
    refuseNull(d.adresNull, QStringLiteral("Het adres"));
    refuseNull(d.woonplaatsNull, QStringLiteral("De woonplaats"));
    // A code from which LandCode gets nothing is refused as if it were not filled in.
    refuseNull(d.isoNull || core::LandCode(d.iso).isEmpty(), QStringLiteral("De landcode"));
    refuseNull(d.btwnrNull, QStringLiteral("Het BTW-nummer"));

    const core::Btwnummer eigen = core::BtwnummerVan(d.iso, d.btwnr);
    if (!alleenCijfersEnLetters(eigen.land + eigen.nummer))
        throw db::Error(db::err::Generic,
                        QStringLiteral("Het BTW-nummer \"%1\" van het dossier bevat een teken dat geen cijfer of letter is").arg(eigen.land + eigen.nummer));
    // The 14 characters that header and trailer share, in positions 91-104 of both: country 2,
    // number 10, two blanks. A customer record uses the same columns for country 2 and number 12.
    FixedRecord aangever;
    aangever.field(eigen.land, 2, Align::Left, kBlank, TooLong::Refuse, QStringLiteral("Landcode van het dossier"));
    // A Belgian number has to be ten digits; that of another country is taken as BtwnummerVan left
    // it, and refused past ten characters.
    aangever.field(eigen.land == QLatin1String("BE") ? tienCijfers(d.btwnr, QStringLiteral("BTW-nummer van het dossier")) : eigen.nummer, 10,
                   Align::Left, kBlank, TooLong::Refuse, QStringLiteral("BTW-nummer van het dossier"));
    aangever.raw(QStringLiteral("  "));

    QStringList out;
    FixedRecord h;
    h.raw(QStringLiteral("000000"));
    cut(h, d.naam, 32);
    cut(h, d.adres, 24);
    cut(h, d.woonplaats, 28);
    h.raw(aangever.text()).raw(QStringLiteral(" "));
    // Ten places suit a format such as dd/MM/yyyy: a longer text is refused, a shorter one gets
    // blanks behind it.
    h.field(van.toString(datumFormaat), 10, Align::Left, kBlank, TooLong::Refuse, QStringLiteral("Datum"));
    h.raw(QStringLiteral(" "));
    h.field(tot.toString(datumFormaat), 10, Align::Left, kBlank, TooLong::Refuse, QStringLiteral("Datum"));
    h.raw(QStringLiteral("E"));
    // The fields end with the "E" in position 127; the padding supplies the last blank.
    out << checked(FixedRecord().raw(pad128(h)));

    qint64 nr = 1, totaal = 0;
    for (int i = 0; i < rijen.size();) {
        const IntraRij& first = rijen[i];
        // One slot per Soort, indexed by its enum value: a fourth kind needs both arrays made
        // longer.
        double som[3] = {0, 0, 0};
        bool aanwezig[3] = {false, false, false};
        int j = i;
        // Takes the run of neighbouring rows with equal country code and number, so customers
        // sharing a number are declared together under the name and address of the first. Unsorted
        // rows would split such a run into several.
        for (; j < rijen.size() && rijen[j].iso == first.iso && rijen[j].btwnr == first.btwnr; ++j)
            if (rijen[j].bedrag != 0) {
                som[int(rijen[j].soort)] += rijen[j].bedrag;
                // Amounts that cancel out still count as present: 100 and -100 give a record of 0,
                // while a kind with nothing but zero rows gets no record.
                aanwezig[int(rijen[j].soort)] = true;
            }
        i = j;
        const core::Btwnummer klant = core::BtwnummerVan(first.iso, first.btwnr);
        // Left out, the customer's supplies would go undeclared while the file reads as whole.
        const QString wie = first.naam.trimmed().isEmpty() ? QStringLiteral("zonder naam") : first.naam.trimmed();
        if (klant.land.isEmpty())
            throw db::Error(db::err::Generic, QStringLiteral("Klant %1 heeft geen landcode").arg(wie));
        if (klant.nummer.isEmpty())
            throw db::Error(db::err::Generic, QStringLiteral("Klant %1 heeft geen BTW-nummer").arg(wie));
        const QString klantNr = klant.land + klant.nummer;
        if (!alleenCijfersEnLetters(klantNr))
            throw db::Error(db::err::Generic,
                            QStringLiteral("Het BTW-nummer \"%1\" van klant %2 bevat een teken dat geen cijfer of letter is").arg(klantNr, wie));
        for (Soort s : {Soort::Goederen, Soort::Wederverkoop, Soort::Diensten}) {
            if (!aanwezig[int(s)])
                continue;
            const qint64 bedrag = Geschaald(som[int(s)], decimalen);
            FixedRecord x;
            sequence(x, nr, QStringLiteral("Volgnummer"));
            cut(x, first.naam, 32);
            cut(x, first.adres, 24);
            cut(x, first.woonpl, 28);
            x.field(klant.land, 2, Align::Left, kBlank, TooLong::Refuse, QStringLiteral("Landcode van BTW-nummer ") + klantNr);
            x.field(klant.nummer, 12, Align::Left, kBlank, TooLong::Refuse, QStringLiteral("BTW-nummer van klant ") + first.naam);
            x.raw(soortLetter(s));
            // A negative amount stands in positions 106-117, the record then ends with 11 blanks.
            const int width = bedrag < 0 ? 12 : 13;
            number(x, bedrag, width, QStringLiteral("Bedrag van BTW-nummer ") + klantNr);
            // 13 places and 10 blanks, or 12 places and 11 blanks: either way positions 106-128
            // are filled.
            x.raw(QString(23 - width, kBlank));
            out << checked(x);
            ++nr;
            totaal += bedrag;
        }
    }

    FixedRecord t;
    t.raw(QStringLiteral("999999")).raw(QString(84, kBlank)).raw(aangever.text()).raw(QStringLiteral(" "));
    number(t, totaal, 13, QStringLiteral("Totaal"));
    // nr is the next free number, so nr - 1 is the count of customer records; an empty listing
    // writes "000000".
    sequence(t, nr - 1, QStringLiteral("Aantal records"));
    t.raw(QString(4, kBlank));
    out << checked(t);
    return out;
}

void WriteRecords(const QString& path, const QStringList& records)
{
    // Collected in memory first, so that WriteOutputPath gets the complete content in one call.
    QByteArray bytes;
    for (const QString& r : records)
        bytes += core::ToWindows1252(r) + "\r\n";
    core::WriteOutputPath(path, bytes);
}

void CopyRecords(const QString& from, const QString& to)
{
    QFile f(from);
    // Opened without text mode, so the CR LF pairs are copied byte for byte.
    if (!f.open(QIODevice::ReadOnly))
        throw db::Error(76, QStringLiteral("Het bestand %1 kan niet gelezen worden").arg(from));
    core::WriteOutputPath(to, f.readAll());
}

} // namespace vat::listings
