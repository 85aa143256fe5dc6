#pragma once
// The engine a test program's dossiers are on. A module has one test program; ctest runs it as
// <module> on file dossiers and as <module>_pg on server dossiers (VELORA_TEST_ENGINE=server).
// Which cases each run holds follows from where they are written:
//   - a source in a pg/ folder of the tests (tests/pg/, tests/schema/pg/) belongs to the server
//     run alone;
//   - a source (or header) with VELORA_ON_BOTH_ENGINES(); at file scope runs in both;
//   - any other source belongs to the file run alone.
// A case of a source on both engines that belongs to one of them is marked just before it:
//
//   VELORA_ONLY_ON_FILE(Labels, Ean13);
//   TEST(Labels, Ean13) { ... }
//
// The test main() leaves the other engine's cases out of the run (a negative --gtest_filter),
// so they are neither run nor listed there.
namespace testsupport {

// True in a server run (VELORA_TEST_ENGINE=server): EngineDossier and the shared fixtures make
// server dossiers.
bool onServer();

// Registers the source `file` (its __FILE__) as one whose cases run on both engines; returns true.
bool onBothEngines(const char* file);
// Marks "Suite.Name" as a case of one engine alone (see above); returns true.
bool onlyOnEngine(bool server, const char* suite, const char* name);
// Adds the other engine's cases to the running program's filter. False, having said why on
// stderr, when a mark names no case of the program (a renamed case whose mark was left behind).
bool leaveOutTheOtherEnginesCases();

} // namespace testsupport

#define VELORA_ENGINE_CAT2_(a, b) a##b
#define VELORA_ENGINE_CAT_(a, b) VELORA_ENGINE_CAT2_(a, b)
#define VELORA_ON_BOTH_ENGINES()                                                                              \
    [[maybe_unused]] static const bool VELORA_ENGINE_CAT_(veloraOnBothEngines_, __COUNTER__) =                \
        ::testsupport::onBothEngines(__FILE__)
#define VELORA_ONLY_ON_ENGINE_(server, suite, name)                                                           \
    [[maybe_unused]] static const bool VELORA_ENGINE_CAT_(veloraOnlyOnEngine_, __COUNTER__) =                 \
        ::testsupport::onlyOnEngine(server, #suite, #name)
#define VELORA_ONLY_ON_FILE(suite, name) VELORA_ONLY_ON_ENGINE_(false, suite, name)
#define VELORA_ONLY_ON_SERVER(suite, name) VELORA_ONLY_ON_ENGINE_(true, suite, name)
