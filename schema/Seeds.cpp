// The rows a new dossier brings: the parameter rows, the fixed journals, the lookup rows
// the program relies on, and a sober Belgian start (VAT rates and codes with their
// return boxes, the EU member states, a base chart of accounts, the euro).
#include "schema/ModelBuild.h"

#include <QDate>

namespace schema::build {

namespace {

using V = db::Value;
using Pairs = std::initializer_list<QPair<QString, db::Value>>;

// Writes straight into the caller's vector through the reference, so a Seeder holds no rows of its
// own and must not outlive that vector. row() appends and byStep() then changes the last element,
// so byStep() has to follow its own row() with no other append in between, and needs a non-empty
// vector.
struct Seeder {
    QVector<SeedRow>& out;
    // The pairs keep the order they are written in. createdBy only records a name: passing a
    // step's name here does not set stepWrites, which needs a separate byStep() call.
    void row(const char* table, Pairs values, const char* createdBy = "template")
    {
        SeedRow r;
        r.table = table;
        // The initializer list refers to temporaries that end with the calling statement, so the
        // pairs are copied into a vector the row owns.
        r.values = QVector<QPair<QString, db::Value>>(values);
        r.createdBy = createdBy;
        out << r;
    }
    // The row just added is written by its step, by code or number (SeedRow::stepWrites).
    void byStep(bool yes = true) { out.last().stepWrites = yes; }
};

// Typed as V so it can stand in a conditional beside V(x). In a choice such as p.due ? V(p.due) :
// Null both branches then have one type, which a bare int against a V would not guarantee.
const V Null = V::null();
const QDate kValidFrom(2000, 1, 1);
const QDate kValidFromES(2010, 1, 1);     // the date the ES steps use

// Account numbers of the base chart, six digits (the dossier's LengteRekeningnr).
struct Account {
    // Written as RekeningenID. Other seeds name accounts by this number as plain integers:
    // kVatPayable, the due and deductible columns of the purchase rows, the journals and
    // ParametersBoekhouding. Renumbering an account means changing those too.
    int id;
    const char* nr;
    const char* omschrijving;
    // klasse is the RekeningKlassenID, which equals the first digit of nr because the classes are
    // seeded as 1 to 7. groep takes a Groep enumerator, not the two-digit group number.
    int klasse, groep;                    // RekeningKlassenID, RekeningGroepenID
    // Picks the VAT defaults in the account loop: 1 gives the account a sales code, 2 gives it a
    // purchase code and a deductible percentage, 0 leaves these three columns null.
    int domein;
    // Return box for invoices, stored as text so that a leading zero, a letter code or an empty
    // string survives. roosterC is its counterpart for credit notes.
    const char* roosterF;
    const char* roosterC;
    bool beveiligd;
    // Besides being stored with the row, this decides stepWrites: anything other than "template"
    // marks the account as written by its step.
    const char* createdBy;
};

// RekeningGroepenID values below.
enum Groep {
    // The name carries the group number, the value is a running id: G10 is 1, G13 is 2, G44 is 13
    // and G75 is 28. Inserting an enumerator in the middle shifts the ids of those after it, so a
    // new group belongs at the end if existing ids must hold.
    G10 = 1, G13, G14, G17, G21, G22, G23, G24, G28, G34, G40, G41, G44, G45, G49,
    G55, G57, G58, G60, G61, G62, G63, G64, G65, G67, G70, G74, G75
};

} // namespace

// Appends to out without clearing it, so a second call on the same vector would add the same ids
// again. Rows link to one another through fixed ids written here, not through ids handed out by a
// database, so a changed id must be followed through to the rows that refer to it.
void addSeeds(QVector<SeedRow>& out)
{
    Seeder s{out};

    // TalenID 1 is the language that the description rows and the daily receipts customer below
    // refer to.
    s.row("Talen", {{"TalenID", 1}, {"Taal", "Nederlands"}}, "UpdateTalen");

    // The ids 1 to 3 are repeated as DocumentTypesID in the description rows that follow. No
    // byStep() call follows these rows, so they keep the stepWrites value a new SeedRow starts
    // with, although they name a step.
    s.row("DocumentTypes", {{"DocumentTypesID", 1}, {"Code", "F"}}, "UpdateDocumentTypes");
    s.row("DocumentTypes", {{"DocumentTypesID", 2}, {"Code", "C"}}, "UpdateDocumentTypes");
    s.row("DocumentTypes", {{"DocumentTypesID", 3}, {"Code", "W"}}, "UpdateDocumentTypes");
    s.row("DocumentOmschrijvingen", {{"DocumentOmschrijvingenID", 1}, {"DocumentTypesID", 1}, {"TalenID", 1}, {"Omschrijving", "Factuur"}}, "UpdateDocumentTypes");
    s.row("DocumentOmschrijvingen", {{"DocumentOmschrijvingenID", 2}, {"DocumentTypesID", 2}, {"TalenID", 1}, {"Omschrijving", "Creditnota"}}, "UpdateDocumentTypes");
    s.row("DocumentOmschrijvingen", {{"DocumentOmschrijvingenID", 3}, {"DocumentTypesID", 3}, {"TalenID", 1}, {"Omschrijving", "Wachtrekening"}}, "UpdateDocumentTypes");

    // Reminder-letter column headings.
    const char* headings[][2] = {
        {"FACNR", "Factuurnr"}, {"DATUM", "Datum"}, {"VERVALDAG", "Vervaldag"}, {"BEDRAG", "Bedrag"},
        {"TOTBETAALD", "Totaal betaald"}, {"SALDO", "Saldo"}, {"ADMINKOSTEN", "Administratiekosten:"},
    };
    // The bound is a literal that must match the number of headings: a longer table would be cut
    // off, a shorter one read past its end. i + 1 serves as the id in both tables, so VERVALDAG at
    // index 2 gets heading 3 and description 3.
    for (int i = 0; i < 7; ++i) {
        s.row("DocumentHoofdingen", {{"DocumentHoofdingenID", i + 1}, {"Code", headings[i][0]}});
        s.row("DocumentHoofdingenOmschrijvingen", {{"DocumentHoofdingenOmschrijvingenID", i + 1},
            {"DocumentHoofdingenID", i + 1}, {"TalenID", 1}, {"Omschrijving", headings[i][1]}});
    }

    s.row("ArtikelsGrandGroups", {{"ArtikelsGrandGroupsID", 1}, {"Code", "Goederen"}});
    s.row("ArtikelsGrandGroups", {{"ArtikelsGrandGroupsID", 2}, {"Code", "Diensten"}});

    s.row("Munten", {{"MuntenID", 1}, {"Munt", "EUR"}, {"Omschrijving", "Euro"}, {"Koers", 1.0},
                     {"Decimalen", 2}, {"Voorkeur", true}});

    // Countries: the EU member states. The older members keep their vehicle codes as
    // LandCode, the later ones their ISO code, as the upgrade adds them.
    struct Land { const char* code; const char* naam; const char* iso; const char* intrastat; const char* by; };
    // Position decides the id, so Belgium must stay first to be LandenID 1 and the preferred
    // country, and an entry put in the middle renumbers those after it. Greece is the one row
    // whose last two codes differ: EL, the prefix of Greek VAT numbers, and GR.
    static const Land landen[] = {
        {"B", "België", "BE", "BE", "template"},
        {"A", "Oostenrijk", "AT", "AT", "template"},
        {"D", "Duitsland", "DE", "DE", "template"},
        {"DK", "Denemarken", "DK", "DK", "template"},
        {"E", "Spanje", "ES", "ES", "template"},
        {"F", "Frankrijk", "FR", "FR", "template"},
        {"FIN", "Finland", "FI", "FI", "template"},
        {"GR", "Griekenland", "EL", "GR", "template"},
        {"HR", "Kroatië", "HR", "HR", "template"},
        {"I", "Italië", "IT", "IT", "template"},
        {"IRL", "Ierland", "IE", "IE", "template"},
        {"L", "Luxemburg", "LU", "LU", "template"},
        {"NL", "Nederland", "NL", "NL", "template"},
        {"P", "Portugal", "PT", "PT", "template"},
        {"S", "Zweden", "SE", "SE", "template"},
        {"BG", "Bulgarije", "BG", "BG", "UpdateLandenEU"},
        {"CY", "Cyprus", "CY", "CY", "UpdateLandenEU"},
        {"EE", "Estland", "EE", "EE", "UpdateLandenEU"},
        {"HU", "Hongarije", "HU", "HU", "UpdateLandenEU"},
        {"LV", "Letland", "LV", "LV", "UpdateLandenEU"},
        {"LT", "Litouwen", "LT", "LT", "UpdateLandenEU"},
        {"MT", "Malta", "MT", "MT", "UpdateLandenEU"},
        {"PL", "Polen", "PL", "PL", "UpdateLandenEU"},
        {"RO", "Roemenië", "RO", "RO", "UpdateLandenEU"},
        {"SI", "Slovenië", "SI", "SI", "UpdateLandenEU"},
        {"SK", "Slowakije", "SK", "SK", "UpdateLandenEU"},
        {"CZ", "Tsjechië", "CZ", "CZ", "UpdateLandenEU"},
    };
    int landId = 0;
    for (const Land& l : landen) {
        // Raised before use, so ids run from 1 (Belgium) to 27 (Tsjechië).
        ++landId;
        // Naam is decoded explicitly because names such as België hold UTF-8 bytes beyond ASCII.
        s.row("Landen", {{"LandenID", landId}, {"LandCode", l.code}, {"Naam", QString::fromUtf8(l.naam)},
                         {"ISOcode", l.iso}, {"Lid_EU", true}, {"Voorkeur", landId == 1},
                         {"IntraStatCode", l.intrastat}}, l.by);
        // The QLatin1String wrappers make this compare text; == on two const char pointers would
        // compare addresses. The twelve UpdateLandenEU countries get true, the fifteen template
        // ones false.
        s.byStep(QLatin1String(l.by) != QLatin1String("template"));
    }

    // VAT rates.
    const int V0 = 1, V6 = 2, V12 = 3, V21 = 4;
    // The constants are named after the percentage but hold the row id: V21 is 4, not 21. Code and
    // rate rows below must store the constant in BTWvoetenID, never the percentage.
    s.row("BTWvoeten", {{"BTWvoetenID", V0}, {"BTWvoet", 0.0}});
    s.row("BTWvoeten", {{"BTWvoetenID", V6}, {"BTWvoet", 6.0}});
    s.row("BTWvoeten", {{"BTWvoetenID", V12}, {"BTWvoet", 12.0}});
    s.row("BTWvoeten", {{"BTWvoetenID", V21}, {"BTWvoet", 21.0}});

    // Account classes and groups.
    const char* klassen[] = {
        "Eigen vermogen, voorzieningen en schulden op meer dan één jaar",
        "Oprichtingskosten, vaste activa en vorderingen op meer dan één jaar",
        "Voorraden en bestellingen in uitvoering",
        "Vorderingen en schulden op ten hoogste één jaar",
        "Geldbeleggingen en liquide middelen",
        "Kosten",
        "Opbrengsten",
    };
    // k + 1 is both the id and the class digit, so index 3 gives RekeningKlassenID 4 with Klasse
    // "4". The chart relies on this match when it uses the digit as the id.
    for (int k = 0; k < 7; ++k)
        s.row("RekeningKlassen", {{"RekeningKlassenID", k + 1}, {"Klasse", QString::number(k + 1)},
                                  {"Omschrijving", QString::fromUtf8(klassen[k])}});
    struct Grp { int id; const char* groep; const char* omschrijving; const char* rf; const char* rc; };
    // The id comes from the enumerator in the row, not from its position, so the lines can be
    // reordered freely. The boxes of groups 60 and 61 are repeated on accounts 604000 and 610000,
    // so a change in one place does not reach the other.
    static const Grp groepen[] = {
        {G10, "10", "Kapitaal", "", ""},
        {G13, "13", "Reserves", "", ""},
        {G14, "14", "Overgedragen winst of verlies", "", ""},
        {G17, "17", "Schulden op meer dan één jaar", "", ""},
        {G21, "21", "Immateriële vaste activa", "83", "85"},
        {G22, "22", "Terreinen en gebouwen", "83", "85"},
        {G23, "23", "Installaties, machines en uitrusting", "83", "85"},
        {G24, "24", "Meubilair en rollend materieel", "83", "85"},
        {G28, "28", "Financiële vaste activa", "", ""},
        {G34, "34", "Handelsgoederen", "", ""},
        {G40, "40", "Handelsvorderingen", "", ""},
        {G41, "41", "Overige vorderingen", "", ""},
        {G44, "44", "Handelsschulden", "", ""},
        {G45, "45", "Schulden met betrekking tot belastingen, bezoldigingen en sociale lasten", "", ""},
        {G49, "49", "Overlopende rekeningen en wachtrekeningen", "", ""},
        {G55, "55", "Kredietinstellingen", "", ""},
        {G57, "57", "Liquide middelen", "", ""},
        {G58, "58", "Interne overboekingen", "", ""},
        {G60, "60", "Handelsgoederen, grond- en hulpstoffen", "81", "85"},
        {G61, "61", "Diensten en diverse goederen", "82", "85"},
        {G62, "62", "Bezoldigingen, sociale lasten en pensioenen", "", ""},
        {G63, "63", "Afschrijvingen en waardeverminderingen", "", ""},
        {G64, "64", "Andere bedrijfskosten", "", ""},
        {G65, "65", "Financiële kosten", "", ""},
        {G67, "67", "Belastingen op het resultaat", "", ""},
        {G70, "70", "Omzet", "", ""},
        {G74, "74", "Andere bedrijfsopbrengsten", "", ""},
        {G75, "75", "Financiële opbrengsten", "", ""},
    };
    for (const Grp& g : groepen)
        s.row("RekeningGroepen", {{"RekeningGroepenID", g.id}, {"Groep", g.groep},
                                  {"Omschrijving", QString::fromUtf8(g.omschrijving)},
                                  {"Rooster_Factuur", g.rf}, {"Rooster_Creditnota", g.rc}});

    // Sales VAT codes: the Belgian rates, the co-contractor, the intra-community codes
    // and export. Belgisch marks the domestic ones.
    struct Code { int id; const char* code; int rate; const char* omschrijving; const char* rf; const char* rc; const char* by; };
    // One id serves the code, its rate row and its description. The rate column holds a
    // BTWvoetenID, so codes without Belgian VAT use V0. Credit notes go to box 48 for the codes
    // invoiced in 44 or 46, and to box 49 for the others.
    static const Code verkoop[] = {
        {1, "0", V0, "Verkoop 0%", "00", "49", "template"},
        {2, "1", V6, "Verkoop 6%", "01", "49", "template"},
        {3, "2", V12, "Verkoop 12%", "02", "49", "template"},
        {4, "3", V21, "Verkoop 21%", "03", "49", "template"},
        {5, "M", V0, "Verkoop medecontractant", "45", "49", "template"},
        {6, "EG", V0, "Verkoop intracommunautaire levering goederen", "46", "48", "template"},
        {7, "EW", V0, "Verkoop intracommunautaire driehoeksverkeer", "46", "48", "template"},
        {8, "ED", V0, "Verkoop intracommunautaire diensten (B2C)", "44", "48", "template"},
        {9, "EX", V0, "Uitvoer buiten de EU", "47", "49", "template"},
        {10, "ES", V0, "Verkoop intracommunautaire diensten (B2B)", "44", "48", "AddBTWcode_VerkoopES"},
    };
    const int kVatPayable = 12;           // RekeningenID of 451000, see the chart below
    // Gives three linked rows per code. ES, for example, becomes code 10, rate row 10 with
    // BTWvoetenID 1, boxes 44 and 48 and a 2010 start date, and description 10.
    for (const Code& c : verkoop) {
        // Turned into a QString so that the comparisons below test the text and not the pointer.
        const QString code = c.code;
        // Covers the four rate codes and the co-contractor, which is domestic although it carries
        // 0%. EG, EW, ED, ES and EX come out false.
        const bool belgisch = code == "0" || code == "1" || code == "2" || code == "3" || code == "M";
        const bool es = code == "ES";
        // Code "3" (21%) is the preferred one; the same row is the default in the chart and the
        // bookkeeping parameters through kSalesCode21.
        s.row("BTWcodes_Verkoop", {{"BTWcodes_VerkoopID", c.id}, {"BTWcode", c.code},
                                   {"Voorkeur", code == "3"}, {"Belgisch", belgisch}}, c.by);
        // Must come before the next row() call, which would make another row the last one. For
        // codes other than ES it sets the flag to false explicitly.
        s.byStep(es);
        // Refers to account 12, whose row is appended further down with the chart. The accounts in
        // turn refer to the sales codes, so those codes have to exist before the chart is built.
        s.row("BTWvoetenPerCode_Verkoop", {{"BTWvoetenPerCode_VerkoopID", c.id}, {"BTWcodes_VerkoopID", c.id},
            {"BTWvoetenID", c.rate}, {"Geldigheidsdatum", es ? kValidFromES : kValidFrom},
            {"Rooster_Factuur", c.rf}, {"Rooster_Creditnota", c.rc}, {"RekeningenID", kVatPayable}}, c.by);
        s.byStep(es);
        // The upgrade copies each rate row's own description instead.
        s.row("BTWOmschrijvingen_Verkoop", {{"BTWOmschrijvingen_VerkoopID", c.id},
            {"BTWvoetenPerCode_VerkoopID", c.id}, {"TalenID", 1}, {"Omschrijving", c.omschrijving}},
            es ? c.by : "UpdateBTWvoetenPerCode_Verkoop2");
        // Unlike the code and rate rows, where ES alone is marked, the description is marked for
        // all ten codes.
        s.byStep();
    }

    // Purchase VAT codes (the rates) and systems (the special regimes).
    const char* inkoopCodes[] = {"0", "1", "2", "3"};
    // The id is one higher than the code digit: code "3" has id 4. That last entry is the
    // preferred one and the row kPurchaseCode21 points at.
    for (int i = 0; i < 4; ++i)
        s.row("BTWcodes_Inkoop", {{"BTWcodes_InkoopID", i + 1}, {"BTWcode", inkoopCodes[i]}, {"Voorkeur", i == 3}});
    const int SysEG = 1, SysED = 2, SysMC = 3, SysES = 4;
    // System ids start at 1 because the purchase table below uses 0 for a rate without a system.
    s.row("BTWsysteem_Inkoop", {{"BTWsysteem_InkoopID", SysEG}, {"BTWsysteemCode", "EG"}});
    s.row("BTWsysteem_Inkoop", {{"BTWsysteem_InkoopID", SysED}, {"BTWsysteemCode", "ED"}});
    s.row("BTWsysteem_Inkoop", {{"BTWsysteem_InkoopID", SysMC}, {"BTWsysteemCode", "MC"}});
    s.row("BTWsysteem_Inkoop", {{"BTWsysteem_InkoopID", SysES}, {"BTWsysteemCode", "ES"}}, "AddBTWsysteem_InkoopES");
    // Marks the ES system just added; EG, ED and MC are left unmarked.
    s.byStep();

    // The base chart. Every account carries the alert flag (set on all accounts by the
    // upgrade); the 26 standard accounts are protected.
    static const Account accounts[] = {
        {1, "100000", "Geplaatst kapitaal", 1, G10, 0, "", "", false, "template"},
        {2, "140000", "Overgedragen winst of verlies", 1, G14, 0, "", "", false, "template"},
        {3, "288000", "Borgtochten betaald in contanten", 2, G28, 0, "", "", true, "template"},
        {4, "400000", "Klanten", 4, G40, 0, "", "", true, "template"},
        {5, "411000", "Terug te vorderen BTW", 4, G41, 0, "59", "63", true, "template"},
        {6, "411100", "Terug te vorderen BTW investeringen", 4, G41, 0, "59", "63", true, "template"},
        {7, "411300", "Terug te vorderen BTW intracomm. verwervingen", 4, G41, 0, "59", "63", true, "template"},
        {8, "411400", "Terug te vorderen BTW invoer", 4, G41, 0, "59", "63", true, "template"},
        {9, "411600", "Terug te vorderen BTW medecontractant", 4, G41, 0, "59", "63", true, "template"},
        {10, "418000", "Borgtochten betaald in contanten op korte termijn", 4, G41, 0, "", "", true, "template"},
        {11, "440000", "Leveranciers", 4, G44, 0, "", "", true, "template"},
        {12, "451000", "Te betalen BTW", 4, G45, 0, "54", "64", true, "template"},
        {13, "451300", "Verschuldigde BTW intracommunautaire verwervingen", 4, G45, 0, "55", "", true, "template"},
        {14, "451400", "Verschuldigde BTW invoer", 4, G45, 0, "57", "", true, "template"},
        {15, "451500", "Verschuldigde BTW diensten uit het buitenland", 4, G45, 0, "56", "", true, "template"},
        {16, "451600", "Verschuldigde BTW medecontractant", 4, G45, 0, "56", "", true, "template"},
        {17, "499400", "Voorschotten BTW", 4, G49, 0, "", "", true, "template"},
        {18, "550000", "Bank", 5, G55, 0, "", "", false, "template"},
        {19, "570000", "Kas", 5, G57, 0, "", "", true, "template"},
        {20, "580000", "Interne overboekingen", 5, G58, 0, "", "", true, "template"},
        {21, "604000", "Aankopen van handelsgoederen", 6, G60, 2, "81", "85", false, "template"},
        {22, "610000", "Diensten en diverse goederen", 6, G61, 2, "82", "85", false, "template"},
        {23, "657000", "Betalingsverschillen", 6, G65, 0, "", "", true, "template"},
        {24, "658000", "Afrondingsverschillen", 6, G65, 0, "", "", true, "template"},
        {25, "700000", "Verkopen", 7, G70, 1, "", "", true, "template"},
        {26, "709000", "Toegekende kortingen, ristorno's en rabatten", 7, G70, 1, "", "", true, "template"},
        {27, "756000", "Betalingskortingen", 7, G75, 0, "", "", true, "template"},
        {28, "757000", "Betalingsverschillen", 7, G75, 0, "", "", true, "template"},
        {29, "758000", "Afrondingsverschillen", 7, G75, 0, "", "", true, "template"},
        // Added by the ES step with exactly these values.
        {30, "451700", "Verschuldigde BTW intracommunautaire diensten(B2B)", 4, G45, 0, "55", "BA", true, "AddBTWsysteem_InkoopES"},
        {31, "411700", "Aftrekbare BTW intracommunautaire diensten (B2B)", 4, G41, 0, "59", "CV", true, "AddBTWsysteem_InkoopES"},
    };
    // These are row ids, not code digits or percentages. Both happen to be 4 because code "3" is
    // the fourth row in the sales table and in the purchase table; the two ids are independent of
    // each other.
    const int kSalesCode21 = 4, kPurchaseCode21 = 4;
    for (const Account& a : accounts) {
        // For 604000 domein is 2, so it gets purchase code 4, 100.0 percent deductible and a null
        // sales code. For 700000 it is 1, so it gets sales code 4 and nulls for the other two. The
        // balance sheet accounts have 0 and get three nulls.
        s.row("Rekeningen", {
            {"RekeningenID", a.id}, {"Rekeningnr", a.nr}, {"Omschrijving", QString::fromUtf8(a.omschrijving)},
            {"RekeningKlassenID", a.klasse}, {"RekeningGroepenID", a.groep}, {"RekeningSubgroepenID", Null},
            {"Domein", a.domein}, {"Alert", true},
            {"BTWcodes_VerkoopID", a.domein == 1 ? V(kSalesCode21) : Null},
            {"BTWcodes_InkoopID", a.domein == 2 ? V(kPurchaseCode21) : Null},
            {"Percent_Aftrekbaar", a.domein == 2 ? V(100.0) : Null},
            {"Rooster_Factuur", a.roosterF}, {"Rooster_Creditnota", a.roosterC},
            {"Beveiligd", a.beveiligd}}, a.createdBy);
        // True for accounts 30 and 31, which the ES purchase row below uses as its due and
        // deductible accounts.
        s.byStep(QLatin1String(a.createdBy) != QLatin1String("template"));
    }

    // Purchase rate rows: the domestic rates without a system, then the special regimes.
    struct PRow { int id; int sys; int code; int rate; const char* omschrijving; const char* rf; const char* rc; int due; int deductible; const char* by; };
    // due and deductible are RekeningenID values. Domestic rates have only a deductible account, 5
    // (411000). Under the special regimes the buyer both owes and deducts the VAT, so both are
    // filled: MC uses 16 (451600) and 9 (411600), ES uses 30 (451700) and 31 (411700).
    static const PRow inkoop[] = {
        {1, 0, 1, V0, "Inkoop 0%", "", "", 0, 5, "template"},
        {2, 0, 2, V6, "Inkoop 6%", "", "", 0, 5, "template"},
        {3, 0, 3, V12, "Inkoop 12%", "", "", 0, 5, "template"},
        {4, 0, 4, V21, "Inkoop 21%", "", "", 0, 5, "template"},
        {5, SysEG, 4, V21, "Inkoop intracommunautaire verwerving goederen", "86", "84", 13, 7, "template"},
        {6, SysED, 4, V21, "Inkoop intracommunautaire diensten (B2C)", "88", "84", 13, 7, "template"},
        {7, SysMC, 4, V21, "Inkoop medecontractant", "87", "85", 16, 9, "template"},
        {8, SysES, 4, V21, "Inkoop intracommunautaire diensten (B2B)", "88", "84", 30, 31, "AddBTWsysteem_InkoopES"},
    };
    for (const PRow& p : inkoop) {
        // A 0 in sys or due stands for no reference and must become null, since no system or
        // account has id 0. deductible has no such check, so each purchase row needs a real
        // account there.
        s.row("BTWvoetenPerCode_Inkoop", {
            {"BTWvoetenPerCode_InkoopID", p.id}, {"BTWsysteem_InkoopID", p.sys ? V(p.sys) : Null},
            {"BTWcodes_InkoopID", p.code}, {"BTWvoetenID", p.rate}, {"Omschrijving", p.omschrijving},
            {"Geldigheidsdatum", p.sys == SysES ? kValidFromES : kValidFrom},
            {"Rooster_Factuur", p.rf}, {"Rooster_Creditnota", p.rc},
            {"RekeningenID_Verschuldigde_BTW", p.due ? V(p.due) : Null},
            {"RekeningenID_Aftrekbare_BTW", p.deductible}}, p.by);
        s.byStep(QLatin1String(p.by) != QLatin1String("template"));
    }

    // The fixed journals.
    struct Journal { int id; const char* code; const char* omschrijving; int rekening; };
    // rekening is a RekeningenID: 4 is the customers account 400000, 11 the suppliers account
    // 440000. DD and DDO have 0, which the loop stores as null because they are not tied to one
    // account.
    static const Journal journals[] = {
        {1, "VD", "Verkoopdagboek", 4},
        {2, "ID", "Aankoopdagboek", 11},
        {3, "DD", "Diverse verrichtingen", 0},
        {4, "DDO", "Dagontvangsten", 0},
        {5, "DOSK", "Openstaande posten klanten", 4},
        {6, "DWRK", "Wachtrekening klanten", 4},
        {7, "DWRL", "Wachtrekening leveranciers", 11},
        {8, "DOSL", "Openstaande posten leveranciers", 11},
    };
    for (const Journal& j : journals)
        s.row("Dagboeken", {{"DagboekenID", j.id}, {"Code", j.code}, {"Omschrijving", j.omschrijving},
                            {"RekeningenID", j.rekening ? V(j.rekening) : Null}});

    // The customer that daily receipts are booked on.
    s.row("Klanten", {{"KlantenID", 1}, {"Refnr", 1}, {"Naam", "Dagontvangsten"}, {"StrippedNaam", "DAGONTVANGSTEN"},
                      {"Status", 1}, {"TalenID", 1}, {"Saldo", 0.0}});

    // A single row with id 1 and a placeholder name, like the two parameter rows that follow.
    s.row("Dossier", {{"DossierID", 1}, {"Dossiernaam", "Nieuw dossier"}, {"ISOcode", "BE"}, {"SQL", 0}});

    // The numbers must agree with the rows above: six digits as in the chart, sales account 25
    // (700000), purchase account 21 (604000), and customer 1 for daily receipts. KlantenRefnr is 2
    // because that customer already holds Refnr 1, while LeveranciersRefnr is 1 as no supplier is
    // seeded above. The null purchase system matches the domestic rate rows.
    s.row("ParametersBoekhouding", {
        {"ParametersBoekhoudingID", 1}, {"LengteRekeningnr", 6}, {"Betalingsdagen", 30},
        {"BetalingsvoorwaardenID", Null}, {"RekeningenID_Verkoop", 25}, {"RekeningenID_Inkoop", 21},
        {"BTWcodes_VerkoopID", kSalesCode21}, {"BTWsysteem_InkoopID", Null}, {"BTWcodes_InkoopID", kPurchaseCode21},
        {"KostenplaatsRequired", false}, {"InkoopboekHistoriek", false}, {"KlantenID_Dagontvangsten", 1},
        {"KlantenRefnr", 2}, {"LeveranciersRefnr", 1}, {"Nr_wachtrekening", 0},
        {"Path_MsAccess", Null}, {"Runtime_Access", -1}});

    s.row("ParametersOrders_en_Facturatie", {
        {"ParametersOrders_en_FacturatieID", 1}, {"BTWverwerking", 0}, {"Korting", 2}, {"Position_NAW", 0},
        {"Kortingberekening", 0}, {"Preview_Invoice", 0}, {"MarkAsPaid", 0}, {"Quantumkortingen", 0},
        {"VerkoopprijsNotVisible", false}, {"Basisprijs", 0}, {"Veldberekening", 0}});

    // Gets the vector itself and not the Seeder. A byStep() meant for a row above has to come
    // before this call, because a row appended there would then be the last one.
    addPostcodes(out);
}

} // namespace schema::build
