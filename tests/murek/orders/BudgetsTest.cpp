// The budgets page against the stand-in: the search modes and what each sends, the
// continuation from the last code, the buttons by the entry kind, Delete only on Yes,
// the record form keeping what it does not show, and short lines.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "AcquisitionsFrameFixture.h"
#include "forms/AFloatNumberEdit.h"
#include "forms/AListBox.h"
#include "forms/AScreenTabCtrl.h"
#include "forms/CheckLists.h"
#include "requests/BatchServices.h"
#include "murek/orders/BudgetTransfer.h"
#include "murek/orders/Budgets.h"
#include "murek/requests/BudgetRequests.h"
#include "platform/win/Controls.h"
#include "platform/win/Dialog.h"
#include "platform/win/TestInput.h"
#include "requests/PickListServices.h"
#include "requests/SessionServices.h"

namespace {

using namespace vorla::murek;
using vorla::requests::C0116Record;
namespace win = vorla::win;

// Builds a key of 58 characters for a one-letter kind: the code padded with blanks to 50, "DEMOA
// " at positions 50 to 56 and the kind at 57. A code longer than 50 would be cut.
std::string Key(const std::string& code, const std::string& kind) {
    std::string key = code;
    key.resize(50, ' ');
    return key + "DEMOA  " + kind;
}

// Wraps a key as a list entry that holds it twice. The four digits are 13 plus the key's length,
// and 13 is also the width of those digits, the 100 and L01C01 together: a key of 58 gives
// 0071100.
std::string Line(const std::string& key) {
    char entry[16];
    std::snprintf(entry, sizeof entry, "%04d%03d", static_cast<int>(13 + key.size()), 100);
    return std::string("001L") + entry + "L01C01" + key + key;
}

// Fills a list reply. A heading line goes first and is included in entryCount, so two keys give a
// count of 3 and no keys still give 1; the page does not list the heading.
void Budgets(C0116Record& r, const std::vector<std::string>& keys, bool more) {
    std::vector<std::string> lines{Line("Budgets")};
    for (const std::string& key : keys) lines.push_back(Line(key));
    r.entryCount = static_cast<long>(lines.size());
    r.more = more ? "Y" : "N";
    r.entries = vorla::test::Entries(lines);
}

// Runs the budget list and its record form together over one scripted server. Opening the tab
// lists three budgets and shows the first on the form; tests then drive either view through its
// own methods and compare what the controls show with the requests unpacked from the server's log.
// Some tests call TearDown and SetUp again to reopen the frame under changed conditions.
class BudgetsTest : public AcquisitionsFrameFixture {
  protected:
    void SetUp() override {
        AcquisitionsFrameFixture::SetUp();
        // The order matters to the tests: Select(0) is BOOKS, 1 is the group and 2 is the
        // hierarchy.
        Reply<C0116Record>("LIST", [](C0116Record& r) {
            Budgets(r, {Key("BOOKS", "N"), Key("GROUP-A", "G"), Key("TREE", "H")}, false);
        });
        // These values are given so that a later REPLACE or NEW can be checked for carrying them
        // back, including those a test never touches on the form.
        Reply<C0120Record>("GET", [](C0120Record& r) {
            r.budgetName = "Books";
            r.unused = "xyz";
            r.maxOverCommitment = vorla::Money::FromHundredths(12345);
            r.validFrom = 20260101;
            r.validTo = 20261231;
            r.note2 = "kept";
            r.objectCodes[0] = "OC1";
        });
        for (const char* sub : {"NEW", "REPLACE", "DELETE"}) Reply<C0120Record>(sub, [](C0120Record&) {});
        ASSERT_TRUE(StartFrame());
        // Showing the tab is enough to run the first LIST and put BOOKS on the form, so the
        // replies above have to be in place by now.
        frame_->ShowMainTab(2, 1);
        list_ = frame_->AdminPages().ViewAs<AdminBudgets>("BudgetList");
        form_ = frame_->AdminPages().ViewAs<AdminBudgetsExpand>("BudgetExpand");
        ASSERT_NE(list_, nullptr);
        ASSERT_NE(form_, nullptr);
    }
    // The requests of a service with one sub-function, and the last of them.
    int CountSub(const std::string& code, const std::string& sub) const {
        int n = 0;
        for (const auto& request : server_->Requests()) {
            if (request.serviceCode != code)
                continue;
            // The request is unpacked as a C0120Record whatever code was passed, so the code must
            // name a service with that layout.
            C0120Record r;
            r.SetImage(request.request);
            r.Unpack();
            n += r.header.subFunction == sub ? 1 : 0;
        }
        return n;
    }
    // Gives the last C0120 request with this sub-function, as a later match replaces an earlier
    // one, and hands the caller its own unpacked copy. The result is null when none was sent, so
    // check it before use unless a count has already shown that one went out.
    std::unique_ptr<C0120Record> SentBudget(const std::string& sub) const {
        std::unique_ptr<C0120Record> found;
        for (const auto& request : server_->Requests()) {
            if (request.serviceCode != "C0120")
                continue;
            auto r = std::make_unique<C0120Record>();
            r->SetImage(request.request);
            r->Unpack();
            if (r->header.subFunction == sub)
                found = std::move(r);
        }
        return found;
    }
    AFloatNumberEdit& Amount(int id) { return *dynamic_cast<AFloatNumberEdit*>(form_->Child(id)); }
    // The id must name a check list on the record form, since the result of the cast is
    // dereferenced at once.
    AExp_ListCtrl& CheckList(int id) { return *dynamic_cast<AExp_ListCtrl*>(form_->Child(id)); }
    // Moving the current line is not enough: TakeSelection makes the page take it over, and Entry,
    // the buttons and the form follow from that.
    void Select(int index) {
        list_->Lines().SetCurSel(index);
        list_->TakeSelection();
    }

