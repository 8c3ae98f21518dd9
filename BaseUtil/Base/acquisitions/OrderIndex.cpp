/*
 * Browses a server-side order index and lets the user open, print or hand back the order on the
 * selected line. Search sends the filters and start text through the shared C0509Request and fills
 * the list, and further pages are then fetched in either direction. OnSelect turns the current
 * line into a key and passes it to the navigation view and the order display. RefreshForm decides
 * whether a changed library or a pending search needs a new query. OrderIndexDialog hosts the same
 * list above the display, and ChooseOrderFromIndex returns what OK stored there.
 */
#include "acquisitions/OrderIndex.h"

#include <algorithm>

#include "acquisitions/AcquisitionsLinks.h"
#include "acquisitions/AcquisitionsTemplates.h"
#include "acquisitions/OrderShowExpand.h"
#include "acquisitions/requests/IndexScanRequests.h"
#include "acquisitions/requests/OrderLookupRequests.h"
#include "core/BusyIndicator.h"
#include "core/ClientSettings.h"
#include "core/TextTable.h"
#include "forms/ADateEdit.h"
#include "forms/AExpandEdit.h"
#include "forms/AListBox.h"
#include "forms/VorlaEdit.h"
#include "forms/fields/TextConversions.h"
#include "platform/win/Controls.h"
#include "platform/win/Template.h"
#include "print/PrintManager.h"
#include "search/BrowsePaging.h"
#include "search/ServerListRoad.h"

