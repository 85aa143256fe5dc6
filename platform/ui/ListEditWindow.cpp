/*
 * Runs a window that edits one database table: a grid shows a disconnected record set, fields
 * beside it show the current row, and saves go back as SQL with parameters. RefreshList loads
 * list_; after that the list position, the grid selection and the field texts are kept in step by
 * selectCurrentInGrid, loadFields and syncToList. The texts in shown_ are the baseline that typed
 * input is compared with, and a row left with typed input keeps it in list_ until a save or a
 * reload. The save button and the closing guard both write through writeAllPending, in a single
 * transaction. Options and fields must be in place before the first load, because table, key,
 * columns and connection come from them.
 */
#include "platform/ui/ListEditWindow.h"

#include "platform/ui/DateField.h"
#include "platform/ui/Errors.h"
#include "platform/ui/Format.h"
#include "platform/ui/RecordsetModel.h"

#include "platform/db/RowLock.h"
#include "platform/db/RuleLock.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace ui {

const QString kInGebruik = QStringLiteral("In gebruik: kan niet verwijderd worden");

namespace {

// Grid widths in the options are given in twips, 1440 to the inch. At 96 pixels per inch that
// makes 1440 / 96 = 15, so a width of 1500 becomes 100 pixels.
constexpr int kTwipsPerPixel = 15;

// The masked edit of a date: the program's mask while the field has the focus, plain text after.
class DateFieldFilter : public QObject {
public:
    // The mask is a function, not a string, so it is asked for each time a field is entered and a
    // mask changed meanwhile is picked up.
    DateFieldFilter(QObject* parent, std::function<QString()> mask) : QObject(parent), mask_(std::move(mask)) {}

protected:
    bool eventFilter(QObject* obj, QEvent* e) override
    {
        auto* le = qobject_cast<QLineEdit*>(obj);
        if (!le)
            return false;
        // A field that already carries a mask is left alone, so a second focus-in without a
        // focus-out between does not lay out the text again.
        if (e->type() == QEvent::FocusIn && le->inputMask().isEmpty()) {
            // Setting a mask makes the line edit rearrange its content, so the text is taken out
            // first and put back through the new mask.
            const QString t = le->text();
            QString mask = mask_ ? mask_() : QStringLiteral("##-##-####");
            // In a Qt input mask '#' also accepts plus and minus signs, while '0' accepts an
            // optional digit. "##-##-####" therefore becomes "00-00-0000", which still allows a
            // date that is half filled in.
            mask.replace(QLatin1Char('#'), QLatin1Char('0'));
            le->setInputMask(mask);
            le->setText(t);
        } else if (e->type() == QEvent::FocusOut && !le->inputMask().isEmpty()) {
            // Read while the mask is still on, the text keeps its separators: an untouched field
            // comes out as "--". plainDateText later treats that as empty.
            const QString t = le->text();
            le->setInputMask(QString());
            le->setText(t);
        }
        // The event is only watched, not consumed; returning true would keep the line edit from
        // handling its own focus change.
        return false;
    }

private:
    std::function<QString()> mask_;
};

// A date text that holds nothing but the mask's separators counts as empty.
QString plainDateText(const QString& t)
{
    // One digit is enough to count as input: "--" gives an empty text, but "1--" is returned, so a
    // date broken off halfway still shows up as typed.
    for (QChar c : t)
        if (c.isDigit())
            return t.trimmed();
    return {};
}

QString numberLiteral(double d)
{
    // Whole numbers below 1e15 are exact in a double and fit a qint64, so 42.0 becomes "42".
    // Others get 15 significant digits, 2.5 becoming "2.5". QString::number writes a decimal point
    // whatever the user's locale, which a criterion needs.
    if (std::floor(d) == d && std::fabs(d) < 1e15)
        return QString::number(qint64(d));
    return QString::number(d, 'g', 15);
}

} // namespace

ListEditWindow::ListEditWindow(QWidget* parent) : ui::Form(parent)
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);
    MenuBar1 = new QMenuBar(this);
    outer->setMenuBar(MenuBar1);

    auto* body = new QHBoxLayout;
    body_ = body;
    outer->addLayout(body, 1);

    DataGrid1 = new QTableView(this);
    DataGrid1->setObjectName(QStringLiteral("DataGrid1"));
    model_ = new ui::RecordsetModel(this);
    ui::setupGrid(DataGrid1, model_);
    body->addWidget(DataGrid1, 1);          // the grid takes what the fields leave

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* frameLayout = new QVBoxLayout(Frame1);
    fieldsLayout_ = new QGridLayout;
    // The entry column takes the width; labels and pick buttons keep their own.
    fieldsLayout_->setColumnStretch(1, 1);
    frameLayout->addLayout(fieldsLayout_);
    frameLayout->addStretch(1);
    LblLeeg = new QLabel(Frame1);
    LblLeeg->setObjectName(QStringLiteral("LblLeeg"));
    LblLeeg->setWordWrap(true);
    LblLeeg->hide();
    frameLayout->addWidget(LblLeeg);
    auto* buttons = new QHBoxLayout;
    CmdKies = new QPushButton(QStringLiteral("&Kies"), Frame1);
    CmdKies->setObjectName(QStringLiteral("CmdKies"));
    CmdNieuw = new QPushButton(QStringLiteral("&Nieuw"), Frame1);
    CmdNieuw->setObjectName(QStringLiteral("CmdNieuw"));
    CmdVerwijderen = new QPushButton(QStringLiteral("&Verwijderen"), Frame1);
    CmdVerwijderen->setObjectName(QStringLiteral("CmdVerwijderen"));
    CmdOpslaan = new QPushButton(QStringLiteral("O&pslaan"), Frame1);
    CmdOpslaan->setObjectName(QStringLiteral("CmdOpslaan"));
    buttons->addWidget(CmdKies);
    buttons->addWidget(CmdNieuw);
    buttons->addWidget(CmdVerwijderen);
    buttons->addWidget(CmdOpslaan);
    frameLayout->addLayout(buttons);
    body->addWidget(Frame1, 0);
    // Stays hidden until setKiesVisible shows it, which needs the hasKies option.
    CmdKies->hide();

    connect(CmdNieuw, &QPushButton::clicked, this, [this] { CmdNieuw_Click(); });
    connect(CmdOpslaan, &QPushButton::clicked, this, [this] { CmdOpslaan_Click(); });
    connect(CmdVerwijderen, &QPushButton::clicked, this, [this] { CmdVerwijderen_Click(); });
    connect(CmdKies, &QPushButton::clicked, this, [this] { CmdKies_Click(); });
    connect(DataGrid1, &QTableView::doubleClicked, this, [this] { DataGrid1_DblClick(); });
    ui::onKey(DataGrid1, [this](int key, Qt::KeyboardModifiers) { return DataGrid1_KeyPress(key); });

    guard_.owner = this;
    guard_.pending = [this] { return hasPendingInput(); };
    guard_.unsaved = [this] {
        // Covers a new row on screen as well as one that was typed into and then left for another
        // row.
        if (mblnNieuw && newRowPending())
            return true;
        // The shown row is judged by its fields, since its typing reaches list_ only when the row
        // is left; the other rows are judged by their status in the list. While a pick closes the
        // window, edits to stored rows do not count as unsaved.
        return !closingByPick_ && ((!showingNewRow() && hasCurrentRow() && fieldsDirty()) || !otherEditedRows().isEmpty());
    };
    guard_.save = [this] { return savePending(); };
}

ListEditWindow::~ListEditWindow() = default;

// Meant to be called once, before the first load: each call adds its menu actions to the menu bar
// again.
void ListEditWindow::setOptions(const ListEditOptions& o)
{
    o_ = o;
    setWindowTitle(o_.caption);
    MnuAfsluiten = MenuBar1->addAction(o_.afsluitenCaption);
    MnuAfsluiten->setObjectName(QStringLiteral("MnuAfsluiten"));
    connect(MnuAfsluiten, &QAction::triggered, this, [this] { MnuAfsluiten_Click(); });
    if (o_.hasRefresh) {
        MnuRefresh = MenuBar1->addAction(QStringLiteral("&Refresh"));
        MnuRefresh->setObjectName(QStringLiteral("MnuRefresh"));
        connect(MnuRefresh, &QAction::triggered, this, [this] { MnuRefresh_Click(); });
    }
    if (o_.hasStatusBar && !StatusBar1) {
        StatusBar1 = new QStatusBar(this);
        StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
        // The cast relies on the constructor having installed a QVBoxLayout as the window's own
        // layout; change one and the other must follow.
        static_cast<QVBoxLayout*>(layout())->addWidget(StatusBar1);
    }
    if (!o_.hasKies)
        CmdKies->hide();
    // Disabling the buttons is not enough by itself: RefreshList calls CmdNieuw_Click directly for
    // an empty list, so the click handlers test this option too.
    if (o_.newAndDeleteDisabled) {
        CmdNieuw->setEnabled(false);
        CmdVerwijderen->setEnabled(false);
    }
}

