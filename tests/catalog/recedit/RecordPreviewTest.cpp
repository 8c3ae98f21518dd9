// The caption-pattern preview through the real router against the stand-in
// server: the link numbers of the field's line go out, the answer lines fill
// the list, an error is shown once and no dialog opens.
#include <gtest/gtest.h>

#include <filesystem>

#include "acquisitions/requests/SerialListPageRequests.h"
#include "catalog/recedit/RecordPreviewDialog.h"
#include "forms/AListBox.h"
#include "platform/win/ScriptedRunner.h"
#include "platform/win/Window.h"
#include "support/StandInServiceFixture.h"

namespace vorla::catalog::test {
namespace {

using murek::C0324Record;

// Puts the length of the body in front of it as four decimal digits, so the eight characters of
// "FMT  LSE" become "0008FMT  LSE". A body over 9999 characters would get a wider prefix.
std::string Line(const std::string& body) {
    char length[8];
    std::snprintf(length, sizeof length, "%04zu", body.size());
    return length + body;
}

requests::DocumentBlock Block(const std::string& captionLine) {
    requests::DocumentBlock block;
    block.documentNumber = 77;
    block.text = Line("FMT  LSE") + Line("24510L$$aTimes") + Line(captionLine);
    block.fieldCount = 3;
    block.totalLength = static_cast<long>(block.text.size());
    return block;
}

// Subfield 8 gives the enumeration and subfield 9 the chronology; a missing or unreadable number
// comes back as 0. In "$$81.2$$aVol.$$93" the digits after the 8 stop at the point, giving 1, and
// the 9 gives 3. Without a point, "$$812" gives 12.
TEST(CaptionLinkNumbers, TheEnumerationIsCutAtItsPoint) {
    struct Case {
        const char* line;
        long enumeration, chronology;
    } cases[] = {
        {"85320L$$81.2$$aVol.$$93", 1, 3},
        {"85320L$$aVol.$$93", 0, 3},
        {"85320L$$812$$aVol.", 12, 0},
        {"85320L$$aVol.", 0, 0},
        {"85320L$$8x$$9", 0, 0},
        {"85320L$$89999999999$$91", 0, 1},  // too long for a number: none
    };
    for (const Case& c : cases) {
        // No case expects -1, so an output that the call leaves untouched shows up as a failure.
        long e = -1, k = -1;
        CaptionLinkNumbers(Block(c.line), 3, e, k);
        EXPECT_EQ(e, c.enumeration) << c.line;
        EXPECT_EQ(k, c.chronology) << c.line;
    }
    // A line past the block, and a block whose line lies about its length.
    long e = -1, k = -1;
    CaptionLinkNumbers(Block("85320L$$81$$92"), 9, e, k);
    EXPECT_EQ(e, 0);
    requests::DocumentBlock bad;
    // The line prefix claims 9999 characters where three follow, while the total length matches
    // the seven characters that are there. The prefix alone is wrong.
    bad.text = "9999853";
    bad.totalLength = 7;
    CaptionLinkNumbers(bad, 1, e, k);
    EXPECT_EQ(k, 0);
}

class RecordPreviewTest : public vorla::test::StandInServiceFixture {
  protected:
    void SetUp() override {
        StandInServiceFixture::SetUp();
        CopyTables(VORLA_TEST_RESOURCES_DIR);
    }
    // GoogleTest builds a new fixture object for each test, so the boxes and dialogs counted here
    // belong to one test.
    win::ScopedModalScript script;
};

TEST_F(RecordPreviewTest, TheFieldsLinkNumbersGoOutAndTheAnswerFillsTheList) {
    struct Case {
        const char* line;
        long link, copy;
    } cases[] = {{"85320L$$81.2$$aVol.$$93$$bno.", 1, 3}, {"85320L$$aVol.", 0, 0}};
    for (const Case& c : cases) {
        Reply<C0324Record>("", [](C0324Record& r) {
            r.total = 2;
            r.count = 2;
            // The reply counts positions from 1 and the list box from 0, so position 2 must come
            // out as selection 1 below.
            r.selectedPosition = 2;
            r.page = "0004" + vorla::test::Entries({"v.1 no.1", "v.1 no.2"});
        });
        int status = -1;
        // The constructor itself sends the request and hands the outcome back in status, so what
        // was sent can be checked before the dialog is shown. The 3 picks the caption line; the
        // '3' goes out as the type.
        RecordPreviewDialog dialog(nullptr, "LIB01", Block(c.line), 3, '3', status);
        EXPECT_EQ(status, 0) << c.line;
        const auto sent = SentOf<C0324Record>("C0324");
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(sent.back()->link, c.link) << c.line;
        EXPECT_EQ(sent.back()->copy, c.copy) << c.line;
        EXPECT_EQ(sent.back()->type, "3") << c.line;
        EXPECT_EQ(sent.back()->blockDocumentNumber, 77);
        int lines = -1, selected = -1;
        // Has to be registered before DoModal, which runs it in place of a user. It reads the list
        // while the dialog is open, and EndDialog lets DoModal return.
        script->OnDialog([&](win::Dialog& d) {
            auto& shown = static_cast<RecordPreviewDialog&>(d);
            lines = shown.List().LineCount();
            selected = shown.List().GetCurSel();
            d.EndDialog(win::cmd::Cancel);
        });
        dialog.DoModal();
        EXPECT_EQ(lines, 2) << c.line;
        EXPECT_EQ(selected, 1) << c.line;
    }
    EXPECT_TRUE(script->MessageBoxes().empty());
}

// The server delivers the predicted issues with status 0, 91 or 92 alike: each opens the
// dialog with its lines and shows no box.
TEST_F(RecordPreviewTest, EveryDeliveredStatusOpensThePreview) {
    for (const int delivered : {0, 91, 92}) {
        Reply<C0324Record>("", [delivered](C0324Record& r) {
            r.header.returnStatus = delivered;
            r.total = 2;
            r.count = 2;
            r.selectedPosition = 1;
            r.page = "0004" + vorla::test::Entries({"v.1 no.1", "v.1 no.2"});
        });
        int status = -1;
        RecordPreviewDialog dialog(nullptr, "LIB01", Block("85320L$$81$$91"), 3, '3', status);
        EXPECT_EQ(status, 0) << delivered;
        int lines = -1;
        script->OnDialog([&](win::Dialog& d) {
            lines = static_cast<RecordPreviewDialog&>(d).List().LineCount();
            d.EndDialog(win::cmd::Cancel);
        });
        // If the constructor reported an error the dialog is not run, lines stays -1 and the check
        // below fails with the delivered status in its message.
        if (status == 0)
            dialog.DoModal();
        EXPECT_EQ(lines, 2) << delivered;
    }
    EXPECT_TRUE(script->MessageBoxes().empty());
}

TEST_F(RecordPreviewTest, AnErrorIsShownOnceAndNoDialogOpens) {
    Status("C0324", "", 12, "No pattern to predict from");
    // Starts at 0, so the 12 expected below can only have been set by the constructor.
    int status = 0;
    RecordPreviewDialog dialog(nullptr, "LIB01", Block("85320L$$81$$91"), 3, '3', status);
    EXPECT_EQ(status, 12);
    // Asserted rather than expected, because the next line reads the first box.
    ASSERT_EQ(script->MessageBoxes().size(), 1u);
    EXPECT_NE(script->MessageBoxes()[0].text.find("No pattern"), std::string::npos) << script->MessageBoxes()[0].text;
    EXPECT_EQ(script->DialogsRun(), 0);
}

}  // namespace
}  // namespace vorla::catalog::test
