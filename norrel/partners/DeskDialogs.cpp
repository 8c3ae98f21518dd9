/*
 * Runs the dialogs of an interlibrary loan desk that receive loans and copies, ship loans, copies
 * and electronic items, and answer a request as unfilled. A dialog's OnOK resets the shared
 * C0870Request, copies its controls into that request's record, calls the server and then prints
 * and closes, or stays open on an error. Because the request objects are single shared instances
 * whose record carries both the question and the reply, the reset has to come before filling and
 * the reply has to be read before the next call. Receipts first fetch cost defaults through
 * C0868Request, and shipments fetch a price through C0884Request. What happens after a reply is
 * looked up by StepFor in small rule tables, keyed by the status and the mode flag left in the
 * record.
 */
#include "norrel/partners/DeskDialogs.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>

#include "core/BusyIndicator.h"
#include "core/ClientSettings.h"
#include "core/LanguageList.h"
#include "core/TextTable.h"
#include "core/WallClock.h"
#include "forms/ADateEdit.h"
#include "forms/AExpandEdit.h"
#include "forms/AExpand_Combo.h"
#include "forms/AFloatNumberEdit.h"
#include "forms/AListBox.h"
#include "forms/ColumnSets.h"
#include "forms/VorlaEdit.h"
#include "norrel/partners/ActionDialogs.h"
#include "norrel/partners/InterlibraryDesk.h"
#include "norrel/partners/requests/RequestOperations.h"
#include "picklists/MessageDialogs.h"
#include "platform/win/Controls.h"
#include "requests/InterlibraryLoanServices.h"

