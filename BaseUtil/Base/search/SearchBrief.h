#pragma once
// The brief page of the search tab (upper pane): result sets as brief lines, one line per
// record, on three tabs: the current set with a history of the sets shown before, the
// user's own list of records ("MyRecords", LocalRecordSet.h) and the documents of a
// heading chosen in the browse form. The lists are bound to paged server requests
// (C1005 of the form's own, C1031): a set is never loaded whole; its lines arrive in runs
// of at most 40 as the list shows or selects them.
//
// The full record view below the form is reached through FullViewLink; records leave
// to the rest of the client through the main frame's OpenRecordRequest.
// User-interface thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "forms/ABaseFormView.h"
#include "requests/BriefListServices.h"
#include "requests/ResultSetInfo.h"
#include "search/LocalRecordSet.h"

class AListBox;
class SearchTreePageSet;

class SearchBrief : public ABaseFormView {
  public:
    static constexpr int kTemplate = 4038;
    static constexpr int kTabs = 6666;
    // Tab 0: the current set.
    static constexpr int kSetTitle = 6667, kSetList = 6669, kSort = 6674, kSaveAs = 6673, kPrint = 6720,
                         kMyRecords = 6722, kPrev = 6742, kNext = 6743, kHistory = 7187, kJump = 7063,
                         kJumpLabel = 7064, kCatalogSet = 6009;
    // Tab 1: the local set.
    static constexpr int kLocalList = 6670, kLocalTitle = 6827, kNoteLabel = 6828, kNote = 6829,
                         kLocalSave = 6671, kLocalLoad = 6672, kLocalRemove = 6593, kLocalClear = 6596,
                         kLocalPrint = 6599, kCatalogLocal = 6010;
    // Tab 2: the heading set.
    static constexpr int kHeadingLines = 6712, kHeadingList = 6710, kHeadingSaveAs = 7056,
                         kHeadingPrint = 7057, kHeadingMyRecords = 7058, kHeadingJump = 7066,
                         kHeadingJumpLabel = 7065, kCatalogHeading = 6011;
    static constexpr int kSetTab = 0, kLocalTab = 1, kHeadingTab = 2;
    static constexpr int kJumpLength = 100;
    static constexpr int kNoteLength = 501;
    static constexpr int kSetNameLength = 500;
    static constexpr int kMaxSelected = vorla::requests::kMaxListEntries;
    static constexpr int kPaneFullScreen = 33906;

    // What the form tells the full record view below it.
    struct FullViewLink {
        // The library and base now current (both empty: none).
        std::function<void(const std::string& library, const std::string& base)> setBase;
        // The selected document with its line and the line count; document 0: none.
        std::function<void(long document, int line, int lineCount)> showDocument;
        std::function<void()> refreshDocument;
    };
    // Where records go (the main frame's OpenRecordRequest unless a client or test sets one).
    using RecordOpener = std::function<void(const std::string& library, const std::string& base, long document,
                                            int flag, const std::string& itemSequence)>;
    static void SetRecordOpener(RecordOpener opener);

    SearchBrief();
    ~SearchBrief() override;

    void OnInitialUpdate() override;
    void AddToResizer() override;
    void RefreshForm() override;
    void UpdateScreenTitles() override;

    void SetPageSet(SearchTreePageSet* pages) { pages_ = pages; }
    void SetFullView(FullViewLink link) { full_ = std::move(link); }

    // Tab 0 and 2: a set, a heading set.
    void ShowSet(const vorla::requests::ResultSetInfo& set);
    void ShowHeadingSet(const vorla::requests::ResultSetInfo& set);
    // The full view's Prev and Next: moves the single selection of the current tab's list.
    void MoveSelection(int step);
    // The only selected line of a list, else -1.
    int SingleSelection(int listId) const;

    // The actions, as their buttons and the lists run them.
    void Jump(int tab);
    void SaveAs(int tab);
    void Sort();
    void AddSelectedToLocalSet(int tab);
    void OnPrintSet();
    void OnPrintHeadingSet();
    void OnPrintLocalSet();
    void Catalog(int tab);
    void OpenSelected(int tab);
    void Prev();
    void Next();
    void HistoryChosen();
    void TabChanged(int tab);
    void ClearAll();

    // The local set (tab 1).
    void AddToLocalSet(const std::string& library, const std::string& base, const std::vector<long>& documents);
    void RefreshLocalSet();
    void ClearLocalSet(int flag);
    void SaveLocalSet();
    void LoadLocalSet();
    void RemoveFromLocalSet();
    bool WriteLocalSetFile(const std::string& path);
    bool ReadLocalSetFile(const std::string& path);

    // What the tests look at.
    const vorla::requests::ResultSetInfo& CurrentSet() const { return current_; }
    const vorla::requests::ResultSetInfo& HeadingSet() const { return heading_; }
    const LocalRecordSet& LocalSet() const { return local_; }
    const std::vector<vorla::requests::ResultSetInfo>& History() const { return history_; }
    int HistoryIndex() const { return historyIndex_; }
    AListBox& List(int id);
    int CurrentTab() const;
    bool IsShownControl(int id) const;
    std::string ControlText(int id) const;
    void SetControlText(int id, std::string_view text);
    // Selects exactly these lines of a list and runs the selection handling.
    void SelectLines(int listId, const std::vector<int>& lines);
    vorla::requests::C1005Request& SetRequest() { return setRequest_; }
    vorla::requests::C1005Request& LocalRequest() { return localRequest_; }

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    vorla::win::LResult OnScreenSwitched(vorla::win::WParam tab, vorla::win::LParam);
    int ListOfTab(int tab) const;
    void SelectionChanged(int listId);
    void UpdateHistoryButtons();
    void EnableTab(int tab, bool enable);
    void SelectTab(int tab);
    void SetTitle(int id, std::string_view text);
    void ClearResultTab();
    void ClearHeadingTab();
    void ClearLocalTab();
    void SetFullBase(const std::string& library, const std::string& base);
    void ShowFullDocument(long document, int line, int lineCount);
    void SelectAfterFill(AListBox& list, long position);
    std::string SetTitleText() const;
    std::string LocalTitleText() const;
    // The document number a line carries (0 for a placeholder or a line without one).
    long LineDocument(int listId, int index);
    // The selected lines of a list in list order; cut to the first 4000 (with a message).
    std::vector<int> SelectedLines(int listId, bool cut);
    // Document numbers of these lines; lines that could not be loaded are left out and
    // counted in a message.
    std::vector<long> DocumentsOf(int listId, const std::vector<int>& lines);
    bool Usable(int id) const;
    void Open(const std::string& library, const std::string& base, long document);

    SearchTreePageSet* pages_ = nullptr;
    FullViewLink full_;
    vorla::requests::ResultSetInfo current_;
    vorla::requests::ResultSetInfo heading_;
    LocalRecordSet local_;
    vorla::requests::C1005Request setRequest_;
    vorla::requests::C1005Request localRequest_;
    std::vector<vorla::requests::ResultSetInfo> history_;
    int historyIndex_ = -1;
    bool busy_ = false;
    bool cataloguing_ = false;
};
