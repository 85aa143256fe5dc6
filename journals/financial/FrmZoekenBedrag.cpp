/*
 * Finds an invoice by one of five criteria and hands the chosen one back with what was already
 * paid on it. ZoekBedrag shows the shared form modally; Form_Activate resets it, CmdZoek_Click
 * fills mRijen and the grid side by side, and CmdKies_Click copies the row's document into mKeuze
 * and closes. mblnKies tells ZoekBedrag whether mKeuze holds a choice of this showing. The grid
 * row is used as the index into mRijen, so the two must keep the same order and length.
 */
#include "journals/financial/FrmZoekenBedrag.h"

#include "core/Amount.h"
#include "core/Globals.h"
#include "core/Payments.h"
#include "platform/db/Connection.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Errors.h"
#include "platform/ui/Format.h"
#include "platform/ui/ListEditWindow.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTableView>
#include <QVBoxLayout>

namespace financial {

FrmZoekenBedrag::FrmZoekenBedrag(QWidget* parent) : ui::Form(parent)
{
    setWindowTitle(QStringLiteral("Zoeken naar een factuur op bedrag"));
    auto* menu = new QMenuBar(this);
    QAction* afsluiten = menu->addAction(QStringLiteral("Afsluiten"));
    CmbZoeken = new QComboBox(this);
    LblInfo0 = new QLabel(this);
    LblInfo1 = new QLabel(QStringLiteral("Tolerantie :"), this);
    TxtBedrag = new QLineEdit(this);
    TxtBedrag->setObjectName(QStringLiteral("TxtBedrag"));
    TxtTolerantie = new QLineEdit(this);
    CmdZoek = new QPushButton(QStringLiteral("&Zoek nu !"), this);
    CmdKies = new QPushButton(QStringLiteral("&Kies"), this);
    // The nine columns are filled by position in CmdZoek_Click; a column added or moved here has
    // to change there too.
    mModel = new QStandardItemModel(0, 9, this);
    mModel->setHorizontalHeaderLabels({QStringLiteral("Refnr"), QStringLiteral("Naam"), QStringLiteral("Adres"), QStringLiteral("Woonplaats"),
                                       QString(), QStringLiteral("Factuurnr"), QStringLiteral("Datum"), QStringLiteral("Bedrag"),
                                       QStringLiteral("Info")});
    DataGrid1 = new QTableView(this);
    DataGrid1->setModel(mModel);
    DataGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DataGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DataGrid1->verticalHeader()->hide();
    DataGrid1->setMinimumSize(760, 220);
    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Zoekcriterium:"), this), 0, 0);
    g->addWidget(CmbZoeken, 0, 1);
    g->addWidget(LblInfo0, 1, 0);
    g->addWidget(TxtBedrag, 1, 1);
    g->addWidget(CmdZoek, 1, 2);
    g->addWidget(LblInfo1, 2, 0);
    g->addWidget(TxtTolerantie, 2, 1);
    g->addWidget(CmdKies, 2, 2);
    auto* lay = new QVBoxLayout(this);
    lay->setMenuBar(menu);
    lay->addLayout(g);
    lay->addWidget(DataGrid1, 1);
    lay->addWidget(new QStatusBar(this));
    LblInfo0->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("Referentie inkoopfactuur")) + 10);
    connect(afsluiten, &QAction::triggered, this, [this] { unload(); });
    connect(CmdZoek, &QPushButton::clicked, this, [this] { CmdZoek_Click(); });
    connect(CmdKies, &QPushButton::clicked, this, [this] { CmdKies_Click(); });
    connect(DataGrid1, &QTableView::doubleClicked, this, [this] { CmdKies_Click(); });
    // Form_Activate clears and refills the combo box while mblnFilled is still false. Without the
    // test those index changes would already run CmbZoeken_Change on a half-built list.
    connect(CmbZoeken, &QComboBox::currentIndexChanged, this, [this] {
        if (mblnFilled)
            CmbZoeken_Change();
    });
    ui::onKey(DataGrid1, [this](int key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            CmdKies_Click();
            return true;
        }
        return false;
    });
}

// Resets the form once per showing; a later activation returns at once, so that the found rows and
// the typed text survive it. Form_Unload opens the way for the next reset.
void FrmZoekenBedrag::Form_Activate()
{
    if (mblnFilled)
        return;
    CmbZoeken->clear();
    // The order is fixed: the index is cast to Zoekcriterium in CmdZoek_Click and selects the
    // caption in CmbZoeken_Change, where 0 stands for the amount and 3 for the bank number.
    CmbZoeken->addItems({QStringLiteral("Bedrag"), QStringLiteral("Verkoopfactuurnr"), QStringLiteral("Inkoopfactuurnr"),
                         QStringLiteral("Banknr opdrachtgever"), QStringLiteral("Referentie inkoopfactuur")});
    mblnKies = false;
    mblnFilled = true;
    mRijen.clear();
    mModel->setRowCount(0);
    TxtTolerantie->setText(QStringLiteral("0"));
    CmbZoeken->setCurrentIndex(0);
    // Called directly because filling an empty combo box already makes row 0 current, so
    // setCurrentIndex(0) changes nothing and sends no signal.
    CmbZoeken_Change();
    // Has to come after CmbZoeken_Change, which puts the focus on the search field.
    CmbZoeken->setFocus();
}

