/*
 * Shows one item of the set and collects the edits made to it. One table, ItemControls, drives how
 * the controls are created, laid out, filled, read and blanked. ShowItem first hands the edits of
 * the item shown so far to the set, then copies the new item into shown_, and ItemToForm fills the
 * controls and records in asShown_ what each one gives back. FormToItem later compares the
 * controls with that record, writes the touched ones into shown_ and raises changed_. The
 * call-number and statistic modes come from the shared field reactions and decide which controls
 * are made and seen.
 */
#include "catalog/records/itemsset/ItemsSetExpand.h"

#include <cstdio>
#include <vector>

#include "ItemsSetTemplates.h"
#include "core/BusyIndicator.h"
#include "core/TextTable.h"
#include "forms/ADateEdit.h"
#include "forms/AExpandEdit.h"
#include "forms/AScreenTabCtrl.h"
#include "forms/ValueDisplays.h"
#include "forms/VorlaEdit.h"
#include "items/ItemFieldReactions.h"
#include "platform/win/Message.h"
#include "platform/win/Template.h"
#include "requests/SessionServices.h"
#include "search/ServerListRoad.h"

namespace vorla::catalog {

namespace win = vorla::win;
namespace v = item_value;
using murek::item_fields::Digits9;
using requests::RequestResult;

namespace {

// The kind decides both ways of the data. kCallNumber and kStatistic become a list or a plain edit
// by their mode, kDateDisplay is shown but not read back, and kTwin and kTwinList show a value a
// second time that is read from its other control.
enum class Kind { kEdit, kList, kCallNumber, kStatistic, kDate, kDateDisplay, kCheck, kTwin, kTwinList };

// One control of the form: the item value it shows and reads back, how, on which screen.
struct Control {
    // Several rows may share a value: both call-number edits do, and so do the twins.
    int value;
    int control;
    // 0 when the row has no label of its own.
    int label;
    // In characters, not bytes; ReadControl cuts the text to it.
    int length;
    Kind kind;
    // Must not be null for a row that can become a list, since the constructor builds a string
    // from it.
    const char* list;
    int screen;
    int position;
};

// Stands for a row without a position; 0 cannot, because it is a position in use.
constexpr int kNone = -1;
// Screens of the controls placed by mode.
constexpr int kByMode = -10;

// Each control id may stand in one row only: ReadControl stops at the first match and asShown_ is
// keyed by the id. A row with kByMode needs its screen set by hand in OnInitialUpdate.
const std::vector<Control>& ItemControls() {
    static const std::vector<Control> table = {
        {v::kBarcode, 6970, 6925, 30, Kind::kEdit, nullptr, 0, 4},
        {v::kSubLibrary, 6968, 6923, 5, Kind::kList, "SUB-LIBRARY", 0, 7},
        {v::kCollection, 6972, 6927, 5, Kind::kList, "ITEM-COLLECTION", 0, 11},
        {v::kCopyId, 6878, 6941, 5, Kind::kEdit, nullptr, 0, 3},
        {v::kMaterial, 6971, 6885, 5, Kind::kList, "ITEM-MATERIAL", 0, 8},
        {v::kHolDocNumber, 6966, 6919, 9, Kind::kList, "HOL-LINK", 0, 2},
        {v::k85xType, 6967, 6922, 1, Kind::kList, "SERIAL-ITEM-85X-TYPE", 0, kNone},
        {v::kLinkingNumber, 6930, 0, 9, Kind::kList, "SERIAL-ITEM-85X-LINK", 0, kNone},
        {v::kCallNoType, 6921, 6918, 1, Kind::kList, "ITEM-LOCATION-TYPE", 0, 32},
        {v::kCallNo, 6973, 0, 80, Kind::kCallNumber, "ITEM-LOCATION", kByMode, 12},
        {v::kCallNo, 7112, 0, 80, Kind::kEdit, nullptr, kByMode, 54},
        {v::kCallNo2Type, 6920, 6932, 1, Kind::kList, "ITEM-LOCATION-TYPE", 0, 33},
        {v::kCallNo2, 6926, 0, 80, Kind::kCallNumber, "ITEM-LOCATION-2", kByMode, 34},
        {v::kCallNo2, 7150, 0, 80, Kind::kEdit, nullptr, kByMode, 53},
        {v::kDescription, 6974, 6929, 200, Kind::kList, "ITEM-DESCRIPTION", 0, 13},
        {v::kItemStatus, 6969, 6924, 2, Kind::kList, "ITEM-STATUS", 0, 10},
        {v::kProcessStatus, 6876, 6887, 2, Kind::kList, "ITEM-PROCESS_STATUS", 0, 36},
        {v::kEnumerationA, 6947, 6934, 20, Kind::kEdit, nullptr, 0, 24},
        {v::kEnumerationA + 1, 6874, 6935, 20, Kind::kEdit, nullptr, 0, 25},
        {v::kTempLocation, 6882, 0, 1, Kind::kCheck, nullptr, 0, 38},
        {v::kInventoryNumber, 6951, 6939, 20, Kind::kList, "INVENTORY-NUMBER", 1, 17},
        {v::kInventoryDate, 6915, 6965, 8, Kind::kDate, nullptr, 1, 31},
        {v::kLastShelfReportDate, 6957, 6056, 8, Kind::kDate, nullptr, 1, 50},
        {v::kPrice, 6952, 6940, 10, Kind::kEdit, nullptr, 1, 18},
        {v::kNoteOpac, 6944, 6888, 200, Kind::kEdit, nullptr, 1, 14},
        {v::kNoteCirculation, 6884, 6933, 200, Kind::kEdit, nullptr, 1, 31},
        {v::kNoteInternal, 6945, 6889, 200, Kind::kEdit, nullptr, 1, 15},
        {v::kOrderNumber, 6950, 6938, 30, Kind::kList, "ORDER-NUMBER", 1, 16},
        {v::kInvoiceKey, 6959, 6958, 40, Kind::kEdit, nullptr, 1, 49},
        {v::kInvoiceNote, 6946, 6890, 200, Kind::kEdit, nullptr, 1, 50},
        {v::kStatistic, 6886, 6891, 10, Kind::kStatistic, "ITEM-STATISTIC", 1, 35},
        {v::kDepository, 6883, 6892, 5, Kind::kList, "ITEM-DEPOSITORY-ID", 1, 51},
        {v::kOpenDate, 6942, 6916, 8, Kind::kDateDisplay, nullptr, 1, 0},
        {v::kUpdateDate, 6943, 6917, 8, Kind::kDateDisplay, nullptr, 1, 1},
        {v::kCopySequence, 6893, 6894, 5, Kind::kList, "Z16-COPY-SEQUENCE", 2, 20},
        {v::kPages, 6949, 6937, 30, Kind::kEdit, nullptr, 2, 27},
        {v::kDescription, 6898, 6899, 200, Kind::kTwinList, "ITEM-DESCRIPTION", 2, 37},
        {v::kIssueDate, 6962, 6895, 8, Kind::kDate, nullptr, 2, 28},
        {v::kExpectedArrivalDate, 6963, 6896, 8, Kind::kDate, nullptr, 2, 29},
        {v::kArrivalDate, 6964, 6897, 8, Kind::kDate, nullptr, 2, 30},
        {v::kGapIndicator, 6900, 6901, 1, Kind::kList, "ITEM-GAP-INDICATOR", 2, 52},
        {v::kEnumerationA, 6909, 6903, 20, Kind::kTwin, nullptr, 3, 47},
        {v::kEnumerationA + 1, 6594, 6981, 20, Kind::kTwin, nullptr, 3, 48},
        {v::kEnumerationA + 2, 6948, 6936, 20, Kind::kEdit, nullptr, 3, 23},
        {v::kEnumerationA + 3, 6902, 6982, 20, Kind::kEdit, nullptr, 3, 26},
        {v::kEnumerationA + 4, 6904, 6914, 20, Kind::kEdit, nullptr, 3, 39},
        {v::kEnumerationA + 5, 6986, 6983, 20, Kind::kEdit, nullptr, 3, 40},
        {v::kEnumerationA + 6, 6985, 6975, 20, Kind::kEdit, nullptr, 3, 41},
        {v::kEnumerationA + 7, 6984, 6979, 20, Kind::kEdit, nullptr, 3, 42},
        {v::kChronologyI, 6976, 6980, 20, Kind::kEdit, nullptr, 3, 43},
        {v::kChronologyI + 1, 6977, 6907, 20, Kind::kEdit, nullptr, 3, 44},
        {v::kChronologyI + 2, 6978, 6906, 20, Kind::kEdit, nullptr, 3, 45},
        {v::kChronologyI + 3, 6905, 6908, 20, Kind::kEdit, nullptr, 3, 46},
        {v::kChronologyI + 4, 6910, 6911, 20, Kind::kEdit, nullptr, 3, 47},
        {v::kSuppIndex, 6912, 6913, 30, Kind::kEdit, nullptr, 3, 48},
    };
    return table;
}

// Lists whose code list takes no filter, and those kept in the code-list cache.
bool WithoutFilter(const char* list) {
    // The two groups differ: ITEM-STATUS takes no filter but is not cached, while SUB-LIBRARY is
    // cached and does take a filter.
    const std::string l = list;
    return l == "ITEM-LOCATION-TYPE" || l == "ITEM-MATERIAL" || l == "ITEM-STATUS" || l == "ITEM-PROCESS_STATUS" ||
           l == "ITEM-STATISTIC" || l == "ITEM-DEPOSITORY-ID";
}
bool Cached(const char* list) {
    const std::string l = list;
    return l == "SUB-LIBRARY" || l == "ITEM-LOCATION-TYPE" || l == "ITEM-MATERIAL" || l == "ITEM-PROCESS_STATUS" ||
           l == "ITEM-STATISTIC" || l == "ITEM-DEPOSITORY-ID" || l == "ITEM-GAP-INDICATOR";
}

// Line breaks cannot stand in a one-line edit.
std::string ControlText(std::string text) {
    // Each break becomes one blank, so "a\r\nb" shows with two blanks. The item keeps its own
    // breaks as long as the control is not edited, thanks to the comparison in FormToItem.
    for (char& c : text)
        if (c == '\r' || c == '\n')
            c = ' ';
    return text;
}

// At most `characters` UTF-8 characters.
std::string CutCharacters(const std::string& text, int characters) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Bytes of the form 10xxxxxx continue a character and are not counted, so the cut falls
        // before a lead byte. With a limit of 1, "äb" (three bytes) reaches the count at "b" and
        // returns the two bytes of "ä".
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            if (count == static_cast<std::size_t>(characters))
                return text.substr(0, i);
            ++count;
        }
    }
    return text;
}

