#pragma once
// The print manager's numbered temporary files and their folder. Their own small
// library (base_print_temp) below the forms framework, whose browser panes and list
// boxes write their printouts to them; the print manager (print/PrintManager.h)
// offers them as its own.
#include <string>

class PrintManagerTempNames {
  public:
    // Numbers run from 1 to this and then start again at 1.
    static constexpr int kMaxTempNumber = 1000000;

    // The next numbered temporary file "~Vorla<n>.<ext>" in [Print] TempDir (default
    // "Vorla" in this user's private temporary folder), created empty, owner only and
    // exclusively (a taken name is skipped, a link never followed). False, with `path`
    // empty, when none could be made.
    static bool NewTempFileName(std::string& path);
    static bool NewTempHtmlFileName(std::string& path);
    static bool NewTempXmlFileName(std::string& path);
    static bool NewTempPlainFileName(std::string& path);
    static bool NewTempMailFileName(std::string& path);
    // The temporary folder as [Print] TempDir names it, made private; empty when unsafe.
    static std::string TempDirectory();
};
