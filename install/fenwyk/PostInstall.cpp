/*
 * Brings a saved installation's files into the new one and then offers the upgrade steps between
 * the two versions. The copy step comes first: it sets delivered settings files aside under
 * tab/xxx_tab, brings in the site's versions and settles previous_. The language and INI steps
 * merge from what it left, and the offer compares previous_ with current_ and starts step programs
 * through the hooks. A missing saved file ends its own copy without an error, so the rest of the
 * run goes on.
 */
#include "install/fenwyk/PostInstall.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <unordered_set>

#include "configmerge/ConfigMerge.h"
#include "install/merge/InstallPaths.h"
#include "install/rolv/UpgradeSteps.h"
#include "platform/fs/Files.h"
#include "shell/AboutDialog.h"

namespace vorla::install {
namespace fs = std::filesystem;
using vorla::platform::EqualsNoCase;

namespace {

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// A folder or language name that names one folder below its parent.
bool IsPlainName(const std::string& name) {
    // The character test refuses separators and blanks, so a name read from disk joins a path as
    // one component; "." and ".." would pass it and are refused by hand.
    return !name.empty() && name != "." && name != ".." && std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.';
    });
}

// Case makes no difference: "ger" and "GER" both give "xxx_ger", while "eng" falls to the shared
// "xxx".
std::string LanguageTemplateGroup(const std::string& code) {
    const std::string upper = [&] {
        std::string u = code;
        for (char& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return u;
    }();
    for (const char* known : {"GER", "FRE", "ITA", "DAN", "SWE"})
        if (upper == known)
            return "xxx_" + Lower(upper);
    return "xxx";
}

std::string Format(const char* pattern, const std::string& a, const std::string& b) {
    std::string out;
    int used = 0;
    for (const char* p = pattern; *p; ++p) {
        if (p[0] == '%' && p[1] == 's') {
            out += used++ == 0 ? a : b;
            ++p;
        } else {
            out += *p;
        }
    }
    return out;
}

constexpr const char* kConfirmText =
    "The VORLA Installation Wizard has detected the previous VORLA version on your PC - \n VORLA 740 Version "
    "%s.\n"
    "Please confirm that you have been using VORLA 740 Version %s\nand want to run Kestrow to upgrade your "
    "PC "
    "configuration files.";
constexpr const char* kConfirmCaption = "Upgrade Previous VORLA Installation";

}  // namespace

// Row order is the order in which RunUpgradeChain starts steps. A new release needs its row at the
// end, or the chain finds no stopping point and starts nothing.
const std::vector<std::string>& UpgradeStepRows() {
    static const std::vector<std::string> rows = {"16_2", "17_1", "18_1", "19_0", "19_1", "19_2", "20_0",
                                                  "20_1", "20_2", "20_3", "21_0", "21_1", "22_0", "22_1",
                                                  "22_2", "23_0", "23_1", "23_2", "24_0"};
    return rows;
}

// previous_ starts equal to current_, so OfferUpgrade does nothing until a different version is
// read or set.
PostInstall::PostInstall(std::string root, InstallVersion current, PostInstallHooks hooks)
    : root_(std::move(root)), current_(current), previous_(current), hooks_(std::move(hooks)) {}

std::string PostInstall::At(const std::string& tail) const {
    return UpgradePath(root_, tail);
}

void PostInstall::Show(const std::string& step) const {
    if (hooks_.showStep)
        hooks_.showStep(step);
}

void PostInstall::ShowItem(const std::string& item) const {
    if (hooks_.showItem)
        hooks_.showItem(item);
}

// IsPlainFile refuses a link as the last part of the path, FolderStaysBelow refuses folders that
// lead out of root_; neither check covers the other's case.
bool PostInstall::Copy(const std::string& from, const std::string& to) const {
    if (!IsPlainFile(from) || !FolderStaysBelow(root_, from))
        return false;
    auto bytes = vorla::platform::ReadFile(from);
    return bytes && WriteUpgradeBytes(root_, to, *bytes);
}

