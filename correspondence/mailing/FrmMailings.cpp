/*
 * Collects a range and filters, writes the matching parties to the data file and, unless the
 * e-mail box is ticked, opens a report window with the chosen letter for them. The constructor
 * builds the widgets, Form_Activate fills in the title, default bounds and letter list, and
 * CmdOK_Click does the work. The parties are read once per click, and that one MailingData feeds
 * both the file and the letters. mKlantOfLeverancier must be set before the first activation,
 * because the title is settled there.
 */
#include "correspondence/mailing/FrmMailings.h"

#include "core/Amount.h"
#include "core/Globals.h"
#include "correspondence/letters/FrmAfdrukken.h"
#include "correspondence/lists/RangePanel.h"
#include "correspondence/mailing/Mailing.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/Commands.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Errors.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace correspondence {

// Builds and connects the widgets only. Whatever depends on the party kind or the database waits
// for Form_Activate, as mKlantOfLeverancier still has its default here.
FrmMailings::FrmMailings(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("FrmMailings"));
    auto* v = new QVBoxLayout(this);
    auto* menu = new QMenuBar(this);
    menu->addAction(QStringLiteral("&Afsluiten"), this, [this] { close(); });
    v->setMenuBar(menu);
    auto* bounds = new QGroupBox(this);
    auto* bl = new QVBoxLayout(bounds);
    range = new RangePanel(QStringLiteral("Rangschikking :"), {QStringLiteral("Naam"), QStringLiteral("Nummer"), QStringLiteral("Woonplaats")},
                           5, QStringLiteral("Van woonplaats:"), QStringLiteral("Tot woonplaats:"), 50, bounds);
    bl->addWidget(range);
    v->addWidget(bounds);
    auto* file = new QGroupBox(this);
    auto* fl = new QFormLayout(file);
    CmbBrief = new QComboBox(file);
    CmbBrief->setObjectName(QStringLiteral("CmbBrief"));
    CmbBrief->setToolTip(QStringLiteral(" De brief die per relatie wordt afgedrukt"));
    ChkMail = new QCheckBox(file);
    ChkMail->setObjectName(QStringLiteral("ChkMail"));
    fl->addRow(QStringLiteral("Brief:"), CmbBrief);
    fl->addRow(QStringLiteral("Naar  e-mail:"), ChkMail);
    v->addWidget(file);
    auto* filters = new QGroupBox(QStringLiteral(" Selectie op: "), this);
    auto* ff = new QFormLayout(filters);
    auto box = [&](const char* name, int length) {
        auto* e = new QLineEdit(filters);
        e->setObjectName(QString::fromLatin1(name));
        e->setMaxLength(length);
        return e;
    };
    TxtGroep1 = box("TxtGroep1", 30);
    TxtGroep2 = box("TxtGroep2", 30);
    for (QLineEdit* e : {TxtGroep1, TxtGroep2})
        e->setToolTip(QStringLiteral(" Kan * of ? om selectie te vergroten "));
    TxtInfo = box("TxtInfo", 30);
    TxtStatus = box("TxtStatus", 16);
    ff->addRow(QStringLiteral("Groep1:"), TxtGroep1);
    ff->addRow(QStringLiteral("Groep2:"), TxtGroep2);
    ff->addRow(QStringLiteral("Info:"), TxtInfo);
    ff->addRow(QStringLiteral("Status:"), TxtStatus);
    v->addWidget(filters);
    auto* b = new QHBoxLayout;
    CmdOK = new QPushButton(QStringLiteral("&OK"), this);
    CmdOK->setObjectName(QStringLiteral("CmdOK"));
    CmdCancel = new QPushButton(QStringLiteral("A&nnuleren"), this);
    CmdCancel->setObjectName(QStringLiteral("CmdCancel"));
    b->addStretch();
    b->addWidget(CmdOK);
    b->addWidget(CmdCancel);
    v->addLayout(b);
    connect(CmdOK, &QPushButton::clicked, this, [this] { CmdOK_Click(); });
    connect(CmdCancel, &QPushButton::clicked, this, [this] { close(); });
    // An e-mail run prints no letter, so the choice is greyed out while the box is ticked;
    // CmdOK_Click then does not ask for one either.
    connect(ChkMail, &QCheckBox::toggled, this, [this](bool on) { CmbBrief->setEnabled(!on); });
}

