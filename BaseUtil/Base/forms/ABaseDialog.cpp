#include "forms/ABaseDialog.h"

#include <cstdlib>
#include <vector>

#include "core/ClientSettings.h"
#include "core/LanguageList.h"
#include "core/SessionValues.h"
#include "core/TextTable.h"
#include "forms/ATabBrowser.h"
#include "forms/ATabControl.h"
#include "forms/ATreeCtrl.h"
#include "forms/WindowPlacement.h"
#include "platform/win/Controls.h"
#include "platform/win/ExtraControls.h"
#include "platform/win/FormsSupport.h"
#include "platform/win/Keys.h"
#include "platform/win/MessageBox.h"
#include "platform/win/Styles.h"
#include "commands/AccelTable.h"
#include "commands/HelpTopics.h"

using vorla::win::LParam;
using vorla::win::LResult;
using vorla::win::Rect;
using vorla::win::Window;
using vorla::win::WParam;
namespace msg = vorla::win::msg;
namespace style = vorla::win::style;

namespace {
bool g_infoListStyle = false;
bool g_showLineLinkInBubble = false;

bool IsRightToLeft() {
    const LanguageList* list = GetLanguageList();
    return list != nullptr && list->GetCurrentDirection() == 'R';
}
}  // namespace

void EnableInfoListStyle() { g_infoListStyle = true; }
void SetInfoListStyle(bool on) { g_infoListStyle = on; }
bool IsInfoListStyle() { return g_infoListStyle; }

void LoadShowLineLinkInBubble() {
    std::string value;
    ReadCommonSetting("TextListBox", "ShowLineLinkInBubble", "N", value, 2, 1, 1);
    g_showLineLinkInBubble = value == "Y" || value == "y";
}
bool GetShowLineLinkInBubble() { return g_showLineLinkInBubble; }
void SetShowLineLinkInBubble(bool on) {
    g_showLineLinkInBubble = on;
    WriteCommonSetting("TextListBox", "ShowLineLinkInBubble", on ? "Y" : "N");
}

bool TranslateAccelerators(const AccelTable* table, Window& window, const vorla::win::Message& m) {
    const AccelHandle* handle = table != nullptr ? table->GetHandle() : nullptr;
    if (handle == nullptr || !window.IsWindow()) {
        return false;
    }
    bool character = m.id == msg::Char || m.id == msg::SysChar;
    bool key = m.id == msg::KeyDown || m.id == msg::SysKeyDown;
    if (!character && !key) {
        return false;
    }
    std::uint8_t modifiers = 0;
    if (vorla::win::GetKeyState(vorla::win::vk::Shift) & 0x8000) modifiers |= accel::Shift;
    if (vorla::win::GetKeyState(vorla::win::vk::Control) & 0x8000) modifiers |= accel::Control;
    if (m.id == msg::SysChar || m.id == msg::SysKeyDown ||
        (vorla::win::GetKeyState(vorla::win::vk::Menu) & 0x8000)) {
        modifiers |= accel::Alt;
    }
    int command = handle->Translate(static_cast<unsigned>(m.wParam), modifiers, character);
    if (command == 0) {
        return false;
    }
    window.SendCommand(command, 1, nullptr);
    return true;
}

std::string ResizerMismatchText(std::string_view name, const ControlTable& controls, const ControlResizer& resizer) {
    std::string head = "Dialog: " + std::string(name) + "\n";
    if (controls.Count() < resizer.EntryCount()) {
        return head + "Error in Number of Controls:\nNumber of Controls = " + std::to_string(controls.Count());
    }
    for (int i = 0; i < controls.Count(); ++i) {
        int id = controls.EntryAt(i).id;
        if (!resizer.HasControlId(id)) {
            return head + "Mismatch in AddToResizer:\nControl ID = " + std::to_string(id);
        }
    }
    return {};
}

bool MirrorControls(Window& owner, ControlTable& controls, ControlResizer& resizer, int clientWidth, bool spins) {
    constexpr std::uint32_t rtl = style::ExRtlReading | style::ExRight;
    owner.ModifyStyleEx(0, rtl);
    for (int i = 0; i < controls.Count(); ++i) {
        auto& e = controls.EntryAt(i);
        if (!e.control) {
            return false;
        }
        Window& c = *e.control;
        Rect r = c.WindowRect();
        int left = clientWidth - r.right;
        c.Move(Rect{left, r.top, left + r.Width(), r.bottom}, true);
        if (resizer.EntryCount() > 0) {
            resizer.MirrorControl(c);
        }
        switch (e.kind) {
            case BDLG_STATIC:
            case BDLG_RADIO:
            case BDLG_CHECK: c.ModifyStyleEx(0, rtl); break;
            case BDLG_GROUP:
                c.ModifyStyleEx(0, rtl);
                c.ModifyStyle(0x100, 0x200);  // text from the left edge to the right
                break;
            case BDLG_SPIN:
                if (spins) {
                    c.ModifyStyle(style::SpinAlignRight, style::SpinAlignLeft);
                }
                break;
            default: break;
        }
        SetTabsReadingOrder(c, true);
    }
    return true;
}