namespace vorla::murek {

namespace win = vorla::win;
using requests::RequestResult;
using search::ControlUsable;
using search::KeyNumber;
using search::KeyText;

namespace {

constexpr int kCodeEditTemplate = 1011;
constexpr const char* kSection = "OrderIndex";

// A filter field: its control and label, width, code list and saved key.
struct FilterField {
    int control;
    int label;
    // Limits the edit field and the saved value; LoadFilters passes one more than this as the read
    // size.
    int width;
    const char* list;
    const char* key;
};
// Drives creating, loading, saving, clearing and change handling of the filters. Search names each
// filter by hand with the same widths, so a new row also needs a place there, and in SetLibrary if
// its code list depends on the library.
constexpr FilterField kFilters[] = {
    {IndexList::kSubLibrary, 7004, 5, "SUB-LIBRARY", "SubLibrary"},
    {IndexList::kOrderStatus, 7005, 3, "MUREK-ORDER-STATUS", "OrderStatus"},
    {IndexList::kOrderGroup, 7007, 10, "MUREK_ORDER_GROUP", "OrderGroup"},
    {IndexList::kOrderType, 7008, 1, "MUREK_ORDER_TYPE", "OrderType"},
    {IndexList::kVendorStatus, 7012, 2, "VENDOR-STATUS", "VendorStatus"},
    {IndexList::kArrival, 7018, 1, "MUREK_INDEX_ARRIVAL", "ArrivalStatus"},
    {IndexList::kInvoice, 7021, 1, "MUREK_INDEX_INVOICE", "InvoiceStatus"},
    {IndexList::kRush, 7025, 1, "MUREK_RUSH_INDICATOR", "RushIndicator"},
};

bool IsY(const std::string& value) { return value == "Y"; }

// Gives 0 for a missing control or one that is not a date edit, the same value that stands for "no
// date" in SaveFilters.
long DateOf(const win::Window* w) {
    auto* date = dynamic_cast<const ADateEdit*>(w);
    return date != nullptr ? date->GetDateNumber() : 0;
}

void SetDate(win::Window* w, long date) {
    if (auto* edit = dynamic_cast<ADateEdit*>(w))
        edit->SetDateField(date);
}

}  // namespace

std::optional<OrderSearchBlock> OrderSearchBlockFromBytes(std::string_view bytes) {
    if (bytes.size() < 45)
        return std::nullopt;
    // Cuts at the first null byte, then drops trailing blanks, so both "ON" followed by nulls and
    // "ON" padded with blanks give "ON". The bytes at 1, 7 and 43 lie between the fields and are
    // not read.
    auto field = [&](std::size_t at, std::size_t width) {
        std::string text(bytes.substr(at, width));
        const std::size_t end = text.find('\0');
        if (end != std::string::npos)
            text.resize(end);
        while (!text.empty() && text.back() == ' ') text.pop_back();
        return text;
    };
    return OrderSearchBlock{field(0, 1), field(2, 5), field(8, 35), field(44, 1)};
}

// Fixed columns: 0 to 8, 9 to 13 and 14 to 43. A line starting "00000123400002" is split into
// "000001234" and "00002" before its text.
OrderIndexKey ParseOrderIndexKey(std::string_view line) {
    return {KeyNumber(line, 0, 9), KeyNumber(line, 9, 5), KeyText(line, 14, 30)};
}

// --- IndexList -----------------------------------------------------------------------------------

IndexList::IndexList() : ABaseFormView("IndexList", (RegisterOrderIndexTemplates(), kTemplate)) {
    // The comma expression in the initialiser above registers the templates before the base
    // constructor receives kTemplate.
    AddTabCtrl(kTabs, 1);
    AddExpandEdit(kIndexCode, 5, kCodeEditTemplate, "", "MUREK_INDEX_TYPE", "");
    AddStatic(7002);
    AddReturnEdit(kStartText, 35);
    AddStatic(7006);
    AddCheckBox(kExact);
    for (const FilterField& f : kFilters) {
        AddExpandEdit(f.control, f.width, kCodeEditTemplate, "", f.list, "");
        AddStatic(f.label);
    }
    AddDateEdit(kDateFrom);
    AddStatic(7009);
    AddDateEdit(kDateTo);
    AddStatic(7019);
    AddListBox(kList);
    for (int id : {kFilter, kClearFilter, kPrint, int(win::cmd::Ok), int(win::cmd::Cancel)}) AddButton(id);
}

IndexList::~IndexList() = default;

// Needs the list control to exist, as the result is dereferenced at once; TextOf and SetTextOf, by
// contrast, accept a missing control.
AListBox& IndexList::List() { return static_cast<AListBox&>(*GetControl(kList, BDLG_ALISTBOX)); }

std::string IndexList::TextOf(int id) const {
    const win::Window* w = Child(id);
    return w != nullptr ? w->Text() : std::string();
}

void IndexList::SetTextOf(int id, const std::string& text) {
    if (win::Window* w = Child(id))
        w->SetText(text);
}

void IndexList::AddToResizer() {
    for (int id : {kTabs, kList}) Resizer().AddControl(Child(id), 15, id);
    // The start text widens with the form; "Exact" beside it moves with the right edge
    // (widened with it, as its left edge stayed, it would lie on the text's right end).
    Resizer().AddControl(Child(kStartText), 7, kStartText);
    Resizer().AddControl(Child(kExact), 6, kExact);
    for (int id : {kFilter, kClearFilter, kPrint, int(win::cmd::Ok), int(win::cmd::Cancel)})
        Resizer().AddControl(Child(id), 6, id);
    // Has to come last: it gives the default anchoring to the recorded controls that have no entry
    // yet, so a control added in the constructor is covered without a line here.
    for (const FormControlRecord& r : ControlRecords())
        if (!Resizer().HasControlId(r.controlId))
            Resizer().AddControl(Child(r.controlId), 5, r.controlId);
}

const win::MessageMap& IndexList::ClassMessageMap() {
    static const win::MessageMap map{&ABaseFormView::ClassMessageMap(),
                                     {
                                         win::MapMessage(win::msg::Destroy, &IndexList::OnDestroyMessage),
                                     }};
    return map;
}

// Windows sends the destroy message to a parent before its child windows are destroyed, so the
// filter fields can still be read here; in the destructor they would be gone.
win::LResult IndexList::OnDestroyMessage(win::WParam, win::LParam) {
    SaveFilters();
    return 0;
}

void IndexList::OnInitialUpdate() {
    // Taken before the base call, which may change the answer. Later updates stop after the base
    // part, so they do not put saved filters over what the user has typed.
    const bool first = !IsInitialised();
    ABaseFormView::OnInitialUpdate();
    if (!first)
        return;
    if (win::Window* cancel = Child(win::cmd::Cancel))
        cancel->Show(HostedMode() == 1);
    if (auto* rush = dynamic_cast<VorlaEdit*>(Child(kRush)))
        rush->SetEditMode(4);
    std::string value;
    ReadCommonSetting(kSection, "RefreshFilter", "Y", value, 2, 1, 0);
    refreshFilter_ = IsY(value);
    ReadCommonSetting(kSection, "RefreshOnStart", "Y", value, 2, 1, 0);
    refreshOnStart_ = IsY(value);
    LoadFilters();
}

void IndexList::LoadFilters() {
    if (filtersLoaded_)
        return;
    // Also permits SaveFilters to write. A form destroyed before its first update would otherwise
    // replace the saved filters with empty fields.
    filtersLoaded_ = true;
    std::string value;
    ReadCommonGuiSysSetting(kSection, "IndexCode", "ON", value, 6, 1, 0);
    SetTextOf(kIndexCode, value);
    for (const FilterField& f : kFilters) {
        ReadCommonGuiSysSetting(kSection, f.key, "", value, f.width + 1, 1, 0);
        SetTextOf(f.control, value);
    }
    ReadCommonGuiSysSetting(kSection, "FromOrderDate", "", value, 9, 1, 0);
    // An empty setting converts to 0, which leaves the date field without a date.
    SetDate(Child(kDateFrom), std::atol(value.c_str()));
    ReadCommonGuiSysSetting(kSection, "ToOrderDate", "", value, 9, 1, 0);
    SetDate(Child(kDateTo), std::atol(value.c_str()));
}

void IndexList::SaveFilters() {
    if (!filtersLoaded_)
        return;
    WriteCommonGuiSysSetting(kSection, "IndexCode", CutUtf8(TextOf(kIndexCode), 5));
    for (const FilterField& f : kFilters)
        WriteCommonGuiSysSetting(kSection, f.key, CutUtf8(TextOf(f.control), static_cast<std::size_t>(f.width)));
    // A zero date is saved as an empty string, which LoadFilters reads back as 0. The start text
    // and the exact flag are not saved.
    const long from = DateOf(Child(kDateFrom)), to = DateOf(Child(kDateTo));
    WriteCommonGuiSysSetting(kSection, "FromOrderDate", from != 0 ? std::to_string(from) : std::string());
    WriteCommonGuiSysSetting(kSection, "ToOrderDate", to != 0 ? std::to_string(to) : std::string());
}

bool IndexList::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id == kList) {
        switch (code) {
        case win::notify::ListSelChange: OnSelect(); return true;
        case win::notify::ListDblClick: OnOK(); return true;
        case kListWantsMoreAfter: NextPage(); return true;
        case kListWantsMoreBefore: PreviousPage(); return true;
        default: break;
        }
    }
    if (code == win::notify::Clicked) {
        switch (id) {
        case kFilter: Search(); return true;
        case kClearFilter:
            ClearFilters();
            Search();
            return true;
        case kPrint: OnPrint(); return true;
        case win::cmd::Ok: OnOK(); return true;
        default: break;
        }
    }
    // A new start text or index code searches at once; the coded filters do so only with
    // refreshFilter_ on. The two date fields are not in kFilters, so a change there goes to the
    // base class and takes effect at the next search.
    if (code == win::notify::ValueTaken) {
        if (id == kStartText) {
            Search();
            return true;
        }
        if (id == kIndexCode) {
            // The old start text belonged to the previous index, so the new one is listed without
            // it.
            SetTextOf(kStartText, "");
            Search();
            return true;
        }
        for (const FilterField& f : kFilters)
            if (f.control == id) {
                if (refreshFilter_)
                    Search();
                return true;
            }
    }
    return ABaseFormView::OnCommand(id, code, control, result);
}

