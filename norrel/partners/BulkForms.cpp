// The bulk forms of the desk, one engine.
#include "norrel/partners/BulkForms.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "core/BusyIndicator.h"
#include "core/TextTable.h"
#include "forms/ADateEdit.h"
#include "forms/AExpand_Combo.h"
#include "forms/AListBox.h"
#include "forms/AWebBrowser2.h"
#include "forms/VorlaEdit.h"
#include "norrel/partners/InterlibraryDesk.h"
#include "norrel/partners/PartnerAdmin.h"
#include "norrel/partners/PartnerFormText.h"
#include "platform/win/Controls.h"
#include "search/ServerListRoad.h"

namespace vorla::norrel {

namespace win = vorla::win;
using requests::RequestResult;
using F = BulkField;
using O = BulkOperation;

namespace {

// The limit is applied twice, when the Add button is enabled and again in OnAddItem.
constexpr int kMaxItems = kMaxReceiveItems;

// The controls, their labels' window keys, their lengths and the server's position ids.
struct FieldControl {
    F field;
    int control;
    int length;
    // A position of 0 means that the control gets none; the constructor skips it.
    int position;
};
// One row for each field a form can use. Position 2 is absent because the constructor gives it to
// the request number, which is on every form and is no BulkField.
constexpr FieldControl kControls[] = {
    {F::kReason, 6256, 2, 3},      {F::kBarcode, 6245, 30, 1},  {F::kItemStatus, 6239, 2, 4},
    {F::kExpRetDate, 6235, 8, 5},  {F::kMedium, 6071, 20, 6},   {F::kPages, 6207, 3, 7},
    {F::kPageSize, 6072, 2, 8},    {F::kSendMethod, 6373, 2, 9}, {F::kUrl, 6209, 1000, 10},
    {F::kNote, 6254, 300, 11},     {F::kSendMail, 6210, 1, 0},  {F::kSendLetter, 6076, 1, 0},
    {F::kItems, 6778, 0, 0},
};
// A field without a row falls back to the first one, the reason combo, so a new field needs its
// own row here before a form uses it.
const FieldControl& ControlRow(F field) {
    for (const FieldControl& c : kControls)
        if (c.field == field)
            return c;
    return kControls[0];
}
// Decides both how the constructor builds a field and whether RefreshForm loads its entries for
// the library. A combo field left out here would be built as a plain edit.
bool IsCombo(F f) {
    return f == F::kReason || f == F::kItemStatus || f == F::kMedium || f == F::kPageSize || f == F::kSendMethod;
}
bool IsCheck(F f) { return f == F::kSendMail || f == F::kSendLetter; }

// Takes out blanks anywhere in the text, not only at its ends: " 12 345" becomes "12345". Other
// white space stays.
std::string NoBlanks(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
    return text;
}
std::string ComboCode(win::Window& form, int id) {
    auto* combo = dynamic_cast<AExpand_Combo*>(form.Child(id));
    return combo != nullptr ? combo->SelectedCode() : std::string();
}

// The auto-input section of a form's item barcode field; none for forms without one.
const char* BarcodeAutoInputSection(O operation) {
    // Shipping has one section although three forms ship, since only the returnable shipment has a
    // barcode field.
    switch (operation) {
    case O::kReturn: return "AutoInputBulkReturnItemBarcode";
    case O::kCheckIn: return "AutoInputBulkCheckInItemBarcode";
    case O::kShip: return "AutoInputShipItemBarcode";
    default: return nullptr;
    }
}

}  // namespace

// One row describes one form, and the constructor builds the controls from it. The rows are also
// reached by index when the views are registered, so adding or removing one changes the count
// needed in RegisterBulkFormViews.
const std::vector<BulkFormRow>& BulkForms() {
    // Static, so the rows are built once and the pointers handed out by BulkFormOf stay valid.
    static const std::vector<BulkFormRow> rows = {
        {"BulkUnfilled", "BulkUnfilled", 5063, O::kAnswer, "LendUnfilled", ' ',
         {{F::kReason, "NORREL-ANSWER-REASON", "3", AExpand_Combo::kNoFirstEntry}}},
        {"BulkCheckIn", "BulkCheckIn", 5076, O::kCheckIn, "CheckInLetter", ' ', {{F::kBarcode, nullptr, nullptr, 0}}},
        {"BulkShipReturnable", "BulkShipRet", 5077, O::kShip, "ShipReturn", 'L',
         {{F::kSendMethod, "NORREL-DELIVERY-METHOD", nullptr, AExpand_Combo::kNoFirstEntry},
          {F::kMedium, "NORREL-REQUEST-MEDIA-L", nullptr, AExpand_Combo::kNoFirstEntry},
          {F::kBarcode, nullptr, nullptr, 0},
          {F::kExpRetDate, nullptr, nullptr, 0},
          {F::kSendLetter, nullptr, nullptr, 0}}},
        {"BulkShipNonReturnable", "BulkShipNonRet", 5078, O::kShip, "ShipNonReturn", 'C',
         {{F::kSendMethod, "NORREL-DELIVERY-METHOD", nullptr, AExpand_Combo::kNoFirstEntry},
          {F::kMedium, "NORREL-REQUEST-MEDIA-C", nullptr, AExpand_Combo::kNoFirstEntry},
          {F::kPages, nullptr, nullptr, 0},
          {F::kPageSize, "PAGE-SIZE", nullptr, AExpand_Combo::kNoFirstEntry},
          {F::kSendLetter, nullptr, nullptr, 0}}},
        {"BulkShipElectronic", "BulkShipElec", 5079, O::kShip, "ShipElectronic", 'E',
         {{F::kSendMethod, "NORREL-DELIVERY-METHOD", nullptr, AExpand_Combo::kNoFirstEntry},
          {F::kMedium, "NORREL-REQUEST-MEDIA-E", nullptr, AExpand_Combo::kNoFirstEntry},
          {F::kUrl, nullptr, nullptr, 0},
          {F::kNote, nullptr, nullptr, 0},
          {F::kSendMail, nullptr, nullptr, 0},
          {F::kSendLetter, nullptr, nullptr, 0}}},
        {"BulkReturn", "BulkReturn", 5072, O::kReturn, "ReturnLetter", ' ',
         {{F::kBarcode, nullptr, nullptr, 0}, {F::kSendLetter, nullptr, nullptr, 0}}},
        {"BulkReceiveReturnable", "BulkReceiveRet", 5105, O::kReceive, "ArrivalLetter", ' ',
         {{F::kItemStatus, "NORREL-ITEM-STATUS", nullptr, AExpand_Combo::kNoFirstEntry, 1},
          {F::kExpRetDate, nullptr, nullptr, 0},
          {F::kMedium, "NORREL-REQUEST-MEDIA-L", nullptr, AExpand_Combo::kEmptyEntry},
          {F::kSendLetter, nullptr, nullptr, 0},
          {F::kItems, nullptr, nullptr, 0}}},
        {"BulkReceiveNonReturnable", "BulkReceiveNonRet", 5074, O::kReceive, "ArrivalLetter", ' ',
         {{F::kMedium, "NORREL-REQUEST-MEDIA-CE", nullptr, AExpand_Combo::kEmptyEntry},
          {F::kPages, nullptr, nullptr, 0},
          {F::kPageSize, "PAGE-SIZE", nullptr, AExpand_Combo::kNoFirstEntry},
          {F::kSendLetter, nullptr, nullptr, 0}}},
    };
    return rows;
}

// The name must match in full, including case; an unknown class gives null, which the caller has
// to test.
const BulkFormRow* BulkFormOf(std::string_view runtimeClass) {
    for (const BulkFormRow& row : BulkForms())
        if (runtimeClass == row.runtimeClass)
            return &row;
    return nullptr;
}

int BulkForm::ControlOf(F field) { return ControlRow(field).control; }

// Builds the form from its row: the request number, OK and the result pane come with every form,
// the rest follows the row's fields in their order.
BulkForm::BulkForm(const BulkFormRow& row)
    : ABaseFormView(row.formName, (RegisterPartnerAdminTemplates(), row.templateId)), row_(row) {
    // The item list lies on a second tab, so only a form with items gets two.
    AddTabCtrl(kTabs, Has(F::kItems) ? 2 : 1);
    AddGroupBox(kGroup);
    AddStatic(kNumberLabel);
    AddReturnEdit(kNumber, 9);
    // The number has no row in kControls, so its position is given here.
    SetControlPosition(kNumber, 2);
    AddButton(kOk);
    AddBrowser(kResult);
    for (const BulkFieldRow& f : row.fields) {
        const FieldControl& c = ControlRow(f.field);
        // The kind of control follows from the field. What no test picks out, that is pages, URL
        // and note, becomes a plain edit with the length from kControls.
        if (IsCombo(f.field))
            AddExpandCombo(c.control, "", f.table, f.filter, f.cache, f.firstEntry);
        else if (IsCheck(f.field))
            AddCheckBox(c.control);
        else if (f.field == F::kExpRetDate)
            AddDateEdit(c.control);
        else if (f.field == F::kBarcode)
            AddReturnEdit(c.control, c.length);
        else if (f.field == F::kItems) {
            AddListBox(c.control);
            for (int id : {kAdd, kModify, kDelete}) AddButton(id);
        } else
            AddEdit(c.control, c.length);
        // A label's id is its control's id plus 1000, so the barcode 6245 has the label 7245.
        // Check boxes and the item list get no label of this kind.
        if (!IsCheck(f.field) && f.field != F::kItems)
            AddStatic(c.control + 1000);
        if (c.position != 0)
            SetControlPosition(c.control, c.position);
    }
    // Worked out once when the form is made. RefreshForm puts this same date back each time, so a
    // date the user changed does not carry over.
    if (row.operation == O::kShip && row.shipType == 'L')
        defaultReturn_ = DefaultReturnDate();
}

// The code below asks for a field rather than for a form's name, so a row that gains a field also
// gains the behaviour tied to it.
bool BulkForm::Has(F field) const {
    return std::any_of(row_.fields.begin(), row_.fields.end(), [field](const BulkFieldRow& f) { return f.field == field; });
}

void BulkForm::OnInitialUpdate() {
    const bool first = !IsInitialised();
    ABaseFormView::OnInitialUpdate();
    if (!first)
        return;
    // Everything starts on screen 0; the item controls are then moved to screen 1, and the tab
    // control is put on every screen so that the user can switch back.
    for (const FormControlRecord& r : ControlRecords()) SetControlScreen(r.controlId, 0);
    if (Has(F::kItems)) {
        SetControlScreen(kTabs, form_screen::kEvery);
        for (int id : {ControlOf(F::kItems), int(kAdd), int(kModify), int(kDelete)}) SetControlScreen(id, 1);
    }
    if (Has(F::kSendLetter))
        SetOn(ControlOf(F::kSendLetter), false);
    // A scanned barcode is completed as the library's auto input says (input type 3, items).
    if (Has(F::kBarcode))
        if (auto* edit = dynamic_cast<VorlaEdit*>(Child(ControlOf(F::kBarcode))))
            if (const char* section = BarcodeAutoInputSection(row_.operation))
                edit->SetAutoInput(section, DeskLibrary().c_str(), 3);
    ShowScreen(FirstScreen());
}

void BulkForm::AddToResizer() {
    for (int id : {kTabs, kResult}) Resizer().AddControl(Child(id), 15, id);
    Resizer().AddControl(Child(kOk), 5, kOk);
    Resizer().AddControl(Child(kSeparator), 7, kSeparator);
    // The non-returnable receipt's data group widens with the form, as the returnable one's.
    if (Has(F::kItems) || (row_.operation == O::kReceive && Has(F::kPages)))
        Resizer().AddControl(Child(kGroup), 7, kGroup);
    if (Has(F::kItems)) {
        Resizer().AddControl(Child(ControlOf(F::kItems)), 7, ControlOf(F::kItems));
        for (int id : {kAdd, kModify, kDelete}) Resizer().AddControl(Child(id), 6, id);
    }
}

bool BulkForm::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    const int barcode = ControlOf(F::kBarcode);
    // Only a return and a check-in can find the request by barcode instead of by number. The
    // returnable shipment has a barcode too, but there it is one more value to send.
    const bool alternative = Has(F::kBarcode) && (row_.operation == O::kReturn || row_.operation == O::kCheckIn);
    // A value taken in a key field works like a press of OK, so numbers or barcodes can be entered
    // one after another.
    if ((id == kNumber || (alternative && id == barcode)) && code == win::notify::ValueTaken) {
        OnOk();
        return true;
    }
    // The base class sees the change first; then OK is set from the field just typed in.
    if ((id == kNumber || (alternative && id == barcode)) && code == win::notify::EditChange) {
        ABaseFormView::OnCommand(id, code, control, result);
        UpdateOk(id);
        return true;
    }
    if (code == win::notify::Clicked) {
        switch (id) {
        case kOk: OnOk(); return true;
        case kAdd: OnAddItem(); return true;
        case kModify: OnModifyItem(); return true;
        case kDelete: OnDeleteItem(); return true;
        default: break;
        }
    }
    if (Has(F::kItems) && id == ControlOf(F::kItems) && code == win::notify::ListSelChange) {
        UpdateItemButtons();
        return true;
    }
    return ABaseFormView::OnCommand(id, code, control, result);
}

