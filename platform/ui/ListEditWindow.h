#pragma once
// The list-edit-and-pick window over one small table: a grid over a disconnected copy of
// the table's list, entry fields showing its current row, "&Nieuw", "O&pslaan",
// "&Verwijderen", "&Kies", and the menus "&Afsluiten" and "&Refresh". Every code-table
// window of the program is a subclass that configures it; nothing of the pattern is
// written twice.
//
// How a window configures it (all in its constructor):
//
//   FrmBTWvoeten::FrmBTWvoeten(QWidget* parent) : ListEditWindow(parent)
//   {
//       ListEditOptions o;
//       o.caption = "BTW-voeten";
//       o.table = "BTWvoeten";                      // base table the default save/delete use
//       o.keyField = "BTWvoetenID";                 // "" = table + "ID"
//       o.listSql = "SELECT BTWvoeten.BTWvoetenID, BTWvoeten.BTWvoet From BTWvoeten";
//       o.grid = {{"BTWvoetenID", {}, 0, true}};    // FormatGrid: hidden, captions, twips
//       setOptions(o);
//       TxtBTWvoet = addNumber("TxtBTWvoet", "BTWvoet", "BTW-voet:", 4);
//   }
//   // the checks, in order; every one runs, each failure shows its own box
//   QVector<FieldCheck> FrmBTWvoeten::checks() {
//       return {{[&]{ return ParseBTWvoet(TxtBTWvoet->text()).has_value(); },
//                "BTW-voet: niet leeg en numerisch"}};             // "Opslaan", information
//   }
//   QString FrmBTWvoeten::reFindCriterion(const db::Value&) { return criterion("BTWvoet", rate); }
//   void FrmBTWvoeten::resetPickOutputs() { mdblBTWvoetenID = 0; }
//   void FrmBTWvoeten::copyPickOutputs() { mdblBTWvoetenID = listValue("BTWvoetenID").toDouble(); ... }
//
// A table with one preferred row sets options preferredField/preferredTitle and binds the
// flag with addCheck(); the save then refuses a second one, asking the database (not the
// list as loaded). Other departures are the virtual hooks below: deleteAllowed() (a guard
// that shows its own message), listQuery()/listParams() (sort orders, filters),
// beforeLoad(), afterLoad(), afterActivateLoad() (start positions from picker inputs),
// onNewRow() (defaults of a new row), resetPickOutputs()/copyPickOutputs(), afterUnload().
//
// Fields added with add...() are bound to their list column: moving in the grid shows the
// row; the default save writes every field whose `write` is on into that column of the base
// table (INSERT for a new row, reading back the key; UPDATE by the key otherwise, a row that
// vanished meanwhile is an error). Windows that save differently (joined lists, a second
// table, a transaction) override writeRow(); the component still runs the checks, opens the
// connection, reports errors, reloads and re-finds. deleteRow() likewise.
//
// As a picker the window is run by a free function over ui::Picker (platform/ui/Picker.h)
// that callers and tests use; inside it the shared instance does the work:
//   auto& f = sharedForm<FrmBTWvoeten>();
//   f.setKiesVisible(true);                    // loads it and resets its options
//   f.mstrPartOfCode = ...;                    // inputs after that, where the window has any
//   ui::showModal(&f);                         // a test's modal handler calls f.activate()
//   return f.mdblBTWvoetenID != 0 ? std::optional(Keuze{...}) : std::nullopt;
//
// Behaviour that holds for every window:
//   - re-activation reloads only when nothing is pending: a new row, typed edits or rows
//     edited in memory are never reloaded over (Activation::EveryTime), or the list loads
//     on the first activation only (Activation::FirstOnly);
//   - closing asks "Opslaan" (ui::askSavePending) for a pending new row, unsaved edits or
//     edits left on other rows (the new row an empty list opens on counts once something was
//     typed into it); Yes writes all of them in one transaction, and checks or a write that
//     fail keep the window open with what was typed, as Annuleren does (the one EditGuard of
//     every record window);
//   - a save the database accepted is never reported as failed because reloading or
//     re-positioning afterwards went wrong;
//   - errors show "number: description" (information) titled with the procedure's name;
//     the pick's "description (number)" (critical) titled "CmdKies_Click".
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Value.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EditGuard.h"
#include "platform/ui/Form.h"

