#include "journals/misc/FrmDiversDagboekKeuze.h"

#include "core/Globals.h"
#include "journals/misc/posting/Entries.h"
#include "platform/db/Connection.h"
#include "platform/ui/Errors.h"
#include "platform/ui/RecordsetModel.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace misc {

FrmDiversDagboekKeuze::FrmDiversDagboekKeuze(QWidget* parent) : ui::Form(parent)
{
    setWindowTitle(QStringLiteral("Keuze divers dagboek"));
    grdDagboeken = new QTableView(this);
    grdDagboeken->setObjectName(QStringLiteral("grdDagboeken"));
    grdDagboeken->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdDagboeken->setMinimumSize(420, 220);
    model_ = new ui::RecordsetModel(this);
    CmdKies = new QPushButton(QStringLiteral("&Kies"), this);
    CmdKies->setObjectName(QStringLiteral("CmdKies"));
    auto* v = new QVBoxLayout(this);
    v->addWidget(grdDagboeken, 1);
    auto* h = new QHBoxLayout;
    h->addStretch(1);
    h->addWidget(CmdKies);
    v->addLayout(h);
    connect(CmdKies, &QPushButton::clicked, this, [this] { CmdKies_Click(); });
    connect(grdDagboeken, &QTableView::doubleClicked, this, [this] { CmdKies_Click(); });
    ui::onKey(grdDagboeken, [this](int key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        CmdKies_Click();
        return true;
    });
}

void FrmDiversDagboekKeuze::Form_Activate()
{
    if (geactiveerd_)
        return;
    geactiveerd_ = true;
    dagboekenID_ = 0;
    code_.clear();
    try {
        db::Connection c(core::g.gstrConnection);
        rs_ = MiscJournals(c);
        model_->setRecordset(rs_, {{QStringLiteral("Code"), QStringLiteral("Code"), 80},
                                   {QStringLiteral("Omschrijving"), QStringLiteral("Omschrijving"), 300}});
        ui::setupGrid(grdDagboeken, model_, [this](db::Bookmark b) {
            if (rs_.hasBookmark(b))
                rs_.setBookmark(b);
        });
        ui::selectFirstRow(grdDagboeken, rs_);
    } catch (const db::Error& e) {
        ui::showError(QStringLiteral("Form_Activate"), e);
    }
}

void FrmDiversDagboekKeuze::CmdKies_Click()
{
    if (rs_.isOpen() && !rs_.eof() && !rs_.bof()) {
        dagboekenID_ = qint32(rs_.value(QStringLiteral("DagboekenID")).toLong());
        code_ = rs_.value(QStringLiteral("Code")).toString();
    }
    close();
}

} // namespace misc
