// The patron's photocopy requests and the selected request.
#include "pelvo/holds/UserPhoto.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "core/BusyIndicator.h"
#include "core/ClientSettings.h"
#include "core/TextTable.h"
#include "forms/AExpand_Combo.h"
#include "forms/AListBox.h"
#include "forms/ATabBrowser.h"
#include "forms/PromptDialogs.h"
#include "pelvo/desk/CirculationContext.h"
#include "pelvo/desk/DeskOutputs.h"
#include "pelvo/holds/Holds.h"
#include "pelvo/requests/PhotoServices.h"
#include "pelvo/requests/PhotoTextServices.h"
#include "picklists/PickListRunner.h"
#include "requests/ItemLookupServices.h"
#include "search/ServerListRoad.h"
#include "shell/AMDIMainFrame.h"

namespace vorla::pelvo {

namespace win = vorla::win;
namespace cmd = vorla::win::cmd;
using requests::RequestResult;
using search::ControlUsable;
using R = C0422Record;

namespace {

CirculationContext& Context() { return *GetCirculationContext(); }
bool HasPatron() {
    const CirculationContext* c = GetCirculationContext();
    return c != nullptr && c->HasCurrentPatron() && c->HasLibrary() && !c->patronId.empty();
}

constexpr int kCodeList = 1010;
constexpr int kActiveScreen = 0, kHistoryScreen = 1;

const PhotoField kUserPhotoFields[] = {
    {6578, 6579, FieldKind::kEdit, &PhotoAuthor, nullptr, 50},
    {6788, 6787, FieldKind::kEdit, &PhotoTitle, nullptr, 100, nullptr, 3},
    {6736, 6737, FieldKind::kEdit, &PhotoPages, nullptr, 30, nullptr, 6},
    {6673, 6674, FieldKind::kEdit, &PhotoNote1, nullptr, 50},
    {6696, 6697, FieldKind::kEdit, &PhotoNote2, nullptr, 50},
    {6802, 6803, FieldKind::kExpand, &TextField<R, &R::pickupLocation>, nullptr, 5, "PHC-PICKUP-LOCATION", 1, 0,
     "#########", kCodeList},
    {6620, 6621, FieldKind::kExpand, &TextField<R, &R::charge>, nullptr, 1, "PHOTO-CHARGE", 2, 0, "", kCodeList},
    {6772, 6773, FieldKind::kExpand, &TextField<R, &R::photoStatus>, nullptr, 1, "PHOTO-STATUS", 4, 0, "", kCodeList},
    {6754, 6755, FieldKind::kExpand, &TextField<R, &R::printStatus>, nullptr, 1, "PRINT-STATUS", 5, 0, "", kCodeList},
    {6789, 6791, FieldKind::kEdit, &TextField<R, &R::requestText>, nullptr, 600},
    {6790, 6792, FieldKind::kEdit, &TextField<R, &R::note>, nullptr, 100},
};

constexpr int kUserPhotoLabels[] = {7251};

PhotoFormIds UserPhotoIds() {
    PhotoFormIds ids;
    ids.tabs = UserPhotoExpand::kTabs;
    ids.screens = 2;
    ids.update = UserPhotoExpand::kUpdate;
    ids.description = 7252;
    ids.pickup = UserPhotoExpand::kPickup;
    ids.codes[0] = 6802;
    ids.codes[1] = 6620;
    ids.codes[2] = 6772;
    ids.codes[3] = 6754;
    ids.labels = kUserPhotoLabels;
    return ids;
}

// The first line of a reply is the list's column format; the others are its lines.
void AppendLines(AListBox& list, const std::vector<std::string>& items, bool withFormat) {
    if (items.empty())
        return;
    if (withFormat)
        list.SetHeaderFormat(items.front());
    for (std::size_t i = 1; i < items.size(); ++i) list.AddLine(items[i]);
}

}  // namespace

// --- UserPhoto --------------------------------------------------------------------------------

UserPhoto::UserPhoto() : ABaseFormView("UserPhoto", (RegisterHoldTemplates(), kTemplate)) {
    ReadProgramGuiSysSetting("PhotoList", "UserPhotoSortType", "", sortType_, 21, 0, 0);
    AddTabCtrl(kTabs, 2);
    AddListBox(kList, false, true);
    AddListBox(kHistory, false, true);
    AddStatic(kSortLabel);
    AddExpandCombo(kSort, "", "PHOTO-SORT-TYPE", nullptr, 0, AExpand_Combo::kNoFirstEntry);
    for (int id : {kDelete, kShipping, kSupply, kGoItem}) AddButton(id);
}

UserPhoto::~UserPhoto() { WriteProgramGuiSysSetting("PhotoList", "UserPhotoSortType", sortType_); }

AListBox& UserPhoto::List() { return static_cast<AListBox&>(*GetControl(kList, BDLG_ALISTBOX)); }
AListBox& UserPhoto::HistoryList() { return static_cast<AListBox&>(*GetControl(kHistory, BDLG_ALISTBOX)); }

const win::MessageMap& UserPhoto::ClassMessageMap() {
    static const win::MessageMap map{&ABaseFormView::ClassMessageMap(),
                                     {win::MapMessage(kScreenMessage, &UserPhoto::OnScreenMessage)}};
    return map;
}

void UserPhoto::LinkDetail(win::Window* detail) {
    detail_ = dynamic_cast<UserPhotoExpand*>(detail);
    if (detail_ != nullptr)
        detail_->SetListForm(this);
}

void UserPhoto::OnInitialUpdate() {
    const bool first = !IsInitialised();
    ABaseFormView::OnInitialUpdate();
    if (!first)
        return;
    for (int id : {kList, kSortLabel, kSort, kDelete, kShipping, kSupply, kGoItem})
        SetControlScreen(id, kActiveScreen);
    SetControlScreen(kHistory, kHistoryScreen);
    SetControlScreen(kTabs, -1);
    ShowScreen(FirstScreen());
    for (int id : {kDelete, kShipping, kSupply, kGoItem}) EnableControl(id, false);
}

void UserPhoto::AddToResizer() {
    const int wide = anchor::Left | anchor::Right | anchor::Top | anchor::Bottom;
    for (int id : {kTabs, kList, kHistory}) Resizer().AddControl(Child(id), wide, id);
    for (int id : {kDelete, kShipping, kSupply, kGoItem})
        Resizer().AddControl(Child(id), anchor::Right | anchor::Top, id);
    for (int id : {kSortLabel, kSort}) Resizer().AddControl(Child(id), anchor::Left | anchor::Top, id);
}

bool UserPhoto::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id == kList && code == win::notify::ListSelChange) {
        OnActiveSelection();
        return true;
    }
    if (id == kHistory && code == win::notify::ListSelChange) {
        OnHistorySelection();
        return true;
    }
    if (id == kList && code == kListWantsMoreAfter) {
        OnActiveEnd();
        return true;
    }
    if (id == kHistory && code == kListWantsMoreAfter) {
        OnHistoryEnd();
        return true;
    }
    if (id == kSort && code == win::notify::ComboSelChange) {
        OnSortChanged();
        return true;
    }
    if (code == win::notify::Clicked) {
        switch (id) {
        case kDelete: OnDelete(); return true;
        case kGoItem: OnGoItem(); return true;
        case kShipping: OnShipping(); return true;
        case kSupply: OnSupply(); return true;
        default: break;
        }
    }
    return ABaseFormView::OnCommand(id, code, control, result);
}

