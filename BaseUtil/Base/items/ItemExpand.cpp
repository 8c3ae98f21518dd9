/*
 * Runs the form for one catalogue item: show, create, duplicate, bind, add several, and manage its
 * holdings links. One field table drives the whole round trip: it registers the controls, puts
 * them on their screens, fills them from the shared C0138 record and collects them back. ShowItem,
 * NewItem, DuplicateItem and BindItems first pass their key through Start, then fill the record,
 * show it and set mode_, which later decides the request OnUpdate sends. Server calls follow one
 * pattern: begin wait, execute, end wait, test the status; status 20 leads to a field by its
 * position id. The request objects are shared instances, so an answer replaces the record the next
 * step reads, and the order of collecting, sending and showing matters.
 */
#include "items/ItemExpand.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "ItemTemplates.h"
#include "acquisitions/ChangingRequests.h"
#include "acquisitions/OrderIndex.h"
#include "acquisitions/requests/HoldingsLinkRequests.h"
#include "core/BusyIndicator.h"
#include "core/ClientPush.h"
#include "core/ClientSettings.h"
#include "core/SessionValues.h"
#include "core/TextTable.h"
#include "devices/RfidMediaReader.h"
#include "forms/ADateEdit.h"
#include "forms/AExpandEdit.h"
#include "forms/AListBox.h"
#include "forms/AScreenTabCtrl.h"
#include "forms/ATabBrowser.h"
#include "forms/BubbleMsg.h"
#include "forms/PromptDialogs.h"
#include "forms/ValueDisplays.h"
#include "forms/VorlaEdit.h"
#include "forms/fields/TextConversions.h"
#include "items/ItemDialogs.h"
#include "items/ItemFieldReactions.h"
#include "picklists/LocationListDlg.h"
#include "platform/win/Controls.h"
#include "platform/win/Keys.h"
#include "platform/win/Template.h"
#include "requests/ItemHistoryServices.h"
#include "requests/ItemRecordService.h"
#include "requests/SavedRecord.h"
#include "requests/SessionServices.h"
#include "search/ServerListRoad.h"
#include "shell/AMDIMainFrame.h"

