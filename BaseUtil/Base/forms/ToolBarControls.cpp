// Tool-bar label, tool-bar expand edit and button, text bar.
#include "forms/ToolBarControls.h"

#include "forms/BidiText.h"
#include "forms/FontTable.h"
#include "forms/FullText.h"
#include "platform/win/Images.h"

using namespace vorla::win;

namespace {
constexpr int kExpandButtonWidth = 14;
constexpr int kExpandButtonRoom = 16;
// One painter shared by all text bars; null selects the built-in drawing.
TextBarPainter& Painter() {
    static TextBarPainter painter = nullptr;
    return painter;
}
}  // namespace

void SetTextBarPainter(TextBarPainter painter) {
    // Bars already on screen are not invalidated; they use the new painter at their next paint.
    Painter() = painter;
}

Font TextBarFont() {
    Font f;
    if (FontTable* table = GetFontTable()) {
        FontDescription d;
        table->Find(d, "TextBar", "", 0, 0.0f);
        f.face = d.face;
        // A height of zero or less in the table keeps the default height of Font. Without a font
        // table the whole default font is returned.
        f.height = d.height > 0 ? d.height : f.height;
        f.weight = d.bold ? 700 : 400;
        f.italic = d.italic;
        f.underline = d.underline;
    }
    return f;
}

// --- Label --------------------------------------------------------------------------------------

const MessageMap& ToolBarTextLabel::ClassMessageMap() {
    static const MessageMap map{&Static::ClassMessageMap(),
                                {
                                    MapMessage(msg::LButtonDown, &ToolBarTextLabel::OnButtonDown),
                                    MapMessage(msg::RButtonDown, &ToolBarTextLabel::OnButtonDown),
                                }};
    return map;
}

bool ToolBarTextLabel::CreateInBar(const Rect& rect) {
    // The null test comes first, so Create is not tried without a bar.
    if (controlBar_ == nullptr ||
        !Create("static", "",
                style::Child | style::Visible | style::StaticCenterImage | style::StaticNoPrefix | 0x0100u,
                rect, controlBar_, kToolBarTextLabelId)) {
        return false;
    }
    // The tip is attached to the label's window, so it comes after Create. Its text is empty until
    // SetText is called.
    tip_.Create(*this, true);
    tip_.AddTool(*this, "", kToolBarTextLabelId);
    tip_.Activate(true);
    SetFont(TextBarFont(), true);
    return true;
}

void ToolBarTextLabel::SetText(std::string_view text) {
    // The qualified call reaches the base version; an unqualified one would call this method again
    // without end. Setting the text through Window directly would leave the tip with the old text.
    Window::SetText(text);
    tip_.UpdateTipText(text, *this, kToolBarTextLabelId);
}

LResult ToolBarTextLabel::OnButtonDown(WParam, LParam) {
    // The click moves the focus to the bar before the default handling runs.
    if (controlBar_ != nullptr) {
        controlBar_->SetFocus();
    }
    Default();
    return 0;
}

// --- Expand button and edit ---------------------------------------------------------------------

const MessageMap& ToolBarExpandButton::ClassMessageMap() {
    // The click notification goes to the parent and is reflected back to the button, which handles
    // it itself.
    static const MessageMap map{&Button::ClassMessageMap(),
                                {
                                    MapReflect(notify::Clicked, &ToolBarExpandButton::OnClicked),
                                }};
    return map;
}

void ToolBarExpandButton::OnClicked() {
    // A default-constructed button has neither target nor edit and sends nothing.
    if (target_ != nullptr && edit_ != nullptr) {
        // With a zero high word and no control handle, the message has the form of a menu command,
        // so the main window can handle it like one.
        target_->Send(msg::Command, MakeWParam(static_cast<unsigned>(Id()), 0), 0);
    }
}

ToolBarExpandEdit::ToolBarExpandEdit(Window* controlBar, int controlId, int buttonId, int length,
                                     int fullTextButtonId)
    : VorlaEdit(controlBar, controlId, length, fullTextButtonId), bar_(controlBar), buttonId_(buttonId) {}

ToolBarExpandEdit::~ToolBarExpandEdit() = default;

