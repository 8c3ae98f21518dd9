#pragma once
// The item side of the desk: C0461 finds an item by barcode, record key,
// document number or call number; C0406 gives the details of an item and of
// its request; C0402 creates, reads and deletes a document with its item
// (also for course reserve); C0460 gives the texts the navigation trees add
// to their node titles.
#include <filesystem>
#include <string>
#include <string_view>

#include "pelvo/requests/ItemRecords.h"
#include "pelvo/requests/PatronRecords.h"
#include "requests/OperationTable.h"
#include "requests/SavedRecord.h"
#include "requests/TextList.h"

namespace vorla::pelvo {

using requests::CountedList;
using requests::KeptList;
using requests::OperationRequest;
using requests::RequestResult;
using requests::Singleton;

// Item look-up. The kept item is emptied when a call starts and filled only
// by a successful reply, so a failed look-up leaves no item.
class C0461Request : public OperationRequest<C0461Record, C0461Request>, public Singleton<C0461Request> {
  public:
    enum Op { kByBarcode = 1, kCic, kByReckey, kByDocno, kByCallno };

    struct Inputs {
        std::string barcode{};
        long documentNumber = 0;
        long itemSequence = 0;
        std::string sortType{};
        std::string callNumber{};
    };

    // With `list` set, "CIC": the item and the list of its copies.
    RequestResult& ByBarcode(RequestResult& out, const std::string& library, const std::string& barcode,
                             bool list) {
        return Execute(out, library, list ? kCic : kByBarcode, {.barcode = barcode});
    }
    RequestResult& ByReckey(RequestResult& out, const std::string& library, long documentNumber,
                            long itemSequence) {
        return Execute(out, library, kByReckey,
                       {.documentNumber = documentNumber, .itemSequence = itemSequence});
    }
    RequestResult& ByDocno(RequestResult& out, const std::string& library, long documentNumber,
                           const std::string& sortType) {
        return Execute(out, library, kByDocno, {.documentNumber = documentNumber, .sortType = sortType});
    }
    RequestResult& ByCallno(RequestResult& out, const std::string& library, const std::string& callNumber) {
        return Execute(out, library, kByCallno, {.callNumber = callNumber});
    }
    RequestResult& Execute(RequestResult& out, const std::string& library, int operation,
                           const Inputs& inputs);

    long DocumentNumber() const { return documentNumber_; }
    long ItemSequence() const { return itemSequence_; }
    long ShortLoanNumber() const { return shortLoanNumber_; }
    bool OnLoan() const { return onLoan_; }  // the status letter is not "N"
    const std::string& LoanStatus() const { return loanStatus_; }
    const std::string& Barcode() const { return barcode_; }
    const std::string& ItemText1() const { return itemText1_; }
    const std::string& ItemText2() const { return itemText2_; }
    const std::string& DisplayText() const { return displayText_; }
    const std::string& ItemLibrary() const { return itemLibrary_; }  // the first library code
    // "CIC": the format line, then the copies (one more than the reply counts).
    const KeptList& Items() const { return items_; }

  private:
    static const std::array<Row, 5> kOperations;
    void Start();
    void Keep();
    void KeepList();

    long documentNumber_ = 0, itemSequence_ = 0, shortLoanNumber_ = 0;
    bool onLoan_ = false;
    std::string loanStatus_, barcode_, itemText1_, itemText2_, displayText_, itemLibrary_;
    KeptList items_;
};

// Details of an item and of its hold or booking request.
class C0406Request : public OperationRequest<C0406Record, C0406Request>, public Singleton<C0406Request> {
  public:
    RequestResult& Execute(RequestResult& out, const std::string& library, long documentNumber,
                           long itemSequence, long requestSequence);
    RequestResult& ExecuteByKeyText(RequestResult& out, const std::string& library,
                                    std::string_view keyText) {
        const RequestKey key = ReadRequestKey(keyText);
        return Execute(out, library, key.documentNumber, key.itemSequence, key.requestSequence);
    }

