// The order units of a vendor, the choice of one order unit and the vendor's description.
#include "picklists/VendorOrderUnitDlg.h"

#include "core/BusyIndicator.h"
#include "core/TextTable.h"
#include "forms/AExpand_Combo.h"
#include "forms/AListBox.h"
#include "forms/ATabBrowser.h"
#include "picklists/MessageDialogs.h"
#include "picklists/PickListRunner.h"
#include "picklists/PickListText.h"
#include "picklists/VendorListDlg.h"
#include "picklists/VendorRecordDlg.h"
#include "platform/win/Controls.h"
#include "platform/win/FormsSupport.h"
#include "requests/VendorServices.h"
#include "commands/HelpTopics.h"

namespace win = vorla::win;
namespace cmd = vorla::win::cmd;
using vorla::requests::C0114Request;
using vorla::requests::C0166Request;
using vorla::requests::C0539Request;
using vorla::requests::RequestResult;

namespace {
// Order-unit codes are compared at a fixed width of five, so a short code matches with or without
// trailing blanks: "AB" and "AB   " both give "AB   ". A whole list line is cut to its first five
// columns.
std::string Padded5(std::string_view text) {
    std::string out(picklists::Columns(text, 0, 5));
    out.resize(5, ' ');
    return out;
}

void EnableItem(ABaseDialog& d, int id, bool on) {
    if (win::Window* w = d.Item(id))
        w->Enable(on);
}

// The rows stay in the shared C0166 request, where Fill picks them up, so no other order-unit
// query may run between this call and Fill.
RequestResult ListOrderUnits(const std::string& library, const std::string& vendorCode) {
    RequestResult out;
    vorla::BeginServerWait();
    C0166Request::Instance().Execute(out, library, vendorCode);
    vorla::EndServerWait();
    return out;
}
}  // namespace

const win::MessageMap& VendorOrderUnitDlg::ClassMessageMap() {
    static const win::MessageMap map{
        &ABaseDialog::ClassMessageMap(),
        {
            win::MapControl(win::notify::ListSelChange, kVendorOrderUnitList,
                            &VendorOrderUnitDlg::OnSelChange),
            win::MapCommand(kVendorOrderUnitDelete, &VendorOrderUnitDlg::OnDelete),
            win::MapCommand(kVendorOrderUnitAdd, &VendorOrderUnitDlg::OnAdd),
        }};
    return map;
}

// The query runs before any control is added. A constructor cannot return a status, so a failure
// is shown and handed out through result; the dialog then has no controls and must not be run. The
// comma expression registers the templates before the base class receives the template number.
VendorOrderUnitDlg::VendorOrderUnitDlg(win::Window* parent, std::string_view library,
                                       std::string_view vendorCode, int vendorType, int& result)
    : ABaseDialog(parent, "VendorOrderUnit", (RegisterPickListTemplates(), kVendorOrderUnitTemplate)),
      library_(library),
      vendorCode_(vendorCode),
      vendorType_(vendorType) {
    RequestResult out = ListOrderUnits(library_, vendorCode_);
    result = out.status;
    if (out.status != 0) {
        vorla::ShowRequestError(parent, out, true);
        return;
    }
    AddListBox(kVendorOrderUnitList, false, true);
    for (int id : {static_cast<int>(cmd::Ok), kVendorOrderUnitDelete, kVendorOrderUnitAdd,
                   static_cast<int>(cmd::Cancel), static_cast<int>(cmd::Help)}) {
        AddButton(id);
    }
}

// Valid only after a query with status 0, since the constructor adds the list control only then.
AListBox& VendorOrderUnitDlg::List() {
    return *dynamic_cast<AListBox*>(GetControl(kVendorOrderUnitList, BDLG_ALISTBOX));
}

