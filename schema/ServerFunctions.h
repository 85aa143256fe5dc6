#pragma once
// The PostgreSQL script that creates schema dbo and the functions the views and the
// forms' SQL call on a server dossier (the file engine's built-ins, with their rules
// for Null, empty text and out-of-range positions).
#include <QString>

namespace schema {

QString serverFunctionsScript();

} // namespace schema
