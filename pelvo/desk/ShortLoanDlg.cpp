/*
 * Runs two desk dialogs for short loans: one lists, prints and annotates a patron's loans, the
 * other books a slot of an item. In the session dialog the typed ID goes through C0106, and the
 * patron ID of that reply drives the C0417 list, the C0404 checks and the printout. The booking
 * dialog reads its slots with C0466 while it opens, then looks the ID up and creates the request
 * with C0467. The request objects are shared instances that keep their last reply, so read a reply
 * before sending the same request again. Server waits are ended before an error is shown.
 */
#include "pelvo/desk/ShortLoanDlg.h"

#include <cctype>

#include "core/BusyIndicator.h"
#include "core/TextTable.h"
#include "forms/AListBox.h"
#include "forms/PromptDialogs.h"
#include "forms/VorlaEdit.h"
#include "pelvo/desk/CirculationContext.h"
#include "pelvo/desk/DeskOutputs.h"
#include "pelvo/desk/PelvoCommands.h"
#include "pelvo/requests/LoanRecordServices.h"
#include "pelvo/requests/PatronServices.h"
#include "pelvo/requests/ShortLoanServices.h"
#include "picklists/MessageDialogs.h"
#include "picklists/PickListRunner.h"
#include "picklists/UserListDlg.h"
#include "platform/win/Controls.h"
#include "requests/PatronLookupServices.h"

namespace vorla::pelvo {

namespace win = vorla::win;
using requests::RequestResult;

namespace {

// Empty without a circulation context. Both dialogs read the code once, in their constructors, so
// a later change of library does not reach an open dialog.
std::string Library() {
    const CirculationContext* context = GetCirculationContext();
    return context != nullptr ? context->libraryCode : std::string();
}

// Removes blanks and tabs inside the text as well as at its ends, so "12 34" becomes "1234". Text
// of blanks alone comes back empty, which the callers test for.
std::string Packed(std::string text) {
    std::erase_if(text, [](char c) { return c == ' ' || c == '\t'; });
    return text;
}

// Document number and item sequence of a short-loan line (from its tenth character).
bool LineKey(const std::string& line, long& documentNumber, long& itemSequence) {
    // The key fills characters 9 to 23, counted from zero: nine digits of document number, then
    // six of item sequence. With 000012345000010 there, the results are 12345 and 10. A shorter
    // line is refused before the outputs are touched.
    if (line.size() < 9 + 15)
        return false;
    documentNumber = itemSequence = 0;
    for (std::size_t i = 9; i < 24; ++i) {
        // One character that is not a digit refuses the whole key. The outputs may hold part of a
        // number by then, so use them only after a true result.
        if (!std::isdigit(static_cast<unsigned char>(line[i])))
            return false;
        long& target = i < 18 ? documentNumber : itemSequence;
        target = target * 10 + (line[i] - '0');
    }
    return true;
}

}  // namespace

// --- ShortLoanDlg ---------------------------------------------------------------------------------

ShortLoanDlg::ShortLoanDlg(win::Window* parent)
    : ABaseDialog(parent, "ShortLoan", (RegisterFrameDialogTemplates(), kTemplate)),
      library_(Library()),
      keys_({{kEndSession, "END_SESSION", "VK_F7"}}) {
    // Runs before a control is added. On failure the constructor stops here with no controls,
    // which is why the dialog must not be run when StartFailed() is true. The error is shown over
    // the parent, as this dialog has no window yet.
    RequestResult result;
    auto& list = C0417Request::Instance();
    BeginServerWait();
    list.Init(result, library_);
    EndServerWait();
    if (result.status != 0) {
        ShowRequestError(parent, result, true);
        startFailed_ = true;
        return;
    }
    const std::vector<std::string> lines = list.Items().All();
    // Entry 0 is the header format of the list, kept until OnInitDialog() can hand it to the list
    // box.
    if (!lines.empty())
        header_ = lines.front();
    AddStatic(6074);
    AddReturnEdit(kId, 255);
    AddCheckBox(kCurrent);
    AddListBox(kList);
    for (int id : {kClear, kPrint, kNote, kUser, kItem, int(win::cmd::Cancel), 9})
        AddButton(id);
}

// The base map is the parent, so a command without an entry here is still looked up there.
const win::MessageMap& ShortLoanDlg::ClassMessageMap() {
    using D = ShortLoanDlg;
    static const win::MessageMap map{&ABaseDialog::ClassMessageMap(),
                                     {
                                         win::MapCommand(kClear, &D::ClearDialog),
                                         win::MapCommand(kPrint, &D::OnPrint),
                                         win::MapCommand(kNote, &D::OnNote),
                                         win::MapCommand(kEndSession, &D::OnEndSession),
                                     }};
    return map;
}

bool ShortLoanDlg::OnInitDialog() {
    const bool r = ABaseDialog::OnInitDialog();
    if (auto* edit = dynamic_cast<VorlaEdit*>(Child(kId)))
        edit->SetAutoInput("AutoInputShortLoanUserId", library_.c_str(), 0);
    // Both buttons are created with the others but stay hidden; the message map has no entry for
    // them.
    for (int id : {kUser, kItem})
        if (win::Window* w = Child(id))
            w->Show(false);
    // Starts with current loans only. CurrentOnly() reads the box afresh for the listing and for
    // the printout.
    if (auto* check = dynamic_cast<win::Button*>(Child(kCurrent)))
        check->SetCheck(1);
    if (auto* list = dynamic_cast<AListBox*>(Child(kList)))
        list->SetHeaderFormat(header_);
    // Gives the new dialog the state of a cleared one: no patron, Print and Note disabled, the
    // focus in the ID field.
    ClearDialog();
    return r;
}

bool ShortLoanDlg::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    // A click on the check box runs the whole identification again, so the list is read anew with
    // the changed filter for the ID now in the field.
    if ((id == kId && code == 1135) || (id == kCurrent && (code == 1135 || code == win::notify::Clicked))) {
        Identify();
        return true;
    }
    if (id == kList && code == win::notify::ListSelChange) {
        UpdateNote();
        return true;
    }
    return ABaseDialog::OnCommand(id, code, control, result);
}

