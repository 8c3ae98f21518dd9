// The prediction pattern pages against the stand-in through the real router: the caption
// and level lists of a title and of a subscription copy, the pattern kind's questions,
// the link dialog, and the pattern form's modes, positions, moves and new entries.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

#include "../orders/AcquisitionsFrameFixture.h"
#include "acquisitions/requests/SerialListPageRequests.h"
#include "forms/AExpand_Combo.h"
#include "forms/AListBox.h"
#include "forms/AScreenTabCtrl.h"
#include "murek/requests/PatternLinkRequests.h"
#include "murek/requests/PredictionPatternRequests.h"
#include "murek/serials/CheckIn.h"
#include "murek/serials/PatternForms.h"
#include "platform/win/Dialog.h"
#include "platform/win/Window.h"
#include "requests/ItemLookupServices.h"
#include "requests/SessionServices.h"

namespace {

using namespace vorla::murek;
namespace win = vorla::win;
namespace test = vorla::test;

// Every key the helpers build starts from this document number; the second link candidate and the
// "another title" case use kDoc + 1.
constexpr long kDoc = 1007;

// A list line: one column, then the key.
std::string Line(const std::string& text, const std::string& key) {
    // The head is 17 characters while the count fits four digits. For "853" it is
    // 001L0016100L01C01: 13 plus the three characters of the text. The key follows the text
    // directly and is not counted.
    char head[32];
    std::snprintf(head, sizeof head, "001L%04zu100L01C01", 13 + text.size());
    return head + text + key;
}

// Fixed columns: library padded to 5, document in 9 digits, tag padded to 5, the tag's third
// character, link in 9 digits, then 0000. That makes 33 characters, so LIB01, 1007, 853 and link
// 12 give "LIB01000001007853  30000000120000". The tag needs at least three characters because of
// tag[2].
std::string CaptionKeyText(const std::string& library, long doc, const char* tag, long link) {
    char text[64];
    std::snprintf(text, sizeof text, "%-5s%09ld%-5s%c%09ld%04d", library.c_str(), doc, tag, tag[2], link, 0);
    return text;
}

// One type character fills three places: type 4 gives tag 864, caption tag 854 (both padded to 5)
// and the type itself. With the 5 of the library, 9 of the document, 9 of the link and 5 of the
// copy, the key is 39 characters long.
std::string LevelKeyText(const std::string& library, long doc, const char* type, long link, long copy) {
    char text[64];
    std::snprintf(text, sizeof text, "%-5s%09ld86%-3s85%-3s%s%09ld%05ld", library.c_str(), doc, type, type, type, link,
                  copy);
    return text;
}

// Runs the list and form pages inside a real frame while the server answers with the replies set
// here. A test calls Open, works the controls or calls their handlers directly, then judges by the
// form's mode and by the requests the server recorded. Setting a reply again replaces the earlier
// one, which is how a test changes the server's data halfway.
class PatternTest : public AcquisitionsFrameFixture {
  protected:
    // The base registers its own views first; the serial views must be known before StartFrame,
    // because Open looks up the pattern pages by name.
    void SetUpProgram() override {
        AcquisitionsFrameFixture::SetUpProgram();
        RegisterSerialViews();
    }

    // The fixture's library (asserted once the frame runs).
    std::string Library() { return "LIB01"; }

    // Answers the caption list with links 1 to count. The page has one line more than count, since
    // the head line comes first but is left out of total and count. An empty list selects position
    // 0.
    void Captions(int count, const char* sub = "") {
        std::vector<std::string> lines;
        for (int i = 1; i <= count; ++i) lines.push_back(Line("853", CaptionKeyText(Library(), kDoc, "853", i)));
        Reply<C0319Record>(sub, [=](C0319Record& r) {
            r.total = count;
            r.count = count;
            r.firstPosition = 1;
            r.selectedPosition = count > 0 ? 1 : 0;
            std::vector<std::string> entries{Line("head", "")};
            entries.insert(entries.end(), lines.begin(), lines.end());
            r.page = test::Entries(entries);
        });
    }
    // The levels are all of type 3, so their tag is 863 and their caption tag 853, matching the
    // entries from Captions. The copy goes into the key's last five digits; 0 there marks a level
    // that is shared and not a copy's own.
    void Levels(int count, long copy = 0, const char* sub = "") {
        std::vector<std::string> lines;
        for (int i = 1; i <= count; ++i) lines.push_back(Line("863", LevelKeyText(Library(), kDoc, "3", i, copy)));
        Reply<C0329Record>(sub, [=](C0329Record& r) {
            r.total = count;
            r.count = count;
            r.firstPosition = 1;
            r.selectedPosition = count > 0 ? 1 : 0;
            std::vector<std::string> entries{Line("head", "")};
            entries.insert(entries.end(), lines.begin(), lines.end());
            r.page = test::Entries(entries);
        });
    }
    // An empty code stands for a title without a pattern kind, for which adding a level asks
    // nothing.
    void Kind(const char* code) { Reply<C0322Record>("", [&](C0322Record& r) { r.code = code; }); }
    // The link dialog's candidates: one record of `library`, or two.
    void Candidates(const std::string& library, int count = 1) {
        // All four sub-functions get the same reply, so the outcome depends on the candidates and
        // not on whether the title's or the copy's page asked.
        for (const char* sub : {"ALL", "CHK-ALL", "SUBSC", "CHK-SUBSC"})
            Reply<C0343Record>(sub, [=](C0343Record& r) {
                std::vector<std::string> entries{Line("head", "")};
                char key[32];
                for (int i = 0; i < count; ++i) {
                    // Only library and document make up this key, 14 characters; the records are
                    // numbered upwards from kDoc, so two candidates are 1007 and 1008.
                    std::snprintf(key, sizeof key, "%-5s%09ld", library.c_str(), kDoc + i);
                    entries.push_back(Line("record", key));
                }
                // Unlike the totals of the caption and level lists, this count includes the head
                // line: one candidate gives 2.
                r.itemCount = static_cast<long>(entries.size());
                r.items = test::Entries(entries);
                r.selectPosition = 1;
                // One candidate: the reply also returns it, as the server does.
                if (count == 1) {
                    r.candidateLibrary = library;
                    r.candidateDocument = kDoc;
                }
            });
    }
    // The issues of a level, shown in the form's shared list. Their lines have an empty key, and a
    // count above zero is what lets the form's open button be enabled.
    void Shared(int count) {
        Reply<C0324Record>("", [=](C0324Record& r) {
            r.total = count;
            r.count = count;
            r.firstPosition = 1;
            r.selectedPosition = 1;
            std::vector<std::string> entries{Line("Issue", "")};
            for (int i = 1; i <= count; ++i) entries.push_back(Line("v.12:no." + std::to_string(i), ""));
            r.page = test::Entries(entries);
        });
    }

