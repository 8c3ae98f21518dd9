// The action dialogs headless: what each starts with, what OK gives back, the
// settings they remember, and the locate previews against the stand-in server.
#include "norrel/partners/ActionDialogs.h"
#include "norrel/partners/CheckMessages.h"

#include <gtest/gtest.h>

#include "PartnerFixture.h"
#include "core/ClientSettings.h"
#include "forms/AListBox.h"
#include "norrel/partners/requests/RequestOperations.h"
#include "platform/win/Controls.h"
#include "tools/wire/ListLines.h"

namespace vorla::norrel::test {
namespace {

using vorla::test::Entries;

// Each test queues a handler through script_->OnDialog before it calls DoModal. The handler runs
// while the dialog is open and has to end with Press, because DoModal returns only once the dialog
// is closed. Child windows are therefore read inside the handler and copied to locals, which are
// compared afterwards.
class ActionDialogsTest : public PartnerFixture {
  protected:
    // The cast is to a reference, so an id that belongs to another kind of control throws
    // std::bad_cast and fails the test instead of reading as unticked. The id must exist in the
    // dialog, since the child pointer is dereferenced unchecked.
    static int CheckOf(win::Dialog& d, int id) { return dynamic_cast<win::Button&>(*d.Child(id)).GetCheck(); }
};

// Runs one dialog per row and compares three results of OK: the flag handed back, the note and the
// stored setting. The kind picks the section and key of the setting, while kind and protocol
// together decide whether the box can be clicked.
TEST_F(ActionDialogsTest, AddNoteRemembersTheLetterChoiceByKindAndProtocol) {
    struct Case {
        int kind;
        const char* protocol;
        const char* stored;  // the setting before; null: none
        bool enabled;
        bool tick;  // the user's click, where the box is enabled
        const char* flag;
    };
    // The ISO row shows that a disabled box still hands back the stored "Y". The SLNP row starts
    // at "N" and ends at "Y" through the click. The DANZG row stores a small "y", which counts as
    // ticked and comes back as a capital "Y" without a click.
    const std::vector<Case> cases{
        {AddNoteDlg::kBorrowerReturn, "ISO", "Y", false, false, "Y"},
        {AddNoteDlg::kBorrowerReturn, "OCLC", nullptr, false, false, "N"},
        {AddNoteDlg::kBorrowerReturn, "SLNP", "N", true, true, "Y"},
        {AddNoteDlg::kLenderCheckIn, "DANZG", "y", true, false, "Y"},
    };
    for (const Case& c : cases) {
        const char* section = c.kind == AddNoteDlg::kBorrowerReturn ? "BorrowingBar" : "LendingBar";
        const char* key = c.kind == AddNoteDlg::kBorrowerReturn ? "SendLetterRet" : "SendLetterCheckIn";
        // Written in every round because the borrower rows share one section and key. Without it
        // the "Y" of the ISO row would still be stored when the OCLC row opens and expects "N".
        WriteProgramGuiSysSetting(section, key, c.stored != nullptr ? c.stored : "N");
        std::string note = "before", flag;
        bool enabled = false;
        std::string title;
        script_->OnDialog([&](win::Dialog& d) {
            EXPECT_TRUE(d.Child(AddNoteDlg::kNote)->HasFocus());  // the note is typed at once
            enabled = d.Child(AddNoteDlg::kSendLetter)->IsEnabled();
            title = d.Text();
            if (c.tick)
                dynamic_cast<win::Button&>(*d.Child(AddNoteDlg::kSendLetter)).SetCheck(1);
            // 320 characters are put in so that the size of 300 checked below proves the cut; a
            // shorter note would pass even without a limit.
            d.Child(AddNoteDlg::kNote)->SetText(std::string(320, 'n'));
            Press(d, win::cmd::Ok);
        });
        // note and flag are bound to the dialog, which writes them when OK is pressed, so both
        // locals must outlive DoModal.
        AddNoteDlg dialog(nullptr, note, c.protocol, flag, c.kind);
        EXPECT_EQ(dialog.DoModal(), win::cmd::Ok);
        EXPECT_EQ(enabled, c.enabled) << c.protocol;
        EXPECT_EQ(flag, c.flag) << c.protocol;
        EXPECT_EQ(note.size(), 300u);
        EXPECT_EQ(title, c.kind == AddNoteDlg::kBorrowerReturn ? "Return to the Lender" : "Check In");
        std::string saved;
        ReadProgramGuiSysSetting(section, key, "", saved, 4, 0, 0);
        EXPECT_EQ(saved, c.flag);
    }
}

// The box is ticked before Cancel, so there is a change to lose. flag starts as "?", which neither
// state of the box produces, and any write to it would show.
TEST_F(ActionDialogsTest, CancelLeavesTheBuffersAndTheSetting) {
    WriteProgramGuiSysSetting("BorrowingBar", "SendLetterRet", "N");
    std::string note = "kept", flag = "?";
    script_->OnDialog([&](win::Dialog& d) {
        dynamic_cast<win::Button&>(*d.Child(AddNoteDlg::kSendLetter)).SetCheck(1);
        Press(d, win::cmd::Cancel);
    });
    AddNoteDlg dialog(nullptr, note, "SLNP", flag, AddNoteDlg::kBorrowerReturn);
    EXPECT_EQ(dialog.DoModal(), win::cmd::Cancel);
    EXPECT_EQ(note, "kept");
    EXPECT_EQ(flag, "?");
    std::string saved;
    ReadProgramGuiSysSetting("BorrowingBar", "SendLetterRet", "", saved, 4, 0, 0);
    EXPECT_EQ(saved, "N");
}

// The code is both input and output: it picks the button ticked at the start, and OK replaces it
// with the code of the ticked button. An unknown code is therefore not kept: "X" opens the
// shipment dialog on electronic and comes back as "E". An empty code gives "E" there but "C" in
// the material dialog.
TEST_F(ActionDialogsTest, TypeDialogsStartFromTheGivenCode) {
    struct Case {
        const char* given;
        int checked;
        const char* back;
    };
    for (const Case& c :
         {Case{"L", ShipTypeDlg::kReturnable, "L"}, Case{"C", ShipTypeDlg::kNonReturnable, "C"},
          Case{"E", ShipTypeDlg::kElectronic, "E"}, Case{"X", ShipTypeDlg::kElectronic, "E"},
          Case{"", ShipTypeDlg::kElectronic, "E"}}) {
        std::string type = c.given;
        // Zero stands for no ticked button, so a dialog that opens without a choice fails the
        // comparison instead of matching by chance.
        int checked = 0;
        script_->OnDialog([&](win::Dialog& d) {
            for (int id : {ShipTypeDlg::kReturnable, ShipTypeDlg::kNonReturnable, ShipTypeDlg::kElectronic})
                if (CheckOf(d, id) == 1)
                    checked = id;
            Press(d, win::cmd::Ok);
        });
        ShipTypeDlg dialog(nullptr, type);
        dialog.DoModal();
        EXPECT_EQ(checked, c.checked) << c.given;
        EXPECT_EQ(type, c.back) << c.given;
    }
    for (const Case& c :
         {Case{"L", MaterialTypeDlg::kReturnable, "L"}, Case{"C", MaterialTypeDlg::kNonReturnable, "C"},
          Case{"", MaterialTypeDlg::kNonReturnable, "C"}}) {
        std::string type = c.given;
        int checked = 0;
        script_->OnDialog([&](win::Dialog& d) {
            // Looks at one button only: whatever is not a ticked returnable button is counted as
            // non-returnable.
            checked = CheckOf(d, MaterialTypeDlg::kReturnable) == 1 ? MaterialTypeDlg::kReturnable
                                                                    : MaterialTypeDlg::kNonReturnable;
            Press(d, win::cmd::Ok);
        });
        MaterialTypeDlg dialog(nullptr, type);
        dialog.DoModal();
        EXPECT_EQ(checked, c.checked) << c.given;
        EXPECT_EQ(type, c.back) << c.given;
    }
}

// The dialog opens on borrow whatever the buffer holds, here "none". That text is neither of the
// two results, so the last row proves that Cancel leaves the buffer alone even after lend was
// chosen.
TEST_F(ActionDialogsTest, RequestTypeBorrowLendAndCancel) {
    struct Case {
        int choose;  // 0: as it opens
        int press;
        const char* side;
    };
    for (const Case& c : {Case{0, win::cmd::Ok, "BOR"}, Case{RequestTypeDlg::kLend, win::cmd::Ok, "LEND"},
                          Case{RequestTypeDlg::kLend, win::cmd::Cancel, "none"}}) {
        std::string side = "none";
        script_->OnDialog([&](win::Dialog& d) {
            EXPECT_EQ(CheckOf(d, RequestTypeDlg::kBorrow), 1);
            if (c.choose != 0) {
                // Both buttons are set by hand, so that exactly one is ticked when OK reads them.
                dynamic_cast<win::Button&>(*d.Child(RequestTypeDlg::kBorrow)).SetCheck(0);
                dynamic_cast<win::Button&>(*d.Child(c.choose)).SetCheck(1);
            }
            Press(d, c.press);
        });
        RequestTypeDlg dialog(nullptr, side);
        EXPECT_EQ(dialog.DoModal(), c.press);
        EXPECT_EQ(side, c.side);
    }
}

// Stays inside one open dialog and tries several texts. If any of the early presses of OK were
// accepted, the dialog would close before "7" is entered and line would not end as 7.
TEST_F(ActionDialogsTest, RearrangeOkOnlyWithALineOtherThanZero) {
    long line = -1;
    script_->OnDialog([&](win::Dialog& d) {
        EXPECT_EQ(d.Child(RearrangeDlg::kCurrent)->Text(), "3");
        EXPECT_TRUE(d.Child(RearrangeDlg::kNewLine)->HasFocus());
        auto& dlg = dynamic_cast<RearrangeDlg&>(d);
        EXPECT_FALSE(d.Child(win::cmd::Ok)->IsEnabled());
        // "0" and "000" are both the number zero and "abc" holds no number, so the rule is tested
        // on the value and not on the field merely being filled.
        for (const char* text : {"0", "000", "abc"}) {
            d.Child(RearrangeDlg::kNewLine)->SetText(text);
            // UpdateOk is called directly after each SetText, so the test does not depend on the
            // edit field sending a change notification.
            dlg.UpdateOk();
            EXPECT_FALSE(d.Child(win::cmd::Ok)->IsEnabled()) << text;
            Press(d, win::cmd::Ok);  // does nothing while disabled
        }
        d.Child(RearrangeDlg::kNewLine)->SetText("7");
        dlg.UpdateOk();
        EXPECT_TRUE(d.Child(win::cmd::Ok)->IsEnabled());
        Press(d, win::cmd::Ok);
    });
    RearrangeDlg dialog(nullptr, 3, line);
    EXPECT_EQ(dialog.DoModal(), win::cmd::Ok);
    EXPECT_EQ(line, 7);
}

TEST_F(ActionDialogsTest, LocatePreviewFetchesAndShowsTheLines) {
    // The reply has to be registered before the dialog runs, since the dialog fetches its lines
    // itself.
    Reply<C0870Record>("LOCATE-P", [](C0870Record& r) {
        // The count includes the heading line. Three entries therefore become the two list lines
        // expected below, and selection 0 is "LIB A", not the heading.
        r.itemCount = 3;
        r.data = Entries({wire::ComposeListLine({{30, "Library"}, {70, "Location"}}, ""),
                          wire::ComposeListLine({{30, "LIB A"}, {70, "Main stacks"}}, "000000012"),
                          wire::ComposeListLine({{30, "LIB B"}, {70, "Reading room"}}, "000000012")});
    });
    int lines = -1, selected = -1;
    script_->OnDialog([&](win::Dialog& d) {
        auto& list = dynamic_cast<AListBox&>(*d.Child(LocatePreviewDlg::kList));
        lines = list.LineCount();
        selected = list.GetCurSel();
        Snapshot(d, "LocatePreview");
        Press(d, win::cmd::Ok);
    });
    LocatePreviewDlg dialog(nullptr, "LIB01", 12, "BOR");
    EXPECT_EQ(dialog.DoModal(), win::cmd::Ok);
    EXPECT_EQ(lines, 2);
    EXPECT_EQ(selected, 0);
    const auto sent = Sent<C0870Record>(0);
    EXPECT_EQ(sent->header.subFunction, "LOCATE-P");
    EXPECT_EQ(sent->requestNumber, 12);
    EXPECT_EQ(sent->kind, "BOR");
}

// No dialog handler is queued here, only the answer to one message box: after the error the dialog
// ends by itself with Cancel, with no button pressed.
TEST_F(ActionDialogsTest, LocatePreviewFailureShowsTheErrorAndCancels) {
    Status("C0870", "LOCATE-P", 13, "Nothing to locate");
    script_->AnswerMessageBox(win::cmd::Ok);
    LocatePreviewDlg dialog(nullptr, "LIB01", 12, "LEND");
    EXPECT_EQ(dialog.DoModal(), win::cmd::Cancel);
    ASSERT_EQ(script_->MessageBoxes().size(), 1u);
}

TEST_F(ActionDialogsTest, MultiLocateChoosesOnlyALineOfItsRequest) {
    Reply<C0870Record>("LOCATE", [](C0870Record& r) {
        // The trailer begins with two numbers of nine digits, the request and the location.
        // "000000012000000005" is request 12 with location 5, and the other line is request 99
        // with location 7. The count of 3 again includes the heading.
        r.itemCount = 3;
        // A line with no columns of its own: the trailer is what the dialog reads.
        r.data = Entries({"0000",
                          "0000"
                          "000000012000000005 LIB A",
                          "0000"
                          "000000099000000007 LIB B"});
    });
    requests::RequestResult result;
    // Locate runs first because the dialog is not handed any lines: they are in the reply held by
    // the shared C0870Request instance.
    C0870Request::Instance().Locate(result, "LIB01", 12, "LEND");
    struct Case {
        int line;
        int expected;
        long location;
    };
    for (const Case& c : {Case{0, win::cmd::Ok, 5}, Case{1, win::cmd::Cancel, 7}}) {
        long location = 0;
        script_->OnDialog([&](win::Dialog& d) {
            dynamic_cast<AListBox&>(*d.Child(MultiLocatePreviewDlg::kList)).SetCurSel(c.line);
            Press(d, win::cmd::Ok);
        });
        MultiLocatePreviewDlg dialog(nullptr, "LIB01", 12, location);
        EXPECT_EQ(dialog.DoModal(), c.expected) << c.line;
        EXPECT_EQ(location, c.location) << c.line;
    }
}

// The check messages of a shipment: accepted only when every one may be overridden.
TEST_F(ActionDialogsTest, CheckMessagesOkOnlyWhenAllMayBeOverridden) {
    // Builds one entry as the server packs it: four digits of length, four of message number, the
    // override flag, the kind and then the text. The length counts its own ten leading characters,
    // so "On hold here" with 12 characters gives "00220001YW" before the text. A wrong length
    // would shift the start of the next entry.
    auto entry = [](int number, char flag, char kind, const std::string& text) {
        char head[16];
        std::snprintf(head, sizeof head, "%04d%04d%c%c", static_cast<int>(text.size() + 10), number, flag,
                      kind);
        return head + text;
    };
    struct Case {
        std::string results;
        long count;
        bool ok;
    };
    // The two rows differ in the second entry: a single "N" among the flags is enough to disable
    // OK for the whole shipment.
    for (const Case& c : {Case{entry(1, 'Y', 'W', "On hold here") + entry(2, 'Y', 'I', "Renewed"), 2, true},
                          Case{entry(1, 'Y', 'W', "On hold here") + entry(2, 'N', 'S', "Lost"), 2, false}}) {
        Reply<C0870Record>("SHIP", [&](C0870Record& r) {
            r.header.returnStatus = 20;
            r.itemResultCount = c.count;
            r.itemResults = c.results;
        });
        requests::RequestResult result;
        auto& ship = C0870Request::Instance();
        // The messages are read from the reply that this call leaves in the shared instance, so
        // Ship must come before ItemResults, CheckMessageLines and ShowCheckMessages.
        ship.Ship(result, "LIB01", 5, {});
        ASSERT_EQ(ship.ItemResults().size(), 2u);
        // The list has one line more than there are entries: two messages give three lines.
        EXPECT_EQ(CheckMessageLines(ship).size(), 3u);
        // Starts as the opposite of the expected value, so the last check also fails if the
        // handler never ran.
        bool enabled = !c.ok;
        script_->OnDialog([&](win::Dialog& d) {
            enabled = d.Child(win::cmd::Ok)->IsEnabled();
            if (c.ok)
                Snapshot(d, "NorrelPelvoCheck");
            // Cancel is pressed where OK is disabled, because a press on a disabled OK does
            // nothing and the dialog would stay open.
            Press(d, enabled ? win::cmd::Ok : win::cmd::Cancel);
        });
        EXPECT_EQ(ShowCheckMessages(nullptr, ship), c.ok ? 1 : 2);
        EXPECT_EQ(enabled, c.ok);
    }
}

// Draws four dialogs in both reading directions. Left to right has to come first, since nothing in
// the loop switches the direction back.
TEST_F(ActionDialogsTest, Snapshots) {
    for (bool rtl : {false, true}) {
        if (rtl)
            UseRightToLeft();
        std::string note, flag, type = "L", side;
        long line = 0;
        // One handler is queued directly before each dialog, so that a snapshot name is matched
        // with the dialog it belongs to. Cancel closes them without writing a buffer or a setting.
        script_->OnDialog([&](win::Dialog& d) {
            Snapshot(d, "AddNoteDlg");
            Press(d, win::cmd::Cancel);
        });
        AddNoteDlg(nullptr, note, "SLNP", flag, AddNoteDlg::kLenderCheckIn).DoModal();
        script_->OnDialog([&](win::Dialog& d) {
            Snapshot(d, "ShipTypeDlg");
            Press(d, win::cmd::Cancel);
        });
        ShipTypeDlg(nullptr, type).DoModal();
        script_->OnDialog([&](win::Dialog& d) {
            Snapshot(d, "RearrangeDlg");
            Press(d, win::cmd::Cancel);
        });
        RearrangeDlg(nullptr, 4, line).DoModal();
        script_->OnDialog([&](win::Dialog& d) {
            Snapshot(d, "RequestTypeDlg");
            Press(d, win::cmd::Cancel);
        });
        RequestTypeDlg(nullptr, side).DoModal();
    }
    // Catches windows that opened without a handler or answer waiting for them, which the
    // snapshots alone would not show.
    EXPECT_TRUE(script_->Unexpected().empty());
}

}  // namespace
}  // namespace vorla::norrel::test
