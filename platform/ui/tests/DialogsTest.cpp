/*
 * Exercises the program's message, input, file, print and modal windows in two ways: through a
 * scripted responder that answers from queues, and through real Qt boxes operated by a timer while
 * the call under test blocks. A scripted test opens a ScriptedScope, queues the answers, triggers
 * the code and then reads back the recorded requests. The responder, failure handler, modal
 * handler and dialog folder outlive a single test, so whoever replaces one puts it back or clears
 * it. Later tests pin down the wording of error boxes by error number and source, and the last
 * loads the Dutch translation.
 */
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorText.h"
#include "platform/ui/Errors.h"
#include "platform/ui/Form.h"
#include "platform/ui/ScriptedResponder.h"

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A box the script did not expect fails the running test and is answered as closing it would.
class ScriptFailuresFailTheTest : public ::testing::Environment {
public:
    // Googletest calls this before the first test runs. A handler that is already installed is
    // kept, so the order of setup elsewhere does not matter.
    void SetUp() override
    {
        // ADD_FAILURE records the failure without leaving the function, so the box still gets an
        // answer and the code under test runs on.
        if (!ui::ScriptedResponder::failureHandler())
            ui::ScriptedResponder::setFailureHandler([](const QString& m) { ADD_FAILURE() << m.toStdString(); });
    }
};
// Registered during static initialisation, hence before the tests start. Googletest takes
// ownership of the environment and deletes it, so nothing here may free it; the variable exists to
// have the call made.
[[maybe_unused]] auto* const scriptFailures = ::testing::AddGlobalTestEnvironment(new ScriptFailuresFailTheTest);

using ui::Answer;
using ui::Buttons;
using ui::DefaultButton;
using ui::Icon;

// Collects the scripted responder's failures instead of failing the test, for the
// tests that check that a failure is raised.
class CaptureFailures {
public:
    // The old handler is read in the initialiser list, before the body replaces it; the other way
    // round the destructor would restore this object's own handler.
    CaptureFailures() : previous_(ui::ScriptedResponder::failureHandler())
    {
        // The handler holds this object's address, so the object has to stay in place until its
        // destructor has run.
        ui::ScriptedResponder::setFailureHandler([this](const QString& m) { messages << m; });
    }
    // Restoring here also covers a test that an ASSERT leaves early.
    ~CaptureFailures() { ui::ScriptedResponder::setFailureHandler(previous_); }
    // Failure texts in the order they were raised; tests index into it.
    QStringList messages;

private:
    ui::ScriptedResponder::FailureHandler previous_;
};

// A small form whose button asks before it acts.
class FrmVraag : public ui::Form {
public:
    // The form is the parent of its widgets, so Qt deletes them with it and the raw pointers stay
    // valid for as long as the form lives.
    FrmVraag()
    {
        CmdVerwijderen = new QPushButton(QStringLiteral("Verwijderen"), this);
        LblStatus = new QLabel(QStringLiteral("Klaar"), this);
        auto* l = new QVBoxLayout(this);
        l->addWidget(CmdVerwijderen);
        l->addWidget(LblStatus);
        // The form is the context object of the connection, so the lambda is not called once the
        // form is gone.
        connect(CmdVerwijderen, &QPushButton::clicked, this, [this] { CmdVerwijderen_Click(); });
    }

    QPushButton* CmdVerwijderen;
    QLabel* LblStatus;
    // Counts confirmed deletions, so a test can tell "not deleted" (0) from "deleted once" (1).
    int mintVerwijderd = 0;

private:
    void CmdVerwijderen_Click()
    {
        // The second button, No, is the default, so Enter on an untouched box keeps the data. An
        // answer other than Yes lands in the else branch, including the one given for a box that
        // is closed.
        if (ui::msgBox(QStringLiteral("Doorgaan (Uitvoeren)"), Buttons::YesNo, Icon::Question,
                       QStringLiteral("Verwijderen"), DefaultButton::Second)
            == Answer::Yes) {
            ++mintVerwijderd;
            LblStatus->setText(QStringLiteral("Verwijderd"));
        } else {
            LblStatus->setText(QStringLiteral("Behouden"));
        }
    }
};

// One answer and what the form must show for it: the label's text and the number of deletions.
struct QuestionCase {
    Answer answer;
    QString status;
    int deleted;
};

