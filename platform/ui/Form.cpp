#include "platform/ui/Form.h"

#include "platform/ui/Errors.h"
#include "platform/ui/MaskedBox.h"
#include "platform/ui/GridTab.h"
#include "platform/db/Connection.h"

#include <QAbstractButton>
#include <QAction>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QShowEvent>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTableView>
#include <QTextEdit>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>

namespace ui {

namespace {

// The window that was last active among the program's own windows. A form is activated
// when it becomes active after another one was; regaining the focus from another program,
// or from a message box of its own, is no activation.
QPointer<QWidget>& lastActiveWindow()
{
    static QPointer<QWidget> w;
    return w;
}

// Message boxes and common dialogs pass the activation back to the window they came from.
bool isServiceBox(const QWidget* w)
{
    return w->inherits("QMessageBox") || w->inherits("QInputDialog") || w->inherits("QFileDialog")
        || w->inherits("QAbstractPrintDialog") || w->inherits("QPageSetupDialog")
        || w->inherits("QProgressDialog") || (w->windowFlags() & Qt::Popup) == Qt::Popup
        || w->windowType() == Qt::ToolTip;
}

int& generation()
{
    static int g = 0;
    return g;
}

QString& generationLabel()
{
    static QString l;
    return l;
}

// The window the user's last input went to.
QPointer<QWidget>& inputWindow()
{
    static QPointer<QWidget> w;
    return w;
}

// The form whose load or activation runs now: what it reads is its own doing, whatever
// window the last input went to.
QPointer<QWidget>& activatingForm()
{
    static QPointer<QWidget> w;
    return w;
}

const char* kFollowsContext = "veloraFollowsContext";

// The window an input belongs to: a popup menu or a box belongs to the window it came from.
QWidget* owningWindow(QWidget* w)
{
    for (int guard = 0; w && guard < 16; ++guard) {
        QWidget* top = w->window();
        if (!top || !(isServiceBox(top)) || !top->parentWidget())
            return top;
        w = top->parentWidget();
    }
    return w;
}

bool isInput(QEvent::Type t)
{
    switch (t) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
        return true;
    default:
        return false;
    }
}

// What a window loaded on data the program has left holds was read or typed for that data.
void refuseOldContext();

// Follows activations of windows that are not forms, so that returning to a form from
// one of them counts as an activation; and the window each input goes to.
class ActivationTracker : public QObject {
public:
    static void ensure()
    {
        static ActivationTracker* tracker = nullptr;
        if (!tracker && qApp) {
            tracker = new ActivationTracker;
            tracker->setParent(qApp);
            qApp->installEventFilter(tracker);
            db::setOpenGuard(refuseOldContext);
        }
    }

protected:
    bool eventFilter(QObject* obj, QEvent* e) override
    {
        if (e->type() == QEvent::WindowActivate && obj->isWidgetType()) {
            auto* w = static_cast<QWidget*>(obj);
            if (w->isWindow() && !qobject_cast<Form*>(w) && !isServiceBox(w))
                lastActiveWindow() = w;
        } else if (isInput(e->type()) && obj->isWidgetType()) {
            inputWindow() = owningWindow(static_cast<QWidget*>(obj));
        }
        return false;
    }
};

void installAccessKeys();
void installDialogKeys();
void installGridHabits();

struct Flag {
    explicit Flag(bool& f) : f_(f) { f_ = true; }
    ~Flag() { f_ = false; }
    bool& f_;
};

} // namespace

Form::Form(QWidget* parent) : QWidget(parent)
{
    ActivationTracker::ensure();
    installAccessKeys();
    installDialogKeys();
    installGridHabits();
    installMaskedBoxes();
}

Form::~Form()
{
    if (lastActiveWindow() == this)
        lastActiveWindow() = nullptr;
}

void Form::activate()
{
    if (activating_)
        return;
    Flag busy(activating_);
    lastActiveWindow() = this;
    const QPointer<QWidget> outer = activatingForm();
    activatingForm() = this;
    struct Restore {
        QPointer<QWidget> w;
        ~Restore() { activatingForm() = w; }
    } restore{outer};
    if (!loaded_) {
        loaded_ = true;
        context_ = generation();
        contextLabel_ = generationLabel();
        Form_Load();
    }
    // What it shows belongs to data the program has left: it must not read the new data in.
    if (onOldContext())
        return;
    Form_Activate();
}

bool Form::onOldContext() const
{
    return loaded_ && context_ != generation() && !followsContext(this);
}

bool Form::unload()
{
    return close();
}

