#include "reports/ledger/PostingQuery.h"

#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"

#include <QStringList>

#include <algorithm>
#include <iterator>
#include <vector>

namespace reports {

namespace {

enum class Side { DebitWhenPositive, DebitWhenNegative, ByDebetCredit };

// One kind of journal row. Aliases: R the account posted to, B its booking month, P the party.
struct Branch {
    PostingKind kind;
    const char* from;
    const char* amount;
    Side side;
    const char* party;          // table of P, "" when the branch has no party
    const char* datum;
    const char* number;         // the reference as one number (documents, statements) ...
    const char* journalCode;    // ... or this journal code, two blanks and `number`
    const char* info;
    const char* id;
    const char* costCentre;     // "" = the branch drops out when a cost centre is chosen
    bool lineCostCentre;        // the line carries a cost centre of its own (printed code)
    const char* openFlag;       // "" = not restricted by the open-only option
    int excludedJournal;        // 1: "DOSK", 2: "DOSL", 0: none
    const char* extraGroup;     // grouped further in the sums
    const char* account;        // the column R joins on
};

#define FIN_FROM " INNER JOIN FinancieelSubmaster S ON S.FinancieelSubmasterID = L.FinancieelSubmasterID" \
                 " INNER JOIN FinancieelMaster F ON F.FinancieelMasterID = S.FinancieelMasterID" \
                 " INNER JOIN Dagboeken FJ ON FJ.DagboekenID = F.DagboekenID" \
                 " INNER JOIN Boekmaanden B ON B.BoekmaandenID = F.BoekmaandenID"
#define DIV_FROM " INNER JOIN DiversDagboekMaster D ON D.DiversDagboekMasterID = L.DiversDagboekMasterID" \
                 " LEFT JOIN Dagboeken DJ ON DJ.DagboekenID = D.DagboekenID" \
                 " INNER JOIN Boekmaanden B ON B.BoekmaandenID = D.BoekmaandenID"

const Branch kBranches[] = {
    {PostingKind::SalesDocument,
     "VerkoopboekMaster M INNER JOIN Dagboeken J ON J.DagboekenID = M.DagboekenID"
     " INNER JOIN Rekeningen R ON R.RekeningenID = J.RekeningenID"
     " INNER JOIN Boekmaanden B ON B.BoekmaandenID = M.BoekmaandenID"
     " LEFT JOIN Klanten P ON P.KlantenID = M.KlantenID",
     "M.Bedrag", Side::DebitWhenPositive, "Klanten", "M.Datum", "M.Factuurnr", "", "M.Info", "M.VerkoopboekMasterID",
     "P.KostenplaatsenID", false, "", 1, "", "J.RekeningenID"},
    {PostingKind::SalesLine,
     "VerkoopboekDetail L INNER JOIN VerkoopboekMaster M ON M.VerkoopboekMasterID = L.VerkoopboekMasterID"
     " INNER JOIN Klanten P ON P.KlantenID = M.KlantenID"
     " INNER JOIN Rekeningen R ON R.RekeningenID = L.RekeningenID"
     " INNER JOIN Boekmaanden B ON B.BoekmaandenID = M.BoekmaandenID",
     "L.Bedrag", Side::DebitWhenNegative, "Klanten", "M.Datum", "M.Factuurnr", "", "L.Info", "L.VerkoopboekDetailID",
     "L.KostenplaatsenID", true, "", 0, "", "L.RekeningenID"},
    {PostingKind::PurchaseDocument,
     "InkoopboekMaster M INNER JOIN Leveranciers P ON P.LeveranciersID = M.LeveranciersID"
     " INNER JOIN Dagboeken J ON J.DagboekenID = M.DagboekenID"
     " INNER JOIN Rekeningen R ON R.RekeningenID = J.RekeningenID"
     " INNER JOIN Boekmaanden B ON B.BoekmaandenID = M.BoekmaandenID",
     "M.Bedrag", Side::DebitWhenNegative, "Leveranciers", "M.Datum", "M.Factuurnr", "", "M.Info", "M.InkoopboekMasterID",
     "P.KostenplaatsenID", false, "", 2, "", "J.RekeningenID"},
    {PostingKind::PurchaseLine,
     "InkoopboekDetail L INNER JOIN InkoopboekMaster M ON M.InkoopboekMasterID = L.InkoopboekMasterID"
     " INNER JOIN Leveranciers P ON P.LeveranciersID = M.LeveranciersID"
     " INNER JOIN Rekeningen R ON R.RekeningenID = L.RekeningenID"
     " INNER JOIN Boekmaanden B ON B.BoekmaandenID = M.BoekmaandenID",
     "L.Bedrag", Side::DebitWhenPositive, "Leveranciers", "M.Datum", "M.Factuurnr", "", "L.Info", "L.InkoopboekDetailID",
     "L.KostenplaatsenID", true, "", 0, "", "L.RekeningenID"},
    {PostingKind::BankSettlesSale,
     "FinancieelDetail L"
     " INNER JOIN VerkoopboekMaster M ON M.VerkoopboekMasterID = L.VerkoopboekMasterID"
     " INNER JOIN Klanten P ON P.KlantenID = M.KlantenID"
     " INNER JOIN Dagboeken J ON J.DagboekenID = M.DagboekenID"
     " INNER JOIN Rekeningen R ON R.RekeningenID = J.RekeningenID" FIN_FROM,
     "L.Bedrag", Side::DebitWhenNegative, "Klanten", "L.Datum", "F.Uittrekselnr", "FJ.Code", "L.Info", "L.FinancieelDetailID",
     "L.KostenplaatsenID", false, "", 0, "", "J.RekeningenID"},
    {PostingKind::BankSettlesPurchase,
     "FinancieelDetail L"
     " INNER JOIN InkoopboekMaster M ON M.InkoopboekMasterID = L.InkoopboekMasterID"
     " INNER JOIN Leveranciers P ON P.LeveranciersID = M.LeveranciersID"
     " INNER JOIN Dagboeken J ON J.DagboekenID = M.DagboekenID"
     " INNER JOIN Rekeningen R ON R.RekeningenID = J.RekeningenID" FIN_FROM,
     "L.Bedrag", Side::DebitWhenNegative, "Leveranciers", "L.Datum", "F.Uittrekselnr", "FJ.Code", "L.Info", "L.FinancieelDetailID",
     "L.KostenplaatsenID", false, "", 0, "", "J.RekeningenID"},
    {PostingKind::BankOnAccount,
     "FinancieelDetail L INNER JOIN Rekeningen R ON R.RekeningenID = L.RekeningenID" FIN_FROM,
     "L.Bedrag", Side::DebitWhenNegative, "", "L.Datum", "F.Uittrekselnr", "FJ.Code", "L.Info", "L.FinancieelDetailID",
     "L.KostenplaatsenID", true, "L.Openstaand", 0, "", "L.RekeningenID"},
    {PostingKind::BankOperation,
     "FinancieelSubmaster S INNER JOIN FinancieelMaster F ON F.FinancieelMasterID = S.FinancieelMasterID"
     " INNER JOIN Dagboeken FJ ON FJ.DagboekenID = F.DagboekenID"
     " INNER JOIN Boekmaanden B ON B.BoekmaandenID = F.BoekmaandenID"
     " INNER JOIN Rekeningen R ON R.RekeningenID = FJ.RekeningenID",
     "S.Bedrag", Side::DebitWhenPositive, "", "F.Datum", "F.Uittrekselnr", "", "", "S.FinancieelSubmasterID",
     "", false, "", 0, "", "FJ.RekeningenID"},
    {PostingKind::MiscOnAccount,
     "DiversDagboekDetail L INNER JOIN Rekeningen R ON R.RekeningenID = L.RekeningenID" DIV_FROM,
     "L.Bedrag", Side::ByDebetCredit, "", "D.Datum", "D.Volgnr", "DJ.Code", "L.Info", "L.DiversDagboekDetailID",
     "L.KostenplaatsenID", true, "L.Openstaand", 0, "L.Categorie", "L.RekeningenID"},
    {PostingKind::MiscSettlesSale,
     "DiversDagboekDetail L"
     " INNER JOIN VerkoopboekMaster M ON M.VerkoopboekMasterID = L.VerkoopboekMasterID"
     " INNER JOIN Dagboeken J ON J.DagboekenID = M.DagboekenID"
     " INNER JOIN Rekeningen R ON R.RekeningenID = J.RekeningenID" DIV_FROM
     " LEFT JOIN Klanten P ON P.KlantenID = M.KlantenID",
     "L.Bedrag", Side::ByDebetCredit, "Klanten", "D.Datum", "D.Volgnr", "DJ.Code", "L.Info", "L.DiversDagboekDetailID",
     "P.KostenplaatsenID", false, "", 0, "L.Categorie", "J.RekeningenID"},
    {PostingKind::MiscSettlesPurchase,
     "DiversDagboekDetail L"
     " INNER JOIN InkoopboekMaster M ON M.InkoopboekMasterID = L.InkoopboekMasterID"
     " INNER JOIN Dagboeken J ON J.DagboekenID = M.DagboekenID"
     " INNER JOIN Rekeningen R ON R.RekeningenID = J.RekeningenID" DIV_FROM
     " LEFT JOIN Leveranciers P ON P.LeveranciersID = M.LeveranciersID",
     "L.Bedrag", Side::ByDebetCredit, "Leveranciers", "D.Datum", "D.Volgnr", "DJ.Code", "L.Info", "L.DiversDagboekDetailID",
     "P.KostenplaatsenID", false, "", 0, "L.Categorie", "J.RekeningenID"},
};

// The same branches reached from their accounts, in the order above: the file engine's text
// for a range of few accounts, read through the lines' account indexes. Each table joins
// on the same conditions as above, so a branch gives the same rows either way.
#define FIN_AFTER " CROSS JOIN FinancieelSubmaster S ON S.FinancieelSubmasterID = L.FinancieelSubmasterID" \
                  " CROSS JOIN FinancieelMaster F ON F.FinancieelMasterID = S.FinancieelMasterID" \
                  " CROSS JOIN Dagboeken FJ ON FJ.DagboekenID = F.DagboekenID" \
                  " CROSS JOIN Boekmaanden B ON B.BoekmaandenID = F.BoekmaandenID"
#define DIV_AFTER " CROSS JOIN DiversDagboekMaster D ON D.DiversDagboekMasterID = L.DiversDagboekMasterID" \
                  " LEFT JOIN Dagboeken DJ ON DJ.DagboekenID = D.DagboekenID" \
                  " CROSS JOIN Boekmaanden B ON B.BoekmaandenID = D.BoekmaandenID"
const char* const kAccountFrom[] = {
    "Rekeningen R CROSS JOIN Dagboeken J ON J.RekeningenID = R.RekeningenID"
    " CROSS JOIN VerkoopboekMaster M ON M.DagboekenID = J.DagboekenID"
    " CROSS JOIN Boekmaanden B ON B.BoekmaandenID = M.BoekmaandenID"
    " LEFT JOIN Klanten P ON P.KlantenID = M.KlantenID",
    "Rekeningen R CROSS JOIN VerkoopboekDetail L ON L.RekeningenID = R.RekeningenID"
    " CROSS JOIN VerkoopboekMaster M ON M.VerkoopboekMasterID = L.VerkoopboekMasterID"
    " CROSS JOIN Klanten P ON P.KlantenID = M.KlantenID"
    " CROSS JOIN Boekmaanden B ON B.BoekmaandenID = M.BoekmaandenID",
    "Rekeningen R CROSS JOIN Dagboeken J ON J.RekeningenID = R.RekeningenID"
    " CROSS JOIN InkoopboekMaster M ON M.DagboekenID = J.DagboekenID"
    " CROSS JOIN Leveranciers P ON P.LeveranciersID = M.LeveranciersID"
    " CROSS JOIN Boekmaanden B ON B.BoekmaandenID = M.BoekmaandenID",
    "Rekeningen R CROSS JOIN InkoopboekDetail L ON L.RekeningenID = R.RekeningenID"
    " CROSS JOIN InkoopboekMaster M ON M.InkoopboekMasterID = L.InkoopboekMasterID"
    " CROSS JOIN Leveranciers P ON P.LeveranciersID = M.LeveranciersID"
    " CROSS JOIN Boekmaanden B ON B.BoekmaandenID = M.BoekmaandenID",
    "Rekeningen R CROSS JOIN Dagboeken J ON J.RekeningenID = R.RekeningenID"
    " CROSS JOIN VerkoopboekMaster M ON M.DagboekenID = J.DagboekenID"
    " CROSS JOIN FinancieelDetail L ON L.VerkoopboekMasterID = M.VerkoopboekMasterID"
    " CROSS JOIN Klanten P ON P.KlantenID = M.KlantenID" FIN_AFTER,
    "Rekeningen R CROSS JOIN Dagboeken J ON J.RekeningenID = R.RekeningenID"
    " CROSS JOIN InkoopboekMaster M ON M.DagboekenID = J.DagboekenID"
    " CROSS JOIN FinancieelDetail L ON L.InkoopboekMasterID = M.InkoopboekMasterID"
    " CROSS JOIN Leveranciers P ON P.LeveranciersID = M.LeveranciersID" FIN_AFTER,
    "Rekeningen R CROSS JOIN FinancieelDetail L ON L.RekeningenID = R.RekeningenID" FIN_AFTER,
    "Rekeningen R CROSS JOIN Dagboeken FJ ON FJ.RekeningenID = R.RekeningenID"
    " CROSS JOIN FinancieelMaster F ON F.DagboekenID = FJ.DagboekenID"
    " CROSS JOIN Boekmaanden B ON B.BoekmaandenID = F.BoekmaandenID"
    " CROSS JOIN FinancieelSubmaster S ON S.FinancieelMasterID = F.FinancieelMasterID",
    "Rekeningen R CROSS JOIN DiversDagboekDetail L ON L.RekeningenID = R.RekeningenID" DIV_AFTER,
    "Rekeningen R CROSS JOIN Dagboeken J ON J.RekeningenID = R.RekeningenID"
    " CROSS JOIN VerkoopboekMaster M ON M.DagboekenID = J.DagboekenID"
    " CROSS JOIN DiversDagboekDetail L ON L.VerkoopboekMasterID = M.VerkoopboekMasterID" DIV_AFTER
    " LEFT JOIN Klanten P ON P.KlantenID = M.KlantenID",
    "Rekeningen R CROSS JOIN Dagboeken J ON J.RekeningenID = R.RekeningenID"
    " CROSS JOIN InkoopboekMaster M ON M.DagboekenID = J.DagboekenID"
    " CROSS JOIN DiversDagboekDetail L ON L.InkoopboekMasterID = M.InkoopboekMasterID" DIV_AFTER
    " LEFT JOIN Leveranciers P ON P.LeveranciersID = M.LeveranciersID",
};
static_assert(std::size(kAccountFrom) == std::size(kBranches));

// The branches that post to a journal's account, for the ledger's rows of a few accounts: from
// the accounts, then the period's booking months in their order, so that the engine gives them
// by account and month and sorts one month of an account at a time instead of every posting of
// a customers' account at once. The settling lines come from the month's statements and
// entries, read only for an account that a journal of such documents posts to. Each lookup
// names its index: without statistics the engine would build a temporary one of the whole
// table. Null: the branch keeps kAccountFrom's read of the account's own lines.
#define JOURNAL_ACCOUNT(master)                                                                   \
    "Rekeningen R CROSS JOIN Boekmaanden B ON R.RekeningenID IN (SELECT X.RekeningenID FROM Dagboeken X" \
    " WHERE EXISTS (SELECT 1 FROM " master " Y WHERE Y.DagboekenID = X.DagboekenID))"
#define FIN_MONTH " CROSS JOIN FinancieelMaster F INDEXED BY FinancieelMaster_BoekmaandenID ON F.BoekmaandenID = B.BoekmaandenID" \
                  " CROSS JOIN Dagboeken FJ ON FJ.DagboekenID = F.DagboekenID"                                                  \
                  " CROSS JOIN FinancieelSubmaster S INDEXED BY FinancieelSubmaster_FinancieelMasterID"                        \
                  " ON S.FinancieelMasterID = F.FinancieelMasterID"                                                            \
                  " CROSS JOIN FinancieelDetail L INDEXED BY FinancieelDetail_FinancieelSubmasterID"                           \
                  " ON L.FinancieelSubmasterID = S.FinancieelSubmasterID"
#define DIV_MONTH " CROSS JOIN DiversDagboekMaster D INDEXED BY DiversDagboekMaster_BoekmaandenID ON D.BoekmaandenID = B.BoekmaandenID" \
                  " LEFT JOIN Dagboeken DJ ON DJ.DagboekenID = D.DagboekenID"                                                         \
                  " CROSS JOIN DiversDagboekDetail L INDEXED BY DiversDagboekDetail_DiversDagboekMasterID"                           \
                  " ON L.DiversDagboekMasterID = D.DiversDagboekMasterID"
const char* const kAccountMonthFrom[] = {
    "Rekeningen R CROSS JOIN Boekmaanden B CROSS JOIN Dagboeken J ON J.RekeningenID = R.RekeningenID"
    " CROSS JOIN VerkoopboekMaster M INDEXED BY VerkoopboekMaster_DagboekenIDBoekmaandenIDFactuurnr"
    " ON M.DagboekenID = J.DagboekenID AND M.BoekmaandenID = B.BoekmaandenID"
    " LEFT JOIN Klanten P ON P.KlantenID = M.KlantenID",
    nullptr,
    "Rekeningen R CROSS JOIN Boekmaanden B CROSS JOIN Dagboeken J ON J.RekeningenID = R.RekeningenID"
    " CROSS JOIN InkoopboekMaster M INDEXED BY InkoopboekMaster_DagboekenIDBoekmaandenIDFactuurnr"
    " ON M.DagboekenID = J.DagboekenID AND M.BoekmaandenID = B.BoekmaandenID"
    " CROSS JOIN Leveranciers P ON P.LeveranciersID = M.LeveranciersID",
    nullptr,
    JOURNAL_ACCOUNT("VerkoopboekMaster") FIN_MONTH
    " CROSS JOIN VerkoopboekMaster M ON M.VerkoopboekMasterID = L.VerkoopboekMasterID"
    " CROSS JOIN Dagboeken J ON J.DagboekenID = M.DagboekenID AND J.RekeningenID = R.RekeningenID"
    " CROSS JOIN Klanten P ON P.KlantenID = M.KlantenID",
    JOURNAL_ACCOUNT("InkoopboekMaster") FIN_MONTH
    " CROSS JOIN InkoopboekMaster M ON M.InkoopboekMasterID = L.InkoopboekMasterID"
    " CROSS JOIN Dagboeken J ON J.DagboekenID = M.DagboekenID AND J.RekeningenID = R.RekeningenID"
    " CROSS JOIN Leveranciers P ON P.LeveranciersID = M.LeveranciersID",
    nullptr,
    "Rekeningen R CROSS JOIN Boekmaanden B CROSS JOIN Dagboeken FJ ON FJ.RekeningenID = R.RekeningenID"
    " CROSS JOIN FinancieelMaster F INDEXED BY FinancieelMaster_BoekmaandenID"
    " ON F.BoekmaandenID = B.BoekmaandenID AND F.DagboekenID = FJ.DagboekenID"
    " CROSS JOIN FinancieelSubmaster S INDEXED BY FinancieelSubmaster_FinancieelMasterID ON S.FinancieelMasterID = F.FinancieelMasterID",
    nullptr,
    JOURNAL_ACCOUNT("VerkoopboekMaster") DIV_MONTH
    " CROSS JOIN VerkoopboekMaster M ON M.VerkoopboekMasterID = L.VerkoopboekMasterID"
    " CROSS JOIN Dagboeken J ON J.DagboekenID = M.DagboekenID AND J.RekeningenID = R.RekeningenID"
    " LEFT JOIN Klanten P ON P.KlantenID = M.KlantenID",
    JOURNAL_ACCOUNT("InkoopboekMaster") DIV_MONTH
    " CROSS JOIN InkoopboekMaster M ON M.InkoopboekMasterID = L.InkoopboekMasterID"
    " CROSS JOIN Dagboeken J ON J.DagboekenID = M.DagboekenID AND J.RekeningenID = R.RekeningenID"
    " LEFT JOIN Leveranciers P ON P.LeveranciersID = M.LeveranciersID",
};
static_assert(std::size(kAccountMonthFrom) == std::size(kBranches));

// The same branches reached from the booking months' documents, for the branches where that
// reads less: the file engine's text for a period, which visits only the period's lines through
// the lines' document indexes. Null where reading every line stays cheaper.
#define FIN_PERIOD "FinancieelMaster F CROSS JOIN Boekmaanden B ON B.BoekmaandenID = F.BoekmaandenID" \
                   " CROSS JOIN Dagboeken FJ ON FJ.DagboekenID = F.DagboekenID" \
                   " CROSS JOIN FinancieelSubmaster S ON S.FinancieelMasterID = F.FinancieelMasterID"
#define FIN_PERIOD_LINES FIN_PERIOD " CROSS JOIN FinancieelDetail L ON L.FinancieelSubmasterID = S.FinancieelSubmasterID"
const char* const kPeriodFrom[] = {
    nullptr,
    "VerkoopboekMaster M CROSS JOIN Boekmaanden B ON B.BoekmaandenID = M.BoekmaandenID"
    " CROSS JOIN Klanten P ON P.KlantenID = M.KlantenID"
    " CROSS JOIN VerkoopboekDetail L ON L.VerkoopboekMasterID = M.VerkoopboekMasterID"
    " CROSS JOIN Rekeningen R ON R.RekeningenID = L.RekeningenID",
    nullptr,
    "InkoopboekMaster M CROSS JOIN Boekmaanden B ON B.BoekmaandenID = M.BoekmaandenID"
    " CROSS JOIN Leveranciers P ON P.LeveranciersID = M.LeveranciersID"
    " CROSS JOIN InkoopboekDetail L ON L.InkoopboekMasterID = M.InkoopboekMasterID"
    " CROSS JOIN Rekeningen R ON R.RekeningenID = L.RekeningenID",
    FIN_PERIOD_LINES
    " CROSS JOIN VerkoopboekMaster M ON M.VerkoopboekMasterID = L.VerkoopboekMasterID"
    " CROSS JOIN Klanten P ON P.KlantenID = M.KlantenID"
    " CROSS JOIN Dagboeken J ON J.DagboekenID = M.DagboekenID"
    " CROSS JOIN Rekeningen R ON R.RekeningenID = J.RekeningenID",
    FIN_PERIOD_LINES
    " CROSS JOIN InkoopboekMaster M ON M.InkoopboekMasterID = L.InkoopboekMasterID"
    " CROSS JOIN Leveranciers P ON P.LeveranciersID = M.LeveranciersID"
    " CROSS JOIN Dagboeken J ON J.DagboekenID = M.DagboekenID"
    " CROSS JOIN Rekeningen R ON R.RekeningenID = J.RekeningenID",
    FIN_PERIOD_LINES " CROSS JOIN Rekeningen R ON R.RekeningenID = L.RekeningenID",
    FIN_PERIOD " CROSS JOIN Rekeningen R ON R.RekeningenID = FJ.RekeningenID",
    "DiversDagboekMaster D CROSS JOIN Boekmaanden B ON B.BoekmaandenID = D.BoekmaandenID"
    " LEFT JOIN Dagboeken DJ ON DJ.DagboekenID = D.DagboekenID"
    " CROSS JOIN DiversDagboekDetail L ON L.DiversDagboekMasterID = D.DiversDagboekMasterID"
    " CROSS JOIN Rekeningen R ON R.RekeningenID = L.RekeningenID",
    nullptr,
    nullptr,
};
static_assert(std::size(kPeriodFrom) == std::size(kBranches));

// The bank and the miscellaneous lines of a period, each read once for all their kinds: a line
// posts on its own account (BankOnAccount, MiscOnAccount) and on the journal account of the sales
// (JV) or purchase document (JI) it settles, a bank payment only where that document's party
// exists (PV, PI). The period is a set of the months' statements and entries that each line is
// looked up in; the documents are joined once for both journals. Summed per triple of keys first
// and spread over the keys after: a row per key and line costs more than both joins.
const PostingKind kLinePassKinds[] = {PostingKind::BankOnAccount,  PostingKind::BankSettlesSale, PostingKind::BankSettlesPurchase,
                                      PostingKind::MiscOnAccount,  PostingKind::MiscSettlesSale, PostingKind::MiscSettlesPurchase};

bool isLinePassKind(PostingKind k) { return std::find(std::begin(kLinePassKinds), std::end(kLinePassKinds), k) != std::end(kLinePassKinds); }

const char* kClassJoins =
    " LEFT JOIN RekeningKlassen RK ON RK.RekeningKlassenID = R.RekeningKlassenID"
    " LEFT JOIN RekeningGroepen RG ON RG.RekeningGroepenID = R.RekeningGroepenID"
    " LEFT JOIN RekeningSubgroepen RS ON RS.RekeningSubgroepenID = R.RekeningSubgroepenID";
const char* kClassColumns =
    "RK.Klasse AS Klasse, RK.Omschrijving AS RekeningKlassenOmschrijving, RG.Groep AS Groep, "
    "RG.Omschrijving AS RekeningGroepenOmschrijving, RS.Subgroep AS Subgroep, RS.Omschrijving AS RekeningSubgroepenOmschrijving";

// CASE WHEN on both engines: the file engine's IIf is a function call per line.
QString choose(const db::Dialect&, const QString& cond, const QString& a, const QString& b)
{
    return QStringLiteral("CASE WHEN %1 THEN %2 ELSE %3 END").arg(cond, a, b);
}

// The joins of branch `i` as the engine runs them. The file engine takes the tables in the
// order written, so that statistics never turn a read of every line into a look-up per line
// (or the other way round): from the period's documents or from the lines, or for a range of
// few accounts from the accounts (in the ledger's order with `monthOrder`). The server plans
// them from its statistics.
QString fromOf(const db::Dialect& d, int i, const PostingFilter& f, bool monthOrder = false)
{
    if (d.isServer())
        return QLatin1String(kBranches[i].from);
    if (f.byAccount)
        return QLatin1String(monthOrder && kAccountMonthFrom[i] ? kAccountMonthFrom[i] : kAccountFrom[i]);
    if (kPeriodFrom[i])
        return QLatin1String(kPeriodFrom[i]);
    return QString::fromLatin1(kBranches[i].from).replace(QStringLiteral(" INNER JOIN "), QStringLiteral(" CROSS JOIN "));
}

// A miscellaneous line on the debit side. The server's = on its case-blind text folds both
// sides through the locale on every line; the two letters it can equal compare as they are.
QString isDebit(const db::Dialect& d)
{
    return d.isServer() ? QStringLiteral("L.Debet_Credit::text IN ('D', 'd')") : QStringLiteral("L.Debet_Credit = 'D'");
}

QPair<QString, QString> sides(const db::Dialect& d, const QString& a, Side side)
{
    switch (side) {
    case Side::DebitWhenPositive:
        return {choose(d, a + " >= 0", a, "0"), choose(d, a + " < 0", "-" + a, "0")};
    case Side::DebitWhenNegative:
        return {choose(d, a + " < 0", "-" + a, "0"), choose(d, a + " >= 0", a, "0")};
    case Side::ByDebetCredit:
        break;
    }
    return {choose(d, isDebit(d), a, "0"), choose(d, isDebit(d), "0", a)};
}

QPair<QString, QString> sides(const db::Dialect& d, const Branch& b) { return sides(d, QString::fromLatin1(b.amount), b.side); }

// The conditions every branch ends with, in order; their values appended to `p`.
QString conditions(const Branch& b, const PostingFilter& f, db::Params& p, const db::Dialect& d, bool range = true)
{
    QStringList w;
    w << QStringLiteral("B.Boekmaand >= ? AND B.Boekmaand <= ?");
    p << db::Value(f.vanMaand) << db::Value(f.totMaand);
    // Read from the lines, the file engine keeps the range a filter (the unary plus): the
    // account index would have it visit every line once per account of the range.
    if (range) {
        w << (d.isServer() || f.byAccount ? QStringLiteral("R.Rekeningnr >= ? AND R.Rekeningnr <= ?")
                                          : QStringLiteral("+R.Rekeningnr >= ? AND +R.Rekeningnr <= ?"));
        p << db::Value(f.vanRekeningnr) << db::Value(f.totRekeningnr);
    }
    if (b.excludedJournal) {
        w << QStringLiteral("M.DagboekenID <> ?");
        p << db::Value(b.excludedJournal == 1 ? f.dagboekDOSK : f.dagboekDOSL);
    }
    if (f.filterBedrag) {
        w << QString::fromLatin1(b.amount) + QStringLiteral(" = ?");
        p << db::Value(f.bedrag);
    }
    if (f.kostenplaatsenID != 0) {
        w << QString::fromLatin1(b.costCentre) + QStringLiteral(" = ?");
        p << db::Value(f.kostenplaatsenID);
    }
    if (f.metKostenplaats)
        w << QStringLiteral("COALESCE(%1, 0) <> 0").arg(QLatin1String(b.costCentre));
    if (f.openstaand && *b.openFlag)
        w << QString::fromLatin1(b.openFlag) + QStringLiteral(" = ") + d.trueLiteral();
    return w.join(QStringLiteral(" AND "));
}

bool included(const Branch& b, const PostingFilter& f)
{
    if (!f.onlyKinds.isEmpty() && !f.onlyKinds.contains(b.kind))
        return false;
    return (f.kostenplaatsenID == 0 && !f.metKostenplaats) || *b.costCentre;
}

// Its keys K1-K3 with debit and credit; the period's month keys, given twice, as parameters.
// A settled document is one lookup of its journal and whether its party exists (a bank payment
// counts only for a party that exists); the lines are summed per own account and the settled
// documents' journals, whose accounts are joined to those few sums. The months as values: the
// booking months and the journals are too small a table for autovacuum ever to analyse, and
// without their statistics the server guessed one month of the period and a group per line.
QString linePass(const db::Dialect& d, qsizetype months)
{
    const auto [bankDebet, bankCredit] = sides(d, QStringLiteral("L.Bedrag"), Side::DebitWhenNegative);
    const auto [miscDebet, miscCredit] = sides(d, QStringLiteral("L.Bedrag"), Side::ByDebetCredit);
    const QString period = QStringLiteral("IN (%1)").arg(QStringList(months, QStringLiteral("?")).join(QStringLiteral(", ")));
    return QStringLiteral(
               "SELECT G.R AS K1, JV.RekeningenID AS K2, JI.RekeningenID AS K3, G.Debet AS Debet, G.Credit AS Credit FROM ("
               "SELECT L.R AS R, DV.Dagboek AS V, DI.Dagboek AS I, SUM(L.Debet) AS Debet, SUM(L.Credit) AS Credit FROM ("
               "SELECT TRUE AS Bank, L.RekeningenID AS R, L.VerkoopboekMasterID AS V, L.InkoopboekMasterID AS I, %1 AS Debet, %2 AS Credit "
               "FROM FinancieelDetail L WHERE L.FinancieelSubmasterID IN (SELECT S.FinancieelSubmasterID FROM FinancieelSubmaster S "
               "INNER JOIN FinancieelMaster F ON F.FinancieelMasterID = S.FinancieelMasterID INNER JOIN Dagboeken FJ ON FJ.DagboekenID = "
               "F.DagboekenID WHERE F.BoekmaandenID %5) UNION ALL "
               "SELECT FALSE, L.RekeningenID, L.VerkoopboekMasterID, L.InkoopboekMasterID, %3, %4 FROM DiversDagboekDetail L "
               "WHERE L.DiversDagboekMasterID IN (SELECT D.DiversDagboekMasterID FROM DiversDagboekMaster D WHERE D.BoekmaandenID %5)) L "
               "LEFT JOIN (SELECT M.VerkoopboekMasterID AS ID, M.DagboekenID AS Dagboek, P.KlantenID IS NOT NULL AS Partij FROM "
               "VerkoopboekMaster M LEFT JOIN Klanten P ON P.KlantenID = M.KlantenID) DV ON DV.ID = L.V AND (NOT L.Bank OR DV.Partij) "
               "LEFT JOIN (SELECT M.InkoopboekMasterID AS ID, M.DagboekenID AS Dagboek, P.LeveranciersID IS NOT NULL AS Partij FROM "
               "InkoopboekMaster M LEFT JOIN Leveranciers P ON P.LeveranciersID = M.LeveranciersID) DI ON DI.ID = L.I AND (NOT L.Bank OR DI.Partij) "
               "GROUP BY L.R, DV.Dagboek, DI.Dagboek) G LEFT JOIN Dagboeken JV ON JV.DagboekenID = G.V "
               "LEFT JOIN Dagboeken JI ON JI.DagboekenID = G.I")
        .arg(bankDebet, bankCredit, miscDebet, miscCredit, period);
}

} // namespace

QString padAccount(const QString& text, int length, QChar fill)
{
    QString t = text;
    while (!t.isEmpty() && t.back() == QLatin1Char(' '))
        t.chop(1);
    if (t.size() >= length)
        return t.left(length);
    return t + QString(length - t.size(), fill);
}

void lookUpPeriodMonths(db::Connection& c, PostingFilter& f)
{
    QVector<qint64> keys;
    c.forEachRow(QStringLiteral("SELECT BoekmaandenID FROM Boekmaanden WHERE Boekmaand >= ? AND Boekmaand <= ? ORDER BY Boekmaand"),
                 {db::Value(f.vanMaand), db::Value(f.totMaand)}, [&](const db::RowView& r) { keys << r.value(0).toLong(); });
    f.maanden = keys;
}

void lookUpOpeningJournals(db::Connection& c, PostingFilter& f)
{
    auto key = [&](const char* code) {
        const db::Value v = c.scalar(QStringLiteral("SELECT MIN(DagboekenID) FROM Dagboeken WHERE Code = ?"),
                                     {QString::fromLatin1(code)});
        if (v.isNullOrEmpty())
            throw db::Error(db::err::Generic, QStringLiteral("Het dagboek \"%1\" bestaat niet").arg(QLatin1String(code)));
        return v.toLong();
    };
    f.dagboekDOSK = key("DOSK");
    f.dagboekDOSL = key("DOSL");
}

SqlText accountsOfRange(const QString& vanRekeningnr, const QString& totRekeningnr)
{
    return {QStringLiteral("SELECT R.RekeningenID, R.Rekeningnr, R.Omschrijving, RK.Klasse, RK.Omschrijving, RG.Groep, RG.Omschrijving, "
                           "RS.Subgroep, RS.Omschrijving FROM Rekeningen R%1 WHERE R.Rekeningnr >= ? AND R.Rekeningnr <= ? "
                           "ORDER BY R.Rekeningnr")
                .arg(QLatin1String(kClassJoins)),
            {db::Value(vanRekeningnr), db::Value(totRekeningnr)}};
}

SqlText accountSumsQuery(const db::Dialect& d, const PostingFilter& f)
{
    SqlText out;
    QStringList parts;
    const QString head = QStringLiteral("R.RekeningenID AS RekeningenID, R.Rekeningnr AS Rekeningnr, R.Omschrijving AS RekeningenOmschrijving, ");
    // The server unites every branch's rows under one sum per account key and joins the
    // account, its classes and the range once, to those sums: a branch's own join on the
    // accounts (a key and a range) would filter exactly the same rows once per row. Rows, not
    // sums per branch, so that the server's workers share each table's scan.
    const bool server = d.isServer();
    const auto sums = [&](const QString& key, const QString& debet, const QString& credit, const QString& rest) {
        if (server)
            return QStringLiteral("SELECT %1 AS Sleutel, %2 AS Debet, %3 AS Credit %4").arg(key, debet, credit, rest);
        return QStringLiteral("SELECT %1T.Debet AS Debet, T.Credit AS Credit, %2 FROM (SELECT %3 AS Sleutel, SUM(%4) AS Debet, SUM(%5) AS Credit %6) T "
                              "INNER JOIN Rekeningen R ON R.RekeningenID = T.Sleutel%7")
            .arg(head, QLatin1String(kClassColumns), key, debet, credit, rest, QLatin1String(kClassJoins));
    };
    if (f.nultotalen) {
        parts << (server ? sums(QStringLiteral("R.RekeningenID"), QStringLiteral("0"), QStringLiteral("0"),
                                QStringLiteral("FROM Rekeningen R WHERE R.Rekeningnr >= ? AND R.Rekeningnr <= ?"))
                         : QStringLiteral("SELECT %1 0 AS Debet, 0 AS Credit, %2 FROM Rekeningen R%3 WHERE R.Rekeningnr >= ? AND R.Rekeningnr <= ?")
                               .arg(head, QLatin1String(kClassColumns), QLatin1String(kClassJoins)));
        out.params << db::Value(f.vanRekeningnr) << db::Value(f.totRekeningnr);
    }
    // The server reads the bank and the miscellaneous lines once for all their kinds (linePass),
    // where nothing but the period and the range filters them (the range is the outer query's)
    // and the period's months were looked up (a period without months takes the branches).
    const bool merged = server && f.onlyKinds.isEmpty() && f.kostenplaatsenID == 0 && !f.metKostenplaats && !f.filterBedrag
                     && !f.openstaand && f.maanden && !f.maanden->isEmpty();
    for (int i = 0; i < int(std::size(kBranches)); ++i) {
        const Branch& b = kBranches[i];
        if (!included(b, f) || (merged && isLinePassKind(b.kind)))
            continue;
        const auto [debet, credit] = sides(d, b);
        if (server) {
            QString from = fromOf(d, i, f);
            const QString accountJoin = QStringLiteral(" INNER JOIN Rekeningen R ON R.RekeningenID = ") + QLatin1String(b.account);
            if (!from.contains(accountJoin))
                throw db::Error(db::err::Generic, QStringLiteral("Geen rekening in de tak %1").arg(i));
            from.remove(accountJoin);
            parts << sums(QLatin1String(b.account), debet, credit,
                          QStringLiteral("FROM %1 WHERE %2").arg(from, conditions(b, f, out.params, d, false)));
            continue;
        }
        // Each branch sums per account key first; the account and its class are joined to
        // those sums, not to every line.
        QString group = QStringLiteral("R.RekeningenID");
        if (*b.extraGroup)
            group += QStringLiteral(", ") + QLatin1String(b.extraGroup);
        parts << sums(QStringLiteral("R.RekeningenID"), debet, credit,
                      QStringLiteral("FROM %1 WHERE %2 GROUP BY %3").arg(fromOf(d, i, f), conditions(b, f, out.params, d), group));
    }
    if (server) {
        QString sumsPerKey = QStringLiteral("SELECT X.Sleutel AS Sleutel, SUM(X.Debet) AS Debet, SUM(X.Credit) AS Credit FROM (%1) X GROUP BY X.Sleutel")
                                 .arg(parts.join(QStringLiteral(" UNION ALL ")));
        // The lines' sums beside the other branches', each under its own gather: in one sum the
        // server guesses a group per few rows for the keys' triples, and at a million lines plans
        // a sort and compiles the statement, 1.1x the branches' floor.
        if (merged) {
            sumsPerKey = QStringLiteral("SELECT COALESCE(P.Sleutel, Q.Sleutel) AS Sleutel, COALESCE(P.Debet, 0) + COALESCE(Q.Debet, 0) AS Debet, "
                                        "COALESCE(P.Credit, 0) + COALESCE(Q.Credit, 0) AS Credit FROM (SELECT K.Sleutel AS Sleutel, "
                                        "SUM(G.Debet) AS Debet, SUM(G.Credit) AS Credit FROM (%1) G CROSS JOIN LATERAL (VALUES (G.K1), "
                                        "(G.K2), (G.K3)) K (Sleutel) WHERE K.Sleutel IS NOT NULL GROUP BY K.Sleutel) P FULL JOIN (%2) Q "
                                        "ON Q.Sleutel = P.Sleutel")
                             .arg(linePass(d, f.maanden->size()), sumsPerKey);
            db::Params months;
            for (int twice = 0; twice < 2; ++twice)
                for (const qint64 m : *f.maanden)
                    months << db::Value(m);
            out.params = months + out.params;
        }
        out.sql = QStringLiteral("SELECT %1T.Debet AS Debet, T.Credit AS Credit, %2 FROM (%3) T INNER JOIN Rekeningen R ON R.RekeningenID = "
                                 "T.Sleutel%4 WHERE R.Rekeningnr >= ? AND R.Rekeningnr <= ? ORDER BY Rekeningnr")
                      .arg(head, QLatin1String(kClassColumns), sumsPerKey, QLatin1String(kClassJoins));
        out.params << db::Value(f.vanRekeningnr) << db::Value(f.totRekeningnr);
        return out;
    }
    out.sql = parts.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY Rekeningnr");
    return out;
}

SqlText accountMonthSaldoQuery(const db::Dialect& d, const PostingFilter& f)
{
    SqlText out;
    QStringList parts;
    for (const Branch& b : kBranches) {
        if (!included(b, f))
            continue;
        // Credit minus debit as one signed sum: cheaper than the two sides the sums give.
        const QString a = QString::fromLatin1(b.amount);
        QString saldo;
        switch (b.side) {
        case Side::DebitWhenPositive: saldo = QStringLiteral("-") + a; break;
        case Side::DebitWhenNegative: saldo = a; break;
        case Side::ByDebetCredit: saldo = choose(d, isDebit(d), QStringLiteral("-") + a, a); break;
        }
        // On an analysed file dossier the engine would drive the join from the accounts (visiting
        // every line once per account) or from the parties; CROSS JOIN fixes the written order
        // there: the lines once, each with its master, party, month and account by key.
        QString from = QLatin1String(b.from);
        if (!d.isServer())
            from.replace(QStringLiteral(" INNER JOIN "), QStringLiteral(" CROSS JOIN "));
        parts << QStringLiteral("SELECT R.Rekeningnr AS Rekeningnr, B.Boekmaand AS Boekmaand, SUM(%1) AS Saldo FROM %2 WHERE %3 "
                                "GROUP BY R.Rekeningnr, B.Boekmaand")
                     .arg(saldo, from, conditions(b, f, out.params, d));
    }
    out.sql = parts.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY Boekmaand, Rekeningnr");
    return out;
}

SqlText postingRowsQuery(const db::Dialect& d, const PostingFilter& f, PostingColumns columns, bool ordered)
{
    const bool every = columns == PostingColumns::Every;
    const bool costCentre = columns != PostingColumns::Shown;
    SqlText out;
    QStringList parts;
    // A few accounts on the file engine: each branch comes by account and month (or is one
    // account's lines) and the engine merges them as they come, two by two in the order
    // written, each row passing every merge after its branch's. The branches read by month,
    // which carry a journal account's many postings, go last.
    const bool merged = ordered && !d.isServer() && f.byAccount;
    std::vector<int> order;
    for (const bool byMonth : {false, true})
        for (int i = 0; i < int(std::size(kBranches)); ++i)
            if (!merged ? !byMonth : byMonth == (kAccountMonthFrom[i] != nullptr))
                order.push_back(i);
    for (const int i : order) {
        const Branch& b = kBranches[i];
        if (!included(b, f))
            continue;
        const auto [debet, credit] = sides(d, b);
        const QString number = d.function(QStringLiteral("CStr"), {QString::fromLatin1(b.number)});
        const QString factuurnr = *b.journalCode
            ? QStringLiteral("COALESCE(%1, '') || '  ' || %2").arg(QLatin1String(b.journalCode), number)
            : number;
        const bool party = *b.party;
        const bool kpJoin = costCentre && b.lineCostCentre;
        QString from = fromOf(d, i, f, ordered);
        if (every)
            from += QLatin1String(kClassJoins);
        if (kpJoin)
            from += QStringLiteral(" LEFT JOIN Kostenplaatsen KP ON KP.KostenplaatsenID = L.KostenplaatsenID");
        QString tail;
        if (every)
            tail += QStringLiteral(", %1 AS Soort, %2").arg(QString::number(int(b.kind)), QLatin1String(kClassColumns));
        if (costCentre)
            tail += QStringLiteral(", %1 AS KostenplaatsCode").arg(kpJoin ? QStringLiteral("KP.KostenplaatsCode") : QStringLiteral("''"));
        parts << QStringLiteral("SELECT R.Rekeningnr AS Rekeningnr, %1%2 AS Naam, %3 AS Refnr, "
                                "B.Boekmaand AS Boekmaand, %4 AS Datum, %5 AS Factuurnr, %6 AS Debet, %7 AS Credit, "
                                "%8 AS Info, %9 AS ID%10 FROM %11 WHERE %12")
                     .arg(every ? QStringLiteral("R.Omschrijving AS Omschrijving, ") : QString(),
                          party ? QStringLiteral("COALESCE(P.Naam, '')") : QStringLiteral("''"),
                          party ? QStringLiteral("P.Refnr") : QStringLiteral("NULL"), QLatin1String(b.datum), factuurnr,
                          debet, credit, *b.info ? QStringLiteral("COALESCE(%1, '')").arg(QLatin1String(b.info)) : QStringLiteral("''"),
                          QLatin1String(b.id))
                     .arg(tail, from, conditions(b, f, out.params, d));
    }
    out.sql = parts.join(QStringLiteral(" UNION ALL "));
    if (!ordered)
        return out;
    if (merged) {
        out.sql += QStringLiteral(" ORDER BY Rekeningnr, Boekmaand, Datum, ID");
        return out;
    }
    // A posting without a date first on both engines (the server would put it last). Sorted as
    // one set: the file engine would sort each branch on its own and merge them, holding a
    // sorter's memory for each.
    out.sql = QStringLiteral("SELECT * FROM (") + out.sql + QStringLiteral(") T ORDER BY Rekeningnr, Boekmaand, Datum NULLS FIRST, ID");
    return out;
}

} // namespace reports
