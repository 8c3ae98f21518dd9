// The language manager, the module sheet and its pages headless: kept and rebuilt
// sheets, the language box, Modify and Save of one table, Restore, refused texts, and
// the windows in both reading directions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

#include "AdminFixture.h"
#include "platform/win/Controls.h"
#include "platform/win/Dialog.h"
#include "platform/win/ColumnText.h"
#include "platform/win/ExtraControls.h"
#include "platform/win/Keys.h"
#include "platform/win/MessageBox.h"
#include "platform/win/TestInput.h"
#include "commands/HelpTopics.h"
#include "core/TextTable.h"
#include "forms/ABasePropertyPage.h"
#include "platform/win/FormsSupport.h"
#include "forms/ColumnSets.h"
#include "vorlaadm/config/AdminApp.h"
#include "vorlaadm/languages/LanguagePages.h"
#include "vorlaadm/languages/MainLngManagerDlg.h"

namespace vorla::admin::test {
namespace {

namespace win = vorla::win;
namespace testing = vorla::win::testing;

class LanguageManagerTest : public AdminFixture {
  protected:
    void SetUp() override {
        AdminFixture::SetUp();
        app_ = std::make_unique<AdminApp>();
        app_->ApplicationNames = {"vorlacom", "vorlaadm", "pelvo"};
        app_->ApplicationDescriptions = {"Common", "Administration", "Circulation"};
        ASSERT_EQ(app_->LoadLanguageList(), 1);
        // The second language's pelvo hints differ from the first's.
        Write(Tab("pelvo", "ara") / "hint.dat", std::string(40, ' ').replace(0, 5, "FIRST") + "#Arabic first\r\n");
    }
    void TearDown() override {
        app_.reset();
        AdminFixture::TearDown();
    }
    fs::path Tab(const std::string& module, const std::string& code) const { return root_ / module / "tab" / code; }
    void Run(const std::function<void(MainLngManagerDlg&)>& steps) {
        script_->OnDialog([&](win::Dialog& d) {
            auto& dialog = dynamic_cast<MainLngManagerDlg&>(d);
            steps(dialog);
            if (dialog.IsWindow())
                d.EndDialog(win::cmd::Cancel);
        });
        MainLngManagerDlg dialog(nullptr);
        dialog.DoModal();
    }
    static void SelectModule(MainLngManagerDlg& dialog, int line) {
        auto& list = *dynamic_cast<win::ReportList*>(dialog.Item(MainLngManagerDlg::kModules));
        const win::Rect r = list.GetSubItemRect(line, 0);
        testing::ClickAt(list, win::Point{r.left + 5, (r.top + r.bottom) / 2});
    }
    static CLanguagePage& ShowPage(CModulSheet& sheet, TableKind kind) {
        const auto pages = sheet.ShownPages();
        for (int i = 0; i < static_cast<int>(pages.size()); ++i)
            if (pages[static_cast<std::size_t>(i)]->Spec().kind == kind)
                sheet.SetActivePage(i);
        return *sheet.Page(kind);
    }
    static void TypeInto(CLanguagePage& page, int row, const std::string& text) {
        win::Window* edit = page.Item(page.NewFieldId(row));
        edit->SetFocus();
        testing::PressKey(win::vk::End);
        for (int i = 0; i < 80; ++i)
            testing::PressKey(win::vk::Back);
        testing::TypeText(text);
    }