bool VendorOrderUnitDlg::OnInitDialog() {
    using namespace anchor;
    for (int id : {static_cast<int>(cmd::Ok), kVendorOrderUnitDelete, kVendorOrderUnitAdd}) {
        AnchorControl(*this, id, Right | Top);
    }
    AnchorControl(*this, cmd::Cancel, Right | Bottom);
    AnchorControl(*this, cmd::Help, Right | Bottom);
    AnchorControl(*this, kVendorOrderUnitList, Left | Right | Top | Bottom);
    AnchorControl(*this, kDivider, Right | Top | Bottom);
    const bool r = ABaseDialog::OnInitDialog();
    {
        const auto cancel = ItemSize(*this, cmd::Cancel);
        // The minimum follows the Cancel button: one of 75 by 23 gives a width of 125 and a height
        // of (23 + 10) * 10 = 330.
        win::SetMinimumTrackSize(*this, {cancel.cx + 50, (cancel.cy + 10) * 10});
    }
    if (vorla::TextTable* texts = vorla::GetTextTable()) {
        const std::string typeText = texts->GetDialogText(Name(), VendorType(vendorType_).typeTextKey, "");
        std::string format = texts->GetDialogText(Name(), "Title", "s");
        if (format.empty())
            format = "%s";
        SetWindowTextAnsi(vorla::FormatWithArgs(format, {typeText}, 300));
    }
    // Fill must come first, as it loads the lines to select from. OnSelChange is then called
    // directly so that orderUnit_ and the Delete button match the first line before the user
    // touches the list.
    Fill();
    if (List().LineCount() > 0)
        List().SetCurSel(0);
    OnSelChange();
    return r;
}

// Rebuilds the list from the last C0166 reply and leaves the selection to the caller. Delete is
// switched on here as soon as there is a line, so OnSelChange has to follow to switch it off again
// on the library's own line.
void VendorOrderUnitDlg::Fill() {
    AListBox& list = List();
    list.FreeLines();
    const auto items = C0166Request::Instance().Entries().All();
    // Entry 0 is the column header, not an order unit: a reply of four entries gives a header and
    // three lines, and a reply of one gives an empty list with the three buttons off.
    if (!items.empty())
        list.SetHeaderFormat(items.front());
    for (std::size_t i = 1; i < items.size(); ++i) list.AddLine(items[i]);
    const bool any = list.LineCount() > 0;
    for (int id : {static_cast<int>(cmd::Ok), kVendorOrderUnitDelete, kVendorOrderUnitAdd})
        EnableItem(*this, id, any);
}

// Takes the order unit from the first five columns of the selected line. Without a selection, or
// with an empty line, orderUnit_ and the buttons keep their previous state.
void VendorOrderUnitDlg::OnSelChange() {
    AListBox& list = List();
    std::string text;
    if (list.GetCurSel() < 0 || list.GetLineText(text, list.GetCurSel()) == 0)
        return;
    orderUnit_ = Padded5(text);
    EnableItem(*this, kVendorOrderUnitAdd, true);
    EnableItem(*this, cmd::Ok, true);
    // The vendor's own record is the line of the library itself.
    EnableItem(*this, kVendorOrderUnitDelete, orderUnit_ != Padded5(library_));
}

// Queries again and puts the selection back on orderUnit_. After a failed query the old lines stay
// on screen.
void VendorOrderUnitDlg::Reload() {
    RequestResult out = ListOrderUnits(library_, vendorCode_);
    if (out.status != 0) {
        vorla::ShowRequestError(this, out, true);
        return;
    }
    Fill();
    AListBox& list = List();
    if (list.LineCount() == 0)
        return;
    // Index 0 is the fallback when orderUnit_ is no longer listed, as after a deletion: with units
    // A, B and C and B deleted, the selection goes to A, and OnSelChange then makes A the current
    // unit.
    int found = 0;
    for (int i = 0; i < list.LineCount(); ++i) {
        std::string text;
        list.GetLineText(text, i);
        if (Padded5(text) == orderUnit_) {
            found = i;
            break;
        }
    }
    list.SetCurSel(found);
    OnSelChange();
}

