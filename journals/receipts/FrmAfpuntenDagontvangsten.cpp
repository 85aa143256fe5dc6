/*
 * Builds a small window with an explanation and an OK button, and runs the matching when OK is
 * clicked. The click finds the journal, hands its customer id to MatchSuspenseItems together with
 * the program's current dossier, and reports the outcome. The form keeps nothing between clicks,
 * so each OK looks the journal up again.
 */
#include "journals/receipts/FrmAfpuntenDagontvangsten.h"

#include "core/Globals.h"
#include "core/posting/Context.h"
#include "journals/receipts/Matching.h"
#include "journals/receipts/Posting.h"
#include "platform/db/Connection.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Errors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace receipts {

FrmAfpuntenDagontvangsten::FrmAfpuntenDagontvangsten(QWidget* parent) : ui::Form(parent)
{
    setWindowTitle(QStringLiteral("Afpunten dagontvangsten"));
    auto* menu = new QMenuBar(this);
    QAction* afsluiten = menu->addAction(QStringLiteral("&Afsluiten"));
    auto* v = new QVBoxLayout(this);
    v->setMenuBar(menu);
    Label1 = new QLabel(QStringLiteral("Dit programma punt openstaande facturen van partikulieren (= dagontvangsten, klantnr 1) af       "
                                       "t.o.v. openstaande wachtrekeningen. Dit gebeurt enkel indien het factuurbedrag overeenkomt "
                                       "(verschil 0,00 euro) met 1 of verschillende wachtrekeningen, en waarvan de datum gelijk is !"),
                        this);
    Label1->setWordWrap(true);
    Label1->setMinimumWidth(420);
    v->addWidget(Label1);
    auto* h = new QHBoxLayout;
    h->addStretch(1);
    CmdOK = new QPushButton(QStringLiteral("&OK"), this);
    h->addWidget(CmdOK);
    v->addLayout(h);
    connect(CmdOK, &QPushButton::clicked, this, [this] { CmdOK_Click(); });
    connect(afsluiten, &QAction::triggered, this, [this] { unload(); });
}

void FrmAfpuntenDagontvangsten::CmdOK_Click()
{
    try {
        db::Connection c(core::g.gstrConnection);
        const Journal j = FindJournal(c);
        // This connection serves the lookup alone. It is closed before the matching starts, which
        // receives a dossier context instead of a connection.
        c.close();
        MatchSuspenseItems(engine::DossierContext::fromProgramState(), j.klantenID);
    } catch (const db::Error& e) {
        // The early return matters: "Uitgevoerd" may appear only when both the lookup and the
        // matching came back without a database error.
        ui::showError(QStringLiteral("CmdOk"), e);
        return;
    }
    ui::msgBox(QStringLiteral("Uitgevoerd"));
}

} // namespace receipts
