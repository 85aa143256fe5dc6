/*
 * Shows and edits the address, VAT and contact data of one dossier together with that of its
 * mandataris. Activation loads the boxes over the connection string in mstrVerbinding and keeps
 * their contents in mShown; unsaved work is whatever differs from that snapshot, and an empty
 * snapshot means there is nothing to lose. Saving, cancelling and unloading all clear it, which is
 * how they get past the question on closing. The two VAT boxes carry an input mask only while they
 * have the focus.
 */
#include "dossiers/FrmDossiergegevens.h"

#include "core/Connections.h"
#include "core/Globals.h"
#include "dossiers/CompanyData.h"
#include "platform/ui/Errors.h"
#include "platform/ui/MaskedBox.h"

#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace dossiers {

namespace {

// Ten digits with fixed dashes: 0123456789 is shown as 0123-456-789.
const QString kBtwMasker = QStringLiteral("9999-999-999");

// What a box holds as shown; a VAT mask only passed through, without a digit typed, is empty
// (not its dashes and blanks).
QString getoond(const QLineEdit* veld)
{
    // displayText keeps the dashes and the blanks of a mask, so a number broken off after 0123
    // comes back with both dashes and spaces for the digits not typed.
    return ui::maskIsEmpty(veld) ? QString() : veld->displayText();
}

} // namespace

FrmDossiergegevens::FrmDossiergegevens(QWidget* parent) : ui::Form(parent)
{
    setWindowTitle(QStringLiteral("Firmagegevens  ( = dossiergegevens)"));
    auto* menu = new QMenuBar(this);
    MnuAfsluiten = menu->addAction(QStringLiteral("&Afsluiten"));
    auto* lay = new QVBoxLayout(this);
    lay->setMenuBar(menu);

    auto* firma = new QGroupBox(this);
    auto* ff = new QFormLayout(firma);
    // A label, not a box: the name takes no part in velden, so it is neither compared for changes
    // nor saved from here.
    TxtDossiernaam = new QLabel(firma);
    ff->addRow(QStringLiteral("Benaming:"), TxtDossiernaam);
    // The name is the dossier's own, kept with the dossier list; the VAT and SEPA files carry it.
    LblBenaming = new QLabel(QStringLiteral("De benaming staat op de BTW-bestanden en de SEPA-opdrachten. U wijzigt ze via "
                                            "Selectie dossier > Dossiersformulier."),
                             firma);
    LblBenaming->setWordWrap(true);
    TxtDossiernaam->setToolTip(LblBenaming->text());
    ff->addRow(QString(), LblBenaming);
    auto veld = [](QWidget* ouder) { return new QLineEdit(ouder); };
    TxtAdres = veld(firma);
    ff->addRow(QStringLiteral("Adres:"), TxtAdres);
    TxtWoonplaats = veld(firma);
    ff->addRow(QStringLiteral("Woonplaats:"), TxtWoonplaats);
    TxtISOcode = veld(firma);
    // The limit also cuts text set by code, so a longer stored value is shown, and later saved, as
    // its first two characters.
    TxtISOcode->setMaxLength(2);
    TxtBTWnr = veld(firma);
    auto* btw = new QHBoxLayout;
    btw->addWidget(TxtISOcode);
    btw->addWidget(TxtBTWnr);
    ff->addRow(QStringLiteral("BTW-nr:"), btw);
    TxtTelefoonnr = veld(firma);
    ff->addRow(QStringLiteral("Telefoonnummer:"), TxtTelefoonnr);
    TxteMail = veld(firma);
    ff->addRow(QStringLiteral("e-mail:"), TxteMail);
    lay->addWidget(firma);

    auto* mandataris = new QGroupBox(QStringLiteral("Mandataris: "), this);
    auto* mf = new QFormLayout(mandataris);
    TxtNaam_Boekhouder = veld(mandataris);
    TxtNaam_Boekhouder->setMaxLength(50);
    mf->addRow(QStringLiteral("Benaming:"), TxtNaam_Boekhouder);
    TxtAdres_Boekhouder = veld(mandataris);
    TxtAdres_Boekhouder->setMaxLength(50);
    mf->addRow(QStringLiteral("Adres:"), TxtAdres_Boekhouder);
    TxtWoonplaats_Boekhouder = veld(mandataris);
    TxtWoonplaats_Boekhouder->setMaxLength(50);
    mf->addRow(QStringLiteral("Woonplaats:"), TxtWoonplaats_Boekhouder);
    TxtISOcode_Boekhouder = veld(mandataris);
    TxtISOcode_Boekhouder->setMaxLength(2);
    TxtBTWnr_Boekhouder = veld(mandataris);
    auto* btw2 = new QHBoxLayout;
    btw2->addWidget(TxtISOcode_Boekhouder);
    btw2->addWidget(TxtBTWnr_Boekhouder);
    mf->addRow(QStringLiteral("BTW-nr:"), btw2);
    TxtTelefoonnr_Boekhouder = veld(mandataris);
    TxtTelefoonnr_Boekhouder->setMaxLength(20);
    mf->addRow(QStringLiteral("Telefoonnummer:"), TxtTelefoonnr_Boekhouder);
    TxteMail_Boekhouder = veld(mandataris);
    TxteMail_Boekhouder->setMaxLength(50);
    mf->addRow(QStringLiteral("e-mail:"), TxteMail_Boekhouder);
    CmdCopy = new QPushButton(QStringLiteral("&Kopieer gegevens naar mandataris"), mandataris);
    mf->addRow(CmdCopy);
    lay->addWidget(mandataris);

    CmdOK = new QPushButton(QStringLiteral("&OK"), this);
    CmdCancel = new QPushButton(QStringLiteral("A&nnuleren"), this);
    auto* knoppen = new QHBoxLayout;
    knoppen->addWidget(CmdOK);
    knoppen->addWidget(CmdCancel);
    lay->addLayout(knoppen);
    lay->addWidget(new QStatusBar(this));

    // Only the VAT boxes are watched; eventFilter needs their focus changes to put the mask on and
    // take it off.
    TxtBTWnr->installEventFilter(this);
    TxtBTWnr_Boekhouder->installEventFilter(this);
    connect(CmdCopy, &QPushButton::clicked, this, [this] { CmdCopy_Click(); });
    connect(CmdOK, &QPushButton::clicked, this, [this] { CmdOK_Click(); });
    // Annuleren drops what was typed, as the user says; any other close asks first.
    connect(CmdCancel, &QPushButton::clicked, this, [this] {
        // Must come before close: with the snapshot empty isDirty answers false, so Form_Unload
        // finds nothing pending.
        mShown.clear();
        close();
    });
    connect(MnuAfsluiten, &QAction::triggered, this, [this] { close(); });
    // Form_Unload consults this guard. The save callback returns false when writing failed, the
    // pending callback compares the boxes with the snapshot.
    guard_.owner = this;
    guard_.pending = [this] { return isDirty(); };
    guard_.save = [this] { return opslaan(); };
}

