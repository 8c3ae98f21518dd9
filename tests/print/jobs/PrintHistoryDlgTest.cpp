// The print history dialog on fixture trees: the newest hour selected with its files,
// the preview, Delete on three files without a question, the mail question of Go,
// and images in both reading directions (VORLA_PRINT_SNAPSHOTS, else the test's folder).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/win/Controls.h"
#include "platform/win/ExtraControls.h"
#include "platform/win/FormsSupport.h"
#include "platform/win/ScriptedRunner.h"
#include "platform/win/WindowScrollBars.h"
#include "platform/win/WindowShapes.h"
#include "core/ClientSettings.h"
#include "print/PrintFixture.h"
#include "print/jobs/PrintHistoryDlg.h"

namespace fs = std::filesystem;
using vorla::win::Dialog;
using vorla::win::ReportList;

// Builds a small history tree on disk, as root, day, hour and file, beside a second tree for
// errors, and runs the real dialog on it. Run scripts an action that works the open dialog through
// its panes and commands and closes it at the end; the tests then look at the disk, the queued
// jobs and the message boxes. Files written before Run decide which hour the dialog opens on,
// since it selects the newest one. The print manager is shared through a global pointer that is
// set for the length of a test.
class PrintHistoryDlgTest : public PrintFixture {
  protected:
    void SetUp() override {
        PrintFixture::SetUp();
        SetPrintManager(&Manager());
        root_history_ = PrintHistoryRoot(kLibrary, false);
        // An empty root would turn the paths below into relative ones and write the files into the
        // working directory, so the set-up stops here.
        ASSERT_FALSE(root_history_.empty());
        File(root_history_ / "20260101" / "09" / "old.html");
        // These three files make 20260102/14 the newest hour of the normal tree, the place where
        // the dialog opens unless a test adds a later one.
        for (const char* name : {"b.html", "c.html", "d.html"})
            File(root_history_ / "20260102" / "14" / name, "## header\n<p>Overdue notice</p>\n");
        File(fs::path(PrintHistoryRoot(kLibrary, true)) / "20260102" / "10" / "failed.html");
    }
    void TearDown() override {
        // The global pointer is cleared before the base class takes the fixture down, so it
        // doesn't outlast the manager.
        SetPrintManager(nullptr);
        PrintFixture::TearDown();
    }
    void File(const fs::path& at, const std::string& text = "x\n") {
        // Missing day and hour folders are made on the way. Opening the stream truncates, so a
        // test can call this again to replace a file from SetUp.
        fs::create_directories(at.parent_path());
        std::ofstream(at) << text;
    }
    void Run(std::function<void(PrintHistoryDlg&)> action) {
        script_->OnDialog([action](Dialog& d) {
            // Unlike a reference cast, this passes over a dialog of another type, so the action
            // runs just for the history dialog.
            if (auto* dlg = dynamic_cast<PrintHistoryDlg*>(&d))
                action(*dlg);
        });
        // The callback returns the key it is given, so texts looked up through it appear as their
        // keys.
        RunPrintHistoryDlg(nullptr, kLibrary, [](const std::string& key) { return key; });
    }
    static ReportList& List(PrintHistoryDlg& d) { return d.List(); }
    static vorla::win::Window* FormItem(PrintHistoryDlg& d, int id) { return d.Form().Child(id); }
    // Tests change a control first and then send its notification through here, with the control
    // as sender, so that the dialog takes the new value in.
    static void FormCommand(PrintHistoryDlg& d, int id, unsigned code) {
        d.Form().SendCommand(id, code, FormItem(d, id));
    }
    static void SelectAll(PrintHistoryDlg& d) {
        // Selected is passed as both the state and the mask, so the other state bits of an item
        // stay as they are.
        for (int i = 0; i < List(d).GetItemCount(); ++i)
            List(d).SetItemState(i, vorla::win::lvis::Selected, vorla::win::lvis::Selected);
    }
    fs::path Out() {
        const char* dir = std::getenv("VORLA_PRINT_SNAPSHOTS");
        return dir != nullptr ? fs::path(dir) : dir_.path();
    }
    fs::path root_history_;
};

