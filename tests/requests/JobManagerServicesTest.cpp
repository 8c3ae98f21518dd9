// Job-manager services through the real router, against the stand-in server.
#include "requests/JobManagerServices.h"

#include <gtest/gtest.h>

#include "support/StandInServiceFixture.h"

namespace vorla::requests {
namespace {

using vorla::test::At;
using vorla::test::Entries;
using vorla::test::Padded;

// Drives the job-manager requests through scripted replies: file lists and transfers, the paged
// job log, the batch queue, the running flag, rescheduling and the details of a logged job. Reply
// scripts one fixed answer, Answer builds it from the request, and Queue supplies replies in turn
// for calls that fetch several pages. The checks cover the fixed-width fields sent, the limits put
// on counts and positions from the server, and what is left after a failed call.
class JobManagerServicesTest : public vorla::test::StandInServiceFixture {};

constexpr int kC1201Position = C1201Record::Place(&C1201Record::position).offset;
constexpr int kC1201PrintId = C1201Record::Place(&C1201Record::printId).offset;

// Names are numbered from a given start, so pages made with successive starts join into one
// gapless list that can be compared whole.
std::vector<std::string> Names(std::size_t from, std::size_t n) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < n; ++i) names.push_back("file" + std::to_string(from + i) + ".prt");
    return names;
}

TEST_F(JobManagerServicesTest, C1201ListsFileNamesWhoseLengthsCountOnlyTheText) {
    struct Case {
        long count;
        std::vector<std::string> names;
    } cases[] = {{0, {}}, {1, {"a.prt"}}, {3, {"loan.prt", "", "return-slip.prt"}}};
    C1201Request request;
    for (const auto& c : cases) {
        Reply<C1201Record>("GET-LIST-G", [&](C1201Record& r) {
            r.path = "/srv/print/LIB01";
            r.itemCount = c.count;
            // The false makes the lengths cover the text alone, without their own digits, which is
            // how this service sends its names.
            r.items = Entries(c.names, false);
        });
        request.Execute(out, "LIB01", 0, 17, "print", "GET-LIST-G");
        ASSERT_EQ(out.status, 0);
        EXPECT_EQ(request.Files().Texts(), c.names);
        EXPECT_EQ(request.ItemCount(), static_cast<int>(c.count));
        EXPECT_FALSE(request.Files().Flagged());
        EXPECT_EQ(request.DirectoryPath(), "/srv/print/LIB01");
    }
    const std::string sent = ReceivedLast();
    EXPECT_EQ(At(sent, kC1201Position, 4), "0000");
    // The print ID takes nine digits and the text after it 50 places, which makes the 59
    // characters compared.
    EXPECT_EQ(At(sent, kC1201PrintId, 59), "000000017" + Padded("print", 50));
}

TEST_F(JobManagerServicesTest, C1201ListAllPagesWithThePositionHeld) {
    // Queued replies are used in order: the first says more is to come, the second leaves that
    // unset and so ends the loop.
    Queue<C1201Record>("GET-LIST-D", [](C1201Record& r) {
        r.more = "Y";
        r.itemCount = 2;
        r.items = Entries(Names(0, 2), false);
    });
    Queue<C1201Record>("GET-LIST-D", [](C1201Record& r) {
        r.itemCount = 1;
        r.items = Entries(Names(2, 1), false);
    });
    C1201Request request;
    std::vector<std::string> files;
    request.ListAll(out, "LIB01", 0, "work", "GET-LIST-D", files);
    ASSERT_EQ(out.status, 0);
    EXPECT_EQ(files, Names(0, 3));
    EXPECT_FALSE(request.AllCut());
    EXPECT_EQ(At(Received(0), kC1201Position, 4), "0000");
    // The next position is the number of names received so far: two on the first page, so 0002.
    EXPECT_EQ(At(Received(1), kC1201Position, 4), "0002");
}

