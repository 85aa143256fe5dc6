/*
 * Ties four menu commands to the two selection dialogs, each dialog serving customers (kind 0) as
 * well as suppliers (kind 1).
 */
#include "reports/turnover/Commands.h"

#include "platform/ui/Commands.h"
#include "reports/turnover/Dialogs.h"

namespace reports::turnover {

namespace {

template <class W>
void open(ui::CommandTable& t, const char* name, int kind, const QString& caption)
{
    // Kind and caption are captured by value because the command runs long after registration.
    // Both are set before the form is shown, since its first activation reads the kind.
    t.add(QString::fromLatin1(name), [kind, caption](QWidget&) {
        auto* w = new W;
        w->setWindowTitle(caption);
        w->mintKlantOfLeverancier = kind;
        ui::showNew(w);
    });
}

} // namespace

void registerCommands(ui::CommandTable& t)
{
    open<FrmOmzetlijst0>(t, "MnuKlantenOmzetlijst", 0, QStringLiteral("Klanten - Omzetlijst"));
    open<FrmOmzetlijst0>(t, "MnuLeveranciersOmzetlijst", 1, QStringLiteral("Leveranciers - Omzetlijst"));
    open<FrmAfdrukkenFacturen0>(t, "MnuKlantenAfdrukkenFacturen", 0, QStringLiteral("Klanten - Afdrukken facturen"));
    open<FrmAfdrukkenFacturen0>(t, "MnuLeveranciersAfdrukkenFacturen", 1, QStringLiteral("Leveranciers - Afdrukken facturen"));
}

} // namespace reports::turnover
