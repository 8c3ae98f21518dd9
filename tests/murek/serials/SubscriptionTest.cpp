// Subscription copies against the stand-in through the real router: the list in both
// modes, Delete with its questions, the copy form's saved defaults (copydef.dmp), the
// order values, field errors and the holdings links, boxes scripted.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <fstream>

#include <sys/resource.h>

#include "../orders/AcquisitionsFrameFixture.h"
#include "acquisitions/requests/HoldingsLinkRequests.h"
#include "core/ClientPush.h"
#include "core/ProgramKinds.h"
#include "forms/AListBox.h"
#include "forms/AScreenTabCtrl.h"
#include "forms/ATabBrowser.h"
#include "forms/BubbleMsg.h"
#include "murek/requests/SubscriptionCopyRequests.h"
#include "murek/requests/SubscriptionListRequests.h"
#include "murek/serials/CheckIn.h"
#include "murek/serials/SubscriptionForms.h"
#include "picklists/VendorListDlg.h"
#include "platform/ipc/ProgramChannel.h"
#include "platform/win/Dialog.h"
#include "platform/win/ScriptedRunner.h"
#include "platform/win/Window.h"
#include "requests/PickListServices.h"
#include "shell/Splitters.h"

namespace {

using namespace vorla::murek;
namespace win = vorla::win;
namespace test = vorla::test;

// Builds a list entry: a fixed head, then the copy's key in fixed widths of 9, 5, 3, 9 and 5
// digits, the layout ParseSubscriptionCopyKey reads. CopyLine(1007, 2, 1) ends in 000001007 00002
// 001 000000000 00000, written without the blanks.
std::string CopyLine(long doc, long seq, long sub) {
    char text[64];
    std::snprintf(text, sizeof text, "%09ld%05ld%03ld%09d%05d", doc, seq, sub, 0, 0);
    return std::string("001L0018100L01C01copy1") + text;
}

// Scripts the server's replies, opens the subscriptions page and lets a test check the requests
// that were sent. A test calls Copies first and then Open, because opening the page already asks
// for the list. Replies that differ from the usual ones are set after Open, which installs its
// own.
class SubscriptionTest : public AcquisitionsFrameFixture {
  protected:
    static constexpr long kDoc = 1007;

    // The serial views must be registered before a frame shows their pages, since they are looked
    // up by name.
    void SetUpProgram() override {
        AcquisitionsFrameFixture::SetUpProgram();
        RegisterSerialViews();
    }
    // Some tests call this together with SetUp between their cases, so it has to leave nothing
    // behind that the next SetUp would meet.
    void TearDown() override {
        SerialDialogs() = {};
        AcquisitionsFrameFixture::TearDown();
    }

