/*
 * Drives the customer window: the fields and printing on top of PartyForm, and three extra pages
 * for invoicing data, net prices and the reports folder. Showing a customer runs loadFacturatie,
 * which fills grids and code fields and notes in loadedFor_ whose data they hold. Edits stay in
 * memory and set dirty flags; facturatie() gathers them for a save through saveParty, or through
 * leavingParty when the user moves on. A code field is a pair: the visible text and a hidden label
 * with the key, and it is the key that gets saved. loading_ keeps changes made by the program from
 * counting as edits.
 */
#include "parties/customers/FrmKlanten.h"

#include "articles/FrmArtikels.h"
#include "core/Amount.h"
#include "core/Checks.h"
#include "core/Connections.h"
#include "dossiers/Passwords.h"
#include "masterdata/FrmGemeenten.h"
#include "masterdata/FrmKostenplaatsen.h"
#include "masterdata/FrmLanden.h"
#include "parties/customers/ChildGrid.h"
#include "parties/invoicing/CodeTables.h"
#include "articles/Pickers.h"
#include "masterdata/CodeTable.h"
#include "masterdata/FrmKlantenGroepen.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EditGuard.h"
#include "platform/ui/Errors.h"
#include "platform/ui/Picker.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>

namespace parties {

FrmKlanten::FrmKlanten(QWidget* parent) : PartyForm(Kind::Klant, parent)
{
    setObjectName(QStringLiteral("FrmKlanten"));
    build({
        {"TxtRefnr", "Refnr", "Nr:", 7, {}, {}, "Refnr"},
        {"TxtNaam", "Naam", "Naam:", 50, {}, {}, "Naam"},
        {"TxtAanhef", "Aanhef", {}, 30, {}, {}, "Aanhef"},
        {"TxtNaam2", "Naam2", "Naam2:", 50, {}, {}, "Naam2"},
        {"TxtAdres", "Adres", "Adres:", 50, {}, {}, "Adres"},
        {"TxtAdres2", "Adres2", "Adres2:", 50, {}, {}, "Adres2"},
        {"TxtLand", "LandCode", "Land:", 3, "LblLandenID", "LandenID", {}, false, "Kies land (F6)"},
        {"TxtPostnr", "Postnr", "Postnr, gemeente:", 4, "LblGemeentenID", "GemeentenID"},
        {"TxtGemeente", "Gemeente", {}, 0, {}, {}, {}, false, "Kies postnr / gemeente  (F6)"},
        {"TxtWoonplaats", "Woonplaats", "Buitenlandse woonplaats:", 50, {}, {}, "Woonplaats"},
        {"TxtISOcode", "ISOcode", "BTW-nr (code, nr):", 3, {}, {}, "ISOcode"},
        {"TxtBTWnr", "BTWnr", {}, 0, {}, {}, "BTWnr", false, "Kies ISO-code (F6)"},
        {"TxtTelefoonnr", "Telefoonnr", "Telefoonnr:", 20, {}, {}, "Telefoonnr"},
        {"TxtFaxnr", "Faxnr", "Faxnr:", 20, {}, {}, "Faxnr"},
        {"TxtKlantenGroepen1", "Groep1", "Groep 1 - 2 :", 16, "LblKlantenGroepen1ID", "KlantenGroepen1ID", {}, false, "Kies groep1 (F6)"},
        // a line of its own: two codes of 16 with their buttons do not fit beside the list
        {"TxtKlantenGroepen2", "Groep2", " ", 16, "LblKlantenGroepen2ID", "KlantenGroepen2ID", {}, false, "Kies groep2 (F6)"},
        {"TxtBanknr", "Banknr", "Banknr:", 0, {}, {}, "Banknr"},
        {"TxtIBAN", "IBAN", "IBAN / BIC:", 34, {}, {}, "IBAN"},
        {"TxtBIC", "BIC", {}, 11, {}, {}, "BIC"},
        {"TxtGSMnr", "GSMnr", "GSM nr:", 20, {}, {}, "GSMnr"},
        {"TxtBTWcode", "BTWcode", "BTW-code verkoop:", 2, "LblBTWcodes_VerkoopID", "BTWcodes_VerkoopID", {}, false, "Kies BTW-code (F6)"},
        {"TxtBetalingsdagen", "Betalingsdagen", "Betalingsvoorwaarde:", 4, {}, {}, "Betalingsdagen"},
        {"TxtBetalingsvoorwaarde", "Betalingsvoorwaarde", {}, 4, "LblBetalingsvoorwaardenID", "BetalingsvoorwaardenID", {}, false,
         "Kies betalingsvoorwaarde (F6)"},
        {"TxtRekeningnr", "Rekeningnr", "Verkooprekening:", 8, "LblRekeningenID", "RekeningenID", {}, false, "Kies rekeningnr (F6)"},
        {"TxtStatus", "Status", "Status:", 1, {}, {}, "Status"},
        {"TxteMail", "eMail", "e-mail:", 200, {}, {}, "eMail"},
        {"TxtInfo", "Info", "Info:", 255, {}, {}, "Info", false, "CarPass"},
    },
          QStringLiteral("Klanten"));
    // Removes the connections from this action to the form that exist by now. Otherwise one click
    // would run those as well as MnuAfdrukken_Click.
    disconnect(MnuAfdrukken, nullptr, this, nullptr);
    connect(MnuAfdrukken, &QAction::triggered, this, [this] { MnuAfdrukken_Click(); });
    buildFacturatie();
}

// One shared instance, so what an earlier use left in it is still there on the next; pickKlant
// therefore sets sort order and start text on each call.
FrmKlanten& FrmKlanten::shared()
{
    return masterdata::sharedForm<FrmKlanten>();
}

// Takes over the current row into keuze, which pickKlant hands to its caller after the window has
// closed.
void FrmKlanten::copyPick()
{
    keuze = klantKeuze(current());
}

// 1 opens the first group table and any other number the second. The two forms are of different
// types with their own member names, hence the repeated code.
std::optional<std::pair<qint64, QString>> FrmKlanten::pickGroup(int n)
{
    if (n == 1) {
        auto& p = masterdata::FrmKlantenGroepen1::shared();
        p.setKiesVisible(true);
        ui::showModal(&p);
        // Key 0 means the window was closed without a choice.
        if (p.mlngKlantenGroepen1ID == 0)
            return std::nullopt;
        return std::make_pair(qint64(p.mlngKlantenGroepen1ID), p.mstrGroep1);
    }
    auto& p = masterdata::FrmKlantenGroepen2::shared();
    p.setKiesVisible(true);
    ui::showModal(&p);
    if (p.mlngKlantenGroepen2ID == 0)
        return std::nullopt;
    return std::make_pair(qint64(p.mlngKlantenGroepen2ID), p.mstrGroep2);
}

// Makes a text block for each plate found in the info field. The code is "CAR" plus the plate, so
// 1ABC234 gives CAR1ABC234, and the text is that of the standard block with the chassis number
// worked in.
void FrmKlanten::carPass()
{
    const QString info = field(QStringLiteral("TxtInfo"))->text();
    if (info.isEmpty())
        return;
    try {
        db::Connection c = core::OpenDossier();
        const auto standard = standardBlock(c);
        // The other blocks are derived from this one, so without it nothing is asked or created.
        if (!standard) {
            ui::msgBox(QStringLiteral("Tekstblok kan niet aangemaakt worden omdat de standaard tekstblok 'CAR' ontbreekt'"),
                       ui::Buttons::OK, ui::Icon::Critical, QStringLiteral("CarPass"));
            return;
        }
        for (const QString& plate : plates(info)) {
            const QString code = QStringLiteral("CAR") + plate;
            // Skipping codes that exist lets the user add a plate and press the button again: the
            // chassis number is then asked for the new plate alone.
            if (plate.isEmpty() || blockExists(c, code))
                continue;
            // A cancelled prompt counts as an empty chassis number, and the block is still
            // created.
            const QString chassis = ui::inputBox(QStringLiteral("Geef CHASSISNR op voor nummerplaat: ") + plate,
                                                 QStringLiteral("CarPass")).value_or(QString());
            createBlock(c, code, chassisText(standard->text, chassis));
        }
    } catch (const db::Error& e) {
        ui::showError(QStringLiteral("CmdCarPass_Click"), e);
        return;
    }
    CmdOpslaan->setFocus();
}

// Two cases end without printing: the second tab, which has no print and says so, and a customer
// that is new or has no current row.
void FrmKlanten::MnuAfdrukken_Click()
{
    if (TabStrip1->currentIndex() == 1) {
        ui::msgBox(QStringLiteral("Functie hier niet aanwezig"), ui::Buttons::OK, ui::Icon::None, QStringLiteral("Afdrukken"));
        return;
    }
    if (mblnNieuw || !hasCurrentRow())
        return;
    // The tab index goes along, so what is printed can depend on the page in front.
    printCurrent(TabStrip1->currentIndex());
}

std::optional<KlantKeuze> pickKlant(const KlantPick& request)
{
    return ui::Picker<KlantPick, KlantKeuze>::run(request, [](const KlantPick& r) -> std::optional<KlantKeuze> {
        auto& f = FrmKlanten::shared();
        // Sort order and start text must be in place before the modal window opens.
        f.gs_SortKlanten(r.sort);
        f.gs_PartOfKlantnaam(r.start);
        f.setKiesVisible(true);
        ui::showModal(&f);
        // Both tests are needed: keuze belongs to the shared form and is not cleared here, so a
        // key other than 0 does not by itself prove a choice was made this time.
        if (!f.chosen() || f.keuze.gs_KlantenID == 0)
            return std::nullopt;
        return f.keuze;
    });
}

} // namespace parties

