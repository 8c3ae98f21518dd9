#include "vorlakey/keyboard/KeyboardFrame.h"

#include <algorithm>

#include "forms/BidiText.h"
#include "forms/FontTable.h"
#include "keyboard/KeyFace.h"
#include "keyboard/KeyboardEditLine.h"
#include "platform/win/Application.h"
#include "platform/win/DrawContext.h"
#include "platform/win/FormsSupport.h"
#include "platform/win/Styles.h"

namespace win = vorla::win;

namespace vorla::keyboard {

// --- KeyButton ---------------------------------------------------------------------------------

const win::MessageMap& KeyButton::ClassMessageMap() {
    static const win::MessageMap map{
        &win::Window::ClassMessageMap(),
        {
            win::MapMessage(win::msg::Paint, &KeyButton::OnPaint),
            win::MapMessage(win::msg::EraseBackground, &KeyButton::OnEraseBackground),
            win::MapMessage(win::msg::LButtonDown, &KeyButton::OnButtonDown),
            win::MapMessage(win::msg::LButtonUp, &KeyButton::OnButtonUp),
        }};
    return map;
}

void KeyButton::OnClicked() {
    if (key_.empty())
        return;
    keyboard_.Send(kAppendKeyMessage, 0, reinterpret_cast<win::LParam>(&key_));
}

win::LResult KeyButton::OnButtonDown(win::WParam, win::LParam) {
    pushed_ = true;
    SetCapture();
    Invalidate();
    return 0;
}

win::LResult KeyButton::OnButtonUp(win::WParam, win::LParam lParam) {
    const bool wasPushed = pushed_;
    pushed_ = false;
    if (win::Window::Capture() == this)
        win::Window::ReleaseCapture();
    Invalidate();
    const win::Point at{static_cast<short>(win::LowWord(static_cast<std::uintptr_t>(lParam))),
                        static_cast<short>(win::HighWord(static_cast<std::uintptr_t>(lParam)))};
    if (wasPushed && ClientRect().Contains(at))
        OnClicked();
    return 0;
}

win::LResult KeyButton::OnPaint(win::WParam, win::LParam) {
    win::PaintContext dc(*this);
    DrawItem(*dc);
    return 0;
}

void KeyButton::DrawItem(win::DrawContext& dc) {
    DrawKeyFace(dc, ClientRect(), key_, pushed_, false);
}

// --- KeyTabCtrl --------------------------------------------------------------------------------

KeyTabCtrl::~KeyTabCtrl() {
    RemoveKeys();
}

void KeyTabCtrl::Setup() {
    const int captions = settings_.NoTabs();
    if (captions > 1) {
        buttonOffset_ = kCaptionOffset;
        for (int n = 1; n <= captions; ++n) InsertItem(n - 1, settings_.Caption(n));
        SetCurSel(0);
    }
    ShowTab(0);
}

void KeyTabCtrl::RemoveKeys() {
    for (auto& button : buttons_) {
        if (button->IsWindow())
            button->Destroy();
    }
    buttons_.clear();
}

void KeyTabCtrl::ShowTab(int index) {
    LayOutKeys(index, settings_.ReadTabLayout(index + 1));
}

void KeyTabCtrl::LayOutKeys(int index, const TabLayout& layout) {
    if (tabs_.empty() || index < 0 || index >= static_cast<int>(tabs_.size()))
        return;
    const KeyboardTab& keys = tabs_[static_cast<std::size_t>(index)];
    const win::Point origin = keyboard_.KeyOrigin();
    int id = kFirstButtonId;
    int column = 0, row = 0;
    for (const std::u16string& key : keys) {
        auto button = std::make_unique<KeyButton>(keyboard_, key);
        const int left = origin.x + column * layout.buttonWidth;
        const int top = origin.y + buttonOffset_ + row * layout.buttonHeight;
        button->Create("generic", "",
                       win::style::Child | win::style::Visible | win::style::Group | win::style::TabStop,
                       {left, top, left + layout.buttonWidth, top + layout.buttonHeight}, &keyboard_, id++);
        button->BringToTop();
        buttons_.push_back(std::move(button));
        if (++column == layout.columns) {
            column = 0;
            ++row;
        }
    }
    const int rows = static_cast<int>((keys.size() + static_cast<std::size_t>(layout.columns) - 1) /
                                      static_cast<std::size_t>(layout.columns));
    keyboard_.FitToKeys(layout.columns, layout.buttonWidth, layout.buttonHeight, rows, buttonOffset_);
}

// --- KeyboardFrame -----------------------------------------------------------------------------

const win::MessageMap& KeyboardFrame::ClassMessageMap() {
    static const win::MessageMap map{
        &win::Window::ClassMessageMap(),
        {
            win::MapMessage(win::msg::Create, &KeyboardFrame::OnCreate),
            win::MapMessage(win::msg::Size, &KeyboardFrame::OnSize),
            win::MapMessage(win::msg::Destroy, &KeyboardFrame::OnDestroyMessage),
            win::MapMessage(kAppendKeyMessage, &KeyboardFrame::OnAppendKeyMessage),
            win::MapControl(win::notify::EditChange, kEditLine, &KeyboardFrame::OnEditChange),
        }};
    return map;
}

KeyboardFrame::KeyboardFrame(const std::vector<KeyboardTab>& tabs, std::string iniPath)
    : keyTabs_(tabs), settings_(std::move(iniPath)) {}

KeyboardFrame::~KeyboardFrame() {
    if (tabs_)
        tabs_->RemoveKeys();
    if (IsWindow())
        Destroy();
}

bool KeyboardFrame::CreateKeyboardWindow() {
    win::RegisterWindowClass({kWindowClass, "generic", nullptr});
    int left = 0, top = 0;
    settings_.ReadPosition(left, top);
    // A saved position off every screen comes back onto the work area.
    const win::Rect area = win::WorkAreaRect();
    if (!area.IsEmpty()) {
        left = std::clamp(left, area.left, std::max(area.left, area.right - 50));
        top = std::clamp(top, area.top, std::max(area.top, area.bottom - 50));
    }
    const std::uint32_t style =
        win::style::Popup | win::style::Caption | win::style::SysMenu | win::style::Visible;
    return Create(kWindowClass, "", style, {left, top, left + 250, top + 250}, nullptr, 0,
                  win::style::ExTopmost) &&
           IsWindow();
}

win::LResult KeyboardFrame::OnCreate(win::WParam, win::LParam) {
    const win::Rect client = ClientRect();
    edit_ = std::make_unique<KeyboardEditLine>(this, kEditLine, win::Rect{0, 0, 0, kEditHeight});
    edit_->ModifyStyle(0, win::style::Border);
    tabs_ = std::make_unique<KeyTabCtrl>(*this, keyTabs_, settings_);
    if (!edit_->IsWindow() ||
        !tabs_->Create("tabstrip", "", win::style::Child | win::style::Visible,
                       {0, 0, client.Width(), std::max(0, client.Height() - kEditHeight)}, this, kTabControl))
        return -1;
    const win::Font font = MakeWindowFont();
    SetFont(font);
    tabs_->SetFont(font);
    tabs_->Setup();
    LayOutChildren();
    return 0;
}

win::Point KeyboardFrame::KeyOrigin() const {
    if (!tabs_ || !tabs_->IsWindow())
        return {};
    const win::Rect r = tabs_->WindowRect();
    return {r.left, r.top};
}

void KeyboardFrame::LayOutChildren() {
    const win::Rect client = ClientRect();
    const int tabHeight = std::max(0, client.Height() - kEditHeight);
    if (tabs_ && tabs_->IsWindow())
        tabs_->Move({0, 0, client.Width(), tabHeight});
    if (edit_ && edit_->IsWindow())
        edit_->Move({0, tabHeight, client.Width(), tabHeight + kEditHeight});
}

win::LResult KeyboardFrame::OnSize(win::WParam, win::LParam) {
    LayOutChildren();
    return 0;
}

void KeyboardFrame::FitToKeys(int columns, int buttonWidth, int buttonHeight, int rows, int offset) {
    if (!IsWindow())
        return;
    const win::Rect r = WindowRect();
    const int width = columns * buttonWidth + 1;
    const int height = rows * buttonHeight + offset + 28;
    Move({r.left, r.top, r.left + width, r.top + height});
    LayOutChildren();
}

bool KeyboardFrame::OnNotify(win::NotifyHeader& header, win::LResult& result) {
    if (header.idFrom == kTabControl && header.code == win::notify::TabSelChange && tabs_) {
        const int selected = tabs_->GetCurSel();
        if (selected >= 0) {
            tabs_->RemoveKeys();
            tabs_->ShowTab(selected);
        }
        result = 0;
        return true;
    }
    return win::Window::OnNotify(header, result);
}

int KeyboardFrame::OnAppendKey(const std::u16string& key) {
    if (!edit_ || !edit_->IsWindow())
        return 0;
    edit_->AppendKey(key);
    return 1;
}

win::LResult KeyboardFrame::OnAppendKeyMessage(win::WParam, win::LParam lParam) {
    const auto* key = reinterpret_cast<const std::u16string*>(lParam);
    return key != nullptr ? OnAppendKey(*key) : 0;
}

void KeyboardFrame::OnEditChange() {
    if (edit_)
        edit_->OnChange();
}

void KeyboardFrame::SaveKeyboardWindowPosition() {
    if (win::IsMinimized(*this) || !settings_.Relocate())
        return;
    const win::Rect r = WindowRect();
    settings_.WritePosition(r.left, r.top);
}

win::LResult KeyboardFrame::OnDestroyMessage(win::WParam, win::LParam) {
    SaveKeyboardWindowPosition();
    if (quitOnDestroy_)
        win::PostQuit(0);
    return Default();
}

}  // namespace vorla::keyboard
