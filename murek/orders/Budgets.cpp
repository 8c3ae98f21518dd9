/*
 * Runs the two linked budget forms: a filtered list and a detail form with five screens. Search
 * fills the list and ends in TakeSelection, which hands the selected entry to the detail form's
 * Show; after a store or a cancelled entry the detail form calls back through ShowBudget, and that
 * selects and shows again. Both pointers, expand_ and list_, may be null, and the calls through
 * them are then skipped. In the detail form mode_ is 1 for an existing budget and 2 for a new one,
 * and record_ is a private copy, because the request singletons are shared with the transfer form
 * and are overwritten by later calls.
 */
#include "murek/orders/Budgets.h"

#include "murek/orders/ShownDates.h"

#include <array>

#include "BudgetTemplates.h"
#include "acquisitions/ChangingRequests.h"
#include "core/BusyIndicator.h"
#include "core/ClientSettings.h"
#include "core/DateFormatter.h"
#include "core/Money.h"
#include "core/TextTable.h"
#include "core/WallClock.h"
#include "forms/AWebBrowser2.h"
#include "forms/ADateEdit.h"
#include "forms/AExpandEdit.h"
#include "forms/AExpand_Combo.h"
#include "forms/AFloatNumberEdit.h"
#include "forms/AListBox.h"
#include "forms/AScreenTabCtrl.h"
#include "forms/ATabBrowser.h"
#include "forms/CheckLists.h"
#include "forms/ValueDisplays.h"
#include "forms/fields/TextConversions.h"
#include "murek/orders/AcquisitionsSession.h"
#include "murek/orders/BudgetTransfer.h"
#include "murek/orders/CodeSlots.h"
#include "murek/requests/BudgetRequests.h"
#include "picklists/BudgetListDlg.h"
#include "platform/win/Controls.h"
#include "platform/win/Template.h"
#include "print/PrintManager.h"
#include "requests/BatchServices.h"
#include "requests/PickListServices.h"
#include "requests/SessionServices.h"
#include "search/ServerListRoad.h"
#include "shell/AMDIMainFrame.h"
#include "shell/DeskPagePart.h"
#include "shell/DeskPageSet.h"

