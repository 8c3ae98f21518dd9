/*
 * Drives the acquisitions vendor page: a searchable vendor list with an optional list of order
 * units under it, and a four-screen form for one record. A selection in the list passes a key to
 * the form, which fetches the record, fills its controls from the kFields table and locks them by
 * mode. After a store or a cancel the form calls back RefreshAfterChange, and the list searches,
 * re-reads one line or shows its selection again. Both halves work on shared request singletons
 * whose filters and reply outlive a call, so the vendor type is set before each vendor call and a
 * reply is read before the next one. Each half tests its pointer to the other before use.
 */
#include "murek/vendors/Vendors.h"

#include "murek/orders/ShownDates.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "VendorTemplates.h"
#include "acquisitions/ChangingRequests.h"
#include "core/BusyIndicator.h"
#include "core/ClientListLineParsers.h"
#include "core/ClientSettings.h"
#include "core/DateFormatter.h"
#include "core/TextTable.h"
#include "core/WallClock.h"
#include "forms/AExpandEdit.h"
#include "forms/AExpand_Combo.h"
#include "forms/AFloatNumberEdit.h"
#include "forms/AListBox.h"
#include "forms/AScreenTabCtrl.h"
#include "forms/CheckLists.h"
#include "forms/ValueDisplays.h"
#include "forms/VorlaEdit.h"
#include "forms/fields/TextConversions.h"
#include "murek/orders/AcquisitionsSession.h"
#include "murek/orders/CodeSlots.h"
#include "picklists/VendorOrderUnitDlg.h"
#include "picklists/VendorRecordDlg.h"
#include "platform/win/Controls.h"
#include "platform/win/Template.h"
#include "requests/BatchServices.h"
#include "requests/PickListServices.h"
#include "requests/VendorServices.h"
#include "search/ServerListRoad.h"
#include "shell/AMDIMainFrame.h"
#include "shell/DeskPagePart.h"
#include "shell/DeskPageSet.h"

