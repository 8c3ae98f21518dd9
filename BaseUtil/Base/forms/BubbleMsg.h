#pragma once
// The bubble message and the special location dialog, the two small windows that
// point users at what to fix or fill in.
//
// The balloon that points at a control to show a short error or hint next to it without
// taking the focus; it hides itself after [BubbleMsg] ErrorMsgTimeDelay seconds (0 or
// less: until hidden). Its owner creates it on first need, sets its font, and hides it
// when the cause goes away. User-interface thread only.
#include <string>
#include <string_view>

#include "forms/AScreenDialog.h"
#include "platform/win/DrawContext.h"
#include "platform/win/Window.h"

class BubbleMsg : public vorla::win::Window {
public:
    static constexpr unsigned kHideTimer = 1;
    static constexpr vorla::win::Color kTextColor = vorla::win::Rgb(128, 0, 0);
    // What an owner adds to the text's pixel width: the text stands 10 pixels inside the
    // body on either side, and the body ends 9 pixels before the window's right edge.
    static constexpr int kTextMargin = 29;

    BubbleMsg();
    ~BubbleMsg() override;

    // Nonzero on success.
    int Create(vorla::win::Window* owner);
    // 0 without showing anything when no window has the focus.
    int ShowAt(std::string_view text, vorla::win::Point point);
    // 0 when it was not visible.
    int Hide();
    // What owners do: the width from the text's measure, the control's top-left corner.
    int ShowFor(vorla::win::Window& control, std::string_view text);

    void SetBubbleFont(const vorla::win::Font& font) { font_ = font; }
    void SetWidth(int width) { width_ = width; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    int Delay() const { return delay_; }
    const std::u16string& BubbleText() const { return text_; }
    unsigned RunningTimer() const { return timer_; }

    // The shape, in client pixels: the body, the pointer's three corners, the text area.
    vorla::win::Rect BodyRect() const;
    void PointerCorners(vorla::win::Point corners[3]) const;
    vorla::win::Rect TextRect() const;

protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

private:
    vorla::win::LResult OnPaint(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnTimer(vorla::win::WParam id, vorla::win::LParam);

    int width_ = 100;
    int height_ = 20;
    vorla::win::Font font_;
    std::u16string text_;
    int delay_ = 60;
    unsigned timer_ = 0;
};

// Composes a special shelf location from two coded parts: "$", the location group (up
// to 8 characters), "/", and the location (up to 56 characters). The parts are not
// checked: empty fields give "$/". User-interface thread only.
inline constexpr int kSpecialLocationTemplate = 3084;

class SpecialLocationDialog : public AScreenDialog {
public:
    // The filter and the library code are those of the two code lists.
    SpecialLocationDialog(vorla::win::Window* parent, std::string_view libraryCode, std::string_view filter,
                          std::string& output);
    ~SpecialLocationDialog() override;

    const std::string& LibraryCode() const { return libraryCode_; }
    const std::string& Filter() const { return filter_; }

protected:
    void OnOK() override;

private:
    std::string libraryCode_;
    std::string filter_;
    std::string& output_;
};
