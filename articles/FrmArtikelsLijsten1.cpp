/*
 * Shows article lists in its own viewer, or article labels in a separate one, depending on the
 * kind in opties. Callers fill opties and the two label flags before the window is activated,
 * because Form_Activate reads them to choose between MnuLijsten and MnuEtiketten. After labels,
 * the window closes itself.
 */
#include "articles/FrmArtikelsLijsten1.h"

#include "articles/Labels.h"
#include "core/Globals.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Errors.h"
#include "reportdefs/crArtikelsEtiketten.h"

#include <QApplication>
#include <QTimer>

namespace articles {

namespace {

// The description followed by the number, no blank between.
void lijstFout(const std::exception& e)
{
    int number = 0;
    QString description = QString::fromUtf8(e.what());
    // A database error supplies its own number and text, for example "text(12)"; anything else
    // keeps the what() text and shows 0.
    if (const auto* d = dynamic_cast<const db::Error*>(&e)) {
        number = d->number();
        description = d->description();
    }
    ui::msgBox(description + QStringLiteral("(") + QString::number(number) + QStringLiteral(")"), ui::Buttons::OK,
               ui::Icon::Critical, QStringLiteral("MnuLijsten"));
}

} // namespace

FrmArtikelsLijsten1::FrmArtikelsLijsten1(QWidget* parent) : report::ReportWindow(parent)
{
    setObjectName(QStringLiteral("FrmArtikelsLijsten1"));
    setWindowTitle(QStringLiteral("Artikels - Lijsten"));
}

void FrmArtikelsLijsten1::MnuLijsten()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        db::Connection c(core::g.gstrConnection);
        // The result goes into a local first, so Report is replaced only once the whole list has
        // been built.
        auto r = BuildLijst(c, opties, core::g.gstrDossiernaam, core::g.gstrBTWcode_Verkoop, QDate::currentDate());
        QApplication::restoreOverrideCursor();
        Report = r;
        showReport(r);
        CRViewer1->setZoom(100);
    } catch (const std::exception& e) {
        QApplication::restoreOverrideCursor();
        lijstFout(e);
    }
}

void FrmArtikelsLijsten1::MnuEtiketten()
{
    // Cleared at the start, so a run without labels or with an error does not leave the viewer of
    // an earlier run behind.
    etiketten = nullptr;
    try {
        LabelSelectie s;
        s.sortering = opties.mintSortering;
        // The range comes from the options that match the sort order: 1 takes the group bounds, 2
        // the description bounds, any other value the article codes. With order 2 and descriptions
        // A to M, van is A and tot is M.
        s.van = s.sortering == 1 ? opties.mstrVanGroep : s.sortering == 2 ? opties.mstrVanOmschrijving : opties.mstrVanArtikelcode;
        s.tot = s.sortering == 1 ? opties.mstrTotGroep : s.sortering == 2 ? opties.mstrTotOmschrijving : opties.mstrTotArtikelcode;
        s.eenArtikel = mblnEenArtikel;
        s.talenID = opties.mlngTalenID;
        s.leveranciersID = opties.mlngLeveranciersID;
        s.maalVoorraad = mblnMaalVoorraad;
        db::Connection c(core::g.gstrConnection);
        const QVector<Label> labels = LabelRows(c, s);
        // The rows are already in memory, so the connection need not stay open behind the message
        // or the viewer.
        c.close();
        if (labels.isEmpty()) {
            ui::msgBox(QStringLiteral("Geen etiketten af te drukken"), ui::Buttons::OK, ui::Icon::Critical,
                       QStringLiteral("Artikels"));
            return;
        }
        auto r = std::make_shared<report::Report>(reportdefs::crArtikelsEtiketten());
        r->setData(LabelTable(labels));
        // Without a parent the viewer outlives this window, which closes right after. It deletes
        // itself on closing, and the QPointer in etiketten then turns null.
        auto* w = new report::ReportWindow;
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->setWindowTitle(QStringLiteral("Artikeletiketten"));
        w->showReport(r);
        w->show();
        etiketten = w;
    } catch (const std::exception& e) {
        ui::showError(QStringLiteral("MnuEtiketten"), e);
    }
}

void FrmArtikelsLijsten1::Form_Activate()
{
    if (opties.mintSoortLijst != 2) {
        MnuLijsten();
        return;
    }
    // Labels print in a viewer of their own; this window lives for that one print.
    MnuEtiketten();
    // The zero timer closes the window from the event loop, after this handler has returned, and
    // not in the middle of its own activation. With this as context, the call lapses if the window
    // is destroyed first.
    QTimer::singleShot(0, this, [this] { close(); });
}

bool FrmArtikelsLijsten1::Form_Unload()
{
    releaseReport();
    return true;
}

} // namespace articles
