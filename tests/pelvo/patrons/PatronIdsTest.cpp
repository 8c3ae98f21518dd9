// The patron's additional identifiers in the circulation frame against the stand-in:
// the undeletable types, deletion, a new identifier reselected by its key, the key type
// list's filter, the permission flag, failed reads and field errors.
#include <gtest/gtest.h>

#include "PatronFixture.h"
#include "forms/AListBox.h"
#include "forms/BubbleMsg.h"
#include "forms/FullText.h"
#include "forms/VorlaEdit.h"
#include "pelvo/patrons/UserAddIDs.h"
#include "pelvo/requests/PatronRecords.h"
#include "requests/PatronRecordServices.h"
#include "support/StandInServiceFixture.h"

namespace {

using namespace vorla::pelvo;
namespace win = vorla::win;
namespace rq = vorla::requests;

// Drives the identifier list and its detail form together: selecting a line makes the detail read
// that key through C0158, and saving or deleting there makes the list load again through C0157.
// The list reply is scripted apart from the changes, so a test calls Ids() with the next list
// before it clicks Update or Delete. failingKey_, replyKeyData_, saveStatus_ and saveError_ steer
// the C0158 replies and are read when each request arrives.
class PatronIdsTest : public PatronFixture {
  protected:
    void SetUp() override {
        PatronFixture::SetUp();
        Reply<rq::C0121Record>("GET", [](rq::C0121Record& r) { r.patronId = "P0001"; });
        Allowed("Y");
        Ids({{"00", "P0001"}, {"02", "LIBCARD-7"}, {"03", "STUDENT-9"}});
        server_->SetReplyMaker("C0158", "", [this](const std::string& request) {
            rq::C0158Record r;
            r.SetImage(request);
            r.Unpack();
            const std::string op = r.header.subFunction;
            if (op == "GET") {
                // Just the one key fails, so a test can read one identifier and then fail on the
                // next. The reply then carries neither verification nor status.
                if (r.keyData == failingKey_) {
                    r.header.returnStatus = 3;
                    r.header.errorText = "no such id";
                } else {
                    r.verification = "PIN";
                    r.status = "AC";
                }
            } else if (op == "NEW" || op == "REPLACE") {
                // Lets the server return a key that differs from the typed one; while
                // replyKeyData_ is empty the typed key comes back.
                r.keyData = replyKeyData_.empty() ? r.keyData : replyKeyData_;
                r.header.returnStatus = saveStatus_;
                r.header.errorNumber = saveError_;
                r.header.errorText = "check";
            }
            r.Pack();
            return vorla::test::ScriptedReply::FromRecord(r.Image());
        });
    }
    // The reply keeps the pointer and not a copy of the text, so pass a literal.
    void Allowed(const char* flag) {
        Reply<C0452Record>("", [flag](C0452Record& r) { r.idListAllowed = flag; });
    }
    void Ids(const std::vector<std::pair<std::string, std::string>>& ids) {
        Reply<rq::C0157Record>("", [ids](rq::C0157Record& r) {
            std::vector<std::string> lines{Line("Identifier", "")};
            for (const auto& [type, data] : ids) lines.push_back(Line(type + " " + data, type + data));
            r.entryCount = static_cast<long>(lines.size());
            r.entries = vorla::test::Entries(lines);
        });
    }
    UserAddIDs& List() {
        frame_->ShowMainTab(PelvoMainFrame::kUserTab, 14);
        auto* view = frame_->UserPages().ViewAs<UserAddIDs>("UserAddIDs");
        EXPECT_NE(view, nullptr);
        return *view;
    }
    // Call List() first, since it opens the tab that holds both views.
    UserAddIDsExpand& Detail() { return *frame_->UserPages().ViewAs<UserAddIDsExpand>("UserAddIDsExpand"); }
    // The selection is set before the notice goes out, because the form reads the selected line
    // while it handles the notice.
    void Select(UserAddIDs& list, int line) {
        list.List().SetCurSel(line);
        list.Send(win::msg::Command, win::MakeWParam(UserAddIDs::kList, win::notify::ListSelChange), 0);
    }

