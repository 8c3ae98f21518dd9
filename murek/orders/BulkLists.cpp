/*
 * Runs two acquisitions list pages, one for arriving orders and one for sending them, on a shared
 * base that is driven by a table of control ids and filter fields. A filter run copies the
 * controls into the page's request object, loads the first page from the server and fills the
 * list. The selection then decides the usable buttons and the order key that the navigation view
 * and the linked order view receive. The action buttons read the same request object or list, so a
 * filter must have run first, and they filter again when the server's data has changed. Filter
 * texts are read once when the view is first set up and written back when its window is destroyed.
 */
#include "murek/orders/BulkLists.h"

#include <cstdio>
#include <cstdlib>

#include "acquisitions/AcquisitionsLinks.h"
#include "acquisitions/OrderShowExpand.h"
#include "acquisitions/requests/OrderLookupRequests.h"
#include "core/BusyIndicator.h"
#include "core/ClientListLineParsers.h"
#include "core/ClientSettings.h"
#include "core/TextTable.h"
#include "forms/ADateEdit.h"
#include "forms/AExpandEdit.h"
#include "forms/AListBox.h"
#include "forms/fields/TextConversions.h"
#include "murek/orders/AcquisitionsSession.h"
#include "murek/orders/MultiDialogs.h"
#include "murek/orders/OrderArrivals.h"
#include "murek/requests/BulkArrivalRequests.h"
#include "picklists/VendorListDlg.h"
#include "platform/win/Controls.h"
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

constexpr int kCodeEditTemplate = 1011;

using F = BulkFilterField;

// Each row gives control, kind, width, settings key, where it is saved, whether Clear Filter
// empties it, and the default. The widths are repeated in the constructor and in StoreFilter, so a
// change must be made in all three places. The first field is not saved and starts blank with each
// new view.
constexpr BulkFilterField kArriveFields[] = {
    {BulkArriveList::kAddNumber, F::kText, 30, "", F::kNotSaved, true, ""},
    {BulkArriveList::kSubLibrary, F::kText, 5, "SubLibrary", F::kCommon, true, ""},
    {BulkArriveList::kFromDate, F::kDate, 8, "FromOrderDate", F::kCommon, true, ""},
    {BulkArriveList::kToDate, F::kDate, 8, "ToOrderDate", F::kCommon, true, ""},
    {BulkArriveList::kVendor, F::kText, 20, "Vendor", F::kCommon, true, ""},
    {BulkArriveList::kInvoice, F::kText, 15, "InvoiceNo", F::kCommon, true, ""},
};

// The index code and the start point are not marked as cleared, so Clear Filter leaves them and
// the list keeps its order. The order group is saved in the program settings, the other saved
// fields in the common ones.
constexpr BulkFilterField kOrderFields[] = {
    {BulkOrderList::kIndexCode, F::kText, 15, "IndexCode", F::kCommon, false, "OPAC-INDEX"},
    {BulkOrderList::kStartPoint, F::kText, 30, "", F::kNotSaved, false, ""},
    {BulkOrderList::kSubLibrary, F::kText, 5, "SubLibrary", F::kCommon, true, ""},
    {BulkOrderList::kFromDate, F::kDate, 8, "FromOrderDate", F::kCommon, true, ""},
    {BulkOrderList::kToDate, F::kDate, 8, "ToOrderDate", F::kCommon, true, ""},
    {BulkOrderList::kOrderGroup, F::kText, 10, "OrderGroup", F::kProgram, true, ""},
};

// The initialiser is positional and its control ids are plain numbers, so two swapped ids would
// still compile. The last entry is the field that KeyLibraryLists ties to the library.
const BulkListShape kArriveShape{"BulkArriveList",
                                 BulkArriveList::kTemplate,
                                 BulkArriveList::kTabs,
                                 BulkArriveList::kList,
                                 BulkArriveList::kFilter,
                                 BulkArriveList::kClearFilter,
                                 BulkArriveList::kPrint,
                                 BulkArriveList::kArrive,
                                 BulkArriveList::kArriveAll,
                                 "BulkArrival",
                                 kArriveFields,
                                 BulkArriveList::kSubLibrary};

