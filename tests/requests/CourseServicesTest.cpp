// Course records, course information and course documents.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "RoundTrip.h"
#include "requests/CourseDocServices.h"
#include "requests/CourseServices.h"

namespace vorla::requests {
namespace {

using test::Blanks;
using test::Padded;
using test::RoundTripTest;
using test::Zeros;

// Runs the C1702, C1703 and C1706 requests against prepared replies and compares the bytes sent
// with the expected fields, by offset or by field name. Reply prepares the answer for one
// sub-function name, the call under test fills out, and Last gives the image that was sent, not
// the reply. A request object keeps its record from one call to the next, and several tests depend
// on that: what a GET or GET-RIGHTS reply left behind must appear in the following send. The order
// of calls within a test therefore matters.
class CourseServicesTest : public RoundTripTest {};

TEST_F(CourseServicesTest, CourseInformationEmptiesOnFailure) {
    Reply<C1702Record>("", [](C1702Record& r) { r.information = "<html>course</html>"; });
    C1702Request request;
    request.Execute(out, "LIB01", "HIST-101", 2);
    EXPECT_EQ(Field<C1702Record>(Last(), "course number"), Padded("HIST-101", 20));
    EXPECT_EQ(request.Text(), "<html>course</html>");
    // The same course is asked for again, so the status of 3 is the only difference. The page text
    // from the first call must not remain readable after it.
    Status("C1702", "", 3);
    request.Execute(out, "LIB01", "HIST-101", 2);
    EXPECT_EQ(request.Text(), "");
}

TEST_F(CourseServicesTest, UpdateAfterGetSendsBackWhatGetReturned) {
    Reply<C1703Record>("GET", [](C1703Record& r) {
        r.courseNumber = "HIST-101";
        r.courseSequence = 2;
        r.courseName = "Medieval Rome";
        r.instructor = "Dr. Rossi";
        r.department = "HIST";
        r.unit = "ARTS";
        r.fromDate = 20260901;
        r.toDate = 20261220;
        r.period = "AUTUMN";
        r.students = 45;
        // Kept as text with its leading zero, so a conversion to a number and back would show up
        // in the byte comparison below.
        r.weeklyHours = "04";
        r.note = "Reading room copies";
        r.allInstructors = "N";
    });
    C1703Request request;
    request.Get(out, "LIB01", "HIST-101", 2);
    ASSERT_EQ(out.status, 0);
    // Copied before Update runs, because Update works on the same request object and its record.
    const std::string getReply = request.GetRecord().Image();
    request.Update(out, "LIB01", "HIST-101", 2);
    const std::string sent = Last();
    // The sub-function takes ten characters from offset 10, so "UPDATE" is followed by four
    // blanks.
    EXPECT_EQ(sent.substr(10, 10), Padded("UPDATE", 10));
    EXPECT_EQ(Field<C1703Record>(sent, "course number (key)"), Padded("HIST-101", 20));
    EXPECT_EQ(Field<C1703Record>(sent, "course sequence (key)"), "0002");
    // Fields 3 to 16 as the GET reply left them.
    const auto body = static_cast<std::size_t>(C1703Record::Place(&C1703Record::courseNumber).offset);
    // With one argument substr runs to the end of the image. The comparison starts at courseNumber
    // and so leaves out the header and the two key fields, which come from the call's own
    // arguments.
    EXPECT_EQ(sent.substr(body), getReply.substr(body));

    // These calls share one signature, so a table of member pointers can drive them all. Each row
    // pairs a method with the sub-function name it must send.
    const struct {
        const char* sub;
        RequestResult& (C1703Request::*call)(RequestResult&, const std::string&, const std::string&, long);
    } calls[] = {{"CHK-UPDATE", &C1703Request::ChkUpdate}, {"NEW-COURSE", &C1703Request::NewCourse},
                 {"DUP-COURSE", &C1703Request::DupCourse}, {"DUP-DOCS", &C1703Request::DupDocs},
                 {"CHK-DEL", &C1703Request::ChkDel},       {"DEL-COURSE", &C1703Request::DelCourse}};
    // No GET is repeated between these calls. The course name in each image still comes from the
    // first reply, so the record has to survive the whole series.
    for (const auto& c : calls) {
        (request.*c.call)(out, "LIB01", "HIST-101", 2);
        EXPECT_EQ(Last().substr(10, 10), Padded(c.sub, 10));
        EXPECT_EQ(Field<C1703Record>(Last(), "course name"), Padded("Medieval Rome", 100)) << c.sub;
    }
}

TEST_F(CourseServicesTest, DefaultValuesAreSavedWithTheirPasswordMasked) {
    C1703Request request;
    request.ClearRecord();
    request.GetRecord().courseName = "Template course";
    // Gives the header a recognisable password, so that the search of the saved file below has
    // something to find if masking fails.
    request.GetRecord().header.staffPassword = "SECRET";
    const auto path = dir.path() / "coursedef.dmp";
    ASSERT_EQ(request.SaveDefaults(path), SavedRecordStatus::Ok);
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(saved.size(), 2948u);
    // All ten characters of the password field are masked, although the password has six, so the
    // file does not show its length either.
    EXPECT_EQ(saved.substr(38, 10), "**********");
    EXPECT_EQ(saved.find("SECRET"), std::string::npos);

    // Emptied first, so that the course name checked below can only come from the file.
    request.ClearRecord();
    ASSERT_EQ(request.LoadDefaults(path), SavedRecordStatus::Ok);
    EXPECT_EQ(request.GetRecord().courseName, "Template course");
    // The masked password never goes out: every call writes the session's login.
    request.NewCourse(out, "LIB01", "", 0);
    EXPECT_EQ(Last().substr(38, 10), Padded("SECRET", 10));
    EXPECT_EQ(Field<C1703Record>(Last(), "course name"), Padded("Template course", 100));

    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before LoadDefaults opens it.
    std::ofstream(dir.path() / "short.dmp") << "too short";
    EXPECT_EQ(request.LoadDefaults(dir.path() / "short.dmp"), SavedRecordStatus::WrongLength);
    // A file of the wrong length is refused without touching the record already loaded.
    EXPECT_EQ(request.GetRecord().courseName, "Template course");
}

TEST_F(CourseServicesTest, DocumentChecksNotesAndAdds) {
    C1706Request request;
    Reply<C1706Record>("CHK-ADD", [](C1706Record& r) {
        r.sourceDocumentNumber = 99;
        r.sourceLibrary = "LIB02";
        r.header.returnStatus = 25;
        r.overrideAllowed = "Y";
    });
    request.ChkAdd(out, "LIB01", "HIST-101", 2, "", 99);
    // The empty library argument goes out as five blanks. The LIB02 set above belongs to the reply
    // and does not appear in the sent image.
    EXPECT_EQ(Field<C1706Record>(Last(), "source library"), Blanks(5));
    EXPECT_EQ(Field<C1706Record>(Last(), "source document number"), "000000099");
    EXPECT_EQ(Field<C1706Record>(Last(), "course sequence"), "0002");
    EXPECT_EQ(out.status, 25);
    EXPECT_TRUE(request.MayOverride(out));

    Reply<C1706Record>("ADD", [](C1706Record& r) { r.documentNumber = 5001; });
    // The empty third note keeps its place: "n4" must arrive at index 3 and not move up to index
    // 2.
    request.Add(out, "LIB01", "HIST-101", 2, "LIB02", 99, {"n1", "n2", "", "n4"});
    EXPECT_EQ(Field<C1706Record>(Last(), "notes", 1), Padded("n2", 100));
    EXPECT_EQ(Field<C1706Record>(Last(), "notes", 3), Padded("n4", 100));
    // Add takes no override argument, so the field goes out blank, while AddFile below passes "E"
    // in it.
    EXPECT_EQ(Field<C1706Record>(Last(), "override"), " ");
    EXPECT_EQ(request.GetRecord().documentNumber, 5001);
    // The ADD reply sets neither a status nor the override flag, so the permission given by the
    // CHK-ADD reply must not linger.
    EXPECT_FALSE(request.MayOverride(out));

    request.AddFile(out, "LIB01", "HIST-101", 2, "LIB02", 98, {"from file", "", "", ""}, "E");
    EXPECT_EQ(Last().substr(10, 10), Padded("ADD-FILE", 10));
    EXPECT_EQ(Field<C1706Record>(Last(), "override"), "E");
    EXPECT_EQ(Field<C1706Record>(Last(), "notes", 0), Padded("from file", 100));

    request.Delete(out, "LIB01", "HIST-101", 2, "LIB02", 99, 5001);
    EXPECT_EQ(Field<C1706Record>(Last(), "document number"), "000005001");
    request.Execute(out, "LIB01", "HIST-101", 2, 5001, "SUPPRESS");
    EXPECT_EQ(Last().substr(10, 10), Padded("SUPPRESS", 10));
    // This form of Execute takes no source document, so the 99 from the Delete just before must
    // not be sent again.
    EXPECT_EQ(Field<C1706Record>(Last(), "source document number"), Zeros(9));
    request.GetNotes(out, "LIB01", "HIST-101", 2, 5001);
    EXPECT_EQ(Last().substr(10, 10), Padded("GET-NOTES", 10));
    request.PutNotes(out, "LIB01", "HIST-101", 2, "LIB02", 99, 5001, {"a", "b", "c", "d"});
    EXPECT_EQ(Field<C1706Record>(Last(), "notes", 2), Padded("c", 100));
}

TEST_F(CourseServicesTest, PutRightsAfterGetRightsSendsTheRightsBack) {
    Reply<C1706Record>("GET-RIGHTS", [](C1706Record& r) {
        r.url = "http://example.org/rights";
        r.copyright = "C";
        r.provider = "Publisher";
        r.feeType = "FEE1";
        r.cost = "12.50";
        r.notes[0] = "kept note";
    });
    C1706Request request;
    request.GetRights(out, "LIB01", "HIST-101", 2, "LIB02", 99);
    request.PutRights(out, "LIB01", "HIST-101", 2, "LIB02", 99);
    const std::string sent = Last();
    EXPECT_EQ(sent.substr(10, 10), Padded("PUT-RIGHTS", 10));
    EXPECT_EQ(Field<C1706Record>(sent, "URL"), Padded("http://example.org/rights", 500));
    EXPECT_EQ(Field<C1706Record>(sent, "copyright"), "C");
    EXPECT_EQ(Field<C1706Record>(sent, "provider"), Padded("Publisher", 100));
    // The field is five characters wide, so the four of "FEE1" are followed by one blank.
    EXPECT_EQ(Field<C1706Record>(sent, "fee type"), "FEE1 ");
    EXPECT_EQ(Field<C1706Record>(sent, "cost"), Padded("12.50", 100));
    EXPECT_EQ(Field<C1706Record>(sent, "notes", 0), Padded("kept note", 100));
    EXPECT_EQ(sent.substr(48, 6), "000000");  // the reply's status never goes back
}

TEST_F(CourseServicesTest, MovesChooseTheirSubFunctionBySequence) {
    EXPECT_EQ(C1706Request::MoveSubFunction(0), "OFF-COMMON");
    EXPECT_EQ(C1706Request::MoveSubFunction(2), "TO-COMMON");
    C1706Request request;
    // Sequence 0 runs twice to show that a repeated move sends the same image fields, then 3 shows
    // the same object switching from OFF-COMMON to TO-COMMON.
    for (long sequence : {0L, 0L, 3L}) {
        request.ExecuteWithOverride(out, "LIB01", "HIST-101", sequence, "LIB02", 99, 5001,
                                    C1706Request::MoveSubFunction(sequence), "Y");
        const std::string sent = Last();
        EXPECT_EQ(sent.substr(10, 10), Padded(sequence == 0 ? "OFF-COMMON" : "TO-COMMON", 10));
        EXPECT_EQ(Field<C1706Record>(sent, "override"), "Y");
        EXPECT_EQ(Field<C1706Record>(sent, "document number"), "000005001");
    }
}

}  // namespace
}  // namespace vorla::requests