    // Brings the program to the pattern page of the title, or of a subscription copy, with its
    // first caption selected if there is one. A failed ASSERT here only returns from this
    // function, so callers wrap the call in ASSERT_NO_FATAL_FAILURE to stop as well.
    void Open(bool copy, int captions = 2, int levels = 1, long levelCopy = 0) {
        // The replies are set before the frame starts, because showing the page already sends
        // requests for them. The copy's lists are asked for with SUBSC, the title's with an empty
        // sub-function.
        Captions(captions, copy ? "SUBSC" : "");
        Levels(levels, levelCopy, copy ? "SUBSC" : "");
        Shared(3);
        Kind("");
        Reply<C0336Record>("PATTERN", [](C0336Record& r) { r.displayText = "<p>Caption 853</p>"; });
        Reply<C0336Record>("LEVEL-X", [](C0336Record& r) { r.displayText = "<p>Level 863</p>"; });
        Reply<vorla::requests::C0169Record>("DOC", [](vorla::requests::C0169Record& r) {
            r.text = "<h3>Lighthouse Keepers</h3>";
        });
        // The values are picked up again by tests: "no." shows that a level brings its caption
        // along, and continuity r in the second unit must match a real entry of the code list.
        Reply<C0342Record>("GET", [](C0342Record& r) {
            r.enumerationCaptions[0] = "v.";
            r.enumerationCaptions[1] = "no.";
            r.frequency = "q";
            r.units[1].units = "4";
            r.units[1].continuity = "r";
        });
        Reply<C0338Record>("GET", [](C0338Record& r) {
            r.enumerationValues[0] = "12";
            r.enumerationValues[1] = "1";
            r.startDate = 20260115;
        });
        ASSERT_TRUE(StartFrame());
        // The keys above were built with the fixed library name. If the session ran under another
        // one, records would count as another library's and the tests would mislead.
        ASSERT_EQ(Session().Library(), Library());
        SerialReply(kDoc, "Lighthouse Keepers");
        frame_->OpenSerial(kDoc, 0);
        // The copy's keys must be set before its tab is shown. The 3 is the copy's sequence, which
        // the requests later carry as copy, firstSubscription and selectCopy.
        if (copy)
            Session().SetSerialKeys(kDoc, 3, 1);
        frame_->ShowMainTab(AcquisitionsMainFrame::kSerialTab, copy ? 14 : 4);
        const char* listName = copy ? "PatternListSubscription" : "PatternList";
        const char* formName = copy ? "PatternListSubscriptionExpand" : "PatternListExpand";
        // The title and the copy have separate views of the same two classes, told apart only by
        // name, so one set of tests can drive both through list_ and form_.
        list_ = frame_->SerialPages().ViewAs<PatternList>(listName);
        form_ = frame_->SerialPages().ViewAs<PatternListExpand>(formName);
        ASSERT_NE(list_, nullptr);
        ASSERT_NE(form_, nullptr);
        // Loads the lists for the keys just set, so that every test starts from the same selected
        // entry.
        list_->RefreshForm();
    }
    // Counts over everything the server has received so far, with an exact match of the
    // sub-function: "" finds only requests without one. Tests that care about a single step
    // compare with a count taken before it.
    int Sent(const std::string& code, const std::string& sub) {
        int n = 0;
        for (const auto& request : server_->Requests())
            n += request.serviceCode == code && request.subFunction == sub ? 1 : 0;
        return n;
    }
    // Unpacks the latest matching request, as later matches overwrite earlier ones; "*" accepts
    // any sub-function. With no match the record comes back as constructed, so whether a request
    // went out at all has to be checked with Sent.
    template <class R>
    std::unique_ptr<R> Last(const std::string& code, const std::string& sub) {
        auto r = std::make_unique<R>();
        for (const auto& request : server_->Requests())
            if (request.serviceCode == code && (sub == "*" || request.subFunction == sub)) {
                r->SetImage(request.request);
                r->Unpack();
            }
        return r;
    }
    // Asks the window itself. The tests also use IsEnabledControl, which asks the page by control
    // id.
    bool Enabled(int id) { return list_->Child(id)->IsEnabled(); }
    // Gives null when the control is missing or is not an expanding combo; callers use the result
    // unchecked, so pass only ids of combos that this form has.
    AExpand_Combo* Combo(int id) { return dynamic_cast<AExpand_Combo*>(form_->Child(id)); }
    // Update as after an edit, on the button's own screen.
    void UpdateLevel() {
        // The tests set codes and texts from the program, so the button is made usable by hand
        // before its handler is called. Whatever then keeps a request from going out is the form's
        // own check and not a disabled button.
        form_->ScreenTabs()->SelectTab(3);
        form_->SetButtonLinksEnabled(1);
        form_->Child(form_->Ids().levelUpdate)->Enable(true);
        form_->OnUpdateLevelX();
    }
    // The caption's counterpart of UpdateLevel, on screen 2. It may also be used while a level is
    // shown, since the level's caption can be edited there.
    void UpdateCaption() {
        form_->ScreenTabs()->SelectTab(2);
        form_->SetButtonLinksEnabled(1);
        form_->Child(form_->Ids().captionUpdate)->Enable(true);
        form_->OnUpdateCaption();
    }
    // Page 0 lists the captions and page 1 the levels. OnPageSelected is called directly, so the
    // form follows the page even where the list has no tab control.
    void SwitchTo(int page) {
        if (AScreenTabCtrl* tabs = list_->ScreenTabs())
            tabs->SelectTab(page);
        list_->OnPageSelected(page);
    }

