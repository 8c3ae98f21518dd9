// The message list, the confirmation and the deletion warning through their runners:
// which buttons show and act, the lines shown (the column format never), Enter and
// Escape, and the images in both reading directions.
#include "PickListFixture.h"
#include "forms/AListBox.h"
#include "forms/ListBoxHeader.h"
#include "picklists/MessageDialogs.h"

namespace picklist_test {
namespace {

using MessageDialogsTest = PickListFixture;

// Element 0 is the column format and the three messages follow it, so a list filled from this
// reply must show kReply[1] to kReply[3] and nothing else.
const std::vector<std::string> kReply{"FORMAT", Line("Patron has overdue items"),
                                      Line("Item is on hold for another patron"), Line("Loan limit reached")};

// The int fields are the flags passed to RunMessageListDlg, the rest what the open dialog must
// show. Visible and enabled are separate expectations because a hidden OK can still be enabled, as
// in the row that starts 0, 1.
struct ListCase {
    int showOk, enableOk, selectable, showCancel, showHelp;
    bool okVisible, okEnabled, cancelVisible, helpVisible;
    int resultOfCommandOne;  // what command 1 gives (0: the dialog stays open)
};

TEST_F(MessageDialogsTest, MessageListButtonsFollowTheFlags) {
    const ListCase cases[] = {
        {1, 1, 0, 1, 1, true, true, true, true, cmd::Ok},
        {1, 0, 0, 1, 1, true, false, true, true, 0},    // greyed OK does nothing
        {0, 0, 0, 1, 1, false, false, true, true, 0},   // information only
        {0, 1, 0, 1, 1, false, true, true, true, 0},    // hidden OK does nothing either
        {1, 1, 0, 0, 0, true, true, false, false, cmd::Ok},
    };
    for (const ListCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.showOk << c.enableOk << c.showCancel << c.showHelp);
        ScopedModalScript script;
        script->OnDialog([&](Dialog& d) {
            EXPECT_EQ(d.Item(cmd::Ok)->IsVisible(), c.okVisible);
            EXPECT_EQ(d.Item(cmd::Ok)->IsEnabled(), c.okEnabled);
            EXPECT_EQ(d.Item(cmd::Cancel)->IsVisible(), c.cancelVisible);
            EXPECT_EQ(d.Item(cmd::Help)->IsVisible(), c.helpVisible);
            // The command goes straight to the dialog, past the button. A greyed or hidden OK is
            // thereby tested in the dialog's own handling, not just as a control that takes no
            // click.
            d.Send(msg::Command, MakeWParam(cmd::Ok, 0), 0);
            PumpWaitingMessages();
            // In these rows the command must be ignored, so the dialog is still running here and
            // Escape has to end it.
            if (c.resultOfCommandOne == 0) {
                EXPECT_FALSE(d.IsEnded());
                t::PressKey(vk::Escape);
            }
        });
        // For the row 1, 0, 0, 1, 1 the command gives nothing and Escape ends the dialog, so the
        // run returns cmd::Cancel; for the first row the command itself gives cmd::Ok.
        const int expected = c.resultOfCommandOne != 0 ? c.resultOfCommandOne : cmd::Cancel;
        EXPECT_EQ(RunMessageListDlg(nullptr, "LoanCheck", kReply, c.showOk, c.enableOk, c.selectable,
                                    c.showCancel, c.showHelp),
                  expected);
        EXPECT_TRUE(script->Unexpected().empty());
    }
}

TEST_F(MessageDialogsTest, MessageListShowsEveryLineButTheFormat) {
    struct Case {
        std::vector<std::string> items;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {kReply, {kReply[1], kReply[2], kReply[3]}},
        {{"FORMAT"}, {}},  // count 1: an empty list
        {{}, {}},          // count 0
    };
    for (const Case& c : cases) {
        ScopedModalScript script;
        std::vector<std::string> shown;
        // Both flags start at the opposite of what is expected below, so a handler that does not
        // run makes the test fail.
        bool headerShown = true;
        bool tabStop = false;
        script->OnDialog([&](Dialog& d) {
            auto& dlg = dynamic_cast<MessageListDlg&>(d);
            for (int i = 0; i < dlg.List().LineCount(); ++i) shown.push_back(dlg.List().LineAt(i));
            headerShown = dlg.List().Header() != nullptr && dlg.List().Header()->IsVisible();
            tabStop = (dlg.List().Style() & style::TabStop) != 0;
            EXPECT_TRUE(d.Item(cmd::Ok)->IsEnabled());  // OK still follows its flag
            // Enter acts on the focused button, so the focus moves to OK first; with the focus on
            // the list the same key cancels.
            d.Item(cmd::Ok)->SetFocus();
            t::PressKey(vk::Return);
        });
        EXPECT_EQ(RunMessageListDlg(nullptr, "LoanCheck", c.items, 1, 1, 1, 1, 1), cmd::Ok);
        EXPECT_EQ(shown, c.shown);
        EXPECT_FALSE(headerShown);
        EXPECT_TRUE(tabStop);  // selectable
    }
    // A null array with a count is an empty list, never a crash.
    ScopedModalScript script;
    script->OnDialog([](Dialog& d) {
        EXPECT_EQ(dynamic_cast<MessageListDlg&>(d).List().LineCount(), 0);
        t::PressKey(vk::Escape);
    });
    // This overload takes a pointer and a count: 5 is the count, and the flags after it hide and
    // grey OK, which leaves Cancel as the answer.
    EXPECT_EQ(RunMessageListDlg(nullptr, "BorrowerCheck", nullptr, 5, 0, 0, 0, 1, 1), cmd::Cancel);
}

TEST_F(MessageDialogsTest, EnterOutsideOkIsTheDefaultCancel) {
    ScopedModalScript script;
    script->OnDialog([](Dialog& d) {
        // OK is shown and enabled in this run, so the cancel can only come from the default button
        // and not from a missing OK.
        dynamic_cast<MessageListDlg&>(d).List().SetFocus();
        t::PressKey(vk::Return);
    });
    EXPECT_EQ(RunMessageListDlg(nullptr, "LoanCheck", kReply, 1, 1, 0, 1, 1), cmd::Cancel);
}

TEST_F(MessageDialogsTest, ConfirmationAcceptsOnlyThroughItsEnabledButton) {
    for (int enable : {1, 0}) {
        ScopedModalScript script;
        script->OnDialog([&](Dialog& d) {
            EXPECT_EQ(d.Item(kConfirmAccept)->IsEnabled(), enable != 0);
            // With enable 1 this command is ignored and the next one accepts, giving 1. With
            // enable 0 both are ignored, the dialog stays open, and Escape gives 2.
            d.Send(msg::Command, MakeWParam(cmd::Ok, 0), 0);  // there is no command 1
            d.Send(msg::Command, MakeWParam(kConfirmAccept, 0), 0);
            PumpWaitingMessages();
            if (!d.IsEnded()) {
                t::PressKey(vk::Escape);
            }
        });
        EXPECT_EQ(RunMessageConfirmDlg(nullptr, "ConfirmDelete", enable), enable != 0 ? 1 : 2);
    }
}

TEST_F(MessageDialogsTest, DeleteWarningAnswers) {
    struct Case {
        int allowAll;
        int press;  // a button id, or 0 for Escape
        int expected;
    };
    const Case cases[] = {
        {1, kDeleteStop, kDeleteAnswerStop},
        {1, kDeleteSkip, kDeleteAnswerSkip},
        {1, kDeleteOverride, kDeleteAnswerOverride},
        {1, kDeleteOverrideAll, kDeleteAnswerOverrideAll},
        {0, kDeleteOverrideAll, kDeleteAnswerSkip},  // greyed: nothing, then closed
        {0, 0, kDeleteAnswerSkip},                  // closing is skip
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.press);
        ScopedModalScript script;
        script->OnDialog([&](Dialog& d) {
            EXPECT_EQ(d.ItemText(kDeleteErrorText), "Item 123 has holds");
            EXPECT_EQ(d.Item(kDeleteOverrideAll)->IsEnabled(), c.allowAll != 0);
            if (c.press != 0) {
                d.Send(msg::Command, MakeWParam(c.press, 0), 0);
                PumpWaitingMessages();
            }
            // The row with press 0 and the greyed override-all row arrive here with the dialog
            // still open. The close message then has to answer like the skip button.
            if (!d.IsEnded()) {
                d.Send(msg::Close, 0, 0);
            }
        });
        EXPECT_EQ(RunDeleteErrorDlg(nullptr, "Item 123 has holds", c.allowAll), c.expected);
    }
}

