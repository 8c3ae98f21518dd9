// Staff permissions: function tree, library tree in chunks, sub-libraries and
// permission changes, budget permissions.
#include <gtest/gtest.h>

#include "requests/StaffPermissionServices.h"
#include "support/StandInServiceFixture.h"

namespace vorla::requests {
namespace {

using vorla::test::At;
using vorla::test::Entries;
using vorla::test::Padded;

class StaffPermissionServicesTest : public vorla::test::StandInServiceFixture {
  protected:
    // A library tree of `total` entries served in chunks of at most `chunk`.
    void ServeTree(long total, long chunk) {
        // The reply is worked out from the position asked for, so one script serves a whole series
        // of chunks. ServeTree(3200, 1500) sends 1500 entries at position 0, 1500 at 1500 and the
        // last 200 at 3000.
        Answer<C0604Record>("", [=](const C0604Record& asked, C0604Record& r) {
            r.total = total;
            // A position at or past the total gives zero entries instead of a negative count.
            const long n = std::clamp(total - asked.firstPosition, 0L, chunk);
            r.entriesSent = n;
            for (long i = 0; i < n; ++i)
                r.entries[static_cast<std::size_t>(i)] = {"L" + std::to_string(asked.firstPosition + i),
                                                          "Library", 1};
        });
    }
};

TEST_F(StaffPermissionServicesTest, FunctionTreeRequestAndHeldNodeCount) {
    Reply<C0601Record>("TREE-MOD", [](C0601Record& r) {
        // 9999 lies far beyond the two nodes sent; SelectsRoot below must read it as the root and
        // not as a node index.
        r.positionToSelect = 9999;
        r.nodeCount = 2;
        r.nodes[0] = {0, "", "CIRC", "Circulation", "N", 1, ""};
        r.nodes[1] = {1, "", "LOAN", "Loans", "Y", 2, ""};
        r.header.extraText = "01Tree";
    });
    auto& request = C0601Request::Instance();
    // The module comes from the tab number: tab 4 gives PELVO, while tab 9, checked further down,
    // gives COMMON.
    request.Execute(out, "LIB01", "ANN", "ADM01", std::string(C0601Request::ModuleOfTab(4)), "", "",
                    "TREE-MOD", "");
    const auto sent = Sent<C0601Record>();
    EXPECT_EQ(sent->module, "PELVO");
    EXPECT_EQ(sent->userName, "ANN");
    EXPECT_EQ(sent->userLibrary, "ADM01");
    EXPECT_EQ(out.extraText, "01Tree");
    EXPECT_EQ(request.NodeCount(), 2);
    EXPECT_TRUE(request.SelectsRoot());
    EXPECT_EQ(request.GetRecord().nodes[1].label, "Loans");
    EXPECT_EQ(C0601Request::ModuleOfTab(9), "COMMON");

    // The record keeps at most 500 nodes. An announced 500 is taken whole; 501 and 9999 are both
    // held at 500 and NodesCut tells the caller that some are absent.
    for (long announced : {500L, 501L, 9999L}) {
        Reply<C0601Record>("TREE-SUM", [=](C0601Record& r) { r.nodeCount = announced; });
        request.Execute(out, "LIB01", "ANN", "", "", "", "", "TREE-SUM", "");
        EXPECT_EQ(request.NodeCount(), std::clamp(announced, 0L, 500L)) << announced;
        EXPECT_EQ(request.NodesCut(), announced != 500) << announced;
    }
}

TEST_F(StaffPermissionServicesTest, LibraryTreeArrivesInChunksFromTheFetchedPosition) {
    ServeTree(3200, 1500);
    auto& request = C0604Request::Instance();
    request.ExecuteAll(out, "LIB01", "ANN");
    EXPECT_EQ(out.status, 0);
    ASSERT_EQ(request.Fetched(), 3200);
    EXPECT_FALSE(request.Incomplete());
    EXPECT_EQ(request.Entries()[3199].code, "L3199");
    // 3200 entries at 1500 a chunk need three requests, and each later one starts at the number of
    // entries already fetched.
    ASSERT_EQ(server.RequestCount(), 3u);
    EXPECT_EQ(Sent<C0604Record>(1)->firstPosition, 1500);
    EXPECT_EQ(Sent<C0604Record>(2)->firstPosition, 3000);
}

TEST_F(StaffPermissionServicesTest, LibraryTreeStopsOnServersThatDisagree) {
    auto& request = C0604Request::Instance();
    // Each case scripts a server that contradicts itself; fetched is the number of entries that
    // must survive from the chunks accepted before the contradiction.
    struct Case {
        const char* name;
        std::function<void(const C0604Record&, C0604Record&)> serve;
        long fetched;
    } cases[] = {
        {"total ahead, nothing sent",
         [](const C0604Record&, C0604Record& r) {
             // Ten entries are promised but none arrive, so the next position would be the same
             // again. The fetch has to stop here or it would ask without end.
             r.total = 10;
             r.entriesSent = 0;
         },
         0},
        {"total changes",
         [](const C0604Record& asked, C0604Record& r) {
             // The first chunk sets the total at 3000. The second claims 5000, so it is dropped
             // whole and the 1500 entries already held stay.
             r.total = asked.firstPosition == 0 ? 3000 : 5000;
             r.entriesSent = 1500;
             r.firstPosition = asked.firstPosition;
         },
         1500},
        {"position elsewhere",
         [](const C0604Record& asked, C0604Record& r) {
             // The second request asks for position 1500 but the reply says 7. Appending it would
             // put entries at the wrong index, so only the first 1500 remain.
             r.total = 3000;
             r.entriesSent = 1500;
             r.firstPosition = asked.firstPosition == 0 ? 0 : 7;
         },
         1500},
        {"more sent than the record holds",
         [](const C0604Record&, C0604Record& r) {
             // An impossible chunk size is not clamped as the node count is: nothing of the reply
             // is kept and Fetched stays 0.
             r.total = 9000;
             r.entriesSent = 9999;
         },
         0},
    };
    for (const auto& c : cases) {
        server.ClearReplies();
        Answer<C0604Record>("", c.serve);
        // Requests add up over all the cases, so each case measures only its own share.
        const std::size_t before = server.RequestCount();
        request.ExecuteAll(out, "LIB01", "ANN");
        // A contradicting server is no transport failure, so the status stays 0. Incomplete is the
        // only sign here that the tree is partial, and a caller has to ask for it.
        EXPECT_EQ(out.status, 0) << c.name;
        EXPECT_TRUE(request.Incomplete()) << c.name;
        EXPECT_EQ(request.Fetched(), c.fetched) << c.name;
        EXPECT_LE(server.RequestCount() - before, 2u) << c.name;
    }
    // A failed chunk keeps what came before it.
    ServeTree(3000, 1500);
    // The two queued replies are used ahead of the standing script: a good first chunk, then a
    // fault. Without them the tree would arrive whole and the status would be 0.
    server.QueueReply("C0604", "",
                      vorla::test::ScriptedReply::FromRecord(Image<C0604Record>([](C0604Record& r) {
                          r.total = 3000;
                          r.entriesSent = 1500;
                      })));
    // (A reply cut short: a connection that ended before any reply byte would have
    // the read asked again.)
    server.QueueReply("C0604", "",
                      vorla::test::ScriptedReply::Fault(vorla::test::ServerFault::ShortReply));
    request.ExecuteAll(out, "LIB01", "ANN");
    // Unlike a contradiction, a failed chunk does show in the status, yet the first 1500 entries
    // can still be read.
    EXPECT_LT(out.status, 0);
    EXPECT_EQ(request.Fetched(), 1500);
}

TEST_F(StaffPermissionServicesTest, SubLibrariesAndPermissionChanges) {
    Answer<C0610Record>("", [](const C0610Record& asked, C0610Record& r) {
        if (asked.header.subFunction == "GET-SUBLIB") {
            // Names and flags travel as two parallel arrays; Pairs joins them by index, so entry 0
            // becomes MAIN with Y and entry 1 BRNCH with N.
            r.subLibraryCount = 2;
            r.subLibraries[0] = "MAIN";
            r.flags[0] = "Y";
            r.subLibraries[1] = "BRNCH";
            r.flags[1] = "N";
        }
    });
    auto& request = C0610Request::Instance();
    request.GetSublib(out, "LIB01", "ANN", "ADM01", "LOAN", "");
    EXPECT_EQ(request.Pairs(), (std::vector<SubLibraryFlag>{{"MAIN", "Y"}, {"BRNCH", "N"}}));
    EXPECT_EQ(Sent<C0610Record>()->module, "");

    // One hundred pairs exactly fill the record. With one more the call is refused before anything
    // is sent, which is why the request count stays at 2.
    std::vector<SubLibraryFlag> chosen(100, {"SUB", "Y"});
    request.AddSublib(out, "LIB01", "ANN", "ADM01", "LOAN", "", chosen);
    EXPECT_EQ(out.status, 0);
    EXPECT_EQ(Sent<C0610Record>(1)->subLibraryCount, 100);
    EXPECT_EQ(request.SubLibraryCount(), 100);
    chosen.push_back({"ONE", "Y"});
    request.AddSublib(out, "LIB01", "ANN", "ADM01", "LOAN", "", chosen);
    EXPECT_EQ(out.status, kStatusValueDoesNotFit);
    EXPECT_EQ(server.RequestCount(), 2u);

    request.ChangePermission(out, "LIB01", "ANN", "NODE5", "LOAN", "RENEW", "PELVO", "ALLOW-PART");
    auto sent = Sent<C0610Record>(2);
    EXPECT_EQ(sent->header.subFunction, "ALLOW-PART");
    EXPECT_EQ(sent->module, "PELVO");
    EXPECT_EQ(sent->userLibrary, "NODE5");
    // The shared request object held 100 pairs after AddSublib. A count of 0 shows that they do
    // not leak into a permission change.
    EXPECT_EQ(sent->subLibraryCount, 0);

    // The sub-library MAIN is an argument of its own here and goes out as the only entry. Entry 1,
    // which held SUB after the earlier add, must be blank again.
    request.DeletePermission(out, "LIB01", "ANN", "ADM01", "MAIN", "LOAN", "", "PELVO", "DELETE-FULL");
    sent = Sent<C0610Record>(3);
    EXPECT_EQ(sent->header.subFunction, "DELETE-FUL");  // the ten characters its field holds
    EXPECT_EQ(sent->subLibraryCount, 1);
    EXPECT_EQ(sent->subLibraries[0], "MAIN");
    EXPECT_EQ(sent->subLibraries[1], "");

    // A reply that announces more than 100 pairs is held at 100 and flagged by PairsCut, so 101
    // and 9999 give the same count.
    for (long announced : {100L, 101L, 9999L}) {
        server.ClearReplies();
        Reply<C0610Record>("", [=](C0610Record& r) { r.subLibraryCount = announced; });
        request.GetSublib(out, "LIB01", "ANN", "ADM01", "LOAN", "");
        EXPECT_EQ(request.SubLibraryCount(), 100) << announced;
        EXPECT_EQ(request.PairsCut(), announced != 100) << announced;
    }
}

TEST_F(StaffPermissionServicesTest, BudgetPermissionRecordAndList) {
    Reply<C0611Record>("GET", [](C0611Record& r) {
        r.budgetCode = "BOOKS-2026";
        r.allocation = "Y";
    });
    auto& request = C0611Request::Instance();
    request.Get(out, "LIB01", "ANN", "12");
    // The sequence number is filled with zeros to four digits, so 12 becomes 0012. Five digits
    // cannot fit, and the New call with 12345 below is refused.
    EXPECT_EQ(At(Received(0), 2265, 4), "0012");
    EXPECT_EQ(request.BudgetCode(), "BOOKS-2026");
    // The record that Get brought back is edited in place, and Replace sends it with the change.
    // Get therefore has to come first, or the budget code would not be there to send.
    request.GetRecord().transfer = "Y";
    request.Replace(out, "LIB01", "ANN", "12");
    const auto sent = Sent<C0611Record>(1);
    EXPECT_EQ(sent->budgetCode, "BOOKS-2026");
    EXPECT_EQ(sent->transfer, "Y");
    request.Delete(out, "LIB01", "ANN", "12");
    // Delete identifies the record by its number and sends the other fields blank, even though the
    // shared record was filled a moment before.
    EXPECT_EQ(Sent<C0611Record>(2)->budgetCode, "");
    request.New(out, "LIB01", "ANN", "12345");
    EXPECT_EQ(out.status, kStatusValueDoesNotFit);

    Reply<C0612Record>("", [](C0612Record& r) {
        // The heading counts as an entry, so an announced count of 1 means a list with a heading
        // and no budgets.
        r.entryCount = 1;
        r.entries = Entries({"SEQ  BUDGET"});
    });
    C0612Request::Instance().Execute(out, "LIB01", "ANN");
    EXPECT_EQ(C0612Request::Instance().Budgets().Lines(), 0u);
    EXPECT_TRUE(C0612Request::Instance().Budgets().HasHeading());
}

}  // namespace
}  // namespace vorla::requests