TEST_F(JobManagerServicesTest, C1201ListAllEndsWithAServerThatAlwaysSaysMore) {
    // Pages of 400 names from the position asked, always "more".
    Answer<C1201Record>("GET-LIST-D", [](const C1201Record& asked, C1201Record& r) {
        r.more = "Y";
        r.itemCount = 400;
        // Each page starts at the position asked, so a wrong step between pages would show as
        // repeated or skipped names.
        r.items = Entries(Names(static_cast<std::size_t>(asked.position), 400), false);
    });
    C1201Request request;
    std::vector<std::string> files;
    request.ListAll(out, "LIB01", 0, "work", "GET-LIST-D", files);
    EXPECT_EQ(out.status, 0);
    EXPECT_TRUE(request.AllCut());
    // The position has four digits. After 25 pages of 400 names it would be 10000, so the loop
    // stops there, reports the cut through AllCut and keeps the status at 0.
    EXPECT_EQ(files.size(), 10000u);  // the next position, 10000, no longer fits
    EXPECT_EQ(files.back(), "file9999.prt");
    EXPECT_EQ(server.RequestCount(), 25u);

    // A server that says more but sends nothing ends at once.
    server.ClearReplies();
    // With no names the position would not move and the same page would be asked for again without
    // end.
    Reply<C1201Record>("GET-LIST-D", [](C1201Record& r) { r.more = "Y"; });
    request.ListAll(out, "LIB01", 0, "work", "GET-LIST-D", files);
    EXPECT_TRUE(request.AllCut());
    // The caller's list still held the 10000 names of the first run, so ListAll has to empty it
    // before it fills it.
    EXPECT_TRUE(files.empty());
}

TEST_F(JobManagerServicesTest, C1201UploadAndDownloadSteps) {
    Reply<C1201Record>("GETTMPDIR", [](C1201Record& r) { r.temporaryPath = "/srv/tmp/up01"; });
    C1201Request request;
    request.GetTmpDir(out, "LIB01");
    EXPECT_EQ(request.TemporaryPath(), "/srv/tmp/up01");
    // The upload names two paths: the temporary one the server gave in the step before, and the
    // final place of the file. GetTmpDir therefore has to come first.
    request.PutFile(out, "LIB01", request.TemporaryPath(), "/srv/work/report.txt");
    const auto put = Sent<C1201Record>(1);
    EXPECT_EQ(put->header.subFunction, "PUT-FILE");
    EXPECT_EQ(put->temporaryPath, "/srv/tmp/up01");
    EXPECT_EQ(put->path, "/srv/work/report.txt");
    request.CheckDown(out, "LIB01");
    EXPECT_EQ(Sent<C1201Record>(2)->header.subFunction, "CHECKDOWN");
}

TEST_F(JobManagerServicesTest, C1202PagesOfNoneOneAndFifty) {
    C1202Request request;
    // The filter is set once and must go out with all three pages. The first library goes to the
    // header and the second to logLibrary; status comes before type in the arguments.
    request.SetFilter("LIB01", "LIB02", "OK", "PRINT", "", 20260101, 20261231, "DATE-D");
    for (int items : {0, 1, 50}) {
        Answer<C1202Record>("GET", [items](const C1202Record& asked, C1202Record& r) {
            std::vector<std::string> page{"Date  Job  Status"};
            for (int i = 0; i < items; ++i) page.push_back("line " + std::to_string(asked.firstPosition + i));
            r.page = Entries(page);
            r.itemCount = items;
            r.total = 120;
            r.currentPosition = 7;
        });
        request.FetchPage(out, items == 0 ? 0 : 11, items);
        ASSERT_EQ(out.status, 0);
        // The page holds one entry more than this, its heading, which is kept apart as the page
        // header.
        EXPECT_EQ(request.ItemCount(), items);
        EXPECT_EQ(request.Total(), 120);
        EXPECT_EQ(request.CurrentPosition(), 7);
        EXPECT_EQ(request.PageHeader(), "Date  Job  Status");
        if (items > 0) {
            EXPECT_EQ(request.Items().front(), "line 11");
        }
        const auto sent = Sent<C1202Record>(server.RequestCount() - 1);
        EXPECT_EQ(sent->header.subFunction, "GET");
        EXPECT_EQ(sent->header.libraryCode, "LIB01");
        EXPECT_EQ(sent->logLibrary, "LIB02");
        EXPECT_EQ(sent->dateFrom, 20260101);
        EXPECT_EQ(sent->dateTo, 20261231);
        EXPECT_EQ(sent->type, "PRINT");
        EXPECT_EQ(sent->status, "OK");
        EXPECT_EQ(sent->sortOrder, "DATE-D");
        EXPECT_EQ(sent->itemCount, items);
    }
}

