#pragma once
// The grid of quantity steps per customer discount group, with its group list and its save
// button: the article window's net prices and the article-group window's discounts, one
// component configured twice. Edits live in the grid until saved; another group (or another
// owner, through pendingEdits()) over unsaved edits asks first.
#include "articles/QuantumRijen.h"

#include <QWidget>
#include <functional>

class QComboBox;
class QPushButton;
class QTableWidget;

namespace articles {

class QuantumPanel : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QuantumTabel table;
        QString saveCaption;                // "&Opslaan Quantumprijzen"
        QString valueCaption;               // the grid's value column
        bool copyQuestion = false;          // an empty group may take the rows of the group shown before
        QString notSavedMessage;            // the owner is new: "Sla eerst het artikel op"
        QString notSavedTitle;
        QString saveTitle;                  // error box of the save
        std::function<db::Value()> owner;   // the owner's key; Empty while it is new
        std::function<void(db::Connection&)> beforeSave;   // in the save's transaction (the group's own code)
    };
    explicit QuantumPanel(const Options& o, QWidget* parent = nullptr);

    QComboBox* LstKortingsgroepen = nullptr;
    QTableWidget* grdQuantumPrijzen = nullptr;
    QPushButton* CmdOpslaan = nullptr;

    // Fills the discount-group list (by key, the first selected); loads nothing.
    void fillGroups(db::Connection& c);
    // Loads the rows of the owner and the selected group; `groupChosen` when the user picked it.
    void load(bool groupChosen = false);
    // The rows as the grid holds them.
    QVector<QuantumRij> rows() const;
    bool save();
    // The grid becomes the steps of a code (in memory until saved).
    void fillFromCode(const db::Value& quantumkortingenID);
    bool pendingEdits() const { return dirty_; }
    void dropEdits() { dirty_ = false; }
    bool selectGroup(int index);            // as the user picks a group; false when the user stayed

private:
    void show(const QVector<QuantumRij>& rows);
    db::Value selectedGroup() const;

    Options o_;
    QVector<QuantumRij> rows_;
    QString shownGroup_;                    // the group whose rows the grid holds
    bool dirty_ = false;
    bool showing_ = false;
};

} // namespace articles
