// The brief page of the search tab through the real router against the stand-in server:
// sets shown in place with their history, virtual lists that never load a set whole,
// jumps, new sets from selected lines, the local set tab, printing the selected records
// and records handed on to the frame.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "core/ClientSettings.h"
#include "core/LanguageList.h"
#include "core/SessionValues.h"
#include "core/TextTable.h"
#include "forms/AExpand_Combo.h"
#include "forms/AListBox.h"
#include "forms/AScreenTabCtrl.h"
#include "platform/fs/Files.h"
#include "platform/win/Application.h"
#include "platform/win/Controls.h"
#include "platform/win/ScriptedRunner.h"
#include "requests/BriefListServices.h"
#include "requests/FindServices.h"
#include "search/PrintoutFiles.h"
#include "search/SearchBrief.h"
#include "search/SearchFull.h"
#include "search/SearchFind.h"
#include "search/SearchPrint.h"
#include "search/SearchSeams.h"
#include "search/SearchTreePageSet.h"
#include "shell/Splitters.h"
#include "tools/wire/StandInFiles.h"
#include "support/Snapshots.h"
#include "support/StandInServiceFixture.h"

using vorla::requests::C0104Record;
using vorla::requests::C1005Record;
using vorla::requests::C1010Record;
using vorla::requests::C1011Record;
using vorla::requests::C1013Record;
using vorla::requests::C1018Record;
using vorla::requests::C1021Record;
using vorla::requests::C1030Record;
using vorla::requests::C1031Record;
using vorla::requests::ResultSetInfo;
using vorla::test::Entries;
namespace win = vorla::win;

