// htmlprint <file> /Pre
// htmlprint <folder> [/P=<printer>] /PRS=<0|1>
//
// Our HTML printing program. A folder's .html and .htm files are printed in queue
// order (oldest first), one job per file; a file with /Pre is shown in a preview
// window. /P= names the print queue ([Options] PartialNameMatching=1 takes a queue
// containing the name when none has it exactly), otherwise the default queue;
// /PRS=1 shows the print dialog first. The settings file is the one the environment
// variable VORLA_HTMLPRINT_INI names; its [Output] PdfFolder, when set, receives PDF
// files instead of any printing or preview.
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/fs/Files.h"
#include "platform/win/HtmlPrinting.h"

namespace fs = std::filesystem;

namespace {

std::string IniValue(const std::string& path, const std::string& section, const std::string& key) {
    auto lines = vorla::platform::ReadTextLines(path);
    if (!lines)
        return {};
    std::string current;
    for (std::string line : *lines) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        if (line.size() > 1 && line.front() == '[' && line.back() == ']') {
            current = line.substr(1, line.size() - 2);
            continue;
        }
        auto eq = line.find('=');
        if (eq != std::string::npos && vorla::platform::EqualsNoCase(current, section) &&
            vorla::platform::EqualsNoCase(line.substr(0, eq), key))
            return line.substr(eq + 1);
    }
    return {};
}

// Birth time where the file system keeps one, else the change time; a file that
// vanished sorts last.
long long CreatedAt(const fs::path& p) {
    struct statx sx;
    if (::statx(AT_FDCWD, p.c_str(), AT_SYMLINK_NOFOLLOW, STATX_BTIME | STATX_CTIME, &sx) != 0)
        return (1LL << 62);
    const auto& t = (sx.stx_mask & STATX_BTIME) ? sx.stx_btime : sx.stx_ctime;
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

bool IsHtml(const fs::path& p) {
    std::string ext = p.extension().string();
    return vorla::platform::EqualsNoCase(ext, ".html") || vorla::platform::EqualsNoCase(ext, ".htm");
}

}  // namespace

int main(int argc, char** argv) {
    std::string target, printer;
    bool preview = false, setup = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (vorla::platform::EqualsNoCase(a, "/Pre"))
            preview = true;
        else if (a.rfind("/P=", 0) == 0 || a.rfind("/p=", 0) == 0)
            printer = a.substr(3);
        else if (a.rfind("/PRS=", 0) == 0 || a.rfind("/prs=", 0) == 0)
            setup = a.substr(5) == "1";
        else if (target.empty())
            target = a;
    }
    if (target.empty()) {
        std::fprintf(stderr, "usage: htmlprint <file> /Pre | <folder> [/P=<printer>] /PRS=<0|1>\n");
        return 1;
    }
    std::string ini;
    if (const char* e = std::getenv("VORLA_HTMLPRINT_INI"))
        ini = e;
    std::string pdfFolder = ini.empty() ? std::string() : IniValue(ini, "Output", "PdfFolder");
    if (preview)
        return vorla::win::PreviewHtmlFile(target, pdfFolder) ? 0 : 2;

    std::error_code ec;
    std::vector<std::pair<long long, std::string>> files;
    if (fs::is_directory(fs::symlink_status(target, ec))) {
        for (const auto& entry : fs::directory_iterator(target, ec)) {
            if (entry.is_regular_file(ec) && !entry.is_symlink(ec) && IsHtml(entry.path()))
                files.emplace_back(CreatedAt(entry.path()), entry.path().string());
        }
    } else if (fs::is_regular_file(target, ec)) {
        files.emplace_back(0, target);
    } else {
        std::fprintf(stderr, "htmlprint: cannot read %s\n", target.c_str());
        return 2;
    }
    std::stable_sort(files.begin(), files.end());
    std::vector<std::string> ordered;
    for (auto& f : files) ordered.push_back(f.second);
    vorla::win::HtmlPrintOptions options;
    options.queue = printer;
    options.partialMatch = ini.empty() ? false : IniValue(ini, "Options", "PartialNameMatching") == "1";
    options.askFirst = setup;
    options.pdfFolder = pdfFolder;
    int printed = vorla::win::PrintHtmlFiles(ordered, options);
    if (printed != static_cast<int>(ordered.size())) {
        std::fprintf(stderr, "htmlprint: printed %d of %zu files%s\n", printed, ordered.size(),
                     pdfFolder.empty() ? " (no printer?)" : "");
        return 3;
    }
    return 0;
}