void BulkForm::UpdateOk(int typedIn) {
    const bool alternative = Has(F::kBarcode) && (row_.operation == O::kReturn || row_.operation == O::kCheckIn);
    // Called with 0, or on a form without alternative keys, this looks at the request number
    // alone.
    int field = kNumber;
    if (alternative && typedIn != 0) {
        // The number and the barcode are alternative keys: typing in one empties the other.
        field = typedIn;
        const int other = typedIn == kNumber ? ControlOf(F::kBarcode) : int(kNumber);
        // With 123 in the number, typing a barcode empties the number. If that raises a change
        // message of its own, the nested call finds its field blank and empties nothing, and the
        // outer call still sets OK last, from the field in use.
        if (!FieldText(*this, typedIn).empty() && !FieldText(*this, other).empty())
            PutText(*this, other, "");
    }
    // A field holding nothing but blanks counts as empty.
    EnableControl(kOk, !NoBlanks(FieldText(*this, field)).empty());
}

void BulkForm::ShowResult(const std::string& text) {
    // Kept apart from the browser, so the text is there even when the pane is not.
    result_ = text;
    if (auto* browser = dynamic_cast<AWebBrowser2*>(Child(kResult)))
        browser->ShowText(text);
}

void BulkForm::ClearForm() {
    // Forgetting the library makes the next RefreshForm load the combo entries again, even for the
    // same library.
    library_.clear();
    ShowResult("");
    if (row_.operation == O::kCheckIn) {
        PutText(*this, kNumber, "");
        PutText(*this, ControlOf(F::kBarcode), "");
    }
    SetFormEnabled(0);
}