win::LResult UserPhoto::OnScreenMessage(win::WParam screen, win::LParam) {
    OnScreenChanged(static_cast<int>(screen));
    return 0;
}

void UserPhoto::OnScreenChanged(int screen) {
    if (screen >= 0)
        screen_ = screen;
    if (screen == kActiveScreen)
        OnActiveSelection();
    else if (screen == kHistoryScreen)
        LoadHistory();
}

void UserPhoto::RefreshForm() {
    SetFormEnabled(1);
    if (!HasPatron()) {
        ClearForm();
        return;
    }
    const CirculationContext& c = Context();
    if (auto* combo = dynamic_cast<AExpand_Combo*>(Child(kSort))) {
        combo->SetListSource(c.libraryCode.c_str(), c.libraryCode.c_str());
        if (sortType_.empty())
            combo->SetCurSel(0);
        else
            combo->SelectCode(sortType_);
    }
    if (!LoadActive(FirstSelectedKey()))
        return;
    if (ShownScreen() == kHistoryScreen)
        LoadHistory();
}

void UserPhoto::ClearForm() {
    List().FreeLines();
    HistoryList().FreeLines();
    if (auto* combo = dynamic_cast<AExpand_Combo*>(Child(kSort)))
        combo->ResetContent();
    key_ = {};
    SetFormEnabled(0);
    if (detail_ != nullptr)
        detail_->Clear();
}