namespace vorla::murek {

namespace win = vorla::win;
using requests::C0113Request;
using requests::C0114Record;
using requests::C0114Request;
using requests::C0143Request;
using requests::C0145Request;
using requests::C0166Request;
using requests::C0167Request;
using requests::RequestResult;
using search::ControlUsable;
using search::EnableChild;

namespace {

constexpr int kCodeEditTemplate = 1011;
constexpr const char* kFilterSection = "VendorsFilter";
// Used for both the read and the store of a vendor's order units. The two calls have to agree, or
// the form would store under another kind than it showed.
constexpr int kOrderUnitKind = 2;

// The function-local static runs its initialiser once, however many forms are made. Both
// constructors call this through a comma expression in the base class argument, so the templates
// are registered before the base constructor receives the template number.
void RegisterVendorTemplates() {
    static const bool done = [] {
        win::Templates().AddSource("murek vendor forms", vorla::templates::VendorTemplates());
        return true;
    }();
    (void)done;
}

// With no session the answer is an empty string, which the callers take as "no library" and treat
// by clearing the form or leaving early.
std::string SessionLibrary() {
    const AcquisitionsSession* s = GetAcquisitionsSession();
    return s != nullptr ? s->Library() : std::string();
}

// Panes belong to the main frame, so a form hosted elsewhere (a mode other than 0) leaves them
// alone.
void ActivatePane(ABaseFormView& form, int pane) {
    if (form.HostedMode() != 0)
        return;
    if (AMDIMainFrame* frame = GetMainFrame())
        frame->ActivateViewPane(true, pane);
}

// The pick dialogs of vendors set their own letter on the shared vendor requests; this
// page's calls are about acquisitions vendors, so every call sets "A" again.
void UseAcquisitionsVendors() {
    C0113Request::Instance().SetVendorType("A");
    C0114Request::Instance().SetVendorType("A");
}

// Strips blanks at both ends, and nothing but blanks: tabs stay. The tail goes first, so "  AB "
// becomes "  AB" and then "AB"; a text of blanks is erased from position 0 and comes back empty.
std::string TrimBlanks(std::string text) {
    const std::size_t end = text.find_last_not_of(' ');
    text.erase(end == std::string::npos ? 0 : end + 1);
    const std::size_t start = text.find_first_not_of(' ');
    return start == std::string::npos ? std::string() : text.substr(start);
}

// The codes of a check list: "ZZ " when every entry is ticked.
std::string TickedCodes(const AExp_ListCtrl* list, int maxLength) {
    if (list == nullptr)
        return {};
    const int rows = static_cast<int>(list->Rows().size());
    // The test for rows matters: in an empty list 0 ticked is not less than 0 rows, and it would
    // otherwise count as "every entry".
    if (rows > 0 && list->CountChecked() >= rows)
        return "ZZ ";
    return list->GetCheckedCodes(maxLength);
}

// --- The record's fields -------------------------------------------------------------------------

enum class FieldKind { kText, kCode, kCheck, kPercent, kDelay, kLetter, kDate, kShownText, kMail };

// One row describes a control and where its value lives in the record. The kind decides which
// accessor is called, without a null test, so a text kind needs the text accessor and a number
// kind the number accessor. The percentage row has neither, because its value is the termsPercent
// member, handled by name.
struct FieldRow {
    int control;
    // 0 means that the control has no label of its own, as for the check box.
    int label;
    int screen;  // 0 to 3
    // 1 to 6 select a flag of the C0167 answer when an order-unit record is open; the named
    // constants stand for fixed rules that VendorFieldOpen tests first.
    int group;
    // GoPosition finds a control by this id, so that a message about a field can lead the reader
    // to it.
    int position;  // -1: none
    FieldKind kind;
    // Limit of the edit control and of the text taken to or from it. For the percentage it counts
    // the decimals too: 5 gives three whole digits and two decimals.
    int width;
    const char* list;
    // Accessors return a pointer into the record they are given, so one row serves both to show a
    // value and to write it back, on whichever record the caller works with.
    std::string* (*text)(C0114Record&);
    long* (*number)(C0114Record&);
};

// Each macro fills the last two columns of a row, one accessor and one null, in the order text,
// number. The lambdas capture nothing, which lets them convert to plain function pointers.
#define VENDOR_TEXT(member) [](C0114Record& r) -> std::string* { return &r.member; }, nullptr
#define VENDOR_NUMBER(member) nullptr, [](C0114Record& r) -> long* { return &r.member; }

// Field, control, screen, C0167 group and position id: the one table that displays,
// reads and locks the record.
const FieldRow kFields[] = {
    {VendorsExpand::kCode, 7101, 0, kVendorGroupKey, 32, FieldKind::kText, 20, nullptr, VENDOR_TEXT(vendorCode)},
    {6032, 7106, 0, 5, 27, FieldKind::kText, 35, nullptr, VENDOR_TEXT(ediCode)},
    {6108, 7107, 0, 5, 28, FieldKind::kCode, 3, "VENDOR-EDI-CODE", VENDOR_TEXT(ediCodeType)},
    {VendorsExpand::kEdiCheck, 0, 0, 5, -1, FieldKind::kCheck, 1, nullptr, VENDOR_TEXT(ediForOrder)},
    {6361, 7103, 0, kVendorGroupLocked, 30, FieldKind::kText, 20, nullptr, VENDOR_TEXT(additionalVendorCode)},
    {6084, 7102, 0, kVendorGroupLocked, 29, FieldKind::kText, 150, nullptr, VENDOR_TEXT(vendorName)},
    {6556, 7141, 2, 2, -1, FieldKind::kText, 200, nullptr, VENDOR_TEXT(contacts[0])},
    {6242, 7142, 2, 2, -1, FieldKind::kText, 200, nullptr, VENDOR_TEXT(contacts[1])},
    {6259, 7143, 2, 2, -1, FieldKind::kText, 200, nullptr, VENDOR_TEXT(contacts[2])},
    {6260, 7144, 2, 2, -1, FieldKind::kText, 200, nullptr, VENDOR_TEXT(contacts[3])},
    {6262, 7145, 2, 2, 34, FieldKind::kText, 200, nullptr, VENDOR_TEXT(contacts[4])},
    {6266, 7108, 0, 1, -1, FieldKind::kText, 10, nullptr, VENDOR_TEXT(country)},
    {6230, 7109, 0, 1, -1, FieldKind::kText, 20, nullptr, VENDOR_TEXT(material)},
    {6213, 7110, 0, 2, -1, FieldKind::kText, 200, nullptr, VENDOR_TEXT(note)},
    {6268, 7128, 1, 3, 7, FieldKind::kText, 1, nullptr, VENDOR_TEXT(termsSign)},
    {6289, 7129, 1, 3, 8, FieldKind::kPercent, 5, nullptr, nullptr, nullptr},
    {6270, 7146, 2, 6, 15, FieldKind::kCode, 2, "VENDOR-DELIVERY-TYPE", VENDOR_TEXT(deliveries[0])},
    {6742, 7147, 2, 6, 16, FieldKind::kCode, 2, "VENDOR-DELIVERY-TYPE", VENDOR_TEXT(deliveries[1])},
    {6761, 7148, 2, 6, 17, FieldKind::kCode, 2, "VENDOR-DELIVERY-TYPE", VENDOR_TEXT(deliveries[2])},
    {6775, 7149, 2, 6, 18, FieldKind::kCode, 2, "VENDOR-DELIVERY-TYPE", VENDOR_TEXT(deliveries[3])},
    {6282, 7150, 2, 6, 19, FieldKind::kCode, 2, "VENDOR-DELIVERY-TYPE", VENDOR_TEXT(deliveries[4])},
    {6734, 7151, 2, 6, 9, FieldKind::kDelay, 3, nullptr, VENDOR_NUMBER(delays[0])},
    {6753, 7152, 2, 6, 10, FieldKind::kDelay, 3, nullptr, VENDOR_NUMBER(delays[1])},
    {6770, 7153, 2, 6, 11, FieldKind::kDelay, 3, nullptr, VENDOR_NUMBER(delays[2])},
    {6781, 7154, 2, 6, 12, FieldKind::kDelay, 3, nullptr, VENDOR_NUMBER(delays[3])},
    {6695, 7155, 2, 6, 13, FieldKind::kDelay, 3, nullptr, VENDOR_NUMBER(delays[4])},
    {6347, 7121, 1, 3, -1, FieldKind::kText, 15, nullptr, VENDOR_TEXT(mainAccount)},
    {6263, 7122, 1, 3, -1, FieldKind::kText, 15, nullptr, VENDOR_TEXT(subAccount)},
    {6297, 7123, 1, 3, -1, FieldKind::kText, 50, nullptr, VENDOR_TEXT(account)},
    {VendorsExpand::kOpenDate, 7111, 0, kVendorGroupShown, 0, FieldKind::kDate, 8, nullptr, VENDOR_NUMBER(openingDate)},
    {VendorsExpand::kUpdateDate, 7112, 0, kVendorGroupShown, 1, FieldKind::kDate, 8, nullptr, VENDOR_NUMBER(updateDate)},
    {6172, 7104, 0, 1, -1, FieldKind::kCode, 2, "VENDOR-STATUS", VENDOR_TEXT(status)},
    {6059, 7105, 0, kVendorGroupLocked, 2, FieldKind::kCode, 3, "LANG", VENDOR_TEXT(language)},
    {6355, 7124, 1, kVendorGroupLocked, 3, FieldKind::kCode, 3, "Z82-CURRENCY-NAME", VENDOR_TEXT(currencies[0])},
    {6265, 7125, 1, kVendorGroupLocked, 4, FieldKind::kCode, 3, "Z82-CURRENCY-NAME", VENDOR_TEXT(currencies[1])},
    {6356, 7126, 1, kVendorGroupLocked, 5, FieldKind::kCode, 3, "Z82-CURRENCY-NAME", VENDOR_TEXT(currencies[2])},
    {6267, 7127, 1, kVendorGroupLocked, 6, FieldKind::kCode, 3, "Z82-CURRENCY-NAME", VENDOR_TEXT(currencies[3])},
    {6699, 7130, 1, 4, 20, FieldKind::kCode, 2, "MUREK_ORDER_DELIVERY", VENDOR_TEXT(defaultOrderDelivery)},
    {6705, 7131, 1, 4, 21, FieldKind::kLetter, 2, "MUREK_LETTER_TYPE", VENDOR_NUMBER(leLetterFormat)},
    {6299, 7133, 1, 4, 22, FieldKind::kLetter, 2, "MUREK_LETTER_TYPE", VENDOR_NUMBER(liLetterFormat)},
    {6303, 7132, 1, 4, 24, FieldKind::kCode, 5, "MUREK_SEND_METHOD", VENDOR_TEXT(leSendMethod)},
    {6582, 7134, 1, 4, 25, FieldKind::kCode, 5, "MUREK_SEND_METHOD", VENDOR_TEXT(liSendMethod)},
    {6205, 7113, 0, kVendorGroupShown, -1, FieldKind::kShownText, 10, nullptr, VENDOR_TEXT(cataloguer)},
    {VendorsExpand::kLocateBase, VendorsExpand::kLocateBaseLabel, 1, kVendorGroupNotShown, 31, FieldKind::kCode, 20,
     "LOCATE-BASE", VENDOR_TEXT(locateBase)},
    {VendorsExpand::kMailAttachment, 7156, 2, 6, 33, FieldKind::kMail, 10, "PLAIN-HTML", VENDOR_TEXT(mailAttachment)},
};

#undef VENDOR_TEXT
#undef VENDOR_NUMBER

// Null for a control that is not part of the record, such as the list of order units or a button.
const FieldRow* FieldOf(int control) {
    for (const FieldRow& f : kFields)
        if (f.control == control)
            return &f;
    return nullptr;
}

// What differs between the five ways to open the form is kept here as data, read by Show and
// VendorFieldOpen. The plain vendor has to stay first, because VendorMode falls back on the first
// row.
const VendorModeRow kModes[] = {
    {VendorFormMode::kVendor, false, 1, false, true, true, false, "GET-V", "REPLACE-V"},
    {VendorFormMode::kNewVendor, true, 2, true, false, false, false, nullptr, "NEW-V"},
    {VendorFormMode::kDuplicate, true, 2, true, false, false, false, "GET-V", "NEW-V"},
    {VendorFormMode::kSubLibrary, false, 1, false, false, false, true, "GET-S", "REPLACE-S"},
    {VendorFormMode::kNewSubLibrary, false, 2, true, false, false, true, "GET-V-SA", "NEW-S"},
};

// A vendor page that the administration tree's page set makes and links.
class PagedVendors : public Vendors, public DeskPagePart {
  public:
    void SetPageSet(TreePageSet* pages) override { SetTreePageSet(pages); }
    // Ties both directions at once: the list can then show records and the form can report back. A
    // view that is not the vendor form is ignored.
    void LinkDetail(win::Window* view) override {
        if (auto* form = dynamic_cast<VendorsExpand*>(view)) {
            SetExpandForm(form);
            form->SetListForm(this);
        }
    }
};

class PagedVendorsExpand : public VendorsExpand, public DeskPagePart {
  public:
    void SetPageSet(TreePageSet* pages) override { SetTreePageSet(pages); }
    // The same tie made from the form's side, so it does not matter which of the two pages is told
    // about the other.
    void LinkList(win::Window* view) override {
        if (auto* list = dynamic_cast<Vendors*>(view)) {
            SetListForm(list);
            list->SetExpandForm(this);
        }
    }
};

}  // namespace

void RegisterVendorViews() {
    RegisterDeskView("VendorList", DeskViewMaker<PagedVendors>());
    RegisterDeskView("VendorExpand", DeskViewMaker<PagedVendorsExpand>());
}

VendorKey ParseVendorKey(std::string_view line) {
    VendorLine parsed;
    // A string view need not end in a NUL, so the parser gets a copy that has one; the temporary
    // lives until the call has returned.
    ParseVendorLine(parsed, std::string(line).c_str());
    return {TrimBlanks(parsed.text0), TrimBlanks(parsed.text20), {}};
}

// Returns a reference into a static table, so it stays valid for good, and there is a row even for
// a mode the table does not hold.
const VendorModeRow& VendorMode(VendorFormMode mode) {
    for (const VendorModeRow& row : kModes)
        if (row.mode == mode)
            return row;
    return kModes[0];
}

// The order of the tests is the rule. Shown and hidden groups are closed in every mode, the key
// group follows the mode's codeEditable, and a mode without order-unit rules opens the rest, the
// locked group included. Only then do the library's flags count.
bool VendorFieldOpen(VendorFormMode mode, int group, const std::array<bool, 6>& flags) {
    if (group == kVendorGroupShown || group == kVendorGroupNotShown)
        return false;
    const VendorModeRow& row = VendorMode(mode);
    if (group == kVendorGroupKey)
        return row.codeEditable;
    if (!row.subLibraryRules)
        return true;
    if (group == kVendorGroupLocked || group < 1 || group > 6)
        return false;
    // The range was checked just above, so the index stays within the six flags: group 3 reads
    // flags[2], and a flag left false keeps the group closed.
    return flags[static_cast<std::size_t>(group - 1)];
}

// --- Vendors -------------------------------------------------------------------------------------

Vendors::Vendors() : ABaseFormView("Vendors", (RegisterVendorTemplates(), kTemplate)) {
    AddTabCtrl(kTabs, 1);
    AddGroupBox(kFilterGroup);
    for (int id : {kModeLabel, kSubLibraryLabel, kCurrencyLabel}) AddStatic(id);
    AddExpandCombo(kMode, "", "MUREK-VENDOR-SEARCH-MODE", nullptr, 0, AExpand_Combo::kNoFirstEntry);
    AddReturnEdit(kText, 200);
    AddListBox(kList);
    AddListBox(kSubList);
    for (int id : {kDelete, kNew, kDuplicate, kAddress, kGo, kClear, kSubDelete, kSubAdd}) AddButton(id);
    AddExpandEdit(kSubLibrary, 5, kCodeEditTemplate, "", "ORDER-UNIT", "");
    AddExpandEdit(kCurrency, 3, kCodeEditTemplate, "", "Z82-CURRENCY-NAME", "");
    AddExpandListCtrl(kStatus, "", "VENDOR_STATUS", "", 0, AExp_ListCtrl::kNoLead);
    // The filters of the last search are loaded into members here and reach the controls in
    // RefreshForm, once the library is known. Stored settings may be longer than the fields allow,
    // so they are cut to 5, 3 and 200.
    std::string value;
    ReadCommonGuiSysSetting(kFilterSection, "SubLibrary", "", value, 6, 1, 0);
    filterSubLibrary_ = CutUtf8(value, 5);
    ReadCommonGuiSysSetting(kFilterSection, "Currency", "", value, 4, 1, 0);
    filterCurrency_ = CutUtf8(value, 3);
    ReadCommonGuiSysSetting(kFilterSection, "Status", "", value, 201, 1, 0);
    filterStatus_ = CutUtf8(value, 200);
}

Vendors::~Vendors() = default;

// The result is dereferenced and cast without a test, which relies on the constructor having added
// kList as a list box.
AListBox& Vendors::List() { return static_cast<AListBox&>(*GetControl(kList, BDLG_ALISTBOX)); }
AListBox& Vendors::SubList() { return static_cast<AListBox&>(*GetControl(kSubList, BDLG_ALISTBOX)); }

std::string Vendors::Library() const { return SessionLibrary(); }

void Vendors::AddToResizer() {
    using namespace anchor;
    for (int id : {kTabs, kList}) Resizer().AddControl(Child(id), Left | Right | Top | Bottom, id);
    for (int id : {kNew, kDuplicate, kDelete, kAddress}) Resizer().AddControl(Child(id), Right | Top, id);
    for (int id : {kSubAdd, kSubDelete}) Resizer().AddControl(Child(id), Right | Bottom, id);
    Resizer().AddControl(Child(kSubList), Left | Right | Bottom, kSubList);
    // Runs last on purpose: controls anchored above are skipped by their id, and the remaining
    // ones stay fixed to the upper left corner.
    for (const FormControlRecord& r : ControlRecords())
        if (!Resizer().HasControlId(r.controlId))
            Resizer().AddControl(Child(r.controlId), Left | Top, r.controlId);
}

void Vendors::OnInitialUpdate() {
    const bool first = !IsInitialised();
    ABaseFormView::OnInitialUpdate();
    if (!first)
        return;
    // Hidden until RefreshForm has the library's answer on whether its vendors keep order-unit
    // records.
    for (int id : {kSubList, kSubAdd, kSubDelete})
        if (win::Window* w = Child(id))
            w->Show(false);
}

// Falls back to "1" when the combo is absent or has no selection, so the callers can turn the
// result into a number or compare it without a test for empty.
std::string Vendors::ModeCode() const {
    const auto* combo = dynamic_cast<const AExpand_Combo*>(Child(kMode));
    const std::string code = combo != nullptr ? combo->SelectedCode() : std::string();
    return code.empty() ? std::string("1") : code;
}

void Vendors::SetModeCode(const std::string& code) {
    if (auto* combo = dynamic_cast<AExpand_Combo*>(Child(kMode)))
        combo->SelectCodeOrFirst(code);
}

bool Vendors::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id == kList && code == win::notify::ListSelChange) {
        ShowSelectedVendor();
        return true;
    }
    // The list asks for its next portion by itself; NextPage does nothing once the last reply said
    // that no more follow.
    if (id == kList && code == kListWantsMoreAfter) {
        NextPage();
        return true;
    }
    if (id == kSubList && code == win::notify::ListSelChange) {
        AListBox& sub = SubList();
        const int index = sub.GetCurSel();
        // The unit is the first five characters of the line. The library's own line is kept as an
        // empty sub-library: with library LIB50, the line "LIB50" opens the vendor's own record,
        // while "MAIN" opens that unit's record.
        const std::string line = TrimBlanks(search::KeyText(search::LineKeyText(sub, index), 0, 5));
        key_.subLibrary = line == Library() ? std::string() : line;
        // The library's own line stands for the vendor itself, so it cannot be removed with the
        // order-unit button; the vendor has its own delete.
        EnableChild(*this, kSubDelete, index >= 0 && !key_.subLibrary.empty());
        if (expand_ != nullptr)
            expand_->ShowVendor(key_);
        return true;
    }
    if (id == kMode && code == win::notify::ComboSelChange) {
        OnModeChanged();
        return true;
    }
    // Handled exactly like the Go button, so the filters are read from their controls and stored
    // here as well.
    if (id == kText && code == 1135) {
        OnGo();
        return true;
    }
    if (code == win::notify::Clicked) {
        switch (id) {
        case kGo: OnGo(); return true;
        case kClear: OnClear(); return true;
        case kNew: OnNew(); return true;
        case kDuplicate: OnDuplicate(); return true;
        case kDelete: OnDelete(); return true;
        case kAddress: OnAddress(); return true;
        case kSubAdd: OnSubLibraryAdd(); return true;
        case kSubDelete: OnSubLibraryDelete(); return true;
        default: break;
        }
    }
    return ABaseFormView::OnCommand(id, code, control, result);
}