const BulkListShape kOrderShape{"BulkOrderList",
                                BulkOrderList::kTemplate,
                                BulkOrderList::kTabs,
                                BulkOrderList::kList,
                                BulkOrderList::kFilter,
                                BulkOrderList::kClearFilter,
                                BulkOrderList::kPrint,
                                BulkOrderList::kOrder,
                                BulkOrderList::kOrderAll,
                                "BulkOrder",
                                kOrderFields,
                                BulkOrderList::kSubLibrary};

// Adds the desk page interface to either list without the list classes knowing of it. The calls go
// through this-> because List is a template parameter and its members are not found by an
// unqualified name.
template <class List>
class PagedBulkList : public List, public DeskPagePart {
  public:
    void SetPageSet(TreePageSet* pages) override { this->SetTreePageSet(pages); }
    // A view of another type is ignored, as is null, so an order view linked earlier stays linked.
    void LinkDetail(win::Window* view) override {
        if (auto* show = dynamic_cast<OrderShowExpand*>(view))
            this->SetOrderView(show);
    }
};

// Does nothing when the control is missing or is no date field; a dynamic_cast of null gives null.
void SetDate(win::Window* w, long date) {
    if (auto* edit = dynamic_cast<ADateEdit*>(w))
        edit->SetDateField(date);
}

// Strips trailing blanks only: "AB  " becomes "AB" and a text of blanks becomes empty, while
// leading and inner blanks stay.
std::string Trimmed(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

}  // namespace

// A line under 14 characters gives an empty key instead of a half-read one. Callers test
// documentNumber before they use a key.
OrderKey ParseBulkArrivalKey(std::string_view line) {
    if (line.size() < 14)
        return {};
    BulkArrivalLine parsed;
    // The parser takes a C string and a string_view need not end in a null, hence the copy.
    ParseBulkArrivalLine(parsed, std::string(line).c_str());
    return {parsed.number0, parsed.number9};
}

OrderKey ParseBulkOrderKey(std::string_view line) {
    if (line.size() < 14)
        return {};
    BulkOrderLine parsed;
    ParseBulkOrderLine(parsed, std::string(line).c_str());
    return {parsed.number0, parsed.number9};
}

// Decides the buttons from counts alone. With 5 lines, selecting none sets just the fourth flag,
// selecting one sets all four, and selecting three sets just the third. Opening and printing work
// on key_, which is filled for a single selected line.
BulkButtons BulkButtonsFor(int lineCount, int selectedCount) {
    if (lineCount <= 0)
        return {};
    if (selectedCount <= 0)
        return {false, false, false, true};
    if (selectedCount == 1)
        return {true, true, true, true};
    return {false, false, true, false};
}

// --- BulkList ------------------------------------------------------------------------------------

BulkList::BulkList(const BulkListShape& shape)
    : ABaseFormView(shape.name, (RegisterArrivalTemplates(), shape.templateId)), shape_(shape) {}

// The cast is unchecked and the result is dereferenced, so the window must exist and the shape's
// list id must belong to an AListBox.
AListBox& BulkList::List() {
    return static_cast<AListBox&>(*GetControl(shape_.list, BDLG_ALISTBOX));
}

// Empty when there is no session, which RefreshForm treats like a session without a library.
std::string BulkList::Library() const {
    const AcquisitionsSession* s = GetAcquisitionsSession();
    return s != nullptr ? s->Library() : std::string();
}

std::string BulkList::TextOf(int id) const {
    const win::Window* w = Child(id);
    return w != nullptr ? w->Text() : std::string();
}

void BulkList::SetTextOf(int id, const std::string& text) {
    if (win::Window* w = Child(id))
        w->SetText(text);
}

// A missing control, or one that is no date field, reads as 0, the same number that
// ClearFilterFields writes to empty a date.
long BulkList::DateOf(int id) const {
    auto* date = dynamic_cast<const ADateEdit*>(Child(id));
    return date != nullptr ? date->GetDateNumber() : 0;
}

void BulkList::AddToResizer() {
    for (int id : {shape_.tabs, shape_.list}) Resizer().AddControl(Child(id), 15, id);
    for (int id : {shape_.filter, shape_.clearFilter, shape_.print, int(win::cmd::Ok), shape_.action,
                   shape_.actionAll})
        Resizer().AddControl(Child(id), 6, id);
    // The id belongs to the order page's template, so the template is checked too, in case the
    // number turns up in another one.
    if (Child(BulkOrderList::kStartPoint) != nullptr && shape_.templateId == BulkOrderList::kTemplate)
        Resizer().AddControl(Child(BulkOrderList::kStartPoint), 7, BulkOrderList::kStartPoint);
    // Must come last: it gives the remaining controls a default rule and skips the ids that the
    // lines above have already placed.
    for (const FormControlRecord& r : ControlRecords())
        if (!Resizer().HasControlId(r.controlId))
            Resizer().AddControl(Child(r.controlId), 5, r.controlId);
}