bool UserPhoto::LoadActive(const PhotoKey& key) {
    const CirculationContext& c = Context();
    if (c.patronId.empty() || c.libraryCode.empty())
        return false;
    if (auto* combo = dynamic_cast<AExpand_Combo*>(Child(kSort)); combo != nullptr && combo->GetCurSel() >= 0)
        sortType_ = combo->SelectedCode();
    HideBubbleMessage();
    C0409Request& request = C0409Request::Instance();
    RequestResult out;
    BeginServerWait();
    request.List(out, c.libraryCode, c.patronId, sortType_, -1, key.documentNumber, key.requestSequence);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        ClearForm();
        return false;
    }
    AListBox& list = List();
    list.FreeLines();
    AppendLines(list, request.Items().All(), true);
    list.SetSel(-1, false);
    const int count = list.LineCount();
    if (count > 0) {
        const int index = request.SelectedLine() - 1;
        list.SetSel(index >= 0 && index < count ? index : 0, true);
    }
    OnActiveSelection();
    return true;
}

void UserPhoto::LoadHistory() {
    const CirculationContext& c = Context();
    if (!HasPatron())
        return;
    HideBubbleMessage();
    C0483Request& request = C0483Request::Instance();
    RequestResult out;
    BeginServerWait();
    request.List(out, c.libraryCode, c.patronId, -1);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    AListBox& list = HistoryList();
    list.FreeLines();
    AppendLines(list, request.Items().All(), true);
    if (list.LineCount() > 0)
        list.SetCurSel(0);
    OnHistorySelection();
}

int UserPhoto::ShownScreen() const { return screen_; }

std::vector<int> UserPhoto::Selected() const {
    auto* list = dynamic_cast<const AListBox*>(Child(kList));
    return list != nullptr ? list->GetSelItems() : std::vector<int>{};
}

void UserPhoto::OnActiveSelection() {
    if (ShownScreen() == kHistoryScreen)
        return;
    const std::vector<int> selected = Selected();
    const bool one = selected.size() == 1;
    EnableControl(kDelete, one);
    EnableControl(kGoItem, one);
    EnableControl(kShipping, !selected.empty());
    EnableControl(kSupply, !selected.empty());
    key_ = {};
    if (one) {
        std::string text;
        List().GetLineText(text, selected.front());
        key_ = ParsePatronPhotoKey(text.c_str());
    }
    if (detail_ != nullptr)
        detail_->ShowPhoto(key_, false);
}

void UserPhoto::OnHistorySelection() {
    if (ShownScreen() != kHistoryScreen)
        return;
    AListBox& list = HistoryList();
    const int selected = list.GetFirstSelected();
    std::string text;
    if (selected >= 0)
        list.GetLineText(text, selected);
    const PhotoKey key = ParsePatronPhotoKey(selected >= 0 ? text.c_str() : nullptr);
    if (detail_ != nullptr)
        detail_->ShowPhoto(key, true);
}

void UserPhoto::OnSortChanged() {
    if (!HasPatron())
        return;
    LoadActive(FirstSelectedKey());
}

PhotoKey UserPhoto::FirstSelectedKey() {
    const std::vector<int> selected = Selected();
    if (selected.empty())
        return {};
    std::string text;
    List().GetLineText(text, selected.front());
    return ParsePatronPhotoKey(text.c_str());
}

