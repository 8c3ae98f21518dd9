#pragma once
// Holds, requests and their letters: C0419 creates holds and recalls, C0420
// photocopy requests, C0421 reads, changes and deletes one hold or title
// request, C0454 lists the holds of an item for deletion, C0427 deletes holds
// in bulk, C0429 prints hold letters and slips and C0448 the patron's letter
// when a booking, hold or title request is deleted.
#include <string>
#include <string_view>

#include "circulation/HoldRecords.h"
#include "requests/OperationTable.h"
#include "requests/TextList.h"

namespace vorla::pelvo {

using requests::CountedList;
using requests::KeptList;
using requests::OperationRequest;
using requests::RequestResult;
using requests::Singleton;

// Hold requests and recalls. GET blanks the record; the others send it as GET
// and the hold form left it. Replies with status 0 or 20 deliver: the patron
// id and the lists each call takes (GET, PUT and PUT-CRS both, the recall
// pair the second).
class C0419Request : public OperationRequest<C0419Record, C0419Request>, public Singleton<C0419Request> {
  public:
    enum Op { kGet = 1, kPut, kGetRecall, kPutRecall, kPutCrs };

    struct Inputs {
        std::string patronId{};
        long documentNumber = 0;
        long itemSequence = 0;
        bool option = false;
        long requestSequence = 0;
        std::string recallCode{};
        const PrintoutParams* printout = nullptr;
    };

    // `option`: the title-request flag.
    RequestResult& Get(RequestResult& out, const std::string& library, const std::string& patronId,
                       long documentNumber, long itemSequence, bool option) {
        return Execute(out, library, kGet, {patronId, documentNumber, itemSequence, option});
    }
    // `option`: the override flag ("Y" once the staff confirmed the checks).
    RequestResult& Put(RequestResult& out, const std::string& library, const std::string& patronId,
                       long documentNumber, long itemSequence, bool option,
                       const C0419Record* own = nullptr) {
        return Execute(out, library, kPut, {patronId, documentNumber, itemSequence, option}, own);
    }
    RequestResult& GetRecall(RequestResult& out, const std::string& library, long documentNumber,
                             long itemSequence, const std::string& recallCode) {
        return Execute(out, library, kGetRecall, {{}, documentNumber, itemSequence, false, 0, recallCode});
    }
    RequestResult& PutRecall(RequestResult& out, const std::string& library, const std::string& patronId,
                             long documentNumber, long itemSequence, long requestSequence,
                             const PrintoutParams& params) {
        return Execute(out, library, kPutRecall,
                       {patronId, documentNumber, itemSequence, false, requestSequence, {}, &params});
    }
    RequestResult& PutCrs(RequestResult& out, const std::string& library, const std::string& patronId,
                          long documentNumber, long itemSequence, bool option,
                          const C0419Record* own = nullptr) {
        return Execute(out, library, kPutCrs, {patronId, documentNumber, itemSequence, option}, own);
    }
    RequestResult& Execute(RequestResult& out, const std::string& library, int operation,
                           const Inputs& inputs, const C0419Record* own = nullptr);

    const std::string& PatronId() const { return patronId_; }
    const KeptList& FirstLines() const { return firstLines_; }
    const KeptList& SecondLines() const { return secondLines_; }
    // A status-20 reply of GET, PUT or PUT-CRS answered "Y": the checks may be confirmed.
    bool Answer() const { return answer_; }

  private:
    static const std::array<Row, 5> kOperations;
    void StartGet();
    void KeepBoth();
    void KeepRecall();
    void KeepPutRecall();
    void KeepCommon();

    std::string patronId_;
    KeptList firstLines_;
    KeptList secondLines_;
    bool answer_ = false;
};

// Photocopy requests of an item: GET blanks and proposes, PUT sends the
// record as GET and the photocopy dialog left it.
class C0420Request : public OperationRequest<C0420Record, C0420Request>, public Singleton<C0420Request> {
  public:
    enum Op { kGet = 1, kPut };

