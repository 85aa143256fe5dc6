#pragma once
// Every message box, input box and common dialog goes through here, so that a test can
// answer them from a script and fail on one it did not expect.
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <memory>
#include <optional>

class QPrinter;
class QWidget;

namespace ui {

enum class Buttons { OK, OKCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class Icon { None, Information, Question, Exclamation, Critical };
enum class Answer { OK, Cancel, Yes, No, Retry, Abort, Ignore };
enum class DefaultButton { First, Second, Third };

struct MsgBoxRequest {
    QString text;
    Buttons buttons = Buttons::OK;
    Icon icon = Icon::None;
    QString title;
    DefaultButton defaultButton = DefaultButton::First;
};

// Shows a message box; the title defaults to "Velora".
Answer msgBox(const QString& text, Buttons buttons = Buttons::OK, Icon icon = Icon::None,
              const QString& title = {}, DefaultButton def = DefaultButton::First);

// A code typed in a field that has no such row ("Niet gedefinieerd", titled with the field's
// subject): the sentence says what to type and that F6 lists the codes.
void notDefined(const QString& title);
QString notDefinedText();
// The same for a customer's or supplier's number ("Refnr: niet gedefinieerd").
void refnrNotDefined(const QString& title);
QString refnrNotDefinedText();

struct InputBoxRequest {
    QString prompt;
    QString title;
    QString defaultText;
    bool password = false;                  // masked entry
};
// Returns the text typed, or nullopt on Cancel (the caller decides what "" means).
std::optional<QString> inputBox(const QString& prompt, const QString& title = {},
                                const QString& defaultText = {}, bool password = false);

enum class FileDialogKind { Open, Save, Folder };
struct FileDialogRequest {
    FileDialogKind kind = FileDialogKind::Open;
    QString title;
    QString directory;
    QString filter;                         // "Tekstbestanden (*.txt);;Alle bestanden (*)"
};
// Returns the chosen path, or nullopt when cancelled. A request naming no folder, or one in the
// program's own folder (a build tree that may be deleted), opens in the folder the program set
// (the dossier's), else in the user's documents.
std::optional<QString> fileDialog(const FileDialogRequest& r);
void setFileDialogFolder(std::function<QString()> folder);
QString fileDialogStart(const QString& directory);

struct PrintDialogRequest {
    QString title;
    bool setupOnly = false;                 // printer set-up rather than print
};
// True when the user confirmed (the printer chosen is in ui::currentPrinterName()).
bool printDialog(const PrintDialogRequest& r);
QString currentPrinterName();
// The device names of the printers installed in the system, in the system's order.
QStringList installedPrinters();
// The program's one printer object: the print and set-up dialogs configure it, reports print on it.
QPrinter& printer();

// What answers the boxes. The program installs the Qt one; tests install a script.
class Responder {
public:
    virtual ~Responder() = default;
    virtual Answer message(const MsgBoxRequest& r) = 0;
    virtual std::optional<QString> input(const InputBoxRequest& r) = 0;
    virtual std::optional<QString> file(const FileDialogRequest& r) = 0;
    virtual bool print(const PrintDialogRequest& r) = 0;
    virtual QStringList printers() { return {}; }
};

void setResponder(std::shared_ptr<Responder> r);   // nullptr restores the Qt responder
std::shared_ptr<Responder> installedResponder();   // the one set, nullptr for the Qt one
Responder& responder();

// A modal wait of `ms` milliseconds with `text` ("%1" in it: the seconds still to go) and the
// button Annuleren: true when the time ran out, false when the user left it first. A test
// installs a handler that records the wait instead of waiting (empty: the real one).
using WaitHandler = std::function<bool(int ms, const QString& text)>;
bool waitModal(int ms, const QString& text);
void setWaitHandler(WaitHandler h);

// The width a window needs for its title bar to show its whole caption (bold, with the bar's
// icon and buttons), at most the screen's.
int captionWidth(const QWidget* w);

// Shows a widget modally and returns when it closes: the dialog's result code
// (QDialog::Accepted/Rejected) or 0 for a plain widget. A test installs a handler
// that acts on the window instead of running an event loop; the handler's return is the result.
using ModalHandler = std::function<int(QWidget*)>;
int showModal(QWidget* w);
void setModalHandler(ModalHandler h);          // empty function restores real modality
ModalHandler modalHandler();                   // the one installed (empty when real)

// The answer a box gives when it is closed without a choice (Esc, the close button):
// Cancel, else No, else OK; Abort/Retry/Ignore boxes have no such answer and give Abort.
Answer escapeAnswer(Buttons b);
// The buttons of a box in their order, and the answer of the default button.
QVector<Answer> answersOf(Buttons b);
Answer defaultAnswer(Buttons b, DefaultButton def);
// The Dutch caption of a box's button ("Ja", "Nee", "OK", "Annuleren", ...), the same with or
// without Qt's translation.
QString buttonText(Answer a);
// Loads Qt's own Dutch texts (file and print dialogs, context menus); false when missing.
bool installDutchTranslation();

} // namespace ui
