#include "requests/CourseDocServices.h"

namespace vorla::requests {

// C1706 ---------------------------------------------------------------------

C1706Request::C1706Request() = default;

std::string_view C1706Request::MoveSubFunction(long courseSequence) {
    return courseSequence != 0 ? "TO-COMMON" : "OFF-COMMON";
}

bool C1706Request::MayOverride(const RequestResult& result) const {
    return result.status == kStatusWarning && record_->overrideAllowed == "Y";
}

RequestResult& C1706Request::Send(RequestResult& out, const Call& call, const std::string& library,
                                  const std::string& courseNumber, long courseSequence,
                                  const std::function<void(C1706Record&)>& fill) {
    return Run(out, {.subFunction = call.subFunction, .library = library, .blankFirst = call.blankFirst}, [&] {
        C1706Record& r = *record_;
        r.courseNumber = courseNumber;
        r.courseSequence = courseSequence;
        if (fill)
            fill(r);
    });
}

RequestResult& C1706Request::ChkAdd(RequestResult& out, const std::string& library,
                                    const std::string& courseNumber, long courseSequence,
                                    const std::string& sourceLibrary, long sourceDocumentNumber) {
    return Send(out, {"CHK-ADD"}, library, courseNumber, courseSequence, [&](C1706Record& r) {
        r.sourceDocumentNumber = sourceDocumentNumber;
        r.sourceLibrary = sourceLibrary;
    });
}

RequestResult& C1706Request::Add(RequestResult& out, const std::string& library, const std::string& courseNumber,
                                 long courseSequence, const std::string& sourceLibrary, long sourceDocumentNumber,
                                 const CourseNotes& notes) {
    return Send(out, {"ADD"}, library, courseNumber, courseSequence, [&](C1706Record& r) {
        r.sourceDocumentNumber = sourceDocumentNumber;
        r.sourceLibrary = sourceLibrary;
        r.notes = notes;
    });
}

RequestResult& C1706Request::AddFile(RequestResult& out, const std::string& library,
                                     const std::string& courseNumber, long courseSequence,
                                     const std::string& sourceLibrary, long sourceDocumentNumber,
                                     const CourseNotes& notes, std::string_view override) {
    return Send(out, {"ADD-FILE"}, library, courseNumber, courseSequence, [&](C1706Record& r) {
        r.sourceDocumentNumber = sourceDocumentNumber;
        r.sourceLibrary = sourceLibrary;
        r.notes = notes;
        r.override = std::string(override);
    });
}

RequestResult& C1706Request::Delete(RequestResult& out, const std::string& library,
                                    const std::string& courseNumber, long courseSequence,
                                    const std::string& sourceLibrary, long sourceDocumentNumber,
                                    long documentNumber) {
    return Send(out, {"DELETE"}, library, courseNumber, courseSequence, [&](C1706Record& r) {
        r.sourceDocumentNumber = sourceDocumentNumber;
        r.sourceLibrary = sourceLibrary;
        r.documentNumber = documentNumber;
    });
}

RequestResult& C1706Request::Execute(RequestResult& out, const std::string& library,
                                     const std::string& courseNumber, long courseSequence, long documentNumber,
                                     std::string_view subFunction) {
    return Send(out, {subFunction}, library, courseNumber, courseSequence,
                [&](C1706Record& r) { r.documentNumber = documentNumber; });
}

RequestResult& C1706Request::GetNotes(RequestResult& out, const std::string& library,
                                      const std::string& courseNumber, long courseSequence, long documentNumber) {
    return Send(out, {"GET-NOTES"}, library, courseNumber, courseSequence,
                [&](C1706Record& r) { r.documentNumber = documentNumber; });
}

RequestResult& C1706Request::PutNotes(RequestResult& out, const std::string& library,
                                      const std::string& courseNumber, long courseSequence,
                                      const std::string& sourceLibrary, long sourceDocumentNumber,
                                      long documentNumber, const CourseNotes& notes) {
    return Send(out, {"PUT-NOTES"}, library, courseNumber, courseSequence, [&](C1706Record& r) {
        r.sourceDocumentNumber = sourceDocumentNumber;
        r.sourceLibrary = sourceLibrary;
        r.documentNumber = documentNumber;
        r.notes = notes;
    });
}

RequestResult& C1706Request::GetRights(RequestResult& out, const std::string& library,
                                       const std::string& courseNumber, long courseSequence,
                                       const std::string& sourceLibrary, long sourceDocumentNumber) {
    return Send(out, {"GET-RIGHTS"}, library, courseNumber, courseSequence, [&](C1706Record& r) {
        r.sourceDocumentNumber = sourceDocumentNumber;
        r.sourceLibrary = sourceLibrary;
    });
}

RequestResult& C1706Request::PutRights(RequestResult& out, const std::string& library,
                                       const std::string& courseNumber, long courseSequence,
                                       const std::string& sourceLibrary, long sourceDocumentNumber) {
    return Send(out, {"PUT-RIGHTS", false}, library, courseNumber, courseSequence, [&](C1706Record& r) {
        r.sourceDocumentNumber = sourceDocumentNumber;
        r.sourceLibrary = sourceLibrary;
    });
}

RequestResult& C1706Request::ExecuteWithOverride(RequestResult& out, const std::string& library,
                                                 const std::string& courseNumber, long courseSequence,
                                                 const std::string& sourceLibrary, long sourceDocumentNumber,
                                                 long documentNumber, std::string_view subFunction,
                                                 std::string_view override) {
    return Send(out, {subFunction, false}, library, courseNumber, courseSequence, [&](C1706Record& r) {
        r.sourceDocumentNumber = sourceDocumentNumber;
        r.sourceLibrary = sourceLibrary;
        r.documentNumber = documentNumber;
        r.override = std::string(override);
    });
}

}  // namespace vorla::requests
