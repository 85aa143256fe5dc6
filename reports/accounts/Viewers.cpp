/*
 * Builds and shows the account printouts, each window making one report from the members its
 * caller has filled in. Activation runs `build()` inside `building()`, which owns the wait cursor
 * and the error box; `build()` opens a connection, fetches rows or sets a query, ties report
 * fields to columns and writes the titles. Windows derived from `OnceViewer` do this on the first
 * activation after loading and again on request, the other two at every activation. Unloading
 * releases the report. Throughout, party side 0 means customers and any other value suppliers.
 */
#include "reports/accounts/Viewers.h"

#include "core/Globals.h"
#include "parties/openitems/FrmAfdrukkenRekeningen3.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/report/Report.h"
#include "platform/ui/Errors.h"
#include "reportdefs/crAfdrukkenRekeningen.h"
#include "reports/accounts/Printouts.h"
#include "reports/accounts/ScratchStatement.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>

namespace reports::accounts {

namespace {

// The trailing dash lets callers append the list name directly: side 0 with "Rekeningen" gives
// "Klanten - Rekeningen".
QString side(int k)
{
    return k == 0 ? QStringLiteral("Klanten - ") : QStringLiteral("Leveranciers - ");
}

// Serves only fields whose report name equals the column name: "Naam" is tied to "{ado.Naam}". A
// field fed from a column with another name needs its own `SetUnboundFieldSource` call, as
// `DatumBetaald` gets in the cost centre printout.
void bind(report::Report& r, std::initializer_list<const char*> fields)
{
    for (const char* f : fields)
        r.SetUnboundFieldSource(QString::fromLatin1(f), QStringLiteral("{ado.%1}").arg(QString::fromLatin1(f)));
}

// With `volledig` set, `totMaand` is not read, so it may stay unset for a statement without a
// cut-off.
void periodTexts(report::Report& r, bool volledig, const QDate& totMaand)
{
    r.SetText(report::Definition::DossierText, core::g.gstrDossiernaam);
    r.SetText(reportdefs::PeriodeLabelText, QStringLiteral("Tot maand:"));
    r.SetText(reportdefs::PeriodeText, volledig ? QStringLiteral("VOLLEDIG") : totMaand.toString(core::g.gstrMaandFormaat));
}

// Both statement windows pass themselves here as `StatementMembers`, so a new selection member has
// to be copied in this one place to reach either of them. `mintAfdruk` is left out because it only
// picks the report layout, and `openstaandVolledig` because only the scratch table window sets it.
StatementRequest requestOf(const StatementMembers& m, int k)
{
    StatementRequest r;
    r.klantOfLeverancier = k;
    r.filter.klantenID = m.mlngKlantenID;
    r.filter.sortering = m.mintSortering;
    r.filter.vanNaam = m.mstrVanNaam;
    r.filter.totNaam = m.mstrTotNaam;
    r.filter.vanRefnr = m.mlngVanRefnr;
    r.filter.totRefnr = m.mlngTotRefnr;
    r.filter.vanWoonplaats = m.mstrVanWoonplaats;
    r.filter.totWoonplaats = m.mstrTotWoonplaats;
    r.filter.betalingsvoorwaardenID = m.mlngBetalingsvoorwaardenID;
    r.filter.groep1 = m.mstrGroep1;
    r.filter.groep2 = m.mstrGroep2;
    r.volledig = m.mblnVolledig;
    r.totMaand = m.mdteTotMaand;
    r.eersteVolledigeMaand = m.mdteEerste_volledige_maand;
    r.decimals = core::g.gintDecimalen;
    return r;
}

// Runs `f` under the wait cursor and turns a `std::exception` into an error box, so a failed build
// leaves the window open. Override cursors stack in Qt, hence one restore on each path for the one
// set here.
template <class F>
void building(const QString& title, F f)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        f();
        QApplication::restoreOverrideCursor();
    } catch (const std::exception& e) {
        // Restored before the box opens; otherwise the user would have to answer it under the wait
        // cursor.
        QApplication::restoreOverrideCursor();
        ui::showError(title, e);
    }
}

} // namespace

