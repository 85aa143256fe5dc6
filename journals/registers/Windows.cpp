/*
 * Contains the selection and report windows for the purchase history and the quantity lines, and
 * the window that deletes quantity lines. A selection window fills its fields on activation and
 * keeps a flag so that this is not repeated. Its OK handler copies the choices into the public
 * fields of a new report window and shows it; on activation that window builds its query and
 * report from those fields, so they must be set before it is shown. The deletion window makes no
 * report but counts the lines, asks for confirmation and then deletes. In the quantity windows
 * mintVerkoopInkoopboek chooses the journal, with 0 for sales.
 */
#include "journals/registers/Windows.h"

#include "journals/registers/Quantities.h"
#include "platform/ui/Commands.h"

#include "core/Connections.h"
#include "core/Globals.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/ui/DateField.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Errors.h"
#include "platform/ui/Format.h"
#include "reportdefs/crAantallen.h"
#include "reportdefs/crHistoriek.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QVBoxLayout>

namespace registers {

namespace {

// A maxLength of 0 sets no limit and leaves the default of QLineEdit in force.
QLineEdit* edit(QWidget* parent, const char* name, int maxLength = 0, const QString& text = {})
{
    auto* e = new QLineEdit(text, parent);
    e->setObjectName(QString::fromLatin1(name));
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    return e;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

// Menu "&Afsluiten", the OK and Annuleren buttons under `body`, a status bar nothing fills.
void frame(ui::Form* w, QLayout* body, QPushButton* ok, QPushButton* cancel)
{
    auto* v = new QVBoxLayout(w);
    auto* menu = new QMenuBar(w);
    QAction* afsluiten = menu->addAction(QStringLiteral("&Afsluiten"));
    afsluiten->setObjectName(QStringLiteral("MnuAfsluiten"));
    QObject::connect(afsluiten, &QAction::triggered, w, [w] { w->close(); });
    v->setMenuBar(menu);
    v->addLayout(body);
    auto* b = new QHBoxLayout;
    b->addStretch(1);
    b->addWidget(ok);
    b->addWidget(cancel);
    v->addLayout(b);
    auto* status = new QStatusBar(w);
    status->setObjectName(QStringLiteral("StatusBar1"));
    v->addWidget(status);
    QObject::connect(cancel, &QPushButton::clicked, w, [w] { w->close(); });
    // Lets the user leave a field with invalid contents by clicking Annuleren, without its
    // validation holding the focus.
    ui::setCausesValidation(cancel, false);
}

// State and colour are changed together. The style sheet fixes the background, so calling
// setEnabled alone on such a field would leave the old colour.
void enable(QLineEdit* e, bool on)
{
    e->setEnabled(on);
    e->setStyleSheet(on ? QStringLiteral("background-color: rgb(255,255,255)") : QStringLiteral("background-color: rgb(192,192,192)"));
}

// Gives no value for blank text, for text with other characters such as "12a" and for numbers
// outside the qint32 range. Spaces around the number are allowed, so " 42 " gives 42.
std::optional<qint32> whole(const QString& t)
{
    bool ok = false;
    const qint32 n = t.trimmed().toInt(&ok);
    return ok ? std::optional<qint32>(n) : std::nullopt;
}

// Turns the month mask of the settings into a Qt input mask. In Qt a # also accepts a plus or
// minus sign, so it is replaced by 0, which takes digits only. A mask ##/#### would become
// 00/0000;_ where the underscore marks the empty positions.
void monthField(QLineEdit* box)
{
    QString m = core::g.gstrMaandMasker;
    m.replace(QLatin1Char('#'), QLatin1Char('0'));
    box->setInputMask(m + QStringLiteral(";_"));
    // The ui:: prefix is needed: without it the function would call itself.
    ui::monthField(box);
}

} // namespace

// ---------------------------------------------------------------- deletion of quantity lines

FrmAantallenSchrappen::FrmAantallenSchrappen(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("FrmAantallenSchrappen"));
    setWindowTitle(QStringLiteral("Aantallen schrappen"));
    // Qt deletes the window when it closes, so it has to be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    UpDown1 = new QSpinBox(this);
    UpDown1->setObjectName(QStringLiteral("UpDown1"));
    // A wide range for the time being; Form_Activate narrows it to the years that exist.
    UpDown1->setRange(0, 9999);
    TxtVanFactuurnr = edit(this, "TxtVanFactuurnr", 8);
    TxtTotFactuurnr = edit(this, "TxtTotFactuurnr", 8);
    CmdOK = button(this, "CmdOK", QStringLiteral("&OK"));
    CmdCancel = button(this, "CmdCancel", QStringLiteral("A&nnuleren"));
    auto* f = new QFormLayout;
    f->addRow(QStringLiteral("Boekjaar:"), UpDown1);
    f->addRow(QStringLiteral("Van factuurnr:"), TxtVanFactuurnr);
    f->addRow(QStringLiteral("Tot factuurnr:"), TxtTotFactuurnr);
    frame(this, f, CmdOK, CmdCancel);
    connect(CmdOK, &QPushButton::clicked, this, [this] { CmdOK_Click(); });
}

// Prepares the window once. After an error the flag stays false, so the next activation tries
// again.
void FrmAantallenSchrappen::Form_Activate()
{
    if (mblnGeactiveerd)
        return;
    try {
        db::Connection c = core::OpenDossier();
        // The sorting matters: the first row supplies the lowest year and the last row the
        // highest.
        db::Recordset rs = c.query(QStringLiteral("SELECT BoekjarenID, Boekjaar, Afgesloten FROM Boekjaren ORDER BY Boekjaar"));
        if (rs.eof()) {
            ui::msgBox(QStringLiteral("Er is geen enkel boekjaar gedefinieerd"), ui::Buttons::OK, ui::Icon::Critical,
                       QStringLiteral("Aantallen schrappen"));
            // Without a financial year there is nothing to choose, so OK is blocked. The flag is
            // still set below, so the message comes only once.
            CmdOK->setEnabled(false);
        } else {
            // Read before moveLast, which leaves the first row. With years 2019 to 2024 the range
            // becomes 2019 to 2024.
            const int first = rs.value(1).toInt();
            rs.moveLast();
            UpDown1->setRange(first, rs.value(1).toInt());
            // The range must be set first, because QSpinBox moves a value outside it to the
            // nearest end.
            UpDown1->setValue(core::g.gintBoekjaar);
        }
        mblnGeactiveerd = true;
    } catch (const std::exception& e) {
        ui::showError(QStringLiteral("Form_Activate"), e);
    }
}

// Goes from refusal to count, question and deletion, and each stage can end the handler. The same
// question object v is used for the count and the deletion, so the user confirms the selection
// that is carried out.
void FrmAantallenSchrappen::CmdOK_Click()
{
    SchrapVraag v;
    v.boek = mintVerkoopInkoopboek == 0 ? Boek::Verkoop : Boek::Inkoop;
    v.boekjaar = UpDown1->value();
    v.vanFactuurnr = TxtVanFactuurnr->text();
    v.totFactuurnr = TxtTotFactuurnr->text();
    const QString weigering = SchrapWeigering(v);
    // An empty text means there is no objection. The beginning of the refusal also decides the
    // focus: a text starting with "Van" leads to the first number field, any other to the second.
    // Changing the wording of the refusals can therefore change the focus.
    if (!weigering.isEmpty()) {
        ui::msgBox(weigering, ui::Buttons::OK, ui::Icon::Information, QStringLiteral("Schrappen aantallen"));
        (weigering.startsWith(QLatin1String("Van")) ? TxtVanFactuurnr : TxtTotFactuurnr)->setFocus();
        return;
    }
    QString vraag;
    // The connection exists only within this block, so it is closed again before the question
    // waits for an answer.
    try {
        db::Connection c = core::OpenDossier();
        vraag = SchrapVraagTekst(v, TelSchrappen(c, v));
    } catch (const std::exception& e) {
        ui::showError(QStringLiteral("CmdOK_Click"), e);
        return;
    }
    // The second button is the default, so that pressing Enter without reading does not delete
    // anything.
    if (ui::msgBox(vraag, ui::Buttons::YesNo, ui::Icon::Question, QStringLiteral("Schrappen aantallen"), ui::DefaultButton::Second)
        != ui::Answer::Yes)
        return;
    try {
        // The numbers in the message come from the deletion itself, not from the count made for
        // the question.
        const SchrapResultaat r = SchrapAantallen(core::g.gstrConnection, v);
        ui::msgBox(QStringLiteral("Uitgevoerd: %1 aantallijnen van %2 documenten geschrapt").arg(r.lijnen).arg(r.documenten),
                   ui::Buttons::OK, ui::Icon::Information, QStringLiteral("Aantallen schrappen"));
        // Only a completed deletion closes the window; after an error it stays open with the
        // entered values.
        close();
    } catch (const std::exception& e) {
        ui::showError(QStringLiteral("CmdOK_Click"), e);
    }
}

// ---------------------------------------------------------------- purchase history

FrmInkoopboekHistoriek1::FrmInkoopboekHistoriek1(QWidget* parent) : report::ReportWindow(parent)
{
    setObjectName(QStringLiteral("FrmInkoopboekHistoriek1"));
    setAttribute(Qt::WA_DeleteOnClose);
}

// Query, layout and heading texts are all derived from selectie, so the layout fits the rows the
// query returns.
std::shared_ptr<report::Report> FrmInkoopboekHistoriek1::build()
{
    db::Connection c = core::OpenDossier();
    const Query q = HistoriekQuery(c.dialect(), selectie);
    const QString layout = HistoriekLayout(selectie);
    auto r = std::make_shared<report::Report>(reportdefs::crHistoriek(layout));
    r->setQuery(c, q.sql, q.params);
    r->SetText(report::Definition::DossierText, core::g.gstrDossiernaam);
    r->SetText(QStringLiteral("TxtSubtitel"), selectie.subtitel);
    const bool nummers = selectie.orde == HistoriekOrde::Factuurnummer;
    // The two range texts show invoice numbers when the report is ordered by them, and dates in
    // the other orders.
    if (nummers) {
        // A bound of 0 means none was given and is printed as the end of the range. Bounds 0 and
        // 250 appear as 1 and 250.
        r->SetText(QStringLiteral("Text14"), QString::number(selectie.vanFactuurnr != 0 ? selectie.vanFactuurnr : 1));
        r->SetText(QStringLiteral("Text15"), QString::number(selectie.totFactuurnr != 0 ? selectie.totFactuurnr : 99999999));
    } else {
        // Without a date selection the first text stays empty and the second says that all
        // invoices are included.
        r->SetText(QStringLiteral("Text14"), selectie.selectieDatum ? ui::formatDate(selectie.vanDatum) : QString());
        r->SetText(QStringLiteral("Text15"), selectie.selectieDatum ? ui::formatDate(selectie.totDatum) : QStringLiteral("Alle facturen"));
    }
    return r;
}

void FrmInkoopboekHistoriek1::Form_Activate()
{
    showBuilt([this] { return build(); });
}

FrmInkoopboekHistoriek0::FrmInkoopboekHistoriek0(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("FrmInkoopboekHistoriek0"));
    setWindowTitle(QStringLiteral("Historiek inkoopboek"));
    setAttribute(Qt::WA_DeleteOnClose);
    CmbSortering = new QComboBox(this);
    CmbSortering->setObjectName(QStringLiteral("CmbSortering"));
    TxtVanNaam = edit(this, "TxtVanNaam", 50);
    // The end fields start with a high value and the number range runs from 1 to 99999, the
    // largest number that fits in five positions.
    TxtTotNaam = edit(this, "TxtTotNaam", 50, QStringLiteral("Z"));
    TxtVanRefnr = edit(this, "TxtVanRefnr", 5, QStringLiteral("1"));
    TxtTotRefnr = edit(this, "TxtTotRefnr", 5, QStringLiteral("99999"));
    CmbLand = new QComboBox(this);
    CmbLand->setObjectName(QStringLiteral("CmbLand"));
    TxtVanArtikelcode = edit(this, "TxtVanArtikelcode");
    TxtTotArtikelcode = edit(this, "TxtTotArtikelcode", 0, QStringLiteral("Z"));
    TxtVanVolgnr = edit(this, "TxtVanVolgnr");
    TxtTotVolgnr = edit(this, "TxtTotVolgnr");
    ChkDatum = new QCheckBox(this);
    ChkDatum->setObjectName(QStringLiteral("ChkDatum"));
    TxtVanDatum = edit(this, "TxtVanDatum");
    TxtTotDatum = edit(this, "TxtTotDatum");
    ui::dateField(TxtVanDatum);
    ui::dateField(TxtTotDatum);
    CmbSorteringMain = new QComboBox(this);
    CmbSorteringMain->setObjectName(QStringLiteral("CmbSorteringMain"));
    ChkGetotaliseerd = new QCheckBox(this);
    ChkGetotaliseerd->setObjectName(QStringLiteral("ChkGetotaliseerd"));
    TxtSubtitel = edit(this, "TxtSubtitel");
    CmdOK = button(this, "CmdOK", QStringLiteral("&OK"));
    CmdCancel = button(this, "CmdCancel", QStringLiteral("A&nnuleren"));
    LblInfo5 = new QLabel(QStringLiteral("Van artikelcode:"), this);
    LblInfo6 = new QLabel(QStringLiteral("Tot artikelcode:"), this);