TEST_F(PrintHistoryDlgTest, OpensOnTheNewestHourAndDeletesThreeFilesWithoutAsking) {
    Run([&](PrintHistoryDlg& d) {
        auto* tree = &d.Tree();
        // The tree holds the hour 14 of 20260102 and the hour 09 of 20260101; the later day wins,
        // and the selected item is the hour, not the day.
        EXPECT_EQ(tree->GetItemText(tree->GetSelectedItem()), "14");
        ASSERT_EQ(List(d).GetItemCount(), 3);
        // One file selected: its first lines shown, Go and Delete on, XSLCreator off.
        EXPECT_FALSE(d.CurrentPath().empty());
        EXPECT_EQ(d.PreviewLines(), (std::vector<std::string>{"## header", "<p>Overdue notice</p>"}));
        EXPECT_TRUE(d.Item(vorla::win::cmd::Ok)->IsEnabled());
        EXPECT_FALSE(d.Item(PrintHistoryDlg::kXslCreator)->IsEnabled());
        SelectAll(d);
        // With three files selected there is no single current path, yet Delete stays enabled.
        EXPECT_TRUE(d.CurrentPath().empty());
        EXPECT_TRUE(d.Item(PrintHistoryDlg::kDelete)->IsEnabled());
        // A hidden Delete button deletes nothing.
        d.Item(PrintHistoryDlg::kDelete)->Show(false);
        d.OnDelete();
        EXPECT_EQ(List(d).GetItemCount(), 3);
        d.Item(PrintHistoryDlg::kDelete)->Show(true);
        d.OnDelete();
        EXPECT_EQ(List(d).GetItemCount(), 0);
        d.SendCommand(vorla::win::cmd::Cancel, 0, nullptr);
    });
    // Deleting the last file of an hour leaves its folder in place, in contrast to a reprint from
    // the errors tree.
    EXPECT_TRUE(fs::exists(root_history_ / "20260102" / "14"));
    EXPECT_FALSE(fs::exists(root_history_ / "20260102" / "14" / "b.html"));
    // A box of any kind would mean that Delete asked or complained, so each one is reported as a
    // failure with its text.
    for (const auto& box : script_->MessageBoxes()) ADD_FAILURE() << box.text;
}

TEST_F(PrintHistoryDlgTest, MailWithoutAnAddressAsksFirst) {
    // Cancel first, then OK, which prints without mailing.
    script_->AnswerMessageBox(vorla::win::cmd::Cancel).AnswerMessageBox(vorla::win::cmd::Ok);
    // Starts at a count the test wouldn't produce, so the 0 expected later can only come from the
    // action.
    std::size_t queuedAfterCancel = 99;
    Run([&](PrintHistoryDlg& d) {
        auto* type = dynamic_cast<vorla::win::ComboBox*>(FormItem(d, APrintHistoryForm::kSetupType));
        type->SetCurSel(2);
        FormCommand(d, APrintHistoryForm::kSetupType, vorla::win::notify::ComboSelChange);
        EXPECT_EQ(d.SetupType(), 2);
        d.SendCommand(vorla::win::cmd::Ok, 0, nullptr);
        // Counted between the two Ok commands: jobs and threads together have to be 0 while the
        // question has just been cancelled.
        queuedAfterCancel = runner_.jobs.size() + runner_.threads.size();
        d.SendCommand(vorla::win::cmd::Ok, 0, nullptr);
        d.SendCommand(vorla::win::cmd::Cancel, 0, nullptr);
    });
    EXPECT_EQ(queuedAfterCancel, 0u);
    // Both Ok commands asked, but just the second was confirmed, so there are two boxes and one
    // job.
    ASSERT_EQ(runner_.jobs.size(), 1u);
    EXPECT_TRUE(runner_.jobs[0].job.emailAddress.empty());
    EXPECT_EQ(runner_.threads, (std::vector<std::string>{""}));
    ASSERT_EQ(script_->MessageBoxes().size(), 2u);
    EXPECT_NE(script_->MessageBoxes()[0].text.find("no mail address"), std::string::npos)
        << script_->MessageBoxes()[0].text;
    // Cancelled: nothing was processed, the file stays.
    EXPECT_TRUE(fs::exists(root_history_ / "20260102" / "14" / "b.html"));
}

