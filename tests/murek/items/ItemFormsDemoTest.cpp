// The items pair of the acquisitions client's order page in this process against the
// demo server, made as the program makes it: the order's items listed, an item from
// the saved defaults, several at once, one deleted, all there after a restart, and
// the list and the form's screens drawn in both reading directions.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "forms/AExpand_Combo.h"
#include "forms/AListBox.h"
#include "forms/AScreenTabCtrl.h"
#include "forms/PromptDialogs.h"
#include "items/BindDialogs.h"
#include "items/ItemExpand.h"
#include "items/ItemsList.h"
#include "murek/items/ItemViews.h"
#include "murek/orders/AcquisitionsMainFrame.h"
#include "murek/orders/TreePages.h"
#include "platform/win/Application.h"
#include "platform/win/Controls.h"
#include "platform/win/ScriptedRunner.h"
#include "platform/win/TestInput.h"
#include "requests/ItemRecordService.h"
#include "support/ClientSession.h"
#include "support/DemoFrameFixture.h"

namespace {

using namespace vorla::murek;
namespace win = vorla::win;
namespace t = vorla::win::testing;

class ItemFormsDemoTest : public vorla::test::DemoFrameFixture {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LayOutPrograms({"vorlacom", "murek"}));
        ASSERT_NO_FATAL_FAILURE(StartDemoServer(20260315, false));
        WriteCommonSettings();
        Write(root_ / "vorlacom" / "tab" / "library.ini",
              vorla::test::LibraryLine("Vorla Demo Library", "DEMO", ServerAddress()) + "\n" +
                  vorla::test::LibraryLine("Vorla Demo Administration", "DEMOA", ServerAddress()) + "\n");
        Write(root_ / "murek" / "tab" / "per_lib.ini", "DEMOA\n");
        // A second interface language that reads from right to left.
        Write(root_ / "vorlacom" / "tab" / "conv_lng.dat", "ENG L English\nARA R Arabic\n");
        ASSERT_NO_FATAL_FAILURE(EnterSession(kProgramAcquisitions));
        RegisterMurekProgram();
        RegisterItemViews();
    }
    void TearDown() override {
        frame_.reset();
        LeaveSession();
    }
    // The frame on the items page of order M-2026-0001.
    void StartOnItems() {
        frame_ = std::make_unique<AcquisitionsMainFrame>();
        ASSERT_TRUE(frame_->LoadFrame());
        frame_->Move({0, 0, 1100, 760});
        frame_->GetOrderBar()->SetIndexCode("ON");
        frame_->GetOrderBar()->Edit()->SetText("M-2026-0001");
        frame_->OnOrderBarGo();
        frame_->ShowMainTab(0, 0);
        ASSERT_TRUE(frame_->OrderPages().ShowPage(8));
        list_ = frame_->OrderPages().ViewAs<ItemsList>("ItemsList");
        form_ = frame_->OrderPages().ViewAs<ItemExpand>("ItemExpand");
        ASSERT_NE(list_, nullptr);
        ASSERT_NE(form_, nullptr);
        list_->RefreshForm();
    }
    void Save(const std::string& name) {
        const char* dir = std::getenv("VORLA_MUREK_SNAPSHOTS");
        const std::filesystem::path out = dir != nullptr ? std::filesystem::path(dir) : root_;
        win::PumpWaitingMessages();
        EXPECT_TRUE(win::SaveWindowImage(*frame_, (out / name).string()));
    }
    void NoUnexpectedBoxes() {
        for (const auto& box : script_->MessageBoxes()) ADD_FAILURE() << box.caption << ": " << box.text;
    }

    std::unique_ptr<AcquisitionsMainFrame> frame_;
    ItemsList* list_ = nullptr;
    ItemExpand* form_ = nullptr;
    win::ScopedModalScript script_;
};

TEST_F(ItemFormsDemoTest, TheOrderItemsAreListedAndTheFirstIsShown) {
    ASSERT_NO_FATAL_FAILURE(StartOnItems());
    EXPECT_EQ(list_->Mode(), ItemsList::kOrderMode);
    auto* combo = dynamic_cast<win::ComboBox*>(list_->Child(ItemsList::kSortCombo));
    ASSERT_NE(combo, nullptr);
    // The library's sort list; with no sort type kept the server's own order.
    auto* sorts = dynamic_cast<AExpand_Combo*>(combo);
    ASSERT_NE(sorts, nullptr);
    EXPECT_TRUE(sorts->HasCode("ITEM"));
    EXPECT_TRUE(sorts->HasCode("BARC"));
    EXPECT_EQ(list_->SortType(), "");
    ASSERT_EQ(list_->List().LineCount(), 2);
    EXPECT_EQ(list_->CurrentKey().itemSequence, 10);
    EXPECT_EQ(list_->CurrentKey().orderNumber, "M-2026-0001");
    EXPECT_EQ(form_->FormModeNow(), ItemExpand::kShowing);
    EXPECT_EQ(form_->Child(ItemExpand::kBarcode)->Text(), "B1002");
    // The order's items keep the order number and the expected date locked.
    EXPECT_FALSE(form_->Child(ItemExpand::kOrderButton)->IsEnabled());
    NoUnexpectedBoxes();
}

