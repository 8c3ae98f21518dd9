#pragma once
// The small balloon beside a cell editor that tells the column's format, range and
// wildcards for a few seconds: a light-yellow rounded rectangle with a pointer at its
// left, above every window and never taking the focus. User-interface thread only.
#include <map>
#include <string>

#include "platform/win/Window.h"
#include "platform/win/WindowShapes.h"

namespace vorlaadm::tables {

class BalloonTip : public vorla::win::Window {
  public:
    static constexpr int kHideTimer = 6262;

    BalloonTip() = default;
    ~BalloonTip() override;

    bool CreateTip(vorla::win::Window& owner);
    // A text for a window, shown when a show request gives none; seconds below 0: the
    // default time-out.
    void SetText(vorla::win::WindowHandle window, std::string text, int seconds);
    // Shows the tip beside a screen point (the top left corner of the target); `text`
    // null takes the window's registered text. Nothing while no window has the focus.
    void Show(vorla::win::WindowHandle window, const std::string* text, int seconds, vorla::win::Point point);
    void Hide();

    const std::string& TipText() const { return text_; }
    int ShownSeconds() const { return shownSeconds_; }
    bool TimerRunning() const { return timer_ != 0; }
    // The balloon and its pointer in the window's client pixels.
    vorla::win::WindowShape Shape() const;

    int width = 100;
    int height = 20;
    int defaultTimeout = 5;
    vorla::win::Color fillColour = vorla::win::Rgb(255, 255, 192);
    vorla::win::Color borderColour = vorla::win::Rgb(0, 0, 0);
    vorla::win::Color textColour = vorla::win::Rgb(0, 0, 0);

    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

  private:
    vorla::win::LResult OnTimer(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnPaint(vorla::win::WParam, vorla::win::LParam);

    struct Registered {
        std::string text;
        int seconds = -1;
    };
    std::map<vorla::win::WindowHandle, Registered> texts_;
    std::string text_;
    int timer_ = 0;
    int shownSeconds_ = 0;
};

}  // namespace vorlaadm::tables