    // Two columns of selections, so that the window fits a laptop screen's height.
    auto* body = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    body->addLayout(left);
    body->addLayout(right);
    QVBoxLayout* column = left;
    // Captures column by reference, so new boxes go to the left side until column is pointed to
    // the right one further down.
    auto group = [&](const QString& caption) {
        auto* g = new QGroupBox(caption, this);
        auto* f = new QFormLayout(g);
        column->addWidget(g);
        return f;
    };
    QFormLayout* lev = group(QStringLiteral(" Selectie op leveranciers : "));
    lev->addRow(QStringLiteral("Bereik op:"), CmbSortering);
    lev->addRow(QStringLiteral("Van naam:"), TxtVanNaam);
    lev->addRow(QStringLiteral("Tot naam:"), TxtTotNaam);
    lev->addRow(QStringLiteral("Van nummer:"), TxtVanRefnr);
    lev->addRow(QStringLiteral("Tot nummer:"), TxtTotRefnr);
    lev->addRow(QStringLiteral("Land:"), CmbLand);
    QFormLayout* art = group(QStringLiteral(" Selectie op artikels: "));
    art->addRow(LblInfo5, TxtVanArtikelcode);
    art->addRow(LblInfo6, TxtTotArtikelcode);
    left->addStretch(1);
    column = right;
    QFormLayout* fac = group(QStringLiteral(" Selectie op facturen: "));
    fac->addRow(QStringLiteral("Van factuurnummer:"), TxtVanVolgnr);
    fac->addRow(QStringLiteral("Tot factuurnummer:"), TxtTotVolgnr);
    fac->addRow(QStringLiteral("Selectie op datum:"), ChkDatum);
    fac->addRow(QStringLiteral("Van datum:"), TxtVanDatum);
    fac->addRow(QStringLiteral("Tot datum:"), TxtTotDatum);
    QFormLayout* orde = group(QString());
    orde->addRow(QStringLiteral("Rangschikking:"), CmbSorteringMain);
    orde->addRow(QStringLiteral("Getotaliseerd:"), ChkGetotaliseerd);
    QFormLayout* sub = group(QString());
    sub->addRow(QStringLiteral("Subtitel op rapport:"), TxtSubtitel);
    right->addStretch(1);
    frame(this, body, CmdOK, CmdCancel);
    // Matches the unticked date box. The toggled signal comes only on a change, so the starting
    // state has to be set by hand.
    enable(TxtVanDatum, false);
    enable(TxtTotDatum, false);

