#pragma once
// Item look-up services: the records linked to a record (C0102) and the
// administrative record of a record of another library (FindAdmDocument), an
// item by its barcode (C0105), the bibliographic text of a document (C0169),
// the process status of a scanned item (C0184) and web addresses (C1002).
#include <array>
#include <string>

#include "requests/OperationTable.h"
#include "requests/TextList.h"

namespace vorla::win {
class Window;
}

namespace vorla::requests {

// C0102 ---------------------------------------------------------------------

struct C0102Record : Record<C0102Record> {
    static constexpr std::string_view kServiceCode = "C0102";
    static constexpr int kWireLength = 52338;

    std::string recordLibrary;
    long documentNumber = 0;
    std::string confirmation, holdingsSelector;
    long secondNumber = 0;
    std::string confirmationNeeded;
    long entryCount = 0, position = 0;
    std::string entries;

    static constexpr auto Fields() {
        using R = C0102Record;
        return FieldList(
            Text("record library", 5, &R::recordLibrary), Number("document number", 9, &R::documentNumber),
            Text("confirmation", 1, &R::confirmation), Text("holdings selector", 50, &R::holdingsSelector),
            Number("second document number", 9, &R::secondNumber),
            Text("confirmation needed", 1, &R::confirmationNeeded), Number("entry count", 4, &R::entryCount),
            Number("position", 4, &R::position), Text("entries", 50000, &R::entries));
    }
};

class C0102Request : public OperationRequest<C0102Record, C0102Request>, public Singleton<C0102Request> {
  public:
    C0102Request();
    static constexpr CountedList<C0102Record> kLinked{
        .count = &C0102Record::entryCount, .text = &C0102Record::entries, .heading = true};

    RequestResult& Hol(RequestResult& out, const std::string& library, long documentNumber,
                       const std::string& recordLibrary, bool confirmed, const std::string& holdingsSelector,
                       long secondNumber) {
        return Execute(out, library, documentNumber, recordLibrary, false, confirmed, holdingsSelector,
                       secondNumber);
    }
    RequestResult& Adm(RequestResult& out, const std::string& library, long documentNumber,
                       const std::string& recordLibrary, bool confirmed, long secondNumber) {
        return Execute(out, library, documentNumber, recordLibrary, true, confirmed, {}, secondNumber);
    }
    // "ADM" in ADM mode (holdings selector blank), else "HOL". On status 0
    // the entries, the linked number, the confirmation question and the
    // position are replaced; otherwise the last ones stay.
    RequestResult& Execute(RequestResult& out, const std::string& library, long documentNumber,
                           const std::string& recordLibrary, bool admMode, bool confirmed,
                           const std::string& holdingsSelector, long secondNumber);

    // Heading and lines of the list.
    const KeptList& Entries() const { return entries_; }
    // The administrative record's document number carried in the ADM
    // answer's second entry; 0 with fewer than two entries or a broken one.
    long LinkedDocumentNumber() const { return linked_; }
    // True when the second entry's sub-entries did not lead to a whole number.
    bool LinkBroken() const { return linkBroken_; }
    bool ConfirmationNeeded() const { return confirmationNeeded_; }
    long Position() const { return position_; }

  private:
    static const std::array<Row, 2> kOperations;
    void KeepLinks();

    KeptList entries_;
    long linked_ = 0;
    bool linkBroken_ = false;
    bool confirmationNeeded_ = false;
    long position_ = 0;
};

// The administrative record of a record of another library: asks C0102 ADM,
// asks the user "BIBHasITMLink" when the server wants a confirmation and asks
// again confirmed. 1 with `admDocumentNumber` set, or 0 (the failure shown).
int FindAdmDocument(const win::Window* owner, const std::string& library, const std::string& recordLibrary,
                    long documentNumber, long& admDocumentNumber);

// C0105 ---------------------------------------------------------------------

struct C0105Record : Record<C0105Record> {
    static constexpr std::string_view kServiceCode = "C0105";
    static constexpr int kWireLength = 2305;

    std::string barcode;
    long documentNumber = 0, itemSequence = 0, shortLoanNumber = 0;

    static constexpr auto Fields() {
        using R = C0105Record;
        return FieldList(Text("barcode", 30, &R::barcode), Number("document number", 9, &R::documentNumber),
                         Number("item sequence", 6, &R::itemSequence),
                         Number("short-loan number", 5, &R::shortLoanNumber));
    }
};

class C0105Request : public RecordRequest<C0105Record>, public Singleton<C0105Request> {
  public:
    C0105Request();
    RequestResult& Execute(RequestResult& out, const std::string& library, const std::string& barcode);

    // The item key and short-loan number of the last successful call.
    long documentNumber = 0;
    long itemSequence = 0;
    long shortLoanNumber = 0;
};

// C0169 ---------------------------------------------------------------------

struct C0169Record : Record<C0169Record> {
    static constexpr std::string_view kServiceCode = "C0169";
    static constexpr int kWireLength = 52267;

