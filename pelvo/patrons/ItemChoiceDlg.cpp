// The item choice dialog.
#include "pelvo/patrons/ItemChoiceDlg.h"

#include <cstdio>

#include "core/BusyIndicator.h"
#include "core/TextTable.h"
#include "forms/AListBox.h"
#include "forms/PromptDialogs.h"
#include "pelvo/desk/CirculationContext.h"
#include "pelvo/patrons/ItemForms.h"
#include "picklists/MessageDialogs.h"
#include "platform/win/Controls.h"
#include "search/ServerListRoad.h"

namespace vorla::pelvo {

namespace win = vorla::win;
namespace cmd = vorla::win::cmd;
using requests::RequestResult;

namespace {

CirculationContext* Context() { return GetCirculationContext(); }
std::string Library() { return Context() != nullptr ? Context()->libraryCode : std::string(); }

int RowOf(const requests::C0104Request& table, const std::string& code) {
    const auto& rows = table.Rows();
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i][2] == code)
            return static_cast<int>(i);
    return -1;
}

}  // namespace

UtilItemListDlg::UtilItemListDlg(win::Window* parent, long* documentNumber, long* itemSequence, std::string* text,
                                 bool& shown)
    : ABaseDialog(parent, "UtilItemList", (RegisterItemTemplates(), kTemplate)),
      documentOut_(documentNumber),
      sequenceOut_(itemSequence),
      textOut_(text) {
    shown = false;
    if (text != nullptr)
        text->clear();
    document_ = documentNumber != nullptr ? *documentNumber : 0;
    if (document_ == 0) {
        long typed = 0;
        // A document number: 1 to nine digits.
        if (RunPromptDialog(parent, "DocNoDialog", typed, 9, 1, 999999999) != cmd::Ok)
            return;
        document_ = typed;
    }
    RequestResult out;
    BeginServerWait();
    sorts_.Text(out, Library(), "ITEM-SORT-TYPE", "", 1);
    EndServerWait();
    if (out.status != 0)
        sorts_.ClearAll();
    sortCode_ = Context() != nullptr ? Context()->itemSortType : std::string();
    if (RowOf(sorts_, sortCode_) < 0)
        sortCode_ = sorts_.Rows().empty() ? std::string() : sorts_.Rows().front()[2];
    if (Query(parent, itemSequence != nullptr ? *itemSequence : 0) != 0)
        return;
    if (items_.Total() == 0) {
        ShowMessage(parent, "ItemListEmpty", "ld", {document_});
        return;
    }
    AddListBox(kUpperList);
    AddListBox(kItems);
    AddComboBox(kSort);
    AddStatic(kSortLabel);
    AddButton(kOk);
    AddButton(cmd::Cancel);
    AddButton(cmd::Help);
    shown = true;
}

AListBox& UtilItemListDlg::Items() { return *dynamic_cast<AListBox*>(GetControl(kItems, BDLG_ALISTBOX)); }

int UtilItemListDlg::Query(const win::Window* owner, long itemSequence) {
    const bool fits = items_.SetQuery(C0414Request::kItems, Library(), sortCode_, document_, itemSequence);
    RequestResult out;
    if (!fits) {
        out.status = -1;
    } else {
        BeginServerWait();
        items_.FetchPage(out, 0, 0);
        EndServerWait();
        // 91 and 92 deliver a page (more follow / the last one), like 0.
        if (out.status == requests::kStatusListMore || out.status == requests::kStatusListEnd)
            out.status = 0;
    }
    if (out.status != 0)
        ShowRequestError(owner, out, true);
    return out.status;
}

