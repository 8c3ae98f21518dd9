// The partner list, the partner's seven screens and the new partner's kind.
#include "norrel/partners/PartnerAdmin.h"

#include <cstdio>
#include <cstdlib>

#include "PartnerAdminTemplates.h"
#include "core/BusyIndicator.h"
#include "core/ClientSettings.h"
#include "core/DateFormatter.h"
#include "core/SessionValues.h"
#include "core/TextTable.h"
#include "forms/AExpandEdit.h"
#include "forms/AExpand_Combo.h"
#include "forms/AListBox.h"
#include "forms/AScreenTabCtrl.h"
#include "forms/CheckLists.h"
#include "forms/ValueDisplays.h"
#include "norrel/partners/ActionDialogs.h"
#include "norrel/partners/ApduViews.h"
#include "norrel/partners/BulkForms.h"
#include "norrel/partners/CustomerIds.h"
#include "norrel/partners/InterlibraryDesk.h"
#include "norrel/partners/PartnerFormText.h"
#include "norrel/partners/PotentialPartners.h"
#include "norrel/partners/requests/PartnerServices.h"
#include "picklists/PickListText.h"
#include "platform/win/Controls.h"
#include "platform/win/Template.h"
#include "requests/PickListServices.h"
#include "search/ServerListRoad.h"
#include "shell/AMDIMainFrame.h"

