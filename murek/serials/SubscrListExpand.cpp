// The subscription copy form: one copy of the current title, its description and the
// holdings records it may be linked to.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <system_error>

#include "acquisitions/requests/HoldingsLinkRequests.h"
#include "core/BusyIndicator.h"
#include "core/ClientPush.h"
#include "core/ClientSettings.h"
#include "core/SessionValues.h"
#include "core/TextTable.h"
#include "forms/ADateEdit.h"
#include "forms/AExpandEdit.h"
#include "forms/AListBox.h"
#include "forms/AScreenTabCtrl.h"
#include "forms/ATabBrowser.h"
#include "forms/BubbleMsg.h"
#include "forms/VorlaEdit.h"
#include "murek/orders/AcquisitionsSession.h"
#include "murek/requests/SubscriptionCopyRequests.h"
#include "murek/serials/CheckIn.h"
#include "murek/serials/SerialForms.h"
#include "murek/serials/SubscriptionForms.h"
#include "picklists/LocationListDlg.h"
#include "picklists/UserListDlg.h"
#include "picklists/VendorListDlg.h"
#include "platform/win/Controls.h"
#include "requests/SavedRecord.h"
#include "search/ServerListRoad.h"
#include "shell/AMDIMainFrame.h"

namespace vorla::murek {

namespace win = vorla::win;
using requests::RequestResult;
using search::ControlUsable;
using search::CutWhole;
using search::EnableChild;
using Outcome = ChangingRequestRoad::Outcome;

namespace {

// Begin treats an empty library as nothing to show, so a missing session ends in a cleared form.
std::string Library() {
    const AcquisitionsSession* s = GetAcquisitionsSession();
    return s != nullptr ? s->Library() : std::string();
}

// One record is shared by all requests of C0131Request and by this form: a read fills it,
// ScreenToRecord overwrites it, and a store sends it. Whatever was in it before is lost with the
// next read, so the order of these steps matters.
C0131Record& CopyRecord() { return C0131Request::Instance().GetRecord(); }

// The kind chooses the control and how it is copied. Text, list and number fields share one path
// when copied; whether a number is converted depends on the member pointer, not on the kind.
enum class Kind { kText, kList, kDate, kNumber, kCheck };

// One field of the copy form: its control, screen, width, code list and position, and
// the record member it shows.
struct Field {
    int control;
    // 0 means the field has no separate label control.
    int label;
    int screen;
    Kind kind;
    // Used both as the input limit of the control and as the length to which its text is cut on
    // the way to the record.
    int width;
    const char* list;
    // The number by which GoPosition finds the control when the server refuses a field, or kNone.
    int position;
    // Exactly one of the two member pointers is set in each row; the copying code relies on that.
    std::string C0131Record::*text;
    long C0131Record::*number;
};

// Cannot be 0, which is the sub-library's own position.
constexpr int kNone = -1;
using E = SubscrListExpand;
using R = C0131Record;

// This table drives the creation of the controls, their screens and positions, and both copying
// directions, so a new field needs one row here. The claims radio buttons have no row and are
// handled by hand in each of those places. For the two locations and the statistic, the settings
// decide the control type instead of the kind given here.
const std::vector<Field>& Fields() {
    static const std::vector<Field> fields{
        {E::kSubLibrary, 7200, 1, Kind::kList, 5, "SUB-LIBRARY", 0, &R::subLibrary, nullptr},
        {E::kFromDate, 7201, 1, Kind::kDate, 8, nullptr, 1, nullptr, &R::fromDate},
        {E::kToDate, 7202, 1, Kind::kDate, 8, nullptr, 2, nullptr, &R::toDate},
        {E::kItemStatus, 7203, 1, Kind::kList, 2, "ITEM-STATUS", 3, &R::itemStatus, nullptr},
        {E::kCollection, 7204, 1, Kind::kList, 5, "ITEM-COLLECTION", 4, &R::collection, nullptr},
        {E::kLocationType, 7205, 1, Kind::kList, 1, "ITEM-LOCATION-TYPE", 21, &R::locationType, nullptr},
        {E::kTempLocation, 0, 1, Kind::kCheck, 1, nullptr, kNone, &R::temporaryLocation, nullptr},
        {E::kLocation, 7206, 1, Kind::kList, 80, "ITEM-LOCATION", 5, &R::location, nullptr},
        {E::kSecondLocationType, 7207, 1, Kind::kList, 1, "ITEM-LOCATION-TYPE", 22, &R::secondLocationType, nullptr},
        {E::kSecondLocation, 7208, 1, Kind::kList, 80, "ITEM-LOCATION-2", 23, &R::secondLocation, nullptr},
        {E::kVendorCode, 7209, 1, Kind::kText, 20, nullptr, 6, &R::vendorCode, nullptr},
        {E::kOrderNumber, 7210, 1, Kind::kList, 30, "ORDER-NUMBER", 7, &R::orderNumber, nullptr},
        {E::kVendorOrderNumber, 7211, 1, Kind::kText, 30, nullptr, 8, &R::vendorOrderNumber, nullptr},
        {E::kDeliveryType, 7212, 1, Kind::kList, 2, "MUREK_ORDER_MAT_DEL", 9, &R::deliveryType, nullptr},
        {E::kHolLink, 7213, 1, Kind::kList, 9, "HOL-LINK", 25, nullptr, &R::linkedHoldings},
        {E::kUserId, 7214, 2, Kind::kText, 12, nullptr, 11, &R::directBorrowerId, nullptr},
        {E::kDirectDelivery, 0, 2, Kind::kCheck, 1, nullptr, 12, &R::directDelivery, nullptr},
        {E::kLabel, 0, 2, Kind::kCheck, 1, nullptr, 13, &R::label, nullptr},
        {E::kClaim1, 7215, 2, Kind::kNumber, 3, nullptr, 10, nullptr, &R::claimInterval1},
        {E::kClaim2, 7216, 2, Kind::kNumber, 3, nullptr, 15, nullptr, &R::claimInterval2},
        {E::kClaim3, 7217, 2, Kind::kNumber, 3, nullptr, 16, nullptr, &R::claimInterval3},
        {E::kClaim4, 7218, 2, Kind::kNumber, 3, nullptr, 17, nullptr, &R::claimInterval4},
        {E::kDiscardType, 7219, 2, Kind::kList, 2, "BIND-DISCARD-TYPE", 18, &R::discardType, nullptr},
        {E::kNote, 7220, 2, Kind::kText, 100, nullptr, 19, &R::note, nullptr},
        {E::kCheckInNote, 7221, 2, Kind::kText, 300, nullptr, 20, &R::checkInNote, nullptr},
        {E::kStatistic, 7222, 2, Kind::kText, 10, nullptr, 24, &R::statistic, nullptr},
        {E::kCopyId, 7223, 2, Kind::kText, 5, nullptr, 26, &R::copyId, nullptr},
        {E::kDepositoryId, 7224, 2, Kind::kList, 5, "ITEM-DEPOSITORY-ID", kNone, &R::depositoryId, nullptr},
    };
    return fields;
}

// These belong to the two record screens; OnTabSelected shows and hides them together.
constexpr int kCommandButtons[] = {win::cmd::Ok, E::kCreateNew, E::kDefault, E::kRefresh, win::cmd::Cancel};
// These stand on the holdings screen, the same one as the holdings list.
constexpr int kHoldingsButtons[] = {E::kEditHol, E::kNewHol, E::kLinkHol, E::kUnlinkHol};

// A setting of exactly one character, else the default.
std::string OneCharacter(std::string_view section, std::string_view key, std::string_view fallback) {
    std::string value;
    ReadCommonSetting(section, key, fallback, value, 2, 1, 1);
    // For CallNoType1 the fallback is empty, which LoadDefaults and DuplicateCopy read as no
    // override.
    return value.size() == 1 ? value : std::string(fallback);
}

// The text is cut to the width first, then read up to the first character that is not a digit.
// With width 3, "1234" gives 123 and "12a" gives 12. An empty text, a sign or a leading blank
// gives 0, so the result is never negative.
long LeadingNumber(const std::string& text, std::size_t width) {
    const std::string s = text.substr(0, width);
    if (s.empty() || s[0] < '0' || s[0] > '9')
        return 0;
    return std::strtol(s.c_str(), nullptr, 10);
}

// Gives exactly nine digits, as the code lists expect for a document: 12345 becomes "000012345". A
// negative value becomes nine zeros, and of a longer number the last nine digits stay, so
// 1234567890 becomes "234567890".
std::string Digits9(long value) {
    char text[16];
    std::snprintf(text, sizeof text, "%09ld", value < 0 ? 0 : value % 1000000000L);
    return text;
}

// Removes inner blanks as well as those at the ends: "AB C" becomes "ABC".
std::string WithoutSpaces(std::string text) {
    std::erase(text, ' ');
    return text;
}

// These modes use a plain edit field with a picker button. Mode "1" has a code list in the field
// itself, and any other value leaves a plain field without a button.
bool PickerMode(const std::string& mode) { return mode == "3" || mode == "4" || mode == "5"; }

}  // namespace

// --- copydef.dmp ---------------------------------------------------------------------------------

std::filesystem::path CopyDefaultsPath() {
    std::string path;
    // SaveDefaults checks the resulting path for being empty before it writes.
    MakeProfileProgramPath(path, {"tab", std::string(kCopyDefaultsFile)});
    return path;
}

void BlankCopyRecord(C0131Record& record) { BlankRecord(record); }

namespace {

requests::SavedRecordStatus StoreCopyDefaults(C0131Record& record, const std::filesystem::path& path) {
    // A folder that cannot be created is not reported here; saving the file then fails and its
    // status tells the user.
    std::error_code ignored;
    if (path.has_parent_path() && !std::filesystem::exists(path.parent_path(), ignored))
        std::filesystem::create_directories(path.parent_path(), ignored);
    // The header as a request leaves it: the staff user in clear (the password is masked).
    record.header.staffUser = CutWhole(GetStaffUser(), 10);
    // The staff user set above stays in the caller's record, which for SaveDefaults is the shared
    // one.
    return requests::SaveRecordImage(record, path);
}

}  // namespace

// Reduces the status to success or failure. SaveDefaults calls StoreCopyDefaults directly, because
// it has different messages for opening and for writing.
bool WriteCopyDefaults(C0131Record& record, const std::filesystem::path& path) {
    return StoreCopyDefaults(record, path) == requests::SavedRecordStatus::Ok;
}

// Reads a saved image over a blank record. On false the record is left blank, which is why
// LoadDefaults can ignore the result.
bool ReadCopyDefaults(C0131Record& record, const std::filesystem::path& path) {
    BlankCopyRecord(record);
    const auto wanted = static_cast<std::size_t>(C0131Record::kWireLength);
    std::string bytes;
    if (requests::ReadRecordImagePrefix(path, wanted, bytes) != requests::SavedRecordStatus::Ok)
        return false;
    // The blank record's own image is the base, so that its first ten characters survive; from
    // offset 10 on, the file's bytes take the same places.
    std::string image = record.Image();
    // The service code stays the record's own.
    image.replace(10, wanted - 10, bytes, 10, wanted - 10);
    record.SetImage(image);
    // SetImage replaces the raw text only as a whole; Unpack then spreads it into the members that
    // the form reads.
    record.Unpack();
    return true;
}

// --- SubscrListExpand ----------------------------------------------------------------------------

SubscrListExpand::SubscrListExpand() : ABaseFormView("SubscrListExpand", (RegisterSerialTemplates(), kTemplate)) {
    // The modes must be known before the controls are created, because they decide between a code
    // list and a plain edit field.
    location1Mode_ = OneCharacter("ExpandField", "SerialLocation1Field", "1");
    location2Mode_ = OneCharacter("ExpandField", "SerialLocation2Field", "1");
    statisticMode_ = OneCharacter("ExpandField", "SerialItemStatisticField", "1");
    callNoType_ = OneCharacter("ItemForm", "CallNoType1", "");
    AddTabCtrl(kTabs, 4);
    AddTabBrowser(kBrowser);
    for (const Field& f : Fields()) {
        // The kind is only the default. The locations become code lists in mode "1", while the
        // statistic, a text field in the table, becomes one in mode "2".
        bool list = f.kind == Kind::kList;
        if (f.control == kLocation)
            list = location1Mode_ == "1";
        if (f.control == kSecondLocation)
            list = location2Mode_ == "1";
        if (f.control == kStatistic)
            list = statisticMode_ == "2";
        switch (f.kind) {
        case Kind::kDate: AddDateEdit(f.control); break;
        case Kind::kCheck: AddCheckBox(f.control); break;
        default:
            // The statistic's row has no list name, as it is a code list in one mode only, so its
            // name is given here.
            if (list)
                AddExpandEdit(f.control, f.width, 1011, "", f.control == kStatistic ? "ITEM-STATISTIC" : f.list, "");
            else
                AddEdit(f.control, f.width);
            break;
        }
        if (f.label != 0)
            AddStatic(f.label);
    }
    AddGroupBox(kClaimsGroup);
    for (int id : {kClaimsYes, kClaimsNo, kClaimsIrregular}) AddRadioButton(id);
    for (int id : {kLocationPicker, kSecondLocationPicker, kVendorPicker, kUserPicker, kStatisticPicker})
        AddBitmapButton(id);
    AddListBox(kHoldings, false, true);
    for (int id : kHoldingsButtons) AddButton(id);
    for (int id : kCommandButtons) AddButton(id);
    SetUpdateAddTexts(win::cmd::Ok);
    // One link for each of the two record screens, tying Update and Cancel to changes made there;
    // OnTabSelected picks the one that matches the screen.
    AddButtonLink(1, win::cmd::Ok, win::cmd::Cancel);
    AddButtonLink(2, win::cmd::Ok, win::cmd::Cancel);
    for (const Field& f : Fields())
        if (f.position != kNone)
            SetControlPosition(f.control, f.position);
    // The claims buttons have no row in the table, so their position is set here; the first button
    // stands for the group.
    SetControlPosition(kClaimsYes, 14);
}

SubscrListExpand::~SubscrListExpand() = default;

// Adds the tab switch to the base class's map, which stays reachable through the first member.
const win::MessageMap& SubscrListExpand::ClassMessageMap() {
    static const win::MessageMap map{&ABaseFormView::ClassMessageMap(),
                                     {win::MapMessage(win::msg::ScreenSwitched, &SubscrListExpand::OnTabSelected)}};
    return map;
}

// Precondition: the holdings list exists. ClearForm and OnHoldingsSelChange use Child and a cast
// instead, so they also work without it.
AListBox& SubscrListExpand::Holdings() {
    return static_cast<AListBox&>(*GetControl(kHoldings, BDLG_ALISTBOX));
}

// A missing control reads as empty text, and writing to one below does nothing, so the copying
// code needs no checks of its own.
std::string SubscrListExpand::TextOf(int id) const {
    const win::Window* w = Child(id);
    return w != nullptr ? w->Text() : std::string();
}

void SubscrListExpand::SetTextOf(int id, const std::string& text) {
    if (win::Window* w = Child(id))
        w->SetText(text);
}

void SubscrListExpand::AddToResizer() {
    for (int id : {kTabs, kBrowser, kHoldings}) Resizer().AddControl(Child(id), 7, id);
    for (int id : kHoldingsButtons) Resizer().AddControl(Child(id), 6, id);
    for (int id : kCommandButtons) Resizer().AddControl(Child(id), 6, id);
}

void SubscrListExpand::OnInitialUpdate() {
    // Everything below is set up once; a later call returns after the base class's work.
    const bool first = !IsInitialised();
    ABaseFormView::OnInitialUpdate();
    if (!first)
        return;
    // Screen 0 holds the description, 1 and 2 the record, and 3 the holdings. Every control has to
    // be given a screen, or be marked as hidden or untouched.
    SetControlScreen(kBrowser, 0);
    // The pane's page tabs may take the form's first focus.
    if (auto* browser = dynamic_cast<ATabBrowser*>(Child(kBrowser)))
        browser->SetTabFocus(1);
    for (const Field& f : Fields()) {
        SetControlScreen(f.control, f.screen);
        if (f.label != 0)
            SetControlScreen(f.label, f.screen);
    }
    SetControlScreen(kVendorPicker, 1);
    // The picker button appears only in a mode that has a dialog; otherwise it is hidden on all
    // screens.
    SetControlScreen(kLocationPicker, PickerMode(location1Mode_) ? 1 : form_screen::kHidden);
    SetControlScreen(kSecondLocationPicker, PickerMode(location2Mode_) ? 1 : form_screen::kHidden);
    SetControlScreen(kStatisticPicker, statisticMode_ == "3" ? 2 : form_screen::kHidden);
    for (int id : {kUserPicker, kClaimsGroup, kClaimsYes, kClaimsNo, kClaimsIrregular}) SetControlScreen(id, 2);
    SetControlScreen(kHoldings, 3);
    for (int id : kHoldingsButtons) SetControlScreen(id, 3);
    // The tab control leaves these alone, because they serve two screens; OnTabSelected shows and
    // hides them itself.
    for (int id : kCommandButtons) SetControlScreen(id, form_screen::kUntouched);
    for (int id : {kClaim1, kClaim2, kClaim3, kClaim4})
        if (auto* e = dynamic_cast<VorlaEdit*>(Child(id)))
            e->SetEditMode(2);
    // The order number is the field whose ValueTaken notification OnCommand acts on, to fetch the
    // order's data.
    if (auto* order = dynamic_cast<AExpandEdit*>(Child(kOrderNumber)))
        order->SetEnterNotifies(true);
    for (const Field& f : Fields())
        if (f.position != kNone)
            SetControlPosition(f.control, f.position);
    SetControlPosition(kClaimsYes, 14);
    if (AScreenTabCtrl* tabs = ScreenTabs())
        tabs->SelectTab(FirstScreen());
    // The form starts blank and disabled. Begin enables it when a copy is to be shown or entered.
    ClearForm();
}

// --- Record and screen ---------------------------------------------------------------------------

void SubscrListExpand::ScreenToRecord() {
    C0131Record& r = CopyRecord();
    for (const Field& f : Fields()) {
        switch (f.kind) {
        case Kind::kDate:
            // If the date control is missing, the record keeps its old date.
            if (auto* d = dynamic_cast<ADateEdit*>(Child(f.control)))
                r.*f.number = d->GetDateNumber();
            break;
        case Kind::kCheck: r.*f.text = IsOn(f.control) ? "Y" : "N"; break;
        default:
            // The member pointer decides, not the kind: the holdings link is a list field but is
            // stored as a number, so "000001234" becomes 1234.
            if (f.number != nullptr)
                r.*f.number = LeadingNumber(TextOf(f.control), static_cast<std::size_t>(f.width));
            else
                r.*f.text = CutWhole(TextOf(f.control), static_cast<std::size_t>(f.width));
            break;
        }
    }
    // With none of the three buttons on, the record keeps the value it had.
    if (IsOn(kClaimsYes))
        r.claims = "Y";
    else if (IsOn(kClaimsNo))
        r.claims = "N";
    else if (IsOn(kClaimsIrregular))
        r.claims = "I";
}

// The reverse of ScreenToRecord. It overwrites every field, so input not yet taken into the record
// is lost.
void SubscrListExpand::RecordToScreen() {
    const C0131Record& r = CopyRecord();
    for (const Field& f : Fields()) {
        switch (f.kind) {
        case Kind::kDate:
            if (auto* d = dynamic_cast<ADateEdit*>(Child(f.control)))
                d->SetDateField(r.*f.number);
            break;
        case Kind::kCheck: SetOn(f.control, r.*f.text == "Y"); break;
        default:
            // A zero is shown as "0", not as an empty field.
            if (f.number != nullptr)
                SetTextOf(f.control, std::to_string(r.*f.number));
            else
                SetTextOf(f.control, r.*f.text);
            break;
        }
    }
    // All three are turned off first, so that exactly one is on at the end.
    for (int id : {kClaimsYes, kClaimsNo, kClaimsIrregular}) SetOn(id, false);
    // Any value other than "I" or "Y", a blank one included, is shown as No. A blank record
    // therefore comes back from the screen with "N".
    if (r.claims == "I")
        SetOn(kClaimsIrregular, true);
    else if (r.claims == "Y")
        SetOn(kClaimsYes, true);
    else
        SetOn(kClaimsNo, true);
}

// Depends on editMode_ and mode_, so both must be set before. The holdings link can be typed only
// while a copy is being added; an existing copy is linked on the holdings screen.
void SubscrListExpand::ApplyEnableRules() {
    if (auto* link = dynamic_cast<VorlaEdit*>(Child(kHolLink)))
        link->SetReadOnly(editMode_ != kAdding);
    // For an order's copy, the order number, vendor, delivery type and user are fixed, and so are
    // the buttons that would change them.
    const bool order = mode_ == SubscrList::kOrderMode;
    for (int id : {kOrderNumber, kVendorCode, kDeliveryType, kUserId})
        if (auto* e = dynamic_cast<VorlaEdit*>(Child(id)))
            e->SetReadOnly(order);
    for (int id : {kVendorPicker, kUserPicker, kDirectDelivery}) EnableChild(*this, id, !order);
    if (AScreenTabCtrl* tabs = ScreenTabs())
        tabs->SelectTab(tabs->GetCurSel() < 0 ? 0 : tabs->GetCurSel());
}

// Gives the code lists their filters: the sub-libraries depend on the library, order numbers and
// holdings on the document as well. It uses key_, so Begin must have run. The lists that depend on
// the sub-library are set by the last call.
void SubscrListExpand::SetExpandParameters() {
    const std::string library = Library();
    if (auto* sub = dynamic_cast<AExpandEdit*>(Child(kSubLibrary)))
        sub->SetExpandParams(nullptr, library.c_str());
    const std::string document = Digits9(key_.document);
    for (int id : {kOrderNumber, kHolLink})
        if (auto* e = dynamic_cast<AExpandEdit*>(Child(id)))
            e->SetExpandParams(document.c_str(), library.c_str());
    OnSubLibraryChanged();
}

// Item status, collection and, where they are code lists, the locations offer the codes of the
// entered sub-library. It reads the screen, not the record, so that it also follows input not yet
// saved.
void SubscrListExpand::OnSubLibraryChanged() {
    const std::string library = Library();
    const std::string subLibrary = WithoutSpaces(CutWhole(TextOf(kSubLibrary), 5));
    for (int id : {kItemStatus, kCollection})
        if (auto* e = dynamic_cast<AExpandEdit*>(Child(id)))
            e->SetExpandParams(subLibrary.c_str(), library.c_str());
    // In the other modes this field is a plain edit control and has no list to filter.
    if (location1Mode_ == "1")
        if (auto* e = dynamic_cast<AExpandEdit*>(Child(kLocation)))
            e->SetExpandParams(subLibrary.c_str(), library.c_str());
    if (location2Mode_ == "1")
        if (auto* e = dynamic_cast<AExpandEdit*>(Child(kSecondLocation)))
            e->SetExpandParams(subLibrary.c_str(), library.c_str());
}

// A failure is reported and empties the pages, but is not returned: the callers go on to show the
// record without a description.
void SubscrListExpand::ShowDescription(const SubscriptionCopyKey& key) {
    auto* browser = dynamic_cast<ATabBrowser*>(Child(kBrowser));
    auto& request = C0153Request::Instance();
    RequestResult out;
    HideBubbleMessage();
    BeginServerWait();
    request.Execute(out, Library(), key.document, key.sequence, key.subNumber);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        if (browser != nullptr)
            browser->ClearPages();
        return;
    }
    if (browser != nullptr)
        browser->SetHtmlText(request.Description());
}

