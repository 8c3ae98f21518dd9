// Session and set-up services against the scripted server: what goes on the
// wire and what the caller keeps.
#include "requests/SessionServices.h"

#include <gtest/gtest.h>

#include "FakeContext.h"

namespace vorla::requests {
namespace {

using test::Answer;
using test::At;
using test::FakeContext;
using test::ListText;
using test::Padded;

class SessionServicesTest : public test::ScriptedServerTest {};

TEST_F(SessionServicesTest, C0101SendsKindAndLanguagesAndKeepsTheDefinitions) {
    C0101Request request;
    server.languages = {"ENG", "GER", "HEB"};
    server.handler = Answer<C0101Record>([](C0101Record& r) {
        r.header.subFunction = "ABCD";
        r.header.extraText = "welcome";
        r.subLibraryCount = 300;
        for (int i = 0; i < 300; ++i) r.subLibraries[static_cast<std::size_t>(i)] = "S" + std::to_string(i);
        r.dateStyle = 12;
        r.timeStyle = 3;
        r.listA.count = 2;
        r.listA.entries[0] = {"A1", "First"};
        r.listA.entries[1] = {"A2", "Second"};
        r.listB.count = 99;  // more than the list holds
        r.listB.entries[7] = {"B8", "Last"};
    });
    request.Execute(out, "LIB01", "BIB");

    const std::string& sent = server.calls.at(0).image;
    ASSERT_EQ(sent.size(), 11651u);
    EXPECT_EQ(At(sent, 10, 10), Padded("", 10));
    EXPECT_EQ(At(sent, 2255, 3), "BIB");
    EXPECT_EQ(At(sent, 2258, 3), "000");
    EXPECT_EQ(At(sent, 2261 + 2500, 5), "     ");
    EXPECT_EQ(At(sent, 4766, 6), "000003");                  // both styles zero, three languages
    EXPECT_EQ(At(sent, 4772, 30), Padded("ENGGERHEB", 30));  // blank after the count
    EXPECT_EQ(At(sent, 4802, 3), "000");

    EXPECT_EQ(out.status, 0);
    EXPECT_EQ(out.extraText, "welcome");
    EXPECT_EQ(request.SubLibraryCount(), 300);
    ASSERT_EQ(request.SubLibraries().size(), 200u);
    EXPECT_EQ(request.SubLibraries().back(), "S199");
    EXPECT_EQ(request.DateStyle(), 12);
    EXPECT_EQ(request.TimeStyle(), 3);
    EXPECT_EQ(request.ShortText1(), "AB");
    EXPECT_EQ(request.ShortText2(), "CD");
    EXPECT_EQ(request.ListA().count, 2);
    EXPECT_EQ(request.ListA().entries[1].name, "Second");
    EXPECT_EQ(request.ListB().entries[7].code, "B8");
}

TEST_F(SessionServicesTest, C0101GetRelKeepsOnlySubLibrariesAndNoExtraText) {
    C0101Request request;
    server.handler = Answer<C0101Record>([](C0101Record& r) {
        r.header.extraText = "not passed on";
        r.subLibraryCount = 2;
        r.subLibraries[0] = "MAIN";
        r.subLibraries[1] = "BRANC";
        r.dateStyle = 7;
    });
    request.GetRel(out, "LIB01", "BIB");
    EXPECT_EQ(At(server.calls.at(0).image, 10, 10), "GET-REL   ");
    EXPECT_EQ(request.SubLibraries(), (std::vector<std::string>{"MAIN", "BRANC"}));
    EXPECT_EQ(request.DateStyle(), 0);
    EXPECT_TRUE(out.extraText.empty());
}

TEST_F(SessionServicesTest, C0101FailureKeepsWhatWasHeld) {
    C0101Request request;
    server.handler = Answer<C0101Record>([](C0101Record& r) {
        r.subLibraryCount = 1;
        r.subLibraries[0] = "MAIN";
    });
    request.Execute(out, "LIB01", "BIB");
    server.handler = Answer<C0101Record>([](C0101Record& r) {
        r.header.returnStatus = 12;
        r.subLibraryCount = 5;
    });
    request.Execute(out, "LIB01", "BIB");
    EXPECT_EQ(out.status, 12);
    EXPECT_EQ(request.SubLibraryCount(), 1);
}

// A code table of `total` entries served in pages of `pageSize`; a later page
// repeats the entry before its start position.
FakeContext::Handler TablePages(int total, int pageSize, const char* kind = "M") {
    return Answer<C0104Record>([=](C0104Record& r) {
        const int start = static_cast<int>(r.startPosition);
        const int from = start == 1 ? 1 : start - 1;
        std::vector<std::string> entries;
        for (int i = from; i <= total && static_cast<int>(entries.size()) < pageSize; ++i)
            entries.push_back("entry " + std::to_string(i));
        r.entryCount = static_cast<long>(entries.size());
        r.entryData = ListText(entries);
        r.more = from + static_cast<int>(entries.size()) - 1 < total ? "Y" : "N";
        r.tableKind = kind;
    });
}

TEST_F(SessionServicesTest, C0104ExecuteAllCollectsPagesWithoutTheirRepeatedFirstEntry) {
    C0104Request request;
    server.handler = TablePages(25, 10);
    request.ExecuteAll(out, "LIB01", "SUB-LIBRARY", "", 1);

    EXPECT_EQ(out.status, 0);
    ASSERT_EQ(request.Items().size(), 25u);
    for (int i = 0; i < 25; ++i)
        EXPECT_EQ(request.Items()[static_cast<std::size_t>(i)], "entry " + std::to_string(i + 1));
    ASSERT_EQ(server.calls.size(), 3u);
    const char* starts[] = {"0001", "0011", "0020"};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(At(server.calls[i].image, 2255, 40), Padded("SUB-LIBRARY", 40));
        EXPECT_EQ(At(server.calls[i].image, 2395, 4), starts[i]);
        EXPECT_EQ(server.calls[i].cacheFlag, 1);  // the caller's flag goes to the router
    }
    EXPECT_EQ(request.TableKind(), 2);
    EXPECT_FALSE(request.More());
}

TEST_F(SessionServicesTest, C0104ExecuteAllStopsWhenAServerSaysMoreButSendsNothingNew) {
    C0104Request request;
    server.handler = Answer<C0104Record>([](C0104Record& r) {
        r.more = "Y";
        r.entryCount = 1;
        r.entryData = ListText({"same"});
    });
    request.ExecuteAll(out, "LIB01", "WEEKDAY", "", 0);
    EXPECT_EQ(request.Items().size(), 1u);
    EXPECT_EQ(server.calls.size(), 2u);
}

TEST_F(SessionServicesTest, C0104ExecuteAllStopsWhereTheStartPositionNoLongerFitsItsField) {
    C0104Request request;
    constexpr int kTotal = 12000;
    constexpr int kPage = 3000;
    server.handler = Answer<C0104Record>([&](C0104Record& r) {
        if (server.calls.size() > 8) {  // a runaway loop ends here instead of for ever
            r.header.returnStatus = 30;
            return;
        }
        const int start = static_cast<int>(r.startPosition);
        const int from = start <= 1 ? 1 : start - 1;
        std::vector<std::string> entries;
        for (int i = from; i <= kTotal && static_cast<int>(entries.size()) < kPage; ++i)
            entries.push_back("e" + std::to_string(i));
        r.entryCount = static_cast<long>(entries.size());
        r.entryData = ListText(entries);
        r.more = from + static_cast<int>(entries.size()) - 1 < kTotal ? "Y" : "N";
    });
    request.ExecuteAll(out, "LIB01", "BIG", "", 0);

    EXPECT_EQ(out.status, 0);
    EXPECT_TRUE(request.More());
    ASSERT_EQ(server.calls.size(), 4u);
    EXPECT_EQ(At(server.calls.back().image, 2395, 4), "8999");
    ASSERT_EQ(request.Items().size(), 11997u);
    for (std::size_t i = 0; i < request.Items().size(); i += 997)
        EXPECT_EQ(request.Items()[i], "e" + std::to_string(i + 1));
}

TEST_F(SessionServicesTest, C0104TableKinds) {
    struct Case {
        const char* code;
        int kind;
    } cases[] = {{"X", 0}, {"S", 1}, {"M", 2}, {"L", 3}, {"Q", 1}};
    for (const auto& c : cases) {
        C0104Request request;
        server.handler = TablePages(1, 10, c.code);
        request.Execute(out, "LIB01", "T", "", 0, true);
        EXPECT_EQ(request.TableKind(), c.kind) << c.code;
    }
}

TEST_F(SessionServicesTest, C0104TextRowsAreTrimmed) {
    C0104Request request;
    server.handler = Answer<C0104Record>([](C0104Record& r) {
        EXPECT_EQ(r.startPosition, 0);
        r.entryCount = 2;
        r.entryData = ListText({"a  ", "bb", "c\t ", "d", "", "f  "}, false);
        r.tableKind = "L";
    });
    request.AddRow({"old", "", ""});
    request.Text(out, "LIB01", "BOR-PRINT", "Q", 0);
    EXPECT_EQ(At(server.calls.at(0).image, 10, 10), "TEXT      ");
    EXPECT_EQ(At(server.calls.at(0).image, 2295, 100), Padded("Q", 100));
    ASSERT_EQ(request.Rows().size(), 2u);
    EXPECT_EQ(request.Rows()[0], (C0104Request::Row{"a", "bb", "c"}));
    EXPECT_EQ(request.Rows()[1], (C0104Request::Row{"d", "", "f"}));
    EXPECT_EQ(request.TableKind(), 3);
}

TEST_F(SessionServicesTest, C0104ListsKeptByHandAndClearedTogether) {
    C0104Request request;
    request.AddItem("format line");
    request.AddRow("KEY", "Description", "CODE");
    request.AddRow({"K2", "D2", "C2"});
    ASSERT_EQ(request.Rows().size(), 2u);
    EXPECT_EQ(request.Rows()[0], (C0104Request::Row{"KEY", "Description", "CODE"}));
    request.ClearAll();
    EXPECT_TRUE(request.Items().empty());
    EXPECT_TRUE(request.Rows().empty());
}

TEST_F(SessionServicesTest, C0111RoutesByOneLibraryAndNamesAnother) {
    C0111Request request;
    server.handler = Answer<C0111Record>([](C0111Record& r) { r.header.extraText = "must change"; });
    request.Execute(out, "LIB02", "", "", "PELVO-DESK", "OPTIONS-UPDATE");
    const auto& call = server.calls.at(0);
    EXPECT_EQ(call.library, "LIB02");
    EXPECT_EQ(call.image.size(), 2301u);
    EXPECT_EQ(At(call.image, 20, 5), "     ");
    EXPECT_EQ(At(call.image, 2255, 46),
              Padded("", 5) + Padded("PELVO-DESK", 20) + Padded("OPTIONS-UPDATE", 20) + " ");
    EXPECT_EQ(out.extraText, "must change");
}

TEST_F(SessionServicesTest, C0111PasswordStateIsReadFromTheReplyAndSentBlankAgain) {
    C0111Request request;
    for (const char* state : {"Y", "A", ""}) {
        server.handler = Answer<C0111Record>([&](C0111Record& r) { r.reservedFlag = state; });
        request.Execute(out, "LIB01", "", "", "", "");
        EXPECT_EQ(request.GetRecord().reservedFlag, state);
        EXPECT_EQ(At(server.calls.back().image, 2300, 1), " ") << state;
    }
}

TEST_F(SessionServicesTest, C0151AnswersRepeatsFromItsCache) {
    C0151Request request;
    int asked = 0;
    server.handler = Answer<C0151Record>([&](C0151Record& r) {
        ++asked;
        r.value = "value of " + r.variableName + " at " + r.header.libraryCode;
    });
    request.Execute(out, "LIB01", "TAB100-ONLINE-RECALL");
    EXPECT_EQ(request.Value(), "value of TAB100-ONLINE-RECALL at LIB01");
    EXPECT_EQ(At(server.calls.at(0).image, 2255, 30), Padded("TAB100-ONLINE-RECALL", 30));

    request.Execute(out, "LIB01", "TAB100-ONLINE-RECALL");
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(out.status, 0);
    EXPECT_EQ(request.Value(), "value of TAB100-ONLINE-RECALL at LIB01");

    request.Execute(out, "LIB02", "TAB100-ONLINE-RECALL");
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(request.Value(), "value of TAB100-ONLINE-RECALL at LIB02");
}

TEST_F(SessionServicesTest, C0151CacheKeepsTheLatest500) {
    C0151Request request;
    int asked = 0;
    server.handler = Answer<C0151Record>([&](C0151Record& r) {
        ++asked;
        r.value = r.variableName;
    });
    for (int i = 0; i < 501; ++i) request.Execute(out, "LIB01", "VAR-" + std::to_string(i));
    EXPECT_EQ(request.CacheSize(), 500u);
    asked = 0;
    request.Execute(out, "LIB01", "VAR-500");
    request.Execute(out, "LIB01", "VAR-1");
    EXPECT_EQ(asked, 0);
    request.Execute(out, "LIB01", "VAR-0");  // the first one added was pushed out
    EXPECT_EQ(asked, 1);
}

TEST_F(SessionServicesTest, C0151FailureLeavesAnEmptyValueAndNoCacheEntry) {
    C0151Request request;
    server.handler = Answer<C0151Record>([](C0151Record& r) {
        r.header.returnStatus = 11;
        r.value = "ignored";
    });
    request.Execute(out, "LIB01", "TAB100-UNION-LIBRARY");
    EXPECT_EQ(out.status, 11);
    EXPECT_EQ(request.Value(), "");
    EXPECT_EQ(request.CacheSize(), 0u);
}

}  // namespace
}  // namespace vorla::requests
