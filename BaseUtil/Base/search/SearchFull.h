#pragma once
// The full record view, the lower pane of the search tree's brief page: the document
// selected in the brief lists in one of its base's display formats (one tab per format,
// from the base's "SEARCH-FORMAT-CODES" table), loaded line by line from the form's own
// C1001 request. Link lines begin with their kind's keyword; the buttons follow them (a
// heading's documents or its place in the browse list, another library's record, a
// stored set, an outside file or media address, item lists, scan jobs), Locate finds
// the record in other bases, and Push hands it to the running client through the main
// frame. The brief form drives the view through SetBase and ShowDocument, or ShowRecord
// for a record of a set; Prev and Next ask the brief form to move its selection.
// User-interface thread only.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "forms/ABaseFormView.h"
#include "requests/ResultSetInfo.h"

namespace vorla::requests {
class C0104Request;
class C1001Request;
}  // namespace vorla::requests

class AListBox;
class SearchTreePageSet;

// The templates of the full view and the item lists.
void RegisterSearchFullTemplates();

// What a link line lets the view do. The buttons a line enables and what its double
// click runs come from one table of the link kinds (SearchFull.cpp).
enum class FullLinkAction { None, Documents, Scan, External, Link, Items, ScanJobInfo };
struct FullLinkRule {
    int kind;                        // the link kind the line's keyword gives
    unsigned buttons;                // kFull* button bits the line enables
    unsigned buttonsWithFlag;        // the same for a heading that has documents ("Y" at 17)
    FullLinkAction doubleClick;      // what a double click runs
    FullLinkAction doubleClickFlag;  // the same with the flag
    bool onExternal;                 // also allowed on a record of an "EXT" library
};
inline constexpr unsigned kFullDocuments = 1, kFullScan = 2, kFullExternal = 4, kFullLink = 8, kFullItems = 16;
// The rule of a line (an unknown keyword: the rule of an ordinary field line).
const FullLinkRule& FullLinkRuleOf(std::string_view line);
// The buttons a line enables in a view of `library` (an "EXT" library allows only items
// of all sub-libraries).
unsigned FullLinkButtons(std::string_view line, std::string_view library);
// What a double click on the line runs in a view of `library`.
FullLinkAction FullLinkDoubleClick(std::string_view line, std::string_view library);

// The data of a link line, read where the line has it: a short line gives blanks or 0.
struct FullLinkData {
    long number = 0;          // heading, document or set number (9 digits at 8)
    bool flag = false;        // "Y" at 17: the heading has documents
    std::string library;      // LKR_LINK: 5 characters at 8
    long linkedDocument = 0;  // LKR_LINK: 9 digits at 13
    std::string code;         // SET_LINK: 5 at 17; SUB_LIB_ITEM: 5 at 12; REMOTE_ITEM: 5 at 11
    long format = 0;          // SET_LINK: 2 digits at 22
    long linkedRecord = 0;    // SUB_LIB_ITEM: 9 digits at 17
    long job = 0;             // SCJ_LINK: 4 digits at 17
    std::string external;     // EXTERNAL_LINK: from 13
    std::string media;        // MEDIA_LINK: from 10
};
FullLinkData ReadFullLinkData(std::string_view line);

// [General] HOLItemSupport of the program ini: on for exactly "Y" or "y". Every reader of
// the setting asks here, so that the full record, the item tree and the cataloguing tables
// agree.
bool ReadHolItemSupport();

class SearchFull : public ABaseFormView {
  public:
    static constexpr int kTemplate = 4006;
    static constexpr int kTabs = 6691, kList = 6692, kDocs = 6012, kPrev = 7054, kNext = 7055;
    static constexpr int kDocuments = 1, kScan = 6699, kExternal = 6700, kLink = 6701, kItems = 6703,
                         kLocate = 6702, kPush = 6718, kPushSecond = 7040;
    static constexpr unsigned kReloadMessage = 0x54C;
    static constexpr int kPaneFullScreen = 33906;

    // What the view asks of the main frame; unset hooks go to the process's frame.
    struct FrameHooks {
        std::function<void(const std::string& library, const std::string& base, long document, int flag)>
            openRecord;
        std::function<void()> restorePanes;  // leaves a maximised pane layout
        std::function<void(int pane)> toggleMaximizePane;
    };
    static void SetFrameHooks(FrameHooks hooks);

    SearchFull();
    ~SearchFull() override;

    void OnInitialUpdate() override;
    void AddToResizer() override;
    void UpdateScreenTitles() override;
    void RefreshForm() override { RefreshDocument(); }

    void SetPageSet(SearchTreePageSet* pages) { pages_ = pages; }
    // Prev and Next move the brief form's selection by -1 or +1; it shows the new
    // document here.
    void SetMoveSelection(std::function<void(int delta)> move) { moveSelection_ = std::move(move); }

    // Both empty clear the view; otherwise the base's formats are loaded.
    void SetBase(const std::string& library, const std::string& base);
    void ShowDocument(long document, int position, int count);
    // A record of a set: its library and base (loaded when they change), the document
    // and its line among `count` lines.
    void ShowRecord(const vorla::requests::ResultSetInfo& set, long document, int position, int count);
    void RefreshDocument();
    void Clear();
    // The library code, and the current document (0: none).
    long GetCurrentBase(std::string& library) const;

    // The actions, as their buttons, the list and the messages run them.
    void OnDocuments();
    void OnScanHeading();
    void OnExternal();
    void OnLink();
    void OnItems();
    void OnLocate();
    void OnPush(bool second);
    void OnPrev();
    void OnNext();
    void OnLineSelChange();
    void OnLineDblClk();
    void SelectFormat(int index);

    // What the tests look at.
    AListBox& List();
    bool IsShownControl(int id) const;
    bool IsDefaultButton(int id) const;
    int FormatCount() const;
    int FormatIndex() const { return formatIndex_; }
    const std::string& Library() const { return library_; }
    const std::string& Base() const { return base_; }
    long Document() const { return document_; }
    bool HolItemSupport() const { return holItems_; }

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    vorla::win::LResult OnReload(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnScreenSwitched(vorla::win::WParam index, vorla::win::LParam);
    void LoadFormats();
    void ShowInFormat();
    void SetDocsText();
    // Acts only while the button is enabled and visible.
    bool Usable(int id) const;
    std::string SelectedLine();
    void RestorePanes();
    void ShowSet(const vorla::requests::ResultSetInfo& set);
    void MakeDefault(int id);
    void RunAction(FullLinkAction action);
    void OpenScanJobInfo();

    SearchTreePageSet* pages_ = nullptr;
    std::function<void(int)> moveSelection_;
    std::unique_ptr<vorla::requests::C0104Request> formats_;
    std::unique_ptr<vorla::requests::C1001Request> lines_;
    std::string library_, base_;
    bool noBase_ = true;
    bool formatsLoaded_ = false;
    int formatIndex_ = -1;
    long document_ = 0;
    int position_ = 0, count_ = 0;
    bool holItems_ = false;
    bool secondHidden_ = false;
};
