/*
 * Lets the user edit the dossier's default settings: Form_Activate fills the controls from core::g
 * and the parameters table, and CmdOK_Click gathers them into a ParametersRij and stores it. A
 * code field shows its code, keeps the matching id in a hidden label, and has an entry in mFields
 * that ties both to a button, message texts and a mark. Typing a code leads to lookup when the
 * field is left; the button or a key leads to pick. Both write the hidden label, and those ids are
 * what gets saved, not the codes.
 */
#include "shell/FrmParameters.h"

#include "core/Amount.h"
#include "core/Checks.h"
#include "core/Connections.h"
#include "core/Globals.h"
#include "core/Parameters.h"
#include "core/VatCodes.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Errors.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace shell {

namespace {

// Default paths that CmbRuntime_Access_Change writes into TxtPath_MsAccess: kVolledig for combo
// index 0, kRuntime for index 1. The order of the addItem calls in Form_Activate must match this.
const QString kVolledig = QStringLiteral("C:\\Program Files\\Microsoft Office\\Office10");
const QString kRuntime = QStringLiteral("C:\\Program Files\\Common Files\\Microsoft Shared\\Access Runtime\\Office10");

// Gives an id as label text. A null or empty value becomes an empty text and not "0", so an empty
// holder label means that no id is set.
QString idText(const db::Value& v)
{
    return v.isNullOrEmpty() ? QString() : QString::number(v.toLong());
}

} // namespace

