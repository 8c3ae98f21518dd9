#pragma once
// Controls of tool bars and of the tops of forms: the tool-bar text label (placeholder
// 2009, font "TextBar", a tool tip that repeats its text), the tool-bar expand edit
// (placeholder 2011) with the bitmap button beside it that sends its id to the main
// window as a command, and the text bar of forms (control kind 35): one line of text in
// the font "TextBar" and a colour of its own on the button face.
// User-interface thread only.
#include <memory>
#include <string>
#include <string_view>

#include "forms/VorlaButton.h"
#include "forms/VorlaEdit.h"
#include "platform/win/DrawContext.h"
#include "platform/win/ToolTip.h"

inline constexpr int kToolBarTextLabelId = 2009;
inline constexpr int kToolBarExpandEditId = 2011;

// The font-table entry "TextBar" as a window font.
vorla::win::Font TextBarFont();

// How text bars draw their line: by default the bidirectional drawing, left-aligned, in
// the "TextBar" font; a painter set here (a test's, say) draws it instead. The context's
// text colour is set before the call.
using TextBarPainter = void (*)(vorla::win::DrawContext& dc, const vorla::win::Rect& rect,
                                std::string_view text);
void SetTextBarPainter(TextBarPainter painter);

class ToolBarTextLabel : public AStatic {
  public:
    explicit ToolBarTextLabel(vorla::win::Window* controlBar) : AStatic(0), controlBar_(controlBar) {}
    // Created by the tool bar at the placeholder's rectangle.
    bool CreateInBar(const vorla::win::Rect& rect);
    void SetText(std::string_view text);
    const vorla::win::ToolTip& Tip() const { return tip_; }

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

  private:
    vorla::win::LResult OnButtonDown(vorla::win::WParam, vorla::win::LParam);
    vorla::win::Window* controlBar_;
    vorla::win::ToolTip tip_;
};

class ToolBarExpandEdit;

class ToolBarExpandButton : public VorlaBitmapButton {
  public:
    ToolBarExpandButton() = default;
    ToolBarExpandButton(vorla::win::Window* target, ToolBarExpandEdit* edit) : target_(target), edit_(edit) {}

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

  private:
    void OnClicked();
    vorla::win::Window* target_ = nullptr;
    ToolBarExpandEdit* edit_ = nullptr;
};

class ToolBarExpandEdit : public VorlaEdit {
  public:
    ToolBarExpandEdit(vorla::win::Window* controlBar, int controlId, int buttonId, int length,
                      int fullTextButtonId);
    ~ToolBarExpandEdit() override;
    // Created in the bar with the client edge, then set up with the bar's font. Without a
    // button id nothing is created and the result is false.
    bool CreateInBar(const vorla::win::Rect& rect, std::uint32_t style);
    void EnableButton(bool flag);
    ToolBarExpandButton* ExpandButton() const { return button_.get(); }

  protected:
    void EnableCompanions(bool enable) override;

  private:
    vorla::win::Window* bar_;
    std::unique_ptr<ToolBarExpandButton> button_;
    int buttonId_;
};

class TextBar : public AStatic {
  public:
    explicit TextBar(vorla::win::Window* focusTarget = nullptr) : AStatic(0), focusTarget_(focusTarget) {}
    // Null gives the empty text.
    void SetText(const char* text);
    void SetTextColour(vorla::win::Color colour);
    vorla::win::Color TextColour() const { return colour_; }
    const std::string& BarText() const { return text_; }
    void ApplyStyle() override;

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

  private:
    vorla::win::LResult OnButtonDown(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnPaint(vorla::win::WParam, vorla::win::LParam);
    void Show();
    vorla::win::Window* focusTarget_;
    vorla::win::Color colour_ = vorla::win::Rgb(0, 0, 0);
    std::string text_;
};
