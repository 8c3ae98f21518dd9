#include "murek/orders/Currencies.h"

#include <cctype>

#include "core/BusyIndicator.h"
#include "core/DateFormatter.h"
#include "core/TextTable.h"
#include "core/WallClock.h"
#include "forms/ADateEdit.h"
#include "forms/AFloatNumberEdit.h"
#include "forms/AListBox.h"
#include "forms/VorlaEdit.h"
#include "forms/fields/TextConversions.h"
#include "murek/orders/AcquisitionsSession.h"
#include "murek/requests/CurrencyRequests.h"
#include "platform/win/Controls.h"
#include "platform/win/Keys.h"
#include "platform/win/Template.h"
#include "search/ServerListRoad.h"
#include "shell/AMDIMainFrame.h"
#include "shell/DeskPageSet.h"
#include "shell/DeskPagePart.h"
#include "CurrencyTemplates.h"

namespace vorla::murek {

namespace win = vorla::win;
using requests::RequestResult;
using search::ControlUsable;
using search::EnableChild;

namespace {

bool Yes(int answer) { return answer == win::cmd::Yes; }

void RegisterCurrencyTemplates() {
    static const bool done = [] {
        win::Templates().AddSource("murek currency forms", vorla::templates::CurrencyTemplates());
        return true;
    }();
    (void)done;
}

long Today() { return DateFormatter::DateNumberOf(vorla::WallClockNow()); }

void ActivatePane(ABaseFormView& form, int pane) {
    if (form.HostedMode() != 0)
        return;
    if (AMDIMainFrame* frame = GetMainFrame())
        frame->ActivateViewPane(true, pane);
}

class PagedCurrency : public Currency, public DeskPagePart {
  public:
    void SetPageSet(TreePageSet* pages) override { SetTreePageSet(pages); }
    void LinkDetail(win::Window* view) override {
        if (auto* form = dynamic_cast<CurrencyExpand*>(view)) {
            SetExpandForm(form);
            form->SetListForm(this);
        }
    }
};

class PagedCurrencyExpand : public CurrencyExpand, public DeskPagePart {
  public:
    void SetPageSet(TreePageSet* pages) override { SetTreePageSet(pages); }
    void LinkList(win::Window* view) override {
        if (auto* list = dynamic_cast<Currency*>(view)) {
            SetListForm(list);
            list->SetExpandForm(this);
        }
    }
};

}  // namespace

void RegisterCurrencyViews() {
    RegisterDeskView("CurrencyList", DeskViewMaker<PagedCurrency>());
    RegisterDeskView("CurrencyExpand", DeskViewMaker<PagedCurrencyExpand>());
}

CurrencyEntry ParseCurrencyEntry(std::string_view line) {
    CurrencyEntry entry;
    if (line.size() < 79)
        return entry;
    entry.code = search::KeyText(line, 0, 3);
    entry.date = search::KeyNumber(line, 3, 8);
    entry.units = search::KeyNumber(line, 11, 6);
    entry.name = search::KeyText(line, 17, 50);
    const std::string digits(line.substr(67, 12));
    bool allDigits = true;
    for (char c : digits) allDigits = allDigits && std::isdigit(static_cast<unsigned char>(c)) != 0;
    // Digits that are not digits are no ratio: shown blank, never sent back.
    entry.ratio = allDigits ? vorla::Rate::FromMillionths(std::stoll(digits)) : vorla::Rate{};
    return entry;
}

// --- Currency ------------------------------------------------------------------------------------

Currency::Currency() : ABaseFormView("Currency", (RegisterCurrencyTemplates(), kTemplate)) {
    AddTabCtrl(kTabs, 1);
    AddStatic(6014);
    AddDateEdit(kDate);
    AddButton(kGo);
    AddStatic(kTitle);
    AddListBox(kList);
    for (int id : {kAddRatio, kDeleteRatio, kAddCurrency, kDeleteCurrency}) AddButton(id);
}

AListBox& Currency::Lines() { return static_cast<AListBox&>(*GetControl(kList, BDLG_ALISTBOX)); }

std::string Currency::Library() const {
    const AcquisitionsSession* s = GetAcquisitionsSession();
    return s != nullptr ? s->Library() : std::string();
}

void Currency::AddToResizer() {
    for (int id : {kTabs, kList}) Resizer().AddControl(Child(id), 15, id);
    Resizer().AddControl(Child(kTitle), 7, kTitle);
    for (int id : {kAddRatio, kDeleteRatio, kAddCurrency, kDeleteCurrency}) Resizer().AddControl(Child(id), 6, id);
    for (int id : {6014, int(kDate), int(kGo)}) Resizer().AddControl(Child(id), 5, id);
}

void Currency::OnInitialUpdate() {
    const bool first = !IsInitialised();
    ABaseFormView::OnInitialUpdate();
    if (first)
        listDate_ = Today();
}

void Currency::UpdateScreenTitles() {
    TextTable* texts = GetTextTable();
    win::Window* title = Child(kTitle);
    if (texts == nullptr || title == nullptr)
        return;
    const std::string format = texts->GetControlText("Currency", "Static", "CurrencyTitle", "s");
    std::string date;
    if (DateFormatter* dates = GetDateFormatter(); dates != nullptr && replyDate_ != 0)
        date = dates->FormatDateNumber(replyDate_);
    title->SetText(FormatWithArgs(format, {date}, 200));
}

bool Currency::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id == kList && code == win::notify::ListSelChange) {
        TakeSelection();
        return true;
    }
    if (code == win::notify::Clicked || (id == kDate && code == win::notify::ValueTaken)) {
        switch (id) {
        case kGo:
        case kDate: ListForTypedDate(); return true;
        case kAddRatio: OnAddRatio(); return true;
        case kAddCurrency: OnAddCurrency(); return true;
        case kDeleteRatio: OnDeleteRatio(); return true;
        case kDeleteCurrency: OnDeleteCurrency(); return true;
        default: break;
        }
    }
    return ABaseFormView::OnCommand(id, code, control, result);
}

