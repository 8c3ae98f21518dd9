// Shell services against the scripted server.
#include "requests/ShellServices.h"

#include <gtest/gtest.h>

#include "FakeContext.h"

namespace vorla::requests {
namespace {

using test::Answer;
using test::At;
using test::FakeContext;
using test::ListText;
using test::Padded;

// Each test sets server.handler, which turns a request image into a reply image, and then reads
// server.calls for the library and the bytes sent. A service's own fields start at offset 2255,
// after the common header.
class ShellServicesTest : public test::ScriptedServerTest {};

// The record keeps its file table as columns: all version stamps, then all date texts, and so on.
// The reply is built by hand at byte offsets, so the test does not rely on the record's own
// encoding to check its decoding.
TEST_F(ShellServicesTest, C0112FileListComesColumnByColumn) {
    C0112Request request;
    server.handler = [](const std::string& req, int&) {
        // Starting from the request keeps the header and the full length, so only the bytes of
        // interest are overwritten.
        std::string reply = req;
        reply.replace(2265, 4, "0002");
        reply.replace(2269, 24, "202601011200202602021300");       // two stamps
        reply.replace(2269 + 4800, 20, Padded("1 Jan 2026", 20));  // first date text
        // Skips 400 stamps of 12, 400 dates of 20 and a column of 3600 bytes, then one path of
        // 200, which lands on the second file's path.
        reply.replace(2269 + 4800 + 8000 + 3600 + 200, 200, Padded("/version/pelvo/bin/pelvo", 200));
        return reply;
    };
    request.Execute(out, "LIB01", "CLIENT");
    EXPECT_EQ(At(server.calls.at(0).image, 2255, 10), Padded("CLIENT", 10));
    // The fields before the table end at 2269; columns of 4800, 8000, 3600 and 400 × 200 bytes
    // bring the image to 98669.
    EXPECT_EQ(server.calls.at(0).image.size(), 98669u);
    const C0112Record& r = request.GetRecord();
    EXPECT_EQ(r.ListedFiles(), 2);
    EXPECT_EQ(r.files[0].versionStamp, "202601011200");
    EXPECT_EQ(r.files[1].versionStamp, "202602021300");
    EXPECT_EQ(r.files[0].dateText, "1 Jan 2026");
    EXPECT_EQ(r.files[1].serverPath, "/version/pelvo/bin/pelvo");
}

// The announced count is kept as it came, even with status 30, but ListedFiles() limits it to the
// 400 rows of the table. Loops over `files` have to use ListedFiles(), not fileCount.
TEST_F(ShellServicesTest, C0112ReplyStaysInTheRecordWhateverTheStatus) {
    C0112Request request;
    server.handler = Answer<C0112Record>([](C0112Record& r) {
        r.header.returnStatus = 30;
        r.fileCount = 9999;
    });
    request.Execute(out, "LIB01", "");
    EXPECT_EQ(out.status, 30);
    EXPECT_EQ(request.GetRecord().fileCount, 9999);
    EXPECT_EQ(request.GetRecord().ListedFiles(), 400);
}

// The program number is translated into a text identifier before sending. Numbers without one,
// here 5 and 0, send a blank field and are not refused.
TEST_F(ShellServicesTest, C0171SendsTheProgramIdentifier) {
    struct Case {
        int program;
        const char* identifier;
    } cases[] = {{1, "murek"},    {2, "catalog"}, {3, "pelvo"}, {4, "norrel"},
                 {6, "vorlaadm"}, {5, ""},        {0, ""}};
    C0171Request request;
    for (const auto& c : cases) {
        request.Execute(out, "LIB01", c.program, "menu");
        const std::string& sent = server.calls.back().image;
        EXPECT_EQ(At(sent, 2255, 20), Padded(c.identifier, 20)) << c.program;
        EXPECT_EQ(At(sent, 2275, 30), Padded("menu", 30));
    }
}

TEST_F(ShellServicesTest, C0171KeepsPathsAndItemsAndEmptiesPathsOnEveryCall) {
    C0171Request request;
    server.handler = Answer<C0171Record>([](C0171Record& r) {
        r.definitionPath = "/srv/menu.txt";
        r.helpPath = "/srv/help.html";
        r.itemCount = 3;
        r.items = ListText({"first", "second", "third"});
    });
    request.Execute(out, "LIB01", 3, "menu");
    EXPECT_EQ(request.DefinitionPath(), "/srv/menu.txt");
    EXPECT_EQ(request.HelpPath(), "/srv/help.html");
    EXPECT_EQ(request.Items(), (std::vector<std::string>{"first", "second", "third"}));

    // The second reply fails and carries no paths. The paths must not survive from the previous
    // menu, while the item list is replaced only on success and keeps its three entries.
    server.handler = Answer<C0171Record>([](C0171Record& r) { r.header.returnStatus = 14; });
    request.Execute(out, "LIB01", 3, "p-acq-01");
    EXPECT_EQ(request.DefinitionPath(), "");
    EXPECT_EQ(request.HelpPath(), "");
    EXPECT_EQ(request.ItemCount(), 3);
}

TEST_F(ShellServicesTest, C0171ItemsRunningPastTheirFieldAreCut) {
    C0171Request request;
    server.handler = Answer<C0171Record>([](C0171Record& r) {
        // Five entries of 9004 and one of 4904 make 49924 characters. The seventh announces 80
        // where 76 are left, so it is dropped and the six before it stay, with the status still 0.
        r.itemCount = 7;
        std::vector<std::string> items(5, std::string(9000, 'a'));
        items.push_back(std::string(4900, 'b'));
        r.items = ListText(items) + "0080tail";  // 49924 + 80 runs past the 50000
    });
    request.Execute(out, "LIB01", 3, "menu");
    EXPECT_EQ(out.status, 0);
    ASSERT_EQ(request.ItemCount(), 6);
    EXPECT_EQ(request.Items()[5], std::string(4900, 'b'));
}

TEST_F(ShellServicesTest, C0175ListsAndSingles) {
    C0175Request request;
    server.handler = Answer<C0175Record>([](C0175Record& r) {
        // The reply record starts out with the request's values, so the handler can tell LIST from
        // SINGLE by the sub-function.
        r.more = r.header.subFunction == "LIST" ? "Y" : "N";
        r.itemCount = 2;
        r.items = ListText({"KEY  NAME", "SHELF-01 Shelf report"});
    });
    request.List(out, "LIB01", "");
    EXPECT_EQ(At(server.calls.at(0).image, 10, 10), "LIST      ");
    EXPECT_EQ(At(server.calls.at(0).image, 2255, 20), Padded("", 20));
    EXPECT_TRUE(request.More());
    // This service does not split off a heading: the column titles are item 0 and count towards
    // ItemCount().
    ASSERT_EQ(request.ItemCount(), 2);
    EXPECT_EQ(request.Items()[1], "SHELF-01 Shelf report");

    request.Single(out, "LIB01", "SHELF-01");
    EXPECT_EQ(At(server.calls.at(1).image, 10, 10), "SINGLE    ");
    EXPECT_EQ(At(server.calls.at(1).image, 2255, 20), Padded("SHELF-01", 20));
    EXPECT_FALSE(request.More());
}

// Two limits: of 600 entries the first 500 are kept, and a count of 0 leaves the list empty
// without reading the field, whose text would not parse as an entry.
TEST_F(ShellServicesTest, C0175KeepsAtMostFiveHundredItemsAndNoneForZero) {
    C0175Request request;
    server.handler = Answer<C0175Record>([](C0175Record& r) {
        std::vector<std::string> items(600, "x");
        r.itemCount = 600;
        r.items = ListText(items);
    });
    request.List(out, "LIB01", "");
    EXPECT_EQ(request.ItemCount(), 500);

    server.handler = Answer<C0175Record>([](C0175Record& r) {
        r.itemCount = 0;
        r.items = "0009garbage";
    });
    request.List(out, "LIB01", "");
    EXPECT_EQ(request.ItemCount(), 0);
}

// Items are cut out of their field: whatever the count, the record's items
// field ends at its first character afterwards, and a failure leaves it alone.
TEST_F(ShellServicesTest, ItemListsAreCutOutOfTheirField) {
    // `kept` is the number of items the request holds afterwards and `fieldAfter` what remains in
    // the record's own field. In the sample text, 0005a and 0006bb are two entries whose lengths
    // include the four digits.
    struct Case {
        long count;
        const char* items;
        long status;
        std::size_t kept;
        const char* fieldAfter;
    } cases[] = {
        {0, "0009garbage", 0, 0, ""},
        {2, "0005a0006bb", 0, 2, ""},
        {2, "0005a0006bb", 14, 0, "0005a0006bb"},
    };
    for (const auto& c : cases) {
        // New request objects for each round, because a failed call keeps the earlier items: with
        // shared ones, the status 14 row would show two items instead of none.
        C0175Request shelf;
        C0171Request menu;
        // Generic, so one lambda fills both record types, which share these field names. It refers
        // to the loop's `c`, so the handlers made from it must run within the same round.
        auto edit = [&](auto& r) {
            r.header.returnStatus = c.status;
            r.itemCount = c.count;
            r.items = c.items;
        };
        server.handler = Answer<C0175Record>(edit);
        shelf.List(out, "LIB01", "");
        EXPECT_EQ(shelf.Items().size(), c.kept) << c.items;
        EXPECT_EQ(shelf.GetRecord().items, c.fieldAfter) << c.items;
        server.handler = Answer<C0171Record>(edit);
        menu.Execute(out, "LIB01", 3, "menu");
        EXPECT_EQ(menu.Items().size(), c.kept) << c.items;
        EXPECT_EQ(menu.GetRecord().items, c.fieldAfter) << c.items;
    }
}

// The record is not blanked between calls: the first request sends an empty address field, the
// second sends the address received with the first reply.
TEST_F(ShellServicesTest, C0176SendsWhatThePreviousReplyLeft) {
    C0176Request request;
    server.handler = Answer<C0176Record>([](C0176Record& r) { r.address = "http://reports.example/centre"; });
    request.Execute(out, "LIB01");
    EXPECT_EQ(At(server.calls.at(0).image, 2255, 10), Padded("", 10));
    EXPECT_EQ(request.Address(), "http://reports.example/centre");

    request.Execute(out, "LIB01");
    EXPECT_EQ(At(server.calls.at(1).image, 2255, 29), "http://reports.example/centre");
    EXPECT_EQ(At(server.calls.at(1).image, 0, 10), "C0176     ");
}

TEST_F(ShellServicesTest, C0180PackagesAndTableFiles) {
    C0180Request request;
    server.handler = Answer<C0180Record>([](C0180Record& r) {
        r.header.extraText = "note";
        // The count says 12 but there are ten rows, so Packages() must stop at 10. The tenth gets
        // another language to show that the last row is read from its own place.
        r.packageCount = 12;  // more than the table holds
        for (auto& p : r.packages) p = {"ENG", "20260101", "/srv/html.pck"};
        r.packages[9].language = "GER";
        r.fileCount = 1;
        r.files[0] = {"20251231", "/srv/tab/formats.eng"};
    });
    request.Execute(out, "LIB01");
    EXPECT_EQ(server.calls.at(0).library, "LIB01");
    EXPECT_EQ(server.calls.at(0).image.size(), 9393u);
    EXPECT_EQ(out.extraText, "note");
    ASSERT_EQ(request.Packages().size(), 10u);
    EXPECT_EQ(request.Packages()[9].language, "GER");
    // The reply did announce a file, but Execute takes only the packages; the files are read by
    // GetD.
    EXPECT_TRUE(request.Files().empty());
    EXPECT_FALSE(request.GetRecord().HoldsImage());  // read out, its image is given back

    // Takes no library from the caller: the call is routed to PCVER, and the header carries the
    // same name right after the ten-character sub-function.
    request.GetD(out);
    const auto& call = server.calls.at(1);
    EXPECT_EQ(call.library, "PCVER");
    EXPECT_EQ(At(call.image, 10, 15), "GET-D     PCVER");
    ASSERT_EQ(request.Files().size(), 1u);
    EXPECT_EQ(request.Files()[0].serverPath, "/srv/tab/formats.eng");
    EXPECT_EQ(request.Packages().size(), 10u);
    EXPECT_FALSE(request.GetRecord().HoldsImage());
}

// Here the groups are stored row by row, unlike the columns of C0112. Ten packages of 358 bytes
// take 3580, the file count takes 4, and a path starts 103 bytes into a package row or 100 bytes
// into a file row.
TEST_F(ShellServicesTest, C0180GroupOffsets) {
    C0180Record r;
    EXPECT_EQ(r.OffsetOf("packages"), 2259);
    EXPECT_EQ(r.OffsetOf("packages.server path"), 2362);
    EXPECT_EQ(r.OffsetOf("file count"), 2259 + 3580);
    EXPECT_EQ(r.OffsetOf("files.server path"), 2259 + 3580 + 4 + 100);
}

TEST_F(ShellServicesTest, HeaderOnlyAndSingleFieldServices) {
    C0188Request version;
    server.handler = Answer<C0188Record>([](C0188Record& r) { r.serverVersion = "server 7.4"; });
    version.Execute(out, "PCVER");
    EXPECT_EQ(version.GetRecord().serverVersion, "server 7.4");
    EXPECT_EQ(server.calls.back().image.size(), 2305u);

    C0150Request password;
    server.handler = {};
    // The new password comes before the library in this call. It travels at 2255, while bytes 28
    // to 47 of the header still carry the two ten-character sign-on values.
    password.Execute(out, "NEWPASS", "LIB03");
    EXPECT_EQ(server.calls.back().library, "LIB03");
    EXPECT_EQ(At(server.calls.back().image, 28, 20), Padded("CLERK", 10) + Padded("SECRET", 10));
    EXPECT_EQ(At(server.calls.back().image, 2255, 10), Padded("NEWPASS", 10));

    C0185Request check;
    server.handler = Answer<C0185Record>([](C0185Record& r) { r.header.extraText = "checked"; });
    // The two libraries have different jobs: the first decides where the call is sent, the second
    // goes into the header at offset 20. With no fields of its own, the request is just the
    // 2255-byte header.
    check.Execute(out, "LIB04", "LIB05");
    EXPECT_EQ(server.calls.back().library, "LIB04");
    EXPECT_EQ(server.calls.back().image.size(), 2255u);
    EXPECT_EQ(At(server.calls.back().image, 20, 5), "LIB05");
    EXPECT_EQ(out.extraText, "checked");
}

TEST_F(ShellServicesTest, C1507NodesAndC1502Detail) {
    C1507Request tree;
    server.handler = Answer<C1507Record>([](C1507Record& r) {
        r.currentNode = 2;
        r.nodeCount = 2;
        r.nodes[0] = {0, "LIB01000000001", "NONE", "Title", "N", 3, "N"};
        r.nodes[1] = {1, "LIB01000000002", "ITEMS", "Items", "Y", 4, "Y"};
    });
    tree.Execute(out, "LIB01", 123456789);
    EXPECT_EQ(At(server.calls.back().image, 2255, 9), "123456789");
    const C1507Record& r = tree.GetRecord();
    EXPECT_EQ(r.ListedNodes(), 2);
    EXPECT_EQ(r.nodes[1].detailKey, "ITEMS");
    EXPECT_EQ(r.nodes[1].image, 4);
    // A node takes 115 bytes and the first starts at 2270, so this is the start of the second one:
    // its leading number 1, directly followed by its key.
    EXPECT_EQ(At(tree.GetRecord().Image(), 2270 + 115, 6), "1LIB01");

    C1502Request detail;
    server.handler = Answer<C1502Record>([](C1502Record& r) { r.detailText = "<p>detail</p>"; });
    // The arguments are in the opposite order to the wire: the short detail key is passed first
    // but sent second, after the 100-character node key.
    detail.Execute(out, "LIB01", "ITEMS", "LIB01000000002");
    EXPECT_EQ(At(server.calls.back().image, 2255, 110), Padded("LIB01000000002", 100) + Padded("ITEMS", 10));
    EXPECT_EQ(detail.DetailText(), "<p>detail</p>");
}

}  // namespace
}  // namespace vorla::requests
