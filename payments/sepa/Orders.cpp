/*
 * Carries a payment order through its steps, with the state kept in the database: CTGroupHeader
 * holds the order, CTPaymentInstructionInformation its lines, and each line points at an
 * InkoopboekMaster document. CreateOrder writes the header, StoreSelection turns ticked open
 * documents into lines, StoreLines writes back the edited lines with the paying account, and
 * PrepareHandoff reports whether the order can be written out. Every write has its own posting
 * session that ends in a commit. CheckLines only returns messages and StoreLines does not call it,
 * so the caller has to check before storing.
 */
#include "payments/sepa/Orders.h"

#include "core/Amount.h"
#include "core/BelgianChecks.h"
#include "core/Checks.h"
#include "core/Globals.h"
#include "core/Iban.h"
#include "core/Journals.h"
#include "core/Rounding.h"
#include "core/posting/Session.h"
#include "payments/sepa/Pain001.h"
#include "payments/sepa/Refusal.h"
#include "platform/db/Connection.h"
#include "platform/db/RowLock.h"
#include "platform/db/RowWriter.h"

#include <QRegularExpression>
#include <algorithm>

namespace sepa {

namespace {

// An open end of the period becomes a database null, which SelectionSql later reads as no bound on
// that side.
db::Value orNull(const std::optional<QDate>& d) { return d ? db::Value(*d) : db::Value::null(); }

// Null and empty both come out as an empty string, so callers can test isEmpty() without looking
// at the value's type first.
QString text(const db::Value& v) { return v.isNullOrEmpty() ? QString() : v.toString(); }

// Gives the date in the program's own date format, or an empty string when the value holds no
// valid date. DeleteOrderQuestion relies on that empty string to leave a bound out.
QString dateText(const db::Value& v)
{
    const QDate d = v.toDate();
    return d.isValid() ? d.toString(core::g.gstrDatumFormaat) : QString();
}

// The ordering company's country as ISO 3166 code, from the dossier's own country code (the
// first two characters of the letterhead's town line are its postcode as often as not).
db::Value companyCountry(const db::Value& isoCode)
{
    // Exactly two capitals pass, so a one-letter code such as "B" gives null, while " be " is
    // trimmed and raised to "BE" first.
    static const QRegularExpression iso(QStringLiteral("^[A-Z]{2}$"));
    QString code = text(isoCode).trimmed().toUpper();
    if (code == QLatin1String("EL"))
        code = QStringLiteral("GR");        // Greece's VAT prefix
    return iso.match(code).hasMatch() ? db::Value(code) : db::Value::null();
}

// Company data of the header: the first Dossier row and the base-language letterhead.
db::RowValues companyData(db::Connection& c, bool keepCountry)
{
    db::Recordset d = c.query(QStringLiteral("SELECT ISOcode, BTWnr, Dossiernaam FROM Dossier ORDER BY DossierID"));
    // Without a Dossier row there is no ordering company to name, so the caller is stopped with a
    // refusal before it commits anything.
    if (d.eof())
        throw Refused(QStringLiteral("Geen dossiergegevens (tabel Dossier is leeg)"));
    db::Recordset b = c.query(QStringLiteral("SELECT Adres, Woonplaats FROM Briefhoofding WHERE TalenID = 1 ORDER BY BriefhoofdingID"));
    if (b.eof())
        throw Refused(kNoLetterhead);
    db::RowValues v{{QStringLiteral("BTWisoCode"), d.value("ISOcode")},
                    {QStringLiteral("BTWnummer"), d.value("BTWnr")},
                    {QStringLiteral("Naam"), text(d.value("Dossiernaam"))},
                    {QStringLiteral("Adres"), b.value("Adres")},
                    {QStringLiteral("Woonplaats"), b.value("Woonplaats")}};
    const db::Value country = companyCountry(d.value("ISOcode"));
    // With keepCountry an unknown country is left out of the column list, so an update leaves the
    // stored LandIsoCode2 as it was. Without it the column is always written, as null if need be,
    // which suits the insert of a new header.
    if (!country.isNull() || !keepCountry)
        v << db::ColumnValue{QStringLiteral("LandIsoCode2"), country};
    return v;
}

// Takes off trailing blanks only: leading blanks stay, and a text of nothing but blanks becomes
// empty. The checks and StoreLines both use it, so what was tested is what gets stored.
QString trimRight(QString s)
{
    while (s.endsWith(QLatin1Char(' ')))
        s.chop(1);
    return s;
}

} // namespace

// Names the row that order-building sessions serialise on: the Dossier row with the lowest ID, the
// same one for every caller. An empty Dossier table gives no lock row at all, and the session then
// starts without one.
std::optional<engine::SerialisingRow> PaymentLock(db::Connection& c)
{
    const db::Value id = c.scalar(QStringLiteral("SELECT Min(DossierID) FROM Dossier"));
    if (id.isNullOrEmpty())
        return std::nullopt;
    return engine::SerialisingRow{QStringLiteral("Dossier"), QStringLiteral("DossierID"), id.toLong()};
}

// For callers that need the lock row before they have a session: StoreSelection passes the result
// to the session's constructor, so it is looked up on a connection of its own.
std::optional<engine::SerialisingRow> PaymentLock()
{
    db::Connection c(core::g.gstrConnection);
    return PaymentLock(c);
}

// Drops control characters and the characters Windows does not allow in file names, because the
// description becomes part of the name in OutputFileName. "maart 1/2" becomes "maart 12": the
// character goes and nothing takes its place.
QString CleanDescription(const QString& text)
{
    QString out;
    for (QChar ch : text) {
        if (ch.unicode() < 32 || QStringLiteral("/\\:*?\"<>|").contains(ch))
            continue;
        out += ch;
    }
    return out;
}

// Writes the header alone and returns its new ID. The description is cleaned first and then cut to
// 60 characters, so dropped characters do not use up the length.
qint64 CreateOrder(const std::optional<QDate>& vanDatum, const std::optional<QDate>& totDatum, const QString& info)
{
    engine::PostingSession s(engine::DossierContext::fromProgramState());
    db::RowValues v = companyData(s.connection(), false);
    // IBAN and BIC start empty. StoreLines fills them in step 3, and PrepareHandoff refuses the
    // order for as long as either is missing.
    v << db::ColumnValue{QStringLiteral("IBAN"), QString()} << db::ColumnValue{QStringLiteral("BIC"), QString()}
      << db::ColumnValue{QStringLiteral("VanDatum"), orNull(vanDatum)}
      << db::ColumnValue{QStringLiteral("TotDatum"), orNull(totDatum)}
      << db::ColumnValue{QStringLiteral("Info"), CleanDescription(info).left(60)};
    s.step(steps::Header);
    const db::Value id = db::insertRow(s.connection(), QStringLiteral("CTGroupHeader"), v, QStringLiteral("CTGroupHeaderId"));
    s.commit();
    return id.toLong();
}

// Oldest order first, by ID. A label reads as the description, two blanks and the period; a
// missing date leaves its side of the dash blank.
QVector<OrderEntry> ListOrders(db::Connection& c)
{
    QVector<OrderEntry> out;
    db::Recordset rs = c.query(QStringLiteral(
        "SELECT CTGroupHeaderId, Info, VanDatum, TotDatum FROM CTGroupHeader ORDER BY CTGroupHeaderId"));
    for (; !rs.eof(); rs.moveNext())
        out << OrderEntry{rs.value("CTGroupHeaderId").toLong(),
                          text(rs.value("Info")) + QStringLiteral("  ") + dateText(rs.value("VanDatum")) + QStringLiteral(" - ")
                              + dateText(rs.value("TotDatum"))};
    return out;
}

// Builds the question to ask before DeleteOrder and changes nothing itself. An order that has gone
// in the meantime raises RowNotFound instead of a question about nothing.
QString DeleteOrderQuestion(db::Connection& c, qint64 orderId)
{
    db::Recordset rs = c.query(QStringLiteral("SELECT Info, VanDatum, TotDatum FROM CTGroupHeader WHERE CTGroupHeaderId = ?"), {orderId});
    if (rs.eof())
        throw db::Error(db::err::RowNotFound, QStringLiteral("Deze overschrijvingsopdracht bestaat niet meer"));
    // An aggregate without GROUP BY gives one row even for an order without lines, so no eof test
    // is needed. The sum is null in that case, which is why it is read only when the count is
    // above zero.
    db::Recordset lines = c.query(QStringLiteral("SELECT COUNT(*), SUM(Bedrag) FROM CTPaymentInstructionInformation WHERE CTGroupHeaderId = ?"),
                                  {orderId});
    const qint64 n = lines.value(0).toLong();
    QString wat = core::CountText(n, QStringLiteral("betaling"), QStringLiteral("betalingen"));
    if (n > 0)
        wat += QStringLiteral(" van samen ") + core::AmountText(lines.value(1).toDouble());
    const QString van = dateText(rs.value(1)), tot = dateText(rs.value(2));
    // Four cases: both dates give "(van - tot)", only the first "(vanaf ...)", only the last "(tot
    // ...)", and no dates give no text at all.
    const QString periode = !van.isEmpty() && !tot.isEmpty() ? QStringLiteral(" (%1 - %2)").arg(van, tot)
        : !van.isEmpty()                                      ? QStringLiteral(" (vanaf %1)").arg(van)
        : !tot.isEmpty()                                      ? QStringLiteral(" (tot %1)").arg(tot)
                                                              : QString();
    return QStringLiteral("De overschrijvingsopdracht %1%2 wordt verwijderd, %3.\r\nDoorgaan (Uitvoeren)")
        .arg(text(rs.value(0)).trimmed(), periode, wat);
}

void DeleteOrder(qint64 orderId)
{
    // Lines and header go in one session with a single commit, so an order is not left without its
    // header halfway. With the lines gone, OpenDocumentsFrom offers their documents again, but the
    // StatusOverschrijving that MarkOrder set on them is not touched here.
    engine::PostingSession s(engine::DossierContext::fromProgramState());
    // The lines go first, so the server needs no cascade of its own.
    s.connection().execute(QStringLiteral("DELETE FROM CTPaymentInstructionInformation WHERE CTGroupHeaderId = ?"), {orderId});
    s.step(steps::Lines);
    s.connection().execute(QStringLiteral("DELETE FROM CTGroupHeader WHERE CTGroupHeaderId = ?"), {orderId});
    s.step(steps::Header);
    s.commit();
}

// ---- Step 2 ---------------------------------------------------------------------------------

QString OpenDocumentsFrom(const db::Dialect& d, const QString& in, bool heldToo)
{
    // Left joins from the documents: both engines then read each open document once and look
    // its month, supplier, country and town up by key. Nested right joins made SQLite build
    // each inner join whole and scan it again for every supplier and every postcode.
    return QStringLiteral(" FROM %1InkoopboekMaster LEFT JOIN (SELECT InkoopboekMasterID AS BetaaldID, Sum(Bedrag) AS Betaald "
                          "FROM %1sp_LeveranciersRekening_Debet GROUP BY InkoopboekMasterID) P ON "
                          "InkoopboekMaster.InkoopboekMasterID = P.BetaaldID"
                          " LEFT JOIN %1Boekmaanden ON Boekmaanden.BoekmaandenID = InkoopboekMaster.BoekmaandenID"
                          " LEFT JOIN %1Leveranciers ON Leveranciers.LeveranciersID = InkoopboekMaster.LeveranciersID"
                          " LEFT JOIN %1Landen ON Landen.LandenID = Leveranciers.LandenID"
                          " LEFT JOIN %1Gemeenten ON Gemeenten.GemeentenID = Leveranciers.GemeentenID"
                          " WHERE ")
               .arg(in)
           + d.isTrue(QStringLiteral("InkoopboekMaster.Openstaand"))
           + QStringLiteral(" AND COALESCE(InkoopboekMaster.DagboekenID, 0) NOT IN (SELECT DagboekenID FROM %1Dagboeken WHERE Code = 'DWRL')")
                 .arg(in)
           + (heldToo ? QString()
                      // Through the lines' index on the document: no scan of every earlier order's lines.
                      : QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM %1CTPaymentInstructionInformation H WHERE H.GrootboekRekeningId = "
                                       "InkoopboekMaster.InkoopboekMasterID)")
                            .arg(in));
}

