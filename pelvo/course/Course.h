#pragma once
// Course reserve, on the circulation-administration tree: the course list (C1701) over
// the course form (C1703, its information page by C1702), and the information page of
// the current course. The course selected in the list is the desk's current course;
// the documents page reads it from there.
// User-interface thread only.
#include <filesystem>
#include <functional>
#include <string>

#include "forms/ABaseFormView.h"
#include "pelvo/desk/DeskPanes.h"
#include "shell/DeskPagePart.h"

class AListBox;
namespace vorla::requests {
class ServiceListRequest;
}

namespace vorla::pelvo {

// One course as the course lists carry it; an empty number text is no course.
struct CourseKey {
    std::string number;  // 20
    long sequence = 0;
    std::string name;    // 100
    std::string second;  // 100
    std::string note;    // 200
    bool operator==(const CourseKey&) const = default;
};
CourseKey ReadCourseKey(const std::string& line);

// The opening page of an owner-data list: the request's keys are stored already
// (`keysFit` false refuses without a call). Fetches (0, 0) under the wait, shows a
// failure, else resets the list to the reply's total, sets its header, selects the
// reply's start line (`startLine`, read after the reply) and loads that line. Returns the status; the caller runs its
// selection handler.
int OpenOwnerList(ABaseFormView& form, AListBox& list, vorla::requests::ServiceListRequest& request,
                  bool keysFit, const std::function<long()>& startLine);

class CourseExpand;

class Course : public ABaseFormView, public DeskPagePart, public CoursePane {
  public:
    static constexpr int kTemplate = 5149;
    static constexpr int kTabs = 6987;
    static constexpr int kSortGroup = 6962;
    static constexpr int kDepartment = 6959, kName = 6972, kNumber = 6980, kInstructor = 6982, kUnit = 6527;
    static constexpr int kStartLabel = 6961, kStartPoint = 6967;
    static constexpr int kList = 6984;
    static constexpr int kNew = 6985, kDup = 6981, kDelete = 6971;

    Course();
    ~Course() override;

    void OnInitialUpdate() override;
    void AddToResizer() override;
    void RefreshForm() override;
    void LinkDetail(vorla::win::Window* detail) override;
    void SetExpandForm(CourseExpand* detail) { detail_ = detail; }

    void Reload();
    void OnSelectCourse();
    void OnSortChange(int radio);
    void OnStartPoint();
    void SelectCourse(const std::string& number, long sequence);
    void ClearList();
    void OnNewCourse();
    void OnDupCourse();
    void OnDeleteCourse();
    int ShowCourseFromDoc(const std::string& number, long sequence, const std::string& name,
                          const std::string& second) override;

    AListBox& List();
    const CourseKey& Key() const { return key_; }
    const std::string& SortType() const { return sortType_; }
    bool StartPointUpperCase() const { return upperCase_; }

  protected:
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    void UpdateStartPointCase();

    CourseExpand* detail_ = nullptr;
    CourseKey key_;
    std::string sortType_;
    bool upperCase_ = false;
};

class CourseInfo : public ABaseFormView, public DeskPagePart {
  public:
    static constexpr int kTemplate = 5163;
    static constexpr int kTabs = 6862;
    static constexpr int kBrowser = 6546;

    CourseInfo();
    void OnInitialUpdate() override;
    void AddToResizer() override;
    void RefreshForm() override;
    void Clear();
    // The page shown last (empty after Clear).
    const std::string& ShownText() const { return shown_; }

  private:
    std::string shown_;
};

class CourseExpand : public ABaseFormView, public DeskPagePart {
  public:
    static constexpr int kTemplate = 5153;
    static constexpr int kTabs = 6946;
    static constexpr int kBrowser = 6947;
    static constexpr int kNumber = 6941, kName = 6937, kDepartment = 6938, kInstructor = 6932;
    static constexpr int kAllInstructors = 6763, kPeriod = 6928, kFrom = 6924, kTo = 6925, kNote = 6939;
    static constexpr int kUnit = 6901, kWeeklyHours = 6910, kStudents = 6909;
    static constexpr int kOk = 1, kDefault = 7643, kCancel = 2;
    enum Mode { kExisting = 1, kNew = 2, kDuplicate = 3 };

    CourseExpand();

    void OnInitialUpdate() override;
    void AddToResizer() override;
    void LinkList(vorla::win::Window* list) override;
    void SetListForm(Course* list) { list_ = list; }

    int ShowCourse(const CourseKey& key);
    int NewCourse();
    int DupCourse(const CourseKey& key);
    void Clear();
    void OnOK();
    void OnCancel();
    void OnSaveDefaults();
    void OnAllInstructors();
    void OnLinkState(int state);
    // Showing a screen shows its controls: Default keeps to the link state.
    void SwitchToScreen(int index) override;
    int Mode() const { return mode_; }
    int LinkState() const { return linkState_; }
    const std::string& ShownText() const { return shown_; }
    // tab/coursedef.dmp of the profile's program directory; empty without a profile.
    static std::filesystem::path DefaultsPath();

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    vorla::win::LResult OnValueChanged(vorla::win::WParam id, vorla::win::LParam lParam);
    void FillControls();
    void StoreControls();
    void ShowInformation();
    void LoadPeriodList();

    Course* list_ = nullptr;
    CourseKey key_;
    std::string periodLibrary_;
    std::string shown_;
    int mode_ = kExisting;
    int linkState_ = 0;
};

// The course pages' views (administration pages 7, 8 and 9) and the templates.
void RegisterCourse();
void RegisterCourseTemplates();

}  // namespace vorla::pelvo
