// The course list, the course information page and the course form.
#include "pelvo/course/Course.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <system_error>

#include "CourseTemplates.h"
#include "core/BusyIndicator.h"
#include "core/ClientSettings.h"
#include "core/ListLineParsers.h"
#include "core/TextTable.h"
#include "forms/ADateEdit.h"
#include "forms/AExpandEdit.h"
#include "forms/AListBox.h"
#include "forms/ATabBrowser.h"
#include "forms/CheckListEdit.h"
#include "forms/fields/TextConversions.h"
#include "pelvo/course/CourseDoc.h"
#include "pelvo/desk/CirculationContext.h"
#include "pelvo/patrons/CatalogDocDlg.h"
#include "platform/win/Styles.h"
#include "platform/win/Template.h"
#include "requests/CourseServices.h"
#include "search/ServerListRoad.h"
#include "shell/AMDIMainFrame.h"

namespace vorla::pelvo {

namespace win = vorla::win;
using requests::C1701Request;
using requests::C1702Request;
using requests::C1703Record;
using requests::C1703Request;
using requests::RequestResult;
using requests::SavedRecordStatus;
using search::ControlUsable;

void RegisterCourseTemplates() {
    static const bool done = [] {
        win::Templates().AddSource("pelvo course", vorla::templates::CourseTemplates());
        return true;
    }();
    (void)done;
}

namespace {

CirculationContext* Context() { return GetCirculationContext(); }
bool HasLibrary() {
    const CirculationContext* c = Context();
    return c != nullptr && c->HasLibrary();
}
std::string Library() { return HasLibrary() ? Context()->libraryCode : std::string(); }

struct SortRadio {
    int id;
    const char* type;
};
constexpr std::array<SortRadio, 5> kSorts = {{{Course::kDepartment, "DEPARTMENT"},
                                              {Course::kName, "NAME"},
                                              {Course::kNumber, "NUMBER"},
                                              {Course::kInstructor, "INSTRUCTOR"},
                                              {Course::kUnit, "UNIT"}}};

std::string Trimmed(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

ATabBrowser* Browser(win::Window& form, int id) { return dynamic_cast<ATabBrowser*>(form.Child(id)); }

void MakeCurrent(const CourseKey& key) {
    if (CirculationContext* c = Context())
        c->SetCourse(CutUtf8(key.number, 20).c_str(), key.sequence, CutUtf8(key.name, 100).c_str(),
                     CutUtf8(key.second, 100).c_str(), CutUtf8(key.note, 200).c_str());
}

}  // namespace

CourseKey ReadCourseKey(const std::string& line) {
    CourseLine parsed;
    ParseCourseLine(parsed, line.c_str());
    return {Trimmed(parsed.text0), parsed.number20, Trimmed(parsed.text24), Trimmed(parsed.text124),
            Trimmed(parsed.text224)};
}

int OpenOwnerList(ABaseFormView& form, AListBox& list, requests::ServiceListRequest& request, bool keysFit,
                  const std::function<long()>& startLine) {
    const int status = search::LoadFirstPage(form, request, keysFit);
    if (status != 0)
        return status;
    const long start = startLine();
    search::ShowLoadedList(list, request, search::ListFill::kPlaceholders, start);
    if (list.IsMultipleSelection()) {
        // A list of several selectable lines takes its start line as its selection.
        list.SetSel(-1, false);
        if (start > 0 && start <= list.LineCount())
            list.SetSel(static_cast<int>(start - 1), true);
    }
    const int selected = list.GetFirstSelected();
    if (selected >= 0) {
        search::LoadPlaceholderPages(&form, list, {selected});
        // The fetched line replaces its placeholder: it is selected again.
        if (list.GetFirstSelected() != selected) {
            if (list.IsMultipleSelection())
                list.SetSel(selected, true);
            else
                list.SetCurSel(selected);
        }
    }
    return 0;
}

// --- Course -----------------------------------------------------------------------------------

Course::Course() : ABaseFormView("Course", (RegisterCourseTemplates(), kTemplate)) {
    AddTabCtrl(kTabs, 1);
    AddGroupBox(kSortGroup);
    for (const SortRadio& s : kSorts) AddRadioButton(s.id);
    AddStatic(kStartLabel);
    AddReturnEdit(kStartPoint, 100);
    // A long line shows at most three lines of its cells.
    AddListBox(kList, true, true);
    for (int id : {kNew, kDup, kDelete}) AddButton(id);
    ReadProgramGuiSysSetting("CourseReading", "SortType", "NUMBER", sortType_, 11, 1, 0);
    bool known = false;
    for (const SortRadio& s : kSorts) known = known || sortType_ == s.type;
    if (!known)
        sortType_ = "NUMBER";
}

Course::~Course() { WriteProgramGuiSysSetting("CourseReading", "SortType", sortType_); }

AListBox& Course::List() { return static_cast<AListBox&>(*GetControl(kList, BDLG_ALISTBOX)); }

void Course::LinkDetail(win::Window* detail) {
    detail_ = dynamic_cast<CourseExpand*>(detail);
    if (detail_ != nullptr)
        detail_->SetListForm(this);
}

void Course::OnInitialUpdate() {
    const bool first = !IsInitialised();
    ABaseFormView::OnInitialUpdate();
    if (!first)
        return;
    for (const FormControlRecord& r : ControlRecords()) SetControlScreen(r.controlId, 0);
    ShowScreen(FirstScreen());
    List().SetOwnerData(&C1701Request::Instance());
    for (const SortRadio& s : kSorts) SetOn(s.id, sortType_ == s.type);
    UpdateStartPointCase();
}

void Course::AddToResizer() {
    const int wide = anchor::Left | anchor::Right | anchor::Top | anchor::Bottom;
    Resizer().AddControl(Child(kTabs), wide, kTabs);
    Resizer().AddControl(Child(kList), wide, kList);
    for (int id : {kNew, kDup, kDelete}) Resizer().AddControl(Child(id), anchor::Right | anchor::Top, id);
    for (int id : {kStartLabel, kSortGroup}) Resizer().AddControl(Child(id), anchor::Left | anchor::Top, id);
    for (const SortRadio& s : kSorts) Resizer().AddControl(Child(s.id), anchor::Left | anchor::Top, s.id);
    Resizer().AddControl(Child(kStartPoint), anchor::Left | anchor::Right | anchor::Top, kStartPoint);
}

bool Course::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id == kList && code == win::notify::ListSelChange) {
        OnSelectCourse();
        return true;
    }
    if (id == kStartPoint && code == 1135) {
        OnStartPoint();
        return true;
    }
    for (const SortRadio& s : kSorts)
        if (id == s.id && (code == win::notify::Clicked || code == 1135)) {
            OnSortChange(id);
            return true;
        }
    if (code == win::notify::Clicked) {
        switch (id) {
        case kNew: OnNewCourse(); return true;
        case kDup: OnDupCourse(); return true;
        case kDelete: OnDeleteCourse(); return true;
        default: break;
        }
    }
    return ABaseFormView::OnCommand(id, code, control, result);
}

