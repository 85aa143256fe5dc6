/*
 * Shows and saves the settings for orders and invoicing on four tabbed pages. The constructor
 * files most controls in the maps chk, txt and cmb under their column name, so that reading and
 * showing can loop over columns. showView carries a SettingsView to the controls; read carries the
 * controls back into a copy of view_, the state last loaded. Form_Activate fills the lists and has
 * RefreshParameters load the values, and CmdOK_Click saves what read returns. Behind the two code
 * fields a hidden label holds the key of the record, kept in step by validation and by the
 * pickers.
 */
#include "settings/FrmParametersOrders_en_Facturatie.h"

#include "core/Checks.h"
#include "core/Connections.h"
#include "core/Globals.h"
#include "core/Regional.h"
#include "masterdata/FrmRekeningen.h"
#include "masterdata/VatPick.h"
#include "platform/db/Connection.h"
#include "platform/ui/DateField.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Errors.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QVBoxLayout>

namespace orders {

namespace {

const QString kExportTip = QStringLiteral(" PDF : enkel voor Office 2007 met Add-in geïnstalleerd !!!");
const QString kNawTip = QStringLiteral(" NAW wil zeggen: Naam, Adres, Woonplaats");

// A list whose text part accepts typing; a typed text selects no entry.
int selected(const QComboBox* c)
{
    // An editable combo box keeps its index while the user types, so the index alone may name an
    // entry that is no longer shown. With entry 2 chosen and a letter added, currentIndex is still
    // 2, but the texts differ and the result is -1.
    const int i = c->currentIndex();
    return i >= 0 && c->currentText() == c->itemText(i) ? i : -1;
}

// Refills a list and leaves nothing selected. Signals are blocked so that the refill does not look
// like a change by the user, and the index is set to -1 because Qt selects the first entry added
// to an empty box. A caller that wants a selection sets it afterwards.
void fill(QComboBox* c, const QStringList& entries)
{
    const QSignalBlocker b(c);
    c->clear();
    c->addItems(entries);
    c->setCurrentIndex(-1);
}

} // namespace

// Local helpers create a control, name it and file it under its column. The connections come last
// because the slots look controls up in the maps, where an absent column would give a null
// pointer. The final call brings the two Aantal texts in line with their box.
FrmParametersOrders_en_Facturatie::FrmParametersOrders_en_Facturatie(QWidget* parent) : ui::Form(parent)
{
    setWindowTitle(QStringLiteral("Instellingen voor Orders en Facturatie"));
    auto* menu = new QMenuBar(this);
    MnuAfsluiten = menu->addAction(QStringLiteral("&Afsluiten"));
    auto* outer = new QVBoxLayout(this);
    outer->setMenuBar(menu);
    TabStrip1 = new QTabBar(this);
    // "&Afsluiten" holds A.
    for (const char* t : {"A&lgemeen", "Af&drukken", "&Orders", "&Facturatie"})
        TabStrip1->addTab(QString::fromUtf8(t));
    outer->addWidget(TabStrip1);
    stack_ = new QStackedWidget(this);
    outer->addWidget(stack_);

    // Pages are stacked in the order of the calls, and the tab index is passed straight to stack_,
    // so each page has to be made at the position of its tab. Columns 1 and 3 hold the controls
    // and share the spare width.
    auto page = [this](const QString& name) {
        auto* w = new QWidget(stack_);
        w->setObjectName(name);
        auto* g = new QGridLayout(w);
        g->setColumnStretch(1, 1);
        g->setColumnStretch(3, 1);
        stack_->addWidget(w);
        pages_ << w;
        return g;
    };
    // read loops over chk, so a box made here is read into the flags under its column name without
    // further code.
    auto box = [this](const QString& column, const QString& name) {
        auto* c = new QCheckBox(this);
        c->setObjectName(name);
        chk.insert(column, c);
        return c;
    };
    // A maxLength of 0 sets no limit. An empty column keeps the field out of txt; such a field
    // needs its own object name and its own lines in read and showView, as TxtPath_MsAccess has.
    auto edit = [this](const QString& column, int maxLength) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QStringLiteral("Txt") + column);
        if (maxLength > 0)
            e->setMaxLength(maxLength);
        if (!column.isEmpty())
            txt.insert(column, e);
        return e;
    };
    // The box accepts typing, so its text may match no entry; selected() has to be used instead of
    // currentIndex. As with edit, an empty column leaves it out of the map.
    auto list = [this](const QString& column) {
        auto* c = new QComboBox(this);
        c->setEditable(true);
        c->setObjectName(QStringLiteral("Cmb") + column);
        if (!column.isEmpty())
            cmb.insert(column, c);
        return c;
    };
    // Adds a row below the last one, so directly afterwards rowCount() - 1 is the row just made.
    // Returns the second label for further styling, or null when there is no second control.
    auto row = [this](QGridLayout* g, const QString& label, QWidget* w, const QString& label2 = {},
                      QWidget* w2 = nullptr) {
        const int r = g->rowCount();
        g->addWidget(new QLabel(label, this), r, 0);
        g->addWidget(w, r, 1);
        if (w2) {
            auto* l = new QLabel(label2, this);
            g->addWidget(l, r, 2);
            g->addWidget(w2, r, 3);
            return l;
        }
        return static_cast<QLabel*>(nullptr);
    };
    // The last argument is for boxes whose object name is not "Chk" plus the column, such as
    // ChkPreview for Preview_Invoice.
    auto flag = [&](QGridLayout* g, const QString& label, const QString& column, const QString& name = {}) {
        row(g, label, box(column, name.isEmpty() ? QStringLiteral("Chk") + column : name));
    };

    // Algemeen
    QGridLayout* g = page(QStringLiteral("FraAlgemeen"));
    row(g, QStringLiteral("Prijzen:"), list(QStringLiteral("BTWverwerking")));
    row(g, QStringLiteral("Korting op order en factuur:"), list(QStringLiteral("Korting")));
    row(g, QStringLiteral("Code om te totaliseren:"), edit(QStringLiteral("TotaliseerCode"), 16));
    CmbExportformaat = list({});
    CmbExportformaat->setObjectName(QStringLiteral("CmbExportformaat"));
    CmbExportformaat->setMinimumContentsLength(30);
    row(g, QStringLiteral("Exportformaat voor mail:"), CmbExportformaat);
    flag(g, QStringLiteral("Klanteninfo overnemen op order en factuur:"), QStringLiteral("KlantenInfo_op_factuur"));
    flag(g, QStringLiteral("Aankoopprijs bijhouden op order en factuur:"), QStringLiteral("AankoopprijsInFacturatie"));
    flag(g, QStringLiteral("Quantumkortingen uitgedrukt in absolute waarden:"), QStringLiteral("Quantumkortingen"));
    flag(g, QStringLiteral("Veld Aantal is de vermenigvuldiging van 2 andere velden (Aantal1 en Aantal2):"),
         QStringLiteral("AantalVermenigvuldigd"));
    row(g, QStringLiteral("Omschrijving Aantal1:"), edit(QStringLiteral("TekstAantal1"), 20));
    row(g, QStringLiteral("Omschrijving Aantal2:"), edit(QStringLiteral("TekstAantal2"), 20));
    TxtCumulativeDatum = edit({}, 0);
    TxtCumulativeDatum->setObjectName(QStringLiteral("TxtCumulativeDatum"));
    ui::dateField(TxtCumulativeDatum);
    // Leaves room for a date of ten characters, with one more digit and 12 pixels to spare.
    TxtCumulativeDatum->setMinimumWidth(TxtCumulativeDatum->fontMetrics().horizontalAdvance(QStringLiteral("00-00-00000")) + 12);
    row(g, QStringLiteral("Aangekochte quantiteit berekenen bij nieuw order/factuur:"),
        box(QStringLiteral("CumulativeQuantum"), QStringLiteral("ChkCumulativeQuantum")),
        QStringLiteral("Cumuleren vanaf volgende datum:"), TxtCumulativeDatum);
    row(g, QStringLiteral("Kortingberekening (enkel voor percentages !):"), list(QStringLiteral("Kortingberekening")));
    // The field, the button and the holder are references to members that this helper fills in.
    // The holder is never shown: it carries the key that belongs to the typed code.
    auto codeRow = [&](const QString& label, QLineEdit*& field, int len, QPushButton*& button, const QString& caption,
                       QLabel*& holder, const QString& name) {
        field = edit({}, len);
        field->setObjectName(name);
        button = new QPushButton(caption, this);
        holder = new QLabel(this);
        holder->setVisible(false);
        auto* w = new QWidget(this);
        auto* h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(field);
        h->addWidget(button);
        h->addWidget(holder);
        h->addStretch();
        row(g, label, w);
    };
    codeRow(QStringLiteral("Voorkeur BTW-code bij leveranciersbestellingen:"), TxtLB_BTWcode_Verkoop, 2,
            CmdKiesBTWcode_Verkoop, QStringLiteral("Kies BTW-code (F6)"), LblLB_BTWcodes_VerkoopID,
            QStringLiteral("TxtLB_BTWcode_Verkoop"));
    codeRow(QStringLiteral("Rekeningnr Recupel:"), TxtRecupelRekeningnr, 8, CmdKiesRecupelRekeningnr,
            QStringLiteral("Kies rekeningnr (F6)"), LblRecupelRekeningenID, QStringLiteral("TxtRecupelRekeningnr"));
    flag(g, QStringLiteral("Pop-up Info:"), QStringLiteral("PopUpInfoOrdersFacturatie"));
    flag(g, QStringLiteral("Info en leveringsdatum bij leveranciersbestellingen:"),
         QStringLiteral("InfoAndLeveringsdatumLeveranciersBestellingen"));
    row(g, QStringLiteral("Methode Car-Pass (0/1):"), edit(QStringLiteral("CarPassMethodSelection"), 0));
    flag(g, QStringLiteral("Verkoopprijs niet zichtbaar:"), QStringLiteral("VerkoopprijsNotVisible"),
         QStringLiteral("chkVerkoopprijsNotVisible"));
    // The empty row at the bottom takes the spare height, so the rows above stay together.
    g->setRowStretch(g->rowCount(), 1);

    // Afdrukken
    g = page(QStringLiteral("FraAfdrukken"));
    CmbRuntime_Access = list({});
    CmbRuntime_Access->setObjectName(QStringLiteral("CmbRuntime_Access"));
    row(g, QStringLiteral("Gebruik MS-Access:"), box(QStringLiteral("UseAccess"), QStringLiteral("ChkUseAccess")),
        QStringLiteral("Versie MS-Access:"), CmbRuntime_Access);
    TxtPath_MsAccess = edit({}, 150);
    TxtPath_MsAccess->setObjectName(QStringLiteral("TxtPath_MsAccess"));
    TxtPath_MsAccess->setToolTip(QStringLiteral("Bij een volledige Access-versie is dit (standaard):   "
                                                "C:\\Program Files\\Microsoft Office\\Office10  (Office XP)          of:           "
                                                "C:\\Program Files\\Microsoft Office\\Office   (Office 2000)"));
    row(g, QStringLiteral("Path msaccess.exe:"), TxtPath_MsAccess);
    flag(g, QStringLiteral("Afdrukvoorbeeld:"), QStringLiteral("Preview_Invoice"), QStringLiteral("ChkPreview"));
    row(g, QStringLiteral("Aantal exemplaren orders:"), edit(QStringLiteral("CopiesOrders"), 0));
    row(g, QStringLiteral("Aantal exemplaren facturen:"), edit(QStringLiteral("CopiesFacturen"), 0));
    row(g, QStringLiteral("Aantal exemplaren leveranciersbestellingen:"),
        edit(QStringLiteral("CopiesLeveranciersBestellingen"), 0));
    flag(g, QStringLiteral("Vaste factuurtekst ook afdrukken bij orders:"), QStringLiteral("AfdrukFactuurtekst_Order"));
    flag(g, QStringLiteral("Briefhoofding bij afdruk orders:"), QStringLiteral("AfdrukHoofding_Order"));
    auto* links = new QLabel(QStringLiteral("Afdruk NAW (Naam, Adres, Woonplaats): Om LINKS af te drukken: gelieve Omvik op te bellen."),
                             this);
    links->setStyleSheet(QStringLiteral("color: red"));
    // Goes beside the row that flag has just added; a row put in between would move this text next
    // to another box.
    g->addWidget(links, g->rowCount() - 1, 2, 1, 2);
    flag(g, QStringLiteral("Briefhoofding bij afdruk facturen:"), QStringLiteral("AfdrukHoofding_Factuur"));
    // Hidden and disabled, but still made through list: Form_Activate fills this entry of cmb and
    // would otherwise meet a null pointer.
    auto* naw = list(QStringLiteral("Position_NAW"));
    naw->setVisible(false);
    naw->setEnabled(false);
    g->addWidget(naw, g->rowCount() - 1, 3);
    flag(g, QStringLiteral("Briefhoofding bij afdruk bestellingen:"), QStringLiteral("AfdrukHoofding_Bestellingen"));
    row(g, QStringLiteral("Bovenmarge (CR en herinneringsbrieven):"), edit(QStringLiteral("TopMargin"), 0),
        QStringLiteral("Ondermarge (CR en herinneringsbrieven):"), edit(QStringLiteral("BottomMargin"), 0));
    row(g, QStringLiteral("Telefoon- en faxnr afdrukken:"), box(QStringLiteral("PrintFaxnr"), QStringLiteral("ChkPrintFaxnr")),
        QStringLiteral("Transportblok afdrukken:"), box(QStringLiteral("TransportBlok"), QStringLiteral("ChkTransportBlok")));
    row(g, QStringLiteral("Titels in kader afdrukken:"), box(QStringLiteral("TitelsInBox"), QStringLiteral("ChkTitelsInBox")),
        QStringLiteral("Font grootte:"), edit(QStringLiteral("FontSize"), 2));
    auto* frame = new QGroupBox(QStringLiteral(" Printerkeuze (enkel voor volledige MS-Access ) :"), this);
    frame->setStyleSheet(QStringLiteral("QGroupBox::title { color: blue; }"));
    auto* pg = new QGridLayout(frame);
    const QStringList left = {"Printer factuur originieel :", "Printer order originieel :",
                              "Printer back-order originieel :", "Printer lev.bestelling originieel :"};
    const QStringList right = {"Printer factuur kopy :", "Printer order kopy :", "Printer back-order kopy :",
                               "Printer lev.bestelling kopy :"};
    // The columns alternate between original and copy: i / 2 is the row and i % 2 the side. For i
    // = 5 that gives row 2 and column 2, so the label is right[2] and the box stands in column 3.
    // Each side has four labels, so kPrinterColumns may hold eight names at most. The printers
    // list keeps this same order, which printerIndex relies on.
    for (int i = 0; i < kPrinterColumns.size(); ++i) {
        auto* c = new QComboBox(frame);
        c->setEditable(true);
        c->setObjectName(QStringLiteral("cmb") + kPrinterColumns[i]);
        c->setToolTip(kNawTip);
        c->setMinimumContentsLength(18);
        printers << c;
        const int r = i / 2, col = (i % 2) * 2;
        pg->addWidget(new QLabel(i % 2 ? right[r] : left[r], frame), r, col);
        pg->addWidget(c, r, col + 1);
    }
    CmdPrinters = new QPushButton(QStringLiteral("Printertabel opvullen"), frame);
    CmdPrinters->setToolTip(QStringLiteral("Enkel uit te voeren door printserver !"));
    CmdPrinters->setVisible(false);
    CmdPrinters->setEnabled(false);
    pg->addWidget(CmdPrinters, 4, 3);
    g->addWidget(frame, g->rowCount(), 0, 1, 4);
    g->setRowStretch(g->rowCount(), 1);

    // Orders
    g = page(QStringLiteral("FraOrders"));
    flag(g, QStringLiteral("Altijd een nieuw document bij een nieuw order:"), QStringLiteral("NieuwDocumentOrders"));
    flag(g, QStringLiteral("Automatische e-mail versturen naar klant bij creatie leveringsbon:"),
         QStringLiteral("AutomatischeEmailBijLevering"));
    flag(g, QStringLiteral("Korting kontant / Kredietbeperking ook bij Orders:"), QStringLiteral("KortingBijOrders"));
    flag(g, QStringLiteral("Automatische creatie leveringsbon altijd in een nieuw document:"),
         QStringLiteral("NieuwDocumentBackOrders"));
    g->setRowStretch(g->rowCount(), 1);

    // Facturatie
    g = page(QStringLiteral("FraFacturatie"));
    row(g, QStringLiteral("Aantal dagen voor berekening v/d vervaldag bij kontante betaling:"),
        edit(QStringLiteral("Dagen_KortingKontant"), 0));
    row(g, QStringLiteral("Korting in % :"), edit(QStringLiteral("Default_Korting"), 0));
    flag(g, QStringLiteral("Ordernummer en -datum vermelden:"), QStringLiteral("Vermelding_Ordernummer"));
    flag(g, QStringLiteral("Leveringsbons archiveren na facturatie:"), QStringLiteral("Archivering_Orders"));
    // A second control is passed, so row returns its label here and not null.
    QLabel* red = row(g, QStringLiteral("Betalingen in facturatie doorboeken naar kas:"),
                      box(QStringLiteral("KasBoeken"), QStringLiteral("ChkKasBoeken")),
                      QStringLiteral("Markeren als betaald d.m.v. een vinkje:"),
                      box(QStringLiteral("MarkAsPaid"), QStringLiteral("ChkMarkAsPaid")));
    red->setStyleSheet(QStringLiteral("color: red"));
    chk[QStringLiteral("MarkAsPaid")]->setToolTip(QStringLiteral("Vink dit NIET aan als u het Financiële dagboek gebruikt !"));
    flag(g, QStringLiteral("Info kopiëren naar verkoopboek:"), QStringLiteral("Info_Verkoopboek"));
    flag(g, QStringLiteral("Enkel leveringsbons bij 'Oproepen vorige orders':"), QStringLiteral("SelectieOrders"));
    flag(g, QStringLiteral("Orders manueel archiveren na facturatie:"), QStringLiteral("ArchiveerManueel"));
    // Locked for the user only; read still takes its state along with the other boxes.
    chk[QStringLiteral("ArchiveerManueel")]->setEnabled(false);
    g->setRowStretch(g->rowCount(), 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    CmdOK = new QPushButton(QStringLiteral("O&K"), this);
    CmdCancel = new QPushButton(QStringLiteral("A&nnuleren"), this);
    // Leaving a code field for this button should not start its check, or a wrong code would get
    // in the way of cancelling.
    ui::setCausesValidation(CmdCancel, false);
    buttons->addWidget(CmdOK);
    buttons->addWidget(CmdCancel);
    outer->addLayout(buttons);
    StatusBar1 = new QStatusBar(this);
    outer->addWidget(StatusBar1);

    connect(TabStrip1, &QTabBar::currentChanged, stack_, &QStackedWidget::setCurrentIndex);
    connect(CmdOK, &QPushButton::clicked, this, [this] { CmdOK_Click(); });
    connect(CmdCancel, &QPushButton::clicked, this, [this] { CmdCancel_Click(); });
    connect(MnuAfsluiten, &QAction::triggered, this, [this] { CmdCancel_Click(); });
    // clicked comes only from the user, not from setChecked. With toggled, showing loaded values
    // would run ChkUseAccess_Click and clear PrintFaxnr. The next box can use toggled because its
    // handler changes no values.
    connect(chk[QStringLiteral("UseAccess")], &QCheckBox::clicked, this, [this] { ChkUseAccess_Click(); });
    connect(chk[QStringLiteral("AantalVermenigvuldigd")], &QCheckBox::toggled, this,
            [this] { ChkAantalVermenigvuldigd_Click(); });
    connect(CmbRuntime_Access, &QComboBox::currentTextChanged, this, [this] { CmbRuntime_Access_Change(); });
    connect(CmdKiesBTWcode_Verkoop, &QPushButton::clicked, this, [this] { CmdKiesBTWcode_Verkoop_Click(); });
    connect(CmdKiesRecupelRekeningnr, &QPushButton::clicked, this, [this] { CmdKiesRecupelRekeningnr_Click(); });
    ui::openPickerByF6(TxtLB_BTWcode_Verkoop, CmdKiesBTWcode_Verkoop);
    ui::openPickerByF6(TxtRecupelRekeningnr, CmdKiesRecupelRekeningnr);
    // setText raises this flag too, so it is also up after loading or picking; eventFilter lowers
    // it when the field gets the focus.
    connect(TxtLB_BTWcode_Verkoop, &QLineEdit::textChanged, this, [this] { btwChanged_ = true; });
    connect(TxtRecupelRekeningnr, &QLineEdit::textChanged, this, [this] { recupelChanged_ = true; });
    ui::onValidate(TxtLB_BTWcode_Verkoop, [this] { return TxtLB_BTWcode_Verkoop_Validate(); });
    ui::onValidate(TxtRecupelRekeningnr, [this] { return TxtRecupelRekeningnr_Validate(); });
    // eventFilter sees only the widgets in this list, so a new focus rule there needs its widget
    // added here.
    for (QWidget* w : {static_cast<QWidget*>(chk[QStringLiteral("UseAccess")]),
                       static_cast<QWidget*>(chk[QStringLiteral("KasBoeken")]), static_cast<QWidget*>(CmbRuntime_Access),
                       static_cast<QWidget*>(TxtCumulativeDatum), static_cast<QWidget*>(TxtLB_BTWcode_Verkoop),
                       static_cast<QWidget*>(TxtRecupelRekeningnr)})
        w->installEventFilter(this);
    // activated also comes when the user picks the entry that was already shown. The index does
    // not change then, so picked_ is the only trace of that choice for read.
    for (QComboBox* l : {cmb[QStringLiteral("BTWverwerking")], cmb[QStringLiteral("Korting")],
                         cmb[QStringLiteral("Kortingberekening")], CmbExportformaat, CmbRuntime_Access})
        connect(l, &QComboBox::activated, this, [this, l] { picked_.insert(l); });
    ChkAantalVermenigvuldigd_Click();
}