    // The copies C0303 lists, every line on the first page.
    void Copies(std::vector<long> sequences, long select = 1) {
        // Kept in a member because the reply makers run later, once per request, and read the list
        // as it is then. Both list modes, document and ORDER, get the same copies.
        copies_ = std::move(sequences);
        server_->SetReplyMaker("C0303", "", [this, select](const std::string& request) { return Page(request, select); });
        server_->SetReplyMaker("C0303", "ORDER", [this, select](const std::string& request) { return Page(request, select); });
    }
    // Answers a list request from the request itself: its image is unpacked, the result fields are
    // filled in and it is packed again. With 300 copies, first position 101 and count 50, the loop
    // runs over indexes 100 to 149 and returns copies 101 to 150. A first position of 0 gives no
    // lines, and a count of 0 is taken as 1.
    test::ScriptedReply Page(const std::string& request, long select) {
        C0303Record r;
        r.SetImage(request);
        r.Unpack();
        r.header.returnStatus = 0;
        r.total = static_cast<long>(copies_.size());
        r.selectedPosition = select;
        std::vector<std::string> entries{"001L0017100L01C01head"};
        long n = 0;
        for (long i = r.firstPosition - 1; r.firstPosition > 0 && i < r.total && n < std::max(r.count, 1L); ++i, ++n)
            entries.push_back(CopyLine(kDoc, copies_[static_cast<std::size_t>(i)], 1));
        r.page = test::Entries(entries);
        // Counts the copies alone; the head entry at the front of the page is not included.
        r.count = n;
        r.Pack();
        return test::ScriptedReply::FromRecord(r.Image());
    }
    // Every request for a copy gets this same one, whatever was sent. A field showing "HARBOUR"
    // after an add therefore shows the server's reply and not what the form held before.
    void CopyReply(const std::string& claims = "Y") {
        for (const char* sub : {"GET", "GET-DUP", "NEW", "REPLACE", "CREATE", "CORRECT", "G-O-COPY", "G-O-COPY-V"})
            Reply<C0131Record>(sub, [&](C0131Record& r) {
                r.documentNumber = kDoc;
                r.copySequence = 1;
                r.copySubNumber = 1;
                r.subLibrary = "BIB01";
                r.vendorCode = "HARBOUR";
                r.claims = claims;
                r.location = "Shelf 4";
                r.claimInterval1 = 30;
            });
        Reply<C0153Record>("", [](C0153Record& r) { r.description = "<p>copy 1</p>"; });
        Reply<C0341Record>("", [](C0341Record& r) {
            r.holdingsLibrary = "BIB60";
            r.recordNumber = 777;
            // This count includes the head entry, so two entries make one line in the holdings
            // list. The entry carries library BIB60 and record 777, the values the holdings tests
            // expect to be sent.
            r.entryCount = 2;
            r.entries = test::Entries({"001L0017100L01C01head", "001L0018100L01C01hold1BIB60000000777Y holdings"});
        });
    }
    // Opens the title, in order mode its order as well, and then the page. The order of steps
    // matters: replies are in place before the frame asks for anything, and the views exist only
    // once page 12 is shown.
    void Open(bool orderMode = false) {
        ASSERT_TRUE(StartFrame());
        CopyReply();
        SerialReply(kDoc, "Lighthouse Keepers");
        frame_->OpenSerial(kDoc, 0);
        if (orderMode) {
            OrderReply(kDoc, "S", "Lighthouse Keepers (order)");
            TitleOrder(kDoc, 1);
            frame_->OpenOrder(kDoc, 1);
        }
        frame_->ShowMainTab(AcquisitionsMainFrame::kSerialTab, 12);
        list_ = frame_->SerialPages().ViewAs<SubscrList>("SubscrList");
        form_ = frame_->SerialPages().ViewAs<SubscrListExpand>("SubscrListExpand");
        ASSERT_NE(list_, nullptr);
        ASSERT_NE(form_, nullptr);
        if (orderMode)
            list_->SetListMode(SubscrList::kOrderMode);
        // Reads the list again, now in the chosen mode; showing the page came before the mode was
        // set.
        list_->RefreshForm();
    }
    // Gives the requests sent so far under a service code, oldest first, unpacked as R, so back()
    // is the latest. An empty sub-function matches every one: All("C0303") counts the order mode's
    // requests too. R must be the record that belongs to the code.
    template <class R>
    std::vector<std::unique_ptr<R>> All(const std::string& code, const std::string& sub = {}) const {
        std::vector<std::unique_ptr<R>> out;
        for (const auto& request : server_->Requests())
            if (request.serviceCode == code && (sub.empty() || request.subFunction == sub)) {
                auto r = std::make_unique<R>();
                r->SetImage(request.request);
                r->Unpack();
                out.push_back(std::move(r));
            }
        return out;
    }
    // Only the number is used, so a single record type is enough for unpacking.
    int Sent(const std::string& code, const std::string& sub) const { return static_cast<int>(All<C0131Record>(code, sub).size()); }
    std::string Text(int id) { return form_->Child(id)->Text(); }
    void Type(int id, const std::string& text) { form_->Child(id)->SetText(text); }
    std::filesystem::path Defaults() const { return CopyDefaultsPath(); }
    void WriteDefaults(const std::string& bytes) {
        std::filesystem::create_directories(Defaults().parent_path());
        std::ofstream(Defaults(), std::ios::binary | std::ios::trunc) << bytes;
    }

    std::vector<long> copies_;
    win::ScopedModalScript script_;
    // Both views belong to the frame. The pointers are good from Open until the frame is torn
    // down, and a test that sets up again must also open again.
    SubscrList* list_ = nullptr;
    SubscrListExpand* form_ = nullptr;
};

// The key is cut by position, 9, 5, 3, 9 and 5 characters. The first line gives 1007, 2, 1, 12 and
// 3 and ignores the text behind. The second ends after 14 characters, so the fields it does not
// reach are 0, and text that is no number gives 0 as well.
TEST(SubscriptionCopyKeyTest, ShortLinesGiveZeroKeys) {
    struct Case {
        std::string line;
        SubscriptionCopyKey key;
    };
    const Case cases[] = {
        {"000001007000020010000000120000" "3rest", {1007, 2, 1, 12, 3, {}}},
        {"00000100700002", {1007, 2, 0, 0, 0, {}}},
        {"", {}},
        {"abc", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseSubscriptionCopyKey(c.line), c.key) << c.line;
}

TEST_F(SubscriptionTest, DocumentModeListsTheTitlesCopiesAndShowsTheSelectedOne) {
    Copies({1, 2, 3});
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_EQ(list_->List().LineCount(), 3);
    auto sent = All<C0303Record>("C0303", "");
    // Calling back() on an empty vector is undefined, so the test stops here if nothing was sent.
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back()->documentNumber, kDoc);
    // No stored sort type: the server's own order.
    EXPECT_EQ(sent.back()->sortType, "");
    EXPECT_EQ(list_->Key().sequence, 1);
    // Selecting a line also makes its copy the current one of the session, which other pages work
    // from.
    EXPECT_EQ(Session().SubscriptionSequence(), 1);
    EXPECT_EQ(form_->EditMode(), SubscrListExpand::kShowing);
    EXPECT_EQ(Text(SubscrListExpand::kVendorCode), "HARBOUR");
    EXPECT_TRUE(form_->HoldingsLoaded());
    // The reply's head entry is not shown as a line, so one holdings line remains.
    EXPECT_EQ(form_->Holdings().LineCount(), 1);
}

TEST_F(SubscriptionTest, OrderModeAsksForTheOrdersCopiesAndIgnoresASortChangeWithoutADocument) {
    Copies({1});
    ASSERT_NO_FATAL_FAILURE(Open(true));
    auto sent = All<C0303Record>("C0303", "ORDER");
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back()->orderNumber, "ORD-1007");
    // Without the title's record the sort type waits.
    Session().SetSerialKeys(0, 0, 0);
    const int before = static_cast<int>(All<C0303Record>("C0303", "ORDER").size());
    list_->OnSortTypeChange();
    EXPECT_EQ(static_cast<int>(All<C0303Record>("C0303", "ORDER").size()), before);
}