bool ToolBarExpandEdit::CreateInBar(const Rect& rect, std::uint32_t editStyle) {
    if (buttonId_ == -1 || bar_ == nullptr) {
        return false;  // an expand edit without its button does not come into existence
    }
    if (!Create("edit", "", editStyle | style::Child | style::Visible, rect, bar_, controlId_,
                style::ExClientEdge)) {
        return false;
    }
    Rect r = WindowRect();
    // Room for the full-text button, if there is one, plus a gap of 1. With r.right at 200 and no
    // such button, the expand button spans 184 to 198; with one 20 wide, extra is 21 and it spans
    // 205 to 219.
    int extra = GetFullTextButton() != nullptr ? GetFullTextButton()->WindowRect().Width() + 1 : 0;
    int left = r.right - kExpandButtonRoom + extra;
    // The target is the main window, not the bar, although the button is created beside the edit
    // under the same parent.
    auto button = std::make_unique<ToolBarExpandButton>(MainWindow(), this);
    if (button->Create("button", "", style::Child | style::Visible | style::TabStop | style::OwnerDrawButton,
                       Rect{left, r.top, left + kExpandButtonWidth, r.bottom}, Parent(), buttonId_)) {
        button->LoadButtonBitmaps();
        // The left and right sides are read back after the bitmaps are loaded and kept, while top
        // and bottom are set to those of the edit.
        Rect b = button->WindowRect();
        button->Move(Rect{b.left, r.top, b.right, r.bottom}, true);
        // Reached only when the button window exists. Otherwise the object is dropped, the edit
        // keeps its full width and the method still returns true.
        button_ = std::move(button);
        Move(Rect{r.left, r.top, r.right - kExpandButtonRoom, r.bottom}, true);
    }
    // Setup follows the move, so it works with the edit's final width.
    SetupControl();
    SetFont(bar_->GetFont(), true);
    return true;
}

void ToolBarExpandEdit::EnableButton(bool flag) {
    // button_ is null before CreateInBar and when the button could not be created.
    if (button_ && button_->IsWindow()) {
        button_->Enable(flag);
    }
}

void ToolBarExpandEdit::EnableCompanions(bool enable) {
    // Extends the base behaviour so that the expand button is enabled and disabled together with
    // the edit's other companions.
    VorlaEdit::EnableCompanions(enable);
    EnableButton(enable);
}

// --- Text bar -----------------------------------------------------------------------------------

const MessageMap& TextBar::ClassMessageMap() {
    static const MessageMap map{&Static::ClassMessageMap(),
                                {
                                    MapMessage(msg::LButtonDown, &TextBar::OnButtonDown),
                                    MapMessage(msg::RButtonDown, &TextBar::OnButtonDown),
                                    MapMessage(msg::Paint, &TextBar::OnPaint),
                                }};
    return map;
}

void TextBar::SetText(const char* text) {
    text_ = text != nullptr ? text : "";
    Show();
}

void TextBar::SetTextColour(Color colour) {
    colour_ = colour;
    Show();
}

void TextBar::ApplyStyle() {
    if (!IsWindow()) {
        return;
    }
    // The bar paints itself; its side is its own, never mirrored with the form.
    ModifyStyle(style::StaticTypeMask,
                style::StaticOwnerDraw | style::StaticNoPrefix | style::StaticCenterImage);
    // Clears the extended right-alignment and right-to-left bits without setting others.
    ModifyStyleEx(style::ExRight | style::ExRtlReading, 0);
    Show();
}

void TextBar::Show() {
    // Before the window exists, text and colour are only stored; the call from ApplyStyle then
    // brings the stored text to the window.
    if (IsWindow()) {
        Window::SetText(text_);
        Invalidate();
    }
}

LResult TextBar::OnPaint(WParam, LParam) {
    PaintContext pc(*this);
    DrawContext& dc = *pc;
    Rect r = ClientRect();
    // The background is filled first because the text is drawn transparently over it.
    dc.FillRect(r, SystemColor(syscolor::ButtonFace));
    dc.SetTextColor(colour_);
    dc.SetTransparentText(true);
    dc.SelectFont(TextBarFont());
    // Background, colour and font are set before this choice, so a custom painter starts from the
    // same state as the built-in drawing.
    if (Painter() != nullptr) {
        Painter()(dc, r, text_);
    } else {
        // Left-aligned, in visual order: an Arabic or Hebrew line reads as it should.
        DrawBidiTextPlain(dc, r, text_, 1, 0, SystemColor(syscolor::ButtonFace));
    }
    return 0;
}

LResult TextBar::OnButtonDown(WParam, LParam) {
    // Without a focus target, a click gets only the default handling.
    if (focusTarget_ != nullptr) {
        focusTarget_->SetFocus();
    }
    Default();
    return 0;
}
