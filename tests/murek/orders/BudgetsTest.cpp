// The budgets page against the stand-in: the search modes and what each sends, the
// continuation from the last code, the buttons by the entry kind, Delete only on Yes,
// the record form keeping what it does not show, and short lines.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "AcquisitionsFrameFixture.h"
#include "forms/AListBox.h"
#include "murek/orders/Budgets.h"
#include "murek/requests/BudgetRequests.h"
#include "platform/win/Controls.h"
#include "requests/PickListServices.h"

namespace {

using namespace vorla::murek;
using vorla::requests::C0116Record;
namespace win = vorla::win;

std::string Key(const std::string& code, const std::string& kind) {
    std::string key = code;
    key.resize(50, ' ');
    return key + "DEMOA  " + kind;
}

std::string Line(const std::string& key) {
    char entry[16];
    std::snprintf(entry, sizeof entry, "%04d%03d", static_cast<int>(13 + key.size()), 100);
    return std::string("001L") + entry + "L01C01" + key + key;
}

void Budgets(C0116Record& r, const std::vector<std::string>& keys, bool more) {
    std::vector<std::string> lines{Line("Budgets")};
    for (const std::string& key : keys) lines.push_back(Line(key));
    r.entryCount = static_cast<long>(lines.size());
    r.more = more ? "Y" : "N";
    r.entries = vorla::test::Entries(lines);
}

class BudgetsTest : public AcquisitionsFrameFixture {
  protected:
    void SetUp() override {
        AcquisitionsFrameFixture::SetUp();
        Reply<C0116Record>("LIST", [](C0116Record& r) {
            Budgets(r, {Key("BOOKS", "N"), Key("GROUP-A", "G"), Key("TREE", "H")}, false);
        });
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
            C0120Record r;
            r.SetImage(request.request);
            r.Unpack();
            n += r.header.subFunction == sub ? 1 : 0;
        }
        return n;
    }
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
    void Select(int index) {
        list_->Lines().SetCurSel(index);
        list_->TakeSelection();
    }

    AdminBudgets* list_ = nullptr;
    AdminBudgetsExpand* form_ = nullptr;
};

TEST(BudgetLineTest, AShortLineGivesEmptyKeys) {
    const BudgetEntry full = ParseBudgetEntry(Key("BOOKS-2026", "H"));
    EXPECT_EQ(full.code, "BOOKS-2026");
    EXPECT_EQ(full.qualifier1, "DEMOA");
    EXPECT_EQ(full.kind, "H");
    EXPECT_TRUE(full.SingleBudget());
    for (const std::string& line : {std::string(), Key("BOOKS", "H").substr(0, 57)}) {
        const BudgetEntry empty = ParseBudgetEntry(line);
        EXPECT_EQ(empty.code, "") << line;
        EXPECT_EQ(empty.kind, "") << line;
    }
    EXPECT_FALSE(ParseBudgetEntry(Key("X", "G")).SingleBudget());
    EXPECT_FALSE(ParseBudgetEntry(Key("X", "W")).SingleBudget());
}

TEST_F(BudgetsTest, EachModeSendsItsSubFunctionAndInputs) {
    struct Case {
        const char* mode;
        const char* sub;
        bool subLibraryUsable, yearUsable, clearUsable;
    };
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
        EXPECT_EQ(sent->searchText.substr(0, 2), "BO") << c.mode;
        EXPECT_EQ(list_->Lines().LineCount(), 1) << c.mode;
        EXPECT_EQ(list_->Entry().code, "FOUND") << c.mode;
        EXPECT_EQ(list_->IsEnabledControl(AdminBudgets::kSubLibrary), c.subLibraryUsable) << c.mode;
        EXPECT_EQ(list_->IsEnabledControl(AdminBudgets::kYear), c.yearUsable) << c.mode;
        EXPECT_EQ(list_->IsEnabledControl(AdminBudgets::kClear), c.clearUsable) << c.mode;
    }
    EXPECT_EQ(SentLast<C0116Record>("C0116")->searchText.substr(0, 7), "BO 2026") << "group with its year";
}

