#include "tools/demo/DemoSetup.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "core/ClientEnvironment.h"
#include "core/ClientSettings.h"
#include "core/ProgramKinds.h"
#include "core/ServiceRouter.h"
#include "core/SessionValues.h"
#include "platform/fs/Files.h"
#include "platform/profile/IniFile.h"
#include "requests/ShellServices.h"

namespace vorla::demo {

namespace fs = std::filesystem;

int DemoProgramKind(const std::string& program) {
    static const std::pair<const char*, int> kKinds[] = {{"pelvo", kProgramCirculation},
                                                         {"catalog", kProgramCataloguing},
                                                         {"murek", kProgramAcquisitions},
                                                         {"norrel", kProgramInterlibraryLoan},
                                                         {"vorlaadm", kProgramAdministration}};
    for (const auto& [name, kind] : kKinds)
        if (program == name)
            return kind;
    return 0;
}

namespace {

// The tables of the editor's dialogs: which index serves a field (the
// headings of the demo server's index), the texts of a subfield, the formats
// of a record and its fix routines; and the databases a record is scanned and
// located in.
bool WriteCatalogDialogTables(const std::string& library) {
    auto scanRow = [](const std::string& key, const std::string& codes, const std::string& base) {
        std::string l = key;
        l.resize(7, ' ');
        l += codes;
        l.resize(28, ' ');
        return l + base;
    };
    const std::pair<const char*, std::vector<std::string>> tables[] = {
        {"scancode.dat",
         {"! Indexes of the demo catalogue", scanRow("BASES", "", library), scanRow("100###", "abcdq", "AUT"),
          scanRow("700###", "abcdq", "AUT"), scanRow("650###", "avxyz", "SUB"),
          scanRow("245###", "abnp", "TIT")}},
        {"tag_text.dat",
         {"! Texts of subfields", "245 10 L c [by the author]", "500    L a Includes index.//a general note",
          "500    L a Includes bibliographical references."}},
        {"formats.eng", {"! Formats of a record", "BK L Books", "SE L Serials", "VM L Visual materials"}},
        {"fix_doc.eng", {"! Fix routines", "FIXSP L N Remove double blanks", "FIXNW L Y Fill a new record"}},
        // The union catalogue the demo server keeps (type 7: add, update, delete, rename).
        {"remote_catalog.dat", {"! Union catalogues", "DEMO-UNION           Demo union catalog   7"}},
    };
    for (const auto& [name, lines] : tables) {
        std::string path;
        if (!MakeProfileProgramPath(path, {"libs", library, "tab", name}))
            return false;
        std::error_code ec;
        fs::create_directories(fs::path(path).parent_path(), ec);
        if (!platform::WriteTextLines(path, lines))
            return false;
    }
    std::string path;
    return MakeProgramPath(path, {"tab", "locate.dat"}) &&
           platform::WriteTextLines(path, {"Demo Library Catalogue     DEMO01               DEMO   "}) &&
           MakeProgramPath(path, {"tab", "SearBase.dat"}) &&
           platform::WriteTextLines(path, {"Demo Library Catalogue     DEMO01               DEMO   ",
                                           "Demo Library Records       DEMO                 DEMO   "});
}

// The cataloguing client on line with the Hangul-to-Hanja translator (its
// dictionaries fetched from the server at start-up), and sample tables of the demo
// library until the client fetches the library's own.
bool WriteCatalogSettings(const std::string& library) {
    if (!WriteProgramSetting("OffLine", "OffLine", "N") || !WriteProgramSetting("HangulHanja", "Translator", "Y"))
        return false;
    std::string path;
    if (!MakeProfileProgramPath(path, {"libs", library, "tab", "codes.eng"}))
        return false;
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    auto line = [](const std::string& key, char control, const std::string& name, const std::string& text) {
        std::string l = key;
        l.resize(6, ' ');
        l += "N N ";
        l += control;
        l += " N ";
        l += name;
        l.resize(30, ' ');
        return l + "L " + text;
    };
    if (!WriteCatalogDialogTables(library))
        return false;
    return platform::WriteTextLines(path, {"! Tag codes of the demo catalogue",
                                           line("LDR", 'Y', "Leader", "Leader of the record"),
                                           line("008", 'Y', "Fixed data", "Fixed-length data elements"),
                                           line("020", 'N', "ISBN", "International Standard Book Number"),
                                           line("100", 'N', "Author", "Main entry, personal name"),
                                           line("245", 'N', "Title", "Title statement"),
                                           line("260", 'N', "Imprint", "Publication, distribution"),
                                           line("500", 'N', "Note", "General note"),
                                           line("650", 'N', "Subject", "Subject added entry, topical term")});
}

// The demo's return desk says so when an item handed in was not on loan, as its fast
// circulation does (the return options' check box); a choice made there since is kept.
bool WriteCirculationSettings() {
    std::string shown;
    ReadProgramGuiSysSetting("Return", "ShowLoanMessage", "", shown, 8, 1, 0);
    return !shown.empty() || WriteProgramGuiSysSetting("Return", "ShowLoanMessage", "Y") != 0;
}

// Writes `lines` to `path` unless the file is there: what an administrator changed in
// it stays.
bool WriteWhenMissing(const std::string& path, const std::vector<std::string>& lines) {
    std::error_code ec;
    if (fs::exists(path, ec))
        return true;
    fs::create_directories(fs::path(path).parent_path(), ec);
    return platform::WriteTextLines(path, lines);
}

}  // namespace

bool WriteInstallationConfiguration(const std::string& root, const std::string& library, std::string& whyNot) {
    // Each client laid out in the tree has the libraries it works in, as its own run
    // writes them: the acquisitions client works in the administrative library.
    for (const char* program : {"pelvo", "catalog", "murek", "norrel"}) {
        const int kind = DemoProgramKind(program);
        std::string directory, path;
        std::error_code ec;
        if (!MakeProgramPathFor(kind, directory, {"", ""}) || !fs::is_directory(directory, ec))
            continue;
        const bool acquisitions = kind == kProgramAcquisitions && library == "DEMO";
        if (!MakeProgramPathFor(kind, path, {"tab", "per_lib.ini"}) ||
            !WriteWhenMissing(path, {acquisitions ? std::string("DEMOA") : library})) {
            whyNot = std::string("cannot write per_lib.ini of ") + program;
            return false;
        }
    }
    // The copies an installation keeps of each program's settings and print set-up as
    // delivered, which the ini report compares the files with.
    for (const char* program : {"vorlacom", "pelvo", "catalog", "murek", "norrel", "vorlaadm"}) {
        std::error_code ec;
        const fs::path folder = fs::path(root) / program;
        if (!fs::is_directory(folder, ec))
            continue;
        for (const std::string file : {std::string(program) + ".ini", std::string("print.ini")}) {
            const fs::path from = folder / "tab" / file, to = fs::path(folder.string() + ".sav") / "tab" / file;
            if (!fs::exists(from, ec) || fs::exists(to, ec))
                continue;
            fs::create_directories(to.parent_path(), ec);
            if (!fs::copy_file(from, to, ec)) {
                whyNot = "cannot keep a copy of " + from.string();
                return false;
            }
        }
    }
    // The databases every workstation locates in and searches, on the profile's side
    // where the clients and the library configuration read them.
    const std::string catalogue = "Demo Library Catalogue     DEMO01               DEMO   ";
    std::string path;
    if (!MakeProfileCommonPath(path, {"tab", "locate.dat"}) || !WriteWhenMissing(path, {catalogue}) ||
        !MakeProfileCommonPath(path, {"tab", "SearBase.dat"}) || !WriteWhenMissing(path, {catalogue})) {
        whyNot = "cannot write the profile's locate.dat and SearBase.dat";
        return false;
    }
    return true;
}

namespace {

// Writes `lines` to `path` unless the file holds them already: a program of a run beside
// this one never reads a file of the tree while it is written again the same.
bool WriteWhenChanged(const std::string& path, const std::vector<std::string>& lines) {
    const auto there = platform::ReadTextLines(path);
    return (there && *there == lines) || platform::WriteTextLines(path, lines);
}

// Adds to `libraries` the lines of library.ini at `path` whose library code they lack
// (the libraries the programs of a run beside this one work with), after them.
void KeepOtherLibraries(const std::string& path, std::vector<std::string>& libraries) {
    const auto codeOf = [](const std::string& line) {
        std::string code = line.size() > 31 ? line.substr(31, 5) : std::string();
        while (!code.empty() && code.back() == ' ')
            code.pop_back();
        return code;
    };
    const auto there = platform::ReadTextLines(path);
    if (!there)
        return;
    const std::vector<std::string> own = libraries;
    for (const std::string& line : *there) {
        if (line.size() < 37 || line[0] == '!' || codeOf(line).empty())
            continue;
        const bool named = std::any_of(own.begin(), own.end(),
                                       [&](const std::string& o) { return codeOf(o) == codeOf(line); });
        if (!named)
            libraries.push_back(line);
    }
}

}  // namespace

bool WriteDemoSettings(const DemoSetupOptions& options, std::string& whyNot) {
    const int kind = DemoProgramKind(options.program);
    if (kind == 0) {
        whyNot = "no client program called " + options.program;
        return false;
    }
    if (options.port <= 0 || options.port > 65535) {
        whyNot = "no server port";
        return false;
    }
    std::error_code ec;
    if (!fs::is_directory(fs::path(options.root) / "vorlacom", ec)) {
        whyNot = "no installation tree at " + options.root;
        return false;
    }
    SetProgramKind(kind);
    if (!SetInstallRoot(options.root)) {
        whyNot = "installation root too long";
        return false;
    }

    const std::string port = std::to_string(options.port);
    std::vector<std::string> libraries;
    for (const auto& [name, code] : {std::pair<std::string, std::string>{options.libraryName, options.libraryCode},
                                     {"Versions", std::string(requests::kVersionServerLibrary)}})
        libraries.push_back(FormatLibraryLine(LibraryEntry{name, code, "127.0.0.1", port}));
    // The cataloguing client works with the catalogue's administrative library beside it;
    // the acquisitions client works in that library, whose related bibliographic library
    // is the demo library.
    const bool acquisitions = kind == kProgramAcquisitions && options.libraryCode == "DEMO";
    if (kind == kProgramCataloguing || acquisitions)
        libraries.push_back(FormatLibraryLine(LibraryEntry{"Vorla Demo Administration", "DEMOA", "127.0.0.1", port}));
    // The administration client also reaches the server's own error tables, and lists
    // every library the clients of the installation work in.
    if (kind == kProgramAdministration) {
        libraries.push_back(FormatLibraryLine(LibraryEntry{"Vorla Demo Administration", "DEMOA", "127.0.0.1", port}));
        libraries.push_back(FormatLibraryLine(LibraryEntry{"Vorla Server Tables", "VORLA", "127.0.0.1", port}));
    }
    const std::string workingLibrary = acquisitions ? "DEMOA" : options.libraryCode;
    std::string path;
    if (!MakeCommonPath(path, {"tab", "library.ini"})) {
        whyNot = "cannot write library.ini";
        return false;
    }
    if (options.beside)
        KeepOtherLibraries(path, libraries);
    if (!WriteWhenChanged(path, libraries)) {
        whyNot = "cannot write library.ini";
        return false;
    }
    if (!MakeProgramPath(path, {"tab", "per_lib.ini"}) ||
        (fs::create_directories(fs::path(path).parent_path(), ec), false) ||
        !WriteWhenChanged(path, {workingLibrary})) {
        whyNot = "cannot write per_lib.ini";
        return false;
    }

    // The search forms' list of databases: the demo library's catalogue.
    if (!MakeProgramPath(path, {"tab", "SearBase.dat"}) ||
        !WriteWhenChanged(path, {"Demo Library Catalogue     DEMO01               DEMO   "})) {
        whyNot = "cannot write SearBase.dat";
        return false;
    }

    // The laid-out tree carries the HTML printing program without its settings
    // file; a profile's start-up wants both. An empty one keeps its defaults.
    if (MakeCommonPath(path, {"bin", "htmlprint"}) && fs::exists(path, ec) &&
        MakeCommonPath(path, {"bin", "htmlprint.ini"}) && !fs::exists(path, ec) &&
        !platform::WriteTextLines(path, {})) {
        whyNot = "cannot write htmlprint.ini";
        return false;
    }

    // The demo profile, chosen for this user at the client's start-up.
    if (!SaveProfileEntry(options.profileName, options.profileDirectory)) {
        whyNot = "cannot write profile.dat";
        return false;
    }
    if (!platform::WriteProfileString("win.ini", "Vorla", "Profile", options.profileName)) {
        whyNot = "cannot select the demo profile";
        return false;
    }
    SetProfileName(options.profileName);
    LoadProfile();
    if (GetProfileDirectory().empty()) {
        whyNot = "cannot make the profile folder " + options.profileDirectory;
        return false;
    }
    if (kind == kProgramAdministration && !WriteInstallationConfiguration(options.root, options.libraryCode, whyNot))
        return false;
    // The demo desk has no printer: the printing program writes each printout as a PDF
    // file into the profile's "printed" folder, where a person finds it. Loading the
    // profile has just copied the installation's settings file there (without an output
    // section): the folder goes into it unless the profile's file has an output section
    // of its own (a person who took the line out prints on the default printer).
    const auto hasOutput = [](const std::string& ini) {
        for (const std::string& section : platform::ReadProfileSectionNames(ini))
            if (platform::EqualsNoCase(section, "Output"))
                return true;
        return false;
    };
    if (MakeProfileCommonPath(path, {"bin", "htmlprint.ini"}) && !hasOutput(path)) {
        fs::create_directories(fs::path(path).parent_path(), ec);
        const std::string printed = (fs::path(GetProfileDirectory()) / "printed").string();
        if (!platform::WriteProfileString(path, "Output", "PdfFolder", printed)) {
            whyNot = "cannot write htmlprint.ini";
            return false;
        }
    }
    if (!WriteCommonSetting("Main", "Compression", std::to_string(options.compression)) ||
        !WriteCommonSetting("Main", "Encryption", std::to_string(options.encryption))) {
        whyNot = "cannot write the transport settings";
        return false;
    }
    // The demo library shows its dates as 20-01-2027: a date typed into a field takes the
    // same separator, not the blank of an unset one.
    if (!WriteCommonSetting("Date_Format", "DateSeparator", "-")) {
        whyNot = "cannot write the date settings";
        return false;
    }
    if (kind == kProgramCirculation && !WriteCirculationSettings()) {
        whyNot = "cannot write the circulation settings";
        return false;
    }
    if (kind == kProgramCataloguing && !WriteCatalogSettings(options.libraryCode)) {
        whyNot = "cannot write the cataloguing settings";
        return false;
    }
    if (!SetStaffLogin(options.user, options.password)) {
        whyNot = "login too long";
        return false;
    }
    SaveStoredLogin();
    SetStaffLogin("", "");
    if (!fs::exists(StoredLoginPath(), ec)) {
        whyNot = "cannot write the stored login";
        return false;
    }
    return true;
}

}  // namespace vorla::demo
