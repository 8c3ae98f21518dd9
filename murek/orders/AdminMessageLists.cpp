/*
 * Fills two lists from server requests and turns the selected line into a key that sets the
 * buttons, the navigation view and the order display. A load puts the library and filters into a
 * shared request object, fetches the first page and shows the rest as placeholders; the same
 * object is the list's owner data. The button handlers work from the key of the last selection and
 * do not read the list again, so each load ends by renewing the selection. Both views remember the
 * library their lines were loaded for, and a refresh loads again when the session's library
 * differs from it.
 */
#include "murek/orders/AdminMessageLists.h"

#include <cstdio>

#include "AdminListTemplates.h"
#include "acquisitions/AcquisitionsLinks.h"
#include "acquisitions/OrderShowExpand.h"
#include "acquisitions/requests/IndexScanRequests.h"
#include "core/BusyIndicator.h"
#include "core/ClientListLineParsers.h"
#include "core/ClientSettings.h"
#include "core/TextTable.h"
#include "forms/AExpand_Combo.h"
#include "forms/AListBox.h"
#include "murek/orders/AcquisitionsSession.h"
#include "murek/requests/BulkArrivalRequests.h"
#include "murek/requests/OrderIndexLogRequests.h"
#include "platform/win/Controls.h"
#include "platform/win/Template.h"
#include "print/PrintManager.h"
#include "search/ServerListRoad.h"
#include "shell/DeskPagePart.h"
#include "shell/DeskPageSet.h"

