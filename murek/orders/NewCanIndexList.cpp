/*
 * Searches, lists and deletes orders through request objects that it shares with the list control.
 * Search sends the filter fields with C0517Request and fills the list with placeholder lines;
 * OnSelect turns a single selected line into an order key, kept in document_ and sequence_, and
 * passes it to the navigation view and the order display. Deleting uses C0516Request, by key for
 * one order and by line number in C0517's result set for several, so that result set must belong
 * to the lines shown. RefreshForm starts over when the session's library changes.
 */
#include "murek/orders/NewCanIndexList.h"

#include <algorithm>

#include "acquisitions/AcquisitionsLinks.h"
#include "acquisitions/OrderShowExpand.h"
#include "acquisitions/requests/OrderLookupRequests.h"
#include "core/BusyIndicator.h"
#include "core/ClientSettings.h"
#include "core/TextTable.h"
#include "forms/ADateEdit.h"
#include "forms/AExpandEdit.h"
#include "forms/AListBox.h"
#include "forms/fields/TextConversions.h"
#include "murek/orders/AcquisitionsSession.h"
#include "murek/orders/OrderList.h"
#include "murek/requests/OrderIndexLogRequests.h"
#include "picklists/VendorListDlg.h"
#include "platform/win/Controls.h"
#include "print/PrintManager.h"
#include "search/ServerListRoad.h"

