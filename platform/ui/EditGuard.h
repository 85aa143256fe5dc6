#pragma once
// What every record window does with typed input that is not saved yet: a re-activation does
// not reload over it, and a close asks "Opslaan" (title "Huidig record"); Yes saves, and a save
// that fails keeps the window open with what was typed. List windows, the customer and
// journal windows all ask it the same way:
//
//   guard_.pending = [this] { return hasPendingInput(); };
//   guard_.save = [this] { return CmdOpslaan_Click(); };
//   void Form_Activate() override { if (guard_.mayReload()) RefreshList(); }
//   bool Form_Unload() override { return guard_.mayClose(); }
#include "platform/ui/Dialogs.h"

#include <functional>

namespace ui {

struct EditGuard {
    // Something typed or pending that a reload or a close would drop.
    std::function<bool()> pending;
    // What the close asks about, where it is narrower than `pending` (empty: `pending`).
    std::function<bool()> unsaved;
    // Writes what is pending; false when a check or the database refused it (the check or
    // the error box has told the user why).
    std::function<bool()> save;
    // Default button of the close's question.
    DefaultButton closeDefault = DefaultButton::First;

    bool isPending() const { return pending && pending(); }
    // True when the window may read its data again: nothing would be lost.
    bool mayReload() const { return !isPending(); }
    // True when the window may close: nothing pending, No, or Yes and the save went through.
    bool mayClose() const;
};

} // namespace ui