namespace vorla::murek {

namespace win = vorla::win;
using requests::C0138Record;
using requests::C0138Request;
using requests::RequestResult;
using search::ControlUsable;
using search::EnableChild;
using R = C0138Record;
using item_fields::Digits9;
using item_fields::LeadingNumber;

namespace {

constexpr int kCodeEditTemplate = 1011;

// The kind decides how a control is created, filled and collected. kNumberList shows a number as
// text and reads it back as a number; kDateDisplay and kTwin are filled but not collected. A new
// kind needs a look at the constructor, ShowItemRecord and CollectItemRecord, where the default
// branch treats it as text.
enum class Kind { kEdit, kList, kNumberList, kDateEdit, kDateDisplay, kCheck, kTwin };

// One control of the item form: its label, screen, how it shows, the record field it
// shows (and collects), its width, its code list and the server's position id.
struct Field {
    int control;
    int label;
    int screen;
    Kind kind;
    // Of `text`, `number` and `enumeration` a row fills exactly one, which the three builders
    // below see to. The loops test `enumeration` first and then `text` for null; the date and
    // number kinds use `number` without a test, so such a kind must come from Number().
    std::string R::*text;
    long R::*number;
    // Subscript into the record's enumeration array, not a server position: 0 to 11 are the twelve
    // levels shown here and 12 is the extra one on screen 4.
    int enumeration;  // index into the enumeration array, -1 none
    int width;
    const char* list;
    int position;
};

constexpr int kNoPosition = -1;

constexpr Field Text(int control, int label, int screen, Kind kind, std::string R::*m, int width, const char* list,
                     int position) {
    return {control, label, screen, kind, m, nullptr, -1, width, list, position};
}
constexpr Field Number(int control, int label, int screen, Kind kind, long R::*m, int width, const char* list,
                       int position) {
    return {control, label, screen, kind, nullptr, m, -1, width, list, position};
}
// Without a list name these controls become plain edits, also when the kind is kTwin.
constexpr Field Enum(int control, int label, int screen, int index, int width, int position, Kind kind = Kind::kEdit) {
    return {control, label, screen, kind, nullptr, nullptr, index, width, nullptr, position};
}

// In registration order: the first control registered with a position id is the one a
// field error goes to.
const std::vector<Field>& Fields() {
    // Built once at the first call and then shared by reference. The same order serves creation,
    // screens, filling and collecting, so moving a row can change which control a shared position
    // id leads to.
    static const std::vector<Field> fields = {
        Text(6970, 6925, 1, Kind::kEdit, &R::barcode, 30, nullptr, 4),
        Text(6968, 6923, 1, Kind::kList, &R::subLibrary, 5, "SUB-LIBRARY", 7),
        Text(6972, 6927, 1, Kind::kList, &R::collection, 5, "ITEM-COLLECTION", 11),
        Text(6878, 6941, 1, Kind::kEdit, &R::copy, 5, nullptr, 3),
        Text(6971, 6885, 1, Kind::kList, &R::material, 5, "ITEM-MATERIAL", 8),
        Number(6966, 6919, 1, Kind::kNumberList, &R::holdingsLink, 9, "HOL-LINK", 2),
        Text(6967, 6922, 1, Kind::kList, &R::link85xType, 1, "SERIAL-ITEM-85X-TYPE", kNoPosition),
        Number(6930, 0, 1, Kind::kNumberList, &R::link85x, 9, "SERIAL-ITEM-85X-LINK", kNoPosition),
        Text(6921, 6918, 1, Kind::kList, &R::locationType, 1, "ITEM-LOCATION-TYPE", 32),
        Text(6973, 0, 1, Kind::kList, &R::location, 80, "ITEM-LOCATION", 12),
        Text(6920, 6932, 1, Kind::kList, &R::secondLocationType, 1, "ITEM-LOCATION-TYPE", 33),
        Text(6926, 0, 1, Kind::kList, &R::secondLocation, 80, "ITEM-LOCATION-2", 34),
        Enum(6947, 6934, 1, 0, 20, 24),
        Enum(6874, 6935, 1, 1, 20, 25),
        Text(6974, 6929, 1, Kind::kList, &R::description, 200, "ITEM-DESCRIPTION", 13),
        Text(6969, 6924, 1, Kind::kList, &R::itemStatus, 2, "ITEM-STATUS", 10),
        Text(6876, 6887, 1, Kind::kList, &R::processStatus, 2, "ITEM-PROCESS_STATUS", 36),
        Text(6882, 0, 1, Kind::kCheck, &R::tempLocation, 1, nullptr, 38),
        Text(6944, 6888, 2, Kind::kEdit, &R::opacNote, 200, nullptr, 14),
        Text(6884, 6933, 2, Kind::kEdit, &R::circulationNote, 200, nullptr, 31),
        Text(6945, 6889, 2, Kind::kEdit, &R::internalNote, 200, nullptr, 15),
        Text(6950, 6938, 2, Kind::kList, &R::orderNumber, 30, "ORDER-NUMBER", 16),
        Text(6959, 6958, 2, Kind::kEdit, &R::invoiceKey, 40, nullptr, 49),
        Text(6946, 6890, 2, Kind::kEdit, &R::invoiceNote, 200, nullptr, 50),
        Text(6951, 6939, 2, Kind::kList, &R::inventoryNumber, 20, "INVENTORY-NUMBER", 17),
        Number(6915, 6965, 2, Kind::kDateEdit, &R::inventoryDate, 8, nullptr, 31),
        Number(6957, 6056, 2, Kind::kDateEdit, &R::lastInventoryReportDate, 8, nullptr, 50),
        Text(6952, 6940, 2, Kind::kEdit, &R::price, 10, nullptr, 18),
        Text(6886, 6891, 2, Kind::kEdit, &R::statistic, 10, nullptr, 35),
        Text(6883, 6892, 2, Kind::kList, &R::depository, 5, "ITEM-DEPOSITORY-ID", 51),
        Number(6942, 6916, 2, Kind::kDateDisplay, &R::openDate, 8, nullptr, 0),
        Number(6943, 6917, 2, Kind::kDateDisplay, &R::updateDate, 8, nullptr, 1),
        Number(6893, 6894, 3, Kind::kNumberList, &R::copySequence, 5, "Z16-COPY-SEQUENCE", 20),
        Text(6949, 6937, 3, Kind::kEdit, &R::pages, 30, nullptr, 27),
        Text(6898, 6899, 3, Kind::kTwin, &R::description, 200, "ITEM-DESCRIPTION", 37),
        Number(6962, 6895, 3, Kind::kDateEdit, &R::issueDate, 8, nullptr, 28),
        Number(6963, 6896, 3, Kind::kDateEdit, &R::expectedArrivalDate, 8, nullptr, 29),
        Number(6964, 6897, 3, Kind::kDateEdit, &R::arrivalDate, 8, nullptr, 30),
        Text(6900, 6901, 3, Kind::kList, &R::gapIndicator, 1, "ITEM-GAP-INDICATOR", 52),
        // Chronology M and the supplement before the twins that share their positions:
        // a field error goes to the field the server names, not to a copy never sent.
        Enum(6910, 6911, 4, 12, 20, 47),
        Text(6912, 6913, 4, Kind::kEdit, &R::suppIndex, 30, nullptr, 48),
        Enum(6909, 6903, 4, 0, 20, 47, Kind::kTwin),
        Enum(6594, 6981, 4, 1, 20, 48, Kind::kTwin),
        Enum(6948, 6936, 4, 2, 20, 23),
        Enum(6902, 6982, 4, 3, 20, 26),
        Enum(6904, 6914, 4, 4, 20, 39),
        Enum(6986, 6983, 4, 5, 20, 40),
        Enum(6985, 6975, 4, 6, 20, 41),
        Enum(6984, 6979, 4, 7, 20, 42),
        Enum(6976, 6980, 4, 8, 20, 43),
        Enum(6977, 6907, 4, 9, 20, 44),
        Enum(6978, 6906, 4, 10, 20, 45),
        Enum(6905, 6908, 4, 11, 20, 46),
    };
    return fields;
}

// These buttons are registered for every screen, yet OnScreenSwitched hides them outside screens 1
// to 4. The holdings buttons below belong to screen 5 alone.
constexpr int kRecordButtons[] = {ItemExpand::kUpdate,  ItemExpand::kAddMultiple,   ItemExpand::kSaveDefaults,
                                  ItemExpand::kRefresh, ItemExpand::kGetSubDefault, ItemExpand::kCancel};
constexpr int kHoldingsButtons[] = {ItemExpand::kEditHol, ItemExpand::kNewHol, ItemExpand::kLinkHol,
                                    ItemExpand::kUnlinkHol};

bool IsYesIgnoringCase(const std::string& value) { return value == "Y" || value == "y"; }

// A hosted form has no pane of the main frame to bring forward, so nothing happens there, nor when
// there is no main frame.
void ActivatePane(ABaseFormView& form, int pane) {
    if (form.HostedMode() != 0)
        return;
    if (AMDIMainFrame* frame = GetMainFrame())
        frame->ActivateViewPane(true, pane);
}

}  // namespace

// --- The record and its defaults file ------------------------------------------------------------

void BlankItemRecord(C0138Record& record) {
    // Starts from blanks with the service code in front and lets Unpack derive the fields from
    // them, so no value of the previous item survives. The closing Pack writes those fields back,
    // which keeps image and fields in step.
    std::string image(static_cast<std::size_t>(C0138Record::kWireLength), ' ');
    image.replace(0, C0138Record::kServiceCode.size(), C0138Record::kServiceCode);
    record.SetImage(image);
    record.Unpack();
    record.Pack();
}

// The record is blanked before the file is looked at, so when the file is missing or too short the
// caller still holds a usable empty record and may go on with it, as NewItem does.
ItemDefaultsRead ReadItemDefaults(C0138Record& record, const std::filesystem::path& path) {
    BlankItemRecord(record);
    const auto wanted = static_cast<std::size_t>(C0138Record::kWireLength);
    std::string bytes;
    switch (requests::ReadRecordImagePrefix(path, wanted, bytes)) {
        case requests::SavedRecordStatus::Ok:
            break;
        case requests::SavedRecordStatus::WrongLength:
            return ItemDefaultsRead::kTooShort;
        default:
            return ItemDefaultsRead::kMissing;
    }
    record.Pack();
    std::string image = record.Image();
    // The first 10 characters stay those of the blank record, which begins with the service code;
    // from offset 10 on the file's bytes go to the same offsets. A file can therefore not change
    // the head of the image.
    image.replace(10, wanted - 10, bytes, 10, wanted - 10);
    record.SetImage(image);
    record.Unpack();
    // The numbers of the file's counted list cannot name more than the record holds.
    if (record.listCount < 0 || record.listCount > static_cast<long>(C0138Record::kMaxBindItems))
        record.listCount = 0;
    return ItemDefaultsRead::kTaken;
}

namespace {

requests::SavedRecordStatus StoreItemDefaults(C0138Record& record, const std::filesystem::path& path) {
    // A profile's program folder may not have its "tab" folder yet.
    std::error_code ignored;
    // create_directory makes a single level, and its error is dropped on purpose: the status of
    // the save that follows is what the caller gets to see.
    if (path.has_parent_path() && !std::filesystem::exists(path.parent_path(), ignored))
        std::filesystem::create_directory(path.parent_path(), ignored);
    return requests::SaveRecordImage(record, path);
}

}  // namespace

// Reduces the outcome to yes or no. SaveDefaults calls StoreItemDefaults itself because it tells a
// file that cannot be opened from one that cannot be written.
bool WriteItemDefaults(C0138Record& record, const std::filesystem::path& path) {
    return StoreItemDefaults(record, path) == requests::SavedRecordStatus::Ok;
}

// --- ItemExpand ----------------------------------------------------------------------------------

void RegisterItemTemplates() {
    // The static local runs the lambda at the first call and not again, so the template source is
    // added once however many forms are built.
    static const bool done = [] {
        win::Templates().AddSource("murek item forms", vorla::templates::ItemTemplates());
        return true;
    }();
    (void)done;
}

// The comma expression registers the templates while the base class's arguments are evaluated,
// that is before the base constructor receives the template number. A call in the body would come
// after it.
ItemExpand::ItemExpand() : ABaseFormView("ItemExpand", (RegisterItemTemplates(), kTemplate)) {
    AddTabCtrl(kTabs, 6);
    AddTabBrowser(kBrowser);
    AddListBox(kHoldings, false, true);
    for (int id : kHoldingsButtons) AddButton(id);
    rfid_ = std::make_unique<devices::RfidMediaReader>();
    // Created before the field loop because the location and statistic modes are asked from it,
    // and those modes decide which kind of control the loop makes.
    fields_ = std::make_unique<ItemFieldReactions>(*this);
    location1Mode_ = fields_->LocationMode(1);
    location2Mode_ = fields_->LocationMode(2);
    statisticMode_ = fields_->StatisticMode();
    for (const Field& f : Fields()) {
        // A twin is a list only if its row names one: the second description gets a code list, the
        // enumeration twins on screen 4 stay plain edits.
        const bool list = f.kind == Kind::kList || f.kind == Kind::kNumberList ||
                          (f.kind == Kind::kTwin && f.list != nullptr);
        // The call numbers are lists only in location mode 1; the statistic in mode 2.
        bool asList = list;
        if (f.control == kLocation)
            asList = location1Mode_ == "1";
        if (f.control == kSecondLocation)
            asList = location2Mode_ == "1";
        // The table holds the statistic as an edit without a list name. In mode 2 it becomes a
        // list here, and the call below supplies "ITEM-STATISTIC" because the row's own list
        // pointer is null.
        if (f.control == kStatistic)
            asList = statisticMode_ == "2";
        switch (f.kind) {
        case Kind::kDateEdit: AddDateEdit(f.control); break;
        case Kind::kDateDisplay: AddDateDisplay(f.control); break;
        case Kind::kCheck: AddCheckBox(f.control); break;
        default:
            if (asList)
                AddExpandEdit(f.control, f.width, kCodeEditTemplate, "", f.control == kStatistic ? "ITEM-STATISTIC" : f.list,
                              "");
            else
                AddEdit(f.control, f.width);
            break;
        }
        if (f.label != 0)
            AddStatic(f.label);
        if (f.position != kNoPosition)
            SetControlPosition(f.control, f.position);
    }
    for (int id : {kLocationButton1, kLocationButton2, kLocationList1, kLocationList2, kOrderButton, kInvoiceButton,
                   kStatisticButton})
        AddBitmapButton(id);
    for (int id : kRecordButtons) AddButton(id);
    // Links Update and Cancel to the record screens. OnScreenSwitched brings the pair up to date
    // for the same four screens, and HasPendingChanges reads their state.
    for (int screen : {1, 2, 3, 4}) AddButtonLink(screen, kUpdate, kCancel);
    // Gives Update its two captions: ShowItem chooses the first, EnterNewMode the second.
    SetUpdateAddTexts(kUpdate);
    // An empty setting means no default type. Otherwise NewItem, DuplicateItem and BindItems put
    // it in place of the record's location type and may drop the call number with it.
    ReadCommonSetting("ItemForm", "CallNoType1", "", defaultCallNoType_, 2, 1, 1);
}

// Defaulted here, where ItemFieldReactions and RfidMediaReader are complete types, as deleting
// through their unique_ptr members requires.
ItemExpand::~ItemExpand() = default;

// NewItem reads and SaveDefaults writes this one path, so the two cannot drift apart.
std::filesystem::path ItemExpand::DefaultsPath() {
    std::string path;
    MakeProfileProgramPath(path, {"tab", "itemdef.dmp"});
    return path;
}

// A control that does not exist reads as empty text, so callers treat it like an empty field.
std::string ItemExpand::TextOf(int id) const {
    const win::Window* w = Child(id);
    return w != nullptr ? w->Text() : std::string();
}

void ItemExpand::SetTextOf(int id, const std::string& text) {
    if (win::Window* w = Child(id))
        w->SetText(text);
}

void ItemExpand::AddToResizer() {
    for (int id : {kTabs, kBrowser, kHoldings}) Resizer().AddControl(Child(id), 7, id);
    for (int id : kRecordButtons) Resizer().AddControl(Child(id), 6, id);
    for (int id : kHoldingsButtons) Resizer().AddControl(Child(id), 6, id);
}

void ItemExpand::OnInitialUpdate() {
    // Read before the base call so that the set-up below is done a single time; on a later call
    // the method ends after the base class's part.
    const bool first = !IsInitialised();
    ABaseFormView::OnInitialUpdate();
    if (!first)
        return;
    SetControlScreen(kTabs, form_screen::kEvery);
    // Screen 0 holds the history and screen 5 the holdings; both need a stored item, which is why
    // SetTabsSelectable locks exactly these two.
    SetControlScreen(kBrowser, 0);
    // The history's page tabs may take the focus on its screen.
    if (auto* browser = dynamic_cast<ATabBrowser*>(Child(kBrowser)))
        browser->SetTabFocus(1);
    SetControlScreen(kHoldings, 5);
    for (int id : kHoldingsButtons) SetControlScreen(id, 5);
    for (const Field& f : Fields()) {
        SetControlScreen(f.control, f.screen);
        if (f.label != 0)
            SetControlScreen(f.label, f.screen);
    }
    // The location pickers belong to modes 3 to 7, the statistic picker to mode 3.
    auto picker = [](const std::string& mode) { return mode.size() == 1 && mode[0] >= '3' && mode[0] <= '7'; };
    // The mode must be a single character from '3' to '7': "6" puts the button on screen 1, while
    // "1", "2", an empty setting or a longer text hide it. The list buttons below are placed on
    // screen 1 whatever the mode is.
    SetControlScreen(kLocationButton1, picker(location1Mode_) ? 1 : form_screen::kHidden);
    SetControlScreen(kLocationButton2, picker(location2Mode_) ? 1 : form_screen::kHidden);
    SetControlScreen(kLocationList1, 1);
    SetControlScreen(kLocationList2, 1);
    SetControlScreen(kStatisticButton, statisticMode_ == "3" ? 2 : form_screen::kHidden);
    SetControlScreen(kOrderButton, 2);
    SetControlScreen(kInvoiceButton, 2);
    for (int id : kRecordButtons) SetControlScreen(id, form_screen::kEvery);
    for (int id : {kLinkType, kLink85x})
        if (auto* edit = dynamic_cast<VorlaEdit*>(Child(id)))
            edit->SetEditMode(2);
    // The field-error bubble needs the form's window: the positions again, now that it exists.
    for (const Field& f : Fields())
        if (f.position != kNoPosition)
            SetControlPosition(f.control, f.position);
    ShowScreen(FirstScreen());
    if (AScreenTabCtrl* tabs = ScreenTabs())
        tabs->SelectTab(FirstScreen());
    // Comes last because it writes into the controls prepared above. It leaves the form empty, in
    // mode kNone and disabled; Start enables it again when a key arrives.
    ClearForm();
}

const win::MessageMap& ItemExpand::ClassMessageMap() {
    static const win::MessageMap map{&ABaseFormView::ClassMessageMap(),
                                     {
                                         win::MapMessage(win::msg::ScreenSwitched, &ItemExpand::OnScreenSwitched),
                                     }};
    return map;
}

// A click is first matched to the form's own buttons and then offered to the field reactions; one
// that neither takes goes on to the base form. An edit change is handled here and still passed on,
// so the base form sees all of them.
bool ItemExpand::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (code == win::notify::Clicked) {
        switch (id) {
        case kUpdate: OnUpdate(); return true;
        case kAddMultiple: OnAddMultiple(); return true;
        case kSaveDefaults: SaveDefaults(); return true;
        case kRefresh: OnRefresh(); return true;
        case kGetSubDefault: OnGetSubDefault(); return true;
        case kCancel: OnCancel(); return true;
        case kEditHol: OnEditHol(); return true;
        case kNewHol: OnNewHol(); return true;
        case kLinkHol: OnLinkHol(); return true;
        case kUnlinkHol: OnUnlinkHol(); return true;
        default:
            if (fields_->OnClicked(id))
                return true;
            break;
        }
    }
    if (id == kHoldings && code == win::notify::ListSelChange) {
        OnHoldingsSelChange();
        return true;
    }
    if (code == win::notify::EditChange) {
        if (id == kCopySequence)
            OnCopySequenceChange();
        else
            fields_->OnTextChanged(id);
        return ABaseFormView::OnCommand(id, code, control, result);
    }
    return ABaseFormView::OnCommand(id, code, control, result);
}

