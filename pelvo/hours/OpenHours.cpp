// The opening-hours form: screens, the grid and its editors, groups and permissions,
// loading, checking and saving.
#include "pelvo/hours/OpenHours.h"

#include <algorithm>
#include <ctime>

#include "HoursTemplates.h"
#include "core/BusyIndicator.h"
#include "core/ClientSettings.h"
#include "core/DateFormatter.h"
#include "core/FileTransfer.h"
#include "core/ServiceRouter.h"
#include "core/SessionValues.h"
#include "core/TextTable.h"
#include "core/WallClock.h"
#include "forms/AExpand_Combo.h"
#include "forms/AGridListCtrl.h"
#include "forms/AScreenTabCtrl.h"
#include "forms/ATimeEditEx.h"
#include "forms/FloatEditors.h"
#include "forms/fields/TextConversions.h"
#include "pelvo/desk/CirculationContext.h"
#include "pelvo/hours/OpenHoursLineDlg.h"
#include "pelvo/requests/DeskAdminServices.h"
#include "platform/fs/TempFile.h"
#include "platform/win/FormsSupport.h"
#include "platform/win/Keys.h"
#include "platform/win/Styles.h"
#include "platform/win/Template.h"
#include "requests/SessionServices.h"
#include "shell/AMDIMainFrame.h"

namespace vorla::pelvo {

namespace win = vorla::win;
using requests::RequestResult;

// Edits a library's opening hours: a standard week in fixed rows on one screen and a grid of dated
// exceptions on the other. Reload downloads the table file into table_, SwitchGroup picks the
// sub-library's group, CheckPermissions decides what staff may do and ShowGroup fills both
// screens. Grid edits go straight into table_, while week edits stay in the controls until
// SaveTable checks them, uploads the file and tells the server to take it. current_ is the index
// of the shown group, or -1 for none, and unchanged_ guards against losing edits.
const std::array<WeekRowControls, 7> kWeekRows = {{{"01", 7121, 7090, 7052, 7024},
                                                   {"02", 7101, 7082, 7044, 7025},
                                                   {"03", 7098, 7083, 7033, 7026},
                                                   {"04", 7095, 7084, 7034, 7027},
                                                   {"05", 7087, 7075, 7030, 7021},
                                                   {"06", 7088, 7061, 7031, 7019},
                                                   {"00", 7089, 7055, 7023, 7015}}};

void RegisterHoursTemplates() {
    // The function-local static adds the template source on the first call and makes later calls
    // do nothing, so every form constructor may call it.
    static const bool done = [] {
        win::Templates().AddSource("pelvo hours", vorla::templates::HoursTemplates());
        return true;
    }();
    (void)done;
}

namespace {

constexpr const char* kOpenMask = "[0-2][0-9]:[0-5][0-9]";
// The masks limit typing by digit: 30:00 fits as a closing time but not as an opening time.
// ValidateHours judges the values themselves when the week is stored.
constexpr const char* kCloseMask = "[0-4][0-9]:[0-5][0-9]";
// Indexed by grid column, so the order must match LineValue. Column 0 holds the icon and is given
// no caption.
constexpr const char* kColumnKeys[] = {"Comment", "YearFrom", "MonthFrom", "DayFrom", "YearTo", "MonthTo",
                                       "DayTo",   "Weekday",  "OpenClose", "OpenHour", "CloseHour"};

CirculationContext* Context() { return GetCirculationContext(); }

// Holds the form's own changes of its controls apart from the user's.
class QuietScope {
  public:
    // Remembers the flag's former value instead of assuming false, so a scope opened inside
    // another, as when ShowStandardWeek runs under a quiet caller, does not end the outer one.
    explicit QuietScope(bool& flag) : flag_(flag), before_(flag) { flag_ = true; }
    ~QuietScope() { End(); }
    // May run before the destructor, which then merely writes the same former value again.
    void End() { flag_ = before_; }

