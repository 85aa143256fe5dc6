/*
 * Runs two year-end windows: one exports a year's trial balance, the other closes a year together
 * with the earlier ones. Both read the years from the database on activation and use geladen_ to
 * do so once per opening. The export window passes its choices to exportTrialBalance and unloads
 * when that succeeds. The closing window first checks the typed year and stores its last month in
 * cutOff_, then asks its questions, and after a yes lets its private AfsluitenBoekjaar open the
 * posting session and do the work.
 */
#include "reports/yearend/FrmYearEnd.h"

#include "core/Connections.h"
#include "core/Globals.h"
#include "dossiers/Passwords.h"
#include "core/posting/Session.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Errors.h"
#include "platform/ui/Format.h"
#include "reports/yearend/ExportJarvo.h"
#include "reports/yearend/YearClosing.h"

#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QVBoxLayout>

namespace reports {

namespace {
// Shown at two moments: when the first check finds the year closed, and when the closing itself
// finds that it was closed in the meantime.
const QString kReedsAfgesloten = QStringLiteral("Dit boekjaar is reeds afgesloten");
}

// --- export --------------------------------------------------------------------------------

FrmExportJARVO::FrmExportJARVO(QWidget* parent) : ui::Form(parent)
{
    setWindowTitle(QStringLiteral("Exporteren PS-balans voor jaarrekening"));
    auto* menu = new QMenuBar(this);
    MnuAfsluiten = menu->addAction(QStringLiteral("&Afsluiten"));
    CmbMethode = new QComboBox(this);
    UpDown1 = new QSpinBox(this);
    UpDown1->setObjectName(QStringLiteral("TxtBoekjaar"));
    // A provisional range; Form_Activate narrows it to the years that exist.
    UpDown1->setRange(0, 9999);
    CmdOK = new QPushButton(QStringLiteral("&OK"), this);
    CmdCancel = new QPushButton(QStringLiteral("A&nnuleren"), this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Methode:"), CmbMethode);
    form->addRow(QStringLiteral("Boekjaar:"), UpDown1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CmdOK);
    buttons->addWidget(CmdCancel);
    auto* lay = new QVBoxLayout(this);
    lay->setMenuBar(menu);
    lay->addLayout(form);
    lay->addLayout(buttons);
    lay->addWidget(new QStatusBar(this));
    connect(CmdOK, &QPushButton::clicked, this, [this] { CmdOK_Click(); });
    connect(CmdCancel, &QPushButton::clicked, this, [this] { unload(); });
    connect(MnuAfsluiten, &QAction::triggered, this, [this] { unload(); });
}

// The flag is set at the end, so a read that fails is tried again at the next activation, while
// one that succeeded leaves the user's choices alone when the window is activated again.
void FrmExportJARVO::Form_Activate()
{
    if (geladen_)
        return;
    try {
        db::Connection c(core::g.gstrConnection);
        db::Recordset rs = c.query(QStringLiteral("SELECT Boekjaar FROM Boekjaren ORDER BY Boekjaar"));
        CmbMethode->clear();
        if (rs.eof()) {
            ui::msgBox(QStringLiteral("Er is geen enkel boekjaar gedefinieerd"), ui::Buttons::OK, ui::Icon::Critical, QStringLiteral("Export JARVO"));
            CmdOK->setEnabled(false);
        } else {
            const int first = rs["Boekjaar"].toInt();
            rs.moveLast();
            UpDown1->setRange(first, rs["Boekjaar"].toInt());
            // The range is set before the value because a spin box pulls a value into its range:
            // with years 2020 to 2023, a current year 2024 shows as 2023. Without a current year
            // the newest one is proposed.
            UpDown1->setValue(core::g.gintBoekjaar ? core::g.gintBoekjaar : rs["Boekjaar"].toInt());
        }
        // The order matters: CmdOK_Click takes index 0 as Jarvo and any other index as First.
        CmbMethode->addItems({QStringLiteral("Jarvo"), QStringLiteral("First")});
        CmbMethode->setCurrentIndex(0);
        geladen_ = true;
    } catch (const db::Error& e) {
        ui::showError(QStringLiteral("Form_Activate"), e);
    }
}

// Clearing the flag makes the next activation read the years again, so a year added in between
// shows up.
bool FrmExportJARVO::Form_Unload()
{
    geladen_ = false;
    return true;
}

// The window unloads after a successful export; after an error it stays open, so another year or
// layout can be tried.
void FrmExportJARVO::CmdOK_Click()
{
    try {
        db::Connection c(core::g.gstrConnection);
        const QString name = exportTrialBalance(c, UpDown1->value(), CmbMethode->currentIndex() == 0 ? ExportLayout::Jarvo : ExportLayout::First,
                                                core::DossierFolder(), core::g.gintLengteRekeningnr, ui::decimalComma());
        ui::msgBox(QStringLiteral("Het bestand  '%1' is aangemaakt in de map Velora.").arg(name), ui::Buttons::OK, ui::Icon::Information,
                   QStringLiteral("Export"));
        unload();
    } catch (const db::Error& e) {
        ui::showError(QStringLiteral("CmdOK_Click"), e);
    }
}

// --- year closing --------------------------------------------------------------------------

FrmAfsluitenBoekjaar::FrmAfsluitenBoekjaar(QWidget* parent) : ui::Form(parent)
{
    setWindowTitle(QStringLiteral("Afsluiten boekjaar"));
    auto* menu = new QMenuBar(this);
    MnuAfsluiten = menu->addAction(QStringLiteral("&Afsluiten"));
    TxtBoekjaar = new QLineEdit(this);
    TxtBoekjaar->setMaxLength(4);
    List1 = new QListWidget(this);
    CmdOK = new QPushButton(QStringLiteral("&OK"), this);
    LblTeller = new QLabel(this);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Geef boekjaar op dat moet afgesloten worden:"), this));
    row->addWidget(TxtBoekjaar);
    row->addWidget(CmdOK);
    auto* lay = new QVBoxLayout(this);
    lay->setMenuBar(menu);
    lay->addLayout(row);
    lay->addWidget(new QLabel(QStringLiteral("Boekjaar                Afgesloten"), this));
    lay->addWidget(List1, 1);
    lay->addWidget(LblTeller);
    // The qualified name reaches the program's password function, which the member of the same
    // name would otherwise hide here.
    gPaswoordB = [] { return dossiers::gPaswoordB(); };
    connect(CmdOK, &QPushButton::clicked, this, [this] { CmdOK_Click(); });
    connect(MnuAfsluiten, &QAction::triggered, this, [this] { unload(); });
}

void FrmAfsluitenBoekjaar::Form_Activate()
{
    if (geladen_)
        return;
    try {
        db::Connection c(core::g.gstrConnection);
        db::Recordset rs = c.query(QStringLiteral("SELECT Boekjaar, Afgesloten FROM Boekjaren ORDER BY Boekjaar"));
        List1->clear();
        // The run of spaces stands in for a second column under the heading label; a list widget
        // has just one.
        for (; !rs.eof(); rs.moveNext())
            List1->addItem(rs["Boekjaar"].toString() + QString(22, QLatin1Char(' ')) + (rs["Afgesloten"].toBool() ? "Ja" : "-"));
        geladen_ = true;
    } catch (const db::Error& e) {
        ui::showError(QStringLiteral("Form_Activate"), e);
    }
}

bool FrmAfsluitenBoekjaar::Form_Unload()
{
    geladen_ = false;
    return true;
}

// Works in three stages: check the year and gather facts, ask for confirmation, then close. A
// failed check returns early and leaves the window open for another year; once the questions are
// reached, the window unloads whatever the answer.
void FrmAfsluitenBoekjaar::CmdOK_Click()
{
    const QString titel = TxtBoekjaar->text();
    bool paswoordB = false;
    int boekjaar = 0;
    NextOpening opening = NextOpening::Present;
    try {
        const std::optional<qint32> jaar = ui::parseWholeNumber(TxtBoekjaar->text());
        db::Connection c(core::g.gstrConnection);
        // Text that is no whole number leaves `jaar` empty. The default recordset is then never
        // looked at, because the test below stops at !jaar.
        db::Recordset y = jaar ? c.query(QStringLiteral("SELECT BoekjarenID, Afgesloten FROM Boekjaren WHERE Boekjaar = ?"), {*jaar})
                               : db::Recordset();
        if (!jaar || y.eof()) {
            ui::msgBox(QStringLiteral("Geef een bestaand boekjaar op"), ui::Buttons::OK, ui::Icon::Critical, QStringLiteral("Afsluiten boekjaar"));
            return;
        }
        // An empty flag counts as closed, the same reading the closing itself applies under its
        // lock.
        if (y["Afgesloten"].isNullOrEmpty() || y["Afgesloten"].toBool()) {
            ui::msgBox(kReedsAfgesloten, ui::Buttons::OK, ui::Icon::Critical, QStringLiteral("Afsluiten boekjaar"));
            return;
        }
        const db::Value last = c.scalar(QStringLiteral("SELECT MAX(Boekmaand) FROM Boekmaanden WHERE BoekjarenID = ?"), {y["BoekjarenID"]});
        if (last.isNullOrEmpty()) {
            ui::msgBox(QStringLiteral("Dit boekjaar heeft geen boekmaanden"), ui::Buttons::OK, ui::Icon::Critical, QStringLiteral("Afsluiten boekjaar"));
            return;
        }
        // Kept in a member because the private AfsluitenBoekjaar needs it after the questions. It
        // is the latest booking month of the year, and the purges take everything up to and
        // including that month.
        cutOff_ = last.toDate();
        boekjaar = *jaar;
        // What matters here is whether a password exists; it decides between the password prompt
        // and the plain yes/no question.
        paswoordB = !c.scalar(QStringLiteral("SELECT PaswoordB FROM Dossier ORDER BY DossierID")).toString().isEmpty();
        // Read while the connection is at hand: `c` ends with this try block, so it is not held
        // open while the questions wait for an answer.
        opening = NextYearOpening(c, boekjaar);
    } catch (const db::Error& e) {
        ui::showError(QStringLiteral("CmdOK_Click"), e);
        return;
    }
    // Stays true when the next year already has its opening entry. A no to the first question
    // skips the second one and leads to the same "NIET afgesloten" message.
    bool sluiten = true;
    // The next year's opening entry is made from the books the closing purges: ask first.
    if (opening != NextOpening::Present) {
        // The texts name the years by number, not by order: closing 2023 puts 2023 in %1 and 2024
        // in %2, also where %2 comes first in the sentence.
        const QString jaar = QString::number(boekjaar), volgend = QString::number(boekjaar + 1);
        const QString waarom = opening == NextOpening::NoNextYear
                                   ? QStringLiteral("Boekjaar %2 is nog niet gedefinieerd en heeft dus nog geen beginbalans.")
                                   : QStringLiteral("Boekjaar %2 heeft nog geen beginbalans in een diverse dagboek.");
        sluiten = ui::msgBox((waarom + QStringLiteral("\nNa het afsluiten van %1 kan die beginbalans niet meer uit de boeken van "
                                                      "%1 gemaakt worden (diverse dagboek, menu 'Creatie beginbalans').\n\n"
                                                      "Toch afsluiten?"))
                                 .arg(jaar, volgend),
                             ui::Buttons::YesNo, ui::Icon::Exclamation, QStringLiteral("Afsluiten boekjaar"), ui::DefaultButton::Second)
            == ui::Answer::Yes;
    }
    // The closing purges settled documents and lines: No is the default.
    if (sluiten)
        sluiten = paswoordB ? gPaswoordB()
                            : ui::msgBox(QStringLiteral("BENT U ZEKER DAT U DIT BOEKJAAR WENST AF TE SLUITEN ?"), ui::Buttons::YesNo,
                                         ui::Icon::Critical, titel, ui::DefaultButton::Second)
                                  == ui::Answer::Yes;
    if (sluiten)
        AfsluitenBoekjaar(boekjaar);
    else
        ui::msgBox(QStringLiteral("Dit boekjaar wordt NIET afgesloten"), ui::Buttons::OK, ui::Icon::Critical, titel);
    unload();
}

void FrmAfsluitenBoekjaar::AfsluitenBoekjaar(int boekjaar)
{
    try {
        engine::PostingSession s(engine::DossierContext::fromProgramState());
        // The reports:: prefix is required: inside the class the plain name means this
        // one-argument method. The callback shows the key of the document just purged, and false
        // means another workstation closed the year first.
        if (!reports::AfsluitenBoekjaar(s, boekjaar, cutOff_, [this](qint64 id) { LblTeller->setText(QString::number(id)); })) {
            ui::msgBox(kReedsAfgesloten, ui::Buttons::OK, ui::Icon::Critical, QStringLiteral("Afsluiten boekjaar"));
            return;
        }
    } catch (const db::Error& e) {
        ui::showError(QStringLiteral("AfsluitenBoekjaar"), e);
        return;
    }
    // Earlier years are named too, because the closing marks all years up to this one. Reached
    // after a successful closing alone; both other outcomes return above.
    ui::msgBox(QStringLiteral("Boekjaar ") + TxtBoekjaar->text() + QStringLiteral(" en voorgaande boekjaren werden afgesloten"));
}

} // namespace reports