    std::unique_ptr<AdminApp> app_;
};

// Set-up: the program's icon, the place below the parent's corner, the columns by thirds
// of the list's window width.
TEST_F(LanguageManagerTest, TheDialogTakesTheIconItsPlaceAndItsColumns) {
    // A description longer than its column's share, as the suite's own are.
    app_->ApplicationNames.push_back("murek");
    app_->ApplicationDescriptions.push_back("Acquisitions and serials");
    win::Window parent;
    ASSERT_TRUE(parent.Create("generic", "", win::style::Popup | win::style::Visible, win::Rect{40, 30, 840, 630},
                              nullptr, 0));
    bool checked = false;
    script_->OnDialog([&](win::Dialog& d) {
        auto& dialog = dynamic_cast<MainLngManagerDlg&>(d);
        EXPECT_NE(win::WindowIconFile(dialog), "");
        EXPECT_EQ(dialog.WindowRect().left, parent.WindowRect().left + 6);
        EXPECT_EQ(dialog.WindowRect().top, parent.WindowRect().top + 44);
        auto& list = *dynamic_cast<win::ReportList*>(dialog.Item(MainLngManagerDlg::kModules));
        const int w = list.WindowRect().Width();
        // A third for the names, unless a name needs more: then the descriptions give it.
        const int names = std::max(w / 3, win::ColumnTextWidth(list, 0));
        EXPECT_EQ(list.GetColumnWidth(0), names);
        EXPECT_GE(list.GetColumnWidth(1), 2 * (w / 3) - 5 - (names - w / 3));  // the last column fills the rest
        // Every heading and every module's name and description whole.
        for (int c = 0; c < 2; ++c)
            EXPECT_GE(list.GetColumnWidth(c), win::ColumnTextWidth(list, c))
                << "column " << c << " (" << list.GetColumnHeading(c) << ") cuts its texts";
        EXPECT_NE(list.Style() & win::style::ReportNoSortHeader, 0u);
        checked = true;
        d.EndDialog(win::cmd::Cancel);
    });
    MainLngManagerDlg dialog(&parent);
    dialog.DoModal();
    EXPECT_TRUE(checked);
    parent.Destroy();
}

// A column's share of the list, widened to its texts from the room the others spare.
TEST(WholeTextWidthsTest, WidenedColumnsTakeTheRoomOthersSpare) {
    struct Case {
        const char* what;
        std::vector<int> given, need, widths;
    };
    const Case cases[] = {
        {"all fit: as given", {60, 115}, {50, 90}, {60, 115}},
        {"the names wider than their third", {62, 119}, {71, 95}, {71, 110}},
        {"the widest spare gives first", {50, 50, 100, 70}, {80, 40, 60, 60}, {80, 50, 70, 70}},
        {"no room to spare: wider than the list", {50, 50}, {70, 60}, {70, 60}},
        {"a hidden column stays hidden", {0, 100, 50}, {30, 40, 70}, {0, 80, 70}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WholeTextWidths(c.given, c.need), c.widths) << c.what;
}

TEST_F(LanguageManagerTest, SheetsAreKeptRebuiltAndAskedAbout) {
    Run([&](MainLngManagerDlg& dialog) {
        win::Window* box = dialog.Item(MainLngManagerDlg::kLanguage);
        SelectModule(dialog, 2);
        testing::Click(*dialog.Item(win::cmd::Ok));
        CModulSheet* sheet = dialog.KeptSheet(2);
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->ShownPages().size(), 6u);  // no Month, no Tab_col outside vorlacom
        EXPECT_FALSE(box->IsEnabled());
        CLanguagePage& hint = ShowPage(*sheet, TableKind::Hint);
        ASSERT_GT(hint.LineCount(), 1);
        TypeInto(hint, 0, "Changed hint");
        EXPECT_TRUE(hint.Item(CLanguagePage::kModify)->IsEnabled());
        testing::Click(*hint.Item(CLanguagePage::kModify));
        EXPECT_TRUE(sheet->Item(CModulSheet::kSave)->IsEnabled());
        // Closing only hides; the same sheet comes back with its change.
        testing::Click(*sheet->Item(CModulSheet::kCancel));
        EXPECT_FALSE(sheet->IsVisible());
        EXPECT_TRUE(box->IsEnabled());
        testing::Click(*dialog.Item(win::cmd::Ok));
        EXPECT_EQ(dialog.KeptSheet(2), sheet);
        EXPECT_TRUE(sheet->HasUnsavedChanges());
        EXPECT_EQ(dialog.OpenSheetCount(), 1);
        // A second module's sheet beside it; the box stays off until both are closed.
        SelectModule(dialog, 0);
        testing::Click(*dialog.Item(win::cmd::Ok));
        ASSERT_NE(dialog.KeptSheet(0), nullptr);
        EXPECT_EQ(dialog.KeptSheet(0)->ShownPages().size(), 8u);
        EXPECT_EQ(dialog.OpenSheetCount(), 2);
        testing::Click(*dialog.KeptSheet(0)->Item(CModulSheet::kCancel));
        EXPECT_FALSE(box->IsEnabled());
        testing::Click(*sheet->Item(CModulSheet::kCancel));
        EXPECT_TRUE(box->IsEnabled());
        // A language change asks for the sheet with changes: Cancel keeps everything.
        script_->AnswerMessageBox(win::cmd::Cancel);
        EXPECT_FALSE(dialog.ChooseLanguage(1));
        EXPECT_EQ(dialog.KeptSheet(2), sheet);
        script_->AnswerMessageBox(win::cmd::No);
        EXPECT_TRUE(dialog.ChooseLanguage(1));
        EXPECT_EQ(dialog.KeptSheet(2), nullptr);
        SelectModule(dialog, 2);
        testing::Click(*dialog.Item(win::cmd::Ok));
        CModulSheet* arabic = dialog.KeptSheet(2);
        ASSERT_NE(arabic, nullptr);
        ASSERT_EQ(arabic->Tables().tables.hint.size(), 1u);
        EXPECT_EQ(arabic->Tables().tables.hint[0].text, "Arabic first");
    });
    EXPECT_TRUE(script_->AllUsed());
}

TEST_F(LanguageManagerTest, SaveWritesOnlyTheModifiedTableAndRestoreTakesItBack) {
    const fs::path dir = Tab("pelvo", "eng");
    const std::string hintBefore = Read(dir / "hint.dat");
    const std::string menuBefore = Read(dir / "menu.dat");
    const auto menuTime = fs::last_write_time(dir / "menu.dat");
    Run([&](MainLngManagerDlg& dialog) {
        SelectModule(dialog, 2);
        testing::Click(*dialog.Item(win::cmd::Ok));
        CModulSheet& sheet = *dialog.KeptSheet(2);
        CLanguagePage& hint = ShowPage(sheet, TableKind::Hint);
        TypeInto(hint, 0, "Saved hint");
        testing::PressKey(win::vk::Return);  // Enter applies Modify
        testing::Click(*sheet.Item(CModulSheet::kSave));
        EXPECT_FALSE(sheet.Item(CModulSheet::kSave)->IsEnabled());
        EXPECT_TRUE(sheet.Item(CModulSheet::kRestore)->IsEnabled());
        EXPECT_NE(Read(dir / "hint.dat").find("Saved hint"), std::string::npos);
        EXPECT_EQ(Read(dir / "menu.dat"), menuBefore);
        EXPECT_EQ(fs::last_write_time(dir / "menu.dat"), menuTime);
        // A text too long for its column, or one with a character the code page lacks,
        // is refused with a message and nothing stored.
        CLanguagePage& error = ShowPage(sheet, TableKind::Error);
        (void)error;
        script_->AnswerMessageBox(win::cmd::Ok);
        TypeInto(hint, 0, "\xE2\x98\x83 snowman");
        testing::Click(*hint.Item(CLanguagePage::kModify));
        EXPECT_EQ(BoxTexts().size(), 1u);
        testing::Click(*sheet.Item(CModulSheet::kRestore));
        EXPECT_FALSE(sheet.Item(CModulSheet::kRestore)->IsEnabled());
        EXPECT_FALSE(sheet.Item(CModulSheet::kSave)->IsEnabled());
    });
    // The loaded texts are back (the header is the template's, as after every write).
    const auto body = [](const std::string& bytes) { return bytes.substr(bytes.find("\nVORLA ")); };
    EXPECT_EQ(body(Read(dir / "hint.dat")), body(hintBefore));
    EXPECT_TRUE(script_->AllUsed());
}

// The three-field pages: a line that ends with its key has an empty flag, shown as a
// default; the New text takes 255 characters and no more; the menu page's Modify
// relabels Cancel "&Close" in every language.
TEST_F(LanguageManagerTest, ThreeFieldPagesFlagsLimitsAndTheMenuPagesClose) {
    Write(Tab("pelvo", "eng") / "hint.dat", std::string("SHORTKEY\r\n") + std::string(40, ' ').replace(0, 4, "LONG") +
                                                " Set here\r\n");
    Run([&](MainLngManagerDlg& dialog) {
        SelectModule(dialog, 2);
        testing::Click(*dialog.Item(win::cmd::Ok));
        CModulSheet& sheet = *dialog.KeptSheet(2);
        CLanguagePage& hint = ShowPage(sheet, TableKind::Hint);
        auto* list = dynamic_cast<win::ReportList*>(hint.Item(hint.ListId()));
        ASSERT_EQ(list->GetItemCount(), 2);
        for (int line = 0; line < 2; ++line) {
            const std::string key = list->GetItemText(line, 0);
            EXPECT_EQ(list->GetItemText(line, 1), key == "SHORTKEY" ? "Y" : " ") << key;
        }
        auto* edit = dynamic_cast<win::Edit*>(hint.Item(hint.NewFieldId(0)));
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->GetLimitText(), 255);
        CLanguagePage& menu = ShowPage(sheet, TableKind::Menu);
        ASSERT_GT(menu.LineCount(), 0);
        TypeInto(menu, 0, "&File\\tAlt+F");
        testing::Click(*menu.Item(CLanguagePage::kModify));
        EXPECT_EQ(sheet.Item(CModulSheet::kCancel)->Text(), "&Close");
        testing::Click(*sheet.Item(CModulSheet::kCancel));
    });
}

// The four pages of key, flag and text: two columns (ID three quarters of the list,
// Default one quarter), their labels and buttons under the pages' own window.dat keys,
// and the commands 6251 (Modify), 34047 (Find) and 34048 (Find Next).
TEST_F(LanguageManagerTest, ThreeFieldPagesShowTwoColumnsTheirKeysAndTakeTheirCommands) {
    const std::string lines = std::string("DUE DATE").append(32, ' ') + " Due date\r\n" +
                              std::string("RETURN").append(34, ' ') + " Return\r\n";
    for (const char* file : {"hint.dat", "menu.dat", "statusbr.dat", "window.dat"})
        Write(Tab("pelvo", "eng") / file, lines);
    int checked = 0;
    Run([&](MainLngManagerDlg& dialog) {
        SelectModule(dialog, 2);
        testing::Click(*dialog.Item(win::cmd::Ok));
        CModulSheet& sheet = *dialog.KeptSheet(2);
        struct PageCase {
            TableKind kind;
            const char* section;
            const char* tab;  // the template's caption (padded there with blanks to 15 characters)
            int list, newText, originalText;
        };
        const PageCase pages[] = {{TableKind::Hint, "HintPg", "Hint", 6036, 6038, 6040},
                                  {TableKind::Menu, "MenuPg", "Menu", 6031, 6032, 6033},
                                  {TableKind::StatusBr, "StBrPg", "StatusBar", 6050, 6052, 6054},
                                  {TableKind::Window, "WinPg", "Window", 6053, 6055, 6057}};
        auto* tabs = dynamic_cast<win::TabStrip*>(sheet.Item(kSheetTabControl));
        ASSERT_NE(tabs, nullptr);
        for (const auto& [kind, section, tab, listId, newId, originalId] : pages) {
            SCOPED_TRACE(section);
            CLanguagePage& page = ShowPage(sheet, kind);
            EXPECT_STREQ(page.Spec().section, section);
            // Each page's own ids: the list, the New and Original texts, labels 6186 and 6187.
            EXPECT_NE(dynamic_cast<win::ReportList*>(page.Item(listId)), nullptr);
            EXPECT_NE(dynamic_cast<win::Edit*>(page.Item(newId)), nullptr);
            EXPECT_NE(dynamic_cast<win::Edit*>(page.Item(originalId)), nullptr);
            EXPECT_EQ(page.Item(6186), page.Item(page.NewLabelId()));
            EXPECT_EQ(page.Item(6187), page.Item(page.OriginalLabelId()));
            EXPECT_EQ(page.Item(CLanguagePage::kList), nullptr);
            EXPECT_EQ(page.GetTemplate()->caption, std::string(tab).append(15 - std::strlen(tab), ' '));
            EXPECT_EQ(tabs->GetItemText(tabs->GetCurSel()), page.GetTemplate()->caption);
            auto* list = dynamic_cast<win::ReportList*>(page.Item(page.ListId()));
            ASSERT_NE(list, nullptr);
            ASSERT_EQ(list->GetColumnCount(), 2);
            EXPECT_EQ(list->GetColumnHeading(0), "ID");
            EXPECT_EQ(list->GetColumnHeading(1), "Default");
            const int w = list->ClientRect().Width();
            EXPECT_EQ(list->GetColumnWidth(0), w - w / 4);
            EXPECT_EQ(list->GetColumnWidth(1), w / 4);
            EXPECT_EQ(page.Item(page.NewLabelId())->Text(), "New text");
            EXPECT_EQ(page.Item(page.OriginalLabelId())->Text(), "Original text");
            EXPECT_EQ(page.Item(CLanguagePage::kFind)->Text(), "Find...");
            EXPECT_EQ(page.Item(CLanguagePage::kFindNext)->Text(), "Find next");
            EXPECT_EQ(page.Item(CLanguagePage::kFirstField), nullptr);  // the one text has no row label
            EXPECT_EQ(page.Spec().templateId, kind == TableKind::Hint       ? 5014
                                              : kind == TableKind::Menu     ? 5024
                                              : kind == TableKind::StatusBr ? 5027
                                                                            : 5028);
            // The New text stands under the list, as wide as it, with Original below.
            const win::Rect newField = page.Item(page.NewFieldId(0))->WindowRect();
            const win::Rect originalField = page.Item(page.OriginalFieldId(0))->WindowRect();
            EXPECT_EQ(newField.left, list->WindowRect().left);
            EXPECT_EQ(newField.Width(), list->WindowRect().Width());
            EXPECT_GT(originalField.top, newField.bottom);

            // A larger page: the list grows with it and its columns follow, the find
            // buttons keep their distance to the right and Modify to the right and bottom.
            const win::Rect before = page.ClientRect();
            const win::Rect find = page.Item(CLanguagePage::kFind)->WindowRect();
            const win::Rect modify = page.Item(CLanguagePage::kModify)->WindowRect();
            const int listWidth = list->WindowRect().Width();
            win::Rect bigger = page.WindowRect();
            bigger.right += 100;
            bigger.bottom += 40;
            page.Move(bigger);
            EXPECT_EQ(page.ClientRect().Width(), before.Width() + 100);
            EXPECT_EQ(list->WindowRect().Width(), listWidth + 100);
            const int wider = list->ClientRect().Width();
            EXPECT_EQ(list->GetColumnWidth(0), wider - wider / 4);
            EXPECT_EQ(list->GetColumnWidth(1), wider / 4);
            EXPECT_EQ(page.Item(CLanguagePage::kFind)->WindowRect().left, find.left + 100);
            EXPECT_EQ(page.Item(CLanguagePage::kFind)->WindowRect().top, find.top);
            EXPECT_EQ(page.Item(CLanguagePage::kModify)->WindowRect().left, modify.left + 100);
            EXPECT_EQ(page.Item(CLanguagePage::kModify)->WindowRect().top, modify.top + 40);
            bigger.right -= 100;
            bigger.bottom -= 40;
            page.Move(bigger);
            EXPECT_EQ(list->WindowRect().Width(), listWidth);

            // 34047 asks for the text as Find does; 34048 goes on to the next match.
            int asked = 0;
            script_->OnDialog([&](win::Dialog& d) {
                ++asked;
                d.Item(6074)->SetFocus();
                testing::TypeText("e");
                testing::PressKey(win::vk::Return);
            });
            page.SendCommand(CLanguagePage::kFindCommand, 0, nullptr);
            EXPECT_EQ(asked, 1);
            EXPECT_TRUE(page.Item(CLanguagePage::kFindNext)->IsEnabled());
            page.SendCommand(CLanguagePage::kFindNextCommand, 0, nullptr);
            EXPECT_EQ(asked, 1);

            // 6251 applies a typed text as the Modify button does.
            list->SetItemState(0, win::lvis::Selected | win::lvis::Focused,
                               win::lvis::Selected | win::lvis::Focused);
            TypeInto(page, 0, std::string("Changed ") + section);
            page.SendCommand(CLanguagePage::kModifyCommand, 0, nullptr);
            EXPECT_FALSE(page.Item(CLanguagePage::kModify)->IsEnabled());
            EXPECT_TRUE(page.Changed());
            EXPECT_EQ(list->GetItemText(0, 1), " ");
            if (kind == TableKind::Window) {
                // Enter in the two-line field applies Modify and starts no new line.
                TypeInto(page, 0, "Two lines");
                testing::PressKey(win::vk::Return);
                EXPECT_FALSE(page.Item(CLanguagePage::kModify)->IsEnabled());
                EXPECT_EQ(page.FieldText(0), "Two lines");
                // A line break (pasted or Ctrl+Enter) never reaches the file: refused, kept.
                const std::size_t boxes = BoxTexts().size();
                page.Item(page.NewFieldId(0))->SetText("Line one\nline two");
                page.Modify();
                ASSERT_EQ(BoxTexts().size(), boxes + 1);
                EXPECT_NE(page.FieldText(0).find("line two"), std::string::npos);  // the typed text stays
            }
            ++checked;
        }
        testing::Click(*sheet.Item(CModulSheet::kCancel));
    });
    EXPECT_EQ(checked, 4);
}

// Right to left the page's controls keep the mirrored sides as the page grows.
TEST_F(LanguageManagerTest, ARightToLeftPageKeepsItsButtonsAtTheLeftAsItGrows) {
    UseRightToLeft();
    int checked = 0;
    Run([&](MainLngManagerDlg& dialog) {
        SelectModule(dialog, 2);
        testing::Click(*dialog.Item(win::cmd::Ok));
        CModulSheet& sheet = *dialog.KeptSheet(2);
        CLanguagePage& page = ShowPage(sheet, TableKind::Hint);
        auto* list = dynamic_cast<win::ReportList*>(page.Item(page.ListId()));
        ASSERT_NE(list, nullptr);
        const win::Rect find = page.Item(CLanguagePage::kFind)->WindowRect();
        const win::Rect modify = page.Item(CLanguagePage::kModify)->WindowRect();
        const win::Rect box = page.Item(CLanguagePage::kFindBox)->WindowRect();
        ASSERT_LT(find.left, box.left);  // mirrored: the buttons stand left of the box
        win::Rect bigger = page.WindowRect();
        bigger.right += 80;
        page.Move(bigger);
        EXPECT_EQ(page.Item(CLanguagePage::kFind)->WindowRect().left, find.left);
        EXPECT_EQ(page.Item(CLanguagePage::kModify)->WindowRect().left, modify.left);
        EXPECT_EQ(page.Item(CLanguagePage::kFindBox)->WindowRect().Width(), box.Width() + 80);
        const int wider = list->ClientRect().Width();
        EXPECT_EQ(list->GetColumnWidth(0), wider - wider / 4);
        ++checked;
        testing::Click(*sheet.Item(CModulSheet::kCancel));
    });
    EXPECT_EQ(checked, 1);
}

TEST_F(LanguageManagerTest, AFailedWriteKeepsSaveAndTheChange) {
    const fs::path dir = Tab("pelvo", "eng");
    Run([&](MainLngManagerDlg& dialog) {
        SelectModule(dialog, 2);
        testing::Click(*dialog.Item(win::cmd::Ok));
        CModulSheet& sheet = *dialog.KeptSheet(2);
        CLanguagePage& window = ShowPage(sheet, TableKind::Window);
        TypeInto(window, 0, "Kept text");
        testing::Click(*window.Item(CLanguagePage::kModify));
        fs::rename(dir / "window.dat", dir / "window.keep");
        fs::create_directories(dir / "window.dat" / "in");
        script_->AnswerMessageBox(win::cmd::Ok);
        testing::Click(*sheet.Item(CModulSheet::kSave));
        EXPECT_TRUE(sheet.Item(CModulSheet::kSave)->IsEnabled());
        EXPECT_TRUE(sheet.HasUnsavedChanges());
        fs::remove_all(dir / "window.dat");
        fs::rename(dir / "window.keep", dir / "window.dat");
        testing::Click(*sheet.Item(CModulSheet::kSave));
        EXPECT_FALSE(sheet.HasUnsavedChanges());
    });
    EXPECT_NE(Read(dir / "window.dat").find("Kept text"), std::string::npos);
    EXPECT_TRUE(script_->AllUsed());
}

// Find on a page that starts at line 0 (Window) and one that starts at line 1 (Hint),
// over the keys "DUE DATE" and "DUEDATE".
// The manager's first module shows every page, whatever its name; the sheet's four
// buttons stand in one row from the right, Help opens the sheet's topic, and the
// sheet's keys find on the page.
TEST_F(LanguageManagerTest, TheFirstModuleShowsEveryPageAndTheSheetsButtonsAndKeysWork) {
    app_->ApplicationNames = {"pelvo", "vorlacom", "vorlaadm"};
    app_->ApplicationDescriptions = {"Circulation", "Common", "Administration"};
    std::vector<std::string> topics;
    HelpHooks hooks;
    hooks.showTopicName = [&](std::string_view topic) { topics.emplace_back(topic); };
    hooks.showMessage = [&](std::string_view, std::string_view topic) { topics.emplace_back(topic); };
    SetHelpHooks(hooks);
    Run([&](MainLngManagerDlg& dialog) {
        SelectModule(dialog, 0);
        testing::Click(*dialog.Item(win::cmd::Ok));
        CModulSheet* sheet = dialog.KeptSheet(0);
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->ShownPages().size(), 8u);  // Month and Tab_col, empty
        EXPECT_EQ(sheet->Page(TableKind::Month)->LineCount(), 0);
        // Cancel, Help, Restore, Save from the right, 5 pixels apart, all visible, Cancel
        // 4 pixels right of the pages; each the size of the first page's Modify button, 40
        // pixels below its top. Save is the default button; the caption has the icon.
        const win::Rect modify = sheet->GetPage(0)->Item(CLanguagePage::kModify)->WindowRect();
        int right = sheet->Item(kSheetTabControl)->WindowRect().right + 4;
        for (int id : {CModulSheet::kCancel, CModulSheet::kHelp, CModulSheet::kRestore, CModulSheet::kSave}) {
            SCOPED_TRACE(id);
            win::Window* b = sheet->Item(id);
            ASSERT_NE(b, nullptr);
            EXPECT_TRUE(b->IsVisible());
            EXPECT_EQ(b->WindowRect().right, right);
            EXPECT_EQ(b->WindowRect().Width(), modify.Width());
            EXPECT_EQ(b->WindowRect().Height(), modify.Height());
            EXPECT_EQ(b->WindowRect().top, sheet->GetPage(0)->WindowRect().top + modify.top + 40);
            right = b->WindowRect().left - 5;
        }
        EXPECT_NE(sheet->Item(CModulSheet::kSave)->Style() & win::style::DefPushButton, 0u);
        EXPECT_NE(win::WindowIconFile(*sheet), "");
        EXPECT_GE(right, 0);
        // At the work area's top with its title bar on the screen above it.
        EXPECT_EQ(sheet->WindowRect().top, win::WorkAreaRect().top + win::CaptionHeight());
        EXPECT_GT(win::CaptionHeight(), 0);
        testing::Click(*sheet->Item(CModulSheet::kHelp));
        EXPECT_EQ(topics, std::vector<std::string>{"MessageTextDialog"});
        // Alt+F opens the page's find dialog.
        CLanguagePage& hint = ShowPage(*sheet, TableKind::Hint);
        int finds = 0;
        script_->OnDialog([&](win::Dialog& d) {
            ++finds;
            d.EndDialog(win::cmd::Cancel);
        });
        hint.Item(hint.ListId())->SetFocus();
        testing::PressKey('F', win::mod::Alt);
        EXPECT_EQ(finds, 1);
        testing::Click(*sheet->Item(CModulSheet::kCancel));
    });
    SetHelpHooks({});
}

