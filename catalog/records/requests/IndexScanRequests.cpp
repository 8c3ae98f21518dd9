#include "catalog/records/requests/IndexScanRequests.h"

#include <algorithm>

namespace vorla::catalog {

// C0205 ---------------------------------------------------------------------

C0205Request::C0205Request() = default;

const std::array<C0205Request::Row, 2> C0205Request::kOperations{{
    {1, "JUMP", Send::Blank, Extra::Without, Delivered::OnZero, nullptr, &C0205Request::KeepText},
    {2, "", Send::Blank, Extra::Without, Delivered::OnZero, nullptr, &C0205Request::KeepTagAndText},
}};

RequestResult& C0205Request::Jump(RequestResult& out, const std::string& library, long entryNumber) {
    return RunCatalog(out, kOperations, 1, library, [&] { record_->entryNumber = entryNumber; });
}

RequestResult& C0205Request::Execute(RequestResult& out, const std::string& library, long entryNumber,
                                     const std::string& documentBase) {
    return RunCatalog(out, kOperations, 2, library, [&] {
        record_->entryNumber = entryNumber;
        record_->documentBase = documentBase;
    });
}

void C0205Request::KeepText() {
    text_ = record_->headingText;
}

void C0205Request::KeepTagAndText() {
    KeepText();
    tag_ = record_->headingTag;
}

// C0208 ---------------------------------------------------------------------

namespace {
enum C0208Op { kText = 1, kSeqForward, kSeqBackward };
}

C0208Request::C0208Request() = default;

const std::array<C0208Request::Row, 3> C0208Request::kOperations{{
    {kText, "TEXT", Send::Blank, Extra::Without, Delivered::OnZero, nullptr, &C0208Request::KeepText},
    {kSeqForward, "SEQ", Send::Blank, Extra::Without, Delivered::OnZero, nullptr, &C0208Request::KeepForward},
    {kSeqBackward, "SEQ", Send::Blank, Extra::Without, Delivered::OnZero, nullptr,
     &C0208Request::KeepBackward},
}};

RequestResult& C0208Request::Text(RequestResult& out, const std::string& library, const std::string& scanCode,
                                  const std::string& base, const std::string& scanKind,
                                  const std::string& scanText, const std::string& scanFilter) {
    return RunCatalog(out, kOperations, kText, library, [&] {
        C0208Record& r = *record_;
        r.scanCode = scanCode;
        r.includeAuthority = YesNo(includeAuthority_);
        r.startPosition = 0;
        r.scanKind = scanKind;
        r.base = base;
        r.scanText = CutToWholeCharacter(scanText, 2000);
        r.scanFilter = CutToWholeCharacter(scanFilter, 500);
        r.linesBefore = 1;
        r.linesAfter = 15;
    });
}

RequestResult& C0208Request::Seq(RequestResult& out, const std::string& library, const std::string& scanCode,
                                 const std::string& positionKey, PageDirection direction) {
    const bool forward = direction == PageDirection::Forward;
    return RunCatalog(out, kOperations, forward ? kSeqForward : kSeqBackward, library, [&] {
        C0208Record& r = *record_;
        r.scanCode = scanCode;
        r.includeAuthority = YesNo(includeAuthority_);
        r.startPosition = 0;
        r.base = base_;
        const std::string& key = !positionKey.empty() ? positionKey : forward ? keyAfter_ : keyBefore_;
        r.positionKey = CutToWholeCharacter(key, C0208Record::kKeyWidth);
        r.linesBefore = forward ? 0 : 15;
        r.linesAfter = forward ? 16 : 1;
    });
}

void C0208Request::KeepPage() {
    const C0208Record& r = *record_;
    lines_.Take(r, kLines);
    scanKind_ = r.scanKind;
    base_ = r.base;
}

void C0208Request::KeepForward() {
    KeepPage();
    moreAfter_ = !record_->keyAfter.empty();
    if (moreAfter_)
        keyAfter_ = record_->keyAfter;
}

void C0208Request::KeepBackward() {
    KeepPage();
    moreBefore_ = !record_->keyBefore.empty();
    if (moreBefore_)
        keyBefore_ = record_->keyBefore;
}

void C0208Request::KeepText() {
    KeepForward();
    moreBefore_ = !record_->keyBefore.empty();
    if (moreBefore_)
        keyBefore_ = record_->keyBefore;
    linesBefore_ = record_->linesBefore;
    linesAfter_ = record_->linesAfter;
}

// C0210 ---------------------------------------------------------------------

C0210Request::C0210Request() = default;

const std::array<C0210Request::Row, 1> C0210Request::kOperations{{
    {0, "", Send::Blank, Extra::Without, Delivered::OnZero, nullptr, &C0210Request::Keep},
}};

RequestResult& C0210Request::Execute(RequestResult& out, const std::string& library, long entryNumber,
                                     const std::string& base) {
    return RunCatalog(out, kOperations, 0, library, [&] {
        record_->entryNumber = entryNumber;
        record_->base = base;
    });
}

void C0210Request::Keep() {
    const C0210Record& r = *record_;
    base_ = r.base;
    const auto end = std::find(r.documents.begin(), r.documents.end(), 0L);
    documents_.assign(r.documents.begin(), end);
}

// C0211 ---------------------------------------------------------------------

C0211Request::C0211Request() = default;

const std::array<C0211Request::Row, 1> C0211Request::kOperations{{
    {0, "", Send::Blank, Extra::Without, Delivered::OnZero, nullptr, &C0211Request::Keep},
}};

RequestResult& C0211Request::Execute(RequestResult& out, const std::string& library, const std::string& tag,
                                     const std::string& fieldText) {
    return RunCatalog(out, kOperations, 0, library, [&] {
        record_->tag = tag;
        record_->text = CutToWholeCharacter(fieldText, C0211Record::kTextWidth);
    });
}

void C0211Request::Keep() {
    text_ = record_->text;
}

}  // namespace vorla::catalog
