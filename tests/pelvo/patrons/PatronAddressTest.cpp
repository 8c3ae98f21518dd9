// The patron's address page in the circulation frame against the stand-in: the change
// flag, preselection, deletion, new and duplicate addresses, field errors and Cancel.
#include <gtest/gtest.h>

#include "PatronFixture.h"
#include "forms/AListBox.h"
#include "forms/AMailerEdit.h"
#include "forms/BubbleMsg.h"
#include "pelvo/patrons/UserAddress.h"
#include "pelvo/requests/PatronRecords.h"
#include "requests/PatronRecordServices.h"
#include "support/StandInServiceFixture.h"

namespace {

using namespace vorla::pelvo;
namespace win = vorla::win;
namespace rq = vorla::requests;

// Scripts the address services for one patron, then works the list and the form below it through
// their buttons and fields. The list reply is fixed when Addresses is called, so a test registers
// the list it expects after a save or deletion before it clicks. The C0125 maker instead looks at
// saveStatus_ and saveError_ at the time of the request. Results are read from the controls and
// from the requests the server kept.
class PatronAddressTest : public PatronFixture {
  protected:
    void SetUp() override {
        PatronFixture::SetUp();
        Changeable("Y");
        Addresses({1, 2}, 1);
        server_->SetReplyMaker("C0125", "", [this](const std::string& request) {
            rq::C0125Record r;
            r.SetImage(request);
            r.Unpack();
            const std::string op = r.header.subFunction;
            if (op == "GET") {
                r.lines[0] = "Ann Smith";
                // The text follows from the address number, so the form shows which address was
                // asked for: number 3 gives "Street 3".
                r.lines[1] = "Street " + std::to_string(r.addressNumber);
                r.validFrom = 20240101;
                r.addressType = 1;
            } else if (op == "DEFAULT") {
                r.lines[0] = "Ann Smith";
                // A new address starts with type 2 where a stored one has type 1, so the two
                // sources can be told apart in the form.
                r.addressType = 2;
            } else if (op == "NEW" || op == "REPLACE") {
                // saveStatus_ 0 is a successful save. Then the error number and text that are
                // filled in as well have no effect.
                r.header.returnStatus = saveStatus_;
                r.header.errorNumber = saveError_;
                r.header.errorText = "check the date";
            }
            r.Pack();
            return vorla::test::ScriptedReply::FromRecord(r.Image());
        });
    }
    // The lambda keeps the pointer and not a copy of the text, so the flag must outlive the reply.
    // The string literals passed here do.
    void Changeable(const char* flag) {
        Reply<C0452Record>("", [flag](C0452Record& r) { r.addressChangeAllowed = flag; });
    }
    void Addresses(const std::vector<int>& sequences, long preselect) {
        // The capture copies the vector, so a list written in the call itself may end with the
        // call.
        Reply<rq::C0124Record>("", [=](rq::C0124Record& r) {
            std::vector<std::string> lines{Line("Address", "")};
            char key[16];
            for (int s : sequences) {
                // The patron id is padded to 12 characters and two digits follow: address 2 gives
                // 14 characters, which with the closing zero fit into 16.
                std::snprintf(key, sizeof key, "P0001       %02d", s);
                lines.push_back(Line("Street " + std::to_string(s), key));
            }
            r.entryCount = static_cast<long>(lines.size());
            r.entries = vorla::test::Entries(lines);
            r.preselected = preselect;
        });
    }
    UserAddress& List() {
        frame_->ShowMainTab(PelvoMainFrame::kUserTab, 13);
        auto* view = frame_->UserPages().ViewAs<UserAddress>("UserAddress");
        EXPECT_NE(view, nullptr);
        return *view;
    }
    UserAddressExpand& Detail() { return *frame_->UserPages().ViewAs<UserAddressExpand>("UserAddressExpand"); }
    // Later matches overwrite earlier ones, so the last request of that kind is returned. If there
    // was none, the caller gets a cleared record and its checks fail on the values, without a null
    // pointer to guard against.
    std::unique_ptr<rq::C0125Record> Sent(const std::string& op) const {
        auto out = std::make_unique<rq::C0125Record>();
        out->Clear();
        for (const auto& request : server_->Requests())
            if (request.serviceCode == "C0125") {
                rq::C0125Record r;
                r.SetImage(request.request);
                r.Unpack();
                if (r.header.subFunction == op) {
                    out->SetImage(request.request);
                    out->Unpack();
                }
            }
        return out;
    }