namespace vorla::norrel {

namespace win = vorla::win;
using requests::C0865Request;
using requests::RequestResult;
using K = PartnerFieldKind;

// The static's initialiser runs once, so the template source is added a single time however many
// views are created. The constructors call this in a comma expression, which puts the registration
// before the base class receives the template number.
void RegisterPartnerAdminTemplates() {
    static const bool done = [] {
        win::Templates().AddSource("interlibrary partner administration",
                                   vorla::templates::PartnerAdminTemplates());
        return true;
    }();
    (void)done;
}

namespace {

// The search kinds of the partner list (C0865 sub-functions).
constexpr int kByCode = 1, kByName = 2, kByKeywords = 3, kSingle = 4, kContinueCode = 5, kContinueName = 6;

// The check-list notice: the control id and the line that changed.
constexpr unsigned kCheckListChanged = kCheckListLineChanged;
// The screen tab's notice with the new screen.
constexpr unsigned kScreenChanged = 0x538;

// An index below zero, which GetCurSel gives without a selection, yields an empty text instead of
// a list access.
std::string LineText(AListBox& list, int index) {
    std::string text;
    if (index >= 0)
        list.GetLineText(text, index);
    return text;
}

// The requests need both values. Without a registered desk both are empty, so this is false then
// too.
bool HasUnit() { return !DeskLibrary().empty() && !DeskUnit().empty(); }

void SetReadOnly(win::Window& form, int id, bool readOnly) {
    if (auto* edit = dynamic_cast<win::Edit*>(form.Child(id)))
        edit->SetReadOnly(readOnly);
}

// The address screens: the sixteen fields in the record's order, with their controls.
struct AddressControls {
    // One row of control ids per address. The ids do not run in sequence (the first address goes
    // from 6202 to 6157), so they are listed rather than computed.
    int lines[5];
    int email;
    int contacts[3];
    int city, state, country, postCode, phone, fax;
};
constexpr AddressControls kAddressControls[3] = {
    {{6192, 6193, 6194, 6195, 6196}, 6197, {6198, 6199, 6200}, 6201, 6202, 6157, 6158, 6159, 6160},
    {{6172, 6173, 6174, 6175, 6176}, 6177, {6147, 6148, 6149}, 6179, 6180, 6155, 6144, 6145, 6146},
    {{6137, 6133, 6134, 6135, 6125}, 6126, {6111, 6112, 6113}, 6122, 6123, 6120, 6118, 6115, 6116},
};

using R = C0866Record;
// The accessor keeps only the member pointer and receives the record at each call, so the table
// holds no reference to a record. Each of these three makers sets exactly one of the three
// accessors and leaves the others null; the field's kind must agree with the accessor, because the
// form code calls it without a test.
PartnerField TextField(int control, int screen, int length, int position, std::string R::*field,
                       K kind = K::kText, const char* list = nullptr) {
    return {control, screen, kind, length, list, position, [field](R& r) -> std::string& { return r.*field; },
            nullptr, nullptr};
}
PartnerField NumberField(int control, int screen, int length, int position, long R::*field, K kind = K::kNumber,
                         const char* list = nullptr) {
    return {control, screen, kind, length, list, position, nullptr, [field](R& r) -> long& { return r.*field; },
            nullptr};
}
PartnerField CodesField(int control, int screen, const char* list, int position,
                        std::array<std::string, R::kSubLibraries> R::*field) {
    return {control, screen, K::kSubLibraries, 0, list, position, nullptr, nullptr,
            [field](R& r) -> std::array<std::string, R::kSubLibraries>& { return r.*field; }};
}

// The arguments are control, screen, length, then position, followed by the record member;
// CodesField has the list name in place of the length. The position is registered for the control,
// and OnUpdate hands the server's error number to GoPosition; 33, for example, belongs to control
// 6652. A position of -1 registers nothing. The order of the rows is the order in which the form
// is built, filled and read.
std::vector<PartnerField> MakeFields() {
    std::vector<PartnerField> f = {
        NumberField(6012, 0, 8, -1, &R::openDate, K::kDate),
        NumberField(6357, 0, 8, -1, &R::updateDate, K::kDate),
        TextField(6205, 0, 10, 4, &R::cataloguer),
        TextField(6652, 0, 30, 33, &R::additionalCode),
        TextField(6670, 0, 150, 1, &R::name),
        NumberField(6672, 0, 3, 6, &R::deliveryDelay),
        NumberField(6676, 0, 3, 9, &R::returnDelay),
        TextField(6678, 0, 3, 10, &R::currency, K::kText, "NORREL-CURRENCY-NAME"),
        TextField(6682, 0, 2, 8, &R::status, K::kStatusCombo, "NORREL-PARTNER-STATUS"),
        TextField(6674, 0, 3, 7, &R::language, K::kText, "LANG"),
        TextField(6547, 0, 300, 11, &R::note),
        TextField(6551, 0, 300, 34, &R::copyright),
        TextField(6685, 0, 50, 35, &R::alias),
        TextField(6036, 1, 5, 3, &R::protocol, K::kCombo, "NORREL-PROTOCOL-TYPE"),
        TextField(6038, 1, 100, 12, &R::serverAddress),
        TextField(6030, 1, 50, 13, &R::protocolCode),
        TextField(6687, 1, 5, 14, &R::sendMethod, K::kText, "NORREL-SEND-METHOD"),
        TextField(6666, 1, 1, 16, &R::mailAttachment, K::kText, "PLAIN-HTML"),
        NumberField(6705, 1, 2, 15, &R::letterFormat, K::kLetterFormat, "NORREL-LETTER-TYPE"),
        TextField(6655, 1, 10, 17, &R::locateType, K::kText, "LOCATE-TYPE"),
        TextField(6535, 1, 5, 36, &R::catalogueType, K::kCombo, "NORREL-CATALOG-TYPE"),
        TextField(6657, 1, 100, 18, &R::locateServer),
        TextField(6659, 1, 20, 19, &R::locateBase, K::kText, "NORREL-LOCATE-BASE"),
        TextField(6661, 1, 5, 20, &R::locateLibrary, K::kText, "NORREL-LOCATE-LIBRARY"),
        TextField(6633, 2, 1, 22, &R::allowBorrowing, K::kCheck),
        TextField(6637, 2, 1, 37, &R::autoLocateBorrowing, K::kCheck),
        TextField(6634, 2, 1, 21, &R::checkProcedure, K::kCombo, "CHECK-LOCAL-OWN"),
        CodesField(6325, 2, "NORREL-PARTNER-PICKUP-SUBLIB", 25, &R::pickupSubLibraries),
        TextField(6019, 3, 1, 26, &R::allowLending, K::kCheck),
        TextField(6640, 3, 1, 38, &R::autoLocateLending, K::kCheck),
        TextField(6642, 3, 3, 28, &R::locateStatusReturnable, K::kCombo, "NORREL-FAIL-LOCATE"),
        TextField(6644, 3, 3, 29, &R::availableStatusReturnable, K::kCombo, "NORREL-FAIL-LOCATE"),
        TextField(6645, 3, 3, 30, &R::locateStatusNonReturnable, K::kCombo, "NORREL-FAIL-LOCATE"),
        TextField(6648, 3, 3, 31, &R::availableStatusNonReturnable, K::kCombo, "NORREL-FAIL-LOCATE"),
        CodesField(6639, 3, "NORREL-PELVO-SUBLIB", 32, &R::circulationSubLibraries),
    };
    // Address a lands on screen 4 + a: a = 1 takes the second row of controls, so 6172 goes to
    // screen 5.
    for (int a = 0; a < 3; ++a) {
        const AddressControls& c = kAddressControls[a];
        const int screen = 4 + a;
        auto add = [&](int control, int length, std::string& (*pick)(PartnerAddress&)) {
            // The five address lines share the first line's label.
            const bool labelled = control != c.lines[1] && control != c.lines[2] && control != c.lines[3] &&
                                  control != c.lines[4];
            // The accessor captures a and pick by value, because it outlives this loop in the
            // returned table. Capturing the loop variable by reference would leave it dangling.
            // The position is -1, so address fields register no error position.
            f.push_back({control, screen, K::kText, length, nullptr, -1,
                         [a, pick](R& r) -> std::string& { return pick(r.addresses[static_cast<std::size_t>(a)]); },
                         nullptr, nullptr, labelled});
        };
        add(c.lines[0], 100, [](PartnerAddress& x) -> std::string& { return x.lines[0]; });
        add(c.lines[1], 100, [](PartnerAddress& x) -> std::string& { return x.lines[1]; });
        add(c.lines[2], 100, [](PartnerAddress& x) -> std::string& { return x.lines[2]; });
        add(c.lines[3], 100, [](PartnerAddress& x) -> std::string& { return x.lines[3]; });
        add(c.lines[4], 100, [](PartnerAddress& x) -> std::string& { return x.lines[4]; });
        // The length 60 does more than limit the text: on screens from 4 up the constructor turns
        // a field of that length into a mailer edit. Another address field given 60 would become
        // one as well.
        add(c.email, 60, [](PartnerAddress& x) -> std::string& { return x.email; });
        add(c.contacts[0], 200, [](PartnerAddress& x) -> std::string& { return x.contacts[0]; });
        add(c.contacts[1], 200, [](PartnerAddress& x) -> std::string& { return x.contacts[1]; });
        add(c.contacts[2], 200, [](PartnerAddress& x) -> std::string& { return x.contacts[2]; });
        add(c.city, 50, [](PartnerAddress& x) -> std::string& { return x.city; });
        add(c.state, 50, [](PartnerAddress& x) -> std::string& { return x.state; });
        add(c.country, 50, [](PartnerAddress& x) -> std::string& { return x.country; });
        add(c.postCode, 20, [](PartnerAddress& x) -> std::string& { return x.postCode; });
        add(c.phone, 20, [](PartnerAddress& x) -> std::string& { return x.phone; });
        add(c.fax, 20, [](PartnerAddress& x) -> std::string& { return x.fax; });
    }
    return f;
}

void ClearAddress(PartnerAddress& a) {
    for (auto& line : a.lines) line.clear();
    for (auto& contact : a.contacts) contact.clear();
    a.phone.clear();
    a.fax.clear();
    a.email.clear();
    a.city.clear();
    a.state.clear();
    a.postCode.clear();
    a.country.clear();
}

// Zero without a date formatter, so callers store 0 as the date in that case.
long Today() {
    const DateFormatter* dates = GetDateFormatter();
    return dates != nullptr ? dates->TodayNumber() : 0;
}

}  // namespace

// Built on the first call and shared afterwards. Constructor, screen assignment, filling and
// reading all walk this one table, so a new row takes part in each of them.
const std::vector<PartnerField>& PartnerFields() {
    static const std::vector<PartnerField> fields = MakeFields();
    return fields;
}

// Level G is refused for "N" and "U", level A only for "N", so access "U" lets A duplicate but not
// G. Other levels pass here whatever the access.
bool PartnerDuplicable(std::string_view staffLevel, std::string_view access) {
    if (staffLevel == "G")
        return access != "N" && access != "U";
    if (staffLevel == "A")
        return access != "N";
    return true;
}

// Narrower than duplicating: the level must be G or A and the access "Y" or "U". A level G user
// with access "U" may therefore edit a partner that PartnerDuplicable refuses.
bool PartnerEditable(std::string_view staffLevel, std::string_view access) {
    return (staffLevel == "G" || staffLevel == "A") && (access == "Y" || access == "U");
}

// Decides which locate fields ApplyLocateType leaves open. An empty or unlisted type reaches the
// last return and opens everything, as UNIT and VORLA do, so a type still being typed blocks
// nothing until it matches a listed one.
LocateRule LocateRuleFor(std::string_view type) {
    if (type == "UNIT" || type == "VORLA")
        return {true, true, true, true};
    if (type == "EXTERNAL")
        return {false, true, false, false};
    if (type == "UNITLESS" || type == "ITEMLESS")
        return {true, true, false, true};
    if (type == "NONE")
        return {false, false, false, false};
    return {true, true, true, true};
}

std::string SubLibraryText(const std::array<std::string, C0866Record::kSubLibraries>& codes) {
    std::string text;
    // An empty slot adds just a blank, so a gap between two codes gives a double blank in the
    // text. StoreSubLibraries skips such blanks when it reads a text back.
    for (const std::string& code : codes) text += code + " ";
    return Trimmed(text);
}

// Clears the slots first, so fewer codes than before leave no old ones behind. "MAIN  ANNEXES"
// gives "MAIN" from 0 to 4, nothing at the second blank, then "ANNEX", because a code is cut to
// five characters. Codes beyond the last slot are dropped; OnCheckListChanged limits the choice
// before that.
void StoreSubLibraries(std::array<std::string, C0866Record::kSubLibraries>& codes, std::string_view checked) {
    for (auto& code : codes) code.clear();
    std::size_t slot = 0;
    std::size_t at = 0;
    while (at < checked.size() && slot < codes.size()) {
        const std::size_t blank = checked.find(' ', at);
        const std::size_t end = blank == std::string_view::npos ? checked.size() : blank;
        if (end > at)
            codes[slot++] = std::string(checked.substr(at, std::min<std::size_t>(end - at, 5)));
        // Steps over the blank. After the last code this is one past the size, which ends the
        // loop.
        at = end + 1;
    }
}

// --- AdminPartners -----------------------------------------------------------------------------

AdminPartners::AdminPartners() : ABaseFormView("AdminPartners", (RegisterPartnerAdminTemplates(), kTemplate)) {
    AddTabCtrl(kTabs, 1);
    AddGroupBox(kFilter);
    AddStatic(kSortLabel);
    AddExpandCombo(kSearchKind, "", "NORREL-PARTNER-SEARCH", nullptr, 0, AExpand_Combo::kNoFirstEntry);
    AddReturnEdit(kStart, 200);
    AddExpandListCtrl(kStatus, "", "NORREL-PARTNER-STATUS", "", 0, AExp_ListCtrl::kNoLead);
    AddCheckBox(kOnlyUnits);
    AddListBox(kList);
    for (int id : {kGo, kClear, kNew, kDuplicate, kDelete}) AddButton(id);
    // The sizes are one above the longest values OnGo stores: kStatusLimit characters of status
    // codes and a single Y or N.
    ReadCommonGuiSysSetting("PartnersFilter", "Status", "", statusFilter_, static_cast<int>(kStatusLimit) + 1, 0, 0);
    ReadCommonGuiSysSetting("PartnersFilter", "Unit", "", unitFilter_, 2, 0, 0);
    picklists::PagedListDescription description;
    // Reads one page for the pager. A null boundary means the first page, starting at the typed
    // text; otherwise the code of the boundary line is the new start and the kind changes to its
    // continuing form, 1 to 5 and 2 to 6. Other kinds are sent unchanged. On a failure the page
    // stays untouched and the status goes back to the pager.
    description.fetch = [this](const std::string* boundary, bool, picklists::ListPage& page) {
        RequestResult out;
        auto& request = C0865Request::Instance();
        int kind = SearchKind();
        std::string start;
        if (boundary != nullptr) {
            start = ParsePartnerListLine(*boundary).code;
            kind = kind == kByCode ? kContinueCode : kind == kByName ? kContinueName : kind;
        } else {
            start = search::CutWhole(FieldText(*this, kStart), 499);
        }
        BeginServerWait();
        request.List(out, DeskLibrary(), start, kind);
        EndServerWait();
        if (out.status == 0)
            page = {request.Entries().All(), request.More(), false};
        return out;
    };
    // A line without a code cannot serve as a boundary, since the next request would start from an
    // empty text, at the beginning of the list.
    description.continuable = [](const std::string& line) { return !ParsePartnerListLine(line).code.empty(); };
    paging_ = std::make_unique<picklists::KeyPagedList>(*this, std::move(description));
}

AdminPartners::~AdminPartners() = default;

// The cast is unchecked, so it relies on the constructor having added kList as a list box.
// Changing that control's class means changing this too.
AListBox& AdminPartners::List() { return static_cast<AListBox&>(*GetControl(kList, BDLG_ALISTBOX)); }

void AdminPartners::LinkDetail(win::Window* view) {
    // A view of another class becomes null here, and the list then works alone: the uses of
    // detail_ test it first. The back link is set in the same step so that the detail view can
    // report a save or a cancel.
    detail_ = dynamic_cast<AdminPartnersExpand*>(view);
    if (detail_ != nullptr)
        detail_->SetListView(this);
}

void AdminPartners::OnInitialUpdate() {
    // Read before the base call, which does the initialising; afterwards the first call could no
    // longer be told from a repeated one.
    const bool first = !IsInitialised();
    ABaseFormView::OnInitialUpdate();
    if (!first)
        return;
    // The list view has a single tab, so all its registered controls belong to screen 0.
    for (const FormControlRecord& r : ControlRecords()) SetControlScreen(r.controlId, 0);
    ShowScreen(FirstScreen());
}

void AdminPartners::AddToResizer() {
    for (int id : {kTabs, kList}) Resizer().AddControl(Child(id), 15, id);
    for (int id : {kNew, kDuplicate, kDelete}) Resizer().AddControl(Child(id), 6, id);
    for (int id : {kFilter, kSortLabel, kSearchKind, kStart, kStatus, kOnlyUnits, kGo, kClear})
        Resizer().AddControl(Child(id), 5, id);
}

bool AdminPartners::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id == kList && code == win::notify::ListSelChange) {
        OnSelection();
        return true;
    }
    if (id == kList && code == kListWantsMoreAfter) {
        OnMoreLines();
        return true;
    }
    if (id == kSearchKind && code == win::notify::ComboSelChange) {
        OnSearchKind();
        return true;
    }
    // Confirming the start text in its edit runs the same search as the Go button, including the
    // saving of the filters.
    if (id == kStart && code == win::notify::ValueTaken) {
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
        default: break;
        }
    }
    return ABaseFormView::OnCommand(id, code, control, result);
}

