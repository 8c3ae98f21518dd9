// The find and browse forms in the search tab's page set, through the real router
// against the stand-in server: the forms are made once in the work area's splitter,
// searches send what the screens hold and list the sets that come back, the browse
// list pages within its window, and the settings kept at close are written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/ClientSettings.h"
#include "core/LanguageList.h"
#include "core/TextTable.h"
#include "forms/AListBox.h"
#include "forms/AUnicodeEdit.h"
#include "forms/BubbleMsg.h"
#include "forms/ColumnSets.h"
#include "platform/win/Application.h"
#include "platform/win/Controls.h"
#include "platform/win/ScriptedRunner.h"
#include "requests/BrowseServices.h"
#include "requests/FindServices.h"
#include "requests/SessionServices.h"
#include "search/CorrectHeadingDlg.h"
#include "search/RequestHistoryPopup.h"
#include "search/SearchBrowse.h"
#include "search/SearchFind.h"
#include "search/SearchSeams.h"
#include "search/SearchTreePageSet.h"
#include "shell/Splitters.h"
#include "support/StandInServiceFixture.h"

using vorla::requests::C0104Record;
using vorla::requests::C1010Record;
using vorla::requests::C1011Record;
using vorla::requests::C1020Record;
using vorla::requests::ResultSetInfo;
using vorla::test::Entries;
namespace win = vorla::win;

