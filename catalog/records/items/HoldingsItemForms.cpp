/*
 * Fills a list of items from the server, passes the selected line's sequence to a form, and sends
 * what the form holds back as a replaced or new item. A selection parses the line key into a
 * sequence, stores it in the items context and asks the form to show it; a successful save makes
 * the list reload at the saved item. The form's working copy is the record inside the single
 * C0216Request instance, so fetching, defaulting, duplicating, blanking and collecting all
 * overwrite the same data. Record mode 1 means an existing item, and EnterNewMode sets mode 2 for
 * an item still to be created.
 */
#include "catalog/records/items/HoldingsItemForms.h"

#include <fstream>

#include "CatalogItemTemplates.h"
#include "acquisitions/OrderIndex.h"
#include "catalog/editor/ItemsContext.h"
#include "catalog/records/items/ItemTree.h"
#include "core/BusyIndicator.h"
#include "core/ClientListLineParsers.h"
#include "core/ClientSettings.h"
#include "core/ClientUtilities.h"
#include "core/DateFormatter.h"
#include "core/RequestResult.h"
#include "core/TextTable.h"
#include "forms/ADateEdit.h"
#include "forms/AExpandEdit.h"
#include "forms/AExpand_Combo.h"
#include "forms/AListBox.h"
#include "forms/AScreenTabCtrl.h"
#include "forms/ATabBrowser.h"
#include "forms/BubbleMsg.h"
#include "forms/ValueDisplays.h"
#include "forms/VorlaEdit.h"
#include "items/ItemDialogs.h"
#include "platform/win/Controls.h"
#include "platform/win/Template.h"
#include "requests/ItemLookupServices.h"
#include "search/ServerListRoad.h"
#include "shell/AMDIMainFrame.h"

namespace vorla::catalog {

namespace win = vorla::win;
using requests::RequestResult;
using search::ControlUsable;
using search::CutWhole;

namespace {

constexpr int kCodeEditTemplate = 1011;

// The static local makes the source register once however many views are built. Both constructors
// call this inside the base class argument, through the comma operator, so the templates are
// registered before the base receives kTemplate.
void RegisterHoldingsTemplates() {
    static const bool done = [] {
        win::Templates().AddSource("catalogitems", vorla::templates::CatalogItemTemplates());
        return true;
    }();
    (void)done;
}

// Yields exactly nine digits: 42 becomes "000000042", a negative number becomes nine zeros, and a
// longer number keeps its last nine digits, so 1234567890 gives "234567890".
std::string Digits9(long n) {
    std::string s = std::to_string(n < 0 ? 0 : n);
    return s.size() >= 9 ? s.substr(s.size() - 9) : std::string(9 - s.size(), '0') + s;
}

// Gives 0 when there is no date formatter, so callers need no null check of their own.
long Today() {
    DateFormatter* dates = GetDateFormatter();
    return dates != nullptr ? dates->TodayNumber() : 0;
}

}  // namespace

// --- HolItemsList ---------------------------------------------------------------------------------

HolItemsList::HolItemsList() : ItemPageList("HolItemsList", (RegisterHoldingsTemplates(), kTemplate)) {
    AddTabCtrl(kTabs, 1);
    AddListBox(kList);
    AddExpandCombo(kSortCombo, "", "HOL-ITEM-SORT-TYPE", "", 1, 0);
    AddStatic(kSortLabel);
    for (int id : {kNew, kDuplicate, kDelete}) AddButton(id);
    // The last sort code used is read here and written back by the destructor; "ITEM" stands in
    // when nothing was stored, so requests start with a code.
    sortType_ = search::ReadListSortType("HolItemList", "ItemSortType", "ITEM");
    if (sortType_.empty())
        sortType_ = "ITEM";
}

HolItemsList::~HolItemsList() {
    search::WriteListSortType("HolItemList", "ItemSortType", sortType_);
}

// Callers dereference Context() right after this returns true, so the null test has to stay part
// of it.
bool HolItemsList::HasDocument() const {
    const ItemsContext* c = Context();
    return c != nullptr && c->HasRecord();
}

void HolItemsList::AddToResizer() {
    for (int id : {kTabs, kList}) Resizer().AddControl(Child(id), 15, id);
    for (int id : {kSortLabel, kSortCombo}) Resizer().AddControl(Child(id), 10, id);
    for (int id : {kNew, kDuplicate, kDelete}) Resizer().AddControl(Child(id), 6, id);
}

bool HolItemsList::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id == kSortCombo && code == win::notify::ComboSelChange) {
        OnSortTypeChanged();
        return true;
    }
    return ItemPageList::OnCommand(id, code, control, result);
}

