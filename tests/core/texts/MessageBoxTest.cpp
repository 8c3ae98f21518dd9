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

class MessageBoxTest : public TextsFixture {
protected:
    void SetUp() override {
        TextsFixture::SetUp();
        auto file = TableFile(false, "eng", "message.dat");
        Append(file, Msg("ASK_YN2", "Question", "YN", '2', 'Q', "Delete %s?"));
        Append(file, Msg("ASK_YNC", "Question", "YNC", '3', 'Q', "Save?"));
        Append(file, Msg("ASK_OC", "Confirm", "OC", ' ', 'I', "Go on?"));
        Append(file, Msg("INFO_C", "Note", "YN", 'C', 'S', "Only OK"));
        Append(file, Msg("JUST_O", "Note", "O", ' ', 'A', "Done"));
        Append(file, Msg("NONE", "Note", "", ' ', 'X', "Plain"));
        Append(file, Msg("TWO", "Fmt", "O", ' ', 'I', "%s and %d"));
        Append(file, "SHORT_LINE");
    }
    const win::MessageBoxRequest& LastBox() { return script_->MessageBoxes().back(); }
};

struct BoxCase {
    const char* key;
    int answer;  // what the user presses
    int expected;
    unsigned style;
};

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
    for (const BoxCase& c : cases) {
        script_->AnswerMessageBox(c.answer);
        EXPECT_EQ(vorla::ShowMessage(nullptr, c.key, "s", {"x"}) , c.expected) << c.key;
        EXPECT_EQ(LastBox().style, c.style) << c.key;
    }
    EXPECT_EQ(script_->MessageBoxes()[0].text, "Delete x?");
    EXPECT_EQ(script_->MessageBoxes()[0].caption, "Question");
}

// A default-button digit counts only when the entry has that many buttons.
TEST(MessageBoxStyle, DefaultButtonNeedsThatManyButtons) {
    using namespace win;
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
    std::filesystem::remove_all(root_ / "vorlacom" / "tab" / "eng");
    script_->AnswerMessageBox(win::cmd::Ok);
    vorla::ShowMessage(nullptr, "NO_SUCH_KEY", "");
    EXPECT_EQ(LastBox().text, "Unable to Find File: message.dat");
}

TEST_F(MessageBoxTest, MessageFromVorlacomAndLogStream) {
    std::ostringstream log;
    EXPECT_EQ(vorla::ShowMessageEx(nullptr, &log, "SERVER_MESSAGE", "s", {"to the log"}), 1);
    EXPECT_EQ(log.str(), "to the log\n");
    EXPECT_TRUE(script_->MessageBoxes().empty());
    std::string text;
    EXPECT_EQ(vorla::FormatMessageText(nullptr, text, "TWO", "s d", {"x", 2}), 1);
    EXPECT_EQ(text, "x and 2");
    script_->AnswerMessageBox(win::cmd::Ok);
    EXPECT_EQ(vorla::FormatMessageText(nullptr, text, "TWO", "d", {1}), 0);
    EXPECT_EQ(text, "");
}

TEST_F(MessageBoxTest, FrameworkErrorsFollowTheDiagnosticSetting) {
    std::ofstream(root_ / "vorlacom" / "tab" / "vorlacom.ini") << "[Main]\ndiagnostic=N\n";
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
    r.status = -5;
    EXPECT_EQ(vorla::ShowRequestError(nullptr, r, false), 1);
    EXPECT_EQ(r.errorText.size(), 200u);
}

TEST_F(MessageBoxTest, ServerErrorCaptionKeepsThePaddedServiceCode) {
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
    SetProgramKind(kProgramCirculation);
    EXPECT_TRUE(script_->Unexpected().empty());
}

}  // namespace