QString ListEditWindow::numberText(double d) const
{
    return o_.numberText ? o_.numberText(d) : formatNumberPlain(d);
}

// Without a key field in the options the key is the table name plus "ID": table Artikel has key
// ArtikelID.
QString ListEditWindow::keyField() const
{
    return o_.keyField.isEmpty() ? o_.table + QStringLiteral("ID") : o_.keyField;
}

// Gives the caller a connection of its own, which closes when the caller's scope ends. The
// connection string is asked for at each opening, so a changed one counts from the next call on.
db::Connection ListEditWindow::openConnection() const
{
    if (!o_.connectionString)
        throw db::Error(db::err::Generic, QStringLiteral("Geen verbinding ingesteld voor ") + o_.caption);
    return db::Connection(o_.connectionString());
}

// ---------------------------------------------------------------------------------------
// Fields

QWidget* ListEditWindow::addField(QWidget* control, const QString& name, const QString& column,
                             const QString& label, Kind kind, bool upperCase, bool write)
{
    control->setObjectName(name);
    // A hidden key label takes a row number too; fields therefore stand in the order in which they
    // were added, and the hidden ones take no room.
    const int row = nextFieldRow_++;
    QLabel* lbl = nullptr;
    if (kind == Kind::KeyLabel) {
        control->hide();
        fieldsLayout_->addWidget(control, row, 1);
    } else {
        lbl = new QLabel(label, Frame1);
        lbl->setBuddy(control);
        fieldsLayout_->addWidget(lbl, row, 0);
        fieldsLayout_->addWidget(control, row, 1);
    }
    // Tab goes from the grid (and "&Kies") through the fields before it reaches the buttons.
    if (kind != Kind::KeyLabel && kind != Kind::Label) {
        QWidget::setTabOrder(lastTabField_ ? lastTabField_ : CmdKies, control);
        lastTabField_ = control;
    }
    // fields_ and shown_ run in parallel: shown_[i] is the baseline text of fields_[i]. Whatever
    // adds to one must add to the other, or the loops over both go out of step.
    fields_.append(Field{control, lbl, name, column, kind, upperCase, write});
    shown_.append(controlText(fields_.last()));
    // Remembered so that CmdNieuw_Click can put the cursor in the first field that takes input;
    // labels are passed over.
    if (!firstField_ && kind != Kind::KeyLabel && kind != Kind::Label)
        firstField_ = control;
    return control;
}

// A maxLength of 0 leaves the line edit at Qt's own limit instead of allowing no characters.
QLineEdit* ListEditWindow::addText(const QString& name, const QString& column, const QString& label,
                              int maxLength, bool upperCase, bool write)
{
    auto* le = new QLineEdit(Frame1);
    if (maxLength > 0)
        le->setMaxLength(maxLength);
    addField(le, name, column, label, Kind::Text, upperCase, write);
    return le;
}

QLineEdit* ListEditWindow::addNumber(const QString& name, const QString& column, const QString& label,
                                int maxLength, bool write)
{
    auto* le = new QLineEdit(Frame1);
    if (maxLength > 0)
        le->setMaxLength(maxLength);
    addField(le, name, column, label, Kind::Number, false, write);
    return le;
}

QLineEdit* ListEditWindow::addDate(const QString& name, const QString& column, const QString& label, bool write)
{
    auto* le = new QLineEdit(Frame1);
    // The filter is a child of the line edit and is destroyed with it. Its function reads o_ when
    // the field gets the focus, so dates may be added before the options are set.
    le->installEventFilter(new DateFieldFilter(le, [this] { return o_.dateMask ? o_.dateMask() : QString(); }));
    dateField(le);
    addField(le, name, column, label, Kind::Date, false, write);
    return le;
}

QPlainTextEdit* ListEditWindow::addMemo(const QString& name, const QString& column, const QString& label, bool write)
{
    auto* te = new QPlainTextEdit(Frame1);
    // Makes Tab leave the memo for the next field instead of typing a tab character into it.
    te->setTabChangesFocus(true);
    addField(te, name, column, label, Kind::Memo, false, write);
    return te;
}

QCheckBox* ListEditWindow::addCheck(const QString& name, const QString& column, const QString& label, bool write)
{
    auto* cb = new QCheckBox(Frame1);
    addField(cb, name, column, label, Kind::Check, false, write);
    return cb;
}

// The label is hidden and holds the row's key as text, so that fieldValue can hand it out like any
// other field. With write set, the key column goes into the INSERT and UPDATE as well.
QLabel* ListEditWindow::addKeyLabel(const QString& name, const QString& column, bool write)
{
    auto* l = new QLabel(Frame1);
    addField(l, name, column, QString(), Kind::KeyLabel, false, write);
    return l;
}

QLabel* ListEditWindow::addLabel(const QString& name, const QString& column, const QString& label)
{
    auto* l = new QLabel(Frame1);
    addField(l, name, column, label, Kind::Label, false, false);
    return l;
}

// Gives null for a hidden key label, which has no caption, and for a control that is not one of
// the fields.
QLabel* ListEditWindow::labelOf(QWidget* control) const
{
    const Field* f = fieldOf(control);
    return f ? f->caption : nullptr;
}

// Puts the button in the third column, beside its field. The field must have been added first,
// since its row is looked up in the layout.
QPushButton* ListEditWindow::addFieldButton(QWidget* field, const QString& name, const QString& caption)
{
    auto* b = new QPushButton(caption, Frame1);
    b->setObjectName(name);
    for (int i = 0; i < fieldsLayout_->count(); ++i) {
        // Layout items are numbered in order of adding, and captions and buttons count too, so the
        // index is not a row number; getItemPosition translates it.
        if (fieldsLayout_->itemAt(i)->widget() == field) {
            int r, c, rs, cs;
            fieldsLayout_->getItemPosition(i, &r, &c, &rs, &cs);
            fieldsLayout_->addWidget(b, r, 2);
            break;
        }
    }
    return b;
}

QMenu* ListEditWindow::addMenu(const QString& title)
{
    return MenuBar1->addMenu(title);
}

QAction* ListEditWindow::addMenuAction(const QString& name, const QString& caption)
{
    QAction* a = MenuBar1->addAction(caption);
    a->setObjectName(name);
    return a;
}

// The pointer leads into fields_, so do not keep it across an addField: growing the list may move
// its entries.
ListEditWindow::Field* ListEditWindow::fieldOf(QWidget* control)
{
    for (Field& f : fields_)
        if (f.control == control)
            return &f;
    return nullptr;
}

const ListEditWindow::Field* ListEditWindow::fieldOf(QWidget* control) const
{
    for (const Field& f : fields_)
        if (f.control == control)
            return &f;
    return nullptr;
}

// Field names go first; any other name is looked up among the child widgets, which finds a button
// such as CmdOpslaan by its object name. Null when neither matches.
QWidget* ListEditWindow::control(const QString& name) const
{
    for (const Field& f : fields_)
        if (f.name == name)
            return f.control;
    return findChild<QWidget*>(name);
}

// The one text form of a field, used to detect typing and to put typed input aside during a save;
// setControlText is its inverse. A check box becomes "1" or "0".
QString ListEditWindow::controlText(const Field& f) const
{
    switch (f.kind) {
    case Kind::Text:
    case Kind::Number: return static_cast<QLineEdit*>(f.control)->text();
    // Stripping the bare separators keeps an empty date field clean while its mask is on: "--" and
    // the stored "" compare as equal.
    case Kind::Date: return plainDateText(static_cast<QLineEdit*>(f.control)->text());
    case Kind::Memo: return static_cast<QPlainTextEdit*>(f.control)->toPlainText();
    case Kind::Check: return static_cast<QCheckBox*>(f.control)->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    case Kind::KeyLabel:
    case Kind::Label: return static_cast<QLabel*>(f.control)->text();
    }
    return {};
}