long DateNumber(const std::string& value) {
    return search::KeyNumber(value, 0, 8);
}

constexpr int kButtons[] = {ItemsSetExpand::kRefresh, ItemsSetExpand::kPrev, ItemsSetExpand::kNext};

}  // namespace

void RegisterItemsSetTemplates() {
    // The initialiser of a local static runs once, so the source is added a single time however
    // many forms are made.
    static const bool done = [] {
        win::Templates().AddSource("catalog items set", vorla::templates::ItemsSetTemplates());
        return true;
    }();
    (void)done;
}

// The comma expression registers the templates before the base constructor receives the template
// id.
ItemsSetExpand::ItemsSetExpand() : ABaseFormView("ItemSetExpand", (RegisterItemsSetTemplates(), kTemplate)) {
    AddTabCtrl(kTabs, 4);
    // Must exist before the modes are asked for, here and in CallNumberInOwnEdit.
    fields_ = std::make_unique<murek::ItemFieldReactions>(*this);
    const std::string& mode1 = fields_->LocationMode(1);
    const std::string& mode2 = fields_->LocationMode(2);
    // In modes 6 and 7 the call numbers are edited in edits of their own.
    fields_->SetCallNumberControls(CallNumberInOwnEdit(1) ? kLocationEdit : kLocation,
                                   CallNumberInOwnEdit(2) ? kSecondLocationEdit : kSecondLocation);
    for (const Control& c : ItemControls()) {
        bool asList = c.kind == Kind::kList || c.kind == Kind::kTwinList;
        // Mode "1" turns a call number into a list; the two call numbers have separate modes, told
        // apart by the control id.
        if (c.kind == Kind::kCallNumber)
            asList = (c.control == kLocation ? mode1 : mode2) == "1";
        if (c.kind == Kind::kStatistic)
            asList = fields_->StatisticMode() == "2";
        switch (c.kind) {
            case Kind::kDate: AddDateEdit(c.control); break;
            case Kind::kDateDisplay: AddDateDisplay(c.control); break;
            case Kind::kCheck: AddCheckBox(c.control); break;
            default:
                if (asList) {
                    const std::string list = c.list;
                    const int flags = list == "ITEM-STATISTIC" || list == "ITEM-GAP-INDICATOR" ? 1010 : 1011;
                    // A null filter and an empty one are kept apart: null goes to the lists that
                    // take no filter, the empty text to the others, whose filter ItemToForm or
                    // ShowItem supplies for the item shown.
                    AddExpandEdit(c.control, c.length, flags, "", c.list, WithoutFilter(c.list) ? nullptr : "",
                                  Cached(c.list) ? 1 : 0);
                } else {
                    AddEdit(c.control, c.length);
                }
                break;
        }
        if (c.label != 0)
            AddStatic(c.label);
        if (c.position != kNone)
            SetControlPosition(c.control, c.position);
    }
    for (int id : {kLocationButton1, kLocationButton2, kOrderButton, kInvoiceButton, kStatisticButton})
        AddBitmapButton(id);
    for (int id : {kLocationList1, kLocationList2}) AddBitmapButton(id, 554);
    for (int id : kButtons) AddButton(id);
}