// Changes the library and the code lists but fetches nothing; the list follows at the next
// RefreshForm or Search.
void IndexList::SetLibrary(const std::string& library) {
    library_ = library;
    if (HostedMode() == 1 && IsInSplitterDialog() != nullptr) {
        for (int id : {int(kIndexCode), kSubLibrary, kOrderStatus, kOrderGroup, kOrderType, kArrival, kInvoice, kRush,
                       kVendorStatus})
            if (auto* edit = dynamic_cast<AExpandEdit*>(Child(id)))
                edit->SetExpandParams(nullptr, library.c_str());
    }
    // Must follow the loop above, which in the dialog sets this same field with a null first
    // argument; here the library goes in both places.
    if (auto* sub = dynamic_cast<AExpandEdit*>(Child(kSubLibrary)))
        sub->SetExpandParams(library.c_str(), library.c_str());
}

void IndexList::SetSearch(const std::string& code, const std::string& indexCode, const std::string& startText,
                          const std::string& exact) {
    // Filters left from earlier would narrow the search the caller asked for. Call this after the
    // first OnInitialUpdate, because LoadFilters would overwrite the index code set here.
    ClearFilters();
    (void)code;
    SetTextOf(kIndexCode, CutUtf8(indexCode, 5));
    SetTextOf(kStartText, CutUtf8(startText, 35));
    SetOn(kExact, exact == "Y");
    // Set before Search, which clears it only on success. After a failure, or with no library yet,
    // it stays set and the next RefreshForm tries again. In the dialog the search is left to
    // RefreshForm altogether.
    searchPending_ = true;
    if (HostedMode() != 1)
        Search();
}