namespace vorla::murek {

namespace win = vorla::win;
using requests::C0116Request;
using requests::RequestResult;
using search::ControlUsable;
using search::EnableChild;

namespace {

// Strips spaces but not tabs or line ends. For "  AC " the first non-blank is at 2 and the last at
// 3, so two characters are kept; a text of blanks gives an empty string.
std::string TrimBlanks(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

constexpr std::string_view kFilterSection = "BudgetListFilter";

// Both form constructors call this ahead of the base constructor; the static makes the second call
// do nothing.
void RegisterBudgetTemplates() {
    static const bool done = [] {
        win::Templates().AddSource("murek budget forms", vorla::templates::BudgetTemplates());
        return true;
    }();
    (void)done;
}

// The pick list behind a filter's code field, as in the other filters of the client.
constexpr int kCodeListTemplate = 1011;

// Shared by both forms. Empty means there is no session, and the forms then clear themselves
// instead of asking the server.
std::string SessionLibrary() {
    const AcquisitionsSession* s = GetAcquisitionsSession();
    return s != nullptr ? s->Library() : std::string();
}

// Pane 0 holds the list and pane 1 the detail form. A hosted form returns at once, so it does not
// switch panes in the main frame.
void ActivatePane(ABaseFormView& form, int pane) {
    if (form.HostedMode() != 0)
        return;
    if (AMDIMainFrame* frame = GetMainFrame())
        frame->ActivateViewPane(true, pane);
}

// The modes in the order of the mode combo; the last one stands for every other code.
constexpr std::array<BudgetSearchMode, 5> kModes{{
    {"1", "LIST", true, true, true},
    {"2", "KEYWORDS", false, false, false},
    {"3", "SINGLE", false, false, false},
    {"4", "WILDCARD", false, false, false},
    {"5", "GROUP", false, true, true},
}};

class PagedBudgets : public AdminBudgets, public DeskPagePart {
  public:
    void SetPageSet(TreePageSet* pages) override { SetTreePageSet(pages); }
    // Sets the pointers in both directions. LinkList in the detail page does the same from its
    // side, so one of the two calls is enough to join the pair.
    void LinkDetail(win::Window* view) override {
        if (auto* form = dynamic_cast<AdminBudgetsExpand*>(view)) {
            SetExpandForm(form);
            form->SetListForm(this);
        }
    }
};

class PagedBudgetsExpand : public AdminBudgetsExpand, public DeskPagePart {
  public:
    void SetPageSet(TreePageSet* pages) override { SetTreePageSet(pages); }
    // The cast filters the view: one that is not the budget list is ignored and the link stays as
    // it was.
    void LinkList(win::Window* view) override {
        if (auto* list = dynamic_cast<AdminBudgets*>(view)) {
            SetListForm(list);
            list->SetExpandForm(this);
        }
    }
};

}  // namespace

void RegisterBudgetViews() {
    RegisterDeskView("BudgetList", DeskViewMaker<PagedBudgets>());
    RegisterDeskView("BudgetExpand", DeskViewMaker<PagedBudgetsExpand>());
}

// Cuts a list line by fixed byte columns: code at 0 to 49, first qualifier at 50 to 54, second at
// 55 and 56, kind at 57. A line under 58 bytes has no kind and gives an empty entry; the test also
// keeps substr from starting past the end, where it throws.
BudgetEntry ParseBudgetEntry(std::string_view line) {
    BudgetEntry entry;
    if (line.size() < 58)
        return entry;
    entry.code = search::KeyText(line, 0, 50);
    entry.qualifier1 = std::string(line.substr(50, 5));
    entry.qualifier2 = std::string(line.substr(55, 2));
    entry.kind = std::string(line.substr(57, 1));
    return entry;
}

// An unknown code falls through to the last row: "9" matches nothing and is treated as GROUP. The
// reference points into the constant table, so it stays valid after the call.
const BudgetSearchMode& BudgetSearchModeOf(std::string_view code) {
    for (const BudgetSearchMode& mode : kModes)
        if (code == mode.code)
            return mode;
    return kModes.back();
}

// --- AdminBudgets ---------------------------------------------------------------------------------

AdminBudgets::AdminBudgets() : ABaseFormView("AdminBudgets", (RegisterBudgetTemplates(), kTemplate)) {
    AddTabCtrl(kTabs, 1);
    AddGroupBox(kFilterGroup);
    AddExpandCombo(kMode, "", "MUREK-BUDGET-SEARCH-MODE", nullptr, 0, AExpand_Combo::kNoFirstEntry);
    AddReturnEdit(kText, 200);
    AddExpandEdit(kSubLibrary, 5, kCodeListTemplate, "", "ORDER-UNIT", "");
    AddExpandEdit(kStatus, 2, kCodeListTemplate, "", "BUDGET-STATUS", "");
    AddEdit(kYear, 4);
    AddCheckBox(kAuthorized);
    for (int id : {kModeLabel, kSubLibraryLabel, kStatusLabel, kYearLabel}) AddStatic(id);
    AddListBox(kList);
    for (int id : {kApply, kClear, kNew, kDuplicate, kDelete}) AddButton(id);
}

// Relies on the constructor having added kList as a list box: the result is dereferenced and cast
// without a test.
AListBox& AdminBudgets::Lines() { return static_cast<AListBox&>(*GetControl(kList, BDLG_ALISTBOX)); }

std::string AdminBudgets::Library() const { return SessionLibrary(); }

// A missing control reads the same as an empty field.
std::string AdminBudgets::TextOf(int id) const {
    const win::Window* child = Child(id);
    return child != nullptr ? TrimBlanks(child->Text()) : std::string();
}

void AdminBudgets::SetTextOf(int id, const std::string& text) {
    if (win::Window* child = Child(id))
        child->SetText(text);
}

void AdminBudgets::AddToResizer() {
    for (int id : {kTabs, kList}) Resizer().AddControl(Child(id), 15, id);
    for (int id : {kNew, kDuplicate, kDelete}) Resizer().AddControl(Child(id), 6, id);
}

void AdminBudgets::OnInitialUpdate() { ABaseFormView::OnInitialUpdate(); }

std::string AdminBudgets::ModeCode() const {
    // The modes are the server's code list; before it came the list searches by code.
    const auto* combo = dynamic_cast<const AExpand_Combo*>(Child(kMode));
    const std::string code = combo != nullptr ? combo->SelectedCode() : std::string();
    return code.empty() ? std::string(kModes.front().code) : code;
}

void AdminBudgets::SetModeCode(const std::string& code) {
    if (auto* combo = dynamic_cast<AExpand_Combo*>(Child(kMode)))
        combo->SelectCode(code);
}

bool AdminBudgets::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    // Selecting a line loads that budget into the detail form, so arrowing through the list sends
    // requests for each line taken.
    if (id == kList && code == win::notify::ListSelChange) {
        TakeSelection();
        return true;
    }
    // Sent by the list when it needs lines past the last one loaded; FetchMore appends the next
    // portion.
    if (id == kList && code == kListWantsMoreAfter) {
        FetchMore();
        return true;
    }
    if (id == kMode && code == win::notify::ComboSelChange) {
        ApplyModeEnabling();
        return true;
    }
    // Enter in the search text does the same as the apply button.
    if (id == kText && code == 1135) {
        Search();
        return true;
    }
    if (code == win::notify::Clicked) {
        switch (id) {
        case kApply: Search(); return true;
        case kClear: OnClear(); return true;
        case kNew: OnNew(); return true;
        case kDuplicate: OnDuplicate(); return true;
        case kDelete: OnDelete(); return true;
        default: break;
        }
    }
    return ABaseFormView::OnCommand(id, code, control, result);
}

void AdminBudgets::RefreshForm() {
    SetFormEnabled(1);
    if (HostedMode() == 0)
        SendToNavigationView({}, {}, 1);
    const std::string library = Library();
    if (library.empty()) {
        ClearForm();
        return;
    }
    // With the library unchanged, the list, its selection and the filters stay as they are.
    // ClearForm empties listedLibrary_, so the form is filled again once a library is back.
    if (library == listedLibrary_)
        return;
    // Budgets kept per order unit have no sub-library to filter by; the stored value still
    // travels with LIST.
    RequestResult setting;
    auto& variable = requests::C0151Request::Instance();
    variable.Execute(setting, library, "TAB100-BUDGET-PER-ORD-UNIT");
    // A failed lookup counts as not per order unit, and the sub-library filter stays visible.
    const bool perOrderUnit = setting.status == 0 && variable.Value() == "Y";
    for (int id : {kSubLibrary, kSubLibraryLabel})
        if (win::Window* w = Child(id))
            w->Show(!perOrderUnit);
    for (int id : {kSubLibrary, kStatus})
        if (auto* edit = dynamic_cast<AExpandEdit*>(Child(id)))
            edit->SetExpandParams(library.c_str(), library.c_str());
    if (auto* combo = dynamic_cast<AExpand_Combo*>(Child(kMode))) {
        // The code is read before the combo gets its new source and is then selected again, so
        // changing the library keeps the search mode when the new list has it.
        const std::string mode = ModeCode();
        combo->SetListSource("", library.c_str());
        combo->SelectCodeOrFirst(mode);
    }
    auto& request = C0116Request::Instance();
    // The title depends on whether a filter is stored. The authorized flag counts as a filter at
    // "Y" only; "N" and an empty value do not.
    const bool noFilter = request.GetSubLibrary().empty() && request.GetYear().empty() &&
                          request.GetStatus().empty() && request.GetAuthorized() != "Y";
    if (TextTable* texts = GetTextTable())
        SetWindowTextAnsi(texts->GetControlText("AdminBudgets", "Static", noFilter ? "Title1" : "Title", ""));
    // The stored filters go into the controls before Search runs, because Search reads the
    // controls and writes them back to the request. In the other order the old control contents
    // would replace the stored filters.
    SetTextOf(kSubLibrary, request.GetSubLibrary());
    SetTextOf(kYear, request.GetYear());
    SetTextOf(kStatus, request.GetStatus());
    if (auto* check = dynamic_cast<win::Button*>(Child(kAuthorized)))
        check->SetCheck(request.GetAuthorized() == "Y" ? 1 : 0);
    Search();
    listedLibrary_ = library;
}

// Brings the page to its state without a library: filters, lines, entry and the detail form are
// emptied and the form is disabled. RefreshForm is what enables it again.
void AdminBudgets::ClearForm() {
    for (int id : {kSubLibrary, kYear, kStatus}) SetTextOf(id, "");
    for (int id : {kSubLibrary, kStatus})
        if (auto* edit = dynamic_cast<AExpandEdit*>(Child(id)))
            edit->SetExpandParams("", "");
    if (auto* check = dynamic_cast<win::Button*>(Child(kAuthorized)))
        check->SetCheck(0);
    Lines().FreeLines();
    entry_ = {};
    listedLibrary_.clear();
    SetFormEnabled(0);
    if (expand_ != nullptr)
        expand_->Clear();
}

// Takes the filters from the controls, stores them, and replaces the list with the server's
// answer. Returns 0 or the server's status; after a failure the lines and the selection on show
// are left alone.
int AdminBudgets::Search() {
    auto& request = C0116Request::Instance();
    const std::string subLibrary = CutUtf8(TextOf(kSubLibrary), 5);
    const std::string year = CutUtf8(TextOf(kYear), 4);
    const std::string status = CutUtf8(TextOf(kStatus), 2);
    const auto* check = dynamic_cast<const win::Button*>(Child(kAuthorized));
    const std::string authorized = check != nullptr && check->GetCheck() != 0 ? "Y" : "N";
    // Written before the request goes out, so the filter is kept even when the search fails.
    WriteGuiSysSettingWhereFound(kFilterSection, "SubLibrary", subLibrary);
    WriteGuiSysSettingWhereFound(kFilterSection, "Year", year);
    WriteGuiSysSettingWhereFound(kFilterSection, "Status", status);
    WriteGuiSysSettingWhereFound(kFilterSection, "Authorized", authorized);
    // The shared request holds the filters between searches; RefreshForm reads them back from
    // there.
    request.SetSubLibrary(subLibrary);
    request.SetYear(year);
    request.SetStatus(status);
    request.SetAuthorized(authorized);

    const BudgetSearchMode& mode = BudgetSearchModeOf(ModeCode());
    RequestResult out;
    HideBubbleMessage();
    BeginServerWait();
    request.Execute(out, Library(), TextOf(kText), mode.subFunction);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return out.status;
    }
    AListBox& list = Lines();
    list.FreeLines();
    // The first line of the answer is the heading. An answer of three lines gives a heading and
    // two budgets, and an answer with the heading alone gives an empty list.
    const std::vector<std::string> lines = request.Entries().All();
    if (!lines.empty())
        list.SetHeaderFormat(lines.front());
    for (std::size_t i = 1; i < lines.size(); ++i) list.AddLine(lines[i]);
    more_ = request.More();
    // The mode tells the list whether there is more to fetch: 3 while the server has further
    // lines, 4 once the list is complete.
    list.SetListMode(more_ ? 3 : 4);
    if (list.LineCount() > 0)
        list.SetCurSel(0);
    ApplyModeEnabling();
    // Reached for an empty list as well, so that the detail form does not keep a budget the new
    // result lacks.
    TakeSelection();
    return 0;
}