// Changes the control but not the baseline in shown_, so a value put in through here counts as
// typed until markFieldsClean or loadFields runs. A control that is not a field is ignored.
void ListEditWindow::showValue(QWidget* control, const db::Value& v)
{
    const Field* f = fieldOf(control);
    if (!f)
        return;
    switch (f->kind) {
    case Kind::Text: static_cast<QLineEdit*>(control)->setText(v.toString()); break;
    case Kind::Number:
        // A null shows as an empty field, not as 0, and fieldValue turns the empty field back into
        // null, so an untouched null stays null.
        static_cast<QLineEdit*>(control)->setText(
            v.isNullOrEmpty() ? QString() : (v.isNumeric() ? numberText(v.toDouble()) : v.toString()));
        break;
    case Kind::Date: {
        auto* le = static_cast<QLineEdit*>(control);
        const QDate d = v.isNullOrEmpty() ? QDate() : v.toDate();
        le->setText(!d.isValid() ? QString() : (o_.dateText ? o_.dateText(d) : formatDate(d)));
        break;
    }
    case Kind::Memo: static_cast<QPlainTextEdit*>(control)->setPlainText(v.toString()); break;
    case Kind::Check: static_cast<QCheckBox*>(control)->setChecked(!v.isNullOrEmpty() && v.toBool()); break;
    case Kind::KeyLabel:
        // Written as a plain integer because fieldValue reads it back with toLongLong; an empty
        // label comes back as null.
        static_cast<QLabel*>(control)->setText(v.isNullOrEmpty() ? QString() : QString::number(v.toLong()));
        break;
    case Kind::Label:
        static_cast<QLabel*>(control)->setText(v.type() == db::Value::Type::Double ? numberText(v.toDouble()) : v.toString());
        break;
    }
}

// Turns what is on screen into the value to be written. Text and memo fields pass an empty string
// on as it is, while an empty number, date or key label becomes null. A control that is not a
// field gives an empty value.
db::Value ListEditWindow::fieldValue(QWidget* control) const
{
    const Field* f = fieldOf(control);
    if (!f)
        return {};
    const QString t = controlText(*f);
    switch (f->kind) {
    // Upper case is applied here and not while typing: "ab1" stays on screen as typed and is
    // stored as "AB1".
    case Kind::Text: return f->upperCase ? t.toUpper() : t;
    case Kind::Memo: return t;
    case Kind::Number: {
        if (t.trimmed().isEmpty())
            return db::Value::null();
        // Text that does not read as a number gives null, just as an empty field does. A check
        // that has to tell the two apart must look at the control's text.
        const std::optional<double> d = o_.readNumber ? o_.readNumber(t) : parseNumber(t);
        return d ? db::Value(*d) : db::Value::null();
    }
    case Kind::Date: {
        const QDate d = parseDate(t);
        return d.isValid() ? db::Value(d) : db::Value::null();
    }
    case Kind::Check: return static_cast<QCheckBox*>(f->control)->isChecked();
    case Kind::Label: return t;
    case Kind::KeyLabel: {
        bool ok = false;
        const qint64 k = t.trimmed().toLongLong(&ok);
        return ok ? db::Value(k) : db::Value::null();
    }
    }
    return {};
}

void ListEditWindow::loadFields()
{
    // With no current row the loop still runs and blanks every field, which is how an empty or
    // closed list clears the frame.
    const bool row = hasCurrentRow();
    for (int i = 0; i < fields_.size(); ++i) {
        const Field& f = fields_[i];
        db::Value v;
        if (row && list_.fieldIndex(f.column) >= 0) {
            try {
                // A column that cannot be read leaves v empty, so that field is blank and the
                // remaining fields still load.
                v = list_.value(f.column);
            } catch (const db::Error&) {
            }
        }
        showValue(f.control, v);
        // The baseline is read back from the control, not taken from v: formatting or a maximum
        // length can alter the text, and the field would then look typed into at once.
        shown_[i] = controlText(f);
    }
}

void ListEditWindow::markFieldsClean()
{
    for (int i = 0; i < fields_.size(); ++i)
        shown_[i] = controlText(fields_[i]);
}

// Compares texts, so a change that is typed back to the original counts as clean again.
bool ListEditWindow::fieldsDirty() const
{
    for (int i = 0; i < fields_.size(); ++i)
        if (controlText(fields_[i]) != shown_[i])
            return true;
    return false;
}

// What was typed into a row stays with that row when the user moves on: the list keeps it
// in memory until the next load, as bound controls leave their edits in the record set.
void ListEditWindow::storeFieldsInList()
{
    // A row without typing is not touched, because an update would mark it as modified and
    // otherEditedRows would then include it in the next save.
    if (!hasCurrentRow() || !fieldsDirty())
        return;
    try {
        // Fields that are not written to the table are stored as well, as long as the list has
        // their column, so the row looks the same when the user returns to it.
        for (const Field& f : fields_)
            if (list_.fieldIndex(f.column) >= 0)
                list_.setValue(f.column, fieldValue(f.control));
        list_.update();
    } catch (const std::exception&) {
        try {
            // Ends the half-made edit. A second failure is ignored because the callers go on to
            // another row regardless.
            list_.cancelUpdate();
        } catch (const std::exception&) {
        }
    }
}

// mblnNieuw says that the list contains a new row; this says whether that row is the one on
// screen. The two differ once the user has left the new row for another.
bool ListEditWindow::showingNewRow() const
{
    try {
        return mblnNieuw && hasCurrentRow() && list_.status() == db::RowStatus::New;
    } catch (const std::exception&) {
        return false;
    }
}

db::Bookmark ListEditWindow::newRowBookmark() const
{
    try {
        // The search runs on a clone with its filter cleared: list_ keeps its position, and a new
        // row that the filter hides is still found. The result -1 means there is none.
        db::Recordset r = list_.clone();
        r.setFilter({});
        if (r.recordCount() == 0)
            return -1;
        for (r.moveFirst(); !r.eof(); r.moveNext())
            if (r.status() == db::RowStatus::New)
                return r.bookmark();
    } catch (const std::exception&) {
    }
    return -1;
}

// Moving to another row: what was typed stays with its row in the list, a new row among them;
// a new row nothing was typed into is given up, so that the save does not take the row shown
// next for a new one.
void ListEditWindow::leaveShownRow()
{
    if (showingNewRow() && !fieldsDirty()) {
        try {
            list_.cancelUpdate();
        } catch (const std::exception&) {
        }
        // Dropped even when cancelUpdate fails, so that the next row shown is not saved with an
        // INSERT.
        mblnNieuw = false;
        autoNew_ = false;
        return;
    }
    storeFieldsInList();
}

// A new row that was left counts at once, because leaveShownRow keeps one only if it was typed
// into. A row the user asked for counts even when blank; the row RefreshList prepared by itself
// counts only once a field differs from autoShown_.
bool ListEditWindow::newRowPending() const
{
    if (!mblnNieuw)
        return false;
    if (!showingNewRow())
        return newRowBookmark() >= 0;       // typed, and left for another row
    if (!autoNew_)
        return true;
    // Compared with autoShown_ and not shown_: onNewRow may have filled in defaults after the
    // baseline was set, and those are not the user's typing.
    for (int i = 0; i < fields_.size() && i < autoShown_.size(); ++i)
        if (controlText(fields_[i]) != autoShown_[i])
            return true;
    return false;
}

bool ListEditWindow::hasPendingInput() const
{
    // The row an empty list stands ready on holds nothing to lose until something is typed.
    if (mblnNieuw)
        return newRowPending();
    if (fieldsDirty())
        return true;
    try {
        // The shown row is clean at this point, so what remains are rows edited earlier and left.
        return list_.isOpen() && list_.hasPendingChanges();
    } catch (const std::exception&) {
        return false;
    }
}

// ---------------------------------------------------------------------------------------
// The list and the grid

bool ListEditWindow::hasCurrentRow() const
{
    return list_.isOpen() && !list_.eof() && !list_.bof();
}

// Gives an empty value when there is no row or no such column; an error while reading goes to the
// caller.
db::Value ListEditWindow::listValue(const QString& column) const
{
    if (!hasCurrentRow() || list_.fieldIndex(column) < 0)
        return {};
    return list_.value(column);
}

// The key as loaded: a text key edited and left in the list still names the stored row.
db::Value ListEditWindow::currentKey() const
{
    if (!hasCurrentRow() || list_.fieldIndex(keyField()) < 0)
        return {};
    try {
        // A new row has no stored original, so its key is read from the row itself. The same
        // happens when the original cannot be read.
        if (list_.status() != db::RowStatus::New)
            return list_.originalValue(keyField());
    } catch (const std::exception&) {
    }
    return list_.value(keyField());
}

