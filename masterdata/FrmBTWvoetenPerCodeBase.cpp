/*
 * Turns what the user types in a VAT rate row into database keys, each kept in a label beside its
 * field. A registered lookup couples a field with a check and a pick dialog: leaving the field
 * runs the check, the button or F6/Enter runs the pick, and the save repeats the checks through
 * lookupsCheck. The changed flag in lookups_ ties these together: a new text sets it, receiving
 * the focus clears it, and showing a row sets it for every lookup. The save's code and rate checks
 * read the key labels, so the lookups must run first.
 */
#include "masterdata/FrmBTWvoetenPerCodeBase.h"

#include "core/Checks.h"
#include "core/Globals.h"
#include "core/Regional.h"
#include "core/VatCodes.h"
#include "masterdata/BTW.h"
#include "masterdata/FrmBTWvoeten.h"
#include "masterdata/FrmRekeningen.h"
#include "masterdata/VatPick.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace masterdata {

namespace {

// Receiving the focus clears a lookup field's changed flag.
class FocusInFilter : public QObject {
public:
    FocusInFilter(QObject* parent, std::function<void()> onFocusIn) : QObject(parent), f_(std::move(onFocusIn)) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::FocusIn)
            f_();
        // False passes the event on, so the field still handles its own focus change.
        return false;
    }

private:
    std::function<void()> f_;
};

const QString kNietGedefinieerd = QStringLiteral("Niet gedefinieerd");

} // namespace

FrmBTWvoetenPerCodeBase::FrmBTWvoetenPerCodeBase(QWidget* parent) : CodeTable(parent)
{
    ui::onKey(this, [this](int key, Qt::KeyboardModifiers mods) {
        Form_KeyDown(key, mods);
        return false;                       // the key goes on to the control
    });
}

// The lambdas hold the lookup's index and not a reference, because a later append may move the
// vector's storage; an entry must therefore keep its place in lookups_. textChanged also fires
// when code sets a different text, so a pick or a change to upper case marks the field as changed
// too.
void FrmBTWvoetenPerCodeBase::addLookup(QLineEdit* field, QLabel* label, QPushButton* button,
                                        std::function<bool()> check, std::function<void()> pick, bool always)
{
    Lookup l;
    l.field = field;
    l.label = label;
    l.button = button;
    l.always = always;
    l.check = std::move(check);
    l.pick = std::move(pick);
    lookups_.append(l);
    const int i = lookups_.size() - 1;
    connect(field, &QLineEdit::textChanged, this, [this, i] { lookups_[i].changed = true; });
    // The field is the filter's parent and deletes it along with itself.
    field->installEventFilter(new FocusInFilter(field, [this, i] { lookups_[i].changed = false; }));
    ui::onValidate(field, [this, i] {
        const Lookup& l = lookups_[i];
        // Passing through an unchanged field costs no database lookup and repeats no message.
        if (!l.always && !l.changed)
            return true;
        return l.check();
    });
    if (button)
        connect(button, &QPushButton::clicked, this, [this, i] { lookups_[i].pick(); });
}

bool FrmBTWvoetenPerCodeBase::lookupChanged(QLineEdit* field) const
{
    for (const Lookup& l : lookups_)
        if (l.field == field)
            return l.changed;
    // A field that was never registered counts as unchanged.
    return false;
}

