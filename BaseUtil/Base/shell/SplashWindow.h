#pragma once
// The splash picture shown over the main frame after the login, and the grant that
// lets another client come to the front. User-interface thread only.
#include <string>

#include "core/ProgramKinds.h"
#include "platform/win/Controls.h"

// Posted to the parent once, when the splash has gone.
inline constexpr unsigned kSplashClosedMessage = 0x0466;

class SplashWindow : public vorla::win::Static {
  public:
    // Nothing is created when the program has no picture 501.
    SplashWindow(vorla::win::Window* parent, unsigned timeoutMs, const char* text);
    ~SplashWindow() override;
    bool IsShown() const { return IsWindow(); }

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

  private:
    vorla::win::LResult OnTimer(vorla::win::WParam id, vorla::win::LParam);

    vorla::win::Window* parent_;
    int width_ = 0;
    int height_ = 0;
};

// Shows the splash for 4000 ms over the parent; the splash owns itself from then on.
void ShowSplashWindow(vorla::win::Window* parent);
// The splash currently shown (null when none); for tests.
SplashWindow* CurrentSplashWindow();

// The foreground grant lives beside the requests between programs, which give it.
using vorla::AllowTargetForeground;