OnceViewer::OnceViewer(QWidget* parent) : report::ReportWindow(parent) {}

// Does the first build only. Later activations return at once, so switching between windows does
// not query again.
void OnceViewer::Form_Activate()
{
    if (built_)
        return;
    // Set before the build, so a build that fails or finds nothing also counts as done. An
    // activation arriving while the error box is open does not start a second build either.
    built_ = true;
    RefreshRekening();
}

// Ignores `built_`, which lets a menu choice rebuild a window that is already loaded. An empty
// result or an exception leaves `Report` as it was, since it is assigned only after `build()` has
// returned a report.
void OnceViewer::RefreshRekening()
{
    building(QStringLiteral("RefreshRekening"), [this] {
        std::shared_ptr<report::Report> r = build();
        if (!r)
            return;
        Report = r;
        showReport(Report);
    });
}

bool OnceViewer::Form_Unload()
{
    // Lets the same window object build afresh if it is activated again after unloading.
    built_ = false;
    releaseReport();
    return true;
}

FrmAfdrukkenRekeningen1New::FrmAfdrukkenRekeningen1New(QWidget* parent) : OnceViewer(parent)
{
    setObjectName(QStringLiteral("FrmAfdrukkenRekeningen1New"));
}

StatementRequest FrmAfdrukkenRekeningen1New::request() const
{
    return requestOf(*this, mintKlantOfLeverancier);
}

std::shared_ptr<report::Report> FrmAfdrukkenRekeningen1New::build()
{
    db::Connection c(core::g.gstrConnection);
    // The rows are held by a shared pointer that the report receives too, so they do not depend on
    // this function's local variable.
    const std::shared_ptr<const report::Rows> rows = StatementPrintRows(c, request());
    // Nothing to print is not an error: the null pointer makes `RefreshRekening` stop without a
    // message.
    if (rows->rowCount() == 0)
        return nullptr;
    auto r = std::make_shared<report::Report>(mintAfdruk == 0 ? reportdefs::crAfdrukkenRekeningen1()
                                                              : reportdefs::crAfdrukkenRekeningenGetotaliseerd1());
    r->setRows(rows);
    r->SetText(report::Definition::TitleText, side(mintKlantOfLeverancier) +
                                                  (mintAfdruk == 0 ? QStringLiteral("Rekeningen") : QStringLiteral("Rekeningen , getotaliseerd")));
    periodTexts(*r, mblnVolledig, mdteTotMaand);
    return r;
}

FrmAfdrukkenRekeningen1::FrmAfdrukkenRekeningen1(QWidget* parent) : OnceViewer(parent)
{
    setObjectName(QStringLiteral("FrmAfdrukkenRekeningen1"));
}

// Defined here and not in the header, where `ScratchStatement` and `db::Connection` are only
// forward declared: `std::unique_ptr` needs the complete types to delete them. Members are
// destroyed in reverse order of declaration, so `scratch_` goes before the `work_` connection it
// was built on.
FrmAfdrukkenRekeningen1::~FrmAfdrukkenRekeningen1() = default;

QString FrmAfdrukkenRekeningen1::scratchTable() const
{
    return scratch_ ? scratch_->tableName() : QString();
}