// Opens the record of the selected line; this handler neither ends the dialog nor reloads the
// list.
void VendorOrderUnitDlg::OnOK() {
    if (!ButtonUsable(*this, cmd::Ok))
        return;
    OnSelChange();
    // The record dialog writes the code it reads back into this buffer, so it gets a copy and
    // vendorCode_ keeps the key of the list.
    std::string code = vendorCode_;
    // The library's own line is the vendor's main record, edited without an order unit; another
    // line is edited as that unit's record.
    const bool own = orderUnit_ == Padded5(library_);
    RunVendorRecordDlg(this, library_, own ? kVendorUpdate : kVendorOrderUnitUpdate, &code, vendorType_,
                       own ? std::string_view{} : std::string_view(picklists::TrimRight(orderUnit_)));
}

void VendorOrderUnitDlg::OnAdd() {
    if (!ButtonUsable(*this, kVendorOrderUnitAdd))
        return;
    // Only a starting value: the selection dialog replaces it with the combo's selection as soon
    // as it opens.
    std::string chosen = picklists::TrimRight(orderUnit_);
    std::string permission = "N";
    OrderUnitSelectionDlg select(this, library_, &chosen, &permission);
    if (select.DoModal() != picklists::kAccepted)
        return;
    std::string code = vendorCode_;
    if (RunVendorRecordDlg(this, library_, kVendorOrderUnitNew, &code, vendorType_, chosen, permission) ==
        picklists::kAccepted) {
        // Set before Reload, which looks for orderUnit_ and so selects the new unit's line.
        orderUnit_ = Padded5(chosen);
        Reload();
    }
}

void VendorOrderUnitDlg::OnDelete() {
    if (!ButtonUsable(*this, kVendorOrderUnitDelete))
        return;
    // Only Yes deletes: No and a closed box keep the record.
    if (vorla::ShowMessageAnswer(this, "DeleteConfirmation", "") != cmd::Yes)
        return;
    // Reads the line again so that the code sent is that of the line selected now.
    OnSelChange();
    // The request is a shared instance and keeps its type letter between calls, so the letter is
    // set before this one.
    C0114Request::Instance().SetVendorType(VendorType(vendorType_).letter);
    RequestResult out;
    vorla::BeginServerWait();
    C0114Request::Instance().Delete(out, library_, vendorCode_, picklists::TrimRight(orderUnit_));
    vorla::EndServerWait();
    if (out.status != 0) {
        vorla::ShowRequestError(this, out, true);
        return;
    }
    Reload();
}

void VendorOrderUnitDlg::ShowHelpTopic() {
    ::ShowHelpTopic(vendorType_ == 3   ? "SupplierListAdmin"
                    : vendorType_ == 4 ? "BinderListAdmin"
                                       : "VendorOrderUnitAdmin");
}

int RunVendorOrderUnitDlg(win::Window* parent, std::string_view library, std::string_view vendorCode,
                          int vendorType) {
    int result = 0;
    VendorOrderUnitDlg dlg(parent, library, vendorCode, vendorType, result);
    if (result != 0)
        return picklists::kCancelled;
    return dlg.DoModal() == picklists::kAccepted ? picklists::kAccepted : picklists::kCancelled;
}

// ---------------------------------------------------------------------------------------

const win::MessageMap& OrderUnitSelectionDlg::ClassMessageMap() {
    static const win::MessageMap map{&ABaseDialog::ClassMessageMap(),
                                     {win::MapControl(win::notify::ComboSelChange, kOrderUnitSelectionCombo,
                                                      &OrderUnitSelectionDlg::OnSelChange)}};
    return map;
}

OrderUnitSelectionDlg::OrderUnitSelectionDlg(win::Window* parent, std::string_view library,
                                             std::string* outOrderUnit, std::string* outAddPermission)
    : ABaseDialog(parent, "OrderUnitSelection", (RegisterPickListTemplates(), kOrderUnitSelectionTemplate)),
      library_(library),
      outOrderUnit_(outOrderUnit),
      outAddPermission_(outAddPermission) {
    AddExpandCombo(kOrderUnitSelectionCombo, library_.c_str(), "ORDER-UNIT", library_.c_str(), 0, 0);
    AddStatic(kOrderUnitSelectionLabel);
    AddCheckBox(kOrderUnitSelectionPermission);
    for (int id : {static_cast<int>(cmd::Ok), static_cast<int>(cmd::Cancel), static_cast<int>(cmd::Help)}) {
        AddButton(id);
    }
}