// Builds the select without a sort, and appends its values to params in the order of the question
// marks, so a new condition must add its text and its value at the same point. The caller adds
// SortClause at the end.
QString SelectionSql(const db::Dialect& d, db::Connection& c, qint64 orderId, db::Params& params)
{
    db::Recordset h = c.query(QStringLiteral("SELECT VanDatum, TotDatum FROM CTGroupHeader WHERE CTGroupHeaderId = ?"), {orderId});
    if (h.eof())
        throw Refused(QStringLiteral("De opdracht bestaat niet meer"));
    // Saldo is what is still to be paid: 121.00 with 21.00 paid gives 100.00, and a document
    // without payments has a null Betaald that counts as 0. Woonplaats is postcode, two blanks and
    // town for country code B, otherwise country code and the supplier's own town; LTRIM removes
    // the blank left in front when the code is missing.
    QString sql = QStringLiteral(
                      "SELECT Leveranciers.Refnr AS Refnr, Leveranciers.Naam AS Naam, Leveranciers.StrippedNaam AS StrippedNaam, InkoopboekMaster.InkoopboekMasterID AS InkoopboekMasterID, "
                      "InkoopboekMaster.Soort AS Soort, Boekmaanden.Boekmaand AS Boekmaand, InkoopboekMaster.Factuurnr AS Factuurnr, InkoopboekMaster.Datum AS Datum, "
                      "InkoopboekMaster.Vervaldag AS Vervaldag, InkoopboekMaster.Info AS Info, COALESCE(InkoopboekMaster.StatusOverschrijving, 0) AS "
                      "StatusOverschrijving, Leveranciers.ISOcode AS ISOcode, Leveranciers.BTWnr AS BTWnr, Leveranciers.IBAN AS IBAN, Leveranciers.BIC AS BIC, "
                      "Leveranciers.Adres AS Adres, Landen.LandCode AS LandCode, "
                      "LTRIM(CASE WHEN Landen.LandCode = 'B' THEN COALESCE(Gemeenten.Postnr, '') || '  ' || "
                      "COALESCE(Gemeenten.Gemeente, '') ELSE COALESCE(Landen.LandCode, '') || ' ' || "
                      "COALESCE(Leveranciers.Woonplaats, '') END) AS Woonplaats, "
                      "InkoopboekMaster.Bedrag AS Bedrag, P.Betaald, InkoopboekMaster.Bedrag - COALESCE(P.Betaald, 0) AS Saldo, "
                      "CASE WHEN ")
                  + d.isTrue(QStringLiteral("InkoopboekMaster.Selecteer"))
                  + QStringLiteral(" THEN ") + d.trueLiteral() + QStringLiteral(" ELSE 0 END AS Selecteer")
                  + OpenDocumentsFrom(d);
    // Both bounds include their own day. Once either is set, a document without a Vervaldag drops
    // out, because comparing null with a date is never true.
    if (!h.value("VanDatum").isNullOrEmpty()) {
        sql += QStringLiteral(" AND InkoopboekMaster.Vervaldag >= ?");
        params << db::Value(h.value("VanDatum").toDate());
    }
    if (!h.value("TotDatum").isNullOrEmpty()) {
        sql += QStringLiteral(" AND InkoopboekMaster.Vervaldag <= ?");
        params << db::Value(h.value("TotDatum").toDate());
    }
    return sql;
}