TEST_F(JobManagerServicesTest, C1203ReadsRowsThroughTheRowLayout) {
    Reply<C1203Record>("", [](C1203Record& r) {
        r.entryCount = 2;
        // A row is 145 characters: texts of 30 and 100, a five-digit entry number, an eight-digit
        // date and a two-digit hour. Rows follow each other without lengths, so the second starts
        // at 145.
        std::string rows(2 * 145, ' ');
        PackLayout(BatchQueueEntry{"short text", "long text", "00042", 20261217, 14}, rows.data());
        PackLayout(BatchQueueEntry{"second", "", "00043", 20261218, 9}, rows.data() + 145);
        r.entries = rows;
    });
    C1203Request request;
    request.Execute(out, "LIB01");
    ASSERT_EQ(out.status, 0);
    ASSERT_EQ(request.EntryCount(), 2);
    EXPECT_EQ(request.Entries()[0].text30, "short text");
    EXPECT_EQ(request.Entries()[0].text100, "long text");
    EXPECT_EQ(request.Entries()[0].entryNumber, "00042");
    EXPECT_EQ(request.Entries()[0].date, 20261217);
    EXPECT_EQ(request.Entries()[1].hour, 9);
    EXPECT_FALSE(request.CountCut());

    Reply<C1203Record>("", [](C1203Record& r) { r.entryCount = 9999; });
    request.Execute(out, "LIB01");
    // The reply claims 9999 rows but the field has room for 344. The count is held to that, so
    // reading by it stays inside the field, and CountCut reports it.
    EXPECT_EQ(request.EntryCount(), C1203Record::kMaxEntries);
    EXPECT_EQ(C1203Record::kMaxEntries, 344);
    EXPECT_TRUE(request.CountCut());
}

TEST_F(JobManagerServicesTest, C1206RunningFlagIsClearedBeforeEveryCall) {
    Reply<C1206Record>("", [](C1206Record& r) { r.running = "Y"; });
    C1206Request request;
    request.Execute(out, "LIB01");
    EXPECT_TRUE(request.Running());
    Status("C1206", "", 14);
    request.Execute(out, "LIB01");
    // The flag was true from the first call. A failed call has to give false, or a job manager
    // whose state is unknown would be reported as running.
    EXPECT_FALSE(request.Running());
}

TEST_F(JobManagerServicesTest, C1207TimeSendsTheNewRunAndDelSendsZeros) {
    C1207Request request;
    request.Time(out, "LIB01", 42, 20261224, 18);
    EXPECT_EQ(At(Received(0), 10, 10), Padded("TIME", 10));
    // The fifteen digits are the entry number 00042, the date 20261224 and the hour 18.
    EXPECT_EQ(At(Received(0), 2255, 15), "000422026122418");
    request.Del(out, "LIB01", 43);
    EXPECT_EQ(At(Received(1), 10, 10), Padded("DEL", 10));
    // Deleting uses the same layout with date and hour as ten zeros, so nothing of the run set for
    // entry 42 is sent along.
    EXPECT_EQ(At(Received(1), 2255, 15), "000430000000000");
}

TEST_F(JobManagerServicesTest, C1209AndC1210ReadALoggedJob) {
    Reply<C1209Record>("", [](C1209Record& r) { r.logText = "<pre>done</pre>"; });
    C1209Request log;
    log.Execute(out, "LIB01", "000000123");
    EXPECT_EQ(At(Received(0), 2255, 9), "000000123");
    EXPECT_EQ(log.LogText(), "<pre>done</pre>");

    Reply<C1210Record>("", [](C1210Record& r) {
        r.parameterText = "p-cir-12,LIB01,20261201";
        r.serviceName = "p_cir_12";
    });
    C1210Request params;
    struct Case {
        const char* entry;
        const char* sent;
    } cases[] = {{"123", "000000123"}, {"abc", "000000000"}, {"", "000000000"}};
    // The entry number is passed as text but sent as nine digits: "123" is filled up with zeros,
    // while "abc" and an empty text both become zero.
    for (const auto& c : cases) {
        params.Execute(out, "LIB01", c.entry);
        EXPECT_EQ(At(ReceivedLast(), 2255, 9), c.sent) << c.entry;
    }
    EXPECT_EQ(params.ServiceName(), "p_cir_12");
    // The values are what follows the first comma, so the leading "p-cir-12" is left out and the
    // later commas stay.
    EXPECT_EQ(params.ParameterValues(), "LIB01,20261201");

    Status("C1210", "", 14);
    params.Execute(out, "LIB01", "1");
    // After a failure both texts are empty, so the parameters of the job read before cannot be
    // taken for those of entry 1.
    EXPECT_EQ(params.ParameterText(), "");
    EXPECT_EQ(params.ServiceName(), "");
}

}  // namespace
}  // namespace vorla::requests