void Vendors::ClearForm() {
    // Forgetting the library makes the next RefreshForm load everything again, even for the same
    // one.
    listedLibrary_.clear();
    List().FreeLines();
    SubList().FreeLines();
    key_ = {};
    SetFormEnabled(0);
    if (expand_ != nullptr)
        expand_->ClearForm();
}

// The filter stays on the shared request after this call. NextPage relies on that: it continues
// with the filter of the last search, even if the controls were edited in the meantime.
void Vendors::FilterToRequest() {
    auto& request = C0113Request::Instance();
    request.SetSubLibrary(filterSubLibrary_);
    request.SetCurrency(filterCurrency_);
    request.SetStatus(filterStatus_);
}

// Loads the page for the session's library. The code lists come first, then the order-unit
// question, then the stored filters and the first search, since each step uses what the one before
// it has set up.
void Vendors::RefreshForm() {
    SetFormEnabled(1);
    const std::string library = Library();
    if (HostedMode() == 0)
        SendToNavigationView(library, {}, 1);
    if (library.empty()) {
        ClearForm();
        return;
    }
    // A library already listed keeps its lines, selection and filters, so coming back to the page
    // costs no request.
    if (library == listedLibrary_)
        return;
    if (auto* combo = dynamic_cast<AExpand_Combo*>(Child(kMode))) {
        // Read before the entries are replaced for the new library, then chosen again; a mode the
        // new list lacks gives way to its first entry.
        const std::string mode = ModeCode();
        combo->SetListSource("", library.c_str());
        combo->SelectCodeOrFirst(mode);
    }
    if (auto* edit = dynamic_cast<AExpandEdit*>(Child(kSubLibrary)))
        edit->SetExpandParams(library.c_str(), library.c_str());
    if (auto* edit = dynamic_cast<AExpandEdit*>(Child(kCurrency)))
        edit->SetExpandParams(nullptr, library.c_str());
    auto* status = dynamic_cast<AExp_ListCtrl*>(Child(kStatus));
    if (status != nullptr)
        status->SetListSource("", library.c_str());

    // The library's own answer: whether its vendors keep order-unit records.
    auto& request = C0113Request::Instance();
    RequestResult out;
    HideBubbleMessage();
    UseAcquisitionsVendors();
    BeginServerWait();
    // A plain code list from the start, made for the OrderUnit answer alone. Its lines are not
    // shown; Search below asks again with the filters in place.
    request.List(out, library, "", static_cast<int>(requests::ListKind::Code));
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        ClearForm();
        // ClearForm has just disabled the form; enabling it again leaves the search controls open
        // for another try.
        SetFormEnabled(1);
    }
    // The status is tested first, so a failed call never has the OrderUnit value of an earlier
    // reply read in its place.
    subLibraries_ = out.status == 0 && request.OrderUnit();
    for (int id : {kSubList, kSubAdd, kSubDelete})
        if (win::Window* w = Child(id))
            w->Show(subLibraries_);

    // Has to come before Search, which sends whatever filter the shared request holds at that
    // moment.
    FilterToRequest();
    if (win::Window* w = Child(kSubLibrary))
        w->SetText(filterSubLibrary_);
    if (win::Window* w = Child(kCurrency))
        w->SetText(filterCurrency_);
    // "ZZ", with or without its trailing blank, means every entry and is no code of the list. The
    // list is therefore loaded with nothing ticked, and the loop below ticks each line.
    if (status != nullptr)
        status->LoadFromText(filterStatus_ == "ZZ " || filterStatus_ == "ZZ" ? std::string() : filterStatus_);
    if (status != nullptr && (filterStatus_ == "ZZ " || filterStatus_ == "ZZ"))
        for (int line = 0; line < status->GetItemCount(); ++line) status->SetCheck(line, true);
    OnModeChanged();
    Search();
    ShowSelectedVendor();
    listedLibrary_ = library;
}