void SetTabsReadingOrder(Window& control, bool rtl) {
    const auto apply = [rtl](Window& w) {
        rtl ? w.ModifyStyleEx(0, style::ExRtlReading) : w.ModifyStyleEx(style::ExRtlReading, 0);
    };
    if (dynamic_cast<vorla::win::TabStrip*>(&control) != nullptr || dynamic_cast<ATabControl*>(&control) != nullptr) {
        apply(control);
    } else if (auto* browser = dynamic_cast<ATabBrowser*>(&control)) {
        if (ABrowseTabCtrl* tabs = browser->TabStrip(); tabs != nullptr && tabs->IsWindow()) {
            apply(*tabs);
        }
    }
}

ABaseDialog::ABaseDialog(Window* parent, std::string_view name, int templateId)
    : Dialog(templateId, parent), font_(MakeWindowFont()), accelerators_(std::make_unique<AccelTable>()) {
    controls_.SetOwnerName(name);
}

// The accelerator table exists all the same, so that nothing reached through the
// dialog is missing.
ABaseDialog::ABaseDialog() : Dialog(0, nullptr), accelerators_(std::make_unique<AccelTable>()) {}

ABaseDialog::~ABaseDialog() {
    // The controls go before the dialog's own window.
    accelerators_.reset();
    controls_.Clear();
}

const vorla::win::MessageMap& ABaseDialog::ClassMessageMap() {
    static const vorla::win::MessageMap map{&Dialog::ClassMessageMap(),
                                            {
                                                vorla::win::MapMessage(msg::SysCommand, &ABaseDialog::OnSysCommand),
                                                vorla::win::MapMessage(msg::Size, &ABaseDialog::OnSize),
                                                vorla::win::MapCommand(vorla::win::cmd::Help, &ABaseDialog::OnHelpCommand),
                                            }};
    return map;
}

void ABaseDialog::SetWindowTextAnsi(std::string_view text) { SetText(text); }

void ABaseDialog::ShowHelpTopic() { ::ShowHelpTopic(Name()); }

Window* ABaseDialog::GetControl(int id, int expectedKind) { return controls_.Get(id, expectedKind, this); }

int ABaseDialog::AddControl(int id, std::unique_ptr<Window> control, int kind) {
    return controls_.Add(id, std::move(control), kind, this);
}

int ABaseDialog::AddTreeCtrl(int id) { return AddControl(id, std::make_unique<ATreeCtrl>(this, id), BDLG_TREE); }

int ABaseDialog::AddSpinCtrl(int id) { return AddControl(id, std::make_unique<vorla::win::SpinButton>(), BDLG_SPIN); }

void ApplySizeFactor(Window& window, ControlTable& controls, ControlResizer& resizer) {
    std::string value;
    ReadCommonSetting("ABaseDialog", "SizeFactor", "1.0", value, 101, 1, 0);
    float factor = std::strtof(value.c_str(), nullptr);
    if (factor == 1.0f || factor == 0.0f) {
        return;
    }
    // Truncated like the float it is; a garbled setting (not a number, infinite, or so
    // large that pixels leave the integer range) changes nothing rather than giving
    // undefined sizes.
    constexpr float kPixelLimit = 1 << 30;
    auto scale = [factor](int v, int& out) {
        float f = static_cast<float>(v) * factor;
        if (!(f > -kPixelLimit && f < kPixelLimit)) {
            return false;
        }
        out = static_cast<int>(f);
        return true;
    };
    // The designed places are taken before the dialog grows: widening the dialog lets the
    // resizer move anchored controls, which the factor must not scale a second time.
    struct Designed {
        Window* control;
        Rect rect;
        int left = 0;
        int right = 0;
    };
    std::vector<Designed> designed;
    for (int i = 0; i < controls.Count(); ++i) {
        Window* c = controls.EntryAt(i).control.get();
        if (c == nullptr || !c->IsWindow()) {
            continue;
        }
        Designed d{c, c->WindowRect()};
        if (!scale(d.rect.left, d.left) || !scale(d.rect.right, d.right)) {
            return;
        }
        designed.push_back(d);
    }
    Rect r = window.WindowRect();
    int width = 0;
    if (!scale(r.Width(), width) || std::abs(r.left) >= (1 << 30)) {
        return;
    }
    window.Move(Rect{r.left, r.top, r.left + width, r.bottom}, true);
    // Edges are scaled in the dialog's client coordinates, so the controls stay inside.
    for (const auto& d : designed) {
        d.control->Move(Rect{d.left, d.rect.top, d.right, d.rect.bottom}, true);
    }
    // Later resizing goes on from the widened layout.
    if (resizer.EntryCount() > 0) {
        for (const auto& d : designed) {
            resizer.RecordControl(*d.control);
        }
        Rect client = window.ClientRect();
        resizer.referenceWidth = client.Width();
        resizer.referenceHeight = client.Height();
    }
}