// An empty or non-numeric code gives 0 from atoi, and that or a number outside 1 to 6 falls back
// to the search by code. A missing combo does the same.
int AdminPartners::SearchKind() const {
    auto* combo = dynamic_cast<AExpand_Combo*>(const_cast<AdminPartners*>(this)->Child(kSearchKind));
    const int kind = combo != nullptr ? std::atoi(combo->SelectedCode().c_str()) : 0;
    return kind >= kByCode && kind <= kContinueName ? kind : kByCode;
}

// Forgetting the loaded library and user matters as much as emptying the list: RefreshForm would
// otherwise take the empty list for a loaded one and return early.
void AdminPartners::ClearForm() {
    List().FreeLines();
    key_ = {};
    if (detail_ != nullptr)
        detail_->ClearForm();
    SetFormEnabled(0);
    loadedLibrary_.clear();
    loadedUser_.clear();
}

// Called when the view comes up again. It keeps the list and its selection as long as library and
// user are unchanged, and otherwise reloads the code tables, probes the server and fills the list.
void AdminPartners::RefreshForm() {
    SetFormEnabled(1);
    SendToNavigationView("", "", 1);
    if (!HasUnit()) {
        ClearForm();
        return;
    }
    const std::string library = DeskLibrary();
    if (library == loadedLibrary_ && GetStaffUser() == loadedUser_)
        return;
    if (auto* combo = dynamic_cast<AExpand_Combo*>(Child(kSearchKind)))
        combo->SetListSource(library.c_str(), library.c_str());
    if (auto* status = dynamic_cast<AExp_ListCtrl*>(Child(kStatus)))
        status->SetListSource(library.c_str(), library.c_str());
    auto& request = C0865Request::Instance();
    RequestResult probe;
    HideBubbleMessage();
    BeginServerWait();
    // A probe by code from an empty start, before the saved filters are applied. If the server
    // refuses, its error is shown and both views are emptied before FillList is tried.
    request.List(probe, library, "", kByCode);
    EndServerWait();
    if (probe.status != 0) {
        ShowRequestError(this, probe, true);
        ClearForm();
        return;
    }
    request.SetStatusFilter(statusFilter_);
    request.SetUnitFlag(unitFilter_);
    FillList();
    // Noted only after the probe has succeeded. A failed probe leaves both empty through
    // ClearForm, so the next refresh asks the server again.
    loadedLibrary_ = library;
    loadedUser_ = GetStaffUser();
}