namespace {

// A one-column brief line: the shown title, then the text whose first nine characters
// are the document number (at nine in a heading set's lines).
std::string BriefLine(long document, bool heading) {
    // An entry is "001L", a four-digit length, "100L01C01", the cell and then the record text.
    // Document 1001 has the cell "Record 1001" and the text "000001001". In a heading set the text
    // is "HEAD00001000001001", so the number starts nine characters in.
    const std::string cell = "Record " + std::to_string(document);
    char text[40];
    std::snprintf(text, sizeof text, heading ? "HEAD00001%09ld" : "%09ld", document);
    char length[8];
    // The length counts its own four digits, the nine characters of "100L01C01" and the cell,
    // which makes 13 plus the cell. "Record 1001" has 11 characters and gives "0024". The text
    // after the cell is not counted.
    std::snprintf(length, sizeof length, "%04zu", cell.size() + 13);
    return std::string("001L") + length + "100L01C01" + cell + text;
}

// The column title line has the same form with no text after the cell: 4 + 9 + 5 characters for
// "Title" give 0018. The answers below put it first in a page.
const std::string kHeader = "001L0018100L01C01Title";

// The database is the same for every library, so two sets with equal numbers differ here by
// library alone. The count given here is what the client is told beforehand; what the server then
// delivers depends on total_, which a test sets separately.
ResultSetInfo Set(long number, long count, std::string library = "LIB01") {
    ResultSetInfo set;
    set.libraryCode = std::move(library);
    set.databaseCode = "BIB01";
    set.setNumber = number;
    set.documentCount = count;
    set.listedCount = count;
    set.description = "set " + std::to_string(number);
    return set;
}

// Shared ground for the tests of the brief page. SetUp registers server answers that read total_
// and the failure switches at the time of a request, so a test can change them between two
// actions. Build makes the windows, Brief the form, and Show puts a set on it. What the form
// passes on is gathered in bases_, documents_ and opened_.
class SearchBriefTest : public vorla::test::StandInServiceFixture {
  protected:
    void SetUp() override {
        StandInServiceFixture::SetUp();
        win::EnsureApplication();
        const auto tab = CopyTables(VORLA_TEST_RESOURCES_DIR, "ENG L English\nHEB R Hebrew\n");
        // Opened for appending, so the libraries already in the copied table stay. The two added
        // ones give a second library for sets with the same number and an external one for the
        // heading tab.
        std::ofstream(tab / "library.ini", std::ios::binary | std::ios::app)
            << vorla::test::LibraryLine("Second", "LIB02", server.ServerText()) << "\n"
            << vorla::test::LibraryLine("Remote catalogues", "EXT01", server.ServerText()) << "\n";
        // Has to follow the writing of library.ini, since the router reads LIB02 and EXT01 from
        // that file.
        router->LoadLibraryTable();
        languages_ = std::make_unique<LanguageList>();
        languages_->Load();
        // The global setter gets a bare pointer while the fixture keeps ownership, so TearDown
        // sets it back to null before the member is destroyed. The text table below is handled the
        // same way.
        SetLanguageList(languages_.get());
        table_ = std::make_unique<vorla::TextTable>("eng");
        vorla::SetTextTable(table_.get());
        SearchTreePageSet::SetFrameHooks({[] { return 1; }, [](int, int) {}, [] {}});
        // Stands in for the frame that opens records and notes the library and document number of
        // each call. It captures the fixture, so it must be taken out again in TearDown.
        SearchBrief::SetRecordOpener([this](const std::string& library, const std::string&, long document, int flag,
                                            const std::string&) {
            opened_.push_back({library, document});
            EXPECT_EQ(flag, 0);
        });
        AnswerSets();
    }
    void TearDown() override {
        // The page set holds a pointer to splitter_, and its forms live in windows under frame_,
        // so it goes first and the frame after it. The hooks, the runner, the program kind and the
        // tables are global and would otherwise carry over into the next test.
        pages_.reset();
        frame_.Destroy();
        SearchBrief::SetRecordOpener(nullptr);
        SearchTreePageSet::SetFrameHooks({});
        SetSearchFormatsRunner(nullptr);
        SetProgramKind(0);
        vorla::SetTextTable(nullptr);
        SetLanguageList(nullptr);
        StandInServiceFixture::TearDown();
    }
    // Brief lines of a set of total_ records (documents 1000 + position), of the
    // documents asked for, and of a heading set.
    void AnswerSets() {
        // Answers a page of a set. Positions count from 1 and the page is cut at total_: with 5
        // records, a request for 40 from position 1 gets documents 1001 to 1005. A request for 0
        // entries gets the column title line alone, along with the total and the titles.
        Answer<C1005Record>("SET", [this](const C1005Record& asked, C1005Record& r) {
            r.total = total_;
            r.selectedPosition = 1;
            r.titleText = "Books";
            r.titleCode = "Rome";
            r.pageText = "5 records";
            std::vector<std::string> entries{kHeader};
            for (long k = 0; k < asked.entryCount && asked.firstPosition + k <= total_; ++k) {
                entries.push_back(BriefLine(1000 + asked.firstPosition + k, false));
            }
            // The title line is part of the page but not of the count, hence the minus one.
            r.entryCount = static_cast<long>(entries.size()) - 1;
            r.page = Entries(entries);
            // failPage_ spares the opening request, which asks for 0 entries, so a set can open
            // and fail later when lines are loaded. failSet_ fails the opening request too.
            if ((failPage_ && asked.entryCount > 0) || failSet_) {
                r.header.returnStatus = 12;
            }
            // Comes after the failure switches, so for an opening request a status set here
            // replaces theirs. Zero means that the test asks for no particular status.
            if (asked.entryCount == 0 && firstStatus_ != 0) {
                r.header.returnStatus = firstStatus_;
            }
        });
        // Answers a page of listed documents, as the local set tab asks for them. The total is the
        // length of the list in the request, not total_, and the failure switches are not looked
        // at; firstStatus_ is.
        Answer<C1005Record>("DOCS", [this](const C1005Record& asked, C1005Record& r) {
            r.total = asked.documentCount;
            r.selectedPosition = 1;
            r.titleCode = "Main catalogue";
            std::vector<std::string> entries{kHeader};
            for (long k = 0; k < asked.entryCount && asked.firstPosition + k <= asked.documentCount; ++k) {
                // Positions start at 1 and the array at 0: position 2 takes documentNumbers[1]. A
                // request from position 0 must therefore ask for 0 entries, as the index would
                // otherwise be -1.
                entries.push_back(
                    BriefLine(asked.documentNumbers[static_cast<std::size_t>(asked.firstPosition + k - 1)], false));
            }
            r.entryCount = static_cast<long>(entries.size()) - 1;
            r.page = Entries(entries);
            if (asked.entryCount == 0 && firstStatus_ != 0) {
                r.header.returnStatus = firstStatus_;
            }
        });
        // Answers a page of a heading set. Its documents start at 5001, so a number passed on from
        // this tab cannot be mistaken for one from the set tab, where they start at 1001 and the
        // tests stay well below in the same case.
        Answer<C1031Record>("", [this](const C1031Record& asked, C1031Record& r) {
            r.total = total_;
            r.selectedPosition = 1;
            // This count includes the title line, unlike entryCount below: 2 here gives one line
            // in the heading list.
            r.headingLineCount = 2;
            r.headingLines = Entries({kHeader, "001L0020100L01C01Rome, 1"});
            std::vector<std::string> entries{kHeader};
            for (long k = 0; k < asked.entryCount && asked.firstPosition + k <= total_; ++k) {
                entries.push_back(BriefLine(5000 + asked.firstPosition + k, true));
            }
            r.entryCount = static_cast<long>(entries.size()) - 1;
            r.page = Entries(entries);
            if (asked.entryCount == 0 && firstStatus_ != 0) {
                r.header.returnStatus = firstStatus_;
            }
        });
    }
    // Called by the tests and not by SetUp, so that a test can set the program kind first, build a
    // second time, or use windows of its own.
    void Build() {
        ASSERT_TRUE(frame_.Create("generic", "", win::style::Overlapped | win::style::Visible,
                                  {0, 0, 960, 720}, nullptr, 0));
        ASSERT_TRUE(splitter_.CreateStatic(frame_, 2, 1, 12, {0, 0, 940, 700}));
        pages_ = std::make_unique<SearchTreePageSet>();
        pages_->SetSplitter(&splitter_);
    }
    // Makes the form at first use and puts recorders in place of the full view. If the form is
    // already there it is returned as it is, so a test that wants the real full view calls
    // ShowBrief itself before the first Show.
    SearchBrief& Brief() {
        if (pages_->BriefForm() == nullptr) {
            pages_->ShowBrief(SearchTreePageSet::kBriefPage);
            pages_->BriefForm()->SetFullView(
                {[this](const std::string& library, const std::string&) { bases_.push_back(library); },
                 [this](long document, int, int) { documents_.push_back(document); }, [] {}});
        }
        return *pages_->BriefForm();
    }
    // The form is fetched before the set is shown, so the recorders already stand when the first
    // line is passed to the full view.
    SearchBrief& Show(const ResultSetInfo& set) {
        SearchBrief& brief = Brief();
        pages_->ShowSetInBrief(set);
        return brief;
    }
    std::vector<int> Range(int from, int count) {
        std::vector<int> lines(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            lines[static_cast<std::size_t>(i)] = from + i;
        }
        return lines;
    }

