/*
 * Fills the records of the course document requests and passes them to the inherited request code
 * for sending. The C1706 methods differ in their sub-function and in the fields they set; apart
 * from two small helpers they all go through Send, which adds the course key and calls Run. The
 * other three requests are lists used in two steps: SetInput checks and stores the inputs, and
 * FillInputs copies them into the record when a page is asked for. The methods of a request object
 * share one record, so a reply has to be read before the next call on that object changes it.
 */
#include "requests/CourseDocServices.h"

namespace vorla::requests {

// C1706 ---------------------------------------------------------------------

C1706Request::C1706Request() = default;

// The view points at a string literal, so it stays valid after the return and can be passed
// straight to ExecuteWithOverride. Sequence 3 gives "TO-COMMON", 0 gives "OFF-COMMON".
std::string_view C1706Request::MoveSubFunction(long courseSequence) {
    return courseSequence != 0 ? "TO-COMMON" : "OFF-COMMON";
}

// Combines the status the caller kept with a field of the reply still in the record, so ask before
// another call reuses the record. Status 25 with "Y" gives true; status 25 with "N", or status 0
// with "Y", gives false.
bool C1706Request::MayOverride(const RequestResult& result) const {
    return result.status == kStatusWarning && record_->overrideAllowed == "Y";
}

// The record is filled inside the lambda and not before Run, because blanking the record would
// wipe inputs set earlier. The lambda refers to the arguments and to fill by reference, so it is
// usable only until this function returns and must not be kept for a later call.
RequestResult& C1706Request::Send(RequestResult& out, const Call& call, const std::string& library,
                                  const std::string& courseNumber, long courseSequence,
                                  const std::function<void(C1706Record&)>& fill) {
    return Run(out, {.subFunction = call.subFunction, .library = library, .blankFirst = call.blankFirst},
               [&] {
                   C1706Record& r = *record_;
                   r.courseNumber = courseNumber;
                   r.courseSequence = courseSequence;
                   // The course key is already in place when fill runs, so a fill could replace
                   // it; none of those below does. Calling an empty std::function would throw
                   // std::bad_function_call, hence the test.
                   if (fill)
                       fill(r);
               });
}

// Identifies the document as Add does, by source library and number, but sends no notes.
RequestResult& C1706Request::ChkAdd(RequestResult& out, const std::string& library,
                                    const std::string& courseNumber, long courseSequence,
                                    const std::string& sourceLibrary, long sourceDocumentNumber) {
    return Send(out, {"CHK-ADD"}, library, courseNumber, courseSequence, [&](C1706Record& r) {
        r.sourceDocumentNumber = sourceDocumentNumber;
        r.sourceLibrary = sourceLibrary;
    });
}

// No document number is set, unlike in Delete or PutNotes: the document is named only by where it
// comes from.
RequestResult& C1706Request::Add(RequestResult& out, const std::string& library,
                                 const std::string& courseNumber, long courseSequence,
                                 const std::string& sourceLibrary, long sourceDocumentNumber,
                                 const CourseNotes& notes) {
    return Send(out, {"ADD"}, library, courseNumber, courseSequence, [&](C1706Record& r) {
        r.sourceDocumentNumber = sourceDocumentNumber;
        r.sourceLibrary = sourceLibrary;
        r.notes = notes;
    });
}

// The same fields as Add plus the override answer. After a call with "E" has come back with status
// 25, MayOverride tells whether repeating it with "Y" makes sense.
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

// Sends the document under both of its numbers. The two are neighbouring long parameters, so
// swapping them compiles without a warning.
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

// Only the document number joins the course key; the source fields stay as the blanking left them.
// A sub-function that needs those fields or an override answer belongs in ExecuteWithOverride.
RequestResult& C1706Request::Execute(RequestResult& out, const std::string& library,
                                     const std::string& courseNumber, long courseSequence,
                                     long documentNumber, std::string_view subFunction) {
    return Send(out, {subFunction}, library, courseNumber, courseSequence,
                [&](C1706Record& r) { r.documentNumber = documentNumber; });
}

RequestResult& C1706Request::GetNotes(RequestResult& out, const std::string& library,
                                      const std::string& courseNumber, long courseSequence,
                                      long documentNumber) {
    return Send(out, {"GET-NOTES"}, library, courseNumber, courseSequence,
                [&](C1706Record& r) { r.documentNumber = documentNumber; });
}

// Sends all four notes, not just changed ones. The notes are copied while the record is being
// filled, after the blanking, so pass an array held outside the record.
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

// Looks the document up by its source and blanks the record first, so no values of an earlier
// document remain when the reply arrives.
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
    // With the record kept, whatever is not assigned below, such as the notes, goes out as the
    // last exchange left it. The source, the document number and the override answer are assigned
    // on each call, so none of these carries over.
    return Send(out, {subFunction, false}, library, courseNumber, courseSequence, [&](C1706Record& r) {
        r.sourceDocumentNumber = sourceDocumentNumber;
        r.sourceLibrary = sourceLibrary;
        r.documentNumber = documentNumber;
        r.override = std::string(override);
    });
}