// The first DELETE never forces. When the server answers 21, the user is asked, and only Yes sends
// FRC-DELETE. If message.dat has no text for the question, it is not asked and the deletion is
// forced at once.
TEST_F(SubscriptionTest, DeleteAsksAboutRoutingListsOnlyWhenTheServerSays) {
    struct Case {
        int firstStatus;
        bool entry;       // message.dat has DeleteSubHasRouting
        // The answer scripted for the second question, the one about routing lists.
        int routingAnswer;  // 0: not asked
        // How many FRC-DELETE requests the case must send.
        int forced;
    };
    const Case cases[] = {
        {0, true, 0, 0},
        {21, true, win::cmd::Yes, 1},
        {21, true, win::cmd::No, 0},
        {21, false, 0, 1},
    };
    for (const Case& c : cases) {
        // One number that tells the cases apart: the first case gives 0, the last gives 210, and
        // the two with an answer give 210 plus the answer's command number.
        SCOPED_TRACE(c.firstStatus * 10 + c.routingAnswer);
        // Each case starts from a new server and new program files, so that requests are counted
        // from nothing and a message.dat shortened by one case does not reach another.
        TearDown();
        SetUp();
        if (!c.entry) {
            const auto path = root_ / "murek" / "tab" / "eng" / "message.dat";
            std::ifstream in(path);
            std::string text, line;
            // With a start position of 0, rfind can match only at the beginning of the line, so
            // this keeps each line that does not start with the key.
            while (std::getline(in, line))
                if (line.rfind("DeleteSubHasRouting", 0) != 0)
                    text += line + "\n";
            in.close();
            std::ofstream(path, std::ios::trunc) << text;
        }
        Copies({1, 2});
        ASSERT_NO_FATAL_FAILURE(Open());
        // Set after Open. With status 0 the fixture's usual reply stands and the first DELETE
        // succeeds.
        if (c.firstStatus != 0)
            Status("C0131", "DELETE", c.firstStatus);
        const int fetches = static_cast<int>(All<C0303Record>("C0303").size());
        // The first answer is for the question whether to delete at all. Answers are used in the
        // order the boxes appear, so the routing answer is queued second.
        script_->AnswerMessageBox(win::cmd::Yes);
        if (c.routingAnswer != 0)
            script_->AnswerMessageBox(c.routingAnswer);
        list_->OnDelete();
        EXPECT_TRUE(script_->AllUsed());
        EXPECT_EQ(Sent("C0131", "DELETE"), 1);
        EXPECT_EQ(Sent("C0131", "FRC-DELETE"), c.forced);
        // Either the plain deletion succeeded or the forced one was sent. With 21 and No neither
        // is true, and the list must not be read again.
        const bool deleted = c.firstStatus == 0 || c.forced == 1;
        const auto after = All<C0303Record>("C0303");
        EXPECT_EQ(static_cast<int>(after.size()) > fetches, deleted);
        // Read again without a position: the server chooses the line.
        if (deleted) {
            EXPECT_EQ(after.back()->copySequence, 0);
        }
    }
}