void UserPhoto::OnActiveEnd() {
    C0409Request& request = C0409Request::Instance();
    AListBox& list = List();
    if (!HasPatron() || !request.MoreFlag() || list.LineCount() == 0)
        return;
    const CirculationContext& c = Context();
    HideBubbleMessage();
    RequestResult out;
    BeginServerWait();
    request.List(out, c.libraryCode, c.patronId, sortType_, list.LineCount(), 0, 0);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    list.Show(true);
    AppendLines(list, request.Items().All(), false);
    // The line the server names (counted from 1 in the whole list) joins the selection.
    const long named = request.GetRecord().selectedPosition - 1;
    if (named >= 0 && named < list.LineCount())
        list.SetSel(static_cast<int>(named), true);
}

void UserPhoto::OnHistoryEnd() {
    C0483Request& request = C0483Request::Instance();
    AListBox& list = HistoryList();
    if (!HasPatron() || !request.MoreFlag() || list.LineCount() == 0)
        return;
    const CirculationContext& c = Context();
    HideBubbleMessage();
    RequestResult out;
    BeginServerWait();
    request.List(out, c.libraryCode, c.patronId, list.LineCount());
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    AppendLines(list, request.Items().All(), false);
}

void UserPhoto::OnDelete() {
    if (!ControlUsable(*this, kDelete) || Selected().size() != 1)
        return;
    if (ShowMessageAnswer(this, "ConfirmPhotoDelete", "") != cmd::Yes)
        return;
    const CirculationContext& c = Context();
    RequestResult out;
    BeginServerWait();
    C0422Request::Instance().Delete(out, c.libraryCode, key_.documentNumber, key_.requestSequence);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    AListBox& list = List();
    const int index = Selected().front();
    list.DeleteLine(index);
    list.SetSel(-1, false);
    if (list.LineCount() > 0)
        list.SetSel(index < list.LineCount() ? index : list.LineCount() - 1, true);
    OnActiveSelection();
}

void UserPhoto::OnGoItem() {
    if (!ControlUsable(*this, kGoItem) || Selected().size() != 1)
        return;
    if (AMDIMainFrame* frame = GetMainFrame()) {
        const std::string sequence = std::to_string(key_.itemSequence);
        frame->OpenRecordRequest(Context().libraryCode, "", key_.documentNumber, 0, &sequence);
    }
}

bool UserPhoto::CollectSelection() {
    const std::vector<int> selected = Selected();
    // One shipment has one charge and one printout: a larger selection is refused
    // whole rather than cut short unseen.
    if (static_cast<int>(selected.size()) > kMaxSelection) {
        ShowMessage(this, "PhotoSelectionTooLarge", "d d", {static_cast<int>(selected.size()), kMaxSelection});
        return false;
    }
    std::vector<std::string> keys;
    AListBox& list = List();
    std::string text;
    for (int index : selected) {
        list.GetLineText(text, index);
        const PhotoKey key = ParsePatronPhotoKey(text.c_str());
        char keyText[16];
        std::snprintf(keyText, sizeof keyText, "%09ld%04ld", key.documentNumber % 1000000000L,
                      key.requestSequence % 10000L);
        keys.emplace_back(keyText);
    }
    return C0484Request::Instance().SetRequests(keys);
}

void UserPhoto::ReloadAndSelect() {
    if (!LoadActive(FirstSelectedKey()))
        return;
    if (List().LineCount() > 0)
        List().SetSel(0, true);
    OnActiveSelection();
}

void UserPhoto::OnShipping() {
    if (!ControlUsable(*this, kShipping) || Selected().empty())
        return;
    if (!CollectSelection())
        return;
    const CirculationContext& c = Context();
    C0484Request& request = C0484Request::Instance();
    RequestResult out;
    HideBubbleMessage();
    BeginServerWait();
    request.GetDef(out, c.libraryCode, c.patronId);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    const requests::PrintoutParams params = LoadDeskPrintout("PhotoShipment");
    vorla::Money amount = request.Charge();
    if (RunNumberPromptDialog(this, "Shipment", amount, 12, true) != picklists::kAccepted)
        return;
    BeginServerWait();
    request.Put(out, c.libraryCode, c.patronId, amount, params);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    PrintDeskFile(c.libraryCode, request.PrintoutFile());
    ReloadAndSelect();
}