// --- Show, add, duplicate, clear -----------------------------------------------------------------

bool SubscrListExpand::Begin(const SubscriptionCopyKey& key, int editMode) {
    // Common start of showing, adding and duplicating. key_ and editMode_ are set before the
    // check, as all later handlers work from them. Without a library or document the form is
    // cleared, which disables it again, and false tells the caller to stop.
    SetFormEnabled(1);
    key_ = key;
    editMode_ = editMode;
    if (Library().empty() || key_.document == 0) {
        ClearForm();
        return false;
    }
    return true;
}

// Returns 1 when the copy is shown and 0 when the form was cleared. The key is taken by value
// because OnCancel passes key_ itself, which Begin assigns.
int SubscrListExpand::ShowCopy(SubscriptionCopyKey key) {
    if (!Begin(key, kShowing))
        return 0;
    // The links stay off while the fields are filled, so that filling them does not count as a
    // change by the user; ArmButtonLinks turns them on once all is shown.
    SetButtonLinksEnabled(0);
    ShowModeText(1);
    RequestResult out;
    HideBubbleMessage();
    BeginServerWait();
    C0131Request::Instance().Get(out, Library(), key_.document, key_.sequence, key_.subNumber);
    EndServerWait();
    if (out.status != 0) {
        // Cleared before the message, so that the fields of the previous copy do not stand under
        // the new key.
        ClearForm();
        ShowRequestError(this, out, true);
        return 0;
    }
    if (AScreenTabCtrl* tabs = ScreenTabs()) {
        // The description and holdings tabs exist for a stored copy; EnterAddMode passes 0 for the
        // same two.
        tabs->SetTabParam(0, 1);
        tabs->SetTabParam(3, 1);
    }
    ApplyEnableRules();
    SetControlAltText(win::cmd::Ok, 1);
    SetExpandParameters();
    ShowDescription(key_);
    RecordToScreen();
    LoadHoldings();
    ArmButtonLinks();
    return 1;
}