// The key by which a check recognises the row's own record. During a save checkedKey_ takes
// precedence, so that a freshly inserted row is known by its new key; outside a save a new row has
// none.
db::Value ListEditWindow::checkedKey() const
{
    if (checkedKey_)
        return *checkedKey_;
    return mblnNieuw ? db::Value() : currentKey();
}

void ListEditWindow::bindGrid()
{
    QVector<ui::GridColumn> cols;
    if (list_.isOpen()) {
        for (int i = 0; i < list_.fieldCount(); ++i) {
            const db::FieldDef& fd = list_.field(i);
            const GridColumnSpec* given = nullptr;
            for (const GridColumnSpec& s : o_.grid)
                if (s.field.compare(fd.name, Qt::CaseInsensitive) == 0)
                    given = &s;
            if (given && given->hidden)
                continue;
            // A heading by column name keeps the program's spelling (the server's is lower case).
            const QString spelled = programSpelling(fd.name);
            // A key column the window does not ask for by a width of its own stays out of view.
            if (isKeyColumn(spelled) && !(given && given->widthTwips > 0))
                continue;
            ui::GridColumn c;
            c.field = fd.name;
            c.caption = given && !given->caption.isEmpty() ? given->caption : headingOf(spelled);
            // Boolean columns are drawn as check boxes; the type comes from the record set, not
            // from the options.
            c.checkBox = fd.type == db::FieldType::Boolean;
            cols.append(c);
        }
    }
    // Replacing the model's rows can change the selection, and with the flag set onGridRowChanged
    // does not take that for a move by the user.
    syncing_ = true;
    // The selection model can outlive a rebind. Without the disconnect each reload would add one
    // more connection, and a single click would run the handler several times.
    if (DataGrid1->selectionModel())
        disconnect(DataGrid1->selectionModel(), nullptr, this, nullptr);
    model_->setRecordset(list_, cols);
    connect(DataGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex&, const QModelIndex&) { onGridRowChanged(); });
    selectCurrentInGrid();
    syncing_ = false;
}

// Looks first in the grid options, then in the fields, then in the query itself: column "artnaam"
// with the query "SELECT ArtNaam FROM ..." gives "ArtNaam". A name found nowhere comes back
// unchanged.
QString ListEditWindow::programSpelling(const QString& column) const
{
    for (const GridColumnSpec& s : o_.grid)
        if (s.field.compare(column, Qt::CaseInsensitive) == 0)
            return s.field;
    for (const Field& f : fields_)
        if (f.column.compare(column, Qt::CaseInsensitive) == 0)
            return f.column;
    // The word boundaries keep "naam" from matching inside "ArtNaam", and escaping keeps special
    // characters in a column name from acting as a pattern.
    const QRegularExpression word(QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(column)),
                                  QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = word.match(listQuery());
    return m.hasMatch() ? m.captured() : column;
}