bool FrmBTWvoetenPerCodeBase::Form_KeyDown(int key, Qt::KeyboardModifiers mods, QWidget* focus)
{
    // The keypad modifier is not in this mask, so Enter on the numeric keypad opens the dialog
    // too.
    if (mods & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
        return false;
    if (key != Qt::Key_F6 && key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    if (!focus)
        focus = QApplication::focusWidget();
    for (const Lookup& l : lookups_) {
        if (l.field == focus) {
            // Calling a copy keeps the function alive even if lookups_ changes while the dialog is
            // open.
            auto pick = l.pick;
            pick();
            return true;
        }
    }
    return false;
}

// The result carries no message of its own, since a refusing check has already shown its box.
FieldCheck FrmBTWvoetenPerCodeBase::lookupsCheck()
{
    return {[this] {
                bool ok = true;
                for (int i = 0; i < lookups_.size(); ++i) {
                    const Lookup& l = lookups_[i];
                    if ((l.always && !l.field->text().isEmpty()) || l.changed)
                        ok = lookups_[i].check() && ok;
                }
                return ok;
            },
            QString()};
}

void FrmBTWvoetenPerCodeBase::afterRowShown()
{
    // Showing another row changes the texts: that counts as a change of each lookup field.
    for (Lookup& l : lookups_)
        l.changed = true;
}

// An empty field passes and empties the key label; that a code is required is decided at the save,
// by rateRowChecks. Only an unknown code holds the focus.
bool FrmBTWvoetenPerCodeBase::checkCode(QLineEdit* field, QLabel* label, bool sales, const QString& title,
                                        const QString& errorTitle)
{
    const QString t = field->text();
    if (t.isEmpty()) {
        label->clear();
        return true;
    }
    field->setText(t.toUpper());
    qint32 key = 0;
    try {
        db::Connection c = openConnection();
        // No match becomes 0, so this check relies on 0 not being the key of a real row.
        key = (sales ? core::findBTWcodeVerkoop(c, t) : core::findBTWcodeInkoop(c, t)).value_or(0);
    } catch (const std::exception& e) {
        errorBox(e, errorTitle);
        return true;
    }
    if (key == 0) {
        label->clear();
        ui::msgBox(kNietGedefinieerd, ui::Buttons::OK, ui::Icon::Critical, title);
        return false;
    }
    label->setText(QString::number(key));
    return true;
}

// Follows the same course as checkCode, but with a single lookup, as systems are not split here
// into sales and purchase.
bool FrmBTWvoetenPerCodeBase::checkSysteem(QLineEdit* field, QLabel* label, const QString& title,
                                           const QString& errorTitle)
{
    const QString t = field->text();
    if (t.isEmpty()) {
        label->clear();
        return true;
    }
    field->setText(t.toUpper());
    qint32 key = 0;
    try {
        db::Connection c = openConnection();
        key = core::findBTWsysteem(c, t).value_or(0);
    } catch (const std::exception& e) {
        errorBox(e, errorTitle);
        return true;
    }
    if (key == 0) {
        label->clear();
        ui::msgBox(kNietGedefinieerd, ui::Buttons::OK, ui::Icon::Critical, title);
        return false;
    }
    label->setText(QString::number(key));
    return true;
}

// A rate text that is no number names no rate: it is refused, not taken as 0 %.
bool FrmBTWvoetenPerCodeBase::checkRate(QLineEdit* field, QLabel* label, const QString& errorTitle)
{
    const QString t = field->text();
    if (t.isEmpty()) {
        label->clear();
        return true;
    }
    qint32 key = 0;
    // Text such as "abc" gives no rate, so key stays 0 without a connection being opened and the
    // text is refused like an unknown rate. "0" is a number and is looked up as the rate 0.
    const auto rate = ParseBTWvoet(t);
    if (rate) {
        try {
            db::Connection c = openConnection();
            key = findBTWvoet(c, *rate);
        } catch (const std::exception& e) {
            errorBox(e, errorTitle);
            return true;
        }
    }
    if (key == 0) {
        label->clear();
        ui::msgBox(kNietGedefinieerd, ui::Buttons::OK, ui::Icon::Critical, QStringLiteral("BTW-voet"));
        return false;
    }
    label->setText(QString::number(key));
    return true;
}

// checkVatAccount judges the text; this method turns the verdict into label, message and focus. A
// wrong start leaves the typed text as it is, while the last two cases put the number from the
// result in the field. A key reaches the label only when the account is found.
bool FrmBTWvoetenPerCodeBase::checkAccount(QLineEdit* field, QLabel* label, const QString& prefix,
                                           const QString& title, const QString& errorTitle)
{
    AccountCheck r;
    try {
        db::Connection c = openConnection();
        r = checkVatAccount(c, field->text(), prefix, core::g.gintLengteRekeningnr);
    } catch (const std::exception& e) {
        errorBox(e, errorTitle);
        return true;
    }
    switch (r.result) {
    case AccountCheck::Empty:
        label->clear();
        return true;
    case AccountCheck::WrongStart:
        label->clear();
        ui::msgBox(wrongStartMessage(prefix), ui::Buttons::OK, ui::Icon::Critical, title);
        return false;
    case AccountCheck::NotFound:
        field->setText(r.number);
        label->clear();
        ui::msgBox(QStringLiteral("Niet gedefinieerd"), ui::Buttons::OK, ui::Icon::Critical, title);
        return false;
    case AccountCheck::Found:
        field->setText(r.number);
        label->setText(QString::number(r.key));
        return true;
    }
    return true;
}

// A cancelled dialog leaves label and field as they were. Putting a different rate in the field
// marks the lookup as changed, so its text is looked up again on leaving or saving.
void FrmBTWvoetenPerCodeBase::pickRate(QLineEdit* field, QLabel* label)
{
    const std::optional<VatRateChoice> p = pickVatRate();
    if (!p)
        return;
    label->setText(QString::number(p->BTWvoetenID));
    field->setText(btwVoetText(p->BTWvoet));
}

// The call below names the namespace because this method hides the free function of the same name.
// As the dialog does not limit the choice, the field's own check runs afterwards; a refused
// account returns the focus to the field.
void FrmBTWvoetenPerCodeBase::pickAccount(QLineEdit* field, QLabel* label, const std::function<bool()>& check)
{
    // Every account may be chosen here.
    const std::optional<AccountChoice> a = masterdata::pickAccount({field->text()});
    if (!a)
        return;
    label->setText(QString::number(a->RekeningenID));
    field->setText(a->Rekeningnr);
    if (!check())
        field->setFocus(Qt::OtherFocusReason);
}

QDate FrmBTWvoetenPerCodeBase::typedDate() const
{
    return core::ToDate(db::Value(TxtGeldigheidsdatum->text()));
}

// Code, rate and date come from the list row and not from the edit fields, so the message names
// the row as listed, whatever has been typed since.
QString FrmBTWvoetenPerCodeBase::rateRowRefusal(db::Connection& c, const QVector<Naming>& users, const QString& keyField)
{
    const QString uses = namedBy(c, users, listValue(keyField));
    if (uses.isEmpty())
        return {};
    const db::Value rate = listValue(QStringLiteral("BTWvoet"));
    const QDate from = listValue(QStringLiteral("Geldigheidsdatum")).toDate();
    // This form of arg fills the three places in one pass, so a code that itself contains "%2" is
    // not filled in again.
    return inUseRefusal(QStringLiteral("BTW-tarief %1 (%2 %) van %3")
                            .arg(listValue(QStringLiteral("BTWcode")).toString().trimmed(),
                                 rate.isNullOrEmpty() ? QString() : btwVoetText(rate.toDouble()), from.toString(QStringLiteral("dd-MM-yyyy"))),
                        uses, true);
}

// The checks hold pointers to the labels and fields and read them when they run, so the code and
// rate checks see the keys that lookupsCheck has just refreshed. Moving lookupsCheck down would
// let them judge old keys.
QVector<FieldCheck> FrmBTWvoetenPerCodeBase::rateRowChecks(QLabel* codeKey, QLabel* rateKey, QLineEdit* description,
                                                           const QString& keyField, SameDateExists sameDateExists)
{
    return {
        lookupsCheck(),
        {[codeKey] { return core::Check_Long(db::Value(codeKey->text())); }, QStringLiteral("BTW-code: niet leeg")},
        {[rateKey] { return core::Check_Long(db::Value(rateKey->text())); }, QStringLiteral("BTW-voet: niet leeg")},
        {[description] {
             QString t = description->text();
             return core::Check_Text(t);
         },
         QStringLiteral("Omschrijving: niet leeg")},
        {[this] { return typedDate().isValid(); }, QStringLiteral("Geldigheidsdatum: niet leeg")},
        // A booking must find one row valid on its date.
        {[this, codeKey, sameDateExists] {
             const db::Value code = fieldValue(codeKey);
             // A missing code or date has its own check above; passing here avoids a second
             // message for the same gap.
             if (code.isNullOrEmpty() || !typedDate().isValid())
                 return true;
             return askDatabase([&](db::Connection& c) { return !sameDateExists(c, code, checkedKey()); },
                                [](const std::exception&) { return true; });   // the save reports the database
         },
         kDubbeleGeldigheidsdatum, ui::Icon::Information, QStringLiteral("Opslaan"), true},
    };
}

} // namespace masterdata