// Common end of LoadDefaults and DuplicateCopy. The shared record must already hold the proposed
// values, since RecordToScreen shows them here.
void SubscrListExpand::EnterAddMode(int modeText) {
    if (AScreenTabCtrl* tabs = ScreenTabs()) {
        tabs->SetTabParam(0, 0);
        tabs->SetTabParam(3, 0);
    }
    ApplyEnableRules();
    SetControlAltText(win::cmd::Ok, 2);
    if (AScreenTabCtrl* tabs = ScreenTabs()) {
        // Saved so that OnCancel can return to the tab the user came from; it has to happen before
        // tab 1 is selected.
        tabs->SaveCurrentTab();
        tabs->SelectTab(1);
    }
    SetExpandParameters();
    RecordToScreen();
    ShowModeText(modeText);
    // A copy being entered has no holdings list of its own yet.
    holdingsLoaded_ = false;
    EnableChild(*this, kNewHol, false);
}

// Starts a new copy. The record is built in layers, each overriding the one before: the saved
// defaults, then the order's data in order mode, then the configured location type. Nothing is
// stored until OnSave. Returns 1 once the form is in add mode.
int SubscrListExpand::LoadDefaults(SubscriptionCopyKey key) {
    if (!Begin(key, kAdding))
        return 0;
    SetButtonLinksEnabled(1);
    if (HostedMode() == 0)
        if (AMDIMainFrame* frame = GetMainFrame())
            frame->ActivateViewPane(true, 1);
    C0131Record& r = CopyRecord();
    // Without a usable file the record is blank, which is a valid start, so the result is not
    // tested.
    ReadCopyDefaults(r, CopyDefaultsPath());
    // Set after the read, which replaces the whole record, the flag included.
    r.copyFlag = "L";
    if (mode_ == SubscrList::kOrderMode) {
        RequestResult out;
        HideBubbleMessage();
        BeginServerWait();
        C0131Request::Instance().GOCopy(out, Library(), key_.document, key_.orderNumber);
        EndServerWait();
        if (out.status != 0) {
            ClearForm();
            ShowRequestError(this, out, true);
            return 0;
        }
    }
    // Must follow the request, which could fill the location again. The location is emptied
    // because it belonged to the replaced type.
    if (!callNoType_.empty()) {
        r.locationType = callNoType_;
        r.location.clear();
    }
    EnterAddMode(2);
    return 1;
}