// Does its work once for each opening: the flag keeps a later activation from loading over what
// the user has typed. The lists have to be filled before RefreshParameters, because showView
// selects entries by index.
void FrmParametersOrders_en_Facturatie::Form_Activate()
{
    if (mblnGeactiveerd)
        return;
    fill(cmb[QStringLiteral("BTWverwerking")], kBTWverwerking);
    fill(cmb[QStringLiteral("Korting")], kKorting);
    fill(CmbRuntime_Access, kRuntimeAccess);
    fill(cmb[QStringLiteral("Position_NAW")], kPositionNAW);
    fill(CmbExportformaat, kExportformaat);
    CmbExportformaat->setCurrentIndex(0);
    CmbExportformaat->setToolTip(kExportTip);
    mblnGeactiveerd = true;
    // These two boxes are locked here and nothing in this class unlocks them. The check marks are
    // only starting values, which loaded flags may replace.
    chk[QStringLiteral("Archivering_Orders")]->setChecked(true);
    chk[QStringLiteral("Archivering_Orders")]->setEnabled(false);
    chk[QStringLiteral("NieuwDocumentOrders")]->setChecked(false);
    chk[QStringLiteral("NieuwDocumentOrders")]->setEnabled(false);
    fill(cmb[QStringLiteral("Kortingberekening")], kKortingberekening);
    // As long as view_ has no lists, read starts from SettingsView::opened(). From here on view_
    // is the base that later reads copy.
    view_ = read();
    RefreshParameters();
}

