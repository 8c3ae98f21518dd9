// The one-field prompts through the modal runner: bounds and OK, the empty start of a
// number below 1, a number beyond a long's range, mode 2's empty answer, and a password
// that stays only in the caller's buffer.
#include <cstdlib>

#include "ExpandFixture.h"
#include "forms/PromptDialogs.h"
#include "forms/VorlaEdit.h"
#include "platform/win/Application.h"
#include "platform/win/Keys.h"
#include "platform/win/ScriptedRunner.h"
#include "platform/win/TestInput.h"
#include "requests/PatronLookupServices.h"

namespace t = vorla::win::testing;

namespace {

using PromptTest = ExpandFixture;

Window* Ok(Dialog& d) {
    return d.Item(cmd::Ok);
}
Window* Field(Dialog& d) {
    return d.Item(kPromptEdit);
}

void Retype(Dialog& d, const std::string& text) {
    Field(d)->SetFocus();
    Field(d)->SetText("");
    t::TypeText(text);
}

TEST_F(PromptTest, TheNumberMustLieWithinItsBounds) {
    ScopedModalScript script;
    std::vector<std::pair<std::string, bool>> seen;
    script->OnDialog([&](Dialog& d) {
        EXPECT_EQ(Field(d)->Text(), "");  // 0 starts empty
        for (const char* typed : {"0", "100", "5", "", "99999999999999999999999", "1", "99"}) {
            Retype(d, typed);
            seen.emplace_back(typed, Ok(d)->IsEnabled());
        }
        Retype(d, "100");
        t::PressKey(vk::Return);  // a disabled OK does nothing
        EXPECT_TRUE(d.IsWindow());
        Retype(d, "42");
        t::PressKey(vk::Return);
    });
    long value = 0;
    EXPECT_EQ(RunPromptDialog(nullptr, "NumberPrompt", value, 30, 1, 99), cmd::Ok);
    EXPECT_EQ(value, 42);
    const std::vector<std::pair<std::string, bool>> expected{
        {"0", false}, {"100", false}, {"5", true}, {"", false}, {"99999999999999999999999", false},
        {"1", true},  {"99", true}};
    EXPECT_EQ(seen, expected);
}

TEST_F(PromptTest, CancelLeavesTheNumberAndUnboundedTakesAny) {
    ScopedModalScript script;
    script->OnDialog([](Dialog& d) {
        EXPECT_EQ(Field(d)->Text(), "7");
        Retype(d, "8");
        t::PressKey(vk::Escape);
    });
    script->OnDialog([](Dialog& d) {
        Retype(d, "123456");
        EXPECT_TRUE(Ok(d)->IsEnabled());
        t::PressKey(vk::Return);
    });
    long value = 7;
    EXPECT_EQ(RunPromptDialog(nullptr, "NumberPrompt", value, 10, 1, 99), cmd::Cancel);
    EXPECT_EQ(value, 7);
    EXPECT_EQ(RunPromptDialog(nullptr, "NumberPrompt", value, 10, -1, -1), cmd::Ok);
    EXPECT_EQ(value, 123456);
}

TEST_F(PromptTest, TextModesEmptyAnswerAndPassword) {
    ScopedModalScript script;
    script->OnDialog([](Dialog& d) {
        EXPECT_TRUE(Ok(d)->IsEnabled());
        Field(d)->SetText("");
        EXPECT_TRUE(Ok(d)->IsEnabled());
        t::PressKey(vk::Return);
    });
    std::string text = "old";
    EXPECT_EQ(RunPromptDialogEx(nullptr, "TextPrompt", text, 20, 2, true), cmd::Ok);
    EXPECT_EQ(text, "");

    Window* field = nullptr;
    script->OnDialog([&](Dialog& d) {
        field = Field(d);
        EXPECT_FALSE(Ok(d)->IsEnabled());
        EXPECT_NE(field->Style() & style::EditPassword, 0u);
        Retype(d, "Secret");
        t::PressKey(vk::Return);
    });
    std::string password;
    EXPECT_EQ(RunPromptDialogEx(nullptr, "PasswordPrompt", password, 20, 1, false), cmd::Ok);
    EXPECT_EQ(password, "Secret");  // mixed case kept
}

TEST_F(PromptTest, TextPromptNeedsATextAndKeepsCancelledOnesOut) {
    ScopedModalScript script;
    script->OnDialog([](Dialog& d) {
        EXPECT_EQ(Field(d)->Text(), "ABC");
        Retype(d, "");
        EXPECT_FALSE(Ok(d)->IsEnabled());
        t::PressKey(vk::Return);  // nothing to confirm
        EXPECT_TRUE(d.IsWindow());
        Retype(d, "XYZ");
        t::PressKey(vk::Escape);
    });
    script->OnDialog([](Dialog& d) {
        Retype(d, "NEW");
        EXPECT_TRUE(Ok(d)->IsEnabled());
        t::PressKey(vk::Return);
    });
    std::string text = "ABC";
    EXPECT_EQ(RunTextPromptDialog(nullptr, "TextPrompt", text, 20, 0), cmd::Cancel);
    EXPECT_EQ(text, "ABC");
    EXPECT_EQ(RunTextPromptDialog(nullptr, "TextPrompt", text, 20, 0), cmd::Ok);
    EXPECT_EQ(text, "NEW");
}

TEST_F(PromptTest, TwoTextsReadOnlyFieldsComeBackUnchanged) {
    struct Case {
        int firstLength;
        int secondLength;
        std::string expectFirst;
        std::string expectSecond;
    };
    const Case cases[] = {
        {-1, 10, "KEEP", "TYPED"},
        {10, 10, "TYPED", "TYPED"},
        {-1, -1, "KEEP", "SECOND"},  // a confirmation of two read-only texts
    };
    for (const Case& c : cases) {
        ScopedModalScript script;
        script->OnDialog([&](Dialog& d) {
            for (int id : {kTwoTextFirst, kTwoTextSecond}) {
                Window* e = d.Item(id);
                const bool readOnly = (e->Style() & style::EditReadOnly) != 0;
                EXPECT_EQ(readOnly, (id == kTwoTextFirst ? c.firstLength : c.secondLength) == -1);
                if (!readOnly) {
                    e->SetFocus();
                    e->SetText("");
                    t::TypeText("TYPED");
                }
            }
            t::PressKey(vk::Return);
        });
        std::string first = "KEEP";
        std::string second = "SECOND";
        EXPECT_EQ(RunPromptDialog3042(nullptr, "TwoTextPrompt", first, c.firstLength, second, c.secondLength),
                  cmd::Ok);
        EXPECT_EQ(first, c.expectFirst);
        EXPECT_EQ(second, c.expectSecond);
    }
}

TEST_F(PromptTest, EnterInTheReturnFieldConfirmsOnlyAText) {
    ScopedModalScript script;
    script->OnDialog([](Dialog& d) {
        Window* e = d.Item(kReturnPromptEdit);
        EXPECT_FALSE(Ok(d)->IsEnabled());
        e->SetFocus();
        t::PressKey(vk::Return);  // empty: nothing to confirm
        PumpWaitingMessages();
        EXPECT_TRUE(d.IsWindow());
        t::TypeText("BC123");
        t::PressKey(vk::Return);
    });
    std::string text;
    EXPECT_EQ(RunPlainReturnPromptDialog(nullptr, "ReturnPrompt", text, 20), cmd::Ok);
    EXPECT_EQ(text, "BC123");
}

TEST_F(PromptTest, PatronIdIsCheckedWithoutBlanksAndAnErrorKeepsTheDialogOpen) {
    using vorla::requests::C0106Record;
    Answer<C0106Record>("", [](const C0106Record& asked, C0106Record& r) {
        if (asked.identifier == "UNKNOWN") {
            r.header.returnStatus = 11;
            r.header.errorText = "no such patron";
        } else {
            r.patronId = "PAT-" + asked.identifier;
        }
    });
    ScopedModalScript script;
    script->OnDialog([](Dialog& d) {
        Window* e = d.Item(kUserIdEdit);
        EXPECT_FALSE(Ok(d)->IsEnabled());
        e->SetFocus();
        t::TypeText("UNKNOWN");
        t::PressKey(vk::Return);
        EXPECT_TRUE(d.IsWindow());  // the error was shown; the user corrects
        e->SetText("");
        e->SetText("B 12\t3");
        t::PressKey(vk::Return);
    });
    script->AnswerMessageBox(cmd::Ok);
    std::string userId = "unchanged";
    EXPECT_EQ(RunUserIdPromptDialog(nullptr, "UserIdPrompt", "LIB01", userId), cmd::Ok);
    EXPECT_EQ(script->MessageBoxes().size(), 1u);
    ASSERT_GE(server.Requests().size(), 2u);
    EXPECT_EQ(Sent<C0106Record>(1)->identifier, "B123");
    EXPECT_EQ(Sent<C0106Record>(1)->header.subFunction, "ID");
    EXPECT_EQ(Sent<C0106Record>(1)->header.libraryCode, "LIB01");
    EXPECT_EQ(userId, "PAT-B123");
}

TEST_F(PromptTest, ThePatronListChoiceClosesTheDialog) {
    std::string seenLibrary;
    Point seen{-1, -1}, expected{-2, -2};
    SetUserListRunner([&](Window* parent, const std::string& library, int x, int y, std::string& userId) {
        seenLibrary = library;
        seen = {x, y};
        // At the list button's top and trailing (right, left to right) edge.
        Window* button = parent->Child(kUserIdListButton);
        const Rect r = button->ClientRect();
        expected = button->ClientToScreen(Point{r.right, r.top});
        userId = "P777";
        return cmd::Ok;
    });
    ScopedModalScript script;
    script->OnDialog([](Dialog& d) {
        d.Send(msg::Command, MakeWParam(kUserIdListButton, notify::Clicked),
               static_cast<LParam>(d.Item(kUserIdListButton)->Handle()));
    });
    std::string userId;
    const int result = RunUserIdPromptDialog(nullptr, "UserIdPrompt", "LIB02", userId);
    SetUserListRunner(nullptr);
    EXPECT_EQ(result, cmd::Ok);
    EXPECT_EQ(seenLibrary, "LIB02");
    EXPECT_EQ(seen.x, expected.x);
    EXPECT_EQ(seen.y, expected.y);
    EXPECT_EQ(userId, "P777");
}

TEST_F(PromptTest, Snapshots) {
    const char* env = std::getenv("VORLA_FORMS_SNAPSHOTS");
    const std::filesystem::path out = env != nullptr ? std::filesystem::path(env) : dir.path();
    for (const char* suffix : {"", "_rtl"}) {
        if (std::string(suffix) == "_rtl")
            languages_->SelectLanguage(1);
        ScopedModalScript script;
        script->OnDialog([&](Dialog& d) {
            Retype(d, "42");
            EXPECT_TRUE(SaveWindowImage(d, (out / (std::string("NumberPrompt") + suffix + ".png")).string()));
            t::PressKey(vk::Escape);
        });
        long value = 0;
        RunPromptDialog(nullptr, "NumberPrompt", value, 10, 1, 99);
        script->OnDialog([&](Dialog& d) {
            EXPECT_TRUE(
                SaveWindowImage(d, (out / (std::string("TwoTextPrompt") + suffix + ".png")).string()));
            t::PressKey(vk::Escape);
        });
        std::string first = "MAIN LIBRARY";
        std::string second = "ILL";
        RunPromptDialog3042(nullptr, "TwoTextPrompt", first, -1, second, 10);
        script->OnDialog([&](Dialog& d) {
            EXPECT_TRUE(SaveWindowImage(d, (out / (std::string("ReturnPrompt") + suffix + ".png")).string()));
            t::PressKey(vk::Escape);
        });
        std::string code = "BC123";
        RunPlainReturnPromptDialog(nullptr, "ReturnPrompt", code, 20);
        script->OnDialog([&](Dialog& d) {
            d.Item(kUserIdEdit)->SetText("B123");
            EXPECT_TRUE(SaveWindowImage(d, (out / (std::string("UserIdPrompt") + suffix + ".png")).string()));
            t::PressKey(vk::Escape);
        });
        std::string userId;
        RunUserIdPromptDialog(nullptr, "UserIdPrompt", "LIB01", userId);
        const auto shoot = [&](const char* name) {
            script->OnDialog([&out, suffix, name](Dialog& d) {
                EXPECT_TRUE(SaveWindowImage(d, (out / (std::string(name) + suffix + ".png")).string()));
                t::PressKey(vk::Escape);
            });
        };
        long date = 20261217;
        long time = 1430;
        double amount = 12.5;
        std::string note;
        shoot("DatePrompt");
        RunDatePromptDialog(nullptr, "DatePrompt", date);
        shoot("DateTimePrompt");
        RunDateTimePromptDialog(nullptr, "DateTimePrompt", date, time);
        shoot("FloatPrompt");
        RunNumberPromptDialog(nullptr, "FloatPrompt", amount, 6, 2, true);
        shoot("TextFloatPrompt");
        RunTextFloatPromptDialog(nullptr, "TextFloatPrompt", note, 20, amount, 6, 2);
    }
}

TEST_F(PromptTest, DatesTimesAndNumbersComeBackOnOkOnly) {
    ScopedModalScript script;
    long date = 20261217;
    long time = 1430;
    script->OnDialog([](Dialog& d) {
        EXPECT_TRUE(d.Item(cmd::Ok)->IsEnabled());
        t::PressKey(vk::Return);
    });
    EXPECT_EQ(RunDatePromptDialog(nullptr, "DatePrompt", date), cmd::Ok);
    EXPECT_EQ(date, 20261217);
    script->OnDialog([](Dialog&) { t::PressKey(vk::Escape); });
    long kept = 20250101;
    EXPECT_EQ(RunDatePromptDialog(nullptr, "DatePrompt", kept), cmd::Cancel);
    EXPECT_EQ(kept, 20250101);
    script->OnDialog([](Dialog&) { t::PressKey(vk::Return); });
    EXPECT_EQ(RunDateTimePromptDialog(nullptr, "DateTimePrompt", date, time), cmd::Ok);
    EXPECT_EQ(date, 20261217);
    EXPECT_EQ(time, 1430);

    double value = 12.5;
    script->OnDialog([](Dialog& d) {
        EXPECT_FALSE(d.Item(kPromptFloatEdit)->IsEnabled());  // not editable: a confirmation
        t::PressKey(vk::Return);
    });
    EXPECT_EQ(RunNumberPromptDialog(nullptr, "FloatPrompt", value, 6, 2, false), cmd::Ok);
    EXPECT_DOUBLE_EQ(value, 12.5);

    std::string text = "old";
    script->OnDialog([](Dialog& d) {
        EXPECT_EQ(d.Item(kTextFloatText)->Text(), "");  // the text starts empty
        d.Item(kTextFloatText)->SetFocus();
        t::TypeText("FINE");
        t::PressKey(vk::Return);
    });
    EXPECT_EQ(RunTextFloatPromptDialog(nullptr, "TextFloatPrompt", text, 3, value, 6, 2), cmd::Ok);
    EXPECT_EQ(text, "FIN");
    EXPECT_DOUBLE_EQ(value, 12.5);
}

}  // namespace
