// The vendors page and the readers' requests in this process against the demo server,
// made as the program makes them: a vendor created with an address and duplicated with
// it, an order-unit record stored, a reader's request cancelled with a note; all there
// after a restart, and no error box on the way.
#include <gtest/gtest.h>

#include <memory>

#include "clientstart/ClientStart.h"
#include "core/ClientUtilities.h"
#include "core/SessionValues.h"
#include "forms/AListBox.h"
#include "murek/orders/AcquisitionsMainFrame.h"
#include "murek/vendors/OpacRequests.h"
#include "murek/vendors/Vendors.h"
#include "platform/win/Application.h"
#include "platform/win/Dialog.h"
#include "platform/win/ScriptedRunner.h"
#include "requests/VendorServices.h"
#include "support/ClientSession.h"
#include "support/DemoFrameFixture.h"

namespace {

using namespace vorla::murek;
namespace win = vorla::win;
namespace req = vorla::requests;

// Runs the real forms against a demo server that outlives the frame. Each test changes something
// through the forms, destroys the frame, starts another one and reads the change back, so what it
// finds can only have come from the server and not from a view.
class VendorsDemoTest : public vorla::test::DemoFrameFixture {
  protected:
    void SetUp() override {
        // A failed ASSERT leaves only the function it stands in, so each helper that asserts is
        // wrapped to end SetUp as well. The order matters: the library table needs the address of
        // a running server, and the session is entered once the tables are written.
        ASSERT_NO_FATAL_FAILURE(LayOutPrograms({"vorlacom", "murek"}));
        ASSERT_NO_FATAL_FAILURE(StartDemoServer(20261218, false));
        WriteCommonSettings();
        Write(root_ / "vorlacom" / "tab" / "library.ini",
              vorla::test::LibraryLine("Vorla Demo Library", "DEMO", ServerAddress()) + "\n" +
                  vorla::test::LibraryLine("Vorla Demo Administration", "DEMOA", ServerAddress()) + "\n");
        Write(root_ / "murek" / "tab" / "per_lib.ini", "DEMOA\n");
        ASSERT_NO_FATAL_FAILURE(EnterSession(kProgramAcquisitions));
        RegisterMurekProgram();
        RegisterVendorViews();
        RegisterOpacRequestViews();
    }
    void TearDown() override {
        // The frame goes first, so its windows close while the session still exists.
        frame_.reset();
        LeaveSession();
    }
    void StartFrame() {
        frame_ = std::make_unique<AcquisitionsMainFrame>();
        ASSERT_TRUE(frame_->LoadFrame());
        frame_->Move({0, 0, 1100, 700});
    }
    Vendors* ShowVendors() {
        frame_->ShowMainTab(2, 2);
        return frame_->AdminPages().ViewAs<Vendors>("VendorList");
    }
    // Asked for anew at each use, since a restart of the frame leaves earlier view pointers
    // dangling.
    VendorsExpand* Expand() { return frame_->AdminPages().ViewAs<VendorsExpand>("VendorExpand"); }
    // OnGo searches with the mode and text set just before. Callers check the key afterwards, as
    // the search itself reports nothing here.
    void FindVendor(Vendors& list, const std::string& code) {
        list.SetModeCode("1");
        list.Child(Vendors::kText)->SetText(code);
        list.OnGo();
    }