ItemsSetExpand::~ItemsSetExpand() = default;

bool ItemsSetExpand::CallNumberInOwnEdit(int n) const {
    const std::string& mode = fields_->LocationMode(n);
    return mode == "6" || mode == "7";
}

void ItemsSetExpand::AddToResizer() {
    Resizer().AddControl(Child(kTabs), 7, kTabs);
    for (int id : kButtons) Resizer().AddControl(Child(id), 6, id);
    for (const Control& c : ItemControls()) {
        Resizer().AddControl(Child(c.control), 5, c.control);
        if (c.label != 0)
            Resizer().AddControl(Child(c.label), 5, c.label);
    }
    for (int id : {kLocationButton1, kLocationButton2, kLocationList1, kLocationList2, kOrderButton, kInvoiceButton,
                   kStatisticButton})
        Resizer().AddControl(Child(id), 5, id);
}

void ItemsSetExpand::OnInitialUpdate() {
    // Read before the base call so that it tells the state on entry. The screens are assigned on
    // the first call only; a later call leaves the shown item alone.
    const bool first = !IsInitialised();
    ABaseFormView::OnInitialUpdate();
    if (!first)
        return;
    SetControlScreen(kTabs, form_screen::kEvery);
    for (int id : kButtons) SetControlScreen(id, form_screen::kEvery);
    for (const Control& c : ItemControls()) {
        if (c.screen != kByMode)
            SetControlScreen(c.control, c.screen);
        // Rows with kByMode have no label, so the marker never reaches SetControlScreen as a
        // screen number.
        if (c.label != 0)
            SetControlScreen(c.label, c.screen);
    }
    // The call numbers by their mode: a picker beside the edit (3 to 5), an edit of
    // their own with the picker (6, 7), or the edit alone.
    const int hidden = form_screen::kHidden;
    const int ids[2][3] = {{kLocationButton1, kLocation, kLocationEdit}, {kLocationButton2, kSecondLocation, kSecondLocationEdit}};
    for (int n = 1; n <= 2; ++n) {
        const std::string& mode = fields_->LocationMode(n);
        const auto& [button, edit, own] = ids[n - 1];
        const bool picker = mode == "3" || mode == "4" || mode == "5";
        // Must agree with CallNumberInOwnEdit, by which the constructor chose the control that
        // FormToItem reads. Otherwise staff would type in one edit while the other was read. Mode
        // "4" shows the button and the ordinary edit, "6" the button and the separate edit, "1"
        // the ordinary edit alone.
        const bool separate = mode == "6" || mode == "7";
        SetControlScreen(button, picker || separate ? 0 : hidden);
        SetControlScreen(edit, separate ? hidden : 0);
        SetControlScreen(own, separate ? 0 : hidden);
    }
    for (int id : {kLocationList1, kLocationList2}) SetControlScreen(id, 0);
    for (int id : {kOrderButton, kInvoiceButton}) SetControlScreen(id, 1);
    SetControlScreen(kStatisticButton, fields_->StatisticMode() == "3" ? 1 : hidden);
    for (int id : {kLinkType, kLink85x})
        if (auto* edit = dynamic_cast<VorlaEdit*>(Child(id)))
            edit->SetEditMode(2);
    ShowScreen(FirstScreen());
    if (AScreenTabCtrl* tabs = ScreenTabs())
        tabs->SelectTab(FirstScreen());
    // Leaves the form blank and disabled until ShowItem gets an item.
    ClearItem();
}