void Course::UpdateStartPointCase() {
    upperCase_ = sortType_ == "NUMBER";
    if (win::Window* edit = Child(kStartPoint))
        edit->ModifyStyle(upperCase_ ? 0 : win::style::EditUpperCase, upperCase_ ? win::style::EditUpperCase : 0);
}

void Course::RefreshForm() { Reload(); }

void Course::Reload() {
    SetFormEnabled(1);
    if (!HasLibrary()) {
        ClearList();
        return;
    }
    std::string start;
    if (win::Window* edit = Child(kStartPoint))
        start = CutUtf8(edit->Text(), 100);
    auto& request = C1701Request::Instance();
    const bool fits = request.SetInput(Library(), sortType_, start, key_.number, key_.sequence);
    if (OpenOwnerList(*this, List(), request, fits, [&] { return request.SelectedPosition(); }) != 0) {
        ClearList();
        return;
    }
    OnSelectCourse();
}

void Course::OnSelectCourse() {
    if (CirculationContext* c = Context())
        c->ClearCourse();
    AListBox& list = List();
    const int selected = list.GetFirstSelected();
    if (selected < 0) {
        key_ = {};
    } else if (list.IsEmptyLine(selected)) {
        key_ = {};
        return;
    } else {
        key_ = ReadCourseKey(search::LineKeyText(list, selected));
        MakeCurrent(key_);
    }
    EnableControl(kNew, true);
    EnableControl(kDup, selected >= 0);
    EnableControl(kDelete, selected >= 0);
    if (detail_ != nullptr)
        detail_->ShowCourse(key_);
}