void BulkList::OnInitialUpdate() {
    // Read before the base call, so that it tells the state on entry. A later call stops after the
    // base part and does not overwrite what the user has typed with the saved filter.
    const bool first = !IsInitialised();
    ABaseFormView::OnInitialUpdate();
    if (!first)
        return;
    std::string value;
    ReadCommonSetting("OrderIndex", "RefreshFilter", "Y", value, 2, 1, 0);
    refreshOnEnter_ = !value.empty() && value[0] == 'Y';
    for (const BulkFilterField& f : shape_.fields)
        if (auto* expand = dynamic_cast<AExpandEdit*>(Child(f.control)))
            expand->SetEnterNotifies(true);
    LoadFilter();
    auto& request = Request();
    // Set once for the life of the view, so Request() has to return the same object each time.
    List().SetOwnerData(&request);
}

const win::MessageMap& BulkList::ClassMessageMap() {
    // The map is chained to the base form's, so messages not listed here are still handled there.
    static const win::MessageMap map{&ABaseFormView::ClassMessageMap(),
                                     {win::MapMessage(win::msg::Destroy, &BulkList::OnDestroyMessage)}};
    return map;
}

win::LResult BulkList::OnDestroyMessage(win::WParam, win::LParam) {
    // A window gets its destroy message before its children are destroyed, so the filter fields
    // can still be read here. In the destructor it would be too late.
    SaveFilter();
    return 0;
}

bool BulkList::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    // The derived page goes first. If it returns false, the command goes on through the shared
    // handling and then to the base form.
    if (OwnCommand(id, code))
        return true;
    if (id == shape_.list) {
        if (code == win::notify::ListSelChange) {
            OnSelectionChanged();
            return true;
        }
        if (code == win::notify::ListDblClick) {
            OnOpenOrder();
            return true;
        }
    }
    if (code == win::notify::Clicked) {
        if (id == shape_.filter) {
            Filter();
            return true;
        }
        if (id == shape_.clearFilter) {
            OnClearFilter();
            return true;
        }
        if (id == shape_.print) {
            OnPrint();
            return true;
        }
        if (id == win::cmd::Ok) {
            OnOpenOrder();
            return true;
        }
        if (id == shape_.action) {
            OnAction();
            return true;
        }
        if (id == shape_.actionAll) {
            OnActionAll();
            return true;
        }
    }
    return ABaseFormView::OnCommand(id, code, control, result);
}

void BulkList::LoadFilter() {
    // Tells SaveFilter that the fields hold real values. A view destroyed before this point would
    // otherwise write blank fields over the saved filter.
    loaded_ = true;
    for (const BulkFilterField& f : shape_.fields) {
        if (f.saved == F::kNotSaved)
            continue;
        std::string value;
        if (f.saved == F::kCommon)
            ReadCommonGuiSysSetting(shape_.section, f.key, f.defaultValue, value, f.width + 1, 1, 0);
        else
            ReadProgramGuiSysSetting(shape_.section, f.key, f.defaultValue, value, f.width + 1, 1, 0);
        // An empty or non-numeric setting becomes 0 through atol, which leaves the date empty.
        if (f.kind == F::kDate)
            SetDate(Child(f.control), std::atol(value.c_str()));
        else
            SetTextOf(f.control, Trimmed(value));
    }
}

void BulkList::SaveFilter() {
    if (!loaded_)
        return;
    for (const BulkFilterField& f : shape_.fields) {
        if (f.saved == F::kNotSaved)
            continue;
        std::string value;
        if (f.kind == F::kDate) {
            // Room for the longest 64-bit number: 19 digits, a sign and the closing null take 21
            // characters.
            char number[24];
            std::snprintf(number, sizeof number, "%ld", DateOf(f.control));
            value = number;
        } else {
            value = CutUtf8(TextOf(f.control), static_cast<std::size_t>(f.width));
        }
        if (f.saved == F::kCommon)
            WriteCommonGuiSysSetting(shape_.section, f.key, value);
        else
            WriteProgramGuiSysSetting(shape_.section, f.key, value);
    }
}

