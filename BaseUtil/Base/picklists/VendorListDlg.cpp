// The pick list of vendors and its administration mode.
#include "picklists/VendorListDlg.h"

#include <array>
#include <cctype>

#include "core/BusyIndicator.h"
#include "core/ClientListLineParsers.h"
#include "core/ClientSettings.h"
#include "core/TextTable.h"
#include "forms/AListBox.h"
#include "forms/VorlaEdit.h"
#include "picklists/KeyWordsListDlg.h"
#include "picklists/MessageDialogs.h"
#include "picklists/PickListRunner.h"
#include "picklists/PickListText.h"
#include "picklists/VendorOrderUnitDlg.h"
#include "picklists/VendorRecordDlg.h"
#include "platform/win/Controls.h"
#include "platform/win/FormsSupport.h"
#include "requests/PickListServices.h"
#include "requests/VendorServices.h"
#include "commands/HelpTopics.h"

namespace win = vorla::win;
namespace cmd = vorla::win::cmd;
using vorla::requests::C0113Request;
using vorla::requests::C0114Request;
using vorla::requests::ListKind;
using vorla::requests::RequestResult;

namespace {
constexpr int kCodeEditTemplate = 1011;
constexpr std::size_t kCodeWidth = 20;

constexpr std::array<VendorTypeInfo, 4> kVendorTypes{{
    {1, " ", "VendorTypeMUREK", "ORDER-UNIT", "", "VendorListAdmin", "VendorListAdmin"},
    {2, "A", "VendorTypeMUREK", "ORDER-UNIT", "OrderUnit", "VendorListAdmin", "VendorList"},
    {3, "I", "VendorTypeNORREL", "SUB-LIBRARY", "SubLibrary", "SupplierListAdmin", "SupplierList"},
    {4, "B", "VendorTypeBinder", "ORDER-UNIT", "SubLibrary", "BinderListAdmin", "BinderListAdmin"},
}};

RecordSubLibraryRunner& SubLibraryRunner() {
    static RecordSubLibraryRunner runner;
    return runner;
}

bool EqualsNoCase(const std::string& a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

// A setting of the given width; a value of another length reads as the default.
std::string GuiSys(std::string_view section, std::string_view key, std::string_view fallback, int width) {
    std::string value;
    ReadCommonGuiSysSetting(section, key, fallback, value, width + 2, 1, 0);
    return static_cast<int>(value.size()) > width ? std::string(fallback) : value;
}

std::string Common(std::string_view section, std::string_view key, std::string_view fallback, int width) {
    std::string value;
    ReadCommonSetting(section, key, fallback, value, width + 2, 1, 0);
    return static_cast<int>(value.size()) > width ? std::string(fallback) : value;
}

std::string DialogText(std::string_view section, std::string_view key, std::string_view signature,
                       std::string_view fallback) {
    vorla::TextTable* texts = vorla::GetTextTable();
    if (texts == nullptr)
        return std::string(fallback);
    const std::string& text = texts->GetDialogText(section, key, signature);
    return text.empty() ? std::string(fallback) : text;
}

std::string ButtonText(std::string_view section, std::string_view key) {
    vorla::TextTable* texts = vorla::GetTextTable();
    return texts != nullptr ? texts->GetControlText(section, "Btn", key, "") : std::string();
}

void SetTypeLetter(int vendorType) {
    const std::string letter = VendorType(vendorType).letter;
    C0113Request::Instance().SetVendorType(letter);
    C0114Request::Instance().SetVendorType(letter);
}

win::Button* ButtonOf(ABaseDialog& d, int id) {
    return dynamic_cast<win::Button*>(d.Item(id));
}

void EnableItem(ABaseDialog& d, int id, bool on) {
    if (win::Window* w = d.Item(id))
        w->Enable(on);
}

void ShowItem(ABaseDialog& d, int id, bool on) {
    if (win::Window* w = d.Item(id))
        w->Show(on);
}
}  // namespace

const VendorTypeInfo& VendorType(int type) {
    for (const auto& info : kVendorTypes) {
        if (info.type == type)
            return info;
    }
    return kVendorTypes.front();
}

VendorListLine ParseVendorListLine(std::string_view text) {
    VendorLine line;
    ParseVendorLine(line, std::string(text).c_str());
    return {picklists::TrimRight(line.text0), picklists::TrimRight(line.text20)};
}

void SetRecordSubLibraryRunner(RecordSubLibraryRunner runner) {
    SubLibraryRunner() = std::move(runner);
}

// ---------------------------------------------------------------------------------------

const win::MessageMap& VendorListDlg::ClassMessageMap() {
    static const win::MessageMap map{
        &ABaseDialog::ClassMessageMap(),
        {
            win::MapControl(win::notify::ValueTaken, kVendorListByName, &VendorListDlg::OnSort),
            win::MapControl(win::notify::ValueTaken, kVendorListByCode, &VendorListDlg::OnSort),
            win::MapControl(win::notify::ValueTaken, kVendorListStart, &VendorListDlg::OnStartPoint),
            win::MapControl(kListWantsMoreAfter, kVendorList, &VendorListDlg::OnMoreAfter),
            win::MapControl(win::notify::ListDblClick, kVendorList, &VendorListDlg::OnDoubleClick),
            win::MapCommand(kVendorListNew, &VendorListDlg::OnNew),
            win::MapCommand(kVendorListDuplicate, &VendorListDlg::OnDuplicate),
            win::MapCommand(kVendorListDelete, &VendorListDlg::OnDelete),
            win::MapCommand(kVendorListAddress, &VendorListDlg::OnAddress),
            win::MapCommand(kVendorListSubLibrary, &VendorListDlg::OnSubLibrary),
            win::MapCommand(kVendorListFilter, &VendorListDlg::OnFilter),
            win::MapCommand(kVendorListKeyWords, &VendorListDlg::OnKeyWords),
        }};
    return map;
}

VendorListDlg::VendorListDlg(win::Window* parent, std::string_view library, int, int, std::string* outCode,
                             std::string* outName, bool admin, bool applySavedFilter, int vendorType,
                             std::string_view infoOrderUnit, int& result)
    : ABaseDialog(parent, admin ? "VendorListAdmin" : "VendorList",
                  (RegisterPickListTemplates(), kVendorListTemplate)),
      library_(library),
      outCode_(outCode),
      outName_(outName),
      admin_(admin),
      filtered_(applySavedFilter),
      vendorType_(vendorType),
      infoOrderUnit_(infoOrderUnit.substr(0, std::min<std::size_t>(infoOrderUnit.size(), 5))) {
    result = 0;
    auto& request = C0113Request::Instance();
    if (filtered_) {
        VendorListFilterDlg filter(parent, library_, vendorType_);  // sets the saved filter
    } else {
        request.SetSubLibrary("");
        request.SetCurrency("");
        request.SetStatus("");
    }
    vorla::BeginServerWait();
    RequestResult out = ListFrom("", static_cast<int>(ListKind::Code));
    vorla::EndServerWait();
    if (out.status != 0) {
        vorla::ShowRequestError(parent, out, true);
        result = out.status;
        return;
    }
    AddGroupBox(kVendorListSortFrame);
    AddRadioButton(kVendorListByName);
    AddRadioButton(kVendorListByCode);
    AddStatic(kVendorListStartLabel);
    AddReturnEdit(kVendorListStart, static_cast<int>(kCodeWidth));
    AddListBox(kVendorList, false, true);
    for (int id : {kVendorListNew, static_cast<int>(cmd::Ok), kVendorListDuplicate, kVendorListDelete,
                   kVendorListAddress, kVendorListSubLibrary, kVendorListFilter, kVendorListKeyWords,
                   static_cast<int>(cmd::Cancel), static_cast<int>(cmd::Help)}) {
        AddButton(id);
    }
    saveStart_ = EqualsNoCase(Common("VendorList", "SaveVendorListStartPoint", "N", 100), "Y");

    picklists::PagedListDescription description;
    description.fetch = [this](const std::string* boundary, bool, picklists::ListPage& page) {
        const std::string code = boundary != nullptr ? ParseVendorListLine(*boundary).code : std::string();
        const ListKind kind = boundary == nullptr
                                  ? (ByName() ? ListKind::Name : ListKind::Code)
                                  : (ByName() ? ListKind::ContinueName : ListKind::ContinueCode);
        RequestResult r = ListFrom(code, static_cast<int>(kind));
        if (r.status == 0)
            page = PageOfRequest();
        return r;
    };
    description.furtherFrom = 1;  // a further page does not repeat the last line
    paging_ = std::make_unique<picklists::KeyPagedList>(*this, std::move(description));
}

VendorListDlg::~VendorListDlg() = default;

AListBox& VendorListDlg::List() {
    return *dynamic_cast<AListBox*>(GetControl(kVendorList, BDLG_ALISTBOX));
}

RequestResult VendorListDlg::ListFrom(const std::string& start, int kind) {
    RequestResult out;
    C0113Request::Instance().List(out, library_, start, kind);
    return out;
}

picklists::ListPage VendorListDlg::PageOfRequest() const {
    const auto& request = C0113Request::Instance();
    return {request.Entries().All(), request.More(), false};
}

bool VendorListDlg::ByName() const {
    auto* name = dynamic_cast<win::Button*>(const_cast<VendorListDlg*>(this)->Item(kVendorListByName));
    auto* code = dynamic_cast<win::Button*>(const_cast<VendorListDlg*>(this)->Item(kVendorListByCode));
    return name != nullptr && name->GetCheck() == 1 && (code == nullptr || code->GetCheck() != 1);
}

bool VendorListDlg::OnInitDialog() {
    using namespace anchor;
    for (int id : {kVendorListSortFrame, kVendorListByName, kVendorListByCode, kVendorListStartLabel}) {
        AnchorControl(*this, id, Left | Top);
    }
    AnchorControl(*this, kVendorListStart, Left | Right | Top);
    for (int id : {kVendorListNew, static_cast<int>(cmd::Ok), kVendorListDuplicate, kVendorListDelete,
                   kVendorListAddress, kVendorListSubLibrary, kVendorListFilter, kVendorListKeyWords}) {
        AnchorControl(*this, id, Right | Top);
    }
    AnchorControl(*this, cmd::Cancel, Right | Bottom);
    AnchorControl(*this, cmd::Help, Right | Bottom);
    AnchorControl(*this, kVendorList, Left | Right | Top | Bottom);
    AnchorControl(*this, kDivider, Right | Top | Bottom);
    const bool r = ABaseDialog::OnInitDialog();
    {
        const auto cancel = ItemSize(*this, cmd::Cancel);
        win::SetMinimumTrackSize(
            *this, {cancel.cx + 2 * ItemSize(*this, kVendorListSortFrame).cx + 50, (cancel.cy + 10) * 10});
    }
    initialising_ = true;
    SetTitle();
    const VendorTypeInfo& type = VendorType(vendorType_);
    if (admin_) {
        SetItemText(cmd::Ok, ButtonText(Name(), "Modify"));
        SetItemText(cmd::Cancel, ButtonText(Name(), "Close"));
        SetItemText(kVendorListDuplicate, ButtonText(Name(), "Duplicate"));
    } else {
        for (int id : {kVendorListDelete, kVendorListNew, kVendorListAddress, kVendorListSubLibrary}) {
            ShowItem(*this, id, false);
        }
        SetItemText(kVendorListDuplicate, ButtonText(Name(), "View"));
    }
    if (*type.subLibraryButton != '\0') {
        SetItemText(kVendorListSubLibrary, ButtonText(Name(), type.subLibraryButton));
    }
    // The sub-library records open through the program that has them, for types 2-4.
    EnableItem(*this, kVendorListSubLibrary, *type.subLibraryButton != '\0' && SubLibraryRunner() != nullptr);
    if (auto* code = ButtonOf(*this, kVendorListByCode))
        code->SetCheck(1);
    if (auto* name = ButtonOf(*this, kVendorListByName))
        name->SetCheck(0);
    if (saveStart_)
        SetItemText(kVendorListStart, GuiSys("VendorList", "VendorListStartPoint", "", 20));
    if (EqualsNoCase(GuiSys("VendorList", "VendorListSortOption", "C", 1), "N")) {
        ButtonOf(*this, kVendorListByName)->SetCheck(1);
        ButtonOf(*this, kVendorListByCode)->SetCheck(0);
    }
    ApplyStartPoint();
    initialising_ = false;
    return r;
}

void VendorListDlg::SetTitle() {
    const std::string typeText = DialogText(Name(), VendorType(vendorType_).typeTextKey, "", "");
    std::string title;
    if (filtered_) {
        const auto& request = C0113Request::Instance();
        std::string filter;
        for (const std::string* part : {&request.GetSubLibrary(), &request.GetCurrency()}) {
            if (!part->empty())
                filter += *part + " ";
        }
        filter += request.GetStatus();
        title =
            filter.empty()
                ? vorla::FormatWithArgs(DialogText(Name(), "Title1", "s", "%s"), {typeText}, 300)
                : vorla::FormatWithArgs(DialogText(Name(), "Title", "s s", "%s %s"), {typeText, filter}, 300);
    } else {
        ShowItem(*this, kVendorListFilter, false);
        title = vorla::FormatWithArgs(DialogText(Name(), "Title2", "s", "%s"), {typeText}, 300);
    }
    SetWindowTextAnsi(title);
}

void VendorListDlg::ApplyStartPoint() {
    Refresh("");
    if (saveStart_)
        WriteCommonGuiSysSetting("VendorList", "VendorListStartPoint", ItemText(kVendorListStart));
    WriteCommonGuiSysSetting("VendorList", "VendorListSortOption", ByName() ? "N" : "C");
}

void VendorListDlg::Refresh(const std::string& select) {
    std::string start = ItemText(kVendorListStart);
    vorla::BeginServerWait();
    RequestResult out = ListFrom(start, static_cast<int>(ByName() ? ListKind::Name : ListKind::Code));
    vorla::EndServerWait();
    if (out.status != 0) {
        vorla::ShowRequestError(this, out, true);
        return;
    }
    Fill(select);
}

void VendorListDlg::Fill(const std::string& select) {
    AListBox& list = List();
    paging_->Fill(list, PageOfRequest(), true);
    const bool any = list.LineCount() > 0;
    for (int id : {static_cast<int>(cmd::Ok), kVendorListDuplicate, kVendorListDelete})
        EnableItem(*this, id, any);
    if (!any)
        return;
    std::string wanted = select;
    wanted.resize(kCodeWidth, ' ');
    for (int i = 0; i < list.LineCount(); ++i) {
        std::string text;
        list.GetLineText(text, i);
        std::string code(picklists::Columns(text, 0, kCodeWidth));
        code.resize(kCodeWidth, ' ');
        if (code == wanted) {
            list.SetCurSel(i);
            return;
        }
    }
    list.SetCurSel(0);
}

void VendorListDlg::ShowCode(const std::string& code) {
    SetItemText(kVendorListStart, code);
    initialising_ = true;
    ButtonOf(*this, kVendorListByCode)->SetCheck(1);
    ButtonOf(*this, kVendorListByName)->SetCheck(0);
    initialising_ = false;
    Refresh(code);
}

bool VendorListDlg::CurrentLine(VendorListLine& line) {
    AListBox& list = List();
    std::string text;
    if (list.GetCurSel() < 0 || list.GetLineText(text, list.GetCurSel()) == 0)
        return false;
    line = ParseVendorListLine(text);
    code_ = line.code;
    name_ = line.name;
    return true;
}

void VendorListDlg::OnSort() {
    if (initialising_)
        return;
    SetItemText(kVendorListStart, "");
    Refresh("");
}

void VendorListDlg::OnMoreAfter() {
    paging_->Next(List());
}

void VendorListDlg::OnOK() {
    if (!ButtonUsable(*this, cmd::Ok))
        return;
    VendorListLine line;
    if (!CurrentLine(line))
        return;
    if (!admin_) {
        picklists::Give(outCode_, line.code);
        picklists::Give(outName_, line.name);
        EndDialog(picklists::kAccepted);
        return;
    }
    if (C0113Request::Instance().OrderUnit() && vendorType_ == 2) {
        RunVendorOrderUnitDlg(this, library_, line.code, 2);
        SetTypeLetter(vendorType_);
        ShowCode(line.code);
        return;
    }
    std::string code = line.code;
    if (RunVendorRecordDlg(this, library_, kVendorUpdate, &code, vendorType_) == picklists::kAccepted) {
        ShowCode(line.code);
    }
}

void VendorListDlg::OnNew() {
    if (!ButtonUsable(*this, kVendorListNew))
        return;
    code_.clear();
    if (RunVendorRecordDlg(this, library_, kVendorNew, &code_, vendorType_) == picklists::kAccepted) {
        ShowCode(code_);
    }
}

void VendorListDlg::OnDuplicate() {
    if (!ButtonUsable(*this, kVendorListDuplicate))
        return;
    VendorListLine line;
    if (!CurrentLine(line))
        return;
    if (!admin_) {
        RunVendorInfoDlg(this, library_, line.code, infoOrderUnit_);
        return;
    }
    if (RunVendorRecordDlg(this, library_, kVendorDuplicate, &code_, vendorType_) == picklists::kAccepted) {
        ShowCode(code_);
    }
}

void VendorListDlg::OnDelete() {
    if (!ButtonUsable(*this, kVendorListDelete))
        return;
    VendorListLine line;
    if (!CurrentLine(line))
        return;
    // Only Yes deletes: No and a closed box keep the vendor.
    if (vorla::ShowMessageAnswer(this, "DeleteConfirmation", "") != cmd::Yes)
        return;
    SetTypeLetter(vendorType_);
    RequestResult out;
    vorla::BeginServerWait();
    C0114Request::Instance().Delete(out, library_, line.code, "");
    vorla::EndServerWait();
    if (out.status != 0) {
        vorla::ShowRequestError(this, out, true);
        return;
    }
    SetItemText(kVendorListStart, "");
    Refresh("");
}

void VendorListDlg::OnAddress() {
    if (!ButtonUsable(*this, kVendorListAddress))
        return;
    VendorListLine line;
    if (CurrentLine(line))
        RunVendorAddressDlg(this, library_, line.code);
}

void VendorListDlg::OnSubLibrary() {
    if (!ButtonUsable(*this, kVendorListSubLibrary) || vendorType_ < 2 || vendorType_ > 4)
        return;
    VendorListLine line;
    if (!CurrentLine(line) || SubLibraryRunner() == nullptr)
        return;
    if (SubLibraryRunner()(this, library_, vendorType_, line.code) == 1) {
        SetTypeLetter(vendorType_);
        ShowCode(line.code);
    }
}

void VendorListDlg::OnFilter() {
    if (!ButtonUsable(*this, kVendorListFilter))
        return;
    VendorListFilterDlg filter(this, library_, vendorType_);
    if (filter.DoModal() != cmd::Ok)
        return;
    SetItemText(kVendorListStart, "");
    Refresh("");
    SetTitle();
}

void VendorListDlg::OnKeyWords() {
    if (!ButtonUsable(*this, kVendorListKeyWords))
        return;
    std::string code;
    std::string name;
    if (RunKeyWordsListDlg(this, library_, &code, &name, kKeyWordsVendors, vendorType_, 1) !=
        picklists::kAccepted)
        return;
    SetTypeLetter(vendorType_);
    if (admin_) {
        code_ = code;
        vorla::BeginServerWait();
        RequestResult out = ListFrom(code_, static_cast<int>(ListKind::Code));
        vorla::EndServerWait();
        if (out.status != 0) {
            vorla::ShowRequestError(this, out, true);
            return;
        }
        Fill(code_);
        return;
    }
    picklists::Give(outCode_, code);
    picklists::Give(outName_, name);
    EndDialog(picklists::kAccepted);
}

void VendorListDlg::ShowHelpTopic() {
    const VendorTypeInfo& type = VendorType(vendorType_);
    ::ShowHelpTopic(admin_ ? type.helpAdmin : type.helpPick);
}

// ---------------------------------------------------------------------------------------

const win::MessageMap& VendorListFilterDlg::ClassMessageMap() {
    static const win::MessageMap map{&ABaseDialog::ClassMessageMap(),
                                     {win::MapCommand(kVendorFilterClear, &VendorListFilterDlg::OnClear)}};
    return map;
}

VendorListFilterDlg::VendorListFilterDlg(win::Window* parent, std::string_view library, int vendorType)
    : ABaseDialog(parent, "VendorListFilter", (RegisterPickListTemplates(), kVendorListFilterTemplate)),
      library_(library) {
    AddExpandEdit(kVendorFilterSubLibrary, 5, kCodeEditTemplate, library_.c_str(),
                  VendorType(vendorType).filterCodeList, library_.c_str());
    AddExpandEdit(kVendorFilterCurrency, 3, kCodeEditTemplate, library_.c_str(), "Z82-CURRENCY-NAME", "");
    AddExpandCheckListEdit(kVendorFilterStatus, 200, kCodeEditTemplate, library_.c_str(), "VENDOR_STATUS",
                           "");
    for (int id : {kVendorFilterSubLibraryLabel, kVendorFilterCurrencyLabel, kVendorFilterStatusLabel})
        AddStatic(id);
    for (int id : {static_cast<int>(cmd::Ok), static_cast<int>(cmd::Cancel), static_cast<int>(cmd::Help),
                   kVendorFilterClear}) {
        AddButton(id);
    }
    subLibrary_ = GuiSys("VendorListFilter", "SubLibrary", "", 5);
    currency_ = GuiSys("VendorListFilter", "Currency", "", 3);
    status_ = GuiSys("VendorListFilter", "Status", "", 200);
    auto& request = C0113Request::Instance();
    request.SetSubLibrary(subLibrary_);
    request.SetCurrency(currency_);
    request.SetStatus(status_);
}

bool VendorListFilterDlg::OnInitDialog() {
    const bool r = ABaseDialog::OnInitDialog();
    SetItemText(kVendorFilterSubLibrary, subLibrary_);
    SetItemText(kVendorFilterCurrency, currency_);
    SetItemText(kVendorFilterStatus, status_);
    return r;
}

void VendorListFilterDlg::OnOK() {
    subLibrary_ = picklists::TrimRight(ItemText(kVendorFilterSubLibrary).substr(0, 5));
    currency_ = picklists::TrimRight(ItemText(kVendorFilterCurrency).substr(0, 3));
    status_ = ItemText(kVendorFilterStatus).substr(0, 200);
    WriteCommonGuiSysSetting("VendorListFilter", "SubLibrary", subLibrary_);
    WriteCommonGuiSysSetting("VendorListFilter", "Currency", currency_);
    WriteCommonGuiSysSetting("VendorListFilter", "Status", status_);
    auto& request = C0113Request::Instance();
    request.SetSubLibrary(subLibrary_);
    request.SetCurrency(currency_);
    request.SetStatus(status_);
    EndDialog(cmd::Ok);
}

void VendorListFilterDlg::OnClear() {
    SetItemText(kVendorFilterSubLibrary, "");
    SetItemText(kVendorFilterCurrency, "");
    SetItemText(kVendorFilterStatus, "");
    OnOK();
}

// ---------------------------------------------------------------------------------------

namespace {
int RunVendorList(win::Window* parent, std::string_view library, std::string* outCode, std::string* outName,
                  bool admin, bool filtered, int vendorType, std::string_view infoOrderUnit) {
    SetTypeLetter(vendorType);
    int result = 0;
    VendorListDlg dlg(parent, library, 0, 0, outCode, outName, admin, filtered, vendorType, infoOrderUnit,
                      result);
    if (result != 0)
        return picklists::kCancelled;
    return dlg.DoModal() == picklists::kAccepted ? picklists::kAccepted : picklists::kCancelled;
}
}  // namespace

int RunVendorListDlg(win::Window* parent, std::string_view library, int, int, std::string* outCode,
                     std::string* outName, int vendorType, std::string_view infoOrderUnit) {
    return RunVendorList(parent, library, outCode, outName, false, true, vendorType, infoOrderUnit);
}

int RunVendorAdminListDlg(win::Window* parent, std::string_view library, int vendorType,
                          std::string_view infoOrderUnit) {
    const bool filtered = Common("VendorListFilter", "ShowVendorListFilter", "N", 9) == "Y";
    return RunVendorList(parent, library, nullptr, nullptr, true, filtered, vendorType, infoOrderUnit);
}