// Like LoadDefaults, but the record comes from an existing copy through GetDup. key_ keeps naming
// that source copy; OnSave uses only its document, because editMode_ is kAdding.
int SubscrListExpand::DuplicateCopy(SubscriptionCopyKey key) {
    if (!Begin(key, kAdding))
        return 0;
    SetButtonLinksEnabled(1);
    // Describes the source copy, as the new one has no description yet.
    ShowDescription(key_);
    RequestResult out;
    HideBubbleMessage();
    BeginServerWait();
    C0131Request::Instance().GetDup(out, Library(), key_.document, key_.sequence, key_.subNumber);
    EndServerWait();
    if (out.status != 0) {
        ClearForm();
        ShowRequestError(this, out, true);
        return 0;
    }
    // The configured type overrides the source copy's, just as it overrides the defaults in
    // LoadDefaults.
    if (!callNoType_.empty()) {
        CopyRecord().locationType = callNoType_;
        CopyRecord().location.clear();
    }
    if (HostedMode() == 0)
        if (AMDIMainFrame* frame = GetMainFrame())
            frame->ActivateViewPane(true, 1);
    EnterAddMode(3);
    return 1;
}

// Empties the screen and the shared records behind it, then disables the form. The next Begin
// enables it again.
void SubscrListExpand::ClearForm() {
    if (auto* browser = dynamic_cast<ATabBrowser*>(Child(kBrowser)))
        browser->ClearPages();
    if (auto* holdings = dynamic_cast<AListBox*>(Child(kHoldings)))
        holdings->FreeLines();
    holdingsLoaded_ = false;
    BlankRecord(C0153Request::Instance().GetRecord());
    // The record goes too, so that nothing of the previous copy remains to be sent; RecordToScreen
    // then blanks the fields from it.
    BlankCopyRecord(CopyRecord());
    RecordToScreen();
    ShowModeText(0);
    SetFormEnabled(0);
}

