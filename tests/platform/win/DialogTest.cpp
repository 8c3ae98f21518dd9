// Dialogs from templates: building, keyboard (Tab, Enter, Escape), the modal runner,
// message boxes and rendering.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/win/Application.h"
#include "platform/win/Controls.h"
#include "platform/win/Dialog.h"
#include "platform/win/ExtraControls.h"
#include "platform/win/MessageBox.h"
#include "platform/win/ScriptedRunner.h"
#include "platform/win/TestInput.h"
#include "support/TempDir.h"

namespace vorla::win {
namespace {

// These numbers repeat the ids written in kTemplates. Nothing ties the two together, so a change
// to one has to be made in the other by hand.
constexpr int kLoginDialog = 9001;
constexpr int kUser = 1001;
constexpr int kPassword = 1002;
constexpr int kRemember = 1003;
constexpr int kLibrary = 1004;
constexpr int kSearch = 1005;

constexpr const char* kTemplates = R"(
# test templates
dialog 9001 LoginDialog 0 0 220 110 caption "Log in" font "Tahoma" 8
  static 2001 "&User:" 7 9 50 8
  edit 1001 "" 60 7 100 12
  static 2002 "Password:" 7 25 50 8
  edit 1002 "" 60 23 100 12 password
  check 1003 "Remember me" 60 40 100 10
  combo 1004 "" 60 55 100 60 dropdownlist sort
  button 1005 "Search" 165 7 50 14
  defbutton 1 "OK" 110 90 50 14
  button 2 "Cancel" 165 90 50 14
end
dialog 9002 Broken 0 0 10 10
  edit 5 "x" 1 1 1
  frobnicator 6 "" 1 1 1 1
  edit 7 "" 1 1 1 1 shiny
end
)";

void RegisterOnce() {
    // SetUp calls this ahead of each test of the fixture, but a function-local static is
    // initialised once per process, so the source is added a single time.
    static bool done = [] {
        Templates().AddSource("test", kTemplates);
        return true;
    }();
    (void)done;
}

// A dialog with handlers for its own buttons; records what its controls told it.
class LoginDialog : public Dialog {
public:
    explicit LoginDialog(Window* parent = nullptr) : Dialog(kLoginDialog, parent) {}
    std::vector<std::string> log;
    // Filled by OnOK, so it stays empty when the dialog ends any other way. The test reads it
    // after the window and its controls are gone.
    std::string user;

    // The link to Dialog's map lets messages without an entry here still find Dialog's handlers.
    // The map is static because GetMessageMap hands out its address.
    static const MessageMap& ClassMessageMap() {
        static const MessageMap map{&Dialog::ClassMessageMap(),
                                    {
                                        MapCommand(kSearch, &LoginDialog::OnSearch),
                                        MapControl(notify::EditChange, kUser, &LoginDialog::OnUserChanged),
                                        MapControl(notify::Clicked, kRemember, &LoginDialog::OnRemember),
                                    }};
        return map;
    }
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

protected:
    // The controls exist by now, so the combo can be filled. The cast gives null if the template
    // turns 1004 into another kind of control, and the next line uses it unchecked, so template
    // and cast must change together.
    bool OnInitDialog() override {
        Dialog::OnInitDialog();
        auto* libs = dynamic_cast<ComboBox*>(Item(kLibrary));
        libs->AddString("Main library");
        libs->AddString("Branch");
        libs->SetCurSel(0);
        return true;
    }
    // The text is copied before Dialog::OnOK ends the dialog, while the edit can still be asked
    // for it.
    void OnOK() override {
        user = ItemText(kUser);
        Dialog::OnOK();
    }

private:
    void OnSearch() { log.push_back("search"); }
    void OnUserChanged() { log.push_back("user changed"); }
    void OnRemember() { log.push_back("remember clicked"); }
};

class DialogTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterOnce(); }
};