void ABaseDialog::ApplySizeFactor() { ::ApplySizeFactor(*this, controls_, resizer_); }

bool ABaseDialog::CheckResizer() {
    std::string text = ResizerMismatchText(Name(), controls_, resizer_);
    if (text.empty()) {
        return true;
    }
    vorla::win::MessageBox(this, text, "", vorla::win::mb::Ok);
    return false;
}

void ABaseDialog::UpdateMinimumSize() {
    if (resizer_.referenceWidth != 0 && resizer_.referenceHeight != 0 && controls_.Count() > 0 &&
        controls_.EntryAt(0).control && controls_.EntryAt(0).control->IsWindow()) {
        vorla::win::SetMinimumTrackSize(*this, {resizer_.referenceWidth, resizer_.referenceHeight});
    }
}

bool ABaseDialog::OnInitDialog() {
    RegisterTemplateShades(*this, *this);
    ModifyStyleEx(style::ExNoParentNotify, 0);
    ModifyStyle(0, style::SysMenu);
    std::string menuText = "Visual Properties";
    if (vorla::TextTable* table = vorla::GetTextTable()) {
        menuText = table->GetDialogText("Menu", "VisualProperties", "");
    }
    systemMenu_.push_back({0, {}});
    systemMenu_.push_back({kVisualPropertiesCommand, menuText});
    Dialog::OnInitDialog();
    controls_.BindToChildren(*this);
    controls_.ApplyFontsAndTexts(*this, font_, ControlTable::TextRules::Dialog);
    ApplySizeFactor();
    if (resizer_.EntryCount() > 0 && !CheckResizer()) {
        EndDialog(vorla::win::cmd::Cancel);
        return false;
    }
    UpdateMinimumSize();
    if (vorla::TextTable* table = vorla::GetTextTable()) {
        SetWindowTextAnsi(table->GetDialogText(Name(), "Title", ""));
    }
    if (placementMode_ == 1) {
        CenterWindowBySetting(*this, Name(), "DialogLocation");
    }
    if (IsRightToLeft()) {
        return MirrorLayout();
    }
    return true;
}

bool ABaseDialog::MirrorLayout() {
    if (GetProgramKind() == kProgramAdministration) {
        return true;
    }
    return MirrorControls(*this, controls_, resizer_, ClientRect().Width(), true);
}

void ABaseDialog::DropOtherDefaultButtons(std::span<const int> buttons, int current) {
    for (int s = 0; s < static_cast<int>(buttons.size()); ++s) {
        int id = buttons[static_cast<size_t>(s)];
        if (s == current || id == 0) {
            continue;
        }
        if (auto* b = dynamic_cast<vorla::win::Button*>(GetControl(id, BDLG_BUTTON));
            b != nullptr && (b->Style() & style::ButtonTypeMask) == style::DefPushButton) {
            b->SetDefaultLook(false);
        }
    }
}

bool ABaseDialog::PreTranslateMessage(vorla::win::Message& message) {
    if (TranslateAccelerators(accelerators_.get(), *this, message)) {
        return true;
    }
    if (GetProgramKind() == kProgramInterlibraryLoan) {
        Window* main = vorla::win::MainWindow();
        if (main != nullptr && TranslateAccelerators(GetAccelTable(), *main, message)) {
            return true;
        }
    }
    return Dialog::PreTranslateMessage(message);
}

LResult ABaseDialog::OnSysCommand(WParam command, LParam) {
    int id = static_cast<int>(command);
    if (id >= kVisualPropertiesCommand && id <= kVisualPropertiesCommandLast) {
        VisualPropertiesDlg dialog(this, Name(), &controls_.TextKeys(), kVisualPropertiesMode);
        dialog.DoModal();
        return 0;
    }
    return Default();
}

LResult ABaseDialog::OnSize(WParam, LParam) {
    LResult r = Default();
    resizer_.Reposition(*this);
    // Controls may be anchored after the initialisation too; the limit follows them.
    UpdateMinimumSize();
    return r;
}
