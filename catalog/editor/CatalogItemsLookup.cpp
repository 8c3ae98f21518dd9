// The cataloguing frame's bars and the items look-up behind them: a document
// number typed in the RecordBar opens that record; a key typed in the item bar
// (or an item chosen from the location list) fills the items context, and the
// Items tab shows it.
#include <algorithm>

#include "catalog/editor/CatalogDocument.h"
#include "catalog/editor/CatalogMainFrame.h"
#include "core/ClientSettings.h"
#include "forms/AExpand_Combo.h"
#include "forms/ToolBarControls.h"
#include "forms/VorlaEdit.h"
#include "picklists/LocationListDlg.h"
#include "search/TriggersList.h"

namespace vorla::catalog {

namespace win = vorla::win;

namespace {

// Asks for the setting at each call and falls back to "N", so spaces in a key are packed just when
// the value is "Y" or "y".
bool PackSpaces() {
    std::string value;
    ReadSetting("ItemBarcode", "PackSpaces", "N", value, 2, 1, 0);
    return value == "Y" || value == "y";
}

// A field that is null or has no window reads as empty text, so BarCommandEnabled can ask about
// the bars before they exist and gets "nothing typed".
std::string FieldText(const win::Window* field) {
    return field != nullptr && field->IsWindow() ? field->Text() : std::string();
}

}  // namespace

// Makes all four bar objects first and then attaches them one by one. After a false return the
// pointers are set while some bars have no window, which is why the other methods test IsWindow as
// well as the pointer. CreateFields runs only once AddToolBar has succeeded for its bar.
bool CatalogMainFrame::CreateToolBars() {
    recordBar_ = std::make_unique<RecordBar>();
    recordBarCommands_ = std::make_unique<CommandToolBar>("RecordBarCommands");
    itemBar_ = std::make_unique<CatalogItemBar>();
    itemBarCommands_ = std::make_unique<CommandToolBar>("CatalogItemBarCommands");
    const std::string library = GetCurrentLibrary();
    if (!AddToolBar(0, *recordBar_, RecordBar::kId, false) || !recordBar_->CreateFields())
        return false;
    if (!AddToolBar(1, *recordBarCommands_, 2034, true))
        return false;
    if (!AddToolBar(2, *itemBar_, CatalogItemBar::kId, false) || !itemBar_->CreateFields(library, GetAdminLibrary()))
        return false;
    if (!AddToolBar(3, *itemBarCommands_, 2035, true))
        return false;
    // Tab and Enter reach the input fields of the bars.
    if (recordBar_->NumberField() != nullptr)
        RegisterToolBarControl(*recordBar_->NumberField());
    if (itemBar_->Combo() != nullptr)
        RegisterToolBarControl(*itemBar_->Combo());
    if (itemBar_->KeyField() != nullptr)
        RegisterToolBarControl(*itemBar_->KeyField());
    return true;
}

// Appends to what the caller already holds in bars; a bar not made yet, or made without a window,
// is passed over.
void CatalogMainFrame::CollectToolBars(std::vector<win::Window*>& bars) {
    for (win::Window* bar : {static_cast<win::Window*>(recordBarCommands_.get()),
                             static_cast<win::Window*>(itemBar_.get())})
        if (bar != nullptr && bar->IsWindow())
            bars.push_back(bar);
}

// Enter goes to the bar whose input field has the focus. The null test must come first: with no
// focus, a field that does not exist would compare equal to it.
void CatalogMainFrame::OnToolBarEnter() {
    win::Window* focus = win::Window::Focus();
    if (focus == nullptr)
        return;
    if (recordBar_ && focus == recordBar_->NumberField())
        OnRecordBarGo();
    else if (itemBar_ && focus == itemBar_->KeyField())
        OnItemBarGo();
}

// Serves the command updates and, through the two kFieldState ids, UpdateBarFields. The Go
// commands need text that is still not empty after packing, so a field of blanks leaves them off.
// The field states depend on the tab in front. An unknown id is disabled.
bool CatalogMainFrame::BarCommandEnabled(int id) {
    const bool library = tables_ && !tables_->CurrentLibrary().empty();
    const bool adm = tables_ && tables_->HasAdmLibrary();
    switch (id) {
        case RecordBar::kGo:
            return library && recordBar_ &&
                   !PackedFieldText(FieldText(recordBar_->NumberField()), RecordBar::kReadLength).empty();
        case CatalogItemBar::kGo:
            return adm && itemBar_ &&
                   !PackedFieldText(FieldText(itemBar_->KeyField()), CatalogItemBar::kReadLength).empty();
        // adm can be true only when tables_ is set, so the second test may use the pointer. The
        // list is offered only while the holdings items have no support of their own.
        case CatalogItemBar::kList:
            return adm && !tables_->HolItemSupport();
        case RecordBar::kFieldState:
            return library && CurrentTab() == kRecordTab;
        case CatalogItemBar::kFieldState:
            return library && CurrentTab() == kItemsTab;
        default:
            return false;
    }
}

void CatalogMainFrame::OnUpdateBarCommand(win::CommandState& state) {
    state.Enable(BarCommandEnabled(state.id));
}

// A null document clears the title, so closing the last record needs no separate call.
void CatalogMainFrame::ShowRecordTitle(const CatalogDocument* document) {
    if (recordBar_ && recordBar_->IsWindow())
        recordBar_->SetSecondFieldText(document != nullptr ? document->Title1().c_str() : "");
}

// Must run again after a change of tab, library or tables, since all three decide the answers of
// BarCommandEnabled. The list button follows kList, which does not look at the tab.
void CatalogMainFrame::UpdateBarFields() {
    if (recordBar_ && recordBar_->NumberField() != nullptr && recordBar_->NumberField()->IsWindow())
        recordBar_->NumberField()->Enable(BarCommandEnabled(RecordBar::kFieldState));
    if (itemBar_ && itemBar_->KeyField() != nullptr && itemBar_->KeyField()->IsWindow()) {
        itemBar_->KeyField()->Enable(BarCommandEnabled(CatalogItemBar::kFieldState));
        itemBar_->KeyField()->EnableButton(BarCommandEnabled(CatalogItemBar::kList));
    }
}

// The first two texts go to the record bar, the last two to the item bar. Both bars are enabled
// while the texts are set; the closing UpdateBarFields puts back the state that fits the current
// tab, so it has to stay last.
void CatalogMainFrame::SetBarsFieldTexts(const std::string& text1, const std::string& text2,
                                         const std::string& text3, const std::string& text4) {
    if (recordBar_ && recordBar_->IsWindow()) {
        recordBar_->EnableFields(true);
        recordBar_->SetFieldText(text1.c_str(), text2.c_str());
    }
    if (itemBar_ && itemBar_->IsWindow()) {
        itemBar_->EnableFields(true);
        itemBar_->SetFieldText(text3.c_str(), text4.c_str());
    }
    UpdateBarFields();
}

void CatalogMainFrame::OnRecordBarGo() {
    if (!tables_ || tables_->CurrentLibrary().empty() || !recordBar_ || recordBar_->NumberField() == nullptr)
        return;
    VorlaEdit& field = *recordBar_->NumberField();
    const std::string typed = field.Text();
    if (PackedFieldText(typed, RecordBar::kReadLength).empty())
        return;
    // The typed text was copied before this, because the number is worked out from it afterwards.
    // Text that gives no positive number is cleared too, while a blank field returned earlier and
    // is left as it was.
    field.SetText("");
    const long number = RecordBarNumber(typed);
    if (number <= 0 || !tabView_.IsWindow())
        return;
    OpenDocument(4, "", tables_->CurrentLibrary(), number, 0);
}

// Index code and key are both read before the field is cleared. An empty key ends the call without
// a look-up, though the pane sizes have been restored by then.
void CatalogMainFrame::OnItemBarGo() {
    if (!tables_ || !tables_->HasAdmLibrary() || !itemBar_ || itemBar_->KeyField() == nullptr)
        return;
    RestorePaneSizes();
    const std::string index = itemBar_->IndexCode();
    const std::string key = ItemBarKey(itemBar_->KeyField()->Text(), PackSpaces());
    if (key.empty())
        return;
    itemBar_->KeyField()->SetText("");
    ShowItemsByKey(tables_->AdmLibrary(), tables_->CurrentLibrary(), key, index);
}

// The kList check also guarantees that tables_ is set for the calls below. Any result but 1 counts
// as no choice and gives the focus back to the key field.
void CatalogMainFrame::OnItemBarList() {
    if (!BarCommandEnabled(CatalogItemBar::kList) || !itemBar_ || itemBar_->KeyField() == nullptr)
        return;
    std::string location;
    std::string barcode;
    if (RunLocationListDlg(this, tables_->AdmLibrary(), '1', "", "", &location, &barcode) != 1) {
        itemBar_->KeyField()->SetFocus();
        return;
    }
    // The chosen barcode stays visible in the field, unlike a key typed for OnItemBarGo. The
    // look-up gets it through ItemBarKey, so the space setting applies to it in the same way.
    itemBar_->KeyField()->SetText(barcode);
    RestorePaneSizes();
    ShowItemsByBarcode(tables_->AdmLibrary(), ItemBarKey(barcode, PackSpaces()));
}

// --- Items look-up -------------------------------------------------------------------------------

int CatalogMainFrame::ShowAdmItems(const std::string& admLibrary, long number, long item) {
    RestorePaneSizes();
    // Looks up by record number and item, with no key text. Status 0 means loaded; any other value
    // goes back to the caller and the Items tab is not brought forward.
    const int status = items_->LoadByKey("ADM-SYS", admLibrary, "", number, item, "");
    if (status == 0)
        ShowItemsTab();
    return status;
}

// The counterpart of ShowAdmItems: both numbers are 0 and the key decides. It does not restore the
// pane sizes; OnItemBarGo has done so before calling.
int CatalogMainFrame::ShowItemsByKey(const std::string& admLibrary, const std::string& library,
                                     const std::string& key, const std::string& index) {
    const int status = items_->LoadByKey(index, admLibrary, library, 0, 0, key);
    if (status == 0)
        ShowItemsTab();
    return status;
}

// Fixes the index to BARCODE and passes no bibliographic library. The barcode must already have
// gone through ItemBarKey, as OnItemBarList does it.
int CatalogMainFrame::ShowItemsByBarcode(const std::string& admLibrary, const std::string& barcode) {
    const int status = items_->LoadByKey("BARCODE", admLibrary, "", 0, 0, barcode);
    if (status == 0)
        ShowItemsTab();
    return status;
}

// Expects items_ to hold a successful load. Tree texts and bar title are refreshed before the tab
// comes forward, and the overview is then pointed at the ADM record of the items.
void CatalogMainFrame::ShowItemsTab() {
    if (itemTree_ && itemTree_->IsWindow())
        itemTree_->UpdateItemTexts();
    if (itemBar_ && itemBar_->IsWindow())
        itemBar_->SetSecondFieldText(items_->Title().c_str());
    ShowMainTab(kItemsTab, 0);
    ActivateViewPane(true, 0);
    SetOverviewRecord(tabView_.TabCtrl(), items_->AdmLibrary().c_str(), items_->AdmNumber(), 1, kItemsTab);
}

// Links the items context to a bibliographic record; the first argument is not used. A status
// other than 0 returns before tree, title or tab are touched. The overview gets the bibliographic
// number here, not the ADM number as in ShowItemsTab.
int CatalogMainFrame::ShowHoldings(const std::string&, const std::string& base, long number, long item) {
    RestorePaneSizes();
    const int status = items_->LinkBib("", base, number, item);
    if (status != 0)
        return status;
    if (itemTree_ && itemTree_->IsWindow())
        itemTree_->UpdateItemTexts();
    if (itemBar_ && itemBar_->IsWindow())
        itemBar_->SetSecondFieldText(items_->Title().c_str());
    // The holdings items with their own support, else the record's objects.
    ShowMainTab(kItemsTab, tables_ && tables_->HolItemSupport() ? kHoldingsItemsNode : kObjectsNode);
    SetOverviewRecord(tabView_.TabCtrl(), tables_->CurrentLibrary().c_str(), items_->BibNumber(), 1, kItemsTab);
    return 0;
}

// The result runs the other way round from ShowHoldings: 0 means that nothing was loaded, 1 that
// the holdings items are shown.
int CatalogMainFrame::ShowHoldingsItems(const std::string& library, long number, long item) {
    if (items_->LoadHoldings(library, number, item) == 0)
        return 0;
    if (itemTree_ && itemTree_->IsWindow())
        itemTree_->UpdateItemTexts();
    if (itemBar_ && itemBar_->IsWindow())
        itemBar_->SetSecondFieldText(items_->Title().c_str());
    ShowMainTab(kItemsTab, kHoldingsItemsNode);
    return 1;
}

// Empties the context without bringing the Items tab forward, in contrast to ClearItemsTab. It
// does nothing while items_ has not been made.
void CatalogMainFrame::ResetItemsContext() {
    if (!items_)
        return;
    items_->Reset();
    if (itemTree_ && itemTree_->IsWindow())
        itemTree_->UpdateItemTexts();
    if (tabView_.IsWindow()) {
        SetOverviewRecord(tabView_.TabCtrl(), nullptr, 0, 1, kItemsTab);
        // When the Items tab is already in front, its selection steps are run again in order, so
        // that it takes up the emptied context.
        if (CurrentTab() == kItemsTab) {
            tabView_.Tabs().SelectTab(kItemsTab);
            tabView_.Tabs().OnTabShown();
            tabView_.Tabs().AfterTabSelected();
        }
    }
}

// Drops the items only when they belong to this very record. Trailing blanks are ignored on both
// sides, so "ABC01  " and "ABC01" are the same base. A record without a number (0) matches
// nothing.
void CatalogMainFrame::ForgetItemsOf(const CatalogDocument& document) {
    std::string base;
    const long number = document.GetBaseAndNumber(base);
    const auto trimmed = [](std::string text) {
        while (!text.empty() && text.back() == ' ')
            text.pop_back();
        return text;
    };
    if (items_ && number > 0 && items_->BibNumber() == number && trimmed(items_->BibLibrary()) == trimmed(base))
        ResetItemsContext();
}

// Empties the context and shows the Items tab in that state; title and overview are taken from
// items_ after the reset.
void CatalogMainFrame::ClearItemsTab() {
    items_->Reset();
    if (itemTree_ && itemTree_->IsWindow())
        itemTree_->UpdateItemTexts();
    if (itemBar_ && itemBar_->IsWindow())
        itemBar_->SetSecondFieldText(items_->Title().c_str());
    ShowMainTab(kItemsTab, 0);
    if (tabView_.IsWindow())
        SetOverviewRecord(tabView_.TabCtrl(), items_->AdmLibrary().c_str(), items_->AdmNumber(), 1, kItemsTab);
}

// A hidden trigger list just learns the new library code; a visible one is refreshed too, after
// the code is set. The items context is emptied because it was filled under the former tables, and
// the bar fields follow because their state depends on the tables.
win::LResult CatalogMainFrame::OnTablesLoaded(win::WParam, win::LParam) {
    if (workspace_)
        if (TriggersList* view = workspace_->TriggersView()) {
            view->SetLibraryCode(GetCurrentLibrary());
            if (view->IsVisible())
                view->RefreshForm();
        }
    ResetItemsContext();
    UpdateBarFields();
    return 1;
}

}  // namespace vorla::catalog