TEST_F(PrintHistoryDlgTest, SnapshotsInBothDirectionsSmoke) {
    for (const char* suffix : {"ltr", "rtl"}) {
        // The second pass runs in the switched direction, and nothing switches it back, so the
        // order of the suffixes matters.
        if (std::string(suffix) == "rtl")
            UseRightToLeft();
        Run([&](PrintHistoryDlg& d) {
            EXPECT_TRUE(vorla::win::SaveWindowImage(
                d, (Out() / ("print-history-" + std::string(suffix) + ".png")).string()));
            d.SendCommand(vorla::win::cmd::Cancel, 0, nullptr);
        });
    }
}

TEST_F(PrintHistoryDlgTest, TheStoredPrintSetUpChoiceIsReadAndKept) {
    struct Case {
        const char* stored;
        // Case matters in the stored text: "No" and "N" turn the flag off, while "no" leaves it
        // on.
        bool flag;
    } cases[] = {{"Y", true}, {"no", true}, {"No", false}, {"N", false}};
    for (const auto& c : cases) {
        ASSERT_NE(WriteCommonGuiSysSetting("PrintHistory", "PrintSetup", c.stored), 0);
        // Starting from the opposite value makes the case fail if the action never runs.
        bool flag = !c.flag;
        Run([&](PrintHistoryDlg& d) {
            flag = d.PrintSetupFlag();
            d.SendCommand(vorla::win::cmd::Cancel, 0, nullptr);
        });
        EXPECT_EQ(flag, c.flag) << c.stored;
        // Closing writes the choice back in its own form.
        std::string back;
        ReadCommonGuiSysSetting("PrintHistory", "PrintSetup", "", back, 16, 0, 0);
        // The stored text is normalised on closing: "no" was read as on and comes back as "Y",
        // "No" comes back as "N".
        EXPECT_EQ(back, c.flag ? "Y" : "N") << c.stored;
    }
    // Without a profile value the installation's is taken.
    const std::string profileSide = SettingsFilePath(6), installSide = SettingsFilePath(8);
    ASSERT_FALSE(installSide.empty());
    // The loop above left a value in the profile's file, which would be found first, so the file
    // is removed.
    fs::remove(profileSide);
    fs::create_directories(fs::path(installSide).parent_path());
    // Appending keeps whatever the installation's file already holds. The temporary stream closes
    // with the statement, so the value is on disk before the dialog reads it.
    std::ofstream(installSide, std::ios::app) << "\n[PrintHistory]\nPrintSetup=N\n";
    bool flag = true;
    Run([&](PrintHistoryDlg& d) {
        flag = d.PrintSetupFlag();
        d.SendCommand(vorla::win::cmd::Cancel, 0, nullptr);
    });
    EXPECT_FALSE(flag);
}

TEST_F(PrintHistoryDlgTest, TheFormEditorIsOfferedOnlyForAnXmlPrintout) {
    // The day is later than those from SetUp, so the dialog opens on this XML file.
    fs::path hour = root_history_ / "20260103" / "08";
    File(hour / "x.xml", "## - XML_XSL\n<?xml version=\"1.0\"?>\n<section-02>\n<z302-address>\n");
    // A hook that does nothing is enough here, since the test looks at the button and never
    // presses it. It is global and is therefore taken out again at the end.
    SetXslCreatorHook([](const XslCreatorRequest&) {});
    Run([&](PrintHistoryDlg& d) {
        EXPECT_TRUE(d.Item(PrintHistoryDlg::kXslCreator)->IsEnabled());
        // Another hour's HTML printout leaves it off.
        auto* tree = &d.Tree();
        // Days are listed newest first: from the hour 08 up to its day 20260103, the next sibling
        // is 20260102, whose first child is the hour 14 with three files.
        vorla::win::TreeItem day = tree->GetNextSibling(tree->GetParentItem(tree->GetSelectedItem()));
        tree->SelectItem(tree->GetChildItem(day));
        d.OnRefresh();
        EXPECT_EQ(List(d).GetItemCount(), 3);
        EXPECT_FALSE(d.Item(PrintHistoryDlg::kXslCreator)->IsEnabled());
        d.SendCommand(vorla::win::cmd::Cancel, 0, nullptr);
    });
    SetXslCreatorHook(nullptr);
}

