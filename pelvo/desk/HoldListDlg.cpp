// The hold list at return.
#include "pelvo/desk/HoldListDlg.h"

#include <cstdlib>

#include "circulation/HoldServices.h"
#include "core/BusyIndicator.h"
#include "core/ClientSettings.h"
#include "core/TextTable.h"
#include "forms/AListBox.h"
#include "pelvo/desk/CirculationContext.h"
#include "pelvo/desk/DeskOutputs.h"
#include "pelvo/desk/HoldRequestActions.h"
#include "pelvo/desk/ReturnTemplates.h"
#include "pelvo/requests/TransferServices.h"
#include "picklists/MessageDialogs.h"

namespace vorla::pelvo {

namespace win = vorla::win;
namespace cmd = vorla::win::cmd;
using requests::RequestResult;

namespace {
// The C0429 status that makes Print ask for confirmation instead of reporting an error.
constexpr int kStatusLoanCheck = 20;

std::string Library() {
    const CirculationContext* context = GetCirculationContext();
    return context != nullptr ? context->libraryCode : std::string();
}

// A read that returns 0 yields the fallback, whatever it left in the value.
std::string Setting(std::string_view section, std::string_view key, std::string_view fallback, bool exact = false,
                    int size = 40) {
    std::string value;
    if (ReadProgramSetting(section, key, fallback, value, size, 1, exact ? 1 : 0) == 0)
        value = std::string(fallback);
    return value;
}
// Tests the first character in either case; upper must be an ASCII capital, as the small letter is
// reached by adding 'a' - 'A'. An empty value never matches.
bool StartsWith(const std::string& value, char upper) {
    return !value.empty() && (value[0] == upper || value[0] == upper + ('a' - 'A'));
}
}  // namespace

// The key is the fixed-length start of a list line; what follows is display text and must not
// reach the parser. A shorter line is parsed as it is.
ReturnHoldRecord ParseHoldLineKey(std::string_view line) {
    const std::string key(line.substr(0, std::min(line.size(), kHoldLineKey)));
    ReturnHoldRecord out;
    ParseReturnHoldRecord(out, key.c_str());
    return out;
}

// Returns milliseconds, with 0 meaning that automatic selection is off. "Y,1.5" gives 1500 and
// "Y,0.25" gives 250, while "Y", "Y,0" and "Y,12" all fall back to 1500 because the seconds are
// missing or outside the range above 0 up to 10.
unsigned HoldAutoSelectDelay(std::string_view value) {
    if (value.empty() || value[0] == 'N' || value[0] == 'n')
        return 0;
    double seconds = 0;
    const std::size_t comma = value.find(',');
    if (comma != std::string_view::npos) {
        const std::string number(value.substr(comma + 1));
        seconds = std::strtod(number.c_str(), nullptr);
    }
    // Written as a negated range so that a NaN from strtod also falls back to the default.
    if (!(seconds > 0 && seconds <= 10))
        seconds = 1.5;
    return static_cast<unsigned>(seconds * 1000 + 0.5);
}

namespace {
// The runner lives in a function-local static, so it exists at first use whatever the order in
// which other static objects are set up. Until one is set it is empty, and CanExpand then keeps
// the expand button disabled.
HoldRequestTextRunner& HoldTextRunner() {
    static HoldRequestTextRunner runner;
    return runner;
}
}  // namespace

void SetHoldRequestTextRunner(HoldRequestTextRunner runner) { HoldTextRunner() = std::move(runner); }

namespace {
// Follows the same pattern as HoldTextRunner; while it is empty, UpdateButtons disables the update
// button and OnUpdate does nothing.
HoldUpdateRunner& UpdateRunner() {
    static HoldUpdateRunner runner;
    return runner;
}
}  // namespace

void SetHoldUpdateRunner(HoldUpdateRunner runner) { UpdateRunner() = std::move(runner); }

const win::MessageMap& HoldListDlg::ClassMessageMap() {
    static const win::MessageMap map{
        &ABaseDialog::ClassMessageMap(),
        {
            win::MapCommand(kHoldPrint, &HoldListDlg::OnPrint),
            win::MapCommand(kHoldDelete, &HoldListDlg::OnDelete),
            win::MapCommand(kHoldExpand, &HoldListDlg::OnExpand),
            win::MapCommand(kHoldUpdate, &HoldListDlg::OnUpdate),
            win::MapControl(win::notify::ListSelChange, kHoldRequestList, &HoldListDlg::OnSelectionChanged),
            win::MapMessage(win::msg::Timer, &HoldListDlg::OnTimer),
            win::MapMessage(kSelectHoldLine, &HoldListDlg::OnSelectLine),
        }};
    return map;
}

// Fetches the holds before any window is shown. A nonzero status means the request failed or there
// was nothing to list; the controls have then not been added, so the caller must check it and not
// run the dialog.
HoldListDlg::HoldListDlg(win::Window* parent, const HoldListShape& shape, std::string recordLibrary,
                         long documentNumber, long itemSequence, int& status)
    : ABaseDialog(parent, shape.section, (RegisterReturnTemplates(), shape.controls->templateId)),
      shape_(shape),
      recordLibrary_(std::move(recordLibrary)),
      documentNumber_(documentNumber),
      itemSequence_(itemSequence) {
    status = 0;
    if (shape_.autoSection != nullptr) {
        // Closing after a letter is on unless the setting starts with N or n.
        autoClose_ = !StartsWith(Setting(shape_.autoSection, "AutoClose", "Y", shape_.singleCharacterFlags), 'N');
        // At most ten characters of AutoSelect count.
        autoDelay_ = HoldAutoSelectDelay(Setting(shape_.autoSection, "AutoSelect", "Y,1.5", false, 11));
        autoSelect_ = autoDelay_ > 0;
        if (!autoSelect_)
            autoDelay_ = 1500;
        // Mode 1 acts on a single hold, mode 2 also when there are several; a setting starting
        // with M selects mode 2.
        autoMode_ = StartsWith(Setting(shape_.autoSection, "AutoSelectMode", "S", shape_.singleCharacterFlags), 'M') ? 2 : 1;
    }
    // The parent owns a possible error message, as this dialog has no window of its own yet.
    status = Call(parent);
    if (status != 0)
        return;
    const C0436Request& request = C0436Request::Instance();
    // Line 0 of the request lines is their column format.
    if (shape_.emptyMessage != nullptr && request.RequestLines().Texts().size() <= 1) {
        ShowMessage(parent, shape_.emptyMessage, "s", {request.ItemText()});
        status = 1;
        return;
    }
    const HoldListControls& ids = ListControls();
    AddListBox(ids.itemList, false, true);
    AddListBox(ids.requestList, false, true);
    // An id of 0 marks a button this variant's template does not have.
    for (int id : {ids.expand, ids.update, ids.remove, ids.print, ids.action, static_cast<int>(cmd::Cancel),
                   static_cast<int>(cmd::Help)})
        if (id != 0)
            AddButton(id);
}
// Returns a reference without a check, so it relies on the constructor having added the list
// boxes, which it does only when status stays 0.
AListBox& HoldListDlg::Items() { return *dynamic_cast<AListBox*>(GetControl(ListControls().itemList, BDLG_ALISTBOX)); }
AListBox& HoldListDlg::Requests() {
    return *dynamic_cast<AListBox*>(GetControl(ListControls().requestList, BDLG_ALISTBOX));
}

bool HoldListDlg::OnInitDialog() {
    using namespace anchor;
    const HoldListControls& ids = ListControls();
    AnchorControl(*this, ids.itemList, Left | Right | Top);
    AnchorControl(*this, ids.requestList, Left | Right | Top | Bottom);
    for (int id : {ids.print, ids.update, ids.remove, ids.expand, ids.action})
        if (id != 0)
            AnchorControl(*this, id, Right | Top);
    AnchorControl(*this, cmd::Cancel, Right | Bottom);
    AnchorControl(*this, cmd::Help, Right | Bottom);
    AnchorControl(*this, kDivider, Right | Top | Bottom);
    const bool r = ABaseDialog::OnInitDialog();
    // The lines must be in place before they are counted. Fill may also stop the timer, so
    // starting the timer has to come after it.
    Fill();
    const int lines = HoldLineCount();
    // With three holds, mode 1 leaves the choice to the user and mode 2 starts the timer; with one
    // hold both start it, and with none neither does.
    if (autoSelect_ && ((autoMode_ == 1 && lines == 1) || (autoMode_ == 2 && lines >= 1)))
        SetTimer(kHoldAutoTimer, autoDelay_);
    if (TextTable* table = GetTextTable()) {
        const std::string format = table->GetDialogText(Name(), "Title", "s");
        if (!format.empty())
            SetWindowTextAnsi(FormatWithArgs(format, {C0436Request::Instance().ItemText()}, 512));
    }
    return r;
}

// Rebuilds both lists from the shared reply and keeps holdLines_ in step with the request list,
// since SelectedKey uses the list index to find the key there.
void HoldListDlg::Fill() {
    // In each group the first line is the list's column format, the others its lines.
    const C0436Request& request = C0436Request::Instance();
    auto fill = [](AListBox& list, const std::vector<std::string>& texts) {
        list.FreeLines();
        list.SetHeaderFormat(texts.empty() ? std::string() : texts.front());
        for (std::size_t i = 1; i < texts.size(); ++i)
            list.AddLine(texts[i]);
    };
    fill(Items(), request.InfoLines().Texts());
    AListBox& holds = Requests();
    // Read before the list is emptied, because the refill loses the selection.
    const int old = holds.GetCurSel();
    const std::vector<std::string>& texts = request.RequestLines().Texts();
    fill(holds, texts);
    // The text of each line (its key) as the list box gives it, cut to 99 characters.
    holdLines_.clear();
    for (int i = 0; i < holds.GetCount(); ++i) {
        std::string text;
        holds.GetLineText(text, i);
        holdLines_.push_back(text.substr(0, std::min(text.size(), kHoldLineCopy)));
    }
    const int count = holds.GetCount();
    if (count > 0)
        holds.SetCurSel(old < 0 ? 0 : std::min(old, count - 1));
    if (shape_.selectionStopsTimer)
        KillTimer(kHoldAutoTimer);
    UpdateButtons();
}

// In variants that ask for it, choosing a line by hand cancels the automatic letter, so the timer
// cannot replace the user's choice with the first line.
void HoldListDlg::OnSelectionChanged() {
    if (shape_.selectionStopsTimer)
        KillTimer(kHoldAutoTimer);
    UpdateButtons();
}

// False with no selection, or with an index past the stored lines; key is then left unchanged, and
// callers must not use it.
bool HoldListDlg::SelectedKey(ReturnHoldRecord& key) {
    const int index = Requests().GetCurSel();
    if (index < 0 || index >= HoldLineCount())
        return false;
    key = ParseHoldLineKey(holdLines_[static_cast<std::size_t>(index)]);
    return true;
}

// Must run after each change of selection or content, because the handlers check the state of
// their button before they act.
void HoldListDlg::UpdateButtons() {
    ReturnHoldRecord key;
    const bool selected = SelectedKey(key);
    // Where the variant demands it, a hold can be deleted only if its library code is the desk's
    // own.
    const bool own = selected && (!shape_.ownLibraryDelete || key.text0 == Library());
    const HoldListControls& ids = ListControls();
    auto enable = [this](int id, bool on) {
        if (win::Window* w = id != 0 ? Item(id) : nullptr)
            w->Enable(on);
    };
    enable(ids.print, selected);
    enable(ids.action, selected);
    enable(ids.remove, own);
    enable(ids.update, selected && static_cast<bool>(UpdateRunner()));
    enable(ids.expand, selected && CanExpand());
}

bool HoldListDlg::CanExpand() const { return static_cast<bool>(HoldTextRunner()); }

// The three numbers identify the hold request; the same three go to the update runner and the
// letter request.
void HoldListDlg::Expand(const ReturnHoldRecord& key) {
    if (HoldTextRunner())
        HoldTextRunner()(this, Library(), key.number5, key.number14, key.number20);
}

// Stops the timer first, so that no automatic letter is printed while the user is working with the
// hold. The other button handlers do the same.
void HoldListDlg::OnExpand() {
    KillTimer(kHoldAutoTimer);
    ReturnHoldRecord key;
    if (!ButtonUsable(*this, ListControls().expand) || !SelectedKey(key) || !CanExpand())
        return;
    Expand(key);
}

void HoldListDlg::OnUpdate() {
    KillTimer(kHoldAutoTimer);
    ReturnHoldRecord key;
    if (!ButtonUsable(*this, ListControls().update) || !SelectedKey(key) || !UpdateRunner())
        return;
    // A result of 2 means there is nothing to reload; any other result fetches the list again.
    if (UpdateRunner()(this, key.number5, key.number14, key.number20) == 2)
        return;
    // After a failed reload the old lines stay on screen, unless the variant closes the dialog at
    // this point.
    if (!Reload()) {
        if (shape_.closeOnFailedUpdateReload)
            EndDialog(cmd::Ok);
        return;
    }
    Fill();
    if (HoldLineCount() == 0)
        EndDialog(cmd::Ok);
}

// Takes the first line and goes through OnPrint as if the user had pressed the button. The timer
// is stopped before that, so it fires once and cannot tick again behind a message box.
win::LResult HoldListDlg::OnTimer(win::WParam id, win::LParam) {
    if (id != kHoldAutoTimer)
        return 0;
    KillTimer(kHoldAutoTimer);
    if (HoldLineCount() > 0) {
        Requests().SetCurSel(0);
        // Setting the selection from code sends no change notification in a Windows list box, so
        // the buttons are updated by hand; OnPrint would refuse a print button that is still
        // disabled.
        UpdateButtons();
        OnPrint();
    }
    return 0;
}

win::LResult HoldListDlg::OnSelectLine(win::WParam index, win::LParam) {
    // Only a line that is there is selected.
    if (index >= static_cast<win::WParam>(HoldLineCount()))
        return 0;
    Requests().SetCurSel(static_cast<int>(index));
    UpdateButtons();
    return 0;
}

// Fills the shared C0436Request, from which the constructor and Fill then read. The wait indicator
// ends before an error is shown, so the message does not appear under a busy state. The kUtil
// operation is asked without the record's library.
int HoldListDlg::Call(win::Window* owner) {
    RequestResult out;
    C0436Request& request = C0436Request::Instance();
    BeginServerWait();
    if (shape_.operation == C0436Request::kUtil)
        request.Util(out, Library(), documentNumber_, itemSequence_);
    else
        request.Execute(out, Library(), shape_.operation, recordLibrary_,
                        documentNumber_, itemSequence_);
    EndServerWait();
    if (out.status != 0)
        ShowRequestError(owner, out, true);
    return out.status;
}

bool HoldListDlg::Reload() { return Call(this) == 0; }

// Checks button and selection, then leaves the letter itself to the variant's Print.
void HoldListDlg::OnPrint() {
    KillTimer(kHoldAutoTimer);
    if (!ButtonUsable(*this, ListControls().print))
        return;
    ReturnHoldRecord key;
    if (!SelectedKey(key))
        return;
    Print(key);
}

// Called by Print once a letter has been made. The reload comes first even when the dialog is
// about to close, and if it fails the dialog stays open with the old lines.
void HoldListDlg::AfterLetter() {
    if (!Reload())
        return;
    if (autoClose_) {
        EndDialog(cmd::Ok);
        return;
    }
    Fill();
    if (win::Window* print = Item(ListControls().print))
        print->SetFocus();
    if (HoldLineCount() == 0)
        EndDialog(cmd::Ok);
}

// Deletes after a confirmation, and closes the dialog when the last hold is gone.
void HoldListDlg::OnDelete() {
    KillTimer(kHoldAutoTimer);
    if (!ButtonUsable(*this, ListControls().remove))
        return;
    ReturnHoldRecord key;
    if (!SelectedKey(key))
        return;
    if (ShowMessage(this, "ConfirmHoldDelete", "") != 1)
        return;
    const HoldDeletion deletion = DeleteHoldRequest(this, HoldKeyOf(key), shape_.deleteSection,
                                                   shape_.singleCharacterFlags);
    if (!deletion.deleted)
        return;
    // Printed before the reload, so a failed reload cannot lose the letter for a hold that is
    // already deleted.
    PrintDueDeletionLetter(deletion);
    if (!Reload())
        return;
    Fill();
    if (HoldLineCount() == 0)
        EndDialog(cmd::Ok);
}

// The variant used at return: it asks for the holds with the kReturn operation and takes its
// settings from the "ReturnHold" section.
const HoldListShape RetHoldListDlg::kShape{"RetHoldList", C0436Request::kReturn, "ReturnHold", "ReturnHold",
                                          nullptr, true, false, false, false};

RetHoldListDlg::RetHoldListDlg(win::Window* parent, std::string subLibrary, long documentNumber, long itemSequence,
                               int& failure)
    : HoldListDlg(parent, kShape, std::move(subLibrary), documentNumber, itemSequence, failure) {}

// Asks for the letter in one or two steps. If the server answers with the loan check status, its
// lines are shown, and an accepted list sends the request again through PrintLetter with the
// confirming flag set.
void RetHoldListDlg::Print(const ReturnHoldRecord& key) {
    const std::string library = Library();
    const requests::PrintoutParams params = LoadDeskPrintout(ReturnHoldLetterName(key.letterType));
    C0429Request& letter = C0429Request::Instance();
    // A copy, needed because both requests use it and the reload in AfterLetter replaces the reply
    // it comes from.
    const std::string title = C0436Request::Instance().ItemText();
    RequestResult out;
    BeginServerWait();
    letter.Execute(out, library, key.text0, key.number5, key.number14, key.number20, title, false, 'R', params,
                   "RETURN");
    EndServerWait();
    if (out.status == kStatusLoanCheck) {
        if (RunMessageListDlg(this, "LoanCheck", letter.Items().All(), 1, 1, 0, 1, 1) != 1)
            return;
        BeginServerWait();
        letter.PrintLetter(out, library, key.number5, key.number14, key.number20, title, true, 'R', params,
                           "RETURN");
        EndServerWait();
    }
    // Judges whichever request ran last, so a failure of the first call and one of the confirmed
    // call end in the same message; neither prints anything.
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    PrintDeskFile(library, letter.PrintoutFile());
    AfterLetter();
}

// Returns the constructor's status without showing the dialog when the holds could not be fetched,
// otherwise the dialog's own result.
int RunRetHoldListDlg(win::Window* parent, const std::string& subLibrary, long documentNumber, long itemSequence) {
    int failure = 0;
    RetHoldListDlg dlg(parent, subLibrary, documentNumber, itemSequence, failure);
    if (failure != 0)
        return failure;
    return dlg.DoModal();
}

}  // namespace vorla::pelvo