void BulkForm::RefreshForm() {
    SetFormEnabled(1);
    const std::string library = DeskLibrary();
    if (library.empty() || DeskUnit().empty()) {
        ClearForm();
        return;
    }
    // The entries are loaded again only when the library differs. A choice such as the sending
    // method therefore survives a plain refresh.
    const bool changed = library != library_;
    if (changed) {
        for (const BulkFieldRow& f : row_.fields)
            if (IsCombo(f.field))
                if (auto* combo = dynamic_cast<AExpand_Combo*>(Child(ControlOf(f.field))))
                    combo->SetListSource(f.filter, library.c_str());
        library_ = library;
    }
    PutText(*this, kNumber, "");
    if (row_.operation == O::kReturn || row_.operation == O::kCheckIn)
        PutText(*this, ControlOf(F::kBarcode), "");
    if (Has(F::kBarcode))
        if (auto* edit = dynamic_cast<VorlaEdit*>(Child(ControlOf(F::kBarcode))))
            if (const InterlibraryDesk* desk = GetInterlibraryDesk())
                edit->SetAutoInputText(desk->AdminLibrary().c_str());
    // A returnable shipment starts with the default date from the constructor, a receipt with 0.
    if (Has(F::kExpRetDate))
        if (auto* date = dynamic_cast<ADateEdit*>(Child(ControlOf(F::kExpRetDate))))
            date->SetDateField(row_.operation == O::kShip ? defaultReturn_ : 0);
    // The receipt rows give the medium combo an empty entry, and it is selected again so that the
    // last receipt's medium is not sent by accident.
    if (Has(F::kMedium) && row_.operation == O::kReceive)
        if (auto* medium = dynamic_cast<AExpand_Combo*>(Child(ControlOf(F::kMedium))))
            medium->SelectCode("");
    if (Has(F::kPageSize))
        if (auto* size = dynamic_cast<AExpand_Combo*>(Child(ControlOf(F::kPageSize))))
            size->SetCurSel(0);
    if (Has(F::kItems)) {
        // Items entered but not yet received are dropped on each refresh.
        items_.clear();
        ShowItems();
    }
    // The number has just been emptied, so this turns OK off until something is typed.
    UpdateOk(0);
}