void ListEditWindow::selectCurrentInGrid()
{
    // Restores the earlier state rather than false, because bindGrid calls this with the flag
    // already set and still needs it afterwards.
    const bool was = syncing_;
    syncing_ = true;
    // Stays -1 when the list has no current row or the model does not contain it; the selection is
    // then cleared, so no row is highlighted that the fields do not show.
    int row = -1;
    if (hasCurrentRow())
        row = model_->rowOf(list_.bookmark());
    if (row >= 0 && model_->columnCount() > 0) {
        const QModelIndex idx = model_->index(row, 0);
        DataGrid1->selectionModel()->setCurrentIndex(
            idx, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        DataGrid1->scrollTo(idx);
    } else if (DataGrid1->selectionModel()) {
        DataGrid1->selectionModel()->clearSelection();
    }
    syncing_ = was;
}

void ListEditWindow::onGridRowChanged()
{
    if (syncing_)
        return;
    const QModelIndex idx = DataGrid1->selectionModel()->currentIndex();
    if (!idx.isValid())
        return;
    // Taken before leaveShownRow, which may remove an empty new row from the list: row numbers can
    // shift by that, but a bookmark keeps naming the same row.
    const db::Bookmark b = model_->bookmarkAt(idx.row());
    // Already on this row: going on would reload the fields and wipe what is being typed.
    if (b < 0 || (hasCurrentRow() && list_.bookmark() == b))
        return;
    // Must come before the move. The fields are stored in whichever row list_ stands on, so after
    // setBookmark the old row's text would end up in the new one.
    leaveShownRow();
    try {
        list_.setBookmark(b);
    } catch (const db::Error&) {
        return;
    }
    model_->refresh();
    selectCurrentInGrid();
    loadFields();
    afterRowShown();
}

// Selects a row from code, as a click in the grid would. Unlike onGridRowChanged it lets an error
// from setBookmark reach the caller, and it runs afterRowShown even if the row was already
// current.
bool ListEditWindow::selectRow(int zeroBasedRow)
{
    if (zeroBasedRow < 0 || zeroBasedRow >= model_->rowCount())
        return false;
    const db::Bookmark b = model_->bookmarkAt(zeroBasedRow);
    if (b < 0)
        return false;
    if (!(hasCurrentRow() && list_.bookmark() == b)) {
        leaveShownRow();
        list_.setBookmark(b);
    }
    syncToList();
    return true;
}

// To be called after list_ was moved from code. The model is refreshed first because the selection
// looks the row up in it. The fields are overwritten, so typed input must have been stored before
// the move.
void ListEditWindow::syncToList()
{
    model_->refresh();
    selectCurrentInGrid();
    loadFields();
    afterRowShown();
}

// Searches the whole list, wherever it stood. Without a match, or after an error, the first row
// becomes current and is shown, and the result is false.
bool ListEditWindow::findFromFirst(const QString& criterion)
{
    bool found = false;
    try {
        if (list_.isOpen() && list_.recordCount() > 0) {
            list_.moveFirst();
            found = list_.find(criterion);
            if (!found)
                list_.moveFirst();
        }
    } catch (const db::Error&) {
        try {
            if (list_.isOpen() && list_.recordCount() > 0)
                list_.moveFirst();
        } catch (const db::Error&) {
        }
        found = false;
    }
    syncToList();
    return found;
}

// A quote in the text is doubled so that it does not end the literal: field Naam with text a'b
// gives Naam >= 'a''b'.
QString ListEditWindow::atOrAfter(const QString& field, const QString& text)
{
    QString t = text;
    t.replace(QLatin1Char('\''), QStringLiteral("''"));
    return field + QStringLiteral(" >= '") + t + QLatin1Char('\'');
}

// Builds a condition for find on the loaded list, in the record set's own notation: true is -1 and
// dates stand between # signs. The number 7 gives "ArtikelID = 7" and the text a'b gives "Code =
// 'a''b'". A value with a time is written as its date alone.
QString ListEditWindow::criterion(const QString& field, const db::Value& v)
{
    switch (v.type()) {
    case db::Value::Type::Empty:
    case db::Value::Type::Null: return field + QStringLiteral(" = NULL");
    case db::Value::Type::Int: return field + QStringLiteral(" = ") + QString::number(v.toLong());
    case db::Value::Type::Double: return field + QStringLiteral(" = ") + numberLiteral(v.toDouble());
    case db::Value::Type::Bool: return field + QStringLiteral(" = ") + (v.toBool() ? QStringLiteral("-1") : QStringLiteral("0"));
    case db::Value::Type::Date:
    case db::Value::Type::DateTime: return field + QStringLiteral(" = #") + v.toDate().toString(Qt::ISODate) + QStringLiteral("#");
    case db::Value::Type::Text: break;
    }
    QString t = v.toString();
    t.replace(QLatin1Char('\''), QStringLiteral("''"));
    return field + QStringLiteral(" = '") + t + QLatin1Char('\'');
}

// ---------------------------------------------------------------------------------------
// Handlers

void ListEditWindow::RefreshList()
{
    try {
        // Loaded into a local record set first, so a failure while opening or sorting leaves the
        // old list and its edits in place.
        db::Recordset fresh;
        {
            db::Connection c = openConnection();
            beforeLoad(c);
            db::RecordsetOptions ro;
            ro.lock = db::LockMode::Optimistic;
            fresh = db::Recordset::open(c, listQuery(), listParams(), ro);
            // Detached from the connection, the rows stay in memory while the connection closes at
            // the end of this block, before any work on the grid starts.
            fresh.disconnect();
        }
        // Sorted before moveFirst, so that the first row of the sorted list becomes current.
        if (!o_.listSort.isEmpty())
            fresh.setSort(o_.listSort);
        if (fresh.recordCount() > 0)
            fresh.moveFirst();
        // Edits still held in the old list go with it, which is why the two flags describing its
        // new row are cleared right after.
        list_ = fresh;
        mblnNieuw = false;
        autoNew_ = false;
        afterLoad();
        // The order counts: FormatGrid sizes the columns that bindGrid has just made, and
        // afterRowShown may rely on fields that are already filled.
        bindGrid();
        FormatGrid();
        loadFields();
        afterRowShown();
        LblLeeg->setText(o_.emptyHint.isEmpty()
                             ? QStringLiteral("De lijst is nog leeg: vul de velden in en klik op 'Opslaan' om de eerste rij toe te voegen.")
                             : o_.emptyHint);
        LblLeeg->setVisible(list_.recordCount() == 0);
        if (list_.recordCount() == 0) {
            // An empty list opens straight on a new row. CmdNieuw_Click clears autoNew_, so it is
            // set afterwards, and only if a new row really was made; with adding disabled
            // mblnNieuw stays false.
            CmdNieuw_Click();
            autoNew_ = mblnNieuw;
            autoShown_.clear();
            // Taken after onNewRow has run, so that its defaults belong to the baseline
            // newRowPending compares with.
            for (const Field& f : fields_)
                autoShown_.append(controlText(f));
        }
    } catch (const std::exception& e) {
        errorBox(e, o_.refreshListName);
    }
}

// Works in two passes: first the widths from the options, then a widening of each column that is
// too narrow. bindGrid must have run, since the column numbers are those of the model.
void ListEditWindow::FormatGrid()
{
    const QVector<GridColumn>& shown = model_->columns();
    for (const GridColumnSpec& s : o_.grid) {
        if (s.hidden || s.widthTwips <= 0)
            continue;
        for (int col = 0; col < shown.size(); ++col)
            if (shown[col].field.compare(s.field, Qt::CaseInsensitive) == 0)
                DataGrid1->setColumnWidth(col, s.widthTwips / kTwipsPerPixel);
    }
    // No column narrower than its heading, and a text column without a set width about as
    // wide as its declared size allows (from the definition; no row is measured).
    const QVector<GridColumn>& cols = model_->columns();
    const QFontMetrics header = DataGrid1->horizontalHeader()->fontMetrics();
    const int charWidth = DataGrid1->fontMetrics().averageCharWidth();
    for (int i = 0; i < cols.size(); ++i) {
        int w = DataGrid1->columnWidth(i);
        bool setWidth = false;
        for (const GridColumnSpec& s : o_.grid)
            if (s.field.compare(cols[i].field, Qt::CaseInsensitive) == 0 && s.widthTwips > 0)
                setWidth = true;
        // With an average character of 7 pixels a text column of size 100 counts as 50 characters:
        // 50 * 7 + 12 = 362 pixels. A width from the options skips this step but still grows to
        // fit its heading.
        const int f = list_.fieldIndex(cols[i].field);
        if (!setWidth && f >= 0 && list_.field(f).type == db::FieldType::Text && list_.field(f).size > 0)
            w = std::max(w, std::min(list_.field(f).size, 50) * charWidth + 12);
        w = std::max(w, header.horizontalAdvance(columnHeading(cols[i].caption, cols[i].field)) + 20);
        DataGrid1->setColumnWidth(i, w);
    }
}

// Example: a grid of 900, a frame of 400 and margins of 4 + 4 need 900 + 400 + 8 + 12 = 1320
// pixels. With 1280 available the frame moves below the grid, and max(900, 400) + 8 = 908 is
// enough. The change of direction is not undone here.
void ListEditWindow::fitToColumns()
{
    // The window opens wide enough for every column of its grid beside the fields; it may be
    // enlarged, and the grid widens with it.
    int grid = 2 * DataGrid1->frameWidth() + DataGrid1->verticalScrollBar()->sizeHint().width();
    for (int i = 0; i < model_->columnCount(); ++i)
        grid += DataGrid1->columnWidth(i);
    const QMargins m = layout()->contentsMargins();
    int wanted = grid + Frame1->sizeHint().width() + m.left() + m.right() + 12;
    const int room = ui::roomFor(this).width();
    if (wanted > room && body_->direction() == QBoxLayout::LeftToRight) {
        // Too wide for the screen beside the fields: the grid goes above them, full width.
        body_->setDirection(QBoxLayout::TopToBottom);
        wanted = std::max(grid, Frame1->sizeHint().width()) + m.left() + m.right();
        // Applies the new direction at once, because the height asked for below comes from
        // sizeHint, which must already describe the stacked form.
        layout()->activate();
    }
    wanted = std::min(wanted, room);
    resize(std::max(width(), wanted), std::max(height(), sizeHint().height()));
}

void ListEditWindow::fitOpeningSize()
{
    ui::Form::fitOpeningSize();
    // The fields' new minimum widths reach the frame around them through posted events; take
    // them in now so that the frame holds its fields at the opening size.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    layout()->activate();
    QSize s = size().expandedTo(minimumSizeHint());
    const QSize room = ui::roomFor(this).size();
    resize(s.boundedTo(room));
    // Lays the window out at its new size first; otherwise the grid's width read next would still
    // be the old one.
    layout()->activate();
    // The fields took their room from the grid: give it back in width.
    const int lacking = ui::gridWidthFor(DataGrid1) - DataGrid1->width();
    // If the grid is 300 wide and needs 420 in a window of 800, the window becomes 920, or as wide
    // as the screen allows.
    if (lacking > 0)
        s.rwidth() = width() + lacking;
    resize(s.boundedTo(room));
}

void ListEditWindow::CmdNieuw_Click()
{
    if (o_.newAndDeleteDisabled)
        return;
    autoNew_ = false;                       // asked for: the row is the user's now
    try {
        // The list holds at most one new row made here: a second click does not add another but
        // leads back to the first.
        if (!mblnNieuw) {
            // Stored before addNew moves the list, while the fields still belong to the old row.
            storeFieldsInList();
            list_.addNew();
            mblnNieuw = true;
            model_->refresh();
            selectCurrentInGrid();
            loadFields();
            // Runs after loadFields, which blanks the fields; in the other order the defaults
            // would be wiped.
            onNewRow();
            afterRowShown();
        } else if (!showingNewRow()) {
            // Back to the new row the user left for another one, as it was typed.
            const db::Bookmark b = newRowBookmark();
            if (b >= 0) {
                // The row being left may itself hold typing, and syncToList is about to overwrite
                // the fields.
                storeFieldsInList();
                list_.setBookmark(b);
                syncToList();
            }
        }
        if (firstField_)
            firstField_->setFocus(Qt::OtherFocusReason);
    } catch (const std::exception&) {
    }
}

// Null when no check field is bound to the preferred column; the check built on it then passes.
QWidget* ListEditWindow::preferredBox() const
{
    for (const Field& f : fields_)
        if (f.kind == Kind::Check && f.column.compare(o_.preferredField, Qt::CaseInsensitive) == 0)
            return f.control;
    return nullptr;
}

bool ListEditWindow::askDatabase(const std::function<bool(db::Connection&)>& question,
                                 const std::function<bool(const std::exception&)>& onError)
{
    // Within a save the question goes over the save's own connection. It then sees rows not yet
    // committed and does not wait for the save's own lock. An exception is not caught here, so it
    // ends the save.
    if (saveConnection_)
        return question(*saveConnection_);  // a failure is the save's
    try {
        db::Connection c = openConnection();
        return question(c);
    } catch (const std::exception& e) {
        // Outside a save the caller decides what a failed question answers.
        return onError(e);
    }
}

// Asked of the database, not of the list as loaded: another window may have moved the
// preference since, and the rows of this save count.
bool ListEditWindow::otherRowPreferred()
{
    return askDatabase(
        [this](db::Connection& c) {
            QString sql = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 <> 0").arg(o_.table, o_.preferredField);
            db::Params p;
            // Leaves the row itself out of the count, so saving the preferred row again is not
            // refused. A new row has no key before it is written, and then every preferred row
            // counts.
            const db::Value own = checkedKey();
            if (!own.isNullOrEmpty()) {
                sql += QStringLiteral(" AND %1 <> ?").arg(keyField());
                p.append(own);
            }
            return c.scalar(sql, p).toLong() > 0;
        },
        [this](const std::exception& e) {
            // The answer after an error is false, so the check adds no refusal to the error
            // already shown.
            errorBox(e, o_.preferredCheckName.isEmpty() ? QStringLiteral("Check_Default") : o_.preferredCheckName);
            return false;
        });
}

// Built anew on each call, so the checks fit the row that is shown at that moment. The preference
// check asks the database only when its box is ticked, and its last member marks it as one to be
// judged again after writing.
QVector<FieldCheck> ListEditWindow::allChecks()
{
    QVector<FieldCheck> all = checks();
    if (!o_.preferredField.isEmpty()) {
        all.append({[this] {
                        auto* box = qobject_cast<QCheckBox*>(preferredBox());
                        return !box || !box->isChecked() || !otherRowPreferred();
                    },
                    QStringLiteral("Er bestaat reeds een voorkeur"), ui::Icon::Critical, o_.preferredTitle, true});
    }
    return all;
}

void ListEditWindow::showRefusals(const QVector<FieldCheck>& refused)
{
    // A check without a message still refuses, but without a box.
    for (const FieldCheck& c : refused)
        if (!c.message.isEmpty())
            ui::msgBox(c.message, ui::Buttons::OK, c.icon, c.title);
}

// The row shown, before anything is written. The checks that read the database judge the
// rows as this save leaves them, inside its transaction; here they speak only beside a check
// that already refused, so that one save names every fault it can.
bool ListEditWindow::runChecks()
{
    const QVector<FieldCheck> all = allChecks();
    QVector<bool> failed(all.size(), false);
    bool any = false;
    // Round one needs no database. If only the name is missing, it fails here and round two adds,
    // say, a double preference to the boxes. If only the preference is wrong, nothing fails here
    // and writeAllPending judges it after writing.
    for (int i = 0; i < all.size(); ++i)
        if (!all[i].readsDatabase && all[i].passes && !all[i].passes())
            failed[i] = any = true;
    if (any)
        for (int i = 0; i < all.size(); ++i)
            if (all[i].readsDatabase && all[i].passes && !all[i].passes())
                failed[i] = true;
    QVector<FieldCheck> refused;
    for (int i = 0; i < all.size(); ++i)
        if (failed[i])
            refused.append(all[i]);
    showRefusals(refused);
    // The focus goes to the first refused check whose field can take it, after the boxes are
    // closed.
    for (const FieldCheck& c : refused)
        if (c.field && c.field->isVisible() && c.field->isEnabled()) {
            c.field->setFocus(Qt::OtherFocusReason);
            break;
        }
    return !any;
}

bool ListEditWindow::CmdOpslaan_Click()
{
    db::Value saved;
    // Rows left with typed input (a new row among them) go with this save: the reload after
    // it would drop them.
    bool failedOnError = false;
    // With no other row edited, the shown row is written even if nothing was typed. With other
    // rows edited it goes along only if it has input of its own.
    if (!writeAllPending(&saved, otherEditedRows().isEmpty(), &failedOnError)) {
        if (failedOnError) {
            bindGrid();
            FormatGrid();
        }
        return false;
    }
    // Written. What follows only shows it; a failure there is no failed save.
    try {
        // An edit still open in the old list is ended before that list is replaced.
        if (hasCurrentRow() && list_.editPending())
            list_.cancelUpdate();
    } catch (const std::exception&) {
    }
    // Worked out before the reload, while the saved row is still current. RefreshList then goes to
    // the first row, and the search returns to the saved one, for key 12 with "ArtikelID = 12".
    const QString again = reFindCriterion(saved);
    RefreshList();
    if (!again.isEmpty())
        findFromFirst(again);
    DataGrid1->setFocus(Qt::OtherFocusReason);
    return true;
}

// The current row is left out because its latest text is in the fields, not in the list. Without a
// current row "here" is -1 and nothing is left out. The clone without a filter also reaches rows
// that are filtered from view.
QVector<db::Bookmark> ListEditWindow::otherEditedRows() const
{
    QVector<db::Bookmark> out;
    try {
        if (!list_.isOpen() || !list_.hasPendingChanges())
            return out;
        const db::Bookmark here = hasCurrentRow() ? list_.bookmark() : -1;
        db::Recordset r = list_.clone();
        r.setFilter({});
        if (r.recordCount() == 0)
            return out;
        for (r.moveFirst(); !r.eof(); r.moveNext())
            if ((r.status() == db::RowStatus::Modified || r.status() == db::RowStatus::New) && r.bookmark() != here)
                out.append(r.bookmark());
    } catch (const std::exception&) {
    }
    return out;
}

// Inverse of controlText. It leaves shown_ alone, so text put back this way still counts as typed.
void ListEditWindow::setControlText(const Field& f, const QString& t)
{
    switch (f.kind) {
    case Kind::Text:
    case Kind::Number:
    case Kind::Date: static_cast<QLineEdit*>(f.control)->setText(t); break;
    case Kind::Memo: static_cast<QPlainTextEdit*>(f.control)->setPlainText(t); break;
    case Kind::Check: static_cast<QCheckBox*>(f.control)->setChecked(t == QLatin1String("1")); break;
    case Kind::KeyLabel:
    case Kind::Label: static_cast<QLabel*>(f.control)->setText(t); break;
    }
}

// The save behind the closing guard. Without other edited rows it is the same as the save button,
// reload included.
bool ListEditWindow::savePending()
{
    if (otherEditedRows().isEmpty())
        return CmdOpslaan_Click();
    if (!writeAllPending(nullptr, false, nullptr))
        return false;
    // The rows are stored now, so the fields become the baseline and the edits marked in the list
    // are dropped; otherwise the guard would go on finding them unsaved.
    markFieldsClean();
    try {
        list_.cancelBatch();
    } catch (const std::exception&) {
    }
    return true;
}

// Each row is written as a save of it would be: shown in the fields, checked, written; the
// rows left behind first, the shown row last, all in one transaction, so that a refusal
// anywhere writes none. Once every row is written, each one's checks that read the database
// judge it against the others as stored now, on the save's connection and under its lock
// (a second workstation's save of the same table waits), so that two rows of one save can
// never together break what each alone may not. The boxes come after the rollback: nothing
// stays locked while one is open. The fields come back as the user left them.
bool ListEditWindow::writeAllPending(db::Value* shownKey, bool writeShown, bool* failedOnError)
{
    // Thrown to leave the try block on a refusal, so that the transaction is gone before the first
    // box opens.
    struct Refused {};
    struct Row {
        db::Bookmark at;                    // -1: the row the fields show
        bool isNew;
        db::Value key;
        db::Value written;
    };
    const bool wasNew = mblnNieuw;
    // writeShown is passed as true when no other row is edited, so a new row is then taken to be
    // the one on screen.
    const bool shownNew = showingNewRow() || (writeShown && wasNew);
    const bool shownPending = writeShown || (shownNew ? newRowPending() : (hasCurrentRow() && fieldsDirty()));
    const db::Value ownKey = shownNew ? db::Value() : currentKey();
    QVector<Row> rows;
    // isNew and key are still blanks for these rows; show fills them in when it first visits each
    // one.
    for (const db::Bookmark b : otherEditedRows())
        rows.append({b, false, {}, {}});
    if (shownPending)
        rows.append({-1, shownNew, ownKey, {}});
    // The loops below use the window's own fields and list_ to show one row after another, so the
    // typed text, the baseline and the list are put aside here to be restored.
    QVector<QString> typed;
    for (const Field& f : fields_)
        typed.append(controlText(f));
    const QVector<QString> shownBefore = shown_;
    const db::Recordset home = list_;
    // Sets mblnNieuw for the row in the fields, not for the list: with a stored row on screen and
    // a new row left behind, it must be false while the stored row is handled. done puts the
    // list-wide value back.
    auto putBack = [&] {
        list_ = home;
        mblnNieuw = shownNew;
        for (int i = 0; i < fields_.size(); ++i)
            setControlText(fields_[i], typed[i]);
        shown_ = shownBefore;
    };
    // Makes a row the window's current one, so that the checks, fieldValue and currentKey work on
    // it unchanged. Other rows are reached through an unfiltered clone, leaving the position of
    // home alone.
    auto show = [&](Row& r) {
        if (r.at < 0) {
            putBack();
            return;
        }
        db::Recordset other = home.clone();
        other.setFilter({});
        other.setBookmark(r.at);
        list_ = other;
        // Both list_ and the flag are set before currentKey is called, because that reads the key
        // from list_. It gives the key as stored, which the UPDATE needs if a text key was edited.
        mblnNieuw = r.isNew = other.status() == db::RowStatus::New;
        if (!r.isNew)
            r.key = currentKey();
        loadFields();
    };
    // Each return below passes through here, so no row key or connection of this save remains
    // behind for later checks.
    auto done = [&](bool ok) {
        checkedKey_.reset();
        saveConnection_ = nullptr;
        putBack();
        mblnNieuw = wasNew;
        return ok;
    };

    bool readsDatabase = false;
    // First pass, before a connection is opened: each row is shown and checked, and a refusal ends
    // the save with nothing written.
    for (Row& r : rows) {
        show(r);
        if (!runChecks())
            return done(false);
        // What the checks filled in (a looked-up key) is what gets written.
        if (r.at < 0) {
            // putBack restores from typed, so without this update a value filled in by a check
            // would be lost when the row is shown again for writing.
            for (int i = 0; i < fields_.size(); ++i)
                typed[i] = controlText(fields_[i]);
        } else {
            storeFieldsInList();
        }
        // Decides on the table lock and on the second judging. In PostgreSQL the lock's mode shuts
        // out other writers and other holders of the same lock, while plain reads continue.
        for (const FieldCheck& c : allChecks())
            readsDatabase = readsDatabase || c.readsDatabase;
    }
    int refusedRow = -1;
    QVector<FieldCheck> refused;
    try {
        // The connection is declared before the transaction and so is destroyed after it: on an
        // exception the rollback still has a connection to run on.
        db::Connection c = openConnection();
        db::Transaction t(c);
        holdRules(c);
        // The file's transaction holds the write lock from its start.
        if (readsDatabase && c.dialect().isServer() && !o_.table.isEmpty())
            c.execute(QStringLiteral("LOCK TABLE %1 IN SHARE ROW EXCLUSIVE MODE").arg(o_.table));
        beforeWrites();
        // The stored keys of the rows to be updated, collected so that parkKeys has them all
        // before the first UPDATE. New rows have none.
        QVector<db::Value> rewritten;
        for (const Row& r : rows)
            if (!r.isNew && !r.key.isNullOrEmpty())
                rewritten.append(r.key);
        parkKeys(c, rewritten);
        for (int i = 0; i < rows.size(); ++i) {
            show(rows[i]);
            // A row a unique key refuses is judged by the checks that read the database, on
            // the save's connection as it stands: the rule's own box instead of the key's error.
            try {
                // Each row gets an inner transaction, so a refused statement is undone by itself.
                // On some servers an error otherwise blocks all further queries in the
                // transaction, including those of the checks below.
                db::Transaction one(c);
                rows[i].written = writeRow(c, rows[i].isNew, rows[i].key);
                one.commit();
            } catch (const db::Error& e) {
                // Other errors, and violations no database check could explain, go to the general
                // handler.
                if (!db::isUniqueViolation(e) || !readsDatabase)
                    throw;
                saveConnection_ = &c;
                // The failed write was undone, so an existing row is still stored under its old
                // key and a new row is not stored at all. Set even when empty, so that checkedKey
                // uses this value.
                checkedKey_ = rows[i].isNew ? db::Value() : rows[i].key;
                for (const FieldCheck& check : allChecks())
                    if (check.readsDatabase && check.passes && !check.passes())
                        refused.append(check);
                checkedKey_.reset();
                saveConnection_ = nullptr;
                // No check accounts for the violation, so the database's own error is shown.
                if (refused.isEmpty())
                    throw;
                refusedRow = i;
                throw Refused{};
            }
        }
        rowsWritten(c);
        saveConnection_ = &c;
        // Example: two rows are both ticked as preferred while none is stored yet. Both are
        // written, then the first is judged: leaving out its own key the count is 1, so it is
        // refused and the save is rolled back. The loop stops at the first row refused.
        for (int i = 0; i < rows.size() && refusedRow < 0 && readsDatabase; ++i) {
            show(rows[i]);
            checkedKey_ = rows[i].written;
            for (const FieldCheck& check : allChecks())
                if (check.readsDatabase && check.passes && !check.passes())
                    refused.append(check);
            if (!refused.isEmpty())
                refusedRow = i;
        }
        checkedKey_.reset();
        saveConnection_ = nullptr;
        // Thrown only after the connection pointer is cleared, so that nothing shown later asks
        // over a closed connection.
        if (refusedRow >= 0)
            throw Refused{};
        t.commit();
    } catch (const Refused&) {
        // rolled back; the row refused is shown while its boxes speak
        checkedKey_.reset();
        // refusedRow is set before either throw of Refused, so the index is valid here.
        show(rows[refusedRow]);
        showRefusals(refused);
        return done(false);
    } catch (const std::exception& e) {
        saveConnection_ = nullptr;
        errorBox(e, QStringLiteral("CmdOpslaan_Click"));
        // Lets the caller tell an error from a refusal; savePending passes null because it treats
        // both alike.
        if (failedOnError)
            *failedOnError = true;
        return done(false);
    }
    // The shown row was added last, so its key is the last one written. If it had nothing to save,
    // its own key is returned and the reload comes back to it.
    if (shownKey)
        *shownKey = shownPending ? rows.last().written : ownKey;
    // The commit is done, so a failure here must not be reported as a failed save.
    try {
        afterSave();
    } catch (const std::exception&) {
    }
    return done(true);
}

// Writes what the fields show, so the row must have been shown first. The result is the key the
// row has afterwards, by which it is checked and found again.
db::Value ListEditWindow::writeRow(db::Connection& c, bool isNew, const db::Value& key)
{
    QStringList cols;
    db::Params params;
    QWidget* keyControl = nullptr;
    for (const Field& f : fields_) {
        // Looked for before the write test, so that a key field is found even when it is not
        // written itself.
        if (f.column.compare(keyField(), Qt::CaseInsensitive) == 0)
            keyControl = f.control;
        if (!f.write)
            continue;
        // Columns and parameters are appended together, because the question marks are filled by
        // position.
        cols.append(f.column);
        params.append(fieldValue(f.control));
    }
    if (isNew) {
        QStringList marks;
        for (int i = 0; i < cols.size(); ++i)
            marks.append(QStringLiteral("?"));
        c.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(o_.table, cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                  params);
        // A text key is what the user typed; a numeric one is handed out by the database and must
        // be asked for on this connection before another insert follows.
        if (o_.textKey)
            return keyControl ? fieldValue(keyControl) : db::Value();
        return db::Value(c.lastInsertId());
    }
    QStringList sets;
    for (const QString& col : cols)
        sets.append(col + QStringLiteral(" = ?"));
    // Goes last, to match the question mark in the WHERE part: UPDATE T SET Naam = ?, Kleur = ?
    // WHERE TID = ?.
    params.append(key);
    const qint64 n = c.execute(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                                   .arg(o_.table, sets.join(QStringLiteral(", ")), keyField()),
                               params);
    // No row matched the key. The exception rolls back the other rows of this save too.
    if (n == 0)
        throw db::Error(db::err::NoCurrentRecord,
                        QStringLiteral("Het record bestaat niet meer; een ander venster of gebruiker heeft het verwijderd."));
    // The UPDATE may have changed the text key itself: it is found under the old key, and the new
    // one is returned.
    if (o_.textKey && keyControl)
        return fieldValue(keyControl);
    return key;
}

// An empty result means there is nothing to search for, and the list stays on its first row after
// the reload.
QString ListEditWindow::reFindCriterion(const db::Value& savedKey)
{
    if (savedKey.isNullOrEmpty())
        return {};
    return criterion(keyField(), savedKey);
}

void ListEditWindow::deleteRow(db::Connection& c, const db::Value& key)
{
    c.execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(o_.table, keyField()), {key});
}