namespace vorla::murek {

namespace win = vorla::win;
using requests::RequestResult;
using search::ControlUsable;
using search::EnableChild;

namespace {

// The static local runs its initialiser once, however many views are built. Both constructors call
// this through a comma expression in the base-class argument, so the templates are registered
// before the base constructor receives the template number.
void RegisterAdminListTemplates() {
    static const bool done = [] {
        win::Templates().AddSource("murek administration lists", vorla::templates::AdminListTemplates());
        return true;
    }();
    (void)done;
}

// Cuts blanks but no other white space. With text of blanks alone the search finds nothing and
// everything from position 0 goes, so a blank column becomes an empty string that empty() can
// test.
std::string TrimmedRight(std::string text) {
    const std::size_t end = text.find_last_not_of(' ');
    text.erase(end == std::string::npos ? 0 : end + 1);
    return text;
}

// Without a session the result is the empty library, which both RefreshForm methods treat as
// nothing to list.
std::string SessionLibrary() {
    const AcquisitionsSession* s = GetAcquisitionsSession();
    return s != nullptr ? s->Library() : std::string();
}

// Document 0 means no document, so it becomes an empty string and not "0".
std::string DocumentText(long document) { return document != 0 ? std::to_string(document) : std::string(); }

// The key of the selected line; false with no selection or a line whose page could not
// be fetched. A line not drawn yet is fetched first, so the selection shows at once.
bool SelectedLine(const win::Window* owner, AListBox& list, std::string& line) {
    const int index = list.GetCurSel();
    if (index < 0 || index >= list.LineCount())
        return false;
    // Lines start as placeholders, and an empty one has no key to cut yet. Its page is fetched
    // here, on selection.
    if (list.IsEmptyLine(index) && !search::LoadPlaceholderPages(owner, list, {index}))
        return false;
    // Tested again after the fetch: a line that is still empty would otherwise yield a key of
    // zeros and blanks as if it were real.
    if (list.IsEmptyLine(index))
        return false;
    line = search::LineKeyText(list, index);
    return true;
}

// Makes either list usable as a page of the desk: the page set and the detail view reach the list
// through DeskPagePart, so the list classes need not know that interface.
template <class List>
class PagedAdminList : public List, public DeskPagePart {
  public:
    void SetPageSet(TreePageSet* pages) override { this->SetTreePageSet(pages); }
    void LinkDetail(win::Window* view) override {
        // A detail view of another type is ignored; show_ then stays as it was, and the lists test
        // it for null before use.
        if (auto* show = dynamic_cast<OrderShowExpand*>(view))
            this->SetShowForm(show);
    }
};

}  // namespace

// The braces fill EdiErrorKey by position, so their order must follow the struct's members: two
// swapped numbers would still compile. The two codes lose their trailing blanks because
// EdiErrorButtonsFor tests them with empty().
EdiErrorKey ParseEdiErrorKey(std::string_view line) {
    EdiErrorLine parsed;
    ParseEdiErrorLine(parsed, std::string(line).c_str());
    return {parsed.number0,
            parsed.number9,
            parsed.number15,
            parsed.number24,
            TrimmedRight(parsed.text29),
            TrimmedRight(parsed.text49),
            parsed.number64};
}

EdiErrorButtons EdiErrorButtonsFor(bool hasLine, const EdiErrorKey& key) {
    // An empty line selected counts as none: there is nothing to print.
    if (!hasLine || key == EdiErrorKey{})
        return {};
    // Each button has its own condition: document 120 with sequence 0, vendor "V1" and invoice
    // "77" gives Order off, Invoice on and Print on.
    return {key.documentNumber != 0 && key.orderSequence != 0,
            !key.vendorCode.empty() && !key.invoiceNumber.empty(), true};
}

// The text is trimmed for the key, and OnDismiss pads it again before sending it. The kind is kept
// as parsed, and IsOrder compares it whole with a single letter.
NewMessageKey ParseNewMessageKey(std::string_view line) {
    NewMessageLine parsed;
    ParseNewMessageLine(parsed, std::string(line).c_str());
    return {parsed.text0, parsed.number1, parsed.number10, TrimmedRight(parsed.text15)};
}

// --- EDIErrorList --------------------------------------------------------------------------------

EDIErrorList::EDIErrorList() : ABaseFormView("EDIErrorList", (RegisterAdminListTemplates(), kTemplate)) {
    AddTabCtrl(kTabs, 1);
    AddReturnEdit(kNumber, 10);
    AddExpandCombo(kType, "", "MUREK-EDI-TYPE", nullptr, 0, AExpand_Combo::kAllEntry);
    for (int id : {kNumberLabel, kTypeLabel}) AddStatic(id);
    AddListBox(kList);
    for (int id : {kOrder, kInvoice, kPrint}) AddButton(id);
    std::string saved;
    // The key is spelled as the stored settings have it.
    ReadProgramGuiSysSetting("EDIErrorList", "Fiter", "", saved, 2, 1, 0);
    // One character is kept, as in OnTypeChanged. substr(0, 1) of an empty setting is valid and
    // leaves the filter empty.
    typeFilter_ = saved.substr(0, 1);
}

// Section and key must stay the same as in the constructor's read, or the filter is not found
// again at the next start.
EDIErrorList::~EDIErrorList() { WriteProgramGuiSysSetting("EDIErrorList", "Fiter", typeFilter_); }

AListBox& EDIErrorList::List() { return static_cast<AListBox&>(*GetControl(kList, BDLG_ALISTBOX)); }

std::string EDIErrorList::Library() const { return SessionLibrary(); }

void EDIErrorList::AddToResizer() {
    for (int id : {kTabs, kList}) Resizer().AddControl(Child(id), 15, id);
    for (int id : {kOrder, kInvoice, kPrint}) Resizer().AddControl(Child(id), 6, id);
    for (int id : {kNumber, kNumberLabel, kType, kTypeLabel}) Resizer().AddControl(Child(id), 5, id);
}

void EDIErrorList::OnInitialUpdate() {
    // Read before the base call, so that it tells whether this is the first run; the owner data is
    // set on that run alone.
    const bool first = !IsInitialised();
    ABaseFormView::OnInitialUpdate();
    if (first)
        List().SetOwnerData(&C0534Request::Instance());
}

bool EDIErrorList::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    // Typing just notes the number and returns false, so the message is not reported as handled.
    // The server is asked when the value is taken, not at each keystroke.
    if (id == kNumber && code == win::notify::EditChange) {
        OnNumberChanged();
        return false;
    }
    if (id == kNumber && code == win::notify::ValueTaken) {
        Load();
        return true;
    }
    if (id == kType && code == win::notify::ComboSelChange) {
        OnTypeChanged();
        return true;
    }
    if (id == kList && code == win::notify::ListSelChange) {
        ShowSelection();
        return true;
    }
    if (code == win::notify::Clicked) {
        switch (id) {
        case kOrder: OnOrder(); return true;
        case kInvoice: OnInvoice(); return true;
        case kPrint: OnPrint(); return true;
        default: break;
        }
    }
    return ABaseFormView::OnCommand(id, code, control, result);
}

