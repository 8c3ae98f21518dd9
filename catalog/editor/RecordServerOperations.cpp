// The record's operations on the library server: check, store, sort, fix,
// the cataloguing check, the read of a server record and its titles.
#include "catalog/editor/CatalogDocument.h"
#include "catalog/records/requests/CheckMessageRequest.h"
#include "catalog/records/requests/DocumentRequests.h"
#include "core/BusyIndicator.h"
#include "core/TextTable.h"

namespace vorla::catalog {

namespace {

// The runner lives in a function-local static, so it exists from the first call on, whichever
// source file makes it. Until one is set it is empty, and ServerOperation treats that as a refusal
// to store.
CatalogDocument::CheckErrorsRunner& ErrorsRunner() {
    static CatalogDocument::CheckErrorsRunner runner;
    return runner;
}

// A reply's record that has no lines would replace the record with nothing.
bool UsableBlock(const requests::DocumentBlock& block) {
    return block.fieldCount > 0 && block.totalLength > 0;
}

}  // namespace

void CatalogDocument::SetCheckErrorsRunner(CheckErrorsRunner runner) {
    ErrorsRunner() = std::move(runner);
}

// Sends the record with one of the operations and reads it back. Returns 0 on failure, 1 when the
// operation is done and the record taken back, and 2 when a store was held up by check errors and
// the user did not choose to store anyway.
int CatalogDocument::ServerOperation(int kind, const std::string& text) {
    // The range test relies on kCheckDocument being the first and kCheckCataloguing the last of
    // the operation constants.
    if (kind < kCheckDocument || kind > kCheckCataloguing)
        return 0;
    auto& request = C0203Request::Instance();
    // The request object is shared and keeps its values between calls, so the cursor line is reset
    // here and set again below just for the two operations that use it.
    request.cursorLine = 0;
    const bool trim = kind == kSend || kind == kSortDropEmpty || kind == kCheckCataloguing;
    long cursorLine = 0;
    if (BuildDocumentBlock(request.Block(), cursorLine, trim) != 1)
        return 0;
    if (kind == kCheckField || kind == kRunFix)
        request.cursorLine = cursorLine;
    // Copied before the call because the reply may overwrite the request's block. The checks read
    // this copy back, so the record keeps the content that was sent.
    const requests::DocumentBlock sent = request.Block();
    requests::RequestResult out;
    // A cataloguing check on an external base makes no server call; the record just passes through
    // the block and back.
    const bool call = !(kind == kCheckCataloguing && IsExternalBase());
    if (call) {
        BeginServerWait();
        switch (kind) {
            case kCheckDocument:
            case kCheckField:
                request.Check(out, db_);
                break;
            case kRunFix:
                request.Fix(out, db_, text);
                break;
            case kSend:
                request.Update(out, db_, true);
                break;
            case kSort:
            case kSortDropEmpty:
                request.Sort(out, db_);
                break;
            case kCheckCataloguing:
                request.CheckCat(out, db_);
                break;
        }
        EndServerWait();
        if (out.status != 0) {
            ShowRequestError(owner_, out, true);
            return 0;
        }
    }
    // Takes the record back: the reply's, or the one sent for the checks.
    auto takeBack = [&](const requests::DocumentBlock& block) {
        if (!UsableBlock(block)) {
            ShowMessage(owner_, "DocumentBlockDamaged", "");
            return false;
        }
        if (ReadDocumentBlock(block) != 1)
            return false;
        SaveLocal();
        // A record without a system number has no server titles to take over, and UpdateTitle
        // builds local ones for it.
        if (sysId_ != 0)
            SetTitles(request.Title1(), request.Title2());
        return true;
    };
    // The first update asked for checks. A negative answer, or no runner, leaves the record as it
    // was; 1 stores again with the checks off; any other answer takes the reply's record and
    // returns 2, on which Send fetches the messages.
    if (kind == kSend && request.ErrorCount() > 0) {
        const int answer = ErrorsRunner() ? ErrorsRunner()(owner_, db_) : -1;
        if (answer < 0)
            return 0;
        if (answer != 1) {
            takeBack(request.Block());
            return 2;
        }
        BeginServerWait();
        request.Update(out, db_, false);
        EndServerWait();
        if (out.status != 0) {
            ShowRequestError(owner_, out, true);
            return 0;
        }
        ShowServerMessage(owner_, out);
    }
    // A fix can move the record to another base. The base and its tables are switched before the
    // record is read back below.
    if (kind == kRunFix && !request.Base().empty()) {
        db_ = request.Base();
        LoadRemoteCatalogs(db_);
        LoadLibraryValues(db_);
    }
    const bool replyBlock = kind == kSend || kind == kSort || kind == kSortDropEmpty || kind == kRunFix;
    return takeBack(replyBlock ? request.Block() : sent) ? 1 : 0;
}

namespace {

// The messages of the check just made, into the record's own request.
bool FetchCheckMessages(const win::Window* owner, const std::string& db, C0209Request& messages) {
    // The key, error lines and texts come from the shared request that made the check, so this has
    // to run before another operation uses that request.
    const auto& check = C0203Request::Instance();
    requests::RequestResult out;
    BeginServerWait();
    messages.Execute(out, db, check.RecordKey(), check.ErrorLines(), check.ErrorText1(), check.ErrorText2());
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(owner, out, true);
        return false;
    }
    return true;
}

}  // namespace