// ---- Invoicing data ---------------------------------------------------------------------

namespace parties {

namespace {

constexpr int kTwips = 15;

QString upper(const QString& s) { return s.toUpper(); }

// A row without a country code counts as not Belgian, so a fresh address row takes Woonplaats
// until its country is "B".
bool belgian(const ChildRow& r) { return r.value(QStringLiteral("LandCode")).toString() == QLatin1String("B"); }

// A town from the postcode picker into the row; false when none was chosen.
bool pickTownInto(ChildRow& row, bool byPostcode, const QString& start)
{
    // Searches by postcode or by town name, starting at the text already typed.
    auto& p = masterdata::FrmGemeenten::shared();
    // Sort order and start text belong together: 1 with the postcode, 2 with the town name.
    if (byPostcode) {
        p.pl_SortGemeenten(1);
        p.mstrDeel_van_Postnr = start;
    } else {
        p.pl_SortGemeenten(2);
        p.mstrDeel_van_Gemeente = start;
    }
    p.setKiesVisible(true);
    ui::showModal(&p);
    // Returning before the assignments leaves the row as it was.
    if (p.mlngGemeentenID == 0)
        return false;
    // The key and the two texts are set as one, since the save writes GemeentenID while the grid
    // shows Postnr and Gemeente.
    row.values[QStringLiteral("GemeentenID")] = qint64(p.mlngGemeentenID);
    row.values[QStringLiteral("Postnr")] = p.mstrPostnr;
    row.values[QStringLiteral("Gemeente")] = p.mstrGemeente;
    return true;
}

bool pickCountryInto(ChildRow& row)
{
    auto& p = masterdata::FrmLanden::shared();
    p.setKiesVisible(true);
    ui::showModal(&p);
    if (p.mlngLandenID == 0)
        return false;
    // LandenID is what gets saved; LandCode is what the grid shows and what belgian() tests, so
    // they must change together.
    row.values[QStringLiteral("LandenID")] = qint64(p.mlngLandenID);
    row.values[QStringLiteral("LandCode")] = p.mstrLandCode;
    return true;
}

// Used for loaded prices, looked-up articles and picked ones alike, so the price cell holds the
// same kind of text whatever its source. A Null price gives an empty cell, not a 0.
void setArticle(ChildRow& row, const NettoPrijs& p)
{
    row.values[QStringLiteral("ArtikelsID")] = p.artikelsID;
    row.values[QStringLiteral("Artikelcode")] = p.artikelcode;
    row.values[QStringLiteral("Omschrijving")] = p.omschrijving;
    // shown as the user types it (decimal comma); read back through the amount reader
    row.values[QStringLiteral("Verkoopprijs")] =
        p.verkoopprijs.isNullOrEmpty() ? QString() : core::NumberText(p.verkoopprijs.toDouble());
}

// The row changes when an article was chosen and not otherwise; the result tells the caller which
// of the two happened.
bool pickArticleInto(ChildRow& row, const QString& start)
{
    articles::ArtikelPick r;
    r.sortering = 1;
    r.partOfArtikelcode = start;
    r.talenID = 1;
    const auto k = articles::pickArtikel(r);
    if (!k)
        return false;
    // The picker's price is optional, and a missing one is passed on as Null so that setArticle
    // leaves the cell empty.
    setArticle(row, {qint64(k->artikelsID), k->artikelcode, k->omschrijving,
                     k->verkoopprijs ? db::Value(*k->verkoopprijs) : db::Value::null()});
    return true;
}

// The rows get no key. ChildRows::remove therefore queues nothing when one is deleted, and
// saveNettoprijzen removes the stored price because it is missing from the list.
ChildRows asRows(const QVector<NettoPrijs>& prijzen)
{
    ChildRows out;
    for (const NettoPrijs& p : prijzen) {
        ChildRow r;
        setArticle(r, p);
        out.rows.push_back(r);
    }
    return out;
}

// The way back from asRows: the price text becomes a number again. Text that cannot be read would
// turn into Null here, which is why extraMessages checks the texts themselves.
QVector<NettoPrijs> asPrijzen(const ChildRows& rows)
{
    QVector<NettoPrijs> out;
    for (const ChildRow& r : rows.rows) {
        // an emptied price cell is no net price (a text that is no number never gets here)
        const auto price = core::ReadAmount(r.value("Verkoopprijs").toString());
        out.push_back({r.value("ArtikelsID"), r.value("Artikelcode").toString(), r.value("Omschrijving").toString(),
                       price ? db::Value(*price) : db::Value::null()});
    }
    return out;
}

} // namespace

// Creates the widgets of the three pages and ties them to the handlers below. It runs once, from
// the constructor, and reads no data; the language list is filled at the first activation and the
// rest when a customer is shown.
void FrmKlanten::buildFacturatie()
{
    // Fa&cturatiegegevens: the codes above the delivery addresses and the contact persons
    auto* fact = new QWidget;
    fact->setObjectName(QStringLiteral("FrmFacturatie"));
    auto* v = new QVBoxLayout(fact);
    v->setContentsMargins(2, 2, 2, 2);
    auto* codes = new QGridLayout;
    // Builds one code field: caption, edit box, hidden key label and picker button. The widget
    // pointers are passed by reference so that the members of the form are set here.
    auto codeField = [&](int row, int col, const QString& caption, const QString& name, int max, QLineEdit*& e, QLabel*& id,
                         const QString& idName, const QString& button, QPushButton*& b) {
        if (!caption.isEmpty())
            codes->addWidget(new QLabel(caption, fact), row, col);
        e = new QLineEdit(fact);
        e->setObjectName(name);
        if (max > 0)
            e->setMaxLength(max);
        // Half the width of the longest text in capital W plus 30, but at least 100. If W measures
        // 20, a limit of 8 gives 20 * 8 / 2 + 30 = 110; a field without a limit counts as 10
        // characters and gives 130.
        e->setFixedWidth(std::max(100, e->fontMetrics().horizontalAdvance(QLatin1Char('W')) * (max > 0 ? max : 10) / 2 + 30));
        // The lookup on leaving and the F6 key work through eventFilter, so a field without this
        // would do neither.
        e->installEventFilter(this);
        id = new QLabel(fact);
        id->setObjectName(idName);
        // The label is a store for the key, not something to show. facturatie() and saveParty read
        // it.
        id->setVisible(false);
        b = new QPushButton(button, fact);
        // Drops the "Txt" from the field name: TxtKortingsGroep gives CmdKiesKortingsGroep.
        b->setObjectName(QStringLiteral("CmdKies") + name.mid(3));
        auto* line = new QHBoxLayout;
        line->addWidget(e);
        line->addWidget(b);
        line->addStretch(1);
        codes->addLayout(line, row, col + 1);
        // textEdited is sent for changes by the user and not for setText, so filling the field
        // from a load or a picker does not mark it as changed.
        connect(e, &QLineEdit::textEdited, this, [this, e] {
            codeChanged_[e] = true;
            codeEdited();
        });
        connect(b, &QPushButton::clicked, this, [this, e] { pickCode(e); });
    };
    codeField(0, 0, QStringLiteral("Kostenplaats:"), QStringLiteral("TxtKostenplaatsCode"), 0, TxtKostenplaatsCode, LblKostenplaatsenID,
              QStringLiteral("LblKostenplaatsenID"), QStringLiteral("Kies kostenplaats (F6)"), CmdKiesKostenplaats);
    codeField(1, 0, QStringLiteral("Vertegenwoordiger:"), QStringLiteral("TxtVertegenwoordiger"), 8, TxtVertegenwoordiger,
              LblVertegenwoordigersID, QStringLiteral("LblVertegenwoordigersID"), QStringLiteral("Kies vertegenwoordiger (F6)"),
              CmdKiesVertegenwoordiger);
    codeField(0, 2, QStringLiteral("Kortingsgroep 1-2:"), QStringLiteral("TxtKortingsGroep"), 8, TxtKortingsGroep, LblKortingsgroepenID,
              QStringLiteral("LblKortingsgroepenID"), QStringLiteral("Kies kortingsgroep 1  (F6)"), CmdKiesKortingsGroep);
    codeField(1, 2, {}, QStringLiteral("TxtKortingsGroep2"), 8, TxtKortingsGroep2, LblKortingsgroepenID2,
              QStringLiteral("LblKortingsgroepenID2"), QStringLiteral("Kies kortingsgroep 2  (F6)"), CmdKiesKortingsGroep2);
    codes->addWidget(new QLabel(QStringLiteral("Taal:"), fact), 2, 0);
    LstTalen = new QComboBox(fact);
    LstTalen->setObjectName(QStringLiteral("LstTalen"));
    LstTalen->setMinimumWidth(160);
    LblTalenID = new QLabel(fact);
    LblTalenID->setObjectName(QStringLiteral("LblTalenID"));
    LblTalenID->setVisible(false);
    codes->addWidget(LstTalen, 2, 1, Qt::AlignLeft);
    codes->setColumnStretch(3, 1);
    // This signal also comes when the program changes the selection. The label has to follow in
    // both cases, but while loading_ is set the change does not count as an edit.
    connect(LstTalen, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i < 0)
            return;                         // no entry: the label keeps what it holds
        LblTalenID->setText(LstTalen->itemData(i).toString());
        if (!loading_)
            codeEdited();
    });
    v->addLayout(codes);

    // Puts a grid in a titled box with its buttons at the bottom right. Both boxes are added with
    // stretch 1, so they share the height that is left.
    auto gridBox = [&](const QString& caption, const QString& name, ChildGrid* g, const QVector<QPushButton*>& buttons) {
        auto* box = new QGroupBox(caption, fact);
        box->setObjectName(name);
        auto* bl = new QVBoxLayout(box);
        bl->setContentsMargins(4, 4, 4, 4);
        bl->addWidget(g, 1);
        auto* line = new QHBoxLayout;
        line->addStretch(1);
        for (QPushButton* b : buttons)
            line->addWidget(b);
        bl->addLayout(line);
        v->addWidget(box, 1);
    };

    // The country and town columns show codes and names; the keys LandenID and GemeentenID have no
    // column and live in the row's values, where the lookups below put them.
    grdKlantenLeveringsadressen = new ChildGrid(
        {{"Naam", "Naam", 2000, 50}, {"Aanhef", "Aanhef", 1000, 30}, {"Naam2", "Naam2", 2000, 50}, {"Adres", "Adres", 2000, 50},
         {"Adres2", "Adres2", 2000, 0}, {"LandCode", "LandCode", 500, 0}, {"Postnr", "Postnr", 700, 0},
         {"Gemeente", "Gemeente", 1400, 0}, {"Woonplaats", "Woonplaats", 2000, 50}, {"eMail", "e-mail", 2000, 200}},
        fact);
    grdKlantenLeveringsadressen->setObjectName(QStringLiteral("grdKlantenLeveringsadressen"));
    grdKlantenLeveringsadressen->setDeletionTable(&leveringsadressen());
    // With country "B" the postcode and town cells take input and Woonplaats does not; with "NL"
    // it is the other way round. The answer is worked out from the row itself, so it follows a
    // change of country.
    grdKlantenLeveringsadressen->setApplies([](const ChildRow& r, const QString& f) {
        if (f == QLatin1String("Woonplaats"))
            return !belgian(r);
        if (f == QLatin1String("Postnr") || f == QLatin1String("Gemeente"))
            return belgian(r);
        return true;
    });
    // Three ways in: F6 opens the picker, an emptied cell clears the country, and typed text is
    // looked up.
    grdKlantenLeveringsadressen->setLookup(QStringLiteral("LandCode"), [](ChildRow& row, const QString& typed, bool f6) {
        if (f6)
            return pickCountryInto(row);
        if (typed.trimmed().isEmpty()) {
            // Clearing the text alone would not do: the save writes LandenID, so the old country
            // would stay with the address.
            row.values[QStringLiteral("LandenID")] = db::Value::null();
            row.values[QStringLiteral("LandCode")] = QString();
            return true;
        }
        // Stays empty both when the code is unknown and when the query fails, so one test below
        // covers the two.
        std::optional<Country> land;
        try {
            db::Connection c = core::OpenDossier();
            // Upper-cased first, so typing "nl" looks up "NL".
            land = lookupCountry(c, upper(typed));
        } catch (const db::Error&) {
            // a look-up that cannot run is answered as a code that does not exist
        }
        if (!land) {
            ui::notDefined(QStringLiteral("Landcode"));
            return false;
        }
        // The code is taken from the table, which replaces what was typed with the stored
        // spelling.
        row.values[QStringLiteral("LandenID")] = land->id;
        row.values[QStringLiteral("LandCode")] = land->landCode;
        return true;
    });
    // Makes the lookup for the postcode or the town cell. The inner function captures byPostcode
    // by value because it is called long after this one has returned.
    auto town = [](bool byPostcode) {
        return [byPostcode](ChildRow& row, const QString& typed, bool f6) {
            if (!f6 && typed.trimmed().isEmpty()) {
                row.values[QStringLiteral("GemeentenID")] = db::Value::null();
                return true;
            }
            // Unlike a country code, a typed postcode or town name is not looked up directly: the
            // text serves as the start of the picker's list.
            pickTownInto(row, byPostcode, typed);
            return true;
        };
    };
    grdKlantenLeveringsadressen->setLookup(QStringLiteral("Postnr"), town(true));
    grdKlantenLeveringsadressen->setLookup(QStringLiteral("Gemeente"), town(false));
    CmdKiesLand1 = new QPushButton(QStringLiteral("Kies land (F6)"), fact);
    CmdKiesLand1->setObjectName(QStringLiteral("CmdKiesLand1"));
    CmdKiesGemeente1 = new QPushButton(QStringLiteral("Kies postnr / gemeente  (F6)"), fact);
    CmdKiesGemeente1->setObjectName(QStringLiteral("CmdKiesGemeente1"));
    connect(CmdKiesLand1, &QPushButton::clicked, this,
            [this] { grdKlantenLeveringsadressen->pick(grdKlantenLeveringsadressen->currentRow(), QStringLiteral("LandCode")); });
    // One button serves two columns. With the current cell in Gemeente the picker goes by town
    // name; from any other column it goes by postcode.
    connect(CmdKiesGemeente1, &QPushButton::clicked, this, [this] {
        auto* g = grdKlantenLeveringsadressen;
        const bool byTown = g->currentColumn() == g->columnOf(QStringLiteral("Gemeente"));
        g->pick(g->currentRow(), byTown ? QStringLiteral("Gemeente") : QStringLiteral("Postnr"));
    });
    gridBox(QStringLiteral("Leveringsadressen: "), QStringLiteral("FraLeveringsadressen"), grdKlantenLeveringsadressen,
            {CmdKiesLand1, CmdKiesGemeente1});

    // Functie and Afdeling show codes; the keys that are saved, KlantenContactsFunctiesID and
    // KlantenContactsAfdelingenID, are filled in by the lookups.
    grdKlantenContacts = new ChildGrid({{"Naam3", "Naam contactpersoon", 2000, 50}, {"Telefoonnr3", "Telefoonnr", 1200, 20},
                                        {"Faxnr3", "Faxnr", 1200, 20}, {"GSMnr3", "GSMnr", 1200, 20}, {"eMail3", "e-mail", 2000, 200},
                                        {"Functie", "Functie", 800, 8}, {"Afdeling", "Afdeling", 800, 8},
                                        {"Voorkeur_Facturatie", "Voorkeur_Facturatie", 1600, 0}},
                                       fact);
    grdKlantenContacts->setObjectName(QStringLiteral("grdKlantenContacts"));
    grdKlantenContacts->setToolTip(
        QStringLiteral("Voorleur_Facturatie: geef waarde -1 op om te gebruiken als voorleur, 0 voor geen voorkeur"));
    grdKlantenContacts->setDeletionTable(&contacts());
    // Makes the lookup of a code cell from its table, key column and picker, so that Functie and
    // Afdeling behave alike.
    auto code = [](const QString& field, const QString& table, const QString& key, const QString& title,
                   std::function<std::optional<invoicing::CodeChoice>()> picker) {
        // Copies are captured, not references: the arguments are temporaries that are gone by the
        // time the grid calls this.
        return [=](ChildRow& row, const QString& typed, bool f6) {
            if (f6) {
                const auto k = picker();
                // Closing the picker without a choice changes nothing and answers that the cell is
                // kept.
                if (!k)
                    return false;
                row.values[key] = qint64(k->id);
                row.values[field] = k->code;
                return true;
            }
            if (typed.trimmed().isEmpty()) {
                // The key must go with the code, or the contact would keep its former function or
                // department.
                row.values[key] = db::Value::null();
                return true;
            }
            db::Value id, stored;
            try {
                db::Connection c = core::OpenDossier();
                // Table and column names cannot be bound as parameters, so they are filled in from
                // the fixed names given below; the typed text is bound. Sorting on the key makes
                // the lowest one win when a code occurs twice.
                db::Recordset rs = c.query(QStringLiteral("SELECT %1, Code FROM %2 WHERE Code = ? ORDER BY %1").arg(key, table),
                                           {upper(typed)});
                if (!rs.eof()) {
                    id = rs.value(key);
                    stored = rs.value("Code");
                }
            } catch (const db::Error&) {
            }
            // An unknown code and a failed query both leave id Null and end in the same message,
            // with the row unchanged.
            if (id.isNullOrEmpty()) {
                ui::notDefined(title);
                return false;
            }
            row.values[key] = id;
            // Shows the code as the table has it, not as it was typed.
            row.values[field] = stored;
            return true;
        };
    };
    grdKlantenContacts->setLookup(QStringLiteral("Functie"),
                                  code(QStringLiteral("Functie"), QStringLiteral("KlantenContactsFuncties"),
                                       QStringLiteral("KlantenContactsFunctiesID"), QStringLiteral("Functie"),
                                       [] { return invoicing::pickFunctie(); }));
    grdKlantenContacts->setLookup(QStringLiteral("Afdeling"),
                                  code(QStringLiteral("Afdeling"), QStringLiteral("KlantenContactsAfdelingen"),
                                       QStringLiteral("KlantenContactsAfdelingenID"), QStringLiteral("Afdeling"),
                                       [] { return invoicing::pickAfdeling(); }));
    CmdKiesKlantenContactsFuncties = new QPushButton(QStringLiteral("Kies functie (F6)"), fact);
    CmdKiesKlantenContactsFuncties->setObjectName(QStringLiteral("CmdKiesKlantenContactsFuncties"));
    CmdKiesKlantenContactsAfdelingen = new QPushButton(QStringLiteral("Kies afdeling  (F6)"), fact);
    CmdKiesKlantenContactsAfdelingen->setObjectName(QStringLiteral("CmdKiesKlantenContactsAfdelingen"));
    connect(CmdKiesKlantenContactsFuncties, &QPushButton::clicked, this,
            [this] { grdKlantenContacts->pick(grdKlantenContacts->currentRow(), QStringLiteral("Functie")); });
    connect(CmdKiesKlantenContactsAfdelingen, &QPushButton::clicked, this,
            [this] { grdKlantenContacts->pick(grdKlantenContacts->currentRow(), QStringLiteral("Afdeling")); });
    gridBox(QStringLiteral("Contactpersonen: "), QStringLiteral("FraContactpersonen"), grdKlantenContacts,
            {CmdKiesKlantenContactsFuncties, CmdKiesKlantenContactsAfdelingen});
    addPage(QStringLiteral("Fa&cturatiegegevens"), fact);

    // Kort&ingen: the net prices per article
    auto* kort = new QGroupBox(QStringLiteral("Nettoprijzen artikels per klant "));
    kort->setObjectName(QStringLiteral("FrmKortingen"));
    auto* kv = new QVBoxLayout(kort);
    // The description is read-only because it comes with the article through setArticle; code and
    // price are the cells to fill.
    grdKlantenArtikels = new ChildGrid({{"Artikelcode", "Artikelcode", 2000, 0},
                                        {"Omschrijving", "Omschrijving", 4000, 0, true},
                                        {"Verkoopprijs", "Nettoprijs", 1400, 0}},
                                       kort);
    grdKlantenArtikels->setObjectName(QStringLiteral("grdKlantenArtikels"));
    grdKlantenArtikels->setMoveTo(QStringLiteral("Artikelcode"), QStringLiteral("Verkoopprijs"));
    // Fills the row from an article code. An exact match is taken at once; otherwise the picker
    // opens at what was typed.
    grdKlantenArtikels->setLookup(QStringLiteral("Artikelcode"), [](ChildRow& row, const QString& typed, bool f6) {
        if (f6)
            return pickArticleInto(row, typed);
        if (typed.trimmed().isEmpty()) {
            // The row itself stays, now without an article. nettoprijzenRefusal refuses the save
            // until it gets one or is deleted.
            row.values[QStringLiteral("ArtikelsID")] = db::Value::null();
            row.values[QStringLiteral("Omschrijving")] = QString();
            return true;
        }
        std::optional<NettoPrijs> found;
        try {
            db::Connection c = core::OpenDossier();
            found = lookupArtikel(c, typed);
        } catch (const db::Error& e) {
            ui::showError(QStringLiteral("KiesArtikel"), e);
        }
        if (found) {
            // Overwrites the price cell too: the article's sales price is the starting point for
            // the net price.
            setArticle(row, *found);
            return true;
        }
        // no article with a base-language description: the picker at the code
        if (!pickArticleInto(row, typed))
            row.values[QStringLiteral("ArtikelsID")] = db::Value::null();
        // The cell may be left even without an article. The Null key set above makes the check at
        // saving refuse the row, so it cannot be stored unnoticed.
        return true;
    });
    kv->addWidget(grdKlantenArtikels, 1);
    CmdKiesArtikel2 = new QPushButton(QStringLiteral("Kies artikel (F6)"), kort);
    CmdKiesArtikel2->setObjectName(QStringLiteral("CmdKiesArtikel2"));
    connect(CmdKiesArtikel2, &QPushButton::clicked, this,
            [this] { grdKlantenArtikels->pick(grdKlantenArtikels->currentRow(), QStringLiteral("Artikelcode")); });
    auto* kl = new QHBoxLayout;
    kl->addStretch(1);
    kl->addWidget(CmdKiesArtikel2);
    kv->addLayout(kl);
    addPage(QStringLiteral("Kort&ingen"), kort);

    // Rapporten: the reports folder, kept per window
    auto* rap = new QWidget;
    rap->setObjectName(QStringLiteral("FrmRapporten"));
    auto* rl = new QVBoxLayout(rap);
    auto* line = new QHBoxLayout;
    line->addWidget(new QLabel(QStringLiteral("Map klantenrapporten:"), rap));
    TxtMapKlantenRapporten = new QLineEdit(rap);
    TxtMapKlantenRapporten->setObjectName(QStringLiteral("TxtMapKlantenRapporten"));
    // Watched for focus, so that the text from before an edit is known and can be put back.
    TxtMapKlantenRapporten->installEventFilter(this);
    line->addWidget(TxtMapKlantenRapporten, 1);
    CmdKiesMapKlantenRapporten = new QPushButton(QStringLiteral("Kies..."), rap);
    CmdKiesMapKlantenRapporten->setObjectName(QStringLiteral("CmdKiesMapKlantenRapporten"));
    line->addWidget(CmdKiesMapKlantenRapporten);
    rl->addLayout(line);
    rl->addStretch(1);
    // The dialog selects a file, but the folder is what is kept: choosing C:/rapporten/a.pdf puts
    // C:/rapporten in the field.
    connect(CmdKiesMapKlantenRapporten, &QPushButton::clicked, this, [this] {
        const auto path = ui::fileDialog({ui::FileDialogKind::Open, QStringLiteral("Selecteer klantenrapport"),
                                          TxtMapKlantenRapporten->text(), QStringLiteral("Alle bestanden (*)")});
        if (!path)
            return;
        // Must come before the new text is set, because the check below falls back on this value
        // when it refuses.
        mstrMapKept = TxtMapKlantenRapporten->text();
        TxtMapKlantenRapporten->setText(QFileInfo(*path).absolutePath());
        // A chosen folder passes the same check as a typed one.
        TxtMapKlantenRapporten_LostFocus();
    });
    addPage(QStringLiteral("Rappor&ten"), rap);

    // An edit in one of the grids counts as a pending change of the window, just as an edited code
    // does.
    for (ChildGrid* g : {grdKlantenLeveringsadressen, grdKlantenContacts, grdKlantenArtikels})
        connect(g, &ChildGrid::edited, this, [this] { codeEdited(); });
}