TEST_F(DialogTest, TemplateErrorsNameTheLine) {
    std::vector<TemplateError> errors;
    auto parsed = ParseTemplates("broken", kTemplates, &errors);
    // The broken dialog is still returned, but without a single control: each of its three bad
    // lines gives one error and is dropped, and parsing carries on with the next line.
    ASSERT_EQ(parsed.size(), 2u);
    EXPECT_EQ(parsed[1].controls.size(), 0u);
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0].line, 15);
    EXPECT_NE(errors[1].text.find("frobnicator"), std::string::npos);
    EXPECT_NE(errors[2].text.find("shiny"), std::string::npos);

    const DialogTemplate* t = Templates().Find(kLoginDialog);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->name, "LoginDialog");
    EXPECT_EQ(t->FindControl(kPassword)->style & style::EditPassword, style::EditPassword);
    // The result is the wanted ids that the template lacks. 1001 and 1002 are in it, so 4711 alone
    // is left.
    EXPECT_EQ(MissingControlIds(*t, {kUser, kPassword, 4711}), std::vector<int>{4711});

    // Each text is parsed by itself and its errors are counted. The oversized dialog line followed
    // by its end counts as two, while a bare end counts as one.
    struct Case {
        const char* text;
        std::size_t errors;
    } cases[] = {
        {"edit 1 \"a\" 1 1 1 1\n", 1},                                       // control outside a dialog
        {"dialog 1 A 0 0 1 1\nstatic 2 \"unterminated 1 1 1 1\nend\n", 1},  // bad text
        {"dialog 1 A 0 0 1 1\n", 1},                                          // missing end
        {"dialog 1 A 0 0 99999999999 1\nend\n", 2},                           // size out of range
        {"dialog 1 A 0 0 10 10\n  edit 5 \"\" 0 0 -4 10\nend\n", 1},          // negative size
        {"dialog 1 A 0 0 10 10\n  edit 0x10000000 \"\" 0 0 4 10\nend\n", 1},  // id out of range
        {"end\n", 1},
    };
    for (const Case& c : cases) {
        std::vector<TemplateError> more;
        ParseTemplates("x", c.text, &more);
        EXPECT_EQ(more.size(), c.errors) << c.text;
    }
}

TEST_F(DialogTest, DialogUnitsAreFixed) {
    // Horizontal units are multiplied by 6/4 and vertical ones by 13/8, with fractions dropped:
    // 104 gives 156, 8 gives 13, and 20 gives 32.5, cut to 32. Layout tests can rely on exact
    // pixels because of this.
    EXPECT_EQ(DialogUnitsToPixels({4, 8, 104, 20}), (Rect{6, 13, 156, 32}));
}

TEST_F(DialogTest, KeyboardFillsTheDialogAndEnterPressesTheDefaultButton) {
    ScopedModalScript script;
    LoginDialog dlg;
    // The function runs inside DoModal, when the dialog is built and has its focus, and plays the
    // part of the user. Its captures are references, so it must run before the test's locals go
    // away.
    script->OnDialog([&](Dialog& d) {
        EXPECT_EQ(Window::Focus(), d.Item(kUser));  // first tab stop
        testing::TypeText("smith");
        testing::PressKey(vk::Tab);
        EXPECT_EQ(Window::Focus(), d.Item(kPassword));
        testing::TypeText("secret");
        testing::PressKey(vk::Tab);
        testing::PressKey(vk::Space);  // toggles the check box
        testing::PressKey(vk::Tab, mod::Shift);
        EXPECT_EQ(Window::Focus(), d.Item(kPassword));
        // The focus is in the password edit, not on a button, so Return has to find the default
        // button, whose command leads to OnOK.
        testing::PressKey(vk::Return);
    });
    Window owner;
    Edit before;
    ASSERT_TRUE(owner.Create("generic", "", style::Overlapped | style::Visible, {0, 0, 50, 50}, nullptr, 0));
    ASSERT_TRUE(before.Create("edit", "", style::Child | style::Visible, {0, 0, 40, 20}, &owner, 5));
    // The focus is placed here before the dialog runs, so that there is a known control for it to
    // return to afterwards.
    before.SetFocus();
    dlg.SetParentWindow(&owner);
    EXPECT_EQ(dlg.DoModal(), cmd::Ok);
    EXPECT_EQ(Window::Focus(), &before);  // the focus comes back
    EXPECT_TRUE(owner.IsEnabled());
    EXPECT_EQ(dlg.user, "smith");
    EXPECT_FALSE(dlg.IsWindow());
    // Five letters typed into the user edit give five entries and Space on the check box gives one
    // more, hence at least six. The password edit has no entry in the map, so its letters log
    // nothing.
    ASSERT_GE(dlg.log.size(), 6u);
    EXPECT_EQ(std::count(dlg.log.begin(), dlg.log.end(), "user changed"), 5);
    EXPECT_EQ(dlg.log.back(), "remember clicked");
    EXPECT_TRUE(script->Unexpected().empty());
}

