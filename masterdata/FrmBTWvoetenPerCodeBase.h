#pragma once
// What the sales and purchase rate-row windows share: lookup fields with a hidden key
// label, a check on leaving and a pick dialog (F6 or Enter), the VAT-account checks, the
// masked valid-from date, and the load on the first activation only.
#include "masterdata/CodeTable.h"
#include "masterdata/Uses.h"

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace masterdata {

class FrmBTWvoetenPerCodeBase : public CodeTable {
    Q_OBJECT
public:
    QLineEdit* TxtGeldigheidsdatum = nullptr;

    // F6 or Enter without Shift, Ctrl or Alt in a lookup field opens its pick dialog; the
    // focus stays in the field. `focus` null: the window's focus widget.
    bool Form_KeyDown(int key, Qt::KeyboardModifiers mods, QWidget* focus = nullptr);
    // Whether the field's text changed since it last received the focus.
    bool lookupChanged(QLineEdit* field) const;

protected:
    explicit FrmBTWvoetenPerCodeBase(QWidget* parent = nullptr);

    struct Lookup {
        QLineEdit* field = nullptr;
        QLabel* label = nullptr;
        QPushButton* button = nullptr;
        bool always = false;                // checked on every exit (the account fields)
        bool changed = false;
        std::function<bool()> check;
        std::function<void()> pick;
    };
    // Registers a lookup: its Validate runs `check` (when changed, or always), its button
    // and F6/Enter run `pick`.
    void addLookup(QLineEdit* field, QLabel* label, QPushButton* button, std::function<bool()> check,
                   std::function<void()> pick, bool always);
    // The save's first check: every lookup whose text changed (and every non-empty account
    // field) is looked up again, so the keys written follow what the fields show.
    FieldCheck lookupsCheck();

    // Lookup checks; false keeps the focus. On a failure the key label is emptied.
    bool checkCode(QLineEdit* field, QLabel* label, bool sales, const QString& title, const QString& errorTitle);
    bool checkSysteem(QLineEdit* field, QLabel* label, const QString& title, const QString& errorTitle);
    bool checkRate(QLineEdit* field, QLabel* label, const QString& errorTitle);
    bool checkAccount(QLineEdit* field, QLabel* label, const QString& prefix, const QString& title,
                      const QString& errorTitle);
    // Pick dialogs: a returned key fills the label and the field; 0 changes nothing.
    void pickRate(QLineEdit* field, QLabel* label);
    void pickAccount(QLineEdit* field, QLabel* label, const std::function<bool()>& check);

    // The valid-from date as typed (invalid when it is none).
    QDate typedDate() const;

    // The save's checks of both rate-row windows, in order: the look-ups, code, rate,
    // description, valid-from date, and no other row of the code on that date. `sameDateExists`
    // asks the database for such a row, leaving out the row's own key (Null for a new row).
    using SameDateExists = std::function<bool(db::Connection& c, const db::Value& code, const db::Value& ownKey)>;
    QVector<FieldCheck> rateRowChecks(QLabel* codeKey, QLabel* rateKey, QLineEdit* description,
                                      const QString& keyField, SameDateExists sameDateExists);

    // The delete's refusal of the current rate row (key `keyField`) that `users` name; empty when none does.
    QString rateRowRefusal(db::Connection& c, const QVector<Naming>& users, const QString& keyField);

    void afterRowShown() override;

    QVector<Lookup> lookups_;
};

} // namespace masterdata
