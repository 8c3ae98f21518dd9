/*
 * Declares two form views that know each other through plain pointers. The upper one owns the
 * load, save and delete steps and tells the lower one whether a schedule exists; the lower one
 * fills or clears its list accordingly and asks for a refresh after its open command. A pane whose
 * partner has not been linked skips that step.
 */
#pragma once
// The issue schedule of the current serial title (upper pane) and the issues it
// predicts (lower pane), as the server computes them. User-interface thread only.
#include <string>

#include "forms/ABaseFormView.h"

class AListBox;

namespace vorla::murek {

class ScheduleExpand;

class Schedule : public ABaseFormView {
  public:
    static constexpr int kTemplate = 5099;
    static constexpr int kTabs = 6581;
    static constexpr int kUpdate = 7050;
    static constexpr int kDelete = 7051;
    static constexpr int kChronology = 7063;
    static constexpr int kEnumerationA = 7064;
    // C comes before B because this is the order of their positions, 2 and 3. C fills the record's
    // thirdEnumeration, and B its secondEnumeration, which is a number.
    static constexpr int kEnumerationC = 7066;
    static constexpr int kEnumerationB = 7065;
    static constexpr int kIssueDate = 7076;
    static constexpr int kVolumePeriod = 7068;
    static constexpr int kVolumeUnit = 7069;
    static constexpr int kIssuesPerVolume = 7072;
    static constexpr int kIssuesOverVolume = 7073;
    static constexpr int kIntervalCount = 7070;
    static constexpr int kIntervalUnit = 7071;
    static constexpr int kText = 7074;
    static constexpr int kNote = 7075;
    // The order matters, not the ids: entry i shows the record's issues[i] and has position 13 +
    // i. Entry 12, for instance, is control 7123 at position 25.
    static constexpr int kIssues[24] = {7088, 7089, 7090, 7091, 7092, 7093, 7094, 7095, 7096, 7097, 7098, 7099,
                                        7123, 7120, 7119, 7117, 7115, 7113, 7111, 7108, 7107, 7104, 7103, 7101};
    // Used only as a set, to register the captions and put them on screen 1.
    static constexpr int kIssueCaptions[24] = {6707, 7077, 7078, 7079, 7080, 7081, 7082, 7083,
                                               7084, 7085, 7086, 7087, 7122, 7121, 7118, 7116,
                                               7114, 7112, 7110, 7109, 7106, 7105, 7102, 7100};
    // The captions of screen 0, in field order.
    static constexpr int kCaptions[12] = {7052, 7053, 7055, 7054, 7056, 7057, 7059, 7060, 7058, 7061, 7062, 0};

    Schedule();
    ~Schedule() override;

    void SetScheduleForm(ScheduleExpand* form) { preview_ = form; }

    void RefreshForm() override;
    void AddToResizer() override;
    void OnInitialUpdate() override;

    void OnUpdate();
    void OnDelete();
    void OnCancel();
    void ClearForm();

  protected:
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    int LoadSchedule();
    void ShowSchedule();
    void CollectSchedule();
    void UpdateButtons();
    void LoadPreview();
    void Activate();

    // Not owned, and null until the page links the panes, so it is tested before each use.
    ScheduleExpand* preview_ = nullptr;
};

class ScheduleExpand : public ABaseFormView {
  public:
    static constexpr int kTemplate = 5096;
    static constexpr int kTabs = 6741;
    static constexpr int kList = 7127;
    static constexpr int kOpen = 7038;

    ScheduleExpand();
    ~ScheduleExpand() override;

    void SetScheduleForm(Schedule* form) { schedule_ = form; }
    AListBox& List();

    void AddToResizer() override;
    void OnInitialUpdate() override;

    // 1 when the list was (re)loaded, else 0 (the form cleared).
    int LoadPreview(bool hasSchedule);
    // Also called by Schedule::ClearForm, so both panes go blank together.
    void ClearForm();
    void OnOpen();

  protected:
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    // Not owned; null until linked, and tested before OnOpen refreshes through it.
    Schedule* schedule_ = nullptr;
};

// Registers "Schedule" and "ScheduleExpand" for the serial tree's schedule page.
void RegisterScheduleViews();

}  // namespace vorla::murek
