// The rosters of potential partners headless against the stand-in server, with a
// small roster behind C0869 and C0871.
#include "norrel/partners/PotentialPartners.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "PartnerFixture.h"
#include "forms/AListBox.h"
#include "forms/VorlaComboBox.h"
#include "norrel/partners/requests/PartnerServices.h"
#include "requests/SessionServices.h"
#include "tools/wire/ListLines.h"

namespace vorla::norrel::test {
namespace {

using vorla::test::Entries;

std::string Trim(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

struct Entry {
    RosterKey key;
    std::string partner;
    std::string expiry = "30";
};

std::string KeyText(const RosterKey& k) {
    char tail[16];
    std::snprintf(tail, sizeof tail, "%02ld%02ld", k.level, k.sequence);
    std::string unit = k.unit, medium = k.medium;
    unit.resize(20, ' ');
    medium.resize(20, ' ');
    return unit + medium + tail + k.random;
}

TEST(RosterTargets, LevelsAndPlaces) {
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
    const Case cases[] = {{1, {1, 3}}, {2, {1, 2}}, {5, {1}}};
    for (const Case& c : cases) EXPECT_EQ(TargetSequences(lines, entry, c.level), c.places) << c.level;
    // A full level offers 99 places at most.
    std::vector<RosterKey> full;
    for (long s = 1; s <= 99; ++s) full.push_back({"U", "BOOK", 4, s, "N"});
    const auto places = TargetSequences(full, entry, 4);
    ASSERT_FALSE(places.empty());
    EXPECT_EQ(places.back(), 99);
    EXPECT_EQ(ReadRosterKey(KeyText({"U", "BOOK", 3, 7, " "}) + "rest").random, "N");
}

class PotentialPartnersTest : public PartnerFixture {
  protected:
    void SetUp() override {
        PartnerFixture::SetUp();
        server.SetReplyMaker("C0104", "", [](const std::string& request) {
            requests::C0104Record r;
            r.SetImage(request);
            r.Unpack();
            vorla::test::FillCodeList(r, {{"1", "Level 1", "01"}, {"2", "Level 2", "02"}, {"3", "Book", "BOOK"}});
            r.Pack();
            return vorla::test::ScriptedReply::FromRecord(r.Image());
        });
        for (long s = 1; s <= 3; ++s) roster_.push_back({{"ILL-UNIT", "BOOK", 1, s, "N"}, "P" + std::to_string(s)});
        roster_.push_back({{"ILL-UNIT", "BOOK", 99, 1, "N"}, "LAST"});
        Answer<C0869Record>("", [this](const C0869Record& asked, C0869Record& r) {
            std::vector<std::string> items{wire::ComposeListLine({{50, "Entry"}, {50, "Partner"}}, "HEAD")};
            const std::string start = asked.startKey.substr(0, std::min<std::size_t>(asked.startKey.size(), 44));
            bool started = Trim(asked.startKey).empty(), more = false;
            for (const Entry& e : roster_) {
                const std::string key = KeyText(e.key);
                if (!started && key.substr(0, 44) == start)
                    started = true;
                if (!started)
                    continue;
                if (items.size() == static_cast<std::size_t>(page_ + 1)) {
                    more = true;
                    break;
                }
                items.push_back(wire::ComposeListLine({{50, key.substr(40, 4)}, {50, e.partner}}, key));
            }
            r.moreFlag = more ? "Y" : "N";
            r.entryCount = static_cast<long>(items.size());
            r.entries = Entries(items);
        });
        Answer<C0871Record>("", [this](const C0871Record& asked, C0871Record& r) {
            const std::string sub = Trim(asked.header.subFunction);
            if (sub == "GET-D") {
                r.locateBase = "NORDCAT";
                r.supplyDays = "14";
                r.deliveryDelay = "2";
                r.expiryDays = "77";
                return;
            }
            auto it = std::find_if(roster_.begin(), roster_.end(), [&](const Entry& e) {
                return e.key.unit == Trim(asked.requestMedium) && e.key.medium == Trim(asked.rosterLevel) &&
                       e.key.level == asked.entryLevel && e.key.sequence == asked.entrySequence;
            });
            if (sub == "RANDOMIZE") {
                for (Entry& e : roster_)
                    if (e.key.level == asked.entryLevel)
                        e.key.random = Trim(asked.randomizeMode) == "Y" ? "N" : "Y";
                return;
            }
            if (sub == "NEW") {
                const long next = std::count_if(roster_.begin(), roster_.end(),
                                                [&](const Entry& e) { return e.key.level == asked.entryLevel; }) + 1;
                roster_.insert(roster_.end() - 1, {{"ILL-UNIT", Trim(asked.rosterLevel), asked.entryLevel, next, "N"},
                                                   Trim(asked.partnerNameKey)});
                r.entrySequence = next;
                return;
            }
            if (it == roster_.end()) {
                r.header.returnStatus = 4;
                return;
            }
            if (sub == "GET") {
                r.partnerNameKey = it->partner;
                r.expiryDays = it->expiry;
                r.data = "<p>" + it->partner + "</p>";
            } else if (sub == "DELETE") {
                const long level = it->key.level;
                roster_.erase(it);
                long s = 0;
                for (Entry& e : roster_)
                    if (e.key.level == level)
                        e.key.sequence = ++s;
            } else if (sub == "REARRANGE") {
                r.targetLevel = asked.targetLevel;
                r.targetSequence = asked.targetSequence;
            }
        });
    }
    void TearDown() override {
        list_.reset();
        detail_.reset();
        PartnerFixture::TearDown();
    }
    void Open() {
        list_ = std::make_unique<AdminPotentialPartner>();
        detail_ = std::make_unique<AdminPotentialPartnerExpand>();
        ASSERT_TRUE(list_->CreateView(frame_, 1, {0, 0, 720, 200}));
        ASSERT_TRUE(detail_->CreateView(frame_, 2, {0, 200, 720, 420}));
        list_->LinkDetail(detail_.get());
        list_->Send(win::msg::LanguageChanged);
        detail_->Send(win::msg::LanguageChanged);
        list_->RefreshForm();
    }
    void Select(int line) {
        list_->List().SetCurSel(line);
        list_->OnSelection();
    }
    void Click(win::Window& form, int id) { form.Send(win::msg::Command, static_cast<win::WParam>(id), 0); }
    bool Enabled(win::Window& form, int id) { return form.Child(id)->IsEnabled(); }
    std::string Shown(win::Window& form, int id) { return form.Child(id)->Text(); }

    std::vector<Entry> roster_;
    int page_ = 10;
    std::unique_ptr<AdminPotentialPartner> list_;
    std::unique_ptr<AdminPotentialPartnerExpand> detail_;
};

TEST_F(PotentialPartnersTest, TheRosterAndItsFirstEntry) {
    Open();
    ASSERT_EQ(list_->List().LineCount(), 4);
    EXPECT_EQ(list_->Key().sequence, 1);
    EXPECT_EQ(Shown(*detail_, AdminPotentialPartnerExpand::kPartner), "P1");
    EXPECT_EQ(Shown(*list_, AdminPotentialPartner::kRandom), "Random level 1");
    EXPECT_EQ(list_->MenuState(), (std::array<bool, 3>{true, false, false}));
    auto& level = dynamic_cast<VorlaComboBox&>(*list_->Child(AdminPotentialPartner::kTargetLevel));
    EXPECT_EQ(level.EntryCount(), 2);  // the empty entry and level 01
    for (bool rtl : {false, true}) {
        if (rtl) {
            UseRightToLeft();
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
    roster_.resize(1);
    Open();
    EXPECT_EQ(list_->MenuState(), (std::array<bool, 3>{false, false, false}));
}

TEST_F(PotentialPartnersTest, DeleteAsksAndSelectsTheNeighbour) {
    Open();
    script_->AnswerMessageBox(win::cmd::No);
    Click(*list_, AdminPotentialPartner::kDelete);
    EXPECT_TRUE(SentOf<C0871Record>("C0871", "DELETE").empty());
    script_->AnswerMessageBox(win::cmd::Yes);
    Click(*list_, AdminPotentialPartner::kDelete);  // the first: the second is selected
    EXPECT_EQ(roster_.size(), 3u);
    EXPECT_EQ(list_->List().GetCurSel(), 0);
    EXPECT_EQ(Shown(*detail_, AdminPotentialPartnerExpand::kPartner), "P2");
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
    EXPECT_EQ(Trim(sent[0]->randomizeMode), "N");
    EXPECT_EQ(list_->Key().random, "Y");
    EXPECT_EQ(Shown(*list_, AdminPotentialPartner::kRandom), "Fixed level 1");
}

TEST_F(PotentialPartnersTest, MovingOffersThePlacesAndSelectsTheMovedEntry) {
    Open();
    Select(1);
    auto& level = dynamic_cast<VorlaComboBox&>(*list_->Child(AdminPotentialPartner::kTargetLevel));
    auto& place = dynamic_cast<VorlaComboBox&>(*list_->Child(AdminPotentialPartner::kTargetSequence));
    level.SetCurSel(1);
    list_->OnTargetLevel();
    EXPECT_EQ(place.EntryCount(), 3);  // empty, 01, 03: its own place left out
    EXPECT_FALSE(Enabled(*list_, AdminPotentialPartner::kRearrange));
    place.SetCurSel(2);
    list_->OnTargetSequence();
    Click(*list_, AdminPotentialPartner::kRearrange);
    const auto sent = SentOf<C0871Record>("C0871", "REARRANGE");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->rearrangeMode, "D");
    EXPECT_EQ(sent[0]->targetSequence, 3);
    EXPECT_EQ(list_->Key().sequence, 3);
}

TEST_F(PotentialPartnersTest, PartnerDefaultsKeepATypedExpiry) {
    Open();
    detail_->Child(AdminPotentialPartnerExpand::kExpiryDays)->SetText("45");
    detail_->Child(AdminPotentialPartnerExpand::kPartner)->SetText("NORDLIB");
    detail_->LoadPartnerDefaults();
    EXPECT_EQ(Shown(*detail_, AdminPotentialPartnerExpand::kSupplyDays), "14");
    EXPECT_EQ(Shown(*detail_, AdminPotentialPartnerExpand::kDeliveryDelay), "2");
    EXPECT_EQ(Shown(*detail_, AdminPotentialPartnerExpand::kExpiryDays), "45");
}

TEST_F(PotentialPartnersTest, MorePartsContinueFromTheLastLine) {
    for (long s = 4; s <= 25; ++s) roster_.insert(roster_.end() - 1, {{"ILL-UNIT", "BOOK", 1, s, "N"}, "Q"});
    Open();
    EXPECT_EQ(list_->List().LineCount(), 10);
    list_->OnMoreLines();
    list_->OnMoreLines();
    EXPECT_EQ(list_->List().LineCount(), 26);  // the repeated start lines dropped
    const auto parts = SentOf<C0869Record>("C0869");
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts[1]->startKey.substr(40, 4), "0110");
}

TEST_F(PotentialPartnersTest, ANewEntryIsSelectedAfterItsAdd) {
    Open();
    Click(*list_, AdminPotentialPartner::kAdd);
    ASSERT_EQ(detail_->Mode(), AdminPotentialPartnerExpand::kNew);
    EXPECT_EQ(list_->IsFormEnabled(), 0);
    detail_->Child(AdminPotentialPartnerExpand::kPartner)->SetText("NEWLIB");
    dynamic_cast<VorlaComboBox&>(*detail_->Child(AdminPotentialPartnerExpand::kMedium)).SetCurSel(2);  // BOOK
    Click(*detail_, AdminPotentialPartnerExpand::kUpdate);
    EXPECT_EQ(list_->IsFormEnabled(), 1);
    EXPECT_EQ(list_->Key().sequence, 4);
    EXPECT_EQ(Shown(*detail_, AdminPotentialPartnerExpand::kPartner), "NEWLIB");
}

}  // namespace
}  // namespace vorla::norrel::test