TEST_F(PrintHistoryDlgTest, AnErrorsReprintRemovesTheEmptiedFolders) {
    fs::path errors(PrintHistoryRoot(kLibrary, true));
    // Replaces the one-character page from SetUp with a complete HTML page, the one that is
    // printed again below.
    File(errors / "20260102" / "10" / "failed.html",
         "<html><head><meta charset=\"utf-8\"></head><body><p>Again</p></body></html>\n");
    bool removed = false;
    Run([&](PrintHistoryDlg& d) {
        auto* tree = &d.Tree();
        // The tree has two roots side by side, the normal history first and the errors second; the
        // marker in the item data confirms that the right one was reached.
        vorla::win::TreeItem root = tree->GetNextSibling(tree->GetRootItem());
        ASSERT_EQ(tree->GetItemData(root), static_cast<std::uintptr_t>(kErrorsRootMarker));
        // Two steps down from the root, through its first day to that day's first hour.
        tree->SelectItem(tree->GetChildItem(tree->GetChildItem(root)));
        d.OnRefresh();
        ASSERT_EQ(List(d).GetItemCount(), 1);
        d.SendCommand(vorla::win::cmd::Ok, 0, nullptr);
        // The hour 10 was the day's only one, so the day's folder has to go together with it. This
        // is read while the dialog is still open, right after the reprint.
        removed = !fs::exists(errors / "20260102");
        // The tree was built again without the day.
        root = tree->GetNextSibling(tree->GetRootItem());
        // An item of 0 means that there is none: the errors root has no day left.
        EXPECT_EQ(tree->GetChildItem(root), 0u);
        d.SendCommand(vorla::win::cmd::Cancel, 0, nullptr);
    });
    EXPECT_TRUE(removed);
    // Removal stops below the errors root, which stays even when it is empty.
    EXPECT_TRUE(fs::exists(errors));
}

TEST_F(PrintHistoryDlgTest, AClickBesideTheItemsSelectsTheLastOne) {
    Run([&](PrintHistoryDlg& d) {
        ReportList& list = List(d);
        ASSERT_EQ(list.GetItemCount(), 3);
        // A state of 0 under the Selected mask clears the selection, so that the dialog starts the
        // click with nothing selected.
        for (int i = 0; i < 3; ++i) list.SetItemState(i, 0, vorla::win::lvis::Selected);
        EXPECT_EQ(list.GetSelectedCount(), 0);
        // The notification carries a sender, an id and a code but no item, and the selection is
        // empty; the dialog then falls back to the last entry, index 2 of three.
        vorla::win::NotifyHeader click;
        click.from = list.Handle();
        click.idFrom = list.Id();
        click.code = vorla::win::notify::Click;
        d.SendNotify(click);
        EXPECT_EQ(list.GetNextSelected(), 2);
        d.SendCommand(vorla::win::cmd::Cancel, 0, nullptr);
    });
}