// Fills the language list at the first activation, then lets the base form do its part. In this
// order a customer shown by the base finds the list filled, which loadFacturatie needs to select
// the language.
void FrmKlanten::Form_Activate()
{
    if (!talenFilled_) {
        // Set before the query, so a failed read shows its error once and not again at each
        // activation.
        talenFilled_ = true;
        // Adding the first entry to a combo box already selects it and sends a change signal,
        // which must not count as an edit.
        loading_ = true;
        try {
            db::Connection c = core::OpenDossier();
            db::Recordset rs = c.query(QStringLiteral("SELECT TalenID, Taal FROM Talen ORDER BY TalenID"));
            for (; !rs.eof(); rs.moveNext())
                LstTalen->addItem(rs.value("Taal").toString(), rs.value("TalenID").toString());
            if (LstTalen->count() > 0)
                LstTalen->setCurrentIndex(0);
        } catch (const db::Error& e) {
            ui::showError(QStringLiteral("Form_Activate"), e);
        }
        // Placed after the catch, so it is reached whether or not the read succeeded. Left true,
        // it would keep later edits from being noticed.
        loading_ = false;
    }
    PartyForm::Form_Activate();
}

// Code fields, language and grids report here. Ignoring calls while loading_ is set lets a load
// fill the widgets without making the window look edited.
void FrmKlanten::codeEdited()
{
    if (!loading_)
        codesDirty_ = true;
}