// Clearing the flag lets the next activation fill the lists and load again.
bool FrmParametersOrders_en_Facturatie::Form_Unload()
{
    mblnGeactiveerd = false;
    return true;
}

// The load works on a copy of what the window shows now, so a value it does not reach keeps its
// present state. If it breaks off halfway, the part already read into v is shown all the same.
void FrmParametersOrders_en_Facturatie::RefreshParameters()
{
    SettingsView v = read();
    try {
        db::Connection c(core::g.gstrConnection);
        // A function set in installedPrinters takes the place of the system's own printer list.
        load(c, v, core::g.glngGebruikersID, installedPrinters ? installedPrinters() : ui::installedPrinters());
    } catch (const std::exception&) {
        // the load reports nothing: what could not be read stays as the window had it
    }
    view_ = v;
    // The choices made so far are already part of v. Left in place, they would make the next read
    // treat untouched lists as picked by the user.
    picked_.clear();
    showView(v);
}

// Puts the values in the controls first and then applies the rules between the boxes, which look
// at the new check marks.
void FrmParametersOrders_en_Facturatie::showView(const SettingsView& v)
{
    for (const QString& col : kPositionColumns) {
        const QSignalBlocker b(cmb[col]);
        cmb[col]->setCurrentIndex(v.lists.value(col).index);
    }
    // The loop follows the keys of the view; a column without a box here yields null and is passed
    // over. The texts below work the same way.
    for (auto it = v.flags.cbegin(); it != v.flags.cend(); ++it)
        if (QCheckBox* c = chk.value(it.key()))
            c->setChecked(it.value());
    for (auto it = v.texts.cbegin(); it != v.texts.cend(); ++it)
        if (QLineEdit* e = txt.value(it.key()))
            e->setText(it.value());
    CmbExportformaat->setCurrentIndex(v.exportformaat.index);
    TxtCumulativeDatum->setText(v.cumulativeDatum);
    LblLB_BTWcodes_VerkoopID->setText(v.btwCodeId);
    TxtLB_BTWcode_Verkoop->setText(v.btwCode);
    LblRecupelRekeningenID->setText(v.recupelId);
    TxtRecupelRekeningnr->setText(v.recupelNr);
    {
        // the loaded path stands as stored; only a change of version proposes a folder
        const QSignalBlocker b(CmbRuntime_Access);
        CmbRuntime_Access->setCurrentIndex(v.runtimeAccess.index);
    }
    // CmbRuntime_Access_Change compares with this index, so merely leaving the list after a load
    // does not replace the stored path.
    runtimeShown_ = v.runtimeAccess.index;
    TxtPath_MsAccess->setText(v.pathMsAccess);
    // Without printer entries the boxes stay as they are. An index that is missing from the view
    // shows as no choice.
    if (!v.printerEntries.isEmpty())
        for (int i = 0; i < printers.size(); ++i) {
            fill(printers[i], v.printerEntries);
            printers[i]->setCurrentIndex(v.printerIndex.value(i, -1));
        }
    // the load ran the Access rule before the print boxes were filled: only their states follow
    accessEnabling();
    // This does more than enable: with KasBoeken on it also unchecks MarkAsPaid, so a stored pair
    // with both on appears with KasBoeken alone, and read returns it that way.
    ChkKasBoeken_LostFocus();
    ChkAantalVermenigvuldigd_Click();
}

