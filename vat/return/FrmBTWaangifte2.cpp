/*
 * Shows one VAT return as a grid of boxes, computes it on activation until a run has succeeded,
 * and passes it on to filing, checking, printing and the lists. The dialog fills the public
 * members and start_ beforehand. run() feeds them to a ReturnRun, writes the result into the grid
 * and keeps the invoices and settlement amounts in members. After that the line edits hold the
 * truth about the boxes: the menu handlers read them back through currentBoxes(), so the user's
 * edits go along, while the totals and settlement amounts remain those of the run.
 */
#include "vat/return/FrmBTWaangifte2.h"

#include "core/Checks.h"
#include "core/Connections.h"
#include "core/Globals.h"
#include "platform/ui/Commands.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Errors.h"
#include "platform/ui/ListEditWindow.h"
#include "platform/ui/Programs.h"
#include "vat/return/FrmReports.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QVBoxLayout>

namespace vat {

namespace {
const char* kGreen = "background-color: rgb(128, 255, 128);";
const char* kRed = "background-color: rgb(255, 0, 0);";

// Holds the one handler shared by all windows of this class. A function-local static is
// constructed at the first call, so a handler can be registered even during the program's static
// initialisation.
FrmBTWaangifte2::IntervatHandler& intervatHandler()
{
    static FrmBTWaangifte2::IntervatHandler h;
    return h;
}
} // namespace

void FrmBTWaangifte2::setIntervatHandler(IntervatHandler h) { intervatHandler() = std::move(h); }

void FrmBTWaangifte2::MnuIntervat_Click()
{
    // An empty std::function would throw when called, so without a handler this does nothing. The
    // handler gets a fresh snapshot of the boxes at the moment of the click.
    if (intervatHandler())
        intervatHandler()(intervatOverdracht());
}

// Builds the menu and the grid only; no box gets a value here. That waits for activation, because
// the caller sets the months, amounts and start boxes after construction.
FrmBTWaangifte2::FrmBTWaangifte2(QWidget* parent) : ui::Form(parent)
{
    setWindowTitle(QStringLiteral("BTW-aangifte"));
    auto* menu = new QMenuBar(this);
    MnuAfsluiten = menu->addAction(QStringLiteral("&Afsluiten"));
    QMenu* opstellen = menu->addMenu(QStringLiteral("&Opstellen BTW-aangifte"));
    MnuIntervat = opstellen->addAction(QStringLiteral("&Intervat"));
    // Evaluated once per window: a handler has to be registered before the window is constructed
    // for this item to be enabled.
    MnuIntervat->setEnabled(bool(intervatHandler()));
    connect(MnuIntervat, &QAction::triggered, this, &FrmBTWaangifte2::MnuIntervat_Click);
    MnuAfdrukken = opstellen->addAction(QStringLiteral("Af&drukken BTW-aangifte"));
    MnuEindresultaat = opstellen->addAction(QStringLiteral("Afdrukken &Eindresultaat"));
    MnuBTWaangifte_Controle = menu->addAction(QStringLiteral("&Controle BTW-aangifte"));
    MnuViewLog = menu->addAction(QStringLiteral("&Logboek BTW-aangifte"));
    QMenu* lijsten = menu->addMenu(QStringLiteral("L&ijsten"));
    MnuLijstNietOpgenomenVoorschotFacturen = lijsten->addAction(QStringLiteral("Lijst &niet opgenomen voorschotfacturen"));
    MnuLijstVoorschotFacturen = lijsten->addAction(QStringLiteral("Lijst &voorschotfacturen"));

    // Adds one box in three grid columns (caption, code, amount) and registers it in both maps.
    // The index is the key everywhere: in the maps, in Aangifte and in the object names. Index 44
    // at column 0, for example, gives marrRooster_44 in column 1 and marrBedrag_44 in column 2.
    // Only indexes passed through here exist for toon() and currentBoxes().
    auto box = [this](int index, QGridLayout* g, int row, int col, const QString& caption = QStringLiteral("Rooster")) {
        auto* cap = new QLabel(caption, this);
        auto* code = new QLabel(Aangifte::codeOf(index), this);
        code->setObjectName(QStringLiteral("marrRooster_%1").arg(index));
        auto* e = new QLineEdit(this);
        e->setObjectName(QStringLiteral("marrBedrag_%1").arg(index));
        e->setMinimumWidth(120);
        e->setAlignment(Qt::AlignRight);
        e->setStyleSheet(QString::fromLatin1(kGreen));
        g->addWidget(cap, row, col);
        g->addWidget(code, row, col + 1);
        g->addWidget(e, row, col + 2);
        marrRooster.insert(index, code);
        marrBedrag.insert(index, e);
    };
    auto* boxes = new QGridLayout;
    int row = 0;
    for (int i : {0, 1, 2, 3, 44, 45, 46, 47, 48, 49, 81, 82, 83, 84, 85, 86, 87, 88})
        box(i, boxes, row++, 0);
    // The right-hand half starts again at the top, in columns 4 to 6; column 3 stays empty as the
    // gap between the halves.
    row = 0;
    // A total takes a row of the same grid and advances the shared row counter: the seven boxes
    // before XX fill rows 0 to 6, XX gets row 7 and box 59 follows in row 8. Its label is not put
    // in marrBedrag, so totals are never read back as boxes.
    auto total = [&](const QString& caption, QLabel*& label, const char* name) {
        boxes->addWidget(new QLabel(caption, this), row, 4, 1, 2);
        label = new QLabel(this);
        label->setObjectName(QString::fromLatin1(name));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        boxes->addWidget(label, row++, 6);
    };
    for (int i : {54, 55, 56, 57, 61, 63, 65})
        box(i, boxes, row++, 4);
    total(QStringLiteral("Rooster       XX"), LblRoosterXX, "LblRoosterXX");
    for (int i : {59, 62, 64, 66})
        box(i, boxes, row++, 4);
    total(QStringLiteral("Rooster      YY"), LblRoosterYY, "LblRoosterYY");
    for (int i : {71, 72, 91})
        box(i, boxes, row++, 4);
    boxes->setColumnMinimumWidth(3, 30);

    auto* h61 = new QGroupBox(QStringLiteral("HERZIENINGEN IN ROOSTER 61 : "), this);
    auto* g61 = new QGridLayout(h61);
    auto* h62 = new QGroupBox(QStringLiteral("HERZIENINGEN IN ROOSTER 62  : "), this);
    auto* g62 = new QGridLayout(h62);
    // Subtracting the first index of the group gives its row: 4, 5 and 6 land in rows 0, 1 and 2.
    for (int i : {4, 5, 6})
        box(i, g61, i - 4, 0);
    for (int i : {7, 8, 9})
        box(i, g62, i - 7, 0);
    // The dialog's revisions are shown, not changed here; read-only keeps them readable.
    for (int i = 4; i <= 9; ++i) {
        // QMap's operator[] inserts a null pointer for a missing key, so this loop must come after
        // the two groups have been built.
        marrBedrag[i]->setReadOnly(true);
        marrBedrag[i]->setFocusPolicy(Qt::NoFocus);
    }
    // Beside the boxes, not below them: the window then fits a laptop screen's height.
    auto* revisions = new QVBoxLayout;
    revisions->addWidget(h61);
    revisions->addWidget(h62);
    revisions->addStretch(1);

    auto* status = new QStatusBar(this);
    status->setSizeGripEnabled(false);
    auto* hint = new QLabel(QStringLiteral("Indien de rooster 81 tot 88 negatief zijn: leegmaken en manueel overdragen naar de volgende BTW-aangifte !"), status);
    hint->setWordWrap(true);
    status->addWidget(hint, 1);
    // Keeps the window at least 40 pixels wider than the menu bar asks for, so that its entries
    // fit next to each other.
    setMinimumWidth(menu->sizeHint().width() + 40);
    auto* lay = new QVBoxLayout(this);
    lay->setMenuBar(menu);
    auto* body = new QHBoxLayout;
    body->addLayout(boxes);
    body->addSpacing(20);
    body->addLayout(revisions);
    lay->addLayout(body);
    lay->addWidget(status);

    connect(MnuAfsluiten, &QAction::triggered, this, [this] { close(); });
    connect(MnuAfdrukken, &QAction::triggered, this, [this] { MnuAfdrukken_Click(); });
    connect(MnuEindresultaat, &QAction::triggered, this, [this] { MnuEindresultaat_Click(); });
    connect(MnuBTWaangifte_Controle, &QAction::triggered, this, [this] { MnuBTWaangifte_Controle_Click(); });
    connect(MnuViewLog, &QAction::triggered, this, [this] { MnuViewLog_Click(); });
    connect(MnuLijstNietOpgenomenVoorschotFacturen, &QAction::triggered, this, [this] { MnuLijstNietOpgenomenVoorschotFacturen_Click(); });
    connect(MnuLijstVoorschotFacturen, &QAction::triggered, this, [this] { MnuLijstVoorschotFacturen_Click(); });
}

FrmBTWaangifte2::~FrmBTWaangifte2() = default;

// Writes all boxes and puts each back to green without a tooltip, which also wipes earlier red
// marks. Marking negative boxes therefore has to come after this call.
void FrmBTWaangifte2::toon(const Aangifte& a)
{
    for (auto it = marrBedrag.begin(); it != marrBedrag.end(); ++it) {
        it.value()->setText(ShownBox(a.text(it.key())));
        it.value()->setStyleSheet(QString::fromLatin1(kGreen));
        it.value()->setToolTip(QString());
    }
}

void FrmBTWaangifte2::Form_Activate()
{
    // The flag keeps a later activation from recomputing and overwriting the user's edits. A
    // failed run leaves it false, so the next activation tries again.
    if (!runDone_)
        run();
}

void FrmBTWaangifte2::run()
{
    // Shown before the computation, so that a run that fails in execute() leaves the dialog's
    // starting boxes in the grid.
    toon(start_);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        // The four amounts go in by position and are all doubles; two swapped ones would still
        // compile.
        Eindafrekening e{mdblVI_C, mdblVI_D, mdblVI_E1, mdblVI_E2};
        ReturnRun r(RunInput::fromProgramState(mdteVanMaand, mdteTotMaand, e), start_);
        db::Connection c = core::OpenDossier();
        r.execute(c, LogPath());
        QApplication::restoreOverrideCursor();
        const Aangifte& a = r.boxes();
        toon(a);
        // The labels get their text only here. Editing a box afterwards does not change XX or YY.
        LblRoosterXX->setText(ShownBox(a.totaalXX()));
        LblRoosterYY->setText(ShownBox(a.totaalYY()));
        verschuldigd_ = a.verschuldigd();
        teVorderen_ = a.teVorderen();
        // Runs after toon(), which would otherwise turn the boxes green again. Every index
        // reported must be one the constructor built, since operator[] would yield a null pointer
        // for another.
        for (int i : a.negativeBoxes()) {
            marrBedrag[i]->setStyleSheet(QString::fromLatin1(kRed));
            marrBedrag[i]->setToolTip(QStringLiteral("Negatieve roosters zijn niet toegelaten"));
        }
        facturen_ = r.facturen();
        // Set last, so it is true only when the computation and the display both got through.
        runDone_ = true;
    } catch (const RunError& e) {
        // The wait cursor goes before the message appears. This handler comes first because a
        // RunError names its own place through where(), while the general one below can only name
        // the activation.
        QApplication::restoreOverrideCursor();
        ui::showError(e.where(), e);
    } catch (const std::exception& e) {
        QApplication::restoreOverrideCursor();
        ui::showError(QStringLiteral("Form_Activate"), e);
    }
}