// Loads the first page. On failure it returns before touching the buttons or the detail view.
// Otherwise the buttons are set from the line count first and OnSelection then refines them for
// the selected partner, so that order must stay.
bool AdminPartners::FillList() {
    AListBox& list = List();
    const RequestResult out = paging_->First(list, true);
    if (out.status != 0)
        return false;
    const bool any = list.LineCount() > 0;
    list.SetGrayed(!any);
    EnableControl(kDuplicate, any);
    EnableControl(kDelete, any);
    OnSelection();
    return true;
}

// Takes the key from the selected line and passes it to the detail view. An empty list, or a line
// without a code, gives an empty key, which makes ShowPartner clear the detail.
void AdminPartners::OnSelection() {
    AListBox& list = List();
    const int selected = list.GetCurSel();
    key_ = selected >= 0 ? ParsePartnerListLine(LineText(list, selected)) : PartnerKey{};
    if (list.LineCount() > 0 && !key_.code.empty()) {
        EnableControl(kDelete, true);
        auto& request = C0866Request::Instance();
        RequestResult out;
        BeginServerWait();
        // Fetches the partner for its staff level and access, which the list line does not provide
        // here. The reply lands in the record shared with the detail view, whose ShowPartner then
        // requests the partner again for itself.
        request.GetP(out, DeskLibrary(), DeskUnit(), key_.code);
        EndServerWait();
        const C0866Record& r = request.GetRecord();
        // Duplicating needs a successful reply as well as the right level. Delete was enabled
        // above and does not depend on either.
        EnableControl(kDuplicate, out.status == 0 && PartnerDuplicable(r.staffLevel, r.partnerAccess));
    } else {
        EnableControl(kDuplicate, false);
        EnableControl(kDelete, false);
    }
    if (detail_ != nullptr)
        detail_->ShowPartner(key_);
}

void AdminPartners::OnGo() {
    std::string codes;
    if (auto* status = dynamic_cast<AExp_ListCtrl*>(Child(kStatus)))
        codes = Trimmed(status->GetCheckedCodes());
    // The filter field takes so many characters: a longer choice is refused, not cut.
    if (codes.size() > kStatusLimit) {
        ShowMessage(this, "SelectionTooLong", "d", {static_cast<long>(kStatusLimit)});
        return;
    }
    // Filters are kept in three places: the members, the settings the next constructor reads, and
    // the request object that applies them to the following pages. Going on without one of them
    // would make paging or the next start use the former choice.
    statusFilter_ = codes;
    unitFilter_ = IsOn(kOnlyUnits) ? "Y" : "N";
    WriteCommonGuiSysSetting("PartnersFilter", "Status", statusFilter_);
    WriteCommonGuiSysSetting("PartnersFilter", "Unit", unitFilter_);
    auto& request = C0865Request::Instance();
    request.SetStatusFilter(statusFilter_);
    request.SetUnitFlag(unitFilter_);
    FillList();
}

// Empties the start text and both filters but leaves the search kind. Running OnGo afterwards also
// saves the empty filters, so the clearing lasts beyond this session.
void AdminPartners::OnClear() {
    if (!search::ControlUsable(*this, kClear))
        return;
    PutText(*this, kStart, "");
    if (auto* status = dynamic_cast<AExp_ListCtrl*>(Child(kStatus)))
        status->LoadFromText("");
    SetOn(kOnlyUnits, false);
    OnGo();
}

// Status and unit filters, and the button that clears them, are available for searches by code or
// name and closed for keywords and a single partner. Go is only ever enabled here.
void AdminPartners::ApplySearchKind() {
    const int kind = SearchKind();
    const bool filters = kind != kByKeywords && kind != kSingle;
    EnableControl(kStatus, filters);
    EnableControl(kOnlyUnits, filters);
    EnableControl(kClear, filters);
    if (filters)
        EnableControl(kGo, true);
}

void AdminPartners::OnSearchKind() { ApplySearchKind(); }

void AdminPartners::OnMoreLines() {
    AListBox& list = List();
    // The notice is off while lines are appended, since adding them could raise it again in the
    // middle of the loading and start a second page.
    list.SetPageNotify(0);
    paging_->Next(list);
    list.SetPageNotify(1);
}

void AdminPartners::OnNew() {
    if (!search::ControlUsable(*this, kNew) || detail_ == nullptr)
        return;
    // A nonzero answer means the detail view is now editing a new partner. The list is then closed
    // so that a selection cannot replace the shared record under the edit; ShowSavedPartner opens
    // it again. After a cancelled dialog the answer is 0 and the list stays open.
    if (detail_->NewPartner() != 0)
        SetFormEnabled(0);
}

void AdminPartners::OnDuplicate() {
    if (!search::ControlUsable(*this, kDuplicate) || detail_ == nullptr || key_.code.empty())
        return;
    // As with OnNew, the list is closed only when the copy was loaded; a failed load answers 0.
    if (detail_->DuplicatePartner(key_) != 0)
        SetFormEnabled(0);
}