namespace {

// Builds one fixed-width line of the base table: name in 27 characters, code in 21, library in 6,
// so the kind starts at offset 54. resize pads short values and also cuts long ones, which keeps
// the later columns in place.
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

// Lays out a heading as kind (5 characters), flags (5), a nine-digit number, nine zeros and the
// text. Heading("IND", "Y  N ", 5) gives "IND  Y  N 000000005000000000 heading 5". The flags must
// be written with their blanks, because each position has its own meaning.
std::string Heading(const char* kind, const char* flags, long number) {
    char text[64];
    std::snprintf(text, sizeof text, "%-5s%-5s%09ld000000000 heading %ld", kind, flags, number, number);
    return text;
}

// A one-column list line showing `text` and carrying the heading data as its trailer.
std::string ColumnLine(const std::string& text, const std::string& data) {
    // The four-digit length covers the shown text but not the data, which is how the data becomes
    // a trailer: "Rome" gives 4 + 13, written as "0017", whatever is appended after it.
    char length[8];
    std::snprintf(length, sizeof length, "%04zu", text.size() + 13);
    return std::string("001L") + length + "100L01C01" + text + data;
}

// Shared by the find tests and, through a derived class, the browse tests. A test writes its
// settings files first, then calls Build, then opens a form with Find or Browse. Forms are reached
// through pages_, server requests are read back with SentOf, and the sets handed to the brief page
// collect in shown_.
class SearchFormsTest : public vorla::test::StandInServiceFixture {
  protected:
    void SetUp() override {
        StandInServiceFixture::SetUp();
        win::EnsureApplication();
        const auto tab = CopyTables(VORLA_TEST_RESOURCES_DIR, "ENG L English\n");
        // The external database's gateway is served by the stand-in too.
        std::ofstream(tab / "library.ini", std::ios::binary | std::ios::app)
            << vorla::test::LibraryLine("Remote catalogues", "EXT01", server.ServerText()) << "\n";
        // Read again because the line for EXT01 has only just been appended. The stream above is a
        // temporary, closed at the end of its statement, so the line is on disk by now.
        router->LoadLibraryTable();
        // Tests choose bases by position in this table: 0 is BIB01, 1 is AUT01 with kind "2", 2 is
        // ART01 and 3 is the external Z3950. Changing the order changes what SelectBase picks.
        std::ofstream(tab / "SearBase.dat", std::ios::binary)
            << Row("Main catalogue", "BIB01", "LIB01", "0") << Row("Authorities", "AUT01", "LIB01", "2")
            << Row("Articles", "ART01", "LIB01", "0") << Row("Remote", "Z3950", "EXT01", "0");
        languages_ = std::make_unique<LanguageList>();
        languages_->Load();
        // Only a raw pointer is registered here and for the text table below; the fixture keeps
        // the ownership and withdraws both pointers in TearDown.
        SetLanguageList(languages_.get());
        table_ = std::make_unique<vorla::TextTable>("eng");
        vorla::SetTextTable(table_.get());
        // Takes the place of the brief page: instead of being displayed, each set is noted with a
        // flag that tells a set made from headings from a search result.
        SearchTreePageSet::SetBriefSetRecorder([this](const ResultSetInfo& set, bool headings) {
            shown_.push_back({set, headings});
        });
        SearchTreePageSet::SetFrameHooks({[] { return 1; }, [](int, int) {}, [] {}});
        // Search codes for every base; the fixed screen's list is empty (one "WRD" field).
        Answer<C0104Record>("TEXT", [](const C0104Record& asked, C0104Record& r) {
            if (asked.tableName == "SEARCH-FIND-CODES" || asked.tableName == "SEARCH-BROWSE-CODES") {
                // Three strings make one entry, so six strings are two codes. TIT comes first and
                // is therefore the code a form falls back to when it has nothing better stored.
                r.entryCount = 2;
                r.entryData = Entries({"TIT", "Title", "TIT", "AUT", "Author", "AUT"}, false);
            } else {
                r.entryCount = 0;
                r.entryData.clear();
            }
        });
        // Each search gets the next set number, and records_ is read when the answer is made, so a
        // test can change the size of the next set halfway through.
        Answer<C1011Record>("", [this](const C1011Record&, C1011Record& r) {
            ++setNumber_;
            r.databaseCode = "BIB01";
            r.description = "set " + std::to_string(setNumber_);
            r.documentCount = records_;
            r.listedCount = records_;
            r.setNumber = setNumber_;
        });
    }
    // The forms go before the window that holds them. The recorder captures this and the runners
    // may capture a test's locals, so all of them are cleared while those objects still exist.
    void TearDown() override {
        pages_.reset();
        frame_.Destroy();
        SetSbnRunners({});
        SetHeadingCorrectionRunners({});
        SearchTreePageSet::SetBriefSetRecorder(nullptr);
        SearchTreePageSet::SetFrameHooks({});
        vorla::SetTextTable(nullptr);
        SetLanguageList(nullptr);
        StandInServiceFixture::TearDown();
    }
    // Replaces the whole file of that place, so two sections for the same place have to be written
    // in one call. The forms must not have been built yet if they are to start from these values.
    void WriteSetting(int place, const std::string& text) {
        std::filesystem::create_directories(std::filesystem::path(SettingsFilePath(place)).parent_path());
        std::ofstream(SettingsFilePath(place), std::ios::binary | std::ios::trunc) << text;
    }
    std::string ReadSetting(int place) {
        // A file that does not exist reads as an empty string, so a test that searches for a key
        // fails on its expectation rather than on the opening.
        std::ifstream in(SettingsFilePath(place), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Not part of SetUp, so that settings can be written beforehand. An ASSERT that fails in here
    // leaves only this function, and the calling test goes on.
    void Build() {
        ASSERT_TRUE(frame_.Create("generic", "", win::style::Overlapped | win::style::Visible,
                                  {0, 0, 960, 720}, nullptr, 0));
        ASSERT_TRUE(splitter_.CreateStatic(frame_, 2, 1, 12, {0, 0, 940, 700}));
        pages_ = std::make_unique<SearchTreePageSet>();
        pages_->SetSplitter(&splitter_);
    }
    // The form is made the first time its page is shown, and later calls return the same object.
    // The reference is valid until pages_ is reset.
    SearchFind& Find() {
        pages_->ShowFind(SearchTreePageSet::kFindPage);
        return *pages_->FindForm();
    }
    SearchBrowse& Browse() {
        pages_->ShowBrowse(SearchTreePageSet::kBrowsePage);
        return *pages_->BrowseForm();
    }

    std::unique_ptr<LanguageList> languages_;
    std::unique_ptr<vorla::TextTable> table_;
    win::ScopedModalScript script_;
    std::vector<std::pair<ResultSetInfo, bool>> shown_;
    win::Window frame_;
    MultiViewSplitter splitter_;
    std::unique_ptr<SearchTreePageSet> pages_;
    long setNumber_ = 0;
    long records_ = 5;
};

TEST_F(SearchFormsTest, OneFindFormForTwoChoicesAndASetSavedBeforeItWasOpened) {
    Build();
    ResultSetInfo saved;
    saved.libraryCode = "LIB01";
    saved.databaseCode = "BIB01";
    saved.description = "saved from browse";
    saved.documentCount = 3;
    saved.setNumber = 41;
    // The find form did not exist: it is made, and the set is listed, not shown.
    pages_->AddSetsToFind({saved}, false);
    // Adding a set is enough to create the form. The false passed along means list it only, which
    // is why shown_ stays empty.
    ASSERT_NE(pages_->FindForm(), nullptr);
    SearchFind* first = pages_->FindForm();
    ASSERT_EQ(first->Sets().size(), 1u);
    EXPECT_EQ(first->Sets()[0].description, "saved from browse");
    EXPECT_TRUE(shown_.empty());
    // Counted after the form exists: showing the page twice more must neither add a view to the
    // splitter nor replace the form.
    const int views = splitter_.ViewCount();
    pages_->ShowFind(1);
    pages_->ShowFind(1);
    EXPECT_EQ(pages_->FindForm(), first);
    EXPECT_EQ(splitter_.ViewCount(), views);
    pages_->AddRequestToHistory("from the full view");
    EXPECT_EQ(first->History().Texts().back(), "from the full view");
}

TEST_F(SearchFormsTest, ScreensFollowFindTypesAndSelTab) {
    struct Case {
        const char* types;
        const char* selTab;
        int simple, ccl, fixed, selected;
    };
    // A screen's number is its tab position, and -3 means it has no tab. "F,S,C" gives fixed 0,
    // simple 1, ccl 2, and a SelTab of C selects 2. With "C" and a SelTab of S the wanted screen
    // is missing, so the first tab, 0, is selected.
    const Case cases[] = {
        {"S", "S", 0, -3, -3, 0},   {"C", "S", -3, 0, -3, 0},
        {"F,S,C", "C", 1, 2, 0, 2}, {"S,S", "S", 0, 1, 2, 0},  // a kind twice: all three
        {"S,X", "F", 0, 1, 2, 2},                              // an unknown kind: all three
    };
    for (const Case& c : cases) {
        const FindScreens s = ReadFindScreens(c.types, c.selTab);
        EXPECT_EQ(s.simple, c.simple) << c.types;
        EXPECT_EQ(s.ccl, c.ccl) << c.types;
        EXPECT_EQ(s.fixed, c.fixed) << c.types;
        EXPECT_EQ(s.selected, c.selected) << c.types;
    }
    // The same "C" with "S" case, now through the files: the list of screens is read from place 2
    // and the last chosen tab from place 6. One tab is left even though SelTab names another
    // screen.
    WriteSetting(2, "[SearchFind]\nFindTypes=C\n");
    WriteSetting(6, "[SearchFind]\nSelTab=S\n");
    Build();
    SearchFind& find = Find();
    EXPECT_EQ(find.Screens().ccl, 0);
    EXPECT_EQ(find.Screens().simple, -3);
    EXPECT_EQ(find.ScreenTabs()->GetItemCount(), 1);
}

TEST_F(SearchFormsTest, ASimpleSearchWithAnEmptyFirstLineSendsTheSecondAsFirst) {
    WriteSetting(2, "[SearchFind]\nAutoShow=100\n");
    Build();
    SearchFind& find = Find();
    EXPECT_FALSE(find.IsEnabledControl(win::cmd::Ok));
    find.SetTextOf(SearchFind::kLineEdits[1], SearchFind::kLineUEdits[1], "rome");
    find.SelectBase(SearchFind::kBase, 0);
    find.SetTextOf(SearchFind::kLineEdits[1], SearchFind::kLineUEdits[1], "rome");
    find.SwitchToScreen(find.Screens().simple);
    ASSERT_TRUE(find.IsEnabledControl(win::cmd::Ok));
    find.RunSearch();
    auto sent = SentOf<C1011Record>("C1011");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->queryText.substr(0, 1), "(");
    // Only one line holds text, so no operator may appear. The empty first line must not leave an
    // "AND" with nothing in front of it.
    EXPECT_EQ(sent[0]->queryText.find("AND"), std::string::npos) << sent[0]->queryText;
    EXPECT_NE(sent[0]->queryText.find("(rome)"), std::string::npos) << sent[0]->queryText;
    ASSERT_EQ(find.Sets().size(), 1u);
    // AutoShow 100: a set of 5 records is shown at once.
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_EQ(shown_[0].first.setNumber, 1);
    // The history keeps what was typed, not the query built from it.
    EXPECT_EQ(find.History().Texts().back(), "rome");
    // Running the search has already written the simple screen's settings; it does not wait for
    // the form to close.
    EXPECT_NE(ReadSetting(6).find("[SearchFindSimple]"), std::string::npos);

    // A set with a listed number from the same library replaces its line.
    ResultSetInfo again = find.Sets()[0];
    again.description = "again";
    find.AddSets({again}, false);
    // Sets are told apart by library and set number together, so a matching pair updates the line
    // in place, and only a change in one of the two adds a line.
    ASSERT_EQ(find.Sets().size(), 1u);
    EXPECT_EQ(find.Sets()[0].description, "again");
    // The same number from another server is another set.
    again.libraryCode = "LIB02";
    find.AddSets({again}, false);
    EXPECT_EQ(find.Sets().size(), 2u);

    // A set of 0 records is never shown and disables Show.
    records_ = 0;
    find.RunSearch();
    EXPECT_EQ(shown_.size(), 1u);
    EXPECT_FALSE(find.IsEnabledControl(SearchFind::kShow));
    EXPECT_TRUE(find.IsEnabledControl(SearchFind::kDelete));
    // Delete asks first; No keeps the line, Yes drops it (on the list only: nothing is sent).
    const std::size_t requests = server.Requests().size();
    script_->AnswerMessageBox(win::cmd::No);
    find.DeleteSelected();
    // The three lines are set 1 of LIB01, set 1 of LIB02 and the empty set 2, which the search
    // left selected. Yes therefore removes the empty one, and the selection falls back to a set
    // with records.
    EXPECT_EQ(find.Sets().size(), 3u);
    script_->AnswerMessageBox(win::cmd::Yes);
    find.DeleteSelected();
    EXPECT_EQ(find.Sets().size(), 2u);
    EXPECT_EQ(server.Requests().size(), requests);
    // The last line is selected again: one set with records.
    EXPECT_TRUE(find.IsEnabledControl(SearchFind::kShow));

    // An external set: Show stays, Save and the refine box go.
    ResultSetInfo external = find.Sets()[0];
    external.libraryCode = "EXT01";
    external.setNumber = 99;
    find.AddSets({external}, false);
    EXPECT_TRUE(find.IsEnabledControl(SearchFind::kShow));
    EXPECT_FALSE(find.IsEnabledControl(SearchFind::kSave));
    EXPECT_FALSE(find.IsEnabledControl(SearchFind::kRefineCode));
    // Two sets selected: only combine and delete.
    find.SelectSets({0, 1});
    EXPECT_TRUE(find.IsEnabledControl(SearchFind::kCrossSet));
    EXPECT_FALSE(find.IsEnabledControl(SearchFind::kShow));

    // Refine narrows one set of records with a further text.
    find.SelectSets({0});
    find.SetTextOf(SearchFind::kRefineEdit, SearchFind::kRefineUEdit, "vatican");
    find.SelectSets({0});
    ASSERT_TRUE(find.IsEnabledControl(SearchFind::kRefine));
    find.RunRefine();
    auto refined = SentOf<C1011Record>("C1011");
    ASSERT_FALSE(refined.empty());
    // The query names the server's set number, 1, and not the line position, which is 0.
    EXPECT_NE(refined.back()->queryText.find("SET = 1 AND"), std::string::npos) << refined.back()->queryText;
    EXPECT_NE(refined.back()->queryText.find("vatican"), std::string::npos);
    EXPECT_EQ(find.History().Texts().back(), "vatican");
}

// Clear starts the staff member again at the top of the screen (standard edits);
// a refine that leaves the button disabled hands the focus on in tab order.
TEST_F(SearchFormsTest, ClearAndRefineLeaveTheFocusWhereTheNextKeyIsTyped) {
    // Text lines have two control ids, and SetTextOf and TextOf take both. With this setting the
    // first id of the pair is the edit in use, so the focus is checked on kLineEdits.
    WriteSetting(2, "[Main]\nCombinedCharSupported=Y\n");
    Build();
    SearchFind& find = Find();
    find.SelectBase(SearchFind::kBase, 0);
    find.SwitchToScreen(find.Screens().simple);
    find.SetTextOf(SearchFind::kLineEdits[0], SearchFind::kLineUEdits[0], "rome");
    find.SetTextOf(SearchFind::kLineEdits[2], SearchFind::kLineUEdits[2], "pope");
    // The focus is first put on the third line, so that finding it on the first line afterwards
    // can only be the work of Clear.
    find.Child(SearchFind::kLineEdits[2])->SetFocus();
    // Sent as the command message a real click produces, so the form's own message handling is
    // tested along with the clearing.
    find.Send(win::msg::Command, win::MakeWParam(SearchFind::kClear, win::notify::Clicked), 0);
    EXPECT_EQ(find.TextOf(SearchFind::kLineEdits[2], SearchFind::kLineUEdits[2]), "");
    EXPECT_TRUE(find.Child(SearchFind::kLineEdits[0])->HasFocus());

    find.SetTextOf(SearchFind::kLineEdits[0], SearchFind::kLineUEdits[0], "rome");
    find.RunSearch();
    find.SetTextOf(SearchFind::kRefineEdit, SearchFind::kRefineUEdit, "vatican");
    find.SelectSets({0});
    ASSERT_TRUE(find.IsEnabledControl(SearchFind::kRefine));
    // The button must own the focus when it is disabled. Win32 doesn't move the focus off a
    // control that gets disabled, so the form has to do so itself, or the next key would go
    // nowhere.
    find.Child(SearchFind::kRefine)->SetFocus();
    records_ = 0;  // the refined set is empty: Refine goes off
    find.RunRefine();
    ASSERT_FALSE(find.IsEnabledControl(SearchFind::kRefine));
    win::Window* focus = win::Window::Focus();
    ASSERT_NE(focus, nullptr);
    // RefineClear went off with it; the cross box's first radio is the next tab stop.
    EXPECT_EQ(focus->Id(), 6668);
}

// A field error's bubble stays only until the next server call of the form: combining
// two sets hides it before it asks; a refusal that sends nothing leaves it.
TEST_F(SearchFormsTest, CombiningSetsHidesTheBubbleOfAnEarlierFieldError) {
    Build();
    SearchFind& find = Find();
    find.SwitchToScreen(find.Screens().simple);
    find.SetTextOf(SearchFind::kLineEdits[0], SearchFind::kLineUEdits[0], "rome");
    find.RunSearch();
    find.RunSearch();
    ASSERT_EQ(find.Sets().size(), 2u);
    find.SelectSets({0, 1});
    ASSERT_TRUE(find.IsEnabledControl(SearchFind::kCrossSet));
    // Ties the first line to position 77, the position a server error would name. GoPosition(77,
    // ...) below can then find the control and open the bubble there.
    find.SetControlPosition(SearchFind::kLineUEdits[0], 77);
    // The ASSERT macros return from the enclosing function and need it to return nothing, hence a
    // lambda without a result. A failure in it ends the lambda, not the test.
    const auto showBubble = [&find] {
        find.GoPosition(77, "not a word of the index");
        ASSERT_NE(find.Bubble(), nullptr);
        ASSERT_TRUE(find.Bubble()->IsVisible());
    };
    showBubble();
    const std::size_t before = server.Requests().size();
    find.CrossSelected();
    // Exactly one request for the combination, whose answer becomes the third set in the list.
    EXPECT_EQ(server.Requests().size(), before + 1);
    EXPECT_EQ(find.Sets().size(), 3u);
    EXPECT_FALSE(find.Bubble()->IsVisible());
}

// No AutoShow setting is written here, so a found set of 5 records is listed and stays unshown
// until ShowSelected is called.
TEST_F(SearchFormsTest, AutoShowZeroNeverShowsAndAnOverLongQuerySendsNothing) {
    Build();
    SearchFind& find = Find();
    find.SwitchToScreen(find.Screens().simple);
    find.SetTextOf(SearchFind::kLineEdits[0], SearchFind::kLineUEdits[0], "x");
    find.SwitchToScreen(find.Screens().simple);
    find.RunSearch();
    EXPECT_EQ(find.Sets().size(), 1u);
    EXPECT_TRUE(shown_.empty());
    // Three full lines do not fit the 500-character query: refused unsent, the refusal shown.
    const std::size_t before = server.Requests().size();
    for (std::size_t i = 0; i < 3; ++i) {
        find.SetTextOf(SearchFind::kLineEdits[i], SearchFind::kLineUEdits[i], std::string(300, 'a'));
    }
    // Message box answers are queued before the call, because the box opens and closes inside
    // RunSearch.
    script_->AnswerMessageBox(win::cmd::Ok);
    find.RunSearch();
    EXPECT_EQ(server.Requests().size(), before);
    EXPECT_EQ(script_->MessageBoxes().size(), 1u);
    // The refused search leaves no trace in the list: the one set is from the first search.
    EXPECT_EQ(find.Sets().size(), 1u);
    // Show hands the selected set to the brief page.
    find.SelectSets({0});
    find.ShowSelected();
    EXPECT_EQ(shown_.size(), 1u);
}

TEST_F(SearchFormsTest, ACclSearchOverThreeBasesWithOneFailing) {
    WriteSetting(6, "[SearchFindCCL]\nBases=BIB01,AUT01,ART01\n");
    WriteSetting(2, "[SearchFind]\nFindTypes=C\nAutoShow=100\n");
    Build();
    SearchFind& find = Find();
    // Takes out the answer that SetUp installed for searches before the one below is put in, since
    // this test needs an answer that depends on the base asked for.
    server.SetReplyMaker("C1011", "", nullptr);
    Answer<C1011Record>("", [this](const C1011Record& asked, C1011Record& r) {
        // The middle base of the three fails, so that the search has to carry on past an error to
        // reach ART01.
        if (asked.databaseCode == "AUT01") {
            r.header.returnStatus = 12;
            r.header.errorText = "no index";
            return;
        }
        ++setNumber_;
        r.databaseCode = asked.databaseCode;
        r.documentCount = 4;
        r.listedCount = 4;
        r.setNumber = setNumber_;
    });
    find.SetTextOf(SearchFind::kCclEdit, SearchFind::kCclUEdit, "WRD=rome");
    // With FindTypes=C the command language screen is the only tab, so its position is 0.
    find.SwitchToScreen(0);
    ASSERT_TRUE(find.IsEnabledControl(win::cmd::Ok));
    script_->AnswerMessageBox(win::cmd::Ok);
    find.RunSearch();
    // One request per base, the failing one included. The errors are gathered into a single
    // message box, each with its base code in front.
    EXPECT_EQ(SentOf<C1011Record>("C1011").size(), 3u);
    ASSERT_EQ(script_->MessageBoxes().size(), 1u);
    EXPECT_NE(script_->MessageBoxes()[0].text.find("AUT01: no index"), std::string::npos)
        << script_->MessageBoxes()[0].text;
    EXPECT_EQ(find.Sets().size(), 2u);
    EXPECT_TRUE(shown_.empty());  // two sets: none shown
    // The failed base stays in the stored selection; an error does not remove it.
    EXPECT_NE(ReadSetting(6).find("Bases=BIB01,AUT01,ART01"), std::string::npos);
}

TEST_F(SearchFormsTest, FixedFieldsWithoutCodesSearchAnywhere) {
    WriteSetting(2, "[SearchFind]\nFindTypes=F\n");
    Build();
    SearchFind& find = Find();
    // An empty code list from the server still yields one field with the code "WRD", which the
    // query below then uses.
    ASSERT_EQ(find.FixedCodes(), (std::vector<std::string>{"WRD"}));
    find.SetTextOf(SearchFind::kFixEdits[0], SearchFind::kFixUEdits[0], "rome");
    find.SwitchToScreen(0);
    find.RunSearch();
    auto sent = SentOf<C1011Record>("C1011");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->queryText, "(WRD = (rome))");
    // Here the history takes the finished query, unlike the simple screen, where it takes the
    // typed text.
    EXPECT_EQ(find.History().Texts().back(), "(WRD = (rome))");
}

TEST_F(SearchFormsTest, AKindTwoBaseShowsAdvButtonAndTheSettingsAreWrittenAtClose) {
    WriteSetting(2, "[SearchFind]\nFindAccurate=Y\n");
    std::vector<std::string> cleared;
    SbnRunners runners;
    // Plays the part of a dialog the user accepted: 1 is the accepting result, and the two strings
    // are what it hands back. The display text is the one expected in queryText further down.
    runners.authority = [](win::Window*, const std::string&, std::string& request, std::string& display) {
        request = "<sbn/>";
        display = "authority request";
        return 1;
    };
    runners.clearAuthority = [&cleared](const std::string& library) { cleared.push_back("2 " + library); };
    SetSbnRunners(runners);
    Build();
    SearchFind& find = Find();
    find.SelectBase(SearchFind::kBase, 1);
    EXPECT_TRUE(find.AdvancedMode());
    EXPECT_TRUE(find.IsEnabledControl(SearchFind::kAdvButton));
    find.SetTextOf(SearchFind::kLineEdits[0], SearchFind::kLineUEdits[0], "x");
    find.SwitchToScreen(find.Screens().simple);
    // The first line holds text, which would normally enable OK. In advanced mode the search goes
    // through RunAdvanced instead, so both OK and the code boxes stay off.
    EXPECT_FALSE(find.IsEnabledControl(win::cmd::Ok));
    EXPECT_FALSE(find.IsEnabledControl(SearchFind::kLineCodes[0]));
    find.RunAdvanced();
    auto sent = SentOf<C1011Record>("C1011");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->queryText, "authority request");
    EXPECT_EQ(find.Sets().size(), 1u);
    find.SetOn(SearchFind::kCclAccurate, true);
    find.SelectBase(SearchFind::kBase, 0);
    EXPECT_FALSE(find.AdvancedMode());
    // The settings are read back only after this call. The check box was set on the command
    // language screen alone, and the two screens keep separate values: Y there and N for the
    // simple one.
    find.SaveAtClose();
    const std::string gui = ReadSetting(6);
    EXPECT_NE(gui.find("SelTab=S"), std::string::npos) << gui;
    EXPECT_NE(gui.find("FindCCLAccurate=Y"), std::string::npos) << gui;
    EXPECT_NE(gui.find("FindSimpleAccurate=N"), std::string::npos) << gui;
    // By now the runner has been called exactly once, for LIB01, the library of the AUT01 base.
    EXPECT_EQ(cleared, (std::vector<std::string>{"2 LIB01"}));
}

