#pragma once
// A program laid out under a root as the real-input sessions and the benchmarks start it:
// its resources copied, the programs of its bin folder linked from the built tree.
#include <filesystem>
#include <string>

#include "support/ShippedPictures.h"

namespace vorla::test {

inline void LayOutProgram(const std::filesystem::path& root, const std::string& program) {
    namespace fs = std::filesystem;
    fs::create_directories(root / program);
    fs::copy(fs::path(VORLA_TEST_RESOURCES_DIR) / program, root / program,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    CopyShippedPictures(root, program);
    fs::create_directories(root / program / "bin");
    for (const auto& entry : fs::directory_iterator(fs::path(VORLA_TEST_TREE_DIR) / program / "bin"))
        if (!fs::exists(root / program / "bin" / entry.path().filename()))
            fs::create_symlink(entry.path(), root / program / "bin" / entry.path().filename());
}

}  // namespace vorla::test
