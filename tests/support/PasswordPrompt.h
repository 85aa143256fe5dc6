#pragma once
// Answers to the password prompt (core::FrmPaswoord) a test scripts, for every caller that shows
// it: the dossier's "Toegang", the server's "Login SQL", a caption naming the dossier. Header-only:
// the tests that include this link core.
#include "core/FrmPaswoord.h"
#include "platform/ui/ScriptedResponder.h"

#include <QLineEdit>
#include <gtest/gtest.h>
#include <optional>

namespace testsupport {

// Types `entry` into the prompt `w` and presses OK (nullopt: "Annuleren"); a `caption` given is
// the title the prompt must show. The prompt's result.
inline int answerPasswordPrompt(QWidget* w, const std::optional<QString>& entry, const QString& caption = {})
{
    auto* f = qobject_cast<core::FrmPaswoord*>(w);
    EXPECT_NE(f, nullptr) << "expected the password prompt";
    if (!f)
        return 0;
    if (!caption.isEmpty()) {
        EXPECT_EQ(f->windowTitle(), caption);
    }
    f->Form_Activate();
    if (entry) {
        f->TxtPaswoord->setText(*entry);
        f->CmdOK_Click();
    } else {
        f->CmdCancel_Click();
    }
    return f->result();
}

// The same as the answer to the next modal window.
inline ui::ModalHandler answerPassword(std::optional<QString> entry, const QString& caption = {})
{
    return [entry, caption](QWidget* w) { return answerPasswordPrompt(w, entry, caption); };
}

} // namespace testsupport
