/*
 * Carries the settings that modules kept in their own .sav folders into the settings files under
 * the installation root. MorventProgram lists the steps as stages and items, and RunUpgradeProgram
 * calls them in that order. The steps share no state in memory, just the files, so a later step
 * works on what an earlier one wrote: the print.ini of one folder is merged several times in a
 * row, and the Sear section is copied before the single Sear values are set. A module file that is
 * missing does not stop the run.
 */
#include "install/morvent/MorventSteps.h"

#include <unordered_map>

#include "install/merge/InstallPaths.h"
#include "platform/fs/Files.h"

namespace vorla::install {
namespace {

// One value to copy: fromKey in [fromSection] of the module's saved file goes to toKey in
// [toSection] under toDir. The two sides may differ, as with FindTypes, which leaves [Find] and
// lands in [SearchFind].
struct Carry {
    // Selects the rows for a CarryModuleValues call by an exact, case-sensitive match, and also
    // names the folder and file the value is read from.
    const char* module;
    const char* fromSection;
    const char* fromKey;
    // Folder below the root. Unless guiSys is set it names the ini file too, so "murek" means
    // murek/tab/murek.ini.
    const char* toDir;
    bool guiSys;  // the program's GuiSys.ini rather than its settings file
    const char* toSection;
    const char* toKey;
};

// The single values carried from the module files, in the order they run.
constexpr Carry kCarries[] = {
    {"Admin", "Vendor", "DuplicateAddress", "vorlacom", false, "Vendor", "DuplicateAddress"},
    {"Items", "General", "ItemSortType", "catalog", true, "ItemList", "ItemSortType"},
    {"Jobmgr", "General", "Targets", "vorlacom", false, "General", "Targets"},
    {"Jobmgr", "BatchLogList", "MaxBatchLogSize", "murek", false, "JobMgrBatchLog", "MaxBatchLogSize"},
    {"Jobmgr", "BatchLogList", "MaxBatchLogSize", "vorlaadm", false, "JobMgrBatchLog", "MaxBatchLogSize"},
    {"Jobmgr", "BatchLogList", "MaxBatchLogSize", "pelvo", false, "JobMgrBatchLog", "MaxBatchLogSize"},
    {"Jobmgr", "BatchLogList", "MaxBatchLogSize", "catalog", false, "JobMgrBatchLog", "MaxBatchLogSize"},
    {"Jobmgr", "BatchLogList", "MaxBatchLogSize", "norrel", false, "JobMgrBatchLog", "MaxBatchLogSize"},
    {"Jobmgr", "PrintDaemon", "Position", "vorlacom", false, "PrintDaemon", "Position"},
    {"Jobmgr", "PrintDaemon", "Iconize", "vorlacom", false, "PrintDaemon", "Iconize"},
    {"Jobmgr", "PrintDaemon", "SleepTime", "vorlacom", false, "PrintDaemon", "SleepTime"},
    {"Jobmgr", "PrintDaemon", "Libraries", "vorlacom", false, "PrintDaemon", "Libraries"},
    {"Jobmgr", "PrintDaemon", "Targets", "vorlacom", false, "PrintDaemon", "Targets"},
    {"Jobmgr", "PrintDaemon", "LocalFileNumber", "vorlacom", true, "PrintDaemon", "LocalFileNumber"},
    {"Sear", "External", "PopupRunQuery", "vorlacom", false, "External", "PopupRunQuery"},
    {"Sear", "Find", "FindTypes", "vorlacom", false, "SearchFind", "FindTypes"},
    {"Sear", "Find", "FindAdjacency", "vorlacom", false, "SearchFind", "FindAdjacency"},
    {"Sear", "Scan", "IncludeAUTData", "vorlacom", true, "Scan", "IncludeAUTData"},
    {"Serial", "General", "ItemSortType", "murek", true, "ItemList", "ItemSortType"},
};

// "Sear" gives Sear.sav/tab/Sear.ini below the root.
std::string ModuleFile(const std::string& root, const std::string& module) {
    return UpgradePath(root, module + ".sav/tab/" + module + ".ini");
}

std::string SettingsFile(const std::string& root, const std::string& dir) {
    return UpgradePath(root, dir + "/tab/" + dir + ".ini");
}

bool StartsWith(const std::string& text, char c) {
    return !text.empty() && text.front() == c;
}

// Keeps the lines that can take part in the merge: longer than 48 characters once trimmed on the
// right, and not starting with '!'. The merge key is the first 40 characters, so an entry kept
// here has a full key and text after it.
std::vector<std::string> PrintEntries(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (const std::string& raw : lines) {
        std::string line = TrimRight(raw);
        if (line.size() > 48 && line.front() != '!')
            out.push_back(std::move(line));
    }
    return out;
}

}  // namespace

void CopySearchBase(const std::string& root) {
    auto bytes = vorla::platform::ReadFile(UpgradePath(root, "Sear.sav/tab/Base.dat"));
    if (!bytes)
        return;
    WriteUpgradeBytes(root, UpgradePath(root, "vorlacom/tab/SearBase.dat"), *bytes);
}

// Rows run in table order, and a source value may feed several targets: MaxBatchLogSize of Jobmgr
// is read and written once for each of five folders.
void CarryModuleValues(const std::string& root, const std::string& module) {
    for (const Carry& carry : kCarries) {
        if (module != carry.module)
            continue;
        std::string value;
        // A value absent from the module's file is skipped, which leaves the target's present
        // value in force.
        if (!ReadSetting(ModuleFile(root, carry.module), carry.fromSection, carry.fromKey, value))
            continue;
        const std::string target = carry.guiSys
                                       ? UpgradePath(root, std::string(carry.toDir) + "/tab/GuiSys.ini")
                                       : SettingsFile(root, carry.toDir);
        WriteSetting(root, target, carry.toSection, carry.toKey, value);
    }
}

// Rewrites the catalog settings so that the third value of a ConvertN line in [ConvertFile] is
// LOCAL or REMOTE. With "Convert1=a,b,c,d" the third value is "c", and the line becomes
// "Convert1=a,b,LOCAL,d". Other lines are written back trimmed but otherwise unchanged.
void MarkConversionLinesLocal(const std::string& root) {
    const std::string path = SettingsFile(root, "catalog");
    std::vector<std::string> lines;
    if (!ReadUpgradeLines(path, lines))
        return;
    std::vector<std::string> out;
    bool inside = false;
    for (const std::string& raw : lines) {
        const std::string line = TrimBoth(raw);
        // Tested before the header, so a commented-out "[ConvertFile]" does not open the section.
        if (line.empty() || StartsWith(line, ';') || StartsWith(line, '!')) {
            out.push_back(line);
            continue;
        }
        if (line.find("[ConvertFile]") != std::string::npos) {
            inside = true;
            out.push_back(line);
            continue;
        }
        if (inside && line.find('[') != std::string::npos)
            inside = false;
        if (!inside || !HasConvertKey(line)) {
            out.push_back(line);
            continue;
        }
        // HasConvertKey has found a '=' in the line, so the search cannot fail here.
        const auto equals = line.find('=');
        std::size_t commas[3];
        std::size_t from = equals + 1;
        int found = 0;
        for (; found < 3; ++found) {
            const auto comma = line.find(',', from);
            if (comma == std::string::npos)
                break;
            commas[found] = comma;
            from = comma + 1;
        }
        // The third value needs a comma on both sides; a line with fewer than three commas is kept
        // as it is.
        if (found < 3) {
            out.push_back(line);
            continue;
        }
        const std::string third = line.substr(commas[1] + 1, commas[2] - commas[1] - 1);
        // The comparison is exact: REMOTE stays, while "remote" or an empty value becomes LOCAL.
        const std::string where = third == "LOCAL" || third == "REMOTE" ? third : "LOCAL";
        out.push_back(line.substr(0, commas[1] + 1) + where + line.substr(commas[2]));
    }
    WriteUpgradeLines(root, path, out);
}

// Replaces the body of [External] in the vorlacom settings with the body saved by Sear. The file
// is rebuilt in order: lines up to and including the header, the saved lines, the blank lines of
// the old body, then the remaining sections.
void CarrySearchExternalSection(const std::string& root) {
    const std::string path = SettingsFile(root, "vorlacom");
    std::vector<std::string> fresh;
    if (!ReadUpgradeLines(path, fresh))
        return;
    const std::string header = "[External]";
    std::vector<std::string> out;
    std::size_t i = 0;
    bool found = false;
    for (; i < fresh.size(); ++i) {
        out.push_back(TrimBoth(fresh[i]));
        if (fresh[i].find(header) != std::string::npos) {
            found = true;
            // The loop's own increment is skipped by the break, so step past the header here; the
            // later loops continue from this index.
            ++i;
            break;
        }
    }
    if (found) {
        std::vector<std::string> saved;
        if (!ReadUpgradeLines(ModuleFile(root, "Sear"), saved))
            return;
        bool inSaved = false;
        for (const std::string& raw : saved) {
            const std::string line = TrimBoth(raw);
            if (!inSaved) {
                // The header is looked for in the saved file and is not copied, because the
                // target's own header is already in the output.
                inSaved = raw.find(header) != std::string::npos;
                continue;
            }
            if (StartsWith(line, '['))
                break;
            out.push_back(line);
        }
        // The new section's own lines go; its empty lines stay.
        for (; i < fresh.size() && !StartsWith(TrimBoth(fresh[i]), '['); ++i)
            if (TrimBoth(fresh[i]).empty())
                out.emplace_back();
        for (; i < fresh.size(); ++i) out.push_back(TrimBoth(fresh[i]));
    }
    WriteUpgradeLines(root, path, out);
}

// Joins two sets of print lines by their first 40 characters. The order of `fresh` is kept, a
// saved line replaces the fresh one with the same key, and saved lines with new keys follow at the
// end. With saved A1, B1 and fresh B2, C2 (the letter being the key) the result is B1, C2, A1. If
// one side is empty the other is taken whole.
std::vector<std::string> MergeModulePrintLines(const std::vector<std::string>& saved,
                                               const std::vector<std::string>& fresh,
                                               const std::vector<std::string>& header) {
    std::vector<std::string> merged;
    if (saved.empty()) {
        merged = fresh;
    } else if (fresh.empty()) {
        merged = saved;
    } else {
        std::unordered_map<std::string, std::size_t> savedKeys;
        // emplace keeps the first entry of a key, so of several saved lines with one key the first
        // replaces the fresh line.
        for (std::size_t i = 0; i < saved.size(); ++i) savedKeys.emplace(saved[i].substr(0, 40), i);
        std::unordered_map<std::string, bool> freshKeys;
        for (const std::string& line : fresh) {
            const std::string key = line.substr(0, 40);
            freshKeys.emplace(key, true);
            auto hit = savedKeys.find(key);
            merged.push_back(hit != savedKeys.end() ? saved[hit->second] : line);
        }
        for (const std::string& line : saved)
            if (!freshKeys.count(line.substr(0, 40)))
                merged.push_back(line);
    }
    // The filter for the three Bind names covers merged lines but not the header, which is copied
    // unfiltered.
    std::vector<std::string> out;
    out.insert(out.end(), header.begin(), header.end());  // line ends only are dropped
    for (const std::string& line : merged)
        if (line.find("BinderLetter") == std::string::npos && line.find("BindInfo") == std::string::npos &&
            line.find("BindCancel") == std::string::npos)
            out.push_back(line);
    return out;
}

// Admin and Serial merge into the print.ini of murek, the other modules into that of vorlacom. As
// the modules run in turn, the result of one is the fresh side of the next, so for an equal key
// the module that runs later wins.
void MergeModulePrintIni(const std::string& root, const std::string& module) {
    const std::string target = UpgradePath(
        root, std::string(module == "Admin" || module == "Serial" ? "murek" : "vorlacom") + "/tab/print.ini");
    std::vector<std::string> saved;
    std::vector<std::string> fresh;
    if (!ReadUpgradeLines(UpgradePath(root, module + ".sav/tab/print.ini"), saved) ||
        !ReadUpgradeLines(target, fresh))
        return;
    // The header stays empty if its file cannot be read, and the merge then goes on without one.
    // It is added again on each merge, since PrintEntries drops the '!' lines and short lines of
    // the target.
    std::vector<std::string> header;
    ReadUpgradeLines(UpgradePath(root, "vorlacom/hdr/printini.hdr"), header);
    WriteUpgradeLines(root, target, MergeModulePrintLines(PrintEntries(saved), PrintEntries(fresh), header));
}

// The program is built on the first call and lives until the process ends, so callers such as
// UpgradeDialog may keep the reference.
const UpgradeProgram& MorventProgram() {
    auto carry = [](const char* module) {
        // Captures a pointer to a string literal, which outlives the stored function.
        return [module](const std::string& root) { CarryModuleValues(root, module); };
    };
    auto print = [](const char* module) {
        return [module](const std::string& root) { MergeModulePrintIni(root, module); };
    };
    static const UpgradeProgram program{
        "Morvent",
        {{"Copying previous installation files...", {{"Sear", CopySearchBase}}},
         {"Updating INI files...",
          {{"Admin", carry("Admin")},
           {"Catalog", MarkConversionLinesLocal},
           {"Items", carry("Items")},
           {"Jobmgr", carry("Jobmgr")},
           {"Sear",
            [carry](const std::string& root) {
                // The section copy rewrites the whole body of [External], so it comes first;
                // PopupRunQuery is then set in the copied section.
                CarrySearchExternalSection(root);
                carry("Sear")(root);
            }},
           {"Serial", carry("Serial")},
           {"Update Version number", StampVersion}}},
         {"Updating Print INI files...",
          {{"Admin", print("Admin")},
           {"Items", print("Items")},
           {"Jobmgr", print("Jobmgr")},
           {"Sear", print("Sear")},
           {"Serial", print("Serial")}}}}};
    return program;
}

}  // namespace vorla::install