// The form is enabled first because OnSelectionChanged returns at once on a disabled form, and a
// selection made while the list loads would then be lost. Without a record, ClearList disables it
// again.
void HolItemsList::RefreshForm() {
    SetFormEnabled(1);
    if (!HasDocument()) {
        ClearList();
        return;
    }
    const ItemsContext& c = *Context();
    if (auto* combo = dynamic_cast<AExpand_Combo*>(Child(kSortCombo))) {
        // The sort codes depend on the administrative library, so the combo gets a new source only
        // when that library differs from the one it was last filled for.
        if (c.AdmLibrary() != comboLibrary_) {
            combo->SetListSource(nullptr, c.AdmLibrary().c_str());
            comboLibrary_ = c.AdmLibrary();
        }
        // A stored code the server does not list becomes its first code.
        combo->SelectCodeOrFirst(sortType_);
        // Read back after the selection so that the next list request sorts by the code the combo
        // really shows, not by the one that was asked for.
        sortType_ = combo->SelectedCode();
    }
    ShowListAt(c.ItemSequence());
}

// Returns 0 when the first page was loaded, -1 without a context, and otherwise the status of the
// failed load. The sequence goes into the query with the library, sort code and record number.
int HolItemsList::LoadList(long sequence) {
    const ItemsContext* c = Context();
    if (c == nullptr)
        return -1;
    C0215Request& request = C0215Request::Instance();
    request.SetQuery(c->AdmLibrary(), sortType_, c->AdmNumber(), sequence);
    const int status = search::LoadFirstPage(*this, request, true);
    if (status != 0) {
        // The record or sort may have changed already: an item of before would be
        // duplicated or deleted as if it were of the list asked for.
        List().FreeLines();
        sequence_ = 0;
        UpdateButtons();
        if (expand_ != nullptr)
            expand_->ClearForm();
    }
    return status;
}

void HolItemsList::ClearList() {
    List().FreeLines();
    if (auto* combo = dynamic_cast<win::ComboBox*>(Child(kSortCombo)))
        combo->ResetContent();
    // Must be cleared together with the combo's content: otherwise RefreshForm, on returning to
    // the same library, would find the name unchanged and leave the combo empty.
    comboLibrary_.clear();
    sequence_ = 0;
    UpdateButtons();
    SetFormEnabled(0);
    if (expand_ != nullptr)
        expand_->ClearForm();
}

void HolItemsList::UpdateButtons() {
    EnableListButtons();
}

// Keeps three holders of the selection in step: sequence_, the items context and the form. When no
// line is selected or its page cannot be loaded, all three receive 0, and ShowItem(0) clears the
// form.
void HolItemsList::OnSelectionChanged() {
    if (!IsFormEnabled())
        return;
    AListBox& list = List();
    const int index = list.GetCurSel();
    sequence_ = 0;
    // A line not loaded yet is fetched before its key is read.
    if (index >= 0 && search::LoadPlaceholderPages(this, list, {index})) {
        HoldingsItemLine key;
        ParseHoldingsItemLine(key, search::LineKeyText(list, index).c_str());
        sequence_ = key.number0;
    }
    if (ItemsContext* c = Context())
        c->SetItem(sequence_);
    UpdateButtons();
    if (expand_ != nullptr)
        expand_->ShowItem(sequence_);
}

// Reloads under the new code but asks for the item that is current in the context, so changing the
// order does not by itself move the user to another item.
void HolItemsList::OnSortTypeChanged() {
    if (!HasDocument())
        return;
    if (auto* combo = dynamic_cast<AExpand_Combo*>(Child(kSortCombo)))
        sortType_ = combo->SelectedCode();
    ShowListAt(Context()->ItemSequence());
}

// StartInForm receives the form action as a function; LoadDefaults returns 1 once the form is in
// new mode and 0 when it had to be cleared instead.
void HolItemsList::OnNew() {
    StartInForm(kNew, [](HolItemExpand& form) { return form.LoadDefaults(); });
}