// Reads the books through the local connection `c` and keeps the scratch table on `work_`. That
// second connection is a member because the table is read through it after
// `ScratchStatement::build` has finished.
std::shared_ptr<report::Report> FrmAfdrukkenRekeningen1::build()
{
    db::Connection c(core::g.gstrConnection);
    StatementRequest q = requestOf(*this, mintKlantOfLeverancier);
    // Needs both flags: only open items without a cut-off month can be chosen by what is open now.
    // With a month given, the state at that month counts.
    q.openstaandVolledig = mblnOpenstaand && mblnVolledig;
    if (!work_)
        work_ = std::make_unique<db::Connection>(core::g.gstrConnection);
    // Each build gets a new scratch object on the same work connection. The assignment destroys
    // the former one only after the new one has been constructed.
    scratch_ = std::make_unique<ScratchStatement>(*work_);
    if (!scratch_->build(c, q, mintSoortLijst, mblnOpenstaand))
        return nullptr;
    auto r = std::make_shared<report::Report>(mintAfdruk == 0 ? reportdefs::crAfdrukkenRekeningen1()
                                                              : reportdefs::crAfdrukkenRekeningenGetotaliseerd1());
    r->definition().name = mintAfdruk == 0 ? QStringLiteral("crAfdrukkenRekeningen") : QStringLiteral("crAfdrukkenRekeningenGetotaliseerd");
    db::Recordset rs = scratch_->rows();
    r->AddADOCommand(*work_, rs);
    // The scratch table names its payment column `Betaald`, while the detailed layout calls the
    // field `BedragBetaald` and the totals layout `SomBetaald`, so either needs an explicit
    // binding.
    if (mintAfdruk == 0) {
        r->SetUnboundFieldSource(QStringLiteral("BedragBetaald"), QStringLiteral("{ado.Betaald}"));
    } else {
        r->SetUnboundFieldSource(QStringLiteral("SomBetaald"), QStringLiteral("{ado.Betaald}"));
    }
    r->SetText(report::Definition::TitleText, parties::openitems::AccountsTitle(mintKlantOfLeverancier, mblnOpenstaand) +
                                                  (mintAfdruk == 0 ? QString() : QStringLiteral(" , getotaliseerd")));
    periodTexts(*r, mblnVolledig, mdteTotMaand);
    return r;
}

bool FrmAfdrukkenRekeningen1::Form_Unload()
{
    try {
        // The scratch object goes before `work_`, because it was constructed on a reference to
        // that connection. An error here is shown, and the rest of the unloading still runs.
        scratch_.reset();
    } catch (const std::exception& e) {
        ui::showError(QStringLiteral("Form_Unload"), e);
    }
    work_.reset();
    return OnceViewer::Form_Unload();
}

FrmVervaldagenbalans::FrmVervaldagenbalans(QWidget* parent) : report::ReportWindow(parent)
{
    setObjectName(QStringLiteral("FrmVervaldagenbalans"));
}

std::shared_ptr<report::Report> FrmVervaldagenbalans::build()
{
    db::Connection c(core::g.gstrConnection);
    const SqlText q = AgeingQuery(mintKlantOfLeverancier);
    auto r = std::make_shared<report::Report>(reportdefs::crVervaldagenbalans());
    r->setQuery(c, q.sql, q.params);
    // One layout serves both sides, so its party field is pointed at the key column of the side
    // being printed.
    r->SetUnboundFieldSource(QStringLiteral("PartijID"), mintKlantOfLeverancier == 0 ? QStringLiteral("{ado.KlantenID}")
                                                                                     : QStringLiteral("{ado.LeveranciersID}"));
    r->SetText(report::Definition::TitleText, mintKlantOfLeverancier == 0 ? QStringLiteral("Vervaldagenbalans klanten")
                                                                          : QStringLiteral("Vervaldagenbalans leveranciers"));
    r->SetText(report::Definition::DossierText, core::g.gstrDossiernaam);
    return r;
}

// Has no `built_` check, so returning to the window queries the books again. `build()` always
// returns a report or throws, which is why no null test is needed.
void FrmVervaldagenbalans::Form_Activate()
{
    building(QStringLiteral("RefreshRekening"), [this] {
        Report = build();
        showReport(Report);
    });
}

bool FrmVervaldagenbalans::Form_Unload()
{
    releaseReport();
    return true;
}

FrmOpenSaldiAfdrukken::FrmOpenSaldiAfdrukken(QWidget* parent) : report::ReportWindow(parent)
{
    setObjectName(QStringLiteral("FrmOpenSaldiAfdrukken"));
}