bool UtilItemListDlg::OnInitDialog() {
    AnchorControl(*this, kUpperList, 7);
    AnchorControl(*this, kItems, 15);
    AnchorControl(*this, kSortLabel, 5);
    AnchorControl(*this, kSort, 5);
    for (int id : {kOk, static_cast<int>(cmd::Cancel), static_cast<int>(cmd::Help)}) AnchorControl(*this, id, 6);
    const bool r = ABaseDialog::OnInitDialog();
    Items().SetOwnerData(&items_);
    if (auto* combo = dynamic_cast<win::ComboBox*>(Item(kSort))) {
        combo->ResetContent();
        for (const auto& row : sorts_.Rows()) combo->AddString(row[1]);
        combo->SetCurSel(RowOf(sorts_, sortCode_));
    }
    if (auto* upper = dynamic_cast<AListBox*>(GetControl(kUpperList, BDLG_ALISTBOX))) {
        const std::vector<std::string>& texts = items_.HeaderLines().Texts();
        upper->FreeLines();
        upper->SetHeaderFormat(texts.empty() ? std::string() : texts.front());
        for (std::size_t i = 1; i < texts.size(); ++i) upper->AddLine(texts[i]);
    }
    SelectPosition();
    return r;
}

void UtilItemListDlg::SelectPosition() {
    // A position of 0 or past the end names no line: nothing is chosen for the user, and
    // OK waits for a choice.
    search::ShowLoadedList(Items(), items_, search::ListFill::kPlaceholders, items_.CurrentPosition());
    UpdateOk();
}

void UtilItemListDlg::UpdateOk() {
    if (win::Window* ok = Item(kOk))
        ok->Enable(Items().GetCurSel() >= 0);
}

bool UtilItemListDlg::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id == kItems && code == win::notify::ListSelChange) {
        UpdateOk();
        return true;
    }
    if ((id == kItems && code == win::notify::ListDblClick) || (id == kOk && code == win::notify::Clicked)) {
        Choose();
        return true;
    }
    if (id == kSort && code == win::notify::ComboSelChange) {
        OnSortChanged();
        return true;
    }
    return ABaseDialog::OnCommand(id, code, control, result);
}

void UtilItemListDlg::Choose() {
    AListBox& list = Items();
    const int index = list.GetCurSel();
    if (index < 0)
        return;
    if (search::IsPlaceholderSelected(list, index) && !search::LoadPlaceholderPages(this, list, {index}))
        return;
    const ItemLineKey key = ParseItemLineKey(search::LineKeyText(list, index));
    if (documentOut_ != nullptr)
        *documentOut_ = document_;
    if (sequenceOut_ != nullptr)
        *sequenceOut_ = key.itemSequence;
    if (textOut_ != nullptr) {
        if (!key.barcode.empty()) {
            *textOut_ = key.barcode;
        } else {
            char text[32];
            std::snprintf(text, sizeof text, "%09ld-%06ld", document_ % 1000000000L, key.itemSequence % 1000000L);
            *textOut_ = text;
        }
    }
    EndDialog(cmd::Ok);
}

void UtilItemListDlg::OnSortChanged() {
    auto* combo = dynamic_cast<win::ComboBox*>(Item(kSort));
    if (combo == nullptr)
        return;
    const int chosen = combo->GetCurSel();
    if (chosen < 0 || chosen >= static_cast<int>(sorts_.Rows().size()))
        return;
    const std::string previous = sortCode_;
    sortCode_ = sorts_.Rows()[static_cast<std::size_t>(chosen)][2];
    // The choice stays for the item list of the item tree as well.
    if (CirculationContext* c = Context())
        c->itemSortType = sortCode_;
    AListBox& list = Items();
    const int index = list.GetCurSel();
    long keep = 0;
    if (index >= 0 && !search::IsPlaceholderSelected(list, index))
        keep = ParseItemLineKey(search::LineKeyText(list, index)).itemSequence;
    if (Query(this, keep) == 0) {
        SelectPosition();
        return;
    }
    // The list still shows the old order: the sort, its combo and the query that fetches
    // the list's further lines go back to it.
    sortCode_ = previous;
    if (CirculationContext* c = Context())
        c->itemSortType = previous;
    combo->SetCurSel(RowOf(sorts_, previous));
    items_.SetQuery(C0414Request::kItems, Library(), sortCode_, document_, keep);
}

int RunUtilItemListDlg(win::Window* parent, long* documentNumber, long* itemSequence, std::string* text) {
    bool shown = false;
    UtilItemListDlg dialog(parent, documentNumber, itemSequence, text, shown);
    if (!shown)
        return 2;
    return dialog.DoModal() == cmd::Ok ? 1 : 2;
}

}  // namespace vorla::pelvo
