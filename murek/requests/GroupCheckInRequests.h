#pragma once
// Group check-in: the item sequences of a group's issues, a group's arrival
// cancelled, labels of arrived issues (C0306), and the group record itself
// with its sub-libraries, collections and the item fields each with an apply
// flag (C0307).
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "acquisitions/requests/SerialRequestShape.h"
#include "requests/OperationTable.h"
#include "requests/TextList.h"

namespace vorla::murek {

using requests::CountedList;
using requests::KeptList;
using requests::OperationRequest;
using requests::Record;
using requests::RequestResult;
using requests::Singleton;

struct C0306Record : Record<C0306Record> {
    static constexpr std::string_view kServiceCode = "C0306";
    static constexpr int kWireLength = 82501;
    static constexpr int kKeySlots = 5000;
    static constexpr int kMaxLines = 500;

    SerialPrintoutBlock printout;
    std::string groupKind;
    long documentNumber = 0;
    long itemSequence = 0;
    long lineCount = 0;
    long keyCount = 0;
    std::string lines;
    std::string seriesFlag;
    std::array<long, kKeySlots> keys{};

    static constexpr auto Fields() {
        using R = C0306Record;
        using namespace requests;
        return FieldList(Block("printout", &R::printout), Text("group kind", 20, &R::groupKind),
                         Number("document number", 9, &R::documentNumber),
                         Number("item sequence", 6, &R::itemSequence), Number("line count", 4, &R::lineCount),
                         Number("key count", 4, &R::keyCount), Text("lines", 50000, &R::lines),
                         Text("series flag", 1, &R::seriesFlag), Number("keys", 6, &R::keys));
    }
};

inline constexpr CountedList<C0306Record> kC0306Lines{
    .count = &C0306Record::lineCount, .text = &C0306Record::lines, .capacity = C0306Record::kMaxLines};

// Keys keeps the group's non-zero item sequences in their order at the front
// of its array: callers walk KeyCount() entries from the first, and a reply
// with empty slots between keys would otherwise give them sequence 0 and lose
// the last keys. Labels sends the first `keyCount` of them.
class C0306Request : public OperationRequest<C0306Record, C0306Request>, public Singleton<C0306Request> {
  public:
    enum Op { kKeys = 1, kLabels, kUnarrive, kArrive };
    using KeyArray = std::array<long, C0306Record::kKeySlots>;

    C0306Request();

    // Mode "" sends "KEYS", "U" "KEYS-U", "A" "KEYS-A"; any other mode an empty sub-function.
    RequestResult& Keys(RequestResult& out, const std::string& library, const std::string& groupKind,
                        long documentNumber, long itemSequence, std::string_view mode);
    // Refused unsent when `keyCount` is negative or more than the keys held.
    RequestResult& Labels(RequestResult& out, const std::string& library, const std::string& groupKind,
                          long documentNumber, long itemSequence, const PrintoutParams& printout,
                          long keyCount);
    RequestResult& Unarrive(RequestResult& out, const std::string& library, const std::string& groupKind,
                            long documentNumber, long itemSequence, bool series) {
        return Execute(out, library, kUnarrive, groupKind, documentNumber, itemSequence, nullptr, series);
    }
    RequestResult& Arrive(RequestResult& out, const std::string& library, const std::string& groupKind,
                          long documentNumber, long itemSequence, const PrintoutParams& printout,
                          bool series) {
        return Execute(out, library, kArrive, groupKind, documentNumber, itemSequence, &printout, series);
    }

    const KeyArray& KeyList() const { return keys_; }
    long KeyCount() const { return keyCount_; }
    // The printout file the last Keys reply named (the group's arrival list).
    const std::string& KeysFileName() const { return keysFile_.Name(); }
    // The label file of the last Labels answered with 0 or 99.
    const std::string& LabelFileName() const { return labelFile_.Name(); }
    const KeptList& Lines() const { return lines_; }

  private:
    static const std::array<Row, 4> kOperations;
    RequestResult& Execute(RequestResult& out, const std::string& library, int operation,
                           const std::string& groupKind, long documentNumber, long itemSequence,
                           const PrintoutParams* printout, bool series, long keyCount = 0);
    void KeepKeys();
    void KeepLabelFile();
    void KeepLines();

    KeyArray keys_{};
    long keyCount_ = 0;
    KeptPrintFile keysFile_;
    KeptPrintFile labelFile_;
    KeptList lines_;
};

// One item field of the group and its apply flag ("Y": set it on the group's issues).
struct GroupLevelValue {
    std::string value;
    std::string apply;
    static constexpr auto Fields() {
        using namespace requests;
        return FieldList(Text("value", 20, &GroupLevelValue::value),
                         Text("apply", 1, &GroupLevelValue::apply));
    }
};

struct C0307Record : Record<C0307Record> {
    static constexpr std::string_view kServiceCode = "C0307";
    static constexpr int kWireLength = 55044;
    static constexpr int kCodeListWidth = 1000;
    static constexpr int kMaxLines = 500;

