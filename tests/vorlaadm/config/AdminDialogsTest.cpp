// The timed notice and the user directory dialog headless.
#include <gtest/gtest.h>

#include "AdminFixture.h"
#include "platform/win/Clock.h"
#include "platform/win/Dialog.h"
#include "platform/win/Keys.h"
#include "platform/win/TestInput.h"
#include "vorlaadm/config/AdminDialogs.h"
#include "vorlaadm/config/AdminOperations.h"

namespace vorla::admin::test {
namespace {

namespace win = vorla::win;
namespace testing = vorla::win::testing;

// The modal dialogs are driven from inside: a test hands its steps to the scripted runner, and
// they run while DoModal has not yet returned. Expectations about controls therefore sit in the
// steps, and those about results follow DoModal.
class AdminDialogsTest : public AdminFixture {
  protected:
    // Runs NetDlg with the steps inside its modal run; its result.
    int RunNet(NetDlg& dialog, const std::function<void(NetDlg&)>& steps) {
        // The cast is to a reference, so a dialog of another type throws instead of letting the
        // steps run on the wrong window. The steps are captured by reference, which holds because
        // DoModal runs them before this method returns.
        script_->OnDialog([&](win::Dialog& d) { steps(dynamic_cast<NetDlg&>(d)); });
        return dialog.DoModal();
    }
    // Replaces the text by key presses, so the dialog hears of the change as it would from a user.
    // It clears at most 40 characters; a longer text would keep its beginning. An empty text only
    // clears.
    static void TypeInto(win::Window& edit, const std::string& text) {
        edit.SetFocus();
        testing::PressKey(win::vk::End);
        for (int i = 0; i < 40; ++i)
            testing::PressKey(win::vk::Back);
        testing::TypeText(text);
    }
};

TEST_F(AdminDialogsTest, TheNoticeClosesItselfAfterTenSeconds) {
    // Left-to-right comes first because UseRightToLeft is not undone within a test; whatever
    // follows the loop runs right-to-left.
    for (bool rtl : {false, true}) {
        if (rtl)
            UseRightToLeft();
        int timersWhileOpen = 0;
        script_->OnDialog([&](win::Dialog& d) {
            EXPECT_EQ(d.Item(MsgDlg::kText)->Text(), "The table was checked in.");
            EXPECT_TRUE(win::SaveWindowImage(d, (SnapshotDir() / (rtl ? "msg-dlg-rtl.png" : "msg-dlg.png")).string()));
            timersWhileOpen = win::ActiveTimerCount();
            // Time moves only when the test moves it: at 9,999 ms the notice must still stand, and
            // the one further millisecond makes 10,000 and ends it.
            win::AdvanceClock(9999);
            EXPECT_TRUE(d.IsWindow());
            win::AdvanceClock(1);  // the dialog ends by itself
        });
        MsgDlg dialog(nullptr, "The table was checked in.");
        // Running out of time gives the same result as pressing OK, so a caller cannot tell the
        // two apart.
        EXPECT_EQ(dialog.DoModal(), win::cmd::Ok);
        EXPECT_GE(timersWhileOpen, 1);
    }
    // OK before the time: the timer goes with the dialog.
    const int before = win::ActiveTimerCount();
    script_->OnDialog([](win::Dialog&) { testing::PressKey(win::vk::Return); });
    MsgDlg early(nullptr, "x");
    EXPECT_EQ(early.DoModal(), win::cmd::Ok);
    // Compared with the count taken before the dialog, not with zero, so timers that belong to
    // others do not matter.
    EXPECT_EQ(win::ActiveTimerCount(), before);
    EXPECT_TRUE(script_->Unexpected().empty());
}

// The separator exists only while the dialog is open: Browse puts the chosen folder into the field
// with a trailing slash, and OK stores it without one.
TEST_F(AdminDialogsTest, NetDlgChoosesAFolderAndTrimsOneSeparator) {
    const std::string chosen = (dir_.path() / "Profiles" / "Desk1").string();
    for (bool rtl : {false, true}) {
        if (rtl)
            UseRightToLeft();
        NetDlg dialog(nullptr);
        dialog.caption = "New profile";
        dialog.userName = "desk1";
        // Queued before the dialog runs, because the Browse click takes the answer at once.
        script_->AnswerFileChooser(chosen);
        EXPECT_EQ(RunNet(dialog,
                         [&](NetDlg& d) {
                             EXPECT_EQ(d.Text(), "New profile");
                             testing::Click(*d.Item(NetDlg::kBrowse));
                             EXPECT_EQ(d.Item(NetDlg::kDirectory)->Text(), chosen + "/");
                             EXPECT_TRUE(win::SaveWindowImage(
                                 d, (SnapshotDir() / (rtl ? "net-dlg-rtl.png" : "net-dlg.png")).string()));
                             testing::Click(*d.Item(win::cmd::Ok));
                         }),
                  win::cmd::Ok);
        EXPECT_EQ(dialog.directory, chosen);
        EXPECT_EQ(dialog.userName, "desk1");
    }
    EXPECT_TRUE(script_->AllUsed());
}

// Walks one dialog through its refusals. Browse follows the user name at each change, while OK
// asks only for a directory, so the run ends well with an empty user name.
TEST_F(AdminDialogsTest, NetDlgRefusesAnEmptyDirectoryAndFollowsTheUserName) {
    NetDlg dialog(nullptr);
    // One answer for the one box that the first OK click brings up; the second click must not need
    // another.
    script_->AnswerMessageBox(win::cmd::Ok);
    EXPECT_EQ(RunNet(dialog,
                     [&](NetDlg& d) {
                         win::Window& browse = *d.Item(NetDlg::kBrowse);
                         EXPECT_FALSE(browse.IsEnabled());  // no user name
                         TypeInto(*d.Item(NetDlg::kUserName), "a");
                         EXPECT_TRUE(browse.IsEnabled());
                         TypeInto(*d.Item(NetDlg::kUserName), "");
                         EXPECT_FALSE(browse.IsEnabled());
                         testing::Click(*d.Item(win::cmd::Ok));  // no directory
                         EXPECT_TRUE(d.IsWindow());
                         // Two trailing separators show that just one is taken off:
                         // "/srv/profiles//" becomes "/srv/profiles/".
                         TypeInto(*d.Item(NetDlg::kDirectory), "/srv/profiles//");
                         testing::Click(*d.Item(win::cmd::Ok));
                     }),
              win::cmd::Ok);
    EXPECT_EQ(dialog.directory, "/srv/profiles/");
    EXPECT_EQ(dialog.userName, "");
    // Asserted before the element is read, since indexing an empty list would be undefined.
    ASSERT_EQ(BoxTexts().size(), 1u);
    EXPECT_EQ(BoxTexts()[0], "Enter a directory.");
    // A chooser that ends without a choice changes nothing.
    NetDlg again(nullptr);
    // Browse is disabled without a user name, so one is set before the dialog opens.
    again.userName = "u";
    again.directory = "/kept";
    // An empty optional plays the user who closes the chooser without choosing.
    script_->AnswerFileChooser(std::nullopt);
    EXPECT_EQ(RunNet(again,
                     [&](NetDlg& d) {
                         testing::Click(*d.Item(NetDlg::kBrowse));
                         EXPECT_EQ(d.Item(NetDlg::kDirectory)->Text(), "/kept");
                         testing::Click(*d.Item(win::cmd::Cancel));
                     }),
              win::cmd::Cancel);
}

}  // namespace
}  // namespace vorla::admin::test

