// The item pages of the circulation client in this process against the demo server:
// a title's items listed, a loan declared lost and billed, an item created and found by
// its barcode, an item changed and restored, and an item's maintenance trips, read back
// from the server's database.
#include <gtest/gtest.h>

#include "forms/AListBox.h"
#include "pelvo/desk/CirculationContext.h"
#include "pelvo/desk/DeskPageSets.h"
#include "pelvo/desk/PelvoMainFrame.h"
#include "pelvo/desk/PelvoMenu.h"
#include "pelvo/patrons/CatalogDocDlg.h"
#include "pelvo/patrons/ItemChangeDlgs.h"
#include "pelvo/patrons/ItemForms.h"
#include "pelvo/patrons/MaintenanceForms.h"
#include "picklists/FastCatDlg.h"
#include "forms/AListBox.h"
#include "platform/win/Dialog.h"
#include "core/ClientSettings.h"
#include "pelvo/desk/InputBars.h"
#include "support/devices/TagServiceStandIn.h"
#include "pelvo/patrons/PatronRecords.h"
#include "platform/win/ScriptedRunner.h"
#include "demo/DemoPatronPagesFixture.h"
#include "tools/demo/DemoDatabase.h"
#include "tools/demo/DemoFiles.h"
#include "tools/demo/DemoServer.h"
#include "tools/demo/DemoServices.h"

