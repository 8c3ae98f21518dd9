/*
 * Runs the customize dialog, a sheet whose pages edit the F1 key, the tool bar, the command keys
 * and the colours of the main tabs. An edited page sends kConfigChanged to the sheet, which then
 * enables OK; OK calls Apply on the sheet's own pages that have a window and builds the dialog's
 * result from what the tool bar and key pages return. Those two pages edit the shared CommandDefs
 * directly and save it in Apply, so the key page keeps a backup to undo its edits. New tab colours
 * stay in sample trees until Apply.
 */
#include "shell/CustomizeSheet.h"

#include <algorithm>
#include <cstdio>

#include "core/ClientSettings.h"
#include "core/ClientUtilities.h"
#include "core/LanguageList.h"
#include "core/TextTable.h"
#include "forms/ABaseDialog.h"
#include "forms/VorlaButton.h"
#include "forms/fields/TextConversions.h"
#include "platform/win/Controls.h"
#include "platform/win/ExtraControls.h"
#include "platform/win/Keys.h"
#include "platform/win/ModalRunner.h"
#include "platform/win/Template.h"
#include "shell/AMDIMainFrame.h"
#include "commands/AccelTable.h"
#include "commands/CommandDefs.h"
#include "commands/HelpTopics.h"
#include "shell/MainTabView.h"

namespace win = vorla::win;
using win::LParam;
using win::LResult;
using win::WParam;

namespace {

// The numbers tie three places together: the id in a template line, the call in the page's
// constructor that adds the control, and the entry in its message map. A control that is
// renumbered here has to be renumbered in the page's code as well, where the ids appear as plain
// numbers.
constexpr const char* kCustomizeTemplates = R"(
dialog 1022 GeneralConfig 0 0 250 150 child
  group 6071 "F1" 8 8 234 48
  radio 6060 "F1Help" 16 22 210 10 group
  radio 6070 "F1FormProps" 16 38 210 10
  check 6014 "ShowLinkInBubble" 8 66 234 10
end

dialog 1021 ToolBarConfig 0 0 250 150 child
  reportlist 6076 "List1" 8 8 96 104 report singlesel showselalways nosortheader
  reportlist 6077 "List2" 146 8 96 104 report singlesel showselalways nosortheader
  button 6080 ">" 110 30 30 14
  button 6075 "<" 110 50 30 14
  button 6078 "Up" 110 76 30 14
  button 6079 "Down" 110 96 30 14
  static 6030 "TextOptions" 8 118 96 8
  combo 6027 "" 8 128 96 60 dropdownlist disabled
  static 6083 "ButtonSize" 146 118 96 8
  combo 6087 "" 146 128 96 60 dropdownlist
end

dialog 1007 AccelConfig 0 0 250 150 child
  static 6084 "Menu" 8 6 110 8
  listbox 6085 "" 8 16 110 90 vscroll nointegralheight notify
  static 6089 "CurrentKeys" 128 6 114 8
  listbox 6088 "" 128 16 114 30 vscroll nointegralheight notify
  button 6090 "Remove" 128 50 54 14
  button 6091 "ResetAll" 188 50 54 14
  static 6092 "NewKey" 128 70 114 8
  edit 6082 "HotKey1" 128 80 114 12
  button 6093 "Assign" 128 96 54 14
  static 6095 "AssignedTo" 128 114 114 8
  static 6096 "" 128 124 114 8
  static 6094 "Description" 8 110 110 8
  static 6086 "" 8 120 110 24
end

dialog 1025 MainTabConfig 0 0 250 150 child
  tabstrip 6056 "Tab1" 8 8 234 112
  button 6057 "BkColor" 8 126 90 14
  button 6055 "Text SelTab" 96 126 70 14 hidden
  check 6061 "IconHasText" 172 128 70 10 hidden
end
)";

// Each page's constructor runs this in the comma expression that also yields kTemplate, so the
// templates are registered before the base constructor receives it. The general page's template
// stands for the whole set: all four are added in one go, and once it is found nothing is added
// again.
void EnsureTemplates() {
    if (win::Templates().Find(AGeneralConfigDlg::kTemplate) == nullptr)
        win::Templates().AddSource("customize", kCustomizeTemplates);
}

// A window.dat text; the fallback when the table has none.
std::string CustomizeText(std::string_view dialog, std::string_view group, std::string_view key,
                          std::string_view fallback) {
    if (vorla::TextTable* texts = vorla::GetTextTable()) {
        // A lookup can come back with a text containing "Unable to Find" instead of an empty one.
        // Both count as no text, so the message does not end up as the label of a control.
        const std::string& text = texts->GetControlText(dialog, group, key, "");
        if (!text.empty() && text.find("Unable to Find") == std::string::npos)
            return text;
    }
    return std::string(fallback);
}

// Gives null when the id has no control or the control is of another class, so T has to match the
// type the page's constructor added under that id.
template <class T>
T* ItemAs(const win::Dialog& owner, int id) {
    return dynamic_cast<T*>(owner.Item(id));
}

// The message reaches AConfigSheet::OnPageChanged, which enables OK. A page without a sheet
// reports to nobody.
void ReportChange(ABasePropertyPage& page) {
    if (CResizablePropertySheet* sheet = page.Sheet())
        sheet->Send(kConfigChanged, 0, 0);
}

// The place in this table is 3 * size + text, with size 0 to 2 for small, normal and large, and
// text 0 to 2 for none, below and right. Type 5 is 3 * 1 + 2, NormalWithTextRight. The tool bar
// page takes a type apart and puts it together by the same rule, and the names go into the
// settings, so neither order nor spelling can change here alone.
const char* const kBitmapTypeNames[] = {"SmallWithoutText",  "SmallWithTextBottom",  "SmallWithTextRight",
                                        "NormalWithoutText", "NormalWithTextBottom", "NormalWithTextRight",
                                        "LargeWithoutText",  "LargeWithTextBottom",  "LargeWithTextRight"};

std::string EntryListText(const CommandEntry& entry) {
    std::string text = entry.menuText;
    // The '&' marks a menu's access key and means nothing in a list, so "&Open" is shown as
    // "Open".
    std::erase(text, '&');
    return text;
}

}  // namespace

const char* BitmapTypeName(int type) {
    // A type outside 0 to 8 gives entry 3, NormalWithoutText, instead of reading beyond the table.
    return type >= 0 && type <= 8 ? kBitmapTypeNames[type] : kBitmapTypeNames[3];
}

