#include "journals/purchase/Extensions.h"

#include <algorithm>

namespace purchase {

namespace {

QVector<TabPage>& pages()
{
    static QVector<TabPage> p;
    return p;
}

} // namespace

void RegisterTabPage(TabPage page)
{
    pages().push_back(std::move(page));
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

} // namespace purchase
