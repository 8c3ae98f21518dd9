/*
 * Runs three patron services from tables in which a row holds the sub-function, the way the record
 * is sent, a Start step and a Keep step. Execute picks the row by operation number and gives
 * RunOperation a lambda that writes the call's keys into record_. Start prepares the kept members
 * or the mode letter, and Keep copies the outcome of the call into members. Callers read those
 * through the accessors, which therefore show one call's outcome at a time.
 */
#include "pelvo/requests/PatronServices.h"

namespace vorla::pelvo {

using requests::Delivered;
using requests::Extra;
using requests::Send;

namespace {

// Member pointers let items_.Take in C0404Request::Keep read the line count and the lines from the
// same record.
inline constexpr CountedList<C0404Record> kC0404Lines{.count = &C0404Record::lineCount,
                                                      .text = &C0404Record::lines};

}  // namespace

// C0463 ---------------------------------------------------------------------

const std::array<C0463Request::Row, 2> C0463Request::kOperations{{
    {kFull, "", Send::Blank, Extra::Without, Delivered::OnZero, &C0463Request::Start, &C0463Request::Keep},
    {kIdOnly, "ID_ONLY", Send::Blank, Extra::Without, Delivered::OnZero, &C0463Request::Start,
     &C0463Request::Keep},
}};

RequestResult& C0463Request::Execute(RequestResult& out, const std::string& library,
                                     const std::string& identifier, bool idOnly) {
    return RunOperation(out, kOperations, idOnly ? kIdOnly : kFull, library,
                        [&] { record_->patronKey = identifier; });
}

// A member filled in Keep has to be emptied here too, or a failed call would go on showing the
// previous patron's value.
void C0463Request::Start() {
    patronText_.clear();
    patronId_.clear();
    patronName_.clear();
    patronTitle_.clear();
    displayText_.clear();
    pictureFile_.clear();
    email_.clear();
    patronFlag_.clear();
}

void C0463Request::Keep() {
    const C0463Record& r = *record_;
    patronText_ = r.patronText255;
    patronId_ = r.patronId;
    patronName_ = r.patronName;
    patronTitle_ = r.patronTitle;
    displayText_ = r.displayText;
    pictureFile_ = r.pictureFile;
    email_ = r.email;
    patronFlag_ = r.remoteLetterFlag;
}

// C0404 ---------------------------------------------------------------------

const std::array<C0404Request::Row, 3> C0404Request::kOperations{{
    {kCheck, "", Send::Blank, Extra::Without, Delivered::OnZero, &C0404Request::Start, &C0404Request::Keep},
    {kRecheck, "RECHECK", Send::Blank, Extra::Without, Delivered::OnZero, &C0404Request::Start,
     &C0404Request::Keep},
    {kCheckDup, "CHECK-DUP", Send::Blank, Extra::Without, Delivered::OnZero, &C0404Request::Start,
     &C0404Request::Keep},
}};

RequestResult& C0404Request::Execute(RequestResult& out, const std::string& library,
                                     const std::string& patronId, int operation) {
    return RunOperation(out, kOperations, operation, library, [&] {
        record_->patronId = patronId;
        // The plain check leaves the selection blank.
        if (operation != kCheck)
            record_->overrideList = selection_.Text();
    });
}

// patronFlag_ and selection_ are not touched here: only Keep writes the flag, and the selection
// has to outlive the call so that a later RECHECK can send it.
void C0404Request::Start() {
    itemsOnHold_ = false;
    loanItemsOnHold_ = false;
    replySelection_.Clear();
    items_.Clear();
}

void C0404Request::Keep() {
    const C0404Record& r = *record_;
    // Exactly "Y" counts as true; a blank or a lower-case "y" gives false.
    patronFlag_ = r.patronFlag == "Y";
    itemsOnHold_ = r.itemsOnHold == "Y";
    loanItemsOnHold_ = r.loanItemsOnHold == "Y";
    // The reply's selection stays apart from selection_ and is sent with a later call only if the
    // caller merges it.
    replySelection_ = OverrideSelection::Read(r.overrideList);
    items_.Take(r, kC0404Lines);
}

// C0439 ---------------------------------------------------------------------

const std::array<C0439Request::Row, 7> C0439Request::kOperations{{
    {kGet, "GET", Send::Blank, Extra::With, Delivered::OnZero, nullptr, &C0439Request::Keep},
    {kRenewG, "RENEW-G", Send::Blank, Extra::With, Delivered::OnZero, nullptr, &C0439Request::Keep},
    {kPut, "PUT", Send::AsLeft, Extra::With, Delivered::OnZero, &C0439Request::StartStore,
     &C0439Request::Keep},
    {kRenewP, "RENEW-P", Send::AsLeft, Extra::With, Delivered::OnZero, &C0439Request::StartStore,
     &C0439Request::Keep},
    {kDel, "DEL", Send::Blank, Extra::With, Delivered::OnZero, &C0439Request::StartDel,
     &C0439Request::KeepDel},
    {kDelConfirmed, "DEL", Send::Blank, Extra::With, Delivered::OnZero, &C0439Request::StartDelConfirmed,
     &C0439Request::KeepDel},
    {kDefault, "DEFAULT", Send::AsLeft, Extra::With, Delivered::OnZero, &C0439Request::StartDefault,
     &C0439Request::Keep},
}};

RequestResult& C0439Request::Execute(RequestResult& out, const std::string& library,
                                     const std::string& patronId, const std::string& subLibrary,
                                     int operation, bool force, const C0439Record* own) {
    return RunOperation(
        out, kOperations, operation, library,
        [&] {
            C0439Record& r = *record_;
            r.patronId = patronId;
            r.subLibrary = subLibrary;
            if (operation == kPut)
                r.forceFlag = YesNo(force);
            // The keys are held aside until Keep takes them over, so a call that fails leaves
            // patronId_ and subLibrary_ as they were.
            sentPatronId_ = patronId;
            sentSubLibrary_ = subLibrary;
        },
        own);
}

void C0439Request::StartStore() {
    // The record is sent as left, so a letter from an earlier call or reply must be overwritten.
    record_->modeLetter = " ";
}

void C0439Request::StartDefault() {
    record_->modeLetter = "Y";
}

// A DEL starts with no obstacle held, so that a failed or plain deletion never
// shows those of an earlier one.
void C0439Request::StartDel() {
    any_ = cash_ = loans_ = requests_ = false;
    record_->modeLetter = "N";
}

void C0439Request::StartDelConfirmed() {
    StartDel();
    // Must follow StartDel, which sets "N".
    record_->modeLetter = "Y";
}

void C0439Request::Keep() {
    patronId_ = sentPatronId_;
    subLibrary_ = sentSubLibrary_;
}

void C0439Request::KeepDel() {
    Keep();
    // The field that went out as "N" or "Y" is read again for the obstacle: "L" sets loans_ and
    // any_, and a letter other than C, L or H sets no flag.
    const std::string& letter = record_->modeLetter;
    cash_ = letter == "C";
    loans_ = letter == "L";
    requests_ = letter == "H";
    any_ = cash_ || loans_ || requests_;
}

void C0439Request::Reset() {
    // During a running request the reset does nothing and does not tell the caller.
    if (Busy())
        return;
    record_->Clear();
    patronId_.clear();
    subLibrary_.clear();
    any_ = cash_ = loans_ = requests_ = false;
}

}  // namespace vorla::pelvo
