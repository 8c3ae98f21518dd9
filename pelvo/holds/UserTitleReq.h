#pragma once
// The patron tree's title-request page: the current patron's title requests (C0478
// LIST, paged forward from the last line's number) with deletion and its letter above,
// the hold request that serves the selected title request below, where only its end
// date can be changed, with the summary of its title on a second screen. A line of
// another library is read, changed, deleted and printed in that library.
// User-interface thread only.
#include <memory>
#include <string>

#include "pelvo/holds/HoldRequestForm.h"

class AListBox;
namespace picklists {
class KeyPagedList;
}

namespace vorla::pelvo {

class UserTitleReqExpand;

// A title-request line's key; a short or missing line reads as zeros and no library.
struct TitleRequestKey {
    long requestNumber = 0;
    std::string library;
    long documentNumber = 0;
    long itemSequence = 0;
    long requestSequence = 0;
    bool operator==(const TitleRequestKey&) const = default;
};
TitleRequestKey ParseTitleRequestKey(const char* line);

class UserTitleReq : public ABaseFormView, public DeskPagePart {
  public:
    static constexpr int kTemplate = 5132;
    static constexpr int kTabs = 7312;
    static constexpr int kList = 7284;
    static constexpr int kDelete = 7294;

    UserTitleReq();
    ~UserTitleReq() override;

    void RefreshForm() override;
    void AddToResizer() override;
    void OnInitialUpdate() override;
    void LinkDetail(vorla::win::Window* detail) override;
    void SetExpandForm(UserTitleReqExpand* detail) { detail_ = detail; }

    void ReloadKeepingSelection();
    void OnSelectionChanged();
    void OnListEndReached();
    void OnDelete();
    AListBox& List();
    const TitleRequestKey& Key() const { return key_; }

  protected:
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    void ClearList();

    UserTitleReqExpand* detail_ = nullptr;
    TitleRequestKey key_;
    std::unique_ptr<picklists::KeyPagedList> paging_;
};

class UserTitleReqExpand : public PatronHoldForm {
  public:
    static constexpr int kTemplate = 5127;
    static constexpr int kTabs = 7286;
    static constexpr int kUpdate = 7285;
    static constexpr int kBrowser = 7197;
    static constexpr int kEndRequest = 7203;
    static constexpr int kSummaryScreen = 1;

    UserTitleReqExpand();
    void LinkList(vorla::win::Window* list) override;
    void SetListForm(UserTitleReq* list) { list_ = list; }
    // 1 when the hold request behind the title request is shown, 0 when cleared.
    int ShowRequest(const TitleRequestKey& key);

  protected:
    void AfterShown() override;
    void AfterUpdate() override;
    bool HasOwner() const override;
    std::string RequestLibrary() const override;

  private:
    UserTitleReq* list_ = nullptr;
    TitleRequestKey title_;
};

}  // namespace vorla::pelvo