// Each order ends on the document ID, so documents with equal keys keep the same place each time
// the list is read. That matters because TickedTotal pairs documents and ticks by position.
QString SortClause(Sort s)
{
    switch (s) {
    case Sort::Factuurnr: return QStringLiteral(" ORDER BY Factuurnr, InkoopboekMasterID");
    case Sort::Vervaldag: return QStringLiteral(" ORDER BY Vervaldag, InkoopboekMasterID");
    // Sort by name leaves the switch and takes the return below it, which also serves as the
    // default.
    case Sort::Naam: break;
    }
    return QStringLiteral(" ORDER BY StrippedNaam, Refnr, Boekmaand, Factuurnr, InkoopboekMasterID");
}

bool OrderHasLines(db::Connection& c, qint64 orderId)
{
    return c.scalar(QStringLiteral("SELECT Count(*) FROM CTPaymentInstructionInformation WHERE CTGroupHeaderId = ?"), {orderId})
               .toLong() > 0;
}

// Runs the selection of an order with its sort and copies each row into an OpenDocument.
// SelectionSql fills the parameters as it builds the text, so it has to run before the query.
QVector<OpenDocument> LoadSelection(db::Connection& c, qint64 orderId, Sort sort)
{
    db::Params p;
    const QString sql = SelectionSql(c.dialect(), c, orderId, p) + SortClause(sort);
    db::Recordset rs = c.query(sql, p);
    QVector<OpenDocument> out;
    out.reserve(rs.recordCount());
    // The positions are looked up once, before the loop, so that a long list does not search for
    // 22 names in every row.
    const int iID = rs.fieldIndex("InkoopboekMasterID"), iRef = rs.fieldIndex("Refnr"), iNaam = rs.fieldIndex("Naam"),
              iStr = rs.fieldIndex("StrippedNaam"), iSoort = rs.fieldIndex("Soort"), iBm = rs.fieldIndex("Boekmaand"),
              iFnr = rs.fieldIndex("Factuurnr"), iDat = rs.fieldIndex("Datum"), iVd = rs.fieldIndex("Vervaldag"),
              iInfo = rs.fieldIndex("Info"), iSt = rs.fieldIndex("StatusOverschrijving"), iIso = rs.fieldIndex("ISOcode"),
              iBtw = rs.fieldIndex("BTWnr"), iIban = rs.fieldIndex("IBAN"), iBic = rs.fieldIndex("BIC"),
              iAdr = rs.fieldIndex("Adres"), iLand = rs.fieldIndex("LandCode"), iWp = rs.fieldIndex("Woonplaats"),
              iBed = rs.fieldIndex("Bedrag"), iBet = rs.fieldIndex("Betaald"), iSaldo = rs.fieldIndex("Saldo"),
              iSel = rs.fieldIndex("Selecteer");
    for (; !rs.eof(); rs.moveNext()) {
        OpenDocument d;
        d.inkoopboekMasterID = rs.value(iID).toLong();
        d.refnr = rs.value(iRef);
        d.naam = rs.value(iNaam);
        d.strippedNaam = rs.value(iStr);
        d.soort = rs.value(iSoort);
        d.boekmaand = rs.value(iBm);
        d.factuurnr = rs.value(iFnr);
        d.datum = rs.value(iDat);
        d.vervaldag = rs.value(iVd);
        d.info = rs.value(iInfo);
        // Null counts as 0, the state of a document that MarkOrder has not touched.
        d.statusOverschrijving = qint32(rs.value(iSt).isNullOrEmpty() ? 0 : rs.value(iSt).toLong());
        d.isoCode = rs.value(iIso);
        d.btwnr = rs.value(iBtw);
        d.iban = rs.value(iIban);
        d.bic = rs.value(iBic);
        d.adres = rs.value(iAdr);
        d.landCode = rs.value(iLand);
        d.woonplaats = rs.value(iWp);
        d.bedrag = rs.value(iBed).toDouble();
        // Kept as a database value, unlike bedrag and saldo, so a document without payments stays
        // null and can be told from one whose payments add up to 0.
        d.betaald = rs.value(iBet);
        d.saldo = rs.value(iSaldo).toDouble();
        d.selecteer = rs.value(iSel).toBool();
        out << d;
    }
    return out;
}