// Fits the search field to the criterion. The tolerance shows for an amount only, and the field's
// text is replaced on every change: going back to the amount brings up mdblTeZoeken again, not
// what was typed before.
void FrmZoekenBedrag::CmbZoeken_Change()
{
    static const char* const captions[] = {"Te zoeken bedrag (+/-):", "Verkoopfactuurnr:", "Inkoopfactuurnnr:", "Banknr opdrachtgever:",
                                           "Referentie inkoopfactuur"};
    const int i = CmbZoeken->currentIndex();
    TxtBedrag->setToolTip(QString());
    LblInfo1->setVisible(i == 0);
    TxtTolerantie->setVisible(i == 0);
    TxtBedrag->setText(i == 0 ? core::AmountText(mdblTeZoeken) : QString());
    if (i >= 0 && i < 5)
        LblInfo0->setText(QString::fromUtf8(captions[i]));
    if (i == 3)
        TxtBedrag->setToolTip(QStringLiteral(" Geef zelf de streepjes of puntjes v/h banknr op ! "));
    TxtBedrag->setFocus();
}

// Runs the search and replaces the list only when something was found. After a refused input, an
// empty result or a failed query, mRijen and the grid both keep the rows of the previous search
// and so still match.
void FrmZoekenBedrag::CmdZoek_Click()
{
    const int i = CmbZoeken->currentIndex();
    if (i < 0)
        return;
    try {
        db::Connection c(core::g.gstrConnection);
        Melding m;
        const auto rows = ZoekFacturen(c, Zoekcriterium(i), TxtBedrag->text(), TxtTolerantie->text(), core::g.gintDecimalen, &m);
        // No value means that the search refused the input, with the reason in m; an empty list
        // means that the search ran and found nothing.
        if (!rows) {
            ui::msgBox(m.text, ui::Buttons::OK, ui::Icon::Critical, m.title);
            return;
        }
        if (rows->isEmpty()) {
            ui::msgBox(QStringLiteral("Niet gevonden "), ui::Buttons::OK, ui::Icon::Critical, QStringLiteral("Zoeken op bedrag"));
            return;
        }
        mRijen = *rows;
        mModel->setRowCount(0);
        for (const GevondenFactuur& r : mRijen)
            mModel->appendRow({new QStandardItem(r.doc.party.nr), new QStandardItem(r.doc.party.naam), new QStandardItem(r.doc.party.adres),
                               new QStandardItem(r.doc.party.woonplaats), new QStandardItem(r.doc.soort), new QStandardItem(r.doc.factuurnr),
                               new QStandardItem(ui::formatDate(r.datum)), new QStandardItem(core::AmountText(r.bedrag)),
                               new QStandardItem(r.info)});
        DataGrid1->resizeColumnsToContents();
        // Makes the first hit current, so that Kies or Enter works without a click in the grid.
        DataGrid1->setCurrentIndex(mModel->index(0, 0));
    } catch (const std::exception& e) {
        ui::showError(QStringLiteral("RefreshList"), e);
    }
}

// Takes the current grid row as the answer and closes the form, also when no row is current or the
// payments cannot be read. In those two cases mblnKies stays false and the caller gets no invoice.
void FrmZoekenBedrag::CmdKies_Click()
{
    const int row = DataGrid1->currentIndex().row();
    if (row < 0 || row >= mRijen.size()) {
        ui::msgBox(QStringLiteral("Geen factuur gekozen"), ui::Buttons::OK, ui::Icon::Information, QStringLiteral("CmdKies_Click"));
        unload();
        return;
    }
    try {
        mKeuze = mRijen[row].doc;
        // What earlier payments settled, so that the line pays what is still open.
        const bool sales = mKeuze.categorie == QLatin1String("K");
        // Purchase payments are summed with the opposite sign, so the sum is negated to let
        // betaald count in the direction of the invoice. With a purchase invoice of 100 and a sum
        // of -40, betaald becomes 40, and SearchLine makes a supplier line of -60.
        mKeuze.betaald = sales ? core::SumBetalingen_Verkoop(mKeuze.masterID, 0) : -core::SumBetalingen_Inkoop(mKeuze.masterID, 0);
        mKeuze.openstaand = false;
        // Set last: when reading the payments throws, mKeuze is only partly filled and must not be
        // returned.
        mblnKies = true;
    } catch (const std::exception& e) {
        ui::showError(QStringLiteral("CmdKies_Click"), e);
    }
    unload();
}

bool FrmZoekenBedrag::Form_Unload()
{
    mblnFilled = false;
    return true;
}

// The instance is shared, so mblnKies is cleared before the showing; a choice made earlier would
// otherwise be returned after a plain close. Without an amount the form keeps the one set by an
// earlier call, or 0 at first.
std::optional<FoundDocument> ZoekBedrag(std::optional<double> bedrag)
{
    FrmZoekenBedrag& f = ui::sharedForm<FrmZoekenBedrag>();
    if (bedrag)
        f.setGs_Te_zoeken_bedrag(*bedrag);
    f.mblnKies = false;
    ui::showModal(&f);
    if (!f.mblnKies)
        return std::nullopt;
    return f.mKeuze;
}

} // namespace financial