TEST(ScriptedWidget, TheButtonsQuestionIsAnsweredFromTheScript)
{
    const std::vector<QuestionCase> cases{
        {Answer::Yes, "Verwijderd", 1},
        {Answer::No, "Behouden", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ui::toString(c.answer).toStdString());
        // A new form for each row, so the counter starts at 0 and the label at "Klaar".
        FrmVraag frm;
        frm.show();
        ui::ScriptedScope script;
        // The second argument is a fragment to be found in the box's text, not the whole of it:
        // "Doorgaan" matches "Doorgaan (Uitvoeren)".
        script->expectMessage(c.answer, "Doorgaan");
        // The click is delivered synchronously: handler, question and answer are all done when
        // this returns, so the checks need no event loop.
        QTest::mouseClick(frm.CmdVerwijderen, Qt::LeftButton);

        EXPECT_EQ(frm.LblStatus->text(), c.status);
        EXPECT_EQ(frm.mintVerwijderd, c.deleted);
        EXPECT_TRUE(script->allConsumed());
        // ASSERT rather than EXPECT, because front() on an empty list is undefined.
        ASSERT_EQ(script->messages().size(), 1);
        const ui::MsgBoxRequest& box = script->messages().front();
        EXPECT_EQ(box.text, "Doorgaan (Uitvoeren)");
        EXPECT_EQ(box.title, "Verwijderen");
        EXPECT_EQ(box.icon, Icon::Question);
        EXPECT_EQ(box.buttons, Buttons::YesNo);
        EXPECT_EQ(box.defaultButton, DefaultButton::Second);
        EXPECT_TRUE(script->failures().isEmpty());
    }
}

TEST(ScriptedWidget, AnUnexpectedBoxFailsTheTest)
{
    FrmVraag frm;
    frm.show();
    {
        // Declared before the scope and so destroyed after it, which means a failure raised while
        // the scope closes is still collected here and does not fail the test.
        CaptureFailures failures;
        ui::ScriptedScope script;
        QTest::mouseClick(frm.CmdVerwijderen, Qt::LeftButton);
        ASSERT_EQ(failures.messages.size(), 1);
        EXPECT_TRUE(failures.messages.front().contains("unexpected message box"));
        EXPECT_TRUE(failures.messages.front().contains("Doorgaan (Uitvoeren)"));
        // The box is answered as closing it would: No, so nothing was deleted.
        EXPECT_EQ(frm.LblStatus->text(), "Behouden");
        // The script keeps its own list of failures besides passing each to the handler; both must
        // agree.
        EXPECT_EQ(script->failures(), failures.messages);
    }
    // Without a handler the failure is an exception the test framework reports.
    auto previous = ui::ScriptedResponder::failureHandler();
    // An empty handler selects the throwing behaviour. The EXPECT_THROW checks below do not leave
    // the test when they fail, so the line that puts the handler back is reached.
    ui::ScriptedResponder::setFailureHandler({});
    {
        ui::ScriptedScope script;
        EXPECT_THROW(ui::msgBox("Niet verwacht"), ui::ScriptFailure);
        EXPECT_THROW(ui::inputBox("Niet verwacht"), ui::ScriptFailure);
    }
    // Put back by hand, as no CaptureFailures guards this part; otherwise later tests would run
    // without the handler that turns a script failure into a test failure.
    ui::ScriptedResponder::setFailureHandler(previous);
}

TEST(ScriptedWidget, AWrongScriptIsReported)
{
    // Lives outside the inner block, so that the count of three is taken after the scope has ended
    // and includes what is reported about leftovers.
    CaptureFailures failures;
    {
        ui::ScriptedScope script;
        script->expectMessage(Answer::Yes);             // an OK box has no Yes
        script->expectMessage(Answer::OK, "Opslaan");  // the text differs
        script->expectInput(QString("x"));             // never asked
        // A mismatch is reported, but the box still returns an answer it can give: OK here,
        // although the script said Yes.
        EXPECT_EQ(ui::msgBox("Klaar"), Answer::OK);
        EXPECT_EQ(ui::msgBox("Omschrijving: niet leeg"), Answer::OK);
        // Both message entries are used up by now, even though they did not fit; the input entry
        // is what is left.
        EXPECT_FALSE(script->allConsumed());
    }
    ASSERT_EQ(failures.messages.size(), 3);
    EXPECT_TRUE(failures.messages[0].contains("has no button Yes"));
    EXPECT_TRUE(failures.messages[1].contains("does not contain \"Opslaan\""));
    EXPECT_TRUE(failures.messages[2].contains("expected but not shown"));
    EXPECT_TRUE(failures.messages[2].contains("input box"));
}