void IndexList::PositionOn(const std::string& library, const std::string& indexCode, const std::string& text,
                           const std::string& exact) {
    SetLibrary(library);
    // Marks the library as already listed, so that a RefreshForm after the successful search keeps
    // this position instead of starting over.
    listedLibrary_ = library;
    SetSearch("N", indexCode, text, exact);
}

void IndexList::TellNavigation() {
    if (HostedMode() != 0)
        return;
    // Document number 0 means no selection and is sent as an empty string.
    SendToNavigationView(library_, selected_.documentNumber != 0 ? std::to_string(selected_.documentNumber) : "",
                         0);
}

void IndexList::RefreshForm() {
    SetFormEnabled(1);
    if (library_.empty()) {
        List().FreeLines();
        selected_ = {};
        OnSelect();
        SetFormEnabled(0);
        TellNavigation();
        if (show_ != nullptr)
            show_->Clear();
        return;
    }
    // Same library and nothing pending: the lines, selection and scroll position stay as they are,
    // and only the navigation view is told again.
    if (library_ == listedLibrary_ && !searchPending_) {
        TellNavigation();
        return;
    }
    listedLibrary_ = library_;
    List().FreeLines();
    OnSelect();
    // With refreshOnStart_ off, a new library shows an empty list until the user searches, unless
    // a search was requested through SetSearch.
    if (refreshOnStart_ || searchPending_)
        Search();
}

void IndexList::ClearFilters() {
    for (const FilterField& f : kFilters) SetTextOf(f.control, "");
    SetDate(Child(kDateFrom), 0);
    SetDate(Child(kDateTo), 0);
}

void IndexList::SetPageMarks() { List().SetListMode(::BrowseListMode(hasPrevious_, hasNext_)); }

void IndexList::Search() {
    if (library_.empty())
        return;
    auto& request = C0509Request::Instance();
    // The filters go into the shared request object before Start. AddPage later passes only the
    // library and a direction, so changed filter fields do not affect paging until the next
    // search.
    request.SetInput(CutUtf8(TextOf(kSubLibrary), 5), CutUtf8(TextOf(kOrderStatus), 3),
                     CutUtf8(TextOf(kOrderGroup), 10), CutUtf8(TextOf(kOrderType), 1),
                     CutUtf8(TextOf(kVendorStatus), 2), CutUtf8(TextOf(kArrival), 1), CutUtf8(TextOf(kInvoice), 1),
                     CutUtf8(TextOf(kRush), 1), DateOf(Child(kDateFrom)), DateOf(Child(kDateTo)), "");
    HideBubbleMessage();
    RequestResult out;
    int lines = 0;
    BeginServerWait();
    request.Start(out, library_, lines, hasPrevious_, hasNext_, "L", CutUtf8(TextOf(kIndexCode), 5),
                  CutUtf8(TextOf(kStartText), 35), IsOn(kExact) ? 1 : 0);
    EndServerWait();
    AListBox& list = List();
    // Emptied before the status is looked at, so a failed search does not leave lines of the
    // previous one to be opened; OK stays disabled until a line arrives.
    list.FreeLines();
    EnableControl(win::cmd::Ok, false);
    if (out.status != 0) {
        hasPrevious_ = hasNext_ = false;
        OnSelect();
        ShowRequestError(this, out, true);
        return;
    }
    // The first entry is the column format, not an order: 21 entries make 20 lines, and a single
    // entry sets the header of an empty list.
    const std::vector<std::string> page = request.Lines().All();
    if (!page.empty())
        list.SetHeaderFormat(page.front());
    for (std::size_t i = 1; i < page.size(); ++i) list.AddLine(page[i]);
    EnableControl(win::cmd::Ok, list.LineCount() > 0);
    if (list.LineCount() > 0)
        list.SetCurSel(0);
    // Called directly so that the key and display also follow when the page is empty, in which
    // case they are cleared.
    OnSelect();
    SetPageMarks();
    FillPage();
    searchPending_ = false;
}