void FrmMailings::Form_Activate()
{
    // After one successful fill, later activations leave the form alone, so bounds and a letter
    // the user has picked survive switching windows.
    if (activated_)
        return;
    const bool k = mKlantOfLeverancier == 0;
    setWindowTitle(k ? QStringLiteral("Klanten Afdrukken mailings") : QStringLiteral("Leveranciers Afdrukken mailings"));
    range->TxtTotnaam->setText(QStringLiteral("Z"));
    range->TxtVanRefnr->setText(QStringLiteral("1"));
    range->TxtTotRefnr->setText(QStringLiteral("99999"));
    // A failed read leaves activated_ false and the next activation tries again; clearing first
    // keeps letters from that partial attempt from appearing twice.
    CmbBrief->clear();
    try {
        db::Connection c(core::g.gstrConnection);
        // The code is what the user sees; BrievenID travels along as item data, and CmdOK_Click
        // uses it to fetch the text.
        for (db::Recordset rs = c.query(QStringLiteral("SELECT BrievenID, Code FROM Brieven ORDER BY Code")); !rs.eof(); rs.moveNext())
            CmbBrief->addItem(rs.value(1).toString(), rs.value(0).toLong());
    } catch (const db::Error& e) {
        ui::showError(QStringLiteral("Form_Activate"), e);
        return;
    }
    activated_ = true;
    CmdOK->setFocus();
}

// Refusals come before the file is written, printing after it. The result is also true when the
// user cancels the print dialog, since the data file then already exists.
bool FrmMailings::CmdOK_Click()
{
    PartySelection s;
    s.party = mKlantOfLeverancier == 0 ? Party::Klant : Party::Leverancier;
    s.sortering = range->order();
    // Only the bounds of the chosen order are copied: 0 is name, 1 number, anything else town, as
    // in the list given to RangePanel. The other bounds keep their PartySelection defaults.
    if (s.sortering == 0) {
        s.vanNaam = range->TxtVanNaam->text();
        s.totNaam = range->TxtTotnaam->text();
    } else if (s.sortering == 1) {
        const auto a = core::ReadWholeNumber(range->TxtVanRefnr->text());
        const auto b = core::ReadWholeNumber(range->TxtTotRefnr->text());
        // Checked in this branch only, so unreadable text in the number boxes does not block a
        // selection by name or town.
        if (!a || !b) {
            ui::showError(QStringLiteral("CmdOK_Click"), 13, QStringLiteral("Van nr en Tot nr moeten gehele getallen zijn"));
            return false;
        }
        s.vanRefnr = *a;
        s.totRefnr = *b;
    } else {
        s.vanWoonplaats = range->TxtVanDerde->text();
        s.totWoonplaats = range->TxtTotDerde->text();
    }
    s.groep1 = TxtGroep1->text();
    s.groep2 = TxtGroep2->text();
    s.info = TxtInfo->text();
    s.status = TxtStatus->text();
    const bool mail = ChkMail->isChecked();
    // The index is -1 when no letter is chosen or none exist. Testing it before the query means
    // that a refused click leaves an earlier data file as it was.
    if (!mail && CmbBrief->currentIndex() < 0) {
        ui::msgBox(QStringLiteral("Kies eerst een brief (menu Hulpbestanden, Brieven)"), ui::Buttons::OK, ui::Icon::Information,
                   QStringLiteral("Mailing"));
        return false;
    }
    MailingData m;
    try {
        db::Connection c(core::g.gstrConnection);
        m = readMailing(c, s, mail);
        // Returning before writeDataDoc keeps the previous file instead of replacing it with a
        // bare header line.
        if (m.rows.isEmpty()) {
            ui::msgBox(QStringLiteral("Geen relaties in deze selectie"), ui::Buttons::OK, ui::Icon::Information, QStringLiteral("Mailing"));
            return false;
        }
        writeDataDoc(m);
    } catch (const db::Error& e) {
        ui::showError(QStringLiteral("CmdOK_Click"), e);
        return false;
    }
    if (mail)
        return true;
    const FrmAfdrukken::Answer a = FrmAfdrukken::ask(this);
    if (!a.ok)
        return true;
    try {
        // The connection of the first block is closed with its scope, so none stays open while the
        // dialog waits for the user. The parties come from m.table and are not selected again,
        // which keeps the letters in step with the file.
        db::Connection c(core::g.gstrConnection);
        const QString text = c.scalar(QStringLiteral("SELECT Tekst FROM Brieven WHERE BrievenID = ?"),
                                      {qint64(CmbBrief->currentData().toLongLong())})
                                 .toString();
        auto r = buildLetters(c, m.table, text, {a.plaatsNAW, a.briefhoofding, a.faxnr});
        auto* w = new report::ReportWindow;
        // The window has no parent and deletes itself on closing; viewer_ only points to it and
        // does not own it.
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->setWindowTitle(windowTitle());
        ui::showNew(w);
        w->showReport(r);
        viewer_ = w;
    } catch (const db::Error& e) {
        // A missing letterhead is told apart by its text alone, so buildLetters must throw exactly
        // kNoLetterhead for this message to appear. The data file written earlier stays in place
        // although the result is false.
        if (e.description() == kNoLetterhead)
            ui::msgBox(kNoLetterhead, ui::Buttons::OK, ui::Icon::Critical, QStringLiteral("Mailing"));
        else
            ui::showError(QStringLiteral("Mail_to_Printer"), e);
        return false;
    }
    return true;
}

} // namespace correspondence
