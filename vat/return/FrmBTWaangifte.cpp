/*
 * Builds the dialog that asks for the period, revisions, settlement amounts and filing options of
 * a return, and passes them to a new grid window. The constructor lays out the fields and connects
 * them; Form_Activate then proposes the last ended quarter. Leaving an amount field rewrites its
 * text and refreshes the sums shown for boxes 61 and 62. CmdOK_Click checks the months first and
 * only then creates the grid, so a refused period leaves the dialog open with its input intact.
 */
#include "vat/return/FrmBTWaangifte.h"

#include "core/Amount.h"
#include "core/Checks.h"
#include "core/Globals.h"
#include "core/Rounding.h"
#include "platform/ui/DateField.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Errors.h"
#include "vat/return/Boxes.h"
#include "vat/return/FrmBTWaangifte2.h"
#include "vat/return/FrmBTWaangifte_Voorschotten.h"
#include "vat/return/Period.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

namespace vat {

namespace {

// The VB month mask "##-####" as Qt's.
QString qtMask()
{
    // In a Qt mask "0" permits a digit without requiring one, so a month can be left half typed
    // and CmdOK_Click has to check it. The ";_" makes the underscore the sign for an open place.
    QString m = core::g.gstrMaandMasker;
    m.replace(QLatin1Char('#'), QLatin1Char('0'));
    return m + QStringLiteral(";_");
}

// Reads the text as it stands, without PointToComma, so it relies on leaveAmount having rewritten
// the field.
double cd(const QLineEdit* e) { return core::cDouble(e->text()); }

const QString kTitel = QStringLiteral("BTW-aangifte");
const QString kAchteruit = QStringLiteral("Van maand mag niet na Tot maand liggen: een aangifteperiode loopt van haar eerste tot haar laatste maand.");

// The quarter a return is made for: the last one that ended before the working date.
std::pair<QDate, QDate> vorigKwartaal(const QDate& werkdatum)
{
    // Integer division finds the first month of the current quarter, and three months back is the
    // one before. For 15 February 2024 that is 1 January, then 1 October 2023. The second date is
    // the first day of the last month, here 1 December, not the end of the quarter.
    const QDate begin = QDate(werkdatum.year(), (werkdatum.month() - 1) / 3 * 3 + 1, 1).addMonths(-3);
    return {begin, begin.addMonths(2)};
}

} // namespace

// Fields are created before the handlers that take them, so the connections come last. The month
// fields stay empty and without a mask until Form_Activate.
FrmBTWaangifte::FrmBTWaangifte(QWidget* parent) : ui::Form(parent)
{
    setWindowTitle(QStringLiteral("BTW-aangifte"));
    auto* menu = new QMenuBar(this);
    MnuAfsluiten = menu->addAction(QStringLiteral("&Afsluiten"));
    auto edit = [this](const char* name, int width = 110) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setMinimumWidth(width);
        return e;
    };

    auto* periode = new QGroupBox(QStringLiteral("Periode: "), this);
    auto* pl = new QGridLayout(periode);
    TxtVanMaand = edit("TxtVanMaand", 80);
    TxtTotMaand = edit("TxtTotMaand", 80);
    // Labels made without a parent pass to the group box once its layout takes them, so they are
    // deleted along with it.
    pl->addWidget(new QLabel(QStringLiteral("Van maand:")), 0, 0);
    pl->addWidget(TxtVanMaand, 0, 1);
    pl->addWidget(new QLabel(QStringLiteral("Tot maand:")), 0, 2);
    pl->addWidget(TxtTotMaand, 0, 3);
    pl->setColumnStretch(4, 1);

