// The print manager itself: settings, print.ini, printout parameters, counters and
// the tidying of the temporary and history folders.
#include "print/PrintManager.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <ctime>
#include <fstream>

#include "core/ClientSettings.h"
#include "core/ProgramKinds.h"
#include "core/SessionValues.h"
#include "core/TextTable.h"
#include "platform/fs/Files.h"
#include "platform/win/PrintQueues.h"
#include "print/mail/SmtpSession.h"
#include "print/manager/PrintStatusWindow.h"
#include "printtemp/DefaultPrintConfig.h"
#include "core/ClientEnvironment.h"

namespace {

// The pointer is borrowed: SetPrintManager stores it without taking ownership, and the manager's
// destructor clears it.
PrintManager* g_manager = nullptr;

std::string ReadValue(const char* section, const char* key, const char* def, int size, int length,
                      int exact) {
    // The outcome of the read is not reported, so callers that need a character or a number must
    // cope with empty text themselves.
    std::string value;
    ReadCommonSetting(section, key, def, value, size, length, exact);
    return value;
}

// Leading blanks stay, since the column layouts of the ini files below depend on positions.
std::string Trailing(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
    return s;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           vorla::platform::EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

}  // namespace

PrintManager* GetPrintManager() {
    return g_manager;
}
void SetPrintManager(PrintManager* manager) {
    g_manager = manager;
}

// Tells whether a name can stand as a single path component. PurgeHistoryBefore relies on it
// before it builds paths that end in a removal. Two dots in a row are refused anywhere, so "a..b"
// fails as well as "..".
bool IsSafeNamePart(std::string_view part) {
    if (part.empty() || part.find("..") != std::string_view::npos)
        return false;
    // The bytes are taken as unsigned because a signed char of 0x80 or above would be negative and
    // fall under the control-character test; UTF-8 names pass this way.
    for (unsigned char c : part) {
        if (c < 0x20 || c == 0x7F || c == '/' || c == '\\' || c == ':')
            return false;
    }
    return true;
}

vorla::requests::PrintoutParams CurrentPrintoutParams::ToRequest() const {
    vorla::requests::PrintoutParams p;
    p.number = printId;
    // The request gets the literal target texts, not the resolved queue names. A target given as
    // DEVICE-nn has no target text, so its place stays empty here.
    for (std::size_t i = 0; i < targetTexts.size(); ++i) p.deviceNames[i] = targetTexts[i];
    return p;
}

PrintManager::PrintManager(vorla::win::Window* owner) : owner_(owner) {
    // Settings first: the tidying and the tables below depend on them.
    std::string send = ReadValue("Mail", "DefaultSendMethod", "H", 2, 1, 0);
    // An empty setting still needs a character, so the default is repeated here instead of reading
    // the first one of an empty string.
    defaultSendMethod_ = send.empty() ? 'H' : send[0];
    ReadMailSettings();
    newPrintType_ = vorla::ReadNewPrintType();
    previewLimit_ = std::atoi(ReadValue("Print", "PreviewLimit", "5", 255, 1, 0).c_str());
    ClearTempDirIfAlone();
    tempDir_ = TempDirectory();
    // The built-in "default" entry goes in before the files are read, so LoadPrintoutParams finds
    // one even when no print.ini can be opened. As the first match wins, it also comes before a
    // line of the same name from a file.
    AddPrintSetupEntry("default", "0", {}, "default.prn", "N", "M");
    LoadPrintSetupTable();
    for (int i = 0; i < 10; ++i) {
        char key[16];
        // The keys count from 1 and the array from 0: Device01 lands in element 0 and Device10 in
        // element 9.
        std::snprintf(key, sizeof key, "Device%02d", i + 1);
        deviceList_[static_cast<std::size_t>(i)] = ReadValue("PrinterDeviceList", key, "", 255, 3, 0);
    }
    // Needs both the setup table and the device list, since a DEVICE-nn target is looked up in
    // that list.
    LoadPrintoutParams("default");
    printConfig = ReadDefaultPrintConfig();
    LoadSaveAsTable();
    PurgeHistory();
}

PrintManager::~PrintManager() {
    vorla::mail::WipeText(mailPassword);
    flying_.clear();
    // Clears the global pointer only when it names this object, so destroying a second manager
    // leaves the registered one in place.
    if (g_manager == this)
        g_manager = nullptr;
}

bool PrintManager::OnPrintConfigCommand(int command) {
    // The four commands are consecutive and in the order of the PrintConfig values, so the
    // distance from the first is the configuration: 33856 gives 2, PRINT_CONF_RAW_XML. Any other
    // command returns false and changes nothing. PRINT_CONF_BROWSE_HTML has no command here.
    if (command < kPrintConfNormalCommand || command > kPrintConfBrowseXmlCommand)
        return false;
    printConfig = command - kPrintConfNormalCommand;
    return true;
}

int PrintManager::Message(std::string_view key, std::string_view signature, const vorla::MessageArgs& args) {
    return vorla::ShowMessageEx(owner_, log_, key, signature, args);
}

// --- print.ini ------------------------------------------------------------------------------

void PrintManager::AddPrintSetupEntry(std::string_view formName, std::string_view idText,
                                      const std::array<std::string, 10>& targets,
                                      std::string_view localFileName, std::string_view setupText,
                                      std::string_view mailText) {
    PrintSetupEntry e;
    e.formName = std::string(formName.substr(0, 40));
    int id = 0;
    // Blanks are skipped and the first other non-digit ends the number: " 7" and "7 " both give 7,
    // "4x" gives 4, "x4" gives 0. With two characters at most, the number cannot pass 99.
    for (char c : idText.substr(0, 2)) {
        if (c == ' ')
            continue;
        if (!std::isdigit(static_cast<unsigned char>(c)))
            break;
        id = id * 10 + (c - '0');
    }
    e.printId = id >= 0 && id <= 99 ? id : 0;
    e.setup = !setupText.empty() && (setupText[0] == 'Y' || setupText[0] == 'y');
    char m = mailText.empty() ? 'M' : mailText[0];
    // P gives rule 0 and B gives rule 2, in either case; M, an empty text and any other letter
    // give 1.
    e.mailRule = (m == 'P' || m == 'p') ? 0 : (m == 'B' || m == 'b') ? 2 : 1;
    e.localFileName = std::string(localFileName.substr(0, 12));
    e.targets = targets;
    setupTable_.push_back(std::move(e));
}

// Reads fixed columns, counted from 0: form name 0 to 39, id 41 and 42, setup letter 44, mail
// letter 46, local file name 48 to 59, then ten targets of 10 characters, one every 11 columns
// from 61. The result tells whether the file could be opened, not whether it held usable lines.
bool PrintManager::LoadPrintSetupFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.size() > 200)
            line.resize(200);
        line = Trailing(line);
        // The mail letter in column 46 is the last required field, so a line needs 47 characters
        // once its trailing blanks are gone. Lines starting with an exclamation mark are passed
        // over.
        if (line.size() < 47 || line[0] == '!')
            continue;
        // Padding lets the fields be cut without range checks: substr throws when its start lies
        // beyond the end. The last target starts at 61 + 11 * 9 = 160 and ends at column 169.
        line.resize(171, ' ');
        auto field = [&](std::size_t start, std::size_t width) {
            return Trailing(line.substr(start, width));
        };
        std::array<std::string, 10> targets;
        for (std::size_t j = 0; j < 10; ++j) targets[j] = field(61 + 11 * j, 10);
        AddPrintSetupEntry(field(0, 40), line.substr(41, 2), targets, field(48, 12), line.substr(44, 1),
                           line.substr(46, 1));
    }
    return true;
}

