// The expand edits and their code-list button against the stand-in server: the drop-down
// template by table kind, its place inside the work area, preselection, choosing by
// double click and Enter, the notices in order, notify mode and FetchEntry.
#include "ExpandFixture.h"
#include "forms/AExpandEdit.h"
#include "forms/ExpandList.h"
#include "platform/win/FormsSupport.h"
#include "platform/win/Keys.h"
#include "platform/win/ScriptedRunner.h"
#include "platform/win/TestInput.h"

namespace t = vorla::win::testing;

namespace {

// A table entry: one display column with the text, then the code.
std::string Entry(const std::string& shown, const std::string& code) {
    // The four-digit length counts itself, the nine characters "100L01C01" and the text, hence 13
    // plus the text. "Stacks" with "STK" gives 13 + 6 = 19 and the entry
    // "001L0019100L01C01StacksSTK"; the code lies outside the counted length.
    char head[32];
    std::snprintf(head, sizeof head, "001L%04d100L01C01", static_cast<int>(13 + shown.size()));
    return head + shown + code;
}

class ExpandEditTest : public ExpandFixture {
  protected:
    void SetUp() override {
        ExpandFixture::SetUp();
        tables_["LOCATION"] = {{Entry("Heading", ""), Entry("Stacks", "STK"), Entry("Reading room", "D 1"),
                                Entry("Closed", "CLS")},
                               "S"};
        Open();
        dlg_->notices.clear();
    }
    AExpandEdit& Edit(int id = kExpandEdit) {
        auto* e = dynamic_cast<AExpandEdit*>(dlg_->Child(id));
        EXPECT_NE(e, nullptr);
        return *e;
    }
    // A closed drop-down makes DropDown() null, so tests ask the button again after a choice and
    // do not go on using the returned pointer.
    ExpandListDropDown* OpenList(int id = kExpandEdit) {
        AExpandEdit& e = Edit(id);
        EXPECT_TRUE(e.ListButton()->OpenList());
        return e.ListButton()->DropDown();
    }
    // The click lands a few pixels inside the line's rectangle. Waiting messages are pumped
    // afterwards so that the choice and the closing are finished before the caller checks
    // anything.
    void DoubleClickLine(ExpandListDropDown& d, int line) {
        Rect r = d.List().GetItemRect(line);
        t::DoubleClickAt(d.List(), Point{r.left + 5, r.top + 3});
        PumpWaitingMessages();
    }
    ScopedModalScript script_;
};

TEST(ExpandListEntryCodeTest, CodesAfterTheColumnsAndBrokenRunsStopTheWalk) {
    struct Case {
        const char* entry;
        bool ok;
        const char* code;
    };
    // Each column length includes its own four digits. In "002L0005a0006bbX Y" the first run is
    // "0005a", the second "0006bb", and what remains, "X Y", is the code. An entry that ends right
    // after its columns is valid and has an empty code.
    const Case cases[] = {
        {"001L0006abCODE", true, "CODE"},
        {"002L0005a0006bbX Y", true, "X Y"},
        {"001L0006ab", true, ""},
        {"001L00x6abCODE", false, ""},  // a length that is not a number
        {"001L0003abCODE", false, ""},  // below its own four digits
        {"001L0099abCODE", false, ""},  // past the entry
        {"0x1L0006abCODE", false, ""},  // a count that is not a number
        {"00", false, ""},
    };
    for (const Case& c : cases) {
        // The old value shows that a broken entry also empties the code and does not leave the
        // caller's text in place.
        std::string code = "old";
        EXPECT_EQ(ExpandListEntryCode(c.entry, code), c.ok) << c.entry;
        EXPECT_EQ(code, c.code) << c.entry;
    }
}

// The kind that comes with the table decides, not the template number 1010 the dialog gave this
// edit. An unknown kind such as "X" ends at 1024.
TEST_F(ExpandEditTest, TheTableKindChoosesTheTemplate) {
    struct Case {
        const char* kind;
        int templateId;
        int widthUnits;
    };
    for (const Case& c :
         {Case{"X", 1024, 110}, Case{"S", 1010, 150}, Case{"M", 1011, 190}, Case{"L", 1012, 230}}) {
        // Each opening uses the table's present kind, so the change takes effect with the next
        // OpenList. The list is cancelled at the end of every round so that the next one starts
        // closed.
        tables_["LOCATION"].kind = c.kind;
        ExpandListDropDown* d = OpenList();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(Edit().ListButton()->TemplateId(), c.templateId);
        EXPECT_EQ(d->WindowRect().Width(), DialogUnitsToPixelsX(c.widthUnits)) << c.kind;
        d->Send(msg::Command, MakeWParam(cmd::Cancel, 0), 0);
        PumpWaitingMessages();
    }
}

TEST_F(ExpandEditTest, ADoubleClickChoosesAndTheNoticesFollowInOrder) {
    ExpandListDropDown* d = OpenList();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->List().LineCount(), 3);
    DoubleClickLine(*d, 2);
    EXPECT_EQ(Edit().GetTextAnsi(), "CLS");
    EXPECT_EQ(Edit().ListButton()->DropDown(), nullptr);
    const std::string id = std::to_string(kExpandEdit);
    EXPECT_EQ(dlg_->notices,
              (std::vector<std::string>{"768:" + id + ":CLS", "1344:" + id, "1135:" + id + ":focused"}));
}