void BulkList::ClearFilterFields() {
    for (const BulkFilterField& f : shape_.fields) {
        if (!f.cleared)
            continue;
        if (f.kind == F::kDate)
            SetDate(Child(f.control), 0);
        else
            SetTextOf(f.control, "");
    }
}

void BulkList::OnClearFilter() {
    // The control is tested here as well, so a command that arrives while the button is off has no
    // effect. The other button handlers do the same.
    if (!ControlUsable(*this, shape_.clearFilter))
        return;
    ClearFilterFields();
    Filter();
}

void BulkList::OnFieldEnter() {
    // Applies to the fields whose handlers come through here. The order page's index code and
    // start point call Filter directly, whatever this setting says.
    if (refreshOnEnter_)
        Filter();
}

void BulkList::ClearForm() {
    List().ResetEmptyLines(0, true);
    // Runs after the lines are gone, so the buttons go off and key_ is emptied before the form
    // itself is disabled.
    OnSelectionChanged();
    SetFormEnabled(0);
    if (HostedMode() == 0)
        SendToNavigationView({}, {}, 1);
    if (show_ != nullptr)
        show_->Clear();
}

void BulkList::KeyLibraryLists(const std::string& library) {
    if (auto* sub = dynamic_cast<AExpandEdit*>(Child(shape_.subLibrary)))
        sub->SetExpandParams(library.c_str(), library.c_str());
}

void BulkList::RefreshForm() {
    // Undoes the disabling done by ClearForm when a library is available again; without one,
    // ClearForm disables the form once more.
    SetFormEnabled(1);
    const std::string library = Library();
    if (library.empty()) {
        // Forgetting the library makes the list load afresh if the same library comes back: going
        // from A to none and back to A filters again.
        listedLibrary_.clear();
        ClearForm();
        return;
    }
    // Same library: the list, its selection and the scroll position are kept, and only the
    // navigation view is told the current order again.
    if (library == listedLibrary_) {
        if (HostedMode() == 0)
            SendToNavigationView(library, key_.documentNumber != 0 ? std::to_string(key_.documentNumber) : "",
                                 1);
        return;
    }
    KeyLibraryLists(library);
    // Remembered before the filter runs, so a failed load is not repeated at each refresh. The
    // user starts the next attempt with the Filter button.
    listedLibrary_ = library;
    // Has to precede Filter, because it may change the fields that StoreFilter is about to read.
    BeforeLibraryFilter();
    Filter();
}

void BulkList::Filter() {
    // The request must hold the current controls before the first page is loaded from it.
    StoreFilter();
    auto& request = Request();
    if (search::LoadFirstPage(*this, request, true) != 0) {
        // The request holds the new filter and no list context now: the old lines could
        // neither page nor be ordered.
        List().FreeLines();
        OnSelectionChanged();
        return;
    }
    AListBox& list = List();
    // Lines beyond the loaded page stand as placeholders, so code that reads a key must expect a
    // line without text.
    search::ShowLoadedList(list, request, search::ListFill::kPlaceholders, 0);
    EnableChild(*this, win::cmd::Ok, false);
    // Index -1 addresses all lines of a multiple-selection list, so this clears the selection
    // before the first line is chosen.
    list.SetSel(-1, false);
    if (list.LineCount() > 0) {
        list.SetSel(0, true);
        list.SetCurSel(0);
    }
    // Windows sends no selection notification for a selection set from code, so the handler is
    // called directly. With an empty list this turns the buttons off.
    OnSelectionChanged();
}

void BulkList::OnSelectionChanged() {
    AListBox& list = List();
    const std::vector<int> selected = list.GetSelItems();
    const BulkButtons buttons = BulkButtonsFor(list.LineCount(), static_cast<int>(selected.size()));
    EnableChild(*this, shape_.print, buttons.print);
    EnableChild(*this, win::cmd::Ok, buttons.ok);
    EnableChild(*this, shape_.action, buttons.action);
    EnableChild(*this, shape_.actionAll, buttons.actionAll);
    // Emptied first, so that no selection, several lines or a placeholder cannot leave the
    // previous order's key for Print and Open to use.
    key_ = {};
    if (selected.size() == 1) {
        // The buttons are already set and the key is empty; the navigation and order views are not
        // told and keep what they show.
        if (list.IsEmptyLine(selected.front()))
            return;
        key_ = ParseKey(search::LineKeyText(list, selected.front()));
    }
    const std::string library = Library();
    if (HostedMode() == 0)
        SendToNavigationView(library, key_.documentNumber != 0 ? std::to_string(key_.documentNumber) : "", 1);
    // Without a key the order view gets document number 0 and sequence -1, for example when three
    // lines are selected.
    if (show_ != nullptr)
        show_->ShowOrder(library, key_.documentNumber, key_.documentNumber != 0 ? key_.orderSequence : -1);
}

