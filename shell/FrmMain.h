#pragma once
// The main window: start-up on its activation, the eight section labels with their letter
// keys, password gates and pop-up menus, the menu bar, and the shutdown of the program.
// It keeps the forms' event order: Form_Activate whenever it becomes the active window after
// another window of the program was (a message box closing is no activation), Form_Unload
// when it closes.
#include <QMainWindow>
#include <QMap>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QStatusBar;

namespace shell {

class FrmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit FrmMain(QWidget* parent = nullptr);
    ~FrmMain() override;

    static const QString kProgramTitle;      // " Velora  module boekhouding "

    // The program's command-line arguments as one text; read at the first activation.
    void setCommandLine(const QString& text) { mstrCommandLineSource = text; }

    // Controls
    QFrame* Frame1 = nullptr;
    QLabel* Picture1 = nullptr;
    QFrame* Frame2 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QLabel* LblKlanten = nullptr;
    QLabel* LblLeveranciers = nullptr;
    QLabel* LblVerkoopboek = nullptr;
    QLabel* LblInkoopboek = nullptr;
    QLabel* LblFinancieelDagboek = nullptr;
    QLabel* LblDiversDagboek = nullptr;
    QLabel* LblRapporten = nullptr;
    QLabel* LblBoekhouding = nullptr;

    // The menu tree by name: items (actions) and menus (bar menus, submenus, section menus).
    QAction* action(const QString& name) const { return actions_.value(name); }
    QMenu* menu(const QString& name) const { return menus_.value(name); }

    // The dossier steps have run for the current dossier; "Selectie dossier" clears it.
    bool mblnDossierGeopend = false;

    // Events, public so that tests run them as the toolkit would.
    void activate();                          // an activation of the window
    void Form_Activate();
    void Form_GotFocus();
    void Form_LostFocus();
    bool Form_Unload();                       // false when another window refused to close
    // "&Afsluiten" (also Alt+A): ends the program once the user confirms, as the close box does.
    void MnuAfsluiten_Click();
    void Label_Click(int index);              // 0..7 in the order of the labels
    void Frame2_Click();
    bool Form_KeyPress(int key);              // true when the key was one of the eight letters
    void PopupMenu(int index);                // pops up the section menu of label `index`
    void ResetLabels();
    void RefreshLabels();
    // The bank and cash journal command marks its label without gate or pop-up.
    void MarkLabel(int index);
    // Runs a menu item's command as its click does.
    void runCommand(const QString& item);

    bool isMarked(int index) const { return mblnLabels[index]; }
    QLabel* label(int index) const { return labels_[index]; }
    int activationCount() const { return mlngActivations; }
    bool programEnded() const { return mblnEnded; }
    // The steps of the start-up as they ran, by name, in order.
    const QStringList& startupLog() const { return mStartupLog; }

    // How a section menu pops up (tests record it instead); the menu and its point in the
    // window's client coordinates.
    std::function<void(QMenu*, const QPoint&)> popupHandler;
    QString lastPopup() const { return mstrLastPopup; }
    int popupCount() const { return mintPopups; }

protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void buildMenus();
    void buildLabels();
    void refreshCommandStates();
    void step(const QString& name, const std::function<void()>& f);
    // Ends the program from the start-up, also when that runs inside the first show.
    void endStart();
    // The user's own ending of the program, by the menu or the close box: true on Ja.
    bool askEnd();

    QMap<QString, QAction*> actions_;
    QMap<QString, QMenu*> menus_;
    QLabel* labels_[8] = {};
    bool mblnLabels[8] = {};
    int mlngActivations = 0;
    QString mstrCommandLineSource;
    QString mstrCommandLine;
    bool mblnActivating = false;
    bool mblnEnded = false;
    bool mblnShownOnce = false;
    bool mblnInShow = false;
    bool mblnUnloaded = false;
    bool mblnNummersNagaan = false;           // the dossier opened: its waiting numbers not yet named
    QStringList mStartupLog;
    QString mstrLastPopup;
    int mintPopups = 0;
};

} // namespace shell
