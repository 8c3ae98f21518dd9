#pragma once
// The patron at the desk: C0463 fetches a patron by an identifier, C0404
// checks a patron before loans (holds waiting, the server's blocks, the
// duplicate check of a remotely registered patron) and C0439 reads, renews,
// updates and deletes a patron's registration at a sub-library.
#include <string>

#include "pelvo/requests/PatronRecords.h"
#include "requests/OperationTable.h"
#include "requests/TextList.h"

namespace vorla::pelvo {

using requests::CountedList;
using requests::KeptList;
using requests::OperationRequest;
using requests::RequestResult;
using requests::Singleton;

// Patron by identifier ("ID_ONLY", or no sub-function). The kept fields are
// emptied when a call starts and filled only by a successful reply.
class C0463Request : public OperationRequest<C0463Record, C0463Request>, public Singleton<C0463Request> {
  public:
    enum Op { kFull = 1, kIdOnly };

    RequestResult& Execute(RequestResult& out, const std::string& library, const std::string& identifier,
                           bool idOnly);

    const std::string& PatronText() const { return patronText_; }
    const std::string& PatronId() const { return patronId_; }
    const std::string& PatronName() const { return patronName_; }
    const std::string& PatronTitle() const { return patronTitle_; }
    const std::string& DisplayText() const { return displayText_; }
    const std::string& PictureFile() const { return pictureFile_; }
    const std::string& Email() const { return email_; }
    const std::string& PatronFlag() const { return patronFlag_; }

  private:
    static const std::array<Row, 2> kOperations;
    void Start();
    void Keep();

    std::string patronText_, patronId_, patronName_, patronTitle_, displayText_, pictureFile_, email_,
        patronFlag_;
};

// Patron checks. The plain check sends a blank selection; RECHECK and
// CHECK-DUP send the request's own, which grows by MergeSelection.
class C0404Request : public OperationRequest<C0404Record, C0404Request>, public Singleton<C0404Request> {
  public:
    enum Op { kCheck = 1, kRecheck, kCheckDup };

    RequestResult& Execute(RequestResult& out, const std::string& library, const std::string& patronId) {
        return Execute(out, library, patronId, kCheck);
    }
    RequestResult& Recheck(RequestResult& out, const std::string& library, const std::string& patronId) {
        return Execute(out, library, patronId, kRecheck);
    }
    RequestResult& CheckDup(RequestResult& out, const std::string& library, const std::string& patronId) {
        return Execute(out, library, patronId, kCheckDup);
    }
    RequestResult& Execute(RequestResult& out, const std::string& library, const std::string& patronId,
                           int operation);

    void MergeSelection(std::string_view selection) { selection_.Merge(selection); }
    void ClearSelection() { selection_.Clear(); }
    const OverrideSelection& Selection() const { return selection_; }

    // Of the last successful reply: the patron flag (kept through failures),
    // the two hold flags, the reply's selection and the messages.
    bool PatronFlag() const { return patronFlag_; }
    bool ItemsOnHold() const { return itemsOnHold_; }
    bool LoanItemsOnHold() const { return loanItemsOnHold_; }
    const OverrideSelection& ReplySelection() const { return replySelection_; }
    const KeptList& Items() const { return items_; }

  private:
    static const std::array<Row, 3> kOperations;
    void Start();
    void Keep();

    OverrideSelection selection_;
    OverrideSelection replySelection_;
    bool patronFlag_ = false;
    bool itemsOnHold_ = false;
    bool loanItemsOnHold_ = false;
    KeptList items_;
};

// A patron's registration at a sub-library. GET, RENEW-G and DEL blank the
// record; PUT, RENEW-P and DEFAULT send it as GET and the local record forms
// left it (or the form's own copy). Every reply's extra text reaches the caller.
class C0439Request : public OperationRequest<C0439Record, C0439Request>, public Singleton<C0439Request> {
  public:
    enum Op { kGet = 1, kRenewG, kPut, kRenewP, kDel, kDelConfirmed, kDefault };

    RequestResult& Get(RequestResult& out, const std::string& library, const std::string& patronId,
                       const std::string& subLibrary) {
        return Execute(out, library, patronId, subLibrary, kGet);
    }
    RequestResult& RenewG(RequestResult& out, const std::string& library, const std::string& patronId,
                          const std::string& subLibrary) {
        return Execute(out, library, patronId, subLibrary, kRenewG);
    }
    // Force 1 sends "Y" (the staff confirmed "ForceUpdateBorrower"), else "N".
    RequestResult& Put(RequestResult& out, const std::string& library, const std::string& patronId,
                       const std::string& subLibrary, int force, const C0439Record* own = nullptr) {
        return Execute(out, library, patronId, subLibrary, kPut, force == 1, own);
    }
    RequestResult& RenewP(RequestResult& out, const std::string& library, const std::string& patronId,
                          const std::string& subLibrary, const C0439Record* own = nullptr) {
        return Execute(out, library, patronId, subLibrary, kRenewP, false, own);
    }
    RequestResult& Del(RequestResult& out, const std::string& library, const std::string& patronId,
                       const std::string& subLibrary) {
        return Execute(out, library, patronId, subLibrary, kDel);
    }
    RequestResult& DelConfirmed(RequestResult& out, const std::string& library, const std::string& patronId,
                                const std::string& subLibrary) {
        return Execute(out, library, patronId, subLibrary, kDelConfirmed);
    }
    RequestResult& Default(RequestResult& out, const std::string& library, const std::string& patronId,
                           const std::string& subLibrary, const C0439Record* own = nullptr) {
        return Execute(out, library, patronId, subLibrary, kDefault, false, own);
    }
    RequestResult& Execute(RequestResult& out, const std::string& library, const std::string& patronId,
                           const std::string& subLibrary, int operation, bool force = false,
                           const C0439Record* own = nullptr);
    // Blanks the record and forgets the kept values and flags.
    void Reset();

    const std::string& PatronId() const { return patronId_; }
    const std::string& SubLibrary() const { return subLibrary_; }
    // What stands in the way of the last DEL (all cleared when a DEL starts).
    bool AnyObstacle() const { return any_; }
    bool CashObstacle() const { return cash_; }
    bool LoansObstacle() const { return loans_; }
    bool RequestsObstacle() const { return requests_; }

  private:
    static const std::array<Row, 7> kOperations;
    void StartDel();
    void StartDelConfirmed();
    void StartDefault();
    void StartStore();
    void Keep();
    void KeepDel();

    std::string patronId_, subLibrary_;
    std::string sentPatronId_, sentSubLibrary_;
    bool any_ = false, cash_ = false, loans_ = false, requests_ = false;
};

}  // namespace vorla::pelvo
