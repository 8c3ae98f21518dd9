#pragma once
// The documents of the current course (or of the library's common pool, course
// sequence 0): the list (C1704) with its actions over C1706, and below it the selected
// document three ways: its text (C0169), its items (C1705), from which staff place
// course holds or push an item to the item change and the cataloguing client, and the
// courses that hold it (C1708).
// User-interface thread only.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/RequestResult.h"
#include "forms/ABaseFormView.h"
#include "shell/DeskPagePart.h"

class AListBox;
class TreePageSet;
namespace vorla::requests {
class C1705Request;
class C1708Request;
}  // namespace vorla::requests

namespace vorla::pelvo {

// A document line of a course.
struct CourseDocKey {
    long courseDocument = 0;     // 0: no document
    long catalogueDocument = 0;
    std::string base;            // 5
    bool suppressed = false;
    bool flag2 = false;
    bool copyright = false;
    bool flag4 = false;
    bool operator==(const CourseDocKey&) const = default;
};
CourseDocKey ReadCourseDocKey(const std::string& line);

struct CourseItemKey {
    long documentNumber = 0, itemSequence = 0;
    std::string base;
};
CourseItemKey ReadCourseItemKey(const std::string& line);

struct DocCourseKey {
    std::string number;
    long sequence = 0;
    std::string name, second;
    long courseDocument = 0;
};
DocCourseKey ReadDocCourseKey(const std::string& line);

// Which document buttons a selection allows.
struct DocButtons {
    bool pushCat = false, deleteDoc = false, suppress = false, move = false, editNotes = false,
         copyright = false;
    bool operator==(const DocButtons&) const = default;
};
// `lines`: the selected documents (none, one or several); `pool`: the common pool.
DocButtons DocButtonsFor(const std::vector<CourseDocKey>& lines, bool pool);

// The one loop of the actions over several documents or items (loading a file, moving,
// removing, course holds): each target is sent with the override mode ("E" ask, "Y",
// "N"); a status-25 reply that may be overridden asks once, and its answer holds for
// the targets after it; the statuses that count as handled show nothing; other
// failures show at once when there is one target, else one general message at the end.
struct MultiActionRule {
    std::string_view overrideQuestion;  // empty: no override question
    std::vector<long> handled;          // statuses beside 0 that count as handled
    std::string_view generalError;
    long endingFirstStatus = -1;        // this status on the first target ends the action
};
struct MultiActionStep {
    // Sends one target with the mode; `again` is the resend after a confirmed override.
    std::function<requests::RequestResult(std::size_t index, std::string_view mode, bool again)> send;
    // True when the reply's check may be overridden.
    std::function<bool(const requests::RequestResult&)> mayOverride;
    // Sees every reply (the one that counts, after a resend).
    std::function<void(std::size_t index, const requests::RequestResult&)> seen;
};
struct MultiActionTally {
    int succeeded = 0;  // status 0
    int failed = 0;     // shown or remembered
    bool ended = false;
};
MultiActionTally RunMultiAction(const vorla::win::Window* owner, std::size_t count, const MultiActionRule& rule,
                                const MultiActionStep& step);

class CourseDocExpand;

class CourseDoc : public ABaseFormView, public DeskPagePart {
  public:
    static constexpr int kTemplate = 5156;
    static constexpr int kTabs = 6933;
    static constexpr int kList = 6532;
    static constexpr int kSortLabel = 6895, kSort = 6872;
    static constexpr int kSearch = 6894, kCatNew = 6544, kLoadFile = 6888, kEditNotes = 6878, kCopyright = 6545,
                         kMove = 6851, kSuppress = 6751, kDelete = 6883, kPushCat = 6884;
    static constexpr int kNoteLine = 7626;
    static constexpr std::size_t kMaxSelected = 1000;

    CourseDoc();
    ~CourseDoc() override;

    void OnInitialUpdate() override;
    void AddToResizer() override;
    void RefreshForm() override;
    void LinkDetail(vorla::win::Window* detail) override;
    void SetExpandForm(CourseDocExpand* detail) { detail_ = detail; }

    void ShowDocs(long courseDocument);
    void LoadDocs();
    void ClearDocs();
    void OnSelectDocs();
    void OnSortChange();
    void OnSearch();
    void OnCatNew();
    void OnLoadFile();
    void OnEditNotes();
    void OnCopyright();
    void OnMove();
    void OnSuppress();
    void OnDeleteDoc();
    void OnPushCat();

    AListBox& List();
    const CourseDocKey& Key() const { return key_; }
    bool InPool() const { return courseSequence_ == 0 && !courseNumber_.empty(); }

  protected:
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    // The selected lines' keys, their placeholders fetched first; false (with nothing
    // sent) when a page fails or the selection is over the limit.
    bool SelectedKeys(std::vector<CourseDocKey>& keys);
    void SetTitles(bool withCourse);
    void AddDocument(const std::string& base, long catalogueDocument, const std::array<std::string, 4>& notes);

    CourseDocExpand* detail_ = nullptr;
    CourseDocKey key_;
    std::string courseNumber_;
    long courseSequence_ = -1;
    std::string library_;
    std::string sortLibrary_;
    std::string sortType_;
    long toSelect_ = 0;
};

class CourseDocExpand : public ABaseFormView, public DeskPagePart {
  public:
    static constexpr int kTemplate = 5159;
    static constexpr int kTabs = 6929;
    static constexpr int kBrowser = 6900;
    static constexpr int kItems = 6927, kSortLabel = 6895, kSort = 6872;
    static constexpr int kHoldRequest = 6899, kChangeItem = 6542, kItemsButton = 6893;
    static constexpr int kCourses = 6749, kCourse = 6632;

    CourseDocExpand();
    ~CourseDocExpand() override;

    void OnInitialUpdate() override;
    void AddToResizer() override;
    void LinkList(vorla::win::Window* list) override;
    void SetPageSet(TreePageSet* pages) override { pages_ = pages; }
    void SetListForm(CourseDoc* list) { list_ = list; }

    int ShowDocument(const CourseDocKey& key);
    void Clear();
    void FillItems();
    void FillCourses();
    void OnSelectItems();
    void OnSelectCourses();
    void OnItemSortChange();
    void OnHoldRequest();
    void OnChangeItem();
    void OnItems();
    void OnCourse();

    AListBox& ItemList();
    AListBox& CourseList();
    requests::C1705Request& ItemRequest() { return *items_; }
    requests::C1708Request& CourseRequest() { return *courses_; }
    const std::string& ShownText() const { return shown_; }
    const CourseItemKey& ItemKey() const { return itemKey_; }

  protected:
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    void ShowBibText();
    bool SetItemParams();

    std::unique_ptr<requests::C1705Request> items_;
    std::unique_ptr<requests::C1708Request> courses_;
    CourseDoc* list_ = nullptr;
    TreePageSet* pages_ = nullptr;
    CourseDocKey key_;
    CourseItemKey itemKey_;
    DocCourseKey courseKey_;
    std::string library_;
    std::string sortLibrary_;
    std::string sortType_;
    long bibFormat_ = 999;
    std::string shown_;
};

void RegisterCourseDocViews();

}  // namespace vorla::pelvo
