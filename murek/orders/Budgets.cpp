#include "murek/orders/Budgets.h"

#include <array>

#include "core/BusyIndicator.h"
#include "core/ClientSettings.h"
#include "core/Money.h"
#include "core/TextTable.h"
#include "forms/ADateEdit.h"
#include "forms/AListBox.h"
#include "forms/fields/TextConversions.h"
#include "murek/orders/AcquisitionsSession.h"
#include "murek/orders/ChangingRequests.h"
#include "murek/requests/BudgetRequests.h"
#include "platform/win/Controls.h"
#include "platform/win/Template.h"
#include "requests/PickListServices.h"
#include "search/ServerListRoad.h"
#include "shell/AMDIMainFrame.h"
#include "shell/DeskPagePart.h"
#include "shell/DeskPageSet.h"
#include "BudgetTemplates.h"

namespace vorla::murek {

namespace win = vorla::win;
using requests::C0116Request;
using requests::RequestResult;
using search::ControlUsable;
using search::EnableChild;

namespace {

std::string TrimBlanks(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

constexpr std::string_view kFilterSection = "BudgetListFilter";

void RegisterBudgetTemplates() {
    static const bool done = [] {
        win::Templates().AddSource("murek budget forms", vorla::templates::BudgetTemplates());
        return true;
    }();
    (void)done;
}

std::string SessionLibrary() {
    const AcquisitionsSession* s = GetAcquisitionsSession();
    return s != nullptr ? s->Library() : std::string();
}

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
constexpr std::array<const char*, 5> kModeNames{"List", "Keywords", "Single", "Wildcard", "Group"};

class PagedBudgets : public AdminBudgets, public DeskPagePart {
  public:
    void SetPageSet(TreePageSet* pages) override { SetTreePageSet(pages); }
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
    AddComboBox(kMode);
    AddReturnEdit(kText, 200);
    AddEdit(kSubLibrary, 5);
    AddEdit(kStatus, 2);
    AddEdit(kYear, 4);
    AddCheckBox(kAuthorized);
    for (int id : {kModeLabel, kSubLibraryLabel, kStatusLabel, kYearLabel}) AddStatic(id);
    AddListBox(kList);
    for (int id : {kApply, kClear, kNew, kDuplicate, kDelete}) AddButton(id);
}

AListBox& AdminBudgets::Lines() { return static_cast<AListBox&>(*GetControl(kList, BDLG_ALISTBOX)); }

std::string AdminBudgets::Library() const { return SessionLibrary(); }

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

void AdminBudgets::OnInitialUpdate() {
    const bool first = !IsInitialised();
    ABaseFormView::OnInitialUpdate();
    if (!first)
        return;
    if (auto* combo = dynamic_cast<win::ComboBox*>(Child(kMode))) {
        TextTable* texts = GetTextTable();
        for (std::size_t i = 0; i < kModes.size(); ++i) {
            const std::string key = std::string("Mode") + kModes[i].code;
            combo->AddString(texts != nullptr ? texts->GetControlText("AdminBudgets", "Combo", key, "")
                                              : std::string(kModeNames[i]));
        }
        combo->SetCurSel(0);
    }
}

std::string AdminBudgets::ModeCode() const {
    const auto* combo = dynamic_cast<const win::ComboBox*>(Child(kMode));
    const int index = combo != nullptr ? combo->GetCurSel() : 0;
    return index >= 0 && index < static_cast<int>(kModes.size()) ? kModes[index].code : kModes.front().code;
}

void AdminBudgets::SetModeCode(const std::string& code) {
    const BudgetSearchMode& mode = BudgetSearchModeOf(code);
    if (auto* combo = dynamic_cast<win::ComboBox*>(Child(kMode)))
        combo->SetCurSel(static_cast<int>(&mode - kModes.data()));
}

bool AdminBudgets::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id == kList && code == win::notify::ListSelChange) {
        TakeSelection();
        return true;
    }
    if (id == kList && code == kListWantsMoreAfter) {
        FetchMore();
        return true;
    }
    if (id == kMode && code == win::notify::ComboSelChange) {
        ApplyModeEnabling();
        return true;
    }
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
    const std::string library = Library();
    if (library.empty()) {
        ClearForm();
        return;
    }
    if (library == listedLibrary_)
        return;
    auto& request = C0116Request::Instance();
    const bool noFilter = request.GetSubLibrary().empty() && request.GetYear().empty() &&
                          request.GetStatus().empty() && request.GetAuthorized() != "Y";
    if (TextTable* texts = GetTextTable())
        SetWindowTextAnsi(texts->GetControlText("AdminBudgets", "Static", noFilter ? "Title1" : "Title", ""));
    SetTextOf(kSubLibrary, request.GetSubLibrary());
    SetTextOf(kYear, request.GetYear());
    SetTextOf(kStatus, request.GetStatus());
    if (auto* check = dynamic_cast<win::Button*>(Child(kAuthorized)))
        check->SetCheck(request.GetAuthorized() == "Y" ? 1 : 0);
    Search();
    listedLibrary_ = library;
}

void AdminBudgets::ClearForm() {
    for (int id : {kSubLibrary, kYear, kStatus}) SetTextOf(id, "");
    if (auto* check = dynamic_cast<win::Button*>(Child(kAuthorized)))
        check->SetCheck(0);
    Lines().FreeLines();
    entry_ = {};
    listedLibrary_.clear();
    SetFormEnabled(0);
    if (expand_ != nullptr)
        expand_->Clear();
}

int AdminBudgets::Search() {
    auto& request = C0116Request::Instance();
    const std::string subLibrary = CutUtf8(TextOf(kSubLibrary), 5);
    const std::string year = CutUtf8(TextOf(kYear), 4);
    const std::string status = CutUtf8(TextOf(kStatus), 2);
    const auto* check = dynamic_cast<const win::Button*>(Child(kAuthorized));
    const std::string authorized = check != nullptr && check->GetCheck() != 0 ? "Y" : "N";
    WriteGuiSysSettingWhereFound(kFilterSection, "SubLibrary", subLibrary);
    WriteGuiSysSettingWhereFound(kFilterSection, "Year", year);
    WriteGuiSysSettingWhereFound(kFilterSection, "Status", status);
    WriteGuiSysSettingWhereFound(kFilterSection, "Authorized", authorized);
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
    const std::vector<std::string> lines = request.Entries().All();
    if (!lines.empty())
        list.SetHeaderFormat(lines.front());
    for (std::size_t i = 1; i < lines.size(); ++i) list.AddLine(lines[i]);
    more_ = request.More();
    list.SetListMode(more_ ? 3 : 4);
    if (list.LineCount() > 0)
        list.SetCurSel(0);
    ApplyModeEnabling();
    TakeSelection();
    return 0;
}

int AdminBudgets::FetchMore() {
    if (!more_)
        return 0;
    AListBox& list = Lines();
    const int last = list.LineCount() - 1;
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
    for (std::size_t i = 2; i < lines.size(); ++i) list.AddLine(lines[i]);
    more_ = request.More();
    list.SetListMode(more_ ? 3 : 4);
    return 0;
}

void AdminBudgets::ApplyModeEnabling() {
    const BudgetSearchMode& mode = BudgetSearchModeOf(ModeCode());
    EnableChild(*this, kSubLibrary, mode.subLibrary);
    EnableChild(*this, kAuthorized, mode.subLibrary);
    EnableChild(*this, kYear, mode.yearStatus);
    EnableChild(*this, kStatus, mode.yearStatus);
    EnableChild(*this, kClear, mode.clear);
}

void AdminBudgets::TakeSelection() {
    AListBox& list = Lines();
    const int index = list.GetCurSel();
    std::string text;
    if (index >= 0)
        list.GetLineText(text, index);
    entry_ = index >= 0 ? ParseBudgetEntry(text) : BudgetEntry{};
    const bool usable = index >= 0 && entry_.SingleBudget();
    EnableChild(*this, kApply, true);
    EnableChild(*this, kNew, true);
    EnableChild(*this, kDuplicate, usable);
    EnableChild(*this, kDelete, usable);
    if (expand_ != nullptr)
        expand_->Show(entry_);
}

void AdminBudgets::OnClear() {
    for (int id : {kSubLibrary, kYear, kStatus}) SetTextOf(id, "");
    if (auto* check = dynamic_cast<win::Button*>(Child(kAuthorized)))
        check->SetCheck(0);
    Search();
}

void AdminBudgets::OnNew() {
    if (expand_ != nullptr && expand_->New())
        SetFormEnabled(0);
}

void AdminBudgets::OnDuplicate() {
    if (!ControlUsable(*this, kDuplicate))
        return;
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
    C0120Request::Instance().Delete(out, Library(), entry_.code);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    AListBox& list = Lines();
    const int index = list.GetCurSel();
    if (index >= 0)
        list.DeleteLine(index);
    if (list.LineCount() > 0)
        list.SetCurSel(index > 0 ? index - 1 : 0);
    TakeSelection();
}

void AdminBudgets::ShowBudget(const char* text, const std::string& mode) {
    SetFormEnabled(1);
    ActivatePane(*this, 0);
    if (text == nullptr) {
        if (win::Window* list = Child(kList))
            list->SetFocus();
    } else if (*text != '\0') {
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
        if (out.status == 0 && lines.size() > 1 && index >= 0) {
            list.DeleteLine(index);
            list.InsertLine(lines[1], index);
            list.SetCurSel(index);
        }
    }
    TakeSelection();
}

void AdminBudgets::ShowBalanceScreen() {
    if (win::Window* list = Child(kList))
        list->SetFocus();
}

// --- AdminBudgetsExpand ---------------------------------------------------------------------------

AdminBudgetsExpand::AdminBudgetsExpand()
    : ABaseFormView("AdminBudgetsExpand", (RegisterBudgetTemplates(), kTemplate)) {
    AddTabCtrl(kTabs, 1);
    AddEdit(kCode, 50);
    AddEdit(kName, 60);
    AddEdit(kParent, 50);
    AddEdit(kType, 5);
    AddEdit(kStatus, 2);
    AddEdit(kDepartment, 20);
    AddDateEdit(kValidFrom);
    AddDateEdit(kValidTo);
    AddEdit(kOverCommitment, 16);
    AddEdit(kOverExpenditure, 16);
    AddEdit(kNote, 100);
    for (int id = 6990; id <= 7000; ++id) AddStatic(id);
    AddButton(kStore);
    AddButton(win::cmd::Cancel);
    SetControlPosition(kCode, kCodePosition);
    SetControlPosition(kOverCommitment, kOverCommitmentPosition);
    SetControlPosition(kOverExpenditure, kOverExpenditurePosition);
}

AdminBudgetsExpand::~AdminBudgetsExpand() = default;

std::string AdminBudgetsExpand::Library() const { return SessionLibrary(); }

std::string AdminBudgetsExpand::TextOf(int id) const {
    const win::Window* child = Child(id);
    return child != nullptr ? TrimBlanks(child->Text()) : std::string();
}

void AdminBudgetsExpand::SetTextOf(int id, const std::string& text) {
    if (win::Window* child = Child(id))
        child->SetText(text);
}

void AdminBudgetsExpand::AddToResizer() {
    Resizer().AddControl(Child(kTabs), 15, kTabs);
    for (int id : {int(kStore), int(win::cmd::Cancel)}) Resizer().AddControl(Child(id), 6, id);
}

void AdminBudgetsExpand::OnInitialUpdate() {
    const bool first = !IsInitialised();
    ABaseFormView::OnInitialUpdate();
    if (first)
        EnableEditing(false);
}

bool AdminBudgetsExpand::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (code == win::notify::Clicked) {
        if (id == kStore) {
            Store();
            return true;
        }
        if (id == win::cmd::Cancel) {
            OnCancel();
            return true;
        }
    }
    return ABaseFormView::OnCommand(id, code, control, result);
}