// Puts the current reply of the shared request into the list. A first page replaces the lines and
// sets the header; a following page is added below them.
void Vendors::ApplyListReply(bool append) {
    auto& request = C0113Request::Instance();
    AListBox& list = List();
    const std::vector<std::string> lines = request.Entries().All();
    if (!append) {
        list.FreeLines();
        if (!lines.empty())
            list.SetHeaderFormat(lines.front());
    }
    for (std::size_t i = 1; i < lines.size(); ++i) list.AddLine(lines[i]);
    more_ = request.More();
    list.SetListMode(more_ ? 3 : 4);
}

// Returns 0 when the list was filled, -1 without a library, and otherwise the status of the failed
// request, in which case the lines shown before stay. It selects a line but does not load it: the
// callers go on with ShowSelectedVendor.
int Vendors::Search() {
    const std::string library = Library();
    if (library.empty())
        return -1;
    const win::Window* field = Child(kText);
    // The edit accepts up to 200, but the start text of a request is held to 20, the width of a
    // vendor code.
    const std::string text = CutUtf8(field != nullptr ? field->Text() : std::string(), 20);
    int kind = std::atoi(ModeCode().c_str());
    // A mode whose number has no list kind is searched by code.
    if (requests::ListKindName(kind).empty())
        kind = static_cast<int>(requests::ListKind::Code);
    auto& request = C0113Request::Instance();
    RequestResult out;
    HideBubbleMessage();
    UseAcquisitionsVendors();
    BeginServerWait();
    request.List(out, library, text, kind);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return out.status;
    }
    ApplyListReply(false);
    AListBox& list = List();
    if (list.LineCount() > 0)
        list.SetCurSel(0);
    list.SetGrayed(false);
    return 0;
}

int Vendors::NextPage() {
    AListBox& list = List();
    if (!more_ || list.LineCount() == 0)
        return 0;
    // The list is not empty here, so there is a last line. Its vendor code marks where the next
    // portion starts, in the order by name as well.
    const VendorKey last = ParseVendorKey(search::LineKeyText(list, list.LineCount() - 1));
    int kind = std::atoi(ModeCode().c_str());
    // The first page and the following ones are different kinds to the server. Name and code have
    // a continuing kind, a number without a kind is continued by code, and other kinds are sent
    // unchanged.
    if (kind == static_cast<int>(requests::ListKind::Name))
        kind = static_cast<int>(requests::ListKind::ContinueName);
    else if (kind == static_cast<int>(requests::ListKind::Code) || requests::ListKindName(kind).empty())
        kind = static_cast<int>(requests::ListKind::ContinueCode);
    auto& request = C0113Request::Instance();
    RequestResult out;
    UseAcquisitionsVendors();
    // The list is drawn once, with the new page in it.
    list.Send(win::msg::SetRedraw, 0, 0);
    BeginServerWait();
    request.List(out, Library(), last.vendorCode, kind);
    EndServerWait();
    if (out.status == 0)
        ApplyListReply(true);
    // Drawing is switched on again before the status is looked at; on a failure the list would
    // otherwise stay frozen behind the message. Invalidate then paints what was held back.
    list.Send(win::msg::SetRedraw, 1, 0);
    list.Invalidate();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return out.status;
    }
    return 0;
}

// The one place where the filter controls become the filter: it reads them, stores them for the
// next session of the page, hands them to the request and searches. Edits to the controls have no
// effect before this runs.
void Vendors::OnGo() {
    const win::Window* sub = Child(kSubLibrary);
    const win::Window* currency = Child(kCurrency);
    filterSubLibrary_ = CutUtf8(sub != nullptr ? TrimBlanks(sub->Text()) : std::string(), 5);
    filterCurrency_ = CutUtf8(currency != nullptr ? TrimBlanks(currency->Text()) : std::string(), 3);
    filterStatus_ = TickedCodes(dynamic_cast<const AExp_ListCtrl*>(Child(kStatus)), 200);
    WriteCommonGuiSysSetting(kFilterSection, "SubLibrary", filterSubLibrary_);
    WriteCommonGuiSysSetting(kFilterSection, "Currency", filterCurrency_);
    WriteCommonGuiSysSetting(kFilterSection, "Status", filterStatus_);
    FilterToRequest();
    Search();
    ShowSelectedVendor();
}

// Empties the filters but not the search text. Going through OnGo also stores the empty filters,
// so they do not return when the page is next opened.
void Vendors::OnClear() {
    for (int id : {kSubLibrary, kCurrency})
        if (win::Window* w = Child(id))
            w->SetText("");
    if (auto* status = dynamic_cast<AExp_ListCtrl*>(Child(kStatus)))
        for (int line = 0; line < status->GetItemCount(); ++line) status->SetCheck(line, false);
    OnGo();
}

void Vendors::OnModeChanged() {
    const std::string code = ModeCode();
    // Modes 3 and 4 switch the filter controls off. The values stay in the members, so changing
    // back to another mode finds them as they were.
    const bool filters = code != "3" && code != "4";
    for (int id : {kSubLibrary, kSubLibraryLabel, kCurrency, kCurrencyLabel, kStatus, kClear})
        EnableChild(*this, id, filters);
    // Enabled here but not disabled in the other case, so a search can be started in modes 3 and 4
    // as well.
    if (filters)
        EnableChild(*this, kGo, true);
}

