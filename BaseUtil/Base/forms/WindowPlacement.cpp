#include "forms/WindowPlacement.h"

#include <algorithm>
#include <cstdlib>

#include "FrameworkTemplates.h"
#include "core/ClientSettings.h"
#include "core/LanguageList.h"
#include "core/TextTable.h"
#include "commands/HelpTopics.h"
#include "platform/win/Controls.h"
#include "platform/win/FormsSupport.h"
#include "platform/win/Styles.h"

using vorla::win::Rect;
using vorla::win::Window;

void RegisterFrameworkTemplates() {
    static const bool done = [] {
        vorla::win::Templates().AddSource("forms", vorla::templates::FrameworkTemplates());
        return true;
    }();
    (void)done;
}

namespace {
// The integer a text begins with, as atoi reads it; 0 when it begins with none. Numbers
// beyond any screen are held at a bound far outside it, so that placing the window never
// leaves the integer range.
int LeadingInteger(const char* text) {
    constexpr long long kBound = 1 << 24;
    long long v = std::strtoll(text, nullptr, 10);
    return static_cast<int>(std::clamp(v, -kBound, kBound));
}
}  // namespace

StoredPlacement ParsePlacement(std::string_view value) {
    StoredPlacement p;
    if (value == "Center") {
        p.center = true;
        return p;
    }
    std::string text(value);
    int* fields[4] = {&p.x, &p.y, &p.width, &p.height};
    size_t pos = 0;
    for (int i = 0; i < 4; ++i) {
        *fields[i] = LeadingInteger(text.c_str() + pos);  // non-numeric text reads as 0
        size_t comma = text.find(',', pos);
        if (comma == std::string::npos) {
            break;
        }
        pos = comma + 1;
    }
    return p;
}

void CenterOnScreen(Window& window, int x, int y) {
    Rect desk = vorla::win::DesktopRect();
    Rect r = window.WindowRect();
    int w = r.Width();
    int h = r.Height();
    int left = desk.right / 2 + x - w / 2;
    int top = desk.bottom / 2 + y - h / 2;
    window.Move(Rect{left, top, left + w, top + h}, true);
}

void PlaceRelativeToMainWindow(Window& window, int x, int y, int width, int height) {
    Rect desk = vorla::win::DesktopRect();
    Window* main = vorla::win::MainWindow();
    // Without a main window the desktop stands in for it.
    Rect frame = main != nullptr && main->IsWindow() && main != &window ? main->WindowRect() : desk;
    Rect r = window.WindowRect();
    int w = width != -1 ? width : r.Width();
    int h = height != -1 ? height : r.Height();
    r = Rect{frame.left + x, frame.top + y, frame.left + x + w, frame.top + y + h};
    if (r.right > frame.right) {
        r.Offset(frame.right - r.right, 0);
    }
    if (r.left < frame.left) {
        r.Offset(frame.left - r.left, 0);
    }
    if (r.bottom > frame.bottom) {
        r.Offset(0, frame.bottom - r.bottom);
    }
    if (r.top < frame.top) {
        r.Offset(0, frame.top - r.top);
    }
    if (r.right > desk.right) {
        r.Offset(desk.right - r.right, 0);
    }
    if (r.bottom > desk.bottom) {
        r.Offset(0, desk.bottom - r.bottom);
    }
    window.Move(r, true);
}

Rect ScreenRectOf(const Window& window) {
    const Rect r = window.WindowRect();
    const Window* parent = window.Parent();
    if (parent == nullptr) {
        return r;
    }
    const vorla::win::Point tl = parent->ClientToScreen({r.left, r.top});
    return Rect{tl.x, tl.y, tl.x + r.Width(), tl.y + r.Height()};
}

Rect BesideAnchor(const Rect& anchor, vorla::win::Size size, const Rect& workArea, bool rightToLeft) {
    int left = rightToLeft ? anchor.left - size.cx : anchor.right;
    int top = anchor.top;
    // Past the right or bottom edge the window moves back in; the left and top edges win
    // when it is larger than the work area.
    left = std::max(std::min(left, workArea.right - size.cx), workArea.left);
    top = std::max(std::min(top, workArea.bottom - size.cy), workArea.top);
    return Rect{left, top, left + size.cx, top + size.cy};
}

