#include "catalog/records/requests/DocumentRequests.h"

#include <algorithm>
#include <cstdlib>

namespace vorla::catalog {

namespace {

bool IsYes(const std::string& flag) {
    return !flag.empty() && (flag[0] == 'Y' || flag[0] == 'y');
}

// A reply's block into a request's own, within the field.
void TakeBlock(DocumentBlock& block, long number, long fieldCount, long length, const std::string& text) {
    block.documentNumber = number;
    block.fieldCount = fieldCount;
    block.totalLength = length < 0 ? 0 : std::min<long>(length, kBlockTextWidth);
    block.text = text.substr(0, static_cast<std::size_t>(block.totalLength));
}

}  // namespace

// C0202 ---------------------------------------------------------------------

RequestResult& C0202Request::Opac(RequestResult& out, const std::string& base, long documentNumber,
                                  bool opac) {
    return Run(
        out, {.subFunction = opac ? "OPAC" : "", .library = base, .answersOffline = true},
        [&] { record_->documentNumber = documentNumber; },
        [&] {
            const C0202Record& r = *record_;
            TakeBlock(block_, r.blockNumber, r.blockFieldCount, r.blockLength, r.blockText);
            locked_ = IsYes(r.lockedFlag);
            highLevel_ = IsYes(r.highLevelFlag);
            ownDenied_ = IsYes(r.ownDeniedFlag);
            title1_ = r.title1;
            title2_ = r.title2;
        });
}

// C0203 ---------------------------------------------------------------------

RequestResult& C0203Request::Execute(RequestResult& out, const std::string& base, const std::string& routine,
                                     int operation) {
    static constexpr std::string_view kSubFunctions[] = {"", "UPDATE",     "SORT",      "REPLACE", "CHECK",
                                                         "", "UPDATE-CHK", "CHECK-CAT", "GET-BAR"};
    if (operation < kUpdate || operation > kGetBar)
        return RefuseMisfit(out, "operation");
    // A block whose stated length is not within its text and field is not sent.
    if (!block_.FitsField(kBlockTextWidth))
        return RefuseMisfit(out, "document block");
    // The sub-function field holds ten characters: a routine reaches the server cut to five.
    const std::string fix = "FIX  " + routine.substr(0, 5);
    const std::string_view sub = operation == kFix ? std::string_view(fix) : kSubFunctions[operation];
    return Run(
        out, {.subFunction = sub, .library = base, .withExtraText = true, .answersOffline = true},
        [&] {
            C0203Record& r = *record_;
            r.cursorLine = cursorLine;
            r.blockNumber = block_.documentNumber;
            r.blockFieldCount = block_.fieldCount;
            r.blockLength = block_.totalLength;
            r.blockText = std::string(block_.Block());
        },
        [&] {
            const C0203Record& r = *record_;
            if (operation == kUpdate || operation == kSort || operation == kReplace || operation == kFix ||
                operation == kUpdateCheck)
                TakeBlock(block_, r.blockNumber, r.blockFieldCount, r.blockLength, r.blockText);
            flag_ = IsYes(r.flag);
            recordKey_ = r.recordKey;
            title1_ = r.title1;
            title2_ = r.title2;
            if (operation == kCheck || operation == kUpdateCheck) {
                errorLines_.clear();
                const std::string& data = r.errorData;
                long count = data.size() >= 2 ? std::atol(data.substr(0, 2).c_str()) : 0;
                count = std::min<long>(std::max<long>(count, 0), kMaxErrors);
                for (long i = 0; i < count; ++i) {
                    const std::size_t at = 2 + 4 * static_cast<std::size_t>(i);
                    errorLines_.push_back(at + 4 <= data.size() ? std::atol(data.substr(at, 4).c_str()) : 0);
                }
                errorText1_ = r.errorText1;
                errorText2_ = r.errorText2;
            }
            if (operation == kFix)
                base_ = r.base;
        });
}

// C0204 ---------------------------------------------------------------------

RequestResult& C0204Request::Execute(RequestResult& out, const std::string& library,
                                     const std::string& printOption, const requests::PrintoutParams& params) {
    if (!block_.FitsField(kBlockTextWidth))
        return RefuseMisfit(out, "document block");
    const std::size_t comma = printOption.find(',');
    return Run(
        out, {.library = library},
        [&] {
            C0204Record& r = *record_;
            r.parameterCount = params.number;
            r.parameters = params.deviceNames;
            r.printFormat = printOption.substr(0, comma);
            r.optionText = comma == std::string::npos ? std::string() : printOption.substr(comma + 1);
            r.blockNumber = block_.documentNumber;
            r.blockFieldCount = block_.fieldCount;
            r.blockLength = block_.totalLength;
            r.blockText = std::string(block_.Block());
        },
        [&] { fileName_ = record_->fileName; });
}

}  // namespace vorla::catalog
