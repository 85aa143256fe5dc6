/*
 * Lets the user pick a defined year and makes it the current one through SetHuidigBoekjaar. On
 * activation the years are read from the dossier to set the bounds of the spin box, and the
 * current year is shown unless the user has already picked another. Two flags keep these apart:
 * one marks that the form itself is filling the box, the other that a change came from the user.
 */
#include "years/FrmHuidigBoekjaar.h"

#include "core/Connections.h"
#include "core/Globals.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Errors.h"
#include "years/Boekjaar.h"

#include <QFormLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace years {

FrmHuidigBoekjaar::FrmHuidigBoekjaar(QWidget* parent) : ui::Form(parent)
{
    setWindowTitle(QStringLiteral("Instellen huidig boekjaar"));
    auto* menu = new QMenuBar(this);
    MnuAfsluiten = menu->addAction(QStringLiteral("&Afsluiten"));
    UpDown1 = new QSpinBox(this);
    UpDown1->setObjectName(QStringLiteral("TxtBoekjaar"));
    UpDown1->setRange(0, 9999);
    CmdOK = new QPushButton(QStringLiteral("&OK"), this);
    auto* uitleg = new QLabel(
        QStringLiteral("Door een boekjaar in te stellen als het huidig boekjaar, wordt het mogelijk in dit jaar te "
                       "boeken vanuit Verkoopboek, Inkoopboek, Financiële dagboeken en divers dagboek. (op voorwaarde "
                       "dat het boekjaar nog niet is afgesloten).  Een selectie kan enkel gemaakt worden uit reeds "
                       "gedefinieerde boekjaren."),
        this);
    uitleg->setWordWrap(true);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Huidig boekjaar:"), UpDown1);
    auto* lay = new QVBoxLayout(this);
    lay->setMenuBar(menu);
    lay->addWidget(uitleg);
    lay->addLayout(form);
    lay->addWidget(CmdOK);
    connect(CmdOK, &QPushButton::clicked, this, [this] { CmdOK_Click(); });
    connect(MnuAfsluiten, &QAction::triggered, this, [this] { MnuAfsluiten_Click(); });
    // valueChanged also fires when code changes the box, so a change counts as a choice only while
    // the form is not filling it.
    connect(UpDown1, &QSpinBox::valueChanged, this, [this] { mblnGekozen = !mblnVullen; });
}

void FrmHuidigBoekjaar::Form_Activate()
{
    try {
        db::Connection c = core::OpenDossier();
        db::Recordset rs = c.query(QStringLiteral(
            "SELECT Boekjaren.BoekjarenID, Boekjaren.Boekjaar, Boekjaren.Afgesloten FROM Boekjaren ORDER BY Boekjaren.Boekjaar"));
        // Without rows there is no first or last year to read; the throw leads to the same message
        // box as a failed query.
        if (rs.eof())
            throw db::Error(db::err::NoCurrentRecord, QStringLiteral("Er is geen boekjaar gedefinieerd"));
        rs.moveFirst();
        // The query sorts by Boekjaar, so the first and last rows give the bounds: 2023, 2024 and
        // 2025 give a range of 2023 to 2025.
        const int laagste = rs.value(QStringLiteral("Boekjaar")).toInt();
        rs.moveLast();
        const int hoogste = rs.value(QStringLiteral("Boekjaar")).toInt();
        mblnVullen = true;
        // setRange moves a value outside the range to its nearest bound, such as 0 to 2023, and
        // that fires valueChanged; mblnVullen is set before it for this reason.
        UpDown1->setRange(laagste, hoogste);
        // A year chosen but not yet confirmed stays chosen.
        if (!mblnGekozen)
            UpDown1->setValue(core::g.gintBoekjaar);
        mblnVullen = false;
    } catch (const std::exception& e) {
        // Cleared on failure too, or later choices by the user would not be noticed.
        mblnVullen = false;
        ui::showError(QStringLiteral("Form_Activate"), e);
    }
}

void FrmHuidigBoekjaar::CmdOK_Click()
{
    SetHuidigBoekjaar(UpDown1->value());
    close();
}

void FrmHuidigBoekjaar::MnuAfsluiten_Click()
{
    close();
}

} // namespace years
