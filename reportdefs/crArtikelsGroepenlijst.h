#pragma once
#include "platform/report/Definition.h"

namespace reportdefs {

// The article groups: one line per group with its code and description under a heading with
// the dossier name. Text object "Dossiernaam"; unbound fields "Groep" and "Omschrijving".
report::Definition crArtikelsGroepenlijst();

} // namespace reportdefs
