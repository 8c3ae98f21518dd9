// The pick list of acquisitions budgets.
#include "picklists/BudgetListDlg.h"

#include "core/BusyIndicator.h"
#include "core/ClientListLineParsers.h"
#include "core/ClientSettings.h"
#include "core/TextTable.h"
#include "forms/AListBox.h"
#include "picklists/KeyWordsListDlg.h"
#include "picklists/MessageDialogs.h"
#include "picklists/PickListRunner.h"
#include "picklists/PickListText.h"
#include "platform/win/Controls.h"
#include "platform/win/FormsSupport.h"
#include "requests/PickListServices.h"
#include "requests/SessionServices.h"

namespace win = vorla::win;
namespace cmd = vorla::win::cmd;
using vorla::requests::C0115Request;
using vorla::requests::C0116Request;
using vorla::requests::C0151Request;
using vorla::requests::RequestResult;

namespace {
constexpr int kCodeEditTemplate = 1011;
constexpr std::size_t kCodeWidth = 50;

TextDisplayRunner& TextDisplay() {
    static TextDisplayRunner runner;
    return runner;
}

std::string GuiSys(std::string_view key, int width, std::string_view fallback = "") {
    std::string value;
    ReadCommonGuiSysSetting("BudgetListFilter", key, fallback, value, width + 2, 1, 0);
    return static_cast<int>(value.size()) > width ? std::string(fallback) : value;
}

void EnableItem(ABaseDialog& d, int id, bool on) {
    if (win::Window* w = d.Item(id))
        w->Enable(on);
}

picklists::ListPage PageOfRequest() {
    const auto& request = C0116Request::Instance();
    return {request.Entries().All(), request.More(), false};
}
}  // namespace

BudgetListLine ParseBudgetListLine(std::string_view text) {
    BudgetLine line;
    ParseBudgetLine(line, std::string(text).c_str());
    return {picklists::TrimRight(line.text0), picklists::TrimRight(line.text50),
            picklists::TrimRight(line.text55)};
}

void SetTextDisplayRunner(TextDisplayRunner runner) {
    TextDisplay() = std::move(runner);
}

const win::MessageMap& BudgetListDlg::ClassMessageMap() {
    static const win::MessageMap map{
        &ABaseDialog::ClassMessageMap(),
        {
            win::MapControl(win::notify::ValueTaken, kBudgetListStart, &BudgetListDlg::OnStartPoint),
            win::MapControl(kListWantsMoreAfter, kBudgetList, &BudgetListDlg::OnMoreAfter),
            win::MapControl(win::notify::ListDblClick, kBudgetList, &BudgetListDlg::OnDoubleClick),
            win::MapCommand(kBudgetListBalance, &BudgetListDlg::OnBalance),
            win::MapCommand(kBudgetListFilter, &BudgetListDlg::OnFilter),
            win::MapCommand(kBudgetListKeyWords, &BudgetListDlg::OnKeyWords),
        }};
    return map;
}

BudgetListDlg::BudgetListDlg(win::Window* parent, std::string_view library, int, int, std::string* outCode,
                             std::string* outSubLibrary, std::string* outCode2, bool applySavedFilter,
                             int& result)
    : ABaseDialog(parent, "BudgetList", (RegisterPickListTemplates(), kBudgetListTemplate)),
      library_(library),
      outCode_(outCode),
      outSubLibrary_(outSubLibrary),
      outCode2_(outCode2),
      filtered_(applySavedFilter) {
    result = 0;
    AddReturnEdit(kBudgetListStart, static_cast<int>(kCodeWidth));
    AddStatic(kBudgetListStartLabel);
    AddListBox(kBudgetList, false, true);
    for (int id : {static_cast<int>(cmd::Ok), kBudgetListBalance, kBudgetListFilter, kBudgetListKeyWords,
                   static_cast<int>(cmd::Cancel), static_cast<int>(cmd::Help)}) {
        AddButton(id);
    }
    if (filtered_) {
        BudgetListFilterDlg filter(parent, library_);  // sets the saved filter
    } else {
        auto& request = C0116Request::Instance();
        request.SetSubLibrary("");
        request.SetStatus("");
        request.SetYear("");
        request.SetAuthorized("N");
    }
    picklists::PagedListDescription description;
    // A further page starts at the last budget again, which the engine skips.
    description.fetch = [this](const std::string* boundary, bool, picklists::ListPage& page) {
        RequestResult out;
        const std::string start = boundary != nullptr ? ParseBudgetListLine(*boundary).code : std::string();
        C0116Request::Instance().List(out, library_, start);
        if (out.status == 0)
            page = PageOfRequest();
        return out;
    };
    paging_ = std::make_unique<picklists::KeyPagedList>(*this, std::move(description));
}

BudgetListDlg::~BudgetListDlg() = default;

AListBox& BudgetListDlg::List() {
    return *dynamic_cast<AListBox*>(GetControl(kBudgetList, BDLG_ALISTBOX));
}