    std::string groupKind;
    long documentNumber = 0;
    long itemSequence = 0;
    long lineCount = 0;
    std::string lines;
    std::string deleteFlag;
    std::string subLibraries;  // codes, each followed by one blank
    std::string collections;
    std::string reserved1;
    std::string reserved2;
    std::string text;
    std::string textApply;
    std::array<GroupLevelValue, 13> levels;  // enumeration A-H, chronology I-M
    std::string suppIndex;
    std::string suppIndexApply;
    long issueDate = 0;
    std::string issueDateApply;
    std::string pages;
    std::string pagesApply;
    std::string note;
    std::string noteApply;
    long holdingsLink = 0;
    std::string holdingsLinkApply;
    std::string code85X;
    long link85X = 0;
    std::string link85XApply;  // for the code and the link
    std::string itemStatus;
    std::string itemStatusApply;
    std::string processStatus;
    std::string processStatusApply;
    std::string gapIndicator;
    std::string gapIndicatorApply;
    std::string reserved3;
    std::string reserved4;

    static constexpr auto Fields() {
        using R = C0307Record;
        using namespace requests;
        return FieldList(
            Text("group kind", 20, &R::groupKind), Number("document number", 9, &R::documentNumber),
            Number("item sequence", 6, &R::itemSequence), Number("line count", 4, &R::lineCount),
            Text("lines", 50000, &R::lines), Text("delete flag", 1, &R::deleteFlag),
            Text("sub-libraries", kCodeListWidth, &R::subLibraries),
            Text("collections", kCodeListWidth, &R::collections), Text("reserved 1", 1, &R::reserved1),
            Text("reserved 2", 1, &R::reserved2), Text("text", 200, &R::text),
            Text("text apply", 1, &R::textApply), Group("levels", &R::levels),
            Text("supplementary index", 30, &R::suppIndex),
            Text("supplementary index apply", 1, &R::suppIndexApply), Number("issue date", 8, &R::issueDate),
            Text("issue date apply", 1, &R::issueDateApply), Text("pages", 100, &R::pages),
            Text("pages apply", 1, &R::pagesApply), Text("note", 100, &R::note),
            Text("note apply", 1, &R::noteApply), Number("holdings link", 9, &R::holdingsLink),
            Text("holdings link apply", 1, &R::holdingsLinkApply), Text("85X code", 1, &R::code85X),
            Number("85X link", 9, &R::link85X), Text("85X apply", 1, &R::link85XApply),
            Text("item status", 2, &R::itemStatus), Text("item status apply", 1, &R::itemStatusApply),
            Text("process status", 2, &R::processStatus),
            Text("process status apply", 1, &R::processStatusApply),
            Text("gap indicator", 1, &R::gapIndicator), Text("gap indicator apply", 1, &R::gapIndicatorApply),
            Text("reserved 3", 1, &R::reserved3), Text("reserved 4", 1, &R::reserved4));
    }
};

inline constexpr CountedList<C0307Record> kC0307Lines{
    .count = &C0307Record::lineCount, .text = &C0307Record::lines, .capacity = C0307Record::kMaxLines};

// GET, DELETE and CHK-DELETE blank the record; NEW, REPLACE and DUPLICATE
// send it as the form left it (or the caller's own copy). A code list longer
// than its 1000 characters is refused unsent: cut, its last code would name another.
class C0307Request : public OperationRequest<C0307Record, C0307Request>, public Singleton<C0307Request> {
  public:
    enum Op { kGet = 1, kNew, kReplace, kDelete, kChkDelete, kDuplicate };

    C0307Request();

    RequestResult& Execute(RequestResult& out, const std::string& library, const std::string& groupKind,
                           long documentNumber, long itemSequence, int operation,
                           const C0307Record* own = nullptr);
    RequestResult& Get(RequestResult& out, const std::string& library, const std::string& groupKind,
                       long documentNumber, long itemSequence) {
        return Execute(out, library, groupKind, documentNumber, itemSequence, kGet);
    }
    RequestResult& New(RequestResult& out, const std::string& library, const std::string& groupKind,
                       long documentNumber, long itemSequence, const C0307Record* own = nullptr) {
        return Execute(out, library, groupKind, documentNumber, itemSequence, kNew, own);
    }
    RequestResult& Replace(RequestResult& out, const std::string& library, const std::string& groupKind,
                           long documentNumber, long itemSequence, const C0307Record* own = nullptr) {
        return Execute(out, library, groupKind, documentNumber, itemSequence, kReplace, own);
    }
    RequestResult& ChkDelete(RequestResult& out, const std::string& library, const std::string& groupKind,
                             long documentNumber, long itemSequence) {
        return Execute(out, library, groupKind, documentNumber, itemSequence, kChkDelete);
    }
    RequestResult& Duplicate(RequestResult& out, const std::string& library, const std::string& groupKind,
                             long documentNumber, long itemSequence, const C0307Record* own = nullptr) {
        return Execute(out, library, groupKind, documentNumber, itemSequence, kDuplicate, own);
    }
    // Empties the lines first, so a failed delete leaves none.
    RequestResult& Delete(RequestResult& out, const std::string& library, const std::string& groupKind,
                          long documentNumber, long itemSequence, bool flag);

    const KeptList& Lines() const { return lines_; }

  private:
    static const std::array<Row, 6> kOperations;
    void ClearLines() { lines_.Clear(); }
    void KeepLines() { lines_.Take(*record_, kC0307Lines); }

    KeptList lines_;
};

}  // namespace vorla::murek