    // Both pointers come from the frame and are looked up anew in SetUp. After a TearDown inside a
    // test they must not be used until SetUp has run again.
    AdminBudgets* list_ = nullptr;
    AdminBudgetsExpand* form_ = nullptr;
};

TEST(BudgetLineTest, AShortLineGivesEmptyKeys) {
    const BudgetEntry full = ParseBudgetEntry(Key("BOOKS-2026", "H"));
    EXPECT_EQ(full.code, "BOOKS-2026");
    EXPECT_EQ(full.qualifier1, "DEMOA");
    EXPECT_EQ(full.kind, "H");
    EXPECT_TRUE(full.SingleBudget());
    // Cutting the key to 57 characters removes just the kind at position 57. The whole line then
    // gives empty keys, rather than a code whose kind is unknown.
    for (const std::string& line : {std::string(), Key("BOOKS", "H").substr(0, 57)}) {
        const BudgetEntry empty = ParseBudgetEntry(line);
        EXPECT_EQ(empty.code, "") << line;
        EXPECT_EQ(empty.kind, "") << line;
    }
    // G and W are no single budgets, while H above is one although it has others below it. The
    // form relies on this to decide whether a GET is sent.
    EXPECT_FALSE(ParseBudgetEntry(Key("X", "G")).SingleBudget());
    EXPECT_FALSE(ParseBudgetEntry(Key("X", "W")).SingleBudget());
}

TEST_F(BudgetsTest, EachModeSendsItsSubFunctionAndInputs) {
    struct Case {
        const char* mode;
        const char* sub;
        bool subLibraryUsable, yearUsable, clearUsable;
    };
    // The flags are the expected states of the sub-library field, the year field and Clear. Mode 5
    // is the mixed case: it keeps the year and Clear but not the sub-library.
    const Case cases[] = {
        {"1", "LIST", true, true, true},          {"2", "KEYWORDS", false, false, false},
        {"3", "SINGLE", false, false, false},     {"4", "WILDCARD", false, false, false},
        {"5", "GROUP", false, true, true},
    };
    for (const Case& c : cases) {
        Reply<C0116Record>(c.sub, [](C0116Record& r) { Budgets(r, {Key("FOUND", "N")}, false); });
        list_->SetModeCode(c.mode);
        list_->Child(AdminBudgets::kText)->SetText("BO");
        list_->Child(AdminBudgets::kYear)->SetText("2026");
        ASSERT_EQ(list_->Search(), 0) << c.mode;
        auto sent = SentLast<C0116Record>("C0116");
        EXPECT_EQ(sent->header.subFunction, c.sub) << c.mode;
        // Only the start is compared, because a mode may add more to the text, as the group search
        // does with its year.
        EXPECT_EQ(sent->searchText.substr(0, 2), "BO") << c.mode;
        EXPECT_EQ(list_->Lines().LineCount(), 1) << c.mode;
        EXPECT_EQ(list_->Entry().code, "FOUND") << c.mode;
        EXPECT_EQ(list_->IsEnabledControl(AdminBudgets::kSubLibrary), c.subLibraryUsable) << c.mode;
        EXPECT_EQ(list_->IsEnabledControl(AdminBudgets::kYear), c.yearUsable) << c.mode;
        EXPECT_EQ(list_->IsEnabledControl(AdminBudgets::kClear), c.clearUsable) << c.mode;
    }
    // The last request is still the one of mode 5, the last case. Text and year are joined by a
    // blank, "BO" and "2026" giving "BO 2026".
    EXPECT_EQ(SentLast<C0116Record>("C0116")->searchText.substr(0, 7), "BO 2026") << "group with its year";
}

// Budgets kept per order unit have no sub-library filter to show; its stored value still
// travels with LIST. A setting that cannot be read shows the filter.
TEST_F(BudgetsTest, BudgetsPerOrderUnitHideTheSubLibraryFilter) {
    // The third case gives the value Y together with an error status: the value must then be
    // ignored and the filter stay visible.
    const struct {
        const char* library;
        int status;
        const char* value;
        bool shown;
    } cases[] = {{"BIB02", 0, "Y", false}, {"LIB01", 0, "N", true}, {"BIB02", 14, "Y", true}};
    for (const auto& c : cases) {
        // BIB02 comes twice with different answers, so a cached setting from the first round would
        // hide what the third one tests.
        vorla::requests::C0151Request::Instance().ClearCache();
        Reply<vorla::requests::C0151Record>("", [&](vorla::requests::C0151Record& r) {
            r.header.returnStatus = c.status;
            r.value = c.value;
        });
        list_->Child(AdminBudgets::kSubLibrary)->SetText("WEST");
        Session().SetLibrary(c.library, {});
        list_->RefreshForm();
        EXPECT_EQ(list_->Child(AdminBudgets::kSubLibrary)->IsVisible(), c.shown) << c.library << c.value;
        EXPECT_EQ(list_->Child(AdminBudgets::kSubLibraryLabel)->IsVisible(), c.shown) << c.library << c.value;
    }
}

TEST_F(BudgetsTest, KindsGAndWCannotBeCopiedOrDeletedButAreShown) {
    ASSERT_EQ(list_->Lines().LineCount(), 3);
    EXPECT_TRUE(list_->IsEnabledControl(AdminBudgets::kDelete));
    EXPECT_EQ(form_->Child(AdminBudgetsExpand::kName)->Text(), "Books");
    // GET gave 12345 hundredths, and the field must hold that same number after passing through
    // its text form.
    EXPECT_EQ(Amount(AdminBudgetsExpand::kOverCommitment).GetMoney()->Hundredths(), 12345);
    Select(1);
    EXPECT_EQ(list_->Entry().code, "GROUP-A");
    EXPECT_FALSE(list_->IsEnabledControl(AdminBudgets::kDuplicate));
    EXPECT_FALSE(list_->IsEnabledControl(AdminBudgets::kDelete));
    Select(2);
    EXPECT_TRUE(list_->IsEnabledControl(AdminBudgets::kDelete)) << "a budget with budgets below it";
}

TEST_F(BudgetsTest, AnEmptyReplyLeavesNothingToCopyOrDelete) {
    // The reply still holds its heading line but no budgets. The record form must be emptied too,
    // or it would go on showing BOOKS with nothing selected.
    Reply<C0116Record>("LIST", [](C0116Record& r) { Budgets(r, {}, false); });
    ASSERT_EQ(list_->Search(), 0);
    EXPECT_EQ(list_->Lines().LineCount(), 0);
    EXPECT_FALSE(list_->IsEnabledControl(AdminBudgets::kDuplicate));
    EXPECT_FALSE(list_->IsEnabledControl(AdminBudgets::kDelete));
    EXPECT_EQ(form_->Child(AdminBudgetsExpand::kName)->Text(), "");
}

TEST_F(BudgetsTest, MoreLinesContinueWithListFromTheLastCodeSkippingTheRepeat) {
    // The first reply says that more lines exist, which is what lets FetchMore ask again.
    Reply<C0116Record>("KEYWORDS", [](C0116Record& r) { Budgets(r, {Key("A1", "N"), Key("A2", "N")}, true); });
    list_->SetModeCode("2");
    list_->Child(AdminBudgets::kText)->SetText("A");
    ASSERT_EQ(list_->Search(), 0);
    // The continuation starts from A2 and the server repeats that line. Two lines plus two, less
    // the repeat, make 3, and A3 ends up at index 2.
    Reply<C0116Record>("LIST", [](C0116Record& r) { Budgets(r, {Key("A2", "N"), Key("A3", "N")}, false); });
    ASSERT_EQ(list_->FetchMore(), 0);
    auto sent = SentLast<C0116Record>("C0116");
    EXPECT_EQ(sent->header.subFunction, "LIST");
    EXPECT_EQ(sent->searchText, "A2");
    ASSERT_EQ(list_->Lines().LineCount(), 3);
    std::string text;
    list_->Lines().GetLineText(text, 2);
    EXPECT_EQ(ParseBudgetEntry(text).code, "A3");
    const int sentBefore = CountSent("C0116");
    // The second reply said there was no more, so this call succeeds with 0 without sending a
    // request.
    EXPECT_EQ(list_->FetchMore(), 0);
    EXPECT_EQ(CountSent("C0116"), sentBefore) << "no more lines, nothing asked";
}

TEST_F(BudgetsTest, DeleteOnlyOnYes) {
    struct Case {
        const char* name;
        int answer;
        int deletes;
        int lines;
    };
    // The counts are totals over the whole loop, not per case, so Yes has to stay last: it is the
    // one that takes the lines from 3 to 2.
    const Case cases[] = {{"No", win::cmd::No, 0, 3}, {"closed", win::cmd::Cancel, 0, 3}, {"Yes", win::cmd::Yes, 1, 2}};
    for (const Case& c : cases) {
        script_->AnswerMessageBox(c.answer);
        list_->OnDelete();
        EXPECT_EQ(CountSub("C0120", "DELETE"), c.deletes) << c.name;
        EXPECT_EQ(list_->Lines().LineCount(), c.lines) << c.name;
    }
    // No line was selected by the test, so BOOKS shows that Delete works on the line the page
    // chose when it opened.
    EXPECT_EQ(SentBudget("DELETE")->budgetCode, "BOOKS");
}

TEST_F(BudgetsTest, StoringUnchangedSendsBackWhatGetGave) {
    Select(0);
    EXPECT_FALSE(form_->IsEnabledControl(AdminBudgetsExpand::kStore)) << "nothing changed yet";
    // Turns the buttons on without touching a field, so the REPLACE can hold nothing but what GET
    // gave.
    form_->SetButtonLinksEnabled(1);
    EXPECT_EQ(form_->Store(), 0);
    EXPECT_TRUE(script_->MessageBoxes().empty());
    auto sent = SentBudget("REPLACE");
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->budgetCode, "BOOKS");
    // This and the fields below would come back empty or zero if Store built a fresh record
    // instead of starting from the one it read.
    EXPECT_EQ(sent->unused, "xyz");
    EXPECT_EQ(sent->maxOverCommitment.Hundredths(), 12345);
    EXPECT_EQ(sent->validFrom, 20260101);
    EXPECT_EQ(sent->validTo, 20261231);
    EXPECT_EQ(sent->note2, "kept");
    EXPECT_EQ(sent->objectCodes[0], "OC1");
}

