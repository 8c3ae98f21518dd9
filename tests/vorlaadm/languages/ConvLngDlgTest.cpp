// Update Conversation Languages headless, by clicks and keys: adding a language with its
// directories, refused codes that make nothing, deleting with and without files, the
// pending language on close, and the window in both reading directions.
#include <gtest/gtest.h>

#include <functional>

#include "AdminFixture.h"
#include "platform/win/Controls.h"
#include "platform/win/Dialog.h"
#include "platform/win/FormsSupport.h"
#include "platform/win/Keys.h"
#include "platform/win/TestInput.h"
#include "platform/win/Window.h"
#include "vorlaadm/config/AdminApp.h"
#include "vorlaadm/languages/ConvLngDlg.h"

namespace vorla::admin::test {
namespace {

namespace win = vorla::win;
namespace testing = vorla::win::testing;

class ConvLngDlgTest : public AdminFixture {
  protected:
    void SetUp() override {
        AdminFixture::SetUp();
        app_ = std::make_unique<AdminApp>();
        app_->ApplicationNames = {"vorlacom", "vorlaadm", "pelvo"};
        app_->ApplicationDescriptions = {"Common", "Administration", "Circulation"};
        ASSERT_EQ(app_->LoadLanguageList(), 1);
    }
    // The app is destroyed before the base fixture takes its own state down, the reverse of the
    // order in SetUp.
    void TearDown() override {
        app_.reset();
        AdminFixture::TearDown();
    }
    fs::path ConvLng() const { return root_ / "vorlacom" / "tab" / "conv_lng.dat"; }
    // DoModal does not return until the dialog ends, so the steps are registered first and run
    // from inside it. They may close the dialog themselves; if they leave it open, Run ends it
    // with Cancel. The reference cast throws if some other dialog opens instead.
    void Run(const std::function<void(CConvLngDlg&)>& steps) {
        script_->OnDialog([&](win::Dialog& d) {
            auto& dialog = dynamic_cast<CConvLngDlg&>(d);
            steps(dialog);
            if (dialog.IsWindow())
                d.EndDialog(win::cmd::Cancel);
        });
        CConvLngDlg dialog(nullptr);
        dialog.DoModal();
    }
    // Clears the edit the way a user would: caret to the end, then 30 backspaces, so at most 30
    // old characters go. An empty text leaves the field cleared.
    static void Type(CConvLngDlg& dialog, int id, const std::string& text) {
        win::Window* edit = dialog.Item(id);
        edit->SetFocus();
        testing::PressKey(win::vk::End);
        for (int i = 0; i < 30; ++i)
            testing::PressKey(win::vk::Back);
        testing::TypeText(text);
    }
    // Only begins an addition: the click opens a pending line and the fields are filled. Nothing
    // is committed until a second click on the Add button, or Enter in the list.
    static void Add(CConvLngDlg& dialog, const std::string& code, const std::string& name) {
        testing::Click(*dialog.Item(CConvLngDlg::kAdd));
        Type(dialog, CConvLngDlg::kCode, code);
        Type(dialog, CConvLngDlg::kName, name);
    }
    // Selects a line, counted from 0, by a click just inside its top left corner, so the dialog
    // reacts as it does to the mouse.
    static void Pick(CConvLngDlg& dialog, int line) {
        win::ListBox& list = ListOf(dialog);
        testing::ClickAt(list, win::Point{5, list.GetItemRect(line).top + 3});
    }
    static bool Enabled(CConvLngDlg& dialog, int id) { return dialog.Item(id)->IsEnabled(); }
    static win::ListBox& ListOf(CConvLngDlg& dialog) {
        return *dynamic_cast<win::ListBox*>(dialog.Item(CConvLngDlg::kList));
    }
    // Lists the paths of files and directories but not their contents, so a test that must prove
    // nothing was written also compares the text of the list file.
    std::vector<std::string> Tree() const {
        std::vector<std::string> names;
        for (const auto& e : fs::recursive_directory_iterator(root_))
            names.push_back(e.path().string());
        return names;
    }
    // One module with the directory is enough for true, so a false result proves that none of the
    // three has it.
    bool AnyLanguageDirectory(const std::string& code) const {
        for (const char* m : {"vorlacom", "vorlaadm", "pelvo"})
            if (fs::exists(root_ / m / "tab" / code))
                return true;
        return false;
    }