    connect(CmdOK, &QPushButton::clicked, this, [this] { CmdOK_Click(); });
    connect(CmbSortering, &QComboBox::currentIndexChanged, this, [this] { CmbSortering_Click(); });
    connect(CmbSorteringMain, &QComboBox::currentIndexChanged, this, [this] { CmbSorteringMain_Click(); });
    connect(ChkDatum, &QCheckBox::toggled, this, [this] { ChkDatum_Click(); });
}

// Fills the lists on the first activation only; later ones leave the user's choices alone.
void FrmInkoopboekHistoriek0::Form_Activate()
{
    if (mblnGevuld)
        return;
    // The order of these items must equal that of HistoriekOrde, because CmdOK_Click converts the
    // index directly to that type.
    CmbSorteringMain->addItems({QStringLiteral("Artikel"), QStringLiteral("Omschrijving"), QStringLiteral("Leverancier"),
                                QStringLiteral("Factuurnummer"), QStringLiteral("Datum")});
    CmbSortering->addItems({QStringLiteral("Naam"), QStringLiteral("Nummer")});
    CmbSortering->setCurrentIndex(0);
    // Called directly because setCurrentIndex gives no signal when the index is already 0, as it
    // is once items were added to an empty list.
    CmbSortering_Click();
    CmbSorteringMain_Click();
    // Set before the countries are read. If that query fails, a later activation does not add the
    // items of both lists a second time.
    mblnGevuld = true;
    try {
        // Carries id 0, which CmdOK_Click takes as no selection on country.
        CmbLand->addItem(QStringLiteral("Alle landen"), 0);
        db::Connection c = core::OpenDossier();
        for (db::Recordset rs = c.query(QStringLiteral("SELECT LandenID, LandCode, Naam FROM Landen ORDER BY Naam")); !rs.eof(); rs.moveNext())
            CmbLand->addItem(rs.value(2).isNullOrEmpty() ? QString() : rs.value(2).toString(), qint32(rs.value(0).toLong()));
    } catch (const std::exception& e) {
        ui::showError(QStringLiteral("Form_Activate"), e);
    }
    // Comes after the try block, so that the first entry is selected and the dates are filled even
    // if the countries could not be read.
    CmbLand->setCurrentIndex(0);
    TxtVanDatum->setText(ui::formatDate(core::g.gdteEersteBoekmaand));
    TxtTotDatum->setText(ui::formatDate(core::g.gdteDatum));
    CmdOK->setFocus();
}