// Makes the site's saved file the live one and keeps the delivered one under xxx_tab. With no
// saved file nothing is touched and the delivered file stays live.
void PostInstall::CarryOver(const std::string& dir, const std::string& file) const {
    const std::string saved = At(dir + ".sav/tab/" + file);
    if (!IsPlainFile(saved))
        return;
    vorla::platform::CreateDirectories(At(dir + "/tab/xxx_tab"));
    // Must come before the next copy, which overwrites the delivered file; MergeLibraryIni reads
    // it back from xxx_tab.
    Copy(At(dir + "/tab/" + file), At(dir + "/tab/xxx_tab/" + file));
    Copy(saved, At(dir + "/tab/" + file));
}

std::vector<std::string> PostInstall::ReadProgramDirectories() const {
    std::vector<std::string> dirs;
    std::vector<std::string> lines;
    if (!ReadUpgradeLines(At("vorlacom/tab/app_root.dat"), lines))
        return dirs;
    for (const std::string& raw : lines) {
        // Trimming comes before the length test, so a name followed only by blanks is skipped. In
        // "catalog  1" (10 characters) the first 8 are "catalog ", which trims to "catalog".
        const std::string line = TrimRight(raw);
        if (line.size() < 10 || line.front() == '!')
            continue;
        const std::string name = TrimRight(line.substr(0, 8));
        if (IsPlainName(name) && name.find('.') == std::string::npos)
            dirs.push_back(name);
    }
    return dirs;
}

std::vector<std::string> PostInstall::ReadLanguages() const {
    return ReadLanguageCodes(At("vorlacom/tab/conv_lng.dat"));
}

// The order matters: the language step reads the conv_lng.dat that the first step brings over, the
// INI step merges the copies left in xxx_tab, and OfferUpgrade uses the previous_ set on the way.
void PostInstall::RunAll() {
    Show("Copying previous installation files...");
    CopyPreviousInstallation();
    ShowItem("");
    Show("Updating language files...");
    UpdateLanguageFiles();
    ShowItem("");
    Show("Updating INI files...");
    UpdateIniFiles();
    ShowItem("");
    OfferUpgrade();
}

void PostInstall::CopyPreviousInstallation() {
    // These replace the delivered files outright, with no copy kept in xxx_tab. app_root.dat is
    // not among them, so the program folders come from the new installation's own list.
    for (const char* file : {"conv_lng.dat", "profile.dat", "locate.dat", "Keyboard.ini", "keyboard.txt",
                             "saveas.ini", "EMailPwd.dat"})
        if (IsPlainFile(At(std::string("vorlacom.sav/tab/") + file)))
            Copy(At(std::string("vorlacom.sav/tab/") + file), At(std::string("vorlacom/tab/") + file));
    CopyCatalogTemplates();
    const std::vector<std::string> dirs = ReadProgramDirectories();
    // A second saved norrel takes the place of the first.
    const std::string norrel2 = At("norrel2.sav");
    std::error_code ec;
    // symlink_status does not follow links, so only a real folder qualifies. The old norrel.sav
    // goes first because a folder cannot be renamed onto one with content, and the loop below must
    // already see the new one.
    if (fs::is_directory(fs::symlink_status(norrel2, ec))) {
        vorla::platform::RemoveTree(At("norrel.sav"));
        fs::rename(norrel2, root_ + "/norrel.sav", ec);
    }
    int outcome = kNoPreviousFound;
    for (const std::string& dir : dirs) {
        ShowItem(dir);
        CopyProgramFiles(dir);
        // The first folder that yields any result settles the outcome, so the row order of
        // app_root.dat decides whose version counts. Later folders are still copied.
        if (outcome == kNoPreviousFound)
            outcome = ReadPreviousVersion(dir);
    }
    // Nothing found, or too old a version, means no upgrade is offered. A saved program without a
    // readable stamp counts as 14.1, which is below 16 and so leads to ConfirmPreviousUpgrade.
    if (outcome == kNoPreviousFound || outcome == kPreviousTooOld)
        previous_ = current_;
    else if (outcome == kPreviousUnreadable)
        previous_ = {14, 1, 0};
    MergeLibraryIni();
    CarryOver("vorlacom", "searbase.dat");
    CarryOver("catalog", "convert.ini");
    CarryOverHtmlPrintIni();
    CarryOver("vorlacom", "stationid.dat");
    CarryOver("pelvo", "rmt_reg.ini");
    CarryOverCjkTable();
}

