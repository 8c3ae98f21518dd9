// The full record view through the real router against the stand-in server: the link
// table over every kind (records of "EXT" libraries included) and short lines, the
// format tabs and the record's lines, Push texts per program kind, HOLItemSupport,
// the links to sets and other libraries, Locate over three bases with the second
// failing, media links, the default-button moves, and images in both directions.
#include "search/SearchFull.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/ClientSettings.h"
#include "core/LanguageList.h"
#include "core/SessionValues.h"
#include "core/TextTable.h"
#include "forms/AListBox.h"
#include "forms/AScreenTabCtrl.h"
#include "forms/CheckLists.h"
#include "forms/FontTable.h"
#include "platform/win/Application.h"
#include "platform/win/Controls.h"
#include "platform/win/ScriptedRunner.h"
#include "requests/BriefListServices.h"
#include "requests/BrowseServices.h"
#include "requests/FindServices.h"
#include "requests/SessionServices.h"
#include "search/SearchFind.h"
#include "search/SearchLocate.h"
#include "search/SearchSeams.h"
#include "search/SearchTreePageSet.h"
#include "shell/HtmlWindows.h"
#include "shell/Splitters.h"
#include "support/StandInServiceFixture.h"

namespace fs = std::filesystem;
namespace win = vorla::win;
namespace cmd = vorla::win::cmd;
using vorla::requests::C0104Record;
using vorla::requests::C1001Record;
using vorla::requests::C1009Record;
using vorla::requests::C1010Record;
using vorla::requests::C1011Record;
using vorla::requests::C1012Record;
using vorla::requests::C1016Record;
using vorla::requests::ResultSetInfo;
using vorla::test::Entries;

