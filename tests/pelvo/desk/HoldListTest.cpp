// The hold list at return against the stand-in server: the auto-select delay and
// modes, printing through the loan check, auto-close, requests of another library,
// the delete paths of hold and title requests, the line keys and the select message.
#include <gtest/gtest.h>

#include <cstdio>

#include "ReturnDeskFixture.h"
#include "circulation/HoldRecords.h"
#include "forms/AListBox.h"
#include "pelvo/desk/HoldListDlg.h"
#include "pelvo/requests/TransferServices.h"
#include "platform/win/Clock.h"
#include "platform/win/Keys.h"
#include "platform/win/TestInput.h"

namespace return_test {
namespace {

namespace t = vorla::win::testing;
namespace vk = vorla::win::vk;
using win::cmd::No;
using win::cmd::Yes;

// A list line: the shown cells (width in per cent, text), then the line's text (key).
std::string ListLine(const std::string& key, const std::vector<std::pair<int, std::string>>& cells) {
    // A line opens with the number of its cells as three digits and an L. The cells follow in
    // order, and the key closes the line, so two cells begin with "002L".
    char head[8];
    std::snprintf(head, sizeof head, "%03dL", static_cast<int>(cells.size()));
    std::string line = head;
    for (const auto& [width, text] : cells) {
        char entry[16];
        // The length counts the whole entry: four digits of length, three of width, the six
        // characters of L01C01 and the text, which gives the 13. The cell {15, "LIB01"} becomes
        // "0018015L01C01LIB01", since 13 + 5 = 18. A text whose size changes later than this line
        // would put the reader off for every cell behind it.
        std::snprintf(entry, sizeof entry, "%04d%03d", static_cast<int>(13 + text.size()), width);
        line += entry;
        line += "L01C01";
        line += text;
    }
    // The key has no length of its own. It is whatever remains once the counted cells have been
    // read.
    return line + key;
}

// A hold line whose text begins with its 33-character key.
std::string HoldLine(const std::string& library, long request, int letter = 1, char kind = 'H', char state = ' ',
                     char active = 'Y', int number = 0) {
    // The widths add up to the 33 characters: 5 + 9 + 6 + 4 + 2 + 1 + 1 + 1 + 4. The defaults for
    // request 1 give "LIB01", "000000005", "000010", "0001", "01", "H", a blank, "Y" and "0000".
    // The precision in %-5.5s cuts a longer library code and the width pads a shorter one, so the
    // later fields keep their places. The fixed 5 and 10 are the numbers that Run() passes to the
    // dialog.
    char key[64];
    std::snprintf(key, sizeof key, "%-5.5s%09ld%06ld%04ld%02d%c%c%c%04d", library.c_str(), 5L, 10L, request, letter,
                  kind, state, active, number);
    // The words after the key make the line text longer than 33 characters, so the dialog has to
    // cut the key out of a longer text.
    return ListLine(std::string(key) + " request " + std::to_string(request),
                    {{15, library}, {15, std::to_string(request)}, {70, "Ada Reader, pick up at the main desk"}});
}

// Joins lines without separators by putting a four-digit length before each one. The length
// includes its own four digits, so "CHECK FORMAT" with 12 characters becomes "0016CHECK FORMAT".
// An empty list gives an empty string.
std::string Counted(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) {
        char head[8];
        std::snprintf(head, sizeof head, "%04d", static_cast<int>(l.size() + 4));
        out += head + l;
    }
    return out;
}

// Each test queues its server replies and registers its dialog script first, then calls Run(). The
// checks inside the script see the dialog while it is open, and those after Run() see its result
// and the requests that were sent.
class HoldListTest : public ReturnDeskFixture {
  protected:
    void SetUp() override {
        ReturnDeskFixture::SetUp();
        // A fatal failure in SetUp makes gtest skip the test body, so no test goes on without a
        // frame.
        ASSERT_TRUE(StartFrame());
    }
    // One C0436 reply with the item line and these hold lines.
    vorla::test::ScriptedReply ListReply(const std::vector<std::string>& holds) {
        // Both lists travel in one text field, and the two counts tell where the first ends. Each
        // list starts with a heading line that is counted as well: two holds give firstCount 2 and
        // secondCount 3, and no holds still give secondCount 1.
        C0436Record r;
        r.Clear();
        r.itemBarcode = "BC-1";
        std::vector<std::string> items{ListLine("ITEMS", {{30, "Barcode"}, {70, "Title"}}),
                                       ListLine("BC-1", {{30, "BC-1"}, {70, "A book on circulation"}})};
        std::vector<std::string> requests{ListLine("HOLDS", {{15, "Library"}, {15, "Request"}, {70, "Patron"}})};
        requests.insert(requests.end(), holds.begin(), holds.end());
        r.firstCount = static_cast<long>(items.size());
        r.secondCount = static_cast<long>(requests.size());
        r.lines = Counted(items) + Counted(requests);
        // Pack comes after the last field is set and before Image is taken, because the reply is
        // built from the packed image.
        r.Pack();
        return vorla::test::ScriptedReply::FromRecord(r.Image());
    }
    // One call answers one loading of the list. A test in which a print or a deletion succeeds
    // queues a further list for the reload that follows.
    void QueueList(const std::vector<std::string>& holds) { server_->QueueReply("C0436", "RETURN", ListReply(holds)); }
    // Builds the answer to a print request. With a status other than 0 the same reply also carries
    // an error, which is how the tests bring up the loan check.
    void LetterReply(int status = 0) {
        C0429Record r;
        r.Clear();
        r.printout.file = "hold.prt";
        r.lineCount = 2;
        r.lines = Counted({"CHECK FORMAT", "The patron has overdue loans"});
        if (status != 0) {
            r.header.returnStatus = status;
            r.header.errorText = "check";
        }
        r.Pack();
        server_->QueueReply("C0429", "RETURN", vorla::test::ScriptedReply::FromRecord(r.Image()));
    }
    // The cast is to a reference, so a script that meets some other dialog gets std::bad_cast
    // instead of a null pointer.
    static RetHoldListDlg& Dlg(win::Dialog& d) { return dynamic_cast<RetHoldListDlg&>(d); }
    // The tests see 1 after a print that closed the dialog, 2 after Escape, and the server's own
    // status when the list could not be loaded.
    int Run() { return RunRetHoldListDlg(nullptr, "LIB02", 5, 10); }
};

TEST(HoldListKeys, DelaysAndLineKeysAreBounded) {
    EXPECT_EQ(HoldAutoSelectDelay("Y,1.5"), 1500u);
    // Zero and 12 lie outside the accepted seconds and fall back to the 1500 ms that a bare "y"
    // also gives, while 3 is taken as it is. An N gives 0 even with a delay behind it.
    EXPECT_EQ(HoldAutoSelectDelay("Y,0"), 1500u);
    EXPECT_EQ(HoldAutoSelectDelay("Y,12"), 1500u);
    EXPECT_EQ(HoldAutoSelectDelay("Y,3"), 3000u);
    EXPECT_EQ(HoldAutoSelectDelay("y"), 1500u);
    EXPECT_EQ(HoldAutoSelectDelay("N,3"), 0u);
    // A short line reads as blanks; a long one is cut at 33 characters.
    ReturnHoldRecord key = ParseHoldLineKey("LIB01");
    EXPECT_EQ(key.text0, "LIB01");
    EXPECT_EQ(key.number5, 0);
    EXPECT_EQ(key.char26, ' ');
    // The numbers in the field names are offsets into the key: 5 for the document, 14 for the
    // item, 20 for the request. This text has 37 characters. If its last four were not cut off,
    // number29 would read 00019999 and give 19999 instead of 1.
    key = ParseHoldLineKey("LIB01000000005000010000703TSN00019999");
    EXPECT_EQ(key.number5, 5);
    EXPECT_EQ(key.number14, 10);
    EXPECT_EQ(key.number20, 7);
    EXPECT_EQ(key.letterType, 3);
    EXPECT_EQ(key.char26, 'T');
    EXPECT_EQ(key.char27, 'S');
    EXPECT_EQ(key.char28, 'N');
    EXPECT_EQ(key.number29, 1);
    // An empty line gives an empty library code, not five blanks.
    EXPECT_EQ(ParseHoldLineKey("").text0, "");
}

TEST_F(HoldListTest, OneRequestIsPrintedByItselfAndTheDialogCloses) {
    // The first list fills the dialog and the second, without holds, is for the reload after the
    // print. The letter is queued last although it is fetched in between: replies are filed under
    // their command, so order matters among replies to the same one.
    QueueList({HoldLine("LIB01", 1, 2)});
    QueueList({});
    LetterReply();
    script_->OnDialog([&](win::Dialog& d) {
        EXPECT_EQ(Dlg(d).AutoDelay(), 1500u);
        EXPECT_EQ(d.Text(), "Holds for BC-1");
        // The clock stops one millisecond short of the 1500 and then takes the last step, which
        // pins the moment of printing from both sides.
        win::AdvanceClock(1499);
        EXPECT_EQ(CountSent("C0429"), 0);
        win::AdvanceClock(1);
        EXPECT_TRUE(d.IsEnded());
    });
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(CountSent("C0429"), 1);
    // The 02 is the letter number given to HoldLine, and the request sequence below comes from the
    // same line's key.
    EXPECT_TRUE(Output("params ReturnHold02"));
    EXPECT_TRUE(Output("print hold.prt"));
    const auto sent = SentLast<C0429Record>("C0429");
    EXPECT_EQ(sent->requestSequence, 1);
    EXPECT_EQ(sent->letterKind, "R");
}

TEST_F(HoldListTest, DelaysZeroAndTwelveGiveOneAndAHalfSeconds) {
    for (const char* value : {"Y,0", "Y,12"}) {
        // Drops the settings of the previous round, so that the second value is not read beside
        // the first.
        extra_.clear();
        Settings(std::string("[ReturnHold]\nAutoSelect=") + value + "\n");
        QueueList({HoldLine("LIB01", 1)});
        script_->OnDialog([&](win::Dialog& d) {
            EXPECT_EQ(Dlg(d).AutoDelay(), 1500u) << value;
            // Escape comes before the clock has moved, so nothing is printed and no letter reply
            // has to be queued.
            t::PressKey(vk::Escape);
        });
        Run();
    }
}

TEST_F(HoldListTest, ModeSWithTwoRequestsPrintsNothingByItself) {
    QueueList({HoldLine("LIB01", 1), HoldLine("LIB01", 2)});
    script_->OnDialog([&](win::Dialog& d) {
        // 5000 ms is well past the 1500 ms delay, so a selection that was merely late would still
        // be caught. No settings are written here, which makes this the behaviour of the default
        // mode.
        win::AdvanceClock(5000);
        EXPECT_FALSE(d.IsEnded());
        EXPECT_EQ(Dlg(d).HoldLineCount(), 2);
        t::PressKey(vk::Escape);
    });
    EXPECT_EQ(Run(), 2);
    EXPECT_EQ(CountSent("C0429"), 0);
}

TEST_F(HoldListTest, ModeMSelectsAmongSeveral) {
    Settings("[ReturnHold]\nAutoSelectMode=M\n");
    QueueList({HoldLine("LIB01", 1), HoldLine("LIB01", 2)});
    QueueList({HoldLine("LIB01", 2)});
    LetterReply();
    // The first of the two lines is the one printed, as the request sequence 1 below shows.
    // Auto-close ends the dialog although the reloaded list still holds request 2.
    script_->OnDialog([&](win::Dialog& d) { win::AdvanceClock(1500); EXPECT_TRUE(d.IsEnded()); });
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(SentLast<C0429Record>("C0429")->requestSequence, 1);
}

TEST_F(HoldListTest, PrintGoesThroughTheLoanCheck) {
    Settings("[ReturnHold]\nAutoSelect=N\n");
    QueueList({HoldLine("LIB01", 1), HoldLine("LIB01", 2)});
    QueueList({HoldLine("LIB01", 2)});
    // Status 20 opens the loan check. Once that is confirmed the same request goes out again with
    // its confirmed field set to Y, and the second letter reply answers it.
    LetterReply(20);
    LetterReply();
    script_->OnDialog([&](win::Dialog& d) {
        // The inner script is registered before the command is sent, because the check opens and
        // closes while SendCommand is still running.
        script_->OnDialog([](win::Dialog& check) {
            EXPECT_EQ(check.Text(), "Loan check");
            check.EndDialog(1);
        });
        d.SendCommand(kHoldPrint, 0, d.Item(kHoldPrint));
        EXPECT_TRUE(d.IsEnded());
    });
    EXPECT_EQ(Run(), 1);
    ASSERT_EQ(CountSent("C0429"), 2);
    EXPECT_EQ(SentLast<C0429Record>("C0429")->confirmed, "Y");
    EXPECT_TRUE(Output("print hold.prt"));
    // Cancelled loan check: nothing printed.
    outputs_.clear();
    QueueList({HoldLine("LIB01", 1)});
    LetterReply(20);
    script_->OnDialog([&](win::Dialog& d) {
        script_->OnDialog([](win::Dialog& check) { check.EndDialog(2); });
        d.SendCommand(kHoldPrint, 0, d.Item(kHoldPrint));
        EXPECT_FALSE(d.IsEnded());
        t::PressKey(vk::Escape);
    });
    Run();
    // The count runs on from the first half: two requests there and one here. A cancelled check
    // must not send a second one.
    EXPECT_EQ(CountSent("C0429"), 3);
    EXPECT_FALSE(Output("print hold.prt"));
}

TEST_F(HoldListTest, WithoutAutoCloseTheDialogStaysUntilTheLastRequestIsGone) {
    Settings("[ReturnHold]\nAutoClose=N\nAutoSelect=N\n");
    QueueList({HoldLine("LIB01", 1), HoldLine("LIB01", 2)});
    QueueList({HoldLine("LIB01", 2)});
    QueueList({});
    LetterReply();
    LetterReply();
    // The three queued lists hold two requests, one and none. The first print leaves a line and
    // the dialog stays, the second empties the list and ends it with the result 1.
    script_->OnDialog([&](win::Dialog& d) {
        d.SendCommand(kHoldPrint, 0, d.Item(kHoldPrint));
        EXPECT_FALSE(d.IsEnded());
        EXPECT_EQ(Dlg(d).HoldLineCount(), 1);
        d.SendCommand(kHoldPrint, 0, d.Item(kHoldPrint));
        EXPECT_TRUE(d.IsEnded());
    });
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(CountSent("C0429"), 2);
}

TEST_F(HoldListTest, ARequestOfAnotherLibraryPrintsButIsNotDeleted) {
    Settings("[ReturnHold]\nAutoSelect=N\n");
    QueueList({HoldLine("LIB07", 1)});
    script_->OnDialog([&](win::Dialog& d) {
        EXPECT_TRUE(d.Item(kHoldPrint)->IsEnabled());
        EXPECT_FALSE(d.Item(kHoldDelete)->IsEnabled());
        EXPECT_FALSE(d.Item(kHoldUpdate)->IsEnabled());
        EXPECT_FALSE(d.Item(kHoldExpand)->IsEnabled());
        // The command is sent straight to the dialog although its button is disabled, so the
        // handler itself has to refuse the deletion.
        d.SendCommand(kHoldDelete, 0, d.Item(kHoldDelete));
        // The select message with an index outside the list does nothing.
        d.Send(kSelectHoldLine, 5, 0);
        d.Send(kSelectHoldLine, static_cast<win::WParam>(-1), 0);
        EXPECT_EQ(Dlg(d).Requests().GetCurSel(), 0);
        t::PressKey(vk::Escape);
    });
    Run();
    EXPECT_EQ(CountSent("C0421"), 0);
}

TEST_F(HoldListTest, AFailedListKeepsTheDialogAway) {
    Status("C0436", "RETURN", 14);
    // The failure is reported in a message box, which needs its answer queued before Run().
    script_->AnswerMessageBox(win::cmd::Ok);
    EXPECT_EQ(Run(), 14);
    EXPECT_EQ(script_->DialogsRun(), 0);
}

// One row of the deletion table: the hold line to delete, the user's replies and what must have
// been sent by the end.
struct DeleteCase {
    const char* label;
    std::string line;
    // Given to the message boxes in the order in which they appear.
    std::vector<int> answers;
    const char* letter;  // C0448 sub-function, or "" for none
    const char* flag;    // C0421 deletion flag, or "" when nothing is deleted
    // Part of a message that must have been shown, or "" when the text is not checked.
    const char* shown;
};

TEST_F(HoldListTest, DeletePaths) {
    // Without this the single request of each case could be printed by the auto-select.
    Settings("[ReturnHold]\nAutoSelect=N\n");
    // A plain hold is deleted with flag N and a HOLD letter. A title request goes as a whole, with
    // flag Y and a TITLE letter, either at once (state S or number 1) or after a second question.
    // Answering No to that question still deletes, but with flag N and without a letter.
    const DeleteCase cases[] = {
        {"hold", HoldLine("LIB01", 1), {Yes}, "HOLD", "N", ""},
        {"not confirmed", HoldLine("LIB01", 1), {No}, "", "", ""},
        {"title not active", HoldLine("LIB01", 1, 1, 'T', ' ', 'N'), {Yes}, "", "", "not active"},
        {"title state S", HoldLine("LIB01", 1, 1, 'T', 'S'), {Yes}, "TITLE", "Y", "whole title request will"},
        {"title number 1", HoldLine("LIB01", 1, 1, 'T', ' ', 'Y', 1), {Yes}, "TITLE", "Y", ""},
        {"title asked yes", HoldLine("LIB01", 1, 1, 'T'), {Yes, Yes}, "TITLE", "Y", "Delete the whole"},
        {"title asked no", HoldLine("LIB01", 1, 1, 'T'), {Yes, No}, "", "N", "Delete the whole"},
    };
    for (const DeleteCase& c : cases) {
        // The server's record runs on through the loop, so every case compares against the counts
        // taken before it.
        const int letters = CountSent("C0448"), deletes = CountSent("C0421");
        const std::size_t boxes = Boxes().size();
        QueueList({c.line});
        // The reload is queued just for cases that delete. An unused empty list would stay in the
        // queue and answer the next case's first loading.
        if (*c.flag)
            QueueList({});  // the reload after the deletion
        for (int a : c.answers) script_->AnswerMessageBox(a);
        script_->OnDialog([&](win::Dialog& d) {
            d.SendCommand(kHoldDelete, 0, d.Item(kHoldDelete));
            // A deletion that empties the list has already ended the dialog. In the other cases
            // Escape has to close it, or Run() would not return.
            if (!d.IsEnded())
                t::PressKey(vk::Escape);
        });
        Run();
        EXPECT_EQ(CountSent("C0448"), letters + (*c.letter ? 1 : 0)) << c.label;
        if (*c.letter) {
            EXPECT_EQ(SentLast<C0448Record>("C0448")->header.subFunction, c.letter) << c.label;
        }
        EXPECT_EQ(CountSent("C0421"), deletes + (*c.flag ? 1 : 0)) << c.label;
        if (*c.flag) {
            EXPECT_EQ(SentLast<C0421Record>("C0421")->deletionFlag, c.flag) << c.label;
        }
        if (*c.shown) {
            bool found = false;
            // Starts at the number of boxes counted before the case, so a message from an earlier
            // case cannot satisfy this one.
            for (std::size_t i = boxes; i < Boxes().size(); ++i)
                found = found || Boxes()[i].find(c.shown) != std::string::npos;
            EXPECT_TRUE(found) << c.label;
        }
    }
}

class HoldListSnapshots : public HoldListTest {
  protected:
    void Shoot(const std::string& name) {
        Settings("[ReturnHold]\nAutoSelect=N\n");
        // One line of the own library and one of another, so the picture shows both kinds in the
        // same list.
        QueueList({HoldLine("LIB01", 1), HoldLine("LIB07", 2, 3)});
        script_->OnDialog([&](win::Dialog& d) {
            // The variable names a folder in which to keep the pictures. Without it they go to the
            // test's own directory.
            const char* dir = std::getenv("VORLA_PELVO_SNAPSHOTS");
            const std::filesystem::path out = dir != nullptr ? std::filesystem::path(dir) : dir_.path();
            EXPECT_TRUE(win::SaveWindowImage(d, (out / (name + ".png")).string()));
            t::PressKey(vk::Escape);
        });
        Run();
    }
};

TEST_F(HoldListSnapshots, BothDirectionsSmoke) {
    Shoot("hold-list-ltr");
    // Comes after the first picture, since the change of direction applies to whatever is opened
    // from here on.
    RightToLeft();
    Shoot("hold-list-rtl");
}

}  // namespace
}  // namespace return_test
