// The bibliographic information form.
#include "search/BibInfo.h"

#include <cstdlib>

#include "core/BusyIndicator.h"
#include "core/ClientSettings.h"
#include "forms/ATabBrowser.h"
#include "forms/ControlResizer.h"
#include "requests/ItemLookupServices.h"
#include "core/RequestResult.h"
#include "search/FindDlg.h"

using vorla::requests::C0169Request;
using vorla::requests::RequestResult;

BibInfo::BibInfo() : ABaseFormView("BibInfo", (RegisterSearchTemplates(), kTemplate)) {
    std::string format;
    ReadSetting("General", "BibInfoFormat", "999", format, 10, 1, 0);
    format_ = std::atoi(format.substr(0, 9).c_str());
    AddTabCtrl(kTabs, 1);
    AddTabBrowser(kBrowser);
    Browser().SetTabFocus(1);
}

ATabBrowser& BibInfo::Browser() {
    return static_cast<ATabBrowser&>(*GetControl(kBrowser, BDLG_TAB_BROWSER));
}

void BibInfo::SetContext(const std::string& library, long documentNumber) {
    library_ = library.substr(0, 5);
    documentNumber_ = documentNumber;
}

void BibInfo::AddToResizer() {
    const int all = anchor::Left | anchor::Right | anchor::Top | anchor::Bottom;
    Resizer().AddControl(Child(kTabs), all, kTabs);
    Resizer().AddControl(Child(kBrowser), all, kBrowser);
}

void BibInfo::RefreshForm() {
    SetFormEnabled(1);
    if (documentNumber_ == 0 || library_.empty()) {
        Browser().ClearPages();
        SetFormEnabled(0);
        return;
    }
    RequestResult out;
    HideBubbleMessage();
    vorla::BeginServerWait();
    C0169Request& request = C0169Request::Instance();
    request.Execute(out, library_, documentNumber_, format_);
    vorla::EndServerWait();
    if (out.status != 0) {
        Browser().ClearPages();
        return;
    }
    Browser().SetHtmlText(request.Text());
}