#include <QDate>
#include <QPointer>
#include <QString>
#include <QVector>
#include <functional>
#include <optional>

class QAction;
class QBoxLayout;
class QCheckBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class QTableView;

namespace ui {

class RecordsetModel;

// One check of a save. `passes` false: the message box, and the save is refused. An empty
// message shows no box (the check showed its own, as a lookup field's check does).
struct FieldCheck {
    std::function<bool()> passes;
    QString message;
    ui::Icon icon = ui::Icon::Information;
    QString title = QStringLiteral("Opslaan");
    // The check asks the database (askDatabase()): a save runs it once every row of the save
    // is written, inside its transaction, for each of them.
    bool readsDatabase = false;
    // Where the user is sent back to when it refuses; the first such field of a save takes the focus.
    QWidget* field = nullptr;
};

// Grid presentation of one list column (FormatGrid). Columns not listed keep the grid's
// own presentation under their field names.
struct GridColumnSpec {
    QString field;
    QString caption;                        // "" = the field name
    int widthTwips = 0;                     // 0 = default width (15 twips = 1 pixel)
    bool hidden = false;
};

enum class Activation {
    EveryTime,                              // each activation resets the key output and reloads (when nothing is pending)
    FirstOnly                               // only the first activation after opening (mblnGeactiveerd)
};

enum class ErrorStyle {
    NumberColonDescription,                 // "3200: ..." with the information icon
    DescriptionParenNumber                  // "...(3200)" with the critical icon
};

struct ListEditOptions {
    QString caption;
    QString table;                          // base table of the default save and delete
    QString keyField;                       // "" = table + "ID"; a text key (GN8: "Code") works too
    bool textKey = false;                   // the key is text: criteria quote it, "no key" is ""
    QString listSql;                        // the list query (or override listQuery())
    QString listSort;                       // record-set sort after each load ("Klasse"), "" none
    QVector<GridColumnSpec> grid;
    // What the window takes from the program it runs in (platform code knows no dossier
    // and no regional settings). Each is asked at the time of the action; an empty one
    // falls back to the plain Belgian forms of platform/ui/Format.h.
    std::function<QString()> connectionString;              // connection of every action
    std::function<QString()> dateMask;                      // "##-##-####" while a date field has the focus
    std::function<QString(double)> numberText;              // a number shown in a field
    std::function<std::optional<double>(const QString&)> readNumber;   // a typed number; nullopt: none
    std::function<QString(const QDate&)> dateText;
    // The error box "number: description" titled with the procedure's name.
    std::function<void(const std::exception&, const QString& title)> errorBox;
    Activation activation = Activation::EveryTime;
    bool hasRefresh = true;                 // the "&Refresh" menu
    QString afsluitenCaption = QStringLiteral("&Afsluiten");
    bool hasKies = true;                    // false: never a picker (no CmdKies, no grid events)
    bool hasStatusBar = false;
    bool newAndDeleteDisabled = false;      // "&Nieuw" and "&Verwijderen" disabled
    // Closing asks "Opslaan": default button of that box.
    ui::DefaultButton unloadQuestionDefault = ui::DefaultButton::First;
    // Error boxes of every procedure in the pick's form (article units).
    ErrorStyle errorStyle = ErrorStyle::NumberColonDescription;
    // The list procedure's name, the title of its error box ("DataGrid1_Refresh").
    QString refreshListName = QStringLiteral("RefreshList");
    // The single preferred row: the boolean column (bound to a check box added with
    // addCheck) that at most one row may carry. Once the save's rows are written, inside its
    // transaction, it asks whether another row carries it; if so "Er bestaat reeds een voorkeur",
    // critical icon, titled preferredTitle ("BTW-codes", "Land", "Munt"). Errors of that
    // question are titled preferredCheckName ("Check_Default_Land").
    QString preferredField;
    QString preferredTitle;
    QString preferredCheckName;
    // Shown above the buttons while the list is empty (a picker too): how to add the first row.
    // Empty: the general text.
    QString emptyHint;
};

// Refused delete of a row other rows still name.
extern const QString kInGebruik;

class ListEditWindow : public ui::Form {
    Q_OBJECT
public:
    explicit ListEditWindow(QWidget* parent = nullptr);
    ~ListEditWindow() override;

