// The hold shelf lists in the frame, headless, through the real router to the stand-in
// server: the letter list's settings and automatic letter, the waiting slip, deletion in
// both lists, and the barcode loop that opens them.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "PelvoFrameFixture.h"
#include "circulation/HoldRecords.h"
#include "forms/AListBox.h"
#include "forms/PromptDialogs.h"
#include "pelvo/desk/CirculationContext.h"
#include "pelvo/desk/DeskOutputs.h"
#include "pelvo/desk/PelvoMenu.h"
#include "pelvo/holds/HoldShelfLists.h"
#include "pelvo/holds/Holds.h"
#include "pelvo/patrons/PatronRecords.h"
#include "pelvo/requests/TransferServices.h"
#include "platform/win/Clock.h"
#include "platform/win/Dialog.h"
#include "requests/ItemLookupServices.h"
#include "support/StandInServiceFixture.h"

namespace {

using namespace vorla::pelvo;
namespace win = vorla::win;
namespace cmd = vorla::win::cmd;
using vorla::test::ScriptedReply;

// A list line: one shown column, then the line's text (the key).
std::string Line(const std::string& shown, const std::string& key) {
    // The count is shown.size() + 13, and head is itself 13 characters long, so it covers head and
    // the shown text but not the key. For "Barcode" that is 7 + 13 = 20, giving
    // "001L0020070L00000Barcode" with the key behind it. Keep the 13 in step with the format.
    char head[16];
    std::snprintf(head, sizeof head, "%04zu070L00000", shown.size() + 13);
    return "001L" + std::string(head) + shown + key;
}
// A hold line's 33-character key: library, document 1001, item 1, the request and letter.
std::string Key(int request, int letter = 1) {
    // The widths add up to 5 + 9 + 6 + 4 + 2 + 3 + 4 = 33, which fits the 40-byte buffer. Key(7)
    // is "LIB01", "000001001", "000001", "0007", "01", two blanks, "Y" and "0001". There are no
    // separators, so a number too wide for its field would move the fields behind it.
    char key[40];
    std::snprintf(key, sizeof key, "%-5.5s%09d%06d%04d%02d%c%c%c%04d", "LIB01", 1001, 1, request, letter, ' ', ' ',
                  'Y', 1);
    return key;
}

// DoModal returns only when the dialog has ended, so the tests script replies and dialogs before
// they run a list. Checks on the open dialog sit in the OnDialog handlers; checks on what was sent
// or printed follow the run.
class HoldShelfTest : public PelvoFrameFixture {
  protected:
    void SetUp() override {
        PelvoFrameFixture::SetUp();
        RegisterPelvoProgram();
        RegisterPatronRecords();
        RegisterHolds();
        ASSERT_TRUE(StartFrame());
        CirculationContext& c = *GetCirculationContext();
        c.libraryCode = "LIB01";
        // The hooks write one tagged line each to outputs_ instead of reaching a device. Printed
        // then looks for "print:", "params:" or "rfid:" with the file, the printout name or the
        // operation number behind it.
        hooks_.printFile = [this](const std::string&, const std::string& file) { outputs_.push_back("print:" + file); };
        hooks_.loadPrintout = [this](std::string_view name) { outputs_.push_back("params:" + std::string(name)); };
        hooks_.rfid = [this](long, long, int operation) {
            outputs_.push_back("rfid:" + std::to_string(operation));
            return 0;
        };
        SetDeskOutputHooks(&hooks_);
        Reply<C0429Record>("", [](C0429Record& r) { r.printout.file = "holdletter.xml"; });
        Reply<C0430Record>("", [](C0430Record& r) { r.printout.file = "holdwait.xml"; });
        // This standing answer finds the item for any barcode. A test that needs another outcome
        // queues its own C0105 reply, which is used up first.
        Reply<vorla::requests::C0105Record>("", [](vorla::requests::C0105Record& r) {
            r.documentNumber = 1001;
            r.itemSequence = 1;
        });
    }
    // hooks_ is a member of the fixture and was handed over by address, so the pointer must be
    // taken back before the fixture object is destroyed.
    void TearDown() override { SetDeskOutputHooks(nullptr); }