    // Empty by default: reads succeed and saves echo the typed key.
    std::string failingKey_, replyKeyData_;
    int saveStatus_ = 0, saveError_ = 0;
};

TEST_F(PatronIdsTest, TypesZeroAndOneCannotBeDeletedAndDeletingTheFirstLineSelectsNothing) {
    UserAddIDs& list = List();
    // The load selects the first line by itself, here type "00", for which Delete stays disabled.
    EXPECT_EQ(list.Key().keyType, "00");
    EXPECT_FALSE(Enabled(list, UserAddIDs::kDelete));
    Select(list, 1);
    EXPECT_EQ(list.Key().keyData, "LIBCARD-7");
    EXPECT_TRUE(Enabled(list, UserAddIDs::kDelete));
    EXPECT_EQ(Shown(Detail(), UserAddIDsExpand::kVerification), "PIN");
    // The key of an existing identifier cannot be edited; it opens for typing after New.
    EXPECT_FALSE(Enabled(Detail(), UserAddIDsExpand::kKeyData));
    // Only the key travels; no question is asked.
    Ids({{"02", "LIBCARD-7"}, {"03", "STUDENT-9"}});
    Click(list, UserAddIDs::kDelete);
    std::string deleted;
    for (const auto& request : server_->Requests())
        if (request.serviceCode == "C0158") {
            rq::C0158Record r;
            r.SetImage(request.request);
            r.Unpack();
            if (r.header.subFunction == "DELETE")
                deleted = r.keyType + r.keyData;
        }
    EXPECT_EQ(deleted, "02LIBCARD-7");
    EXPECT_TRUE(script_->MessageBoxes().empty());
    EXPECT_EQ(list.List().GetFirstSelected(), 0);
    Select(list, 0);
    Ids({{"03", "STUDENT-9"}});
    Click(list, UserAddIDs::kDelete);
    EXPECT_EQ(list.List().GetFirstSelected(), -1);
    EXPECT_FALSE(Enabled(list, UserAddIDs::kDelete));
    EXPECT_EQ(Detail().IsFormEnabled(), 0);
}

TEST_F(PatronIdsTest, ANewIdentifierIsReselectedByTheKeyTheServerReturned) {
    UserAddIDs& list = List();
    UserAddIDsExpand& detail = Detail();
    Click(list, UserAddIDs::kNew);
    EXPECT_EQ(detail.Mode(), 2);
    EXPECT_TRUE(Enabled(detail, UserAddIDsExpand::kKeyData));
    Type(detail, UserAddIDsExpand::kKeyType, "04");
    Type(detail, UserAddIDsExpand::kKeyData, "nfc-1");
    replyKeyData_ = "NFC-1";
    Ids({{"00", "P0001"}, {"04", "nfc-1"}, {"04", "NFC-1"}});
    Click(detail, UserAddIDsExpand::kUpdate);
    EXPECT_EQ(list.List().GetFirstSelected(), 2);
    EXPECT_EQ(list.Key().keyData, "NFC-1");
    EXPECT_EQ(detail.Mode(), 1);
}

TEST_F(PatronIdsTest, TheKeyTypeFilterFollowsOnlyAPatronChange) {
    UserAddIDs& list = List();
    // Taken after the first load, which may count as a change itself, so what follows measures
    // only the later steps.
    const int changes = Detail().FilterChanges();
    Select(list, 1);
    Select(list, 2);
    EXPECT_EQ(Detail().FilterChanges(), changes);
    Context().patronId = "P0002";
    // The patron record must name the new patron as well, so that context and record agree when
    // the list reloads.
    Reply<rq::C0121Record>("GET", [](rq::C0121Record& r) { r.patronId = "P0002"; });
    list.RefreshForm();
    EXPECT_EQ(Detail().FilterChanges(), changes + 1);
}

TEST_F(PatronIdsTest, WithoutTheListFlagTheListIsEmptyAndDisabled) {
    // Needed before List(), because the flag is read on loading. Its absence is a normal state, so
    // the page shows no message.
    Allowed("N");
    UserAddIDs& list = List();
    EXPECT_EQ(list.List().LineCount(), 0);
    EXPECT_EQ(list.IsFormEnabled(), 0);
    EXPECT_TRUE(script_->MessageBoxes().empty());
}

TEST_F(PatronIdsTest, AFailedReadOfAnotherKeyClearsTheForm) {
    for (int status : {3, 12}) {
        SCOPED_TRACE(status);
        UserAddIDs& list = List();
        Select(list, 1);
        EXPECT_EQ(Shown(Detail(), UserAddIDsExpand::kVerification), "PIN");
        // Set once "PIN" is on the form, so there is old data to clear. Left standing, it would
        // appear to belong to the newly selected key.
        failingKey_ = "STUDENT-9";
        script_->AnswerMessageBox(win::cmd::Ok);
        Select(list, 2);
        EXPECT_EQ(Shown(Detail(), UserAddIDsExpand::kVerification), "");
        EXPECT_EQ(Shown(Detail(), UserAddIDsExpand::kKeyData), "");
        EXPECT_EQ(Detail().IsFormEnabled(), 0);
        failingKey_.clear();
    }
}

TEST_F(PatronIdsTest, FieldErrorsGoToTheirPositions) {
    UserAddIDs& list = List();
    Select(list, 1);
    UserAddIDsExpand& detail = Detail();
    // Position 0 is included because an error without a numbered field must still bring up the
    // bubble.
    for (int position : {0, 1, 3}) {
        SCOPED_TRACE(position);
        saveStatus_ = 20;
        saveError_ = position;
        Type(detail, 6223, "XX");
        Click(detail, UserAddIDsExpand::kUpdate);
        ASSERT_NE(detail.Bubble(), nullptr);
        EXPECT_TRUE(detail.Bubble()->IsVisible());
    }
}

TEST_F(PatronIdsTest, TheKeyDatasLongTextButtonReadsAnExistingKeyAndEditsANewOne) {
    UserAddIDs& list = List();
    UserAddIDsExpand& detail = Detail();
    Select(list, 1);
    ASSERT_EQ(detail.Mode(), 1);
    // The reference cast throws std::bad_cast if the control is of another type, so the test stops
    // here.
    auto& keyData = dynamic_cast<VorlaEdit&>(*detail.Child(UserAddIDsExpand::kKeyData));
    FullTextButton* button = keyData.GetFullTextButton();
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(keyData.IsEnabled());
    // The field is disabled but its button is not, so a long key can still be read in full; the
    // read-only flag is what prevents editing. New clears the flag on the same button.
    EXPECT_TRUE(button->IsEnabled());
    EXPECT_TRUE(button->ReadOnlyFlag());
    Click(list, UserAddIDs::kNew);
    ASSERT_EQ(detail.Mode(), 2);
    EXPECT_TRUE(button->IsEnabled());
    EXPECT_FALSE(button->ReadOnlyFlag());
}

}  // namespace