  private:
    bool& flag_;
    bool before_;
};
std::string Library() {
    const CirculationContext* c = Context();
    return c != nullptr && c->HasLibrary() ? c->libraryCode : std::string();
}

// Index 0 is the picture of a line without a comment, 1 that of a line with one; RefreshLine sets
// the same indexes.
std::string CommentIcon(int which) {
    std::string path;
    MakeCommonPath(path, {"Bmp", which == 0 ? "hours-line.png" : "hours-comment.png"});
    return path;
}

// The value a line shows in a column, as stored.
std::string LineValue(const OpenHoursException& l, int column) {
    switch (column) {
    case 1: return l.from.year;
    case 2: return l.from.month;
    case 3: return l.from.day;
    case 4: return l.to.year;
    case 5: return l.to.month;
    case 6: return l.to.day;
    case 7: return l.weekday;
    case 8: return l.openStatus;
    case 9: return l.openHour;
    case 10: return l.closeHour;
    default: return {};
    }
}

}  // namespace

// --- Construction -----------------------------------------------------------------------------

OpenHours::OpenHours() : ABaseFormView("OpenHours", (RegisterHoursTemplates(), kTemplate)) {
    AddTabCtrl(kTabs, 2);
    AddStatic(kSubLibLabel);
    AddExpandCombo(kSubLib, "", "SUB-LIBRARY-OH", "", 0, AExpand_Combo::kNoFirstEntry);
    for (int id : {kDayHead, kStatusHead, kOpenHead, kCloseHead}) AddStatic(id);
    for (const WeekRowControls& r : kWeekRows) AddStatic(r.label);
    for (const WeekRowControls& r : kWeekRows)
        AddExpandCombo(r.status, "", "LIBRARY-OPEN", "", 0, AExpand_Combo::kNoFirstEntry);
    for (const WeekRowControls& r : kWeekRows) AddTimeEditEx(r.open);
    for (const WeekRowControls& r : kWeekRows) AddTimeEditEx(r.close);
    AddStatic(kFromCaption);
    AddStatic(kToCaption);
    AddGridListCtrl(kGrid, "OpenHours");
    for (int id : {kEdit, kOk, kCancel, kClearLine, kClearAll}) AddButton(id);
    AddButtonLink(kWeekScreen, kOk, kCancel);
    AddButtonLink(kDatesScreen, kOk, kCancel);
}

OpenHours::~OpenHours() {
    // Must come while the form still knows its library and selection.
    RememberSubLibrary();
    // The floating editors are windows inside the grid but objects owned by this form, so their
    // windows are closed here before the owning pointers go. An editor that was not created is
    // null and skipped.
    for (auto* editor : {static_cast<win::Window*>(numberEditor_.get()), static_cast<win::Window*>(monthEditor_.get()),
                         static_cast<win::Window*>(weekdayEditor_.get()),
                         static_cast<win::Window*>(statusEditor_.get())})
        if (editor != nullptr && editor->IsWindow())
            editor->Destroy();
}

const win::MessageMap& OpenHours::ClassMessageMap() {
    static const win::MessageMap map{&ABaseFormView::ClassMessageMap(),
                                     {
                                         win::MapMessage(win::msg::LibraryChanged, &OpenHours::OnLibraryChanged),
                                         win::MapMessage(win::msg::StaffLoginChanged, &OpenHours::OnLoginChanged),
                                         win::MapMessage(kGridScrolled, &OpenHours::OnGridScrolled),
                                         win::MapMessage(kGridWidthsChanged, &OpenHours::OnGridWidths),
                                         win::MapMessage(win::msg::LanguageChanged, &OpenHours::OnLanguage),
                                     }};
    return map;
}

AGridListCtrl* OpenHours::Grid() const { return dynamic_cast<AGridListCtrl*>(Child(kGrid)); }
AExpand_Combo* OpenHours::SubLibCombo() const { return dynamic_cast<AExpand_Combo*>(Child(kSubLib)); }
AExpand_Combo* OpenHours::StatusCombo(int row) const {
    // Rows 0 to 6 follow kWeekRows, where row 6 is code "00"; another index gives null, as does a
    // missing control.
    return row >= 0 && row < 7 ? dynamic_cast<AExpand_Combo*>(Child(kWeekRows[static_cast<std::size_t>(row)].status))
                               : nullptr;
}
ATimeEditEx* OpenHours::TimeEdit(int id) const { return dynamic_cast<ATimeEditEx*>(Child(id)); }
FloatExpandCombo* OpenHours::ComboEditor(int id) const {
    switch (id) {
    case kMonthEditor: return monthEditor_.get();
    case kWeekdayEditor: return weekdayEditor_.get();
    case kStatusEditor: return statusEditor_.get();
    default: return nullptr;
    }
}

void OpenHours::OnInitialUpdate() {
    // Read before the base call, which may change the answer. The set-up below must run once, or
    // the tooltip and the editors would be created again.
    const bool first = !IsInitialised();
    ABaseFormView::OnInitialUpdate();
    if (!first)
        return;
    for (int id : {kDayHead, kStatusHead, kOpenHead, kCloseHead}) SetControlScreen(id, kWeekScreen);
    for (const WeekRowControls& r : kWeekRows)
        for (int id : {r.label, r.status, r.open, r.close}) SetControlScreen(id, kWeekScreen);
    // The sub-library list, Ok, Cancel and Clear all are assigned to neither screen, as they serve
    // both. Edit and Clear line act on a grid row and belong to the dates.
    for (int id : {kGrid, kFromCaption, kToCaption, kEdit, kClearLine}) SetControlScreen(id, kDatesScreen);
    for (const WeekRowControls& r : kWeekRows) {
        if (ATimeEditEx* e = TimeEdit(r.open))
            e->SetValidChars(kOpenMask);
        if (ATimeEditEx* e = TimeEdit(r.close))
            e->SetValidChars(kCloseMask);
    }
    if (AGridListCtrl* grid = Grid()) {
        grid->SetSmallImages({CommentIcon(0), CommentIcon(1)});
        tooltip_.Create(*grid, true);
        tooltip_.SetPlainText(true);
        // A long comment wraps instead of running across the screen.
        tooltip_.SetMaxTipWidth(win::WorkAreaRect().Width() / 2);
        tooltip_.AddTool(*grid, "", 1);
        SetupDateColumns();
        grid->separatorColumns = {3, 6, 7, 8};
        numberEditor_ = std::make_unique<FloatEdit>();
        // The editors are children of the grid, so PlaceOverCell can lay them over its cells. If
        // the number editor cannot be created, the combo editors are not tried either, and
        // in-place editing is then unavailable; the code that uses the editors tests for null.
        if (numberEditor_->Create("edit", "", win::style::Child | win::style::EditAutoHScroll | win::style::EditNumber,
                                  win::Rect{0, 0, 40, 16}, grid, kNumberEditor)) {
            numberEditor_->SetFont(grid->GetFont(), false);
            const std::string library = Library();
            auto make = [&](int id, const char* list) {
                auto combo = std::make_unique<FloatExpandCombo>(id, library.c_str(), list, "", 1, 0);
                if (!combo->Create("combobox", "", win::style::Child | win::style::ComboDropDown | win::style::VScroll,
                                   win::Rect{0, 0, 80, 160}, grid, id))
                    return std::unique_ptr<FloatExpandCombo>();
                combo->SetFont(grid->GetFont(), false);
                return combo;
            };
            monthEditor_ = make(kMonthEditor, "MONTH");
            weekdayEditor_ = make(kWeekdayEditor, "WEEKDAY");
            statusEditor_ = make(kStatusEditor, "LIBRARY-OPEN");
        } else {
            numberEditor_.reset();
        }
    }
    // The form starts empty and disabled; RefreshForm enables it and loads the table.
    ShowScreen(FirstScreen());
    ResetTable();
}

void OpenHours::AddToResizer() {
    const int wide = anchor::Left | anchor::Right | anchor::Top | anchor::Bottom;
    Resizer().AddControl(Child(kTabs), wide, kTabs);
    Resizer().AddControl(Child(kGrid), wide, kGrid);
    for (int id : {kOk, kCancel, kClearLine, kClearAll, kEdit})
        Resizer().AddControl(Child(id), anchor::Right | anchor::Top, id);
}

// --- Columns and captions ---------------------------------------------------------------------

void OpenHours::SetupDateColumns() {
    AGridListCtrl* grid = Grid();
    if (grid == nullptr)
        return;
    TextTable* texts = GetTextTable();
    while (grid->GetColumnCount() > 0) grid->DeleteColumn(0);
    // The floor of 144 pixels keeps the unit at 10 or more while the grid has no real size yet.
    const int width = std::max(grid->ClientRect().Width(), 14 * 8 + 32);
    const int u = width / 14;
    // Widths are in fourteenths of the grid. At 1400 pixels the unit is 100: years, days and hours
    // take 100, the columns that show descriptions (months, weekday, status) take 200, and the
    // icon column has a fixed 16.
    const int widths[] = {16, u, 2 * u, u, u, 2 * u, u, 2 * u, 2 * u, u, std::max(u, width - 13 * u - 16)};
    std::vector<GridColumn> columns;
    for (int c = 0; c < 11; ++c) {
        const std::string caption =
            c == 0 || texts == nullptr ? std::string() : texts->GetControlText(Name(), "ColCaption", kColumnKeys[c], "");
        grid->InsertColumn(c, caption, widths[c]);
        // The share of the width is kept next to the pixels, so the grid holds the proportions as
        // well as the present size.
        columns.push_back({static_cast<double>(widths[c]) / width, widths[c], c});
    }
    grid->SetColumns(std::move(columns));
    PlaceDateCaptions();
}

// Lays the two captions over the columns they head: from over 1 to 3, to over 4 to 6. It has to
// run again whenever widths change. With the list at 10, an icon column of 16 and 400 pixels of
// from-columns, the first caption spans 26 to 426 and the second starts at 428.
void OpenHours::PlaceDateCaptions() {
    AGridListCtrl* grid = Grid();
    win::Window* from = Child(kFromCaption);
    win::Window* to = Child(kToCaption);
    // Column 6 is read below, so at least seven columns must exist; while SetupDateColumns is
    // rebuilding them there may be fewer.
    if (grid == nullptr || from == nullptr || to == nullptr || grid->GetColumnCount() < 7)
        return;
    // Child rectangles are in the form's client pixels.
    const win::Rect list = grid->WindowRect();
    auto width = [&](int a, int b) {
        int w = 0;
        for (int c = a; c <= b; ++c) w += grid->GetColumnWidth(c);
        return w;
    };
    const win::Rect f = from->WindowRect();
    const int top = f.top, height = f.Height();
    const int first = grid->GetColumnWidth(0), dates = width(1, 3), toDates = width(4, 6);
    // The grid's columns run left to right in both reading directions, and so do the
    // captions over them.
    const int left = list.left + first;
    from->Move({left, top, left + dates, top + height});
    const int toLeft = left + dates + 2;
    to->Move({toLeft, top, toLeft + toDates, top + height});
    Invalidate();
}

win::LResult OpenHours::OnLanguage(win::WParam w, win::LParam l) {
    // The code lists are read again in the new language and start over at their first
    // entry: the choices shown, edited or not, are put back.
    std::array<std::string, 7> statuses;
    // The choices are read before OnLanguageChanged reloads the lists. Edited week values exist
    // nowhere but in these controls, so they could not be recovered from table_ afterwards.
    for (int row = 0; row < 7; ++row)
        if (const AExpand_Combo* combo = StatusCombo(row))
            statuses[static_cast<std::size_t>(row)] = combo->SelectedCode();
    const AExpand_Combo* subLibs = SubLibCombo();
    const std::string key = subLibs != nullptr ? subLibs->SelectedKey() : std::string();
    const win::LResult result = OnLanguageChanged(w, l);
    {
        // Putting the choices back must not look like an edit or start a change of group.
        QuietScope quiet(quiet_);
        for (int row = 0; row < 7; ++row)
            if (AExpand_Combo* combo = StatusCombo(row); combo != nullptr && !statuses[static_cast<std::size_t>(row)].empty())
                combo->SelectCode(statuses[static_cast<std::size_t>(row)]);
        if (AExpand_Combo* combo = SubLibCombo(); combo != nullptr && !key.empty())
            combo->SelectKey(key);
    }
    PlaceDateCaptions();
    // The grid shows descriptions rather than codes, so its lines are written again with the new
    // texts.
    if (current_ >= 0)
        FillExceptionalList();
    return result;
}

win::LResult OpenHours::OnGridWidths(win::WParam, win::LParam) {
    PlaceDateCaptions();
    return 0;
}

win::LResult OpenHours::OnGridScrolled(win::WParam, win::LParam) {
    // The tips follow the rows: the grid has one tool whose text is the row's under the
    // pointer, so nothing moves but the text.
    return 0;
}

// --- Display ----------------------------------------------------------------------------------

std::string OpenHours::Description(const char* list, const std::string& code) const {
    // Looks for the text in the editor's list first, then, for weekdays, in the rows loaded by
    // Reload, and falls back on the code itself. A stored code unknown to the lists thus stays
    // visible.
    if (code.empty())
        return {};
    const AExpand_Combo* combo = nullptr;
    if (std::string(list) == "MONTH")
        combo = monthEditor_.get();
    else if (std::string(list) == "WEEKDAY")
        combo = weekdayEditor_.get();
    else
        combo = statusEditor_ ? statusEditor_.get() : StatusCombo(0);
    std::string text = combo != nullptr ? combo->GetDescription(code) : std::string();
    if (text.empty() && std::string(list) == "WEEKDAY")
        for (const auto& w : weekdays_)
            if (w[2] == code && !w[1].empty())
                text = w[1];
    return text.empty() ? code : text;
}

void OpenHours::ClearDisplay() {
    // Resetting the controls would otherwise arrive in OnCommand as user edits and mark the form
    // changed.
    QuietScope quiet(quiet_);
    // Callers that go on to show a group must set current_ after this call, as SwitchGroup does.
    // It touches the display alone; the lines in table_ are left as they are.
    current_ = -1;
    for (int row = 0; row < 7; ++row) {
        if (AExpand_Combo* combo = StatusCombo(row))
            combo->SelectCode("C");
        for (int id : {kWeekRows[static_cast<std::size_t>(row)].open, kWeekRows[static_cast<std::size_t>(row)].close})
            if (ATimeEditEx* e = TimeEdit(id))
                e->SetText("");
        UpdateDayRow(row);
    }
    tips_.clear();
    if (AGridListCtrl* grid = Grid())
        grid->DeleteAllItems();
    tooltip_.Activate(false);
    unchanged_ = true;
}

int OpenHours::BuildWeekdayRows() {
    weekdayRows_.clear();
    // The week is mapped only from a full set of seven rows. With fewer, for example after a
    // failed weekday request, 0 is returned and ShowStandardWeek leaves the rows alone.
    if (weekdays_.size() != 7)
        return 0;
    int row = -1;
    for (const auto& w : weekdays_) {
        for (std::size_t r = 0; r < kWeekRows.size(); ++r)
            if (w[2] == kWeekRows[r].code)
                row = static_cast<int>(r);
        if (row >= 0)
            if (win::Window* label = Child(kWeekRows[static_cast<std::size_t>(row)].label))
                label->SetText(w[1].empty() ? w[2] : w[1]);
        // The middle value is the index of the day in the group's standard list, still unknown
        // here; ShowStandardWeek fills it in.
        weekdayRows_.push_back({row, -1, w[2]});
    }
    return 1;
}

void OpenHours::ShowStandardWeek() {
    QuietScope quiet(quiet_);
    if (!BuildWeekdayRows() || current_ < 0 || current_ >= static_cast<int>(table_.Groups().size()))
        return;
    const OpenHoursGroup& g = table_.Groups()[static_cast<std::size_t>(current_)];
    for (WeekdayRow& w : weekdayRows_) {
        if (w.row < 0)
            continue;
        // The first standard entry with the row's weekday code is used; a later duplicate is not
        // shown.
        for (std::size_t d = 0; d < g.standard.size(); ++d)
            if (g.standard[d].weekday == w.code) {
                w.day = static_cast<int>(d);
                break;
            }
        const WeekRowControls& c = kWeekRows[static_cast<std::size_t>(w.row)];
        const OpenHoursDay* day = w.day >= 0 ? &g.standard[static_cast<std::size_t>(w.day)] : nullptr;
        // A day the group does not define, or one with an empty status, is shown as "C".
        if (AExpand_Combo* combo = StatusCombo(w.row))
            combo->SelectCode(day != nullptr && !day->openStatus.empty() ? day->openStatus : "C");
        if (ATimeEditEx* e = TimeEdit(c.open))
            e->SetText(day != nullptr ? day->openHour : "");
        if (ATimeEditEx* e = TimeEdit(c.close))
            e->SetText(day != nullptr ? day->closeHour : "");
    }
    // Runs after status and hours are set: it empties the hours of closed days and enables those
    // of the others.
    for (int row = 0; row < 7; ++row) UpdateDayRow(row);
}

void OpenHours::UpdateDayRow(int row) {
    AExpand_Combo* combo = StatusCombo(row);
    if (combo == nullptr)
        return;
    // Any status code that begins with "C" counts as closed, not just "C" itself.
    const bool closed = combo->SelectedCode().rfind("C", 0) == 0;
    const WeekRowControls& c = kWeekRows[static_cast<std::size_t>(row)];
    for (int id : {c.open, c.close}) {
        ATimeEditEx* e = TimeEdit(id);
        if (e == nullptr)
            continue;
        // The hours are emptied even while editing is off, but the fields are enabled or disabled
        // only under editing_. Otherwise a display update could reopen fields that EnableEditing
        // has locked.
        if (closed)
            e->SetText("");
        if (editing_)
            e->Enable(!closed);
    }
}

void OpenHours::InsertLineRow(int index) {
    AGridListCtrl* grid = Grid();
    if (grid == nullptr)
        return;
    grid->InsertItem(index, "");
    // The row carries the index of its line in table_, and edits find their line through it. Once
    // lines are removed from the table these indexes are stale and the grid must be filled again.
    grid->SetItemData(index, static_cast<std::uintptr_t>(index));
    if (static_cast<int>(tips_.size()) <= index)
        tips_.resize(static_cast<std::size_t>(index) + 1);
    RefreshLine(index);
}

void OpenHours::FillExceptionalList() {
    // Needs a current_ that is a valid group index, since only the negative case is tested.
    // Rebuilds rows, line indexes and tips together, which is why SaveTable also calls it after a
    // failed save.
    AGridListCtrl* grid = Grid();
    if (grid == nullptr || current_ < 0)
        return;
    tips_.clear();
    grid->DeleteAllItems();
    const auto& lines = table_.Groups()[static_cast<std::size_t>(current_)].exceptional;
    for (std::size_t i = 0; i < lines.size(); ++i) InsertLineRow(static_cast<int>(i));
    // One empty line for new input (a list shown again may end with it already).
    if (lines.empty() || !table_.IsLineEmpty(static_cast<std::size_t>(current_), lines.size() - 1))
        AppendEmptyLineRow();
    tooltip_.Activate(true);
}

void OpenHours::AppendEmptyLineRow() {
    // The line is added to table_ first, and the row is inserted just if the table accepted it, so
    // grid and table keep the same length. The new line is the last one, hence size minus 1.
    if (current_ < 0 || !table_.AppendEmptyLine(static_cast<std::size_t>(current_)))
        return;
    InsertLineRow(static_cast<int>(table_.Groups()[static_cast<std::size_t>(current_)].exceptional.size()) - 1);
}

void OpenHours::RefreshLine(int row) {
    AGridListCtrl* grid = Grid();
    if (grid == nullptr || current_ < 0 || row < 0 || row >= grid->GetItemCount())
        return;
    // Goes through the row's stored index, not the row number, and gives up if that index lies
    // beyond the group's lines.
    const auto line = static_cast<std::size_t>(grid->GetItemData(row));
    const auto& lines = table_.Groups()[static_cast<std::size_t>(current_)].exceptional;
    if (line >= lines.size())
        return;
    const OpenHoursException& l = lines[line];
    grid->SetItemImage(row, l.comment.empty() ? 0 : 1);
    for (int c = 1; c <= 10; ++c) {
        // Months, weekday and status are stored as codes and shown as descriptions; the other
        // columns are shown as stored.
        std::string text = LineValue(l, c);
        if (c == 2 || c == 5)
            text = Description("MONTH", text);
        else if (c == 7)
            text = Description("WEEKDAY", text);
        else if (c == 8)
            text = Description("LIBRARY-OPEN", text);
        grid->SetItemText(row, c, text);
    }
    if (static_cast<int>(tips_.size()) <= row)
        tips_.resize(static_cast<std::size_t>(row) + 1);
    tips_[static_cast<std::size_t>(row)] = l.comment;
}

std::string OpenHours::RowTip(int row) const {
    return row >= 0 && row < static_cast<int>(tips_.size()) ? tips_[static_cast<std::size_t>(row)] : std::string();
}

void OpenHours::NotifyListChanged() { Send(win::msg::ValueChanged, kGrid, 0); }

// Expects current_ to be set and the permissions to be known. Filling comes first and unchanged_
// is set last, so whatever the filling set off cannot leave the group marked as edited.
void OpenHours::ShowGroup() {
    ShowStandardWeek();
    FillExceptionalList();
    PlaceDateCaptions();
    if (AGridListCtrl* grid = Grid(); grid != nullptr && grid->GetItemCount() > 0)
        grid->SetItemState(0, win::lvis::Selected | win::lvis::Focused, win::lvis::Selected | win::lvis::Focused);
    if (update_ != "N")
        ArmButtonLinks();
    RefreshButtonLinks();
    unchanged_ = true;
}

// --- Edits ------------------------------------------------------------------------------------

int OpenHours::SelectedRow() const {
    const AGridListCtrl* grid = Grid();
    return grid != nullptr ? grid->GetNextSelected(-1) : -1;
}

// The menu of actions is guarded by the state of its buttons. This also covers keys: Delete in the
// grid does nothing when the Clear line button is disabled or hidden.
bool OpenHours::UsableButton(int id) const {
    const win::Window* b = Child(id);
    return b != nullptr && b->IsEnabled() && b->IsVisible();
}

void OpenHours::OnBeginCellEdit(const GridDispInfo& info) {
    AGridListCtrl* grid = Grid();
    // The grid stays enabled for staff who may only view, so the right to update is checked here
    // before an editor is opened.
    if (grid == nullptr || current_ < 0 || !editing_ || update_ == "N")
        return;
    FloatExpandCombo* combo = nullptr;
    // Month, weekday and status open the combo editors, the remaining columns the number editor.
    // The icon column 0 opens none.
    switch (info.subItem) {
    case 2:
    case 5: combo = monthEditor_.get(); break;
    case 7: combo = weekdayEditor_.get(); break;
    case 8: combo = statusEditor_.get(); break;
    case 1:
    case 3:
    case 4:
    case 6:
    case 9:
    case 10:
        if (numberEditor_ && grid->PlaceOverCell(*numberEditor_, info.item, info.subItem)) {
            std::string text = info.text;
            numberEditor_->Show(true);
            numberEditor_->BeginEdit(info.item, info.subItem, text, nullptr, 0);
        }
        return;
    default: return;
    }
    if (combo != nullptr && grid->PlaceOverCell(*combo, info.item, info.subItem)) {
        combo->Show(true);
        combo->BeginEdit(info.item, info.subItem, info.text);
    }
}

void OpenHours::OnEndCellEdit(const GridDispInfo& info) {
    // The editors are hidden before the result is looked at, so a cancelled or refused entry does
    // not leave one lying over the grid.
    for (win::Window* e : {static_cast<win::Window*>(numberEditor_.get()), static_cast<win::Window*>(monthEditor_.get()),
                           static_cast<win::Window*>(weekdayEditor_.get()),
                           static_cast<win::Window*>(statusEditor_.get())})
        if (e != nullptr)
            e->Show(false);
    AGridListCtrl* grid = Grid();
    // Empty text counts as no entry and keeps the old value. A single field is emptied through the
    // line dialog, a whole line with Clear line.
    if (info.cancelled || info.text.empty() || grid == nullptr || current_ < 0 || info.item < 0 ||
        info.item >= grid->GetItemCount())
        return;
    const int column = info.subItem;
    const std::string& text = info.text;
    // A day takes at most two characters, a year or an hour at most four: "123" in column 3 is
    // dropped and the cell keeps its value. Whether the value makes sense is checked at saving.
    if ((column == 3 || column == 6) && text.size() > 2)
        return;
    if ((column == 1 || column == 4 || column == 9 || column == 10) && text.size() > 4)
        return;
    if (column < 1 || column > 10)
        return;
    const auto group = static_cast<std::size_t>(current_);
    const auto line = static_cast<std::size_t>(grid->GetItemData(info.item));
    table_.SetLineField(group, line, column, text);
    RefreshLine(info.item);
    NotifyListChanged();
    const auto& lines = table_.Groups()[group].exceptional;
    // When the last line has just received its first value, another empty one is added below it,
    // so there is a line for further input.
    if (line + 1 == lines.size() && !table_.IsLineEmpty(group, line))
        AppendEmptyLineRow();
    MarkChanged();
}

void OpenHours::OnEditLine() {
    if (!UsableButton(kEdit) || current_ < 0)
        return;
    const int row = SelectedRow();
    AGridListCtrl* grid = Grid();
    if (row < 0 || grid == nullptr)
        return;
    const auto group = static_cast<std::size_t>(current_);
    const auto line = static_cast<std::size_t>(grid->GetItemData(row));
    if (line >= table_.Groups()[group].exceptional.size())
        return;
    const OpenHoursException& l = table_.Groups()[group].exceptional[line];
    // The dialog works on copies, so leaving it without OK changes nothing in the table.
    LineValues values{l.from.year, l.from.month, l.from.day, l.to.year,  l.to.month, l.to.day,
                      l.weekday,   l.openStatus, l.openHour, l.closeHour, l.comment};
    OpenHoursLineDlg dialog(this, values);
    if (dialog.DoModal() != win::cmd::Ok)
        return;
    // An hour of "0000" from the dialog is stored as no hour at all.
    for (std::string* hour : {&values.openHour, &values.closeHour})
        if (*hour == "0000")
            hour->clear();
    const std::string* fields[] = {&values.fromYear, &values.fromMonth, &values.fromDay, &values.toYear,
                                   &values.toMonth,  &values.toDay,     &values.weekday, &values.openStatus,
                                   &values.openHour, &values.closeHour};
    // Field numbers 1 to 10 are those of the grid columns, so the array must keep that order;
    // fields[f - 1] makes up for the missing column 0.
    for (int f = 1; f <= 10; ++f) table_.SetLineField(group, line, f, *fields[f - 1]);
    table_.SetLineField(group, line, kComment, values.comment);
    RefreshLine(row);
    NotifyListChanged();
    if (line + 1 == table_.Groups()[group].exceptional.size() && !table_.IsLineEmpty(group, line))
        AppendEmptyLineRow();
    MarkChanged();
}

void OpenHours::OnClearLine() {
    if (!UsableButton(kClearLine) || current_ < 0)
        return;
    const int row = SelectedRow();
    AGridListCtrl* grid = Grid();
    if (row < 0 || grid == nullptr)
        return;
    // The line is emptied but stays in its place, so the indexes held by the other rows remain
    // right. Empty lines are taken out when the group is saved.
    table_.ClearLine(static_cast<std::size_t>(current_), static_cast<std::size_t>(grid->GetItemData(row)));
    RefreshLine(row);
    NotifyListChanged();
    MarkChanged();
}

// Changes the controls alone: closing a day empties its hours through UpdateDayRow, and table_
// learns of it in StoreStandardWeek. Cancel can therefore still show the stored week.
void OpenHours::ClearStandardWeekValues() {
    QuietScope quiet(quiet_);
    for (int row = 0; row < 7; ++row) {
        if (AExpand_Combo* combo = StatusCombo(row))
            combo->SelectCode("C");
        UpdateDayRow(row);
    }
    NotifyListChanged();
}

void OpenHours::OnClearAll() {
    if (!UsableButton(kClearAll) || current_ < 0)
        return;
    // Clears just the screen in front; without a tab control the week is taken.
    AScreenTabCtrl* tabs = ScreenTabs();
    const int screen = tabs != nullptr ? tabs->GetCurSel() : kWeekScreen;
    if (screen == kWeekScreen) {
        ClearStandardWeekValues();
    } else {
        table_.ClearAllLines(static_cast<std::size_t>(current_));
        tips_.clear();
        if (AGridListCtrl* grid = Grid())
            grid->DeleteAllItems();
        tooltip_.Activate(false);
        // The table's lines and the rows are gone by now, so this new empty line gets index 0 in
        // both.
        AppendEmptyLineRow();
        NotifyListChanged();
    }
    MarkChanged();
}

void OpenHours::SyncListSelection() {
    AGridListCtrl* grid = Grid();
    if (grid == nullptr || current_ < 0)
        return;
    // The focus is moved to the selected row, and the tip takes that row's comment; with no
    // selection the row is -1 and the tip is empty.
    const int row = grid->GetNextSelected(-1);
    if (row >= 0)
        grid->SetItemState(row, win::lvis::Focused, win::lvis::Focused);
    tooltip_.UpdateTipText(RowTip(row), *grid, 1);
}

void OpenHours::OnListKey(unsigned key) {
    if (current_ < 0)
        return;
    if (key == win::vk::Delete)
        OnClearLine();
    else if (key == win::vk::Up || key == win::vk::Down)
        SyncListSelection();
}

bool OpenHours::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    // What the form sets in its own controls is no user's choice.
    if (quiet_ && (code == win::notify::ComboSelChange || code == win::notify::EditChange))
        return true;
    if (code == win::notify::Clicked) {
        switch (id) {
        case kOk: CallFirstOwnVirtual(*this, kOk); return true;
        case kCancel: OnCancel(); return true;
        case kClearLine: OnClearLine(); return true;
        case kClearAll: OnClearAll(); return true;
        case kEdit: OnEditLine(); return true;
        default: break;
        }
    }
    // While the list is dropped OnGroupSelected does nothing, so moving through the entries loads
    // no group; closing the list brings the choice to SwitchGroup.
    if (id == kSubLib && code == win::notify::ComboSelChange) {
        OnGroupSelected();
        return true;
    }
    if (id == kSubLib && code == win::notify::ComboCloseUp) {
        SwitchGroup();
        return true;
    }
    for (int row = 0; row < 7; ++row) {
        const WeekRowControls& c = kWeekRows[static_cast<std::size_t>(row)];
        if (id == c.status && code == win::notify::ComboSelChange) {
            // The hours are adjusted to the new status before the change is announced. Choosing a
            // closed status discards the hours typed for that day.
            UpdateDayRow(row);
            MarkChanged();
            OnControlChanged(static_cast<win::WParam>(id), 0);
            return true;
        }
        if ((id == c.open || id == c.close) && code == win::notify::EditChange) {
            // Hours count as edited only when a group is shown. The message still goes on to the
            // base class, unlike the status change above.
            if (current_ >= 0)
                MarkChanged();
            return ABaseFormView::OnCommand(id, code, control, result);
        }
    }
    return ABaseFormView::OnCommand(id, code, control, result);
}

