#pragma once
// The index scan of the record editor: the index lines of a server database
// around the text of the field (or subfield) under the cursor, paged on
// demand, with a jump to another text, the records of a heading, and OK
// writing the chosen heading into the record (in MARC 21 libraries with the
// tag and indicators the heading's kind asks for). The scan code table of
// the library says which index of which database serves a field.
// User-interface thread only.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "forms/ABaseDialog.h"
#include "search/DatabaseListFile.h"

class AListBox;

namespace vorla::catalog {

class CatalogDocument;
struct ScanCode;

// The tag and indicators a field takes when a heading of the index is
// written into it: `field` and `heading` are five characters (tag and two
// indicators; a shorter heading lacks what it does not hold).
std::string Marc21FieldHead(std::string_view field, std::string_view heading);

// Whether a scan code row's pattern (tag, indicators, subfield code; '#' any)
// serves a key of the same form; a blank indicator on either side counts as '-'.
bool ScanPatternMatches(std::string_view pattern, std::string_view key);

// One base and scan code that may serve a field.
struct ScanCandidate {
    std::string base;
    std::string scanCode;
};

// Of the first row matching `key`: the scan code of `ownBase` (empty when it
// has none) and the other bases' codes. False when no row matches.
bool FindScanCodes(const std::vector<ScanCode>& rows, std::string_view key, std::string_view ownBase,
                   std::string& ownCode, std::vector<ScanCandidate>& others, std::string& mergeCodes);

class ScanListDialog : public ABaseDialog {
  public:
    static constexpr int kTemplate = 5006;
    static constexpr int kList = 6003;
    static constexpr int kJumpTo = 6012;
    static constexpr int kExpand = 6018;
    static constexpr int kFull = 6022;
    static constexpr int kLine = 98;
    static constexpr int kMaxLines = 2000;
    static constexpr std::size_t kMaxScanText = 2000;

    ScanListDialog(vorla::win::Window* parent, CatalogDocument& document, int local, int fieldMode, bool& ok);
    ~ScanListDialog() override;
    AListBox& List();

    const std::string& Base() const { return base_; }
    const std::string& BaseLibrary() const { return baseLibrary_; }
    const std::string& ScanCodeInUse() const { return scanCode_; }
    const std::string& ScanText() const { return scanText_; }

    // Fills the list until the page shows a scroll bar, no page adds a line,
    // neither side has more, or 2000 lines are held.
    void Fill();
    void NextPage();
    void PreviousPage();
    void Choose();
    void JumpTo();
    void ExpandHeading(bool full);

  protected:
    bool OnInitDialog() override;
    void OnOK() override { Choose(); }
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;
    vorla::win::LResult OnTimerMessage(vorla::win::WParam id, vorla::win::LParam);
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

  private:
    void ShowFirstPage();
    // Appends (or inserts at the top) the lines of the last reply; the number added.
    int TakePage(bool top);
    void UpdatePaging();
    void UpdateExpand();
    void SetTitle();
    bool IsExternal() const;
    std::string SelectedKey();

    CatalogDocument& document_;
    int fieldMode_;
    std::string key_;
    std::string fieldHead_;
    std::string base_;
    std::string baseLibrary_;
    std::string scanCode_;
    std::string mergeCodes_;
    std::string scanText_;
    std::string includeText_;
    DatabaseListFile bases_;
};

class ScanJumpDialog : public ABaseDialog {
  public:
    static constexpr int kTemplate = 5004;
    static constexpr int kCodes = 6002;
    static constexpr int kFontText = 6029;
    static constexpr int kFontInclude = 6034;
    static constexpr int kText = 6030;
    static constexpr int kInclude = 6036;
    static constexpr std::size_t kMaxInclude = 500;

    ScanJumpDialog(vorla::win::Window* parent, const std::string& baseLibrary, const std::string& base,
                   std::string& text, std::string& includeText, std::string& scanCode);
    // The scan codes a base has in any row, without duplicates, in row order.
    static std::vector<std::string> CodesOfBase(const std::vector<ScanCode>& rows, std::string_view base);

  protected:
    bool OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    int TextId() const { return combined_ ? kFontText : kText; }
    int IncludeId() const { return combined_ ? kFontInclude : kInclude; }
    void UpdateOk();

    std::string baseLibrary_, base_;
    std::string& text_;
    std::string& include_;
    std::string& scanCode_;
    std::vector<std::string> codes_;
    bool combined_ = false;
};

class LibraryListDialog : public ABaseDialog {
  public:
    static constexpr int kTemplate = 5005;
    static constexpr int kList = 6008;
    static constexpr std::size_t kMaxCandidates = 10;
    LibraryListDialog(vorla::win::Window* parent, const DatabaseListFile& bases,
                      const std::vector<ScanCandidate>& candidates, int fieldMode, int& index);
    AListBox& List();

  protected:
    bool OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    const DatabaseListFile& bases_;
    std::vector<ScanCandidate> candidates_;
    int fieldMode_;
    int& index_;
};

// local 1: the document's own base; 0: another. IDOK when a heading was written.
int RunScanListDialog(vorla::win::Window* parent, CatalogDocument& document, int local, int fieldMode);

}  // namespace vorla::catalog