    // Tests that rewrite the list file by hand replace this object, because the list is read by
    // LoadLanguageList.
    std::unique_ptr<AdminApp> app_;
};

TEST_F(ConvLngDlgTest, AddingALanguageSavesTheListAndMakesItsDirectories) {
    Run([&](CConvLngDlg& dialog) {
        EXPECT_EQ(ListOf(dialog).GetCount(), 2);
        EXPECT_TRUE(Enabled(dialog, CConvLngDlg::kDelete));
        Add(dialog, "GER", "German");
        EXPECT_EQ(dialog.PendingIndex(), 2);
        EXPECT_TRUE(Enabled(dialog, CConvLngDlg::kAdd));  // commit-ready
        // While pending, other lines can be neither deleted nor made the default.
        Pick(dialog, 0);
        EXPECT_FALSE(Enabled(dialog, CConvLngDlg::kDelete));
        EXPECT_FALSE(Enabled(dialog, CConvLngDlg::kDefaultLang));
        // Back to the pending line before Enter is pressed.
        Pick(dialog, 2);
        // Enter in the list commits the pending language.
        ListOf(dialog).SetFocus();
        testing::PressKey(win::vk::Return);
        EXPECT_EQ(dialog.PendingIndex(), -1);
    });
    // The direction L was never typed: it is what the new line got without a choice.
    EXPECT_NE(Read(ConvLng()).find("GER L German"), std::string::npos);
    EXPECT_EQ(GetLanguageList()->GetCount(), 3);
    for (const char* m : {"vorlacom", "vorlaadm", "pelvo"})
        EXPECT_TRUE(fs::exists(root_ / m / "tab" / "GER" / "Window.dat")) << m;
    EXPECT_TRUE(script_->MessageBoxes().empty());
}

TEST_F(ConvLngDlgTest, RefusedCodesWriteNothing) {
    // Both baselines are taken before the first dialog opens and hold for all four cases, since no
    // refused code may leave anything behind.
    const std::string before = Read(ConvLng());
    const std::vector<std::string> tree = Tree();
    struct Case {
        const char* code;
        const char* expectedKey;
    } cases[] = {{"..", "IDE_LANGUAGE_CODE_UNUSABLE"},
                 {"x/", "IDE_LANGUAGE_CODE_UNUSABLE"},
                 {"XXX", "IDE_LANGUAGE_CODE_TEMPLATE"},
                 {"ara", "IDE_LANGUAGE_CODE_DUPLICATE"}};
    for (const Case& c : cases) {
        Run([&](CConvLngDlg& dialog) {
            Add(dialog, c.code, "Name");
            // The answer is queued before the click, because the message box opens while the click
            // is being handled.
            script_->AnswerMessageBox(win::cmd::Ok);
            testing::Click(*dialog.Item(CConvLngDlg::kAdd));
            EXPECT_EQ(dialog.PendingIndex(), 2) << c.code;  // still pending
            // The refused language is still pending, so closing asks about it; No drops it.
            script_->AnswerMessageBox(win::cmd::No);
            testing::Click(*dialog.Item(win::cmd::Cancel));
        });
        EXPECT_EQ(Read(ConvLng()), before) << c.code;
        EXPECT_EQ(app_->LanguageCodes.size(), 2u) << c.code;
    }
    EXPECT_EQ(Tree(), tree);
    // Each case queues two answers, one for the refusal and one for the question on closing. All
    // eight being used shows that each box really appeared.
    EXPECT_TRUE(script_->AllUsed());
}

TEST_F(ConvLngDlgTest, AnEleventhLanguageIsRefused) {
    std::string ten;
    // Builds ten lines with distinct three-character codes; i = 3 gives "L30 L Language3".
    for (int i = 0; i < 10; ++i)
        ten += "L" + std::to_string(i) + "0 L Language" + std::to_string(i) + "\r\n";
    Write(ConvLng(), ten);
    // The old app goes before the new one is made; assigning alone would construct the second
    // while the first still existed.
    app_.reset();
    app_ = std::make_unique<AdminApp>();
    app_->ApplicationNames = {"vorlacom", "vorlaadm", "pelvo"};
    ASSERT_EQ(app_->LoadLanguageList(), 1);
    Run([&](CConvLngDlg& dialog) {
        // The refusal comes on the first click, before any line becomes pending, so closing asks
        // nothing and one answer is enough.
        script_->AnswerMessageBox(win::cmd::Ok);
        testing::Click(*dialog.Item(CConvLngDlg::kAdd));
        EXPECT_EQ(dialog.PendingIndex(), -1);
    });
    EXPECT_EQ(Read(ConvLng()), ten);
    EXPECT_TRUE(script_->AllUsed());
}

TEST_F(ConvLngDlgTest, DeleteSavesFirstAndRemovesTheFilesOnlyOnYes) {
    Run([&](CConvLngDlg& dialog) {
        Add(dialog, "GER", "German");
        testing::Click(*dialog.Item(CConvLngDlg::kAdd));
        Add(dialog, "FRE", "French");
        testing::Click(*dialog.Item(CConvLngDlg::kAdd));
        // A failed ASSERT leaves only this lambda; Run still closes the dialog and the checks
        // after it still run.
        ASSERT_EQ(ListOf(dialog).GetCount(), 4);
        Pick(dialog, 2);
        script_->AnswerMessageBox(win::cmd::Yes);
        testing::Click(*dialog.Item(CConvLngDlg::kDelete));
        Pick(dialog, 2);
        script_->AnswerMessageBox(win::cmd::No);
        testing::Click(*dialog.Item(CConvLngDlg::kDelete));
        EXPECT_EQ(ListOf(dialog).GetCount(), 2);
    });
    // The answer decides only about the files: both lines leave the list, after Yes and after No.
    EXPECT_EQ(Read(ConvLng()).find("GER"), std::string::npos);
    EXPECT_EQ(Read(ConvLng()).find("FRE"), std::string::npos);
    EXPECT_FALSE(AnyLanguageDirectory("GER"));
    EXPECT_TRUE(fs::exists(root_ / "pelvo" / "tab" / "FRE" / "Window.dat"));
    EXPECT_TRUE(script_->AllUsed());
}

TEST_F(ConvLngDlgTest, ClosingWithAPendingLanguageWritesItOnlyWhenComplete) {
    Run([&](CConvLngDlg& dialog) {
        Add(dialog, "ITA", "Italian");
        script_->AnswerMessageBox(win::cmd::Yes);
        testing::Click(*dialog.Item(win::cmd::Cancel));
    });
    EXPECT_NE(Read(ConvLng()).find("ITA L Italian"), std::string::npos);
    // Yes on closing saves the line but makes no directories, unlike a commit through Add.
    EXPECT_FALSE(AnyLanguageDirectory("ITA"));
    const std::string written = Read(ConvLng());
    Run([&](CConvLngDlg& dialog) {
        // With no name the language is incomplete, so even Yes writes nothing and the list stays
        // at three: the first two and ITA.
        Add(dialog, "DAN", "");
        script_->AnswerMessageBox(win::cmd::Yes);
        testing::Click(*dialog.Item(win::cmd::Cancel));
    });
    EXPECT_EQ(Read(ConvLng()), written);
    EXPECT_EQ(app_->LanguageCodes.size(), 3u);
    EXPECT_TRUE(script_->AllUsed());
}

// A language being added stays out of the file until Add commits it: a Modify of another
// line saves that line alone, whether the pending one is complete, refused or empty, and
// closing with No or discarding it with Delete leaves the file without it.
TEST_F(ConvLngDlgTest, AModifyWhileAddingSavesOnlyTheModifiedLine) {
    struct Case {
        const char* code;
        const char* name;
        bool closeByDelete;
    } cases[] = {{"XXX", "Bad", false}, {"ara", "Twice", true}, {"", "", false}, {"", "", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + (c.closeByDelete ? " delete" : " no"));
        std::string afterModify;
        // The script keeps its boxes across the cases, so each case counts from here.
        const std::size_t boxes = script_->MessageBoxes().size();
        Run([&](CConvLngDlg& dialog) {
            Add(dialog, c.code, c.name);
            Pick(dialog, 0);
            Type(dialog, CConvLngDlg::kName, "British English");
            testing::Click(*dialog.Item(CConvLngDlg::kModify));
            // Read while the dialog is still open, to separate what Modify saved from what closing
            // might add.
            afterModify = Read(ConvLng());
            Pick(dialog, 2);
            if (c.closeByDelete) {
                // No answer is queued here: discarding a pending line asks nothing, and closing
                // afterwards has nothing left to ask about.
                testing::Click(*dialog.Item(CConvLngDlg::kDelete));
                EXPECT_EQ(dialog.PendingIndex(), -1);
            } else {
                script_->AnswerMessageBox(win::cmd::No);
            }
            testing::Click(*dialog.Item(win::cmd::Cancel));
        });
        EXPECT_NE(afterModify.find("British English"), std::string::npos);
        EXPECT_EQ(afterModify, Read(ConvLng()));
        // The cases with an empty code also have an empty name, and find("") matches at position
        // 0, so this check would fail for them whatever the file held.
        if (*c.code != '\0')
            EXPECT_EQ(Read(ConvLng()).find(c.name), std::string::npos);
        EXPECT_EQ(app_->LanguageCodes.size(), 2u);
        // Only the question on closing: the Modify itself refuses nothing.
        EXPECT_EQ(script_->MessageBoxes().size() - boxes, c.closeByDelete ? 0u : 1u);
        EXPECT_TRUE(script_->AllUsed());
    }
}

// Delete with Yes leaves the directories of a code that another line still names.
TEST_F(ConvLngDlgTest, DeletingOneOfTwoLinesOfACodeKeepsItsFiles) {
    Run([&](CConvLngDlg& dialog) {
        Add(dialog, "GER", "German");
        testing::Click(*dialog.Item(CConvLngDlg::kAdd));
    });
    ASSERT_TRUE(fs::exists(root_ / "pelvo" / "tab" / "GER" / "Window.dat"));
    // The second GER line is appended to the file directly, because the dialog refuses a duplicate
    // code.
    Write(ConvLng(), Read(ConvLng()) + "GER L Deutsch\r\n");
    app_.reset();
    app_ = std::make_unique<AdminApp>();
    app_->ApplicationNames = {"vorlacom", "vorlaadm", "pelvo"};
    ASSERT_EQ(app_->LoadLanguageList(), 1);
    ASSERT_EQ(app_->LanguageCodes.size(), 4u);
    Run([&](CConvLngDlg& dialog) {
        Pick(dialog, 2);
        script_->AnswerMessageBox(win::cmd::Yes);
        testing::Click(*dialog.Item(CConvLngDlg::kDelete));
    });
    EXPECT_EQ(app_->LanguageCodes.size(), 3u);
    EXPECT_EQ(Read(ConvLng()).find("German"), std::string::npos);
    EXPECT_NE(Read(ConvLng()).find("GER L Deutsch"), std::string::npos);
    for (const char* m : {"vorlacom", "vorlaadm", "pelvo"})
        EXPECT_TRUE(fs::exists(root_ / m / "tab" / "GER" / "Window.dat")) << m;
    EXPECT_TRUE(script_->AllUsed());
}

TEST_F(ConvLngDlgTest, TheDialogTakesTheIconItsLayoutAndAHiddenDeleteDoesNothing) {
    const std::string before = Read(ConvLng());
    Run([&](CConvLngDlg& dialog) {
        EXPECT_NE(win::WindowIconFile(dialog), "");
        // The list and the fields stand in the frame left of the button column.
        EXPECT_LT(dialog.Item(6174)->WindowRect().right, dialog.Item(CConvLngDlg::kAdd)->WindowRect().left);
        // A two-letter code is filled up to three characters when the edit is left, and
        // loses the blank again while it has the focus.
        Type(dialog, CConvLngDlg::kCode, "ar");
        // Moving the focus away triggers the filling: "ar" becomes "ar " and is cut back when the
        // focus returns.
        dialog.Item(CConvLngDlg::kName)->SetFocus();
        EXPECT_EQ(dialog.ItemText(CConvLngDlg::kCode), "ar ");
        dialog.Item(CConvLngDlg::kCode)->SetFocus();
        EXPECT_EQ(dialog.ItemText(CConvLngDlg::kCode), "ar");
        // Delete acts only through a button the user can see.
        ListOf(dialog).SetFocus();
        dialog.Item(CConvLngDlg::kDelete)->Show(false);
        testing::PressKey(win::vk::Delete);
        EXPECT_EQ(ListOf(dialog).GetCount(), 2);
    });
    // The code typed above was never confirmed with Modify, so the file must be unchanged as well.
    EXPECT_EQ(Read(ConvLng()), before);
    EXPECT_TRUE(script_->MessageBoxes().empty());
}

TEST_F(ConvLngDlgTest, Snapshots) {
    // Left to right runs first, since the switch below is not undone within the test. Only the
    // saving of each image is checked, not its content.
    for (bool rtl : {false, true}) {
        if (rtl)
            UseRightToLeft();
        Run([&](CConvLngDlg& dialog) {
            EXPECT_TRUE(win::SaveWindowImage(dialog, (SnapshotDir() / (rtl ? "conv-lng-rtl.png" : "conv-lng.png"))
                                                         .string()));
        });
    }
}

}  // namespace
}  // namespace vorla::admin::test
