#include "dossiers/FrmPaswoorden.h"

#include "core/Connections.h"
#include "core/Globals.h"
#include "dossiers/Passwords.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Errors.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace dossiers {

FrmPaswoorden::FrmPaswoorden(QWidget* parent) : ui::Form(parent)
{
    setWindowTitle(QStringLiteral("Paswoorden"));
    auto* menu = new QMenuBar(this);
    MnuAfsluiten = menu->addAction(QStringLiteral("&Afsluiten"));
    auto* lay = new QVBoxLayout(this);
    lay->setMenuBar(menu);

    struct Opmaak {
        const char* letter;
        const char* kader;
        const char* ok;
        // The sections' buttons keep their letters apart; the third OK has none left and is
        // pressed by Enter while its section is the only one open.
        const char* okTekst;
        const char* annuleerTekst;
        QLineEdit** bestaand;
        QLineEdit** nieuw;
        QLineEdit** nieuw2;
        QPushButton** okKnop;
        QPushButton** cancelKnop;
    };
    const Opmaak opmaak[3] = {
        {"A", "Algemeen paswoord  ", "CmdOK_Click", "&OK", "A&nnuleren", &TxtBestaandPaswoordA, &TxtNieuwPaswoordA, &TxtNieuwPaswoordA2, &CmdOK,
         &CmdCancel},
        {"B", "Paswoord voor inkoopboek, financiële dagboeken, rapporten en boekhouding ", "CmdOK2_Click", "O&K", "Ann&uleren",
         &TxtBestaandPaswoordB, &TxtNieuwPaswoordB, &TxtNieuwPaswoordB2, &CmdOK2, &CmdCancel2},
        {"C", "Paswoord voor inkoopboek (dit paswoord is ondergeschikt aan B)", "CmdOK3_Click", "OK", "Annu&leren",
         &TxtBestaandPaswoordC,
         &TxtNieuwPaswoordC, &TxtNieuwPaswoordC2, &CmdOK3, &CmdCancel3},
    };
    for (int i = 0; i < 3; ++i) {
        const Opmaak& o = opmaak[i];
        const QString letter = QString::fromLatin1(o.letter);
        auto* kader = new QGroupBox(QString::fromUtf8(o.kader), this);
        auto* form = new QFormLayout(kader);
        auto maak = [&](QLineEdit** veld, const QString& label) {
            *veld = new QLineEdit(kader);
            (*veld)->setEchoMode(QLineEdit::Password);
            form->addRow(label, *veld);
        };
        maak(o.bestaand, QStringLiteral("Bestaand paswoord %1:").arg(letter));
        maak(o.nieuw, QStringLiteral("Nieuw paswoord %1:").arg(letter));
        maak(o.nieuw2, QStringLiteral("Nieuw paswoord %1 (2e maal):").arg(letter));
        (*o.bestaand)->setToolTip(QStringLiteral("Leeg laten, indien er nog geen paswoord is "));
        (*o.nieuw2)->setToolTip(QStringLiteral("Geef een 2e maal hetzelfde paswoord in, ter controle "));
        *o.okKnop = new QPushButton(QString::fromLatin1(o.okTekst), kader);
        *o.cancelKnop = new QPushButton(QString::fromLatin1(o.annuleerTekst), kader);
        auto* knoppen = new QHBoxLayout;
        knoppen->addWidget(*o.okKnop);
        knoppen->addWidget(*o.cancelKnop);
        form->addRow(knoppen);
        lay->addWidget(kader);
        mSecties[i] = Sectie{QStringLiteral("Paswoord") + letter, QString::fromLatin1(o.ok), *o.bestaand, *o.nieuw,
                             *o.nieuw2, *o.okKnop, QString(), false, QString(), false};
        vergrendel(mSecties[i], false);
        Sectie* s = &mSecties[i];
        ui::onValidate(s->bestaand, [this, s] {
            testBestaand(*s);
            return true;
        });
        // Tab goes on into the section just unlocked; a click elsewhere keeps the place clicked.
        ui::onLeave(s->bestaand, [s](Qt::FocusReason how) {
            if (how == Qt::TabFocusReason && s->nieuw->isEnabled())
                s->nieuw->setFocus(Qt::TabFocusReason);
        });
        connect(s->ok, &QPushButton::clicked, this, [this, s] { opslaan(*s); });
        connect(*o.cancelKnop, &QPushButton::clicked, this, [this] { close(); });
    }
    lay->addWidget(new QStatusBar(this));
    connect(MnuAfsluiten, &QAction::triggered, this, [this] { close(); });
}