// Heading for the lines of SelectionLine. Give both the same ibanWidth, taken from IbanWidth over
// the whole list, since the Info column moves with it.
QString SelectionHeader(int ibanWidth)
{
    return QStringLiteral("  Nr       Naam                           S Factuurnr    Datum       Vervaldag   Vervallen  Saldo      Status    ")
        + core::Padr(QStringLiteral("IBAN"), ibanWidth + 1) + QStringLiteral("Info");
}

// Width of the widest IBAN in the list, held between 16, the length of a Belgian one, and 34, the
// longest the standard allows. A Belgian and a German IBAN together give 22; an empty list gives
// 16.
int IbanWidth(const QVector<OpenDocument>& docs)
{
    int w = 16;
    for (const OpenDocument& d : docs)
        if (!d.iban.isNullOrEmpty())
            w = std::max(w, int(text(d.iban).size()));
    return std::min(w, 34);
}

// Builds one fixed-width line. Where a value is missing, blanks as wide as the column and its gap
// take its place, such as 13 for the 12 of Factuurnr and 1 blank, so the columns after it do not
// shift.
QString SelectionLine(const OpenDocument& doc, const QDate& today, int ibanWidth)
{
    QString s = core::Padr(text(doc.refnr), 8) + QLatin1Char(' ');
    s += core::Padr(text(doc.naam), 30) + QLatin1Char(' ');
    s += doc.soort.isNullOrEmpty() ? QStringLiteral("  ") : core::Padr(text(doc.soort), 1) + QLatin1Char(' ');
    s += doc.factuurnr.isNullOrEmpty() ? QString(13, QLatin1Char(' ')) : core::Padr(text(doc.factuurnr), 12) + QLatin1Char(' ');
    s += doc.datum.isNullOrEmpty() ? QString(12, QLatin1Char(' ')) : core::Padr(dateText(doc.datum), 10) + QStringLiteral("  ");
    s += doc.vervaldag.isNullOrEmpty() ? QString(12, QLatin1Char(' ')) : core::Padr(dateText(doc.vervaldag), 10) + QStringLiteral("  ");
    if (doc.vervaldag.isNullOrEmpty())
        s += QString(11, QLatin1Char(' '));
    else
        s += core::Padr(QString::number(doc.vervaldag.toDate().daysTo(today)), 9) + QStringLiteral("  ");
    // Formatted with a point first and changed to a comma only when the program is set to one. No
    // thousands separator is added, so the single replace cannot hit anything else.
    QString saldo = QString::number(doc.saldo, 'f', 2);
    if (core::g.gblnDecimaleKomma)
        saldo.replace(QLatin1Char('.'), QLatin1Char(','));
    s += core::Padr(saldo, 16);
    // The star marks a document whose StatusOverschrijving is not 0, as MarkOrder leaves it.
    s += doc.statusOverschrijving != 0 ? QStringLiteral("  *") : QStringLiteral("   ");
    s += QStringLiteral("  ");
    // An IBAN runs to 34 characters (a German one to 22): shown whole.
    s += core::Padr(doc.iban.isNullOrEmpty() ? QString() : text(doc.iban), ibanWidth);
    s += QStringLiteral("  ");
    s += doc.info.isNullOrEmpty() ? QString(35, QLatin1Char(' ')) : text(doc.info);
    return s;
}

// Adds the balances whose tick is set at the same index and rounds once at the end, not per
// document. The loop stops at the shorter of the two lists, so a missing tick counts as not
// ticked.
double TickedTotal(const QVector<OpenDocument>& docs, const QVector<bool>& ticks, int decimals)
{
    double t = 0;
    for (int i = 0; i < docs.size() && i < ticks.size(); ++i)
        if (ticks[i])
            t += docs[i].saldo;
    return core::RoundHalfEven(t, decimals);
}

// Returns an empty string when the document may be paid, otherwise the text that refuses it.
QString NegativeRefusal(const OpenDocument& doc)
{
    // Rounded before the test, so a remainder of arithmetic such as -0.001 counts as 0 with two
    // decimals and is let through. A balance of exactly 0 is let through as well.
    if (core::RoundHalfEven(doc.saldo, core::g.gintDecimalen) >= 0)
        return {};
    const QString kind = text(doc.soort).trimmed().toUpper() == QLatin1String("C") ? QStringLiteral("Creditnota") : QStringLiteral("Factuur");
    return QStringLiteral("%1 %2 van %3 (%4): overschrijvingen kunnen geen negatief bedrag hebben. Trek het bedrag in stap 3 af "
                          "van een factuur van dezelfde leverancier.")
        .arg(kind, text(doc.factuurnr), text(doc.naam), core::AmountText(doc.saldo));
}