void Course::OnSortChange(int radio) {
    if (win::Window* edit = Child(kStartPoint))
        edit->SetText("");
    for (const SortRadio& s : kSorts)
        if (s.id == radio) {
            sortType_ = s.type;
            SetOn(s.id, true);
        } else {
            SetOn(s.id, false);
        }
    UpdateStartPointCase();
    Reload();
}

void Course::OnStartPoint() {
    key_ = {};
    Reload();
}

void Course::SelectCourse(const std::string& number, long sequence) {
    SetFormEnabled(1);
    search::HandBack(this);
    if (AMDIMainFrame* frame = GetMainFrame())
        frame->ActivateViewPane(true, 0);
    if (sequence == -1) {
        List().SetFocus();
        OnSelectCourse();
        return;
    }
    key_ = {number, sequence, {}, {}, {}};
    if (CirculationContext* c = Context())
        c->SetCourse(number.c_str(), sequence, nullptr, nullptr, nullptr);
    Reload();
}

void Course::ClearList() {
    List().FreeLines();
    key_ = {};
    SetFormEnabled(0);
    if (detail_ != nullptr)
        detail_->Clear();
}

void Course::OnNewCourse() {
    if (!ControlUsable(*this, kNew) || detail_ == nullptr)
        return;
    if (detail_->NewCourse() != 0)
        search::DisableListForNew(this);
}

void Course::OnDupCourse() {
    if (!ControlUsable(*this, kDup) || detail_ == nullptr || key_.number.empty())
        return;
    if (detail_->DupCourse(key_) != 0)
        search::DisableListForNew(this);
}

void Course::OnDeleteCourse() {
    if (!ControlUsable(*this, kDelete) || key_.number.empty())
        return;
    auto& request = C1703Request::Instance();
    RequestResult out;
    HideBubbleMessage();
    BeginServerWait();
    request.ChkDel(out, Library(), key_.number, key_.sequence);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    // Only Yes deletes: a closed box is no answer.
    if (ShowMessageAnswer(this, "DeleteCourseSec", "s", {key_.number}) != win::cmd::Yes)
        return;
    BeginServerWait();
    request.DelCourse(out, Library(), key_.number, key_.sequence);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    key_ = {};
    Reload();
}

int Course::ShowCourseFromDoc(const std::string& number, long sequence, const std::string& name,
                              const std::string& second) {
    if (win::Window* edit = Child(kStartPoint))
        edit->SetText("");
    key_ = {number, sequence, name, second, {}};
    auto& request = C1701Request::Instance();
    const bool fits = request.SetInput(Library(), sortType_, "", number, sequence);
    // The list is read again when its page is next shown: only the request moves here.
    if (search::LoadFirstPage(*this, request, fits && HasLibrary()) != 0) {
        ClearList();
        return 0;
    }
    MakeCurrent(key_);
    return 1;
}

// --- CourseInfo -------------------------------------------------------------------------------

CourseInfo::CourseInfo() : ABaseFormView("CourseInfo", (RegisterCourseTemplates(), kTemplate)) {
    AddTabCtrl(kTabs, 1);
    AddTabBrowser(kBrowser);
}

void CourseInfo::OnInitialUpdate() {
    const bool first = !IsInitialised();
    ABaseFormView::OnInitialUpdate();
    if (!first)
        return;
    for (const FormControlRecord& r : ControlRecords()) SetControlScreen(r.controlId, 0);
    ShowScreen(FirstScreen());
}

void CourseInfo::AddToResizer() {
    const int wide = anchor::Left | anchor::Right | anchor::Top | anchor::Bottom;
    Resizer().AddControl(Child(kTabs), wide, kTabs);
    Resizer().AddControl(Child(kBrowser), wide, kBrowser);
}

void CourseInfo::Clear() {
    shown_.clear();
    if (ATabBrowser* browser = Browser(*this, kBrowser))
        browser->SetHtmlText("");
    SetFormEnabled(0);
}

void CourseInfo::RefreshForm() {
    SetFormEnabled(1);
    const CirculationContext* c = Context();
    if (!HasLibrary() || !c->HasCourse()) {
        Clear();
        return;
    }
    if (ATabBrowser* browser = Browser(*this, kBrowser))
        browser->SetHtmlText("");
    auto& request = C1702Request::Instance();
    RequestResult out;
    BeginServerWait();
    request.Execute(out, c->libraryCode, c->courseKey, c->courseNumber);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        Clear();
        return;
    }
    shown_ = request.Text();
    if (ATabBrowser* browser = Browser(*this, kBrowser))
        browser->SetHtmlText(shown_);
}