namespace vorla::norrel {

namespace win = vorla::win;
using requests::RequestResult;

namespace {

// Widest span, in days either way, that DefaultReturnDate accepts from the setting; a larger
// number counts as no default date.
constexpr long kMaxDays = 36500;
// The code-list edit's pop-up.
constexpr int kCurrencyList = 1010;

// Just the first letter decides, so "Y", "y" and "Yes" are on, while an empty value or one with a
// leading blank is off.
bool StartsYes(const std::string& value) { return !value.empty() && (value[0] == 'Y' || value[0] == 'y'); }

// Gives the local calendar date as a number in the form yyyymmdd. For 5 March 2024 tm_year is 124
// and tm_mon is 2, so the sum is 20240000 + 300 + 5 = 20240305. A failed conversion gives 0, which
// SetDate shows as an empty field.
long DateAfterDays(long days) {
    const std::time_t at = WallClockNow() + static_cast<std::time_t>(days) * 86400;
    std::tm local{};
    if (localtime_r(&at, &local) == nullptr)
        return 0;
    return (local.tm_year + 1900L) * 10000L + (local.tm_mon + 1L) * 100L + local.tm_mday;
}

// Strips blanks at both ends but leaves tabs and inner blanks. The early return for a text of
// nothing but blanks is needed because find_first_not_of then gives npos, which is no valid start
// for substr.
std::string Trimmed(std::string text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

// Keeps at most length chars of the string. The callers use it to hold values to the same limits
// the controls were created with, whatever way the text got into them.
std::string Cut(std::string text, std::size_t length) {
    if (text.size() > length)
        text.resize(length);
    return text;
}

// A missing control or one of another kind gives an empty code, so a caller need not test the
// control first. The same holds for the helpers below, which fall back to zero money, unchecked
// and date 0.
std::string Code(win::Window* control) {
    if (auto* combo = dynamic_cast<AExpand_Combo*>(control))
        return combo->SelectedCode();
    return {};
}

vorla::Money MoneyOf(win::Window* control) {
    // An edit without a readable amount counts as zero money, so an emptied cost field goes to the
    // server as zero.
    if (auto* edit = dynamic_cast<AFloatNumberEdit*>(control))
        return edit->GetMoney().value_or(vorla::Money{});
    return {};
}

void SetMoney(win::Window* control, vorla::Money value) {
    if (auto* edit = dynamic_cast<AFloatNumberEdit*>(control))
        edit->SetMoney(value);
}

bool Checked(win::Window* control) {
    auto* box = dynamic_cast<win::Button*>(control);
    // Button state 1 is checked; the undetermined state 2 of a three-state box counts as not
    // checked.
    return box != nullptr && box->GetCheck() == 1;
}

void SetChecked(win::Window* control, bool on) {
    if (auto* box = dynamic_cast<win::Button*>(control))
        box->SetCheck(on ? 1 : 0);
}

long DateOf(win::Window* control) {
    auto* date = dynamic_cast<ADateEdit*>(control);
    return date != nullptr ? date->GetDateNumber() : 0;
}

// Zero and negative numbers clear the field instead of being shown, which lets callers pass 0 for
// "no date" straight from DateAfterDays, DefaultReturnDate or a reply.
void SetDate(win::Window* control, long value) {
    if (auto* date = dynamic_cast<ADateEdit*>(control)) {
        if (value > 0)
            date->SetDateField(value);
        else
            date->SetDate("");
    }
}

// The check lines of a reply as the message list shows them; OK only when every
// check may be overridden.
int RunChecks(win::Window* parent, const std::vector<ItemResult>& checks) {
    // The columns read in the interface language's direction.
    const LanguageList* languages = GetLanguageList();
    const char direction = languages != nullptr && languages->GetCurrentDirection() == 'R' ? 'R' : 'L';
    std::vector<std::string> lines;
    TaggedStringList header;
    lines.push_back(BuildColumnHeader(header, "NORREL_PELVO", direction));
    // One check without its flag is enough to turn this false, and it stays false for the
    // remaining lines. With flags true, false, true the list is opened with 0 instead of 1 for
    // that argument.
    bool all = true;
    for (const ItemResult& check : checks) {
        TaggedStringList values;
        // The first letter of the kind tags the text for the column line. An empty kind has no
        // first letter to read, so it falls back to 'L'.
        values.Add(check.kind.empty() ? 'L' : check.kind[0], check.text);
        lines.push_back(BuildColumnLine(values, "NORREL_PELVO", direction));
        all = all && check.flag;
    }
    return RunMessageListDlg(parent, "NorrelPelvoCheck", lines, 1, all ? 1 : 0, 0, 1, 1);
}

}  // namespace

// The replacement text for an empty barcode goes into the displayed line alone; the item keeps its
// empty barcode, and that is what OnOK sends.
std::string ReceiveItemLine(const ReceiveItem& item, const std::string& emptyText) {
    TaggedStringList values;
    values.Add('L', item.barcode.empty() ? emptyText : item.barcode);
    values.Add('L', item.note);
    return BuildColumnLine(values, "NORREL_MULTI_ITEMS", 'L');
}

std::string ReceiveItemsHeader() {
    TaggedStringList header;
    return BuildColumnHeader(header, "NORREL_MULTI_ITEMS", 'L');
}

int RunCheckMessages(win::Window* parent, const std::vector<ItemResult>& checks) { return RunChecks(parent, checks); }

// Returns the action of the first rule that fits both status and flag, so the order within a table
// matters. With ShipFirstRules, status 0 and flag "Y" stop at the "Y C" rule and give kConfirm,
// while status 0 with an empty flag passes it by and reaches kDone. When no rule fits, the dialog
// stays open with the error, so a table need not list the statuses that end that way.
StepAction StepFor(const std::vector<StepRule>& rules, int status, const std::string& flag) {
    for (const StepRule& rule : rules) {
        bool fits = false;
        if (rule.status == kAnyStatus)
            fits = true;
        else if (rule.status == kTransportStatus)
            fits = status < 0;
        else if (rule.status == kOtherStatus)
            fits = status > 0 && status != 20 && status != 90;
        else
            fits = status == rule.status;
        if (!fits)
            continue;
        const std::string_view flags = rule.flags;
        // A rule with empty flags fits whatever flag came back. A rule that names flags needs a
        // flag that is not empty and occurs among them; the test for an empty flag is needed
        // because find would report an empty string as found.
        if (!flags.empty() && (flag.empty() || flags.find(flag) == std::string_view::npos))
            continue;
        return rule.action;
    }
    return StepAction::kErrorStay;
}

// A transport failure's blank image carries no question: only the server's "Y" or
// "C" leads on to a confirmation.
const std::vector<StepRule>& ShipFirstRules() {
    static const std::vector<StepRule> rules{
        {90, "", StepAction::kErrorThenGoOn},   {kTransportStatus, "", StepAction::kErrorStay},
        {0, "Y C", StepAction::kConfirm},       {20, "Y C", StepAction::kConfirm},
        {kOtherStatus, "Y C", StepAction::kConfirm}, {0, "", StepAction::kDone},
        {20, "", StepAction::kFieldError},      {kOtherStatus, "", StepAction::kErrorStay},
    };
    return rules;
}
const std::vector<StepRule>& ShipConfirmedRules() {
    // The "C" rule stands after 90 and the transport failure, so those two do not open the check
    // list, and before 20, so a reply with status 20 and flag "C" shows its checks rather than
    // jumping to a field.
    static const std::vector<StepRule> rules{
        {90, "", StepAction::kErrorThenGoOn}, {kTransportStatus, "", StepAction::kErrorStay},
        {kAnyStatus, "C", StepAction::kCheckList}, {0, "", StepAction::kCheckList},
        {20, "", StepAction::kFieldError},    {kOtherStatus, "", StepAction::kErrorStay},
    };
    return rules;
}
const std::vector<StepRule>& ShipCheckedRules() {
    // Used after the checks were overridden, the last call of the chain. Every status other than 0
    // falls through to StepFor's kErrorStay, so no further question can follow.
    static const std::vector<StepRule> rules{{0, "", StepAction::kDone}};
    return rules;
}
const std::vector<StepRule>& ShipSimpleFirstRules() {
    // Used for copies and electronic items. The "Y" rule for status 0 must precede the plain one,
    // or a question from the server would be taken for a finished shipment. Other statuses, such
    // as 35 or a transport failure, match nothing and keep the dialog open.
    static const std::vector<StepRule> rules{
        {20, "", StepAction::kFieldError}, {90, "", StepAction::kErrorThenGoOn}, {0, "Y", StepAction::kConfirm},
        {0, "", StepAction::kDone},
    };
    return rules;
}
const std::vector<StepRule>& ShipSimpleConfirmedRules() {
    static const std::vector<StepRule> rules{{90, "", StepAction::kErrorThenGoOn}, {0, "", StepAction::kDone}};
    return rules;
}
const std::vector<StepRule>& ReceivedRules() {
    // Statuses 0 and 42 let a receipt go on, and the rest keep the dialog open.
    // ReceiveReturn::OnOK looks just for the two staying actions and decides about the check list
    // by whether the reply holds checks.
    static const std::vector<StepRule> rules{{42, "", StepAction::kErrorThenGoOn}, {0, "", StepAction::kCheckList}};
    return rules;
}

// With the setting on, blanks inside the barcode go as well as those at the ends: "30 12 45"
// becomes "301245". With it off the text comes back unchanged, so callers that want the ends clean
// still trim.
std::string PackedBarcode(const std::string& text) {
    std::string value;
    ReadSetting("ItemBarcode", "PackSpaces", "N", value, 8, 1, 0);
    if (!StartsYes(value))
        return text;
    std::string out;
    for (char c : text)
        if (c != ' ')
            out += c;
    return out;
}

long TodayDate() { return DateAfterDays(0); }

// The setting holds a number of days counted from today: "30" gives the date 30 days ahead, "0"
// today, and a negative number a past date. A missing setting reads as the default blank and gives
// 0, so the date field stays empty.
long DefaultReturnDate() {
    std::string value;
    ReadProgramSetting("GetDefaultValue", "ExpRetDate", " ", value, 100, 1, 0);
    if (value == " " || value.empty())
        return 0;
    const long days = std::atol(value.c_str());
    if (days > kMaxDays || days < -kMaxDays)
        return 0;
    return DateAfterDays(days);
}

// --- ReceiveMultiInput --------------------------------------------------------------------------

ReceiveMultiInput::ReceiveMultiInput(win::Window* parent, std::string& barcode, std::string& note)
    : ABaseDialog(parent, "ReceiveMultiInput", (RegisterPartnerTemplates(), kTemplate)),
      barcode_(barcode),
      note_(note) {
    // The limits 30 and 200 are repeated by the cuts in OnOK and must be changed together with
    // them.
    AddEdit(kBarcode, 30);
    AddEdit(kNote, 200);
    AddStatic(6377);
    AddStatic(6430);
    for (int id : {int(win::cmd::Ok), int(win::cmd::Cancel), 9}) AddButton(id);
}

bool ReceiveMultiInput::OnInitDialog() {
    const bool r = ABaseDialog::OnInitDialog();
    if (win::Window* w = Child(kBarcode))
        w->SetText(barcode_);
    if (win::Window* w = Child(kNote))
        w->SetText(note_);
    // Sets the OK button for the starting texts: it is off when a new item is added with both
    // fields empty, and on when an existing item with a barcode or note is changed.
    UpdateOk();
    return r;
}

bool ReceiveMultiInput::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if ((id == kBarcode || id == kNote) && code == win::notify::EditChange) {
        UpdateOk();
        return true;
    }
    return ABaseDialog::OnCommand(id, code, control, result);
}

// An item needs a barcode or a note, not both. Text is cleaned the same way as in OnOK, so a
// barcode of blanks alone does not enable the button and then come out empty.
void ReceiveMultiInput::UpdateOk() {
    const std::string barcode = Child(kBarcode) != nullptr ? Trimmed(PackedBarcode(Child(kBarcode)->Text())) : "";
    const std::string note = Child(kNote) != nullptr ? Trimmed(Child(kNote)->Text()) : "";
    if (win::Window* ok = Child(win::cmd::Ok))
        ok->Enable(!barcode.empty() || !note.empty());
}

void ReceiveMultiInput::OnOK() {
    if (!ButtonActive(*this, win::cmd::Ok))
        return;
    // The results go into the strings the caller passed in, and this happens on OK alone, so after
    // a cancel the caller's values are as before. The cut to 30 comes first and therefore counts
    // blanks that packing or trimming then removes.
    barcode_ = Trimmed(PackedBarcode(Cut(Child(kBarcode)->Text(), 30)));
    note_ = Trimmed(Cut(Child(kNote)->Text(), 200));
    EndDialog(win::cmd::Ok);
}

// --- The receipts ---------------------------------------------------------------------------------

ReceiveDialogBase::ReceiveDialogBase(win::Window* parent, std::string_view name, int screens, int templateId,
                                     long number, std::string medium, std::string protocol, long dueDate)
    : AScreenDialog(parent, name, screens, (RegisterPartnerTemplates(), templateId)),
      number_(number),
      medium_(std::move(medium)),
      protocol_(std::move(protocol)),
      dueDate_(dueDate),
      returnable_(templateId == ReceiveReturn::kTemplate) {
    const std::string library = DeskLibrary();
    AddDateEdit(kDate);
    // returnable_ was derived from the template number, so the base class can choose the media
    // list of loans or of copies while it is being constructed, without asking the derived class.
    AddExpandCombo(kMedia, library.c_str(), returnable_ ? "NORREL-REQUEST-MEDIA-L" : "NORREL-REQUEST-MEDIA-CE",
                   nullptr, 0, AExpand_Combo::kNoFirstEntry);
    // The currencies are the administrative library's list.
    const InterlibraryDesk* desk = GetInterlibraryDesk();
    const std::string admin = desk != nullptr ? desk->AdminLibrary() : std::string();
    AddExpandEdit(kCurrency, 3, kCurrencyList, admin.c_str(), "Z82-CURRENCY-NAME", "");
    for (int id : {kSupCost, kLocalCost, kPatronCost}) AddFloatEdit(id, 8, 2);
    AddEdit(kNote, 300);
    AddCheckBox(kSendLetter);
    AddStatic(kStatusLine);
    SetStatusControl(kStatusLine, 1);
    for (int id : {int(win::cmd::Ok), kRefresh, int(win::cmd::Cancel), 9}) AddButton(id);
}

// Sets up the parts both receipts share, asks the server for cost defaults and then hands over to
// TakeDefaults for the fields of the particular dialog. A failed call does not close the dialog;
// the costs are shown as zero and the user can go on.
bool ReceiveDialogBase::OnInitDialog() {
    const bool r = AScreenDialog::OnInitDialog();
    SetDate(Child(kDate), TodayDate());
    std::string letter;
    ReadProgramGuiSysSetting("BorrowingBar", "SendReceiveLetter", "N", letter, 4, 1, 0);
    SetChecked(Child(kSendLetter), StartsYes(letter));
    // The caller's medium is preselected when it belongs to this dialog's list. One starting with
    // 'L' is chosen in the loan receipt and one starting otherwise in the copy receipt; in the
    // crossed cases the list would not suit the code, and the selection is left alone.
    const bool loan = !medium_.empty() && medium_[0] == 'L';
    if (auto* media = dynamic_cast<AExpand_Combo*>(Child(kMedia)); media != nullptr && loan == returnable_)
        media->SelectCode(medium_);
    // Under these protocols the medium and the letter box are locked, under the next one the
    // medium alone. Locking does not change their contents, and FillCommon still reads both.
    if (protocol_ == "ISO" || protocol_ == "OCLC") {
        for (int id : {kMedia, kSendLetter})
            if (win::Window* w = Child(id))
                w->Enable(false);
    } else if (protocol_ == "DANZG") {
        if (win::Window* w = Child(kMedia))
            w->Enable(false);
    }
    auto& defaults = requests::C0868Request::Instance();
    // The request object outlives the dialog, so values from an earlier receipt are cleared before
    // they could go along with this question. OnRefresh deliberately skips this step, since there
    // the typed costs are the input.
    defaults.ClearRecord();
    ClearStatusText();
    RequestResult result;
    // The busy state spans just the server call and is ended before the result is looked at, so
    // that an error message does not appear while the program still shows as waiting.
    BeginServerWait();
    defaults.GetSR(result, DeskLibrary(), number_, true);
    EndServerWait();
    if (result.status != 0) {
        ShowRequestError(this, result, true);
        ShowCosts(false);
    } else {
        ShowCosts(true);
    }
    // Without the server's defaults the receipt still takes the caller's due date and its item list.
    TakeDefaults(result.status == 0);
    return r;
}

// Shows the three costs of the reply, or zero when there is no good reply. In that second case the
// currency is left as it stands.
void ReceiveDialogBase::ShowCosts(bool fromReply) {
    const auto& reply = requests::C0868Request::Instance().GetRecord();
    SetMoney(Child(kSupCost), fromReply ? reply.supplierCost : vorla::Money{});
    SetMoney(Child(kLocalCost), fromReply ? reply.localCost : vorla::Money{});
    SetMoney(Child(kPatronCost), fromReply ? reply.patronCost : vorla::Money{});
    if (fromReply)
        if (win::Window* w = Child(kCurrency))
            w->SetText(reply.currency);
}

bool ReceiveDialogBase::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id == kRefresh && code == win::notify::Clicked) {
        if (ButtonActive(*this, kRefresh))
            OnRefresh();
        return true;
    }
    return AScreenDialog::OnCommand(id, code, control, result);
}