namespace vorla::admin::test {
namespace {

// The controls are addressed by number: 6074 takes the text, 6075 decides wholeString and 6077
// decides matchCase. The function returns 1 when confirmed.
TEST_F(AdminDialogsTest, TheFindQuestionOnItsOwnTemplate) {
    namespace win = vorla::win;
    namespace testing = vorla::win::testing;
    script_->OnDialog([](win::Dialog& d) {
        EXPECT_NE(d.Item(6074), nullptr);
        EXPECT_EQ(d.Item(6794), nullptr);  // not the search forms' template
        d.Item(6074)->SetFocus();
        testing::TypeText("control");
        testing::Click(*d.Item(6075));
        testing::PressKey(win::vk::Return);
    });
    // The typed text must come back alone, not joined to the text passed in.
    std::string text = "kept";
    // Neither 0 nor 1, so the checks below prove that both values were really written.
    int matchCase = -1, wholeString = -1;
    ASSERT_EQ(RunFindDialog(text, matchCase, wholeString), 1);
    EXPECT_EQ(text, "control");
    EXPECT_EQ(matchCase, 0);
    EXPECT_EQ(wholeString, 1);

    // A click anywhere on a box sets it, also beside its short caption.
    script_->OnDialog([](win::Dialog& d) {
        d.Item(6074)->SetFocus();
        testing::TypeText("Case");
        const win::Rect box = d.Item(6077)->ClientRect();
        // Three pixels inside the right edge and halfway down, which is far from the square
        // itself.
        testing::ClickAt(*d.Item(6077), win::Point{box.right - 3, box.Height() / 2});
        testing::PressKey(win::vk::Return);
    });
    // wholeString goes in as 1 from the first run and comes back as 0 because 6075 was not
    // clicked: the box does not start from the value passed in.
    ASSERT_EQ(RunFindDialog(text, matchCase, wholeString), 1);
    EXPECT_EQ(matchCase, 1);
    EXPECT_EQ(wholeString, 0);

    script_->OnDialog([](win::Dialog&) { testing::PressKey(win::vk::Escape); });
    std::string unchanged = "kept";
    // Cancelling is reported as 0, and the caller's text must stay as it was.
    EXPECT_EQ(AskFindText(unchanged, matchCase, wholeString), 0);
    EXPECT_EQ(unchanged, "kept");
    EXPECT_TRUE(script_->Unexpected().empty());
}

}  // namespace
}  // namespace vorla::admin::test

