/*
 * Shows the program's message, input, file and print dialogs, and runs windows and waits modally.
 * Requests for the four dialogs go through responder(), which hands them to the installed
 * Responder or else to the Qt one here; showModal and waitModal have replaceable handlers of their
 * own. These hooks live in function statics shared by the whole program, so installing one changes
 * the behaviour for every later caller. The Qt dialogs take their parent from whichever window is
 * active at that moment.
 */
#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QEvent>
#include <QEventLoop>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPointer>
#include <QPrintDialog>
#include <QProgressDialog>
#include <QElapsedTimer>
#include <QTimer>
#include <QPrinterInfo>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSpacerItem>
#include <QTranslator>
#include <algorithm>

namespace ui {

namespace {

const QString kDefaultTitle = QStringLiteral("Velora");

QString titleOr(const QString& title)
{
    return title.isEmpty() ? kDefaultTitle : title;
}

// A modal window comes first, so that a box opened from it belongs to it and not to a window it
// blocks. The result is null when no window is active, and the dialog then has no parent.
QWidget* dialogParent()
{
    if (QWidget* w = QApplication::activeModalWidget())
        return w;
    return QApplication::activeWindow();
}

QMessageBox::StandardButton standardOf(Answer a)
{
    switch (a) {
    case Answer::OK: return QMessageBox::Ok;
    case Answer::Cancel: return QMessageBox::Cancel;
    case Answer::Yes: return QMessageBox::Yes;
    case Answer::No: return QMessageBox::No;
    case Answer::Retry: return QMessageBox::Retry;
    case Answer::Abort: return QMessageBox::Abort;
    case Answer::Ignore: return QMessageBox::Ignore;
    }
    return QMessageBox::Ok;
}

QMessageBox::Icon iconOf(Icon i)
{
    switch (i) {
    case Icon::None: return QMessageBox::NoIcon;
    case Icon::Information: return QMessageBox::Information;
    case Icon::Question: return QMessageBox::Question;
    case Icon::Exclamation: return QMessageBox::Warning;
    case Icon::Critical: return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

// The title bar's icon and buttons, beside the caption's text.
constexpr int kBoxCaptionReserve = 140;

// A box with a short text ("Opslaan") is narrower than its title, and the title bar then
// cuts the title ("Huidi…ecord"): the box takes the width its title needs, within the screen.
void fitTitle(QMessageBox& box)
{
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid)
        return;
    // The spacer takes a new row across all columns, so the layout itself demands the width. The
    // title must already be set, since captionWidth measures it.
    grid->addItem(new QSpacerItem(captionWidth(&box), 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(),
                  0, 1, grid->columnCount());
}

class QtResponder : public Responder {
public:
    Answer message(const MsgBoxRequest& r) override
    {
        QMessageBox box(iconOf(r.icon), titleOr(r.title), r.text, QMessageBox::NoButton, dialogParent());
        const QVector<Answer> answers = answersOf(r.buttons);
        // Runs parallel to `answers`: the same index gives the button and its answer, both for the
        // default and escape buttons and for reading back the click.
        QVector<QAbstractButton*> buttons;
        for (Answer a : answers) {
            QPushButton* b = box.addButton(standardOf(a));
            b->setText(buttonText(a));
            buttons.append(b);
        }
        const Answer def = defaultAnswer(r.buttons, r.defaultButton);
        box.setDefaultButton(qobject_cast<QPushButton*>(buttons.at(answers.indexOf(def))));
        // Abort/Retry/Ignore has no way out but a choice, as the other boxes' close button gives Cancel or No.
        if (answers.contains(Answer::Cancel))
            box.setEscapeButton(buttons.at(answers.indexOf(Answer::Cancel)));
        else if (answers.contains(Answer::No))
            box.setEscapeButton(buttons.at(answers.indexOf(Answer::No)));
        else if (answers.size() == 1)
            box.setEscapeButton(buttons.first());
        fitTitle(box);
        box.exec();
        QAbstractButton* clicked = box.clickedButton();
        const int i = buttons.indexOf(clicked);
        // A click that matches none of the buttons, including no click at all, counts as the
        // escape answer of this button set.
        return i >= 0 ? answers.at(i) : escapeAnswer(r.buttons);
    }

    std::optional<QString> input(const InputBoxRequest& r) override
    {
        QInputDialog dlg(dialogParent());
        dlg.setWindowTitle(titleOr(r.title));
        dlg.setLabelText(r.prompt);
        dlg.setInputMode(QInputDialog::TextInput);
        dlg.setTextEchoMode(r.password ? QLineEdit::Password : QLineEdit::Normal);
        dlg.setTextValue(r.defaultText);
        dlg.setOkButtonText(buttonText(Answer::OK));
        dlg.setCancelButtonText(buttonText(Answer::Cancel));
        // As the message boxes: never narrower than its title ("Ingav… saldo"). The dialog's
        // layout fixes its size from its contents, so the entry field takes the width.
        if (auto* edit = dlg.findChild<QLineEdit*>()) {
            const QMargins m = dlg.layout() ? dlg.layout()->contentsMargins() : QMargins(11, 11, 11, 11);
            edit->setMinimumWidth(std::max(edit->minimumWidth(), captionWidth(&dlg) - m.left() - m.right()));
        }
        // Cancelling gives no value, while OK on an empty field gives an empty string; callers can
        // tell the two apart.
        if (dlg.exec() != QDialog::Accepted)
            return std::nullopt;
        return dlg.textValue();
    }

    std::optional<QString> file(const FileDialogRequest& r) override
    {
        QString path;
        switch (r.kind) {
        case FileDialogKind::Open:
            path = QFileDialog::getOpenFileName(dialogParent(), titleOr(r.title), r.directory, r.filter);
            break;
        case FileDialogKind::Save:
            path = QFileDialog::getSaveFileName(dialogParent(), titleOr(r.title), r.directory, r.filter);
            break;
        case FileDialogKind::Folder:
            path = QFileDialog::getExistingDirectory(dialogParent(), titleOr(r.title), r.directory);
            break;
        }
        // Qt's file dialogs return an empty path when the user cancels.
        if (path.isEmpty())
            return std::nullopt;
        return path;
    }

    bool print(const PrintDialogRequest& r) override
    {
        // Printer set-up chooses the printer and its paper; the print dialog adds the range.
        QPrintDialog dlg(&printer(), dialogParent());
        dlg.setWindowTitle(titleOr(r.title));
        if (r.setupOnly)
            dlg.setOptions(QAbstractPrintDialog::PrintDialogOptions());
        // The dialog works on the shared printer(), so what is accepted here also holds for later
        // print jobs and for currentPrinterName().
        return dlg.exec() == QDialog::Accepted;
    }

    QStringList printers() override { return QPrinterInfo::availablePrinterNames(); }
};

// Returns a reference to a static made on first use, so setResponder can assign through it and no
// start-up order between files matters.
std::shared_ptr<Responder>& installed()
{
    static std::shared_ptr<Responder> r;
    return r;
}

ModalHandler& installedModal()
{
    static ModalHandler h;
    return h;
}

// Ends a local event loop when the watched window is hidden, closed or destroyed.
class CloseWatcher : public QObject {
public:
    // The window owns the watcher, so it goes when the window does. The loop is not owned: the
    // watcher has to be gone before the loop is.
    CloseWatcher(QWidget* w, QEventLoop* loop) : QObject(w), loop_(loop) { w->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Hide)
            loop_->quit();
        // The event is only observed; the window still handles its own hiding.
        return false;
    }

private:
    QEventLoop* loop_;
};

} // namespace

// Bold text width plus the room for icon and buttons, capped at 40 pixels less than the screen. A
// title 200 pixels wide asks for 340; on a screen with 320 available it gets 280.
int captionWidth(const QWidget* w)
{
    QFont f = w->font();
    f.setBold(true);                        // title bars commonly set their caption in bold
    int need = QFontMetrics(f).horizontalAdvance(w->windowTitle()) + kBoxCaptionReserve;
    if (const QScreen* sc = w->screen())
        need = std::min(need, sc->availableGeometry().width() - 40);
    return need;
}

QString buttonText(Answer a)
{
    switch (a) {
    case Answer::OK: return QStringLiteral("OK");
    case Answer::Cancel: return QStringLiteral("Annuleren");
    // As on the desktop's own boxes, a letter answers: J(a), N(ee), O(pnieuw), A(fbreken), N(egeren).
    case Answer::Yes: return QStringLiteral("&Ja");
    case Answer::No: return QStringLiteral("&Nee");
    case Answer::Retry: return QStringLiteral("&Opnieuw");
    case Answer::Abort: return QStringLiteral("&Afbreken");
    case Answer::Ignore: return QStringLiteral("&Negeren");
    }
    return QStringLiteral("OK");
}

bool installDutchTranslation()
{
    if (!qApp)
        return false;
    // Never removed: the program's standard dialogs need it until the end.
    static QTranslator* t = nullptr;
    if (t)
        return true;
    // Owned by the application. After a failed load it is deleted and `t` stays null, so a later
    // call tries again; after a success, later calls return true at once.
    auto* tr = new QTranslator(qApp);
    if (!tr->load(QLocale(QLocale::Dutch, QLocale::Belgium), QStringLiteral("qtbase"), QStringLiteral("_"),
                  QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete tr;
        return false;
    }
    QApplication::installTranslator(tr);
    t = tr;
    return true;
}

// The order matters: DefaultButton counts positions in this list, so moving an answer changes
// which button First, Second or Third means.
QVector<Answer> answersOf(Buttons b)
{
    switch (b) {
    case Buttons::OK: return {Answer::OK};
    case Buttons::OKCancel: return {Answer::OK, Answer::Cancel};
    case Buttons::YesNo: return {Answer::Yes, Answer::No};
    case Buttons::YesNoCancel: return {Answer::Yes, Answer::No, Answer::Cancel};
    case Buttons::RetryCancel: return {Answer::Retry, Answer::Cancel};
    case Buttons::AbortRetryIgnore: return {Answer::Abort, Answer::Retry, Answer::Ignore};
    }
    return {Answer::OK};
}

Answer defaultAnswer(Buttons b, DefaultButton def)
{
    const QVector<Answer> answers = answersOf(b);
    // Position in answersOf: Second with YesNo gives index 1, No; Third with YesNo gives index 2,
    // past the two answers, so Yes.
    const int i = def == DefaultButton::First ? 0 : def == DefaultButton::Second ? 1 : 2;
    // A default past the last button falls back to the first, as the desktop boxes do.
    return i < answers.size() ? answers.at(i) : answers.first();
}

// The answer for a box left without a choice. Cancel goes before No, so YesNoCancel gives Cancel
// and YesNo gives No; AbortRetryIgnore has none of the three tested and gives Abort.
Answer escapeAnswer(Buttons b)
{
    const QVector<Answer> answers = answersOf(b);
    if (answers.contains(Answer::Cancel))
        return Answer::Cancel;
    if (answers.contains(Answer::No))
        return Answer::No;
    if (answers.contains(Answer::OK))
        return Answer::OK;
    return Answer::Abort;
}

// A null pointer brings back the Qt dialogs, since responder() falls back when nothing is
// installed.
void setResponder(std::shared_ptr<Responder> r)
{
    installed() = std::move(r);
}

std::shared_ptr<Responder> installedResponder()
{
    return installed();
}

// The reference does not keep an installed responder alive, so use it at once and do not store it
// across a setResponder.
Responder& responder()
{
    if (installed())
        return *installed();
    static QtResponder qt;
    return qt;
}

QString notDefinedText() { return QStringLiteral("Niet gedefinieerd: typ een bestaande code, of druk F6 voor de lijst van de codes."); }

void notDefined(const QString& title)
{
    msgBox(notDefinedText(), Buttons::OK, Icon::Critical, title);
}

QString refnrNotDefinedText() { return QStringLiteral("Refnr: niet gedefinieerd: typ een bestaand nummer, of druk F6 voor de lijst."); }

void refnrNotDefined(const QString& title)
{
    msgBox(refnrNotDefinedText(), Buttons::OK, Icon::Critical, title);
}

Answer msgBox(const QString& text, Buttons buttons, Icon icon, const QString& title, DefaultButton def)
{
    MsgBoxRequest r;
    r.text = text;
    r.buttons = buttons;
    r.icon = icon;
    // The title is filled in before the responder sees it, so an installed one also gets the
    // default title and not an empty string.
    r.title = titleOr(title);
    r.defaultButton = def;
    return responder().message(r);
}

// Passes on the responder's result: no value for a cancelled box, possibly an empty string for a
// confirmed one.
std::optional<QString> inputBox(const QString& prompt, const QString& title, const QString& defaultText,
                                bool password)
{
    InputBoxRequest r;
    r.prompt = prompt;
    r.title = titleOr(title);
    r.defaultText = defaultText;
    r.password = password;
    return responder().input(r);
}

namespace {
// Holds a function and not a path: it is asked again each time a start folder is needed, so a
// changed setting counts for the next dialog.
std::function<QString()>& fileDialogFolder()
{
    static std::function<QString()> folder;
    return folder;
}
} // namespace

void setFileDialogFolder(std::function<QString()> folder) { fileDialogFolder() = std::move(folder); }

// Chooses where a file dialog opens, steering it away from the program's own folder. With the
// program in C:/App and a set folder D:/Data, "C:/App/list.csv" becomes "D:/Data/list.csv", an
// existing folder C:/App/sub becomes D:/Data, and "E:/out" is returned as given.
QString fileDialogStart(const QString& directory)
{
    const QString program = QDir::cleanPath(QCoreApplication::applicationDirPath());
    const QString asked = directory.trimmed().isEmpty() ? QString() : QDir::cleanPath(QFileInfo(directory).absoluteFilePath());
    // The added slash keeps a neighbour such as C:/App2 from counting as inside C:/App.
    const bool inProgram = !asked.isEmpty() && (asked == program || asked.startsWith(program + QLatin1Char('/')));
    if (!asked.isEmpty() && !inProgram)
        return directory;
    // A path that is not an existing folder is taken as a file, and its name is carried over to
    // the new folder.
    const QString name = inProgram && !QFileInfo(asked).isDir() ? QFileInfo(asked).fileName() : QString();
    QString folder = fileDialogFolder() ? fileDialogFolder()() : QString();
    // No function set, an empty answer or a folder that does not exist all lead to the user's
    // documents folder.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return name.isEmpty() ? folder : QDir(folder).filePath(name);
}

std::optional<QString> fileDialog(const FileDialogRequest& r)
{
    // A copy, so the caller's request keeps its own directory while the responder gets the
    // resolved one.
    FileDialogRequest at = r;
    at.directory = fileDialogStart(r.directory);
    return responder().file(at);
}

bool printDialog(const PrintDialogRequest& r)
{
    return responder().print(r);
}

QStringList installedPrinters()
{
    return responder().printers();
}

QPrinter& printer()
{
    // Never destroyed: the print system may already be gone when statics are torn down.
    static QPrinter* p = new QPrinter(QPrinter::HighResolution);
    return *p;
}

QString currentPrinterName()
{
    // The shared printer may have no name of its own; the system's default is then reported, which
    // can be empty too.
    const QString name = printer().printerName();
    return name.isEmpty() ? QPrinterInfo::defaultPrinterName() : name;
}

namespace {

WaitHandler& installedWait()
{
    static WaitHandler h;
    return h;
}

} // namespace

void setWaitHandler(WaitHandler h)
{
    installedWait() = std::move(h);
}

// Waits `ms` milliseconds behind a dialog that can be cancelled; true means the full time passed.
// `text` should hold %1, which takes the seconds left. Zero or less returns true without asking
// the installed handler.
bool waitModal(int ms, const QString& text)
{
    if (ms <= 0)
        return true;
    if (installedWait()) {
        // Called through a copy, so the handler may install another one while it runs.
        WaitHandler h = installedWait();
        return h(ms, text);
    }
    // Rounded up, so 1500 ms starts at 2 seconds rather than 1.
    const int seconds = (ms + 999) / 1000;
    QProgressDialog dlg(text.arg(seconds), buttonText(Answer::Cancel), 0, seconds, dialogParent());
    dlg.setWindowTitle(kDefaultTitle);
    dlg.setWindowModality(Qt::ApplicationModal);
    // Without this the progress dialog holds itself back for a few seconds before it appears.
    dlg.setMinimumDuration(0);
    dlg.setAutoClose(false);
    dlg.setAutoReset(false);
    QElapsedTimer clock;
    clock.start();
    QEventLoop loop;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
        // Time left comes from the clock and not from counting ticks, so late ticks do not add up;
        // the wait ends on the first tick after the time is over.
        const qint64 left = ms - clock.elapsed();
        if (left <= 0) {
            loop.quit();
            return;
        }
        // With 1500 ms in all and 900 left, the bar stands at 2 - 1 = 1 and the text shows 1
        // second.
        dlg.setValue(seconds - int((left + 999) / 1000));
        dlg.setLabelText(text.arg((left + 999) / 1000));
    });
    QObject::connect(&dlg, &QProgressDialog::canceled, &loop, &QEventLoop::quit);
    tick.start(200);
    dlg.show();
    loop.exec(QEventLoop::DialogExec);
    // The clock is tested as well, so a loop that ended early for another reason does not count as
    // a completed wait.
    return !dlg.wasCanceled() && clock.elapsed() >= ms;
}

void setModalHandler(ModalHandler h)
{
    installedModal() = std::move(h);
}

ModalHandler modalHandler()
{
    return installedModal();
}

// Shows a window and returns when it is closed: a handler's result, a QDialog's result code, or 0
// for any other widget and for null.
int showModal(QWidget* w)
{
    if (!w)
        return 0;
    // A dialog for its keys while it is shown so; a shared window may later open without waiting.
    const bool wasDialog = markedDialog(w);
    setDialog(w, true);
    // The window may delete itself on closing, so the clean-up, which runs on each way out from
    // here, first checks that it still exists.
    const QPointer<QWidget> guard(w);
    const auto restore = qScopeGuard([&] {
        if (guard)
            setDialog(guard, wasDialog);
    });
    if (installedModal()) {
        // Copy: the handler may install another one while it runs.
        ModalHandler h = installedModal();
        return h(w);
    }
    if (auto* dlg = qobject_cast<QDialog*>(w))
        return dlg->exec();

    // Flags and modality are set before show(): changing a window flag hides the widget, and
    // modality does not take effect on a window already visible.
    if (!w->isWindow())
        w->setWindowFlag(Qt::Window, true);
    w->setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    auto* watcher = new CloseWatcher(w, &loop);
    // Covers a window destroyed while the loop runs, when its watcher goes with it.
    QObject::connect(w, &QObject::destroyed, &loop, &QEventLoop::quit);
    w->show();
    // A window that closed itself while being shown has already sent its hide event; entering the
    // loop then would wait for a quit that has passed.
    if (w->isVisible())
        loop.exec(QEventLoop::DialogExec);
    if (guard) {
        // The watcher points to the local loop, so it must go before this returns, or the next
        // hide would reach a loop that no longer exists. If the window is gone, it took the
        // watcher along.
        delete watcher;
        w->setWindowModality(Qt::NonModal);
    }
    return 0;
}

} // namespace ui
