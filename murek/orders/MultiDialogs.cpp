/*
 * Carries a multi-order through its server steps, spreads its units over sub-libraries and
 * collections, and books arrivals in bulk with a report at the end. The order form writes its
 * fields into the one shared C0532 record, and a table-driven chain sends the steps one by one;
 * replies come back through that same record. The last finished step is kept per multi-order key
 * outside the dialog, so pressing Ok again or opening a new dialog resumes the chain. The bulk
 * arrival works likewise on the shared C0543 record, first as a check and then for real. Requests
 * that change the server go through a ChangingRequestRoad, whose unknown outcome switches Ok off,
 * while checks and lookups use a plain server wait. Printout parameters are state of the print
 * manager, so they have to be loaded before the request that takes them.
 */
#include "murek/orders/MultiDialogs.h"

#include <cstdio>
#include <cstdlib>
#include <map>

#include "acquisitions/requests/OrderLookupRequests.h"
#include "core/BusyIndicator.h"
#include "core/ClientSettings.h"
#include "core/DateFormatter.h"
#include "core/LanguageList.h"
#include "core/Money.h"
#include "core/TextTable.h"
#include "forms/ADateEdit.h"
#include "forms/AExpandEdit.h"
#include "forms/AExpand_Combo.h"
#include "forms/AFloatNumberEdit.h"
#include "forms/AListBox.h"
#include "forms/ColumnSets.h"
#include "forms/VorlaEdit.h"
#include "forms/fields/TextConversions.h"
#include "murek/orders/AcquisitionsSession.h"
#include "murek/orders/OrderArrivals.h"
#include "murek/requests/BulkArrivalRequests.h"
#include "picklists/BudgetListDlg.h"
#include "picklists/VendorListDlg.h"
#include "platform/win/Controls.h"
#include "platform/win/Template.h"
#include "print/PrintManager.h"

