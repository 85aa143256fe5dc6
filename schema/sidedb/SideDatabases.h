#pragma once
// The side databases of the installation: "BTWaangifte.mdb", "BTWlisting.mdb" and
// "BTWintralisting.mdb" in the data folder (one set for every dossier, file and server alike)
// and "Intrastat.mdb" in the dossier's folder. Their layouts are models like the dossier's;
// Ensure brings each file to its model: a missing file is created, a half-made one
// completed and an outdated one migrated in place in one transaction, keeping every row.
// Nothing is ever deleted; a file that cannot be brought up is left as it was and named.
//
//   sidedb::Outcome o = sidedb::CreateIntervat(core::g.gstrPath);
//   if (!o.ok()) ui::msgBox(o.message(), ...);
#include "platform/schema/Layout.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace sidedb {

// The layout of one side database file.
struct FileModel {
    QString fileName;                       // "BTWaangifte.mdb"
    QVector<schema::Table> tables;          // in creation order
    QVector<schema::Relation> relations;
};

const FileModel& btwAangifteModel();
const FileModel& btwListingModel();
const FileModel& btwIntralistingModel();
const FileModel& intrastatModel();
// The three VAT filing files, in their order.
QVector<const FileModel*> intervatModels();

struct Problem {
    QString file;                           // full name
    QString error;                          // number ":" description
};

struct Outcome {
    QVector<Problem> problems;
    QStringList created, migrated;          // full names
    bool ok() const { return problems.isEmpty(); }
    // One line per file that is not in its layout: the file and the error.
    QString message() const;
};

// What a file lacks against its model ("" when it has the current layout).
QString Difference(const QString& path, const FileModel& m);

// Brings one file to its model (see above).
void Ensure(const QString& path, const FileModel& m, Outcome& out);

// core::DossierFolder(), kept under this name for the side databases' callers.
QString DossierFolder();

// The three VAT filing files of the data folder.
Outcome CreateIntervat(const QString& dataFolder);
// The user column of the return and listing tables: the same bringing up, so a file the
// first call could not reach is tried again.
Outcome UpdateIntervat(const QString& dataFolder);
// "Intrastat.mdb" of the dossier's folder.
Outcome CreateIntrastat(const QString& dossierFolder);

} // namespace sidedb