bool FrmKlanten::extraPending() const
{
    // With no customer's data loaded there is nothing that could be saved, so nothing is pending
    // whatever the flags say.
    if (loadedFor_ < 0)
        return false;
    return codesDirty_ || grdKlantenLeveringsadressen->dirty() || grdKlantenContacts->dirty() || grdKlantenArtikels->dirty();
}

// Takes a copy of the present state of the window, which later edits do not affect.
Facturatie FrmKlanten::facturatie() const
{
    Facturatie f;
    f.loadedFor = loadedFor_;
    f.adressen = grdKlantenLeveringsadressen->rows();
    f.contacts = grdKlantenContacts->rows();
    f.prijzen = asPrijzen(grdKlantenArtikels->rows());
    // An empty label means no key and becomes Null. The code texts are not copied into the result,
    // as the save writes keys only.
    auto id = [](QLabel* l) { return l->text().isEmpty() ? db::Value::null() : db::Value(l->text().toLongLong()); };
    f.administratie.vertegenwoordigersID = id(LblVertegenwoordigersID);
    f.administratie.kortingsgroepenID = id(LblKortingsgroepenID);
    f.administratie.kortingsgroepenID2 = id(LblKortingsgroepenID2);
    // Null here, when no language was ever selected, tells saveFacturatie to leave the stored one
    // alone.
    f.talenID = id(LblTalenID);
    return f;
}