TEST_F(BudgetsTest, ANewBudgetAndAmountsThatAreNoAmounts) {
    list_->OnNew();
    EXPECT_TRUE(form_->Editing());
    // The list is locked while a new budget is being edited, so no other line can be taken over
    // the unsaved input; a successful Store unlocks it again.
    EXPECT_FALSE(list_->IsFormEnabled());
    // The code is still empty here. Store must stop before anything is sent and leave the focus on
    // the field that has to be filled in.
    EXPECT_NE(form_->Store(), 0);
    EXPECT_EQ(CountSub("C0120", "NEW"), 0) << "no code, nothing sent";
    EXPECT_EQ(win::Window::Focus(), form_->Child(AdminBudgetsExpand::kCode));
    form_->Child(AdminBudgetsExpand::kCode)->SetText("NEW-1");
    Amount(AdminBudgetsExpand::kOverCommitment).SetMoney(vorla::Money::FromHundredths(29));
    // After a successful Store the list is read again and the new budget selected, so the reply
    // has to contain NEW-1 before Store is called.
    Reply<C0116Record>("LIST", [](C0116Record& r) { Budgets(r, {Key("NEW-1", "N")}, false); });
    ASSERT_EQ(form_->Store(), 0);
    auto sent = SentBudget("NEW");
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->budgetCode, "NEW-1");
    EXPECT_EQ(sent->maxOverCommitment.Hundredths(), 29);
    // The test set neither type, status nor amounts kind, so these three are the values a new
    // budget starts with.
    EXPECT_EQ(sent->budgetType, "REG");
    EXPECT_EQ(sent->budgetStatus, "AC");
    EXPECT_EQ(sent->amountsKind, "A");
    EXPECT_TRUE(list_->IsFormEnabled());
    EXPECT_EQ(list_->Entry().code, "NEW-1");
}