    // Controls of the pattern (names as the windows know them).
    QTableView* DataGrid1 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QPushButton* CmdNieuw = nullptr;
    QPushButton* CmdOpslaan = nullptr;
    QPushButton* CmdVerwijderen = nullptr;
    QPushButton* CmdKies = nullptr;
    QMenuBar* MenuBar1 = nullptr;
    QAction* MnuAfsluiten = nullptr;
    QAction* MnuRefresh = nullptr;          // null when the window has none
    QStatusBar* StatusBar1 = nullptr;       // null unless hasStatusBar
    QLabel* LblLeeg = nullptr;              // the empty list's hint

    // A row has been added by "&Nieuw" and not yet saved.
    bool mblnNieuw = false;
    // The list has been loaded by the first activation (Activation::FirstOnly).
    bool mblnGeactiveerd = false;

    // Handlers, public so that callers and tests run them as a click would.
    void RefreshList();
    void FormatGrid();
    void CmdNieuw_Click();
    bool CmdOpslaan_Click();                // true when the row was written
    // What the close's Yes does: the row shown and every row whose edits the list keeps in
    // memory (a typed new row the user left for another one among them), written in one
    // transaction; false (nothing written) when one is refused. "O&pslaan" does the same when
    // such rows exist, and then reloads.
    bool savePending();
    void CmdVerwijderen_Click();
    void CmdKies_Click();
    void DataGrid1_DblClick();
    bool DataGrid1_KeyPress(int key);       // true when it consumed the key (Enter in a picker)
    void MnuAfsluiten_Click();
    void MnuRefresh_Click();

    // `CmdKies.Visible = True`: loads the window (not shown) and makes it a picker.
    void setKiesVisible(bool visible);
    bool isKiesVisible() const;

    // The list and its current row (shared with the grid's cursor).
    db::Recordset& list() { return list_; }
    const db::Recordset& list() const { return list_; }
    bool hasCurrentRow() const;             // neither BOF nor EOF
    db::Value listValue(const QString& column) const;   // Empty when no current row / no column
    // Makes a row current (grid selection and fields follow); false when out of range.
    bool selectRow(int zeroBasedRow);
    // From the first row, the first row matching the criterion; false (left on the first
    // row) when none or the criterion is not understood.
    bool findFromFirst(const QString& criterion);
    // Shows the list's current row in the grid and the fields (after moving `list()` directly).
    void syncToList();

    // Something typed or pending that a reload would drop.
    bool hasPendingInput() const;
    bool fieldsDirty() const;
    // The new row is worth keeping: one asked for with "&Nieuw", or the one an empty list
    // opens on once something was typed into it.
    bool newRowPending() const;
    // The fields show the row "&Nieuw" added (the user has not moved to another row since).
    bool showingNewRow() const;

    // A bound field's value as the save writes it (text as typed, check box bool, number
    // double or Null, date QDate or Null, key label long or Null).
    db::Value fieldValue(QWidget* control) const;
    QWidget* control(const QString& name) const;

    // Criterion text of "field = value" in the record-set expression language.
    static QString criterion(const QString& field, const db::Value& v);
    // "field >= 'text'": the first row at or after a typed start (the search boxes).
    static QString atOrAfter(const QString& field, const QString& text);

    // True when another row than the current one (any row, for a pending new row) carries
    // the preferred flag in the database now (options().preferredField).
    bool otherRowPreferred();
    // A check's question to the database: inside a save on the save's connection, so that it
    // sees the rows this save wrote (an error there fails the save); otherwise on a connection
    // of its own, where `onError` answers for a failure.
    bool askDatabase(const std::function<bool(db::Connection&)>& question,
                     const std::function<bool(const std::exception&)>& onError);
    // The key of the row the checks judge: the key a save gave it once written, else the
    // current row's stored key (Empty for a new row).
    db::Value checkedKey() const;

protected:
    void fitOpeningSize() override;
    void setOptions(const ListEditOptions& o);
    const ListEditOptions& options() const { return o_; }