// Adds to the shared checks one that needs the typed text. A price such as "abc" is turned into
// Null by asPrijzen and would be saved as an empty price, so it has to be caught here.
QStringList FrmKlanten::extraMessages()
{
    QStringList m = facturatieMessages(facturatie());
    for (ChildRow r : grdKlantenArtikels->rows().rows)
        if (!r.value("Verkoopprijs").toString().trimmed().isEmpty() && !core::ReadAmount(r.value("Verkoopprijs").toString())) {
            m << QStringLiteral("Nettoprijs: numerisch");
            // One message is enough, however many prices are wrong.
            break;
        }
    return m;
}

// Tells the user which stored rows are about to be deleted, a box for each queued row, addresses
// before contacts.
void FrmKlanten::beforeSave()
{
    const Facturatie f = facturatie();
    // Grids that belong to no customer are not saved, so announcing their deletions would be
    // untrue.
    if (f.loadedFor < 0)
        return;
    for (const QString& t : deletionNotices(leveringsadressen(), f.adressen) + deletionNotices(contacts(), f.contacts))
        ui::msgBox(t, ui::Buttons::OK, ui::Icon::Information, QStringLiteral("Klanten"));
}

qint64 FrmKlanten::saveParty(db::Connection& c, const Fields& f, qint64 key)
{
    Fields all = f;
    // The cost centre is edited on the invoicing page but is a column of the customer row, so it
    // joins the fields of that row here.
    all.insert(QStringLiteral("KostenplaatsenID"), LblKostenplaatsenID->text());
    const qint64 saved = saveKlant(c, all, key, facturatie());
    // the grids learn the keys of the rows just inserted: a second save writes nothing twice
    loadFacturatie(saved);
    return saved;
}

