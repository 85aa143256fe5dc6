/*
 * Says which columns point at a row of another table, in two lists. heldReferences is a fixed,
 * hand-kept list of pointing columns that no relation of the model enforces, with a reason and,
 * where there is one, a test case. namingColumns derives the pointing columns from a model's keys
 * and column names, helped by a short table of exceptions. Comparing the second list with the
 * model's relations gives the columns that belong in the first.
 */
#include "schema/HeldReferences.h"

#include <QHash>
#include <QRegularExpression>

namespace schema {

const QVector<HeldReference>& heldReferences()
{
    // Built on the first call and shared by reference afterwards. The rows that give module as
    // their reason have an empty race case, since the program doesn't write those columns.
    static const QVector<HeldReference> all = [] {
        const QString module = QStringLiteral("written by the invoicing module that shares the dossier; the program only reads it");
        return QVector<HeldReference>{
            {"InkoopAantallen", "AantallenCodesID", "AantallenCodes",
             "a quantity kind may be deleted while quantities keep its key", "QuantityKindOfAPurchase"},
            {"VerkoopAantallen", "AantallenCodesID", "AantallenCodes",
             "a quantity kind may be deleted while quantities keep its key; the invoicing module writes the sales quantities", ""},
            {"LogboekVoorraad", "ArtikelsID", "Artikels", "the stock log is kept after its article is deleted",
             "StockLogOfAnArticle"},
            {"CTPaymentInstructionInformation", "GrootboekRekeningId", "InkoopboekMaster",
             "an order line keeps what was paid after the closing purges the paid document", "PaymentOrderOfADocument"},
            {"Investeringen", "InkoopboekMasterID", "InkoopboekMaster",
             "a copy of its purchase line's document; the investment goes with that line's relation", ""},
            {"AfpuntenDetail", "FinancieelDetailID", "FinancieelDetail",
             "the closing purges matched bank lines and keeps the matching", "MatchingOfALine"},
            {"AfpuntenDetail", "DiversDagboekDetailID", "DiversDagboekDetail",
             "the closing purges matched miscellaneous lines and keeps the matching", "MatchingOfALine"},
            {"FacturatieMaster", "VerkoopboekMasterID", "VerkoopboekMaster", module, ""},
            {"FacturatieDetail", "ArtikelsID", "Artikels", module, ""},
            {"OrdersDetail", "ArtikelsID", "Artikels", module, ""},
            {"Inventaris", "ArtikelsID", "Artikels", module, ""},
            {"LeveranciersBestellingenDetail", "LeveranciersBestellingenMasterID", "LeveranciersBestellingenMaster", module, ""},
            {"LeveranciersBestellingenDetail", "ArtikelsID", "Artikels", module, ""},
            {"LeveranciersBestellingenLeveringen", "LeveranciersBestellingenDetailID", "LeveranciersBestellingenDetail", module, ""},
        };
    }();
    return all;
}

// Goes through tables and columns in model order and decides per column: its table's own key is
// skipped, an entry in otherwise settles the target, and failing that the name must equal some
// table's key, with or without a number behind it.
QVector<NamingColumn> namingColumns(const Model& m)
{
    // Columns whose names do not say which table they name.
    static const struct {
        const char* table;
        const char* column;
        const char* names;
    } otherwise[] = {
        {"BTWvoetenPerCode_Inkoop", "RekeningenID_Verschuldigde_BTW", "Rekeningen"},
        {"BTWvoetenPerCode_Inkoop", "RekeningenID_Aftrekbare_BTW", "Rekeningen"},
        {"ParametersBoekhouding", "RekeningenID_Verkoop", "Rekeningen"},
        {"ParametersBoekhouding", "RekeningenID_Inkoop", "Rekeningen"},
        {"ParametersBoekhouding", "KlantenID_Dagontvangsten", "Klanten"},
        {"ParametersOrders_en_Facturatie", "LB_BTWcodes_VerkoopID", "BTWcodes_Verkoop"},
        {"ParametersOrders_en_Facturatie", "RecupelRekeningenID", "Rekeningen"},
        {"Rekeningen", "RekeningenIDPrive", "Rekeningen"},
        {"Artikels", "LinkedArtikelsID", "Artikels"},
        {"CTPaymentInstructionInformation", "GrootboekRekeningId", "InkoopboekMaster"},
    };
    QHash<QString, QString> keyOf;      // a key column, lower case -> its table
    // A table without a key can't be found by name. If two tables had the same key name, the later
    // one would win.
    for (const Table& t : m.tables)
        if (!t.primaryKey.isEmpty())
            keyOf.insert(t.primaryKey.toLower(), t.name);
    // KortingsgroepenID2 gives KortingsgroepenID. KlantenGroepen1ID stays whole, because its digit
    // comes before the ID.
    static const QRegularExpression numbered(QStringLiteral("^(.*ID)\\d+$"), QRegularExpression::CaseInsensitiveOption);
    QVector<NamingColumn> out;
    for (const Table& t : m.tables) {
        for (const Column& c : t.columns) {
            if (sameName(c.name, t.primaryKey))
                continue;
            QString names;
            bool found = false;
            // The exceptions are matched on table and column together and go first, so they also
            // win over a name that happens to equal a key.
            for (const auto& o : otherwise)
                if (sameName(t.name, QLatin1String(o.table)) && sameName(c.name, QLatin1String(o.column))) {
                    names = QLatin1String(o.names);
                    found = true;
                }
            if (!found) {
                QString base = c.name;
                if (const QRegularExpressionMatch x = numbered.match(base); x.hasMatch())
                    base = x.captured(1);
                // No table has a key of this name, so the column is taken as an ordinary one.
                if (!keyOf.contains(base.toLower()))
                    continue;
                names = keyOf.value(base.toLower());
            }
            out.push_back({t.name, c.name, names});
        }
    }
    return out;
}

} // namespace schema
