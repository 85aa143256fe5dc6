/*
 * Form that gathers a folder, three file names and three choices, and runs the import of
 * customers, suppliers and sales invoices with them. The first activation fills the text boxes
 * from the settings. OK stores them again, copies the boxes and choices into an ImportSettings and
 * passes it on with the program state, the log path and today's date. The outcome decides what is
 * shown: the numbers imported when it was committed, else the number of bad lines.
 */
#include "exchange/FrmImportVerkoopfacturenFromOrvex.h"

#include "core/Globals.h"
#include "exchange/Export.h"
#include "exchange/Import.h"
#include "core/posting/Context.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Errors.h"
#include "platform/ui/Programs.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

const QString kSection = QStringLiteral("Database");

// A file name box: the setting it is kept under and the name shown when that setting is empty.
struct Box {
    const char* setting;
    const char* fallback;
};
// The order must match the box arrays in Form_Activate and SaveOrvexSettings: debit, credit,
// finance. A swapped entry would keep one file's name under another's setting, and an added one
// needs both arrays and both loop limits changed.
const Box kBoxes[] = {{"OrvexDebit", "DEBITR.CSV"}, {"OrvexCredit", "CREDIT.CSV"}, {"OrvexFinance", "fmuta6.csv"}};

} // namespace

FrmImportVerkoopfacturenFromOrvex::FrmImportVerkoopfacturenFromOrvex(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("FrmImportVerkoopfacturenFromOrvex"));
    setWindowTitle(QStringLiteral("Import verkoopfacturen van Orvex"));
    auto* menu = new QMenuBar(this);
    MnuAfsluiten = menu->addAction(QStringLiteral("&Afsluiten"));
    MnuViewLog = menu->addAction(QStringLiteral("Bekijk &LOG-bestand"));
    auto box = [this](const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        return e;
    };
    TxtPathOrvex = box("TxtPathOrvex");
    TxtOrvexDebit = box("TxtOrvexDebit");
    TxtOrvexCredit = box("TxtOrvexCredit");
    TxtOrvexFinance = box("TxtOrvexFinance");
    auto check = [this](const char* name, bool on) {
        auto* c = new QCheckBox(this);
        c->setObjectName(QString::fromLatin1(name));
        c->setChecked(on);
        return c;
    };
    ChkKlanten = check("ChkKlanten", false);
    ChkLeveranciers = check("ChkLeveranciers", false);
    // Only the sales invoices are ticked at the start. The three choices are not kept in the
    // settings, so a newly made form begins with these values.
    ChkVerkoopfacturen = check("ChkVerkoopfacturen", true);
    CmdOK = new QPushButton(QStringLiteral("&OK"), this);
    CmdOK->setObjectName(QStringLiteral("CmdOK"));
    CmdCancel = new QPushButton(QStringLiteral("A&nnuleren"), this);
    CmdCancel->setObjectName(QStringLiteral("CmdCancel"));

    auto* g = new QGridLayout;
    const struct { const char* label; QLineEdit* box; QCheckBox* chk; } rows[] = {
        {"Path Orvex:", TxtPathOrvex, nullptr},
        {"Bestandsnaam debiteuren", TxtOrvexDebit, nullptr},
        {"Bestandsnaam crediteuren", TxtOrvexCredit, nullptr},
        {"Bestandsnaam financiële mutaties:", TxtOrvexFinance, nullptr},
    };
    // The row number runs on through both loops: the text boxes take rows 0 to 3 and the check
    // boxes rows 4 to 6.
    int r = 0;
    for (const auto& row : rows) {
        // These labels are read as UTF-8 because one of them holds an ë, which Latin-1 would turn
        // into two wrong characters; the check box labels below are plain ASCII.
        g->addWidget(new QLabel(QString::fromUtf8(row.label), this), r, 0);
        g->addWidget(row.box, r++, 1, 1, 2);
    }
    const struct { const char* label; QCheckBox* chk; } checks[] = {
        {"Klanten:", ChkKlanten}, {"Leveranciers:", ChkLeveranciers}, {"Verkoopfacturen:", ChkVerkoopfacturen}};
    for (const auto& c : checks) {
        g->addWidget(new QLabel(QString::fromLatin1(c.label), this), r, 0);
        g->addWidget(c.chk, r++, 1);
    }
    g->setColumnMinimumWidth(1, 320);
    auto* b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(CmdOK);
    b->addWidget(CmdCancel);
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    auto* l = new QVBoxLayout(this);
    l->setMenuBar(menu);
    l->addLayout(g);
    l->addWidget(new QLabel(QStringLiteral(" Details: zie het bestand ImportVerkoopfacturenFromOrvex.log"), this));
    l->addLayout(b);
    l->addWidget(StatusBar1);
    connect(CmdOK, &QPushButton::clicked, this, &FrmImportVerkoopfacturenFromOrvex::CmdOK_Click);
    connect(CmdCancel, &QPushButton::clicked, this, [this]() { unload(); });
    connect(MnuAfsluiten, &QAction::triggered, this, [this]() { unload(); });
    connect(MnuViewLog, &QAction::triggered, this, &FrmImportVerkoopfacturenFromOrvex::MnuViewLog_Click);
}