    std::unique_ptr<AcquisitionsMainFrame> frame_;
    // Lives through every restart of the frame, so the loop at the end of a test sees the message
    // boxes of both runs.
    win::ScopedModalScript script_;
};

TEST_F(VendorsDemoTest, AVendorCreatedDuplicatedAndGivenAnOrderUnitRecordIsKept) {
    ASSERT_NO_FATAL_FAILURE(StartFrame());
    Vendors* list = ShowVendors();
    ASSERT_NE(list, nullptr);
    ASSERT_GE(list->List().LineCount(), 4);
    EXPECT_TRUE(list->SubLibrariesShown());

    // A new vendor, then its address.
    list->OnNew();
    VendorsExpand* form = Expand();
    ASSERT_EQ(form->Mode(), VendorFormMode::kNewVendor);
    form->Child(VendorsExpand::kCode)->SetText("TIDE");
    form->Child(6084)->SetText("Tide & Co <Books>");
    form->Child(6213)->SetText("Ships within a week");
    ASSERT_EQ(form->Update(), 0);
    // The new vendor must now be the selected one, because OnDuplicate below starts from the
    // selection.
    EXPECT_EQ(list->Key().vendorCode, "TIDE");
    {
        req::RequestResult out;
        // The address is stored by direct requests and not through the form. Get fills the shared
        // record, two fields of it are changed and Replace sends it back, so Get has to come
        // first.
        auto& addresses = req::C0143Request::Instance();
        addresses.Get(out, "DEMOA", "TIDE");
        ASSERT_EQ(out.status, 0);
        addresses.GetRecord().addresses[0].lines[0] = "Tide & Co";
        addresses.GetRecord().addresses[0].city = "Porto";
        addresses.Replace(out, "DEMOA", "TIDE");
        ASSERT_EQ(out.status, 0);
    }

    // Its duplicate takes the address along.
    list->OnDuplicate();
    ASSERT_EQ(form->Mode(), VendorFormMode::kDuplicate);
    form->Child(VendorsExpand::kCode)->SetText("TIDE2");
    form->Child(6084)->SetText("Tide Two");
    // Storing the duplicate must also store its address; the city "Porto" is looked for under
    // TIDE2 after the restart.
    ASSERT_EQ(form->Update(), 0);
    EXPECT_EQ(list->Key().vendorCode, "TIDE2");

    // An order-unit record of HARBOUR for WEST exists; one for DEMOA's other unit is stored.
    FindVendor(*list, "HARBOUR");
    ASSERT_EQ(list->Key().vendorCode, "HARBOUR");
    ASSERT_GE(list->SubList().LineCount(), 2);
    // A copy of the selected key with only the sub-library changed, so the new record belongs to
    // HARBOUR.
    VendorKey key = list->Key();
    key.subLibrary = "EAST";
    ASSERT_EQ(form->ShowNewSubLibraryRecord(key), 1);
    form->Child(6213)->SetText("East desk orders");
    ASSERT_EQ(form->Update(), 0);
    EXPECT_EQ(list->SubList().LineCount(), 3);

    // Destroyed before StartFrame, which would otherwise build the second frame while the first
    // still exists. From here `list` and `form` are invalid; `list` is fetched again and `form` is
    // not used any more.
    frame_.reset();
    ASSERT_NO_FATAL_FAILURE(StartFrame());
    list = ShowVendors();
    ASSERT_NE(list, nullptr);
    FindVendor(*list, "TIDE2");
    ASSERT_EQ(list->Key().vendorCode, "TIDE2");
    EXPECT_EQ(Expand()->Child(6084)->Text(), "Tide Two");
    // This note was typed for TIDE only, so finding it here shows that the duplicate took over
    // fields left untouched.
    EXPECT_EQ(Expand()->Child(6213)->Text(), "Ships within a week");
    {
        req::RequestResult out;
        auto& addresses = req::C0143Request::Instance();
        addresses.Get(out, "DEMOA", "TIDE2");
        ASSERT_EQ(out.status, 0);
        EXPECT_EQ(addresses.GetRecord().addresses[0].city, "Porto");
    }
    FindVendor(*list, "HARBOUR");
    EXPECT_EQ(list->SubList().LineCount(), 3);
    // No step expects a message box, so each one recorded fails the test and is printed with its
    // text.
    for (const auto& box : script_->MessageBoxes()) ADD_FAILURE() << box.caption << ": " << box.text;
}

TEST_F(VendorsDemoTest, AReadersRequestCancelledWithANoteStaysCancelled) {
    ASSERT_NO_FATAL_FAILURE(StartFrame());
    frame_->ShowMainTab(3, 3);
    auto* list = frame_->IndexPages().ViewAs<OPACRequestList>("OPACRequestList");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->List().LineCount(), 3);
    list->List().SetSel(-1, false);
    // The requests in the order of their texts: the second reader left a note.
    list->List().SetSel(0, true);
    list->UpdateSelection();
    // Kept as a number, because neither the line nor the view survives the cancellation and the
    // restart.
    const long cancelled = list->Key().documentNumber;
    ASSERT_EQ(cancelled, 1008);
    std::string shown;
    script_->OnDialog([&](win::Dialog& d) {
        shown = d.Item(AddNoteDialog::kNote)->Text();
        d.Item(AddNoteDialog::kNote)->SetText("The title is out of print.");
        d.SendCommand(win::cmd::Ok, 0, d.Item(win::cmd::Ok));
    });
    list->OnCancelOrder();
    // The reader's note reaches the dialog with its tags as plain characters.
    EXPECT_NE(shown.find("<b>already</b>"), std::string::npos) << shown;
    EXPECT_EQ(list->List().LineCount(), 2);

    frame_.reset();
    ASSERT_NO_FATAL_FAILURE(StartFrame());
    frame_->ShowMainTab(3, 3);
    list = frame_->IndexPages().ViewAs<OPACRequestList>("OPACRequestList");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->List().LineCount(), 2);
    // The key names a request only while a single line is selected, so each line is selected alone
    // and compared in turn. The count of two could not tell which request had gone.
    for (int i = 0; i < list->List().LineCount(); ++i) {
        list->List().SetSel(-1, false);
        list->List().SetSel(i, true);
        list->UpdateSelection();
        EXPECT_NE(list->Key().documentNumber, cancelled);
    }
    for (const auto& box : script_->MessageBoxes()) ADD_FAILURE() << box.caption << ": " << box.text;
}

}  // namespace