bool BudgetListDlg::OnInitDialog() {
    using namespace anchor;
    AnchorControl(*this, kBudgetListStartLabel, Left | Top);
    AnchorControl(*this, kBudgetListStart, Left | Right | Top);
    for (int id : {static_cast<int>(cmd::Ok), kBudgetListBalance, kBudgetListFilter, kBudgetListKeyWords}) {
        AnchorControl(*this, id, Right | Top);
    }
    AnchorControl(*this, cmd::Cancel, Right | Bottom);
    AnchorControl(*this, cmd::Help, Right | Bottom);
    AnchorControl(*this, kBudgetList, Left | Right | Top | Bottom);
    AnchorControl(*this, kDivider, Right | Top | Bottom);
    const bool r = ABaseDialog::OnInitDialog();
    {
        const auto cancel = ItemSize(*this, cmd::Cancel);
        win::SetMinimumTrackSize(*this, {5 * cancel.cx, (cancel.cy + 10) * 11});
    }
    SetTitle();
    std::string select;
    if (outCode_ != nullptr) {
        select = outCode_->substr(0, kCodeWidth);
        SetItemText(kBudgetListStart, select);
    }
    if (Refresh(select) != 0)
        EndDialog(picklists::kCancelled);
    return r;
}

void BudgetListDlg::SetTitle() {
    vorla::TextTable* texts = vorla::GetTextTable();
    if (texts == nullptr)
        return;
    std::string key = "Title2";
    if (filtered_) {
        const auto& request = C0116Request::Instance();
        const bool empty = request.GetSubLibrary().empty() && request.GetYear().empty() &&
                           request.GetStatus().empty() && request.GetAuthorized() == "N";
        key = empty ? "Title1" : "Title";
    } else if (win::Window* w = Item(kBudgetListFilter)) {
        w->Show(false);
    }
    SetWindowTextAnsi(texts->GetDialogText(Name(), key, ""));
}

void BudgetListDlg::EnableButtons() {
    const bool any = List().LineCount() > 0;
    EnableItem(*this, cmd::Ok, any);
    EnableItem(*this, kBudgetListBalance, any && TextDisplay() != nullptr);
}

int BudgetListDlg::Refresh(const std::string& select) {
    RequestResult out;
    vorla::BeginServerWait();
    C0116Request::Instance().List(out, library_, ItemText(kBudgetListStart).substr(0, kCodeWidth));
    vorla::EndServerWait();
    if (out.status != 0) {
        vorla::ShowRequestError(this, out, true);
        return out.status;
    }
    AListBox& list = List();
    paging_->Fill(list, PageOfRequest(), true);
    EnableButtons();
    std::string wanted = select;
    wanted.resize(kCodeWidth, ' ');
    for (int i = 0; i < list.LineCount(); ++i) {
        std::string text;
        list.GetLineText(text, i);
        std::string code(picklists::Columns(text, 0, kCodeWidth));
        code.resize(kCodeWidth, ' ');
        if (code == wanted) {
            list.SetCurSel(i);
            return 0;
        }
    }
    if (list.LineCount() > 0)
        list.SetCurSel(0);
    return 0;
}

void BudgetListDlg::OnMoreAfter() {
    paging_->Next(List());
}

void BudgetListDlg::OnOK() {
    if (!ButtonUsable(*this, cmd::Ok))
        return;
    AListBox& list = List();
    std::string text;
    if (list.GetCurSel() < 0 || list.GetLineText(text, list.GetCurSel()) == 0)
        return;
    const BudgetListLine line = ParseBudgetListLine(text);
    picklists::Give(outCode_, line.code);
    picklists::Give(outSubLibrary_, line.subLibrary);
    picklists::Give(outCode2_, line.code2);
    EndDialog(picklists::kAccepted);
}

void BudgetListDlg::OnBalance() {
    if (!ButtonUsable(*this, kBudgetListBalance) || TextDisplay() == nullptr)
        return;
    AListBox& list = List();
    std::string text;
    if (list.GetCurSel() < 0 || list.GetLineText(text, list.GetCurSel()) == 0)
        return;
    RequestResult out;
    vorla::BeginServerWait();
    C0115Request::Instance().Html(out, library_, ParseBudgetListLine(text).code, "BUDGET-NUMBER");
    vorla::EndServerWait();
    if (out.status != 0) {
        vorla::ShowRequestError(this, out, true);
        return;
    }
    TextDisplay()(this, "BudgetBalance", C0115Request::Instance().Page());
}

void BudgetListDlg::OnFilter() {
    if (!ButtonUsable(*this, kBudgetListFilter))
        return;
    BudgetListFilterDlg filter(this, library_);
    if (filter.DoModal() != cmd::Ok)
        return;
    SetItemText(kBudgetListStart, "");
    Refresh("");
    SetTitle();
}

void BudgetListDlg::OnKeyWords() {
    if (!ButtonUsable(*this, kBudgetListKeyWords))
        return;
    std::string code;
    if (RunKeyWordsListDlg(this, library_, &code, nullptr, kKeyWordsBudgets, 0, 1) != picklists::kAccepted)
        return;
    // The found budget comes without the other two values: the caller's earlier ones
    // would belong to another budget.
    picklists::Give(outCode_, code);
    picklists::Give(outSubLibrary_, "");
    picklists::Give(outCode2_, "");
    EndDialog(picklists::kAccepted);
}

