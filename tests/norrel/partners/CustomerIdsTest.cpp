// The customer-account list and form headless against the stand-in server, with a
// small account store behind C0885.
#include "norrel/partners/CustomerIds.h"

#include <gtest/gtest.h>

#include <map>
#include <tuple>

#include "PartnerFixture.h"
#include "forms/AListBox.h"
#include "norrel/partners/requests/PartnerServices.h"
#include "platform/win/Controls.h"
#include "tools/wire/ListLines.h"

namespace vorla::norrel::test {
namespace {

using vorla::test::Entries;

// Only trailing blanks go: "C1   " becomes "C1", inner and leading blanks stay, and a text of
// nothing but blanks becomes empty.
std::string Trim(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}
// The resize works both ways: a short text is filled with blanks and a longer one is cut to the
// width, so the parts joined behind a list line keep fixed offsets.
std::string Padded(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}

// What the store remembers beside the key. Other fields of an ADD or UPDATE, such as the phone,
// are not kept.
struct Account {
    std::string name, password;
};

class CustomerIdsTest : public PartnerFixture {
  protected:
    using Key = std::tuple<std::string, std::string, std::string>;
    void SetUp() override {
        PartnerFixture::SetUp();
        accounts_[{"ILL-UNIT", "NORDLIB", "C1"}] = {"First account", "SECRET1"};
        accounts_[{"ILL-UNIT", "WESTLIB", "C2"}] = {"Second account", "SECRET2"};
        Answer<C0885Record>("", [this](const C0885Record& asked, C0885Record& r) { Serve(asked, r); });
    }
    // The list goes first because it was linked to the detail form by a raw pointer. Both go
    // before the base teardown, as they were created inside its frame_.
    void TearDown() override {
        list_.reset();
        detail_.reset();
        PartnerFixture::TearDown();
    }
    // LIST and ADD are dealt with before the lookup because they need no existing account;
    // whatever comes after it works on the account found. A branch that leaves returnStatus alone
    // reports success.
    void Serve(const C0885Record& asked, C0885Record& r) {
        const std::string sub = Trim(asked.header.subFunction);
        const Key key{Trim(asked.unit), Trim(asked.partnerCode), Trim(asked.customerId)};
        passwordsSent_.push_back(Trim(asked.password));
        if (sub == "LIST") {
            // The heading is an item too, so two accounts give an entryCount of 3 while the list
            // form counts 2 lines.
            std::vector<std::string> items{wire::ComposeListLine({{50, "Partner"}, {50, "Id"}}, "HEAD")};
            for (const auto& [k, a] : accounts_)
                if (std::get<0>(k) == Trim(asked.unit))
                    items.push_back(wire::ComposeListLine(
                        {{50, std::get<1>(k)}, {50, std::get<2>(k)}},
                        Padded(std::get<0>(k), 20) + Padded(std::get<1>(k), 20) + Padded(std::get<2>(k), 50)));
            r.entryCount = static_cast<long>(items.size());
            r.entries = Entries(items);
            return;
        }
        if (sub == "ADD") {
            // A duplicate key is refused before anything is written, so the stored account keeps
            // its name and password.
            if (accounts_.count(key) != 0) {
                r.header.returnStatus = 4;
                r.header.errorText = "The account exists";
                return;
            }
            accounts_[key] = {Trim(asked.name), Trim(asked.password)};
            return;
        }
        auto it = accounts_.find(key);
        if (it == accounts_.end()) {
            r.header.returnStatus = 4;
            return;
        }
        if (sub == "GET") {
            r.name = it->second.name;
            r.password = it->second.password;
        } else if (sub == "UPDATE") {
            // Checked before the assignment below, so a refused update leaves the account as it
            // was. Status 20 with an error number is the answer the field error test depends on.
            if (Trim(asked.name).empty()) {
                r.header.returnStatus = 20;
                r.header.errorNumber = 2;
                r.header.errorText = "A name is needed";
                return;
            }
            // Both values are replaced together: an update sent with an empty password empties the
            // stored one.
            it->second = {Trim(asked.name), Trim(asked.password)};
        } else if (sub == "DELETE") {
            accounts_.erase(it);
        }
    }
    // Returns void because ASSERT_TRUE needs that. The forms are linked before RefreshForm, so the
    // first load can already pass its selected line to the detail form.
    void Open() {
        list_ = std::make_unique<CustomerID>();
        detail_ = std::make_unique<CustomerIDExpand>();
        ASSERT_TRUE(list_->CreateView(frame_, 1, {0, 0, 720, 200}));
        ASSERT_TRUE(detail_->CreateView(frame_, 2, {0, 200, 720, 420}));
        list_->LinkDetail(detail_.get());
        list_->Send(win::msg::LanguageChanged);
        detail_->Send(win::msg::LanguageChanged);
        list_->RefreshForm();
    }
    void Click(win::Window& form, int id) { form.Send(win::msg::Command, static_cast<win::WParam>(id), 0); }
    // The message carries just the control's id, so the text has to be in the control before it is
    // sent.
    void Type(int id, const std::string& text) {
        detail_->Child(id)->SetText(text);
        detail_->Send(win::msg::ValueChanged, static_cast<win::WParam>(id), 0);
    }
    std::string Shown(int id) { return detail_->Child(id)->Text(); }