namespace vorla::murek {

namespace win = vorla::win;
using requests::RequestResult;
using search::ControlUsable;
using search::EnableChild;

namespace {

constexpr int kCodeEditTemplate = 1011;
constexpr const char* kSection = "NewCancelIndexList";

// Anything but an explicit Yes counts as No, so a question closed in another way neither deletes
// nor searches.
bool Yes(int answer) { return answer == win::cmd::Yes; }

// Gives 0 for a missing control or one that is not a date field, the same value that ClearFilters
// sets for no date.
long DateOf(const win::Window* w) {
    auto* date = dynamic_cast<const ADateEdit*>(w);
    return date != nullptr ? date->GetDateNumber() : 0;
}

void SetDate(win::Window* w, long date) {
    if (auto* edit = dynamic_cast<ADateEdit*>(w))
        edit->SetDateField(date);
}

// Without a print manager the request still goes out, with default parameters. LoadPrintoutParams
// must come first, because RequestParams is not told which form it is for.
requests::PrintoutParams LoadPrintout(std::string_view formName) {
    PrintManager* manager = GetPrintManager();
    if (manager == nullptr)
        return {};
    manager->LoadPrintoutParams(formName);
    return manager->RequestParams();
}

void PrintFile(const std::string& library, const std::string& file) {
    if (file.empty())
        return;
    if (PrintManager* manager = GetPrintManager())
        manager->PrintServerFile(library, file, 1);
}

// Ties a text filter to its setting key and its longest value. LoadFilters passes width + 1 to the
// reader and SaveFilters cuts to width, so the vendor code is read with 21 and written with 20.
// The same widths stand in the constructor and in Search and must change together with these.
struct SavedFilter {
    int control;
    const char* key;
    int width;
};
constexpr SavedFilter kTextFilters[] = {
    {NewCanIndexList::kOrderType, "OrderType", 1},
    {NewCanIndexList::kMaterialType, "MaterialType", 2},
    {NewCanIndexList::kOrderGroup, "OrderGroup", 10},
    {NewCanIndexList::kVendorCode, "VendorCode", 20},
};

}  // namespace

// The comma expression registers the templates before the base constructor receives kTemplate as
// its value. Registering in the body would be too late, since the base is built first.
NewCanIndexList::NewCanIndexList() : ABaseFormView(kSection, (RegisterOrderTemplates(), kTemplate)) {
    AddTabCtrl(kTabs, 1);
    AddExpandEdit(kOrderType, 1, kCodeEditTemplate, "", "MUREK_ORDER_TYPE", "");
    AddExpandEdit(kMaterialType, 2, kCodeEditTemplate, "", "MUREK_ORDER_MATERIAL", "");
    AddExpandEdit(kOrderGroup, 10, kCodeEditTemplate, "", "MUREK_ORDER_GROUP", "");
    AddReturnEdit(kVendorCode, 20);
    AddBitmapButton(kVendorPicker);
    AddDateEdit(kDateFrom);
    AddDateEdit(kDateTo);
    for (int id : {6385, 6387, 6389, 6391, 6393, 6395}) AddStatic(id);
    AddListBox(kList);
    for (int id : {kFilter, kClearFilter, kPrint, kExpand, kDelete, kDeleteAll}) AddButton(id);
}

AListBox& NewCanIndexList::List() { return static_cast<AListBox&>(*GetControl(kList, BDLG_ALISTBOX)); }

int NewCanIndexList::LineCount() { return List().LineCount(); }

// List() is not const and dereferences the control unchecked; this one looks the child up itself,
// so a list that does not exist yet counts as 0 entries.
int NewCanIndexList::EntryCount() const {
    const auto* list = dynamic_cast<const AListBox*>(Child(kList));
    return list != nullptr ? list->LineCount() : 0;
}

std::string NewCanIndexList::Library() const {
    const AcquisitionsSession* s = GetAcquisitionsSession();
    return s != nullptr ? s->Library() : std::string();
}

std::string NewCanIndexList::TextOf(int id) const {
    const win::Window* w = Child(id);
    return w != nullptr ? w->Text() : std::string();
}

void NewCanIndexList::SetTextOf(int id, const std::string& text) {
    if (win::Window* w = Child(id))
        w->SetText(text);
}

void NewCanIndexList::AddToResizer() {
    for (int id : {kTabs, kList}) Resizer().AddControl(Child(id), 15, id);
    for (int id : {kExpand, kDelete, kDeleteAll, kPrint}) Resizer().AddControl(Child(id), 6, id);
    // The remaining controls get the common mode. The tabs, list and buttons must be added before
    // this loop, because HasControlId is what keeps them from being added again with mode 5.
    for (const FormControlRecord& r : ControlRecords())
        if (!Resizer().HasControlId(r.controlId))
            Resizer().AddControl(Child(r.controlId), 5, r.controlId);
}

// Everything after the base call runs only on the first update; a later pass would replace filters
// the user has typed with the stored ones.
void NewCanIndexList::OnInitialUpdate() {
    const bool first = !IsInitialised();
    ABaseFormView::OnInitialUpdate();
    if (!first)
        return;
    // The request object outlives this form and may hold an earlier search, so its record is
    // emptied before the list takes it as owner data.
    auto& request = C0517Request::Instance();
    request.GetRecord().Clear();
    List().SetOwnerData(&request);
    std::string value;
    ReadProgramSetting(kSection, "RefreshFilter", "Y", value, 2, 1, 0);
    refreshFilter_ = value == "Y";
    ReadProgramSetting(kSection, "RefreshOnStart", "Y", value, 2, 1, 0);
    refreshOnStart_ = value == "Y";
    LoadFilters();
}

// Setting filtersLoaded_ is what allows SaveFilters to write later. Dates are stored as plain
// numbers, and an unset one as an empty text, which atol turns back into 0.
void NewCanIndexList::LoadFilters() {
    filtersLoaded_ = true;
    std::string value;
    for (const SavedFilter& f : kTextFilters) {
        ReadProgramGuiSysSetting(kSection, f.key, "", value, f.width + 1, 1, 0);
        SetTextOf(f.control, value);
    }
    ReadProgramGuiSysSetting(kSection, "OpenDateFrom", "", value, 9, 1, 0);
    SetDate(Child(kDateFrom), std::atol(value.c_str()));
    ReadProgramGuiSysSetting(kSection, "OpenDateTo", "", value, 9, 1, 0);
    SetDate(Child(kDateTo), std::atol(value.c_str()));
}

// Does nothing until LoadFilters has run. A window destroyed before its first update would
// otherwise overwrite the stored filters with its empty fields.
void NewCanIndexList::SaveFilters() {
    if (!filtersLoaded_)
        return;
    for (const SavedFilter& f : kTextFilters)
        WriteProgramGuiSysSetting(kSection, f.key, CutUtf8(TextOf(f.control), static_cast<std::size_t>(f.width)));
    const long from = DateOf(Child(kDateFrom)), to = DateOf(Child(kDateTo));
    WriteProgramGuiSysSetting(kSection, "OpenDateFrom", from != 0 ? std::to_string(from) : std::string());
    WriteProgramGuiSysSetting(kSection, "OpenDateTo", to != 0 ? std::to_string(to) : std::string());
}

const win::MessageMap& NewCanIndexList::ClassMessageMap() {
    static const win::MessageMap map{&ABaseFormView::ClassMessageMap(),
                                     {
                                         win::MapMessage(win::msg::Destroy, &NewCanIndexList::OnDestroyMessage),
                                     }};
    return map;
}

// A window receives its destroy message while its child controls still exist, so the filter fields
// can still be read here.
win::LResult NewCanIndexList::OnDestroyMessage(win::WParam, win::LParam) {
    SaveFilters();
    return 0;
}

bool NewCanIndexList::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id == kList) {
        if (code == win::notify::ListSelChange) {
            OnSelect();
            return true;
        }
        if (code == win::notify::ListDblClick) {
            OnExpand();
            return true;
        }
    }
    if (code == win::notify::Clicked) {
        switch (id) {
        case kFilter: Search(); return true;
        case kClearFilter:
            ClearFilters();
            Search();
            return true;
        case kVendorPicker: OnPickVendor(); return true;
        case kPrint: OnPrint(); return true;
        case kExpand: OnExpand(); return true;
        case kDelete: OnDelete(); return true;
        case kDeleteAll: OnDeleteAll(); return true;
        default: break;
        }
    }
    // A value taken in one of these four fields starts a search when RefreshFilter is on. The date
    // fields are not among them, so a changed date waits for the filter button or the next search.
    if (code == win::notify::ValueTaken &&
        (id == kOrderType || id == kMaterialType || id == kOrderGroup || id == kVendorCode)) {
        if (refreshFilter_)
            Search();
        return true;
    }
    return ABaseFormView::OnCommand(id, code, control, result);
}

