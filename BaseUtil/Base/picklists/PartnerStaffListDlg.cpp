// The interlibrary-loan partner list and the staff user list.
#include "picklists/PartnerStaffListDlg.h"

#include <cctype>

#include "core/BusyIndicator.h"
#include "core/ClientSettings.h"
#include "core/ListLineParsers.h"
#include "core/TextTable.h"
#include "forms/AListBox.h"
#include "forms/WindowPlacement.h"
#include "picklists/KeyWordsListDlg.h"
#include "picklists/MessageDialogs.h"
#include "picklists/PickListRunner.h"
#include "picklists/PickListText.h"
#include "platform/win/Controls.h"
#include "platform/win/FormsSupport.h"
#include "requests/PickListServices.h"
#include "requests/StaffUserServices.h"

namespace win = vorla::win;
namespace cmd = vorla::win::cmd;
using vorla::requests::C0603Request;
using vorla::requests::C0865Request;
using vorla::requests::ListKind;
using vorla::requests::RequestResult;

namespace {
bool IsY(const std::string& value) {
    return value.size() == 1 && std::toupper(static_cast<unsigned char>(value[0])) == 'Y';
}

std::string Setting(bool program, std::string_view section, std::string_view key) {
    std::string value;
    if (program) {
        ReadProgramSetting(section, key, "N", value, 101, 1, 0);
    } else {
        ReadCommonSetting(section, key, "N", value, 101, 1, 0);
    }
    return value;
}

std::string GuiSys(std::string_view section, std::string_view key, std::string_view fallback, int width) {
    std::string value;
    ReadCommonGuiSysSetting(section, key, fallback, value, width + 2, 1, 0);
    return static_cast<int>(value.size()) > width ? std::string(fallback) : value;
}

void EnableItem(ABaseDialog& d, int id, bool on) {
    if (win::Window* w = d.Item(id))
        w->Enable(on);
}

std::string LineText(AListBox& list, int index) {
    std::string text;
    if (index >= 0)
        list.GetLineText(text, index);
    return text;
}
}  // namespace

PartnerListLine ParsePartnerListLine(std::string_view text) {
    PartnerLine line;
    ParsePartnerLine(line, std::string(text).c_str());
    return {picklists::TrimRight(line.text0), picklists::TrimRight(line.text20)};
}

StaffListLine ParseStaffListLine(std::string_view text) {
    return {picklists::Field(text, 0, 10), picklists::Field(text, 10, 150)};
}

// ---------------------------------------------------------------------------------------

const win::MessageMap& PartnerListDlg::ClassMessageMap() {
    static const win::MessageMap map{
        &ABaseDialog::ClassMessageMap(),
        {
            win::MapControl(win::notify::ValueTaken, kPartnerListByName, &PartnerListDlg::OnSort),
            win::MapControl(win::notify::ValueTaken, kPartnerListByCode, &PartnerListDlg::OnSort),
            win::MapControl(win::notify::ValueTaken, kPartnerListStart, &PartnerListDlg::OnStartPoint),
            win::MapControl(kListWantsMoreAfter, kPartnerListSingle, &PartnerListDlg::OnMoreAfter),
            win::MapControl(kListWantsMoreAfter, kPartnerListMulti, &PartnerListDlg::OnMoreAfter),
            win::MapControl(win::notify::ListSelChange, kPartnerListSingle, &PartnerListDlg::OnSelection),
            win::MapControl(win::notify::ListSelChange, kPartnerListMulti, &PartnerListDlg::OnSelection),
            win::MapControl(win::notify::ListDblClick, kPartnerListSingle, &PartnerListDlg::OnDoubleClick),
            win::MapCommand(kPartnerListKeyWords, &PartnerListDlg::OnKeyWords),
        }};
    return map;
}