// An empty text from the inner function means that deleting is allowed.
bool ListEditWindow::allowedUnlessInUse(const std::function<bool(db::Connection&)>& inUse)
{
    return allowedUnless([&](db::Connection& c) { return inUse(c) ? kInGebruik : QString(); });
}

bool ListEditWindow::allowedUnless(const std::function<QString(db::Connection&)>& refusal)
{
    // Second round, inside the delete's transaction: no box is opened while the row is locked. The
    // reason is kept in lockedRefusal_ for CmdVerwijderen_Click to show later, and an exception
    // goes up to it as well.
    if (underLock_) {
        lockedRefusal_ = refusal(*underLock_);
        return lockedRefusal_.isEmpty();
    }
    try {
        // Tells CmdVerwijderen_Click that this window has a condition on deleting, which must then
        // be judged again under the lock.
        guarded_ = true;
        db::Connection c = openConnection();
        if (const QString why = refusal(c); !why.isEmpty()) {
            ui::msgBox(why, ui::Buttons::OK, ui::Icon::Information, QStringLiteral("Verwijderen"));
            return false;
        }
    } catch (const std::exception& e) {
        errorBox(e, QStringLiteral("CmdVerwijderen_Click"));
        return false;
    }
    return true;
}

QString ListEditWindow::deleteQuestion()
{
    // The row as stored, not as typed: that is what goes.
    QStringList shown;
    // Collects at most two texts that are not empty, so the question reads like "Artikelen: Stoel
    // (Hout) wordt verwijderd."
    for (int i = 0; i < fields_.size() && shown.size() < 2; ++i) {
        const Field& f = fields_[i];
        if (f.kind == Kind::KeyLabel || f.kind == Kind::Check || !f.control->isVisibleTo(this))
            continue;
        QString t = shown_[i].trimmed();
        if (f.kind == Kind::Memo) {
            // its first line, shortened: enough to know the row by
            t = t.section(QLatin1Char('\n'), 0, 0).trimmed();
            // 37 characters plus three dots keep the text within 40.
            if (t.size() > 40)
                t = t.left(37).trimmed() + QStringLiteral("...");
        }
        if (!t.isEmpty())
            shown << t;
    }
    const QString row = shown.isEmpty()  ? QStringLiteral("de gekozen rij")
        : shown.size() == 1              ? shown[0]
                                         : QStringLiteral("%1 (%2)").arg(shown[0], shown[1]);
    QString caption = o_.caption;
    // The ampersand marks a shortcut key in a caption and would show up literally in the question.
    caption.remove(QLatin1Char('&'));
    return QStringLiteral("%1: %2 wordt verwijderd.\r\nDoorgaan (Uitvoeren)").arg(caption, row);
}