// Sets only what the row's fields hold. The record must be reset beforehand, as OnOk does, or
// values of an earlier request would go along.
void BulkForm::FillRecord(C0870Record& r) {
    // A blank number gives 0, which is what goes out when a return or a check-in is made by
    // barcode alone.
    r.requestNumber = std::atol(NoBlanks(FieldText(*this, kNumber)).c_str());
    for (const BulkFieldRow& f : row_.fields) {
        const int id = ControlOf(f.field);
        switch (f.field) {
        case F::kReason: r.reasonCode = ComboCode(*this, id); break;
        // The barcode is packed first and then cut, so the 30 places count the packed text.
        case F::kBarcode: r.itemBarcode = search::CutWhole(PackedBarcode(FieldText(*this, id)), 30); break;
        case F::kItemStatus: r.itemStatus = ComboCode(*this, id); break;
        case F::kExpRetDate:
            // If the date control is not found, the record keeps the date it had after the reset.
            if (auto* date = dynamic_cast<ADateEdit*>(Child(id)))
                r.dueDate = date->GetDateNumber();
            break;
        case F::kMedium: r.medium = ComboCode(*this, id); break;
        // Kept within the three digits of the field: "1200" gives 999, while "-5" and a blank
        // field give 0.
        case F::kPages: r.pageCount = std::clamp(std::atol(NoBlanks(FieldText(*this, id)).c_str()), 0L, 999L); break;
        case F::kPageSize: r.code2 = ComboCode(*this, id); break;
        case F::kSendMethod: r.shippingMethod = ComboCode(*this, id); break;
        // Blanks are removed from the URL; the note on the next line keeps its own.
        case F::kUrl: r.url = search::CutWhole(NoBlanks(FieldText(*this, id)), 1000); break;
        case F::kNote: r.note = search::CutWhole(FieldText(*this, id), 300); break;
        case F::kSendMail: r.flag1 = IsOn(id) ? "Y" : "N"; break;
        case F::kSendLetter: r.sendLetter = IsOn(id) ? "Y" : "N"; break;
        case F::kItems: {
            // Two items or more set "Y". A single item sends "N" and is also copied to the
            // record's own barcode and note below.
            r.multipleItems = items_.size() > 1 ? "Y" : "N";
            r.requestItemCount = static_cast<long>(items_.size());
            // Bounded by both sizes, so the copy never writes beyond the record's item array.
            for (std::size_t i = 0; i < items_.size() && i < r.items.size(); ++i)
                r.items[i] = {items_[i].barcode, items_[i].note};
            if (items_.size() == 1) {
                r.itemBarcode = items_[0].barcode;
                r.circulationNote = items_[0].note;
            }
            break;
        }
        }
    }
    if (row_.operation == O::kShip)
        r.shipType = std::string(1, row_.shipType);
}