void PostInstall::CopyCatalogTemplates() {
    const std::string from = At("catalog.sav/template");
    auto names = vorla::platform::ListDirectory(from);
    if (!names)
        return;
    vorla::platform::CreateDirectories(At("catalog/template"));
    for (const std::string& name : *names) {
        if (name.size() > 4 && EqualsNoCase(std::string_view(name).substr(name.size() - 4), ".mrc") &&
            IsPlainName(name))
            Copy(from + "/" + name, At("catalog/template") + "/" + name);
    }
}

void PostInstall::CopyProgramFiles(const std::string& dir) {
    std::vector<std::string> languages;
    const std::string savedTab = At(dir + ".sav/tab");
    if (auto names = vorla::platform::ListDirectory(savedTab)) {
        for (const std::string& name : *names) {
            std::error_code ec;
            if (!fs::is_directory(fs::symlink_status(savedTab + "/" + name, ec)) || !IsPlainName(name))
                continue;  // files, and links, are not languages
            if (EqualsNoCase(name, "xxx") || EqualsNoCase(name, "xxx_ger") || EqualsNoCase(name, "xxx_fre"))
                continue;
            languages.push_back(name);
        }
    }
    const std::string tab = At(dir + "/tab");
    // Creating xxx_tab here also makes the language loop pass over a saved xxx_tab, since it
    // copies only folders the new tab lacks.
    vorla::platform::CreateDirectories(tab + "/xxx_tab");
    // UpdateIniFiles later merges the delivered .ini with the site's .sav. Both are set aside now
    // because that merge writes over the live file.
    Copy(At(dir + "/tab/" + dir + ".ini"), tab + "/xxx_tab/" + dir + ".ini");
    Copy(At(dir + ".sav/tab/" + dir + ".ini"), tab + "/xxx_tab/" + dir + ".sav");
    Copy(At(dir + "/tab/print.ini"), tab + "/xxx_tab/print.ini");
    Copy(At(dir + ".sav/tab/print.ini"), tab + "/xxx_tab/print.sav");
    // FolderStaysBelow judges the parent of the path it gets, so the "/x" makes it check tab
    // itself. Any result but Created skips the language.
    for (const std::string& language : languages) {
        // Only a language the new installation lacks is copied here; the
        // others are merged by the language step.
        if (vorla::platform::PathExists(At(dir + "/tab/" + language)) ||
            !FolderStaysBelow(root_, tab + "/x") ||
            vorla::platform::CreateDirectory(tab + "/" + language) !=
                vorla::platform::CreateDirectoryResult::Created)
            continue;
        for (const std::string& name :
             vorla::platform::ListDirectory(savedTab + "/" + language).value_or(std::vector<std::string>{})) {
            const bool wanted =
                (name.size() > 4 && EqualsNoCase(std::string_view(name).substr(name.size() - 4), ".dat")) ||
                (dir == "vorlacom" && EqualsNoCase(name, "BatchLog.htm")) ||
                (dir == "catalog" && EqualsNoCase(name, "ObjPlay.htm"));
            if (wanted && IsPlainName(name))
                Copy(savedTab + "/" + language + "/" + name, tab + "/" + language + "/" + name);
        }
    }
    CarryOver(dir, "per_lib.ini");
    CarryOver(dir, "GuiSys.ini");
}

