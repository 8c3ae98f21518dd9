/*
 * Lets the user tick which columns of a list header are shown, and returns one flag per column.
 * RunHeaderConfigDlg builds the dialog, runs it and converts the flags into its answer.
 * OnInitDialog fills the list in header order, so row i, column i and result_[i] mean the same
 * column, and OnGetDefault and OnOK rely on that. The header is only read here; applying the
 * answer is left to the caller.
 */
#include "print/jobs/HeaderConfigDlg.h"

#include <algorithm>

#include "core/TextTable.h"
#include "forms/ColumnSets.h"
#include "forms/ListBoxHeader.h"
#include "platform/win/ExtraControls.h"
#include "platform/win/FormsSupport.h"
#include "platform/win/MessageMap.h"
#include "platform/win/WindowShapes.h"
#include "print/jobs/PrintBrowser.h"

using vorla::win::LParam;
using vorla::win::LResult;
using vorla::win::WParam;

// header is kept as a plain pointer and not owned, so it must stay alive until the dialog has been
// initialised.
HeaderConfigDlg::HeaderConfigDlg(vorla::win::Window* parent, ListBoxHeaderCtrl* header, int x, int y,
                                 std::string defaultFormat)
    : ABaseDialog(parent, "HeaderConfigDlg", (RegisterPrintJobTemplates(), kTemplate)),
      header_(header),
      position_{x, y},
      defaultFormat_(std::move(defaultFormat)) {
    AddButton(vorla::win::cmd::Ok);
    AddButton(vorla::win::cmd::Cancel);
    AddButton(9);
    AddCheckBox(kDefault);
    AddControl(kList, std::make_unique<vorla::win::ReportList>(), BDLG_CHECKLIST_CTRL);
}

const vorla::win::MessageMap& HeaderConfigDlg::ClassMessageMap() {
    static const vorla::win::MessageMap map{
        &ABaseDialog::ClassMessageMap(),
        {vorla::win::MapCommand(kDefault, &HeaderConfigDlg::OnGetDefault),
         vorla::win::MapMessage(vorla::win::msg::Size, &HeaderConfigDlg::OnSizeMessage)}};
    return map;
}

vorla::win::ReportList* HeaderConfigDlg::List() {
    return dynamic_cast<vorla::win::ReportList*>(GetControl(kList, BDLG_CHECKLIST_CTRL));
}

bool HeaderConfigDlg::OnInitDialog() {
    Resizer().AddControl(Item(kDefault), 11, kDefault);
    Resizer().AddControl(Item(kList), 15, kList);
    Resizer().AddControl(Item(vorla::win::cmd::Ok), 6, vorla::win::cmd::Ok);
    Resizer().AddControl(Item(vorla::win::cmd::Cancel), 10, vorla::win::cmd::Cancel);
    Resizer().AddControl(Item(9), 10, 9);
    Resizer().AddControl(Item(kLine), 14, kLine);
    if (!ABaseDialog::OnInitDialog())
        return false;
    // Never smaller than the buttons need: two buttons wide, the caption and three
    // buttons high.
    if (vorla::win::Window* cancel = Item(vorla::win::cmd::Cancel)) {
        vorla::win::Rect c = cancel->WindowRect();
        // A Cancel button of 75 by 23 gives a minimum of 150 wide and the caption plus 104 high.
        vorla::win::SetMinimumTrackSize(
            *this, {2 * c.Width(), vorla::win::CaptionHeight() + 3 * c.Height() + 35});
    }
    vorla::win::ReportList* list = List();
    // Without a header, columns or a list there is nothing to choose, so the dialog ends as if
    // cancelled.
    if (header_ == nullptr || header_->Columns().empty() || list == nullptr) {
        EndDialog(vorla::win::cmd::Cancel);
        return false;
    }
    list->SetCheckBoxes(true);
    // One untitled column fills the list's width; OnSizeMessage keeps it that way.
    list->InsertColumn(0, "", list->ClientRect().right);
    const auto& columns = header_->Columns();
    for (std::size_t i = 0; i < columns.size(); ++i) {
        std::string text = columns[i].title;
        if (text.empty()) {
            const std::string& format =
                vorla::GetTextTable() != nullptr
                    ? vorla::GetTextTable()->GetControlText("HeaderConfigDlg", "Static", "ColNo", "d")
                    : std::string("Column %d");
            // An untitled column is named by its zero-based index, so the first one reads "Column
            // 0" in the built-in format. That format also steps in when the text table's entry is
            // empty.
            text = vorla::FormatWithArgs(format.empty() ? "Column %d" : format, {static_cast<int>(i)}, 1000);
        }
        int item = list->InsertItem(static_cast<int>(i), text);
        list->SetCheck(item, columns[i].hidden == 0);
    }
    // At the header's upper right corner, moved back onto the screen when it would leave it.
    vorla::win::Rect r = WindowRect();
    int w = r.right - r.left, h = r.bottom - r.top;
    vorla::win::Size screen = vorla::win::FullScreenSize();
    // On a screen 1920 wide, a dialog 300 wide asked for at x = 1800 moves to 1620. The outer max
    // wins when the dialog is larger than the screen, so its upper left corner stays visible.
    int x = std::max(0, std::min(position_.x, screen.cx - w));
    int y = std::max(0, std::min(position_.y, screen.cy - h));
    Move({x, y, x + w, y + h});
    return true;
}

