#pragma once
// Base of every window. Gives the event order the forms are written against:
// Form_Load before the first showing, Form_Activate on every activation (the first
// showing included), Form_Unload when closing (return false to refuse).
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
void onValidate(QWidget* field, std::function<bool()> check);
// Key handling (F2, F6, Enter, Esc ...): the handler returns true when it consumed the key.
void onKey(QWidget* w, std::function<bool(int key, Qt::KeyboardModifiers mods)> handler);

} // namespace ui
