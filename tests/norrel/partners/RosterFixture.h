#pragma once
// A roster of potential partners behind the stand-in server (C0869 part after part,
// C0871 its entries) and the roster page's two forms over it.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "PartnerFixture.h"
#include "forms/AListBox.h"
#include "norrel/partners/PotentialPartners.h"
#include "norrel/partners/requests/PartnerServices.h"
#include "requests/SessionServices.h"
#include "tools/wire/ListLines.h"

namespace vorla::norrel::test {

namespace roster {

using vorla::test::Entries;

inline std::string Trim(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

struct Entry {
    RosterKey key;
    std::string partner;
    std::string expiry = "30";
};

inline std::string KeyText(const RosterKey& k) {
    char tail[16];
    std::snprintf(tail, sizeof tail, "%02ld%02ld", k.level, k.sequence);
    std::string unit = k.unit, medium = k.medium;
    unit.resize(20, ' ');
    medium.resize(20, ' ');
    return unit + medium + tail + k.random;
}

}  // namespace roster

class RosterFixture : public PartnerFixture {
  protected:
    void SetUp() override {
        PartnerFixture::SetUp();
        using namespace roster;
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
            const RosterKey start = ReadRosterKey(asked.startKey);
            bool started = Trim(asked.startKey).empty(), more = false;
            for (const Entry& e : roster_) {
                if (!started && e.key.SameEntry(start))
                    started = true;
                if (!started)
                    continue;
                const std::string key = KeyText(e.key);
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
                r.supplyDays = 14;
                r.deliveryDelay = 2;
                r.expiryDays = 77;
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
                r.expiryDays = std::atol(it->expiry.c_str());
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

    std::vector<roster::Entry> roster_;
    int page_ = 10;
    std::unique_ptr<AdminPotentialPartner> list_;
    std::unique_ptr<AdminPotentialPartnerExpand> detail_;
};

}  // namespace vorla::norrel::test