// The pages go by the manager's name (F1 asks for its topic), can be made by class name,
// keep their padded tab texts and the find row of their templates; Enter in the find box
// applies Modify; quick find ends at the first key past the typed letter; Find focuses the list.
TEST_F(LanguageManagerTest, ThePagesGoByTheManagersNameTheirTabsFindRowAndKeys) {
    // Keys in file order; the flags put BAA and CCC (defaults) before BXY.
    const auto line = [](const std::string& key, char flag, const std::string& text) {
        return std::string(key).append(40 - key.size(), ' ') + flag + text + "\r\n";
    };
    const std::string lines = line("BAA", '#', "First") + line("CCC", '#', "Second") + line("BXY", ' ', "Third");
    for (const char* file : {"hint.dat", "menu.dat", "statusbr.dat", "window.dat"})
        Write(Tab("pelvo", "eng") / file, lines);
    std::vector<std::string> topics;
    HelpHooks hooks;
    // The topic is shown by name, or named in the complaint when the help lacks it.
    hooks.showTopicName = [&](std::string_view topic) { topics.emplace_back(topic); };
    hooks.showMessage = [&](std::string_view, std::string_view topic) { topics.emplace_back(topic); };
    SetHelpHooks(hooks);
    int checked = 0;
    Run([&](MainLngManagerDlg& dialog) {
        SelectModule(dialog, 2);
        testing::Click(*dialog.Item(win::cmd::Ok));
        CModulSheet& sheet = *dialog.KeptSheet(2);
        auto* tabs = dynamic_cast<win::TabStrip*>(sheet.Item(kSheetTabControl));
        ASSERT_NE(tabs, nullptr);
        for (TableKind kind : {TableKind::Hint, TableKind::Menu, TableKind::StatusBr, TableKind::Window}) {
            CLanguagePage& page = ShowPage(sheet, kind);
            SCOPED_TRACE(page.Spec().section);
            EXPECT_EQ(page.Name(), "LngManager");
            topics.clear();
            page.SendCommand(win::cmd::Help, 0, nullptr);
            EXPECT_EQ(topics, std::vector<std::string>{"LngManager"});
            // The tab shows the template's caption as it stands, padded to 15 characters.
            const std::string caption = page.GetTemplate()->caption;
            EXPECT_EQ(caption.size(), 15u);
            EXPECT_EQ(tabs->GetItemText(tabs->GetCurSel()), caption);
            // The find row: box (42,3) 120 wide, Find at 173 and Find Next at 209, 35 wide.
            const win::DialogTemplate& t = *page.GetTemplate();
            ASSERT_NE(t.FindControl(CLanguagePage::kFindBox), nullptr);
            const win::Rect box = t.FindControl(CLanguagePage::kFindBox)->units;
            const win::Rect find = t.FindControl(CLanguagePage::kFind)->units;
            const win::Rect next = t.FindControl(CLanguagePage::kFindNext)->units;
            EXPECT_EQ((std::vector<int>{box.left, box.top, box.Width(), box.Height()}), (std::vector<int>{42, 3, 120, 12}));
            EXPECT_EQ((std::vector<int>{find.left, find.top, find.Width(), find.Height()}), (std::vector<int>{173, 2, 35, 14}));
            EXPECT_EQ((std::vector<int>{next.left, next.top, next.Width(), next.Height()}), (std::vector<int>{209, 2, 35, 14}));
            EXPECT_EQ(page.Item(CLanguagePage::kFind)->Text(), "Find...");

            auto* list = dynamic_cast<win::ReportList*>(page.Item(page.ListId()));
            ASSERT_NE(list, nullptr);
            // Sorted by the Default column: BAA, CCC, BXY. "BX" begins at BAA and ends at
            // CCC, past the letter B: BXY is not reached and the selection stays.
            page.SortBy(1);
            ASSERT_EQ(list->GetItemText(2, 0), "BXY");
            win::Window* findBox = page.Item(CLanguagePage::kFindBox);
            findBox->SetFocus();
            testing::TypeText("B");
            EXPECT_EQ(list->GetItemText(list->GetNextSelected(), 0), "BAA");
            testing::TypeText("X");
            EXPECT_EQ(list->GetItemText(list->GetNextSelected(), 0), "BAA");
            // Enter in the find box applies Modify: the default line loses its "Y".
            ASSERT_EQ(list->GetItemText(list->GetNextSelected(), 1), "Y");
            findBox->SetFocus();
            testing::PressKey(win::vk::Return);
            EXPECT_EQ(list->GetItemText(list->GetNextSelected(), 1), " ");
            EXPECT_TRUE(page.Changed());

            // Find puts the focus on the list.
            script_->OnDialog([&](win::Dialog& d) {
                d.Item(6074)->SetFocus();
                testing::TypeText("bxy");
                testing::PressKey(win::vk::Return);
            });
            findBox->SetFocus();
            testing::Click(*page.Item(CLanguagePage::kFind));
            EXPECT_EQ(list->GetItemText(list->GetNextSelected(), 0), "BXY");
            EXPECT_TRUE(list->HasFocus());
            ++checked;
        }
        testing::Click(*sheet.Item(CModulSheet::kCancel));
    });
    SetHelpHooks({});
    EXPECT_EQ(checked, 4);

    // Made by class name: the page of that class, without a sheet.
    for (const auto& [name, kind] : {std::pair{"CHintPg", TableKind::Hint}, std::pair{"CMenuPg", TableKind::Menu},
                                     std::pair{"CStatusBarPg", TableKind::StatusBr},
                                     std::pair{"CWindowPg", TableKind::Window}}) {
        std::unique_ptr<CLanguagePage> page = CLanguagePage::CreateByClassName(name);
        ASSERT_NE(page, nullptr) << name;
        EXPECT_EQ(page->Spec().kind, kind);
        EXPECT_EQ(page->Sheet(), nullptr);
    }
    EXPECT_EQ(CLanguagePage::CreateByClassName("CNoPg"), nullptr);
}