TEST_F(SearchFormsTest, TheHistoryPopUpPutsTheChosenTextIntoItsLine) {
    Build();
    SearchFind& find = Find();
    find.AddToHistory("older");
    find.AddToHistory("newest");
    find.OpenHistory(SearchFind::kLineHistory[2]);
    RequestHistoryPopup* popup = find.HistoryPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Texts().front(), "newest");
    // A second button closes the first pop-up and opens its own.
    find.OpenHistory(SearchFind::kLineHistory[1]);
    // Fetched again because the earlier pointer belongs to the pop-up that has just been closed.
    popup = find.HistoryPopup();
    ASSERT_NE(popup, nullptr);
    popup->List().SetCurSel(1);
    popup->SendCommand(win::cmd::Ok, 0, nullptr);
    // Delivers whatever messages are still waiting before the lines are read. The text must land
    // in the second line, whose button opened the surviving pop-up, and not in the third.
    win::PumpWaitingMessages();
    EXPECT_EQ(find.TextOf(SearchFind::kLineEdits[1], SearchFind::kLineUEdits[1]), "older");
    EXPECT_EQ(find.TextOf(SearchFind::kLineEdits[2], SearchFind::kLineUEdits[2]), "");
}

// --- Browse --------------------------------------------------------------------------------

class SearchBrowseTest : public SearchFormsTest {
  protected:
    // Pages of 16 headings numbered from `first`; `more` keys on both sides.
    void AnswerPages(bool endlessMore) {
        // The flag is copied into the handler, which is still in use after this function has
        // returned. Calling it again with another value replaces the answer in the middle of a
        // test.
        Answer<C1020Record>("", [endlessMore](const C1020Record& asked, C1020Record& r) {
            long first = 100000;
            // A request without a key starts at 100000. A key holds nine digits with leading
            // zeros, so base 10 is named explicitly; automatic detection would read those zeros as
            // octal.
            if (!asked.positionKey.empty()) {
                first = std::strtol(asked.positionKey.c_str(), nullptr, 10);
                // A page before the key ends just short of it: key 100000 gives headings 99984 to
                // 99999.
                if (asked.headingsBefore > 1)
                    first -= 16;  // a page before
            }
            // The first entry is the format line and counts towards headingCount, so a full page
            // has 17 entries for 16 headings.
            std::vector<std::string> lines{ColumnLine("Heading", "")};
            if (!endlessMore) {
                for (long n = first; n < first + 16; ++n) {
                    lines.push_back(ColumnLine("Rome " + std::to_string(n), Heading("IND", "Y  X ", n)));
                }
            }
            r.headingCount = static_cast<long>(lines.size());
            r.headingList = vorla::test::Entries(lines);
            char key[32];
            // keyAfter names the first heading of the next page, so pages neither overlap nor
            // leave gaps: 100000 to 100015 is followed by 100016. keyBefore is this page's own
            // first heading, and the handler steps back from it.
            std::snprintf(key, sizeof key, "%09ld", first + 16);
            r.keyAfter = key;
            std::snprintf(key, sizeof key, "%09ld", first);
            // An empty key tells the form that there is nothing further in that direction.
            r.keyBefore = first > 0 ? key : "";
            r.indexCode = "TIT";
            r.startText = "rome";
        });
    }
};

