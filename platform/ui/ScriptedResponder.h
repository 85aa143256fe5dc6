#pragma once
// Answers message, input, file and print boxes from queues, for tests, and records every box.
// A box nobody expected, an answer the box cannot give, or a text that does not match is a
// failure: it goes to the failure handler (the test support points it at the test framework);
// without one it throws ScriptFailure.
#include "platform/ui/Dialogs.h"

#include <QVector>
#include <deque>
#include <functional>
#include <memory>
#include <stdexcept>

namespace ui {

class ScriptFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ScriptedResponder : public Responder {
public:
    using FailureHandler = std::function<void(const QString& message)>;

    // An expected message box: `answer` must be one of its buttons; when `textContains`
    // is given the box's text must contain it.
    void expectMessage(Answer answer, const QString& textContains = {});
    // An expected input box: the text typed, or nullopt for Cancel.
    void expectInput(std::optional<QString> answer, const QString& promptContains = {});
    void expectFile(std::optional<QString> path);
    void expectPrint(bool confirmed);
    // The installed printers the system reports (none unless set).
    void setPrinters(const QStringList& names) { printers_ = names; }
    // An expected modal window (through ui::showModal while a ScriptedScope is active):
    // the handler acts on it and returns the result code.
    void expectModal(ModalHandler handler);

    const QVector<MsgBoxRequest>& messages() const { return messages_; }
    const QVector<InputBoxRequest>& inputs() const { return inputs_; }
    const QVector<FileDialogRequest>& files() const { return files_; }
    const QVector<PrintDialogRequest>& prints() const { return prints_; }
    int modalCount() const { return modals_; }
    const QStringList& failures() const { return failures_; }
    bool allConsumed() const;
    // What is still queued, for a failure message.
    QString pending() const;

    Answer message(const MsgBoxRequest& r) override;
    std::optional<QString> input(const InputBoxRequest& r) override;
    std::optional<QString> file(const FileDialogRequest& r) override;
    bool print(const PrintDialogRequest& r) override;
    QStringList printers() override { return printers_; }
    int modal(QWidget* w);

    static void setFailureHandler(FailureHandler h);
    static FailureHandler failureHandler();

private:
    void fail(const QString& message);

    struct ExpectedMessage { Answer answer; QString textContains; };
    struct ExpectedInput { std::optional<QString> answer; QString promptContains; };
    std::deque<ExpectedMessage> expectedMessages_;
    std::deque<ExpectedInput> expectedInputs_;
    std::deque<std::optional<QString>> expectedFiles_;
    std::deque<bool> expectedPrints_;
    std::deque<ModalHandler> expectedModals_;
    QVector<MsgBoxRequest> messages_;
    QVector<InputBoxRequest> inputs_;
    QVector<FileDialogRequest> files_;
    QVector<PrintDialogRequest> prints_;
    QStringList printers_;
    int modals_ = 0;
    QStringList failures_;
};

// Installs a scripted responder (and makes ui::showModal answer from its modal queue) for
// its lifetime; puts back what was installed before (the Qt responder and real modality). An expectation left
// unconsumed at the end is a failure unless `requireAllConsumed` is false.
class ScriptedScope {
public:
    explicit ScriptedScope(bool requireAllConsumed = true);
    ~ScriptedScope();
    ScriptedScope(const ScriptedScope&) = delete;
    ScriptedScope& operator=(const ScriptedScope&) = delete;

    ScriptedResponder& script() { return *script_; }
    ScriptedResponder* operator->() { return script_.get(); }

private:
    std::shared_ptr<ScriptedResponder> script_;
    bool requireAllConsumed_;
    std::shared_ptr<Responder> previous_;
    ModalHandler previousModal_;
};

QString toString(Answer a);
QString toString(Buttons b);
QString toString(Icon i);

} // namespace ui