// A list that cannot be loaded keeps none of the copies of before: a deletion would
// remove a copy that is not shown.
TEST_F(SubscriptionTest, AFailedLoadLeavesNoCopyToDelete) {
    struct Case {
        const char* name;
        // The action that makes the list load again after the server has begun to refuse.
        std::function<void()> reload;
    };
    const std::vector<Case> cases{
        {"another title", [this] {
             // The new title itself opens normally, so the list request is the one that fails.
             SerialReply(kDoc + 1, "Harbour Pilots");
             frame_->OpenSerial(kDoc + 1, 0);
             list_->RefreshForm();
         }},
        {"another sort", [this] { list_->OnSortTypeChange(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Copies({1, 2});
        ASSERT_NO_FATAL_FAILURE(Open());
        ASSERT_EQ(list_->List().LineCount(), 2);
        ASSERT_NE(list_->Key().document, 0);
        // Refused in both modes and for every later request, so that a repeated attempt cannot
        // fill the list either.
        for (const char* sub : {"", "ORDER"})
            server_->RefuseFromNowOn("C0303", sub);
        script_->AnswerMessageBox(win::cmd::Ok);
        c.reload();
        EXPECT_EQ(list_->List().LineCount(), 0);
        EXPECT_EQ(list_->Key().document, 0);
        EXPECT_FALSE(list_->Child(SubscrList::kDelete)->IsEnabled());
        // The handler is called directly although its button is disabled: it has to refuse by
        // itself when there is no current copy. No answer is scripted, since no question should
        // come.
        list_->OnDelete();
        EXPECT_EQ(Sent("C0131", "DELETE"), 0);
    }
}

TEST_F(SubscriptionTest, DeleteDeclinedSendsNothing) {
    Copies({1});
    ASSERT_NO_FATAL_FAILURE(Open());
    // The question comes before the request, so a No must leave the server without any DELETE.
    script_->AnswerMessageBox(win::cmd::No);
    list_->OnDelete();
    EXPECT_EQ(Sent("C0131", "DELETE"), 0);
}

// The file holds a whole request image, which carries the session's user and password. The
// password is replaced by ten asterisks before writing, while the user name stays.
TEST_F(SubscriptionTest, DefaultDeclinedWritesNothingAndAcceptedMasksThePassword) {
    Copies({1});
    ASSERT_NO_FATAL_FAILURE(Open());
    form_->ScreenTabs()->SelectTab(1);
    script_->AnswerMessageBox(win::cmd::No);
    form_->SaveDefaults();
    EXPECT_FALSE(std::filesystem::exists(Defaults()));
    script_->AnswerMessageBox(win::cmd::Yes);
    form_->SaveDefaults();
    ASSERT_TRUE(std::filesystem::exists(Defaults()));
    // The exact length matters, because a shorter file is not accepted when the defaults are read
    // back.
    EXPECT_EQ(std::filesystem::file_size(Defaults()), 3004u);
    std::ifstream in(Defaults(), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The password field is ten characters from offset 38; the user name starts at 28.
    EXPECT_EQ(bytes.substr(38, 10), "**********");
    EXPECT_EQ(bytes.substr(28, 5), "CLERK");
    // Searches the whole file, in case the password were also written outside its own field.
    EXPECT_EQ(bytes.find("SECRET"), std::string::npos);
    EXPECT_EQ((std::filesystem::status(Defaults()).permissions() & std::filesystem::perms::group_read),
              std::filesystem::perms::none);
}

TEST_F(SubscriptionTest, TheDescriptionPanesMayTakeTheFirstFocus) {
    Copies({1});
    ASSERT_NO_FATAL_FAILURE(Open());
    auto* below = dynamic_cast<ATabBrowser*>(form_->Child(SubscrListExpand::kBrowser));
    ASSERT_NE(below, nullptr);
    EXPECT_EQ(below->TabFocus(), 1);
    // The second pane is on a page of its own, so that page must be shown before its view can be
    // found.
    frame_->ShowMainTab(AcquisitionsMainFrame::kSerialTab, 13);
    auto* view = frame_->SerialPages().ViewAs<Subscription>("Subscription");
    ASSERT_NE(view, nullptr);
    auto* pane = dynamic_cast<ATabBrowser*>(view->Child(Subscription::kBrowser));
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->TabFocus(), 1);
}

TEST_F(SubscriptionTest, DefaultsThatCannotBeCreatedSayTheFileCannotBeOpened) {
    Copies({1});
    ASSERT_NO_FATAL_FAILURE(Open());
    // A plain file where the folder of the defaults should be (the folder is kept aside).
    const std::filesystem::path folder = Defaults().parent_path();
    const std::filesystem::path aside = folder.string() + ".kept";
    // The folder is renamed and not deleted, so its other contents come back at the end. With a
    // plain file under its name, any path below it fails to open, whatever rights the user running
    // the test has.
    std::filesystem::rename(folder, aside);
    std::ofstream(folder, std::ios::binary) << "not a folder";
    form_->ScreenTabs()->SelectTab(1);
    script_->AnswerMessageBox(win::cmd::Yes);
    script_->AnswerMessageBox(win::cmd::Ok);
    form_->SaveDefaults();
    // The first box is the question, the second the error. The count is asserted before the second
    // is indexed.
    ASSERT_EQ(script_->MessageBoxes().size(), 2u);
    EXPECT_NE(script_->MessageBoxes()[1].text.find("Can not open the file"), std::string::npos)
        << script_->MessageBoxes()[1].text;
    // The plain file must go first: a folder cannot be renamed onto an existing file.
    std::filesystem::remove(folder);
    std::filesystem::rename(aside, folder);
}

// A saved file is accepted from 3004 bytes on. At 3003 it is refused, deleted and leaves the
// record's vendor empty; at 3100 it is read and the extra bytes are ignored.
TEST_F(SubscriptionTest, SavedDefaultsByTheirLength) {
    struct Case {
        std::size_t length;
        // Whether the record takes the saved values.
        bool taken;
        // Whether the file still exists after the attempt to read it.
        bool kept;
    };
    const Case cases[] = {{3003, false, false}, {3004, true, true}, {3100, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        C0131Record r;
        BlankCopyRecord(r);
        r.vendorCode = "SAVED";
        r.location = "Saved shelf";
        r.Pack();
        std::string image = r.Image();
        // Spoils the beginning of the stored image. The record must still pack with its own
        // service code, so the saved header may not replace the one of the record being filled.
        image.replace(0, 10, "XXXXXXXXXX");
        image.resize(c.length, ' ');
        std::filesystem::create_directories(root_ / "tmp");
        const auto path = root_ / "tmp" / "copydef.dmp";
        std::ofstream(path, std::ios::binary | std::ios::trunc) << image;
        C0131Record read;
        EXPECT_EQ(ReadCopyDefaults(read, path), c.taken);
        EXPECT_EQ(std::filesystem::exists(path), c.kept);
        EXPECT_EQ(read.vendorCode, c.taken ? "SAVED" : "");
        read.Pack();
        EXPECT_EQ(read.Image().substr(0, 5), "C0131");
    }
}

TEST_F(SubscriptionTest, AddTakesTheDefaultsAndOrderModeSendsThemWithTheOrder) {
    Copies({1});
    ASSERT_NO_FATAL_FAILURE(Open(true));
    C0131Record saved;
    BlankCopyRecord(saved);
    saved.vendorCode = "SAVED";
    saved.note = "from defaults";
    // Written before OnAdd, which reads the defaults at the moment a copy is added.
    ASSERT_TRUE(WriteCopyDefaults(saved, Defaults()));
    list_->OnAdd();
    EXPECT_EQ(form_->EditMode(), SubscrListExpand::kAdding);
    // The defaults go to the server with the order number, and the server returns the copy to be
    // shown. The saved vendor "SAVED" must therefore give way to "HARBOUR" in the form.
    auto sent = All<C0131Record>("C0131", "G-O-COPY");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent.back()->note, "from defaults");
    EXPECT_EQ(sent.back()->copyFlag, "L");
    EXPECT_EQ(sent.back()->orderNumber, "ORD-1007");
    // The form shows what the server returned.
    EXPECT_EQ(Text(SubscrListExpand::kVendorCode), "HARBOUR");
    // While a copy is being added the list is disabled, so no other copy can be selected over the
    // unfinished one.
    EXPECT_FALSE(list_->IsFormEnabled());
    // Order mode keeps the order's values.
    EXPECT_TRUE(static_cast<VorlaEdit*>(form_->Child(SubscrListExpand::kVendorCode))->IsReadOnly());
}

// CallNoType1 sets the location type of a new copy. A location saved under another type no longer
// fits it, so type 1 with "Old shelf" becomes type 8 with an empty location.
TEST_F(SubscriptionTest, CallNumberTypeEmptiesTheLocationOfANewCopy) {
    // Replaces the whole file, so the [Main] entries are written again along with the setting
    // under test. It has to happen before Open starts the frame.
    WriteCommon("vorlacom.ini", std::string("[Main]\nVersion=") + kVersion +
                                    "\nCompression=0\nEncryption=0\nActivateSplashWindow=N\n[ItemForm]\nCallNoType1=8\n");
    Copies({1});
    ASSERT_NO_FATAL_FAILURE(Open());
    C0131Record saved;
    BlankCopyRecord(saved);
    saved.locationType = "1";
    saved.location = "Old shelf";
    ASSERT_TRUE(WriteCopyDefaults(saved, Defaults()));
    list_->OnAdd();
    EXPECT_EQ(Text(SubscrListExpand::kLocationType), "8");
    EXPECT_EQ(Text(SubscrListExpand::kLocation), "");
    // Cancel hands back to the list, which duplicates the copy.
    list_->RefreshAfterEdit(-1, -1);
    // The duplicated copy has the location "Shelf 4", which must be dropped for the same reason as
    // the saved one.
    list_->OnDuplicate();
    EXPECT_EQ(Text(SubscrListExpand::kLocationType), "8");
    EXPECT_EQ(Text(SubscrListExpand::kLocation), "");
}

// Of the two settings, 3 gives the first location the picker for special locations, and 1 leaves
// the second location without any.
TEST_F(SubscriptionTest, TheSpecialLocationPickerBuildsTheCopysLocation) {
    WriteCommon("vorlacom.ini", std::string("[Main]\nVersion=") + kVersion +
                                    "\nCompression=0\nEncryption=0\nActivateSplashWindow=N\n[ExpandField]\n"
                                    "SerialLocation1Field=3\nSerialLocation2Field=1\n");
    Copies({1});
    ASSERT_NO_FATAL_FAILURE(Open());
    form_->ScreenTabs()->SelectTab(1);
    ASSERT_NE(form_->Child(SubscrListExpand::kLocationPicker), nullptr);
    EXPECT_TRUE(form_->Child(SubscrListExpand::kLocationPicker)->IsVisible());
    EXPECT_FALSE(form_->Child(SubscrListExpand::kSecondLocationPicker)->IsVisible());
    // The starting point for the checks below: nothing has been changed, so Update is off.
    ASSERT_FALSE(form_->IsEnabledControl(win::cmd::Ok));
    // Cancelled: the location stays and nothing counts as changed.
    script_->OnDialog([](win::Dialog& d) { d.SendCommand(win::cmd::Cancel, 0, d.Item(win::cmd::Cancel)); });
    form_->OnLocationPicker(1);
    EXPECT_EQ(script_->DialogsRun(), 1);
    EXPECT_EQ(Text(SubscrListExpand::kLocation), "Shelf 4");
    EXPECT_FALSE(form_->IsEnabledControl(win::cmd::Ok));
    // The two parts over lists filtered by the copy's sub-library.
    std::string library, filter;
    // The dialog exists only while it runs, so its library and filter are copied out here and
    // compared afterwards. A dialog of another type would leave both strings empty and fail the
    // comparison.
    script_->OnDialog([&](win::Dialog& d) {
        if (auto* special = dynamic_cast<SpecialLocationDialog*>(&d)) {
            library = special->LibraryCode();
            filter = special->Filter();
        }
        d.SetItemText(6672, "REF");
        d.SetItemText(6041, "Reading room");
        d.SendCommand(win::cmd::Ok, 0, d.Item(win::cmd::Ok));
    });
    form_->OnLocationPicker(1);
    EXPECT_EQ(library, "LIB01");
    EXPECT_EQ(filter, "BIB01");
    // The location is joined from a dollar sign, the first part, a slash and the second part.
    EXPECT_EQ(Text(SubscrListExpand::kLocation), "$REF/Reading room");
    // Taken as typed: Update is offered.
    EXPECT_TRUE(form_->IsEnabledControl(win::cmd::Ok));
    // The second location's mode has no picker: its button does nothing.
    const int dialogs = script_->DialogsRun();
    form_->OnLocationPicker(2);
    EXPECT_EQ(script_->DialogsRun(), dialogs);
}

TEST_F(SubscriptionTest, AnUnknownClaimsValueShowsNo) {
    Copies({1});
    // The steps of Open are repeated by hand because Open would install the reply with claims "Y".
    // The reply with "X" must be in place before the page loads the copy.
    ASSERT_TRUE(StartFrame());
    CopyReply("X");
    SerialReply(kDoc, "Lighthouse Keepers");
    frame_->OpenSerial(kDoc, 0);
    frame_->ShowMainTab(AcquisitionsMainFrame::kSerialTab, 12);
    form_ = frame_->SerialPages().ViewAs<SubscrListExpand>("SubscrListExpand");
    ASSERT_NE(form_, nullptr);
    EXPECT_TRUE(form_->IsOn(SubscrListExpand::kClaimsNo));
    EXPECT_FALSE(form_->IsOn(SubscrListExpand::kClaimsYes));
}

// Blanks alone count as empty. A real number is checked by the server with one G-O-COPY-V request
// that carries it as typed.
TEST_F(SubscriptionTest, EnterOnAnEmptyOrderNumberSendsNothing) {
    Copies({1});
    ASSERT_NO_FATAL_FAILURE(Open());
    Type(SubscrListExpand::kOrderNumber, "  ");
    form_->OnOrderNumberEntered();
    EXPECT_EQ(Sent("C0131", "G-O-COPY-V"), 0);
    Type(SubscrListExpand::kOrderNumber, "ORD-9");
    form_->OnOrderNumberEntered();
    auto sent = All<C0131Record>("C0131", "G-O-COPY-V");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent.back()->orderNumber, "ORD-9");
}

TEST_F(SubscriptionTest, AFieldErrorGoesToItsPosition) {
    Copies({1});
    ASSERT_NO_FATAL_FAILURE(Open());
    // The server names the field in error by its position in the record. Position 0 is included,
    // and it must not lead to a box either.
    for (int position : {0, 14, 26}) {
        SCOPED_TRACE(position);
        test::ReturnFields fields;
        fields.status = 20;
        fields.errorNumber = position;
        fields.errorText = "wrong here";
        // Queued anew in each round: a queued reply serves one REPLACE, and then the usual one
        // answers again.
        server_->QueueReply("C0131", "REPLACE", test::ScriptedReply::WithReturn(fields));
        form_->ScreenTabs()->SelectTab(1);
        form_->SetButtonLinksEnabled(1);
        const std::size_t boxes = script_->MessageBoxes().size();
        form_->OnSave();
        EXPECT_EQ(script_->MessageBoxes().size(), boxes);  // no box: the field says it
        // A refused save leaves the form on the same copy and in the same mode, ready to be
        // corrected.
        EXPECT_EQ(form_->EditMode(), SubscrListExpand::kShowing);
    }
}

TEST_F(SubscriptionTest, NewHoldingsTakesOnlyThisCopysList) {
    Copies({1, 2});
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_TRUE(form_->IsEnabledControl(SubscrListExpand::kNewHol));
    // Another copy whose holdings list fails: NewHol stays off rather than send the first one's.
    Status("C0341", "", 12);
    script_->AnswerMessageBox(win::cmd::Ok);
    list_->List().SetCurSel(1);
    // The handler is called by the test after the line has been set.
    list_->OnSelChange();
    EXPECT_FALSE(form_->HoldingsLoaded());
    EXPECT_FALSE(form_->IsEnabledControl(SubscrListExpand::kNewHol));
    // Restores the usual replies, and with them the holdings list. Selecting the same line again
    // then loads what failed before.
    CopyReply();
    Reply<C0330Record>("", [](C0330Record&) {});
    list_->OnSelChange();
    form_->ScreenTabs()->SelectTab(3);
    form_->OnNewHol();
    auto sent = All<C0330Record>("C0330");
    ASSERT_EQ(sent.size(), 1u);
    // The record number comes from the holdings list loaded for this copy.
    EXPECT_EQ(sent.back()->recordNumber, 777);
}

TEST_F(SubscriptionTest, AFailedDefaultKeepsTheSavedDefaults) {
    Copies({1});
    ASSERT_NO_FATAL_FAILURE(Open());
    form_->ScreenTabs()->SelectTab(1);
    script_->AnswerMessageBox(win::cmd::Yes);
    form_->SaveDefaults();
    std::ifstream first(Defaults(), std::ios::binary);
    const std::string before((std::istreambuf_iterator<char>(first)), std::istreambuf_iterator<char>());
    first.close();
    ASSERT_EQ(before.size(), 3004u);
    // Makes the second save differ from the first, so that a file replaced by it would show in the
    // final comparison.
    Type(SubscrListExpand::kVendorCode, "OTHER");
    // A file size limit makes the write fail halfway.
    struct rlimit old {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // By default this signal ends the process when a write passes the size limit. Ignored, the
    // write fails with an error the program can report.
    auto previous = signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    // 1024 bytes is less than the 3004 to be written, so the write breaks off after it has begun.
    // Only the soft limit is lowered, because a lowered hard limit could not be raised again
    // without special rights.
    small.rlim_cur = 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    script_->AnswerMessageBox(win::cmd::Yes);
    script_->AnswerMessageBox(win::cmd::Ok);
    form_->SaveDefaults();
    // The limit holds for every file of the process, so it is lifted before anything else is
    // checked or written.
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, previous);
    EXPECT_TRUE(script_->AllUsed());
    ASSERT_FALSE(script_->MessageBoxes().empty());
    EXPECT_NE(script_->MessageBoxes().back().text.find("copydef.dmp"), std::string::npos);
    std::ifstream again(Defaults(), std::ios::binary);
    const std::string after((std::istreambuf_iterator<char>(again)), std::istreambuf_iterator<char>());
    EXPECT_EQ(after, before);
}

TEST_F(SubscriptionTest, APlaceholderLineKeepsTheCopyForm) {
    std::vector<long> many;
    for (long i = 1; i <= 300; ++i) many.push_back(i);
    Copies(many);
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_EQ(list_->List().LineCount(), 300);
    ASSERT_EQ(form_->Key().sequence, 1);
    // Index 290 is the 291st copy, beyond the page loaded at first, so its line has no key yet.
    ASSERT_TRUE(list_->List().IsEmptyLine(290));
    const int gets = Sent("C0131", "GET");
    list_->List().SetCurSel(290);
    list_->OnSelChange();
    EXPECT_EQ(Sent("C0131", "GET"), gets);
    EXPECT_EQ(form_->Key().sequence, 1);
    EXPECT_EQ(form_->EditMode(), SubscrListExpand::kShowing);
    EXPECT_EQ(Text(SubscrListExpand::kVendorCode), "HARBOUR");
    // The list has no current copy on such a line, while the form keeps showing copy 1.
    EXPECT_EQ(list_->Key().sequence, 0);
}

TEST_F(SubscriptionTest, TheVendorPickerTakesTheVendorsDefaultsAsTyped) {
    Copies({1});
    ASSERT_NO_FATAL_FAILURE(Open());
    Reply<vorla::requests::C0113Record>("", [](vorla::requests::C0113Record& r) {
        std::string key = "NORTHWIND";
        key.resize(20, ' ');
        r.more = "N";
        r.entries = test::Entries({"001L0019100L01C01HEADERHEADER", "001L0022100L01C01NORTHWIND" + key + "Northwind"});
        r.entryCount = 2;
    });
    // The vendor's own defaults. The interval of 45 must replace the 30 that the copy came with.
    Reply<C0132Record>("", [](C0132Record& r) {
        r.claimInterval = 45;
        r.deliveryType = "AM";
    });
    form_->ScreenTabs()->SelectTab(1);
    ASSERT_FALSE(form_->IsEnabledControl(win::cmd::Ok));
    // The assertions are possible here because the lambda returns nothing; they end the lambda and
    // not the test.
    script_->OnDialog([](win::Dialog& d) {
        auto* list = dynamic_cast<AListBox*>(d.Item(kVendorList));
        ASSERT_NE(list, nullptr);
        ASSERT_GT(list->LineCount(), 0);
        list->SetCurSel(0);
        d.SendCommand(win::cmd::Ok, 0, d.Item(win::cmd::Ok));
    });
    form_->OnVendorPicker();
    EXPECT_EQ(Text(SubscrListExpand::kVendorCode), "NORTHWIND");
    auto sent = All<C0132Record>("C0132");
    ASSERT_EQ(sent.size(), 1u);
    // The defaults are asked for once, with the code just chosen and not the copy's former vendor.
    EXPECT_EQ(sent.back()->vendorCode, "NORTHWIND");
    EXPECT_EQ(Text(SubscrListExpand::kClaim1), "45");
    EXPECT_EQ(Text(SubscrListExpand::kDeliveryType), "AM");
    // Reported as changed (0x540): Update and Cancel are offered.
    EXPECT_TRUE(form_->IsEnabledControl(win::cmd::Ok));
    EXPECT_TRUE(form_->IsEnabledControl(win::cmd::Cancel));
}

TEST_F(SubscriptionTest, TheHoldingsCommandsActOnTheSelectedHoldings) {
    Copies({1});
    ASSERT_NO_FATAL_FAILURE(Open());
    Reply<C0331Record>("", [](C0331Record&) {});
    Reply<C0333Record>("", [](C0333Record&) {});
    form_->ScreenTabs()->SelectTab(3);
    for (int id : {SubscrListExpand::kEditHol, SubscrListExpand::kLinkHol, SubscrListExpand::kUnlinkHol})
        EXPECT_TRUE(form_->IsEnabledControl(id)) << id;
    // EditHol hands the holdings record to a running cataloguing client.
    std::vector<std::pair<int, std::string>> received;
    // Listening under the cataloguing program's window class makes this process look like a
    // running cataloguing client.
    auto created = vorla::platform::ipc::RequestListener::Create(
        vorla::GetClientWindowClass(kProgramCataloguing), [&](int code, std::string* text) {
            received.emplace_back(code, text != nullptr ? *text : "");
            return 0;
        });
    ASSERT_EQ(created.status, vorla::platform::ipc::RequestListener::Status::Listening);
    // Sender and listener share one thread here. While OnEditHol waits for its answer, the pump
    // serves the listener; without it nobody would reply.
    vorla::platform::ipc::SetWaitPump([&] { created.listener->ServePending(0); });
    form_->OnEditHol();
    // The lambda refers to a local variable, so it is taken out again as soon as the call is over.
    vorla::platform::ipc::SetWaitPump(nullptr);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].first, 13);
    // The record number is padded to nine digits and followed by the library it belongs to.
    EXPECT_EQ(received[0].second, "000000777,BIB60,N");
    // Link and unlink the copy; each shows the copy again through the list.
    const auto fetches = All<C0303Record>("C0303").size();
    form_->OnLinkHol();
    // Counted again after linking, so that unlinking must cause a reading of its own to pass the
    // check below.
    const auto afterLink = All<C0303Record>("C0303").size();
    EXPECT_GT(afterLink, fetches);
    auto linked = All<C0331Record>("C0331");
    ASSERT_EQ(linked.size(), 1u);
    EXPECT_EQ(linked.back()->documentNumber, kDoc);
    EXPECT_EQ(linked.back()->copySequence, 1);
    EXPECT_EQ(linked.back()->recordNumber, 777);
    form_->OnUnlinkHol();
    auto unlinked = All<C0333Record>("C0333");
    ASSERT_EQ(unlinked.size(), 1u);
    EXPECT_EQ(unlinked.back()->copySequence, 1);
    EXPECT_GT(All<C0303Record>("C0303").size(), afterLink);
    EXPECT_EQ(form_->Key().sequence, 1);
    EXPECT_TRUE(script_->MessageBoxes().empty());
}

