#include "journals/financial/FrmCreatieFinancieelDagboek.h"

#include "core/Globals.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Errors.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenuBar>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace financial {

QVector<FinancieelDagboek> LoadFinancieleDagboeken()
{
    db::Connection c(core::g.gstrConnection);
    db::Recordset rs = c.query(QStringLiteral("SELECT Dagboeken.DagboekenID, Dagboeken.Code, Dagboeken.Omschrijving, Dagboeken.Banknr, "
                                              "Rekeningen.Rekeningnr FROM Dagboeken INNER JOIN Rekeningen ON Rekeningen.RekeningenID = "
                                              "Dagboeken.RekeningenID WHERE Rekeningen.Rekeningnr >= '53' AND Rekeningen.Rekeningnr < '58' "
                                              "ORDER BY Dagboeken.DagboekenID"));
    QVector<FinancieelDagboek> out;
    for (; !rs.eof(); rs.moveNext())
        out << FinancieelDagboek{qint32(rs.value(0).toLong()), rs.value(1).toString(), rs.value(2).toString(), rs.value(3).toString(),
                                 rs.value(4).toString()};
    return out;
}

FrmCreatieFinancieelDagboek::FrmCreatieFinancieelDagboek(QWidget* parent) : ui::Form(parent)
{
    setWindowTitle(QStringLiteral("Financiële dagboeken"));
    auto* menu = new QMenuBar(this);
    QAction* afsluiten = menu->addAction(QStringLiteral("&Afsluiten"));
    mModel = new QStandardItemModel(0, 4, this);
    mModel->setHorizontalHeaderLabels({QStringLiteral("Code"), QStringLiteral("Omschrijving"), QStringLiteral("Banknr"),
                                       QStringLiteral("Rekeningnr")});
    grdDagboeken = new QTableView(this);
    grdDagboeken->setModel(mModel);
    grdDagboeken->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdDagboeken->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdDagboeken->verticalHeader()->hide();
    grdDagboeken->setMinimumSize(520, 200);
    CmdKies = new QPushButton(QStringLiteral("&Kies"), this);
    auto* lay = new QVBoxLayout(this);
    lay->setMenuBar(menu);
    lay->addWidget(grdDagboeken, 1);
    auto* k = new QHBoxLayout;
    k->addStretch();
    k->addWidget(CmdKies);
    lay->addLayout(k);
    connect(afsluiten, &QAction::triggered, this, [this] { unload(); });
    connect(CmdKies, &QPushButton::clicked, this, [this] { CmdKies_Click(); });
    connect(grdDagboeken, &QTableView::doubleClicked, this, [this] { CmdKies_Click(); });
    ui::onKey(grdDagboeken, [this](int key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            CmdKies_Click();
            return true;
        }
        return false;
    });
}

void FrmCreatieFinancieelDagboek::Form_Activate()
{
    mlngDagboekenID = 0;
    try {
        mLijst = LoadFinancieleDagboeken();
    } catch (const std::exception& e) {
        ui::showError(QStringLiteral("Form_Activate"), e);
        return;
    }
    mModel->setRowCount(0);
    for (const FinancieelDagboek& d : mLijst)
        mModel->appendRow({new QStandardItem(d.code), new QStandardItem(d.omschrijving), new QStandardItem(d.banknr),
                           new QStandardItem(d.rekeningnr)});
    grdDagboeken->resizeColumnsToContents();
    if (!mLijst.isEmpty())
        grdDagboeken->setCurrentIndex(mModel->index(0, 0));
}

void FrmCreatieFinancieelDagboek::CmdKies_Click()
{
    const int row = grdDagboeken->currentIndex().row();
    if (row >= 0 && row < mLijst.size()) {
        mlngDagboekenID = mLijst[row].dagboekenID;
        mstrCode = mLijst[row].code;
        mstrBanknr = mLijst[row].banknr;
        mstrRekeningnr = mLijst[row].rekeningnr;
    }
    unload();
}

} // namespace financial