void MoveBeside(Window& window, const Rect& anchor) {
    const LanguageList* languages = GetLanguageList();
    const bool rtl = languages != nullptr && languages->GetCurrentDirection() == 'R';
    const Rect r = window.WindowRect();
    window.Move(BesideAnchor(anchor, {r.Width(), r.Height()}, vorla::win::WorkAreaRect(), rtl), true);
}

int CenterWindowBySetting(Window& window, std::string_view name, std::string_view section) {
    std::string value;
    int found = ReadGuiSysSetting(section, name, "Center", value, 21, 1, 0);
    auto* defaults = dynamic_cast<PlacementDefaults*>(&window);
    if (found == 0 && defaults != nullptr && defaults->OpensAtTwoThirds()) {
        Rect work = vorla::win::WorkAreaRect();
        PlaceRelativeToMainWindow(window, 0, 0, (work.Width() / 3) * 2, (work.Height() / 3) * 2);
        return 1;
    }
    StoredPlacement p = ParsePlacement(value);
    if (p.center) {
        CenterOnScreen(window, 0, 0);
        return 1;
    }
    PlaceRelativeToMainWindow(window, p.x, p.y, p.width, p.height);
    return 1;
}

// --- VisualPropertiesDlg ---------------------------------------------------------------

namespace {
constexpr int kDefPosition = 6005;
constexpr int kCurPosition = 6009;
constexpr int kDefSize = 6022;
constexpr int kCurSize = 6024;
constexpr int kRelocate = 6012;
constexpr int kCenter = 6016;
constexpr int kResize = 6026;
constexpr int kWinTexts = 6019;

std::string Pair(int a, int b) { return std::to_string(a) + "," + std::to_string(b); }
}  // namespace

VisualPropertiesDlg::VisualPropertiesDlg(Window* target, std::string_view name,
                                         const std::vector<std::string>* textKeys, int mode)
    : Dialog((RegisterFrameworkTemplates(), kVisualPropertiesTemplate), target),
      target_(target),
      name_(name),
      textKeys_(textKeys),
      mode_(mode) {
    if (mode_ == kVisualPropertiesMode && target_ != nullptr &&
        (target_->Style() & vorla::win::style::ThickFrame) != 0) {
        mode_ = kVisualPropertiesResizable;
    }
    if (mode_ == kVisualPropertiesMode) {
        ReadGuiSysSetting("DialogLocation", name_, "0,0", positionValue_, 21, 1, 0);
    } else if (mode_ == kVisualPropertiesResizable) {
        std::string value;
        ReadGuiSysSetting("DialogLocation", name_, "0,0", value, 51, 1, 0);
        int numbers[4] = {0, 0, 0, 0};
        size_t pos = 0;
        for (int i = 0; i < 4; ++i) {
            numbers[i] = LeadingInteger(value.c_str() + pos);
            size_t comma = value.find(',', pos);
            if (comma == std::string::npos) {
                break;
            }
            pos = comma + 1;
        }
        defaultRect_ = Rect{numbers[0], numbers[1], numbers[2] + numbers[0], numbers[3] + numbers[1]};
    }
}

VisualPropertiesDlg::~VisualPropertiesDlg() = default;

const vorla::win::MessageMap& VisualPropertiesDlg::ClassMessageMap() {
    static const vorla::win::MessageMap map{&Dialog::ClassMessageMap(),
                                            {vorla::win::MapCommand(vorla::win::cmd::Help, &VisualPropertiesDlg::OnHelp)}};
    return map;
}

void VisualPropertiesDlg::OnHelp() { ShowHelpTopic("VisualProperties"); }

void SetDialogTexts(vorla::win::Dialog& dialog, const char* section, std::span<const DialogTextItem> items) {
    vorla::TextTable* table = vorla::GetTextTable();
    auto text = [table, section](const char* control, const char* attribute) -> std::string {
        return table != nullptr ? table->GetControlText(section, control, attribute, "") : std::string(attribute);
    };
    dialog.SetText(text("Title", "Text"));
    for (const auto& item : items) {
        if (Window* c = dialog.Item(item.id)) {
            c->SetText(text(item.word, item.attribute));
        }
    }
}

