#pragma once
// What the user calls a row of each dossier table, for the refusals of the layout's relations
// (db::setRowNames). Installed with the first connection the program opens.
namespace core {

void InstallRowNames();

} // namespace core