bool ItemsSetExpand::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (code == win::notify::Clicked) {
        switch (id) {
            case kRefresh: OnRefresh(); return true;
            case kPrev: OnPrev(); return true;
            case kNext: OnNext(); return true;
            default:
                // The pickers and the other clicks of the fields belong to the shared reactions;
                // what they do not take goes on to the base class.
                if (fields_->OnClicked(id))
                    return true;
                break;
        }
    }
    // The reactions only listen here: the change still passes to the base class.
    if (code == win::notify::EditChange)
        fields_->OnTextChanged(id);
    return ABaseFormView::OnCommand(id, code, control, result);
}

// --- Showing and reading -------------------------------------------------------------------------

int ItemsSetExpand::ShowItem(const ItemsSetKey& key, const ItemsSetItem& item, int line, int count) {
    SetFormEnabled(1);
    // Without a record number, library or sequence there is nothing to edit. This test comes
    // before the flush test, so a flush item must also carry a full key and its own number and
    // sequence, or the form would be cleared instead.
    if (key.docNumber == 0 || key.library.empty() || item.DocNumber().empty() || item.Sequence().empty()) {
        ClearItem();
        return 0;
    }
    // Another item takes the place of the one shown: the shown one's edits go back first.
    const bool other = !shown_.Sequence().empty() &&
                       (shown_.Sequence() != item.Sequence() || shown_.DocNumber() != item.DocNumber());
    // FormToItem has to run before changed_ is tested, because it raises the flag. line_ is still
    // the old item's line here. When the same item is passed again nothing is handed back, and the
    // passed copy replaces what is in the controls; a revert depends on this.
    if (other && set_ != nullptr) {
        FormToItem();
        if (changed_ == 1)
            set_->StoreItem(shown_, line_);
    }
    // The flush item serves to trigger the hand-back above, so the test must follow it. The form
    // stays on the item it shows, with its line and changed flag as they are.
    if (item.IsFlushItem())
        return 0;
    line_ = line;
    key_ = key;
    count_ = count;
    changed_ = 0;
    shown_ = item;
    fields_->SetRecord(key_.library, key_.docNumber);
    // The rule is asked for the item's library before its answer sets the barcode edit.
    barcodeRule_.Ask(key_.library);
    EnableControl(kBarcode, barcodeRule_.Editable());
    ShowModeText(1, "");
    if (auto* hol = dynamic_cast<VorlaEdit*>(Child(kHolLink)))
        hol->SetReadOnly(true);
    EnableControl(kPrev, count_ > 1 && line_ > 0);
    EnableControl(kNext, count_ > 1 && line_ < count_ - 1);
    if (auto* type = dynamic_cast<AExpandEdit*>(Child(kLinkType))) {
        const std::string filter = Digits9(key_.docNumber);
        type->SetExpandParams(filter.c_str(), key_.library.c_str());
    }
    // Reads key_ and shown_, so both must be set by now.
    ItemToForm();
    return 1;
}

