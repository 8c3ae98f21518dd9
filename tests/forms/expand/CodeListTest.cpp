// The expand combo against the stand-in server: rows by list name, the first entry, the
// temporary entry, the filters the factory sets and the reloads a form asks for.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>

#include "ExpandFixture.h"
#include "core/LanguageList.h"
#include "core/TextTable.h"
#include "forms/AExpand_Combo.h"
#include "forms/FontTable.h"
#include "platform/win/Application.h"
#include "requests/SessionServices.h"
#include "support/FrameServicesRecorder.h"
#include "support/StandInServiceFixture.h"

using namespace vorla::win;
using vorla::requests::C0104Record;

namespace {

using CodeListTest = ExpandFixture;

// The status list holds three rows after the first entry, so SetCurSel(3) lands on the third row,
// code "03" with key "K3". Its second row has no description and shows its code "02" instead. The
// look-ups fall back the same way: a code or description that is not found comes back as it was
// given.
TEST_F(CodeListTest, RowsShowTheirDescriptionOrCodeAfterTheFirstEntry) {
    Open();
    EXPECT_EQ(Shown(Combo(kStatusCombo)), (std::vector<std::string>{"All", "On shelf", "02", "Lost"}));
    EXPECT_EQ(Shown(Combo(kSubLibCombo)), (std::vector<std::string>{"None", "Main", "Branch"}));
    EXPECT_EQ(Shown(Combo(kOrderCombo)), (std::vector<std::string>{"", "Orders"}));
    auto& c = Combo(kStatusCombo);
    EXPECT_EQ(c.SelectedCode(), "");
    c.SetCurSel(3);
    EXPECT_EQ(c.SelectedCode(), "03");
    EXPECT_EQ(c.SelectedKey(), "K3");
    EXPECT_EQ(c.GetDescription("02"), "02");
    EXPECT_EQ(c.GetDescription("99"), "99");
    EXPECT_EQ(c.FindCodeByDescription("Lost"), "03");
    EXPECT_EQ(c.FindCodeByDescription("lost"), "lost");  // exact, case counts
    // "XX" is not in the list, so ValidateCode overwrites it with the code of the first server
    // row, "01", and not with the empty code of the "All" entry in front of it.
    std::string code = "XX";
    c.ValidateCode(code);
    EXPECT_EQ(code, "01");
}

// The list is taken away before Open, because opening the dialog is what loads the combos. With no
// server row to fall back on, ValidateCode turns an unknown code into an empty one.
TEST_F(CodeListTest, AllWithAnEmptyListGivesOnlyTheFirstEntryAndNoCode) {
    lists_.erase("ITEM-STATUS");
    Open();
    auto& c = Combo(kStatusCombo);
    EXPECT_EQ(Shown(c), (std::vector<std::string>{"All"}));
    EXPECT_EQ(c.SelectedCode(), "");
    // The buffer starts with text in it, so the check shows that an empty code is written out and
    // the buffer is not just left alone.
    char buffer[8] = "junk";
    c.GetSelectedCode(buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "");
    std::string code = "XX";
    c.ValidateCode(code);
    EXPECT_EQ(code, "");
}

// SelectCode adds a code the list lacks as one extra entry at the end. "88" takes the place of
// "77", and choosing the listed "02" removes the extra entry, which brings the count from five
// back to four.
TEST_F(CodeListTest, ATemporaryEntryAppearsOnceAndComesBackUnchanged) {
    Open();
    auto& c = Combo(kStatusCombo);
    c.SelectCode("77");
    c.SelectCode("88");
    EXPECT_EQ(Shown(c), (std::vector<std::string>{"All", "On shelf", "02", "Lost", "88"}));
    EXPECT_EQ(c.SelectedCode(), "88");
    c.SelectCode("02");
    EXPECT_EQ(c.GetCount(), 4);
    EXPECT_EQ(c.SelectedCode(), "02");
    c.SelectCode("");  // with a first entry: entry 0
    EXPECT_EQ(c.GetCurSel(), 0);

    // Without a first entry an empty code is a temporary entry too, and only one.
    lists_.erase("LOCATION");
    // The combo was loaded when the dialog opened, so the erased list shows only after Reload.
    auto& plain = Combo(kPlainCombo);
    plain.Reload();
    EXPECT_EQ(plain.GetCount(), 0);
    for (int i = 0; i < 3; ++i) plain.SelectCode("");
    EXPECT_EQ(plain.GetCount(), 1);
    EXPECT_TRUE(plain.HasTemporaryEntry());
    // A real code replaces the empty temporary entry in the same way, so the count stays at one.
    plain.SelectCode("Q");
    EXPECT_EQ(Shown(plain), (std::vector<std::string>{"Q"}));
}

// Unlike SelectCode, SelectCodeOrFirst neither adds nor removes an entry: the four regular entries
// and "77" make five. An unknown code or an empty key selects entry 0, and keys are compared with
// case.
TEST_F(CodeListTest, SelectKeyAndSelectCodeOrFirstMakeNoTemporaryEntry) {
    Open();
    auto& c = Combo(kStatusCombo);
    c.SelectCode("77");
    c.SelectCodeOrFirst("03");
    EXPECT_EQ(c.SelectedCode(), "03");
    EXPECT_EQ(c.GetCount(), 5);  // the temporary entry stays
    c.SelectCodeOrFirst("99");
    EXPECT_EQ(c.GetCurSel(), 0);
    c.SelectKey("K2");
    EXPECT_EQ(c.SelectedCode(), "02");
    c.SelectKey("");
    EXPECT_EQ(c.GetCurSel(), 0);
    EXPECT_TRUE(c.HasKey("K1"));
    EXPECT_FALSE(c.HasKey("k1"));
}

// The dialog passes "OTHER" as the filter for SUB-LIBRARY, yet the request carries LIB01. For
// ORDER-UNIT the library is filled in only when the form gave no filter, so "BOOKS" goes through
// unchanged.
TEST_F(CodeListTest, TheFactoryFiltersSubLibraryAlwaysAndOrderUnitOnlyWithoutAFilter) {
    struct Case {
        const char* orderFilter;
        const char* expectedOrderQualifier;
    };
    for (const Case& k : {Case{nullptr, "LIB01"}, Case{"BOOKS", "BOOKS"}}) {
        // Open sends the requests itself, so the record has to be emptied before it.
        asked_.clear();
        Open(k.orderFilter);
        std::map<std::string, std::string> qualifier;
        for (const auto& a : asked_) qualifier[a.list] = a.qualifier;
        EXPECT_EQ(qualifier["SUB-LIBRARY"], "LIB01");
        EXPECT_EQ(qualifier["ORDER-UNIT"], k.expectedOrderQualifier);
        dlg_->Destroy();
    }
}

// The combos added with a null library follow the current one, which gives two requests in the
// order of the calls. Those fixed to LIB01 ignore ReloadForLibrary.
TEST_F(CodeListTest, ALibraryChangeReloadsOnlyTheCombosThatFollowIt) {
    Open();
    asked_.clear();
    for (int id : {kStatusCombo, kSubLibCombo, kOrderCombo, kPlainCombo}) Combo(id).ReloadForLibrary();
    ASSERT_EQ(asked_.size(), 2u);
    EXPECT_EQ(asked_[0].list, "ITEM-STATUS");
    EXPECT_EQ(asked_[1].list, "LOCATION");
    EXPECT_EQ(asked_[0].library, "LIB01");

    // ReloadAll also reloads a combo with a fixed library.
    asked_.clear();
    Combo(kSubLibCombo).ReloadAll();
    EXPECT_EQ(asked_.size(), 1u);
}

TEST_F(CodeListTest, UsingAListSourceAsksTheServerOnlyForAListNotHeld) {
    Open();
    auto& c = Combo(kStatusCombo);
    const std::vector<std::string> shown = Shown(c);
    struct Step {
        const char* what;
        const char* filter;
        const char* library;
        std::size_t asked;
    } steps[] = {
        {"the list loaded with the dialog", nullptr, nullptr, 0},
        {"the same filter and library given", "", "LIB01", 0},
        {"another filter", "BOOKS", "LIB01", 1},
        {"that filter again", "BOOKS", nullptr, 0},
        {"back to the first", "", "LIB01", 1},
    };
    // The steps build on each other, so their order matters. Only the latest list is held: after
    // "BOOKS" the first list has to be asked for again, although it was loaded with the dialog.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        asked_.clear();
        c.UseListSource(step.filter, step.library);
        ASSERT_EQ(asked_.size(), step.asked);
        if (step.asked == 1) {
            EXPECT_EQ(asked_[0].qualifier, step.filter);
            EXPECT_EQ(asked_[0].library, step.library != nullptr ? step.library : "LIB01");
        }
    }
    EXPECT_EQ(Shown(c), shown);
    EXPECT_TRUE(c.Source().HoldsListFor("", "LIB01"));
    EXPECT_FALSE(c.Source().HoldsListFor("", "LIB02"));
    // A failed load is not the server's list.
    fail_ = true;
    // The server still fails at the second call too. The request is counted all the same, which
    // shows that the combo did not take the failed load for a held list.
    c.Reload();
    asked_.clear();
    c.UseListSource("", "LIB01");
    EXPECT_EQ(asked_.size(), 1u);
    // SetListSource reloads whatever the combo holds.
    fail_ = false;
    // This good load makes the combo hold the list again. UseListSource would now ask nothing,
    // while SetListSource with the same values does ask.
    c.Reload();
    asked_.clear();
    c.SetListSource("", "LIB01");
    EXPECT_EQ(asked_.size(), 1u);
}

