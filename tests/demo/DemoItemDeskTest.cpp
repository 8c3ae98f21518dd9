// The item pages of the circulation client in this process against the demo server:
// a title's items listed, and a loan declared lost and billed, read back from the
// server's database.
#include <gtest/gtest.h>

#include "forms/AListBox.h"
#include "pelvo/desk/CirculationContext.h"
#include "pelvo/desk/DeskPageSets.h"
#include "pelvo/desk/PelvoMainFrame.h"
#include "pelvo/patrons/ItemForms.h"
#include "pelvo/patrons/PatronRecords.h"
#include "platform/win/ScriptedRunner.h"
#include "demo/DemoClientFixture.h"
#include "tools/demo/DemoDatabase.h"
#include "tools/demo/DemoFiles.h"
#include "tools/demo/DemoServer.h"
#include "tools/demo/DemoServices.h"

namespace vorla::demo::test {
namespace {

using namespace vorla::pelvo;
namespace win = vorla::win;

constexpr long kToday = 20240315;
constexpr const char* kVersion = "20.1";

class DemoItemDeskTest : public DemoClientFixture {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(OpenInstallation(kToday));
        DemoServerOptions options;
        options.fileFolder = FileFolderOf(DatabasePath());
        std::string whyNot;
        ASSERT_TRUE(PrepareServerFiles(*database_, options.fileFolder, whyNot)) << whyNot;
        ASSERT_NO_FATAL_FAILURE(StartServer(options, kVersion));
        WriteCommon("conv_lng.dat", "ENG L English\n");
        ASSERT_NO_FATAL_FAILURE(EnterSession(kVersion));
        RegisterPelvoProgram();
        RegisterPatronRecords();
        frame_ = std::make_unique<PelvoMainFrame>();
        ASSERT_TRUE(frame_->LoadFrame());
        frame_->Move({0, 0, 1000, 640});
    }

    ItemList& ItemsOf(const std::string& barcode) {
        frame_->ShowMainTab(PelvoMainFrame::kItemTab, 0);
        frame_->LoadItemOnItemTab(barcode);
        EXPECT_EQ(GetCirculationContext()->itemBarcode, barcode);
        frame_->ShowMainTab(PelvoMainFrame::kItemTab, 0);
        auto* list = frame_->ItemPages().ViewAs<ItemList>("ItemList");
        EXPECT_NE(list, nullptr);
        list->RefreshForm();
        return *list;
    }
    std::string Stored(const std::string& sql, const std::vector<SqlValue>& params) {
        DemoDatabase again;
        std::string whyNot;
        EXPECT_TRUE(again.Open(DatabasePath(), "demo", whyNot)) << whyNot;
        auto row = again.QueryOne(sql, params);
        return row ? (*row)[0].AsText() : std::string("<none>");
    }

    win::ScopedModalScript script_;
};

TEST_F(DemoItemDeskTest, TheItemsOfATitleAreListed) {
    ItemList& list = ItemsOf("B1001");
    AListBox& lines = list.List();
    ASSERT_EQ(lines.LineCount(), 2);
    EXPECT_EQ(list.LineKey().barcode, "B1001");
    EXPECT_FALSE(list.LineKey().onLoan);
    lines.SetCurSel(1);
    list.Send(win::msg::Command, win::MakeWParam(ItemList::kList, win::notify::ListSelChange), 0);
    EXPECT_EQ(list.LineKey().barcode, "B1001-2");
    EXPECT_EQ(GetCirculationContext()->itemSequence, 20);
    EXPECT_TRUE(script_->MessageBoxes().empty());
}

TEST_F(DemoItemDeskTest, ALoanIsDeclaredLostAndBilled) {
    ItemList& list = ItemsOf("B1005");
    ASSERT_EQ(list.List().LineCount(), 1);
    EXPECT_EQ(list.LineKey().letter, 'A');
    ASSERT_TRUE(list.Child(ItemList::kLost)->IsEnabled());
    script_->AnswerMessageBox(win::cmd::Yes);
    list.Send(win::msg::Command, win::MakeWParam(ItemList::kLost, win::notify::Clicked), 0);
    EXPECT_EQ(script_->MessageBoxes().size(), 1u);
    EXPECT_EQ(Stored("SELECT lost FROM item WHERE barcode = ?", {"B1005"}), "Y");
    EXPECT_EQ(Stored("SELECT amount FROM item_bill WHERE doc = ? AND seq = ?", {1005, 10}), "3990");
    EXPECT_EQ(list.LineKey().letter, 'L');
    EXPECT_FALSE(list.Child(ItemList::kLost)->IsEnabled());
}

}  // namespace
}  // namespace vorla::demo::test
