// The location list through its runner: the start key (blank type, 80 bytes), paging from
// the last line, a damaged last line ending the paging, an empty page, the choice, a
// failed first page and the images.
#include <cstdio>

#include "PatronListServer.h"
#include "forms/AListBox.h"
#include "picklists/LocationListDlg.h"
#include "requests/RecordFindServices.h"

namespace picklist_test {
namespace {

using vorla::requests::C0142Record;

// Tests the location list: how its start key is built, how it pages through the server's lines,
// and what it returns. The fixture holds twelve lines and serves them five at a time, logging
// every request as one of these records. A line begins with a hidden key from LocationText, and
// the dialog reads the last line's key to ask for the next page. Tests change `lines_` or `fail_`
// before the run and check the log afterwards.
struct Sent142 {
    std::string sub, field, start;
    long document, sequence;
};

// Builds the key by fixed widths: 9 digits of document, 6 of sequence, 30 of barcode, 1 of type
// and 80 of location, 126 bytes in all. Document 1005 with sequence 5 begins "000001005000005".
std::string LocationText(long doc, long seq, const std::string& barcode, char type, const std::string& location) {
    char head[32];
    std::snprintf(head, sizeof head, "%09ld%06ld", doc, seq);
    return head + Padded(barcode, 30) + std::string(1, type) + Padded(location, 80);
}

class LocationListTest : public PickListFixture {
  protected:
    void SetUp() override {
        PickListFixture::SetUp();
        for (int i = 1; i <= 12; ++i) {
            char loc[32];
            std::snprintf(loc, sizeof loc, "QA %03d", i * 10);
            lines_.push_back(Line(LocationText(1000 + i, i, "BC" + std::to_string(i), '1', loc),
                                  {{30, loc}, {30, "BC" + std::to_string(i)}, {40, "Title " + std::to_string(i)}}));
        }
        Answer<C0142Record>("", [this](const C0142Record& asked, C0142Record& r) {
            sent_.push_back({asked.header.subFunction, asked.locationField, asked.start, asked.documentNumber,
                             asked.itemSequence});
            if (fail_ != 0) {
                r.header.returnStatus = fail_;
                r.header.errorText = "no list";
                return;
            }
            std::size_t from = 0;
            if (asked.header.subFunction == "CONTINUE") {
                // Looks for the 15 digits of document and sequence and starts at that very line,
                // not after it. A following page therefore repeats the last line shown, which the
                // dialog has to drop. A key that is not found gives a page without lines.
                while (from < lines_.size() && lines_[from].find(LocationText(asked.documentNumber,
                                                                              asked.itemSequence, "", ' ', "")
                                                                     .substr(0, 15)) == std::string::npos)
                    ++from;
            }
            // The heading with its column widths is the first entry and counts in entryCount, so a
            // full page has six entries.
            std::vector<std::string> items{Line("LOCATIONS", {{30, "Location"}, {30, "Barcode"}, {40, "Title"}})};
            const std::size_t end = std::min(lines_.size(), from + 5);
            for (std::size_t i = from; i < end; ++i) items.push_back(lines_[i]);
            r.more = end < lines_.size() ? "Y" : "N";
            r.entryCount = static_cast<long>(items.size());
            r.entries = Packed(items);
        });
    }
    static AListBox& ListOf(Dialog& d) { return dynamic_cast<LocationListDlg&>(d).List(); }
    // Sends the message with which the list asks for more lines, as if the user had scrolled to
    // its end.
    static void More(Dialog& d) {
        d.SendCommand(kLocationList, kListWantsMoreAfter, &ListOf(d));
        PumpWaitingMessages();
    }