TEST(ScriptedWidget, InputFileAndPrintBoxesAnswerFromTheirQueues)
{
    ui::ScriptedScope script;
    script->expectInput(QString("geheim"), "Paswoord");
    // An empty optional stands for a cancelled box, which is different from an empty text.
    script->expectInput(std::nullopt);
    script->expectFile(QString("/tmp/export.txt"));
    script->expectFile(std::nullopt);
    script->expectPrint(true);

    // The last argument asks for hidden input and is recorded as the request's password flag. The
    // second request below leaves it out and gives no title, so the default title is recorded.
    EXPECT_EQ(ui::inputBox("Paswoord", "Toegang", "", true), QString("geheim"));
    EXPECT_EQ(ui::inputBox("Naam"), std::nullopt);
    ui::FileDialogRequest save{ui::FileDialogKind::Save, "Exporteren", "/tmp", "Tekstbestanden (*.txt)"};
    EXPECT_EQ(ui::fileDialog(save), QString("/tmp/export.txt"));
    EXPECT_EQ(ui::fileDialog({ui::FileDialogKind::Folder, "Map", "", ""}), std::nullopt);
    EXPECT_TRUE(ui::printDialog({"Afdrukken", true}));

    // Each kind of box has its own list of requests, in the order of asking, so index 1 is the
    // second input box whatever other boxes came between.
    ASSERT_EQ(script->inputs().size(), 2);
    EXPECT_TRUE(script->inputs()[0].password);
    EXPECT_EQ(script->inputs()[0].title, "Toegang");
    EXPECT_EQ(script->inputs()[1].title, "Velora");
    ASSERT_EQ(script->files().size(), 2);
    EXPECT_EQ(script->files()[0].kind, ui::FileDialogKind::Save);
    EXPECT_EQ(script->files()[0].filter, "Tekstbestanden (*.txt)");
    ASSERT_EQ(script->prints().size(), 1);
    EXPECT_TRUE(script->prints()[0].setupOnly);
    EXPECT_TRUE(script->allConsumed());
}

// A file dialog opens where its caller asks, but never in the program's own folder (a build tree
// that may be deleted): without a folder, or asked for that one, it opens in the folder the
// program set (the dossier's), a file name kept; without that, in the user's documents.
TEST(ScriptedWidget, AFileDialogOpensOutsideTheProgramFolder)
{
    // A real folder that exists for the length of the test and is deleted with this object. The
    // rows that expect it to be used depend on its existence.
    QTemporaryDir dossier;
    const QString program = QCoreApplication::applicationDirPath();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const struct {
        const char* name;
        bool folderSet;
        QString asked;
        QString opened;
    } cases[] = {
        {"nothing asked", true, QString(), dossier.path()},
        {"the program folder", true, program, dossier.path()},
        {"a file there", true, program + "/lijst.pdf", dossier.path() + "/lijst.pdf"},
        {"a folder of the user's", true, "/tmp", "/tmp"},
        {"no dossier folder", false, QString(), documents},
        {"a dossier folder gone", true, QString(), documents},
    };
    // The folder actually opened is compared for each row. With the program folder plus
    // "/lijst.pdf" asked for, the dossier folder plus "/lijst.pdf" is expected: the folder is
    // swapped and the file name kept.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The "gone" row points at a subfolder that is not created, so a folder is set but does
        // not exist, and the documents folder must be used instead.
        const QString set = QString::fromLatin1(c.name) == QLatin1String("a dossier folder gone") ? dossier.path() + "/weg" : dossier.path();
        // The folder is given as a function, and an empty function means that none is set. The
        // lambda copies the path because the setting outlives this pass of the loop.
        ui::setFileDialogFolder(c.folderSet ? std::function<QString()>([set] { return set; }) : std::function<QString()>());
        ui::ScriptedScope script;
        // The dialog is cancelled, since what matters is the folder in the recorded request and
        // not the choice.
        script->expectFile(std::nullopt);
        ui::fileDialog({ui::FileDialogKind::Save, "Exporteren naar PDF", c.asked, "PDF-bestanden (*.pdf)"});
        ASSERT_EQ(script->files().size(), 1);
        EXPECT_EQ(script->files()[0].directory, c.opened);
    }
    // The function left from the last row names a path under a folder about to be deleted, so the
    // setting is cleared for the tests that follow.
    ui::setFileDialogFolder({});
}

// Scopes nest like a stack: closing the inner one brings back the outer one's responder, and
// closing the outer one the responder from before. Addresses are compared, so an equal but new
// responder would not pass.
TEST(ScriptedWidget, TheScopeRestoresTheQtResponderAndModality)
{
    ui::Responder* qt = &ui::responder();
    {
        ui::ScriptedScope script;
        EXPECT_NE(&ui::responder(), qt);
        EXPECT_TRUE(bool(ui::modalHandler()));
        ui::Responder* outer = &ui::responder();
        {
            ui::ScriptedScope inner;
            EXPECT_NE(&ui::responder(), outer);
        }
        EXPECT_EQ(&ui::responder(), outer);
    }
    EXPECT_EQ(&ui::responder(), qt);
    // Holds because tests that set a modal handler themselves clear it again before they end.
    EXPECT_FALSE(bool(ui::modalHandler()));
}