// --- Save, create, refresh, cancel, defaults -----------------------------------------------------

bool SubscrListExpand::Store(const std::function<void(RequestResult&)>& send) {
    // Sends one storing request by the road and returns true only if it was done. The caller must
    // have run ScreenToRecord. A refusal is only noted in the callback and handled at the end.
    bool refused = false;
    RequestResult refusal;
    const Outcome outcome = road_.Run(
        this, send, [this] { RecordToScreen(); },
        [&](const RequestResult& out) {
            refused = true;
            refusal = out;
        });
    // The record as the server returned it, whatever the outcome.
    RecordToScreen();
    // After RecordToScreen, so that the cursor goes to the refused field once the fields have been
    // rewritten.
    if (refused)
        GoPosition(refusal.errorNumber, refusal.errorText);
    return outcome == Outcome::kDone;
}

// A form without a linked list does nothing here; its own contents stay as they are.
void SubscrListExpand::HandBackAt(long sequence, long subNumber) {
    if (list_ != nullptr)
        list_->RefreshAfterEdit(sequence, subNumber);
}

void SubscrListExpand::OnSave() {
    // The second condition keeps a repeated click from sending the copy again while a request is
    // under way.
    if (!ControlUsable(*this, win::cmd::Ok) || road_.Running())
        return;
    HideBubbleMessage();
    ScreenToRecord();
    // The library, key and mode are those at the moment of the click, whatever happens to the
    // members while the road runs.
    const std::string library = Library();
    const SubscriptionCopyKey key = key_;
    const int editMode = editMode_;
    const bool done = Store([&](RequestResult& out) {
        // A copy that was shown is replaced under its full key. A new one is sent with the
        // document only, as it has no sequence of its own yet.
        if (editMode == kShowing)
            C0131Request::Instance().Replace(out, library, key.document, key.sequence, key.subNumber);
        else
            C0131Request::Instance().New(out, library, key.document);
    });
    // The numbers come from the returned record, not from `key`, which does not name the new copy
    // after New. The list then stands on the stored copy.
    if (done)
        HandBackAt(CopyRecord().copySequence, CopyRecord().copySubNumber);
}