// --- CourseExpand -----------------------------------------------------------------------------

namespace {

// The screen of the record: control, label, field width.
struct CourseField {
    int control;
    int label;
};
constexpr std::array<CourseField, 12> kFields = {{{CourseExpand::kNumber, 6948},
                                                  {CourseExpand::kName, 6949},
                                                  {CourseExpand::kDepartment, 6943},
                                                  {CourseExpand::kInstructor, 6931},
                                                  {CourseExpand::kAllInstructors, 0},
                                                  {CourseExpand::kPeriod, 6529},
                                                  {CourseExpand::kFrom, 6536},
                                                  {CourseExpand::kTo, 6540},
                                                  {CourseExpand::kNote, 6944},
                                                  {CourseExpand::kUnit, 6908},
                                                  {CourseExpand::kWeeklyHours, 6923},
                                                  {CourseExpand::kStudents, 6916}}};

// Where the server's position ids of a refused record point.
constexpr std::array<std::pair<int, int>, 11> kPositions = {{{CourseExpand::kNumber, 0},
                                                            {CourseExpand::kName, 1},
                                                            {CourseExpand::kDepartment, 2},
                                                            {CourseExpand::kInstructor, 8},
                                                            {CourseExpand::kPeriod, 5},
                                                            {CourseExpand::kFrom, 10},
                                                            {CourseExpand::kTo, 11},
                                                            {CourseExpand::kNote, 7},
                                                            {CourseExpand::kWeeklyHours, 6},
                                                            {CourseExpand::kStudents, 9},
                                                            {CourseExpand::kUnit, 9999}}};

constexpr int kInfoScreen = 0, kRecordScreen = 1;

}  // namespace

CourseExpand::CourseExpand() : ABaseFormView("CourseExpand", (RegisterCourseTemplates(), kTemplate)) {
    const std::string library = Library();
    AddTabCtrl(kTabs, 2);
    AddTabBrowser(kBrowser);
    AddEdit(kNumber, 20);
    AddEdit(kName, 100);
    AddExpandEdit(kDepartment, 100, 1011, library.c_str(), "COURSE-DEPARTMENT", "", 1);
    AddEdit(kInstructor, 100);
    AddCheckBox(kAllInstructors);
    AddExpandCheckListEdit(kPeriod, 100, 1020, library.c_str(), "COURSE-PERIOD", "", 1);
    AddDateEdit(kFrom);
    AddDateEdit(kTo);
    AddEdit(kNote, 200);
    AddExpandEdit(kUnit, 20, 1010, library.c_str(), "COURSE-UNIT", "", 1);
    AddEdit(kWeeklyHours, 2);
    AddEdit(kStudents, 5);
    for (const CourseField& f : kFields)
        if (f.label != 0)
            AddStatic(f.label);
    for (int id : {kOk, kDefault, kCancel}) AddButton(id);
    for (const auto& [control, position] : kPositions)
        if (position != 9999)
            SetControlPosition(control, position);
    AddButtonLink(kRecordScreen, kOk, kCancel);
    SetUpdateAddTexts(kOk);
    periodLibrary_ = library;
}

const win::MessageMap& CourseExpand::ClassMessageMap() {
    static const win::MessageMap map{&ABaseFormView::ClassMessageMap(),
                                     {win::MapMessage(win::msg::ValueChanged, &CourseExpand::OnValueChanged)}};
    return map;
}

void CourseExpand::LinkList(win::Window* list) {
    list_ = dynamic_cast<Course*>(list);
    if (list_ != nullptr)
        list_->SetExpandForm(this);
}

void CourseExpand::OnInitialUpdate() {
    const bool first = !IsInitialised();
    ABaseFormView::OnInitialUpdate();
    if (!first)
        return;
    for (const FormControlRecord& r : ControlRecords())
        if (r.controlId != kTabs)
            SetControlScreen(r.controlId, r.controlId == kBrowser ? kInfoScreen : kRecordScreen);
    // Default shows by the link state alone (and on the record's screen).
    SetControlScreen(kDefault, form_screen::kUntouched);
    ShowScreen(FirstScreen());
    OnLinkState(0);
}