void Form::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (!e->spontaneous() && !loaded_)
        activate();
    if (!e->spontaneous() && !fitted_ && isWindow()) {
        fitted_ = true;
        keepPickersOffTabPath(this);
        fitOpeningSize();
        wrapMenuBars();
        keepOnScreen();
    }
}

bool isPickerButton(const QWidget* w)
{
    auto* b = qobject_cast<const QAbstractButton*>(w);
    static const QRegularExpression f6(QStringLiteral("\\(\\s*F6\\s*\\)\\s*$"));
    return b && f6.match(QString(b->text()).remove(QLatin1Char('&'))).hasMatch();
}

void keepPickersOffTabPath(QWidget* window)
{
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
        if (isPickerButton(b))
            b->setFocusPolicy(Qt::ClickFocus);
}

void openPickerByF6(QWidget* field, QAbstractButton* picker)
{
    onKey(field, [picker = QPointer<QAbstractButton>(picker)](int key, Qt::KeyboardModifiers mods) {
        if (key != Qt::Key_F6 || mods != Qt::NoModifier || !picker || !picker->isEnabled())
            return false;
        picker->click();
        return true;
    });
}

void Form::keepOnScreen()
{
    // The window that opened this one is still the active one while it is being shown.
    QWidget* opener = QApplication::activeWindow();
    placeOnScreen(this, opener != this ? opener : nullptr);
}

namespace {

constexpr int kMaxFieldChars = 20;
constexpr int kCaptionReserve = 140;        // the title bar's icon and buttons

// A box inside a composite control (a spin box's or an editable combo's editor) is sized by it.
bool isPartOfControl(const QWidget* w)
{
    for (const QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (qobject_cast<const QAbstractSpinBox*>(p) || qobject_cast<const QComboBox*>(p)
            || qobject_cast<const QAbstractItemView*>(p))
            return true;
    return false;
}

const QHeaderView* columnsOf(const QAbstractItemView* v)
{
    if (auto* t = qobject_cast<const QTableView*>(v))
        return t->horizontalHeader();
    if (auto* t = qobject_cast<const QTreeView*>(v))
        return t->header();
    return nullptr;
}

} // namespace

int fieldCharsFor(const QLineEdit* box)
{
    return std::min(box->maxLength(), kMaxFieldChars);
}

int fieldWidthFor(const QLineEdit* box, int chars)
{
    const QFontMetrics fm = box->fontMetrics();
    const QMargins tm = box->textMargins();
    const QMargins cm = box->contentsMargins();
    // Qt's own line edit adds two pixels of margin on either side of the text.
    const int w = fm.horizontalAdvance(QString(chars, QLatin1Char('0'))) + 4 + tm.left() + tm.right() + cm.left()
        + cm.right();
    QStyleOptionFrame opt;
    opt.initFrom(box);
    opt.rect = box->rect();
    opt.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, box) : 0;
    opt.midLineWidth = 0;
    opt.state |= QStyle::State_Sunken;
    return box->style()->sizeFromContents(QStyle::CT_LineEdit, &opt, QSize(w, fm.height()), box).width();
}

int gridWidthFor(const QAbstractItemView* grid)
{
    const QHeaderView* h = columnsOf(grid);
    if (!h)
        return grid->width();
    int columns = 0;
    int last = -1;
    for (int i = 0; i < h->count(); ++i)
        if (const int logical = h->logicalIndex(i); !h->isSectionHidden(logical)) {
            // A stretched column fills what the others leave; it needs only its own width.
            columns += h->sectionResizeMode(logical) == QHeaderView::Stretch ? h->sectionSizeHint(logical)
                                                                              : h->sectionSize(logical);
            last = logical;
        }
    if (h->stretchLastSection() && last >= 0 && h->sectionResizeMode(last) != QHeaderView::Stretch)
        columns += h->sectionSizeHint(last) - h->sectionSize(last);
    int rows = 0;
    if (auto* t = qobject_cast<const QTableView*>(grid); t && !t->verticalHeader()->isHidden())
        rows = t->verticalHeader()->sizeHint().width();
    const int frame = 2 * grid->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, grid);
    const int scroll = grid->verticalScrollBar()->sizeHint().width();
    return columns + rows + frame + scroll;
}

