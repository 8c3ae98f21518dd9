/*
 * Shows a log of fixed-width lines in a list dialog. OnInitDialog registers the controls for
 * resizing, lets the base initialise and then calls FillList, which walks the log backwards and
 * has BuildLine cut each line into columns. The log is the one given at construction or, failing
 * that, the service router's, looked up when the list is filled. An edit that takes its attached
 * button's window down with it and a view that paints a plain background are defined here too.
 */
#include "forms/TransLogWindow.h"

#include "core/DateFormatter.h"
#include "core/LanguageList.h"
#include "core/ServiceRouter.h"
#include "forms/AListBox.h"
#include "forms/ColumnSets.h"
#include "forms/DocumentDialogs.h"
#include "platform/win/DrawContext.h"
#include "platform/win/Styles.h"
#include "linelog/LineLog.h"

namespace cmd = vorla::win::cmd;

namespace {

// A field of the log line (1-based position), trailing blanks removed; empty past the end.
std::string Field(std::string_view line, std::size_t position, std::size_t width) {
    // Guards substr, which throws when it starts past the end. Position 6 with width 8 reads
    // indexes 5 to 12; a line of 10 characters yields the 5 that exist, and one of 5 characters
    // yields nothing.
    if (position - 1 >= line.size()) {
        return {};
    }
    std::string s(line.substr(position - 1, width));
    while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.pop_back();
    return s;
}

}  // namespace

// The list box templates are registered within the argument, before the base constructor receives
// the template number.
TransLogWindow::TransLogWindow(vorla::win::Window* parent, const LineLog* log)
    : ABaseDialog(parent, "TransLogWindow", (RegisterListBoxTemplates(), kTransLogTemplate)), log_(log) {
    AddListBox(kList, false, true);
    AddButton(cmd::Cancel);
    AddButton(cmd::Help);
}

TransLogWindow::~TransLogWindow() = default;

AListBox& TransLogWindow::List() {
    return *dynamic_cast<AListBox*>(GetControl(kList, BDLG_ALISTBOX));
}

bool TransLogWindow::OnInitDialog() {
    for (auto [id, code] :
         {std::pair{cmd::Cancel, 10}, std::pair{cmd::Help, 10}, std::pair{kList, 15}, std::pair{98, 14}}) {
        // Controls that the template does not contain are skipped.
        if (vorla::win::Window* w = Item(id))
            Resizer().AddControl(w, code, id);
    }
    bool result = ABaseDialog::OnInitDialog();
    FillList();
    return result;
}

std::string TransLogWindow::BuildLine(std::string_view log, char direction) {
    DateFormatter* dates = GetDateFormatter();
    auto date = [dates](const std::string& s) {
        // Without a formatter, or for an empty field, the raw text is shown.
        return dates != nullptr && !s.empty() ? std::string(dates->FormatDate(s)) : s;
    };
    auto time = [dates](const std::string& s) {
        return dates != nullptr && !s.empty() ? std::string(dates->FormatTime(s)) : s;
    };
    TaggedStringList values;
    // The order of these calls is the column order, which differs from the log's: the field at 65
    // comes before those at 45 and 42. The fields adjoin without gaps, so changing one width
    // shifts the start of all that follow.
    values.Add('L', Field(log, 1, 5));
    values.Add('L', date(Field(log, 6, 8)));
    values.Add('L', time(Field(log, 14, 9)));
    values.Add('L', time(Field(log, 23, 9)));
    values.Add('L', Field(log, 32, 10));
    values.Add('L', Field(log, 65, 50));
    values.Add('L', Field(log, 45, 20));
    values.Add('L', Field(log, 42, 3));
    return BuildColumnLine(values, "TRANS_LOG_LIST", direction);
}

void TransLogWindow::FillList() {
    AListBox& list = List();
    // Old lines go first, so that filling again does not append to them.
    list.FreeLines();
    const char direction = CurrentLanguageDirection();
    TaggedStringList header;
    // Header and lines use the same column set name and direction; if they differed, headings and
    // values would not line up.
    list.SetHeaderFormat(BuildColumnHeader(header, "TRANS_LOG_LIST", direction));
    const LineLog* log = log_;
    if (log == nullptr) {
        if (vorla::ServiceRouter* router = vorla::GetServiceRouter())
            log = &router->TransactionLog();
    }
    if (log != nullptr) {
        // The index is signed, so an empty log starts at -1 and the loop does not run.
        for (int i = log->GetCount() - 1; i >= 0; --i) {
            const char* line = log->GetLine(i);
            // The length comes from the log, not from a terminating zero. A null line still adds a
            // row, with empty fields.
            list.AddLine(BuildLine(
                line != nullptr ? std::string_view(line, static_cast<std::size_t>(log->GetLineLength(i)))
                                : std::string_view(),
                direction));
        }
    }
    // If the first line cannot be selected, the last one is tried; an empty list is left without a
    // selection.
    if (list.SetCurSel(0) < 0 && list.GetCount() > 0) {
        list.SetCurSel(list.GetCount() - 1);
    }
}

int RunTransLogWindow(vorla::win::Window* parent) {
    // The window is a local object, destroyed on return; the result of the modal run is not passed
    // on.
    TransLogWindow window(parent);
    window.DoModal();
    return 0;
}

// --- Small classes --------------------------------------------------------------------------

AExpDlgEdit::AExpDlgEdit(vorla::win::Window* owner, int controlId, int fieldLength, int kind)
    : VorlaEdit(owner, controlId, fieldLength), kind_(kind) {}

AExpDlgEdit::~AExpDlgEdit() {
    // The button's window may already be gone, for example destroyed with its parent, so it is
    // checked first. The button object itself is freed afterwards by its unique_ptr.
    if (button_ && button_->IsWindow()) {
        button_->Destroy();
    }
}

AGenView::~AGenView() = default;

const vorla::win::MessageMap& AGenView::ClassMessageMap() {
    // Messages other than these two go on to the map of Window.
    static const vorla::win::MessageMap map{
        &Window::ClassMessageMap(),
        {
            vorla::win::MapMessage(vorla::win::msg::Paint, &AGenView::OnPaint),
            vorla::win::MapMessage(vorla::win::msg::MouseActivate, &AGenView::OnMouseActivate),
        }};
    return map;
}

bool AGenView::CreateView(vorla::win::Window& parent, int id, const vorla::win::Rect& rect) {
    return Create("generic", "", vorla::win::style::Child | vorla::win::style::Visible, rect, &parent, id);
}

vorla::win::LResult AGenView::OnPaint(vorla::win::WParam, vorla::win::LParam) {
    vorla::win::PaintContext dc(*this);
    dc->FillRect(ClientRect(), vorla::win::SystemColor(vorla::win::syscolor::ButtonFace));
    return 0;
}

vorla::win::LResult AGenView::OnMouseActivate(vorla::win::WParam, vorla::win::LParam) {
    return Default();
}