// Continues the list from the code of its last line. The selection is not touched, so the detail
// form keeps its budget while lines are added.
int AdminBudgets::FetchMore() {
    if (!more_)
        return 0;
    AListBox& list = Lines();
    const int last = list.LineCount() - 1;
    // An empty list has no last code to continue from.
    if (last < 0)
        return 0;
    std::string text;
    list.GetLineText(text, last);
    const BudgetEntry lastEntry = ParseBudgetEntry(text);
    auto& request = C0116Request::Instance();
    RequestResult out;
    BeginServerWait();
    request.List(out, Library(), lastEntry.code);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return out.status;
    }
    // The reply starts with the heading and the line already shown.
    const std::vector<std::string> lines = request.Entries().All();
    // An answer of five lines adds the three at indexes 2 to 4. Starting at 1 would show the last
    // budget twice.
    for (std::size_t i = 2; i < lines.size(); ++i) list.AddLine(lines[i]);
    more_ = request.More();
    list.SetListMode(more_ ? 3 : 4);
    return 0;
}

// Switches the filter fields by the table row of the mode. With "5" the year, status and clear
// button are on, while sub-library and authorized are off; with "2" to "4" these controls are all
// off. Search still sends what a disabled field holds.
void AdminBudgets::ApplyModeEnabling() {
    const BudgetSearchMode& mode = BudgetSearchModeOf(ModeCode());
    EnableChild(*this, kSubLibrary, mode.subLibrary);
    EnableChild(*this, kAuthorized, mode.subLibrary);
    EnableChild(*this, kYear, mode.yearStatus);
    EnableChild(*this, kStatus, mode.yearStatus);
    EnableChild(*this, kClear, mode.clear);
}

// Makes the selected line the current entry, sets the buttons by it and shows it in the detail
// form. Search, deletion and ShowBudget pass through here to keep the two forms on the same
// budget.
void AdminBudgets::TakeSelection() {
    AListBox& list = Lines();
    const int index = list.GetCurSel();
    std::string text;
    if (index >= 0)
        list.GetLineText(text, index);
    // No selection gives an empty entry, for which Show clears the detail form.
    entry_ = index >= 0 ? ParseBudgetEntry(text) : BudgetEntry{};
    // Duplicate and delete need a line that stands for one budget, as SingleBudget tells; other
    // lines can be viewed but not copied or removed.
    const bool usable = index >= 0 && entry_.SingleBudget();
    EnableChild(*this, kApply, true);
    EnableChild(*this, kNew, true);
    EnableChild(*this, kDuplicate, usable);
    EnableChild(*this, kDelete, usable);
    if (expand_ != nullptr)
        expand_->Show(entry_);
}

// Leaves the search text and the mode alone. The search that follows also stores the emptied
// filter.
void AdminBudgets::OnClear() {
    for (int id : {kSubLibrary, kYear, kStatus}) SetTextOf(id, "");
    if (auto* check = dynamic_cast<win::Button*>(Child(kAuthorized)))
        check->SetCheck(0);
    Search();
}

void AdminBudgets::OnNew() {
    // The list is locked while a new budget is being entered; ShowBudget unlocks it after the
    // store or the cancel. When New returns false, nothing was started and the list stays usable.
    if (expand_ != nullptr && expand_->New())
        SetFormEnabled(0);
}

void AdminBudgets::OnDuplicate() {
    if (!ControlUsable(*this, kDuplicate))
        return;
    // Duplicate reads the record from the server, so false can also mean a failed read; the list
    // is then not locked.
    if (expand_ != nullptr && expand_->Duplicate(entry_))
        SetFormEnabled(0);
}

void AdminBudgets::OnDelete() {
    if (!ControlUsable(*this, kDelete))
        return;
    // Only Yes deletes: a closed box is no consent.
    if (ShowMessageAnswer(this, "DeleteBudgetConfirmation", "") != win::cmd::Yes)
        return;
    RequestResult out;
    BeginServerWait();
    // Deletes by the code of entry_, which TakeSelection keeps in step with the selected line.
    C0120Request::Instance().Delete(out, Library(), entry_.code);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    AListBox& list = Lines();
    const int index = list.GetCurSel();
    // The line is removed locally instead of searching again, so the position in a long list is
    // kept.
    if (index >= 0)
        list.DeleteLine(index);
    // The selection moves to the line above: after deleting index 3 it is 2, after deleting index
    // 0 it is the new first line. With no lines left TakeSelection clears the detail form.
    if (list.LineCount() > 0)
        list.SetCurSel(index > 0 ? index - 1 : 0);
    TakeSelection();
}

// The way back from the detail form, with three cases. Null leaves the lines alone and puts the
// focus on the list, a code searches for it in the given mode, and an empty text reads the current
// line again. The mode matters in the second case alone.
void AdminBudgets::ShowBudget(const char* text, const std::string& mode) {
    SetFormEnabled(1);
    ActivatePane(*this, 0);
    if (text == nullptr) {
        if (win::Window* list = Child(kList))
            list->SetFocus();
    } else if (*text != '\0') {
        // Mode and text must be in the controls before Search, which reads both. Search itself
        // ends in TakeSelection, hence the early return.
        SetModeCode(mode);
        SetTextOf(kText, text);
        Search();
        return;
    } else if (!entry_.code.empty()) {
        auto& request = C0116Request::Instance();
        RequestResult out;
        BeginServerWait();
        request.Single(out, Library(), entry_.code);
        EndServerWait();
        const std::vector<std::string> lines = request.Entries().All();
        AListBox& list = Lines();
        const int index = list.GetCurSel();
        // Index 0 is the heading, so the budget's line is at 1 and at least two lines are needed.
        // If the read failed or nothing is selected, the old line stays.
        if (out.status == 0 && lines.size() > 1 && index >= 0) {
            // Replaced in place and selected again, so the list does not jump after a store.
            list.DeleteLine(index);
            list.InsertLine(lines[1], index);
            list.SetCurSel(index);
        }
    }
    // Shows the entry again from the server. After a cancelled new entry this is what brings the
    // selected budget back into the detail form.
    TakeSelection();
}

void AdminBudgets::ShowBalanceScreen() {
    if (expand_ != nullptr)
        expand_->SelectBalanceScreen();
}

// --- AdminBudgetsExpand ---------------------------------------------------------------------------