void HolItemsList::OnDuplicate() {
    StartInForm(kDuplicate, [this](HolItemExpand& form) { return form.Duplicate(sequence_); });
}

void HolItemsList::OnDelete() {
    if (!ControlUsable(*this, kDelete) || !HasDocument())
        return;
    // The value 2 is the Windows result for Cancel, so the request is sent for any other answer.
    if (ShowMessage(this, "DeleteItemConfirmation", "") == 2)
        return;
    const ItemsContext& c = *Context();
    RequestResult out;
    HideBubbleMessage();
    BeginServerWait();
    // The item deleted is the context's, which OnSelectionChanged sets to the same value as
    // sequence_.
    C0216Request::Instance().Delete(out, c.AdmLibrary(), c.AdmNumber(), c.ItemSequence());
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    // Nothing has changed the context since the delete, so the list is asked for at the sequence
    // just removed.
    ShowListAt(c.ItemSequence());
}

// Called by the form after a save with the saved item's sequence, and after a cancelled new item
// with 0. The list is shown again from here only when TakeBack returns false.
void HolItemsList::Reload(long sequence) {
    if (!TakeBack(sequence == 0))
        ShowListAt(sequence);
}

// --- HolItemExpand --------------------------------------------------------------------------------

const std::vector<FormField<C0216Record>>& HolItemExpand::Fields() {
    using F = FormField<C0216Record>;
    using R = C0216Record;
    // Each row ties a control and its label to one record member: texts use the first member
    // pointer, dates the second, and the other is null. Then come the width, the control kind, the
    // code list and the position. Row order is not position order: the sub-library is the first
    // row but has position 16. The constructor, ShowRecord and CollectForm all walk this table, so
    // a new field needs a row here and its control ids.
    static const std::vector<F> fields{
        {kSubLibrary, 6232, &R::subLibrary, nullptr, 5, F::kEdit, nullptr, 16},
        {kBarcode, 6233, &R::barcode, nullptr, 30, F::kEdit, nullptr, 1},
        {kCollection, 6234, &R::collection, nullptr, 5, F::kList, "ITEM-COLLECTION", 2},
        {kLocationType, 6236, &R::locationType, nullptr, 1, F::kList, "ITEM-LOCATION-TYPE", 4},
        {kLocation, 6237, &R::location, nullptr, 80, F::kLocation, "ITEM-LOCATION", 3},
        {kSecondLocationType, 6238, &R::secondLocationType, nullptr, 1, F::kList, "ITEM-LOCATION-TYPE", 5},
        {kSecondLocation, 6239, &R::secondLocation, nullptr, 80, F::kLocation, "ITEM-LOCATION", 6},
        {kInventoryNumber, 6245, &R::inventoryNumber, nullptr, 20, F::kList, "INVENTORY-NUMBER", 7},
        {kInventoryDate, 6251, nullptr, &R::inventoryDate, 8, F::kDateEdit, nullptr, 8},
        {kDescription, 6244, &R::description, nullptr, 200, F::kList, "ITEM-DESCRIPTION", 9},
        {kOrderNumber, 6255, &R::orderNumber, nullptr, 30, F::kEdit, nullptr, 10},
        {kOpacNote, 6256, &R::opacNote, nullptr, 200, F::kEdit, nullptr, 11},
        {kCirculationNote, 6262, &R::circulationNote, nullptr, 200, F::kEdit, nullptr, 12},
        {kInternalNote, 6263, &R::internalNote, nullptr, 200, F::kEdit, nullptr, 13},
        {kMaterial, 6235, &R::material, nullptr, 5, F::kList, "ITEM-MATERIAL", 14},
        {kStatus, 6241, &R::itemStatus, nullptr, 2, F::kList, "ITEM-STATUS", 15},
        {kEnumeration, 6252, &R::enumeration, nullptr, 30, F::kEdit, nullptr, 17},
        {kEnumerationSort, 6254, &R::enumerationSort, nullptr, 30, F::kEdit, nullptr, 18},
        {kOpenDate, 6264, nullptr, &R::openDate, 8, F::kDateDisplay, nullptr, 19},
        {kUpdateDate, 6265, nullptr, &R::updateDate, 8, F::kDateDisplay, nullptr, 20},
    };
    return fields;
}