// Reduces the combo's code to at most five characters without trailing blanks. An empty result
// means there is nothing to accept, and OnSelChange keeps OK off for it.
std::string OrderUnitSelectionDlg::SelectedCode() {
    auto* combo = dynamic_cast<AExpand_Combo*>(GetControl(kOrderUnitSelectionCombo, BDLG_EXPAND_COMBO));
    return combo != nullptr ? picklists::TrimRight(combo->SelectedCode().substr(0, 5)) : std::string();
}

bool OrderUnitSelectionDlg::OnInitDialog() {
    const bool r = ABaseDialog::OnInitDialog();
    EnableItem(*this, cmd::Ok, false);
    if (win::Window* w = Item(kOrderUnitSelectionPermission))
        w->Show(false);
    if (auto* combo = dynamic_cast<win::ComboBox*>(Item(kOrderUnitSelectionCombo)))
        combo->SetCurSel(0);
    OnSelChange();
    return r;
}

// Writes the choice to the caller at each change, not only on OK, so after Cancel the caller's
// string may already differ and has to be ignored, as OnAdd does.
void OrderUnitSelectionDlg::OnSelChange() {
    const std::string code = SelectedCode();
    picklists::Give(outOrderUnit_, code);
    EnableItem(*this, cmd::Ok, !code.empty());
}

void OrderUnitSelectionDlg::OnOK() {
    if (!ButtonUsable(*this, cmd::Ok))
        return;
    picklists::Give(outOrderUnit_, SelectedCode());
    auto* check = dynamic_cast<win::Button*>(Item(kOrderUnitSelectionPermission));
    // Permission needs all three: the box exists, is visible and is ticked. Anything else gives
    // "N".
    const bool permitted = check != nullptr && check->IsVisible() && check->GetCheck() == 1;
    picklists::Give(outAddPermission_, permitted ? "Y" : "N");
    EndDialog(picklists::kAccepted);
}

// ---------------------------------------------------------------------------------------

VendorInfoDlg::VendorInfoDlg(win::Window* parent, std::string_view library, std::string_view vendorCode,
                             std::string_view orderUnit, int& result)
    : ABaseDialog(parent, "VendorInfo", (RegisterPickListTemplates(), kVendorInfoTemplate)) {
    // The code is cut to 20 characters and the order unit to 5 for the call. As in the order-unit
    // dialog, result must be checked before the dialog is run: after a failure it has neither
    // controls nor a page.
    RequestResult out;
    vorla::BeginServerWait();
    C0539Request::Instance().Html(out, std::string(library), std::string(vendorCode.substr(0, 20)),
                                  std::string(orderUnit.substr(0, 5)));
    vorla::EndServerWait();
    result = out.status;
    if (out.status != 0) {
        vorla::ShowRequestError(parent, out, true);
        return;
    }
    html_ = C0539Request::Instance().Page();
    AddTabBrowser(kVendorInfoBrowser);
    AddButton(cmd::Ok);
    AddButton(cmd::Help);
}

bool VendorInfoDlg::OnInitDialog() {
    using namespace anchor;
    AnchorControl(*this, kVendorInfoBrowser, Left | Right | Top | Bottom);
    AnchorControl(*this, cmd::Ok, Right | Bottom);
    AnchorControl(*this, cmd::Help, Right | Bottom);
    const bool r = ABaseDialog::OnInitDialog();
    if (auto* browser = dynamic_cast<ATabBrowser*>(GetControl(kVendorInfoBrowser, BDLG_TAB_BROWSER))) {
        browser->SetHtmlText(html_);
    }
    return r;
}

int RunVendorInfoDlg(win::Window* parent, std::string_view library, std::string_view vendorCode,
                     std::string_view orderUnit) {
    int result = 0;
    VendorInfoDlg dlg(parent, library, vendorCode, orderUnit, result);
    if (result != 0)
        return picklists::kCancelled;
    return dlg.DoModal() == picklists::kAccepted ? picklists::kAccepted : picklists::kCancelled;
}