// Shows the data of one customer, or empty grids for a new one. The order matters: loading_ goes
// up first, the data is read, the widgets are filled, and the flags are cleared last.
void FrmKlanten::loadFacturatie(qint64 key)
{
    loading_ = true;
    // Stays -1 until everything has been read. If a query fails, the window may show too few rows;
    // with -1 they are not written, and the rows in the database survive.
    loadedFor_ = -1;
    ChildRows adressen, contactRows, prijzen;
    Administratie a;
    db::Value taal = db::Value::null(), kostenplaats = db::Value::null();
    QString kostenplaatsCode;
    if (key > 0) {
        try {
            db::Connection c = core::OpenDossier();
            adressen = loadChildRows(c, leveringsadressen(), key);
            contactRows = loadChildRows(c, contacts(), key);
            prijzen = asRows(loadNettoprijzen(c, key));
            a = loadAdministratie(c, key);
            // The last statement of the try block, so it is reached only if the four loads before
            // it succeeded.
            loadedFor_ = key;
        } catch (const db::Error& e) {
            ui::showError(QStringLiteral("OpenRecordsetKlantenLeveringsadressen"), e);
        }
        // Language and cost centre are columns of the customer row, so they come from the form's
        // current record and not from the queries above.
        if (hasCurrentRow() && current().isOpen() && !current().eof()) {
            taal = current().value(QStringLiteral("TalenID"));
            kostenplaats = current().value(QStringLiteral("KostenplaatsenID"));
            kostenplaatsCode = current().value(QStringLiteral("KostenplaatsCode")).toString();
        }
    } else {
        loadedFor_ = 0;                     // a new customer: its grids start empty
    }
    grdKlantenLeveringsadressen->setRows(adressen);
    grdKlantenContacts->setRows(contactRows);
    grdKlantenArtikels->setRows(prijzen);
    // setText does not send textEdited, so this marks no field as changed. Text and key are set
    // together, which also wipes what the previous customer had.
    auto set = [](QLineEdit* e, QLabel* l, const QString& code, const db::Value& id) {
        e->setText(code);
        l->setText(id.isNullOrEmpty() ? QString() : id.toString());
    };
    set(TxtVertegenwoordiger, LblVertegenwoordigersID, a.vertegenwoordiger, a.vertegenwoordigersID);
    set(TxtKortingsGroep, LblKortingsgroepenID, a.kortingsgroep, a.kortingsgroepenID);
    set(TxtKortingsGroep2, LblKortingsgroepenID2, a.kortingsgroep2, a.kortingsgroepenID2);
    set(TxtKostenplaatsCode, LblKostenplaatsenID, kostenplaatsCode, kostenplaats);
    // Without a stored language the first entry is taken, if there is one. Otherwise the key is
    // searched as text, because the entries were added with their key as text: with entries "1"
    // and "2", language 2 gives index 1.
    const int t = taal.isNullOrEmpty() ? (LstTalen->count() > 0 ? 0 : -1) : LstTalen->findData(taal.toString());
    if (t >= 0) {
        LstTalen->setCurrentIndex(t);
        // Set explicitly because the combo box sends no signal when the index stays the same, and
        // the label would then not be filled.
        LblTalenID->setText(LstTalen->itemData(t).toString());
    }
    // Cleared after the widgets have been filled, so the new customer starts without pending
    // changes.
    codeChanged_.clear();
    codesDirty_ = false;
    loading_ = false;
}