namespace {

// The same number as Enter in the list form's search text; the control id tells the two apart.
constexpr int kCheckBoxChanged = 1135;

// In the order of kGroups, since the constructor pairs the two arrays by index.
constexpr const char* kGroupLists[5] = {"BUDGET-GROUP-1", "BUDGET-GROUP-2", "BUDGET-GROUP-3", "BUDGET-GROUP-4",
                                        "BUDGET-GROUP-5"};

}  // namespace

// Creates the controls for the five screens at once; OnInitialUpdate spreads them over the tabs
// later.
AdminBudgetsExpand::AdminBudgetsExpand()
    : ABaseFormView("AdminBudgetsExpand", (RegisterBudgetTemplates(), kTemplate)) {
    AddTabCtrl(kTabs, 5);
    for (int id : {int(kCode), int(kParent), int(kExternalCode)}) AddEdit(id, 50);
    AddBitmapButton(kParentPick);
    AddEdit(kName, 60);
    AddExpandCombo(kType, "", "BUDGET-TYPE", nullptr, 0, AExpand_Combo::kEmptyEntry);
    AddExpandCombo(kDepartment, "", "DEPARTMENT-NAME", nullptr, 0, AExpand_Combo::kEmptyEntry);
    AddExpandCombo(kStatus, "", "BUDGET-STATUS", nullptr, 0, AExpand_Combo::kEmptyEntry);
    for (int g = 0; g < 5; ++g) AddExpandCombo(kGroups[g], "", kGroupLists[g], nullptr, 0, AExpand_Combo::kEmptyEntry);
    AddDateDisplay(kOpenDate);
    AddDateEdit(kValidFrom);
    AddDateEdit(kValidTo);
    for (int id : kNotes) AddEdit(id, 100);
    AddExpandListCtrl(kObjectCodes, "", "OBJECT-CODE", "", 0, AExp_ListCtrl::kAllAndZZ);
    AddFloatEdit(kOverCommitment, 12, 2);
    AddFloatEdit(kOverExpenditure, 12, 2);
    for (int id : {int(kExternal), int(kOverCredit), int(kAnnual), int(kPercent), int(kHierarchy)}) AddCheckBox(id);
    AddTabBrowser(kBalance);
    AddExpandListCtrl(kKinds, "", "BUDGET-TRANSACTION", "", 0, AExp_ListCtrl::kAll);
    AddListBox(kTransactions);
    AddExpandListCtrl(kOrderUnits, "", "ORDER-UNIT", "", 0, AExp_ListCtrl::kNoLead);
    for (int id : {int(kBalancePrint), int(kTrFilter), int(kTrAdd), int(kTrPrint), int(kTrTransfer), int(kRecordUpdate),
                   int(kStore), int(win::cmd::Cancel)})
        AddButton(id);
    // The labels have consecutive ids: 6990 to 7004 belong to screen 0, 7005 to screen 1, 7006 to
    // screen 3 and 7007 to screen 4. A label added here needs an entry in the screen table as
    // well.
    for (int id = 6990; id <= 7007; ++id) AddStatic(id);
    for (int id : {int(kOverCommitmentLabel), int(kOverExpenditureLabel)}) AddStatic(id);
    // Ties controls to the field positions used by GoPosition. Store passes it the error number of
    // a rejected record, so these positions must agree with the server's numbering or the wrong
    // field is pointed out.
    const std::pair<int, int> positions[] = {{kCode, kCodePosition}, {kParent, 23}, {kType, 3}, {kExternalCode, 17},
                                             {kName, 12}, {kDepartment, 13}, {kStatus, 4}, {kValidFrom, 5},
                                             {kValidTo, 6}, {kGroups[0], 7}, {kGroups[1], 8}, {kGroups[2], 9},
                                             {kGroups[3], 10}, {kGroups[4], 11}, {kNotes[0], 18}, {kNotes[1], 19},
                                             {kNotes[2], 20}, {kNotes[3], 21}, {kOverCommitment, kOverCommitmentPosition},
                                             {kOverExpenditure, kOverExpenditurePosition}, {kOverCredit, 22}};
    for (const auto& [control, position] : positions) SetControlPosition(control, position);
    // Screens 0 and 1 share the store button and screen 4 has its own update button; each is
    // paired with Cancel.
    AddButtonLink(0, kStore, win::cmd::Cancel);
    AddButtonLink(1, kStore, win::cmd::Cancel);
    AddButtonLink(4, kRecordUpdate, win::cmd::Cancel);
    // Gives the store button two texts: ShowAltText1 is used for an existing budget, ShowAltText2
    // for a new or duplicated one.
    SetUpdateAddTexts(kStore);
}

AdminBudgetsExpand::~AdminBudgetsExpand() = default;

// Adds two messages to the base map. Message 0x538 carries the index of the chosen screen in its
// first parameter.
const win::MessageMap& AdminBudgetsExpand::ClassMessageMap() {
    static const win::MessageMap map{&ABaseFormView::ClassMessageMap(),
                                     {win::MapMessage(0x538, &AdminBudgetsExpand::OnScreenMessage),
                                      win::MapMessage(win::msg::Size, &AdminBudgetsExpand::OnSizeMessage)}};
    return map;
}

// The base handles the new size first; the balance browser is laid out again afterwards, against
// the new form.
win::LResult AdminBudgetsExpand::OnSizeMessage(win::WParam w, win::LParam l) {
    const win::LResult result = ABaseFormView::OnSize(w, l);
    RelayOutBrowser(Child(kBalance));
    return result;
}

win::LResult AdminBudgetsExpand::OnScreenMessage(win::WParam screen, win::LParam) {
    OnScreenChanged(static_cast<int>(screen));
    return 0;
}

std::string AdminBudgetsExpand::Library() const { return SessionLibrary(); }

std::string AdminBudgetsExpand::TextOf(int id) const { return search::TrimmedText(*this, id); }

void AdminBudgetsExpand::SetTextOf(int id, const std::string& text) {
    if (win::Window* child = Child(id))
        child->SetText(text);
}

// Just the value 1 counts, so a box in the undetermined state, or one that is missing, reads as
// off.
bool AdminBudgetsExpand::Checked(int id) const {
    const auto* box = dynamic_cast<const win::Button*>(Child(id));
    return box != nullptr && box->GetCheck() == 1;
}

void AdminBudgetsExpand::SetChecked(int id, bool on) {
    if (auto* box = dynamic_cast<win::Button*>(Child(id)))
        box->SetCheck(on ? 1 : 0);
}

// Relies on the constructor having added kTransactions; the result is not tested.
AListBox& AdminBudgetsExpand::Transactions() {
    return static_cast<AListBox&>(*GetControl(kTransactions, BDLG_ALISTBOX));
}

void AdminBudgetsExpand::AddToResizer() {
    // The lists and the browser follow the width only; their height stays as laid out.
    for (int id : {int(kTabs), int(kKinds), int(kTransactions), int(kOrderUnits), int(kBalance)})
        Resizer().AddControl(Child(id), anchor::Left | anchor::Right | anchor::Top, id);
    for (int id : {int(kStore), int(win::cmd::Cancel), int(kBalancePrint), int(kTrFilter), int(kTrAdd), int(kTrPrint),
                   int(kTrTransfer), int(kRecordUpdate)})
        Resizer().AddControl(Child(id), anchor::Right | anchor::Top, id);
}

