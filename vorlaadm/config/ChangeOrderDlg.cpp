/*
 * Edits a private copy of one program's code list and hands it back to the owner on OK.
 * OnInitDialog picks the program from the owner's current column, fills the list and puts a tool
 * bar where the template's placeholder stood. Each move changes codes_ and the visible rows
 * together, so row i always shows codes_[i]. The button states follow the selected row, both after
 * a move and when the list reports a new selection.
 */
#include "vorlaadm/config/ChangeOrderDlg.h"

#include <algorithm>

#include "core/ClientSettings.h"
#include "core/TextTable.h"
#include "platform/fs/Files.h"
#include "platform/win/ExtraControls.h"
#include "platform/win/Frames.h"
#include "platform/win/FormsSupport.h"
#include "vorlaadm/config/PrintConfig.h"

namespace vorla::admin {

namespace win = vorla::win;

namespace {

// Index 0 is the Up picture and 1 the Down picture, so the file for Up is "901-0.png" in the
// common Bmp folder.
std::string ButtonImage(int index) {
    std::string path;
    MakeCommonPath(path, {"Bmp", "901-" + std::to_string(index) + ".png"});
    return vorla::platform::ResolvePath(path);
}

}  // namespace

ChangeOrderDlg::ChangeOrderDlg(win::Window* parent)
    : ABaseDialog(parent, "ChangeOrderDlg", (RegisterAdminTemplates(), kChangeOrderTemplate)) {
    AddStatic(kHelpText);
    AddButton(win::cmd::Ok);
    AddButton(win::cmd::Cancel);
    AddControl(kList, std::make_unique<win::ReportList>(), BDLG_GENERAL);
}

ChangeOrderDlg::~ChangeOrderDlg() = default;

bool ChangeOrderDlg::OnInitDialog() {
    ABaseDialog::OnInitDialog();
    vorla::TextTable* texts = vorla::GetTextTable();
    const std::vector<std::string> programs = owner != nullptr ? owner->ProgramNames() : std::vector<std::string>{};
    // Counted from 1, so 0, which also stands for a missing owner, is turned away below. The index
    // is kept because OnOK uses it to find the list to write to.
    index_ = owner != nullptr ? owner->CurrentColumn() : 0;
    // A column outside the programs (the codes column itself) orders nothing.
    std::vector<std::string>* codes = owner != nullptr ? owner->ProgramCodes(index_) : nullptr;
    if (programs.empty() || index_ < 1 || index_ > static_cast<int>(programs.size()) || codes == nullptr ||
        codes->empty()) {
        EndDialog(win::cmd::Cancel);
        return false;
    }
    // The name is cut to its first 51 bytes for the title.
    std::string name = programs[static_cast<std::size_t>(index_ - 1)].substr(0, 51);
    SetWindowTextAnsi((texts != nullptr ? texts->GetControlText("ChangeOrderDlg", "Title", "", "") : std::string()) +
                      " " + name);
    const win::Rect grid = owner->GridScreenRect();
    const win::Rect own = WindowRect();
    // The dialog opens at the top of the grid, moved right by the click offset. If it would pass
    // the right edge of the work area it is pushed back: with an edge at 1920, a width of 300 and
    // a left of 1700, left becomes 1620.
    int left = grid.left + owner->ClickOffset();
    if (left + own.Width() > win::WorkAreaRect().right)
        left = win::WorkAreaRect().right - own.Width();
    Move(win::Rect{left, grid.top, left + own.Width(), grid.top + own.Height()});

    auto* list = dynamic_cast<win::ReportList*>(Item(kList));
    if (list == nullptr) {
        EndDialog(win::cmd::Cancel);
        return false;
    }
    list->InsertColumn(0, texts != nullptr ? texts->GetControlText("ChangeOrderDlg", "ColCaption", "LibCode", "") : "",
                       std::max(list->ClientRect().Width() - 20, 20));
    // From here on the dialog works on its own copy. The owner's list keeps its old order until
    // OnOK, so Cancel has no order to restore.
    codes_ = *codes;
    for (std::size_t i = 0; i < codes_.size(); ++i)
        list->InsertItem(static_cast<int>(i), codes_[i]);

    // The tool bar takes the placeholder's place.
    win::Window* placeholder = Item(kPlaceholder);
    // The rectangle has to be read before the placeholder is destroyed; without a placeholder a
    // small default area is used.
    const win::Rect at = placeholder != nullptr ? placeholder->WindowRect() : win::Rect{0, 0, 40, 24};
    if (placeholder != nullptr)
        placeholder->Destroy();
    bar_ = std::make_unique<win::ToolBar>();
    if (!bar_->CreateBar(*this, kToolBar)) {
        EndDialog(win::cmd::Cancel);
        return false;
    }
    bar_->SetImageSize(14, 12);
    bar_->SetButtonSize(22, 20);
    bar_->AddButton(kUp, texts != nullptr ? texts->GetControlText("Manager", "ToolTip", "Up", "") : "", ButtonImage(0));
    bar_->AddButton(kDown, texts != nullptr ? texts->GetControlText("Manager", "ToolTip", "Down", "") : "",
                    ButtonImage(1));
    bar_->Move(win::Rect{at.left, at.top, at.left + std::max(at.Width(), 50), at.top + bar_->BarHeight()});
    bar_->SetButtonState(kUp, false, false);
    bar_->SetButtonState(kDown, false, false);
    // codes_ is known not to be empty here, so row 0 exists and can be selected.
    list->SetItemState(0, win::lvis::Selected | win::lvis::Focused, win::lvis::Selected | win::lvis::Focused);
    list->SetFocus();
    UpdateButtons(0);
    return false;  // the list has the focus
}

// With three codes, row 0 enables only Down, row 1 both and row 2 only Up. With a single code both
// stay disabled, since last is 0.
void ChangeOrderDlg::UpdateButtons(int item) {
    if (!bar_)
        return;
    const int last = static_cast<int>(codes_.size()) - 1;
    bar_->SetButtonState(kUp, item > 0 && last > 0, false);
    bar_->SetButtonState(kDown, item >= 0 && item < last, false);
}

void ChangeOrderDlg::OnMove(bool up) {
    auto* list = dynamic_cast<win::ReportList*>(Item(kList));
    if (list == nullptr)
        return;
    // Clicking a tool button must not leave the keyboard away from the list.
    list->SetFocus();
    if (codes_.empty())
        return;
    const int i = list->GetNextSelected();
    const int last = static_cast<int>(codes_.size()) - 1;
    // Nothing selected, Up on the first row and Down on the last row all end here, so j below is
    // always a valid index.
    if (i < 0 || (up && i == 0) || (!up && i >= last))
        return;
    const int j = up ? i - 1 : i + 1;
    std::swap(codes_[static_cast<std::size_t>(i)], codes_[static_cast<std::size_t>(j)]);
    if (owner != nullptr)
        owner->MarkModified();
    // The rows stay where they are and only their texts are exchanged. The selection then moves
    // from i to j, so that a repeated click carries the same code further: in A, B, C with C
    // selected, two Ups give C, A, B.
    list->SetItemText(i, 0, codes_[static_cast<std::size_t>(i)]);
    list->SetItemText(j, 0, codes_[static_cast<std::size_t>(j)]);
    list->SetItemState(i, 0, win::lvis::Selected | win::lvis::Focused);
    list->SetItemState(j, win::lvis::Selected | win::lvis::Focused, win::lvis::Selected | win::lvis::Focused);
    list->EnsureVisible(j);
    UpdateButtons(j);
}

void ChangeOrderDlg::OnOK() {
    // The list is asked for again instead of keeping a pointer from OnInitDialog. If the owner no
    // longer has that program, nothing is written and the dialog still closes.
    if (owner != nullptr)
        if (std::vector<std::string>* codes = owner->ProgramCodes(index_))
            *codes = codes_;
    EndDialog(win::cmd::Ok);
}

bool ChangeOrderDlg::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if ((id == kUp || id == kDown) && code == win::notify::Clicked) {
        OnMove(id == kUp);
        return true;
    }
    return ABaseDialog::OnCommand(id, code, control, result);
}

bool ChangeOrderDlg::OnNotify(win::NotifyHeader& header, win::LResult& result) {
    if (static_cast<int>(header.idFrom) == kList && header.code == win::notify::ListItemChanged) {
        const auto& n = static_cast<win::ListViewNotify&>(header);
        // Moving the selection also reports the row that lost it. Reacting only to the row that
        // gained it keeps the buttons from following the old one.
        if ((n.newState & win::lvis::Selected) != 0)
            UpdateButtons(n.item);
        return true;
    }
    return ABaseDialog::OnNotify(header, result);
}

}  // namespace vorla::admin
