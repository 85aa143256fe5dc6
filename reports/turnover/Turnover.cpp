/*
 * Builds one SELECT with its bound parameters for the turnover list and fills a report layout from
 * it. turnoverQuery sums the journal lines per party in a subquery T, joins the party's own data
 * around that, and ends with the condition and order of the party selection. Markers are
 * positional, so parameters must be appended in the order in which their question marks stand in
 * the final text. buildTurnoverList runs the query on the caller's connection and hands the set to
 * the layout. Decimals, account length and dossier name come from core::g.
 */
#include "reports/turnover/Turnover.h"

#include "core/Amount.h"
#include "core/Globals.h"
#include "correspondence/selection/PartySelection.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/report/Report.h"
#include "reportdefs/crOmzetlijst.h"
#include "reports/ledger/MonthText.h"
#include "reports/turnover/Rounding.h"

namespace reports::turnover {

namespace {

using correspondence::Party;

// A fixed account written with eight digits, cut to the dossier's length.
QString fixedAccount(const char* eight, int length) { return QString::fromLatin1(eight).left(length); }

// Reads a turnover bound as typed, blanks around it dropped. Text that ReadAmount cannot read ends
// in error 13, with the field's label and the typed text in the message.
double bound(const QString& text, const char* what)
{
    const auto v = core::ReadAmount(text.trimmed());
    if (!v)
        throw db::Error(13, QStringLiteral("%1: geen geldig getal (%2)").arg(QString::fromLatin1(what), text));
    return *v;
}

// In SQL, joining texts with || gives null as soon as one part is null, so a missing part becomes
// an empty text first.
QString nz(const QString& col) { return QStringLiteral("COALESCE(%1, '')").arg(col); }

} // namespace

SqlText turnoverQuery(const OmzetlijstInputs& in, const db::Dialect& d, int lengteRekeningnr)
{
    const bool klanten = in.mintKlantOfLeverancier == 0;
    const Party party = klanten ? Party::Klant : Party::Leverancier;
    const QString p = correspondence::partyTable(party);
    const QString pk = correspondence::partyKey(party);
    const QString m = klanten ? QStringLiteral("VerkoopboekMaster") : QStringLiteral("InkoopboekMaster");
    const QString det = klanten ? QStringLiteral("VerkoopboekDetail") : QStringLiteral("InkoopboekDetail");
    // Layouts 2 and 3 read tables keyed on KlantenID, so suppliers have 0 and 1 alone; 2 for a
    // supplier ends in error 5 before any text is built.
    if (in.mintSoortLijst < 0 || in.mintSoortLijst > 3 || (!klanten && in.mintSoortLijst > 1))
        throw db::Error(5, QStringLiteral("Lijst %1 bestaat niet voor %2").arg(in.mintSoortLijst).arg(p));
    // One text serves as the Omzet column and in HAVING. With two decimals a sum of 999.996 counts
    // as 1000 and meets a lower bound of 1000.
    const QString sum = roundedSql(d, QStringLiteral("Sum(%1.Bedrag)").arg(det), core::g.gintDecimalen);

    // The sum per party first: the party's own joins (contacts above all) cannot count a line twice.
    SqlText out;
    // From the months' documents to their lines and accounts, all through covering indexes. The
    // file engine would drive the join from the account range, visiting each line's document out
    // of order (a pass over the documents per account); CROSS JOIN keeps the written order there.
    const QString join = d.isServer() ? QStringLiteral(" INNER JOIN ") : QStringLiteral(" CROSS JOIN ");
    // For customers the second ON reads VerkoopboekDetail.VerkoopboekMasterID =
    // VerkoopboekMaster.VerkoopboekMasterID. All five arguments go in with one call, so an
    // inserted text is not searched for place markers again.
    QString inner = QStringLiteral("SELECT %1.%2 AS PartijID, %3 AS Omzet FROM Boekmaanden%5%1 ON "
                                   "Boekmaanden.BoekmaandenID = %1.BoekmaandenID%5%4 ON %4.%1ID = %1.%1ID"
                                   "%5Rekeningen ON Rekeningen.RekeningenID = %4.RekeningenID "
                                   "WHERE Boekmaanden.Boekmaand >= ? AND Boekmaanden.Boekmaand <= ?")
                        .arg(m, pk, sum, det, join);
    // Both months are inclusive; a first month after the last matches no document and gives an
    // empty list.
    out.params << db::Value(in.mdteVanMaand) << db::Value(in.mdteTotMaand);
    if (klanten) {
        inner += QStringLiteral(" AND Rekeningen.Rekeningnr <> ?");
        // With length 6 this is 709000, left out whatever account range is chosen. The test is on
        // the whole number, so 709100 still counts.
        out.params << fixedAccount("70900000", lengteRekeningnr);
        if (!in.mstrVanRekeningnr.isEmpty()) {
            inner += QStringLiteral(" AND Rekeningen.Rekeningnr >= ?");
            out.params << in.mstrVanRekeningnr;
        }
        if (!in.mstrTotRekeningnr.isEmpty()) {
            inner += QStringLiteral(" AND Rekeningen.Rekeningnr <= ?");
            out.params << in.mstrTotRekeningnr;
        }
    } else {
        // The account range of the inputs is not read for suppliers. The first two conditions drop
        // whole families by their three digits (411%, 451%); the last two drop one exact account
        // each, so with length 6 418000 is out and 418100 stays in.
        inner += QStringLiteral(" AND Rekeningen.Rekeningnr NOT LIKE ? AND Rekeningen.Rekeningnr NOT LIKE ?"
                                " AND Rekeningen.Rekeningnr <> ? AND Rekeningen.Rekeningnr <> ?");
        out.params << fixedAccount("41100000", 3) + QStringLiteral("%") << fixedAccount("45100000", 3) + QStringLiteral("%")
                   << fixedAccount("41800000", lengteRekeningnr) << fixedAccount("28800000", lengteRekeningnr);
    }
    // A party without a counted line in these months has no row in T, and the inner join further
    // on then leaves it out. One whose lines cancel out keeps its row, with turnover 0.
    inner += QStringLiteral(" GROUP BY %1.%2").arg(m, pk);
    QStringList having;
    // A bound on a sum can be tested only after grouping, hence HAVING and not WHERE. Its values
    // follow the account values, as their markers do in the text. Either bound may stand alone.
    if (!in.mstrVanOmzet.trimmed().isEmpty()) {
        having << sum + QStringLiteral(" >= ?");
        out.params << bound(in.mstrVanOmzet, "Van omzet");
    }
    if (!in.mstrTotOmzet.trimmed().isEmpty()) {
        having << sum + QStringLiteral(" <= ?");
        out.params << bound(in.mstrTotOmzet, "Tot omzet");
    }
    if (!having.isEmpty())
        inner += QStringLiteral(" HAVING ") + having.join(QStringLiteral(" AND "));

    QString sql = QStringLiteral("SELECT %1.Naam, %1.Refnr, %1.Adres, ").arg(p);
    if (klanten)
        sql += QStringLiteral("Klanten.Adres2, ");
    // The blank between the two parts is fixed, so a party without ISOcode gets a text that starts
    // with it.
    sql += QStringLiteral("%1 || ' ' || %2 AS BTWnr, %3 AS WOONPLAATS, T.Omzet, %4Groepen1.Groep1, %4Groepen2.Groep2")
               .arg(nz(p + QStringLiteral(".ISOcode")), nz(p + QStringLiteral(".BTWnr")), correspondence::townText(p), p);
    // The left joins keep a party that has no country, town or group. The inner join to T is what
    // limits the list to parties with turnover lines.
    QString from = QStringLiteral(" FROM (%1) T INNER JOIN %2 ON %2.%3 = T.PartijID"
                                  " LEFT JOIN Landen ON Landen.LandenID = %2.LandenID"
                                  " LEFT JOIN Gemeenten ON Gemeenten.GemeentenID = %2.GemeentenID"
                                  " LEFT JOIN %2Groepen1 ON %2Groepen1.%2Groepen1ID = %2.%2Groepen1ID"
                                  " LEFT JOIN %2Groepen2 ON %2Groepen2.%2Groepen2ID = %2.%2Groepen2ID")
                       .arg(inner, p, pk);
    correspondence::SelectionColumns cols = correspondence::standardColumns(party);
    // The inputs of this list offer no choice on info, status, vertegenwoordiger or korting, so
    // the selection is given no columns for them.
    cols.info.clear();
    cols.status.clear();
    cols.vertegenwoordiger.clear();
    cols.korting1.clear();
    cols.korting2.clear();
    // Number and key settle the order of parties that are equal in the chosen sorting, so that the
    // rows come out the same at each run.
    QString tieBreak = QStringLiteral(", %1.Refnr, %1.%2").arg(p, pk);
    if (in.mintSoortLijst == 2) {
        sql += QStringLiteral(", KlantenContacts.Naam3, KlantenContacts.eMail3, KlantenContacts.KlantenContactsFunctiesID, "
                              "KlantenContacts.KlantenContactsAfdelingenID, "
                              "KlantenContactsFuncties.Omschrijving AS KlantenContactsFunctiesOmschrijving, "
                              "KlantenContactsAfdelingen.Omschrijving AS KlantenContactsAfdelingenOmschrijving, "
                              "L.KlantenLeveringsadressenNaam, L.KlantenLeveringsadressenAanhef, L.KlantenLeveringsadressenNaam2, "
                              "L.KlantenLeveringsadressenAdres, L.KlantenLeveringsadressenAdres2, L.KlantenLeveringsadressenWoonplaats");
        // This gives a row per contact, each repeating the customer's whole T.Omzet: a customer of
        // 970 with three contacts shows 970 three times, so the rows must not be added up. A
        // customer without contacts keeps one row with empty contact columns.
        from += QStringLiteral(" LEFT JOIN KlantenContacts ON KlantenContacts.KlantenID = Klanten.KlantenID"
                               " LEFT JOIN KlantenContactsFuncties ON KlantenContactsFuncties.KlantenContactsFunctiesID = "
                               "KlantenContacts.KlantenContactsFunctiesID"
                               " LEFT JOIN KlantenContactsAfdelingen ON KlantenContactsAfdelingen.KlantenContactsAfdelingenID = "
                               "KlantenContacts.KlantenContactsAfdelingenID"
                               " LEFT JOIN qr_KlantenLeveringsadressenMin L ON L.KlantenID = Klanten.KlantenID");
        // The contact columns are named in this branch because it alone joins their table.
        cols.contactFunctie = QStringLiteral("KlantenContacts.KlantenContactsFunctiesID");
        cols.contactAfdeling = QStringLiteral("KlantenContacts.KlantenContactsAfdelingenID");
        tieBreak += QStringLiteral(", KlantenContacts.KlantenContactsID");
    } else if (in.mintSoortLijst == 3) {
        sql += QStringLiteral(", Vertegenwoordigers.Code AS Vertegenwoordiger, Klanten.Betalingsdagen, "
                              "Betalingsvoorwaarden.Betalingsvoorwaarde, KortingsGroepen.Code AS KortingsGroep1, "
                              "KortingsGroepen_1.Code AS KortingsGroep2");
        // KortingsGroepen is joined twice, the second time under an alias, because a customer can
        // point to two of its rows. A customer without a KlantenAdministratie row stays in the
        // list with these codes empty.
        from += QStringLiteral(" LEFT JOIN KlantenAdministratie ON KlantenAdministratie.KlantenID = Klanten.KlantenID"
                               " LEFT JOIN KortingsGroepen ON KortingsGroepen.KortingsGroepenID = KlantenAdministratie.KortingsgroepenID"
                               " LEFT JOIN KortingsGroepen KortingsGroepen_1 ON KortingsGroepen_1.KortingsGroepenID = "
                               "KlantenAdministratie.KortingsgroepenID2"
                               " LEFT JOIN Vertegenwoordigers ON Vertegenwoordigers.VertegenwoordigersID = "
                               "KlantenAdministratie.VertegenwoordigersID"
                               " LEFT JOIN Betalingsvoorwaarden ON Betalingsvoorwaarden.BetalingsvoorwaardenID = "
                               "Klanten.BetalingsvoorwaardenID");
    }
    // Columns and joins grow apart in two strings, since each layout adds to both; they can be put
    // together only when the branches are done.
    sql += from;

    correspondence::PartySelection s;
    s.party = party;
    s.sortering = in.mintSortering;
    s.vanNaam = in.mstrVanNaam;
    s.totNaam = in.mstrTotNaam;
    s.vanRefnr = in.mlngVanRefnr;
    s.totRefnr = in.mlngTotRefnr;
    s.vanWoonplaats = in.mstrVanWoonplaats;
    s.totWoonplaats = in.mstrTotWoonplaats;
    s.landCode = in.mstrLandCode;
    s.groep1 = in.mstrGroep1;
    s.groep2 = in.mstrGroep2;
    // Contact choices left in the inputs have no effect in the other layouts, which lack the
    // tables to test them on.
    if (in.mintSoortLijst == 2) {
        s.contactFuncties = in.mlngKlantenContactsFuncties;
        s.contactAfdelingen = in.mlngKlantenContactsAfdelingen;
    }
    const correspondence::ListCondition w = correspondence::selectionWhere(s, cols, d);
    if (!w.isEmpty()) {
        sql += QStringLiteral(" WHERE ") + w.sql;
        // These values come last because the outer WHERE follows the subquery: months, accounts,
        // turnover bounds, then the selection.
        out.params << w.params;
    }
    // Turnover order is written here because T.Omzet belongs to this query's own subquery. It runs
    // from small to large, equal sums by stripped name.
    const QString order = in.mintSortering == 3 ? QStringLiteral("T.Omzet, ") + cols.strippedNaam
                                                : correspondence::selectionOrder(s, cols);
    sql += QStringLiteral(" ORDER BY ") + order + tieBreak;
    out.sql = sql;
    return out;
}

std::shared_ptr<report::Report> buildTurnoverList(db::Connection& c, const OmzetlijstInputs& in)
{
    // Building the text first lets a wrong bound or layout throw before a layout is made or the
    // books are read.
    const SqlText q = turnoverQuery(in, c.dialect(), core::g.gintLengteRekeningnr);
    const bool klanten = in.mintKlantOfLeverancier == 0;
    auto r = std::make_shared<report::Report>(reportdefs::crOmzetlijstLayout(in.mintSoortLijst, klanten));
    r->SetText(QStringLiteral("lblVanaf"), QStringLiteral("Van maand:"));
    r->SetText(QStringLiteral("txtVanaf"), monthText(in.mdteVanMaand));
    r->SetText(QStringLiteral("TxtTot"), monthText(in.mdteTotMaand));
    // An empty set is not treated apart: the report still gets its headings and is returned.
    const db::Recordset rs = db::Recordset::open(c, q.sql, q.params);
    r->AddADOCommand(c, rs);
    r->SetText(QStringLiteral("Text5"), klanten ? QStringLiteral("Klanten - Omzetlijst") : QStringLiteral("Leveranciers - Omzetlijst"));
    r->SetText(QStringLiteral("Text8"), core::g.gstrDossiernaam);
    return r;
}

} // namespace reports::turnover
