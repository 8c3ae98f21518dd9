#pragma once
// Answers of the acquisitions services whose failure may name a field of the client's
// form, and the one-transaction step their changes run in.
#include <string>

#include "tools/demo/DemoServiceKit.h"

namespace vorla::demo::service {

// An outcome that names a field of the client's form (status 20 and its position).
struct Answer {
    Outcome outcome;
    long position = 0;
};

inline Answer FieldError(Context& c, const std::string& key, long position) {
    Outcome o = c.Fail(key);
    o.status = 20;
    return {o, position};
}

// As Typed, with the answer's field position in the reply header.
template <class R, class F>
ServiceAnswer TypedAt(const std::string& image, F&& serve) {
    auto record = requests::MakeRecord<R>();
    record->SetImage(image);
    record->Unpack();
    Answer answer = serve(*record);
    record->header.returnStatus = answer.outcome.status;
    record->header.errorNumber = answer.position;
    record->header.flag.clear();
    record->header.errorText = answer.outcome.errorText;
    record->Pack();
    ServiceAnswer out;
    out.record = record->Image();
    out.statusText = answer.outcome.statusText.empty() ? (answer.outcome.status == 0 ? "OK" : "FAILED")
                                                       : answer.outcome.statusText;
    return out;
}

// Runs `change` in one transaction; a failure rolls it back.
template <class F>
Outcome InTransaction(Context& c, F&& change) {
    if (!c.db.Begin())
        return c.Fail("not-served", c.db.LastError());
    Outcome o = change();
    if (o.status != 0) {
        c.db.Rollback();
        return o;
    }
    if (!c.db.Commit()) {
        const std::string why = c.db.LastError();
        c.db.Rollback();
        return c.Fail("not-served", why);
    }
    return o;
}

}  // namespace vorla::demo::service