bool Currency::PreTranslateMessage(win::Message& message) {
    if (message.id == win::msg::KeyDown && message.wParam == win::vk::Return && IsFormEnabled() != 0) {
        ListForTypedDate();
        return true;
    }
    return ABaseFormView::PreTranslateMessage(message);
}

void Currency::ListForTypedDate() {
    auto* date = dynamic_cast<ADateEdit*>(Child(kDate));
    listDate_ = date != nullptr ? date->GetDateNumber() : listDate_;
    ListAndShowFirst();
}

int Currency::ListAndShowFirst() {
    if (const int status = List(); status != 0)
        return status;
    if (Lines().LineCount() > 0)
        Lines().SetCurSel(0);
    TakeSelection();
    UpdateScreenTitles();
    return 0;
}

int Currency::List() {
    auto& request = C0118Request::Instance();
    RequestResult out;
    HideBubbleMessage();
    BeginServerWait();
    request.Execute(out, Library(), listDate_);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return out.status;
    }
    replyDate_ = request.RateDate();
    AListBox& list = Lines();
    list.FreeLines();
    const std::vector<std::string> lines = request.Entries().All();
    if (!lines.empty())
        list.SetHeaderFormat(lines.front());
    for (std::size_t i = 1; i < lines.size(); ++i) list.AddLine(lines[i]);
    return 0;
}

void Currency::RefreshForm() {
    SetFormEnabled(1);
    if (HostedMode() == 0)
        SendToNavigationView({}, {}, 1);
    const std::string library = Library();
    if (library.empty()) {
        Lines().FreeLines();
        listedLibrary_.clear();
        SetFormEnabled(0);
        if (expand_ != nullptr)
            expand_->Clear();
        return;
    }
    if (library == listedLibrary_)
        return;
    if (auto* date = dynamic_cast<ADateEdit*>(Child(kDate)))
        date->SetDateField(listDate_);
    if (ListAndShowFirst() != 0)
        return;
    listedLibrary_ = library;
}

void Currency::ShowCurrency(const char* code, long date) {
    SetFormEnabled(1);
    ActivatePane(*this, 0);
    AListBox& list = Lines();
    if (code != nullptr && *code == '\0') {
        list.SetFocus();
        TakeSelection();
        return;
    }
    if (date != 0) {
        listDate_ = date;
        if (auto* edit = dynamic_cast<ADateEdit*>(Child(kDate)))
            edit->SetDateField(date);
    }
    const int remembered = list.GetCurSel();
    if (List() != 0)
        return;
    if (code != nullptr) {
        for (int i = 0; i < list.LineCount(); ++i) {
            std::string text;
            list.GetLineText(text, i);
            if (ParseCurrencyEntry(text).code == code) {
                list.SetCurSel(i);
                break;
            }
        }
    } else if (list.LineCount() > 0) {
        list.SetCurSel(remembered >= 0 && remembered < list.LineCount() ? remembered : 0);
    }
    TakeSelection();
    UpdateScreenTitles();
}

