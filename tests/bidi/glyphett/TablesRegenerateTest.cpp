// The committed tables are what the generator makes from the database files.
// Needs python3, node and the version-3.0 npm package (set
// VORLA_UCD30_PACKAGE to its folder); skipped when any is missing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "support/TempDir.h"

namespace {

constexpr int kInputsMissing = 77;

TEST(CharTablesGenerator, RegeneratesTheCommittedTables) {
    const std::string dir = VORLA_GLYPHETT_SOURCE_DIR;
    vorla::test::TempDir temp;
    const std::string log = (temp.path() / "generator.log").string();
    const std::string command = "python3 '" + dir + "/gen/make_tables.py' --check '" + dir +
                                "/CharTables.cpp' >'" + log + "' 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_NE(status, -1);
    // std::system returns the shell's wait status; the exit code sits in bits 8..15.
    const int code = (status >> 8) & 0xFF;
    if (code == kInputsMissing || code == 127) {
        GTEST_SKIP() << "generator inputs missing (python3, node or the version-3.0 npm package)";
    }
    std::ifstream in(log);
    std::stringstream output;
    output << in.rdbuf();
    EXPECT_EQ(code, 0) << "generated tables differ from CharTables.cpp:\n" << output.str();
}

}  // namespace