struct KeyCase {
    const char* name;
    unsigned key;
    bool focusSearch;
    bool disableOk;
    // 99 means that the key left the dialog open, since the script then ends it with that number.
    // Other values come from the key itself.
    int expected;
    bool searched;
};

class DialogKeys : public DialogTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(DialogKeys, EnterAndEscape) {
    const KeyCase& c = GetParam();
    ScopedModalScript script;
    LoginDialog dlg;
    script->OnDialog([&](Dialog& d) {
        if (c.disableOk) {
            d.Item(cmd::Ok)->Enable(false);
        }
        if (c.focusSearch) {
            d.Item(kSearch)->SetFocus();
        }
        testing::PressKey(c.key);
        // Ending the dialog again would hide the result of the key, so 99 is given only when the
        // key did not end it.
        if (!d.IsEnded()) {
            d.EndDialog(99);
        }
    });
    EXPECT_EQ(dlg.DoModal(), c.expected);
    EXPECT_EQ(!dlg.log.empty() && dlg.log.back() == "search", c.searched);
}

// The last argument makes each case's name part of the test's name, so names must be unique and
// made of letters and digits, as GoogleTest demands.
INSTANTIATE_TEST_SUITE_P(Cases, DialogKeys,
                         ::testing::Values(KeyCase{"EscapeCancels", vk::Escape, false, false, cmd::Cancel, false},
                                           KeyCase{"EnterOnFocusedButtonPressesIt", vk::Return, true, false, 99, true},
                                           KeyCase{"EnterWithDisabledDefaultDoesNothing", vk::Return, false, true, 99, false},
                                           KeyCase{"EnterPressesDefault", vk::Return, false, false, cmd::Ok, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DialogTest, UnscriptedDialogIsCancelledAndReported) {
    ScopedModalScript script;
    LoginDialog dlg;
    // With no function set for it, the runner cancels the dialog instead of waiting for a user,
    // and notes it in Unexpected.
    EXPECT_EQ(dlg.DoModal(), cmd::Cancel);
    ASSERT_EQ(script->Unexpected().size(), 1u);
    // No template has the id 4242, so there is nothing to build. The result is -1, which differs
    // from that of a cancelled dialog.
    Dialog missing(4242, nullptr);
    EXPECT_EQ(missing.DoModal(), -1);
}

TEST_F(DialogTest, MessageBoxesGoThroughTheRunner) {
    ScopedModalScript script;
    script->AnswerMessageBox(cmd::No);
    Window owner;
    ASSERT_TRUE(owner.Create("generic", "", style::Overlapped, {0, 0, 10, 10}, nullptr, 0));
    EXPECT_EQ(MessageBox(&owner, "Delete?", "Question", mb::YesNo | mb::IconQuestion | mb::DefButton2), cmd::No);
    ASSERT_EQ(script->MessageBoxes().size(), 1u);
    EXPECT_EQ(script->MessageBoxes()[0].text, "Delete?");
    EXPECT_EQ(script->MessageBoxes()[0].style, mb::YesNo | mb::IconQuestion | mb::DefButton2);
    EXPECT_EQ(script->MessageBoxes()[0].owner, owner.Handle());
    EXPECT_TRUE(owner.IsEnabled());
    // The one scripted answer was used up by the first box, so this box gets Ok and is noted as
    // unexpected.
    EXPECT_EQ(MessageBox(nullptr, "Unscripted", "Info", mb::Ok), cmd::Ok);
    EXPECT_EQ(script->Unexpected().size(), 1u);
    script->AnswerFileChooser(std::string("/tmp/x.txt"));
    EXPECT_EQ(ChooseFileToOpen(&owner, {}), std::optional<std::string>("/tmp/x.txt"));
    // Only one file answer was scripted and ChooseFileToOpen took it, so this chooser returns no
    // value, as if the user had cancelled.
    EXPECT_EQ(ChooseFolder(&owner, "Where", "/"), std::nullopt);
}

TEST_F(DialogTest, ModelessDialogRendersOffscreen) {
    LoginDialog dlg;
    ASSERT_TRUE(dlg.CreateModeless());
    dlg.SetItemText(kUser, "smith");
    dynamic_cast<Button*>(dlg.Item(kRemember))->SetCheck(1);
    test::TempDir dir;
    auto png = dir.path() / "login.png";
    ASSERT_TRUE(SaveWindowImage(dlg, png.string()));
    EXPECT_GT(std::filesystem::file_size(png), 500u);
    // The variable holds the full name of the target file, not a folder. An existing file there is
    // replaced.
    if (const char* keep = std::getenv("VORLA_KEEP_RENDERING")) {
        std::filesystem::copy_file(png, keep, std::filesystem::copy_options::overwrite_existing);
    }
    // The template's width of 220 units gives 220 * 6 / 4 = 330 pixels.
    EXPECT_EQ(dlg.WindowRect().Width(), 330);
    // The edit is at 60 7 with size 100 12. Its left edge is 60 * 6 / 4 = 90 and its right edge
    // 160 * 6 / 4 = 240; 7 * 13 / 8 = 11.375 is cut to 11, and the bottom, 30.875, to 30.
    EXPECT_EQ(dlg.Item(kUser)->WindowRect(), (Rect{90, 11, 240, 30}));
    dlg.Destroy();
}

}  // namespace
}  // namespace vorla::win