void AdminBudgetsExpand::OnInitialUpdate() {
    // Read before the base call, so it tells the state from before this update. A repeated call
    // stops below and does not assign the controls to the tabs again.
    const bool first = !IsInitialised();
    ABaseFormView::OnInitialUpdate();
    if (!first)
        return;
    AScreenTabCtrl* tabs = ScreenTabs();
    // One list of controls per screen, by tab index. Store and Cancel are in none of them because
    // they serve several screens; OnScreenChanged shows and hides them.
    const std::initializer_list<int> screens[5] = {
        {kCode, kParent, kParentPick, kType, kExternalCode, kName, kDepartment, kStatus, kOpenDate, kValidFrom, kValidTo,
         kGroups[0], kGroups[1], kGroups[2], kGroups[3], kGroups[4], kNotes[0], kNotes[1], kNotes[2], kNotes[3],
         kExternal, 6990, 6991, 6992, 6993, 6994, 6995, 6996, 6997, 6998, 6999, 7000, 7001, 7002, 7003, 7004},
        {kObjectCodes, kOverCommitment, kOverExpenditure, kOverCommitmentLabel, kOverExpenditureLabel, kOverCredit,
         kAnnual, kPercent, 7005},
        {kHierarchy, kBalance, kBalancePrint},
        {kKinds, kTransactions, kTrFilter, kTrAdd, kTrPrint, kTrTransfer, 7006},
        {kOrderUnits, kRecordUpdate, 7007}};
    for (int screen = 0; screen < 5; ++screen) AssignControlsToScreen(tabs, this, screen, screens[screen]);
    ShowScreen(FirstScreen());
    ShowModeText(0);
    // The list takes its lines from the shared transaction request, the same object
    // ListTransactions loads.
    Transactions().SetOwnerData(&C0126Request::Instance());
    // The transaction allocation dialog comes with the serials library.
    EnableChild(*this, kTrAdd, static_cast<bool>(TransactionAllocate()));
    OnScreenChanged(FirstScreen());
}

// Store belongs to screens 0 and 1, Cancel to these and screen 4. On screen 4 Cancel is therefore
// shown without Store, and on screens 2 and 3 both are hidden. A negative index, meaning no
// screen, changes nothing.
void AdminBudgetsExpand::OnScreenChanged(int screen) {
    if (screen < 0)
        return;
    const bool update = screen <= 1, cancel = screen <= 1 || screen == 4;
    if (win::Window* w = Child(kStore))
        w->Show(update);
    if (win::Window* w = Child(win::cmd::Cancel))
        w->Show(cancel);
}

bool AdminBudgetsExpand::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    // The check boxes tell of a change with their own notification, after the new state.
    if ((id == kPercent || id == kHierarchy) && code == kCheckBoxChanged) {
        ABaseFormView::OnCommand(id, code, control, result);
        // The percent box changes the labels alone. The hierarchy box changes the answer of
        // BalanceMode, so the balance has to be read again.
        if (id == kPercent)
            LabelLimits();
        else
            ShowBalance();
        return true;
    }
    if (code == win::notify::Clicked) {
        switch (id) {
        case kStore: Store(); return true;
        case win::cmd::Cancel: OnCancel(); return true;
        case kParentPick: PickParent(); return true;
        case kBalancePrint: PrintBalance(); return true;
        case kTrFilter: ListTransactions(); return true;
        case kTrPrint: PrintTransactions(); return true;
        case kTrTransfer: TransferFromBudget(); return true;
        case kTrAdd: AddTransaction(); return true;
        case kRecordUpdate: StoreOrderUnits(); return true;
        default: break;
        }
    }
    return ABaseFormView::OnCommand(id, code, control, result);
}

// Sets the five tabs in one go, so a screen left out of the list is switched off: {0, 1} gives 1,
// 1, 0, 0, 0.
void AdminBudgetsExpand::EnableScreens(std::initializer_list<int> on) {
    AScreenTabCtrl* tabs = ScreenTabs();
    if (tabs == nullptr)
        return;
    for (int screen = 0; screen < 5; ++screen)
        tabs->SetTabParam(screen, std::find(on.begin(), on.end(), screen) != on.end() ? 1 : 0);
}

// Marks both limits as percentages when the percent box is on. The text is built anew from the
// table, so repeated calls do not pile up suffixes; without a table the key itself is shown.
void AdminBudgetsExpand::LabelLimits() {
    TextTable* texts = GetTextTable();
    const std::string suffix = Checked(kPercent) ? " (%)" : "";
    const std::pair<int, const char*> labels[] = {{kOverCommitmentLabel, "MaxOverCom"},
                                                  {kOverExpenditureLabel, "MaxOverExp"}};
    for (const auto& [id, key] : labels) {
        const std::string text = texts != nullptr ? texts->GetControlText(Name(), "Static", key, "") : key;
        SetTextOf(id, text + suffix);
    }
}

// Fills the controls from record_, or from an empty record when there is none, which is how Clear
// blanks the form. Code lists get their library before the codes are selected in them.
void AdminBudgetsExpand::Display() {
    const C0120Record empty;
    const C0120Record& r = record_ != nullptr ? *record_ : empty;
    const std::string library = Library();
    for (int id : {int(kObjectCodes), int(kOrderUnits), int(kKinds)}) {
        if (auto* list = dynamic_cast<AExp_ListCtrl*>(Child(id))) {
            // The kinds list gets a new source when the library changed, and is otherwise left
            // alone with the user's checks in it. The other two lists are filled from the budget
            // further down.
            if (id != kKinds || ListLibrary() != library)
                list->SetListSource("", library.c_str());
        }
    }
    // Set after the loop, since the test inside it needs the library of the previous display.
    ListLibrary() = library;
    for (int id : {int(kType), int(kDepartment), int(kStatus), kGroups[0], kGroups[1], kGroups[2], kGroups[3],
                   kGroups[4]})
        if (auto* combo = dynamic_cast<AExpand_Combo*>(Child(id)))
            combo->SetListSource("", library.c_str());
    if (auto* date = dynamic_cast<ADateDisplay*>(Child(kOpenDate)))
        ShowStoredDate(*date, r.openDate);
    SetTextOf(kCode, r.budgetCode);
    SetTextOf(kParent, r.parentBudgetCode);
    SetTextOf(kExternalCode, r.externalBudgetCode);
    SetTextOf(kName, r.budgetName);
    const std::pair<int, const std::string*> codes[] = {
        {kType, &r.budgetType},        {kDepartment, &r.department},  {kStatus, &r.budgetStatus},
        {kGroups[0], &r.budgetGroup1}, {kGroups[1], &r.budgetGroup2}, {kGroups[2], &r.budgetGroup3},
        {kGroups[3], &r.budgetGroup4}, {kGroups[4], &r.budgetGroup5}};
    // The record's codes may be padded with blanks, so they are trimmed before the combo looks for
    // them.
    for (const auto& [id, value] : codes)
        if (auto* combo = dynamic_cast<AExpand_Combo*>(Child(id)))
            combo->SelectCode(TrimBlanks(*value));
    if (auto* date = dynamic_cast<ADateEdit*>(Child(kValidFrom)))
        date->SetDateField(r.validFrom);
    if (auto* date = dynamic_cast<ADateEdit*>(Child(kValidTo)))
        date->SetDateField(r.validTo);
    const std::string* notes[4] = {&r.note1, &r.note2, &r.note3, &r.note4};
    for (int n = 0; n < 4; ++n) SetTextOf(kNotes[n], *notes[n]);
    if (auto* edit = dynamic_cast<AFloatNumberEdit*>(Child(kOverCommitment)))
        edit->SetMoney(r.maxOverCommitment);
    if (auto* edit = dynamic_cast<AFloatNumberEdit*>(Child(kOverExpenditure)))
        edit->SetMoney(r.maxOverExpenditure);
    // One letter of each pair switches its box on: C, Y, Y and P. Other values show as off, and
    // ReadControls writes those back as D, N, N and A.
    SetChecked(kOverCredit, r.overCredit == "C");
    SetChecked(kExternal, r.externalBudget == "Y");
    SetChecked(kAnnual, r.annualBudget == "Y");
    SetChecked(kPercent, r.amountsKind == "P");
    if (auto* list = dynamic_cast<AExp_ListCtrl*>(Child(kObjectCodes)))
        list->LoadFromText(JoinCodeSlots(r.objectCodes));
    // The order units are not part of record_; they come from the shared C0145 request, which must
    // be loaded or cleared before this call.
    if (auto* list = dynamic_cast<AExp_ListCtrl*>(Child(kOrderUnits)))
        list->LoadFromText(JoinCodeSlots(requests::C0145Request::Instance().GetRecord().codes, kMaxOrderUnits));
    // Last, because the suffix depends on the percent box set above.
    LabelLimits();
}

