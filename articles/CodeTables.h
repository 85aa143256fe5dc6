#pragma once
// The article area's small tables: what still names a row (a delete is refused then), the
// deletes that take their dependent rows along, and the save of a discount group with the
// discount-table rows a new group gets. Each write is one transaction on the caller's connection.
#include "platform/db/Value.h"

#include <QString>

namespace db { class Connection; }

namespace articles {

bool MagazijnInGebruik(db::Connection& c, const db::Value& magazijnenID);
bool ArtikelsGroepInGebruik(db::Connection& c, const db::Value& artikelsGroepenID);
// Articles or groups name the code, or prices and discounts name one of its steps.
bool QuantumkortingInGebruik(db::Connection& c, const db::Value& quantumkortingenID);
bool QuantumstapInGebruik(db::Connection& c, const db::Value& quantumkortingenTabelID);
// Customers, prices or group discounts name the discount group.
bool KortingsgroepInGebruik(db::Connection& c, const db::Value& kortingsGroepenID);

// The code with its steps.
void DeleteQuantumkorting(db::Connection& c, const db::Value& quantumkortingenID);
// The discount group with its discount-table rows.
void DeleteKortingsgroep(db::Connection& c, const db::Value& kortingsGroepenID);

// Writes the group (code in upper case); a new group also gets one discount-table row for
// each pair of article and article group the table holds. Returns the group's key.
db::Value SaveKortingsgroep(db::Connection& c, bool isNew, const db::Value& key, const QString& code,
                            const QString& omschrijving);

// Writes a step; Korting empty is 0. Returns the step's key.
db::Value SaveQuantumstap(db::Connection& c, bool isNew, const db::Value& key, const db::Value& quantumkortingenID,
                          double aantal, double korting);

} // namespace articles