// Only one pair of fields is open at a time, names for index 0 and numbers otherwise. CmdOK_Click
// reads the pair that belongs to the same index.
void FrmInkoopboekHistoriek0::CmbSortering_Click()
{
    const bool naam = CmbSortering->currentIndex() == 0;
    enable(TxtVanNaam, naam);
    enable(TxtTotNaam, naam);
    enable(TxtVanRefnr, !naam);
    enable(TxtTotRefnr, !naam);
    (naam ? TxtVanNaam : TxtVanRefnr)->setFocus();
}

void FrmInkoopboekHistoriek0::CmbSorteringMain_Click()
{
    const int i = CmbSorteringMain->currentIndex();
    // In the order by description the first article field holds a description text instead of a
    // code. Its label changes along, and the end field is closed because there is no range then.
    const bool omschrijving = i == int(HistoriekOrde::Omschrijving);
    LblInfo5->setText(omschrijving ? QStringLiteral("Omschrijving:") : QStringLiteral("Van artikelcode:"));
    LblInfo6->setText(omschrijving ? QString() : QStringLiteral("Tot artikelcode:"));
    enable(TxtTotArtikelcode, !omschrijving);
    if (i == int(HistoriekOrde::Factuurnummer) || i == int(HistoriekOrde::Datum)) {
        // The tick is removed before the box is disabled, since CmdOK_Click reads the tick without
        // looking whether the box is enabled.
        ChkGetotaliseerd->setChecked(false);
        ChkGetotaliseerd->setEnabled(false);
    } else {
        ChkGetotaliseerd->setEnabled(true);
    }
    // Choosing the order by date switches the date selection on. Choosing another order afterwards
    // does not switch it off.
    if (i == int(HistoriekOrde::Datum)) {
        ChkDatum->setEnabled(true);
        ChkDatum->setChecked(true);
        // Needed when the box was already ticked, since setChecked then gives no signal.
        ChkDatum_Click();
    }
}

