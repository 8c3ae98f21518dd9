#pragma once
// Lays out a runnable installation tree: the shipped ini files and text tables
// from resources/, and each built program in <root>/<program dir>/bin/.
#include <filesystem>
#include <string>
#include <vector>

namespace vorla::layout {

struct ProgramFile {
    std::string directory;            // program directory below the root ("pelvo", "vorlacom")
    std::filesystem::path executable;  // built binary to copy into <directory>/bin/
};

// A file placed at a path of its own below the root ("vorlacom/bin/saxon8.jar").
struct PlacedFile {
    std::string place;
    std::filesystem::path source;
};

struct LayoutResult {
    bool ok = true;
    std::string error;  // what went wrong, for the person running the build
    int filesCopied = 0;
};

// Copies every file of `resources` into `root` keeping relative paths (files
// already present and newer are left alone), then the programs, then the
// run-time loaded libraries beside every program (and into vorlacom/bin, the
// shared programs' folder), where loading by name looks first. Never removes
// anything a user may have added to the tree.
LayoutResult LayOutInstallationTree(const std::filesystem::path& resources, const std::filesystem::path& root,
                                    const std::vector<ProgramFile>& programs = {},
                                    const std::vector<std::filesystem::path>& libraries = {},
                                    const std::vector<PlacedFile>& files = {});

}  // namespace vorla::layout
