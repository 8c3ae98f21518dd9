#pragma once
// Course reading services: the course list (C1701), the information on one
// course as HTML text (C1702), the course record (C1703) and the documents
// of a course (C1704).
#include <filesystem>
#include <string>
#include <string_view>

#include "requests/PagedList.h"
#include "requests/SavedRecord.h"
#include "requests/ServiceRequest.h"

namespace vorla::requests {

// C1701 ---------------------------------------------------------------------

struct C1701Record : Record<C1701Record> {
    static constexpr std::string_view kServiceCode = "C1701";
    static constexpr int kWireLength = 52411;
    static constexpr int kPageWidth = 50000;

    std::string startPoint;
    std::string sortType;
    std::string courseNumber;
    long courseSequence = 0;
    long count = 0;
    std::string page;
    long selectedPosition = 0;
    long firstPosition = 0;
    long total = 0;

    static constexpr auto Fields() {
        return FieldList(
            Text("start point", 100, &C1701Record::startPoint), Text("sort type", 10, &C1701Record::sortType),
            Text("course number", 20, &C1701Record::courseNumber),
            Number("course sequence", 4, &C1701Record::courseSequence),
            Number("count", 4, &C1701Record::count), Raw("page data", kPageWidth, &C1701Record::page),
            Number("selected position", 6, &C1701Record::selectedPosition),
            Number("first position", 6, &C1701Record::firstPosition),
            Number("total", 6, &C1701Record::total));
    }
};

class C1701Request : public PagedListRequest<C1701Record, C1701Request>, public Singleton<C1701Request> {
  public:
    static constexpr PageLayout<C1701Record> kPage{.firstPosition = &C1701Record::firstPosition,
                                                   .count = &C1701Record::count,
                                                   .total = &C1701Record::total,
                                                   .selectedPosition = &C1701Record::selectedPosition,
                                                   .page = &C1701Record::page};

    C1701Request();
    // `sortType` "DEPARTMENT", "NAME", "NUMBER", "INSTRUCTOR" or "UNIT"; the
    // course of `courseNumber` and `courseSequence` is the one to select.
    bool SetInput(const std::string& library, const std::string& sortType, const std::string& startPoint,
                  const std::string& courseNumber, long courseSequence);

  protected:
    void FillInputs(C1701Record& r) override;

  private:
    std::string sortType_;
    std::string startPoint_;
    std::string courseNumber_;
    long courseSequence_ = 0;
};

// C1702 ---------------------------------------------------------------------

struct C1702Record : Record<C1702Record> {
    static constexpr std::string_view kServiceCode = "C1702";
    static constexpr int kWireLength = 52279;

    std::string courseNumber;
    long courseSequence = 0;
    std::string information;

    static constexpr auto Fields() {
        return FieldList(Text("course number", 20, &C1702Record::courseNumber),
                         Number("course sequence", 4, &C1702Record::courseSequence),
                         Text("course information", 50000, &C1702Record::information));
    }
};

class C1702Request : public RecordRequest<C1702Record>, public Singleton<C1702Request> {
  public:
    C1702Request();
    RequestResult& Execute(RequestResult& out, const std::string& library, const std::string& courseNumber,
                           long courseSequence);
    const std::string& Text() const { return text_; }

  private:
    std::string text_;
};

// C1703 ---------------------------------------------------------------------

struct C1703Record : Record<C1703Record> {
    static constexpr std::string_view kServiceCode = "C1703";
    static constexpr int kWireLength = 2948;

    std::string keyCourseNumber;
    long keyCourseSequence = 0;
    std::string courseNumber;
    long courseSequence = 0;
    std::string courseName;
    std::string instructor;
    std::string department;
    std::string unit;
    long fromDate = 0;
    long toDate = 0;
    std::string period;
    long students = 0;
    std::string weeklyHours;
    std::string note;
    std::string allInstructors;
    std::string documentsCanBeDuplicated;