void FrmInkoopboekHistoriek0::ChkDatum_Click()
{
    enable(TxtVanDatum, ChkDatum->isChecked());
    enable(TxtTotDatum, ChkDatum->isChecked());
}

// Gathers the selection and opens the report in a new window. It returns nullptr after refused
// input, and this window stays open in either case so that another selection can be made.
FrmInkoopboekHistoriek1* FrmInkoopboekHistoriek0::CmdOK_Click()
{
    HistoriekSelectie s;
    // An index of -1, as in a list without items, is treated as the first order.
    s.orde = HistoriekOrde(std::max(0, CmbSorteringMain->currentIndex()));
    // In this order the first article field is the search text, so it may not be empty; in the
    // other orders it may.
    if (s.orde == HistoriekOrde::Omschrijving && TxtVanArtikelcode->text().isEmpty()) {
        ui::msgBox(QStringLiteral("Omschrijving: niet leeg"), ui::Buttons::OK, ui::Icon::Information, QString());
        TxtVanArtikelcode->setFocus();
        return nullptr;
    }
    try {
        s.vanArtikelcode = TxtVanArtikelcode->text();
        s.totArtikelcode = TxtTotArtikelcode->text();
        s.getotaliseerd = ChkGetotaliseerd->isChecked();
        s.opNummer = CmbSortering->currentIndex() != 0;
        if (s.opNummer) {
            const auto van = whole(TxtVanRefnr->text()), tot = whole(TxtTotRefnr->text());
            // Thrown inside the try block so that wrong input takes the same way out as a database
            // error: a message and nullptr.
            if (!van || !tot)
                throw db::Error(13, QStringLiteral("Leveranciersnummer: een geheel getal"));
            s.vanRefnr = *van;
            s.totRefnr = *tot;
        } else {
            s.vanNaam = TxtVanNaam->text();
            s.totNaam = TxtTotNaam->text();
        }
        // Id 0 skips the query and leaves the country code as it was. Otherwise the id is
        // translated into the country code, which is what the selection works with.
        if (const qint32 id = CmbLand->currentData().toInt()) {
            db::Connection c = core::OpenDossier();
            const db::Value code = c.scalar(QStringLiteral("SELECT LandCode FROM Landen WHERE LandenID = ?"), {id});
            s.landCode = code.isNullOrEmpty() ? QString() : code.toString();
        }
        // Handles both invoice numbers in the same way. An empty box keeps the default bound of
        // the selection, while text that is not a whole number is refused.
        for (auto [box, out] : {std::pair{TxtVanVolgnr, &s.vanFactuurnr}, std::pair{TxtTotVolgnr, &s.totFactuurnr}})
            if (!box->text().isEmpty()) {
                const auto n = whole(box->text());
                if (!n)
                    throw db::Error(13, QStringLiteral("Factuurnummer: een geheel getal"));
                *out = *n;
            }
        s.selectieDatum = ChkDatum->isChecked();
        // The dates are only read when the box is ticked, so contents of the disabled fields
        // cannot stop the report.
        if (s.selectieDatum) {
            s.vanDatum = ui::parseDate(TxtVanDatum->text());
            s.totDatum = ui::parseDate(TxtTotDatum->text());
            if (!s.vanDatum.isValid() || !s.totDatum.isValid())
                throw db::Error(13, QStringLiteral("Datum: geen geldige datum"));
        }
        s.subtitel = TxtSubtitel->text();
    } catch (const std::exception& e) {
        ui::showError(QStringLiteral("CmdOK_Click"), e);
        return nullptr;
    }
    // Has no parent, so it can stay open after this window is closed, and it deletes itself on
    // closing. The returned pointer is valid only until then.
    auto* v = new FrmInkoopboekHistoriek1;
    // Must precede showNew, because the report is built from selectie when the window is
    // activated.
    v->selectie = s;
    ui::showNew(v);
    return v;
}

