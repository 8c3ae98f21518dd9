// Deleting a hold request and printing its letter.
#include "pelvo/desk/HoldRequestActions.h"

#include "circulation/HoldServices.h"
#include "core/BusyIndicator.h"
#include "core/ClientSettings.h"
#include "core/TextTable.h"
#include "pelvo/desk/CirculationContext.h"
#include "pelvo/desk/DeskOutputs.h"
#include "picklists/MessageDialogs.h"
#include "platform/win/Window.h"

namespace vorla::pelvo {

namespace cmd = vorla::win::cmd;
using requests::RequestResult;

namespace {

// The letter call's status that asks for a loan check answer; PrintHoldRequestLetter treats it as
// a question, not as a failure.
constexpr int kStatusLoanCheck = 20;

// Returns a copy of the desk's library code, or an empty string while there is no circulation
// context.
std::string Library() {
    const CirculationContext* context = GetCirculationContext();
    return context != nullptr ? context->libraryCode : std::string();
}

// Only the exact "Y" counts as yes; with `exact`, a value of more than one character
// counts as none, and the default ("Y") applies.
bool SettingIsYes(std::string_view section, std::string_view key, bool exact = false) {
    std::string value;
    ReadProgramSetting(section, key, "Y", value, 10, 1, exact ? 1 : 0);
    return value == "Y";
}

// The runner is a local static, so it is built on first use and a setter may run before this
// file's own statics would be ready.
DeletionNoteRunner& NoteRunner() {
    static DeletionNoteRunner runner;
    return runner;
}

}  // namespace

// The braces fill HoldRequestKey by position, so the order here must follow its fields: document,
// item, request, letter number, status, active, kind, count.
HoldRequestKey HoldKeyOf(const ItemHoldLine& l) {
    return {l.number0, l.number9, l.number15, l.number19, l.char21, l.char22, l.char23, l.number24};
}
HoldRequestKey HoldKeyOf(const HoldDeleteLine& l) {
    return {l.number0, l.number9, l.number15, l.number19, l.char21, l.char22, l.char23, l.number24};
}
HoldRequestKey HoldKeyOf(const UserHoldLine& l) {
    // This line gives no letter number; the 0 makes HoldLetterPrintout choose the "01" letter.
    return {l.number0, l.number9, l.number15, 0, l.char19, l.char20, l.char21, l.number22};
}
HoldRequestKey HoldKeyOf(const ReturnHoldRecord& l) {
    // The kind comes from char26, ahead of status and active in the record but after them in the
    // key.
    return {l.number5, l.number14, l.number20, l.letterType, l.char27, l.char28, l.char26, l.number29};
}

void SetDeletionNoteRunner(DeletionNoteRunner runner) { NoteRunner() = std::move(runner); }

// Settles the scope of the deletion, then makes the letter on the server, then deletes. Each early
// return leaves `deleted` false, so the caller can tell that the request is still there. The
// letter is not printed here: the caller does that through PrintDueDeletionLetter.
HoldDeletion DeleteHoldRequest(win::Window* form, const HoldRequestKey& key, std::string_view section,
                               bool exactSettings) {
    HoldDeletion result;
    result.library = Library();
    bool wholeTitle = false;
    bool letterAllowed = true;
    if (key.kind == 'T') {
        if (key.active == 'N') {
            ShowMessage(form, "TitleReqDelNonActive", "");
            return result;
        }
        if (key.status == 'S') {
            ShowMessage(form, "TitleReqDeletion", "");
            wholeTitle = true;
        } else if (key.count == 1) {
            // With a count of 1 there is nothing to choose between, so the user isn't asked.
            wholeTitle = true;
        } else if (ShowMessageAnswer(form, "ConfirmTitleDelete", "") == cmd::Yes) {
            wholeTitle = true;
        } else {
            // The single request goes, without a letter.
            letterAllowed = false;
        }
    }
    const bool wantLetter = SettingIsYes(section, "WantDeleteLetter", exactSettings) && letterAllowed;
    std::string note;
    if (wantLetter) {
        if (SettingIsYes(section, "WantDeleteLetterNote", exactSettings) && NoteRunner()) {
            std::string typed;
            // Leaving the note dialog without confirming stops neither the letter nor the
            // deletion; the note just stays empty. A longer note is cut to 100 characters.
            if (NoteRunner()(form, "DeleteHoldNote", typed) == 1)
                note = typed.substr(0, 100);
        }
        C0448Request& letters = C0448Request::Instance();
        const requests::PrintoutParams params = LoadDeskPrintout(wholeTitle ? "TitleReqDelete" : "HoldDelete");
        RequestResult out;
        BeginServerWait();
        if (wholeTitle)
            letters.PrintTitleRequestLetter(out, result.library, key.documentNumber, key.itemSequence,
                                            key.requestSequence, note, params);
        else
            letters.PrintHoldLetter(out, result.library, key.documentNumber, key.itemSequence, key.requestSequence,
                                    note, params);
        // The wait ends before the status is looked at, so the error dialog doesn't open under the
        // busy state.
        EndServerWait();
        // A request whose letter failed is never deleted.
        if (out.status != 0) {
            ShowRequestError(form, out, true);
            return result;
        }
        // Kept even if the deletion below fails, but letterDue is then still false and the file
        // isn't printed.
        result.letterFile = letters.PrintoutFile();
    }
    RequestResult out;
    BeginServerWait();
    // The note goes along with the deletion too, and is empty when no letter is wanted.
    C0421Request::Instance().Delete(out, result.library, C0421Request::kKindA, key.documentNumber, key.itemSequence,
                                    key.requestSequence, wholeTitle, note);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(form, out, true);
        return result;
    }
    result.deleted = true;
    result.letterDue = wantLetter;
    return result;
}