// SaveDefaults writes this file and LoadDefaults reads it; both take the path from here so that
// they cannot drift apart.
std::filesystem::path HolItemExpand::DefaultsPath() {
    return TabFilePath("holdef.dmp");
}

HolItemExpand::HolItemExpand() : ItemPageRecord("HolItemExpand", (RegisterHoldingsTemplates(), kTemplate)) {
    std::string format;
    ReadSetting("General", "BibInfoFormat", "999", format, 10, 1, 0);
    // atoi turns a setting that does not start with a number into 0, while a missing setting gives
    // the default 999. ShowItem passes the result with the request for the browser text.
    format_ = std::atoi(format.c_str());
    AddTabCtrl(kTabs, 2);
    AddTabBrowser(kBrowser);
    std::string kind;
    ReadCommonSetting("ExpandField", "ItemLocation1Field", "1", kind, 2, 1, 1);
    // Only the first character counts, and an empty setting acts as '1'. The kind decides which
    // control the location gets here, whether its button shows, and which dialog that button
    // opens.
    kind1_ = kind.empty() ? '1' : kind[0];
    ReadCommonSetting("ExpandField", "ItemLocation2Field", "1", kind, 2, 1, 1);
    kind2_ = kind.empty() ? '1' : kind[0];
    using F = FormField<C0216Record>;
    for (const F& f : Fields()) {
        // Fields other than the two locations get 0 here, so the test for '4' can never skip them.
        const char kindOf = f.control == kLocation ? kind1_ : f.control == kSecondLocation ? kind2_ : 0;
        if (kindOf == '4')
            continue;  // neither shown nor read
        switch (f.kind) {
            case F::kDateEdit: AddDateEdit(f.control); break;
            case F::kDateDisplay: AddDateDisplay(f.control); break;
            case F::kList: AddExpandEdit(f.control, f.width, kCodeEditTemplate, "", f.list, ""); break;
            // Only kind '1' offers the code list; kinds such as '3' and '5' get a plain edit,
            // which their button's dialog fills.
            case F::kLocation:
                if (kindOf == '1')
                    AddExpandEdit(f.control, f.width, kCodeEditTemplate, "", f.list, "");
                else
                    AddEdit(f.control, f.width);
                break;
            default: AddEdit(f.control, f.width); break;
        }
        AddStatic(f.label);
        SetControlPosition(f.control, f.position);
    }
    if (kind1_ != '4')
        AddBitmapButton(kLocationButton1);
    if (kind2_ != '4')
        AddBitmapButton(kLocationButton2);
    AddBitmapButton(kOrderButton);
    for (int id : {kUpdate, kSaveDefaults, kRefresh, kCancel}) AddButton(id);
    SetUpdateAddTexts(kUpdate);
    ReadCommonSetting("ItemForm", "CallNoType1", "", defaultLocationType_, 3, 1, 1);
    defaultLocationType_ = CutWhole(defaultLocationType_, 2);
}

HolItemExpand::~HolItemExpand() = default;

// The cast is unchecked and relies on the constructor having added kBrowser as a tab browser.
ATabBrowser& HolItemExpand::Browser() {
    return static_cast<ATabBrowser&>(*GetControl(kBrowser, BDLG_TAB_BROWSER));
}

// Mirrors the constructor's skip of kind '4'. A location of that kind has no control or label, so
// loops over Fields() that touch controls must ask this first.
bool HolItemExpand::Registered(const FormField<C0216Record>& f) const {
    if (f.control == kLocation)
        return kind1_ != '4';
    if (f.control == kSecondLocation)
        return kind2_ != '4';
    return true;
}

void HolItemExpand::AddToResizer() {
    for (int id : {kTabs, kBrowser}) Resizer().AddControl(Child(id), 7, id);
    for (int id : {kUpdate, kSaveDefaults, kRefresh, int(kCancel)}) Resizer().AddControl(Child(id), 6, id);
    for (const auto& f : Fields())
        if (Registered(f)) {
            Resizer().AddControl(Child(f.control), 5, f.control);
            Resizer().AddControl(Child(f.label), 5, f.label);
        }
}

