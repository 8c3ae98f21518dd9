#pragma once
// Serial check-in of the session's current serial: the issues listed as the server
// formats them (CheckInList, two pages: by a sort type and the expected issues) above
// the issue form (CheckInListExpand), where one issue is shown, updated, created from
// the saved defaults or as a copy, and arrived when the library reviews arrivals.
// The list owns the selection and the runs; the form reports back to its host: the
// list, or the arrival dialog that hosts it alone (ArrivalHost).
// User-interface thread only.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "acquisitions/ChangingRequests.h"
#include "forms/ABaseFormDlg.h"
#include "forms/ABaseFormView.h"
#include "requests/SessionServices.h"

class AListBox;
namespace vorla::devices {
class RfidMediaReader;
}

namespace vorla::murek {

class C0308Request;

// The head of a check-in line: ADM record number, item sequence, two further key
// numbers handed on unchanged, and the arrived flag. A line too short for its key
// gives a cleared key.
struct IssueKey {
    long document = 0;
    long item = 0;
    long number5 = 0;
    long number3 = 0;
    bool arrived = false;
    bool operator==(const IssueKey&) const = default;
};
IssueKey ParseIssueKey(std::string_view line);

// The dialogs that other parts of the client provide; each stays empty until its part
// registers it. Until then the buttons that need one stay disabled and the activity
// log shows "SerialArriveLog".
struct SerialDialogRunners {
    // The serial activity log over the lines; false when the dialog cannot be made.
    std::function<bool(vorla::win::Window* parent, const std::vector<std::string>& lines)> activityLog;
    // The claims of an issue, modal.
    std::function<void(vorla::win::Window* parent, const std::string& library, long document, long item)> claims;
    // The 852 location of an issue: true with the chosen location in `location`.
    std::function<bool(vorla::win::Window* parent, const std::string& library, const std::string& subLibrary,
                       char number, const std::string& type, std::string& location)>
        form852;
    // The item statistic form: true with the chosen statistic in `statistic`.
    std::function<bool(vorla::win::Window* parent, const std::string& library, std::string& statistic)> statistic;
    // A vendor's arrived items during group check-in: 1 with the confirmed count in
    // `items` (the expected count on entry); 0 when the vendor read failed or the user
    // did not confirm. Until it is registered the vendor pages do not arrive.
    std::function<int(vorla::win::Window* parent, const std::string& library, const std::string& vendor,
                      const std::string& subLibrary, int& items)>
        vendorArrival;
};
SerialDialogRunners& SerialDialogs();
// Shows the lines in the activity log (or "SerialArriveLog") when the switch is on and
// there are lines; empties them in every case.
void ShowSerialActivityLog(vorla::win::Window* parent, bool switchOn, std::vector<std::string>& lines);

// What hosts the issue form when it is not under the list: the arrival dialog.
class ArrivalHost {
  public:
    virtual ~ArrivalHost() = default;
    // After an arrival or a skip (true), or a failure or cancel (false).
    virtual bool Next(bool goOn) = 0;
};

class CheckInListExpand;

class CheckInList : public ABaseFormView {
  public:
    static constexpr int kTemplate = 5081;
    static constexpr int kTabs = 7124, kSortList = 6926, kExpectedList = 7126, kSortLabel = 6684, kSortCombo = 6683;
    static constexpr int kArrive = 6956, kUnarrive = 6957, kClaim = 6578, kDelete = 6958, kAdd = 6960,
                         kDuplicate = 6579, kRefresh = 6988;
    static constexpr std::size_t kSortTypeWidth = 20;
    // The run list of one arrival through the form.
    static constexpr std::size_t kMaxRun = 5000;

    CheckInList();
    ~CheckInList() override;

    void SetIssueForm(CheckInListExpand* form) { form_ = form; }
    void RefreshForm() override;
    void AddToResizer() override;
    void OnInitialUpdate() override;