void StoreSelection(qint64 orderId, const QVector<OpenDocument>& ticked)
{
    // Tested over the whole list before a session is opened, so one negative balance stops the
    // selection without any lock being held.
    for (const OpenDocument& d : ticked)
        if (const QString why = NegativeRefusal(d); !why.isEmpty())
            throw Refused(why);
    // The order's existence and emptiness are tested again inside the session: the screen's list
    // may be old, and two workstations filling the same order would otherwise both add their
    // lines. Any refusal from here on leaves before the commit.
    std::optional<engine::SerialisingRow> lock = PaymentLock();
    engine::PostingSession s(engine::DossierContext::fromProgramState(), lock);
    db::Connection& c = s.connection();
    if (c.scalar(QStringLiteral("SELECT Count(*) FROM CTGroupHeader WHERE CTGroupHeaderId = ?"), {orderId}).toLong() == 0)
        throw Refused(QStringLiteral("De opdracht bestaat niet meer"));
    if (c.scalar(QStringLiteral("SELECT Count(*) FROM CTPaymentInstructionInformation WHERE CTGroupHeaderId = ?"), {orderId})
            .toLong() > 0)
        throw Refused(QStringLiteral("Er bevinden zich reeds geselecteerde facturen in deze opdracht. "));
    for (const OpenDocument& d : ticked) {
        // A document deleted on another workstation since the list was read is refused; held
        // until the commit, so its delete waits for the order.
        try {
            db::requireReferenced(c, QStringLiteral("InkoopboekMaster"), QStringLiteral("InkoopboekMasterID"), d.inkoopboekMasterID,
                                  QStringLiteral("Factuur %1 van %2").arg(text(d.factuurnr), text(d.naam)));
        } catch (const db::Error& e) {
            // Only a missing document becomes a refusal for the user. Other database errors go on
            // unchanged, so a lost connection is not reported as a deleted invoice.
            if (e.number() != db::err::RowNotFound)
                throw;
            throw Refused(e.description());
        }
        // Under the lock: a document another order took since the list was read is refused.
        if (c.scalar(QStringLiteral("SELECT Count(*) FROM CTPaymentInstructionInformation WHERE GrootboekRekeningId = ?"),
                     {d.inkoopboekMasterID})
                .toLong() > 0)
            throw Refused(QStringLiteral("Factuur %1 van %2 zit al in een andere opdracht").arg(text(d.factuurnr), text(d.naam)));
        // The line takes a copy of the supplier's data, so edits in step 3 leave the supplier as
        // it is. Texts are cut to fixed lengths, such as 35 for Info, while Naam and IBAN go in
        // whole. GrootboekRekeningId receives the InkoopboekMasterID, the link that the later
        // steps join on.
        db::insertRow(c, QStringLiteral("CTPaymentInstructionInformation"),
                      {{QStringLiteral("CTGroupHeaderId"), orderId},
                       {QStringLiteral("BTWisoCode"), d.isoCode.isNullOrEmpty() ? db::Value::null() : db::Value(text(d.isoCode).left(2))},
                       {QStringLiteral("BTWnummer"), d.btwnr.isNullOrEmpty() ? db::Value::null() : db::Value(text(d.btwnr).left(20))},
                       {QStringLiteral("Naam"), text(d.naam)},
                       {QStringLiteral("IBAN"), text(d.iban)},
                       {QStringLiteral("BIC"), text(d.bic).left(11)},
                       {QStringLiteral("LandIsoCode2"), d.landCode.isNullOrEmpty() ? db::Value::null() : db::Value(text(d.landCode).left(2))},
                       {QStringLiteral("Adres"), d.adres},
                       {QStringLiteral("Woonplaats"), d.woonplaats},
                       {QStringLiteral("InstructionPriority"), false},
                       {QStringLiteral("Info"), d.info.isNullOrEmpty() ? db::Value::null() : db::Value(text(d.info).left(35))},
                       {QStringLiteral("Bedrag"), d.saldo},
                       {QStringLiteral("GrootboekRekeningId"), d.inkoopboekMasterID}},
                      QStringLiteral("CTPaymentInstructionInformationId"));
    }
    s.step(steps::Lines);
    s.commit();
}

// ---- Step 3 ---------------------------------------------------------------------------------

QVector<PaymentLine> LoadLines(db::Connection& c, qint64 orderId)
{
    // Read by position into an aggregate: the select list and the members of PaymentLine must stay
    // in the same order. Sorting by line ID gives the lines in the order in which StoreSelection
    // inserted them, and CheckLines numbers them by that position.
    QVector<PaymentLine> out;
    db::Recordset rs = c.query(QStringLiteral(
        "SELECT CTPaymentInstructionInformationId, Naam, IBAN, BIC, LandIsoCode2, InstructionPriority, ExecutionDate, Info, Bedrag "
        "FROM CTPaymentInstructionInformation WHERE CTGroupHeaderId = ? ORDER BY CTPaymentInstructionInformationId"), {orderId});
    for (; !rs.eof(); rs.moveNext())
        out << PaymentLine{rs.value(0).toLong(), text(rs.value(1)), rs.value(2), rs.value(3), rs.value(4), rs.value(5),
                           rs.value(6), rs.value(7), rs.value(8)};
    return out;
}

// Changes the lines in place; run it before CheckLines and StoreLines so that both work on the
// same spelling. Null and empty values are skipped and stay as they are, because CheckLines treats
// a null IBAN differently from an empty one.
void NormaliseLines(QVector<PaymentLine>& lines)
{
    auto upper = [](db::Value& v) {
        if (!v.isNullOrEmpty())
            v = v.toString().toUpper();
    };
    // IBAN and BIC read as the grid reads a typed cell: a supplier's IBAN stored with blanks
    // ("BE68 5390 0754 7034") is the same account.
    for (PaymentLine& l : lines) {
        if (!l.iban.isNullOrEmpty())
            l.iban = core::ReadIban(l.iban.toString());
        if (!l.bic.isNullOrEmpty())
            l.bic = core::ReadBic(l.bic.toString());
        upper(l.landIsoCode2);
    }
}

// Rows count from 0 in the code and from 1 for the user, so row 0 reads "lijn 1". Name and column
// go in through one arg call, so a percent sign with a digit in a supplier's name is not taken for
// a placeholder.
QString Where(int row, const QString& naam, const QString& column)
{
    return QStringLiteral("lijn %1 (%2), kolom %3").arg(row + 1).arg(naam, column);
}

namespace {

// Puts the place in the text and also in the row and column members, with the row still counted
// from 0.
Message cellMessage(const QString& what, int row, const QString& naam, const QString& column)
{
    return Message{what + QStringLiteral(": ") + Where(row, naam, column), true, row, column};
}

} // namespace

// Judges one typed cell against the line as it was before the edit, and returns an empty string
// when the entry is accepted. Fields outside the table, such as ExecutionDate, are accepted here
// and left to CheckLines.
QString CellRefusal(const PaymentLine& line, int row, const QString& field, const QString& typed)
{
    // The values of the books a blank would lose: the field, its column and what is asked for.
    struct FromBooks {
        const char* field;
        const char* column;
        const char* ask;
        // A reference into the line passed in, so an entry of this table may not outlive the call.
        const db::Value& before;
    };
    // The field name picks the entry, the column name is what the user reads: Bedrag is shown as
    // Saldo, LandIsoCode2 as Land.
    const FromBooks fields[] = {{"IBAN", "IBAN", "Vul IBAN in", line.iban},
                                {"BIC", "BIC", "Vul BIC in", line.bic},
                                {"LandIsoCode2", "Land", "Vul land in", line.landIsoCode2},
                                {"Info", "Info", "Vul info in", line.info},
                                {"Bedrag", "Saldo", "Vul een bedrag in (0 haalt de lijn uit de opdracht)", line.bedrag}};
    for (const FromBooks& f : fields) {
        if (field != QLatin1String(f.field))
            continue;
        const QString where = Where(row, line.naam, QLatin1String(f.column));
        const QString t = typed.trimmed();
        // A blank is refused only when it would wipe out a value. A cell that was already empty
        // may stay empty here, and CheckLines asks for it later if it is needed.
        if (t.isEmpty() && !f.before.isNullOrEmpty() && !f.before.toString().trimmed().isEmpty())
            return QString::fromUtf8(f.ask) + QStringLiteral(": ") + where;
        if (field == QLatin1String("Bedrag") && !t.isEmpty() && !core::IsNumeric(t))
            return QStringLiteral("Geen geldig bedrag: ") + where;
    }
    return {};
}