// Fills the list of order units for key_.vendorCode and settles which one is selected. False means
// that the request failed and was reported; the old lines and key_ are then unchanged.
bool Vendors::LoadSubLibraries() {
    const std::string library = Library();
    AListBox& sub = SubList();
    if (library.empty()) {
        sub.FreeLines();
        return true;
    }
    auto& request = C0166Request::Instance();
    RequestResult out;
    BeginServerWait();
    request.Execute(out, library, key_.vendorCode);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return false;
    }
    sub.FreeLines();
    const std::vector<std::string> lines = request.Entries().All();
    if (!lines.empty())
        sub.SetHeaderFormat(lines.front());
    for (std::size_t i = 1; i < lines.size(); ++i) sub.AddLine(lines[i]);
    auto unitOf = [&](int index) { return TrimBlanks(search::KeyText(search::LineKeyText(sub, index), 0, 5)); };
    // An empty sub-library stands for the vendor's own record, which is listed under the library's
    // code.
    const std::string wanted = key_.subLibrary.empty() ? library : key_.subLibrary;
    int selected = -1;
    for (int i = 0; i < sub.LineCount() && selected < 0; ++i)
        if (unitOf(i) == wanted)
            selected = i;
    // The wanted unit may be gone, for instance after its record was deleted; the first line takes
    // its place.
    if (selected < 0 && sub.LineCount() > 0)
        selected = 0;
    if (selected >= 0)
        sub.SetCurSel(selected);
    const std::string unit = selected >= 0 ? unitOf(selected) : std::string();
    // The key follows the line really selected, not the one asked for. If "MAIN" was wanted but
    // the library's own line was taken, the sub-library becomes empty and the form opens the
    // vendor's record.
    key_.subLibrary = unit == library ? std::string() : unit;
    EnableChild(*this, kSubDelete, selected >= 0 && !key_.subLibrary.empty());
    return true;
}

// The step that brings everything in line with the selected vendor: key_, the buttons, the order
// units and the form. With no line selected the key is empty, and the form clears itself.
void Vendors::ShowSelectedVendor() {
    AListBox& list = List();
    const int index = list.GetCurSel();
    VendorKey key = index >= 0 ? ParseVendorKey(search::LineKeyText(list, index)) : VendorKey{};
    // The order unit shown before stays chosen while the vendor does.
    if (key.vendorCode == key_.vendorCode && !key.vendorCode.empty())
        key.subLibrary = key_.subLibrary;
    key_ = key;
    EnableChild(*this, kDuplicate, list.LineCount() > 0);
    EnableChild(*this, kDelete, list.LineCount() > 0);
    EnableChild(*this, kNew, true);
    EnableChild(*this, kAddress, !key_.vendorCode.empty());
    if (subLibraries_) {
        if (!key_.vendorCode.empty()) {
            // After a failed request key_.subLibrary is not settled, so the form keeps the record
            // it has instead of opening one for an uncertain unit.
            if (!LoadSubLibraries())
                return;
        } else {
            SubList().FreeLines();
            key_.subLibrary.clear();
            EnableChild(*this, kSubDelete, false);
        }
        EnableChild(*this, kSubAdd, !key_.vendorCode.empty());
    } else {
        key_.subLibrary.clear();
    }
    // Comes last because LoadSubLibraries may still have changed the sub-library, and the form
    // picks its mode by it.
    if (expand_ != nullptr)
        expand_->ShowVendor(key_);
}

void Vendors::OnDelete() {
    if (!ControlUsable(*this, kDelete) || key_.vendorCode.empty())
        return;
    // Only Yes deletes: a closed box is no consent.
    if (ShowMessageAnswer(this, "DeleteConfirmation", "") != win::cmd::Yes)
        return;
    // Copied because the refresh handed to Run goes through ShowSelectedVendor, which rewrites
    // key_.
    const std::string code = key_.vendorCode;
    ChangingRequestRoad road;
    const auto outcome = road.Run(
        this,
        [&](RequestResult& out) {
            UseAcquisitionsVendors();
            C0114Request::Instance().Delete(out, Library(), code, "");
        },
        [&] {
            Search();
            ShowSelectedVendor();
        });
    if (outcome != ChangingRequestRoad::Outcome::kDone)
        return;
    // The text may be the code just deleted; emptied, the new search starts at the beginning.
    if (win::Window* text = Child(kText))
        text->SetText("");
    key_ = {};
    // In mode 4 the list is emptied without a search. ShowSelectedVendor then finds no selection
    // and clears the form through an empty key.
    if (ModeCode() == "4")
        List().FreeLines();
    else
        Search();
    ShowSelectedVendor();
}

void Vendors::OnNew() {
    if (!ControlUsable(*this, kNew))
        return;
    // The form answers 1 when the new record is on screen. The list is then disabled until
    // RefreshAfterChange enables it, so another vendor cannot be selected over a half-typed one.
    if (expand_ != nullptr && expand_->NewVendor() == 1)
        SetFormEnabled(0);
}

void Vendors::OnDuplicate() {
    if (!ControlUsable(*this, kDuplicate))
        return;
    AListBox& list = List();
    const int index = list.GetCurSel();
    if (index < 0)
        return;
    // The key comes from the selected line, with the vendor's code but no order unit: a duplicate
    // is made from the vendor's own record.
    const VendorKey key = ParseVendorKey(search::LineKeyText(list, index));
    if (expand_ != nullptr && expand_->DuplicateVendor(key) == 1)
        SetFormEnabled(0);
}

void Vendors::OnAddress() {
    if (!ControlUsable(*this, kAddress) || key_.vendorCode.empty() || Library().empty())
        return;
    RunVendorAddressDlg(this, Library(), key_.vendorCode);
}

void Vendors::OnSubLibraryAdd() {
    if (!ControlUsable(*this, kSubAdd) || key_.vendorCode.empty() || Library().empty())
        return;
    std::string chosen, permission;
    OrderUnitSelectionDlg dialog(this, Library(), &chosen, &permission);
    if (dialog.DoModal() != win::cmd::Ok)
        return;
    chosen = CutUtf8(TrimBlanks(chosen), 5);
    if (chosen.empty())
        return;
    // A copy, so that key_ keeps the present unit. If the new record is cancelled,
    // ShowSelectedVendor returns to that unit.
    VendorKey key = key_;
    key.subLibrary = chosen;
    if (expand_ != nullptr && expand_->ShowNewSubLibraryRecord(key) == 1)
        SetFormEnabled(0);
}

void Vendors::OnSubLibraryDelete() {
    if (!ControlUsable(*this, kSubDelete) || key_.vendorCode.empty() || key_.subLibrary.empty())
        return;
    if (ShowMessageAnswer(this, "DeleteConfirmation", "") != win::cmd::Yes)
        return;
    // Kept apart from key_, which ShowSelectedVendor may move while the request is being made.
    const VendorKey key = key_;
    ChangingRequestRoad road;
    const auto outcome = road.Run(
        this,
        [&](RequestResult& out) {
            UseAcquisitionsVendors();
            C0114Request::Instance().Delete(out, Library(), key.vendorCode, key.subLibrary);
        },
        [&] { ShowSelectedVendor(); });
    if (outcome == ChangingRequestRoad::Outcome::kDone) {
        // With the sub-library empty, LoadSubLibraries looks for the library's own line and the
        // form returns to the vendor's record.
        key_.subLibrary.clear();
        ShowSelectedVendor();
    }
}

// The form's way back to the list, with three meanings in one argument: null when nothing was
// stored, a code when a vendor was added, and an empty string when the selected record was
// changed. It also undoes the disabling done when a new record was opened.
void Vendors::RefreshAfterChange(const char* vendorCode, const std::string& modeCode) {
    SetFormEnabled(1);
    ActivatePane(*this, 0);
    if (vendorCode == nullptr) {
        if (win::Window* list = Child(kList))
            list->SetFocus();
        ShowSelectedVendor();
        return;
    }
    // An added vendor is looked up by its code in mode 1, so that it appears whatever mode was
    // chosen before. OnGo still applies the filters as they stand in their controls.
    if (*vendorCode != '\0') {
        SetModeCode("1");
        if (win::Window* text = Child(kText))
            text->SetText(vendorCode);
        OnModeChanged();
        OnGo();
        return;
    }
    (void)modeCode;
    // A changed vendor has just its own line read again, so the list keeps its length and
    // position. ApplyListReply is not used, because it would set more_ from this one-line reply
    // and disturb paging.
    AListBox& list = List();
    const int index = list.GetCurSel();
    if (index >= 0 && !key_.vendorCode.empty()) {
        auto& request = C0113Request::Instance();
        RequestResult out;
        UseAcquisitionsVendors();
        BeginServerWait();
        request.List(out, Library(), key_.vendorCode, static_cast<int>(requests::ListKind::Single));
        EndServerWait();
        if (out.status != 0) {
            ShowRequestError(this, out, true);
            return;
        }
        const std::vector<std::string> lines = request.Entries().All();
        if (lines.size() > 1) {
            list.DeleteLine(index);
            list.InsertLine(lines[1], index);
            list.SetCurSel(index);
        }
    }
    ShowSelectedVendor();
}

// --- VendorsExpand -------------------------------------------------------------------------------

