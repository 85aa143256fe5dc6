#pragma once
// A scratch table of a run in the work database, on the run's own work connection: a
// temporary table that only that connection sees and that ends with it (SQLite TEMP on the
// work file, a temporary table of the work server session), or a kept table of a given name
// that stays after the run (listing mode). The payment run and the account printouts share it.
#include "platform/db/Connection.h"

#include <QString>
#include <QVector>

namespace payments {

struct ScratchColumn {
    QString name;
    QString fileType;                       // SQLite column type
    QString serverType;                     // PostgreSQL column type
};

class ScratchTable {
public:
    enum class Kind { Temporary, Kept };

    // Opens the work connection (the file is created when missing) and creates the table with an
    // ID counter column first and the indexes, each on one column. A kept table that already
    // exists is used as it is.
    ScratchTable(const QString& workConnection, Kind kind, const QString& keptName,
                 const QVector<ScratchColumn>& columns, const QStringList& indexes);
    ~ScratchTable();
    ScratchTable(const ScratchTable&) = delete;
    ScratchTable& operator=(const ScratchTable&) = delete;

    db::Connection& connection() { return cnn_; }
    const QString& name() const { return name_; }
    Kind kind() const { return kind_; }

private:
    db::Connection cnn_;
    QString name_;
    Kind kind_;
};

} // namespace payments