// Screen -1 is answered with 0 and changes nothing. For screens 1 to 4 the record buttons appear
// and the Update and Cancel link is synchronised; on 0 and 5 the buttons are hidden, so history
// and holdings offer no storing.
win::LResult ItemExpand::OnScreenSwitched(win::WParam screen, win::LParam) {
    const int index = static_cast<int>(screen);
    if (index == -1)
        return 0;
    const bool records = index >= 1 && index <= 4;
    for (int id : kRecordButtons)
        if (win::Window* w = Child(id))
            w->Show(records);
    if (records)
        SyncButtonLink(index);
    return 1;
}

// Nothing is compared with the record: the enabled state of the two linked buttons stands for
// unsaved work. Code that enables or disables them also changes this answer.
bool ItemExpand::HasPendingChanges() { return IsEnabledControl(kUpdate) || IsEnabledControl(kCancel); }

// --- Record and form -----------------------------------------------------------------------------

void ItemExpand::SetLinkTypeFilter() {
    // The document number followed by nine zeros. ShowItemRecord puts the link type in front of
    // the same text for the 85x link list, so the two filters must keep the same layout.
    const std::string filter = Digits9(key_.documentNumber) + "000000000";
    if (auto* type = dynamic_cast<AExpandEdit*>(Child(kLinkType)))
        type->SetExpandParams(filter.c_str(), key_.library.c_str());
}