    std::unique_ptr<LanguageList> languages_;
    std::unique_ptr<vorla::TextTable> table_;
    // Answers for message boxes, dialogs and file choosers are queued here before the call that
    // opens them, because such a call returns only once its window has been answered.
    win::ScopedModalScript script_;
    // The order of these three matters. Members are destroyed in reverse, so the page set goes
    // before the splitter it points to, and the splitter before its frame.
    win::Window frame_;
    MultiViewSplitter splitter_;
    std::unique_ptr<SearchTreePageSet> pages_;
    // The number of records the server has in a set or heading set. It must be set before the set
    // is shown.
    long total_ = 5;
    bool failPage_ = false;
    bool failSet_ = false;
    long firstStatus_ = 0;  // the status of every first page (0 entries asked)
    // The library passed to the full view at each call; an empty one means that the view was
    // cleared.
    std::vector<std::string> bases_;
    // The document passed to the full view at each call; 0 means that the selected line could not
    // be loaded.
    std::vector<long> documents_;
    std::vector<std::pair<std::string, long>> opened_;
};

// Four sets are shown in turn: 7 of LIB01 twice, 7 of LIB02 and 8 of LIB01. They leave three
// history entries, with the last one current, and the ends of that row decide whether Prev and
// Next are enabled.
TEST_F(SearchBriefTest, ASetIsShownInPlaceWithItsHistoryMatchedByLibraryAndNumber) {
    Build();
    total_ = 1;
    SearchBrief& brief = Show(Set(7, 1));
    // One request for the header, total and position: first 0, count 0.
    auto asked = SentOf<C1005Record>("C1005", "SET");
    // At least one and not exactly one, since the selected first line makes the form ask for a run
    // of lines after the opening request.
    ASSERT_GE(asked.size(), 1u);
    EXPECT_EQ(asked[0]->firstPosition, 0);
    EXPECT_EQ(asked[0]->entryCount, 0);
    EXPECT_EQ(asked[0]->setNumber, 7);
    EXPECT_EQ(brief.CurrentTab(), SearchBrief::kSetTab);
    EXPECT_EQ(brief.List(SearchBrief::kSetList).GetCount(), 1);
    EXPECT_EQ(brief.ControlText(SearchBrief::kSetTitle), "Books Rome");  // set text and base text
    // A one-record set cannot be sorted; the other actions can.
    EXPECT_FALSE(brief.IsEnabledControl(SearchBrief::kSort));
    EXPECT_TRUE(brief.IsEnabledControl(SearchBrief::kSaveAs));
    EXPECT_TRUE(brief.IsEnabledControl(SearchBrief::kMyRecords));
    // The selected first line was loaded and passed to the full view.
    ASSERT_FALSE(documents_.empty());
    // Position 1 of the set is document 1000 + 1.
    EXPECT_EQ(documents_.back(), 1001);
    EXPECT_EQ(bases_.back(), "LIB01");

    // The same set again: one history entry. The same number from another library: two.
    total_ = 5;
    Show(Set(7, 5));
    // The count is no part of the match: the set had 1 record before and has 5 now, yet it is
    // still the same entry. The new count does take effect, as sorting is possible afterwards.
    EXPECT_EQ(brief.History().size(), 1u);
    EXPECT_TRUE(brief.IsEnabledControl(SearchBrief::kSort));
    Show(Set(7, 5, "LIB02"));
    ASSERT_EQ(brief.History().size(), 2u);
    // A new set is added at the end and becomes the current one, so there is a way back but none
    // forward.
    EXPECT_EQ(brief.HistoryIndex(), 1);
    EXPECT_TRUE(brief.IsEnabledControl(SearchBrief::kPrev));
    EXPECT_FALSE(brief.IsEnabledControl(SearchBrief::kNext));
    Show(Set(8, 5));
    ASSERT_EQ(brief.History().size(), 3u);

    // Prev and Next walk the history.
    brief.Prev();
    // The current entry was the last of three, index 2, and one step back gives index 1. Both
    // directions are open there.
    EXPECT_EQ(brief.HistoryIndex(), 1);
    EXPECT_EQ(brief.CurrentSet().libraryCode, "LIB02");
    EXPECT_TRUE(brief.IsEnabledControl(SearchBrief::kPrev));
    EXPECT_TRUE(brief.IsEnabledControl(SearchBrief::kNext));
    brief.Prev();
    EXPECT_EQ(brief.HistoryIndex(), 0);
    EXPECT_FALSE(brief.IsEnabledControl(SearchBrief::kPrev));
    EXPECT_TRUE(brief.IsEnabledControl(SearchBrief::kNext));
    brief.Next();
    brief.Next();
    EXPECT_EQ(brief.HistoryIndex(), 2);
    EXPECT_EQ(brief.CurrentSet().setNumber, 8);
    EXPECT_FALSE(brief.IsEnabledControl(SearchBrief::kNext));
    // No message box or dialog came up that the test had not prepared an answer for.
    EXPECT_TRUE(script_->Unexpected().empty());
}

TEST_F(SearchBriefTest, TheFullViewBelowShowsTheSelectedRecordAndMovesTheSelection) {
    Build();
    // Makes the form without the recorders of Brief, so the selection reaches the real full view
    // that the page set puts below it.
    pages_->ShowBrief(SearchTreePageSet::kBriefPage);
    SearchFull* full = pages_->FullForm();
    ASSERT_NE(full, nullptr);
    Show(Set(7, 5));
    EXPECT_EQ(full->Library(), "LIB01");
    EXPECT_EQ(full->Document(), 1001);
    full->OnNext();
    EXPECT_EQ(full->Document(), 1002);
    full->OnPrev();
    EXPECT_EQ(full->Document(), 1001);
}

// Each case has its own frame, splitter and page set, because the height is taken when the form is
// first made and a page set makes it once.
TEST_F(SearchBriefTest, TheBriefPageOpensAtItsSavedHeightOrTheLoweredDefault) {
    struct Case {
        int saved;
        int expected;
    };
    // An expected height of -1 means the default, which can be asked for only once the page set
    // exists. Saved heights of 0 and -1 both count as none saved.
    for (const Case c : {Case{350, 350}, Case{0, -1}, Case{-1, -1}}) {
        win::Window frame;
        ASSERT_TRUE(frame.Create("generic", "", win::style::Overlapped | win::style::Visible, {0, 0, 960, 720},
                                 nullptr, 0));
        MultiViewSplitter splitter;
        ASSERT_TRUE(splitter.CreateStatic(frame, 2, 1, 12, {0, 0, 940, 700}));
        SearchTreePageSet pages;
        pages.SetSplitter(&splitter);
        // The entry has to exist before its height can be set, and the height has to be set before
        // ShowBrief reads it.
        pages.Entries().resize(SearchTreePageSet::kBriefPage + 1);
        pages.Entries()[SearchTreePageSet::kBriefPage].height = c.saved;
        pages.ShowBrief(SearchTreePageSet::kBriefPage);
        ASSERT_NE(pages.BriefForm(), nullptr);
        const int expected = c.expected < 0 ? pages.DefaultHeight() : c.expected;
        // The height in use is written into the entry as well: a saved 0 is replaced there by the
        // default.
        EXPECT_EQ(pages.Entries()[SearchTreePageSet::kBriefPage].height, expected) << c.saved;
        EXPECT_NE(pages.Entries()[SearchTreePageSet::kBriefPage].lower, nullptr) << c.saved;
    }
}

TEST_F(SearchBriefTest, AFailedSetClearsTheTab) {
    Build();
    Show(Set(3, 5));
    failSet_ = true;
    // One answer is queued, so the failure may be reported once. The opening request fails here,
    // which means that no lines are asked for afterwards.
    script_->AnswerMessageBox(win::cmd::Ok);
    SearchBrief& brief = Show(Set(4, 5));
    EXPECT_EQ(script_->MessageBoxes().size(), 1u);
    EXPECT_TRUE(brief.CurrentSet().libraryCode.empty());
    EXPECT_EQ(brief.List(SearchBrief::kSetList).GetCount(), 0);
    EXPECT_TRUE(bases_.back().empty());
    // Set 3 is still the only entry: a set that fails to open does not enter the history.
    EXPECT_EQ(brief.History().size(), 1u);
}

// A first page answered 91 (more follow) or 92 (the last) is a page: the set, the
// heading set and the local set open on it; any other status is an error and clears.
TEST_F(SearchBriefTest, EachTabOpensOnTheDeliveredStatusesOfItsFirstPage) {
    // Status 90 lies next to the two accepted ones and 14 far from them, so neither a range check
    // nor a test for non-zero would pass the whole row.
    const struct Case {
        long status;
        bool opens;
    } cases[] = {{0, true}, {91, true}, {92, true}, {14, false}, {90, false}};
    Build();
    total_ = 4;
    Answer<C0104Record>("TEXT", [](const C0104Record&, C0104Record& r) {
        r.entryCount = 1;
        // Gives the sort dialog its one choice, with the code AUTH that the test selects further
        // down.
        r.entryData = "000201000006Author0004AUTH";
        r.tableKind = "S";
    });
    // Leaves the reply as it stands, so the sort request succeeds.
    Answer<C1021Record>("", [](const C1021Record&, C1021Record&) {});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        firstStatus_ = c.status;
        // The script keeps the boxes of earlier cases, so a case is judged by the difference from
        // this count.
        const std::size_t boxes = script_->MessageBoxes().size();
        // A refused status is reported once on each of the three tabs that the case opens: the
        // set, the heading set and the local set.
        const int expectedBoxes = c.opens ? 0 : 3;
        for (int k = 0; k < expectedBoxes; ++k) script_->AnswerMessageBox(win::cmd::Ok);

        // Adding the status gives each case a set number of its own: 20, 111, 112, 34 and 110. No
        // case finds its set already in the history.
        SearchBrief& brief = Show(Set(20 + c.status, 4));
        EXPECT_EQ(brief.List(SearchBrief::kSetList).GetCount(), c.opens ? 4 : 0);
        EXPECT_EQ(brief.CurrentSet().libraryCode.empty(), !c.opens);
        if (c.opens) {
            // Sorted, the set is fetched again from its first page.
            script_->OnDialog([](win::Dialog& d) {
                dynamic_cast<AExpand_Combo*>(d.Item(6686))->SelectCode("AUTH");
                // The change notice is sent by hand after the code is selected, so the dialog has
                // taken the choice before OK arrives.
                d.SendCommand(6686, win::notify::ComboSelChange, d.Item(6686));
                d.SendCommand(win::cmd::Ok, 0, nullptr);
            });
            brief.Sort();
            EXPECT_EQ(brief.List(SearchBrief::kSetList).GetCount(), 4);
            // After sorting, the title is the set text alone; the base text "Rome" that a newly
            // shown set carries is gone.
            EXPECT_EQ(brief.ControlText(SearchBrief::kSetTitle), "Books");
        }

        pages_->ShowHeadingSetInBrief(Set(40 + c.status, 4));
        EXPECT_EQ(brief.List(SearchBrief::kHeadingList).GetCount(), c.opens ? 4 : 0);
        EXPECT_EQ(brief.List(SearchBrief::kHeadingLines).GetCount(), c.opens ? 1 : 0);

        // Empties the local set left by the case before, so that the two records added next are
        // the whole of it. With 1 as argument no question comes up, and none is counted in the
        // expected boxes.
        brief.ClearLocalSet(1);
        brief.AddToLocalSet("LIB01", "BIB01", {7, 8});
        EXPECT_EQ(brief.List(SearchBrief::kLocalList).GetCount(), c.opens ? 2 : 0);

        EXPECT_EQ(script_->MessageBoxes().size() - boxes, static_cast<std::size_t>(expectedBoxes));
    }
}