bool OpenHours::OnNotify(win::NotifyHeader& header, win::LResult& result) {
    if (header.idFrom == static_cast<unsigned>(kGrid)) {
        switch (header.code) {
        case kGridBeginEdit: OnBeginCellEdit(static_cast<GridDispInfo&>(header)); result = 1; return true;
        case kGridEndEdit: OnEndCellEdit(static_cast<GridDispInfo&>(header)); return true;
        // Returning false leaves the click to further handling after the tip and focus were
        // updated; the key notice below does the same.
        case win::notify::Click: SyncListSelection(); return false;
        case win::notify::ListKeyDown: OnListKey(static_cast<win::ListViewNotify&>(header).key); return false;
        default: break;
        }
    }
    return ABaseFormView::OnNotify(header, result);
}

bool OpenHours::PreTranslateMessage(win::Message& message) {
    // The wheel never switches groups.
    if (message.id == win::msg::MouseWheel) {
        const win::Window* combo = Child(kSubLib);
        if (combo != nullptr && combo->HasFocus())
            return true;
    }
    if (message.id == win::msg::MouseMove) {
        if (AGridListCtrl* grid = Grid(); grid != nullptr && message.window == grid->Handle()) {
            // The two halves of lParam are signed: 0xFFFF is -1, just outside the grid, and would
            // become 65535 without the casts through short.
            const win::Point at{static_cast<int>(static_cast<short>(win::LowWord(message.lParam))),
                                static_cast<int>(static_cast<short>(win::HighWord(message.lParam)))};
            tooltip_.UpdateTipText(RowTip(grid->HitTest(at)), *grid, 1);
        }
    }
    return ABaseFormView::PreTranslateMessage(message);
}

