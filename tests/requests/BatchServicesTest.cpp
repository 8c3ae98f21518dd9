// Batch-service submission, printout-form files and field list, and the
// sub-libraries of a record, through the real router against the stand-in.
#include "requests/BatchServices.h"

#include <gtest/gtest.h>

#include "support/StandInServiceFixture.h"

namespace vorla::requests {
namespace {

using vorla::test::At;
using vorla::test::Padded;

class BatchServicesTest : public vorla::test::StandInServiceFixture {};

// The offset is taken from the record's layout and pinned at compile time, so a field added or
// widened ahead of the parameters stops the build. It agrees with the bytes checked below: the 24
// at 2385 end at 2409.
constexpr int kC0172Parameters = C0172Record::Place(&C0172Record::parameters).offset;
static_assert(kC0172Parameters == 2409);

// Gives "value A", "value B" and so on. The letters start again after 26, so parameters 1 and 27
// are equal, but neighbours always differ and a shift by one slot shows.
std::vector<std::u16string> Parameters(std::size_t n) {
    std::vector<std::u16string> values;
    for (std::size_t i = 0; i < n; ++i)
        values.push_back(u"value " + std::u16string(1, u'A' + static_cast<char16_t>(i % 26)));
    return values;
}

// Covers none, one, the full table and one too many. The error text counts parameters from 1, so
// the one at index 50 is "parameter 51".
TEST_F(BatchServicesTest, C0172SendsUpToFiftyParametersAndRefusesMore) {
    struct Case {
        std::size_t count;
        int status;
        const char* errorText;
    } cases[] = {{0, 0, ""}, {1, 0, ""}, {50, 0, ""}, {51, kStatusValueDoesNotFit, "parameter 51"}};
    C0172Request request;
    for (const auto& c : cases) {
        // The server counts over all the cases, so the count is taken anew before each call.
        const std::size_t before = server.RequestCount();
        request.Execute(out, "LIB01", "p-cir-12", "/srv/defs/p_cir_12.xml", "N", 1, 22, "00,ENG",
                        Parameters(c.count));
        EXPECT_EQ(out.status, c.status) << c.count;
        EXPECT_EQ(out.errorText, c.errorText);
        if (c.status != 0) {
            EXPECT_EQ(server.RequestCount(), before);  // nothing went out
            continue;
        }
        const std::string sent = ReceivedLast();
        // 2409 bytes and 50 slots of 1000 make 52409: the record goes out at full length even with
        // no parameters. The check is an ASSERT because the offsets below rely on that length.
        ASSERT_EQ(sent.size(), 52409u);
        // Where other services carry a word such as COPY or REPLACE, this one sends ten blanks.
        EXPECT_EQ(At(sent, 10, 10), std::string(10, ' '));
        EXPECT_EQ(At(sent, 2255, 30), Padded("p-cir-12", 30));
        // "N", 1 and 22 stand side by side without separators, followed by the list padded to 20.
        EXPECT_EQ(At(sent, 2385, 24), "N122" + Padded("00,ENG", 20));
        // All fifty slots are compared, not just the filled ones: with one parameter, slots 2 to
        // 50 must be blank.
        for (std::size_t i = 0; i < 50; ++i) {
            const std::string want =
                i < c.count ? "value " + std::string(1, static_cast<char>('A' + i % 26)) : "";
            EXPECT_EQ(At(sent, kC0172Parameters + static_cast<int>(i) * 1000, 1000), Padded(want, 1000))
                << c.count << " parameter " << i + 1;
        }
        // As many values come back as were given, not the fifty the record has room for.
        EXPECT_EQ(request.ReturnedParameters().size(), c.count);
    }
}

TEST_F(BatchServicesTest, C0172RefusesAValueItCannotSendAsGivenAndNamesIt) {
    struct Case {
        std::u16string value;
        int status;
    } cases[] = {
        {std::u16string(1000, u'x'), 0},
        {u"caf\u00e9", 0},  // in the workstation's code page
        {std::u16string(1001, u'x'), kStatusValueDoesNotFit},
        {u"\u65e5\u672c", kStatusValueDoesNotFit},  // not in it
    };
    C0172Request request;
    for (const auto& c : cases) {
        const std::size_t before = server.RequestCount();
        // The value under test goes third, after two that fit, so the error text must name its
        // position and not merely the first parameter.
        request.Execute(out, "LIB01", "proc", "", "N", 0, 0, "", {u"first", u"second", c.value});
        EXPECT_EQ(out.status, c.status);
        if (c.status != 0) {
            EXPECT_EQ(out.errorText, "parameter 3");
            EXPECT_EQ(server.RequestCount(), before);
        } else {
            EXPECT_EQ(request.ReturnedParameters().at(2), c.value);
        }
    }
    // The last two cases never reach the server, so the last request received is still the one
    // with the accented word. Its third slot starts 2000 bytes into the table, and the accented
    // letter takes one byte there. Reordering the cases would break this check.
    EXPECT_EQ(At(ReceivedLast(), kC0172Parameters + 2000, 4), "caf\xe9");
}

TEST_F(BatchServicesTest, C0172ReadsTheValuesThatCameBackWhateverTheStatus) {
    // The reply changes only the first parameter. The second is expected back as "two", so the
    // reply record starts from the values sent.
    Answer<C0172Record>("", [](const C0172Record&, C0172Record& r) {
        r.parameters[0] = "CHANGED";
        r.header.returnStatus = 20;
        r.header.errorNumber = 102;
        r.header.extraText = "hour out of range";
    });
    C0172Request request;
    request.Execute(out, "LIB01", "proc", "", "N", 0, 25, "", {u"one", u"two"});
    EXPECT_EQ(out.status, 20);
    EXPECT_EQ(out.errorNumber, 102);
    EXPECT_EQ(out.extraText, "hour out of range");
    EXPECT_EQ(request.ReturnedParameters(), (std::vector<std::u16string>{u"CHANGED", u"two"}));
}

TEST_F(BatchServicesTest, C0181PreviewPathIsOverwrittenEvenOnFailure) {
    Reply<C0181Record>("GET", [](C0181Record& r) { r.workPath = "/srv/tmp/upload01"; });
    Reply<C0181Record>("PREV", [](C0181Record& r) {
        r.header.returnStatus = 30;
        r.workPath = "/srv/tmp/preview-of-failure";
    });
    C0181Request request;
    request.Get(out, "LIB01");
    ASSERT_EQ(out.status, 0);
    EXPECT_EQ(request.WorkPath(), "/srv/tmp/upload01");
    // The path from Get is passed to the very call that replaces it; the bytes received show that
    // the old path went out first.
    request.Prev(out, "LIB01", request.WorkPath());
    EXPECT_EQ(out.status, 30);
    EXPECT_EQ(At(ReceivedLast(), 2255 + 255, 17), "/srv/tmp/upload01");
    EXPECT_EQ(request.WorkPath(), "/srv/tmp/preview-of-failure");

    // A GET that fails leaves the path.
    Status("C0181", "GET", 12);
    // Unlike the failed PREV above, whose path was taken over, a failed GET must keep the one
    // already held.
    request.Get(out, "LIB01");
    EXPECT_EQ(request.WorkPath(), "/srv/tmp/preview-of-failure");
}

TEST_F(BatchServicesTest, C0181CopyHandsBackTheBackupNameOnlyOnSuccess) {
    // The second case is a success with an empty name, which empties the caller's string. In the
    // third the reply does carry a name, but status 14 keeps it from the caller.
    struct Case {
        int status;
        const char* backup;
        const char* callerGets;
    } cases[] = {{0, "loan-slip.xsl.bak", "loan-slip.xsl.bak"}, {0, "", ""}, {14, "ignored", "untouched"}};
    C0181Request request;
    for (const auto& c : cases) {
        Reply<C0181Record>("COPY", [&](C0181Record& r) {
            r.header.returnStatus = c.status;
            r.backupName = c.backup;
        });
        std::string backup = "untouched";
        request.Copy(out, "LIB01", "loan-slip.xsl", "/srv/tmp/upload01", backup);
        EXPECT_EQ(backup, c.callerGets);
        const std::string sent = ReceivedLast();
        EXPECT_EQ(At(sent, 10, 10), Padded("COPY", 10));
        EXPECT_EQ(At(sent, 2255, 13), "loan-slip.xsl");
        EXPECT_EQ(At(sent, 2510, 17), "/srv/tmp/upload01");
    }
    request.Implement(out, "LIB01");
    EXPECT_EQ(At(ReceivedLast(), 10, 10), Padded("IMPLEMENT", 10));
}

TEST_F(BatchServicesTest, C0183KeepsThePathAndPassesTheExtraTextOn) {
    Reply<C0183Record>("", [](C0183Record& r) {
        r.fieldListPath = "/srv/xsl/fields.eng";
        r.header.extraText = "note";
    });
    C0183Request request;
    request.Execute(out, "LIB01");
    EXPECT_EQ(request.FieldListPath(), "/srv/xsl/fields.eng");
    EXPECT_EQ(out.extraText, "note");
    // Execute is given only the library, so the language in the request does not come from its
    // arguments.
    EXPECT_EQ(At(Received(), 25, 3), "ENG");
}

TEST_F(BatchServicesTest, C0145KindsAndTheCodeTableGoBackAsEdited) {
    struct Case {
        int kind;
        const char* code;
    } cases[] = {{0, ""}, {1, "Z76"}, {2, "Z70"}, {3, "Z70"}, {4, "Z70"}, {5, "Z66"}, {6, ""}};
    // Kinds 2, 3 and 4 share one code; 0 and 6, just outside the range, give an empty one.
    for (const auto& c : cases) EXPECT_EQ(C0145Request::RecordKind(c.kind), c.code) << c.kind;

    Reply<C0145Record>("GET", [](C0145Record& r) {
        r.codes[0] = "UEL01";
        r.codes[1] = "UEL02";
    });
    C0145Request request;
    request.Get(out, 2, "VENDOR-1", "LIB01");
    ASSERT_EQ(out.status, 0);
    // Kind and key take 5 and 50 bytes from 2255, so the code table starts at 2310, where it is
    // read below.
    EXPECT_EQ(At(Received(0), 2255, 55), Padded("Z70", 5) + Padded("VENDOR-1", 50));
    // The third code is added to the record that Get filled; Replace must send the first two along
    // with it.
    request.GetRecord().codes[2] = "UEL03";
    request.Replace(out, 2, "VENDOR-1", "LIB01");
    ASSERT_EQ(out.status, 0);
    const std::string sent = Received(1);
    EXPECT_EQ(At(sent, 10, 10), Padded("REPLACE", 10));
    // Each code takes five bytes, so three codes fill 15 and the empty fourth slot is blank.
    EXPECT_EQ(At(sent, 2310, 20), "UEL01UEL02UEL03     ");
}

TEST_F(BatchServicesTest, C0145ReplaceWithoutTheGetOfTheSameRecordIsRefused) {
    C0145Request request;
    request.Replace(out, 1, "B-001", "LIB01");
    EXPECT_EQ(out.status, kStatusNotReadFirst);
    EXPECT_EQ(server.RequestCount(), 0u);

    request.Get(out, 1, "B-001", "LIB01");
    ASSERT_EQ(out.status, 0);
    request.Replace(out, 1, "B-002", "LIB01");  // another key
    EXPECT_EQ(out.status, kStatusNotReadFirst);
    request.Replace(out, 5, "B-001", "LIB01");  // another kind
    EXPECT_EQ(out.status, kStatusNotReadFirst);
    // The one request is the Get; both refused Replace calls stayed on the client.
    EXPECT_EQ(server.RequestCount(), 1u);

    // A Get that fails, or a refusal of the store, leaves nothing to store.
    Status("C0145", "GET", 12);
    request.Get(out, 1, "B-001", "LIB01");
    request.Replace(out, 1, "B-001", "LIB01");
    EXPECT_EQ(out.status, kStatusNotReadFirst);
}

}  // namespace
}  // namespace vorla::requests
