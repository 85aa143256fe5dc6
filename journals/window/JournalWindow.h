#pragma once
// What every journal window shares (sales, purchase, and the journals after them): the
// document list beside the entry frames, read on demand in keyset pages; the pending new
// document; the search by number; the refresh that gives a pending number back; the question
// before typed input would be dropped; the journal switch; the recall mode.
//
// A journal window derives from JournalWindow and fills the hooks:
//   listSource()        the page and range queries of its list (journal or recall mode)
//   keyField()          the list's key column ("VerkoopboekMasterID")
//   FirstActivation()   caption, menu states, then RefreshMaster()
//   showRow(r)          the header and lines of list row r (-1: none); the base calls it on
//                       every move that the question let through
//   documentEdited()    something typed on the current document that is not saved
//   saveDocument()      "O&pslaan": true when the document was written (the window then
//                       calls RefreshMaster(key) itself)
//   giveBackNumber()    the number a pending new document took
//   findNumber(n)       the key row of the first document in list order whose number is at
//                       most n (nullopt: none)
//   listLoaded(empty)   after every RefreshMaster (journal mode starts a new document when empty)
//
// Rules kept here so that no journal window drops typed input:
// - Before another document becomes current (a click in the list, a search, a refresh, a
//   journal switch, closing), pending input asks "Opslaan" (ui::askSavePending); Yes saves,
//   and a refused save keeps the document and its input, as Annuleren does; No drops it and
//   gives a pending new document's number back. A new document nothing was typed into gives its number back
//   without a question.
// - A second activation reloads nothing.
#include "journals/window/KeysetList.h"
#include "platform/ui/EditGuard.h"
#include "platform/ui/Form.h"

#include <QString>
#include <QStringList>
#include <optional>

class QTableView;

namespace db {
class Connection;
}

namespace journalwin {

// The connection a show of the document already holds (`shown`; null when none), else one of
// the caller's own on the dossier, kept in `own` for as long as the caller reads.
db::Connection& shownOrOwn(db::Connection* shown, std::optional<db::Connection>& own);

struct ListSource {
    KeysetListModel::PageFn page;
    KeysetListModel::RangeFn range;
};

// A row to stand on, by the values of some of the list's fields (the key field among them).
struct RowKey {
    ListRow values;
    QStringList fields;
};

class JournalWindow : public ui::Form {
    Q_OBJECT
public:
    explicit JournalWindow(QWidget* parent = nullptr);
    ~JournalWindow() override;

    QTableView* grdMaster = nullptr;
    KeysetListModel* master = nullptr;

    bool mblnGeactiveerd = false;
    bool mblnNieuw = false;                 // a new document is pending (not in the list)
    qint32 mlngDagboek = 0;                 // the journal shown
    QString mstrDagboek;                    // its code

    // The list row whose document is shown; -1 while a new document is pending or the list is empty.
    int shownRow() const { return shownRow_; }
    // Typed input a move or a close would drop.
    bool hasPendingInput() const { return mblnNieuw || documentEdited(); }

    // Reads the list again (a pending new document is dropped) and stands on `on` when given
    // and listed, else on the first row. Errors show the box titled "RefreshMaster".
    void RefreshMaster(const std::optional<RowKey>& on = std::nullopt);
    // "&Refresh": the question first, then the list again on the same document.
    void MnuRefresh_Click();
    // "&Zoeken": the number asked, read as a whole number, the list positioned by SQL.
    void MnuZoeken_Click();
    // Another journal (nullopt: the same one again); the question first.
    void switchJournal(const std::optional<std::pair<qint32, QString>>& journal);
    // Stands on list row `row` after the question (tests and the key handling use it).
    bool moveToRow(int row);
    // The question before the current document is left: true when it may go.
    bool mayLeaveDocument();
    // The key of a list row, for RefreshMaster.
    RowKey keyOfRow(int row) const;

protected:
    virtual ListSource listSource() = 0;
    virtual QString keyField() const = 0;
    virtual void FirstActivation() = 0;
    virtual void showRow(int row) = 0;
    virtual bool documentEdited() const = 0;
    virtual bool saveDocument() = 0;
    virtual void giveBackNumber() = 0;
    virtual std::optional<RowKey> findNumber(qint32 number) = 0;
    virtual void listLoaded(bool empty) { (void)empty; }

    void Form_Activate() override;
    bool Form_Unload() override;

    // Selects `row` in the list and shows it, asking nothing (after a load or a save).
    void standOn(int row);

private:
    void currentChanged(int row);

    int shownRow_ = -1;
    bool moving_ = false;
    ui::EditGuard guard_;                   // the question before the document is left
};

} // namespace journalwin
