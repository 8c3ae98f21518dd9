#pragma once
// A flat push button that looks like a link while the mouse is over it: a raised frame
// (sunken while pressed), blue underlined text and the pointing hand. The mouse is
// followed by a 10-millisecond timer that runs only while the pointer may be over the
// button, and the button repaints only when its look changes. Disabled, it shows its
// text engraved. It sends nothing beyond what a push button sends.
// User-interface thread only.
#include <optional>
#include <string_view>

#include "platform/win/Controls.h"
#include "platform/win/DrawContext.h"

namespace vorla::admin {

class CHoverButton : public vorla::win::Button {
  public:
    static constexpr unsigned kHoverTimer = 1;
    static constexpr unsigned kHoverTickMs = 10;

    CHoverButton() = default;

    // Creates the button owner-drawn (the style is added) and makes its underlined font.
    bool CreateButton(std::string_view text, const vorla::win::Rect& rect, vorla::win::Window& parent, int id);

    bool DrawItem(vorla::win::DrawItemRecord& record) override;

    bool Hover() const { return hover_; }
    bool Pressed() const { return pressed_; }
    // Whether some hover button was repainted in its hover look and not yet back.
    static bool HoverLookShown();
    // The ground of the button: the button face a shade towards blue.
    static vorla::win::Color GroundColor(vorla::win::Color face);

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

  private:
    vorla::win::LResult OnMouseMove(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnTimer(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnLButtonDown(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnLButtonUp(vorla::win::WParam, vorla::win::LParam);
    void SetHover(bool hover);
    void Repaint();
    const vorla::win::Font& UnderlinedFont();

    std::optional<vorla::win::Font> underlined_;
    bool pressed_ = false;
    bool hover_ = false;
};

}  // namespace vorla::admin