void Currency::TakeSelection() {
    AListBox& list = Lines();
    const int index = list.GetCurSel();
    std::string text;
    if (index >= 0)
        list.GetLineText(text, index);
    entry_ = index >= 0 ? ParseCurrencyEntry(text) : CurrencyEntry{};
    EnableChild(*this, kAddCurrency, true);
    for (int id : {kAddRatio, kDeleteRatio, kDeleteCurrency}) EnableChild(*this, id, index >= 0);
    if (list.LineCount() > 0 && index < 0)
        return;
    EnableChild(*this, kDeleteRatio, index >= 0 && entry_.date != 0);
    if (expand_ != nullptr)
        expand_->Show(entry_);
}

void Currency::OnAddRatio() {
    if (!ControlUsable(*this, kAddRatio) || expand_ == nullptr)
        return;
    if (expand_->NewRatio() == 1)
        SetFormEnabled(0);
}

void Currency::OnAddCurrency() {
    if (!ControlUsable(*this, kAddCurrency) || expand_ == nullptr)
        return;
    if (expand_->NewCurrency() == 1)
        SetFormEnabled(0);
}

void Currency::OnDeleteRatio() {
    if (!ControlUsable(*this, kDeleteRatio))
        return;
    if (!Yes(ShowMessageAnswer(this, "DeleteRatioConfirm", "")))
        return;
    RequestResult out;
    BeginServerWait();
    C0119Request::Instance().DeleteR(out, Library(), entry_.code, entry_.date);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    ShowCurrency(nullptr, 0);
}

void Currency::OnDeleteCurrency() {
    if (!ControlUsable(*this, kDeleteCurrency))
        return;
    if (!Yes(ShowMessageAnswer(this, "DeleteCurrConfirm", "")))
        return;
    RequestResult out;
    BeginServerWait();
    C0119Request::Instance().DeleteC(out, Library(), entry_.code);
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

// --- CurrencyExpand ------------------------------------------------------------------------------

CurrencyExpand::CurrencyExpand() : ABaseFormView("CurrencyExpand", (RegisterCurrencyTemplates(), kTemplate)) {
    AddTabCtrl(kTabs, 2);
    AddEdit(kCodeR, 3);
    AddEdit(kNameR, 50);
    AddEdit(kUnitsR, 6);
    AddDateEdit(kDateR);
    AddFloatEdit(kRatio, 6, 6);
    AddEdit(kCodeC, 3);
    AddEdit(kNameC, 50);
    AddEdit(kUnitsC, 6);
    for (int id = 6971; id <= 6978; ++id) AddStatic(id);
    for (int id : {kModifyR, kModifyC, int(win::cmd::Cancel)}) AddButton(id);
    SetControlPosition(kDateR, 1);
    SetControlPosition(kRatio, kRatioPosition);
    SetControlPosition(kCodeC, 3);
    SetControlPosition(kNameC, 4);
    SetControlPosition(kUnitsC, kUnitsPosition);
    AddButtonLink(0, kModifyR, win::cmd::Cancel);
    AddButtonLink(1, kModifyC, win::cmd::Cancel);
    SetUpdateAddTexts(kModifyR);
    SetUpdateAddTexts(kModifyC);
}

std::string CurrencyExpand::Library() const { return list_ != nullptr ? list_->Library() : std::string(); }

std::string CurrencyExpand::TextOf(int id) const {
    const win::Window* w = Child(id);
    return w != nullptr ? w->Text() : std::string();
}

void CurrencyExpand::SetTextOf(int id, const std::string& text) {
    if (win::Window* w = Child(id))
        w->SetText(text);
}

void CurrencyExpand::AddToResizer() {
    Resizer().AddControl(Child(kTabs), 7, kTabs);
    for (int id : {kModifyR, kModifyC, int(win::cmd::Cancel)}) Resizer().AddControl(Child(id), 6, id);
    for (const FormControlRecord& r : ControlRecords())
        if (!Resizer().HasControlId(r.controlId))
            Resizer().AddControl(Child(r.controlId), 5, r.controlId);
}

void CurrencyExpand::OnInitialUpdate() {
    const bool first = !IsInitialised();
    ABaseFormView::OnInitialUpdate();
    if (!first)
        return;
    SetControlScreen(kTabs, form_screen::kEvery);
    for (int id : {kCodeR, kNameR, kUnitsR, kDateR, kRatio, kModifyR, 6971, 6972, 6973, 6974, 6975})
        SetControlScreen(id, 0);
    for (int id : {kCodeC, kNameC, kUnitsC, kModifyC, 6976, 6977, 6978}) SetControlScreen(id, 1);
    SetControlScreen(win::cmd::Cancel, form_screen::kEvery);
    for (const FormControlRecord r : ControlRecords())
        if (r.position > 0)
            SetControlPosition(r.controlId, r.position);
    ShowScreen(FirstScreen());
    if (AScreenTabCtrl* tabs = ScreenTabs())
        tabs->SelectTab(FirstScreen());
}

bool CurrencyExpand::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (code == win::notify::Clicked) {
        switch (id) {
        case kModifyR: OnModifyR(); return true;
        case kModifyC: OnModifyC(); return true;
        case win::cmd::Cancel: OnCancel(); return true;
        default: break;
        }
    }
    return ABaseFormView::OnCommand(id, code, control, result);
}

