/*
 * Writes the SELECT statements behind the journal printouts, each as a text with its parameters.
 * The print queries list entry lines, the centralisation queries sum debit and credit per account,
 * and FinancialNetQuery() sums per account group. Helpers supply the shared parts: the range or
 * day conditions, the CASE expressions and the tables of a book. Parameters are matched to
 * question marks by position, so text and values must be added in the same order, also across the
 * two halves of a union. The dialect is asked where the two engines need different text.
 */
#include "journals/printouts/Queries.h"

#include "core/DateControls.h"
#include "platform/db/Dialect.h"

namespace printouts {

namespace {

// cond ? a : b. CASE on both engines: the file engine evaluates it inline, where its IIf is a
// function called with all three arguments for every row.
QString iif(const db::Dialect&, const QString& cond, const QString& a, const QString& b)
{
    // A condition that is NULL takes b. The three texts are put in at one go, so a nested CASE can
    // be passed as a or b.
    return QStringLiteral("CASE WHEN %1 THEN %2 ELSE %3 END").arg(cond, a, b);
}

// An amount below 0 as a positive number, else 0; an amount of 0 or more, else 0.
QString belowZero(const db::Dialect& d, const QString& x) { return iif(d, x + QStringLiteral(" < 0"), QStringLiteral("-") + x, QStringLiteral("0")); }
// For -25 belowZero() gives 25 and this gives 0; for 40 they give 0 and 40. x has to be a single
// column: the minus sign is put before the text, so of a sum it would turn the first term only.
QString zeroOrAbove(const db::Dialect& d, const QString& x) { return iif(d, x + QStringLiteral(" < 0"), QStringLiteral("0"), x); }

// A number as text, so that both branches of a server CASE have one type.
QString asText(const db::Dialect& d, const QString& expr)
{
    return d.isServer() ? QStringLiteral("CAST(%1 AS varchar)").arg(expr) : expr;
}

// Filled by position in tablesOf(); a swap of two texts compiles and gives a wrong join. partyKey,
// rateKey and codesKey each name a column that exists on both sides of their join.
struct Tables {
    QString master, detail, masterKey, party, partyKey, rateRows, rateKey, codes, codesKey;
};

Tables tablesOf(BookKind k)
{
    if (isSalesTables(k))
        return {QStringLiteral("VerkoopboekMaster"), QStringLiteral("VerkoopboekDetail"), QStringLiteral("VerkoopboekMasterID"),
                QStringLiteral("Klanten"), QStringLiteral("KlantenID"), QStringLiteral("BTWvoetenPerCode_Verkoop"),
                QStringLiteral("BTWvoetenPerCode_VerkoopID"), QStringLiteral("BTWcodes_Verkoop"), QStringLiteral("BTWcodes_VerkoopID")};
    return {QStringLiteral("InkoopboekMaster"), QStringLiteral("InkoopboekDetail"), QStringLiteral("InkoopboekMasterID"),
            QStringLiteral("Leveranciers"), QStringLiteral("LeveranciersID"), QStringLiteral("BTWvoetenPerCode_Inkoop"),
            QStringLiteral("BTWvoetenPerCode_InkoopID"), QStringLiteral("BTWcodes_Inkoop"), QStringLiteral("BTWcodes_InkoopID")};
}

// The journal and the month or number range; `numberColumn` is the number the range bounds.
void addRange(Query& q, const JournalRange& r, const QString& numberColumn)
{
    // Dagboeken, Boekmaanden and Boekjaren are named outright, so the caller's FROM must have
    // joined them under those names. This opens the WHERE clause; further conditions can follow
    // with AND.
    q.sql += QStringLiteral(" WHERE Dagboeken.DagboekenID = ?");
    q.params.push_back(r.dagboekenID);
    if (r.perMaand) {
        q.sql += QStringLiteral(" AND Boekmaanden.Boekmaand >= ? AND Boekmaanden.Boekmaand < ?");
        q.params.push_back(db::Value(r.vanMaand));
        q.params.push_back(db::Value(r.totMaand.isValid() ? core::NextMonth(r.totMaand) : QDate()));
        return;
    }
    // A number range is held to one booking year. An end without a value adds no condition; 0 is a
    // value here and does bound the range, unlike in PaymentSelection.
    q.sql += QStringLiteral(" AND Boekjaren.Boekjaar = ?");
    q.params.push_back(r.boekjaar);
    if (r.van) {
        q.sql += QStringLiteral(" AND %1 >= ?").arg(numberColumn);
        q.params.push_back(*r.van);
    }
    if (r.tot) {
        q.sql += QStringLiteral(" AND %1 <= ?").arg(numberColumn);
        q.params.push_back(*r.tot);
    }
}

// Both ends of a day range included, whatever time of day a stored date carries.
void addDays(Query& q, const DateRange& r)
{
    q.sql += QStringLiteral(" WHERE Dagboeken.DagboekenID = ? AND FinancieelMaster.Datum >= ? AND FinancieelMaster.Datum < ?");
    q.params.push_back(r.dagboekenID);
    q.params.push_back(db::Value(r.van));
    // Up to 31 March becomes before 1 April, so an entry stored at 31 March 14:30 stays in. An
    // invalid day goes in as an empty date.
    q.params.push_back(db::Value(r.tot.isValid() ? r.tot.addDays(1) : QDate()));
}

void append(Query& q, const Query& more)
{
    q.sql += more.sql;
    q.params += more.params;
}

// %1 is the name or alias of the master table. These are inner joins: an entry without a booking
// month, its year or a journal is left out, where the complete payment list keeps a document that
// has no month.
const QString kMonthsAndYear = QStringLiteral(" INNER JOIN Boekmaanden ON %1.BoekmaandenID = Boekmaanden.BoekmaandenID"
                                              " INNER JOIN Boekjaren ON Boekmaanden.BoekjarenID = Boekjaren.BoekjarenID"
                                              " INNER JOIN Dagboeken ON %1.DagboekenID = Dagboeken.DagboekenID");

} // namespace

// 0 and 2 have a meaning of their own; 1 and any other number, negative ones too, give the
// purchases.
BookKind bookKindOf(int v)
{
    if (v == 0)
        return BookKind::Sales;
    if (v == 2)
        return BookKind::DailyReceipts;
    return BookKind::Purchases;
}

// One row per line of a document, with the document's data repeated on each. The lines are
// outer-joined, so a document without lines still gives one row, its line columns NULL.
Query JournalPrintQuery(const db::Dialect& d, BookKind kind, const JournalRange& r, const QString& maandScheiding)
{
    const Tables t = tablesOf(kind);
    const bool sales = isSalesTables(kind);
    const QString prefix = sales ? QStringLiteral("Verkoopboek") : QStringLiteral("Inkoopboek");
    Query q;
    QString month;
    // March comes out as 3 on the server, followed by a dash and the year. The file engine keeps
    // the last two characters after a 0 is put in front, so 3 gives 03 and 012 gives 12; the
    // separator there is the caller's.
    if (d.isServer()) {
        month = QStringLiteral("CAST(EXTRACT(MONTH FROM Boekmaanden.Boekmaand) AS integer) || '-' || "
                               "CAST(EXTRACT(YEAR FROM Boekmaanden.Boekmaand) AS integer)");
    } else {
        month = QStringLiteral("substr('0' || Month(Boekmaanden.Boekmaand), -2) || ? || Year(Boekmaanden.Boekmaand)");
        // The question mark of the separator stands in the SELECT list, so its value must go in
        // before those of addRange(). The server text has none.
        q.params.push_back(maandScheiding);
    }
    q.sql = QStringLiteral("SELECT Dagboeken.Code, Boekjaren.Boekjaar, %1 AS Boekmaand, M.Factuurnr, P.Refnr, P.Naam, "
                           "M.Info AS %2MasterInfo, M.Datum, M.Vervaldag, M.Bedrag AS %2MasterBedrag, M.Soort, M.Openstaand, "
                           "Rekeningen.Rekeningnr, Rekeningen.Omschrijving, ")
                .arg(month, prefix);
    // This extra column moves the ones after it up by one for purchases, so column positions
    // differ between the books. The join it reads from is added below under the same test.
    if (!sales)
        q.sql += QStringLiteral("BTWsysteem_Inkoop.BTWsysteemCode, ");
    q.sql += QStringLiteral("C.BTWcode, L.Bedrag AS %1DetailBedrag, L.Info AS %1DetailInfo, Kostenplaatsen.KostenplaatsCode, L.Aantal, M.%3 AS DocumentID"
                            " FROM %2 M")
                 .arg(prefix, t.master, t.masterKey);
    q.sql += kMonthsAndYear.arg(QStringLiteral("M"));
    // A line leads to its rate row and that row to the code. With outer joins a line without a
    // rate or cost centre keeps its row, and the columns it lacks are NULL.
    q.sql += QStringLiteral(" LEFT JOIN %1 P ON M.%2 = P.%2"
                            " LEFT JOIN %3 L ON M.%4 = L.%4"
                            " LEFT JOIN Rekeningen ON L.RekeningenID = Rekeningen.RekeningenID"
                            " LEFT JOIN Kostenplaatsen ON L.KostenplaatsenID = Kostenplaatsen.KostenplaatsenID"
                            " LEFT JOIN %5 V ON L.%6 = V.%6"
                            " LEFT JOIN %7 C ON V.%8 = C.%8")
                 .arg(t.party, t.partyKey, t.detail, t.masterKey, t.rateRows, t.rateKey, t.codes, t.codesKey);
    if (!sales)
        q.sql += QStringLiteral(" LEFT JOIN BTWsysteem_Inkoop ON V.BTWsysteem_InkoopID = BTWsysteem_Inkoop.BTWsysteem_InkoopID");
    addRange(q, r, QStringLiteral("M.Factuurnr"));
    // Sorted on the stored month and not on its text, in which 10 would come before 2 on the
    // server. The document key keeps two documents with one number apart, and the line key fixes
    // the order of the lines.
    q.sql += QStringLiteral(" ORDER BY Dagboeken.Code, Boekmaanden.Boekmaand, M.Factuurnr, M.%1, L.%2")
                 .arg(t.masterKey, sales ? QStringLiteral("VerkoopboekDetailID") : QStringLiteral("InkoopboekDetailID"));
    return q;
}

// Two halves: the document amounts go to the journal's own account, the lines to theirs. A sales
// document of 100 with lines of 60 and 40 gives Debet 100 in the first half and Credit 60 and 40
// in the second; one of -100 with a line of -100 gives Credit 100 and then Debet 100. Purchases
// swap the two names.
Query JournalCentralisationQuery(const db::Dialect& d, BookKind kind, const JournalRange& r)
{
    const Tables t = tablesOf(kind);
    const bool sales = isSalesTables(kind);
    // The sales documents debit the journal's account and credit the lines; purchases the reverse.
    const QString positive = sales ? QStringLiteral("Debet") : QStringLiteral("Credit");
    const QString negative = sales ? QStringLiteral("Credit") : QStringLiteral("Debet");
    // The union matches its columns by position: both parts give `positive` first. `lines`: an
    // amount of 0 or more lands in the second column, else the first.
    auto sums = [&](const QString& bedrag, bool lines) {
        // A NULL amount meets neither condition and counts as 0 on both sides. Amounts below 0 are
        // turned positive, so neither column holds a negative sum.
        const QString geq = iif(d, bedrag + QStringLiteral(" >= 0"), bedrag, QStringLiteral("0"));
        const QString lt = iif(d, bedrag + QStringLiteral(" < 0"), QStringLiteral("-") + bedrag, QStringLiteral("0"));
        return QStringLiteral("Sum(%1) AS %2, Sum(%3) AS %4").arg(lines ? lt : geq, positive, lines ? geq : lt, negative);
    };
    Query q;
    q.sql = QStringLiteral("SELECT Rekeningen.Rekeningnr, Rekeningen.Omschrijving, %1, 0 AS SumOfAantal FROM %2 M")
                .arg(sums(QStringLiteral("M.Bedrag"), false), t.master);
    q.sql += kMonthsAndYear.arg(QStringLiteral("M"));
    q.sql += QStringLiteral(" LEFT JOIN Rekeningen ON Dagboeken.RekeningenID = Rekeningen.RekeningenID");
    addRange(q, r, QStringLiteral("M.Factuurnr"));
    // UNION ALL, because a plain UNION would merge two equal rows and lose an amount. An account
    // found in both halves therefore gives two rows.
    q.sql += QStringLiteral(" GROUP BY Rekeningen.Rekeningnr, Rekeningen.Omschrijving UNION ALL ");
    Query lines;
    lines.sql = QStringLiteral("SELECT Rekeningen.Rekeningnr, Rekeningen.Omschrijving, %1, Sum(COALESCE(L.Aantal, 0)) AS SumOfAantal"
                               " FROM %2 M")
                    .arg(sums(QStringLiteral("L.Bedrag"), true), t.master);
    lines.sql += kMonthsAndYear.arg(QStringLiteral("M"));
    lines.sql += QStringLiteral(" INNER JOIN %1 L ON M.%2 = L.%2 LEFT JOIN Rekeningen ON L.RekeningenID = Rekeningen.RekeningenID")
                     .arg(t.detail, t.masterKey);
    // The range is added a second time, with its own values: numbers 5 to 9 give journal, year, 5,
    // 9 and then the same four again.
    addRange(lines, r, QStringLiteral("M.Factuurnr"));
    lines.sql += QStringLiteral(" GROUP BY Rekeningen.Rekeningnr, Rekeningen.Omschrijving");
    append(q, lines);
    q.sql += QStringLiteral(" ORDER BY Rekeningnr");
    return q;
}

// A statement without operations or lines still gives a row. A line reaches its customer or
// supplier through the invoice it is linked to, so a K line without an invoice has NULL for number
// and name.
Query FinancialPrintQuery(const db::Dialect& d, const DateRange& r)
{
    // 'R' takes the account and 'K' the customer; anything else, NULL included, takes the
    // supplier.
    auto byCategory = [&](const QString& r_, const QString& k, const QString& other) {
        return iif(d, QStringLiteral("FinancieelDetail.Categorie = 'R'"), r_,
                   iif(d, QStringLiteral("FinancieelDetail.Categorie = 'K'"), k, other));
    };
    Query q;
    q.sql = QStringLiteral("SELECT Dagboeken.DagboekenID, Dagboeken.Code, FinancieelMaster.Uittrekselnr, "
                           "FinancieelMaster.Datum AS FinancieelMasterDatum, FinancieelMaster.Dagsaldo, "
                           "FinancieelSubmaster.Bedrag AS FinancieelSubmasterBedrag, FinancieelDetail.Bedrag AS FinancieelDetailBedrag, "
                           "FinancieelDetail.Datum AS FinancieelDetailDatum, FinancieelDetail.Categorie, ");
    q.sql += byCategory(QStringLiteral("Rekeningen.Rekeningnr"), asText(d, QStringLiteral("Klanten.Refnr")),
                        asText(d, QStringLiteral("Leveranciers.Refnr")))
        + QStringLiteral(" AS NR, ");
    q.sql += byCategory(QStringLiteral("Rekeningen.Omschrijving"), QStringLiteral("Klanten.Naam"), QStringLiteral("Leveranciers.Naam"))
        + QStringLiteral(" AS NAAM, ");
    q.sql += byCategory(QStringLiteral("0"), QStringLiteral("VerkoopboekMaster.Factuurnr"), QStringLiteral("InkoopboekMaster.Factuurnr"))
        + QStringLiteral(" AS VOLGNR, ");
    q.sql += QStringLiteral(
        "Kostenplaatsen.KostenplaatsCode, FinancieelDetail.Info, FinancieelMaster.Vorige_datum, FinancieelMaster.Vorig_saldo, "
        "FinancieelSubmaster.FinancieelSubmasterID, FinancieelMaster.FinancieelMasterID FROM FinancieelMaster");
    q.sql += kMonthsAndYear.arg(QStringLiteral("FinancieelMaster"));
    q.sql += QStringLiteral(
        " LEFT JOIN FinancieelSubmaster ON FinancieelMaster.FinancieelMasterID = FinancieelSubmaster.FinancieelMasterID"
        " LEFT JOIN FinancieelDetail ON FinancieelSubmaster.FinancieelSubmasterID = FinancieelDetail.FinancieelSubmasterID"
        " LEFT JOIN InkoopboekMaster ON FinancieelDetail.InkoopboekMasterID = InkoopboekMaster.InkoopboekMasterID"
        " LEFT JOIN Leveranciers ON InkoopboekMaster.LeveranciersID = Leveranciers.LeveranciersID"
        " LEFT JOIN Kostenplaatsen ON FinancieelDetail.KostenplaatsenID = Kostenplaatsen.KostenplaatsenID"
        " LEFT JOIN Rekeningen ON FinancieelDetail.RekeningenID = Rekeningen.RekeningenID"
        " LEFT JOIN VerkoopboekMaster ON FinancieelDetail.VerkoopboekMasterID = VerkoopboekMaster.VerkoopboekMasterID"
        " LEFT JOIN Klanten ON VerkoopboekMaster.KlantenID = Klanten.KlantenID");
    addDays(q, r);
    q.sql += QStringLiteral(" ORDER BY Dagboeken.Code, FinancieelMaster.Datum, FinancieelMaster.FinancieelMasterID, "
                            "FinancieelSubmaster.FinancieelSubmasterID, FinancieelDetail.Datum, FinancieelDetail.FinancieelDetailID");
    return q;
}

// An operation of 100 with one K line of 100 gives two amounts: DEBET 100 on the account of the
// financial journal, from the operation, and CREDIT 100 from the line, on the account of the sales
// journal that holds the invoice. L lines go to the account of the purchase journal in the same
// way, others to their own account.
Query FinancialCentralisationQuery(const db::Dialect& d, const DateRange& r)
{
    // The lines are summed per account id, statement day and journal first; the account's number
    // and text are looked up for those few sums only.
    const QString account = iif(d, QStringLiteral("FinancieelDetail.Categorie = 'K'"), QStringLiteral("DagK.RekeningenID"),
                                iif(d, QStringLiteral("FinancieelDetail.Categorie = 'L'"), QStringLiteral("DagL.RekeningenID"),
                                    QStringLiteral("FinancieelDetail.RekeningenID")));
    const QString lineAmount = QStringLiteral("FinancieelDetail.Bedrag"), opAmount = QStringLiteral("FinancieelSubmaster.Bedrag");
    // Used for both halves. It groups again, so two account ids with the same number and text
    // become one row; a sum without an account stays, with number and text NULL.
    const QString outer = QStringLiteral(
        "SELECT Rekeningen.Rekeningnr, Rekeningen.Omschrijving, Sum(X.DEBET) AS DEBET, Sum(X.CREDIT) AS CREDIT, X.DagboekenID, "
        "X.Datum, X.Code FROM (%1) X LEFT JOIN Rekeningen ON X.Acc = Rekeningen.RekeningenID GROUP BY Rekeningen.Rekeningnr, "
        "Rekeningen.Omschrijving, X.DagboekenID, X.Datum, X.Code");
    Query lines;
    lines.sql = QStringLiteral("SELECT %1 AS Acc, Sum(%2) AS DEBET, Sum(%3) AS CREDIT, Dagboeken.DagboekenID, FinancieelMaster.Datum, "
                               "Dagboeken.Code FROM FinancieelMaster")
                    .arg(account, belowZero(d, lineAmount), zeroOrAbove(d, lineAmount));
    // Boekmaanden supplies no column; its inner join drops statements without a booking month. The
    // journals of the invoices need the aliases DagK and DagL, as plain Dagboeken is the
    // statement's own.
    lines.sql += QStringLiteral(
        " INNER JOIN Boekmaanden ON FinancieelMaster.BoekmaandenID = Boekmaanden.BoekmaandenID"
        " INNER JOIN Dagboeken ON FinancieelMaster.DagboekenID = Dagboeken.DagboekenID"
        " INNER JOIN FinancieelSubmaster ON FinancieelMaster.FinancieelMasterID = FinancieelSubmaster.FinancieelMasterID"
        " INNER JOIN FinancieelDetail ON FinancieelSubmaster.FinancieelSubmasterID = FinancieelDetail.FinancieelSubmasterID"
        " LEFT JOIN VerkoopboekMaster ON FinancieelDetail.VerkoopboekMasterID = VerkoopboekMaster.VerkoopboekMasterID"
        " LEFT JOIN Dagboeken DagK ON VerkoopboekMaster.DagboekenID = DagK.DagboekenID"
        " LEFT JOIN InkoopboekMaster ON FinancieelDetail.InkoopboekMasterID = InkoopboekMaster.InkoopboekMasterID"
        " LEFT JOIN Dagboeken DagL ON InkoopboekMaster.DagboekenID = DagL.DagboekenID");
    addDays(lines, r);
    lines.sql += QStringLiteral(" GROUP BY %1, Dagboeken.DagboekenID, FinancieelMaster.Datum, Dagboeken.Code").arg(account);
    Query ops;
    // The signs run opposite to those of the lines: an operation of 0 or more is a debit here, one
    // below 0 a credit.
    ops.sql = QStringLiteral("SELECT Dagboeken.RekeningenID AS Acc, Sum(%1) AS DEBET, Sum(%2) AS CREDIT, Dagboeken.DagboekenID, "
                             "FinancieelMaster.Datum, Dagboeken.Code FROM FinancieelMaster")
                  .arg(iif(d, opAmount + QStringLiteral(" >= 0"), opAmount, QStringLiteral("0")),
                       iif(d, opAmount + QStringLiteral(" >= 0"), QStringLiteral("0"), QStringLiteral("-") + opAmount));
    // The journal's own account must exist: its operations are left out otherwise.
    ops.sql += QStringLiteral(
        " INNER JOIN Boekmaanden ON FinancieelMaster.BoekmaandenID = Boekmaanden.BoekmaandenID"
        " INNER JOIN Dagboeken ON FinancieelMaster.DagboekenID = Dagboeken.DagboekenID"
        " INNER JOIN Rekeningen ON Dagboeken.RekeningenID = Rekeningen.RekeningenID"
        " INNER JOIN FinancieelSubmaster ON FinancieelMaster.FinancieelMasterID = FinancieelSubmaster.FinancieelMasterID");
    addDays(ops, r);
    ops.sql += QStringLiteral(" GROUP BY Dagboeken.RekeningenID, Dagboeken.DagboekenID, FinancieelMaster.Datum, Dagboeken.Code");
    Query q;
    q.sql = outer.arg(lines.sql) + QStringLiteral(" UNION ALL ") + outer.arg(ops.sql);
    q.params = lines.params + ops.params;
    // By position: 1 is the account number and 6 the day, so moving a column in outer changes the
    // sort.
    q.sql += QStringLiteral(" ORDER BY 1, 6");
    return q;
}

Query FinancialNetQuery(const db::Dialect&, const DateRange& r)
{
    // The distinct document lines first: a document settled by two lines of the range, and equal
    // amounts of different lines, each count as what they are.
    Query q;
    // An invoice with lines of 60 and 40, settled by two payments, is joined into four rows;
    // DISTINCT on the line key brings them back to two, and the sum is 100. The invoice lines
    // count in full, whatever amount was paid.
    q.sql = QStringLiteral(
        "SELECT G.Groep, G.Omschrijving, Sum(G.Bedrag) AS Bedrag FROM (SELECT DISTINCT VerkoopboekDetail.VerkoopboekDetailID, "
        "RekeningGroepen.Groep, RekeningGroepen.Omschrijving, VerkoopboekDetail.Bedrag FROM FinancieelMaster"
        " INNER JOIN Boekmaanden ON FinancieelMaster.BoekmaandenID = Boekmaanden.BoekmaandenID"
        " INNER JOIN Dagboeken ON FinancieelMaster.DagboekenID = Dagboeken.DagboekenID"
        " INNER JOIN FinancieelSubmaster ON FinancieelMaster.FinancieelMasterID = FinancieelSubmaster.FinancieelMasterID"
        " INNER JOIN FinancieelDetail ON FinancieelSubmaster.FinancieelSubmasterID = FinancieelDetail.FinancieelSubmasterID"
        " INNER JOIN VerkoopboekDetail ON FinancieelDetail.VerkoopboekMasterID = VerkoopboekDetail.VerkoopboekMasterID"
        " INNER JOIN Rekeningen ON VerkoopboekDetail.RekeningenID = Rekeningen.RekeningenID"
        " INNER JOIN RekeningGroepen ON Rekeningen.RekeningGroepenID = RekeningGroepen.RekeningGroepenID");
    addDays(q, r);
    // Continues the WHERE that addDays() opened and then closes the subquery G, so addDays() has
    // to come between the two texts.
    q.sql += QStringLiteral(" AND FinancieelDetail.VerkoopboekMasterID IS NOT NULL AND RekeningGroepen.Groep IS NOT NULL) G"
                            " GROUP BY G.Groep, G.Omschrijving ORDER BY G.Groep, G.Omschrijving");
    return q;
}

Query MiscPrintQuery(const db::Dialect& d, const JournalRange& r)
{
    auto byCategory = [&](const QString& r_, const QString& k, const QString& other) {
        return iif(d, QStringLiteral("DiversDagboekDetail.Categorie = 'R'"), r_,
                   iif(d, QStringLiteral("DiversDagboekDetail.Categorie = 'K'"), k, other));
    };
    // 'D' puts the amount under DEBET; any other mark, or none, puts it under CREDIT, and the
    // other column gets 0. The sign of the amount is left as it is.
    const QString debit = QStringLiteral("DiversDagboekDetail.Debet_Credit = 'D'");
    Query q;
    q.sql = QStringLiteral("SELECT Dagboeken.DagboekenID, Dagboeken.Code, Boekmaanden.Boekmaand, DiversDagboekMaster.Datum, "
                           "DiversDagboekMaster.Volgnr, DiversDagboekDetail.Categorie, ");
    q.sql += byCategory(QStringLiteral("Rekeningen.Rekeningnr"), asText(d, QStringLiteral("Klanten.Refnr")),
                        asText(d, QStringLiteral("Leveranciers.Refnr")))
        + QStringLiteral(" AS NR, ");
    q.sql += byCategory(QStringLiteral("Rekeningen.Omschrijving"), QStringLiteral("Klanten.Naam"), QStringLiteral("Leveranciers.Naam"))
        + QStringLiteral(" AS NAAM, ");
    q.sql += iif(d, debit, QStringLiteral("DiversDagboekDetail.Bedrag"), QStringLiteral("0")) + QStringLiteral(" AS DEBET, ");
    q.sql += iif(d, debit, QStringLiteral("0"), QStringLiteral("DiversDagboekDetail.Bedrag")) + QStringLiteral(" AS CREDIT, ");
    // The detail is inner-joined, so an entry without lines is left out. Boekmaanden and Dagboeken
    // are outer-joined, but the conditions of addRange() drop an entry without a month or journal
    // all the same.
    q.sql += QStringLiteral(
        "DiversDagboekDetail.Info, Kostenplaatsen.KostenplaatsCode FROM DiversDagboekMaster"
        " INNER JOIN DiversDagboekDetail ON DiversDagboekMaster.DiversDagboekMasterID = DiversDagboekDetail.DiversDagboekMasterID"
        " LEFT JOIN VerkoopboekMaster ON DiversDagboekDetail.VerkoopboekMasterID = VerkoopboekMaster.VerkoopboekMasterID"
        " LEFT JOIN Klanten ON VerkoopboekMaster.KlantenID = Klanten.KlantenID"
        " LEFT JOIN InkoopboekMaster ON DiversDagboekDetail.InkoopboekMasterID = InkoopboekMaster.InkoopboekMasterID"
        " LEFT JOIN Leveranciers ON InkoopboekMaster.LeveranciersID = Leveranciers.LeveranciersID"
        " LEFT JOIN Rekeningen ON DiversDagboekDetail.RekeningenID = Rekeningen.RekeningenID"
        " LEFT JOIN Kostenplaatsen ON DiversDagboekDetail.KostenplaatsenID = Kostenplaatsen.KostenplaatsenID"
        " LEFT JOIN Boekmaanden ON DiversDagboekMaster.BoekmaandenID = Boekmaanden.BoekmaandenID"
        " LEFT JOIN Boekjaren ON Boekmaanden.BoekjarenID = Boekjaren.BoekjarenID"
        " LEFT JOIN Dagboeken ON DiversDagboekMaster.DagboekenID = Dagboeken.DagboekenID");
    addRange(q, r, QStringLiteral("DiversDagboekMaster.Volgnr"));
    q.sql += QStringLiteral(" ORDER BY Dagboeken.DagboekenID, Boekmaanden.Boekmaand, DiversDagboekMaster.Datum, "
                            "DiversDagboekDetail.DiversDagboekDetailID");
    return q;
}

// A K line is booked on the account of the journal of its sales invoice, an L line on that of its
// purchase invoice, any other on its own account. Unlike the financial version this has no second
// half for the journal's own account: debit and credit both come from the lines.
Query MiscCentralisationQuery(const db::Dialect& d, const JournalRange& r)
{
    // Summed per account id and month first; the account's number and text looked up after.
    const QString account = iif(d, QStringLiteral("DiversDagboekDetail.Categorie = 'K'"), QStringLiteral("Dagboeken_1.RekeningenID"),
                                iif(d, QStringLiteral("DiversDagboekDetail.Categorie = 'L'"), QStringLiteral("Dagboeken_2.RekeningenID"),
                                    QStringLiteral("DiversDagboekDetail.RekeningenID")));
    const QString debit = QStringLiteral("DiversDagboekDetail.Debet_Credit = 'D'");
    Query inner;
    inner.sql = QStringLiteral("SELECT %1 AS Acc, Sum(%2) AS DEBET, Sum(%3) AS CREDIT, Dagboeken.DagboekenID, Boekmaanden.Boekmaand, "
                               "Dagboeken.Code FROM DiversDagboekMaster")
                    .arg(account, iif(d, debit, QStringLiteral("DiversDagboekDetail.Bedrag"), QStringLiteral("0")),
                         iif(d, debit, QStringLiteral("0"), QStringLiteral("DiversDagboekDetail.Bedrag")));
    // Dagboeken is joined three times: plain for the entry's journal, _1 for that of the sales
    // invoice and _2 for that of the purchase invoice. addRange() reads the plain one.
    inner.sql += QStringLiteral(
        " INNER JOIN DiversDagboekDetail ON DiversDagboekMaster.DiversDagboekMasterID = DiversDagboekDetail.DiversDagboekMasterID"
        " LEFT JOIN Dagboeken ON DiversDagboekMaster.DagboekenID = Dagboeken.DagboekenID"
        " LEFT JOIN VerkoopboekMaster ON DiversDagboekDetail.VerkoopboekMasterID = VerkoopboekMaster.VerkoopboekMasterID"
        " LEFT JOIN Dagboeken Dagboeken_1 ON VerkoopboekMaster.DagboekenID = Dagboeken_1.DagboekenID"
        " LEFT JOIN InkoopboekMaster ON DiversDagboekDetail.InkoopboekMasterID = InkoopboekMaster.InkoopboekMasterID"
        " LEFT JOIN Dagboeken Dagboeken_2 ON InkoopboekMaster.DagboekenID = Dagboeken_2.DagboekenID"
        " LEFT JOIN Boekmaanden ON DiversDagboekMaster.BoekmaandenID = Boekmaanden.BoekmaandenID"
        " LEFT JOIN Boekjaren ON Boekmaanden.BoekjarenID = Boekjaren.BoekjarenID");
    addRange(inner, r, QStringLiteral("DiversDagboekMaster.Volgnr"));
    inner.sql += QStringLiteral(" GROUP BY %1, Dagboeken.DagboekenID, Boekmaanden.Boekmaand, Dagboeken.Code").arg(account);
    Query q;
    q.sql = QStringLiteral("SELECT Rekeningen.Rekeningnr, Rekeningen.Omschrijving, Sum(X.DEBET) AS DEBET, Sum(X.CREDIT) AS CREDIT, "
                           "X.DagboekenID, X.Boekmaand, X.Code FROM (%1) X LEFT JOIN Rekeningen ON X.Acc = Rekeningen.RekeningenID "
                           "GROUP BY Rekeningen.Rekeningnr, Rekeningen.Omschrijving, X.DagboekenID, X.Boekmaand, X.Code "
                           "ORDER BY Rekeningen.Rekeningnr, X.Boekmaand")
                .arg(inner.sql);
    q.params = inner.params;
    return q;
}

// For months the label is fixed and numberLabel goes unused. For numbers an open end becomes an
// empty text: from 5 without an upper end gives 5 and nothing.
RangeTexts rangeTexts(const JournalRange& r, const QString& maandFormaat, const QString& numberLabel)
{
    if (r.perMaand)
        return {QStringLiteral("Van maand:"), r.vanMaand.toString(maandFormaat), r.totMaand.toString(maandFormaat)};
    auto text = [](const std::optional<qint32>& n) { return n ? QString::number(*n) : QString(); };
    return {numberLabel, text(r.van), text(r.tot)};
}

} // namespace printouts