    // The issue form hands control back: -1 after a cancel, else the item to show.
    void ReturnFromForm(long itemSequence);
    // One step of a run through the issue form; 1 the form took an issue, 2 the run
    // ended, 0 nothing was handed over (an arrived issue passed over, whatever came
    // after it, or an issue the form could not load: the run stays on it).
    int ContinueRun(const std::string& line1, const std::string& line2, bool next);
    void ShowActivityLog();

    void OnIssueListSelChange();
    void OnSortTypeChange();
    void OnPageSelected(int page);
    void OnArrive();
    void OnUnarrive();
    void OnClaim();
    void OnDelete();
    void OnAdd();
    void OnDuplicate();
    void OnRefresh();

    AListBox& List(int page);
    AListBox& CurrentList() { return List(page_); }
    int Page() const { return page_; }
    const IssueKey& Key() const { return key_; }
    const std::string& SortType() const { return sortType_; }
    bool InRun() const { return runPosition_ >= 0; }
    int RunPosition() const { return runPosition_; }
    const std::vector<std::string>& LogLines() const { return log_; }

  protected:
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;
    vorla::win::LResult OnTabSelected(vorla::win::WParam page, vorla::win::LParam);
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

  private:
    C0308Request& Request(int page);
    int LoadList(long itemSequence);
    void ShowList();
    // Fetches the page of the one selected line when it is still a placeholder.
    void DrawSelectedLine();
    void ClearLists();
    void UpdateButtons();
    void ArriveSelected(const std::vector<int>& lines);
    int NextRunIssue();
    void EndRun();
    // The keys of the lines, placeholders loaded first; a line still without a key is
    // reported and left out. False when loading failed (shown).
    bool SelectedKeys(std::vector<int>& lines, std::vector<IssueKey>& keys);
    void Reload(long itemSequence, bool focus);
    std::string Library() const;
    long Document() const;
    long CurrentItem() const;

    CheckInListExpand* form_ = nullptr;
    std::unique_ptr<C0308Request> requests_[2];
    std::unique_ptr<vorla::devices::RfidMediaReader> rfid_;
    int page_ = 1;
    int pageLoads_ = 0;
    std::string sortType_;
    bool autoLabel_ = false;
    std::string comboLibrary_;
    std::vector<std::string> log_;
    std::vector<int> run_;
    int runPosition_ = -1;
    IssueKey key_;
    ChangingRequestRoad road_;
};

class CheckInListExpand : public ABaseFormView {
  public:
    static constexpr int kTemplate = 5082;
    static constexpr int kTabs = 6927, kBrowser = 6928;
    static constexpr int kBarcode = 6117, kArrivalDate = 6018, kIssueDate = 6730, kExpectedDate = 6731;
    static constexpr int kLocationType = 6962, kLocation = 6963, kLocationButton = 6577;
    static constexpr int kLocation2Type = 6961, kLocation2 = 6964, kLocation2Button = 6959;
    static constexpr int kTempLocation = 6686, kPages = 6225, kUserNote = 6143, kLibrarianNote = 6079;
    static constexpr int kCheckInNote = 6131, kDescCopy = 6133, kSubLibrary = 6648, kCollection = 6651;
    static constexpr int kMaterial = 6650, kStatus = 6649, kProcessStatus = 6685, kGap = 6689;
    static constexpr int kHolLink = 6965, k85XType = 6967, k85XLink = 6968;
    static constexpr int kSuppIndex = 6674, kDescription = 6677;
    static constexpr int kPrintLabel = 6904, kSkip = 6613;
    static constexpr int kEnumeration[8] = {6671, 6664, 6647, 6691, 6665, 6663, 6662, 6661};
    static constexpr int kChronology[5] = {6653, 6654, 6655, 6666, 6672};
    static constexpr std::size_t kDefaultsSize = 6448;
    enum Mode { kNone = 0, kUpdate = 1, kNew = 2, kArrival = 4 };

    CheckInListExpand();
    ~CheckInListExpand() override;

    void SetIssueList(CheckInList* list) { list_ = list; }
    void SetArrivalHost(ArrivalHost* host) { host_ = host; }
    void AddToResizer() override;
    void OnInitialUpdate() override;