namespace {

using A = FullLinkAction;

// The link lines the tests use, at the positions the view reads.
const std::string kAccWith = "ACC_LINK000000123Y";
// Positions are counted from zero: the keyword fills 0 to 7, nine digits follow in 8 to 16, and
// the flag stands at 17. This line therefore reads as number 124 with the flag false, while the Y
// of kAccWith makes its flag true.
const std::string kAccWithout = "ACC_LINK000000124N";
const std::string kExternal = "EXTERNAL_LINKsrv";
const std::string kMedia = "MEDIA_LINKhttp://media.example.org/a.mp4";
// The library takes five characters at 8 to 12 and the document number the nine digits after it,
// so this line links to document 555 in LIB02.
const std::string kLkr = "LKR_LINKLIB02000000555";
// Three values follow the keyword without separators: number 777 at 8 to 16, code LNK01 at 17 to
// 21 and format 05 at 22 to 23. One character too many or too few in a field shifts all that
// follows it.
const std::string kSet = "SET_LINK000000777LNK0105";
// The keyword is twelve characters long here. The code is blank-padded to five, so MAIN needs its
// trailing blank for the record number to start at 17.
const std::string kSubLib = "SUB_LIB_ITEMMAIN 000004711";
// The same line with a record number of zero, which counts as no linked record: with
// HOLItemSupport on, the second push stays disabled on it.
const std::string kSubLibNoRecord = "SUB_LIB_ITEMMAIN 000000000";
const std::string kGlobal = "GLOBAL_ITEM";
const std::string kRemote = "REMOTE_ITEMREM01";
// Nine digits give number 77 and the four after them job 12; the job starts at 17, where an
// ACC_LINK line has its flag.
const std::string kScj = "SCJ_LINK0000000770012";
const std::string kDummy = "DUMMY_LINK";
const std::string kField = "Title: Atlas of the world";

// Runs one table of lines through both link functions, first for an ordinary library and then for
// two EXT names. The buttons and the double click are checked apart because they can differ: the
// SCJ_LINK line enables no button yet has a double-click action.
TEST(FullLinkTable, ButtonsAndDoubleClicksOfEveryKindAlsoOnExtLibraries) {
    struct Case {
        // This is a reference, yet the last row passes a temporary string. Brace initialization of
        // an aggregate extends that temporary's life to that of the cases array; with a
        // constructor in Case it would not.
        const std::string& line;
        unsigned buttons;
        A click;
        unsigned extButtons;
        A extClick;
    };
    const Case cases[] = {
        {kAccWith, kFullDocuments | kFullScan, A::Documents, 0, A::None},
        {kAccWithout, kFullScan, A::Scan, 0, A::None},
        {kExternal, kFullExternal, A::External, 0, A::None},
        {kMedia, kFullExternal, A::External, 0, A::None},
        {kLkr, kFullLink, A::Link, 0, A::None},
        {kSet, kFullLink, A::Link, 0, A::None},
        {kSubLib, kFullItems, A::Items, 0, A::None},
        {kGlobal, kFullItems, A::Items, kFullItems, A::Items},
        {kRemote, kFullItems, A::Items, 0, A::None},
        {kScj, 0, A::ScanJobInfo, 0, A::None},
        {kDummy, 0, A::None, 0, A::None},
        {kField, 0, A::None, 0, A::None},
        // A keyword is compared by its length at the line start.
        {std::string("ACC_LIN"), 0, A::None, 0, A::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(FullLinkButtons(c.line, "LIB01"), c.buttons);
        EXPECT_EQ(FullLinkDoubleClick(c.line, "LIB01"), c.click);
        // The lower-case name shows that the prefix is matched without regard to case. EXT02 is
        // not in the library table the fixture writes, so the name alone decides. GLOBAL_ITEM is
        // the one kind that keeps its button and its action here.
        for (const char* ext : {"EXT01", "ext02"}) {
            EXPECT_EQ(FullLinkButtons(c.line, ext), c.extButtons);
            EXPECT_EQ(FullLinkDoubleClick(c.line, ext), c.extClick);
        }
    }
}

// Checks the reader on whole lines first and then on each proper prefix of eight of them, so that
// moving a field's position or dropping a length check shows up at the exact cut.
TEST(FullLinkTable, LinkDataAtTheirPositionsAndShortLinesGiveBlanksOrZero) {
    FullLinkData d = ReadFullLinkData(kLkr);
    EXPECT_EQ(d.library, "LIB02");
    EXPECT_EQ(d.linkedDocument, 555);
    d = ReadFullLinkData(kSet);
    EXPECT_EQ(d.number, 777);
    EXPECT_EQ(d.code, "LNK01");
    EXPECT_EQ(d.format, 5);
    d = ReadFullLinkData(kSubLib);
    EXPECT_EQ(d.code, "MAIN");
    EXPECT_EQ(d.linkedRecord, 4711);
    EXPECT_EQ(ReadFullLinkData(kRemote).code, "REM01");
    d = ReadFullLinkData(kScj);
    EXPECT_EQ(d.number, 77);
    EXPECT_EQ(d.job, 12);
    EXPECT_EQ(ReadFullLinkData(kExternal).external, "srv");
    EXPECT_EQ(ReadFullLinkData(kMedia).media, "http://media.example.org/a.mp4");
    EXPECT_TRUE(ReadFullLinkData(kAccWith).flag);
    EXPECT_FALSE(ReadFullLinkData(kAccWithout).flag);

    // Every kind cut short: nothing read past the end, nothing invented.
    for (const std::string& line : {kAccWith, kLkr, kSet, kSubLib, kRemote, kScj, kExternal, kMedia}) {
        // The prefixes run from the empty text to the line without its last character. The three
        // limits below are the places where fields start, so a field that has not begun yet must
        // still hold its default.
        for (std::size_t n = 0; n < line.size(); ++n) {
            const FullLinkData s = ReadFullLinkData(std::string_view(line).substr(0, n));
            SCOPED_TRACE(line.substr(0, n));
            // Up to eight characters there is at most a keyword, hence no number and no library in
            // any of these kinds.
            if (n <= 8) {
                EXPECT_EQ(s.number, 0);
                EXPECT_TRUE(s.library.empty());
            }
            // The flag, the job and the linked record all start at position 17, so a text of 17
            // characters ends just before them.
            if (n <= 17) {
                EXPECT_FALSE(s.flag);
                EXPECT_EQ(s.job, 0);
                EXPECT_EQ(s.linkedRecord, 0);
            }
            // The format begins at 22. At 23 characters only its first digit is left, which is why
            // the check stops one short of that.
            if (n <= 22) {
                EXPECT_EQ(s.format, 0);
            }
        }
    }
    // A field that is cut in the middle keeps the characters that are there: LIB0 stays LIB0 and
    // is neither dropped nor padded. A number cut to its leading zeros reads as 0.
    EXPECT_EQ(ReadFullLinkData("LKR_LINKLIB0").library, "LIB0");
    EXPECT_EQ(ReadFullLinkData("LKR_LINKLIB02000").linkedDocument, 0);
    EXPECT_EQ(ReadFullLinkData("SET_LINK000000777LN").code, "LN");
}

// A list line as the server sends it: one column shown, and the link data (for a link
// line) as the line's trailer, which is the text the view reads.
std::string ColumnLine(const std::string& line) {
    // The test for the keyword itself is needed because a DUMMY_LINK line must get a trailer even
    // when LinkKind returns kDummyLink for it, the same value that marks a plain line here.
    const bool link = vorla::requests::C1001Request::LinkKind(line) != vorla::requests::kDummyLink ||
                      line.starts_with("DUMMY_LINK");
    // A link line shows its keyword up to the first underscore, so kAccWith appears as "-> ACC"
    // and kSubLib as "-> SUB". The visible text thus differs from the trailer, and a test reading
    // the wrong one of the two would fail.
    const std::string shown = link ? "-> " + line.substr(0, line.find('_')) : line;
    char length[8];
    // The 13 added characters are the four digits of the length and the nine of the column mark
    // after it. "Subject: maps" has 13 characters and gives 0026; "-> ACC" has 6 and gives 0019.
    // The trailer is not counted.
    std::snprintf(length, sizeof length, "%04zu", shown.size() + 13);
    return std::string("001L") + length + "100L01C01" + shown + (link ? line : std::string());
}

// Builds one fixed-width row: the name padded to 27 characters, the code to 21 and the library to
// 6, then the kind. Since resize also cuts, a longer name would lose its end instead of shifting
// the columns behind it.
std::string Row(const std::string& name, const std::string& code, const std::string& library,
                const std::string& kind) {
    std::string line = name;
    line.resize(27, ' ');
    std::string c = code;
    c.resize(21, ' ');
    std::string l = library;
    l.resize(6, ' ');
    return line + c + l + kind + "\n";
}

// Gives the tests a view inside a real frame, with table files in a directory of their own and
// default answers for the format table, the link lines and the loading of sets. The tests steer
// those answers through the members lines_, formatsFail_ and linkStatus_, and read what came back
// from the recording members.
class SearchFullTest : public vorla::test::StandInServiceFixture {
  protected:
    void SetUp() override {
        StandInServiceFixture::SetUp();
        win::EnsureApplication();
        tab_ = CopyTables(VORLA_TEST_RESOURCES_DIR);
        // LIB02 is the target of kLkr, and EXT01 lets a record be shown from an EXT library. The
        // rows are appended so that the copied ones remain, and the table must be loaded after
        // this for the router to know them.
        std::ofstream(tab_ / "library.ini", std::ios::binary | std::ios::app)
            << vorla::test::LibraryLine("Second Library", "LIB02", server.ServerText()) << "\n"
            << vorla::test::LibraryLine("Remote catalogues", "EXT01", server.ServerText()) << "\n";
        router->LoadLibraryTable();
        std::ofstream(tab_ / "SearBase.dat", std::ios::binary) << Row("Main catalogue", "BIB01", "LIB01", "0");
        std::ofstream(tab_ / "conv_lng.dat", std::ios::binary) << "ENG L English\nARA R Arabic\n";
        // The list is loaded from the file written just above, so the order of its lines gives the
        // index: 0 is English and 1 is Arabic.
        languages_ = std::make_unique<LanguageList>();
        languages_->Load();
        // The global pointer does not own the list; the fixture does. The same holds for the text
        // table and the font table, and TearDown clears all three before the members are
        // destroyed.
        SetLanguageList(languages_.get());
        table_ = std::make_unique<vorla::TextTable>("eng");
        vorla::SetTextTable(table_.get());
        SetProgramKind(kProgramCirculation);
        // Recorders take the place of the shell here: shown_ collects the sets meant for the brief
        // list, pushed_ the pushes written as library/base/document/flag, and restored_ counts
        // calls of the second frame hook. They capture this fixture, so they must not outlive it.
        SearchTreePageSet::SetBriefSetRecorder(
            [this](const ResultSetInfo& set, bool) { shown_.push_back(set); });
        SearchTreePageSet::SetFrameHooks({[] { return 1; }, [](int, int) {}, [] {}});
        SearchFull::SetFrameHooks({[this](const std::string& library, const std::string& base, long document,
                                          int flag) {
                                       pushed_.push_back(library + "/" + base + "/" + std::to_string(document) +
                                                         "/" + std::to_string(flag));
                                   },
                                   [this] { ++restored_; }, nullptr});
        Answer<C0104Record>("TEXT", [this](const C0104Record& asked, C0104Record& r) {
            // A format takes three entries: code, name and format number. Two formats therefore
            // need six entries with a count of 2, and the "037" of the second is later requested
            // as 37. Other tables get an empty but successful answer.
            if (asked.tableName == "SEARCH-FORMAT-CODES" && !formatsFail_) {
                r.entryCount = 2;
                r.entryData = Entries({"1", "Full", "999", "2", "Catalogue card", "037"}, false);
            } else if (formatsFail_) {
                r.header.returnStatus = 12;
                r.header.errorText = "no format table";
            } else {
                r.entryCount = 0;
                r.entryData.clear();
            }
        });
        Answer<C1001Record>("", [this](const C1001Record& asked, C1001Record& r) {
            // Noted on each page request, so the last entry is the format most recently asked for,
            // whatever the number of pages.
            formatsAsked_.push_back(asked.linkOption);
            // Positions start at 1 in the request and at 0 in lines_. A first position of 0 is
            // raised to 1, and an entry count of 0 stands for a page of 50.
            const long first = std::max<long>(asked.firstPosition, 1);
            const long want = asked.entryCount == 0 ? 50 : asked.entryCount;
            std::vector<std::string> page;
            for (long i = first - 1; i < static_cast<long>(lines_.size()) && static_cast<long>(page.size()) < want;
                 ++i)
                page.push_back(ColumnLine(lines_[static_cast<std::size_t>(i)]));
            r.entryCount = static_cast<long>(page.size());
            // The total is that of the whole record and not of the page, so a reader can tell
            // whether more lines remain.
            r.total = static_cast<long>(lines_.size());
            r.linkLines = Entries(page);
            // The status is set after the lines are filled in, so a failing page still carries
            // them. A view that looked at the lines alone would show them.
            if (linkStatus_ != 0) r.header.returnStatus = linkStatus_;
        });
        Answer<C1011Record>("", [this](const C1011Record& asked, C1011Record& r) {
            // The description and the set number change with every load, so two sets loaded in one
            // test can be told apart. The base is echoed, with BIB01 in place of an empty one.
            ++setNumber_;
            r.databaseCode = asked.databaseCode.empty() ? "BIB01" : asked.databaseCode;
            r.description = "set " + std::to_string(setNumber_);
            r.documentCount = 1;
            r.listedCount = 1;
            r.setNumber = setNumber_;
        });
    }
    void TearDown() override {
        // The view goes first because it holds a plain pointer to the page set, then the page set
        // with its pointer to the splitter, and the frame window last.
        view_.reset();
        pages_.reset();
        frame_.Destroy();
        SearchFull::SetFrameHooks({});
        SearchTreePageSet::SetBriefSetRecorder(nullptr);
        SearchTreePageSet::SetFrameHooks({});
        SetProgramKind(0);
        SetFontTable(nullptr);
        vorla::SetTextTable(nullptr);
        SetLanguageList(nullptr);
        StandInServiceFixture::TearDown();
    }
    // Makes a new view on each call but keeps the frame, the splitter and the page set of the
    // first. A test that changes the program kind or a setting calls it again to get a view built
    // under the new value. The reference returned by an earlier call is dead after that.
    SearchFull& Build() {
        if (!frame_.IsWindow()) {
            EXPECT_TRUE(frame_.Create("generic", "", win::style::Overlapped | win::style::Visible,
                                      {0, 0, 960, 720}, nullptr, 0));
            EXPECT_TRUE(splitter_.CreateStatic(frame_, 2, 1, 12, {0, 0, 940, 400}));
            pages_ = std::make_unique<SearchTreePageSet>();
            pages_->SetSplitter(&splitter_);
        }
        // Reset before make_unique, because assigning over the old pointer would create the new
        // view while the old one still exists.
        view_.reset();
        view_ = std::make_unique<SearchFull>();
        EXPECT_TRUE(view_->CreateView(frame_, 77, {0, 400, 940, 700}));
        view_->SetPageSet(pages_.get());
        // Plays the part of the brief list. Documents are numbered from 100 by position, so a test
        // that starts at position 1 must pass document 101 to Show for the moves to agree. There
        // is no range check here; the view has to refuse moves past the ends.
        view_->SetMoveSelection([this](int delta) {
            position_ += delta;
            view_->ShowDocument(100 + position_, position_, count_);
        });
        return *view_;
    }
    // Shows the record with these lines, line 0 selected.
    void Show(std::vector<std::string> lines, int position = 0, int count = 1, long document = 100) {
        lines_ = std::move(lines);
        position_ = position;
        count_ = count;
        ResultSetInfo set;
        // Taken from the member, so a test that wants an EXT record sets library_ before it calls
        // Show.
        set.libraryCode = library_;
        set.databaseCode = "BIB01";
        view_->ShowRecord(set, document, position, count);
    }
    void Select(int line) {
        view_->List().SetCurSel(line);
        // The handler is called directly, so the buttons are brought up to date without relying on
        // SetCurSel to send a notification.
        view_->OnLineSelChange();
    }
    bool On(int id) const { return view_->IsEnabledControl(id); }

    fs::path tab_;
    std::unique_ptr<LanguageList> languages_;
    std::unique_ptr<vorla::TextTable> table_;
    std::unique_ptr<FontTable> fonts_;
    win::ScopedModalScript script_;
    win::Window frame_;
    MultiViewSplitter splitter_;
    std::unique_ptr<SearchTreePageSet> pages_;
    std::unique_ptr<SearchFull> view_;
    std::vector<std::string> lines_;
    std::vector<long> formatsAsked_;
    std::vector<ResultSetInfo> shown_;
    std::vector<std::string> pushed_;
    std::string library_ = "LIB01";
    int restored_ = 0;
    int position_ = 0, count_ = 1;
    long setNumber_ = 0;
    bool formatsFail_ = false;
    long linkStatus_ = 0;  // the status of every page of links
};

TEST_F(SearchFullTest, FormatTabsAndTheRecordsLinesInTheChosenFormat) {
    SearchFull& view = Build();
    // Before a record is shown there is already one tab, an empty one, so a count of 1 does not
    // mean that a format was loaded.
    EXPECT_EQ(view.FormatCount(), 1);
    EXPECT_FALSE(view.IsFormEnabled());
    Show({kField, kAccWith, "Subject: maps"});
    EXPECT_EQ(view.FormatCount(), 2);
    EXPECT_EQ(view.FormatIndex(), 0);
    ASSERT_EQ(view.List().LineCount(), 3);
    std::string text;
    view.List().GetLineText(text, 2);
    // "Subject: maps" is a plain line without a trailer, so the text the view reads from it is
    // empty although the column shows something.
    EXPECT_EQ(text, "");
    view.List().GetLineText(text, 1);
    EXPECT_EQ(text, kAccWith);
    EXPECT_EQ(view.ItemText(SearchFull::kDocs), "1 of 1");
    ASSERT_FALSE(formatsAsked_.empty());
    EXPECT_EQ(formatsAsked_.back(), 999);
    auto sent = SentOf<C1001Record>("C1001");
    EXPECT_EQ(sent.back()->documentNumber, 100);
    EXPECT_EQ(sent.back()->databaseCode, "BIB01");

    // The second tab shows the record in its format.
    view.SelectFormat(1);
    EXPECT_EQ(view.FormatIndex(), 1);
    EXPECT_EQ(formatsAsked_.back(), 37);
    // One line in the brief list: neither Prev nor Next.
    EXPECT_FALSE(On(SearchFull::kPrev));
    EXPECT_FALSE(On(SearchFull::kNext));
    EXPECT_TRUE(On(SearchFull::kLocate));
    EXPECT_TRUE(On(SearchFull::kPush));

    // The reload message shows the record again in the same format.
    const std::size_t before = formatsAsked_.size();
    view.Send(SearchFull::kReloadMessage, 0, 0);
    EXPECT_GT(formatsAsked_.size(), before);
    EXPECT_EQ(formatsAsked_.back(), 37);

    // No base: one empty tab and nothing shown.
    view.SetBase("", "");
    EXPECT_EQ(view.FormatCount(), 1);
    EXPECT_EQ(view.List().LineCount(), 0);
    EXPECT_FALSE(view.IsFormEnabled());
}

// The record's lines come on a first page answered 0, 91 (more follow) or 92 (the
// last); any other status is an error and leaves the view empty.
TEST_F(SearchFullTest, TheRecordsLinesShowOnEveryDeliveredStatus) {
    // The shown cases come first on purpose: when 14 follows 92 the list still holds three lines,
    // and the expected 0 proves that a failure clears them. 90 lies right beside the accepted 91.
    const struct Case {
        long status;
        bool shows;
    } cases[] = {{0, true}, {91, true}, {92, true}, {14, false}, {90, false}};
    SearchFull& view = Build();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        linkStatus_ = c.status;
        // The script keeps its message boxes over all the cases, so the number so far is taken off
        // afterwards.
        const std::size_t boxes = script_->MessageBoxes().size();
        if (!c.shows) script_->AnswerMessageBox(win::cmd::Ok);
        Show({kField, kAccWith, "Subject: maps"});
        EXPECT_EQ(view.List().LineCount(), c.shows ? 3 : 0);
        EXPECT_EQ(script_->MessageBoxes().size() - boxes, c.shows ? 0u : 1u);
    }
}

// A language change goes over the texts of the controls again, and this guards two that do not
// come from the text table: the tab titles and the position text.
TEST_F(SearchFullTest, ALanguageChangeKeepsTheServersFormatNamesAndThePosition) {
    SearchFull& view = Build();
    Show({kField, kAccWith, "Subject: maps"});
    auto* tabs = dynamic_cast<AScreenTabCtrl*>(view.Child(SearchFull::kTabs));
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->GetItemCount(), 2);
    ASSERT_TRUE(languages_->SelectLanguage(1));  // right to left
    ASSERT_EQ(view.Send(win::msg::LanguageChanged), 1);
    // The format names are the server's, not window.dat's screen titles (the second
    // has none there), and the position text is formatted, not the table's pattern.
    EXPECT_EQ(tabs->ShownTitle(0), "1. Full");
    EXPECT_EQ(tabs->ShownTitle(1), "2. Catalogue card");
    EXPECT_EQ(view.ItemText(SearchFull::kDocs), "1 of 1");
}