std::shared_ptr<report::Report> FrmOpenSaldiAfdrukken::build()
{
    db::Connection c(core::g.gstrConnection);
    // `OpeningJournal` throws when the journal of this side is not found; the error then surfaces
    // in the box of `Form_Activate`.
    const SqlText q = OpeningItemsQuery(mintKlantOfLeverancier, OpeningJournal(c, mintKlantOfLeverancier), c.dialect());
    auto r = std::make_shared<report::Report>(reportdefs::crOpenSaldiAfdrukken());
    r->setQuery(c, q.sql, q.params);
    r->SetText(report::Definition::DossierText, core::g.gstrDossiernaam);
    r->SetText(report::Definition::TitleText, mintKlantOfLeverancier == 0 ? QStringLiteral("Open saldi klanten")
                                                                          : QStringLiteral("Open saldi leveranciers"));
    bind(*r, {"Naam", "Refnr", "Factuurnr", "Soort", "Bedrag"});
    return r;
}

void FrmOpenSaldiAfdrukken::Form_Activate()
{
    // Releases the previous report before the new build, whereas the ageing window replaces its
    // report only once the new one exists.
    releaseReport();
    building(QStringLiteral("Form_Activate"), [this] {
        Report = build();
        showReport(Report);
    });
}

bool FrmOpenSaldiAfdrukken::Form_Unload()
{
    releaseReport();
    return true;
}

FrmAfdrukkenRekeningen5::FrmAfdrukkenRekeningen5(QWidget* parent) : OnceViewer(parent)
{
    setObjectName(QStringLiteral("FrmAfdrukkenRekeningen5"));
    QMenu* m = menuBar->addMenu(QStringLiteral("&Selectie"));
    m->setObjectName(QStringLiteral("MnuSelectie"));
    MnuOpenstaand = m->addAction(QStringLiteral("&Openstaande facturen"));
    MnuOpenstaand->setObjectName(QStringLiteral("MnuOpenstaand"));
    MnuVervallen = m->addAction(QStringLiteral("&Vervallen facturen"));
    MnuVervallen->setObjectName(QStringLiteral("MnuVervallen"));
    connect(MnuOpenstaand, &QAction::triggered, this, [this] { MnuOpenstaand_Click(); });
    connect(MnuVervallen, &QAction::triggered, this, [this] { MnuVervallen_Click(); });
}

// Reads `vervallen_`, so the menu handlers must set it before they call `RefreshRekening`. The
// working date `gdteDatum` is the limit for overdue: a document due on that very day is included.
std::shared_ptr<report::Report> FrmAfdrukkenRekeningen5::build()
{
    db::Connection c(core::g.gstrConnection);
    const SqlText q = OpenDocumentsQuery(mintKlantOfLeverancier, vervallen_, core::g.gdteDatum, c.dialect());
    auto r = std::make_shared<report::Report>(reportdefs::crAfdrukkenRekeningen5());
    r->setQuery(c, q.sql, q.params);
    bind(*r, {"Naam", "Refnr", "Soort", "Factuurnr", "Datum", "Vervaldag", "Bedrag", "Betaald"});
    r->SetText(report::Definition::TitleText, side(mintKlantOfLeverancier) + QStringLiteral("Openstaande facturen"));
    r->SetText(report::Definition::DossierText, core::g.gstrDossiernaam);
    return r;
}

void FrmAfdrukkenRekeningen5::MnuOpenstaand_Click()
{
    vervallen_ = false;
    RefreshRekening();
}

void FrmAfdrukkenRekeningen5::MnuVervallen_Click()
{
    vervallen_ = true;
    RefreshRekening();
}

FrmAfdrukkenWachtrekeningen::FrmAfdrukkenWachtrekeningen(QWidget* parent) : OnceViewer(parent)
{
    setObjectName(QStringLiteral("FrmAfdrukkenWachtrekeningen"));
}