namespace vorla::demo::test {
namespace {

using namespace vorla::pelvo;
namespace win = vorla::win;

// Drives the circulation client's main frame with the messages a user's actions would send, then
// checks both the controls and the rows the server stored. ItemsOf brings an item onto the item
// tab and hands back its list, while Press and Type work the dialogs. A dialog is answered by a
// handler queued on script_ before the step that opens it, so dialogs that follow one another have
// their handlers queued inside each other. Expected values rest on the demo database's starting
// rows and on what the same test has changed.
class DemoItemDeskTest : public DemoPatronPagesFixture {
  protected:
    // Loads the barcode through the frame and checks it against the desk context, so a load that
    // went wrong is reported here and not only as a wrong line later. The list belongs to the
    // pages of the present frame_, so call this again after frame_ is replaced.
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
    // A notification code of 0 is what a button click carries, so the dialog handles this as a
    // click on the control.
    static void Press(win::Dialog& d, int id) { d.SendCommand(id, 0, d.Item(id)); }
    // The text goes in before the change notification is sent; the other way round, the dialog's
    // handler would read the old text.
    static void Type(win::Dialog& d, int id, const std::string& text) {
        d.Item(id)->SetText(text);
        d.Send(win::msg::Command, win::MakeWParam(id, win::notify::EditChange), 0);
    }
};

// The title of B1001 has two items, so moving to the second line must change the key to B1001-2
// and the context's sequence to 20.
TEST_F(DemoItemDeskTest, TheItemsOfATitleAreListed) {
    ItemList& list = ItemsOf("B1001");
    AListBox& lines = list.List();
    ASSERT_EQ(lines.LineCount(), 2);
    EXPECT_EQ(list.LineKey().barcode, "B1001");
    EXPECT_FALSE(list.LineKey().onLoan);
    // Setting the selection from code does not notify the parent, so the selection change is sent
    // by hand; without it the list's key and the desk context would stay on the first line.
    lines.SetCurSel(1);
    list.Send(win::msg::Command, win::MakeWParam(ItemList::kList, win::notify::ListSelChange), 0);
    EXPECT_EQ(list.LineKey().barcode, "B1001-2");
    EXPECT_EQ(GetCirculationContext()->itemSequence, 20);
    EXPECT_TRUE(script_->MessageBoxes().empty());
}

// The line's letter goes from A to L, and the Lost button goes off with it, so the same loan
// cannot be declared lost again from this line.
TEST_F(DemoItemDeskTest, ALoanIsDeclaredLostAndBilled) {
    ItemList& list = ItemsOf("B1005");
    ASSERT_EQ(list.List().LineCount(), 1);
    EXPECT_EQ(list.LineKey().letter, 'A');
    ASSERT_TRUE(list.Child(ItemList::kLost)->IsEnabled());
    // The answer has to be waiting before the click, because the question is asked while the click
    // is being handled. The count of one afterwards shows that no error box followed the question.
    script_->AnswerMessageBox(win::cmd::Yes);
    list.Send(win::msg::Command, win::MakeWParam(ItemList::kLost, win::notify::Clicked), 0);
    EXPECT_EQ(script_->MessageBoxes().size(), 1u);
    EXPECT_EQ(Stored("SELECT lost FROM item WHERE barcode = ?", {"B1005"}), "Y");
    // The bill is found by document and sequence, not by barcode: 1005 and 10 are the keys of
    // B1005.
    EXPECT_EQ(Stored("SELECT amount FROM item_bill WHERE doc = ? AND seq = ?", {1005, 10}), "3990");
    EXPECT_EQ(list.LineKey().letter, 'L');
    EXPECT_FALSE(list.Child(ItemList::kLost)->IsEnabled());
}

TEST_F(DemoItemDeskTest, AnItemIsCreatedWithItsDocumentAndFoundByItsBarcode) {
    // The desk's libraries come from the server: one is chosen first.
    script_->OnDialog([&](win::Dialog& d) {
        // The cast to a reference throws if some other dialog comes up first, so the handler
        // cannot go on working the wrong one.
        auto& pick = dynamic_cast<BibLibrary&>(d);
        pick.List().SetCurSel(0);
        d.Send(win::msg::Command, win::MakeWParam(kBibLibraryList, win::notify::ListSelChange), 0);
        // Queued before the library choice is accepted, as the form comes up only after that.
        script_->OnDialog([&](win::Dialog& form) {
            // No barcode yet: the server names the field and the form stays.
            form.Item(CatalogDocDlg::kValues[0])->SetText("Harbour Lights");
            Press(form, win::cmd::Ok);
            EXPECT_EQ(form.Item(CatalogDocDlg::kStatusLine)->Text(), "The item needs a barcode");
            form.Item(CatalogDocDlg::kBarcode)->SetText("B2001");
            // Queued only after the first Ok was refused: a form without a barcode must not get as
            // far as the confirmation.
            script_->OnDialog([](win::Dialog& confirm) { confirm.EndDialog(win::cmd::Ok); });
            Press(form, win::cmd::Ok);
        });
        Press(d, win::cmd::Ok);
    });
    frame_->OnDeskCommand(pelvocmd::CatalogItem);
    EXPECT_TRUE(script_->MessageBoxes().empty());
    EXPECT_EQ(Stored("SELECT title FROM item WHERE barcode = ?", {"B2001"}), "Harbour Lights");
    // The item's own document number leads to the bib row, which shows that a title record was
    // stored along with the item.
    EXPECT_EQ(Stored("SELECT title FROM bib WHERE doc = (SELECT doc FROM item WHERE barcode = ?)", {"B2001"}),
              "Harbour Lights");
    // Creating the item also makes it the desk's current one, before ItemsOf loads it by barcode.
    EXPECT_EQ(GetCirculationContext()->itemBarcode, "B2001");
    ItemList& list = ItemsOf("B2001");
    ASSERT_EQ(list.List().LineCount(), 1);
    EXPECT_EQ(list.LineKey().barcode, "B2001");
}

TEST_F(DemoItemDeskTest, AnItemIsChangedForAWhileAndRestored) {
    script_->OnDialog([&](win::Dialog& input) {
        Type(input, ChangeItemInputDlg::kSubLibrary, "WEST");
        Type(input, ChangeItemInputDlg::kCollection, "REF");
        // The new values are given once in the input dialog; the scan dialog that follows its Ok
        // applies them to the barcode typed there.
        script_->OnDialog([&](win::Dialog& scan) {
            Type(scan, ChangeItemDlg::kBarcode, "B1003");
            Press(scan, win::cmd::Ok);
            // Cancel only closes the dialog: the change made by the Ok before it stays, as the
            // stored values show below.
            scan.EndDialog(win::cmd::Cancel);
        });
        Press(input, win::cmd::Ok);
        input.EndDialog(win::cmd::Cancel);
    });
    // With 0 this runs the change dialogs, with 1, further down, the restore dialog.
    RunItemChangeDlg(frame_.get(), 0);
    EXPECT_TRUE(script_->MessageBoxes().empty());
    EXPECT_EQ(Stored("SELECT sublibrary || ' ' || collection FROM item WHERE barcode = ?", {"B1003"}), "WEST REF");
    script_->OnDialog([&](win::Dialog& restore) {
        // The one change still open is listed before its barcode is typed.
        EXPECT_EQ(dynamic_cast<AListBox*>(restore.Item(RestoreItemDlg::kFirstList))->LineCount(), 1);
        Type(restore, RestoreItemDlg::kBarcode, "B1003");
        Press(restore, win::cmd::Ok);
        restore.EndDialog(win::cmd::Cancel);
    });
    RunItemChangeDlg(frame_.get(), 1);
    EXPECT_TRUE(script_->MessageBoxes().empty());
    // The collection was empty before the change, so the joined text ends in a space. A NULL would
    // make the whole SQL expression NULL, so the empty text itself must have come back.
    EXPECT_EQ(Stored("SELECT sublibrary || ' ' || collection FROM item WHERE barcode = ?", {"B1003"}), "MAIN ");
    // Restoring removes the record of the change, so the item is no longer waiting to go back.
    EXPECT_EQ(Stored("SELECT COUNT(*) FROM item_change", {}), "0");
    // Each printed the item's slip the server made, the item as it then was.
    const std::string printed = PrintedText();
    // The texts are sought in everything printed, so this shows that both slips came out but not
    // in which order.
    for (const char* text : {"Item changed", "Sub-library: WEST", "Collection: REF", "goes back to sub-library MAIN",
                             "Item restored", "Sub-library: MAIN", "B1003"})
        EXPECT_NE(printed.find(text), std::string::npos) << text << " in " << printed;
    EXPECT_EQ(Stored("SELECT COUNT(*) FROM printout WHERE kind IN ('item-change', 'item-restore')", {}), "2");
}

TEST_F(DemoItemDeskTest, AnItemsMaintenanceTripsAreListedAddedAndCheckedIn) {
    ItemsOf("B1002");
    frame_->ShowMainTab(PelvoMainFrame::kItemTab, 12);
    auto* list = frame_->ItemPages().ViewAs<MaintenanceRecordList>("MaintenanceRecordList");
    auto* detail = frame_->ItemPages().ViewAs<MaintenanceRecordExpand>("MaintenanceRecordExpand");
    ASSERT_NE(list, nullptr);
    ASSERT_NE(detail, nullptr);
    ASSERT_EQ(list->List().LineCount(), 1);
    EXPECT_EQ(detail->Child(MaintenanceRecordExpand::kReason)->Text(), "Loose spine");
    list->Send(win::msg::Command, win::MakeWParam(MaintenanceRecordList::kNew, win::notify::Clicked), 0);
    // The profile's provider is the new trip's.
    EXPECT_EQ(detail->Child(MaintenanceRecordExpand::kProvider)->Text(), "BINDERY");
    detail->Child(MaintenanceRecordExpand::kReason)->SetText("Water damage");
    detail->Send(win::msg::Command, win::MakeWParam(MaintenanceRecordExpand::kUpdate, win::notify::Clicked), 0);
    EXPECT_TRUE(script_->MessageBoxes().empty());
    EXPECT_EQ(list->List().LineCount(), 2);
    // The new trip is also the selected line, which matters for the next step: the check-in must
    // reach trip 2 and leave the first one alone.
    EXPECT_EQ(list->Key().maintenanceSequence, 2);
    detail->Send(win::msg::Command, win::MakeWParam(MaintenanceRecordExpand::kCheckIn, win::notify::Clicked), 0);
    EXPECT_EQ(Stored("SELECT returned FROM maintenance WHERE doc = 1002 AND seq = 10 AND mseq = 2", {}),
              std::to_string(kToday));
    frame_->ShowMainTab(PelvoMainFrame::kItemTab, 13);
    auto* profile = frame_->ItemPages().ViewAs<MaintenanceProfileExpand>("MaintenanceProfileExpand");
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->Child(MaintenanceProfileExpand::kMaintenance)->Text(), "040");
}

// The desks' tags through the real reader and the tag service: a loan unsecures the
// item, its return secures it, and a created item's tag is written, in that order.
TEST_F(DemoItemDeskTest, ALoanAReturnAndACreatedItemReachTheTagServiceInOrder) {
    vorla::test::TagServiceStandIn service;
    ASSERT_TRUE(service.Start());
    ASSERT_NE(WriteProgramSetting("RfidMedia", "ActivateReader", "Y"), 0);
    ASSERT_NE(WriteProgramSetting("RfidMedia", "SuccessMessage", "N"), 0);
    ASSERT_NE(WriteCommonSetting("RfidMedia", "Vendor", "3M"), 0);
    ASSERT_NE(WriteCommonSetting("RfidMedia", "TagServiceUrl", service.Url()), 0);
    service.SetItems({{"item-1", {{"tag-1", true}}}});
    // The desks take the reader's settings when they are made.
    frame_.reset();
    // The old frame is reset first because a plain assignment would build the new frame while the
    // old one still existed.
    frame_ = std::make_unique<PelvoMainFrame>();
    ASSERT_TRUE(frame_->LoadFrame());
    // Fills a bar and calls the frame's handler directly. It reads frame_ at each call, so it
    // works on the frame just rebuilt.
    auto enter = [&](auto* bar, const std::string& text, void (PelvoMainFrame::*entered)()) {
        bar->Edit()->SetText(text);
        (frame_.get()->*entered)();
    };
    frame_->ShowMainTab(PelvoMainFrame::kLoanTab, 1);
    // The patron goes first, since the item entered next is lent to the patron then at the desk.
    enter(frame_->GetUserBar(), "P0004", &PelvoMainFrame::OnPatronEntered);
    enter(frame_->GetItemBar(), "B1003", &PelvoMainFrame::OnItemEntered);
    EXPECT_EQ(Stored("SELECT patron FROM loan WHERE doc = 1003", {}), "P0004");
    frame_->ShowMainTab(PelvoMainFrame::kReturnTab, 1);
    enter(frame_->GetItemBar(), "B1003", &PelvoMainFrame::OnItemEntered);
    EXPECT_EQ(Stored("SELECT COUNT(*) FROM loan WHERE doc = 1003", {}), "0");
    // With a single linked library the form is the first dialog to open; the earlier creation test
    // had to choose a library before it.
    GetCirculationContext()->SetLinkedLibraries({"MAIN"});
    script_->OnDialog([&](win::Dialog& form) {
        form.Item(CatalogDocDlg::kValues[0])->SetText("Tide Tables");
        form.Item(CatalogDocDlg::kBarcode)->SetText("B2002");
        script_->OnDialog([](win::Dialog& confirm) { confirm.EndDialog(win::cmd::Ok); });
        Press(form, win::cmd::Ok);
    });
    frame_->OnDeskCommand(pelvocmd::CatalogItem);
    std::vector<std::string> done;
    // Other operations are passed over, so only calls that alter a tag are compared. A tag written
    // without the title would show as a bare "write" and fail.
    for (const auto& call : service.Calls()) {
        if (call.operation == "SetTagSecurity")
            done.push_back(call.secured ? "secure" : "unsecure");
        else if (call.operation == "WriteTag")
            done.push_back(call.xml.find("Tide Tables") != std::string::npos ? "write Tide Tables" : "write");
    }
    EXPECT_EQ(done, (std::vector<std::string>{"unsecure", "secure", "write Tide Tables"}));
    service.Stop();
}

// Every page of the item tree and every item command opens against the demo server
// without an error: each dialog opens (its requests answered) and is cancelled.
TEST_F(DemoItemDeskTest, EveryItemPageAndItemCommandIsServed) {
    ItemsOf("B1002");
    for (int page = 0; page <= 13; ++page) {
        frame_->ShowMainTab(PelvoMainFrame::kItemTab, page);
        // Lets messages posted while the page opened run now, so that an error box they raise is
        // recorded too.
        win::PumpWaitingMessages();
    }
    int dialogs = 0;
    for (int command : {pelvocmd::CatalogItem, pelvocmd::ChangeItem, pelvocmd::RestoreItem}) {
        script_->OnDialog([&](win::Dialog& d) {
            ++dialogs;
            d.EndDialog(win::cmd::Cancel);
        });
        frame_->OnDeskCommand(command);
    }
    // A command that opened nothing would leave its handler unused without any error; the count of
    // three catches that.
    EXPECT_EQ(dialogs, 3);
    for (const auto& box : script_->MessageBoxes()) ADD_FAILURE() << box.text;
}

}  // namespace
}  // namespace vorla::demo::test