// New from the order's defaults, then three by AddMultiple (the summary answered),
// one deleted; after a restart the list holds what the server kept.
TEST_F(ItemFormsDemoTest, NewItemsSeveralAtOnceAndADeletionAreKept) {
    ASSERT_NO_FATAL_FAILURE(StartOnItems());
    list_->OnNew();
    ASSERT_EQ(form_->FormModeNow(), ItemExpand::kNewItem);
    EXPECT_EQ(form_->Child(ItemExpand::kSubLibrary)->Text(), "MAIN");  // G-O-ITEM
    EXPECT_EQ(form_->Child(ItemExpand::kOrderNumber)->Text(), "M-2026-0001");
    form_->Child(ItemExpand::kBarcode)->SetText("N-0001");
    form_->Child(ItemExpand::kDescription)->SetText("Copy three");
    EXPECT_EQ(form_->Child(ItemExpand::kTwinDescription)->Text(), "Copy three");
    form_->OnUpdate();
    EXPECT_EQ(form_->FormModeNow(), ItemExpand::kShowing);
    ASSERT_EQ(list_->List().LineCount(), 3);
    EXPECT_EQ(list_->CurrentKey().itemSequence, 30);
    EXPECT_EQ(form_->Child(ItemExpand::kBarcode)->Text(), "N-0001");

    list_->OnNew();
    ASSERT_EQ(form_->FormModeNow(), ItemExpand::kNewItem);
    form_->Child(ItemExpand::kLocation)->SetText("?");
    script_->OnDialog([](win::Dialog& d) {
        win::Window* edit = d.Item(kPromptEdit);
        edit->SetFocus();
        edit->SetText("");
        t::TypeText("3");
        d.SendCommand(win::cmd::Ok, 0, d.Item(win::cmd::Ok));
    });
    script_->AnswerMessageBox(win::cmd::Ok);  // "3 of 3 items were created."
    form_->OnAddMultiple();
    ASSERT_EQ(list_->List().LineCount(), 6);
    ASSERT_EQ(script_->MessageBoxes().size(), 1u);
    EXPECT_NE(script_->MessageBoxes()[0].text.find("3 of 3"), std::string::npos);
    EXPECT_EQ(list_->CurrentKey().itemSequence, 40);
    // The "?" call number is completed by the server for each item.
    EXPECT_EQ(form_->Child(ItemExpand::kLocation)->Text(), "MAIN 000001002-040");
    EXPECT_EQ(form_->Child(ItemExpand::kBarcode)->Text(), "");

    script_->AnswerMessageBox(win::cmd::Yes);
    list_->OnDelete();
    EXPECT_EQ(list_->List().LineCount(), 5);

    frame_.reset();
    ASSERT_NO_FATAL_FAILURE(StartOnItems());
    EXPECT_EQ(list_->List().LineCount(), 5);
    EXPECT_TRUE(script_->AllUsed());
}

// The shown item's values kept as the defaults; a new item starts from them (the
// order's own values over them) and is kept with its barcode.
TEST_F(ItemFormsDemoTest, ANewItemStartsFromTheSavedDefaults) {
    ASSERT_NO_FATAL_FAILURE(StartOnItems());
    form_->ScreenTabs()->SelectTab(1);
    form_->Child(ItemExpand::kDescription)->SetText("From the defaults");
    form_->Child(ItemExpand::kCollection)->SetText("GEN");
    script_->AnswerMessageBox(win::cmd::Yes);
    form_->SaveDefaults();
    ASSERT_TRUE(std::filesystem::exists(ItemExpand::DefaultsPath()));
    list_->OnNew();
    ASSERT_EQ(form_->FormModeNow(), ItemExpand::kNewItem);
    EXPECT_EQ(form_->Child(ItemExpand::kDescription)->Text(), "From the defaults");
    EXPECT_EQ(form_->Child(ItemExpand::kCollection)->Text(), "GEN");
    EXPECT_EQ(form_->Child(ItemExpand::kBarcode)->Text(), "");
    form_->Child(ItemExpand::kBarcode)->SetText("D-0001");
    form_->OnUpdate();
    ASSERT_EQ(list_->List().LineCount(), 3);
    frame_.reset();
    ASSERT_NO_FATAL_FAILURE(StartOnItems());
    ASSERT_EQ(list_->List().LineCount(), 3);
    list_->List().SetSel(-1, false);
    list_->List().SetSel(2, true);
    list_->OnItemSelChange();
    EXPECT_EQ(form_->Child(ItemExpand::kBarcode)->Text(), "D-0001");
    EXPECT_EQ(form_->Child(ItemExpand::kDescription)->Text(), "From the defaults");
    EXPECT_TRUE(script_->AllUsed());
    ASSERT_EQ(script_->MessageBoxes().size(), 1u);  // the question before saving
}