void CourseExpand::AddToResizer() {
    for (const FormControlRecord& r : ControlRecords()) {
        int code = anchor::Left | anchor::Top;
        // The screens and the information page follow the pane's width; their height stays.
        if (r.controlId == kTabs || r.controlId == kBrowser)
            code = anchor::Left | anchor::Right | anchor::Top;
        else if (r.controlId == kOk || r.controlId == kDefault || r.controlId == kCancel)
            code = anchor::Right | anchor::Top;
        Resizer().AddControl(Child(r.controlId), code, r.controlId);
    }
}

bool CourseExpand::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (code == win::notify::Clicked) {
        switch (id) {
        case kOk: OnOK(); return true;
        case kCancel: OnCancel(); return true;
        case kDefault: OnSaveDefaults(); return true;
        case kAllInstructors: OnAllInstructors(); return true;
        default: break;
        }
    }
    if (id == kAllInstructors && code == 1135) {
        OnAllInstructors();
        return true;
    }
    return ABaseFormView::OnCommand(id, code, control, result);
}

win::LResult CourseExpand::OnValueChanged(win::WParam id, win::LParam lParam) {
    const bool armed = ButtonLinksArmed();
    const win::LResult result = OnControlChanged(id, lParam);
    // Staff's edit of a shown course arms OK and Cancel; Default follows them.
    const win::Window* changed = Child(static_cast<int>(id));
    if (armed && changed != nullptr && changed->HasFocus() && mode_ == kExisting && IsEnabledControl(kOk))
        OnLinkState(1);
    return result;
}

void CourseExpand::OnLinkState(int state) {
    if (state == -1)
        return;
    linkState_ = state;
    const AScreenTabCtrl* tabs = ScreenTabs();
    const bool onRecord = tabs == nullptr || tabs->GetCurSel() == kRecordScreen;
    if (win::Window* button = Child(kDefault))
        button->Show(state == 1 && onRecord);
}

void CourseExpand::SwitchToScreen(int index) {
    ABaseFormView::SwitchToScreen(index);
    OnLinkState(linkState_);
}

std::filesystem::path CourseExpand::DefaultsPath() {
    std::string path;
    if (!MakeProfileProgramPath(path, {"tab", "coursedef.dmp"}))
        return {};
    return path;
}

void CourseExpand::LoadPeriodList() {
    const std::string library = Library();
    if (library == periodLibrary_)
        return;
    if (auto* period = dynamic_cast<AExpandCheckListEdit*>(Child(kPeriod)))
        period->SetListSource(nullptr, library.c_str());
    for (int id : {kDepartment, kUnit})
        if (auto* edit = dynamic_cast<AExpandEdit*>(Child(id)))
            edit->SetExpandParams(nullptr, library.c_str());
    periodLibrary_ = library;
}

void CourseExpand::FillControls() {
    C1703Record& r = C1703Request::Instance().GetRecord();
    auto set = [&](int id, const std::string& text) {
        if (win::Window* w = Child(id))
            w->SetText(text);
    };
    set(kNumber, r.courseNumber);
    set(kName, r.courseName);
    set(kDepartment, r.department);
    set(kInstructor, r.instructor);
    set(kPeriod, r.period);
    set(kNote, r.note);
    set(kUnit, r.unit);
    set(kWeeklyHours, r.weeklyHours);
    char students[16];
    std::snprintf(students, sizeof students, "%ld", r.students);
    set(kStudents, r.students != 0 ? std::string(students) : std::string());
    if (auto* from = dynamic_cast<ADateEdit*>(Child(kFrom)))
        from->SetDateField(r.fromDate);
    if (auto* to = dynamic_cast<ADateEdit*>(Child(kTo)))
        to->SetDateField(r.toDate);
    SetOn(kAllInstructors, r.allInstructors == "Y");
    OnAllInstructors();
    EnableControl(kAllInstructors, mode_ == kNew || mode_ == kDuplicate);
}

void CourseExpand::StoreControls() {
    C1703Record& r = C1703Request::Instance().GetRecord();
    auto text = [&](int id, std::size_t width) {
        const win::Window* w = Child(id);
        return w != nullptr ? CutUtf8(w->Text(), width) : std::string();
    };
    r.courseNumber = text(kNumber, 20);
    r.courseName = text(kName, 100);
    r.department = text(kDepartment, 100);
    r.period = text(kPeriod, 100);
    r.instructor = text(kInstructor, 100);
    r.weeklyHours = text(kWeeklyHours, 2);
    r.note = text(kNote, 200);
    r.unit = text(kUnit, 20);
    r.students = std::strtol(text(kStudents, 5).c_str(), nullptr, 10);
    if (auto* from = dynamic_cast<ADateEdit*>(Child(kFrom)))
        r.fromDate = from->GetDateNumber();
    if (auto* to = dynamic_cast<ADateEdit*>(Child(kTo)))
        r.toDate = to->GetDateNumber();
    r.allInstructors = IsOn(kAllInstructors) ? "Y" : "N";
}