#include "platform/win/Frames.h"
#include "vorlaadm/config/MiniFrame.h"

namespace vorla::admin::test {
namespace {

// Always gives three colours, so the number of texts is the one thing that varies between the
// tests' legends.
class Legend : public DifferencesLegend {
  public:
    explicit Legend(std::vector<std::string> texts) : texts_(std::move(texts)) {}
    std::vector<std::string> LegendTexts() const override { return texts_; }
    std::array<vorla::win::Color, 3> LegendColours() const override {
        return {vorla::win::Rgb(255, 0, 0), vorla::win::Rgb(0, 255, 0), vorla::win::Rgb(0, 0, 255)};
    }

  private:
    std::vector<std::string> texts_;
};

TEST_F(AdminDialogsTest, TheDifferencesFrameNeedsThreeLegendTexts) {
    namespace win = vorla::win;
    // Declared before the mini frames, so it is destroyed after them.
    win::FrameWindow owner;
    ASSERT_TRUE(owner.CreateFrame("static", "Differences", win::Rect{0, 0, 700, 400}));
    CMiniFrame two;
    // Two texts for three colours are refused before any window exists, as the next check shows.
    EXPECT_FALSE(two.Create(owner, Legend({"Added", "Removed"}), win::Rect{0, 0, 600, 300}));
    EXPECT_FALSE(two.IsWindow());

    CMiniFrame three;
    // The legend is a temporary that ends with this statement, so the frame has to take over texts
    // and colours during Create; everything read below must no longer depend on it.
    ASSERT_TRUE(three.Create(owner, Legend({"Added", "Removed", "Changed"}), win::Rect{0, 0, 600, 300}));
    ASSERT_EQ(three.Pairs().size(), 3u);
    // Text and colour are matched by position: the third text goes with the third colour.
    EXPECT_EQ(three.Pairs()[2].second, "Changed");
    EXPECT_EQ(three.Pairs()[0].first, win::Rgb(255, 0, 0));
    // The legend goes into the coloured panes, each text in its own colour.
    ASSERT_EQ(three.Bar().paneTexts.size(), 3u);
    EXPECT_EQ(three.Bar().paneTexts[1].text, "Removed");
    EXPECT_EQ(three.Bar().paneTexts[0].color, win::Rgb(255, 0, 0));
    ASSERT_NE(three.View(0), nullptr);
    ASSERT_NE(three.View(1), nullptr);
    EXPECT_TRUE(three.View(1)->IsWindow());
    // Takes the window down while the mini frame objects still exist.
    owner.Destroy();
}

}  // namespace
}  // namespace vorla::admin::test

#include "vorlaadm/config/BrowseDlg.h"