void AdminBudgetsExpand::EnableEditing(bool on) {
    EnableChild(*this, kCode, on && newRecord_);
    EnableChild(*this, kStore, on);
    EnableChild(*this, win::cmd::Cancel, newRecord_);
}

void AdminBudgetsExpand::Fill() {
    const C0120Record empty;
    const C0120Record& r = record_ != nullptr ? *record_ : empty;
    SetTextOf(kCode, newRecord_ ? std::string() : r.budgetCode);
    SetTextOf(kName, r.budgetName);
    SetTextOf(kParent, r.parentBudgetCode);
    SetTextOf(kType, r.budgetType);
    SetTextOf(kStatus, r.budgetStatus);
    SetTextOf(kDepartment, r.department);
    if (auto* date = dynamic_cast<ADateEdit*>(Child(kValidFrom)))
        date->SetDateField(r.validFrom);
    if (auto* date = dynamic_cast<ADateEdit*>(Child(kValidTo)))
        date->SetDateField(r.validTo);
    SetTextOf(kOverCommitment, r.maxOverCommitment.Format());
    SetTextOf(kOverExpenditure, r.maxOverExpenditure.Format());
    SetTextOf(kNote, r.note1);
}

void AdminBudgetsExpand::Clear() {
    record_.reset();
    newRecord_ = false;
    Fill();
    EnableEditing(false);
}

