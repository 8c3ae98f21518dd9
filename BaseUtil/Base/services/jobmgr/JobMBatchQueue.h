#pragma once
// The job manager's batch queue page: the jobs waiting in a library's batch queue
// (C1203) and whether the queue runs (C1206). A waiting job is deleted or moved to
// another run date and hour (C1207) with JobMgrChangeTime. Nothing refreshes by itself:
// the page reloads when shown, on a library change, after Delete or ChangeRunTime
// (whatever the dialog's result) and on Refresh.
// User-interface thread only.
#include <string>

#include "forms/AScreenDialog.h"
#include "services/jobmgr/JobMgrPage.h"

class AListBox;
class AExpand_Combo;

namespace vorla::jobmgr {

class JobMBatchQueue : public JobMgrPage {
  public:
    static constexpr int kTemplate = 4095;
    static constexpr int kTabs = 6092, kLibraryLabel = 6739, kLibrary = 7186, kState = 6838, kList = 6831;
    static constexpr int kDelete = 6682, kChangeRunTime = 6683, kRefresh = 6833;

    // The selected queue entry; all zero when none.
    struct Entry {
        long number = 0;
        long date = 0;
        long hour = 0;
    };

    JobMBatchQueue();
    ~JobMBatchQueue() override;

    void OnInitialUpdate() override;
    void RefreshForm() override;
    void AddToResizer() override;

    void OnLibraryChange();
    void Refresh();
    void OnDelete();
    void OnChangeRunTime();
    void OnRefreshButton();

    AListBox& List();
    const std::string& Library() const { return chosen_; }
    const Entry& Selected() const { return selected_; }
    bool Running() const { return running_; }
    // The line's entry becomes the selected one: its index, or -1 (nothing selected)
    // for an index beyond the entries.
    int SelectEntry(int index);

  protected:
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    void ClearView();
    void ShowState();
    bool LoadQueue();
    void QueryState(bool showError);
    void FillList();
    void UpdateButtons();

    std::string frameLibrary_;
    std::string chosen_;
    Entry selected_;
    bool running_ = false;
};

// A new run date and hour for a waiting job; status 20 from the server names the
// field (1 the date, 2 the hour) that gets the focus, and the dialog stays open.
class JobMgrChangeTime : public AScreenDialog {
  public:
    static constexpr int kTemplate = 4031;
    static constexpr int kEntryLabel = 6840, kDateLabel = 6839, kHourLabel = 6841;
    static constexpr int kEntry = 6843, kDate = 6842, kHour = 6844, kStatus = 6845;

    JobMgrChangeTime(vorla::win::Window* parent, const std::string& library, long entry, long date, long hour);
    ~JobMgrChangeTime() override;

  protected:
    bool OnInitDialog() override;
    void OnOK() override;

  private:
    std::string library_;
    long entry_;
    long date_;
    long hour_;
};

}  // namespace vorla::jobmgr