// Works in a fixed order: widgets, layout, the mFields table, then the handlers. The table copies
// the widget pointers, so a widget created after its entry would be stored there as null.
FrmParameters::FrmParameters(QWidget* parent) : ui::Form(parent)
{
    setWindowTitle(QStringLiteral("Globale instellingen"));
    auto* menu = new QMenuBar(this);
    MnuAfsluiten = menu->addAction(QStringLiteral("&Afsluiten"));
    auto edit = [this](int maxLength) {
        auto* e = new QLineEdit(this);
        e->setMaxLength(maxLength);
        return e;
    };
    // The holder labels stay hidden and are in no layout; they serve as storage for the ids behind
    // the visible codes. The form is their parent and deletes them.
    auto holder = [this] {
        auto* l = new QLabel(this);
        l->setVisible(false);
        return l;
    };
    TxtBetalingsdagen = edit(4);
    TxtBetalingsvoorwaarde = edit(4);
    TxtRekeningnr_Verkoop = edit(8);
    TxtRekeningnr_Inkoop = edit(8);
    TxtBTWcode_Verkoop = edit(2);
    TxtBTWsysteemCode = edit(2);
    TxtBTWcode_Inkoop = edit(2);
    TxtLengteRekeningnr = edit(4);
    // The list stays empty until Form_Activate fills it, so the current index is -1 up to then.
    CmbRuntime_Access = new QComboBox(this);
    TxtPath_MsAccess = edit(150);
    ChkKostenplaatsRequired = new QCheckBox(this);
    ChkInkoopboekHistoriek = new QCheckBox(this);
    TxtRefnr = edit(7);
    CmdKiesBetalingsvoorwaarde = new QPushButton(QStringLiteral("Kies betalingsvoorwaarde (F6)"), this);
    CmdKiesRekeningnr_Verkoop = new QPushButton(QStringLiteral("Kies rekeningnr (F6)"), this);
    CmdKiesRekeningnr_Inkoop = new QPushButton(QStringLiteral("Kies rekeningnr (F6)"), this);
    CmdKiesBTWcode_Verkoop = new QPushButton(QStringLiteral("Kies BTW-code (F6)"), this);
    CmdKiesCode = new QPushButton(QStringLiteral("Kies BTW-stelsel (F6)"), this);
    CmdKiesBTWcode_Inkoop = new QPushButton(QStringLiteral("Kies BTW-code (F6)"), this);
    CmdKiesKlantRefnr = new QPushButton(QStringLiteral("Kies klantnr (F6)"), this);
    LblBetalingsvoorwaardenID = holder();
    LblRekeningenID_Verkoop = holder();
    LblRekeningenID_Inkoop = holder();
    LblBTWcodes_VerkoopID = holder();
    LblBTWsysteem_InkoopID = holder();
    LblBTWcodes_InkoopID = holder();
    LblKlantenID = holder();
    CmdOK = new QPushButton(QStringLiteral("O&K"), this);
    CmdCancel = new QPushButton(QStringLiteral("A&nnuleren"), this);
    StatusBar1 = new QStatusBar(this);
    Label2 = new QLabel(
        QStringLiteral(" = parameters, voorkeuren. Deze  instellingen worden gebruikt als een bepaald veld op een formulier "
                       "niet is ingevuld.                         bv. op de klantenfiche wordt het veld "
                       "'Betalingsvoorwaarde' niet ingevuld. In dat geval wordt bovenstaande instelling gebruikt om    de "
                       "vervaldag van de verkoopfactuur te berekenen."),
        this);
    Label2->setWordWrap(true);

    auto* grid = new QGridLayout;
    // The row number is taken once, before the caption is added, because adding a widget to that
    // row raises rowCount. Caption and widgets thus share one row, with the widgets from column 1
    // on.
    auto row = [&](const QString& caption, std::initializer_list<QWidget*> widgets) {
        const int r = grid->rowCount();
        grid->addWidget(new QLabel(caption, this), r, 0);
        int col = 1;
        for (QWidget* w : widgets)
            grid->addWidget(w, r, col++);
    };
    row(QStringLiteral("Betalingsvoorwaarde:"), {TxtBetalingsdagen, TxtBetalingsvoorwaarde, CmdKiesBetalingsvoorwaarde});
    row(QStringLiteral("Rekeningnr verkopen:"), {TxtRekeningnr_Verkoop, CmdKiesRekeningnr_Verkoop});
    row(QStringLiteral("Rekeningnr inkopen:"), {TxtRekeningnr_Inkoop, CmdKiesRekeningnr_Inkoop});
    row(QStringLiteral("BTW-code verkoop:"), {TxtBTWcode_Verkoop, CmdKiesBTWcode_Verkoop});
    row(QStringLiteral("BTW stelsel-code inkoop:"), {TxtBTWsysteemCode, CmdKiesCode});
    row(QStringLiteral("BTW-code inkoop:"), {TxtBTWcode_Inkoop, CmdKiesBTWcode_Inkoop});
    row(QStringLiteral("Lengte rekeningnr:"), {TxtLengteRekeningnr});
    row(QStringLiteral("Versie MS-Access:"), {CmbRuntime_Access});
    row(QStringLiteral("Path msaccess.exe:"), {TxtPath_MsAccess});
    row(QStringLiteral("Verplichte kostenplaats:"), {ChkKostenplaatsRequired});
    row(QStringLiteral("Historiek inkoopboek:"), {ChkInkoopboekHistoriek});
    row(QStringLiteral("Klantnr dagontvangsten   (= particulieren)"), {TxtRefnr, CmdKiesKlantRefnr});
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(CmdOK);
    buttons->addWidget(CmdCancel);
    auto* lay = new QVBoxLayout(this);
    lay->setMenuBar(menu);
    // The grid and the button row were made without a parent; addLayout hands them to lay, which
    // itself belongs to the form.
    lay->addLayout(grid);
    lay->addWidget(Label2);
    lay->addLayout(buttons);
    lay->addWidget(StatusBar1);

    // codeField hands out pointers into this vector, so it must not grow or shrink once the
    // handlers below are in use.
    mFields.reserve(7);
    // The entries are filled by position, in the order of the members of CodeField: field, holder,
    // button, kind, not-found text and title, two error titles, and the widget that gets the focus
    // after a pick. The mark is left out and starts as false.
    mFields.push_back({TxtBetalingsvoorwaarde, LblBetalingsvoorwaardenID, CmdKiesBetalingsvoorwaarde,
                       PickField::Betalingsvoorwaarde, ui::notDefinedText(),
                       QStringLiteral("Betalingsvoorwaarde"), QStringLiteral("TxtBetalingsvoorwaarde_Validate"),
                       QStringLiteral("CmdKiesBetalingsvoorwaarde_Click"), TxtRekeningnr_Verkoop});
    mFields.push_back({TxtRekeningnr_Verkoop, LblRekeningenID_Verkoop, CmdKiesRekeningnr_Verkoop,
                       PickField::RekeningVerkoop, ui::notDefinedText(), QStringLiteral("Rek.nr verkoop"),
                       QStringLiteral("TxtRekeningnr_Verkoop_Validate"), QStringLiteral("CmdKiesRekeningnr_Verkoop_Click"),
                       TxtRekeningnr_Inkoop});
    mFields.push_back({TxtRekeningnr_Inkoop, LblRekeningenID_Inkoop, CmdKiesRekeningnr_Inkoop, PickField::RekeningInkoop,
                       ui::notDefinedText(), QStringLiteral("Rek.nr inkoop"),
                       QStringLiteral("TxtRekeningnr_Inkoop_Validate"), QStringLiteral("CmdKiesRekeningnr_Inkoop_Click"),
                       TxtBTWcode_Verkoop});
    mFields.push_back({TxtBTWcode_Verkoop, LblBTWcodes_VerkoopID, CmdKiesBTWcode_Verkoop, PickField::BTWcodeVerkoop,
                       ui::notDefinedText(), QStringLiteral("BTW-code verkoop"),
                       QStringLiteral("TxtBTWcode_Verkoop_Validate"), QStringLiteral("CmdKiesBTWcode_Verkoop_Click"),
                       TxtBTWcode_Inkoop});
    mFields.push_back({TxtBTWsysteemCode, LblBTWsysteem_InkoopID, CmdKiesCode, PickField::BTWsysteem,
                       ui::notDefinedText(), QStringLiteral("Code inkoop"),
                       QStringLiteral("TxtBTWsysteemCode_Validate"), QStringLiteral("CmdKiesCode_Click"), TxtBTWcode_Inkoop});
    mFields.push_back({TxtBTWcode_Inkoop, LblBTWcodes_InkoopID, CmdKiesBTWcode_Inkoop, PickField::BTWcodeInkoop,
                       ui::notDefinedText(), QStringLiteral("BTW-code inkoop"),
                       QStringLiteral("TxtBTWcode_Inkoop_Validate"), QStringLiteral("CmdKiesBTWcode_Inkoop_Click"),
                       TxtLengteRekeningnr});
    // The customer entry has its own not-found text, and a null as its last value: after a pick
    // the focus is not moved on.
    mFields.push_back({TxtRefnr, LblKlantenID, CmdKiesKlantRefnr, PickField::Klant,
                       ui::refnrNotDefinedText(), QStringLiteral("Klant"),
                       QStringLiteral("TxtRefnr_Validate"), QStringLiteral("CmdKiesKlantRefnr_Click"), nullptr});
    for (CodeField& f : mFields) {
        // The handlers capture the field pointer and not the entry; codeField finds the entry
        // again at each call.
        QLineEdit* field = f.field;
        field->installEventFilter(this);
        // textChanged also fires when the program calls setText, not just on typing. Code that
        // fills a field and wants no look-up afterwards must therefore clear the mark after its
        // setText, as Form_Activate and pick do.
        connect(field, &QLineEdit::textChanged, this, [this, field] {
            if (CodeField* cf = codeField(field))
                cf->mark = true;
        });
        ui::onValidate(field, [this, field] { return lookup(field); });
        // A kind without a pick dialog keeps its button visible but disabled.
        f.button->setEnabled(HasParameterPicker(f.kind));
        connect(f.button, &QPushButton::clicked, this, [this, field] { pick(field); });
    }
    TxtBetalingsdagen->installEventFilter(this);
    // The combo box is watched for the loss of focus, which runs CmbRuntime_Access_Change just as
    // a new choice does.
    CmbRuntime_Access->installEventFilter(this);
    ui::onValidate(TxtLengteRekeningnr, [this] { return TxtLengteRekeningnr_Validate(); });
    ui::onValidate(TxtBetalingsdagen, [this] { return TxtBetalingsdagen_Validate(); });
    connect(CmbRuntime_Access, &QComboBox::currentTextChanged, this, [this] { CmbRuntime_Access_Change(); });
    connect(CmdOK, &QPushButton::clicked, this, [this] { CmdOK_Click(); });
    connect(CmdCancel, &QPushButton::clicked, this, [this] { CmdCancel_Click(); });
    // Closes without saving and, unlike CmdCancel_Click, without RefreshList.
    connect(MnuAfsluiten, &QAction::triggered, this, [this] { unload(); });
    // F6, Return and Enter open the pick dialog of the code field that has the focus. The Enter
    // key of the numeric keypad also passes the modifier test, since KeypadModifier is not in the
    // mask.
    ui::onKey(this, [this](int key, Qt::KeyboardModifiers mods) {
        if (mods & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
            return false;
        if (key != Qt::Key_F6 && key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        // Without a focus widget codeField gets a null pointer, which matches no entry, so the key
        // is left alone.
        CodeField* f = codeField(focusWidget());
        if (!f)
            return false;
        // The key counts as handled even when pick does nothing because the kind has no dialog.
        pick(f->field);
        return true;
    });
}

// Finds the entry by the address of its line edit, and gives null for any other object. Callers
// rely on that null to tell code fields from the other controls.
FrmParameters::CodeField* FrmParameters::codeField(QObject* o)
{
    for (CodeField& f : mFields)
        if (f.field == o)
            return &f;
    return nullptr;
}

// Refreshes the globals and the customer for daily receipts, the one code field whose values do
// not come from core::g.
void FrmParameters::RefreshList()
{
    // Runs before Form_Activate copies from core::g, and outside the try: an exception from it is
    // not swallowed here, so Form_Activate can show it.
    core::GlobalsKasmeer();
    try {
        db::Connection c = core::OpenDossier();
        // The LEFT JOIN keeps the parameters row when no customer matches; the id is then read
        // while Refnr is null. Only the first row by ParametersBoekhoudingID is used.
        db::Recordset rs = c.query(QStringLiteral(
            "SELECT ParametersBoekhouding.KlantenID_Dagontvangsten, Klanten.Refnr FROM ParametersBoekhouding LEFT JOIN "
            "Klanten ON ParametersBoekhouding.KlantenID_Dagontvangsten = Klanten.KlantenID "
            "ORDER BY ParametersBoekhouding.ParametersBoekhoudingID"));
        if (rs.eof())
            return;
        const db::Value refnr = rs.value(1);
        const db::Value id = rs.value(0);
        // Number and id are tested apart. With id 12 and no such customer, LblKlantenID becomes
        // "12" and TxtRefnr keeps its text.
        if (!refnr.isNullOrEmpty())
            TxtRefnr->setText(QString::number(refnr.toLong()));
        if (!id.isNullOrEmpty())
            LblKlantenID->setText(idText(id));
    } catch (...) {
        // Each step on its own: a failing one leaves its field as it was.
    }
}

// Loads the form once for each time it is open. Later activations, for instance on return from
// another window, must not overwrite what the user has typed.
void FrmParameters::Form_Activate()
{
    if (mblnLoaded)
        return;
    // Set before the loading starts, so that an activation during it, such as after an error
    // message, does not start a second load. A failed load is not tried again until Form_Unload
    // has reset the flag.
    mblnLoaded = true;
    try {
        RefreshList();
        const auto& g = core::g;
        ChkInkoopboekHistoriek->setChecked(g.gblnInkoopboekHistoriek);
        TxtLengteRekeningnr->setText(QString::number(g.gintLengteRekeningnr));
        TxtBetalingsdagen->setText(QString::number(g.glngBetalingsdagen));
        // The code is set even when its id is null; the label then keeps its text. The fields that
        // go through fill below are skipped as a whole in that case.
        TxtBetalingsvoorwaarde->setText(g.gstrBetalingsvoorwaarde);
        if (!g.gvarBetalingsvoorwaardenID.isNullOrEmpty())
            LblBetalingsvoorwaardenID->setText(idText(g.gvarBetalingsvoorwaardenID));
        // Sets id and code together or neither, so a code never appears here without its id.
        auto fill = [](const db::Value& id, const QString& code, QLabel* holder, QLineEdit* field) {
            if (id.isNullOrEmpty())
                return;
            holder->setText(idText(id));
            field->setText(code);
        };
        fill(g.gvarRekeningenID_Verkoop, g.gstrRekeningnr_Verkoop, LblRekeningenID_Verkoop, TxtRekeningnr_Verkoop);
        fill(g.gvarRekeningenID_Inkoop, g.gstrRekeningnr_Inkoop, LblRekeningenID_Inkoop, TxtRekeningnr_Inkoop);
        fill(g.gvarBTWcodes_VerkoopID, g.gstrBTWcode_Verkoop, LblBTWcodes_VerkoopID, TxtBTWcode_Verkoop);
        fill(g.gvarBTWsysteem_InkoopID, g.gstrBTWsysteemCode, LblBTWsysteem_InkoopID, TxtBTWsysteemCode);
        fill(g.gvarBTWcodes_InkoopID, g.gstrBTWcode_Inkoop, LblBTWcodes_InkoopID, TxtBTWcode_Inkoop);
        {
            // Filling the list changes the current text, which would run CmbRuntime_Access_Change
            // and put a default path over the stored one. The blocker must last until the final
            // setCurrentIndex of this block.
            const QSignalBlocker block(CmbRuntime_Access);
            CmbRuntime_Access->clear();
            CmbRuntime_Access->addItem(QStringLiteral("Volledige Access versie"));
            CmbRuntime_Access->addItem(QStringLiteral("Runtime versie van Access"));
            // Adding the first item to an empty combo box selects it. This undoes that, so that
            // without a parameters row nothing is chosen.
            CmbRuntime_Access->setCurrentIndex(-1);
            db::Connection c = core::OpenDossier();
            db::Recordset rs = c.query(QStringLiteral(
                "SELECT Path_MsAccess, Runtime_Access FROM ParametersBoekhouding ORDER BY ParametersBoekhoudingID"));
            if (!rs.eof()) {
                TxtPath_MsAccess->setText(rs.value(0).toString());
                const db::Value runtime = rs.value(1);
                // Only a stored 0 selects the full version, index 0. Null and any other number,
                // say 1 or -1, select the runtime, index 1.
                CmbRuntime_Access->setCurrentIndex(!runtime.isNullOrEmpty() && runtime.toLong() == 0 ? 0 : 1);
            }
        }
        ChkKostenplaatsRequired->setChecked(g.gblnKostenplaatsRequired);
    } catch (const db::Error& e) {
        ui::showError(QStringLiteral("Form_Activate"), e);
    } catch (const std::exception& e) {
        ui::showError(QStringLiteral("Form_Activate"), e);
    }
    // The setText calls above have set the marks. Clearing them, also after a failed load, keeps
    // an untouched field from being looked up when it is left.
    for (CodeField& f : mFields)
        f.mark = false;
}

// Makes the next activation load everything anew, and never refuses the closing.
bool FrmParameters::Form_Unload()
{
    mblnLoaded = false;
    return true;
}

// Sees the events of the code fields, TxtBetalingsdagen and the combo box. It only reacts to them
// and leaves the result to the base class.
bool FrmParameters::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::FocusIn) {
        // From here on the mark means "changed since the field got the focus"; lookup depends on
        // that.
        if (CodeField* f = codeField(o))
            f->mark = false;
        if (o == TxtBetalingsdagen)
            StatusBar1->showMessage(QStringLiteral("Aantal dagen voor berekening betalingsvoorwaarde"));
        else if (o == TxtRefnr)
            StatusBar1->showMessage(QStringLiteral("Geef het nummer in of druk op F6 / 'Kies klantnr'"));
    } else if (e->type() == QEvent::FocusOut) {
        if (o == TxtBetalingsdagen || o == TxtRefnr)
            StatusBar1->clearMessage();
        // Writes the path of the current choice again, even when the choice is unchanged, so a
        // path typed by hand lasts until the combo box is next left.
        if (o == CmbRuntime_Access)
            CmbRuntime_Access_Change();
    }
    return ui::Form::eventFilter(o, e);
}