TEST_F(SearchBrowseTest, PagingKeepsTheWindowAndAnEndlessMoreStops) {
    Build();
    AnswerPages(false);
    SearchBrowse& browse = Browse();
    EXPECT_FALSE(browse.IsEnabledControl(win::cmd::Ok));
    browse.SetRequest("rome");
    ASSERT_TRUE(browse.IsEnabledControl(win::cmd::Ok));
    browse.Browse();
    AListBox& list = browse.List();
    const int filled = list.LineCount();
    EXPECT_GE(filled, 16);
    EXPECT_LE(filled, kBrowseWindowLines);
    EXPECT_EQ(browse.History().Texts().back(), "rome");
    // Past the window either way: a page's lines (its format line counted) go at the other end.
    for (int i = 0; i < 140; ++i) browse.PageAfter();
    EXPECT_LE(list.LineCount(), kBrowseWindowLines);
    // A page is dropped whole, so the list may fall short of the window by up to a page, 17 lines
    // with the format line counted.
    EXPECT_GT(list.LineCount(), kBrowseWindowLines - 17);
    // The lines stay one run of headings, in order.
    auto number = [&list](int i) {
        return ParseBrowseLine(SkipLineFormat(list.LineAt(i)), false).headingNumber;
    };
    // The numbers rise by one, so last minus first must equal the line count less one: 16 lines
    // from 100000 to 100015 differ by 15. A lost or doubled page would break this.
    EXPECT_EQ(number(list.LineCount() - 1) - number(0), list.LineCount() - 1);
    // The list no longer starts at the first heading browsed, which proves that lines were dropped
    // at the front. After paging back the start lies below 100000 in turn.
    EXPECT_GT(number(0), 100000);
    for (int i = 0; i < 140; ++i) browse.PageBefore();
    EXPECT_LE(list.LineCount(), kBrowseWindowLines);
    EXPECT_GT(list.LineCount(), kBrowseWindowLines - 17);
    EXPECT_EQ(number(list.LineCount() - 1) - number(0), list.LineCount() - 1);
    EXPECT_LT(number(0), 100000);
    EXPECT_EQ(list.ListMode(), 1);

    // Keyword mode never pages backward.
    const std::size_t sent = server.Requests().size();
    browse.SetOn(SearchBrowse::kKeyword, true);
    browse.PageBefore();
    EXPECT_EQ(server.Requests().size(), sent);
    browse.SetOn(SearchBrowse::kKeyword, false);

    // A server that announces more but sends only the format line: the fill stops.
    AnswerPages(true);
    browse.Browse();
    EXPECT_EQ(list.LineCount(), 0);
    // The count was taken before the keyword check, which sent nothing, so this allows the browse
    // at most four requests.
    EXPECT_LT(server.Requests().size(), sent + 5);
}