void HolItemExpand::OnInitialUpdate() {
    // Taken before the base call so that it tells of the state on entry. A repeated call then
    // stops after the base's work, and neither resets the screens nor clears a shown item.
    const bool first = !IsInitialised();
    ABaseFormView::OnInitialUpdate();
    if (!first)
        return;
    SetControlScreen(kTabs, form_screen::kEvery);
    SetControlScreen(kBrowser, 1);
    for (const auto& f : Fields())
        if (Registered(f)) {
            SetControlScreen(f.control, 0);
            SetControlScreen(f.label, 0);
        }
    SetControlScreen(kOrderButton, 0);
    // Kinds '1' and '2' have a button but no dialog, so it is hidden; '3' and '5' show it on the
    // first screen. For '4' no button was created and nothing is done.
    const auto place = [this](int button, char kind) {
        if (kind == '1' || kind == '2')
            SetControlScreen(button, form_screen::kHidden);
        else if (kind == '3' || kind == '5')
            SetControlScreen(button, 0);
    };
    place(kLocationButton1, kind1_);
    place(kLocationButton2, kind2_);
    for (int id : {kUpdate, kSaveDefaults, kRefresh, int(kCancel)}) SetControlScreen(id, 0);
    for (const auto& f : Fields())
        if (Registered(f))
            SetControlPosition(f.control, f.position);
    // The screen the form opens on is the saved one ([FirstTab]), of its two.
    const int screen = FirstScreen() == 1 ? 1 : 0;
    if (AScreenTabCtrl* tabs = ScreenTabs())
        tabs->SelectTab(screen);
    ShowScreen(screen);
    // Called directly so that the four command buttons match the opening screen, which may be the
    // browser one. ClearForm comes last and leaves the form blank and disabled until an item is
    // shown.
    OnScreenSwitched(static_cast<win::WParam>(screen), 0);
    ClearForm();
}

bool HolItemExpand::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (code == win::notify::Clicked) {
        switch (id) {
            case kUpdate: OnUpdate(); return true;
            case kRefresh: OnRefresh(); return true;
            case kSaveDefaults: SaveDefaults(); return true;
            case kCancel: OnCancel(); return true;
            case kLocationButton1: OnLocationButton(1); return true;
            case kLocationButton2: OnLocationButton(2); return true;
            case kOrderButton: OnChooseOrder(); return true;
            default: break;
        }
    }
    return ABaseFormView::OnCommand(id, code, control, result);
}

// The command buttons belong to the entry screen, so they are shown for index 0 and hidden for the
// browser screen. An index of -1 means no screen and changes nothing.
win::LResult HolItemExpand::OnScreenSwitched(win::WParam screen, win::LParam) {
    const int index = static_cast<int>(screen);
    if (index == -1)
        return 0;
    for (int id : {kUpdate, kSaveDefaults, kRefresh, int(kCancel)})
        if (win::Window* w = Child(id))
            w->Show(index == 0);
    return 1;
}

void HolItemExpand::SetSecondScreenSelectable(bool selectable) {
    if (AScreenTabCtrl* tabs = ScreenTabs())
        tabs->SetTabParam(1, selectable ? 1 : 0);
}

// Copies the shared record to the controls, giving the code lists their filters first. Collections
// are filtered by the record's sub-library and descriptions by the nine-digit record number, as
// "000000042" for 42. The others get either an empty filter or none at all, and the two are passed
// on as different values. A location shown as a plain edit fails the cast and is passed over.
void HolItemExpand::ShowRecord() {
    const C0216Record& r = C0216Request::Instance().GetRecord();
    const ItemsContext* c = Context();
    const std::string library = AdmLibrary();
    const std::string document = Digits9(c != nullptr ? c->AdmNumber() : 0);
    const std::string empty;
    auto params = [&](int id, const std::string* filter) {
        if (auto* edit = dynamic_cast<AExpandEdit*>(Child(id)))
            edit->SetExpandParams(filter != nullptr ? filter->c_str() : nullptr, library.c_str());
    };
    params(kCollection, &r.subLibrary);
    for (int id : {kMaterial, kInventoryNumber, kLocation, kSecondLocation}) params(id, &empty);
    for (int id : {kStatus, kLocationType, kSecondLocationType}) params(id, nullptr);
    params(kDescription, &document);
    ShowFormFields(*this, r, Fields(), [this](const auto& f) { return Registered(f); });
    // The sub-library is not the user's to type here; LoadDefaults likewise keeps the server's
    // value over the saved one.
    if (auto* edit = dynamic_cast<VorlaEdit*>(Child(kSubLibrary)))
        edit->SetReadOnly(true);
}