void NewCanIndexList::ClearFilters() {
    for (const SavedFilter& f : kTextFilters) SetTextOf(f.control, "");
    SetDate(Child(kDateFrom), 0);
    SetDate(Child(kDateTo), 0);
}

// Has three outcomes: no library empties and disables the form, the library already listed only
// repeats the selection to the navigation view, and a new library empties the list and may search.
// listedLibrary_ tells the last two apart.
void NewCanIndexList::RefreshForm() {
    SetFormEnabled(1);
    const std::string library = Library();
    if (library.empty()) {
        // Forgetting the library makes the next refresh list it anew, even if the same library
        // comes back.
        listedLibrary_.clear();
        List().ResetEmptyLines(0, true);
        SetFormEnabled(0);
        if (HostedMode() == 0)
            SendToNavigationView({}, {}, 0);
        C0517Request::Instance().GetRecord().Clear();
        if (show_ != nullptr)
            show_->Clear();
        return;
    }
    if (library == listedLibrary_) {
        if (HostedMode() == 0)
            SendToNavigationView(library, document_ != 0 ? std::to_string(document_) : std::string(), 0);
        return;
    }
    if (auto* material = dynamic_cast<AExpandEdit*>(Child(kMaterialType)))
        material->SetExpandParams(library.c_str(), library.c_str());
    listedLibrary_ = library;
    List().ResetEmptyLines(0, true);
    // With the list now empty this resets the order key, disables the line buttons and tells the
    // order display that no order is selected, before any search can be declined.
    OnSelect();
    if (refreshOnStart_)
        Search();
}

void NewCanIndexList::Search() {
    // Every search asks first: the list may be long, and No keeps the lines shown.
    if (!Yes(ShowMessageAnswer(this, "NewGlobalFilter", "")))
        return;
    auto& request = C0517Request::Instance();
    // The texts are cut to the widths of kTextFilters. The library is taken from the session at
    // this moment, not from listedLibrary_.
    request.SetInput(Library(), DateOf(Child(kDateFrom)), DateOf(Child(kDateTo)), CutUtf8(TextOf(kOrderGroup), 10),
                     CutUtf8(TextOf(kVendorCode), 20), CutUtf8(TextOf(kOrderType), 1),
                     CutUtf8(TextOf(kMaterialType), 2));
    if (search::LoadFirstPage(*this, request, true) != 0) {
        // The request holds the new filter and no result set now: the old lines could
        // neither page nor be deleted.
        List().FreeLines();
        OnSelect();
        return;
    }
    AListBox& list = List();
    search::ShowLoadedList(list, request, search::ListFill::kPlaceholders, 0);
    if (list.LineCount() > 0) {
        list.SetSel(-1, false);
        list.SetSel(0, true);
        list.SetCurSel(0);
    }
    // Selecting a line from code sends no selection notification, so the key, the buttons and the
    // order display are brought up to date here.
    OnSelect();
}

