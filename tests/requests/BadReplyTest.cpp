// Replies of any shape (cut short, too long, digits where texts belong,
// lengths and counts that lie) give a status and never a crash.
#include <gtest/gtest.h>

#include <random>

#include "FakeContext.h"
#include "requests/BriefListServices.h"
#include "requests/BrowseServices.h"
#include "requests/CirculationLogServices.h"
#include "requests/CourseDocServices.h"
#include "requests/CourseServices.h"
#include "requests/FindServices.h"
#include "requests/ItemLabelServices.h"
#include "requests/SessionServices.h"
#include "requests/ShellServices.h"

namespace vorla::requests {
namespace {

using test::FakeContext;

// Both tests push random replies through long-lived request objects: a fake context hands every
// request to a handler, which builds the reply from a seeded generator. Returned statuses are not
// compared, since any status will do. What is asserted after each round is that lists, counts and
// texts read from the replies stay under fixed limits. The request objects and the one
// RequestResult are reused from call to call, so each reply meets whatever the earlier ones left
// behind.
TEST(BadReplyTest, EveryServiceSurvivesGarbage) {
    FakeContext server;
    // The seed is constant and the standard fixes mt19937's sequence, so a failure repeats from
    // run to run. Adding, removing or reordering calls may give the later services other replies.
    std::mt19937 rng(20261217);
    // The int& argument is ignored, so it keeps the value the caller put there; only the reply
    // text varies.
    server.handler = [&](const std::string& request, int&) { return test::GarbageReply(rng, request); };
    RequestResult out;
    C0101Request c0101;
    C0104Request c0104;
    C0111Request c0111;
    C0151Request c0151;
    C0112Request c0112;
    C0171Request c0171;
    C0175Request c0175;
    C0176Request c0176;
    C0180Request c0180;
    C0188Request c0188;
    C1507Request c1507;
    C1502Request c1502;
    for (int round = 0; round < 20; ++round) {
        c0101.Execute(out, "LIB01", "BIB");
        c0101.GetRel(out, "LIB01", "BIB");
        c0104.ExecuteAll(out, "LIB01", "T", "", 0);
        c0104.Text(out, "LIB01", "T", "", 0);
        c0111.Execute(out, "LIB01", "LIB01", "", "", "");
        // The name differs each round, VAR-0 to VAR-19, while the other services repeat the same
        // input.
        c0151.Execute(out, "LIB01", "VAR-" + std::to_string(round));
        c0112.Execute(out, "LIB01", "");
        c0171.Execute(out, "LIB01", 3, "menu");
        c0175.List(out, "LIB01", "");
        c0176.Execute(out, "LIB01");
        c0180.Execute(out, "LIB01");
        c0180.GetD(out);
        c0188.Execute(out, "LIB01");
        c1507.Execute(out, "LIB01", 1);
        c1502.Execute(out, "LIB01", "D", "K");
        // These are upper limits only, so a service that rejected the reply and holds nothing
        // passes. The sub-libraries are looked at after both Execute and GetRel have had their
        // reply.
        EXPECT_LE(c0101.SubLibraries().size(), 200u);
        EXPECT_LE(c0175.Items().size(), 500u);
        EXPECT_LE(c0180.Packages().size(), 10u);
        EXPECT_LE(c0180.Files().size(), 10u);
        EXPECT_LE(c0112.GetRecord().ListedFiles(), 400);
        EXPECT_LE(c1507.GetRecord().ListedNodes(), 800);
        // Every call of the round wrote to the same result, so this sees it as c1502, the last
        // one, left it.
        EXPECT_LE(out.errorText.size(), 200u);
    }
}

// Every search, item, circulation-log and course service, list or not.
TEST(BadReplyTest, SearchAndCourseServicesSurviveGarbage) {
    // This test has its own context, generator and seed, so changes to the calls of the test above
    // do not alter its replies.
    FakeContext server;
    std::mt19937 rng(20261218);
    server.handler = [&](const std::string& request, int&) { return test::GarbageReply(rng, request); };
    RequestResult out;
    C1011Request c1011;
    C1010Request c1010;
    C1009Request c1009;
    C1018Request c1018;
    C1019Request c1019;
    C1021Request c1021;
    C1020Request c1020;
    C1012Request c1012;
    C1026Request c1026;
    C1004Request c1004;
    C1029Request c1029;
    C1032Request c1032;
    C1016Request c1016;
    C1005Request c1005;
    C1031Request c1031;
    C1030Request c1030;
    C1013Request c1013;
    C1001Request c1001;
    C1022Request c1022;
    C1027Request c1027;
    C1023Request c1023;
    C0136Request c0136;
    C0139Request c0139;
    C0148Request c0148;
    C0164Request c0164;
    C0149Request c0149;
    C0165Request c0165;
    C0177Request c0177;
    C0178Request c0178;
    C0133Request c0133;
    C0134Request c0134;
    C0137Request c0137;
    C1701Request c1701;
    C1702Request c1702;
    C1703Request c1703;
    C1704Request c1704;
    C1705Request c1705;
    C1706Request c1706;
    C1707Request c1707;
    C1708Request c1708;
    // The services that fetch page by page, held by their common base so that one loop can drive
    // them all. A service added here also needs its SetInput line below.
    ServiceListRequest* lists[] = {&c1005, &c1031, &c1001, &c1022, &c1027, &c0139, &c0148, &c0177,
                                   &c0133, &c0137, &c1701, &c1704, &c1705, &c1707, &c1708};
    // The inputs are set once, ahead of the rounds, because FetchPage takes only the result and
    // two numbers.
    c1005.SetSetInput("LIB01", "BIB01", 1, 0);
    c1031.SetInput("LIB01", 1);
    c1001.SetInput("LIB01", 1, 0, "BIB01");
    c1022.SetInput("LIB01", 1, "");
    c1027.SetInput("LIB01", 1, "");
    c0139.SetInput("LIB01", 1, 1, 0, 0);
    c0148.SetInput("LIB01", 1, 1);
    c0177.SetInput("LIB01", "P1", "", 0, "N", "", "", 0, 0, "", "", 0);
    c0133.SetInput("LIB01", 1, 0);
    c0137.SetInput("LIB01", "DATE", 0, 9, "");
    c1701.SetInput("LIB01", "NUMBER", "", "", 0);
    c1704.SetInput("LIB01", "TITLE", "C", 1, 0);
    c1705.SetInput("LIB01", "ITEM-0", 1, 0, "");
    c1707.SetInput("LIB01", "f", "C", 1);
    c1708.SetInput("LIB01", "", "C", 1, 1, "");
    const std::vector<long> numbers{1, 2, 3};
    const ResultSetInfo set;
    const DocumentBlock block{1, 1, 4, "LIB0"};
    const PrintChoice print;
    const PrintoutParams printout;
    // Both strings outlive the rounds, so c0178.Get writes over what an earlier garbage reply may
    // have left in them.
    std::string system, user;
    for (int round = 0; round < 20; ++round) {
        c1011.FindSimple(out, "LIB01", "BIB01", "WRD", "L", "a", "N", "", "", "", "", "", "");
        c1011.LoadSet(out, "LIB01", 1);
        // The set refined is whatever FindSimple and LoadSet left as current, so values from a
        // garbage reply can travel on into the next request.
        c1011.RefineSet(out, "LIB01", "BIB01", c1011.CurrentSet(), "WRD", "AND", "b", "N");
        // The span covers the single default-made set, the shortest list of sets that is not
        // empty.
        c1011.CombineSets(out, "LIB01", "BIB01", std::span(&set, 1), "OR");
        c1011.FindWithRequestText(out, "LIB01", "U", "L", "<x/>", "q");
        c1010.GetSet(out, "LIB01", 1, 0);
        c1010.CreateSet(out, "LIB01", "BIB01", numbers);
        c1009.CreateSet(out, "LIB01", 1, "L");
        c1018.Execute(out, "LIB01", 1, "L", "n");
        c1019.SetToFile(out, "LIB01", 1, "f", false);
        c1019.FileToSet(out, "LIB01", "f");
        c1021.Execute(out, "LIB01", 1, "A", "Y", "", "");
        c1020.Text(out, "LIB01", "BIB01", "AUT", "", "a", "");
        // The number runs through -1, 0 and 1: round 0 gives -1, round 1 gives 0, round 2 gives 1,
        // round 3 gives -1 again.
        c1020.Seq(out, "LIB01", "BIB01", "", round % 3 - 1, true);
        c1012.Execute(out, "LIB01", "BIB01", numbers, true);
        c1026.Execute(out, "LIB01", "BIB01", numbers, "W");
        c1004.Execute(out, "LIB01", "BIB01", 1);
        c1029.Get(out, "LIB01", numbers);
        c1032.Get(out, "LIB01", 1);
        c1032.Put(out, "LIB01", 1);
        c1016.ExecuteForDocument(out, "LIB01", "U", block);
        c1030.Execute(out, "LIB01", 1, "j", false);
        c1013.Set(out, "LIB01", 1, print, printout);
        c1023.New(out, "LIB01", 1, 1, 1, "C", false);
        // Two barcodes a round come to 40 over the 20 rounds, so these calls alone stay well
        // within the limit of 100 checked below.
        c0136.AddBarcode("B");
        c0136.AddBarcode("C");
        c0136.Execute(out, "LIB01", printout);
        c0164.Execute(out, "LIB01", 1, 1, 1);
        c0149.Execute(out, "LIB01", 1, 1);
        c0165.Execute(out, "LIB01", 1, 1, 20260101, 20261231);
        c0178.Get(out, "LIB01", "P1", "", system, user);
        c0178.Create(out, "LIB01", "P1", "", 20261217, "M1", "u");
        c0134.Replace(out, "LIB01", 1, 1);
        c1702.Execute(out, "LIB01", "C", 1);
        c1703.Update(out, "LIB01", "C", 1);
        c1706.PutRights(out, "LIB01", "C", 1, "L", 1);
        c1706.ExecuteWithOverride(out, "LIB01", "C", 0, "L", 1, 1, C1706Request::MoveSubFunction(0), "E");
        // c1707 is also in `lists`, so its page is fetched further down by an object that has just
        // read a garbage answer to ChkFile.
        c1707.ChkFile(out, "LIB01", "f");
        for (ServiceListRequest* list : lists) {
            // A reply may claim any number of entries; the list must not hold more than the 50
            // asked for.
            list->FetchPage(out, 1, 50);
            EXPECT_LE(list->ItemCount(), 50);
        }
        // The limits on c1031, c1022 and c1027 concern what FetchPage has just read, so these
        // checks have to come after the loop over `lists`.
        EXPECT_LE(c1010.DocumentNumbers().size(), 4000u);
        EXPECT_LE(c1020.HeadingCount(), 5000);
        EXPECT_LE(c1004.Lines().size(), 1000u);
        // The quotient is 5000 lines.
        EXPECT_LE(c1031.HeadingLines().Lines(), 20000u / 4);
        EXPECT_LE(c1022.GroupLines().Lines(), 100u);
        EXPECT_LE(c1027.GroupLines().Lines(), 100u);
        EXPECT_LE(c0136.BarcodeCount(), 100);
        EXPECT_LE(system.size(), 2000u);
        EXPECT_LE(out.errorText.size(), 200u);
    }
}

}  // namespace
}  // namespace vorla::requests