// ---------------------------------------------------------------------------------------
// The real boxes: a queued call finds the box on screen and acts on it as a user would.

template <typename Box, typename Act>
void whenShown(Act act)
{
    // Must be called before the box is opened, because that call blocks. A zero interval makes the
    // timer fire on every turn of the event loop, including the loop the box runs itself; it does
    // nothing until the active modal window is a Box.
    auto* timer = new QTimer;
    timer->setInterval(0);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        if (auto* box = qobject_cast<Box*>(QApplication::activeModalWidget())) {
            // Stopped before acting, so that event handling started by the action cannot make it
            // run a second time. The timer is freed with deleteLater because this lambda belongs
            // to it and is still running.
            timer->stop();
            timer->deleteLater();
            act(box);
        }
    });
    timer->start();
}

// One real message box: what is asked for, which buttons and default must appear, which key closes
// it and the answer that key must give.
struct QtBoxCase {
    Buttons buttons;
    DefaultButton def;
    QList<QMessageBox::StandardButton> shown;
    QMessageBox::StandardButton defaultShown;
    bool escape;                            // close with Esc rather than Enter
    Answer expected;
};

TEST(QtResponder, ShowsTheButtonsTitleAndIconAndAnswersAsClicked)
{
    using SB = QMessageBox::StandardButton;
    // Enter takes the default button. Esc gives the button that declines, or OK where that is the
    // sole one. The last row asks for a third default on a box of two buttons and expects the
    // first, OK.
    const std::vector<QtBoxCase> cases{
        {Buttons::OK, DefaultButton::First, {SB::Ok}, SB::Ok, false, Answer::OK},
        {Buttons::OK, DefaultButton::First, {SB::Ok}, SB::Ok, true, Answer::OK},
        {Buttons::OKCancel, DefaultButton::First, {SB::Ok, SB::Cancel}, SB::Ok, true, Answer::Cancel},
        {Buttons::YesNo, DefaultButton::Second, {SB::Yes, SB::No}, SB::No, false, Answer::No},
        {Buttons::YesNo, DefaultButton::First, {SB::Yes, SB::No}, SB::Yes, false, Answer::Yes},
        {Buttons::YesNo, DefaultButton::First, {SB::Yes, SB::No}, SB::Yes, true, Answer::No},
        {Buttons::YesNoCancel, DefaultButton::Third, {SB::Yes, SB::No, SB::Cancel}, SB::Cancel, false, Answer::Cancel},
        {Buttons::RetryCancel, DefaultButton::First, {SB::Retry, SB::Cancel}, SB::Retry, false, Answer::Retry},
        {Buttons::AbortRetryIgnore, DefaultButton::Second, {SB::Abort, SB::Retry, SB::Ignore}, SB::Retry, false,
         Answer::Retry},
        {Buttons::OKCancel, DefaultButton::Third, {SB::Ok, SB::Cancel}, SB::Ok, false, Answer::OK},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("%1 default %2 %3").arg(ui::toString(c.buttons)).arg(int(c.def))
                         .arg(c.escape ? "Esc" : "Enter").toStdString());
        QString title;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QList<SB> shown;
        QStringList texts;
        SB defaultShown = SB::NoButton;
        // Runs inside msgBox while the box is open. What is needed is copied into locals, as the
        // box cannot be looked at after the call has returned.
        whenShown<QMessageBox>([&](QMessageBox* box) {
            title = box->windowTitle();
            icon = box->icon();
            for (QAbstractButton* b : box->buttons()) {
                shown << box->standardButton(b);
                texts << b->text();
            }
            // Without a default button this pointer is null; defaultShown then stays NoButton and
            // the comparison below fails instead of the test crashing.
            if (box->defaultButton())
                defaultShown = box->standardButton(box->defaultButton());
            // Comes last, because this key closes the box.
            QTest::keyClick(box, c.escape ? Qt::Key_Escape : Qt::Key_Return);
        });
        const Answer a = ui::msgBox("Tekst", c.buttons, Icon::Exclamation, {}, c.def);
        EXPECT_EQ(a, c.expected);
        // An empty title was passed, so the default title is expected.
        EXPECT_EQ(title, "Velora");
        EXPECT_EQ(icon, QMessageBox::Warning);
        // Both lists are sorted because the order of buttons is a matter of platform style and not
        // part of this check.
        std::sort(shown.begin(), shown.end());
        QList<SB> want = c.shown;
        std::sort(want.begin(), want.end());
        EXPECT_EQ(shown, want);
        EXPECT_EQ(defaultShown, c.defaultShown);
        // Dutch, whether or not Qt's translation is loaded.
        const QMap<SB, QString> dutch{{SB::Ok, "OK"},         {SB::Cancel, "Annuleren"}, {SB::Yes, "&Ja"},
                                      {SB::No, "&Nee"},       {SB::Retry, "&Opnieuw"},   {SB::Abort, "&Afbreken"},
                                      {SB::Ignore, "&Negeren"}};
        // A button without an entry in the map yields an empty text, which would then fail to
        // match the label shown.
        QStringList wantTexts;
        for (SB b : c.shown)
            wantTexts << dutch.value(b);
        texts.sort();
        wantTexts.sort();
        EXPECT_EQ(texts, wantTexts);
    }
}