// Keeps startNumber_ in step with the field; a missing field counts as empty. At most nine
// characters are read, so the largest number is 999999999, which a 32-bit long can hold.
void EDIErrorList::OnNumberChanged() {
    const win::Window* field = Child(kNumber);
    const std::string text = field != nullptr ? field->Text() : std::string();
    // The field takes digits only; anything else still reads as no number.
    startNumber_ = search::KeyNumber(text.substr(0, 9), 0, std::min<std::size_t>(text.size(), 9));
}

void EDIErrorList::OnTypeChanged() {
    // Without the combo the old filter stays in force and the list is loaded with it.
    if (auto* combo = dynamic_cast<AExpand_Combo*>(Child(kType)))
        typeFilter_ = combo->SelectedCode().substr(0, 1);
    Load();
}

void EDIErrorList::Notify() {
    if (HostedMode() == 0)
        SendToNavigationView(Library(), DocumentText(key_.documentNumber), 1);
}

void EDIErrorList::ClearForm() {
    if (win::Window* field = Child(kNumber))
        field->SetText("");
    startNumber_ = 0;
    List().ResetEmptyLines(0, true);
    // With the lines gone this empties the key, switches the three buttons off and notifies the
    // navigation view. It runs before SetFormEnabled(0), so the disabled state is set last.
    ShowSelection();
    SetFormEnabled(0);
    // ShowSelection has just sent the session's library with no document; this empty pair replaces
    // it, so nothing of the library remains shown there.
    if (HostedMode() == 0)
        SendToNavigationView({}, {}, 1);
    if (show_ != nullptr)
        show_->Clear();
}

void EDIErrorList::RefreshForm() {
    // Undoes the disabling of an earlier ClearForm. The paths below disable the form again when
    // there is no library or the load fails.
    SetFormEnabled(1);
    const std::string library = Library();
    if (library.empty()) {
        loadedLibrary_.clear();
        ClearForm();
        return;
    }
    if (library != loadedLibrary_) {
        Load();
        // Remembered whatever the load gave, so a further refresh for the same library goes
        // straight to Notify. A changed type or a taken number still loads again.
        loadedLibrary_ = library;
        // The type codes are listed per library, so the combo gets its source anew and the kept
        // filter is selected again. Load above did not need this, as it takes typeFilter_ and not
        // the combo's selection.
        if (auto* combo = dynamic_cast<AExpand_Combo*>(Child(kType))) {
            combo->SetListSource("", library.c_str());
            combo->SelectCode(typeFilter_);
        }
        return;
    }
    Notify();
}

void EDIErrorList::Load() {
    auto& request = C0534Request::Instance();
    request.SetInput(Library(), startNumber_, typeFilter_);
    if (search::LoadFirstPage(*this, request, true) != 0) {
        ClearForm();
        return;
    }
    search::ShowLoadedList(List(), request, search::ListFill::kPlaceholders, request.PositionToSelect());
    if (win::Window* field = Child(kNumber)) {
        // A 64-bit long prints in at most 20 characters with its sign, so 21 bytes with the
        // terminator fit into the 24.
        char number[24];
        std::snprintf(number, sizeof number, "%ld", request.Number());
        field->SetText(number);
    }
    // The field now holds the number the request reports, which may differ from the one asked for.
    // Reading it back keeps startNumber_ equal to what is shown, so the next load starts there.
    OnNumberChanged();
    ShowSelection();
}