// The total is known from the opening request, so the list can have its full length while its
// lines are still placeholders. Lines are fetched when a selection needs them.
TEST_F(SearchBriefTest, AHundredThousandRecordSetOpensWithOneRequestAndPagesBySelection) {
    Build();
    total_ = 150000;  // beyond what a list holds: held to 100,000 lines
    SearchBrief& brief = Show(Set(9, 150000));
    AListBox& list = brief.List(SearchBrief::kSetList);
    EXPECT_EQ(list.GetCount(), AListBox::kMaxLines);
    // Taken after opening, so that the selection further down can be shown to cost exactly one
    // request more.
    const std::size_t opened = SentOf<C1005Record>("C1005", "SET").size();
    // The header request and at most the first run the selection loads.
    EXPECT_LE(opened, 2u);
    // Selecting line 50,000 fetches one run of at most 40 lines around it.
    brief.SelectLines(SearchBrief::kSetList, {49999});
    auto asked = SentOf<C1005Record>("C1005", "SET");
    ASSERT_EQ(asked.size(), opened + 1);
    EXPECT_LE(asked.back()->entryCount, 40);
    EXPECT_LE(asked.back()->firstPosition, 50000);
    EXPECT_GT(asked.back()->firstPosition + asked.back()->entryCount, 50000);
    EXPECT_EQ(documents_.back(), 1000 + 50000);
    // Moving on stays in the loaded run.
    brief.MoveSelection(1);
    EXPECT_EQ(brief.SingleSelection(SearchBrief::kSetList), 50000);
    EXPECT_EQ(documents_.back(), 1000 + 50001);
    brief.MoveSelection(-1);
    brief.MoveSelection(-1);
    // From 50000 two steps back lead to 49998. The steps wait for no new page, since the lines
    // next to 49999 came with its run.
    EXPECT_EQ(brief.SingleSelection(SearchBrief::kSetList), 49998);
    // A page that fails leaves the line a placeholder and passes nothing.
    failPage_ = true;
    script_->AnswerMessageBox(win::cmd::Ok);
    brief.SelectLines(SearchBrief::kSetList, {70000});
    EXPECT_EQ(script_->MessageBoxes().size(), 1u);
    // Zero is passed on instead of keeping document 50999, so the full view does not go on showing
    // a record that is no longer selected.
    EXPECT_EQ(documents_.back(), 0);
    EXPECT_EQ(list.LineAt(70000).find("Record"), std::string::npos);
}