// A letter answers the box as its button's underlined letter says: N for "Nee", J for "Ja".
TEST(QtResponder, TheButtonsLetterAnswers)
{
    for (const auto& [key, want] : {std::pair{Qt::Key_N, Answer::No}, std::pair{Qt::Key_J, Answer::Yes}}) {
        // The init-capture copies the key under its own name, since C++17 does not let a lambda
        // capture a structured binding directly.
        whenShown<QMessageBox>([key = key](QMessageBox* box) {
            QTest::keyClick(box, key);
            // Rejecting after two seconds keeps a dead letter from blocking the test forever. The
            // box is the context object, so the shot is dropped when the box has gone by then.
            QTimer::singleShot(2000, box, [box] { box->reject(); });   // a letter that answers nothing
        });
        EXPECT_EQ(ui::msgBox("Wijzigingen opslaan?", Buttons::YesNoCancel, Icon::Question, {}, DefaultButton::First),
                  want);
    }
}

TEST(QtResponder, InputBoxGivesTheTextOrNothingOnCancel)
{
    QLineEdit::EchoMode echo = QLineEdit::Normal;
    QString title;
    QStringList buttons;
    // Title, echo mode and button texts are read before accept, while the dialog is still open.
    whenShown<QInputDialog>([&](QInputDialog* d) {
        echo = d->textEchoMode();
        title = d->windowTitle();
        for (QPushButton* b : d->findChildren<QPushButton*>())
            buttons << b->text();
        d->setTextValue("geheim");
        d->accept();
    });
    EXPECT_EQ(ui::inputBox("Paswoord", "Toegang", {}, true), QString("geheim"));
    EXPECT_EQ(echo, QLineEdit::Password);
    EXPECT_EQ(title, "Toegang");
    buttons.sort();
    EXPECT_EQ(buttons, QStringList({"Annuleren", "OK"}));

    QString shownText;
    // The default text is in the field when the dialog is rejected, yet the result must be empty:
    // cancelling does not hand back the default.
    whenShown<QInputDialog>([&](QInputDialog* d) {
        shownText = d->textValue();
        d->reject();
    });
    EXPECT_EQ(ui::inputBox("Naam", {}, "standaard"), std::nullopt);
    EXPECT_EQ(shownText, "standaard");
}

TEST(QtResponder, AnInputBoxIsWideEnoughForItsTitle)
{
    // A short prompt under a long title: the title bar cut it to "Ingav… saldo".
    int width = 0, need = 0;
    whenShown<QInputDialog>([&](QInputDialog* d) {
        // The title bar is not drawn by the dialog itself, so the room the title needs is
        // estimated with the dialog's own font in bold.
        QFont bold = d->font();
        bold.setBold(true);
        need = QFontMetrics(bold).horizontalAdvance(d->windowTitle());
        width = d->width();
        d->reject();
    });
    EXPECT_EQ(ui::inputBox("Beginsaldo:", "Ingave beginsaldo van het financieel dagboek"), std::nullopt);
    EXPECT_GT(width, need);
}

// ---------------------------------------------------------------------------------------
// Modal showing

TEST(ShowModal, ATestHandlerActsOnTheWindowInsteadOfALoop)
{
    QWidget* seen = nullptr;
    // The handler takes the place of the modal loop and its return value becomes showModal's
    // result; 42 just has to come back unchanged.
    ui::setModalHandler([&](QWidget* w) {
        seen = w;
        return 42;
    });
    QDialog dlg;
    EXPECT_EQ(ui::showModal(&dlg), 42);
    EXPECT_EQ(seen, &dlg);
    // Cleared before "seen" goes out of scope, because the handler writes to it by reference.
    ui::setModalHandler({});

    ui::ScriptedScope script;
    // The cast is valid because the one window shown under this script is the QDialog below.
    // accept() sets the result even though no loop is running, so it can be returned at once.
    script->expectModal([](QWidget* w) {
        static_cast<QDialog*>(w)->accept();
        return int(static_cast<QDialog*>(w)->result());
    });
    EXPECT_EQ(ui::showModal(&dlg), QDialog::Accepted);
    EXPECT_EQ(script->modalCount(), 1);
}

