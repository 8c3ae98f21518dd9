// The document and union-catalogue requests through the real router against
// the stand-in server, and the off-line gate of every cataloguing service.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "catalog/records/requests/DocumentRequests.h"
#include "catalog/records/requests/HoldingsRequests.h"
#include "catalog/records/requests/IndexScanRequests.h"
#include "catalog/records/requests/InventoryRequests.h"
#include "catalog/records/requests/ObjectRequests.h"
#include "catalog/records/requests/RecordTreeRequests.h"
#include "catalog/records/requests/UnionCatalogRequests.h"
#include "support/StandInServiceFixture.h"

namespace vorla::catalog {
namespace {

using requests::PrintoutParams;
using test::At;
using test::Entries;

// One call of every cataloguing service: whether it answers off line, and
// whether it passes the reply's extra text on.
struct Service {
    // The first five characters have to be the service code, because the extra-text test cuts the
    // name there to address the reply. What follows, as in "C0205 JUMP", only tells two operations
    // of one service apart in messages.
    const char* name;
    // True when the call has to answer kStatusOffline without reaching the server while the gate
    // is closed.
    bool gated;
    bool withExtra;
    // Runs the operation with fixed arguments and writes its outcome to the given result. With an
    // open gate it has to send exactly one request and end with status 0, since the gate test
    // counts on both.
    std::function<void(RequestResult&)> call;
};

// Builds the table that the gate test and the extra-text test walk through. A new service needs
// its row here to be covered by either. The calls go through the shared Instance() objects, so
// keys and blocks set by one call can outlast it.
std::vector<Service> EveryService() {
    return {
        {"C0201", true, true, [](RequestResult& o) { C0201Request::Instance().Execute(o, "LIB01", false); }},
        {"C0202", true, false, [](RequestResult& o) { C0202Request::Instance().Opac(o, "LIB01", 1, true); }},
        {"C0203", true, true, [](RequestResult& o) { C0203Request::Instance().Check(o, "LIB01"); }},
        {"C0204", false, false,
         [](RequestResult& o) { C0204Request::Instance().Execute(o, "LIB01", "A4", PrintoutParams{}); }},
        {"C0206", true, false, [](RequestResult& o) { C0206Request::Instance().Execute(o, "LIB01", 1); }},
        {"C0226", false, false, [](RequestResult& o) { C0226Request::Instance().Execute(o, "LIB01", 1); }},
        {"C1505", false, false,
         [](RequestResult& o) { C1505Request::Instance().Execute(o, "LIB01", 1, false); }},
        {"C0213", true, false,
         [](RequestResult& o) { C0213Request::Instance().Execute(o, "LIB01", "p", "f"); }},
        {"C0214", true, false, [](RequestResult& o) { C0214Request::Instance().Insert(o, "LIB01", "K", 1); }},
        {"C0224", true, false,
         [](RequestResult& o) { C0224Request::Instance().Execute(o, "LIB01", "K", 1, "INSERT"); }},
        {"C0225", true, false,
         [](RequestResult& o) { C0225Request::Instance().Execute(o, "LIB01", "K", 1, "UPDATE", "1"); }},
        {"C0205 JUMP", true, false, [](RequestResult& o) { C0205Request::Instance().Jump(o, "LIB01", 7); }},
        {"C0205", true, false,
         [](RequestResult& o) { C0205Request::Instance().Execute(o, "LIB01", 7, "LIB01"); }},
        {"C0208 TEXT", true, false,
         [](RequestResult& o) { C0208Request::Instance().Text(o, "LIB01", "AUT", "LIB01", "", "a", ""); }},
        {"C0208 SEQ", true, false,
         [](RequestResult& o) {
             C0208Request::Instance().Seq(o, "LIB01", "AUT", "k", PageDirection::Forward);
         }},
        {"C0210", false, false,
         [](RequestResult& o) { C0210Request::Instance().Execute(o, "LIB01", 7, "LIB01"); }},
        {"C0211", false, false,
         [](RequestResult& o) { C0211Request::Instance().Execute(o, "LIB01", "100", "x"); }},
        {"C1503", false, false, [](RequestResult& o) { C1503Request::Instance().Execute(o, "LIB01", {}); }},
        {"C1504", false, false,
         [](RequestResult& o) { C1504Request::Instance().ExecuteList(o, "LIB01", std::vector<int>{}, ""); }},
        {"C1506", false, false, [](RequestResult& o) { C1506Request::Instance().Execute(o, "LIB01", 1); }},
        {"C0227", false, false,
         [](RequestResult& o) { C0227Request::Instance().Execute(o, "LIB01", 1, "DATE-TIME", 0); }},
        {"C0228", false, false,
         [](RequestResult& o) {
             C0228Request::Instance().Get(o, "LIB01", "VALUE", "L", "", PageDirection::Forward);
         }},
        {"C0207", false, true, [](RequestResult& o) { C0207Request::Instance().Execute(o, "LIB01", 1); }},
        {"C0212", false, true, [](RequestResult& o) { C0212Request::Instance().Get(o, "LIB01", 1, "ADD"); }},
        {"C0215", false, false,
         [](RequestResult& o) {
             // FetchPage takes neither library nor document, so SetKey has to store them in the
             // shared instance first. The same order holds for C0218 and C0220 below.
             C0215Request::Instance().SetKey("LIB01", "", 1, 0);
             C0215Request::Instance().FetchPage(o, 1, 10);
         }},
        {"C0216", false, true, [](RequestResult& o) { C0216Request::Instance().Get(o, "LIB01", 1, 1); }},
        {"C0218", false, false,
         [](RequestResult& o) {
             C0218Request::Instance().SetKey("LIB01", 1);
             C0218Request::Instance().FetchPage(o, 1, 10);
         }},
        {"C0219", false, true, [](RequestResult& o) { C0219Request::Instance().Get(o, "LIB01", 1); }},
        {"C0220", false, false,
         [](RequestResult& o) {
             C0220Request::Instance().SetKey("LIB01", 1, 0);
             C0220Request::Instance().FetchPage(o, 1, 10);
         }},
        {"C0221", false, true,
         [](RequestResult& o) { C0221Request::Instance().Get(o, "LIB01", 1, 1, "LIB01"); }},
        {"C0222", false, true,
         [](RequestResult& o) { C0222Request::Instance().Delete(o, "LIB01", "p", "f"); }},
        {"C0223", false, false,
         [](RequestResult& o) { C0223Request::Instance().Execute(o, "LIB01", 1, "LIB01", 1, 1); }},
        {"C0914", false, false, [](RequestResult& o) { C0914Request::Instance().Permission(o, "LIB01"); }},
        {"C0917", false, false,
         [](RequestResult& o) {
             // GetXml has no library argument either; it is set beforehand.
             C0917Request::Instance().SetLibrary("LIB01");
             C0917Request::Instance().GetXml(o);
         }},
    };
}

class DocumentRequestsTest : public test::StandInServiceFixture {
  protected:
    // The environment belongs to the whole process, so a value left behind would close the gate
    // for later tests. TearDown also runs after a failed ASSERT, which a clean-up at the end of
    // the test body would not.
    void TearDown() override {
        ::unsetenv("OffLine");
        StandInServiceFixture::TearDown();
    }
    // A block whose text is longer than its stated length, so that tests can tell whether the
    // length is respected. The valid part is 44 characters: 5 for the library and 39 for the two
    // entries.
    static DocumentBlock SampleBlock() {
        DocumentBlock block;
        block.documentNumber = 4711;
        block.fieldCount = 2;
        block.text = "LIB01" + Entries({"LDR  L 00000nam", "245  L $$aTitle "}) + "not part of the block";
        // The tail "not part of the block" has 21 characters, so the length ends just before it:
        // 65 - 21 = 44. Changing the tail means changing this number.
        block.totalLength = static_cast<long>(block.text.size() - 21);
        return block;
    }
};

// Gated services answer -96 at once while OffLine begins with an upper-case
// "Y"; the others, and every service for "yes" or "N", call the server.
TEST_F(DocumentRequestsTest, OffLineGateActsForExactlyTheGatedServices) {
    const std::vector<Service> services = EveryService();
    // "Yes" closes the gate, "yes" shows that case matters, and "N" is a set value that leaves it
    // open. The variable changes within one process, so the gate has to look at it on each call
    // and not remember an earlier value.
    for (const char* value : {"Yes", "yes", "N"}) {
        ::setenv("OffLine", value, 1);
        for (const auto& s : services) {
            // Requests pile up over the whole loop, so only the growth since this point belongs to
            // the current call.
            const std::size_t before = server.Requests().size();
            RequestResult result;
            s.call(result);
            // Both conditions are needed. Under "Yes", C0201 gives the off-line status and leaves
            // the count alone, while C0204 is not gated, gives 0 and adds one request. Under "yes"
            // both reach the server.
            const bool answeredOffline = value[0] == 'Y' && s.gated;
            EXPECT_EQ(result.status, answeredOffline ? requests::kStatusOffline : 0)
                << s.name << " " << value;
            EXPECT_EQ(server.Requests().size(), before + (answeredOffline ? 0 : 1)) << s.name << " " << value;
        }
    }
}

// The reply's extra text reaches the caller for exactly the services that pass it on.
TEST_F(DocumentRequestsTest, ExtraTextIsPassedOnByExactlyTheServicesThatShowIt) {
    for (const auto& s : EveryService()) {
        Status(std::string(s.name, 5), "", 0, {}, "server message");
        // A fresh result for each service, so that text from an earlier one cannot be mistaken for
        // text passed on.
        RequestResult result;
        s.call(result);
        EXPECT_EQ(result.status, 0) << s.name;
        // Services that do not pass the text on are checked as well: the server sent it, yet their
        // result has to stay empty.
        EXPECT_EQ(result.extraText, s.withExtra ? "server message" : "") << s.name;
    }
}

TEST_F(DocumentRequestsTest, PrintSplitsTheOptionAtItsFirstCommaAndSendsTheBlockByItsLength) {
    struct Case {
        const char* option;
        const char* format;
        const char* text;
    };
    // The first comma ends the format and the rest, further commas included, is the text:
    // "A4,one,two" gives "A4" and "one,two". A leading comma leaves the format empty.
    const Case cases[] = {
        {"A4,landscape", "A4", "landscape"},
        {"LONGFORMAT", "LONGF", ""},  // no comma: the whole option, cut to the field
        {"A4,one,two", "A4", "one,two"},
        {",only", "", "only"},
    };
    PrintoutParams params;
    params.number = 3;
    params.deviceNames = {"PRN1", "PRN2", "PRN3"};
    // The block lives in the shared request object and is not an argument of Execute, so setting
    // it once serves the four calls of the loop.
    C0204Request::Instance().Block() = SampleBlock();
    // One Reply answers the whole loop, unlike Queue, which other tests call once for each
    // expected answer.
    Reply<C0204Record>("", [](C0204Record& r) { r.fileName = "print/doc.prt"; });
    for (const auto& c : cases) {
        C0204Request::Instance().Execute(out, "LIB01", c.option, params);
        ASSERT_EQ(out.status, 0) << c.option;
        // Requests are numbered from 0, so size less one is the call just made.
        const auto sent = Sent<C0204Record>(server.Requests().size() - 1);
        EXPECT_EQ(sent->printFormat, c.format);
        EXPECT_EQ(sent->optionText, c.text);
        EXPECT_EQ(sent->parameterCount, 3);
        EXPECT_EQ(sent->parameters[2], "PRN3");
        EXPECT_EQ(sent->header.subFunction, "");
        EXPECT_EQ(sent->blockNumber, 4711);
        // Only the stated length goes out; the rest of the field is blank.
        EXPECT_EQ(sent->blockText.substr(0, 44), SampleBlock().Block());
        // If the whole text went out, the tail of the sample block would start at position 44 and
        // this search would find it.
        EXPECT_EQ(sent->blockText.find_first_not_of(' ', 44), std::string::npos);
    }
    EXPECT_EQ(C0204Request::Instance().FileName(), "print/doc.prt");

    // A block whose length passes its text goes nowhere.
    const auto count = server.Requests().size();
    // The text has 65 characters and the length now claims 50000. Execute has to refuse before
    // sending, which the unchanged request count proves. This comes last because the altered block
    // stays in the shared object.
    C0204Request::Instance().Block().totalLength = 50000;
    C0204Request::Instance().Execute(out, "LIB01", "A4", params);
    EXPECT_EQ(out.status, requests::kStatusValueDoesNotFit);
    EXPECT_EQ(server.Requests().size(), count);
}

TEST_F(DocumentRequestsTest, ReadTakesTheBlockFlagsAndTitlesOnZeroOnly) {
    const DocumentBlock block = SampleBlock();
    // The flags differ in letter and case on purpose: a lower-case "y" has to count as set for
    // Locked, and "N" as not set for OwnDenied.
    Queue<C0202Record>("OPAC", [&](C0202Record& r) {
        r.lockedFlag = "y";
        r.ownDeniedFlag = "N";
        r.title1 = "first";
        r.blockNumber = 99;
        r.blockFieldCount = 2;
        r.blockLength = block.totalLength;
        // The stated length is 44, so "beyond" lies past the block and must not turn up in the
        // text the request keeps.
        r.blockText = std::string(block.Block()) + "beyond";
    });
    auto& request = C0202Request::Instance();
    request.Opac(out, "LIB01", 99, true);
    ASSERT_EQ(out.status, 0);
    EXPECT_EQ(Sent<C0202Record>()->header.subFunction, "OPAC");
    EXPECT_EQ(Sent<C0202Record>()->documentNumber, 99);
    EXPECT_EQ(request.Block().documentNumber, 99);
    EXPECT_EQ(request.Block().text, block.Block());
    // Dropping text past the stated length does not count as a cut block.
    EXPECT_FALSE(request.BlockCut());
    EXPECT_TRUE(request.Locked());
    EXPECT_FALSE(request.OwnDenied());
    EXPECT_EQ(request.Title1(), "first");

    // The second read fails with status 12. The request object still shows document 99 and its
    // title afterwards, so callers have to look at the status before using the block, or they
    // would take the earlier document for the one they asked for.
    Status("C0202", "", 12, "no such document");
    request.Execute(out, "LIB01", 5);
    EXPECT_EQ(out.status, 12);
    EXPECT_EQ(Sent<C0202Record>(1)->header.subFunction, "");
    EXPECT_EQ(request.Block().documentNumber, 99);
    EXPECT_EQ(request.Title1(), "first");
}

// Runs the operations of C0203 against one and the same reply, so differences in what the request
// object holds afterwards come from the operation and not from the server.
TEST_F(DocumentRequestsTest, UpdateOperationsKeepWhatEachReturns) {
    struct Case {
        const char* name;
        std::function<void(RequestResult&)> call;
        const char* sub;
        // Whether the reply's block replaces the caller's. Where it is false, the block the caller
        // set has to survive the call.
        bool takesBlock;
        // Whether the test looks at the error lines and texts after the call. For the other
        // operations it makes no statement about them.
        bool takesChecks;
    };
    auto& request = C0203Request::Instance();
    const std::vector<Case> cases = {
        {"UPDATE", [&](RequestResult& o) { request.Update(o, "LIB01", false); }, "UPDATE", true, false},
        {"UPDATE-CHK", [&](RequestResult& o) { request.Update(o, "LIB01", true); }, "UPDATE-CHK", true, true},
        {"SORT", [&](RequestResult& o) { request.Sort(o, "LIB01"); }, "SORT", true, false},
        {"REPLACE", [&](RequestResult& o) { request.Replace(o, "LIB01"); }, "REPLACE", true, false},
        {"CHECK", [&](RequestResult& o) { request.Check(o, "LIB01"); }, "CHECK", false, true},
        {"FIX", [&](RequestResult& o) { request.Fix(o, "LIB01", "ROUTI"); }, "FIX  ROUTI", true, false},
        {"CHECK-CAT", [&](RequestResult& o) { request.CheckCat(o, "LIB01"); }, "CHECK-CAT", false, false},
        {"GET-BAR", [&](RequestResult& o) { request.GetBar(o, "LIB01"); }, "GET-BAR", false, false},
    };
    // Answer serves the eight calls alike. The first parameter is the record received and the
    // second the reply to fill in.
    Answer<C0203Record>("", [](const C0203Record&, C0203Record& r) {
        r.header.extraText = "stored";
        r.recordKey = "KEY1";
        // Reads as count 02, then lines of four digits: 0012, 0000 and 0034. The count admits two,
        // so 12 and 0 are kept and 34 is ignored. A line number 0 is kept as an entry and does not
        // end the list.
        r.errorData = "020012" + std::string(4, '0') + "0034";
        r.errorText1 = "errors";
        r.flag = "Y";
        r.title1 = "Title";
        r.base = "RES";
        r.blockNumber = 555;
        // Six is the full length of "LIB01X", so the reply's block is accepted whole.
        r.blockLength = 6;
        r.blockText = "LIB01X";
    });
    for (const auto& c : cases) {
        // Operations that take the block overwrite it with document 555. Without a new sample each
        // time, the next case would send that block and the comparisons with 4711 would fail.
        request.Block() = SampleBlock();
        request.cursorLine = 12;
        RequestResult result;
        c.call(result);
        ASSERT_EQ(result.status, 0) << c.name;
        EXPECT_EQ(result.extraText, "stored") << c.name;
        const auto sent = Sent<C0203Record>(server.Requests().size() - 1);
        // FIX carries its routine in the sub-function: the word is padded to five characters and
        // the name follows, giving "FIX  ROUTI".
        EXPECT_EQ(sent->header.subFunction, c.sub);
        EXPECT_EQ(sent->cursorLine, 12);
        EXPECT_EQ(sent->blockText.substr(0, 44), SampleBlock().Block());
        // CHECK, CHECK-CAT and GET-BAR send the caller's block but leave it in place, so 4711
        // remains; the others show the server's 555.
        EXPECT_EQ(request.Block().documentNumber, c.takesBlock ? 555 : 4711) << c.name;
        EXPECT_TRUE(request.Flag());
        EXPECT_EQ(request.RecordKey(), "KEY1");
        if (c.takesChecks) {
            EXPECT_EQ(request.ErrorLines(), (std::vector<long>{12, 0}));
            EXPECT_EQ(request.ErrorText1(), "errors");
        }
    }
    EXPECT_EQ(request.Base(), "RES");
}

// The delete runs twice: without force the checks answer with codes, and the
// second call with "Y" deletes despite them. The check fields are read whatever the status.
TEST_F(DocumentRequestsTest, DeleteTakesTheChecksAndLinkedDocumentsThenDeletesDespiteThem) {
    Queue<C1505Record>("", [](C1505Record& r) {
        // A status other than 0 together with filled check fields: the caller has to see why the
        // delete was held back.
        r.header.returnStatus = 20;
        r.checkKey = "CHK";
        // Two digits of count, then codes of four digits. 03 admits 0101, 0202 and 0303, which
        // become 101, 202 and 303 without their leading zeros.
        r.checkCodes =
            "03"
            "0101"
            "0202"
            "0303";
        r.checkText = "three checks";
        r.linkedCount = 2;
        r.linked[0] = {11, "LIB10"};
        r.linked[1] = {12, "LIB60"};
        // This third entry lies past the count of 2 and must not be listed.
        r.linked[2] = {13, "NOTME"};
    });
    // The reply to the forced call is left blank, to show that the codes and linked documents of
    // the first call do not linger.
    Queue<C1505Record>("", [](C1505Record&) {});
    auto& request = C1505Request::Instance();
    request.Execute(out, "LIB01", 4711, false);
    EXPECT_EQ(out.status, 20);
    EXPECT_EQ(Sent<C1505Record>(0)->deleteFlag, "N");
    EXPECT_EQ(request.CheckCodes().Values(), (std::vector<int>{101, 202, 303}));
    EXPECT_EQ(request.CheckKey(), "CHK");
    EXPECT_EQ(request.CheckText(), "three checks");
    EXPECT_EQ(request.Linked(), (std::vector<LinkedDocument>{{11, "LIB10"}, {12, "LIB60"}}));
    EXPECT_FALSE(request.LinkedCut());

    request.Execute(out, "LIB01", 4711, true);
    EXPECT_EQ(out.status, 0);
    EXPECT_EQ(Sent<C1505Record>(1)->deleteFlag, "Y");
    // Unlike the failed read of C0202, where old values stay, each reply of C1505 replaces the
    // check fields, even with blank ones.
    EXPECT_EQ(request.CheckCodes().Count(), 0);
    EXPECT_TRUE(request.Linked().empty());
}

TEST_F(DocumentRequestsTest, SmallDocumentServicesSendTheirKeysAndKeepTheirOutputs) {
    Reply<C0206Record>("", [](C0206Record& r) {
        r.bibliographicBase = "LIB01";
        r.bibliographicDocument = 77;
    });
    C0206Request::Instance().Execute(out, "LIB01", 12);
    // The index counts requests to the server across services: C0206 is 0, the two C0201 calls are
    // 1 and 2, and C0226 is 3. A call added in between shifts the later numbers.
    EXPECT_EQ(Sent<C0206Record>(0)->holdingsDocument, 12);
    EXPECT_EQ(C0206Request::Instance().BibliographicBase(), "LIB01");
    EXPECT_EQ(C0206Request::Instance().BibliographicDocument(), 77);

    Reply<C0201Record>("", [](C0201Record& r) {
        r.header.extraText = "package made";
        r.packageDirectory = "/exports/tab";
        r.packageFile = "cat_tab.pck";
    });
    C0201Request::Instance().Execute(out, "LIB01", true);
    EXPECT_EQ(out.extraText, "package made");
    // The flag of C0201 chooses between the sub-function "NEW" and none.
    EXPECT_EQ(Sent<C0201Record>(1)->header.subFunction, "NEW");
    EXPECT_EQ(C0201Request::Instance().PackageFile(), "cat_tab.pck");
    C0201Request::Instance().Execute(out, "LIB01", false);
    EXPECT_EQ(Sent<C0201Record>(2)->header.subFunction, "");

    Status("C0226", "", 5, "refused");
    C0226Request::Instance().Execute(out, "LIB01", 31);
    EXPECT_EQ(out.status, 5);
    EXPECT_EQ(out.errorText, "refused");
    EXPECT_EQ(Sent<C0226Record>(3)->documentNumber, 31);
}

TEST_F(DocumentRequestsTest, UnionRecordOperationsSendTheirKindsAndKeepTheirReplies) {
    struct Case {
        const char* name;
        std::function<void(C0214Request&, RequestResult&)> call;
        const char* sub;
        // The request kind expected on the wire. It is fixed by the operation, except for
        // Replace3, which takes it as its last argument.
        long kind;
        // Says where the reply goes: true for the operations of kind 1, which keep the converted
        // text and leave the block alone, false for the others, which take the reply's block.
        bool converted;
    };
    const std::vector<Case> cases = {
        {"Delete", [](C0214Request& q, RequestResult& o) { q.Delete(o, "LIB01", "RK", 5); }, "DELETE", 0,
         false},
        {"Insert", [](C0214Request& q, RequestResult& o) { q.Insert(o, "LIB01", "RK", 5); }, "INSERT", 1,
         true},
        {"Insert2", [](C0214Request& q, RequestResult& o) { q.Insert2(o, "LIB01", "RK", 5); }, "INSERT", 2,
         false},
        {"Insert3", [](C0214Request& q, RequestResult& o) { q.Insert3(o, "LIB01", "RK", 5, "rec"); },
         "INSERT", 3, false},
        {"Replace", [](C0214Request& q, RequestResult& o) { q.Replace(o, "LIB01", "RK", 5); }, "REPLACE", 1,
         true},
        {"Replace2", [](C0214Request& q, RequestResult& o) { q.Replace2(o, "LIB01", "RK", 5); }, "REPLACE", 2,
         false},
        {"Replace3", [](C0214Request& q, RequestResult& o) { q.Replace3(o, "LIB01", "RK", 5, "rec", 5); },
         "REPLACE", 5, false},
        {"Replace4", [](C0214Request& q, RequestResult& o) { q.Replace4(o, "LIB01", "RK", 5); }, "REPLACE", 1,
         true},
        {"Replace5", [](C0214Request& q, RequestResult& o) { q.Replace5(o, "LIB01", "RK", 5); }, "REPLACE", 2,
         false},
    };
    // The reply fills both the record text and the block, so a request that read the wrong one
    // would be noticed.
    Answer<C0214Record>("", [](const C0214Record&, C0214Record& r) {
        r.convertedFlag = "1";
        r.recordText = "21a converted   ";
        r.blockNumber = 5;
        r.blockLength = 9;
        r.blockText = "LIB01back";
    });
    auto& request = C0214Request::Instance();
    for (const auto& c : cases) {
        // The non-converted cases replace the block with the server's, so each case starts again
        // from document 4711.
        request.Block() = SampleBlock();
        c.call(request, out);
        ASSERT_EQ(out.status, 0) << c.name;
        const std::string image = ReceivedLast();
        const auto sent = Sent<C0214Record>(server.Requests().size() - 1);
        EXPECT_EQ(sent->header.subFunction, c.sub) << c.name;
        // Looks at the raw image because the field is two digits with a leading zero: kind 5 has
        // to arrive as "05" and the 0 of Delete as "00".
        EXPECT_EQ(At(image, 2284, 2), (c.kind < 10 ? "0" : "") + std::to_string(c.kind)) << c.name;
        EXPECT_EQ(sent->remoteKey, "RK");
        // Only these two send the caller's block. The others leave it out, which shows as document
        // number 0, although a block is set.
        const bool withBlock = std::string(c.name) == "Replace4" || std::string(c.name) == "Replace5";
        EXPECT_EQ(sent->blockNumber, withBlock ? 4711 : 0) << c.name;
        // The digit 3 in the name picks Insert3 and Replace3, the two that are given a record
        // text.
        EXPECT_EQ(sent->recordText, std::string(c.name).find('3') != std::string::npos ? "rec" : "")
            << c.name;
        EXPECT_EQ(request.ConvertedFlag(), '1');
        if (c.converted) {
            EXPECT_EQ(request.ConvertedText(), "21a converted") << c.name;  // without its trailing blanks
            EXPECT_EQ(request.Block().documentNumber, 4711) << c.name;
        } else {
            EXPECT_EQ(request.Block().text, "LIB01back") << c.name;
        }
    }
    const auto count = server.Requests().size();
    // Kind 5 went through in the table above, while 6 is refused before anything is sent.
    request.Replace3(out, "LIB01", "RK", 5, "rec", 6);
    EXPECT_EQ(out.status, requests::kStatusValueDoesNotFit);
    EXPECT_EQ(server.Requests().size(), count);
}

TEST_F(DocumentRequestsTest, SimilarRecordsAnswerIsKeptAndChecked) {
    Reply<C0224Record>("", [](C0224Record& r) { r.answer = "SIMILAR_RECORDS 1\nRECORD #1\nfirst record"; });
    auto& request = C0224Request::Instance();
    request.Execute(out, "LIB01", "RK", 8, "UPDATE");
    ASSERT_EQ(out.status, 0);
    EXPECT_EQ(Sent<C0224Record>()->header.subFunction, "UPDATE");
    EXPECT_TRUE(CheckSimilarRecords(request.Answer()).valid);

    // isList tells a list of similar records from a plain record; valid tells whether the answer
    // is well formed. A plain record is valid without being a list.
    struct Case {
        const char* name;
        std::string answer;
        bool isList;
        bool valid;
    };
    // Each broken list violates one rule: the count has to match the sections, be a positive
    // number and survive conversion, sections have to come in order with enough text, and the
    // answer needs at least 20 characters. "SIMILAR_RECORDS 1" and its line end make 18. The
    // eleven digits of the huge count exceed a 32-bit integer.
    const Case cases[] = {
        {"record text", "LDR  00000nam", false, true},
        {"two sections", "SIMILAR_RECORDS 2\nRECORD #1\nfirst one\nRECORD #2\nsecond one", true, true},
        {"a third section",
         "SIMILAR_RECORDS 2\nRECORD #1\nfirst one\nRECORD #2\nsecond one\nRECORD #3\nthird", true, false},
        {"count 0", "SIMILAR_RECORDS 0\nRECORD #1\nfirst one", true, false},
        {"under 20", "SIMILAR_RECORDS 1\n", true, false},
        {"no count", "SIMILAR_RECORDS x\nRECORD #1\nfirst one", true, false},
        {"section too short", "SIMILAR_RECORDS 2\nRECORD #1\nabc\nRECORD #2\nsecond one", true, false},
        {"sections out of order", "SIMILAR_RECORDS 2\nRECORD #2\nsecond one\nRECORD #1\nfirst one", true,
         false},
        {"huge count", "SIMILAR_RECORDS 99999999999\nRECORD #1\nfirst one", true, false},
    };
    for (const auto& c : cases) {
        const SimilarRecords result = CheckSimilarRecords(c.answer);
        // isList holds for broken lists too, so a caller can tell a damaged list from a record
        // text.
        EXPECT_EQ(result.isList, c.isList) << c.name;
        EXPECT_EQ(result.valid, c.valid) << c.name;
    }
}

TEST_F(DocumentRequestsTest, LocationsAreHeldToNinetyAndCutAtAWholeCharacter) {
    auto& request = C0225Request::Instance();
    // Sent before a location is added: the count is 0 and the 90000 bytes of the list, 90 slots of
    // 1000, go out blank.
    request.Execute(out, "LIB01", "RK", 3, "REMOVE", "2");
    auto sent = Sent<C0225Record>(0);
    EXPECT_EQ(sent->locationCount, 0);
    EXPECT_EQ(At(ReceivedLast(), 2304, 90000), std::string(90000, ' '));
    EXPECT_EQ(sent->header.subFunction, "REMOVE");

    // A text is held to 999 bytes, so 501 of these are dropped.
    request.AddText(std::string(1500, 'a'));
    // 998 letters and a two-byte character make 1000 bytes. A cut at 999 would split the
    // character, so it is dropped whole and 998 bytes remain.
    request.AddLine(std::string(998, 'b') + "\xC3\xA9");  // a two-byte character across the limit
    // With the two texts above this makes 91, one more than the list takes. Number i lands at
    // index i + 2, so "EXTLC 87" fills index 89 and "EXTLC 88" is dropped without notice.
    for (int i = 0; i < 89; ++i) request.AddText("EXTLC " + std::to_string(i));
    EXPECT_EQ(request.Texts().size(), 90u);
    EXPECT_EQ(request.Texts()[0], std::string(999, 'a'));
    EXPECT_EQ(request.Texts()[1], std::string(998, 'b'));
    EXPECT_EQ(request.Texts()[89], "EXTLC 87");
    request.Execute(out, "LIB01", "RK", 3, "UPDATE", "1");
    sent = Sent<C0225Record>(1);
    EXPECT_EQ(sent->locationCount, 90);
    EXPECT_EQ(sent->locations[0], std::string(999, 'a'));
    EXPECT_EQ(sent->firstKey, "RK");
    EXPECT_EQ(sent->secondKey, "1");
    // The list belongs to the shared object and would otherwise be there for whoever uses C0225
    // next.
    request.ClearLines();
    EXPECT_TRUE(request.Texts().empty());
}

TEST_F(DocumentRequestsTest, ConversionSendsProcedureAndServerFile) {
    C0213Request::Instance().Execute(out, "LIB01", "MARC21-TO-UNI", "upload/work.dat");
    const auto sent = Sent<C0213Record>();
    // Procedure and file are both strings, so swapped arguments would still compile; checking each
    // field catches that.
    EXPECT_EQ(sent->procedure, "MARC21-TO-UNI");
    EXPECT_EQ(sent->serverFile, "upload/work.dat");
    EXPECT_EQ(sent->header.subFunction, "");
}

// A second call while one waits is refused and leaves the record alone.
class BusyDocumentTest : public DocumentRequestsTest {
  protected:
    // Supplies the callback that runs while a request waits for its reply. It makes a second call
    // on the same C0202 object, the one way to get a nested call without threads.
    WaitPump Pump() override {
        return [this] {
            if (!inner_) {
                // Set before the call, so that further runs of the callback, nested ones included,
                // do not start another.
                inner_ = true;
                C0202Request::Instance().Opac(innerResult_, "LIB01", 2, false);
            }
        };
    }
    bool inner_ = false;
    // Kept apart from out, so that the refusal of the inner call and the success of the outer one
    // can both be checked.
    RequestResult innerResult_;
};

TEST_F(BusyDocumentTest, ASecondCallWhileOneWaitsIsRefused) {
    C0202Request::Instance().Opac(out, "LIB01", 1, false);
    EXPECT_EQ(out.status, 0);
    EXPECT_EQ(innerResult_.status, requests::kStatusRequestBusy);
    EXPECT_EQ(server.Requests().size(), 1u);
    // The inner call asked for document 2. The record still holds 1, so the refusal came before
    // its fields were filled.
    EXPECT_EQ(C0202Request::Instance().GetRecord().documentNumber, 1);
}

}  // namespace
}  // namespace vorla::catalog