void Form::fitOpeningSize()
{
    for (QLineEdit* box : findChildren<QLineEdit*>()) {
        if (isPartOfControl(box))
            continue;
        const int need = fieldWidthFor(box, fieldCharsFor(box));
        if (box->minimumWidth() < need && box->maximumWidth() >= need)
            box->setMinimumWidth(need);
    }
    if (layout())
        layout()->activate();
    QSize s = size().expandedTo(sizeHint()).expandedTo(minimumSizeHint());
    s.setWidth(std::max(s.width(), fontMetrics().horizontalAdvance(windowTitle()) + kCaptionReserve));
    resize(s);
    if (layout())
        layout()->activate();
    // Grids take their width from the layout: widen the window by what their columns lack.
    int lacking = 0;
    for (QAbstractItemView* grid : findChildren<QAbstractItemView*>()) {
        if (!grid->isVisibleTo(this) || isPartOfControl(grid))
            continue;
        lacking = std::max(lacking, gridWidthFor(grid) - grid->width());
    }
    if (lacking > 0)
        s.rwidth() += lacking;
    // Every menu in view: a menu behind the bar's "more" button is one a user does not find.
    for (QMenuBar* bar : findChildren<QMenuBar*>())
        if (bar->window() == this && bar->isVisibleTo(this))
            s.setWidth(std::max(s.width(), menuBarWidthFor(bar)));
    resize(s.boundedTo(roomFor(this).size()));
}

void Form::wrapMenuBars()
{
    if (layout())
        layout()->activate();
    int added = 0;
    for (QMenuBar* bar : findChildren<QMenuBar*>())
        if (bar->window() == this && bar->isVisibleTo(this))
            for (QMenuBar* row : wrapMenuBar(bar))
                added += row->sizeHint().height();
    // The rows take their height from the window's room, not from its body.
    if (added > 0)
        resize(width(), std::min(height() + added, roomFor(this).height()));
}

namespace {

int menuBarMargins(const QMenuBar* bar)
{
    return 2 * (bar->style()->pixelMetric(QStyle::PM_MenuBarPanelWidth, nullptr, bar)
                + bar->style()->pixelMetric(QStyle::PM_MenuBarHMargin, nullptr, bar));
}

QLayout* layoutWithMenuBar(QLayout* l, const QWidget* bar)
{
    if (!l)
        return nullptr;
    if (l->menuBar() == bar)
        return l;
    for (int i = 0; i < l->count(); ++i)
        if (QLayout* found = layoutWithMenuBar(l->itemAt(i)->layout(), bar))
            return found;
    return nullptr;
}

} // namespace

QList<QMenuBar*> wrapMenuBar(QMenuBar* bar)
{
    QList<QMenuBar*> rows;
    QWidget* window = bar->window();
    QLayout* holder = layoutWithMenuBar(window->layout(), bar);
    if (!holder)
        for (QWidget* w : window->findChildren<QWidget*>())
            if ((holder = layoutWithMenuBar(w->layout(), bar)))
                break;
    const int room = bar->width();
    if (!holder || room <= 0 || menuBarWidthFor(bar) <= room)
        return rows;

    auto* stack = new QWidget(bar->parentWidget());
    auto* lines = new QVBoxLayout(stack);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(0);
    holder->setMenuBar(stack);
    lines->addWidget(bar);
    for (QMenuBar* row = bar; row && menuBarWidthFor(row) > room;) {
        // Laid out wide, the row shows where its items end; those past the room go on below.
        const QSize was = row->size();
        row->resize(10000, std::max(was.height(), row->sizeHint().height()));
        const int margins = menuBarMargins(row);
        QList<QAction*> moving;
        bool past = false;
        int kept = 0;
        for (QAction* a : row->actions()) {
            if (!past && a->isVisible() && row->actionGeometry(a).right() + 1 + margins > room && kept > 0)
                past = true;
            if (past)
                moving << a;
            else if (a->isVisible())
                ++kept;
        }
        row->resize(was);
        if (moving.isEmpty())
            break;
        auto* next = new QMenuBar(stack);
        next->setObjectName(bar->objectName().isEmpty() ? QString() : bar->objectName() + QStringLiteral("_%1").arg(rows.size() + 2));
        next->setNativeMenuBar(bar->isNativeMenuBar());
        for (QAction* a : moving) {
            row->removeAction(a);
            next->addAction(a);
        }
        lines->addWidget(next);
        rows << next;
        next->resize(room, next->sizeHint().height());
        row = next;
    }
    return rows;
}

int menuBarWidthFor(QMenuBar* bar)
{
    const QSize was = bar->size();
    // The bar places its items for its present width: laid out wide, none is left over.
    bar->resize(10000, std::max(was.height(), bar->sizeHint().height()));
    int right = 0;
    for (QAction* a : bar->actions())
        if (a->isVisible())
            right = std::max(right, bar->actionGeometry(a).right() + 1);
    bar->resize(was);
    return right + menuBarMargins(bar);
}