// Empties the form and disables it. Record and order units go first, as Display draws from both;
// mode_ returns to 1 so that an unfinished new budget is dropped.
void AdminBudgetsExpand::Clear() {
    ShowModeText(0);
    record_.reset();
    requests::C0145Request::Instance().GetRecord().Clear();
    mode_ = 1;
    Display();
    if (auto* browser = dynamic_cast<ATabBrowser*>(Child(kBalance)))
        browser->SetHtmlText("");
    Transactions().ResetEmptyLines(0, true);
    SetFormEnabled(0);
}

// Chooses the balance page from the kind of the entry: G gives SUB-KEY, W gives BUDGET-NUMBER-W, H
// follows the hierarchy box, and other kinds get BUDGET-NUMBER. ShowBalance and PrintBalance both
// ask here, so the printout matches the screen.
std::string AdminBudgetsExpand::BalanceMode() const {
    if (entry_.kind == "G")
        return "SUB-KEY";
    if (entry_.kind == "H")
        return Checked(kHierarchy) ? "HIERARCHY" : "BUDGET-NUMBER";
    if (entry_.kind == "W")
        return "BUDGET-NUMBER-W";
    return "BUDGET-NUMBER";
}

// Loads an entry into the form and returns 1, or 0 when the form was cleared for lack of a library
// or code or after a failed read. The entry is copied, so the list may change its own afterwards.
int AdminBudgetsExpand::Show(const BudgetEntry& entry) {
    SetFormEnabled(1);
    entry_ = entry;
    mode_ = 1;
    // The button links are off while the fields are being filled and are armed at the end, once
    // the values of the budget stand.
    SetButtonLinksEnabled(0);
    if (Library().empty() || entry.code.empty()) {
        Clear();
        return 0;
    }
    AScreenTabCtrl* tabs = ScreenTabs();
    // Such a line has no record to edit, so the balance screen is the one left on and no budget
    // record is read.
    if (!entry.SingleBudget()) {
        EnableScreens({2});
        if (tabs != nullptr)
            tabs->SelectTab(2);
        ShowScreen(2);
        SetChecked(kHierarchy, false);
        EnableChild(*this, kHierarchy, false);
        EnableChild(*this, kBalancePrint,
                    !(entry.kind == "W" && entry.qualifier1.empty() && entry.qualifier2.empty()));
        ShowBalance();
        ArmButtonLinks();
        return 1;
    }
    EnableScreens({0, 1, 2, 3, 4});
    EnableChild(*this, kBalancePrint, true);
    auto& budget = C0120Request::Instance();
    auto& units = requests::C0145Request::Instance();
    RequestResult out;
    BeginServerWait();
    // Both reads share one result. The order units are read after a good budget read, so the
    // single test below reports whichever of the two failed.
    budget.Get(out, Library(), entry.code);
    if (out.status == 0)
        units.Get(out, 1, entry.code, Library());
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        Clear();
        return 0;
    }
    // A copy of its own: the transfer form's check reads other budgets through the same request
    // and would otherwise change the record behind this form.
    record_ = budget.OwnCopy();
    // The record is the one asked for, whatever the reply's key field says.
    record_->budgetCode = entry.code;
    // A code table the server cut, or holding more than the form can keep, would go back
    // without the rest: it is shown, never stored.
    const auto& codes = units.GetRecord().codes;
    // The result still describes the order unit read, since that call came last. The slot at
    // kMaxOrderUnits is the first one past what the form keeps, so text in it means there are
    // more.
    orderUnitsComplete_ = out.flag != "C" && TrimBlanks(codes[kMaxOrderUnits]).empty();
    Display();
    // The code of an existing budget is fixed; Store takes it from entry_ and not from this field.
    EnableControl(kCode, false);
    ShowAltText1(kStore);
    ListTransactions();
    const bool hierarchy = entry.kind == "H";
    EnableChild(*this, kHierarchy, hierarchy);
    // Set before ShowBalance, which reads the box through BalanceMode. A budget of kind H thus
    // opens with the balance of its hierarchy.
    SetChecked(kHierarchy, hierarchy);
    ShowBalance();
    ArmButtonLinks();
    // Comes after the links are armed, so the update button ends up off. StoreOrderUnits tests the
    // flag again for itself.
    if (!orderUnitsComplete_) {
        EnableChild(*this, kRecordUpdate, false);
        ShowMessage(this, "OrderUnitsIncomplete", "");
    }
    return 1;
}

// Selecting the tab, showing the screen and adjusting the buttons are separate steps, and the
// three calls are needed together.
void AdminBudgetsExpand::SelectBalanceScreen() {
    if (AScreenTabCtrl* tabs = ScreenTabs())
        tabs->SelectTab(2);
    ShowScreen(2);
    OnScreenChanged(2);
}

// Starts an empty budget and returns true, or clears the form and returns false without a library.
// The server is not asked; the record comes into being when Store adds it.
bool AdminBudgetsExpand::New() {
    SetFormEnabled(1);
    entry_ = {};
    if (Library().empty()) {
        Clear();
        return false;
    }
    SetButtonLinksEnabled(1);
    ActivatePane(*this, 1);
    EnableScreens({0, 1});
    record_ = std::make_unique<C0120Record>();
    // Defaults of a new budget. The letters D, N, N and A are the ones ReadControls writes for
    // boxes that are off.
    record_->budgetType = "REG";
    record_->openDate = DateFormatter::DateNumberOf(vorla::WallClockNow());
    record_->budgetStatus = "AC";
    record_->amountsKind = "A";
    record_->overCredit = "D";
    record_->externalBudget = "N";
    record_->annualBudget = "N";
    // Without this Display would show the order units of the budget seen before.
    requests::C0145Request::Instance().GetRecord().Clear();
    Display();
    // Tells Store to add instead of replace and OnCancel to return to the list.
    mode_ = 2;
    EnableControl(kCode, true);
    ShowAltText2(kStore);
    AScreenTabCtrl* tabs = ScreenTabs();
    // OnCancel goes back to this screen.
    rememberedScreen_ = tabs != nullptr ? tabs->GetCurSel() : 0;
    // A new budget has screens 0 and 1 alone, so a preferred first screen past these gives way to
    // 0: 1 stays 1, 3 becomes 0.
    if (tabs != nullptr)
        tabs->SelectTab(FirstScreen() <= 1 ? FirstScreen() : 0);
    ShowScreen(FirstScreen() <= 1 ? FirstScreen() : 0);
    OnScreenChanged(0);
    ShowModeText(2);
    if (win::Window* code = Child(kCode))
        code->SetFocus();
    return true;
}