void ItemsSetExpand::ItemToForm() {
    const std::string doc = Digits9(key_.docNumber);
    const char* library = key_.library.c_str();
    auto params = [&](int id, const char* filter) {
        if (auto* edit = dynamic_cast<AExpandEdit*>(Child(id)))
            edit->SetExpandParams(filter, library);
    };
    // The key is the first character of the 85x type, the record number and nine zeros. An empty
    // type adds nothing, so the key then begins with the record number.
    const std::string link85x = shown_.Value(v::k85xType).substr(0, 1) + doc + "000000000";
    params(kHolLink, doc.c_str());
    params(kOrderNumber, doc.c_str());
    params(kLink85x, link85x.c_str());
    params(6968, library);
    for (int id : {6972, 6969, 6876, 6951, 6900, kLocation, kSecondLocation}) params(id, "");
    for (int id : {6921, 6920, 6971, 6883, kStatistic}) params(id, nullptr);
    for (int id : {kDescription, 6893, kTwinDescription}) params(id, doc.c_str());
    // The loop sets both controls of a twin value itself, so the twins are held meanwhile and
    // released before the reactions below run.
    fields_->HoldTwins(true);
    for (const Control& c : ItemControls()) {
        win::Window* w = Child(c.control);
        if (w == nullptr)
            continue;
        // A reference into shown_, so the change of "0" to eight zeros below alters the item
        // itself. That is the form ReadControl gives for an empty date, and it does not count as
        // an edit.
        std::string& value = shown_.Value(c.value);
        switch (c.kind) {
            case Kind::kDate:
                if (value == "0")
                    value = "00000000";
                if (auto* date = dynamic_cast<ADateEdit*>(w))
                    date->SetDateField(DateNumber(value));
                break;
            case Kind::kDateDisplay:
                if (auto* date = dynamic_cast<ADateDisplay*>(w))
                    date->SetDateNumber(DateNumber(value));
                break;
            case Kind::kCheck: SetOn(c.control, value == "Y"); break;
            default: w->SetText(ControlText(value)); break;
        }
    }
    fields_->HoldTwins(false);
    fields_->OnListKeyChange();
    fields_->OnOrderNumberChange();
    // Recorded last, after the reactions above, so that a text they change counts as shown and not
    // as an edit by staff.
    asShown_.clear();
    for (const Control& c : ItemControls()) asShown_[c.control] = ReadControl(c.control);
}

