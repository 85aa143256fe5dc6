#pragma once
// The ordered upgrade steps of a dossier database. Each step brings what the layout model
// records under its name (tables with their indexes, columns, indexes, relations, stored
// queries, seed rows) into the database when missing, and does its own data work; so a
// rerun changes nothing and a broken run is completed by the next one. A step is one
// transaction: a column and its fill come together, and a step that stops anywhere leaves
// the dossier as it found it. The steps show nothing; their failures reach the caller.
//
//   db::Connection c = core::OpenDossier();
//   upgrade::RunResult r = upgrade::runSteps(c);
//   if (!r.ok()) ... r.failures
#include <QString>
#include <QStringList>
#include <QVector>
#include <exception>
#include <functional>
#include <limits>

namespace db {
class Connection;
}

namespace upgrade {

class StepRun;

struct Step {
    int number = 0;                 // place in the run; 0 for the account relink
    QString name;
    bool boxOnFailure = false;      // the caller shows a failure in a box titled with the name
    void (*run)(StepRun&) = nullptr;  // nullptr: the place is kept for a later step
    bool fileOnly = true;           // false: the step also serves a server dossier
    QString title;                  // the box's title when it is not the name
};

// Every place of the run, in order (the account relink after the reminder-status step).
const QVector<Step>& steps();
const Step* findStep(const QString& name);

struct StepFailure {
    QString step;
    QString message;                // "number:description"
    int number = 0;
    QString description;
    bool box = false;               // the step's failure is shown in a box of its own
    QString title;                  // that box's title

    static StepFailure of(const QString& step, const std::exception& e, bool box = false);
};

struct RunResult {
    QVector<StepFailure> failures;
    QStringList notes;              // what a step leaves for the user (parties named)
    bool ok() const { return failures.isEmpty(); }
};

// Runs the steps from `first` to `last` (by place; by default to the end) on the dossier
// connection `c`, in one transaction; a failing step is recorded, leaves nothing behind, and
// the run goes on.
RunResult runSteps(db::Connection& c, int first = 1, int last = std::numeric_limits<int>::max());

// Runs one step, in a transaction of its own (a savepoint inside the caller's); throws
// db::Error on its failure.
void runStep(const QString& name, db::Connection& c, RunResult* notes = nullptr);

// Tests make a step fail at one of its points ("data", "widen", "createTable"): the hook
// gets the step's name and the point, and throws. An empty function removes it.
void setStepFault(std::function<void(const QString& step, const QString& point)> hook);
void stepFaultAt(const QString& step, const QString& point);

// The relations of the clean-up command. Neither runs inside a transaction.
// The sales documents' relation to the bank and cash lines loses its cascade.
void RelatiesFacturatie(db::Connection& c);
// The bank and cash operations get their key and the cascading relation to their lines.
void CreateFinancieelSubMasterPrimaryKey(db::Connection& c);

} // namespace upgrade
