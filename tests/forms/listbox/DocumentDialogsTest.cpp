// The document displays and the transaction log window against the stand-in server:
// the full display opened at once for one document, stepping, the column format of a
// tabular reply, the brief list's selection into the caller's places, and the log
// newest first.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "ListDialog.h"
#include "core/LanguageList.h"
#include "core/TextTable.h"
#include "forms/DocumentDialogs.h"
#include "forms/TransLogWindow.h"
#include "platform/win/Application.h"
#include "platform/win/Controls.h"
#include "platform/win/ScriptedRunner.h"
#include "requests/DocumentServices.h"
#include "linelog/LineLog.h"
#include "support/StandInServiceFixture.h"
#include "support/TextTablesSession.h"

using namespace vorla::win;
using vorla::requests::C0141Record;
using vorla::requests::C0154Record;

namespace {

// Drives the document displays, the transaction log window and two small window classes as a user
// would, with scripted dialogs. A display test queues its dialog scripts and message box answers
// first, because ShowDocument returns only when its dialogs are done; the scripts press buttons
// inside that call. Afterwards the test checks the result, the caller's places and what the server
// was asked. The display tests share a fixture whose answers record the requests and whose members
// change the replies; the log and window class tests build on ListFixture instead.
void Press(Dialog& d, int id) {
    auto* b = dynamic_cast<Button*>(d.Item(id));
    ASSERT_NE(b, nullptr) << id;
    b->Click();
}
// An id the dialog does not have counts as disabled, so a true result also proves that the control
// exists.
bool Enabled(Dialog& d, int id) {
    return d.Item(id) != nullptr && d.Item(id)->IsEnabled();
}

// The two server answers are installed once and read the members at each call, so a test can set
// failNumber_, withFormat_ or briefStatus_ at any point before the call it should change.
class DocumentDialogsTest : public vorla::test::StandInServiceFixture {
  protected:
    void SetUp() override {
        StandInServiceFixture::SetUp();
        EnsureApplication();
        const auto tab = dir.path() / "root" / "vorlacom" / "tab";
        // skip_existing keeps any table the base fixture has already written; only the missing
        // ones are filled in.
        std::filesystem::copy(
            std::filesystem::path(VORLA_TEST_RESOURCES_DIR) / "vorlacom" / "tab", tab,
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::skip_existing);
        // Opening the file for output empties it, so these two rows replace a copied table. They
        // are written before the text tables session starts, and their order counts: Snapshots
        // selects language 1 for its second round.
        std::ofstream(tab / "conv_lng.dat", std::ios::binary) << "ENG L English\nARA R Arabic\n";
        textTables_.emplace();
        UseManualClock(true);
        Answer<C0141Record>("", [this](const C0141Record& asked, C0141Record& r) {
            // Recorded before the failure check, so asked_ also holds the calls that fail.
            asked_.push_back(asked.documentNumber);
            if (failNumber_ == asked.documentNumber) {
                r.header.returnStatus = 14;
                r.header.errorText = "document gone";
                return;
            }
            std::vector<std::string> lines;
            // This extra first line is counted in lineCount like the others. The reply then has
            // three lines, and a display that takes the first as its column format shows two.
            if (withFormat_)
                lines.push_back(MakeLine({{40, "Field"}, {60, "Value"}}, "DOC_LIST"));
            lines.push_back(MakeLine({{40, "Title"}, {60, "Book " + std::to_string(asked.documentNumber)}}));
            lines.push_back(MakeLine({{40, "Year"}, {60, "1999"}}));
            r.lineCount = static_cast<long>(lines.size());
            r.lines = vorla::test::Entries(lines);
        });
        Answer<C0154Record>("", [this](const C0154Record& asked, C0154Record& r) {
            briefPages_.emplace_back(asked.firstPosition, asked.count);
            briefCounts_.push_back(asked.documentCount);
            // Copies the whole array of the record, not just the first documentCount places, so a
            // test can also look at the unused ones.
            lastDocumentPlaces_.assign(asked.documentNumbers.begin(), asked.documentNumbers.end());
            r.header.returnStatus = briefStatus_;
            // A failure returns before total, count and page are filled; 0, 91 and 92 go on to
            // deliver lines.
            if (briefStatus_ != 0 && briefStatus_ != 91 && briefStatus_ != 92) {
                r.header.errorText = "no such list";
                return;
            }
            std::vector<std::string> entries{MakeLine({{100, "Title"}}, "BRIEF_LIST")};
            // Positions count from 1 and the array from 0. Position 1 with count 40 and three
            // documents gives i from 0 to 2 and n = 3. Position 0 is held to index 0 here, but the
            // loop condition then lets no line through.
            const long from = std::max(0L, asked.firstPosition - 1);
            long n = 0;
            for (long i = from; asked.firstPosition > 0 && i < asked.documentCount && n < asked.count; ++i, ++n) {
                char key[16];
                // The key is the document number padded to nine digits: 31 becomes "000000031".
                std::snprintf(key, sizeof key, "%09ld", asked.documentNumbers[static_cast<std::size_t>(i)]);
                entries.push_back(MakeLine({{100, "Brief " + std::to_string(i)}}, key));
            }
            // The total is the size of the whole set even when no line was asked for; only count
            // follows the lines delivered.
            r.total = asked.documentCount;
            r.count = n;
            r.page = vorla::test::Entries(entries);
        });
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp: the session and the clock go before the base
        // fixture.
        textTables_.reset();
        UseManualClock(false);
        StandInServiceFixture::TearDown();
    }