// Writes into the shared record rather than a fresh one, so members without a field, such as
// itemSequence, keep their values. A location that is not registered is left out and stays as it
// was in the record.
void HolItemExpand::CollectForm() {
    C0216Record& r = C0216Request::Instance().GetRecord();
    CollectFormFields(*this, r, Fields(), [this](const auto& f) { return Registered(f); });
    // The open and update dates are the record's, shown again.
    ShowFormFields(*this, r, Fields(), [](const auto& f) { return f.kind == FormField<C0216Record>::kDateDisplay; });
}

// Also blanks the shared record, so nothing of the former item can be sent later. It ends by
// disabling the form, which is why ShowItem, LoadDefaults and Duplicate each enable the form at
// their start.
void HolItemExpand::ClearForm() {
    SetSecondScreenSelectable(true);
    ShowModeText(0);
    Browser().ClearPages();
    BlankFormRecord(C0216Request::Instance().GetRecord());
    ShowRecord();
    SetFormEnabled(0);
}

// Returns 1 when the item is shown and 0 when the form was cleared, either for lack of a record or
// sequence or because the request failed. The form is cleared before the error appears, so the
// message never stands over the former item's data.
int HolItemExpand::ShowItem(long sequence) {
    SetFormEnabled(1);
    sequence_ = sequence;
    const ItemsContext* c = Context();
    if (c == nullptr || !c->HasRecord() || sequence == 0) {
        ClearForm();
        return 0;
    }
    ShowModeText(0);
    RequestResult out;
    HideBubbleMessage();
    BeginServerWait();
    C0216Request::Instance().Get(out, c->AdmLibrary(), c->AdmNumber(), sequence);
    EndServerWait();
    if (out.status != 0) {
        ClearForm();
        ShowRequestError(this, out, true);
        return 0;
    }
    SetRecordMode(1);
    SetSecondScreenSelectable(true);
    ShowAltText1(kUpdate);
    ShowRecord();
    // The browser text comes from a second request, made once the item is already on the form. Its
    // failure does not undo the item, and the result is still 1.
    BeginServerWait();
    requests::C0169Request& text = requests::C0169Request::Instance();
    text.Execute(out, c->AdmLibrary(), c->AdmNumber(), format_);
    EndServerWait();
    if (out.status == 0)
        Browser().SetHtmlText(text.Text());
    return 1;
}

// A configured type overrides whatever the record has and empties the location, which was written
// for the former type. With "2" configured, a duplicate of type "1" starts as type "2" with no
// location, even when DupCallNo asked to keep it. The second location is not touched.
void HolItemExpand::ApplyDefaultLocationType(C0216Record& r) const {
    if (defaultLocationType_.empty())
        return;
    r.locationType = defaultLocationType_;
    r.location.clear();
}

// Expects the shared record to be complete, since it is shown first. Mode 2 then makes OnUpdate
// create an item instead of replacing one.
void HolItemExpand::EnterNewMode(int) {
    ShowRecord();
    SetRecordMode(2);
    ShowAltText2(kUpdate);
    if (win::Window* cancel = Child(kCancel))
        cancel->Show(true);
    if (AScreenTabCtrl* tabs = ScreenTabs()) {
        // The tab has to be saved before the first one is selected, because OnCancel returns the
        // user to it with RestoreTab.
        tabs->SaveCurrentTab();
        tabs->SelectTab(0);
    }
    ShowScreen(0);
}