TEST_F(BudgetsTest, ThePageInBothDirections) {
    const char* dir = std::getenv("VORLA_MUREK_SNAPSHOTS");
    const std::filesystem::path out = dir != nullptr ? std::filesystem::path(dir) : dir_.path();
    for (const char* direction : {"ltr", "rtl"}) {
        if (std::string(direction) == "rtl") {
            ASSERT_EQ(frame_->Send(win::msg::LanguageChanged, 1, 'R'), 1);
        }
        frame_->ShowMainTab(2, 1);
        // The line is selected again in each round, so that the picture shows a filled record form
        // in both directions.
        Select(0);
        EXPECT_TRUE(win::SaveWindowImage(*frame_, (out / (std::string("murek-budgets-") + direction + ".png")).string()));
    }
}

TEST_F(BudgetsTest, SummariesShowTheirBalanceOnlyAndAHierarchyMayLeaveItsBudgetsOut) {
    AScreenTabCtrl* tabs = form_->ScreenTabs();
    ASSERT_NE(tabs, nullptr);
    // Each case names the tabs that must be usable, whether the balance can be printed and the key
    // type of the balance request. The two W cases differ just in the qualifier, and that alone
    // decides about printing.
    const struct {
        const char* name;
        BudgetEntry entry;
        std::vector<int> screens;
        bool print;
        const char* mode;
    } cases[] = {
        {"W without qualifiers", {"ALL", "", "", "W"}, {2}, false, "BUDGET-NUMBER-W"},
        {"W of a sub-library", {"ALL", "DEMOA", "", "W"}, {2}, true, "BUDGET-NUMBER-W"},
        {"G", {"GROUP-A", "DEMOA", "", "G"}, {2}, true, "SUB-KEY"},
        {"H", {"TREE", "DEMOA", "", "H"}, {0, 1, 2, 3, 4}, true, "HIERARCHY"},
        {"plain", {"BOOKS", "DEMOA", "", "N"}, {0, 1, 2, 3, 4}, true, "BUDGET-NUMBER"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int gets = CountSub("C0120", "GET");
        ASSERT_EQ(form_->Show(c.entry), 1);
        // All five tabs are looked at, so a tab left on by the entry shown before is noticed as
        // well as one that is missing.
        for (int screen = 0; screen < 5; ++screen)
            EXPECT_EQ(tabs->TabParam(screen) != 0,
                      std::find(c.screens.begin(), c.screens.end(), screen) != c.screens.end())
                << screen;
        // A summary has no record of its own to read: W and G send no GET, while H and N send
        // exactly one.
        EXPECT_EQ(CountSub("C0120", "GET") - gets, c.entry.SingleBudget() ? 1 : 0);
        EXPECT_EQ(form_->IsEnabledControl(AdminBudgetsExpand::kBalancePrint), c.print);
        EXPECT_EQ(form_->BalanceMode(), c.mode);
        // The mode the form reports and the one it really sent must agree, as a difference would
        // show the balance of another set of budgets.
        EXPECT_EQ(SentLast<vorla::requests::C0115Record>("C0115")->keyType, c.mode);
    }
    // Unchecking the hierarchy shows the budget alone.
    ASSERT_EQ(form_->Show({"TREE", "DEMOA", "", "H"}), 1);
    // The balance screen is opened first, then the box is clicked. The key type goes from
    // HIERARCHY to BUDGET-NUMBER for the same budget, TREE.
    form_->SelectBalanceScreen();
    win::testing::Click(*form_->Child(AdminBudgetsExpand::kHierarchy));
    EXPECT_EQ(SentLast<vorla::requests::C0115Record>("C0115")->keyType, "BUDGET-NUMBER");
    EXPECT_TRUE(script_->MessageBoxes().empty());
}

TEST_F(BudgetsTest, ObjectCodesTravelInTheirSlotsAndTooManyAreRefused) {
    Select(0);
    form_->SetButtonLinksEnabled(1);
    // The list is loaded from codes separated by blanks. Two codes fill slots 0 and 1, and the
    // slot after them must stay empty.
    CheckList(AdminBudgetsExpand::kObjectCodes).LoadFromText("OC1 OC2 ");
    ASSERT_EQ(form_->Store(), 0);
    auto sent = SentBudget("REPLACE");
    EXPECT_EQ(sent->objectCodes[0], "OC1");
    EXPECT_EQ(sent->objectCodes[1], "OC2");
    EXPECT_EQ(sent->objectCodes[2], "");
    // 21 codes do not fit the record's 20 slots: refused, nothing sent.
    std::string many;
    // Gives C0 to C20, one more than the record can hold.
    for (int i = 0; i < 21; ++i) many += "C" + std::to_string(i) + " ";
    CheckList(AdminBudgetsExpand::kObjectCodes).LoadFromText(many);
    // One REPLACE has already gone out above, so the refusal is measured against this count and
    // not against zero.
    const int replaces = CountSub("C0120", "REPLACE");
    script_->AnswerMessageBox(win::cmd::Ok);
    EXPECT_NE(form_->Store(), 0);
    EXPECT_EQ(CountSub("C0120", "REPLACE"), replaces);
    ASSERT_EQ(script_->MessageBoxes().size(), 1u);
    EXPECT_NE(script_->MessageBoxes()[0].text.find("20 object codes"), std::string::npos);
}

TEST_F(BudgetsTest, ADuplicateKeepsEverythingButItsCodeAndOpenDate) {
    Select(0);
    // Copies the selected budget into a new record with an empty code. The following Store must
    // therefore send NEW and not REPLACE.
    list_->OnDuplicate();
    EXPECT_TRUE(form_->Editing());
    EXPECT_EQ(form_->Child(AdminBudgetsExpand::kCode)->Text(), "");
    form_->Child(AdminBudgetsExpand::kCode)->SetText("BOOKS-COPY");
    Reply<C0116Record>("LIST", [](C0116Record& r) { Budgets(r, {Key("BOOKS-COPY", "N")}, false); });
    ASSERT_EQ(form_->Store(), 0);
    auto sent = SentBudget("NEW");
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->budgetCode, "BOOKS-COPY");
    EXPECT_EQ(sent->budgetName, "Books");
    EXPECT_EQ(sent->unused, "xyz");
    EXPECT_EQ(sent->note2, "kept");
    EXPECT_EQ(sent->maxOverCommitment.Hundredths(), 12345);
    // The GET reply set no open date, so a value other than zero must have been filled in for the
    // copy.
    EXPECT_NE(sent->openDate, 0);
}

