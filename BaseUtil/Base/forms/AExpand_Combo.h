#pragma once
// The combo box of fields that take one code out of a server code list: it shows each
// row's description and hands the row's code to the form. An optional first entry ("All",
// "None" or empty) stands for no code. A code the list does not know is shown as a
// temporary last entry, so it comes back unchanged. The combo reloads its list after a
// language change, and after a library change when it follows the current library.
// User-interface thread only.
#include <optional>
#include <string>
#include <string_view>

#include "forms/CodeListSource.h"
#include "forms/ControlSeams.h"
#include "forms/VorlaComboBox.h"

class AExpand_Combo : public VorlaComboBox, public LibraryListControl, public ControlSetup {
  public:
    enum FirstEntry { kNoFirstEntry = 0, kAllEntry = 1, kNoneEntry = 2, kEmptyEntry = 3 };

    AExpand_Combo() = default;
    // Loads the rows at once with the library code as given (empty: the list stays empty
    // until the first reload, since no server answers for no library).
    AExpand_Combo(int controlId, const char* libraryCode, std::string_view listName, const char* filter,
                  int cacheFlag, int firstEntryMode);
    // Takes rows that the owner has already fetched for this list (a table that several
    // combos of one form share is asked for once); no server request is made.
    AExpand_Combo(int controlId, const char* libraryCode, std::string_view listName,
                  const std::vector<CodeListSource::Row>& rows, int firstEntryMode);

    // Empties the entries and adds the first entry and one per row, then selects entry 0.
    void Fill();
    void Reload();
    void ReloadAll() { Reload(); }
    void ReloadForLibrary() override;
    void RefillTexts() override { ReloadAll(); }
    void SetupControl(vorla::win::Window& owner) override;
    // A null argument leaves that value; either way the list is loaded again.
    void SetListSource(const char* filter, const char* libraryCode);
    // As SetListSource, without asking the server again for the list the combo holds
    // already (same list, filter and library).
    void UseListSource(const char* filter, const char* libraryCode);
    void SetListName(const char* name);
    // Replaces the list name, loads its rows with the combo's own library code and selects
    // the first entry; an empty name leaves the combo without rows (only a first entry).
    void SetTitle(std::string_view name);

    void SelectCode(std::string_view code);
    void SelectKey(std::string_view key);
    void SelectCodeOrFirst(std::string_view code);
    void GetSelectedCode(char* buffer, int capacity) override;
    std::string SelectedCode() const;
    std::string SelectedKey() const;
    void GetSelectedKey(std::string& out) const { out = SelectedKey(); }
    bool HasCode(std::string_view code) const;
    bool HasKey(std::string_view key) const;
    std::string GetDescription(std::string_view code) const;
    std::string FindCodeByDescription(std::string_view description) const;
    void ValidateCode(std::string& code) const;

    const CodeListSource& Source() const { return source_; }
    int FirstEntryMode() const { return mode_; }
    bool HasTemporaryEntry() const { return temporary_.has_value(); }

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

  private:
    vorla::win::LResult OnCreate(vorla::win::WParam, vorla::win::LParam);
    bool HasFirstEntry() const { return mode_ >= kAllEntry && mode_ <= kEmptyEntry; }
    int EntryOfRow(std::size_t row) const { return static_cast<int>(row) + (HasFirstEntry() ? 1 : 0); }
    void RemoveTemporary();
    // Selects the first row whose column has the text; false when none has.
    bool SelectRow(std::size_t column, std::string_view text);

    CodeListSource source_;
    int mode_ = kNoFirstEntry;
    // The temporary entry is known by this, not by its text: a code may be empty.
    std::optional<std::string> temporary_;
};