VendorsExpand::VendorsExpand() : ABaseFormView("VendorsExpand", (RegisterVendorTemplates(), kTemplate)) {
    AddTabCtrl(kTabs, 4);
    // Controls, labels and positions are made from the table, so a new row is enough to give the
    // form another field of a known kind.
    for (const FieldRow& f : kFields) {
        switch (f.kind) {
        case FieldKind::kText: AddEdit(f.control, f.width); break;
        case FieldKind::kCode:
        case FieldKind::kLetter:
        case FieldKind::kMail: AddExpandEdit(f.control, f.width, kCodeEditTemplate, "", f.list, ""); break;
        case FieldKind::kCheck: AddCheckBox(f.control); break;
        // Five characters on the wire, two of them decimals: three whole digits.
        case FieldKind::kPercent: AddFloatEdit(f.control, f.width - 2, 2); break;
        case FieldKind::kDelay: AddEdit(f.control, f.width); break;
        case FieldKind::kDate: AddDateDisplay(f.control); break;
        case FieldKind::kShownText: AddEdit(f.control, f.width); break;
        }
        if (f.label != 0)
            AddStatic(f.label);
        if (f.position >= 0)
            SetControlPosition(f.control, f.position);
    }
    // Not a field of the record: these codes have their own request and are stored by
    // StoreOrderUnits, so the list is added apart from the table.
    AddExpandListCtrl(kOrderUnits, "", "ORDER-UNIT", "", 0, AExp_ListCtrl::kNoLead);
    for (int id : {kUpdate, kSubLib, int(win::cmd::Cancel)}) AddButton(id);
    // Screens 0 to 2 show parts of one record and share its update button. Screen 3 has its own
    // button because it stores through another request.
    for (int screen = 0; screen < 3; ++screen) AddButtonLink(screen, kUpdate, win::cmd::Cancel);
    AddButtonLink(3, kSubLib, win::cmd::Cancel);
    SetUpdateAddTexts(kUpdate);
}

VendorsExpand::~VendorsExpand() = default;

const win::MessageMap& VendorsExpand::ClassMessageMap() {
    static const win::MessageMap map{&ABaseFormView::ClassMessageMap(),
                                     {win::MapMessage(0x538, &VendorsExpand::OnScreenMessage)}};
    return map;
}

win::LResult VendorsExpand::OnScreenMessage(win::WParam screen, win::LParam) {
    // The parameter is unsigned; going through long turns a -1 back into -1, which OnScreenChanged
    // ignores.
    OnScreenChanged(static_cast<int>(static_cast<long>(screen)));
    return 1;
}

std::string VendorsExpand::Library() const { return SessionLibrary(); }

void VendorsExpand::AddToResizer() {
    using namespace anchor;
    for (int id : {int(kTabs), int(kOrderUnits)}) Resizer().AddControl(Child(id), Left | Right | Top, id);
    for (int id : {int(kUpdate), int(kSubLib), int(win::cmd::Cancel)}) Resizer().AddControl(Child(id), Right | Top, id);
}

void VendorsExpand::OnInitialUpdate() {
    const bool first = !IsInitialised();
    ABaseFormView::OnInitialUpdate();
    if (!first)
        return;
    for (const FieldRow& f : kFields) {
        // A field of this group gets no screen, and neither does its label, so changing the tab
        // does not bring it up.
        if (f.group == kVendorGroupNotShown)
            continue;
        SetControlScreen(f.control, f.screen);
        if (f.label != 0)
            SetControlScreen(f.label, f.screen);
    }
    AssignControlsToScreen(ScreenTabs(), this, 3, {kOrderUnits, kSubLib});
    for (const FieldRow& f : kFields)
        if (f.kind == FieldKind::kDelay)
            if (auto* edit = dynamic_cast<VorlaEdit*>(Child(f.control)))
                edit->SetEditMode(2);
    ShowModeText(0);
    // Only screens 0 to 2 are taken as a start, since the fourth is open in some modes only. A
    // first screen of 3 therefore becomes 0.
    SelectScreen(FirstScreen() >= 0 && FirstScreen() <= 2 ? FirstScreen() : 0);
}

int VendorsExpand::CurrentScreen() const {
    const AScreenTabCtrl* tabs = ScreenTabs();
    return tabs != nullptr ? tabs->GetCurSel() : 0;
}

// Moves the tab, the controls and the buttons together; calling OnScreenChanged directly means the
// buttons do not depend on a message from the tab control.
void VendorsExpand::SelectScreen(int screen) {
    if (AScreenTabCtrl* tabs = ScreenTabs())
        tabs->SelectTab(screen);
    ShowScreen(screen);
    OnScreenChanged(screen);
}

// Shows the one store button that belongs to the screen: kUpdate on 0 to 2, kSubLib on 3. A
// negative number means no screen and changes nothing.
void VendorsExpand::OnScreenChanged(int screen) {
    if (screen < 0)
        return;
    if (win::Window* w = Child(kUpdate))
        w->Show(screen <= 2);
    if (win::Window* w = Child(kSubLib))
        w->Show(screen == 3);
    // The locate base is kept, never shown.
    for (int id : {int(kLocateBase), int(kLocateBaseLabel)})
        if (win::Window* w = Child(id))
            w->Show(false);
    SyncButtonLink(screen);
}

bool VendorsExpand::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (code == win::notify::Clicked) {
        switch (id) {
        case kUpdate: Update(); return true;
        case win::cmd::Cancel: OnCancel(); return true;
        case kSubLib: StoreOrderUnits(); return true;
        default: break;
        }
    }
    return ABaseFormView::OnCommand(id, code, control, result);
}

// The list names the complete set of open screens: {0, 1, 2} also switches screen 3 off if it was
// on before.
void VendorsExpand::EnableScreens(std::initializer_list<int> on) {
    AScreenTabCtrl* tabs = ScreenTabs();
    if (tabs == nullptr)
        return;
    for (int screen = 0; screen < 4; ++screen)
        tabs->SetTabParam(screen, std::find(on.begin(), on.end(), screen) != on.end() ? 1 : 0);
}

// Depends on mode_ and groupFlags_, so it is meaningful once Show has set both. A control outside
// the table counts as closed.
bool VendorsExpand::FieldOpen(int controlId) const {
    const FieldRow* f = FieldOf(controlId);
    return f != nullptr && VendorFieldOpen(mode_, f->group, groupFlags_);
}

void VendorsExpand::ApplyLocks() {
    for (const FieldRow& f : kFields) {
        const bool open = FieldOpen(f.control);
        win::Window* w = Child(f.control);
        if (w == nullptr)
            continue;
        if (f.kind == FieldKind::kCheck) {
            // Besides its group, the check box needs the vendor's own record: it stays disabled
            // for an order unit even when the flag of its group is on.
            EnableChild(*this, f.control, open && key_.subLibrary.empty());
        } else if (auto* edit = dynamic_cast<win::Edit*>(w)) {
            // Read-only and not disabled, so a locked text can still be selected and copied.
            edit->SetReadOnly(!open);
        } else {
            EnableChild(*this, f.control, open);
        }
    }
}