TEST_F(BudgetsTest, OrderUnitsAreStoredAndACutTableIsNeverSentBack) {
    // Set before Show, which reads the order units together with the budget and checks them in the
    // list.
    Reply<vorla::requests::C0145Record>("GET", [](vorla::requests::C0145Record& r) {
        r.codes[0] = "DEMOA";
        r.codes[1] = "WEST";
    });
    Reply<vorla::requests::C0145Record>("REPLACE", [](vorla::requests::C0145Record&) {});
    ASSERT_EQ(form_->Show({"BOOKS", "DEMOA", "", "N"}), 1);
    EXPECT_EQ(CheckList(AdminBudgetsExpand::kOrderUnits).GetCheckedCodes(), "DEMOA WEST ");
    CheckList(AdminBudgetsExpand::kOrderUnits).LoadFromText("WEST ");
    // The form is brought to screen 4 step by step, tab, screen and then the handler of the
    // change, before its units are stored.
    form_->ScreenTabs()->SelectTab(4);
    form_->ShowScreen(4);
    form_->OnScreenChanged(4);
    ASSERT_EQ(form_->StoreOrderUnits(), 0);
    std::unique_ptr<vorla::requests::C0145Record> sent;
    // GET and REPLACE share the code C0145, so each request has to be unpacked to tell them apart;
    // the last REPLACE is kept.
    for (const auto& request : server_->Requests()) {
        if (request.serviceCode != "C0145")
            continue;
        auto r = std::make_unique<vorla::requests::C0145Record>();
        r->SetImage(request.request);
        r->Unpack();
        if (r->header.subFunction == "REPLACE")
            sent = std::move(r);
    }
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->recordKind, "Z76");
    EXPECT_EQ(sent->codes[0], "WEST");
    // WEST moved up to the first slot, so the second must be cleared, or DEMOA or a second WEST
    // would be stored with it.
    EXPECT_EQ(sent->codes[1], "");

    // More than the form keeps: shown, never stored.
    Reply<vorla::requests::C0145Record>("GET", [](vorla::requests::C0145Record& r) {
        // The loop runs up to and including the maximum, which gives one unit more than the form
        // keeps.
        for (int i = 0; i <= AdminBudgetsExpand::kMaxOrderUnits; ++i) r.codes[i] = "U" + std::to_string(i);
    });
    script_->AnswerMessageBox(win::cmd::Ok);
    ASSERT_EQ(form_->Show({"BOOKS", "DEMOA", "", "N"}), 1);
    const int before = CountSent("C0145");
    // Storing the shortened table would drop the units beyond the limit from the server, so the
    // call gives -1 and sends nothing. The single message box counted below came from Show.
    EXPECT_EQ(form_->StoreOrderUnits(), -1);
    EXPECT_EQ(CountSent("C0145"), before);
    EXPECT_EQ(script_->MessageBoxes().size(), 1u);
}