TEST_F(CodeListTest, AFailingServerLeavesOnlyTheFirstEntry) {
    Open();
    fail_ = true;
    auto& c = Combo(kSubLibCombo);
    c.Reload();
    EXPECT_EQ(Shown(c), (std::vector<std::string>{"None"}));
}

TEST_F(CodeListTest, WithoutARunningFrameAReloadChangesNothing) {
    Open();
    auto& c = Combo(kStatusCombo);
    c.SelectCode("77");
    const std::vector<std::string> shown = Shown(c);
    asked_.clear();
    // With no frame registered both reloads must stop before they clear the combo, or the rows and
    // the temporary "77" would be lost. The frame is registered again before the checks.
    RegisterFrameServices(nullptr);
    c.Reload();
    c.ReloadAll();
    RegisterFrameServices(&frame_);
    EXPECT_TRUE(asked_.empty());
    EXPECT_EQ(Shown(c), shown);
    EXPECT_EQ(c.SelectedCode(), "77");
}

TEST_F(CodeListTest, AChoiceTellsTheDialog) {
    Open();
    auto& c = Combo(kStatusCombo);
    dlg_->notices.clear();
    c.SetCurSel(2);
    // The command is sent by hand to stand in for the user's choice in the drop-down; the dialog
    // must record exactly one value change for it.
    c.Parent()->Send(msg::Command, MakeWParam(kStatusCombo, notify::ComboSelEndOk),
                     static_cast<LParam>(c.Handle()));
    EXPECT_EQ(dlg_->notices, (std::vector<std::string>{"1344:" + std::to_string(kStatusCombo)}));
}

}  // namespace