TEST_F(SearchBrowseTest, ShowOf150HeadingsUsesTheFirst100AndSaveSetListsInFind) {
    Build();
    AnswerPages(false);
    SearchBrowse& browse = Browse();
    browse.SetRequest("rome");
    browse.Browse();
    // Ten more pages of 16 on top of a first fill of at least 16 give at least 176 lines, enough
    // for the 150 selected below.
    for (int i = 0; i < 10; ++i) browse.PageAfter();
    ASSERT_GE(browse.List().LineCount(), 150);
    std::vector<int> lines;
    for (int i = 0; i < 150; ++i) lines.push_back(i);
    browse.SelectLines(lines);
    ASSERT_TRUE(browse.IsEnabledControl(SearchBrowse::kShow));
    Reply<C1010Record>("CREATE-SET", [](C1010Record& r) { r.setNumber = 7; });
    // Answers the notice that comes up because more than 100 headings are selected. The set is
    // still made, from 100 of them.
    script_->AnswerMessageBox(win::cmd::Ok);
    browse.ShowSelected();
    ASSERT_EQ(script_->MessageBoxes().size(), 1u);
    auto create = SentOf<C1010Record>("C1010", "CREATE-SET");
    ASSERT_EQ(create.size(), 1u);
    EXPECT_EQ(create[0]->documentCount, 100);
    ASSERT_EQ(shown_.size(), 1u);

    // SaveSet before the find form was opened: the set is listed there.
    browse.SelectLines({0});
    // SaveSet opens a dialog of its own, which the script accepts as it stands.
    script_->OnDialog([](win::Dialog& d) { d.EndDialog(win::cmd::Ok); });
    browse.SaveSet();
    ASSERT_NE(pages_->FindForm(), nullptr);
    EXPECT_EQ(pages_->FindForm()->Sets().size(), 1u);
    // Still the one set from ShowSelected: saving lists the set in the find form but does not
    // display it.
    EXPECT_EQ(shown_.size(), 1u);
}

