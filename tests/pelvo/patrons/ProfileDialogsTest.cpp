// The patron profiles from the frame's command against the stand-in: the change flag,
// paging, deletion and reloads, and the profile dialog's modes and fields.
#include <gtest/gtest.h>

#include "PatronFixture.h"
#include "forms/AListBox.h"
#include "forms/AScreenDialog.h"
#include "pelvo/desk/PelvoCommands.h"
#include "pelvo/desk/PelvoMenu.h"
#include "pelvo/patrons/ProfileDialogs.h"
#include "platform/win/Dialog.h"
#include "requests/PatronProfileServices.h"
#include "support/StandInServiceFixture.h"

namespace {

using namespace vorla::pelvo;
namespace win = vorla::win;
namespace rq = vorla::requests;

class ProfileDialogsTest : public PatronFixture {
  protected:
    void SetUp() override {
        PatronFixture::SetUp();
        Context().connected = true;
        ServeProfiles();
        server_->SetReplyMaker("C0606", "", [this](const std::string& request) {
            rq::C0606Record r;
            r.SetImage(request);
            r.Unpack();
            if (r.header.subFunction == "GET") {
                r.base = "DEMO01";
                r.interfaceLanguage = "ENG";
                r.maximumSavedMail = 50;
                r.linkPermission = "Y";
                r.header.returnStatus = getStatus_;
            } else if (r.header.subFunction != "DELETE") {
                r.header.returnStatus = saveStatus_;
                r.header.errorNumber = saveError_;
                r.header.errorText = "check";
            }
            r.Pack();
            return vorla::test::ScriptedReply::FromRecord(r.Image());
        });
    }
    static std::string Profile(const std::string& id, char flag) {
        return Line("Profile " + id, id + std::string(12 - id.size(), ' ') + flag);
    }
    // Profiles by id from the start key, `page` a reply; the first line of a further
    // page repeats the start line when `repeat`.
    void ServeProfiles(std::vector<std::string> ids = {"ADULT", "CHILD", "STAFF"}, char flag = 'Y',
                       std::size_t page = 20, bool repeat = true) {
        server_->SetReplyMaker("C0607", "", [=](const std::string& request) {
            rq::C0607Record r;
            r.SetImage(request);
            r.Unpack();
            std::vector<std::string> lines{Line("Profile", "")};
            std::string start = r.startKey;
            while (!start.empty() && start.back() == ' ') start.pop_back();
            for (const std::string& id : ids)
                if (lines.size() <= page && (repeat ? id >= start : id > start))
                    lines.push_back(Profile(id, flag));
            r.entryCount = static_cast<long>(lines.size());
            r.entries = vorla::test::Entries(lines);
            r.Pack();
            return vorla::test::ScriptedReply::FromRecord(r.Image());
        });
    }
    // Opens the profiles through the frame's command; `action` works in the dialog.
    void OpenProfiles(std::function<void(UserProfile&)> action) {
        script_->OnDialog([action](win::Dialog& d) {
            auto& dialog = dynamic_cast<UserProfile&>(d);
            action(dialog);
            if (!dialog.IsEnded())
                d.EndDialog(win::cmd::Cancel);
        });
        frame_->Send(win::msg::Command, win::MakeWParam(pelvocmd::UserProfile, 0), 0);
    }
    static bool On(win::Dialog& d, int id) { return d.Item(id) != nullptr && d.Item(id)->IsEnabled(); }