// ---------------------------------------------------------------------------------------

const win::MessageMap& BudgetListFilterDlg::ClassMessageMap() {
    static const win::MessageMap map{&ABaseDialog::ClassMessageMap(),
                                     {win::MapCommand(kBudgetFilterClear, &BudgetListFilterDlg::OnClear)}};
    return map;
}

BudgetListFilterDlg::BudgetListFilterDlg(win::Window* parent, std::string_view library)
    : ABaseDialog(parent, "BudgetListFilter", (RegisterPickListTemplates(), kBudgetListFilterTemplate)),
      library_(library) {
    AddExpandEdit(kBudgetFilterSubLibrary, 5, kCodeEditTemplate, library_.c_str(), "ORDER-UNIT",
                  library_.c_str());
    AddExpandEdit(kBudgetFilterStatus, 2, kCodeEditTemplate, library_.c_str(), "BUDGET-STATUS", "");
    AddEdit(kBudgetFilterYear, 4);
    AddCheckBox(kBudgetFilterAuthorized);
    for (int id : {kBudgetFilterSubLibraryLabel, kBudgetFilterStatusLabel, kBudgetFilterYearLabel})
        AddStatic(id);
    for (int id : {static_cast<int>(cmd::Ok), kBudgetFilterClear, static_cast<int>(cmd::Cancel),
                   static_cast<int>(cmd::Help)}) {
        AddButton(id);
    }
    subLibrary_ = GuiSys("SubLibrary", 5);
    year_ = GuiSys("Year", 4);
    status_ = GuiSys("Status", 2);
    authorized_ = GuiSys("Authorized", 1, "N");  // nothing saved: no filter
    auto& request = C0116Request::Instance();
    request.SetSubLibrary(subLibrary_);
    request.SetYear(year_);
    request.SetStatus(status_);
    request.SetAuthorized(authorized_);
}

bool BudgetListFilterDlg::OnInitDialog() {
    const bool r = ABaseDialog::OnInitDialog();
    RequestResult out;
    C0151Request::Instance().Execute(out, library_, "TAB100-BUDGET-PER-ORD-UNIT");  // may fail silently
    SetItemText(kBudgetFilterSubLibrary, subLibrary_);
    SetItemText(kBudgetFilterYear, year_);
    SetItemText(kBudgetFilterStatus, status_);
    if (auto* check = dynamic_cast<win::Button*>(Item(kBudgetFilterAuthorized))) {
        check->SetCheck(!authorized_.empty() && authorized_.front() == 'Y' ? 1 : 0);
    }
    if (out.status == 0 && C0151Request::Instance().Value().starts_with("Y")) {
        for (int id : {kBudgetFilterSubLibrary, kBudgetFilterSubLibraryLabel}) {
            if (win::Window* w = Item(id))
                w->Show(false);
        }
        SetItemText(kBudgetFilterSubLibrary, "");
    }
    return r;
}

void BudgetListFilterDlg::OnOK() {
    subLibrary_ = picklists::TrimRight(ItemText(kBudgetFilterSubLibrary).substr(0, 5));
    year_ = picklists::TrimRight(ItemText(kBudgetFilterYear).substr(0, 4));
    status_ = picklists::TrimRight(ItemText(kBudgetFilterStatus).substr(0, 2));
    auto* check = dynamic_cast<win::Button*>(Item(kBudgetFilterAuthorized));
    authorized_ = check != nullptr && check->GetCheck() == 1 ? "Y" : "N";
    WriteCommonGuiSysSetting("BudgetListFilter", "SubLibrary", subLibrary_);
    WriteCommonGuiSysSetting("BudgetListFilter", "Year", year_);
    WriteCommonGuiSysSetting("BudgetListFilter", "Status", status_);
    WriteCommonGuiSysSetting("BudgetListFilter", "Authorized", authorized_);
    auto& request = C0116Request::Instance();
    request.SetSubLibrary(subLibrary_);
    request.SetYear(year_);
    request.SetStatus(status_);
    request.SetAuthorized(authorized_);
    EndDialog(cmd::Ok);
}

void BudgetListFilterDlg::OnClear() {
    for (int id : {kBudgetFilterSubLibrary, kBudgetFilterYear, kBudgetFilterStatus}) SetItemText(id, "");
    if (auto* check = dynamic_cast<win::Button*>(Item(kBudgetFilterAuthorized)))
        check->SetCheck(0);
    OnOK();
}

int RunBudgetListDlg(win::Window* parent, std::string_view library, int, int, std::string* outCode,
                     std::string* outSubLibrary, std::string* outCode2) {
    int result = 0;
    BudgetListDlg dlg(parent, library, 0, 0, outCode, outSubLibrary, outCode2, true, result);
    if (result != 0)
        return picklists::kCancelled;
    return dlg.DoModal() == picklists::kAccepted ? picklists::kAccepted : picklists::kCancelled;
}