void ListEditWindow::CmdVerwijderen_Click()
{
    if (mblnNieuw || o_.newAndDeleteDisabled || !hasCurrentRow())
        return;
    // Cleared first, so that the flag tells what this call of deleteAllowed did and not an earlier
    // one.
    guarded_ = false;
    if (!deleteAllowed())
        return;
    if (ui::msgBox(deleteQuestion(), ui::Buttons::YesNo, ui::Icon::Question, QStringLiteral("Verwijderen"), ui::DefaultButton::Second)
        != ui::Answer::Yes)
        return;
    db::Value key;
    db::Value nextKey;
    try {
        key = currentKey();
        const db::Bookmark here = list_.bookmark();
        // Peeks at the next row to know where to go after deleting, then returns. Its key is kept
        // rather than its bookmark, because the reload builds a new record set. On the last row
        // nextKey stays empty.
        list_.moveNext();
        if (!list_.eof())
            nextKey = list_.value(keyField());
        list_.setBookmark(here);
        db::Connection c = openConnection();
        // Another workstation may have used the row since the question: judged again under
        // the row's lock, which the saves naming it take too.
        auto inUse = [this](db::Connection& own) {
            // Switches allowedUnless to its second round. Back clears the pointer when the lambda
            // ends, by an exception too, so that it does not outlast the connection.
            underLock_ = &own;
            struct Back {
                db::Connection*& at;
                ~Back() { at = nullptr; }
            } back{underLock_};
            return !deleteAllowed();
        };
        if (guarded_ && !o_.table.isEmpty()) {
            // Emptied so that an old reason cannot appear; if the refusal brings no text, the
            // general message is used.
            lockedRefusal_.clear();
            if (!db::deleteUnlessInUse(c, o_.table, keyField(), key, inUse, [&](db::Connection& own) { deleteRow(own, key); })) {
                ui::msgBox(lockedRefusal_.isEmpty() ? kInGebruik : lockedRefusal_, ui::Buttons::OK, ui::Icon::Information,
                           QStringLiteral("Verwijderen"));
                return;
            }
        } else {
            deleteRow(c, key);
        }
    } catch (const std::exception& e) {
        errorBox(e, QStringLiteral("CmdVerwijderen_Click"));
        bindGrid();
        FormatGrid();
        return;
    }
    RefreshList();
    DataGrid1->setFocus(Qt::OtherFocusReason);
    if (mblnNieuw)
        return;                             // the list became empty: a new row stands ready
    // With rows 3, 7 and 9, deleting 7 leads to 9, and deleting 9 leads to the last row left, 7.
    // If the next row has disappeared meanwhile, findFromFirst settles on the first row.
    if (!nextKey.isNullOrEmpty()) {
        findFromFirst(criterion(keyField(), nextKey));
    } else if (list_.recordCount() > 0) {
        try {
            list_.moveLast();
        } catch (const db::Error&) {
        }
        syncToList();
    }
}

