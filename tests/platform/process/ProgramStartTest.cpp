/*
 * Checks how an argument string is split into words and which number StartProgram returns when a
 * program starts or cannot start. The cases run from tables, with a trace naming the failing
 * input.
 */
#include "platform/process/ProgramStart.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using namespace vorla::platform::process;

namespace {

// Quotes group blanks without ending a word, so a"b c"d is one argument, and an empty pair still
// counts as one. Shell characters have no meaning.
TEST(SplitArguments, BlanksAndQuotes) {
    struct Case {
        const char* text;
        std::vector<std::string> expect;
    } cases[] = {
        {"", {}},
        {"   ", {}},
        {"one", {"one"}},
        {"  one  two\tthree ", {"one", "two", "three"}},
        {"\"with blank\" next", {"with blank", "next"}},
        {"a\"b c\"d", {"ab cd"}},
        {"\"\"", {""}},
        {"; rm -rf x $(id)", {";", "rm", "-rf", "x", "$(id)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SplitArguments(c.text), c.expect);
    }
}

TEST(StartProgram, ReportsWhyAProgramCouldNotStart) {
    vorla::test::TempDir dir;
    fs::path text = dir.path() / "notes.txt";
    std::ofstream(text) << "plain text\n";
    fs::path garbage = dir.path() / "garbage";
    std::ofstream(garbage) << "\x01\x02\x03 not a program";
    // With execute permission the file gets as far as its format being rejected; notes.txt lacks
    // it and is denied earlier.
    fs::permissions(garbage, fs::perms::owner_all);
    struct Case {
        fs::path program;
        int expect;
    } cases[] = {
        {dir.path() / "missing", kFileNotFound},
        {dir.path() / "nofolder" / "bin" / "prog", kPathNotFound},
        {text, kAccessDenied},
        {garbage, kBadFormat},
        {"", kFileNotFound},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program.string());
        EXPECT_EQ(StartProgram(c.program.string(), "arg"), c.expect);
    }
}

TEST(StartProgram, StartsAnExecutable) {
    EXPECT_GE(StartProgram("/bin/true", "\"one arg\" two"), 32);
}

}  // namespace