// Builds the new item in layers: the server's initial record, then the saved defaults if they
// could be taken, then the configured location type. Each layer overwrites the one before, so
// their order decides which value wins.
int HolItemExpand::LoadDefaults() {
    SetFormEnabled(1);
    const ItemsContext* c = Context();
    if (c == nullptr || !c->HasRecord()) {
        ClearForm();
        return 0;
    }
    ActivateFormPane(*this, 1);
    ShowModeText(2);
    SetSecondScreenSelectable(false);
    RequestResult out;
    HideBubbleMessage();
    BeginServerWait();
    C0216Request& request = C0216Request::Instance();
    request.Init(out, c->AdmLibrary(), c->AdmNumber());
    EndServerWait();
    if (out.status != 0) {
        ClearForm();
        ShowRequestError(this, out, true);
        return 0;
    }
    C0216Record& r = request.GetRecord();
    // Copied by value because the saved defaults are read into this same record and would replace
    // the server's sub-library.
    const std::string subLibrary = r.subLibrary;
    if (LoadSavedDefaults(r, DefaultsPath()) == DefaultsRead::kTaken) {
        // The barcode and dates in the saved file belong to the item it was made from, so the
        // barcode is emptied and both dates become today's.
        r.barcode.clear();
        r.openDate = r.updateDate = Today();
        r.subLibrary = subLibrary;
    }
    ApplyDefaultLocationType(r);
    EnterNewMode(2);
    return 1;
}

// Fetches the source item again instead of using the form, so unsaved edits do not enter the copy.
// What identifies or describes the single piece is then removed before the form enters new mode.
int HolItemExpand::Duplicate(long sequence) {
    SetFormEnabled(1);
    sequence_ = sequence;
    const ItemsContext* c = Context();
    if (c == nullptr || !c->HasRecord()) {
        ClearForm();
        return 0;
    }
    ShowModeText(3);
    RequestResult out;
    HideBubbleMessage();
    BeginServerWait();
    C0216Request& request = C0216Request::Instance();
    request.Get(out, c->AdmLibrary(), c->AdmNumber(), sequence);
    EndServerWait();
    if (out.status != 0) {
        ClearForm();
        ShowRequestError(this, out, true);
        return 0;
    }
    ActivateFormPane(*this, 1);
    SetSecondScreenSelectable(false);
    C0216Record& r = request.GetRecord();
    r.openDate = r.updateDate = Today();
    // The fetched record still carries the source's sequence; 0 marks the copy as an item without
    // one.
    r.itemSequence = 0;
    for (std::string* text : {&r.barcode, &r.opacNote, &r.circulationNote, &r.internalNote, &r.orderNumber,
                              &r.inventoryNumber, &r.enumeration, &r.enumerationSort})
        text->clear();
    std::string keep;
    ReadCommonSetting("ItemForm", "DupCallNo", "N", keep, 2, 1, 1);
    // Each location is dropped together with its type, and each has its own setting. "N" is also
    // the default, so a location is kept only when its setting holds something else, such as "Y".
    if (keep == "N") {
        r.location.clear();
        r.locationType.clear();
    }
    ReadCommonSetting("ItemForm", "DupCallNo2", "N", keep, 2, 1, 1);
    if (keep == "N") {
        r.secondLocation.clear();
        r.secondLocationType.clear();
    }
    ApplyDefaultLocationType(r);
    EnterNewMode(3);
    return 1;
}

// In mode 1 the item at sequence_ is replaced; in any other mode a new one is created. The form is
// collected first because both requests work from the shared record, which is shown again whatever
// the outcome.
void HolItemExpand::OnUpdate() {
    if (!ControlUsable(*this, kUpdate))
        return;
    const ItemsContext* c = Context();
    if (c == nullptr || !c->HasRecord() || (RecordMode() == 1 && c->ItemSequence() == 0))
        return;
    CollectForm();
    C0216Request& request = C0216Request::Instance();
    RequestResult out;
    HideBubbleMessage();
    BeginServerWait();
    if (RecordMode() == 1) {
        request.Replace(out, c->AdmLibrary(), c->AdmNumber(), sequence_);
        EndServerWait();
        ShowServerMessage(this, out);
    } else {
        request.New(out, c->AdmLibrary(), c->AdmNumber());
        EndServerWait();
    }
    ShowRecord();
    if (search::FinishSave(*this, out) != 0)
        return;
    ShowModeText(0);
    // The sequence comes from the request's record and not from sequence_, which after a duplicate
    // is still that of the source item.
    if (list_ != nullptr)
        list_->Reload(request.GetRecord().itemSequence);
}

// Sends the collected form through Correct and shows the resulting record. Unlike OnUpdate it
// neither reloads the list nor changes the mode text, so the user goes on editing.
void HolItemExpand::OnRefresh() {
    if (!ControlUsable(*this, kRefresh))
        return;
    const ItemsContext* c = Context();
    if (c == nullptr || !c->HasRecord())
        return;
    CollectForm();
    RequestResult out;
    HideBubbleMessage();
    BeginServerWait();
    C0216Request::Instance().Correct(out, c->AdmLibrary(), c->AdmNumber(), sequence_);
    EndServerWait();
    ShowRecord();
    search::FinishSave(*this, out);
}