TEST(ShowModal, AnUnexpectedModalWindowFails)
{
    CaptureFailures failures;
    ui::ScriptedScope script;
    QDialog dlg;
    dlg.setWindowTitle("Kies");
    // No modal window was scripted: the call reports a failure and returns 0 instead of waiting in
    // a loop that nobody would end.
    EXPECT_EQ(ui::showModal(&dlg), 0);
    ASSERT_EQ(failures.messages.size(), 1);
    // The window's title appears in the failure, which tells the reader of a failed test what was
    // opened.
    EXPECT_TRUE(failures.messages.front().contains("Kies"));
}

class FrmModal : public ui::Form {
public:
    int mintWeigeren = 0;                   // refusals left
    int mintGeweigerd = 0;

protected:
    // Returning false refuses the close and leaves the window open. With mintWeigeren at 1 the
    // first close is counted and refused, and the second goes through.
    bool Form_Unload() override
    {
        if (mintWeigeren > 0) {
            --mintWeigeren;
            ++mintGeweigerd;
            return false;
        }
        return true;
    }
};

TEST(ShowModal, RealModalityRunsUntilTheWindowClosesAndARefusalKeepsItOpen)
{
    QDialog dlg;
    // Queued before showModal, which blocks; the shot fires in the loop that showModal runs.
    QTimer::singleShot(0, &dlg, [&] { dlg.accept(); });
    EXPECT_EQ(ui::showModal(&dlg), QDialog::Accepted);

    FrmModal frm;
    frm.mintWeigeren = 1;
    bool wasModal = false;
    bool openAfterRefusal = false;
    // The first close is refused, and visibility is read directly after it. The second close is
    // queued for a later turn, so the loop has to survive the refusal in order to reach it.
    QTimer::singleShot(0, &frm, [&] {
        wasModal = QApplication::activeModalWidget() == &frm;
        EXPECT_TRUE(frm.isLoaded());
        frm.close();                        // refused
        openAfterRefusal = frm.isVisible();
        QTimer::singleShot(0, &frm, [&] { frm.close(); });
    });
    // A plain form has no dialog result, so 0 is expected.
    EXPECT_EQ(ui::showModal(&frm), 0);
    EXPECT_TRUE(wasModal);
    EXPECT_TRUE(openAfterRefusal);
    EXPECT_EQ(frm.mintGeweigerd, 1);
    EXPECT_FALSE(frm.isVisible());
    // The modality set for the call must be undone, or a later ordinary show of the same form
    // would block the other windows.
    EXPECT_EQ(frm.windowModality(), Qt::NonModal);

    // A window deleted on close ends the loop too.
    auto* w = new QWidget;
    // The window deletes itself on closing, so the test neither deletes it nor touches it after
    // showModal. The loop must end without relying on the widget still being there.
    w->setAttribute(Qt::WA_DeleteOnClose);
    QTimer::singleShot(0, w, [w] { w->close(); });
    EXPECT_EQ(ui::showModal(w), 0);
}

// ---------------------------------------------------------------------------------------
// The failure boxes of the procedures

TEST(ErrorBoxes, NumberAndDescriptionInTheirTwoForms)
{
    ui::ScriptedScope script;
    script->expectMessage(Answer::OK);
    script->expectMessage(Answer::OK);
    script->expectMessage(Answer::OK);
    // The procedure's name becomes the title. showError writes "3021: Geen huidig record.", with
    // the number in front; showErrorCritical puts it behind in brackets, as in "... (3200)".
    ui::showError("CmdOpslaan_Click", db::Error(3021, "Geen huidig record."));
    ui::showErrorCritical("CmdVerwijderen_Click", db::Error(3200, "Relatie weigert het verwijderen"));
    // A standard exception carries no number and is shown with 0, giving "0: kapot".
    const std::runtime_error plain("kapot");
    ui::showError("RefreshList", plain);

    ASSERT_EQ(script->messages().size(), 3);
    const auto& m = script->messages();
    EXPECT_EQ(m[0].text, "3021: Geen huidig record.");
    EXPECT_EQ(m[0].title, "CmdOpslaan_Click");
    EXPECT_EQ(m[0].icon, Icon::Information);
    EXPECT_EQ(m[0].buttons, Buttons::OK);
    EXPECT_EQ(m[1].text, "Relatie weigert het verwijderen (3200)");
    EXPECT_EQ(m[1].title, "CmdVerwijderen_Click");
    EXPECT_EQ(m[1].icon, Icon::Critical);
    EXPECT_EQ(m[2].text, "0: kapot");
}