    void Snapshots(bool copy);
    void CodeListsOfTheLibrary(bool copy);

    // Both belong to the frame and are set by Open. After a TearDown they point to views that are
    // gone until Open has run again.
    PatternList* list_ = nullptr;
    PatternListExpand* form_ = nullptr;
};

TEST(PatternKeyTest, KeysAreReadFromTheLineHead) {
    // The text after the key shows that the key is read by position and that the rest of the line
    // is ignored.
    const CaptionKey caption = ParseCaptionKey(CaptionKeyText("LIB01", 1007, "853", 12) + "tail");
    EXPECT_EQ(caption, (CaptionKey{"LIB01", 1007, "853", "3", 12, 0}));
    const LevelXKey level = ParseLevelXKey(LevelKeyText("HOL50", 77, "4", 2, 5));
    EXPECT_EQ(level, (LevelXKey{"HOL50", 77, "864", "854", "4", 2, 5}));
    // Short lines give cleared keys.
    for (const std::string& line : {std::string(), std::string("LIB01000001007853"), std::string(32, '9')})
        EXPECT_EQ(ParseCaptionKey(line), CaptionKey{}) << line;
    // A caption key of 33 characters is too short for a level key of 39, so it must not be read as
    // a level with wrong fields.
    EXPECT_EQ(ParseLevelXKey(CaptionKeyText("LIB01", 1007, "853", 1)), LevelXKey{});
}

TEST_F(PatternTest, NoRecordOrNoCopyLeavesEverythingEmpty) {
    ASSERT_NO_FATAL_FAILURE(Open(true));
    EXPECT_EQ(list_->CaptionList().GetCount(), 2);
    // Opening has already sent list requests, so the checks below compare with this count instead
    // of zero.
    const int lists = CountSent("C0319");
    Session().SetSerialKeys(kDoc, 0, 0);  // a title without a current copy
    list_->RefreshForm();
    // Without a copy the page must clear itself without asking the server, which could otherwise
    // fill it with lines that belong to no copy.
    EXPECT_EQ(CountSent("C0319"), lists);
    EXPECT_EQ(list_->CaptionList().GetCount(), 0);
    EXPECT_EQ(list_->LevelList().GetCount(), 0);
    EXPECT_FALSE(list_->IsEnabledControl(PatternList::kAddCaption));
    EXPECT_EQ(form_->CurrentMode(), PatternListExpand::kNone);
    // The same holds with no title at all.
    Session().SetSerialKeys(0, 0, 0);
    list_->RefreshForm();
    EXPECT_EQ(list_->CaptionList().GetCount(), 0);
    EXPECT_EQ(CountSent("C0319"), lists);
}

TEST_F(PatternTest, AnEmptyListOffersOnlyAddAndRefresh) {
    // No captions and no levels: both lists come back with their head line only, and that line
    // must not count as an entry to duplicate, edit or delete.
    ASSERT_NO_FATAL_FAILURE(Open(false, 0, 0));
    EXPECT_TRUE(Enabled(PatternList::kAddCaption));
    EXPECT_TRUE(Enabled(PatternList::kRefreshCaptions));
    EXPECT_FALSE(Enabled(PatternList::kDuplicateCaption));
    EXPECT_FALSE(Enabled(PatternList::kEditCaption));
    SwitchTo(1);
    EXPECT_TRUE(Enabled(PatternList::kAddLevel));
    for (int id : {PatternList::kDuplicateLevel, PatternList::kDeleteLevel, PatternList::kEditLevel})
        EXPECT_FALSE(Enabled(id)) << id;
}

// Lists that cannot be loaded keep no entries of before: a duplicate, edit or deletion
// would act on an entry of another title, or one no longer listed.
TEST_F(PatternTest, AFailedLoadLeavesNoEntriesToActOn) {
    struct Case {
        const char* name;
        // In the first case only the caption list is refused, yet the levels of the previous title
        // must go too.
        const char* refused;  // the list the server refuses
        std::function<void()> reload;
    };
    const std::vector<Case> cases{
        {"another title", "C0319", [this] {
             // The other title exists and opens normally; only its caption list fails, so the old
             // entries would be the ones left standing.
             SerialReply(kDoc + 1, "Harbour Pilots");
             frame_->OpenSerial(kDoc + 1, 0);
             list_->RefreshForm();
         }},
        {"the levels read again", "C0329", [this] { list_->OnRefreshLevelX(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a program of its own, because the refusal stays in force and Open starts
        // a new frame. The framework's own TearDown then ends the last one.
        TearDown();
        SetUp();
        ASSERT_NO_FATAL_FAILURE(Open(false, 2, 2));
        SwitchTo(1);
        // Makes sure there was a selected level to lose; otherwise the checks after the reload
        // would pass without proving anything.
        ASSERT_TRUE(Enabled(PatternList::kDeleteLevel));
        // Refused only now, after Open has loaded both lists once. The message box answered next
        // is the one that reports the refusal.
        server_->RefuseFromNowOn(c.refused, "");
        script_->AnswerMessageBox(win::cmd::Ok);
        c.reload();
        EXPECT_EQ(list_->LevelList().GetCount(), 0);
        for (int id : {PatternList::kDuplicateLevel, PatternList::kDeleteLevel, PatternList::kEditLevel})
            EXPECT_FALSE(Enabled(id)) << id;
        EXPECT_NE(form_->CurrentMode(), PatternListExpand::kUpdateLevel);
        // The handler is called although its button is disabled, so the page itself must notice
        // that no level is current and send no DELETE.
        list_->OnDeleteLevelX();
        EXPECT_EQ(Sent("C0338", "DELETE"), 0);
    }
}

TEST_F(PatternTest, PagesShowTheirSelectedEntry) {
    ASSERT_NO_FATAL_FAILURE(Open(false));
    EXPECT_EQ(form_->CurrentMode(), PatternListExpand::kUpdateCaption);
    EXPECT_EQ(form_->CurrentCaption().link, 1);
    SwitchTo(1);
    EXPECT_EQ(form_->CurrentMode(), PatternListExpand::kUpdateLevel);
    // The type 3 in the level's key leads to caption tag 853, the tag of the captions in the other
    // list.
    EXPECT_EQ(form_->CurrentLevel().captionTag, "853");
    EXPECT_EQ(form_->Child(form_->Ids().values[0])->Text(), "12");
    // The caption the level belongs to is shown with it.
    EXPECT_EQ(form_->Child(form_->Ids().captions[1])->Text(), "no.");
    EXPECT_EQ(form_->SharedList().GetCount(), 3);
    SwitchTo(0);
    EXPECT_EQ(form_->CurrentMode(), PatternListExpand::kUpdateCaption);
    // The issues belong to the level, so going back to the caption page has to empty them.
    EXPECT_EQ(form_->SharedList().GetCount(), 0);
}

TEST_F(PatternTest, APlaceholderLineClearsTheKeyAndShowsNothing) {
    ASSERT_NO_FATAL_FAILURE(Open(false));
    // The server's line is too short to hold a key.
    Reply<C0319Record>("", [](C0319Record& r) {
        r.total = 1;
        r.count = 1;
        r.firstPosition = 1;
        r.selectedPosition = 1;
        r.page = test::Entries({Line("head", ""), Line("broken", "LIB01")});
    });
    list_->OnRefreshCaptions();
    // The key text "LIB01" has 5 of the 33 characters needed. The old key, link 1, must not
    // survive, or an edit would act on a caption the list no longer shows.
    EXPECT_EQ(list_->CurrentCaption(), CaptionKey{});
    EXPECT_EQ(form_->CurrentMode(), PatternListExpand::kNone);
    EXPECT_TRUE(script_->MessageBoxes().empty());
}

TEST_F(PatternTest, ThePatternKindDecidesTheLevelQuestions) {
    // Z12 asks before a record is chosen, whatever its library. ADM asks only when the record is
    // from another library, HOL only when it is from the current one. No ends the add and Yes goes
    // on.
    struct Case {
        const char* kind;
        bool otherLibrary;  // the record chosen is not the current library's
        const char* asked;  // the question, or none
        int answer;
        bool started;
    } cases[] = {
        {"Z12", false, "schedule", win::cmd::No, false},
        {"Z12", false, "schedule", win::cmd::Yes, true},
        {"ADM", true, "holdings", win::cmd::No, false},
        {"ADM", false, nullptr, 0, true},
        {"HOL", false, "administrative", win::cmd::No, false},
        {"HOL", true, nullptr, 0, true},
        {"", false, nullptr, 0, true},
        {"XYZ", true, nullptr, 0, true},  // a kind it does not know asks nothing
    };
    ASSERT_NO_FATAL_FAILURE(Open(false));
    SwitchTo(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + (c.otherLibrary ? " other" : " same"));
        // Returns to a selected level, so that each case starts from the same state whatever the
        // one before it did.
        list_->RefreshForm();
        SwitchTo(1);
        Kind(c.kind);
        // A single candidate is taken without a dialog, so its library alone decides whether the
        // question for ADM or HOL comes up.
        Candidates(c.otherLibrary ? "HOL50" : Library());
        // Boxes and requests add up over the whole loop, so each case is judged by the difference
        // from these two counts.
        const std::size_t boxes = script_->MessageBoxes().size();
        const int links = CountSent("C0343");
        if (c.asked != nullptr)
            script_->AnswerMessageBox(c.answer);
        list_->OnAddLevelX();
        ASSERT_EQ(script_->MessageBoxes().size() - boxes, c.asked != nullptr ? 1u : 0u);
        if (c.asked != nullptr) {
            EXPECT_NE(script_->MessageBoxes().back().text.find(c.asked), std::string::npos);
        }
        // "Z12" answered No ends before the link dialog.
        EXPECT_EQ(CountSent("C0343") - links, std::string(c.kind) == "Z12" && !c.started ? 0 : 1);
        EXPECT_EQ(form_->CurrentMode() == PatternListExpand::kNewLevel, c.started);
        // Adding is blocked while a new level is open and must stay possible when the user has
        // declined.
        EXPECT_EQ(list_->IsEnabledControl(PatternList::kAddLevel), !c.started);
        EXPECT_EQ(script_->DialogsRun(), 0);  // one fitting record: no dialog
        // Drops the unfinished level before the next case refreshes the list.
        if (c.started)
            form_->ClearForm();
    }
}

TEST_F(PatternTest, AFailedKindRequestEndsTheAdd) {
    ASSERT_NO_FATAL_FAILURE(Open(false));
    SwitchTo(1);
    Kind("Z12");  // what an earlier title left would otherwise be compared
    Status("C0322", "", 1);
    script_->AnswerMessageBox(win::cmd::Ok);
    list_->OnAddLevelX();
    // Even with a usable code left in the reply, the failed status must stop the add before a
    // record is looked for.
    EXPECT_EQ(CountSent("C0343"), 0);
    ASSERT_EQ(script_->MessageBoxes().size(), 1u);
    // The level selected before stays open for editing.
    EXPECT_EQ(form_->CurrentMode(), PatternListExpand::kUpdateLevel);
}

TEST_F(PatternTest, SeveralRecordsShowTheLinkDialog) {
    ASSERT_NO_FATAL_FAILURE(Open(false));
    // With two candidates the reply names no single record, so the user has to choose one.
    Candidates(Library(), 2);
    script_->OnDialog([](win::Dialog& d) { d.EndDialog(win::cmd::Cancel); });
    list_->OnAddCaption();
    EXPECT_EQ(script_->DialogsRun(), 1);
    EXPECT_EQ(form_->CurrentMode(), PatternListExpand::kUpdateCaption);  // cancelled: nothing started
}

TEST_F(PatternTest, ANewLevelIsStoredAndTheListShowsIt) {
    ASSERT_NO_FATAL_FAILURE(Open(false));
    SwitchTo(1);
    Candidates(Library());
    list_->OnAddLevelX();
    ASSERT_EQ(form_->CurrentMode(), PatternListExpand::kNewLevel);
    AScreenTabCtrl* tabs = form_->ScreenTabs();
    ASSERT_NE(tabs, nullptr);
    // A new level belongs to no shown caption yet: the values of tabs 0 and 1 are 0, that of tab 3
    // is 1, and the form opens on tab 3.
    EXPECT_EQ(tabs->TabParam(0), 0);
    EXPECT_EQ(tabs->TabParam(1), 0);
    EXPECT_EQ(tabs->TabParam(3), 1);
    EXPECT_EQ(tabs->GetCurSel(), 3);
    // The type comes first and its change handler is called by hand, because the link and copy
    // lists are filtered by the type.
    Combo(form_->Ids().type)->SelectCode("3");
    form_->OnTypeChange();
    Combo(form_->Ids().levelLink)->SelectCode("2");
    Combo(form_->Ids().copy)->SelectCode("0");
    form_->Child(form_->Ids().values[0])->SetText("13");
    // Set before the update, which reads the list again: the second line is the new level with
    // link 2, and the selection can only land on it if it is there.
    Levels(2);
    UpdateLevel();
    ASSERT_EQ(Sent("C0338", "NEW"), 1);
    auto sent = Last<C0338Record>("C0338", "NEW");
    EXPECT_EQ(sent->type, "3");
    EXPECT_EQ(sent->link, 2);
    EXPECT_EQ(sent->enumerationValues[0], "13");
    // The list is read again positioned on the new entry, and is usable again.
    auto list = Last<C0329Record>("C0329", "");
    EXPECT_EQ(list->selectLink, 2);
    EXPECT_EQ(list->selectType, "3");
    EXPECT_TRUE(list_->IsEnabledControl(PatternList::kAddLevel));
    EXPECT_EQ(form_->CurrentMode(), PatternListExpand::kUpdateLevel);
}

TEST_F(PatternTest, CancelOfANewEntryShowsTheSelectedOneAgain) {
    ASSERT_NO_FATAL_FAILURE(Open(false));
    const CaptionKey selected = list_->CurrentCaption();
    Candidates(Library());
    list_->OnAddCaption();
    ASSERT_EQ(form_->CurrentMode(), PatternListExpand::kNewCaption);
    // Cancel is made usable and visible by hand, as the update helpers do for their buttons, so
    // that its handler can run.
    form_->SetButtonLinksEnabled(1);
    form_->Child(win::cmd::Cancel)->Enable(true);
    form_->Child(win::cmd::Cancel)->Show(true);
    form_->OnCancel();
    EXPECT_EQ(form_->CurrentMode(), PatternListExpand::kUpdateCaption);
    // The entry shown again is the one the list still has selected, not an empty form.
    EXPECT_EQ(form_->CurrentCaption(), selected);
    EXPECT_TRUE(list_->IsEnabledControl(PatternList::kAddCaption));
}

TEST_F(PatternTest, CaptionPositionsSkipEleven) {
    struct Case {
        // Position 10 is the first caption and 11 is left out, so from 12 on the index is the
        // position minus 11: 12 gives 1 and 18 gives 7.
        int position;
        int level;  // the caption of level a..h
    } cases[] = {{10, 0}, {12, 1}, {13, 2}, {14, 3}, {15, 4}, {16, 5}, {17, 6}, {18, 7}};
    ASSERT_NO_FATAL_FAILURE(Open(false));
    for (const Case& c : cases) {
        Reply<C0342Record>("REPLACE", [&](C0342Record& r) {
            // The server refuses the update and names a position; the form must put the focus on
            // the control registered for it.
            r.header.returnStatus = 20;
            r.header.errorNumber = c.position;
            r.header.errorText = "check this";
        });
        UpdateCaption();
        EXPECT_EQ(win::Window::Focus(), form_->Child(form_->Ids().captions[c.level])) << c.position;
    }
    // No control may claim 11, or an error reported there would send the user to a field that has
    // nothing to do with it.
    for (const FormControlRecord& r : form_->ControlRecords()) EXPECT_NE(r.position, 11) << r.controlId;
}

TEST_F(PatternTest, AChangedKeyMovesTheLevelAnUnchangedOneIsReplaced) {
    ASSERT_NO_FATAL_FAILURE(Open(false));
    SwitchTo(1);
    // Nothing in the key has changed, so the record is replaced where it is.
    UpdateLevel();
    EXPECT_EQ(Sent("C0338", "REPLACE"), 1);
    EXPECT_EQ(Sent("C0338", "MOVE"), 0);
    // The link is part of the level's key. Going from 1 to 4, a plain replace would address level
    // 4, so the request has to name the old link and the new one.
    Combo(form_->Ids().levelLink)->SelectCode("4");
    UpdateLevel();
    ASSERT_EQ(Sent("C0338", "MOVE"), 1);
    auto move = Last<C0338Record>("C0338", "MOVE");
    EXPECT_EQ(move->link, 1);
    EXPECT_EQ(move->newLink, 4);
    EXPECT_EQ(move->newType, "3");
}

// A level that cannot be loaded leaves nothing to update: the stored key still names the
// level shown before, which an update would move.
TEST_F(PatternTest, AnUpdateAfterAFailedLevelLoadSendsNothing) {
    ASSERT_NO_FATAL_FAILURE(Open(false, 2, 2));
    SwitchTo(1);
    ASSERT_EQ(form_->CurrentLevel().link, 1);
    Reply<C0338Record>("GET", [](C0338Record& r) {
        r.header.returnStatus = 20;
        r.header.errorText = "No such level";
    });
    // Same title and type, but link 2, whose GET now fails. The form would otherwise hold key 1
    // together with controls meant for level 2.
    LevelXKey other = form_->CurrentLevel();
    other.link = 2;
    form_->ShowLevelX(other);
    // The mode still says update, so the mode alone cannot be what stops the request.
    ASSERT_EQ(form_->CurrentMode(), PatternListExpand::kUpdateLevel);
    UpdateLevel();
    EXPECT_EQ(Sent("C0338", "MOVE"), 0);
    EXPECT_EQ(Sent("C0338", "REPLACE"), 0);
}

TEST_F(PatternTest, AFailedMoveIsSentAsAMoveAgain) {
    ASSERT_NO_FATAL_FAILURE(Open(false));
    SwitchTo(1);
    Combo(form_->Ids().levelLink)->SelectCode("4");
    Reply<C0338Record>("MOVE", [](C0338Record& r) {
        r.header.returnStatus = 20;
        r.header.errorNumber = 73;
        r.header.errorText = "That level exists already";
    });
    UpdateLevel();
    // Error number 73 belongs to the link combo, where the user can pick another link.
    EXPECT_EQ(win::Window::Focus(), form_->Child(form_->Ids().levelLink));
    UpdateLevel();
    EXPECT_EQ(Sent("C0338", "MOVE"), 2);
    EXPECT_EQ(Sent("C0338", "REPLACE"), 0);
    // The stored key may take the new link only once the server has accepted it. Had it changed to
    // 4 after the failed move, the second try would go out as a REPLACE of level 4.
    EXPECT_EQ(Last<C0338Record>("C0338", "MOVE")->link, 1);
}

TEST_F(PatternTest, TheCaptionOfAShownLevelIsReplacedAndTheLevelShownAgain) {
    ASSERT_NO_FATAL_FAILURE(Open(false));
    SwitchTo(1);
    // Showing the level has already sent GETs, so only an increase proves that it was loaded
    // again.
    const int gets = Sent("C0338", "GET");
    form_->Child(form_->Ids().captions[0])->SetText("vol.");
    // Updates the caption from screen 2 while the form is in level mode; tag 853 and link 1 must
    // come from the level's own caption.
    UpdateCaption();
    ASSERT_EQ(Sent("C0342", "REPLACE"), 1);
    auto sent = Last<C0342Record>("C0342", "REPLACE");
    EXPECT_EQ(sent->tag, "853");
    EXPECT_EQ(sent->link, 1);
    EXPECT_EQ(sent->enumerationCaptions[0], "vol.");
    EXPECT_GT(Sent("C0338", "GET"), gets);
    // The form must come back to the level and not stay in caption mode after the update.
    EXPECT_EQ(form_->CurrentMode(), PatternListExpand::kUpdateLevel);
}

TEST_F(PatternTest, ANewCaptionGoesOutAs999999AndTheListFindsTheAssignedLink) {
    ASSERT_NO_FATAL_FAILURE(Open(false));
    Candidates(Library());
    list_->OnAddCaption();
    ASSERT_EQ(form_->CurrentMode(), PatternListExpand::kNewCaption);
    EXPECT_EQ(form_->ScreenTabs()->TabParam(0), 0);
    EXPECT_EQ(form_->ScreenTabs()->TabParam(2), 1);
    form_->Child(form_->Ids().tag)->SetText("853");
    form_->Child(form_->Ids().frequency)->SetText("m");
    // The reply brings the link the server assigned. The list must be positioned with this 7, as
    // no entry has the 999999 that was sent.
    Reply<C0342Record>("NEW", [](C0342Record& r) { r.link = 7; });
    UpdateCaption();
    auto sent = Last<C0342Record>("C0342", "NEW");
    EXPECT_EQ(sent->link, 999999);
    EXPECT_EQ(sent->frequency, "m");
    auto list = Last<C0319Record>("C0319", "");
    EXPECT_EQ(list->selectLink, 7);
    EXPECT_EQ(list->selectTag, "853");
}

TEST_F(PatternTest, TypeFiltersFollowTheTypeAndAreEmptyWithoutOne) {
    ASSERT_NO_FATAL_FAILURE(Open(false));
    SwitchTo(1);
    char record[16];
    std::snprintf(record, sizeof record, "%09ld", kDoc);
    Combo(form_->Ids().type)->SelectCode("3");
    form_->OnTypeChange();
    // For type 3 this is "3LIB01000001007", exactly 15 characters, so the substr calls keep all of
    // it. The copy's filter adds library and document once more and is 30 long.
    const std::string link = "3" + Library() + record;
    EXPECT_EQ(Combo(form_->Ids().levelLink)->Source().Filter(), link.substr(0, 15));
    EXPECT_EQ(Combo(form_->Ids().copy)->Source().Filter(), link.substr(0, 15) + Library() + record);
    Combo(form_->Ids().type)->SelectCode("");
    form_->OnTypeChange();
    EXPECT_EQ(Combo(form_->Ids().levelLink)->Source().Filter(), "");
    EXPECT_EQ(Combo(form_->Ids().copy)->Source().Filter(), "");
}

TEST_F(PatternTest, UpdateBeforeAnyEntrySendsNothing) {
    ASSERT_NO_FATAL_FAILURE(Open(false, 0, 0));
    const std::size_t requests = server_->Requests().size();
    // With the form enabled by hand, the missing entry is the only thing left to hold back the two
    // updates.
    form_->SetFormEnabled(1);
    UpdateLevel();
    UpdateCaption();
    // Compares the whole log, so a request of any kind would show.
    EXPECT_EQ(server_->Requests().size(), requests);
    EXPECT_TRUE(script_->MessageBoxes().empty());
}

TEST_F(PatternTest, ASharedLevelAsksBeforeItOpens) {
    // The level's copy is 0, so it is shared with others and not this copy's own; opening it needs
    // a confirmation.
    ASSERT_NO_FATAL_FAILURE(Open(true, 1, 1, 0));
    SwitchTo(1);
    ASSERT_EQ(form_->CurrentLevel().copy, 0);
    form_->ScreenTabs()->SelectTab(4);
    ASSERT_TRUE(form_->Child(form_->Ids().open)->IsEnabled());  // the level has issues
    // No must leave the issues unopened. Yes, on the same level afterwards, sends exactly one
    // C0316.
    script_->AnswerMessageBox(win::cmd::No);
    form_->OnOpen();
    EXPECT_EQ(CountSent("C0316"), 0);
    ASSERT_EQ(script_->MessageBoxes().size(), 1u);
    script_->AnswerMessageBox(win::cmd::Yes);
    form_->OnOpen();
    EXPECT_EQ(CountSent("C0316"), 1);
}

TEST_F(PatternTest, ACopysNewLevelTakesTheCurrentCopySequence) {
    // The level listed belongs to sequence 5 while the session's copy is 3, so the requests show
    // which of the two was used.
    ASSERT_NO_FATAL_FAILURE(Open(true, 1, 1, 5));
    SwitchTo(1);
    // The copy's level page never moves an entry: type and link are fixed while updating.
    EXPECT_FALSE(form_->IsEnabledControl(form_->Ids().type));
    // An id of 0 means the form has no such control: the copy's page offers no choice of copy.
    EXPECT_EQ(form_->Ids().copy, 0);
    UpdateLevel();
    EXPECT_EQ(Sent("C0338", "REPLACE"), 1);
    // An update keeps the sequence of the level shown; only a new or duplicated level takes the
    // session's 3.
    EXPECT_EQ(Last<C0338Record>("C0338", "REPLACE")->copy, 5);
    list_->Child(PatternList::kDuplicateLevel)->Enable(true);
    list_->OnDuplicateLevelX();
    ASSERT_EQ(form_->CurrentMode(), PatternListExpand::kDuplicateLevel);
    EXPECT_EQ(Last<C0338Record>("C0338", "GET")->copy, 3);
    UpdateLevel();
    ASSERT_EQ(Sent("C0338", "NEW"), 1);
    EXPECT_EQ(Last<C0338Record>("C0338", "NEW")->copy, 3);
    // The list is read with the copy's own lines, positioned with its sequence.
    auto list = Last<C0329Record>("C0329", "SUBSC");
    EXPECT_EQ(list->firstSubscription, 3);
    EXPECT_EQ(list->selectCopy, 3);
}

TEST_F(PatternTest, ACopysNewLevelStartsWithoutAType) {
    ASSERT_NO_FATAL_FAILURE(Open(true));
    SwitchTo(1);
    Candidates(Library());
    list_->OnAddLevelX();
    ASSERT_EQ(form_->CurrentMode(), PatternListExpand::kNewLevel);
    EXPECT_EQ(CountSent("C0322"), 0);  // the copy's Add asks no kind
    // The type stays empty until the user picks one, and without it the link list has no filter to
    // work with.
    EXPECT_EQ(Combo(form_->Ids().type)->SelectedCode(), "");
    EXPECT_EQ(Combo(form_->Ids().levelLink)->Source().Filter(), "");
}

TEST_F(PatternTest, ALevelTemplateSetsTheTagAndTheTypeFromItsCode) {
    ASSERT_NO_FATAL_FAILURE(Open(false));
    SwitchTo(1);
    list_->Child(PatternList::kDuplicateLevel)->Enable(true);
    list_->OnDuplicateLevelX();
    ASSERT_EQ(form_->CurrentMode(), PatternListExpand::kDuplicateLevel);
    // Two lists come from the same service: LIST asks for the template groups, any other
    // sub-function for the files. The reply therefore has to look into the request.
    server_->SetReplyMaker("C0344", "", [](const std::string& request) {
        C0344Record asked;
        asked.SetImage(request);
        asked.Unpack();
        std::vector<std::string> lines;
        if (asked.header.subFunction == "LIST")
            lines = {Line("Groups", ""), Line("Standard", "STANDARD")};
        else
            lines = {Line("Files", ""), Line("index", "864X10005Index")};
        C0344Record r;
        r.Clear();
        r.itemCount = static_cast<long>(lines.size());
        r.items = test::Entries(lines);
        r.Pack();
        return test::ScriptedReply::FromRecord(r.Image());
    });
    Reply<C0338Record>("TEMPLATE", [](C0338Record& r) { r.enumerationValues[0] = "1"; });
    // Each dialog is confirmed with OK as it opens, so the lines the lists select by themselves
    // are the ones taken.
    script_->OnDialog([](win::Dialog& d) { d.SendCommand(win::cmd::Ok, 0, d.Item(win::cmd::Ok)); });
    form_->ScreenTabs()->SelectTab(3);
    form_->OnLevelXTemplate();
    auto sent = Last<C0338Record>("C0338", "TEMPLATE");
    // The file's key 864X10005Index is taken apart: its first five characters become the code and
    // "Index" the text.
    EXPECT_EQ(sent->templateCode, "864X1");
    EXPECT_EQ(sent->templateText, "Index");
    EXPECT_EQ(form_->CurrentLevel().levelTag, "864X1");
    // The type follows from the third character of 864X1, replacing the 3 of the level that was
    // duplicated.
    EXPECT_EQ(form_->CurrentLevel().type, "4");
    EXPECT_EQ(form_->Child(form_->Ids().values[0])->Text(), "1");
}

void PatternTest::Snapshots(bool copy) {
    ASSERT_NO_FATAL_FAILURE(Open(copy));
    // With the variable set, the images go to that directory and can be looked at later; otherwise
    // they go to the fixture's own.
    const char* dir = std::getenv("VORLA_MUREK_SNAPSHOTS");
    const std::filesystem::path out = dir != nullptr ? std::filesystem::path(dir) : dir_.path();
    for (const char* direction : {"ltr", "rtl"}) {
        // The frame starts left to right and is switched once, so "ltr" has to come first in the
        // loop.
        if (std::string(direction) == "rtl") {
            ASSERT_EQ(frame_->Send(win::msg::LanguageChanged, 1, 'R'), 1);
        }
        for (int screen = 0; screen < 5; ++screen) {
            // Screens 3 and 4 belong to a level and need the level page; the others are shown with
            // a caption. The list page is changed first, because that also changes the form, and
            // the form's tab is selected after it.
            SwitchTo(screen == 3 || screen == 4 ? 1 : 0);
            form_->ScreenTabs()->SelectTab(screen);
            const std::string name = std::string("murek-pattern") + (copy ? "-copy-" : "-") + std::to_string(screen) +
                                     "-" + direction + ".png";
            EXPECT_TRUE(win::SaveWindowImage(*frame_, (out / name).string()));
        }
    }
}

TEST_F(PatternTest, TheTitlesPageInBothDirections) { Snapshots(false); }
TEST_F(PatternTest, TheCopysPageInBothDirections) { Snapshots(true); }

}  // namespace

namespace {

// The form's code lists come from the session's library, though the form was made
// before one was known: each list is asked for with that library and its entries arrive
// (the shown continuity is a real entry, the others can be chosen); after a library change
// the next entry shown asks for them again with the new library.
void PatternTest::CodeListsOfTheLibrary(bool copy) {
    // Shared with the reply maker, which the server keeps and may still call after this function
    // has returned.
    auto asked = std::make_shared<std::vector<std::pair<std::string, std::string>>>();
    // Set before Open, since the lists may be asked for as soon as the form shows its first entry.
    // The reply is built on the request, so the table's name goes back with it.
    server_->SetReplyMaker("C0104", "TEXT", [asked](const std::string& request) {
        vorla::requests::C0104Record r;
        r.SetImage(request);
        r.Unpack();
        asked->emplace_back(r.tableName, r.header.libraryCode);
        if (r.tableName == "SERIAL-PATTERN-CONT")
            test::FillCodeList(r, {{"1", "Restarts", "r"}, {"2", "Continues", "c"}});
        else if (r.tableName == "SERIAL-PTRN-REG-MODE" || r.tableName == "SERIAL-PTRN-REG-TYPE")
            test::FillCodeList(r, {{"1", "Published", "p"}, {"2", "Omitted", "o"}});
        else if (r.tableName == "SERIAL-PATTERN-LINK" || r.tableName == "SERIAL-PATTERN-COPY")
            test::FillCodeList(r, {{"1", "One", "1"}, {"2", "Two", "2"}});
        r.Pack();
        return test::ScriptedReply::FromRecord(r.Image());
    });
    ASSERT_NO_FATAL_FAILURE(Open(copy));
    ASSERT_EQ(form_->CurrentMode(), PatternListExpand::kUpdateCaption);
    const PatternFormIds& d = form_->Ids();
    struct List {
        const char* name;
        std::vector<int> combos;
        const char* code;
    };
    // For each table the combos it fills and a code that only the table can supply: c, o and 2 are
    // not the value shown, so finding them proves that the entries arrived.
    std::vector<List> lists{{"SERIAL-PATTERN-CONT", {std::begin(d.continuity), std::end(d.continuity)}, "c"},
                            {"SERIAL-PTRN-REG-MODE", {d.regularityMode}, "o"},
                            {"SERIAL-PTRN-REG-TYPE", {d.regularityType}, "o"},
                            {"SERIAL-PATTERN-LINK", {d.levelLink}, "2"}};
    // Only the title's form has a copy combo, so only there is its table asked for.
    if (d.copy != 0)
        lists.push_back({"SERIAL-PATTERN-COPY", {d.copy}, "2"});
    auto askedWith = [&](const char* name, const std::string& library) {
        for (const auto& [table, lib] : *asked)
            if (table == name && lib == library)
                return true;
        return false;
    };
    for (const List& l : lists) {
        SCOPED_TRACE(l.name);
        EXPECT_TRUE(askedWith(l.name, Library()));
        for (int id : l.combos) EXPECT_TRUE(Combo(id)->HasCode(l.code)) << id;
    }
    // The second unit is the one whose continuity the caption reply sets to r.
    AExpand_Combo* continuity = Combo(d.continuity[1]);
    EXPECT_EQ(continuity->SelectedCode(), "r");
    // A temporary entry would mean the code was shown without being in the list, that is, the list
    // had not arrived.
    EXPECT_FALSE(continuity->HasTemporaryEntry());

    ASSERT_EQ(frame_->SelectLibrary("BIB02"), 1);
    ASSERT_EQ(Session().Library(), "BIB02");
    // Forgets the requests made for LIB01, so that what is found below was asked for after the
    // change.
    asked->clear();
    CaptionKey key = form_->CurrentCaption();
    // The caption stays one of LIB01 while the session is on BIB02: the code lists must follow the
    // session and not the key.
    key.library = Library();
    form_->ShowCaption(key);
    for (const List& l : lists) {
        SCOPED_TRACE(l.name);
        EXPECT_TRUE(askedWith(l.name, "BIB02"));
        for (int id : l.combos) EXPECT_TRUE(Combo(id)->HasCode(l.code)) << id;
    }
}

TEST_F(PatternTest, TheTitlesCodeListsAreTheLibrarys) { CodeListsOfTheLibrary(false); }
TEST_F(PatternTest, TheCopysCodeListsAreTheLibrarys) { CodeListsOfTheLibrary(true); }

}  // namespace