void AdminBudgetsExpand::Show(const BudgetEntry& entry) {
    newRecord_ = false;
    if (entry.code.empty() || !entry.SingleBudget()) {
        Clear();
        return;
    }
    auto& request = C0120Request::Instance();
    RequestResult out;
    BeginServerWait();
    request.Get(out, Library(), entry.code);
    EndServerWait();
    if (out.status != 0) {
        Clear();
        ShowRequestError(this, out, true);
        return;
    }
    record_ = request.OwnCopy();
    // The record is the one asked for, whatever the reply's key field says.
    record_->budgetCode = entry.code;
    Fill();
    EnableEditing(true);
}

bool AdminBudgetsExpand::New() {
    record_ = std::make_unique<C0120Record>();
    record_->overCredit = "D";
    record_->amountsKind = "A";
    record_->externalBudget = "N";
    record_->annualBudget = "N";
    newRecord_ = true;
    Fill();
    EnableEditing(true);
    ActivatePane(*this, 1);
    return true;
}

bool AdminBudgetsExpand::Duplicate(const BudgetEntry& entry) {
    Show(entry);
    if (record_ == nullptr)
        return false;
    newRecord_ = true;
    Fill();
    EnableEditing(true);
    ActivatePane(*this, 1);
    return true;
}

int AdminBudgetsExpand::Store() {
    if (!ControlUsable(*this, kStore) || record_ == nullptr)
        return -1;
    HideBubbleMessage();
    // Amounts are taken exactly; text that is no amount is refused at its field.
    const std::optional<vorla::Money> overCommitment = vorla::Money::Parse(TextOf(kOverCommitment));
    const std::optional<vorla::Money> overExpenditure = vorla::Money::Parse(TextOf(kOverExpenditure));
    std::string text;
    if (!overCommitment || overCommitment->Hundredths() < 0) {
        FormatMessageText(this, text, "AmountNotValid", "");
        GoPosition(kOverCommitmentPosition, text);
        return 20;
    }
    if (!overExpenditure || overExpenditure->Hundredths() < 0) {
        FormatMessageText(this, text, "AmountNotValid", "");
        GoPosition(kOverExpenditurePosition, text);
        return 20;
    }
    C0120Record r;
    r.TakeBody(*record_);
    if (newRecord_)
        r.budgetCode = CutUtf8(TextOf(kCode), 50);
    if (r.budgetCode.empty()) {
        FormatMessageText(this, text, "BudgetCodeMissing", "");
        GoPosition(kCodePosition, text);
        return 20;
    }
    r.budgetName = CutUtf8(TextOf(kName), 60);
    r.parentBudgetCode = CutUtf8(TextOf(kParent), 50);
    r.budgetType = CutUtf8(TextOf(kType), 5);
    r.budgetStatus = CutUtf8(TextOf(kStatus), 2);
    r.department = CutUtf8(TextOf(kDepartment), 20);
    if (auto* date = dynamic_cast<ADateEdit*>(Child(kValidFrom)))
        r.validFrom = date->GetDateNumber();
    if (auto* date = dynamic_cast<ADateEdit*>(Child(kValidTo)))
        r.validTo = date->GetDateNumber();
    r.maxOverCommitment = *overCommitment;
    r.maxOverExpenditure = *overExpenditure;
    r.note1 = CutUtf8(TextOf(kNote), 100);

    auto& request = C0120Request::Instance();
    const bool adding = newRecord_;
    RequestResult out;
    BeginServerWait();
    if (adding)
        request.New(out, Library(), r.budgetCode, &r);
    else
        request.Replace(out, Library(), r.budgetCode, &r);
    EndServerWait();
    if (out.status == 20) {
        GoPosition(out.errorNumber, out.errorText);
        return out.status;
    }
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return out.status;
    }
    record_->TakeBody(r);
    newRecord_ = false;
    EnableEditing(true);
    if (list_ != nullptr)
        list_->ShowBudget(adding ? r.budgetCode.c_str() : "", adding ? "3" : list_->ModeCode());
    return 0;
}

void AdminBudgetsExpand::OnCancel() {
    if (!newRecord_)
        return;
    newRecord_ = false;
    if (list_ != nullptr)
        list_->ShowBudget(nullptr, "");
}

}  // namespace vorla::murek