void CurrencyExpand::Show(const CurrencyEntry& entry) {
    SetFormEnabled(1);
    entry_ = entry;
    newRatio_ = newCurrency_ = false;
    SetButtonLinksEnabled(0);
    ShowModeText(0);
    if (AScreenTabCtrl* tabs = ScreenTabs()) {
        tabs->SetTabParam(0, 1);
        tabs->SetTabParam(1, 1);
    }
    SetTextOf(kCodeR, entry.code);
    SetTextOf(kNameR, entry.name);
    SetTextOf(kUnitsR, std::to_string(entry.units));
    if (auto* date = dynamic_cast<ADateEdit*>(Child(kDateR))) {
        date->SetDateField(entry.date);
        date->SetReadOnly(true);
    }
    if (auto* ratio = dynamic_cast<AFloatNumberEdit*>(Child(kRatio)))
        ratio->FormatValue(entry.ratio.ToDouble());
    for (int id : {kCodeR, kNameR, kUnitsR, kDateR}) EnableControl(id, false);
    ShowAltText1(kModifyR);
    SetTextOf(kCodeC, entry.code);
    SetTextOf(kNameC, entry.name);
    SetTextOf(kUnitsC, std::to_string(entry.units));
    EnableControl(kCodeC, false);
    ShowAltText1(kModifyC);
    ArmButtonLinks();
}

int CurrencyExpand::NewRatio() {
    SetButtonLinksEnabled(1);
    ActivatePane(*this, 1);
    AScreenTabCtrl* tabs = ScreenTabs();
    if (tabs != nullptr) {
        tabs->SetTabParam(0, 1);
        tabs->SetTabParam(1, 0);
        tabs->SaveCurrentTab();
        tabs->SelectTab(0);
    }
    newRatio_ = true;
    ShowModeText(2);
    SetTextOf(kCodeR, entry_.code);
    SetTextOf(kNameR, entry_.name);
    SetTextOf(kUnitsR, std::to_string(entry_.units));
    if (auto* date = dynamic_cast<ADateEdit*>(Child(kDateR))) {
        date->SetDateField(Today());
        date->SetReadOnly(false);
    }
    if (auto* ratio = dynamic_cast<AFloatNumberEdit*>(Child(kRatio)))
        ratio->ClearAndRedraw();
    for (int id : {kCodeR, kNameR, kUnitsR}) EnableControl(id, false);
    EnableControl(kDateR, true);
    if (win::Window* date = Child(kDateR))
        date->SetFocus();
    ShowAltText2(kModifyR);
    return 1;
}

int CurrencyExpand::NewCurrency() {
    entry_ = {};
    SetButtonLinksEnabled(1);
    ActivatePane(*this, 1);
    AScreenTabCtrl* tabs = ScreenTabs();
    if (tabs != nullptr) {
        tabs->SetTabParam(0, 0);
        tabs->SetTabParam(1, 1);
        tabs->SaveCurrentTab();
        tabs->SelectTab(1);
    }
    newCurrency_ = true;
    ShowModeText(2);
    for (int id : {kCodeR, kNameR, kUnitsR}) SetTextOf(id, "");
    if (auto* date = dynamic_cast<ADateEdit*>(Child(kDateR)))
        date->SetDateField(0);
    if (auto* ratio = dynamic_cast<AFloatNumberEdit*>(Child(kRatio)))
        ratio->ClearAndRedraw();
    SetTextOf(kCodeC, "");
    SetTextOf(kNameC, "");
    SetTextOf(kUnitsC, "1");
    ShowAltText2(kModifyC);
    EnableControl(kCodeC, true);
    if (win::Window* code = Child(kCodeC))
        code->SetFocus();
    return 1;
}

