#pragma once
// The print daemon's page of the job manager: which print targets and libraries
// the workstation's print daemon serves and how often it asks the server, stored
// in vorlacom.ini [PrintDaemon] through PrintDaemonSettings; Activate starts or
// stops the daemon, and while it runs a polling cycle (files/Busy.txt exists)
// the page stays locked, testing the marker every 100 ms. The daemon's log
// (files/harvo.log) can be viewed in the print preview or emptied.
//
// JobMgrTargetSetup edits the installation's known print targets ([General]
// Targets), which the page offers; the page writes them at its next Apply.
// User-interface thread only.
#include <memory>
#include <string>
#include <vector>

#include "forms/ABaseDialog.h"
#include "forms/ABaseFormView.h"
#include "print/manager/PrintDaemonSettings.h"

class ACheckListCtrl;
class AListBox;

inline constexpr int kJobMPrintDaemonTemplate = 4098;
inline constexpr int kJobMgrTargetSetupTemplate = 4014;

void RegisterJobMgrDaemonTemplates();

class JobMPrintDaemon : public ABaseFormView {
  public:
    static constexpr int kTabs = 6095;
    static constexpr int kTargets = 6675;
    static constexpr int kLibraries = 6676;
    static constexpr int kInterval = 6677;
    static constexpr int kIntervalLabel = 6678;
    static constexpr int kViewLog = 6679;
    static constexpr int kClearLog = 6680;
    static constexpr int kActivate = 6681;
    static constexpr int kSetup = 6693;
    static constexpr int kApply = 6727;
    static constexpr unsigned kBusyTimer = 1;
    static constexpr unsigned kBusyPollMs = 100;
    static constexpr int kDaemonCloseRequest = 32;

    JobMPrintDaemon();
    ~JobMPrintDaemon() override;

    void OnInitialUpdate() override;
    void RefreshForm() override;
    void AddToResizer() override;

    // The available targets: [General] Targets, with the daemon's own targets added.
    const std::vector<std::string>& AvailableTargets() const { return available_; }
    void SetAvailableTargets(std::vector<std::string> targets);
    PrintDaemonSettings& Settings() { return *settings_; }
    ACheckListCtrl& TargetList();
    ACheckListCtrl& LibraryList();
    // The library.ini code of a row of the library list.
    std::string LibraryCodeOfRow(int row) const;

    // Stores the page's choices; false (after its message) when no target or no
    // library is checked.
    bool ApplySettings();
    void RefreshDaemonState();

    void OnApply();
    void OnActivate();
    void OnSetup();
    void OnViewLog();
    void OnClearLog();

    // The path of a file the page shares with the daemon (below the profile's files folder).
    static std::string DaemonFile(const char* name);

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    void LoadTargetList();
    void SaveTargetList();
    void FillTargetList();
    void FillLibraryList();
    void SetListHeaders();
    void OnIntervalChange();
    void MarkChanged();
    void LockPage(bool locked);
    void SetActivateText(const char* attribute);
    vorla::win::LResult OnTimer(vorla::win::WParam id, vorla::win::LParam);

    std::unique_ptr<PrintDaemonSettings> settings_;
    std::vector<std::string> available_;
    std::vector<int> libraryRows_;  // library table index of each row
    int interval_ = PrintDaemonSettings::kDefaultSleepTime;
    bool settingInterval_ = false;
};

class JobMgrTargetSetup : public ABaseDialog {
  public:
    static constexpr int kList = 6696;
    static constexpr int kNameLabel = 6698;
    static constexpr int kName = 6697;
    static constexpr int kAdd = 6694;
    static constexpr int kDelete = 6695;

    explicit JobMgrTargetSetup(JobMPrintDaemon& view);

    AListBox& List();
    void OnAdd();
    void OnDelete();
    void UpdateButtons();

  protected:
    bool OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    void AddTargetLine(const std::string& name);
    std::string NameText() const;

    JobMPrintDaemon& view_;
    bool changed_ = false;
};
