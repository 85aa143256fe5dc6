#pragma once
// Base of every window. Gives the event order the forms are written against:
// Form_Load before the first showing, Form_Activate on every activation (the first
// showing included), Form_Unload when closing (return false to refuse). A form that was
// unloaded loads again when it is shown again. Activation means becoming the program's
// active window after another of its windows was: a message box closing, or the program
// regaining the focus from another one, does not activate a form again.
#include <QWidget>
#include <functional>

class QLineEdit;

namespace ui {

class Form : public QWidget {
    Q_OBJECT
public:
    explicit Form(QWidget* parent = nullptr);
    ~Form() override;

    // Runs Form_Load once and Form_Activate; tests call it in place of a real activation.
    void activate();
    bool isLoaded() const { return loaded_; }
    // Closes through Form_Unload; false when the form refused.
    bool unload();

protected:
    virtual void Form_Load() {}
    virtual void Form_Activate() {}
    virtual bool Form_Unload() { return true; }

    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    bool loaded_ = false;
    bool activating_ = false;
};

// Field validation on leaving a field: when `check` returns false the focus stays.
// Leaving by a window switch or a popup does not validate (the check's own message box
// takes the focus away); a button pressed to leave an invalid field is not clicked.
// A second call replaces the check.
void onValidate(QWidget* field, std::function<bool()> check);
// A control that does not validate the field being left when it takes the focus
// (a Cancel button), as a control whose validation is switched off.
void setCausesValidation(QWidget* w, bool causes);
// Runs the field's check as leaving it would (false keeps the focus there); true when it has none.
bool runValidate(QWidget* field);
// Key handling (F2, F6, Enter, Esc ...): the handler returns true when it consumed the key.
// On a form or any window the handler sees the keys of every control in it first, as a form's
// key preview does. Enter arrives as Qt::Key_Return or Qt::Key_Enter (keypad).
void onKey(QWidget* w, std::function<bool(int key, Qt::KeyboardModifiers mods)> handler);
// Sends a key press and release to a widget directly (tests; no focus needed).
// True when the press was accepted by the widget or a key handler.
bool sendKey(QWidget* w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier);

} // namespace ui
