/*
 * Sends the outcome of a record check to the server and keeps the messages that come back. Execute
 * checks the line numbers first, then hands Run one callback that fills the record and one that
 * keeps the reply. The kept messages live beside the record, so copying or clearing a request has
 * to treat the two separately.
 */
#include "catalog/records/requests/CheckMessageRequest.h"

#include <algorithm>
#include <cstdio>

#include "requests/TextList.h"

namespace vorla::catalog {

RequestResult& C0209Request::Execute(RequestResult& out, const std::string& library,
                                     const std::string& recordKey, const std::vector<long>& errorLines,
                                     const std::string& errorText1, const std::string& errorText2) {
    // The field holds 40 line numbers of four digits each: more lines, or a number
    // that does not fit (it would name another line), are refused unsent.
    if (errorLines.size() > static_cast<std::size_t>(kMaxErrorLines))
        return RefuseMisfit(out, "error data");
    const std::size_t count = errorLines.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (errorLines[i] < 0 || errorLines[i] > 9999)
            return RefuseMisfit(out, "error data");
    }
    return Run(
        out, {.library = library, .answersOffline = true},
        [&] {
            C0209Record& r = *record_;
            std::string data(C0209Record::kErrorDataWidth, '0');
            char digits[8];
            std::snprintf(digits, sizeof digits, "%02d", static_cast<int>(count));
            data.replace(0, 2, digits);
            for (std::size_t i = 0; i < count; ++i) {
                std::snprintf(digits, sizeof digits, "%04ld", errorLines[i]);
                data.replace(2 + 4 * i, 4, digits);
            }
            r.recordKey = recordKey;
            r.errorData = data;
            r.errorText1 = errorText1;
            r.errorText2 = errorText2;
        },
        [&] { KeepMessages(); });
}

void C0209Request::KeepMessages() {
    const C0209Record& r = *record_;
    messageFlag_ = !r.messageFlag.empty() && (r.messageFlag[0] == 'Y' || r.messageFlag[0] == 'y');
    auto cut = requests::SplitTextList(r.messages, C0209Record::kMessagesWidth, r.messageCount, kMaxMessages);
    messages_ = std::move(cut.entries);
    // A broken list and one with too many entries end in the same flag; the entries that could be
    // split off are kept either way.
    messagesCut_ = cut.broken || cut.truncated;
}

void C0209Request::CopyFrom(const C0209Request& other) {
    if (&other == this)
        return;
    // The image is copied and then unpacked, so that the record's typed fields agree with it. The
    // result, the flags and the split messages are not part of the image and follow one by one.
    record_->SetImage(other.record_->Image());
    record_->Unpack();
    result_ = other.result_;
    messageFlag_ = other.messageFlag_;
    messagesCut_ = other.messagesCut_;
    messages_ = other.messages_;
}

// The message flag, the result and the record stay as the last reply left them.
void C0209Request::ClearMessages() {
    messages_.clear();
    messagesCut_ = false;
}

}  // namespace vorla::catalog
