// The chip library path, with the stand-in library loaded by name from the
// test's own folder, and the label fields from C0182 through the stand-in server.
#include <cstdlib>

#include "devices/DevicesFixture.h"
#include "devices/RfidMediaReader.h"
#include "requests/RfidItemServices.h"

namespace vorla::devices {
namespace {

using requests::C0182Record;
using vorla::test::Entries;
using vorla::test::ReadFile;

class RfidBibliothecaTest : public vorla::test::DevicesFixture {
  protected:
    // The two paths reach the library through the environment, since it is loaded by name and the
    // test has no other handle on it. They lie in the test's own folder, so the base must have run
    // first.
    void SetUp() override {
        DevicesFixture::SetUp();
        pad_ = dir.path() / "pad.txt";
        log_ = dir.path() / "calls.txt";
        setenv("VORLA_BIBLIOCHIP_PAD", pad_.c_str(), 1);
        setenv("VORLA_BIBLIOCHIP_LOG", log_.c_str(), 1);
        ProgramSetting("RfidMedia", "ActivateReader", "Y");
        CommonSetting("RfidMedia", "Vendor", "Bibliotheca");
    }
    // Replaces the whole pad. The temporary stream closes at the end of the statement, so the text
    // is on disk before the reader starts.
    void Pad(const std::string& text) { std::ofstream(pad_, std::ios::binary) << text; }
    // Lines that read just "BibResult" are left out, so the expected lists hold the working steps
    // alone. If no log exists, ReadFile gives an empty text and the list is empty.
    std::vector<std::string> Calls() const {
        std::vector<std::string> lines;
        std::istringstream in(ReadFile(log_));
        for (std::string line; std::getline(in, line);)
            if (line != "BibResult")
                lines.push_back(line);
        return lines;
    }
    // Takes names and values in turn, so the count sent is half the number of strings. The list is
    // captured by copy, so the handler does not depend on the caller's temporary.
    void Fields(const std::vector<std::string>& pairs) {
        Reply<C0182Record>("GET", [pairs](C0182Record& r) {
            r.count = static_cast<long>(pairs.size() / 2);
            r.data = Entries(pairs, false);
        });
    }
    std::filesystem::path pad_, log_;
};

TEST_F(RfidBibliothecaTest, FieldsAreCarriedOverToTheLabelAndWritten) {
    Pad("label blank\n");
    // Each pair tries one rule. Trailing spaces are dropped from the item id; "ItemTitle" is
    // skipped because names are compared with case, and "unknown" because it has no setter; "12a"
    // is read as 12 and an empty number as 0.
    Fields({"itemid", "3120001  ", "ItemTitle", "skipped", "itemtitle", "Moby Dick", "itemauthor", "Melville",
            "itemcheckedout", "1", "itemtype", "12a", "unknown", "x", "itemonhold", ""});
    RfidMediaReader reader;
    EXPECT_EQ(reader.Execute("LIB01", 4711, 2, kRfidCheckOut, nullptr), 0);
    // The label is blank, so it is initialised before any field is set. Fields go out in the
    // server's order, and one write at the end carries them all to the label.
    EXPECT_EQ(Calls(), (std::vector<std::string>{
                           "BibOpenReader", "BibInventory", "BibGetIsUserCard 0", "BibGetIsItemLabel 0",
                           "BibInitItemLabel 0", "BibSetItemID 0 3120001", "BibSetItemTitle 0 Moby Dick",
                           "BibSetItemAuthor 0 Melville", "BibSetItemCheckedOut 0 1", "BibSetItemType 0 12",
                           "BibSetItemOnHold 0 0", "BibWriteChangedPages 0", "BibCloseReader"}));
    EXPECT_EQ(ReadFile(pad_),
              "label item\nitemid=3120001\nitemtitle=Moby Dick\nitemauthor=Melville\n"
              "itemcheckedout=1\nitemtype=12\nitemonhold=0\n");
    EXPECT_EQ(Boxes(), (std::vector<std::string>{Text("RfidSuccess")}));
    auto sent = Sent<C0182Record>();
    EXPECT_EQ(sent->documentNumber, 4711);
    EXPECT_EQ(sent->itemSequence, 2);
}

// With no fields at all the blank label is still made an item label and written, so the steps
// around the fields do not depend on the count.
TEST_F(RfidBibliothecaTest, AnEmptyReplyInitialisesAndWritesWithoutFields) {
    Pad("label blank\n");
    Fields({});
    RfidMediaReader reader;
    reader.Execute("LIB01", 1, 1, kRfidCheckIn, nullptr);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"BibOpenReader", "BibInventory", "BibGetIsUserCard 0",
                                                 "BibGetIsItemLabel 0", "BibInitItemLabel 0",
                                                 "BibWriteChangedPages 0", "BibCloseReader"}));
    EXPECT_EQ(ReadFile(pad_), "label item\n");
}

// The pad doubles as the script: a "fail" line names the entry point and the code it returns, and
// a "result" line gives the text for the message. The calls are the full expected trace, in order.
struct FailureCase {
    const char* name;
    std::string pad;
    int operation;
    std::string message;  // empty: none
    std::vector<std::string> calls;
};