// Without the check box the answer is false, which asks for the loans unfiltered.
bool ShortLoanDlg::CurrentOnly() {
    auto* check = dynamic_cast<win::Button*>(Child(kCurrent));
    return check != nullptr && check->GetCheck() == 1;
}

void ShortLoanDlg::ClearDialog() {
    if (win::Window* edit = Child(kId)) {
        edit->SetText("");
        edit->SetFocus();
    }
    if (auto* list = dynamic_cast<AListBox*>(Child(kList)))
        list->FreeLines();
    if (win::Window* print = Child(kPrint))
        print->Enable(false);
    // Has to follow FreeLines(), because the state of the Note button is worked out from the
    // selected line.
    UpdateNote();
    // With these three empty, even the same patron counts as new: the next identification shows
    // the hold message and the check list again.
    currentPatron_.clear();
    confirmedPatron_.clear();
    messagesPatron_.clear();
}

void ShortLoanDlg::OnEndSession() {
    // The confirmations live in the shared request, so ClearDialog() does not reach them.
    C0417Request::Instance().ResetConfirmations();
    ClearDialog();
}

void ShortLoanDlg::UpdateNote() {
    auto* list = dynamic_cast<AListBox*>(Child(kList));
    std::string line;
    long document = 0, sequence = 0;
    // The order of the tests matters: the size is checked before element 0 is read, and the
    // sequence only after LineKey() has succeeded. A line with item sequence 0 gets no note.
    const bool one = list != nullptr && list->GetSelItems().size() == 1 &&
                     list->GetLineText(line, list->GetSelItems()[0]) && LineKey(line, document, sequence) &&
                     sequence != 0;
    if (win::Window* note = Child(kNote))
        note->Enable(one);
}