// Sends the typed costs and currency for recalculation. They are written straight into the shared
// record, and ShowCosts reads the answer back from the same record. The last argument of GetSR is
// false here and true on opening. On an error the typed amounts are replaced by zero.
void ReceiveDialogBase::OnRefresh() {
    auto& request = requests::C0868Request::Instance();
    auto& r = request.GetRecord();
    r.supplierCost = MoneyOf(Child(kSupCost));
    r.localCost = MoneyOf(Child(kLocalCost));
    r.patronCost = MoneyOf(Child(kPatronCost));
    r.currency = Cut(Child(kCurrency) != nullptr ? Child(kCurrency)->Text() : "", 3);
    RequestResult result;
    BeginServerWait();
    request.GetSR(result, DeskLibrary(), number_, false);
    EndServerWait();
    if (result.status != 0) {
        ShowRequestError(this, result, true);
        ShowCosts(false);
    } else {
        ShowCosts(true);
    }
}

// Fills the fields both receipts have in common. It does not clear the rest of the record, so the
// caller must reset the request first and add its own fields afterwards.
void ReceiveDialogBase::FillCommon() {
    C0870Record& r = C0870Request::Instance().GetRecord();
    r.actionDate = DateOf(Child(kDate));
    r.medium = Code(Child(kMedia));
    r.supplierCost = MoneyOf(Child(kSupCost));
    r.localCost = MoneyOf(Child(kLocalCost));
    r.patronCost = MoneyOf(Child(kPatronCost));
    r.currency = Cut(Child(kCurrency) != nullptr ? Child(kCurrency)->Text() : "", 3);
    r.note = Cut(Child(kNote) != nullptr ? Child(kNote)->Text() : "", 300);
    r.sendLetter = Checked(Child(kSendLetter)) ? "Y" : "N";
    // Remembers the choice under the key that OnInitDialog reads, so the next receipt opens with
    // the same letter setting.
    WriteProgramGuiSysSetting("BorrowingBar", "SendReceiveLetter", r.sendLetter);
}