TEST_F(PrintHistoryDlgTest, TheFormFollowsTheConfigurationAndTheAddress) {
    Run([&](PrintHistoryDlg& d) {
        namespace n = vorla::win::notify;
        using F = APrintHistoryForm;
        auto* config = dynamic_cast<vorla::win::ComboBox*>(FormItem(d, F::kConfig));
        auto* type = dynamic_cast<vorla::win::ComboBox*>(FormItem(d, F::kSetupType));
        // One file selected under the normal configuration: the address can be given.
        EXPECT_TRUE(FormItem(d, F::kMail)->IsEnabled());
        // Choosing the second configuration greys out the set-up type, the address and the print
        // set-up together; going back to the first enables the address again.
        config->SetCurSel(1);
        FormCommand(d, F::kConfig, n::ComboSelChange);
        EXPECT_EQ(d.PrintConfig(), 1);
        for (int id : {F::kSetupType, F::kMail, F::kPrintSetup}) EXPECT_FALSE(FormItem(d, id)->IsEnabled()) << id;
        config->SetCurSel(0);
        FormCommand(d, F::kConfig, n::ComboSelChange);
        EXPECT_TRUE(FormItem(d, F::kMail)->IsEnabled());
        // Clearing the address goes back to printing.
        type->SetCurSel(1);
        FormCommand(d, F::kSetupType, n::ComboSelChange);
        FormItem(d, F::kMail)->SetText("a@b");
        FormCommand(d, F::kMail, n::EditChange);
        EXPECT_EQ(d.MailAddress(), "a@b");
        EXPECT_EQ(d.SetupType(), 1);
        FormItem(d, F::kMail)->SetText("");
        FormCommand(d, F::kMail, n::EditChange);
        EXPECT_EQ(d.SetupType(), 0);
        EXPECT_EQ(type->GetCurSel(), 0);
        d.SendCommand(vorla::win::cmd::Cancel, 0, nullptr);
    });
}

// The panes stand in the splitters: the tree left, the list, the preview and the form
// stacked on the right; the folders carry their images and the two roots are bold.
TEST_F(PrintHistoryDlgTest, PanesInSplittersAndFoldersWithTheirImages) {
    Run([&](PrintHistoryDlg& d) {
        using vorla::win::Splitter;
        // Panes are addressed by row, then column: the outer splitter has two columns, and the
        // second one holds the inner splitter with its three rows.
        EXPECT_EQ(d.OuterSplitter().GetPane(0, 0), &d.Tree());
        EXPECT_EQ(d.OuterSplitter().GetPane(0, 1), &d.InnerSplitter());
        EXPECT_EQ(d.InnerSplitter().GetPane(0, 0), &d.List());
        EXPECT_EQ(d.InnerSplitter().GetPane(1, 0), &d.Preview());
        EXPECT_EQ(d.InnerSplitter().GetPane(2, 0), &d.Form());
        EXPECT_GE(d.InnerSplitter().RowHeight(2), d.Form().ContentHeight()) << "the form keeps its place";
        EXPECT_GT(d.Form().ContentHeight(), 40);
        // The user may give the tree more room.
        d.OuterSplitter().SetColumnInfo(0, 260, 0);
        // The layout is worked out again with the new column width before that width is read back.
        d.OuterSplitter().RecalcLayout();
        EXPECT_EQ(d.OuterSplitter().ColumnWidth(0), 260);
        auto& tree = d.Tree();
        std::vector<vorla::win::TreeItem> roots;
        // Walks the siblings from the first root until 0, which marks the end of a level.
        for (auto r = tree.GetRootItem(); r != 0; r = tree.GetNextSibling(r)) roots.push_back(r);
        ASSERT_EQ(roots.size(), 2u);
        for (auto r : roots) {
            EXPECT_TRUE(tree.IsItemBold(r));
            EXPECT_EQ(tree.GetItemImage(r), AFoldersTree::kClosedFolder);
            EXPECT_EQ(tree.GetItemSelectedImage(r), AFoldersTree::kOpenFolder);
            // The bold check separates the levels: the two roots are bold and the days under them
            // are not, though both show the open folder when selected.
            for (auto day = tree.GetChildItem(r); day != 0; day = tree.GetNextSibling(day)) {
                EXPECT_FALSE(tree.IsItemBold(day));
                EXPECT_EQ(tree.GetItemSelectedImage(day), AFoldersTree::kOpenFolder);
            }
        }
        d.SendCommand(vorla::win::cmd::Cancel, 0, nullptr);
    });
}