// Derives everything that depends on the selection. The key is zeroed first, so with no line or
// several lines selected document_ stays 0, which OnExpand and OnPrint take as no single order.
// The buttons need at least one selected line, except Delete all, which needs only a line in the
// list.
void NewCanIndexList::OnSelect() {
    AListBox& list = List();
    const std::vector<int> selected = list.GetSelItems();
    const bool lines = list.LineCount() > 0;
    EnableChild(*this, kDeleteAll, lines);
    for (int id : {kExpand, kDelete, kPrint}) EnableChild(*this, id, lines && !selected.empty());
    document_ = sequence_ = 0;
    // A line not drawn yet is fetched for its key; one that cannot be stays unknown.
    if (selected.size() == 1 && search::IsPlaceholderSelected(list, selected.front()) &&
        !search::LoadPlaceholderPages(this, list, selected))
        return;
    if (selected.size() == 1) {
        const OrderListLine key = ParseOrderListLine(search::LineKeyText(list, selected.front()));
        document_ = key.documentNumber;
        sequence_ = key.orderSequence;
    }
    if (HostedMode() == 0)
        SendToNavigationView(Library(), document_ != 0 ? std::to_string(document_) : std::string(), 0);
    // Sequence -1 goes with document 0 to say that no order is selected, since 0 is also the value
    // sequence_ is reset to.
    if (show_ != nullptr)
        show_->ShowOrder(Library(), document_, document_ != 0 ? sequence_ : -1);
}

// Deletes in up to two steps. The first request either completes the deletion or reports what
// depends on the order; in the second case a confirmed request follows after the questions.
// Returns 1 only when the order was deleted, and the callers search again only then.
int NewCanIndexList::DeleteOne(long documentNumber, long sequence) {
    const std::string library = Library();
    const requests::PrintoutParams printout = LoadPrintout("OrderDelete");
    auto& request = C0516Request::Instance();
    RequestResult out;
    BeginServerWait();
    request.Single(out, library, documentNumber, sequence, printout);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return 0;
    }
    // The four flags are copied out before the confirmed request, which uses the same request
    // object.
    const struct {
        bool set;
        const char* key;
    } dependants[] = {
        {request.HasInvoices(), "DeleteOrderHasInvoices"},
        {request.HasArrivals(), "DeleteOrderHasArrivals"},
        {request.HasItems(), "DeleteOrderHasItems"},
        {request.HasClaims(), "DeleteOrderHasClaims"},
    };
    bool any = false;
    for (const auto& d : dependants) any = any || d.set;
    if (any) {
        // Each dependant that is set gets its own question, and the first No ends the deletion. An
        // order with invoices and claims, for example, asks twice and is deleted only after two
        // Yes answers.
        for (const auto& d : dependants)
            if (d.set && !Yes(ShowMessageAnswer(this, d.key, "")))
                return 0;
        BeginServerWait();
        request.SingleConfirmed(out, library, documentNumber, sequence, printout);
        EndServerWait();
        if (out.status != 0) {
            ShowRequestError(this, out, true);
            return 0;
        }
    }
    PrintFile(library, request.GetRecord().printoutFile);
    return 1;
}

// One selected line goes by its key through DeleteOne, with the questions about dependants.
// Several go by line number through DeleteLines, which needs no keys, so their placeholder lines
// need not be fetched.
void NewCanIndexList::OnDelete() {
    if (!ControlUsable(*this, kDelete))
        return;
    AListBox& list = List();
    const std::vector<int> selected = list.GetSelItems();
    if (selected.empty()) {
        ShowMessage(this, "NoSelection", "");
        return;
    }
    if (selected.size() == 1) {
        // The key of a line not drawn yet is fetched first.
        if (!search::LoadPlaceholderPages(this, list, selected))
            return;
        const OrderListLine key = ParseOrderListLine(search::LineKeyText(list, selected.front()));
        if (DeleteOne(key.documentNumber, key.orderSequence) == 1)
            Search();
        return;
    }
    std::vector<long> lines;
    for (int index : selected) lines.push_back(index + 1);
    DeleteLines(lines);
}