// Like New, but the fields start from the record on the server. It is read afresh, and a failed
// read clears the form and returns false.
bool AdminBudgetsExpand::Duplicate(const BudgetEntry& entry) {
    entry_ = entry;
    if (Library().empty() || entry.code.empty())
        return false;
    SetButtonLinksEnabled(1);
    auto& budget = C0120Request::Instance();
    RequestResult out;
    BeginServerWait();
    budget.Get(out, Library(), entry.code);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        Clear();
        return false;
    }
    ActivatePane(*this, 1);
    EnableScreens({0, 1});
    ShowModeText(3);
    record_ = budget.OwnCopy();
    // A copy needs a code of its own, so the field starts empty and Store refuses to go on until
    // it is filled. The opening date becomes today's, not that of the source.
    record_->budgetCode.clear();
    record_->openDate = DateFormatter::DateNumberOf(vorla::WallClockNow());
    Display();
    mode_ = 2;
    EnableControl(kCode, true);
    ShowAltText2(kStore);
    AScreenTabCtrl* tabs = ScreenTabs();
    rememberedScreen_ = tabs != nullptr ? tabs->GetCurSel() : 0;
    const int first = FirstScreen() <= 1 ? FirstScreen() : 0;
    if (tabs != nullptr)
        tabs->SelectTab(first);
    ShowScreen(first);
    OnScreenChanged(first);
    if (win::Window* code = Child(kCode))
        code->SetFocus();
    return true;
}

// Checks the input first and writes to the record afterwards, so a false return leaves the record
// as it was passed in. The budget code is left to Store.
bool AdminBudgetsExpand::ReadControls(C0120Record& r) {
    std::string text;
    const auto* overCommitment = dynamic_cast<const AFloatNumberEdit*>(Child(kOverCommitment));
    const auto* overExpenditure = dynamic_cast<const AFloatNumberEdit*>(Child(kOverExpenditure));
    const std::optional<vorla::Money> commitment = overCommitment != nullptr ? overCommitment->GetMoney() : std::nullopt;
    const std::optional<vorla::Money> expenditure = overExpenditure != nullptr ? overExpenditure->GetMoney() : std::nullopt;
    // An unreadable or negative amount is refused, and the message points at the field; 0 is
    // accepted.
    if (!commitment || commitment->Hundredths() < 0) {
        FormatMessageText(this, text, "AmountNotValid", "");
        GoPosition(kOverCommitmentPosition, text);
        return false;
    }
    if (!expenditure || expenditure->Hundredths() < 0) {
        FormatMessageText(this, text, "AmountNotValid", "");
        GoPosition(kOverExpenditurePosition, text);
        return false;
    }
    const auto* objects = dynamic_cast<const AExp_ListCtrl*>(Child(kObjectCodes));
    std::array<std::string, C0120Record::kObjectCodes> slots;
    // More checked codes than the record holds would be dropped at the next save.
    if (!SplitCodeSlots(objects != nullptr ? objects->GetCheckedCodes() : std::string(), slots)) {
        ShowMessage(this, "TooManyObjectCodes", "");
        return false;
    }
    r.objectCodes = slots;
    r.parentBudgetCode = CutUtf8(TextOf(kParent), 50);
    r.externalBudgetCode = CutUtf8(TextOf(kExternalCode), 50);
    r.budgetName = CutUtf8(TextOf(kName), 60);
    const std::pair<int, std::string*> codes[] = {
        {kType, &r.budgetType},        {kDepartment, &r.department},  {kStatus, &r.budgetStatus},
        {kGroups[0], &r.budgetGroup1}, {kGroups[1], &r.budgetGroup2}, {kGroups[2], &r.budgetGroup3},
        {kGroups[3], &r.budgetGroup4}, {kGroups[4], &r.budgetGroup5}};
    // A missing combo leaves its code as the record had it.
    for (const auto& [id, value] : codes)
        if (const auto* combo = dynamic_cast<const AExpand_Combo*>(Child(id)))
            *value = combo->SelectedCode();
    if (auto* date = dynamic_cast<ADateEdit*>(Child(kValidFrom)))
        r.validFrom = date->GetDateNumber();
    if (auto* date = dynamic_cast<ADateEdit*>(Child(kValidTo)))
        r.validTo = date->GetDateNumber();
    std::string* notes[4] = {&r.note1, &r.note2, &r.note3, &r.note4};
    for (int n = 0; n < 4; ++n) *notes[n] = CutUtf8(TextOf(kNotes[n]), 100);
    r.maxOverCommitment = *commitment;
    r.maxOverExpenditure = *expenditure;
    r.overCredit = Checked(kOverCredit) ? "C" : "D";
    r.externalBudget = Checked(kExternal) ? "Y" : "N";
    r.annualBudget = Checked(kAnnual) ? "Y" : "N";
    r.amountsKind = Checked(kPercent) ? "P" : "A";
    return true;
}

// Returns -1 when storing is not possible now, 20 for rejected input, another server status on
// failure and 0 when stored. New and changed budgets take the same path and differ in the request
// and in where the code comes from.
int AdminBudgetsExpand::Store() {
    if (!ControlUsable(*this, kStore) || record_ == nullptr)
        return -1;
    HideBubbleMessage();
    C0120Record r;
    // Starts from the loaded record, so fields the user cannot edit, such as the opening date,
    // travel back unchanged.
    r.TakeBody(*record_);
    if (!ReadControls(r))
        return 20;
    const bool adding = mode_ == 2;
    const std::string code = adding ? CutUtf8(TextOf(kCode), 50) : entry_.code;
    std::string text;
    if (code.empty()) {
        FormatMessageText(this, text, "BudgetCodeMissing", "");
        GoPosition(kCodePosition, text);
        return 20;
    }
    r.budgetCode = code;
    auto& request = C0120Request::Instance();
    RequestResult out;
    BeginServerWait();
    if (adding)
        request.New(out, Library(), code, &r);
    else
        request.Replace(out, Library(), code, &r);
    EndServerWait();
    // Status 20 names a field: the error number is a position from the constructor's table. Other
    // failures get the general message.
    if (out.status == 20) {
        // What was read is shown again as the record holds it, then the rejected field.
        record_->TakeBody(r);
        Display();
        GoPosition(out.errorNumber, out.errorText);
        return out.status;
    }
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return out.status;
    }
    record_->TakeBody(r);
    // Set before the list is told, because ShowBudget leads back into Show of this form.
    mode_ = 1;
    // An added budget is searched by its code in mode "1", so it appears in the list whatever mode
    // was chosen before. A changed one passes an empty text, which rereads its line in place.
    if (list_ != nullptr)
        list_->ShowBudget(adding ? code.c_str() : "", adding ? "1" : list_->ModeCode());
    return 0;
}