namespace {

// The order is a contract: RefreshList fills these boxes by position from its waarden array, and
// mShown is compared by the same index. A new box must go in the same place in both lists, or
// values land in the wrong box.
QList<QLineEdit*> velden(const FrmDossiergegevens* f)
{
    return {f->TxtAdres, f->TxtWoonplaats, f->TxtISOcode, f->TxtBTWnr, f->TxtTelefoonnr, f->TxteMail,
            f->TxtNaam_Boekhouder, f->TxtAdres_Boekhouder, f->TxtWoonplaats_Boekhouder, f->TxtISOcode_Boekhouder,
            f->TxtBTWnr_Boekhouder, f->TxtTelefoonnr_Boekhouder, f->TxteMail_Boekhouder};
}

} // namespace

bool FrmDossiergegevens::isDirty() const
{
    const QList<QLineEdit*> v = velden(this);
    // The sizes differ when mShown is empty: before the first load, and after a save, a cancel or
    // an unload. The check also keeps the loop from indexing past the snapshot.
    if (mShown.size() != v.size())
        return false;
    for (int i = 0; i < v.size(); ++i)
        if (getoond(v[i]) != mShown[i])
            return true;
    return false;
}

// Without pending changes each activation reads the database again, so values changed elsewhere
// appear.
void FrmDossiergegevens::Form_Activate()
{
    // Coming back to the window never throws away what was typed.
    if (!isDirty())
        RefreshList();
}

void FrmDossiergegevens::RefreshList()
{
    // The window belongs to the dossier it first read; it reads and writes that one only.
    if (mstrVerbinding.isEmpty())
        mstrVerbinding = core::g.gstrConnection;
    // The whole record is read before the first box is set, so a failing read does not leave a mix
    // of old and new values.
    try {
        db::Connection c = core::OpenConnection(mstrVerbinding);
        const Dossiergegevens d = LeesDossiergegevens(c);
        TxtDossiernaam->setText(d.Dossiernaam);
        const QString waarden[] = {d.Adres, d.Woonplaats, d.ISOcode, d.BTWnr, d.Telefoonnr, d.eMail,
                                   d.Naam_Boekhouder, d.Adres_Boekhouder, d.Woonplaats_Boekhouder,
                                   d.ISOcode_Boekhouder, d.BTWnr_Boekhouder, d.Telefoonnr_Boekhouder,
                                   d.eMail_Boekhouder};
        const QList<QLineEdit*> v = velden(this);
        for (int i = 0; i < v.size(); ++i)
            v[i]->setText(waarden[i]);
    } catch (...) {
        // Loading shows no message: what cannot be read stays as it was.
    }
    // Taken from the boxes through getoond rather than from the record, so a value cut by a length
    // limit does not count as a change by the user.
    mShown.clear();
    for (QLineEdit* e : velden(this))
        mShown << getoond(e);
}