// Makes one receipt call and shows its error, so callers act on the returned status without
// showing it again. The step is " " for the first call and "P" for the repeat after the checks
// were accepted.
int ReceiveDialogBase::Received(const std::string& step) {
    auto& request = C0870Request::Instance();
    // A copy, since the record passed along with the request is also where the reply is read from.
    const std::string medium = request.GetRecord().medium;
    const auto params = DeskPrintout("ArrivalLetter");
    ClearStatusText();
    RequestResult result;
    BeginServerWait();
    request.Received(result, DeskLibrary(), "RECEIVED", number_, medium, params, step);
    EndServerWait();
    if (result.status != 0)
        ShowRequestError(this, result, true);
    return result.status;
}

ReceiveReturn::ReceiveReturn(win::Window* parent, long number, std::string medium, std::string protocol,
                             long dueDate)
    : ReceiveDialogBase(parent, "ReceiveReturn", 2, kTemplate, number, std::move(medium), std::move(protocol),
                        dueDate) {
    AddDateEdit(kExpReturn);
    AddExpandCombo(kItemStatus, DeskLibrary().c_str(), "NORREL-ITEM-STATUS", nullptr, 0, AExpand_Combo::kEmptyEntry);
    AddReturnEdit(kItemBarcode, 30);
    AddEdit(kPelvoNote, 200);
    AddEdit(kShelving, 30);
    AddListBox(kItems);
    for (int id : {kAdd, kModify, kDelete}) AddButton(id);
    for (int id : {6414, 6424, 6053, 6398, 6416, 6418, 6420, 6402, 6404, 6400, 6406, 6410})
        AddStatic(id);
    // Screen 0 holds the form and screen 1 the item list with its buttons. A new control has to be
    // added to one of these lists as well as created. kRefresh is in neither, and ShowScreen
    // enables it for screen 0 alone.
    SetControlsScreen(0, {kDate, kMedia, kExpReturn, kItemStatus, kItemBarcode, kCurrency, kSupCost, kLocalCost,
                          kPatronCost, kPelvoNote, kNote, kShelving, kSendLetter, 6414, 6424, 6053, 6398, 6416,
                          6418, 6420, 6402, 6404, 6400, 6406, 6410});
    SetControlsScreen(1, {kItems, kAdd, kModify, kDelete});
}

std::string ReceiveReturn::EmptyBarcodeText() const {
    TextTable* table = GetTextTable();
    return table != nullptr ? table->GetControlText(Name(), "MultiItems", "EmptyBC", "(no barcode)")
                            : std::string("(no barcode)");
}

// Fills the loan's fields after the server's defaults were asked for. Without a good reply an
// empty record takes the reply's place, so the due date, the list header and the buttons are still
// set up by the same lines.
void ReceiveReturn::TakeDefaults(bool fromReply) {
    const requests::C0868Record empty{};
    const auto& reply = fromReply ? requests::C0868Request::Instance().GetRecord() : empty;
    if (fromReply) {
        if (win::Window* w = Child(kItemBarcode))
            w->SetText(reply.itemText);
        if (win::Window* w = Child(kPelvoNote))
            w->SetText(reply.circulationNote);
        if (win::Window* w = Child(kShelving))
            w->SetText(reply.shelving);
    }
    // The due date given by the caller wins; the server's date is used when the caller has none.
    SetDate(Child(kExpReturn), dueDate_ != 0 ? dueDate_ : reply.newDate);
    if (auto* list = dynamic_cast<AListBox*>(Child(kItems))) {
        TaggedStringList header;
        list->SetHeaderFormat(BuildColumnHeader(header, "NORREL_MULTI_ITEMS", 'L'));
    }
    // An item the server already knows becomes the first line of the list. From then on the two
    // direct fields are locked and the item is changed through the list.
    if (!Trimmed(reply.itemText).empty() || !Trimmed(reply.circulationNote).empty())
        AddItemLine({Trimmed(reply.itemText), Trimmed(reply.circulationNote)}, -1);
    if (auto* list = dynamic_cast<AListBox*>(Child(kItems)); list != nullptr && list->LineCount() > 0)
        list->SetCurSel(0);
    // Comes last so that the buttons follow the finished list. Text placed in the direct fields
    // would by OnFieldChanged's rule switch the list buttons off.
    UpdateItemButtons();
}