void PrintManager::LoadPrintSetupTable() {
    // The profile holds a private copy of each print.ini, made from the installation's.
    auto prepare = [](bool own) {
        std::string profile, install;
        if (own) {
            MakeProfileProgramPath(profile, {"tab", "print.ini"});
            MakeProgramPath(install, {"tab", "print.ini"});
        } else {
            MakeProfileCommonPath(profile, {"tab", "print.ini"});
            MakeCommonPath(install, {"tab", "print.ini"});
        }
        if (!profile.empty() && !vorla::platform::FileExists(profile)) {
            auto bytes = vorla::platform::ReadFile(install);
            // Without its private copy the profile reads the installation's lines: a copy that
            // could not be written must not leave the program with no print setup at all.
            if (!bytes || !vorla::platform::WriteFile(profile, *bytes))
                return install;
        }
        return profile.empty() ? install : profile;
    };
    // The program's own file goes first because the first entry with a form name wins, so its
    // lines take precedence over the common ones. The common file is read only if the own one
    // could be opened.
    if (!LoadPrintSetupFile(prepare(true)))
        return;
    LoadPrintSetupFile(prepare(false));
}

// Makes the named form's entry the current parameters. Returns 1 when the form has its own entry,
// 2 when "default" stands in for it, and 0 after a message when neither is found. The parameters
// are reset first, so after a 0 they hold their initial values and not those of the previous form.
int PrintManager::LoadPrintoutParams(std::string_view formName) {
    params_ = CurrentPrintoutParams{};
    auto find = [&](std::string_view name) -> const PrintSetupEntry* {
        for (const auto& e : setupTable_) {
            if (e.formName == name)
                return &e;
        }
        return nullptr;
    };
    const PrintSetupEntry* e = find(formName);
    int result = 1;
    if (e == nullptr && !vorla::platform::EqualsNoCase(formName, "default")) {
        e = find("default");
        result = 2;
    }
    if (e == nullptr) {
        Message("PrintoutParamsNotFound", "s", {std::string(formName)});
        return 0;
    }
    params_.printId = e->printId;
    params_.setup = e->setup;
    params_.mailRule = e->mailRule;
    params_.localFileName = e->localFileName;
    for (std::size_t j = 0; j < 10; ++j) {
        const std::string& t = e->targets[j];
        if (t.empty())
            continue;
        // A literal target serves as both text and device name. A DEVICE-nn target sets at most
        // the device name, and both stay empty when the number or the queue is not usable.
        if (!StartsWithNoCase(t, "DEVICE-")) {
            params_.targetTexts[j] = t;
            params_.deviceNames[j] = t;
            continue;
        }
        std::string digits = t.substr(7);
        bool numeric = !digits.empty() && std::all_of(digits.begin(), digits.end(),
                                                      [](unsigned char c) { return std::isdigit(c) != 0; });
        // One or two digits are accepted: "DEVICE-3" and "DEVICE-03" both mean entry 3, element 2
        // of the list. "DEVICE-003" and "DEVICE-11" leave the place empty.
        int n = numeric && digits.size() <= 2 ? std::atoi(digits.c_str()) : 0;
        if (n < 1 || n > 10)
            continue;
        // The device-list entry is a print queue's name; only a queue of exactly that
        // name is used.
        const std::string& entry = deviceList_[static_cast<std::size_t>(n - 1)];
        if (!entry.empty() && vorla::win::HasPrintQueue(entry))
            params_.deviceNames[j] = entry;
    }
    return result;
}

