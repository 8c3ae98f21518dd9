#include "catalog/editor/VorlaKeyboard.h"

#include <fstream>

#include "catalog/editor/CatalogCommands.h"
#include "catalog/editor/CatalogListDialogs.h"
#include "catalog/editor/CatalogMainFrame.h"
#include "core/ClientSettings.h"
#include "forms/FontTable.h"
#include "keyboard/KeyFace.h"
#include "keyboard/KeyboardSettings.h"
#include "platform/fs/Files.h"
#include "platform/win/DrawContext.h"
#include "platform/win/ExtraControls.h"
#include "platform/win/Keys.h"
#include "platform/win/MessageBox.h"
#include "platform/win/Styles.h"
#include "shell/AMDIMainFrame.h"

namespace vorla::catalog {

namespace msg = vorla::win::msg;

// KeyboardKeyButton ------------------------------------------------------------------------

bool KeyboardKeyButton::DrawItem(win::DrawItemRecord& record) {
    if (record.dc == nullptr)
        return false;
    keyboard::DrawKeyFace(*record.dc, record.rect, key_, (record.state & win::ods::Selected) != 0,
                          (record.state & win::ods::Focus) != 0);
    return true;
}

bool KeyboardKeyButton::PreTranslateMessage(win::Message& message) {
    // Enter on a key types the key once: the key-down goes on as a Space
    // key-down, which the view then lets pass.
    if (message.id == msg::KeyDown && message.wParam == win::vk::Return) {
        view_.SetEnterFlag();
        message.wParam = win::vk::Space;
        view_.SendKey(key_);
    }
    return win::Button::PreTranslateMessage(message);
}

// VorlaKeyboard ----------------------------------------------------------------------------

VorlaKeyboard::VorlaKeyboard()
    : ABaseFormView("VorlaKeyboard", (RegisterCatalogDialogTemplates(), kTemplate)) {}

VorlaKeyboard::~VorlaKeyboard() {
    RemoveKeys();
}

std::string VorlaKeyboard::KeyboardFile(const std::string& name) {
    std::string path;
    if (MakeProfileCommonPath(path, {"tab", name}) && platform::FileExists(path))
        return path;
    path.clear();
    MakeCommonPath(path, {"tab", name});
    return path;
}

win::TabStrip* VorlaKeyboard::TabControl() {
    return dynamic_cast<win::TabStrip*>(Child(kTabs));
}

void VorlaKeyboard::OnInitialUpdate() {
    ABaseFormView::OnInitialUpdate();
    if (loaded_)
        return;
    loaded_ = true;
    iniPath_ = KeyboardFile("Keyboard.ini");
    const keyboard::KeyboardSettings settings(iniPath_);
    title_ = settings.Title();
    const std::string keys = KeyboardFile("keyboard.txt");
    std::ifstream in(keys, std::ios::binary);
    if (keys.empty() || !in)
        win::MessageBox(this, "Error open file", "", win::mb::Ok);
    else
        tabs_ = keyboard::ParseKeyboardFile(in);
    win::TabStrip* strip = TabControl();
    if (strip != nullptr)
        strip->SetFont(WindowFont());
    const int count = settings.NoTabs();
    if (strip != nullptr && count > 1) {
        keyOffset_ = 52;
        for (int n = 1; n <= count; ++n) strip->InsertItem(n - 1, settings.Caption(n));
        strip->SetCurSel(0);
    }
    ShowTab(0);
}

void VorlaKeyboard::RemoveKeys() {
    while (!keys_.empty()) {
        if (keys_.back()->IsWindow())
            keys_.back()->Destroy();
        keys_.pop_back();
    }
}

void VorlaKeyboard::ShowTab(int tab) {
    const keyboard::TabLayout layout = keyboard::KeyboardSettings(iniPath_).ReadTabLayout(tab + 1);
    if (tab < 0 || tab >= static_cast<int>(tabs_.size()))
        return;  // a tab keyboard.txt does not fill shows no keys
    const keyboard::KeyboardTab& keys = tabs_[static_cast<std::size_t>(tab)];
    int rows = 0;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const int column = static_cast<int>(i % static_cast<std::size_t>(layout.columns));
        const int row = static_cast<int>(i / static_cast<std::size_t>(layout.columns));
        rows = row + 1;
        auto button = std::make_unique<KeyboardKeyButton>(*this, keys[i]);
        const win::Rect place{8 + column * layout.buttonWidth, keyOffset_ + row * layout.buttonHeight,
                              8 + (column + 1) * layout.buttonWidth,
                              keyOffset_ + (row + 1) * layout.buttonHeight};
        if (!button->Create("button", "",
                            win::style::Child | win::style::Visible | win::style::Group |
                                win::style::TabStop | win::style::OwnerDrawButton,
                            place, this, kFirstKey + static_cast<int>(i)))
            continue;
        keys_.push_back(std::move(button));
    }
    if (win::TabStrip* strip = TabControl()) {
        const int frame = 2;
        strip->Move({5, 30, 5 + layout.columns * layout.buttonWidth + 2 * frame,
                     30 + layout.buttonHeight * (rows + 1)});
    }
}

