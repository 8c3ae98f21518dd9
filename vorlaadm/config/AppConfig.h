#pragma once
// The Application Configuration dialog: for every application of App_root.dat, the
// settings file the profile uses (<N>.ini) beside the installation's standard copy
// (tab/xxx_tab/<N>.ini), line by line on a flex grid, the differing values marked.
// The administrator changes single values or takes the standard value back; Save
// rewrites the profile's file once: the lines of changed values become key=value and
// every other line keeps its bytes. Lines are shown as UTF-8 when they are UTF-8, else
// through the ANSI code page, and a changed value is written back in its line's form.
// User-interface thread only.
#include <string>
#include <vector>

#include "forms/ABaseDialog.h"

namespace vorla::admin {

class CMSFlexGrid;

inline constexpr int kAppConfigTemplate = 5000;

// One kept line of an ini file.
struct IniEntry {
    std::string section;  // the header line of its section, brackets included
    std::string key;      // before the first "=", as it stands (UTF-8)
    std::string value;    // after the first "=" (UTF-8)
    std::string line;     // as the grid shows it
    std::string savedValue;
    int modified = 0;
    int matched = 0;
    // Of the file: the line's number, its key's bytes and whether it is UTF-8 (else the
    // code page's); -1 for an entry no line holds.
    int lineNumber = -1;
    std::string keyBytes;
    bool utf8 = true;
};

// An ini file as the editor keeps it: every line with its end, and the entries of the
// lines it shows (headers and key lines).
struct IniFileImage {
    std::vector<std::string> lines;  // bytes without the end
    std::vector<std::string> ends;
    std::vector<IniEntry> entries;
};
// Reads the bytes: empty lines, ";" comments, lines without "=" or starting with "="
// are kept but not shown.
void ParseIniFile(std::string_view bytes, IniFileImage& image, bool current);
// The file with every modified entry's line rebuilt; false (with the entry's key in
// `refused`) when a value holds a line break or a character its line's code page lacks.
bool BuildIniFile(const IniFileImage& image, std::string& out, std::string& refused);

class AppConfig : public ABaseDialog {
  public:
    static constexpr int kApplicationsTitle = 6113;
    static constexpr int kApplications = 6106;
    static constexpr int kGrid = 6108;
    static constexpr int kPath = 6246;
    static constexpr int kSave = 6261;
    static constexpr int kDefValue = 6112;
    static constexpr int kHelp = 9;

    explicit AppConfig(vorla::win::Window* parent = nullptr);
    ~AppConfig() override;

    static std::string CurrentPath(const std::string& application);
    static std::string StandardPath(const std::string& application);

    const std::vector<std::string>& ApplicationNames() const { return names_; }
    const std::vector<IniFileImage>& CurrentFiles() const { return current_; }
    int Clean() const { return clean_; }
    CMSFlexGrid* Grid() const;
    // Saves the shown application's file; true when written (or nothing to write).
    bool OnSave();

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
    bool LoadIniPair(std::size_t index);
    void ShowApplication();
    void SetCaptions();
    std::string FindStandardLine(const std::string& section, const std::string& key, bool* found);
    int InsertUnpairedStandard(const std::string& section, int row);
    void MarkDifferences();
    void OnGridDblClick();
    void OnGridSelChange();
    void OnDefValue();
    void DiscardChanges();
    void EndEdit();
    void Layout();
    int EntryOfRow(int row) const;
    void SetCancelCaption(const char* attribute);
    void EnableButton(int id, bool on);
    void SelectInList(int index);

    std::vector<std::string> names_;
    std::vector<std::string> displays_;
    std::vector<IniFileImage> current_;
    std::vector<IniFileImage> standard_;
    std::vector<int> hasStandard_;
    int shown_ = -1;
    int editRow_ = -1;
    int editColumn_ = -1;
    int selectedRow_ = -1;
    int clean_ = 1;
    std::string faceName_;
};

void RunAppConfig(vorla::win::Window* parent);

}  // namespace vorla::admin
