// The heading references dialog.
#include "search/SearchBrwExpand.h"

#include <charconv>

#include "core/BusyIndicator.h"
#include "core/TextTable.h"
#include "platform/win/MessageMap.h"
#include "requests/BrowseServices.h"
#include "search/FindDlg.h"

namespace win = vorla::win;

// Notifications without an entry here fall through to the ABaseDialog map named as the parent.
const win::MessageMap& SearchBrwExpand::ClassMessageMap() {
    static const win::MessageMap map{
        &ABaseDialog::ClassMessageMap(),
        {
            win::MapControl(win::notify::ListSelChange, kList, &SearchBrwExpand::OnSelChange),
            win::MapControl(win::notify::ListDblClick, kList, &SearchBrwExpand::OnDoubleClick),
        }};
    return map;
}

// The comma expression runs RegisterSearchTemplates before the base constructor receives
// kTemplate.
SearchBrwExpand::SearchBrwExpand(win::Window* parent, std::string library, std::string base, long headingNumber,
                                 bool jumpAllowed)
    : ABaseDialog(parent, "SearchBrwExpand", (RegisterSearchTemplates(), kTemplate)),
      library_(std::move(library)),
      base_(std::move(base)),
      jumpAllowed_(jumpAllowed) {
    AddListBox(kList, false, true);
    AddButton(win::cmd::Ok);
    AddButton(kCatalog);
    AddButton(win::cmd::Cancel);
    AddButton(win::cmd::Help);
    auto& request = vorla::requests::C1004Request::Instance();
    vorla::requests::RequestResult result;
    vorla::BeginServerWait();
    request.Execute(result, library_, base_, headingNumber);
    vorla::EndServerWait();
    // The error is shown over the parent, since this dialog has no window yet. Returning here
    // leaves lines_ empty and a nonzero status_ for LoadStatus.
    if (result.status != 0) {
        vorla::ShowRequestError(parent, result, true);
        status_ = result.status;
        return;
    }
    // The request object is a shared instance that a later request can refill, so the dialog keeps
    // its results in its own members.
    lines_ = request.Lines();
    recordBase_ = request.Code();
    recordNumber_ = request.Number();
}

AListBox& SearchBrwExpand::List() { return *dynamic_cast<AListBox*>(GetControl(kList, BDLG_ALISTBOX)); }

bool SearchBrwExpand::OnInitDialog() {
    if (!ABaseDialog::OnInitDialog()) {
        return false;
    }
    for (const auto& [id, code] : {std::pair{kList, 15}, {int(win::cmd::Ok), 6}, {kCatalog, 6},
                                   {int(win::cmd::Cancel), 10}, {int(win::cmd::Help), 10}, {kSeparator, 14}}) {
        if (win::Window* w = Item(id)) {
            Resizer().AddControl(w, code, id);
        }
    }
    AListBox& list = List();
    // The first line is the column header and the references start at index 1, so a reply of one
    // line gives a header over an empty list.
    if (!lines_.empty()) {
        list.SetHeaderFormat(lines_.front());
    }
    for (std::size_t i = 1; i < lines_.size(); ++i) {
        list.AddLine(lines_[i]);
    }
    if (list.GetCount() > 0) {
        list.SetCurSel(0);
    }
    if (win::Window* jump = Item(win::cmd::Ok)) {
        jump->Show(jumpAllowed_);
    }
    if (win::Window* catalog = Item(kCatalog)) {
        catalog->Enable(list.GetCount() > 0);
    }
    UpdateJump();
    return true;
}

// Reads the heading number from the first nine characters of the selected line, and all nine must
// be digits of one number. "000001234 Smith" gives 1234, while "12345 Smith" stops parsing after
// five characters and gives 0. No selection or a short line also gives 0, which the callers take
// as "no jump".
long SearchBrwExpand::SelectedNumber() {
    AListBox& list = List();
    const int index = list.GetCurSel();
    std::string text;
    if (index < 0 || list.GetLineText(text, index) == 0 || text.size() < 9) {
        return 0;
    }
    long number = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + 9, number);
    return ec == std::errc() && end == text.data() + 9 ? number : 0;
}

void SearchBrwExpand::UpdateJump() {
    if (win::Window* jump = Item(win::cmd::Ok)) {
        jump->Enable(SelectedNumber() != 0);
    }
}

void SearchBrwExpand::OnSelChange() { UpdateJump(); }

void SearchBrwExpand::OnDoubleClick() { OnOK(); }

// A double click calls this directly, so the button's state is checked here as well. That keeps
// the dialog open when jumping is not allowed or the line has no number. The number is stored
// before EndDialog so that the caller can read it through JumpNumber.
void SearchBrwExpand::OnOK() {
    win::Window* jump = Item(win::cmd::Ok);
    if (jump == nullptr || !jump->IsEnabled() || !jump->IsVisible()) {
        return;
    }
    jumpNumber_ = SelectedNumber();
    EndDialog(win::cmd::Ok);
}

bool SearchBrwExpand::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    // The click is consumed even when the button is disabled, so the base class does not see it.
    if (id == kCatalog && code == win::notify::Clicked) {
        win::Window* catalog = Item(kCatalog);
        if (catalog != nullptr && catalog->IsEnabled()) {
            EndDialog(kCatalogResult);
        }
        return true;
    }
    return ABaseDialog::OnCommand(id, code, control, result);
}