// With no choice, index -1, the path stays as it is.
void FrmParameters::CmbRuntime_Access_Change()
{
    if (CmbRuntime_Access->currentIndex() == 0)
        TxtPath_MsAccess->setText(kVolledig);
    else if (CmbRuntime_Access->currentIndex() == 1)
        TxtPath_MsAccess->setText(kRuntime);
}

// Accepts 4 up to and including 8; 3 and 9 are refused. The upper bound equals the maximum length
// of the two account fields.
bool FrmParameters::TxtLengteRekeningnr_Validate()
{
    const QString t = TxtLengteRekeningnr->text();
    const QString title = QStringLiteral("TxtLengteRekeningnr_Validate");
    const std::optional<qint32> n = core::ReadWholeNumber(t);
    if (!n) {
        ui::msgBox(QStringLiteral("Lengte rekeningnr: numerisch en niet leeg"), ui::Buttons::OK, ui::Icon::Critical, title);
        return false;
    }
    if (*n < 4 || *n > 8) {
        ui::msgBox(QStringLiteral("Lengte rekeningnr : tussen 4 en 8 lang"), ui::Buttons::OK, ui::Icon::Critical, title);
        return false;
    }
    return true;
}

bool FrmParameters::TxtBetalingsdagen_Validate()
{
    const QString t = TxtBetalingsdagen->text();
    // Unlike the account number length, this field may be left empty.
    if (t.isEmpty() || core::ReadWholeNumber(t))
        return true;
    ui::msgBox(QStringLiteral("Dagen: numerisch"), ui::Buttons::OK, ui::Icon::Critical, QStringLiteral("Betalingsvoorwaarde"));
    return false;
}