namespace vorla::murek {

namespace win = vorla::win;
namespace cmd = vorla::win::cmd;
using requests::kStatusFieldError;
using requests::RequestResult;

namespace {

constexpr int kCodeEditTemplate = 1011;

// Asks the session anew at each call and gives an empty string when there is no session. Callers
// that need one library for several requests keep the result in a local, as Arrive does.
std::string SessionLibrary() {
    const AcquisitionsSession* s = GetAcquisitionsSession();
    return s != nullptr ? s->Library() : std::string();
}

// The loaded parameters stay current in the print manager after the return. RunChain ignores the
// returned value and depends on this side effect, because RunStep fetches the parameters again
// with RequestParams. Without a print manager the result is a default-built PrintoutParams.
requests::PrintoutParams LoadPrintout(std::string_view formName) {
    PrintManager* manager = GetPrintManager();
    if (manager == nullptr)
        return {};
    manager->LoadPrintoutParams(formName);
    return manager->RequestParams();
}

// An empty file name means that the step left nothing to print and is passed over without a
// message.
void PrintFile(const std::string& library, const std::string& file) {
    if (file.empty())
        return;
    if (PrintManager* manager = GetPrintManager())
        manager->PrintServerFile(library, file, 1);
}

// Narrows the direction to two values: whatever is not 'R', a missing language list included,
// counts as 'L'. The column builders are given the result for header and rows alike.
char LanguageDirectionNow() {
    const LanguageList* languages = GetLanguageList();
    return languages != nullptr && languages->GetCurrentDirection() == 'R' ? 'R' : 'L';
}

void EnableItem(win::Window& dialog, int id, bool on) {
    if (win::Window* w = dialog.Child(id))
        w->Enable(on);
}

// Works on edit controls alone. A missing control or one of another kind is left as it is, without
// an error.
void SetReadOnlyItem(win::Window& dialog, int id, bool on) {
    if (auto* edit = dynamic_cast<win::Edit*>(dialog.Child(id)))
        edit->SetReadOnly(on);
}

// Gives 0 when there is no date formatter, which is also the value the arrival dialog puts in its
// shipment date at the start.
long Today() {
    DateFormatter* dates = GetDateFormatter();
    return dates != nullptr ? dates->TodayNumber() : 0;
}

// The last step the server did for each multi-order key, for the life of the program:
// a second run of the dialog on the same key goes on after it.
std::map<std::string, MultiOrderFormDialog::Step>& StepsDone() {
    // Built at the first call, so it does not depend on the order in which static objects of
    // different source files are set up. It is reached without a lock, so callers have to stay on
    // one thread.
    static std::map<std::string, MultiOrderFormDialog::Step> steps;
    return steps;
}

}  // namespace

// The dialog constructors here make the same registration call themselves, so it runs many times
// in one program and has to bear being repeated.
void RegisterMultiTemplates() {
    RegisterArrivalTemplates();
}

// --- MultiOrderFormDialog ------------------------------------------------------------------------

MultiOrderFormDialog::Step MultiOrderFormDialog::LastStepDone(const std::string& multiOrderKey) {
    // A key without an entry gives kNone. Callers compare the result with < and <=, so the Step
    // values have to rise in the order of the chain, with kNone below them all.
    const auto it = StepsDone().find(multiOrderKey);
    return it != StepsDone().end() ? it->second : kNone;
}

// Drops the entries of all keys, not just one. A multi-order that was already past its budget step
// would then start at the check again and send the budget step a second time.
void MultiOrderFormDialog::ForgetSteps() {
    StepsDone().clear();
}

// The comma expression in the base initialiser registers the templates before the base class
// receives kTemplate. The base is built before the members, so registering in the constructor body
// would come too late for it.
MultiOrderFormDialog::MultiOrderFormDialog(win::Window* parent, const std::string& multiOrderKey,
                                           const std::string& indexCode, const std::string& addNumberStart,
                                           bool& constructionFailed)
    : AScreenDialog(parent, "MultiOrderForm", 0, (RegisterArrivalTemplates(), kTemplate)),
      key_(multiOrderKey),
      indexCode_(indexCode.substr(0, 15)),
      addNumberStart_(CutUtf8(addNumberStart, 30)) {
    const std::string library = SessionLibrary();
    AddGroupBox(6416);
    AddGroupBox(6422);
    for (int id : {6417, 6420, 6641, 6643, 7360, 7361, 7362, 6057, 6639, 6423, 6425, 6430, 6434})
        AddStatic(id);
    AddReturnEdit(kVendorCode, 20);
    AddBitmapButton(kVendorList);
    AddEdit(kVendorName, 150);
    AddExpandCombo(kHandleAs, library.c_str(), "MULTI_ORDER_STATUS", library.c_str(), 1,
                   AExpand_Combo::kEmptyEntry);
    AddEdit(kAddNumber1, 30);
    AddEdit(kAddNumber2, 30);
    AddExpandEdit(kMaterialType, 2, kCodeEditTemplate, library.c_str(), "MUREK_ORDER_MATERIAL",
                  library.c_str());
    AddExpandEdit(kMaterialFormat, 3, kCodeEditTemplate, library.c_str(), "MUREK_ERM_TYPE", library.c_str());
    AddExpandEdit(kMethod, 2, kCodeEditTemplate, "", "MUREK_ORDER_METHOD", "");
    AddExpandEdit(kOrderGroup, 10, kCodeEditTemplate, library.c_str(), "MUREK_ORDER_GROUP", library.c_str());
    AddEdit(kNoItems, 5);
    AddEdit(kQuantityText, 200);
    AddCheckBox(kCreateItems);
    AddEdit(kBudget, 50);
    AddBitmapButton(kBudgetList);
    AddFloatEdit(kTotalPrice, 8, 2);
    AddStatic(kStatus);
    SetStatusControl(kStatus, 1);
    AddButton(cmd::Ok);
    AddButton(cmd::Cancel);
    AddButton(cmd::Help);
    // Pairs controls with field positions, which RunStep's GoPosition calls go by after a field
    // error. The numbers are not the row's place in the table: 5 is left out, so kBudget, at index
    // 5, has position 6. A new row needs its number chosen, not counted.
    const std::pair<int, int> positions[] = {
        {kStatus, 0},        {kVendorCode, 1},      {kVendorName, 2}, {kNoItems, 3},    {kQuantityText, 4},
        {kBudget, 6},        {kTotalPrice, 7},      {kHandleAs, 8},   {kAddNumber1, 9}, {kAddNumber2, 10},
        {kMaterialType, 11}, {kMaterialFormat, 12}, {kMethod, 13}};
    for (const auto& [id, position] : positions) SetControlPosition(id, position);
    constructionFailed = false;
}

const win::MessageMap& MultiOrderFormDialog::ClassMessageMap() {
    static const win::MessageMap map{&AScreenDialog::ClassMessageMap(), {}};
    return map;
}

std::string MultiOrderFormDialog::Library() const {
    return SessionLibrary();
}

// A missing control reads as empty text, so the tests that decide over Ok treat it like a vendor
// field left blank.
std::string MultiOrderFormDialog::TextOf(int id) const {
    const win::Window* w = Child(id);
    return w != nullptr ? w->Text() : std::string();
}

void MultiOrderFormDialog::SetTextOf(int id, const std::string& text) {
    if (win::Window* w = Child(id))
        w->SetText(text);
}

// Just the value 1 counts as checked; a missing button or any other check state counts as off.
bool MultiOrderFormDialog::Checked(int id) const {
    auto* b = dynamic_cast<const win::Button*>(Child(id));
    return b != nullptr && b->GetCheck() == 1;
}

bool MultiOrderFormDialog::OnInitDialog() {
    const bool r = AScreenDialog::OnInitDialog();
    ClearStatusText();
    // With this index code the additional number is fixed by the caller. The read-only state set
    // here is more than display: ReadRecord looks at it to decide whether the record's number may
    // replace the text.
    if (indexCode_ == "ADD-ORDER-NUM") {
        SetTextOf(kAddNumber1, addNumberStart_);
        SetReadOnlyItem(*this, kAddNumber1, true);
    }
    // Ok starts disabled because no vendor is entered yet. OnKeyFieldChanged switches it on, and
    // so does the resume branch below.
    EnableItem(*this, cmd::Ok, false);
    if (auto* total = dynamic_cast<AFloatNumberEdit*>(Child(kTotalPrice)))
        total->SetBoolColour(true);
    if (C0531Request::Instance().Flag() == "Y")
        SetReadOnlyItem(*this, kAddNumber2, true);
    // A multi-order whose budget is encumbered already keeps what that step used.
    if (LastStepDone(key_) >= kBudgetStep) {
        // The order matters: the test for Ok reads the vendor code from its control, which
        // ReadRecord has just filled. Locking is repeated here because Done locks the fields just
        // at the moment the budget step finishes, and this may be a new dialog on an old key.
        ReadRecord();
        LockAfterBudget();
        EnableItem(*this, cmd::Ok, !TextOf(kVendorCode).empty());
    }
    return r;
}

// Edit changes are noted and still handed to the base class, while a taken vendor code and the two
// list buttons end here with true. ValueTaken leads to the server lookup of the vendor; plain
// typing does not.
bool MultiOrderFormDialog::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if ((id == kVendorCode || id == kNoItems || id == kBudget) && code == win::notify::EditChange) {
        OnKeyFieldChanged();
        return AScreenDialog::OnCommand(id, code, control, result);
    }
    if (id == kVendorCode && code == win::notify::ValueTaken) {
        OnVendorEnter();
        return true;
    }
    if (code == win::notify::Clicked) {
        if (id == kVendorList) {
            OnVendorList();
            return true;
        }
        if (id == kBudgetList) {
            OnBudgetList();
            return true;
        }
    }
    return AScreenDialog::OnCommand(id, code, control, result);
}

// The vendor code alone decides over Ok. A change in the units or the budget runs the same test
// but cannot alter its result by itself.
void MultiOrderFormDialog::OnKeyFieldChanged() {
    // After an unknown outcome Ok stays off: pressing it could do a step twice.
    EnableItem(*this, cmd::Ok, !ended_ && !TextOf(kVendorCode).empty());
}