std::string AccelKeyText(unsigned virtualKey, unsigned modifiers) {
    static const char* const prefixes[] = {"",     "Shift+",     "Ctrl+",     "Ctrl+Shift+",
                                           "Alt+", "Shift+Alt+", "Ctrl+Alt+", "Ctrl+Shift+Alt+"};
    // The low three bits pick the prefix: 1 is Shift, 2 Ctrl and 4 Alt, so 6 gives "Ctrl+Alt+".
    // The mask keeps higher bits from indexing past the eight entries.
    std::string text = prefixes[modifiers & 7];
    const std::string name = KeyNameFromCode(static_cast<int>(virtualKey));
    if (!name.empty())
        return text + name;
    // A key for which KeyNameFromCode has no name shows its code as a character in brackets: 0x53
    // with modifiers 2 becomes "Ctrl+[S]". OnAssign stores this text and searches for it among the
    // other commands, so its form has to stay the same for keys assigned earlier to be found.
    return text + "[" + std::string(1, static_cast<char>(virtualKey & 0x7F)) + "]";
}

bool IsAssignableKey(unsigned virtualKey, unsigned modifiers) {
    if (virtualKey == 0)
        return false;
    // A key that has a name is accepted whatever the modifiers; the rules below concern letters
    // and digits.
    if (!KeyNameFromCode(static_cast<int>(virtualKey)).empty())
        return true;
    const bool letterOrDigit =
        (virtualKey >= '0' && virtualKey <= '9') || (virtualKey >= 'A' && virtualKey <= 'Z');
    const unsigned m = modifiers & 7;
    // Shift with a letter types a capital, and Ctrl+Alt acts as AltGr on many keyboard layouts, so
    // these two combinations are refused for letters and digits. Ctrl+Shift+Alt is a different
    // value of m and passes.
    return letterOrDigit && m != win::hk::Shift && m != (win::hk::Control | win::hk::Alt);
}

// --- General page ----------------------------------------------------------------------------

AGeneralConfigDlg::AGeneralConfigDlg(AConfigSheet* sheet)
    : ABasePropertyPage(sheet, "GeneralConfig", (EnsureTemplates(), kTemplate)) {
    AddGroupBox(6071);
    AddRadioButton(6060);
    AddRadioButton(6070);
    AddCheckBox(6014);
}

const win::MessageMap& AGeneralConfigDlg::ClassMessageMap() {
    static const win::MessageMap map{&ABasePropertyPage::ClassMessageMap(),
                                     {
                                         // The framework's buttons tell a click with 1135.
                                         win::MapControl(1135, 6060, &AGeneralConfigDlg::OnButtonClicked),
                                         win::MapControl(1135, 6070, &AGeneralConfigDlg::OnButtonClicked),
                                         win::MapControl(1135, 6014, &AGeneralConfigDlg::OnButtonClicked),
                                     }};
    return map;
}

bool AGeneralConfigDlg::OnInitDialog() {
    if (!ABasePropertyPage::OnInitDialog())
        return false;
    SetItemText(6071, CustomizeText("GeneralConfigDlg", "Group", "F1Group", "F1"));
    SetItemText(6060, CustomizeText("GeneralConfigDlg", "Radio", "F1Help", "F1 opens the help"));
    SetItemText(6070,
                CustomizeText("GeneralConfigDlg", "Radio", "F1FormProps", "F1 opens the form's properties"));
    SetItemText(6014,
                CustomizeText("GeneralConfigDlg", "Check", "ShowLinkInBubble", "Show line links in bubbles"));
    std::string value;
    ReadProgramGuiSysSetting("Main", "F1Help", "Y", value, 2, 1, 0);
    // With the setting absent the default "Y" applies. An empty value, or one that starts with
    // anything but Y or y, counts as no.
    f1Help_ = !value.empty() && (value[0] == 'Y' || value[0] == 'y');
    bubble_ = GetShowLineLinkInBubble();
    ItemAs<win::Button>(*this, 6060)->SetCheck(f1Help_ ? 1 : 0);
    ItemAs<win::Button>(*this, 6070)->SetCheck(f1Help_ ? 0 : 1);
    ItemAs<win::Button>(*this, 6014)->SetCheck(bubble_ ? 1 : 0);
    return true;
}

void AGeneralConfigDlg::OnButtonClicked() {
    // F1 opens the help only if its radio button is set and the other one is not, so a moment in
    // which both are set reads as no.
    const bool f1 = ItemAs<win::Button>(*this, 6060)->GetCheck() == 1 &&
                    ItemAs<win::Button>(*this, 6070)->GetCheck() != 1;
    const bool bubble = ItemAs<win::Button>(*this, 6014)->GetCheck() == 1;
    // Clicking the radio button that is already set changes nothing and must not enable OK. The
    // fields hold the last state seen, not the one at opening, so a setting switched there and
    // back still leaves changed_ set and is written by Apply.
    if (f1 == f1Help_ && bubble == bubble_)
        return;
    f1Help_ = f1;
    bubble_ = bubble;
    changed_ = true;
    ReportChange(*this);
}

int AGeneralConfigDlg::Apply() {
    // Without an edit nothing is written. The sheet does not use this page's result, as neither
    // setting affects the code the dialog ends with.
    if (!changed_)
        return 0;
    WriteProgramGuiSysSetting("Main", "F1Help", f1Help_ ? "Y" : "N");
    SetShowLineLinkInBubble(bubble_);
    return 1;
}

// --- Tool bar page ---------------------------------------------------------------------------

AToolBarConfigDlg::AToolBarConfigDlg(AConfigSheet* sheet)
    : ABasePropertyPage(sheet, "ToolBarConfig", (EnsureTemplates(), kTemplate)) {
    AddControl(6076, std::make_unique<win::ReportList>(), BDLG_GENERAL);
    AddControl(6077, std::make_unique<win::ReportList>(), BDLG_GENERAL);
    // These are the bitmaps for left-to-right pages; OnInitDialog exchanges those of the add and
    // remove buttons when the language runs right to left.
    AddBitmapButton(6080, 540);
    AddBitmapButton(6075, 528);
    AddBitmapButton(6078, 544);
    AddBitmapButton(6079, 508);
    AddStatic(6030);
    AddStatic(6083);
    AddComboBox(6027);
    AddComboBox(6087);
}

const win::MessageMap& AToolBarConfigDlg::ClassMessageMap() {
    static const win::MessageMap map{
        &ABasePropertyPage::ClassMessageMap(),
        {
            win::MapCommand(6080, &AToolBarConfigDlg::OnAdd),
            win::MapCommand(6075, &AToolBarConfigDlg::OnRemove),
            win::MapCommand(6078, &AToolBarConfigDlg::OnUp),
            win::MapCommand(6079, &AToolBarConfigDlg::OnDown),
            win::MapControl(win::notify::ComboSelChange, 6087, &AToolBarConfigDlg::OnComboChanged),
            win::MapControl(win::notify::ComboSelChange, 6027, &AToolBarConfigDlg::OnComboChanged),
            win::MapNotify(win::notify::ListItemChanged, 6076, &AToolBarConfigDlg::OnListChanged),
            win::MapNotify(win::notify::ListItemChanged, 6077, &AToolBarConfigDlg::OnListChanged),
        }};
    return map;
}