// Starts from view_, so whatever has no control here keeps its loaded value. A list goes through
// choose only when its index differs or the user picked it. If a list was loaded with index -1 and
// not touched, selected() gives -1 again and the loaded entry stays as it was.
SettingsView FrmParametersOrders_en_Facturatie::read() const
{
    SettingsView v = view_;
    if (v.lists.isEmpty())
        v = SettingsView::opened();
    for (const QString& col : kPositionColumns) {
        const int i = selected(cmb[col]);
        if (i != v.lists[col].index || picked_.contains(cmb[col]))
            v.lists[col].choose(i);
    }
    // Here the loops follow the controls, not the view, so each box and field in the maps is
    // written, disabled ones included.
    for (auto it = chk.cbegin(); it != chk.cend(); ++it)
        v.flags[it.key()] = it.value()->isChecked();
    for (auto it = txt.cbegin(); it != txt.cend(); ++it)
        v.texts[it.key()] = it.value()->text();
    if (selected(CmbExportformaat) != v.exportformaat.index || picked_.contains(CmbExportformaat))
        v.exportformaat.choose(selected(CmbExportformaat));
    v.cumulativeDatum = TxtCumulativeDatum->text();
    v.btwCodeId = LblLB_BTWcodes_VerkoopID->text();
    v.btwCode = TxtLB_BTWcode_Verkoop->text();
    v.recupelId = LblRecupelRekeningenID->text();
    v.recupelNr = TxtRecupelRekeningnr->text();
    if (selected(CmbRuntime_Access) != v.runtimeAccess.index || picked_.contains(CmbRuntime_Access))
        v.runtimeAccess.choose(selected(CmbRuntime_Access));
    v.pathMsAccess = TxtPath_MsAccess->text();
    // When no printers were loaded, the boxes say nothing about the stored choice, so printerIndex
    // is left alone.
    if (!v.printerEntries.isEmpty())
        for (int i = 0; i < printers.size(); ++i)
            v.printerIndex[i] = selected(printers[i]);
    return v;
}