// Sets previous_ only when it returns kPreviousRead; for the other results the caller chooses the
// value.
int PostInstall::ReadPreviousVersion(const std::string& dir) {
    if (dir == "vorlacom") {
        std::vector<std::string> lines;
        if (ReadUpgradeLines(At("vorlacom.sav/Tab/Version.dat"), lines)) {
            std::vector<long long> numbers;
            for (const std::string& raw : lines) {
                const std::string line = TrimBoth(raw);
                if (line.empty() || line.front() == '!')
                    continue;
                numbers.push_back(std::strtoll(line.c_str(), nullptr, 10));
            }
            // Only a single number counts; with more, the program's stamp decides. So 505140 alone
            // is too old, 505141 goes on, and a lone line that is not a number reads as 0 and is
            // too old.
            if (numbers.size() == 1 && numbers.front() < 505141)
                return kPreviousTooOld;
        }
    }
    const std::string program = At(dir + ".sav/bin/" + dir);
    if (!IsPlainFile(program))
        return kNoPreviousFound;
    ProductVersion version;
    if (!ReadProductVersion(program, version))
        return kPreviousUnreadable;  // a file without a stamp
    previous_ = {version.major, version.minor, version.build};
    return kPreviousRead;
}

// The site's entries keep their order and win; delivered entries whose code the site lacks follow
// at the end. If either file cannot be read, library.ini stays as CarryOver left it.
void PostInstall::MergeLibraryIni() {
    CarryOver("vorlacom", "library.ini");
    std::vector<std::string> site;
    std::vector<std::string> fresh;
    const std::string path = At("vorlacom/tab/library.ini");
    if (!ReadUpgradeLines(path, site) || !ReadUpgradeLines(At("vorlacom/tab/xxx_tab/library.ini"), fresh))
        return;
    auto keep = [](const std::vector<std::string>& lines) {
        std::vector<std::string> out;
        for (const std::string& raw : lines) {
            std::string line = TrimRight(raw);
            // Short lines are dropped unless they are comments, so a kept line is never empty,
            // which the front() calls below depend on.
            if ((!line.empty() && line.front() == '!') || line.size() > 37)
                out.push_back(std::move(line));
        }
        return out;
    };
    // The key is the five characters at offsets 31 to 35. If the site has ABC01 and the delivery
    // has ABC01 and XYZ02, only the XYZ02 line is added.
    auto code = [](const std::string& line) { return line.size() > 37 ? line.substr(31, 5) : std::string(); };
    std::vector<std::string> out = keep(site);
    std::unordered_set<std::string> known;
    for (const std::string& line : out)
        if (line.front() != '!')
            known.insert(code(line));
    // insert reports false for a known code, so a code repeated within the delivered file is added
    // once. Delivered comments are left out.
    for (const std::string& line : keep(fresh))
        if (line.front() != '!' && known.insert(code(line)).second)
            out.push_back(line);
    WriteUpgradeLines(root_, path, out);
}

// Looks for names such as HTMLPR~1.INI, with a tilde and "htmlpr" in any case: an .exe is removed,
// and an .ini becomes htmlprint.ini if the site saved none.
void PostInstall::CarryOverHtmlPrintIni() {
    const bool savedExists = IsPlainFile(At("vorlacom.sav/bin/htmlprint.ini"));
    const std::string bin = At("vorlacom/bin");
    for (const std::string& name : vorla::platform::ListDirectory(bin).value_or(std::vector<std::string>{})) {
        if (name.find('~') == std::string::npos)
            continue;
        const auto dot = name.find('.');
        if (dot == std::string::npos || dot == 0 || dot + 1 == name.size())
            continue;
        const std::string extension = Lower(name.substr(dot + 1));
        if (Lower(name).find("htmlpr") == std::string::npos)
            continue;
        const std::string path = bin + "/" + name;
        if (extension == "exe") {
            if (IsPlainFile(path))
                vorla::platform::RemoveFile(path);
        } else if (extension == "ini") {
            if (!savedExists)
                Copy(path, bin + "/htmlprint.ini");
            if (IsPlainFile(path))
                vorla::platform::RemoveFile(path);
            break;
        }
    }
    // The delivered file is laid beside the saved one as .new before the last copy overwrites it.
    // Without a saved file that copy finds no source and the delivered one stays.
    if (vorla::platform::DirectoryExists(At("vorlacom.sav/bin")))
        Copy(At("vorlacom/bin/htmlprint.ini"), At("vorlacom.sav/bin/htmlprint.ini.new"));
    Copy(At("vorlacom.sav/bin/htmlprint.ini"), At("vorlacom/bin/htmlprint.ini"));
}

