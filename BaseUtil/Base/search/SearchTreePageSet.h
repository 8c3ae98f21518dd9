#pragma once
// The page set behind the search tree: it owns the search tab's database list, shows
// the pages of the tree's items and is the hub through which the search forms and the
// rest of a client pass result sets to one another. Other parts of a client open one
// record of a named database in the search tab through ShowDocumentInBase.
//
// The find, browse and brief forms are made in the work area's splitter when their item
// is first chosen (or when a set or heading is sent to them); a set sent to the brief
// page is shown there in place (SearchBrief). The frame's search tab is reached through
// hooks, so a client frame can bind its own.
// User-interface thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "requests/ResultSetInfo.h"
#include "search/DatabaseListFile.h"
#include "shell/SearchTree.h"

class SearchBrief;
class SearchBrowse;
class SearchFind;
class SearchFull;

class SearchTreePageSet : public SearchTreePages {
  public:
    static constexpr int kFindPage = 1;
    static constexpr int kBrowsePage = 2;
    static constexpr int kBriefPage = 3;
    // The first height of the full record view below the brief page.
    static constexpr int kFullViewHeight = 200;

    // What the page set asks of the main frame.
    struct FrameHooks {
        // The index of the frame's search tab; -1 when the program has none.
        std::function<int()> searchTabIndex;
        std::function<void(int tab, int item)> showMainTab;
        std::function<void()> activateViewPane;
    };
    static void SetFrameHooks(FrameHooks hooks);
    // Told of every set handed to the brief page (tests watch the hand-over with it).
    using BriefSetRecorder = std::function<void(const vorla::requests::ResultSetInfo& set, bool headings)>;
    static void SetBriefSetRecorder(BriefSetRecorder recorder);

    SearchTreePageSet();
    ~SearchTreePageSet() override;

    void ShowFind(int page) override;
    void ShowBrowse(int page) override;
    void ShowBrief(int page) override;
    void ShowDocumentInBase(const std::string& base, long document) override;
    // 1 when the record is shown, else 0.
    int ShowDocument(const std::string& base, long document);
    void ShowSetInBrief(const vorla::requests::ResultSetInfo& set);
    void ShowHeadingSetInBrief(const vorla::requests::ResultSetInfo& set);

    // Gives sets to the find form (made first when needed) and selects its item.
    void AddSetsToFind(const std::vector<vorla::requests::ResultSetInfo>& sets, bool show);
    void AddRequestToHistory(const std::string& text);
    // Browses the base from a heading on page 2; the browse form's result.
    int BrowseFromHeading(const std::string& library, const std::string& base, long headingNumber);

    DatabaseListFile& DatabaseList() { return *databases_; }
    // The forms once made (they live in the splitter); null before.
    SearchFind* FindForm() const { return find_; }
    SearchBrowse* BrowseForm() const { return browse_; }
    SearchBrief* BriefForm() const { return brief_; }
    SearchFull* FullForm() const { return full_; }

  private:
    void ShowInBrief(const vorla::requests::ResultSetInfo& set, bool headings);
    void SelectTreeItem(int item);
    bool CreateFindPage(int page);
    bool CreateBrowsePage(int page);
    bool CreateBriefPage(int page);
    // A form of the page in the splitter's upper (row 0) or lower (row 1) pane.
    template <class Form>
    Form* MakeForm(int page, int height, int row = 0);

    std::unique_ptr<DatabaseListFile> databases_;
    SearchFind* find_ = nullptr;
    SearchBrowse* browse_ = nullptr;
    SearchBrief* brief_ = nullptr;
    SearchFull* full_ = nullptr;
};

// Makes the search tree's pages this library's page set in every client.
void RegisterSearchTreePages();