// Draws the form from record_, key_, mode_ and orderUnits_, so those have to be set before it is
// called. It fetches no record itself.
void VendorsExpand::Display() {
    // Stands in when there is no record, so clearing and showing take the same path. It cannot be
    // const because the accessors take a plain reference; it is only read here and has to stay
    // empty.
    static C0114Record empty;
    C0114Record& shown = record_ != nullptr ? *record_ : empty;
    const std::string library = Library();
    if (auto* units = dynamic_cast<AExp_ListCtrl*>(Child(kOrderUnits))) {
        // The entries depend on the library alone, so they are loaded again only when it has
        // changed since the last display.
        if (ListLibrary() != library)
            units->SetListSource("", library.c_str());
        ListLibrary() = library;
    }
    for (const FieldRow& f : kFields) {
        win::Window* w = Child(f.control);
        if (w == nullptr)
            continue;
        switch (f.kind) {
        case FieldKind::kText:
        case FieldKind::kCode:
        case FieldKind::kShownText:
        case FieldKind::kMail: {
            // Vendors' texts are shown as they are, within their field.
            const std::string text = f.control == kCode ? key_.vendorCode : *f.text(shown);
            // The vendor code comes from key_ and the other texts from the record. Cutting to the
            // width keeps a longer value from overfilling its control.
            w->SetText(CutUtf8(text, static_cast<std::size_t>(f.width)));
            break;
        }
        case FieldKind::kCheck: SetOn(f.control, *f.text(shown) == "Y"); break;
        case FieldKind::kPercent:
            if (auto* edit = dynamic_cast<AFloatNumberEdit*>(w))
                edit->SetMoney(shown.termsPercent);
            break;
        case FieldKind::kDelay: w->SetText(std::to_string(*f.number(shown))); break;
        case FieldKind::kLetter: {
            char text[16];
            // Two digits with a leading zero: 3 is shown as "03", and 112 as "12" because of the
            // remainder.
            std::snprintf(text, sizeof text, "%02ld", *f.number(shown) % 100);
            w->SetText(text);
            break;
        }
        case FieldKind::kDate:
            if (auto* date = dynamic_cast<ADateDisplay*>(w))
                ShowStoredDate(*date, *f.number(shown));
            break;
        }
    }
    // In these modes the code has to be typed. For a duplicate key_ still names the source vendor,
    // so the loop has written that code and it is removed here.
    if (mode_ == VendorFormMode::kDuplicate || mode_ == VendorFormMode::kNewVendor)
        if (win::Window* code = Child(kCode))
            code->SetText("");
    std::string joined;
    // Each code is followed by a blank, as the list reads them: A1 and B2 become "A1 B2 ".
    for (const std::string& unit : orderUnits_) joined += unit + " ";
    if (auto* units = dynamic_cast<AExp_ListCtrl*>(Child(kOrderUnits)))
        units->LoadFromText(joined);
}

// Copies the open controls into r. It stops at the first invalid percentage with the earlier
// fields already written, so the caller passes a working copy, not the form's record.
bool VendorsExpand::ReadControls(C0114Record& r) {
    for (const FieldRow& f : kFields) {
        // What may not be changed goes back as it came.
        if (f.control == kCode || !FieldOpen(f.control))
            continue;
        const win::Window* w = Child(f.control);
        if (w == nullptr)
            continue;
        switch (f.kind) {
        case FieldKind::kText:
        case FieldKind::kCode: *f.text(r) = CutUtf8(w->Text(), static_cast<std::size_t>(f.width)); break;
        // One character is kept even though the field is wider: "HTML" would be stored as "H".
        case FieldKind::kMail: *f.text(r) = CutUtf8(TrimBlanks(w->Text()), 1); break;
        case FieldKind::kCheck: *f.text(r) = IsOn(f.control) ? "Y" : "N"; break;
        case FieldKind::kPercent: {
            const auto* edit = dynamic_cast<const AFloatNumberEdit*>(w);
            const std::optional<vorla::Money> value = edit != nullptr ? edit->GetMoney() : std::nullopt;
            // Hundredths from 0 to 99999 are 0.00 to 999.99, which is what three whole digits and
            // two decimals can hold; 12.5 counts as 1250. An empty optional, from a text that
            // gives no amount, is refused with the same message.
            if (!value || value->Hundredths() < 0 || value->Hundredths() > 99999) {
                std::string text;
                FormatMessageText(this, text, "AmountNotValid", "");
                GoPosition(f.position, text);
                return false;
            }
            r.termsPercent = *value;
            break;
        }
        case FieldKind::kDelay:
        case FieldKind::kLetter: {
            const std::string digits = TrimBlanks(w->Text());
            *f.number(r) = search::KeyNumber(digits, 0, static_cast<std::size_t>(f.width));
            break;
        }
        // Rows of these kinds belong to the shown group, which is closed in every mode, so they
        // were already passed over above. They are displayed and never read back.
        case FieldKind::kDate:
        case FieldKind::kShownText: break;
        }
    }
    return true;
}

// The members are reset before Display, which draws from them; in the other order the old record
// would remain on screen.
void VendorsExpand::ClearForm() {
    ShowModeText(0);
    record_.reset();
    orderUnits_.clear();
    orderUnitsOverflow_ = false;
    key_ = {};
    mode_ = VendorFormMode::kVendor;
    Display();
    ShowAltText1(kUpdate);
    SetFormEnabled(0);
}

// The sub-library decides which record is meant: empty is the vendor's own, anything else the
// record of that order unit.
int VendorsExpand::ShowVendor(const VendorKey& key) {
    return Show(key.subLibrary.empty() ? VendorFormMode::kVendor : VendorFormMode::kSubLibrary, key);
}

int VendorsExpand::ShowNewSubLibraryRecord(const VendorKey& key) { return Show(VendorFormMode::kNewSubLibrary, key); }

int VendorsExpand::NewVendor() { return Show(VendorFormMode::kNewVendor, {}); }

int VendorsExpand::DuplicateVendor(const VendorKey& key) { return Show(VendorFormMode::kDuplicate, key); }

// The common path of all the ways to open a record. It returns 1 when the record is shown and 0
// when the form was cleared instead; the list disables itself on a 1 from the ways that add a
// record.
int VendorsExpand::Show(VendorFormMode mode, const VendorKey& key) {
    SetFormEnabled(1);
    key_ = key;
    const std::string library = Library();
    // Only a new vendor may come without a code; for the other modes there would be nothing to
    // fetch.
    if (library.empty() || (mode != VendorFormMode::kNewVendor && key.vendorCode.empty())) {
        ClearForm();
        return 0;
    }
    const VendorModeRow& row = VendorMode(mode);
    mode_ = mode;
    SetControlAltText(kUpdate, row.updateText);
    SetButtonLinksEnabled(row.holdsList ? 1 : 0);
    if (mode == VendorFormMode::kNewSubLibrary) {
        const std::string& format =
            GetTextTable() != nullptr ? GetTextTable()->GetDialogText(Name(), "Title", "s") : std::string();
        ShowModeText(2, FormatWithArgs(format, {key.subLibrary}, 200));
    } else {
        ShowModeText(mode == VendorFormMode::kNewVendor ? 2 : mode == VendorFormMode::kDuplicate ? 3 : 0);
    }
    if (row.holdsList)
        ActivatePane(*this, 1);
    if (row.fourthScreen)
        EnableScreens({0, 1, 2, 3});
    else
        EnableScreens({0, 1, 2});
    if (mode == VendorFormMode::kNewVendor || mode == VendorFormMode::kDuplicate) {
        // Kept for OnCancel, which returns to this screen after moving away from it here.
        rememberedScreen_ = CurrentScreen();
        SelectScreen(FirstScreen() >= 0 && FirstScreen() <= 2 ? FirstScreen() : 0);
    } else if (mode == VendorFormMode::kNewSubLibrary || (mode == VendorFormMode::kSubLibrary && CurrentScreen() == 3)) {
        // An order-unit record has no fourth screen, so the form has to leave it before its fields
        // are shown.
        SelectScreen(0);
    }

    HideBubbleMessage();
    RequestResult out;
    orderUnits_.clear();
    orderUnitsOverflow_ = false;
    if (row.fetchOrderUnits) {
        auto& units = C0145Request::Instance();
        BeginServerWait();
        units.Get(out, kOrderUnitKind, key.vendorCode, library);
        EndServerWait();
        if (out.status != 0) {
            ShowRequestError(this, out, true);
            ClearForm();
            return 0;
        }
        const std::vector<std::string> codes = ReadCodeSlots(units.GetRecord().codes);
        // Remembers that the vendor has more units than the form handles. StoreOrderUnits refuses
        // in that case, since storing from the form would drop some of them.
        orderUnitsOverflow_ = codes.size() > static_cast<std::size_t>(kVendorMaxOrderUnits);
        orderUnits_ = codes;
    }
    // Set for each record shown, so that an earlier duplicate cannot pass its addresses on to a
    // vendor added later.
    duplicateSource_ = mode == VendorFormMode::kDuplicate ? key.vendorCode : std::string();
    copyAddresses_ = false;

    auto& request = C0114Request::Instance();
    if (mode == VendorFormMode::kNewVendor) {
        // Nothing is fetched for a new vendor: the record starts empty, with today's date in both
        // date fields and the two starting values below.
        record_ = std::make_unique<C0114Record>();
        const long today = DateFormatter::DateNumberOf(vorla::WallClockNow());
        record_->openingDate = today;
        record_->updateDate = today;
        record_->recordLetter = "L";
        record_->termsSign = "-";
    } else {
        UseAcquisitionsVendors();
        BeginServerWait();
        // The new unit has no record under its own key yet, so the vendor code alone is sent. In
        // the call below, an empty sub-library asks for the vendor's own record.
        if (mode == VendorFormMode::kNewSubLibrary)
            request.GetVSa(out, library, key.vendorCode);
        else
            request.Get(out, library, key.vendorCode, mode == VendorFormMode::kSubLibrary ? key.subLibrary : "");
        EndServerWait();
        if (out.status != 0) {
            ShowRequestError(this, out, true);
            ClearForm();
            return 0;
        }
        // The form keeps a record of its own, because the shared request is used again by later
        // calls and its reply changes with them.
        record_ = request.OwnCopy();
        if (mode == VendorFormMode::kDuplicate) {
            // Code and name identify the source vendor, so they are emptied for the new one; the
            // other fields are carried over except the two dates.
            record_->vendorCode.clear();
            record_->vendorName.clear();
            // The answer is needed only after the new vendor is stored, so it is kept until
            // Update.
            copyAddresses_ = ReadDuplicateVendorAddresses();
            const long today = DateFormatter::DateNumberOf(vorla::WallClockNow());
            record_->openingDate = today;
            record_->updateDate = today;
        }
    }

    // What an order-unit record may change; a failed answer changes nothing.
    groupFlags_ = {};
    auto& rules = C0167Request::Instance();
    RequestResult ruleOut;
    BeginServerWait();
    rules.Execute(ruleOut, library);
    EndServerWait();
    // Position 0 answers for group 1 and position 5 for group 6. Anything but "Y" keeps the group
    // closed.
    if (ruleOut.status == 0)
        for (int flag = 0; flag < 6; ++flag)
            groupFlags_[static_cast<std::size_t>(flag)] = TrimBlanks(rules.GetRecord().flags[static_cast<std::size_t>(flag)]) == "Y";

    Display();
    // Needs the mode and the flags of this record, both of which are settled only now.
    ApplyLocks();
    if (!row.holdsList)
        ArmButtonLinks();
    // SelectScreen was not called on every path above, so the buttons are brought in line with the
    // current screen here.
    OnScreenChanged(CurrentScreen());
    if (row.codeEditable)
        if (win::Window* code = Child(kCode))
            code->SetFocus();
    return 1;
}