TEST_F(SearchFullTest, AFailedFormatTableShowsTheErrorAndOneEmptyTab) {
    formatsFail_ = true;
    // The answer is put in place before anything can fail, as the message box is raised inside
    // Show.
    script_->AnswerMessageBox(1);
    SearchFull& view = Build();
    Show({kField});
    EXPECT_EQ(view.FormatCount(), 1);
    EXPECT_EQ(view.List().LineCount(), 0);
    ASSERT_FALSE(script_->MessageBoxes().empty());
    EXPECT_NE(script_->MessageBoxes()[0].text.find("no format table"), std::string::npos);
    // Without a format there is nothing to ask the lines in, so no request for them may go out
    // after the error.
    EXPECT_TRUE(SentOf<C1001Record>("C1001").empty());
}

TEST_F(SearchFullTest, ButtonsFollowTheSelectedLineAndAnExtRecordOffersOnlyGlobalItems) {
    Build();
    Show({kField, kAccWith, kAccWithout, kLkr, kGlobal, kSubLib});
    struct Case {
        int line;
        std::vector<int> on;
    };
    const std::vector<int> all{SearchFull::kDocuments, SearchFull::kScan, SearchFull::kExternal, SearchFull::kLink,
                               SearchFull::kItems};
    const Case cases[] = {{0, {}},
                          {1, {SearchFull::kDocuments, SearchFull::kScan}},
                          {2, {SearchFull::kScan}},
                          {3, {SearchFull::kLink}},
                          {4, {SearchFull::kItems}},
                          {5, {SearchFull::kItems}}};
    for (const Case& c : cases) {
        Select(c.line);
        for (int id : all)
            EXPECT_EQ(On(id), std::find(c.on.begin(), c.on.end(), id) != c.on.end()) << c.line << " " << id;
    }
    // The same kinds of line as above, now in an EXT record: the heading and sub-library lines
    // lose their buttons and the global item line keeps Items.
    library_ = "EXT01";
    Show({kAccWith, kGlobal, kSubLib});
    for (int line : {0, 2}) {
        Select(line);
        for (int id : all) EXPECT_FALSE(On(id)) << line << " " << id;
    }
    Select(1);
    EXPECT_TRUE(On(SearchFull::kItems));
}

