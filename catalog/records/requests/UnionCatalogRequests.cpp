/*
 * Fills the records of four catalog requests, keeps the replies of two of them, and checks the
 * layout of a similar-records answer. C0214 serves nine operations from one table; its block_ is
 * both what two of the replace operations send and where KeepDocument puts a returned document.
 * C0224 and C0225 take their sub-function from the caller by way of a copied row. C0225 sends the
 * texts gathered by earlier AddText calls, and CheckSimilarRecords works on text bounded by the
 * width of C0224's answer field.
 */
#include "catalog/records/requests/UnionCatalogRequests.h"

#include <algorithm>

namespace vorla::catalog {

using requests::kStatusValueDoesNotFit;

// C0213 ---------------------------------------------------------------------

C0213Request::C0213Request() = default;

const std::array<C0213Request::Row, 1> C0213Request::kOperations{{
    {0, "", Send::Blank},
}};

RequestResult& C0213Request::Execute(RequestResult& out, const std::string& library,
                                     const std::string& procedure, const std::string& serverFile) {
    return RunCatalog(out, kOperations, 0, library, [&] {
        record_->procedure = procedure;
        record_->serverFile = serverFile;
    });
}

// C0214 ---------------------------------------------------------------------

C0214Request::C0214Request() = default;

// Rows with the same sub-function differ in the method that keeps the reply: KeepConverted takes a
// text, KeepDocument a document block. The request kind set in Execute tells them apart in the
// record sent.
const std::array<C0214Request::Row, 9> C0214Request::kOperations{{
    {kDelete, "DELETE", Send::Blank, Extra::Without, Delivered::OnZero, nullptr, &C0214Request::KeepDocument},
    {kInsert, "INSERT", Send::Blank, Extra::Without, Delivered::OnZero, nullptr,
     &C0214Request::KeepConverted},
    {kInsert2, "INSERT", Send::Blank, Extra::Without, Delivered::OnZero, nullptr,
     &C0214Request::KeepDocument},
    {kInsert3, "INSERT", Send::Blank, Extra::Without, Delivered::OnZero, nullptr,
     &C0214Request::KeepDocument},
    {kReplace, "REPLACE", Send::Blank, Extra::Without, Delivered::OnZero, nullptr,
     &C0214Request::KeepConverted},
    {kReplace2, "REPLACE", Send::Blank, Extra::Without, Delivered::OnZero, nullptr,
     &C0214Request::KeepDocument},
    {kReplace3, "REPLACE", Send::Blank, Extra::Without, Delivered::OnZero, nullptr,
     &C0214Request::KeepDocument},
    {kReplace4, "REPLACE", Send::Blank, Extra::Without, Delivered::OnZero, nullptr,
     &C0214Request::KeepConverted},
    {kReplace5, "REPLACE", Send::Blank, Extra::Without, Delivered::OnZero, nullptr,
     &C0214Request::KeepDocument},
}};

RequestResult& C0214Request::Execute(RequestResult& out, const std::string& library, int operation,
                                     const std::string& remoteKey, long documentNumber,
                                     const std::string& recordText, int kind) {
    // The kind each operation sends; Replace3 sends the caller's.
    static constexpr std::array<int, 10> kKinds{0, 0, 1, 2, 3, 1, 2, 0, 1, 2};
    // Must come first: the operation later indexes kKinds directly. The test relies on kDelete
    // being the lowest number and kReplace5 the highest.
    if (operation < kDelete || operation > kReplace5)
        return SetResult(out, kStatusValueDoesNotFit, 0, {}, "operation");
    // Only kReplace3 takes its kind from the caller, and 3, 4 and 5 are accepted; for other
    // operations the argument is ignored.
    if (operation == kReplace3 && (kind < 3 || kind > 5))
        return RefuseMisfit(out, "request kind");
    const bool sendsBlock = operation == kReplace4 || operation == kReplace5;
    // The block comes from block_, not from an argument, so its size is tested here before the
    // record is touched. An oversized block is refused, whereas an overlong record text is cut
    // further down.
    if (sendsBlock && !block_.FitsField(kBlockTextWidth))
        return RefuseMisfit(out, "document block");
    const bool sendsText = operation == kInsert3 || operation == kReplace3;
    return RunCatalog(out, kOperations, operation, library, [&] {
        C0214Record& r = *record_;
        r.remoteKey = remoteKey;
        r.documentNumber = documentNumber;
        r.requestKind = operation == kReplace3 ? kind : kKinds[static_cast<std::size_t>(operation)];
        // Cut at a character boundary, so a multibyte character is not split at the end of the
        // field.
        if (sendsText)
            r.recordText = CutToWholeCharacter(recordText, C0214Record::kRecordTextWidth);
        if (sendsBlock)
            PutBlock(r, block_);
    });
}

// Leaves block_ and blockCut_ alone, so a document kept earlier is still there afterwards.
void C0214Request::KeepConverted() {
    const C0214Record& r = *record_;
    convertedText_ = r.recordText;
    // An empty flag is kept as a space, so the member holds a printable character either way.
    convertedFlag_ = r.convertedFlag.empty() ? ' ' : r.convertedFlag[0];
}

void C0214Request::KeepDocument() {
    const C0214Record& r = *record_;
    // Overwrites block_, which a later kReplace4 or kReplace5 would then send. TakeBlock returning
    // false is remembered as a cut block.
    blockCut_ = !TakeBlock(r, block_);
    convertedFlag_ = r.convertedFlag.empty() ? ' ' : r.convertedFlag[0];
}

// C0224 ---------------------------------------------------------------------

C0224Request::C0224Request() = default;

const std::array<C0224Request::Row, 1> C0224Request::kOperations{{
    {0, "", Send::Blank, Extra::Without, Delivered::OnZero, nullptr, &C0224Request::Keep},
}};

RequestResult& C0224Request::Execute(RequestResult& out, const std::string& library,
                                     const std::string& remoteKey, long documentNumber,
                                     const std::string& subFunction) {
    // The table is const and shared by all calls, so the sub-function goes into a local copy of
    // its row.
    Row row = kOperations[0];
    row.subFunction = subFunction;
    return RunCatalogRow(out, row, library, [&] {
        record_->remoteKey = remoteKey;
        record_->documentNumber = documentNumber;
    });
}

void C0224Request::Keep() {
    answer_ = record_->answer;
}

// Sorts an answer into three outcomes. Without the prefix it is valid and no list; with the prefix
// it is a list, valid only if every announced section is found in order with enough text. A list
// that fails a check comes back with isList set and valid false.
SimilarRecords CheckSimilarRecords(std::string_view answer) {
    static constexpr std::string_view kPrefix = "SIMILAR_RECORDS";
    SimilarRecords result;
    // Sections are sought only within what the reply field can hold.
    answer = answer.substr(0, std::min<std::size_t>(answer.size(), C0224Record::kAnswerWidth));
    if (answer.substr(0, kPrefix.size()) != kPrefix) {
        result.valid = true;
        return result;
    }
    result.isList = true;
    if (answer.size() < 20)
        return result;
    // The count from the seventeenth character, bounded: no more sections can
    // stand in the field than it has room for.
    long count = 0;
    std::size_t at = 16;
    // The prefix fills positions 0 to 14, position 15 is skipped unread, and digits are taken from
    // 16 on. Six at most are read, so count cannot exceed 999999 or overflow: "SIMILAR_RECORDS 12"
    // followed by a line break gives 12.
    while (at < answer.size() && at < 16 + 6 && answer[at] >= '0' && answer[at] <= '9')
        count = count * 10 + (answer[at++] - '0');
    if (at == 16 || count <= 0)
        return result;
    // Set before the sections are checked, so an invalid list can still carry the announced count.
    result.count = count;
    // The closing line break belongs to the heading; without it "RECORD #1" would also match the
    // start of "RECORD #10".
    const auto heading = [](long i) { return "RECORD #" + std::to_string(i) + "\n"; };
    std::size_t from = 0;
    for (long i = 1; i <= count; ++i) {
        const std::string head = heading(i);
        const std::size_t found = answer.find(head, from);
        if (found == std::string_view::npos)
            return result;
        const std::size_t body = found + head.size();
        // A section ends where the next heading starts, the last one at the end of the answer.
        // With a count of 2, section 1 needs "RECORD #2" after it.
        std::size_t next = i < count ? answer.find(heading(i + 1), body) : answer.size();
        if (next == std::string_view::npos)
            return result;
        // A body needs at least five characters; one of four or fewer makes the whole list
        // invalid.
        if (next - body <= 4)
            return result;
        from = body;
    }
    // One heading more than announced also fails the list: a count of 2 with a "RECORD #3" line
    // after the second heading.
    if (answer.find(heading(count + 1), from) != std::string_view::npos)
        return result;
    result.valid = true;
    return result;
}

// C0225 ---------------------------------------------------------------------

C0225Request::C0225Request() = default;

const std::array<C0225Request::Row, 1> C0225Request::kOperations{{
    {0, "", Send::Blank},
}};

// Texts beyond kMaxTexts are dropped without a sign to the caller. The cap also bounds the loop in
// Execute that writes one location per text.
void C0225Request::AddText(std::string_view text) {
    if (texts_.size() >= kMaxTexts)
        return;
    texts_.push_back(CutToWholeCharacter(text, kTextLimit));
}

RequestResult& C0225Request::Execute(RequestResult& out, const std::string& library,
                                     const std::string& firstKey, long documentNumber,
                                     const std::string& subFunction, const std::string& secondKey) {
    Row row = kOperations[0];
    row.subFunction = subFunction;
    return RunCatalogRow(out, row, library, [&] {
        C0225Record& r = *record_;
        r.firstKey = firstKey;
        r.secondKey = secondKey;
        r.documentNumber = documentNumber;
        // Execute does not empty texts_, so a second call sends the same texts again along with
        // those added since.
        for (std::size_t i = 0; i < texts_.size(); ++i) r.locations[i] = texts_[i];
        // Written from the same list as the locations, so the count matches the places filled, 0
        // when no text was added.
        r.locationCount = static_cast<long>(texts_.size());
    });
}

}  // namespace vorla::catalog