// Stores the screen as another copy while one is being shown. The sequence is sent, but no
// sub-number. OnTabSelected disables the button in add mode, where OnSave does the creating.
void SubscrListExpand::OnCreateNew() {
    if (!ControlUsable(*this, kCreateNew) || road_.Running())
        return;
    HideBubbleMessage();
    ScreenToRecord();
    const std::string library = Library();
    const SubscriptionCopyKey key = key_;
    if (Store([&](RequestResult& out) { C0131Request::Instance().Create(out, library, key.document, key.sequence); }))
        HandBackAt(CopyRecord().copySequence, CopyRecord().copySubNumber);
}

// Sends the screen's values through Correct and shows the record that comes back, even after an
// error. Unlike OnSave it does not hand back to the list.
void SubscrListExpand::OnRefresh() {
    if (!ControlUsable(*this, kRefresh))
        return;
    HideBubbleMessage();
    ScreenToRecord();
    RequestResult out;
    BeginServerWait();
    C0131Request::Instance().Correct(out, Library(), key_.document, key_.sequence, key_.subNumber);
    EndServerWait();
    RecordToScreen();
    // Status 20 is a refusal that names a field, so the cursor goes there; other errors get a
    // message.
    if (out.status == 20)
        GoPosition(out.errorNumber, out.errorText);
    else if (out.status != 0)
        ShowRequestError(this, out, true);
}

void SubscrListExpand::OnCancel() {
    if (!ControlUsable(*this, win::cmd::Cancel))
        return;
    // For a shown copy, cancelling means reading it again from the server, which drops the typed
    // values, and staying in the form.
    if (editMode_ == kShowing) {
        ShowCopy(key_);
        if (HostedMode() == 0)
            if (AMDIMainFrame* frame = GetMainFrame())
                frame->ActivateViewPane(true, 1);
        return;
    }
    // The negative sequence tells the list that nothing was stored: it becomes usable again and
    // shows its selected copy here. The tab saved by EnterAddMode is restored after that, since
    // showing the copy switches its tabs on again.
    HandBackAt(-1, -1);
    if (AScreenTabCtrl* tabs = ScreenTabs())
        tabs->RestoreTab();
}

void SubscrListExpand::SaveDefaults() {
    if (!ControlUsable(*this, kDefault))
        return;
    const std::filesystem::path path = CopyDefaultsPath();
    // Done before the question, so the shared record holds the screen's values even if the user
    // declines.
    ScreenToRecord();
    if (ShowMessage(this, "SaveDefConfirmation", "") != 1)
        return;
    // Without a path nothing can be opened, so the user gets the same message as for a failed
    // opening.
    if (path.empty()) {
        ShowMessage(this, "SaveDefCanNotOpenFile", "s", {path.string()});
        return;
    }
    const requests::SavedRecordStatus status = StoreCopyDefaults(CopyRecord(), path);
    if (status == requests::SavedRecordStatus::OpenFailed)
        ShowMessage(this, "SaveDefCanNotOpenFile", "s", {path.string()});
    else if (status != requests::SavedRecordStatus::Ok)
        ShowMessage(this, "SaveDefCanNotWriteFile", "s", {path.string()});
}

// --- Order number, pickers -----------------------------------------------------------------------

void SubscrListExpand::OnOrderNumberEntered() {
    // An empty or blank order number asks for nothing and leaves the other fields alone.
    if (WithoutSpaces(TextOf(kOrderNumber)).empty())
        return;
    C0131Record& r = CopyRecord();
    // Moves the order's six fields, from the screen to the record with true and back with false.
    // Only these are touched, so that input in the other fields survives the request.
    auto take = [&](C0131Record& to, bool fromScreen) {
        if (fromScreen) {
            if (auto* d = dynamic_cast<ADateEdit*>(Child(kFromDate)))
                to.fromDate = d->GetDateNumber();
            if (auto* d = dynamic_cast<ADateEdit*>(Child(kToDate)))
                to.toDate = d->GetDateNumber();
            to.vendorCode = CutWhole(TextOf(kVendorCode), 20);
            to.orderNumber = CutWhole(TextOf(kOrderNumber), 30);
            to.vendorOrderNumber = CutWhole(TextOf(kVendorOrderNumber), 30);
            to.deliveryType = CutWhole(TextOf(kDeliveryType), 2);
            return;
        }
        if (auto* d = dynamic_cast<ADateEdit*>(Child(kFromDate)))
            d->SetDateField(to.fromDate);
        if (auto* d = dynamic_cast<ADateEdit*>(Child(kToDate)))
            d->SetDateField(to.toDate);
        SetTextOf(kVendorCode, to.vendorCode);
        SetTextOf(kOrderNumber, to.orderNumber);
        SetTextOf(kVendorOrderNumber, to.vendorOrderNumber);
        SetTextOf(kDeliveryType, to.deliveryType);
    };
    // The request gets the entered order number from the record, so the screen must be taken over
    // first.
    take(r, true);
    RequestResult out;
    HideBubbleMessage();
    BeginServerWait();
    C0131Request::Instance().GOCopyV(out, Library(), key_.document, r.orderNumber);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        // The fields stay as typed; the record is not shown after a failure.
        return;
    }
    take(r, false);
}