// --- Groups and permissions -------------------------------------------------------------------

int OpenHours::FindGroup(const std::string& code) const {
    const auto& groups = table_.Groups();
    for (std::size_t i = 0; i < groups.size(); ++i)
        if (groups[i].groupCode == code)
            return static_cast<int>(i);
    return -1;
}

// Makes a group for a sub-library the table does not know yet. The table appends it, so the last
// index becomes current. On 0 nothing was added and current_ is as before.
int OpenHours::AddGroup(const std::string& code) {
    if (!table_.HasDocument() || code.empty() || !table_.AddGroup(code))
        return 0;
    current_ = static_cast<int>(table_.Groups().size()) - 1;
    return 1;
}

// The name used in questions to staff: the sub-library text of the group if it has one, else the
// description of the chosen entry.
std::string OpenHours::GroupName() const {
    if (current_ >= 0 && current_ < static_cast<int>(table_.Groups().size()) &&
        !table_.Groups()[static_cast<std::size_t>(current_)].subLibs.empty())
        return table_.Groups()[static_cast<std::size_t>(current_)].subLibs;
    const AExpand_Combo* combo = SubLibCombo();
    return combo != nullptr ? combo->GetDescription(combo->SelectedCode()) : std::string();
}

void OpenHours::OnGroupSelected() {
    AExpand_Combo* combo = SubLibCombo();
    if (combo == nullptr || update_ == "N" || combo->GetDroppedState())
        return;
    if (!unchanged_) {
        // Answer 1 means save first. Any other answer gives the edits up: unchanged_ is set, and
        // SwitchGroup then restores the old group from its saved state.
        if (ShowMessage(this, "TableSave", "s", {GroupName()}) == 1) {
            if (SaveTable() == 0) {
                // After a failed save the old group stays on show with its edits, so the list is
                // put back to its entry without setting off another change.
                QuietScope quiet(quiet_);
                if (!currentKey_.empty())
                    combo->SelectKey(currentKey_);
                return;
            }
        }
        unchanged_ = true;
    }
    SwitchGroup();
}