TEST_F(SearchBriefTest, JumpSendsItsTextAndAnEmptyJumpSendsNothing) {
    Build();
    total_ = 300;
    SearchBrief& brief = Show(Set(5, 300));
    // Counted after the set is shown, so the requests that opened it do not disturb the
    // comparison.
    const std::size_t before = server.Requests().size();
    brief.SetControlText(SearchBrief::kJump, "");
    brief.Jump(SearchBrief::kSetTab);
    EXPECT_EQ(server.Requests().size(), before);
    Answer<C1030Record>("", [](const C1030Record&, C1030Record& r) { r.position = 120; });
    brief.SetControlText(SearchBrief::kJump, "rome");
    brief.Jump(SearchBrief::kSetTab);
    auto jumps = SentOf<C1030Record>("C1030");
    ASSERT_EQ(jumps.size(), 1u);
    EXPECT_EQ(jumps[0]->jumpText, "rome");
    EXPECT_EQ(jumps[0]->setNumber, 5);
    EXPECT_EQ(brief.SingleSelection(SearchBrief::kSetList), 119);
    EXPECT_EQ(documents_.back(), 1120);
}

// Saving needs document numbers, which placeholder lines do not have, so the missing lines are
// loaded first. With at most 40 lines a run, 4000 numbers take at least 100 runs.
TEST_F(SearchBriefTest, SaveAsTakesTheFirst4000LoadingPlaceholdersInRuns) {
    Build();
    total_ = 5000;
    SearchBrief& brief = Show(Set(6, 5000));
    // The number given here is followed through the rest of the chain: the new set 44 is named
    // with C1018, described by C1011 and then listed on the find page.
    Answer<C1010Record>("CREATE-SET", [](const C1010Record&, C1010Record& r) { r.setNumber = 44; });
    Answer<C1011Record>("", [](const C1011Record&, C1011Record& r) {
        r.setNumber = 44;
        r.databaseCode = "BIB01";
        r.description = "kept";
        r.documentCount = 4000;
    });
    brief.SelectLines(SearchBrief::kSetList, Range(0, 4001));
    script_->AnswerMessageBox(win::cmd::Ok);  // the first 4000 are used
    script_->OnDialog([](win::Dialog& d) { d.EndDialog(win::cmd::Ok); });
    brief.SaveAs(SearchBrief::kSetTab);
    ASSERT_EQ(script_->MessageBoxes().size(), 1u);
    EXPECT_NE(script_->MessageBoxes()[0].text.find("4000"), std::string::npos);
    auto create = SentOf<C1010Record>("C1010", "CREATE-SET");
    ASSERT_EQ(create.size(), 1u);
    EXPECT_EQ(create[0]->documentCount, 4000);
    EXPECT_EQ(create[0]->documentNumbers[0], 1001);
    // Index 3999 is the last one sent: position 4000 is document 5000.
    EXPECT_EQ(create[0]->documentNumbers[3999], 5000);
    // The placeholder lines came in runs of at most 40.
    for (const auto& page : SentOf<C1005Record>("C1005", "SET")) {
        EXPECT_LE(page->entryCount, 40);
    }
    auto named = SentOf<C1018Record>("C1018");
    ASSERT_EQ(named.size(), 1u);
    EXPECT_EQ(named[0]->setNumber, 44);
    // The test never opens the find page. Saving makes its form if there is none, so that the new
    // set has a list to go into.
    ASSERT_NE(pages_->FindForm(), nullptr);
    EXPECT_EQ(pages_->FindForm()->Sets().size(), 1u);
}

TEST_F(SearchBriefTest, APageOfTheSelectedLinesThatCannotBeLoadedStopsTheActionUnsent) {
    Build();
    total_ = 200;
    SearchBrief& brief = Show(Set(6, 200));
    Answer<C1010Record>("CREATE-SET", [](const C1010Record&, C1010Record& r) { r.setNumber = 45; });
    // Lines 0 to 39 are loaded; 150 and 151 are placeholders whose page fails.
    failPage_ = true;
    // Selecting several lines loads nothing by itself, so the failure appears in SaveAs. That is
    // why the answer to its message and the count of pages can follow the selection.
    brief.SelectLines(SearchBrief::kSetList, {1, 150, 151});
    script_->AnswerMessageBox(win::cmd::Ok);  // the failed page
    const std::size_t pages = SentOf<C1005Record>("C1005", "SET").size();
    brief.SaveAs(SearchBrief::kSetTab);
    ASSERT_EQ(script_->MessageBoxes().size(), 1u);
    // One page asked for (151 lies in 150's run); no name asked, no set made.
    EXPECT_EQ(SentOf<C1005Record>("C1005", "SET").size(), pages + 1);
    // Loading comes before the name dialog and the request. A page that fails thus leaves no set
    // on the server with part of the records.
    EXPECT_TRUE(SentOf<C1010Record>("C1010", "CREATE-SET").empty());
    EXPECT_TRUE(script_->Unexpected().empty());
    AListBox& list = brief.List(SearchBrief::kSetList);
    EXPECT_TRUE(list.IsEmptyLine(150));  // still a placeholder, to be loaded again

    // Once the server answers, the same action sends all three.
    failPage_ = false;
    // The selection has survived the failed attempt, so the action is repeated without selecting
    // again.
    script_->OnDialog([](win::Dialog& d) { d.EndDialog(win::cmd::Ok); });
    brief.SaveAs(SearchBrief::kSetTab);
    auto create = SentOf<C1010Record>("C1010", "CREATE-SET");
    ASSERT_EQ(create.size(), 1u);
    EXPECT_EQ(create[0]->documentCount, 3);
    EXPECT_EQ(create[0]->documentNumbers[0], 1002);
    EXPECT_EQ(create[0]->documentNumbers[2], 1152);
}

