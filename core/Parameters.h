#pragma once
// The dossier's parameters row (ParametersBoekhouding, key 1) and its preferred currency,
// loaded into core::g when a dossier is opened.
namespace core {

// Copies the defaults and switches of row 1 (with the codes and numbers of the rows they
// refer to) into core::g. Shows nothing; a step that fails leaves its variable as it was.
void GlobalsKasmeer();

// gstrMunt, gdblKoers, gintDecimalen, glngMuntenID from the Munten row whose Voorkeur is
// true; without one: "", 1, 2, 0. Errors: message titled "gCurrentMunt".
void gCurrentMunt();

} // namespace core