void OpenHours::RestoreCurrentGroup() {
    if (current_ >= 0)
        table_.RestoreGroup(static_cast<std::size_t>(current_));
}

// Refuses to run while the list is open, while edits are pending or before a document is loaded.
// Callers that want to drop edits set unchanged_ first.
void OpenHours::SwitchGroup() {
    AExpand_Combo* combo = SubLibCombo();
    if (combo == nullptr || combo->GetDroppedState() || !unchanged_ || !table_.HasDocument())
        return;
    const std::string code = combo->SelectedCode();
    const std::string key = combo->SelectedKey();
    const int found = FindGroup(code);
    // The entry shown (or refused) last: a notice of the same selection changes nothing.
    if (switched_ && code == switchedCode_ && key == currentKey_)
        return;
    switched_ = true;
    switchedCode_ = code;
    // Must precede ClearDisplay, which sets current_ to -1 and would leave nothing to restore.
    RestoreCurrentGroup();
    ClearDisplay();
    if (code.empty()) {
        RefreshButtonLinks();
        return;
    }
    current_ = found;
    // Recorded before the permission check, so an entry that is refused is still the one returned
    // to and remembered.
    currentKey_ = key;
    selectedSubLib_ = key;
    // A sub-library without a group gets a new, empty one, which AddGroup makes current.
    if (found < 0 && AddGroup(code) == 0) {
        RefreshButtonLinks();
        return;
    }
    if (CheckPermissions())
        ShowGroup();
    else {
        RefreshButtonLinks();
        unchanged_ = true;
    }
}

