#include "journals/financial/Commands.h"

#include "journals/financial/FrmCreatieFinancieelDagboek.h"
#include "journals/financial/FrmFinancieelDagboek.h"
#include "platform/ui/Commands.h"
#include "platform/ui/Errors.h"

namespace financial {

void registerCommands(ui::CommandTable& t)
{
    // A new window for each use, on the first bank or cash journal.
    t.add(QStringLiteral("MnuFinancieelDagboekFormulier"), [](QWidget&) {
        auto* w = new FrmFinancieelDagboek;
        try {
            const QVector<FinancieelDagboek> journals = LoadFinancieleDagboeken();
            if (!journals.isEmpty()) {
                w->setGs_DagboekenID(journals.first().dagboekenID);
                w->setGs_Code(journals.first().code);
                w->setGs_Banknr(journals.first().banknr);
                w->setGs_Rekeningnr_FI(journals.first().rekeningnr);
            }
        } catch (const std::exception& e) {
            ui::showError(QStringLiteral("MnuFinancieelDagboekFormulier_Click"), e);
        }
        ui::showNew(w);
    });
}

} // namespace financial
