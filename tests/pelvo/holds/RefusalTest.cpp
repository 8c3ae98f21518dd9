// The refusal lists and loops in the frame, headless, through the real router to the
// stand-in server: straight to the note for one request, the note kept over a No, the
// title-request checks, the photocopy loop, prompts that fail, and the note's byte limit.
#include <gtest/gtest.h>

#include <cstdio>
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
#include "pelvo/holds/RefusalLists.h"
#include "pelvo/holds/RequestNoteDlg.h"
#include "pelvo/patrons/PatronRecords.h"
#include "pelvo/requests/PhotoRecords.h"
#include "pelvo/requests/TransferServices.h"
#include "platform/win/Dialog.h"
#include "platform/win/Styles.h"
#include "requests/ItemLookupServices.h"
#include "support/StandInServiceFixture.h"

namespace {

using namespace vorla::pelvo;
namespace win = vorla::win;
namespace cmd = vorla::win::cmd;
using vorla::test::ScriptedReply;

// The four-digit count covers the 13 characters of head itself (four digits and the nine after
// them) plus the shown text, but not the key appended behind it. For "Patron" that is 6 + 13 = 19,
// so head starts with 0019.
std::string Line(const std::string& shown, const std::string& key) {
    char head[16];
    std::snprintf(head, sizeof head, "%04zu070L00000", shown.size() + 13);
    return "001L" + std::string(head) + shown + key;
}
// A request line's key: document 1001, item 1, the request, then kind, status, active, count.
std::string Key(int request, char kind = ' ', char status = ' ', char active = 'Y', int count = 0) {
    // The fields add up to 5 + 9 + 6 + 4 + 2 + 3 + 4 = 33 characters plus the terminator. Key(3)
    // gives LIB01, 000001001, 000001, 0003, 01, two blanks, Y and 0000, run together. A wider
    // format has to stay within the 40.
    char key[40];
    std::snprintf(key, sizeof key, "%-5.5s%09d%06d%04d%02d%c%c%c%04d", "LIB01", 1001, 1, request, 1, kind, status,
                  active, count);
    return key;
}

// Fixture for the refusal tests. A test queues server replies and scripted answers first, then
// runs a list or loop that uses them up in order. Dialogs and message boxes are modal, so whatever
// one of them opens must be scripted before the call that opens it.
class RefusalTest : public PelvoFrameFixture {
  protected:
    void SetUp() override {
        PelvoFrameFixture::SetUp();
        RegisterPelvoProgram();
        RegisterPatronRecords();
        RegisterHolds();
        // A fatal failure here makes gtest skip the test body, so no test runs without a frame.
        ASSERT_TRUE(StartFrame());
        GetCirculationContext()->libraryCode = "LIB01";
        // Both hooks only record what would have gone out, with a prefix that tells a printed file
        // from a loaded set of print parameters. Printed() looks for these entries.
        hooks_.printFile = [this](const std::string&, const std::string& file) { outputs_.push_back("print:" + file); };
        hooks_.loadPrintout = [this](std::string_view name) { outputs_.push_back("params:" + std::string(name)); };
        SetDeskOutputHooks(&hooks_);
        // These are standing replies, used for as many requests as a test sends; a reply queued
        // with QueueReply is used ahead of them. The file names come back through printFile, which
        // is how a test knows which printout was made.
        Reply<C0485Record>("", [](C0485Record& r) { r.printout.file = "refusal.xml"; });
        Reply<C0429Record>("", [](C0429Record& r) { r.printout.file = "slip.xml"; });
        // Any barcode resolves to document 1001, item 1, the same pair that Key() writes and that
        // the two Run functions open.
        Reply<vorla::requests::C0105Record>("", [](vorla::requests::C0105Record& r) {
            r.documentNumber = 1001;
            r.itemSequence = 1;
        });
    }
    // The hooks are registered by address and their lambdas capture this fixture, so they must be
    // withdrawn before it is destroyed.
    void TearDown() override { SetDeskOutputHooks(nullptr); }