QMargins frameMarginsOf(const QWidget* window)
{
    if (!window)
        return {};
    if (window->windowFlags() & Qt::FramelessWindowHint || window->windowType() == Qt::Popup
        || window->windowType() == Qt::ToolTip)
        return {};
    // At least a usual desktop's title bar and borders: a window is placed before it is framed,
    // and where nothing frames it (a virtual screen) the room is kept all the same.
    QMargins m(8, 32, 8, 8);
    const QWindow* h = window->windowHandle();
    if (!h || h->frameMargins().isNull())
        for (const QWidget* top : QApplication::topLevelWidgets())
            if (top != window && top->isVisible() && top->windowHandle() && !top->windowHandle()->frameMargins().isNull()
                && (top->windowType() == Qt::Window || top->windowType() == Qt::Dialog)) {
                h = top->windowHandle();
                break;
            }
    if (h) {
        const QMargins f = h->frameMargins();
        m = QMargins(std::max(m.left(), f.left()), std::max(m.top(), f.top()), std::max(m.right(), f.right()),
                     std::max(m.bottom(), f.bottom()));
    }
    return m;
}

QRect roomFor(const QWidget* window)
{
    const QScreen* sc = window ? window->screen() : nullptr;
    if (!sc)
        sc = QGuiApplication::primaryScreen();
    const QRect available = sc ? sc->availableGeometry() : QRect(0, 0, 1280, 800);
    return available.marginsRemoved(frameMarginsOf(window));
}

void placeOnScreen(QWidget* window, const QWidget* over)
{
    const QRect room = roomFor(window);
    window->resize(window->size().boundedTo(room.size()));
    QRect g(window->geometry().topLeft(), window->size());
    // A window its opener placed keeps its place as far as the room allows.
    if (!window->testAttribute(Qt::WA_Moved))
        g.moveCenter(over && over->isVisible() && over->isWindow() ? over->geometry().center() : room.center());
    if (g.right() > room.right())
        g.moveRight(room.right());
    if (g.bottom() > room.bottom())
        g.moveBottom(room.bottom());
    if (g.left() < room.left())
        g.moveLeft(room.left());
    if (g.top() < room.top())
        g.moveTop(room.top());
    window->setGeometry(g);
}

void Form::setVisible(bool visible)
{
    if (!visible || showing_ || isVisible()) {
        QWidget::setVisible(visible);
        return;
    }
    {
        Flag busy(showing_);
        QWidget::setVisible(true);
    }
    if (closeAsked_) {
        closeAsked_ = false;
        close();
    }
}

void Form::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isWindow() && isActiveWindow()
        && lastActiveWindow() != this)
        activate();
}

void Form::closeEvent(QCloseEvent* e)
{
    if (showing_) {
        closeAsked_ = true;
        e->ignore();
        return;
    }
    if (!loaded_) {
        e->accept();
        return;
    }
    if (!Form_Unload()) {
        e->ignore();
        return;
    }
    // Unloaded: a later showing loads the form again.
    loaded_ = false;
    if (lastActiveWindow() == this)
        lastActiveWindow() = nullptr;
    e->accept();
}

// ---------------------------------------------------------------------------------------
// The data the windows work on

void beginNewContext(const QString& label)
{
    ++generation();
    generationLabel() = label;
}

void nameContext(const QString& label) { generationLabel() = label; }

int contextGeneration() { return generation(); }

QString contextLabel() { return generationLabel(); }

void setFollowsContext(QWidget* w, bool follows)
{
    if (w)
        w->setProperty(kFollowsContext, follows);
}

bool followsContext(const QWidget* w)
{
    return w && w->property(kFollowsContext).toBool();
}

std::optional<QString> actingOnOldContext()
{
    auto* f = qobject_cast<Form*>(activatingForm() ? activatingForm().data() : inputWindow().data());
    if (!f || !f->onOldContext())
        return std::nullopt;
    return f->contextLabel_;
}