// Closes the window only after a save that raised no error. Otherwise the error is shown, the
// result is false and the window stays open with the user's input.
bool FrmParametersOrders_en_Facturatie::CmdOK_Click()
{
    try {
        db::Connection c(core::g.gstrConnection);
        save(c, read(), core::g.glngGebruikersID);
    } catch (const std::exception& e) {
        ui::showError(QStringLiteral("CmdOK_Click"), e);
        return false;
    }
    close();
    return true;
}

// Serves the cancel button and the menu entry alike; save is not called.
void FrmParametersOrders_en_Facturatie::CmdCancel_Click()
{
    close();
}

// Runs on a click and again when the box loses the focus. Turning Access on clears PrintFaxnr
// before accessEnabling locks it; TitelsInBox and TransportBlok are locked as well but keep their
// check marks.
void FrmParametersOrders_en_Facturatie::ChkUseAccess_Click()
{
    if (chk[QStringLiteral("UseAccess")]->isChecked())
        chk[QStringLiteral("PrintFaxnr")]->setChecked(false);
    accessEnabling();
}

// Changes only what is enabled, never a value, which is why showView can use it on freshly loaded
// settings. Preview, version and path go with Access; the margins and the three print boxes go
// with printing without it.
void FrmParametersOrders_en_Facturatie::accessEnabling()
{
    const bool on = chk[QStringLiteral("UseAccess")]->isChecked();
    chk[QStringLiteral("Preview_Invoice")]->setEnabled(on);
    CmbRuntime_Access->setEnabled(on);
    TxtPath_MsAccess->setEnabled(on);
    txt[QStringLiteral("TopMargin")]->setEnabled(!on);
    txt[QStringLiteral("BottomMargin")]->setEnabled(!on);
    for (const char* c : {"PrintFaxnr", "TitelsInBox", "TransportBlok"})
        chk[QString::fromLatin1(c)]->setEnabled(!on);
}