void VorlaKeyboard::OnTabChange() {
    win::TabStrip* strip = TabControl();
    if (strip == nullptr || strip->GetCurSel() < 0)
        return;
    RemoveKeys();
    ShowTab(strip->GetCurSel());
}

void VorlaKeyboard::SendKey(const std::u16string& text) {
    if (text.empty())
        return;
    if (AMDIMainFrame* frame = GetMainFrame())
        frame->Send(kKeyboardTextMessage, reinterpret_cast<win::WParam>(text.c_str()), 0);
}

bool VorlaKeyboard::PreTranslateMessage(win::Message& message) {
    if (message.id == msg::KeyDown && message.wParam == win::vk::Space) {
        if (enter_) {
            enter_ = false;
            return ABaseFormView::PreTranslateMessage(message);
        }
        SendKey(std::u16string(1, u' '));
        return true;
    }
    return ABaseFormView::PreTranslateMessage(message);
}

bool VorlaKeyboard::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    const int index = id - kFirstKey;
    if (code == win::notify::Clicked && index >= 0 && index < static_cast<int>(keys_.size())) {
        SendKey(keys_[static_cast<std::size_t>(index)]->Key());
        return true;
    }
    return ABaseFormView::OnCommand(id, code, control, result);
}

bool VorlaKeyboard::OnNotify(win::NotifyHeader& header, win::LResult& result) {
    if (header.idFrom == kTabs && header.code == win::notify::TabSelChange) {
        OnTabChange();
        return true;
    }
    return ABaseFormView::OnNotify(header, result);
}

namespace {
// The field form showing the active record, or null.
win::Window* ShownFieldForm(const EditorWorkspace* workspace) {
    const CatalogDocument* active = workspace != nullptr ? workspace->GetActiveDocument() : nullptr;
    win::Window* form = active != nullptr && active->formScreen ? workspace->View("RecordFieldForm") : nullptr;
    return form != nullptr && form->IsWindow() && form->IsVisible() ? form : nullptr;
}
}  // namespace

// The main frame's side: the record editor registered for the frame's
// commands is the window that types the text. A record being edited in its
// field form takes the text there: the editor behind the form holds the record
// that OK overwrites.

win::LResult CatalogMainFrame::OnEditorKey(win::WParam text, win::LParam length) {
    auto* editor = dynamic_cast<win::Window*>(GetEditorCommandTarget());
    if (text == 0 || !workspace_ || editor == nullptr || !editor->IsWindow())
        return 0;
    if (const CatalogDocument* active = workspace_->GetActiveDocument();
        active != nullptr && active->formScreen) {
        if (win::Window* form = ShownFieldForm(workspace_.get()))
            form->Send(kKeyboardTextMessage, text, length);
        return 1;
    }
    editor->Send(kKeyboardTextMessage, text, length);
    return 1;
}

// The record editors show a grey caret while the on-screen keyboard types for them;
// the editor on show is told, or while the record is edited in its field form, the form.
win::LResult CatalogMainFrame::OnKeyboardFocus(win::WParam, win::LParam view) {
    auto* editor = dynamic_cast<win::Window*>(GetEditorCommandTarget());
    if (!workspace_ || CurrentTab() != kRecordTab || editor == nullptr || !editor->IsWindow())
        return 0;
    const bool keyboard = view != 0 && dynamic_cast<VorlaKeyboard*>(win::Window::FromHandle(view)) != nullptr;
    if (editor->IsVisible()) {
        editor->Send(win::msg::MouseFocus, keyboard ? 1 : 0, view);
        return 1;
    }
    win::Window* form = workspace_->View("RecordFieldForm");
    if (form == nullptr || !form->IsWindow() || !form->IsVisible())
        return 1;
    const CatalogDocument* active = workspace_->GetActiveDocument();
    if (active == nullptr || !active->formScreen)
        return 0;
    form->Send(win::msg::MouseFocus, keyboard ? 1 : 0, view);
    return 1;
}

}  // namespace vorla::catalog
