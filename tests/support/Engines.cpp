#include "tests/support/Engines.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

namespace {

bool& serverChosen()
{
    static bool s = false;
    return s;
}

struct Mark {
    bool server;
    std::string name;
};

// Filled while the program's statics are made, so a function-local object (no order fiasco).
std::vector<Mark>& engineMarks()
{
    static std::vector<Mark> m;
    return m;
}

} // namespace

bool onServer() { return serverChosen(); }

void chooseServer() { serverChosen() = true; }

bool onlyOnEngine(bool onServerAlone, const char* suite, const char* name)
{
    engineMarks().push_back({onServerAlone, std::string(suite) + '.' + name});
    return true;
}

bool leaveOutTheOtherEnginesCases()
{
    std::vector<std::string> names;
    const ::testing::UnitTest& u = *::testing::UnitTest::GetInstance();
    for (int s = 0; s < u.total_test_suite_count(); ++s) {
        const ::testing::TestSuite& suite = *u.GetTestSuite(s);
        for (int t = 0; t < suite.total_test_count(); ++t)
            names.push_back(std::string(suite.name()) + '.' + suite.GetTestInfo(t)->name());
    }
    std::string out;
    bool ok = true;
    for (const Mark& m : engineMarks()) {
        bool found = false;
        for (const std::string& n : names)
            found = found || n == m.name;
        if (!found) {
            std::fprintf(stderr, "VELORA_ONLY_ON_%s(%s) names no case of this program\n", m.server ? "SERVER" : "FILE",
                         m.name.c_str());
            ok = false;
        }
        if (m.server != onServer())
            out += (out.empty() ? "" : ":") + m.name;
    }
    if (!out.empty()) {
        std::string filter = GTEST_FLAG_GET(filter);
        filter += (filter.find('-') == std::string::npos ? "-" : ":") + out;
        GTEST_FLAG_SET(filter, filter);
    }
    return ok;
}

} // namespace testsupport