bool AToolBarConfigDlg::OnInitDialog() {
    if (!ABasePropertyPage::OnInitDialog())
        return false;
    CommandDefs* defs = GetCommandDefs();
    auto* all = ItemAs<win::ReportList>(*this, 6076);
    auto* bar = ItemAs<win::ReportList>(*this, 6077);
    if (defs == nullptr || all == nullptr || bar == nullptr)
        return false;
    // Each list has a single column as wide as its client area, and it has to exist before
    // FillLists puts in rows.
    all->InsertColumn(0, CustomizeText("ToolConfigDlg", "ColCaption", "All", "Commands"),
                      all->ClientRect().Width());
    bar->InsertColumn(0, CustomizeText("ToolConfigDlg", "ColCaption", "Current", "Tool bar"),
                      bar->ClientRect().Width());
    if (!FillLists(0, 0))
        return false;
    // The arrows point from the list of commands to the bar's list, which change sides
    // when the page is mirrored.
    const LanguageList* languages = GetLanguageList();
    const bool rtl = languages != nullptr && languages->GetCurrentDirection() == 'R';
    for (auto [id, bitmap] : {std::pair{6080, rtl ? 528 : 540}, {6075, rtl ? 540 : 528}, {6078, 544}, {6079, 508}}) {
        if (auto* button = dynamic_cast<VorlaBitmapButton*>(Item(id))) {
            button->SetBitmapId(bitmap);
            button->LoadButtonBitmaps();
        }
    }
    SetItemText(6030, CustomizeText("ToolConfigDlg", "Static", "TextOptions", "Text"));
    SetItemText(6083, CustomizeText("ToolConfigDlg", "Static", "ButtonSize", "Button size"));
    auto* text = ItemAs<win::ComboBox>(*this, 6027);
    auto* size = ItemAs<win::ComboBox>(*this, 6087);
    static const char* const textItems[] = {"Without text", "Text below", "Text to the right"};
    static const char* const sizeItems[] = {"Small", "Normal", "Large"};
    for (int i = 0; i < 3; ++i) {
        const std::string key = "Item" + std::to_string(i);
        text->AddString(CustomizeText("ToolConfigDlg", "Combo0", key, textItems[i]));
        size->AddString(CustomizeText("ToolConfigDlg", "Combo1", key, sizeItems[i]));
    }
    // The text choice is shown but cannot be changed here. Apply still reads it, so a new button
    // size keeps the text placement the bar had.
    text->Enable(false);
    const int type = defs->BitmapType();
    size->SetCurSel(defs->IsSmall() ? 0 : defs->IsNormal() ? 1 : 2);
    // The remainder is the text part of the type: type 7 is 3 * 2 + 1, so "Text below" is
    // selected.
    text->SetCurSel(type % 3);
    UpdateButtons();
    return true;
}

// Rebuilds both lists from CommandDefs and selects one row in each. Rows are appended in the order
// of Available() and of the positions, so a row number can be handed straight to AddButton,
// RemoveButton and SwapButtons. It returns false as soon as an index has no entry, since a skipped
// row would shift all that follow.
bool AToolBarConfigDlg::FillLists(int availableRow, int barRow) {
    CommandDefs* defs = GetCommandDefs();
    auto* all = ItemAs<win::ReportList>(*this, 6076);
    auto* bar = ItemAs<win::ReportList>(*this, 6077);
    if (defs == nullptr || all == nullptr || bar == nullptr)
        return false;
    const std::string separator = CustomizeText("ToolConfigDlg", "ListItem", "Separator", "Separator");
    // A separator has no CommandEntry and takes the translated word; any other index without an
    // entry makes the whole fill fail.
    auto rowText = [&](int index, std::string& text) {
        if (index == CommandDefs::kSeparator) {
            text = separator;
            return true;
        }
        const CommandEntry* entry = defs->EntryAt(index);
        if (entry == nullptr)
            return false;
        text = EntryListText(*entry);
        return true;
    };
    all->DeleteAllItems();
    bar->DeleteAllItems();
    // The rows show the buttons' hot images; separators none.
    all->SetSmallImages(defs->HotImages());
    bar->SetSmallImages(defs->HotImages());
    auto addRow = [&](win::ReportList& list, int index) {
        std::string text;
        if (!rowText(index, text))
            return false;
        const int row = list.InsertItem(list.GetItemCount(), text);
        if (row < 0)
            return false;
        if (const CommandEntry* entry = index == CommandDefs::kSeparator ? nullptr : defs->EntryAt(index))
            list.SetItemImage(row, entry->imageIndex);
        return true;
    };
    for (int index : defs->Available()) {
        if (!addRow(*all, index))
            return false;
    }
    for (int p = 0; p < defs->PositionCount(); ++p) {
        if (!addRow(*bar, defs->Positions()[static_cast<size_t>(p)]))
            return false;
    }
    for (auto [list, row] : {std::pair{all, availableRow}, std::pair{bar, barRow}}) {
        const int count = list->GetItemCount();
        if (count == 0)
            continue;
        // The wanted row may be gone after a move: if row 4 of 5 was removed, 4 rows remain and
        // the clamp selects row 3. An empty list is skipped above because it has no row to clamp
        // to.
        const int r = std::clamp(row, 0, count - 1);
        list->SetItemState(r, win::lvis::Selected | win::lvis::Focused,
                           win::lvis::Selected | win::lvis::Focused);
        list->EnsureVisible(r);
    }
    return true;
}

// Needed after the number of rows changes, because a vertical scroll bar that comes or goes alters
// the client width. OnUp and OnDown keep the number of rows and do without it.
void AToolBarConfigDlg::FitColumns() {
    for (int id : {6076, 6077})
        if (auto* list = ItemAs<win::ReportList>(*this, id); list != nullptr && list->GetColumnCount() > 0)
            list->SetColumnWidth(0, list->ClientRect().Width());
}

void AToolBarConfigDlg::UpdateButtons() {
    auto* all = ItemAs<win::ReportList>(*this, 6076);
    auto* bar = ItemAs<win::ReportList>(*this, 6077);
    if (all == nullptr || bar == nullptr)
        return;
    // Without a selection r is -1, which turns off Up, Down and Remove. With 4 rows and row 3
    // selected, r + 1 equals the count and Down is off, while row 0 turns off Up. The handlers of
    // Add and Remove test these states again before acting.
    const int r = bar->GetNextSelected();
    const int count = bar->GetItemCount();
    Item(6080)->Enable(all->GetItemCount() > 0);
    Item(6078)->Enable(r > 0);
    Item(6079)->Enable(r >= 0 && r + 1 != count);
    Item(6075)->Enable(count > 0 && r >= 0);
}