TEST_F(RfidBibliothecaTest, EachFailureShowsItsMessageAndClosesTheReader) {
    // Once the reader has been opened, each trace ends with BibCloseReader, whatever failed in
    // between; after a failed opening there is nothing to close. An empty pad is an error at
    // check-in or check-out but stays silent at an update.
    const std::vector<FailureCase> cases = {
        {"open fails (not closed)",
         "fail BibOpenReader 5\nresult port busy\nlabel item\n",
         kRfidCheckIn,
         Text("RfidBibOpenReader", "s", {"port busy"}),
         {"BibOpenReader"}},
        {"two labels",
         "label item\nlabel item\n",
         kRfidCheckIn,
         Text("RfidItemError", "d", {2}),
         {"BibOpenReader", "BibInventory", "BibCloseReader"}},
        {"no label",
         "",
         kRfidCheckOut,
         Text("RfidNoItem"),
         {"BibOpenReader", "BibInventory", "BibCloseReader"}},
        {"no label at an update: silent",
         "",
         kRfidUpdateItem,
         "",
         {"BibOpenReader", "BibInventory", "BibCloseReader"}},
        {"inventory fails",
         "fail BibInventory -1\nresult no field\n",
         kRfidCheckIn,
         Text("RfidBibInventory", "s", {"no field"}),
         {"BibOpenReader", "BibInventory", "BibCloseReader"}},
        {"patron card",
         "result card\nlabel patron\npatronid=77\n",
         kRfidCheckIn,
         Text("RfidBibGetIsUserLabel", "s", {"card"}),
         {"BibOpenReader", "BibInventory", "BibGetIsUserCard 0", "BibCloseReader"}},
        {"init fails",
         "fail BibInitItemLabel 3\nresult locked\nlabel blank\n",
         kRfidCheckIn,
         Text("RfidBibInitItemLabel", "s", {"locked"}),
         {"BibOpenReader", "BibInventory", "BibGetIsUserCard 0", "BibGetIsItemLabel 0", "BibInitItemLabel 0",
          "BibCloseReader"}},
        {"write fails",
         "fail BibWriteChangedPages 1\nresult write error\nlabel item\n",
         kRfidCheckIn,
         Text("RfidBibWriteChangedPages", "s", {"write error"}),
         {"BibOpenReader", "BibInventory", "BibGetIsUserCard 0", "BibGetIsItemLabel 0",
          "BibWriteChangedPages 0", "BibCloseReader"}},
    };
    Fields({});
    // One reader serves all cases, so a failure must leave it fit for the next run.
    RfidMediaReader reader;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Pad(c.pad);
        // Without this the calls of the case before could show up in this one's list.
        std::filesystem::remove(log_);
        const std::string padBefore = ReadFile(pad_);
        // The boxes pile up over the whole test, so a case is judged by what it adds.
        const auto before = Boxes().size();
        EXPECT_NE(reader.Execute("LIB01", 1, 1, c.operation, nullptr), 0);
        EXPECT_EQ(Calls(), c.calls);
        const auto boxes = Boxes();
        if (c.message.empty()) {
            EXPECT_EQ(boxes.size(), before);
        } else {
            ASSERT_EQ(boxes.size(), before + 1);
            EXPECT_EQ(boxes.back(), c.message);
        }
        // Nothing was written to the label.
        EXPECT_EQ(ReadFile(pad_), padBefore);
    }
}

// The server is asked while the chip reader is open, so its refusal has to pass through the
// closing step as well.
TEST_F(RfidBibliothecaTest, AServerFailureShowsTheRequestErrorAndClosesTheReader) {
    Pad("label item\n");
    Status("C0182", "GET", 16, "No such item");
    RfidMediaReader reader;
    EXPECT_NE(reader.Execute("LIB01", 1, 1, kRfidCheckIn, nullptr), 0);
    EXPECT_EQ(Calls().back(), "BibCloseReader");
    const auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("No such item"), std::string::npos);
}

TEST_F(RfidBibliothecaTest, ALongResultTextIsCutAndLongValuesPassWhole) {
    // Of the 600 characters 255 arrive in the message. The limit holds for result texts only:
    // below, a title of 2,500 characters reaches the label uncut.
    const std::string longResult(600, 'r');
    Pad("fail BibOpenReader 1\nresult " + longResult + "\n");
    RfidMediaReader reader;
    reader.Execute("LIB01", 1, 1, kRfidCheckIn, nullptr);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0], Text("RfidBibOpenReader", "s", {std::string(255, 'r')}));

    const std::string title(2500, 't');
    Pad("label item\n");
    Fields({"itemtitle", title});
    reader.Execute("LIB01", 1, 1, kRfidCheckIn, nullptr);
    EXPECT_NE(ReadFile(pad_).find("itemtitle=" + title + "\n"), std::string::npos);
}

TEST_F(RfidBibliothecaTest, ABrokenReplyGivesTheFieldsBeforeTheBreakAndNothingMore) {
    Pad("label item\n");
    Reply<C0182Record>("GET", [](C0182Record& r) {
        // The count promises three pairs, but only itemid 42 is whole. That pair is written and
        // the run counts as a success, unlike the tag service path, which refuses a damaged list
        // altogether.
        r.count = 3;
        r.data = Entries({"itemid", "42"}, false) + "0006item" + "9999";
    });
    RfidMediaReader reader;
    EXPECT_EQ(reader.Execute("LIB01", 1, 1, kRfidCheckIn, nullptr), 0);
    EXPECT_EQ(ReadFile(pad_), "label item\nitemid=42\n");
}

}  // namespace
}  // namespace vorla::devices
