#pragma once
// The opening-hours form of the loan desk's hours page: the library's table "tab17",
// one group at a time. The sub-library combo chooses the group; the first screen shows
// its standard week as seven rows, the second its exceptional dates as a grid edited in
// place or in the line dialog. A save stores and checks the group, writes the document
// into a private temporary file, uploads it and reports it to the server (C0481 PUT).
// The form fetches the table again when the desk's library changes (message 1142) and
// asks the server for the staff's permissions on every group switch and login change
// (message 1354).
// User-interface thread only.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "forms/ABaseFormView.h"
#include "pelvo/desk/DeskPanes.h"
#include "pelvo/desk/FirstOwnVirtual.h"
#include "pelvo/hours/OpenHoursChecks.h"
#include "pelvo/hours/OpenHoursTable.h"
#include "platform/win/ToolTip.h"
#include "shell/DeskPagePart.h"

class AGridListCtrl;
class AExpand_Combo;
class ATimeEditEx;
class FloatEdit;
class FloatExpandCombo;
struct GridDispInfo;

namespace vorla::pelvo {

// One row of the standard week: the row (0 to 6), the index of the day shown (-1: none)
// and its weekday code.
struct WeekdayRow {
    int row = -1;
    int day = -1;
    std::string code;
};

// The controls of a row of the standard week.
struct WeekRowControls {
    const char* code;
    int label, status, open, close;
};
extern const std::array<WeekRowControls, 7> kWeekRows;

class OpenHours : public ABaseFormView, public DeskPagePart, public HoursPane, public FirstOwnOperation {
  public:
    static constexpr int kTemplate = 5137;
    static constexpr int kTabs = 7193, kSubLibLabel = 7194, kSubLib = 7195;
    static constexpr int kDayHead = 7182, kStatusHead = 7183, kOpenHead = 7184, kCloseHead = 7185;
    static constexpr int kFromCaption = 7164, kToCaption = 7165;
    static constexpr int kGrid = 7188;
    static constexpr int kEdit = 7189, kOk = 1, kCancel = 2, kClearLine = 7186, kClearAll = 7187;
    static constexpr int kNumberEditor = 6457, kMonthEditor = 6458, kWeekdayEditor = 6459, kStatusEditor = 6460;
    static constexpr int kWeekScreen = 0, kDatesScreen = 1;

    OpenHours();
    ~OpenHours() override;

    void OnInitialUpdate() override;
    void AddToResizer() override;
    void RefreshForm() override;
    int CanClose() override { return ConfirmLeave() ? 0 : 1; }
    bool HasUnsavedTable() override { return ConfirmLeave(); }
    void RunFirstOwn() override { SaveIfChanged(); }
    // The wheel never switches groups: it is swallowed while the group combo has the focus.
    bool PreTranslateMessage(vorla::win::Message& message) override;

    // Loading and saving.
    void ResetTable();
    int SaveTable();
    int SaveIfChanged();
    void OnCancel();
    int StoreStandardWeek();
    int StoreExceptionalDates();

    // Groups and permissions.
    void OnGroupSelected();
    void SwitchGroup();
    void OnSubLibraryChange() { OnGroupSelected(); }
    void SelectSubLibrary() { SwitchGroup(); }
    int FindGroup(const std::string& code) const;
    int AddGroup(const std::string& code);
    int CheckPermissions();
    void EnableEditing(bool on);
    void EnableLineButtons(bool on);
    // True when the user wants to stay (unsaved edits kept).
    bool ConfirmLeave();

    // Display and edits.
    void ClearDisplay();
    void ShowGroup();
    void ShowStandardWeek();
    int BuildWeekdayRows();
    void UpdateDayRow(int row);
    void FillExceptionalList();
    void RefreshLine(int row);
    void SetupDateColumns();
    void PlaceDateCaptions();
    void ClearStandardWeekValues();
    void MarkChanged() { unchanged_ = false; }
    void OnEditLine();
    void OnClearLine();
    void OnClearAll();

    // What tests and the page look at.
    OpenHoursTable& Table() { return table_; }
    int CurrentGroup() const { return current_; }
    bool Unchanged() const { return unchanged_; }
    bool EditingEnabled() const { return editing_; }
    const std::string& ViewPermission() const { return view_; }
    const std::string& UpdatePermission() const { return update_; }
    const std::string& LoadedLibrary() const { return loadedLibrary_; }
    const std::string& SelectedSubLibrary() const { return selectedSubLib_; }
    const std::vector<WeekdayRow>& WeekdayRows() const { return weekdayRows_; }
    // The tip (comment, as plain text) of a grid row.
    std::string RowTip(int row) const;
    const vorla::win::ToolTip& GridTips() const { return tooltip_; }
    AGridListCtrl* Grid() const;
    AExpand_Combo* SubLibCombo() const;
    AExpand_Combo* StatusCombo(int row) const;
    ATimeEditEx* TimeEdit(int id) const;
    FloatEdit* NumberEditor() const { return numberEditor_.get(); }
    FloatExpandCombo* ComboEditor(int id) const;
    // The path of the last temporary copy (removed by now), for the tests.
    const std::string& LastTemporaryPath() const { return lastTemporary_; }

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;
    bool OnNotify(vorla::win::NotifyHeader& header, vorla::win::LResult& result) override;

  private:
    vorla::win::LResult OnLibraryChanged(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnLoginChanged(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnGridScrolled(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnGridWidths(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnLanguage(vorla::win::WParam, vorla::win::LParam);

    void OnBeginCellEdit(const GridDispInfo& info);
    void OnEndCellEdit(const GridDispInfo& info);
    void SyncListSelection();
    void OnListKey(unsigned key);
    void Reload();
    void SelectRememberedSubLibrary();
    void RestoreCurrentGroup();
    void ReleaseTable();
    void RememberSubLibrary();
    // Shows a check's message; false when the check failed.
    bool Passed(const HoursCheck& check);
    int SelectedRow() const;
    std::string Description(const char* list, const std::string& code) const;
    std::string GroupName() const;
    void NotifyListChanged();
    void AppendEmptyLineRow();
    void InsertLineRow(int index);
    bool UsableButton(int id) const;
    CalendarDay Today() const;
    int LoadDocument(const std::string& path);

    OpenHoursTable table_;
    int current_ = -1;
    std::string view_ = "Y", update_ = "Y";
    bool editing_ = true;
    bool unchanged_ = true;
    std::string loadedLibrary_, staffAtLoad_, selectedSubLib_, currentKey_;
    int previousSelection_ = -1;
    std::vector<WeekdayRow> weekdayRows_;
    std::vector<std::array<std::string, 3>> weekdays_;  // key, description, code of "WEEKDAY"
    std::vector<std::string> tips_;
    vorla::win::ToolTip tooltip_;
    std::unique_ptr<FloatEdit> numberEditor_;
    std::unique_ptr<FloatExpandCombo> monthEditor_, weekdayEditor_, statusEditor_;
    std::string lastTemporary_;
    bool quiet_ = false;
    bool switched_ = false;
    std::string switchedCode_;
};

void RegisterOpenHours();
void RegisterHoursTemplates();

}  // namespace vorla::pelvo