// Asks the server about the chosen sub-library and sets view_, update_ and the controls to match.
// Returns 1 when the group may be shown, even if only for viewing. On 0 the display has been
// cleared and current_ is -1, so callers must not go on using it.
int OpenHours::CheckPermissions() {
    AExpand_Combo* combo = SubLibCombo();
    const std::string code = combo != nullptr ? combo->SelectedCode() : std::string();
    const std::string key = combo != nullptr ? combo->SelectedKey() : std::string();
    C0481Request& request = C0481Request::Instance();
    RequestResult out;
    BeginServerWait();
    request.Permission(out, Library(), code, key);
    EndServerWait();
    if (out.status != 0) {
        ClearDisplay();
        ShowRequestError(this, out, true);
        EnableEditing(false);
        // A failed request is treated as no rights at all.
        view_ = update_ = "N";
        return 0;
    }
    view_ = request.MayView() ? "Y" : "N";
    update_ = request.MayUpdate() ? "Y" : "N";
    if (view_ == "N") {
        // Without the right to view there is no right to update either, whatever the reply said.
        update_ = "N";
        ClearDisplay();
        ShowMessage(this, "ViewPermissions", "s", {GetStaffUser()});
        EnableEditing(false);
        return 0;
    }
    EnableEditing(true);
    if (update_ != "N") {
        ArmButtonLinks();
    } else {
        ShowMessage(this, "UpdatePermissions", "s", {GetStaffUser()});
        SetButtonLinksEnabled(0);
        // Runs after EnableEditing(true), which had switched the line buttons on.
        EnableLineButtons(false);
    }
    // Staff who may update are told when the group also stands for other sub-libraries, since a
    // change here affects them too; SaveTable asks about it again.
    if (update_ != "N" && current_ >= 0 && current_ < static_cast<int>(table_.Groups().size()) &&
        !table_.Groups()[static_cast<std::size_t>(current_)].subLibs.empty())
        ShowMessage(this, "SubLibsExist", "s", {table_.Groups()[static_cast<std::size_t>(current_)].subLibs});
    return 1;
}

void OpenHours::EnableLineButtons(bool on) {
    for (int id : {kEdit, kClearLine, kClearAll})
        if (win::Window* b = Child(id))
            b->Enable(on);
}

void OpenHours::EnableEditing(bool on) {
    // Set first because UpdateDayRow reads it below.
    editing_ = on;
    for (int row = 0; row < 7; ++row) {
        if (AExpand_Combo* combo = StatusCombo(row))
            combo->Enable(on);
        const WeekRowControls& c = kWeekRows[static_cast<std::size_t>(row)];
        // The hours are locked first in both cases. When editing is on, UpdateDayRow opens them
        // again for the days that are not closed.
        for (int id : {c.open, c.close})
            if (ATimeEditEx* e = TimeEdit(id))
                e->Enable(false);
        if (on)
            UpdateDayRow(row);
    }
    if (win::Window* grid = Child(kGrid))
        grid->Enable(on);
    EnableLineButtons(on);
}

