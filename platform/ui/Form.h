#pragma once
// Base of every window. Gives the event order the forms are written against:
// Form_Load before the first showing, Form_Activate on every activation (the first
// showing included), Form_Unload when closing (return false to refuse). A form that was
// unloaded loads again when it is shown again. Activation means becoming the program's
// active window after another of its windows was: a message box closing, or the program
// regaining the focus from another one, does not activate a form again.
#include <QMargins>
#include <QRect>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class QAbstractButton;

class QAbstractItemView;
class QLineEdit;
class QMenuBar;
class QStatusBar;

namespace ui {

class Form : public QWidget {
    Q_OBJECT
public:
    explicit Form(QWidget* parent = nullptr);
    ~Form() override;

    // Runs Form_Load once and Form_Activate; tests call it in place of a real activation.
    // A form still loaded on data the program has left (see beginNewContext) is not activated.
    void activate();
    bool isLoaded() const { return loaded_; }
    // Loaded on data other than the program's current (a dossier switched away from).
    bool onOldContext() const;
    // Closes through Form_Unload; false when the form refused.
    bool unload();

protected:
    virtual void Form_Load() {}
    virtual void Form_Activate() {}
    virtual bool Form_Unload() { return true; }

    void showEvent(QShowEvent* e) override;
    // A close asked for while the form is being shown (its first activation found nothing to
    // do and said so) takes effect once the show is done, before show() returns. Closed in
    // the middle of it, the window system would still show the hidden window afterwards, and a
    // modal one would keep every other window refusing the mouse and the keys for good.
    void setVisible(bool visible) override;
    // At the first showing as a window, after its first activation filled it: fields wide
    // enough for their texts, every grid column in view, the caption readable, the whole
    // within the screen. A form that wants another opening size resizes itself afterwards.
    virtual void fitOpeningSize();
    // After fitOpeningSize: the window within its screen's room and placed there, frame
    // included, over the window it was opened from (or the screen's middle).
    void keepOnScreen();
    // After fitOpeningSize: menu bars wider than the window go on in further rows.
    void wrapMenuBars();
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    bool loaded_ = false;
    bool activating_ = false;
    bool fitted_ = false;
    bool showing_ = false;
    bool closeAsked_ = false;
    int context_ = 0;                       // contextGeneration() when the form loaded
    QString contextLabel_;
    friend std::optional<QString> actingOnOldContext();
};

// A picker's button names its key in its caption ("Kies land (F6)"): F6 opens it from its
// field. Such a button takes no Tab stop, in every window alike, so that Tab goes from field to
// field and a count of Tabs lands on the same field whatever pickers stand beside them.
bool isPickerButton(const QWidget* w);
// Takes the picker buttons of the window off its Tab path (each form does so as it is first shown).
void keepPickersOffTabPath(QWidget* window);
// F6 (no modifier) in the field presses its picker: for a window whose own key handling opens
// no picker, so that a button off the Tab path is still reached by a key.
void openPickerByF6(QWidget* field, QAbstractButton* picker);

// The frame the window system draws around a window: its own once it is framed, else that of
// another framed window of the program; never less than a usual title bar and border.
QMargins frameMarginsOf(const QWidget* window);
// Where the inside of a window may lie: its screen's available area less the window's frame.
QRect roomFor(const QWidget* window);
// Moves a window, frame included, onto its screen: centred over `over` when given and shown,
// else on the screen's middle, and pushed inside the room where it would stick out. A window
// larger than the room is made smaller as far as its minimum size allows.
void placeOnScreen(QWidget* window, const QWidget* over = nullptr);

// The width a menu bar needs to show every item on the bar, none behind its "more" button.
int menuBarWidthFor(QMenuBar* bar);
// A menu bar wider than its window goes on in further rows under it, as a desktop's own menu
// bars do, so that no menu hides behind the bar's "more" button. The bar must be a layout's
// menu bar; it keeps the items of its first row. Returns the rows added.
QList<QMenuBar*> wrapMenuBar(QMenuBar* bar);

// Which data the windows work on (the program's current dossier). A form keeps the one that
// is current when it loads. After a switch to other data (beginNewContext, with the name of
// the new data) a form still loaded on the old is not activated, and what the user does in it
// reaches no database: the data layer's caller asks actingOnOldContext first.
void beginNewContext(const QString& label);
// Names the current data without leaving it (at start-up).
void nameContext(const QString& label);
int contextGeneration();
QString contextLabel();
// A window that follows the program's data rather than holding any (the main window, the
// dossier selection): never on old data, and left open by closeContextWindows.
void setFollowsContext(QWidget* w, bool follows = true);
bool followsContext(const QWidget* w);
// When the user's last input (a click, a key, a menu) went to a form still loaded on data the
// program has left: the name of that data; nullopt otherwise. While a form loads or activates,
// that form counts in place of the last input's window.
std::optional<QString> actingOnOldContext();
// Closes every window of the current data before a switch: each visible top-level window and
// each loaded form, but message boxes, menus and the windows that follow the data. Each asks
// its own questions as at shutdown (Form_Unload); false as soon as one stays open (those
// closed before it stay closed).
bool closeContextWindows();
// The same for every window but `keep` (the shutdown of the main window).
bool closeWindowsExcept(const QWidget* keep);

// The width a box needs to show `chars` characters of its font, frame and margins included.
int fieldWidthFor(const QLineEdit* box, int chars);
// The characters a box must show at the opening size: its maximum length, at most 20 (a name
// of 50 shows 20 and scrolls), a box without a limit as a free text.
int fieldCharsFor(const QLineEdit* box);
// The width a grid needs to show all its columns without scrolling sideways.
int gridWidthFor(const QAbstractItemView* grid);

// Field validation on leaving a field: when `check` returns false the focus stays.
// Leaving by a window switch or a popup does not validate (the check's own message box
// takes the focus away); a button pressed to leave an invalid field is not clicked.
// The message comes once per leave: while the field holds the text it refused, every other
// way the focus tries to go in its window brings it back without a second message; a changed
// text is checked again when it is left. A second call replaces the check.
void onValidate(QWidget* field, std::function<bool()> check);
// Runs after the focus has left the field and its check let it go, changed or not (a lost-focus
// handler: it may move the focus on); it is told how the focus left (Tab, a click ...). Leaving
// by a window switch or a popup does not run it.
void onLeave(QWidget* field, std::function<void(Qt::FocusReason)> leave);
// The field's hint in the window's status bar while the field has the focus; leaving the
// field empties the bar.
void hintWhileFocused(QWidget* field, QStatusBar* bar, const QString& hint);
// A control that does not validate the field being left when it takes the focus
// (a Cancel button), as a control whose validation is switched off.
void setCausesValidation(QWidget* w, bool causes);
// Runs the field's check as leaving it would (false keeps the focus there); true when it has none.
bool runValidate(QWidget* field);
// Entering the box (Tab or a click) selects its first `chars` characters (all of it when
// `chars` is negative), so that typing replaces them.
void selectOnFocus(QLineEdit* box, int chars);
// A command that gives a field the focus on a value it proposes (a number, a month, a date)
// gives it as Tab does, the whole value selected, so that typing replaces it instead of
// adding to it; also when the field has the focus already.
void focusProposed(QWidget* field);
// Key handling (F2, F6, Enter, Esc ...): the handler returns true when it consumed the key.
// On a form or any window the handler sees the keys of every control in it first, as a form's
// key preview does. Enter arrives as Qt::Key_Return or Qt::Key_Enter (keypad).
void onKey(QWidget* w, std::function<bool(int key, Qt::KeyboardModifiers mods)> handler);
// Escape and Enter in a dialog, the same in every one, as the desktop's dialogs have them: a key
// that none of its controls took (nor the window's own key handler) closes the dialog on
// Escape, as its close box would, so a window with typed input pending asks its question first
// and an escaped question keeps it open; Enter presses its OK button, as a click would (the
// field being left is checked first), from a grid too once its cell editor took none. A dialog
// is a window shown through showModal (marked by setDialog for that time) or one with an OK
// button; Qt's own dialogs handle both keys themselves.
void setDialog(QWidget* window, bool dialog);
bool markedDialog(const QWidget* window);
// Sends a key press and release to a widget directly (tests; no focus needed).
// True when the press was accepted by the widget or a key handler.
bool sendKey(QWidget* w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier);

} // namespace ui
