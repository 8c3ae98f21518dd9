#pragma once
// Dialogs built from templates (Template.h), run modal through the modal runner or
// modeless, and child dialogs (form views, property pages) placed inside a parent.
//
// On creation every control of the template becomes a child window with a layer-owned
// object of its class (Edit, Button, ...); a control object of the dialog's own takes
// one over with `Window::Attach`. The dialog manager is the layer's own: Tab and
// Shift+Tab move between tab stops, Enter presses the focused push button or the default
// button, Escape sends the cancel command; the toolkit's own handling of those keys
// never runs first. A child dialog inside another dialog leaves these keys to the
// outermost dialog; one placed in any other window (a form view) does them itself.
// User-interface thread only.
#include <string>
#include <string_view>

#include "platform/win/Template.h"
#include "platform/win/Window.h"

namespace vorla::win {

// Dialog codes that a control may answer to msg::GetDialogCode.
namespace msg {
constexpr unsigned GetDialogCode = 0x0087;  // wParam: the virtual key
}
namespace dlgc {
constexpr LResult WantArrows = 0x0001;
constexpr LResult WantTab = 0x0002;
constexpr LResult WantAllKeys = 0x0004;
constexpr LResult WantChars = 0x0080;
}  // namespace dlgc

class Dialog : public Window {
public:
    Dialog(int templateId, Window* parent);
    ~Dialog() override;

    // Creates, initialises and runs the dialog modally; the result of EndDialog, or -1
    // when the template is missing or the window cannot be created.
    int DoModal();
    // Creates and initialises the dialog modeless (a top-level window), shown unless
    // `show` is false: a window that is never to be seen is never put on the screen.
    bool CreateModeless(bool show = true);
    // Creates the dialog as a child window of `parent` at a pixel position (form views,
    // property pages); initialised, not shown unless the template says visible.
    bool CreateAsChild(Window& parent, Point at);

    void EndDialog(int result);
    bool IsEnded() const { return ended_; }
    bool IsModal() const { return modal_; }
    int Result() const { return result_; }

    int TemplateId() const { return templateId_; }
    const DialogTemplate* GetTemplate() const;
    // The parent given, while it lives: a parent deleted meanwhile counts as none.
    Window* ParentWindow() const;
    void SetParentWindow(Window* parent);

    Window* Item(int id) const { return Child(id); }
    std::string ItemText(int id) const;
    void SetItemText(int id, std::string_view text);
    Rect MapDialogRect(const Rect& units) const { return DialogUnitsToPixels(units); }

    int DefaultId() const;
    void SetDefaultId(int id);
    // Moves the focus to the next (or previous) tab stop; returns the window focused.
    Window* NextTabStop(bool backwards);
    Window* FirstTabStop() const;

    // The dialog manager's keys: Tab, Enter, Escape, and Alt with a caption's "&" letter.
    bool PreTranslateMessage(Message& message) override;
    // Alt+letter: clicks the button, or focuses the control after the label, with that
    // mnemonic; true when one was found.
    bool HandleMnemonic(char16_t key);
    // Arrow keys on a radio button: the next (or previous) one of its group takes the focus
    // and is pressed.
    bool MoveInRadioGroup(Window* from, bool forward);
    // A child dialog placed inside another dialog (its keys are the outer dialog's).
    bool IsNestedInDialog() const;

protected:
    static const MessageMap& ClassMessageMap();
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

    // The native class the dialog's window is made of ("dialog"; forms scroll).
    virtual std::string_view NativeClassName() const { return "dialog"; }
    // Runs once the controls exist; true lets the first tab stop take the focus.
    virtual bool OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();

private:
    bool Build(Window* parent, bool child, Point at);
    void Initialise();
    LResult OnInitDialogMessage(WParam, LParam);
    LResult OnGetDefaultId(WParam, LParam);
    LResult OnSetDefaultId(WParam, LParam);
    LResult OnCloseMessage(WParam, LParam);
    void OnOkCommand() { OnOK(); }
    void OnCancelCommand() { OnCancel(); }
    bool IsDialogKey(Message& m);

    int templateId_;
    Window* parent_;
    WindowHandle parentHandle_ = 0;  // to tell whether parent_ is still there
    int result_ = 0;
    int defaultId_ = cmd::Ok;
    bool ended_ = false;
    bool modal_ = false;
};

}  // namespace vorla::win