// Fetches a page but does not touch the list: the lines wait in the shared C0509Request, and the
// caller must take them before the next request. On failure the error has been shown and the list
// is to stay as it is.
bool IndexList::AddPage(const std::string& direction) {
    auto& request = C0509Request::Instance();
    RequestResult out;
    int lines = 0;
    BeginServerWait();
    request.Direct(out, library_, lines, hasPrevious_, hasNext_, direction);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return false;
    }
    return true;
}

// Without a scroll bar the user could not scroll to ask for more, so pages are added until one
// appears. Following pages come first, preceding ones once hasNext_ is false; each answer updates
// both flags.
void IndexList::FillPage() {
    AListBox& list = List();
    // A server that announces more and sends nothing must not keep the list asking.
    while (!list.HasScrollBar() && (hasNext_ || hasPrevious_)) {
        int added = 0;
        if (hasNext_) {
            if (!AddPage("N"))
                break;
            added = ::AppendBrowsePage(list, C0509Request::Instance().Lines().All());
        } else {
            if (!AddPage("P"))
                break;
            // The same order stays selected.
            added = ::InsertBrowsePageAtTop(list, C0509Request::Instance().Lines().All());
        }
        SetPageMarks();
        EnableControl(win::cmd::Ok, list.LineCount() > 0);
        if (!::KeepFillingBrowseList(added, list.LineCount()))
            break;
    }
}

void IndexList::PreviousPage() {
    if (!hasPrevious_)
        return;
    AListBox& list = List();
    if (!AddPage("P"))
        return;
    // The line that was first heads the view.
    const int added = ::InsertBrowsePageAtTop(list, C0509Request::Instance().Lines().All());
    // With 20 lines put above 25, the former first line is now at index 20, and min(20, 44)
    // scrolls there.
    if (added > 0)
        list.SetTopIndex(std::min(added, list.LineCount() - 1));
    SetPageMarks();
    OnSelect();
}

void IndexList::NextPage() {
    if (!hasNext_)
        return;
    AListBox& list = List();
    const int count = list.LineCount();
    // Must be read before the append changes the count. With 20 lines and index 19 selected, the
    // selection moves on to 20, the first new line; a selection further up stays.
    const bool onLast = list.GetCurSel() == count - 1;
    if (!AddPage("N"))
        return;
    const int added = ::AppendBrowsePage(list, C0509Request::Instance().Lines().All());
    if (onLast && added > 0)
        list.SetCurSel(list.GetCurSel() + 1);
    OnSelect();
    SetPageMarks();
}

void IndexList::OnSelect() {
    AListBox& list = List();
    const int index = list.GetCurSel();
    // Set before the calls below, since TellNavigation reads it. Without a selection the key is
    // empty, and the sequence -1 makes the display clear itself.
    selected_ = index >= 0 ? ParseOrderIndexKey(search::LineKeyText(list, index)) : OrderIndexKey{};
    TellNavigation();
    if (show_ != nullptr)
        show_->ShowOrder(library_, selected_.documentNumber, index >= 0 ? selected_.orderSequence : -1);
}

void IndexList::OnOK() {
    // A double click also ends up here, past the button, so the disabled state has to be tested
    // again.
    if (!ControlUsable(*this, win::cmd::Ok) || selected_.documentNumber == 0)
        return;
    if (HostedMode() == 1) {
        if (ABaseFormDlg* dialog = IsInSplitterDialog()) {
            // The document number comes from nine columns, at most 999999999, and so fits an int.
            dialog->OnHostNotify(static_cast<int>(selected_.documentNumber),
                                 static_cast<int>(selected_.orderSequence), selected_.text, 0, 0);
            return;
        }
    }
    LinkOpenOrderFromList(selected_.documentNumber, selected_.orderSequence);
}