TEST_F(LanguageManagerTest, FindStartsWhereThePageSaysAndMatchesWordsAndCase) {
    const std::string lines = std::string("DUE DATE").append(32, ' ') + " Due date\r\n" +
                              std::string("DUEDATE").append(33, ' ') + " Due date\r\n";
    Write(Tab("pelvo", "eng") / "window.dat", lines);
    Write(Tab("pelvo", "eng") / "hint.dat", lines);
    struct Case {
        const char* name;
        TableKind kind;
        const char* text;
        bool matchCase, whole;
        int expectedLine;  // -1: "IDS_STRING_NOT_FOUND"
        bool nextEnabled;
    } cases[] = {
        {"window, contains", TableKind::Window, "due ", false, false, 0, true},
        {"hint starts at line 1", TableKind::Hint, "due date", false, false, -1, false},
        {"hint finds the second line", TableKind::Hint, "duedate", false, false, 1, true},
        {"whole word", TableKind::Window, "date", false, true, 0, true},
        {"case set", TableKind::Window, "due", true, false, -1, false},
    };
    for (const Case& c : cases) {
        Run([&](MainLngManagerDlg& dialog) {
            SelectModule(dialog, 2);
            testing::Click(*dialog.Item(win::cmd::Ok));
            CLanguagePage& page = ShowPage(*dialog.KeptSheet(2), c.kind);
            script_->OnDialog([&](win::Dialog& d) {
                d.Item(6074)->SetFocus();
                testing::TypeText(c.text);
                if (c.matchCase)
                    testing::Click(*d.Item(6077));
                if (c.whole)
                    testing::Click(*d.Item(6075));
                testing::PressKey(win::vk::Return);
            });
            const std::size_t boxes = BoxTexts().size();
            if (c.expectedLine < 0)
                script_->AnswerMessageBox(win::cmd::Ok);
            testing::Click(*page.Item(CLanguagePage::kFind));
            auto* list = dynamic_cast<win::ReportList*>(page.Item(page.ListId()));
            EXPECT_EQ(list->GetNextSelected(), c.expectedLine < 0 ? 0 : c.expectedLine) << c.name;
            EXPECT_EQ(BoxTexts().size(), boxes + (c.expectedLine < 0 ? 1 : 0)) << c.name;
            EXPECT_EQ(page.Item(CLanguagePage::kFindNext)->IsEnabled(), c.nextEnabled) << c.name;
            if (c.nextEnabled) {
                // No further match: the end of the search is said and Find Next goes off.
                script_->AnswerMessageBox(win::cmd::Ok);
                testing::Click(*page.Item(CLanguagePage::kFindNext));
                EXPECT_FALSE(page.Item(CLanguagePage::kFindNext)->IsEnabled()) << c.name;
            }
        });
    }
    EXPECT_TRUE(script_->AllUsed());
    EXPECT_TRUE(script_->Unexpected().empty());
}