namespace vorla::admin::test {
namespace {

TEST_F(AdminDialogsTest, TheFilesToCompareAreTypedOrChosen) {
    namespace win = vorla::win;
    namespace testing = vorla::win::testing;
    const std::string chosen = (dir_.path() / "server" / "Error.dat").string();
    for (bool rtl : {false, true}) {
        if (rtl)
            UseRightToLeft();
        BrowseDlg dialog(nullptr);
        dialog.source = "Error.dat";
        dialog.target = "/work/Error.dat";
        // Answers are used in the order given: the first goes to the source's button, the
        // cancelled one to the target's.
        script_->AnswerFileChooser(chosen).AnswerFileChooser(std::nullopt);
        script_->OnDialog([&](win::Dialog& d) {
            EXPECT_EQ(d.Item(BrowseDlg::kSource)->Text(), "Error.dat");
            testing::Click(*d.Item(BrowseDlg::kBrowseSource));
            EXPECT_EQ(d.Item(BrowseDlg::kSource)->Text(), chosen);
            testing::Click(*d.Item(BrowseDlg::kBrowseTarget));  // cancelled: the field stays
            EXPECT_EQ(d.Item(BrowseDlg::kTarget)->Text(), "/work/Error.dat");
            d.Item(BrowseDlg::kTarget)->SetFocus();
            // The caret goes to the end first, so the typed ".new" is appended to the path.
            testing::PressKey(win::vk::End);
            testing::TypeText(".new");  // typed, never checked
            EXPECT_TRUE(win::SaveWindowImage(d, (SnapshotDir() / (rtl ? "browse-dlg-rtl.png" : "browse-dlg.png")).string()));
            testing::Click(*d.Item(win::cmd::Ok));
        });
        EXPECT_EQ(dialog.DoModal(), win::cmd::Ok);
        EXPECT_EQ(dialog.source, chosen);
        EXPECT_EQ(dialog.target, "/work/Error.dat.new");
        ASSERT_GE(script_->FileChoosers().size(), 1u);
        // The list grows over both passes; its last entry is the target's chooser of this pass.
        EXPECT_EQ(script_->FileChoosers().back().initialDirectory, BrowseDlg::StartDirectory());
    }
    EXPECT_NE(BrowseDlg::StartDirectory().find("files"), std::string::npos);
    // Without a profile folder the start directory falls back to a fixed relative path.
    SetProfileDirectory("");
    EXPECT_EQ(BrowseDlg::StartDirectory(), "../Files/");
    EXPECT_TRUE(script_->AllUsed());
}

}  // namespace
}  // namespace vorla::admin::test

#include "platform/win/ExtraControls.h"
#include "platform/win/FormsSupport.h"
#include "vorlaadm/config/ChangeOrderDlg.h"

