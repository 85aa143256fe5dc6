#pragma once
// What every record window does with typed input that is not saved yet: a re-activation does
// not reload over it, and a close asks "Opslaan" (the one question of askSavePending below);
// Yes saves, and a save that fails keeps the window open with what was typed; Annuleren,
// Escape or closing the question keeps it open too. List windows, the customer and journal
// windows all ask it the same way:
//
//   guard_.owner = this;
//   guard_.pending = [this] { return hasPendingInput(); };
//   guard_.save = [this] { return CmdOpslaan_Click(); };
//   void Form_Activate() override { if (guard_.mayReload()) RefreshList(); }
//   bool Form_Unload() override { return guard_.mayClose(); }
#include "platform/ui/Dialogs.h"

#include <QPointer>
#include <QWidget>
#include <functional>

namespace ui {

// The question before typed input would be dropped (a close, a move to another record, a
// reload): "Opslaan" with Ja, Nee and Annuleren and the information icon, titled
// "Huidig record - " and the caption of the window that asks, so the user sees which one.
// Yes: save; No: drop the input; Cancel (also Escape or the question's close box): leave the
// window as it stands, input and all.
Answer askSavePending(const QWidget* asker, DefaultButton def = DefaultButton::First);
// The title of that question for a window ("Huidig record" when it has no caption).
QString savePendingTitle(const QWidget* asker);

struct EditGuard {
    // The window whose input this is; it names the question.
    QPointer<QWidget> owner;
    // Something typed or pending that a reload or a close would drop.
    std::function<bool()> pending;
    // What the close asks about, where it is narrower than `pending` (empty: `pending`).
    std::function<bool()> unsaved;
    // Writes what is pending; false when a check or the database refused it (the check or
    // the error box has told the user why).
    std::function<bool()> save;
    // What dropping the input takes besides (a number given back, flags cleared): run on No,
    // and when something is pending that the question does not ask about (`unsaved` false).
    std::function<void()> discard;
    // Default button of the close's question.
    DefaultButton closeDefault = DefaultButton::First;

    bool isPending() const { return pending && pending(); }
    // True when the window may read its data again: nothing would be lost.
    bool mayReload() const { return !isPending(); }
    // How the question let the window go: kept (Annuleren, or a save that failed), gone with
    // nothing to save or the input dropped, or gone after the save.
    enum class Leave { Kept, Left, Saved };
    Leave leave() const;
    // True when the window may close (or move on): nothing pending, No, or Yes and the save
    // went through. Annuleren keeps it.
    bool mayClose() const;
};

} // namespace ui