// ---------------------------------------------------------------- quantity printouts

AantallenViewer::AantallenViewer(AantallenSoort soort, QWidget* parent) : report::ReportWindow(parent), soort_(soort)
{
    // The names pair up with those of the dialogs: 0 and 1 per invoice, 2 and 3 per party, 4 and 5
    // per account.
    setObjectName(soort == AantallenSoort::PerFactuur  ? QStringLiteral("FrmAantallenAfdrukken1")
                  : soort == AantallenSoort::PerPartij ? QStringLiteral("FrmAantallenAfdrukken3")
                                                       : QStringLiteral("FrmAantallenAfdrukken5"));
    setAttribute(Qt::WA_DeleteOnClose);
}

std::shared_ptr<report::Report> AantallenViewer::build()
{
    // The months are checked here and not in the dialog. A text that gives no period ends the
    // build with an error instead of a report.
    const auto periode = Periode(mstrVanMaand, mstrTotMaand);
    if (!periode)
        throw db::Error(13, QStringLiteral("Maand: geen geldige maand"));
    AantallenSelectie s;
    s.verkoop = mintVerkoopInkoopboek == 0;
    s.van = periode->first;
    s.tot = periode->second;
    s.aantallenCodesID = mlngAantallenCodesID;
    s.bereik = bereik;
    s.vanNaam = mstrVanNaam;
    s.totNaam = mstrTotNaam;
    s.vanRefnr = mlngVanRefnr;
    s.totRefnr = mlngTotRefnr;
    db::Connection c = core::OpenDossier();
    Query q;
    report::Definition def;
    QString titel;
    // Each kind sets query, layout and title together. A new kind needs all three, or the report
    // would be made with an empty query or definition.
    switch (soort_) {
    case AantallenSoort::PerFactuur:
        q = AantallenFactuurQuery(c.dialect(), s);
        def = reportdefs::crAantallenFactuur();
        titel = s.verkoop ? QStringLiteral("Aantallen per verkoopfactuur") : QStringLiteral("Aantallen per inkoopfactuur");
        break;
    case AantallenSoort::PerPartij:
        q = AantallenPartijQuery(c.dialect(), s);
        def = reportdefs::crAantallenKlant();
        titel = s.verkoop ? QStringLiteral("Aantallen per klant") : QStringLiteral("Aantallen per leverancier");
        break;
    case AantallenSoort::PerRekening:
        q = AantallenRekeningQuery(c.dialect(), s);
        def = reportdefs::crAantallenRekeningnr();
        titel = s.verkoop ? QStringLiteral("Aantallen per klant") : QStringLiteral("Aantallen per leverancier");
        break;
    }
    auto r = std::make_shared<report::Report>(def);
    // Hides the detail section only. The query stays the same, so the report still receives every
    // row.
    if (mblnTotaliseer)
        r->setSuppress(report::SectionKind::Details, true);
    r->setQuery(c, q.sql, q.params);
    // The subreport works on the rows of the main report and not on a query of its own, so this
    // has to follow setQuery.
    if (soort_ == AantallenSoort::PerPartij)
        r->OpenSubreport(QStringLiteral("crAantallenCodesGrouped")).setRows(r->sharedRows());
    r->SetText(report::Definition::TitleText, titel);
    r->SetText(report::Definition::DossierText, core::g.gstrDossiernaam);
    r->SetText(QStringLiteral("Periode"), QStringLiteral("Periode van %1 tot %2").arg(mstrVanMaand, mstrTotMaand));
    return r;
}