    // Bound fields, in the order they stand in Frame1 (the first is the focus of "&Nieuw"
    // unless setFirstField() says otherwise). `write` off: shown, not written by the default save.
    QLineEdit* addText(const QString& name, const QString& column, const QString& label,
                       int maxLength = 0, bool upperCase = false, bool write = true);
    QLineEdit* addNumber(const QString& name, const QString& column, const QString& label,
                         int maxLength = 0, bool write = true);
    QLineEdit* addDate(const QString& name, const QString& column, const QString& label,
                       bool write = true);
    QPlainTextEdit* addMemo(const QString& name, const QString& column, const QString& label,
                            bool write = true);
    QCheckBox* addCheck(const QString& name, const QString& column, const QString& label,
                        bool write = true);
    // An invisible label whose text is the key of what a lookup field names ("" or digits).
    QLabel* addKeyLabel(const QString& name, const QString& column, bool write = true);
    // A visible label showing a column of the current row (never written).
    QLabel* addLabel(const QString& name, const QString& column, const QString& label);
    // The caption label standing before a field (null for key labels).
    QLabel* labelOf(QWidget* control) const;
    // A button to the right of a field (a pick button "Kies ... (F6)").
    QPushButton* addFieldButton(QWidget* field, const QString& name, const QString& caption);
    void setFirstField(QWidget* w) { firstField_ = w; }
    QMenu* addMenu(const QString& title);   // a menu of the window's own, after the pattern's
    QAction* addMenuAction(const QString& name, const QString& caption);   // a top-level menu command
    // Writes a value into a bound field as loading a row would (changes its text).
    void showValue(QWidget* control, const db::Value& v);
    // Takes the fields' current texts as what was loaded (no longer dirty).
    void markFieldsClean();
    // Keeps what was typed into the current row in the list (in memory), before the window
    // moves the list itself (a search).
    void storeTypedInput() { leaveShownRow(); }

    // Opens a connection of the window on its connection string.
    db::Connection openConnection() const;

    // ---- Hooks -----------------------------------------------------------------------
    virtual QString listQuery() const { return o_.listSql; }
    virtual db::Params listParams() const { return {}; }
    // On the load's connection, before the list is read (rows the list needs, and the like).
    virtual void beforeLoad(db::Connection&) {}
    // The save's checks in order (all run; any failure refuses the save).
    virtual QVector<FieldCheck> checks() { return {}; }
    // Writes the current row; returns the key of the row written. Default: INSERT / UPDATE
    // of the written fields on options().table. `key` is the current list row's key (Empty
    // for a new row). May begin its own transaction on `c`.
    virtual db::Value writeRow(db::Connection& c, bool isNew, const db::Value& key);
    // Around the writes of one save: before the first writeRow, and after the last one on the
    // save's connection, before the checks that read the database judge the rows.
    virtual void beforeWrites() {}
    virtual void rowsWritten(db::Connection&) {}
    // The locks of rules other writers of the table also judge (db::holdRule), taken first in
    // the save's transaction: before the table's own lock, which those writers wait behind.
    virtual void holdRules(db::Connection&) {}
    // Before the writes: a unique key the rows of one save may trade among themselves (two
    // codes swapped) is moved out of the way on the stored rows the save rewrites (`keys`), so
    // that no row meets another's old value half-way.
    virtual void parkKeys(db::Connection&, const QVector<db::Value>& /*keys*/) {}
    // Criterion that finds the saved row after the reload; default: key field = savedKey.
    virtual QString reFindCriterion(const db::Value& savedKey);
    // Deletes the row of `key`. Default: DELETE FROM table WHERE key = ?.
    virtual void deleteRow(db::Connection& c, const db::Value& key);
    // Before the delete question: false stops the delete (the window shows its own message).
    virtual bool deleteAllowed() { return true; }
    // The delete question: what the current row is. The default names it by the window's
    // caption and the first two shown fields as loaded ("Landen: BE (België) wordt verwijderd.").
    virtual QString deleteQuestion();
    // The key output to 0 (empty) at activation; text outputs where the window clears them.
    virtual void resetPickOutputs() {}
    // Copies the current row into the pick outputs (throwing shows the pick's error box).
    virtual void copyPickOutputs() {}
    // A new row was added to the list (check boxes to clear, defaults to show).
    virtual void onNewRow() {}
    // A save's rows are committed (what the program keeps of the table follows them).
    virtual void afterSave() {}
    // After each load, before the grid is shown (preferred-row scans and the like).
    virtual void afterLoad() {}
    // After an activation's load (start positions from the picker's inputs).
    virtual void afterActivateLoad() {}
    // The current row changed and the fields show it (hidden key labels, changed flags).
    virtual void afterRowShown() {}
    // The window closes for good (after the list was released).
    virtual void afterUnload() {}
    // When setKiesVisible(true) loads the window: clear its picker inputs.
    virtual void resetPickInputs() {}