// Returns 0 when the record was stored, 20 when a value was refused, here or by the server, and -1
// when nothing was stored for another reason.
int VendorsExpand::Update() {
    if (!ControlUsable(*this, kUpdate) || record_ == nullptr)
        return -1;
    HideBubbleMessage();
    // The controls are read into a separate record, so an invalid value leaves record_ as it was.
    C0114Record r;
    r.TakeBody(*record_);
    if (!ReadControls(r))
        return 20;
    const bool adding = mode_ == VendorFormMode::kNewVendor || mode_ == VendorFormMode::kDuplicate;
    const win::Window* codeField = Child(kCode);
    // The code is typed only when a vendor is being added. Otherwise it comes from the key, so a
    // change cannot land on another vendor.
    const std::string code =
        adding ? CutUtf8(TrimBlanks(codeField != nullptr ? codeField->Text() : std::string()), 20) : key_.vendorCode;
    if (code.empty()) {
        std::string text;
        FormatMessageText(this, text, "VendorCodeMissing", "");
        // 32 is the position that kFields gives to the code field.
        GoPosition(32, text);
        return 20;
    }
    // The edits stay as typed whatever the answer.
    record_->TakeBody(r);
    const std::string library = Library();
    // Key and mode are copied because refreshing the list shows a record again, and that sets both
    // members while this method is still at work.
    const VendorKey key = key_;
    const VendorFormMode mode = mode_;
    auto& request = C0114Request::Instance();
    ChangingRequestRoad road;
    int refusedStatus = 0;
    const auto outcome = road.Run(
        this,
        [&](RequestResult& out) {
            UseAcquisitionsVendors();
            // An existing record is replaced and a new one added. New vendors and duplicates share
            // the default case, as both are sent with an empty order unit.
            switch (mode) {
            case VendorFormMode::kVendor: request.Replace(out, library, code, "", &r); break;
            case VendorFormMode::kSubLibrary: request.Replace(out, library, code, key.subLibrary, &r); break;
            case VendorFormMode::kNewSubLibrary: request.New(out, library, code, key.subLibrary, "N", &r); break;
            default: request.New(out, library, code, "", "N", &r); break;
            }
        },
        [&] {
            // An added vendor is searched by its code; for a changed one the empty string makes
            // the list re-read its selected line.
            if (list_ != nullptr)
                list_->RefreshAfterChange(adding ? code.c_str() : "", list_->ModeCode());
        },
        [&](const RequestResult& out) {
            // The server refused a field. record_ already holds the edits, so Display shows them
            // again, and the error number leads to the field as a position.
            refusedStatus = 20;
            Display();
            GoPosition(out.errorNumber, out.errorText);
        });
    if (outcome != ChangingRequestRoad::Outcome::kDone)
        return refusedStatus != 0 ? refusedStatus : -1;
    if (adding) {
        // An empty source when the addresses are not to be copied.
        const std::string source = copyAddresses_ ? duplicateSource_ : std::string();
        // Runs after the vendor has been stored, since the addresses are filed under its new code.
        // Its outcome does not alter the result: the vendor itself exists by now.
        ChangingRequestRoad addresses;
        addresses.Run(
            this, [&](RequestResult& out) { C0143Request::Instance().Duplicate(out, library, source, code); }, {});
        mode_ = VendorFormMode::kVendor;
        if (list_ != nullptr)
            list_->RefreshAfterChange(code.c_str(), "1");
        return 0;
    }
    // The order unit has a record from now on, so another update has to replace it, not add it a
    // second time.
    mode_ = mode == VendorFormMode::kNewSubLibrary ? VendorFormMode::kSubLibrary : mode;
    if (list_ != nullptr)
        list_->RefreshAfterChange("", list_->ModeCode());
    return 0;
}

// An existing record is fetched again, which drops the edits. A record being added is given up,
// and the list goes back to its selection.
void VendorsExpand::OnCancel() {
    if (!ControlUsable(*this, win::cmd::Cancel))
        return;
    if (mode_ == VendorFormMode::kVendor || mode_ == VendorFormMode::kSubLibrary) {
        ShowVendor(key_);
        ActivatePane(*this, 1);
        return;
    }
    mode_ = VendorFormMode::kVendor;
    ShowModeText(0);
    // Null tells the list that nothing was stored: it is enabled again and shows its selected
    // vendor without a new search.
    if (list_ != nullptr)
        list_->RefreshAfterChange(nullptr, list_->ModeCode());
    SelectScreen(rememberedScreen_);
}

// Stores the ticked units as the vendor's complete set. Only the plain vendor mode gets past the
// first test, since a record being added has no stored vendor yet. The results follow Update: 0
// stored, 20 refused, -1 otherwise.
int VendorsExpand::StoreOrderUnits() {
    if (!ControlUsable(*this, kSubLib) || mode_ != VendorFormMode::kVendor || key_.vendorCode.empty())
        return -1;
    const std::string ticked = TickedCodes(dynamic_cast<const AExp_ListCtrl*>(Child(kOrderUnits)), -1);
    auto& request = C0145Request::Instance();
    // Refers to the shared request's own record. The codes are split into a local array first and
    // copied in after the check, so a refusal leaves the request untouched.
    auto& slots = request.GetRecord().codes;
    // More order units than the form handles would leave codes behind or lose some.
    std::array<std::string, requests::C0145Record::kMaxCodes> codes;
    if (orderUnitsOverflow_ || !SplitCodeSlots(ticked, codes, kVendorMaxOrderUnits)) {
        ShowMessage(this, "VendorTooManyOrderUnits", "d", {kVendorMaxOrderUnits});
        return 20;
    }
    slots = codes;
    const std::string library = Library();
    const std::string code = key_.vendorCode;
    ChangingRequestRoad road;
    const auto outcome = road.Run(
        this, [&](RequestResult& out) { request.Replace(out, kOrderUnitKind, code, library); },
        [&] { ShowVendor(key_); });
    if (outcome != ChangingRequestRoad::Outcome::kDone)
        return -1;
    if (list_ != nullptr)
        list_->RefreshAfterChange("", list_->ModeCode());
    return 0;
}

}  // namespace vorla::murek