void NewCanIndexList::OnDeleteAll() {
    if (!ControlUsable(*this, kDeleteAll))
        return;
    AListBox& list = List();
    const int count = list.LineCount();
    if (count == 0)
        return;
    // A single line takes the same road as in OnDelete, so the questions about dependants are not
    // bypassed by choosing Delete all.
    if (count == 1) {
        if (!search::LoadPlaceholderPages(this, list, {0}))
            return;
        const OrderListLine key = ParseOrderListLine(search::LineKeyText(list, 0));
        if (DeleteOne(key.documentNumber, key.orderSequence) == 1)
            Search();
        return;
    }
    std::vector<long> lines;
    for (int i = 1; i <= count; ++i) lines.push_back(i);
    DeleteLines(lines);
}

// Asks once for the whole selection, then deletes in chunks, each with its own printout. The line
// numbers count from 1 within the result set of the last search.
void NewCanIndexList::DeleteLines(const std::vector<long>& lineNumbers) {
    if (!Yes(ShowMessageAnswer(this, "MultiDeleteInformation", "")))
        return;
    const std::string library = Library();
    auto& request = C0516Request::Instance();
    // Taken once before the loop, so every chunk refers to the same result set; Search, which
    // replaces it, runs only after the last chunk.
    const std::string setText = C0517Request::Instance().ResultSetText();
    const std::size_t total = lineNumbers.size();
    long deleted = 0;
    std::string format = "%d / %d";
    if (TextTable* texts = GetTextTable())
        format = texts->GetDialogText(kSection, "DeleteTitle", "d d");
    // With kChunk at 20, 45 lines go out as 20, 20 and 5, and the window title runs through 20, 40
    // and 45 of 45.
    for (std::size_t from = 0; from < total; from += kChunk) {
        const std::size_t to = std::min(total, from + kChunk);
        const std::vector<long> chunk(lineNumbers.begin() + static_cast<std::ptrdiff_t>(from),
                                      lineNumbers.begin() + static_cast<std::ptrdiff_t>(to));
        const requests::PrintoutParams printout = LoadPrintout("OrderDeleteMulti");
        SetWindowTextAnsi(FormatWithArgs(format, {static_cast<long>(to), static_cast<long>(total)}, 200));
        RequestResult out;
        BeginServerWait();
        request.Selected(out, library, setText, chunk, printout);
        EndServerWait();
        if (out.status != 0) {
            // The chunks before stay deleted; the result counts only them.
            ShowRequestError(this, out, true);
            break;
        }
        // The server's own count is added, not the chunk size, so the final message can show fewer
        // deleted than asked for.
        deleted += request.DeletedCount();
        PrintFile(library, request.GetRecord().printoutFile);
    }
    ShowMessage(this, "GlobalDeleteResult", "d d", {deleted, static_cast<long>(total)});
    Search();
}

void NewCanIndexList::OnExpand() {
    if (!ControlUsable(*this, kExpand))
        return;
    // The button is also enabled for several selected lines, so the single selection is checked
    // here. document_ is 0 too when the line's key could not be read.
    if (List().GetSelItems().size() != 1 || document_ == 0) {
        ShowMessage(this, "OnlySingleSelection", "");
        return;
    }
    LinkOpenOrder(document_, sequence_);
}

void NewCanIndexList::OnPrint() {
    if (!ControlUsable(*this, kPrint))
        return;
    if (List().GetSelItems().size() != 1 || document_ == 0) {
        ShowMessage(this, "OnlySingleSelection", "");
        return;
    }
    const std::string library = Library();
    const requests::PrintoutParams printout = LoadPrintout("OrderInfo");
    auto& request = C0508Request::Instance();
    RequestResult out;
    BeginServerWait();
    request.PInfo(out, library, document_, sequence_, printout);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    PrintFile(library, request.GetRecord().printoutFile);
}

// An answer other than 1 leaves the vendor field as it was. The code is cut to the field's width
// before it is set, and the form is then told by message that the value changed.
void NewCanIndexList::OnPickVendor() {
    if (!ControlUsable(*this, kVendorPicker))
        return;
    std::string code, name;
    if (RunVendorListDlg(this, Library(), 0, 0, &code, &name, 2, "") != 1)
        return;
    SetTextOf(kVendorCode, CutUtf8(code, 20));
    Send(win::msg::ValueChanged, kVendorCode, 0);
}

}  // namespace vorla::murek
