#pragma once
// The protocol units (APDUs) the server set aside for the unit: the list in the
// chosen sort order (APDU) above one unit, its status, its two partners and its
// text as the partner sent it (APDUExpand). The list pages through C0880; one unit
// is read and changed through C0881. The text is the partner's: it is shown as
// plain text, never as markup.
// User-interface thread only.
#include <string>
#include <string_view>

#include "forms/ABaseFormView.h"
#include "shell/DeskPagePart.h"

class AListBox;

namespace vorla::norrel {

// The most of a unit's text that is shown.
inline constexpr std::size_t kApduTextLimit = 50000;
// The unit's text as the text pane shows it: cut whole within the limit, line ends as
// the pane takes them.
std::string ApduShownText(std::string_view text);

class APDUExpand;

class APDU : public ABaseFormView, public DeskPagePart {
  public:
    static constexpr int kTemplate = 5085;
    static constexpr int kTabs = 6107, kCount = 6006, kList = 6106, kSortLabel = 6004, kSort = 6005;

    APDU();
    ~APDU() override;
    void SetDetailView(APDUExpand* detail) { detail_ = detail; }
    void LinkDetail(vorla::win::Window* view) override;
    void OnInitialUpdate() override;
    void AddToResizer() override;
    void RefreshForm() override;

    void OnSelection();
    void OnSortChange();
    // After an update or Cancel: the list again on `number` (0: the selection only).
    void ReloadAt(long number);
    AListBox& List();
    long Selected() const { return number_; }
    const std::string& SortType() const { return sortType_; }

  protected:
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    bool Fetch();
    void ClearList();

    APDUExpand* detail_ = nullptr;
    long number_ = 0;
    std::string sortType_;
};

class APDUExpand : public ABaseFormView, public DeskPagePart {
  public:
    static constexpr int kTemplate = 5086;
    static constexpr int kTabs = 6108, kStatusLabel = 6109, kStatus = 6110, kResponderLabel = 6101,
                         kResponder = 6015, kResponderSearch = 6016, kRequesterLabel = 6102, kRequester = 6001,
                         kRequesterSearch = 6002, kText = 6103;
    static constexpr int kOk = 1, kCancel = 2;

    APDUExpand();
    void SetListView(APDU* list) { list_ = list; }
    void LinkList(vorla::win::Window* view) override;
    void OnInitialUpdate() override;
    void AddToResizer() override;

    int ShowApdu(long number);
    void ClearForm();
    void OnOk();
    void OnCancel();
    void OnPartnerSearch(int edit);
    int Mode() const { return mode_; }
    const std::string& ShownText() const { return shown_; }

  protected:
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    void ShowFields();

    APDU* list_ = nullptr;
    long number_ = 0;
    int mode_ = 0;
    std::string shown_;
};

void RegisterApduViews();

}  // namespace vorla::norrel