// Fills the form from the shared record, but takes library and document for the code lists from
// key_, so Start must have run for the right item. Lists get their filters before the texts are
// set, and the dependent buttons are worked out at the end. It also serves ClearForm, with a blank
// record.
void ItemExpand::ShowItemRecord() {
    C0138Record& r = C0138Request::Instance().GetRecord();
    const std::string doc = Digits9(key_.documentNumber);
    const char* library = key_.library.c_str();
    // A null filter is passed on as null and an empty string as "". The groups below use the two
    // deliberately, so a control should not be moved from one group to the other without checking
    // its list.
    auto params = [&](int id, const std::string* filter) {
        if (auto* edit = dynamic_cast<AExpandEdit*>(Child(id)))
            edit->SetExpandParams(filter != nullptr ? filter->c_str() : nullptr, library);
    };
    const std::string empty;
    // Without a link type there is nothing to list links for, and the filter is empty; otherwise
    // it is type, document number and nine zeros.
    const std::string link85x = r.link85xType.empty() ? std::string() : r.link85xType + doc + "000000000";
    params(kHolLink, &doc);
    params(kOrderNumber, &doc);
    params(kLink85x, &link85x);
    params(kSubLibrary, &key_.library);
    params(kCollection, &empty);
    for (int id : {kLocationType, kSecondLocationType, 6971, kDepository, kStatistic}) params(id, nullptr);
    for (int id : {kItemStatus, kProcessStatus, kInventoryNumber, kLocation, kSecondLocation, 6900})
        params(id, &empty);
    for (int id : {kDescription, kCopySequence, kTwinDescription}) params(id, &doc);
    // The twins are set by the copies of their fields' changes; no loop.
    fields_->HoldTwins(true);
    // A row whose control does not exist is skipped. Twin rows read the same record member as
    // their main field, so one description fills both 6974 and 6898.
    for (const Field& f : Fields()) {
        win::Window* w = Child(f.control);
        if (w == nullptr)
            continue;
        switch (f.kind) {
        case Kind::kDateEdit:
            if (auto* date = dynamic_cast<ADateEdit*>(w))
                date->SetDateField(r.*f.number);
            break;
        case Kind::kDateDisplay:
            if (auto* date = dynamic_cast<ADateDisplay*>(w))
                date->SetDateNumber(r.*f.number);
            break;
        // Exactly "Y" ticks the box. Since collecting writes "Y" or "N", a blank value comes back
        // as "N" once the form has been collected.
        case Kind::kCheck: SetOn(f.control, r.*f.text == "Y"); break;
        case Kind::kNumberList: w->SetText(std::to_string(r.*f.number)); break;
        default:
            if (f.enumeration >= 0)
                w->SetText(r.enumeration[static_cast<std::size_t>(f.enumeration)]);
            else if (f.text != nullptr)
                w->SetText(r.*f.text);
            break;
        }
    }
    fields_->HoldTwins(false);
    // Call numbers the location dialogs of modes 6 and 7 build are shown from their start.
    for (const auto& [mode, id] : {std::pair{location1Mode_, kLocation}, std::pair{location2Mode_, kSecondLocation}})
        if (mode == "6" || mode == "7")
            if (win::Window* w = Child(id))
                w->Send(win::msg::KeyDown, win::vk::Home, 0);
    // Called directly so that the order and copy number buttons fit the record just shown, whether
    // or not setting the texts has sent a change notice.
    fields_->OnOrderNumberChange();
    OnCopySequenceChange();
}

// Overwrites in the shared record just what the form can edit. What has no control keeps its last
// value, such as the item sequence and the counted list, and is sent back as received. Hence this
// must run before a request that sends the typed values, and on the record the form was filled
// from.
void ItemExpand::CollectItemRecord() {
    C0138Record& r = C0138Request::Instance().GetRecord();
    for (const Field& f : Fields()) {
        const win::Window* w = Child(f.control);
        // A twin is a copy of a field collected elsewhere, and collecting it too would let the
        // later row win. The open and update dates are display only.
        if (w == nullptr || f.kind == Kind::kTwin || f.kind == Kind::kDateDisplay)
            continue;
        switch (f.kind) {
        case Kind::kDateEdit:
            if (auto* date = dynamic_cast<const ADateEdit*>(w))
                r.*f.number = date->GetDateNumber();
            break;
        case Kind::kCheck: r.*f.text = IsOn(f.control) ? "Y" : "N"; break;
        case Kind::kNumberList: r.*f.number = LeadingNumber(w->Text(), f.width); break;
        default: {
            // The text is cut to the field's width before it enters the record, whatever the
            // control let through.
            const std::string text = search::CutWhole(w->Text(), static_cast<std::size_t>(f.width));
            if (f.enumeration >= 0)
                r.enumeration[static_cast<std::size_t>(f.enumeration)] = text;
            else if (f.text != nullptr)
                r.*f.text = text;
            break;
        }
        }
    }
}

// Controls that are not VorlaEdit, or do not exist, are passed over silently.
void ItemExpand::SetReadOnly(int id, bool readOnly) {
    if (auto* edit = dynamic_cast<VorlaEdit*>(Child(id)))
        edit->SetReadOnly(readOnly);
}