// --- saveas.ini -----------------------------------------------------------------------------

void PrintManager::LoadSaveAsTable() {
    // Clearing first means that a missing file leaves an empty table and a second load doesn't
    // double the entries.
    saveAsTable_.clear();
    std::string path;
    MakeProfileCommonPath(path, {"tab", "saveas.ini"});
    std::ifstream in(path, std::ios::binary);
    std::string line;
    while (in && std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.size() > 200)
            line.resize(200);
        line = Trailing(line);
        if (line.size() < 14 || line[0] == '!')
            continue;
        SaveAsEntry e;
        e.formName = Trailing(line.substr(0, 30));
        // The form name takes columns 0 to 29 and the folder starts at 31. A line that ends before
        // the folder column still makes an entry, with an empty folder.
        e.folder = line.size() > 31 ? Trailing(line.substr(31, 169)) : std::string();
        saveAsTable_.push_back(std::move(e));
    }
}

// --- Counters and folders -------------------------------------------------------------------

std::string PrintManager::ReadCounter(const char* key, const char* def) {
    std::string value;
    ReadCommonGuiSysSetting("Print", key, def, value, 20, 1, 0);
    return value;
}

void PrintManager::NextBatchNumber(std::string& out) {
    long n = std::strtol(ReadCounter("PrintoutDirCounter", "1").c_str(), nullptr, 10);
    // The stored value is the last number given out, so it is raised before use: 41 gives 42. A
    // negative value or one at the limit starts again at 1, and text that is no number reads as 0
    // and also gives 1.
    n = n >= 0 && n < kMaxTempNumber ? n + 1 : 1;
    out = std::to_string(n);
    WriteCommonGuiSysSetting("Print", "PrintoutDirCounter", out);
}