void ReceiveReturn::ShowScreen(int screen, bool focus, bool force) {
    AScreenDialog::ShowScreen(screen, focus, force);
    if (win::Window* refresh = Child(kRefresh))
        refresh->Enable(screen == 0);
}

// Adds to items_ and to the list box together, because the other methods use the selected line
// number as the index into items_. A negative or too large position appends. After the last of
// three items is removed for a change, position 2 meets two remaining items and appends; position
// 1 would insert. A full list ignores the call.
void ReceiveReturn::AddItemLine(const ReceiveItem& item, int at) {
    auto* list = dynamic_cast<AListBox*>(Child(kItems));
    if (list == nullptr || static_cast<int>(items_.size()) >= kMaxReceiveItems)
        return;
    const std::string line = ReceiveItemLine(item, EmptyBarcodeText());
    if (at < 0 || at >= static_cast<int>(items_.size())) {
        items_.push_back(item);
        list->SetCurSel(list->AddLine(line));
    } else {
        items_.insert(items_.begin() + at, item);
        list->SetCurSel(list->InsertLine(line, at));
    }
}

// Keeps the two ways of entering an item apart: the direct fields are open while the list is
// empty, and Modify and Delete need a selected line.
void ReceiveReturn::UpdateItemButtons() {
    auto* list = dynamic_cast<AListBox*>(Child(kItems));
    const int count = static_cast<int>(items_.size());
    const bool selected = list != nullptr && list->GetCurSel() >= 0 && count > 0;
    for (int id : {kItemBarcode, kPelvoNote})
        if (win::Window* w = Child(id))
            w->Enable(count == 0);
    if (win::Window* w = Child(kAdd))
        w->Enable(count < kMaxReceiveItems);
    for (int id : {kModify, kDelete})
        if (win::Window* w = Child(id))
            w->Enable(selected);
}

// The other half of that rule: once something is typed into a direct field, the list buttons go
// off, so one receipt cannot be given both ways. Clearing both fields brings them back.
void ReceiveReturn::OnFieldChanged() {
    const std::string barcode = Child(kItemBarcode) != nullptr ? Trimmed(Child(kItemBarcode)->Text()) : "";
    const std::string note = Child(kPelvoNote) != nullptr ? Trimmed(Child(kPelvoNote)->Text()) : "";
    if (barcode.empty() && note.empty()) {
        UpdateItemButtons();
        return;
    }
    for (int id : {kAdd, kModify, kDelete})
        if (win::Window* w = Child(id))
            w->Enable(false);
}

// Returning true marks the message as handled. What is not dealt with here, the refresh button
// included, goes on to the base class.
bool ReceiveReturn::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if ((id == kItemBarcode || id == kPelvoNote) && code == win::notify::EditChange) {
        OnFieldChanged();
        return true;
    }
    if (id == kItems && code == win::notify::ListSelChange) {
        UpdateItemButtons();
        return true;
    }
    if (code == win::notify::Clicked) {
        switch (id) {
        case kAdd: OnAdd(); return true;
        case kModify: OnModify(); return true;
        case kDelete: OnDelete(); return true;
        default: break;
        }
    }
    return ReceiveDialogBase::OnCommand(id, code, control, result);
}

void ReceiveReturn::OnAdd() {
    if (!ButtonActive(*this, kAdd) || static_cast<int>(items_.size()) >= kMaxReceiveItems)
        return;
    std::string barcode, note;
    ReceiveMultiInput input(this, barcode, note);
    if (input.DoModal() != win::cmd::Ok)
        return;
    AddItemLine({barcode, note}, -1);
    UpdateItemButtons();
}

void ReceiveReturn::OnModify() {
    auto* list = dynamic_cast<AListBox*>(Child(kItems));
    const int index = list != nullptr ? list->GetCurSel() : -1;
    if (!ButtonActive(*this, kModify) || index < 0 || index >= static_cast<int>(items_.size()))
        return;
    // Works on a copy, so cancelling the input leaves the stored item untouched.
    ReceiveItem item = items_[static_cast<std::size_t>(index)];
    ReceiveMultiInput input(this, item.barcode, item.note);
    if (input.DoModal() != win::cmd::Ok)
        return;
    // The old line is taken out before the new one is added. This frees its place, so a change
    // also works when the list already holds the maximum number of items.
    list->DeleteLine(index);
    items_.erase(items_.begin() + index);
    AddItemLine(item, index);
    UpdateItemButtons();
}

void ReceiveReturn::OnDelete() {
    auto* list = dynamic_cast<AListBox*>(Child(kItems));
    const int index = list != nullptr ? list->GetCurSel() : -1;
    if (!ButtonActive(*this, kDelete) || index < 0 || index >= static_cast<int>(items_.size()))
        return;
    list->DeleteLine(index);
    items_.erase(items_.begin() + index);
    if (!items_.empty())
        list->SetCurSel(std::max(0, index - 1));
    UpdateItemButtons();
}

