#include "forms/ABaseFormDlg.h"
#include "forms/CustomControlClass.h"

#include "core/LanguageList.h"
#include "forms/ABaseFormView.h"
#include "core/TextTable.h"
#include "forms/ABaseDialog.h"
#include "forms/fields/TextConversions.h"
#include "platform/win/Styles.h"
#include "platform/win/Template.h"

#include <algorithm>

using vorla::win::LParam;
using vorla::win::LResult;
using vorla::win::Rect;
using vorla::win::Window;
using vorla::win::WParam;
namespace msg = vorla::win::msg;

ABaseFormDlg::ABaseFormDlg() : Dialog((RegisterFrameworkTemplates(), kFormDialogTemplate), nullptr) {}

ABaseFormDlg::ABaseFormDlg(Window* parent, std::string_view name)
    : Dialog((RegisterFrameworkTemplates(), kFormDialogTemplate), parent), name_(name) {}

ABaseFormDlg::~ABaseFormDlg() = default;

const vorla::win::MessageMap& ABaseFormDlg::ClassMessageMap() {
    static const vorla::win::MessageMap map{&Dialog::ClassMessageMap(),
                                            {
                                                vorla::win::MapMessage(msg::Size, &ABaseFormDlg::OnSize),
                                                vorla::win::MapMessage(msg::Close, &ABaseFormDlg::OnClose),
                                                vorla::win::MapMessage(msg::SysCommand, &ABaseFormDlg::OnSysCommand),
                                                vorla::win::MapMessage(msg::Timer, &ABaseFormDlg::OnTimer),
                                            }};
    return map;
}

bool ABaseFormDlg::CreateHostedView(ABaseFormView& view, int row) {
    if (!splitter_.IsWindow() || row < 0 || row >= splitter_.RowCount()) {
        return false;
    }
    Rect pane = splitter_.PaneRect(row, 0);
    if (pane.Width() <= 0 || pane.Height() <= 0) {
        pane = splitter_.ClientRect();
    }
    return view.CreateView(splitter_, vorla::win::Splitter::IdFromRowCol(row, 0), pane);
}

void ABaseFormDlg::SetHostView(ABaseFormView* first, ABaseFormView* second) {
    first_ = first;
    second_ = second;
    for (ABaseFormView* v : {first_, second_}) {
        if (v != nullptr) {
            v->SetHostedMode(1);
        }
    }
}

void ABaseFormDlg::OnHostNotify(int, int, std::string_view, std::intptr_t, std::intptr_t) {}

bool ABaseFormDlg::OnInitDialog() {
    Dialog::OnInitDialog();
    if (vorla::TextTable* table = vorla::GetTextTable()) {
        SetText(table->GetDialogText(name_, "Title", ""));
    }
    CenterWindowBySetting(*this, name_, "DialogLocation");
    // The visual-properties item of the system menu, handled as a system command below.
    std::string menuText = "Visual Properties";
    if (vorla::TextTable* table = vorla::GetTextTable()) {
        menuText = table->GetDialogText("Menu", "VisualProperties", "");
    }
    systemMenu_.push_back({0, {}});
    systemMenu_.push_back({kVisualPropertiesCommand, menuText});
    Rect client = ClientRect();
    return splitter_.CreateStatic(*this, 2, 1, kFirstPaneId, Rect{5, 5, client.right - 5, client.bottom - 5});
}

void ABaseFormDlg::RecalcLayout() {
    if (!splitter_.IsWindow()) {
        return;
    }
    Rect outer = ClientRect();  // the layer's dialogs have no caption inside their rectangle
    int caption = 0;
    splitter_.Move(Rect{outer.left + 5, outer.top + caption + 5, outer.right - 5, outer.bottom - 5}, true);
    if (firstPaneOnly_) {
        splitter_.SetRowInfo(0, outer.Height() + 1, outer.Height());
    }
    splitter_.RecalcLayout();
}

LResult ABaseFormDlg::OnSize(WParam, LParam) {
    LResult r = Default();
    RecalcLayout();
    return r;
}

LResult ABaseFormDlg::OnClose(WParam, LParam) {
    for (ABaseFormView* v : {first_, second_}) {
        if (v != nullptr && v->IsWindow() && v->CanClose() == 0) {
            return 0;
        }
    }
    EndDialog(vorla::win::cmd::Cancel);
    return 0;
}

