#pragma once
// The open-item list of one customer or supplier, the allocation of a payment over it and
// what the dialog hands back to its caller. Widget-free: the dialogs turn grid events into
// calls of Allocation, and the journals read the outcome through ChosenItems.
//
// The contract with the bank, cash and miscellaneous journals and the suspense matching:
//
//   auto& dlg = ui::sharedForm<FrmKlantenOpenstaandeRekening>();
//   dlg.gs_KlantenID(id);
//   dlg.gs_Saldo(rest);                          // 0 when nothing is to be allocated
//   dlg.LblSaldo->setText(rest ? openitems::SaldoText(rest, decimals) : QString());
//   dlg.CmdToewijzenSaldo->setVisible(...);      // as the caller offers it
//   dlg.mblnExitOnEmpty = ...;
//   ui::showModal(&dlg);
//   const openitems::HandOver& h = dlg.handOver();
//   if (h.mblnKies)
//       for (const openitems::ChosenItem& c : openitems::ChosenItems(h, decimals))
//           ... book c.amount on document c.masterID; it stays open when c.staysOpen ...
//   if (h.mblnKies && h.mblnWachtrekening) ... book the rest as a new advance ...
//
// HandOver::rows holds every listed row with its nine fields by position (Field), the
// chosen rows are HandOver::selection (bookmarks counted from 1, in the order chosen);
// gs_GetRows and gs_SelBookmarks give the same in the array form of the older callers.
#include "core/Money.h"
#include "platform/db/Recordset.h"
#include "platform/db/Value.h"

#include <QString>
#include <QVector>

namespace db {
class Connection;
class Dialect;
}

namespace parties::openitems {

enum class Kind { Klant, Leverancier };

// Positions of the list's fields: grid column and first index of gs_GetRows.
enum Field { Soort = 0, Factuurnr = 1, Datum = 2, Bedrag = 3, Betaald = 4, Te_betalen = 5, Saldo = 6, MasterID = 7, Info = 8 };
constexpr int kFieldCount = 9;

// "VerkoopboekMasterID" / "InkoopboekMasterID".
QString masterKey(Kind k);

// The list's nine fields, empty.
db::Recordset EmptyList(Kind k);
// The list query: the party's documents flagged open, of every journal and year, with the sums
// of their bank and their miscellaneous payments (Null when none), by booking month, kind and
// number. One '?': the party.
QString ListSql(Kind k, const db::Dialect& d);
// The list of the party read on `cnn` into a record set of its own (no amount rounded).
db::Recordset LoadList(db::Connection& cnn, Kind k, qint32 partyID);

// The remaining amount as LblSaldo shows it: an amount with the dossier's decimals
// (core::AmountText), "0,00" when nothing is left.
QString SaldoText(double amount, int decimals);
// LblSaldo reads nothing left to allocate: a text that reads as 0 ("0", "0,00"); an empty one
// (no amount passed) does not.
bool NothingLeft(const QString& lblSaldo);

struct HandOver {
    bool mblnKies = false;
    bool mblnWachtrekening = false;
    QVector<QVector<db::Value>> rows;       // [row][field], in list order
    QVector<int> selection;                 // bookmarks (row + 1) in the order chosen

    // gs_GetRows(field, row): Empty outside the rows.
    db::Value gs_GetRows(int field, int row) const;
    // gs_SelBookmarks: the bookmarks followed by one empty entry.
    QVector<db::Value> gs_SelBookmarks() const;
};

struct ChosenItem {
    int row = 0;                            // index in HandOver::rows
    qint32 masterID = 0;                    // the document key
    QString soort;
    double factuurnr = 0;
    core::Money amount;                     // Te_betalen when set, else Bedrag less Betaald
    bool staysOpen = false;                 // the amount booked is not the whole open amount
};

// Per chosen row, in the order chosen: what the journals book. Rounded to `decimals`.
QVector<ChosenItem> ChosenItems(const HandOver& h, int decimals);

// The user's actions in the dialog over the list `rs` (shared with the grid). Rows are named
// by their bookmark, the position in the list counted from 1.
class Allocation {
public:
    Allocation(db::Recordset rs, double saldo, QString lblSaldo, int decimals);

    const QString& lblSaldo() const { return lbl_; }
    const QVector<int>& selection() const { return selection_; }
    const QVector<int>& gridSelection() const { return grid_; }
    int current() const { return current_; }                // 0 or rowCount()+1: none
    void setCurrent(int bookmark) { current_ = bookmark; }
    int rowCount() const;

    // The open amount of a row (Bedrag less Betaald, empties as 0) and what it counts for:
    // its Te_betalen when set, else the open amount.
    double openAmount(int bookmark) const;
    double rowAmount(int bookmark) const;

    // An edited "Wordt betaald" cell committed: the number rounded, an emptied cell empty again,
    // a text that is no number 0.
    void cellCommitted(int bookmark, const QString& text);
    // The amount typed in a row's "Wordt betaald" runs against its open amount (a payment of a
    // credit note typed as positive, of an invoice as negative): empty when not, else the
    // warning that says so, naming the document and both amounts.
    QString signWarning(int bookmark) const;
    // A click: the grid's selection in the order taken becomes the recorded one, the remaining
    // amount is the operation's less their amounts, and the current row moves one on.
    void click(const QVector<int>& gridSelection);
    // Enter on the current row: it alone is recorded. True when the dialog is to choose
    // (the remaining amount reads "0").
    bool enter();
    // F2 / "Toewijzen saldo": the remaining amount (within the open amount) on the current row.
    // True when it did so and the dialog is to choose.
    bool allocate();

    // The three ways of closing with a choice. Choosing and choosing all refuse an empty list
    // (db::Error 3021) and then leave the hand-over as it was.
    HandOver choose(const HandOver& before) const;
    HandOver chooseAll(const HandOver& before) const;
    HandOver advance(const HandOver& before) const;

private:
    QVector<QVector<db::Value>> copyRows() const;
    db::Value cell(int bookmark, int field) const;

    db::Recordset rs_;
    double saldo_ = 0;
    QString lbl_;
    int decimals_ = 2;
    QVector<int> selection_;
    QVector<int> grid_;
    int current_ = 1;
};

} // namespace parties::openitems