// Sends the receipt, shows the checks the server returns and repeats the call when they are
// accepted. The dialog stays open if either call ends in a status other than 0 or 42.
void ReceiveReturn::OnOK() {
    if (!ButtonActive(*this, win::cmd::Ok))
        return;
    auto& request = C0870Request::Instance();
    request.Reset();
    FillCommon();
    C0870Record& r = request.GetRecord();
    r.dueDate = DateOf(Child(kExpReturn));
    r.itemStatus = Code(Child(kItemStatus));
    r.itemBarcode = Cut(PackedBarcode(Child(kItemBarcode)->Text()), 30);
    r.circulationNote = Cut(Child(kPelvoNote)->Text(), 200);
    r.shelvingLocation = Cut(Child(kShelving)->Text(), 30);
    const std::size_t n = std::min<std::size_t>(items_.size(), kMaxReceiveItems);
    // The flag is set from two items on, while the count covers the listed ones. An item typed
    // into the direct fields with an empty list goes out with count 0 and its values in the single
    // fields.
    r.multipleItems = n > 1 ? "Y" : "N";
    r.requestItemCount = static_cast<long>(n);
    for (std::size_t i = 0; i < n; ++i) {
        r.items[i].barcode = items_[i].barcode;
        r.items[i].circulationNote = items_[i].note;
    }
    // One listed item must also stand in the single fields. These were filled from the locked
    // edits, which may still hold the server's first text after the item was changed in the list.
    if (n == 1) {
        r.itemBarcode = items_[0].barcode;
        r.circulationNote = items_[0].note;
    }
    int status = Received(" ");
    StepAction action = StepFor(ReceivedRules(), status, request.GetRecord().modeFlag);
    if (action == StepAction::kErrorStay || action == StepAction::kFieldError)
        return;
    // Taken as a copy before the second call, so the list does not depend on what that call does
    // to the request.
    const std::vector<ItemResult> checks = request.ItemResults();
    if (!checks.empty()) {
        // The first call's printout is sent before the user is asked, because a refusal closes the
        // dialog without a second call and an acceptance brings a new reply with its own print
        // file.
        DeskPrint(DeskLibrary(), request.PrintFile());
        if (RunChecks(this, checks) != 1) {
            EndDialog(win::cmd::Ok);
            return;
        }
        status = Received("P");
        action = StepFor(ReceivedRules(), status, request.GetRecord().modeFlag);
        if (action == StepAction::kErrorStay || action == StepAction::kFieldError)
            return;
    }
    DeskPrint(DeskLibrary(), request.PrintFile());
    EndDialog(win::cmd::Ok);
}

ReceiveNonReturn::ReceiveNonReturn(win::Window* parent, long number, std::string medium, std::string protocol,
                                   long dueDate)
    : ReceiveDialogBase(parent, "ReceiveNonReturn", 0, kTemplate, number, std::move(medium), std::move(protocol),
                        dueDate) {
    AddEdit(kNumPages, 3);
    AddExpandCombo(kPageSize, DeskLibrary().c_str(), "PAGE-SIZE", nullptr, 0, AExpand_Combo::kNoFirstEntry);
    for (int id : {6414, 6424, 6416, 6418, 6420, 6402, 6404, 6406, 6056}) AddStatic(id);
}

// The base class first recalculates the costs, then the patron cost it has just shown is sent with
// pages and page size to be priced. The order matters, since the price call reads that cost from
// the control. On success the server's price and page count replace the shown ones.
void ReceiveNonReturn::OnRefresh() {
    ReceiveDialogBase::OnRefresh();
    auto& request = C0870Request::Instance();
    // The price asks for this request only: nothing of an earlier operation goes along.
    request.Reset();
    C0870Record& r = request.GetRecord();
    r.patronCost = MoneyOf(Child(kPatronCost));
    r.pageCount = std::atol(Child(kNumPages)->Text().c_str());
    r.code2 = Cut(Code(Child(kPageSize)), 2);
    RequestResult result;
    BeginServerWait();
    request.GetPrice(result, DeskLibrary(), Number());
    EndServerWait();
    if (result.status != 0) {
        ShowRequestError(this, result, true);
        SetMoney(Child(kPatronCost), {});
        return;
    }
    SetMoney(Child(kPatronCost), request.GetRecord().patronCost);
    Child(kNumPages)->SetText(std::to_string(request.GetRecord().pageCount));
}

// Calls the server itself instead of using the base class's Received, because the printout is
// chosen differently and there is no second step. Here every status other than 0, including 42,
// keeps the dialog open.
void ReceiveNonReturn::OnOK() {
    if (!ButtonActive(*this, win::cmd::Ok))
        return;
    auto& request = C0870Request::Instance();
    request.Reset();
    FillCommon();
    C0870Record& r = request.GetRecord();
    // The page count is held to 0 to 999: "-5" is sent as 0, and so is text without a number.
    r.pageCount = std::clamp(std::atol(Child(kNumPages)->Text().c_str()), 0L, 999L);
    r.code2 = Cut(Code(Child(kPageSize)), 2);
    r.multipleItems = "N";
    r.requestItemCount = 1;
    const std::string medium = r.medium;
    // A copy's letter without its own entry goes out as the arrival letter is set up.
    int answer = 0;
    auto params = DeskPrintout("CopyArrivalLetter", &answer);
    if (answer != 1)
        params = DeskPrintout("ArrivalLetter");
    ClearStatusText();
    RequestResult result;
    BeginServerWait();
    request.Received(result, DeskLibrary(), "RECEIVED", Number(), medium, params, " ");
    EndServerWait();
    if (result.status != 0) {
        ShowRequestError(this, result, true);
        return;
    }
    DeskPrint(DeskLibrary(), request.PrintFile());
    EndDialog(win::cmd::Ok);
}

// --- The shipments ------------------------------------------------------------------------------