TEST(ErrorBoxes, ALockHeldTooLongOrAConflictIsToldInDutch)
{
    const QString busy = QStringLiteral("De database is in gebruik door een andere gebruiker of een ander programma.");
    const QString conflict = QStringLiteral("Er werd niets opgeslagen: een andere gebruiker wijzigde op hetzelfde moment dezelfde "
                                            "gegevens. Probeer het opnieuw.");
    enum Kind { Plain, Lock, Conflict };
    struct Case {
        int number;
        const char* description;
        const char* source;
        Kind kind;
    };
    // The number alone does not decide the kind. 5 is a lock with source "SQLite 5" but plain with
    // an empty source, and 3000 is a lock with 55P03 but a conflict with 40P01, so the source has
    // to be looked at as well.
    const Case cases[] = {
        {5, "database is locked", "SQLite 5", Lock},
        {5, "database is locked", "SQLite 517", Lock},      // busy, snapshot
        {6, "database table is locked", "SQLite 6", Lock},
        {3000, "canceling statement due to lock timeout", "PostgreSQL 55P03", Lock},
        {3000, "deadlock detected Process 4711 waits for ShareLock on transaction 912; blocked by process 4712.",
         "PostgreSQL 40P01", Conflict},
        {40001, "could not serialize access due to concurrent update", "PostgreSQL 40001", Conflict},
        {3200, "UNIQUE constraint failed", "SQLite 2067", Plain},
        {5, "Ongeldige procedure-aanroep of ongeldig argument", "", Plain},   // the routines' own 5
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        const db::Error e(c.number, c.description, c.source);
        // Checked together for every row, so an error that counts as both a lock and a conflict
        // would fail.
        EXPECT_EQ(ui::isLockError(e), c.kind == Lock);
        EXPECT_EQ(ui::isConflictError(e), c.kind == Conflict);
        ui::ScriptedScope script;
        script->expectMessage(Answer::OK);
        script->expectMessage(Answer::OK);
        ui::showError("CmdOpslaan_Click", e);
        ui::showErrorCritical("CmdOpslaan_Click", e);
        // The file layer's busy error carries its Dutch words itself (shown as they stand).
        const bool file = QString::fromLatin1(c.source).startsWith("SQLite");
        // For 55P03 this gives the Dutch sentence followed by "(canceling statement due to lock
        // timeout)". A conflict shows the Dutch text alone, dropping the server's process and
        // transaction numbers; a file lock and a plain error keep their own description.
        const QString described = c.kind == Lock && file ? QString::fromLatin1(c.description)
                                  : c.kind == Lock       ? QStringLiteral("%1 (%2)").arg(busy, c.description)
                                  : c.kind == Conflict ? conflict
                                                       : QString::fromLatin1(c.description);
        ASSERT_EQ(script->messages().size(), 2);
        EXPECT_EQ(script->messages()[0].text, QStringLiteral("%1: %2").arg(c.number).arg(described));
        EXPECT_EQ(script->messages()[1].text, QStringLiteral("%1 (%2)").arg(described).arg(c.number));
    }
}