// Rebuilds the return from the text in the fields, including the read-only revisions 4 to 9. The
// values are thus the ones ShownBox produced or the user typed, not the figures held inside the
// run.
Aangifte FrmBTWaangifte2::currentBoxes() const
{
    Aangifte a;
    for (auto it = marrBedrag.begin(); it != marrBedrag.end(); ++it)
        a.setText(it.key(), it.value()->text());
    return a;
}

// Bundles the codes, the current amounts and the dialog's choices. The totals XX and YY and the
// settlement amounts are not part of it.
IntervatOverdracht FrmBTWaangifte2::intervatOverdracht() const
{
    IntervatOverdracht o;
    o.arrRooster = Aangifte::roosterArray();
    o.arrBedrag = currentBoxes().bedragArray();
    o.mdteVanMaand = mdteVanMaand;
    o.mdteTotMaand = mdteTotMaand;
    o.mblnTerugbetaling = mblnTerugbetaling;
    o.mblnBetaalformulieren = mblnBetaalformulieren;
    o.mblnClientListingNihil = mblnClientListingNihil;
    o.mstrComment = mstrComment;
    o.mstrReferentieOntvangstbewijs = mstrReferentieOntvangstbewijs;
    return o;
}

void FrmBTWaangifte2::MnuBTWaangifte_Controle_Click()
{
    auto& f = ui::sharedForm<FrmBTWaangifte_Controle>();
    // The checks judge the boxes as they are at this click; later edits show up there only after
    // another click.
    f.toon(currentBoxes());
    f.show();
    f.raise();
    f.activateWindow();
}