namespace {

void refuseOldContext()
{
    if (const std::optional<QString> old = actingOnOldContext())
        throw makeError(errnum::PermissionDenied,
                        QStringLiteral("dit venster werd geopend voor %1; sluit het en open het opnieuw voor %2")
                            .arg(old->isEmpty() ? QStringLiteral("andere gegevens") : *old,
                                 generationLabel().isEmpty() ? QStringLiteral("de huidige") : generationLabel()));
}

bool closeAll(const QWidget* keep, bool keepFollowers)
{
    QVector<QPointer<QWidget>> windows;
    for (QWidget* w : QApplication::topLevelWidgets())
        windows << w;
    for (const QPointer<QWidget>& w : windows) {
        if (!w || w == keep || qobject_cast<QMenu*>(w.data()) || isServiceBox(w))
            continue;
        if (keepFollowers && followsContext(w))
            continue;
        auto* f = qobject_cast<Form*>(w.data());
        if (!w->isVisible() && !(f && f->isLoaded()))
            continue;
        // Each window asks its own questions; one that stays open stops the rest.
        if (!w->close())
            return false;
    }
    return true;
}

} // namespace

bool closeContextWindows() { return closeAll(nullptr, true); }

bool closeWindowsExcept(const QWidget* keep) { return closeAll(keep, false); }

// ---------------------------------------------------------------------------------------
// Validation

namespace {

bool validating = false;                    // a check or a focus restore is running
int refusals = 0;                           // checks that kept the focus, ever

const char* kNoValidation = "veloraNoValidation";

class SwallowClick : public QObject {
public:
    explicit SwallowClick(QAbstractButton* b) : QObject(b) { b->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
            return true;
        default:
            return false;
        }
    }
};

// The text a refused field holds; another text is another try.
QString fieldText(const QWidget* w)
{
    if (auto* le = qobject_cast<const QLineEdit*>(w))
        return le->text();
    if (auto* sb = qobject_cast<const QAbstractSpinBox*>(w))
        return sb->text();
    if (auto* cb = qobject_cast<const QComboBox*>(w))
        return cb->currentText();
    return {};
}

class ValidateFilter : public QObject {
public:
    ValidateFilter(QWidget* field, std::function<bool()> check)
        : QObject(field), field_(field), check_(std::move(check))
    {
        setObjectName(QStringLiteral("veloraValidate"));
        field->installEventFilter(this);
        // A refused field keeps the focus in its window whichever way the focus tries to go:
        // also when the window was inactive and a click made it active on another control.
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { focusMoved(now); });
    }

    void setCheck(std::function<bool()> check) { check_ = std::move(check); }
    void setLeave(std::function<void(Qt::FocusReason)> leave) { leave_ = std::move(leave); }

    bool run(QWidget* next)
    {
        if (validating || !check_)
            return true;
        bool ok;
        {
            Flag busy(validating);
            std::function<bool()> check = check_;   // the check may replace itself
            ok = check();
        }
        held_ = !ok;
        heldText_ = ok ? QString() : fieldText(field_);
        if (!ok)
            restoreFocus(next);
        return ok;
    }

protected:
    bool eventFilter(QObject* obj, QEvent* e) override
    {
        if (obj != field_ || e->type() != QEvent::FocusOut)
            return false;
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(e)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason
            || reason == Qt::MenuBarFocusReason)
            return false;
        QWidget* next = QApplication::focusWidget();
        if (validating || (next && next->window() != field_->window()))
            return false;
        // Qt tells a field's leaving only through this event (editingFinished stays silent on an
        // unchanged field), so the leave hook runs here, after a check that let the focus go.
        bool checked;
        if (next && next->property(kNoValidation).toBool()) {
            checked = true;
            held_ = false;
        } else if (held_ && fieldText(field_) == heldText_) {
            // Its message was shown for this text: the focus stays without a second box.
            checked = false;
            restoreFocus(next);
        } else {
            checked = run(next);
        }
        if (checked && leave_) {
            std::function<void(Qt::FocusReason)> leave = leave_;
            leave(reason);
        }
        return false;
    }

private:
    void focusMoved(QWidget* now)
    {
        if (!held_ || validating || restorePending_ || !now || now == field_ || now->window() != field_->window())
            return;
        if (!field_->isVisible() || !field_->isEnabled()) {
            held_ = false;
            return;
        }
        if (field_->isAncestorOf(now) || now->property(kNoValidation).toBool()) {
            if (now->property(kNoValidation).toBool())
                held_ = false;
            return;
        }
        if (fieldText(field_) != heldText_) {
            // The text changed since its message: this is a new leave, checked as one.
            if (run(now) && leave_) {
                std::function<void(Qt::FocusReason)> leave = leave_;
                leave(Qt::OtherFocusReason);
            }
            return;
        }
        restoreFocus(now);
    }

    void restoreFocus(QWidget* next)
    {
        ++refusals;                         // also a field held without a second box
        // A button pressed to leave the field takes the focus before it sees the press;
        // the press must not become a click.
        QPointer<QObject> swallow;
        if (auto* b = qobject_cast<QAbstractButton*>(next))
            swallow = new SwallowClick(b);
        QPointer<QWidget> field(field_);
        restorePending_ = true;
        QTimer::singleShot(0, field_, [this, field, swallow] {
            delete swallow.data();
            if (!field)
                return;
            restorePending_ = false;
            Flag busy(validating);
            field->setFocus(Qt::OtherFocusReason);
            if (auto* le = qobject_cast<QLineEdit*>(field.data()))
                le->selectAll();
        });
    }

    QWidget* field_;
    std::function<bool()> check_;
    std::function<void(Qt::FocusReason)> leave_;
    bool held_ = false;                     // its check refused the text it holds
    QString heldText_;
    bool restorePending_ = false;
};

