#pragma once
// The language tables of the modules on disk: one module's tables in one language as
// the module sheet edits them, the template languages of every module, and the
// language directories made, emptied and brought up to date from those templates.
// Tables are always written whole through the table writers, so a failed write keeps
// the former file and untouched entries keep their bytes. User-interface thread only.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "vorlaadm/config/LanguageTableRecords.h"

namespace vorla::win {
class Window;
}

namespace vorla::admin {

// The tables the module sheet shows and saves, in its order.
inline constexpr std::array<TableKind, 8> kSheetTables = {TableKind::Error,   TableKind::Hint,    TableKind::Menu,
                                                          TableKind::Message, TableKind::Month,   TableKind::StatusBr,
                                                          TableKind::TabCol,  TableKind::Window};

// Month and Tab_col belong to the shared module, wherever App_root.dat lists it.
bool IsSharedModule(std::string_view moduleName);
// True when the module's language directories hold the kind's table.
bool ModuleHasTable(std::string_view moduleName, TableKind kind);
// <root>/<module directory>/Tab/ (with the trailing separator).
std::string ModuleTableDirectory(std::string_view moduleName);

// One module's tables in one language, with what must still be written.
struct SheetTables {
    ModuleTables tables;
    int changed = 0;
    std::array<int, kSheetTables.size()> saveFlags{};
};
// Reads the sheet's tables of <module>/Tab/<code>; a file that cannot be read leaves
// its table empty. Month.dat and Tab_col.dat are read for the shared module (the sheet's
// rule) or, given `monthAndColumns`, as it says (the dictionary's first module).
void LoadSheetTables(std::string_view moduleName, const std::string& languageCode, SheetTables& sheet);
void LoadSheetTables(std::string_view moduleName, const std::string& languageCode, SheetTables& sheet,
                     bool monthAndColumns);
// Writes the tables whose save flag is set; a flag is cleared only when its file was
// written. True when every flagged table was written (`changed` is then cleared).
bool SaveSheetTables(std::string_view moduleName, const std::string& languageCode, SheetTables& sheet,
                     const vorla::win::Window* parent);

// A language code names directories: two or three ASCII letters or digits (a short code
// may come padded with blanks), never a template's name ("XXX...").
bool IsUsableLanguageCode(std::string_view code);
// The clients read at most this many interface languages.
inline constexpr int kMaxLanguages = 10;
enum class LanguageCodeCheck { Usable, Unusable, Template, Duplicate, TooMany };
// Checks a code for the language at `index` of `codes` (index == codes.size() for a new
// one): usable, not a template, not listed elsewhere (case ignored), room for it.
LanguageCodeCheck CheckLanguageCode(std::string_view code, const std::vector<std::string>& codes,
                                    std::size_t index);
// "XXX_GER" for GER, likewise FRE, ITA, DAN, SWE; "XXX" for any other code.
std::string TemplateNameForCode(std::string_view code);

// One template language of one module.
struct TemplateTables {
    std::string name;  // "XXX", "XXX_GER" or "XXX_FRE", also when another directory was read
    ModuleTables tables;
};
struct ModuleTemplates {
    std::vector<TemplateTables> templates;
};

// The templates of every module of a module list, loaded once.
class LanguageTemplates {
  public:
    // Loads "XXX" (falling back to "ENG"), "XXX_GER" and "XXX_FRE" of every module;
    // false for an empty module list.
    bool LoadAll(const std::vector<std::string>& modules);
    // The module's template of that name, else its first; null for a module without any.
    const TemplateTables* Find(std::size_t moduleIndex, std::string_view name) const;
    // Cleared when some module's "XXX" had to be taken from its ENG directory.
    bool TemplatePresent() const { return templatePresent_; }
    const std::vector<std::string>& Modules() const { return modules_; }
    std::size_t Size() const { return modules_.size(); }

  private:
    void LoadOne(std::size_t moduleIndex, const std::string& tableDirectory, const std::string& name,
                 const std::string& fallBack);

    std::vector<std::string> modules_;
    std::vector<ModuleTemplates> perModule_;
    bool templatePresent_ = true;
};

// Merges a language's tables with a template's, table by table (keys, error numbers,
// month and column numbers match; "#" entries take the template's texts; the side with
// more entries decides whether surplus entries are removed or missing ones added).
void MergeWithTemplate(TableKind kind, ModuleTables& language, const ModuleTables& templ);

// Merges and rewrites every table of the module's language directory from the named
// template; false when the directory cannot be made. A module without templates is
// skipped (true).
bool UpdateModuleLanguage(const LanguageTemplates& templates, std::size_t moduleIndex, const std::string& directory,
                          const std::string& templateName, const vorla::win::Window* parent);
// Updates the language in every module; false when the code is refused (nothing done).
bool UpdateLanguage(const LanguageTemplates& templates, const std::string& code, const vorla::win::Window* parent);
// Makes the language's directory in every module from its "XXX" template, every entry
// marked untranslated (an existing directory is updated instead); false when the code
// is refused or a directory cannot be made (the later modules get none).
bool CreateLanguageFiles(const LanguageTemplates& templates, const std::string& code,
                         const vorla::win::Window* parent);
// Empties and removes the language's directory in every module: only a real directory,
// its plain files and links (never followed); subdirectories stay. Nothing for a
// refused code.
void RemoveLanguageFiles(const std::vector<std::string>& modules, const std::string& code);

}  // namespace vorla::admin