bool FrmDossiergegevens::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::FocusIn) {
        if (o == TxtBTWnr)
            TxtBTWnr_GotFocus();
        else if (o == TxtBTWnr_Boekhouder)
            TxtBTWnr_Boekhouder_GotFocus();
    } else if (e->type() == QEvent::FocusOut) {
        if (o == TxtBTWnr)
            TxtBTWnr_LostFocus();
        else if (o == TxtBTWnr_Boekhouder)
            TxtBTWnr_Boekhouder_LostFocus();
    }
    // The focus event is only observed here and still goes on to the base class.
    return ui::Form::eventFilter(o, e);
}

namespace {

// The text is read first because taking a mask off empties the box, and is set again so that it
// runs through the new mask. The country code must be exactly BE; with be or NL the box stays free
// text.
void maskerAan(QLineEdit* btw, const QLineEdit* iso)
{
    const QString t = btw->text();
    btw->setInputMask(iso->text() == QStringLiteral("BE") ? kBtwMasker : QString());
    btw->setText(t);
}

void maskerUit(QLineEdit* btw)
{
    // Read while the mask is still on: 0123-456-789 stays in the box with its dashes, and a mask
    // without digits leaves it empty.
    const QString t = getoond(btw);
    btw->setInputMask(QString());
    btw->setText(t);
}

} // namespace

void FrmDossiergegevens::TxtBTWnr_GotFocus() { maskerAan(TxtBTWnr, TxtISOcode); }
void FrmDossiergegevens::TxtBTWnr_LostFocus() { maskerUit(TxtBTWnr); }
void FrmDossiergegevens::TxtBTWnr_Boekhouder_GotFocus() { maskerAan(TxtBTWnr_Boekhouder, TxtISOcode_Boekhouder); }
void FrmDossiergegevens::TxtBTWnr_Boekhouder_LostFocus() { maskerUit(TxtBTWnr_Boekhouder); }

// Overwrites all mandataris boxes, but only on screen; nothing is stored until a save. Their
// length limits apply, so a name of 60 characters arrives as its first 50.
void FrmDossiergegevens::CmdCopy_Click()
{
    TxtNaam_Boekhouder->setText(TxtDossiernaam->text());
    TxtAdres_Boekhouder->setText(TxtAdres->text());
    TxtWoonplaats_Boekhouder->setText(TxtWoonplaats->text());
    // Upper case makes a typed be match the BE test of maskerAan for the copied number.
    TxtISOcode_Boekhouder->setText(TxtISOcode->text().toUpper());
    TxtBTWnr_Boekhouder->setText(getoond(TxtBTWnr));
    TxtTelefoonnr_Boekhouder->setText(TxtTelefoonnr->text());
    TxteMail_Boekhouder->setText(TxteMail->text());
    CmdOK->setFocus();
}

bool FrmDossiergegevens::CmdOK_Click()
{
    // A failed save leaves the window open with everything typed still in it.
    if (!opslaan())
        return false;
    close();
    return true;
}

// Returning false keeps the window open. Once it may close, the connection string is dropped too,
// so the next activation binds the window to the dossier that is current then.
bool FrmDossiergegevens::Form_Unload()
{
    if (!guard_.mayClose())
        return false;
    mShown.clear();
    mstrVerbinding.clear();
    return true;
}

bool FrmDossiergegevens::opslaan()
{
    Dossiergegevens d;
    d.Adres = TxtAdres->text();
    d.Woonplaats = TxtWoonplaats->text();
    d.ISOcode = TxtISOcode->text();
    d.BTWnr = getoond(TxtBTWnr);
    d.Telefoonnr = TxtTelefoonnr->text();
    d.eMail = TxteMail->text();
    d.Naam_Boekhouder = TxtNaam_Boekhouder->text();
    d.Adres_Boekhouder = TxtAdres_Boekhouder->text();
    d.Woonplaats_Boekhouder = TxtWoonplaats_Boekhouder->text();
    d.ISOcode_Boekhouder = TxtISOcode_Boekhouder->text();
    d.BTWnr_Boekhouder = getoond(TxtBTWnr_Boekhouder);
    d.Telefoonnr_Boekhouder = TxtTelefoonnr_Boekhouder->text();
    d.eMail_Boekhouder = TxteMail_Boekhouder->text();
    try {
        // Normally set by RefreshList; a save without an earlier load binds to the current dossier
        // here.
        if (mstrVerbinding.isEmpty())
            mstrVerbinding = core::g.gstrConnection;
        db::Connection c = core::OpenConnection(mstrVerbinding);
        OpslaanDossiergegevens(c, d);
    } catch (const std::exception& e) {
        ui::showError(QStringLiteral("CmdOK_Click"), e);
        // mShown is left alone, so the changes still count as unsaved.
        return false;
    }
    // Marks the boxes as saved, which lets the close after OK pass and the next activation reload.
    mShown.clear();
    return true;
}

} // namespace dossiers
