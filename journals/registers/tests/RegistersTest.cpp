#include "Cases.h"
#include "core/Globals.h"

#include <gtest/gtest.h>

namespace {

class FileRegisters : public ::testing::Test {
protected:
    void SetUp() override
    {
        core::resetGlobals();
        file.emplace();
    }
    void TearDown() override
    {
        engine::faults::disarm();
        core::resetGlobals();
    }
    std::optional<testsupport::FileDossier> file;
};

TEST_F(FileRegisters, StockEffect) { registerstest::stockEffect(*file); }
TEST_F(FileRegisters, StoredLines) { registerstest::storedLines(*file); }
TEST_F(FileRegisters, AllOrNothing) { registerstest::allOrNothing(*file); }
TEST_F(FileRegisters, NotLoadedRefuses) { registerstest::notLoadedRefuses(*file); }
TEST_F(FileRegisters, TwoSessionsOnOneArticle) { registerstest::twoSessionsOnOneArticle(*file); }
TEST_F(FileRegisters, Schrappen) { registerstest::schrappen(*file); }

} // namespace
