/*
 * Turns typed investment fields into a depreciation schedule and keeps both in the database.
 * ComputeFor reads the fields, adds the fiscal years and, for an investment from an invoice, the
 * document's year and date, and leaves the arithmetic to ComputeSchedule. For a save,
 * CheckStoreFields comes first, FromCoordinates builds the record, and StoreInvestment writes it
 * with the schedule rows. Reading functions take a plain connection; writing ones take a posting
 * session, name each step before its statements run, and leave the commit to the caller.
 */
#include "journals/investments/Register.h"

#include "core/Amount.h"
#include "core/Journals.h"
#include "core/posting/Session.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"

namespace investments {

using core::Money;
using core::RoundPolicy;

namespace {

// Amounts that are computed, loaded, stored or compared here pass through this one rounding, so
// equal amounts stay equal. Half-even at two decimals turns 0.125 into 0.12 and 0.375 into 0.38.
Money money(double x, int decimals)
{
    return Money::fromDouble(x, decimals, RoundPolicy::HalfEven);
}

db::Error unreadable(const QString& what)
{
    return db::Error(13, QStringLiteral("Type komt niet overeen: ") + what);
}

} // namespace

QVector<FiscalYear> ReadFiscalYears(db::Connection& c)
{
    QVector<FiscalYear> out;
    // The left join keeps a year that has no months yet: it comes back with a count of 0 and null
    // first and last months.
    db::Recordset rs = c.query(QStringLiteral(
        "SELECT Boekjaren.Boekjaar, COUNT(Boekmaanden.BoekmaandenID) AS Maanden, MIN(Boekmaanden.Boekmaand) AS Eerste, "
        "MAX(Boekmaanden.Boekmaand) AS Laatste FROM Boekjaren LEFT JOIN Boekmaanden ON Boekmaanden.BoekjarenID = Boekjaren.BoekjarenID "
        "GROUP BY Boekjaren.Boekjaar ORDER BY Boekjaren.Boekjaar"));
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        FiscalYear y;
        y.boekjaar = rs.value(0).toInt();
        y.maanden = rs.value(1).toInt();
        y.eersteMaand = rs.value(2).toDate();
        y.laatsteMaand = rs.value(3).toDate();
        out.push_back(y);
    }
    return out;
}

std::optional<DocumentYear> ReadDocumentYear(db::Connection& c, qint32 inkoopboekMasterID)
{
    db::Recordset rs = c.query(QStringLiteral("SELECT Boekjaren.Boekjaar, InkoopboekMaster.Datum FROM (InkoopboekMaster "
                                              "INNER JOIN Boekmaanden ON InkoopboekMaster.BoekmaandenID = Boekmaanden.BoekmaandenID) "
                                              "INNER JOIN Boekjaren ON Boekmaanden.BoekjarenID = Boekjaren.BoekjarenID "
                                              "WHERE InkoopboekMaster.InkoopboekMasterID = ?"),
                               {inkoopboekMasterID});
    // The inner joins give no row when the invoice, its booking month or that month's year is
    // missing, so all three cases end as nullopt.
    if (rs.recordCount() == 0)
        return std::nullopt;
    rs.moveFirst();
    DocumentYear d;
    d.year.boekjaar = rs.value(0).toInt();
    d.datum = rs.value(1).toDate();
    // The query gives only the year number. The matching entry from ReadFiscalYears replaces it to
    // add the month count and the first and last month, which the pro rata calculation receives
    // through ComputeFor.
    for (const FiscalYear& y : ReadFiscalYears(c))
        if (y.boekjaar == d.year.boekjaar)
            d.year = y;
    return d;
}

bool IsFixedAssetAccount(const QString& rekeningnr)
{
    // read as a number: leading blanks and zeros do not count
    const QString t = rekeningnr.trimmed();
    // " 0210" is trimmed, its zero skipped, and the 2 makes it a fixed asset account; "1200" is
    // not. Empty text or only zeros runs off the end and gives false.
    int i = 0;
    while (i < t.size() && t[i] == QLatin1Char('0'))
        ++i;
    return i < t.size() && t[i] == QLatin1Char('2');
}