// In order mode the item belongs to the list's order, so order number and expected arrival are
// locked. Both states are set explicitly, which frees the fields again when the next key comes
// from another mode.
void ItemExpand::ApplyOrderMode() {
    const bool order = key_.listMode == ItemsList::kOrderMode;
    SetReadOnly(kOrderNumber, order);
    EnableChild(*this, kOrderButton, !order);
    SetReadOnly(kExpectedArrival, order);
}

// Locks or frees the history and holdings tabs, which have nothing to show for an item that is not
// stored yet.
void ItemExpand::SetTabsSelectable(bool selectable) {
    if (AScreenTabCtrl* tabs = ScreenTabs())
        for (int screen : {0, 5}) tabs->SetTabParam(screen, selectable ? 1 : 0);
}

// The common entry of the four ways to open an item. The key is kept even when it is refused, with
// document 0 or no library, and the form is then cleared and disabled; OnUpdate and OnAddMultiple
// repeat the same test before they send anything.
bool ItemExpand::Start(const ItemKey& key) {
    SetFormEnabled(1);
    key_ = key;
    fields_->SetRecord(key_.library, key_.documentNumber);
    if (key_.documentNumber == 0 || key_.library.empty()) {
        ClearForm();
        return false;
    }
    return true;
}

// Three requests run in turn: the item, its history and its holdings. If the first fails the form
// is cleared and false returned; a failure of the other two is reported but leaves the item open,
// and the result is still true.
bool ItemExpand::ShowItem(const ItemKey& key) {
    if (!Start(key))
        return false;
    if (key_.itemSequence == 0) {
        // ClearForm ends by disabling the form, so it is enabled again afterwards. Unlike a key
        // Start refuses, a document without a chosen item leaves an empty but enabled form.
        ClearForm();
        SetFormEnabled(1);
        return false;
    }
    // The rule is asked for this library before Editable is read two steps below; the other order
    // would apply the previous library's answer.
    barcodeRule_.Ask(key_.library);
    // The links stay off while the fields are filled by code and are armed as the last step, so
    // that loading an item does not look like an edit by the user.
    SetButtonLinksEnabled(0);
    EnableChild(*this, kAddMultiple, false);
    EnableChild(*this, kBarcode, barcodeRule_.Editable());
    ShowModeText(1, "");
    HideBubbleMessage();
    RequestResult out;
    BeginServerWait();
    C0138Request::Instance().Get(out, key_.library, key_.documentNumber, key_.itemSequence);
    EndServerWait();
    if (out.status != 0) {
        ClearForm();
        ShowRequestError(this, out, true);
        return false;
    }
    mode_ = kShowing;
    SetRecordMode(kShowing);
    SetTabsSelectable(true);
    ShowAltText1(kUpdate);
    // The holdings link of an existing item is handled by the buttons on screen 5. EnterNewMode
    // and BindItems make the field writable, as the item has no stored link yet.
    SetReadOnly(kHolLink, true);
    SetLinkTypeFilter();
    ApplyOrderMode();
    ShowItemRecord();
    auto* browser = dynamic_cast<ATabBrowser*>(Child(kBrowser));
    auto& history = requests::C0152Request::Instance();
    BeginServerWait();
    history.Execute(out, key_.library, key_.documentNumber, key_.itemSequence);
    EndServerWait();
    if (out.status != 0) {
        // Removes the pages of the item shown before, which would otherwise stand beside the new
        // item's fields.
        if (browser != nullptr)
            browser->ClearPages();
        ShowRequestError(this, out, true);
    } else if (browser != nullptr) {
        browser->SetHtmlText(history.Text());
    }
    // OnNewHol sends the library and record number of the last holdings answer. Until this item's
    // own answer has arrived, the flag and the disabled button keep the previous item's values
    // from being used; ShowHoldings turns both on.
    holdingsLoaded_ = false;
    EnableChild(*this, kNewHol, false);
    auto& holdings = C0912Request::Instance();
    BeginServerWait();
    holdings.Execute(out, key_.library, key_.documentNumber, key_.itemSequence);
    EndServerWait();
    if (out.status != 0)
        ShowRequestError(this, out, true);
    else
        ShowHoldings();
    ArmButtonLinks();
    return true;
}

// Shared end of NewItem and DuplicateItem, called after the record is shown. `modeText` is 2 for a
// new item and 3 for a duplicate; mode_ is kNewItem for both, so they are stored the same way.
void ItemExpand::EnterNewMode(int modeText) {
    ActivatePane(*this, 1);
    ShowModeText(modeText, "");
    SetTabsSelectable(false);
    mode_ = kNewItem;
    SetRecordMode(kNewItem);
    SetReadOnly(kHolLink, false);
    ShowAltText2(kUpdate);
    ApplyOrderMode();
    if (AScreenTabCtrl* tabs = ScreenTabs()) {
        // The tab is remembered before tab 1 is selected, so that OnCancel can restore it.
        tabs->SaveCurrentTab();
        tabs->SelectTab(1);
    }
}

bool ItemExpand::NewItem(const ItemKey& key) {
    if (!Start(key))
        return false;
    EnableChild(*this, kBarcode, true);
    SetButtonLinksEnabled(1);
    EnableChild(*this, kAddMultiple, true);
    // Refers to the shared record, not to a copy: what GOItem brings in below is seen through r as
    // well.
    C0138Record& r = C0138Request::Instance().GetRecord();
    // A missing or short file is no error, the item then starts blank. From a file that was taken,
    // the values that belong to one particular item are cleared, or the new item would carry the
    // barcode, numbers and invoice key of the one the defaults were saved from.
    if (ReadItemDefaults(r, DefaultsPath()) == ItemDefaultsRead::kTaken) {
        r.barcode.clear();
        r.documentNumber = 0;
        r.itemSequence = 0;
        r.number35 = 0;
        r.number36 = 0;
        r.copySequence = 0;
        r.invoiceKey.clear();
    }
    // Set after the defaults are read, so a value from the file does not stand.
    r.creationCode = "L";
    if (key_.listMode == ItemsList::kOrderMode) {
        RequestResult out;
        HideBubbleMessage();
        BeginServerWait();
        // Lets the server fill in the record from the order. It runs after the defaults, so the
        // server has the last word over them, and a failure clears the form instead of offering a
        // half-filled item.
        C0138Request::Instance().GOItem(out, key_.library, key_.documentNumber, key_.orderNumber);
        EndServerWait();
        if (out.status != 0) {
            ClearForm();
            ShowRequestError(this, out, true);
            return false;
        }
    }
    // The call number text carries codes that depend on the type ("4" goes with "$$j", "5" with
    // "$$l"), so text belonging to another type is dropped when the type is replaced.
    if (!defaultCallNoType_.empty()) {
        r.locationType = defaultCallNoType_;
        r.location.clear();
    }
    SetLinkTypeFilter();
    ApplyOrderMode();
    ShowItemRecord();
    EnterNewMode(2);
    return true;
}

