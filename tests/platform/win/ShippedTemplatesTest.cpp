// Every template file the programs ship parses without an error: a line the parser does
// not know is skipped, so a misspelt kind or style would quietly lose its control.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/win/Template.h"

namespace vorla::win {
namespace {

namespace fs = std::filesystem;

TEST(ShippedTemplates, EveryLineOfEveryTemplateFileParses) {
    const fs::path root(VORLA_SOURCE_DIR);
    std::vector<fs::path> files;
    for (const char* top : {"BaseUtil", "pelvo", "catalog", "murek", "norrel", "vorlaadm", "platform", "tools"}) {
        std::error_code ec;
        for (fs::recursive_directory_iterator it(root / top, ec), end; !ec && it != end; it.increment(ec))
            if (it->is_regular_file() && it->path().extension() == ".tpl")
                files.push_back(it->path());
    }
    ASSERT_GT(files.size(), 10u);
    for (const fs::path& file : files) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::vector<TemplateError> errors;
        const auto dialogs = ParseTemplates(file.string(), text.str(), &errors);
        for (const TemplateError& e : errors)
            ADD_FAILURE() << fs::relative(file, root).string() << ":" << e.line << ": " << e.text;
        EXPECT_FALSE(dialogs.empty()) << file;
    }
}

}  // namespace
}  // namespace vorla::win