void FrmBTWaangifte2::MnuAfdrukken_Click()
{
    // Everything is set before showNew, because the window builds its report from these members
    // when it is activated.
    auto* w = new FrmBTWaangifte3;
    w->SetmArrBedrag(currentBoxes().bedragArray());
    w->SetmArrRooster(Aangifte::roosterArray());
    w->mdteVanMaand = mdteVanMaand;
    w->mdteTotMaand = mdteTotMaand;
    w->mblnTerugbetaling = mblnTerugbetaling;
    w->mblnBetaalformulieren = mblnBetaalformulieren;
    w->mblnClientListingNihil = mblnClientListingNihil;
    w->mstrComment = mstrComment;
    ui::showNew(w);
}

void FrmBTWaangifte2::MnuEindresultaat_Click()
{
    auto* w = new frmBTWaangifte_Detailblad;
    w->RsFactuurnrs = facturen_;
    w->mdteVanMaand = mdteVanMaand;
    w->mdteTotMaand = mdteTotMaand;
    // Parsed back from the labels, so the sheet works with the totals as displayed. They date from
    // the run, whereas the boxes passed below include later edits.
    w->mdblRoosterXX = core::cDouble(LblRoosterXX->text());
    w->mdblRoosterYY = core::cDouble(LblRoosterYY->text());
    w->SetmArrBedrag(currentBoxes().bedragArray());
    w->mdblVI_C = mdblVI_C;
    w->mdblVI_D = mdblVI_D;
    w->mdblVI_E1 = mdblVI_E1;
    w->mdblVI_E2 = mdblVI_E2;
    w->mdblVerschuldigd = verschuldigd_;
    w->mdblTeVorderen = teVorderen_;
    ui::showNew(w);
}

void FrmBTWaangifte2::MnuViewLog_Click()
{
    // The same LogPath() that run() gives to execute(), so the viewer opens the file that the run
    // was told to use.
    if (!ui::startProgram(ui::textViewer(), {LogPath()}))
        ui::showError(QStringLiteral("MnuViewLog_Click"), 53, QStringLiteral("De tekstviewer kan niet gestart worden."));
}

void FrmBTWaangifte2::MnuLijstNietOpgenomenVoorschotFacturen_Click()
{
    // The window lives on the stack and must be shown modally: a call that returned at once would
    // destroy it while still open. No months are set for this list.
    FrmBTWaangifteNietOpgenomenVoorschotFacturen w;
    w.mblnNietOpgenomenVoorschotFacturen = true;
    ui::showModal(&w);
}

void FrmBTWaangifte2::MnuLijstVoorschotFacturen_Click()
{
    ui::showNew(new FrmBTWaangifteLijstVoorschotFacturen);
}

} // namespace vat
