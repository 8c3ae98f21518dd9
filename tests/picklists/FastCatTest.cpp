// The brief record through its runner: twelve template rows of which ten are shown and
// the rest go back as received, hidden rows with their preset values, a row named by
// status 20 (and one beyond the ten), the bibliographic library pick, a failed template
// and the images.
#include "PatronListServer.h"
#include "forms/AListBox.h"
#include "picklists/FastCatDlg.h"

namespace picklist_test {
namespace {

using vorla::requests::C0161Record;

// Runs the brief record dialog against a server that hands out a template and takes the filled
// rows back. The fixture answers GET from `rows_` and any other sub-function by storing the rows
// in `written_`, so a test edits the template before the run and compares what was written after
// it. Failures are switched on by `failGet_` for the template and `writeError_` for the write.
// `libraries_` logs the library of each request.
class FastCatTest : public PickListFixture {
  protected:
    void SetUp() override {
        PickListFixture::SetUp();
        // Makes codes C1 to C12 and tags of three characters: i % 10 gives 240 for row 10 and 241
        // again for row 11. Row 12 lies beyond the ten visible rows and has a value, to show that
        // it survives the round trip.
        for (int i = 1; i <= 12; ++i) {
            rows_.push_back({"C" + std::to_string(i), "", "24" + std::to_string(i % 10), "a", "Field " + std::to_string(i),
                             i == 12 ? "PRESET" : ""});
        }
        Answer<C0161Record>("", [this](const C0161Record& asked, C0161Record& r) {
            const std::string sub = asked.header.subFunction;
            libraries_.push_back(asked.bibliographicLibrary);
            if (sub == "GET") {
                // Rows are announced along with the failure, so a dialog that looked at the count
                // before the status would open.
                if (failGet_) {
                    r.header.returnStatus = 12;
                    r.header.errorText = "no template";
                    r.rowCount = 2;  // a failed reply with rows: never shown
                    return;
                }
                r.rowCount = static_cast<long>(rows_.size());
                for (std::size_t i = 0; i < rows_.size(); ++i) r.rows[i] = rows_[i];
                return;
            }
            // Copies as many rows as the template had, not the whole array of the record.
            written_.assign(asked.rows.begin(), asked.rows.begin() + static_cast<std::ptrdiff_t>(rows_.size()));
            if (writeError_ != 0) {
                r.header.returnStatus = 20;
                r.header.errorNumber = writeError_;
                r.header.errorText = "value missing";
                // Each error is used once: the next OK is accepted unless the test sets another.
                writeError_ = 0;
                return;
            }
            // The number of the new record comes back in secondDocument, and the runner hands it
            // to the caller.
            r.secondDocument = 4711;
        });
    }
    int Run(const char* codes, int count, long* number) {
        return RunFastCatDlg(nullptr, "LIB01", "MUREK", codes, count, number);
    }