void ShortLoanDlg::Identify() {
    win::Window* edit = Child(kId);
    if (edit == nullptr || edit->Text().empty())
        return;
    const std::string id = Packed(edit->Text().substr(0, 255));
    // A field of blanks alone clears the dialog, while a truly empty field returned above and left
    // the dialog as it was.
    if (id.empty()) {
        ClearDialog();
        return;
    }
    RequestResult result;
    auto& lookup = requests::C0106Request::Instance();
    BeginServerWait();
    lookup.Execute(result, library_, id, false);
    EndServerWait();
    if (result.status != 0) {
        ShowRequestError(this, result, true);
        ClearDialog();
        return;
    }
    currentPatron_ = lookup.PatronId();
    // A new patron starts with nothing confirmed and no message shown. For the same patron, as
    // after a click on the check box, both marks stay and the prompts are not repeated.
    if (currentPatron_ != confirmedPatron_) {
        confirmedPatron_.clear();
        messagesPatron_.clear();
    }
    auto& list = C0417Request::Instance();
    BeginServerWait();
    list.List(result, library_, currentPatron_, CurrentOnly(), -1);
    EndServerWait();
    if (result.status != 0) {
        ShowRequestError(this, result, true);
        ClearDialog();
        return;
    }
    // Taken now but put into the list box only at the end, so a patron whose checks are refused
    // never has loans shown.
    const std::vector<std::string> lines = list.Items().All();
    list.ResetConfirmations();
    auto& checks = C0404Request::Instance();
    BeginServerWait();
    checks.Execute(result, library_, currentPatron_);
    EndServerWait();
    if (result.status != 0)
        ShowRequestError(this, result, true);
    // The patron is noted before the message is shown, so a repeat for the same patron is silent.
    // When both flags are set, one joint message replaces the two single ones.
    if (currentPatron_ != messagesPatron_) {
        messagesPatron_ = currentPatron_;
        if (checks.ItemsOnHold() && checks.LoanItemsOnHold())
            ShowMessage(this, "BorNorrelAndItemOnHold", "");
        else if (checks.ItemsOnHold())
            ShowMessage(this, "BorItemOnHold", "");
        else if (checks.LoanItemsOnHold())
            ShowMessage(this, "BorNorrelItemOnHold", "");
    }
    const std::vector<std::string> confirmations = checks.Items().All();
    // A reply of one entry or none has nothing to confirm; the patron then counts as confirmed
    // without a prompt.
    if (confirmations.size() > 1 && currentPatron_ != confirmedPatron_) {
        confirmedPatron_ = currentPatron_;
        const int offered = list.Confirmable() ? 1 : 0;
        if (RunMessageListDlg(this, "ShortLoanCheck", confirmations, offered, offered, 0, 1, 1) !=
            picklists::kAccepted) {
            // Also wipes the mark set just before the prompt, so entering the same ID again asks
            // again.
            ClearDialog();
            return;
        }
        // Must come after ResetConfirmations() above, which would otherwise drop the selection
        // just accepted.
        list.MergeConfirmations(checks.ReplySelection().Text());
    } else {
        confirmedPatron_ = currentPatron_;
    }
    auto* box = dynamic_cast<AListBox*>(Child(kList));
    if (box != nullptr) {
        box->FreeLines();
        // Skips entry 0, the header format: a reply of four entries gives three loan lines.
        for (std::size_t i = 1; i < lines.size(); ++i)
            box->AddLine(lines[i]);
    }
    if (win::Window* print = Child(kPrint))
        print->Enable(box != nullptr && box->LineCount() > 0);
    UpdateNote();
}

void ShortLoanDlg::OnNote() {
    auto* list = dynamic_cast<AListBox*>(Child(kList));
    std::string line;
    long document = 0, sequence = 0;
    // Repeats the conditions of UpdateNote(), since the parsed key is needed here and a command
    // may arrive without the button.
    if (list == nullptr || list->GetSelItems().size() != 1 || !list->GetLineText(line, list->GetSelItems()[0]) ||
        !LineKey(line, document, sequence) || sequence == 0)
        return;
    auto& note = C0423Request::Instance();
    RequestResult result;
    BeginServerWait();
    note.Get(result, library_, document, sequence);
    EndServerWait();
    if (result.status != 0) {
        ShowRequestError(this, result, true);
        return;
    }
    // The prompt edits a private copy. If it is cancelled, the record in the shared request is
    // unchanged and nothing is sent.
    auto record = note.OwnCopy();
    if (RunPromptDialog3042(this, "LoanNote", record->loanNote1, 30, record->loanNote2, 30) != 1)
        return;
    BeginServerWait();
    note.Put(result, library_, document, sequence, record.get());
    EndServerWait();
    if (result.status != 0)
        ShowRequestError(this, result, true);
}

