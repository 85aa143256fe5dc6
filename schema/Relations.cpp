// Relations and indexes of the dossier database.
#include "schema/ModelBuild.h"

namespace schema::build {

namespace {

// One relation as a row of plain values, filled by position. The member order here is both the
// order of the values in each row of rels and the order in which addRelations hands them to
// Relation. Six of the seven members are of the same type, so two names swapped in a row, or two
// members swapped here, still compile and silently describe another relation. The pointers refer
// to string literals, which live as long as the program, so a row owns nothing and needs no
// cleanup.
struct R {
    // The name often joins the two table names, but it doesn't tell which side is which.
    // KlantenKostenplaatsen has Kostenplaatsen on the one side and Klanten on the many side, while
    // KlantenKostenplaatsen2 runs the other way. Read the direction from table and foreignTable.
    // Where two tables are linked more than once, a suffix keeps the names apart, as in
    // LeveranciersRekeningen2 to LeveranciersRekeningen5.
    const char* name;
    // The table whose row is referred to, such as VerkoopboekMaster for the lines of
    // VerkoopboekDetail. It may be the same as foreignTable: ArtikelsArtikels links an article to
    // another article, and RekeningenRekeningen an account to another account.
    const char* table;        // one side
    // The key column on the one side. In these rows it is the table's name followed by ID, except
    // for CTGroupHeader, whose column ends in Id. A row has room for a single column per side, so
    // a relation over a combined key can't be written in this table.
    const char* field;
    // The table that holds the referring column, so many of its rows may point at one row of
    // table. One table can appear here in many relations: FinancieelDetail refers to its
    // submaster, an account, a sale, a purchase and a cost place, each through a row of its own.
    const char* foreignTable; // many side
    // The referring column, which can't be derived from field. It carries a suffix or prefix when
    // a table refers to the same target in several ways: Leveranciers points at Rekeningen through
    // RekeningenID and RekeningenID2 to RekeningenID5, which takes five rows. Elsewhere it differs
    // only in case, as KortingsgroepenID against the key KortingsGroepenID, so copy the spelling
    // of the column itself rather than that of the key.
    const char* foreignField;
    // Set per relation and not inherited from a neighbouring one. It is true mostly where the many
    // side has no meaning without its parent, such as the lines of a sale or the months of a year,
    // and false where the row merely uses a shared record, such as a language or an account.
    // Setting it on such a shared reference would let a cascade from one language or account reach
    // the customers and suppliers that use it.
    bool cascade;
    // A label that goes along with the relation and is copied unchanged; nothing in this function
    // branches on it. Many rows share one label, such as UpdateReferenties, so it marks a group of
    // relations and can't serve as a key for one of them.
    const char* createdBy;
};

struct I {
    // The table the index is on. One table can have many rows here, and each row is an index of
    // its own, so a further access path is a new row and not an extra column in an existing one.
    const char* table;
    // This identifies an index only together with table. BTWcode exists on both BTWcodes_Inkoop
    // and BTWcodes_Verkoop, and VerkoopboekMasterID on several tables, so code that looks an index
    // up by name alone would find the wrong one. The name needn't list all columns either:
    // VerkoopboekMasterID on VerkoopboekDetail also holds RekeningenID and Bedrag.
    const char* name;
    std::initializer_list<const char*> fields;
    // The rule covers all columns of the row taken together. With BoekjarenID, Teller and
    // Factuurnr, number 15 may stand once under counter A and once under counter B of the same
    // year, but not twice under A. Changing false to true on filled tables needs data without
    // duplicates, because a database refuses to create a unique index over rows that already break
    // it.
    bool unique;
    // The same kind of label as in R. It has to stay before where, since a row without a condition
    // ends with this value.
    const char* createdBy;
    // The condition of a partial index, or null for an index over every row. It comes last and has
    // a default so that most rows can leave it out. With "RekeningenID IS NOT NULL", a line that
    // has only a sale key is absent from SubmasterRekeningen and present in SubmasterVerkoop. A
    // query can use such an index only if its own conditions imply this one, so the wording here
    // and in the queries belongs together.
    const char* where = nullptr;
};

} // namespace

// Appends every row of rels to out in the order of the table. What out already holds stays, and it
// isn't searched for names that are present, so a second call on the same list would add every
// relation twice. The function doesn't check that the tables and columns exist in the model; a
// misspelt name gets through here as it is. It also adds no index for the referring column: when a
// new relation needs one, it takes its own row in addIndexes.
void addRelations(QVector<Relation>& out)
{
    // The table is static, so it is set up once and reused by later calls. True flags can form a
    // chain: InkoopboekMaster to InkoopboekDetail, then to Investeringen, then to Afschrijvingen.
    // A cascade that starts at a purchase therefore reaches its lines, the investments on those
    // lines and their depreciation rows. Before changing a flag, follow the many side through the
    // other rows to see how far it carries, because the links of one chain stand far apart in this
    // list.
    static const R rels[] = {
        {"ArtikelsEenhedenInkoopboekDetail", "ArtikelsEenheden", "ArtikelsEenhedenID", "InkoopboekDetail", "ArtikelsEenhedenID", false, "UpdateInkoopboekDetail"},
        {"ArtikelsEenhedenVerkoopboekDetail", "ArtikelsEenheden", "ArtikelsEenhedenID", "VerkoopboekDetail", "ArtikelsEenhedenID", false, "UpdateVerkoopboekDetail"},
        {"AfpuntenMasterAfpuntenDetail", "AfpuntenMaster", "AfpuntenMasterID", "AfpuntenDetail", "AfpuntenMasterID", true, "CreateAfpunten"},
        {"BoekmaandenFinancieelMaster", "Boekmaanden", "BoekmaandenID", "FinancieelMaster", "BoekmaandenID", false, "UpdateFinancieel"},
        {"BTWOmschrijvingen_VerkoopTalen", "Talen", "TalenID", "BTWOmschrijvingen_Verkoop", "TalenID", false, "UpdateBTWvoetenPerCode_Verkoop2"},
        {"BTWvoetenPerCode_VerkoopBTWOmschrijvingen_Verkoop", "BTWvoetenPerCode_Verkoop", "BTWvoetenPerCode_VerkoopID", "BTWOmschrijvingen_Verkoop", "BTWvoetenPerCode_VerkoopID", true, "UpdateBTWvoetenPerCode_Verkoop2"},
        {"CTGroupHeaderCTPaymentInstructionInformation", "CTGroupHeader", "CTGroupHeaderId", "CTPaymentInstructionInformation", "CTGroupHeaderId", true, "CreateCreditTransfer"},
        {"DagboekenBriefhoofding", "Dagboeken", "DagboekenID", "Briefhoofding", "DagboekenID", false, "UpdateBriefhoofdingDagboeken"},
        {"DagboekenFinancieelMaster", "Dagboeken", "DagboekenID", "FinancieelMaster", "DagboekenID", false, "UpdateFinancieel"},
        {"DocumentOmschrijvingenDocumentTypes", "DocumentTypes", "DocumentTypesID", "DocumentOmschrijvingen", "DocumentTypesID", true, "UpdateDocumentTypes"},
        {"DocumentOmschrijvingenTalen", "Talen", "TalenID", "DocumentOmschrijvingen", "TalenID", false, "UpdateDocumentTypes"},
        {"DossierDagboeken", "Dagboeken", "DagboekenID", "Dossier", "DagboekenID", false, "UpdateRelaties"},
        {"DossierISOcodes", "ISOcodes", "ISOcodesID", "Dossier", "ISOcodesID", false, "UpdateRelaties"},
        {"FinancieelSubMasterFinancieelDetail", "FinancieelSubmaster", "FinancieelSubmasterID", "FinancieelDetail", "FinancieelSubmasterID", true, "CreateFinancieelSubMasterPrimaryKey"},
        {"HerinneringsbrievenTekstenHerinneringsbrieven", "Herinneringsbrieven", "HerinneringsbrievenID", "HerinneringsbrievenTeksten", "HerinneringsbrievenID", true, "CreateHerinneringsbrieven"},
        {"HerinneringsbrievenTekstenTalen", "Talen", "TalenID", "HerinneringsbrievenTeksten", "TalenID", false, "CreateHerinneringsbrieven"},
        {"InkoopboekDetailInvesteringen", "InkoopboekDetail", "InkoopboekDetailID", "Investeringen", "InkoopboekDetailID", true, "CreateAfschrijvingen"},
        {"InkoopboekMasterDocumentTypes", "DocumentTypes", "DocumentTypesID", "InkoopboekMaster", "DocumentTypesID", false, "UpdateDocumentTypes"},
        {"InvesteringenAfschrijvingen", "Investeringen", "InvesteringenID", "Afschrijvingen", "InvesteringenID", true, "CreateAfschrijvingen"},
        {"KlantenBrieven", "Klanten", "KlantenID", "Brieven", "KlantenID", false, "UpdateBrieven"},
        {"KlantenKostenplaatsen", "Kostenplaatsen", "KostenplaatsenID", "Klanten", "KostenplaatsenID", false, "UpdateRelaties"},
        {"KlantenTalen", "Talen", "TalenID", "Klanten", "TalenID", false, "UpdateTalen"},
        {"LeveranciersBrieven", "Leveranciers", "LeveranciersID", "Brieven", "LeveranciersID", false, "UpdateBrieven"},
        {"LeveranciersKostenplaatsen", "Kostenplaatsen", "KostenplaatsenID", "Leveranciers", "KostenplaatsenID", false, "UpdateRelaties"},
        {"LeveranciersOverschrijvingenLeveranciers", "Leveranciers", "LeveranciersID", "LeveranciersOverschrijvingen", "LeveranciersID", false, "UpdateRelaties"},
        {"LeveranciersRekeningen2", "Rekeningen", "RekeningenID", "Leveranciers", "RekeningenID2", false, "UpdateLeveranciers"},
        {"LeveranciersRekeningen3", "Rekeningen", "RekeningenID", "Leveranciers", "RekeningenID3", false, "UpdateLeveranciers"},
        {"LeveranciersRekeningen4", "Rekeningen", "RekeningenID", "Leveranciers", "RekeningenID4", false, "UpdateLeveranciers"},
        {"LeveranciersRekeningen5", "Rekeningen", "RekeningenID", "Leveranciers", "RekeningenID5", false, "UpdateLeveranciers"},
        {"LeveranciersTalen", "Talen", "TalenID", "Leveranciers", "TalenID", false, "UpdateTalen"},
        {"ParametersBoekhoudingBetalingsvoorwaarden", "Betalingsvoorwaarden", "BetalingsvoorwaardenID", "ParametersBoekhouding", "BetalingsvoorwaardenID", false, "UpdateRelaties"},
        {"ParametersBoekhoudingBTWcodes_Inkoop", "BTWcodes_Inkoop", "BTWcodes_InkoopID", "ParametersBoekhouding", "BTWcodes_InkoopID", false, "UpdateRelaties"},
        {"ParametersBoekhoudingBTWcodes_Verkoop", "BTWcodes_Verkoop", "BTWcodes_VerkoopID", "ParametersBoekhouding", "BTWcodes_VerkoopID", false, "UpdateRelaties"},
        {"ParametersBoekhoudingBTWsysteem_Inkoop", "BTWsysteem_Inkoop", "BTWsysteem_InkoopID", "ParametersBoekhouding", "BTWsysteem_InkoopID", false, "UpdateRelaties"},
        {"ParametersBoekhoudingRekeningenen", "Rekeningen", "RekeningenID", "ParametersBoekhouding", "RekeningenID_Verkoop", false, "UpdateRelaties"},
        {"ParametersBoekhoudingRekeningenen2", "Rekeningen", "RekeningenID", "ParametersBoekhouding", "RekeningenID_Inkoop", false, "UpdateRelaties"},
        {"RekeningenKostenplaatsen", "Kostenplaatsen", "KostenplaatsenID", "Rekeningen", "KostenplaatsenID", false, "UpdateRelaties"},
        {"TalenBriefhoofding", "Talen", "TalenID", "Briefhoofding", "TalenID", false, "UpdateBriefhoofdingTalen"},
        {"VerkoopboekMasterDocumentTypes", "DocumentTypes", "DocumentTypesID", "VerkoopboekMaster", "DocumentTypesID", false, "UpdateDocumentTypes"},
        // The template's own relations; their names follow the same pattern.
        {"VerkoopboekMasterFinancieelDetail", "VerkoopboekMaster", "VerkoopboekMasterID", "FinancieelDetail", "VerkoopboekMasterID", false, "template"},
        {"VerkoopboekMasterVerkoopboekDetail", "VerkoopboekMaster", "VerkoopboekMasterID", "VerkoopboekDetail", "VerkoopboekMasterID", true, "template"},
        {"VerkoopboekMasterVerzending", "VerkoopboekMaster", "VerkoopboekMasterID", "Verzending", "VerkoopboekMasterID", true, "template"},
        {"VerkoopboekMasterVerkoopAantallen", "VerkoopboekMaster", "VerkoopboekMasterID", "VerkoopAantallen", "VerkoopboekMasterID", true, "template"},
        {"InkoopboekMasterInkoopboekDetail", "InkoopboekMaster", "InkoopboekMasterID", "InkoopboekDetail", "InkoopboekMasterID", true, "template"},
        {"InkoopboekMasterInkoopAantallen", "InkoopboekMaster", "InkoopboekMasterID", "InkoopAantallen", "InkoopboekMasterID", true, "template"},
        {"InkoopboekMasterAankomst", "InkoopboekMaster", "InkoopboekMasterID", "Aankomst", "InkoopboekMasterID", true, "template"},
        {"InkoopboekMasterInkoopboekHistoriek", "InkoopboekMaster", "InkoopboekMasterID", "InkoopboekHistoriek", "InkoopboekMasterID", true, "template"},
        {"DiversDagboekMasterDiversDagboekDetail", "DiversDagboekMaster", "DiversDagboekMasterID", "DiversDagboekDetail", "DiversDagboekMasterID", true, "template"},
        {"BoekjarenBoekmaanden", "Boekjaren", "BoekjarenID", "Boekmaanden", "BoekjarenID", true, "template"},
        {"BoekjarenVrijeNummers", "Boekjaren", "BoekjarenID", "VrijeNummers", "BoekjarenID", true, "template"},
        {"BoekjarenGehoudenNummers", "Boekjaren", "BoekjarenID", "GehoudenNummers", "BoekjarenID", true, "template"},
        {"BoekmaandenVerkoopboekMaster", "Boekmaanden", "BoekmaandenID", "VerkoopboekMaster", "BoekmaandenID", false, "template"},
        {"BoekmaandenInkoopboekMaster", "Boekmaanden", "BoekmaandenID", "InkoopboekMaster", "BoekmaandenID", false, "template"},
        {"BoekmaandenDiversDagboekMaster", "Boekmaanden", "BoekmaandenID", "DiversDagboekMaster", "BoekmaandenID", false, "template"},
        {"DagboekenVerkoopboekMaster", "Dagboeken", "DagboekenID", "VerkoopboekMaster", "DagboekenID", false, "template"},
        {"DagboekenInkoopboekMaster", "Dagboeken", "DagboekenID", "InkoopboekMaster", "DagboekenID", false, "template"},
        {"DagboekenDiversDagboekMaster", "Dagboeken", "DagboekenID", "DiversDagboekMaster", "DagboekenID", false, "template"},
        {"ArtikelsArtikelsOmschrijvingen", "Artikels", "ArtikelsID", "ArtikelsOmschrijvingen", "ArtikelsID", true, "template"},
        // Every other column that names a row of another table.
        {"RekeningenAfpuntenMaster", "Rekeningen", "RekeningenID", "AfpuntenMaster", "RekeningenID", false, "UpdateReferenties"},
        {"RekeningenArtikels", "Rekeningen", "RekeningenID", "Artikels", "RekeningenID", false, "UpdateReferenties"},
        {"ArtikelsEenhedenArtikels", "ArtikelsEenheden", "ArtikelsEenhedenID", "Artikels", "ArtikelsEenhedenID", false, "UpdateReferenties"},
        {"ArtikelsGroepenArtikels", "ArtikelsGroepen", "ArtikelsGroepenID", "Artikels", "ArtikelsGroepenID", false, "UpdateReferenties"},
        {"ArtikelsGrandGroupsArtikels", "ArtikelsGrandGroups", "ArtikelsGrandGroupsID", "Artikels", "ArtikelsGrandGroupsID", false, "UpdateReferenties"},
        {"BTWcodes_VerkoopArtikels", "BTWcodes_Verkoop", "BTWcodes_VerkoopID", "Artikels", "BTWcodes_VerkoopID", false, "UpdateReferenties"},
        {"ArtikelsArtikels", "Artikels", "ArtikelsID", "Artikels", "LinkedArtikelsID", false, "UpdateReferenties"},
        {"LeveranciersArtikels", "Leveranciers", "LeveranciersID", "Artikels", "LeveranciersID", false, "UpdateReferenties"},
        {"MagazijnenArtikels", "Magazijnen", "MagazijnenID", "Artikels", "MagazijnenID", false, "UpdateReferenties"},
        {"QuantumkortingenArtikels", "Quantumkortingen", "QuantumkortingenID", "Artikels", "QuantumkortingenID", false, "UpdateReferenties"},
        {"RekeningenArtikelsGroepen", "Rekeningen", "RekeningenID", "ArtikelsGroepen", "RekeningenID", false, "UpdateReferenties"},
        {"QuantumkortingenArtikelsGroepen", "Quantumkortingen", "QuantumkortingenID", "ArtikelsGroepen", "QuantumkortingenID", false, "UpdateReferenties"},
        {"ArtikelsGroepenArtikelsGroepenQuantumKortingen", "ArtikelsGroepen", "ArtikelsGroepenID", "ArtikelsGroepenQuantumKortingen", "ArtikelsGroepenID", false, "UpdateReferenties"},
        {"KortingsGroepenArtikelsGroepenQuantumKortingen", "KortingsGroepen", "KortingsGroepenID", "ArtikelsGroepenQuantumKortingen", "KortingsgroepenID", false, "UpdateReferenties"},
        {"QuantumkortingenTabelArtikelsGroepenQuantumKortingen", "QuantumkortingenTabel", "QuantumkortingenTabelID", "ArtikelsGroepenQuantumKortingen", "QuantumkortingenTabelID", false, "UpdateReferenties"},
        {"TalenArtikelsOmschrijvingen", "Talen", "TalenID", "ArtikelsOmschrijvingen", "TalenID", false, "UpdateReferenties"},
        {"ArtikelsArtikelsQuantumPrijzen", "Artikels", "ArtikelsID", "ArtikelsQuantumPrijzen", "ArtikelsID", false, "UpdateReferenties"},
        {"KortingsGroepenArtikelsQuantumPrijzen", "KortingsGroepen", "KortingsGroepenID", "ArtikelsQuantumPrijzen", "KortingsgroepenID", false, "UpdateReferenties"},
        {"QuantumkortingenTabelArtikelsQuantumPrijzen", "QuantumkortingenTabel", "QuantumkortingenTabelID", "ArtikelsQuantumPrijzen", "QuantumkortingenTabelID", false, "UpdateReferenties"},
        {"DagboekenBtwAangifteLogboek", "Dagboeken", "DagboekenID", "BtwAangifteLogboek", "DagboekenID", false, "UpdateReferenties"},
        {"BTWsysteem_InkoopBTWvoetenPerCode_Inkoop", "BTWsysteem_Inkoop", "BTWsysteem_InkoopID", "BTWvoetenPerCode_Inkoop", "BTWsysteem_InkoopID", false, "UpdateReferenties"},
        {"BTWcodes_InkoopBTWvoetenPerCode_Inkoop", "BTWcodes_Inkoop", "BTWcodes_InkoopID", "BTWvoetenPerCode_Inkoop", "BTWcodes_InkoopID", false, "UpdateReferenties"},
        {"BTWvoetenBTWvoetenPerCode_Inkoop", "BTWvoeten", "BTWvoetenID", "BTWvoetenPerCode_Inkoop", "BTWvoetenID", false, "UpdateReferenties"},
        {"RekeningenBTWvoetenPerCode_InkoopVerschuldigd", "Rekeningen", "RekeningenID", "BTWvoetenPerCode_Inkoop", "RekeningenID_Verschuldigde_BTW", false, "UpdateReferenties"},
        {"RekeningenBTWvoetenPerCode_InkoopAftrekbaar", "Rekeningen", "RekeningenID", "BTWvoetenPerCode_Inkoop", "RekeningenID_Aftrekbare_BTW", false, "UpdateReferenties"},
        {"BTWcodes_VerkoopBTWvoetenPerCode_Verkoop", "BTWcodes_Verkoop", "BTWcodes_VerkoopID", "BTWvoetenPerCode_Verkoop", "BTWcodes_VerkoopID", false, "UpdateReferenties"},
        {"BTWvoetenBTWvoetenPerCode_Verkoop", "BTWvoeten", "BTWvoetenID", "BTWvoetenPerCode_Verkoop", "BTWvoetenID", false, "UpdateReferenties"},
        {"RekeningenBTWvoetenPerCode_Verkoop", "Rekeningen", "RekeningenID", "BTWvoetenPerCode_Verkoop", "RekeningenID", false, "UpdateReferenties"},
        {"RekeningenDagboeken", "Rekeningen", "RekeningenID", "Dagboeken", "RekeningenID", false, "UpdateReferenties"},
        {"RekeningenDiversDagboekDetail", "Rekeningen", "RekeningenID", "DiversDagboekDetail", "RekeningenID", false, "UpdateReferenties"},
        {"VerkoopboekMasterDiversDagboekDetail", "VerkoopboekMaster", "VerkoopboekMasterID", "DiversDagboekDetail", "VerkoopboekMasterID", false, "UpdateReferenties"},
        {"InkoopboekMasterDiversDagboekDetail", "InkoopboekMaster", "InkoopboekMasterID", "DiversDagboekDetail", "InkoopboekMasterID", false, "UpdateReferenties"},
        {"KostenplaatsenDiversDagboekDetail", "Kostenplaatsen", "KostenplaatsenID", "DiversDagboekDetail", "KostenplaatsenID", false, "UpdateReferenties"},
        {"DocumentHoofdingenDocumentHoofdingenOmschrijvingen", "DocumentHoofdingen", "DocumentHoofdingenID", "DocumentHoofdingenOmschrijvingen", "DocumentHoofdingenID", false, "UpdateReferenties"},
        {"TalenDocumentHoofdingenOmschrijvingen", "Talen", "TalenID", "DocumentHoofdingenOmschrijvingen", "TalenID", false, "UpdateReferenties"},
        {"RekeningenFinancieelDetail", "Rekeningen", "RekeningenID", "FinancieelDetail", "RekeningenID", false, "UpdateReferenties"},
        {"InkoopboekMasterFinancieelDetail", "InkoopboekMaster", "InkoopboekMasterID", "FinancieelDetail", "InkoopboekMasterID", false, "UpdateReferenties"},
        {"KostenplaatsenFinancieelDetail", "Kostenplaatsen", "KostenplaatsenID", "FinancieelDetail", "KostenplaatsenID", false, "UpdateReferenties"},
        {"FinancieelMasterFinancieelSubmaster", "FinancieelMaster", "FinancieelMasterID", "FinancieelSubmaster", "FinancieelMasterID", false, "UpdateReferenties"},
        {"GebruikersGebruikersPrinters", "Gebruikers", "GebruikersID", "GebruikersPrinters", "GebruikersID", false, "UpdateReferenties"},
        {"RekeningenInkoopboekDetail", "Rekeningen", "RekeningenID", "InkoopboekDetail", "RekeningenID", false, "UpdateReferenties"},
        {"BTWvoetenPerCode_InkoopInkoopboekDetail", "BTWvoetenPerCode_Inkoop", "BTWvoetenPerCode_InkoopID", "InkoopboekDetail", "BTWvoetenPerCode_InkoopID", false, "UpdateReferenties"},
        {"KostenplaatsenInkoopboekDetail", "Kostenplaatsen", "KostenplaatsenID", "InkoopboekDetail", "KostenplaatsenID", false, "UpdateReferenties"},
        {"ArtikelsInkoopboekHistoriek", "Artikels", "ArtikelsID", "InkoopboekHistoriek", "ArtikelsID", false, "UpdateReferenties"},
        {"BTWvoetenPerCode_VerkoopInkoopboekHistoriek", "BTWvoetenPerCode_Verkoop", "BTWvoetenPerCode_VerkoopID", "InkoopboekHistoriek", "BTWvoetenPerCode_VerkoopID", false, "UpdateReferenties"},
        {"LeveranciersInkoopboekMaster", "Leveranciers", "LeveranciersID", "InkoopboekMaster", "LeveranciersID", false, "UpdateReferenties"},
        {"RekeningenInvesteringen", "Rekeningen", "RekeningenID", "Investeringen", "RekeningenID", false, "UpdateReferenties"},
        {"LandenKlanten", "Landen", "LandenID", "Klanten", "LandenID", false, "UpdateReferenties"},
        {"GemeentenKlanten", "Gemeenten", "GemeentenID", "Klanten", "GemeentenID", false, "UpdateReferenties"},
        {"KlantenGroepen1Klanten", "KlantenGroepen1", "KlantenGroepen1ID", "Klanten", "KlantenGroepen1ID", false, "UpdateReferenties"},
        {"KlantenGroepen2Klanten", "KlantenGroepen2", "KlantenGroepen2ID", "Klanten", "KlantenGroepen2ID", false, "UpdateReferenties"},
        {"BTWcodes_VerkoopKlanten", "BTWcodes_Verkoop", "BTWcodes_VerkoopID", "Klanten", "BTWcodes_VerkoopID", false, "UpdateReferenties"},
        {"BetalingsvoorwaardenKlanten", "Betalingsvoorwaarden", "BetalingsvoorwaardenID", "Klanten", "BetalingsvoorwaardenID", false, "UpdateReferenties"},
        {"RekeningenKlanten", "Rekeningen", "RekeningenID", "Klanten", "RekeningenID", false, "UpdateReferenties"},
        {"KlantenKlantenAdministratie", "Klanten", "KlantenID", "KlantenAdministratie", "KlantenID", false, "UpdateReferenties"},
        {"VertegenwoordigersKlantenAdministratie", "Vertegenwoordigers", "VertegenwoordigersID", "KlantenAdministratie", "VertegenwoordigersID", false, "UpdateReferenties"},
        {"KortingsGroepenKlantenAdministratie_KortingsgroepenID", "KortingsGroepen", "KortingsGroepenID", "KlantenAdministratie", "KortingsgroepenID", false, "UpdateReferenties"},
        {"KortingsGroepenKlantenAdministratie_KortingsgroepenID2", "KortingsGroepen", "KortingsGroepenID", "KlantenAdministratie", "KortingsgroepenID2", false, "UpdateReferenties"},
        {"KlantenKlantenArtikels", "Klanten", "KlantenID", "KlantenArtikels", "KlantenID", false, "UpdateReferenties"},
        {"ArtikelsKlantenArtikels", "Artikels", "ArtikelsID", "KlantenArtikels", "ArtikelsID", false, "UpdateReferenties"},
        {"KlantenKlantenContacts", "Klanten", "KlantenID", "KlantenContacts", "KlantenID", false, "UpdateReferenties"},
        {"KlantenContactsFunctiesKlantenContacts", "KlantenContactsFuncties", "KlantenContactsFunctiesID", "KlantenContacts", "KlantenContactsFunctiesID", false, "UpdateReferenties"},
        {"KlantenContactsAfdelingenKlantenContacts", "KlantenContactsAfdelingen", "KlantenContactsAfdelingenID", "KlantenContacts", "KlantenContactsAfdelingenID", false, "UpdateReferenties"},
        {"KlantenKlantenLeveringsadressen", "Klanten", "KlantenID", "KlantenLeveringsadressen", "KlantenID", false, "UpdateReferenties"},
        {"LandenKlantenLeveringsadressen", "Landen", "LandenID", "KlantenLeveringsadressen", "LandenID", false, "UpdateReferenties"},
        {"GemeentenKlantenLeveringsadressen", "Gemeenten", "GemeentenID", "KlantenLeveringsadressen", "GemeentenID", false, "UpdateReferenties"},
        {"KortingsGroepenKortingsTabel", "KortingsGroepen", "KortingsGroepenID", "KortingsTabel", "KortingsgroepenID", false, "UpdateReferenties"},
        {"ArtikelsKortingsTabel", "Artikels", "ArtikelsID", "KortingsTabel", "ArtikelsID", false, "UpdateReferenties"},
        {"ArtikelsGroepenKortingsTabel", "ArtikelsGroepen", "ArtikelsGroepenID", "KortingsTabel", "ArtikelsGroepenID", false, "UpdateReferenties"},
        {"KlantenKostenplaatsen2", "Klanten", "KlantenID", "Kostenplaatsen", "KlantenID", false, "UpdateReferenties"},
        {"LandenLeveranciers", "Landen", "LandenID", "Leveranciers", "LandenID", false, "UpdateReferenties"},
        {"GemeentenLeveranciers", "Gemeenten", "GemeentenID", "Leveranciers", "GemeentenID", false, "UpdateReferenties"},
        {"LeveranciersGroepen1Leveranciers", "LeveranciersGroepen1", "LeveranciersGroepen1ID", "Leveranciers", "LeveranciersGroepen1ID", false, "UpdateReferenties"},
        {"LeveranciersGroepen2Leveranciers", "LeveranciersGroepen2", "LeveranciersGroepen2ID", "Leveranciers", "LeveranciersGroepen2ID", false, "UpdateReferenties"},
        {"BTWsysteem_InkoopLeveranciers", "BTWsysteem_Inkoop", "BTWsysteem_InkoopID", "Leveranciers", "BTWsysteem_InkoopID", false, "UpdateReferenties"},
        {"BTWcodes_InkoopLeveranciers", "BTWcodes_Inkoop", "BTWcodes_InkoopID", "Leveranciers", "BTWcodes_InkoopID", false, "UpdateReferenties"},
        {"BetalingsvoorwaardenLeveranciers", "Betalingsvoorwaarden", "BetalingsvoorwaardenID", "Leveranciers", "BetalingsvoorwaardenID", false, "UpdateReferenties"},
        {"RekeningenLeveranciers", "Rekeningen", "RekeningenID", "Leveranciers", "RekeningenID", false, "UpdateReferenties"},
        {"KlantenParametersBoekhouding", "Klanten", "KlantenID", "ParametersBoekhouding", "KlantenID_Dagontvangsten", false, "UpdateReferenties"},
        {"BTWcodes_VerkoopParametersOrders_en_Facturatie", "BTWcodes_Verkoop", "BTWcodes_VerkoopID", "ParametersOrders_en_Facturatie", "LB_BTWcodes_VerkoopID", false, "UpdateReferenties"},
        {"RekeningenParametersOrders_en_Facturatie", "Rekeningen", "RekeningenID", "ParametersOrders_en_Facturatie", "RecupelRekeningenID", false, "UpdateReferenties"},
        {"QuantumkortingenQuantumkortingenTabel", "Quantumkortingen", "QuantumkortingenID", "QuantumkortingenTabel", "QuantumkortingenID", false, "UpdateReferenties"},
        {"RekeningKlassenRekeningen", "RekeningKlassen", "RekeningKlassenID", "Rekeningen", "RekeningKlassenID", false, "UpdateReferenties"},
        {"RekeningGroepenRekeningen", "RekeningGroepen", "RekeningGroepenID", "Rekeningen", "RekeningGroepenID", false, "UpdateReferenties"},
        {"RekeningSubgroepenRekeningen", "RekeningSubgroepen", "RekeningSubgroepenID", "Rekeningen", "RekeningSubgroepenID", false, "UpdateReferenties"},
        {"BTWcodes_VerkoopRekeningen", "BTWcodes_Verkoop", "BTWcodes_VerkoopID", "Rekeningen", "BTWcodes_VerkoopID", false, "UpdateReferenties"},
        {"BTWsysteem_InkoopRekeningen", "BTWsysteem_Inkoop", "BTWsysteem_InkoopID", "Rekeningen", "BTWsysteem_InkoopID", false, "UpdateReferenties"},
        {"BTWcodes_InkoopRekeningen", "BTWcodes_Inkoop", "BTWcodes_InkoopID", "Rekeningen", "BTWcodes_InkoopID", false, "UpdateReferenties"},
        {"RekeningenRekeningen", "Rekeningen", "RekeningenID", "Rekeningen", "RekeningenIDPrive", false, "UpdateReferenties"},
        {"TekstblokkenTekstblokOmschrijvingen", "Tekstblokken", "TekstblokkenID", "TekstblokOmschrijvingen", "TekstblokkenID", false, "UpdateReferenties"},
        {"TalenTekstblokOmschrijvingen", "Talen", "TalenID", "TekstblokOmschrijvingen", "TalenID", false, "UpdateReferenties"},
        {"RekeningenTemplate_Dagontvangsten", "Rekeningen", "RekeningenID", "Template_Dagontvangsten", "RekeningenID", false, "UpdateReferenties"},
        {"BTWcodes_VerkoopTemplate_Dagontvangsten", "BTWcodes_Verkoop", "BTWcodes_VerkoopID", "Template_Dagontvangsten", "BTWcodes_VerkoopID", false, "UpdateReferenties"},
        {"RekeningenVerkoopboekDetail", "Rekeningen", "RekeningenID", "VerkoopboekDetail", "RekeningenID", false, "UpdateReferenties"},
        {"BTWvoetenPerCode_VerkoopVerkoopboekDetail", "BTWvoetenPerCode_Verkoop", "BTWvoetenPerCode_VerkoopID", "VerkoopboekDetail", "BTWvoetenPerCode_VerkoopID", false, "UpdateReferenties"},
        {"KostenplaatsenVerkoopboekDetail", "Kostenplaatsen", "KostenplaatsenID", "VerkoopboekDetail", "KostenplaatsenID", false, "UpdateReferenties"},
        {"KlantenVerkoopboekMaster", "Klanten", "KlantenID", "VerkoopboekMaster", "KlantenID", false, "UpdateReferenties"},
    };
    // Each row becomes one Relation, with the members passed by position. The first row, for
    // example, gives a relation from ArtikelsEenheden.ArtikelsEenhedenID to
    // InkoopboekDetail.ArtikelsEenhedenID with cascade false. A member added to R or to Relation
    // has to be added at the same place in this expression too.
    for (const R& r : rels)
        out << Relation{r.name, r.table, r.field, r.foreignTable, r.foreignField, r.cascade, r.createdBy};
}

// Appends every row of idx to out in table order, with the same effect as addRelations on a list
// that already has entries: they are kept, and a repeated call doubles the rows. Neither function
// reads what the other has produced, so nothing in them requires a particular order between the
// two calls. Names are passed on unchecked, so a renamed column must be changed here as well, both
// in the column lists and in the conditions at the end of the partial rows.
void addIndexes(QVector<Index>& out)
{
    // Some tables have several indexes that begin with the same column, and each has its own use.
    // FinancieelSubmasterID leads the full index of FinancieelDetail and also three partial ones,
    // which hold fewer rows and fewer columns. RekeningenID, on the other hand, comes second in
    // those, so a search by account alone needs the separate RekeningenID index further down. In
    // the journal indexes, journal and month come first so that the rows within them already lie
    // in number order; the document key at the end orders equal numbers and can be read without
    // visiting the table.
    static const I idx[] = {
        {"Afschrijvingen", "InvesteringenID", {"InvesteringenID"}, false, "CreateAfschrijvingen"},
        {"Briefhoofding", "TalenIDDagboekenID", {"TalenID", "DagboekenID"}, true, "UpdateBriefhoofdingDagboeken"},
        {"Brieven", "Code", {"Code"}, true, "CreateBrieven"},
        {"BtwAangifteLogboek", "IX_BtwAangifteLogboek", {"AangiftePeriode", "Versie"}, false, "CreateBtwAangifteLogboek"},
        {"BtwAangifteLogboek", "IX_BtwAangifteLogboek2", {"Boekjaar", "Factuurnr"}, false, "CreateBtwAangifteLogboek"},
        {"BTWcodes_Inkoop", "BTWcode", {"BTWcode"}, true, "UpdateBTWcodes_InkoopIndex"},
        {"BTWcodes_Verkoop", "BTWcode", {"BTWcode"}, true, "template"},
        {"BTWsysteem_Inkoop", "BTWsysteemCode", {"BTWsysteemCode"}, true, "template"},
        {"BTWOmschrijvingen_Verkoop", "BTWvoetenPerCode_VerkoopIDTalenID", {"BTWvoetenPerCode_VerkoopID", "TalenID"}, true, "UpdateBTWvoetenPerCode_Verkoop2"},
        {"CTPaymentInstructionInformation", "IX_CTGroupHeaderID", {"CTGroupHeaderId"}, false, "CreateCreditTransfer"},
        // The payment runs leave out every document an order line holds, looked up by the document.
        {"CTPaymentInstructionInformation", "GrootboekRekeningId", {"GrootboekRekeningId"}, false, "UpdateCreditTransferIndexen"},
        {"DocumentOmschrijvingen", "DocumentTypesIDTalenID", {"DocumentTypesID", "TalenID"}, true, "UpdateDocumentTypes"},
        {"HerinneringsbrievenTeksten", "HerinneringsbrievenIDTalenID", {"HerinneringsbrievenID", "TalenID"}, true, "CreateHerinneringsbrieven"},
        {"InkoopboekDetail", "ArtikelsEenhedenID", {"ArtikelsEenhedenID"}, false, "UpdateInkoopboekDetail"},
        {"Investeringen", "RekeningenID", {"RekeningenID"}, false, "CreateAfschrijvingen"},
        {"KlantenGroepen1", "Groep1", {"Groep1"}, false, "template"},
        {"KlantenGroepen2", "Groep2", {"Groep2"}, false, "template"},
        {"Paswoordpogingen", "Paswoorden", {"Paswoorden"}, true, "CreatePaswoordpogingen"},
        {"Rekeningen", "Rekeningnr", {"Rekeningnr"}, true, "template"},
        {"VerkoopboekDetail", "ArtikelsEenhedenID", {"ArtikelsEenhedenID"}, false, "UpdateVerkoopboekDetail"},
        {"VerkoopboekMaster", "AangiftePeriode", {"AangiftePeriode"}, false, "UpdateVerkoopboekMaster"},
        // The template's own indexes: the lines of a document, the operations of a
        // statement and the documents of a party are always fetched by these. Those of the
        // lines and operations also hold what the ledger sums read, so that the sums of a
        // period come from the indexes alone.
        {"VerkoopboekDetail", "VerkoopboekMasterID", {"VerkoopboekMasterID", "RekeningenID", "Bedrag"}, false, "UpdateBoekingIndexen"},
        {"InkoopboekDetail", "InkoopboekMasterID", {"InkoopboekMasterID", "RekeningenID", "Bedrag"}, false, "UpdateBoekingIndexen"},
        {"DiversDagboekDetail", "DiversDagboekMasterID",
         {"DiversDagboekMasterID", "RekeningenID", "VerkoopboekMasterID", "InkoopboekMasterID", "Debet_Credit", "Bedrag"}, false,
         "UpdateBoekingIndexen"},
        {"DiversDagboekDetail", "VerkoopboekMasterID", {"VerkoopboekMasterID"}, false, "template"},
        {"DiversDagboekDetail", "InkoopboekMasterID", {"InkoopboekMasterID"}, false, "template"},
        {"FinancieelSubmaster", "FinancieelMasterID", {"FinancieelMasterID", "Bedrag"}, false, "UpdateBoekingIndexen"},
        {"FinancieelDetail", "FinancieelSubmasterID",
         {"FinancieelSubmasterID", "RekeningenID", "VerkoopboekMasterID", "InkoopboekMasterID", "Bedrag"}, false, "UpdateBoekingIndexen"},
        // The ledger sums read a period from its booking months' documents, statements and entries.
        {"VerkoopboekMaster", "BoekmaandenID", {"BoekmaandenID", "DagboekenID", "KlantenID", "Bedrag"}, false, "UpdateBoekingIndexen"},
        {"InkoopboekMaster", "BoekmaandenID", {"BoekmaandenID", "DagboekenID", "LeveranciersID", "Bedrag"}, false, "UpdateBoekingIndexen"},
        {"FinancieelMaster", "BoekmaandenID", {"BoekmaandenID", "DagboekenID"}, false, "UpdateBoekingIndexen"},
        {"DiversDagboekMaster", "BoekmaandenID", {"BoekmaandenID"}, false, "UpdateBoekingIndexen"},
        {"FinancieelDetail", "VerkoopboekMasterID", {"VerkoopboekMasterID"}, false, "template"},
        {"FinancieelDetail", "InkoopboekMasterID", {"InkoopboekMasterID"}, false, "template"},
        // The sums of a period read each kind of bank and miscellaneous line apart: those on an
        // account, those settling a sale and those settling a purchase, each with only its key.
        {"FinancieelDetail", "SubmasterRekeningen", {"FinancieelSubmasterID", "RekeningenID", "Bedrag"}, false,
         "UpdateBoekingIndexen2", "RekeningenID IS NOT NULL"},
        {"FinancieelDetail", "SubmasterVerkoop", {"FinancieelSubmasterID", "VerkoopboekMasterID", "Bedrag"}, false,
         "UpdateBoekingIndexen2", "VerkoopboekMasterID IS NOT NULL"},
        {"FinancieelDetail", "SubmasterInkoop", {"FinancieelSubmasterID", "InkoopboekMasterID", "Bedrag"}, false,
         "UpdateBoekingIndexen2", "InkoopboekMasterID IS NOT NULL"},
        {"DiversDagboekDetail", "MasterRekeningen", {"DiversDagboekMasterID", "RekeningenID", "Debet_Credit", "Bedrag"}, false,
         "UpdateBoekingIndexen2", "RekeningenID IS NOT NULL"},
        {"DiversDagboekDetail", "MasterVerkoop", {"DiversDagboekMasterID", "VerkoopboekMasterID", "Debet_Credit", "Bedrag"}, false,
         "UpdateBoekingIndexen2", "VerkoopboekMasterID IS NOT NULL"},
        {"DiversDagboekDetail", "MasterInkoop", {"DiversDagboekMasterID", "InkoopboekMasterID", "Debet_Credit", "Bedrag"}, false,
         "UpdateBoekingIndexen2", "InkoopboekMasterID IS NOT NULL"},
        // The VAT return selects the bank and cash lines of its period by their date.
        {"FinancieelDetail", "Datum", {"Datum"}, false, "template"},
        // The documents of a party, with what the open-items totals of a range read of them.
        {"VerkoopboekMaster", "KlantenID", {"KlantenID", "BoekmaandenID", "Bedrag"}, false, "UpdateRelatieIndexen"},
        // The journal window reads its list a month at a time in number order.
        {"VerkoopboekMaster", "DagboekenIDBoekmaandenIDFactuurnr", {"DagboekenID", "BoekmaandenID", "Factuurnr", "VerkoopboekMasterID"},
         false, "template"},
        {"InkoopboekMaster", "LeveranciersID", {"LeveranciersID", "BoekmaandenID", "Bedrag"}, false, "UpdateRelatieIndexen"},
        {"InkoopboekMaster", "DagboekenIDBoekmaandenIDFactuurnr", {"DagboekenID", "BoekmaandenID", "Factuurnr", "InkoopboekMasterID"},
         false, "template"},
        {"Boekmaanden", "BoekjarenID", {"BoekjarenID"}, false, "template"},
        {"VrijeNummers", "BoekjarenIDTellerFactuurnr", {"BoekjarenID", "Teller", "Factuurnr"}, true, "template"},
        {"GehoudenNummers", "BoekjarenIDTellerFactuurnr", {"BoekjarenID", "Teller", "Factuurnr"}, true, "template"},
        {"Klanten", "StrippedNaam", {"StrippedNaam"}, false, "template"},
        {"Leveranciers", "StrippedNaam", {"StrippedNaam"}, false, "template"},
        // The article list sorts and ranges on these and joins the descriptions by article and language.
        {"Artikels", "StrippedArtikelcode", {"StrippedArtikelcode"}, false, "template"},
        {"ArtikelsOmschrijvingen", "ArtikelsIDTalenID", {"ArtikelsID", "TalenID"}, false, "template"},
        {"ArtikelsOmschrijvingen", "StrippedOmschrijving", {"StrippedOmschrijving"}, false, "template"},
        {"Verzending", "VerkoopboekMasterID", {"VerkoopboekMasterID"}, false, "template"},
        {"Aankomst", "InkoopboekMasterID", {"InkoopboekMasterID"}, false, "template"},
        {"InkoopboekHistoriek", "InkoopboekMasterID", {"InkoopboekMasterID"}, false, "template"},
        {"InkoopAantallen", "InkoopboekMasterID", {"InkoopboekMasterID"}, false, "template"},
        // The ledger of a few accounts reads their lines by account.
        {"VerkoopboekDetail", "RekeningenID", {"RekeningenID"}, false, "UpdateRekeningenIndexen"},
        {"InkoopboekDetail", "RekeningenID", {"RekeningenID"}, false, "UpdateRekeningenIndexen"},
        {"FinancieelDetail", "RekeningenID", {"RekeningenID"}, false, "UpdateRekeningenIndexen"},
        {"DiversDagboekDetail", "RekeningenID", {"RekeningenID"}, false, "UpdateRekeningenIndexen"},
        // What the program holds once: a user's row, a text block's code.
        {"Gebruikers", "GebruikerNaam", {"GebruikerNaam"}, true, "UpdateUniekeSleutels"},
        {"Tekstblokken", "Code", {"Code"}, true, "UpdateUniekeSleutels"},
        // A party's number, typed, taken from the counter, imported or renumbered: once per table.
        {"Klanten", "Refnr", {"Refnr"}, true, "UpdateUniekeSleutels"},
        {"Leveranciers", "Refnr", {"Refnr"}, true, "UpdateUniekeSleutels"},
        // A year's number, a booking month (in one year only), a journal's code over every kind of
        // journal, a reminder counter's one level, a further dossier's folder in the dossier list.
        {"Boekjaren", "Boekjaar", {"Boekjaar"}, true, "UpdateUniekeSleutels"},
        {"Boekmaanden", "Boekmaand", {"Boekmaand"}, true, "UpdateUniekeSleutels"},
        {"Dagboeken", "Code", {"Code"}, true, "UpdateUniekeSleutels"},
        {"Herinneringsbrieven", "StatusHerinneringsbrief", {"StatusHerinneringsbrief"}, true, "UpdateUniekeSleutels"},
        {"Dossier", "Path_Dossier", {"Path_Dossier"}, true, "UpdateUniekeSleutels"},
    };
    // The row is taken by reference, since nothing in it has to be changed or kept. Each pass
    // turns one row into one Index, and no row is skipped or merged with another.
    for (const I& i : idx) {
        // A new Index for every row, so that its column list starts empty. With one object shared
        // by all passes the columns would pile up: the first row adds InvesteringenID, and the
        // second, meant for TalenID and DagboekenID, would then describe an index on all three.
        Index x;
        // Members are assigned by name here, unlike in addRelations, so the order of the members
        // in Index has no influence on this part. A new member of Index does need its own
        // assignment, or it keeps its default value for every row.
        x.table = i.table;
        // The name is passed on without the table in front of it. Whoever needs a name that is
        // unique across the whole database has to combine it with x.table.
        x.name = i.name;
        // Appends the columns one at a time from left to right, which keeps the order of the row.
        // For the VerkoopboekDetail row this gives VerkoopboekMasterID, RekeningenID, Bedrag: the
        // document to search on first, then the values the sums read. Sorting or deduplicating the
        // list here would produce a different index.
        for (const char* f : i.fields)
            x.fields << f;
        // No row combines a true value here with a condition in where, so in this table a unique
        // index always covers all rows of its table. A row with both would enforce uniqueness only
        // among the rows that meet the condition.
        x.unique = i.unique;
        // Copied as text, as with the relations. The rows of one label can lie far apart and on
        // different tables: UpdateBoekingIndexen covers lines, operations and documents.
        x.createdBy = i.createdBy;
        // For the rows that leave the condition out, i.where is null. fromLatin1 accepts that and
        // returns a null string, for which isEmpty is true, so an empty x.where means a full index
        // and no separate branch is needed. Latin-1 is enough because the conditions consist of
        // plain ASCII column names and keywords.
        x.where = QString::fromLatin1(i.where);
        // Adds the finished entry as a copy, so it has to come after all the assignments; anything
        // set on x later wouldn't reach out. Because x ends with this pass, the entry in out
        // shares nothing with the next row.
        out << x;
    }
}

} // namespace schema::build