ValidateFilter* validatorOf(QWidget* field)
{
    return field->findChild<ValidateFilter*>(QStringLiteral("veloraValidate"), Qt::FindDirectChildrenOnly);
}

// Key handlers. On a window the filter sits on the application and takes the keys of the
// window's controls; a key that a control ignores travels on to the window and must not
// reach the handler twice.
class KeyFilter : public QObject {
public:
    KeyFilter(QWidget* w, std::function<bool(int, Qt::KeyboardModifiers)> handler)
        : QObject(w), target_(w), handler_(std::move(handler)), preview_(w->isWindow() || qobject_cast<Form*>(w))
    {
        if (preview_)
            qApp->installEventFilter(this);
        else
            w->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* obj, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress || !obj->isWidgetType())
            return false;
        auto* receiver = static_cast<QWidget*>(obj);
        auto* ke = static_cast<QKeyEvent*>(e);
        if (!preview_) {
            if (receiver != target_)
                return false;
            return call(ke);
        }
        if (receiver != target_ && !target_->isAncestorOf(receiver))
            return false;
        const bool seen = seen_ == e && seenKey_ == ke->key() && seenTime_ == ke->timestamp();
        if (receiver == target_) {
            seen_ = nullptr;
            if (seen)
                return false;
            return call(ke);
        }
        if (seen)
            return false;                   // travelling up through the controls
        seen_ = e;
        seenKey_ = ke->key();
        seenTime_ = ke->timestamp();
        return call(ke);
    }

private:
    bool call(QKeyEvent* ke)
    {
        auto handler = handler_;            // the handler may close and delete the window
        if (handler(ke->key(), ke->modifiers())) {
            ke->accept();
            return true;
        }
        return false;
    }

    QWidget* target_;
    std::function<bool(int, Qt::KeyboardModifiers)> handler_;
    bool preview_;
    const QEvent* seen_ = nullptr;
    int seenKey_ = 0;
    quint64 seenTime_ = 0;
};

// A button pressed from the keyboard as a click would press it: the focus goes to it first, so
// the field being left is checked and left, and a check that keeps the focus presses nothing.
void pressAsClick(QAbstractButton* b)
{
    QPointer<QAbstractButton> button(b);
    const int refusedBefore = refusals;
    if (b->focusPolicy() & Qt::TabFocus)
        b->setFocus(Qt::ShortcutFocusReason);
    if (button && refusals == refusedBefore && button->isVisible() && button->isEnabled())
        button->click();
}

