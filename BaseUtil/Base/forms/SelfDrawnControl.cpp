// The base of the self-drawn edits.
#include "forms/SelfDrawnControl.h"

#include "platform/win/FormsSupport.h"

#include "SelfDrawnTemplates.h"
#include "forms/FontTable.h"
#include "platform/win/Dialog.h"
#include "platform/win/Template.h"

using namespace vorla::win;

SelfDrawnControl::SelfDrawnControl(Window* owner, int controlId)
    : CustomControl(owner, controlId), owner_(owner) {}

// Same as the other constructor, but passes an empty text and a rectangle on to the base.
SelfDrawnControl::SelfDrawnControl(Window* owner, int controlId, int x, int y, int width, int height)
    : CustomControl(owner, controlId, "", x, y, width, height), owner_(owner) {}

SelfDrawnControl::~SelfDrawnControl() = default;

const MessageMap& SelfDrawnControl::ClassMessageMap() {
    // Messages not listed here go on to the map of CustomControl, so a derived control chains its
    // own map to this one in the same way.
    static const MessageMap map{&CustomControl::ClassMessageMap(),
                                {
                                    MapMessage(msg::Paint, &SelfDrawnControl::OnPaint),
                                    MapMessage(msg::Timer, &SelfDrawnControl::OnTimer),
                                    MapMessage(msg::Size, &SelfDrawnControl::OnSize),
                                    MapMessage(msg::GetDialogCode, &SelfDrawnControl::OnGetDialogCode),
                                    MapMessage(msg::EraseBackground, &SelfDrawnControl::OnEraseBackground),
                                }};
    return map;
}

void SelfDrawnControl::SetupControl(Window& owner) {
    // An owner given at construction is kept; only a control built with null takes the window
    // passed here.
    if (owner_ == nullptr) {
        owner_ = &owner;
    }
    // A template may have made the window as a plain edit: the control's drawing shows,
    // not the edit's.
    vorla::win::SetSelfDrawn(*this);
    // Both calls are needed: invalidating brings the paint message, but OnPaint draws nothing
    // unless the flag is set.
    RequestFullPaint();
    Invalidate();
}

void SelfDrawnControl::RepaintAll() {
    fullPaintPending_ = false;
    if (auto dc = GetClientContext()) {
        DrawAll(*dc);
    }
}

LResult SelfDrawnControl::OnPaint(WParam, LParam) {
    PaintContext dc(*this);
    // Without the flag the paint draws nothing, since the back buffer still holds the last
    // drawing.
    if (fullPaintPending_) {
        // The back buffer keeps what was drawn; the visible paint shows the same now.
        DrawAll(*dc);
        // This call also clears the flag; otherwise each later paint would draw the whole control
        // again.
        RepaintAll();
    }
    return 0;
}

LResult SelfDrawnControl::OnSize(WParam, LParam) {
    // The kept drawing was made for the old size, so everything has to be drawn anew.
    RequestFullPaint();
    Invalidate();
    return 0;
}

LResult SelfDrawnControl::OnGetDialogCode(WParam, LParam) {
    return dlgc::WantArrows | dlgc::WantChars;
}

LResult SelfDrawnControl::OnTimer(WParam id, LParam) {
    // A timer with another id ends here with 0 and is not passed to Default().
    if (id != kCaretTimer) {
        return 0;
    }
    // caretShown_ is the blink phase, not the running state: shown at the start, off after 500 ms,
    // on again after 1000 ms.
    if (caretShown_) {
        HideCaretNow();
    } else {
        ShowCaretNow();
    }
    return 0;
}

void SelfDrawnControl::StartCaret() {
    caretRunning_ = true;
    SetTimer(kCaretTimer, kCaretPeriod);
    // Shown at once, so that the caret does not wait for the first tick.
    ShowCaretNow();
}

void SelfDrawnControl::StopCaret() {
    caretRunning_ = false;
    // If the timer went on, its next tick would find the caret hidden and show it again.
    KillTimer(kCaretTimer);
    HideCaretNow();
}

void SelfDrawnControl::ShowCaretNow() {
    if (caretShown_) {
        return;
    }
    // The phase changes before drawing, so code reached from DrawCaret sees the new state. The
    // early return above keeps a repeated call from drawing twice.
    caretShown_ = true;
    if (auto dc = GetClientContext()) {
        DrawCaret(*dc, true);
    }
}

void SelfDrawnControl::HideCaretNow() {
    if (!caretShown_) {
        return;
    }
    caretShown_ = false;
    if (auto dc = GetClientContext()) {
        DrawCaret(*dc, false);
    }
}

void SelfDrawnControl::NotifyChange() {
    Window* target = owner_ != nullptr ? owner_ : Parent();
    if (target == nullptr) {
        return;
    }
    const WindowHandle t = target->Handle();
    const WindowHandle self = Handle();
    // The usual command layout: control id in the low word, notification code in the high word,
    // the control's handle as the second parameter.
    target->Send(msg::Command, MakeWParam(static_cast<unsigned>(Id()), notify::EditChange),
                 static_cast<LParam>(self));
    // The command handler may have destroyed the target. Its handle, taken before the send, must
    // still lead to the same object, or the second message is left out; the comparison does not
    // touch the object.
    if (Window::FromHandle(t) == target) {
        target->Send(msg::ValueChanged, static_cast<WParam>(ControlId()), 0);
    }
}

Font SelfDrawnFont(std::string_view fontName, int maxHeight) {
    Font f = MakeWindowFont(fontName);
    // With maxHeight 20 a height of 24 becomes 20 and one of 16 stays. A zero or negative limit
    // changes nothing.
    if (maxHeight > 0 && f.height > maxHeight) {
        f.height = maxHeight;  // scaled by maxHeight / height: the height becomes maxHeight
    }
    return f;
}

void RegisterSelfDrawnTemplates() {
    // The initialiser of a local static runs once, so repeated calls do not add the source again.
    static const bool done = [] {
        vorla::win::Templates().AddSource("self-drawn controls", vorla::templates::SelfDrawnTemplates());
        return true;
    }();
    (void)done;
}