void ShortLoanDlg::OnPrint() {
    if (currentPatron_.empty())
        return;
    const requests::PrintoutParams params = DeskPrintoutParams("ShortLoan");
    auto& list = C0417Request::Instance();
    RequestResult result;
    BeginServerWait();
    // The patron as the last list reply returned it.
    const std::string patron = list.PatronId().empty() ? currentPatron_ : list.PatronId();
    list.Print(result, library_, patron, CurrentOnly(), params);
    EndServerWait();
    if (result.status != 0) {
        ShowRequestError(this, result, true);
        return;
    }
    PrintDeskFile(library_, list.PrintoutFile());
}

void RunShortLoanDlg(win::Window* frame) {
    ShortLoanDlg dialog(frame);
    if (!dialog.StartFailed())
        dialog.DoModal();
}

// --- ShortLoanRequestDlg -------------------------------------------------------------------------

ShortLoanRequestDlg::ShortLoanRequestDlg(win::Window* parent, long documentNumber, long itemSequence, long kind,
                                         std::string presetPatron)
    : ABaseDialog(parent, "ShortLoanRequest", (RegisterFrameDialogTemplates(), kTemplate)),
      library_(Library()),
      documentNumber_(documentNumber),
      itemSequence_(itemSequence),
      kind_(kind),
      preset_(std::move(presetPatron)) {
    AddStatic(7392);
    AddReturnEdit(kId, 20);
    AddBitmapButton(kList);
    AddEdit(kPatronText, 100);
    AddListBox(kSlots);
    for (int id : {int(win::cmd::Ok), int(win::cmd::Cancel), 9})
        AddButton(id);
}

const win::MessageMap& ShortLoanRequestDlg::ClassMessageMap() {
    static const win::MessageMap map{&ABaseDialog::ClassMessageMap(),
                                     {win::MapCommand(kList, &ShortLoanRequestDlg::OnPatronList)}};
    return map;
}

bool ShortLoanRequestDlg::OnInitDialog() {
    const bool r = ABaseDialog::OnInitDialog();
    if (auto* edit = dynamic_cast<VorlaEdit*>(Child(kId)))
        edit->SetAutoInput("AutoInputShortLoanUserId", library_.c_str(), 0);
    auto& slots = C0466Request::Instance();
    RequestResult result;
    BeginServerWait();
    slots.Execute(result, library_, documentNumber_, itemSequence_);
    EndServerWait();
    auto* list = dynamic_cast<AListBox*>(Child(kSlots));
    if (result.status != 0) {
        ShowRequestError(this, result, true);
    } else if (list != nullptr) {
        const std::vector<std::string> lines = slots.Items().All();
        if (!lines.empty())
            list->SetHeaderFormat(lines.front());
        // Entry 0 went to the header format, so slots start at entry 1. The first one is chosen
        // below, so that OK has a slot to work on.
        for (std::size_t i = 1; i < lines.size(); ++i)
            list->AddLine(lines[i]);
        list->SetSel(-1, false);
        if (list->LineCount() > 0)
            list->SetCurSel(0);
    }
    UpdateOk();
    win::Window* id = Child(kId);
    if (id != nullptr)
        id->SetFocus();
    if (!preset_.empty()) {
        // A preset patron is fixed: the ID becomes read-only and the patron list button is hidden.
        if (auto* edit = dynamic_cast<VorlaEdit*>(Child(kId))) {
            edit->SetText(preset_);
            edit->SetReadOnly(true);
        }
        if (win::Window* button = Child(kList))
            button->Show(false);
        // Called by hand to fetch the patron's text. It reads the ID from the field, so the preset
        // has to be in place first.
        OnIdEnter();
    }
    return r && id == nullptr;  // the focus stays where it was put
}

bool ShortLoanRequestDlg::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id == kId && code == win::notify::EditChange) {
        UpdateOk();
        return true;
    }
    if (id == kId && code == 1135) {
        OnIdEnter();
        return true;
    }
    if (id == kSlots && code == win::notify::ListDblClick) {
        // A double click books only when OK could be pressed, so it cannot get past the check for
        // an empty ID.
        win::Window* ok = Child(win::cmd::Ok);
        if (ok != nullptr && ok->IsEnabled() && ok->IsVisible())
            OnCreate();
        return true;
    }
    return ABaseDialog::OnCommand(id, code, control, result);
}