PartnerListDlg::PartnerListDlg(win::Window* parent, std::string_view library, std::string* outCode,
                               std::string* outName, std::string* outThird, int& result, long filterNumber,
                               bool multiSelect, std::size_t codesCapacity)
    : ABaseDialog(parent, "PartnerList", (RegisterPickListTemplates(), kPartnerListTemplate)),
      library_(library),
      outCode_(outCode),
      outName_(outName),
      outThird_(outThird),
      filterNumber_(filterNumber),
      multi_(multiSelect),
      capacity_(codesCapacity) {
    result = 0;
    AddGroupBox(kPartnerListSortFrame);
    AddRadioButton(kPartnerListByName);
    AddRadioButton(kPartnerListByCode);
    AddStatic(kPartnerListStartLabel);
    AddReturnEdit(kPartnerListStart, 20);
    AddListBox(kPartnerListSingle, false, true);
    AddListBox(kPartnerListMulti, false, true);
    for (int id : {kPartnerListKeyWords, static_cast<int>(cmd::Ok), static_cast<int>(cmd::Cancel),
                   static_cast<int>(cmd::Help)}) {
        AddButton(id);
    }
    saveStart_ = IsY(Setting(true, "PartnerList", "SavePartnerListStartPoint"));
    picklists::PagedListDescription description;
    description.fetch = [this](const std::string* boundary, bool, picklists::ListPage& page) {
        const std::string code = boundary != nullptr ? ParsePartnerListLine(*boundary).code : std::string();
        const ListKind kind = boundary == nullptr
                                  ? (ByName() ? ListKind::Name : ListKind::Code)
                                  : (ByName() ? ListKind::ContinueName : ListKind::ContinueCode);
        RequestResult out = ListFrom(code, static_cast<int>(kind));
        if (out.status == 0) {
            const auto& request = C0865Request::Instance();
            page = {request.Entries().All(), request.More(), false};
        }
        return out;
    };
    description.furtherFrom = 1;  // a further page does not repeat the last line
    paging_ = std::make_unique<picklists::KeyPagedList>(*this, std::move(description));
}

PartnerListDlg::~PartnerListDlg() = default;

AListBox& PartnerListDlg::List() {
    return *dynamic_cast<AListBox*>(
        GetControl(multi_ ? kPartnerListMulti : kPartnerListSingle, BDLG_ALISTBOX));
}

RequestResult PartnerListDlg::ListFrom(const std::string& start, int kind) {
    RequestResult out;
    auto& request = C0865Request::Instance();
    if (filterNumber_ != 0) {
        request.ListForDocument(out, library_, start, kind, filterNumber_);
    } else {
        request.List(out, library_, start, kind);
    }
    return out;
}

bool PartnerListDlg::ByName() const {
    auto* self = const_cast<PartnerListDlg*>(this);
    auto* name = dynamic_cast<win::Button*>(self->Item(kPartnerListByName));
    auto* code = dynamic_cast<win::Button*>(self->Item(kPartnerListByCode));
    return name != nullptr && name->GetCheck() == 1 && (code == nullptr || code->GetCheck() != 1);
}

bool PartnerListDlg::OnInitDialog() {
    using namespace anchor;
    for (int id : {kPartnerListSortFrame, kPartnerListByName, kPartnerListByCode, kPartnerListStartLabel}) {
        AnchorControl(*this, id, Left | Top);
    }
    AnchorControl(*this, kPartnerListStart, Left | Right | Top);
    AnchorControl(*this, kPartnerListKeyWords, Right | Top);
    AnchorControl(*this, cmd::Ok, Right | Top);
    AnchorControl(*this, cmd::Cancel, Right | Bottom);
    AnchorControl(*this, cmd::Help, Right | Bottom);
    AnchorControl(*this, kPartnerListSingle, Left | Right | Top | Bottom);
    AnchorControl(*this, kPartnerListMulti, Left | Right | Top | Bottom);
    AnchorControl(*this, kDivider, Right | Top | Bottom);
    const bool r = ABaseDialog::OnInitDialog();
    if (anchor_)
        MoveBeside(*this, *anchor_);
    {
        const auto cancel = ItemSize(*this, cmd::Cancel);
        win::SetMinimumTrackSize(
            *this, {cancel.cx + 2 * ItemSize(*this, kPartnerListSortFrame).cx + 50, (cancel.cy + 10) * 10});
    }
    initialising_ = true;
    if (auto* w = Item(multi_ ? kPartnerListSingle : kPartnerListMulti))
        w->Show(false);
    if (auto* w = Item(multi_ ? kPartnerListMulti : kPartnerListSingle))
        w->Show(true);
    auto* byCode = dynamic_cast<win::Button*>(Item(kPartnerListByCode));
    auto* byName = dynamic_cast<win::Button*>(Item(kPartnerListByName));
    if (byCode != nullptr)
        byCode->SetCheck(1);
    if (saveStart_)
        SetItemText(kPartnerListStart, GuiSys("PartnerList", "PartnerListStartPoint", "", 20));
    const std::string sort = GuiSys("PartnerList", "PartnerListSortOption", "C", 1);
    if (sort == "N" || sort == "n") {
        if (byName != nullptr)
            byName->SetCheck(1);
        if (byCode != nullptr)
            byCode->SetCheck(0);
    }
    auto& request = C0865Request::Instance();
    request.SetStatusFilter("");
    request.SetUnitFlag("");
    ApplyStartPoint();
    initialising_ = false;
    return r;
}

void PartnerListDlg::OpenBeside(const win::Window* control) {
    if (control != nullptr && control->IsWindow())
        anchor_ = ScreenRectOf(*control);
    else
        anchor_.reset();
}