void UserPhoto::OnSupply() {
    if (!ControlUsable(*this, kSupply) || Selected().empty())
        return;
    if (!CollectSelection())
        return;
    const CirculationContext& c = Context();
    RequestResult out;
    HideBubbleMessage();
    BeginServerWait();
    C0484Request::Instance().Supply(out, c.libraryCode, c.patronId);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    ReloadAndSelect();
}

void UserPhoto::ReloadAfterUpdate() {
    SetFormEnabled(1);
    if (AMDIMainFrame* frame = GetMainFrame())
        frame->ActivateViewPane(true, 0);
    const std::vector<int> selected = Selected();
    if (selected.size() != 1)
        return;
    std::string text;
    List().GetLineText(text, selected.front());
    LoadActive(ParsePatronPhotoKey(text.c_str()));
}

// --- UserPhotoExpand --------------------------------------------------------------------------

UserPhotoExpand::UserPhotoExpand() : PhotoRequestForm("UserPhotoExpand", kTemplate, UserPhotoIds(), kUserPhotoFields) {
    AddTabBrowser(kBrowser);
    std::string format;
    ReadSetting("General", "SummaryBibInfoFormat", "-1", format, 10, 1, 0);
    summaryFormat_ = std::atol(format.c_str());
}

const win::MessageMap& UserPhotoExpand::ClassMessageMap() {
    static const win::MessageMap map{&PhotoRequestForm::ClassMessageMap(),
                                     {win::MapMessage(win::msg::Size, &UserPhotoExpand::OnSizeMessage)}};
    return map;
}

win::LResult UserPhotoExpand::OnSizeMessage(win::WParam wParam, win::LParam lParam) {
    const win::LResult result = OnSize(wParam, lParam);
    // The summary is drawn again at its new size at once, not at the next idle paint.
    if (win::Window* browser = Child(kBrowser); browser != nullptr && browser->IsWindow()) {
        browser->Invalidate();
        browser->Update();
    }
    return result;
}

void UserPhotoExpand::OnInitialUpdate() {
    const bool first = !IsInitialised();
    PhotoRequestForm::OnInitialUpdate();
    if (!first)
        return;
    SetControlScreen(kBrowser, 1);
    ShowScreen(FirstScreen());
}

void UserPhotoExpand::AddToResizer() {
    // The tab control, the summary and the long texts follow the width. The first note
    // keeps its width: the second stands beside it on its row, and both growing would
    // run one under the other.
    static constexpr int kWide[] = {kTabs, kBrowser, 7252, 6578, 6788, 6736, 6696, 6789, 6790};
    for (const FormControlRecord& r : ControlRecords()) {
        const bool button = r.controlId == kUpdate || r.controlId == 2;
        const bool wide = std::find(std::begin(kWide), std::end(kWide), r.controlId) != std::end(kWide);
        Resizer().AddControl(Child(r.controlId),
                             wide     ? anchor::Left | anchor::Right | anchor::Top
                             : button ? anchor::Right | anchor::Top
                                      : anchor::Left | anchor::Top,
                             r.controlId);
    }
}

void UserPhotoExpand::LinkList(win::Window* list) {
    list_ = dynamic_cast<UserPhoto*>(list);
    if (list_ != nullptr)
        list_->SetExpandForm(this);
}

bool UserPhotoExpand::HasOwner() const { return HasPatron(); }

void UserPhotoExpand::AfterShown() {
    auto* browser = dynamic_cast<ATabBrowser*>(Child(kBrowser));
    if (browser == nullptr)
        return;
    auto& summary = requests::C0169Request::Instance();
    RequestResult out;
    BeginServerWait();
    summary.Execute(out, Context().libraryCode, Key().documentNumber, summaryFormat_);
    EndServerWait();
    browser->SetHtmlText(out.status == 0 ? summary.Text() : std::string());
}

void UserPhotoExpand::AfterCleared() {
    if (auto* browser = dynamic_cast<ATabBrowser*>(Child(kBrowser)))
        browser->SetHtmlText("");
}

void UserPhotoExpand::AfterUpdate() {
    if (list_ != nullptr)
        list_->ReloadAfterUpdate();
}

}  // namespace vorla::pelvo