// Browsing from a heading puts its text into the request and shows it from its start.
TEST_F(SearchBrowseTest, ABrowseFromAHeadingShowsTheHeadingFromItsStart) {
    Build();
    AnswerPages(false);
    // Nothing is typed in this test. The request gets its text from the startText of the server's
    // answer, which is "rome".
    ASSERT_EQ(pages_->BrowseFromHeading("LIB01", "ART01", 2000), 1);
    SearchBrowse& browse = *pages_->BrowseForm();
    // Without the CombinedCharSupported setting the request is the AUnicodeEdit control, which can
    // tell where its caret is.
    auto* request = dynamic_cast<AUnicodeEdit*>(browse.Child(SearchBrowse::kRequestUEdit));
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(browse.Request(), "rome");
    EXPECT_EQ(request->Caret(), 0);
}

// Clear empties the request and the include text; with the standard edits the request
// takes the focus for the next heading.
TEST_F(SearchBrowseTest, ClearEmptiesBothTextsAndTheRequestTakesTheFocus) {
    WriteSetting(2, "[Main]\nCombinedCharSupported=Y\n");
    Build();
    SearchBrowse& browse = Browse();
    browse.SetRequest("rome");
    browse.Child(SearchBrowse::kIncludeEdit)->SetText("pope");
    browse.Child(SearchBrowse::kIncludeEdit)->SetFocus();
    browse.Send(win::msg::Command, win::MakeWParam(SearchBrowse::kClear, win::notify::Clicked), 0);
    EXPECT_EQ(browse.Request(), "");
    EXPECT_EQ(browse.Child(SearchBrowse::kIncludeEdit)->Text(), "");
    // OK depends on the request having text, so clearing it must also switch the button off.
    EXPECT_FALSE(browse.IsEnabledControl(win::cmd::Ok));
    EXPECT_TRUE(browse.Child(SearchBrowse::kRequestEdit)->HasFocus());
}

