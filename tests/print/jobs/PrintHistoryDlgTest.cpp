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
#include "platform/win/WindowShapes.h"
#include "core/ClientSettings.h"
#include "print/PrintFixture.h"
#include "print/jobs/PrintHistoryDlg.h"

namespace fs = std::filesystem;
using vorla::win::Dialog;
using vorla::win::ReportList;

class PrintHistoryDlgTest : public PrintFixture {
  protected:
    void SetUp() override {
        PrintFixture::SetUp();
        SetPrintManager(&Manager());
        root_history_ = PrintHistoryRoot(kLibrary, false);
        ASSERT_FALSE(root_history_.empty());
        File(root_history_ / "20260101" / "09" / "old.html");
        for (const char* name : {"b.html", "c.html", "d.html"})
            File(root_history_ / "20260102" / "14" / name, "## header\n<p>Overdue notice</p>\n");
        File(fs::path(PrintHistoryRoot(kLibrary, true)) / "20260102" / "10" / "failed.html");
    }
    void TearDown() override {
        SetPrintManager(nullptr);
        PrintFixture::TearDown();
    }
    void File(const fs::path& at, const std::string& text = "x\n") {
        fs::create_directories(at.parent_path());
        std::ofstream(at) << text;
    }
    void Run(std::function<void(PrintHistoryDlg&)> action) {
        script_->OnDialog([action](Dialog& d) {
            if (auto* dlg = dynamic_cast<PrintHistoryDlg*>(&d))
                action(*dlg);
        });
        RunPrintHistoryDlg(nullptr, kLibrary, [](const std::string& key) { return key; });
    }
    static ReportList& List(PrintHistoryDlg& d) { return *dynamic_cast<ReportList*>(d.Item(PrintHistoryDlg::kList)); }
    static void SelectAll(PrintHistoryDlg& d) {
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
        auto* tree = dynamic_cast<vorla::win::TreeView*>(d.Item(PrintHistoryDlg::kTree));
        EXPECT_EQ(tree->GetItemText(tree->GetSelectedItem()), "14");
        ASSERT_EQ(List(d).GetItemCount(), 3);
        // One file selected: its first lines shown, Go and Delete on, XSLCreator off.
        EXPECT_FALSE(d.CurrentPath().empty());
        EXPECT_EQ(d.PreviewLines(), (std::vector<std::string>{"## header", "<p>Overdue notice</p>"}));
        EXPECT_TRUE(d.Item(vorla::win::cmd::Ok)->IsEnabled());
        EXPECT_FALSE(d.Item(PrintHistoryDlg::kXslCreator)->IsEnabled());
        SelectAll(d);
        EXPECT_TRUE(d.CurrentPath().empty());
        EXPECT_TRUE(d.Item(PrintHistoryDlg::kDelete)->IsEnabled());
        d.OnDelete();
        EXPECT_EQ(List(d).GetItemCount(), 0);
        d.SendCommand(vorla::win::cmd::Cancel, 0, nullptr);
    });
    EXPECT_TRUE(fs::exists(root_history_ / "20260102" / "14"));
    EXPECT_FALSE(fs::exists(root_history_ / "20260102" / "14" / "b.html"));
    for (const auto& box : script_->MessageBoxes()) ADD_FAILURE() << box.text;
}

TEST_F(PrintHistoryDlgTest, MailWithoutAnAddressAsksFirst) {
    // Cancel first, then OK, which prints without mailing.
    script_->AnswerMessageBox(vorla::win::cmd::Cancel).AnswerMessageBox(vorla::win::cmd::Ok);
    std::size_t queuedAfterCancel = 99;
    Run([&](PrintHistoryDlg& d) {
        auto* type = dynamic_cast<vorla::win::ComboBox*>(d.Item(PrintHistoryDlg::kSetupType));
        type->SetCurSel(2);
        d.SendCommand(PrintHistoryDlg::kSetupType, vorla::win::notify::ComboSelChange, type);
        EXPECT_EQ(d.SetupType(), 2);
        d.SendCommand(vorla::win::cmd::Ok, 0, nullptr);
        queuedAfterCancel = runner_.jobs.size() + runner_.threads.size();
        d.SendCommand(vorla::win::cmd::Ok, 0, nullptr);
        d.SendCommand(vorla::win::cmd::Cancel, 0, nullptr);
    });
    EXPECT_EQ(queuedAfterCancel, 0u);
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
        bool flag;
    } cases[] = {{"Y", true}, {"no", true}, {"No", false}, {"N", false}};
    for (const auto& c : cases) {
        ASSERT_NE(WriteCommonGuiSysSetting("PrintHistory", "PrintSetup", c.stored), 0);
        bool flag = !c.flag;
        Run([&](PrintHistoryDlg& d) {
            flag = d.PrintSetupFlag();
            d.SendCommand(vorla::win::cmd::Cancel, 0, nullptr);
        });
        EXPECT_EQ(flag, c.flag) << c.stored;
        // Closing writes the choice back in its own form.
        std::string back;
        ReadCommonGuiSysSetting("PrintHistory", "PrintSetup", "", back, 16, 0, 0);
        EXPECT_EQ(back, c.flag ? "Y" : "N") << c.stored;
    }
}