    RequestResult& Get(RequestResult& out, const std::string& library, const std::string& patronId,
                       long documentNumber, long itemSequence) {
        return Execute(out, library, kGet, patronId, documentNumber, itemSequence);
    }
    RequestResult& Put(RequestResult& out, const std::string& library, const std::string& patronId,
                       long documentNumber, long itemSequence, const C0420Record* own = nullptr) {
        return Execute(out, library, kPut, patronId, documentNumber, itemSequence, own);
    }
    RequestResult& Execute(RequestResult& out, const std::string& library, int operation,
                           const std::string& patronId, long documentNumber, long itemSequence,
                           const C0420Record* own = nullptr);

    // Of the last GET answered with status 0 or 20.
    const std::string& PatronId() const { return patronId_; }
    const KeptList& Items() const { return items_; }

  private:
    static const std::array<Row, 2> kOperations;
    void Keep();

    std::string patronId_;
    KeptList items_;
};

// One hold or title request.
class C0421Request : public OperationRequest<C0421Record, C0421Request>, public Singleton<C0421Request> {
  public:
    enum Op { kGet = 1, kReplace, kDelete };
    static constexpr int kKindA = 2;  // the request kind every deletion of the desk passes

    RequestResult& Get(RequestResult& out, const std::string& library, long documentNumber, long itemSequence,
                       long requestSequence) {
        return Execute(out, library, kGet, {documentNumber, itemSequence, requestSequence});
    }
    RequestResult& GetByKeyText(RequestResult& out, const std::string& library, std::string_view keyText) {
        const RequestKey key = ReadRequestKey(keyText);
        return Get(out, library, key.documentNumber, key.itemSequence, key.requestSequence);
    }
    RequestResult& Replace(RequestResult& out, const std::string& library, long documentNumber,
                           long itemSequence, long requestSequence, const C0421Record* own = nullptr) {
        return Execute(out, library, kReplace, {documentNumber, itemSequence, requestSequence}, {}, own);
    }
    // Request kind "A" when `kind` is 2, else "S".
    RequestResult& Delete(RequestResult& out, const std::string& library, int kind, long documentNumber,
                          long itemSequence, long requestSequence, bool deletionFlag,
                          const std::string& note) {
        return Execute(out, library, kDelete, {documentNumber, itemSequence, requestSequence},
                       Deletion{kind == kKindA ? "A" : "S", YesNo(deletionFlag), note});
    }
    RequestResult& DeleteByKeyText(RequestResult& out, const std::string& library, int kind,
                                   std::string_view keyText) {
        const RequestKey key = ReadRequestKey(keyText);
        return Delete(out, library, kind, key.documentNumber, key.itemSequence, key.requestSequence, false,
                      {});
    }

    struct Deletion {
        std::string kind;
        std::string flag;
        std::string note;
    };
    RequestResult& Execute(RequestResult& out, const std::string& library, int operation,
                           const RequestKey& key, const Deletion& deletion = {},
                           const C0421Record* own = nullptr);

    // The reply's key of the last successful call (Get clears it first).
    const RequestKey& Key() const { return key_; }

  private:
    static const std::array<Row, 3> kOperations;
    void ClearKey() { key_ = {}; }
    void Keep();

    RequestKey key_;
};

// Holds of an item for the delete-hold utility: two lists in one field.
class C0454Request : public OperationRequest<C0454Record, C0454Request>, public Singleton<C0454Request> {
  public:
    RequestResult& Execute(RequestResult& out, const std::string& library, long documentNumber,
                           long itemSequence);

    long DocumentNumber() const { return documentNumber_; }
    long ItemSequence() const { return itemSequence_; }
    long RequestSequence() const { return requestSequence_; }
    const std::string& Text() const { return text_; }
    const KeptList& FirstLines() const { return firstLines_; }
    const KeptList& SecondLines() const { return secondLines_; }

  private:
    static const std::array<Row, 1> kOperations;
    void Keep();

    ItemKey sent_;
    long documentNumber_ = 0, itemSequence_ = 0, requestSequence_ = 0;
    std::string text_;
    KeptList firstLines_;
    KeptList secondLines_;
};

// Bulk deletion of holds: the dialog writes dates, kinds and codes into
// GetRecord(); the call sends the record as written.
class C0427Request : public OperationRequest<C0427Record, C0427Request>, public Singleton<C0427Request> {
  public:
    RequestResult& Execute(RequestResult& out, const std::string& library);

