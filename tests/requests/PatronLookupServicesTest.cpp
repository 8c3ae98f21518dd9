// Patron identification, browse lists, proxies, summary and server file names.
#include <gtest/gtest.h>

#include <cstdlib>

#include "requests/PatronLookupServices.h"
#include "requests/SavedRecord.h"
#include "support/StandInServiceFixture.h"

namespace vorla::requests {
namespace {

using vorla::test::At;
using vorla::test::Entries;
using vorla::test::Padded;

class PatronLookupServicesTest : public vorla::test::StandInServiceFixture {};

TEST_F(PatronLookupServicesTest, IdentificationKeepsThePatronOnlyOnSuccess) {
    // The reply is built from the identifier asked for, so one script serves all three calls: B123
    // comes back as PAT-B123, while UNKNOWN gets status 11 and no patron ID.
    Answer<C0106Record>("", [](const C0106Record& asked, C0106Record& r) {
        if (asked.identifier == "UNKNOWN")
            r.header.returnStatus = 11;
        else
            r.patronId = "PAT-" + asked.identifier;
    });
    auto& request = C0106Request::Instance();
    request.Execute(out, "LIB01", "B123", false);
    EXPECT_EQ(Sent<C0106Record>(0)->header.subFunction, "ID");
    EXPECT_EQ(request.PatronId(), "PAT-B123");
    request.Execute(out, "LIB01", "B124", true);
    EXPECT_EQ(Sent<C0106Record>(1)->header.subFunction, "ID_ONLY");
    request.Execute(out, "LIB01", "UNKNOWN", false);
    EXPECT_EQ(out.status, 11);
    // PAT-B124 from the call before must not survive the failure, or a caller could go on working
    // with the wrong patron.
    EXPECT_EQ(request.PatronId(), "");
}

TEST_F(PatronLookupServicesTest, VerificationGoesOutOnceAndIsNotKept) {
    auto& request = C0106Request::Instance();
    request.Verify(out, "LIB01", "P1", "my secret");
    EXPECT_EQ(out.status, 0);
    const auto sent = Sent<C0106Record>();
    EXPECT_EQ(sent->header.subFunction, "VERIFY");
    EXPECT_EQ(sent->patronId, "P1");
    EXPECT_EQ(sent->verification, "my secret");
    // The verification is blanked in the kept record once the call is over. The packed image is
    // searched as well, because a copy could remain there after the field is cleared.
    EXPECT_EQ(request.GetRecord().verification, "");
    EXPECT_EQ(request.GetRecord().Image().find("my secret"), std::string::npos);
    EXPECT_TRUE(out.errorText.empty());
}

TEST_F(PatronLookupServicesTest, BrowseMethodsSendTheirKeyWordAndDirection) {
    auto& request = C0107Request::Instance();
    // Pointers to members let one loop run all eight methods, which share a signature. A backward
    // read adds -B to the key word, so RnameX with forward false sends RNAME-X-B.
    struct Case {
        RequestResult& (C0107Request::*method)(RequestResult&, const std::string&, char, const std::string&,
                                               bool);
        bool forward;
        const char* sub;
    } cases[] = {
        {&C0107Request::Ident, true, "IDENT"},   {&C0107Request::Barcode, false, "BARCODE-B"},
        {&C0107Request::Name, false, "NAME-B"},  {&C0107Request::NameX, true, "NAME-X"},
        {&C0107Request::Rident, true, "RIDENT"}, {&C0107Request::Rbarcode, true, "RBARCODE"},
        {&C0107Request::Rname, true, "RNAME"},   {&C0107Request::RnameX, false, "RNAME-X-B"},
    };
    for (const auto& c : cases) {
        (request.*c.method)(out, "LIB01", 'B', "Smith", c.forward);
        const auto sent = Sent<C0107Record>(server.RequestCount() - 1);
        EXPECT_EQ(sent->header.subFunction, c.sub);
        EXPECT_EQ(sent->patronFilter, "B");
        EXPECT_EQ(sent->startText, "Smith");
        EXPECT_EQ(sent->fixedLetter, "L");
    }
}

TEST_F(PatronLookupServicesTest, BrowseStateFollowsTheReply) {
    Answer<C0107Record>("", [](const C0107Record&, C0107Record& r) {
        r.more = "Y";
        // The count includes the heading: NAME and two patrons make 3 entries, but Lines() gives
        // 2.
        r.entryCount = 3;
        r.entries = Entries({"NAME", "Smith, Ann", "Smith, Bob"});
    });
    auto& request = C0107Request::Instance();
    request.NameX(out, "LIB01", 'U', "", true);
    EXPECT_EQ(out.status, 0);
    EXPECT_EQ(request.SubFunction(), "NAME");  // NAME-X is kept as NAME
    EXPECT_TRUE(request.IsNameList());
    EXPECT_FALSE(request.IsIdentList() || request.IsBarcodeList());
    EXPECT_TRUE(request.MoreAfter());
    EXPECT_FALSE(request.MoreBefore());  // from the beginning
    EXPECT_EQ(request.Patrons().Lines(), 2u);
    EXPECT_EQ(request.Filter(), 'U');

    request.Rbarcode(out, "LIB01", 'B', "1234", false);
    EXPECT_TRUE(request.IsBarcodeList());
    // The same reply with more set now means entries before the page, because this read runs
    // backward from 1234.
    EXPECT_TRUE(request.MoreBefore());
    EXPECT_EQ(request.StartText(), "1234");

    // A failure empties the list and keeps the rest of the state.
    server.ClearReplies();
    Status("C0107", "", 13, "not allowed");
    request.Ident(out, "LIB01", 'U', "X", true);
    EXPECT_EQ(out.status, 13);
    // Size() counts the heading too, so zero means that nothing of the old page is left.
    EXPECT_EQ(request.Patrons().Size(), 0u);
    EXPECT_EQ(request.StartText(), "1234");
    EXPECT_TRUE(request.IsBarcodeList());
}

TEST_F(PatronLookupServicesTest, ProxyPagesCutTheStartKeyAndClearOnFailure) {
    Reply<C0109Record>("", [](C0109Record& r) {
        r.more = "Y";
        r.entryCount = 2;
        r.entries = Entries({"PROXY", "P2"});
    });
    auto& request = C0109Request::Instance();
    request.Execute(out, "LIB01", "P1", "A-START-KEY-LONGER-THAN-12");
    // Four digits at 2267 stand directly before the 12-character start key at 2271. The longer key
    // is cut to that width without an error.
    EXPECT_EQ(At(Received(), 2267, 4), "0000");
    EXPECT_EQ(At(Received(), 2271, 12), "A-START-KEY-");
    EXPECT_TRUE(request.More());
    EXPECT_EQ(request.Proxies().Lines(), 1u);
    Status("C0109", "", 9);
    request.Execute(out, "LIB01", "P1");
    // Here a failure clears the paging flag along with the list.
    EXPECT_FALSE(request.More());
    EXPECT_EQ(request.Proxies().Size(), 0u);
}

TEST_F(PatronLookupServicesTest, SummaryOfAFullFieldReachesTheCallerWhole) {
    // 3 + 49993 + 4 characters make exactly 50000, so losing even one character at the end would
    // break the closing tag and the comparison.
    const std::string html = "<p>" + std::string(49993, 'x') + "</p>";
    ASSERT_EQ(html.size(), 50000u);
    Reply<C0179Record>("", [&](C0179Record& r) { r.summary = html; });
    auto& request = C0179Request::Instance();
    request.Execute(out, "LIB01", "P1", 20260101, 20261231);
    EXPECT_EQ(At(Received(), 2267, 16), "2026010120261231");
    EXPECT_EQ(request.Summary(), html);
    Status("C0179", "", 4);
    request.Execute(out, "LIB01", "P1", 20260101, 20261231);
    // A failed call leaves the last good summary in place, unlike the proxy list, which is
    // emptied.
    EXPECT_EQ(request.Summary(), html);
}

TEST_F(PatronLookupServicesTest, ServerFileNameSendsOnlyTheNameAndAnswersOffline) {
    Answer<C0173Record>(
        "", [](const C0173Record& asked, C0173Record& r) { r.fileName = "srv/" + asked.fileName; });
    auto& request = C0173Request::Instance();
    request.Execute(out, "LIB01", "/home/clerk/pictures/patron 1.jpg");
    EXPECT_EQ(At(Received(), 2255, 100), std::string(100, ' '));
    // Just the part after the last slash travels, with its blank kept.
    EXPECT_EQ(Sent<C0173Record>()->fileName, "patron 1.jpg");
    EXPECT_EQ(request.ServerFileName(), "srv/patron 1.jpg");

    // Yes must end with the offline status and no request, No with status 0 and one request. The
    // variable belongs to the whole process, so it is removed after the loop; the checks inside do
    // not abort the test, which keeps that removal reachable.
    for (const char* value : {"Yes", "No"}) {
        ::setenv("OffLine", value, 1);
        // Earlier calls have already raised the count, so each pass measures its own difference.
        const std::size_t before = server.RequestCount();
        request.Execute(out, "LIB01", "b.jpg");
        EXPECT_EQ(out.status, value[0] == 'Y' ? kStatusOffline : 0);
        EXPECT_EQ(server.RequestCount() - before, value[0] == 'Y' ? 0u : 1u);
    }
    ::unsetenv("OffLine");
}

}  // namespace
}  // namespace vorla::requests