TEST_F(SearchBriefTest, SortRefetchesTheSetAndTitlesItWithTheFirstTitleText) {
    Build();
    total_ = 50;
    SearchBrief& brief = Show(Set(6, 50));
    Answer<C0104Record>("TEXT", [](const C0104Record&, C0104Record& r) {
        r.entryCount = 1;
        r.entryData = "000201000006Author0004AUTH";
        r.tableKind = "S";
    });
    Answer<C1021Record>("", [](const C1021Record&, C1021Record&) {});
    // Cancelled: nothing is fetched again.
    const std::size_t before = SentOf<C1005Record>("C1005", "SET").size();
    script_->OnDialog([](win::Dialog& d) { d.EndDialog(win::cmd::Cancel); });
    brief.Sort();
    EXPECT_EQ(SentOf<C1005Record>("C1005", "SET").size(), before);
    script_->OnDialog([](win::Dialog& d) {
        dynamic_cast<AExpand_Combo*>(d.Item(6686))->SelectCode("AUTH");
        d.SendCommand(6686, win::notify::ComboSelChange, d.Item(6686));
        d.SendCommand(win::cmd::Ok, 0, nullptr);
    });
    brief.Sort();
    ASSERT_EQ(SentOf<C1021Record>("C1021").size(), 1u);
    auto fetched = SentOf<C1005Record>("C1005", "SET");
    ASSERT_GT(fetched.size(), before);
    // The first request after sorting asks for 0 entries, as when a set is opened. The loaded
    // lines are in the old order and cannot be kept.
    EXPECT_EQ(fetched[before]->entryCount, 0);
    EXPECT_EQ(brief.ControlText(SearchBrief::kSetTitle), "Books");
    EXPECT_EQ(brief.List(SearchBrief::kSetList).GetCount(), 50);
    // A one-record set cannot be sorted: a beep, no dialog.
    total_ = 1;
    Show(Set(8, 1));
    // Compares the number of dialogs run, because a beep leaves nothing else to check.
    const int dialogs = script_->DialogsRun();
    brief.Sort();
    EXPECT_EQ(script_->DialogsRun(), dialogs);
}

TEST_F(SearchBriefTest, HeadingSetsOfExternalLibrariesOfferNoActions) {
    Build();
    total_ = 3;
    SearchBrief& brief = Brief();
    // Brief was called first, so the recorders are in place before the heading set is shown.
    pages_->ShowHeadingSetInBrief(Set(11, 3));
    EXPECT_EQ(brief.CurrentTab(), SearchBrief::kHeadingTab);
    EXPECT_EQ(brief.List(SearchBrief::kHeadingLines).GetCount(), 1);
    EXPECT_EQ(brief.List(SearchBrief::kHeadingList).GetCount(), 3);
    // A placeholder line of a heading set passes nothing until it is loaded.
    const std::size_t passed = documents_.size();
    brief.SelectLines(SearchBrief::kHeadingList, {1});
    EXPECT_EQ(documents_.size(), passed);
    brief.List(SearchBrief::kHeadingList).OnFetchLines(1, false);
    brief.SelectLines(SearchBrief::kHeadingList, {1});
    ASSERT_FALSE(documents_.empty());
    EXPECT_EQ(documents_.back(), 5002);  // the number at nine in a heading line
    EXPECT_TRUE(brief.IsEnabledControl(SearchBrief::kHeadingSaveAs));
    EXPECT_TRUE(brief.IsEnabledControl(SearchBrief::kHeadingMyRecords));

    // The code is in lower case while the library table has EXT01, so an external library must be
    // recognised whatever the case of its code.
    pages_->ShowHeadingSetInBrief(Set(12, 3, "ext01"));
    // A line is selected first, so the buttons cannot be disabled merely for want of a selection.
    brief.SelectLines(SearchBrief::kHeadingList, {0});
    for (int id : {SearchBrief::kHeadingSaveAs, SearchBrief::kHeadingPrint, SearchBrief::kHeadingMyRecords,
                   SearchBrief::kCatalogHeading}) {
        EXPECT_FALSE(brief.IsEnabledControl(id)) << id;
    }
}

TEST_F(SearchBriefTest, MyRecordsGatherFromTheSetAndAskBeforeAnotherLibrary) {
    Build();
    total_ = 10;
    SearchBrief& brief = Show(Set(2, 10));
    brief.SelectLines(SearchBrief::kSetList, {0, 2, 4});
    brief.AddSelectedToLocalSet(SearchBrief::kSetTab);
    EXPECT_EQ(brief.LocalSet().Documents(), (std::vector<std::int32_t>{1001, 1003, 1005}));
    EXPECT_EQ(brief.CurrentTab(), SearchBrief::kLocalTab);
    EXPECT_EQ(brief.List(SearchBrief::kLocalList).GetCount(), 3);
    // The library's name in this title comes from the titleCode of the DOCS answer.
    EXPECT_EQ(brief.ControlText(SearchBrief::kLocalTitle), "My records of Main catalogue");
    auto docs = SentOf<C1005Record>("C1005", "DOCS");
    ASSERT_FALSE(docs.empty());
    // The local set has no number on the server, so its whole list of documents goes along with
    // the request.
    EXPECT_EQ(docs[0]->documentCount, 3);

    // Removing the middle one.
    brief.SelectLines(SearchBrief::kLocalList, {1});
    brief.RemoveFromLocalSet();
    EXPECT_EQ(brief.LocalSet().Documents(), (std::vector<std::int32_t>{1001, 1005}));

    // Another library: the question, answered No, changes nothing.
    script_->AnswerMessageBox(win::cmd::No);
    brief.AddToLocalSet("LIB02", "BIB01", {7});
    EXPECT_EQ(brief.LocalSet().Library(), "LIB01");
    EXPECT_EQ(brief.LocalSet().Count(), 2u);
    // Yes: the changed set is offered for saving (No), then replaced.
    script_->AnswerMessageBox(win::cmd::Yes);
    script_->AnswerMessageBox(win::cmd::No);
    brief.AddToLocalSet("LIB02", "BIB01", {7});
    EXPECT_EQ(brief.LocalSet().Library(), "LIB02");
    EXPECT_EQ(brief.LocalSet().Documents(), (std::vector<std::int32_t>{7}));
    // One box for the question answered No, then two for the change that went through: the
    // question again and the offer to save.
    EXPECT_EQ(script_->MessageBoxes().size(), 3u);

    // Clear of a changed set never saved: no question.
    brief.ClearLocalSet(1);
    EXPECT_TRUE(brief.LocalSet().Empty());
    EXPECT_EQ(script_->MessageBoxes().size(), 3u);
    EXPECT_EQ(brief.List(SearchBrief::kLocalList).GetCount(), 0);
}