void ListEditWindow::CmdKies_Click()
{
    if (mblnNieuw || !hasCurrentRow())
        return;
    try {
        // Must come before unload, because Form_Unload empties the list the values are taken from.
        // If copying fails, the window stays open.
        copyPickOutputs();
    } catch (const std::exception& e) {
        errorBoxParen(e, QStringLiteral("CmdKies_Click"));
        return;
    }
    // Set only around the closing, so that if the window stays open after all, later closings ask
    // about edits again.
    closingByPick_ = true;
    unload();
    closingByPick_ = false;
}

void ListEditWindow::DataGrid1_DblClick()
{
    if (isKiesVisible() && CmdKies->isEnabled())
        CmdKies_Click();
}

bool ListEditWindow::DataGrid1_KeyPress(int key)
{
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && isKiesVisible() && CmdKies->isEnabled()) {
        CmdKies_Click();
        // Reports the key as handled; with the pick button hidden or disabled, Enter is left to
        // the grid.
        return true;
    }
    return false;
}

void ListEditWindow::MnuAfsluiten_Click()
{
    unload();
}

void ListEditWindow::MnuRefresh_Click()
{
    RefreshList();
}

void ListEditWindow::setKiesVisible(bool visible)
{
    if (!o_.hasKies)
        return;
    CmdKies->setVisible(visible);
    if (visible)
        resetPickInputs();
}

bool ListEditWindow::isKiesVisible() const
{
    // Asks for the button's own state. isVisible would also be false while the window itself is
    // not on screen.
    return o_.hasKies && !CmdKies->isHidden();
}

void ListEditWindow::Form_Activate()
{
    if (o_.activation == Activation::FirstOnly) {
        if (mblnGeactiveerd)
            return;
        // Set before loading: a box opened during the load can activate the window again, which
        // must not start a second load.
        mblnGeactiveerd = true;
        resetPickOutputs();
        RefreshList();
        afterActivateLoad();
    } else {
        resetPickOutputs();
        // Coming back to the window never reloads over what the user typed.
        if (!guard_.mayReload())
            return;
        RefreshList();
        afterActivateLoad();
    }
    // Waits for the first load, because the column widths are not known earlier. It runs once, so
    // a size the user chose later is kept.
    if (!fitted_) {
        fitted_ = true;
        fitToColumns();
    }
}

// Returns false to keep the window open. Otherwise it puts the window back to its unloaded state,
// so that the next activation loads afresh.
bool ListEditWindow::Form_Unload()
{
    try {
        guard_.closeDefault = o_.unloadQuestionDefault;
        if (!guard_.mayClose())
            return false;
    } catch (const std::exception& e) {
        errorBox(e, QStringLiteral("Form_Unload"));
    }
    try {
        if (hasCurrentRow() && list_.editPending())
            list_.cancelUpdate();
    } catch (const std::exception&) {
    }
    list_ = db::Recordset();
    // The model has a record set of its own to show, so it is given the empty one as well.
    model_->setRecordset(list_, {});
    mblnNieuw = false;
    autoNew_ = false;
    mblnGeactiveerd = false;
    // With the list closed this blanks the fields and makes the blanks the baseline, so nothing
    // counts as typed any more.
    loadFields();
    afterUnload();
    return true;
}

// The style with the number in parentheses takes precedence over a window's own errorBox function;
// the general box is the last resort.
void ListEditWindow::errorBox(const std::exception& e, const QString& title) const
{
    if (o_.errorStyle == ErrorStyle::DescriptionParenNumber)
        errorBoxParen(e, title);
    else if (o_.errorBox)
        o_.errorBox(e, title);
    else
        ui::showError(title, e);
}

void ListEditWindow::errorBoxParen(const std::exception& e, const QString& title)
{
    // A database error brings its own number along; any other exception is shown with number 0 and
    // its text.
    if (auto* dbe = dynamic_cast<const db::Error*>(&e))
        ui::showErrorCritical(title, *dbe);
    else
        ui::showErrorCritical(title, 0, QString::fromStdString(e.what()));
}

} // namespace ui