void CourseExpand::OnAllInstructors() {
    const bool all = IsOn(kAllInstructors);
    for (int id : {kInstructor, kPeriod, kFrom, kTo}) {
        if (all) {
            if (auto* date = dynamic_cast<ADateEdit*>(Child(id)))
                date->SetDateField(0);
            else if (win::Window* w = Child(id))
                w->SetText("");
        }
        EnableControl(id, !all);
    }
}

void CourseExpand::ShowInformation() {
    shown_.clear();
    if (ATabBrowser* browser = Browser(*this, kBrowser))
        browser->SetHtmlText("");
    auto& request = C1702Request::Instance();
    RequestResult out;
    BeginServerWait();
    request.Execute(out, Library(), key_.number, key_.sequence);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    shown_ = request.Text();
    if (ATabBrowser* browser = Browser(*this, kBrowser))
        browser->SetHtmlText(shown_);
}

int CourseExpand::ShowCourse(const CourseKey& key) {
    SetFormEnabled(1);
    key_ = key;
    if (!HasLibrary() || key.number.empty()) {
        Clear();
        return 0;
    }
    SetButtonLinksEnabled(0);
    OnLinkState(0);
    mode_ = kExisting;
    LoadPeriodList();
    auto& request = C1703Request::Instance();
    RequestResult out;
    HideBubbleMessage();
    BeginServerWait();
    request.Get(out, Library(), key.number, key.sequence);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        Clear();
        return 0;
    }
    FillControls();
    ShowInformation();
    ShowModeText(1);
    if (ScreenTabs() != nullptr)
        ScreenTabs()->SetTabParam(0, 1);
    ShowAltText1(kOk);
    ArmButtonLinks();
    return 1;
}

void CourseExpand::Clear() {
    // A cleared form keeps nothing of the course read last: a later Clear, New or
    // Duplicate never finds another course's values in the record.
    C1703Request::Instance().ClearRecord();
    C1702Request::Instance().GetRecord().Clear();
    periodLibrary_ = "\x01";
    shown_.clear();
    if (ATabBrowser* browser = Browser(*this, kBrowser))
        browser->SetHtmlText("");
    mode_ = kExisting;
    FillControls();
    ShowModeText(0);
    OnLinkState(0);
    SetFormEnabled(0);
}

int CourseExpand::NewCourse() {
    SetFormEnabled(1);
    key_ = {};
    if (!HasLibrary()) {
        Clear();
        return 0;
    }
    LoadPeriodList();
    SetButtonLinksEnabled(1);
    OnLinkState(1);
    mode_ = kNew;
    auto& request = C1703Request::Instance();
    request.ClearRecord();
    // An older documents defaults file under this name moves to its own first.
    CarryOverCourseDocDefaults();
    const std::filesystem::path path = DefaultsPath();
    if (!path.empty() && request.LoadDefaults(path) == SavedRecordStatus::Ok) {
        C1703Record& r = request.GetRecord();
        r.courseNumber.clear();
        r.courseName.clear();
        r.courseSequence = 0;
        r.note.clear();
        r.students = 0;
        r.allInstructors.clear();
    } else {
        request.ClearRecord();
    }
    ShowModeText(2);
    if (AMDIMainFrame* frame = GetMainFrame())
        frame->ActivateViewPane(true, 1);
    ShowAltText2(kOk);
    FillControls();
    if (AScreenTabCtrl* tabs = ScreenTabs()) {
        tabs->SetTabParam(0, 0);
        tabs->SaveCurrentTab();
        tabs->SelectTab(kRecordScreen);
    }
    SwitchToScreen(kRecordScreen);
    return 1;
}

