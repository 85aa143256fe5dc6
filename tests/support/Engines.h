#pragma once
// The engine a test program's dossiers are on. A source shared by both engines is compiled
// once and linked into the module's file test program and its server test program; the server
// programs link velora_testsupport_server, which chooses the server before main() runs.
//
// A case of a shared source that belongs to one engine alone is marked just before it:
//
//   VELORA_ONLY_ON_FILE(Labels, Ean13);
//   TEST(Labels, Ean13) { ... }
//
// The test main() leaves such a case out of the other engine's program (a negative
// --gtest_filter), so it is neither run nor listed there.
namespace testsupport {

// True in a server test program: EngineDossier and the shared fixtures make server dossiers.
bool onServer();
// Called once, before main(), by the server programs' own object (velora_testsupport_server).
void chooseServer();

// Marks "Suite.Name" as a case of one engine alone (see above); returns true.
bool onlyOnEngine(bool server, const char* suite, const char* name);
// Adds the other engine's cases to the running program's filter. False, having said why on
// stderr, when a mark names no case of the program (a renamed case whose mark was left behind).
bool leaveOutTheOtherEnginesCases();

} // namespace testsupport

#define VELORA_ENGINE_CAT2_(a, b) a##b
#define VELORA_ENGINE_CAT_(a, b) VELORA_ENGINE_CAT2_(a, b)
#define VELORA_ONLY_ON_ENGINE_(server, suite, name)                                                           \
    [[maybe_unused]] static const bool VELORA_ENGINE_CAT_(veloraOnlyOnEngine_, __COUNTER__) =                 \
        ::testsupport::onlyOnEngine(server, #suite, #name)
#define VELORA_ONLY_ON_FILE(suite, name) VELORA_ONLY_ON_ENGINE_(false, suite, name)
#define VELORA_ONLY_ON_SERVER(suite, name) VELORA_ONLY_ON_ENGINE_(true, suite, name)