TEST_F(SearchBrowseTest, BrowseFromAHeadingAndRelinkOfAnNLine) {
    Build();
    AnswerPages(false);
    EXPECT_EQ(pages_->BrowseFromHeading("LIB01", "ART01", 2000), 1);
    SearchBrowse& browse = *pages_->BrowseForm();
    EXPECT_EQ(browse.Request(), "rome");
    auto seq = SentOf<C1020Record>("C1020");
    ASSERT_FALSE(seq.empty());
    // The heading number 2000 is sent as a nine-digit key with leading zeros, the same form the
    // server's own keys have.
    EXPECT_EQ(seq[0]->positionKey, "000002000");
    EXPECT_EQ(seq[0]->databaseCode, "ART01");
    // A base of another library is not browsed; the list is emptied.
    EXPECT_EQ(pages_->BrowseFromHeading("LIB09", "ART01", 2000), 0);
    EXPECT_EQ(browse.List().LineCount(), 0);

    // The list has just been emptied, so this line is number 0. Its fourth flag, N, is what keeps
    // Relink off; a later test has X in that place and finds it enabled.
    browse.List().AddLine(Heading("IND", "Y  N ", 5));
    browse.SelectLines({0});
    EXPECT_FALSE(browse.IsEnabledControl(SearchBrowse::kRelink));
    // Correct and CorrectDisplay stay off without the correction dialogs.
    EXPECT_FALSE(browse.IsEnabledControl(SearchBrowse::kCorrect));
}

TEST_F(SearchBrowseTest, StoredCodesAFailedExpandAndExternalHeadings) {
    // "AUT" is among the codes the server offers and "OLD" is not, so the two bases cover a stored
    // code that is kept and one that is replaced by the first code, TIT.
    WriteSetting(6, "[SearchBrowse]\nART01=AUT\nBIB01=OLD\n");
    Build();
    AnswerPages(false);
    SearchBrowse& browse = Browse();
    // The code kept for a base is chosen again; one no longer offered gives the first.
    browse.SelectBase(2);
    EXPECT_EQ(browse.SelectedCode(), "AUT");
    browse.SelectBase(0);
    EXPECT_EQ(browse.SelectedCode(), "TIT");
    browse.SetRequest("rome");
    browse.Browse();
    // Browsing stores the code that was really used, so the outdated BIB01=OLD is overwritten.
    EXPECT_NE(ReadSetting(6).find("BIB01=TIT"), std::string::npos);

    // References that cannot be fetched: the error, no dialog, the list as it was.
    browse.List().AddLine(Heading("IND", "YY X ", 77));
    const int lines = browse.List().LineCount();
    browse.SelectLines({lines - 1});
    ASSERT_TRUE(browse.IsEnabledControl(SearchBrowse::kExpand));
    Status("C1004", "", 12, "no references");
    script_->AnswerMessageBox(win::cmd::Ok);
    browse.ExpandSelected();
    EXPECT_EQ(script_->DialogsRun(), 0);
    EXPECT_EQ(script_->MessageBoxes().size(), 1u);
    EXPECT_EQ(browse.List().LineCount(), lines);

    // An external database: one heading at a time; a term without related records.
    browse.SelectBase(3);
    browse.List().FreeLines();
    // Lines from an external database have the kind and the flags but no heading number; the term
    // starts at offset 10 and has to be searched for as text.
    browse.List().AddLine("Z39  Y    rose garden");
    browse.List().AddLine("Z39  Y    rose hip");
    browse.SelectLines({0, 1});
    EXPECT_TRUE(browse.IsEnabledControl(SearchBrowse::kShow));
    EXPECT_FALSE(browse.IsEnabledControl(SearchBrowse::kSaveSet));
    script_->AnswerMessageBox(win::cmd::Ok);
    // Show is enabled for two lines but answers with a message and sends nothing, as the count of
    // one SFIND request at the end confirms.
    browse.ShowSelected();
    // MessageBoxes() collects over the whole test: one from the failed expand, one for two
    // selected headings, and next the one for the term without records.
    ASSERT_EQ(script_->MessageBoxes().size(), 2u);
    records_ = 0;
    browse.SelectLines({0});
    script_->AnswerMessageBox(win::cmd::Ok);
    browse.ShowSelected();
    ASSERT_EQ(script_->MessageBoxes().size(), 3u);
    EXPECT_NE(script_->MessageBoxes()[2].text.find("rose garden"), std::string::npos)
        << script_->MessageBoxes()[2].text;

    auto scan = SentOf<C1011Record>("C1011", "SFIND");
    ASSERT_EQ(scan.size(), 1u);
    EXPECT_NE(scan[0]->queryText.find("rose garden"), std::string::npos);
    EXPECT_TRUE(shown_.empty());
}

TEST_F(SearchBrowseTest, CorrectionsBrowseFromTheCorrectedText) {
    Build();
    AnswerPages(false);
    std::vector<long> asked;
    // The first runner corrects headings and the second their display form. Each gets the numbers
    // of the selected headings, fills in the new text and returns 1 for accepted.
    SetHeadingCorrectionRunners(
        {[&asked](win::Window*, const std::string&, const std::vector<long>& headings, std::string& text) {
             asked = headings;
             text = "Roma";
             return 1;
         },
         [](win::Window*, const std::string&, const std::vector<long>&, std::string& text) {
             text = "Roma ]x[ [1990] end";
             return 1;
         }});
    SearchBrowse& browse = Browse();
    browse.List().AddLine(Heading("ACC", "Y  Y ", 12));
    browse.List().AddLine(Heading("ACC", "Y  Y ", 13));
    browse.SelectLines({0, 1});
    ASSERT_TRUE(browse.IsEnabledControl(SearchBrowse::kCorrect));
    // The display form can be corrected for one heading at a time, so it is off for two lines and
    // on for the single line further down.
    EXPECT_FALSE(browse.IsEnabledControl(SearchBrowse::kCorrectDisplay));
    browse.Correct();
    EXPECT_EQ(asked, (std::vector<long>{12, 13}));
    auto texts = SentOf<C1020Record>("C1020", "TEXT");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->startText, "Roma");
    // The two lines added by hand have given way to the result of the browse from "Roma".
    EXPECT_GT(browse.List().LineCount(), 2);

    // Only a "[" before a "]" is cut from the display form.
    browse.List().FreeLines();
    browse.List().AddLine(Heading("ACC", "Y  Y ", 14));
    browse.SelectLines({0});
    ASSERT_TRUE(browse.IsEnabledControl(SearchBrowse::kCorrectDisplay));
    browse.CorrectDisplay();
    texts = SentOf<C1020Record>("C1020", "TEXT");
    ASSERT_EQ(texts.size(), 2u);
    // The first "]" has no "[" before it and stays. The cut runs from the "[" after x to the "]"
    // after 1990, both included, so "Roma ]x[ [1990] end" becomes "Roma ]x end".
    EXPECT_EQ(texts[1]->startText, "Roma ]x end");
    SetHeadingCorrectionRunners({});
}