// Sends the shared record by the call that fits the form's operation and returns the status that
// is also in out. The record must be filled, and its modeFlag set where the operation uses one.
int BulkForm::Call(RequestResult& out, const requests::PrintoutParams& params) {
    auto& request = C0870Request::Instance();
    C0870Record& r = request.GetRecord();
    const std::string library = DeskLibrary();
    HideBubbleMessage();
    BeginServerWait();
    switch (row_.operation) {
    case O::kAnswer:
        // The unfilled form has no check box for the letter, so the flag is set here.
        r.sendLetter = "Y";
        request.AnswerB(out, library, r.requestNumber, "3", params);
        break;
    // The flag handed over is "N" on the first attempt and "Y" once the user has confirmed.
    case O::kCheckIn: request.CheckInB(out, library, r.requestNumber, "", "N", params, r.modeFlag); break;
    case O::kShip: request.ShipB(out, library, r.requestNumber, params); break;
    case O::kReturn:
        request.Return(out, library, "RETURN-B", r.requestNumber, "", params, r.sendLetter, " ");
        break;
    case O::kReceive: request.Received(out, library, "RECEIVED-B", r.requestNumber, r.medium, params, " "); break;
    }
    EndServerWait();
    // Shown whatever the status is, and before the caller reports an error of its own.
    if ((row_.operation == O::kReturn || row_.operation == O::kCheckIn) && !out.extraText.empty())
        ShowServerMessage(this, out);
    return out.status;
}

// The focus goes back to the key the user worked with, so that the next barcode or number can
// follow at once.
void BulkForm::EmptyKeysAndFocus(bool barcodeTyped) {
    PutText(*this, kNumber, "");
    const int barcode = ControlOf(F::kBarcode);
    if (Has(F::kBarcode))
        PutText(*this, barcode, "");
    if (win::Window* focus = Child(barcodeTyped && Has(F::kBarcode) ? barcode : int(kNumber)))
        focus->SetFocus();
    UpdateOk(0);
}