void PostInstall::CarryOverCjkTable() {
    // Unlike in CarryOver, a missing saved table does not leave the delivered one live: it moves
    // to xxx_tab, and the original goes only once the copy has succeeded.
    if (!IsPlainFile(At("vorlacom.sav/tab/CJKNormalization.txt"))) {
        const std::string current = At("vorlacom/tab/CJKNormalization.txt");
        vorla::platform::CreateDirectories(At("vorlacom/tab/xxx_tab"));
        if (Copy(current, At("vorlacom/tab/xxx_tab/CJKNormalization.txt")))
            vorla::platform::RemoveFile(current);
        return;
    }
    CarryOver("vorlacom", "CJKNormalization.txt");
}

void PostInstall::UpdateLanguageFiles() {
    for (const std::string& code : ReadLanguages()) {
        ShowItem(code);
        UpdateLanguageTables(code);
    }
}

// The template comes from the language's group folder, then from xxx: for "ger", tab/xxx_ger and
// then tab/xxx. A table missing from the group folder thus falls back by itself, file by file.
void PostInstall::UpdateLanguageTables(const std::string& code) {
    const std::string lower = Lower(code);
    const std::string group = LanguageTemplateGroup(code);
    const MergeSetup setup{kPostInstallKinds, At("vorlacom/hdr")};
    auto merge = [&](const std::string& dir, TextTableKind kind) {
        const std::string name(TextTableFileName(kind));
        const std::string folder = At(dir + "/tab/" + lower);
        // The "/x" makes the check cover the language folder itself. It precedes CreateDirectories
        // so that no folder is made outside root_ through a link.
        if (!FolderStaysBelow(root_, folder + "/x"))
            return;
        vorla::platform::CreateDirectories(folder);
        const std::string own = folder + "/" + name;
        std::string templ = At(dir + "/tab/" + group + "/" + name);
        if (!vorla::platform::FileExists(templ))
            templ = At(dir + "/tab/xxx/" + name);
        // Mail headers are not merged: an existing one is kept, and the template is copied only
        // where none exists.
        if (kind == TextTableKind::MailHead) {
            if (!vorla::platform::PathExists(own))
                Copy(templ, own);
            return;
        }
        // Without a template the six delivered languages merge their own file.
        const bool delivered = group != "xxx" || lower == "eng";
        if (!vorla::platform::FileExists(templ) && delivered)
            templ = own;
        // The folder check does not look at the last part of the path, so a link in place of the
        // table is refused here.
        std::error_code ec;
        if (fs::is_symlink(own, ec))
            return;
        MergeTextTable(kind, templ, own, own, setup);
    };
    for (const std::string& dir : ReadProgramDirectories())
        for (TextTableKind kind :
             {TextTableKind::Window, TextTableKind::Hint, TextTableKind::Menu, TextTableKind::StatusBar,
              TextTableKind::Message, TextTableKind::Error, TextTableKind::Accel})
            merge(dir, kind);
    merge("vorlaadm", TextTableKind::ToolBar);
    for (TextTableKind kind :
         {TextTableKind::TabCol, TextTableKind::Month, TextTableKind::MailHead, TextTableKind::ReqLng})
        merge("vorlacom", kind);
    for (const auto& [dir, page] : {std::pair<std::string, std::string>{"catalog", "ObjPlay.htm"},
                                    std::pair<std::string, std::string>{"vorlacom", "BatchLog.htm"}}) {
        const std::string own = At(dir + "/tab/" + lower + "/" + page);
        // A page that CopyProgramFiles already brought over from the saved installation is kept
        // for this reason.
        if (vorla::platform::PathExists(own))
            continue;
        std::string templ = At(dir + "/tab/" + group + "/" + page);
        if (!vorla::platform::FileExists(templ))
            templ = At(dir + "/tab/xxx/" + page);
        Copy(templ, own);
    }
}

