#pragma once
// The job manager's batch log page: the upper view (JobMBatchLog) lists the batch
// jobs the server has run for a library, filtered by dates, job type, status, print
// target and library, and paged from the server (C1202) through the list's bound
// mode; the lower view (JobMBatchLogExpand) shows the selected job's log text (C1209)
// and its output file. From a job the user re-opens its batch-service dialog with the
// values it ran with, or the print-file page restricted to its printouts.
//
// The lower view loads an entry 300 ms after the last change of selection (timer 5 on
// the window layer's clock), so a run of quick changes loads only the last entry. The
// output file and its rewrite are private files of ours, made exclusively; each goes
// when the next entry loads and when the view goes. Library codes and procedure names
// from the server become path components only when they are plain codes.
// User-interface thread only.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "forms/ABaseFormView.h"
#include "services/jobmgr/JobMgrPage.h"

class AListBox;
class AExpand_Combo;
class WebBrowserCtrl;

namespace vorla::jobmgr {

void RegisterJobMgrBatchTemplates();

// One job of the batch log as the upper view hands it to the lower one.
struct BatchLogEntryKey {
    std::string processId;  // 9 digits
    std::string library;    // 5
    std::string outputFile; // the server's name of the job's output, 100
};

// Characters 1-9, 10-14 and 15-114 of a list line's text (each cut at its end and
// at trailing blanks); all three empty without a text.
void ParseBatchLogEntryKey(BatchLogEntryKey& key, const std::string* text);

// Rewrites a text file as UTF-8 with a byte order mark and every line ended by CR LF,
// followed by one more CR LF. The rewrite is made as a new private file beside it
// (".sav" appended) and renamed over it. False, with the file unchanged, when it
// cannot be read or the rewrite cannot be made.
bool MarkFileUtf8(const std::string& path);

class JobMBatchLogExpand;

class JobMBatchLog : public JobMgrPage {
  public:
    static constexpr int kTemplate = 4089;
    static constexpr int kTabs = 6089, kLibraryLabel = 6739, kPrintIdLabel = 6061, kLibrary = 7186;
    static constexpr int kPrintId = 6071, kTypeLabel = 6073, kType = 6105, kStatusLabel = 6065;
    static constexpr int kStatus = 6096, kFromLabel = 6067, kFrom = 6099, kToLabel = 6069, kTo = 6102;
    static constexpr int kList = 6832, kSortLabel = 6063, kSort = 6093;
    static constexpr int kServiceForm = 6836, kViewPrintouts = 6837, kRefresh = 6835;
    static constexpr std::string_view kSection = "JobMgrBatchLog";
    static constexpr int kMaxTargets = 30;
    static constexpr long kThirtyDays = 2592000;

    JobMBatchLog();
    ~JobMBatchLog() override;

    void OnInitialUpdate() override;
    void RefreshForm() override;
    void AddToResizer() override;
    void UpdateScreenTitles() override;

    void SetExpandView(JobMBatchLogExpand* view) { expand_ = view; }
    JobMBatchLogExpand* ExpandView() const { return expand_; }
    void FocusList();

    void OnRefresh();
    void OnListSelChange();
    void OnLibraryChange();
    void OnSortChange();
    void OnServiceForm();
    void OnViewPrintouts();

    AListBox& List();
    const std::string& Library() const { return library_; }
    const BatchLogEntryKey& Key() const { return key_; }
    const std::vector<std::string>& Targets() const { return targets_; }
    const std::string& SortType() const { return sortType_; }
    const std::string& PrintIdCode() const { return printId_; }

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    vorla::win::LResult OnDestroyMessage(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnSizeMessage(vorla::win::WParam, vorla::win::LParam);
    AExpand_Combo* Combo(int id);
    std::string ComboCode(int id);
    void ReadFilter();
    void SaveFilter();
    void ClearView();
    bool LoadBatchLog();
    void ShowBatchLogResult(bool failed);
    void ClearKey();

    std::string library_;
    std::string sortType_, printId_, status_, type_;
    long dateFrom_ = 0, dateTo_ = 0;
    std::vector<std::string> targets_;
    BatchLogEntryKey key_;
    int printIndex_ = 0;
    bool filterRead_ = false;
    JobMBatchLogExpand* expand_ = nullptr;
};

class JobMBatchLogExpand : public ABaseFormView {
  public:
    static constexpr int kTemplate = 4092;
    static constexpr int kTabs = 6087, kLogBrowser = 6035, kOutputBrowser = 6037;
    static constexpr unsigned kFocusTimer = 1, kLoadTimer = 5;
    static constexpr unsigned kFocusDelay = 1000, kLoadDelay = 300;

    JobMBatchLogExpand();
    ~JobMBatchLogExpand() override;

    void OnInitialUpdate() override;
    void AddToResizer() override;

    void SetBatchLogView(JobMBatchLog* view) { log_ = view; }
    JobMBatchLog* BatchLogView() const { return log_; }
    // 1 when a load was scheduled, 0 when the view was cleared.
    int ShowEntry(BatchLogEntryKey key);
    void ClearBrowsers();

    const BatchLogEntryKey& Key() const { return key_; }
    const std::string& PlaceholderPath() const { return placeholder_; }
    // The workstation copy of the shown output file (empty when none).
    const std::string& OutputFile() const { return outputFile_; }
    WebBrowserCtrl& LogBrowser();
    WebBrowserCtrl& OutputBrowser();
    // The number of entries loaded so far (for tests).
    int LoadCount() const { return loads_; }

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

  private:
    vorla::win::LResult OnTimer(vorla::win::WParam id, vorla::win::LParam);
    vorla::win::LResult OnScreenChanged(vorla::win::WParam index, vorla::win::LParam);
    bool LoadLogText();
    void LoadOutputFile();
    void RemoveOutputFile();

    BatchLogEntryKey key_;
    std::string placeholder_;
    std::string outputFile_;
    int loads_ = 0;
    JobMBatchLog* log_ = nullptr;
};

}  // namespace vorla::jobmgr