void BulkForm::FinishCommon(RequestResult& out, bool printLetter) {
    auto& request = C0870Request::Instance();
    // A field error keeps everything typed, moves to the field concerned and prints nothing.
    if (out.status == 20) {
        GoPosition(out.errorNumber, out.errorText);
        ShowResult(request.GetRecord().data);
        return;
    }
    // Any other error is reported, and the form then goes on as after a success, with the letter
    // if asked for, the result and an emptied number.
    if (out.status != 0)
        ShowRequestError(this, out, true);
    if (printLetter)
        DeskPrint(DeskLibrary(), request.PrintFile());
    ShowResult(request.GetRecord().data);
    PutText(*this, kNumber, "");
    if (win::Window* number = Child(kNumber))
        number->SetFocus();
    UpdateOk(0);
}

void BulkForm::OnOk() {
    if (!search::ControlUsable(*this, kOk))
        return;
    auto& request = C0870Request::Instance();
    // The record is shared by the bulk forms, so it is reset before FillRecord puts in this form's
    // values.
    request.Reset();
    ShowResult("");
    C0870Record& r = request.GetRecord();
    FillRecord(r);
    // Noted before the call, because the fields are emptied before the focus has to be chosen.
    const bool barcodeTyped = Has(F::kBarcode) && !FieldText(*this, ControlOf(F::kBarcode)).empty();
    const requests::PrintoutParams params = DeskPrintout(row_.printout);
    RequestResult out;
    switch (row_.operation) {
    case O::kAnswer:
        Call(out, params);
        FinishCommon(out, true);
        if (Has(F::kPages) && out.status != 20)
            PutText(*this, ControlOf(F::kPages), "");
        return;
    case O::kReturn: {
        // GetItems answers into the same shared record, so the form's values are put aside here
        // and taken back just before the return is sent.
        auto form = requests::MakeRecord<C0870Record>();
        form->TakeBody(r);
        RequestResult items;
        HideBubbleMessage();
        BeginServerWait();
        request.GetItems(items, DeskLibrary(), form->requestNumber);
        EndServerWait();
        // Without the item count nothing can be confirmed: nothing goes out.
        if (items.status != 0) {
            ShowRequestError(this, items, true);
            return;
        }
        // Read before the form's values go back, since that overwrites the count. One item or none
        // needs no question; with three, say, the user is asked and any answer but 1 ends the
        // return with the fields untouched.
        const long count = request.GetRecord().requestItemCount;
        if (count > 1 && ShowMessage(this, "ReturnMultiItems", "d", {count}) != 1)
            return;
        request.GetRecord().TakeBody(*form);
        Call(out, params);
        if (out.status == 20) {
            FinishCommon(out, false);
            return;
        }
        if (out.status != 0)
            ShowRequestError(this, out, true);
        // The choice is taken from the saved copy, because the shared record has been through the
        // call since.
        if (form->sendLetter == "Y")
            DeskPrint(DeskLibrary(), request.PrintFile());
        ShowResult(request.GetRecord().data);
        EmptyKeysAndFocus(barcodeTyped);
        return;
    }
    case O::kCheckIn: {
        // The first attempt goes out unconfirmed. Only status 11 leads to the question, and a yes
        // sends the same record again with "Y".
        r.modeFlag = "N";
        Call(out, params);
        if (out.status == 11) {
            // Declining leaves the number and the barcode in place, and nothing is printed.
            if (ShowMessage(this, "ConfirmNoItem", "") != 1)
                return;
            request.GetRecord().modeFlag = "Y";
            Call(out, params);
            // The confirmed attempt has been made: whatever it answers (a field error too)
            // is reported, and its letter, text and emptied fields follow as after any reply.
            if (out.status != 0)
                ShowRequestError(this, out, true);
        } else if (out.status == 20) {
            FinishCommon(out, false);
            return;
        } else if (out.status != 0) {
            ShowRequestError(this, out, true);
        }
        // The check-in form has no check box for the letter, so it is printed without asking.
        DeskPrint(DeskLibrary(), request.PrintFile());
        ShowResult(request.GetRecord().data);
        EmptyKeysAndFocus(barcodeTyped);
        return;
    }
    case O::kReceive: {
        Call(out, params);
        // Without an item list the receipt ends like the other simple forms, except that the page
        // count is emptied as well.
        if (!Has(F::kItems)) {
            FinishCommon(out, true);
            if (Has(F::kPages) && out.status != 20)
                PutText(*this, ControlOf(F::kPages), "");
            return;
        }
        if (out.status == 0) {
            // The items are dropped only after a success; after an error they stay, so the user
            // need not enter them again.
            items_.clear();
            ShowItems();
            FinishCommon(out, true);
            return;
        }
        if (out.status == 20) {
            FinishCommon(out, false);
            return;
        }
        // For these statuses the text of the reply is put in the result pane besides the error
        // message.
        if (out.status == 54 || out.status == 68 || (out.status >= 91 && out.status <= 93))
            ShowResult(request.GetRecord().data);
        ShowRequestError(this, out, true);
        return;
    }
    case O::kShip:
        // Only the returnable shipment can need several calls; the other two are sent once.
        if (row_.shipType == 'L') {
            ShipWithSteps(out, params);
            return;
        }
        r.modeFlag = "N";
        Call(out, params);
        // A shipment keeps its page count for the next copy; only a receipt empties it.
        FinishCommon(out, true);
        return;
    }
}