    auto* herz = new QGroupBox(QStringLiteral("Herzieningen: "), this);
    auto* hl = new QGridLayout(herz);
    hl->addWidget(new QLabel(QStringLiteral("Verschuldigd")), 0, 1);
    hl->addWidget(new QLabel(QStringLiteral("Aftrekbaar")), 0, 2);
    TxtAV = edit("TxtAV");
    TxtBA = edit("TxtBA");
    TxtCV = edit("TxtCV");
    TxtCA = edit("TxtCA");
    TxtDV = edit("TxtDV");
    TxtDA = edit("TxtDA");
    // Starts at zero in the dossier's format, as leaveAmount writes this label only once one of
    // its three fields has been left.
    LblRooster61 = new QLabel(core::AmountText(0), this);
    LblRooster62 = new QLabel(core::AmountText(0), this);
    LblRooster61->setObjectName(QStringLiteral("LblRooster61"));
    LblRooster62->setObjectName(QStringLiteral("LblRooster62"));
    hl->addWidget(new QLabel(QStringLiteral("Ontoereikende heffingen:")), 1, 0);
    hl->addWidget(TxtAV, 1, 1);
    hl->addWidget(new QLabel(QStringLiteral("Bedrag teruggave:")), 2, 0);
    hl->addWidget(TxtBA, 2, 2);
    hl->addWidget(new QLabel(QStringLiteral("Herzieningen v/d aftrek:")), 3, 0);
    hl->addWidget(TxtCV, 3, 1);
    hl->addWidget(TxtCA, 3, 2);
    hl->addWidget(new QLabel(QStringLiteral("Regularisaties:")), 4, 0);
    hl->addWidget(TxtDV, 4, 1);
    hl->addWidget(TxtDA, 4, 2);
    hl->addWidget(new QLabel(QStringLiteral("Roosters 61 en 62 :")), 5, 0);
    hl->addWidget(LblRooster61, 5, 1);
    hl->addWidget(LblRooster62, 5, 2);

    auto* eind = new QGroupBox(QStringLiteral("Eindafrekening: "), this);
    auto* el = new QGridLayout(eind);
    el->addWidget(new QLabel(QStringLiteral("Verschuldigd")), 0, 1);
    el->addWidget(new QLabel(QStringLiteral("Aftrekbaar")), 0, 2);
    TxtVI_C = edit("TxtVI_C");
    TxtRooster91 = edit("TxtRooster91");
    TxtVI_D = edit("TxtVI_D");
    TxtVI_E1 = edit("TxtVI_E1");
    TxtVI_E2 = edit("TxtVI_E2");
    TxtVI_C->setToolTip(QStringLiteral("Voorschot door maandaangevers te betalen uiterlijk op 24 december "));
    TxtRooster91->setToolTip(QStringLiteral("Betaald decembervoorschot (geboekt op rekeningnr 4994) "));
    TxtVI_D->setToolTip(QStringLiteral("Betaalde kwartaalvoorschotten  (geboekt op rekeningnr 4994) "));
    CmdVoorschotten91 = new QPushButton(QStringLiteral("Lijst voorschotten (F6)"), this);
    CmdKwartaalvoorschotten = new QPushButton(QStringLiteral("Lijst voorschotten (F6)"), this);
    CmdVoorschotten91->setObjectName(QStringLiteral("CmdVoorschotten91"));
    CmdKwartaalvoorschotten->setObjectName(QStringLiteral("CmdKwartaalvoorschotten"));
    el->addWidget(new QLabel(QStringLiteral("Te betalen decembervoorschot:")), 1, 0);
    el->addWidget(TxtVI_C, 1, 1);
    el->addWidget(new QLabel(QStringLiteral("Rooster 91:")), 2, 0);
    el->addWidget(TxtRooster91, 2, 2);
    el->addWidget(CmdVoorschotten91, 2, 3);
    el->addWidget(new QLabel(QStringLiteral("Betaalde kwartaalvoorschotten:")), 3, 0);
    el->addWidget(TxtVI_D, 3, 2);
    el->addWidget(CmdKwartaalvoorschotten, 3, 3);
    el->addWidget(new QLabel(QStringLiteral("Saldo vorige aangifteperioden::")), 4, 0);
    el->addWidget(TxtVI_E1, 4, 1);
    el->addWidget(TxtVI_E2, 4, 2);