void BulkList::OnOpenOrder() {
    if (!ControlUsable(*this, win::cmd::Ok) || List().GetSelItems().empty())
        return;
    // A placeholder or an unreadable line leaves the number 0, and then nothing is opened.
    if (key_.documentNumber != 0)
        LinkOpenOrderFromList(key_.documentNumber, key_.orderSequence);
}

void BulkList::OnPrint() {
    // The key is checked as well as the button, since a single selected placeholder enables Print
    // but has no order number.
    if (!ControlUsable(*this, shape_.print) || List().GetSelItems().empty() || key_.documentNumber <= 0)
        return;
    const std::string library = Library();
    PrintManager* manager = GetPrintManager();
    // The parameters are loaded before RequestParams reads them below. Without a print manager the
    // request goes out with default parameters and nothing is printed afterwards.
    if (manager != nullptr)
        manager->LoadPrintoutParams("OrderInfo");
    auto& request = C0508Request::Instance();
    RequestResult out;
    HideBubbleMessage();
    BeginServerWait();
    request.PInfo(out, library, key_.documentNumber, key_.orderSequence,
                  manager != nullptr ? manager->RequestParams() : requests::PrintoutParams{});
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    if (manager != nullptr && !request.GetRecord().printoutFile.empty())
        manager->PrintServerFile(library, request.GetRecord().printoutFile, 1);
}

// An empty result means stop, and the user has already seen a message. It covers both no selection
// and a refused warning, so callers just return.
std::vector<int> BulkList::SelectedForAction() {
    std::vector<int> selected = List().GetSelItems();
    if (selected.empty()) {
        ShowMessage(this, "NoSelection", "");
        return {};
    }
    if (selected.size() > static_cast<std::size_t>(kMaxSelected)) {
        // The server takes a thousand at most: the rest would go unnoticed.
        if (ShowMessage(this, "OnlyFirstThousand", "d d",
                        {static_cast<long>(kMaxSelected), static_cast<long>(selected.size())}) != 1)
            return {};
        // After the warning is accepted, 1200 selected lines become the first 1000 in list order.
        selected.resize(static_cast<std::size_t>(kMaxSelected));
    }
    return selected;
}

// --- BulkArriveList ------------------------------------------------------------------------------

BulkArriveList::BulkArriveList() : BulkList(kArriveShape) {
    // The length limits given to the edits here match the widths in kArriveFields and the cuts in
    // StoreFilter.
    AddTabCtrl(kTabs, 1);
    AddEdit(kAddNumber, 30);
    AddExpandEdit(kSubLibrary, 5, kCodeEditTemplate, "", "SUB-LIBRARY", "");
    AddReturnEdit(kVendor, 20);
    AddBitmapButton(kVendorList);
    AddExpandEdit(kInvoice, 15, kCodeEditTemplate, "", "VENDOR-INVOICE-NUMBER", "");
    AddDateEdit(kFromDate);
    AddDateEdit(kToDate);
    for (int id : {7331, 7339, 7333, 7352, 7335, 7337}) AddStatic(id);
    AddListBox(kList);
    for (int id : {kFilter, kClearFilter, int(win::cmd::Ok), kArrive, kArriveAll, kPrint}) AddButton(id);
}

requests::ServiceListRequest& BulkArriveList::Request() {
    // One shared instance, the same one StoreFilter fills. If the two differed, the page would
    // load with an old filter.
    return C0542Request::Instance();
}

void BulkArriveList::StoreFilter() {
    // The two dates are neighbours of the same type, as are the texts, so a swapped pair would
    // compile unnoticed. Texts are cut to their field widths.
    C0542Request::Instance().SetInput(Library(), CutUtf8(TextOf(kSubLibrary), 5),
                                      CutUtf8(TextOf(kAddNumber), 30), CutUtf8(TextOf(kVendor), 20),
                                      DateOf(kFromDate), DateOf(kToDate), CutUtf8(TextOf(kInvoice), 15));
}

