// The desk's booking dialog and the hold and booking utilities in the frame, headless,
// through the real router to the stand-in server.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <string>
#include <vector>

#include "PhotoFixture.h"
#include "core/ClientSettings.h"
#include "pelvo/desk/PelvoCommands.h"
#include "pelvo/holds/ItemCreateHold.h"
#include "pelvo/holds/UserItemDialog.h"
#include "pelvo/holds/UtilCreateBooking.h"
#include "pelvo/requests/BookingServices.h"
#include "requests/ItemRecordService.h"

namespace {

using namespace vorla::pelvo;
using namespace vorla::test::photo;
namespace win = vorla::win;
namespace cmd = vorla::win::cmd;
using vorla::test::ScriptedReply;

// Drives the real booking dialog against scripted answers. An answer set with Reply or Answer471
// stands for later requests, while a queued one serves a single request before the standing answer
// applies again. Dialogs and message boxes are answered by steps put into script_ beforehand.
class BookingDialogTest : public PhotoFixture {
  protected:
    void SetUp() override {
        // The base runs first, so that the answers set below are laid over whatever it prepares.
        PhotoFixture::SetUp();
        Reply<C0471Record>("GET_DEF", [](C0471Record& r) {
            r.patronId = "P0001";
            r.patronName = "Ann Reader";
            r.documentNumber = 1002;
            r.itemSequence = 10;
            // The proposal's dates are one number of year, month and day, its times one of hours
            // and minutes, so 900 is nine in the morning. No return place is set, and the return
            // flag test depends on that.
            r.startDate = 20261221;
            r.startTime = 900;
            r.endDate = 20261222;
            r.endTime = 1700;
            r.pickupLocation = "MAIN";
            r.pickupSubLocation = "Front desk";
            // This code and the delivery flag below come back at the end of the dialog's location
            // filter, so changing either breaks the strings expected there.
            r.bookingCode = "AB";
            r.delivery = "N";
            // "N" means this very copy is wanted, which the dialog shows as a ticked exact box.
            r.anyItem = "N";
        });
        // The booked copy equals the one asked for, so a plain OK closes the dialog without a
        // further message. A test that needs another copy sets this answer again.
        Answer471("CREATE", 1002, 10);
        Reply<vorla::requests::C0138Record>("GET", [](vorla::requests::C0138Record& r) {
            r.text = "Rivers of the North";
            r.description = "Rivers of the North (B1002)";
        });
    }
    // CREATE answers with the copy it booked.
    void Answer471(const std::string& sub, long document, long item) {
        // The two numbers are captured by value because the maker runs when a request arrives,
        // after this function has returned.
        server_->SetReplyMaker("C0471", sub, [document, item](const std::string& request) {
            C0471Record r;
            // The answer starts as a copy of the request, so the fields sent come back unchanged
            // apart from the status and the copy. Unpack turns the image into fields, and Pack
            // must follow the changes or Image would still hold the old ones.
            r.SetImage(request);
            r.Unpack();
            r.header.returnStatus = 0;
            r.documentNumber = document;
            r.itemSequence = item;
            r.Pack();
            return ScriptedReply::FromRecord(r.Image());
        });
    }
    // One CREATE answered with a warning the staff may override.
    void Queue471Warning() {
        // Status 20 together with the confirm flag "Y" makes the refusal one that can be
        // overridden. Only one such answer is queued, so the repeated CREATE meets the standing
        // answer and succeeds.
        C0471Record r;
        r.Clear();
        r.header.returnStatus = 20;
        r.header.errorText = "warning";
        r.confirmFlag = "Y";
        // The first entry is the list's heading and the second the warning itself; the count
        // covers both.
        const std::vector<std::string> lines{Line("Message", ""), Line("The patron has another booking", "")};
        r.itemCount = static_cast<long>(lines.size());
        r.items = vorla::test::Entries(lines);
        r.Pack();
        server_->QueueReply("C0471", "CREATE", ScriptedReply::FromRecord(r.Image()));
    }
    // A click is the command message with the control's id and the notification packed into one
    // parameter. It is handled before Send returns, so a test can check the result on its next
    // line.
    static void Press(win::Dialog& d, int id) { d.Send(win::msg::Command, win::MakeWParam(id, win::notify::Clicked), 0); }
    static void Tick(win::Dialog& d, int id, bool on) {
        // The box gets its new state before the click is sent, because the dialog's handler reads
        // the state. The id must name a button, as the cast gives null for another control.
        dynamic_cast<win::Button*>(d.Item(id))->SetCheck(on ? 1 : 0);
        Press(d, id);
    }
    // Builds the dialog, runs it with the given steps and returns the code it was ended with.
    int RunBooking(std::function<void(win::Dialog&)> steps) {
        // Starting from -1 makes the check for 0 meaningful: the constructor must have written the
        // status itself.
        int status = -1;
        UtilCreateBooking dialog(frame_.get(), "P0001", 1002, 10, status);
        EXPECT_EQ(status, 0);
        // The steps are queued after the constructor, which may show a list of its own and would
        // then use them up, and before DoModal, which needs them.
        script_->OnDialog(std::move(steps));
        return dialog.DoModal();
    }
};

TEST_F(BookingDialogTest, TheReturnPlacesFollowTheReturnFlag) {
    // With the flag set, each empty return field falls back to its pickup counterpart by itself:
    // typing WEST and no sub-location sends WEST with "Front desk". With the flag cleared both go
    // out empty.
    struct Case {
        bool returnFlag;
        const char* typedLocation;
        const char* sentLocation;
        const char* sentSub;
    } cases[] = {{true, "", "MAIN", "Front desk"}, {true, "WEST", "WEST", "Front desk"}, {false, "", "", ""}};
    for (const Case& c : cases) {
        EXPECT_EQ(RunBooking([&](win::Dialog& d) {
                      // The defaults name no return place: the return fields start disabled.
                      EXPECT_FALSE(d.Item(UtilCreateBooking::kReturnLoc)->IsEnabled());
                      Tick(d, UtilCreateBooking::kReturn, true);
                      EXPECT_TRUE(d.Item(UtilCreateBooking::kReturnLoc)->IsEnabled());
                      d.Item(UtilCreateBooking::kReturnLoc)->SetText(c.typedLocation);
                      d.Item(UtilCreateBooking::kReturnSub)->SetText("");
                      // WEST is typed before the box is cleared, so that the empty text checked
                      // afterwards can only come from the clearing.
                      if (!c.returnFlag) {
                          d.Item(UtilCreateBooking::kReturnLoc)->SetText("WEST");
                          Tick(d, UtilCreateBooking::kReturn, false);
                          EXPECT_EQ(d.Item(UtilCreateBooking::kReturnLoc)->Text(), "");
                      }
                      d.SendCommand(cmd::Ok, 0, d.Item(cmd::Ok));
                  }),
                  cmd::Ok);
        auto sent = SentOne<C0471Record>("C0471", "CREATE");
        EXPECT_EQ(sent->returnLocation, c.sentLocation) << c.typedLocation << c.returnFlag;
        EXPECT_EQ(sent->returnSubLocation, c.sentSub) << c.typedLocation << c.returnFlag;
        // A first CREATE never claims an override; the flag turns to "Y" only after a warning has
        // been accepted.
        EXPECT_EQ(sent->confirmFlag, "N");
    }
}

TEST_F(BookingDialogTest, DeliveryRebuildsTheLocationFilterAndEmptiesBothPlaces) {
    int status = -1;
    UtilCreateBooking dialog(frame_.get(), "P0001", 1002, 10, status);
    script_->OnDialog([&](win::Dialog& d) {
        // The filter is the document in nine digits, the item in six, the booking code and the
        // delivery flag: 000001002, 000010, AB and N.
        EXPECT_EQ(dialog.LocationFilter(), "000001002000010ABN");
        EXPECT_EQ(d.Item(UtilCreateBooking::kPickup)->Text(), "MAIN");
        Tick(d, UtilCreateBooking::kDelivery, true);
        // Only the last character differs. The pickup place was chosen from the former list, so it
        // is emptied with the change.
        EXPECT_EQ(dialog.LocationFilter(), "000001002000010ABY");
        EXPECT_EQ(d.Item(UtilCreateBooking::kPickup)->Text(), "");
        d.EndDialog(cmd::Cancel);
    });
    dialog.DoModal();
}

TEST_F(BookingDialogTest, AFieldErrorThreeFocusesTheEndDate) {
    // The 3 is the field error number, which the dialog turns into the end date field. This answer
    // also has status 20 but brings no message lines, so its text goes to the status line and no
    // list opens.
    server_->QueueReply("C0471", "CREATE", ScriptedReply::WithReturn({20, 3, ' ', "the end lies before the start", ""}));
    EXPECT_EQ(RunBooking([](win::Dialog& d) {
                  d.SendCommand(cmd::Ok, 0, d.Item(cmd::Ok));
                  // A refusal leaves the dialog open for correction, so the steps have to end it
                  // themselves further down.
                  EXPECT_FALSE(d.IsEnded());
                  EXPECT_TRUE(d.Item(UtilCreateBooking::kToDate)->HasFocus());
                  EXPECT_EQ(d.Item(UtilCreateBooking::kStatusLine)->Text(), "the end lies before the start");
                  d.EndDialog(cmd::Cancel);
              }),
              cmd::Cancel);
}

TEST_F(BookingDialogTest, WarningsRepeatTheCreateOnlyWhenAccepted) {
    for (bool accept : {false, true}) {
        // Requests pile up over both rounds, so the number before this one is kept and only the
        // growth is judged.
        const int creates = CountSub("C0471", "CREATE");
        Queue471Warning();
        EXPECT_EQ(RunBooking([&](win::Dialog& d) {
                      // The list opens inside the OK command sent below and holds it until it is
                      // answered, so its answer has to be queued first.
                      script_->OnDialog([accept](win::Dialog& list) {
                          list.EndDialog(accept ? static_cast<int>(cmd::Ok) : static_cast<int>(cmd::Cancel));
                      });
                      d.SendCommand(cmd::Ok, 0, d.Item(cmd::Ok));
                      // After a declined warning the dialog is still open and must be ended here.
                      // After an accepted one OK has already ended it, and its code must not be
                      // overwritten.
                      if (!d.IsEnded())
                          d.EndDialog(cmd::Cancel);
                  }),
                  accept ? cmd::Ok : cmd::Cancel);
        // Accepting sends the CREATE twice, once to be warned and once to override; declining
        // leaves it at one.
        EXPECT_EQ(CountSub("C0471", "CREATE"), creates + (accept ? 2 : 1));
        if (accept) {
            EXPECT_EQ(SentOne<C0471Record>("C0471", "CREATE")->confirmFlag, "Y");
        }
    }
}

TEST_F(BookingDialogTest, AnotherCopyBookedIsToldAndTheDialogCloses) {
    // The dialog asks for item 10 and the answer books item 20, which is what brings up the
    // message.
    Answer471("CREATE", 1002, 20);
    script_->AnswerMessageBox(cmd::Ok);
    EXPECT_EQ(RunBooking([](win::Dialog& d) { d.SendCommand(cmd::Ok, 0, d.Item(cmd::Ok)); }), cmd::Ok);
    // The queued answer is used up only if the message box really appeared, so this is the proof
    // that the staff were told.
    EXPECT_TRUE(script_->AllUsed());
}

TEST_F(BookingDialogTest, ExactRequestInvertsTheCopyFlagAndAsksTheExactMatrix) {
    // The command named true does nothing and succeeds, so the test starts no real browser. The
    // setting has to be written before the browser button is used.
    ASSERT_NE(WriteCommonSetting("Main", "Browser", "true"), 0);
    Reply<vorla::requests::C1002Record>("", [](vorla::requests::C1002Record& r) { r.replyText = "https://demo/x"; });
    EXPECT_EQ(RunBooking([](win::Dialog& d) {
                  // The defaults book exactly this copy.
                  EXPECT_EQ(dynamic_cast<win::Button*>(d.Item(UtilCreateBooking::kExact))->GetCheck(), 1);
                  d.SendCommand(UtilCreateBooking::kBrowser, 0, d.Item(UtilCreateBooking::kBrowser));
                  d.SendCommand(cmd::Ok, 0, d.Item(cmd::Ok));
              }),
              cmd::Ok);
    // The same ticked box is sent in opposite senses: the booking says "N" to any item, while the
    // matrix request says "Y" to the exact copy.
    EXPECT_EQ(SentOne<C0471Record>("C0471", "CREATE")->anyItem, "N");
    auto matrix = SentLast<vorla::requests::C1002Record>("C1002");
    EXPECT_EQ(matrix->parameters[0].value, "Y");
}

// A failed proposal opens nothing; the item's warnings (status 20) show the proposal's
// lines and open the dialog only when accepted; another failure of the item is shown.
TEST_F(BookingDialogTest, TheProposalAndTheItemDecideWhetherTheDialogOpens) {
    // The expected status is the server's own when the opening is refused (30), 0 when the dialog
    // may open, also after accepted warnings, and 1 when the warnings are declined.
    struct Case {
        const char* label;
        int defStatus, itemStatus;
        int listAnswer;  // 0: no list shown
        int status;
    } cases[] = {
        {"proposal refused", 30, 0, 0, 30},
        {"item warnings accepted", 0, 20, cmd::Ok, 0},
        {"item warnings declined", 0, 20, cmd::Cancel, 1},
        {"item refused", 0, 30, 0, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Answers outlast a round, so both services are set anew in each one; otherwise a refusal
        // would carry over into the next case.
        if (c.defStatus != 0)
            Status("C0471", "GET_DEF", c.defStatus);
        else
            Reply<C0471Record>("GET_DEF", [](C0471Record& r) {
                r.patronId = "P0001";
                // The proposal brings these lines in every case where it succeeds, yet they are
                // shown only when the item answers with 20. The other rounds queue no list and
                // would notice one.
                r.confirmFlag = "Y";
                r.itemCount = 2;
                r.items = vorla::test::Entries({Line("Message", ""), Line("The copy is rarely lent", "")});
            });
        if (c.itemStatus != 0)
            Status("C0138", "GET", c.itemStatus);
        else
            Reply<vorla::requests::C0138Record>("GET", [](vorla::requests::C0138Record& r) { r.text = "Rivers"; });
        // The answers are queued before the dialog object exists, because the constructor asks
        // both services and shows the list or message itself.
        if (c.listAnswer != 0)
            script_->OnDialog([&](win::Dialog& list) {
                if (c.listAnswer == cmd::Ok)
                    list.SendCommand(cmd::Ok, 0, list.Item(cmd::Ok));
                else
                    list.EndDialog(cmd::Cancel);
            });
        else if (c.status != 0)
            script_->AnswerMessageBox(cmd::Ok);
        int status = -1;
        // DoModal is not called: whether the dialog may open is already settled in the status the
        // constructor leaves.
        UtilCreateBooking dialog(frame_.get(), "P0001", 1002, 10, status);
        EXPECT_EQ(status, c.status);
        EXPECT_TRUE(script_->AllUsed());
    }
}

// The calendar's address reaches a stub browser as one argument, after the setting's own;
// an address that could pass for an option or carries control characters is not handed on.
TEST_F(BookingDialogTest, TheCalendarGoesToTheBrowserAsOneArgument) {
    // A named pipe lets the test wait for the stub without polling. It must exist before the stub
    // runs, or the shell's redirection would create an ordinary file of that name.
    const auto fifo = dir_.path() / "args";
    const auto browser = dir_.path() / "stub.sh";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The stub prints each argument on a line of its own. The quotes around "$@" and "$a" keep an
    // argument with spaces in one piece, so the number of lines is the number of arguments.
    std::ofstream(browser) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << fifo.string()
                           << "'\n";
    // A freshly written file is not executable, and the stub has to be started as a program.
    std::filesystem::permissions(browser, std::filesystem::perms::owner_all);
    // The setting holds a program and its own option, which has to arrive as a separate argument
    // ahead of the address.
    WriteCommonSetting("Main", "Browser", browser.string() + " --flag");
    auto readPipe = [&] {
        std::string got;
        // Opening for reading waits until the stub opens the pipe for writing, and read returns 0
        // once the stub has closed it, which ends the loop below.
        const int fd = ::open(fifo.c_str(), O_RDONLY);
        char buffer[256];
        for (ssize_t n; fd >= 0 && (n = ::read(fd, buffer, sizeof buffer)) > 0;)
            got.append(buffer, static_cast<std::size_t>(n));
        if (fd >= 0)
            ::close(fd);
        return got;
    };
    // Spaces, quotes, a semicolon and a command substitution would each change or split the
    // address if a shell read it. It has to arrive character for character.
    const std::string address = "http://cal/x?a=1 b \"c\";$(touch /tmp/evil)";
    Reply<vorla::requests::C1002Record>("", [&](vorla::requests::C1002Record& r) { r.replyText = address; });
    RunBooking([](win::Dialog& d) {
        Press(d, UtilCreateBooking::kBrowser);
        d.EndDialog(cmd::Cancel);
    });
    // Exactly two lines mean exactly two arguments, the setting's option and the whole address.
    EXPECT_EQ(readPipe(), "--flag\n" + address + "\n");
    // The first address begins with a dash like an option, the second holds the control character
    // 1. The y ends the hexadecimal escape because it is not a hexadecimal digit.
    for (const std::string& refused : {std::string("-x http://cal/"), std::string("http://cal/\x01y")}) {
        SCOPED_TRACE(refused);
        Reply<vorla::requests::C1002Record>("", [&](vorla::requests::C1002Record& r) { r.replyText = refused; });
        // A refused address is reported in a message box, and the check below fails if that box
        // stays away.
        script_->AnswerMessageBox(cmd::Ok);
        RunBooking([](win::Dialog& d) {
            Press(d, UtilCreateBooking::kBrowser);
            d.EndDialog(cmd::Cancel);
        });
        EXPECT_TRUE(script_->AllUsed());
    }
}

// --- the desk utilities -----------------------------------------------------------------------

class RequestUtilityTest : public BookingDialogTest {
  protected:
    // Adds the two look-ups the utilities need between their prompt and the request dialog: the
    // barcode to a copy and the patron to a name.
    void SetUp() override {
        BookingDialogTest::SetUp();
        Reply<vorla::requests::C0105Record>("", [this](vorla::requests::C0105Record& r) {
            r.documentNumber = 1002;
            r.itemSequence = 10;
            r.shortLoanNumber = shortLoan_;
        });
        Reply<C0419Record>("GET", [](C0419Record& r) {
            r.patronId = "P0001";
            r.patronName = "Ann Reader";
        });
    }
    // Only queues the answer to the prompt. Call it before the command is sent and before the next
    // dialog's steps are queued, since dialogs take their steps in that order.
    void AskPatronAndItem() {
        script_->OnDialog([](win::Dialog& d) {
            d.Item(UserItemDialog::kPatron)->SetText("P0001");
            d.Item(UserItemDialog::kBarcode)->SetText("B1002");
            d.SendCommand(cmd::Ok, 0, d.Item(cmd::Ok));
        });
    }
    // 0 is an ordinary copy. Any other number tested here makes the utility open the short loan
    // dialog instead of the hold or booking dialog.
    long shortLoan_ = 0;
};

TEST_F(RequestUtilityTest, EachKindRunsItsDialogAndTheLoopEnds) {
    // The copy decides before the command does: with short loan number 7 both commands end in the
    // same dialog, and only with 0 do they part.
    struct Case {
        int command;
        long shortLoan;
        const char* opened;  // the dialog's own name
    } cases[] = {{pelvocmd::CreateHold, 0, "ItemCreateHold"},
                 {pelvocmd::CreateBooking, 0, "UtilCreateBooking"},
                 {pelvocmd::CreateHold, 7, "ShortLoan"},
                 {pelvocmd::CreateBooking, 7, "ShortLoan"}};
    for (const Case& c : cases) {
        shortLoan_ = c.shortLoan;
        Reply<vorla::requests::C0105Record>("", [&](vorla::requests::C0105Record& r) {
            r.documentNumber = 1002;
            r.itemSequence = 10;
            r.shortLoanNumber = c.shortLoan;
        });
        std::string seen;
        AskPatronAndItem();
        // The request dialog cancelled: the loop ends there.
        script_->OnDialog([&](win::Dialog& d) {
            // A dialog of another type leaves the name empty, so the search for the expected name
            // fails instead of passing by chance.
            if (auto* named = dynamic_cast<ABaseDialog*>(&d))
                seen = named->Name();
            d.EndDialog(cmd::Cancel);
        });
        // Sent to the frame as a menu command, so the path from the command id to the utility is
        // tested as well.
        frame_->Send(win::msg::Command, win::MakeWParam(c.command, 0), 0);
        EXPECT_TRUE(script_->AllUsed()) << c.command;
        EXPECT_NE(seen.find(c.opened), std::string::npos) << seen << " for " << c.command;
    }
    // A cancelled prompt opens nothing.
    script_->OnDialog([](win::Dialog& d) { d.EndDialog(cmd::Cancel); });
    // Kind 3 is the booking utility. With the prompt cancelled it hands back 2, and since no
    // second dialog was queued, none may follow.
    EXPECT_EQ(RunDeskUtility(frame_.get(), 3), 2);
    EXPECT_TRUE(script_->AllUsed());
}

// Every kind's first dialog cancelled ends its command; a kind the desk does not know
// runs nothing.
TEST_F(RequestUtilityTest, EveryKindEndsWhenItsFirstDialogIsCancelled) {
    // These are all the kinds the desk knows. Each has to open a dialog and stop at its
    // cancellation; a loop that went on would find no steps for its next one.
    for (int kind : {0, 1, 2, 3, 4}) {
        SCOPED_TRACE(kind);
        bool opened = false;
        script_->OnDialog([&](win::Dialog& d) {
            opened = true;
            d.EndDialog(cmd::Cancel);
        });
        RunDeskUtility(frame_.get(), kind);
        EXPECT_TRUE(opened);
        EXPECT_TRUE(script_->AllUsed());
    }
    // 5 and -1 lie just outside the range at either end. Both give 0 and need no queued dialog.
    EXPECT_EQ(RunDeskUtility(frame_.get(), 5), 0);
    EXPECT_EQ(RunDeskUtility(frame_.get(), -1), 0);
    EXPECT_TRUE(script_->AllUsed());
}

// The dialogs run in the order prompt, booking, prompt. The second prompt shows that a finished
// booking goes round the loop, and cancelling it is what ends the loop.
TEST_F(RequestUtilityTest, ABookingMadeAsksThePatronAndItemAgain) {
    AskPatronAndItem();
    script_->OnDialog([](win::Dialog& d) { d.SendCommand(cmd::Ok, 0, d.Item(cmd::Ok)); });
    script_->OnDialog([](win::Dialog& d) { d.EndDialog(cmd::Cancel); });
    RunDeskUtility(frame_.get(), 3);
    EXPECT_TRUE(script_->AllUsed());
    // The second round stopped at its prompt, so the one CREATE is that of the first.
    EXPECT_EQ(CountSub("C0471", "CREATE"), 1);
}

TEST_F(RequestUtilityTest, TheItemFormsBookingButtonRunsTheDialog) {
    // The item form reaches the dialog through this registered runner, so it has to be set before
    // it can be called.
    ASSERT_TRUE(static_cast<bool>(GetItemRequestRunners().booking));
    script_->OnDialog([](win::Dialog& d) { d.EndDialog(cmd::Cancel); });
    EXPECT_EQ(GetItemRequestRunners().booking(frame_.get(), "P0001", 1002, 10), 2);
    EXPECT_TRUE(script_->AllUsed());
}

}  // namespace
