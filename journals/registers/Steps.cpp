/*
 * Packs the side lists' work into ordered steps that receive the posting session and the
 * document's key when they run. The lists are fetched at that moment, whereas the date is fixed
 * when the steps are built. Reversal has to precede writing, or the new lines would be reversed
 * and deleted too.
 */
#include "journals/registers/Steps.h"

#include "core/posting/Session.h"

namespace registers {

QVector<purchase::PostingStep> SaveSteps(const SideLists& lists)
{
    QVector<purchase::PostingStep> out;
    // Stands first so that a refusal comes before the steps below delete stored lines.
    out.push_back({steps::SideListsLoaded, [lists](engine::PostingSession&, qint32) {
                       const QString refusal = lists.notLoaded ? lists.notLoaded() : QString();
                       if (!refusal.isEmpty())
                           throw db::Error(db::err::Generic, refusal);
                   }});
    // Tests the same conditions as the next step: reversing without writing would lose the lines
    // and their stock.
    out.push_back({steps::UpdateHistoriek, [lists](engine::PostingSession& s, qint32 id) {
                       if (s.context().inkoopboekHistoriek && lists.historiek && lists.historiek())
                           UpdateHistoriek(s, id, lists.datum);
                   }});
    out.push_back({steps::AppendHistoriek, [lists](engine::PostingSession& s, qint32 id) {
                       const QVector<HistoriekLijn>* l = lists.historiek ? lists.historiek() : nullptr;
                       if (!s.context().inkoopboekHistoriek || !l)
                           return;
                       // AppendHistoriek drops empty lines from what it is given, so it gets a
                       // copy and the window's list stays whole.
                       QVector<HistoriekLijn> lijnen = *l;
                       AppendHistoriek(s, id, lijnen, lists.datum);
                   }});
    out.push_back({steps::InkoopAantallen, [lists](engine::PostingSession& s, qint32 id) {
                       // No list leaves the stored lines alone; an empty list deletes them.
                       if (const QVector<AantalLijn>* l = lists.aantallen ? lists.aantallen() : nullptr)
                           WriteAantallen(s, id, *l);
                   }});
    return out;
}

QVector<purchase::PostingStep> DeleteSteps(const QDate& datum)
{
    return {{steps::UpdateHistoriek,
             [datum](engine::PostingSession& s, qint32 id) {
                 if (s.context().inkoopboekHistoriek)
                     UpdateHistoriek(s, id, datum);
             }},
            // Said here so that no dossier depends on a cascade of its relations.
            {steps::AankomstVerwijderen, [](engine::PostingSession& s, qint32 id) {
                 // Runs whether or not the dossier keeps the history.
                 s.connection().execute(QStringLiteral("DELETE FROM InkoopAantallen WHERE InkoopboekMasterID = ?"), {id});
                 s.connection().execute(QStringLiteral("DELETE FROM Aankomst WHERE InkoopboekMasterID = ?"), {id});
             }}};
}

} // namespace registers
