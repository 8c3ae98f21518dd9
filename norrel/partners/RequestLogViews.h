#pragma once
// The log of the current borrowing or lending request: its entries, filtered by
// logger type (RequestLog), above one entry whose notes may be changed or a manual
// entry added (RequestLogExpand). The list pages through C0873; entries are read
// and written through C0876.
// User-interface thread only.
#include <string>
#include <string_view>

#include "forms/ABaseFormView.h"
#include "shell/DeskPagePart.h"

class AListBox;

namespace vorla::norrel {

// The two sides: what each asks and where its filter is kept.
struct RequestLogMode {
    const char* type;       // "BOR" or "LEND"
    const char* filterKey;  // GuiSys [General]
    const char* create;     // the sub-function of a new entry
};
const RequestLogMode& RequestLogModeOf(int mode);

class RequestLogExpand;

class RequestLog : public ABaseFormView, public DeskPagePart {
  public:
    static constexpr int kTemplate = 5036;
    static constexpr int kTabs = 6326, kTypes = 6497, kFilter = 6051, kList = 6204, kAdd = 6683,
                         kDeleteDate = 6027;
    static constexpr std::size_t kFilterLimit = 100;

    RequestLog();
    // 0 borrowing, 1 lending: the saved filter and the logger types of the side.
    void SetMode(int mode);
    void SetDetailView(RequestLogExpand* detail) { detail_ = detail; }
    void LinkDetail(vorla::win::Window* view) override;

    void OnInitialUpdate() override;
    void AddToResizer() override;
    void RefreshForm() override;

    void OnSelection();
    void OnFilter();
    void OnDeleteActionDate();
    void OnAdd();
    // After a save or a Cancel: the log again, positioned on `entry` (0: none), the
    // filter emptied and saved when `resetFilter`.
    void ReloadAt(long entry, bool resetFilter);

    AListBox& List();
    int Mode() const { return mode_; }
    const std::string& FilterText() const { return filter_; }
    long SelectedEntry() const { return entry_; }
    long SelectedActionDate() const { return actionDate_; }

  protected:
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    long CurrentRequest() const;
    bool Fetch(bool showError);
    void ClearLog();

    int mode_ = 0;
    long request_ = 0;
    std::string filter_;
    long entry_ = 0, actionDate_ = 0;
    RequestLogExpand* detail_ = nullptr;
};

class RequestLogExpand : public ABaseFormView, public DeskPagePart {
  public:
    static constexpr int kTemplate = 5037;
    static constexpr int kTabs = 6647, kDateLabel = 6075, kDate = 6739, kTypeLabel = 6707, kType = 6706,
                         kSystemLabel = 6347, kSystemNote = 6377, kUserLabel = 6121, kUserNote = 6343;
    static constexpr int kModify = 1, kCancel = 2;
    enum State { kShowing = 1, kNew = 2 };

    RequestLogExpand();
    void SetMode(int mode) { mode_ = mode; }
    void SetListView(RequestLog* list) { list_ = list; }
    void LinkList(vorla::win::Window* view) override;

    void OnInitialUpdate() override;
    void AddToResizer() override;

    int ShowEntry(long entry, long actionDate);
    int StartNew(long request);
    void ClearForm();
    virtual void OnOK();
    void OnCancel();
    int State() const { return state_; }

  protected:
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    int mode_ = 0;
    int state_ = 0;
    long entry_ = 0, actionDate_ = 0, request_ = 0;
    RequestLog* list_ = nullptr;
};

}  // namespace vorla::norrel