void AdminBudgetsExpand::OnCancel() {
    if (!ControlUsable(*this, win::cmd::Cancel))
        return;
    // Cancelling a change loads the budget from the server again, which drops the edits.
    if (mode_ == 1) {
        Show(entry_);
        ActivatePane(*this, 1);
        return;
    }
    mode_ = 1;
    // Unlocks the list and shows its selected budget again. That call enables the screens of the
    // budget, so the remembered tab is selected after it.
    if (list_ != nullptr)
        list_->ShowBudget(nullptr, "1");
    if (AScreenTabCtrl* tabs = ScreenTabs())
        tabs->SelectTab(rememberedScreen_);
    ShowScreen(rememberedScreen_);
    OnScreenChanged(rememberedScreen_);
}

// Opens the budget list at the present parent. A result other than 1 leaves the field alone; of
// the values handed back, the code is the one used.
void AdminBudgetsExpand::PickParent() {
    std::string code = CutUtf8(TextOf(kParent), 50), subLibrary, second;
    if (RunBudgetListDlg(this, Library(), 0, 0, &code, &subLibrary, &second) != 1)
        return;
    SetTextOf(kParent, CutUtf8(code, 50));
    // Announces the change, because the text was set by code and not typed.
    Send(win::msg::ValueChanged, kParent, 0);
}

// Reads the balance of the current entry in the mode BalanceMode gives. A failure empties the
// browser, so the figures of another budget do not stay beside this one.
void AdminBudgetsExpand::ShowBalance() {
    auto* browser = dynamic_cast<ATabBrowser*>(Child(kBalance));
    auto& page = requests::C0115Request::Instance();
    RequestResult out;
    BeginServerWait();
    page.Html(out, Library(), entry_.code, BalanceMode());
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        if (browser != nullptr)
            browser->SetHtmlText("");
        return;
    }
    if (browser != nullptr)
        browser->SetHtmlText(page.Page());
}

void AdminBudgetsExpand::PrintBalance() {
    if (!ControlUsable(*this, kBalancePrint))
        return;
    PrintManager* manager = GetPrintManager();
    requests::PrintoutParams params;
    if (manager != nullptr) {
        manager->LoadPrintoutParams("BudgetInfo");
        params = manager->RequestParams();
    }
    // The server builds the printout as a file and names it in the answer; the print manager then
    // prints that file by name.
    auto& request = C0130Request::Instance();
    RequestResult out;
    BeginServerWait();
    request.Execute(out, Library(), entry_.code, BalanceMode(), params);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    if (manager != nullptr)
        manager->PrintServerFile(Library(), TrimBlanks(request.PrintoutFile()), 0);
}

// Loads the transactions of the current budget for the checked kinds. clearOnFailure decides
// whether a failed read also clears the form; callers that come from a finished action pass false
// to keep the budget on show.
int AdminBudgetsExpand::ListTransactions(bool clearOnFailure) {
    auto* kinds = dynamic_cast<AExp_ListCtrl*>(Child(kKinds));
    auto& request = C0126Request::Instance();
    request.SetInput(Library(), entry_.code, kinds != nullptr ? kinds->GetCheckedCodes(100) : std::string());
    const int status = search::LoadFirstPage(*this, request, true);
    if (status != 0) {
        if (clearOnFailure)
            Clear();
        return status;
    }
    // The first page is loaded, but the list is given the total as its length, with placeholders
    // for lines still to come.
    search::ShowLoadedList(Transactions(), request, search::ListFill::kPlaceholders,
                           static_cast<int>(request.Total()));
    // Nothing to print in an empty list.
    EnableChild(*this, kTrPrint, Transactions().LineCount() > 0);
    return 0;
}

void AdminBudgetsExpand::PrintTransactions() {
    if (!ControlUsable(*this, kTrPrint))
        return;
    PrintManager* manager = GetPrintManager();
    requests::PrintoutParams params;
    if (manager != nullptr) {
        manager->LoadPrintoutParams("Transactions");
        params = manager->RequestParams();
    }
    auto& request = C0128Request::Instance();
    RequestResult out;
    BeginServerWait();
    // Prints with the filter of the last listing, not with the boxes as they are now. If a kind is
    // checked without listing again, the printout still matches the lines on screen.
    request.Execute(out, Library(), entry_.code, C0126Request::Instance().GetFilter(), params);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    if (manager != nullptr)
        manager->PrintServerFile(Library(), TrimBlanks(request.PrintoutFile()), 0);
}

// Holds the function that runs the allocation dialog, empty until it is assigned through this
// reference. OnInitialUpdate looks at it once to enable the add button, so it has to be assigned
// before the form first appears.
TransactionAllocateRunner& TransactionAllocate() {
    static TransactionAllocateRunner runner;
    return runner;
}

void AdminBudgetsExpand::AddTransaction() {
    if (!ControlUsable(*this, kTrAdd) || !TransactionAllocate())
        return;
    // A transaction added there changes the list and the balance; a list that cannot be
    // read again says so and leaves the budget shown.
    if (TransactionAllocate()(this, Library(), entry_.code) == 1)
        ListTransactions(false);
    // Read again whatever the dialog returned, unlike the list, which is reloaded for a result of
    // 1.
    ShowBalance();
}

void AdminBudgetsExpand::TransferFromBudget() {
    if (!ControlUsable(*this, kTrTransfer) || record_ == nullptr)
        return;
    // Asked here because the dialog does not check its source again; an answer other than 1 ends
    // the action.
    if (TrimBlanks(record_->budgetStatus) != "AC" && ShowMessage(this, "BudgetNotActive", "") != 1)
        return;
    RunBudgetTransferDlg(this, entry_.code);
    auto& budget = C0120Request::Instance();
    RequestResult out;
    BeginServerWait();
    // Read again whether or not the dialog moved an amount, as its result is not looked at. The
    // shared request may by now hold the other budget of the transfer.
    budget.Get(out, Library(), entry_.code);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
    } else {
        // Store builds on record_, so it must be as new as the server's record. Display is not
        // called, and the fields keep what they show; after a failed read the old record stays.
        record_ = budget.OwnCopy();
        record_->budgetCode = entry_.code;
    }
    ListTransactions(false);
    ShowBalance();
}

// Saves the order units apart from the budget record. Returns -1 when the button is off or the
// units were not read completely, since replacing them would then drop the rest.
int AdminBudgetsExpand::StoreOrderUnits() {
    if (!ControlUsable(*this, kRecordUpdate) || !orderUnitsComplete_)
        return -1;
    auto& request = requests::C0145Request::Instance();
    auto* units = dynamic_cast<AExp_ListCtrl*>(Child(kOrderUnits));
    // The checked codes go straight into the shared request's record, which is what Replace sends.
    auto& codes = request.GetRecord().codes;
    // More order units than the record holds would be lost at the next save.
    if (!SplitCodeSlots(units != nullptr ? units->GetCheckedCodes() : std::string(), codes, kMaxOrderUnits)) {
        ShowMessage(this, "TooManyOrderUnits", "");
        return 20;
    }
    RequestResult out;
    BeginServerWait();
    request.Replace(out, 1, entry_.code, Library());
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return out.status;
    }
    // The empty text makes the list reread its line and then show the budget again, so the units
    // on screen are the stored ones.
    if (list_ != nullptr)
        list_->ShowBudget("", list_->ModeCode());
    return 0;
}

}  // namespace vorla::murek