void AdminPartners::OnDelete() {
    if (!search::ControlUsable(*this, kDelete) || key_.code.empty())
        return;
    // Only Yes deletes: No and a closed box send nothing.
    if (ShowMessageAnswer(this, "ConfirmPartnerDelete", "s", {key_.code}) != win::cmd::Yes)
        return;
    RequestResult out;
    HideBubbleMessage();
    BeginServerWait();
    C0866Request::Instance().DeleteP(out, DeskLibrary(), DeskUnit(), key_.code);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    // After a deletion the list goes back to the first search kind and an empty start, because the
    // former start text may have been the deleted code. The filters stay.
    PutText(*this, kStart, "");
    if (auto* combo = dynamic_cast<AExpand_Combo*>(Child(kSearchKind)))
        combo->SetCurSel(0);
    // Setting the combo's selection from code sends no selection notice, so the dependent controls
    // are adjusted here.
    ApplySearchKind();
    FillList();
}

// The way back from the detail view. With a code, for a newly added partner, it searches from that
// code by the given kind, where "1" is by code. With an empty code, after a replacement or a
// cancel, it refreshes only the selected line, so the user keeps the place in the list.
void AdminPartners::ShowSavedPartner(const std::string& code, const std::string& kind) {
    SetFormEnabled(1);
    if (AMDIMainFrame* frame = GetMainFrame())
        frame->ActivateViewPane(true, 0);
    if (!code.empty()) {
        if (auto* combo = dynamic_cast<AExpand_Combo*>(Child(kSearchKind)))
            combo->SelectCodeOrFirst(kind.empty() ? "1" : kind);
        ApplySearchKind();
        PutText(*this, kStart, code);
        OnGo();
        return;
    }
    AListBox& list = List();
    const int selected = list.GetCurSel();
    // With nothing selected there is no line to refresh; OnSelection then closes the buttons and
    // clears the detail.
    if (selected < 0) {
        OnSelection();
        return;
    }
    auto& request = C0865Request::Instance();
    RequestResult out;
    BeginServerWait();
    request.List(out, DeskLibrary(), ParsePartnerListLine(LineText(list, selected)).code, kSingle);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    const auto lines = request.Entries().All();
    // The partner's line is taken from index 1 of the reply, so a reply of one line or none leaves
    // the displayed line as it is.
    if (lines.size() > 1) {
        // Replaced by deleting and inserting at the same index. The deletion takes the selection
        // with it, so it is set again before OnSelection reads it.
        list.DeleteLine(selected);
        list.InsertLine(lines[1], selected);
        list.SetCurSel(selected);
    }
    OnSelection();
}

// --- AdminPartnersExpand -------------------------------------------------------------------------

AdminPartnersExpand::AdminPartnersExpand()
    : ABaseFormView("AdminPartnersExpand", (RegisterPartnerAdminTemplates(), kTemplate)) {
    AddTabCtrl(kTabs, kScreens);
    AddButton(kUpdate);
    AddButton(kCancel);
    AddEdit(kCode, 20);
    // A label's id is its control's id plus 1000: control 6205 has label 7205. OnInitialUpdate
    // relies on the same rule, so new controls in the template must follow it.
    AddStatic(kCode + 1000);
    SetControlPosition(kCode, 0);
    for (const PartnerField& f : PartnerFields()) {
        switch (f.kind) {
        case K::kDate: AddDateDisplay(f.control); break;
        case K::kCheck: AddCheckBox(f.control); break;
        case K::kCombo:
            // The catalogue type alone gets an empty entry at the top, because ApplyLocateType
            // resets it by selecting entry 0.
            AddExpandCombo(f.control, "", f.list, nullptr, 0,
                           f.control == kCatalogueType ? AExpand_Combo::kEmptyEntry : AExpand_Combo::kNoFirstEntry);
            break;
        case K::kStatusCombo:
            AddExpandCombo(f.control, "", f.list, nullptr, 0, AExpand_Combo::kNoFirstEntry);
            break;
        case K::kSubLibraries:
            AddExpandListCtrl(f.control, "", f.list, "", 0, AExp_ListCtrl::kNoLead);
            break;
        case K::kText:
        case K::kNumber:
        case K::kLetterFormat:
            // The list is tested first: a text with a code list gets an edit that can expand it.
            // Without one, length 60 on an address screen makes a mailer edit, and the rest become
            // plain edits.
            if (f.list != nullptr)
                AddExpandEdit(f.control, f.length, 1011, "", f.list, nullptr);
            else if (f.length == 60 && f.screen >= 4)
                AddMailerEdit(f.control, f.length);
            else
                AddEdit(f.control, f.length);
            break;
        }
        // Check boxes get no separate label, nor do the second to fifth address lines, which share
        // the first line's. Adding a label the template lacks would register a control that is not
        // there.
        if (f.kind != K::kCheck && f.labelled)
            AddStatic(f.control + 1000);
        if (f.position >= 0)
            SetControlPosition(f.control, f.position);
    }
    for (int id : {6688, 6649, 6650}) AddGroupBox(id);
    for (int screen = 0; screen < kScreens; ++screen) AddButtonLink(screen, kUpdate, kCancel);
}

const win::MessageMap& AdminPartnersExpand::ClassMessageMap() {
    using V = AdminPartnersExpand;
    // The base class's map is chained in, so messages other than these two are still handled
    // there.
    static const win::MessageMap map{&ABaseFormView::ClassMessageMap(),
                                     {
                                         win::MapMessage(kScreenChanged, &V::OnScreenMessage),
                                         win::MapMessage(kCheckListChanged, &V::OnCheckListMessage),
                                     }};
    return map;
}

void AdminPartnersExpand::LinkList(win::Window* view) {
    list_ = dynamic_cast<AdminPartners*>(view);
    if (list_ != nullptr)
        list_->SetDetailView(this);
}

// One record for the whole program, held by the request object. The list's OnSelection and the
// new-partner dialog write to it too, so anything read from it may be replaced by the next GetP or
// CheckS. Unsaved input lives in the controls until FormToRecord copies it.
C0866Record& AdminPartnersExpand::Record() { return C0866Request::Instance().GetRecord(); }

void AdminPartnersExpand::OnInitialUpdate() {
    const bool first = !IsInitialised();
    ABaseFormView::OnInitialUpdate();
    if (!first)
        return;
    for (int id : {int(kTabs), int(kUpdate), int(kCancel)}) SetControlScreen(id, form_screen::kEvery);
    SetControlScreen(kCode, 0);
    SetControlScreen(kCode + 1000, 0);
    SetControlScreen(6688, 1);
    SetControlScreen(6649, 3);
    SetControlScreen(6650, 3);
    for (const PartnerField& f : PartnerFields()) {
        SetControlScreen(f.control, f.screen);
        if (f.kind != K::kCheck && f.labelled)
            SetControlScreen(f.control + 1000, f.screen);
    }
    SetUpdateAddTexts(kUpdate);
    ShowScreen(FirstScreen());
    // Closed until ShowPartner, NewPartner or DuplicatePartner has something to show.
    SetFormEnabled(0);
}