void IndexList::OnPrint() {
    if (!ControlUsable(*this, kPrint) || List().GetCurSel() < 0)
        return;
    requests::PrintoutParams printout;
    PrintManager* manager = GetPrintManager();
    if (manager != nullptr) {
        manager->LoadPrintoutParams("OrderInfo");
        printout = manager->RequestParams();
    }
    auto& request = C0508Request::Instance();
    RequestResult out;
    BeginServerWait();
    request.PInfo(out, library_, selected_.documentNumber, selected_.orderSequence, printout);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    // Printing needs both a print manager and a file named in the server's answer; otherwise the
    // method ends quietly.
    if (manager != nullptr && !request.GetRecord().printoutFile.empty())
        manager->PrintServerFile(library_, request.GetRecord().printoutFile, 1);
}

// --- OrderIndexDialog ----------------------------------------------------------------------------

OrderIndexDialog::OrderIndexDialog(win::Window* parent, const std::string& library, const OrderSearchBlock* block)
    : ABaseFormDlg(parent, "IndexList"), library_(CutUtf8(library, 5)) {
    // Copied, so the caller's block need not outlive the constructor.
    if (block != nullptr)
        block_ = *block;
}

OrderIndexDialog::~OrderIndexDialog() = default;

bool OrderIndexDialog::OnInitDialog() {
    if (!ABaseFormDlg::OnInitDialog())
        return false;
    list_ = std::make_unique<IndexList>();
    show_ = std::make_unique<OrderShowExpand>();
    // At least as large as the list's form, so that nothing of it is cut off.
    if (const win::DialogTemplate* form = win::Templates().Find(IndexList::kTemplate)) {
        const win::Rect needed = win::DialogUnitsToPixels(form->units);
        const win::Rect pane = DialogSplitter().ClientRect();
        const int growX = std::max(0, needed.Width() - pane.Width());
        // The list gets two thirds of the height, so the pane needs one and a half times the
        // form's. For a form 400 high that is 600; a pane of 500 makes the window grow by 100, and
        // 600 * 2 / 3 gives the list its 400.
        const int growY = std::max(0, needed.Height() * 3 / 2 - pane.Height());
        if (growX > 0 || growY > 0) {
            const win::Rect outer = WindowRect();
            Move({outer.left, outer.top, outer.right + growX, outer.bottom + growY});
            // The row height below is computed from the splitter's size, which has to reflect the
            // enlarged window first.
            RecalcLayout();
        }
    }
    const int height = DialogSplitter().ClientRect().Height();
    DialogSplitter().SetRowInfo(0, height * 2 / 3, 20);
    if (!CreateHostedView(*list_, 0) || !list_->IsWindow() || !CreateHostedView(*show_, 1) || !show_->IsWindow()) {
        EndDialog(win::cmd::Cancel);
        return false;
    }
    list_->SetShowForm(show_.get());
    // Comes before SetLibrary and SetSearch, which both test for mode 1: otherwise the code lists
    // would miss the library and SetSearch would query at once, ahead of RefreshForm.
    list_->SetHostedMode(1);
    show_->SetHostedMode(1);
    SetHostView(list_.get(), show_.get());
    list_->SetLibrary(library_);
    if (block_ && block_->code == "N")
        list_->SetSearch(block_->code, block_->indexCode, block_->startText, block_->exact);
    RecalcLayout();
    list_->RefreshForm();
    SetTimer(kMirrorTimer, 100);
    SetTimer(kFocusTimer, 1000);
    return true;
}

// Called from IndexList::OnOK. The values are stored before the dialog ends, and the text is
// copied because the view points into the list's selection.
void OrderIndexDialog::OnHostNotify(int first, int second, std::string_view text, std::intptr_t, std::intptr_t) {
    document_ = first;
    sequence_ = second;
    text_ = std::string(text);
    EndDialog(win::cmd::Ok);
}

int ChooseOrderFromIndex(win::Window* parent, const std::string& library, long& documentNumber, long& orderSequence,
                         std::string* text, const OrderSearchBlock* block) {
    OrderIndexDialog dialog(parent, library, block);
    const int result = dialog.DoModal();
    if (result != win::cmd::Ok)
        return result;
    // The dialog object outlives its window, so the choice can still be read after DoModal.
    documentNumber = dialog.DocumentNumber();
    orderSequence = dialog.OrderSequence();
    if (text != nullptr)
        *text = dialog.Text();
    return 1;
}

}  // namespace vorla::murek