// Returns the objections, and an empty list means the order may be stored. The paying account
// comes first, with row -1 because no line is concerned. After that the first line at fault ends
// the check, with two exceptions: a null IBAN is reported together with a missing BIC, and an Info
// that is too long does not stop the loop.
QVector<Message> CheckLines(const QVector<PaymentLine>& lines, const QString& orderIban, const QString& orderBic)
{
    QVector<Message> m;
    if (orderIban.isEmpty() || orderBic.isEmpty()) {
        m << Message{QStringLiteral("Selecteer een financiele instelling"), true, -1, QStringLiteral("OK")};
        return m;
    }
    if (!core::IsValidIBAN(orderIban.trimmed())) {
        m << Message{QStringLiteral("IBAN is foutief"), true, -1, QStringLiteral("OK")};
        return m;
    }
    // The BIC is tested for its form and then against the IBAN, so the IBAN test has to come
    // before it. The lines below follow the same order.
    if (!core::IsBicForm(orderBic.trimmed()) || !core::IsValidBIC(orderBic.trimmed(), orderIban.trimmed())) {
        m << Message{QStringLiteral("BIC is foutief"), true, -1, QStringLiteral("OK")};
        return m;
    }
    for (int i = 0; i < lines.size(); ++i) {
        const PaymentLine& l = lines[i];
        // Both 1 and -1 mean priority and empty means 0. A value such as 2 or 0.5 is refused,
        // since StoreLines keeps only whether it differs from 0.
        const double prio = l.instructionPriority.isNullOrEmpty() ? 0 : core::cDouble(l.instructionPriority);
        if (prio != 0 && std::abs(prio) != 1) {
            m << Message{QStringLiteral("Prioriteit moet 0 zijn (standaard) of (-)1 voor prioritaire overschrijvingen"), false, i};
            return m;
        }
        if (std::abs(prio) == 1 && (l.executionDate.isNullOrEmpty() || l.executionDate.toString().trimmed().isEmpty())) {
            m << Message{QStringLiteral("Voor prioritaire overschrijvingen moet er een uitvoeringsdatum ingevuld zijn"), false, i};
            return m;
        }
        // Two readings are accepted: a value that already is a date, and typed text that
        // Check_Date approves. StoreLines turns such text into a date with the program's date
        // format.
        if (!l.executionDate.isNullOrEmpty() && !l.executionDate.toDate().isValid() && !core::Check_Date(l.executionDate)) {
            m << Message{QStringLiteral("Uitvoer.datum: geen geldige datum"), true, i};
            return m;
        }
        // Has to precede the two amount tests, which convert the value to a number and could not
        // tell a typing error from an amount.
        if (!l.bedrag.isNullOrEmpty() && !core::IsNumeric(l.bedrag)) {
            m << Message{QStringLiteral("Saldo: geen geldig bedrag"), true, i};
            return m;
        }
        if (core::cDouble(l.bedrag) < 0) {
            // Where to go on: a line of 0 leaves the order at OK, so step 2 is not needed again.
            m << Message{QStringLiteral("Overschrijvingen kunnen geen negatief bedrag hebben\r\n%1 (%2): verbeter het bedrag, of zet "
                                        "het op 0 om de lijn uit de opdracht te halen")
                             .arg(l.naam, text(l.info)),
                         true, i};
            return m;
        }
        // Compared after rounding to cents, so 999999999.994 counts as 999999999.99.
        if (core::RoundHalfEven(core::cDouble(l.bedrag), 2) > kLargestAmount) {
            // The bank's file takes no more in one transfer.
            m << Message{QStringLiteral("Saldo: hoogstens 999.999.999,99 per overschrijving"), true, i};
            return m;
        }
        // True only for a database null. In that case the message is added and the BIC is looked
        // at before returning, while an IBAN of blanks returns at once.
        bool ibanNull = l.iban.isNullOrEmpty() && l.iban.isNull();
        const Message noIban = cellMessage(QStringLiteral("Vul IBAN in"), i, l.naam, QStringLiteral("IBAN"));
        if (ibanNull) {
            m << noIban;
        } else if (trimRight(text(l.iban)).isEmpty()) {
            m << noIban;
            return m;
        }
        if (l.bic.isNullOrEmpty() || trimRight(text(l.bic)).isEmpty()) {
            m << cellMessage(QStringLiteral("Vul BIC in"), i, l.naam, QStringLiteral("BIC"));
            return m;
        }
        // A line without an IBAN ends here, because the tests below need one to compare the BIC
        // with.
        if (ibanNull)
            return m;
        // Every line, whichever way its cell was left: the grid tests only cells left by key.
        const QString iban = trimRight(text(l.iban)), bic = trimRight(text(l.bic));
        if (!core::IsValidIBAN(iban)) {
            m << cellMessage(QStringLiteral("IBAN is foutief"), i, l.naam, QStringLiteral("IBAN"));
            return m;
        }
        if (!core::IsBicForm(bic) || !core::IsValidBIC(bic, iban)) {
            m << cellMessage(QStringLiteral("BIC is foutief"), i, l.naam, QStringLiteral("BIC"));
            return m;
        }
        if (l.info.isNullOrEmpty() || trimRight(text(l.info)).isEmpty()) {
            m << cellMessage(QStringLiteral("Vul info in"), i, l.naam, QStringLiteral("Info"));
            return m;
        }
        // The one test without a return: every line with a long Info gets its own message as long
        // as no other objection comes up. Trailing blanks do not count, as StoreLines removes
        // them.
        if (trimRight(text(l.info)).size() > 35)
            m << Message{QStringLiteral("Maximale lengte info : 35 karakters"), true, i};
    }
    return m;
}