void MultiOrderFormDialog::OnVendorEnter() {
    if (LastStepDone(key_) >= kBudgetStep)
        return;
    auto& request = C0532Request::Instance();
    // The code goes into the shared record, and a pointer to that record is passed with the
    // lookup. Afterwards just the vendor name is copied to the screen, so whatever else the user
    // has typed stays untouched; a full ReadRecord here would overwrite it.
    request.GetRecord().vendorCode = CutUtf8(TextOf(kVendorCode), 20);
    ClearStatusText();
    RequestResult out;
    BeginServerWait();
    PrintManager* manager = GetPrintManager();
    request.GetVendor(out, Library(), key_,
                      manager != nullptr ? manager->RequestParams() : requests::PrintoutParams{},
                      &request.GetRecord());
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    SetTextOf(kVendorName, request.GetRecord().vendorName);
}

// Does nothing while its button is disabled, which keeps the vendor fixed after LockAfterBudget
// even if the method is reached another way. Code and name both come from the list, so no vendor
// request is needed.
void MultiOrderFormDialog::OnVendorList() {
    if (win::Window* b = Child(kVendorList); b == nullptr || !b->IsEnabled())
        return;
    std::string code, name;
    if (RunVendorListDlg(this, Library(), 0, 0, &code, &name, 2, "") != 1)
        return;
    SetTextOf(kVendorCode, CutUtf8(code, 20));
    SetTextOf(kVendorName, CutUtf8(name, 150));
    OnKeyFieldChanged();
}

void MultiOrderFormDialog::OnBudgetList() {
    if (win::Window* b = Child(kBudgetList); b == nullptr || !b->IsEnabled())
        return;
    // The list opens at the budget already typed.
    std::string code = CutUtf8(TextOf(kBudget), 50), subLibrary, code2;
    // The code goes in as the starting point and comes back as the choice. The sub-library and the
    // second code are returned too but not used, and any result other than 1 leaves the budget
    // field as it was.
    if (RunBudgetListDlg(this, Library(), 0, 0, &code, &subLibrary, &code2) != 1)
        return;
    SetTextOf(kBudget, CutUtf8(code, 50));
}

// Without a text table the key itself is shown, so the user still sees which step is running.
void MultiOrderFormDialog::ShowStepText(const char* key) {
    TextTable* texts = GetTextTable();
    ShowStatusText(texts != nullptr ? texts->GetDialogText(Name(), key, "") : std::string(key));
}

// Copies the screen to the shared record, cutting texts to the record's lengths. Fields outside
// the condition stay open to change on a resumed run, so an order method corrected after a failed
// order step goes out with the next try.
void MultiOrderFormDialog::WriteRecord() {
    C0532Record& r = C0532Request::Instance().GetRecord();
    // Once the budget is encumbered, what it was encumbered for stays as the server has it.
    if (LastStepDone(key_) < kBudgetStep) {
        r.vendorCode = CutUtf8(TextOf(kVendorCode), 20);
        r.vendorName = CutUtf8(TextOf(kVendorName), 150);
        const std::string items = TextOf(kNoItems).substr(0, 5);
        // atol reads leading digits and gives 0 for blank or non-numeric text: "12" becomes 12,
        // "abc" becomes 0. This number is later the exact total the items dialog asks the user to
        // distribute.
        r.numberOfItems = std::atol(items.c_str());
        r.quantityNote = CutUtf8(TextOf(kQuantityText), 200);
        r.budgetCode = CutUtf8(TextOf(kBudget), 50);
        if (auto* total = dynamic_cast<AFloatNumberEdit*>(Child(kTotalPrice)))
            r.totalPrice = total->GetMoney().value_or(vorla::Money{});
    }
    r.createItems = Checked(kCreateItems) ? "Y" : "N";
    r.addNumber1 = CutUtf8(TextOf(kAddNumber1), 30);
    r.addNumber2 = CutUtf8(TextOf(kAddNumber2), 30);
    r.materialType = CutUtf8(TextOf(kMaterialType), 2);
    r.materialFormat = CutUtf8(TextOf(kMaterialFormat), 3);
    r.method = CutUtf8(TextOf(kMethod), 2);
    r.orderGroup = CutUtf8(TextOf(kOrderGroup), 10);
}

void MultiOrderFormDialog::ReadRecord() {
    const C0532Record& r = C0532Request::Instance().GetRecord();
    SetTextOf(kVendorCode, r.vendorCode);
    SetTextOf(kVendorName, r.vendorName);
    char number[24];
    std::snprintf(number, sizeof number, "%ld", r.numberOfItems);
    SetTextOf(kNoItems, number);
    SetTextOf(kQuantityText, r.quantityNote);
    SetTextOf(kBudget, r.budgetCode);
    if (auto* total = dynamic_cast<AFloatNumberEdit*>(Child(kTotalPrice)))
        total->SetMoney(r.totalPrice);
    if (auto* b = dynamic_cast<win::Button*>(Child(kCreateItems)))
        b->SetCheck(r.createItems == "Y" ? 1 : 0);
    // A read-only number was set by OnInitDialog from the caller's start value and must survive
    // replies from the server. When the control is missing or is no edit control the condition is
    // true as well; SetTextOf then copes with a missing one.
    if (!Child(kAddNumber1) || !dynamic_cast<win::Edit*>(Child(kAddNumber1)) ||
        !dynamic_cast<win::Edit*>(Child(kAddNumber1))->IsReadOnly())
        SetTextOf(kAddNumber1, r.addNumber1);
    SetTextOf(kAddNumber2, r.addNumber2);
    SetTextOf(kMaterialType, r.materialType);
    SetTextOf(kMaterialFormat, r.materialFormat);
    SetTextOf(kMethod, r.method);
}

// Shows on screen what WriteRecord enforces in the record: vendor, units and budget no longer
// change. The list buttons have to be disabled as well, since their handlers would otherwise still
// write into the read-only fields.
void MultiOrderFormDialog::LockAfterBudget() {
    for (int id : {kVendorCode, kVendorName, kNoItems, kBudget}) SetReadOnlyItem(*this, id, true);
    for (int id : {kVendorList, kBudgetList, kCreateItems}) EnableItem(*this, id, false);
}

