#pragma once
// The history and the log of one server table. HistoryOptDlg asks for the period and
// the user; ShowHistoryDlg lists the versions the server keeps of the table (modeless,
// with Get, View, Dif and Restore of a version) or its log of check-outs and check-ins
// (modal), each row with its staff user and date, and sends the rows to a printer, a
// text file or the clipboard (HistoryReportDlg asks which). The tables navigator opens
// them for its selected table and owns the history windows. User-interface thread only.
#include <string>
#include <vector>

#include "forms/ABaseDialog.h"
#include "platform/win/ExtraControls.h"
#include "vorlaadm/tables/navigator/TableHistory.h"
#include "vorlaadm/tables/navigator/TablesNavigatorModel.h"

namespace vorlaadm::tables {

inline constexpr int kShowHistoryTemplate = 5015;
inline constexpr int kHistoryOptTemplate = 5016;
inline constexpr int kHistoryReportTemplate = 5017;

// The navigator's window templates (once).
void RegisterNavigatorTemplates();

// What a history window needs of the navigator that opened it.
class HistoryHost {
  public:
    virtual ~HistoryHost() = default;
    virtual TablesNavigatorModel& Model() = 0;
    // Opens a fetched version in a new table editor window.
    virtual void OpenVersion(const std::string& path, const std::string& title) = 0;
    // Compares a version with the table's local copy (fetched first when there is none).
    virtual bool CompareVersion(const NavPosition& table, const std::string& version, const std::string& label) = 0;
};

class HistoryOptDlg : public ABaseDialog {
  public:
    static constexpr int kFrom = 6232;
    static constexpr int kTo = 6233;
    static constexpr int kUser = 6234;

    // `history` 1 for the history, 0 for the log.
    HistoryOptDlg(vorla::win::Window* parent, int history);
    std::string caption;
    std::string from, to, user;

  protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void ShowHelpTopic() override;

  private:
    int history_;
};

class HistoryReportDlg : public ABaseDialog {
  public:
    static constexpr int kPrinter = 6236;
    static constexpr int kFile = 6237;
    static constexpr int kClipboard = 6238;

    explicit HistoryReportDlg(vorla::win::Window* parent);
    std::string caption;
    int reportTo = 0;  // 0 printer, 1 file, 2 clipboard

  protected:
    bool OnInitDialog() override;
    void OnOK() override;
};

class ShowHistoryDlg : public ABaseDialog {
  public:
    static constexpr int kCount = 6235;
    static constexpr int kList = 6104;
    static constexpr int kReport = 1;
    static constexpr int kCancel = 2;
    static constexpr int kClear = 6239;
    static constexpr int kGet = 6242;
    static constexpr int kRestore = 6000;
    static constexpr int kView = 6243;
    static constexpr int kDif = 6244;
    static constexpr int kHelp = 9;
    static constexpr int kInfo = 6269;

    // Without a host (not opened by the navigator) the dialog shows nothing.
    ShowHistoryDlg(vorla::win::Window* parent, HistoryHost* host);

    // The table: its local copy, its library as sent, directory and name, and where it
    // stands in the navigator.
    void SetTable(const std::string& localPath, const std::string& library, const std::string& directory,
                  const std::string& fileName, const NavPosition& position);
    // "History" (1) or "Log" (0).
    void SetMode(int history);
    void SetFilters(const std::string& user, const std::string& from, const std::string& to);

    int Mode() const { return mode_; }
    const std::string& ServerPathText() const { return serverPath_; }
    const std::vector<std::string>& Entries() const { return entries_; }
    const std::vector<std::string>& FetchedPaths() const { return fetched_; }
    vorla::win::ReportList* List() const;

    // Fills the list from the server; false (after its message) when nothing is shown.
    bool Fill();
    // The actions of the buttons.
    void OnGetVersion();
    void OnViewVersion();
    void OnDifVersion();
    void OnRestoreVersion();
    void OnClear();
    void OnReport();
    void SortBy(int column);
    // The report text of the rows as shown.
    std::string ReportText() const;
    // Fetches a version into "History" beside the local copy; empty when it failed.
    std::string FetchVersion(const std::string& name);
    void Layout();

    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

  protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;
    bool OnNotify(vorla::win::NotifyHeader& header, vorla::win::LResult& result) override;
    void ShowHelpTopic() override;

  private:
    vorla::win::LResult OnSize(vorla::win::WParam, vorla::win::LParam);
    void FillFailed();
    void ShowRows();
    void ShowInfo();
    int SelectedEntry() const;
    void EnableButton(int id, bool enable);

    HistoryHost* host_;
    std::string localPath_, library_, directory_, fileName_, serverPath_;
    std::string user_, from_, to_;
    std::string modeText_ = "Log";
    int mode_ = 0;
    NavPosition position_{-1, -1, -1, -1};
    std::vector<std::string> entries_;
    std::vector<std::string> fetched_;
    std::vector<HistoryRow> rows_;
    int sortColumn_ = 0;
};

}  // namespace vorlaadm::tables