// Alt and a button's access key press that button as a click would (pressAsClick).
// Qt alone only focuses a button whose key a menu item or a tab shares ("O&pslaan" beside
// "Af&punten wachtrekeningen"); here the one button of the window with that key wins. Two
// buttons sharing a key are left to Qt, which moves the focus between them.
//
// Enter presses the button that has the focus, as Space does and as on the desktop's own
// windows; Qt does so only in its dialogs.
class AccessKeys : public QObject {
public:
    static void ensure()
    {
        static AccessKeys* keys = nullptr;
        if (!keys && qApp) {
            keys = new AccessKeys;
            keys->setParent(qApp);
            qApp->installEventFilter(keys);
        }
    }

protected:
    bool eventFilter(QObject* obj, QEvent* e) override
    {
        if (e->type() == QEvent::Polish) {
            // A dialog of Qt's own decides for itself which button Enter presses.
            if (auto* b = qobject_cast<QPushButton*>(obj); b && !b->window()->inherits("QDialog"))
                b->setAutoDefault(true);
            return false;
        }
        if ((e->type() != QEvent::ShortcutOverride && e->type() != QEvent::KeyPress) || !obj->isWidgetType())
            return false;
        auto* ke = static_cast<QKeyEvent*>(e);
        if (ke->modifiers() != Qt::AltModifier || QApplication::activePopupWidget())
            return false;
        QAbstractButton* b = ke->isAutoRepeat() ? nullptr : buttonWithKey(static_cast<QWidget*>(obj)->window(), ke->key());
        if (!b) {
            // An Alt key no command took is no typing: a field would take its letter as typed.
            return e->type() == QEvent::KeyPress && ke->key() >= Qt::Key_0 && ke->key() <= Qt::Key_Z
                && (qobject_cast<QLineEdit*>(obj) || qobject_cast<QPlainTextEdit*>(obj) || qobject_cast<QTextEdit*>(obj));
        }
        // Claimed before the shortcuts are matched, pressed when the key itself arrives.
        ke->accept();
        if (e->type() == QEvent::KeyPress)
            pressAsClick(b);
        return true;
    }

private:
    static QAbstractButton* buttonWithKey(QWidget* window, int key)
    {
        if (!window || key < Qt::Key_Space || key > Qt::Key_ydiaeresis)
            return nullptr;
        const QKeySequence wanted(QKeyCombination(Qt::AltModifier, Qt::Key(key)));
        QAbstractButton* found = nullptr;
        for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
            if (b->window() != window || !b->isVisible() || !b->isEnabled()
                || QKeySequence::mnemonic(b->text()) != wanted)
                continue;
            if (found)
                return nullptr;
            found = b;
        }
        return found;
    }
};

void installAccessKeys()
{
    AccessKeys::ensure();
}

const char* kDialog = "veloraDialog";

// Escape and Enter that no control of a dialog took, as the desktop's dialogs do (Form.h).
class DialogKeys : public QObject {
public:
    static void ensure()
    {
        static DialogKeys* keys = nullptr;
        if (!keys && qApp) {
            keys = new DialogKeys;
            keys->setParent(qApp);
            qApp->installEventFilter(keys);
        }
    }

protected:
    bool eventFilter(QObject* obj, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress || !obj->isWidgetType())
            return false;
        auto* w = static_cast<QWidget*>(obj);
        auto* ke = static_cast<QKeyEvent*>(e);
        const int key = ke->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        // Only what travelled up to the window: its controls and its own key handler had it first.
        if ((key != Qt::Key_Escape && !enter) || (ke->modifiers() & ~Qt::KeypadModifier) || !w->isWindow()
            || qobject_cast<QDialog*>(w) || QApplication::activePopupWidget())
            return false;
        const QList<QAbstractButton*> oks = okButtons(w);
        if (!markedDialog(w) && oks.isEmpty())
            return false;
        if (key == Qt::Key_Escape) {
            w->close();
            return true;
        }
        // From a grid too: a cell being edited keeps its Enter (its editor takes it), a grid
        // left it unused. Of several OKs (one per section of a window) the one enabled.
        QAbstractButton* ok = nullptr;
        for (QAbstractButton* b : oks) {
            if (!b->isEnabled())
                continue;
            if (ok)
                return false;
            ok = b;
        }
        if (!ok)
            return false;
        pressAsClick(ok);
        return true;
    }

private:
    static QList<QAbstractButton*> okButtons(QWidget* window)
    {
        QList<QAbstractButton*> found;
        for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
            if (b->window() == window && b->isVisible() && qobject_cast<QPushButton*>(b)
                && b->text().remove(QLatin1Char('&')).trimmed().compare(QLatin1String("OK"), Qt::CaseInsensitive) == 0)
                found << b;
        return found;
    }
};

void installDialogKeys()
{
    DialogKeys::ensure();
}

// How grids behave, the same in every window:
// - Column headings stay in their normal weight when rows are selected: set in bold they no
//   longer fit the width a column was given for its heading ("actuurnr", "eeds betaald").
// - In a list nothing can be typed, so Tab and Shift+Tab go on to the next or previous
//   control instead of walking its cells round and round; a grid where lines are entered
//   keeps Tab moving from cell to cell, and past its last cell (before its first) on to the
//   window's other controls.
class GridHabits : public QObject {
public:
    static void ensure()
    {
        static GridHabits* habits = nullptr;
        if (!habits && qApp) {
            habits = new GridHabits;
            habits->setParent(qApp);
            qApp->installEventFilter(habits);
        }
    }

protected:
    bool eventFilter(QObject* obj, QEvent* e) override
    {
        if (e->type() == QEvent::Polish) {
            if (auto* h = qobject_cast<QHeaderView*>(obj))
                h->setHighlightSections(false);
        } else if (e->type() == QEvent::FocusIn) {
            // asked when the grid is entered: a window may make its grid editable after showing it
            if (auto* v = qobject_cast<QTableView*>(obj)) {
                v->setTabKeyNavigation(v->editTriggers() != QAbstractItemView::NoEditTriggers);
                if (v->tabKeyNavigation())
                    tabLeavesWhenEntered(v);
            }
        }
        return false;
    }
};

