#pragma once
// A journal window's next-number prompt answered from a table of cases, one after the other:
// a refused answer is the error box titled "MnuNummering_Click" and changes nothing; an
// accepted one gives the pending document its number and moves the counter.
#include "platform/ui/ScriptedResponder.h"

#include <QString>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace testsupport {

struct NumberPromptCase {
    const char* answer;
    bool accepted;
    const char* shown;                      // accepted: the pending document's number after it
    qint64 counter;                         // accepted: the counter after it
};

inline void answerNumberPrompt(ui::ScriptedResponder& script, const std::vector<NumberPromptCase>& cases,
                               const std::function<void()>& prompt, const std::function<QString()>& shownNumber,
                               const std::function<qint64()>& counter)
{
    QString shown = shownNumber();
    qint64 next = counter();
    for (const NumberPromptCase& k : cases) {
        SCOPED_TRACE(std::string("answer '") + k.answer + "'");
        const qsizetype before = script.messages().size();
        script.expectInput(QString::fromLatin1(k.answer), QStringLiteral("Geef nummer op"));
        if (!k.accepted)
            script.expectMessage(ui::Answer::OK, QStringLiteral("Typen komen niet overeen"));
        prompt();
        EXPECT_TRUE(script.allConsumed()) << script.pending().toStdString();
        ASSERT_EQ(script.messages().size() - before, k.accepted ? 0 : 1);
        if (!k.accepted) {
            EXPECT_EQ(script.messages().last().title, QStringLiteral("MnuNummering_Click"));
        }
        if (k.accepted) {
            shown = QString::fromLatin1(k.shown);
            next = k.counter;
        }
        EXPECT_EQ(shownNumber(), shown);
        EXPECT_EQ(counter(), next);
    }
}

} // namespace testsupport
