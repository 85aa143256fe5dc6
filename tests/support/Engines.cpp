/*
 * Registrations made while statics are initialised collect the sources shared by both engines and
 * the cases marked for one. leaveOutTheOtherEnginesCases() then walks the cases GoogleTest has
 * registered and turns those of the other engine into negative filter patterns. Call it after
 * InitGoogleTest, which parses the filter flag, and before RUN_ALL_TESTS, which applies it.
 */
#include "tests/support/Engines.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace testsupport {

namespace {

struct Mark {
    bool server;
    std::string name;
};

// Filled while the program's statics are made, so function-local objects (no order fiasco).
std::vector<Mark>& engineMarks()
{
    static std::vector<Mark> m;
    return m;
}

std::set<std::string>& sharedSources()
{
    static std::set<std::string> s;
    return s;
}

} // namespace

bool onServer()
{
    // Read once, at the first call; unset or any value but "server" means a file run.
    static const bool server = [] {
        const char* e = std::getenv("VELORA_TEST_ENGINE");
        return e && std::strcmp(e, "server") == 0;
    }();
    return server;
}

bool onBothEngines(const char* file)
{
    sharedSources().insert(file);
    return true;
}

bool onlyOnEngine(bool onServerAlone, const char* suite, const char* name)
{
    engineMarks().push_back({onServerAlone, std::string(suite) + '.' + name});
    return true;
}

bool leaveOutTheOtherEnginesCases()
{
    std::set<std::string> names;
    std::string out;
    const auto leaveOut = [&out](const std::string& name) { out += (out.empty() ? "" : ":") + name; };
    const ::testing::UnitTest& u = *::testing::UnitTest::GetInstance();
    for (int s = 0; s < u.total_test_suite_count(); ++s) {
        const ::testing::TestSuite& suite = *u.GetTestSuite(s);
        for (int t = 0; t < suite.total_test_count(); ++t) {
            const ::testing::TestInfo& info = *suite.GetTestInfo(t);
            const std::string name = std::string(suite.name()) + '.' + info.name();
            names.insert(name);
            const std::string file = info.file();
            const std::size_t tests = file.find("/tests/");
            // Searching from "/tests/" onwards keeps a pg folder higher up from counting:
            // /pg/src/tests/a.cpp is not server-only, /src/tests/pg/a.cpp is.
            const bool serverAlone = tests != std::string::npos && file.find("/pg/", tests) != std::string::npos;
            // The pg folder outranks a shared registration, which is matched on the exact path
            // text.
            if (serverAlone ? !onServer() : onServer() && !sharedSources().count(file))
                leaveOut(name);
        }
    }
    bool ok = true;
    for (const Mark& m : engineMarks()) {
        if (!names.count(m.name)) {
            std::fprintf(stderr, "VELORA_ONLY_ON_%s(%s) names no case of this program\n", m.server ? "SERVER" : "FILE",
                         m.name.c_str());
            ok = false;
        }
        // A mark can only take a case out, not bring back one left out above.
        if (m.server != onServer())
            leaveOut(m.name);
    }
    if (!out.empty()) {
        std::string filter = GTEST_FLAG_GET(filter);
        // One '-' starts all negative patterns: "A.*" becomes "A.*-A.x", but "A.*-A.y" becomes
        // "A.*-A.y:A.x".
        filter += (filter.find('-') == std::string::npos ? "-" : ":") + out;
        GTEST_FLAG_SET(filter, filter);
    }
    return ok;
}

} // namespace testsupport