    // One C0436 reply (sub-function "RETURN" or "UTIL") with these request keys.
    void Queue(const std::string& sub, const std::vector<std::string>& keys) {
        // The reply holds two groups, each led by a heading line, and the counts include the
        // headings: two keys give firstCount 2 and secondCount 3. Without keys the second group is
        // its heading alone, which the lists treat as an item with no requests.
        std::vector<std::string> info{Line("Barcode", ""), Line("B1", "")};
        std::vector<std::string> requests{Line("Patron", "")};
        for (const std::string& key : keys) requests.push_back(Line("a request", key));
        C0436Record r;
        r.Clear();
        r.itemBarcode = "B1";
        r.firstCount = static_cast<long>(info.size());
        r.secondCount = static_cast<long>(requests.size());
        r.lines = vorla::test::Entries(info) + vorla::test::Entries(requests);
        r.Pack();
        server_->QueueReply("C0436", sub, ScriptedReply::FromRecord(r.Image()));
    }
    void Settings(const std::string& text) { WriteProgram("pelvo.ini", "[HoldFilledList]\n" + text); }
    bool Printed(const std::string& what) const {
        return std::find(outputs_.begin(), outputs_.end(), what) != outputs_.end();
    }
    static void Select(win::Dialog& d, int line) {
        // SetCurSel is called from code, so the selection notice that a user's click would cause
        // is sent by hand. The dialog reacts to that notice, for instance by cancelling its
        // automatic letter.
        dynamic_cast<HoldListDlg&>(d).Requests().SetCurSel(line);
        d.Send(win::msg::Command, win::MakeWParam(kHoldRequestList, win::notify::ListSelChange), 0);
    }
    static void Click(win::Dialog& d, int id) { d.SendCommand(id, 0, d.Item(id)); }
    int RunFilled() {
        // The constructor already reads the list and reports through status. On failure no dialog
        // runs, and the result is moved below -100 to keep it apart from DoModal's results: status
        // 1 gives -101, status 12 gives -112.
        int status = 0;
        HoldFilledList dlg(frame_.get(), 1001, 1, status);
        return status == 0 ? dlg.DoModal() : -100 - status;
    }
    int RunNotFilled() {
        int status = 0;
        HoldNotFilledList dlg(frame_.get(), 1001, 1, status);
        return status == 0 ? dlg.DoModal() : -100 - status;
    }
    void Scan(const std::string& barcode) {
        // The handler runs later, when the prompt opens, so it holds its own copy of the barcode.
        script_->OnDialog([barcode](win::Dialog& d) {
            d.Item(kReturnPromptEdit)->SetText(barcode);
            d.SendCommand(cmd::Ok, 0, d.Item(cmd::Ok));
        });
    }
    void Stop() {
        // The loop prompts again after each item, so a script for it has to end with this
        // cancelled prompt.
        script_->OnDialog([](win::Dialog& d) { d.EndDialog(cmd::Cancel); });
    }