TEST_F(BudgetsTest, KindsGAndWCannotBeCopiedOrDeletedButAreShown) {
    ASSERT_EQ(list_->Lines().LineCount(), 3);
    EXPECT_TRUE(list_->IsEnabledControl(AdminBudgets::kDelete));
    EXPECT_EQ(form_->Child(AdminBudgetsExpand::kName)->Text(), "Books");
    EXPECT_EQ(form_->Child(AdminBudgetsExpand::kOverCommitment)->Text(), "123.45");
    Select(1);
    EXPECT_EQ(list_->Entry().code, "GROUP-A");
    EXPECT_FALSE(list_->IsEnabledControl(AdminBudgets::kDuplicate));
    EXPECT_FALSE(list_->IsEnabledControl(AdminBudgets::kDelete));
    Select(2);
    EXPECT_TRUE(list_->IsEnabledControl(AdminBudgets::kDelete)) << "a budget with budgets below it";
}

TEST_F(BudgetsTest, AnEmptyReplyLeavesNothingToCopyOrDelete) {
    Reply<C0116Record>("LIST", [](C0116Record& r) { Budgets(r, {}, false); });
    ASSERT_EQ(list_->Search(), 0);
    EXPECT_EQ(list_->Lines().LineCount(), 0);
    EXPECT_FALSE(list_->IsEnabledControl(AdminBudgets::kDuplicate));
    EXPECT_FALSE(list_->IsEnabledControl(AdminBudgets::kDelete));
    EXPECT_EQ(form_->Child(AdminBudgetsExpand::kName)->Text(), "");
}

TEST_F(BudgetsTest, MoreLinesContinueWithListFromTheLastCodeSkippingTheRepeat) {
    Reply<C0116Record>("KEYWORDS", [](C0116Record& r) { Budgets(r, {Key("A1", "N"), Key("A2", "N")}, true); });
    list_->SetModeCode("2");
    list_->Child(AdminBudgets::kText)->SetText("A");
    ASSERT_EQ(list_->Search(), 0);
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
    const Case cases[] = {{"No", win::cmd::No, 0, 3}, {"closed", win::cmd::Cancel, 0, 3}, {"Yes", win::cmd::Yes, 1, 2}};
    for (const Case& c : cases) {
        script_->AnswerMessageBox(c.answer);
        list_->OnDelete();
        EXPECT_EQ(CountSub("C0120", "DELETE"), c.deletes) << c.name;
        EXPECT_EQ(list_->Lines().LineCount(), c.lines) << c.name;
    }
    EXPECT_EQ(SentBudget("DELETE")->budgetCode, "BOOKS");
}

TEST_F(BudgetsTest, StoringUnchangedSendsBackWhatGetGave) {
    Select(0);
    EXPECT_EQ(form_->Store(), 0);
    EXPECT_TRUE(script_->MessageBoxes().empty());
    auto sent = SentBudget("REPLACE");
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->budgetCode, "BOOKS");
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
    EXPECT_FALSE(list_->IsFormEnabled());
    form_->Child(AdminBudgetsExpand::kCode)->SetText("NEW-1");
    form_->Child(AdminBudgetsExpand::kOverCommitment)->SetText("12.3x");
    EXPECT_NE(form_->Store(), 0);
    EXPECT_EQ(CountSub("C0120", "NEW"), 0) << "no amount, nothing sent";
    form_->Child(AdminBudgetsExpand::kOverCommitment)->SetText("0.29");
    Reply<C0116Record>("SINGLE", [](C0116Record& r) { Budgets(r, {Key("NEW-1", "N")}, false); });
    ASSERT_EQ(form_->Store(), 0);
    auto sent = SentBudget("NEW");
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->budgetCode, "NEW-1");
    EXPECT_EQ(sent->maxOverCommitment.Hundredths(), 29);
    EXPECT_TRUE(list_->IsFormEnabled());
    EXPECT_EQ(list_->Entry().code, "NEW-1");
}

TEST_F(BudgetsTest, ThePageInBothDirections) {
    const char* dir = std::getenv("VORLA_MUREK_SNAPSHOTS");
    const std::filesystem::path out = dir != nullptr ? std::filesystem::path(dir) : dir_.path();
    for (const char* direction : {"ltr", "rtl"}) {
        if (std::string(direction) == "rtl")
            ASSERT_EQ(frame_->Send(win::msg::LanguageChanged, 1, 'R'), 1);
        frame_->ShowMainTab(2, 1);
        Select(0);
        EXPECT_TRUE(win::SaveWindowImage(*frame_, (out / (std::string("murek-budgets-") + direction + ".png")).string()));
    }
}

}  // namespace
