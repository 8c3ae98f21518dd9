#include "shell/ShelfRepListDlg.h"

#include <algorithm>
#include <unordered_set>

#include "core/BusyIndicator.h"
#include "core/TextTable.h"
#include "forms/AListBox.h"
#include "platform/win/Template.h"
#include "requests/ShellServices.h"

namespace win = vorla::win;

namespace {

constexpr const char* kTemplates = R"(
dialog 4070 ShelfRepList 0 0 240 200 caption "Start Point" font "Tahoma" 8 sysmenu thickframe
  static 7093 "StartPoint" 7 9 60 8
  edit 7095 "" 70 7 110 12
  listbox 7094 "" 7 26 226 144 border vscroll notify ownerdrawvariable hasstrings
  defbutton 1 "Ok" 7 178 50 14
  button 2 "Cancel" 128 178 50 14
  button 9 "Help" 183 178 50 14
  static 98 "" 232 192 8 8
end
)";

void EnsureTemplates() {
    if (win::Templates().Find(ShelfRepListDlg::kTemplate) == nullptr) {
        win::Templates().AddSource("start points", kTemplates);
    }
}

// A value cut or padded with blanks to the list's value width.
std::string Padded(std::string_view text) {
    std::string value(text.substr(0, ShelfRepListDlg::kValueWidth));
    value.resize(ShelfRepListDlg::kValueWidth, ' ');
    return value;
}

// A line's value: the start of its text behind the column layout, padded as a value.
std::string LineValue(AListBox& list, int index) {
    std::string text;
    list.GetLineText(text, index);
    return Padded(text);
}

std::string Trimmed(std::string text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\0')) {
        text.pop_back();
    }
    return text;
}

}  // namespace

const win::MessageMap& ShelfRepListDlg::ClassMessageMap() {
    static const win::MessageMap map{
        &ABaseDialog::ClassMessageMap(),
        {
            win::MapControl(win::notify::ValueTaken, kStartEdit, &ShelfRepListDlg::OnEditEnter),
            win::MapControl(kListWantsMoreAfter, kList, &ShelfRepListDlg::OnMoreLines),
            win::MapControl(win::notify::ListDblClick, kList, &ShelfRepListDlg::OnDoubleClick),
        }};
    return map;
}

ShelfRepListDlg::ShelfRepListDlg(win::Window* parent, std::string library, std::string* text)
    : ABaseDialog(parent, "ShelfRepList", (EnsureTemplates(), kTemplate)),
      library_(std::move(library)),
      text_(text) {
    AddStatic(kStartLabel);
    AddReturnEdit(kStartEdit, kValueWidth);
    AddListBox(kList, false, true);
    AddButton(win::cmd::Ok);
    AddButton(win::cmd::Cancel);
    AddButton(win::cmd::Help);
}

AListBox& ShelfRepListDlg::List() {
    return *dynamic_cast<AListBox*>(GetControl(kList, BDLG_ALISTBOX));
}

bool ShelfRepListDlg::OnInitDialog() {
    if (!ABaseDialog::OnInitDialog()) {
        return false;
    }
    for (const auto& [id, code] : {std::pair{kStartLabel, 5},
                                   {kStartEdit, 7},
                                   {win::cmd::Ok, 6},
                                   {win::cmd::Cancel, 10},
                                   {win::cmd::Help, 10},
                                   {kList, 15}}) {
        if (win::Window* w = Item(id)) {
            Resizer().AddControl(w, code, id);
        }
    }
    if (positioned_) {
        const win::Rect r = WindowRect();
        Move({x_, y_, x_ + r.Width(), y_ + r.Height()});
    }
    const std::string preset = text_ != nullptr ? Trimmed(text_->substr(0, kValueWidth)) : std::string();
    SetItemText(kStartEdit, preset);
    if (ListFrom(preset) != 0) {
        EndDialog(win::cmd::Cancel);
    }
    return true;
}

int ShelfRepListDlg::ListFrom(const std::string& select) {
    const std::string start = Padded(ItemText(kStartEdit));
    auto& request = vorla::requests::C0175Request::Instance();
    vorla::requests::RequestResult result;
    vorla::BeginServerWait();
    request.List(result, library_, start);
    vorla::EndServerWait();
    if (result.status != 0) {
        vorla::ShowRequestError(this, result, true);
        return result.status;
    }
    AListBox& list = List();
    list.FreeLines();
    const auto& items = request.Items();
    if (!items.empty()) {
        list.SetHeaderFormat(items.front());
    }
    for (size_t i = 1; i < items.size(); ++i) {
        list.AddLine(items[i]);
    }
    const bool any = list.LineCount() > 0;
    if (any) {
        list.SetCurSel(0);
    }
    if (win::Window* ok = Item(win::cmd::Ok)) {
        ok->Enable(any);
    }
    SetPaging(request.More());
    const std::string wanted = Padded(select).substr(0, kMatchWidth);
    for (int i = 0; i < list.LineCount(); ++i) {
        if (LineValue(list, i).substr(0, kMatchWidth) == wanted) {
            list.SetCurSel(i);
            break;
        }
    }
    return 0;
}

void ShelfRepListDlg::SetPaging(bool more) {
    more_ = more;
    List().SetListMode(more ? 3 : 4);
}

void ShelfRepListDlg::OnEditEnter() {
    ListFrom("");
}

void ShelfRepListDlg::OnMoreLines() {
    AListBox& list = List();
    if (!more_ || list.LineCount() == 0) {
        return;
    }
    const std::string start = LineValue(list, list.LineCount() - 1);
    auto& request = vorla::requests::C0175Request::Instance();
    vorla::requests::RequestResult result;
    vorla::BeginServerWait();
    request.List(result, library_, start);
    vorla::EndServerWait();
    if (result.status != 0) {
        SetPaging(false);
        vorla::ShowRequestError(this, result, true);
        return;
    }
    // The reply starts with the format line and the line the page starts from. A server
    // that answers with lines the list already has would otherwise fill it for ever:
    // a page that adds nothing new ends the paging.
    std::unordered_set<std::string> known;
    for (int i = 0; i < list.LineCount(); ++i) {
        known.insert(list.LineAt(i));
    }
    const auto& items = request.Items();
    int added = 0;
    for (size_t i = 2; i < items.size(); ++i) {
        if (known.insert(items[i]).second) {
            list.AddLine(items[i]);
            ++added;
        }
    }
    SetPaging(request.More() && added > 0);
}

void ShelfRepListDlg::OnOK() {
    AListBox& list = List();
    const int selected = list.GetFirstSelected();
    if (selected < 0 || selected >= list.LineCount()) {
        return;
    }
    chosen_ = Trimmed(LineValue(list, selected));
    const size_t first = chosen_.find_first_not_of(' ');
    chosen_ = first == std::string::npos ? std::string() : chosen_.substr(first);
    if (text_ != nullptr) {
        *text_ = chosen_;
    }
    EndDialog(win::cmd::Ok);
}

int RunShelfRepListDialog(win::Window* parent, const std::string& library, int x, int y, std::string& text) {
    auto dialog = std::make_unique<ShelfRepListDlg>(parent, library, &text);
    if (dialog == nullptr) {
        return 2;
    }
    dialog->SetPosition(x, y);
    return dialog->DoModal();
}