// Records the resume point. Check and price change nothing on the server, so changed_ is set from
// the budget step on. Steps after the budget find the fields locked already, by this method or by
// OnInitDialog.
void MultiOrderFormDialog::Done(Step step) {
    StepsDone()[key_] = step;
    if (step >= kBudgetStep)
        changed_ = true;
    if (step == kBudgetStep)
        LockAfterBudget();
}

// Sends one step and tells whether the chain may go on. Both branches end in Done on success; on
// kStop the recorded step stays as it was, so the next run begins with the step that failed.
// handleAs is used by the order step alone.
MultiOrderFormDialog::StepEnd MultiOrderFormDialog::RunStep(Step step, const char* stepText, bool changing,
                                                            bool serverMessage, const std::string& handleAs) {
    auto& request = C0532Request::Instance();
    const std::string library = Library();
    PrintManager* manager = GetPrintManager();
    // Reads whatever parameters were loaded last in the print manager, so RunChain has to call
    // LoadPrintout before this method.
    const requests::PrintoutParams printout =
        manager != nullptr ? manager->RequestParams() : requests::PrintoutParams{};
    auto send = [&](RequestResult& out) {
        C0532Record* own = nullptr;
        switch (step) {
            case kCheck:
                request.Check(out, library, key_, printout, own);
                break;
            case kPrice:
                request.Price(out, library, key_, printout, own);
                break;
            case kBudgetStep:
                request.Budget(out, library, key_, printout, own);
                break;
            case kOrder:
                request.Order(out, library, key_, printout, handleAs, own);
                break;
            case kUpIndex:
                request.UpIndex(out, library, key_, printout, own);
                break;
            case kAddItems:
                request.AddItems(out, library, key_, printout, own);
                break;
            case kPrintInfo:
                request.PrintInfo(out, library, key_, printout, own);
                break;
            default:
                break;
        }
    };
    // The check has no text of its own and clears the line instead, so a message from an earlier
    // try does not stay beside it.
    if (stepText != nullptr)
        ShowStepText(stepText);
    else
        ClearStatusText();
    RequestResult result;
    if (changing) {
        const auto outcome = road_.Run(
            this,
            [&](RequestResult& out) {
                send(out);
                // The copy has to be taken before the status is cleared. The road then sees a
                // status of 0 for a field error, and result is the one place that still holds the
                // real status.
                result = out;
                // A field error goes to its field, not to a box.
                if (out.status == kStatusFieldError)
                    out.status = 0;
            },
            [&] {
                // The step may be done: the chain ends here, and Ok stays off.
                ended_ = true;
                changed_ = true;
                EnableItem(*this, cmd::Ok, false);
                TextTable* texts = GetTextTable();
                const std::string step = texts != nullptr && stepText != nullptr
                                             ? texts->GetDialogText(Name(), stepText, "")
                                             : std::string();
                const std::string format = texts != nullptr
                                               ? texts->GetDialogText(Name(), "StepOutcomeUnknown", "s")
                                               : std::string("%s");
                ShowStatusText(FormatWithArgs(format, {step}, 400));
            });
        // Leaves before result is looked at, since without a certain answer there is no status or
        // server message to go by.
        if (outcome == ChangingRequestRoad::Outcome::kUnknown ||
            outcome == ChangingRequestRoad::Outcome::kIgnored)
            return StepEnd::kStop;
        // Comes before the status tests, so the server's message is shown even when the step then
        // stops. In the chain just the order step asks for it.
        if (serverMessage)
            ShowServerMessage(this, result);
        // Has to stand before the test of the outcome: the road was handed status 0 for a field
        // error, so its outcome cannot tell such an error from a finished step. Tested the other
        // way round, a refused step could be recorded as done.
        if (result.status == kStatusFieldError) {
            GoPosition(result);
            return StepEnd::kStop;
        }
        if (outcome != ChangingRequestRoad::Outcome::kDone)
            return StepEnd::kStop;
    } else {
        // Steps that change nothing can simply be sent again, so an ordinary wait is enough and
        // every failure just stops the chain with its error shown.
        BeginServerWait();
        send(result);
        EndServerWait();
        if (result.status == kStatusFieldError) {
            GoPosition(result);
            return StepEnd::kStop;
        }
        if (result.status != 0) {
            ShowRequestError(this, result, true);
            return StepEnd::kStop;
        }
    }
    Done(step);
    return StepEnd::kDone;
}

namespace {

// The chain of a multi-order, in its order: the step, its status-line text, whether it
// changes the server (and so goes through the changing road), whether its wait ends by
// showing the server's message, the printout parameters loaded before it, whether its
// printout is printed after it, and the question asked after it.
struct ChainStep {
    MultiOrderFormDialog::Step step;
    const char* text;
    bool changing;
    bool serverMessage;
    // Null keeps the parameters loaded earlier. The order step, for instance, runs with those of
    // MultiOrderLetter.
    const char* printoutParams;
    bool prints;
    const char* question;
};

// The rows must stand in rising Step order, because RunChain skips each row whose step is not
// above the last one done. After kBudgetStep the first three rows are skipped and the chain goes
// on with kOrder. serverMessage has an effect just in rows marked as changing, as RunStep reads it
// on that branch alone.
constexpr ChainStep kChain[] = {
    {MultiOrderFormDialog::kCheck, nullptr, false, false, "MultiOrderLetter", false, nullptr},
    {MultiOrderFormDialog::kPrice, "CalcTotalPrice", false, false, nullptr, false, "EncumberTotalPrice"},
    {MultiOrderFormDialog::kBudgetStep, "EncumberBudget", true, false, nullptr, false, nullptr},
    {MultiOrderFormDialog::kOrder, "PrintOrderSlip", true, true, nullptr, true, nullptr},
    {MultiOrderFormDialog::kUpIndex, "UpdatIndex", true, false, nullptr, false, nullptr},
    {MultiOrderFormDialog::kAddItems, "AddNewItems", true, false, nullptr, false, nullptr},
    {MultiOrderFormDialog::kPrintInfo, "PrintOrderInfo", false, false, "MultiOrderInfo", true, nullptr},
};

}  // namespace

