#include "shell/MaintenanceWindows.h"

#include "schema/upgrade/Steps.h"

#include "core/Checks.h"
#include "core/Amount.h"
#include "core/Connections.h"
#include "core/Globals.h"
#include "dossiers/Passwords.h"
#include "platform/report/Report.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Errors.h"
#include "shell/Maintenance.h"

#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace shell {

namespace {

const QString kSchrappen = QStringLiteral("Verwijderen gegevens");
const QString kCleanUp = QStringLiteral("Clean up financiele verrichtingen");

// The dossier a question or report names: its name, and its file on a file dossier.
QString dossierText()
{
    QString t = QStringLiteral("dossier \"%1\"").arg(core::g.gstrDossiernaam);
    if (!core::g.gblnSQL)
        t += QStringLiteral(" (%1)").arg(QDir::toNativeSeparators(core::DossierDatabasePath()));
    return t;
}

template <class F>
void showFailure(const QString& procedure, F&& f)
{
    try {
        f();
    } catch (const db::Error& e) {
        ui::showError(procedure, e);
    } catch (const std::exception& e) {
        ui::showError(procedure, e);
    }
}

} // namespace

// ---------------------------------------------------------------------------------------

FrmSchrappen::FrmSchrappen(QWidget* parent) : ui::Form(parent)
{
    setWindowTitle(kSchrappen);
    auto* menu = new QMenuBar(this);
    MnuAfsluiten = menu->addAction(QStringLiteral("&Afsluiten"));
    auto* grid = new QGridLayout;
    auto row = [&](const QString& caption, const QString& tip) {
        auto* box = new QCheckBox(this);
        box->setToolTip(tip);
        const int r = grid->rowCount();
        grid->addWidget(new QLabel(caption, this), r, 0);
        grid->addWidget(box, r, 1);
        return box;
    };
    const QString integraal = QStringLiteral("HIERMEE WORDT DE INHOUD INTEGRAAL VERWIJDERD !");
    ChkBoekhouding = row(QStringLiteral("Boekhouding:"), integraal);
    ChkOrders = row(QStringLiteral("Orders:"), integraal);
    ChkFacturatie = row(QStringLiteral("Facturatie:"), integraal);
    ChkArtikels = row(QStringLiteral("Artikels:"), QStringLiteral("ARTIKELS MET STATUS 0 WORDEN VERWIJDERD"));
    ChkPrintService = row(QStringLiteral("Queue print service:"), integraal);
    CmdOK = new QPushButton(QStringLiteral("&OK"), this);
    CmdCancel = new QPushButton(QStringLiteral("A&nnuleren"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(CmdOK);
    buttons->addWidget(CmdCancel);
    auto* lay = new QVBoxLayout(this);
    lay->setMenuBar(menu);
    lay->addLayout(grid);
    lay->addLayout(buttons);
    connect(CmdOK, &QPushButton::clicked, this, [this] { CmdOK_Click(); });
    connect(CmdCancel, &QPushButton::clicked, this, [this] { CmdCancel_Click(); });
    connect(MnuAfsluiten, &QAction::triggered, this, [this] { unload(); });
}

void FrmSchrappen::Form_Activate()
{
    ChkOrders->setEnabled(false);
    ChkFacturatie->setEnabled(false);
    ChkArtikels->setEnabled(false);
}

void FrmSchrappen::CmdCancel_Click()
{
    unload();
}

void FrmSchrappen::CmdOK_Click()
{
    if (!ChkBoekhouding->isChecked() && !ChkPrintService->isChecked()) {
        ui::msgBox(QStringLiteral("Er is niets aangeduid: er worden geen gegevens verwijderd."), ui::Buttons::OK,
                   ui::Icon::Information, kSchrappen);
        return;
    }
    bool verder = false;
    try {
        QString paswoordB;
        QVector<AreaRows> rows;
        {
            db::Connection c = core::OpenDossier();
            paswoordB = dossiers::ReadStoredPaswoord(c, QStringLiteral("PaswoordB"));
            rows = CountDataByArea(c, ChkBoekhouding->isChecked(), ChkPrintService->isChecked());
        }
        // What goes, from which dossier, before anything else; No is the default. Password B,
        // when set, is asked after it.
        verder = ui::msgBox(QStringLiteral("Uit %1 worden verwijderd:\n%2\nDocumenten en uittreksels gaan met al hun lijnen; "
                                           "dit kan niet ongedaan gemaakt worden.\n\n"
                                           "BENT U ZEKER DAT U DIT WENST TE VERWIJDEREN ?")
                                .arg(dossierText(), DescribeAreaRows(rows)),
                            ui::Buttons::YesNo, ui::Icon::Critical, kSchrappen, ui::DefaultButton::Second)
            == ui::Answer::Yes;
        if (verder && !paswoordB.isEmpty())
            verder = dossiers::gPaswoordB();
    } catch (const db::Error& e) {
        ui::showError(QStringLiteral("CmdOK_Click"), e);
        return;
    } catch (const std::exception& e) {
        ui::showError(QStringLiteral("CmdOK_Click"), e);
        return;
    }
    if (verder)
        VerwijderenGegevens();
    else
        ui::msgBox(QStringLiteral("Gegevens worden NIET verwijderd."), ui::Buttons::OK, ui::Icon::Critical, kSchrappen);
    unload();
}

bool FrmSchrappen::VerwijderenGegevens()
{
    bool ok = false;
    QVector<AreaRows> done;
    showFailure(QStringLiteral("VerwijderenGegevens"), [&] {
        db::Connection c = core::OpenDossier();
        done = DeleteDataByArea(c, ChkBoekhouding->isChecked(), ChkPrintService->isChecked());
        ok = true;
    });
    if (ok)
        ui::msgBox(QStringLiteral("Uitgevoerd !\n\nVerwijderd uit %1:\n%2").arg(dossierText(), DescribeAreaRows(done)),
                   ui::Buttons::OK, ui::Icon::None, kSchrappen);
    return ok;
}

// ---------------------------------------------------------------------------------------

FrmHernummerenKlantenLeveranciers::FrmHernummerenKlantenLeveranciers(QWidget* parent) : ui::Form(parent)
{
    setWindowTitle(QStringLiteral("Hernummeren "));
    auto* menu = new QMenuBar(this);
    MnuAfsluiten = menu->addAction(QStringLiteral("&Afsluiten"));
    Label1 = new QLabel(QStringLiteral("Basis om ter hernummeren:"), this);
    TxtBasis = new QLineEdit(this);
    TxtBasis->setToolTip(QStringLiteral(" bv. 10000 : hernummert klanten/leveranciers vanaf 10001"));
    CmdOK = new QPushButton(QStringLiteral("&OK"), this);
    CmdCancel = new QPushButton(QStringLiteral("A&nnuleren"), this);
    auto* fields = new QHBoxLayout;
    fields->addWidget(Label1);
    fields->addWidget(TxtBasis);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(CmdOK);
    buttons->addWidget(CmdCancel);
    auto* lay = new QVBoxLayout(this);
    lay->setMenuBar(menu);
    lay->addLayout(fields);
    lay->addLayout(buttons);
    connect(CmdOK, &QPushButton::clicked, this, [this] { CmdOK_Click(); });
    connect(CmdCancel, &QPushButton::clicked, this, [this] { unload(); });
    connect(MnuAfsluiten, &QAction::triggered, this, [this] { unload(); });
}

void FrmHernummerenKlantenLeveranciers::CmdOK_Click()
{
    const QString tekst = TxtBasis->text();
    const QString titel = QStringLiteral("Hernummeren");
    if (tekst.isEmpty()) {
        ui::msgBox(QStringLiteral("Waarde mag niet leeg zijn! ; om terug te zetten geef een negatieve waarde op !"),
                   ui::Buttons::OK, ui::Icon::Critical, titel);
        return;
    }
    const std::optional<qint32> basisGetal = core::ReadWholeNumber(tekst);
    if (!basisGetal) {
        ui::msgBox(QStringLiteral("Waarde moet numerisch zijn en een geheel getal"), ui::Buttons::OK, ui::Icon::Critical,
                   titel);
        return;
    }
    const qint64 basis = *basisGetal;
    const bool leveranciers = mintKlantLeverancier != 0;
    const QString partij = leveranciers ? QStringLiteral("leverancier") : QStringLiteral("klant");
    const QString partijen = leveranciers ? QStringLiteral("leveranciers") : QStringLiteral("klanten");
    RenumberPlan plan;
    try {
        db::Connection c = core::OpenDossier();
        plan = PlanRenumbering(c, leveranciers, basis);
        if (plan.refusal) {
            ui::msgBox(*plan.refusal, ui::Buttons::OK, ui::Icon::Critical, titel);
            return;
        }
        if (plan.count == 0) {
            ui::msgBox(QStringLiteral("Er zijn geen %1 met een nummer in %2: er wordt niets hernummerd.").arg(partijen, dossierText()),
                       ui::Buttons::OK, ui::Icon::Information, titel);
            return;
        }
        // Every number changes: say how many and how, No as the default.
        if (ui::msgBox(QStringLiteral("In %1 krijgt elke %3 een nieuw nummer (%2 in totaal): de nummers %4 tot en met %5 "
                                      "worden %6 tot en met %7.\n\nDoorgaan?")
                           .arg(dossierText(), QString::number(plan.count), partij, QString::number(plan.lowest),
                                QString::number(plan.highest), QString::number(plan.lowest + basis),
                                QString::number(plan.highest + basis)),
                       ui::Buttons::YesNo, ui::Icon::Question, titel, ui::DefaultButton::Second)
            != ui::Answer::Yes)
            return;
        if (auto refusal = RenumberParties(c, leveranciers, basis)) {
            ui::msgBox(*refusal, ui::Buttons::OK, ui::Icon::Critical, titel);
            return;
        }
    } catch (const db::Error& e) {
        ui::showErrorCritical(QStringLiteral("CmdOK_Click"), e);
        return;
    } catch (const std::exception& e) {
        ui::showErrorCritical(QStringLiteral("CmdOK_Click"), 0, QString::fromStdString(e.what()));
        return;
    }
    ui::msgBox(QStringLiteral("Uitgevoerd\n\nIn %3 hernummerd: %1 %2, nu genummerd van %4 tot en met %5.")
                   .arg(QString::number(plan.count), plan.count == 1 ? partij : partijen, dossierText(), QString::number(plan.lowest + basis),
                        QString::number(plan.highest + basis)),
               ui::Buttons::OK, ui::Icon::None, titel);
    unload();
}

// ---------------------------------------------------------------------------------------

FrmControleFinancieel::FrmControleFinancieel(QWidget* parent) : ui::Form(parent)
{
    setWindowTitle(kCleanUp);
    CmdOK = new QPushButton(QStringLiteral("&OK"), this);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(CmdOK);
    connect(CmdOK, &QPushButton::clicked, this, [this] { CmdOK_Click(); });
}

void FrmControleFinancieel::CmdOK_Click()
{
    if (!dossiers::gPaswoordB())
        return;
    // What goes, from which dossier, before anything goes; No is the default.
    std::optional<OrphanResult> found;
    showFailure(QStringLiteral("CmdOK_Click"), [&] {
        db::Connection c = core::OpenDossier();
        found = CountOrphans(c);
    });
    if (!found)
        return;
    if (ui::msgBox(QStringLiteral("Uit %1 worden verwijderd: %2. De uittreksels blijven; hun saldi worden herrekend.\n\n"
                                  "Uitvoeren ?")
                       .arg(dossierText(), DescribeOrphans(*found)),
                   ui::Buttons::YesNo, ui::Icon::None, kCleanUp, ui::DefaultButton::Second)
        != ui::Answer::Yes)
        return;
    bool ok = false;
    OrphanResult done;
    showFailure(QStringLiteral("CmdOK_Click"), [&] {
        db::Connection c = core::OpenDossier();
        done = CleanUpOrphans(c);
        // Outside the clean-up's transaction: both rebuild a table.
        upgrade::RelatiesFacturatie(c);
        upgrade::CreateFinancieelSubMasterPrimaryKey(c);
        ok = true;
    });
    if (!ok)
        return;
    ui::msgBox(QStringLiteral("Uitgevoerd\n\nVerwijderd: ") + DescribeOrphans(done) + QStringLiteral("."));
    unload();
}

// ---------------------------------------------------------------------------------------

report::Definition crCheckupFacturen()
{
    using report::Format;
    report::Definition d(QStringLiteral("crCheckupFacturen"), QStringLiteral("Checkup facturen"));
    d.column(QStringLiteral("Code"), QStringLiteral("Dagboek"), 18);
    d.column(QStringLiteral("Factuurnr"), QStringLiteral("Factuurnr"), 20, Format::Number);
    d.column(QStringLiteral("Naam"), QStringLiteral("Naam"), 62);
    d.column(QStringLiteral("Refnr"), QStringLiteral("Refnr"), 18, Format::Number);
    d.column(QStringLiteral("Bedrag"), QStringLiteral("Bedrag"), 28, Format::Amount);
    d.column(QStringLiteral("Betaald"), QStringLiteral("Betaald"), 28, Format::Amount);
    return d;
}

FrmCheckupFacturen::FrmCheckupFacturen(QWidget* parent) : report::ReportWindow(parent)
{
    setWindowTitle(QStringLiteral("Checkup facturen"));
}

void FrmCheckupFacturen::Form_Activate()
{
    try {
        db::Connection c = core::OpenDossier();
        db::Recordset rs = CheckupFacturen(c, mintKlantOfLeverancier);
        auto r = std::make_shared<report::Report>(crCheckupFacturen());
        r->AddADOCommand(c, rs);
        for (const char* col : {"Code", "Factuurnr", "Naam", "Refnr", "Bedrag", "Betaald"})
            r->SetUnboundFieldSource(QLatin1String(col), QStringLiteral("{ado.%1}").arg(QLatin1String(col)));
        r->SetText(report::Definition::TitleText, mintKlantOfLeverancier == 0 ? QStringLiteral("Verkoopfacturen - Checkup")
                                                                              : QStringLiteral("Inkoopfacturen - Checkup"));
        r->SetText(report::Definition::DossierText, core::g.gstrDossiernaam);
        showReport(r);
    } catch (const db::Error& e) {
        ui::showError(QStringLiteral("Form_Activate"), e);
    } catch (const std::exception& e) {
        ui::showError(QStringLiteral("Form_Activate"), e);
    }
}

} // namespace shell
