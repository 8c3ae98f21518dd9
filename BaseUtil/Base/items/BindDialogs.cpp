#include "items/BindDialogs.h"

#include <algorithm>

#include "acquisitions/requests/ItemSetRequests.h"
#include "core/BusyIndicator.h"
#include "core/LanguageList.h"
#include "core/TextTable.h"
#include "forms/AListBox.h"
#include "forms/VorlaButton.h"
#include "items/GlobalChanges.h"
#include "items/ItemExpand.h"
#include "platform/win/Controls.h"
#include "platform/win/Template.h"
#include "search/ServerListRoad.h"

namespace vorla::murek {

namespace win = vorla::win;
using requests::RequestResult;

namespace {

void AnchorItem(ABaseDialog& dialog, int id, int code) {
    if (win::Window* w = dialog.Child(id))
        dialog.Resizer().AddControl(w, code, id);
}

// A first page answered 91 (more follow) or 92 (the last) is a page like one answered 0.
bool FirstPageCame(const RequestResult& out) {
    return requests::IsDelivered(requests::Delivered::OnListPage, out.status);
}

}  // namespace

int BindOrderNumber(std::string_view keyText) {
    if (keyText.size() < 11)
        return -1;
    int value = 0;
    for (std::size_t i = 7; i < 11; ++i) {
        const char c = keyText[i];
        if (c < '0' || c > '9')
            return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

// --- BindListDialog ------------------------------------------------------------------------------

BindListDialog::BindListDialog(win::Window* parent, const std::string& library, long documentNumber, long locate,
                               int& status)
    : ABaseDialog(parent, "BindList", (RegisterItemTemplates(), kTemplate)),
      library_(search::CutWhole(library, 5)),
      documentNumber_(documentNumber),
      locate_(locate) {
    status = 0;
    auto& request = C0901Request::Instance();
    request.SetInput(library_, "BIND", "ITEM-BIND", documentNumber_, locate_);
    RequestResult out;
    BeginServerWait();
    request.FetchPage(out, 0, 0);
    EndServerWait();
    if (!FirstPageCame(out)) {
        ShowRequestError(parent, out, true);
        status = out.status;
        return;
    }
    AddListBox(kIssues, false, true);
    AddListBox(kChosen, false, true);
    // The arrows point from the issues to the chosen ones, which change sides when the
    // language reads from right to left: the two bitmaps change places.
    const LanguageList* languages = GetLanguageList();
    const bool rtl = languages != nullptr && languages->GetCurrentDirection() == 'R';
    AddBitmapButton(kAdd, rtl ? kLeftArrowBitmap : kRightArrowBitmap);
    AddBitmapButton(kRemove, rtl ? kRightArrowBitmap : kLeftArrowBitmap);
    for (int id : {int(win::cmd::Ok), kGlobalChanges, int(win::cmd::Cancel), 9}) AddButton(id);
}

AListBox& BindListDialog::Issues() { return static_cast<AListBox&>(*Child(kIssues)); }
AListBox& BindListDialog::Chosen() { return static_cast<AListBox&>(*Child(kChosen)); }

bool BindListDialog::OnInitDialog() {
    for (int id : {int(win::cmd::Ok), kGlobalChanges, kAdd, kRemove}) AnchorItem(*this, id, 6);
    for (int id : {int(win::cmd::Cancel), 9}) AnchorItem(*this, id, 10);
    AnchorItem(*this, kIssues, 15);
    AnchorItem(*this, kChosen, 14);
    AnchorItem(*this, kGrip, 14);
    const bool result = ABaseDialog::OnInitDialog();
    for (int id : {kAdd, kRemove})
        if (auto* button = dynamic_cast<VorlaBitmapButton*>(Item(id)))
            button->LoadButtonBitmaps();
    auto& request = C0901Request::Instance();
    Issues().SetOwnerData(&request);
    search::ShowLoadedList(Issues(), request, search::ListFill::kPlaceholders, request.SelectedPosition());
    if (!request.PageHeader().empty())
        Chosen().SetHeaderFormat(request.PageHeader());
    const int located = static_cast<int>(request.SelectedPosition()) - 1;
    Issues().SetSel(-1, false);
    if (located >= 0 && located < Issues().LineCount())
        Issues().SetSel(located, true);
    UpdateButtons();
    return result;
}

bool BindListDialog::Usable(int id) const {
    const win::Window* w = Child(id);
    return w != nullptr && w->IsEnabled() && w->IsVisible();
}

void BindListDialog::UpdateButtons() {
    auto enable = [&](int id, bool on) {
        if (win::Window* w = Child(id))
            w->Enable(on);
    };
    const bool issues = Issues().LineCount() > 0 && !Issues().GetSelItems().empty();
    const bool chosen = Chosen().LineCount() > 0 && !Chosen().GetSelItems().empty();
    enable(kAdd, issues);
    enable(kRemove, chosen);
    enable(win::cmd::Ok, chosen);
    enable(kGlobalChanges, chosen);
}

bool BindListDialog::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if ((id == kIssues || id == kChosen) && code == win::notify::ListSelChange) {
        UpdateButtons();
        return true;
    }
    if (id == kIssues && code == kListEnter) {
        OnAdd();
        return true;
    }
    if (id == kChosen && code == kListEnter) {
        OnRemove();
        return true;
    }
    if (code == win::notify::Clicked) {
        switch (id) {
        case kAdd: OnAdd(); return true;
        case kRemove: OnRemove(); return true;
        case win::cmd::Ok: OnBind(); return true;
        case kGlobalChanges: OnGlobalChanges(); return true;
        default: break;
        }
    }
    return ABaseDialog::OnCommand(id, code, control, result);
}

void BindListDialog::OnAdd() {
    if (!Usable(kAdd))
        return;
    AListBox& issues = Issues();
    AListBox& chosen = Chosen();
    const std::vector<int> selected = issues.GetSelItems();
    if (!search::LoadPlaceholderPages(this, issues, selected))
        return;
    chosen.SetSel(-1, false);
    for (int index : selected) {
        const std::string line = issues.LineAt(index);
        int found = -1;
        for (int i = 0; i < chosen.LineCount(); ++i)
            if (chosen.LineAt(i) == line) {
                found = i;
                break;
            }
        if (found >= 0) {
            chosen.SetSel(found, true);
            continue;
        }
        // One binding carries at most 400 issues: the rest are not taken.
        if (static_cast<std::size_t>(chosen.LineCount()) >= kMaxChosen) {
            ShowMessage(this, "TooManyItemsSelected", "d", {static_cast<long>(kMaxChosen)});
            break;
        }
        const int number = BindOrderNumber(search::LineKeyText(issues, index));
        int at = chosen.LineCount();
        for (int i = 0; i < chosen.LineCount(); ++i)
            if (BindOrderNumber(search::LineKeyText(chosen, i)) > number) {
                at = i;
                break;
            }
        const int inserted = chosen.InsertLine(line, at);
        if (inserted >= 0)
            chosen.SetSel(inserted, true);
    }
    UpdateButtons();
}

void BindListDialog::OnRemove() {
    if (!Usable(kRemove))
        return;
    AListBox& chosen = Chosen();
    std::vector<int> selected = chosen.GetSelItems();
    if (selected.empty())
        return;
    std::sort(selected.begin(), selected.end());
    for (auto it = selected.rbegin(); it != selected.rend(); ++it) chosen.DeleteLine(*it);
    chosen.SetSel(-1, false);
    const int next = std::max(0, selected.front() - 1);
    if (next < chosen.LineCount())
        chosen.SetSel(next, true);
    UpdateButtons();
}

std::vector<long> BindListDialog::ChosenItems() {
    std::vector<long> items;
    for (int i = 0; i < Chosen().LineCount(); ++i)
        items.push_back(search::KeyNumber(search::LineKeyText(Chosen(), i), 0, 6));
    return items;
}

void BindListDialog::OnBind() {
    if (!Usable(win::cmd::Ok))
        return;
    const std::vector<long> items = ChosenItems();
    if (items.empty())
        return;
    RequestResult out;
    BeginServerWait();
    C0905Request::Instance().Execute(out, library_, documentNumber_, items);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    if (RunItemBindDialog(this, library_, documentNumber_, items) == win::cmd::Ok)
        EndDialog(win::cmd::Ok);
}

void BindListDialog::OnGlobalChanges() {
    if (!Usable(kGlobalChanges))
        return;
    std::vector<long> items;
    for (int index : Chosen().GetSelItems())
        items.push_back(search::KeyNumber(search::LineKeyText(Chosen(), index), 0, 6));
    if (items.empty())
        return;
    const long single = items.size() == 1 ? items.front() : 0;
    if (RunGlobalChangesDialog(this, library_, documentNumber_, single, items) != win::cmd::Ok)
        return;
    Chosen().FreeLines();
    auto& request = C0901Request::Instance();
    request.SetInput(library_, "BIND", "ITEM-BIND", documentNumber_, items.front());
    RequestResult out;
    BeginServerWait();
    request.FetchPage(out, 0, 0);
    EndServerWait();
    if (!FirstPageCame(out)) {
        ShowRequestError(this, out, true);
        UpdateButtons();
        return;
    }
    Issues().ResetEmptyLines(static_cast<int>(std::min<long>(std::max<long>(request.Total(), 0), AListBox::kMaxLines)),
                             true);
    UpdateButtons();
}

// --- ItemBindDialog ------------------------------------------------------------------------------

ItemBindDialog::ItemBindDialog(win::Window* parent, const std::string& library, long documentNumber,
                               std::vector<long> items)
    : ABaseFormDlg(parent, "ItemExpand"),
      library_(library),
      documentNumber_(documentNumber),
      items_(std::move(items)) {}

ItemBindDialog::~ItemBindDialog() = default;

bool ItemBindDialog::OnInitDialog() {
    if (!ABaseFormDlg::OnInitDialog())
        return false;
    form_ = std::make_unique<ItemExpand>();
    if (const win::DialogTemplate* t = win::Templates().Find(ItemExpand::kTemplate)) {
        const win::Rect needed = win::DialogUnitsToPixels(t->units);
        const win::Rect pane = DialogSplitter().ClientRect();
        const int growX = std::max(0, needed.Width() - pane.Width());
        const int growY = std::max(0, needed.Height() + 40 - pane.Height());
        if (growX > 0 || growY > 0) {
            const win::Rect outer = WindowRect();
            Move({outer.left, outer.top, outer.right + growX, outer.bottom + growY});
            RecalcLayout();
        }
    }
    SetFirstPaneOnly(true);
    DialogSplitter().SetRowInfo(0, DialogSplitter().ClientRect().Height(), 20);
    if (!CreateHostedView(*form_, 0) || !form_->IsWindow()) {
        EndDialog(win::cmd::Cancel);
        return false;
    }
    form_->SetHostedMode(1);
    SetHostView(form_.get(), nullptr);
    RecalcLayout();
    ItemKey key;
    key.library = library_;
    key.documentNumber = documentNumber_;
    key.itemSequence = items_.empty() ? 0 : items_.front();
    if (!form_->BindItems(key, items_)) {
        EndDialog(win::cmd::Cancel);
        return false;
    }
    SetTimer(kMirrorTimer, 100);
    SetTimer(kFocusTimer, 1000);
    return true;
}

void ItemBindDialog::OnHostNotify(int, int, std::string_view, std::intptr_t, std::intptr_t) {
    EndDialog(win::cmd::Ok);
}

int RunItemBindDialog(win::Window* parent, const std::string& library, long documentNumber,
                      const std::vector<long>& items) {
    ItemBindDialog dialog(parent, library, documentNumber, items);
    return dialog.DoModal();
}

}  // namespace vorla::murek
