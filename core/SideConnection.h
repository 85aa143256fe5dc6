#pragma once
#include <QString>

namespace core {

// The connection string of a side database (the VAT filing files, Intrastat, GN8): the file's
// (FileConnectionString) marked so that it is opened only as the plain file of one name standing
// at its name (no link followed), trusting nothing of its schema, and refused, named, when it
// holds views or triggers or is a dossier's database.
QString SideConnectionString(const QString& file);

} // namespace core