void EDIErrorList::ShowSelection() {
    AListBox& list = List();
    std::string line;
    const bool hasLine = SelectedLine(this, list, line);
    key_ = hasLine ? ParseEdiErrorKey(line) : EdiErrorKey{};
    const EdiErrorButtons buttons = EdiErrorButtonsFor(hasLine, key_);
    EnableChild(*this, kOrder, buttons.order);
    EnableChild(*this, kInvoice, buttons.invoice);
    EnableChild(*this, kPrint, buttons.print);
    Notify();
    if (show_ == nullptr)
        return;
    // The document number alone decides here: a line with sequence 0 is still passed to the
    // display, while its Order button stays off.
    if (key_.documentNumber != 0)
        show_->ShowOrder(Library(), key_.documentNumber, key_.orderSequence);
    else
        show_->Clear();
}

// The handlers are public and can run without a click, so they test the button's state and the key
// again.
void EDIErrorList::OnOrder() {
    if (!ControlUsable(*this, kOrder) || key_.documentNumber == 0 || key_.orderSequence == 0)
        return;
    LinkOpenOrder(key_.documentNumber, key_.orderSequence);
}

void EDIErrorList::OnInvoice() {
    if (!ControlUsable(*this, kInvoice) || key_.vendorCode.empty() || key_.invoiceNumber.empty())
        return;
    LinkOpenInvoice(key_.vendorCode, key_.invoiceNumber, 0);
}

void EDIErrorList::OnPrint() {
    if (!ControlUsable(*this, kPrint))
        return;
    const std::string library = Library();
    PrintManager* manager = GetPrintManager();
    // Loaded before the request, because the request carries the printout's parameters to the
    // server. Without a print manager, default parameters are sent and no file is printed.
    if (manager != nullptr)
        manager->LoadPrintoutParams("EDIInfo");
    auto& request = C0540Request::Instance();
    RequestResult out;
    HideBubbleMessage();
    BeginServerWait();
    // Codes cut from the line go out within their field widths.
    request.Execute(out, library, key_.documentNumber, key_.orderSequence, key_.number1, key_.number2,
                    key_.vendorCode, key_.invoiceNumber, typeFilter_,
                    manager != nullptr ? manager->RequestParams() : requests::PrintoutParams{});
    // The wait ends before the status is looked at, so it is over when an error is shown.
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    if (manager != nullptr && !request.GetRecord().printoutFile.empty())
        manager->PrintServerFile(library, request.GetRecord().printoutFile, 1);
}

// --- NewMessages ---------------------------------------------------------------------------------

NewMessages::NewMessages() : ABaseFormView("NewMessages", (RegisterAdminListTemplates(), kTemplate)) {
    AddTabCtrl(kTabs, 1);
    AddListBox(kList);
    for (int id : {kOrder, kDismiss, kRefresh}) AddButton(id);
}

AListBox& NewMessages::List() { return static_cast<AListBox&>(*GetControl(kList, BDLG_ALISTBOX)); }

std::string NewMessages::Library() const { return SessionLibrary(); }

void NewMessages::AddToResizer() {
    for (int id : {kTabs, kList}) Resizer().AddControl(Child(id), 15, id);
    for (int id : {kOrder, kDismiss, kRefresh}) Resizer().AddControl(Child(id), 6, id);
}

void NewMessages::OnInitialUpdate() {
    const bool first = !IsInitialised();
    ABaseFormView::OnInitialUpdate();
    if (!first)
        return;
    List().SetOwnerData(&C0535Request::Instance());
    // Starts the list without lines; RefreshForm loads them once a library is known.
    List().ResetEmptyLines(0, true);
}

bool NewMessages::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id == kList && code == win::notify::ListSelChange) {
        ShowSelection();
        return true;
    }
    if (code == win::notify::Clicked) {
        switch (id) {
        case kOrder: OnOrder(); return true;
        case kDismiss: OnDismiss(); return true;
        case kRefresh: OnRefresh(); return true;
        default: break;
        }
    }
    return ABaseFormView::OnCommand(id, code, control, result);
}

void NewMessages::Notify() {
    if (HostedMode() == 0)
        SendToNavigationView(Library(), DocumentText(key_.documentNumber), 1);
}

