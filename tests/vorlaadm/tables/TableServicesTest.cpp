// The server-table services through the real router against the stand-in server: what
// each operation sends, what it keeps, the more-flag paging and its limits, the list cuts.
#include <gtest/gtest.h>

#include <string>

#include "requests/ServiceRequest.h"
#include "support/StandInServiceFixture.h"
#include "vorlaadm/tables/requests/TableServices.h"

namespace vorla::requests {
namespace {

std::string Item(const std::string& body) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%04zu", body.size() + 4);
    return digits + body;
}

// Fills with blanks up to the width, and cuts a text that is longer, so the fields behind it keep
// their places.
std::string Pad(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}

// The fields before the tail take 199 characters. The first character of the tail is a spare one
// and the description follows it, so a tail of "X" means no description and gives an item of
// length 0204.
std::string TableItem(const std::string& directory, const std::string& file, const std::string& lock,
                      const std::string& tail) {
    return Item("LIB01" + Pad(directory, 20) + Pad(file, 100) + "20240315" + "120000" + "000001234" + lock +
                Pad("CLERK 15/03/2024", 50) + tail);
}

class TableServicesTest : public vorla::test::StandInServiceFixture {
  protected:
    // The base SetUp must run first, because it provides the directory and server used here. The
    // unnamed stream closes at the end of its statement, so the added lines are in the file before
    // the new router reads it.
    void SetUp() override {
        vorla::test::StandInServiceFixture::SetUp();
        // The error tables and the staff user's libraries are asked under codes of their own.
        std::ofstream(dir.path() / "root" / "vorlacom" / "tab" / "library.ini", std::ios::binary | std::ios::app)
            << vorla::test::LibraryLine("Server tables", "VORLA", server.ServerText()) << "\n"
            << vorla::test::LibraryLine("Libraries", "PCVER", server.ServerText()) << "\n";
        router.reset();  // the router reads library.ini when it is made
        // The old router was released first, so two of them never exist side by side.
        router = std::make_unique<ServiceRouter>();
    }
};

// The fields sit at fixed places, so one wrong width would shift everything behind it. A new
// record already has its full length before any field is set.
TEST_F(TableServicesTest, RecordsAreAsLongAsTheirServicesSay) {
    EXPECT_EQ(MakeRecord<C1401Record>()->Image().size(), 52269u);
    EXPECT_EQ(MakeRecord<C1402Record>()->Image().size(), 2672u);
    EXPECT_EQ(MakeRecord<C1403Record>()->Image().size(), 52509u);
    EXPECT_EQ(MakeRecord<C1404Record>()->Image().size(), 52515u);
    EXPECT_EQ(MakeRecord<C1406Record>()->Image().size(), 86287u);
    EXPECT_EQ(MakeRecord<C1407Record>()->Image().size(), 37489u);
}

// Sent takes the number of the request, counted from 0 over the whole test: the two CHECK calls
// are 0 and 1, PUT is 2 and SYNCH is 3. A call added in between shifts the numbers below it.
TEST_F(TableServicesTest, C1402OperationsSendTheirFieldsAndKeepTheReply) {
    // A long path, to show that the field does not cut it.
    const std::string path(200, 'p');
    Reply<C1402Record>("CHECK", [&](C1402Record& r) {
        r.lockState = "O";
        r.lockedBy = "OTHER 15/03/2024";
        r.changed = "T";
        r.serverPath = path;
    });
    RequestResult out;
    C1402Request& c = C1402Request::Instance();
    c.Check(out, "LIB01", "tab", "loans.tab", "20240315120000");
    EXPECT_EQ(out.status, 0);
    EXPECT_EQ(c.LockState(), "O");
    EXPECT_EQ(c.LockedBy(), "OTHER 15/03/2024");
    EXPECT_EQ(c.Changed(), "T");
    EXPECT_EQ(c.ServerPath(), path);  // 200 characters whole
    auto sent = Sent<C1402Record>(0);
    EXPECT_EQ(sent->header.subFunction, "CHECK");
    EXPECT_EQ(sent->library, "LIB01");
    EXPECT_EQ(sent->directory, "tab");
    EXPECT_EQ(sent->fileName, "loans.tab");
    EXPECT_EQ(sent->timeStamp, "20240315120000");
    // A failing CHECK empties the path.
    Status("C1402", "CHECK", 12, "no such table");
    c.Check(out, "LIB01", "tab", "loans.tab", "20240315120000");
    EXPECT_EQ(out.status, 12);
    EXPECT_EQ(c.ServerPath(), "");
    // PUT sends the path and keeps nothing; SYNCH sends the library alone.
    Reply<C1402Record>("PUT", [](C1402Record&) {});
    c.Put(out, "LIB01", "tab", "loans.tab", "/srv/upload/loans.tab");
    EXPECT_EQ(Sent<C1402Record>(2)->serverPath, "/srv/upload/loans.tab");
    // Still empty from the failed CHECK: the path given to PUT is sent but not remembered.
    EXPECT_EQ(c.ServerPath(), "");
    Reply<C1402Record>("SYNCH", [](C1402Record& r) { r.timeStamp = "20240315101010"; });
    c.Synch(out, "LIB01");
    auto synch = Sent<C1402Record>(3);
    EXPECT_EQ(synch->directory, "");
    EXPECT_EQ(synch->fileName, "");
    EXPECT_EQ(c.ServerClock(), "20240315101010");
    // UNLOCK forgets the lock remembered from the last reply, but only when it went through.
    Reply<C1402Record>("LOCK", [](C1402Record& r) {
        r.lockState = "Y";
        r.lockedBy = "20240315140000 CLERK";
    });
    c.Lock(out, "LIB01", "tab", "loans.tab");
    Status("C1402", "UNLOCK", 12, "not locked");
    c.Unlock(out, "LIB01", "tab", "loans.tab");
    // The server refused the UNLOCK, so the lock state from the LOCK reply must stay.
    EXPECT_EQ(c.LockState(), "Y");
    Reply<C1402Record>("UNLOCK", [](C1402Record&) {});
    c.Unlock(out, "LIB01", "tab", "loans.tab");
    EXPECT_EQ(out.status, 0);
    // The reply sets no lock field; the successful call itself turns the state to "N" and clears
    // the holder.
    EXPECT_EQ(c.LockState(), "N");
    EXPECT_EQ(c.LockedBy(), "");
}

TEST_F(TableServicesTest, C1401JoinsItsPagesAndCutsTheList) {
    const std::string page1 = TableItem("tab", "loans.tab", "N", "XLoan periods") + TableItem("tab", "fines.tab", "Y", "X");
    const std::string page2 = TableItem("www", "opac.tab", "O", "X");
    int calls = 0;
    // C1401 has no sub-function, hence the empty name. The first reply asks for more and gives 2
    // as the start, which is the number of its items; the second ends the list.
    Answer<C1401Record>("", [&](const C1401Record& asked, C1401Record& r) {
        ++calls;
        r.data = calls == 1 ? page1 : page2;
        r.start = calls == 1 ? 2 : 1;
        r.more = calls == 1 ? "Y" : "N";
        (void)asked;
    });
    RequestResult out;
    C1401Request& c = C1401Request::Instance();
    c.Execute(out, "LIB01");
    EXPECT_EQ(out.status, 0);
    ASSERT_EQ(c.Entries().size(), 3u);
    EXPECT_EQ(c.Entries()[0].description, "Loan periods");
    EXPECT_EQ(c.Entries()[1].description, "fines.tab");  // nothing after the spare character
    EXPECT_EQ(c.Entries()[1].lockState, "Y");
    EXPECT_EQ(c.Entries()[2].directory, "www");
    EXPECT_EQ(c.Entries()[2].description, "opac.tab");
    // Each directory is listed once, in the order of first appearance, although "tab" holds two
    // files.
    EXPECT_EQ(c.Directories(), (std::vector<std::string>{"tab", "www"}));
    EXPECT_EQ(Sent<C1401Record>(0)->start, 0);
    EXPECT_EQ(Sent<C1401Record>(0)->spare, "0000");
    // The second request starts at the 2 that the first reply gave.
    EXPECT_EQ(Sent<C1401Record>(1)->start, 2);
    // A third item cut short: two entries, its directory listed.
    c.ParseList(TableItem("tab", "a.tab", "N", "X") + TableItem("tab", "b.tab", "N", "X") +
                Item("LIB01" + Pad("cut", 20) + "short"));
    EXPECT_EQ(c.Entries().size(), 5u);
    EXPECT_EQ(c.Directories().back(), "cut");
}

// The server here says "Y" to more on each reply, so the client has to stop by itself and set cut.
// A count of 0 would ask for the same page again and ends after 1 page. With 9000 per page the
// starts are 0 and 9000, and the third, 18000, no longer fits four digits.
TEST_F(TableServicesTest, PagingStopsOnServersThatNeverEnd) {
    const struct {
        const char* name;
        long advance;
        int pages;
    } cases[] = {{"always more, count 0", 0, 1}, {"always more", 1, MorePaging::kMaxPages}, {"past four digits", 9000, 2}};
    for (const auto& c : cases) {
        Answer<C1404Record>("LIST", [&](const C1404Record&, C1404Record& r) {
            r.more = "Y";
            r.count = c.advance;
            r.data = Item("20240315 120000 000000012 loans.tab.CLERK.20240315.120000");
        });
        RequestResult out;
        C1404Request& h = C1404Request::Instance();
        h.List(out, "LIB01", "tab", "loans.tab");
        EXPECT_EQ(h.Paging().pages, c.pages) << c.name;
        EXPECT_TRUE(h.Paging().cut) << c.name;
    }
    // Three pages, More Y, Y, N: Start 0, then the first count, then the sum.
    int call = 0;
    Answer<C1404Record>("LOG", [&](const C1404Record&, C1404Record& r) {
        ++call;
        r.more = call < 3 ? "Y" : "N";
        // The counts are 10, 20 and 30, different on purpose: the next start must be their running
        // sum, 0, 10 and 30, and not the last count.
        r.count = call * 10;
        r.data = Item("line " + std::to_string(call));
    });
    RequestResult out;
    C1404Request& h = C1404Request::Instance();
    h.Log(out, "LIB01", "tab", "loans.tab");
    // Picks the LOG requests alone, since the LIST requests of the loop above were received in the
    // same test.
    const auto sent = SentOf<C1404Record>("C1404", "LOG");
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0]->start, 0);
    EXPECT_EQ(sent[1]->start, 10);
    EXPECT_EQ(sent[2]->start, 30);
    // The pages are joined as they came, with the length digits of each item.
    EXPECT_EQ(h.ListText(), Item("line 1") + Item("line 2") + Item("line 3"));
    EXPECT_FALSE(h.Paging().cut);
}