std::string PrintManager::HistoryFolder(const std::string& library) const {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    // Day and hour come from one local time value, so they cannot disagree at midnight. The day's
    // eight digits are the form PurgeHistoryBefore looks for.
    localtime_r(&now, &tm);
    char day[16], hour[8];
    std::strftime(day, sizeof day, "%Y%m%d", &tm);
    std::strftime(hour, sizeof hour, "%H", &tm);
    std::string path;
    MakeProfileCommonPath(path, {"files", library, "print", "history", day, hour, ""});
    if (!path.empty() && path.back() == '/')
        path.pop_back();
    return path;
}

void PrintManager::ClearTempDirIfAlone() {
    int own = GetProgramKind();
    for (int kind = 1; kind <= 6; ++kind) {
        // Another kind of client program with an open window may still be using its temporary
        // files, so nothing is removed then. The own kind is left out of the test, as this program
        // would otherwise find itself.
        if (kind != own && vorla::FindClientWindow(kind))
            return;
    }
    // Only our own numbered files, only in our private folder: the setting may name a
    // folder that holds other things.
    std::string dir = TempDirectory();
    if (dir.empty())
        return;
    auto names = vorla::platform::ListDirectory(dir);
    if (!names)
        return;
    for (const auto& name : *names) {
        // Searching backwards from position 0 can match only at the very start of the name, so
        // this is a prefix test.
        if (name.rfind("~Vorla", 0) != 0)
            continue;
        std::string path = dir + "/" + name;
        // A file or a link is unlinked itself (never followed); a folder of that name
        // is not ours and stays.
        vorla::platform::RemoveFile(path);
    }
}

void PrintManager::PurgeHistory() {
    std::string value = ReadValue("Print", "SaveHistoryNumberOfDays", "0", 255, 1, 0);
    long days = std::strtol(value.c_str(), nullptr, 10);
    if (days < 0)
        days = 0;
    // The upper limit, about 273 years, keeps the multiplication small and the year at four
    // digits, which the text comparison of day names needs.
    if (days > 100000)
        days = 100000;
    // With 0 days the cutoff is today: folders of earlier days go and today's stays. With 7, today
    // and the seven days before it are kept.
    std::time_t cut = std::time(nullptr) - static_cast<std::time_t>(days) * 86400;
    std::tm tm{};
    localtime_r(&cut, &tm);
    char text[16];
    std::strftime(text, sizeof text, "%Y%m%d", &tm);
    PurgeHistoryBefore(text);
}

void PrintManager::PurgeHistoryBefore(const std::string& cutoff) {
    std::string files;
    MakeProfileProgramPath(files, {"files", ""});
    if (files.empty())
        return;
    auto libraries = vorla::platform::ListDirectory(files);
    if (!libraries)
        return;
    for (const auto& library : *libraries) {
        if (!IsSafeNamePart(library))
            continue;
        std::string history;
        MakeProfileCommonPath(history, {"files", library, "print", "history", ""});
        if (history.empty())
            continue;
        auto days = vorla::platform::ListDirectory(history);
        if (!days)
            continue;
        for (const auto& day : *days) {
            // Day folders only: eight digits. Anything else is not ours to remove.
            if (day.size() != 8 ||
                !std::all_of(day.begin(), day.end(), [](unsigned char c) { return std::isdigit(c) != 0; }))
                continue;
            // Year, month and day at fixed width sort as text in date order, so no conversion is
            // needed. The cutoff day itself is kept.
            if (day.compare(cutoff) >= 0)
                continue;
            // RemoveTree removes a link itself and never follows one.
            vorla::platform::RemoveTree(history + day);
        }
    }
}

// --- Status window --------------------------------------------------------------------------

int PrintManager::CreateStatusWindow(PrintStatusWindow& window) {
    // The manager keeps only the address, and does so even when creation fails; the caller still
    // owns the window object.
    status_ = &window;
    return window.CreateTopMost(this) ? 1 : 0;
}