    std::vector<vorla::requests::FastCatalogueRow> rows_, written_;
    std::vector<std::string> libraries_;
    bool failGet_ = false;
    long writeError_ = 0;
};

// Presses OK three times in one dialog: refused for row 11, refused for row 4, then accepted.
TEST_F(FastCatTest, TenRowsAreShownAndTheRestGoBackAsReceived) {
    // "H" hides the row. It has to be set before the run, as GET copies the rows when the dialog
    // asks for them.
    rows_[1].displayLetter = "H";
    ScopedModalScript script;
    script->OnDialog([&](Dialog& d) {
        EXPECT_TRUE(d.Item(kFastCatRowIds[0].value)->IsVisible());
        EXPECT_FALSE(d.Item(kFastCatRowIds[1].value)->IsVisible());  // hidden row
        EXPECT_EQ(d.ItemText(kFastCatRowIds[2].label), "Field 3");
        EXPECT_EQ(d.ItemText(kFastCatRowIds[2].tag), "243");
        EXPECT_NE(d.Item(kFastCatRowIds[2].tag)->Style() & style::EditReadOnly, 0u);
        d.Item(kFastCatRowIds[0].value)->SetText("A title");
        // Status 20 beyond the ten rows: shown in the status line, the dialog stays.
        writeError_ = 11;
        // Puts the focus on row 3, so that finding it on row 4 later proves that the dialog moved
        // it.
        d.Item(kFastCatRowIds[2].value)->SetFocus();
        d.SendCommand(cmd::Ok, 0, d.Item(cmd::Ok));
        PumpWaitingMessages();
        EXPECT_FALSE(d.IsEnded());
        EXPECT_EQ(d.ItemText(kFastCatStatus), "value missing");
        // Status 20 naming row 4 focuses its value.
        writeError_ = 4;
        d.SendCommand(cmd::Ok, 0, d.Item(cmd::Ok));
        PumpWaitingMessages();
        EXPECT_FALSE(d.IsEnded());
        // The server counts rows from 1 and the id table from 0, so error number 4 means index 3.
        EXPECT_EQ(Window::Focus(), d.Item(kFastCatRowIds[3].value)) << (Window::Focus() ? Window::Focus()->Id() : -1);
        d.SendCommand(cmd::Ok, 0, d.Item(cmd::Ok));
    });
    script->AnswerMessageBox(cmd::Ok).AnswerMessageBox(cmd::Ok);
    const char codes[] = "BIB01\0";
    long number = 0;
    EXPECT_EQ(Run(codes, 1, &number), 1);
    EXPECT_EQ(number, 4711);
    ASSERT_EQ(written_.size(), 12u);
    EXPECT_EQ(written_[0].value, "A title");
    EXPECT_EQ(written_[1].value, "Field 2");  // a hidden row sends its label
    // The shown rows were edited or filled from their labels, but the template's last two must not
    // be dropped or blanked.
    EXPECT_EQ(written_[11].value, "PRESET");  // beyond the ten: as received
    EXPECT_EQ(written_[10].code, "C11");
    EXPECT_EQ(libraries_.front(), "BIB01");
}

TEST_F(FastCatTest, AllHiddenRowsStillWriteTheirPresets) {
    // With three rows in the template, the other seven of the ten places have nothing to show
    // either, so no value field may be visible.
    rows_.resize(3);
    for (auto& row : rows_) row.displayLetter = "H";
    ScopedModalScript script;
    script->OnDialog([&](Dialog& d) {
        for (const auto& ids : kFastCatRowIds) EXPECT_FALSE(d.Item(ids.value)->IsVisible());
        d.SendCommand(cmd::Ok, 0, d.Item(cmd::Ok));
    });
    long number = 0;
    EXPECT_EQ(Run("BIB01 ", 1, &number), 1);
    ASSERT_EQ(written_.size(), 3u);
    // Nobody typed anything: a hidden row without a value sends its label, here that of row 3.
    EXPECT_EQ(written_[2].value, "Field 3");
}

// With two libraries the pick comes first, so the scripts are registered in that order. A single
// library skips it.
TEST_F(FastCatTest, SeveralLibrariesAskFirstAndFailuresShowNothing) {
    ScopedModalScript script;
    script->OnDialog([&](Dialog& d) {
        auto& list = dynamic_cast<BibLibrary&>(d).List();
        EXPECT_EQ(list.LineCount(), 2);
        // Choosing a line in code is followed by the selection message a user's click would cause.
        list.SetCurSel(1);
        d.SendCommand(kBibLibraryList, notify::ListSelChange, &list);
        d.SendCommand(cmd::Ok, 0, d.Item(cmd::Ok));
    });
    script->OnDialog([](Dialog&) { t::PressKey(vk::Escape); });
    const char codes[] = "BIB01\0BIB02\0";
    long number = 0;
    EXPECT_EQ(Run(codes, 2, &number), 2);
    // The template was asked from the library picked second in the list, although the record
    // dialog was then cancelled.
    EXPECT_EQ(libraries_.back(), "BIB02");

    failGet_ = true;
    script->AnswerMessageBox(cmd::Ok);
    EXPECT_EQ(Run("BIB01 ", 1, &number), 2);
    script->AnswerMessageBox(cmd::Ok);  // no library at all
    EXPECT_EQ(Run(nullptr, 0, &number), 2);
    // Both dialogs belong to the first run. The failed template and the missing library each end
    // in a message box with result 2, and the number stays 0.
    EXPECT_EQ(script->DialogsRun(), 2);
    EXPECT_EQ(number, 0);
}

class FastCatSnapshots : public FastCatTest {
  protected:
    void ShootAll(const std::string& suffix) {
        ScopedModalScript script;
        // OK is pressed without choosing a line, so the list must open with one already selected
        // for the second dialog to follow.
        script->OnDialog([&](Dialog& d) {
            Shoot(d, "BibLibrary" + suffix);
            d.SendCommand(cmd::Ok, 0, d.Item(cmd::Ok));
        });
        script->OnDialog([&](Dialog& d) {
            Shoot(d, "FastCatDlg" + suffix);
            t::PressKey(vk::Escape);
        });
        long number = 0;
        // Two libraries are passed so that a single run brings up both dialogs for their images.
        Run("LIB01\0BIB02\0", 2, &number);
    }
};

TEST_F(FastCatSnapshots, LeftToRightSmoke) {
    ShootAll("");
}

TEST_F(FastCatSnapshots, RightToLeftSmoke) {
    RightToLeft();
    ShootAll("_rtl");
}

}  // namespace
}  // namespace picklist_test
