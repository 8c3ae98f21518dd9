#include "catalog/recedit/RecordPreviewDialog.h"

#include <cstdlib>

#include "RecordEditTemplates.h"
#include "acquisitions/requests/SerialListPageRequests.h"
#include "core/BusyIndicator.h"
#include "core/TextTable.h"
#include "forms/AListBox.h"
#include "platform/win/Controls.h"
#include "platform/win/Template.h"

namespace vorla::catalog {

namespace {

int RegisterPreviewTemplates() {
    static const bool done = [] {
        win::Templates().AddSource("recedit", vorla::templates::RecordEditTemplates());
        return true;
    }();
    (void)done;
    return 0;
}

// The text after `code` up to the next "$$" (empty without the code).
std::string_view Subfield(std::string_view line, std::string_view code) {
    const std::size_t at = line.find(code);
    if (at == std::string_view::npos)
        return {};
    std::string_view rest = line.substr(at + code.size());
    const std::size_t end = rest.find("$$");
    return end == std::string_view::npos ? rest : rest.substr(0, end);
}

long Number(std::string_view text) {
    // The leading digits, as a number (0 without any); a number too long for
    // its type counts as none.
    long value = 0;
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    for (std::size_t digits = 0; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++digits) {
        if (digits >= 9)
            return 0;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

}  // namespace

void CaptionLinkNumbers(const requests::DocumentBlock& block, long line, long& enumeration, long& chronology) {
    enumeration = chronology = 0;
    const std::string_view text =
        block.FitsField(static_cast<int>(block.text.size())) ? block.Block() : std::string_view(block.text);
    std::size_t at = 0;
    for (long n = 1; at + 4 <= text.size(); ++n) {
        const long length = Number(text.substr(at, 4));
        if (text.substr(at, 4).find_first_not_of("0123456789") != std::string_view::npos ||
            at + 4 + static_cast<std::size_t>(length) > text.size())
            return;  // a line that lies about its length ends the block
        const std::string_view body = text.substr(at + 4, static_cast<std::size_t>(length));
        if (n == line) {
            std::string_view eight = Subfield(body, "$$8");
            eight = eight.substr(0, eight.find('.'));
            enumeration = Number(eight);
            chronology = Number(Subfield(body, "$$9"));
            return;
        }
        at += 4 + static_cast<std::size_t>(length);
    }
}

RecordPreviewDialog::RecordPreviewDialog(win::Window* parent, const std::string& base,
                                         const requests::DocumentBlock& block, long line, char tagDigit, int& status)
    : ABaseDialog(parent, "RecordPreview", (RegisterPreviewTemplates(), kTemplate)),
      base_(base),
      block_(block),
      type_(1, tagDigit) {
    AddListBox(kList);
    AddButton(win::cmd::Cancel);
    AddButton(kHelp);
    AddStatic(kLine);
    CaptionLinkNumbers(block_, line, enumeration_, chronology_);
    status = Fetch();
}

int RecordPreviewDialog::Fetch() {
    auto& request = murek::C0324Request::Instance();
    requests::RequestResult out;
    if (!request.SetKeyWithBlock(base_, &block_, type_, enumeration_, chronology_)) {
        // The block does not fit the request: refused unsent, with its status.
        request.FetchPage(out, 1, 0);
        ShowRequestError(Parent(), out, true);
        return out.status != 0 ? out.status : -1;
    }
    BeginServerWait();
    request.FetchPage(out, 1, requests::ServiceListRequest::kMaxPageItems);
    EndServerWait();
    // The statuses 91 and 92 deliver a page as 0 does.
    if (requests::IsDelivered(requests::Delivered::OnListPage, out.status))
        return 0;
    ShowRequestError(Parent(), out, true);
    return out.status;
}

AListBox& RecordPreviewDialog::List() {
    return static_cast<AListBox&>(*GetControl(kList, BDLG_ALISTBOX));
}

void RecordPreviewDialog::AddToResizer() {
    Resizer().AddControl(Child(win::cmd::Cancel), 10, win::cmd::Cancel);
    Resizer().AddControl(Child(kHelp), 10, kHelp);
    Resizer().AddControl(Child(kList), 15, kList);
    Resizer().AddControl(Child(kLine), 14, kLine);
}

bool RecordPreviewDialog::OnInitDialog() {
    AddToResizer();
    const bool shown = ABaseDialog::OnInitDialog();
    AListBox& list = List();
    auto& request = murek::C0324Request::Instance();
    requests::RequestResult out;
    BeginServerWait();
    const bool keyed = request.SetKeyWithBlock(base_, &block_, type_, enumeration_, chronology_);
    if (keyed)
        request.FetchPage(out, 1, requests::ServiceListRequest::kMaxPageItems);
    EndServerWait();
    if (!keyed || !requests::IsDelivered(requests::Delivered::OnListPage, out.status)) {
        list.FreeLines();
        return shown;
    }
    if (!request.PageHeader().empty())
        list.SetHeaderFormat(request.PageHeader());
    list.SetOwnerData(&request);
    list.FreeLines();
    list.FillFromOwner();
    if (request.SelectedPosition() > 0)
        list.SetCurSel(static_cast<int>(request.SelectedPosition()) - 1);
    return shown;
}

}  // namespace vorla::catalog
