#pragma once
// Answers whose failure may name a field: status 20 with the field's form position.
#include <string>

#include "tools/demo/DemoServiceKit.h"

namespace vorla::demo::service {

struct FieldOutcome {
    long status = kStatusOk;
    long position = 0;
    std::string text;
};

template <class R, class F>
ServiceAnswer FieldTyped(const std::string& image, F&& serve) {
    if (const std::string field = MisplacedNumber(NumberPlacesOf<R>(), image); !field.empty())
        return RefuseMisplacedNumber(image, field);
    auto record = requests::MakeRecord<R>();
    record->SetImage(image);
    record->Unpack();
    const FieldOutcome outcome = serve(*record);
    record->header.returnStatus = outcome.status;
    record->header.errorNumber = outcome.position;
    record->header.flag.clear();
    record->header.errorText = outcome.text;
    record->Pack();
    ServiceAnswer answer;
    answer.record = record->Image();
    answer.statusText = outcome.status == 0 ? "OK" : outcome.status == 20 ? "FIELD" : "FAILED";
    return answer;
}

inline FieldOutcome Failed(Context& c, const std::string& key, const std::string& detail = {}) {
    std::string text = c.db.ReplyText(key);
    if (!detail.empty())
        text += ": " + detail;
    return {kStatusFailed, 0, text};
}

}  // namespace vorla::demo::service