    static constexpr auto Fields() {
        return FieldList(
            Text("course number (key)", 20, &C1703Record::keyCourseNumber),
            Number("course sequence (key)", 4, &C1703Record::keyCourseSequence),
            Text("course number", 20, &C1703Record::courseNumber),
            Number("course sequence", 4, &C1703Record::courseSequence),
            Text("course name", 100, &C1703Record::courseName),
            Text("instructor", 100, &C1703Record::instructor),
            Text("department", 100, &C1703Record::department), Text("unit", 20, &C1703Record::unit),
            Number("from date", 8, &C1703Record::fromDate), Number("to date", 8, &C1703Record::toDate),
            Text("period", 100, &C1703Record::period),
            Number("number of students", 5, &C1703Record::students),
            Text("weekly hours", 2, &C1703Record::weeklyHours), Text("note", 200, &C1703Record::note),
            Text("all instructors", 1, &C1703Record::allInstructors),
            Text("documents can be duplicated", 1, &C1703Record::documentsCanBeDuplicated));
    }
};

class C1703Request : public RecordRequest<C1703Record>, public Singleton<C1703Request> {
  public:
    C1703Request();
    // Never blanks the record: the caller's edits (or the last reply) go out.
    RequestResult& Execute(RequestResult& out, const std::string& library, const std::string& courseNumber,
                           long courseSequence, std::string_view subFunction);
    RequestResult& Get(RequestResult& out, const std::string& library, const std::string& courseNumber,
                       long courseSequence);
    RequestResult& ChkUpdate(RequestResult& out, const std::string& library, const std::string& courseNumber,
                             long courseSequence);
    RequestResult& Update(RequestResult& out, const std::string& library, const std::string& courseNumber,
                          long courseSequence);
    RequestResult& NewCourse(RequestResult& out, const std::string& library, const std::string& courseNumber,
                             long courseSequence);
    RequestResult& DupCourse(RequestResult& out, const std::string& library, const std::string& courseNumber,
                             long courseSequence);
    RequestResult& DupDocs(RequestResult& out, const std::string& library, const std::string& courseNumber,
                           long courseSequence);
    RequestResult& ChkDel(RequestResult& out, const std::string& library, const std::string& courseNumber,
                          long courseSequence);
    RequestResult& DelCourse(RequestResult& out, const std::string& library, const std::string& courseNumber,
                             long courseSequence);

    // The new-course form starts from the empty record, optionally with its
    // default values (coursedef.dmp: the whole image, password masked).
    void ClearRecord() { record_->Clear(); }
    SavedRecordStatus SaveDefaults(const std::filesystem::path& path) {
        return SaveRecordImage(*record_, path);
    }
    SavedRecordStatus LoadDefaults(const std::filesystem::path& path) {
        return LoadRecordImage(*record_, path);
    }
};

// C1704 ---------------------------------------------------------------------

struct C1704Record : Record<C1704Record> {
    static constexpr std::string_view kServiceCode = "C1704";
    static constexpr int kWireLength = 52330;
    static constexpr int kPageWidth = 50000;

    std::string sortType;
    std::string courseNumber;
    long courseSequence = 0;
    long selectedDocument = 0;
    long count = 0;
    std::string page;
    long selectedPosition = 0;
    long firstPosition = 0;
    long total = 0;

    static constexpr auto Fields() {
        return FieldList(Text("sort type", 20, &C1704Record::sortType),
                         Text("course number", 20, &C1704Record::courseNumber),
                         Number("course sequence", 4, &C1704Record::courseSequence),
                         Number("selected document number", 9, &C1704Record::selectedDocument),
                         Number("count", 4, &C1704Record::count),
                         Raw("page data", kPageWidth, &C1704Record::page),
                         Number("selected position", 6, &C1704Record::selectedPosition),
                         Number("first position", 6, &C1704Record::firstPosition),
                         Number("total", 6, &C1704Record::total));
    }
};

class C1704Request : public PagedListRequest<C1704Record, C1704Request>, public Singleton<C1704Request> {
  public:
    static constexpr PageLayout<C1704Record> kPage{.firstPosition = &C1704Record::firstPosition,
                                                   .count = &C1704Record::count,
                                                   .total = &C1704Record::total,
                                                   .selectedPosition = &C1704Record::selectedPosition,
                                                   .page = &C1704Record::page};

    C1704Request();
    // The sort type is held to the wire's 20 characters.
    bool SetInput(const std::string& library, const std::string& sortType, const std::string& courseNumber,
                  long courseSequence, long selectedDocument);

  protected:
    void FillInputs(C1704Record& r) override;

  private:
    std::string sortType_;
    std::string courseNumber_;
    long courseSequence_ = 0;
    long selectedDocument_ = 0;
};

}  // namespace vorla::requests