std::string ItemsSetExpand::ReadControl(int control) const {
    const win::Window* w = Child(control);
    if (w == nullptr)
        return {};
    for (const Control& c : ItemControls()) {
        if (c.control != control)
            continue;
        switch (c.kind) {
            case Kind::kDate: {
                const auto* date = dynamic_cast<const ADateEdit*>(w);
                const long number = date != nullptr ? date->GetDateNumber() : 0;
                char text[24];
                // Zero and negative numbers both give "00000000"; smaller numbers are padded to
                // eight digits.
                std::snprintf(text, sizeof text, "%08ld", number > 0 ? number : 0L);
                return text;
            }
            case Kind::kCheck: return IsOn(control) ? "Y" : "N";
            case Kind::kDateDisplay: return {};
            default: return CutCharacters(w->Text(), c.length);
        }
    }
    return {};
}

void ItemsSetExpand::FormToItem() {
    for (const Control& c : ItemControls()) {
        // Text typed in a twin reaches the item only through the value's other control.
        if (c.kind == Kind::kDateDisplay || c.kind == Kind::kTwin || c.kind == Kind::kTwinList)
            continue;
        // The call number is read from the edit its mode shows.
        if (c.value == v::kCallNo && c.control != fields_->CallNumberControl(1))
            continue;
        if (c.value == v::kCallNo2 && c.control != fields_->CallNumberControl(2))
            continue;
        const std::string text = ReadControl(c.control);
        const auto shown = asShown_.find(c.control);
        // Blanked line breaks and cut text make a control differ from the item without any edit. A
        // value "a\nb" is shown as "a b"; without this test it would be stored that way and the
        // item marked as changed.
        if (shown != asShown_.end() && shown->second == text)
            continue;  // untouched: the item keeps its value as loaded
        std::string& value = shown_.Value(c.value);
        // On a second call the item already holds the edited text, so the flag stays as the first
        // call left it. This method never lowers it; ShowItem, ClearItem and ForgetItem do.
        if (text != value)
            changed_ = 1;
        value = text;
    }
}

