// Desk administration through the real router against the stand-in server:
// opening hours, the offline upload, quick registration and the reading-room
// reports.
#include "pelvo/requests/DeskAdminServices.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "support/StandInServiceFixture.h"

namespace vorla::pelvo {
namespace {

using requests::kStatusOffline;
using requests::kStatusValueDoesNotFit;
using test::At;
using test::Entries;
using test::Padded;

class DeskAdminServicesTest : public test::StandInServiceFixture {
  protected:
    // The environment belongs to the whole process. If OffLine stayed set, later tests would be
    // answered offline and never reach the server.
    void TearDown() override {
        unsetenv("OffLine");
        StandInServiceFixture::TearDown();
    }
};

// The printer for the printing calls below. Its number 9 travels as two digits, "09".
PrintoutParams Printer() {
    PrintoutParams params;
    params.number = 9;
    params.deviceNames[0] = "RR";
    return params;
}

TEST_F(DeskAdminServicesTest, C0481SendsSubLibraryThenGroup) {
    C0481Request request;
    // Reply sets up the answer for one record type and one sub-function. Received counts the
    // requests of this test from 0, so GET is 0, PERMISSION 1 and PUT 2.
    Reply<C0481Record>("GET", [](C0481Record& r) { r.tableFile = "/server/tab/hours.xml"; });
    request.Get(out, "LIB01");
    EXPECT_EQ(request.TableFile(), "/server/tab/hours.xml");

    Reply<C0481Record>("PERMISSION", [](C0481Record& r) {
        r.viewPermission = "Y";
        r.updatePermission = "N";
    });
    // The call takes the group before the sub-library, while the wire has them the other way
    // round, five characters each. Swapping either side alone would ask about the wrong pair.
    request.Permission(out, "LIB01", "GRP1", "MAIN");
    EXPECT_EQ(At(Received(1), 2255, 10), "MAIN GRP1 ");
    EXPECT_TRUE(request.MayView());
    EXPECT_FALSE(request.MayUpdate());

    request.Put(out, "LIB01", "upload.xml", "GRP1", "MAIN");
    EXPECT_EQ(At(Received(2), 2255, 22), "MAIN GRP1   upload.xml");
    EXPECT_EQ(request.TableFile(), "/server/tab/hours.xml");  // only GET changes it
}

TEST_F(DeskAdminServicesTest, C0481OfflineAnswersAtOnce) {
    struct Case {
        const char* value;
        bool offline;
    } cases[] = {{"Y", true}, {"Yes", true}, {"y", false}, {"yes", false}, {"N", false}, {"", false}};
    // Only the exact values "Y" and "Yes" switch to offline. Lower case, "N" and an empty value
    // all go to the server.
    for (const Case& c : cases) {
        setenv("OffLine", c.value, 1);
        C0481Request request;
        // A value set beforehand shows that the offline answer leaves the record as it was.
        request.GetRecord().tableFile = "kept";
        // The server keeps its requests over all rounds of the loop, so each round counts from
        // where it began: no new ones offline, three otherwise.
        const std::size_t before = server.Requests().size();
        request.Get(out, "LIB01");
        request.Permission(out, "LIB01", "G", "S");
        request.Put(out, "LIB01", "f", "G", "S");
        if (c.offline) {
            EXPECT_EQ(out.status, kStatusOffline) << c.value;
            EXPECT_EQ(out.errorNumber, 0);
            EXPECT_EQ(server.Requests().size(), before) << c.value;
            EXPECT_EQ(request.GetRecord().tableFile, "kept");
        } else {
            EXPECT_EQ(server.Requests().size(), before + 3) << c.value;
        }
    }
}

TEST_F(DeskAdminServicesTest, C0434UploadsAtMost143LinesOf348) {
    C0434Request request;
    // 143 lines of 348 characters take 49764 of the 50000 characters in the field. One more line
    // would need 50112.
    std::vector<std::string> lines(143, std::string(348, 'T'));
    lines[0] = "short line";
    Reply<C0434Record>("", [](C0434Record& r) {
        r.lineCount = 2;
        r.lines = Entries({"ok 1", "ok 2"});
    });
    request.Execute(out, "LIB01", 20260107, 1530, lines);
    EXPECT_EQ(out.status, 0);
    const std::string sent = Received(0);
    // Date, time and line count stand together as 8 + 4 + 4 digits, so the lines begin at 2255 +
    // 16 = 2271.
    EXPECT_EQ(At(sent, 2255, 16), "2026010715300143");
    // Lines lie at a fixed distance of 348 without length digits. A short one is padded with
    // blanks so that the next keeps its place.
    EXPECT_EQ(At(sent, 2271, 348), Padded("short line", 348));
    EXPECT_EQ(At(sent, 2271 + 348, 348), std::string(348, 'T'));
    EXPECT_EQ(At(sent, 2271 + 49764 - 1, 1), "T");
    EXPECT_EQ(sent.substr(2271 + 49764), std::string(50000 - 49764, ' '));
    EXPECT_EQ(request.AnswerLines().Texts(), (std::vector<std::string>{"ok 1", "ok 2"}));

    // 144 lines, or one line past 348 characters, are refused unsent; a failed
    // upload leaves no answer lines.
    lines.push_back("one more");
    // Both refusals come before anything is sent, which is why the server still counts one request
    // below.
    request.Execute(out, "LIB01", 20260107, 1530, lines);
    EXPECT_EQ(out.status, kStatusValueDoesNotFit);
    request.Execute(out, "LIB01", 20260107, 1530, {std::string(349, 'L')});
    EXPECT_EQ(out.status, kStatusValueDoesNotFit);
    EXPECT_EQ(server.Requests().size(), 1u);
    // From here the upload is answered with status 4.
    Status("C0434", "", 4);
    request.Execute(out, "LIB01", 20260107, 1530, {"line"});
    EXPECT_EQ(out.status, 4);
    EXPECT_TRUE(request.AnswerLines().Empty());
}

TEST_F(DeskAdminServicesTest, C0468SendsTheDialogsRecord) {
    C0468Request request;
    // The caller fills the record in place and New adds the patron id and the sub-function, so
    // what was entered before the call goes out with it.
    C0468Record& r = request.GetRecord();
    r.name = "Ada Reader";
    r.addressLines[4] = "Fifth line";
    r.birthDate = 19900101;
    r.firstName = "Ada";
    request.New(out, "LIB01", "NEWID");
    auto sent = Sent<C0468Record>(0);
    EXPECT_EQ(sent->header.subFunction, "NEW");
    EXPECT_EQ(sent->patronId, "NEWID");
    EXPECT_EQ(sent->name, "Ada Reader");
    EXPECT_EQ(sent->addressLines[4], "Fifth line");
    EXPECT_EQ(sent->firstName, "Ada");
    // The first name begins 100 characters before the end of a record of 5085.
    EXPECT_EQ(At(Received(0), 5085 - 100, 3), "Ada");

    // The address is set on the copy alone, so finding it in the second request shows that Correct
    // sends the record it is given. The caller keeps ownership of the copy and passes a plain
    // pointer.
    auto own = request.OwnCopy();
    own->email = "ada@example.org";
    request.Correct(out, "LIB01", "NEWID", own.get());
    sent = Sent<C0468Record>(1);
    EXPECT_EQ(sent->header.subFunction, "CORRECT");
    EXPECT_EQ(sent->email, "ada@example.org");
}

TEST_F(DeskAdminServicesTest, ReadingRoomReports) {
    C0456Request report;
    Reply<C0456Record>("", [](C0456Record& r) { r.printout.file = "rr.prn"; });
    report.Execute(out, "LIB01", "MAIN", "TITLE", "CALLNO", Printer());
    // The sub-library takes 5 characters and the two texts 10 each, padded with blanks: 25 in all.
    EXPECT_EQ(At(Received(0), 2457, 25), "MAIN TITLE     CALLNO    ");
    EXPECT_EQ(At(Received(0), 2255, 2), "09");
    EXPECT_EQ(report.PrintoutFile(), "rr.prn");

    C0458Request shelf;
    struct Case {
        long number;
        bool option;
        const char* sent;
    } cases[] = {{5, true, "MAIN 05TITLE     CALLNO    Y"}, {99, false, "MAIN 99TITLE     CALLNO    N"}};
    // This layout puts two digits after the sub-library and Y or N at the end, 5 + 2 + 10 + 10 + 1
    // = 28. 99 is the largest number that fits.
    for (const Case& c : cases) {
        shelf.Execute(out, "LIB01", "MAIN", c.number, "TITLE", "CALLNO", c.option, Printer());
        EXPECT_EQ(At(ReceivedLast(), 2457, 28), c.sent);
    }
    const std::size_t before = server.Requests().size();
    // 100 needs a third digit and a negative number has no place for its sign. Both are refused
    // without a request, where cutting them would have sent another number.
    for (long bad : {100L, -1L}) {
        shelf.Execute(out, "LIB01", "MAIN", bad, "TITLE", "CALLNO", false, Printer());
        EXPECT_EQ(out.status, kStatusValueDoesNotFit) << bad;
    }
    EXPECT_EQ(server.Requests().size(), before);
}

}  // namespace
}  // namespace vorla::pelvo
