// Brief list jumps, set printing, link lines and scan jobs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RoundTrip.h"
#include "requests/BriefListServices.h"

namespace vorla::requests {
namespace {

using test::Blanks;
using test::Padded;
using test::RoundTripTest;
using test::Zeros;

TEST(LinkLineTest, KindsInTheirOrder) {
    const struct {
        const char* line;
        int kind;
    } cases[] = {
        {"DUMMY_LINK", kDummyLink},
        {"ACC_LINK000000123Y", kAccLink},
        {"ACC_LINKS and more letters", kAccLink},  // the kind text alone is compared
        {"EXTERNAL_LINKhttp://example.org/", kExternalLink},
        {"MEDIA_LINKrtsp://media", kMediaLink},
        {"LKR_LINKLIB02000004711", kLkrLink},
        {"SET_LINK000004711SRS0103", kSetLink},
        {"SUB_LIB_ITEM", kSubLibItem},
        {"GLOBAL_ITEM", kGlobalItem},
        {"REMOTE_ITEM", kRemoteItem},
        {"SCJ_LINK0000047110012", kScjLink},
        {"ACC_LIN", kDummyLink},
        {"", kDummyLink},
        {"something else", kDummyLink},
    };
    for (const auto& c : cases) EXPECT_EQ(C1001Request::LinkKind(c.line), c.kind) << c.line;
}

TEST(LinkLineTest, ReadersTakeTheirPositionsAndNothingPastTheLine) {
    const std::string set = "SET_LINK000004711SRS0103";
    EXPECT_EQ(C1001Request::LinkDocNumber(set), 4711);
    EXPECT_EQ(C1001Request::LinkCode(set), "SRS01");
    EXPECT_EQ(C1001Request::LinkListOption(set), 3);
    EXPECT_EQ(C1001Request::LinkScanJob("SCJ_LINK0000047110012"), 12);
    EXPECT_EQ(C1001Request::LinkText("EXTERNAL_LINKhttp://example.org/a b"), "http://example.org/a b");
    EXPECT_EQ(C1001Request::MediaText("MEDIA_LINKrtsp://media/1"), "rtsp://media/1");
    std::string library;
    EXPECT_EQ(C1001Request::LinkLibraryAndDoc("LIB02000004711", library), 4711);
    EXPECT_EQ(library, "LIB02");

    const struct {
        const char* line;
        bool flag;
    } flags[] = {{"ACC_LINK000000123Y", true},  {"ACC_LINK000000123y", true}, {"ACC_LINK000000123YN", false},
                 {"ACC_LINK000000123N", false}, {"ACC_LINK000000123", false}, {"ACC", false}};
    for (const auto& f : flags) EXPECT_EQ(C1001Request::LinkFlag(f.line), f.flag) << f.line;

    // Short lines: empty text or 0.
    for (std::string_view line :
         {"", "ACC", "SET_LINK0000", "SET_LINK000004711SR", "SET_LINK000004711SRS012"}) {
        SCOPED_TRACE(std::string(line));
        (void)C1001Request::LinkDocNumber(line);
        (void)C1001Request::LinkText(line);
        (void)C1001Request::MediaText(line);
        (void)C1001Request::LinkCode(line);
        (void)C1001Request::LinkListOption(line);
        EXPECT_EQ(
            C1001Request::LinkLibraryAndDoc(line.substr(0, std::min<std::size_t>(line.size(), 3)), library),
            0);
    }
    EXPECT_EQ(C1001Request::LinkDocNumber("ACC"), 0);
    EXPECT_EQ(C1001Request::LinkDocNumber("ACC_LINK0012"), 12);
    EXPECT_EQ(C1001Request::LinkText("EXTERNAL_LIN"), "");
    EXPECT_EQ(C1001Request::LinkCode("SET_LINK000004711SR"), "SR");
    EXPECT_EQ(C1001Request::LinkListOption("SET_LINK000004711SRS010"), 0);
    EXPECT_EQ(C1001Request::LinkListOption("SET_LINK000004711SRS01"), 0);
}

TEST(LinkLineTest, OnlyRemoteAddressesAreOffered) {
    const struct {
        const char* text;
        const char* address;
    } cases[] = {
        {"http://example.org/doc?id=1", "http://example.org/doc?id=1"},
        {"HTTPS://example.org/", "HTTPS://example.org/"},
        {"ftp://files.example.org/a.pdf  ", "ftp://files.example.org/a.pdf"},
        {"file:///etc/passwd", ""},
        {"C:\\Windows\\notepad.exe", ""},
        {"/usr/bin/xterm", ""},
        {"javascript:alert(1)", ""},
        {"http://", ""},
        {"http://a.org/ && rm -rf ~", ""},
        {"http://a.org/\nsecond", ""},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(C1001Request::RemoteAddress(c.text), c.address) << c.text;
}

TEST(ServerFileNameTest, PlainNamesOnly) {
    EXPECT_TRUE(IsServerFileName("print-0001.xml"));
    EXPECT_TRUE(IsServerFileName("LABEL001"));
    for (const char* bad : {"", ".", "..", "../x", "/tmp/x", "a\\b", "C:x", "a\tb"})
        EXPECT_FALSE(IsServerFileName(bad)) << bad;
}

class BriefListServicesTest : public RoundTripTest {};

TEST_F(BriefListServicesTest, JumpInABriefListOrAHeadingSet) {
    Reply<C1030Record>("", [](C1030Record& r) { r.position = 17; });
    Reply<C1030Record>("HEADING", [](C1030Record& r) { r.position = 3; });
    C1030Request request;
    request.Execute(out, "LIB01", 42, "rose", false);
    EXPECT_EQ(Last().substr(10, 10), Blanks(10));
    EXPECT_EQ(Field<C1030Record>(Last(), "jump text"), Padded("rose", 100));
    EXPECT_EQ(Field<C1030Record>(Last(), "number field"), Zeros(6));
    EXPECT_EQ(request.PositionFound(), 17);
    request.Execute(out, "LIB01", 43, "rome", true);
    EXPECT_EQ(Last().substr(10, 10), Padded("HEADING", 10));
    EXPECT_EQ(request.PositionFound(), 3);
    Status("C1030", "", 9);
    request.Execute(out, "LIB01", 42, "zzz", false);
    EXPECT_EQ(request.PositionFound(), 3);
}

TEST_F(BriefListServicesTest, PrintSendsEntriesFormatActionAndPrintoutParameters) {
    Reply<C1013Record>("", [](C1013Record& r) {
        r.serverFileName = "print-0001.xml";
        r.header.extraText = "3 records printed";
    });
    const PrintChoice choice{
        .formatNumber = 37, .action = "E", .mailAddress = "reader@example.org", .mailSubject = "Your list"};
    const PrintoutParams printout{.number = 5, .deviceNames = {"PRINTER1", "", "LABELS"}};
    C1013Request request;
    struct Case {
        const char* sub;
        std::vector<long> entries;
        long setNumber;
    } cases[] = {{"SETENTRY", {1, 5, 9}, 42}, {"SETENTRYR", {2}, 43}, {"SET", {}, 44}, {"", {4711, 4712}, 0}};
    for (const auto& c : cases) {
        const std::string sub = c.sub;
        if (sub == "SET")
            request.Set(out, "LIB01", c.setNumber, choice, printout);
        else if (sub.empty())
            request.Execute(out, "LIB01", c.entries, choice, printout);
        else
            request.SetEntry(out, "LIB01", c.entries, c.setNumber, sub == "SETENTRYR", choice, printout);
        ASSERT_EQ(out.status, 0) << sub;
        const std::string sent = Last();
        EXPECT_EQ(sent.substr(10, 10), Padded(sub, 10));
        EXPECT_EQ(std::stol(Field<C1013Record>(sent, "set number")), c.setNumber) << sub;
        EXPECT_EQ(std::stol(Field<C1013Record>(sent, "entry count")), static_cast<long>(c.entries.size()))
            << sub;
        for (std::size_t i = 0; i < c.entries.size(); ++i)
            EXPECT_EQ(std::stol(Field<C1013Record>(sent, "entries", static_cast<int>(i))), c.entries[i])
                << sub;
        EXPECT_EQ(Field<C1013Record>(sent, "entries", static_cast<int>(c.entries.size())), Zeros(9)) << sub;
        EXPECT_EQ(Field<C1013Record>(sent, "printout number"), "05");
        EXPECT_EQ(Field<C1013Record>(sent, "devices", 0), Padded("PRINTER1", 10));
        EXPECT_EQ(Field<C1013Record>(sent, "devices", 1), Blanks(10));
        EXPECT_EQ(Field<C1013Record>(sent, "devices", 2), Padded("LABELS", 10));
        EXPECT_EQ(Field<C1013Record>(sent, "format number"), "037");
        EXPECT_EQ(Field<C1013Record>(sent, "action"), "E");
        EXPECT_EQ(Field<C1013Record>(sent, "mail address"), Padded("reader@example.org", 100));
        EXPECT_EQ(Field<C1013Record>(sent, "mail subject"), Padded("Your list", 200));
        EXPECT_EQ(out.extraText, "3 records printed");
        EXPECT_EQ(request.ServerFileName(), "print-0001.xml");
    }

    // A reply naming a local path is not kept.
    Reply<C1013Record>("SET", [](C1013Record& r) { r.serverFileName = "../../home/clerk/.profile"; });
    request.Set(out, "LIB01", 42, choice, printout);
    EXPECT_EQ(out.status, 0);
    EXPECT_TRUE(request.BadFileName());
    EXPECT_EQ(request.ServerFileName(), "");

    const auto sent = server.RequestCount();
    request.Execute(out, "LIB01", std::vector<long>(4001, 1), choice, printout);
    EXPECT_EQ(out.status, kStatusValueDoesNotFit);
    EXPECT_EQ(server.RequestCount(), sent);
    Status("C1013", "", 30);
    request.Execute(out, "LIB01", std::vector<long>(4000, 1), choice, printout);
    EXPECT_EQ(out.status, 30);
    EXPECT_EQ(request.ServerFileName(), "");
}

TEST_F(BriefListServicesTest, ScanJobCallsSendTheRecordAsTheDialogLeftIt) {
    Answer<C1023Record>("ITEM-INFO",
                        [](const C1023Record&, C1023Record& r) { r.resultText = "item information"; });
    Answer<C1023Record>("NEW", [](const C1023Record& asked, C1023Record& r) {
        r.existingScanJob = asked.confirm == "Y" ? 0 : 12;
        r.resultText = asked.confirm == "Y" ? "scan job 13 created" : "";
    });
    C1023Request request;
    request.ItemInfo(out, "LIB01", 4711, 4711, 1, "MAIN");
    EXPECT_EQ(request.GetRecord().resultText, "item information");
    auto& r = request.GetRecord();
    r.creatorName = "Clerk";
    r.creatorMail = "clerk@example.org";
    r.objectType = "PDF";
    r.objectResolution = "300";
    r.objectColour = "grey";
    r.objectNote = "pages 1-10";
    for (bool confirm : {false, true}) {
        request.New(out, "LIB01", 4711, 4711, 1, "MAIN", confirm);
        const std::string sent = Last();
        EXPECT_EQ(sent.substr(10, 10), Padded("NEW", 10));
        EXPECT_EQ(Field<C1023Record>(sent, "confirm"), confirm ? "Y" : "N");
        // Both times the dialog's fields of the first call go out.
        EXPECT_EQ(Field<C1023Record>(sent, "creator name"), Padded("Clerk", 100));
        EXPECT_EQ(Field<C1023Record>(sent, "object note"), Padded("pages 1-10", 200));
        EXPECT_EQ(Field<C1023Record>(sent, "item code"), "MAIN ");
        EXPECT_EQ(Field<C1023Record>(sent, "item number 2"), "000001");
        EXPECT_EQ(Field<C1023Record>(sent, "document number"), "000004711");
    }
    EXPECT_EQ(request.GetRecord().existingScanJob, 0);
    EXPECT_EQ(request.GetRecord().resultText, "scan job 13 created");

    Answer<C1023Record>("GET", [](const C1023Record&, C1023Record& r) { r.resultText = "job 12"; });
    request.Get(out, "LIB01", 4711, 12);
    EXPECT_EQ(Field<C1023Record>(Last(), "scan-job number"), "000012");
    EXPECT_EQ(request.GetRecord().resultText, "job 12");
}

}  // namespace
}  // namespace vorla::requests
