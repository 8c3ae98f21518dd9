#pragma once
// The field tables of the SBN dialogs and the walks over them: creating the controls (a
// code table that several combos share is fetched once per opening), reading and setting
// values, remembering them in GuiSys.ini, emptying the remembered keys and the controls.
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "forms/ABaseDialog.h"
#include "forms/CodeListSource.h"

namespace vorla::sbn {

enum class FieldKind {
    Text,        // an edit; remembered as typed
    Code,        // a code combo
    Date,        // a date edit, remembered as YYYYMMDD
    QuotedText,  // an edit remembered between double quotes
    Year,        // a 4-character edit where "0000" stands for no value
    String,      // a title string: font-aware or Unicode edit, by the dialog
};

struct SbnField {
    int id;
    FieldKind kind;
    const char* table;    // code table of a combo
    int length;           // edit limit
    const char* key;      // remembered key
    const char* element;  // request element (may be null: written by hand)
    const char* label;    // summary label
    bool upper = false;   // upper-cased before escaping
    int screen = 0;
    const char* defaultValue = nullptr;  // loaded when nothing is remembered
    int firstEntryMode = 2;              // a combo's first entry (2: the empty entry)
};

// The section name: `format` holds one "%s" for the library code.
std::string SectionName(std::string_view format, std::string_view libraryCode);
// The remembered value (100-byte buffer; empty counts as absent).
std::string LoadSetting(std::string_view section, std::string_view key);
void SaveSetting(std::string_view section, std::string_view key, std::string_view value);
// Writes the empty value to every key of the table.
void ClearSettings(std::string_view section, std::span<const SbnField> fields);

// Fetches each code table once for the life of the cache.
class CodeTableCache {
  public:
    explicit CodeTableCache(std::string library) : library_(std::move(library)) {}
    const std::vector<CodeListSource::Row>& Rows(const std::string& table);
    int Requests() const { return requests_; }

  private:
    std::string library_;
    std::map<std::string, std::vector<CodeListSource::Row>> rows_;
    int requests_ = 0;
};

// Control access, by id, on a dialog of the family.
class FieldAccess {
  public:
    explicit FieldAccess(ABaseDialog& dialog) : dialog_(dialog) {}

    // Registers the controls of the table (String fields are left to the dialog).
    void Create(std::span<const SbnField> fields, const std::string& library, CodeTableCache& cache);

    // The edit text, at most `limit` bytes, cut at a whole character, not trimmed.
    std::string Text(int id, std::size_t limit = 99) const;
    // The same, trimmed of trailing blanks and tabs.
    std::string Trimmed(int id, std::size_t limit = 99) const;
    std::string Code(int id) const;
    // "YYYYMMDD", or empty for no date ("00000000" is emptied).
    std::string Date(int id) const;
    void SetText(int id, std::string_view text);
    void SelectCode(int id, std::string_view code);
    void SetDate(int id, std::string_view yyyymmdd);
    void ClearDate(int id);
    void Enable(int id, bool enable);
    bool IsEnabled(int id) const;

    bool IsTextFilled(int id) const { return !Text(id, 99).empty(); }
    bool IsCodeFilled(int id) const { return !Code(id).empty(); }
    bool IsDateFilled(int id) const { return !Date(id).empty(); }
    // Filled by its kind ("0000" counts as empty for a year).
    bool IsFilled(const SbnField& field) const;

    // One field from the settings / to the settings, by its kind.
    void Load(std::string_view section, const SbnField& field, bool useDefault = true);
    void Save(std::string_view section, const SbnField& field) const;
    // Empties the control by its kind (a year gets "0000").
    void Empty(const SbnField& field);

    // The string control pair: the one in use for a String field.
    void SetStringControl(int stringId, int controlInUse, bool unicode);
    ABaseDialog& Dialog() { return dialog_; }

  private:
    vorla::win::Window* Control(int id) const;
    int ControlOf(int id) const;
    ABaseDialog& dialog_;
    std::map<int, std::pair<int, bool>> strings_;  // field id -> control in use, Unicode
};

const SbnField* FindField(std::span<const SbnField> fields, int id);

}  // namespace vorla::sbn