TEST_F(SearchBriefTest, MyRecordsSaveAndLoadThroughTheFileDialogs) {
    Build();
    total_ = 4;
    SearchBrief& brief = Show(Set(2, 4));
    // These numbers are not in the set shown; the DOCS answer makes lines for whatever numbers it
    // is sent.
    brief.AddToLocalSet("LIB01", "BIB01", {11, 12});
    // The ampersand and angle brackets have a meaning in XML and the Greek letters take more than
    // one byte, so the note comes back unchanged only if it is escaped and encoded properly in
    // both directions.
    brief.SetControlText(SearchBrief::kNote, "Rome & <Paris> Ρώμη");
    const std::string path = (dir.path() / "mine.xml").string();
    script_->AnswerFileChooser(path);
    brief.SaveLocalSet();
    EXPECT_FALSE(brief.LocalSet().Changed());
    EXPECT_EQ(brief.LocalSet().FileName(), "mine.xml");
    // The title shows the name of the file without its folder.
    EXPECT_EQ(brief.ControlText(SearchBrief::kLocalTitle), "My records of Main catalogue in mine.xml");
    // The set was just saved and has no changes, so no question is expected and no answer is
    // queued.
    brief.ClearLocalSet(0);
    EXPECT_TRUE(brief.LocalSet().Empty());
    script_->AnswerFileChooser(path);
    brief.LoadLocalSet();
    EXPECT_EQ(brief.LocalSet().Documents(), (std::vector<std::int32_t>{11, 12}));
    EXPECT_EQ(brief.LocalSet().Note(), "Rome & <Paris> Ρώμη");
    EXPECT_EQ(brief.ControlText(SearchBrief::kNote), "Rome & <Paris> Ρώμη");
    // A hostile file gets a message and changes nothing.
    const std::string bad = (dir.path() / "bad.xml").string();
    std::ofstream(bad, std::ios::binary) << "<?xml version=\"1.0\"?><!DOCTYPE x [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><LocalSet><library>&e;</library></LocalSet>";
    script_->AnswerFileChooser(bad);
    script_->AnswerMessageBox(win::cmd::Ok);
    brief.LoadLocalSet();
    EXPECT_EQ(script_->MessageBoxes().size(), 1u);
    EXPECT_TRUE(brief.LocalSet().Empty());
}

// Adds what printing needs: a served printout file, a formats choice made without a dialog, and a
// temporary folder of its own so that leftover files can be counted.
class SearchBriefPrintTest : public SearchBriefTest {
  protected:
    void SetUp() override {
        SearchBriefTest::SetUp();
        const char* old = std::getenv("TMPDIR");
        // The text is copied before the variable is set, because the pointer from getenv need not
        // stay valid after that. hadTmp_ tells an unset variable from an empty one, which TearDown
        // restores differently.
        oldTmp_ = old != nullptr ? old : "";
        hadTmp_ = old != nullptr;
        tmp_ = dir.path() / "tmp";
        std::filesystem::create_directories(tmp_);
        ::setenv("TMPDIR", tmp_.c_str(), 1);
        server.SetRawHandler(files_.Handler());
        // The same file name is answered for the three kinds of printout that start from selected
        // lines. The test checks the whole-set kind only in its table and sends nothing for it.
        for (const char* sub : {"SETENTRY", "SETENTRYR", ""}) {
            Reply<C1013Record>(sub, [](C1013Record& r) { r.serverFileName = "p1.txt"; });
        }
        files_.ServeFile("p1.txt", "printed\n");
        // Takes the place of the formats dialog. Format 4 has to turn up again in the request as
        // formatNumber, and the return value sends the printout to the file that the chooser
        // names.
        SetSearchFormatsRunner([this](win::Window*, const std::string& library, const std::string&,
                                      SearchFormatsChoice& choice) {
            libraries_.push_back(library);
            choice.format = 4;
            choice.mode = "S";
            return kPrintoutAppend;
        });
    }
    void TearDown() override {
        if (hadTmp_) {
            ::setenv("TMPDIR", oldTmp_.c_str(), 1);
        } else {
            ::unsetenv("TMPDIR");
        }
        SearchBriefTest::TearDown();
    }
    // Counts regular files at any depth and leaves out folders, so an empty folder that stays
    // behind is no leftover here.
    std::size_t TempEntries() {
        std::size_t n = 0;
        for (auto it = std::filesystem::recursive_directory_iterator(tmp_);
             it != std::filesystem::recursive_directory_iterator(); ++it) {
            n += it->is_regular_file() ? 1 : 0;
        }
        return n;
    }
    vorla::wire::StandInFiles files_;
    std::filesystem::path tmp_;
    std::string oldTmp_;
    bool hadTmp_ = false;
    std::vector<std::string> libraries_;
};

