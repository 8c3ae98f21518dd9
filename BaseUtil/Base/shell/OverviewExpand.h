#pragma once
// The overview form of a tab's page set: shows the overview text the server gives for
// the entry chosen in the overview tree. An empty text empties the form.
// User-interface thread only.
#include <string>
#include <string_view>

#include "platform/win/ExtraControls.h"
#include "platform/win/Window.h"

class OverviewExpand : public vorla::win::Window {
  public:
    static constexpr int kBrowserId = 1001;
    bool CreateForm(vorla::win::Window& parent, int id, const vorla::win::Rect& rect);
    void ShowText(std::string_view text);
    const std::string& Text() const { return text_; }
    vorla::win::HtmlView& Browser() { return browser_; }

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

  private:
    vorla::win::LResult OnSizeMessage(vorla::win::WParam, vorla::win::LParam);
    vorla::win::HtmlView browser_;
    std::string text_;
};