// A fresh view is built for each kind, after the kind is set. The format change at the end guards
// against a screen switch that shows all controls again and would bring back a hidden second push.
TEST_F(SearchFullTest, PushTextsAndTheSecondPushByProgramKind) {
    struct Case {
        int kind;
        const char* push;
        const char* second;  // null: hidden
        bool enabled;
    };
    const Case cases[] = {{kProgramAcquisitions, "To Order", "To Serial", true},
                          {kProgramCataloguing, "Catalogue", "To Items", true},
                          {kProgramCirculation, "To Item", nullptr, true},
                          {kProgramInterlibraryLoan, "To ILL", nullptr, true},
                          {kProgramAdministration, "Push", nullptr, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        SetProgramKind(c.kind);
        SearchFull& view = Build();
        Show({kField});
        EXPECT_EQ(view.ItemText(SearchFull::kPush), c.push);
        EXPECT_EQ(view.IsShownControl(SearchFull::kPushSecond), c.second != nullptr);
        if (c.second != nullptr) {
            EXPECT_EQ(view.ItemText(SearchFull::kPushSecond), c.second);
        }
        EXPECT_EQ(view.IsEnabledControl(SearchFull::kPush), c.enabled);
        // A screen switch does not bring a hidden button back.
        view.SelectFormat(1);
        EXPECT_EQ(view.IsShownControl(SearchFull::kPushSecond), c.second != nullptr);
    }
}

// Without HOLItemSupport both pushes hand over the shown record, 100, and differ in the flag
// alone. With it the second push works from the selected line and hands over that line's linked
// record.
TEST_F(SearchFullTest, PushHandsTheRecordToTheFrameAndHolItemsPushTheLinkedRecord) {
    SetProgramKind(kProgramCataloguing);
    SearchFull& plain = Build();
    Show({kField, kSubLib});
    plain.OnPush(false);
    plain.OnPush(true);
    EXPECT_EQ(pushed_, (std::vector<std::string>{"LIB01/BIB01/100/0", "LIB01/BIB01/100/1"}));
    pushed_.clear();

    // Written before the second Build, so that the new view is made with the setting in place. The
    // view named plain no longer exists after that call.
    ASSERT_NE(WriteProgramSetting("General", "HOLItemSupport", "y"), 0);
    SearchFull& view = Build();
    EXPECT_TRUE(view.HolItemSupport());
    Show({kField, kSubLibNoRecord, kSubLib});
    EXPECT_FALSE(On(SearchFull::kPushSecond));
    Select(1);
    EXPECT_FALSE(On(SearchFull::kPushSecond));
    Select(2);
    EXPECT_TRUE(On(SearchFull::kPushSecond));
    view.OnPush(true);
    Select(0);
    EXPECT_FALSE(On(SearchFull::kPushSecond));
    // Called past the button, so the handler itself has to check the state. The single entry below
    // shows that it did.
    view.OnPush(true);  // disabled: nothing
    // The library and the base are still those of the shown record; just the document number is
    // replaced by the 4711 of the line.
    EXPECT_EQ(pushed_, (std::vector<std::string>{"LIB01/BIB01/4711/1"}));
}

// Each kind of link first makes a set through its own service and then hands it to the brief list.
// The checks inside the answers run when the service is called, so the counts and set numbers
// outside them are needed to prove that the calls were made.
TEST_F(SearchFullTest, HeadingDocumentsAndLinkedSetsGoToTheBriefList) {
    Answer<C1012Record>("", [](const C1012Record& asked, C1012Record& r) {
        EXPECT_EQ(asked.headingNumbers[0], 123);
        r.setNumber = 61;
    });
    Answer<C1009Record>("", [](const C1009Record&, C1009Record& r) { r.setNumber = 62; });
    Answer<C1010Record>("", [](const C1010Record& asked, C1010Record& r) {
        EXPECT_EQ(asked.documentNumbers[0], 555);
        EXPECT_EQ(asked.databaseCode, "LIB02");
        r.setNumber = 63;
    });
    SearchFull& view = Build();
    Show({kAccWith, kSet, kLkr});
    Select(0);
    view.OnLineDblClk();
    ASSERT_EQ(shown_.size(), 1u);
    auto loads = SentOf<C1011Record>("C1011");
    ASSERT_FALSE(loads.empty());
    // 61 is the number returned for the heading set, so the load must have used the new set and
    // not one of its own.
    EXPECT_EQ(loads.back()->setNumber, 61);

    Select(1);
    view.OnLink();
    ASSERT_EQ(shown_.size(), 2u);
    // The format 05 at the end of the SET_LINK line travels along as the list option of the shown
    // set.
    EXPECT_EQ(shown_[1].listOption, 5);
    auto created = SentOf<C1009Record>("C1009");
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(created[0]->documentNumber, 777);
    EXPECT_EQ(created[0]->linkCode, "LNK01");

    Select(2);
    view.OnLineDblClk();
    ASSERT_EQ(shown_.size(), 3u);
    EXPECT_EQ(SentOf<C1010Record>("C1010").size(), 1u);
    EXPECT_EQ(restored_, 3);
}

// Covers a library that is not in the table and a line that ends after the keyword, whose library
// is empty. Both must stop at the message, before a set is requested.
TEST_F(SearchFullTest, AnUnknownLibraryOfALinkIsRefusedWithNothingSent) {
    SearchFull& view = Build();
    Show({"LKR_LINKNOLIB000000555", "LKR_LINK"});
    script_->AnswerMessageBox(1);
    script_->AnswerMessageBox(1);
    for (int line : {0, 1}) {
        Select(line);
        view.OnLink();
    }
    ASSERT_EQ(script_->MessageBoxes().size(), 2u);
    EXPECT_NE(script_->MessageBoxes()[0].text.find("NOLIB"), std::string::npos);
    EXPECT_TRUE(SentOf<C1010Record>("C1010").empty());
    EXPECT_TRUE(shown_.empty());
}

TEST_F(SearchFullTest, AMediaLinkOtherThanAWebAddressIsRefusedBeforeAnyDialog) {
    std::vector<std::string> opened;
    MediaLinkDlg::SetBrowserLauncher([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    // The first address is refused with a message that quotes it, and neither the dialog nor the
    // browser launcher may run for it. The launcher's list is compared once at the end, so it
    // covers both lines.
    SearchFull& view = Build();
    Show({"MEDIA_LINKfile:///etc/passwd", kMedia});
    script_->AnswerMessageBox(1);
    Select(0);
    view.OnLineDblClk();
    EXPECT_EQ(script_->DialogsRun(), 0);
    ASSERT_EQ(script_->MessageBoxes().size(), 1u);
    EXPECT_NE(script_->MessageBoxes()[0].text.find("file:///etc/passwd"), std::string::npos);
    // The dialog is closed with Cancel, yet the address is expected in opened: the launch does not
    // depend on Ok.
    script_->OnDialog([](win::Dialog& d) { d.EndDialog(cmd::Cancel); });
    Select(1);
    view.OnExternal();
    EXPECT_EQ(script_->DialogsRun(), 1);
    EXPECT_EQ(opened, (std::vector<std::string>{"http://media.example.org/a.mp4"}));
    // The launcher refers to the local list opened, so it must be taken out before the test
    // returns.
    MediaLinkDlg::SetBrowserLauncher(nullptr);
}

// The inner block closes the stream, so the rows are on disk before the view reads them. The error
// of BIB02 must neither end the loop nor lose its base name, and the third base has to run as if
// nothing had happened.
TEST_F(SearchFullTest, LocateOverThreeBasesReportsTheSecondsErrorWithItsBaseAndRunsTheThird) {
    {
        std::ofstream out(tab_ / "locate.dat", std::ios::binary);
        for (const char* code : {"BIB01", "BIB02", "BIB03"})
            out << DatabaseListFile::FormatRow({std::string("Base ") + code, code, "LIB01", "0"}) << "\r\n";
    }
    ASSERT_NE(WriteCommonGuiSysSetting("SearchLocate", "SelectedBase", "BIB01,BIB02,BIB03"), 0);
    Answer<C1016Record>("", [](const C1016Record& asked, C1016Record& r) {
        if (asked.targetDatabase == "BIB02") {
            r.header.returnStatus = 12;
            r.header.errorText = "no locate table";
            return;
        }
        r.queryScript = "";
        r.locateQuery = "WRD=(atlas) in " + asked.targetDatabase;
    });
    SearchFull& view = Build();
    Show({kField});
    // The command is sent to the dialog instead of ending it from outside, so the dialog's own
    // handling of Ok takes part in the test.
    script_->OnDialog([](win::Dialog& d) { d.SendCommand(cmd::Ok, 0, nullptr); });
    script_->AnswerMessageBox(1);
    view.OnLocate();
    ASSERT_EQ(script_->MessageBoxes().size(), 1u);
    EXPECT_NE(script_->MessageBoxes()[0].text.find("BIB02: no locate table"), std::string::npos);
    auto finds = SentOf<C1011Record>("C1011");
    // Three bases but two searches: BIB02 failed while its query was being made, so no find was
    // sent for it. The same two appear as sets in the find form.
    ASSERT_EQ(finds.size(), 2u);
    EXPECT_EQ(finds[0]->databaseCode, "BIB01");
    EXPECT_EQ(finds[1]->databaseCode, "BIB03");
    EXPECT_EQ(finds[0]->queryScript, "L");
    EXPECT_EQ(finds[1]->queryText, "WRD=(atlas) in BIB03");
    ASSERT_NE(pages_->FindForm(), nullptr);
    EXPECT_EQ(pages_->FindForm()->Sets().size(), 2u);
    EXPECT_EQ(pages_->FindForm()->History().Texts().back(), "WRD=(atlas) in BIB03");
}

// Three lines, two dialogs: the remote item list fails with status 12, so its message stands in
// place of a dialog. A dialog handler is registered for the first and third line and a message box
// answer for the second.
TEST_F(SearchFullTest, ItemAndScanJobLinesOpenTheirDialogsAndAFailedItemListIsNotShown) {
    Reply<vorla::requests::C0151Record>("", [](vorla::requests::C0151Record& r) { r.value = "N"; });
    Answer<vorla::requests::C1022Record>("", [](const vorla::requests::C1022Record& asked,
                                                vorla::requests::C1022Record& r) {
        // The items are asked for the shown record, 100, and not for the 4711 in the line. The
        // dialog title confirms it, with the number padded to nine digits.
        EXPECT_EQ(asked.documentNumber, 100);
        r.groupLines = Entries({"GROUP"});
        r.entryCount = 1;
        r.total = 1;
        r.page = Entries({"001L0010100L01C01Item", "001L0011100L01C01Copy"});
    });
    Status("C1027", "", 12, "remote library down");
    Answer<vorla::requests::C1023Record>("GET", [](const vorla::requests::C1023Record& asked,
                                                   vorla::requests::C1023Record& r) {
        // Both numbers come from the kScj line: 77 from its nine digits and 12 from the four after
        // them.
        EXPECT_EQ(asked.documentNumber, 77);
        EXPECT_EQ(asked.scanJobNumber, 12);
        r.resultText = "Job 12 is waiting";
    });
    SearchFull& view = Build();
    Show({kSubLib, kRemote, kScj});
    std::vector<std::string> titles;
    const auto close = [&](win::Dialog& d) {
        titles.push_back(d.Text());
        d.EndDialog(cmd::Cancel);
    };
    script_->OnDialog(close);
    Select(0);
    view.OnLineDblClk();
    script_->AnswerMessageBox(1);
    Select(1);
    view.OnItems();
    script_->OnDialog(close);
    Select(2);
    view.OnLineDblClk();
    EXPECT_EQ(script_->DialogsRun(), 2);
    ASSERT_EQ(titles.size(), 2u);
    EXPECT_EQ(titles[0], "Items of record 000000100 in MAIN");
    ASSERT_EQ(script_->MessageBoxes().size(), 1u);
    EXPECT_NE(script_->MessageBoxes()[0].text.find("remote library down"), std::string::npos);
    EXPECT_EQ(SentOf<vorla::requests::C1023Record>("C1023", "GET").size(), 1u);
}

// The built request and the text shown to the user are two different strings. This checks that the
// built one reaches the server and the readable one stays in queryText, and that a runner
// returning 0 leads to a message and no search.
TEST_F(SearchFullTest, LocateInAnSbnBaseSendsTheBuiltSbnRequestAndABuildThatFailsIsReported) {
    std::ofstream(tab_ / "library.ini", std::ios::binary | std::ios::app)
        << vorla::test::LibraryLine("Union catalogue", "SBN01", server.ServerText()) << "\n";
    router->LoadLibraryTable();
    std::ofstream(tab_ / "locate.dat", std::ios::binary)
        << DatabaseListFile::FormatRow({"Union catalogue", "SBNCAT", "SBN01", "3"}) << "\r\n";
    ASSERT_NE(WriteCommonGuiSysSetting("SearchLocate", "SelectedBase", "SBNCAT"), 0);
    // The runner reads this flag by reference at each call, so switching it later makes the second
    // Locate fail without installing new runners.
    bool build = true;
    SbnLocateRunners runners;
    runners.build = [&](const std::string& text, std::string& request, std::string& display) {
        if (!build)
            return 0;
        request = "<find>" + text + "</find>";
        display = text;
        return 1;
    };
    SetSbnLocateRunners(runners);
    Answer<C1016Record>("", [](const C1016Record&, C1016Record& r) {
        r.queryScript = "";
        r.locateQuery = "WRD=(atlas)";
    });
    SearchFull& view = Build();
    Show({kField});
    script_->OnDialog([](win::Dialog& d) { d.SendCommand(cmd::Ok, 0, nullptr); });
    view.OnLocate();
    auto finds = SentOf<C1011Record>("C1011");
    ASSERT_EQ(finds.size(), 1u);
    EXPECT_EQ(finds[0]->databaseCode, "SBNCAT");
    EXPECT_EQ(finds[0]->queryText, "WRD=(atlas)");
    bool sent = false;
    // The decoded record gives just the plain query text, so the raw request texts are searched
    // for the built form.
    for (const auto& r : server.Requests())
        sent = sent || (r.serviceCode == "C1011" && r.request.find("<find>WRD=(atlas)</find>") != std::string::npos);
    EXPECT_TRUE(sent);

    build = false;
    script_->OnDialog([](win::Dialog& d) { d.SendCommand(cmd::Ok, 0, nullptr); });
    script_->AnswerMessageBox(1);
    view.OnLocate();
    EXPECT_EQ(SentOf<C1011Record>("C1011").size(), 1u);
    ASSERT_EQ(script_->MessageBoxes().size(), 1u);
    EXPECT_NE(script_->MessageBoxes()[0].text.find("No request could be made"), std::string::npos);
    // The runner refers to local variables of this test and must not stay installed after it.
    SetSbnLocateRunners({});
}

// Walks through 101, 100, 101 and 102. At each end the button that would lead further is disabled,
// and the default moves to the other one, so that Enter does not land on a disabled button.
TEST_F(SearchFullTest, PrevAndNextMoveTheBriefSelectionAndTheDefaultButtonAtTheEnds) {
    SearchFull& view = Build();
    Show({kField}, 1, 3, 101);
    EXPECT_TRUE(On(SearchFull::kPrev));
    EXPECT_TRUE(On(SearchFull::kNext));
    EXPECT_EQ(view.ItemText(SearchFull::kDocs), "2 of 3");
    view.OnPrev();
    EXPECT_EQ(view.Document(), 100);
    EXPECT_FALSE(On(SearchFull::kPrev));
    EXPECT_TRUE(view.IsDefaultButton(SearchFull::kNext));
    view.OnNext();
    view.OnNext();
    EXPECT_EQ(view.Document(), 102);
    EXPECT_FALSE(On(SearchFull::kNext));
    EXPECT_TRUE(view.IsDefaultButton(SearchFull::kPrev));
    EXPECT_FALSE(view.IsDefaultButton(SearchFull::kNext));
    view.OnNext();  // disabled: nothing moves
    EXPECT_EQ(view.Document(), 102);
}

// Saves the form as an image in each direction for viewing. The checks are that mirroring and
// saving succeed; the pixels are not compared.
TEST_F(SearchFullTest, SnapshotsInBothReadingDirections) {
    for (const char* name : {"font.ini", "spacer.ini"}) {
        fs::copy_file(fs::path(VORLA_TEST_RESOURCES_DIR) / "vorlacom" / "tab" / name, tab_ / name,
                      fs::copy_options::overwrite_existing);
    }
    // Built after the two ini files are copied, so that it can read them, and kept as a member so
    // that it lives until TearDown has cleared the global pointer.
    fonts_ = std::make_unique<FontTable>(0);
    SetFontTable(fonts_.get());
    SetProgramKind(kProgramCataloguing);
    SearchFull& view = Build();
    Show({kField, "Author: Mercator, Gerardus", kAccWith, kSubLib, kGlobal}, 1, 3, 101);
    Select(2);
    // If the variable is set, the images go to that folder and remain after the run; otherwise
    // they go to the fixture's own directory.
    const char* out = std::getenv("VORLA_SEARCH_SNAPSHOTS");
    const fs::path folder = out != nullptr ? fs::path(out) : dir.path();
    EXPECT_TRUE(win::SaveWindowImage(view, (folder / "full-ltr.png").string()));
    EXPECT_TRUE(view.MirrorForm('R'));
    EXPECT_TRUE(win::SaveWindowImage(view, (folder / "full-rtl.png").string()));
}

}  // namespace