void FrmKlanten::partyShown(qint64 key)
{
    loadFacturatie(key);
}

// Decides whether the window may go to another customer. False keeps it where it is; true lets the
// next load replace the contents, after a successful save or because the edits may go.
bool FrmKlanten::leavingParty()
{
    if (!extraPending())
        return true;
    const ui::Answer a = ui::askSavePending(this);
    if (a == ui::Answer::Cancel)
        return false;                       // the window stays on this customer with its edits
    if (a != ui::Answer::Yes)
        return true;                        // the next customer's load drops them
    const Facturatie f = facturatie();
    // A failed check shows its messages and blocks the move before a notice is shown or a row
    // written.
    if (const QStringList m = extraMessages(); !m.isEmpty()) {
        for (const QString& t : m)
            ui::msgBox(t, ui::Buttons::OK, ui::Icon::Information, QStringLiteral("Opslaan"));
        return false;
    }
    // The deletion notices come after the checks, so they do not announce a save that is then
    // refused.
    beforeSave();
    try {
        db::Connection c = core::OpenDossier();
        // Saved under the key in the copy, the customer the grids were filled for. The customer
        // row's own fields are not part of this save.
        saveFacturatie(c, f.loadedFor, f);
    } catch (const db::Error& e) {
        ui::showError(QStringLiteral("CmdOpslaan_Click"), e);
        return false;                       // the window stays on this customer with its edits
    }
    return true;
}