void AantallenViewer::Form_Activate()
{
    showBuilt([this] { return build(); });
}

// Builds one dialog for three kinds, and some fields are made only for certain kinds. The range on
// name or number exists per party, the totals box is absent per invoice, and the list of codes is
// absent per account. The other methods test these pointers before using them.
AantallenDialog::AantallenDialog(AantallenSoort soort, QWidget* parent) : ui::Form(parent), soort_(soort)
{
    setAttribute(Qt::WA_DeleteOnClose);
    switch (soort) {
    case AantallenSoort::PerFactuur:
        setObjectName(QStringLiteral("FrmAantallenAfdrukken0"));
        setWindowTitle(QStringLiteral("Aantallen Afdrukken"));
        break;
    case AantallenSoort::PerPartij:
        setObjectName(QStringLiteral("FrmAantallenAfdrukken2"));
        setWindowTitle(QStringLiteral("Aantallen Afdrukken"));
        break;
    case AantallenSoort::PerRekening:
        setObjectName(QStringLiteral("FrmAantallenAfdrukken4"));
        setWindowTitle(QStringLiteral("Aantallen per rekeningnr Afdrukken"));
        break;
    }
    TxtVanMaand = edit(this, "TxtVanMaand");
    TxtTotMaand = edit(this, "TxtTotMaand");
    CmdOK = button(this, "CmdOK", QStringLiteral("&OK"));
    CmdCancel = button(this, "CmdCancel", QStringLiteral("A&nnuleren"));
    auto* body = new QVBoxLayout;
    if (soort == AantallenSoort::PerPartij) {
        auto* g = new QGroupBox(this);
        auto* f = new QFormLayout(g);
        CmbSortering = new QComboBox(this);
        CmbSortering->setObjectName(QStringLiteral("CmbSortering"));
        TxtVanNaam = edit(this, "TxtVanNaam", 50);
        TxtTotNaam = edit(this, "TxtTotNaam", 50);
        TxtVanRefnr = edit(this, "TxtVanRefnr", 5);
        TxtTotRefnr = edit(this, "TxtTotRefnr", 5);
        f->addRow(QStringLiteral("Bereik op :"), CmbSortering);
        f->addRow(QStringLiteral("Van naam:"), TxtVanNaam);
        f->addRow(QStringLiteral("Tot naam:"), TxtTotNaam);
        f->addRow(QStringLiteral("Van nummer:"), TxtVanRefnr);
        f->addRow(QStringLiteral("Tot nummer:"), TxtTotRefnr);
        body->addWidget(g);
        connect(CmbSortering, &QComboBox::currentIndexChanged, this, [this] { CmbSortering_Click(); });
    }
    auto* periode = new QGroupBox(QStringLiteral("Periode "), this);
    auto* pf = new QFormLayout(periode);
    pf->addRow(QStringLiteral("Van maand:"), TxtVanMaand);
    pf->addRow(QStringLiteral("Tot maand:"), TxtTotMaand);
    body->addWidget(periode);
    auto* opties = new QGroupBox(this);
    auto* of = new QFormLayout(opties);
    if (soort != AantallenSoort::PerFactuur) {
        ChkTotaliseer = new QCheckBox(this);
        ChkTotaliseer->setObjectName(QStringLiteral("ChkTotaliseer"));
        of->addRow(QStringLiteral("Getotaliseerd:"), ChkTotaliseer);
    }
    if (soort != AantallenSoort::PerRekening) {
        CmbAantallenCodes = new QComboBox(this);
        CmbAantallenCodes->setObjectName(QStringLiteral("CmbAantallenCodes"));
        of->addRow(QStringLiteral("Soort:"), CmbAantallenCodes);
    }
    body->addWidget(opties);
    frame(this, body, CmdOK, CmdCancel);
    connect(CmdOK, &QPushButton::clicked, this, [this] { CmdOK_Click(); });
}

// Uses the range fields without testing them, so it may only be called for the kind that has them.
// The signal is connected in that branch only, and Form_Activate checks CmbSortering first.
void AantallenDialog::CmbSortering_Click()
{
    const bool naam = CmbSortering->currentIndex() == 0;
    enable(TxtVanNaam, naam);
    enable(TxtTotNaam, naam);
    enable(TxtVanRefnr, !naam);
    enable(TxtTotRefnr, !naam);
    (naam ? TxtVanNaam : TxtVanRefnr)->setFocus();
}