// Booking payments to the cash book excludes marking them as paid. Turning KasBoeken off unlocks
// MarkAsPaid again but does not bring back an earlier check mark. For the user this takes effect
// when KasBoeken loses the focus, not at the click.
void FrmParametersOrders_en_Facturatie::ChkKasBoeken_LostFocus()
{
    QCheckBox* paid = chk[QStringLiteral("MarkAsPaid")];
    if (chk[QStringLiteral("KasBoeken")]->isChecked()) {
        paid->setChecked(false);
        paid->setEnabled(false);
    } else {
        paid->setEnabled(true);
    }
}

// Only locks or unlocks the two descriptions. Their texts stay when the box is turned off, and
// read still returns them.
void FrmParametersOrders_en_Facturatie::ChkAantalVermenigvuldigd_Click()
{
    const bool on = chk[QStringLiteral("AantalVermenigvuldigd")]->isChecked();
    txt[QStringLiteral("TekstAantal1")]->setEnabled(on);
    txt[QStringLiteral("TekstAantal2")]->setEnabled(on);
}

// Called for each change of the text and once more when the list loses the focus. Suppose index 1
// was shown and the user picks 2: runtimeShown_ becomes 2 and the path is replaced, and on leaving
// the list 2 equals 2, so a path typed meanwhile stays. Half-typed text gives -1 and changes
// nothing.
void FrmParametersOrders_en_Facturatie::CmbRuntime_Access_Change()
{
    // a typed path stays unless the version itself changes
    const int i = selected(CmbRuntime_Access);
    if (i < 0 || i == runtimeShown_)
        return;
    runtimeShown_ = i;
    TxtPath_MsAccess->setText(accessFolder(i));
}

