// The photocopy pages and a patron's title requests in this process against the demo
// server: a request made from the item forms' button shows on the item's and the
// patron's pages and is changed there, read back from the server's database.
#include <gtest/gtest.h>

#include "DemoHoldsDeskFixture.h"
#include "core/ClientSettings.h"
#include "forms/AListBox.h"
#include "pelvo/desk/CirculationContext.h"
#include "pelvo/desk/DeskOutputs.h"
#include "pelvo/desk/PelvoMainFrame.h"
#include "pelvo/holds/Holds.h"
#include "pelvo/holds/ItemCreatePhoto.h"
#include "pelvo/holds/ItemPhotoList.h"
#include "pelvo/holds/UserPhoto.h"
#include "pelvo/holds/UserTitleReq.h"
#include "pelvo/patrons/ItemForms.h"
#include "platform/win/Dialog.h"

namespace vorla::demo::test {
namespace {

using namespace vorla::pelvo;
namespace win = vorla::win;

// Makes, changes and deletes requests through the pages' own controls and confirms each step in
// the server's database. ItemPhotos and PatronPhotos bring the frame to a page and reload it, so a
// request made on one side can be looked for on the other. Dialog answers are queued on script_
// before the action that needs them. The detail views are separate objects in the same page sets
// and follow the line selected in the list above them.
class DemoPhotoTest : public DemoHoldsDeskFixture {
  protected:

    // The item is loaded on page 0 and checked in the context before page 3 is shown. Calling it
    // again for the same barcode rereads the list, which is how the new request is found.
    ItemPhotoList& ItemPhotos(const std::string& barcode) {
        frame_->ShowMainTab(PelvoMainFrame::kItemTab, 0);
        frame_->LoadItemOnItemTab(barcode);
        EXPECT_EQ(GetCirculationContext()->itemBarcode, barcode);
        frame_->ShowMainTab(PelvoMainFrame::kItemTab, 3);
        auto* list = frame_->ItemPages().ViewAs<ItemPhotoList>("ItemPhotoList");
        EXPECT_NE(list, nullptr);
        list->RefreshForm();
        return *list;
    }
    // Page 4 lists the requests of the context's patron, so the load comes first and must return
    // 0.
    UserPhoto& PatronPhotos(const std::string& patron) {
        CirculationContext& c = *GetCirculationContext();
        EXPECT_EQ(c.LoadPatron(frame_.get(), c.libraryCode, patron, true), 0);
        frame_->ShowMainTab(PelvoMainFrame::kUserTab, 4);
        auto* list = frame_->UserPages().ViewAs<UserPhoto>("UserPhoto");
        EXPECT_NE(list, nullptr);
        list->RefreshForm();
        return *list;
    }
    std::string Said() {
        std::string out;
        for (const auto& u : script_->Unexpected()) out += "[" + u + "] ";
        for (const auto& b : script_->MessageBoxes()) out += "{" + b.text + "} ";
        return out;
    }

};

TEST_F(DemoPhotoTest, ARequestMadeOnAnItemShowsOnBothPagesAndIsChanged) {
    ItemPhotoList& item = ItemPhotos("B1001");
    EXPECT_EQ(item.List().LineCount(), 0);
    script_->OnDialog([](win::Dialog& d) {
        // Checked before anything is typed, so MAIN is the dialog's own proposal.
        EXPECT_EQ(d.Item(ItemCreatePhoto::kPickup)->Text(), "MAIN");
        d.Item(ItemCreatePhoto::kPatron)->SetText("P0001");
        d.Item(ItemCreatePhoto::kPages)->SetText("pp. 5-9");
        // Tells the dialog that the patron field was edited, after its text is in place and before
        // OK.
        d.Send(win::msg::Command, win::MakeWParam(ItemCreatePhoto::kPatron, win::notify::EditChange), 0);
        d.SendCommand(ItemCreatePhoto::kOk, 0, d.Item(ItemCreatePhoto::kOk));
        // A dialog still open means that OK was refused. The failure is recorded with the dialog's
        // status text and does not end the handler, so the dialog is still closed and the runner
        // can return.
        if (!d.IsEnded()) {
            ADD_FAILURE() << "still open: " << d.Item(ItemCreatePhoto::kStatus)->Text();
            d.EndDialog(win::cmd::Cancel);
        }
    });
    const auto& run = GetItemRequestRunners().photocopy;
    ASSERT_TRUE(static_cast<bool>(run));
    EXPECT_EQ(run(frame_.get(), 1001, 10), 1) << Said();
    EXPECT_EQ(Stored("SELECT pages FROM photo_request WHERE patron = ? AND doc = ?", {"P0001", 1001}), "pp. 5-9");

    ItemPhotoList& again = ItemPhotos("B1001");
    ASSERT_EQ(again.List().LineCount(), 1) << Said();
    auto* below = frame_->ItemPages().ViewAs<ItemPhotoListExpand>("ItemPhotoListExpand");
    ASSERT_NE(below, nullptr);
    ASSERT_TRUE(below->Loaded());
    EXPECT_EQ(below->Child(ItemPhotoListExpand::kPatronId)->Text(), "P0001");

    // On the patron's page: the seeded request and the new one; the new one changed.
    UserPhoto& patron = PatronPhotos("P0001");
    ASSERT_EQ(patron.List().LineCount(), 2) << Said();
    auto* detail = frame_->UserPages().ViewAs<UserPhotoExpand>("UserPhotoExpand");
    ASSERT_NE(detail, nullptr);
    // The order of the two requests is not assumed: each line is selected in turn until the detail
    // view shows document 1001. If neither does, the check after the loop stops the test before
    // the wrong request is changed.
    for (int line = 0; line < 2; ++line) {
        patron.List().SetSel(-1, false);
        patron.List().SetSel(line, true);
        patron.Send(win::msg::Command, win::MakeWParam(UserPhoto::kList, win::notify::ListSelChange), 0);
        if (detail->Key().documentNumber == 1001)
            break;
    }
    ASSERT_EQ(detail->Key().documentNumber, 1001);
    detail->Child(6696)->SetText("Colour copies");
    detail->Child(6802)->SetText("WEST");
    // The button is enabled directly, so this test covers the saving and not how an edit enables
    // the button.
    detail->EnableControl(UserPhotoExpand::kUpdate, true);
    detail->Send(win::msg::Command, win::MakeWParam(UserPhotoExpand::kUpdate, win::notify::Clicked), 0);
    EXPECT_EQ(Stored("SELECT note2 FROM photo_request WHERE patron = ? AND doc = ?", {"P0001", 1001}),
              "Colour copies")
        << Said();
    EXPECT_EQ(Stored("SELECT pickup FROM photo_request WHERE patron = ? AND doc = ?", {"P0001", 1001}), "WEST");

    // A pickup place the library does not have goes back to its field.
    detail->Child(6802)->SetText("MOON");
    detail->EnableControl(UserPhotoExpand::kUpdate, true);
    detail->Send(win::msg::Command, win::MakeWParam(UserPhotoExpand::kUpdate, win::notify::Clicked), 0);
    EXPECT_EQ(Stored("SELECT pickup FROM photo_request WHERE patron = ? AND doc = ?", {"P0001", 1001}), "WEST");
    // Covers the whole test: making the request and both updates must print nothing.
    EXPECT_TRUE(printed_.empty());
    EXPECT_TRUE(script_->Unexpected().empty()) << Said();
}

// With the setting at N the deletion asks only its Yes or No question, so no note dialog is
// queued. The setting is written before the page is shown.
TEST_F(DemoPhotoTest, DansTitleRequestIsShownAndDeleted) {
    WriteProgramSetting("TitleReqList", "WantDeleteLetterNote", "N");
    CirculationContext& c = *GetCirculationContext();
    ASSERT_EQ(c.LoadPatron(frame_.get(), c.libraryCode, "P0004", true), 0);
    frame_->ShowMainTab(PelvoMainFrame::kUserTab, 17);
    auto* page = frame_->UserPages().ViewAs<UserTitleReq>("UserTitleReq");
    ASSERT_NE(page, nullptr);
    page->RefreshForm();
    ASSERT_EQ(page->List().LineCount(), 1) << Said();
    EXPECT_EQ(page->Key().documentNumber, 1009);
    auto* detail = frame_->UserPages().ViewAs<UserTitleReqExpand>("UserTitleReqExpand");
    ASSERT_NE(detail, nullptr);
    ASSERT_TRUE(detail->Loaded()) << Said();
    EXPECT_EQ(detail->Child(7263)->Text(), "Rivers and Their Towns");
    // Read while the line still exists, since the list is empty after the deletion. A title
    // request is a row of the hold table, and this number is its id.
    const long number = page->Key().requestNumber;
    script_->AnswerMessageBox(win::cmd::Yes);
    page->Send(win::msg::Command, win::MakeWParam(UserTitleReq::kDelete, win::notify::Clicked), 0);
    EXPECT_EQ(Stored("SELECT COUNT(*) FROM hold WHERE id = ?", {number}), "0") << Said();
    EXPECT_EQ(page->List().LineCount(), 0);
    // With no line left, the detail view must drop the request it was showing.
    EXPECT_FALSE(detail->Loaded());
    EXPECT_TRUE(script_->Unexpected().empty()) << Said();
}

}  // namespace
}  // namespace vorla::demo::test
