#pragma once
// The Print Configuration dialog: the applications of App_root.dat on the left; for the
// chosen one the profile's print.ini in the upper grid (editable cell by cell) and the
// installation's default copy (tab/xxx_tab) in the lower grid, with the rows that
// differ from their defaults marked "X" and coloured. DefValue takes the default line
// back into the selected row; Save writes the file. The file, its entries and the value
// rules are PrintIniFile.h. User-interface thread only.
#include <string>
#include <vector>

#include "forms/ABaseDialog.h"
#include "vorlaadm/config/PrintIniFile.h"

namespace vorla::admin {

class CMSFlexGrid;

inline constexpr int kPrintConfigTemplate = 5033;

class PrintConfig : public ABaseDialog {
  public:
    static constexpr int kApplicationsTitle = 6113;
    static constexpr int kApplications = 6106;
    static constexpr int kLeftSeparator = 6114;
    static constexpr int kCurrentTitle = 6117;
    static constexpr int kCurrentGrid = 6109;
    static constexpr int kDefaultTitle = 6116;
    static constexpr int kDefaultGrid = 6110;
    static constexpr int kRightSeparator = 6115;
    static constexpr int kSave = 6261;
    static constexpr int kDefValue = 6111;
    static constexpr int kHelp = 9;

    // Row colours of the comparison.
    static constexpr vorla::win::Color kDiffers = vorla::win::Rgb(192, 192, 192);
    static constexpr vorla::win::Color kCurrentOnly = vorla::win::Rgb(64, 192, 192);
    static constexpr vorla::win::Color kDefaultOnly = vorla::win::Rgb(192, 192, 255);
    static constexpr vorla::win::Color kDefaultText = vorla::win::Rgb(156, 0, 0);

    explicit PrintConfig(vorla::win::Window* parent = nullptr);
    ~PrintConfig() override;

    // Reads both files of every application; false when none remains.
    bool LoadAllPrintIni();
    bool ReadPrintIni(std::size_t index, const std::string& currentPath, const std::string& defaultPath);
    // Writes the shown application's file; true when it was written.
    bool SaveCurrentPrintIni();
    void DiscardChanges();

    // For the tests: what the dialog holds.
    const std::vector<std::string>& ApplicationNames() const { return names_; }
    const std::vector<PrintIniList>& CurrentLists() const { return current_; }
    int SelectedApplication() const { return selected_; }
    int Saved() const { return saved_; }
    CMSFlexGrid* CurrentGrid() const;
    CMSFlexGrid* DefaultGrid() const;
    static std::string CurrentPath(const std::string& application);
    static std::string DefaultPath(const std::string& application);

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;
    bool OnNotify(vorla::win::NotifyHeader& header, vorla::win::LResult& result) override;

  private:
    vorla::win::LResult OnCellChanged(vorla::win::WParam row, vorla::win::LParam column);
    vorla::win::LResult OnSizeMessage(vorla::win::WParam, vorla::win::LParam);
    void OnSelChangeApplication();
    void OnSetFocusApplications();
    void OnSelChangeCurrentGrid();
    void OnDblClickCurrentGrid();
    void OnLeaveCellCurrentGrid();
    void OnDefValue();
    void OnSave();
    void EndEdit();
    void PlaceDialog();
    void LayoutControls();
    void SetColumnWidths();
    void SetUpGrids();
    void FillGrid(CMSFlexGrid& grid, const std::vector<PrintIniEntry>& entries);
    void CompareWithDefaults();
    void PaintRow(CMSFlexGrid& grid, int row, vorla::win::Color colour);
    int FindDefaultRow(int entry) const;
    void StoreCell(int row, int column);
    void SetCancelCaption(const char* attribute);
    void EnableButton(int id, bool on);
    void SelectInList(int index);

    std::vector<std::string> names_;
    std::vector<std::string> displays_;
    std::vector<PrintIniList> current_;
    std::vector<PrintIniList> defaults_;
    std::vector<int> hasDefaults_;
    int selected_ = -1;
    int selectedRow_ = -1;
    int defaultRow_ = -1;
    int editColumn_ = -1;
    int editRow_ = -1;
    int saved_ = 1;
    std::string faceName_;
};

// Runs the dialog modally (the frame's Print Configuration command).
void RunPrintConfig(vorla::win::Window* parent);
// The administration client's dialog templates, registered once.
void RegisterAdminTemplates();

}  // namespace vorla::admin
