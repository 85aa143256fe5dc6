/*
 * Assembles the SQL for each list kind and feeds the result into a report layout. listQuery picks
 * a SELECT builder and the column names the filters should use, and finish() appends the WHERE and
 * ORDER BY derived from the selection. buildList and buildLabels run that statement and attach the
 * recordset to a report. The column names given to finish() must exist in the FROM part of the
 * chosen SELECT, so a changed join or alias needs a matching change there.
 */
#include "correspondence/lists/Lists.h"

#include "core/Globals.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/report/Report.h"
#include "reportdefs/crCorrespondentie.h"

namespace correspondence {

namespace {

// The lookup and key names follow from the party's table name: Klanten gives KlantenGroepen1
// joined on KlantenGroepen1ID. Left joins keep a party that has no town, group or country. No
// SELECT here reads KlantenAdministratie; its join only makes the columns available to the
// appended conditions, and it is added for customers alone.
QString partyJoins(Party p)
{
    const QString t = partyTable(p);
    QString from = QStringLiteral(" FROM %1 LEFT JOIN Gemeenten ON Gemeenten.GemeentenID = %1.GemeentenID"
                                  " LEFT JOIN %1Groepen1 ON %1Groepen1.%1Groepen1ID = %1.%1Groepen1ID"
                                  " LEFT JOIN %1Groepen2 ON %1Groepen2.%1Groepen2ID = %1.%1Groepen2ID"
                                  " LEFT JOIN Landen ON Landen.LandenID = %1.LandenID")
                       .arg(t);
    if (p == Party::Klant)
        from += QStringLiteral(" LEFT JOIN KlantenAdministratie ON KlantenAdministratie.KlantenID = Klanten.KlantenID");
    return from;
}

// Placeholder %3 carries its own trailing comma, so a customer row gains Adres2 and a supplier row
// lacks that column. All values go into a single arg() call, which does not rescan the text it
// inserts.
QString shortSelect(Party p)
{
    const QString t = partyTable(p);
    return QStringLiteral("SELECT %1.%2, %1.Naam, %1.Refnr, %1.Adres, %3%4 AS Woonplaats, %1.Telefoonnr, %1.StrippedNaam, "
                          "%1Groepen1.Groep1, %1Groepen2.Groep2")
               .arg(t, partyKey(p), p == Party::Klant ? QStringLiteral("Klanten.Adres2, ") : QString(), townText(t))
         + partyJoins(p);
}

QString fullSelect(Party p)
{
    const QString t = partyTable(p);
    const bool k = p == Party::Klant;
    // Both parties give the VAT code under the one name BTWcode, read from the sales table for
    // customers and the purchase table for suppliers. The last column differs: Taal for customers,
    // BTWsysteemCode for suppliers. Placeholders %5 and %6 name tables that are joined only in the
    // matching branch below, so the two choices must stay in step.
    QString sql = QStringLiteral("SELECT %1.%2, %1.Naam, %1.Aanhef, %1.Refnr, %1.Naam2, %1.Adres, %3%4 AS Woonplaats, %1.ISOcode, "
                                 "%1.BTWnr, %1.Telefoonnr, %1.Faxnr, %1Groepen1.Groep1, %1Groepen2.Groep2, %1.IBAN, %1.GSMnr, "
                                 "%5.BTWcode, %1.Betalingsdagen, Betalingsvoorwaarden.Betalingsvoorwaarde, Rekeningen.Rekeningnr, "
                                 "%1.Status, %1.Info, %1.StrippedNaam, %1.eMail, %6")
                      .arg(t, partyKey(p), k ? QStringLiteral("Klanten.Adres2, ") : QString(), townText(t),
                           k ? QStringLiteral("BTWcodes_Verkoop") : QStringLiteral("BTWcodes_Inkoop"),
                           k ? QStringLiteral("Talen.Taal") : QStringLiteral("BTWsysteem_Inkoop.BTWsysteemCode"));
    sql += partyJoins(p);
    sql += QStringLiteral(" LEFT JOIN Betalingsvoorwaarden ON Betalingsvoorwaarden.BetalingsvoorwaardenID = %1.BetalingsvoorwaardenID"
                          " LEFT JOIN Rekeningen ON Rekeningen.RekeningenID = %1.RekeningenID")
               .arg(t);
    if (k)
        sql += QStringLiteral(" LEFT JOIN BTWcodes_Verkoop ON BTWcodes_Verkoop.BTWcodes_VerkoopID = Klanten.BTWcodes_VerkoopID"
                              " LEFT JOIN Talen ON Talen.TalenID = Klanten.TalenID");
    else
        sql += QStringLiteral(" LEFT JOIN BTWcodes_Inkoop ON BTWcodes_Inkoop.BTWcodes_InkoopID = Leveranciers.BTWcodes_InkoopID"
                              " LEFT JOIN BTWsysteem_Inkoop ON BTWsysteem_Inkoop.BTWsysteem_InkoopID = Leveranciers.BTWsysteem_InkoopID");
    return sql;
}

// Starting from the customer, the left joins give one row per contact and a single row with empty
// contact fields for a customer without contacts: three contacts make three rows, none makes one.
// Name and salutation are joined by two spaces, and trim removes them when either side is missing.
QString contactsSelect()
{
    return QStringLiteral("SELECT Klanten.KlantenID, trim(COALESCE(Klanten.Naam, '') || '  ' || COALESCE(Klanten.Aanhef, '')) AS Naam, "
                          "Klanten.Naam2, Klanten.Refnr, Klanten.Adres, Klanten.Adres2, %1 AS Woonplaats, Klanten.StrippedNaam, "
                          "KlantenGroepen1.Groep1, KlantenGroepen2.Groep2, KlantenContacts.Naam3, KlantenContacts.Telefoonnr3, "
                          "KlantenContacts.Faxnr3, KlantenContacts.GSMnr3, KlantenContacts.eMail3, "
                          "KlantenContactsFuncties.KlantenContactsFunctiesID, KlantenContactsFuncties.Code AS FunctieCode, "
                          "KlantenContactsFuncties.Omschrijving AS KlantenContactsFunctiesOmschrijving, "
                          "KlantenContactsAfdelingen.KlantenContactsAfdelingenID, KlantenContactsAfdelingen.Code AS AfdelingCode, "
                          "KlantenContactsAfdelingen.Omschrijving AS KlantenContactsAfdelingenOmschrijving")
               .arg(townText(QStringLiteral("Klanten")))
         + partyJoins(Party::Klant)
         + QStringLiteral(" LEFT JOIN KlantenContacts ON KlantenContacts.KlantenID = Klanten.KlantenID"
                          " LEFT JOIN KlantenContactsAfdelingen ON KlantenContactsAfdelingen.KlantenContactsAfdelingenID = "
                          "KlantenContacts.KlantenContactsAfdelingenID"
                          " LEFT JOIN KlantenContactsFuncties ON KlantenContactsFuncties.KlantenContactsFunctiesID = "
                          "KlantenContacts.KlantenContactsFunctiesID");
}

// A delivery address stands in for the customer's own where it has one; the country and
// town tests then read the address's own. An address without a name of its own goes under
// the customer's name and salutation: its salutation belongs to its own name.
QString deliverySelect()
{
    // The aliases with _1 belong to the customer, the plain Landen and Gemeenten to the delivery
    // address. For country B the town is postcode, two spaces and municipality, such as 9000
    // Gent; a different or absent country takes the Woonplaats text.
    const QString own = QStringLiteral("ltrim(CASE WHEN Landen_1.LandCode = 'B' THEN COALESCE(Gemeenten_1.Postnr, '') || '  ' || "
                                       "COALESCE(Gemeenten_1.Gemeente, '') ELSE COALESCE(Klanten.Woonplaats, '') END)");
    const QString theirs = QStringLiteral("ltrim(CASE WHEN Landen.LandCode = 'B' THEN COALESCE(Gemeenten.Postnr, '') || '  ' || "
                                          "COALESCE(Gemeenten.Gemeente, '') ELSE COALESCE(KlantenLeveringsadressen.Woonplaats, '') END)");
    // The fallbacks work column by column. Naam2 and the town follow the delivery address as soon
    // as one exists, even when they are empty there. Adres and Adres2 switch together on whether
    // the address has an Adres, so both street lines come from the same record. An address with
    // town Breda and no Adres therefore shows the customer's Markt 2 with Breda. Two addresses
    // give two rows; a customer without one gives a single row of its own data.
    return QStringLiteral(
               "SELECT Klanten.KlantenID, Klanten.Refnr, "
               "CASE WHEN KlantenLeveringsadressen.KlantenLeveringsadressenID IS NOT NULL THEN "
               "CASE WHEN KlantenLeveringsadressen.Naam IS NOT NULL THEN trim(KlantenLeveringsadressen.Naam || '  ' || "
               "COALESCE(KlantenLeveringsadressen.Aanhef, '')) ELSE trim(COALESCE(Klanten.Naam, '') || '  ' || "
               "COALESCE(Klanten.Aanhef, '')) END "
               "ELSE trim(COALESCE(Klanten.Naam, '') || '  ' || COALESCE(Klanten.Aanhef, '')) END AS Naam, "
               "CASE WHEN KlantenLeveringsadressen.KlantenLeveringsadressenID IS NOT NULL THEN KlantenLeveringsadressen.Naam2 "
               "ELSE Klanten.Naam2 END AS Naam2, "
               "COALESCE(KlantenLeveringsadressen.Adres, Klanten.Adres) AS Adres, "
               "CASE WHEN KlantenLeveringsadressen.Adres IS NULL THEN Klanten.Adres2 ELSE KlantenLeveringsadressen.Adres2 END AS Adres2, "
               "CASE WHEN KlantenLeveringsadressen.KlantenLeveringsadressenID IS NOT NULL THEN %1 ELSE %2 END AS Woonplaats, "
               "COALESCE(Landen.LandCode, Landen_1.LandCode) AS LandCode, Klanten.StrippedNaam, "
               "KlantenGroepen1.Groep1, KlantenGroepen2.Groep2 "
               "FROM Klanten LEFT JOIN Landen AS Landen_1 ON Landen_1.LandenID = Klanten.LandenID"
               " LEFT JOIN Gemeenten AS Gemeenten_1 ON Gemeenten_1.GemeentenID = Klanten.GemeentenID"
               " LEFT JOIN KlantenGroepen1 ON KlantenGroepen1.KlantenGroepen1ID = Klanten.KlantenGroepen1ID"
               " LEFT JOIN KlantenGroepen2 ON KlantenGroepen2.KlantenGroepen2ID = Klanten.KlantenGroepen2ID"
               " LEFT JOIN KlantenLeveringsadressen ON KlantenLeveringsadressen.KlantenID = Klanten.KlantenID"
               " LEFT JOIN Landen ON Landen.LandenID = KlantenLeveringsadressen.LandenID"
               " LEFT JOIN Gemeenten ON Gemeenten.GemeentenID = KlantenLeveringsadressen.GemeentenID"
               " LEFT JOIN KlantenAdministratie ON KlantenAdministratie.KlantenID = Klanten.KlantenID")
        .arg(theirs, own);
}

// The supplier twin of sp_klantenEtiketten: the same columns under the same names.
QString supplierLabels()
{
    // The salutation leads the name here, as in Firma  O'Brien, and ltrim drops the two spaces
    // when there is none. The NULL columns keep the names that the label statement expects:
    // listQuery points at both discount columns for either party, so without them a filter on a
    // discount group would fail for suppliers.
    return QStringLiteral("SELECT Leveranciers.StrippedNaam, Leveranciers.LeveranciersID, "
                          "ltrim(COALESCE(Leveranciers.Aanhef, '') || '  ' || COALESCE(Leveranciers.Naam, '')) AS Naam, "
                          "Leveranciers.Naam2, Leveranciers.Adres, NULL AS Adres2, %1 AS Woonplaats, Leveranciers.Refnr, "
                          "Landen.LandCode, LeveranciersGroepen1.Groep1, LeveranciersGroepen2.Groep2, Leveranciers.Info, "
                          "Leveranciers.Status, NULL AS KortingsgroepenID, NULL AS KortingsgroepenID2")
               .arg(townText(QStringLiteral("Leveranciers")))
         + partyJoins(Party::Leverancier);
}

ListQuery finish(QString sql, const PartySelection& s, const SelectionColumns& c, const db::Dialect& d)
{
    // Selection values travel as bound parameters. The SELECT texts contain no placeholders of
    // their own, so w.params matches the markers in the WHERE part; a marker added to a SELECT
    // would shift them. An empty condition or order leaves its keyword out.
    const ListCondition w = selectionWhere(s, c, d);
    if (!w.isEmpty())
        sql += QStringLiteral(" WHERE ") + w.sql;
    const QString order = selectionOrder(s, c);
    if (!order.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + order;
    return {sql, w.params};
}

void setText(report::Report& r, const QString& name, const QString& text)
{
    r.SetText(name, text);
}

} // namespace

ListQuery listQuery(ListKind kind, const PartySelection& s, const db::Dialect& d)
{
    SelectionColumns c = standardColumns(s.party);
    switch (kind) {
    case ListKind::Kort:
        return finish(shortSelect(s.party), s, c, d);
    case ListKind::Volledig:
        return finish(fullSelect(s.party), s, c, d);
    case ListKind::Contacten:
        if (s.party != Party::Klant)
            throw db::Error(5, QStringLiteral("De lijst van de contactpersonen bestaat enkel voor klanten"));
        // Only the contacts statement joins KlantenContacts, so these filter columns are set for
        // this kind. Filtering on a department also drops the customers without contacts, because
        // their joined key is null.
        c.contactAfdeling = QStringLiteral("KlantenContacts.KlantenContactsAfdelingenID");
        c.contactFunctie = QStringLiteral("KlantenContacts.KlantenContactsFunctiesID");
        return finish(contactsSelect(), s, c, d);
    case ListKind::Leveringsadressen:
        if (s.party != Party::Klant)
            throw db::Error(5, QStringLiteral("De lijst van de leveringsadressen bestaat enkel voor klanten"));
        c.town = QStringLiteral("ltrim(CASE WHEN Landen.LandCode = 'B' THEN COALESCE(Gemeenten.Postnr, '') || '  ' || "
                                "COALESCE(Gemeenten.Gemeente, '') ELSE COALESCE(Landen.LandCode, '') || ' ' || "
                                "COALESCE(Klanten.Woonplaats, '') END)");
        return finish(deliverySelect(), s, c, d);
    case ListKind::Etiketten: {
        PartySelection l = s;
        l.partyID = 0;
        l.vertegenwoordigersID = 0;
        l.zonderDagontvangsten = true;
        // The conditions sit outside the derived table E and can see only its output columns, so
        // the names set here must be delivered by both label sources.
        SelectionColumns lc;
        lc.key = QStringLiteral("E.") + partyKey(s.party);
        lc.strippedNaam = QStringLiteral("E.StrippedNaam");
        lc.refnr = QStringLiteral("E.Refnr");
        lc.town = QStringLiteral("E.Woonplaats");
        lc.landCode = QStringLiteral("E.LandCode");
        lc.groep1 = QStringLiteral("E.Groep1");
        lc.groep2 = QStringLiteral("E.Groep2");
        lc.info = QStringLiteral("E.Info");
        lc.status = QStringLiteral("E.Status");
        lc.korting1 = QStringLiteral("E.KortingsgroepenID");
        lc.korting2 = QStringLiteral("E.KortingsgroepenID2");
        const QString src = s.party == Party::Klant ? QStringLiteral("sp_klantenEtiketten") : QStringLiteral("(") + supplierLabels() + QStringLiteral(")");
        ListQuery q = finish(QStringLiteral("SELECT E.* FROM %1 AS E").arg(src), l, lc, d);
        // Labels without a chosen order come out by StrippedNaam. Looking for the keyword in the
        // text works as long as the supplier SELECT has no ORDER BY of its own.
        if (!q.sql.contains(QStringLiteral(" ORDER BY ")))
            q.sql += QStringLiteral(" ORDER BY E.StrippedNaam");
        return q;
    }
    }
    // A cast can give ListKind a number that has no case, such as 7; that ends here as an error
    // instead of an empty statement.
    throw db::Error(5, QStringLiteral("Onbekende soort lijst"));
}

std::shared_ptr<report::Report> buildList(db::Connection& c, ListKind kind, PartySelection s, const QString& representative)
{
    if (kind == ListKind::Etiketten)
        return buildLabels(c, s);
    // The representative's code becomes a key for customers; when the lookup yields none, 0 leaves
    // the list unnarrowed. For suppliers the code is ignored.
    if (s.party == Party::Klant)
        s.vertegenwoordigersID = representativeKey(c, representative).value_or(0);
    const ListQuery q = listQuery(kind, s, c.dialect());
    db::Recordset rs = c.query(q.sql, q.params);
    const bool k = s.party == Party::Klant;
    std::shared_ptr<report::Report> r;
    switch (kind) {
    case ListKind::Kort:
        r = std::make_shared<report::Report>(reportdefs::crKorteLijst());
        setText(*r, report::Definition::TitleText, k ? QStringLiteral("Korte lijst klanten") : QStringLiteral("Korte lijst leveranciers"));
        break;
    case ListKind::Volledig:
        r = std::make_shared<report::Report>(reportdefs::crVolledigeLijstSelectie());
        setText(*r, report::Definition::TitleText,
                k ? QStringLiteral("Volledige lijst klanten") : QStringLiteral("Volledige lijst leveranciers"));
        r->SetText(QStringLiteral("Korting"), QString());
        break;
    case ListKind::Contacten:
        r = std::make_shared<report::Report>(reportdefs::crKlantenContacts());
        break;
    case ListKind::Leveringsadressen:
        r = std::make_shared<report::Report>(reportdefs::crLijstLeveringsadressen());
        setText(*r, report::Definition::TitleText, QStringLiteral("Lijst leveringsadressen"));
        break;
    // Not reached, since labels returned at the top; the case keeps the switch complete. A new
    // kind must create its report in this switch, because r is null until a case fills it and is
    // dereferenced right below.
    case ListKind::Etiketten:
        break;
    }
    r->SetText(report::Definition::DossierText, core::g.gstrDossiernaam);
    r->AddADOCommand(c, rs);
    return r;
}

std::shared_ptr<report::Report> buildLabels(db::Connection& c, PartySelection s)
{
    const ListQuery q = listQuery(ListKind::Etiketten, s, c.dialect());
    db::Recordset rs = c.query(q.sql, q.params);
    auto r = std::make_shared<report::Report>(reportdefs::crEtiketten());
    r->AddADOCommand(c, rs);
    return r;
}

} // namespace correspondence
