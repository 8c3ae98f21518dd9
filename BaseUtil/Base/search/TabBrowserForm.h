#pragma once
// A form whose whole area is a tabbed browser pane, so that a navigation page can create
// it in the work area like any other form and hand it the text to show.
#include <string_view>

#include "forms/ABaseFormView.h"
#include "forms/ATabBrowser.h"

class TabBrowserForm : public ABaseFormView {
  public:
    static constexpr int kTemplate = 4053;
    static constexpr int kTabs = 6002;
    static constexpr int kBrowser = 6991;

    TabBrowserForm();
    // The same form under its own settings and text section.
    explicit TabBrowserForm(const char* section);

    // A non-empty text becomes the pane's labelled pages; an empty one empties the pane.
    void ShowText(std::string_view text);
    ATabBrowser& Browser();

    void OnInitialUpdate() override;
    void AddToResizer() override;
};