// Refresh on a day scans only that day again and selects its newest hour; on a root
// the whole tree is built again.
TEST_F(PrintHistoryDlgTest, RefreshOnADayRescansOnlyThatDay) {
    Run([&](PrintHistoryDlg& d) {
        auto& tree = d.Tree();
        vorla::win::TreeItem hour = tree.GetSelectedItem();
        vorla::win::TreeItem day = tree.GetParentItem(hour);
        ASSERT_EQ(tree.GetItemText(day), "20260102");
        // Written while the dialog is open, so the tree can't know of either file until a refresh.
        File(root_history_ / "20260102" / "16" / "new.html");
        File(root_history_ / "20260105" / "08" / "later.html");  // another day: not scanned now
        tree.SelectItem(day);
        d.OnRefresh();
        EXPECT_EQ(tree.GetItemText(tree.GetSelectedItem()), "16");
        // The day keeps its item through the refresh, so the handle taken before is still good for
        // comparing.
        EXPECT_EQ(tree.GetParentItem(tree.GetSelectedItem()), day);
        ASSERT_EQ(List(d).GetItemCount(), 1);
        EXPECT_EQ(List(d).GetItemText(0, 0), "new.html");
        // The first day under the root is still 20260102, which shows that 20260105 hasn't been
        // picked up yet.
        EXPECT_EQ(tree.GetItemText(tree.GetChildItem(tree.GetRootItem())), "20260102");
        tree.SelectItem(tree.GetRootItem());
        d.OnRefresh();
        // The rebuild selects the newest hour again, and this time that lies in 20260105.
        EXPECT_EQ(tree.GetItemText(tree.GetParentItem(tree.GetSelectedItem())), "20260105");
        d.SendCommand(vorla::win::cmd::Cancel, 0, nullptr);
    });
}

// A re-printed Errors file whose day keeps another hour: the day is selected and
// scanned again, its newest remaining hour shown.
TEST_F(PrintHistoryDlgTest, AnErrorsReprintKeepsThePlaceInItsDay) {
    fs::path errors(PrintHistoryRoot(kLibrary, true));
    File(errors / "20260102" / "10" / "failed.html",
         "<html><head><meta charset=\"utf-8\"></head><body><p>Again</p></body></html>\n");
    // A second, earlier hour keeps the day from becoming empty, so the reprint may remove the
    // folder 10 but not the day.
    File(errors / "20260102" / "09" / "older.html");
    Run([&](PrintHistoryDlg& d) {
        auto& tree = d.Tree();
        vorla::win::TreeItem root = tree.GetNextSibling(tree.GetRootItem());
        vorla::win::TreeItem day = tree.GetChildItem(root);
        // Hours are listed newest first too, so the first child is 10, as the check below
        // confirms.
        tree.SelectItem(tree.GetChildItem(day));
        d.OnRefresh();
        ASSERT_EQ(tree.GetItemText(tree.GetSelectedItem()), "10");
        d.SendCommand(vorla::win::cmd::Ok, 0, nullptr);
        EXPECT_FALSE(fs::exists(errors / "20260102" / "10"));
        EXPECT_EQ(tree.GetItemText(tree.GetSelectedItem()), "09");
        // Compared with the handle from before the reprint: the day's item was kept and not built
        // anew, unlike when the whole day goes.
        EXPECT_EQ(tree.GetParentItem(tree.GetSelectedItem()), day);
        ASSERT_EQ(List(d).GetItemCount(), 1);
        EXPECT_EQ(List(d).GetItemText(0, 0), "older.html");
        d.SendCommand(vorla::win::cmd::Cancel, 0, nullptr);
    });
}