std::optional<Basis> ReadBasis(const Coordinates& k)
{
    Basis b;
    if (k.berekeningsmethode == 0) {
        // Unreadable years give no basis at all, which ComputeFor reports as an error.
        const std::optional<qint32> n = core::ReadWholeNumber(k.aantalJaar);
        if (!n)
            return std::nullopt;
        b.aantalJaar = *n;
    } else {
        b.percentage = true;
        // Unlike the years, a percentage that does not read becomes 0, so ComputeFor never throws
        // for it.
        b.percent = core::ReadAmount(k.percentage).value_or(0);
    }
    return b;
}

bool EndsSilently(const Coordinates& k)
{
    const std::optional<Basis> b = ReadBasis(k);
    // Unreadable years are not a zero basis, so they fall through to the account test. On a class
    // 2 account the result is then false, and ComputeFor gets to raise its error. On another
    // account the result is true, whereas ComputeFor throws before it looks at the account, so the
    // order in which a caller asks the two matters.
    if (b && b->isZero())
        return true;
    return !IsFixedAssetAccount(k.rekeningnr);
}

Schedule ComputeFor(db::Connection& c, const Coordinates& k, int decimals, const std::optional<ProRata>& proRata, int* startjaar)
{
    const std::optional<Basis> b = ReadBasis(k);
    if (!b)
        throw unreadable(QStringLiteral("Aantal jaar"));
    // This comes before the acquisition value is read, so an unreadable value raises no error
    // here. The result is an empty schedule and `startjaar` is left unwritten; a caller must not
    // take that for a computed schedule, because storing it would delete the existing rows.
    if (b->isZero() || !IsFixedAssetAccount(k.rekeningnr))
        return {};
    const std::optional<double> v = core::ReadAmount(k.aanschafwaarde);
    if (!v)
        throw unreadable(QStringLiteral("Aanschafwaarde"));
    ScheduleInput in;
    in.aanschafwaarde = money(*v, decimals);
    // Only 1 selects the declining method; any other number is treated as linear, as in
    // FromCoordinates.
    in.methode = k.methode == 1 ? Methode::Degressief : Methode::Lineair;
    in.basis = *b;
    const QVector<FiscalYear> years = ReadFiscalYears(c);
    // An investment on its own starts in the typed year. With a document the typed year is not
    // read at all, so an unreadable one does no harm there.
    if (k.inkoopboekMasterID.isNullOrEmpty()) {
        const std::optional<qint32> s = core::ReadWholeNumber(k.aanschafboekjaar);
        if (!s)
            throw unreadable(QStringLiteral("Aanschafboekjaar"));
        in.startjaar = *s;
        if (k.proRata) {
            // The dialog's answer counts only when pro rata is ticked. It must then be present
            // with a fiscal year of at least one day, since the days serve as a divisor.
            if (!proRata || proRata->dagenBoekjaar <= 0)
                throw db::Error(11, QStringLiteral("Deling door nul"));
            in.proRata = proRata;
        }
    } else {
        const std::optional<DocumentYear> d = ReadDocumentYear(c, qint32(k.inkoopboekMasterID.toLong()));
        // Also reached when the invoice still exists but its booking month or year does not,
        // because ReadDocumentYear returns nullopt for both.
        if (!d)
            throw db::Error(3021, QStringLiteral("Geen huidig record: de factuur van de investering bestaat niet meer"));
        in.startjaar = d->year.boekjaar;
        if (k.proRata) {
            // The share follows from the invoice date within its fiscal year; the `proRata`
            // argument is ignored on this path. An empty result ends in the same division error as
            // an unusable dialog answer.
            in.proRata = ProRataForDocument(d->datum, d->year);
            if (!in.proRata)
                throw db::Error(11, QStringLiteral("Deling door nul"));
        }
    }
    // Set only after the inputs have passed, so an error above leaves the caller's variable as it
    // was.
    if (startjaar)
        *startjaar = in.startjaar;
    return ComputeSchedule(in, years);
}

