#pragma once
// The browse form of the search tab (page 2): a database, a browse code and the start of
// a heading give a pageable list of headings around it (C1020), at most 2000 lines that
// grow by pages at either end. From the selected headings the staff show or save their
// documents as a set, look at cross references, correct headings (through the
// correction dialogs' runners), relink a heading and push documents to cataloguing.
// The line and paging rules are BrowsePaging.h. User-interface thread only.
#include <memory>
#include <string>
#include <vector>

#include "forms/ABaseFormView.h"
#include "core/RequestResult.h"
#include "requests/ResultSetInfo.h"
#include "search/BrowsePaging.h"
#include "search/DatabaseListFile.h"
#include "search/FindFormRules.h"

class AListBox;
class RequestHistoryPopup;
class SearchTreePageSet;

class SearchBrowse : public ABaseFormView {
  public:
    static constexpr int kTemplate = 4000;
    static constexpr int kTabs = 6003;
    static constexpr int kBaseLabel = 6623, kBase = 6624, kCodeLabel = 6625, kCode = 6626;
    static constexpr int kRequestLabel = 6629, kRequestEdit = 6628, kRequestUEdit = 6637, kHistory = 7059;
    static constexpr int kIncludeLabel = 7098, kIncludeEdit = 7099, kIncludeUEdit = 7102;
    static constexpr int kIncludeAut = 6627, kIncludeBib = 6638, kKeyword = 7183, kClear = 6591;
    static constexpr int kList = 6636;
    static constexpr int kShow = 6630, kExpand = 6631, kSaveSet = 6632, kCorrect = 6633,
                         kCorrectDisplay = 6634, kBriefRecs = 6635, kRelink = 7167, kCatalog = 7181,
                         kSeparator = 98;
    static constexpr std::size_t kRequestLength = 2000;
    static constexpr std::size_t kIncludeLength = 500;

    SearchBrowse();
    ~SearchBrowse() override;

    void OnInitialUpdate() override;
    void AddToResizer() override;
    void RefreshForm() override;

    void SetPageSet(SearchTreePageSet* pages) { pages_ = pages; }
    // Browses the database of this library and base from a heading number; 0 when the
    // database is not in the list (the list is then emptied).
    int BrowseFromHeading(const std::string& library, const std::string& base, long headingNumber);

    // The actions, as their buttons and the list run them.
    void Browse();
    void PageBefore();
    void PageAfter();
    void ShowSelected();
    void SaveSet();
    void ExpandSelected();
    void Correct();
    void CorrectDisplay();
    void BriefRecs();
    void Relink();
    void Catalog();
    void ClearTexts();
    void SaveAtClose();

    // What the tests look at.
    AListBox& List();
    const DatabaseListFile& Databases() const { return databases_; }
    void SelectBase(int row);
    void SetRequest(std::string_view text);
    std::string Request() const;
    void SelectLines(const std::vector<int>& lines);
    const RequestHistory& History() const { return history_; }
    std::string SelectedCode() const;

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    vorla::win::LResult OnHistoryClosed(vorla::win::WParam chosen, vorla::win::LParam);
    vorla::win::LResult OnDestroyMessage(vorla::win::WParam, vorla::win::LParam);
    void BaseChanged();
    std::string ReadText(int standardId, int unicodeId, std::size_t limit) const;
    void SetTextOf(int standardId, int unicodeId, std::string_view text);
    void UpdateButtons();
    void UpdateOk();
    void SetFlags();
    // Replaces the list by the reply's lines, then fills and sets the paging mode.
    void TakeReply(bool selectFirst);
    void FillToScrollBar();
    void SetPagingMode();
    int BrowseSequence(long headingNumber);
    int BrowseText(const std::string& code, const std::string& text, const std::string& include,
                   const std::string& indexType = {});
    std::vector<BrowseLine> SelectedLines() const;
    // Collects the selected lines' numbers; false (after a message) when nothing is to be done.
    bool Collect(BrowseSelection& selection, const char* tooMany, bool bibVariant);
    // Makes the set of the selection by its kind; 0 with the set loaded, else the failure.
    int MakeSet(const BrowseSelection& selection, bool bibVariant, vorla::requests::ResultSetInfo& set,
                vorla::requests::RequestResult& result);
    bool Guard(int id);

    SearchTreePageSet* pages_ = nullptr;
    DatabaseListFile databases_;
    std::string library_, base_;
    bool external_ = false;
    bool includeAut_ = true;
    bool includeBib_ = false;
    bool combined_ = false;
    RequestHistory history_;
    std::unique_ptr<RequestHistoryPopup> popup_;
    std::string popupText_;
    bool closed_ = false;
};