    // The usual deleteAllowed(): `inUse` asks on the window's connection whether other rows
    // still name the current one; if so "In gebruik: kan niet verwijderd worden" and false.
    // An error shows the delete's error box and refuses too. The delete asks it once more,
    // quietly, in its own transaction under the row's lock (db::deleteUnlessInUse).
    bool allowedUnlessInUse(const std::function<bool(db::Connection&)>& inUse);
    // The same with the window's own refusal: `refusal` says why the row stays, or nothing
    // when it may go.
    bool allowedUnless(const std::function<QString(db::Connection&)>& refusal);

    // Error box of a procedure in the window's style.
    void errorBox(const std::exception& e, const QString& title) const;
    static void errorBoxParen(const std::exception& e, const QString& title);

    void Form_Activate() override;
    bool Form_Unload() override;

private:
    enum class Kind { Text, Number, Date, Memo, Check, KeyLabel, Label };
    struct Field {
        QWidget* control;
        QLabel* caption;
        QString name;
        QString column;
        Kind kind;
        bool upperCase;
        bool write;
    };
    Field* fieldOf(QWidget* control);
    const Field* fieldOf(QWidget* control) const;
    QWidget* addField(QWidget* control, const QString& name, const QString& column,
                      const QString& label, Kind kind, bool upperCase, bool write);
    void loadFields();                      // current row -> fields
    void storeFieldsInList();               // field edits -> the list row, in memory
    QString controlText(const Field& f) const;
    void bindGrid();
    void onGridRowChanged();
    void selectCurrentInGrid();
    void leaveShownRow();                   // before the list moves to another row
    db::Bookmark newRowBookmark() const;    // the new row left in the list, -1 when none
    // writeShown: the shown row is written even unchanged (a save of it alone).
    bool writeAllPending(db::Value* shownKey, bool writeShown, bool* failedOnError);
    QVector<FieldCheck> allChecks();
    static void showRefusals(const QVector<FieldCheck>& refused);
    // A list column's name as the window writes it: from its grid settings, its fields or its
    // list query, else as the database gave it.
    QString programSpelling(const QString& column) const;
    db::Value currentKey() const;
    bool runChecks();
    QString numberText(double d) const;
    QVector<db::Bookmark> otherEditedRows() const;
    void setControlText(const Field& f, const QString& t);
    void fitToColumns();
    QWidget* preferredBox() const;
    QString keyField() const;

    ListEditOptions o_;
    EditGuard guard_;
    db::Recordset list_;
    // The delete asks deleteAllowed() again in its own transaction when the guard is
    // allowedUnlessInUse (guarded_): underLock_ is that transaction's connection meanwhile.
    bool guarded_ = false;
    db::Connection* underLock_ = nullptr;
    QString lockedRefusal_;     // what the judgement under the lock refused with
    ui::RecordsetModel* model_ = nullptr;
    QGridLayout* fieldsLayout_ = nullptr;
    QBoxLayout* body_ = nullptr;            // grid beside the fields, or above them when too wide
    QVector<Field> fields_;
    QVector<QString> shown_;                // texts as last loaded, per field
    QWidget* firstField_ = nullptr;
    QWidget* lastTabField_ = nullptr;       // the last field in the tab order, before the buttons
    bool syncing_ = false;
    bool closingByPick_ = false;
    bool fitted_ = false;                   // opened at the size its columns need
    bool autoNew_ = false;                  // mblnNieuw was opened by the load of an empty list
    QVector<QString> autoShown_;            // texts of that row as it stood ready (defaults shown)
    int nextFieldRow_ = 0;
    db::Connection* saveConnection_ = nullptr;  // while a save's checks ask the database
    std::optional<db::Value> checkedKey_;
};

// The one shared instance of a window class, used as the modal picker; it lives until the
// program ends and keeps its public variables after it closes.
template <class F>
F& sharedForm()
{
    static QPointer<F> instance;
    if (!instance)
        instance = new F();
    return *instance;
}

} // namespace ui