// A global change from the list: the current item's values select, the new status is
// kept by the server and shown again.
TEST_F(ItemFormsDemoTest, AGlobalChangeIsKept) {
    ASSERT_NO_FATAL_FAILURE(StartOnItems());
    ASSERT_EQ(list_->CurrentKey().itemSequence, 10);
    script_->OnDialog([](win::Dialog& d) {
        EXPECT_EQ(d.Item(6031)->Text(), "MAIN");
        d.Item(6069)->SetText("05");
        d.SendCommand(win::cmd::Ok, 0, d.Item(win::cmd::Ok));
    });
    script_->AnswerMessageBox(win::cmd::Yes);
    list_->OnGlobalChanges();
    EXPECT_EQ(form_->Child(ItemExpand::kItemStatus)->Text(), "05");
    frame_.reset();
    ASSERT_NO_FATAL_FAILURE(StartOnItems());
    EXPECT_EQ(form_->Child(ItemExpand::kItemStatus)->Text(), "05");
    EXPECT_TRUE(script_->AllUsed());
    ASSERT_EQ(script_->MessageBoxes().size(), 1u);  // the confirmation only
}

// Both items of the order bound into one volume, entered in the item form hosted alone.
TEST_F(ItemFormsDemoTest, ABoundVolumeReplacesItsIssues) {
    ASSERT_NO_FATAL_FAILURE(StartOnItems());
    script_->OnDialog([&](win::Dialog& d) {
        auto& bind = static_cast<BindListDialog&>(d);
        ASSERT_EQ(bind.Issues().LineCount(), 2);
        bind.Issues().SetSel(-1, true);
        bind.OnAdd();
        script_->OnDialog([](win::Dialog& host) {
            auto& volume = static_cast<ItemBindDialog&>(host);
            ASSERT_NE(volume.Form(), nullptr);
            volume.Form()->Child(ItemExpand::kBarcode)->SetText("VOL-1002");
            volume.Form()->EnableControl(ItemExpand::kUpdate, true);
            volume.Form()->OnUpdate();
        });
        bind.OnBind();
    });
    list_->OnBindDiscard();
    ASSERT_EQ(list_->List().LineCount(), 1);
    EXPECT_EQ(form_->Child(ItemExpand::kBarcode)->Text(), "VOL-1002");
    frame_.reset();
    ASSERT_NO_FATAL_FAILURE(StartOnItems());
    ASSERT_EQ(list_->List().LineCount(), 1);
    EXPECT_EQ(form_->Child(ItemExpand::kBarcode)->Text(), "VOL-1002");
    NoUnexpectedBoxes();
}

// The holdings screen: the record's holdings, link, a new holdings record linked at once,
// unlink; labels go out without a printout to fetch.
TEST_F(ItemFormsDemoTest, HoldingsLinksAndLabels) {
    ASSERT_NO_FATAL_FAILURE(StartOnItems());
    form_->ScreenTabs()->SelectTab(5);
    auto* holdings = dynamic_cast<AListBox*>(form_->Child(ItemExpand::kHoldings));
    ASSERT_NE(holdings, nullptr);
    ASSERT_EQ(holdings->LineCount(), 1);
    form_->OnLinkHol();
    EXPECT_EQ(form_->Child(ItemExpand::kHolLink)->Text(), "5001");
    form_->ScreenTabs()->SelectTab(5);
    form_->OnNewHol();
    EXPECT_EQ(holdings->LineCount(), 2);
    EXPECT_EQ(form_->Child(ItemExpand::kHolLink)->Text(), "5002");
    form_->ScreenTabs()->SelectTab(5);
    form_->OnUnlinkHol();
    EXPECT_EQ(form_->Child(ItemExpand::kHolLink)->Text(), "0");
    list_->OnLabel();
    NoUnexpectedBoxes();
}

TEST_F(ItemFormsDemoTest, TheListAndTheFormScreensInBothDirections) {
    ASSERT_NO_FATAL_FAILURE(StartOnItems());
    for (const char* direction : {"ltr", "rtl"}) {
        if (std::string(direction) == "rtl") {
            ASSERT_EQ(frame_->Send(win::msg::LanguageChanged, 1, 'R'), 1);
        }
        for (int screen : {1, 2, 3, 4, 5}) {
            form_->ScreenTabs()->SelectTab(screen);
            Save("murek-items-screen" + std::to_string(screen) + "-" + direction + ".png");
        }
    }
    NoUnexpectedBoxes();
}

}  // namespace