// Writes the lines, then the header, then removes the zero lines, all under one commit. The values
// must have passed CheckLines, because nothing is judged again here.
void StoreLines(qint64 orderId, const QVector<PaymentLine>& lines, const QString& orderIban, const QString& orderBic)
{
    engine::PostingSession s(engine::DossierContext::fromProgramState());
    db::Connection& c = s.connection();
    const int dec = s.decimals();
    for (const PaymentLine& l : lines) {
        // Stored as yes or no: 1 and -1 both become true and 0 becomes false, while a null stays
        // null.
        const double prio = l.instructionPriority.isNullOrEmpty() ? 0 : core::cDouble(l.instructionPriority);
        db::Value exec = l.executionDate;
        // Text that is not a date by itself is read in the program's date format. An empty value
        // is written as null by the next test, not as an empty text in a date column.
        if (!exec.isNullOrEmpty() && !exec.toDate().isValid())
            exec = QDate::fromString(exec.toString(), core::g.gstrDatumFormaat);
        if (exec.isEmpty())
            exec = db::Value::null();
        // The amount is rounded to the session's decimals before it is written. The delete at the
        // end depends on that: with two decimals 0.004 is stored as 0 and its line goes, where the
        // unrounded value would have stayed.
        db::updateRow(c, QStringLiteral("CTPaymentInstructionInformation"), l.id,
                      {{QStringLiteral("IBAN"), trimRight(text(l.iban))},
                       {QStringLiteral("BIC"), trimRight(text(l.bic))},
                       {QStringLiteral("LandIsoCode2"), l.landIsoCode2.isNullOrEmpty() ? db::Value::null() : db::Value(text(l.landIsoCode2).left(2))},
                       {QStringLiteral("InstructionPriority"), l.instructionPriority.isNull() ? db::Value::null() : db::Value(prio != 0)},
                       {QStringLiteral("ExecutionDate"), exec},
                       {QStringLiteral("Info"), trimRight(text(l.info))},
                       {QStringLiteral("Bedrag"), core::RoundHalfEven(core::cDouble(l.bedrag), dec)}},
                      QStringLiteral("CTPaymentInstructionInformationId"));
    }
    s.step(steps::Lines);
    // The company data are read afresh, so a change of address since CreateOrder reaches the
    // order. A country that cannot be derived leaves the stored one in place.
    db::RowValues h = companyData(c, true);
    h << db::ColumnValue{QStringLiteral("IBAN"), orderIban.trimmed()} << db::ColumnValue{QStringLiteral("BIC"), orderBic.trimmed()};
    db::updateRow(c, QStringLiteral("CTGroupHeader"), orderId, h, QStringLiteral("CTGroupHeaderId"));
    s.step(steps::Header);
    // Only this order's lines: another order's zero line may still be under edit there.
    c.execute(QStringLiteral("DELETE FROM CTPaymentInstructionInformation WHERE CTGroupHeaderId = ? AND Bedrag = 0"), {orderId});
    s.step(steps::ZeroLines);
    s.commit();
}

// Sums the amounts as they stand in the list and rounds once at the end; an empty list gives 0.
double LinesTotal(const QVector<PaymentLine>& lines, int decimals)
{
    double t = 0;
    for (const PaymentLine& l : lines)
        t += core::cDouble(l.bedrag);
    return core::RoundHalfEven(t, decimals);
}

// Journals that can serve as paying account: ID 9 or higher, with both IBAN and BIC filled in. The
// COALESCE makes null and empty text fail the test alike.
QVector<Journal> FinancialJournals(db::Connection& c)
{
    QVector<Journal> out;
    db::Recordset rs = c.query(QStringLiteral(
        "SELECT DagboekenID, IBAN, BIC, Code FROM Dagboeken WHERE DagboekenID >= 9 AND COALESCE(IBAN, '') <> '' "
        "AND COALESCE(BIC, '') <> '' ORDER BY DagboekenID"));
    for (; !rs.eof(); rs.moveNext())
        out << Journal{rs.value(0).toLong(), text(rs.value(1)), text(rs.value(2)), text(rs.value(3))};
    return out;
}

// Finds the journal by ID alone, without the conditions of FinancialJournals, so its IBAN and BIC
// may come back empty.
std::optional<Journal> JournalById(db::Connection& c, qint64 id)
{
    db::Recordset rs = c.query(QStringLiteral("SELECT DagboekenID, IBAN, BIC, Code FROM Dagboeken WHERE DagboekenID = ?"), {id});
    if (rs.eof())
        return std::nullopt;
    return Journal{rs.value(0).toLong(), text(rs.value(1)), text(rs.value(2)), text(rs.value(3))};
}

// Finds the journal that belongs to an order's stored account. Both codes must match character for
// character, so an IBAN written with blanks does not match one without. When two journals share an
// account, the one with the lowest ID is returned.
std::optional<Journal> JournalOfAccount(db::Connection& c, const QString& iban, const QString& bic)
{
    if (iban.isEmpty())
        return std::nullopt;
    for (const Journal& j : FinancialJournals(c))
        if (j.iban == iban && j.bic == bic)
            return j;
    return std::nullopt;
}

// ---- What each step did ---------------------------------------------------------------------

namespace {

QString invoices(int n)
{
    return n == 1 ? QStringLiteral("1 factuur") : QStringLiteral("%1 facturen").arg(n);
}

} // namespace

QString CreatedMessage(const QString& info)
{
    QString name = info;
    name.remove(QLatin1Char('/'));
    return QStringLiteral("Opdracht \"%1\" is aangemaakt. Duid in stap 2 de facturen aan die ze betaalt.").arg(name.trimmed());
}

// An empty selection gets a text of its own. Otherwise the balances are summed and rounded once,
// the same way as in TickedTotal.
QString SelectedMessage(const QVector<OpenDocument>& ticked, int decimals)
{
    if (ticked.isEmpty())
        return QStringLiteral("Geen factuur aangeduid: de opdracht blijft leeg.");
    double t = 0;
    for (const OpenDocument& d : ticked)
        t += d.saldo;
    return QStringLiteral("%1 voor %2 in de opdracht. Kijk in stap 3 IBAN en BIC na.")
        .arg(invoices(int(ticked.size())), core::AmountText(core::RoundHalfEven(t, decimals)));
}