// C1705 ---------------------------------------------------------------------

C1705Request::C1705Request() = default;

// The limits come from the record's own field table, so a width changed there is followed here.
// The library code has its own constant because it is not among the record's fields. The
// assignments come after the check, so a refused input leaves the earlier values whole instead of
// mixing old and new.
bool C1705Request::SetInput(const std::string& library, const std::string& sortType, long documentNumber,
                            long selectedItemSequence, const std::string& sourceLibrary) {
    using R = C1705Record;
    if (!InputsFit(FirstTooLong({{library, kLibraryCodeWidth, "library code"},
                                 {sortType, R::Place(&R::sortType).width, "sort type"},
                                 {sourceLibrary, R::Place(&R::sourceLibrary).width, "source library"}})))
        return false;
    library_ = library;
    sortType_ = sortType;
    documentNumber_ = documentNumber;
    selectedItemSequence_ = selectedItemSequence;
    sourceLibrary_ = sourceLibrary;
    return true;
}

// Leaves the library out, as the record has no field for it, and does not touch count, page,
// positions or total.
void C1705Request::FillInputs(C1705Record& r) {
    r.sortType = sortType_;
    r.documentNumber = documentNumber_;
    r.selectedItemSequence = selectedItemSequence_;
    r.sourceLibrary = sourceLibrary_;
}

// C1707 ---------------------------------------------------------------------

C1707Request::C1707Request() = default;

RequestResult& C1707Request::ChkFile(RequestResult& out, const std::string& library,
                                     const std::string& fileName) {
    // The width is 50, so a name of 50 characters goes out and one of 51 is refused before Run is
    // reached. The cast avoids comparing a signed width with an unsigned size.
    if (fileName.size() > static_cast<std::size_t>(C1707Record::Place(&C1707Record::fileName).width))
        return RefuseMisfit(out, "file name");
    // Works from the arguments and leaves the inputs stored by SetInput alone, so a check does not
    // change which file the list is for. It does write to the record that the list also uses.
    return Run(out, {.subFunction = "CHK-FILE", .library = library}, [&] { record_->fileName = fileName; });
}

// Stores nothing unless all three texts fit: a course number of 21 characters also keeps the new
// file name from being taken over.
bool C1707Request::SetInput(const std::string& library, const std::string& fileName,
                            const std::string& courseNumber, long courseSequence) {
    using R = C1707Record;
    if (!InputsFit(FirstTooLong({{library, kLibraryCodeWidth, "library code"},
                                 {fileName, R::Place(&R::fileName).width, "file name"},
                                 {courseNumber, R::Place(&R::courseNumber).width, "course number"}})))
        return false;
    library_ = library;
    fileName_ = fileName;
    courseNumber_ = courseNumber;
    courseSequence_ = courseSequence;
    return true;
}

// Puts the stored file name back into the record, which ChkFile may have filled with another one.
void C1707Request::FillInputs(C1707Record& r) {
    r.fileName = fileName_;
    r.courseNumber = courseNumber_;
    r.courseSequence = courseSequence_;
}

// C1708 ---------------------------------------------------------------------

C1708Request::C1708Request() = default;

// The sort type may have 10 characters here but 20 in C1705, so one of 15 is accepted there and
// refused here. The course sequence and the source document number are neighbouring long
// parameters, so mind their order.
bool C1708Request::SetInput(const std::string& library, const std::string& sortType,
                            const std::string& courseNumber, long courseSequence, long sourceDocumentNumber,
                            const std::string& sourceLibrary) {
    using R = C1708Record;
    if (!InputsFit(FirstTooLong({{library, kLibraryCodeWidth, "library code"},
                                 {sortType, R::Place(&R::sortType).width, "sort type"},
                                 {courseNumber, R::Place(&R::courseNumber).width, "course number"},
                                 {sourceLibrary, R::Place(&R::sourceLibrary).width, "source library"}})))
        return false;
    library_ = library;
    sortType_ = sortType;
    courseNumber_ = courseNumber;
    courseSequence_ = courseSequence;
    sourceDocumentNumber_ = sourceDocumentNumber;
    sourceLibrary_ = sourceLibrary;
    return true;
}

// The record lists the source document before the course while SetInput takes the course first;
// assigning by name keeps the two orders independent.
void C1708Request::FillInputs(C1708Record& r) {
    r.sortType = sortType_;
    r.sourceDocumentNumber = sourceDocumentNumber_;
    r.sourceLibrary = sourceLibrary_;
    r.courseNumber = courseNumber_;
    r.courseSequence = courseSequence_;
}

}  // namespace vorla::requests
