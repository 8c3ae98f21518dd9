/*
 * Prepares the records of four course requests and leaves the sending to inherited code. C1702
 * fetches a text and keeps its own copy. C1703 acts on a single course through one common Execute
 * and does not blank its record, so each call carries on from what the last one and the caller
 * left there. C1701 and C1704 are lists: SetInput has to succeed first, and FillInputs then copies
 * the stored inputs into the record.
 */
#include "requests/CourseServices.h"

namespace vorla::requests {

// C1702 ---------------------------------------------------------------------

C1702Request::C1702Request() = default;

RequestResult& C1702Request::Execute(RequestResult& out, const std::string& library,
                                     const std::string& courseNumber, long courseSequence) {
    // Tested before the text is cleared, so that a call refused as busy leaves the earlier text in
    // place.
    if (Busy())
        return RefuseBusy(out);
    // Emptied up front, so that a call that ends before the last callback cannot leave the text of
    // another course behind.
    text_.clear();
    return Run(
        out, {.library = library},
        [&] {
            record_->courseNumber = courseNumber;
            // The second callback copies the information out of the record, so text_ does not
            // change when the record is used again.
            record_->courseSequence = courseSequence;
        },
        [&] { text_ = record_->information; });
}

// C1703 ---------------------------------------------------------------------

C1703Request::C1703Request() = default;

// Only the two key fields are written here; everything else in the record goes out as it stands.
// That lets a caller fetch a course, edit the record and send it back, but it also means that old
// contents go along with every sub-function, "GET" included.
RequestResult& C1703Request::Execute(RequestResult& out, const std::string& library,
                                     const std::string& courseNumber, long courseSequence,
                                     std::string_view subFunction) {
    return Run(out, {.subFunction = subFunction, .library = library, .blankFirst = false}, [&] {
        record_->keyCourseNumber = courseNumber;
        record_->keyCourseSequence = courseSequence;
    });
}

RequestResult& C1703Request::Get(RequestResult& out, const std::string& library,
                                 const std::string& courseNumber, long courseSequence) {
    return Execute(out, library, courseNumber, courseSequence, "GET");
}
// Sends the record just as Update does, so make the edits before the check if the check is to see
// them.
RequestResult& C1703Request::ChkUpdate(RequestResult& out, const std::string& library,
                                       const std::string& courseNumber, long courseSequence) {
    return Execute(out, library, courseNumber, courseSequence, "CHK-UPDATE");
}
// Sends what the record holds now, so no call for another course should come between Get and this
// one.
RequestResult& C1703Request::Update(RequestResult& out, const std::string& library,
                                    const std::string& courseNumber, long courseSequence) {
    return Execute(out, library, courseNumber, courseSequence, "UPDATE");
}
// The record is not blanked for a new course either: values of a course handled before go along
// unless the caller replaces them.
RequestResult& C1703Request::NewCourse(RequestResult& out, const std::string& library,
                                       const std::string& courseNumber, long courseSequence) {
    return Execute(out, library, courseNumber, courseSequence, "NEW-COURSE");
}
RequestResult& C1703Request::DupCourse(RequestResult& out, const std::string& library,
                                       const std::string& courseNumber, long courseSequence) {
    return Execute(out, library, courseNumber, courseSequence, "DUP-COURSE");
}
RequestResult& C1703Request::DupDocs(RequestResult& out, const std::string& library,
                                     const std::string& courseNumber, long courseSequence) {
    return Execute(out, library, courseNumber, courseSequence, "DUP-DOCS");
}
// Differs from DelCourse only in the sub-function, so both can be given the same key.
RequestResult& C1703Request::ChkDel(RequestResult& out, const std::string& library,
                                    const std::string& courseNumber, long courseSequence) {
    return Execute(out, library, courseNumber, courseSequence, "CHK-DEL");
}
RequestResult& C1703Request::DelCourse(RequestResult& out, const std::string& library,
                                       const std::string& courseNumber, long courseSequence) {
    return Execute(out, library, courseNumber, courseSequence, "DEL-COURSE");
}

// C1701 ---------------------------------------------------------------------

C1701Request::C1701Request() = default;

// All four texts must fit before any is stored. With a start point that is too long, the list
// keeps its former library, sort type and course as well.
bool C1701Request::SetInput(const std::string& library, const std::string& sortType,
                            const std::string& startPoint, const std::string& courseNumber,
                            long courseSequence) {
    using R = C1701Record;
    if (!InputsFit(FirstTooLong({{library, kLibraryCodeWidth, "library code"},
                                 {sortType, R::Place(&R::sortType).width, "sort type"},
                                 {startPoint, R::Place(&R::startPoint).width, "start point"},
                                 {courseNumber, R::Place(&R::courseNumber).width, "course number"}})))
        return false;
    library_ = library;
    sortType_ = sortType;
    startPoint_ = startPoint;
    courseNumber_ = courseNumber;
    courseSequence_ = courseSequence;
    return true;
}

// Writes the stored start point on each use and leaves the paging members to the base.
void C1701Request::FillInputs(C1701Record& r) {
    r.startPoint = startPoint_;
    r.sortType = sortType_;
    r.courseNumber = courseNumber_;
    r.courseSequence = courseSequence_;
}

// C1704 ---------------------------------------------------------------------

C1704Request::C1704Request() = default;

// Course sequence and selected document are neighbouring long parameters, so a swap would compile
// unnoticed. Only the texts are measured; the numbers are stored as given.
bool C1704Request::SetInput(const std::string& library, const std::string& sortType,
                            const std::string& courseNumber, long courseSequence, long selectedDocument) {
    using R = C1704Record;
    if (!InputsFit(FirstTooLong({{library, kLibraryCodeWidth, "library code"},
                                 {sortType, R::Place(&R::sortType).width, "sort type"},
                                 {courseNumber, R::Place(&R::courseNumber).width, "course number"}})))
        return false;
    library_ = library;
    sortType_ = sortType;
    courseNumber_ = courseNumber;
    courseSequence_ = courseSequence;
    selectedDocument_ = selectedDocument;
    return true;
}

// Assigns every input except the library, which stays in the inherited library_ and not in the
// record.
void C1704Request::FillInputs(C1704Record& r) {
    r.sortType = sortType_;
    r.courseNumber = courseNumber_;
    r.courseSequence = courseSequence_;
    r.selectedDocument = selectedDocument_;
}

}  // namespace vorla::requests
