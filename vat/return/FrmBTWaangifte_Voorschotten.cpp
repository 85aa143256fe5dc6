/*
 * Lists the advances with a check box each and adds up the ticked ones into mdblTotaalVoorschot,
 * which the caller reads. Activation zeroes the total and reloads the list from the dossier; the
 * button computes the total and closes. List1 and amounts_ run in parallel: row i of the list
 * belongs to amounts_[i].
 */
#include "vat/return/FrmBTWaangifte_Voorschotten.h"

#include "core/Connections.h"
#include "core/Globals.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Errors.h"

#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

namespace vat {

FrmBTWaangifte_Voorschotten::FrmBTWaangifte_Voorschotten(QWidget* parent) : ui::Form(parent)
{
    setWindowTitle(QStringLiteral("Voorschotten BTW-aangifte"));
    // Makes this a window of its own even when a parent is given; Qt would otherwise embed a plain
    // widget in its parent.
    setWindowFlag(Qt::Window);
    auto* menu = new QMenuBar(this);
    QAction* afsluiten = menu->addAction(QStringLiteral("&Afsluiten"));
    auto* header = new QLabel(QStringLiteral(" Select  Datum             Bedrag        Info"), this);
    List1 = new QListWidget(this);
    List1->setMinimumSize(460, 220);
    CmdKies = new QPushButton(QStringLiteral("O&K"), this);
    auto* status = new QStatusBar(this);
    status->setSizeGripEnabled(false);
    status->showMessage(QStringLiteral("Selecteer (een) voorschot(ten), door links aan te vinken (met de muis)"));
    auto* lay = new QVBoxLayout(this);
    lay->setMenuBar(menu);
    lay->addWidget(header);
    lay->addWidget(List1);
    lay->addWidget(CmdKies, 0, Qt::AlignRight);
    lay->addWidget(status);
    connect(afsluiten, &QAction::triggered, this, [this] { close(); });
    connect(CmdKies, &QPushButton::clicked, this, [this] { CmdKies_Click(); });
}

void FrmBTWaangifte_Voorschotten::Form_Activate()
{
    // Zeroed on activation, so that leaving through the menu without choosing yields 0.
    mdblTotaalVoorschot = 0;
    RefreshList();
}

void FrmBTWaangifte_Voorschotten::RefreshList()
{
    // Both are cleared together, because the row number is the only link between a line and its
    // amount.
    List1->clear();
    amounts_.clear();
    try {
        db::Connection c = core::OpenDossier();
        const QVector<Voorschot> lines = Voorschotten(c, core::g.gintLengteRekeningnr);
        if (lines.isEmpty()) {
            ui::msgBox(QStringLiteral("Niet gevonden"), ui::Buttons::OK, ui::Icon::Critical, QStringLiteral("Voorschotten"));
            // Closing is postponed to the event loop, since this code can still be running inside
            // the window's own activation.
            QTimer::singleShot(0, this, [this] { close(); });
            return;
        }
        for (const Voorschot& v : lines) {
            auto* item = new QListWidgetItem(VoorschotRegel(v), List1);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
            amounts_ << v.bedrag;
        }
    } catch (const std::exception& e) {
        ui::showError(QStringLiteral("RefreshList"), e);
    }
}

void FrmBTWaangifte_Voorschotten::CmdKies_Click()
{
    // Starts from zero, so an earlier total is not added in. With amounts 100, 250 and 40 and the
    // first and third ticked, the result is 140.
    mdblTotaalVoorschot = 0;
    for (int i = 0; i < List1->count() && i < amounts_.size(); ++i)
        if (List1->item(i)->checkState() == Qt::Checked)
            mdblTotaalVoorschot += amounts_[i];
    close();
}

} // namespace vat
