#pragma once
// The tree's printing program set to write PDF files into a folder of a test's own, and
// what it printed read back as text.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace vorla::test {

// The printing program's settings, in the installation and in the profile: PDF files
// into `folder`.
inline void PrintIntoFolder(const std::filesystem::path& root, const std::filesystem::path& profile,
                            const std::filesystem::path& folder) {
    for (const std::filesystem::path& ini :
         {root / "vorlacom" / "bin" / "htmlprint.ini", profile / "vorlacom" / "bin" / "htmlprint.ini"}) {
        std::error_code ec;
        std::filesystem::create_directories(ini.parent_path(), ec);
        std::ofstream(ini, std::ios::trunc) << "[Output]\nPdfFolder=" << folder.string() << "\n";
    }
}

// The text of every PDF in `folder`.
inline std::string PrintedText(const std::filesystem::path& folder) {
    std::string text;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string command = "pdftotext -q '" + entry.path().string() + "' -";
        if (FILE* pipe = ::popen(command.c_str(), "r")) {
            char buffer[4096];
            std::size_t n;
            while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, n);
            ::pclose(pipe);
        }
    }
    return text;
}

}  // namespace vorla::test
