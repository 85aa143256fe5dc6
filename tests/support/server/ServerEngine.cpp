// Linked into the server test programs alone: their dossiers are on the private server.
#include "tests/support/Engines.h"

namespace {

const bool chosen = (testsupport::chooseServer(), true);

} // namespace