void PartnerListDlg::ApplyStartPoint() {
    Refresh("");
    if (saveStart_)
        WriteCommonGuiSysSetting("PartnerList", "PartnerListStartPoint", ItemText(kPartnerListStart));
    WriteCommonGuiSysSetting("PartnerList", "PartnerListSortOption", ByName() ? "N" : "C");
}

void PartnerListDlg::Refresh(const std::string& select) {
    vorla::BeginServerWait();
    RequestResult out = ListFrom(ItemText(kPartnerListStart).substr(0, 20),
                                 static_cast<int>(ByName() ? ListKind::Name : ListKind::Code));
    vorla::EndServerWait();
    if (out.status != 0) {
        vorla::ShowRequestError(this, out, true);
        return;
    }
    AListBox& list = List();
    const auto& request = C0865Request::Instance();
    paging_->Fill(list, {request.Entries().All(), request.More(), false}, true);
    if (list.LineCount() > 0) {
        std::string wanted = select;
        wanted.resize(20, ' ');
        int found = 0;
        for (int i = 0; i < list.LineCount(); ++i) {
            std::string code(picklists::Columns(LineText(list, i), 0, 20));
            code.resize(20, ' ');
            if (code == wanted) {
                found = i;
                break;
            }
        }
        if (multi_) {
            list.SetSel(-1, false);
            list.SetSel(found, true);
        } else {
            list.SetCurSel(found);
        }
    }
    OnSelection();
}

void PartnerListDlg::OnSelection() {
    AListBox& list = List();
    int index = -1;
    if (multi_) {
        const auto selected = list.GetSelItems();
        if (!selected.empty())
            index = selected.front();
    } else {
        index = list.GetCurSel();
    }
    const PartnerListLine line = ParsePartnerListLine(LineText(list, index));
    code_ = line.code;
    name_ = line.name;
    third_.clear();
    EnableItem(*this, cmd::Ok, list.LineCount() > 0);
}

void PartnerListDlg::OnSort() {
    if (initialising_)
        return;
    SetItemText(kPartnerListStart, "");
    Refresh("");
}

void PartnerListDlg::OnMoreAfter() {
    AListBox& list = List();
    const int before = list.LineCount();
    paging_->Next(list);
    if (list.LineCount() == before)
        return;
    if (multi_) {
        list.SetSel(list.LineCount() - 1, true);
    } else {
        list.SetCurSel(list.LineCount() - 1);
    }
    OnSelection();
}

void PartnerListDlg::OnOK() {
    if (!ButtonUsable(*this, cmd::Ok))
        return;
    if (multi_) {
        AListBox& list = List();
        std::string codes;
        for (int index : list.GetSelItems()) {
            codes += ParsePartnerListLine(LineText(list, index)).code + " ";
        }
        // A batch job must run for every partner chosen: a choice the caller cannot take
        // is refused whole.
        if (capacity_ != 0 && codes.size() > capacity_) {
            vorla::ShowMessage(this, "PartnerListTooMany", "d", {static_cast<int>(capacity_)});
            return;
        }
        picklists::Give(outCode_, codes);
    } else {
        picklists::Give(outCode_, code_);
    }
    picklists::Give(outName_, name_);
    picklists::Give(outThird_, third_);
    EndDialog(picklists::kAccepted);
}

void PartnerListDlg::OnKeyWords() {
    if (!ButtonUsable(*this, kPartnerListKeyWords))
        return;
    std::string code;
    if (RunKeyWordsListDlg(this, library_, &code, nullptr, kKeyWordsPartners, 5, 1, filterNumber_) !=
        picklists::kAccepted) {
        return;
    }
    picklists::Give(outCode_, code);
    EndDialog(picklists::kAccepted);
}

int RunPartnerListDlg(win::Window* parent, std::string_view library, int, int, std::string* outCodes,
                      std::size_t capacity) {
    int result = 0;
    PartnerListDlg dlg(parent, library, outCodes, nullptr, nullptr, result, 0, true, capacity);
    if (result != 0)
        return picklists::kCancelled;
    return dlg.DoModal() == picklists::kAccepted ? picklists::kAccepted : picklists::kCancelled;
}

// ---------------------------------------------------------------------------------------

const win::MessageMap& StaffListDlg::ClassMessageMap() {
    static const win::MessageMap map{
        &ABaseDialog::ClassMessageMap(),
        {
            win::MapControl(win::notify::ValueTaken, kStaffListStart, &StaffListDlg::OnStartPoint),
            win::MapControl(kListWantsMoreAfter, kStaffList, &StaffListDlg::OnMoreAfter),
            win::MapControl(win::notify::ListDblClick, kStaffList, &StaffListDlg::OnDoubleClick),
        }};
    return map;
}

