#pragma once
#include "platform/report/Definition.h"

namespace reportdefs {

// The year's customers without a country code or VAT number, by name: one line each with the
// name, customer number, telephone, country code and VAT number under a heading with the
// dossier name. Text object "Dossiernaam"; unbound fields "Naam", "Refnr", "Telefoonnr",
// "ISOcode", "BTWnr".
report::Definition crBTWlistingOntbrekendeBTWnummers();

// The intra-community listing's customers without a country code or VAT number, in the
// order handed over: name, telephone, country code and VAT number. Unbound fields "Naam",
// "Telefoonnr", "ISOcode", "BTWnr".
report::Definition crKwartaallisting_Ontbrekende_BTWnrs();

} // namespace reportdefs