TEST_F(TableServicesTest, C1404SimpleOperations) {
    Reply<C1404Record>("CHECK", [](C1404Record& r) { r.historyState = "Y"; });
    RequestResult out;
    C1404Request& h = C1404Request::Instance();
    h.Check(out, "LIB01", "tab");
    EXPECT_EQ(h.ResultText(), "Y");
    Status("C1404", "CHECK", 30, "no history");
    h.Check(out, "LIB01", "tab");
    // A failed call clears the result, so the "Y" of the earlier reply cannot be taken for a
    // current answer.
    EXPECT_EQ(h.ResultText(), "");
    Reply<C1404Record>("GET", [](C1404Record& r) { r.version = "/srv/history/v1"; });
    h.Get(out, "LIB01", "tab", "loans.tab.CLERK.20240315.120000");
    // The list needs a name of its own because the reference below points into it.
    auto gets = SentOf<C1404Record>("C1404", "GET");
    auto& get = gets.back();
    // GET names the version in the file name field and sends the version field empty; the reply
    // uses that field for the path. RESTORE, below, fills both.
    EXPECT_EQ(get->fileName, "loans.tab.CLERK.20240315.120000");
    EXPECT_EQ(get->version, "");
    EXPECT_EQ(h.ResultText(), "/srv/history/v1");
    Reply<C1404Record>("RESTORE", [](C1404Record&) {});
    h.Restore(out, "LIB01", "tab", "loans.tab", "loans.tab.CLERK.20240315.120000");
    auto restores = SentOf<C1404Record>("C1404", "RESTORE");
    auto& restore = restores.back();
    EXPECT_EQ(restore->fileName, "loans.tab");
    EXPECT_EQ(restore->version, "loans.tab.CLERK.20240315.120000");
    Reply<C1404Record>("CLEAR", [](C1404Record&) {});
    h.Clear(out, "LIB01", "tab", "loans.tab", 0);
    // Looks at the characters as they were received: the number 0 travels as four zeros.
    EXPECT_EQ(ReceivedLast().substr(2502, 4), "0000");
}