    long FirstCount() const { return firstCount_; }
    long SecondCount() const { return secondCount_; }

  private:
    static const std::array<Row, 1> kOperations;
    void Keep();

    long firstCount_ = 0, secondCount_ = 0;
};

// Hold letters and slips ("LETTER", "PRINT", "RR-PRINT", "RETURN"). A reply
// with status 20 carries the failed checks; the call is then repeated with
// confirm set.
class C0429Request : public OperationRequest<C0429Record, C0429Request>, public Singleton<C0429Request> {
  public:
    struct Inputs {
        std::string codeText{};
        RequestKey key{};
        std::string text{};
        bool confirm = false;
        char codeCharacter = ' ';
        const PrintoutParams* printout = nullptr;
    };

    RequestResult& Execute(RequestResult& out, const std::string& library, const std::string& codeText,
                           long documentNumber, long itemSequence, long requestSequence,
                           const std::string& text, bool confirm, char codeCharacter,
                           const PrintoutParams& params, const std::string& subFunction) {
        return Execute(out, library, subFunction,
                       {codeText,
                        {documentNumber, itemSequence, requestSequence},
                        text,
                        confirm,
                        codeCharacter,
                        &params});
    }
    // The library code goes out also as the code text.
    RequestResult& PrintLetter(RequestResult& out, const std::string& library, long documentNumber,
                               long itemSequence, long requestSequence, const std::string& text, bool confirm,
                               char codeCharacter, const PrintoutParams& params,
                               const std::string& subFunction) {
        return Execute(out, library, library, documentNumber, itemSequence, requestSequence, text, confirm,
                       codeCharacter, params, subFunction);
    }
    RequestResult& Execute(RequestResult& out, const std::string& library, const std::string& subFunction,
                           const Inputs& inputs);

    // Of the last call with status 0 (emptied at every call).
    const std::string& PrintoutFile() const { return printoutFile_; }
    const RequestKey& Key() const { return key_; }
    // Of the last call with status 0 or 20.
    const KeptList& Items() const { return items_; }
    bool MoreFlag() const { return moreFlag_; }

  private:
    static const std::array<Row, 1> kOperations;
    void Start();
    void Keep();

    std::string printoutFile_;
    RequestKey key_, sent_;
    KeptList items_;
    bool moreFlag_ = false;
};

// The patron's letter on the deletion of a booking, hold or title request.
class C0448Request : public OperationRequest<C0448Record, C0448Request>, public Singleton<C0448Request> {
  public:
    enum Op { kBooking = 1, kHold, kTitle };

    RequestResult& PrintBookingLetter(RequestResult& out, const std::string& library, long documentNumber,
                                      long itemSequence, long requestSequence, const std::string& note,
                                      const PrintoutParams& params) {
        return Execute(out, library, kBooking, {}, {documentNumber, itemSequence, requestSequence}, note,
                       params);
    }
    RequestResult& PrintHoldLetter(RequestResult& out, const std::string& library, long documentNumber,
                                   long itemSequence, long requestSequence, const std::string& note,
                                   const PrintoutParams& params) {
        return Execute(out, library, kHold, {}, {documentNumber, itemSequence, requestSequence}, note,
                       params);
    }
    RequestResult& PrintTitleRequestLetter(RequestResult& out, const std::string& library,
                                           long documentNumber, long itemSequence, long requestSequence,
                                           const std::string& note, const PrintoutParams& params) {
        return Execute(out, library, kTitle, {}, {documentNumber, itemSequence, requestSequence}, note,
                       params);
    }
    RequestResult& PrintHoldLetterByText(RequestResult& out, const std::string& library,
                                         const std::string& patronId, const std::string& note,
                                         const PrintoutParams& params) {
        return Execute(out, library, kHold, patronId, {}, note, params);
    }
    RequestResult& Execute(RequestResult& out, const std::string& library, int operation,
                           const std::string& patronId, const RequestKey& key, const std::string& note,
                           const PrintoutParams& params);

    const std::string& PrintoutFile() const { return printoutFile_; }

  private:
    static const std::array<Row, 3> kOperations;
    void Keep() { printoutFile_ = record_->printout.file; }

    std::string printoutFile_;
};

}  // namespace vorla::pelvo
