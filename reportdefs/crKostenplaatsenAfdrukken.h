#pragma once
#include "platform/report/Definition.h"

namespace reportdefs {

// The cost centres: one line per cost centre with its code and description under a heading
// with the dossier name. Text object "Dossiernaam"; unbound fields "Kostenplaatscode" and
// "Omschrijving".
report::Definition crKostenplaatsenAfdrukken();

} // namespace reportdefs