// Turns the code in a field into the id in its holder label. False means that the code was not
// found; a field that is no code field, is unchanged or is empty gives true.
bool FrmParameters::lookup(QLineEdit* field)
{
    CodeField* f = codeField(field);
    if (!f)
        return true;
    // The two account fields test for empty before they test the mark, so an empty account clears
    // its id even when nothing was typed. The other fields look at the mark first and keep their
    // id when unchanged.
    const bool account = f->kind == PickField::RekeningVerkoop || f->kind == PickField::RekeningInkoop;
    if (account) {
        if (field->text().isEmpty()) {
            f->holder->clear();
            return true;
        }
        if (!f->mark)
            return true;
    } else {
        if (!f->mark)
            return true;
        if (field->text().isEmpty()) {
            f->holder->clear();
            return true;
        }
    }
    QString text = field->text();
    // The length comes from core::g and not from TxtLengteRekeningnr, so a length just typed on
    // this form does not count yet. Customer input is left as typed; other codes go to upper case,
    // "ab" becoming "AB".
    if (account)
        text = core::Padr(text, core::g.gintLengteRekeningnr, QStringLiteral("0"));
    else if (f->kind != PickField::Klant)
        text = text.toUpper();
    // Writing the text back sets the mark through textChanged, which does no harm: it is already
    // set at this point.
    if (text != field->text())
        field->setText(text);
    try {
        db::Connection c = core::OpenDossier();
        std::optional<qint64> id;
        switch (f->kind) {
        case PickField::Betalingsvoorwaarde: id = LookupBetalingsvoorwaarde(c, text); break;
        case PickField::RekeningVerkoop:
        case PickField::RekeningInkoop: id = LookupRekening(c, text); break;
        case PickField::BTWcodeVerkoop: id = core::findBTWcodeVerkoop(c, text); break;
        case PickField::BTWsysteem: id = core::findBTWsysteem(c, text); break;
        case PickField::BTWcodeInkoop: id = core::findBTWcodeInkoop(c, text); break;
        case PickField::Klant:
            // The field then shows the number of the customer found, which may be written
            // differently from what was typed.
            if (auto k = LookupKlant(c, text)) {
                id = k->klantenID;
                field->setText(QString::number(k->refnr));
            }
            break;
        }
        // The holder is not cleared here and still has its earlier id.
        if (!id) {
            ui::msgBox(f->notFound, ui::Buttons::OK, ui::Icon::Critical, f->notFoundTitle);
            return false;
        }
        f->holder->setText(QString::number(*id));
    } catch (const db::Error& e) {
        // After an error the method goes on to return true, so that a failing database does not
        // hold the user in the field. The id stays as it was.
        ui::showError(f->errorTitle, e);
    } catch (const std::exception& e) {
        ui::showError(f->errorTitle, e);
    }
    return true;
}