// The client goes on until it has as many libraries as the total says. A total of 0 is a complete,
// empty answer after one call, while a reply without libraries before the total is reached ends
// the loop and counts as cut.
TEST_F(TableServicesTest, C1406PagesByStartAndStopsAtItsTotal) {
    const struct {
        const char* name;
        long total;
        long perReply;
        std::size_t libraries;
        std::size_t calls;
        bool cut;
    } cases[] = {
        {"total 0", 0, 0, 0, 1, false},
        {"1,600 in two calls", 1600, 1500, 1600, 2, false},
        {"empty reply", 10, 0, 0, 1, true},
    };
    for (const auto& c : cases) {
        // Requests of earlier cases stay in the record, so each case looks only at those past this
        // number.
        const std::size_t before = SentOf<C1406Record>("C1406").size();
        Answer<C1406Record>("", [&](const C1406Record& asked, C1406Record& r) {
            r.total = c.total;
            // For 1,600 libraries the first reply holds 1500 from start 0 and the second the
            // remaining 100 from start 1500.
            r.count = std::min(c.perReply, c.total - asked.start);
            for (long i = 0; i < r.count; ++i)
                r.libraries[static_cast<std::size_t>(i)].code = "L" + std::to_string(asked.start + i);
        });
        RequestResult out;
        C1406Request& l = C1406Request::Instance();
        l.Execute(out, "CLERK");
        EXPECT_EQ(l.Libraries().size(), c.libraries) << c.name;
        auto all = SentOf<C1406Record>("C1406");
        std::vector<std::unique_ptr<C1406Record>> sent;
        for (std::size_t i = before; i < all.size(); ++i)
            sent.push_back(std::move(all[i]));
        ASSERT_EQ(sent.size(), c.calls) << c.name;
        EXPECT_EQ(l.Cut(), c.cut) << c.name;
        EXPECT_EQ(sent.front()->header.libraryCode, "PCVER");
        if (c.calls == 2) {
            EXPECT_EQ(sent[1]->start, 1500);
            // The codes carry their overall number, so this shows that the second page was joined
            // right behind the first.
            EXPECT_EQ(l.Libraries()[1500].code, "L1500");
        }
    }
}

