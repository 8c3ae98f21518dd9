#pragma once
// What the form and dialog bases ask of their controls beyond the window: a set-up step,
// and the steps that name controls of later libraries (list boxes, expand combos and
// lists, expand and date edits). The bases call these, the controls implement them.
// User-interface thread only.

namespace vorla::win {
class Window;
}

// Controls with a set-up step of their own, run when the owner applies fonts and texts.
class ControlSetup {
public:
    virtual ~ControlSetup() = default;
    virtual void SetupControl(vorla::win::Window& owner) = 0;
};

// Controls that show themselves greyed instead of taking the window's disabled state
// (the multi-column list box, AListBox::SetGrayed).
class GrayableControl {
public:
    virtual ~GrayableControl() = default;
    virtual void SetGrayed(bool grayed) = 0;
};

// Controls whose code list follows the current library: they reload it for a new
// library when they follow it (AExpand_Combo::ReloadForLibrary,
// AExp_ListCtrl::ReloadForLibrary), and refill it on a language change.
class LibraryListControl {
public:
    virtual ~LibraryListControl() = default;
    virtual void ReloadForLibrary() = 0;
    virtual void RefillTexts() {}
};

// Controls with a button whose bitmaps depend on the reading direction (bitmaps 512 to
// 515 right to left, 516 to 519 otherwise): AExpandEdit::RefreshButtonBitmaps,
// ADateEdit::ReloadButtonBitmaps.
class DirectionBitmapControl {
public:
    virtual ~DirectionBitmapControl() = default;
    virtual void ReloadButtonBitmaps(bool rightToLeft) = 0;
};