void MultiOrderFormDialog::RunChain() {
    // ended_ is tested beside the button, so an unknown outcome blocks the chain even if something
    // enabled Ok again.
    if (ended_ || !Child(cmd::Ok) || !Child(cmd::Ok)->IsEnabled())
        return;
    // A reference to the shared record, not a copy: the price, the number of items and the
    // printout file read further down are the values the replies have left there.
    C0532Record& r = C0532Request::Instance().GetRecord();
    const std::string library = Library();
    // Until the budget is encumbered nothing has changed: the chain starts at the check.
    // After it, the chain goes on at the step that failed, never doing one twice.
    const Step done = LastStepDone(key_) < kBudgetStep ? kNone : LastStepDone(key_);
    WriteRecord();
    // Needed for a resumed chain. The check row loads these same parameters but is skipped after
    // the budget step, and the order step would then go out with whatever was loaded last, such as
    // MultiOrderInfo from an earlier multi-order.
    LoadPrintout("MultiOrderLetter");
    for (const ChainStep& step : kChain) {
        if (step.step <= done)
            continue;
        if (step.printoutParams != nullptr)
            LoadPrintout(step.printoutParams);
        std::string handleAs;
        // The handling code is no part of what WriteRecord stores, so it is read from its combo at
        // the moment the order step needs it. A missing combo gives an empty code.
        if (step.step == kOrder) {
            auto* handle = dynamic_cast<AExpand_Combo*>(Child(kHandleAs));
            handleAs = handle != nullptr ? handle->SelectedCode() : std::string();
        }
        if (step.step == kAddItems) {
            // Without items, or with the distribution declined, the chain goes on.
            std::vector<ItemEntry> entries;
            bool distributed = false;
            if (Checked(kCreateItems) || r.createItems == "Y") {
                ShowStepText(step.text);
                // Just 1 means a complete distribution. A cancelled dialog and one that could not
                // be opened both count as declined, and the order carries on without new items.
                distributed = RunMultiItemsFormDialog(this, library, r.numberOfItems, entries) == 1;
            }
            if (!distributed) {
                // Written straight into the map instead of through Done, because nothing was sent
                // and changed_ must not be set for it. A later run will not ask for the
                // distribution again and goes on with the print step.
                StepsDone()[key_] = kAddItems;
                continue;
            }
            // The rows have to be in the record before RunStep, which sends the step without
            // taking them as an argument.
            r.SetItemRows(entries);
        }
        // The dialog stays open. Unless the outcome was unknown, the user can correct a field and
        // press Ok, and the chain resumes from the recorded step.
        if (RunStep(step.step, step.text, step.changing, step.serverMessage, handleAs) != StepEnd::kDone)
            return;
        // A printout that fails is shown by the print manager; what the step did stays done.
        if (step.prints)
            PrintFile(library, r.printoutFile);
        if (step.question != nullptr) {
            // Declining leaves the dialog open with nothing encumbered. The price step is recorded
            // as done by then, but anything below kBudgetStep counts as kNone at the next Ok, so
            // check and price run again with the values then on screen.
            if (ShowMessage(this, step.question, ".2f", {r.totalPrice.ToDouble()}) != 1)
                return;
            // Brings the record as the server answered it to the screen before the budget step
            // locks those fields.
            ReadRecord();
        }
    }
    // Reached after the last row alone, so closing from here with Ok means that the whole chain
    // was worked through.
    EndDialog(cmd::Ok);
}

// --- MultiItemsFormDialog ------------------------------------------------------------------------

MultiItemsFormDialog::MultiItemsFormDialog(win::Window* parent, const std::string& library, long orderedUnits,
                                           std::vector<ItemEntry>* entries)
    : AScreenDialog(parent, "MultiItemsForm", 0, (RegisterArrivalTemplates(), kTemplate)),
      library_(library),
      ordered_(orderedUnits),
      out_(entries) {
    const std::string session = SessionLibrary();
    AddListBox(kList);
    AddExpandCombo(kSubLibrary, library_.c_str(), "SUB-LIBRARY", library_.c_str(), 1,
                   AExpand_Combo::kNoFirstEntry);
    AddExpandCombo(kCollection, session.c_str(), "ITEM-COLLECTION", "", 1, AExpand_Combo::kNoFirstEntry);
    AddEdit(kUnits, 5);
    AddEdit(kOrdered, 5);
    AddEdit(kTotal, 5);
    for (int id : {6046, 6140, 6072, 6073, 6142}) AddStatic(id);
    for (int id : {kAdd, kDelete, int(cmd::Ok), int(cmd::Cancel), int(cmd::Help)}) AddButton(id);
}

const win::MessageMap& MultiItemsFormDialog::ClassMessageMap() {
    static const win::MessageMap map{&AScreenDialog::ClassMessageMap(), {}};
    return map;
}

std::string MultiItemsFormDialog::Direction() const {
    return std::string(1, LanguageDirectionNow());
}

// Added up from the lines at each call instead of being kept in a field, so it cannot drift from
// them when a line is replaced or deleted.
long MultiItemsFormDialog::Total() const {
    long total = 0;
    for (const ItemEntry& e : lines_) total += e.items;
    return total;
}

bool MultiItemsFormDialog::OnInitDialog() {
    const bool r = AScreenDialog::OnInitDialog();
    EnableItem(*this, cmd::Ok, false);
    EnableItem(*this, kAdd, false);
    TaggedStringList header;
    // Header and rows are built from the same column set and direction; OnAdd has to use the same
    // pair, or its values would not match the columns.
    if (auto* list = dynamic_cast<AListBox*>(Child(kList)))
        list->SetHeaderFormat(BuildColumnHeader(header, "MULTI_ITEMS_LIST", LanguageDirectionNow()));
    ShowTotal();
    char number[24];
    std::snprintf(number, sizeof number, "%ld", ordered_);
    if (win::Window* w = Child(kOrdered))
        w->SetText(number);
    ResetInput();
    if (win::Window* w = Child(kSubLibrary)) {
        w->SetFocus();
        return false;  // the focus stays where it was put
    }
    return r;
}

