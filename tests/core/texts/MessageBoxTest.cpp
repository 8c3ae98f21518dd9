// Message boxes by key, request errors and server messages.
#include <gtest/gtest.h>

#include <sstream>

#include "TextsFixture.h"
#include "core/BusyIndicator.h"
#include "core/ServiceRouter.h"
#include "platform/win/MessageBox.h"
#include "platform/win/Window.h"

namespace win = vorla::win;
using vorla::requests::RequestResult;

namespace {

// Runs the boxes against table files written into a test directory, with a script pressing the
// buttons in place of a user. The fixture appends entries to the program's message.dat; a test
// then queues the button through script_, makes the call, and checks the result and the recorded
// text, caption, style or owner. The answer has to be queued before the call that opens the box.
// message.dat and error.dat are looked up on disk again by later calls, so a test may extend or
// remove them between two calls and see the effect at once.
class MessageBoxTest : public TextsFixture {
protected:
    void SetUp() override {
        TextsFixture::SetUp();
        auto file = TableFile(false, "eng", "message.dat");
        // The arguments of Msg are key, title, buttons, default column, icon and text. The entries
        // differ in the columns that decide style and result, so changing one here shifts the
        // expected values of several tests.
        Append(file, Msg("ASK_YN2", "Question", "YN", '2', 'Q', "Delete %s?"));
        Append(file, Msg("ASK_YNC", "Question", "YNC", '3', 'Q', "Save?"));
        Append(file, Msg("ASK_OC", "Confirm", "OC", ' ', 'I', "Go on?"));
        Append(file, Msg("INFO_C", "Note", "YN", 'C', 'S', "Only OK"));
        Append(file, Msg("JUST_O", "Note", "O", ' ', 'A', "Done"));
        Append(file, Msg("NONE", "Note", "", ' ', 'X', "Plain"));
        Append(file, Msg("TWO", "Fmt", "O", ' ', 'I', "%s and %d"));
        // Too short to hold anything after the key. It sits in the file for each test of this
        // fixture, so a search for a missing key has to get past it.
        Append(file, "SHORT_LINE");
    }
    // Needs a recorded box: back() on an empty list is undefined. Tests that are not sure of a box
    // assert the count first.
    const win::MessageBoxRequest& LastBox() { return script_->MessageBoxes().back(); }
};

// The expected result is a position in the button set, not the pressed button's id: in a
// Yes/No/Cancel box Yes gives 1, No 2 and Cancel 3. The style is compared as a whole, so an extra
// flag fails as well as a missing one.
struct BoxCase {
    const char* key;
    int answer;  // what the user presses
    int expected;
    unsigned style;
};

// ASK_YN2 has buttons YN, default 2 and icon Q, which give YesNo, DefButton2 and IconQuestion.
// INFO_C also names YN, but its default column C drops the button set and makes the result 2. NONE
// has no buttons and an unknown icon letter, which gives a warning box whose OK returns 1.
TEST_F(MessageBoxTest, ButtonsDefaultsIconsAndResults) {
    using namespace win;
    const BoxCase cases[] = {
        {"ASK_YN2", cmd::No, 2, mb::YesNo | mb::DefButton2 | mb::IconQuestion},
        {"ASK_YN2", cmd::Yes, 1, mb::YesNo | mb::DefButton2 | mb::IconQuestion},
        {"ASK_YNC", cmd::Cancel, 3, mb::YesNoCancel | mb::DefButton3 | mb::IconQuestion},
        {"ASK_YNC", cmd::No, 2, mb::YesNoCancel | mb::DefButton3 | mb::IconQuestion},
        {"ASK_OC", cmd::Cancel, 2, mb::OkCancel | mb::IconInformation},
        {"ASK_OC", cmd::Ok, 1, mb::OkCancel | mb::IconInformation},
        {"INFO_C", cmd::Ok, 2, mb::IconStop},
        {"JUST_O", cmd::Ok, 2, mb::IconInformation},
        {"NONE", cmd::Ok, 1, mb::IconWarning},
    };
    // The same signature and argument go with each key, although ASK_YN2 alone has a placeholder.
    // The loop therefore checks result and style; the text is checked below for the first box,
    // which is an ASK_YN2 one.
    for (const BoxCase& c : cases) {
        script_->AnswerMessageBox(c.answer);
        EXPECT_EQ(vorla::ShowMessage(nullptr, c.key, "s", {"x"}) , c.expected) << c.key;
        EXPECT_EQ(LastBox().style, c.style) << c.key;
    }
    EXPECT_EQ(script_->MessageBoxes()[0].text, "Delete x?");
    EXPECT_EQ(script_->MessageBoxes()[0].caption, "Question");
}

// A box closed without a button (Esc, the frame's close button, or a runner
// that reports nothing pressed) takes the negative answer of its button set.
TEST_F(MessageBoxTest, ClosedBoxNeverAgrees) {
    using namespace win;
    // Cancel is also a real button of two of the sets, while 0 and -1 match no button. A Yes/No
    // box has no Cancel, so there the id must be turned into 2, the position of No.
    const int closedAnswers[] = {cmd::Cancel, 0, -1};
    const struct {
        const char* key;
        int closed;
    } sets[] = {
        {"ASK_YN2", 2},  // Yes/No: No
        {"ASK_YNC", 3},  // Yes/No/Cancel: Cancel
        {"ASK_OC", 2},   // OK/Cancel: Cancel
        {"INFO_C", 2},   // default column "C": always 2
        {"JUST_O", 2},   // OK only, "O": always 2
    };
    for (const auto& s : sets) {
        for (int closed : closedAnswers) {
            script_->AnswerMessageBox(closed);
            EXPECT_EQ(vorla::ShowMessage(nullptr, s.key, "s", {"x"}), s.closed) << s.key << " closed as " << closed;
        }
    }
    // A Yes/No box whose frame is closed reports No from the toolkit as well.
    script_->AnswerMessageBox(cmd::No);
    EXPECT_EQ(vorla::ShowMessage(nullptr, "ASK_YN2", "s", {"x"}), 2);
    // A pressed Yes still has to come through as 1; turning every answer into the negative one
    // would pass the loop above but fail here.
    script_->AnswerMessageBox(cmd::Yes);
    EXPECT_EQ(vorla::ShowMessage(nullptr, "ASK_YNC", "s", {"x"}), 1);
}

// A default-button digit counts only when the entry has that many buttons.
TEST(MessageBoxStyle, DefaultButtonNeedsThatManyButtons) {
    using namespace win;
    // With one button O, the digit 2 is ignored and the icon alone is left; YN with 3 likewise
    // gets no default flag. C as the default removes even the YNC buttons. The unknown set XY adds
    // no button flag, and the unknown icon z becomes a warning.
    struct Case {
        const char* buttons;
        char def;
        char icon;
        unsigned style;
    } cases[] = {
        {"O", '2', 'I', mb::IconInformation},
        {"YN", '3', 'Q', mb::YesNo | mb::IconQuestion},
        {"YNC", '2', 'H', mb::YesNoCancel | mb::DefButton2 | mb::IconStop},
        {"OC", '2', 'A', mb::OkCancel | mb::DefButton2 | mb::IconInformation},
        {"", '3', 'S', mb::IconStop},
        {"YNC", 'C', 'Q', mb::IconQuestion},
        {"XY", '1', 'z', mb::IconWarning},
    };
    for (const Case& c : cases) {
        vorla::MessageEntry e;
        e.buttons = c.buttons;
        e.defaultButton = c.def;
        e.icon = c.icon;
        EXPECT_EQ(vorla::TextTable::MessageBoxStyle(e), c.style) << c.buttons << " " << c.def;
    }
}

// The text of TWO is "%s and %d", so the signature "s" is one placeholder short. The text is
// replaced by the format error while the caption still comes from the entry; with "s d" the same
// entry is filled in normally.
TEST_F(MessageBoxTest, SignatureMismatchShowsTheFormatErrorWithTheEntrysButtons) {
    script_->AnswerMessageBox(win::cmd::Ok);
    vorla::ShowMessage(nullptr, "TWO", "s", {"a"});
    EXPECT_EQ(LastBox().text, "Format of Message: TWO in File message.dat, Inconsistent with: \"s\"");
    EXPECT_EQ(LastBox().caption, "Fmt");
    script_->AnswerMessageBox(win::cmd::Ok);
    vorla::ShowMessage(nullptr, "TWO", "s d", {"a", 7});
    EXPECT_EQ(LastBox().text, "a and 7");
}

TEST_F(MessageBoxTest, MissingKeyOrFileIsReportedInAnErrorBox) {
    script_->AnswerMessageBox(win::cmd::Ok);
    vorla::ShowMessage(nullptr, "NO_SUCH_KEY", "");
    EXPECT_EQ(LastBox().caption, "Error");
    EXPECT_EQ(LastBox().text, "Unable to Find Id: NO_SUCH_KEY in File: message.dat");
    // This removes vorlacom's table while the program's message.dat stays. The error still changes
    // from a missing id to a missing file, because vorlacom's directory is searched last and
    // decides the error text.
    std::filesystem::remove_all(root_ / "vorlacom" / "tab" / "eng");
    script_->AnswerMessageBox(win::cmd::Ok);
    vorla::ShowMessage(nullptr, "NO_SUCH_KEY", "");
    EXPECT_EQ(LastBox().text, "Unable to Find File: message.dat");
}

TEST_F(MessageBoxTest, MessageFromVorlacomAndLogStream) {
    std::ostringstream log;
    // With a stream given, the text goes there with a line feed added and no box opens. The key
    // exists in vorlacom's table, not in the entries of SetUp, so the search also has to go on
    // past the program's file.
    EXPECT_EQ(vorla::ShowMessageEx(nullptr, &log, "SERVER_MESSAGE", "s", {"to the log"}), 1);
    EXPECT_EQ(log.str(), "to the log\n");
    EXPECT_TRUE(script_->MessageBoxes().empty());
    std::string text;
    EXPECT_EQ(vorla::FormatMessageText(nullptr, text, "TWO", "s d", {"x", 2}), 1);
    EXPECT_EQ(text, "x and 2");
    script_->AnswerMessageBox(win::cmd::Ok);
    // The signature "d" does not fit "%s and %d". text still holds "x and 2" from the call before,
    // so the empty string shows that a failed call clears its destination and leaves no old text
    // to be used.
    EXPECT_EQ(vorla::FormatMessageText(nullptr, text, "TWO", "d", {1}), 0);
    EXPECT_EQ(text, "");
}

TEST_F(MessageBoxTest, FrameworkErrorsFollowTheDiagnosticSetting) {
    // The temporary stream is closed at the end of the statement, so the setting is on disk before
    // the next call reads it.
    std::ofstream(root_ / "vorlacom" / "tab" / "vorlacom.ini") << "[Main]\ndiagnostic=N\n";
    // While the setting is off, the result is that of the entry's default button: 2 for ASK_YN2, 3
    // for ASK_YNC, and 1 for ASK_OC, whose default column is blank. JUST_O gives 2 as it does when
    // shown, and an unknown key gives 1.
    EXPECT_EQ(vorla::ReportFrameworkError(nullptr, "ASK_YN2", "s", {"x"}), 2);
    EXPECT_EQ(vorla::ReportFrameworkError(nullptr, "ASK_YNC", "", {}), 3);
    EXPECT_EQ(vorla::ReportFrameworkError(nullptr, "ASK_OC", "", {}), 1);
    EXPECT_EQ(vorla::ReportFrameworkError(nullptr, "JUST_O", "", {}), 2);
    EXPECT_EQ(vorla::ReportFrameworkError(nullptr, "NO_SUCH_KEY", "", {}), 1);
    EXPECT_TRUE(script_->MessageBoxes().empty());
    std::ofstream(root_ / "vorlacom" / "tab" / "vorlacom.ini") << "[Main]\ndiagnostic=y\n";
    script_->AnswerMessageBox(win::cmd::Yes);
    EXPECT_EQ(vorla::ReportFrameworkError(nullptr, "ASK_YN2", "s", {"x"}), 1);
    EXPECT_EQ(script_->MessageBoxes().size(), 1u);
}

TEST_F(MessageBoxTest, TransportErrorComesFromErrorDat) {
    RequestResult r;
    r.status = -11;
    script_->AnswerMessageBox(win::cmd::Ok);
    EXPECT_EQ(vorla::ShowRequestError(nullptr, r, true), 1);
    EXPECT_EQ(r.errorText, "The library code is not defined in library.ini.");
    // The caption is the entry's title followed by the service in lower case and the status
    // number.
    EXPECT_EQ(LastBox().caption, "Library (global -11)");
    // Without the show flag nothing is shown; an unknown number always shows its box.
    std::size_t boxes = script_->MessageBoxes().size();
    r.status = -22;
    EXPECT_EQ(vorla::ShowRequestError(nullptr, r, false), 1);
    EXPECT_EQ(script_->MessageBoxes().size(), boxes);
    r.status = -55;
    script_->AnswerMessageBox(win::cmd::Ok);
    EXPECT_EQ(vorla::ShowRequestError(nullptr, r, false), 0);
    EXPECT_EQ(LastBox().text, "Error Code: -55\r\n\r\nService: GLOBAL\r\n\r\nNot Found in File: error.dat");
    // The program's own error.dat comes first and its long texts are cut for the result.
    Append(TableFile(false, "eng", "error.dat"), Err("GLOBAL", -5, "Own", std::string(300, 'e')));
    // The program's error.dat did not exist for the earlier lookups of this test and is still
    // found now. Of its 300 characters 200 reach errorText.
    r.status = -5;
    EXPECT_EQ(vorla::ShowRequestError(nullptr, r, false), 1);
    EXPECT_EQ(r.errorText.size(), 200u);
}

// What a request error shows for each kind of status.
TEST_F(MessageBoxTest, RequestErrorsByStatusKind) {
    // The last request supplies the service code in captions of server errors, so it has to be set
    // before the loop. The -4 entry for OTHER below must be passed over: a transport status is
    // looked up under GLOBAL, here in vorlacom's table.
    vorla::SetLastRequest("C0302     REPLACE   more");
    Append(TableFile(false, "eng", "error.dat"), Err("GLOBAL", -7, "Own Net", "Program's own text"));
    Append(TableFile(false, "eng", "error.dat"), Err("OTHER", -4, "Other", "Not for GLOBAL"));
    // Negative statuses take their text from error.dat and return 1 when found, 0 when not.
    // Positive ones keep the server's own text and return the pressed button's id when shown.
    // Zero, and a positive status without the show flag, return 1 and leave errorText as it was.
    struct Case {
        int status;
        bool show;
        int result;
        const char* caption;  // null: no box
        const char* text;     // the box text, and for found transport statuses the result's text
    } cases[] = {
        {-7, true, 1, "Own Net (global -7)", "Program's own text"},
        {-4, true, 1, "Network (global -4)", "The server's host name could not be found."},
        {-4, false, 1, nullptr, "The server's host name could not be found."},
        {-3, false, 0, "Error", "Error Code: -3\r\n\r\nService: GLOBAL\r\n\r\nNot Found in File: error.dat"},
        {0, false, 1, nullptr, "kept"},
        {12, false, 1, nullptr, "kept"},
        {12, true, win::cmd::Ok, "Server Error (c0302     replace 12)", "kept"},
        {20, true, win::cmd::Ok, "Server Error (c0302     replace 20)", "kept"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        RequestResult r;
        r.status = c.status;
        r.errorText = "kept";
        std::size_t before = script_->MessageBoxes().size();
        if (c.caption != nullptr) {
            script_->AnswerMessageBox(win::cmd::Ok);
        }
        EXPECT_EQ(vorla::ShowRequestError(nullptr, r, c.show), c.result);
        if (c.caption == nullptr) {
            EXPECT_EQ(script_->MessageBoxes().size(), before);
            EXPECT_EQ(r.errorText, c.text);
        } else {
            // An assertion that ends the test, since without a new box LastBox would read the box
            // of an earlier case.
            ASSERT_EQ(script_->MessageBoxes().size(), before + 1);
            EXPECT_EQ(LastBox().caption, c.caption);
            EXPECT_EQ(LastBox().text, c.text);
            EXPECT_EQ(LastBox().style, win::mb::IconWarning);
            if (c.status < 0 && c.result == 1) {
                EXPECT_EQ(r.errorText, c.text);
            }
        }
    }
    // Without vorlacom's error.dat an unknown transport status names the missing file.
    std::filesystem::remove(TableFile(true, "eng", "error.dat"));
    RequestResult r;
    r.status = -22;
    script_->AnswerMessageBox(win::cmd::Ok);
    EXPECT_EQ(vorla::ShowRequestError(nullptr, r, false), 0);
    EXPECT_EQ(LastBox().text, "Unable to Find File: error.dat");
    EXPECT_EQ(LastBox().caption, "Error");
}

// Boxes belong to the given window when it is one, else to the main window; a message
// box without an owner has none.
TEST_F(MessageBoxTest, BoxOwners) {
    win::Window main;
    ASSERT_TRUE(main.Create("generic", "main", win::style::Overlapped, {0, 0, 100, 100}, nullptr, 0));
    win::Window form;
    ASSERT_TRUE(form.Create("generic", "form", win::style::Overlapped, {0, 0, 100, 100}, nullptr, 0));
    win::Window never;  // not created: no window
    // The main window is shared state that box calls read, so it is set once the window has a
    // handle.
    win::SetMainWindow(&main);
    struct Case {
        const win::Window* owner;
        bool message;  // ShowMessage, else a server error
        win::WindowHandle expected;
    } cases[] = {
        {nullptr, true, 0},
        {&form, true, form.Handle()},
        {&never, true, main.Handle()},
        {nullptr, false, main.Handle()},
        {&form, false, form.Handle()},
        {&never, false, main.Handle()},
    };
    for (const Case& c : cases) {
        script_->AnswerMessageBox(win::cmd::Ok);
        if (c.message) {
            vorla::ShowMessage(c.owner, "JUST_O", "");
        } else {
            RequestResult r;
            r.status = 5;
            vorla::ShowRequestError(c.owner, r, true);
        }
        EXPECT_EQ(LastBox().owner, c.expected) << c.message;
    }
    // main is a local variable; the pointer has to be cleared before it is destroyed, or later
    // boxes would use a dead window.
    win::SetMainWindow(nullptr);
}

TEST_F(MessageBoxTest, ServerErrorCaptionKeepsThePaddedServiceCode) {
    // The code is two fields of ten characters, C0401 and GET. The caption has them in lower case
    // with the blanks between them kept and those after GET dropped; the rest of the record stays
    // out.
    vorla::SetLastRequest("C0401     GET       rest of the record");
    RequestResult r;
    r.status = 12;
    r.errorText = "Record locked";
    script_->AnswerMessageBox(win::cmd::Ok);
    EXPECT_EQ(vorla::ShowRequestError(nullptr, r, true), win::cmd::Ok);
    EXPECT_EQ(LastBox().caption, "Server Error (c0401     get 12)");
    EXPECT_EQ(LastBox().text, "Record locked");
    EXPECT_EQ(LastBox().style, win::mb::IconWarning);
}

// Box texts are cut by characters: two-byte and four-byte characters are not cut short.
TEST_F(MessageBoxTest, BoxLimitsCountCharacters) {
    auto repeat = [](const std::string& s, int n) {
        std::string out;
        for (int i = 0; i < n; ++i) {
            out += s;
        }
        return out;
    };
    // The limit is 1275 UTF-16 units. After 1274 letters a four-byte character would need units
    // 1275 and 1276, so it is dropped whole; after 1273 it just fits and the "b" is cut. The
    // literal is split before "b" because that letter would otherwise be read as part of the hex
    // escape.
    struct Case {
        std::string text;
        std::string shown;
    } cases[] = {
        {repeat("\xC3\xA9", 1000), repeat("\xC3\xA9", 1000)},               // 2000 bytes, 1000 characters
        {repeat("\xC3\xA9", 1300), repeat("\xC3\xA9", 1275)},
        {repeat("a", 1274) + "\xF0\x9F\x98\x80", repeat("a", 1274)},         // two units do not fit
        {repeat("a", 1273) + "\xF0\x9F\x98\x80" "b", repeat("a", 1273) + "\xF0\x9F\x98\x80"},
    };
    for (const Case& c : cases) {
        script_->AnswerMessageBox(win::cmd::Ok);
        vorla::ShowMessage(nullptr, "SERVER_MESSAGE", "s", {c.text});
        EXPECT_EQ(LastBox().text, c.shown) << c.text.size();
    }
    vorla::SetLastRequest("C0401     GET");
    RequestResult r;
    r.status = 3;
    // Server errors have a smaller limit of 255 characters: 250 two-byte letters, 500 bytes, pass
    // whole, and 300 are cut to 255.
    r.errorText = repeat("\xD0\x96", 250);
    script_->AnswerMessageBox(win::cmd::Ok);
    vorla::ShowRequestError(nullptr, r, true);
    EXPECT_EQ(LastBox().text, r.errorText);
    r.errorText = repeat("\xD0\x96", 300);
    script_->AnswerMessageBox(win::cmd::Ok);
    vorla::ShowRequestError(nullptr, r, true);
    EXPECT_EQ(LastBox().text, repeat("\xD0\x96", 255));
}

TEST_F(MessageBoxTest, ServerMessageLines) {
    // The text starts with a two-digit line count; each line is a four-digit length and that many
    // characters. "020005Hello0003Bye" is two lines, of 5 and 3 characters, each shown with a line
    // feed. A count or length larger than what is there ends at the end of the text.
    struct Case {
        const char* extra;
        const char* shown;  // null: no box
    } cases[] = {
        {"020005Hello0003Bye", "Hello\nBye\n"},
        {"00", nullptr},
        {"", nullptr},
        {"010020Trailing", "Trailing\n"},      // cut short: what is there
        {"050002ab", "ab\n"},                   // fewer lines than counted
        {"020002ab00x9zz", "ab\n"},             // a length that is no number ends the list
    };
    for (const Case& c : cases) {
        std::size_t before = script_->MessageBoxes().size();
        RequestResult r;
        r.extraText = c.extra;
        if (c.shown != nullptr) {
            script_->AnswerMessageBox(win::cmd::Ok);
        }
        vorla::ShowServerMessage(nullptr, r);
        if (c.shown == nullptr) {
            EXPECT_EQ(script_->MessageBoxes().size(), before) << c.extra;
        } else {
            ASSERT_EQ(script_->MessageBoxes().size(), before + 1) << c.extra;
            EXPECT_EQ(LastBox().text, c.shown) << c.extra;
        }
    }
    // The print daemon shows nothing.
    SetProgramKind(kProgramPrintDaemon);
    RequestResult r;
    r.extraText = "010002ab";
    vorla::ShowServerMessage(nullptr, r);
    // Set back before the test ends, so that what runs later does not act as the print daemon.
    SetProgramKind(kProgramCirculation);
    EXPECT_TRUE(script_->Unexpected().empty());
}

}  // namespace
