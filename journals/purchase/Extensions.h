#pragma once
// The one registration point of the purchase journal window for the registers that live in
// it later (investments, quantities, article history, Intrastat arrivals): each adds a tab
// page after "Al&gemeen", hears which document the window shows, adds its F6 fields to the
// window's key map and adds a step to the save and the deletion, run on the posting's
// connection inside its transaction. With nothing registered the window shows "Al&gemeen"
// only.
#include "journals/purchase/Posting.h"

#include <QString>
#include <QVector>
#include <functional>

class QWidget;

namespace purchase {

class FrmInkoopboek;

struct TabPage {
    QString caption;                        // with its access key: "&Investeringen"
    int position = 0;                       // order among the registered pages
    // The page's frame for one window (the window owns it).
    std::function<QWidget*(FrmInkoopboek& window)> frame;
    // The window shows another document (0: a pending new one, or none).
    std::function<void(FrmInkoopboek& window, qint32 inkoopboekMasterID)> currentDocument;
    // F6 (or Enter) in a field of the page: the field's object name and its picker.
    QVector<std::pair<QString, std::function<void(FrmInkoopboek& window)>>> pickers;
    // Steps of the save and of the deletion; an empty run adds none.
    PostingStep saveStep;
    PostingStep deleteStep;
    // Steps that need the lists of one window (run after the steps above), in their order.
    std::function<QVector<PostingStep>(FrmInkoopboek& window)> windowSaveSteps;
    std::function<QVector<PostingStep>(FrmInkoopboek& window)> windowDeleteSteps;
    // The page holds edits not yet saved: the window's "Opslaan" question counts them.
    std::function<bool(const FrmInkoopboek& window)> edited;
    // The "Opslaan" question was answered Yes: the page writes what it keeps apart from the
    // document's save (before it); false: the window stays where it is.
    std::function<bool(FrmInkoopboek& window)> saveApart;
    // While true, choosing the page's tab shows the general view under it.
    std::function<bool()> showsGeneralView;
    // The document's save was committed: what the page has to tell about it, after the fact
    // (shows its own errors: the save stands whatever happens here).
    std::function<void(FrmInkoopboek& window, qint32 inkoopboekMasterID)> afterSave;
};

void RegisterTabPage(TabPage page);
// In their position order.
QVector<TabPage> RegisteredTabPages();
// The steps the save and the deletion add for the registered pages.
QVector<PostingStep> RegisteredSaveSteps();
QVector<PostingStep> RegisteredDeleteSteps();
// The same with the steps of one window's lists.
QVector<PostingStep> RegisteredSaveSteps(FrmInkoopboek& window);
QVector<PostingStep> RegisteredDeleteSteps(FrmInkoopboek& window);
bool RegisteredPagesEdited(const FrmInkoopboek& window);
bool RegisteredPagesSaveApart(FrmInkoopboek& window);
void RegisteredPagesAfterSave(FrmInkoopboek& window, qint32 inkoopboekMasterID);

} // namespace purchase
