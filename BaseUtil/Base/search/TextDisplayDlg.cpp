// The text display dialog.
#include "search/TextDisplayDlg.h"

#include "core/BusyIndicator.h"
#include "core/TextTable.h"
#include "forms/ATabBrowser.h"
#include "platform/win/Controls.h"
#include "platform/win/WindowShapes.h"
#include "core/RequestResult.h"
#include "search/FindDlg.h"
#include "shell/HtmlWindows.h"

using namespace vorla::win;

// The text is copied into text_ here but reaches the pane only in OnInitDialog, so a later change
// to text_ shows nothing without another ShowText.
TextDisplayDlg::TextDisplayDlg(Window* parent, std::string_view section, std::string_view text)
    : ABaseDialog(parent, section, (RegisterHtmlWindowTemplates(), kTextDisplayDlgTemplate)), text_(text) {
    AddButton(cmd::Cancel);
    AddTabBrowser(kBrowser);
    // The focus starts on the text, never on the pane's page tabs.
    Browser().SetTabFocus(0);
}

ATabBrowser& TextDisplayDlg::Browser() {
    return static_cast<ATabBrowser&>(*GetControl(kBrowser, BDLG_TAB_BROWSER));
}

void TextDisplayDlg::SetupResizer() {
    Resizer().AddControl(Child(cmd::Cancel), anchor::Right | anchor::Bottom, cmd::Cancel);
    Resizer().AddControl(Child(kBrowser), anchor::Left | anchor::Right | anchor::Top | anchor::Bottom, kBrowser);
}

bool TextDisplayDlg::OnInitDialog() {
    // The anchors are registered before the base initialises the dialog; the text is loaded last,
    // and not at all when the base answers false.
    SetupResizer();
    if (!ABaseDialog::OnInitDialog()) {
        return false;
    }
    // A long text can take the whole screen.
    AddMaximizeBox(*this);
    ShowText();
    return true;
}

void TextDisplayDlg::ShowText() {
    if (text_.empty()) {
        Browser().ClearPages();
    } else {
        Browser().SetHtmlText(text_);
    }
}

void RunTextDisplayDlg(Window* parent, std::string_view section, std::string_view text) {
    TextDisplayDlg dialog(parent, section, text);
    dialog.DoModal();
}

// `text` is a reference to the string rather than a view: fetch may reallocate the buffer, and a
// view taken before the call could then point at freed storage.
bool ShowFetchedText(Window* form, std::string_view section,
                     const std::function<void(vorla::requests::RequestResult&)>& fetch, const std::string& text) {
    vorla::requests::RequestResult result;
    vorla::BeginServerWait();
    fetch(result);
    vorla::EndServerWait();
    // Statuses 91 and 92, which LoadFirstPage accepts as a delivered page, count as failures here:
    // anything but 0 shows the error.
    if (result.status != 0) {
        vorla::ShowRequestError(form, result, true);
        return false;
    }
    RunTextDisplayDlg(form, section, text);
    return true;
}
