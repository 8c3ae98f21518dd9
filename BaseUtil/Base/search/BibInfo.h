#pragma once
// The bibliographic description of the current item's document, a text the server
// prepares as HTML, on the item tree's page. [General] BibInfoFormat chooses the format
// (-1 the simple display); a failed request leaves the pane empty without a message.
// User-interface thread only.
#include <string>

#include "forms/ABaseFormView.h"

class ATabBrowser;

class BibInfo : public ABaseFormView {
  public:
    // The tabbed browser form's template: a tab control and one pane.
    static constexpr int kTemplate = 4053;
    static constexpr int kTabs = 6002;
    static constexpr int kBrowser = 6991;

    BibInfo();

    void SetContext(const std::string& library, long documentNumber);
    void RefreshForm() override;
    void AddToResizer() override;

    ATabBrowser& Browser();
    int Format() const { return format_; }

  private:
    int format_ = 999;
    std::string library_;
    long documentNumber_ = 0;
};