// Takes id and code from the pick dialog. When the dialog gives no result, field, label and focus
// stay untouched.
void FrmParameters::pick(QLineEdit* field)
{
    CodeField* f = codeField(field);
    if (!f)
        return;
    // Needed although such buttons are disabled, since the key handler calls pick directly.
    if (!HasParameterPicker(f->kind))
        return;
    try {
        const std::optional<PickResult> r = PickParameter({f->kind, this, field->text()});
        if (!r)
            return;
        f->holder->setText(QString::number(r->id));
        // A code that differs from the old text sets the mark, so most kinds are looked up once
        // more when the field is left.
        field->setText(r->code);
        // For the payment term the picked id stands without that second look-up. This must come
        // after setText, which sets the mark, and before the focus moves on.
        if (f->kind == PickField::Betalingsvoorwaarde)
            f->mark = false;
        if (f->focusAfter)
            f->focusAfter->setFocus();
    } catch (const db::Error& e) {
        ui::showError(f->buttonHandler, e);
    } catch (const std::exception& e) {
        ui::showError(f->buttonHandler, e);
    }
}

// Passes the texts on as they stand, without validating them here; an empty holder label goes
// along as an empty text. After an error the form stays open with its entries, and the result is
// false.
bool FrmParameters::CmdOK_Click()
{
    ParametersRij r;
    r.lengteRekeningnr = TxtLengteRekeningnr->text();
    r.betalingsdagen = TxtBetalingsdagen->text();
    r.betalingsvoorwaardenID = LblBetalingsvoorwaardenID->text();
    r.rekeningenIDVerkoop = LblRekeningenID_Verkoop->text();
    r.rekeningenIDInkoop = LblRekeningenID_Inkoop->text();
    r.btwcodesVerkoopID = LblBTWcodes_VerkoopID->text();
    r.btwsysteemInkoopID = LblBTWsysteem_InkoopID->text();
    r.btwcodesInkoopID = LblBTWcodes_InkoopID->text();
    r.pathMsAccess = TxtPath_MsAccess->text();
    // Mirrors the loading: index 0 is the full version, and no choice, index -1, is stored as
    // runtime.
    r.runtimeAccess = CmbRuntime_Access->currentIndex() != 0;
    r.kostenplaatsRequired = ChkKostenplaatsRequired->isChecked();
    r.inkoopboekHistoriek = ChkInkoopboekHistoriek->isChecked();
    r.klantenIDDagontvangsten = LblKlantenID->text();
    try {
        db::Connection c = core::OpenDossier();
        SaveParameters(c, r);
    } catch (const db::Error& e) {
        ui::showError(QStringLiteral("CmdOK_Click"), e);
        return false;
    } catch (const std::exception& e) {
        ui::showError(QStringLiteral("CmdOK_Click"), e);
        return false;
    }
    // Reached only when SaveParameters has returned without an exception.
    unload();
    return true;
}

// Saves nothing. RefreshList runs first so that the globals are refreshed before the form closes.
void FrmParameters::CmdCancel_Click()
{
    RefreshList();
    unload();
}

} // namespace shell