    std::vector<std::string> lines_;
    std::vector<Sent142> sent_;
    int fail_ = 0;
};

// Without a type the key starts with a blank, and of a longer type just the first character is
// used.
TEST_F(LocationListTest, StartKeyTakesABlankForNoTypeAndIsCutTo80Bytes) {
    EXPECT_EQ(LocationStartKey("", "QA 100"), " QA 100");
    EXPECT_EQ(LocationStartKey("2X", "QA"), "2QA");
    // The type and 79 letters make exactly 80 bytes, so the "B" is cut.
    const std::string longText(79, 'A');
    EXPECT_EQ(LocationStartKey("1", longText + "B"), "1" + longText);
    // A two-byte character that would straddle the 80th byte is left out whole.
    const std::string key = LocationStartKey("1", std::string(78, 'A') + "\xC3\xA9" + "Z");
    // The type and 78 letters take 79 bytes. The next character needs two, so it is left out, and
    // the "Z" behind it is not moved up into the free byte.
    EXPECT_EQ(key, "1" + std::string(78, 'A'));
}

TEST_F(LocationListTest, PagesFromTheLastLineAndSelects) {
    ScopedModalScript script;
    script->OnDialog([&](Dialog& d) {
        EXPECT_EQ(d.ItemText(kLocationStart), "QA");
        EXPECT_EQ(ListOf(d).LineCount(), 5);
        EXPECT_EQ(ListOf(d).ListMode(), 3);
        More(d);
        More(d);
        EXPECT_EQ(ListOf(d).LineCount(), 12);
        EXPECT_EQ(ListOf(d).ListMode(), 3);  // kept as the first page set it
        More(d);                             // the end: nothing asked
        ListOf(d).SetCurSel(6);
        d.SendCommand(kLocationSelect, 0, d.Item(kLocationSelect));
    });
    std::string location, barcode;
    EXPECT_EQ(RunLocationListDlg(nullptr, "LIB01", '2', "QA", "", &location, &barcode), 1);
    EXPECT_EQ(location, "QA 070");
    EXPECT_EQ(barcode, "BC7");
    ASSERT_EQ(sent_.size(), 3u);
    EXPECT_EQ(sent_[0].sub, "START");
    EXPECT_EQ(sent_[0].start, " QA");
    EXPECT_EQ(sent_[0].field, "2");
    EXPECT_EQ(sent_[1].sub, "CONTINUE");
    EXPECT_EQ(sent_[1].document, 1005);
    EXPECT_EQ(sent_[1].sequence, 5);
    // The key of the next page is taken from the last line, with that line's type "1" and its
    // location without the padding, not from the blank type the list was opened with.
    EXPECT_EQ(sent_[1].start, "1QA 050");
}

TEST_F(LocationListTest, DamagedLastLineEndsThePaging) {
    // Spoils the last line of the first page with a letter among the digits of its document
    // number. No next key can be read from it, so asking for more sends nothing, and the five
    // lines stay.
    lines_[4] = Line("12345X789000005BC5");
    ScopedModalScript script;
    script->OnDialog([&](Dialog& d) {
        More(d);
        EXPECT_EQ(ListOf(d).LineCount(), 5);
        t::PressKey(vk::Escape);
    });
    std::string location;
    EXPECT_EQ(RunLocationListDlg(nullptr, "LIB01", '1', "QA", "1", &location, nullptr), 2);
    EXPECT_EQ(sent_.size(), 1u);
    EXPECT_EQ(sent_[0].start, "1QA");
}

TEST_F(LocationListTest, EmptyPageDisablesSelectAndAFailedFirstPageShowsNothing) {
    lines_.clear();
    ScopedModalScript script;
    script->OnDialog([&](Dialog& d) {
        EXPECT_FALSE(d.Item(kLocationSelect)->IsEnabled());
        ListOf(d).SetFocus();
        // Return in the empty list must not select anything or close the dialog.
        t::PressKey(vk::Return);
        EXPECT_FALSE(d.IsEnded());
        t::PressKey(vk::Escape);
    });
    std::string location = "kept";
    EXPECT_EQ(RunLocationListDlg(nullptr, "LIB01", '1', "", "", &location, nullptr), 2);
    // A cancelled run leaves the caller's text as it was.
    EXPECT_EQ(location, "kept");
    fail_ = 12;
    script->AnswerMessageBox(cmd::Ok);
    EXPECT_EQ(RunLocationListDlg(nullptr, "LIB01", '1', "", "", &location, nullptr), 2);
    // The failed first page led to a message box and no dialog, so the count is still that of the
    // first run.
    EXPECT_EQ(script->DialogsRun(), 1);
}

class LocationSnapshots : public LocationListTest {
  protected:
    void ShootAll(const std::string& suffix) {
        ScopedModalScript script;
        script->OnDialog([&](Dialog& d) {
            Shoot(d, "LocationList" + suffix);
            t::PressKey(vk::Escape);
        });
        // Both result pointers are null, which is allowed as the dialog is left with Escape.
        RunLocationListDlg(nullptr, "LIB01", '1', "QA", "1", nullptr, nullptr);
    }
};

TEST_F(LocationSnapshots, LeftToRightSmoke) {
    ShootAll("");
}

TEST_F(LocationSnapshots, RightToLeftSmoke) {
    RightToLeft();
    ShootAll("_rtl");
}

}  // namespace
}  // namespace picklist_test