void AdminPartnersExpand::AddToResizer() {
    Resizer().AddControl(Child(kTabs), 7, kTabs);
    for (int id : {int(kUpdate), int(kCancel)}) Resizer().AddControl(Child(id), 6, id);
}

bool AdminPartnersExpand::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id == kLocateType && code == win::notify::EditChange) {
        // The base class handles the change first, then the locate fields follow the new type.
        // While RecordToForm is filling the controls this is skipped, because the remaining fields
        // are not yet in place; it applies the rule once at the end.
        ABaseFormView::OnCommand(id, code, control, result);
        if (!showing_)
            ApplyLocateType();
        return true;
    }
    if (code == win::notify::Clicked && id == kUpdate) {
        OnUpdate();
        return true;
    }
    if (code == win::notify::Clicked && id == kCancel) {
        OnCancel();
        return true;
    }
    return ABaseFormView::OnCommand(id, code, control, result);
}

// Runs one server call between the wait calls and removes an older bubble message first. Returns
// the status, 0 for success; callers that can go on without the answer pass false to suppress the
// error.
int AdminPartnersExpand::Call(const std::function<void(RequestResult&)>& call, bool showError) {
    RequestResult out;
    HideBubbleMessage();
    BeginServerWait();
    call(out);
    EndServerWait();
    if (out.status != 0 && showError)
        ShowRequestError(this, out, true);
    return out.status;
}

// Must run before RecordToForm, since a combo can only select a code from entries it has loaded.
// Edits with a code list are not reloaded here.
void AdminPartnersExpand::LoadCodeTables(const std::string& library) {
    for (const PartnerField& f : PartnerFields()) {
        if (f.kind == K::kCombo || f.kind == K::kStatusCombo) {
            if (auto* combo = dynamic_cast<AExpand_Combo*>(Child(f.control)))
                combo->SetListSource(library.c_str(), library.c_str());
        } else if (f.kind == K::kSubLibraries) {
            if (auto* list = dynamic_cast<AExp_ListCtrl*>(Child(f.control)))
                list->SetListSource(library.c_str(), library.c_str());
        }
    }
}

// Screens 2 and 3, borrowing and lending, are open only to a partner that is a unit. If one of
// them is in front when it closes, the first screen is shown, so the user is not left on a closed
// one.
void AdminPartnersExpand::SetScreensForUnit(bool unit) {
    AScreenTabCtrl* tabs = ScreenTabs();
    if (tabs == nullptr)
        return;
    tabs->SetTabParam(0, 1);
    tabs->SetTabParam(2, unit ? 1 : 0);
    tabs->SetTabParam(3, unit ? 1 : 0);
    const int current = tabs->GetCurSel();
    if (!unit && (current == 2 || current == 3))
        ShowScreen(FirstScreen());
}

void AdminPartnersExpand::ClearForm() {
    // Set before RecordToForm, which reads the mode: in this one it selects a code only in the
    // status combo.
    mode_ = kEmpty;
    ShowModeText(0);
    C0866Request::Instance().GetRecord().Clear();
    PutText(*this, kCode, "");
    RecordToForm();
    // The view can be cleared before its controls exist, so the button text is touched only after
    // initialisation.
    if (IsInitialised())
        ShowAltText1(kUpdate);
    SetFormEnabled(0);
}

// Loads a partner for viewing or editing. Returns 1 when it is shown and 0 when the form was
// cleared instead, because of a missing unit, an empty code or a failed request.
int AdminPartnersExpand::ShowPartner(const PartnerKey& key) {
    SetFormEnabled(1);
    key_ = key;
    const std::string library = DeskLibrary();
    if (!HasUnit() || key.code.empty()) {
        ClearForm();
        return 0;
    }
    // Update and Cancel are cut off before the controls are filled and armed again at the end,
    // only for a user who may edit. Arming earlier would let the filling itself count as a change.
    SetButtonLinksEnabled(0);
    ShowAltText1(kUpdate);
    if (AScreenTabCtrl* tabs = ScreenTabs())
        tabs->SetTabParam(0, 1);
    ShowModeText(1);
    mode_ = kShowing;
    auto& request = C0866Request::Instance();
    if (Call([&](RequestResult& out) { request.GetP(out, library, DeskUnit(), key.code); }) != 0) {
        ClearForm();
        return 0;
    }
    // The code identifies the partner in ReplaceP, so it cannot be changed here; only a new or
    // duplicated partner has it open.
    SetReadOnly(*this, kCode, true);
    SetReadOnly(*this, kName, false);
    const C0866Record& r = request.GetRecord();
    SetScreensForUnit(r.unitFlag == "Y");
    LoadCodeTables(library);
    PutText(*this, kCode, key.code);
    RecordToForm();
    if ((r.staffLevel == "G" || r.staffLevel == "A") && PartnerEditable(r.staffLevel, r.partnerAccess))
        ArmButtonLinks();
    return 1;
}

int AdminPartnersExpand::NewPartner() {
    std::string kind;
    AddAdminPartner dialog(this, kind);
    // A cancelled dialog returns before the mode or any field changes, so the partner on display
    // stays.
    if (dialog.DoModal() != win::cmd::Ok)
        return 0;
    SetFormEnabled(1);
    key_ = {};
    const std::string library = DeskLibrary();
    if (!HasUnit()) {
        ClearForm();
        return 0;
    }
    EnableControl(kUpdate, true);
    EnableControl(kCancel, true);
    ShowAltText2(kUpdate);
    if (AMDIMainFrame* frame = GetMainFrame())
        frame->ActivateViewPane(true, 1);
    ShowModeText(2);
    mode_ = kNew;
    auto& request = C0866Request::Instance();
    // The record is emptied first and CheckS then fills in what the server supplies. The values
    // set below must come after that call so that its reply does not replace them. A failure of
    // CheckS is not shown and the new partner starts anyway.
    request.GetRecord().Clear();
    Call([&](RequestResult& out) { request.CheckS(out, library, DeskUnit()); }, false);
    C0866Record& r = request.GetRecord();
    r.partnerCode.clear();
    // Kind "U" gives a unit owned by the current library, "S" a partner without an owner library,
    // and "N" a partner that is no unit but belongs to the library.
    r.unitFlag = kind == "U" ? "Y" : "N";
    r.ownerLibrary = kind == "S" ? std::string() : library;
    r.openDate = r.updateDate = Today();
    SetReadOnly(*this, kCode, false);
    SetReadOnly(*this, kName, false);
    LoadCodeTables(library);
    if (auto* locateLibrary = dynamic_cast<AExpandEdit*>(Child(kLocateLibrary)))
        locateLibrary->SetExpandParams(kind.c_str(), library.c_str());
    PutText(*this, kCode, "");
    RecordToForm();
    // Saved before the screens change, because both calls below may bring the first screen
    // forward; OnCancel restores this tab.
    if (AScreenTabCtrl* tabs = ScreenTabs())
        tabs->SaveCurrentTab();
    SetScreensForUnit(kind == "U");
    ShowScreen(FirstScreen());
    return 1;
}