ShipDialog::ShipDialog(win::Window* parent, std::string_view name, int templateId, char type, long number,
                       std::string protocol, std::string medium, std::string delivery, std::string barcode)
    : AScreenDialog(parent, name, 0, (RegisterPartnerTemplates(), templateId)),
      type_(type),
      number_(number),
      protocol_(std::move(protocol)),
      medium_(std::move(medium)),
      delivery_(std::move(delivery)),
      barcode_(std::move(barcode)) {
    // The type letter decides which controls exist: 'L' has barcode and return date, 'C' pages,
    // page size and refresh, and the remaining case address and mail box. Code that reads these
    // controls has to test the same letter, as OnOK does before using Child without a null check.
    const std::string library = DeskLibrary();
    const char* media = type == 'L' ? "NORREL-REQUEST-MEDIA-L"
                        : type == 'C' ? "NORREL-REQUEST-MEDIA-C"
                                      : "NORREL-REQUEST-MEDIA-E";
    AddDateEdit(kSendDate);
    AddExpandCombo(kSendMethod, library.c_str(), "NORREL-DELIVERY-METHOD", nullptr, 0, AExpand_Combo::kNoFirstEntry);
    AddExpandCombo(kSuppMedia, library.c_str(), media, nullptr, 0, AExpand_Combo::kNoFirstEntry);
    AddEdit(kNote, 300);
    AddFloatEdit(kPrice, 8, 2);
    AddCheckBox(kSendLetter);
    for (int id : {6369, 6372, 6353, 6344, 6331}) AddStatic(id);
    if (type == 'L') {
        AddReturnEdit(kItemBarcode, 30);
        AddDateEdit(kExpRetDate);
        for (int id : {6347, 6337}) AddStatic(id);
        SetControlPosition(kSendDate, 11);
        SetControlPosition(kItemBarcode, 1);
        SetControlPosition(kExpRetDate, 2);
    } else if (type == 'C') {
        AddEdit(kNumPages, 9);
        AddExpandCombo(kPageSize, library.c_str(), "PAGE-SIZE", nullptr, 0, AExpand_Combo::kNoFirstEntry);
        AddButton(kRefresh);
        for (int id : {6334, 6350}) AddStatic(id);
        SetControlPosition(kSendDate, 11);
    } else {
        AddEdit(kUrl, 1000);
        AddCheckBox(kSendMail);
        AddStatic(6323);
    }
    AddStatic(kStatusLine);
    SetStatusControl(kStatusLine, 1);
    for (int id : {int(win::cmd::Ok), int(win::cmd::Cancel), 9}) AddButton(id);
}

// The three shipping dialogs add no behaviour here; they hand their own template, name and type
// letter to ShipDialog, which does the work.
ShipReturnDlg::ShipReturnDlg(win::Window* parent, long number, std::string medium, std::string delivery,
                             std::string barcode)
    : ShipDialog(parent, "ShipReturnDlg", kTemplate, 'L', number, "", std::move(medium), std::move(delivery),
                 std::move(barcode)) {}
ShipNonReturnDlg::ShipNonReturnDlg(win::Window* parent, long number, std::string medium, std::string delivery)
    : ShipDialog(parent, "ShipNonReturnDlg", kTemplate, 'C', number, "", std::move(medium), std::move(delivery),
                 "") {}
ShipElectronicDlg::ShipElectronicDlg(win::Window* parent, long number, std::string protocol, std::string medium,
                                     std::string delivery)
    : ShipDialog(parent, "ShipElectronicDlg", kTemplate, 'E', number, std::move(protocol), std::move(medium),
                 std::move(delivery), "") {}

bool ShipDialog::OnInitDialog() {
    const bool r = AScreenDialog::OnInitDialog();
    SetDate(Child(kSendDate), TodayDate());
    if (type_ == 'L') {
        SetDate(Child(kExpRetDate), DefaultReturnDate());
        // A scanned barcode is completed as the library's auto input for shipped items says.
        if (auto* edit = dynamic_cast<VorlaEdit*>(Child(kItemBarcode))) {
            edit->SetAutoInput("AutoInputShipItemBarcode", DeskLibrary().c_str(), 3);
            const InterlibraryDesk* desk = GetInterlibraryDesk();
            edit->SetAutoInputText(desk != nullptr ? desk->AdminLibrary().c_str() : "");
        }
        if (win::Window* w = Child(kItemBarcode))
            w->SetText(barcode_);
    }
    ClearStatusText();
    AskPrice(0);
    std::string letter;
    // The setting is stored under the dialog's name, so the loan, copy and electronic shipments
    // remember their letter choice separately.
    ReadProgramGuiSysSetting(Name(), "SendLetter", "N", letter, 4, 1, 0);
    SetChecked(Child(kSendLetter), StartsYes(letter));
    // Unlike in the receipts, the box is cleared as well as locked, so an electronic shipment
    // under these protocols goes out with "N" whatever the setting says.
    if (type_ == 'E' && (protocol_ == "ISO" || protocol_ == "DANZG")) {
        SetChecked(Child(kSendLetter), false);
        if (win::Window* w = Child(kSendLetter))
            w->Enable(false);
    }
    if (auto* combo = dynamic_cast<AExpand_Combo*>(Child(kSuppMedia)))
        combo->SelectCodeOrFirst(medium_);
    if (auto* combo = dynamic_cast<AExpand_Combo*>(Child(kSendMethod)))
        combo->SelectCodeOrFirst(delivery_);
    return r;
}

// Uses a request object of its own, so asking for a price leaves the shipment record alone.
// Opening the dialog asks with 0 pages, and the copy dialog's refresh asks again with the typed
// number. A failure sets the price to zero.
void ShipDialog::AskPrice(long pages) {
    auto& price = C0884Request::Instance();
    RequestResult result;
    BeginServerWait();
    price.Execute(result, DeskLibrary(), number_, pages, std::string(1, type_));
    EndServerWait();
    if (result.status != 0) {
        ShowRequestError(this, result, true);
        SetMoney(Child(kPrice), {});
        return;
    }
    SetMoney(Child(kPrice), price.ShippingCost());
}

bool ShipDialog::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id == kRefresh && code == win::notify::Clicked && type_ == 'C') {
        if (ButtonActive(*this, kRefresh)) {
            ClearStatusText();
            AskPrice(std::atol(Child(kNumPages)->Text().c_str()));
        }
        return true;
    }
    return AScreenDialog::OnCommand(id, code, control, result);
}

// Sends the shared record as it stands and keeps the result in last_. It shows no error itself,
// because OnOK decides from the rule tables whether to show one, jump to a field or ask a
// question.
int ShipDialog::Ship() {
    auto& request = C0870Request::Instance();
    const auto params = DeskPrintout(type_ == 'L' ? "ShipReturn" : type_ == 'C' ? "ShipNonReturn" : "ShipElectronic");
    ClearStatusText();
    RequestResult result;
    BeginServerWait();
    request.Ship(result, DeskLibrary(), number_, params);
    EndServerWait();
    last_ = result;
    return result.status;
}

void ShipDialog::PrintAndClose() {
    DeskPrint(DeskLibrary(), C0870Request::Instance().PrintFile());
    EndDialog(win::cmd::Ok);
}

