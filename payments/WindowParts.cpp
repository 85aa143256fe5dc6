#include "payments/WindowParts.h"

#include "payments/sepa/Refusal.h"
#include "platform/db/Error.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Errors.h"

#include <QAction>
#include <QFont>
#include <QMenuBar>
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

QFont fixedFont()
{
    QFont f(QStringLiteral("Courier New"));
    f.setStyleHint(QFont::Monospace);
    f.setFixedPitch(true);
    return f;
}

} // namespace payments
