#pragma once
// One block of server text (HTML) shown read-only in a tabbed browser pane with a Close
// button. The section name picks the window.dat texts, help topic and saved placement, so
// one template serves every caller. The dialog keeps its own copy of the text, so the
// caller's buffer may change while it is open.
#include <functional>
#include <string>
#include <string_view>

#include "forms/ABaseDialog.h"

class ATabBrowser;
namespace vorla::requests {
struct RequestResult;
}

inline constexpr int kTextDisplayDlgTemplate = 4060;

class TextDisplayDlg : public ABaseDialog {
  public:
    static constexpr int kBrowser = 6991;

    TextDisplayDlg(vorla::win::Window* parent, std::string_view section, std::string_view text);

    ATabBrowser& Browser();
    const std::string& Text() const { return text_; }

  protected:
    bool OnInitDialog() override;

  private:
    void SetupResizer();
    void ShowText();

    std::string text_;
};

// Shows `text` under `section` modally with `parent` as owner: the road every caller
// takes once its request has produced the text.
void RunTextDisplayDlg(vorla::win::Window* parent, std::string_view section, std::string_view text);

// The callers' road: `fetch` runs under the server wait; a failure is shown with the
// form as owner and no dialog opens (false); otherwise `text`, read after the call (the
// request's text buffer), is shown under `section` (true).
bool ShowFetchedText(vorla::win::Window* form, std::string_view section,
                     const std::function<void(vorla::requests::RequestResult&)>& fetch, const std::string& text);