    bool ShowIssue(const IssueKey& key);
    bool StartArrival(const IssueKey& key);
    bool StartNew(const IssueKey& key);
    bool StartDuplicate(const IssueKey& key);
    void ClearForm();

    void OnUpdate();
    void OnCancel();
    void OnSkip();
    void OnPrintLabel();
    void OnLocationButton(int which);
    void OnSubLibraryChange();
    void OnDescriptionChange();
    void OnLinkChange();
    void OnPageSelected(int page);

    int Mode() const { return mode_; }
    const IssueKey& Key() const { return key_; }
    bool BarcodeEditable() const { return barcodeRule_.Editable(); }
    std::vector<std::string>& LogLines() { return log_; }
    // The path of the saved defaults (empty without a profile directory).
    static std::string DefaultsPath();

  protected:
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;
    vorla::win::LResult OnTabSelected(vorla::win::WParam page, vorla::win::LParam);
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

  private:
    bool Begin(const IssueKey& key);
    void ShowItemRecord();
    void ShowArrivalRecord();
    void CollectItemRecord();
    void CollectArrivalRecord();
    void FillCommon(bool fromArrival);
    void SetSubLibraryFilter();
    void SetText(int id, const std::string& text);
    std::string Text(int id, std::size_t width);
    void SelectPage(int page);
    void SetPageEnabled(int page, bool on);
    void HandBack(long itemSequence);
    void PrintLabels(bool report);
    void Activate(int pane);
    bool InDialog() const { return host_ != nullptr; }
    std::string Library() const;

    CheckInList* list_ = nullptr;
    ArrivalHost* host_ = nullptr;
    std::unique_ptr<vorla::devices::RfidMediaReader> rfid_;
    IssueKey key_;
    int mode_ = kNone;
    bool firstArrival_ = true;
    requests::ItemBarcodeRule barcodeRule_;
    std::string filterLibrary_;
    char locationMode1_ = '1', locationMode2_ = '1';
    bool autoLabel_ = false;
    std::string callNoType_;
    std::vector<std::string> log_;
    int savedTab_ = 1;
    ChangingRequestRoad road_;
};

// The issue form alone in a dialog, arriving the given issues of one title one after
// the other. Zeros are no issues: only the others are taken, in their order.
class CheckInArrivalDialog : public ABaseFormDlg, public ArrivalHost {
  public:
    static constexpr std::size_t kSlots = 5000;

    CheckInArrivalDialog(vorla::win::Window* parent, const std::vector<long>& items, long document);
    ~CheckInArrivalDialog() override;
    bool Next(bool goOn) override;
    CheckInListExpand* Form() const { return form_.get(); }
    const std::vector<long>& Items() const { return items_; }
    std::size_t Position() const { return index_; }

  protected:
    bool OnInitDialog() override;

  private:
    std::vector<long> items_;
    std::size_t index_ = 0;
    long document_ = 0;
    bool ended_ = false;
    std::unique_ptr<CheckInListExpand> form_;
};
// Runs the dialog over at most 5000 item sequences; its activity log afterwards.
int RunCheckInArrivalDialog(vorla::win::Window* parent, const std::vector<long>& items, long document);

// The sub-libraries whose issues the check-in list shows: the session's filter text,
// the ticked codes each followed by a blank, "ZZ " when the "all" entry is ticked.
class ControlSetup : public ABaseFormView {
  public:
    static constexpr int kTemplate = 5119;
    static constexpr int kTabs = 6740, kList = 6987;
    static constexpr std::size_t kFilterWidth = 1000;

    ControlSetup();
    void RefreshForm() override;
    void AddToResizer() override;
    void OnInitialUpdate() override;
    void OnOK();
    void OnCancel();
    void ClearForm();

  protected:
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    std::string listLibrary_;
};

// The makers of the serial check-in views (serial tree pages 1 to 3), by runtime class.
void RegisterSerialViews();

}  // namespace vorla::murek