// Prepares the dialog until it has succeeded once. The flag is set at the very end, so after an
// error the next activation goes through the steps again.
void AantallenDialog::Form_Activate()
{
    if (mblnVoorbereid)
        return;
    try {
        // The count keeps a repeated attempt from adding Naam and Nummer twice; the list of codes
        // is cleared for the same reason.
        if (CmbSortering && CmbSortering->count() == 0) {
            CmbSortering->addItems({QStringLiteral("Naam"), QStringLiteral("Nummer")});
            CmbSortering->setCurrentIndex(0);
            CmbSortering_Click();
        }
        // The masks come before the texts, so that the months are fitted into them.
        for (QLineEdit* m : {TxtVanMaand, TxtTotMaand})
            monthField(m);
        TxtVanMaand->setText(ui::formatMonth(core::g.gdteEersteBoekmaand));
        TxtTotMaand->setText(ui::formatMonth(core::g.gdteLaatsteBoekmaand));
        if (CmbAantallenCodes) {
            CmbAantallenCodes->clear();
            // The blank first entry has id 0 and is the starting choice, so no particular code is
            // selected until the user picks one.
            CmbAantallenCodes->addItem(QString(), 0);
            db::Connection c = core::OpenDossier();
            for (db::Recordset rs = c.query(QStringLiteral("SELECT AantallenCodesID, Omschrijving FROM AantallenCodes")); !rs.eof(); rs.moveNext())
                CmbAantallenCodes->addItem(rs.value(1).isNullOrEmpty() ? QString() : rs.value(1).toString(), qint32(rs.value(0).toLong()));
            CmbAantallenCodes->setCurrentIndex(0);
        }
        mblnVoorbereid = true;
    } catch (const std::exception& e) {
        ui::showError(QStringLiteral("Form_Activate"), e);
    }
}

// Returns the report window it opened, or nullptr when the number range is refused. The dialog
// itself stays open.
AantallenViewer* AantallenDialog::CmdOK_Click()
{
    // Remains Geen for the kinds without a range list, and also for a list in which nothing is
    // selected.
    PartijBereik bereik = PartijBereik::Geen;
    qint32 vanRefnr = 0, totRefnr = 0;
    if (CmbSortering) {
        bereik = CmbSortering->currentIndex() == 0 ? PartijBereik::Naam
                 : CmbSortering->currentIndex() == 1 ? PartijBereik::Nummer
                                                     : PartijBereik::Geen;
        if (bereik == PartijBereik::Nummer) {
            // Both numbers are required when the range is on number. With "12" and an empty end
            // field the focus goes to the end field; if the first number is wrong it goes there,
            // even when both are.
            const auto van = whole(TxtVanRefnr->text()), tot = whole(TxtTotRefnr->text());
            if (!van || !tot) {
                ui::msgBox(QStringLiteral("Nummer: niet leeg en numeriek"), ui::Buttons::OK, ui::Icon::Information, QStringLiteral("CmdOK_Click"));
                (van ? TxtTotRefnr : TxtVanRefnr)->setFocus();
                return nullptr;
            }
            vanRefnr = *van;
            totRefnr = *tot;
        }
    }
    auto* v = new AantallenViewer(soort_);
    v->mstrVanMaand = TxtVanMaand->text();
    v->mstrTotMaand = TxtTotMaand->text();
    v->mintVerkoopInkoopboek = mintVerkoopInkoopboek;
    // Kinds without a list of codes pass 0, the same value as the blank entry.
    v->mlngAantallenCodesID = CmbAantallenCodes ? CmbAantallenCodes->currentData().toInt() : 0;
    v->bereik = bereik;
    // Names are passed on only when the range is on name. The numbers below are still 0 unless the
    // range is on number.
    if (bereik == PartijBereik::Naam) {
        v->mstrVanNaam = TxtVanNaam->text();
        v->mstrTotNaam = TxtTotNaam->text();
    }
    v->mlngVanRefnr = vanRefnr;
    v->mlngTotRefnr = totRefnr;
    // The pointer is tested first, because the dialog per invoice has no such box.
    v->mblnTotaliseer = ChkTotaliseer && ChkTotaliseer->isChecked();
    // Comes after all assignments, since activating the window starts build, which reads them.
    ui::showNew(v);
    return v;
}

// Sets the journal right after construction, so that CmdOK_Click can hand it to the report window.
// The dialog is returned without being shown; showing it is left to the caller, and closing it
// deletes it.
AantallenDialog* newAantallenDialog(AantallenSoort soort, int verkoopInkoopboek)
{
    auto* d = new AantallenDialog(soort);
    d->mintVerkoopInkoopboek = verkoopInkoopboek;
    return d;
}

} // namespace registers