void installGridHabits()
{
    GridHabits::ensure();
}

} // namespace

void onValidate(QWidget* field, std::function<bool()> check)
{
    if (ValidateFilter* f = validatorOf(field))
        f->setCheck(std::move(check));
    else
        new ValidateFilter(field, std::move(check));
}

void onLeave(QWidget* field, std::function<void(Qt::FocusReason)> leave)
{
    if (ValidateFilter* f = validatorOf(field))
        f->setLeave(std::move(leave));
    else
        (new ValidateFilter(field, {}))->setLeave(std::move(leave));
}

bool runValidate(QWidget* field)
{
    ValidateFilter* f = validatorOf(field);
    return f ? f->run(nullptr) : true;
}

void setCausesValidation(QWidget* w, bool causes)
{
    w->setProperty(kNoValidation, !causes);
}

namespace {

class FocusSelects : public QObject {
public:
    FocusSelects(QLineEdit* box, int chars) : QObject(box), box_(box), chars_(chars)
    {
        setObjectName(QStringLiteral("veloraFocusSelects"));
        box->installEventFilter(this);
    }
    void setChars(int chars) { chars_ = chars; }
    bool eventFilter(QObject*, QEvent* e) override
    {
        // After the box's own focus handling, which selects all or places the cursor.
        if (e->type() == QEvent::FocusIn)
            QTimer::singleShot(0, box_, [b = box_, n = chars_] { b->setSelection(0, n < 0 ? int(b->displayText().size()) : n); });
        return false;
    }

private:
    QLineEdit* box_;
    int chars_;
};

} // namespace

void selectOnFocus(QLineEdit* box, int chars)
{
    // Once per box: a window that makes its fields again on each activation replaces the count.
    if (auto* f = dynamic_cast<FocusSelects*>(box->findChild<QObject*>(QStringLiteral("veloraFocusSelects"), Qt::FindDirectChildrenOnly)))
        f->setChars(chars);
    else
        new FocusSelects(box, chars);
}

void focusProposed(QWidget* field)
{
    field->setFocus(Qt::TabFocusReason);
    if (auto* box = qobject_cast<QLineEdit*>(field))
        box->selectAll();
}

void setDialog(QWidget* window, bool dialog)
{
    installDialogKeys();
    window->setProperty(kDialog, dialog);
}

bool markedDialog(const QWidget* window) { return window->property(kDialog).toBool(); }

void onKey(QWidget* w, std::function<bool(int key, Qt::KeyboardModifiers mods)> handler)
{
    new KeyFilter(w, std::move(handler));
}

namespace {

class FocusHint : public QObject {
public:
    FocusHint(QWidget* field, QStatusBar* bar, const QString& hint) : QObject(field), bar_(bar), hint_(hint)
    {
        field->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (!bar_)
            return false;
        if (e->type() == QEvent::FocusIn)
            bar_->showMessage(hint_);
        else if (e->type() == QEvent::FocusOut)
            bar_->clearMessage();
        return false;
    }

private:
    QPointer<QStatusBar> bar_;
    QString hint_;
};

} // namespace

void hintWhileFocused(QWidget* field, QStatusBar* bar, const QString& hint)
{
    new FocusHint(field, bar, hint);
}

bool sendKey(QWidget* w, int key, Qt::KeyboardModifiers mods)
{
    static quint64 stamp = 1;
    QString text;
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        text = QStringLiteral("\r");
    else if (key == Qt::Key_Escape)
        text = QString(QChar(0x1b));
    else if (key >= Qt::Key_Space && key <= Qt::Key_AsciiTilde && !(mods & Qt::ControlModifier))
        text = (mods & Qt::ShiftModifier) ? QString(QChar(key)) : QString(QChar(key)).toLower();
    QPointer<QWidget> guard(w);
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    press.setTimestamp(++stamp);
    QApplication::sendEvent(w, &press);
    const bool accepted = press.isAccepted();
    if (guard) {
        QKeyEvent release(QEvent::KeyRelease, key, mods, text);
        release.setTimestamp(++stamp);
        QApplication::sendEvent(w, &release);
    }
    return accepted;
}

} // namespace ui