    auto* filing = new QGroupBox(this);
    auto* fl = new QGridLayout(filing);
    ChkTerugbetaling = new QCheckBox(QStringLiteral("Aanvraag om terugbetaling:"), this);
    ChkBetaalformulieren = new QCheckBox(QStringLiteral("Aanvraag betaalformulieren:"), this);
    ChkClientListingNihil = new QCheckBox(QStringLiteral("Nihil-listing?"), this);
    TxtReferentieOntvangstbewijs = edit("TxtReferentieOntvangstbewijs", 240);
    TxtReferentieOntvangstbewijs->setMaxLength(50);
    TxtReferentieOntvangstbewijs->setToolTip(QStringLiteral("In te vullen enkel bij opnieuw indienen van dezelfde aangifte."));
    fl->addWidget(ChkTerugbetaling, 0, 0);
    fl->addWidget(ChkBetaalformulieren, 0, 1);
    fl->addWidget(ChkClientListingNihil, 0, 2);
    fl->addWidget(new QLabel(QStringLiteral("Referentie ontvangstbewijs:")), 1, 0);
    fl->addWidget(TxtReferentieOntvangstbewijs, 1, 1, 1, 2);

    auto* comment = new QGroupBox(QStringLiteral("Commentaar: "), this);
    auto* cl = new QVBoxLayout(comment);
    TxtComment = new QPlainTextEdit(this);
    TxtComment->setObjectName(QStringLiteral("TxtComment"));
    TxtComment->setMaximumHeight(70);
    cl->addWidget(TxtComment);
    connect(TxtComment, &QPlainTextEdit::textChanged, this, [this] {
        // Setting the text fires textChanged again from within this handler; the nested call finds
        // 2000 characters, not more, and ends there.
        if (TxtComment->toPlainText().size() > 2000) {
            QString t = TxtComment->toPlainText().left(2000);
            TxtComment->setPlainText(t);
        }
    });