void AToolBarConfigDlg::OnListChanged(win::NotifyHeader&, LResult& result) {
    result = 0;
    UpdateButtons();
}

// The frame lays out its bar from the definitions again, so an edit is visible behind the dialog
// before OK is pressed. If the main window is not an AMDIMainFrame there is no bar to update.
void AToolBarConfigDlg::ApplyToLiveBars() {
    if (auto* frame = dynamic_cast<AMDIMainFrame*>(win::MainWindow()))
        frame->RelayoutDefinitionBar();
}

// Called once CommandDefs already holds the edit, since the live bar is laid out from it. The flag
// makes Apply save even when the bitmap type is unchanged.
void AToolBarConfigDlg::Changed() {
    changed_ = true;
    ApplyToLiveBars();
    ReportChange(*this);
}

void AToolBarConfigDlg::OnAdd() {
    CommandDefs* defs = GetCommandDefs();
    auto* all = ItemAs<win::ReportList>(*this, 6076);
    auto* bar = ItemAs<win::ReportList>(*this, 6077);
    if (defs == nullptr || !Item(6080)->IsEnabled())
        return;
    const int from = all->GetNextSelected();
    // With no row selected in the bar's list, position 0 is used. The selected command may be -1,
    // and nothing is refilled unless AddButton accepts the pair.
    const int at = std::max(bar->GetNextSelected(), 0);
    if (!defs->AddButton(from, at))
        return;
    FillLists(from, at);
    FitColumns();
    UpdateButtons();
    Changed();
}

void AToolBarConfigDlg::OnRemove() {
    CommandDefs* defs = GetCommandDefs();
    auto* all = ItemAs<win::ReportList>(*this, 6076);
    auto* bar = ItemAs<win::ReportList>(*this, 6077);
    if (defs == nullptr || !Item(6075)->IsEnabled())
        return;
    // The button goes back before the selected row of the commands' list: with none
    // selected there is no place for it, and nothing happens.
    const int row = bar->GetNextSelected();
    const int to = all->GetNextSelected();
    if (row < 0 || to < 0 || !defs->RemoveButton(row, to))
        return;
    // The refill empties both lists and so loses their selections. The same two row numbers are
    // passed back in, so repeated clicks go on from the same place.
    FillLists(to, row);
    FitColumns();
    UpdateButtons();
    Changed();
}

void AToolBarConfigDlg::OnUp() {
    CommandDefs* defs = GetCommandDefs();
    auto* all = ItemAs<win::ReportList>(*this, 6076);
    auto* bar = ItemAs<win::ReportList>(*this, 6077);
    const int row = bar != nullptr ? bar->GetNextSelected() : -1;
    // Row 0 has nothing above it and -1 means no selection; both stop here. The test of defs comes
    // before its use, and the swap is tried last.
    if (defs == nullptr || row <= 0 || !defs->SwapButtons(row, row - 1))
        return;
    // The selection follows the moved button to row - 1, so a further click moves the same button
    // again.
    FillLists(all->GetNextSelected(), row - 1);
    UpdateButtons();
    Changed();
}

void AToolBarConfigDlg::OnDown() {
    CommandDefs* defs = GetCommandDefs();
    auto* all = ItemAs<win::ReportList>(*this, 6076);
    auto* bar = ItemAs<win::ReportList>(*this, 6077);
    const int row = bar != nullptr ? bar->GetNextSelected() : -1;
    // The last row cannot go down: with 3 rows, row 2 gives 3 >= 3 and stops. When the list is
    // missing row is -1, so bar is not touched.
    if (defs == nullptr || row < 0 || row + 1 >= bar->GetItemCount() || !defs->SwapButtons(row, row + 1))
        return;
    FillLists(all->GetNextSelected(), row + 1);
    UpdateButtons();
    Changed();
}

// The flag changed_ is not needed here, because Apply compares the type from the two boxes with
// the current one itself.
void AToolBarConfigDlg::OnComboChanged() {
    ReportChange(*this);
}

int AToolBarConfigDlg::Apply() {
    CommandDefs* defs = GetCommandDefs();
    if (defs == nullptr)
        return 0;
    const int size = std::max(ItemAs<win::ComboBox>(*this, 6087)->GetCurSel(), 0);
    // A box without a selection gives -1, which is raised to 0 so that the type stays within the
    // table of names.
    const int text = std::max(ItemAs<win::ComboBox>(*this, 6027)->GetCurSel(), 0);
    const int type = 3 * size + text;
    if (type == defs->BitmapType() && !changed_)
        return 0;
    // The new type goes into the settings first and CommandDefs is then told to read it again. The
    // other way round it would take up the old value.
    WriteProgramGuiSysSetting("AdjustToolbar", "BitmapType", BitmapTypeName(type));
    defs->ReadBitmapType();
    defs->Save(kDefinitionToolbar);
    return 1;
}

// --- Accelerator page ------------------------------------------------------------------------

AAccelConfigDlg::AAccelConfigDlg(AConfigSheet* sheet)
    : ABasePropertyPage(sheet, "AccelConfig", (EnsureTemplates(), kTemplate)) {
    AddPlainListBox(6085);
    AddPlainListBox(6088);
    auto hotKey = std::make_unique<win::HotKeyCtrl>();
    // The page owns the control after AddControl; hotKey_ is a plain pointer for quick access and
    // has to be taken before the unique_ptr is moved away.
    hotKey_ = hotKey.get();
    AddControl(6082, std::move(hotKey), BDLG_GENERAL);
    for (int id : {6093, 6090, 6091}) AddButton(id);
    for (int id : {6084, 6089, 6092, 6094, 6086, 6095, 6096}) AddStatic(id);
}

const win::MessageMap& AAccelConfigDlg::ClassMessageMap() {
    static const win::MessageMap map{
        &ABasePropertyPage::ClassMessageMap(),
        {
            win::MapControl(win::notify::ListSelChange, 6085, &AAccelConfigDlg::OnCommandSelected),
            win::MapControl(win::notify::ListSelChange, 6088, &AAccelConfigDlg::OnKeySelected),
            win::MapCommand(6093, &AAccelConfigDlg::OnAssign),
            win::MapCommand(6090, &AAccelConfigDlg::OnRemove),
            win::MapCommand(6091, &AAccelConfigDlg::OnResetAll),
        }};
    return map;
}