// True when unsaved edits exist and staff answer the question with anything but 1. With no group,
// no edits or no right to update, no question is asked and the result is false.
bool OpenHours::ConfirmLeave() {
    if (current_ < 0 || unchanged_ || update_ == "N")
        return false;
    return ShowMessage(this, "TableNotSaved", "s", {GroupName()}) != 1;
}

// --- Loading ----------------------------------------------------------------------------------

CalendarDay OpenHours::Today() const {
    // The date number has the form year, month, day in decimal: 20240315 gives 2024, then 202403 %
    // 100 = 3, then 15.
    const long today = DateFormatter::DateNumberOf(WallClockNow());
    return {static_cast<int>(today / 10000), static_cast<int>(today / 100 % 100), static_cast<int>(today % 100)};
}

// The sub-library last chosen in a library is offered first the next time its table is
// loaded: kept when the form goes and when it lets the table go.
void OpenHours::RememberSubLibrary() {
    if (!loadedLibrary_.empty() && !selectedSubLib_.empty())
        WriteProgramGuiSysSetting("OpenHours", loadedLibrary_, selectedSubLib_);
}

void OpenHours::ReleaseTable() {
    // Comes first, because the library and the selection it writes are cleared further down.
    RememberSubLibrary();
    SetButtonLinksEnabled(0);
    table_.Reset();
    current_ = -1;
    loadedLibrary_.clear();
    staffAtLoad_.clear();
    selectedSubLib_.clear();
    currentKey_.clear();
    // Forgets the last entry, so the next SwitchGroup runs even for the same sub-library.
    switched_ = false;
    switchedCode_.clear();
    editing_ = true;
    unchanged_ = true;
    weekdayRows_.clear();
    ClearDisplay();
}

void OpenHours::ResetTable() {
    ReleaseTable();
    for (FloatExpandCombo* combo : {monthEditor_.get(), weekdayEditor_.get(), statusEditor_.get()})
        if (combo != nullptr)
            combo->ResetContent();
    // The form stays disabled until the next RefreshForm, which enables it before it looks for a
    // library.
    SetFormEnabled(0);
}

int OpenHours::LoadDocument(const std::string& path) {
    switch (table_.LoadDocument(path)) {
    case OpenHoursTable::LoadResult::Ready: return 1;
    case OpenHoursTable::LoadResult::FailedToRead: ShowMessage(this, "IDE_FAILED_TO_READ_FILE", "s", {path}); return 0;
    case OpenHoursTable::LoadResult::FailedLoadTable: ShowMessage(this, "FailedLoadTable", ""); return 0;
    }
    return 0;
}

void OpenHours::RefreshForm() {
    SetFormEnabled(1);
    const std::string library = Library();
    if (library.empty()) {
        ResetTable();
        return;
    }
    if (library != loadedLibrary_) {
        // The library has changed under unsaved edits. They can still be saved, because SaveTable
        // works with loadedLibrary_ and not with the current library. If that fails staff are told
        // and the new library is loaded all the same, so the old edits are gone.
        if (update_ != "N" && !unchanged_ && !loadedLibrary_.empty()) {
            win::Window* frame = GetMainFrame();
            if (ShowMessage(frame, "TableSaveLibChanged", "s s", {loadedLibrary_, GroupName()}) == 1)
                if (SaveTable() == 0)
                    ShowMessage(frame, "FailedSaveTable", "");
        }
    } else if (!table_.Groups().empty()) {
        // The table of this library is already loaded and is kept, edits included; coming back to
        // the form does not download it again.
        if (GetStaffUser() != staffAtLoad_) {
            staffAtLoad_ = GetStaffUser();
            SwitchGroup();
        }
        return;
    }
    Reload();
}

// Any failure on the way ends in ResetTable, so there is never a half-loaded table on show.
// loadedLibrary_ is set near the end, once the document has been read and accepted.
void OpenHours::Reload() {
    ReleaseTable();
    const std::string library = Library();
    QuietScope quiet(quiet_);
    if (AExpand_Combo* combo = SubLibCombo())
        combo->SetListSource(library.c_str(), library.c_str());
    for (int row = 0; row < 7; ++row)
        if (AExpand_Combo* combo = StatusCombo(row))
            combo->SetListSource(nullptr, library.c_str());
    for (FloatExpandCombo* combo : {monthEditor_.get(), weekdayEditor_.get(), statusEditor_.get()})
        if (combo != nullptr)
            combo->SetListSource(nullptr, library.c_str());
    // The weekday names are fetched once and kept for later loads; after a failed request the list
    // is still empty and the next load tries again.
    if (weekdays_.empty()) {
        requests::C0104Request weekdays;
        RequestResult out;
        weekdays.Text(out, library, "WEEKDAY", "", 1);
        if (out.status == 0)
            weekdays_ = weekdays.Rows();
    }
    // The lists are set up, so the scope ends here instead of spanning the server calls and
    // messages that follow.
    quiet.End();
    HideBubbleMessage();
    C0481Request& request = C0481Request::Instance();
    RequestResult out;
    BeginServerWait();
    request.Get(out, library);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(nullptr, out, true);
        ResetTable();
        return;
    }
    // A private temporary file of our own naming, removed on every path.
    std::unique_ptr<platform::TempFile> copy = platform::TempFile::Create(TransferTempDirectory());
    // The file's handle is closed before the transfer, which opens the file by its path.
    if (!copy || !copy->Close()) {
        ShowMessage(this, "IDE_FAILED_TO_READ_FILE", "s", {TransferTempDirectory()});
        ResetTable();
        return;
    }
    lastTemporary_ = copy->Path();
    std::string server;
    if (ServiceRouter* router = GetServiceRouter())
        router->FindServer(library, server);
    HideBubbleMessage();
    BeginServerWait();
    TransferFileQuietly(out, server, copy->Path(), request.TableFile(), false, true, kTransferDownload);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        ResetTable();
        return;
    }
    if (!LoadDocument(copy->Path())) {
        ResetTable();
        return;
    }
    // The document is in memory now, so the temporary copy is removed before staff are asked
    // anything.
    copy.reset();
    // The table can be edited only if staff agree to lose its remarks; any answer but 1 leaves the
    // form empty.
    if (table_.Remarks() && ShowMessage(this, "RemoveRemarks", "") != 1) {
        ResetTable();
        return;
    }
    ArmButtonLinks();
    loadedLibrary_ = library;
    staffAtLoad_ = GetStaffUser();
    SelectRememberedSubLibrary();
}

void OpenHours::SelectRememberedSubLibrary() {
    AExpand_Combo* combo = SubLibCombo();
    if (combo == nullptr)
        return;
    std::string remembered;
    ReadProgramGuiSysSetting("OpenHours", loadedLibrary_, "", remembered, 6, 1, 0);
    {
        // The selection is set quietly and SwitchGroup is called once below, so the group is not
        // loaded through a notice as well.
        QuietScope quiet(quiet_);
        // A remembered sub-library may no longer be in the list; the first entry then takes its
        // place.
        if (!remembered.empty() && combo->HasKey(remembered))
            combo->SelectKey(remembered);
        else if (combo->GetCount() > 0)
            combo->SetCurSel(0);
    }
    SwitchGroup();
}

win::LResult OpenHours::OnLibraryChanged(win::WParam, win::LParam) {
    // Acts on a form that is visible and has a table.
    if (!loadedLibrary_.empty() && IsVisible())
        RefreshForm();
    return 0;
}