void ItemsSetExpand::ClearItem() {
    if (AScreenTabCtrl* tabs = ScreenTabs())
        tabs->SelectTab(FirstScreen());
    ShowScreen(FirstScreen());
    ShowModeText(0);
    // With an empty sequence here the next ShowItem finds no earlier item and hands nothing back.
    // Edits still in the controls are dropped, so a caller that needs them must store them first.
    shown_.Clear();
    line_ = -1;
    changed_ = 0;
    BlankControls();
    SetFormEnabled(0);
}

void ItemsSetExpand::ForgetItem() {
    // The emptied sequence is what keeps the next ShowItem from reading the old texts, still in
    // the controls, into the newly read set.
    shown_.Clear();
    key_ = ItemsSetKey();
    line_ = -1;
    changed_ = 0;
    asShown_.clear();
}

void ItemsSetExpand::BlankControls() {
    fields_->HoldTwins(true);
    for (const Control& c : ItemControls()) {
        win::Window* w = Child(c.control);
        if (w == nullptr)
            continue;
        switch (c.kind) {
            case Kind::kDate:
                if (auto* date = dynamic_cast<ADateEdit*>(w))
                    date->SetDateField(0);
                break;
            case Kind::kDateDisplay:
                if (auto* date = dynamic_cast<ADateDisplay*>(w))
                    date->SetDateNumber(0);
                break;
            case Kind::kCheck: SetOn(c.control, false); break;
            default: w->SetText(""); break;
        }
    }
    fields_->HoldTwins(false);
    // The record described the item just taken out of the controls; ItemToForm makes a new one.
    asShown_.clear();
}

// --- Buttons -------------------------------------------------------------------------------------

void ItemsSetExpand::OnRefresh() {
    HideBubbleMessage();
    if (key_.docNumber == 0 || key_.library.empty() || set_ == nullptr)
        return;
    // The edits in the controls are not read first, since they are what is to be dropped.
    set_->RevertAndShow(key_.docNumber, shown_.Sequence(), line_);
}

void ItemsSetExpand::Move(int step) {
    if (set_ == nullptr)
        return;
    // Remembered so that staff can go on in the same field of the next item. The window is tested
    // again afterwards, and the form takes the focus when there is none to give back.
    win::Window* focus = win::Window::Focus();
    // line_ is not changed here; ShowItem sets it when the new line's item is shown.
    set_->SelectLine(line_ + step);
    if (focus != nullptr && focus->IsWindow())
        focus->SetFocus();
    else
        SetFocus();
}

void ItemsSetExpand::OnPrev() {
    // The method is public and may be called without a click, so it tests the button itself. line_
    // is -1 when no item is shown.
    if (!search::ControlUsable(*this, kPrev) || line_ <= 0)
        return;
    Move(-1);
}

void ItemsSetExpand::OnNext() {
    // The limit at the last line lies in the button's state, which ShowItem sets from line_ and
    // count_.
    if (!search::ControlUsable(*this, kNext))
        return;
    Move(1);
}

}  // namespace vorla::catalog
