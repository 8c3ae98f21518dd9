#pragma once
// An item's trips to a service provider for maintenance (item tree page 12): the list of
// the current item's maintenance records (MaintenanceRecordList, C0475) above the record
// form (MaintenanceRecordExpand, C0476), which shows, creates, duplicates and updates a
// record, sends the item out and checks it in, securing and unsecuring its RFID tag. And
// the current document's maintenance profile (MaintenanceProfileExpand, C0474, page 13),
// whose service provider is the default of a new record.
// User-interface thread only.
#include <memory>
#include <string>
#include <string_view>

#include "forms/ABaseFormView.h"
#include "pelvo/desk/FirstOwnVirtual.h"
#include "shell/DeskPagePart.h"

class AListBox;

namespace vorla::devices {
class RfidMediaReader;
}

namespace vorla::pelvo {

// The key every maintenance line starts with.
struct MaintenanceLineKey {
    long documentNumber = 0;
    long itemSequence = 0;
    long maintenanceSequence = 0;
    bool operator==(const MaintenanceLineKey&) const = default;
};
// A short or missing line leaves what it lacks 0.
MaintenanceLineKey ParseMaintenanceLineKey(std::string_view line);

class MaintenanceRecordExpand;

class MaintenanceRecordList : public ABaseFormView, public DeskPagePart {
  public:
    static constexpr int kTemplate = 5120;
    static constexpr int kTabs = 6501, kList = 7539, kNew = 6505, kDuplicate = 6506, kDelete = 7541;

    MaintenanceRecordList();

    void SetPageSet(TreePageSet* pages) override { SetTreePageSet(pages); }
    void LinkDetail(vorla::win::Window* view) override;
    void SetExpandForm(MaintenanceRecordExpand* form) { expand_ = form; }

    void RefreshForm() override;
    void AddToResizer() override;
    void OnInitialUpdate() override;

    // Called by the record form after a change (0: show the selection again).
    void Refresh(long maintenanceSequence);
    void OnSelectionChanged();
    void OnNew();
    void OnDuplicate();
    void OnDelete();

    AListBox& List();
    const MaintenanceLineKey& Key() const { return key_; }

  protected:
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    int Load();
    void Fill(long maintenanceSequence);
    void Clear();

    MaintenanceLineKey key_;
    MaintenanceRecordExpand* expand_ = nullptr;
};

class MaintenanceRecordExpand : public ABaseFormView, public DeskPagePart {
  public:
    static constexpr int kTemplate = 5121;
    static constexpr int kTabs = 7540, kSentDate = 7543, kArrivalDate = 7545, kReturnedDate = 7547;
    static constexpr int kProvider = 7549, kReason = 7551, kNote = 7553, kCost = 7555;
    static constexpr int kUpdate = 6511, kSaveDefaults = 7556, kSend = 6507, kCheckIn = 7557, kCancel = 2;
    enum Mode { kShown = 1, kNew = 2, kDuplicated = 3 };

    MaintenanceRecordExpand();
    ~MaintenanceRecordExpand() override;

    void SetPageSet(TreePageSet* pages) override { SetTreePageSet(pages); }
    void LinkList(vorla::win::Window* view) override;
    void SetListForm(MaintenanceRecordList* form) { list_ = form; }
    void AddToResizer() override;
    void OnInitialUpdate() override;

    int ShowRecord(long documentNumber, long itemSequence, long maintenanceSequence);
    int NewRecord(long documentNumber, long itemSequence);
    int DuplicateRecord(long documentNumber, long itemSequence, long maintenanceSequence);
    void ClearForm();

    // The reply status of the update (-1 when the form refused the values).
    int OnUpdate();
    void OnCancel();
    void OnSaveDefaults();
    void OnSend();
    void OnCheckIn();
    int Mode() const { return mode_; }
    const MaintenanceLineKey& Key() const { return key_; }

  protected:
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    void Display();
    bool ReadScreen();
    void ProfileProvider(long documentNumber);
    // Runs Update first when it is there to be used; false when that failed.
    bool UpdateFirst();

    MaintenanceLineKey key_;
    int mode_ = kShown;
    MaintenanceRecordList* list_ = nullptr;
    std::unique_ptr<devices::RfidMediaReader> rfid_;
};

class MaintenanceProfileExpand : public ABaseFormView, public DeskPagePart, public FirstOwnOperation {
  public:
    static constexpr int kTemplate = 5122;
    static constexpr int kTabs = 7558, kUnitType = 7565, kUnits = 7564, kMaintenance = 7563, kMaxDelay = 7567;
    static constexpr int kProvider = 7571, kNote = 7570, kUpdate = 7559, kCancel = 2;

    MaintenanceProfileExpand();

    void SetPageSet(TreePageSet* pages) override { SetTreePageSet(pages); }
    void RefreshForm() override;
    void AddToResizer() override;
    void OnInitialUpdate() override;

    void OnUpdate();
    void OnCancel();
    void RunFirstOwn() override { OnCancel(); }

  protected:
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    void Display();
    void Clear();
};

// The views of item tree pages 12 and 13.
void RegisterMaintenanceForms();

}  // namespace vorla::pelvo