    const KeptList& Items() const { return items_; }

  private:
    static const std::array<Row, 1> kOperations;
    void Start() { items_.Clear(); }
    void Keep();

    KeptList items_;
};

// A document with its item. GET and GET-CRS blank the record; the store
// calls send it as the document and item dialog left it (or the dialog's own
// copy). The two reply numbers are taken from every server reply.
class C0402Request : public OperationRequest<C0402Record, C0402Request>, public Singleton<C0402Request> {
  public:
    enum Op { kGet = 1, kWrite, kDelete, kGetCrs, kWriteCrs, kDeleteCrs };

    RequestResult& Get(RequestResult& out, const std::string& library, const std::string& code) {
        return Execute(out, library, code, kGet);
    }
    RequestResult& Write(RequestResult& out, const std::string& library, const std::string& code,
                         const C0402Record* own = nullptr) {
        return Execute(out, library, code, kWrite, own);
    }
    RequestResult& Delete(RequestResult& out, const std::string& library, const std::string& code,
                          const C0402Record* own = nullptr) {
        return Execute(out, library, code, kDelete, own);
    }
    RequestResult& GetCrs(RequestResult& out, const std::string& library, const std::string& code) {
        return Execute(out, library, code, kGetCrs);
    }
    RequestResult& WriteCrs(RequestResult& out, const std::string& library, const std::string& code,
                            const C0402Record* own = nullptr) {
        return Execute(out, library, code, kWriteCrs, own);
    }
    RequestResult& DeleteCrs(RequestResult& out, const std::string& library, const std::string& code,
                             const C0402Record* own = nullptr) {
        return Execute(out, library, code, kDeleteCrs, own);
    }
    RequestResult& Execute(RequestResult& out, const std::string& library, const std::string& code,
                           int operation, const C0402Record* own = nullptr);

    // Takes the item defaults of a saved image (itemdef.dmp, crsdocdef.dmp)
    // into the record: sub-library, second and third codes, collection, call
    // number, the 200-character text and the process status. A file that is
    // not one image of this record is left alone and nothing is taken.
    requests::SavedRecordStatus TakeDefaults(const std::filesystem::path& file);
    // Saves the record as the defaults of the next item: the whole image with
    // the password masked, the server's texts and reply lines left out.
    requests::SavedRecordStatus SaveDefaults(const std::filesystem::path& file);

    long FirstNumber() const { return firstNumber_; }
    long DocumentNumber() const { return documentNumber_; }
    const KeptList& Items() const { return items_; }

  private:
    static const std::array<Row, 6> kOperations;
    void Keep();

    long firstNumber_ = 0, documentNumber_ = 0;
    KeptList items_;
};

// Node titles of the navigation trees; the trees read them from the record.
class C0460Request : public OperationRequest<C0460Record, C0460Request>, public Singleton<C0460Request> {
  public:
    enum Op { kBor = 1, kItem, kCourse };

    struct Inputs {
        std::string patronId{};
        long documentNumber = 0;
        long itemSequence = 0;
        bool option = false;
        std::string courseCode{};
        long courseNumber = 0;
    };

    RequestResult& Bor(RequestResult& out, const std::string& library, const std::string& patronId) {
        return Execute(out, library, kBor, {.patronId = patronId});
    }
    RequestResult& Item(RequestResult& out, const std::string& library, long documentNumber,
                        long itemSequence, bool option) {
        return Execute(out, library, kItem,
                       {.documentNumber = documentNumber, .itemSequence = itemSequence, .option = option});
    }
    RequestResult& Course(RequestResult& out, const std::string& library, const std::string& courseCode,
                          long courseNumber) {
        return Execute(out, library, kCourse, {.courseCode = courseCode, .courseNumber = courseNumber});
    }
    RequestResult& Execute(RequestResult& out, const std::string& library, int operation,
                           const Inputs& inputs);

  private:
    static const std::array<Row, 3> kOperations;
};

}  // namespace vorla::pelvo