std::shared_ptr<report::Report> FrmAfdrukkenWachtrekeningen::build()
{
    db::Connection c(core::g.gstrConnection);
    // Yields one row per payment, so a document with two payments is listed twice, and one without
    // payments once.
    const SqlText q = SuspenseQuery(mintKlantOfLeverancier);
    auto r = std::make_shared<report::Report>(reportdefs::crAfdrukkenWachtrekeningen());
    r->setQuery(c, q.sql, q.params);
    bind(*r, {"Naam", "Refnr", "Factuurnr", "Datum", "Bedrag"});
    r->SetText(report::Definition::TitleText, side(mintKlantOfLeverancier) + QStringLiteral("wachtrekeningen"));
    r->SetText(report::Definition::DossierText, core::g.gstrDossiernaam);
    return r;
}

FrmAfdrukkenRekeningenOpstaandPerKostenPlaats1::FrmAfdrukkenRekeningenOpstaandPerKostenPlaats1(QWidget* parent) : OnceViewer(parent)
{
    setObjectName(QStringLiteral("FrmAfdrukkenRekeningenOpstaandPerKostenPlaats1"));
}

std::shared_ptr<report::Report> FrmAfdrukkenRekeningenOpstaandPerKostenPlaats1::build()
{
    // The query reads lines of supplier documents only. The side member starts at 0, so the caller
    // must set it or the build ends here.
    if (mintKlantOfLeverancier == 0)
        throw db::Error(3021, QStringLiteral("Geen selectie voor klanten"));
    db::Connection c(core::g.gstrConnection);
    const db::Value code = c.scalar(QStringLiteral("SELECT KostenplaatsCode FROM Kostenplaatsen WHERE KostenplaatsenID = ?"),
                                    {mlngKostenplaatsenID});
    // A null code can mean an empty code or a missing cost centre. Only then does the count run: a
    // row that exists goes on and prints an empty code, while 0 rows raises the error.
    if (code.isNull() && c.scalar(QStringLiteral("SELECT COUNT(*) FROM Kostenplaatsen WHERE KostenplaatsenID = ?"),
                                  {mlngKostenplaatsenID}).toLong() == 0)
        throw db::Error(3021, QStringLiteral("Geen huidig record: de kostenplaats bestaat niet meer"));
    const SqlText dq = CostCentreDocumentsQuery(mlngKostenplaatsenID, c.dialect());
    // Takes no cost centre, so it may return payments of documents that `dq` does not list.
    // `MasterID`, bound in both the report and the subreport, tells which document a payment
    // belongs to.
    const SqlText pq = CostCentrePaymentsQuery(c.dialect());
    auto r = std::make_shared<report::Report>(reportdefs::crAfdrukkenRekeningen3(true));
    report::Report& sub = r->OpenSubreport(QStringLiteral("crAfdrukkenRekeningen4"));
    sub.setQuery(c, pq.sql, pq.params);
    bind(sub, {"Betaald", "Code", "Volgnr", "InfoBetaald", "MasterID"});
    // Bound apart from the list above because the column has a different name from the field.
    sub.SetUnboundFieldSource(QStringLiteral("DatumBetaald"), QStringLiteral("{ado.DatumBetaald_detail}"));
    r->setQuery(c, dq.sql, dq.params);
    reportdefs::AfdrukkenRekeningen3Totals(*r, sub);
    bind(*r, {"StrippedNaam", "Naam", "Refnr", "Telefoonnr", "IBAN", "Boekmaand", "Soort", "Factuurnr", "Datum", "Vervaldag",
              "Bedrag", "Info", "MasterID"});
    r->SetText(report::Definition::TitleText, side(mintKlantOfLeverancier) + QStringLiteral("Openstaande rekeningen"));
    r->SetText(report::Definition::DossierText, core::g.gstrDossiernaam);
    r->SetText(reportdefs::VervallenKopText, QString());   // its payments carry no days past due
    r->SetText(reportdefs::PeriodeLabelText, QStringLiteral("Kostenplaats:"));
    r->SetText(reportdefs::PeriodeText, code.toString());
    return r;
}

} // namespace reports::accounts