void PostInstall::UpdateIniFiles() {
    for (const std::string& dir : ReadProgramDirectories()) {
        ShowItem(dir);
        const std::string xxx = At(dir + "/tab/xxx_tab");
        auto previousOr = [&](const std::string& previous, const std::string& output) {
            // Without the site's file the output (the new one) stands in for it.
            return vorla::platform::FileExists(previous) ? previous : output;
        };
        const std::string ini = At(dir + "/tab/" + dir + ".ini");
        const std::string print = At(dir + "/tab/print.ini");
        std::error_code ec;
        // For catalog the inputs are xxx_tab/catalog.ini and xxx_tab/catalog.sav, and the output
        // is tab/catalog.ini.
        if (FolderStaysBelow(root_, ini) && !fs::is_symlink(ini, ec))
            MergeIniFile(xxx + "/" + dir + ".ini", previousOr(xxx + "/" + dir + ".sav", ini), ini);
        if (FolderStaysBelow(root_, print) && !fs::is_symlink(print, ec))
            MergePrintIni(xxx + "/print.ini", previousOr(xxx + "/print.sav", print), print,
                          {kPostInstallKinds, At("vorlacom/hdr")});
    }
}

// Equality covers the third number too. A previous major from 16 to below the current one goes
// straight to the chain, which asks its own question; other versions are asked about first, and a
// yes there also starts the previous version's own step.
void PostInstall::OfferUpgrade() {
    if (previous_ == current_)
        return;
    if (previous_.major >= 16 && previous_.major < current_.major) {
        RunUpgradeChain();
        return;
    }
    if (ConfirmPreviousUpgrade() == 1)
        RunUpgradeChain();
}

int PostInstall::ConfirmPreviousUpgrade() {
    if (previous_.minor == 15 && previous_.third == 1)
        previous_.third = 2;
    // Under major 505 the shown version is made of minor and third, so 505.14.2 appears as 14.2,
    // while 14.1.0 appears as 14.1.
    const bool old = previous_.major == 505;
    const int first = old ? previous_.minor : previous_.major;
    const int second = old ? previous_.third : previous_.minor;
    const std::string shown = std::to_string(first) + "." + std::to_string(second);
    if (!hooks_.confirm || !hooks_.confirm(Format(kConfirmText, shown, shown), kConfirmCaption))
        return 0;
    // Kept so that RunUpgradeChain neither asks again nor starts this row twice.
    confirmedRow_ = std::to_string(first) + "_" + std::to_string(second);
    if (hooks_.startStep)
        hooks_.startStep("Rolv" + confirmedRow_, root_);
    upgradeConfirmed_ = true;
    return 1;
}

// Starts the steps from the previous version's row up to, but not including, the current one. From
// 22.1 to 24.0 these are 22_1, 22_2, 23_0, 23_1 and 23_2.
void PostInstall::RunUpgradeChain() {
    if (!upgradeConfirmed_) {
        const std::string shown = std::to_string(previous_.major) + "." + std::to_string(previous_.minor);
        if (!hooks_.confirm || !hooks_.confirm(Format(kConfirmText, shown, shown), kConfirmCaption))
            return;
    }
    const std::string from = std::to_string(previous_.major) + "_" + std::to_string(previous_.minor);
    const std::string to = std::to_string(current_.major) + "_" + std::to_string(current_.minor);
    const auto& rows = UpgradeStepRows();
    const auto first = std::find(rows.begin(), rows.end(), from);
    const auto last = std::find(rows.begin(), rows.end(), to);
    // A version without a row ends the chain here. After the 14.1 fallback, Rolv14_1, started by
    // ConfirmPreviousUpgrade, is therefore the only step.
    if (first == rows.end() || last == rows.end() || first >= last)
        return;
    for (auto row = first; row != last; ++row) {
        // From 23.0 to 23.2 the confirmed question has already started Rolv23_0, so only Rolv23_1
        // is left.
        if (upgradeConfirmed_ && *row == confirmedRow_)
            continue;  // already run through the question
        if (hooks_.startStep)
            hooks_.startStep("Rolv" + *row, root_);
    }
}

}  // namespace vorla::install