// Fills the record once and then steers up to three server calls by the mode flag: "N" for the
// first, "P" once the question is confirmed and "J" once the checks are accepted. The reply is
// read from the same flag, so it must be set again before each call.
void ShipDialog::OnOK() {
    if (!ButtonActive(*this, win::cmd::Ok))
        return;
    auto& request = C0870Request::Instance();
    request.Reset();
    C0870Record& r = request.GetRecord();
    r.actionDate = DateOf(Child(kSendDate));
    r.shippingMethod = Cut(Code(Child(kSendMethod)), 2);
    r.medium = Cut(Code(Child(kSuppMedia)), 20);
    r.note = Cut(Child(kNote)->Text(), 300);
    r.amount = MoneyOf(Child(kPrice));
    // The one price field fills both amounts of the record.
    r.supplierCost = MoneyOf(Child(kPrice));
    if (type_ == 'L') {
        r.itemBarcode = Cut(Child(kItemBarcode)->Text(), 30);
        r.dueDate = DateOf(Child(kExpRetDate));
    } else if (type_ == 'C') {
        r.pageCount = std::clamp(std::atol(Child(kNumPages)->Text().c_str()), 0L, 999L);
        r.code2 = Cut(Code(Child(kPageSize)), 2);
    } else {
        r.url = Cut(Child(kUrl)->Text(), 1000);
        r.flag1 = Checked(Child(kSendMail)) ? "Y" : "N";
    }
    r.shipType = std::string(1, type_);
    r.modeFlag = "N";
    r.sendLetter = Checked(Child(kSendLetter)) ? "Y" : "N";
    WriteProgramGuiSysSetting(Name(), "SendLetter", r.sendLetter);

    const bool returnable = type_ == 'L';
    int status = Ship();
    StepAction action = StepFor(returnable ? ShipFirstRules() : ShipSimpleFirstRules(), status,
                                request.GetRecord().modeFlag);
    // The longest chain is a question in round 0, the check list in round 1 and the end in round
    // 2, since the table used after the checks leads to nothing but done or an error.
    for (int round = 0; round < 3; ++round) {
        switch (action) {
        case StepAction::kFieldError: GoPosition(last_); return;
        case StepAction::kErrorStay: ShowRequestError(this, last_, true); return;
        case StepAction::kErrorThenGoOn:
            ShowRequestError(this, last_, true);
            PrintAndClose();
            return;
        case StepAction::kDone:
            // A loan shipped at the first call without a letter prints nothing. It prints when a
            // letter is wanted or when further calls were needed; copies and electronic items
            // print regardless.
            if (!returnable || round > 0 || request.GetRecord().sendLetter == "Y")
                DeskPrint(DeskLibrary(), request.PrintFile());
            EndDialog(win::cmd::Ok);
            return;
        case StepAction::kConfirm:
            // Flag "Y" puts the question to the user, and a refusal returns to the open dialog
            // with its fields intact. Flag "C" skips the question and goes straight to the
            // confirmed call.
            if (request.GetRecord().modeFlag == "Y" && ShowMessage(this, "ShipMediaType", "") != 1)
                return;
            request.GetRecord().modeFlag = "P";
            status = Ship();
            action = StepFor(returnable ? ShipConfirmedRules() : ShipSimpleConfirmedRules(), status,
                             request.GetRecord().modeFlag);
            break;
        case StepAction::kCheckList: {
            const std::vector<ItemResult> checks = request.ItemResults();
            // This action is reached with status 0 or with flag "C". Success, or a reply without
            // check lines, finishes the shipment; status 35 with "C" and two lines shows the list.
            // Refusing the list closes the dialog, whereas refusing the earlier question leaves it
            // open.
            if (status == 0 || checks.empty()) {
                PrintAndClose();
                return;
            }
            if (RunChecks(this, checks) != 1) {
                EndDialog(win::cmd::Ok);
                return;
            }
            request.GetRecord().modeFlag = "J";
            status = Ship();
            action = StepFor(ShipCheckedRules(), status, request.GetRecord().modeFlag);
            break;
        }
        }
    }
    ShowRequestError(this, last_, true);
}

// --- The unfilled answer ------------------------------------------------------------------------

AnswerUnfilledDlg::AnswerUnfilledDlg(win::Window* parent, long number, std::string answerType)
    : AScreenDialog(parent, "AnswerUnfilledDlg", 0, (RegisterPartnerTemplates(), kTemplate)),
      number_(number),
      type_(Cut(std::move(answerType), 3)) {
    // The answer type was cut to three characters before this, and the reason list below is opened
    // with that shortened type, where the other dialogs pass no such value.
    AddStatic(6304);
    AddExpandCombo(kReason, DeskLibrary().c_str(), "NORREL-ANSWER-REASON", type_.c_str(), 0,
                   AExpand_Combo::kNoFirstEntry);
    AddStatic(6294);
    AddEdit(kNote, 300);
    AddStatic(kStatusLine);
    SetStatusControl(kStatusLine, 1);
    for (int id : {int(win::cmd::Ok), int(win::cmd::Cancel), 9}) AddButton(id);
}

// A single call without confirmation or checks: status 0 prints and closes, and the rest show the
// error and keep the dialog open for another try.
void AnswerUnfilledDlg::OnOK() {
    if (!ButtonActive(*this, win::cmd::Ok))
        return;
    auto& request = C0870Request::Instance();
    // The answer goes out with this dialog's fields only, not an earlier operation's.
    request.Reset();
    C0870Record& r = request.GetRecord();
    r.reasonCode = Cut(Code(Child(kReason)), 2);
    r.actionDate = 0;
    // The note and the answer type travel as arguments of Answer, while the reason code goes in
    // through the record.
    const std::string note = Cut(Child(kNote)->Text(), 300);
    const auto params = DeskPrintout("LendUnfilled");
    ClearStatusText();
    RequestResult result;
    BeginServerWait();
    request.Answer(result, DeskLibrary(), number_, type_, note, params);
    EndServerWait();
    if (result.status != 0) {
        ShowRequestError(this, result, true);
        return;
    }
    DeskPrint(DeskLibrary(), request.PrintFile());
    EndDialog(win::cmd::Ok);
}

}  // namespace vorla::norrel