    CmdOK = new QPushButton(QStringLiteral("&OK"), this);
    CmdCancel = new QPushButton(QStringLiteral("A&nnuleren"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CmdOK);
    buttons->addWidget(CmdCancel);
    auto* status = new QStatusBar(this);
    // Read as UTF-8 for the ë, which takes two bytes there and would show as two characters
    // through fromLatin1.
    status->showMessage(QString::fromUtf8("Worden opgenomen:  ver- en inkoopboek, rekeningnr 411100 uit financiële dagboeken"));
    status->setSizeGripEnabled(false);

    auto* lay = new QVBoxLayout(this);
    lay->setMenuBar(menu);
    lay->addWidget(periode);
    auto* mid = new QHBoxLayout;
    mid->addWidget(herz);
    mid->addWidget(eind);
    lay->addLayout(mid);
    lay->addWidget(filing);
    lay->addWidget(comment);
    lay->addLayout(buttons);
    lay->addWidget(status);

    // A period that runs backwards is refused as the month that makes it so is left; from the
    // first month to the last the user may still be on the way to change the last.
    for (QLineEdit* m : {TxtVanMaand, TxtTotMaand})
        ui::monthField(m, true, [this, m] {
            // The widget that now has the focus tells where the user went. From Van to Tot passes
            // unchecked; in other cases periodeInVolgorde decides and shows its own message.
            return (m == TxtVanMaand && QApplication::focusWidget() == TxtTotMaand) || periodeInVolgorde();
        });
    for (QLineEdit* a : {TxtAV, TxtBA, TxtCV, TxtCA, TxtDV, TxtDA, TxtVI_C, TxtRooster91, TxtVI_D, TxtVI_E1, TxtVI_E2})
        ui::onLeave(a, [this, a](Qt::FocusReason) { leaveAmount(a); });
    connect(CmdOK, &QPushButton::clicked, this, [this] { CmdOK_Click(); });
    connect(CmdCancel, &QPushButton::clicked, this, [this] { close(); });
    connect(MnuAfsluiten, &QAction::triggered, this, [this] { close(); });
    connect(CmdVoorschotten91, &QPushButton::clicked, this, [this] { CmdVoorschotten_Click(TxtRooster91); });
    connect(CmdKwartaalvoorschotten, &QPushButton::clicked, this, [this] { CmdVoorschotten_Click(TxtVI_D); });
    // F6 in the field is tied to the same button as a click, so both ways end in
    // CmdVoorschotten_Click.
    ui::openPickerByF6(TxtRooster91, CmdVoorschotten91);
    ui::openPickerByF6(TxtVI_D, CmdKwartaalvoorschotten);
}

void FrmBTWaangifte::Form_Activate()
{
    // A later activation must not put the proposed quarter back over months the user has typed.
    // Form_Unload clears the flag, so the next opening proposes afresh.
    if (mblnInitialised)
        return;
    try {
        // Without a valid working date the quarter is counted from today.
        const auto [van, tot] = vorigKwartaal(core::g.gdteDatum.isValid() ? core::g.gdteDatum : QDate::currentDate());
        // The mask goes on before the text, so that the proposed month is fitted into it.
        for (QLineEdit* m : {TxtVanMaand, TxtTotMaand})
            m->setInputMask(qtMask());
        TxtVanMaand->setText(MaandTekst(van));
        TxtTotMaand->setText(MaandTekst(tot));
        // Set only once both months are in: if something above throws, the flag stays false and
        // the next activation tries again.
        mblnInitialised = true;
        TxtVanMaand->setFocus();
        // Seven characters are the whole of a "##-####" month, so typing replaces the proposal at
        // once.
        TxtVanMaand->setSelection(0, 7);
    } catch (const std::exception& e) {
        ui::showError(QStringLiteral("Form_Activate"), e);
    }
}

bool FrmBTWaangifte::Form_Unload()
{
    mblnInitialised = false;
    return true;
}

void FrmBTWaangifte::leaveAmount(QLineEdit* field)
{
    // Rewritten before the sums below, because cd() reads the field's text and not what was typed
    // earlier.
    field->setText(core::PointToComma(field->text()).toString());
    const int dec = core::g.gintDecimalen;
    // These sums are for display only. The six revisions travel to the grid one by one, so
    // rounding or layout here does not change the return.
    if (field == TxtAV || field == TxtCV || field == TxtDV)
        LblRooster61->setText(core::AmountText(core::RoundHalfEven(cd(TxtAV) + cd(TxtCV) + cd(TxtDV), dec)));
    if (field == TxtBA || field == TxtCA || field == TxtDA)
        LblRooster62->setText(core::AmountText(core::RoundHalfEven(cd(TxtBA) + cd(TxtCA) + cd(TxtDA), dec)));
}

void FrmBTWaangifte::CmdVoorschotten_Click(QLineEdit* field)
{
    // The list lives on the stack and showModal returns after it closes, so its total can still be
    // read on the next line.
    FrmBTWaangifte_Voorschotten list(this);
    ui::showModal(&list);
    // The sign is turned: a total of -500 appears as 500. The field is overwritten whichever way
    // the list was closed.
    field->setText(core::AmountText(-list.mdblTotaalVoorschot));
}

bool FrmBTWaangifte::periodeInVolgorde()
{
    const std::optional<QDate> van = ReadMaand(TxtVanMaand->text());
    const std::optional<QDate> tot = ReadMaand(TxtTotMaand->text());
    // A month that cannot be read counts as in order, so no message about the order appears while
    // one is still incomplete. The same month twice is a valid period of one month.
    if (!van || !tot || *van <= *tot)
        return true;
    ui::msgBox(kAchteruit, ui::Buttons::OK, ui::Icon::Exclamation, kTitel);
    return false;
}

void FrmBTWaangifte::CmdOK_Click()
{
    // An unfilled or impossible month opens no grid, nor does a period that runs backwards.
    const QString& title = kTitel;
    struct Field { QLineEdit* box; const char* empty; const char* wrong; };
    // Van is checked before Tot and the first problem stops the loop, so the user gets one message
    // at a time with the focus on the field concerned.
    for (const Field& f : {Field{TxtVanMaand, "Van maand: niet leeg", "Van maand: geen geldige maand"},
                           Field{TxtTotMaand, "Tot maand: niet leeg", "Tot maand: geen geldige maand"}}) {
        const QString t = f.box->text();
        // An empty masked field shows itself in several ways: text() leaves out the open places
        // and may keep only the separator, while displayText() keeps the underscores. Each form is
        // tested, so that an empty month gets its own message and not the one for a wrong month.
        if (t == core::g.gstrMaandLeeg || f.box->displayText() == core::g.gstrMaandLeeg || t.trimmed().isEmpty()
            || t.trimmed() == core::g.gstrDatumScheidingsteken) {
            ui::msgBox(QString::fromLatin1(f.empty), ui::Buttons::OK, ui::Icon::Information, title);
            f.box->setFocus();
            return;
        }
        if (!ReadMaand(t)) {
            ui::msgBox(QString::fromLatin1(f.wrong), ui::Buttons::OK, ui::Icon::Information, title);
            f.box->setFocus();
            return;
        }
    }
    // Tested after the loop, since periodeInVolgorde lets unreadable months through. It has shown
    // the message already, so only the focus is left to set.
    if (!periodeInVolgorde()) {
        ui::focusProposed(TxtVanMaand);
        return;
    }
    // The optionals can be dereferenced without a test because the loop above has returned on a
    // month that does not read.
    const QDate van = *ReadMaand(TxtVanMaand->text());
    const QDate tot = *ReadMaand(TxtTotMaand->text());
    const int n = AantalMaanden(van, tot);
    // One month or three pass in silence. Another count brings a message with only an OK button,
    // so it reminds but does not stop: the grid opens all the same.
    if (n != 1 && n != 3)
        ui::msgBox(QStringLiteral("Is geselecteerde BTW-periode correct ?"), ui::Buttons::OK, ui::Icon::Question, title);

    // Has no parent, so it does not close or die with this dialog; WA_DeleteOnClose below frees it
    // when its own window closes.
    auto* w = new FrmBTWaangifte2;
    w->mdteVanMaand = van;
    w->mdteTotMaand = tot;
    Aangifte& a = w->startBoxes();
    // The indexes follow the codes AV, CV, DV, BA, CA, DA and not the rows of the dialog. The
    // texts go over as they are, so an empty field stays an unfilled box and AddHerzieningen can
    // leave 61 or 62 alone.
    a.setText(4, TxtAV->text());
    a.setText(5, TxtCV->text());
    a.setText(6, TxtDV->text());
    a.setText(7, TxtBA->text());
    a.setText(8, TxtCA->text());
    a.setText(9, TxtDA->text());
    w->mdblVI_C = cd(TxtVI_C);
    // An empty field is skipped, because a "0" written here would make box 91 count as filled.
    // Going through the number turns an amount such as 500,00 into the general text 500, the form
    // the boxes hold.
    if (!TxtRooster91->text().isEmpty())
        a.setText(91, GetalTekst(cd(TxtRooster91)));
    w->mdblVI_D = cd(TxtVI_D);
    w->mdblVI_E1 = cd(TxtVI_E1);
    w->mdblVI_E2 = cd(TxtVI_E2);
    w->mblnTerugbetaling = ChkTerugbetaling->isChecked();
    w->mblnBetaalformulieren = ChkBetaalformulieren->isChecked();
    w->mblnClientListingNihil = ChkClientListingNihil->isChecked();
    w->mstrComment = TxtComment->toPlainText();
    w->mstrReferentieOntvangstbewijs = TxtReferentieOntvangstbewijs->text();
    lastGrid = w;
    w->setAttribute(Qt::WA_DeleteOnClose);
    // Shown last, when the period, boxes and options are in place, so the grid does not appear
    // with half its input.
    w->show();
}

} // namespace vat