QString StoredMessage(const QVector<PaymentLine>& lines, int decimals)
{
    int paid = 0;
    // The comparison adds 1 or 0, so lines that round to zero are not counted: 100, 50 and 0 give
    // "2 facturen". Those are the lines StoreLines removes.
    for (const PaymentLine& l : lines)
        paid += core::RoundHalfEven(core::cDouble(l.bedrag), decimals) != 0;
    return QStringLiteral("De opdracht is opgeslagen: %1 voor %2. Druk in stap 4 de controlelijst af.")
        .arg(invoices(paid), core::AmountText(LinesTotal(lines, decimals)));
}

// ---- Step 4 ---------------------------------------------------------------------------------

QString CheckListSql()
{
    // Takes the order ID as its one parameter. The inner joins list a line only while its document
    // and that document's supplier exist. Lines are grouped by supplier name, and by line ID
    // within the same name.
    return QStringLiteral(
        "SELECT InkoopboekMaster.Soort, InkoopboekMaster.Datum, InkoopboekMaster.Factuurnr, InkoopboekMaster.Vervaldag, "
        "CTPaymentInstructionInformation.Naam, CTPaymentInstructionInformation.IBAN, CTPaymentInstructionInformation.BIC, "
        "CTPaymentInstructionInformation.LandIsoCode2, CTPaymentInstructionInformation.InstructionPriority, "
        "CTPaymentInstructionInformation.ExecutionDate, CTPaymentInstructionInformation.Info, CTPaymentInstructionInformation.Bedrag, "
        "Leveranciers.StrippedNaam, Leveranciers.Refnr FROM Leveranciers INNER JOIN (CTPaymentInstructionInformation INNER JOIN "
        "InkoopboekMaster ON CTPaymentInstructionInformation.GrootboekRekeningId = InkoopboekMaster.InkoopboekMasterID) ON "
        "Leveranciers.LeveranciersID = InkoopboekMaster.LeveranciersID WHERE CTGroupHeaderId = ? "
        "ORDER BY StrippedNaam, CTPaymentInstructionInformationId");
}

// ---- Step 5 ---------------------------------------------------------------------------------

Handoff PrepareHandoff(db::Connection& c, qint64 orderId, const QDate& today)
{
    Handoff h;
    db::Recordset rs = c.query(QStringLiteral("SELECT IBAN, BIC, Info FROM CTGroupHeader WHERE CTGroupHeaderId = ?"), {orderId});
    if (rs.eof()) {
        h.refusal = QStringLiteral("De opdracht bestaat niet meer");
        return h;
    }
    if (text(rs.value("IBAN")).isEmpty() || text(rs.value("BIC")).isEmpty()) {
        h.refusal = QStringLiteral("Vul eerst IBAN en BIC van opdrachtgever in");
        return h;
    }
    h.info = text(rs.value("Info"));
    const db::Dialect d = c.dialect();
    // Looks for lines whose document has been deleted, which the left join shows as a null ID, or
    // is no longer open. Lines with amount 0 are passed over, so setting the amount to 0 in step 3
    // is a way out. Only the first document found is named.
    db::Recordset gone = c.query(
        QStringLiteral("SELECT L.Naam, L.Info FROM CTPaymentInstructionInformation L LEFT JOIN InkoopboekMaster M ON "
                       "M.InkoopboekMasterID = L.GrootboekRekeningId WHERE L.CTGroupHeaderId = ? AND L.Bedrag <> 0 AND "
                       "(M.InkoopboekMasterID IS NULL OR NOT (")
            + d.isTrue(QStringLiteral("M.Openstaand")) + QStringLiteral(")) ORDER BY L.CTPaymentInstructionInformationId"),
        {orderId});
    if (!gone.eof()) {
        h.refusal = QStringLiteral("%1 (%2): factuur niet meer openstaand; zet het bedrag op 0 in stap 3")
                        .arg(text(gone.value("Naam")), text(gone.value("Info")));
        return h;
    }
    try {
        h.notes = Adjustments(c, orderId, today);
        // Another overload than the StoredMessage of step 3: this one looks up the message the
        // order was already written with. Without one, msgId stays empty and HandoffMessage leaves
        // out the remark about a repeat.
        if (const auto b = StoredMessage(c, orderId)) {
            h.msgId = b->msgId;
            h.written = b->aangemaakt;
        }
    } catch (const Refused& e) {
        h.refusal = e.description();
    }
    return h;
}

// Puts the file name and folder first, then the remark about an earlier writing if there is a
// msgId, then each note on a line of its own.
QString HandoffMessage(const Handoff& h, const QString& folder)
{
    QString m = OutputFileName(h.info) + QStringLiteral(" is aangemaakt in de map ") + folder;
    if (!h.msgId.isEmpty())
        m += QStringLiteral("\r\nDeze opdracht werd al geschreven op %1 om %2; het bestand is hetzelfde bericht (%3), zodat de bank "
                            "een tweede opname weigert.")
                 .arg(h.written.date().toString(QStringLiteral("dd-MM-yyyy")), h.written.time().toString(QStringLiteral("HH:mm:ss")), h.msgId);
    for (const QString& n : h.notes)
        m += QStringLiteral("\r\n") + n;
    return m;
}

// The order of the arguments is fixed: "0", the order ID and, only if there is one, the folder.
// One leading slash or backslash is taken off, so "\map" is passed as "map", and a folder of just
// a slash is left out altogether.
QStringList GeneratorArguments(qint64 orderId, const QString& dossierMap)
{
    QStringList a{QStringLiteral("0"), QString::number(orderId)};
    QString sub = dossierMap;
    if (sub.startsWith(QLatin1Char('\\')) || sub.startsWith(QLatin1Char('/')))
        sub.remove(0, 1);
    if (!sub.isEmpty())
        a << sub;
    return a;
}

// The description goes into the name as stored, with only its outer blanks removed, so it relies
// on CleanDescription having been applied in CreateOrder. "maart" gives "CreditTransfermaart.xml".
QString OutputFileName(const QString& info)
{
    return QStringLiteral("CreditTransfer") + info.trimmed() + QStringLiteral(".xml");
}

// Sets the status on every document that still has a line in the order, which shows as the star in
// SelectionLine. Running it again changes nothing more, and an order without lines marks no
// document.
void MarkOrder(qint64 orderId)
{
    engine::PostingSession s(engine::DossierContext::fromProgramState());
    s.connection().execute(QStringLiteral(
                               "UPDATE InkoopboekMaster SET StatusOverschrijving = 1 WHERE InkoopboekMasterID IN (SELECT "
                               "GrootboekRekeningId FROM CTPaymentInstructionInformation WHERE CTGroupHeaderId = ?)"),
                           {orderId});
    s.step(steps::Status);
    s.commit();
}

} // namespace sepa