// Returns 1 once the check itself went through, even if its messages could not be fetched;
// checkResults is set just when they were.
int CatalogDocument::CheckDocument() {
    const int column = cursorColumn, entry = cursorEntry;
    const int result = ServerOperation(kCheckDocument);
    cursorColumn = column;
    // Taking the record back may change the number of entries, so the saved cursor is fitted to
    // it: entry 12 of a record now holding 10 becomes 9, and an empty record gives 0.
    cursorEntry = std::min(entry, std::max(0, EntryCount() - 1));
    if (result != 1)
        return 0;
    if (FetchCheckMessages(owner_, db_, *check_))
        checkResults = true;
    return 1;
}

// Returns the number of errors, or -1 on failure. Unlike CheckDocument, a failed fetch of the
// messages counts as a failure here.
int CatalogDocument::CheckField() {
    const int column = cursorColumn, entry = cursorEntry;
    const int result = ServerOperation(kCheckField);
    cursorColumn = column;
    cursorEntry = std::min(entry, std::max(0, EntryCount() - 1));
    if (result != 1)
        return -1;
    if (!FetchCheckMessages(owner_, db_, *check_))
        return -1;
    checkResults = true;
    return C0203Request::Instance().ErrorCount();
}

// Passes on ServerOperation's result. Just 1 marks the record as sent; 2 keeps it unsent and loads
// the messages for display, and 0 leaves earlier check results in place.
int CatalogDocument::Send() {
    const int result = ServerOperation(kSend);
    if (result == 1) {
        ClearCheckResults();
        sent_ = true;
    } else if (result == 2 && FetchCheckMessages(owner_, db_, *check_)) {
        checkResults = true;
    }
    return result;
}

int CatalogDocument::Sort() {
    const int result = ServerOperation(kSort);
    if (result != 0)
        ClearCheckResults();
    return result;
}

int CatalogDocument::SortDropEmpty() {
    const int result = ServerOperation(kSortDropEmpty);
    if (result != 0)
        ClearCheckResults();
    return result;
}

int CatalogDocument::CheckCataloguing() {
    // An open copy of an outside record counts as current: nothing to ask.
    const bool external = IsExternalBase();
    if (ServerOperation(kCheckCataloguing) != 1)
        return -1;
    // For an external base no request went out, so Flag() would still hold an earlier record's
    // answer; external is tested first for that reason. The result is 1 for a raised flag, 0 for
    // none and -1 on failure.
    return !external && C0203Request::Instance().Flag() ? 1 : 0;
}

// Stores with the checks off and without asking the errors runner. The reply is then taken back in
// the same order as in ServerOperation: test the block, read it, save locally, set the titles.
int CatalogDocument::StoreWithoutCheck() {
    auto& request = C0203Request::Instance();
    long cursorLine = 0;
    if (BuildDocumentBlock(request.Block(), cursorLine, true) != 1)
        return 0;
    request.cursorLine = 0;
    requests::RequestResult out;
    BeginServerWait();
    request.Update(out, db_, false);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(owner_, out, true);
        return 0;
    }
    if (!UsableBlock(request.Block())) {
        ShowMessage(owner_, "DocumentBlockDamaged", "");
        return 0;
    }
    if (ReadDocumentBlock(request.Block()) != 1)
        return 0;
    SaveLocal();
    if (sysId_ != 0)
        SetTitles(request.Title1(), request.Title2());
    sent_ = true;
    ClearCheckResults();
    return 1;
}

int CatalogDocument::LoadFromServer(const std::string& db, long number) {
    auto& request = C0202Request::Instance();
    requests::RequestResult out;
    BeginServerWait();
    request.Opac(out, db, number, true);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(owner_, out, true);
        return 0;
    }
    // These three states are reported but do not stop the load; the lock is also kept in the
    // record's locked member further down.
    if (request.Locked())
        ShowMessage(owner_, "DocumentIsLocked", "");
    if (request.HighLevel())
        ShowMessage(owner_, "DocumentIsHighLevel", "");
    if (request.OwnDenied())
        ShowMessage(owner_, "DocumentIsOwnDenied", "");
    if (!UsableBlock(request.Block())) {
        ShowMessage(owner_, "DocumentBlockDamaged", "");
        return 0;
    }
    if (ReadDocumentBlock(request.Block()) != 1)
        return 0;
    locked = request.Locked();
    SetTitles(request.Title1(), request.Title2());
    // The base changes just after the block has been read, so a failed load leaves the document
    // with its former base and file name. The base code is cut to 23 characters.
    db_ = db.substr(0, 23);
    const std::string name = NewLocalName();
    if (!name.empty())
        fileName_ = name;
    LoadRemoteCatalogs(db_);
    LoadLibraryValues(db_);
    return 1;
}

void CatalogDocument::UpdateTitle() {
    if (sysId_ == 0) {
        SetLocalTitles();
        return;
    }
    // The block is rebuilt from the record as it stands, so the titles fetched reflect unsaved
    // edits too.
    auto& request = C0203Request::Instance();
    long cursorLine = 0;
    if (BuildDocumentBlock(request.Block(), cursorLine, false) != 1)
        return;
    request.cursorLine = 0;
    requests::RequestResult out;
    BeginServerWait();
    request.GetBar(out, db_);
    EndServerWait();
    // A refresh that fails keeps the titles, silently.
    if (out.status == 0)
        SetTitles(request.Title1(), request.Title2());
}

}  // namespace vorla::catalog