// Does nothing for a failed deletion or one without a letter, so callers may pass any result.
void PrintDueDeletionLetter(const HoldDeletion& deletion) {
    if (deletion.deleted && deletion.letterDue)
        PrintDeskFile(deletion.library, deletion.letterFile);
}

std::string HoldLetterPrintout(std::string_view letterSet, int letterNumber) {
    // "HoldLetter" with 3 gives "HoldLetter03"; 0 or 7 gives "HoldLetter01".
    const char* digits = letterNumber == 2 ? "02" : letterNumber == 3 ? "03" : letterNumber == 4 ? "04" : "01";
    return std::string(letterSet) + digits;
}

// Asks the server for the letter once with the loan check flag false and, if the user accepts the
// messages that come back, again with it true. The file is printed only after a call that ended
// with status 0.
bool PrintHoldRequestLetter(win::Window* form, const HoldRequestKey& key, std::string_view letterSet,
                            const std::string& barcode) {
    const std::string library = Library();
    const requests::PrintoutParams params = LoadDeskPrintout(HoldLetterPrintout(letterSet, key.letterNumber));
    C0429Request& letter = C0429Request::Instance();
    RequestResult out;
    BeginServerWait();
    letter.PrintLetter(out, library, key.documentNumber, key.itemSequence, key.requestSequence, barcode, false, 'U',
                       params, "LETTER");
    EndServerWait();
    if (out.status == kStatusLoanCheck) {
        // Any answer but 1 gives up the letter without an error message, since the user made that
        // choice.
        if (RunMessageListDlg(form, "LoanCheck", letter.Items().All(), 1, letter.MoreFlag() ? 1 : 0, 0, 1, 1) != 1)
            return false;
        BeginServerWait();
        // Reuses `out`, so the test below judges this second call and no longer the loan check
        // status.
        letter.PrintLetter(out, library, key.documentNumber, key.itemSequence, key.requestSequence, barcode, true,
                           'U', params, "LETTER");
        EndServerWait();
    }
    if (out.status != 0) {
        ShowRequestError(form, out, true);
        return false;
    }
    PrintDeskFile(library, letter.PrintoutFile());
    return true;
}

}  // namespace vorla::pelvo