TEST_F(PrintHistoryDlgTest, TheFormEditorOpensOnlyForAnXmlPrintout) {
    fs::path hour = root_history_ / "20260103" / "08";
    File(hour / "x.xml", "## - XML_XSL\n<?xml version=\"1.0\"?>\n<section-02>\n<z302-address>\n");
    std::vector<XslCreatorRequest> opened;
    SetXslCreatorHook([&](const XslCreatorRequest& r) { opened.push_back(r); });
    Run([&](PrintHistoryDlg& d) {
        EXPECT_TRUE(d.Item(PrintHistoryDlg::kXslCreator)->IsEnabled());
        d.OnXslCreator();
        // Another hour's HTML printout leaves it off.
        auto* tree = dynamic_cast<vorla::win::TreeView*>(d.Item(PrintHistoryDlg::kTree));
        vorla::win::TreeItem day = tree->GetNextSibling(tree->GetParentItem(tree->GetSelectedItem()));
        tree->SelectItem(tree->GetChildItem(day));
        d.OnRefresh();
        EXPECT_EQ(List(d).GetItemCount(), 3);
        EXPECT_FALSE(d.Item(PrintHistoryDlg::kXslCreator)->IsEnabled());
        d.SendCommand(vorla::win::cmd::Cancel, 0, nullptr);
    });
    SetXslCreatorHook(nullptr);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].sections, 2);
    EXPECT_TRUE(opened[0].patronAddress);
    EXPECT_EQ(opened[0].library, kLibrary);
}

TEST_F(PrintHistoryDlgTest, AnErrorsReprintRemovesTheEmptiedFolders) {
    fs::path errors(PrintHistoryRoot(kLibrary, true));
    File(errors / "20260102" / "10" / "failed.html",
         "<html><head><meta charset=\"utf-8\"></head><body><p>Again</p></body></html>\n");
    bool removed = false;
    Run([&](PrintHistoryDlg& d) {
        auto* tree = dynamic_cast<vorla::win::TreeView*>(d.Item(PrintHistoryDlg::kTree));
        vorla::win::TreeItem root = tree->GetNextSibling(tree->GetRootItem());
        ASSERT_EQ(tree->GetItemData(root), static_cast<std::uintptr_t>(kErrorsRootMarker));
        tree->SelectItem(tree->GetChildItem(tree->GetChildItem(root)));
        d.OnRefresh();
        ASSERT_EQ(List(d).GetItemCount(), 1);
        d.SendCommand(vorla::win::cmd::Ok, 0, nullptr);
        removed = !fs::exists(errors / "20260102");
        // The tree was built again without the day.
        root = tree->GetNextSibling(tree->GetRootItem());
        EXPECT_EQ(tree->GetChildItem(root), 0u);
        d.SendCommand(vorla::win::cmd::Cancel, 0, nullptr);
    });
    EXPECT_TRUE(removed);
    EXPECT_TRUE(fs::exists(errors));
}

TEST_F(PrintHistoryDlgTest, AClickBesideTheItemsSelectsTheLastOne) {
    Run([&](PrintHistoryDlg& d) {
        ReportList& list = List(d);
        ASSERT_EQ(list.GetItemCount(), 3);
        for (int i = 0; i < 3; ++i) list.SetItemState(i, 0, vorla::win::lvis::Selected);
        EXPECT_EQ(list.GetSelectedCount(), 0);
        vorla::win::NotifyHeader click;
        click.from = list.Handle();
        click.idFrom = PrintHistoryDlg::kList;
        click.code = vorla::win::notify::Click;
        d.SendNotify(click);
        EXPECT_EQ(list.GetNextSelected(), 2);
        d.SendCommand(vorla::win::cmd::Cancel, 0, nullptr);
    });
}

TEST_F(PrintHistoryDlgTest, TheFormFollowsTheConfigurationAndTheAddress) {
    Run([&](PrintHistoryDlg& d) {
        auto* config = dynamic_cast<vorla::win::ComboBox*>(d.Item(PrintHistoryDlg::kConfig));
        auto* type = dynamic_cast<vorla::win::ComboBox*>(d.Item(PrintHistoryDlg::kSetupType));
        // One file selected under the normal configuration: the address can be given.
        EXPECT_TRUE(d.Item(PrintHistoryDlg::kMail)->IsEnabled());
        config->SetCurSel(1);
        d.SendCommand(PrintHistoryDlg::kConfig, vorla::win::notify::ComboSelChange, config);
        EXPECT_EQ(d.PrintConfig(), 1);
        for (int id : {PrintHistoryDlg::kSetupType, PrintHistoryDlg::kMail, PrintHistoryDlg::kPrintSetup})
            EXPECT_FALSE(d.Item(id)->IsEnabled()) << id;
        config->SetCurSel(0);
        d.SendCommand(PrintHistoryDlg::kConfig, vorla::win::notify::ComboSelChange, config);
        EXPECT_TRUE(d.Item(PrintHistoryDlg::kMail)->IsEnabled());
        // Clearing the address goes back to printing.
        type->SetCurSel(1);
        d.SendCommand(PrintHistoryDlg::kSetupType, vorla::win::notify::ComboSelChange, type);
        d.Item(PrintHistoryDlg::kMail)->SetText("a@b");
        d.SendCommand(PrintHistoryDlg::kMail, vorla::win::notify::EditChange, d.Item(PrintHistoryDlg::kMail));
        EXPECT_EQ(d.MailAddress(), "a@b");
        EXPECT_EQ(d.SetupType(), 1);
        d.Item(PrintHistoryDlg::kMail)->SetText("");
        d.SendCommand(PrintHistoryDlg::kMail, vorla::win::notify::EditChange, d.Item(PrintHistoryDlg::kMail));
        EXPECT_EQ(d.SetupType(), 0);
        EXPECT_EQ(type->GetCurSel(), 0);
        d.SendCommand(vorla::win::cmd::Cancel, 0, nullptr);
    });
}
