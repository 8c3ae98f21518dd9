#pragma once
// The ini report ("Report Application and Print INI"): for every application of
// App_root.dat, the lines of its installed settings file and print.ini that were added,
// removed or changed since the copies in the program's ".sav" folder were taken, for
// one application or all, one file or both; the list can be printed. Nothing is
// written. User-interface thread only.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "forms/ABaseDialog.h"

namespace vorla::admin {

inline constexpr int kReportTemplate = 5036;

// One row of the report: the section (or print function), the installed side and the
// copy's side (empty where a side lacks the line).
struct IniDifference {
    std::string section;
    std::string newText;
    std::string oldText;
    friend bool operator==(const IniDifference&, const IniDifference&) = default;
};

// The differences of two settings files and of two print.ini files, by the report's
// rules (nothing trimmed; a line starting with "=" is a key line with an empty key).
std::vector<IniDifference> CompareSettingsFiles(std::string_view installed, std::string_view copy);
std::vector<IniDifference> ComparePrintFiles(std::string_view installed, std::string_view copy);

// The layout both report dialogs share: the module list with its label at the left, the
// tab strip with the report list in it, Print at the strip's top right, Close and Help
// at the bottom right; the list's three columns shared out, the width kept to ten
// Close buttons at least.
struct ReportDialogIds {
    int title, modules, tabs, list, print, help, close;
    int titleWidth = 120;  // the label above the module list
};
void LayOutReportDialog(ABaseDialog& dialog, const ReportDialogIds& ids);

class Report : public ABaseDialog {
  public:
    static constexpr int kApplicationsTitle = 6118;
    static constexpr int kApplications = 6106;
    static constexpr int kTabs = 6144;
    static constexpr int kList = 6002;
    static constexpr int kPrint = 6119;
    static constexpr int kHelp = 9;

    explicit Report(vorla::win::Window* parent = nullptr);
    ~Report() override;

    // The rows the list shows, each with its three columns.
    std::vector<std::vector<std::string>> Rows() const;
    void OnPrint();

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;
    bool OnNotify(vorla::win::NotifyHeader& header, vorla::win::LResult& result) override;

  private:
    vorla::win::LResult OnSizeMessage(vorla::win::WParam, vorla::win::LParam);
    bool LoadApplication(std::size_t index);
    void ShowSelection();
    int FillSettingsRows(std::size_t index, bool allFiles, int at);
    int FillPrintRows(std::size_t index, bool allFiles, int at);
    void Layout();

    std::vector<std::string> names_;
    std::vector<std::string> displays_;
    std::vector<std::vector<IniDifference>> settings_;
    std::vector<std::vector<IniDifference>> prints_;
};

void RunReport(vorla::win::Window* parent);

}  // namespace vorla::admin