void BulkArriveList::KeyLibraryLists(const std::string& library) {
    // The base sets up the sub-library field. The invoice field gets the library as its second
    // parameter here and the vendor as its first in OnVendorChanged.
    BulkList::KeyLibraryLists(library);
    if (auto* invoice = dynamic_cast<AExpandEdit*>(Child(kInvoice)))
        invoice->SetExpandParams(nullptr, library.c_str());
}

bool BulkArriveList::OwnCommand(int id, int code) {
    if (code == win::notify::ValueTaken && (id == kSubLibrary || id == kInvoice || id == kVendor)) {
        OnFieldEnter();
        return true;
    }
    if (id == kVendor && code == win::notify::EditChange) {
        OnVendorChanged();
        // Returns false so that the form's usual handling still sees the change.
        return false;
    }
    if (id == kVendorList && code == win::notify::Clicked) {
        OnVendorList();
        return true;
    }
    return false;
}

void BulkArriveList::OnVendorList() {
    if (!ControlUsable(*this, kVendorList))
        return;
    std::string code, name;
    if (RunVendorListDlg(this, Library(), 0, 0, &code, &name, 2, TextOf(kSubLibrary)) != 1)
        return;
    SetTextOf(kVendor, CutUtf8(code, 20));
    // Called directly so that the invoice field is tied to the new vendor before a filter may run.
    OnVendorChanged();
    OnFieldEnter();
}

void BulkArriveList::OnVendorChanged() {
    const std::string vendor = Trimmed(TextOf(kVendor));
    auto* invoice = dynamic_cast<AExpandEdit*>(Child(kInvoice));
    if (vendor.empty()) {
        // StoreFilter reads the invoice text even from a disabled field, so the text must be
        // emptied too, or it would still narrow the list.
        SetTextOf(kInvoice, "");
        EnableChild(*this, kInvoice, false);
        return;
    }
    EnableChild(*this, kInvoice, true);
    if (invoice != nullptr)
        invoice->SetExpandParams(vendor.c_str(), nullptr);
}

void BulkArriveList::OnAction() {
    if (!ControlUsable(*this, kArrive))
        return;
    const std::vector<int> selected = SelectedForAction();
    if (selected.empty())
        return;
    AListBox& list = List();
    // Lines not drawn yet are fetched for their keys; one that cannot be stops here.
    if (!search::LoadPlaceholderPages(this, list, selected))
        return;
    std::vector<ArrivingOrder> units;
    units.reserve(selected.size());
    for (int index : selected) {
        const OrderKey key = ParseKey(search::LineKeyText(list, index));
        // A key that is not a number is no order: it never goes out as one.
        if (key.documentNumber > 0)
            units.push_back({key.documentNumber, key.orderSequence});
    }
    // Can happen although lines were selected, when none of them gave a positive document number.
    if (units.empty()) {
        ShowMessage(this, "NoSelection", "");
        return;
    }
    MultiArrivalDialog dialog(this, units, false);
    const int result = dialog.DoModal();
    // The list is read again even after a cancel if the dialog has already changed something on
    // the server, since the lines would be out of date.
    if (result == win::cmd::Ok || dialog.ServerChanged())
        Filter();
}

void BulkArriveList::OnActionAll() {
    if (!ControlUsable(*this, kArriveAll))
        return;
    // No units are passed; the flag set to true asks for all instead of a selection.
    MultiArrivalDialog dialog(this, {}, true);
    const int result = dialog.DoModal();
    if (result == win::cmd::Ok || dialog.ServerChanged())
        Filter();
}

// --- BulkOrderList -------------------------------------------------------------------------------

BulkOrderList::BulkOrderList() : BulkList(kOrderShape) {
    AddTabCtrl(kTabs, 1);
    AddExpandEdit(kIndexCode, 15, kCodeEditTemplate, "", "MUREK_BULK_ORDER", "");
    AddReturnEdit(kStartPoint, 30);
    AddExpandEdit(kSubLibrary, 5, kCodeEditTemplate, "", "SUB-LIBRARY", "");
    AddExpandEdit(kOrderGroup, 10, kCodeEditTemplate, "", "MUREK_ORDER_GROUP", "");
    AddDateEdit(kFromDate);
    AddDateEdit(kToDate);
    for (int id : {7314, 7320, 7316, 7358, 7318, 7322}) AddStatic(id);
    AddListBox(kList);
    for (int id : {kFilter, kClearFilter, int(win::cmd::Ok), kOrder, kOrderAll, kPrint}) AddButton(id);
}

