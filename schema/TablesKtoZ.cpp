// Tables Klanten .. Verzending of the dossier database.
#include "schema/ModelBuild.h"

namespace schema::build {

using enum ColType;
namespace W = schema::width;

// Only appends: tables already in out stay, and a second call with the same vector would add every
// table again. In each list the AutoKey column stands first and is named after its table plus
// "ID", as VrijeNummers has VrijeNummersID; a column with such a name in another table points at
// that key. Through using enum the column types stand bare, so Long is a type while W::Long is the
// width 255: C("Naam", Text, W::Long) and C("LandenID", Long) use two different things.
void addTablesKtoZ(QVector<Table>& out)
{
    // TalenID is required but defaults to 1, so an insert may leave it out. IBAN and BIC have the
    // greatest lengths their standards allow, 34 and 11 characters. ISOcode is three wide here but
    // two wide in Landen, so a three-letter value fits this table only.
    out << table("Klanten", {
        C("KlantenID", AutoKey),
        C("Refnr", Long),
        C("Naam", Text, W::Name),
        C("StrippedNaam", Text, W::Name),
        C("Aanhef", Text, W::Salutation),
        C("Naam2", Text, W::Name),
        C("Adres", Text, W::Name),
        C("Adres2", Text, 50).by("UpdateKlantenAdres2"),
        C("LandenID", Long),
        C("GemeentenID", Long),
        C("Woonplaats", Text, W::Name),
        C("ISOcode", Text, W::IsoCode),
        C("BTWnr", Text, W::VatNumber),
        C("Telefoonnr", Text, W::Phone),
        C("Faxnr", Text, W::Phone),
        C("KlantenGroepen1ID", Long),
        C("KlantenGroepen2ID", Long),
        C("Banknr", Text, W::BankNumber),
        C("IBAN", Text, 34).by("UpdateKlanten7"),
        C("BIC", Text, 11).by("UpdateKlanten7"),
        C("GSMnr", Text, W::Phone),
        C("BTWcodes_VerkoopID", Long),
        C("Betalingsdagen", Long),
        C("BetalingsvoorwaardenID", Long),
        C("RekeningenID", Long),
        C("Status", Integer),
        C("Info", Text, 255),
        C("eMail", Text, 200),
        C("Memo", Memo),
        C("KostenplaatsenID", Long).by("UpdateKlLevRek"),
        C("TalenID", Long).req().def(1).by("UpdateTalen"),
        C("Saldo", Double).def(0),
        C("Optie1", Text, W::Name),
        C("Optie2", Text, W::Name),
    });
    // One row can hold two discount groups. The second column, KortingsgroepenID2, no longer
    // equals the key name of KortingsGroepen, so a join on it has to spell out both column names.
    out << table("KlantenAdministratie", {
        C("KlantenAdministratieID", AutoKey),
        C("KlantenID", Long),
        C("VertegenwoordigersID", Long),
        C("KortingsgroepenID", Long),
        C("KortingsgroepenID2", Long),
    });
    // Links a customer to an article with a price of its own. Both links are optional columns and
    // this declaration does not make the pair unique, so code that looks up a price must be ready
    // for no row and for more than one.
    out << table("KlantenArtikels", {
        C("KlantenArtikelsID", AutoKey),
        C("KlantenID", Long),
        C("ArtikelsID", Long),
        C("Verkoopprijs", Double),
        C("LijnOK", Boolean),
    });
    // The suffix 3 keeps these names apart from Naam, Telefoonnr, Faxnr, GSMnr and eMail in
    // Klanten, so a query that joins both tables can use them unqualified. Voorkeur_Facturatie is
    // a number that starts at 0, not a Boolean.
    out << table("KlantenContacts", {
        C("KlantenContactsID", AutoKey),
        C("KlantenID", Long),
        C("Naam3", Text, 50),
        C("Telefoonnr3", Text, 20),
        C("Faxnr3", Text, 20),
        C("GSMnr3", Text, 20),
        C("eMail3", Text, 200),
        C("KlantenContactsFunctiesID", Long),
        C("KlantenContactsAfdelingenID", Long),
        C("Voorkeur_Facturatie", Integer).def(0),
    });
    // Code is 8 wide here, half of W::Code, and the same holds for KlantenContactsFuncties. Code
    // columns elsewhere in this function run to 16 and 30, so a shared input field has to take its
    // limit from the table it writes to.
    out << table("KlantenContactsAfdelingen", {
        C("KlantenContactsAfdelingenID", AutoKey),
        C("Code", Text, 8),
        C("Omschrijving", Text, 50),
    });
    out << table("KlantenContactsFuncties", {
        C("KlantenContactsFunctiesID", AutoKey),
        C("Code", Text, 8),
        C("Omschrijving", Text, 50),
    });
    // Groep1 holds 16 characters here but 6 in LeveranciersGroepen1, and Groep2 differs in the
    // same way. A group code of 8 characters therefore fits a customer group and not a supplier
    // group.
    out << table("KlantenGroepen1", {
        C("KlantenGroepen1ID", AutoKey),
        C("Groep1", Text, 16),
        C("Omschrijving", Text, 30),
    });
    out << table("KlantenGroepen2", {
        C("KlantenGroepen2ID", AutoKey),
        C("Groep2", Text, 16),
        C("Omschrijving", Text, 30),
    });
    // A customer can have many delivery addresses, each pointing back through KlantenID. The
    // widths equal those of the same columns in Klanten, so an address copied from there fits
    // uncut. They are written as plain numbers, though: raising W::Name widens Klanten and leaves
    // this table at 50. Since the names are equal too, a join must qualify them.
    out << table("KlantenLeveringsadressen", {
        C("KlantenLeveringsadressenID", AutoKey),
        C("KlantenID", Long),
        C("Naam", Text, 50),
        C("Aanhef", Text, 30),
        C("Naam2", Text, 50),
        C("Adres", Text, 50),
        C("Adres2", Text, 50),
        C("LandenID", Long),
        C("GemeentenID", Long),
        C("Woonplaats", Text, 50),
        C("eMail", Text, 200),
    });
    // Both texts are required and have no default here, so an insert has to give both. The key is
    // spelled with a capital G, while the columns pointing at it are spelled KortingsgroepenID;
    // SQL matches them regardless of case, but a plain string comparison in C++ would not.
    out << table("KortingsGroepen", {
        C("KortingsGroepenID", AutoKey),
        C("Code", Text, 8).req(),
        C("Omschrijving", Text, 50).req(),
    });
    // ArtikelsID and ArtikelsGroepenID are both optional, so a discount row can name a single
    // article or a whole article group. Code that reads a row has to test which of the two is
    // filled.
    out << table("KortingsTabel", {
        C("KortingsTabelID", AutoKey),
        C("KortingsgroepenID", Long),
        C("ArtikelsID", Long),
        C("ArtikelsGroepenID", Long),
        C("Korting", Double),
    });
    // Klanten has a KostenplaatsenID and this table a KlantenID, so the two can point at each
    // other. As both columns are optional, a new pair can be stored by inserting one row without
    // its link and filling that link in once the other row has a key.
    out << table("Kostenplaatsen", {
        C("KostenplaatsenID", AutoKey),
        C("KostenplaatsCode", Text, 16),
        C("Omschrijving", Text, 30),
        C("KlantenID", Long).by("UpDateKostenplaatsen"),
    });
    // Three codes exist side by side, with widths 3, 2 and 2, so they are not interchangeable.
    // ISOcode and IntraStatCode both fit the two-character Partnerland of Verzending; LandCode may
    // not.
    out << table("Landen", {
        C("LandenID", AutoKey),
        C("LandCode", Text, 3),
        C("Naam", Text, 30),
        C("ISOcode", Text, 2),
        C("Lid_EU", Boolean),
        C("Voorkeur", Boolean),
        C("IntraStatCode", Text, 2).by("UpdateLandenIntrastatcode"),
    });
    // Up to five accounts are kept as separate columns, RekeningenID and RekeningenID2 to
    // RekeningenID5, so a search for the suppliers using an account must test all five. Widths are
    // partly plain numbers and partly W:: constants: raising W::Name would widen StrippedNaam,
    // Optie1 and Optie2 but not Naam, Adres or Woonplaats.
    out << table("Leveranciers", {
        C("LeveranciersID", AutoKey),
        C("Refnr", Long),
        C("Naam", Text, 50),
        C("StrippedNaam", Text, W::Name),
        C("Aanhef", Text, 30),
        C("Naam2", Text, 50),
        C("Adres", Text, 50),
        C("LandenID", Long),
        C("GemeentenID", Long),
        C("Woonplaats", Text, 50),
        C("ISOcode", Text, 3),
        C("BTWnr", Text, W::VatNumber),
        C("Telefoonnr", Text, 20),
        C("Faxnr", Text, 20),
        C("GSMnr", Text, 20),
        C("LeveranciersGroepen1ID", Long),
        C("LeveranciersGroepen2ID", Long),
        C("Banknr", Text, W::BankNumber),
        C("IBAN", Text, 34).by("UpdateLeveranciers7"),
        C("BIC", Text, 11).by("UpdateLeveranciers7"),
        C("Optie1", Text, W::Name),
        C("Optie2", Text, W::Name),
        C("BTWsysteem_InkoopID", Long),
        C("BTWcodes_InkoopID", Long),
        C("BetalingsvoorwaardenID", Long),
        C("Betalingsdagen", Long),
        C("RekeningenID", Long),
        C("RekeningenID2", Long).by("UpdateLeveranciers"),
        C("RekeningenID3", Long).by("UpdateLeveranciers"),
        C("RekeningenID4", Long).by("UpdateLeveranciers"),
        C("RekeningenID5", Long).by("UpdateLeveranciers"),
        C("Status", Integer),
        C("Info", Text, 255),
        C("Memo", Memo),
        C("eMail", Text, 200),
        C("TalenID", Long).req().def(1).by("UpdateTalen"),
        C("KostenplaatsenID", Long).by("UpdateKlLevRek"),
        C("Saldo", Double).def(0),
    });
    // The middle of a chain of three tables: an order in LeveranciersBestellingenMaster has lines
    // here, and a line has deliveries in LeveranciersBestellingenLeveringen. A line ordered for 10
    // may have deliveries of 4 and 3; the 3 still open are stored nowhere and have to be worked
    // out from the two Aantal columns.
    out << table("LeveranciersBestellingenDetail", {
        C("LeveranciersBestellingenDetailID", AutoKey),
        C("LeveranciersBestellingenMasterID", Long),
        C("ArtikelsID", Long),
        C("Aantal", Double),
    });
    // A delivery points at the order line, not at the order, so finding its order takes a step
    // through LeveranciersBestellingenDetail.
    out << table("LeveranciersBestellingenLeveringen", {
        C("LeveranciersBestellingenLeveringenID", AutoKey),
        C("LeveranciersBestellingenDetailID", Long),
        C("Aantal", Double),
    });
    out << table("LeveranciersBestellingenMaster", {
        C("LeveranciersBestellingenMasterID", AutoKey),
        C("Afgesloten", Boolean),
    });
    out << table("LeveranciersGroepen1", {
        C("LeveranciersGroepen1ID", AutoKey),
        C("Groep1", Text, 6),
        C("Omschrijving", Text, 30),
    });
    out << table("LeveranciersGroepen2", {
        C("LeveranciersGroepen2ID", AutoKey),
        C("Groep2", Text, 6),
        C("Omschrijving", Text, 30),
    });
    // Refnr, Naam and Banknr stand here beside LeveranciersID as values of the transfer itself, so
    // a later change in Leveranciers does not alter them. Factuurnr is text of 255 because it can
    // list several document numbers; it cannot be compared directly with the Long Factuurnr of
    // VerkoopboekMaster.
    out << table("LeveranciersOverschrijvingen", {
        C("LeveranciersOverschrijvingenID", AutoKey),
        C("LeveranciersID", Long),
        C("Refnr", Long),
        C("Naam", Text, W::Name),
        C("Banknr", Text, W::BankNumber),
        C("Info", Text, W::TransferMessage),
        C("Saldo", Double),
        C("Factuurnr", Text, W::Long),
    });
    // Artikelcode is stored next to ArtikelsID, so an entry keeps showing the code it was written
    // with even when the article gets another code afterwards.
    out << table("LogboekVoorraad", {
        C("LogboekVoorraadID", AutoKey),
        C("ModulesID", Integer),
        C("ActiesID", Integer),
        C("ArtikelsID", Long),
        C("Artikelcode", Text, 30),
        C("Datum", Date),
        C("Voorraad", Double),
    });
    out << table("Magazijnen", {
        C("MagazijnenID", AutoKey),
        C("Code", Text, 16).req(),
        C("Omschrijving", Text, 50),
    });
    // Munt, Omschrijving and Decimalen are required and get no default here, so an insert must
    // supply all three. Koers and Koersdatum may stay empty, and code that converts amounts has to
    // handle a currency without a rate.
    out << table("Munten", {
        C("MuntenID", AutoKey),
        C("Munt", Text, 3).req(),
        C("Omschrijving", Text, 30).req(),
        C("Koers", Double),
        C("Decimalen", Integer).req(),
        C("Koersdatum", Date),
        C("Voorkeur", Boolean).by("UpdateMunten"),
    });
    out << table("OrdersDetail", {
        C("OrdersDetailID", AutoKey),
        C("ArtikelsID", Long),
    });
    // Default accounts for sales and purchases both point at Rekeningen, hence the suffixes after
    // RekeningenID. Rekeningnr holds at most 8 characters, which also bounds any useful value of
    // LengteRekeningnr.
    out << table("ParametersBoekhouding", {
        C("ParametersBoekhoudingID", AutoKey),
        C("LengteRekeningnr", Integer),
        C("Betalingsdagen", Long),
        C("BetalingsvoorwaardenID", Long),
        C("RekeningenID_Verkoop", Long),
        C("RekeningenID_Inkoop", Long),
        C("BTWcodes_VerkoopID", Long),
        C("BTWsysteem_InkoopID", Long),
        C("BTWcodes_InkoopID", Long),
        C("KostenplaatsRequired", Boolean).by("UpdateParametersKostenplaatsRequired"),
        C("InkoopboekHistoriek", Boolean).by("UpdateParametersInkoopboekHistoriek"),
        C("KlantenID_Dagontvangsten", Long).by("UpdateKlantDagontvangsten"),
        C("KlantenRefnr", Long),
        C("LeveranciersRefnr", Long),
        C("Nr_wachtrekening", Long),
        C("Path_MsAccess", Text, 150).by("UpdateParametersAccess"),
        C("Runtime_Access", Long).by("UpdateParametersAccess"),
    });
    // Most switches are Integer rather than Boolean, so they can hold more than two states and
    // must not be read as plain yes or no without checking their use. Only BTWverwerking,
    // Preview_Invoice, Quantumkortingen, Basisprijs and Veldberekening are given the default 0;
    // for the other settings a reader must expect null until a value is stored.
    out << table("ParametersOrders_en_Facturatie", {
        C("ParametersOrders_en_FacturatieID", AutoKey),
        C("BTWverwerking", Integer).def(0),
        C("Korting", Integer),
        C("Position_NAW", Integer),
        C("Kortingberekening", Integer),
        C("AfdrukFactuurtekst_Order", Integer),
        C("AfdrukHoofding_Order", Integer),
        C("AfdrukHoofding_Factuur", Integer),
        C("Vermelding_Ordernummer", Integer),
        C("Archivering_Orders", Integer),
        C("Preview_Invoice", Integer).def(0),
        C("KlantenInfo_op_factuur", Integer),
        C("UseAccess", Integer),
        C("PrintFaxnr", Integer),
        C("TitelsInBox", Integer),
        C("TransportBlok", Integer),
        C("AfdrukHoofding_Bestellingen", Integer),
        C("KasBoeken", Integer),
        C("AankoopprijsInFacturatie", Integer),
        C("NieuwDocumentOrders", Integer),
        C("AantalVermenigvuldigd", Integer),
        C("CumulativeQuantum", Integer),
        C("Info_Verkoopboek", Integer),
        C("SelectieOrders", Integer),
        C("AutomatischeEmailBijLevering", Integer),
        C("KortingBijOrders", Integer),
        C("PopUpInfoOrdersFacturatie", Integer),
        C("InfoAndLeveringsdatumLeveranciersBestellingen", Integer),
        C("NieuwDocumentBackOrders", Integer),
        C("ArchiveerManueel", Integer),
        C("MarkAsPaid", Long).by("UpdateParametersMarkAsPaid"),
        C("Quantumkortingen", Long).def(0),
        C("VerkoopprijsNotVisible", Boolean),
        C("Dagen_KortingKontant", Long),
        C("CopiesOrders", Long),
        C("CopiesFacturen", Long),
        C("CopiesLeveranciersBestellingen", Long),
        C("TopMargin", Double),
        C("BottomMargin", Double),
        C("FontSize", Double),
        C("CarPassMethodSelection", Integer),
        C("Default_Korting", Double),
        C("TotaliseerCode", Text, 16),
        C("TekstAantal1", Text, 20),
        C("TekstAantal2", Text, 20),
        C("Exportformaat", Text, W::Name),
        C("CumulativeDatum", Date),
        C("LB_BTWcodes_VerkoopID", Long),
        C("RecupelRekeningenID", Long),
        C("Actueelnr_Orders", Long),
        C("SoortRapport", Integer),
        C("Preview_Order", Integer),
        C("AfdrukBetaling", Integer),
        C("VermeldingHandtekening", Integer),
        C("Rijhoogte", Double),
        C("Breedte_Artikelcode", Double),
        C("Breedte_Omschrijving", Double),
        C("Breedte_Korting", Double),
        C("Breedte_Rekeningnr", Double),
        C("Breedte_KostenplaatsCode", Double),
        C("Actueelnr_LeveranciersBestellingen", Long),
        C("PaperBin_Original", Long),
        C("PaperBin_Copies", Long),
        C("Label_Copy", Integer),
        C("ArtikelsNettoPrijzen", Integer),
        C("FormFontName", Text, W::Name),
        C("FormFontSize", Double),
        C("Breedte_Aantal", Double),
        C("Breedte_Totaal", Double),
        C("Lengte_Omschrijving", Integer),
        C("Basisprijs", Long).def(0),
        C("Veldberekening", Long).def(0),
    });
    // The misses in a row at one password gate, with the time of the last one in ms by the
    // dossier's clock: kept with the dossier, so no workstation's settings can clear them.
    out << table("Paswoordpogingen", {
        C("PaswoordpogingenID", AutoKey).by("CreatePaswoordpogingen"),
        C("Paswoorden", Text, 60).req(),
        C("Missers", Long).req().def(0),
        C("LaatsteMisser", Double),
    });
    out << table("Printers", {
        C("PrintersID", AutoKey),
        C("PrinterNaam", Text, W::Long),
    });
    out << table("Quantumkortingen", {
        C("QuantumkortingenID", AutoKey),
        C("Code", Text, 8).req(),
        C("Omschrijving", Text, 50).req(),
    });
    // Each row is one step of a scale: Aantal 10 with Korting 2 and Aantal 50 with Korting 5 are
    // two rows sharing one QuantumkortingenID.
    out << table("QuantumkortingenTabel", {
        C("QuantumkortingenTabelID", AutoKey),
        C("QuantumkortingenID", Long),
        C("Aantal", Double),
        C("Korting", Double),
    });
    // The invoicing module's print-queue tables; no column of theirs is read here.
    for (const char* name : {"RapportBackOrders", "RapportFacturatie", "RapportLeveranciersBestellingen", "RapportOrders"}) {
        // The key name is built from the table name, "RapportOrders" giving "RapportOrdersID". It
        // needs a named variable because constData() points into it, and the bytes must stay alive
        // until the column has been made.
        QByteArray key = QByteArray(name) + "ID";
        out << table(name, {C(key.constData(), AutoKey)});
    }
    // An account stores its class, group and subgroup directly. RekeningGroepen has no link to a
    // class and RekeningSubgroepen none to a group, so the hierarchy exists only through these
    // three columns, and code that moves an account has to keep them consistent.
    out << table("Rekeningen", {
        C("RekeningenID", AutoKey),
        C("Rekeningnr", Text, W::AccountNumber),
        C("Omschrijving", Text, W::Name),
        C("RekeningKlassenID", Long),
        C("RekeningGroepenID", Long),
        C("RekeningSubgroepenID", Long),
        C("Domein", Integer).def(0),
        C("Alert", Boolean).by("UpdateRekeningenAlert"),
        C("BTWcodes_VerkoopID", Long),
        C("BTWsysteem_InkoopID", Long),
        C("BTWcodes_InkoopID", Long),
        C("Percent_Aftrekbaar", Double),
        C("PrivePercent", Double).by("UpdateRekeningenPrive"),
        C("RekeningenIDPrive", Long).by("UpdateRekeningenPrive"),
        C("Rooster_Factuur", Text, W::Box),
        C("Rooster_Creditnota", Text, W::Box),
        C("Beveiligd", Boolean),
        C("KostenplaatsenID", Long).by("UpdateKlLevRek"),
    });
    // The code widths of class, group and subgroup are 1, 2 and 3, which fits the leading digits
    // of an account number: 700000 gives 7, 70 and 700. The Rooster columns are four wide here, in
    // the other two levels and in Rekeningen, so a value can be passed from one level to another
    // uncut.
    out << table("RekeningGroepen", {
        C("RekeningGroepenID", AutoKey),
        C("Groep", Text, W::AccountGroup),
        C("Omschrijving", Text, W::Heading),
        C("Rooster_Factuur", Text, W::Box),
        C("Rooster_Creditnota", Text, W::Box),
    });
    out << table("RekeningKlassen", {
        C("RekeningKlassenID", AutoKey),
        C("Klasse", Text, W::AccountClass),
        C("Omschrijving", Text, W::Heading),
        C("Rooster_Factuur", Text, W::Box),
        C("Rooster_Creditnota", Text, W::Box),
    });
    out << table("RekeningSubgroepen", {
        C("RekeningSubgroepenID", AutoKey),
        C("Subgroep", Text, W::AccountSubgroup),
        C("Omschrijving", Text, W::Heading),
        C("Rooster_Factuur", Text, W::Box),
        C("Rooster_Creditnota", Text, W::Box),
    });
    // Klanten and Leveranciers default their TalenID to 1, so a row with key 1 must exist here for
    // a record that relies on the default to find its language.
    out << table("Talen", {
        C("TalenID", AutoKey).by("UpdateTalen"),
        C("Taal", Text, 30),
    });
    out << table("Tekstblokken", {
        C("TekstblokkenID", AutoKey),
        C("Code", Text, 30),
    });
    // Holds the text of a block per language, while Tekstblokken holds only its code. A block in
    // Dutch and French is one row there and two rows here, with the same TekstblokkenID and
    // different TalenID values.
    out << table("TekstblokOmschrijvingen", {
        C("TekstblokOmschrijvingenID", AutoKey),
        C("TekstblokkenID", Long),
        C("TalenID", Long),
        C("Omschrijving", Text, W::Long),
    });
    out << table("Template_Dagontvangsten", {
        C("Template_DagontvangstenID", AutoKey),
        C("RekeningenID", Long),
        C("BTWcodes_VerkoopID", Long),
    });
    out << table("VerkoopAantallen", {
        C("VerkoopAantallenID", AutoKey),
        C("VerkoopboekMasterID", Long),
        C("AantallenCodesID", Long),
        C("Aantal", Double),
        C("Gewicht", Double),
    });
    // A line must have an account and an amount, but VerkoopboekMasterID is not marked required,
    // so the code that writes lines has to make sure it is filled.
    out << table("VerkoopboekDetail", {
        C("VerkoopboekDetailID", AutoKey),
        C("VerkoopboekMasterID", Long),
        C("RekeningenID", Long).req(),
        C("BTWvoetenPerCode_VerkoopID", Long),
        C("Bedrag", Double).req(),
        C("Info", Text, W::LineInfo),
        C("KostenplaatsenID", Long),
        C("Aantal", Double),
        C("ArtikelsEenhedenID", Long).by("UpdateVerkoopboekDetail"),
    });
    // Bedrag here and Bedrag on the lines are separate stored values that nothing in these
    // definitions ties together; code that changes a line must also bring the document up to date.
    // Factuurnr is a Long, as in VrijeNummers, so numbers can move between the two without
    // conversion.
    out << table("VerkoopboekMaster", {
        C("VerkoopboekMasterID", AutoKey),
        C("DagboekenID", Long),
        C("BoekmaandenID", Long),
        C("Factuurnr", Long),
        C("KlantenID", Long),
        C("Datum", Date),
        C("Vervaldag", Date),
        C("Bedrag", Double),
        C("Info", Text, W::LineInfo),
        C("Soort", Text, 1),
        C("DocumentTypesID", Long).by("UpdateDocumentTypes"),
        C("Openstaand", Boolean),
        C("VoorschotFactuur", Boolean).by("UpdateVerkoopboekMaster"),
        C("AangiftePeriode", Date).by("UpdateVerkoopboekMaster"),
        C("StatusHerinneringsbrief", Integer).def(0),
    });
    // Invoice numbers of a year's counter given back while a later one was held elsewhere:
    // the next new document takes them first (Teller names the counter column of Boekjaren).
    out << table("VrijeNummers", {
        C("VrijeNummersID", AutoKey),
        C("BoekjarenID", Long).req(),
        C("Teller", Text, 30).req(),
        C("Factuurnr", Long).req(),
    });
    out << table("Vertegenwoordigers", {
        C("VertegenwoordigersID", AutoKey),
        C("Code", Text, 8),
        C("Omschrijving", Text, 50),
    });
    out << table("Verzekering", {
        C("VerzekeringID", AutoKey),
        C("Code", Text, 30),
        C("Omschrijving", Text, 255),
    });
    // Intrastat.mdb has a table of the same name with other types: AardTransactie and
    // Vervoerswijze are one-character text there and Goederencode is 8 wide instead of 10. Copying
    // a row means converting, so 3 becomes "3", while 12 would not fit. Factuurwaarde is a whole
    // number, so 1234.56 must be rounded first; Bedrag_valuta keeps its decimals.
    out << table("Verzending", {
        C("VerzendingID", AutoKey),
        C("VerkoopboekMasterID", Long),
        C("Goederencode", Text, 10),
        C("AardTransactie", Integer),
        C("Partnerland", Text, 2),
        C("Vervoerswijze", Integer),
        C("Nettomassa", Double),
        C("Eenheden", Long),
        C("Factuurwaarde", Long),
        C("Valuta", Text, 3),
        C("Bedrag_valuta", Double),
        C("Referentienr", Text, 14),
        C("Leveringsvoorwaarden", Text, 3),
        C("Gewest", Text, 1),
        C("LandVanOorsprong", Text, 2).by("UpdateIntrastatVerzending"),
        C("BTWnr", Text, 27).by("UpdateIntrastatVerzending"),
    });
}

} // namespace schema::build
