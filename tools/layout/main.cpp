// vorla-layout --resources DIR [--resources DIR ...] --root DIR [--program DIR=EXECUTABLE ...] [--library FILE ...] [--file PLACE=FILE ...]
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/layout/InstallTree.h"

// Reads the options in pairs, lays out the first resource folder together with programs, libraries
// and placed files, then adds the other resource folders. Exit code 2 means unusable arguments, 1
// a failed layout, 0 success.
int main(int argc, char** argv) {
    // Later resource folders are laid over the earlier ones (the pictures the build makes).
    std::vector<std::filesystem::path> resources;
    std::filesystem::path root;
    std::vector<vorla::layout::ProgramFile> programs;
    std::vector<std::filesystem::path> libraries;
    std::vector<vorla::layout::PlacedFile> files;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string option = argv[i], value = argv[i + 1];
        if (option == "--resources") {
            resources.push_back(value);
        } else if (option == "--root") {
            root = value;
        } else if (option == "--program" && value.find('=') != std::string::npos) {
            // The split is at the first '=', so the path may contain more of them: pelvo=/b/x=1
            // gives directory pelvo and executable /b/x=1. A value without '=' fails the condition
            // above and ends as an unknown option.
            programs.push_back({value.substr(0, value.find('=')), value.substr(value.find('=') + 1)});
        } else if (option == "--file" && value.find('=') != std::string::npos) {
            files.push_back({value.substr(0, value.find('=')), value.substr(value.find('=') + 1)});
        } else if (option == "--library") {
            libraries.push_back(value);
        } else {
            std::fprintf(stderr, "vorla-layout: unknown option %s\n", option.c_str());
            return 2;
        }
    }
    if (resources.empty() || root.empty()) {
        std::fprintf(stderr, "usage: vorla-layout --resources DIR [--resources DIR ...] --root DIR [--program DIR=EXECUTABLE ...] [--library FILE ...] [--file PLACE=FILE ...]\n");
        return 2;
    }
    // Programs, libraries and placed files go in with this call only; the calls below pass
    // resources alone.
    auto result = vorla::layout::LayOutInstallationTree(resources.front(), root, programs, libraries, files);
    for (std::size_t i = 1; result.ok && i < resources.size(); ++i) {
        // Each call starts its count at zero, so the running total is saved and added back: 5
        // files, then 2, gives 7. A failed call ends the loop with its error still in result.
        const int before = result.filesCopied;
        result = vorla::layout::LayOutInstallationTree(resources[i], root);
        result.filesCopied += before;
    }
    if (!result.ok) {
        std::fprintf(stderr, "vorla-layout: %s\n", result.error.c_str());
        return 1;
    }
    std::printf("installation tree at %s (%d files updated)\n", root.c_str(), result.filesCopied);
    return 0;
}