TEST_F(SearchBriefPrintTest, EachTabSendsWhatItsRowSays) {
    const struct {
        PrintSource source;
        const char* sub;
        bool records;
    } rows[] = {{PrintSource::WholeSet, "SET", false},
                {PrintSource::SetEntries, "SETENTRY", true},
                {PrintSource::HeadingEntries, "SETENTRYR", true},
                {PrintSource::Documents, "", true}};
    // Checks the table itself first; the printing below then shows that each tab uses its own row.
    for (const auto& row : rows) {
        EXPECT_EQ(std::string(PrintSourceOf(row.source).subFunction), row.sub);
        EXPECT_EQ(PrintSourceOf(row.source).sendsRecords, row.records);
    }
    Build();
    total_ = 5000;
    SearchBrief& brief = Show(Set(6, 5000));
    const std::string target = (dir.path() / "out.txt").string();

    // Cancelling the file question sends nothing.
    brief.SelectLines(SearchBrief::kSetList, {2, 3});
    ASSERT_TRUE(brief.IsEnabledControl(SearchBrief::kPrint));
    // An empty answer is a cancelled chooser. The request count is taken right after, so it also
    // covers the formats request, not just the printout.
    script_->AnswerFileChooser(std::nullopt);
    const std::size_t before = server.Requests().size();
    brief.OnPrintSet();
    EXPECT_EQ(server.Requests().size(), before);

    // 4001 selected lines send 4000 positions, with a message; no temporary file is left.
    brief.SelectLines(SearchBrief::kSetList, Range(0, 4001));
    script_->AnswerFileChooser(target);
    script_->AnswerMessageBox(win::cmd::Ok);
    brief.OnPrintSet();
    auto sent = SentOf<C1013Record>("C1013", "SETENTRY");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->entryCount, 4000);
    EXPECT_EQ(sent[0]->entries[0], 1);
    EXPECT_EQ(sent[0]->entries[3999], 4000);
    EXPECT_EQ(sent[0]->setNumber, 6);
    EXPECT_EQ(sent[0]->formatNumber, 4);
    EXPECT_EQ(vorla::platform::ReadFile(target).value_or(""), "printed\n");
    EXPECT_EQ(TempEntries(), 0u);
    // Only positions travel: no page of the set was loaded for printing.
    for (const auto& page : SentOf<C1005Record>("C1005", "SET")) {
        EXPECT_LE(page->entryCount, 40);
    }

    // The heading tab sends positions of the heading set.
    total_ = 3;
    pages_->ShowHeadingSetInBrief(Set(12, 3));
    brief.SelectLines(SearchBrief::kHeadingList, {1, 2});
    // The runner chooses to append, so the target is removed to let the next printout start with
    // no file.
    std::filesystem::remove(target);
    script_->AnswerFileChooser(target);
    brief.OnPrintHeadingSet();
    auto heading = SentOf<C1013Record>("C1013", "SETENTRYR");
    ASSERT_EQ(heading.size(), 1u);
    EXPECT_EQ(heading[0]->entryCount, 2);
    EXPECT_EQ(heading[0]->entries[0], 2);

    // The local tab sends document numbers.
    brief.AddToLocalSet("LIB01", "BIB01", {31, 32, 33});
    brief.SelectLines(SearchBrief::kLocalList, {0, 2});
    std::filesystem::remove(target);
    script_->AnswerFileChooser(target);
    brief.OnPrintLocalSet();
    auto local = SentOf<C1013Record>("C1013", "");
    ASSERT_FALSE(local.empty());
    EXPECT_EQ(local.back()->entryCount, 2);
    EXPECT_EQ(local.back()->entries[0], 31);
    EXPECT_EQ(local.back()->entries[1], 33);
    EXPECT_EQ(TempEntries(), 0u);
}

// The program kind decides about these buttons, so the page is made twice, first under the kind
// that is neither set nor cataloguing and then as the cataloguing client.
TEST_F(SearchBriefTest, CatalogButtonsBelongToTheCataloguingClient) {
    Build();
    total_ = 4;
    SearchBrief& circulation = Show(Set(1, 4));
    for (int id : {SearchBrief::kCatalogSet, SearchBrief::kCatalogLocal, SearchBrief::kCatalogHeading}) {
        EXPECT_FALSE(circulation.IsShownControl(id)) << id;
    }
    circulation.SelectLines(SearchBrief::kSetList, {1});
    // Called directly, as the button is hidden: the action itself must refuse as well.
    circulation.Catalog(SearchBrief::kSetTab);
    EXPECT_TRUE(opened_.empty());
    // A double click hands the record on.
    circulation.OpenSelected(SearchBrief::kSetTab);
    ASSERT_EQ(opened_.size(), 1u);
    EXPECT_EQ(opened_[0], (std::pair<std::string, long>{"LIB01", 1002}));

    // The kind must be set before the form is made, so the old page and frame go first. The
    // reference to the first form is invalid from here on.
    pages_.reset();
    frame_.Destroy();
    SetProgramKind(kProgramCataloguing);
    Build();
    SearchBrief& cataloguing = Show(Set(1, 4));
    EXPECT_TRUE(cataloguing.IsShownControl(SearchBrief::kCatalogSet));
    cataloguing.SelectLines(SearchBrief::kSetList, {0, 3});
    cataloguing.Catalog(SearchBrief::kSetTab);
    ASSERT_EQ(opened_.size(), 3u);
    EXPECT_EQ(opened_[1].second, 1001);
    EXPECT_EQ(opened_[2].second, 1004);
}

// Checks that the images can be written, not what they show; they are there to be looked at.
TEST_F(SearchBriefTest, ScreenshotsOfTheThreeTabs) {
    Build();
    total_ = 30;
    SearchBrief& brief = Show(Set(1, 30));
    brief.SelectLines(SearchBrief::kSetList, {0, 1, 2});
    const std::filesystem::path out =
        vorla::test::SnapshotFolder("VORLA_SEARCH_SNAPSHOTS", std::filesystem::temp_directory_path() / "vorla-search-brief");
    EXPECT_TRUE(win::SaveWindowImage(brief, (out / "brief_set_ltr.png").string()));
    EXPECT_TRUE(win::SaveWindowImage(frame_, (out / "brief_page_ltr.png").string()));
    brief.AddToLocalSet("LIB01", "BIB01", {11, 12});
    EXPECT_TRUE(win::SaveWindowImage(brief, (out / "brief_local_ltr.png").string()));
    pages_->ShowHeadingSetInBrief(Set(12, 30));
    EXPECT_TRUE(win::SaveWindowImage(brief, (out / "brief_heading_ltr.png").string()));
    // The mirroring stays in force, so the set tab saved last is right to left without a second
    // call.
    EXPECT_TRUE(brief.MirrorForm('R'));
    EXPECT_TRUE(win::SaveWindowImage(brief, (out / "brief_heading_rtl.png").string()));
    pages_->ShowSetInBrief(Set(1, 30));
    EXPECT_TRUE(win::SaveWindowImage(brief, (out / "brief_set_rtl.png").string()));
}

}  // namespace