TEST_F(LanguageManagerTest, Snapshots) {
    for (bool rtl : {false, true}) {
        if (rtl)
            UseRightToLeft();
        const std::string suffix = rtl ? "-rtl.png" : ".png";
        Run([&](MainLngManagerDlg& dialog) {
            EXPECT_TRUE(win::SaveWindowImage(dialog, (SnapshotDir() / ("lng-manager" + suffix)).string()));
            SelectModule(dialog, 0);
            testing::Click(*dialog.Item(win::cmd::Ok));
            CModulSheet& sheet = *dialog.KeptSheet(0);
            for (CLanguagePage* page : sheet.ShownPages()) {
                ShowPage(sheet, page->Spec().kind);
                EXPECT_TRUE(win::SaveWindowImage(
                    sheet, (SnapshotDir() / ("sheet-" + std::string(page->Spec().section) + suffix)).string()));
            }
        });
    }
}

// One line of each table, laid out as the files hold them.
std::string ErrorLine(const std::string& key, const std::string& number, const std::string& text) {
    std::string line = key;
    line.resize(41, ' ');
    return line + number + " " + std::string(20, ' ').replace(0, 7, "Problem") + " " + text + "\r\n";
}
std::string TabColLine(const std::string& key, char character, const std::string& title, int column, int size) {
    char numbers[16];
    std::snprintf(numbers, sizeof numbers, "%02d %03d", column, size);
    std::string line = key;
    line.resize(20, ' ');
    std::string header = title;
    header.resize(20, ' ');
    return line + " " + character + " " + header + " " + numbers + " 01 000     Note\r\n";
}