TEST_F(ExpandEditTest, TheEditsCodePreselectsItsLineWithBlanksCollapsed) {
    Edit().SetTextAnsi("D  1");
    ExpandListDropDown* d = OpenList();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->List().GetCurSel(), 1);
    t::PressKey(vk::Return);
    PumpWaitingMessages();
    EXPECT_EQ(Edit().GetTextAnsi(), "D 1");
}

TEST_F(ExpandEditTest, LeavingTheDropDownOrOkWithoutALineKeepsTheText) {
    Edit().SetTextAnsi("ZZZ");
    // Setting the text can record a change of its own. After this line both ways of leaving must
    // stay silent, which the last check covers for the whole test.
    dlg_->notices.clear();
    ExpandListDropDown* d = OpenList();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->List().GetCurSel(), -1);
    t::PressKey(vk::Return);
    PumpWaitingMessages();
    EXPECT_EQ(Edit().GetTextAnsi(), "ZZZ");
    EXPECT_TRUE(Edit().HasFocus());

    d = OpenList();
    ASSERT_NE(d, nullptr);
    // Moving the focus to another control closes the drop-down without a choice.
    dlg_->Child(kOtherEdit)->SetFocus();
    PumpWaitingMessages();
    EXPECT_EQ(Edit().ListButton()->DropDown(), nullptr);
    EXPECT_EQ(Edit().GetTextAnsi(), "ZZZ");
    EXPECT_TRUE(dlg_->notices.empty());
}

// The dialog gets the chosen "STK" first, together with the button's and the edit's ids. The usual
// three notices still follow, but the text part of the 768 notice is empty because the edit was
// not written to.
TEST_F(ExpandEditTest, NotifyModeHandsTheChoiceToTheDialogAndLeavesTheText) {
    ExpandListDropDown* d = OpenList(kNotifyEdit);
    ASSERT_NE(d, nullptr);
    DoubleClickLine(*d, 0);
    EXPECT_EQ(Edit(kNotifyEdit).GetTextAnsi(), "");
    const std::string id = std::to_string(kNotifyEdit);
    EXPECT_EQ(dlg_->notices,
              (std::vector<std::string>{"1357:" + std::to_string(kExpandButtonId) + ":" + id + ":STK",
                                        "768:" + id + ":", "1344:" + id, "1135:" + id + ":focused"}));
}

// Read-only reaches the key through the button: it disables the button, and F4 opens nothing until
// the button is enabled again.
TEST_F(ExpandEditTest, F4OpensOnlyWhileTheButtonIsEnabled) {
    Edit().SetFocus();
    Edit().SetReadOnly(true);
    EXPECT_FALSE(Edit().ListButton()->IsEnabled());
    t::PressKey(vk::F4);
    EXPECT_EQ(Edit().ListButton()->DropDown(), nullptr);
    Edit().SetReadOnly(false);
    EXPECT_TRUE(Edit().ListButton()->IsEnabled());
    Edit().SetFocus();
    t::PressKey(vk::F4);
    EXPECT_NE(Edit().ListButton()->DropDown(), nullptr);
}

TEST_F(ExpandEditTest, TheDropDownStaysInsideTheWorkAreaOnTheEditsSide) {
    const Rect work = WorkAreaRect();
    ExpandListDropDown* d = OpenList();
    ASSERT_NE(d, nullptr);
    const Rect b = Edit().ListButton()->WindowRect();
    // The button's rectangle is relative to the dialog while the drop-down's is in screen
    // coordinates, so the corner is converted before the two are compared.
    const Point bs = dlg_->ClientToScreen({b.left, b.top});
    Rect w = d->WindowRect();
    EXPECT_TRUE(w.left == bs.x + b.Width() || w.right == work.right);
    EXPECT_LE(w.right, work.right);
    EXPECT_LE(w.bottom, work.bottom);
    // Near the right edge of the screen it ends at the work area's edge.
    dlg_->Move(Rect{work.right - 200, work.bottom - 60, work.right - 200 + dlg_->WindowRect().Width(),
                    work.bottom - 60 + dlg_->WindowRect().Height()});
    d = OpenList();
    ASSERT_NE(d, nullptr);
    w = d->WindowRect();
    EXPECT_EQ(w.right, work.right);
    EXPECT_EQ(w.bottom, work.bottom);
}