void FrmPaswoorden::vergrendel(Sectie& s, bool open)
{
    for (QLineEdit* e : {s.nieuw, s.nieuw2}) {
        e->setEnabled(open);
        QPalette p = e->palette();
        p.setColor(QPalette::Base, open ? palette().color(QPalette::Base) : palette().color(QPalette::Window));
        e->setPalette(p);
    }
    s.ok->setEnabled(open);
}

void FrmPaswoorden::Form_Activate()
{
    if (!mblnLoaded) {
        RefreshList();
        mblnLoaded = true;
    }
}

void FrmPaswoorden::RefreshList()
{
    try {
        // The window belongs to the dossier it read: it proves and stores there only.
        mstrVerbinding = core::g.gstrConnection;
        mblnSQL = core::g.gblnSQL;
        db::Connection c = core::OpenConnection(mstrVerbinding);
        for (Sectie& s : mSecties)
            s.opgeslagen = ReadStoredPaswoord(c, s.kolom);
        mblnLeesFout = false;
    } catch (const std::exception& e) {
        mblnLeesFout = true;
        ui::showError(QStringLiteral("RefreshList"), e);
    }
}

void FrmPaswoorden::testBestaand(Sectie& s)
{
    const QString typed = s.bestaand->text();
    if (mblnLeesFout || !mblnLoaded) {
        vergrendel(s, false);
        return;
    }
    // Nothing to prove: an empty field on a password that is not set.
    if (s.opgeslagen.isEmpty() && typed.isEmpty()) {
        vergrendel(s, true);
        return;
    }
    // Leaving the field again with the same text is no new try.
    if (s.getest && typed == s.laatstGetest) {
        vergrendel(s, s.laatsteUitslag);
        return;
    }
    // A proof is a try at the password: it counts towards the wait after each round of three.
    // A count that cannot be read or kept refuses the proof.
    bool ok = false;
    try {
        if (!WachtVoorPoging(mstrVerbinding, {s.kolom})) {
            vergrendel(s, false);
            return;
        }
        const Poging p = ProbeerPaswoord(mstrVerbinding, {s.kolom}, {s.opgeslagen}, typed, mblnSQL);
        if (p.wachtMs > 0) {
            // Another window's misses made a wait: the text is not looked at, and may be tried again.
            WachtMelding(p.wachtMs);
            s.getest = false;
            vergrendel(s, false);
            return;
        }
        ok = p.treffer == 0;
    } catch (const std::exception& e) {
        // Not compared: the same text may be tried again once the count can be kept.
        ui::showError(QStringLiteral("RefreshList"), e);
        s.getest = false;
        vergrendel(s, false);
        return;
    }
    s.getest = true;
    s.laatstGetest = typed;
    s.laatsteUitslag = ok;
    vergrendel(s, ok);
}

void FrmPaswoorden::TxtBestaandPaswoordA_Validate() { testBestaand(mSecties[0]); }
void FrmPaswoorden::TxtBestaandPaswoordB_Validate() { testBestaand(mSecties[1]); }
void FrmPaswoorden::TxtBestaandPaswoordC_Validate() { testBestaand(mSecties[2]); }

bool FrmPaswoorden::opslaan(Sectie& s)
{
    if (!s.ok->isEnabled())
        return false;
    if (s.nieuw->text() != s.nieuw2->text()) {
        ui::msgBox(QStringLiteral("De twee nieuwe paswoorden zijn niet gelijk"), ui::Buttons::OK, ui::Icon::Information,
                   windowTitle());
        s.nieuw2->setFocus();
        return false;
    }
    try {
        // Into the dossier whose password was proven, whatever dossier is current now.
        db::Connection c = core::OpenConnection(mstrVerbinding);
        StorePaswoord(c, s.kolom, s.nieuw->text());
    } catch (const std::exception& e) {
        ui::showError(s.titel, e);
        return false;
    }
    close();
    return true;
}

bool FrmPaswoorden::CmdOK_Click() { return opslaan(mSecties[0]); }
bool FrmPaswoorden::CmdOK2_Click() { return opslaan(mSecties[1]); }
bool FrmPaswoorden::CmdOK3_Click() { return opslaan(mSecties[2]); }

bool FrmPaswoorden::Form_Unload()
{
    mblnLoaded = false;
    return true;
}

} // namespace dossiers
