#pragma once
// The laid-out suite for process tests against the demo server: an installation
// folder as the tree build lays it out, the private runtime folder the programs'
// channels need, the port a started demo server reports, and the settings the
// run command's set-up program writes for it.
#include <filesystem>
#include <string>

#include "platform/fs/Files.h"
#include "tools/demo/DemoSetup.h"
#include "support/ShippedPictures.h"

namespace vorla::test {

// Under `root`: the programs' resource folders copied from `resources`, and the
// programs of their bin folders linked from the built `tree`.
inline void LayOutTree(const std::filesystem::path& root, const std::filesystem::path& resources,
                       const std::filesystem::path& tree) {
    namespace fs = std::filesystem;
    fs::create_directories(root / "pelvo" / "bin");
    for (const char* program : {"vorlacom", "pelvo"}) {
        fs::copy(resources / program, root / program,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        vorla::test::CopyShippedPictures(root, program);
    }
    // The client and the common programs it starts or looks for.
    for (const char* bin : {"pelvo/bin", "vorlacom/bin"}) {
        fs::create_directories(root / bin);
        for (const auto& entry : fs::directory_iterator(tree / bin))
            if (!fs::exists(root / bin / entry.path().filename()))
                fs::create_symlink(entry.path(), root / bin / entry.path().filename());
    }
}

// A runtime folder only its owner may use, as XDG_RUNTIME_DIR must be.
inline void MakeRuntimeFolder(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace);
}

// The port of the demo server's "LISTENING 127.0.0.1 <port>" line in its output;
// 0 while the whole line is not written yet.
inline int ListeningPort(const std::string& output) {
    if (output.rfind("LISTENING 127.0.0.1 ", 0) == 0 && output.find('\n') != std::string::npos)
        return std::stoi(output.substr(20));
    return 0;
}

// The demo settings for a server on `port`, written as the set-up program writes
// them; the settings folder stays `windowsFolder` for the caller to reset.
inline bool WriteDemoSettingsFor(const std::filesystem::path& root, const std::filesystem::path& profile,
                                 const std::filesystem::path& windowsFolder, int port, std::string& whyNot) {
    vorla::platform::SetWindowsDirectory(windowsFolder.string());
    vorla::demo::DemoSetupOptions options;
    options.root = root.string();
    options.profileDirectory = profile.string();
    options.port = port;
    return vorla::demo::WriteDemoSettings(options, whyNot);
}

}  // namespace vorla::test
