#pragma once
// Short loans at the return desk: C0417 lists the desk's and a patron's short
// loans and prints them, keeping the patron checks the staff confirmed; C0466
// lists an item's free short-loan slots; C0467 books a slot for a patron and
// fetches the patron's text for the dialog.
#include <string>

#include "pelvo/requests/PatronLoanRecords.h"
#include "requests/OperationTable.h"
#include "requests/TextList.h"

namespace vorla::pelvo {

using requests::CountedList;
using requests::KeptList;
using requests::OperationRequest;
using requests::RequestResult;
using requests::Singleton;

// The short-loan list and its printout. Every call blanks the record.
class C0417Request : public OperationRequest<C0417Record, C0417Request>, public Singleton<C0417Request> {
  public:
    enum Op { kInit = 1, kList, kPrint };

    RequestResult& Init(RequestResult& out, const std::string& library) {
        return Execute(out, library, kInit, {}, false, -1, nullptr);
    }
    // `position` -1 for the first page, else the last line shown.
    RequestResult& List(RequestResult& out, const std::string& library, const std::string& patronId,
                        bool currentOnly, long position) {
        return Execute(out, library, kList, patronId, currentOnly, position, nullptr);
    }
    RequestResult& Print(RequestResult& out, const std::string& library, const std::string& patronId,
                         bool currentOnly, const PrintoutParams& params) {
        return Execute(out, library, kPrint, patronId, currentOnly, -1, &params);
    }
    RequestResult& Execute(RequestResult& out, const std::string& library, int operation,
                           const std::string& patronId, bool currentOnly, long position,
                           const PrintoutParams* params);

    // The patron checks the staff confirmed: at most 40 numbers, never one twice.
    void ResetConfirmations() { selection_.Clear(); }
    void MergeConfirmations(std::string_view block) { selection_.Merge(block); }
    const OverrideSelection& Selection() const { return selection_; }

    // The dialog's patron; the last successful call's reply replaces it.
    std::string& PatronId() { return patronId_; }
    const std::string& PrintoutFile() const { return printoutFile_; }
    // Of the last INIT or LIST (emptied at every one): item 0 the list's format line.
    const KeptList& Items() const { return items_; }
    bool MoreFlag() const { return moreFlag_; }
    // The last answer lets the staff confirm the patron checks.
    bool Confirmable() const { return record_->overrideAllowed == "Y"; }

  private:
    static const std::array<Row, 3> kOperations;
    void StartList();
    void KeepList();
    void KeepPrint();

    OverrideSelection selection_;
    std::string patronId_;
    std::string printoutFile_;
    KeptList items_;
    bool moreFlag_ = false;
};

// An item's free short-loan slots: item 0 the format line, then one line a
// slot, each beginning with its 17-character key (slot 5, date 8, hour 4).
class C0466Request : public OperationRequest<C0466Record, C0466Request>, public Singleton<C0466Request> {
  public:
    RequestResult& Execute(RequestResult& out, const std::string& library, long documentNumber,
                           long itemSequence);

    const KeptList& Items() const { return items_; }

  private:
    static const std::array<Row, 1> kOperations;
    void Keep();

    KeptList items_;
};

// The key a slot line begins with; missing parts read as 0.
struct ShortLoanSlotKey {
    long slot = 0;
    long date = 0;
    long hour = 0;
    static constexpr int kTextLength = 17;
};
ShortLoanSlotKey ReadShortLoanSlotKey(std::string_view line);

// A short-loan booking (CREATE, with the server's checks to confirm) and the
// patron's text (GET). The check list comes from every server answer of
// CREATE, a count of 0 giving an empty list; never from a transport failure.
class C0467Request : public OperationRequest<C0467Record, C0467Request>, public Singleton<C0467Request> {
  public:
    enum Op { kCreate = 1, kGet };

    RequestResult& Create(RequestResult& out, const std::string& library, const std::string& patronId,
                          long slotNumber, long date, long hour, const std::string& confirmFlag);
    RequestResult& Get(RequestResult& out, const std::string& library, const std::string& patronId,
                       long kind);

    const std::string& PatronText() const { return patronText_; }
    const KeptList& Items() const { return items_; }
    bool Confirmable() const { return confirmable_; }

  private:
    static const std::array<Row, 2> kOperations;
    void KeepCreate();
    void KeepGet() { patronText_ = record_->patronText; }

    std::string patronText_;
    KeptList items_;
    bool confirmable_ = false;
};

}  // namespace vorla::pelvo
