#pragma once
// The goods-code database "GN8.mdb" in the data folder, shared by every dossier.
#include "platform/db/Connection.h"

#include <QString>

namespace masterdata {

// Creates the file and its table GN8 (Code, Omschrijving, Eenheid) when they are missing.
// Throws db::Error when the file cannot be made or opened.
void EnsureGN8Database(const QString& connectionString);

// The list of the window, in code order so that positioning by a start text lands right.
QString ListSqlGN8();

} // namespace masterdata
