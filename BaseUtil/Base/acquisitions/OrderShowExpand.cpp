/*
 * Shows one order as HTML pages in a tabbed browser, fetched through the shared C0504Request. An
 * incomplete key or a failed request leaves the form empty and disabled.
 */
#include "acquisitions/OrderShowExpand.h"

#include "acquisitions/requests/OrderRequests.h"
#include "core/BusyIndicator.h"
#include "core/TextTable.h"
#include "forms/ATabBrowser.h"

namespace vorla::murek {

OrderShowExpand::OrderShowExpand() : TabBrowserForm("OrderShowExpand") {}

void OrderShowExpand::AddToResizer() {
    for (int id : {kTabs, kBrowser}) Resizer().AddControl(Child(id), 15, id);
}

void OrderShowExpand::Clear() {
    Browser().ClearPages();
    SetFormEnabled(0);
}

int OrderShowExpand::ShowOrder(const std::string& library, long documentNumber, long sequence) {
    SetFormEnabled(1);
    // OnSelect in the index list passes 0 and -1 when no line is selected; that clears the display
    // without a server call.
    if (library.empty() || documentNumber == 0 || sequence == -1) {
        Clear();
        return 0;
    }
    HideBubbleMessage();
    requests::RequestResult out;
    auto& request = C0504Request::Instance();
    BeginServerWait();
    request.Order(out, library, documentNumber, sequence);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        Clear();
        return 0;
    }
    // The reader stays on the page they were reading.
    const std::string page = Browser().GetCurrentPageLabel();
    // Replaces the pages, which is why the label was read first; an empty label leaves the
    // browser's own choice.
    Browser().SetHtmlText(request.DisplayText());
    if (!page.empty())
        Browser().SelectPageByLabel(page);
    SetRecordMode(1);
    return 1;
}

}  // namespace vorla::murek