// OK depends on the ID alone; the chosen slot is tested in OnCreate(). The patron's text goes once
// the ID is blank, but stays while an ID is merely being changed.
void ShortLoanRequestDlg::UpdateOk() {
    win::Window* edit = Child(kId);
    const bool id = edit != nullptr && !Packed(edit->Text()).empty();
    if (!id)
        if (win::Window* text = Child(kPatronText))
            text->SetText("");
    if (win::Window* ok = Child(win::cmd::Ok))
        ok->Enable(id);
}

void ShortLoanRequestDlg::OnIdEnter() {
    win::Window* edit = Child(kId);
    if (win::Window* text = Child(kPatronText))
        text->SetText("");
    const std::string id = edit != nullptr ? Packed(edit->Text()) : std::string();
    if (id.empty())
        return;
    RequestResult result;
    auto& lookup = requests::C0106Request::Instance();
    BeginServerWait();
    lookup.Execute(result, library_, id, false);
    auto& request = C0467Request::Instance();
    // Needs the patron ID from the look-up, so it is sent only if that succeeded. Both calls share
    // one result, and a single test below covers either failure.
    if (result.status == 0)
        request.Get(result, library_, lookup.PatronId(), kind_);
    EndServerWait();
    if (result.status != 0) {
        ShowRequestError(this, result, true);
        return;
    }
    if (win::Window* text = Child(kPatronText))
        text->SetText(request.PatronText());
    if (win::Window* ok = Child(win::cmd::Ok))
        ok->SetFocus();
}

void ShortLoanRequestDlg::OnPatronList() {
    std::string id, barcode, name, fourth;
    if (RunUserListDlg(this, library_, 1, 0, 0, 0, &id, &barcode, &name, &fourth, nullptr, nullptr, nullptr, 0) !=
        picklists::kAccepted)
        return;
    // The picker supplies both ID and name, so no look-up is needed here; OnCreate() resolves the
    // ID itself.
    if (win::Window* edit = Child(kId))
        edit->SetText(id);
    if (win::Window* text = Child(kPatronText))
        text->SetText(name);
    if (win::Window* ok = Child(win::cmd::Ok))
        ok->SetFocus();
}

void ShortLoanRequestDlg::OnCreate() {
    auto* list = dynamic_cast<AListBox*>(Child(kSlots));
    win::Window* edit = Child(kId);
    if (list == nullptr || edit == nullptr)
        return;
    std::string line;
    if (!list->GetLineText(line, list->GetCurSel()))
        return;
    const ShortLoanSlotKey slot = ReadShortLoanSlotKey(line);
    RequestResult result;
    auto& lookup = requests::C0106Request::Instance();
    BeginServerWait();
    // Looked up again because the field may have changed since OnIdEnter(), or may never have gone
    // through it.
    lookup.Execute(result, library_, Packed(edit->Text()), false);
    EndServerWait();
    if (result.status != 0) {
        ShowRequestError(this, result, true);
        return;
    }
    const std::string patron = lookup.PatronId();
    auto& request = C0467Request::Instance();
    BeginServerWait();
    // The first try carries "N". Status 20 brings back checks, and when staff accept them the same
    // slot is sent again with "Y". The error test further down judges whichever reply came last.
    request.Create(result, library_, patron, slot.slot, slot.date, slot.hour, "N");
    EndServerWait();
    if (result.status == 20) {
        // The server's checks: nothing is created unless the staff confirm them.
        if (RunMessageListDlg(this, "ShortLoanRequest", request.Items().All(), 1, request.Confirmable() ? 1 : 0, 0,
                              1, 1) != picklists::kAccepted)
            return;
        BeginServerWait();
        request.Create(result, library_, patron, slot.slot, slot.date, slot.hour, "Y");
        EndServerWait();
    }
    if (result.status != 0) {
        // The dialog stays open after an error, so another slot or patron can be tried.
        ShowRequestError(this, result, true);
        return;
    }
    EndDialog(picklists::kAccepted);
}

int RunShortLoanRequestDlg(win::Window* parent, long documentNumber, long itemSequence, long kind,
                           const std::string& presetPatron) {
    ShortLoanRequestDlg dialog(parent, documentNumber, itemSequence, kind, presetPatron);
    const int answer = dialog.DoModal();
    // Folds any answer other than accepted into kCancelled, so callers have two values to tell
    // apart.
    return answer == picklists::kAccepted ? picklists::kAccepted : picklists::kCancelled;
}

}  // namespace vorla::pelvo
