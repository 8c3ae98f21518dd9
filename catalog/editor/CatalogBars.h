#pragma once
// The cataloguing frame's input bars: the RecordBar takes a document number of
// the current library and opens that record; the CatalogItemBar takes an item
// index (a code list of the library) and a key, and the Items tab then shows
// the items found. Each ends in its Go button and the information field. The
// command bars beside them take their buttons from TBarBmp.dat.
// User-interface thread only.
#include <string>
#include <string_view>

#include "shell/AppToolBar.h"

class AExpand_Combo;
class ToolBarExpandEdit;
class VorlaEdit;

namespace vorla::catalog {

// What a bar's field holds: the text read up to `limit` characters with every
// blank removed (empty: the field holds nothing).
std::string PackedFieldText(std::string_view text, std::size_t limit);
// The document number typed in the RecordBar: the packed text's first nine
// characters read as a number (its leading digits; 0 without any).
long RecordBarNumber(std::string_view text);
// The key typed in the CatalogItemBar: up to 81 characters, leading blanks
// removed, and with `packSpaces` every blank.
std::string ItemBarKey(std::string_view text, bool packSpaces);

class RecordBar : public AppToolBar {
  public:
    static constexpr int kId = 2033;
    static constexpr int kGo = 2039;
    static constexpr int kFieldState = 4519;
    static constexpr std::size_t kLength = 10;
    static constexpr std::size_t kReadLength = 11;

    RecordBar() : AppToolBar("RecordBar", false) {}
    // The bar's fields after the bar exists; false on failure.
    bool CreateFields();
    VorlaEdit* NumberField() const { return number_; }

  protected:
    void FillButtons(std::vector<ToolBarButtonRecord>& records) override;

  private:
    VorlaEdit* number_ = nullptr;
};

class CatalogItemBar : public AppToolBar {
  public:
    static constexpr int kId = 2017;
    static constexpr int kGo = 2018;
    static constexpr int kList = 7600;
    static constexpr int kFieldState = 4518;
    static constexpr std::size_t kLength = 80;
    static constexpr std::size_t kReadLength = 81;
    static constexpr std::size_t kMaxIndexCode = 20;

    CatalogItemBar();
    // The combo on the library's item indexes, the key field with its list button
    // and automatic input for the administrative library, the information field.
    // False on failure; true without key field when the combo cannot be made.
    bool CreateFields(const std::string& library, const std::string& admLibrary);
    AExpand_Combo* Combo() const { return combo_; }
    ToolBarExpandEdit* KeyField() const { return key_; }
    // The selected index code; the saved one while the combo has none.
    std::string IndexCode() const;
    const std::string& SavedIndexCode() const { return saved_; }
    // The saved index selected again (an empty combo selects its first entry).
    void SelectSavedIndex();
    // After a library selection: the index list of the library, the saved index
    // again, and the key field's automatic input for the administrative library.
    void FollowLibraries(const std::string& library, const std::string& admLibrary);
    // [CatalogItemBar] IndexCode takes the selected code.
    void SaveIndexCode();

  protected:
    void FillButtons(std::vector<ToolBarButtonRecord>& records) override;
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

  private:
    // The index chosen last is kept for the next start.
    vorla::win::LResult OnDestroyMessage(vorla::win::WParam, vorla::win::LParam);

    std::string saved_;
    AExpand_Combo* combo_ = nullptr;
    ToolBarExpandEdit* key_ = nullptr;
};

}  // namespace vorla::catalog