void VisualPropertiesDlg::SetTexts() {
    static constexpr DialogTextItem kItems[] = {
        {1, "Btn", "OK"},           {2, "Btn", "Cancel"},           {9, "Btn", "Help"},
        {6036, "Group", "Position"}, {6039, "Group", "Size"},       {6037, "Group", "WinText"},
        {6038, "Group", "Accelerators"}, {6032, "Static", "DefPosition"}, {6033, "Static", "CurPosition"},
        {6034, "Static", "DefSize"}, {6035, "Static", "CurSize"},   {6012, "Check", "Relocate"},
        {6016, "Check", "Center"},  {6026, "Check", "Resize"},
    };
    SetDialogTexts(*this, "VisualProperties", kItems);
}

std::string VisualPropertiesDlg::EditText(int id) const {
    std::string t = ItemText(id);
    return t.size() > 150 ? t.substr(0, 150) : t;
}

bool VisualPropertiesDlg::IsChecked(int id) const {
    auto* b = dynamic_cast<vorla::win::Button*>(Item(id));
    return b != nullptr && b->GetCheck() == 1;
}

bool VisualPropertiesDlg::OnInitDialog() {
    Dialog::OnInitDialog();
    SetTexts();
    ::CenterOnScreen(*this, 0, 0);
    if (auto* list = dynamic_cast<vorla::win::ListBox*>(Item(kWinTexts)); list != nullptr && textKeys_ != nullptr) {
        for (const auto& key : *textKeys_) {
            list->AddString(key);
        }
    }
    Rect t = target_ != nullptr ? target_->WindowRect() : Rect{};
    bool minimised = target_ == nullptr || vorla::win::IsMinimized(*target_);
    SetItemText(kCurPosition, minimised ? "0,0" : Pair(t.left, t.top));
    SetItemText(kCurSize, minimised ? "0,0" : Pair(t.Width(), t.Height()));
    auto* relocate = dynamic_cast<vorla::win::Button*>(Item(kRelocate));
    auto* center = dynamic_cast<vorla::win::Button*>(Item(kCenter));
    auto* resize = dynamic_cast<vorla::win::Button*>(Item(kResize));
    if (mode_ == kVisualPropertiesMode) {
        if (relocate) relocate->Enable(false);
        if (resize) resize->Enable(false);
        if (center) center->SetCheck(positionValue_ == "Center" ? 1 : 0);
        if (positionValue_ == "Center") {
            Rect desk = vorla::win::DesktopRect();
            SetItemText(kDefPosition, Pair((desk.right + t.left - t.right) / 2, (desk.bottom + t.top - t.bottom) / 2));
        } else {
            SetItemText(kDefPosition, positionValue_);
        }
        SetItemText(kDefSize, ItemText(kCurSize));
    } else {
        if (center) {
            center->SetCheck(0);
            center->Enable(false);
        }
        if (relocate) relocate->SetCheck(0);
        if (resize) resize->SetCheck(0);
        SetItemText(kDefPosition, Pair(defaultRect_.left, defaultRect_.top));
        SetItemText(kDefSize, Pair(defaultRect_.Width(), defaultRect_.Height()));
    }
    return true;
}

void VisualPropertiesDlg::OnOK() {
    std::string curPos = EditText(kCurPosition);
    std::string curSize = EditText(kCurSize);
    std::string defPos = EditText(kDefPosition);
    std::string defSize = EditText(kDefSize);
    if (mode_ == kVisualPropertiesMode) {
        if (IsChecked(kCenter)) {
            if (target_ != nullptr) {
                ::CenterOnScreen(*target_, 0, 0);
            }
            WriteGuiSysSettingWhereFound("DialogLocation", name_, "Center");
        } else {
            WriteGuiSysSettingWhereFound("DialogLocation", name_, curPos);
        }
    } else {
        bool relocate = IsChecked(kRelocate);
        bool resize = IsChecked(kResize);
        if (relocate && resize) {
            WriteGuiSysSettingWhereFound("DialogLocation", name_, curPos + "," + curSize);
        } else if (relocate) {
            WriteGuiSysSettingWhereFound("DialogLocation", name_, curPos + "," + (defSize == "0,0" ? curSize : defSize));
        } else if (resize) {
            WriteGuiSysSettingWhereFound("DialogLocation", name_, defPos + "," + curSize);
        }
    }
    EndDialog(vorla::win::cmd::Ok);
}
