/*
 * Builds the parts the payment windows share: the menu, the closing buttons, the list font and the
 * choice between a plain message and an error box. The widgets get the window as parent, so Qt
 * frees them with it.
 */
#include "payments/WindowParts.h"

#include "payments/sepa/Refusal.h"
#include "platform/db/Error.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Errors.h"

#include <QAction>
#include <QFont>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace payments {

void report(const QString& procedure, const db::Error& e)
{
    if (e.number() == sepa::kRefused)
        ui::msgBox(e.description(), ui::Buttons::OK, ui::Icon::Information, QStringLiteral("Overschrijvingen"));
    else
        ui::showError(procedure, e);
}

QMenuBar* menu(QWidget* w, QVBoxLayout* l)
{
    auto* m = new QMenuBar(w);
    l->setMenuBar(m);
    QAction* a = m->addAction(QStringLiteral("&Afsluiten"));
    a->setObjectName(QStringLiteral("MnuAfsluiten"));
    QObject::connect(a, &QAction::triggered, w, [w] { w->close(); });
    return m;
}

void okCancelRow(QWidget* w, QVBoxLayout* l, QPushButton*& ok, QPushButton*& cancel)
{
    auto* b = new QHBoxLayout;
    b->addStretch();
    ok = new QPushButton(QStringLiteral("&OK"), w);
    ok->setObjectName(QStringLiteral("CmdOK"));
    cancel = new QPushButton(QStringLiteral("A&nnuleren"), w);
    cancel->setObjectName(QStringLiteral("CmdCancel"));
    b->addWidget(ok);
    b->addWidget(cancel);
    l->addLayout(b);
    // Only the cancel button is connected here; the caller connects ok itself through the pointer
    // it gets back.
    QObject::connect(cancel, &QPushButton::clicked, w, [w] { w->close(); });
}

QFont fixedFont()
{
    QFont f(QStringLiteral("Courier New"));
    // Where Courier New is missing, the hint makes Qt look for another monospaced font, so columns
    // padded with blanks still line up.
    f.setStyleHint(QFont::Monospace);
    f.setFixedPitch(true);
    return f;
}

} // namespace payments