TEST_F(BudgetsTest, ATransferFromABudgetThatIsNotActiveAsksFirst) {
    Reply<C0120Record>("GET", [](C0120Record& r) { r.budgetStatus = "CL"; });
    ASSERT_EQ(form_->Show({"BOOKS", "DEMOA", "", "N"}), 1);
    form_->ScreenTabs()->SelectTab(3);
    form_->ShowScreen(3);
    script_->AnswerMessageBox(win::cmd::No);
    // Taken after Show has read the budget. A No must leave this count as it is, and the Yes
    // further down must add exactly one.
    const int gets = CountSub("C0120", "GET");
    form_->TransferFromBudget();
    EXPECT_EQ(script_->DialogsRun(), 0);
    EXPECT_EQ(CountSub("C0120", "GET"), gets);
    // Yes: the dialog opens with the budget as its source; the budget is read again after.
    script_->AnswerMessageBox(win::cmd::Yes);
    std::string source;
    script_->OnDialog([&](win::Dialog& d) {
        // The cast to a reference throws if a dialog of another kind was opened, so the test
        // cannot pass on the wrong one.
        auto& dlg = dynamic_cast<BudgetTransferDlg&>(d);
        source = dlg.Form().Child(BudgetTransfer::kLeft)->Text();
        d.EndDialog(win::cmd::Cancel);
    });
    form_->TransferFromBudget();
    EXPECT_EQ(source, "BOOKS");
    EXPECT_EQ(CountSub("C0120", "GET"), gets + 1);
}

