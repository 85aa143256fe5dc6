/*
 * Keeps one program-wide list of tab pages, ordered by position, through which pages add their own
 * steps and checks to the purchase window. The functions below walk that list in order and skip
 * the callbacks a page leaves empty. A callback must not register a page, since that would change
 * the list during the walk.
 */
#include "journals/purchase/Extensions.h"

#include <algorithm>

namespace purchase {

namespace {

// Created on first use, so a page can register even during static initialisation.
QVector<TabPage>& pages()
{
    static QVector<TabPage> p;
    return p;
}

} // namespace

void RegisterTabPage(TabPage page)
{
    pages().push_back(std::move(page));
    // A stable sort keeps pages of equal position in order of registration: positions 20, 10, 10
    // become 10, 10, 20 with the earlier 10 first.
    std::stable_sort(pages().begin(), pages().end(), [](const TabPage& a, const TabPage& b) { return a.position < b.position; });
}

QVector<TabPage> RegisteredTabPages()
{
    return pages();
}

QVector<PostingStep> RegisteredSaveSteps()
{
    QVector<PostingStep> s;
    for (const TabPage& p : pages())
        if (p.saveStep.run)
            s.push_back(p.saveStep);
    return s;
}

QVector<PostingStep> RegisteredDeleteSteps()
{
    QVector<PostingStep> s;
    for (const TabPage& p : pages())
        if (p.deleteStep.run)
            s.push_back(p.deleteStep);
    return s;
}

// Each page's fixed step comes directly before its window-bound steps, ahead of the next page's.
QVector<PostingStep> RegisteredSaveSteps(FrmInkoopboek& window)
{
    QVector<PostingStep> s;
    for (const TabPage& p : pages()) {
        if (p.saveStep.run)
            s.push_back(p.saveStep);
        if (p.windowSaveSteps)
            s += p.windowSaveSteps(window);
    }
    return s;
}

QVector<PostingStep> RegisteredDeleteSteps(FrmInkoopboek& window)
{
    QVector<PostingStep> s;
    for (const TabPage& p : pages()) {
        if (p.deleteStep.run)
            s.push_back(p.deleteStep);
        if (p.windowDeleteSteps)
            s += p.windowDeleteSteps(window);
    }
    return s;
}

bool RegisteredPagesEdited(const FrmInkoopboek& window)
{
    for (const TabPage& p : pages())
        if (p.edited && p.edited(window))
            return true;
    return false;
}

bool RegisteredPagesSaveApart(FrmInkoopboek& window)
{
    // The first refusal stops the walk, so later pages are not asked.
    for (const TabPage& p : pages())
        if (p.saveApart && !p.saveApart(window))
            return false;
    return true;
}

void RegisteredPagesAfterSave(FrmInkoopboek& window, qint32 inkoopboekMasterID)
{
    for (const TabPage& p : pages())
        if (p.afterSave)
            p.afterSave(window, inkoopboekMasterID);
}

} // namespace purchase