// Opens the picker that belongs to the field and takes over key and code. The result tells whether
// something was chosen.
bool FrmKlanten::pickCode(QLineEdit* field)
{
    std::optional<std::pair<qint64, QString>> chosen;
    QLabel* id = nullptr;
    if (field == TxtKostenplaatsCode) {
        auto& p = masterdata::FrmKostenplaatsen::shared();
        p.setKiesVisible(true);
        // Of the three kinds of picker here, this one is given the typed text to start from.
        p.mstrPartOfCode = field->text();
        ui::showModal(&p);
        if (p.mlngKostenplaatsenID != 0)
            chosen = std::make_pair(qint64(p.mlngKostenplaatsenID), p.mstrKostenplaatsCode);
        id = LblKostenplaatsenID;
    } else if (field == TxtVertegenwoordiger) {
        if (const auto k = invoicing::pickVertegenwoordiger())
            chosen = std::make_pair(qint64(k->id), k->code);
        id = LblVertegenwoordigersID;
    } else {
        if (const auto k = articles::pickKortingsgroep())
            chosen = std::make_pair(qint64(k->id), k->code);
        // The two discount groups share a picker, so the field decides which key label receives
        // the choice.
        id = field == TxtKortingsGroep ? LblKortingsgroepenID : LblKortingsgroepenID2;
    }
    // Leaves before anything is assigned, so cancelling keeps the text, the key and the changed
    // flag.
    if (!chosen)
        return false;
    id->setText(QString::number(chosen->first));
    field->setText(chosen->second);
    // The key is known to fit the text now, so leaving the field needs no lookup. The edit as such
    // is still reported.
    codeChanged_[field] = false;
    codeEdited();
    return true;
}

// Runs when a code field is about to lose the focus, and turns the typed code into its key. False
// means that the field should be kept.
bool FrmKlanten::codeLeft(QLineEdit* field)
{
    // A field that is not in the map counts as unchanged, which avoids a query each time the user
    // merely passes through.
    if (!codeChanged_.value(field))
        return true;
    QLabel* id = field == TxtKostenplaatsCode     ? LblKostenplaatsenID
                 : field == TxtVertegenwoordiger  ? LblVertegenwoordigersID
                 : field == TxtKortingsGroep      ? LblKortingsgroepenID
                                                  : LblKortingsgroepenID2;
    // Emptying a field is a valid way to remove the code, so the key goes and no lookup is made.
    if (field->text().isEmpty()) {
        id->clear();
        codeChanged_[field] = false;
        codeEdited();
        return true;
    }
    std::optional<qint64> found;
    QString title;
    try {
        db::Connection c = core::OpenDossier();
        if (field == TxtKostenplaatsCode) {
            title = QStringLiteral("Kostenplaats");
            // Puts the capitals in the field itself, so the user sees them too; the other code
            // fields are upper-cased inside their lookup.
            field->setText(field->text().toUpper());
            found = lookupKostenplaats(c, field->text());
        } else if (field == TxtVertegenwoordiger) {
            title = QStringLiteral("Vertegenwoordiger");
            found = lookupFacturatieCode(c, FacturatieCode::Vertegenwoordiger, field->text());
        } else {
            title = field == TxtKortingsGroep ? QStringLiteral("Kortingsgroep") : QStringLiteral("Kortingsgroep2");
            found = lookupFacturatieCode(c, FacturatieCode::Kortingsgroep, field->text());
        }
    } catch (const db::Error&) {
        // a table that cannot be read: as a code that is not there
    }
    if (!found) {
        ui::notDefined(title);
        return false;
    }
    // Reached with a valid key only, so an unknown code does not replace the key held so far.
    id->setText(QString::number(*found));
    codeChanged_[field] = false;
    codeEdited();
    return true;
}

// Keeps the new folder if gPaswoordFacturatie() agrees and otherwise puts back mstrMapKept. That
// must therefore have been set before the text changed, which the focus event and the folder
// button see to.
void FrmKlanten::TxtMapKlantenRapporten_LostFocus()
{
    if (!dossiers::gPaswoordFacturatie())
        TxtMapKlantenRapporten->setText(mstrMapKept);
}

// Catches keys and focus changes of the code fields and the folder field. Answering true swallows
// the event; false lets the widget handle it as usual.
bool FrmKlanten::eventFilter(QObject* o, QEvent* e)
{
    auto* field = qobject_cast<QLineEdit*>(o);
    if (field && (field == TxtKostenplaatsCode || field == TxtVertegenwoordiger || field == TxtKortingsGroep
                  || field == TxtKortingsGroep2)) {
        // Each visit starts as unchanged, so what counts is typing done since the field got the
        // focus.
        if (e->type() == QEvent::FocusIn)
            codeChanged_[field] = false;
        if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            // The Enter key of the numeric pad comes with KeypadModifier, so asking for no
            // modifier at all would shut it out.
            const bool plain = k->modifiers() == Qt::NoModifier || k->modifiers() == Qt::KeypadModifier;
            // The cost centre field is left out, so Enter and F6 take their ordinary course there.
            if (plain && field != TxtKostenplaatsCode
                && (k->key() == Qt::Key_F6 || k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
                pickCode(field);
                return true;
            }
            // Swallowing Tab when the code is refused stops the focus from moving at all. When the
            // code is accepted the changed flag is cleared, so the FocusOut that follows finds
            // nothing left to look up.
            if ((k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) && !codeLeft(field))
                return true;
        }
        // Covers leaving by mouse. The focus has already gone by now, so it is given back through
        // the event queue, once this change has been dealt with. A popup menu or another window
        // coming to the front is not leaving the field; that includes the message box of a refused
        // code, which would otherwise start a second lookup.
        if (e->type() == QEvent::FocusOut && static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason
            && static_cast<QFocusEvent*>(e)->reason() != Qt::ActiveWindowFocusReason && !codeLeft(field))
            QMetaObject::invokeMethod(field, [field] { field->setFocus(); }, Qt::QueuedConnection);
        return false;
    }
    if (o == TxtMapKlantenRapporten) {
        // Remembers the folder from before the edit, for the case that the change is refused.
        if (e->type() == QEvent::FocusIn)
            mstrMapKept = TxtMapKlantenRapporten->text();
        // The same two reasons are left out here, so opening a context menu or switching windows
        // does not start the check.
        if (e->type() == QEvent::FocusOut && static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason
            && static_cast<QFocusEvent*>(e)->reason() != Qt::ActiveWindowFocusReason)
            TxtMapKlantenRapporten_LostFocus();
        return false;
    }
    // Other widgets are the base form's business; without this call its own filtering would stop
    // working.
    return PartyForm::eventFilter(o, e);
}

} // namespace parties