// Reads the source item by its sequence, then strips from the record what belongs to that one
// copy, and goes on as for a new item. The source itself is not changed, since the request that
// stores the result is New.
bool ItemExpand::DuplicateItem(const ItemKey& key) {
    if (!Start(key))
        return false;
    EnableChild(*this, kBarcode, true);
    SetButtonLinksEnabled(1);
    EnableChild(*this, kAddMultiple, true);
    ShowModeText(3, "");
    RequestResult out;
    HideBubbleMessage();
    BeginServerWait();
    C0138Request::Instance().Get(out, key_.library, key_.documentNumber, key_.itemSequence);
    EndServerWait();
    if (out.status != 0) {
        ClearForm();
        ShowRequestError(this, out, true);
        return false;
    }
    // From here on key_ means an item without a number. OnRefresh sends this value, and with the
    // old one it would refer to the source item.
    key_.itemSequence = 0;
    C0138Record& r = C0138Request::Instance().GetRecord();
    r.itemSequence = 0;
    for (std::string* text : {&r.barcode, &r.opacNote, &r.circulationNote, &r.internalNote, &r.inventoryNumber,
                              &r.invoiceKey, &r.invoiceNote})
        text->clear();
    r.number = 0;
    r.number36 = 0;
    r.arrivalDate = 0;
    r.inventoryDate = 0;
    r.lastInventoryReportDate = 0;
    std::string keep;
    // With the default "N" the call number and its type are dropped; another value keeps them. The
    // second call number has its own setting, and `keep` is used again for it.
    ReadCommonSetting("ItemForm", "DupCallNo", "N", keep, 2, 1, 0);
    if (keep == "N") {
        r.location.clear();
        r.locationType.clear();
    }
    ReadCommonSetting("ItemForm", "DupCallNo2", "N", keep, 2, 1, 0);
    if (keep == "N") {
        r.secondLocation.clear();
        r.secondLocationType.clear();
    }
    // A copied call number survives if its type already is the default. With default "4", a kept
    // type "4" leaves the text alone, while a kept "5" becomes "4" and the text is cleared; a type
    // dropped above is empty and so is filled with "4".
    if (!defaultCallNoType_.empty() && defaultCallNoType_ != r.locationType) {
        r.locationType = defaultCallNoType_;
        r.location.clear();
    }
    SetLinkTypeFilter();
    ApplyOrderMode();
    ShowItemRecord();
    EnterNewMode(3);
    return true;
}

// The server combines the given items into one proposed record, which the user completes before
// Update stores it. Adding several at once is switched off, as the binding is a single new item.
bool ItemExpand::BindItems(const ItemKey& key, const std::vector<long>& items) {
    if (!Start(key))
        return false;
    EnableChild(*this, kBarcode, true);
    SetButtonLinksEnabled(1);
    EnableChild(*this, kAddMultiple, false);
    RequestResult out;
    HideBubbleMessage();
    BeginServerWait();
    C0138Request::Instance().BindInfo(out, key_.library, key_.documentNumber, 0, items);
    EndServerWait();
    if (out.status != 0) {
        ClearForm();
        ShowRequestError(this, out, true);
        return false;
    }
    C0138Record& r = C0138Request::Instance().GetRecord();
    if (!defaultCallNoType_.empty()) {
        r.locationType = defaultCallNoType_;
        r.location.clear();
    }
    SetLinkTypeFilter();
    // Kept after the request has succeeded, because OnUpdate must name the same items again when
    // it stores the binding.
    bindItems_ = items;
    ApplyOrderMode();
    ShowItemRecord();
    SetTabsSelectable(false);
    mode_ = kBinding;
    SetRecordMode(kBinding);
    // Opens the fields that ApplyOrderMode may just have locked and that ShowItem locks for stored
    // items, so it has to follow that call.
    for (int id : {kHolLink, kOrderNumber, kPrice, kExpectedArrival}) SetReadOnly(id, false);
    EnableChild(*this, kOrderButton, true);
    if (AScreenTabCtrl* tabs = ScreenTabs()) {
        tabs->SaveCurrentTab();
        tabs->SelectTab(1);
    }
    return true;
}

// Blanks the shared record as well as the screen, so no later collect can start from an old item.
// Disabling comes last; a caller that wants an empty but usable form enables it after this call.
void ItemExpand::ClearForm() {
    ShowModeText(0, "");
    if (auto* browser = dynamic_cast<ATabBrowser*>(Child(kBrowser)))
        browser->ClearPages();
    if (auto* holdings = dynamic_cast<AListBox*>(Child(kHoldings)))
        holdings->FreeLines();
    holdingsLoaded_ = false;
    BlankItemRecord(C0138Request::Instance().GetRecord());
    ShowItemRecord();
    mode_ = kNone;
    SetRecordMode(kNone);
    SetFormEnabled(0);
}

// Lighter than ClearForm: the record is blanked and the links are switched off, but the controls
// are not refilled and mode_ stays as it is.
void ItemExpand::ResetRecord() {
    ShowModeText(0, "");
    BlankItemRecord(C0138Request::Instance().GetRecord());
    SetButtonLinksEnabled(0);
}

// --- Store ---------------------------------------------------------------------------------------

void ItemExpand::WriteRfid(long itemSequence) {
    // Without a list the form reads the setting the list would have read.
    std::string initiated = "N";
    if (list_ != nullptr)
        initiated = list_->InitiatedRfid();
    else
        ReadProgramSetting("RfidMedia", "INITIATED-RFID", "N", initiated, 2, 1, 0);
    // With "Y" or "y" this write is left out; any other value, the default "N" included, has the
    // stored item written to its tag.
    if (!IsYesIgnoringCase(initiated) && rfid_)
        rfid_->Execute(key_.library, key_.documentNumber, itemSequence, 3, this);
}

// Collects the form, sends the request that fits mode_ and shows the record as it stands
// afterwards. After a refusal the form stays open for correction. After success the list is told
// which item to show, or without a list the hosting dialog is notified.
void ItemExpand::OnUpdate() {
    if (!ControlUsable(*this, kUpdate) || key_.documentNumber == 0 || key_.library.empty())
        return;
    HideBubbleMessage();
    CollectItemRecord();
    auto& request = C0138Request::Instance();
    RequestResult out;
    BeginServerWait();
    // Replace names the existing item; New and Bind pass sequence 0, and the number the server
    // assigns is read from the record afterwards.
    switch (mode_) {
    case kShowing: request.Replace(out, key_.library, key_.documentNumber, key_.itemSequence); break;
    case kNewItem: request.New(out, key_.library, key_.documentNumber, 0); break;
    case kBinding: request.Bind(out, key_.library, key_.documentNumber, 0, bindItems_); break;
    // mode_ is kNone after a cleared form. The wait has already begun, so it must be ended before
    // leaving.
    default: EndServerWait(); return;
    }
    EndServerWait();
    if (mode_ != kBinding)
        ShowServerMessage(this, out);
    // The record is shown whatever the status, and before the error is placed: refilling the
    // fields after GoPosition would work against the field it has just pointed to.
    ShowItemRecord();
    // errorNumber is a position id as registered from the table: 4 leads to the barcode, 12 to the
    // call number.
    if (out.status == 20) {
        GoPosition(out.errorNumber, out.errorText);
        return;
    }
    if (out.status != 0) {
        // The user is sent back to the list instead of staying in the form, because a second
        // Update of a new item could create it twice.
        if (OutcomeUnknown(out.status)) {
            // The server may have stored it: the list shows what it holds.
            ShowMessage(this, "ServerOutcomeUnknown", "");
            if (list_ != nullptr)
                list_->ReturnFromForm(0, -1, -1);
            return;
        }
        ShowRequestError(this, out, true);
        return;
    }
    RefreshButtonLinks();
    const long saved = request.GetRecord().itemSequence;
    if (list_ != nullptr) {
        // If the answer carries no sequence, the list falls back to the item the form was opened
        // with.
        list_->ReturnFromForm(saved != 0 ? saved : key_.itemSequence, -1, -1);
    } else if (ABaseFormDlg* host = IsInSplitterDialog()) {
        host->OnHostNotify(0, 0, {}, 0, 0);
        // In a hosting dialog the work ends with the notice, and no tag is written on this path.
        return;
    }
    WriteRfid(saved);
}