bool AAccelConfigDlg::OnInitDialog() {
    if (!ABasePropertyPage::OnInitDialog())
        return false;
    for (const char* key : {"Menu", "CurrentKeys", "NewKey", "AssignedTo", "Description"}) {
        // "Description" is the case left over at the end of this chain. A further key added to the
        // loop needs a branch of its own, or its text would land on 6094.
        const int id = std::string_view(key) == "Menu"          ? 6084
                       : std::string_view(key) == "CurrentKeys" ? 6089
                       : std::string_view(key) == "NewKey"      ? 6092
                       : std::string_view(key) == "AssignedTo"  ? 6095
                                                                : 6094;
        // The label's present text from the template is the fallback, so a missing translation
        // leaves it as it was.
        SetItemText(id, CustomizeText("AccelConfigDlg", "Static", key, ItemText(id)));
    }
    Item(6095)->Show(false);
    for (auto [id, key] : {std::pair{6091, "ResetAll"}, std::pair{6090, "Remove"}, std::pair{6093, "Assign"}})
        SetItemText(id, CustomizeText("AccelConfigDlg", "Btn", key, ItemText(id)));
    if (!hotKey_->IsWindow())
        return false;
    // The field is emptied before the handler is attached, so this first clearing cannot run
    // OnHotKeyChanged.
    hotKey_->SetHotKey(0, 0);
    hotKey_->SetOnChange([this] { OnHotKeyChanged(); });

    CommandDefs* defs = GetCommandDefs();
    auto* menu = ItemAs<win::ListBox>(*this, 6085);
    std::vector<std::pair<std::u16string, int>> commands;
    // With no commands to list the page has no purpose, and the whole sheet is closed as if
    // cancelled.
    if (defs == nullptr || menu == nullptr || defs->FillCommandList(commands) == 0) {
        if (Sheet() != nullptr)
            Sheet()->EndDialog(win::cmd::Cancel);
        return false;
    }
    for (const auto& [text, index] : commands) {
        const int row = menu->AddString(Utf8FromCString(text));
        // The command's index travels with the row as item data, so the code does not depend on
        // rows and indices being equal. SelectedCommand reads it back.
        menu->SetItemData(row, static_cast<std::uintptr_t>(index));
    }
    // The snapshot has to be taken before the first edit, as later edits go directly into
    // CommandDefs. If it is empty there is nothing to go back to, so the reset button is hidden
    // and Restore does nothing.
    defs->SnapshotAccelTexts(backup_);
    if (backup_.empty())
        Item(6091)->Show(false);
    else
        Item(6091)->Enable(false);
    menu->SetFocus();
    if (menu->GetCount() > 0) {
        menu->SetCurSel(0);
        // Called directly to fill in the description and key of the first row, without depending
        // on SetCurSel to send a notification.
        OnCommandSelected();
    }
    Item(6090)->Enable(false);
    Item(6093)->Enable(false);
    return false;  // the command list keeps the focus
}

// Returns the command's index in CommandDefs, not the row, and -1 when nothing is selected or the
// list is missing.
int AAccelConfigDlg::SelectedCommand() const {
    auto* menu = dynamic_cast<win::ListBox*>(Item(6085));
    const int row = menu != nullptr ? menu->GetCurSel() : -1;
    return row >= 0 ? static_cast<int>(menu->GetItemData(row)) : -1;
}

void AAccelConfigDlg::OnCommandSelected() {
    CommandDefs* defs = GetCommandDefs();
    const int index = SelectedCommand();
    if (defs == nullptr || index < 0)
        return;
    std::string hint = defs->GetEntryText(kDefinitionHint, index).value_or("");
    if (hint.find("Unable to Find") != std::string::npos)
        hint.clear();
    SetItemText(6086, hint);
    auto* keys = ItemAs<win::ListBox>(*this, 6088);
    keys->ResetContent();
    // A command has one key text at most, so the list holds either no row or one. The key field is
    // emptied afterwards, since a key typed for the previous command should not be assigned to
    // this one by accident.
    const std::string key = defs->GetEntryText(kDefinitionAccel, index).value_or("");
    if (!key.empty())
        keys->AddString(key);
    hotKey_->SetHotKey(0, 0);
    Item(6095)->Show(false);
    SetItemText(6096, "");
}

// While a key is in the field only the assign button is updated. The name of a command that holds
// the key, shown by OnAssign, stays until the field is emptied, another command is selected or an
// assignment succeeds.
void AAccelConfigDlg::OnHotKeyChanged() {
    if (!hotKey_->IsEmpty()) {
        Item(6093)->Enable(IsAssignableKey(hotKey_->Key(), hotKey_->Modifiers()));
        return;
    }
    Item(6093)->Enable(false);
    Item(6095)->Show(false);
    SetItemText(6096, "");
}

void AAccelConfigDlg::OnAssign() {
    CommandDefs* defs = GetCommandDefs();
    const int index = SelectedCommand();
    if (defs == nullptr || index < 0 || !Item(6093)->IsEnabled() || !Item(6093)->IsVisible())
        return;
    auto* keys = ItemAs<win::ListBox>(*this, 6088);
    keys->ResetContent();
    if (hotKey_->IsEmpty() || !IsAssignableKey(hotKey_->Key(), hotKey_->Modifiers()))
        return;
    const std::string text = AccelKeyText(hotKey_->Key(), hotKey_->Modifiers());
    // The search covers the commands' key texts, and a key that is already held is not taken away
    // from its command. The holder's name is shown without its '&', the selected command gets its
    // old key back in the list, and CommandDefs stays as it was.
    const int holder = defs->FindCommandByAccelText(CStringFromUtf8(text));
    if (holder >= 0) {
        Item(6095)->Show(true);
        std::string name = defs->GetEntryText(kDefinitionMenu, holder).value_or("");
        std::erase(name, '&');
        SetItemText(6096, name);
        if (const auto old = defs->GetEntryText(kDefinitionAccel, index); old && !old->empty())
            keys->AddString(*old);
        return;
    }
    Item(6095)->Show(false);
    SetItemText(6096, "");
    keys->AddString(text);
    // The new text replaces the command's old key in the shared definitions at once; Apply only
    // saves it. Until then Restore can put the backup back.
    defs->SetEntryText(kDefinitionAccel, index, text);
    Item(6093)->Enable(false);
    hotKey_->SetHotKey(0, 0);
    changed_ = true;
    Item(6091)->Enable(true);
    ReportChange(*this);
}

void AAccelConfigDlg::OnKeySelected() {
    // The list never holds more than one key, so any selection in it means that key and OnRemove
    // need not ask which one.
    Item(6090)->Enable(true);
}