int AdminPartnersExpand::DuplicatePartner(const PartnerKey& key) {
    SetFormEnabled(1);
    key_ = key;
    const std::string library = DeskLibrary();
    if (!HasUnit() || key.code.empty()) {
        ClearForm();
        return 0;
    }
    EnableControl(kUpdate, true);
    EnableControl(kCancel, true);
    ShowAltText2(kUpdate);
    if (AMDIMainFrame* frame = GetMainFrame())
        frame->ActivateViewPane(true, 1);
    ShowModeText(3);
    mode_ = kDuplicate;
    auto& request = C0866Request::Instance();
    // The original is loaded in full, and what must not be copied is removed from the record
    // afterwards.
    if (Call([&](RequestResult& out) { request.GetP(out, library, DeskUnit(), key.code); }) != 0) {
        ClearForm();
        return 0;
    }
    C0866Record& r = request.GetRecord();
    // Removes what identifies the original or tells how to reach it; the sub-library codes and the
    // three addresses follow below. What is not cleared carries over, such as the delays, the
    // currency, the status and the borrowing and lending permissions.
    for (std::string* text : {&r.partnerCode, &r.name, &r.protocolCode, &r.serverAddress, &r.text40, &r.text10,
                              &r.note, &r.cataloguer, &r.locateBase, &r.locateServer, &r.locateLibrary,
                              &r.additionalCode})
        text->clear();
    for (auto& code : r.pickupSubLibraries) code.clear();
    for (auto& code : r.circulationSubLibraries) code.clear();
    for (PartnerAddress& a : r.addresses) ClearAddress(a);
    r.openDate = r.updateDate = Today();
    SetReadOnly(*this, kCode, false);
    SetReadOnly(*this, kName, false);
    // The unit flag comes from the original, so the copy of a unit keeps its borrowing and lending
    // screens.
    SetScreensForUnit(r.unitFlag == "Y");
    LoadCodeTables(library);
    PutText(*this, kCode, "");
    RecordToForm();
    if (AScreenTabCtrl* tabs = ScreenTabs())
        tabs->SaveCurrentTab();
    ShowScreen(FirstScreen());
    return 1;
}

// Copies the shared record to the controls. showing_ is true throughout, so the change notices
// this causes do not trigger the locate rule or the sub-library limit half way.
void AdminPartnersExpand::RecordToForm() {
    showing_ = true;
    C0866Record& r = Record();
    // For a new or empty record the combos other than the status keep their present entry. After a
    // refused new partner this also keeps the user's choices.
    const bool selectCodes = mode_ == kShowing || mode_ == kDuplicate;
    for (const PartnerField& f : PartnerFields()) {
        switch (f.kind) {
        case K::kDate:
            if (auto* date = dynamic_cast<ADateDisplay*>(Child(f.control)))
                date->SetDateNumber(f.number(r));
            break;
        case K::kNumber: PutText(*this, f.control, std::to_string(f.number(r))); break;
        case K::kLetterFormat: {
            char two[16];
            // Written with at least two digits, so 3 appears as "03"; FormToRecord's atol turns it
            // back into 3.
            std::snprintf(two, sizeof two, "%02ld", f.number(r));
            PutText(*this, f.control, two);
            break;
        }
        case K::kText: PutText(*this, f.control, f.text(r)); break;
        case K::kStatusCombo:
        case K::kCombo:
            if (f.kind == K::kStatusCombo || selectCodes)
                if (auto* combo = dynamic_cast<AExpand_Combo*>(Child(f.control)))
                    combo->SelectCode(f.text(r));
            break;
        case K::kCheck: SetOn(f.control, f.text(r) == "Y"); break;
        case K::kSubLibraries:
            if (auto* list = dynamic_cast<AExp_ListCtrl*>(Child(f.control)))
                list->LoadFromText(SubLibraryText(f.codes(r)));
            break;
        }
    }
    // Runs after all fields are filled, so it also blanks values the record holds but its locate
    // type does not allow. A later Update then stores those blanks.
    ApplyLocateType();
    showing_ = false;
}

// Copies the controls back to the shared record before a save. Dates are display only and keep the
// record's value, and a missing combo or list leaves its field unchanged.
void AdminPartnersExpand::FormToRecord() {
    C0866Record& r = Record();
    for (const PartnerField& f : PartnerFields()) {
        switch (f.kind) {
        case K::kDate: break;
        case K::kNumber:
        // An empty or non-numeric text becomes 0.
        case K::kLetterFormat: f.number(r) = std::atol(FieldText(*this, f.control).c_str()); break;
        case K::kText: f.text(r) = search::CutWhole(FieldText(*this, f.control), static_cast<std::size_t>(f.length)); break;
        case K::kStatusCombo:
        case K::kCombo:
            if (auto* combo = dynamic_cast<AExpand_Combo*>(Child(f.control)))
                f.text(r) = combo->SelectedCode();
            break;
        case K::kCheck: f.text(r) = IsOn(f.control) ? "Y" : "N"; break;
        case K::kSubLibraries:
            // Codes the list does not offer stay checked on its extra line, so they are kept.
            if (auto* list = dynamic_cast<AExp_ListCtrl*>(Child(f.control)))
                StoreSubLibraries(f.codes(r), list->GetCheckedCodes());
            break;
        }
    }
    // Both are set to this value on each save, whatever the record held; no row of the field table
    // shows them.
    r.code3 = "LOW";
    r.secondCode3 = "LOW";
    // For a new or duplicated partner this typed code becomes the key for NewP and for finding the
    // partner in the list afterwards. For an existing one the field is read-only and gives the
    // same code.
    key_.code = search::CutWhole(Trimmed(FieldText(*this, kCode)), 20);
}

void AdminPartnersExpand::ApplyLocateType() {
    const LocateRule rule = LocateRuleFor(FieldText(*this, kLocateType));
    const std::pair<int, bool> edits[] = {{kLocateServer, rule.serverWritable},
                                          {kLocateBase, rule.baseWritable},
                                          {kLocateLibrary, rule.libraryWritable}};
    // A field the type does not allow is both locked and emptied, so no leftover value is saved
    // with it. Switching back to a type that allows it does not bring the old text back.
    for (const auto& [id, writable] : edits) {
        SetReadOnly(*this, id, !writable);
        if (!writable)
            PutText(*this, id, "");
    }
    EnableControl(kCatalogueType, rule.catalogueEnabled);
    if (!rule.catalogueEnabled)
        if (auto* combo = dynamic_cast<AExpand_Combo*>(Child(kCatalogueType)))
            combo->SetCurSel(0);
}

