#pragma once
// The borrowing and lending search bars: one bar class over a row of values (the
// bitmap, the index list, the value length, the Go button, the indexes typed as they
// are, the sub-functions, the tab it shows). Each bar is an index combo, a value
// edit, Go and an information field; the index chosen last is kept in the program's
// GuiSys settings ([<bar>] IndexCode).
// User-interface thread only.
#include <string>

#include "shell/AppToolBar.h"

class AExpand_Combo;
class VorlaEdit;

namespace vorla::norrel {

struct SearchBarSpec {
    const char* name;          // the bar's name and settings section
    const char* bitmap;        // the bitmap field's image
    const char* listName;      // the index combo's code table
    int valueLength;           // the value edit's length
    int editUpdateId;          // the update command of the value edit
    int goId;                  // the Go button
    const char* asTyped[2];    // indexes whose values keep their case
    const char* findSub;       // the index search's sub-function
    const char* setSub;        // the bibliographic-set search's sub-function
    const char* side;          // "BORROW" or "LEND" (the bibliographic query's WIT)
    int tab;                   // the main tab a search shows
};

const SearchBarSpec& BorrowingBarSpec();
const SearchBarSpec& LendingBarSpec();

class InterlibraryBar : public AppToolBar {
  public:
    static constexpr std::size_t kIndexLength = 20;
    explicit InterlibraryBar(const SearchBarSpec& spec);
    ~InterlibraryBar() override;

    // The fields after the bar exists, on the library's code table; false when the
    // bitmap or information field cannot be made.
    bool CreateFields(const std::string& library);
    const SearchBarSpec& Spec() const { return spec_; }
    AExpand_Combo* Combo() const { return combo_; }
    VorlaEdit* Edit() const { return edit_; }
    // The index code read at creation (the one a library change selects again).
    const std::string& CreationIndex() const { return creationIndex_; }
    // The combo's selected code, trimmed; empty without a combo.
    std::string IndexCode() const;
    // The value with every blank and tab removed, at most the bar's length.
    std::string Value() const;
    void SelectIndex(const std::string& code);
    void SetValue(const std::string& text);
    // The list follows the library; the creation index is selected again.
    void SetLibrary(const std::string& library);
    // Upper-case input unless the selected index is typed as it is.
    void ApplyCaseRule();
    void Clear();
    void FocusEdit();
    // Writes the selected index code ([<bar>] IndexCode); the destructor does too.
    void SaveIndexCode();

  protected:
    void FillButtons(std::vector<ToolBarButtonRecord>& records) override;
    // A new index chosen in the combo applies the upper-case rule again.
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    const SearchBarSpec& spec_;
    std::string creationIndex_;
    std::string appliedIndex_;
    bool saved_ = false;
    AExpand_Combo* combo_ = nullptr;
    VorlaEdit* edit_ = nullptr;
};

class BorrowingBar : public InterlibraryBar {
  public:
    BorrowingBar() : InterlibraryBar(BorrowingBarSpec()) {}
};

class LendingBar : public InterlibraryBar {
  public:
    LendingBar() : InterlibraryBar(LendingBarSpec()) {}
};

// A value that would change the bibliographic query it goes into: parentheses or "=".
bool IsUnsafeQueryValue(const std::string& value);
// The query of a "BIB-" index over the requests of one side and unit.
std::string BibSetQuery(const std::string& index, const std::string& value, const char* side,
                        const std::string& unit);

}  // namespace vorla::norrel