void AAccelConfigDlg::OnRemove() {
    CommandDefs* defs = GetCommandDefs();
    const int index = SelectedCommand();
    if (defs == nullptr || index < 0 || !Item(6090)->IsEnabled() || !Item(6090)->IsVisible())
        return;
    // An empty text stands for a command without a key, which OnCommandSelected shows as an empty
    // list.
    defs->SetEntryText(kDefinitionAccel, index, std::string());
    Item(6090)->Enable(false);
    ItemAs<win::ListBox>(*this, 6088)->ResetContent();
    changed_ = true;
    Item(6091)->Enable(true);
    ReportChange(*this);
}

// Puts the texts from the snapshot back into CommandDefs. It serves both the reset button and the
// sheet's Cancel, and does nothing if no key was changed, so it may be called at any time after
// the page has opened.
void AAccelConfigDlg::Restore() {
    CommandDefs* defs = GetCommandDefs();
    if (defs != nullptr && changed_ && !backup_.empty())
        defs->RestoreAccelTexts(backup_);
}

void AAccelConfigDlg::OnResetAll() {
    if (!Item(6091)->IsEnabled() || !Item(6091)->IsVisible())
        return;
    // The flag changed_ stays set after this, so a later OK saves the restored texts.
    // OnCommandSelected then reads the selected command's key again, since it may differ from the
    // one just shown.
    Restore();
    Item(6091)->Enable(false);
    ItemAs<win::ListBox>(*this, 6088)->ResetContent();
    OnCommandSelected();
}

int AAccelConfigDlg::Apply() {
    CommandDefs* defs = GetCommandDefs();
    // The result 1 tells the sheet that keys were saved, and OnOK passes this on in the dialog's
    // result.
    if (!changed_ || defs == nullptr)
        return 0;
    defs->Save(kDefinitionAccel);
    return 1;
}

// --- Main tab page ---------------------------------------------------------------------------

std::string FormatColorSetting(win::Color color) {
    std::string text;
    vorla::ColorToText(color, text);
    return text;
}

bool TabPreviewTree::CreatePreview(win::Window& parent, int id, const win::Rect& rect) {
    if (!CreateTree(parent, id, rect))
        return false;
    namespace style = win::style;
    ModifyStyle(0, style::TreeShowSelAlways | style::TreeDisableDragDrop | style::TreeLinesAtRoot |
                       style::TreeHasLines | style::TreeHasButtons);
    // A bold root with its expand button, as the navigation trees show theirs.
    const win::TreeItem root = InsertItem(Name());
    SetItemBold(root, true);
    SetItemHasChildren(root, true);
    // The children go in before Expand, as a tree has nothing to open on an item without any.
    for (const char* item : {"Item 1", "Item 2", "....."}) InsertItem(item, root);
    Expand(root, true);
    // The colour the tree has right after creation becomes the mark for comparison: Apply treats
    // the tab as edited when current_ differs from created_.
    created_ = current_ = BackgroundColor();
    return true;
}

// Leaves created_ alone, so going back to the first colour counts as no change.
void TabPreviewTree::SetCurrentColor(win::Color color) {
    current_ = color;
    SetBackgroundColor(color);
}

namespace {

// The live navigation tree of a tab of the main window's main tab view, made if its tab
// has not been shown yet (it reads its colour then); null when none.
ABaseSwitchTree* LiveTree(int tab) {
    auto* frame = dynamic_cast<AMDIMainFrame*>(win::MainWindow());
    auto* view = frame != nullptr ? dynamic_cast<ABaseMainTabView*>(frame->GetMainTabPane()) : nullptr;
    // The tab numbers come from the sample strip, which can have more tabs than the main view, so
    // the range is tested before the tab is prepared.
    if (view == nullptr || tab < 0 || tab >= view->TabCtrl().TabCount())
        return nullptr;
    view->TabCtrl().PrepareTab(tab);
    auto* tree = dynamic_cast<ABaseSwitchTree*>(view->TabCtrl().GetTabWindow(tab));
    return tree != nullptr && tree->IsWindow() ? tree : nullptr;
}

}  // namespace

AMainTabConfigDlg::AMainTabConfigDlg(AConfigSheet* sheet, int iconResource, int iconCount,
                                     std::vector<std::string> treeNames)
    : ABasePropertyPage(sheet, "MainTabConfig", (EnsureTemplates(), kTemplate)),
      names_(std::move(treeNames)),
      iconCount_(iconCount) {
    // The tab images are the main tab view's: its strip holds them as files, in the
    // order the frame's resource numbers them.
    (void)iconResource;
    auto strip = std::make_unique<MainTabCtrl>();
    strip->SetSample(true);
    // A plain pointer to the strip, taken before ownership moves to the page.
    tabs_ = strip.get();
    AddControl(6056, std::move(strip), BDLG_TAB_CTRL);
    // The list ends at the first empty name or at kMaxTrees, whichever comes first: "A", "", "B"
    // leaves just "A". The names, the sample trees and the tabs share one index, so there must be
    // no gaps.
    for (std::size_t i = 0; i < names_.size(); ++i) {
        if (names_[i].empty() || i >= kMaxTrees) {
            names_.resize(i);
            break;
        }
    }
    AddButton(6057);
    AddButton(6055);
    AddCheckBox(6061);
}

AMainTabConfigDlg::~AMainTabConfigDlg() = default;

const win::MessageMap& AMainTabConfigDlg::ClassMessageMap() {
    static const win::MessageMap map{
        &ABasePropertyPage::ClassMessageMap(),
        {
            win::MapCommand(6057, &AMainTabConfigDlg::OnBkColor),
            // The framework's check box tells a click with 1135.
            win::MapControl(1135, 6061, &AMainTabConfigDlg::OnIconHasText),
            win::MapNotify(win::notify::TabSelChange, 6056, &AMainTabConfigDlg::OnTabChange),
        }};
    return map;
}

// An index out of range, such as -1 when no tab is selected, gives null instead of a tree.
TabPreviewTree* AMainTabConfigDlg::Preview(int index) const {
    return index >= 0 && index < static_cast<int>(previews_.size())
               ? previews_[static_cast<size_t>(index)].get()
               : nullptr;
}