// A preview wider or taller than its pane scrolls: its bars follow the drawn text, each
// step moves the text, and the next file starts at the top left again.
TEST_F(PrintHistoryDlgTest, ThePreviewScrollsWhatItsPaneCannotHold) {
    std::string text = "## - HTML\n";
    // Twelve lines of more than 300 characters are meant to exceed the pane's width; whether they
    // exceed its height as well is checked at run time.
    for (int i = 0; i < 12; ++i) text += "Line " + std::to_string(i) + " " + std::string(300, 'x') + "\n";
    File(root_history_ / "20260105" / "11" / "wide.html", text);
    Run([&](PrintHistoryDlg& d) {
        ASSERT_EQ(List(d).GetItemCount(), 1);
        AFilePreView& preview = d.Preview();
        // Saving an image makes the preview draw itself, and the drawn extent is the measure of
        // that text, so this has to come before the extent and the scroll bar are checked.
        ASSERT_TRUE(vorla::win::SaveWindowImage(preview, (dir_.path() / "preview.png").string()));
        ASSERT_GT(preview.DrawnExtent().cx, preview.ClientRect().Width());
        EXPECT_TRUE(vorla::win::IsWindowScrollBarShown(preview, false));
        vorla::win::testing::WorkWindowScrollBar(preview, false, vorla::win::sb::LineDown);
        const int stepped = preview.ScrollPosition().x;
        EXPECT_GT(stepped, 0);
        vorla::win::testing::WorkWindowScrollBar(preview, false, vorla::win::sb::Bottom);
        // The furthest position puts the end of the text at the pane's edge: a text 2400 wide in a
        // pane of 500 stops at 1900.
        EXPECT_EQ(preview.ScrollPosition().x, preview.DrawnExtent().cx - preview.ClientRect().Width());
        // Drawn a second time while scrolled to the end, because an extent measured from the
        // shifted text would come out too small.
        ASSERT_TRUE(vorla::win::SaveWindowImage(preview, (dir_.path() / "preview.png").string()));
        // The drawn extent stays the text's, wherever it is scrolled to.
        EXPECT_GT(preview.DrawnExtent().cx, preview.ClientRect().Width());
        // The height of the pane depends on the layout, so the vertical bar is tried only when the
        // text is really taller.
        if (preview.DrawnExtent().cy > preview.ClientRect().Height()) {
            vorla::win::testing::WorkWindowScrollBar(preview, true, vorla::win::sb::PageDown);
            EXPECT_GT(preview.ScrollPosition().y, 0);
        }
        // Showing a file resets both positions, even when it is the one already shown.
        preview.ShowFile(d.CurrentPath());
        EXPECT_EQ(preview.ScrollPosition().x, 0);
        EXPECT_EQ(preview.ScrollPosition().y, 0);
        d.SendCommand(vorla::win::cmd::Cancel, 0, nullptr);
    });
}

// An 8-bit section shows its characters through the code page; a UTF-8 one as it is.
TEST_F(PrintHistoryDlgTest, ThePreviewReadsEachSectionInItsOwnEncoding) {
    // The byte E9 is é in windows-1252 but is not valid UTF-8 at this place, so the declared
    // charset decides what appears.
    File(root_history_ / "20260104" / "10" / "latin.html",
         "<html><head><meta charset=\"windows-1252\"></head>\n<p>Caf\xE9</p>\n");
    Run([&](PrintHistoryDlg& d) {
        ASSERT_EQ(List(d).GetItemCount(), 1);
        EXPECT_FALSE(d.Preview().IsUtf8());
        ASSERT_EQ(d.PreviewLines().size(), 2u);
        // The preview's lines are UTF-8 whatever the file used: the single byte E9 becomes the two
        // bytes C3 A9.
        EXPECT_EQ(d.PreviewLines()[1], "<p>Caf\xC3\xA9</p>");
        d.SendCommand(vorla::win::cmd::Cancel, 0, nullptr);
    });
    // The flag says whether the text is UTF-8 already. With true the bytes pass unchanged, with
    // false they are converted, and both calls arrive at the same text.
    EXPECT_EQ(PreviewLineText("Caf\xC3\xA9", true), "Caf\xC3\xA9");
    EXPECT_EQ(PreviewLineText("Caf\xE9", false), "Caf\xC3\xA9");
}