void SubscrListExpand::SetPicked(int id, const std::string& text) {
    SetTextOf(id, text);
    // As if typed: the form's change handling runs (it enables Update and Cancel).
    Send(win::msg::ValueChanged, static_cast<win::WParam>(id), 0);
}

void SubscrListExpand::OnVendorPicker() {
    if (!ControlUsable(*this, kVendorPicker))
        return;
    std::string code, name;
    if (RunVendorListDlg(this, Library(), 0, 0, &code, &name, 2, {}) != 1)
        return;
    // Shown before the vendor's data is fetched, so the chosen code stays even if that request
    // fails.
    SetTextOf(kVendorCode, code);
    auto& vendor = C0132Request::Instance();
    RequestResult out;
    HideBubbleMessage();
    BeginServerWait();
    vendor.Execute(out, Library(), code);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    // The vendor's claim interval and delivery type replace whatever the fields held.
    SetPicked(kClaim1, std::to_string(vendor.ClaimInterval()));
    SetPicked(kDeliveryType, vendor.DeliveryType());
}

void SubscrListExpand::OnUserPicker() {
    if (!ControlUsable(*this, kUserPicker))
        return;
    std::string id, barcode, name, fourth;
    // The dialog returns four values, of which only the id is used; any result but 1 leaves the
    // field unchanged.
    if (RunUserListDlg(this, Library(), 1, 0, 0, 0, &id, &barcode, &name, &fourth, nullptr, nullptr, nullptr, 0) == 1)
        SetPicked(kUserId, id);
}

// The number, 1 or 2, picks the button, mode, field and type field; the mode then picks the
// dialog. A cancelled dialog leaves the field as it is.
void SubscrListExpand::OnLocationPicker(int number) {
    const int button = number == 1 ? kLocationPicker : kSecondLocationPicker;
    if (!ControlUsable(*this, button))
        return;
    const std::string& mode = number == 1 ? location1Mode_ : location2Mode_;
    const int edit = number == 1 ? kLocation : kSecondLocation;
    const int typeEdit = number == 1 ? kLocationType : kSecondLocationType;
    std::string location;
    if (mode == "3") {
        // The special location's two code lists take the sub-library as their filter.
        SpecialLocationDialog dialog(this, Library(), CutWhole(TextOf(kSubLibrary), 5), location);
        // Cut to 80, the width of both location fields in the table.
        if (dialog.DoModal() == win::cmd::Ok)
            SetPicked(edit, CutWhole(location, 80));
    } else if (mode == "4") {
        std::string barcode;
        if (RunLocationListDlg(this, Library(), number == 1 ? '1' : '2', WithoutSpaces(TextOf(edit)),
                               TextOf(typeEdit), &location, &barcode) == 1)
            SetPicked(edit, location);
    } else if (mode == "5") {
        // The dialog starts from the current text and changes it in place. It is a registered
        // function that may be absent, and then the button does nothing.
        location = TextOf(edit);
        const auto& form852 = SerialDialogs().form852;
        if (form852 && form852(this, Library(), TextOf(kSubLibrary), number == 1 ? '1' : '2', TextOf(typeEdit), location))
            SetPicked(edit, location);
    }
}

void SubscrListExpand::OnStatisticPicker() {
    if (!ControlUsable(*this, kStatisticPicker) || statisticMode_ != "3")
        return;
    // Cut to 10, the field's width, and changed in place by the registered picker if there is one.
    std::string statistic = CutWhole(TextOf(kStatistic), 10);
    const auto& picker = SerialDialogs().statistic;
    if (picker && picker(this, Library(), statistic))
        SetPicked(kStatistic, statistic);
}

// --- Holdings ------------------------------------------------------------------------------------

void SubscrListExpand::LoadHoldings() {
    // Both are reset before the request, so that after a failure OnNewHol cannot use the library
    // and record of another copy's list.
    holdingsLoaded_ = false;
    EnableChild(*this, kNewHol, false);
    RequestResult out;
    HideBubbleMessage();
    BeginServerWait();
    C0341Request::Instance().Execute(out, Library(), key_.document, key_.sequence, key_.subNumber);
    EndServerWait();
    if (out.status != 0) {
        Holdings().FreeLines();
        // With the lines gone this turns off the buttons that work on them.
        OnHoldingsSelChange();
        ShowRequestError(this, out, true);
        return;
    }
    FillHoldings();
}

// Precondition: the last C0341Request succeeded. The old lines are freed first, as the new ones
// are appended.
void SubscrListExpand::FillHoldings() {
    AListBox& list = Holdings();
    list.FreeLines();
    const HoldingsLinkList& holdings = C0341Request::Instance().List();
    if (holdings.entries.HasHeading())
        list.SetHeaderFormat(holdings.entries.Heading());
    for (const std::string& line : holdings.entries.Texts()) list.AddLine(line);
    const long select = holdings.LineToSelect();
    // LineToSelect counts from 1 and the list from 0: with five lines, 3 selects index 2, while 0
    // or 7 is out of range and selects the first line.
    if (list.LineCount() > 0)
        list.SetCurSel(select > 0 && select <= list.LineCount() ? static_cast<int>(select - 1) : 0);
    // NewHol takes the library and record this copy's own list named.
    holdingsLoaded_ = true;
    // A copy still being added has no stored key to which new holdings could belong.
    EnableChild(*this, kNewHol, editMode_ == kShowing);
    OnHoldingsSelChange();
}

// The buttons depend on there being lines, not on a selection; OnEditHol and OnLinkHol check the
// selected line themselves.
void SubscrListExpand::OnHoldingsSelChange() {
    auto* list = dynamic_cast<AListBox*>(Child(kHoldings));
    const bool lines = list != nullptr && list->LineCount() > 0;
    for (int id : {kEditHol, kLinkHol, kUnlinkHol}) EnableChild(*this, id, lines);
}

