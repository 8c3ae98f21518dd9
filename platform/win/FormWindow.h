#pragma once
// Form windows: a child window built from a dialog template, as a dialog is, that scrolls
// over the template's area when it is shown smaller than that. The scroll range is the
// template's size; msg::VScroll and msg::HScroll (sb:: codes) move the position, and the
// scroll bars send them when the user works them. Scrolling moves the child windows, so
// a control's rectangle is always where it shows in the form's client area.
//
// The form's own keys are the dialog manager's (Tab, Enter, Escape, mnemonics) unless it
// sits inside a dialog, which then does them for it. Right-to-left reading order is a
// style bit of the controls only: the form never mirrors its scroll bars or children.
// User-interface thread only.
#include <string_view>

#include "platform/win/Dialog.h"

namespace vorla::win {

class FormWindow : public Dialog {
public:
    static constexpr int kLineStep = 10;  // pixels per scroll line

    explicit FormWindow(int templateId);
    ~FormWindow() override;

    // Creates the form as a visible child of `parent` in `rect` (pixels) with the id; its
    // controls come from the template. False when the template is missing.
    bool CreateForm(Window& parent, int id, const Rect& rect);

    // The scrolled area (the template's size in pixels).
    Size ScrollRange() const;
    void SetScrollRange(Size size);
    // The current scroll position (the content's point shown at the client's top left).
    Point ScrollPosition() const;
    // Scrolls to the point, held inside the range; the children move with the content.
    void ScrollToPosition(Point position);

protected:
    std::string_view NativeClassName() const override { return "formview"; }
    bool OnInitDialog() override { return false; }  // forms set their focus themselves
};

}  // namespace vorla::win
