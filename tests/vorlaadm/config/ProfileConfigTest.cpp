// The profile manager in a temporary tree: profiles made, moved and deleted with their
// folders, the table read back by the clients' profile reader, folders it must never touch
// refused, and the window in both reading directions.
#include <sys/stat.h>

#include <functional>

#include "AdminFixture.h"
#include "core/ClientEnvironment.h"
#include "platform/win/Dialog.h"
#include "platform/win/ExtraControls.h"
#include "platform/win/FormsSupport.h"
#include "platform/win/TestInput.h"
#include "vorlaadm/config/AdminDialogs.h"
#include "vorlaadm/config/ProfileConfig.h"

namespace vorla::admin::test {
namespace {

namespace win = vorla::win;
namespace testing = vorla::win::testing;

class ProfileConfigTest : public AdminFixture {
  protected:
    void SetUp() override {
        AdminFixture::SetUp();
        base_ = dir_.path() / "profiles";
        fs::create_directories(base_ / "alice" / "vorlacom" / "tab");
        Write(base_ / "alice" / "vorlacom" / "tab" / "password.dat", "secret");
        fs::permissions(base_ / "alice" / "vorlacom" / "tab" / "password.dat", fs::perms::owner_read | fs::perms::owner_write,
                        fs::perm_options::replace);
        Write(dir_.path() / "outside.txt", "outside");
        fs::create_symlink(dir_.path() / "outside.txt", base_ / "alice" / "link.txt");
        std::string alice = "alice";
        alice.resize(40, ' ');
        Write(Table(), "! header\r\n" + alice + " " + (base_ / "alice").string() + "\r\n");
    }
    fs::path Table() const { return root_ / "vorlacom" / "tab" / "Profile.dat"; }
    // Answers the next profile question with a name and a folder.
    void AnswerProfile(const std::string& name, const std::string& path) {
        script_->OnDialog([name, path](win::Dialog& d) {
            d.Item(NetDlg::kUserName)->SetText(name);
            d.Item(NetDlg::kDirectory)->SetText(path);
            testing::Click(*d.Item(win::cmd::Ok));
        });
    }
    void Run(const std::function<void(ProfileConfig&)>& steps) {
        script_->OnDialog([&](win::Dialog& d) {
            auto& dialog = dynamic_cast<ProfileConfig&>(d);
            steps(dialog);
            if (dialog.IsWindow() && !dialog.IsEnded())
                d.EndDialog(win::cmd::Cancel);
        });
        RunProfileConfig(nullptr);
    }
    static std::string DirectoryOf(const std::string& name) {
        SetProfileName(name);
        LoadProfile();
        return GetProfileDirectory();
    }
    fs::path base_;
};

// The manager opens on the middle half of the work area; the list fills the window but for
// the buttons' column at its right edge, also after the window was made larger; the window
// keeps a minimum size of its buttons.
TEST_F(ProfileConfigTest, TheWindowTakesTheMiddleOfTheWorkAreaAndTheListFollowsItsSize) {
    Run([&](ProfileConfig& dialog) {
        const win::Rect work = win::WorkAreaRect();
        const win::Rect at = dialog.WindowRect();
        EXPECT_EQ(at.left, work.left + work.Width() / 4);
        EXPECT_EQ(at.top, work.top + work.Height() / 4);
        // Half the work area, or the window's minimum where that is larger (a small screen).
        const win::Size least = win::MinimumTrackSize(dialog);
        EXPECT_EQ(at.Width(), std::max(work.Width() / 2, least.cx));
        EXPECT_EQ(at.Height(), std::max(work.Height() / 2, least.cy));
        // The two columns share the list's width at opening.
        auto* names = dynamic_cast<win::ReportList*>(dialog.Item(ProfileConfig::kList));
        EXPECT_EQ(names->GetColumnWidth(0), names->ClientRect().Width() / 2);
        for (int grow : {0, 120}) {
            if (grow != 0) {
                dialog.Move(win::Rect{at.left, at.top, at.right + grow, at.bottom + grow});
                dialog.Layout();
            }
            const win::Rect client = dialog.ClientRect();
            const win::Rect list = dialog.Item(ProfileConfig::kList)->WindowRect();
            const win::Rect cancel = dialog.Item(win::cmd::Cancel)->WindowRect();
            const win::Rect add = dialog.Item(ProfileConfig::kNew)->WindowRect();
            EXPECT_EQ(cancel.right, client.right - 10) << grow;
            EXPECT_EQ(add.right, client.right - 10) << grow;
            EXPECT_EQ(list.left, client.left + 10) << grow;
            EXPECT_EQ(list.top, client.top + 10) << grow;
            EXPECT_EQ(list.right, cancel.left - 10) << grow;
            EXPECT_EQ(list.bottom, client.bottom - 10) << grow;
            EXPECT_EQ(least.cx, 6 * cancel.Width());
            EXPECT_EQ(least.cy, 6 * cancel.Height() + 75);
        }
    });
}

TEST_F(ProfileConfigTest, NewAndMovedProfilesAreFoundByTheClients) {
    for (bool rtl : {false, true}) {
        if (rtl)
            UseRightToLeft();
        Run([&](ProfileConfig& dialog) {
            auto* list = dynamic_cast<win::ReportList*>(dialog.Item(ProfileConfig::kList));
            EXPECT_EQ(list->GetItemText(0, 0), "alice");
            EXPECT_FALSE(dialog.Item(win::cmd::Ok)->IsEnabled());
            EXPECT_TRUE(win::SaveWindowImage(dialog, (SnapshotDir() / (rtl ? "profile-manager-rtl.png"
                                                                           : "profile-manager.png")).string()));
        });
    }
    const std::string bob = (base_ / "bob").string();
    Run([&](ProfileConfig& dialog) {
        AnswerProfile("bob", bob);
        testing::Click(*dialog.Item(ProfileConfig::kNew));
        EXPECT_TRUE(fs::is_directory(bob));
        struct stat st {};
        ASSERT_EQ(::stat(bob.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u);
        // alice moves with her tree.
        auto* list = dynamic_cast<win::ReportList*>(dialog.Item(ProfileConfig::kList));
        list->SetItemState(1, 0, win::lvis::Selected);
        list->SetItemState(0, win::lvis::Selected, win::lvis::Selected);
        AnswerProfile("alice", (base_ / "moved" / "alice").string());
        script_->AnswerMessageBox(win::cmd::Yes);
        testing::Click(*dialog.Item(ProfileConfig::kModify));
        testing::Click(*dialog.Item(win::cmd::Ok));  // Apply
        EXPECT_FALSE(dialog.Modified());
        testing::Click(*dialog.Item(win::cmd::Cancel));
    });
    const fs::path moved = base_ / "moved" / "alice";
    EXPECT_FALSE(fs::exists(base_ / "alice"));
    struct stat st {};
    ASSERT_EQ(::stat((moved / "vorlacom" / "tab" / "password.dat").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_TRUE(fs::is_symlink(moved / "link.txt"));
    EXPECT_EQ(Read(dir_.path() / "outside.txt"), "outside");
    EXPECT_EQ(DirectoryOf("bob"), bob);
    EXPECT_EQ(DirectoryOf("ALICE"), moved.string());
    EXPECT_EQ(Read(Table()).rfind("! Profiles of the installation.", 0), 0u);
    EXPECT_TRUE(script_->AllUsed());
}

TEST_F(ProfileConfigTest, FoldersItMustNotTouchAndUnusableNamesChangeNothing) {
    const std::string before = Read(Table());
    const std::string alice = (base_ / "alice").string();
    struct Case {
        const char* what;
        std::string name, path;
    } cases[] = {
        {"the root", "x", "/"},
        {"the installation", "x", root_.string()},
        {"above the installation", "x", dir_.path().string()},
        {"the running profile", "x", profile_.string()},
        {"another profile's folder", "x", alice},
        {"inside another profile", "x", alice + "/sub"},
        {"relative", "x", "relative/folder"},
        {"a name already there", "ALICE", (base_ / "other").string()},
        {"a name over 40 columns", std::string(41, 'n'), (base_ / "other").string()},
    };
    for (const Case& c : cases) {
        Run([&](ProfileConfig& dialog) {
            AnswerProfile(c.name, c.path);
            script_->AnswerMessageBox(win::cmd::Ok);
            testing::Click(*dialog.Item(ProfileConfig::kNew));
            EXPECT_EQ(dialog.Entries().size(), 1u) << c.what;
            EXPECT_FALSE(dialog.Modified()) << c.what;
        });
    }
    EXPECT_FALSE(fs::exists(base_ / "other"));
    EXPECT_FALSE(fs::exists(alice + "/sub"));
    EXPECT_EQ(Read(base_ / "alice" / "vorlacom" / "tab" / "password.dat"), "secret");

    // Moving a profile into its own tree, or onto a folder that holds files, is refused.
    fs::create_directories(base_ / "full");
    Write(base_ / "full" / "keep.txt", "keep");
    for (const std::string& target : {alice + "/inner", (base_ / "full").string()}) {
        Run([&](ProfileConfig& dialog) {
            AnswerProfile("alice", target);
            script_->AnswerMessageBox(win::cmd::Yes);
            script_->AnswerMessageBox(win::cmd::Ok);
            testing::Click(*dialog.Item(ProfileConfig::kModify));
            EXPECT_EQ(dialog.Entries()[0].path, alice) << target;
        });
    }
    EXPECT_EQ(Read(base_ / "full" / "keep.txt"), "keep");
    EXPECT_TRUE(fs::exists(base_ / "alice" / "vorlacom"));
    EXPECT_EQ(Read(Table()), before);
    EXPECT_TRUE(script_->AllUsed());
}

TEST_F(ProfileConfigTest, DeleteAsksAndCancelChangesNothing) {
    // Cancel: nothing; No: the entry goes, the folder stays; then a new entry deleted with Yes
    // takes its folder, a link inside removed and its target kept.
    Run([&](ProfileConfig& dialog) {
        script_->AnswerMessageBox(win::cmd::Cancel);
        testing::Click(*dialog.Item(ProfileConfig::kDelete));
        EXPECT_EQ(dialog.Entries().size(), 1u);
        EXPECT_FALSE(dialog.Modified());
        script_->AnswerMessageBox(win::cmd::No);
        testing::Click(*dialog.Item(ProfileConfig::kDelete));
        EXPECT_TRUE(dialog.Entries().empty());
        EXPECT_FALSE(dialog.Item(ProfileConfig::kDelete)->IsEnabled());
        AnswerProfile("carol", (base_ / "carol").string());
        testing::Click(*dialog.Item(ProfileConfig::kNew));
        fs::create_symlink(dir_.path() / "outside.txt", base_ / "carol" / "link.txt");
        script_->AnswerMessageBox(win::cmd::Yes);
        testing::Click(*dialog.Item(ProfileConfig::kDelete));
        script_->AnswerMessageBox(win::cmd::No);  // save? no
        testing::Click(*dialog.Item(win::cmd::Cancel));
    });
    EXPECT_TRUE(fs::exists(base_ / "alice" / "vorlacom"));
    EXPECT_FALSE(fs::exists(base_ / "carol"));
    EXPECT_EQ(Read(dir_.path() / "outside.txt"), "outside");
    EXPECT_TRUE(script_->AllUsed());
}

// Cancel with changes, and Yes to saving them: a table that cannot be written keeps the
// window open with the changes (the failure shown); once it can be, the next Cancel saves
// and closes.
TEST_F(ProfileConfigTest, CancelKeepsTheChangesWhenTheTableCannotBeWritten) {
    const std::string before = Read(Table());
    const fs::path header = root_ / "vorlacom" / "Hdr" / "Profile.hdr";
    fs::rename(header, header.string() + ".kept");
    const std::string dave = (base_ / "dave").string();
    bool openAfterFailure = false;
    Run([&](ProfileConfig& dialog) {
        AnswerProfile("dave", dave);
        testing::Click(*dialog.Item(ProfileConfig::kNew));
        ASSERT_TRUE(dialog.Modified());
        script_->AnswerMessageBox(win::cmd::Yes);  // save the changes
        script_->AnswerMessageBox(win::cmd::Ok);   // they cannot be
        testing::Click(*dialog.Item(win::cmd::Cancel));
        openAfterFailure = dialog.IsWindow() && !dialog.IsEnded();
        EXPECT_TRUE(dialog.Modified());
        EXPECT_EQ(dialog.Entries().size(), 2u);
        fs::rename(header.string() + ".kept", header);
        script_->AnswerMessageBox(win::cmd::Yes);
        testing::Click(*dialog.Item(win::cmd::Cancel));
        EXPECT_TRUE(dialog.IsEnded());
    });
    EXPECT_TRUE(openAfterFailure);
    EXPECT_NE(Read(Table()), before);
    EXPECT_EQ(DirectoryOf("dave"), dave);
    EXPECT_TRUE(script_->AllUsed());
}

}  // namespace
}  // namespace vorla::admin::test
