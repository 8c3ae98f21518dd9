#pragma once
// The language report ("Report Language"): for every module of App_root.dat and each of
// its eight language tables, the entries added, changed or removed between the saved
// copy of the installation (the program folder with ".sav") and the current one; one
// table or all of one module or of all modules at a time, printable. Everything is read
// and compared once while the dialog opens; no file is written.
// User-interface thread only.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "forms/ABaseDialog.h"
#include "vorlaadm/config/LanguageTableRecords.h"

namespace vorla::admin {

inline constexpr int kReportLngTemplate = 5037;
// The compared kinds in their order (also the report's tabs); Accel and Toolbar are not.
inline constexpr int kReportKinds = 8;

// One line of the report: what identifies the entry, its fields on the current side and
// on the saved side (empty where the side lacks the entry).
struct LngReportLine {
    std::string Key;
    std::string NewText;
    std::string OldText;
    friend bool operator==(const LngReportLine&, const LngReportLine&) = default;
};

// One module's report: the lines of each kind, in kind order.
struct LngModuleReport {
    std::array<std::vector<LngReportLine>, kReportKinds> kinds;
};

// The comparisons of one kind: the current entries against the saved ones (the first
// saved entry that matches is paired, unchanged pairs give nothing), then the saved
// entries nothing matched. A side without entries gives no line.
void CompareErrorTables(LngModuleReport& report, const ModuleTables& current, const ModuleTables& saved);
void CompareHintTables(LngModuleReport& report, const ModuleTables& current, const ModuleTables& saved);
void CompareMenuTables(LngModuleReport& report, const ModuleTables& current, const ModuleTables& saved);
void CompareMessageTables(LngModuleReport& report, const ModuleTables& current, const ModuleTables& saved);
void CompareMonthTables(LngModuleReport& report, const ModuleTables& current, const ModuleTables& saved);
void CompareStatusBarTables(LngModuleReport& report, const ModuleTables& current, const ModuleTables& saved);
void CompareTabColTables(LngModuleReport& report, const ModuleTables& current, const ModuleTables& saved);
void CompareWindowTables(LngModuleReport& report, const ModuleTables& current, const ModuleTables& saved);
// All eight, in kind order.
LngModuleReport CompareModuleTables(const ModuleTables& current, const ModuleTables& saved);

// Where a module's two sides lie: <program folder>/Tab/XXX when that folder exists, else
// .../ENG; the same below "<program folder>.sav". The code is the current side's.
struct ModuleReportSides {
    std::string current;
    std::string saved;
    std::string languageCode;
};
ModuleReportSides ReportSidesOf(std::string_view moduleName);
// Reads the compared tables of one side (Month and Tab_col only for the shared module);
// a file that cannot be read leaves its table empty.
// Month.dat and Tab_col.dat are read only for the first module of the list (`first`).
void LoadReportSide(std::string_view moduleName, const std::string& directory, ModuleTables& tables, bool first);

class ReportLng : public ABaseDialog {
  public:
    static constexpr int kModules = 6106;
    static constexpr int kTabs = 6145;
    static constexpr int kList = 6098;
    static constexpr int kModulesTitle = 6118;
    static constexpr int kPrint = 1;
    static constexpr int kHelp = 9;
    static constexpr int kAllFilesTab = kReportKinds;

    explicit ReportLng(vorla::win::Window* parent = nullptr);
    ~ReportLng() override;

    // Loading and comparing, as the dialog runs them when it opens.
    bool LoadModules();
    void CompareModule(std::size_t position);
    void FreeModuleTables();

    const std::vector<LngModuleReport>& Reports() const { return reports_; }
    const std::vector<std::string>& LanguageCodes() const { return codes_; }
    // The rows the list shows, each with its three columns.
    std::vector<std::vector<std::string>> Rows() const;

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;
    bool OnNotify(vorla::win::NotifyHeader& header, vorla::win::LResult& result) override;

  private:
    vorla::win::LResult OnSizeMessage(vorla::win::WParam, vorla::win::LParam);
    void Refresh(bool moduleChanged);
    void ShowTab(int tab, std::size_t module);
    void ShowKindLines(int kind, std::size_t module);
    void UpdatePrintButton();
    void LayoutControls();

    std::vector<std::string> names_;
    std::vector<std::string> descriptions_;
    std::vector<std::string> codes_;
    std::vector<ModuleTables> current_;
    std::vector<ModuleTables> saved_;
    std::vector<LngModuleReport> reports_;
    bool header_ = false;
};

void RunReportLng(vorla::win::Window* parent);

}  // namespace vorla::admin