#include "SampleTemplates.h"

namespace vorla::win {
namespace {

TEST(EmbeddedTemplates, EveryKindOfControlBuildsFromTheEmbeddedText) {
    // Static, so that a repeated run of the test in the same process keeps the first result and
    // does not add the source again.
    static bool added = Templates().AddSource("sample", vorla::templates::SampleTemplates());
    ASSERT_TRUE(added);
    Dialog dlg(9100, nullptr);
    ASSERT_TRUE(dlg.CreateModeless());
    // The casts run while the array is being filled, so the dialog must already be created. A
    // missing control and one of the wrong kind both give false.
    struct Case {
        int id;
        bool ok;
    } cases[] = {
        {102, dynamic_cast<Edit*>(dlg.Item(102)) != nullptr},
        {104, dynamic_cast<Button*>(dlg.Item(104)) != nullptr},
        {106, dynamic_cast<ComboBox*>(dlg.Item(106)) != nullptr},
        {107, dynamic_cast<ListBox*>(dlg.Item(107)) != nullptr},
        {108, dynamic_cast<ReportList*>(dlg.Item(108)) != nullptr},
        {109, dynamic_cast<ProgressBar*>(dlg.Item(109)) != nullptr},
        {110, dynamic_cast<SpinButton*>(dlg.Item(110)) != nullptr},
        {111, dynamic_cast<TabStrip*>(dlg.Item(111)) != nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(c.ok) << c.id;
    }
    EXPECT_EQ(dlg.ItemText(101), "&Name:");
    auto* report = dynamic_cast<ReportList*>(dlg.Item(108));
    report->InsertColumn(0, "Barcode", 70);
    report->InsertColumn(1, "Title", 150);
    report->InsertItem(0, "30001");
    report->SetItemText(0, 1, "Moby Dick");
    dynamic_cast<ComboBox*>(dlg.Item(106))->AddString("Main library");
    dynamic_cast<ComboBox*>(dlg.Item(106))->SetCurSel(0);
    dynamic_cast<ListBox*>(dlg.Item(107))->AddString("first");
    dynamic_cast<ProgressBar*>(dlg.Item(109))->SetPos(60);
    auto* tabs = dynamic_cast<TabStrip*>(dlg.Item(111));
    tabs->InsertItem(0, "Loans");
    tabs->InsertItem(1, "Holds");
    dynamic_cast<Button*>(dlg.Item(104))->SetCheck(1);
    // A control object of the dialog's own takes over the template's child.
    Edit name;
    // The window and its text stay as they were; what changes is the object that Item returns for
    // the id.
    ASSERT_TRUE(name.Attach(dlg, 102));
    EXPECT_EQ(dlg.Item(102), &name);
    EXPECT_EQ(name.Text(), "Ann Smith");
    Edit second;
    EXPECT_FALSE(second.Attach(dlg, 102));  // already taken
    EXPECT_FALSE(second.Attach(dlg, 4711));
    test::TempDir dir;
    auto png = dir.path() / "showcase.png";
    ASSERT_TRUE(SaveWindowImage(dlg, png.string()));
    if (const char* keep = std::getenv("VORLA_KEEP_SHOWCASE")) {
        std::filesystem::copy_file(png, keep, std::filesystem::copy_options::overwrite_existing);
    }
    // The attached edit goes with the dialog's window, although the object itself is a local of
    // the test and lives on.
    dlg.Destroy();
    EXPECT_FALSE(name.IsWindow());
}

}  // namespace
}  // namespace vorla::win

namespace vorla::win {
namespace {

// Closes itself from its OK button's click, while the toolkit is still inside the click.
class SelfClosing : public Dialog {
public:
    SelfClosing() : Dialog(9400, nullptr) {}
    bool closed = false;

protected:
    // Dialog::OnOK is not called: the window is destroyed directly. Writing to a member after that
    // checks that Destroy leaves the C++ object alone.
    void OnOK() override {
        Destroy();
        closed = true;  // the object is still whole here
    }
};

TEST(DialogLifetime, DialogDestroyedFromItsOwnButtonClick) {
    static bool added = Templates().AddSource("lifetime", "dialog 9400 X 0 0 100 40\n  defbutton 1 \"OK\" 5 5 40 14\nend\n");
    ASSERT_TRUE(added);
    SelfClosing dlg;
    ASSERT_TRUE(dlg.CreateModeless());
    ASSERT_NE(dlg.Item(cmd::Ok), nullptr);
    testing::Click(*dlg.Item(cmd::Ok));
    EXPECT_TRUE(dlg.closed);
    EXPECT_FALSE(dlg.IsWindow());
    // The click has returned by now, so what was put off during it can be carried out. The dialog
    // is then looked for by address, which stays valid because the object is a local.
    PumpWaitingMessages();  // the widgets go now
    EXPECT_TRUE(TopLevelWindows().empty() || std::none_of(TopLevelWindows().begin(), TopLevelWindows().end(),
                                                         [&](Window* w) { return w == &dlg; }));
}

}  // namespace
}  // namespace vorla::win

namespace vorla::win {
namespace {

TEST(DialogMnemonics, AltLetterFocusesTheControlAfterItsLabelOrPressesTheButton) {
    static bool added = Templates().AddSource("mnemonics", R"(
dialog 9500 Mnemonics 0 0 200 60
  static 10 "&User:" 5 5 40 8
  edit 11 "" 50 5 100 12
  static 12 "Pass&word:" 5 20 40 8
  edit 13 "" 50 20 100 12
  check 14 "&Keep" 50 35 60 10
  button 15 "Fish && &Chips" 120 35 60 14
end
)");
    ASSERT_TRUE(added);
    class Host : public Dialog {
    public:
        Host() : Dialog(9500, nullptr) {}
        int chips = 0;
        static const MessageMap& ClassMessageMap() {
            static const MessageMap map{&Dialog::ClassMessageMap(), {MapCommand(15, &Host::OnChips)}};
            return map;
        }
        const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
        void OnChips() { ++chips; }
    } dlg;
    ASSERT_TRUE(dlg.CreateModeless());
    // Starting in the second edit means that Alt+U has to move the focus for the next check to
    // hold.
    dlg.Item(13)->SetFocus();
    testing::PressKey(vk::LetterA + ('U' - 'A'), mod::Alt);
    EXPECT_EQ(Window::Focus(), dlg.Item(11));
    testing::PressKey(vk::LetterA + ('W' - 'A'), mod::Alt);
    EXPECT_EQ(Window::Focus(), dlg.Item(13));
    testing::PressKey(vk::LetterA + ('K' - 'A'), mod::Alt);
    EXPECT_EQ(dynamic_cast<Button*>(dlg.Item(14))->GetCheck(), 1);
    // The doubled ampersand in "Fish && &Chips" stands for a plain one, so the letter after the
    // single ampersand, C, is the access key.
    testing::PressKey(vk::LetterA + ('C' - 'A'), mod::Alt);  // "&&" is no mnemonic
    EXPECT_EQ(dlg.chips, 1);
    testing::PressKey(vk::LetterA + ('Z' - 'A'), mod::Alt);  // nobody: nothing happens
    EXPECT_EQ(dlg.chips, 1);
    // Nor is the letter of an access key typed into the edit that has the keyboard, with
    // or without a mnemonic of its own.
    dlg.Item(13)->SetFocus();
    testing::PressKey(vk::LetterA + ('Z' - 'A'), mod::Alt);
    EXPECT_EQ(dlg.Item(13)->Text(), "");
    testing::PressKey(vk::LetterA + ('W' - 'A'), mod::Alt);
    EXPECT_EQ(Window::Focus(), dlg.Item(13));
    EXPECT_EQ(dlg.Item(13)->Text(), "");
    // The same kind of key without Alt does reach the edit, which shows that the empty text above
    // came from Alt and not from an edit that takes no input.
    testing::PressKey(vk::LetterA + ('Q' - 'A'));
    EXPECT_EQ(dlg.Item(13)->Text(), "q");
    dlg.Destroy();
}

}  // namespace
}  // namespace vorla::win

namespace vorla::win {
namespace {

TEST(DialogRadioGroups, ArrowsMoveWithinTheGroupOnly) {
    // The word group on 20 and 23 starts a new group, so 20 to 22 belong together and 23 and 24
    // form the second one.
    static bool added = Templates().AddSource("radios", R"(
dialog 9600 Radios 0 0 200 80
  radio 20 "A" 5 5 40 10 group tabstop
  radio 21 "B" 5 15 40 10
  radio 22 "C" 5 25 40 10
  radio 23 "X" 5 40 40 10 group tabstop
  radio 24 "Y" 5 50 40 10
end
)");
    ASSERT_TRUE(added);
    Dialog dlg(9600, nullptr);
    ASSERT_TRUE(dlg.CreateModeless());
    auto check = [&](int id) { return dynamic_cast<Button*>(dlg.Item(id))->GetCheck(); };
    dlg.Item(20)->SetFocus();
    testing::PressKey(vk::Down);
    EXPECT_EQ(Window::Focus(), dlg.Item(21));
    EXPECT_EQ(check(21), 1);
    testing::PressKey(vk::Down);
    // From 21 the two presses go to 22 and then back to 20. Up from there wraps the other way, to
    // 22.
    testing::PressKey(vk::Down);  // wraps inside the group, never to X
    EXPECT_EQ(Window::Focus(), dlg.Item(20));
    EXPECT_EQ(check(20), 1);
    EXPECT_EQ(check(22), 0);
    testing::PressKey(vk::Up);
    EXPECT_EQ(Window::Focus(), dlg.Item(22));
    EXPECT_EQ(check(23) + check(24), 0);
    dlg.Destroy();
}

TEST(MessageLoop, RunsUntilAQuitIsPosted) {
    class Quitter : public Window {
    public:
        static const MessageMap& ClassMessageMap() {
            static const MessageMap map{&Window::ClassMessageMap(), {MapMessage(msg::User + 9, &Quitter::OnQuit)}};
            return map;
        }
        const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
        LResult OnQuit(WParam w, LParam) {
            PostQuit(static_cast<int>(w));
            return 0;
        }
    } w;
    ASSERT_TRUE(w.Create("generic", "", style::Overlapped, {0, 0, 10, 10}, nullptr, 0));
    // The message is posted, not handled at once, so it waits until RunMessageLoop fetches it.
    // OnQuit then passes its 5 on as the exit code.
    w.Post(msg::User + 9, 5);
    EXPECT_EQ(RunMessageLoop(), 5);
    // The loop must use up the quit request, or a loop started later in the same process would end
    // at once.
    EXPECT_FALSE(QuitRequested());
}

}  // namespace
}  // namespace vorla::win