    int getStatus_ = 0, saveStatus_ = 0, saveError_ = 0;
};

TEST_F(ProfileDialogsTest, TheCommandOpensTheListFromOneBlank) {
    bool opened = false;
    OpenProfiles([&](UserProfile& d) {
        opened = true;
        EXPECT_EQ(d.List().LineCount(), 3);
        EXPECT_EQ(d.SelectedId(), "ADULT");
        for (int id : {UserProfile::kNew, UserProfile::kModify, UserProfile::kDuplicate, UserProfile::kDelete})
            EXPECT_TRUE(On(d, id));
    });
    EXPECT_TRUE(opened);
    auto sent = SentLast<rq::C0607Record>("C0607");
    EXPECT_EQ(sent->header.subFunction, "FILTER");
    // Without a runner a command stays disabled: its dialog does not open.
    RegisterDeskCommand(pelvocmd::UserProfile, {});
    const int runs = script_->DialogsRun();
    frame_->Send(win::msg::Command, win::MakeWParam(pelvocmd::UserProfile, 0), 0);
    EXPECT_EQ(script_->DialogsRun(), runs);
    RegisterPatronRecords();
}

TEST_F(ProfileDialogsTest, AFlagOtherThanYAndAnEmptyListDisableTheActions) {
    for (const auto& [ids, flag] : {std::pair{std::vector<std::string>{"ADULT"}, 'N'},
                                    std::pair{std::vector<std::string>{}, 'Y'}}) {
        ServeProfiles(ids, flag);
        OpenProfiles([](UserProfile& d) {
            for (int id : {UserProfile::kNew, UserProfile::kModify, UserProfile::kDuplicate, UserProfile::kDelete})
                EXPECT_FALSE(On(d, id));
        });
    }
}

TEST_F(ProfileDialogsTest, PagingLosesNothingWithOrWithoutARepeatedLine) {
    std::vector<std::string> ids;
    for (int i = 0; i < 45; ++i) ids.push_back("P" + std::to_string(100 + i));
    for (bool repeat : {true, false}) {
        SCOPED_TRACE(repeat);
        ServeProfiles(ids, 'Y', 20, repeat);
        OpenProfiles([](UserProfile& d) {
            for (int i = 0; i < 4; ++i)
                d.Send(win::msg::Command, win::MakeWParam(UserProfile::kList, kListWantsMoreAfter), 0);
            EXPECT_EQ(d.List().LineCount(), 45);
        });
    }
}

TEST_F(ProfileDialogsTest, DeletionReloadsAboveTheDeletedLine) {
    OpenProfiles([this](UserProfile& d) {
        d.List().SetCurSel(2);
        d.Send(win::msg::Command, win::MakeWParam(UserProfile::kList, win::notify::ListSelChange), 0);
        ServeProfiles({"ADULT", "CHILD"});
        script_->AnswerMessageBox(win::cmd::Yes);
        Click(d, UserProfile::kDelete);
        EXPECT_EQ(SentLast<rq::C0606Record>("C0606")->profileId, "STAFF");
        EXPECT_EQ(SentLast<rq::C0607Record>("C0607")->startKey, "ADULT");
        EXPECT_EQ(d.SelectedId(), "CHILD");
        // The first line: the list starts again from its beginning.
        d.List().SetCurSel(0);
        d.Send(win::msg::Command, win::MakeWParam(UserProfile::kList, win::notify::ListSelChange), 0);
        ServeProfiles({"CHILD"});
        script_->AnswerMessageBox(win::cmd::Yes);
        Click(d, UserProfile::kDelete);
        EXPECT_EQ(SentLast<rq::C0607Record>("C0607")->startKey, "");
        EXPECT_EQ(d.SelectedId(), "CHILD");
        // No: nothing is deleted.
        const int deletes = CountSent("C0606");
        script_->AnswerMessageBox(win::cmd::No);
        Click(d, UserProfile::kDelete);
        EXPECT_EQ(CountSent("C0606"), deletes);
    });
}

TEST_F(ProfileDialogsTest, ModesOfTheProfileDialog) {
    // Modify: the id stays as it is.
    int status = -1;
    {
        ProfileForm form(frame_.get(), ProfileForm::kModifyMode, "ADULT", status);
        ASSERT_EQ(status, 0);
        script_->OnDialog([](win::Dialog& d) {
            EXPECT_NE(d.Item(ProfileForm::kProfileId)->Style() & win::style::EditReadOnly, 0u);
            EXPECT_EQ(d.ItemText(7337), "DEMO01");
            EXPECT_EQ(d.ItemText(7345), "000050");
            d.SetItemText(7370, std::string(500, 'x'));
            Click(d, win::cmd::Ok);
        });
        EXPECT_EQ(form.DoModal(), win::cmd::Ok);
        auto sent = SentLast<rq::C0606Record>("C0606");
        EXPECT_EQ(sent->header.subFunction, "REPLACE");
        EXPECT_EQ(sent->restrictions[0].denied, std::string(500, 'x'));
    }
    // New and duplicate: OK waits for an id; a new profile's permissions are "N".
    for (int mode : {ProfileForm::kNewMode, ProfileForm::kDuplicateMode}) {
        ProfileForm form(frame_.get(), mode, "ADULT", status);
        script_->OnDialog([mode](win::Dialog& d) {
            EXPECT_FALSE(d.Item(win::cmd::Ok)->IsEnabled());
            if (mode == ProfileForm::kNewMode) {
                EXPECT_EQ(d.ItemText(7345), "999999");
            }
            d.SetItemText(ProfileForm::kProfileId, "TEEN");
            d.Send(win::msg::Command, win::MakeWParam(ProfileForm::kProfileId, win::notify::EditChange), 0);
            EXPECT_TRUE(d.Item(win::cmd::Ok)->IsEnabled());
            Click(d, win::cmd::Ok);
        });
        form.DoModal();
        auto sent = SentLast<rq::C0606Record>("C0606");
        EXPECT_EQ(sent->header.subFunction, "NEW");
        EXPECT_EQ(sent->profileId, "TEEN");
        EXPECT_EQ(sent->linkPermission, mode == ProfileForm::kNewMode ? "N" : "Y");
    }
}

TEST_F(ProfileDialogsTest, AFieldErrorOnALibraryRowSelectsTheLibraries) {
    int status = -1;
    ProfileForm form(frame_.get(), ProfileForm::kModifyMode, "ADULT", status);
    saveStatus_ = 20;
    saveError_ = 12;
    int screen = -1;
    script_->OnDialog([&](win::Dialog& d) {
        Click(d, win::cmd::Ok);
        screen = dynamic_cast<AScreenDialog&>(d).CurrentScreen();
        d.EndDialog(win::cmd::Cancel);
    });
    form.DoModal();
    EXPECT_EQ(screen, 1);
}

TEST_F(ProfileDialogsTest, AFailedReadOpensNoDialog) {
    getStatus_ = 12;
    script_->AnswerMessageBox(win::cmd::Ok);
    int status = 0;
    ProfileForm form(frame_.get(), ProfileForm::kModifyMode, "ADULT", status);
    EXPECT_EQ(status, 12);
}

}  // namespace