// Has the server check the item first, asks for the number of copies only if the check passes, and
// then creates them with one request each. Items made before a failure stay, so the end reports
// how many there are.
void ItemExpand::OnAddMultiple() {
    if (!ControlUsable(*this, kAddMultiple) || key_.documentNumber == 0 || key_.library.empty())
        return;
    HideBubbleMessage();
    CollectItemRecord();
    auto& request = C0138Request::Instance();
    C0138Record& r = request.GetRecord();
    // Copies, because the answers overwrite the record. If "?A" was typed and the server completed
    // it to a definite number, sending that back would give the same call number to every further
    // item; with "?A" put back the server completes each anew.
    const std::string location = r.location, secondLocation = r.secondLocation;
    auto putBackQueried = [&] {
        // A call number the server completes for each item ("?") goes with each as typed.
        if (!location.empty() && location[0] == '?')
            r.location = location;
        if (!secondLocation.empty() && secondLocation[0] == '?')
            r.secondLocation = secondLocation;
    };
    RequestResult out;
    BeginServerWait();
    request.NewChk(out, key_.library, key_.documentNumber, 0);
    EndServerWait();
    ShowServerMessage(this, out);
    // Ensures that a message the server repeats is shown once for the whole run, not for each
    // item.
    bool messageShown = !out.extraText.empty();
    putBackQueried();
    ShowItemRecord();
    if (out.status == 20) {
        GoPosition(out.errorNumber, out.errorText);
        return;
    }
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    RefreshButtonLinks();
    // Without a list but inside a hosting dialog, the host is notified after the check and no
    // count is asked.
    if (list_ == nullptr)
        if (ABaseFormDlg* host = IsInSplitterDialog()) {
            host->OnHostNotify(0, 0, {}, 0, 0);
            return;
        }
    long count = 0;
    const int answer = RunPromptDialog(this, "AddMultiItems", count, 3, 1, kMaxItemsAtOnce);
    // count starts at 0, so a dialog that closes without a usable number creates nothing. The
    // upper limit is tested here as well, since it bounds the loop.
    if (answer != 1 || count <= 0 || count > kMaxItemsAtOnce)
        return;
    std::vector<long> created;
    bool stopped = false;
    for (long i = 0; i < count && !stopped; ++i) {
        // The previous answer is still in the shared record; without this the next item would be
        // sent with the barcode of the one before.
        r.barcode.clear();
        putBackQueried();
        BeginServerWait();
        request.New(out, key_.library, key_.documentNumber, 0);
        EndServerWait();
        if (!out.extraText.empty() && !messageShown) {
            ShowServerMessage(this, out);
            messageShown = true;
        }
        // A refusal with a positive status skips that item and the loop goes on; a negative one
        // ends it. Of 5 items, a refused third leaves 4 made, while a connection lost at the third
        // leaves 2.
        if (out.status == 0) {
            if (created.size() < static_cast<std::size_t>(kMaxItemsAtOnce))
                created.push_back(r.itemSequence);
        } else if (out.status < 0) {
            // The connection failed: the next request would fail the same way, or
            // might create an item nobody hears about.
            stopped = true;
        }
    }
    // The list goes to the first item created, or gets 0 if there is none.
    const long first = created.empty() ? 0 : created.front();
    const int made = static_cast<int>(created.size());
    if (list_ != nullptr)
        list_->ReturnFromForm(first, static_cast<int>(count), made);
    // Fewer items than asked is said whatever the summary setting.
    if (made < count)
        ShowMessage(this, "MultiItemsShort", "d d", {static_cast<long>(made), count});
    // Tags are written after the loop and the summary, so waiting for the reader does not hold up
    // the creation of the items.
    for (long sequence : created) WriteRfid(sequence);
}

// Sends the typed values and shows the record that comes back whatever the status, before an error
// is placed at its field. mode_ and the list stay untouched, and no store request is sent here.
void ItemExpand::OnRefresh() {
    if (!ControlUsable(*this, kRefresh))
        return;
    HideBubbleMessage();
    CollectItemRecord();
    RequestResult out;
    BeginServerWait();
    C0138Request::Instance().Correct(out, key_.library, key_.documentNumber, key_.itemSequence);
    EndServerWait();
    ShowItemRecord();
    if (out.status == 20)
        GoPosition(out.errorNumber, out.errorText);
    else if (out.status != 0)
        ShowRequestError(this, out, true);
}

void ItemExpand::OnGetSubDefault() {
    if (!ControlUsable(*this, kGetSubDefault))
        return;
    HideBubbleMessage();
    CollectItemRecord();
    // Read from the control again, with blanks removed, by the same rule that enables the button
    // in OnCopySequenceChange.
    const long copy = LeadingNumber(WithoutBlanks(TextOf(kCopySequence)), 5);
    RequestResult out;
    BeginServerWait();
    C0138Request::Instance().GetSubscr(out, key_.library, key_.documentNumber, copy);
    EndServerWait();
    if (out.status == 0) {
        ShowSubscriptionDefaults();
    } else if (out.status == 20) {
        // With status 20 the defaults are shown too, since the error concerns one field of them;
        // other failures leave the form as typed.
        ShowSubscriptionDefaults();
        GoPosition(out.errorNumber, out.errorText);
    } else {
        ShowRequestError(this, out, true);
    }
}

// Writes just the fields a subscription supplies and does not call ShowItemRecord, so the rest of
// the form stays as the user left it.
void ItemExpand::ShowSubscriptionDefaults() {
    const C0138Record& r = C0138Request::Instance().GetRecord();
    SetTextOf(kCopyId, r.copy);
    SetTextOf(kItemStatus, r.itemStatus);
    SetTextOf(kInternalNote, r.internalNote);
    SetTextOf(kOrderNumber, r.orderNumber);
    SetTextOf(kCollection, r.collection);
    SetTextOf(kSubLibrary, r.subLibrary);
    SetTextOf(kStatistic, r.statistic);
    SetOn(kTempLocation, r.tempLocation == "Y");
    SetTextOf(kDepository, r.depository);
    const std::string empty;
    // Sets the list filters again in the same way as ShowItemRecord: empty for the item status,
    // null for the statistic and the depository.
    if (auto* edit = dynamic_cast<AExpandEdit*>(Child(kItemStatus)))
        edit->SetExpandParams(empty.c_str(), key_.library.c_str());
    for (int id : {kStatistic, kDepository})
        if (auto* edit = dynamic_cast<AExpandEdit*>(Child(id)))
            edit->SetExpandParams(nullptr, key_.library.c_str());
}