QStringList CheckStoreFields(const Coordinates& k, const QString& omschrijving)
{
    // The checks do not stop at the first failure, so the user sees the messages together. An
    // empty list means the fields can be stored.
    QStringList out;
    if (!core::ReadWholeNumber(k.rekeningnr))
        out << QStringLiteral("Rekeningnr: niet leeg ");
    if (omschrijving.trimmed().isEmpty())
        out << QStringLiteral("Omschrijving: niet leeg ");
    if (!core::ReadAmount(k.aanschafwaarde))
        out << QStringLiteral("Aanschafwaarde: niet leeg en numerisch");
    if (!core::ReadWholeNumber(k.aanschafboekjaar))
        out << QStringLiteral("Aanschafjaar: niet leeg en numerisch");
    // Only the field of the chosen basis is checked: with a percentage basis an empty number of
    // years gives no message, and the other way round.
    if (k.berekeningsmethode == 1 && !core::ReadAmount(k.percentage))
        out << QStringLiteral("Percentage: niet leeg en numerisch");
    if (k.berekeningsmethode == 0 && !core::ReadWholeNumber(k.aantalJaar))
        out << QStringLiteral("Aantal jaar: niet leeg en numerisch");
    return out;
}

Investment FromCoordinates(const Coordinates& k, const QString& omschrijving, const db::Value& rekeningenID, int decimals)
{
    // The key stays 0 and the invoice line stays unset. To save an existing investment the caller
    // fills in investeringenID afterwards, otherwise StoreInvestment inserts a second one.
    Investment inv;
    inv.inkoopboekMasterID = k.inkoopboekMasterID;
    inv.rekeningenID = rekeningenID;
    // Longer descriptions are cut without a message: of 60 characters the last 10 are lost.
    inv.omschrijving = omschrijving.left(50);
    // Text that does not read becomes 0 here instead of an error, as do the year and the basis
    // below. That is why the field checks have to run first.
    inv.aanschafwaarde = money(core::ReadAmount(k.aanschafwaarde).value_or(0), decimals).toDouble();
    inv.aanschafboekjaar = core::ReadWholeNumber(k.aanschafboekjaar).value_or(0);
    inv.methode = k.methode == 1 ? 1 : 0;
    // One of the two basis columns is null, never 0. DepreciationQuery looks for investments
    // without a basis by testing either column for 0, and a null does not match, so the unused
    // column cannot put an investment in that group.
    if (k.berekeningsmethode == 1) {
        inv.aantalJaar = db::Value::null();
        inv.percentage = core::ReadAmount(k.percentage).value_or(0);
    } else {
        inv.aantalJaar = core::ReadWholeNumber(k.aantalJaar).value_or(0);
        inv.percentage = db::Value::null();
    }
    inv.proRata = k.proRata;
    return inv;
}

Schedule LoadSchedule(db::Connection& c, qint32 investeringenID, int decimals)
{
    Schedule out;
    if (investeringenID == 0)
        return out;
    // The key settles the order of rows that share a year. StoreInvestment reads the stored keys
    // in this same order, so a loaded schedule that is stored back meets its own rows.
    db::Recordset rs = c.query(QStringLiteral("SELECT Boekjaar, Boekwaarde, Afschrijvingswaarde, Restwaarde FROM Afschrijvingen "
                                              "WHERE InvesteringenID = ? ORDER BY Boekjaar, AfschrijvingenID"),
                               {investeringenID});
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        out.push_back({rs.value(0).toInt(), money(rs.value(1).toDouble(), decimals), money(rs.value(2).toDouble(), decimals),
                       money(rs.value(3).toDouble(), decimals)});
    return out;
}