// A server's error opens with a Dutch sentence a user can act on; the server's words follow.
TEST(ErrorBoxes, AServerErrorIsSaidInDutchWithTheServersTextAfterIt)
{
    struct Case {
        int number;
        const char* description;
        const char* source;
        const char* sentence;
    };
    // The code in the source picks the sentence where one number covers several cases: 3001
    // appears with three codes and three sentences. 08V01 says that nothing was saved, while 08007
    // leaves it open and asks the user to look first. A code without its own sentence, 42601, gets
    // the general one.
    const Case cases[] = {
        {42501, "permission denied for table munten", "PostgreSQL 42501",
         "De gebruiker van het programma heeft op de server geen recht op deze gegevens; vraag wie de server beheert om de "
         "rechten."},
        {42703, "column munten.voorkeur does not exist", "PostgreSQL 42703",
         "Het dossier op de server heeft een oudere indeling dan het programma; kies \"Databasebeheer - Update - Update "
         "database (SQL)\"."},
        {3000, "relation \"paswoordpogingen\" does not exist", "PostgreSQL 42P01",
         "Het dossier op de server heeft een oudere indeling dan het programma; kies \"Databasebeheer - Update - Update "
         "database (SQL)\"."},
        {3200, "duplicate key value violates unique constraint \"dagboeken_code\"", "PostgreSQL 23505",
         "Deze gegevens bestaan al: de database aanvaardt geen tweede rij met dezelfde sleutel."},
        {3163, "new row for relation \"klanten\" violates check constraint \"klanten_naam_len\"", "PostgreSQL 23514",
         "Een tekst is te lang voor zijn veld."},
        {3200, "null value in column \"code\" violates not-null constraint", "PostgreSQL 23502", "Een verplicht veld is leeg."},
        {22003, "numeric field overflow", "PostgreSQL 22003", "Een getal is te groot voor zijn veld."},
        {3001, "server closed the connection unexpectedly", "PostgreSQL 08006",
         "De verbinding met de server is verbroken of kwam niet tot stand."},
        {3001, "server closed the connection unexpectedly", "PostgreSQL 08V01",
         "De verbinding met de server ging verloren: er werd niets opgeslagen. Opnieuw opslaan is veilig zodra de server weer "
         "bereikbaar is."},
        {3001, "terminating connection due to administrator command", "PostgreSQL 08007",
         "De verbinding met de server ging verloren terwijl de gegevens werden vastgelegd: misschien zijn ze bewaard, misschien "
         "niet. Kijk na of ze er staan voor u opnieuw opslaat."},
        {3002, "root certificate file \"/home/boekhouder/.postgresql/root.crt\" does not exist", "PostgreSQL 08V11",
         "Het certificaat van de server ontbreekt op deze werkpost: plaats het als ~/.postgresql/root.crt, of kies een andere "
         "'SSLMODE' in de instelling ConnectionSQL."},
        {3002, "server certificate for \"localhost\" does not match host name \"boekhouding\"", "PostgreSQL 08V12",
         "Het certificaat van de server is gemaakt voor een andere servernaam dan 'Data Source': geef als 'Data Source' in de "
         "instelling ConnectionSQL de naam die in het certificaat staat."},
        {3002, "SSL error: certificate verify failed", "PostgreSQL 08V13",
         "Het certificaat van de server wordt niet vertrouwd: het certificaat op deze werkpost (~/.postgresql/root.crt) is niet "
         "dat van de server. Plaats het juiste, of kies een andere 'SSLMODE' in de instelling ConnectionSQL."},
        {3029, "password authentication failed for user \"velora\"", "PostgreSQL", "De server weigert de aanmelding."},
        {42601, "syntax error at or near \"FORM\"", "PostgreSQL 42601", "De server meldt een fout."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        // The source is plain ASCII; descriptions and sentences are read as UTF-8, so accented
        // letters would survive.
        const db::Error e(c.number, QString::fromUtf8(c.description), QString::fromLatin1(c.source));
        const QString described = QStringLiteral("%1 (%2)").arg(QString::fromUtf8(c.sentence), QString::fromUtf8(c.description));
        EXPECT_EQ(ui::userDescription(e), described);
        // Two rows count as an outdated layout: the missing column, known by its number, and the
        // missing table, whose number 3000 is also used for locks and which is therefore known by
        // its source. The other rows must answer false.
        EXPECT_EQ(ui::isLayoutError(e), c.number == 42703 || QString::fromLatin1(c.source).endsWith(QLatin1String("42P01")));
        ui::ScriptedScope script;
        script->expectMessage(Answer::OK);
        ui::showError("CmdOpslaan_Click", e);
        ASSERT_EQ(script->messages().size(), 1);
        EXPECT_EQ(script->messages()[0].text, QStringLiteral("%1: %2").arg(c.number).arg(described));
    }
    // The file engine's own words stay as they are.
    EXPECT_EQ(ui::userDescription(db::Error(3200, "UNIQUE constraint failed", "SQLite 2067")),
              QStringLiteral("UNIQUE constraint failed"));
    // A relation's refusal is the rule's words already, on either engine: nothing goes before it.
    for (const char* source : {"PostgreSQL 23503 kostenplaatsenverkoopboekdetail", "SQLite 787 VerkoopboekDetail.KostenplaatsenID=5"}) {
        // The sources carry more after the code, such as a constraint or a column, and the result
        // must still be the rule alone, with no sentence before it and no brackets behind.
        const QString rule = QStringLiteral("De kostenplaats werd intussen op een andere werkpost verwijderd; er werd niets opgeslagen.");
        EXPECT_EQ(ui::userDescription(db::Error(3197, rule, QString::fromLatin1(source))), rule) << source;
    }
}

} // namespace

TEST(DutchTexts, QtsOwnDialogsSpeakDutchOnceTheTranslationIsLoaded)
{
    // ASSERT, because without the translation the checks below would have nothing to test.
    ASSERT_TRUE(ui::installDutchTranslation());
    EXPECT_TRUE(ui::installDutchTranslation());   // a second call keeps the one loaded
    for (const auto& [context, text] : {std::pair{"QFileDialog", "Look in:"}, std::pair{"QFileDialog", "File &name:"},
                                        std::pair{"QPrintDialog", "Print"}}) {
        // translate returns the source text itself when it finds no translation, so a non-empty
        // result proves little; the comparison with the English text is what shows that the Dutch
        // is loaded.
        const QString shown = QCoreApplication::translate(context, text);
        EXPECT_FALSE(shown.isEmpty());
        EXPECT_NE(shown, QString::fromLatin1(text)) << context << " " << text;
    }
}