LResult ABaseFormDlg::OnSysCommand(WParam command, LParam) {
    int id = static_cast<int>(command);
    if (id >= kVisualPropertiesCommand && id <= kVisualPropertiesCommandLast) {
        VisualPropertiesDlg dialog(this, name_, nullptr, kVisualPropertiesResizable);
        dialog.DoModal();
        return 0;
    }
    return Default();
}

void ABaseFormDlg::FocusView(ABaseFormView* view) {
    if (view == nullptr || !view->IsWindow()) {
        return;
    }
    splitter_.FocusPane(*view);
    view->FocusFirstControl();
}

LResult ABaseFormDlg::OnTimer(WParam id, LParam) {
    KillTimer(static_cast<unsigned>(id));
    if (id == kMirrorTimer) {
        const LanguageList* languages = GetLanguageList();
        if (languages != nullptr && languages->GetCurrentDirection() == 'R') {
            // The forms' own language change: they mirror and remember the direction.
            for (ABaseFormView* v : {first_, second_}) {
                if (v != nullptr && v->IsWindow()) {
                    v->Send(msg::LanguageChanged);
                }
            }
        }
    } else {
        FocusView(first_ != nullptr ? first_ : second_);
    }
    return 0;
}

int ABaseFormDlg::SwitchPaneFocus() {
    if (first_ == nullptr || second_ == nullptr) {
        return 0;
    }
    Window* focus = Window::Focus();
    bool inFirst = focus != nullptr && (focus == first_ || focus->IsChildOf(*first_));
    FocusView(inFirst ? second_ : first_);
    return 1;
}

int ABaseFormDlg::FocusPaneByDigit(unsigned keyCode) {
    if (first_ == nullptr || second_ == nullptr) {
        return 0;
    }
    char digit = static_cast<char>(keyCode & 0xFF);
    if (digit == '1') {
        FocusView(first_);
        return 1;
    }
    if (digit == '2') {
        FocusView(second_);
        return 1;
    }
    return 0;
}

// --- CustomControl ------------------------------------------------------------------------

bool RegisterCustomWindowClass() {
    static const bool registered = [] {
        RegisterCustomControlClass();
        return true;
    }();
    return registered;
}

CustomControl::CustomControl(Window*, int controlId) : controlId_(controlId) { RegisterCustomWindowClass(); }

CustomControl::CustomControl(Window* parent, int controlId, std::string_view caption1252, int x, int y, int width,
                             int height)
    : controlId_(controlId) {
    RegisterCustomWindowClass();
    std::string caption(caption1252);
    std::string utf8(caption.size() * 3 + 1, '\0');
    CodePageToUtf8(1252, 0, caption.c_str(), -1, utf8.data(), static_cast<int>(utf8.size()));
    utf8.resize(std::char_traits<char>::length(utf8.c_str()));
    Create(GetWindowClassName(), utf8, vorla::win::style::Child | vorla::win::style::Visible,
           Rect{x, y, x + width, y + height}, parent, controlId);
}

CustomControl::~CustomControl() = default;

void CustomControl::FillWindowClass(WindowClassRecord& record) const {
    ::FillWindowClass(record, GetWindowClassName());
}

FormHostDialog::FormHostDialog(Window* parent, std::string_view section, ABaseFormView& form, int formTemplate)
    : ABaseFormDlg(parent, section), form_(form), formTemplate_(formTemplate) {}

bool FormHostDialog::OnInitDialog() {
    if (!ABaseFormDlg::OnInitDialog())
        return false;
    SetFirstPaneOnly(true);
    // At least as large as the form, so that nothing of it is cut off on a small screen.
    if (const vorla::win::DialogTemplate* form = vorla::win::Templates().Find(formTemplate_)) {
        // The pane's frame takes a few pixels of its own.
        constexpr int kPaneFrame = 8;
        const Rect needed = vorla::win::DialogUnitsToPixels(form->units);
        const Rect pane = DialogSplitter().ClientRect();
        const int growX = std::max(0, needed.Width() + kPaneFrame - pane.Width());
        const int growY = std::max(0, needed.Height() + kPaneFrame - pane.Height());
        if (growX > 0 || growY > 0) {
            const Rect outer = WindowRect();
            Move({outer.left, outer.top, outer.right + growX, outer.bottom + growY});
            RecalcLayout();
        }
    }
    if (!CreateHostedView(form_, 0) || !form_.IsWindow()) {
        EndDialog(vorla::win::cmd::Cancel);
        return false;
    }
    SetHostView(&form_, nullptr);
    Prepare();
    RecalcLayout();
    form_.RefreshForm();
    SetTimer(kMirrorTimer, 100);
    SetTimer(kFocusTimer, 1000);
    return true;
}