int CourseExpand::DupCourse(const CourseKey& key) {
    key_ = key;
    if (!HasLibrary() || key.number.empty()) {
        Clear();
        return 0;
    }
    auto& request = C1703Request::Instance();
    const C1703Record& held = request.GetRecord();
    if (held.courseNumber != key.number || held.courseSequence != key.sequence) {
        // The record holds another course (or a failed reply): read the one to copy.
        RequestResult out;
        BeginServerWait();
        request.Get(out, Library(), key.number, key.sequence);
        EndServerWait();
        if (out.status != 0) {
            ShowRequestError(this, out, true);
            Clear();
            return 0;
        }
    }
    SetFormEnabled(1);
    SetButtonLinksEnabled(1);
    OnLinkState(1);
    if (AMDIMainFrame* frame = GetMainFrame())
        frame->ActivateViewPane(true, 1);
    mode_ = kDuplicate;
    ShowModeText(3);
    ShowAltText2(kOk);
    FillControls();
    if (AScreenTabCtrl* tabs = ScreenTabs()) {
        tabs->SetTabParam(0, 0);
        tabs->SaveCurrentTab();
        tabs->SelectTab(kRecordScreen);
    }
    SwitchToScreen(kRecordScreen);
    return 1;
}

void CourseExpand::OnOK() {
    if (!ControlUsable(*this, kOk))
        return;
    HideBubbleMessage();
    StoreControls();
    auto& request = C1703Request::Instance();
    RequestResult out;
    const std::string library = Library();
    BeginServerWait();
    switch (mode_) {
    case kNew: request.NewCourse(out, library, key_.number, key_.sequence); break;
    case kDuplicate: request.DupCourse(out, library, key_.number, key_.sequence); break;
    default: request.Update(out, library, key_.number, key_.sequence); break;
    }
    EndServerWait();
    FillControls();
    if (out.status == requests::kStatusFieldError) {
        GoPosition(out.errorNumber, out.errorText);
        return;
    }
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    const C1703Record& r = request.GetRecord();
    const std::string number = r.courseNumber;
    const long sequence = r.courseSequence;
    if (mode_ == kDuplicate && r.documentsCanBeDuplicated == "Y" &&
        ShowMessageAnswer(this, "DuplicateDocs", "") == win::cmd::Yes) {
        // The documents of the course copied (the requested course) go to the new one,
        // which the record names as the reply left it.
        RequestResult docs;
        BeginServerWait();
        request.DupDocs(docs, library, key_.number, key_.sequence);
        EndServerWait();
        if (docs.status != 0)
            ShowRequestError(this, docs, true);
    }
    mode_ = kExisting;
    ShowAltText1(kOk);
    if (list_ != nullptr)
        list_->SelectCourse(number, sequence);
}

void CourseExpand::OnCancel() {
    if (!ControlUsable(*this, kCancel))
        return;
    if (mode_ == kNew || mode_ == kDuplicate) {
        mode_ = kExisting;
        ShowModeText(0);
        ShowAltText1(kOk);
        if (AScreenTabCtrl* tabs = ScreenTabs())
            tabs->RestoreTab();
        if (list_ != nullptr)
            list_->SelectCourse("", -1);
        return;
    }
    ShowCourse(key_);
    if (AMDIMainFrame* frame = GetMainFrame())
        frame->ActivateViewPane(true, 1);
}

void CourseExpand::OnSaveDefaults() {
    if (!ControlUsable(*this, kDefault))
        return;
    const std::filesystem::path path = DefaultsPath();
    StoreControls();
    if (ShowMessage(this, "SaveDefConfirmation", "") != 1)
        return;
    if (path.empty()) {
        ShowMessage(this, "SaveDefCanNotOpenFile", "s", {std::string("coursedef.dmp")});
        return;
    }
    // A course documents defaults file of the older name moves to its own before this
    // one takes the name.
    CarryOverCourseDocDefaults();
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    const SavedRecordStatus saved = C1703Request::Instance().SaveDefaults(path);
    if (saved == SavedRecordStatus::OpenFailed)
        ShowMessage(this, "SaveDefCanNotOpenFile", "s", {path.string()});
    else if (saved != SavedRecordStatus::Ok)
        ShowMessage(this, "SaveDefCanNotWriteFile", "s", {path.string()});
}

void RegisterCourse() {
    RegisterDeskView("Course", DeskViewMaker<Course>());
    RegisterDeskView("CourseExpand", DeskViewMaker<CourseExpand>());
    RegisterDeskView("CourseInfo", DeskViewMaker<CourseInfo>());
    RegisterCourseDocViews();
}

}  // namespace vorla::pelvo