StaffListDlg::StaffListDlg(win::Window* parent, std::string_view library, int, int, std::string* outCode,
                           std::string* outName, int, bool admin, int& result)
    : ABaseDialog(parent, admin ? "StaffListAdmin" : "StaffList",
                  (RegisterPickListTemplates(), kStaffListTemplate)),
      library_(library),
      outCode_(outCode),
      outName_(outName) {
    RequestResult out;
    vorla::BeginServerWait();
    C0603Request::Instance().Execute(out, library_, "", true);
    vorla::EndServerWait();
    result = out.status;
    if (out.status != 0) {
        vorla::ShowRequestError(parent, out, true);
        return;
    }
    AddStatic(kStaffListStartLabel);
    AddReturnEdit(kStaffListStart, 10);
    AddListBox(kStaffList, false, true);
    for (int id : {static_cast<int>(cmd::Ok), static_cast<int>(cmd::Cancel), static_cast<int>(cmd::Help)}) {
        AddButton(id);
    }
    saveStart_ = IsY(Setting(false, "StaffList", "SaveStaffListStartPoint"));
    picklists::PagedListDescription description;
    // A further page starts at the last user again (skipped); one with nothing after it
    // ends the paging, as does a failing one, silently.
    description.fetch = [this](const std::string* boundary, bool, picklists::ListPage& page) {
        RequestResult r;
        const std::string start = boundary != nullptr ? ParseStaffListLine(*boundary).code : std::string();
        C0603Request::Instance().Execute(r, library_, start, true);
        if (r.status != 0 && boundary != nullptr) {
            page = {};
            return RequestResult{};
        }
        if (r.status == 0) {
            page.items = C0603Request::Instance().Users().All();
            page.moreAfter = page.items.size() >= 3;
        }
        return r;
    };
    paging_ = std::make_unique<picklists::KeyPagedList>(*this, std::move(description));
}

StaffListDlg::~StaffListDlg() = default;

AListBox& StaffListDlg::List() {
    return *dynamic_cast<AListBox*>(GetControl(kStaffList, BDLG_ALISTBOX));
}

bool StaffListDlg::OnInitDialog() {
    using namespace anchor;
    AnchorControl(*this, kStaffListStartLabel, Left | Top);
    AnchorControl(*this, kStaffListStart, Left | Right | Top);
    AnchorControl(*this, cmd::Ok, Right | Top);
    AnchorControl(*this, cmd::Cancel, Right | Bottom);
    AnchorControl(*this, cmd::Help, Right | Bottom);
    AnchorControl(*this, kStaffList, Left | Right | Top | Bottom);
    AnchorControl(*this, kDivider, Right | Top | Bottom);
    const bool r = ABaseDialog::OnInitDialog();
    {
        const auto cancel = ItemSize(*this, cmd::Cancel);
        win::SetMinimumTrackSize(*this, {cancel.cx + 50, (cancel.cy + 10) * 10});
    }
    if (saveStart_)
        SetItemText(kStaffListStart, GuiSys("StaffList", "StaffListStartPoint", "", 10));
    ApplyStartPoint();
    return r;
}

void StaffListDlg::ApplyStartPoint() {
    Refresh();
    if (saveStart_)
        WriteCommonGuiSysSetting("StaffList", "StaffListStartPoint", ItemText(kStaffListStart));
    WriteCommonGuiSysSetting("StaffList", "staffListSortOption", "C");
}

void StaffListDlg::Refresh() {
    RequestResult out;
    vorla::BeginServerWait();
    C0603Request::Instance().Execute(out, library_, ItemText(kStaffListStart).substr(0, 10), true);
    vorla::EndServerWait();
    if (out.status != 0) {
        vorla::ShowRequestError(this, out, true);
        return;
    }
    AListBox& list = List();
    // A new start point pages again: the end of an earlier list does not hold for it.
    paging_->Fill(list, {C0603Request::Instance().Users().All(), true, false}, true);
    EnableItem(*this, cmd::Ok, list.LineCount() > 0);
}

void StaffListDlg::OnMoreAfter() {
    paging_->Next(List());
}

void StaffListDlg::OnOK() {
    if (!ButtonUsable(*this, cmd::Ok))
        return;
    AListBox& list = List();
    const StaffListLine line = ParseStaffListLine(LineText(list, list.GetCurSel()));
    picklists::Give(outCode_, line.code);
    picklists::Give(outName_, line.name);
    EndDialog(picklists::kAccepted);
}

int RunStaffListDlg(win::Window* parent, std::string_view library, int, int, std::string* outCode,
                    std::string* outName, int) {
    int result = 0;
    StaffListDlg dlg(parent, library, 0, 0, outCode, outName, 0, false, result);
    if (result != 0)
        return picklists::kCancelled;
    return dlg.DoModal() == picklists::kAccepted ? picklists::kAccepted : picklists::kCancelled;
}
