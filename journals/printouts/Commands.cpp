/*
 * Binds menu names to option dialogs and each dialog to a function that moves the confirmed choice
 * into a viewer and shows it. registerCommands pairs a Dialog value with the result of openerFor,
 * and dialog() wraps the pair in a menu command, so the dialog itself only calls cfg.open and
 * knows no viewer type. In every opener the viewer's members are filled before it is shown, an
 * order to keep, since the payment windows read theirs when they are first activated.
 */
#include "journals/printouts/Commands.h"

#include "journals/printouts/FrmOpties.h"
#include "journals/printouts/FrmVer_InkoopboekBetalingen.h"
#include "journals/printouts/Viewers.h"
#include "journals/sales/FrmVerkoopboekBTWcentralisatie1.h"
#include "platform/ui/Commands.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ListEditWindow.h"

namespace printouts {

namespace {

// The sales-like viewers take the range kind and only the members of that kind.
template <class V>
void handOver(V& w, int kind, const Choice& c)
{
    w.mintVerkoopOfInkoopboek = kind;
    w.mlngDagboekenID = c.dagboekenID;
    w.mintSortering = c.sortering;
    // Only the pair that belongs to the sort order is written. The shared daily viewer can still
    // hold the other pair from an earlier choice, so that pair means nothing unless mintSortering
    // selects it.
    if (c.sortering == 0) {
        w.mdteVanMaand = c.van;
        w.mdteTotMaand = c.tot;
    } else {
        w.mstrVanFactuurnr = c.vanText;
        w.mstrTotFactuurnr = c.totText;
    }
}

template <class V>
std::function<void(const Choice&)> newSalesViewer(int kind)
{
    // The kind is captured by value because the function outlives this call and runs again at each
    // OK of the dialog.
    return [kind](const Choice& c) {
        auto* w = new V;
        handOver(*w, kind, c);
        ui::showNew(w);
    };
}

// The daily-receipts dialogs fill the one shared viewer and wait for it.
template <class V>
std::function<void(const Choice&)> sharedDailyViewer()
{
    return [](const Choice& c) {
        // A reference to the one shared form, not a new window: each choice overwrites the members
        // of the previous one.
        V& w = ui::sharedForm<V>();
        handOver(w, 2, c);
        ui::showModal(&w);
    };
}

template <class V>
std::function<void(const Choice&)> newMiscViewer()
{
    return [](const Choice& c) {
        auto* w = new V;
        w->mlngDagboekenID = c.dagboekenID;
        w->mintSortering = c.sortering;
        if (c.sortering == 0) {
            w->mdteVanMaand = c.van;
            w->mdteTotMaand = c.tot;
        } else {
            // A bound without a number is handed over as 0, the value these members also start
            // with in MiscInputs.
            w->mlngVanVolgnr = c.vanNr.value_or(0);
            w->mlngTotVolgnr = c.totNr.value_or(0);
        }
        ui::showNew(w);
    };
}

// The invoice-and-payment list: a new list window on the selection, every time.
std::function<void(const Choice&)> newPaymentsList(int kind)
{
    return [kind](const Choice& c) {
        auto* w = new FrmVer_InkoopboekBetalingen1;
        handOverPayments(*w, kind, c);
        ui::showNew(w);
    };
}

ui::MenuCommand dialog(Dialog d, std::function<void(const Choice&)> open)
{
    // The configuration is built when the command runs, not at registration, and each run gets its
    // own dialog and its own copy of the opener.
    return [d, open](QWidget&) {
        OptionsConfig cfg = optionsFor(d);
        cfg.open = open;
        ui::showNew(new FrmOpties(cfg));
    };
}

} // namespace

void handOverPayments(PaymentSelection& s, int kind, const Choice& c)
{
    s.mintVerkoopOfInkoopboek = kind;
    s.mlngDagboekenID = c.dagboekenID;
    s.mblnVolledig = c.volledig;
    // Index 0 of the list box means open documents only; any other index lists all of them.
    s.mblnOpenstaand = c.soortLijst == 0;
    // For the complete list the sort order and both ranges stay as they were in s, so a reader
    // must test mblnVolledig before using them.
    if (c.volledig)
        return;
    s.mintSortering = c.sortering;
    if (c.sortering == 0) {
        s.mdteVanMaand = c.van;
        s.mdteTotMaand = c.tot;
    } else {
        s.mlngVanFactuurnr = c.vanNr.value_or(0);
        s.mlngTotFactuurnr = c.totNr.value_or(0);
    }
}

// There is no default case, so a compiler can warn about a Dialog value added without an opener.
// Such a value would get an empty function, which CmdOK_Click tests for before calling.
std::function<void(const Choice&)> openerFor(Dialog d)
{
    switch (d) {
    case Dialog::VerkoopboekAfdrukken: return newSalesViewer<FrmVer_InkoopboekAfdrukken1>(0);
    case Dialog::VerkoopboekCentralisatie: return newSalesViewer<FrmVer_InkoopboekCentralisatie1>(0);
    // Both VAT dialogs open the same viewer with kind 0, so the kind does not tell them apart
    // there.
    case Dialog::VerkoopboekBTWcentralisatie:
    case Dialog::DagontvangstenBTWcentralisatie: return newSalesViewer<sales::FrmVerkoopboekBTWcentralisatie1>(0);
    case Dialog::InkoopboekAfdrukken: return newSalesViewer<FrmVer_InkoopboekAfdrukken1>(1);
    case Dialog::InkoopboekCentralisatie: return newSalesViewer<FrmVer_InkoopboekCentralisatie1>(1);
    case Dialog::FinancieelAfdrukken:
        return [](const Choice& c) {
            auto* w = new FrmFinancieelDagboekAfdrukken1;
            w->mlngDagboekenID = c.dagboekenID;
            w->mdteVanMaand = c.van;
            w->mdteTotMaand = c.tot;
            w->mblnLiggend = c.check;
            ui::showNew(w);
        };
    case Dialog::FinancieelCentralisatie:
        return [](const Choice& c) {
            auto* w = new FrmFinancieelDagboekCentralisatie1;
            w->mlngDagboekenID = c.dagboekenID;
            w->mdteVanMaand = c.van;
            w->mdteTotMaand = c.tot;
            // The tick is handed over as -1 or 0, so test this member for nonzero rather than
            // comparing it with 1.
            w->mblnNetto = c.check ? -1 : 0;
            ui::showNew(w);
        };
    case Dialog::DiversAfdrukken: return newMiscViewer<FrmDiversDagboekAfdrukken1>();
    case Dialog::DiversCentralisatie: return newMiscViewer<FrmDiversDagboek_Centralisatie1>();
    // The daily receipts use the same viewer classes as sales and purchases, but with kind 2 and
    // through the shared, modal instance.
    case Dialog::DagontvangstenAfdrukken: return sharedDailyViewer<FrmVer_InkoopboekAfdrukken1>();
    case Dialog::DagontvangstenCentralisatie: return sharedDailyViewer<FrmVer_InkoopboekCentralisatie1>();
    case Dialog::VerkoopboekBetalingen: return newPaymentsList(0);
    case Dialog::InkoopboekBetalingen: return newPaymentsList(1);
    }
    return {};
}

void registerCommands(ui::CommandTable& t)
{
    const std::pair<const char*, Dialog> items[] = {
        {"MnuVerkoopboekAfdrukken", Dialog::VerkoopboekAfdrukken},
        {"MnuVerkoopboekCentralisatie", Dialog::VerkoopboekCentralisatie},
        {"MnuVerkoopboekBTWcentralisatie", Dialog::VerkoopboekBTWcentralisatie},
        {"MnuDagontvangstenBTWcentralisatie", Dialog::DagontvangstenBTWcentralisatie},
        {"MnuInkoopboekAfdrukken", Dialog::InkoopboekAfdrukken},
        {"MnuInkoopboekCentralisatie", Dialog::InkoopboekCentralisatie},
        {"MnuFinancieelDagboekAfdrukken", Dialog::FinancieelAfdrukken},
        {"MnuFinancieelDagboekCentralisatie", Dialog::FinancieelCentralisatie},
        {"MnuDiversDagboekAfdrukken", Dialog::DiversAfdrukken},
        {"MnuDiversDagboekCentralisatie", Dialog::DiversCentralisatie},
        {"MnuDagontvangstenAfdrukken", Dialog::DagontvangstenAfdrukken},
        {"MnuDagontvangstenCentralisatie", Dialog::DagontvangstenCentralisatie},
        {"MnuVerkoopboekBetalingen", Dialog::VerkoopboekBetalingen},
        {"MnuInkoopboekBetalingen", Dialog::InkoopboekBetalingen},
    };
    // openerFor runs once per item here, at registration, while optionsFor waits until the command
    // is chosen.
    for (const auto& [name, d] : items)
        t.add(QString::fromLatin1(name), dialog(d, openerFor(d)));
}

} // namespace printouts