// The form is collected before the question, so refusing changes the record in memory but not the
// file. The whole record is saved; NewItem removes the values of the single item when it reads the
// file.
void ItemExpand::SaveDefaults() {
    if (!ControlUsable(*this, kSaveDefaults))
        return;
    const std::filesystem::path path = DefaultsPath();
    CollectItemRecord();
    if (ShowMessage(this, "SaveDefConfirmation", "") != 1)
        return;
    const requests::SavedRecordStatus status = StoreItemDefaults(C0138Request::Instance().GetRecord(), path);
    if (status == requests::SavedRecordStatus::OpenFailed)
        ShowMessage(this, "SaveDefCanNotOpenFile", "s", {path.string()});
    else if (status != requests::SavedRecordStatus::Ok)
        ShowMessage(this, "SaveDefCanNotWriteFile", "s", {path.string()});
}

// Without a list the hosting dialog is asked to close by a posted message, so this handler returns
// before the window goes. A stored item is read again from the server, which discards the typing.
// A new item or a binding returns to the list and to the tab saved when it was begun.
void ItemExpand::OnCancel() {
    if (!ControlUsable(*this, kCancel))
        return;
    if (list_ == nullptr) {
        // Hosted alone: the hosting dialog closes.
        if (ABaseFormDlg* host = IsInSplitterDialog())
            host->Post(win::msg::Close);
        return;
    }
    if (mode_ == kShowing) {
        ShowItem(key_);
        ActivatePane(*this, 1);
        return;
    }
    list_->ReturnFromForm(0, -1, -1);
    if (AScreenTabCtrl* tabs = ScreenTabs())
        tabs->RestoreTab();
}

// --- Field changes -------------------------------------------------------------------------------

void ItemExpand::OnCopySequenceChange() {
    const std::string text = WithoutBlanks(TextOf(kCopySequence));
    // Subscription defaults need a copy number above 0: " 2" enables the button, "0" or an empty
    // field disables it.
    EnableChild(*this, kGetSubDefault, !text.empty() && LeadingNumber(text, 5) > 0);
}

void ItemExpand::OnLocationButton(int n) { fields_->OnLocationButton(n); }
void ItemExpand::OnLocationTypeButton(int n) { fields_->OnLocationListButton(n); }
void ItemExpand::OnStatisticButton() { fields_->OnStatisticButton(); }
void ItemExpand::OnOrderButton() { fields_->OnOrderButton(); }
void ItemExpand::OnInvoiceButton() { fields_->OnInvoiceButton(); }

// --- Holdings links ------------------------------------------------------------------------------

void ItemExpand::ShowHoldings() {
    auto* list = dynamic_cast<AListBox*>(Child(kHoldings));
    if (list == nullptr)
        return;
    list->FreeLines();
    const auto& holdings = C0912Request::Instance();
    const std::vector<std::string>& entries = holdings.Entries();
    // The first entry is the header format, the lines start at the second. With no entries at all
    // the header stays as it was and the list is empty.
    if (!entries.empty()) {
        list->SetHeaderFormat(entries.front());
        for (std::size_t i = 1; i < entries.size(); ++i) list->AddLine(entries[i]);
    }
    // The server counts lines from 1: 3 selects index 2. With 0, or a number beyond the last line,
    // the first line is selected.
    const long select = holdings.LineToSelect();
    if (list->LineCount() > 0)
        list->SetCurSel(select > 0 && select <= list->LineCount() ? static_cast<int>(select - 1) : 0);
    // A new holdings record takes what this item's list said.
    holdingsLoaded_ = true;
    EnableChild(*this, kNewHol, true);
    OnHoldingsSelChange();
}

void ItemExpand::OnHoldingsSelChange() {
    auto* list = dynamic_cast<AListBox*>(Child(kHoldings));
    // Depends on whether there are lines, not on a selection; the edit and link handlers check the
    // selected line themselves through HoldingsOfLine.
    const bool lines = list != nullptr && list->LineCount() > 0;
    for (int id : {kEditHol, kLinkHol, kUnlinkHol}) EnableChild(*this, id, lines);
}

namespace {
// The library (5 characters) and the record number (9 digits) a holdings line begins with.
bool HoldingsOfLine(AListBox* list, std::string& library, long& record) {
    if (list == nullptr)
        return false;
    // Covers an empty list and a list without a selection, so callers need no test of their own.
    const int index = list->GetCurSel();
    if (index < 0 || index >= list->LineCount())
        return false;
    const std::string text = search::LineKeyText(*list, index);
    // A line too short for both is no holdings record.
    if (text.size() < 14)
        return false;
    // Characters 0 to 4 are the library and 5 to 13 the number: "ABC01000000123" gives "ABC01" and
    // 123.
    library = search::KeyText(text, 0, 5);
    record = search::KeyNumber(text, 5, 9);
    // A blank library or a number of 0 is refused, so callers do not open or link record 0.
    return !library.empty() && record > 0;
}
}  // namespace

void ItemExpand::OnEditHol() {
    if (!ControlUsable(*this, kEditHol))
        return;
    std::string library;
    long record = 0;
    if (!HoldingsOfLine(dynamic_cast<AListBox*>(Child(kHoldings)), library, record))
        return;
    // The cataloguing client opens it itself; the others hand it to the cataloguing client.
    if (GetProgramKind() == 2) {
        if (AMDIMainFrame* frame = GetMainFrame())
            frame->OpenRequestedRecord(library, std::to_string(record), 0, {});
        return;
    }
    PushRecordToCatalog(this, library, record, false);
}

void ItemExpand::OnNewHol() {
    if (!ControlUsable(*this, kNewHol) || !holdingsLoaded_)
        return;
    // A reference to the shared request: the library and number sent next come from the answer
    // ShowHoldings displayed, and the reload below replaces them.
    const auto& holdings = C0912Request::Instance();
    RequestResult out;
    HideBubbleMessage();
    BeginServerWait();
    C0910Request::Instance().Execute(out, key_.library, key_.documentNumber, key_.itemSequence, holdings.Library(),
                                     holdings.RecordNumber());
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    BeginServerWait();
    // Reads the holdings again so that the new record appears in the list and the next OnNewHol
    // starts from current values.
    C0912Request::Instance().Execute(out, key_.library, key_.documentNumber, key_.itemSequence);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    if (list_ != nullptr)
        list_->ReturnFromForm(key_.itemSequence, -1, -1);
    ShowHoldings();
}

void ItemExpand::OnLinkHol() {
    if (!ControlUsable(*this, kLinkHol))
        return;
    std::string library;
    long record = 0;
    if (!HoldingsOfLine(dynamic_cast<AListBox*>(Child(kHoldings)), library, record))
        return;
    RequestResult out;
    HideBubbleMessage();
    BeginServerWait();
    // Only the record number is sent; the library read from the line serves here as part of the
    // check that the line is a holdings record.
    C0911Request::Instance().Execute(out, key_.library, key_.documentNumber, key_.itemSequence, record);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    if (list_ != nullptr)
        list_->ReturnFromForm(key_.itemSequence, -1, -1);
}

// Removes the item's own link, so unlike OnLinkHol it takes nothing from the selected line and the
// item key is enough.
void ItemExpand::OnUnlinkHol() {
    if (!ControlUsable(*this, kUnlinkHol))
        return;
    RequestResult out;
    HideBubbleMessage();
    BeginServerWait();
    C0913Request::Instance().Execute(out, key_.library, key_.documentNumber, key_.itemSequence);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    if (list_ != nullptr)
        list_->ReturnFromForm(key_.itemSequence, -1, -1);
}

}  // namespace vorla::murek