qint32 StoreInvestment(engine::PostingSession& s, const Investment& inv, const Schedule& rows)
{
    db::Connection& c = s.connection();
    const int dec = s.decimals();
    s.step(steps::Investering);
    // The order must match the first eight columns of both statements below. The insert adds the
    // invoice and line keys after them, the update adds the investment's key. An update therefore
    // leaves the link to the invoice as it was stored.
    const db::Params values{inv.rekeningenID,
                            inv.omschrijving,
                            money(inv.aanschafwaarde, dec).toDouble(),
                            inv.aanschafboekjaar,
                            inv.methode,
                            inv.aantalJaar,
                            inv.percentage,
                            inv.proRata ? s.dialect().trueValue() : 0};
    qint32 id = inv.investeringenID;
    // A key of 0 means a new investment, and the generated key is needed at once for the schedule
    // rows below.
    if (id == 0) {
        db::Params p = values;
        p << inv.inkoopboekMasterID << inv.inkoopboekDetailID;
        id = qint32(c.insertReturningKey(QStringLiteral("INSERT INTO Investeringen (RekeningenID, Omschrijving, Aanschafwaarde, "
                                                        "Aanschafboekjaar, Methode, AantalJaar, Percentage, ProRata, "
                                                        "InkoopboekMasterID, InkoopboekDetailID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                                         p, QStringLiteral("InvesteringenID")));
    } else {
        db::Params p = values;
        p << id;
        // Counted: a delete on another workstation that went first leaves nothing to update,
        // and its row's lock orders two saves of one investment before either reads the schedule.
        if (c.execute(QStringLiteral("UPDATE Investeringen SET RekeningenID = ?, Omschrijving = ?, Aanschafwaarde = ?, Aanschafboekjaar = ?, "
                                     "Methode = ?, AantalJaar = ?, Percentage = ?, ProRata = ? WHERE InvesteringenID = ?"),
                      p)
            == 0)
            throw db::Error(3021, QStringLiteral("Geen huidig record: de investering bestaat niet meer"));
    }

    s.step(steps::Afschrijvingen);
    // The keys are collected in full first, and the inner block ends the recordset before the same
    // table is written.
    QVector<qint64> stored;
    {
        db::Recordset rs = c.query(QStringLiteral("SELECT AfschrijvingenID FROM Afschrijvingen WHERE InvesteringenID = ? "
                                                  "ORDER BY Boekjaar, AfschrijvingenID"),
                                   {id});
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            stored << rs.value(0).toLong();
    }
    // Rows are paired by position, not by year. With 3 stored and 5 new rows, three are updated
    // and two inserted; with 5 stored and 3 new, three are updated and the last two deleted. An
    // updated row keeps its key even when its year changes.
    for (int k = 0; k < rows.size(); ++k) {
        const ScheduleRow& r = rows[k];
        const db::Params v{r.boekjaar, r.boekwaarde.toDouble(), r.afschrijvingswaarde.toDouble(), r.restwaarde.toDouble()};
        if (k < stored.size()) {
            db::Params p = v;
            p << stored[k];
            c.execute(QStringLiteral("UPDATE Afschrijvingen SET Boekjaar = ?, Boekwaarde = ?, Afschrijvingswaarde = ?, Restwaarde = ? "
                                     "WHERE AfschrijvingenID = ?"),
                      p);
        } else {
            db::Params p{id};
            p += v;
            c.execute(QStringLiteral("INSERT INTO Afschrijvingen (InvesteringenID, Boekjaar, Boekwaarde, Afschrijvingswaarde, Restwaarde) "
                                     "VALUES (?, ?, ?, ?, ?)"),
                      p);
        }
    }
    // With an empty `rows` this loop starts at 0 and removes the whole stored schedule. A caller
    // that wants to keep it passes the rows from LoadSchedule.
    for (int k = int(rows.size()); k < stored.size(); ++k)
        c.execute(QStringLiteral("DELETE FROM Afschrijvingen WHERE AfschrijvingenID = ?"), {stored[k]});
    return id;
}

QString DeleteInvestmentQuestion(db::Connection& c, qint32 id, int decimals)
{
    db::Recordset rs = c.query(QStringLiteral("SELECT Investeringen.Omschrijving, Rekeningen.Rekeningnr, Investeringen.Aanschafwaarde FROM "
                                              "Investeringen LEFT JOIN Rekeningen ON Rekeningen.RekeningenID = Investeringen.RekeningenID "
                                              "WHERE Investeringen.InvesteringenID = ?"),
                               {id});
    // An investment that has already gone gives an error instead of a question about nothing.
    if (rs.eof())
        throw db::Error(db::err::RowNotFound, QStringLiteral("Deze investering bestaat niet meer"));
    const qint64 n = c.scalar(QStringLiteral("SELECT COUNT(*) FROM Afschrijvingen WHERE InvesteringenID = ?"), {id}).toLong();
    const QString naam = rs.value(0).toString().trimmed();
    // The space belongs to the name, so "Laptop" gives "Investering Laptop (rekening" and an empty
    // description gives "Investering (rekening" without a double space. The texts are filled in
    // together, so a "%2" inside a description is left as it is.
    return QStringLiteral("Investering %1(rekening %2, aanschafwaarde %3) wordt verwijderd, %4.\r\nDoorgaan (Uitvoeren)")
        .arg(naam.isEmpty() ? QString() : naam + QLatin1Char(' '), rs.value(1).toString().trimmed(),
             core::AmountText(rs.value(2).toDouble(), decimals),
             core::CountText(n, QStringLiteral("rij van de afschrijvingstabel"), QStringLiteral("rijen van de afschrijvingstabel")));
}

void DeleteInvestment(engine::PostingSession& s, qint32 investeringenID)
{
    db::Connection& c = s.connection();
    // The schedule rows go before the investment they refer to, so no row is left pointing to a
    // missing investment between the two statements.
    s.step(steps::Afschrijvingen);
    c.execute(QStringLiteral("DELETE FROM Afschrijvingen WHERE InvesteringenID = ?"), {investeringenID});
    s.step(steps::Investering);
    c.execute(QStringLiteral("DELETE FROM Investeringen WHERE InvesteringenID = ?"), {investeringenID});
}

void DeleteDocumentInvestments(engine::PostingSession& s, qint32 inkoopboekMasterID)
{
    db::Connection& c = s.connection();
    s.step(steps::Afschrijvingen);
    // The order matters here: the subselect finds the schedule rows through Investeringen. If the
    // investments were deleted first it would find none, and their rows would stay behind.
    c.execute(QStringLiteral("DELETE FROM Afschrijvingen WHERE InvesteringenID IN "
                             "(SELECT InvesteringenID FROM Investeringen WHERE InkoopboekMasterID = ?)"),
              {inkoopboekMasterID});
    s.step(steps::Investering);
    c.execute(QStringLiteral("DELETE FROM Investeringen WHERE InkoopboekMasterID = ?"), {inkoopboekMasterID});
}

void DeleteOrphanSchedules(engine::PostingSession& s)
{
    s.step(steps::Afschrijvingen);
    // No document key limits this: it removes every schedule row in the table whose investment is
    // gone. It has to run after the investments themselves are deleted, because until then their
    // rows still have a parent and are kept.
    s.connection().execute(QStringLiteral("DELETE FROM Afschrijvingen WHERE NOT EXISTS "
                                          "(SELECT 1 FROM Investeringen WHERE Investeringen.InvesteringenID = Afschrijvingen.InvesteringenID)"));
}

QStringList StaleSchedules(db::Connection& c, qint32 inkoopboekMasterID, int decimals)
{
    // The subselects pick one row per investment, that of the earliest year and, when that year
    // occurs twice, the one with the lowest key. The inner join leaves out investments without a
    // schedule, as there is nothing to be out of date.
    db::Recordset rs = c.query(
        QStringLiteral("SELECT Investeringen.Omschrijving, Rekeningen.Rekeningnr, Investeringen.Aanschafwaarde, Afschrijvingen.Boekwaarde "
                       "FROM (Investeringen INNER JOIN Afschrijvingen ON Afschrijvingen.InvesteringenID = Investeringen.InvesteringenID) "
                       "LEFT JOIN Rekeningen ON Rekeningen.RekeningenID = Investeringen.RekeningenID "
                       "WHERE Investeringen.InkoopboekMasterID = ? AND Afschrijvingen.AfschrijvingenID = "
                       "(SELECT MIN(a.AfschrijvingenID) FROM Afschrijvingen a WHERE a.InvesteringenID = Investeringen.InvesteringenID "
                       "AND a.Boekjaar = (SELECT MIN(b.Boekjaar) FROM Afschrijvingen b WHERE b.InvesteringenID = Investeringen.InvesteringenID)) "
                       "ORDER BY Investeringen.InvesteringenID"),
        {inkoopboekMasterID});
    QStringList out;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        // The first row's book value should equal the acquisition value. If a line went from 1000
        // to 1200 after the schedule was made, 1200 is compared with 1000 and the investment is
        // reported. Rounding both sides first keeps stray binary fractions from counting as a
        // change.
        if (money(rs.value(2).toDouble(), decimals) == money(rs.value(3).toDouble(), decimals))
            continue;
        const QString name = rs.value(0).toString().trimmed();
        out << (name.isEmpty() ? rs.value(1).toString() : name);
    }
    return out;
}

db::Recordset LoadInvestments(db::Connection& c)
{
    // The left joins keep an investment without an account or a document in the list; its account
    // fields or date are then null.
    return c.query(QStringLiteral(
        "SELECT Investeringen.InvesteringenID, Investeringen.InkoopboekMasterID, Investeringen.InkoopboekDetailID, "
        "Investeringen.RekeningenID, Rekeningen.Rekeningnr, Rekeningen.Omschrijving AS RekeningenOmschrijving, "
        "Investeringen.Omschrijving, Investeringen.Aanschafwaarde, Investeringen.Aanschafboekjaar, Investeringen.Methode, "
        "Investeringen.AantalJaar, Investeringen.Percentage, Investeringen.ProRata, InkoopboekMaster.Datum "
        "FROM (Investeringen LEFT JOIN Rekeningen ON Investeringen.RekeningenID = Rekeningen.RekeningenID) "
        "LEFT JOIN InkoopboekMaster ON Investeringen.InkoopboekMasterID = InkoopboekMaster.InkoopboekMasterID "
        "ORDER BY Rekeningen.Rekeningnr, Investeringen.Aanschafboekjaar, Investeringen.InvesteringenID"));
}

} // namespace investments

namespace investments {

db::Recordset LoadInvoiceLines(db::Connection& c, qint32 id)
{
    // Lines without an investment are returned as well, with a null InvesteringenID. A line that
    // several investments refer to comes back once for each of them, so rows are not always unique
    // per line.
    return c.query(QStringLiteral(
                       "SELECT InkoopboekDetail.InkoopboekDetailID, InkoopboekDetail.InkoopboekMasterID, InkoopboekDetail.RekeningenID, "
                       "Rekeningen.Rekeningnr, Rekeningen.Omschrijving AS RekeningenOmschrijving, InkoopboekDetail.Bedrag, "
                       "Investeringen.InvesteringenID, Investeringen.Omschrijving, Investeringen.Aanschafboekjaar, Investeringen.Methode, "
                       "Investeringen.AantalJaar, Investeringen.Percentage, Investeringen.ProRata, InkoopboekMaster.Datum "
                       "FROM ((InkoopboekDetail LEFT JOIN Rekeningen ON InkoopboekDetail.RekeningenID = Rekeningen.RekeningenID) "
                       "LEFT JOIN Investeringen ON InkoopboekDetail.InkoopboekDetailID = Investeringen.InkoopboekDetailID) "
                       "LEFT JOIN InkoopboekMaster ON InkoopboekDetail.InkoopboekMasterID = InkoopboekMaster.InkoopboekMasterID "
                       "WHERE InkoopboekDetail.InkoopboekMasterID = ? ORDER BY InkoopboekDetail.InkoopboekDetailID"),
                   {id});
}

} // namespace investments
