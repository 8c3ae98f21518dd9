#include "requests/BrowseServices.h"

#include <algorithm>

#include "requests/TextList.h"

namespace vorla::requests {

namespace {

bool FitsHeadingNumbers(std::span<const long> numbers) {
    return numbers.size() <= static_cast<std::size_t>(kMaxHeadingNumbers);
}

template <std::size_t N>
void CopyNumbers(std::span<const long> numbers, std::array<long, N>& into) {
    std::copy(numbers.begin(), numbers.end(), into.begin());
}

std::string_view YesNo(bool value) {
    return value ? "Y" : "N";
}

}  // namespace

// C1020 ---------------------------------------------------------------------

C1020Request::C1020Request() = default;

void C1020Request::TakeReply(bool beforeSide, bool afterSide) {
    const C1020Record& r = *record_;
    auto cut = SplitTextList(r.headingList, C1020Record::kHeadingListWidth, r.headingCount, kMaxHeadings);
    headings_ = std::move(cut.entries);
    headingsCut_ = cut.broken || cut.truncated;
    // An empty key means the index ends on that side; the key held stays.
    if (beforeSide) {
        moreBefore_ = !r.keyBefore.empty();
        if (moreBefore_)
            keyBefore_ = r.keyBefore;
    }
    if (afterSide) {
        moreAfter_ = !r.keyAfter.empty();
        if (moreAfter_)
            keyAfter_ = r.keyAfter;
    }
    continuation1_ = r.continuation1;
    continuation2_ = r.continuation2;
    indexType_ = r.indexType;
    indexCode_ = r.indexCode;
    startText_ = r.startText;
    includeText_ = r.includeText;
}

RequestResult& C1020Request::Text(RequestResult& out, const std::string& library, const std::string& database,
                                  const std::string& indexCode, const std::string& indexType,
                                  const std::string& startText, const std::string& includeText) {
    return Run(
        out, {.subFunction = "TEXT", .library = library},
        [&] {
            C1020Record& r = *record_;
            r.includeBibliographic = YesNo(includeBibliographicData);
            r.includeAuthority = YesNo(includeAuthorityData);
            r.keywordSearch = YesNo(keywordSearch);
            r.databaseCode = database;
            r.indexType = indexType;
            r.indexCode = indexCode;
            r.startText = startText;
            r.includeText = includeText;
            r.headingsBefore = 1;
            r.headingsAfter = 15;
        },
        [&] { TakeReply(true, true); });
}

RequestResult& C1020Request::Seq(RequestResult& out, const std::string& library, const std::string& database,
                                 const std::string& positionKey, int direction, bool reuseIndexCode) {
    return Run(
        out, {.subFunction = "SEQ", .library = library},
        [&] {
            C1020Record& r = *record_;
            r.includeBibliographic = YesNo(includeBibliographicData);
            r.includeAuthority = YesNo(includeAuthorityData);
            r.keywordSearch = YesNo(keywordSearch);
            r.databaseCode = database;
            r.continuation1 = continuation1_;
            r.continuation2 = continuation2_;
            if (reuseIndexCode)
                r.indexCode = indexCode_;
            if (!positionKey.empty())
                r.positionKey = positionKey;
            else
                r.positionKey = direction != 0 ? keyAfter_ : keyBefore_;
            r.headingsBefore = direction == 0 ? 15 : 0;
            r.headingsAfter = direction == 0 ? 1 : 16;
        },
        // Paging forwards moves only the after side, backwards only the
        // before side; a jump starts both afresh.
        [&] { TakeReply(direction == 0 || direction == -1, direction != 0); });
}

// C1012 ---------------------------------------------------------------------

C1012Request::C1012Request() = default;

RequestResult& C1012Request::Execute(RequestResult& out, const std::string& library,
                                     const std::string& database, std::span<const long> numbers,
                                     bool heading) {
    if (!FitsHeadingNumbers(numbers))
        return RefuseMisfit(out, "heading numbers");
    return Run(
        out, {.subFunction = heading ? "HEADING" : "", .library = library, .withExtraText = true},
        [&] {
            record_->databaseCode = database;
            CopyNumbers(numbers, record_->headingNumbers);
        },
        [&] { createdSet_ = record_->setNumber; });
}

// C1026 ---------------------------------------------------------------------

C1026Request::C1026Request() = default;

RequestResult& C1026Request::Execute(RequestResult& out, const std::string& library,
                                     const std::string& database, std::span<const long> numbers,
                                     const std::string& indexCode) {
    if (!FitsHeadingNumbers(numbers))
        return RefuseMisfit(out, "heading numbers");
    return Run(
        out, {.library = library},
        [&] {
            record_->databaseCode = database;
            record_->indexCode = indexCode;
            CopyNumbers(numbers, record_->headingNumbers);
        },
        [&] { createdSet_ = record_->setNumber; });
}

// C1004 ---------------------------------------------------------------------

C1004Request::C1004Request() = default;

RequestResult& C1004Request::Execute(RequestResult& out, const std::string& library,
                                     const std::string& database, long headingNumber) {
    if (Busy())
        return RefuseBusy(out);
    code_.clear();
    number_ = 0;
    return Run(
        out, {.library = library},
        [&] {
            record_->databaseCode = database;
            record_->headingNumber = headingNumber;
        },
        [&] {
            const C1004Record& r = *record_;
            auto cut = SplitTextList(r.referenceLines, C1004Record::kLinesWidth, r.lineCount, kMaxLines);
            lines_ = std::move(cut.entries);
            linesCut_ = cut.broken || cut.truncated;
            code_ = r.code;
            number_ = r.number;
        });
}

// C1029 ---------------------------------------------------------------------

C1029Request::C1029Request() = default;

RequestResult& C1029Request::Call(RequestResult& out, std::string_view subFunction,
                                  const std::string& library, std::span<const long> numbers,
                                  const std::string& text) {
    if (!FitsHeadingNumbers(numbers))
        return RefuseMisfit(out, "heading numbers");
    return Run(
        out, {.subFunction = subFunction, .library = library},
        [&] {
            record_->newHeadingText = text;
            CopyNumbers(numbers, record_->headingNumbers);
        },
        [&] {
            const C1029Record& r = *record_;
            // The count is the number of lines to show; the field bounds how many there can be.
            auto cut = SplitTextList(r.resultLines, C1029Record::kLinesWidth, r.lineCount,
                                     C1029Record::kLinesWidth / 4);
            lines_ = std::move(cut.entries);
            linesCut_ = cut.broken || cut.truncated;
        });
}

RequestResult& C1029Request::Get(RequestResult& out, const std::string& library,
                                 std::span<const long> numbers) {
    return Call(out, "GET", library, numbers, {});
}
RequestResult& C1029Request::Correct(RequestResult& out, const std::string& library,
                                     std::span<const long> numbers, const std::string& text) {
    return Call(out, "CORRECT", library, numbers, text);
}
RequestResult& C1029Request::Update(RequestResult& out, const std::string& library,
                                    std::span<const long> numbers, const std::string& text) {
    return Call(out, "UPDATE", library, numbers, text);
}
RequestResult& C1029Request::Relink(RequestResult& out, const std::string& library,
                                    std::span<const long> numbers, const std::string& text) {
    return Call(out, "RELINK", library, numbers, text);
}

// C1032 ---------------------------------------------------------------------

C1032Request::C1032Request() = default;

RequestResult& C1032Request::Get(RequestResult& out, const std::string& library, long headingNumber) {
    return Run(out, {.subFunction = "GET", .library = library},
               [&] { record_->headingNumber = headingNumber; });
}

RequestResult& C1032Request::Correct(RequestResult& out, const std::string& library, long headingNumber) {
    return Run(out, {.subFunction = "CORRECT", .library = library, .blankFirst = false},
               [&] { record_->headingNumber = headingNumber; });
}

RequestResult& C1032Request::Put(RequestResult& out, const std::string& library, long headingNumber) {
    return Run(out, {.subFunction = "PUT", .library = library, .blankFirst = false},
               [&] { record_->headingNumber = headingNumber; });
}

// C1016 ---------------------------------------------------------------------

C1016Request::C1016Request() = default;

RequestResult& C1016Request::Execute(RequestResult& out, const std::string& library,
                                     const std::string& database, long documentNumber,
                                     const DocumentBlock* block) {
    if (block && !block->FitsField(C1016Record::kBlockWidth))
        return RefuseMisfit(out, "block text");
    return Run(
        out, {.library = library},
        [&] {
            C1016Record& r = *record_;
            r.documentNumber = documentNumber;
            r.targetDatabase = database;
            if (block) {
                r.blockDocumentNumber = block->documentNumber;
                r.blockFieldCount = block->fieldCount;
                r.blockLength = block->totalLength;
                r.blockText = block->Block();
            }
        },
        [&] {
            queryScript_ = record_->queryScript;
            locateQuery_ = record_->locateQuery;
        });
}

RequestResult& C1016Request::ExecuteForDocNumber(RequestResult& out, const std::string& library,
                                                 const std::string& database, long documentNumber) {
    return Execute(out, library, database, documentNumber, nullptr);
}

RequestResult& C1016Request::ExecuteForDocument(RequestResult& out, const std::string& library,
                                                const std::string& database, const DocumentBlock& block) {
    return Execute(out, library, database, 0, &block);
}

}  // namespace vorla::requests