    long documentNumber = 0, format = 0;
    std::string text;

    static constexpr auto Fields() {
        using R = C0169Record;
        return FieldList(Number("document number", 9, &R::documentNumber),
                         Number("format number", 3, &R::format), Text("text", 50000, &R::text));
    }
};

class C0169Request : public OperationRequest<C0169Record, C0169Request>, public Singleton<C0169Request> {
  public:
    C0169Request();
    static constexpr long kSimpleDisplay = -1;

    // "SIMPLE" for format -1, else "BIB".
    RequestResult& Execute(RequestResult& out, const std::string& library, long documentNumber, long format) {
        return Call(out, library, documentNumber, format, format == kSimpleDisplay ? 1 : 2);
    }
    // "SIMPLE-CRS" or "BIB-CRS".
    RequestResult& ExecuteCrs(RequestResult& out, const std::string& library, long documentNumber,
                              long format) {
        return Call(out, library, documentNumber, format, format == kSimpleDisplay ? 3 : 4);
    }
    // "SIMPLE" or "DOC".
    RequestResult& ExecuteDoc(RequestResult& out, const std::string& library, long documentNumber,
                              long format) {
        return Call(out, library, documentNumber, format, format == kSimpleDisplay ? 1 : 5);
    }
    // The text of the last successful call.
    const std::string& Text() const { return text_; }

  private:
    static const std::array<Row, 5> kOperations;
    RequestResult& Call(RequestResult& out, const std::string& library, long documentNumber, long format,
                        int row);
    void KeepText();

    std::string text_;
};

// C0184 ---------------------------------------------------------------------

struct C0184Record : Record<C0184Record> {
    static constexpr std::string_view kServiceCode = "C0184";
    static constexpr int kWireLength = 2333;

    long documentNumber = 0, itemSequence = 0;
    std::string barcode, processStatus, removed, processStatusText;

    static constexpr auto Fields() {
        using R = C0184Record;
        return FieldList(Number("document number", 9, &R::documentNumber),
                         Number("item sequence", 6, &R::itemSequence), Text("barcode", 30, &R::barcode),
                         Text("process status", 2, &R::processStatus), Text("removed", 1, &R::removed),
                         Text("process status text", 30, &R::processStatusText));
    }
};

// What C0184 answers about a scanned item.
struct ProcessStatusAnswer {
    std::string processStatus;  // the item's process status code
    std::string removed;        // "Y" when the server removed it
    std::string text;           // its description
};

class C0184Request : public RecordRequest<C0184Record>, public Singleton<C0184Request> {
  public:
    C0184Request();
    // Copies the reply's process status, removed flag and text to `answer`
    // after every call, a failed one included (then they are the request's
    // own blanks); callers use them on status 0 only.
    RequestResult& Execute(RequestResult& out, const std::string& library, long documentNumber,
                           long itemSequence, const std::string& barcode, ProcessStatusAnswer& answer);
    const ProcessStatusAnswer& Answer() const { return answer_; }

  private:
    ProcessStatusAnswer answer_;
};

// C1002 ---------------------------------------------------------------------

struct NameValue {
    std::string name, value;
    static constexpr auto Fields() {
        return FieldList(Text("name", 50, &NameValue::name), Text("value", 50, &NameValue::value));
    }
};

struct C1002Record : Record<C1002Record> {
    static constexpr std::string_view kServiceCode = "C1002";
    static constexpr int kWireLength = 4273;

    long documentNumber = 0, itemSequence = 0, number = 0;
    std::array<NameValue, 10> parameters;
    std::string replyText;

    static constexpr auto Fields() {
        using R = C1002Record;
        return FieldList(Number("document number", 9, &R::documentNumber),
                         Number("item sequence", 6, &R::itemSequence), Number("number", 3, &R::number),
                         Group("parameters", &R::parameters), Text("reply text", 1000, &R::replyText));
    }
};

// The three operations send the record as the previous reply left it: a field
// an operation does not set goes out with that reply's value.
class C1002Request : public OperationRequest<C1002Record, C1002Request>, public Singleton<C1002Request> {
  public:
    C1002Request();
    RequestResult& Put(RequestResult& out, const std::string& library, long documentNumber, long number);
    // The booking page of an item. The reply text is one argument for the
    // browser program, never part of a command line a shell reads.
    RequestResult& GetMatrix(RequestResult& out, const std::string& library, long documentNumber,
                             long itemSequence, bool exactItem);
    // The server's web address.
    RequestResult& GetWAddr(RequestResult& out, const std::string& library);
    // The reply text of the last successful call.
    const std::string& ReplyText() const { return replyText_; }

  private:
    static const std::array<Row, 3> kOperations;
    void KeepReply();

    std::string replyText_;
};

}  // namespace vorla::requests