class MessageSnapshots : public MessageDialogsTest {
  protected:
    // The three handlers are queued in the order in which the dialogs run further down: list,
    // confirmation, deletion warning. Changing one order without the other would store an image
    // under the wrong name.
    void ShootAll(const std::string& suffix) {
        ScopedModalScript script;
        script->OnDialog([&](Dialog& d) {
            Shoot(d, "MessageListDlg" + suffix);
            t::PressKey(vk::Escape);
        });
        script->OnDialog([&](Dialog& d) {
            d.SetItemText(kConfirmText, "Delete the patron's record?");
            Shoot(d, "MessageConfirmDlg" + suffix);
            t::PressKey(vk::Escape);
        });
        script->OnDialog([&](Dialog& d) {
            Shoot(d, "DeleteError" + suffix);
            t::PressKey(vk::Escape);
        });
        // OK is shown but greyed and the lines are selectable, so the image holds a disabled
        // button next to enabled ones.
        RunMessageListDlg(nullptr, "LoanCheck", kReply, 1, 0, 1, 1, 1);
        RunMessageConfirmDlg(nullptr, "ConfirmDelete", 1);
        RunDeleteErrorDlg(nullptr, "The item has 2 hold requests.", 0);
        // The results of the three runs are not looked at, so this is the check that each dialog
        // did open and was shot.
        EXPECT_TRUE(script->AllUsed());
    }
};

TEST_F(MessageSnapshots, LeftToRight) {
    ShootAll("");
}

TEST_F(MessageSnapshots, RightToLeft) {
    // The direction is switched before a dialog is created, and the suffix keeps these images
    // apart from the left-to-right ones.
    RightToLeft();
    ShootAll("_rtl");
}

}  // namespace
}  // namespace picklist_test