std::vector<std::string> Keys(CLanguagePage& page) {
    auto* list = dynamic_cast<win::ReportList*>(page.Item(page.ListId()));
    std::vector<std::string> keys;
    for (int i = 0; i < list->GetItemCount(); ++i)
        keys.push_back(list->GetItemText(i, 0));
    return keys;
}

TEST_F(LanguageManagerTest, TheMonthPageShowsItsNamesWithTheirTrailingBlanks) {
    Write(Tab("vorlacom", "eng") / "Month.dat", "01#Ma  March\r\n02#Apr April\r\n");
    Run([&](MainLngManagerDlg& dialog) {
        SelectModule(dialog, 0);
        testing::Click(*dialog.Item(win::cmd::Ok));
        CModulSheet& sheet = *dialog.KeptSheet(0);
        CLanguagePage& month = ShowPage(sheet, TableKind::Month);
        ASSERT_EQ(Keys(month), (std::vector<std::string>{"01", "02"}));
        EXPECT_EQ(month.FieldText(0), "Ma ");
        EXPECT_EQ(month.FieldText(1), "March");
        // A name that fills its column shows whole.
        auto* list = dynamic_cast<win::ReportList*>(month.Item(month.ListId()));
        list->SetItemState(0, 0, win::lvis::Selected);
        list->SetItemState(1, win::lvis::Selected, win::lvis::Selected);
        month.ShowSelected();
        EXPECT_EQ(month.FieldText(0), "Apr");
    });
}

