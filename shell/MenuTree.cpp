#include "shell/MenuTree.h"

#include <QStringList>

namespace shell {

namespace {

MenuItemDef item(const char* name, const char* caption, int level = 1)
{
    return {QString::fromUtf8(name), QString::fromUtf8(caption), level, false};
}

MenuItemDef sub(const char* name, const char* caption, int level = 1)
{
    return {QString::fromUtf8(name), QString::fromUtf8(caption), level, true};
}

MenuDef section(const char* name, const char* caption, QVector<MenuItemDef> items)
{
    return {QString::fromUtf8(name), QString::fromUtf8(caption), true, false, std::move(items)};
}

MenuDef bar(const char* name, const char* caption, QVector<MenuItemDef> items)
{
    return {QString::fromUtf8(name), QString::fromUtf8(caption), false, false, std::move(items)};
}

MenuDef command(const char* name, const char* caption)
{
    return {QString::fromUtf8(name), QString::fromUtf8(caption), false, true, {}};
}

QVector<MenuDef> build()
{
    QVector<MenuDef> t;
    t << command("MnuAfsluiten", "&Afsluiten");
    t << bar("MnuHulpbestanden", "&Hulpbestanden",
             {item("MnuGemeenten", "&Gemeenten"), item("MnuLanden", "&Landen"), item("MnuMunten", "&Munten"),
              item("MnuBTWverkoop", "&BTW verkoop"), item("MnuBTWinkoop", "BTW &inkoop"),
              item("MnuBetalingsvoorwaarden", "Be&talingsvoorwaarden"), item("MnuKostenplaatsen", "Kosten&Plaatsen"),
              item("MnuFirmagegevens", "&Firmagegevens"), item("MnuBriefhoofding", "B&riefhoofding"),
              item("MnuBrieven", "Brie&ven"), item("MnuHulpbestandenGN8", "Intrastat g&oederencodes"),
              item("MnuGebruikers", "Gebr&uikers")});
    t << section("MnuKlanten", "Klanten",
                 {item("MnuKlantenFormulier", "&Formulier"), sub("MnuKlantenGroepen", "&Groepenindeling"),
                  item("MnuKlantenGroep1", "Groep &1", 2), item("MnuKlantenGroep2", "Groep &2", 2),
                  item("MnuLineK1", "-"), item("MnuKlantenLijsten", "&Lijsten en Etiketten"),
                  item("MnuKlantenAfdrukkenMailings", "Afdrukken &mailings"), item("MnuLineK2", "-"),
                  item("MnuKlantenVervaldagen", "&Vervaldagen"),
                  item("MnuKlantenHerinneringsbrieven", "&Herinneringsbrieven"),
                  item("MnuKlantenAfdrukkenRekeningen", "&Afdrukken rekeningen"),
                  item("MnuKlantenAfdrukkenFacturen", "Afdrukken fac&turen"), item("MnuKlantenOmzetlijst", "Om&zetlijst"),
                  item("MnuKlantenAfdrukkenAantallen", "Afdrukken Aa&ntallen"),
                  item("MnuKlantenAfdrukkenRekeningen5", "Afdrukken openstaande facturen (&beknopt)"),
                  item("MnuKlantenAfdrukkenWachtrekeningen", "Afdrukken &wachtrekeningen")});
    t << command("MnuRekeningstelsel", "&Rekeningstelsel");
    t << bar("MnuArtikels", "Ar&tikels",
             {item("MnuArtikelsFormulier", "&Formulier"), item("MnuLineA1", "-"),
              item("MnuArtikelsGroepen", "Artikel&groepen"), item("MnuArtikelsMagazijnen", "&Magazijnen"),
              item("MnuLineA2", "-"), item("MnuArtikelsQuantumkortingen", "&Quantumkortingen"),
              item("MnuArtikelsQuantumkortingenTabel", "Quantumkortingen&tabel"),
              item("MnuArtikelsKortingsGroepen", "&Kortingsgroepen")});
    t << bar("MnuBoekjaren", "Boek&Jaren",
             {item("PdMnuBoekjaren(1)", "&Definitie boekjaren"), item("PdMnuBoekjaren(2)", "&Instellen huidig boekjaar"),
              item("MnuBoekmaandenBlokkeren", "&Boekmaanden blokkeren "), item("MnuDatumInstellen", "Da&tum instellen"),
              item("MnuBoekjarenAfsluiten", "&Afsluiten boekjaar")});
    t << bar("MnuParameters", "In&stellingen",
             {item("MnuGlobaleInstellingen", "&Globale instellingen"), item("MnuPaswoorden", "&Paswoorden"),
              item("MnuOrdersFacturatie", "Orders en &facturatie")});
    t << section("MnuLeveranciers", "&Leveranciers",
                 {item("MnuLeveranciersFormulier", "&Formulier"), sub("MnuLeveranciersGroepen", "&Groepenindeling"),
                  item("MnuLeveranciersGroep1", "Groep&1", 2), item("MnuLeveranciersGroep2", "Groep&2", 2),
                  item("MnuLineL1", "-"), item("MnuLeveranciersLijsten", "&Lijsten en Etiketten"),
                  item("MnuLeveranciersAfdrukkenMailings", "Afdrukken &mailings"), item("MnuLineL2", "-"),
                  item("MnuLeveranciersOverschrijvingen", "Over&schrijvingen"),
                  sub("MnuLeveranciersSEPAoverschrijvingen", "S&EPA-overschrijvingen"),
                  item("MnuLeveranciersSEPAoverschrijvingenStap1",
                       "stap &1 : aanmaken nieuwe opdracht en selectie vervaldagen (facultatief)", 2),
                  item("MnuLeveranciersSEPAoverschrijvingenStap2", "stap &2  (aanduiden facturen)", 2),
                  item("MnuLeveranciersSEPAoverschrijvingenStap3", "stap &3  (controle IBAN en BIC)", 2),
                  item("MnuLeveranciersSEPAoverschrijvingenStap4", "stap &4  (finale controlelijst)", 2),
                  item("MnuLeveranciersSEPAoverschrijvingenStap5", "stap &5  (opstellen SEPA XML-bestand)", 2),
                  item("MnuLeveranciersSEPAoverschrijvingenStap6", "stap &6  (verwijderen opdracht)", 2),
                  item("MnuLineL3", "-"), item("MnuLeveranciersVervaldagen", "&Vervaldagen"),
                  item("MnuLeveranciersAfdrukkenRekeningen", "&Afdrukken rekeningen"),
                  item("MnuLeveranciersAfdrukkenRekeningenOpstaandPerKostenPlaats",
                       "Afdrukken openstaande rekeningen per &kostenplaats"),
                  item("MnuLeveranciersAfdrukkenFacturen", "Afdrukken fac&turen"),
                  item("MnuLeveranciersOmzetlijst", "Om&zetlijst"),
                  item("MnuLeveranciersAfdrukkenAantallen", "Afdrukken Aa&ntallen"),
                  item("MnuLeveranciersAfdrukkenRekeningen5", "Afdrukken openstaande facturen (&beknopt)"),
                  item("MnuLeveranciersAfdrukkenWachtrekeningen", "Afdrukken &wachtrekeningen")});
    t << section("MnuVerkoopboek", "Verkoopboek",
                 {item("MnuVerkoopboekFormulier", "&Facturen maken en onderhouden"), item("MnuLineV", "-"),
                  item("MnuVerkoopboekAfdrukken", "Af&drukken verkoopboek"),
                  item("MnuVerkoopboekCentralisatie", "&Centralisatie verkoopboek"),
                  item("MnuVerkoopboekBTWcentralisatie", "&BTW-centralisatie"),
                  item("MnuVerkoopboekBetalingen", "Be&talingen"), item("MnuLineV2", "-"),
                  sub("MnuDagontvangsten", "Dag&ontvangsten"), item("PdMnuDagontvangsten", "&Dagontvangsten", 2),
                  item("MnuDefinitieDagontvangsten", "&Parameters dagontvangsten", 2),
                  item("MnuDagontvangstenAfdrukken", "Afd&rukken dagontvangsten", 2),
                  item("MnuDagontvangstenCentralisatie", "&Centralisatie dagontvangsten", 2),
                  item("MnuDagontvangstenBTWcentralisatie", "&BTW-centralisatie", 2),
                  item("MnuOpenSaldi_Klanten", "Open &Saldi klanten"),
                  item("MnuVerkoopboekAfdrukkenAantallen", "Afdrukken Aa&ntallen"),
                  item("MnuVerkoopboekAfdrukkenAantallenRekeningnr", "Afdrukken Aantallen &per rekeningnr"),
                  item("MnuVerkoopboekSchrappenAantallen", "Sch&rappen Aantallen")});
    t << section("MnuInkoopboek", "Inkoopboek",
                 {item("MnuInkoopboekFormulier", "&Facturen maken en onderhouden"), item("MnuLineI", "-"),
                  item("MnuInkoopboekAfdrukken", "Af&drukken inkoopboek"),
                  item("MnuInkoopboekCentralisatie", "&Centralisatie inkoopboek"),
                  item("MnuInkoopboekBetalingen", "Be&talingen"), item("MnuLineI3", "-"),
                  sub("MnuAfschrijvingen", "Afschr&ijvingen"),
                  item("MnuAfschrijvingen_LopendeInvesteringen", "&Lopende investeringen", 2),
                  item("MnuAfschrijvingen_Afdrukken", "&Afdrukken afschrijvingen", 2), item("MnuLineI2", "-"),
                  item("MnuOpenSaldi_Leveranciers", "Open &Saldi leveranciers"),
                  item("MnuInkoopboekAfdrukkenAantallen", "Afdrukken Aa&ntallen"),
                  item("MnuInkoopboekAfdrukkenAantallenRekeningnr", "Afdrukken Aantallen &per rekeningnr"),
                  item("MnuInkoopboekSchrappenAantallen", "Sch&rappen Aantallen"),
                  item("MnuInkoopboekHistoriek", "&Historiek Inkoopboek")});
    t << section("MnuFinancieelDagboek", "FinancieelDagboek",
                 {item("MnuFinancieelDagboekFormulier", "&Verrichtingen invoeren en onderhouden "), item("MnuLineF", "-"),
                  item("MnuFinancieelDagboekAfdrukken", "&Afdrukken financieel dagboek"),
                  item("MnuFinancieelDagboekCentralisatie", "&Centralisatie financieel dagboek"),
                  item("MnuFinancieelAfpuntenDagontvangsten", "Afpunten &dagontvangsten")});
    t << section("MnuDiversDagboek", "DiversDagboek",
                 {item("MnuDiversDagboekFormulier", "&Verrichtingen invoeren en onderhouden"), item("MnuLineD", "-"),
                  item("MnuDiversDagboekAfdrukken", "&Afdrukken divers dagboek"),
                  item("MnuDiversDagboekCentralisatie", "&Centralisatie divers dagboek")});
    t << section("MnuRapporten", "Rapporten",
                 {item("MnuBTWlisting", "BTW-&listing"), item("MnuBTWaangifte", "BTW-&aangifte"),
                  item("mnuIntracommunautaireListing", "&Intracommunautaire listing"),
                  item("MnuMaandomzetten", "&Maandomzetten"), item("MnuVerkoopsanalyse", "&Verkoopsanalyse"),
                  item("MnuKostenanalyse", "&Kostenanalyse"),
                  item("MnuRapportenFinancieleBarometer", "&Financiële barometer"),
                  item("MnuRapportenNacalculatie", "&Nacalculatie per kostenplaats"),
                  item("MnuRapportenKostenplaatsen", "Lijst &per kostenplaats")});
    t << section("MnuBoekhouding", "Boekhouding",
                 {item("MnuGrootboek", "&Grootboek"), item("MnuProef_en_SaldiBalans", "&Proef- en saldibalans"),
                  item("MnuResultatenrekening", "&Resultatenrekening"), item("MnuEindbalans", "&Eindbalans"),
                  item("MnuExportIdep", "Exporteren I&DEP"), item("MnuExportJARVO", "E&xporteren voor jaarrekening")});
    t << command("MnuSelectieDossier", "Selectie d&ossier");
    t << bar("MnuDatabasebeheer", "Databaseb&eheer",
             {item("MnuDatabaseUpdate", "&Update"), item("MnuDatabasebeheerTestRelaties", "&Test relaties"),
              sub("MnuDatabasebeheerControles", "&Controles"), sub("MnuCheckupFacturen", "Checkup &facturen", 2),
              item("MnuCheckupVerkoopfacturen", "&Verkoopfacturen", 3), item("MnuCheckupInkoopfacturen", "&Inkoopfacturen", 3),
              item("MnuControlesAfrondingsfoutenCorrigeren", "&Afrondingsfouten corrigeren", 2),
              item("MnuControlesFinancieel", "C&lean up financieel", 2), item("MnuShellCommando", "&Shell commando"),
              item("MnuIntrastatCreatie", "&Intrastat-creatie"), item("MnuIntervatCreatie", "Inter&vat-creatie"),
              item("MnuDatabaseVerwijderen", "Verwijderen &gegevens"),
              item("MnuDatabasebeheerHernummerenKlanten", "&Hernummeren klanten"),
              item("MnuDatabasebeheerHernummerenLeveranciers", "Hernummeren &leveranciers"),
              item("MnuDatabaseTabelImporterenEen", "Tabel im&porteren")});
    t << bar("MnuKoppelingen", "Koppelingen &met externe software",
             {item("MnuKoppelingenImport", "&Import van Orvex"), item("MnuKoppelingenExport", "&Export naar Orvex")});
    return t;
}

} // namespace

const QVector<MenuDef>& menuTree()
{
    static const QVector<MenuDef> tree = build();
    return tree;
}

QStringList sectionMenus()
{
    return {QStringLiteral("MnuKlanten"),          QStringLiteral("MnuLeveranciers"),  QStringLiteral("MnuVerkoopboek"),
            QStringLiteral("MnuInkoopboek"),       QStringLiteral("MnuFinancieelDagboek"),
            QStringLiteral("MnuDiversDagboek"),    QStringLiteral("MnuRapporten"),     QStringLiteral("MnuBoekhouding")};
}

} // namespace shell