bool MultiItemsFormDialog::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id == kSubLibrary && code == win::notify::ComboSelChange) {
        OnSubLibraryChanged();
        return true;
    }
    if (id == kUnits && code == win::notify::EditChange) {
        UpdateAddButton();
        return AScreenDialog::OnCommand(id, code, control, result);
    }
    if (code == win::notify::Clicked) {
        if (id == kAdd) {
            OnAdd();
            return true;
        }
        if (id == kDelete) {
            OnDelete();
            return true;
        }
    }
    return AScreenDialog::OnCommand(id, code, control, result);
}

void MultiItemsFormDialog::ShowTotal() {
    if (win::Window* w = Child(kTotal))
        w->SetText(std::to_string(Total()));
}

// The collections depend on the sub-library, so the list source is set anew with each choice and a
// collection of the former sub-library is not carried over.
void MultiItemsFormDialog::OnSubLibraryChanged() {
    auto* sub = dynamic_cast<AExpand_Combo*>(Child(kSubLibrary));
    const std::string code = sub != nullptr ? sub->SelectedCode() : std::string();
    const std::string session = SessionLibrary();
    if (auto* collection = dynamic_cast<AExpand_Combo*>(Child(kCollection)))
        collection->SetListSource(code.c_str(), session.c_str());
    UpdateAddButton();
}

// Tests just that something is typed. "0" therefore enables Add and is refused later by OnAdd with
// ZeroNoUnits.
void MultiItemsFormDialog::UpdateAddButton() {
    auto* sub = dynamic_cast<AExpand_Combo*>(Child(kSubLibrary));
    const bool haveSub = sub != nullptr && !sub->SelectedCode().empty();
    const bool haveUnits = Child(kUnits) != nullptr && !Child(kUnits)->Text().empty();
    EnableItem(*this, kAdd, haveSub && haveUnits);
}

// Resets the collection list directly instead of counting on OnSubLibraryChanged, which answers a
// selection made by the user and not one set from code.
void MultiItemsFormDialog::ResetInput() {
    const std::string session = SessionLibrary();
    if (auto* collection = dynamic_cast<AExpand_Combo*>(Child(kCollection)))
        collection->SetListSource("", session.c_str());
    if (auto* sub = dynamic_cast<AExpand_Combo*>(Child(kSubLibrary)))
        sub->SetCurSel(0);
    if (win::Window* w = Child(kUnits))
        w->SetText("");
}

// Sub-library and collection together identify a line, so one sub-library may appear several times
// with different collections. Gives -1 when the pair is not there.
int MultiItemsFormDialog::FindLine(const std::string& subLibrary, const std::string& collection) const {
    for (std::size_t i = 0; i < lines_.size(); ++i)
        if (lines_[i].subLibrary == subLibrary && lines_[i].collection == collection)
            return static_cast<int>(i);
    return -1;
}

// One index serves both lines_ and the rows of the list box, so both lose the same entry here. The
// state of Ok is left to the callers.
void MultiItemsFormDialog::RemoveLine(int index) {
    if (index < 0 || index >= static_cast<int>(lines_.size()))
        return;
    lines_.erase(lines_.begin() + index);
    if (auto* list = dynamic_cast<AListBox*>(Child(kList)))
        list->DeleteLine(index);
    ShowTotal();
}

void MultiItemsFormDialog::OnAdd() {
    if (win::Window* b = Child(kAdd); b == nullptr || !b->IsEnabled())
        return;
    if (static_cast<int>(lines_.size()) >= kMaxLines) {
        ShowMessage(this, "MaxNoLines", "");
        ResetInput();
        return;
    }
    auto* sub = dynamic_cast<AExpand_Combo*>(Child(kSubLibrary));
    auto* collection = dynamic_cast<AExpand_Combo*>(Child(kCollection));
    // Codes are cut before the search and stored in the cut form, so FindLine compares like with
    // like.
    const std::string subCode = sub != nullptr ? sub->SelectedCode().substr(0, 5) : std::string();
    const std::string collectionCode =
        collection != nullptr ? collection->SelectedCode().substr(0, 5) : std::string();
    const std::string unitsText =
        Child(kUnits) != nullptr ? Child(kUnits)->Text().substr(0, 5) : std::string();
    // Text that does not start with a number gives 0 and is refused below together with zero and
    // negative amounts.
    const long units = std::atol(unitsText.c_str());
    if (units <= 0) {
        ShowMessage(this, "ZeroNoUnits", "");
        return;
    }
    const int existing = FindLine(subCode, collectionCode);
    // Units that a replacement would free; 0 for a new pair. With 10 ordered and lines of 6 and 3,
    // changing the 3 to 4 gives 9 - 3 + 4 = 10 and is accepted, while 5 gives 11 and is refused.
    long oldUnits = 0;
    if (existing >= 0) {
        if (ShowMessage(this, "SubLibraryExists", "") != 1) {
            ResetInput();
            return;
        }
        oldUnits = lines_[static_cast<std::size_t>(existing)].items;
    }
    // The replacement is checked before the old line goes: a refusal keeps it.
    if (Total() - oldUnits + units > ordered_) {
        ShowMessage(this, "OverMaxUnits", "");
        if (win::Window* w = Child(kUnits))
            w->SetText("");
        return;
    }
    if (existing >= 0)
        RemoveLine(existing);
    TaggedStringList values;
    values.Add('L', subCode);
    values.Add('L', collectionCode);
    values.Add('L', std::to_string(units));
    if (auto* list = dynamic_cast<AListBox*>(Child(kList)))
        list->AddLine(BuildColumnLine(values, "MULTI_ITEMS_LIST", LanguageDirectionNow()));
    // Goes to the end of lines_ alongside the row just added to the list box. OnDelete uses the
    // list's selection as an index into lines_, so both have to hold the same entries in the same
    // order. A replaced line moves to the end.
    lines_.push_back({subCode, collectionCode, units});
    ShowTotal();
    // The limit tested above keeps the total from passing the ordered number, so it can reach it
    // just from below.
    if (Total() == ordered_)
        EnableItem(*this, cmd::Ok, true);
    ResetInput();
    EnableItem(*this, kAdd, false);
    if (win::Window* w = Child(kSubLibrary))
        w->SetFocus();
}