// The Month page's own template 5029: its ids and labels, the ID and Default columns by
// halves, no find row (34047 and 34048 do nothing), a short name of at most three
// characters, Enter applying Modify to an unedited month, and its tab caption.
TEST_F(LanguageManagerTest, TheMonthPageHasItsOwnTemplateLabelsAndNoFind) {
    Write(Tab("vorlacom", "eng") / "Month.dat", "02#Feb February\r\n01 Jan January\r\n");
    Run([&](MainLngManagerDlg& dialog) {
        SelectModule(dialog, 0);
        testing::Click(*dialog.Item(win::cmd::Ok));
        CModulSheet& sheet = *dialog.KeptSheet(0);
        CLanguagePage& month = ShowPage(sheet, TableKind::Month);
        EXPECT_EQ(month.GetTemplate()->id, 5029);
        auto* list = dynamic_cast<win::ReportList*>(month.Item(6058));
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->GetColumnCount(), 2);
        EXPECT_EQ(list->GetColumnHeading(0), "ID");
        EXPECT_EQ(list->GetColumnHeading(1), "Default");
        const int w = list->ClientRect().Width();
        EXPECT_EQ(list->GetColumnWidth(0), w / 2);
        EXPECT_EQ(list->GetColumnWidth(1), w / 2);
        EXPECT_EQ(Keys(month), (std::vector<std::string>{"01", "02"}));
        EXPECT_EQ(list->GetNextSelected(), 0);
        EXPECT_EQ(list->GetItemText(0, 1), " ");
        EXPECT_EQ(list->GetItemText(1, 1), "Y");
        const std::pair<int, const char*> labels[] = {{6192, "New short name"},
                                                      {6194, "Original short name"},
                                                      {6193, "New full name"},
                                                      {6195, "Original full name"}};
        for (const auto& [id, text] : labels) {
            ASSERT_NE(month.Item(id), nullptr) << id;
            EXPECT_EQ(month.Item(id)->Text(), text);
        }
        EXPECT_EQ(month.Item(6059)->Text(), "Jan");
        EXPECT_EQ(month.Item(6096)->Text(), "January");
        EXPECT_EQ(month.Item(6061)->Text(), "Jan");
        EXPECT_EQ(month.Item(6097)->Text(), "January");
        EXPECT_EQ(dynamic_cast<win::Edit*>(month.Item(6059))->GetLimitText(), 3);
        const int fullLimit = dynamic_cast<win::Edit*>(month.Item(6096))->GetLimitText();
        EXPECT_TRUE(fullLimit == 0 || fullLimit > 255) << fullLimit;  // no limit of its own
        for (int id : {6181, CLanguagePage::kFindBox, CLanguagePage::kFind, CLanguagePage::kFindNext})
            EXPECT_EQ(month.Item(id), nullptr) << id;
        auto* tabs = dynamic_cast<win::TabStrip*>(sheet.Item(kSheetTabControl));
        EXPECT_EQ(tabs->GetItemText(tabs->GetCurSel()), "Month          ");  // as the template pads it

        // No find on this page: the commands open nothing.
        const std::size_t boxes = BoxTexts().size();
        int asked = 0;
        script_->OnDialog([&](win::Dialog&) { ++asked; });
        month.SendCommand(CLanguagePage::kFindCommand, 0, nullptr);
        month.SendCommand(CLanguagePage::kFindNextCommand, 0, nullptr);
        EXPECT_EQ(asked, 0);
        EXPECT_EQ(BoxTexts().size(), boxes);

        // Enter applies Modify to February unedited: its flag becomes a blank.
        list->SetItemState(0, 0, win::lvis::Selected);
        list->SetItemState(1, win::lvis::Selected, win::lvis::Selected);
        month.ShowSelected();
        month.Item(6059)->SetFocus();
        testing::PressKey(win::vk::Return);
        EXPECT_TRUE(month.Changed());
        EXPECT_EQ(list->GetItemText(1, 1), " ");

        // The page grows: the list both ways and its halves with it, the original short
        // name keeps to the right, the full names stretch, Modify keeps its corner.
        const win::Rect originalShort = month.Item(6061)->WindowRect();
        const win::Rect newFull = month.Item(6096)->WindowRect();
        const win::Rect modify = month.Item(CLanguagePage::kModify)->WindowRect();
        win::Rect bigger = month.WindowRect();
        bigger.right += 60;
        bigger.bottom += 30;
        month.Move(bigger);
        EXPECT_EQ(month.Item(6061)->WindowRect().left, originalShort.left + 60);
        EXPECT_EQ(month.Item(6061)->WindowRect().top, originalShort.top + 30);
        EXPECT_EQ(month.Item(6096)->WindowRect().Width(), newFull.Width() + 60);
        EXPECT_EQ(month.Item(CLanguagePage::kModify)->WindowRect().left, modify.left + 60);
        const int wider = list->ClientRect().Width();
        EXPECT_EQ(list->GetColumnWidth(0), wider / 2);
        testing::Click(*sheet.Item(CModulSheet::kCancel));
    });
}

TEST_F(LanguageManagerTest, TheErrorPageIsRebuiltAtEveryActivationAndSortsNumbersAsText) {
    Write(Tab("pelvo", "eng") / "error.dat",
          ErrorLine("CHARLIE", "100", "c") + ErrorLine("ALPHA", "010", "a") + ErrorLine("BRAVO", "007", "b"));
    Run([&](MainLngManagerDlg& dialog) {
        SelectModule(dialog, 2);
        testing::Click(*dialog.Item(win::cmd::Ok));
        CModulSheet& sheet = *dialog.KeptSheet(2);
        CLanguagePage& error = ShowPage(sheet, TableKind::Error);
        EXPECT_EQ(Keys(error), (std::vector<std::string>{"ALPHA", "BRAVO", "CHARLIE"}));
        // Its own template: the list 6060 with "Service", "NoError" and "Default" by
        // quarters, the caption and the message under their own labels.
        auto* errors = dynamic_cast<win::ReportList*>(error.Item(6060));
        ASSERT_NE(errors, nullptr);
        EXPECT_EQ(error.GetTemplate()->id, 5010);
        ASSERT_EQ(errors->GetColumnCount(), 3);
        EXPECT_EQ(errors->GetColumnHeading(0), "Service");
        EXPECT_EQ(errors->GetColumnHeading(1), "Error");
        EXPECT_EQ(errors->GetColumnHeading(2), "Default");
        const int ew = errors->WindowRect().Width();
        EXPECT_EQ(errors->GetColumnWidth(1), ew / 4);
        EXPECT_EQ(errors->GetColumnAlignment(1), 2);
        EXPECT_EQ(errors->GetItemText(0, 1), "010");
        EXPECT_EQ(error.Item(6034), error.Item(error.NewFieldId(0)));
        EXPECT_EQ(error.Item(6035), error.Item(error.NewFieldId(1)));
        EXPECT_NE(error.Item(6035)->Style() & win::style::EditMultiLine, 0u);
        EXPECT_EQ(dynamic_cast<win::Edit*>(error.Item(6034))->GetLimitText(), 20);
        EXPECT_EQ(dynamic_cast<win::Edit*>(error.Item(6035))->GetLimitText(), 500);
        error.SortBy(1);
        EXPECT_EQ(Keys(error), (std::vector<std::string>{"BRAVO", "ALPHA", "CHARLIE"}));  // 007, 010, 100
        auto* list = dynamic_cast<win::ReportList*>(error.Item(error.ListId()));
        list->SetItemState(2, win::lvis::Selected, win::lvis::Selected);
        TypeInto(error, 0, "typed");  // Modify on; the next activation turns it off
        ASSERT_TRUE(error.Item(CLanguagePage::kModify)->IsEnabled());
        ShowPage(sheet, TableKind::Hint);
        ShowPage(sheet, TableKind::Error);
        EXPECT_FALSE(error.Item(CLanguagePage::kModify)->IsEnabled());
        EXPECT_EQ(Keys(error), (std::vector<std::string>{"ALPHA", "BRAVO", "CHARLIE"}));
        EXPECT_EQ(list->GetNextSelected(), 0);
        EXPECT_EQ(error.FieldText(1), "a");
    });
}