// Sends the shipment and lets the rule tables turn each reply into the next action, until one of
// them ends it. The record must have been filled by FillRecord.
void BulkForm::ShipWithSteps(RequestResult& out, const requests::PrintoutParams& params) {
    auto& request = C0870Request::Instance();
    request.GetRecord().modeFlag = "N";
    // Taken before the first call, because the replies come back in the same record.
    const std::string sendLetter = request.GetRecord().sendLetter;
    // The common ending: letter if wanted, result text, emptied number and focus. The barcode is
    // emptied only on request, as one ending may have to keep it.
    auto end = [&](bool print, bool emptyBarcode) {
        if (print)
            DeskPrint(DeskLibrary(), request.PrintFile());
        ShowResult(request.GetRecord().data);
        if (emptyBarcode)
            PutText(*this, ControlOf(F::kBarcode), "");
        PutText(*this, kNumber, "");
        if (win::Window* number = Child(kNumber))
            number->SetFocus();
        UpdateOk(0);
    };
    int status = Call(out, params);
    // Only a reply that asks (its step flag "Y" or "C") leads on; a transport failure's
    // blank flag does not.
    StepAction action = StepFor(ShipFirstRules(), status, request.GetRecord().modeFlag);
    // At most three actions are handled, so replies that keep asking cannot hold the user here.
    // The longest planned way is a confirmation in round 0, the check list in round 1 and then the
    // end.
    for (int round = 0; round < 3; ++round) {
        switch (action) {
        case StepAction::kFieldError:
            GoPosition(out.errorNumber, out.errorText);
            ShowResult(request.GetRecord().data);
            return;
        case StepAction::kErrorStay:
            ShowRequestError(this, out, true);
            ShowResult(request.GetRecord().data);
            return;
        case StepAction::kErrorThenGoOn:
            ShowRequestError(this, out, true);
            // In round 0 the check box decides about the letter; after a confirmed call it is
            // printed in any case.
            end(round > 0 || sendLetter == "Y", true);
            return;
        case StepAction::kDone:
            end(round > 0 || sendLetter == "Y", true);
            return;
        case StepAction::kConfirm:
            // The question is put only for the flag "Y"; with another flag the shipment is sent
            // again without it. Declining leaves the number and the barcode as typed.
            if (request.GetRecord().modeFlag == "Y" && ShowMessage(this, "ShipMediaType", "") != 1)
                return;
            // Marks the repeated call as confirmed; its reply is judged by the second rule table,
            // not by the first.
            request.GetRecord().modeFlag = "P";
            status = Call(out, params);
            action = StepFor(ShipConfirmedRules(), status, request.GetRecord().modeFlag);
            break;
        case StepAction::kCheckList: {
            // A copy, so that the messages do not depend on what the request holds later.
            const std::vector<ItemResult> checks = request.ItemResults();
            if (checks.empty()) {
                // With nothing to check the shipment ends here. The barcode is emptied only for
                // status 0 or 90 and otherwise stays for another try.
                end(true, status == 0 || status == 90);
                return;
            }
            // When the user stops at a check, the result is shown and the fields stay filled.
            if (RunCheckMessages(this, checks) != 1) {
                ShowResult(request.GetRecord().data);
                return;
            }
            // The checks have been accepted, so this last call goes out with a flag of its own,
            // and its reply starts no further round.
            request.GetRecord().modeFlag = "J";
            status = Call(out, params);
            if (status != 0)
                ShowRequestError(this, out, true);
            // Status 90 is reported but still ends like a success. Any other error keeps the
            // fields, and no letter is printed.
            if (status != 0 && status != 90) {
                ShowResult(request.GetRecord().data);
                return;
            }
            end(true, true);
            return;
        }
        }
    }
}