// The correction dialogs themselves: the accepted text is what the form browses from.
TEST_F(SearchBrowseTest, TheCorrectionDialogsLeadToABrowseFromTheAcceptedText) {
    Build();
    AnswerPages(false);
    // Puts the real dialogs where the previous test had its own runners, so the whole path from
    // the selected line to the update request is covered.
    RegisterHeadingCorrectionDialogs();
    using vorla::requests::C1029Record;
    Answer<C1029Record>("GET", [](const C1029Record&, C1029Record& r) {
        // The first entry is again the column format; the second holds the heading text that the
        // dialog must offer for editing.
        r.resultLines = vorla::test::Entries({ColumnLine("Heading", ""), ColumnLine("Rome", "")});
        r.lineCount = 2;
    });
    Answer<C1029Record>("CORRECT", [](const C1029Record& asked, C1029Record& r) {
        // Sends the proposed text back as the corrected heading, so "Roma" can be followed from
        // the edit through to the browse.
        r.resultLines = vorla::test::Entries({ColumnLine("Corrected", ""), ColumnLine(asked.newHeadingText, "")});
        r.lineCount = 2;
    });
    Answer<C1029Record>("UPDATE", [](const C1029Record&, C1029Record&) {});
    SearchBrowse& browse = Browse();
    browse.List().AddLine(Heading("ACC", "Y  Y ", 12));
    browse.SelectLines({0});
    ASSERT_TRUE(browse.IsEnabledControl(SearchBrowse::kCorrect));
    script_->OnDialog([](win::Dialog& dialog) {
        auto& d = dynamic_cast<CorrectHeadingDlg&>(dialog);
        EXPECT_EQ(d.EditText(), "Rome");
        d.SetEditText("Roma");
        // Two commands in turn: OK with the edited text, then kAccept. By the end exactly one
        // UPDATE has gone out, for heading 12.
        d.SendCommand(win::cmd::Ok, win::notify::Clicked, d.Item(win::cmd::Ok));
        d.SendCommand(CorrectHeadingDlg::kAccept, win::notify::Clicked, d.Item(CorrectHeadingDlg::kAccept));
    });
    browse.Correct();
    EXPECT_EQ(script_->DialogsRun(), 1);
    auto updates = SentOf<C1029Record>("C1029", "UPDATE");
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0]->headingNumbers[0], 12);
    auto texts = SentOf<C1020Record>("C1020", "TEXT");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->startText, "Roma");
    SetHeadingCorrectionRunners({});
}

TEST_F(SearchBrowseTest, BriefRecsShowsAHeadingSetAndRelinkBrowsesAgain) {
    Build();
    AnswerPages(false);
    Reply<vorla::requests::C1012Record>("", [](vorla::requests::C1012Record& r) { r.setNumber = 31; });
    Reply<vorla::requests::C1029Record>("", [](vorla::requests::C1029Record&) {});
    SearchBrowse& browse = Browse();
    // The flags differ from the other lines in their third position, where the Y enables
    // BriefRecs, while the X in the fourth allows Relink.
    browse.List().AddLine(Heading("IND", "Y YX ", 500));
    browse.SelectLines({0});
    ASSERT_TRUE(browse.IsEnabledControl(SearchBrowse::kBriefRecs));
    browse.BriefRecs();
    auto heading = SentOf<vorla::requests::C1012Record>("C1012");
    ASSERT_EQ(heading.size(), 1u);
    EXPECT_EQ(heading[0]->headingNumbers[0], 500);
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_TRUE(shown_[0].second);  // a heading set

    ASSERT_TRUE(browse.IsEnabledControl(SearchBrowse::kRelink));
    browse.Relink();
    auto relink = SentOf<vorla::requests::C1029Record>("C1029");
    ASSERT_EQ(relink.size(), 1u);
    EXPECT_EQ(relink[0]->headingNumbers[0], 500);
    auto seq = SentOf<C1020Record>("C1020", "SEQ");
    ASSERT_FALSE(seq.empty());
    // After relinking, the form browses from the very heading that was relinked, 500 as a
    // nine-digit key, so the user sees its new surroundings.
    EXPECT_EQ(seq[0]->positionKey, "000000500");
    EXPECT_GT(browse.List().LineCount(), 1);
}

// Screenshots of both forms in both reading directions, for the eye (under /tmp).
TEST_F(SearchBrowseTest, ScreenshotsOfTheFindAndBrowseForms) {
    Build();
    AnswerPages(false);
    SearchFind& find = Find();
    find.SetTextOf(SearchFind::kLineEdits[0], SearchFind::kLineUEdits[0], "rome");
    find.SwitchToScreen(find.Screens().simple);
    // Run twice so that the list in the picture holds more than one set.
    find.RunSearch();
    find.RunSearch();
    SearchBrowse& browse = Browse();
    browse.SetRequest("rome");
    browse.Browse();
    browse.SelectLines({1});
    // A fixed folder outside the test's own directory, so the pictures are still there after the
    // test has cleaned up.
    const std::filesystem::path out = "/tmp/i37b";
    std::filesystem::create_directories(out);
    pages_->ShowFind(1);
    EXPECT_TRUE(win::SaveWindowImage(find, (out / "find_ltr.png").string()));
    // Mirroring changes the form itself and is not undone, so the left-to-right picture of each
    // form has to be taken first.
    EXPECT_TRUE(find.MirrorForm('R'));
    EXPECT_TRUE(win::SaveWindowImage(find, (out / "find_rtl.png").string()));
    pages_->ShowBrowse(2);
    EXPECT_TRUE(win::SaveWindowImage(browse, (out / "browse_ltr.png").string()));
    EXPECT_TRUE(browse.MirrorForm('R'));
    EXPECT_TRUE(win::SaveWindowImage(browse, (out / "browse_rtl.png").string()));
}

}  // namespace