    // One C0436 reply ("HOLD" or "BOOKING") with these request keys.
    void Queue(const std::string& sub, const std::vector<std::string>& keys) {
        // The reply carries two tables in one block: item lines first, then request lines, each
        // starting with a heading. The counts include the headings and tell where the first table
        // ends. Two keys give 2 and 3; no keys give 2 and 1, which is an empty list.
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
    // Compares the whole entry, prefix included, so "refusal.xml" alone would not match.
    bool Printed(const std::string& what) const {
        return std::find(outputs_.begin(), outputs_.end(), what) != outputs_.end();
    }
    // The note dialog: checks the text it shows, types `note` and presses OK (or Cancel).
    void Note(const std::string& note, bool ok = true, std::string* shown = nullptr) {
        // The lambda runs later, when the dialog opens, so the note is captured by value, while
        // the string behind `shown` must still exist then.
        script_->OnDialog([note, ok, shown](win::Dialog& d) {
            // Catches a script that is out of step: if another dialog opens at this point, the
            // name check fails, or the reference cast throws for a dialog of another class.
            EXPECT_EQ(dynamic_cast<ABaseDialog&>(d).Name().find("Note") != std::string::npos, true);
            // Has to be read before SetText replaces it; this is how a test sees what the note was
            // reopened with.
            if (shown != nullptr)
                *shown = d.Item(RequestNoteDlg::kNote)->Text();
            d.Item(RequestNoteDlg::kNote)->SetText(note);
            d.SendCommand(ok ? cmd::Ok : cmd::Cancel, 0, d.Item(ok ? cmd::Ok : cmd::Cancel));
        });
    }
    // Answers a barcode prompt. Its edit field has a different id from the one in the number
    // prompt that Number() answers.
    void Scan(const std::string& barcode) {
        script_->OnDialog([barcode](win::Dialog& d) {
            d.Item(kReturnPromptEdit)->SetText(barcode);
            d.SendCommand(cmd::Ok, 0, d.Item(cmd::Ok));
        });
    }
    void Number(const std::string& number) {
        script_->OnDialog([number](win::Dialog& d) {
            EXPECT_EQ(d.Item(kPromptEdit)->Text(), "");  // a number prompt at 0 shows nothing
            d.Item(kPromptEdit)->SetText(number);
            d.SendCommand(cmd::Ok, 0, d.Item(cmd::Ok));
        });
    }
    // Cancels the next prompt. The refusal loops keep prompting, so a script without a failure
    // needs this to end one.
    void Stop() {
        script_->OnDialog([](win::Dialog& d) { d.EndDialog(cmd::Cancel); });
    }
    // The constructor reports through status whether the list could be set up, and the dialog is
    // run only at 0. Otherwise the result is moved below -100, so that status 12 gives -112 and
    // cannot be taken for a dialog result such as -1.
    int RunHoldList() {
        int status = 0;
        RefuseHoldList dlg(frame_.get(), 1001, 1, status);
        return status == 0 ? dlg.DoModal() : -100 - status;
    }
    int RunBookingList() {
        int status = 0;
        RefuseBookingList dlg(frame_.get(), 1001, 1, status);
        return status == 0 ? dlg.DoModal() : -100 - status;
    }
    static void Click(win::Dialog& d, int id) { d.SendCommand(id, 0, d.Item(id)); }
    // The index counts from the first box of the whole test, so looping tests add the number of
    // boxes seen before the pass. The bounds check turns a box that never came into a failed
    // expectation instead of a read past the end.
    bool BoxSaid(std::size_t i, const std::string& text) {
        return i < script_->MessageBoxes().size() && script_->MessageBoxes()[i].text.find(text) != std::string::npos;
    }

    // The desk outputs hold a pointer to this member from SetUp to TearDown.
    DeskOutputHooks hooks_;
    std::vector<std::string> outputs_;
};

TEST_F(RefusalTest, OneRequestGoesStraightToTheNoteAndCancellingItClosesTheList) {
    // One request in the reply is what makes the list skip its own choice; with two, as in the
    // later tests, it waits for a click.
    Queue("HOLD", {Key(3)});
    Note("", false);
    EXPECT_EQ(RunHoldList(), cmd::Cancel);
    EXPECT_EQ(CountSent("C0485"), 0);
    // Proves that the note really opened, since a list that merely closed would leave the scripted
    // dialog unused.
    EXPECT_TRUE(script_->AllUsed());
}

// No, or a closed box, brings the note back with what was typed; Yes refuses, prints the
// notice, and the list closes once the refused request has left it.
TEST_F(RefusalTest, TheNoteSurvivesANoToTheConfirmation) {
    for (int answer : {cmd::No, cmd::Cancel}) {
        Queue("HOLD", {Key(3)});
        // Answers the reload after the refusal. With no requests left the list ends itself with
        // OK, so no handler has to close it.
        Queue("HOLD", {});
        // A value no pass expects, so a second note that never opens fails the comparison below.
        std::string shown = "?";
        Note("Damaged spine");
        script_->AnswerMessageBox(answer);
        Note("Damaged spine, sorry", true, &shown);
        script_->AnswerMessageBox(cmd::Yes);
        // The count runs on over both passes, hence the comparison with the number sent before
        // this one.
        const int sent = CountSent("C0485");
        EXPECT_EQ(RunHoldList(), cmd::Ok) << answer;
        EXPECT_EQ(shown, "Damaged spine") << answer;
        ASSERT_EQ(CountSent("C0485"), sent + 1) << answer;
        const auto sentRecord = SentLast<C0485Record>("C0485");
        EXPECT_EQ(sentRecord->refusalText, "Damaged spine, sorry");
        EXPECT_EQ(sentRecord->requestSequence, 3);
        EXPECT_EQ(sentRecord->refusalMark, "R");
        EXPECT_TRUE(Printed("params:RefHold"));
        EXPECT_TRUE(Printed("print:refusal.xml"));
        EXPECT_TRUE(script_->AllUsed());
    }
}

// One row of the title-request table: the key fields that go in, and what must come out. The flag
// is compared only for rows that are refused, and a null notice means that no extra message is
// scripted.
struct TitleCase {
    const char* what;
    char kind, status, active;
    int count;
    bool refused;
    const char* flag;
    const char* notice;  // message shown before the refusal, if any
};

TEST_F(RefusalTest, TitleRequestChecksDecideTheFlagOrRefuseNothing) {
    const TitleCase cases[] = {
        {"inactive title request", 'T', ' ', 'N', 0, false, "", "not active"},
        {"title request on the shelf", 'T', 'S', 'Y', 3, true, "Y", "whole title request"},
        {"title request alone", 'T', ' ', 'Y', 1, true, "Y", nullptr},
        {"title request with others", 'T', ' ', 'Y', 2, true, "", nullptr},
        {"plain hold", ' ', ' ', 'Y', 0, true, "N", nullptr},
    };
    for (const TitleCase& c : cases) {
        // Request 5 is there to keep the list open: two lines prevent the jump to the note, and
        // one line is left after request 4 is refused.
        Queue("HOLD", {Key(4, c.kind, c.status, c.active, c.count), Key(5)});
        if (c.refused)
            Queue("HOLD", {Key(5)});
        const std::size_t boxes = script_->MessageBoxes().size();
        const int sent = CountSent("C0485");
        // The note and box answers are queued from inside the list's handler, so they follow the
        // list in the script. Click returns only after the note and its boxes have been dealt
        // with, which is why the checks can come right after it.
        script_->OnDialog([&](win::Dialog& d) {
            Note("no copy");
            script_->AnswerMessageBox(cmd::Yes);
            if (c.notice != nullptr)
                script_->AnswerMessageBox(cmd::Ok);
            Click(d, kRefuseRefusal);
            EXPECT_FALSE(d.IsEnded()) << c.what;
            // The list is still open in all five cases, so the handler must close it or DoModal
            // would not return.
            d.EndDialog(cmd::Cancel);
        });
        RunHoldList();
        if (c.notice != nullptr) {
            // Box number `boxes` is the confirmation and the notice comes after it, so the title
            // check runs once the user has said Yes. In the first case these are boxes 0 and 1.
            EXPECT_TRUE(BoxSaid(boxes + 1, c.notice)) << c.what;
        }
        EXPECT_EQ(CountSent("C0485"), sent + (c.refused ? 1 : 0)) << c.what;
        if (c.refused) {
            // A title request with count 1, or with status S and count 3, is sent with Y, and a
            // plain hold with N.
            EXPECT_EQ(SentLast<C0485Record>("C0485")->flag, c.flag) << c.what;
        }
    }
}

TEST_F(RefusalTest, ABookingIsRefusedWithoutTitleChecksAndAFailedRefusalKeepsTheList) {
    // Request 6 has the same kind, status and active mark as the inactive title request that the
    // hold list turns down; here it must get as far as the server.
    Queue("BOOKING", {Key(6, 'T', ' ', 'N', 0), Key(7)});
    script_->OnDialog([&](win::Dialog& d) {
        EXPECT_EQ(d.Text(), "Refuse a booking of B1");
        // The first refusal fails: its error, and the list stays as it was.
        Status("C0485", "", 12);
        Note("closed for repairs");
        script_->AnswerMessageBox(cmd::Yes);
        // Answers the error box that follows the failed refusal.
        script_->AnswerMessageBox(cmd::Ok);
        Click(d, kRefuseRefusal);
        EXPECT_FALSE(d.IsEnded());
        // Still both lines: a failed refusal takes nothing out of the list.
        EXPECT_EQ(dynamic_cast<HoldListDlg&>(d).HoldLineCount(), 2);
        d.EndDialog(cmd::Cancel);
    });
    RunBookingList();
    const auto sent = SentLast<C0485Record>("C0485");
    EXPECT_EQ(sent->header.subFunction, "REF-BOOK");
    EXPECT_EQ(sent->flag, "");  // bookings have no title requests
    EXPECT_EQ(sent->requestSequence, 6);
    // The print parameters were loaded although the refusal failed, but no notice was printed.
    EXPECT_TRUE(Printed("params:RefBook"));
    EXPECT_FALSE(Printed("print:refusal.xml"));
}

TEST_F(RefusalTest, PrintSendsTheSlipAndAFailedRefreshClosesTheList) {
    Queue("HOLD", {Key(1), Key(2)});
    // The second reply is for the reload after the first print.
    Queue("HOLD", {Key(1), Key(2)});
    script_->OnDialog([&](win::Dialog& d) {
        // Selections count from 0 and leave out the heading line, so 1 is the second key, request
        // 2.
        dynamic_cast<HoldListDlg&>(d).Requests().SetCurSel(1);
        Click(d, kRefusePrint);
        EXPECT_FALSE(d.IsEnded());
        // Set only now, so that the first print reloads normally and the reload after the second
        // one fails.
        Status("C0436", "HOLD", 12);
        script_->AnswerMessageBox(cmd::Ok);
        Click(d, kRefusePrint);
        EXPECT_TRUE(d.IsEnded());
    });
    // The list closes itself with OK even though the reload failed; the handler never ends it.
    EXPECT_EQ(RunHoldList(), cmd::Ok);
    const auto sent = SentLast<C0429Record>("C0429");
    EXPECT_EQ(sent->header.subFunction, "PRINT");
    EXPECT_EQ(sent->requestSequence, 2);
    EXPECT_TRUE(Printed("params:HoldSlip"));
    EXPECT_TRUE(Printed("print:slip.xml"));
}

TEST_F(RefusalTest, ExpandShowsTheFullTextOfAHoldOrABooking) {
    Reply<C0470Record>("", [](C0470Record& r) { r.text = "<html><body>The request</body></html>"; });
    struct Case {
        bool booking;
        const char* sub;
    };
    for (const Case c : {Case{false, "HOLD"}, Case{true, "BOOKING"}}) {
        Queue(c.sub, {Key(1), Key(8)});
        bool enabled = false;
        script_->OnDialog([&](win::Dialog& d) {
            dynamic_cast<HoldListDlg&>(d).Requests().SetCurSel(1);
            // A Windows list box does not report a selection made by code, so the notification is
            // sent by hand for the list to react to before Expand is checked.
            d.Send(win::msg::Command, win::MakeWParam(kRefuseRequestList, win::notify::ListSelChange), 0);
            enabled = d.Item(kRefuseExpand)->IsEnabled();
            // Must be scripted before the click, because the text dialog runs inside it.
            script_->OnDialog([](win::Dialog& text) { text.EndDialog(cmd::Cancel); });
            Click(d, kRefuseExpand);
            d.EndDialog(cmd::Cancel);
        });
        c.booking ? RunBookingList() : RunHoldList();
        EXPECT_TRUE(enabled) << c.sub;
        const auto sent = SentLast<C0470Record>("C0470");
        EXPECT_EQ(sent->header.subFunction, c.sub);
        EXPECT_EQ(sent->requestSequence, 8) << c.sub;
    }
    EXPECT_TRUE(script_->AllUsed());
}

TEST_F(RefusalTest, TheBarcodeLoopTellsOfAnEmptyListAndPromptsAgainAfterAFailedLookUp) {
    struct Case {
        int kind;
        const char* sub;
        const char* empty;
    };
    for (const Case c : {Case{0, "HOLD", "No hold request"}, Case{2, "BOOKING", "No booking"}}) {
        const std::size_t boxes = script_->MessageBoxes().size();
        // The script runs in this order: B1 is found but has no requests, which gives a message;
        // B9 is not found, which gives the server's error; the third prompt is cancelled. Neither
        // message ends the loop.
        Queue(c.sub, {});
        Scan("B1");
        script_->AnswerMessageBox(cmd::Ok);
        Scan("B9");
        script_->AnswerMessageBox(cmd::Ok);
        Stop();
        vorla::test::ReturnFields unknown;
        unknown.status = 5;
        unknown.errorText = "unknown item";
        // Both look-ups are queued in scan order. The good one has to be spelled out too, or the
        // failure would be used up by the first scan.
        server_->QueueReply("C0105", "", ScriptedReply::FromRecord([] {
                                vorla::requests::C0105Record r;
                                r.Clear();
                                r.documentNumber = 1001;
                                r.itemSequence = 1;
                                r.Pack();
                                return r.Image();
                            }()));
        server_->QueueReply("C0105", "", ScriptedReply::WithReturn(unknown));
        // Kind 0 stands for holds, 1 for photocopies and 2 for bookings.
        EXPECT_EQ(RefuseByBarcode(frame_.get(), c.kind), cmd::Cancel) << c.kind;
        EXPECT_TRUE(BoxSaid(boxes, c.empty)) << c.kind;
        EXPECT_TRUE(BoxSaid(boxes + 1, "unknown item")) << c.kind;
        EXPECT_TRUE(script_->AllUsed());
    }
}

TEST_F(RefusalTest, APromptThatFailsEndsEveryLoopWithMinusOne) {
    // Windows returns -1 for a dialog that could not be created; ending the prompt with it
    // imitates that.
    const auto fail = [](win::Dialog& d) { d.EndDialog(-1); };
    for (int kind : {0, 1, 2}) {
        script_->OnDialog(fail);
        EXPECT_EQ(RefuseByBarcode(frame_.get(), kind), -1) << kind;
    }
    for (int kind : {0, 1}) {
        script_->OnDialog(fail);
        EXPECT_EQ(PrintHoldByBarcode(frame_.get(), kind), -1) << kind;
    }
    // A kind outside 0 to 2 returns 0 without opening a prompt, so the total below stays at 3 + 2
    // = 5.
    EXPECT_EQ(RefuseByBarcode(frame_.get(), 3), 0);
    EXPECT_EQ(script_->DialogsRun(), 5);
}

TEST_F(RefusalTest, AFilledPhotocopyRequestIsNotRefusedAndAFailedRefusalEndsTheLoop) {
    // Status F stops the request before the note: a message, then the prompt again, which Stop()
    // cancels.
    Reply<C0435Record>("", [](C0435Record& r) {
        r.requestNumber = 5002;
        r.status = "F";
    });
    Number("5002");
    script_->AnswerMessageBox(cmd::Ok);
    Stop();
    EXPECT_EQ(RefuseByBarcode(frame_.get(), 1), cmd::Cancel);
    EXPECT_TRUE(BoxSaid(0, "filled already"));
    EXPECT_EQ(CountSent("C0485"), 0);

    // A waiting request: the note (No once), the refusal printed; then a refusal that fails.
    Reply<C0435Record>("", [](C0435Record& r) {
        r.requestNumber = 5001;
        r.status = "N";
    });
    Number("5001");
    std::string shown;
    Note("out of print");
    script_->AnswerMessageBox(cmd::No);
    Note("out of print", true, &shown);
    script_->AnswerMessageBox(cmd::Yes);
    Number("5001");
    Note("again");
    script_->AnswerMessageBox(cmd::Yes);
    // Goes to the first refusal, whose notice is then photo.xml; the second one meets the failing
    // status.
    server_->QueueReply("C0485", "", ScriptedReply::FromRecord([] {
                            C0485Record r;
                            r.Clear();
                            r.printout.file = "photo.xml";
                            r.Pack();
                            return r.Image();
                        }()));
    Status("C0485", "", 12);
    script_->AnswerMessageBox(cmd::Ok);
    // No Stop() is scripted, because a failed refusal ends the loop itself with -1, unlike a
    // failed barcode look-up, which prompts again.
    EXPECT_EQ(RefuseByBarcode(frame_.get(), 1), -1);
    EXPECT_EQ(shown, "out of print");
    // The failed refusal was sent as well, so it counts.
    EXPECT_EQ(CountSent("C0485"), 2);
    EXPECT_EQ(SentLast<C0485Record>("C0485")->photocopyNumber, 5001);
    EXPECT_TRUE(Printed("print:photo.xml"));
    EXPECT_TRUE(Printed("params:RefPhoto"));
    EXPECT_TRUE(script_->AllUsed());
}

struct NoteCase {
    const char* what;
    std::string typed;
    // Where the note must be cut, which is below 2000 when a letter would straddle the limit.
    std::size_t kept;  // bytes
};

// The wire field holds 2000 bytes: a longer note is held there at a whole character.
TEST_F(RefusalTest, TheNoteIsHeldToTheFieldsBytesAtAWholeCharacter) {
    // Worked sizes: 1001 letters of two bytes make 2002, and 1000 of them fit exactly. Of 700
    // three-byte letters 666 fit, at 1998 bytes, as one more would need 2001. The last note is
    // 1998 + 4 = 2002 bytes, so its final letter goes as a whole.
    const NoteCase cases[] = {
        {"ascii at the limit", std::string(2000, 'a'), 2000},
        {"ascii past it", std::string(2005, 'a'), 2000},
        {"two-byte letters", [] { std::string s; for (int i = 0; i < 1001; ++i) s += "\xC3\xA9"; return s; }(), 2000},
        {"three-byte letters", [] { std::string s; for (int i = 0; i < 700; ++i) s += "\xE2\x82\xAC"; return s; }(),
         1998},
        {"a four-byte letter across the limit", std::string(1998, 'a') + "\xF0\x9F\x93\x9A", 1998},
    };
    for (const NoteCase& c : cases) {
        std::string note;
        script_->OnDialog([&](win::Dialog& d) {
            d.Item(RequestNoteDlg::kNote)->SetText(c.typed);
            d.SendCommand(cmd::Ok, 0, d.Item(cmd::Ok));
        });
        EXPECT_EQ(RunRequestNoteDlg(frame_.get(), "RefuseHoldNote", "B1", note, kRefusalNoteBytes, false), cmd::Ok);
        EXPECT_EQ(note.size(), c.kept) << c.what;
        // The size alone would not show which bytes were kept; the result must be the unchanged
        // start of the typed text.
        EXPECT_EQ(note, c.typed.substr(0, c.kept)) << c.what;
    }
}

TEST_F(RefusalTest, TheNoteIsUpperCaseOnlyWhenAskedAndShowsItsTitle) {
    for (bool upper : {false, true}) {
        // The string goes in as the text to show and comes out as the note. After a Cancel it must
        // still be what it was.
        std::string note = "kept";
        script_->OnDialog([&](win::Dialog& d) {
            EXPECT_EQ(d.Text(), "Refusal of photocopy request 5001");
            EXPECT_EQ(d.Item(RequestNoteDlg::kNote)->Text(), "kept");
            // The style is a set of bits, so the one bit is masked out and made a bool to compare
            // with `upper`.
            EXPECT_EQ((d.Item(RequestNoteDlg::kNote)->Style() & win::style::EditUpperCase) != 0, upper);
            d.EndDialog(cmd::Cancel);
        });
        EXPECT_EQ(RunRequestNoteDlg(frame_.get(), "RefusePhotoNote", "5001", note, kRefusalNoteBytes, upper),
                  cmd::Cancel);
        EXPECT_EQ(note, "kept");
    }
}

TEST_F(RefusalTest, TheFramesRefusalCommandsOpenTheirPrompts) {
    std::vector<std::string> opened;
    // One handler for each command below. Each prompt opens and closes within its Send, so the
    // titles are collected in the order of the commands.
    for (int i = 0; i < 3; ++i)
        script_->OnDialog([&](win::Dialog& d) {
            opened.push_back(d.Text());
            d.EndDialog(cmd::Cancel);
        });
    for (int id : {pelvocmd::RefuseHoldBarcode, pelvocmd::RefusePhoto, pelvocmd::RefuseBooking})
        frame_->Send(win::msg::Command, win::MakeWParam(id, 0), 0);
    EXPECT_EQ(opened, (std::vector<std::string>{"Refuse Hold Requests", "Refuse Photocopy Requests",
                                                 "Refuse Bookings"}));
}

// The refusal list and the note as a person sees them, in both reading directions.
TEST_F(RefusalTest, SnapshotsInBothDirections) {
    const char* dir = std::getenv("VORLA_HOLDS_SNAPSHOTS");
    // The images go to the fixture's own directory unless the variable names another.
    const std::filesystem::path out = dir != nullptr ? std::filesystem::path(dir) : dir_.path();
    for (const char* direction : {"ltr", "rtl"}) {
        // Nothing switches the direction back, so the left-to-right pass has to come first.
        if (std::string(direction) == "rtl") {
            for (const char* program : {"vorlacom", "pelvo"}) {
                const auto tab = root_ / program / "tab";
                // Fills the Arabic tables from the English ones. With skip_existing, Arabic files
                // already there are kept and only the missing ones are copied.
                std::filesystem::copy(tab / "eng", tab / "ara",
                                      std::filesystem::copy_options::recursive |
                                          std::filesystem::copy_options::skip_existing);
            }
            ASSERT_EQ(frame_->Send(win::msg::LanguageChanged, 1, 'R'), 1);
        }
        auto shoot = [&](const std::string& name) {
            // The inner lambda runs after shoot has returned, so name and direction are copied;
            // `out` belongs to the test and can be held by reference. The result is a name such as
            // RefuseHoldList-ltr.png.
            return [&out, name, direction](win::Dialog& d) {
                EXPECT_TRUE(win::SaveWindowImage(d, (out / (name + "-" + direction + ".png")).string()));
                d.EndDialog(cmd::Cancel);
            };
        };
        // Two requests, so that the list itself stays on screen for its picture instead of going
        // on to the note.
        Queue("HOLD", {Key(1), Key(2)});
        script_->OnDialog(shoot("RefuseHoldList"));
        RunHoldList();
        std::string note = "The copy is lost";
        script_->OnDialog(shoot("RequestNoteDlg"));
        RunRequestNoteDlg(frame_.get(), "RefuseHoldNote", "B1", note, kRefusalNoteBytes, false);
    }
}

}  // namespace