    DeskOutputHooks hooks_;
    std::vector<std::string> outputs_;
};

// The text placed under the section heading, and what the open dialog must then report. The delay
// is in milliseconds although the setting is in seconds: "2.75" gives 2750. Mode 1 stands for S
// and mode 2 for M.
struct SettingCase {
    const char* ini;
    unsigned delay;
    bool autoSelect;
    bool autoClose;
    int mode;
};

// The default delay of 1500 applies when the number is 0, 12, not numeric or absent, and also when
// AutoSelect is N. The mode falls back to 1 for a letter that is neither S nor M, while a
// lower-case "n" does switch auto close off.
TEST_F(HoldShelfTest, TheLetterListsSettingsGiveItsTimerAndModes) {
    const SettingCase cases[] = {
        {"AutoSelect=Y,0\n", 1500, true, true, 1},
        {"AutoSelect=Y,12\n", 1500, true, true, 1},
        {"AutoSelect=Y,2.75\n", 2750, true, true, 1},
        {"AutoSelect=N,3\n", 1500, false, true, 1},
        {"AutoSelect=Y\n", 1500, true, true, 1},
        {"AutoSelect=Y,abc\n", 1500, true, true, 1},
        // Only the first ten characters count: "Y,0.000000" has no delay above 0.
        {"AutoSelect=Y,0.0000001\n", 1500, true, true, 1},
        // More than one character counts as absent: auto close stays on.
        {"AutoClose=NO\n", 1500, true, true, 1},
        {"AutoClose=n\n", 1500, true, false, 1},
        {"AutoSelectMode=s\n", 1500, true, true, 1},
        {"AutoSelectMode=M\n", 1500, true, true, 2},
        {"AutoSelectMode=x\n", 1500, true, true, 1},
    };
    for (const SettingCase& c : cases) {
        Settings(c.ini);
        Queue("RETURN", {Key(1), Key(2)});
        script_->OnDialog([&](win::Dialog& d) {
            auto& dlg = dynamic_cast<HoldListDlg&>(d);
            EXPECT_EQ(dlg.AutoDelay(), c.delay) << c.ini;
            EXPECT_EQ(dlg.AutoSelect(), c.autoSelect) << c.ini;
            EXPECT_EQ(dlg.AutoClose(), c.autoClose) << c.ini;
            EXPECT_EQ(dlg.AutoMode(), c.mode) << c.ini;
            d.EndDialog(cmd::Cancel);
        });
        RunFilled();
    }
    // The handlers close the dialog without moving the clock, so reading the settings alone must
    // not have sent a letter.
    EXPECT_EQ(CountSent("C0429"), 0);
}

// Three runs over two requests: S sends nothing however long it waits, M is cancelled by a
// selection, and M left alone sends the first line's letter when the delay is over and closes the
// dialog.
TEST_F(HoldShelfTest, SingleModeWithTwoLinesWaitsAndMultipleModePrintsTheFirstLetter) {
    Settings("AutoSelectMode=S\n");
    Queue("RETURN", {Key(1), Key(2)});
    script_->OnDialog([&](win::Dialog& d) {
        EXPECT_EQ(d.Text(), "Hold letters for B1");
        win::AdvanceClock(5000);
        EXPECT_FALSE(d.IsEnded());
        d.EndDialog(cmd::Cancel);
    });
    RunFilled();
    EXPECT_EQ(CountSent("C0429"), 0);

    Settings("AutoSelectMode=M\n");
    Queue("RETURN", {Key(1, 5), Key(2)});
    script_->OnDialog([&](win::Dialog& d) {
        Select(d, 1);
        Select(d, 1);  // the click above cancelled the letter; nothing restarts it
        d.EndDialog(cmd::Cancel);
    });
    RunFilled();
    EXPECT_EQ(CountSent("C0429"), 0);

    Queue("RETURN", {Key(1, 5), Key(2)});
    script_->OnDialog([&](win::Dialog& d) {
        // The two steps bracket the default delay: nothing at 1499 ms, the letter at 1500. The
        // first line carries letter number 5, which has no printout of its own, so "HoldLetter01"
        // is loaded.
        win::AdvanceClock(1499);
        EXPECT_EQ(CountSent("C0429"), 0);
        win::AdvanceClock(1);
        EXPECT_TRUE(d.IsEnded());  // auto close
    });
    EXPECT_EQ(RunFilled(), cmd::Ok);
    EXPECT_EQ(SentLast<C0429Record>("C0429")->requestSequence, 1);
    EXPECT_TRUE(Printed("params:HoldLetter01"));
    EXPECT_TRUE(Printed("print:holdletter.xml"));
    EXPECT_TRUE(Printed("rfid:2"));
}

TEST_F(HoldShelfTest, PrintDuringTheDelayCancelsTheAutomaticLetter) {
    Settings("AutoSelectMode=M\nAutoClose=N\n");
    // The first reply opens the list and the second answers the re-read after printing. The
    // selected line is request 2 with letter 3, hence "HoldLetter03". AutoClose=N keeps the dialog
    // open so that the remaining line can be counted after the clock has passed the delay.
    Queue("RETURN", {Key(1), Key(2, 3)});
    Queue("RETURN", {Key(1)});
    script_->OnDialog([&](win::Dialog& d) {
        Select(d, 1);
        Click(d, kHoldPrint);
        win::AdvanceClock(5000);
        EXPECT_FALSE(d.IsEnded());
        EXPECT_EQ(dynamic_cast<HoldListDlg&>(d).HoldLineCount(), 1);
        d.EndDialog(cmd::Cancel);
    });
    RunFilled();
    EXPECT_EQ(CountSent("C0429"), 1);
    EXPECT_EQ(SentLast<C0429Record>("C0429")->requestSequence, 2);
    EXPECT_TRUE(Printed("params:HoldLetter03"));
}

TEST_F(HoldShelfTest, ACancelledLoanCheckPrintsNoLetterAndKeepsTheList) {
    Settings("AutoSelect=N\n");
    Queue("RETURN", {Key(1)});
    // Status 20 makes the letter request open the loan check. Its handler is registered inside the
    // list's handler because it belongs to the dialog opened by the click on print.
    Status("C0429", "", 20);
    std::string asked;
    script_->OnDialog([&](win::Dialog& d) {
        script_->OnDialog([&](win::Dialog& check) {
            asked = dynamic_cast<ABaseDialog&>(check).Name();
            check.EndDialog(cmd::Cancel);
        });
        Click(d, kHoldPrint);
        EXPECT_FALSE(d.IsEnded());
        d.EndDialog(cmd::Cancel);
    });
    RunFilled();
    EXPECT_EQ(asked, "LoanCheck");
    EXPECT_EQ(CountSent("C0429"), 1);
    EXPECT_FALSE(Printed("print:holdletter.xml"));
    EXPECT_FALSE(Printed("rfid:2"));
    // The one C0436 is the opening read: a cancelled check does not read the list again, and the
    // letter is not repeated.
    EXPECT_EQ(CountSent("C0436"), 1);
}

// Each print sends C0430 first and re-reads the list afterwards. That is why the second slip is
// still sent and counted although the read behind it fails and ends the dialog.
TEST_F(HoldShelfTest, TheWaitingSlipPrintsAndAFailedRefreshCloses) {
    Queue("UTIL", {Key(1), Key(2)});
    Queue("UTIL", {Key(2)});
    script_->OnDialog([&](win::Dialog& d) {
        EXPECT_EQ(d.Text(), "Waiting requests for B1");
        win::AdvanceClock(5000);  // no timer here
        EXPECT_EQ(CountSent("C0430"), 0);
        Click(d, kHoldPrint);
        EXPECT_FALSE(d.IsEnded());
        EXPECT_EQ(dynamic_cast<HoldListDlg&>(d).HoldLineCount(), 1);
        // The refresh fails now: the dialog closes after its error.
        Status("C0436", "UTIL", 12);
        script_->AnswerMessageBox(cmd::Ok);
        Click(d, kHoldPrint);
        EXPECT_TRUE(d.IsEnded());
    });
    RunNotFilled();
    EXPECT_EQ(CountSent("C0430"), 2);
    EXPECT_EQ(SentLast<C0430Record>("C0430")->requestSequence, 2);
    EXPECT_TRUE(Printed("params:HoldWait"));
    EXPECT_TRUE(Printed("print:holdwait.xml"));
    EXPECT_EQ(CountSent("C0429"), 0);
}

// Both lists share the deletion steps but take the letter setting from different sections. With Y
// in the list's own section and N in the other, a sent letter shows that the right one was read.
TEST_F(HoldShelfTest, DeletionRunsTheChainWithEachListsSectionAndTheLastRequestCloses) {
    struct Case {
        bool filled;
        const char* section;
    };
    for (const Case c : {Case{true, "HoldFilledList"}, Case{false, "ReturnHold"}}) {
        // The list's own section asks for the letter; the other one says no.
        WriteProgram("pelvo.ini", std::string("[HoldFilledList]\nAutoSelect=N\nWantDeleteLetter=") +
                                      (c.filled ? "Y" : "N") + "\n[ReturnHold]\nWantDeleteLetter=" +
                                      (c.filled ? "N" : "Y") + "\nWantDeleteLetterNote=N\n" +
                                      "[HoldFilledList]\nWantDeleteLetterNote=N\n");
        Reply<C0448Record>("", [](C0448Record& r) { r.printout.file = "letter.xml"; });
        const char* sub = c.filled ? "RETURN" : "UTIL";
        // The first reply opens the list with request 7, the second is the read after the
        // deletion. It has no request left, so the dialog must end by itself.
        Queue(sub, {Key(7)});
        Queue(sub, {});
        // The server's record of requests runs on through both passes, so the letters are compared
        // with the number before this pass.
        const int letters = CountSent("C0448");
        bool ended = false;
        script_->OnDialog([&](win::Dialog& d) {
            script_->AnswerMessageBox(cmd::Yes);
            Click(d, kHoldDelete);
            ended = d.IsEnded();
            // If the dialog did not close by itself, it is ended here, since the modal run would
            // otherwise not return. The flag taken before this still makes the check fail.
            if (!ended)
                d.EndDialog(cmd::Cancel);
        });
        c.filled ? RunFilled() : RunNotFilled();
        EXPECT_TRUE(ended) << c.section;
        EXPECT_EQ(CountSent("C0448"), letters + 1) << c.section;
        EXPECT_EQ(SentLast<C0421Record>("C0421")->requestSequence, 7) << c.section;
    }
}

TEST_F(HoldShelfTest, TheDeletionLetterSettingsCountOnlyAtOneCharacter) {
    struct Case {
        const char* value;
        int letters;
    };
    // "NO" is no one-character value: the default ("Y") asks for the letter.
    for (const Case c : {Case{"N", 0}, Case{"NO", 1}, Case{"Y", 1}, Case{"YES", 1}}) {
        WriteProgram("pelvo.ini", std::string("[HoldFilledList]\nAutoSelect=N\nWantDeleteLetterNote=N\n"
                                              "WantDeleteLetter=") +
                                      c.value + "\n");
        Reply<C0448Record>("", [](C0448Record& r) { r.printout.file = "letter.xml"; });
        Queue("RETURN", {Key(7), Key(8)});
        Queue("RETURN", {Key(8)});
        const int before = CountSent("C0448");
        script_->OnDialog([&](win::Dialog& d) {
            script_->AnswerMessageBox(cmd::Yes);
            Click(d, kHoldDelete);
            d.EndDialog(cmd::Cancel);
        });
        RunFilled();
        EXPECT_EQ(CountSent("C0448") - before, c.letters) << c.value;
    }
}

// Neither list opens here. The empty one reports status 1 after a message naming the barcode, the
// failed one passes on the server's 12 after its error.
TEST_F(HoldShelfTest, AnEmptyListIsToldAndAFailedListShowsItsError) {
    Queue("RETURN", {});
    script_->AnswerMessageBox(cmd::Ok);
    EXPECT_EQ(RunFilled(), -101);
    ASSERT_EQ(script_->MessageBoxes().size(), 1u);
    EXPECT_NE(script_->MessageBoxes()[0].text.find("B1"), std::string::npos);
    Status("C0436", "UTIL", 12);
    script_->AnswerMessageBox(cmd::Ok);
    EXPECT_EQ(RunNotFilled(), -112);
    EXPECT_EQ(script_->MessageBoxes().size(), 2u);
}

// The script follows the loop in order: prompt, message, prompt, message, prompt, list, cancelled
// prompt. The two queued C0105 replies serve the first two scans, found and then status 5, and the
// third scan gets the standing answer from SetUp.
TEST_F(HoldShelfTest, TheBarcodeLoopPacksBlanksPromptsAgainAndOpensTheList) {
    WriteProgram("pelvo.ini", "[ItemBarcode]\nPackSpaces=Y\n");
    // An item without requests: told, and the prompt comes back.
    Queue("UTIL", {});
    Scan("  B \t 1  ");
    script_->AnswerMessageBox(cmd::Ok);
    // An unknown item: its error, and the prompt comes back.
    Scan("B9");
    script_->AnswerMessageBox(cmd::Ok);
    // Then the list itself.
    Queue("UTIL", {Key(1)});
    Scan("B1");
    std::string opened;
    script_->OnDialog([&](win::Dialog& d) {
        opened = dynamic_cast<ABaseDialog&>(d).Name();
        d.EndDialog(cmd::Cancel);
    });
    Stop();
    server_->QueueReply("C0105", "", ScriptedReply::FromRecord([] {
                            vorla::requests::C0105Record r;
                            r.Clear();
                            r.documentNumber = 1001;
                            r.itemSequence = 1;
                            r.Pack();
                            return r.Image();
                        }()));
    vorla::test::ReturnFields unknown;
    unknown.status = 5;
    unknown.errorText = "unknown item";
    server_->QueueReply("C0105", "", ScriptedReply::WithReturn(unknown));
    EXPECT_EQ(PrintHoldByBarcode(frame_.get(), 0), cmd::Cancel);
    EXPECT_EQ(opened, "HoldNotFilledList");
    EXPECT_EQ(script_->MessageBoxes().size(), 2u);
    vorla::requests::C0105Record first;
    // The last lookup is for "B1", so the first one is searched for instead. It must carry "B 1":
    // the ends are trimmed and the blank, tab and blank inside become one blank.
    first.SetImage(
        [&] {
            for (const auto& r : server_->Requests())
                if (r.serviceCode == "C0105")
                    return r.request;
            return std::string();
        }());
    first.Unpack();
    EXPECT_EQ(first.barcode, "B 1");
    // No scripted answer is left over, so the prompt did come back after both messages and after
    // the list.
    EXPECT_TRUE(script_->AllUsed());
}

TEST_F(HoldShelfTest, TheFramesTwoHoldShelfCommandsOpenTheirPrompts) {
    std::vector<std::string> opened;
    for (int i = 0; i < 2; ++i)
        script_->OnDialog([&](win::Dialog& d) {
            opened.push_back(d.Text());
            d.EndDialog(cmd::Cancel);
        });
    frame_->Send(win::msg::Command, win::MakeWParam(pelvocmd::PrintHoldLetter, 0), 0);
    frame_->Send(win::msg::Command, win::MakeWParam(pelvocmd::PrintHoldWait, 0), 0);
    EXPECT_EQ(opened, (std::vector<std::string>{"Print Hold Letters", "Print Waiting Slips"}));
}

// The two lists as a person sees them, in both reading directions.
TEST_F(HoldShelfTest, SnapshotsInBothDirections) {
    // With the variable set, the images go to that directory; otherwise they go to the fixture's
    // own. The same variable serves the other hold snapshots.
    const char* dir = std::getenv("VORLA_HOLDS_SNAPSHOTS");
    const std::filesystem::path out = dir != nullptr ? std::filesystem::path(dir) : dir_.path();
    Settings("AutoSelect=N\n");
    for (const char* direction : {"ltr", "rtl"}) {
        if (std::string(direction) == "rtl") {
            for (const char* program : {"vorlacom", "pelvo"}) {
                // The right-to-left pass needs tables in "ara", so the English ones are copied
                // there; files already present are kept. This pass comes second because the
                // language is not switched back.
                const auto tab = root_ / program / "tab";
                std::filesystem::copy(tab / "eng", tab / "ara",
                                      std::filesystem::copy_options::recursive |
                                          std::filesystem::copy_options::skip_existing);
            }
            ASSERT_EQ(frame_->Send(win::msg::LanguageChanged, 1, 'R'), 1);
        }
        auto shoot = [&](const std::string& name) {
            // The handler runs after shoot has returned, so it copies the name and the direction.
            return [&out, name, direction](win::Dialog& d) {
                EXPECT_TRUE(win::SaveWindowImage(d, (out / (name + "-" + direction + ".png")).string()));
                d.EndDialog(cmd::Cancel);
            };
        };
        Queue("RETURN", {Key(1), Key(2)});
        script_->OnDialog(shoot("HoldFilledList"));
        RunFilled();
        Queue("UTIL", {Key(1), Key(2)});
        script_->OnDialog(shoot("HoldNotFilledList"));
        RunNotFilled();
    }
}

}  // namespace