void FrmImportVerkoopfacturenFromOrvex::Form_Activate()
{
    // Later activations of the open form must leave the user's changes in the boxes alone.
    if (activated_)
        return;
    activated_ = true;
    TxtPathOrvex->setText(exchange::OrvexFolder());
    QLineEdit* boxes[] = {TxtOrvexDebit, TxtOrvexCredit, TxtOrvexFinance};
    for (int i = 0; i < 3; ++i) {
        const QString v = settings::getSetting(kSection, QString::fromLatin1(kBoxes[i].setting));
        // A setting that is missing or was saved empty gives the fixed name, so clearing the debit
        // box and pressing OK brings back DEBITR.CSV at the next opening.
        boxes[i]->setText(v.isEmpty() ? QString::fromLatin1(kBoxes[i].fallback) : v);
    }
}

bool FrmImportVerkoopfacturenFromOrvex::Form_Unload()
{
    // Lets the next activation load the stored names again.
    activated_ = false;
    return true;
}

// Writes back the folder and the three names under the settings Form_Activate reads, as typed and
// without checking that the files exist.
void FrmImportVerkoopfacturenFromOrvex::SaveOrvexSettings()
{
    settings::saveSetting(kSection, QStringLiteral("PathOrvex"), TxtPathOrvex->text());
    QLineEdit* boxes[] = {TxtOrvexDebit, TxtOrvexCredit, TxtOrvexFinance};
    for (int i = 0; i < 3; ++i)
        settings::saveSetting(kSection, QString::fromLatin1(kBoxes[i].setting), boxes[i]->text());
}

void FrmImportVerkoopfacturenFromOrvex::CmdOK_Click()
{
    // The button is not enabled again in this handler, whether the import is committed, finds bad
    // lines or throws.
    CmdOK->setEnabled(false);
    // Saving comes before the import, so the names are kept even when it fails.
    SaveOrvexSettings();
    exchange::ImportSettings s;
    s.folder = TxtPathOrvex->text();
    s.debit = TxtOrvexDebit->text();
    s.credit = TxtOrvexCredit->text();
    s.finance = TxtOrvexFinance->text();
    s.klanten = ChkKlanten->isChecked();
    s.leveranciers = ChkLeveranciers->isChecked();
    s.verkoopfacturen = ChkVerkoopfacturen->isChecked();
    // Declared outside the try block because the messages after it need the result.
    exchange::ImportOutcome out;
    try {
        // The log says when the run was made, whatever working date is set.
        out = exchange::ImportVerkoopfacturenFromOrvex(engine::DossierContext::fromProgramState(), s, exchange::ImportLogPath(),
                                                        QDate::currentDate());
    } catch (const std::exception& e) {
        // Only an exception ends here. Bad lines come back in the outcome, with committed false,
        // and are reported below.
        ui::showError(QStringLiteral("ImportVerkoopfacturenFromOrvex"), e);
        return;
    }
    // Numbers of customers, suppliers and invoices are shown only after a commit; otherwise the
    // bad lines are counted, so the user does not take a refused import for a finished one.
    StatusBar1->showMessage(out.committed ? QStringLiteral("%1 klanten, %2 leveranciers, %3 facturen")
                                                .arg(out.klanten).arg(out.leveranciers).arg(out.facturen)
                                          : QStringLiteral("%1 foutieve regel(s)").arg(out.badLines));
    ui::msgBox(out.message(), ui::Buttons::OK, out.committed ? ui::Icon::None : ui::Icon::Exclamation);
}

void FrmImportVerkoopfacturenFromOrvex::MnuViewLog_Click()
{
    // The same path CmdOK_Click hands to the import, so the viewer opens the log of that import.
    const QString log = exchange::ImportLogPath();
    // The log path goes to the viewer as a single argument of its own, and a viewer that does not
    // start is reported as an error naming the log.
    if (!ui::startProgram(ui::textViewer(), {log}))
        ui::showError(QStringLiteral("MnuViewLog_Click"), ui::makeError(ui::errnum::FileNotFound, log));
}