void MultiItemsFormDialog::OnDelete() {
    auto* list = dynamic_cast<AListBox*>(Child(kList));
    // -1 stands for no selection as well as for a missing list; both end in the message.
    const int index = list != nullptr ? list->GetCurSel() : -1;
    if (index < 0 || index >= static_cast<int>(lines_.size())) {
        ShowMessage(this, "NoSelectionDelete", "");
        return;
    }
    RemoveLine(index);
    // Sets the button both ways, since taking a line away can break a total that was complete.
    EnableItem(*this, cmd::Ok, Total() == ordered_);
}

// Tests the total itself instead of relying on the state of the button, because the caller sends
// the lines on as they are. The result is copied out at this point alone, so cancelling leaves the
// caller's list empty.
void MultiItemsFormDialog::OnOK() {
    if (Total() != ordered_) {
        ShowMessage(this, "NoUnitsMismatch", "");
        return;
    }
    if (out_ != nullptr)
        *out_ = lines_;
    EndDialog(cmd::Ok);
}

// Cancelling gives up the items, not the order: RunChain goes on with its next step. That is why
// it is confirmed first, and any answer but 1 keeps the dialog open.
void MultiItemsFormDialog::OnCancel() {
    if (ShowMessage(this, "NoItemsCreate", "") == 1)
        EndDialog(cmd::Cancel);
}

int RunMultiItemsFormDialog(win::Window* parent, const std::string& library, long orderedUnits,
                            std::vector<ItemEntry>& entries) {
    // Cleared first, so entries from an earlier call cannot be taken for a new distribution when
    // the dialog is cancelled or fails to open.
    entries.clear();
    MultiItemsFormDialog dialog(parent, library, orderedUnits, &entries);
    const int result = dialog.DoModal();
    // A negative result means the dialog did not run. It is turned into 2, which the caller treats
    // like any other result that is not 1.
    if (result < 0)
        return 2;
    return result == cmd::Ok ? 1 : result;
}

// --- MultiArrivalDialog --------------------------------------------------------------------------

MultiArrivalDialog::MultiArrivalDialog(win::Window* parent, const std::vector<ArrivingOrder>& units,
                                       bool arriveAll)
    : AScreenDialog(parent, "MultiArrivalDlg", 0, (RegisterArrivalTemplates(), kTemplate)),
      units_(units.begin(), units.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(
                                                units.size(), C0543Record::kMaxOrders))),
      arriveAll_(arriveAll) {
    const std::string library = SessionLibrary();
    AddDateEdit(kShipment);
    AddDateEdit(kArrival);
    AddEdit(kNote, 60);
    AddCheckBox(kPrintSlips);
    AddCheckBox(kCreateInvoice);
    AddExpandEdit(kPaymentStatus, 1, kCodeEditTemplate, library.c_str(), "MUREK_PAYMENT_STATUS",
                  library.c_str());
    for (int id : {7350, 7352, 7354, 6413}) AddStatic(id);
    AddStatic(kStatus);
    SetStatusControl(kStatus, 1);
    AddButton(cmd::Ok);
    AddButton(cmd::Cancel);
    AddButton(cmd::Help);
    SetControlPosition(kStatus, 0);
    SetControlPosition(kShipment, 1);
    SetControlPosition(kArrival, 2);
}

const win::MessageMap& MultiArrivalDialog::ClassMessageMap() {
    static const win::MessageMap map{
        &AScreenDialog::ClassMessageMap(),
        {win::MapMessage(win::msg::Destroy, &MultiArrivalDialog::OnDestroyMessage)}};
    return map;
}

std::string MultiArrivalDialog::Library() const {
    return SessionLibrary();
}

bool MultiArrivalDialog::Checked(int id) const {
    auto* b = dynamic_cast<const win::Button*>(Child(id));
    return b != nullptr && b->GetCheck() == 1;
}

void MultiArrivalDialog::SetChecked(int id, bool on) {
    if (auto* b = dynamic_cast<win::Button*>(Child(id)))
        b->SetCheck(on ? 1 : 0);
}

bool MultiArrivalDialog::OnInitDialog() {
    const bool r = AScreenDialog::OnInitDialog();
    ClearStatusText();
    if (auto* d = dynamic_cast<ADateEdit*>(Child(kShipment)))
        d->SetDateField(0);
    if (auto* d = dynamic_cast<ADateEdit*>(Child(kArrival)))
        d->SetDateField(Today());
    if (win::Window* w = Child(kNote))
        w->SetText("");
    std::string slips;
    // The choice about arrival slips is remembered between runs and counts as "N" until it was
    // saved once. The invoice box below is not remembered and starts switched off.
    ReadProgramGuiSysSetting("MultiArrivalDlg", "PrintArrivalSlips", "N", slips, 11, 1, 0);
    SetChecked(kPrintSlips, slips == "Y");
    SetChecked(kCreateInvoice, false);
    if (win::Window* w = Child(kPaymentStatus))
        w->SetText("");
    // Setting the check box from code is not a user's click, so the handler is called directly to
    // bring the payment status into its matching disabled state.
    OnCreateInvoiceChanged();
    return r;
}

bool MultiArrivalDialog::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id == kCreateInvoice && code == win::notify::ValueTaken) {
        OnCreateInvoiceChanged();
        return true;
    }
    return AScreenDialog::OnCommand(id, code, control, result);
}

// Saves the slips choice however the dialog is closed, Cancel included. The check box can still be
// read here, because Windows destroys a window's children after the window itself has received the
// destroy message.
win::LResult MultiArrivalDialog::OnDestroyMessage(win::WParam, win::LParam) {
    WriteProgramGuiSysSetting("MultiArrivalDlg", "PrintArrivalSlips", Checked(kPrintSlips) ? "Y" : "N");
    return 0;
}

