#include "vorlaadm/languages/LanguageFiles.h"

#include <cerrno>
#include <filesystem>
#include <functional>
#include <optional>

#include "configmerge/ConfigMerge.h"
#include "core/ClientSettings.h"
#include "forms/ColumnSets.h"
#include "platform/fs/Files.h"
#include "vorlaadm/config/AdminOperations.h"

namespace vorla::admin {

namespace {

namespace fs = std::filesystem;
using vorla::install::kUntranslatedMark;
using vorla::install::TextTableKind;

const std::string kUntranslated(1, kUntranslatedMark);

// The install merge's number of each table, so both tools speak of the same kinds.
TextTableKind InstallKind(TableKind kind) {
    switch (kind) {
        case TableKind::Error: return TextTableKind::Error;
        case TableKind::Hint: return TextTableKind::Hint;
        case TableKind::Menu: return TextTableKind::Menu;
        case TableKind::Message: return TextTableKind::Message;
        case TableKind::Month: return TextTableKind::Month;
        case TableKind::StatusBr: return TextTableKind::StatusBar;
        case TableKind::TabCol: return TextTableKind::TabCol;
        case TableKind::Window: return TextTableKind::Window;
        case TableKind::Accel: return TextTableKind::Accel;
        case TableKind::Toolbar: return TextTableKind::ToolBar;
    }
    return TextTableKind::Window;
}

// The order templates are read and language tables written.
constexpr TableKind kAllTables[] = {TableKind::Error,  TableKind::Hint,     TableKind::Menu,   TableKind::Message,
                                    TableKind::Month,  TableKind::StatusBr, TableKind::TabCol, TableKind::Window,
                                    TableKind::Accel,  TableKind::Toolbar};

std::string JoinFile(const std::string& directory, TableKind kind) {
    std::string path = directory;
    if (!path.empty() && path.back() != '/' && path.back() != '\\')
        path += vorla::platform::kPathSeparator;
    return path + TableFileName(kind);
}

std::string TrimRight(std::string_view text) {
    const std::size_t end = text.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string() : std::string(text.substr(0, end + 1));
}

// Marks an entry whose fields changed, so the writer builds its line from them.
template <typename Entry, typename Field>
void Take(Entry& entry, Field Entry::*field, const Entry& from) {
    if (entry.*field != from.*field) {
        entry.*field = from.*field;
        entry.edited = true;
    }
}

template <typename Entry>
Entry FreshCopy(const Entry& from) {
    Entry entry = from;
    entry.flag = kUntranslated;
    entry.image.clear();
    entry.read = false;
    entry.edited = true;
    entry.following.clear();
    return entry;
}

// One table's merge: `matches` names the entries that are the same line, `refresh`
// copies the texts a "#" entry takes from its template.
template <typename Entry>
void MergeEntries(std::vector<Entry>& language, const std::vector<Entry>& templ,
                  const std::function<bool(const Entry&, const Entry&)>& matches,
                  const std::function<void(Entry&, const Entry&)>& refresh) {
    auto findIn = [&](const std::vector<Entry>& entries, const Entry& probe) -> std::ptrdiff_t {
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (matches(entries[i], probe))
                return static_cast<std::ptrdiff_t>(i);
        return -1;
    };
    if (templ.size() < language.size()) {
        for (std::size_t i = 0; i < language.size();) {
            const std::ptrdiff_t t = findIn(templ, language[i]);
            if (t < 0) {
                // The comment lines that followed a dropped entry stay with the one before.
                if (i > 0)
                    language[i - 1].following.insert(language[i - 1].following.end(), language[i].following.begin(),
                                                     language[i].following.end());
                language.erase(language.begin() + static_cast<std::ptrdiff_t>(i));
                continue;
            }
            if (language[i].flag == kUntranslated)
                refresh(language[i], templ[static_cast<std::size_t>(t)]);
            ++i;
        }
        return;
    }
    for (const Entry& t : templ) {
        const std::ptrdiff_t f = findIn(language, t);
        if (f < 0)
            language.push_back(FreshCopy(t));
        else if (language[static_cast<std::size_t>(f)].flag == kUntranslated)
            refresh(language[static_cast<std::size_t>(f)], t);
    }
}

void MergeText(std::vector<TextTableEntry>& language, const std::vector<TextTableEntry>& templ) {
    MergeEntries<TextTableEntry>(
        language, templ, [](const TextTableEntry& a, const TextTableEntry& b) { return a.key == b.key; },
        [](TextTableEntry& e, const TextTableEntry& t) { Take(e, &TextTableEntry::text, t); });
}

template <typename Entry>
void MarkAll(std::vector<Entry>& entries) {
    for (Entry& entry : entries)
        if (entry.flag != kUntranslated) {
            entry.flag = kUntranslated;
            entry.edited = true;
        }
}

void MarkTable(TableKind kind, ModuleTables& tables) {
    switch (kind) {
        case TableKind::Error: MarkAll(tables.error); break;
        case TableKind::Message: MarkAll(tables.message); break;
        case TableKind::Month: MarkAll(tables.month); break;
        case TableKind::TabCol: MarkAll(tables.tabCol); break;
        default: MarkAll(*tables.TextEntries(kind)); break;
    }
}

void ClearTable(TableKind kind, ModuleTables& tables) {
    switch (kind) {
        case TableKind::Error: tables.error.clear(); break;
        case TableKind::Message: tables.message.clear(); break;
        case TableKind::Month: tables.month.clear(); break;
        case TableKind::TabCol: tables.tabCol.clear(); break;
        default: tables.TextEntries(kind)->clear(); break;
    }
}

// Copies a file through a new file renamed into place; a missing source does nothing.
bool CopyFileInPlace(const std::string& from, const std::string& to) {
    const std::optional<std::string> bytes = vorla::platform::ReadFile(from);
    return bytes && ReplaceFileAtomically(vorla::platform::ResolvePath(to), *bytes);
}

bool IsRealDirectory(const std::string& path) {
    std::error_code ec;
    return fs::symlink_status(vorla::platform::ResolvePath(path), ec).type() == fs::file_type::directory;
}

// Makes every missing folder of an absolute path, each level matched by name as the
// platform's folders are (a "Tab" folder is the "tab" there); false after
// "IDE_FAILED_TO_CREATE_DIR" (or without a message for a relative path).
bool CreateLanguageDirectory(const std::string& path, const vorla::win::Window* parent) {
    const std::string native = vorla::platform::NativePath(path);
    if (native.empty() || native.front() != vorla::platform::kPathSeparator)
        return false;
    std::string sofar;
    std::size_t start = 1;
    while (start <= native.size()) {
        std::size_t end = native.find(vorla::platform::kPathSeparator, start);
        if (end == std::string::npos)
            end = native.size();
        if (end > start) {
            sofar = native.substr(0, end);
            errno = 0;
            if (vorla::platform::CreateDirectory(sofar) == vorla::platform::CreateDirectoryResult::Failed) {
                ReportSystemError(parent, "IDE_FAILED_TO_CREATE_DIR", errno, sofar);
                return false;
            }
            // A link or file in the way is no directory to write into.
            if (!vorla::platform::DirectoryExists(sofar)) {
                ReportSystemError(parent, "IDE_FAILED_TO_CREATE_DIR", ENOTDIR, sofar);
                return false;
            }
        }
        start = end + 1;
    }
    return true;
}

}  // namespace

// The shared module by its exact name: App_root.dat spells it so.
bool IsSharedModule(std::string_view moduleName) { return moduleName == "vorlacom"; }

bool ModuleHasTable(std::string_view moduleName, TableKind kind) {
    if (kind == TableKind::Month || kind == TableKind::TabCol)
        return IsSharedModule(moduleName);
    if (kind == TableKind::Toolbar)
        return vorla::platform::EqualsNoCase(moduleName, "vorlaadm");
    return true;
}

std::string ModuleTableDirectory(std::string_view moduleName) {
    std::string path;
    MakeProgramPathFor(ModuleKindFromName(moduleName), path, {"Tab", ""});
    return path;
}

void LoadSheetTables(std::string_view moduleName, const std::string& languageCode, SheetTables& sheet) {
    LoadSheetTables(moduleName, languageCode, sheet, IsSharedModule(moduleName));
}

void LoadSheetTables(std::string_view moduleName, const std::string& languageCode, SheetTables& sheet,
                     bool monthAndColumns) {
    const std::string directory = ModuleTableDirectory(moduleName) + TrimRight(languageCode);
    for (TableKind kind : kSheetTables) {
        ClearTable(kind, sheet.tables);
        const bool read = kind == TableKind::Month || kind == TableKind::TabCol ? monthAndColumns
                                                                                 : ModuleHasTable(moduleName, kind);
        if (read)
            ReadLanguageTable(kind, JoinFile(directory, kind), sheet.tables);
    }
    sheet.changed = 0;
    sheet.saveFlags.fill(0);
}

bool SaveSheetTables(std::string_view moduleName, const std::string& languageCode, SheetTables& sheet,
                     const vorla::win::Window* parent) {
    const std::string directory = ModuleTableDirectory(moduleName) + TrimRight(languageCode);
    bool all = true;
    for (std::size_t i = 0; i < kSheetTables.size(); ++i) {
        if (sheet.saveFlags[i] == 0)
            continue;
        // A failed write keeps its flag, so the next Save tries again.
        if (WriteLanguageTable(kSheetTables[i], sheet.tables, JoinFile(directory, kSheetTables[i]), parent))
            sheet.saveFlags[i] = 0;
        else
            all = false;
    }
    if (all)
        sheet.changed = 0;
    return all;
}

bool IsUsableLanguageCode(std::string_view code) {
    const std::string trimmed = TrimRight(code);
    if (trimmed.size() < 2 || trimmed.size() > 3)
        return false;
    for (char c : trimmed)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')))
            return false;
    return true;
}

LanguageCodeCheck CheckLanguageCode(std::string_view code, const std::vector<std::string>& codes,
                                    std::size_t index) {
    if (!IsUsableLanguageCode(code))
        return LanguageCodeCheck::Unusable;
    const std::string trimmed = TrimRight(code);
    if (trimmed.size() == 3 && vorla::platform::EqualsNoCase(trimmed, "XXX"))
        return LanguageCodeCheck::Template;
    for (std::size_t i = 0; i < codes.size(); ++i)
        if (i != index && vorla::platform::EqualsNoCase(TrimRight(codes[i]), trimmed))
            return LanguageCodeCheck::Duplicate;
    const std::size_t count = index < codes.size() ? codes.size() : codes.size() + 1;
    if (count > static_cast<std::size_t>(kMaxLanguages))
        return LanguageCodeCheck::TooMany;
    return LanguageCodeCheck::Usable;
}

std::string TemplateNameForCode(std::string_view code) {
    for (const char* known : {"GER", "FRE", "ITA", "DAN", "SWE"})
        if (code == known)
            return std::string("XXX_") + known;
    return "XXX";
}

bool LanguageTemplates::LoadAll(const std::vector<std::string>& modules) {
    modules_ = modules;
    perModule_.assign(modules.size(), ModuleTemplates{});
    templatePresent_ = true;
    for (std::size_t i = 0; i < modules.size(); ++i) {
        const std::string directory = ModuleTableDirectory(modules[i]);
        LoadOne(i, directory, "XXX", "ENG");
        LoadOne(i, directory, "XXX_GER", "");
        LoadOne(i, directory, "XXX_FRE", "");
    }
    return !modules.empty();
}

void LanguageTemplates::LoadOne(std::size_t moduleIndex, const std::string& tableDirectory, const std::string& name,
                                const std::string& fallBack) {
    std::string source = tableDirectory + name;
    if (IsExistingDirectory(source) == 0) {
        if (fallBack.empty())
            return;
        source = tableDirectory + fallBack;
        if (fallBack == "ENG")
            templatePresent_ = false;
        if (IsExistingDirectory(source) == 0)
            return;
    }
    TemplateTables loaded;
    loaded.name = name;
    for (TableKind kind : kAllTables)
        if (ModuleHasTable(modules_[moduleIndex], kind))
            ReadLanguageTable(kind, JoinFile(source, kind), loaded.tables);
    perModule_[moduleIndex].templates.push_back(std::move(loaded));
}

const TemplateTables* LanguageTemplates::Find(std::size_t moduleIndex, std::string_view name) const {
    if (moduleIndex >= perModule_.size() || perModule_[moduleIndex].templates.empty())
        return nullptr;
    for (const TemplateTables& t : perModule_[moduleIndex].templates)
        if (t.name == name)
            return &t;
    return &perModule_[moduleIndex].templates.front();
}

void MergeWithTemplate(TableKind kind, ModuleTables& language, const ModuleTables& templ) {
    switch (InstallKind(kind)) {
        case TextTableKind::Error:
            MergeEntries<ErrorTableEntry>(
                language.error, templ.error,
                [](const ErrorTableEntry& a, const ErrorTableEntry& b) { return a.key == b.key && a.number == b.number; },
                [](ErrorTableEntry& e, const ErrorTableEntry& t) {
                    Take(e, &ErrorTableEntry::title, t);
                    Take(e, &ErrorTableEntry::text, t);
                });
            return;
        case TextTableKind::Message:
            MergeEntries<MessageTableEntry>(
                language.message, templ.message,
                [](const MessageTableEntry& a, const MessageTableEntry& b) { return a.key == b.key; },
                [](MessageTableEntry& e, const MessageTableEntry& t) {
                    Take(e, &MessageTableEntry::title, t);
                    Take(e, &MessageTableEntry::buttons, t);
                    Take(e, &MessageTableEntry::defaultButton, t);
                    Take(e, &MessageTableEntry::icon, t);
                    Take(e, &MessageTableEntry::text, t);
                });
            return;
        case TextTableKind::Month:
            MergeEntries<MonthTableEntry>(
                language.month, templ.month,
                [](const MonthTableEntry& a, const MonthTableEntry& b) { return a.number == b.number; },
                [](MonthTableEntry& e, const MonthTableEntry& t) {
                    Take(e, &MonthTableEntry::abbreviation, t);
                    Take(e, &MonthTableEntry::text, t);
                });
            return;
        case TextTableKind::TabCol:
            MergeEntries<TabColEntry>(
                language.tabCol, templ.tabCol,
                [](const TabColEntry& a, const TabColEntry& b) {
                    return a.key == b.key && a.firstNumber == b.firstNumber;
                },
                [](TabColEntry& e, const TabColEntry& t) {
                    Take(e, &TabColEntry::character, t);
                    Take(e, &TabColEntry::title, t);
                    Take(e, &TabColEntry::secondNumber, t);
                    Take(e, &TabColEntry::twoCharacterCode, t);
                    Take(e, &TabColEntry::threeCharacterCode, t);
                    Take(e, &TabColEntry::text, t);
                });
            return;
        default:
            MergeText(*language.TextEntries(kind), *const_cast<ModuleTables&>(templ).TextEntries(kind));
            return;
    }
}

bool UpdateModuleLanguage(const LanguageTemplates& templates, std::size_t moduleIndex, const std::string& directory,
                          const std::string& templateName, const vorla::win::Window* parent) {
    const TemplateTables* templ = templates.Find(moduleIndex, templateName);
    if (templ == nullptr)
        return true;
    if (!CreateLanguageDirectory(directory, parent))
        return false;
    const std::string& module = templates.Modules()[moduleIndex];
    ModuleTables language;
    for (TableKind kind : kAllTables) {
        if (!ModuleHasTable(module, kind))
            continue;
        const std::string path = JoinFile(directory, kind);
        ReadLanguageTable(kind, path, language);
        MergeWithTemplate(kind, language, templ->tables);
        WriteLanguageTable(kind, language, path, parent);
    }
    return true;
}

bool UpdateLanguage(const LanguageTemplates& templates, const std::string& code, const vorla::win::Window* parent) {
    if (CheckLanguageCode(code, {}, 0) != LanguageCodeCheck::Usable)
        return false;
    const std::string trimmed = TrimRight(code);
    const std::string templateName = TemplateNameForCode(trimmed);
    for (std::size_t i = 0; i < templates.Size(); ++i)
        UpdateModuleLanguage(templates, i, ModuleTableDirectory(templates.Modules()[i]) + trimmed, templateName,
                             parent);
    return true;
}

bool CreateLanguageFiles(const LanguageTemplates& templates, const std::string& code,
                         const vorla::win::Window* parent) {
    if (CheckLanguageCode(code, {}, 0) != LanguageCodeCheck::Usable)
        return false;
    const std::string trimmed = TrimRight(code);
    for (std::size_t i = 0; i < templates.Size(); ++i) {
        const TemplateTables* templ = templates.Find(i, "XXX");
        if (templ == nullptr)
            continue;
        const std::string& module = templates.Modules()[i];
        const std::string tableDirectory = ModuleTableDirectory(module);
        const std::string directory = tableDirectory + trimmed;
        errno = 0;
        const auto made = vorla::platform::CreateDirectory(directory);
        if (made == vorla::platform::CreateDirectoryResult::AlreadyExists) {
            UpdateModuleLanguage(templates, i, directory, "XXX", parent);
            continue;
        }
        if (made == vorla::platform::CreateDirectoryResult::Failed) {
            ReportSystemError(parent, "IDE_FAILED_TO_CREATE_DIR", errno, directory);
            return false;
        }
        ModuleTables copy = templ->tables;
        for (TableKind kind : kAllTables) {
            if (!ModuleHasTable(module, kind))
                continue;
            MarkTable(kind, copy);
            WriteLanguageTable(kind, copy, JoinFile(directory, kind), parent);
        }
        if (IsSharedModule(module))
            CopyFileInPlace(tableDirectory + "XXX/BatchLog.htm", directory + "/BatchLog.htm");
        else if (vorla::platform::EqualsNoCase(module, "catalog") &&
                 !CopyFileInPlace(tableDirectory + "XXX/ObjPlay.htm", directory + "/ObjPlay.htm"))
            // A module without templates gives its English copy, as it does its tables.
            CopyFileInPlace(tableDirectory + "ENG/ObjPlay.htm", directory + "/ObjPlay.htm");
    }
    return true;
}

void RemoveLanguageFiles(const std::vector<std::string>& modules, const std::string& code) {
    if (CheckLanguageCode(code, {}, 0) != LanguageCodeCheck::Usable)
        return;
    const std::string trimmed = TrimRight(code);
    for (const std::string& module : modules) {
        const std::string directory = ModuleTableDirectory(module) + trimmed;
        // A link in the directory's place is not followed into another tree.
        if (!IsRealDirectory(directory))
            continue;
        const std::string resolved = vorla::platform::ResolvePath(directory);
        std::error_code ec;
        for (const fs::directory_entry& entry : fs::directory_iterator(resolved, ec)) {
            std::error_code kindError;
            if (entry.symlink_status(kindError).type() == fs::file_type::directory)
                continue;
            fs::remove(entry.path(), kindError);
        }
        fs::remove(resolved, ec);  // stays when a subdirectory is left in it
    }
}

}  // namespace vorla::admin
