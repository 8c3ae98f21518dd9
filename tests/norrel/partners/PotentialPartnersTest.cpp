// The rosters of potential partners headless against the stand-in server, with a
// small roster behind C0869 and C0871.
#include "norrel/partners/PotentialPartners.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "RosterFixture.h"
#include "forms/AExpand_Combo.h"
#include "forms/AListBox.h"
#include "forms/VorlaComboBox.h"
#include "norrel/partners/requests/PartnerServices.h"
#include "requests/SessionServices.h"
#include "tools/wire/ListLines.h"

namespace vorla::norrel::test {
namespace {

using vorla::test::Entries;

using namespace roster;

TEST(RosterTargets, LevelsAndPlaces) {
    // The entry to move sits at level 1, place 2. Level 1 holds three BOOK lines, level 2 one,
    // level 3 a COPY line, and 99 is the fixed level.
    std::vector<RosterKey> lines;
    for (long s = 1; s <= 3; ++s) lines.push_back({"U", "BOOK", 1, s, "N"});
    lines.push_back({"U", "BOOK", 2, 1, "N"});
    lines.push_back({"U", "COPY", 3, 1, "N"});
    lines.push_back({"U", "BOOK", 99, 1, "N"});
    const RosterKey entry{"U", "BOOK", 1, 2, "N"};
    EXPECT_EQ(TargetLevels(lines, entry), (std::vector<long>{1, 2}));  // not 99, not another medium
    struct Case {
        long level;
        std::vector<long> places;
    };
    // On its own level the entry may go to 1 or 3, since 2 is where it stands. Level 2 holds one
    // line, so it can go before it or after it (1, 2). Level 5 is empty and offers just place 1.
    const Case cases[] = {{1, {1, 3}}, {2, {1, 2}}, {5, {1}}};
    for (const Case& c : cases) EXPECT_EQ(TargetSequences(lines, entry, c.level), c.places) << c.level;
    // A full level offers 99 places at most.
    std::vector<RosterKey> full;
    // With 99 lines on the level, a place behind the last would be 100; the list has to stop at 99
    // instead.
    for (long s = 1; s <= 99; ++s) full.push_back({"U", "BOOK", 4, s, "N"});
    const auto places = TargetSequences(full, entry, 4);
    ASSERT_FALSE(places.empty());
    EXPECT_EQ(places.back(), 99);
    // A blank random mark reads back as N, and text after the key does not disturb the reading.
    EXPECT_EQ(ReadRosterKey(KeyText({"U", "BOOK", 3, 7, " "}) + "rest").random, "N");
}

class PotentialPartnersTest : public RosterFixture {};

TEST_F(PotentialPartnersTest, TheRosterAndItsFirstEntry) {
    Open();
    ASSERT_EQ(list_->List().LineCount(), 4);
    EXPECT_EQ(list_->Key().sequence, 1);
    EXPECT_EQ(Shown(*detail_, AdminPotentialPartnerExpand::kPartner), "P1");
    EXPECT_EQ(Shown(*list_, AdminPotentialPartner::kRandom), "Random level 1");
    // With nothing copied, just the first of the three flags is set. The other two come on after a
    // copy, as the next test shows.
    EXPECT_EQ(list_->MenuState(), (std::array<bool, 3>{true, false, false}));
    // The cast to a reference throws when the control is of another class, so a changed form fails
    // here and not in a later check.
    auto& level = dynamic_cast<VorlaComboBox&>(*list_->Child(AdminPotentialPartner::kTargetLevel));
    EXPECT_EQ(level.EntryCount(), 2);  // the empty entry and level 01
    for (bool rtl : {false, true}) {
        if (rtl) {
            UseRightToLeft();
            // Switching the language leaves open views as they are; both need this message before
            // the second pair of pictures.
            list_->Send(win::msg::LanguageChanged);
            detail_->Send(win::msg::LanguageChanged);
        }
        Snapshot(*list_, "AdminPotentialPartner");
        detail_->ScreenTabs()->SelectTab(1);
        Snapshot(*detail_, "AdminPotentialPartnerExpand");
    }
}

TEST_F(PotentialPartnersTest, TheFixedLevelOffersNothing) {
    Open();
    // The last line of the roster is the one on level 99, which can be neither randomized nor
    // moved.
    Select(3);
    EXPECT_EQ(list_->Key().level, 99);
    EXPECT_FALSE(Enabled(*list_, AdminPotentialPartner::kRandom));
    EXPECT_FALSE(Enabled(*list_, AdminPotentialPartner::kTargetLevel));
    EXPECT_EQ(list_->MenuState(), (std::array<bool, 3>{false, false, false}));
    Select(0);
    list_->OnCopy();
    Select(3);
    EXPECT_EQ(list_->MenuState(), (std::array<bool, 3>{false, false, false}));  // not pasted onto
    Select(2);
    EXPECT_EQ(list_->MenuState(), (std::array<bool, 3>{true, true, true}));
}

TEST_F(PotentialPartnersTest, OneLineOffersNoCopyOrPaste) {
    // The roster is cut before Open, so the first listing already has a single line.
    roster_.resize(1);
    Open();
    EXPECT_EQ(list_->MenuState(), (std::array<bool, 3>{false, false, false}));
}

TEST_F(PotentialPartnersTest, DeleteAsksAndSelectsTheNeighbour) {
    Open();
    // The answer has to be scripted before the click, because the question is asked and answered
    // while the click is being handled.
    script_->AnswerMessageBox(win::cmd::No);
    Click(*list_, AdminPotentialPartner::kDelete);
    EXPECT_TRUE(SentOf<C0871Record>("C0871", "DELETE").empty());
    script_->AnswerMessageBox(win::cmd::Yes);
    Click(*list_, AdminPotentialPartner::kDelete);  // the first: the second is selected
    EXPECT_EQ(roster_.size(), 3u);
    // The selection stays at index 0, where the former second entry has moved up, and the detail
    // form must follow to P2.
    EXPECT_EQ(list_->List().GetCurSel(), 0);
    EXPECT_EQ(Shown(*detail_, AdminPotentialPartnerExpand::kPartner), "P2");
    // This shortens the server's roster behind the view's back, so the list must be read again
    // before the delete can act on the one remaining line.
    roster_.resize(1);
    list_->ReloadAndSelect(&roster_[0].key.unit, "BOOK", 1, 1);
    script_->AnswerMessageBox(win::cmd::Yes);
    Click(*list_, AdminPotentialPartner::kDelete);  // the only one: nothing selected
    EXPECT_EQ(list_->List().LineCount(), 0);
    EXPECT_TRUE(list_->Key().Empty());
}

TEST_F(PotentialPartnersTest, RandomTogglesTheLevelAndTheButtonSaysSo) {
    Open();
    Click(*list_, AdminPotentialPartner::kRandom);
    const auto sent = SentOf<C0871Record>("C0871", "RANDOMIZE");
    ASSERT_EQ(sent.size(), 1u);
    // The request carries N although the entry ends as Y, so the mode sent is not the new state.
    // The caption changes with it and offers the way back.
    EXPECT_EQ(Trim(sent[0]->randomizeMode), "N");
    EXPECT_EQ(list_->Key().random, "Y");
    EXPECT_EQ(Shown(*list_, AdminPotentialPartner::kRandom), "Fixed level 1");
    // A language change keeps the caption of the chosen line.
    UseRightToLeft();
    list_->Send(win::msg::LanguageChanged);
    EXPECT_EQ(Shown(*list_, AdminPotentialPartner::kRandom), "Fixed level 1");
}

TEST_F(PotentialPartnersTest, MovingOffersThePlacesAndSelectsTheMovedEntry) {
    Open();
    Select(1);
    auto& level = dynamic_cast<VorlaComboBox&>(*list_->Child(AdminPotentialPartner::kTargetLevel));
    auto& place = dynamic_cast<VorlaComboBox&>(*list_->Child(AdminPotentialPartner::kTargetSequence));
    // Index 0 is the empty entry, so 1 is level 01. The test calls the handler itself after
    // setting the combo, and the handler fills the places.
    level.SetCurSel(1);
    list_->OnTargetLevel();
    EXPECT_EQ(place.EntryCount(), 3);  // empty, 01, 03: its own place left out
    // A level without a place is not a target yet, so the button stays off until a place is chosen
    // too.
    EXPECT_FALSE(Enabled(*list_, AdminPotentialPartner::kRearrange));
    place.SetCurSel(2);
    list_->OnTargetSequence();
    Click(*list_, AdminPotentialPartner::kRearrange);
    const auto sent = SentOf<C0871Record>("C0871", "REARRANGE");
    ASSERT_EQ(sent.size(), 1u);
    // Moving from place 2 to place 3 goes out as mode D with the target place, and the selection
    // then follows the entry to 3.
    EXPECT_EQ(sent[0]->rearrangeMode, "D");
    EXPECT_EQ(sent[0]->targetSequence, 3);
    EXPECT_EQ(list_->Key().sequence, 3);
}

TEST_F(PotentialPartnersTest, PartnerDefaultsKeepATypedExpiry) {
    Open();
    // The expiry is typed before the partner's defaults are loaded. Supply days and delivery delay
    // are filled from the partner, but 45 must survive.
    detail_->Child(AdminPotentialPartnerExpand::kExpiryDays)->SetText("45");
    detail_->Child(AdminPotentialPartnerExpand::kPartner)->SetText("NORDLIB");
    detail_->LoadPartnerDefaults();
    EXPECT_EQ(Shown(*detail_, AdminPotentialPartnerExpand::kSupplyDays), "14");
    EXPECT_EQ(Shown(*detail_, AdminPotentialPartnerExpand::kDeliveryDelay), "2");
    EXPECT_EQ(Shown(*detail_, AdminPotentialPartnerExpand::kExpiryDays), "45");
}

TEST_F(PotentialPartnersTest, MorePartsContinueFromTheLastLine) {
    // The new entries go in before the last line, so the level 99 entry stays at the end and the
    // order stays ascending. Four lines plus 22 new ones (4 to 25) make 26.
    for (long s = 4; s <= 25; ++s) roster_.insert(roster_.end() - 1, {{"ILL-UNIT", "BOOK", 1, s, "N"}, "Q"});
    Open();
    EXPECT_EQ(list_->List().LineCount(), 10);
    list_->OnMoreLines();
    list_->OnMoreLines();
    EXPECT_EQ(list_->List().LineCount(), 26);  // the repeated start lines dropped
    const auto parts = SentOf<C0869Record>("C0869");
    ASSERT_EQ(parts.size(), 3u);
    // The second part starts at the tenth line already shown, level 01 and sequence 10, which
    // reads 0110 in the key. The server sends that line again and the list must drop it.
    EXPECT_EQ(parts[1]->startKey.substr(40, 4), "0110");
}

// Go sends the three filters; the level filter's empty entry asks for every level (0),
// and Clear empties the responder and both combos before it lists again.
TEST_F(PotentialPartnersTest, TheFiltersGoToTheServerAndTheEmptyLevelListsEveryLevel) {
    Open();
    auto& medium = dynamic_cast<AExpand_Combo&>(*list_->Child(AdminPotentialPartner::kMedium));
    auto& level = dynamic_cast<AExpand_Combo&>(*list_->Child(AdminPotentialPartner::kLevel));
    struct Case {
        const char *responder, *medium, *level;
        long sentLevel;
        bool clear;
    };
    // The cases run on one open view. The last one sets all filters and then clears them, so Clear
    // has something to empty, and its level goes out as 0 in place of 1.
    for (const Case& c : {Case{"NORDLIB", "BOOK", "02", 2, false}, Case{"NORDLIB", "BOOK", "", 0, false},
                          Case{"NORDLIB", "BOOK", "01", 0, true}}) {
        SCOPED_TRACE(std::string(c.level) + (c.clear ? " clear" : " go"));
        list_->Child(AdminPotentialPartner::kResponder)->SetText(c.responder);
        medium.SelectCode(c.medium);
        // The empty entry is chosen by its index, 0, not by a code.
        if (*c.level != 0)
            level.SelectCode(c.level);
        else
            level.SetCurSel(0);
        Click(*list_, c.clear ? AdminPotentialPartner::kClear : AdminPotentialPartner::kGo);
        // The sent requests pile up over the cases, so the last one is the one this click caused.
        const auto parts = SentOf<C0869Record>("C0869");
        ASSERT_FALSE(parts.empty());
        // The field names do not match their use here: the responder travels in requestMedium, the
        // medium in rosterLevel and the level in number.
        EXPECT_EQ(Trim(parts.back()->requestMedium), c.clear ? "" : c.responder);
        EXPECT_EQ(Trim(parts.back()->rosterLevel), c.clear ? "" : c.medium);
        EXPECT_EQ(parts.back()->number, c.sentLevel);
        EXPECT_EQ(list_->List().GetCurSel(), 0);
        if (c.clear) {
            EXPECT_EQ(list_->Child(AdminPotentialPartner::kResponder)->Text(), "");
            EXPECT_EQ(level.SelectedCode(), "");
        }
    }
}

TEST_F(PotentialPartnersTest, ANewEntryIsSelectedAfterItsAdd) {
    Open();
    Click(*list_, AdminPotentialPartner::kAdd);
    ASSERT_EQ(detail_->Mode(), AdminPotentialPartnerExpand::kNew);
    // The list is locked while a new entry is being typed, so the selection cannot move away under
    // the form. The update unlocks it again.
    EXPECT_EQ(list_->IsFormEnabled(), 0);
    detail_->Child(AdminPotentialPartnerExpand::kPartner)->SetText("NEWLIB");
    dynamic_cast<VorlaComboBox&>(*detail_->Child(AdminPotentialPartnerExpand::kMedium)).SetCurSel(2);  // BOOK
    Click(*detail_, AdminPotentialPartnerExpand::kUpdate);
    EXPECT_EQ(list_->IsFormEnabled(), 1);
    // Level 1 held places 1 to 3, so the added entry gets 4, and the list must find it by the key
    // after reloading.
    EXPECT_EQ(list_->Key().sequence, 4);
    EXPECT_EQ(Shown(*detail_, AdminPotentialPartnerExpand::kPartner), "NEWLIB");
}

}  // namespace
}  // namespace vorla::norrel::test
