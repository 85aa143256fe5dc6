#pragma once
// The start on a server dossier: the login and the database checked once, each problem said
// once in words, before anything reads the dossier.

namespace shell {

// Checks the server database of the settings (core::g.gstrConnectionSQL). A refused login
// says so and asks the password again ("Login SQL", three rounds at most); an empty database
// offers to make the layout from velora_server.sql; a missing or foreign database and an
// unreachable server are named; so are tables the settings' role may not use (the start ends)
// and a layout older than the program (`olderLayout` is set, the start goes on so that the
// update can be run). True when the dossier can be read (the user registered then, when the
// settings' look-up could not); false ends the start.
bool ServerLogin(bool* olderLayout = nullptr);

} // namespace shell
