// The tabbed browser form.
#include "search/TabBrowserForm.h"

#include "forms/ControlResizer.h"
#include "search/FindDlg.h"

TabBrowserForm::TabBrowserForm() : TabBrowserForm("TabBrowserForm") {}

// The comma expression registers the search templates before the base constructor receives
// kTemplate, so the id is already known when the base starts.
TabBrowserForm::TabBrowserForm(const char* section) : ABaseFormView(section, (RegisterSearchTemplates(), kTemplate)) {
    AddTabCtrl(kTabs, 1);
    AddTabBrowser(kBrowser);
}

// Relies on the constructor having added the pane under kBrowser; the cast holds only while that
// entry is a tab browser.
ATabBrowser& TabBrowserForm::Browser() {
    return static_cast<ATabBrowser&>(*GetControl(kBrowser, BDLG_TAB_BROWSER));
}

void TabBrowserForm::OnInitialUpdate() {
    // Read before the base call, so that nothing the base does to the flag can hide the first run.
    const bool first = !IsInitialised();
    ABaseFormView::OnInitialUpdate();
    if (first) {
        // When the form takes the focus, the pane's page tabs get it rather than an edit.
        Browser().SetTabFocus(1);
    }
}

void TabBrowserForm::AddToResizer() {
    const int all = anchor::Left | anchor::Right | anchor::Top | anchor::Bottom;
    Resizer().AddControl(Child(kTabs), all, kTabs);
    Resizer().AddControl(Child(kBrowser), all, kBrowser);
}

void TabBrowserForm::ShowText(std::string_view text) {
    if (text.empty()) {
        Browser().ClearPages();
    } else {
        Browser().SetHtmlText(text);
    }
}
