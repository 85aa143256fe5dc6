// Tables Aankomst .. ISOcodes of the dossier database.
#include "schema/ModelBuild.h"

namespace schema::build {

using enum ColType;
namespace W = schema::width;

// Appends the tables to out and leaves what is already there. The list is alphabetical without
// regard to case, not by dependency: AfpuntenDetail stands before AfpuntenMaster, and
// Afschrijvingen before the Investeringen it points to, so code that needs parents first cannot
// rely on this order. Links between tables are plain Long columns named after the other table's
// key. The string given to by names the step a column belongs to; it is ordinary text, so the
// compiler does not catch a misspelling.
void addTablesAtoJ(QVector<Table>& out)
{
    // Tied to a purchase entry through InkoopboekMasterID. Factuurwaarde is a Long and so holds
    // whole amounts, while Bedrag_valuta keeps decimals: 1250.75 fits the second unchanged but not
    // the first. Goederencode has the same width as in Artikels, so a code that fits there also
    // fits here.
    out << table("Aankomst", {
        C("AankomstID", AutoKey),
        C("InkoopboekMasterID", Long),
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
        C("LandVanOorsprong", Text, 2).by("UpdateIntrastatAankomst"),
        C("BTWnr", Text, 27).by("UpdateIntrastatAankomst"),
    });
    // The list of quantity kinds that InkoopAantallen refers to by AantallenCodesID.
    out << table("AantallenCodes", {
        C("AantallenCodesID", AutoKey),
        C("Code", Text, 8),
        C("Omschrijving", Text, 50),
    });
    // No key of its own.
    out << table("AfpuntenDetail", {
        C("AfpuntenMasterID", Long).by("CreateAfpunten"),
        C("FinancieelDetailID", Long).by("CreateAfpunten"),
        C("DiversDagboekDetailID", Long).by("CreateAfpunten"),
    });
    // Parent of AfpuntenDetail, whose rows have room for a link to a FinancieelDetail line and to
    // a DiversDagboekDetail line. The account is held once here and not on the details. Here the
    // step is named on the key alone; the keyless detail table repeats it on its three columns.
    out << table("AfpuntenMaster", {
        C("AfpuntenMasterID", AutoKey).by("CreateAfpunten"),
        C("RekeningenID", Long),
    });
    // The columns beside the key are required, so a row can only be stored once its amounts are
    // known. Boekjaar is a Long here, as is Aanschafboekjaar in Investeringen, whereas Boekjaren
    // and BtwAangifteLogboek use Integer; a comparison between them crosses two column types.
    out << table("Afschrijvingen", {
        C("AfschrijvingenID", AutoKey).by("CreateAfschrijvingen"),
        C("InvesteringenID", Long).req(),
        C("Boekjaar", Long).req(),
        C("Boekwaarde", Double).req(),
        C("Afschrijvingswaarde", Double).req(),
        C("Restwaarde", Double).req(),
    });
    // The stock figures default to 0 because Null spreads through arithmetic: Null + 5 is Null, so
    // a first receipt added to an unset Voorraad would be lost. The prices have no such default,
    // which keeps a price not entered apart from a price of 0. StrippedArtikelcode is as wide as
    // Artikelcode, so a shortened form of the code fits. The descriptions are not here but per
    // language in ArtikelsOmschrijvingen.
    out << table("Artikels", {
        C("ArtikelsID", AutoKey),
        C("Artikelcode", Text, 30),
        C("StrippedArtikelcode", Text, 30),
        C("RekeningenID", Long),
        C("ArtikelsEenhedenID", Long),
        C("ArtikelsGroepenID", Long),
        C("ArtikelsGrandGroupsID", Long),
        C("Aankoopprijs", Double),
        C("Winst", Double),
        C("Verkoopprijs", Double),
        C("BTWcodes_VerkoopID", Long),
        C("Info", Text, 255),
        C("LinkedArtikelsID", Long),
        C("Cumul", Double).def(1),
        C("Uur", Boolean),
        C("Doorfactureren", Boolean),
        C("Voorraad", Double).def(0),
        C("MinimumVoorraad", Double).def(0),
        C("Bestelhoeveelheid", Double),
        C("Datum", Date),
        C("Voorraadwaarde", Double).def(0),
        C("LeveranciersID", Long),
        C("BestelcodeLeverancier", Text, 24),
        C("Verpakkingsaantal", Double),
        C("MagazijnenID", Long),
        C("Gewicht", Double),
        C("Transit", Double),
        C("Goederencode", Text, 10),
        C("Recupel", Double),
        C("QuantumkortingenID", Long),
        C("Startkost", Double).def(0),
        C("Status", Integer).def(1),
        C("Barcode", Text, W::Name),
        C("Intrastatcode", Text, 10),
        C("BestelcodeKlant", Text, 30),
    });
    // Units shared by Artikels and by the purchase lines in InkoopboekDetail, so changing the text
    // of a unit shows on both.
    out << table("ArtikelsEenheden", {
        C("ArtikelsEenhedenID", AutoKey),
        C("Eenheid", Text, 16),
    });
    // Artikels links here directly. ArtikelsGroepen has no column for it, so an article's group
    // does not determine its grand group and the two links are set independently.
    out << table("ArtikelsGrandGroups", {
        C("ArtikelsGrandGroupsID", AutoKey),
        C("Code", Text, W::Code),
    });
    // RekeningenID and QuantumkortingenID also exist on Artikels, so an article and its group can
    // each carry their own value. The tables do not say which one takes precedence; that is up to
    // the code that reads them.
    out << table("ArtikelsGroepen", {
        C("ArtikelsGroepenID", AutoKey),
        C("Groep", Text, 16).req(),
        C("Omschrijving", Text, 30).req(),
        C("RekeningenID", Long),
        C("QuantumkortingenID", Long),
    });
    // Holds a discount for a combination of article group, customer discount group and quantity
    // table row. ArtikelsQuantumPrijzen has the same shape for a single article, but with a
    // selling price in place of the discount. No uniqueness is declared here for the combination.
    out << table("ArtikelsGroepenQuantumKortingen", {
        C("ArtikelsGroepenQuantumKortingenID", AutoKey),
        C("ArtikelsGroepenID", Long),
        C("KortingsgroepenID", Long),
        C("QuantumkortingenTabelID", Long),
        C("Korting", Double),
    });
    // One description is found by ArtikelsID and TalenID together; joining on the article alone
    // returns a row for each language present. StrippedOmschrijving has the width of the full
    // text, so the stripped form cannot outgrow its column.
    out << table("ArtikelsOmschrijvingen", {
        C("ArtikelsOmschrijvingenID", AutoKey),
        C("ArtikelsID", Long),
        C("TalenID", Long),
        C("Omschrijving", Text, 255),
        C("StrippedOmschrijving", Text, 255),
    });
    // Looked up by the same two links as the group discounts, KortingsgroepenID and
    // QuantumkortingenTabelID, but starting from an article. The value is a price to use and not a
    // percentage to apply, so the two tables cannot be read by one formula.
    out << table("ArtikelsQuantumPrijzen", {
        C("ArtikelsQuantumPrijzenID", AutoKey),
        C("ArtikelsID", Long),
        C("KortingsgroepenID", Long),
        C("QuantumkortingenTabelID", Long),
        C("Verkoopprijs", Double),
    });
    // Voorkeur marks a preferred row, as in the two BTWcodes tables. The column by itself does not
    // limit the mark to one row.
    out << table("Betalingsvoorwaarden", {
        C("BetalingsvoorwaardenID", AutoKey),
        C("Betalingsvoorwaarde", Text, 4),
        C("Omschrijving", Text, 30),
        C("Voorkeur", Boolean),
    });
    // Sales and purchase invoices have separate counters in each year, with the start number kept
    // beside the current one. They are Long like Factuurnr in InkoopboekMaster and
    // GehoudenNummers, and the types must stay alike so that a number handed out here can be
    // stored there.
    out << table("Boekjaren", {
        C("BoekjarenID", AutoKey),
        C("Boekjaar", Integer),
        C("Afgesloten", Boolean),
        C("Startnr_Verkoopfacturen", Long),
        C("Startnr_Inkoopfacturen", Long),
        C("Actueelnr_Verkoopfacturen", Long),
        C("Actueelnr_Inkoopfacturen", Long),
    });
    // The journal masters InkoopboekMaster, FinancieelMaster and DiversDagboekMaster point to a
    // month and not to a year; the year is reached from here through BoekjarenID. Afgesloten
    // exists on both levels, so a month can be closed while its year is still open, and a check
    // before posting has to look at both.
    out << table("Boekmaanden", {
        C("BoekmaandenID", AutoKey),
        C("BoekjarenID", Long),
        C("Boekmaand", Date),
        C("Afgesloten", Boolean),
    });
    // TalenID is required and has default 1. The default matters when such a column joins a table
    // that already holds rows, since without one those rows would have no valid value. IBAN and
    // BIC allow 50 characters here, more than in Dagboeken.
    out << table("Briefhoofding", {
        C("BriefhoofdingID", AutoKey).by("UpdateBriefhoofding2"),
        C("Dossiernaam", Text, 50),
        C("Naam2", Text, 255),
        C("Adres", Text, 50),
        C("Woonplaats", Text, 50),
        C("BTWnr", Text, 50),
        C("Telefoonnr", Text, 50),
        C("Faxnr", Text, 50),
        C("Handelsregisternr", Text, 50),
        C("eMail", Text, 50),
        C("Banknr1", Text, 50),
        C("Banknr2", Text, 50),
        C("IngevoegdDocumentPath", Text, 150),
        C("TalenID", Long).req().def(1).by("UpdateBriefhoofdingTalen"),
        C("URL", Text, 50).by("UpdateBriefhoofding5"),
        C("IBAN", Text, 50).by("UpdateBriefhoofding5"),
        C("BIC", Text, 50).by("UpdateBriefhoofding5"),
        C("DagboekenID", Long).by("UpdateBriefhoofdingDagboeken"),
    });
    // KlantenID and LeveranciersID are both optional, so a letter can be stored for a customer,
    // for a supplier or for neither. Tekst is a Memo and takes no width.
    out << table("Brieven", {
        C("BrievenID", AutoKey).by("CreateBrieven"),
        C("Code", Text, 16).req(),
        C("Tekst", Memo),
        C("KlantenID", Long),
        C("LeveranciersID", Long),
    });
    // Boekjaar and Factuurnr are stored as values, not as a link to an invoice row, so an entry
    // stays readable without that row; DagboekenID, from another step, adds the journal. The key
    // column ends in Id and the key's name is passed explicitly. Keep both spellings, since a
    // quoted PostgreSQL identifier is case-sensitive.
    out << table("BtwAangifteLogboek", {
        C("BtwAangifteLogboekId", AutoKey).by("CreateBtwAangifteLogboek"),
        C("Boekjaar", Integer),
        C("Factuurnr", Long),
        C("AangiftePeriode", Date),
        C("Versie", Integer),
        C("DagboekenID", Long).by("UpdateBtwAangifteLogboek"),
    }, "PK_BtwAangifteLogboek");
    // Purchase and sales keep separate code lists with their own keys, so a BTWcodes_InkoopID has
    // no meaning in BTWcodes_Verkoop even where the code text is equal.
    out << table("BTWcodes_Inkoop", {
        C("BTWcodes_InkoopID", AutoKey),
        C("BTWcode", Text, W::VatCode),
        C("Voorkeur", Boolean),
    });
    // Shares the width W::VatCode with the purchase list, so a code that fits one fits the other.
    // Belgisch exists on this side only.
    out << table("BTWcodes_Verkoop", {
        C("BTWcodes_VerkoopID", AutoKey),
        C("BTWcode", Text, W::VatCode),
        C("Voorkeur", Boolean),
        C("Belgisch", Boolean).by("UpdateBTWcodes_VerkoopBelgisch"),
    });
    // Translates a sales rate: a text is found by BTWvoetenPerCode_VerkoopID and TalenID together.
    // The purchase side has no such table and keeps a single Omschrijving in
    // BTWvoetenPerCode_Inkoop instead, so its text does not vary by language.
    out << table("BTWOmschrijvingen_Verkoop", {
        C("BTWOmschrijvingen_VerkoopID", AutoKey).by("UpdateBTWvoetenPerCode_Verkoop2"),
        C("BTWvoetenPerCode_VerkoopID", Long).req(),
        C("TalenID", Long).req().def(1),
        C("Omschrijving", Text, 120),
    });
    // Used by BTWvoetenPerCode_Inkoop; the sales rate table has no matching link.
    out << table("BTWsysteem_Inkoop", {
        C("BTWsysteem_InkoopID", AutoKey),
        C("BTWsysteemCode", Text, 2),
    });
    // One list of percentages serves both the purchase and the sales rate tables, so editing a row
    // here changes the rate seen from either side.
    out << table("BTWvoeten", {
        C("BTWvoetenID", AutoKey),
        C("BTWvoet", Double),
    });
    // Combines system, code and percentage from a given date, so the same code can have several
    // rows and choosing one needs the document's date. InkoopboekDetail stores the key of the row
    // and not the percentage. Editing BTWvoetenID in place would therefore also change lines
    // booked earlier; a new rate belongs in a new row with its own Geldigheidsdatum. Invoices and
    // credit notes report to different boxes, hence the two Rooster columns.
    out << table("BTWvoetenPerCode_Inkoop", {
        C("BTWvoetenPerCode_InkoopID", AutoKey),
        C("BTWsysteem_InkoopID", Long),
        C("BTWcodes_InkoopID", Long),
        C("BTWvoetenID", Long),
        C("Omschrijving", Text, 100),
        C("Geldigheidsdatum", Date),
        C("Rooster_Factuur", Text, W::Box),
        C("Rooster_Creditnota", Text, W::Box),
        C("RekeningenID_Verschuldigde_BTW", Long).by("UpdateBTWvoetenPerCode_Inkoop"),
        C("RekeningenID_Aftrekbare_BTW", Long).by("UpdateBTWvoetenPerCode_Inkoop"),
    });
    // Same pattern as the purchase rates, with the date and the two boxes, but with one account
    // where purchase has separate ones for the tax due and the tax deductible. Code written for
    // both sides must allow for that difference.
    out << table("BTWvoetenPerCode_Verkoop", {
        C("BTWvoetenPerCode_VerkoopID", AutoKey),
        C("BTWcodes_VerkoopID", Long),
        C("BTWvoetenID", Long),
        C("Geldigheidsdatum", Date),
        C("Rooster_Factuur", Text, W::Box),
        C("Rooster_Creditnota", Text, W::Box),
        C("RekeningenID", Long).by("UpdateBTWvoetenPerCode_VerkoopRekening"),
    });
    // The head of a credit transfer order, to which the payment instructions point. Naam, IBAN and
    // BIC are required, so an order cannot be saved without a complete account holder. The widths
    // suffice for the standards: an IBAN has at most 34 characters and a BIC has 8 or 11.
    out << table("CTGroupHeader", {
        C("CTGroupHeaderId", AutoKey).by("CreateCreditTransfer"),
        C("BTWisoCode", Text, 2),
        C("BTWnummer", Text, 20),
        C("Naam", Text, 70).req(),
        C("IBAN", Text, 34).req(),
        C("BIC", Text, 11).req(),
        C("LandIsoCode2", Text, 2),
        C("Adres", Text, 70),
        C("Woonplaats", Text, 70),
        C("VanDatum", Date),
        C("TotDatum", Date),
        C("Info", Text, 60),
        // The message written for the order, kept so that writing it again gives the same
        // message identification (a bank refuses it as a duplicate) and says when.
        C("MsgId", Text, 35).by("UpdateCreditTransferBericht"),
        C("MsgAangemaakt", Text, 19).by("UpdateCreditTransferBericht"),
    }, "PK_CTGroupHeader");
    {
        // No column of this step's table has a default, the flag included.
        C priority("InstructionPriority", Boolean);
        // An empty value takes away the default a Boolean column otherwise starts with, so a row
        // that does not set the flag holds Null and not false. It has to be assigned before the
        // table is built, because the column list takes the object as it is at that moment. That
        // is why this one column has a named variable, and the block keeps the name local.
        priority.c.defaultValue = db::Value();
        // Each payment belongs to one order through the required CTGroupHeaderId, so the order
        // must be saved first to have a key. The party columns repeat those of CTGroupHeader with
        // equal widths, but Info is shorter, 35 against 60, and text taken from the header may not
        // fit. ExecutionDate stands on the payment, which lets one order hold payments for
        // different days.
        out << table("CTPaymentInstructionInformation", {
            C("CTPaymentInstructionInformationId", AutoKey).by("CreateCreditTransfer"),
            C("CTGroupHeaderId", Long).req(),
            C("BTWisoCode", Text, 2),
            C("BTWnummer", Text, 20),
            C("Naam", Text, 70).req(),
            C("IBAN", Text, 34).req(),
            C("BIC", Text, 11).req(),
            C("LandIsoCode2", Text, 2),
            C("Adres", Text, 70),
            C("Woonplaats", Text, 70),
            priority,
            C("CategoryPurpose", Text, 4),
            C("ExecutionDate", Date),
            C("Info", Text, 35),
            C("Bedrag", Double).req(),
            C("GrootboekRekeningId", Long).req(),
        }, "PK_CTPaymentInstructionInformation");
    }
    // The journals that purchase, financial and miscellaneous postings refer to. IBAN and BIC
    // match the widths of the credit transfer tables, so they can be taken over unchanged.
    // Briefhoofding allows 50 characters for both, so a value from there must first be checked
    // against 34 and 11.
    out << table("Dagboeken", {
        C("DagboekenID", AutoKey),
        C("Code", Text, 8),
        C("Omschrijving", Text, 50),
        C("RekeningenID", Long),
        C("Banknr", Text, 14),
        C("IBAN", Text, 34).by("UpdateDagboeken2"),
        C("BIC", Text, 11).by("UpdateDagboeken2"),
    });
    // The side of the posting stands in Debet_Credit, apart from the amount, so a total has to
    // read both columns. FinancieelDetail has no such column, and the two kinds of line cannot be
    // summed in the same way. A line can name an account, a sales entry or a purchase entry, none
    // of them required.
    out << table("DiversDagboekDetail", {
        C("DiversDagboekDetailID", AutoKey),
        C("DiversDagboekMasterID", Long),
        C("Categorie", Text, 1),
        C("Bedrag", Double),
        C("Debet_Credit", Text, 1),
        C("Info", Text, W::LineInfo),
        C("RekeningenID", Long),
        C("VerkoopboekMasterID", Long),
        C("InkoopboekMasterID", Long),
        C("KostenplaatsenID", Long),
        C("Openstaand", Boolean),
    });
    // Carries the journal, the month and the date for its lines, which do not repeat them; a
    // report by period must join up from DiversDagboekDetail. Volgnr is an ordinary number, with
    // no uniqueness declared here.
    out << table("DiversDagboekMaster", {
        C("DiversDagboekMasterID", AutoKey),
        C("DagboekenID", Long),
        C("BoekmaandenID", Long),
        C("Datum", Date),
        C("Volgnr", Long),
    });
    // Holds the code alone; the wording for each language is in DocumentHoofdingenOmschrijvingen.
    out << table("DocumentHoofdingen", {
        C("DocumentHoofdingenID", AutoKey),
        C("Code", Text, W::Code),
    });
    // Neither the heading nor the language is required here, unlike in DocumentOmschrijvingen, so
    // readers must expect Null in both links. An inner join drops such rows.
    out << table("DocumentHoofdingenOmschrijvingen", {
        C("DocumentHoofdingenOmschrijvingenID", AutoKey),
        C("DocumentHoofdingenID", Long),
        C("TalenID", Long),
        C("Omschrijving", Text, W::Name),
    });
    // The type and the language are both required, and a text saved without a language falls under
    // language 1. The step UpdateDocumentTypes covers this table, DocumentTypes and the link
    // DocumentTypesID in InkoopboekMaster, so the three belong together.
    out << table("DocumentOmschrijvingen", {
        C("DocumentOmschrijvingenID", AutoKey).by("UpdateDocumentTypes"),
        C("DocumentTypesID", Long).req(),
        C("TalenID", Long).req().def(1),
        C("Omschrijving", Text, 50),
    });
    // Code is required because the descriptions depend on a language and may be absent for a given
    // one; the code is what is left to show.
    out << table("DocumentTypes", {
        C("DocumentTypesID", AutoKey).by("UpdateDocumentTypes"),
        C("Code", Text, 8).req(),
    });
    // Holds two sets of contact data: the dossier's own and, with the suffix _Boekhouder, the
    // bookkeeper's. The place of a column does not follow its step: Path_Dossier stands third but
    // comes from UpdateDossier2, and the dossier's own eMail belongs to the same step as the
    // bookkeeper's columns. The country occurs both as the link ISOcodesID and as the text
    // ISOcode, two separate columns that the table does not keep equal.
    out << table("Dossier", {
        C("DossierID", AutoKey),
        C("Dossiernaam", Text, 50).req(),
        C("Path_Dossier", Text, 100).by("UpdateDossier2"),
        C("SQL", Long).by("UpdateDossierSQL"),
        C("Versienummer", Long).by("AddDossierVersienummer"),
        C("PaswoordA", Text, W::Password).by("UpdateDossier2"),
        C("PaswoordB", Text, W::Password).by("UpdateDossier2"),
        C("PaswoordC", Text, W::Password).by("UpdateDossier2"),
        C("PaswoordD", Text, W::Password).by("UpdateDossier2"),
        C("PaswoordArtikels", Text, W::Password),
        C("PaswoordFacturatie", Text, W::Password),
        C("ISOcodesID", Long).by("UpdateDossier2"),
        C("DagboekenID", Long).by("UpdateDossier2"),
        C("Adres", Text, W::Name),
        C("Woonplaats", Text, W::Name),
        C("ISOcode", Text, W::IsoCode),
        C("BTWnr", Text, W::VatNumber),
        C("Telefoonnr", Text, W::Phone),
        C("eMail", Text, 50).by("UpdateDossierBoekhouder"),
        C("Naam_Boekhouder", Text, 50).by("UpdateDossierBoekhouder"),
        C("Adres_Boekhouder", Text, 50).by("UpdateDossierBoekhouder"),
        C("Woonplaats_Boekhouder", Text, 50).by("UpdateDossierBoekhouder"),
        C("ISOcode_Boekhouder", Text, W::IsoCode),
        C("BTWnr_Boekhouder", Text, W::VatNumber),
        C("Telefoonnr_Boekhouder", Text, 20).by("UpdateDossierBoekhouder"),
        C("eMail_Boekhouder", Text, 50).by("UpdateDossierBoekhouder"),
    });
    // Tables of the separate invoicing module: only the columns this program reads.
    out << table("FacturatieDetail", {
        C("FacturatieDetailID", AutoKey),
        C("ArtikelsID", Long),
    });
    // Leads from an invoice to its sales entry. FacturatieDetail has no column for its master in
    // this model, so the two cannot be joined through what is declared here.
    out << table("FacturatieMaster", {
        C("FacturatieMasterID", AutoKey),
        C("VerkoopboekMasterID", Long),
    });
    // The lowest of three levels: a line points to FinancieelSubmaster, which points to
    // FinancieelMaster, where the journal and the month are. Finding the year of a line takes two
    // more joins, through Boekmaanden to Boekjaren. The line has its own Datum, which can differ
    // from the date of the statement.
    out << table("FinancieelDetail", {
        C("FinancieelDetailID", AutoKey),
        C("FinancieelSubmasterID", Long),
        C("Datum", Date),
        C("Categorie", Text, 1),
        C("Bedrag", Double),
        C("Info", Text, W::LineInfo),
        C("RekeningenID", Long),
        C("VerkoopboekMasterID", Long),
        C("InkoopboekMasterID", Long),
        C("KostenplaatsenID", Long),
        C("Openstaand", Boolean),
        C("OpnemenBTWaangifte", Boolean).by("UpdateFinancieelDetailBTW"),
    });
    // Vorige_datum and Vorig_saldo are stored copies of the preceding statement's figures. Nothing
    // in the table recomputes them, so inserting or correcting an earlier statement leaves the
    // following one with old values until code updates it as well.
    out << table("FinancieelMaster", {
        C("FinancieelMasterID", AutoKey),
        C("DagboekenID", Long),
        C("BoekmaandenID", Long),
        C("Uittrekselnr", Long),
        C("Datum", Date),
        C("Dagsaldo", Double),
        C("Vorige_datum", Date),
        C("Vorig_saldo", Double),
    });
    // The key's name is passed explicitly because it does not follow the table's: it has a capital
    // M in SubMaster and ends in ID.
    out << table("FinancieelSubmaster", {
        C("FinancieelSubmasterID", AutoKey),
        C("FinancieelMasterID", Long),
        C("Bedrag", Double),
    }, "PK_FinancieelSubMasterID");
    // Gives each user the key under which GebruikersPrinters stores the printer choices.
    out << table("Gebruikers", {
        C("GebruikersID", AutoKey).by("CreateGebruikers"),
        C("GebruikerNaam", Text, 100),
    });
    // The printers come in pairs, original and copy, for each kind of report. Long and W::Long are
    // unrelated: the first is the column type of GebruikersID, the second a text width from
    // schema::width. Swapping them changes the meaning of the column.
    out << table("GebruikersPrinters", {
        C("GebruikersPrintersID", AutoKey),
        C("GebruikersID", Long),
        C("RapportFacturatiePrinterOriginal", Text, W::Long),
        C("RapportFacturatiePrinterCopy", Text, W::Long),
        C("RapportOrdersPrinterOriginal", Text, W::Long),
        C("RapportOrdersPrinterCopy", Text, W::Long),
        C("RapportBackOrdersPrinterOriginal", Text, W::Long),
        C("RapportBackOrdersPrinterCopy", Text, W::Long),
        C("RapportLeveranciersBestellingenPrinterOriginal", Text, W::Long),
        C("RapportLeveranciersBestellingenPrinterCopy", Text, W::Long),
    });
    // Invoice numbers of a year's counter that a pending new document holds: Houder is the
    // holding process's presence, so a number whose holder is gone is given again; Plek is the
    // side file the presence is held in (file dossiers), so that another file there says
    // nothing of the holder.
    out << table("GehoudenNummers", {
        C("GehoudenNummersID", AutoKey),
        C("BoekjarenID", Long).req(),
        C("Teller", Text, 30).req(),
        C("Factuurnr", Long).req(),
        C("Houder", Long).req(),
        C("Plek", Text, 40).by("UpdateGehoudenNummers"),
    });
    // Postnr is not the key, so several municipalities can share one postal code, and a lookup by
    // Postnr must expect more than one row. Hoofdgemeente then tells the main municipality from
    // the others.
    out << table("Gemeenten", {
        C("GemeentenID", AutoKey),
        C("Postnr", Text, 4),
        C("Gemeente", Text, 44),
        C("Hoofdgemeente", Boolean),
    });
    // The letter itself, with its status; the wording is in HerinneringsbrievenTeksten.
    // StatusHerinneringsbrief has no default, so it can be Null, and a comparison with a number
    // does not match such rows.
    out << table("Herinneringsbrieven", {
        C("HerinneringsbrievenID", AutoKey).by("CreateHerinneringsbrieven"),
        C("Code", Text, 16).req(),
        C("StatusHerinneringsbrief", Long).by("UpdateHerinneringsbrievenStatus"),
    });
    // One text for each letter and language, the language being 1 when none is given. The letter
    // is required, so it must be saved before its texts.
    out << table("HerinneringsbrievenTeksten", {
        C("HerinneringsbrievenTekstenID", AutoKey).by("CreateHerinneringsbrieven"),
        C("HerinneringsbrievenID", Long).req(),
        C("TalenID", Long).req().def(1),
        C("Tekst", Memo),
    });
    // Lets one purchase entry have several quantities, each with its own kind from AantallenCodes.
    // These hang on the entry as a whole, whereas Aantal in InkoopboekDetail belongs to a single
    // line.
    out << table("InkoopAantallen", {
        C("InkoopAantallenID", AutoKey),
        C("InkoopboekMasterID", Long),
        C("Aantal", Double),
        C("Gewicht", Double),
        C("AantallenCodesID", Long),
    });
    // The line refers to a dated rate row and not to a code or a percentage, so it stays with the
    // rate it was booked at when a newer row is added. The journal, the month and the supplier are
    // found on InkoopboekMaster.
    out << table("InkoopboekDetail", {
        C("InkoopboekDetailID", AutoKey),
        C("InkoopboekMasterID", Long),
        C("RekeningenID", Long),
        C("BTWvoetenPerCode_InkoopID", Long),
        C("Bedrag", Double),
        C("Info", Text, W::LineInfo),
        C("KostenplaatsenID", Long),
        C("Aantal", Double),
        C("ArtikelsEenhedenID", Long).by("UpdateInkoopboekDetail"),
    });
    // Keeps its own Omschrijving and amounts beside ArtikelsID, so a later change to the article's
    // text or price does not alter what was recorded. Totaal is stored too and must be written
    // again whenever Aantal, Bedrag or Korting changes.
    out << table("InkoopboekHistoriek", {
        C("InkoopboekHistoriekID", AutoKey),
        C("InkoopboekMasterID", Long),
        C("ArtikelsID", Long),
        C("Omschrijving", Text, W::Long),
        C("Aantal", Double),
        C("Bedrag", Double),
        C("Korting", Double),
        C("Totaal", Double),
        C("BTWvoetenPerCode_VerkoopID", Long),
    });
    // The period is BoekmaandenID and not the month of Datum: an invoice dated 31 January can be
    // booked in February, so totals by period must use the link. StatusOverschrijving starts at 0
    // so that a test for 0 finds new invoices; a Null would not match it.
    out << table("InkoopboekMaster", {
        C("InkoopboekMasterID", AutoKey),
        C("DagboekenID", Long),
        C("BoekmaandenID", Long),
        C("Factuurnr", Long),
        C("LeveranciersID", Long),
        C("Datum", Date),
        C("Vervaldag", Date),
        C("Info", Text, 50),
        C("Bedrag", Double),
        C("Soort", Text, 1),
        C("DocumentTypesID", Long).by("UpdateDocumentTypes"),
        C("Openstaand", Boolean),
        C("Selecteer", Boolean).by("UpdateInkoopboekMaster"),
        C("StatusOverschrijving", Long).def(0),
    });
    // Aankoopprijs is held here as well as in Artikels, so a counted stock keeps its valuation
    // when the article's price changes later. Totaal is stored and does not follow a corrected
    // Aantal by itself.
    out << table("Inventaris", {
        C("InventarisID", AutoKey),
        C("ArtikelsID", Long),
        C("Aantal", Double),
        C("Aankoopprijs", Double),
        C("Totaal", Double),
    });
    // The two purchase links are optional, so an asset can be entered without an invoice, but its
    // account is required. Afschrijvingen requires an InvesteringenID, so this row must exist
    // before its depreciation rows, although that table stands earlier in the list. ProRata,
    // Methode and AantalJaar belong to the asset and not to a year, so changing them affects how
    // its whole series is read.
    out << table("Investeringen", {
        C("InvesteringenID", AutoKey).by("CreateAfschrijvingen"),
        C("InkoopboekMasterID", Long),
        C("InkoopboekDetailID", Long),
        C("RekeningenID", Long).req(),
        C("Omschrijving", Text, 50),
        C("Aanschafwaarde", Double),
        C("Aanschafboekjaar", Long),
        C("Methode", Long),
        C("AantalJaar", Long),
        C("ProRata", Boolean),
        C("Percentage", Double).by("UpdateInvesteringenPercentage"),
    });
    // The key alone is declared, which is enough as the target of ISOcodesID in Dossier.
    out << table("ISOcodes", {
        C("ISOcodesID", AutoKey),
    });
}

} // namespace schema::build