bool AMainTabConfigDlg::OnInitDialog() {
    if (!ABasePropertyPage::OnInitDialog())
        return false;
    Item(6061)->Show(false);
    Item(6055)->Show(false);
    SetItemText(6057, CustomizeText("MainTabConfigDlg", "Btn", "BkColor", "Background..."));
    if (tabs_ == nullptr || !tabs_->IsWindow())
        return false;
    auto* frame = dynamic_cast<AMDIMainFrame*>(win::MainWindow());
    auto* view = frame != nullptr ? dynamic_cast<ABaseMainTabView*>(frame->GetMainTabPane()) : nullptr;
    // The sample strip imitates the main one: its icons, its tabs' titles or icons only,
    // drawn as it draws them.
    tabs_->ModifyStyle(0, win::style::TabOwnerDrawFixed);
    if (view != nullptr) {
        const std::vector<std::string>& images = view->TabCtrl().ImageFiles();
        // The page may be told of more icons than the main view has files; the clamp keeps the end
        // of the copied range inside the list, and a negative count gives none.
        const auto count = static_cast<std::size_t>(std::clamp(iconCount_, 0, static_cast<int>(images.size())));
        tabs_->CreateImageList({images.begin(), images.begin() + static_cast<std::ptrdiff_t>(count)});
        tabs_->SetTabTextFlag(view->TabCtrl().TabTextFlag());
    }
    // The tabs first: the display area below them is known only once they exist.
    vorla::TextTable* texts = vorla::GetTextTable();
    for (std::size_t i = 0; i < names_.size(); ++i) {
        // Without a text table, or with no usable text in it, the tab shows the tree's own name.
        std::string label = texts != nullptr ? texts->GetDialogText("MainTab", names_[i], "") : names_[i];
        if (label.empty() || label.find("Unable to Find") != std::string::npos)
            label = names_[i];
        // The tree's object exists before its window, so it can be handed to AddTab now. Holding
        // it by unique_ptr keeps its address when the vector grows, which matters as the strip was
        // given a reference to it.
        previews_.push_back(std::make_unique<TabPreviewTree>(names_[i]));
        tabs_->AddTab(*previews_.back(), label, static_cast<int>(i), false);
    }
    // The samples lie over the strip's display area, less 4 pixels on the right and 25 at
    // the bottom: the strip shows only its tabs, so they are the page's children, above it.
    const win::Rect strip = tabs_->WindowRect();
    // The display area is relative to the strip, so the strip's origin is added. For a strip at
    // 10, 20 and a display area of 2, 24, 202, 144 the samples get 12, 44, 208, 139.
    const win::Rect display = tabs_->DisplayRect();
    const win::Rect area{strip.left + display.left, strip.top + display.top, strip.left + display.right - 4,
                         strip.top + display.bottom - 25};
    const win::Font pageFont = GetFont();
    for (std::size_t i = 0; i < previews_.size(); ++i) {
        if (!previews_[i]->CreatePreview(*this, 1000 + static_cast<int>(i), area))
            return false;
        previews_[i]->Show(false);
    }
    // The tab the main window's main tab view shows; without one there is nothing to
    // imitate and the page goes no further.
    if (view == nullptr)
        return false;
    // The main view may have more tabs than there are samples: tab 5 with 3 samples selects 2. The
    // inner max keeps the upper bound at 0 when there are none, as clamp needs its bounds in
    // order.
    const int selected = std::clamp(view->TabCtrl().CurrentTab(), 0, std::max(static_cast<int>(previews_.size()) - 1, 0));
    // (The sample strip shows its tab's tree and hides the others itself.)
    tabs_->SelectTab(selected);
    current_ = selected;
    // The samples are made after the page took its font: they take it now.
    for (const auto& tree : previews_) tree->SetFont(pageFont, false);
    iconHasTextOld_ = view->TabCtrl().TabTextFlag();
    selectedOld_ = selectedNew_ = view->TabCtrl().SelectedTextColor();
    if (auto* check = ItemAs<win::Button>(*this, 6061))
        check->SetCheck(iconHasTextOld_ ? 1 : 0);
    return true;
}

void AMainTabConfigDlg::OnTabChange(win::NotifyHeader&, LResult& result) {
    result = 0;
    // OnBkColor uses current_ to find both the sample and the real tree, so it has to follow each
    // change of tab.
    if (tabs_ != nullptr)
        current_ = tabs_->GetCurSel();
}

void AMainTabConfigDlg::OnIconHasText() {
    ReportChange(*this);
}

void AMainTabConfigDlg::OnBkColor() {
    TabPreviewTree* preview = Preview(current_);
    // The colour is the real tree's: without one there is nothing to choose for.
    const ABaseSwitchTree* live = LiveTree(current_);
    if (preview == nullptr || live == nullptr)
        return;
    // The dialog starts from the real tree's colour and gives no value when it is cancelled. A
    // chosen colour goes to the sample alone; the real tree takes it in Apply.
    const std::optional<std::uint32_t> chosen = win::ChooseColor(Handle(), live->BackgroundColor());
    if (!chosen)
        return;
    preview->SetCurrentColor(*chosen);
    tabs_->Invalidate();
    ReportChange(*this);
}

int AMainTabConfigDlg::Apply() {
    int written = 0;
    auto* frame = dynamic_cast<AMDIMainFrame*>(win::MainWindow());
    auto* view = frame != nullptr ? dynamic_cast<ABaseMainTabView*>(frame->GetMainTabPane()) : nullptr;
    for (std::size_t i = 0; i < previews_.size(); ++i) {
        const TabPreviewTree& preview = *previews_[i];
        // An unedited tab is passed over, so its setting is not written with a colour nobody
        // chose.
        if (preview.CurrentColor() == preview.CreatedColor())
            continue;
        // The tree's name is the settings section, so every tab keeps its own colour.
        WriteProgramSetting(names_[i], "BkColor", FormatColorSetting(preview.CurrentColor()));
        // The tab's navigation tree and its overview tree, whichever of them it shows.
        if (view != nullptr && static_cast<int>(i) < view->TabCtrl().TabCount()) {
            view->TabCtrl().SetTreeBkColor(static_cast<int>(i), preview.CurrentColor());
        }
        written = 1;
    }
    if (view != nullptr)
        view->Invalidate();
    const auto* check = ItemAs<win::Button>(*this, 6061);
    // Without the check box the old value stands, and nothing is written or rebuilt for it.
    const bool iconHasTextNew = check != nullptr ? check->GetCheck() == 1 : iconHasTextOld_;
    if (selectedNew_ != selectedOld_) {
        WriteProgramSetting("MainTab", "FgColorSelected", FormatColorSetting(selectedNew_));
        if (view != nullptr && iconHasTextOld_ && iconHasTextNew) {
            view->TabCtrl().SetSelectedTextColor(selectedNew_);
            view->TabCtrl().Invalidate();
        }
    }
    if (iconHasTextNew != iconHasTextOld_) {
        WriteProgramSetting("MainTab", "IconHasText", iconHasTextNew ? "Y" : "N");
        // The tabs are rebuilt after the setting is written, so code that reads it during the
        // rebuild finds the new value.
        if (frame != nullptr)
            frame->RebuildMainTabs();
    }
    return written;
}

// --- The sheet -------------------------------------------------------------------------------