// Ticks the rows that the default format shows, a width of 0 meaning hidden. If the format is
// empty or its column count differs from the list's, the rows stay as they are.
void HeaderConfigDlg::OnGetDefault() {
    vorla::win::ReportList* list = List();
    auto* box = dynamic_cast<vorla::win::Button*>(GetControl(kDefault, BDLG_CHECK));
    int n = GetLineColumnCount(defaultFormat_);
    if (list == nullptr || defaultFormat_.empty() || n != list->GetItemCount()) {
        // The box must be cleared here, because OnOK would otherwise take it as a request for the
        // default columns and end with 9.
        if (box != nullptr)
            box->SetCheck(0);
        return;
    }
    for (int i = 0; i < n; ++i) {
        int tail = 0, width = 0;
        GetLineColumn(defaultFormat_, i, tail, width);
        list->SetCheck(i, width != 0);
    }
}

void HeaderConfigDlg::OnOK() {
    auto* box = dynamic_cast<vorla::win::Button*>(GetControl(kDefault, BDLG_CHECK));
    // A ticked default box overrides the single rows: the dialog ends with 9 and result_ stays
    // empty.
    if (box != nullptr && box->GetCheck() == 1) {
        EndDialog(9);
        return;
    }
    vorla::win::ReportList* list = List();
    int n = list != nullptr ? list->GetItemCount() : 0;
    bool any = false;
    for (int i = 0; i < n; ++i) any = any || list->GetCheck(i);
    // No ticked row counts as Cancel, so this dialog never answers with every column hidden.
    if (!any) {
        EndDialog(vorla::win::cmd::Cancel);
        return;
    }
    // Rows ticked, clear, ticked give {1, 0, 1}.
    result_.assign(static_cast<std::size_t>(n), 0);
    for (int i = 0; i < n; ++i) result_[static_cast<std::size_t>(i)] = list->GetCheck(i) ? 1 : 0;
    EndDialog(vorla::win::cmd::Ok);
}

LResult HeaderConfigDlg::OnSizeMessage(WParam, LParam) {
    LResult r = Default();
    // The controls are repositioned before the column is widened, because the column takes the
    // list's new client width. The checks below cover size messages that come before the list and
    // its column exist.
    Resizer().Reposition(*this);
    if (Item(vorla::win::cmd::Ok) != nullptr)
        if (vorla::win::ReportList* list = List(); list != nullptr && list->GetColumnCount() > 0)
            list->SetColumnWidth(0, list->ClientRect().right);
    return r;
}

HeaderConfigAnswer RunHeaderConfigDlg(const HeaderConfigRequest& request) {
    HeaderConfigDlg dialog(request.parent, request.header, request.position.x, request.position.y,
                           request.headerFormat);
    HeaderConfigAnswer answer;
    answer.result = dialog.DoModal();
    // visible is filled for Ok alone. After 9 or Cancel it is empty, so the caller has to look at
    // result first.
    if (answer.result == vorla::win::cmd::Ok)
        for (int v : dialog.Result()) answer.visible.push_back(v != 0);
    return answer;
}