// --- The item list of a returnable receipt -------------------------------------------------------

void BulkForm::ShowItems() {
    auto* list = dynamic_cast<AListBox*>(Child(ControlOf(F::kItems)));
    if (list == nullptr)
        return;
    // The list is rebuilt from items_ each time, which loses the selection; callers that want one
    // set it afterwards.
    list->FreeLines();
    list->SetHeaderFormat(ReceiveItemsHeader());
    // The text to show for an item without a barcode; it stays blank when there is no text table.
    std::string empty;
    if (TextTable* texts = GetTextTable())
        empty = texts->GetControlText(Name(), "MultiItems", "EmptyBC", "");
    // Lines go in by the order of items_, so a line's index is also its item's index. OnModifyItem
    // and OnDeleteItem depend on this.
    for (const ReceiveItem& item : items_) list->AddLine(ReceiveItemLine(item, empty));
    UpdateItemButtons();
}

void BulkForm::UpdateItemButtons() {
    auto* list = dynamic_cast<AListBox*>(Child(ControlOf(F::kItems)));
    // If the list control is not found this counts as no selection, and Modify and Delete are
    // turned off.
    const bool selected = list != nullptr && list->GetCurSel() >= 0;
    EnableControl(kAdd, static_cast<int>(items_.size()) < kMaxItems);
    EnableControl(kModify, selected);
    EnableControl(kDelete, selected);
}

void BulkForm::OnAddItem() {
    if (!search::ControlUsable(*this, kAdd) || static_cast<int>(items_.size()) >= kMaxItems)
        return;
    std::string barcode, note;
    // The dialog works on these two local strings, and they become an item only after OK.
    ReceiveMultiInput dialog(this, barcode, note);
    if (dialog.DoModal() != win::cmd::Ok)
        return;
    items_.push_back({barcode, note});
    ShowItems();
    if (auto* list = dynamic_cast<AListBox*>(Child(ControlOf(F::kItems))))
        list->SetCurSel(static_cast<int>(items_.size()) - 1);
    // ShowItems set the buttons before the line was selected, so they have to be set again.
    UpdateItemButtons();
}

void BulkForm::OnModifyItem() {
    auto* list = dynamic_cast<AListBox*>(Child(ControlOf(F::kItems)));
    if (!search::ControlUsable(*this, kModify) || list == nullptr)
        return;
    const int selected = list->GetCurSel();
    // The index comes from the control, so it is checked against items_ before it is used.
    if (selected < 0 || selected >= static_cast<int>(items_.size()))
        return;
    // Copies are edited, so leaving the dialog without OK changes nothing in the item.
    std::string barcode = items_[static_cast<std::size_t>(selected)].barcode;
    std::string note = items_[static_cast<std::size_t>(selected)].note;
    ReceiveMultiInput dialog(this, barcode, note);
    if (dialog.DoModal() != win::cmd::Ok)
        return;
    items_[static_cast<std::size_t>(selected)] = {barcode, note};
    ShowItems();
    list->SetCurSel(selected);
    UpdateItemButtons();
}

void BulkForm::OnDeleteItem() {
    auto* list = dynamic_cast<AListBox*>(Child(ControlOf(F::kItems)));
    if (!search::ControlUsable(*this, kDelete) || list == nullptr)
        return;
    const int selected = list->GetCurSel();
    if (selected < 0 || selected >= static_cast<int>(items_.size()))
        return;
    items_.erase(items_.begin() + selected);
    ShowItems();
    if (!items_.empty())
        list->SetCurSel(std::max(selected - 1, 0));
    UpdateItemButtons();
}

// --- Registration --------------------------------------------------------------------------------

namespace {

// Views are registered by type and made without arguments, so each row gets a class of its own
// that hands its row to BulkForm.
template <std::size_t Index>
class BulkFormOfRow : public BulkForm {
  public:
    BulkFormOfRow() : BulkForm(BulkForms()[Index]) {}
};

// Expands to one registration for each index, in the order of the rows, under the row's runtime
// class name.
template <std::size_t... I>
void RegisterRows(std::index_sequence<I...>) {
    (RegisterDeskView(BulkForms()[I].runtimeClass, DeskViewMaker<BulkFormOfRow<I>>()), ...);
}

}  // namespace

// The 8 must equal the number of rows in BulkForms: a smaller number leaves the last forms
// unregistered, and a larger one reads past the end of the table.
void RegisterBulkFormViews() { RegisterRows(std::make_index_sequence<8>{}); }

}  // namespace vorla::norrel