// Enforces the number of sub-library slots as the user checks lines. If the limit is passed, a
// message is shown and only the line just checked is taken back. Without this, StoreSubLibraries
// would drop the surplus codes silently.
void AdminPartnersExpand::OnCheckListChanged(int control, int line) {
    auto* list = dynamic_cast<AExp_ListCtrl*>(Child(control));
    if (list == nullptr || showing_)
        return;
    // Codes the list does not offer stay on its extra line and count too.
    const std::string codes = list->GetCheckedCodes();
    int count = 0;
    for (std::size_t at = 0; at < codes.size();) {
        // The minimum turns "no blank found" into the end of the text, so the last code counts.
        // "MAIN  ANNEX" has blanks at 4 and 5; the empty piece between them is not counted, giving
        // 2.
        const std::size_t blank = std::min(codes.find(' ', at), codes.size());
        count += blank > at ? 1 : 0;
        at = blank + 1;
    }
    if (count > C0866Record::kSubLibraries) {
        ShowMessage(this, "AdminPartnersSubLibs2", "d", {static_cast<long>(C0866Record::kSubLibraries)});
        list->SetCheck(line, false);
    }
}

win::LResult AdminPartnersExpand::OnCheckListMessage(win::WParam control, win::LParam line) {
    OnCheckListChanged(static_cast<int>(control), static_cast<int>(line));
    return 0;
}

win::LResult AdminPartnersExpand::OnScreenMessage(win::WParam screen, win::LParam) {
    const int index = static_cast<int>(screen);
    if (index < 0)
        return 0;
    // The first four screens make Update visible explicitly; the address screens leave its
    // visibility alone. The button link is then brought in line with the new screen in either
    // case.
    if (index <= 3)
        if (win::Window* update = Child(kUpdate))
            update->Show(true);
    SyncButtonLink(index);
    return 0;
}

void AdminPartnersExpand::OnUpdate() {
    if (!search::ControlUsable(*this, kUpdate))
        return;
    // Must precede the request, which sends the shared record, and it also sets the key used
    // below.
    FormToRecord();
    const std::string library = DeskLibrary();
    auto& request = C0866Request::Instance();
    RequestResult out;
    HideBubbleMessage();
    BeginServerWait();
    // An existing partner is replaced; a new and a duplicated one are both added under the typed
    // code.
    if (mode_ == kShowing)
        request.ReplaceP(out, library, DeskUnit(), key_.code);
    else
        request.NewP(out, library, DeskUnit(), key_.code);
    EndServerWait();
    // The reply that names a field. The record goes back to the form first, so the user sees the
    // values as they were cut for sending, and then the field of that position is brought up with
    // the server's text. The mode is unchanged, so Update can be tried again.
    if (out.status == 20) {
        RecordToForm();
        GoPosition(static_cast<int>(out.errorNumber), out.errorText);
        return;
    }
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    // Empty for a replaced partner, which makes the list refresh its selected line; the new code
    // otherwise, which makes it search for the partner. Without a linked list only an added
    // partner is loaded again here.
    const std::string saved = mode_ == kShowing ? std::string() : key_.code;
    if (list_ != nullptr)
        list_->ShowSavedPartner(saved, "1");
    else if (!saved.empty())
        ShowPartner(key_);
}

void AdminPartnersExpand::OnCancel() {
    if (!search::ControlUsable(*this, kCancel))
        return;
    // Loading an existing partner again discards the edits, since they were only in the controls.
    // For a new or duplicated one the list goes back to its selected partner and is opened again.
    if (mode_ == kShowing) {
        ShowPartner(key_);
        if (AMDIMainFrame* frame = GetMainFrame())
            frame->ActivateViewPane(true, 1);
        return;
    }
    if (list_ != nullptr)
        list_->ShowSavedPartner("", "1");
    // Last, because the reload above may itself change which screens are open.
    if (AScreenTabCtrl* tabs = ScreenTabs())
        tabs->RestoreTab();
}

// --- AddAdminPartner -----------------------------------------------------------------------------

AddAdminPartner::AddAdminPartner(win::Window* parent, std::string& kind)
    : ABaseDialog(parent, "AddAdminPartner", (RegisterPartnerAdminTemplates(), kTemplate)), kind_(kind) {
    AddGroupBox(kGroup);
    for (int id : {kUnit, kShared, kOwn}) AddRadioButton(id);
    for (int id : {int(win::cmd::Ok), int(win::cmd::Cancel), int(win::cmd::Help)}) AddButton(id);
}

bool AddAdminPartner::OnInitDialog() {
    const bool r = ABaseDialog::OnInitDialog();
    auto& request = C0866Request::Instance();
    RequestResult out;
    BeginServerWait();
    request.CheckS(out, DeskLibrary(), DeskUnit());
    EndServerWait();
    // Level G may not create a unit partner: that choice is disabled and the shared one
    // preselected. Other levels start with the unit choice.
    const bool group = request.GetRecord().staffLevel == "G";
    if (win::Window* unit = Item(kUnit))
        unit->Enable(!group);
    const std::pair<int, bool> checks[] = {{kUnit, !group}, {kShared, group}, {kOwn, false}};
    // All three are set, so exactly one is on when the dialog opens.
    for (const auto& [id, on] : checks)
        if (auto* radio = dynamic_cast<win::Button*>(Item(id)))
            radio->SetCheck(on ? 1 : 0);
    return r;
}

void AddAdminPartner::OnOK() {
    if (!ButtonActive(*this, win::cmd::Ok))
        return;
    auto checked = [this](int id) {
        auto* radio = dynamic_cast<win::Button*>(Item(id));
        return radio != nullptr && radio->GetCheck() == 1;
    };
    // Written through the caller's reference only on OK, so a cancelled dialog leaves the caller's
    // text unchanged. Anything but the first two choices counts as "N".
    kind_ = checked(kUnit) ? "U" : checked(kShared) ? "S" : "N";
    EndDialog(win::cmd::Ok);
}

// --- Registration ----------------------------------------------------------------------------------

void RegisterPartnerAdminViews() {
    // The names equal those the constructors pass to ABaseFormView. The remaining calls register
    // the views of the neighbouring parts, so one call covers the whole partner area.
    RegisterDeskView("AdminPartners", DeskViewMaker<AdminPartners>());
    RegisterDeskView("AdminPartnersExpand", DeskViewMaker<AdminPartnersExpand>());
    RegisterCustomerIdViews();
    RegisterRosterViews();
    RegisterApduViews();
    RegisterBulkFormViews();
}

}  // namespace vorla::norrel