// Finds the key for the typed code and puts it in the hidden label. Text not changed since the
// field got the focus passes without a lookup, and an empty field clears the key. An unknown code
// gives a message and false; a database error is shown but returns true.
bool FrmParametersOrders_en_Facturatie::TxtLB_BTWcode_Verkoop_Validate()
{
    if (!btwChanged_)
        return true;
    if (TxtLB_BTWcode_Verkoop->text().isEmpty()) {
        LblLB_BTWcodes_VerkoopID->clear();
        return true;
    }
    // The lookup uses the code in capitals, and the field is rewritten to match, so "a1" becomes
    // "A1" on screen as well.
    const QString code = TxtLB_BTWcode_Verkoop->text().toUpper();
    if (code != TxtLB_BTWcode_Verkoop->text())
        TxtLB_BTWcode_Verkoop->setText(code);
    try {
        db::Connection c(core::g.gstrConnection);
        const auto id = lookupSalesVatCode(c, code);
        if (!id) {
            ui::notDefined(QStringLiteral("BTW-code verkoop"));
            return false;
        }
        LblLB_BTWcodes_VerkoopID->setText(QString::number(*id));
    } catch (const std::exception& e) {
        ui::showError(QStringLiteral("TxtLB_BTWcode_Verkoop_Validate"), e);
    }
    return true;
}