// Saves one picture for each of the four tabs in both directions, eight in all, such as
// murek-subscription-0-ltr.png. The test checks only that they can be saved, not what they show.
TEST_F(SubscriptionTest, ThePagesInBothDirections) {
    // The first location's picker shown (the special location), the second's not.
    WriteCommon("vorlacom.ini", std::string("[Main]\nVersion=") + kVersion +
                                    "\nCompression=0\nEncryption=0\nActivateSplashWindow=N\n[ExpandField]\n"
                                    "SerialLocation1Field=3\n");
    Copies({1, 2});
    ASSERT_NO_FATAL_FAILURE(Open());
    // The copy form whole: a short list above it.
    if (MultiViewSplitter* splitter = frame_->SerialPages().Splitter()) {
        // Gives the upper row a height of 120; RecalcLayout then applies it before a picture is
        // taken.
        splitter->SetRowInfo(0, 120, 20);
        splitter->RecalcLayout();
    }
    const char* dir = std::getenv("VORLA_MUREK_SNAPSHOTS");
    // Without the environment variable the pictures go to the test's own folder.
    const std::filesystem::path out = dir != nullptr ? std::filesystem::path(dir) : dir_.path();
    // Left to right comes first because the test never switches back.
    for (const char* direction : {"ltr", "rtl"}) {
        if (std::string(direction) == "rtl") {
            ASSERT_EQ(frame_->Send(win::msg::LanguageChanged, 1, 'R'), 1);
        }
        for (int screen = 0; screen < 4; ++screen) {
            form_->ScreenTabs()->SelectTab(screen);
            const std::string name = std::string("murek-subscription-") + std::to_string(screen) + "-" + direction + ".png";
            EXPECT_TRUE(win::SaveWindowImage(*frame_, (out / name).string()));
        }
    }
}

}  // namespace