void HolItemExpand::OnCancel() {
    if (!ControlUsable(*this, kCancel))
        return;
    // With no list and a splitter dialog as host, Cancel is the host's matter. The base's
    // OnCommand is named explicitly because this class's own would route kCancel straight back
    // here.
    if (list_ == nullptr && HostedMode() != 0 && IsInSplitterDialog() != nullptr) {
        win::LResult ignored = 0;
        ABaseFormView::OnCommand(kCancel, win::notify::Clicked, 0, ignored);
        return;
    }
    // For an existing item, fetching it again is what discards the edits.
    if (RecordMode() == 1) {
        ShowItem(sequence_);
        ActivateFormPane(*this, 1);
        return;
    }
    // A new item has nothing to fetch, so the form returns to mode 1 and the list takes over with
    // sequence 0. The tab saved by EnterNewMode is restored last.
    ShowModeText(0);
    SetRecordMode(1);
    if (list_ != nullptr)
        list_->Reload(0);
    else
        ClearForm();
    if (AScreenTabCtrl* tabs = ScreenTabs())
        tabs->RestoreTab();
}

// Sets the text and then sends ValueChanged with the control's id, so the form is told of a value
// chosen in a dialog.
void HolItemExpand::Picked(int id, const std::string& text) {
    if (win::Window* w = Child(id))
        w->SetText(text);
    Send(win::msg::ValueChanged, static_cast<win::WParam>(id), 0);
}

// Kind '3' starts its dialog with an empty result, while kind '5' starts from the current location
// and type. The text is taken only on Ok and cut to 80, the width both locations have in the field
// table.
void HolItemExpand::OnLocationButton(int which) {
    const int button = which == 1 ? kLocationButton1 : kLocationButton2;
    if (!ControlUsable(*this, button))
        return;
    const std::string library = AdmLibrary();
    const int location = which == 1 ? kLocation : kSecondLocation;
    const std::string subLibrary = CutWhole(TextOf(kSubLibrary), 5);
    const char kind = LocationKind(which);
    if (kind == '3') {
        std::string output;
        SpecialLocationDialog dialog(this, library, subLibrary, output);
        if (dialog.DoModal() == win::cmd::Ok)
            Picked(location, CutWhole(output, 80));
    } else if (kind == '5') {
        std::string text = CutWhole(TextOf(location), 80);
        const std::string type = CutWhole(TextOf(which == 1 ? kLocationType : kSecondLocationType), 1);
        murek::Form852Dialog dialog(this, library, subLibrary, "1", type, text);
        if (dialog.DoModal() == win::cmd::Ok)
            Picked(location, CutWhole(text, 80));
    }
}

// The index also fills in a document and a sequence, but only the order number is used, cut to its
// field width of 30. A result other than 1 leaves the field as it was.
void HolItemExpand::OnChooseOrder() {
    if (!ControlUsable(*this, kOrderButton))
        return;
    long document = 0, sequence = 0;
    std::string orderNumber;
    if (murek::ChooseOrderFromIndex(this, AdmLibrary(), document, sequence,
                                    &orderNumber, nullptr) == 1)
        Picked(kOrderNumber, CutWhole(orderNumber, 30));
}

// Stores the form as it stands, without asking the server. The whole record is handed over,
// barcode and dates included; LoadDefaults replaces those when it reads the file.
void HolItemExpand::SaveDefaults() {
    if (!ControlUsable(*this, kSaveDefaults))
        return;
    const std::filesystem::path path = DefaultsPath();
    CollectForm();
    ConfirmAndSaveDefaults(*this, C0216Request::Instance().GetRecord(), path);
}

// The names registered here are the same ones the two constructors pass to their bases, so a
// renamed view has to change in both places.
void RegisterHoldingsItemViews() {
    RegisterDeskView("HolItemsList", DeskViewMaker<HolItemsList>());
    RegisterDeskView("HolItemExpand", DeskViewMaker<HolItemExpand>());
}

}  // namespace vorla::catalog