TEST_F(BudgetsTest, TrAddOpensTheRegisteredTransactionDialogAndListsAgain) {
    // Without a registered dialog the button stays off.
    EXPECT_FALSE(form_->IsEnabledControl(AdminBudgetsExpand::kTrAdd));
    std::vector<std::string> opened;
    // The hook is shared by the whole program and this handler refers to a local variable, so it
    // must be set back to null before the test ends, or later tests would call into a vector that
    // is gone.
    TransactionAllocate() = [&](win::Window*, const std::string& library, const std::string& budget) {
        opened.push_back(library + "/" + budget);
        return 1;
    };
    // The form above was opened without a handler. The frame is closed and built again so that a
    // new form opens with the handler registered.
    TearDown();
    SetUp();
    ASSERT_EQ(form_->Show({"BOOKS", "DEMOA", "", "N"}), 1);
    form_->ScreenTabs()->SelectTab(3);
    form_->ShowScreen(3);
    EXPECT_TRUE(form_->IsEnabledControl(AdminBudgetsExpand::kTrAdd));
    const int lists = CountSent("C0126");
    form_->AddTransaction();
    TransactionAllocate() = nullptr;
    ASSERT_EQ(opened.size(), 1u);
    // Shows both arguments at once: the session's library and the budget on the form.
    EXPECT_EQ(opened.front(), "LIB01/BOOKS");
    // The budget's transactions are listed again, and its balance shown again.
    EXPECT_GT(CountSent("C0126"), lists);
}