// Works like the check of the VAT code, except that an empty field is dealt with before the
// changed flag, so it clears the key even when nothing was typed.
bool FrmParametersOrders_en_Facturatie::TxtRecupelRekeningnr_Validate()
{
    if (TxtRecupelRekeningnr->text().isEmpty()) {
        LblRecupelRekeningenID->clear();
        return true;
    }
    if (!recupelChanged_)
        return true;
    // Brings the number to the account length in the globals with "0" as filler, so a shortened
    // entry is looked up, and shown, at full length.
    const QString nr = core::Padr(TxtRecupelRekeningnr->text(), core::g.gintLengteRekeningnr, QStringLiteral("0"));
    if (nr != TxtRecupelRekeningnr->text())
        TxtRecupelRekeningnr->setText(nr);
    try {
        db::Connection c(core::g.gstrConnection);
        const auto id = lookupAccount(c, nr);
        if (!id) {
            ui::notDefined(QStringLiteral("Rek.nr Recupel"));
            return false;
        }
        LblRecupelRekeningenID->setText(QString::number(*id));
    } catch (const std::exception& e) {
        ui::showError(QStringLiteral("TxtRecupelRekeningnr_Validate"), e);
    }
    return true;
}

// No result or key 0 means that nothing was chosen, and both fields stay as they were. Otherwise
// key and code are set together from one record, so they belong to each other without a lookup.
void FrmParametersOrders_en_Facturatie::CmdKiesBTWcode_Verkoop_Click()
{
    const auto r = masterdata::pickSalesVatCode(this);
    if (!r || r->BTWcodes_VerkoopID == 0)
        return;
    LblLB_BTWcodes_VerkoopID->setText(QString::number(r->BTWcodes_VerkoopID));
    TxtLB_BTWcode_Verkoop->setText(r->BTWcode);
}

void FrmParametersOrders_en_Facturatie::CmdKiesRecupelRekeningnr_Click()
{
    // The number already in the field goes along as the picker's starting point.
    masterdata::AccountPick p;
    p.start = TxtRecupelRekeningnr->text();
    const auto r = masterdata::pickAccount(p);
    if (!r || r->RekeningenID == 0)
        return;
    LblRecupelRekeningenID->setText(QString::number(r->RekeningenID));
    TxtRecupelRekeningnr->setText(r->Rekeningnr);
}

// The date field carries an input mask only while it has the focus. On entry a valid date is
// rewritten in the program's format; text that is no date is offered unchanged.
void FrmParametersOrders_en_Facturatie::datumFocus(bool in)
{
    QLineEdit* e = TxtCumulativeDatum;
    if (in) {
        const QDate d = core::ToDate(db::Value(e->text().trimmed()));
        // Worked out before the mask is set, because Qt forces the text present at that moment
        // through the new mask.
        const QString shown = d.isValid() ? core::FormatDatum(d) : e->text();
        QString mask = core::g.gstrDatumMasker;
        // In a Qt mask "#" would also accept a plus or minus sign, while "0" takes digits only and
        // may stay blank. A mask ##-##-#### thus becomes 00-00-0000;_ with an underscore for each
        // open position.
        mask.replace(QLatin1Char('#'), QLatin1Char('0'));
        e->setInputMask(mask + QStringLiteral(";_"));
        e->setText(shown);
    } else {
        // Read while the mask is still in place. displayText keeps the underscores of a half-typed
        // date, so 1_-02-____ stays as the user saw it; text() would drop them.
        const QString t = e->displayText();
        e->setInputMask(QString());
        e->setText(t);
    }
}

// Ties the focus rules to the widgets registered in the constructor. The event is not swallowed:
// it goes on to the base class in every case.
bool FrmParametersOrders_en_Facturatie::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::FocusIn) {
        // Lowering the flag on entry means that only changes made from then on lead to a lookup in
        // the validation.
        if (o == TxtLB_BTWcode_Verkoop)
            btwChanged_ = false;
        else if (o == TxtRecupelRekeningnr)
            recupelChanged_ = false;
        else if (o == TxtCumulativeDatum)
            datumFocus(true);
    } else if (e->type() == QEvent::FocusOut) {
        // The Access box and the version list have already reacted to the user's action. Running
        // their handlers again leads to the same state, while for KasBoeken this is the moment its
        // rule is applied.
        if (o == chk.value(QStringLiteral("UseAccess")))
            ChkUseAccess_Click();
        else if (o == chk.value(QStringLiteral("KasBoeken")))
            ChkKasBoeken_LostFocus();
        else if (o == CmbRuntime_Access)
            CmbRuntime_Access_Change();
        else if (o == TxtCumulativeDatum)
            datumFocus(false);
    }
    return ui::Form::eventFilter(o, e);
}

} // namespace orders