requests::ServiceListRequest& BulkOrderList::Request() {
    // StoreFilter, the list context and the returned start point all use this same instance.
    return C0530Request::Instance();
}

void BulkOrderList::StoreFilter() {
    C0530Request::Instance().SetInput(Library(), CutUtf8(TextOf(kStartPoint), 30),
                                      CutUtf8(TextOf(kIndexCode), 15), CutUtf8(TextOf(kSubLibrary), 5),
                                      CutUtf8(TextOf(kOrderGroup), 10), DateOf(kFromDate), DateOf(kToDate));
}

bool BulkOrderList::OwnCommand(int id, int code) {
    // Enter or a picked value is what starts a filter on this page; plain typing is left to the
    // form.
    if (code != win::notify::ValueTaken)
        return false;
    if (id == kSubLibrary || id == kOrderGroup) {
        OnFieldEnter();
        return true;
    }
    if (id == kIndexCode) {
        OnIndexCodeEnter();
        return true;
    }
    if (id == kStartPoint) {
        Filter();
        return true;
    }
    return false;
}

void BulkOrderList::ApplyIndexRule() {
    const std::string code = Trimmed(TextOf(kIndexCode));
    // The start point is a place in the chosen index, so it is emptied whenever the rule runs,
    // also when the library changes.
    SetTextOf(kStartPoint, "");
    // "OPAC-INDEX", the default, leaves the field usable; the two codes named here turn it off.
    EnableChild(*this, kStartPoint, code != "OPAC-REQUEST" && code != "GUI-OPAC");
}

void BulkOrderList::BeforeLibraryFilter() {
    ApplyIndexRule();
}

void BulkOrderList::OnIndexCodeEnter() {
    // The rule comes first, so that the filter does not send the start point typed for the
    // previous index.
    ApplyIndexRule();
    Filter();
}

void BulkOrderList::OnAction() {
    if (!ControlUsable(*this, kOrder))
        return;
    const std::vector<int> selected = SelectedForAction();
    if (selected.empty())
        return;
    std::vector<long> positions;
    positions.reserve(selected.size());
    for (int index : selected) positions.push_back(index + 1);
    RequestResult out;
    HideBubbleMessage();
    BeginServerWait();
    // The positions mean something only together with the list context of the last filter, so both
    // go in one request.
    C0531Request::Instance().Selected(out, Library(), C0530Request::Instance().ListContext(), positions);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    // The form takes its text from the request just answered, so it runs only after a status of 0.
    if (RunMultiOrderForm() == 1)
        Filter();
}

void BulkOrderList::OnActionAll() {
    if (!ControlUsable(*this, kOrderAll))
        return;
    RequestResult out;
    HideBubbleMessage();
    BeginServerWait();
    C0531Request::Instance().All(out, Library(), C0530Request::Instance().ListContext());
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    if (RunMultiOrderForm() == 1)
        Filter();
}

int BulkOrderList::RunMultiOrderForm() {
    bool failed = false;
    MultiOrderFormDialog dialog(this, C0531Request::Instance().SetText(), CutUtf8(TextOf(kIndexCode), 15),
                                C0530Request::Instance().ReturnedStartPoint(), failed);
    // The constructor reports a failure through this flag, so it must be tested before the dialog
    // is run. The 0 tells the caller to keep the list.
    if (failed)
        return 0;
    const int result = dialog.DoModal();
    // The condition groups as (Ok or server changed), then 1 or 0, so a cancelled form that
    // changed the server also refreshes the list.
    return result == win::cmd::Ok || dialog.ServerChanged() ? 1 : 0;
}

// Must run before a page set asks for either page by name. The arrival views are registered along
// with them.
void RegisterBulkViews() {
    RegisterDeskView("BulkArriveList", DeskViewMaker<PagedBulkList<BulkArriveList>>());
    RegisterDeskView("BulkOrderList", DeskViewMaker<PagedBulkList<BulkOrderList>>());
    RegisterArrivalViews();
}

}  // namespace vorla::murek