void NewMessages::RefreshForm() {
    SetFormEnabled(1);
    const std::string library = Library();
    if (library.empty()) {
        loadedLibrary_.clear();
        List().ResetEmptyLines(0, true);
        SetFormEnabled(0);
        if (HostedMode() == 0)
            SendToNavigationView({}, {}, 1);
        return;
    }
    if (library == loadedLibrary_) {
        // The lines are already those of this library, so the navigation view is told of the
        // selected document and the server is not asked.
        Notify();
        return;
    }
    // Load takes no library itself, so the shared request must hold the right one before it is
    // called.
    C0535Request::Instance().SetLibrary(library);
    // A failed load leaves the library unremembered: the next refresh tries again.
    if (Load(true) == 0)
        loadedLibrary_ = library;
}

int NewMessages::Load(bool clearOnFailure) {
    auto& request = C0535Request::Instance();
    const int status = search::LoadFirstPage(*this, request, true);
    if (status != 0) {
        // With clearOnFailure unset, a failed load leaves lines, selection and key untouched,
        // which suits a reload for the same library.
        if (clearOnFailure) {
            List().ResetEmptyLines(0, true);
            ShowSelection();
        }
        return status;
    }
    search::ShowLoadedList(List(), request, search::ListFill::kPlaceholders, request.PositionToSelect());
    ShowSelection();
    return 0;
}

void NewMessages::OnRefresh() {
    if (!ControlUsable(*this, kRefresh))
        return;
    LoadAgain();
}

void NewMessages::LoadAgain() {
    // Lines of another library are replaced as a refresh of the form does (cleared when
    // that fails, the new library remembered when it works): a failed load must not leave
    // them paged and dismissed under the new one.
    if (Library() != loadedLibrary_) {
        RefreshForm();
        return;
    }
    // The request is one shared instance, so the library is set again before each reload.
    C0535Request::Instance().SetLibrary(loadedLibrary_);
    Load(false);
}

void NewMessages::ShowSelection() {
    AListBox& list = List();
    const int index = list.GetCurSel();
    std::string line;
    const bool hasLine = SelectedLine(this, list, line);
    if (!hasLine && index >= 0 && index < list.LineCount()) {
        // The line's page could not be fetched: nothing to act on.
        key_ = {};
        // Buttons, navigation view and order display stay as they were. OnOrder and OnDismiss find
        // document number 0 in the key and do nothing.
        return;
    }
    key_ = hasLine ? ParseNewMessageKey(line) : NewMessageKey{};
    // Refresh needs no line: it stays on for an empty list, which can so be loaded again.
    EnableChild(*this, kRefresh, true);
    EnableChild(*this, kOrder, key_.documentNumber != 0 && key_.IsOrder());
    EnableChild(*this, kDismiss, key_.documentNumber != 0);
    Notify();
    if (show_ == nullptr)
        return;
    if (key_.IsOrder() && key_.documentNumber != 0)
        show_->ShowOrder(Library(), key_.documentNumber, key_.orderSequence);
    else
        show_->Clear();
}

void NewMessages::OnOrder() {
    if (!ControlUsable(*this, kOrder) || key_.documentNumber == 0 || !key_.IsOrder())
        return;
    LinkOpenOrder(key_.documentNumber, key_.orderSequence);
}

void NewMessages::OnDismiss() {
    if (!ControlUsable(*this, kDismiss) || key_.documentNumber == 0)
        return;
    RequestResult out;
    HideBubbleMessage();
    BeginServerWait();
    // The message text goes back as the line held it, blanks and all.
    std::string text = key_.text;
    // Puts back the blanks that ParseNewMessageKey cut, up to kLogKeyLength; a longer text would
    // be shortened to that length.
    text.resize(kLogKeyLength, ' ');
    C0526Request::Instance().Reset(out, Library(), key_.documentNumber, key_.orderSequence, text, key_.kind,
                                   C0526Request::kTrigger);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    // The list is fetched anew instead of removing the one line. If that fails for the same
    // library, the old lines stay.
    LoadAgain();
}

// The lists are registered in their PagedAdminList form, under the names their constructors give
// to ABaseFormView.
void RegisterAdminMessageViews() {
    RegisterDeskView("EDIErrorList", DeskViewMaker<PagedAdminList<EDIErrorList>>());
    RegisterDeskView("NewMessages", DeskViewMaker<PagedAdminList<NewMessages>>());
}

}  // namespace vorla::murek