win::LResult OpenHours::OnLoginChanged(win::WParam, win::LParam) {
    if (!IsVisible() || !table_.HasDocument())
        return 0;
    if (current_ < 0) {
        // Nothing shown (the rights of the staff before did not allow it): the entry is
        // chosen again for the new staff user.
        switched_ = false;
        SwitchGroup();
        return 0;
    }
    // The new staff user's rights apply to the group on show. Edits made before the change of
    // login stay, and can be saved if this user may update too.
    if (CheckPermissions()) {
        if (!unchanged_ && update_ != "N")
            SetButtonLinksEnabled(1);
    }
    return 0;
}

// --- Saving -----------------------------------------------------------------------------------

bool OpenHours::Passed(const HoursCheck& check) {
    if (check)
        return true;
    MessageArgs args;
    for (const std::string& a : check.args) args.push_back(a);
    std::string signature;
    // One "s" for each argument, separated by blanks: three arguments give "s s s".
    for (std::size_t i = 0; i < check.args.size(); ++i) signature += i == 0 ? "s" : " s";
    ShowMessage(this, check.key, signature, args);
    return false;
}

int OpenHours::StoreStandardWeek() {
    if (current_ < 0 || current_ >= static_cast<int>(table_.Groups().size()))
        return 0;
    // Row 6 holds code "00" and goes first, so the days reach the table in the order of their
    // codes, 00 to 06.
    for (int row : {6, 0, 1, 2, 3, 4, 5}) {
        const WeekRowControls& c = kWeekRows[static_cast<std::size_t>(row)];
        AExpand_Combo* combo = StatusCombo(row);
        const std::string status = combo != nullptr ? combo->SelectedCode() : std::string();
        const std::string open = TimeEdit(c.open) != nullptr ? TimeEdit(c.open)->GetText() : std::string();
        const std::string close = TimeEdit(c.close) != nullptr ? TimeEdit(c.close)->GetText() : std::string();
        // Stops at the first day that fails, after showing its message. Days before it are already
        // in table_, but nothing has been sent to the server.
        if (!Passed(ValidateOpenStatus(status)) || !Passed(ValidateHours(open, close, status)))
            return 0;
        if (!table_.StoreStandardDay(static_cast<std::size_t>(current_), c.code, status, open, close))
            return 0;
    }
    return 1;
}

int OpenHours::StoreExceptionalDates() {
    if (current_ < 0 || current_ >= static_cast<int>(table_.Groups().size()))
        return 0;
    const auto group = static_cast<std::size_t>(current_);
    // Also takes out the empty input line at the end, which would not pass as a real line. From
    // here the row indexes in the grid no longer fit, so a caller that goes on showing the group
    // must fill the list again.
    table_.RemoveEmptyLines(group);
    const CalendarDay today = Today();
    for (const OpenHoursException& line : table_.Groups()[group].exceptional)
        if (!Passed(ValidateLine(line, today)))
            return 0;
    table_.WriteGroupLines(group);
    // Only now, with the group's lines checked and written, do the lines taken out
    // leave the document.
    table_.DropRemovedLines(group);
    return 1;
}

// Returns 1 when saved and also when there is nothing to save, no right to update, or staff
// decline to change a shared group. 0 means the save failed and the edits are still on the form.
int OpenHours::SaveTable() {
    if (update_ == "N")
        return 1;
    if (current_ < 0 || !table_.HasDocument())
        return 1;
    const auto group = static_cast<std::size_t>(current_);
    AMDIMainFrame* frame = GetMainFrame();
    if (!table_.Groups()[group].subLibs.empty() &&
        ShowMessage(this, "SubLibsSaveChanges", "s", {table_.Groups()[group].subLibs}) != 1) {
        // Declining gives up the edits of the group, not just this attempt to save.
        RestoreCurrentGroup();
        ShowGroup();
        if (frame != nullptr)
            frame->ActivateViewPane(true, 0);
        return 1;
    }
    // The week is checked before the dates; a failure brings up the screen where the value has to
    // be corrected.
    if (!StoreStandardWeek()) {
        if (AScreenTabCtrl* tabs = ScreenTabs())
            tabs->SelectTab(kWeekScreen);
        ShowScreen(kWeekScreen);
        if (win::Window* first = Child(kWeekRows[0].status))
            first->SetFocus();
        return 0;
    }
    if (!StoreExceptionalDates()) {
        if (AScreenTabCtrl* tabs = ScreenTabs())
            tabs->SelectTab(kDatesScreen);
        ShowScreen(kDatesScreen);
        if (win::Window* grid = Child(kGrid))
            grid->SetFocus();
        // The lines taken out as empty come back for input.
        FillExceptionalList();
        return 0;
    }
    std::unique_ptr<platform::TempFile> copy = platform::TempFile::Create(TransferTempDirectory());
    std::string why;
    if (!copy || !copy->Close() || !table_.Save(copy->Path(), &why)) {
        ShowMessage(this, "FailedSaveTable", "");
        FillExceptionalList();
        return 0;
    }
    lastTemporary_ = copy->Path();
    // Taken from the load, not from the current library, which may already be another one when
    // RefreshForm saves the old table.
    const std::string library = loadedLibrary_;
    std::string server;
    if (ServiceRouter* router = GetServiceRouter())
        router->FindServer(library, server);
    C0481Request& request = C0481Request::Instance();
    const std::string tableFile = request.TableFile();
    RequestResult out;
    HideBubbleMessage();
    BeginServerWait();
    // The upload only places the file on the server; the Put below tells the server to take it
    // over. Put must therefore follow a successful upload.
    TransferFileQuietly(out, server, copy->Path(), tableFile, false, true, kTransferUpload);
    EndServerWait();
    copy.reset();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        FillExceptionalList();
        return 0;
    }
    AExpand_Combo* combo = SubLibCombo();
    HideBubbleMessage();
    BeginServerWait();
    request.Put(out, library, tableFile, combo != nullptr ? combo->SelectedCode() : std::string(),
                combo != nullptr ? combo->SelectedKey() : std::string());
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        FillExceptionalList();
        return 0;
    }
    table_.ClearRemarks();
    // Reached only after the server accepted the table. Until then Cancel goes back to the last
    // saved state, so a failed save can still be undone.
    table_.KeepAsSaved();
    // Rebuilds the list with its empty input line and marks the group unchanged.
    ShowGroup();
    if (frame != nullptr)
        frame->ActivateViewPane(true, 0);
    AScreenTabCtrl* tabs = ScreenTabs();
    if (win::Window* focus = Child(tabs != nullptr && tabs->GetCurSel() == kDatesScreen ? kGrid : kWeekRows[0].status))
        focus->SetFocus();
    return 1;
}

int OpenHours::SaveIfChanged() {
    // When Ok is disabled or hidden nothing is tried and the result is 0, the same value as a
    // failed save.
    if (!UsableButton(kOk))
        return 0;
    return SaveTable();
}

void OpenHours::OnCancel() {
    if (!UsableButton(kCancel) || current_ < 0)
        return;
    // The table goes back first and the screens are then filled from it; this also discards week
    // edits, which were only in the controls.
    RestoreCurrentGroup();
    ShowGroup();
    if (AMDIMainFrame* frame = GetMainFrame())
        frame->ActivateViewPane(true, 0);
}

void RegisterOpenHours() { RegisterDeskView("OpenHours", DeskViewMaker<OpenHours>()); }

}  // namespace vorla::pelvo