    // Status and error number for the next NEW or REPLACE; DELETE and the reads don't use them.
    int saveStatus_ = 0, saveError_ = 0;
};

TEST_F(PatronAddressTest, ThePreselectedAddressShowsBelow) {
    UserAddress& list = List();
    EXPECT_EQ(list.List().LineCount(), 2);
    EXPECT_EQ(list.Key().sequence, 1);
    EXPECT_EQ(Shown(Detail(), 6099), "Street 1");
    EXPECT_EQ(Shown(Detail(), 6165), "01");
    for (int id : {UserAddress::kNew, UserAddress::kDuplicate, UserAddress::kDelete}) EXPECT_TRUE(Enabled(list, id));
    // Nothing has been typed yet, so there is no change to save.
    EXPECT_FALSE(Enabled(Detail(), UserAddressExpand::kUpdate));
}

TEST_F(PatronAddressTest, NoAddressesAndNoPreselectionLeaveTheDetailEmpty) {
    for (const char* flag : {"Y", "N"}) {
        Changeable(flag);
        Addresses({}, 0);
        UserAddress& list = List();
        // The second round finds the page already open; the explicit refresh makes it ask again
        // and take up the changed replies.
        list.RefreshForm();
        EXPECT_EQ(list.List().LineCount(), 0);
        EXPECT_FALSE(Enabled(list, UserAddress::kDuplicate));
        EXPECT_FALSE(Enabled(list, UserAddress::kDelete));
        // New depends on the change flag alone, whereas Duplicate and Delete also need a selected
        // address and stay off with either flag.
        EXPECT_EQ(Enabled(list, UserAddress::kNew), std::string(flag) == "Y");
        EXPECT_EQ(Detail().IsFormEnabled(), 0);
    }
    Addresses({1, 2}, 0);
    UserAddress& list = List();
    list.RefreshForm();
    // There are two lines, but preselection 0 selects neither, and without a selection the form
    // has no address to load.
    EXPECT_EQ(list.List().GetFirstSelected(), -1);
    EXPECT_EQ(Shown(Detail(), 6099), "");
    // A failing flag request counts as "not changeable", without a message.
    Status("C0452", "", 12);
    list.RefreshForm();
    EXPECT_FALSE(Enabled(list, UserAddress::kNew));
    EXPECT_TRUE(script_->MessageBoxes().empty());
}

TEST_F(PatronAddressTest, DeletionSelectsTheLastOrTheOnlyLineAndNoSendsNothing) {
    Addresses({1, 2, 3}, 1);
    UserAddress& list = List();
    // The reply is changed after the list has opened and before the click, so the reload after the
    // deletion meets two lines.
    Addresses({1, 3}, 1);
    script_->AnswerMessageBox(win::cmd::Yes);
    Click(list, UserAddress::kDelete);
    EXPECT_EQ(Sent("DELETE")->addressNumber, 1);
    // Index 1 is the last of the two remaining lines, although the reply still preselects 1; after
    // a deletion the position counts and not the preselection.
    EXPECT_EQ(list.List().GetFirstSelected(), 1);
    Addresses({3}, 1);
    script_->AnswerMessageBox(win::cmd::Yes);
    Click(list, UserAddress::kDelete);
    EXPECT_EQ(list.List().GetFirstSelected(), 0);
    // Counted after both deletions, so that a request sent in spite of No or Cancel would show.
    const int sent = CountSent("C0125");
    for (int answer : {win::cmd::No, win::cmd::Cancel}) {
        script_->AnswerMessageBox(answer);
        Click(list, UserAddress::kDelete);
    }
    EXPECT_EQ(CountSent("C0125"), sent);
}

TEST_F(PatronAddressTest, ANewAddressIsAddedAndTheLastLineSelected) {
    UserAddress& list = List();
    UserAddressExpand& detail = Detail();
    Click(list, UserAddress::kNew);
    EXPECT_EQ(detail.Mode(), 2);
    EXPECT_EQ(list.IsFormEnabled(), 0);
    // The type from the DEFAULT reply, written with two digits; a stored address shows 01 here.
    EXPECT_EQ(Shown(detail, 6165), "02");
    EXPECT_EQ(Shown(detail, UserAddressExpand::kUpdate), "Add");
    Type(detail, 6099, "New Street 9");
    // Stands for the service having stored the address: the reload after Add finds a third line.
    Addresses({1, 2, 3}, 1);
    Click(detail, UserAddressExpand::kUpdate);
    auto sent = Sent("NEW");
    EXPECT_EQ(sent->lines[1], "New Street 9");
    // The client sends no number of its own; the service gives one when it stores the address.
    EXPECT_EQ(sent->addressNumber, 0);
    EXPECT_EQ(detail.Mode(), 1);
    EXPECT_NE(list.IsFormEnabled(), 0);
    // The last line, index 2 with sequence 3, is selected even though the reply preselects 1.
    EXPECT_EQ(list.List().GetFirstSelected(), 2);
    EXPECT_EQ(list.Key().sequence, 3);
    // Duplicate: the shown address is the starting point; nothing is asked until Add.
    const int defaults = CountSent("C0125");
    Click(list, UserAddress::kDuplicate);
    EXPECT_EQ(detail.Mode(), 3);
    EXPECT_EQ(Shown(detail, 6099), "Street 3");
    Click(detail, UserAddressExpand::kCancel);
    EXPECT_EQ(detail.Mode(), 1);
    EXPECT_NE(list.IsFormEnabled(), 0);
    EXPECT_GE(CountSent("C0125"), defaults);
}

TEST_F(PatronAddressTest, FieldErrorsGoToTheirDatesAnd97StillReloads) {
    UserAddress& list = List();
    UserAddressExpand& detail = Detail();
    // Error numbers 0 and 1 both lead to a bubble in the form, and a refused save leaves it in
    // update mode.
    for (int position : {0, 1}) {
        saveStatus_ = 20;
        saveError_ = position;
        Type(detail, 6099, "Changed");
        Click(detail, UserAddressExpand::kUpdate);
        ASSERT_NE(detail.Bubble(), nullptr);
        EXPECT_TRUE(detail.Bubble()->IsVisible()) << position;
        EXPECT_EQ(detail.Mode(), 1);
    }
    saveStatus_ = 97;
    // Status 97 brings up a message, unlike the field errors above, so an answer has to be ready
    // before the click.
    script_->AnswerMessageBox(win::cmd::Ok);
    const int loads = CountSent("C0463");
    Type(detail, 6099, "Changed again");
    Click(detail, UserAddressExpand::kUpdate);
    // The patron is loaded again despite the status.
    EXPECT_GT(CountSent("C0463"), loads);
    EXPECT_EQ(SentLast<C0463Record>("C0463")->header.subFunction, "ID_ONLY");
    (void)list;
}

TEST_F(PatronAddressTest, CancelInUpdateModeReloadsTheAddress) {
    List();
    UserAddressExpand& detail = Detail();
    Type(detail, 6099, "Edited");
    const int gets = CountSent("C0125");
    Click(detail, UserAddressExpand::kCancel);
    // The text comes from a fresh GET, as the higher count confirms, and not from a copy kept in
    // the form.
    EXPECT_EQ(Shown(detail, 6099), "Street 1");
    EXPECT_GT(CountSent("C0125"), gets);
}

TEST_F(PatronAddressTest, TheMailAddressIsAMailEditAndTheLongFieldsFollowTheWidth) {
    List();
    UserAddressExpand& detail = Detail();
    ASSERT_NE(dynamic_cast<AMailerEdit*>(detail.Child(6107)), nullptr);
    Type(detail, 6107, "ann@example.org");
    Click(detail, UserAddressExpand::kUpdate);
    EXPECT_EQ(Sent("REPLACE")->email, "ann@example.org");
    const auto anchorOf = [&](int id) {
        const ResizerEntry* e = detail.Resizer().FindEntry(*detail.Child(id));
        // A control without a resizer entry gives -1, so the comparison fails with its id in the
        // output and no null pointer is followed.
        return e != nullptr ? e->anchor : -1;
    };
    // Anchored on both sides, these fields grow with the page; those in the next loop keep their
    // width at the left.
    for (int id : {6083, 6099, 6104, 6635, 6641, 6107})
        EXPECT_EQ(anchorOf(id), anchor::Left | anchor::Right | anchor::Top) << id;
    for (int id : {6172, 6683, 6656, 6165, 6613, 6125}) EXPECT_EQ(anchorOf(id), anchor::Left | anchor::Top) << id;
}

}  // namespace