TEST_F(LanguageManagerTest, TheMessageIconLetterIsCheckedStoredAndReadBackByTheClients) {
    Run([&](MainLngManagerDlg& dialog) {
        SelectModule(dialog, 1);
        testing::Click(*dialog.Item(win::cmd::Ok));
        CModulSheet& sheet = *dialog.KeptSheet(1);
        CLanguagePage& page = ShowPage(sheet, TableKind::Message);
        EXPECT_EQ(page.Choices(), (std::vector<std::string>{"E", "A", "H", "I", "Q", "S"}));
        auto* list = dynamic_cast<win::ReportList*>(page.Item(page.ListId()));
        int line = -1;
        for (int i = 0; i < list->GetItemCount(); ++i)
            if (list->GetItemText(i, 0) == "IDS_STRING_NOT_FOUND")
                line = i;
        ASSERT_GE(line, 0);
        list->SetItemState(list->GetNextSelected(), 0, win::lvis::Selected);
        list->SetItemState(line, win::lvis::Selected, win::lvis::Selected);
        win::Window* box = page.Item(page.ChoiceId());
        EXPECT_EQ(box->Text(), "I");
        // Its own template: the icon box 6042 beside the title, both icons shown; the
        // columns ID, Buttons, DefaultButton and Default.
        EXPECT_EQ(box, page.Item(6042));
        EXPECT_EQ(dynamic_cast<win::Picture*>(page.Item(6041))->StandardIcon(), win::mb::IconInformation);
        EXPECT_EQ(dynamic_cast<win::Picture*>(page.Item(6043))->StandardIcon(), win::mb::IconInformation);
        ASSERT_EQ(list->GetColumnCount(), 4);
        EXPECT_EQ(list->GetColumnHeading(0), "ID");
        EXPECT_EQ(list->GetColumnHeading(3), "Default");
        // Half for the keys, the rest in thirds; a heading wider than its third ("Default
        // button") takes what it needs from the keys' half, every heading whole.
        const int w = list->WindowRect().Width();
        const int third = (w - w / 2) / 3;
        int owed = 0;
        for (int c = 1; c < 4; ++c) {
            EXPECT_GE(list->GetColumnWidth(c), std::max(third, win::ColumnTextWidth(*list, c))) << c;
            owed += std::max(0, win::ColumnTextWidth(*list, c) - third);
        }
        EXPECT_EQ(list->GetColumnWidth(0), w / 2 - owed);
        EXPECT_GE(list->GetColumnWidth(0), win::ColumnTextWidth(*list, 0));
        EXPECT_EQ(page.Item(page.ChoiceOriginalId())->Text(), "I");
        struct Typed {
            const char* text;
            const char* shown;
            bool refused;
        } typed[] = {{"q", "Q", false}, {"QQ", "I", true}, {"x", "I", true}, {"", "I", false}};
        for (const Typed& t : typed) {
            const std::size_t boxes = BoxTexts().size();
            if (t.refused)
                script_->AnswerMessageBox(win::cmd::Ok);
            box->SetText(t.text);
            page.CheckTypedIcon();
            EXPECT_EQ(box->Text(), t.shown) << t.text;
            EXPECT_EQ(BoxTexts().size(), boxes + (t.refused ? 1 : 0)) << t.text;
        }
        // A letter typed into the box is checked as it comes.
        box->SetText("");
        box->SetFocus();
        script_->AnswerMessageBox(win::cmd::Ok);
        const std::size_t boxes = BoxTexts().size();
        testing::TypeText("x");
        EXPECT_EQ(box->Text(), "I");
        EXPECT_EQ(BoxTexts().size(), boxes + 1);
        box->SetText("Q");
        TypeInto(page, 0, "Search");
        testing::Click(*page.Item(CLanguagePage::kModify));
        EXPECT_EQ(box->Text(), "Q");
        EXPECT_EQ(page.Item(page.ChoiceOriginalId())->Text(), "I");
        testing::Click(*sheet.Item(CModulSheet::kSave));
    });
    // The client's own message table reads the new title and icon.
    vorla::TextTable table("eng");
    vorla::MessageEntry entry;
    ASSERT_EQ(table.FindEntry("IDS_STRING_NOT_FOUND", entry, "message.dat", 0), 1);
    EXPECT_EQ(entry.icon, 'Q');
    EXPECT_EQ(entry.title, "Search");
    EXPECT_TRUE(script_->AllUsed());
}

TEST_F(LanguageManagerTest, TabColOffersReqLngChoicesSortsSizesAsNumbersAndNeedsALanguage) {
    const fs::path tab = Tab("vorlacom", "eng");
    Write(tab / "tab_col.dat", TabColLine("BIG", 'L', "Big", 1, 100) + TabColLine("SMALL", 'L', "Small", 2, 8) +
                                   TabColLine("MIDDLE", 'R', "Middle", 3, 12));
    struct Case {
        const char* name;
        const char* reqLng;  // null: no file
        std::vector<std::string> choices;
        bool box;
    } cases[] = {
        {"two choices after comments", "! comment\r\n\r\nL left\r\nR right\r\nL again\r\n", {"L", "R"}, false},
        {"only comments", "! one\r\n! two\r\n", {"L"}, false},
        {"no file", nullptr, {"L"}, true},
    };
    for (const Case& c : cases) {
        if (c.reqLng != nullptr)
            Write(tab / "Req_lng.dat", c.reqLng);
        else
            fs::remove(tab / "Req_lng.dat");
        if (c.box)
            script_->AnswerMessageBox(win::cmd::Ok);
        const std::size_t boxes = BoxTexts().size();
        Run([&](MainLngManagerDlg& dialog) {
            SelectModule(dialog, 0);
            testing::Click(*dialog.Item(win::cmd::Ok));
            CLanguagePage& page = ShowPage(*dialog.KeptSheet(0), TableKind::TabCol);
            EXPECT_EQ(page.Choices(), c.choices) << c.name;
        });
        EXPECT_EQ(BoxTexts().size(), boxes + (c.box ? 1 : 0)) << c.name;
    }
    Write(tab / "Req_lng.dat", "L left\r\nR right\r\n");
    Run([&](MainLngManagerDlg& dialog) {
        SelectModule(dialog, 0);
        testing::Click(*dialog.Item(win::cmd::Ok));
        CModulSheet& sheet = *dialog.KeptSheet(0);
        CLanguagePage& page = ShowPage(sheet, TableKind::TabCol);
        page.SortBy(2);  // the size column
        auto* columns = dynamic_cast<win::ReportList*>(page.Item(6062));
        ASSERT_NE(columns, nullptr);
        ASSERT_EQ(columns->GetColumnCount(), 7);
        EXPECT_EQ(columns->GetColumnHeading(6), "Default");
        EXPECT_EQ(columns->GetColumnWidth(5), 120);
        EXPECT_EQ(columns->GetColumnAlignment(5), 0);  // the note at the left
        EXPECT_EQ(page.Item(page.ChoiceId()), page.Item(6065));
        EXPECT_EQ(Keys(page), (std::vector<std::string>{"SMALL", "MIDDLE", "BIG"}));
        // An empty language box stores nothing; a chosen one is stored with the header.
        page.Item(page.ChoiceId())->SetText("");
        script_->AnswerMessageBox(win::cmd::Ok);
        TypeInto(page, 0, "Tiny");
        testing::Click(*page.Item(CLanguagePage::kModify));
        EXPECT_FALSE(sheet.HasUnsavedChanges());
        // Letters typed into the language box turn into capitals as they come.
        page.Item(page.ChoiceId())->SetFocus();
        testing::TypeText("r");
        EXPECT_EQ(page.Item(page.ChoiceId())->Text(), "R");
        page.Item(page.ChoiceId())->SetText("R");
        testing::Click(*page.Item(CLanguagePage::kModify));
        testing::Click(*sheet.Item(CModulSheet::kSave));
    });
    // The clients' column table reads the new header and character.
    ColumnSetTable columns;
    columns.Load("eng");
    ASSERT_EQ(columns.Count(), 3);
    const auto it = std::find_if(columns.Entries().begin(), columns.Entries().end(),
                                 [](const ColumnSetEntry& e) { return e.setName == "SMALL"; });
    ASSERT_NE(it, columns.Entries().end());
    EXPECT_EQ(it->title, "Tiny");
    EXPECT_EQ(it->alignment, 'R');
    EXPECT_EQ(it->width, "008");
    EXPECT_TRUE(script_->AllUsed());
}

}  // namespace
}  // namespace vorla::admin::test
