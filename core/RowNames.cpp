/*
 * Translates a table name into the Dutch words a user knows for one of its rows and hands that
 * lookup to the database layer. A fixed list is turned into a hash on the first lookup;
 * InstallRowNames registers a callback that lower-cases the table name it is given and looks it up
 * there. Once built, the hash is only read, which lets several threads look names up at the same
 * time.
 */
#include "core/RowNames.h"

#include "platform/db/References.h"

#include <QHash>
#include <mutex>

namespace core {

namespace {

// One entry of the list: the key, the words shown, and whether the noun takes the Dutch article
// "het" (het boekjaar) instead of "de" (de klant). In a longer phrase the leading noun decides:
// "aantal van een inkoopfactuur" has true for "het aantal", although "factuur" is a "de" word.
struct N {
    const char* table;
    const char* noun;
    bool het;
};

// Lower-case table names: the server reports them so.
const QHash<QString, db::RowName>& names()
{
    // The lambda runs once, on the first call, and C++ makes other threads wait until it is done.
    // The static keeps the hash alive after the call, so the returned reference stays valid.
    static const QHash<QString, db::RowName> all = [] {
        // Keys must be lower case and unique: one with a capital would not be found by the
        // lower-cased lookup, and a repeated one would replace the earlier entry in the hash. The
        // words may repeat, as "BTW-code" does for the purchase and the sales table.
        static const N list[] = {
            {"afpuntendetail", "afgepunte lijn", false},
            {"afpuntenmaster", "afpunting", false},
            {"artikels", "artikel", true},
            {"artikelseenheden", "eenheid", false},
            {"artikelsgrandgroups", "hoofdgroep van artikels", false},
            {"artikelsgroepen", "artikelgroep", false},
            {"artikelsgroepenquantumkortingen", "korting van een artikelgroep", false},
            {"artikelsomschrijvingen", "omschrijving van een artikel", false},
            {"artikelsquantumprijzen", "quantumprijs van een artikel", false},
            {"betalingsvoorwaarden", "betalingsvoorwaarde", false},
            {"boekjaren", "boekjaar", true},
            {"boekmaanden", "boekmaand", false},
            {"briefhoofding", "briefhoofding", false},
            {"brieven", "brief", false},
            {"btwaangiftelogboek", "regel van het logboek van de BTW-aangifte", false},
            {"btwcodes_inkoop", "BTW-code", false},
            {"btwcodes_verkoop", "BTW-code", false},
            {"btwomschrijvingen_verkoop", "BTW-omschrijving", false},
            {"btwsysteem_inkoop", "BTW-stelsel", true},
            {"btwvoeten", "BTW-voet", false},
            {"btwvoetenpercode_inkoop", "BTW-tarief", true},
            {"btwvoetenpercode_verkoop", "BTW-tarief", true},
            {"ctgroupheader", "betalingsopdracht", false},
            {"ctpaymentinstructioninformation", "lijn van een betalingsopdracht", false},
            {"dagboeken", "dagboek", true},
            {"diversdagboekdetail", "lijn van een diverse boeking", false},
            {"diversdagboekmaster", "diverse boeking", false},
            {"documenthoofdingen", "documenthoofding", false},
            {"documenthoofdingenomschrijvingen", "omschrijving van een documenthoofding", false},
            {"documenttypes", "documenttype", true},
            {"dossier", "dossier", true},
            {"financieeldetail", "lijn van een verrichting", false},
            {"financieelmaster", "uittreksel", true},
            {"financieelsubmaster", "verrichting", false},
            {"gebruikers", "gebruiker", false},
            {"gebruikersprinters", "printer van een gebruiker", false},
            {"gemeenten", "gemeente", false},
            {"herinneringsbrieven", "herinneringsniveau", true},
            {"inkoopaantallen", "aantal van een inkoopfactuur", true},
            {"inkoopboekdetail", "lijn van een inkoopfactuur", false},
            {"inkoopboekhistoriek", "regel van de aankoophistoriek", false},
            {"inkoopboekmaster", "inkoopfactuur", false},
            {"investeringen", "investering", false},
            {"isocodes", "ISO-code", false},
            {"klanten", "klant", false},
            {"klantenadministratie", "facturatiegegeven van een klant", true},
            {"klantenartikels", "nettoprijs van een klant", false},
            {"klantencontacts", "contactpersoon", false},
            {"klantencontactsafdelingen", "afdeling", false},
            {"klantencontactsfuncties", "functie", false},
            {"klantengroepen1", "klantengroep", false},
            {"klantengroepen2", "klantengroep", false},
            {"klantenleveringsadressen", "leveringsadres", true},
            {"kortingsgroepen", "kortingsgroep", false},
            {"kortingstabel", "korting", false},
            {"kostenplaatsen", "kostenplaats", false},
            {"landen", "land", true},
            {"leveranciers", "leverancier", false},
            {"leveranciersgroepen1", "leveranciersgroep", false},
            {"leveranciersgroepen2", "leveranciersgroep", false},
            {"leveranciersoverschrijvingen", "overschrijving aan een leverancier", false},
            {"magazijnen", "magazijn", true},
            {"parametersboekhouding", "algemene instelling", false},
            {"parametersorders_en_facturatie", "instelling van orders en facturatie", false},
            {"quantumkortingen", "quantumkorting", false},
            {"quantumkortingentabel", "schijf van een quantumkorting", false},
            {"rekeningen", "rekening", false},
            {"rekeninggroepen", "rekeninggroep", false},
            {"rekeningklassen", "rekeningklasse", false},
            {"rekeningsubgroepen", "rekeningsubgroep", false},
            {"talen", "taal", false},
            {"tekstblokken", "tekstblok", true},
            {"tekstblokomschrijvingen", "omschrijving van een tekstblok", false},
            {"template_dagontvangsten", "lijn van het sjabloon van de dagontvangsten", false},
            {"verkoopaantallen", "aantal van een verkoopfactuur", true},
            {"verkoopboekdetail", "lijn van een verkoopfactuur", false},
            {"verkoopboekmaster", "verkoopfactuur", false},
            {"vertegenwoordigers", "vertegenwoordiger", false},
            {"verzending", "verzending", false},
        };
        QHash<QString, db::RowName> h;
        // The nouns are decoded as UTF-8, so they may hold accented letters; the table names are
        // read as Latin-1 and are plain ASCII.
        for (const N& n : list)
            h.insert(QString::fromLatin1(n.table), db::RowName{QString::fromUtf8(n.noun), n.het});
        return h;
    }();
    return all;
}

} // namespace

void InstallRowNames()
{
    // Shared by all calls, so the callback is set once however often and from whichever thread
    // this is called. A thread that arrives during the first call waits until the callback is in
    // place.
    static std::once_flag once;
    // A table that is not in the list gets a default-built RowName, not an error. "Klanten" and
    // "klanten" both find "klant".
    std::call_once(once, [] { db::setRowNames([](const QString& table) { return names().value(table.toLower()); }); });
}

} // namespace core
