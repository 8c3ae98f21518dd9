/*
 * Gives list box tests a dialog to drive, a fixture to open it in and a builder for the strings
 * the lists take. The dialog registers its template, adds both lists and keeps what they send in
 * public vectors for a test to read afterwards. The fixture puts the font table and two hooks in
 * place in SetUp, so Open belongs after it. MakeLine serves header formats and lines alike.
 */
#pragma once
// A dialog with two multi-column lists (single and multiple selection), recording the
// notices the lists send it, and the fixture that opens it with fixed fonts.
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "FormsFixture.h"
#include "forms/ABaseDialog.h"
#include "forms/AListBox.h"
#include "forms/ListBoxHeader.h"
#include "platform/win/Template.h"

// These ids stand again as plain numbers in kListTemplates; change both together.
inline constexpr int kListDialog = 9401;
inline constexpr int kList = 7001;
inline constexpr int kMultiList = 7002;

inline constexpr const char* kListTemplates = R"(
dialog 9401 ListDialog 0 0 260 200 caption "Lists" font "Tahoma" 8
  listbox 7001 "" 7 7 200 120 border vscroll notify ownerdrawvariable hasstrings
  listbox 7002 "" 7 140 200 50 border vscroll notify ownerdrawvariable hasstrings extendedsel
  defbutton 1 "OK" 210 160 45 14
  button 2 "Cancel" 210 180 45 14
end
)";

// The static initialiser runs once per program, so building a dialog for each test adds the source
// a single time.
inline void RegisterListTemplates() {
    static const bool done = [] {
        vorla::win::Templates().AddSource("list tests", kListTemplates);
        return true;
    }();
    (void)done;
}

class ListDialog : public ABaseDialog {
  public:
    // The comma expression registers the templates before the base class receives the id.
    // withHeader false calls ClearFlag on the single-selection list alone, and only after
    // AddListBox, because List() dereferences what GetControl finds.
    explicit ListDialog(bool withHeader = true)
        : ABaseDialog(nullptr, "ListDialog", (RegisterListTemplates(), kListDialog)) {
        SetPlacementMode(0);
        AddListBox(kList, false, true);
        AddListBox(kMultiList, false, true);
        if (!withHeader) {
            List().ClearFlag();
        }
        AddButton(1);
        AddButton(2);
    }
    AListBox& List() { return *dynamic_cast<AListBox*>(GetControl(kList, BDLG_ALISTBOX)); }
    AListBox& Multi() { return *dynamic_cast<AListBox*>(GetControl(kMultiList, BDLG_ALISTBOX)); }

    std::vector<int> notices;    // command codes from the lists
    std::vector<unsigned> keys;  // 0x53E key notices

  protected:
    static const vorla::win::MessageMap& ClassMessageMap() {
        static const vorla::win::MessageMap map{
            &ABaseDialog::ClassMessageMap(),
            {vorla::win::MapMessage(kListKeyNotice, &ListDialog::OnKeyNotice)}};
        return map;
    }
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    // Codes of both lists go into one vector without the id. The call still reaches the base
    // class, so recording leaves its handling unchanged.
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override {
        if (id == kList || id == kMultiList) {
            notices.push_back(code);
        }
        return ABaseDialog::OnCommand(id, code, control, result);
    }

  private:
    vorla::win::LResult OnKeyNotice(vorla::win::WParam, vorla::win::LParam key) {
        keys.push_back(static_cast<unsigned>(key));
        return 0;
    }
};

// Fixed faces for "ListBox" and "ListBoxCaption", so heights and wraps are the same everywhere.
class ListFixture : public FormsFixture {
  protected:
    // font.ini is written before the FontTable is made, so its entries are there whenever the
    // table reads them.
    void SetUp() override {
        FormsFixture::SetUp();
        WriteCommon(
            "font.ini",
            "WindowControls       0000  FFFF  DejaVu Sans                    N N N 13 DEFAULT_CHARSET\n"
            "ListBox02            0000  FFFF  DejaVu Sans                    Y N N 13 DEFAULT_CHARSET\n"
            "ListBox##            0000  FFFF  DejaVu Sans                    N N N 13 DEFAULT_CHARSET\n"
            "ListBox              0000  FFFF  DejaVu Sans                    N N N 13 DEFAULT_CHARSET\n"
            "ListBoxCaption       0000  FFFF  DejaVu Sans                    Y N N 13 DEFAULT_CHARSET\n");
        fonts_ = std::make_unique<FontTable>(0);
        SetFontTable(fonts_.get());
        SetPrintHtmlFileHook([this](const ListPrintJob& job) { printed_.push_back(job); });
        // configAnswer_ is read when the request comes, so a test can set it after SetUp.
        SetHeaderConfigHook([this](const HeaderConfigRequest& r) {
            configRequests_.push_back(r.headerFormat);
            return configAnswer_;
        });
    }
    // Both hooks capture this, so they are cleared before the fixture ends. The dialog goes first,
    // its window before its object.
    void TearDown() override {
        if (dlg_ && dlg_->IsWindow())
            dlg_->Destroy();
        dlg_.reset();
        SetPrintHtmlFileHook(nullptr);
        SetHeaderConfigHook(nullptr);
        FormsFixture::TearDown();
    }
    void Open(bool withHeader = true) {
        dlg_ = std::make_unique<ListDialog>(withHeader);
        ASSERT_TRUE(dlg_->CreateModeless());
    }
    AListBox& List() { return dlg_->List(); }
    std::filesystem::path UserTabCol() const { return profile_ / "vorlacom" / "tab" / "UserTabCol.ini"; }
    // Binary mode keeps line ends as they are on disk; a file that can't be opened gives an empty
    // string.
    static std::string ReadFile(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::unique_ptr<ListDialog> dlg_;
    std::vector<ListPrintJob> printed_;
    std::vector<std::string> configRequests_;
    HeaderConfigAnswer configAnswer_;
};

// A line of the list format: columns of (width, font, colour, text), then the key.
struct Cell {
    int width;
    std::string text;
    std::string colour = "C01";
    std::string font = "01";
};
// Each length counts the whole entry: 4 length digits, 3 width digits, 6 format characters, then
// the text. One cell {32, "Selected"} with key "4" gives 001L0021032L01C01Selected4, where 21 is
// 13 + 8.
inline std::string MakeLine(const std::vector<Cell>& cells, const std::string& key = "",
                            char direction = 'L') {
    char head[8];
    std::snprintf(head, sizeof head, "%03d%c", static_cast<int>(cells.size()), direction);
    std::string line = head;
    for (const Cell& c : cells) {
        char entry[16];
        // size() counts bytes, so a heading of two Hebrew letters, four bytes in UTF-8, has length
        // 17.
        std::snprintf(entry, sizeof entry, "%04d%03d", static_cast<int>(13 + c.text.size()), c.width);
        line += entry;
        // Both forms are six characters long, which the 13 relies on: keep font at two characters
        // and colour at three.
        line += c.colour == "bitmap" ? "bitmap" : "L" + c.font + c.colour;
        line += c.text;
    }
    return line + key;
}