AConfigSheet::AConfigSheet(std::string_view caption, win::Window* parent, bool showAccelerators,
                           bool showGeneral, ABasePropertyPage* mainTabPage, ABasePropertyPage* furtherPage,
                           int firstPage)
    : CResizablePropertySheet(caption, parent, firstPage),
      showAccelerators_(showAccelerators),
      showGeneral_(showGeneral),
      mainTab_(mainTabPage),
      further_(furtherPage) {
    // All three pages are made whether or not they are shown. Those not added as a page get no
    // window, and OnOK and OnCancel test IsWindow before using them.
    accel_ = std::make_unique<AAccelConfigDlg>(this);
    general_ = std::make_unique<AGeneralConfigDlg>(this);
    toolBar_ = std::make_unique<AToolBarConfigDlg>(this);
    // The general page and the tool bar page exclude each other: the first is shown if asked for,
    // otherwise the second. Each AddPage is paired with one tabKeys_ entry, because OnInitDialog
    // labels tab i with key i.
    if (showGeneral_) {
        AddPage(general_.get());
        tabKeys_.push_back("General");
    } else {
        AddPage(toolBar_.get());
        tabKeys_.push_back("ToolBar");
    }
    if (showAccelerators_) {
        AddPage(accel_.get());
        tabKeys_.push_back("Accel");
    }
    if (mainTab_ != nullptr) {
        AddPage(mainTab_);
        tabKeys_.push_back("MainTab");
    }
    if (further_ != nullptr) {
        AddPage(further_);
        tabKeys_.push_back("ToolBars");
    }
}

AConfigSheet::~AConfigSheet() = default;

void AConfigSheet::AddMainTabPage(int iconResource, int iconCount,
                                  const std::vector<std::string>& treeNames) {
    // Only the first call with names adds a page. It has to come before the sheet opens, since the
    // labels are set from tabKeys_ in OnInitDialog.
    if (treeNames.empty() || ownMainTab_ != nullptr)
        return;
    ownMainTab_ = std::make_unique<AMainTabConfigDlg>(this, iconResource, iconCount, treeNames);
    AddPage(ownMainTab_.get());
    tabKeys_.push_back("MainTab");
}

const win::MessageMap& AConfigSheet::ClassMessageMap() {
    static const win::MessageMap map{&CResizablePropertySheet::ClassMessageMap(),
                                     {
                                         win::MapMessage(kConfigChanged, &AConfigSheet::OnPageChanged),
                                         win::MapCommand(win::cmd::Help, &AConfigSheet::OnHelp),
                                     }};
    return map;
}

bool AConfigSheet::OnInitDialog() {
    if (Window* help = Item(win::cmd::Help))
        help->Show(true);
    if (Window* apply = Item(kSheetApply))
        apply->Show(false);
    if (!CResizablePropertySheet::OnInitDialog())
        return false;
    // Hidden a second time, so that it stays out of sight whatever the base class did with the
    // button while setting up.
    if (Window* apply = Item(kSheetApply))
        apply->Show(false);
    SetItemText(win::cmd::Ok, CustomizeText("CustomizeDlg", "Btn", "OK", "OK"));
    // There is nothing to save yet. OK stays off and the other button reads "Close" until a page
    // reports a change in OnPageChanged.
    Item(win::cmd::Ok)->Enable(false);
    SetItemText(win::cmd::Cancel, CustomizeText("CustomizeDlg", "Btn", "Close", "Close"));
    SetItemText(win::cmd::Help, CustomizeText("CustomizeDlg", "Btn", "Help", "Help"));
    static const std::pair<const char*, const char*> fallbacks[] = {{"General", "General"},
                                                                    {"Accel", "Keys"},
                                                                    {"ToolBar", "Tool bar"},
                                                                    {"MainTab", "Main tabs"},
                                                                    {"ToolBars", "Tool bars"}};
    if (auto* tabs = ItemAs<win::TabStrip>(*this, kSheetTabControl)) {
        for (std::size_t i = 0; i < tabKeys_.size(); ++i) {
            // The key itself is the last resort, for a page that has no entry among the fallbacks.
            std::string fallback = tabKeys_[i];
            for (const auto& [key, text] : fallbacks) {
                if (tabKeys_[i] == key)
                    fallback = text;
            }
            std::string label = CustomizeText("CustomizeDlg", "Tab", tabKeys_[i], fallback);
            if (tabKeys_[i] == "General")
                label += "     ";
            tabs->SetItemText(static_cast<int>(i), label);
        }
    }
    SetActivePage(0);
    return true;
}

LResult AConfigSheet::OnPageChanged(WParam, LParam) {
    Item(win::cmd::Ok)->Enable(true);
    // From now on leaving the dialog discards something, so the button changes from "Close" to
    // "Cancel". Repeated reports just set the same state again.
    SetItemText(win::cmd::Cancel, CustomizeText("CustomizeDlg", "Btn", "Cancel", "Cancel"));
    return 0;
}

void AConfigSheet::OnHelp() {
    ::ShowHelpTopic("CustomizeDlg");
}

void AConfigSheet::OnOK() {
    if (!Item(win::cmd::Ok)->IsEnabled())
        return;
    bool toolBar = false;
    bool accelerators = false;
    // A page that has no window holds no edits and its controls cannot be read, so it is skipped.
    // The tool bar and key pages count as changed only when Apply returns 1.
    if (general_->IsWindow())
        general_->Apply();
    if (toolBar_->IsWindow())
        toolBar = toolBar_->Apply() == 1;
    if (accel_->IsWindow())
        accelerators = accel_->Apply() == 1;
    if (ownMainTab_ != nullptr && ownMainTab_->IsWindow())
        ownMainTab_->Apply();
    for (ABasePropertyPage* page : {mainTab_, further_}) {
        // Pages supplied by the caller are known only by their base class, so they are told to
        // save by a simulated click on OK. The sheet's own main tab page has already been applied
        // above and is left out.
        if (page != nullptr && page != ownMainTab_.get() && page->IsWindow())
            page->SendCommand(win::cmd::Ok, win::notify::Clicked, nullptr);
    }
    // The result tells the caller which of the two definitions were saved. Changes on the other
    // pages alone end with kConfigNothing.
    EndDialog(toolBar && accelerators ? kConfigBoth
              : toolBar               ? kConfigToolBar
              : accelerators          ? kConfigAccelerators
                                      : kConfigNothing);
}

void AConfigSheet::OnCancel() {
    // Key edits are already in CommandDefs, so closing has to undo them there. The page has taken
    // its snapshot only if it was opened, hence the test for a window.
    if (accel_->IsWindow())
        accel_->Restore();
    EndDialog(kConfigClosed);
}