void CurrencyExpand::Clear() {
    ShowModeText(0);
    for (int id : {kCodeR, kNameR, kUnitsR, kCodeC, kNameC, kUnitsC}) SetTextOf(id, "");
    if (auto* date = dynamic_cast<ADateEdit*>(Child(kDateR)))
        date->SetDateField(0);
    if (auto* ratio = dynamic_cast<AFloatNumberEdit*>(Child(kRatio)))
        ratio->ClearAndRedraw();
    SetFormEnabled(0);
}

int CurrencyExpand::Finish(RequestResult& out) {
    if (out.status == 20) {
        GoPosition(out.errorNumber, out.errorText);
        return out.status;
    }
    if (out.status != 0)
        ShowRequestError(this, out, true);
    return out.status;
}

void CurrencyExpand::OnModifyR() {
    if (!ControlUsable(*this, kModifyR))
        return;
    HideBubbleMessage();
    auto* edit = dynamic_cast<AFloatNumberEdit*>(Child(kRatio));
    const std::optional<vorla::Rate> ratio = edit != nullptr ? vorla::Rate::Parse(edit->ShownText()) : std::nullopt;
    // A ratio that cannot travel in twelve digits of millionths is refused here.
    if (!ratio || ratio->IsNegative() || !ratio->InWireRange()) {
        std::string text;
        FormatMessageText(this, text, "RatioTooLarge", "");
        GoPosition(kRatioPosition, text);
        return;
    }
    auto* dateEdit = dynamic_cast<ADateEdit*>(Child(kDateR));
    const long date = dateEdit != nullptr ? dateEdit->GetDateNumber() : 0;
    RequestResult out;
    auto& request = C0119Request::Instance();
    BeginServerWait();
    if (newRatio_)
        request.AddR(out, Library(), entry_.code, date, *ratio);
    else
        request.ModifyR(out, Library(), entry_.code, entry_.date, *ratio);
    EndServerWait();
    if (Finish(out) != 0 || list_ == nullptr)
        return;
    const bool added = newRatio_;
    newRatio_ = false;
    list_->ShowCurrency(nullptr, added ? date : 0);
}

void CurrencyExpand::OnModifyC() {
    if (!ControlUsable(*this, kModifyC))
        return;
    HideBubbleMessage();
    const std::string unitsText = CutUtf8(TextOf(kUnitsC), 6);
    bool digits = !unitsText.empty();
    for (char c : unitsText) digits = digits && std::isdigit(static_cast<unsigned char>(c)) != 0;
    if (!digits) {
        std::string text;
        FormatMessageText(this, text, "UnitsNotANumber", "");
        GoPosition(kUnitsPosition, text);
        return;
    }
    const long units = std::stol(unitsText);
    const std::string name = CutUtf8(TextOf(kNameC), 50);
    RequestResult out;
    auto& request = C0119Request::Instance();
    std::string code = entry_.code;
    BeginServerWait();
    if (newCurrency_) {
        code = CutUtf8(TextOf(kCodeC), 3);
        request.AddC(out, Library(), code, name, units);
    } else {
        request.ModifyC(out, Library(), code, name, units);
    }
    EndServerWait();
    if (Finish(out) != 0 || list_ == nullptr)
        return;
    const bool added = newCurrency_;
    newCurrency_ = false;
    list_->ShowCurrency(added ? code.c_str() : nullptr, 0);
}

void CurrencyExpand::OnCancel() {
    if (!ControlUsable(*this, win::cmd::Cancel))
        return;
    if (newRatio_ || newCurrency_) {
        newRatio_ = newCurrency_ = false;
        if (list_ != nullptr)
            list_->ShowCurrency("", 0);
        if (AScreenTabCtrl* tabs = ScreenTabs())
            tabs->RestoreTab();
        return;
    }
    Show(entry_);
    ActivatePane(*this, 1);
}

}  // namespace vorla::murek