    std::vector<long> asked_;
    std::vector<std::pair<long, long>> briefPages_;  // first position and count of each C0154
    std::vector<long> briefCounts_;                  // the document count each C0154 sent
    std::vector<long> lastDocumentPlaces_;
    long briefStatus_ = 0;
    // Matches none of the document numbers the tests use, so no call fails unless a test sets it.
    long failNumber_ = -1;
    bool withFormat_ = false;
    std::optional<vorla::test::TextTablesSession> textTables_;
    ScopedModalScript script_;
};

TEST_F(DocumentDialogsTest, OneDocumentOpensTheFullDisplay) {
    const long numbers[] = {4711};
    long selected[1] = {0};
    long count = 0;
    script_->OnDialog([](Dialog& d) {
        EXPECT_EQ(d.TemplateId(), kShowDocFullTemplate);
        EXPECT_FALSE(Enabled(d, ShowDocFull::kPrevious));
        EXPECT_FALSE(Enabled(d, ShowDocFull::kNext));
        EXPECT_NE(d.Text().find("4711"), std::string::npos);
        // Without the format line the reply is just the Title and Year lines.
        EXPECT_EQ(dynamic_cast<ShowDocFull&>(d).List().GetCount(), 2);
        Press(d, ShowDocFull::kSelect);
    });
    EXPECT_EQ(ShowDocument(nullptr, "LIB01", numbers, selected, &count, "001", false, false), cmd::Ok);
    EXPECT_EQ(selected[0], 4711);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(asked_, (std::vector<long>{4711}));
}

TEST_F(DocumentDialogsTest, SteppingFollowsTheEndsOfTheSet) {
    const long numbers[] = {1, 2, 3};
    long selected[1] = {0};
    long count = 0;
    script_->OnDialog([](Dialog& d) {
        auto& full = dynamic_cast<ShowDocFull&>(d);
        EXPECT_FALSE(Enabled(d, ShowDocFull::kPrevious));
        EXPECT_TRUE(Enabled(d, ShowDocFull::kNext));
        Press(d, ShowDocFull::kNext);
        Press(d, ShowDocFull::kNext);
        EXPECT_EQ(full.Index(), 2);
        EXPECT_FALSE(Enabled(d, ShowDocFull::kNext));
        EXPECT_TRUE(Enabled(d, ShowDocFull::kPrevious));
        Press(d, ShowDocFull::kNext);  // disabled: nothing happens
        EXPECT_EQ(full.Index(), 2);
        Press(d, ShowDocFull::kPrevious);
        Press(d, ShowDocFull::kPrevious);
        EXPECT_FALSE(Enabled(d, ShowDocFull::kPrevious));
        Press(d, ShowDocFull::kNext);
        Press(d, ShowDocFull::kSelect);
    });
    // The true before the last argument opens the full display directly for a set of several
    // documents; with false there, such a set opens the brief list.
    EXPECT_EQ(ShowDocument(nullptr, "LIB01", numbers, selected, &count, "001", true, false), cmd::Ok);
    EXPECT_EQ(selected[0], 2);
    // Opening asks for 1, two steps forward for 2 and 3, the disabled button for nothing, two
    // steps back for 2 and 1, and the last step for 2. Every step calls the server again, also for
    // a document already shown.
    EXPECT_EQ(asked_, (std::vector<long>{1, 2, 3, 2, 1, 2}));
}

TEST_F(DocumentDialogsTest, AFailedStepKeepsTheDocumentShown) {
    const long numbers[] = {1, 2, 3};
    long selected[1] = {0};
    long count = 0;
    // Document 1 still loads, so the display opens and the first step forward is what fails.
    failNumber_ = 2;
    script_->AnswerMessageBox(cmd::Ok);
    script_->OnDialog([](Dialog& d) {
        auto& full = dynamic_cast<ShowDocFull&>(d);
        Press(d, ShowDocFull::kNext);
        // The index and the buttons still belong to document 1 after the failed call, which is why
        // Select then returns 1 and not 2.
        EXPECT_EQ(full.Index(), 0);
        EXPECT_FALSE(Enabled(d, ShowDocFull::kPrevious));
        EXPECT_TRUE(Enabled(d, ShowDocFull::kNext));
        Press(d, ShowDocFull::kSelect);
    });
    EXPECT_EQ(ShowDocument(nullptr, "LIB01", numbers, selected, &count, "001", true, false), cmd::Ok);
    EXPECT_EQ(selected[0], 1);  // the document the user saw
    EXPECT_EQ(script_->MessageBoxes().size(), 1u);
}

TEST_F(DocumentDialogsTest, ATabularReplyGivesItsFirstLineAsTheColumnFormat) {
    withFormat_ = true;
    const long numbers[] = {9};
    // Both spellings must be taken as tabular.
    for (const char* format : {"tab33", "TAB33"}) {
        // Starts at -1 so that the 0 checked below must come from the constructor, which makes the
        // first server call before any window is created.
        int status = -1;
        long picked = 0;
        ShowDocFull full(nullptr, "LIB01", numbers, &picked, format, 0, &status);
        ASSERT_EQ(status, 0);
        ASSERT_TRUE(full.CreateModeless());
        EXPECT_EQ(full.List().GetCount(), 2) << format;
        // The key of the format line becomes the key for the column widths, and its cells become
        // the header texts.
        EXPECT_EQ(full.List().WidthsKey(), "DOC_LIST") << format;
        EXPECT_EQ(full.List().Header()->GetItemText(0), "Field");
        full.Destroy();
    }
    int status = -1;
    long picked = 0;
    ShowDocFull plain(nullptr, "LIB01", numbers, &picked, "001", 0, &status);
    ASSERT_TRUE(plain.CreateModeless());
    EXPECT_EQ(plain.List().GetCount(), 3);  // not tabular: every line is shown
    plain.Destroy();
}

TEST_F(DocumentDialogsTest, AFailedFirstCallOpensNothing) {
    failNumber_ = 5;
    const long numbers[] = {5};
    long selected[1] = {0};
    long count = 0;
    script_->AnswerMessageBox(cmd::Ok);
    EXPECT_EQ(ShowDocument(nullptr, "LIB01", numbers, selected, &count, "001", false, false),
              kShowDocResultFailed);
    // The failure is met before a dialog is run; the user sees the message box alone.
    EXPECT_EQ(script_->DialogsRun(), 0);
}

TEST_F(DocumentDialogsTest, TheBriefListWritesNoMoreThanTheCallersPlaces) {
    const long numbers[] = {11, 12, 13, 14};
    // Two places for four documents: the size of this array is the limit being tested.
    long selected[2] = {0, 0};
    long count = 0;
    script_->OnDialog([](Dialog& d) {
        auto& brief = dynamic_cast<ShowDocShort&>(d);
        EXPECT_EQ(d.TemplateId(), kShowDocShortTemplate);
        EXPECT_FALSE(d.Item(ShowDocShort::kSingleList)->IsVisible());
        ASSERT_EQ(brief.List().GetCount(), 4);
        EXPECT_TRUE(brief.List().GetSel(0));  // the first line is selected at opening
        // Index -1 selects every line, so four lines compete for two places. The count returned is
        // that of the places written, 2, and the first documents in list order win.
        brief.List().SetSel(-1, true);
        Press(d, cmd::Ok);
    });
    EXPECT_EQ(ShowDocument(nullptr, "LIB01", numbers, selected, &count, "001", false, true), cmd::Ok);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(selected[0], 11);
    EXPECT_EQ(selected[1], 12);
}

TEST_F(DocumentDialogsTest, SelectOpensTheFullDisplayAtTheCurrentLine) {
    const long numbers[] = {21, 22, 23};
    long selected[3] = {0, 0, 0};
    long count = 0;
    // Lets the second script reach the brief list. The pointer is still valid there because the
    // full display runs inside the Press of the first script, while the brief dialog is open
    // beneath it.
    ShowDocShort* briefShown = nullptr;
    script_->OnDialog([&briefShown](Dialog& d) {
        auto& brief = dynamic_cast<ShowDocShort&>(d);
        briefShown = &brief;
        brief.List().SetCurSel(1);
        Press(d, ShowDocShort::kSelect);
    });
    script_->OnDialog([&briefShown](Dialog& d) {
        EXPECT_EQ(dynamic_cast<ShowDocFull&>(d).Index(), 1);
        Press(d, ShowDocFull::kNext);
        EXPECT_EQ(briefShown->List().GetCurSel(), 2);  // the brief list follows the steps
        // Select in the full display also ends the brief list with Ok: neither script closes it
        // separately.
        Press(d, ShowDocFull::kSelect);
    });
    EXPECT_EQ(ShowDocument(nullptr, "LIB01", numbers, selected, &count, "001", false, false), cmd::Ok);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(selected[0], 23);
}

// The brief list's first call asks for no lines (first position 0, count 0); the lines
// come as the list draws them, 40 at most a call, from line 1 on.
TEST_F(DocumentDialogsTest, TheBriefListsFirstCallAsksForNoLines) {
    const long numbers[] = {31, 32, 33};
    long selected[1] = {0};
    long count = 0;
    script_->OnDialog([](Dialog& d) {
        auto& brief = dynamic_cast<ShowDocShort&>(d);
        ASSERT_EQ(brief.List().GetCount(), 3);
        brief.List().SetCurSel(2);
        Press(d, cmd::Ok);
    });
    EXPECT_EQ(ShowDocument(nullptr, "LIB01", numbers, selected, &count, "001", false, false), cmd::Ok);
    ASSERT_GE(briefPages_.size(), 2u);
    EXPECT_EQ(briefPages_[0], (std::pair<long, long>{0, 0}));
    EXPECT_EQ(briefPages_[1].first, 1);
    EXPECT_LE(briefPages_[1].second, 40);
    EXPECT_EQ(selected[0], 33);
    EXPECT_EQ(count, 1);
}

// Statuses 91 and 92 deliver the first page as 0 does: the list opens; any other
// status shows the error and opens nothing.
TEST_F(DocumentDialogsTest, TheBriefListOpensOnEveryDeliveredStatus) {
    // 90 lies directly below the delivered pair, so a check that accepted a range starting too low
    // would fail here.
    const struct Case {
        long status;
        bool opens;
    } cases[] = {{0, true}, {91, true}, {92, true}, {14, false}, {90, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        briefStatus_ = c.status;
        const long numbers[] = {41, 42};
        long selected[1] = {0};
        long count = 0;
        // The script's counters run on through the loop, so each case compares the difference from
        // its own start.
        const int dialogsBefore = script_->DialogsRun();
        const std::size_t boxesBefore = script_->MessageBoxes().size();
        // Just the window this status should lead to is scripted: a dialog for a delivered page, a
        // message box for a failure.
        if (c.opens) {
            script_->OnDialog([](Dialog& d) {
                EXPECT_EQ(dynamic_cast<ShowDocShort&>(d).List().GetCount(), 2);
                Press(d, cmd::Cancel);
            });
        } else {
            script_->AnswerMessageBox(cmd::Ok);
        }
        // An opened list ends with the script's Cancel, so Cancel tells an opened list from a
        // failed first call.
        const int result = ShowDocument(nullptr, "LIB01", numbers, selected, &count, "001", false, false);
        EXPECT_EQ(result, c.opens ? cmd::Cancel : kShowDocResultFailed);
        EXPECT_EQ(script_->DialogsRun() - dialogsBefore, c.opens ? 1 : 0);
        EXPECT_EQ(script_->MessageBoxes().size() - boxesBefore, c.opens ? 0u : 1u);
    }
}

// A set beyond the list's 1000 documents: the first 1000 are sent and listed, and the
// user is told that the list does not hold them all.
TEST_F(DocumentDialogsTest, ACutListIsToldToTheUser) {
    std::vector<long> numbers(1500);
    // Place i holds document i + 1, so the last document sent, at place 999, must be number 1000.
    for (std::size_t i = 0; i < numbers.size(); ++i) numbers[i] = static_cast<long>(i + 1);
    long selected[1] = {0};
    long count = 0;
    script_->AnswerMessageBox(cmd::Ok);
    int lines = 0;
    script_->OnDialog([&lines](Dialog& d) {
        lines = dynamic_cast<ShowDocShort&>(d).List().GetCount();
        Press(d, cmd::Cancel);
    });
    ShowDocument(nullptr, "LIB01", numbers, selected, &count, "001", false, false);
    EXPECT_EQ(lines, 1000);
    ASSERT_FALSE(briefCounts_.empty());
    EXPECT_EQ(briefCounts_[0], 1000);
    // The array in the request has 4000 places whatever the set's size. The first 1000 are filled
    // and the next one is 0, so the cut happens before sending and not just in the display. Each
    // call overwrites this copy, so it shows the latest one.
    ASSERT_EQ(lastDocumentPlaces_.size(), 4000u);
    EXPECT_EQ(lastDocumentPlaces_[999], 1000);
    EXPECT_EQ(lastDocumentPlaces_[1000], 0);
    ASSERT_EQ(script_->MessageBoxes().size(), 1u);
    EXPECT_NE(script_->MessageBoxes()[0].text.find("1500"), std::string::npos) << script_->MessageBoxes()[0].text;
    EXPECT_NE(script_->MessageBoxes()[0].text.find("1000"), std::string::npos) << script_->MessageBoxes()[0].text;
    // A list that fits says nothing.
    const long few[] = {1, 2};
    script_->OnDialog([](Dialog& d) { Press(d, cmd::Cancel); });
    ShowDocument(nullptr, "LIB01", few, selected, &count, "001", false, false);
    // Still the one box from the cut list, as the script keeps its boxes across both calls.
    EXPECT_EQ(script_->MessageBoxes().size(), 1u);
}

TEST_F(DocumentDialogsTest, AnEmptyBriefListDisablesOkAndSelect) {
    int status = -1;
    long selected[1] = {0};
    long count = 0;
    // An empty set is not a failure: the status is 0 and the window opens, but with no line to
    // choose both buttons stay disabled.
    ShowDocShort brief(nullptr, "LIB01", {}, selected, &count, "001", false, &status);
    ASSERT_EQ(status, 0);
    ASSERT_TRUE(brief.CreateModeless());
    EXPECT_EQ(brief.List().GetCount(), 0);
    EXPECT_FALSE(brief.Item(cmd::Ok)->IsEnabled());
    EXPECT_FALSE(brief.Item(ShowDocShort::kSelect)->IsEnabled());
    brief.Destroy();
}

// Renders the three windows in both reading directions to look at them: the images go
// to VORLA_FORMS_SNAPSHOTS when it is set, else to the test's temporary folder.
TEST_F(DocumentDialogsTest, Snapshots) {
    const char* env = std::getenv("VORLA_FORMS_SNAPSHOTS");
    const std::filesystem::path out = env != nullptr ? std::filesystem::path(env) : dir.path();
    withFormat_ = true;
    for (const char* suffix : {"", "_rtl"}) {
        // Selected before the windows of this round are built, so that they are created in the
        // other language. The first round keeps the session's initial language.
        if (*suffix != 0)
            textTables_->languages->SelectLanguage(1);
        const long numbers[] = {7, 8, 9};
        int status = -1;
        long picked = 0;
        ShowDocFull full(nullptr, "LIB01", numbers, &picked, "tab33", 1, &status);
        ASSERT_TRUE(full.CreateModeless());
        EXPECT_TRUE(SaveWindowImage(full, (out / (std::string("ShowDocFull") + suffix + ".png")).string()));
        full.Destroy();
        long selected[3] = {};
        long count = 0;
        ShowDocShort brief(nullptr, "LIB01", numbers, selected, &count, "001", true, &status);
        ASSERT_TRUE(brief.CreateModeless());
        EXPECT_TRUE(SaveWindowImage(brief, (out / (std::string("ShowDocShort") + suffix + ".png")).string()));
        brief.Destroy();
        LineLog log(500);
        // The text replaces exactly 44 blanks, so the record keeps its 114 characters and the
        // request part stays blank. The status takes the last three of the 44: " 00" here and
        // "-11" in the next record.
        std::string a = std::string(114, ' ').replace(0, 44, "LIB0120260105101500123101501456C0141      00");
        std::string b = std::string(114, ' ').replace(0, 44, "LIB0120260105101502000101502900C0154     -11");
        log.Append(a.data(), 114);
        log.Append(b.data(), 114);
        TransLogWindow window(nullptr, &log);
        ASSERT_TRUE(window.CreateModeless());
        EXPECT_TRUE(
            SaveWindowImage(window, (out / (std::string("TransLogWindow") + suffix + ".png")).string()));
        window.Destroy();
    }
}

// --- Transaction log -------------------------------------------------------------------------

std::string LogLine(const std::string& library, const std::string& service, const std::string& status,
                    const std::string& request) {
    // Fields are found by position, so the pieces must keep their widths: library 5 and status 3
    // characters, hence " 00" with its leading blank. A service may take at most the 10 characters
    // from 31 to 40 before it runs into the status at 41, and a request at most the 70 from 44 on.
    std::string line(114, ' ');
    line.replace(0, 5, library);
    line.replace(5, 8, "20260105");
    line.replace(13, 9, "101500123");
    line.replace(22, 9, "101501456");
    line.replace(31, service.size(), service);
    line.replace(41, 3, status);
    line.replace(44, request.size(), request);
    return line;
}

class TransLogTest : public ListFixture {};

TEST_F(TransLogTest, TheNewestCallComesFirstWithItsStatus) {
    // Declared before the window, which holds a pointer to it, so the log outlives the window.
    LineLog log(500);
    for (const std::string& l :
         {LogLine("LIB01", "C0141", " 00", "first"), LogLine("LIB01", "C0154", "-11", "second")}) {
        log.Append(l.data(), static_cast<int>(l.size()));
    }
    log.Append("LIB02202601", 11);  // a damaged, short line
    TransLogWindow window(nullptr, &log);
    ASSERT_TRUE(window.CreateModeless());
    AListBox& list = window.List();
    ASSERT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list.GetCurSel(), 0);
    // A built line starts with 17 characters of column prefix, so the text of the first cell
    // begins at offset 17. BuildLine is static and can be checked without the window.
    EXPECT_EQ(TransLogWindow::BuildLine("LIB02202601", 'L').find("LIB02"), 17u);  // the first cell
    // The second call appended; the damaged line came after it and stands above it.
    std::string line = list.LineAt(1);
    EXPECT_NE(line.find("C0154"), std::string::npos);
    EXPECT_NE(line.find("-11"), std::string::npos);
    EXPECT_NE(list.LineAt(2).find("C0141"), std::string::npos);
    EXPECT_EQ(list.Header()->GetItemText(0), "Library");
    window.Destroy();
}

TEST_F(TransLogTest, AnEmptyLogOpensAnEmptyListWithoutSelection) {
    LineLog log(500);
    TransLogWindow window(nullptr, &log);
    ASSERT_TRUE(window.CreateModeless());
    EXPECT_EQ(window.List().GetCount(), 0);
    EXPECT_EQ(window.List().GetCurSel(), -1);
    window.Destroy();
}

}  // namespace