TEST_F(BudgetsTest, AfterTrAddAndTrTransferTheBalanceIsShownAgainAndAFailedListKeepsTheBudget) {
    // Both ways of changing transactions run through the same checks. TrAdd goes through the
    // registered handler, TrTransfer through a dialog that is cancelled.
    for (const bool add : {true, false}) {
        SCOPED_TRACE(add ? "TrAdd" : "TrTransfer");
        TransactionAllocate() = [](win::Window*, const std::string&, const std::string&) { return 1; };
        TearDown();
        SetUp();
        // SetUp has just put its own GET reply back, so the status is given again here. With AC
        // the transfer does not ask whether to go on, and the one queued Ok is left for the
        // refused list.
        Reply<C0120Record>("GET", [](C0120Record& r) { r.budgetStatus = "AC"; });
        ASSERT_EQ(form_->Show({"BOOKS", "DEMOA", "", "N"}), 1);
        form_->ScreenTabs()->SelectTab(3);
        form_->ShowScreen(3);
        form_->OnScreenChanged(3);
        const int balances = CountSent("C0115");
        // The refusal is set after screen 3 has loaded, so the first listing succeeds and the one
        // after the transaction fails.
        Status("C0126", "", 30);
        script_->AnswerMessageBox(win::cmd::Ok);
        script_->OnDialog([](win::Dialog& d) { d.EndDialog(win::cmd::Cancel); });
        if (add)
            form_->AddTransaction();
        else
            form_->TransferFromBudget();
        TransactionAllocate() = nullptr;
        // The balance is asked for last, after the list.
        EXPECT_GT(CountSent("C0115"), balances);
        EXPECT_EQ(server_->Requests().back().serviceCode, "C0115");
        // The refused list is told of; the budget stays on the form.
        EXPECT_FALSE(script_->MessageBoxes().empty());
        EXPECT_EQ(form_->Child(AdminBudgetsExpand::kCode)->Text(), "BOOKS");
        EXPECT_TRUE(form_->IsEnabledControl(AdminBudgetsExpand::kTrTransfer));
    }
}

TEST_F(BudgetsTest, ARejectedFieldShowsWhatWasReadAsTheRecordHoldsIt) {
    Select(0);
    form_->SetButtonLinksEnabled(1);
    // Blanks are put around the name on purpose. After the refusal the field must show the name
    // without them, as it stood in the record that was sent.
    form_->Child(AdminBudgetsExpand::kName)->SetText("  Old books  ");
    vorla::test::ReturnFields fields;
    fields.status = 20;
    fields.errorNumber = 12;
    fields.errorText = "Name taken";
    server_->SetReply("C0120", "REPLACE", vorla::test::ScriptedReply::WithReturn(fields));
    // Store hands back the status of the reply, so a caller can tell this refusal from its own
    // checks, which send nothing.
    EXPECT_EQ(form_->Store(), 20);
    EXPECT_EQ(form_->Child(AdminBudgetsExpand::kName)->Text(), "Old books");
}

TEST_F(BudgetsTest, TheRecordFormInBothDirections) {
    const char* dir = std::getenv("VORLA_MUREK_SNAPSHOTS");
    const std::filesystem::path out = dir != nullptr ? std::filesystem::path(dir) : dir_.path();
    for (const char* direction : {"ltr", "rtl"}) {
        if (std::string(direction) == "rtl") {
            ASSERT_EQ(frame_->Send(win::msg::LanguageChanged, 1, 'R'), 1);
        }
        frame_->ShowMainTab(2, 1);
        Select(0);
        for (int screen : {0, 1, 3}) {
            form_->ScreenTabs()->SelectTab(screen);
            form_->ShowScreen(screen);
            form_->OnScreenChanged(screen);
            // Takes the form alone, not the whole frame, with screen and direction in the name:
            // six pictures in all, the first ending in 0-ltr.
            EXPECT_TRUE(win::SaveWindowImage(
                *form_, (out / ("murek-budget-record-" + std::to_string(screen) + "-" + direction + ".png")).string()));
        }
    }
}

}  // namespace