namespace vorla::admin::test {
namespace {

// Stands in for the window that owns the grid. Its public fields are set by the tests before
// DoModal, and the dialog reads them through the interface. The first program has three codes to
// move, the second a single one.
class OrderOwner : public ChangeOrderOwner {
  public:
    int column = 1;
    std::vector<std::vector<std::string>> codes{{"LIB01", "LIB02", "LIB03"}, {"ONLY"}};
    vorla::win::Rect grid{100, 100, 500, 300};
    int offset = 20;
    // Counts the calls, so a test can tell one mark from several.
    int modified = 0;
    int CurrentColumn() const override { return column; }
    std::vector<std::string> ProgramNames() const override { return {"Circulation", "Cataloguing"}; }
    // Columns count from 1: index 1 gives codes[0], index 2 gives codes[1], while 0 and 3 give
    // null. The pointer leads into the owner's own list, which is how OK can write the new order
    // back.
    std::vector<std::string>* ProgramCodes(int index) override {
        return index >= 1 && index <= static_cast<int>(codes.size()) ? &codes[static_cast<std::size_t>(index - 1)]
                                                                      : nullptr;
    }
    vorla::win::Rect GridScreenRect() const override { return grid; }
    int ClickOffset() const override { return offset; }
    void MarkModified() override { ++modified; }
};

TEST_F(AdminDialogsTest, ChangeOrderMovesCodesAndWritesThemBackOnOk) {
    namespace win = vorla::win;
    namespace testing = vorla::win::testing;
    for (bool rtl : {false, true}) {
        if (rtl)
            UseRightToLeft();
        OrderOwner owner;
        script_->OnDialog([&](win::Dialog& d) {
            auto& dialog = dynamic_cast<ChangeOrderDlg&>(d);
            EXPECT_EQ(d.Text(), "Order of the libraries of Circulation");
            // The grid's left edge plus the click offset: 100 + 20 = 120.
            EXPECT_EQ(d.WindowRect().left, 120);
            ASSERT_NE(dialog.Bar(), nullptr);
            // The first code starts out selected, so it cannot go up. Down carries LIB01 past
            // LIB02, and from the middle of the three it can move up again.
            EXPECT_FALSE(dialog.Bar()->IsButtonEnabled(ChangeOrderDlg::kUp));
            EXPECT_TRUE(dialog.Bar()->IsButtonEnabled(ChangeOrderDlg::kDown));
            ASSERT_TRUE(dialog.Bar()->PressButton(ChangeOrderDlg::kDown));
            EXPECT_EQ(dialog.Codes(), (std::vector<std::string>{"LIB02", "LIB01", "LIB03"}));
            // Marked at the move itself, before OK is clicked.
            EXPECT_EQ(owner.modified, 1);
            EXPECT_TRUE(dialog.Bar()->IsButtonEnabled(ChangeOrderDlg::kUp));
            EXPECT_TRUE(win::SaveWindowImage(d, (SnapshotDir() / (rtl ? "change-order-rtl.png" : "change-order.png")).string()));
            testing::Click(*d.Item(win::cmd::Ok));
        });
        ChangeOrderDlg dialog(nullptr);
        dialog.owner = &owner;
        EXPECT_EQ(dialog.DoModal(), win::cmd::Ok);
        EXPECT_EQ(owner.codes[0], (std::vector<std::string>{"LIB02", "LIB01", "LIB03"}));
    }

    // Cancel keeps the owner's list, though a move marked the owner modified; a dialog
    // that would pass the work area's right edge stands on it.
    OrderOwner owner;
    // The grid starts 50 pixels from the right edge, and the offset leaves even less room for the
    // dialog.
    owner.grid = {win::WorkAreaRect().right - 50, 100, win::WorkAreaRect().right, 300};
    script_->OnDialog([&](win::Dialog& d) {
        EXPECT_EQ(d.WindowRect().right, win::WorkAreaRect().right);
        dynamic_cast<ChangeOrderDlg&>(d).Bar()->PressButton(ChangeOrderDlg::kDown);
        testing::Click(*d.Item(win::cmd::Cancel));
    });
    ChangeOrderDlg cancelled(nullptr);
    cancelled.owner = &owner;
    EXPECT_EQ(cancelled.DoModal(), win::cmd::Cancel);
    EXPECT_EQ(owner.codes[0], (std::vector<std::string>{"LIB01", "LIB02", "LIB03"}));
    EXPECT_EQ(owner.modified, 1);

    // One code: both buttons off. A column outside the programs closes at once.
    owner.column = 2;
    script_->OnDialog([&](win::Dialog& d) {
        auto& dialog = dynamic_cast<ChangeOrderDlg&>(d);
        EXPECT_FALSE(dialog.Bar()->IsButtonEnabled(ChangeOrderDlg::kUp));
        EXPECT_FALSE(dialog.Bar()->IsButtonEnabled(ChangeOrderDlg::kDown));
        testing::Click(*d.Item(win::cmd::Ok));
    });
    ChangeOrderDlg single(nullptr);
    single.owner = &owner;
    EXPECT_EQ(single.DoModal(), win::cmd::Ok);
    EXPECT_EQ(owner.codes[1], (std::vector<std::string>{"ONLY"}));
    // The columns on either side of the valid 1 and 2. ProgramCodes returns null for them, and no
    // dialog steps are queued because DoModal must end without any.
    for (int column : {0, 3}) {
        owner.column = column;
        ChangeOrderDlg outside(nullptr);
        outside.owner = &owner;
        EXPECT_EQ(outside.DoModal(), win::cmd::Cancel) << column;
    }
    EXPECT_TRUE(script_->AllUsed());
}

}  // namespace
}  // namespace vorla::admin::test
