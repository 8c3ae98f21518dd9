#pragma once
// The base of the edits that draw themselves (the decimal number, Unicode, masked and
// date edits): a `CustomControl` on the layer's plain window that keeps its own caret,
// blinking on timer 1 every half second on the layer's clock, asks the dialog manager
// for arrows and characters, and tells its owner of changes (the edit-change command,
// then 0x540 with the control id).
//
// Drawing goes to the window's back buffer, so that a control can repaint only what
// changed; a paint message repaints everything only when the control asked for it
// (created, resized, recoloured). Nothing here is mirrored by the toolkit: the controls
// lay right-to-left text out themselves.
// User-interface thread only.
#include "forms/ABaseFormDlg.h"
#include "forms/ControlSeams.h"
#include "platform/win/DrawContext.h"

class SelfDrawnControl : public CustomControl, public ControlSetup {
  public:
    static constexpr unsigned kCaretTimer = 1;
    static constexpr unsigned kCaretPeriod = 500;

    SelfDrawnControl(vorla::win::Window* owner, int controlId);
    SelfDrawnControl(vorla::win::Window* owner, int controlId, int x, int y, int width, int height);
    ~SelfDrawnControl() override;

    void SetupControl(vorla::win::Window& owner) override;
    vorla::win::Window* Owner() const { return owner_; }
    bool CaretShown() const { return caretShown_; }

    // Paints the whole control now.
    void RepaintAll();

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

    // The whole control: background, text and, when shown, the caret.
    virtual void DrawAll(vorla::win::DrawContext& dc) = 0;
    // Draws (on) or erases (off) the caret.
    virtual void DrawCaret(vorla::win::DrawContext& dc, bool on) = 0;

    void StartCaret();
    void StopCaret();
    void ShowCaretNow();
    void HideCaretNow();
    // Edit-change command and 0x540 to the owner (the parent when none was given).
    void NotifyChange();
    void RequestFullPaint() { fullPaintPending_ = true; }

    vorla::win::LResult OnPaint(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnTimer(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnSize(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnGetDialogCode(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnEraseBackground(vorla::win::WParam, vorla::win::LParam) { return 1; }

    vorla::win::Window* owner_ = nullptr;
    bool caretShown_ = false;
    bool caretRunning_ = false;

  private:
    bool fullPaintPending_ = true;
};

// The self-drawn controls' font: the font.ini entry, its height held to `maxHeight`
// (0: as it is) by scaling.
vorla::win::Font SelfDrawnFont(std::string_view fontName, int maxHeight);
// The templates of the self-drawn controls (the calendar, 1008), added once.
void RegisterSelfDrawnTemplates();