// The language is switched while no dialog is open, so the new one is laid out right to left from
// the start.
TEST_F(ExpandEditTest, RightToLeftTheButtonStandsLeftAndTheListOpensLeftOfIt) {
    dlg_->Destroy();
    languages_->SelectLanguage(1);
    Open();
    AExpandEdit& e = Edit();
    EXPECT_EQ(e.ListButton()->WindowRect().right, e.WindowRect().left);
    ExpandListDropDown* d = OpenList();
    ASSERT_NE(d, nullptr);
    const Rect b = e.ListButton()->WindowRect();
    const Point bs = dlg_->ClientToScreen({b.left, b.top});
    EXPECT_EQ(d->WindowRect().right, bs.x);
}

// Mirrored, the edit and its list button take the mirror image of the place they take
// left to right: the button at the edit's left end, nothing of it beside the edit (where
// the control next to the edit stands).
TEST_F(ExpandEditTest, MirroredTheListButtonStaysInTheEditsPlace) {
    // The first round stores the place of edit and button together, and the second compares
    // against it. In a dialog 400 wide, a place from 100 to 180 must become 220 to 300: 400 - 180
    // and 400 - 100.
    Rect ltr;
    for (bool rtl : {false, true}) {
        if (rtl) {
            dlg_->Destroy();
            languages_->SelectLanguage(1);
            Open();
        }
        AExpandEdit& e = Edit();
        ASSERT_NE(e.ListButton(), nullptr);
        const Rect er = e.WindowRect();
        const Rect br = e.ListButton()->WindowRect();
        const int width = dlg_->ClientRect().Width();
        if (!rtl) {
            EXPECT_EQ(br.left, er.right);
            ltr = Rect{er.left, er.top, br.right, er.bottom};
        } else {
            EXPECT_EQ(br.left, width - ltr.right) << "the button's left edge";
            EXPECT_EQ(br.right, er.left) << "the button beside the edit's left end";
            EXPECT_EQ(er.right, width - ltr.left) << "the edit's right edge";
        }
        EXPECT_EQ(er.Width() + br.Width(), ltr.Width()) << (rtl ? "rtl" : "ltr");
    }
}

// The index leaves out the heading, so 1 means "Reading room" with code "D 1", and 3 is past the
// last line, 2. A missing line, or a table with only its heading, keeps the text.
TEST_F(ExpandEditTest, FetchEntryTakesTheCodeOrLeavesTheText) {
    Edit().SetTextAnsi("KEEP");
    Edit().FetchEntry(1, true);
    EXPECT_EQ(Edit().GetTextAnsi(), "D 1");
    // The first ten characters are "1135:2205:", so the focus part that follows is left open.
    EXPECT_EQ(dlg_->notices.back().substr(0, 10), "1135:" + std::to_string(kExpandEdit) + ":");
    Edit().FetchEntry(3, false);  // beyond the table
    EXPECT_EQ(Edit().GetTextAnsi(), "D 1");
    tables_["LOCATION"].entries = {Entry("Heading", "")};
    Edit().FetchEntry(0, false);
    EXPECT_EQ(Edit().GetTextAnsi(), "D 1");
    // Here the line exists but its length 0099 runs past the entry. The code comes out empty and
    // is still taken, so the edit is cleared, unlike with a missing line.
    tables_["LOCATION"].entries = {Entry("Heading", ""), "001L0099abCODE"};
    Edit().FetchEntry(0, false);
    EXPECT_EQ(Edit().GetTextAnsi(), "");
}

// The answer has to be scripted before OpenList, because the message box comes up during that
// call. OpenList is called directly since the helper expects it to succeed.
TEST_F(ExpandEditTest, AFailedTableIsShownAndNothingOpens) {
    fail_ = true;
    script_->AnswerMessageBox(cmd::Ok);
    EXPECT_FALSE(Edit().ListButton()->OpenList());
    EXPECT_EQ(Edit().ListButton()->DropDown(), nullptr);
    EXPECT_EQ(script_->MessageBoxes().size(), 1u);
}

}  // namespace