namespace {
// The holdings library (5) and record number (9) a holdings line begins with.
bool HoldingsOfLine(AListBox& list, std::string& library, long& record) {
    const int index = list.GetCurSel();
    if (index < 0 || index >= list.LineCount())
        return false;
    const std::string text = search::LineKeyText(list, index);
    // Five characters of library and nine of record number: "ABC50000012345" gives library "ABC50"
    // and record 12345. A shorter line has no complete key.
    if (text.size() < 14)
        return false;
    library = search::KeyText(text, 0, 5);
    record = search::KeyNumber(text, 5, 9);
    // The outputs are filled even when this is false, so callers must test the result before using
    // them.
    return !library.empty() && record > 0;
}
}  // namespace

void SubscrListExpand::OnEditHol() {
    if (!ControlUsable(*this, kEditHol))
        return;
    std::string library;
    long record = 0;
    // Hands the record over for editing elsewhere; a line without a usable key does nothing.
    if (HoldingsOfLine(Holdings(), library, record))
        PushRecordToCatalog(this, library, record, false);
}

void SubscrListExpand::OnNewHol() {
    // holdingsLoaded_ is checked besides the button, since the request needs the library and
    // record number that this copy's list delivered.
    if (!ControlUsable(*this, kNewHol) || !holdingsLoaded_ || road_.Running())
        return;
    const HoldingsLinkList& holdings = C0341Request::Instance().List();
    const std::string library = Library();
    const SubscriptionCopyKey key = key_;
    // Copied, because `holdings` refers to the shared request, which LoadHoldings fills anew while
    // the road or the code below still needs the values.
    const std::string holdingsLibrary = holdings.library;
    const long holdingsRecord = holdings.recordNumber;
    HideBubbleMessage();
    const Outcome outcome = road_.Run(
        this,
        [&](RequestResult& out) {
            C0330Request::Instance().Execute(out, library, key.document, key.sequence, key.subNumber,
                                             holdingsLibrary, holdingsRecord);
        },
        [this] { LoadHoldings(); });
    if (outcome != Outcome::kDone)
        return;
    LoadHoldings();
    // The list is reread and stands on the same copy, so that both views show the new state.
    HandBackAt(key.sequence, key.subNumber);
}

// Links the copy to the selected holdings record. Of the line only the record number is sent; the
// library read with it serves to check that the line has a complete key.
void SubscrListExpand::OnLinkHol() {
    if (!ControlUsable(*this, kLinkHol) || road_.Running())
        return;
    std::string holdingsLibrary;
    long record = 0;
    if (!HoldingsOfLine(Holdings(), holdingsLibrary, record))
        return;
    const std::string library = Library();
    const SubscriptionCopyKey key = key_;
    HideBubbleMessage();
    const Outcome outcome = road_.Run(
        this,
        [&](RequestResult& out) {
            C0331Request::Instance().Execute(out, library, key.document, key.sequence, key.subNumber, record);
        },
        [&] { HandBackAt(key.sequence, key.subNumber); });
    if (outcome == Outcome::kDone)
        HandBackAt(key.sequence, key.subNumber);
}

// Needs no selected line, because the copy's key alone says which link is to go.
void SubscrListExpand::OnUnlinkHol() {
    if (!ControlUsable(*this, kUnlinkHol) || road_.Running())
        return;
    const std::string library = Library();
    const SubscriptionCopyKey key = key_;
    HideBubbleMessage();
    const Outcome outcome = road_.Run(
        this,
        [&](RequestResult& out) {
            C0333Request::Instance().Execute(out, library, key.document, key.sequence, key.subNumber);
        },
        [&] { HandBackAt(key.sequence, key.subNumber); });
    if (outcome == Outcome::kDone)
        HandBackAt(key.sequence, key.subNumber);
}

// --- Messages ------------------------------------------------------------------------------------

win::LResult SubscrListExpand::OnTabSelected(win::WParam tab, win::LParam) {
    const int index = static_cast<int>(tab);
    // No tab is selected, so the buttons stay as they are.
    if (index == -1)
        return 0;
    // Only screens 1 and 2 show the record, so saving and its companions are offered there and
    // hidden on the description and holdings.
    const bool record = index == 1 || index == 2;
    for (int id : kCommandButtons)
        if (win::Window* w = Child(id))
            w->Show(record);
    if (record) {
        // Decided anew at each switch, because editMode_ may have changed since. While adding,
        // OnSave is the way to store.
        EnableChild(*this, kCreateNew, editMode_ != kAdding);
        SyncButtonLink(index);
    }
    return 1;
}

// Buttons, list selection and the entered order number are dealt with here and return true. An
// edit change is the exception: it goes on to the base class as well.
bool SubscrListExpand::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (code == win::notify::Clicked) {
        switch (id) {
        case win::cmd::Ok: OnSave(); return true;
        case kCreateNew: OnCreateNew(); return true;
        case kDefault: SaveDefaults(); return true;
        case kRefresh: OnRefresh(); return true;
        case win::cmd::Cancel: OnCancel(); return true;
        case kVendorPicker: OnVendorPicker(); return true;
        case kUserPicker: OnUserPicker(); return true;
        case kLocationPicker: OnLocationPicker(1); return true;
        case kSecondLocationPicker: OnLocationPicker(2); return true;
        case kStatisticPicker: OnStatisticPicker(); return true;
        case kEditHol: OnEditHol(); return true;
        case kNewHol: OnNewHol(); return true;
        case kLinkHol: OnLinkHol(); return true;
        case kUnlinkHol: OnUnlinkHol(); return true;
        default: break;
        }
    }
    if (id == kOrderNumber && code == win::notify::ValueTaken) {
        OnOrderNumberEntered();
        return true;
    }
    if (id == kHoldings && code == win::notify::ListSelChange) {
        OnHoldingsSelChange();
        return true;
    }
    if (code == win::notify::EditChange) {
        // There is no return here, so that the base class also sees the change. Each of the listed
        // fields refreshes the filters of the code lists; a repeated refresh with the same
        // sub-library sets the same values again.
        switch (id) {
        case kSubLibrary:
        case kFromDate:
        case kToDate:
        case kItemStatus:
        case kVendorCode: OnSubLibraryChanged(); break;
        default: break;
        }
    }
    return ABaseFormView::OnCommand(id, code, control, result);
}

}  // namespace vorla::murek