// The request object is shared and keeps its group between calls. The count tells how many
// occurrences are meant; the ones behind it are sent as they were left.
TEST_F(TableServicesTest, C1407SendsTheGroupAsItWasLeft) {
    Answer<C1407Record>("", [](const C1407Record&, C1407Record&) {});  // the request comes back
    C1407Request& e = C1407Request::Instance();
    for (int i = 0; i < 10; ++i)
        e.SetOccurrence(i, "error" + std::to_string(i), "A", "0001");
    e.SetOccurrence(1000, "ignored", "A", "0001");
    RequestResult out;
    e.Execute(out, "VORLA", "Old text", "errors", 10);
    e.SetOccurrence(0, "new", "E", "0002");
    e.Execute(out, "VORLA", "New text", "errors", 3);
    // Request 1 is the second Execute. It says 3 occurrences, yet the tenth still holds "error9"
    // from the first round.
    auto sent = Sent<C1407Record>(1);
    EXPECT_EQ(sent->count, 3);
    EXPECT_EQ(sent->occurrences[0].name, "new");
    EXPECT_EQ(sent->occurrences[9].name, "error9");
}

// The short item breaks off inside its date and stands first, so the good one is found only if the
// reader steps over it by its length, 0155. The reply counts 2 items, but one file results.
TEST_F(TableServicesTest, C1403FilesSkipShortItemsAndDirsKeepTheirText) {
    const std::string good = Item("VORLA" + Pad("errors", 40) + Pad("msg.dat", 100) + "20240315" + "120000" +
                                  "000000100" + "N");
    const std::string shortItem = Item("VORLA" + Pad("errors", 40) + Pad("cut.dat", 100) + "202403");
    Reply<C1403Record>("GET-FILES", [&](C1403Record& r) {
        r.more = "N";
        r.count = 2;
        r.data = shortItem + good;
    });
    RequestResult out;
    C1403Request& c = C1403Request::Instance();
    // The request object is shared with other tests, so files left from an earlier call are
    // cleared first.
    c.Files().clear();
    c.GetFiles(out, "VORLA", "errors");
    ASSERT_EQ(c.Files().size(), 1u);
    EXPECT_EQ(c.Files()[0].fileName, "msg.dat");
    // The good item ends after its lock state, which leaves the holder empty.
    EXPECT_EQ(c.Files()[0].lockedBy, "");
    Reply<C1403Record>("GET-DIRS", [](C1403Record& r) {
        r.count = 1;
        r.data = Item("20240315120000000000001errors");
    });
    c.GetDirs(out, "VORLA", "", "error");
    EXPECT_EQ(c.ReplyCount(), 1);
    // For directories the text is kept unparsed, length digits included.
    EXPECT_EQ(c.ReplyText(), Item("20240315120000000000001errors"));
    EXPECT_EQ(SentOf<C1403Record>("C1403", "GET-DIRS").back()->name, "error");
}

}  // namespace
}  // namespace vorla::requests