namespace {

class SmallWindowClassesTest : public ListFixture {};

TEST_F(SmallWindowClassesTest, TheParameterEditOwnsItsButtonAndThePlainViewPaintsButtonFace) {
    // Both windows under test are children of dlg_, so the dialog has to be open first.
    Open();
    Window* buttonWindow = nullptr;
    {
        // Lives only in this block: its destructor at the closing brace must take the attached
        // button's window with it.
        AExpDlgEdit edit(dlg_.get(), 7300, 20, 4);
        ASSERT_TRUE(
            edit.Create("edit", "", style::Child | style::Visible, Rect{0, 0, 80, 20}, dlg_.get(), 7300));
        auto button = std::make_unique<Button>();
        ASSERT_TRUE(button->Create("button", "...", style::Child | style::Visible, Rect{80, 0, 100, 20},
                                   dlg_.get(), 7301));
        // From here the edit owns the button and the local pointer is null. The window itself
        // remains a child of the dialog, so it is looked up there by its id.
        edit.AttachButton(std::move(button));
        EXPECT_EQ(edit.Kind(), 4);
        buttonWindow = dlg_->Child(7301);
        EXPECT_NE(buttonWindow, nullptr);
    }
    EXPECT_EQ(dlg_->Child(7301), nullptr);  // gone with the edit
    AGenView view;
    ASSERT_TRUE(view.CreateView(*dlg_, 7302, Rect{0, 0, 50, 50}));
    // Has the pending painting done before the pixel is read; the point 10, 10 lies well inside
    // the 50 x 50 view.
    dlg_->Update();
    EXPECT_EQ(WindowPixel(view, Point{10, 10}), SystemColor(syscolor::ButtonFace));
}

}  // namespace