    std::map<Key, Account> accounts_;
    std::vector<std::string> passwordsSent_;
    std::unique_ptr<CustomerID> list_;
    std::unique_ptr<CustomerIDExpand> detail_;
};

TEST_F(CustomerIdsTest, TheFirstAccountIsShownAndItsPasswordNotKept) {
    Open();
    ASSERT_EQ(list_->List().LineCount(), 2);
    EXPECT_EQ(list_->Key(), (CustomerIdKey{"ILL-UNIT", "NORDLIB", "C1"}));
    EXPECT_EQ(detail_->Mode(), CustomerIDExpand::kEdit);
    EXPECT_EQ(Shown(CustomerIDExpand::kName), "First account");
    EXPECT_EQ(Shown(CustomerIDExpand::kPassword), "SECRET1");
    // The request object is shared through Instance(), so a password left in its record would
    // outlive the display. The form shows it while the record no longer holds it.
    EXPECT_TRUE(C0885Request::Instance().GetRecord().password.empty());
    EXPECT_FALSE(detail_->Child(CustomerIDExpand::kCustomerId)->IsEnabled());
    for (bool rtl : {false, true}) {
        if (rtl) {
            UseRightToLeft();
            list_->Send(win::msg::LanguageChanged);
            detail_->Send(win::msg::LanguageChanged);
        }
        Snapshot(*list_, "CustomerID");
        Snapshot(*detail_, "CustomerIDExpand");
    }
}

TEST_F(CustomerIdsTest, AnUpdateSelectsTheSameAccountAgainAndWipesThePassword) {
    Open();
    list_->List().SetCurSel(1);
    list_->OnSelection();
    Type(CustomerIDExpand::kName, "Renamed");
    Type(CustomerIDExpand::kPassword, "NEWPASS");
    Click(*detail_, CustomerIDExpand::kOk);
    // The subscript would insert an empty account if the key were gone, and the name check below
    // would then fail.
    const Account& changed = accounts_[Key{"ILL-UNIT", "WESTLIB", "C2"}];
    EXPECT_EQ(changed.name, "Renamed");
    EXPECT_EQ(changed.password, "NEWPASS");
    EXPECT_EQ(list_->List().GetCurSel(), 1);
    EXPECT_TRUE(C0885Request::Instance().GetRecord().password.empty());
}

// The empty name draws status 20 from Serve. The phone number is typed because the store never
// holds it: it can only still be on screen if the form was not loaded again.
TEST_F(CustomerIdsTest, AFieldErrorKeepsTheInputOnItsField) {
    Open();
    Type(CustomerIDExpand::kName, "");
    Type(CustomerIDExpand::kPhone, "555 0100");
    Click(*detail_, CustomerIDExpand::kOk);
    EXPECT_EQ(detail_->Mode(), CustomerIDExpand::kEdit);
    EXPECT_EQ(Shown(CustomerIDExpand::kPhone), "555 0100");
    EXPECT_EQ(Shown(CustomerIDExpand::kPassword), "SECRET1");
    EXPECT_TRUE(C0885Request::Instance().GetRecord().password.empty());
}

TEST_F(CustomerIdsTest, ANewAccountIsSelectedAfterItsAdd) {
    Open();
    Click(*list_, CustomerID::kNew);
    ASSERT_EQ(detail_->Mode(), CustomerIDExpand::kAdd);
    EXPECT_EQ(list_->IsFormEnabled(), 0);
    EXPECT_EQ(Shown(CustomerIDExpand::kName), "");
    Type(CustomerIDExpand::kPartner, "NORDLIB");
    Type(CustomerIDExpand::kCustomerId, "C0");
    Type(CustomerIDExpand::kName, "Added");
    Click(*detail_, CustomerIDExpand::kOk);
    EXPECT_EQ(accounts_.size(), 3u);
    EXPECT_EQ(list_->IsFormEnabled(), 1);
    EXPECT_EQ(list_->Key(), (CustomerIdKey{"ILL-UNIT", "NORDLIB", "C0"}));
    EXPECT_EQ(detail_->Mode(), CustomerIDExpand::kEdit);
}

TEST_F(CustomerIdsTest, AnExistingAccountIsRefusedAndTheInputStays) {
    Open();
    Click(*list_, CustomerID::kNew);
    Type(CustomerIDExpand::kPartner, "NORDLIB");
    Type(CustomerIDExpand::kCustomerId, "C1");
    // The answer is queued before the click because the message box opens while the click is being
    // handled.
    script_->AnswerMessageBox(win::cmd::Ok);
    Click(*detail_, CustomerIDExpand::kOk);
    EXPECT_EQ(script_->MessageBoxes().size(), 1u);
    EXPECT_EQ(detail_->Mode(), CustomerIDExpand::kAdd);
    EXPECT_EQ(Shown(CustomerIDExpand::kCustomerId), "C1");
}

TEST_F(CustomerIdsTest, DeleteAsksAndTheLastLeavesAnEmptyForm) {
    Open();
    script_->AnswerMessageBox(win::cmd::No);
    Click(*list_, CustomerID::kDelete);
    EXPECT_EQ(accounts_.size(), 2u);
    // Nothing is selected between the two rounds, so the second click relies on the list having
    // moved to the remaining account by itself.
    for (int i = 0; i < 2; ++i) {
        script_->AnswerMessageBox(win::cmd::Yes);
        Click(*list_, CustomerID::kDelete);
    }
    EXPECT_TRUE(accounts_.empty());
    EXPECT_EQ(list_->List().LineCount(), 0);
    EXPECT_EQ(detail_->IsFormEnabled(), 0);
    EXPECT_FALSE(list_->Child(CustomerID::kDelete)->IsEnabled());
}

TEST_F(CustomerIdsTest, WithoutAUnitTheListIsEmptyAndDisabled) {
    // The unit is cleared before Open because RefreshForm runs inside it. Without a unit not even
    // a LIST request goes out.
    desk_.unit.clear();
    Open();
    EXPECT_EQ(list_->List().LineCount(), 0);
    EXPECT_EQ(list_->IsFormEnabled(), 0);
    EXPECT_TRUE(server.Requests().empty());
}

}  // namespace
}  // namespace vorla::norrel::test