// Turning the invoice off also empties the payment status, so an old code does not reappear when
// the box is ticked again.
void MultiArrivalDialog::OnCreateInvoiceChanged() {
    const bool on = Checked(kCreateInvoice);
    if (!on)
        if (win::Window* w = Child(kPaymentStatus))
            w->SetText("");
    EnableItem(*this, kPaymentStatus, on);
}

// The single orders are put in the record just for a chosen selection, which the constructor has
// cut to kMaxOrders entries. When everything is to arrive they are left out, and the filter values
// passed to Execute accompany the request.
void MultiArrivalDialog::WriteRecord() {
    C0543Record& r = C0543Request::Instance().GetRecord();
    if (auto* d = dynamic_cast<ADateEdit*>(Child(kShipment)))
        r.shipmentDate = d->GetDateNumber();
    if (auto* d = dynamic_cast<ADateEdit*>(Child(kArrival)))
        r.arrivalDate = d->GetDateNumber();
    r.note = CutUtf8(Child(kNote) != nullptr ? Child(kNote)->Text() : std::string(), 60);
    r.printSlips = Checked(kPrintSlips) ? "Y" : "N";
    r.createInvoice = Checked(kCreateInvoice) ? "Y" : "N";
    // Without an invoice there is no payment to tell of.
    r.paymentStatus = Checked(kCreateInvoice) && Child(kPaymentStatus) != nullptr
                          ? CutUtf8(Child(kPaymentStatus)->Text(), 1)
                          : std::string();
    if (!arriveAll_)
        r.SetOrders(units_);
}

void MultiArrivalDialog::ReadRecord() {
    const C0543Record& r = C0543Request::Instance().GetRecord();
    if (auto* d = dynamic_cast<ADateEdit*>(Child(kShipment)))
        d->SetDateField(r.shipmentDate);
    if (auto* d = dynamic_cast<ADateEdit*>(Child(kArrival)))
        d->SetDateField(r.arrivalDate);
    if (win::Window* w = Child(kNote))
        w->SetText(r.note);
    SetChecked(kPrintSlips, r.printSlips == "Y");
    SetChecked(kCreateInvoice, r.createInvoice == "Y");
    if (win::Window* w = Child(kPaymentStatus))
        w->SetText(r.paymentStatus);
    EnableItem(*this, kPaymentStatus, r.createInvoice == "Y");
}

void MultiArrivalDialog::Arrive() {
    if (ended_ || !Child(cmd::Ok) || !Child(cmd::Ok)->IsEnabled())
        return;
    const std::string subFunction = arriveAll_ ? "ARRIVE-ALL" : "ARRIVE";
    auto& request = C0543Request::Instance();
    // Must come before WriteRecord, which does not touch the orders in the arrive-all case; those
    // of an earlier selection would otherwise still be in the record.
    request.Reset();
    WriteRecord();
    const requests::PrintoutParams printout = LoadPrintout("ArrivalSlip");
    // A copy, so the check and the arrival work with the same filter even if the C0542 input
    // changes in between.
    const BulkArrivalFilter filter = C0542Request::Instance().GetInput();
    const std::string library = Library();
    // Shared by the check and the arrival, so both go out with the same library, filter and
    // printout and differ just in the sub-function.
    auto execute = [&](RequestResult& out, const std::string& sub) {
        request.Execute(out, library, sub, filter.subLibrary, filter.additionalNumber, filter.vendor,
                        filter.invoice, filter.fromDate, filter.toDate, printout);
    };
    ClearStatusText();
    RequestResult out;
    BeginServerWait();
    execute(out, "CHECK");
    EndServerWait();
    // Runs before the status is looked at, so the fields show the record as the check left it by
    // the time GoPosition moves to one of them. The arrival then sends this same record without
    // another WriteRecord.
    ReadRecord();
    if (out.status == kStatusFieldError) {
        GoPosition(out);
        return;
    }
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    ClearStatusText();
    const auto outcome = road_.Run(
        this, [&](RequestResult& o) { execute(o, subFunction); },
        [&] {
            // The units may have arrived: another OK would arrive them twice.
            ended_ = true;
            changed_ = true;
            EnableItem(*this, cmd::Ok, false);
            TextTable* texts = GetTextTable();
            ShowStatusText(texts != nullptr ? texts->GetDialogText(Name(), "ArrivalOutcomeUnknown", "")
                                            : std::string());
        });
    // After an ordinary failure the dialog stays open and Ok can be pressed again, which starts
    // over with Reset and the check.
    if (outcome != ChangingRequestRoad::Outcome::kDone)
        return;
    // Set before the report and the printing, so trouble with either cannot hide from the caller
    // that units have arrived.
    changed_ = true;
    // The report reads the results kept in the C0543 request, so it has to be shown before another
    // arrival resets or refills that request.
    BulkReportDialog report(this, library);
    report.DoModal();
    PrintFile(library, request.PrintoutFile());
    EndDialog(cmd::Ok);
}

// --- BulkReportDialog ----------------------------------------------------------------------------

BulkReportDialog::BulkReportDialog(win::Window* parent, const std::string& library)
    : ABaseDialog(parent, "BulkReport", (RegisterArrivalTemplates(), kTemplate)), library_(library) {
    AddListBox(kList);
    AddStatic(98);
    AddButton(cmd::Cancel);
    AddButton(cmd::Help);
}

bool BulkReportDialog::OnInitDialog() {
    Resizer().AddControl(Child(cmd::Cancel), 10, cmd::Cancel);
    Resizer().AddControl(Child(cmd::Help), 10, cmd::Help);
    Resizer().AddControl(Child(kList), 15, kList);
    Resizer().AddControl(Child(98), 14, 98);
    const bool r = ABaseDialog::OnInitDialog();
    const requests::KeptList& results = C0543Request::Instance().Results();
    auto* list = dynamic_cast<AListBox*>(Child(kList));
    if (list != nullptr && results.Lines() > 0) {
        list->SetHeaderFormat(results.Line(0));
        for (std::size_t i = 1; i < results.Lines(); ++i) list->AddLine(results.Line(i));
    }
    return r;
}

}  // namespace vorla::murek
