/*
 * Plays back answers a test has queued and notes each box it is asked for. The expect calls fill
 * one first-in, first-out queue per kind of box; the call that answers a box takes the front entry
 * of its queue. A mismatch goes through fail(), which hands the text to a handler shared by all
 * responders or, without one, throws. ScriptedScope installs a fresh responder and the modal hook,
 * then on leaving restores the earlier ones and reports leftovers. Expectations must be queued
 * before the code that opens the box runs.
 */
#include "platform/ui/ScriptedResponder.h"

#include <QWidget>
#include <QtGlobal>
#include <exception>

namespace ui {

namespace {

// The static is built on first use, so a handler can be set from another source file's static
// initialisation, whatever the order.
ScriptedResponder::FailureHandler& handlerSlot()
{
    static ScriptedResponder::FailureHandler h;
    return h;
}

QString describe(const MsgBoxRequest& r)
{
    // One arg() call with all four values substitutes them in a single pass, so a "%2" inside the
    // box's own text stays as it is.
    return QStringLiteral("\"%1\" (title \"%2\", %3, %4)")
        .arg(r.text, r.title, toString(r.buttons), toString(r.icon));
}

} // namespace

QString toString(Answer a)
{
    switch (a) {
    case Answer::OK: return QStringLiteral("OK");
    case Answer::Cancel: return QStringLiteral("Cancel");
    case Answer::Yes: return QStringLiteral("Yes");
    case Answer::No: return QStringLiteral("No");
    case Answer::Retry: return QStringLiteral("Retry");
    case Answer::Abort: return QStringLiteral("Abort");
    case Answer::Ignore: return QStringLiteral("Ignore");
    }
    return {};
}

QString toString(Buttons b)
{
    switch (b) {
    case Buttons::OK: return QStringLiteral("OK");
    case Buttons::OKCancel: return QStringLiteral("OKCancel");
    case Buttons::YesNo: return QStringLiteral("YesNo");
    case Buttons::YesNoCancel: return QStringLiteral("YesNoCancel");
    case Buttons::RetryCancel: return QStringLiteral("RetryCancel");
    case Buttons::AbortRetryIgnore: return QStringLiteral("AbortRetryIgnore");
    }
    return {};
}

QString toString(Icon i)
{
    switch (i) {
    case Icon::None: return QStringLiteral("no icon");
    case Icon::Information: return QStringLiteral("Information");
    case Icon::Question: return QStringLiteral("Question");
    case Icon::Exclamation: return QStringLiteral("Exclamation");
    case Icon::Critical: return QStringLiteral("Critical");
    }
    return {};
}

void ScriptedResponder::setFailureHandler(FailureHandler h)
{
    handlerSlot() = std::move(h);
}

ScriptedResponder::FailureHandler ScriptedResponder::failureHandler()
{
    return handlerSlot();
}

void ScriptedResponder::fail(const QString& message)
{
    failures_.append(message);
    if (handlerSlot()) {
        // The call runs on a copy, so a handler that sets another handler does not destroy the
        // function being executed. When it returns, the caller goes on with its fallback answer.
        FailureHandler h = handlerSlot();
        h(message);
        return;
    }
    throw ScriptFailure(message.toStdString());
}

void ScriptedResponder::expectMessage(Answer answer, const QString& textContains)
{
    expectedMessages_.push_back({answer, textContains});
}

void ScriptedResponder::expectInput(std::optional<QString> answer, const QString& promptContains)
{
    expectedInputs_.push_back({std::move(answer), promptContains});
}

void ScriptedResponder::expectFile(std::optional<QString> path)
{
    expectedFiles_.push_back(std::move(path));
}

void ScriptedResponder::expectPrint(bool confirmed)
{
    expectedPrints_.push_back(confirmed);
}

void ScriptedResponder::expectModal(ModalHandler handler)
{
    expectedModals_.push_back(std::move(handler));
}

bool ScriptedResponder::allConsumed() const
{
    return expectedMessages_.empty() && expectedInputs_.empty() && expectedFiles_.empty()
        && expectedPrints_.empty() && expectedModals_.empty();
}

QString ScriptedResponder::pending() const
{
    QStringList parts;
    // A leftover expectMessage(Answer::Yes, "Opslaan") reads: message answered Yes containing
    // "Opslaan". Files, prints and modal windows are only counted, as in "2 file dialog(s)".
    for (const auto& m : expectedMessages_)
        parts << QStringLiteral("message answered %1%2").arg(toString(m.answer),
                     m.textContains.isEmpty() ? QString() : QStringLiteral(" containing \"%1\"").arg(m.textContains));
    for (const auto& i : expectedInputs_)
        parts << QStringLiteral("input box answered %1").arg(i.answer ? QStringLiteral("\"%1\"").arg(*i.answer)
                                                                      : QStringLiteral("Cancel"));
    if (!expectedFiles_.empty())
        parts << QStringLiteral("%1 file dialog(s)").arg(expectedFiles_.size());
    if (!expectedPrints_.empty())
        parts << QStringLiteral("%1 print dialog(s)").arg(expectedPrints_.size());
    if (!expectedModals_.empty())
        parts << QStringLiteral("%1 modal window(s)").arg(expectedModals_.size());
    return parts.join(QStringLiteral("; "));
}

Answer ScriptedResponder::message(const MsgBoxRequest& r)
{
    messages_.append(r);
    if (expectedMessages_.empty()) {
        fail(QStringLiteral("unexpected message box %1").arg(describe(r)));
        return escapeAnswer(r.buttons);
    }
    // Taken off the queue before the checks, so a box that fails them still uses up its
    // expectation and the next box meets the next one.
    const ExpectedMessage e = expectedMessages_.front();
    expectedMessages_.pop_front();
    // A wrong text does not end the call when a handler took the failure: the queued answer is
    // still given if the box has that button.
    if (!e.textContains.isEmpty() && !r.text.contains(e.textContains))
        fail(QStringLiteral("message box %1 does not contain \"%2\"").arg(describe(r), e.textContains));
    // Yes queued for an OKCancel box ends here: the form gets the escape answer instead of one its
    // box cannot give.
    if (!answersOf(r.buttons).contains(e.answer)) {
        fail(QStringLiteral("message box %1 has no button %2").arg(describe(r), toString(e.answer)));
        return escapeAnswer(r.buttons);
    }
    return e.answer;
}

std::optional<QString> ScriptedResponder::input(const InputBoxRequest& r)
{
    inputs_.append(r);
    if (expectedInputs_.empty()) {
        fail(QStringLiteral("unexpected input box \"%1\" (title \"%2\")").arg(r.prompt, r.title));
        return std::nullopt;
    }
    const ExpectedInput e = expectedInputs_.front();
    expectedInputs_.pop_front();
    if (!e.promptContains.isEmpty() && !r.prompt.contains(e.promptContains))
        fail(QStringLiteral("input box \"%1\" does not contain \"%2\"").arg(r.prompt, e.promptContains));
    return e.answer;
}

std::optional<QString> ScriptedResponder::file(const FileDialogRequest& r)
{
    files_.append(r);
    if (expectedFiles_.empty()) {
        fail(QStringLiteral("unexpected file dialog \"%1\"").arg(r.title));
        return std::nullopt;
    }
    auto answer = expectedFiles_.front();
    expectedFiles_.pop_front();
    return answer;
}

bool ScriptedResponder::print(const PrintDialogRequest& r)
{
    prints_.append(r);
    if (expectedPrints_.empty()) {
        fail(QStringLiteral("unexpected print dialog \"%1\"").arg(r.title));
        return false;
    }
    const bool answer = expectedPrints_.front();
    expectedPrints_.pop_front();
    return answer;
}

int ScriptedResponder::modal(QWidget* w)
{
    ++modals_;
    if (expectedModals_.empty()) {
        fail(QStringLiteral("unexpected modal window %1 \"%2\"")
                 .arg(QString::fromLatin1(w->metaObject()->className()), w->windowTitle()));
        return 0;
    }
    // Moved out and popped before it runs, because the handler may itself open a modal window,
    // which must then take the next expectation. An empty handler gives 0.
    ModalHandler h = std::move(expectedModals_.front());
    expectedModals_.pop_front();
    return h ? h(w) : 0;
}

// What was installed before is read in the initialiser list, ahead of the body that replaces it;
// nested scopes therefore unwind correctly in reverse order.
ScriptedScope::ScriptedScope(bool requireAllConsumed)
    : script_(std::make_shared<ScriptedResponder>()), requireAllConsumed_(requireAllConsumed),
      previous_(installedResponder()), previousModal_(modalHandler())
{
    setResponder(script_);
    // The installed modal handler holds only a weak pointer, so a copy of it kept elsewhere does
    // not keep the script alive; once the script is gone it answers 0.
    std::weak_ptr<ScriptedResponder> weak = script_;
    setModalHandler([weak](QWidget* w) {
        auto s = weak.lock();
        return s ? s->modal(w) : 0;
    });
}

ScriptedScope::~ScriptedScope()
{
    setResponder(previous_);
    setModalHandler(previousModal_);
    // While an exception is already unwinding the stack, leftovers are a consequence of it, so
    // they are not reported on top of it. The earlier responder is back in place by now, whatever
    // the report does.
    if (requireAllConsumed_ && !script_->allConsumed() && std::uncaught_exceptions() == 0) {
        const QString message = QStringLiteral("expected but not shown: %1").arg(script_->pending());
        // A destructor must not throw: without a handler the failure is only recorded.
        if (auto h = ScriptedResponder::failureHandler())
            h(message);
        else
            qWarning("%s", qPrintable(message));
    }
}

} // namespace ui
