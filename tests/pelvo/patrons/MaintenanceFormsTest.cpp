// The maintenance pages of the item tree in the circulation frame against the stand-in:
// the list and its selection after each change, the record form's new, duplicate,
// update, send and check-in with their tags, the saved reason and note, and the
// document's maintenance profile.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "PatronFixture.h"
#include "core/ClientSettings.h"
#include "core/LanguageList.h"
#include "core/Money.h"
#include "forms/AFloatNumberEdit.h"
#include "forms/AListBox.h"
#include "forms/BubbleMsg.h"
#include "pelvo/desk/DeskOutputs.h"
#include "pelvo/patrons/CatalogDocDlg.h"
#include "pelvo/patrons/MaintenanceForms.h"
#include "pelvo/requests/ItemRecords.h"
#include "pelvo/requests/PhotoRecords.h"
#include "platform/win/Dialog.h"
#include "platform/win/Window.h"
#include "requests/RfidItemServices.h"
#include "support/StandInServiceFixture.h"
#include "support/devices/TagServiceStandIn.h"

namespace {

using namespace vorla::pelvo;
namespace win = vorla::win;
using vorla::test::Entries;
using vorla::test::ScriptedReply;

// Runs the real list, record form and profile page in the frame while scripted services answer
// them. Replies are built when a request arrives, from records_ and putStatus_, so a test steers
// the next reload by changing those fields. A stored record goes back into records_, which lets
// the list reload after an Add find it. Requests are checked afterwards in the order the server
// kept them, and tag operations are caught by a hook instead of a reader.
class MaintenanceFormsTest : public PatronFixture {
  protected:
    void SetUp() override {
        PatronFixture::SetUp();
        Context().documentNumber = 1002;
        Context().itemSequence = 10;
        records_ = {1, 2, 3};
        ServeList();
        // One maker answers the sub-functions of C0476 and starts from the request itself, so
        // fields it doesn't touch come back as they were sent. SEND and CHECK-IN pass through
        // unchanged in this way.
        server_->SetReplyMaker("C0476", "", [this](const std::string& request) {
            C0476Record r;
            r.SetImage(request);
            r.Unpack();
            if (r.header.subFunction == "PUT") {
                // A refused PUT must leave records_ alone, otherwise the next list reload would
                // show a record that was not stored.
                if (putStatus_ != 0) {
                    r.header.returnStatus = putStatus_;
                    r.header.errorNumber = 9;
                    r.header.errorText = "Reason missing";
                } else if (r.recordNumber == 0) {
                    // Record number 0 means the record is new. It gets 7 and goes to the end, so
                    // {1, 2, 3} becomes {1, 2, 3, 7} and the new line has index 3.
                    r.recordNumber = 7;
                    records_.push_back(7);
                }
            } else if (r.header.subFunction == "GET") {
                // The reason carries the record number, so the text in the form tells which record
                // was loaded: record 3 shows "Rebind 3".
                r.reason = "Rebind " + std::to_string(r.recordNumber);
                r.serviceProvider = "BINDERY";
                r.firstDate = 20270110;
            }
            // The changed fields reach the reply through the packed image, so Pack has to come
            // after the last assignment.
            r.Pack();
            return ScriptedReply::FromRecord(r.Image());
        });
        Reply<C0474Record>("GET", [](C0474Record& r) {
            r.profileCode = "L";
            // The three values have none, two and one significant digits, to bring out the padding
            // on the profile page: 000, 012 and 007.
            r.firstNumber = 0;
            r.secondNumber = 12;
            r.thirdNumber = 7;
            // This differs from the BINDERY of a stored record, so a test can tell a provider
            // taken from the profile from one that was loaded with a record.
            r.profileText = "REPAIRCO";
        });
        // Notes each tag operation as "document/sequence operation", for example "1002/10 1", and
        // reports 0 to the caller.
        hooks_.rfid = [this](long document, long sequence, int operation) {
            tags_.push_back(std::to_string(document) + "/" + std::to_string(sequence) + " " +
                            std::to_string(operation));
            return 0;
        };
        // The address of a member is handed over, so the hooks must be taken back before the
        // fixture goes away.
        SetDeskOutputHooks(&hooks_);
    }
    void TearDown() override {
        // Clears the pointer while hooks_ still exists; the lambda in it also refers to this
        // fixture.
        SetDeskOutputHooks(nullptr);
        PatronFixture::TearDown();
    }
    // The lambda reads records_ at the time of the request. Tests can therefore change the vector
    // after SetUp and need not register the reply again.
    void ServeList() {
        server_->SetReplyMaker("C0475", "", [this](const std::string& request) {
            C0475Record r;
            r.SetImage(request);
            r.Unpack();
            // The first entry is the heading and has no key. It counts in lineCount but not as a
            // line of the list box, so three records give a count of 4 and indexes 0 to 2.
            std::vector<std::string> lines{Line("Sent", "")};
            for (long seq : records_) {
                char key[32];
                // Nine, six and five digits make a key of 20 characters: document 1002, item 10,
                // record 3 gives 00000100200001000003. ParseMaintenanceLineKey reads the same
                // columns.
                std::snprintf(key, sizeof key, "%09ld%06ld%05ld", r.documentNumber, r.itemSequence, seq);
                lines.push_back(Line("Trip " + std::to_string(seq), key));
            }
            r.lineCount = static_cast<long>(lines.size());
            r.lines = Entries(lines);
            r.Pack();
            return ScriptedReply::FromRecord(r.Image());
        });
    }
    // Goes by way of page 0, so that page 12 is entered anew even if it was already on show.
    MaintenanceRecordList& List() {
        frame_->ShowMainTab(PelvoMainFrame::kItemTab, 0);
        frame_->ShowMainTab(PelvoMainFrame::kItemTab, 12);
        auto* view = frame_->ItemPages().ViewAs<MaintenanceRecordList>("MaintenanceRecordList");
        EXPECT_NE(view, nullptr);
        return *view;
    }
    // Looks the form up without changing the page, so the tests call List() first.
    MaintenanceRecordExpand& Detail() {
        auto* view = frame_->ItemPages().ViewAs<MaintenanceRecordExpand>("MaintenanceRecordExpand");
        EXPECT_NE(view, nullptr);
        return *view;
    }
    MaintenanceProfileExpand& Profile() {
        frame_->ShowMainTab(PelvoMainFrame::kItemTab, 13);
        auto* view = frame_->ItemPages().ViewAs<MaintenanceProfileExpand>("MaintenanceProfileExpand");
        EXPECT_NE(view, nullptr);
        return *view;
    }
    // Returns the sub-functions in the order of sending. The images are unpacked as C0476Record
    // whatever code is passed, so the argument has to be C0476.
    std::vector<std::string> Subs(const std::string& code) const {
        std::vector<std::string> out;
        for (const auto& request : server_->Requests())
            if (request.serviceCode == code) {
                C0476Record r;
                r.SetImage(request.request);
                r.Unpack();
                out.push_back(r.header.subFunction);
            }
        return out;
    }
    // Setting the selection from code doesn't tell the form about it; the command message stands
    // for the user's click and makes the form load the record of that line.
    static void Select(MaintenanceRecordList& list, int line) {
        list.List().SetCurSel(line);
        list.Send(win::msg::Command,
                  win::MakeWParam(MaintenanceRecordList::kList, win::notify::ListSelChange), 0);
    }

    // The sequences the service holds for the item, in the order of the list lines.
    std::vector<long> records_;
    // 0 lets a PUT succeed; another value is returned as its status until the test resets it.
    int putStatus_ = 0;
    DeskOutputHooks hooks_;
    std::vector<std::string> tags_;
};

TEST(MaintenanceLineKeyTest, ReadsItsColumnsAndLeavesWhatAShortLineLacks) {
    // The columns are 000001002, 000010 and 00003; what follows the twentieth character is
    // ignored.
    EXPECT_EQ(ParseMaintenanceLineKey("00000100200001000003tail"), (MaintenanceLineKey{1002, 10, 3}));
    // Fifteen characters end after the item sequence, so the record number keeps its initial 0.
    EXPECT_EQ(ParseMaintenanceLineKey("000001002000010"), (MaintenanceLineKey{1002, 10, 0}));
    EXPECT_EQ(ParseMaintenanceLineKey(""), MaintenanceLineKey{});
}

TEST_F(MaintenanceFormsTest, WithoutACurrentItemBothPagesAreEmptyAndAskNothing) {
    // Has to be cleared before List() opens the page, because the form looks at the context when
    // it loads.
    Context().itemSequence = 0;
    MaintenanceRecordList& list = List();
    EXPECT_FALSE(list.IsFormEnabled());
    EXPECT_FALSE(Detail().IsFormEnabled());
    MaintenanceProfileExpand& profile = Profile();
    EXPECT_FALSE(profile.IsFormEnabled());
    EXPECT_EQ(CountSent("C0475"), 0);
    EXPECT_EQ(CountSent("C0474"), 0);
    EXPECT_EQ(CountSent("C0476"), 0);
    // New without an item sequence does nothing.
    EXPECT_EQ(Detail().NewRecord(1002, 0), 0);
    // A new record takes its provider from the C0474 profile, so a count still at 0 shows that
    // NewRecord stopped before that request.
    EXPECT_EQ(CountSent("C0474"), 0);
}

TEST_F(MaintenanceFormsTest, AnItemWithoutRecordsShowsAnEmptyListAndAClearedForm) {
    records_.clear();
    MaintenanceRecordList& list = List();
    EXPECT_EQ(list.List().LineCount(), 0);
    // New needs just the item, while Delete and Duplicate need a selected record.
    EXPECT_TRUE(Enabled(list, MaintenanceRecordList::kNew));
    EXPECT_FALSE(Enabled(list, MaintenanceRecordList::kDelete));
    EXPECT_FALSE(Enabled(list, MaintenanceRecordList::kDuplicate));
    EXPECT_EQ(Shown(Detail(), MaintenanceRecordExpand::kReason), "");
    EXPECT_FALSE(Detail().IsFormEnabled());
    EXPECT_EQ(CountSent("C0476"), 0);
}

TEST_F(MaintenanceFormsTest, TheListSelectsTheLastLineThenTheSequenceAskedOrTheOldIndex) {
    MaintenanceRecordList& list = List();
    // No sequence was asked for, so the last of the three lines is selected and the form below
    // loads record 3.
    EXPECT_EQ(list.List().GetCurSel(), 2);
    EXPECT_EQ(list.Key().maintenanceSequence, 3);
    EXPECT_EQ(Shown(Detail(), MaintenanceRecordExpand::kReason), "Rebind 3");
    // records is what the service holds at the refresh, selectBefore the index chosen before it,
    // asked the sequence passed to Refresh and selected the index expected afterwards.
    struct Case {
        std::vector<long> records;
        int selectBefore;
        long asked;
        int selected;
    };
    for (const Case& c : {Case{{1, 2, 3}, 2, 1, 0},  // the first line is found like any other
                          Case{{1, 2, 3}, 1, 9, 1},  // gone: the old index stays
                          Case{{1, 2}, 2, 9, 1}}) {  // gone, old index beyond: the last line
        // Puts the full list back, so that selectBefore points to an existing line whatever the
        // case before left behind.
        records_ = {1, 2, 3};
        list.RefreshForm();
        Select(list, c.selectBefore);
        // The change comes between the selection and the refresh. In the last case index 2 was
        // valid among three lines, but two lines end at index 1, which is then selected.
        records_ = c.records;
        list.Refresh(c.asked);
        EXPECT_EQ(list.List().GetCurSel(), c.selected) << c.asked;
    }
}

TEST_F(MaintenanceFormsTest, ANewRecordTakesTheDefaultsAndTheProfileProviderAndIsSelectedAfterAdd) {
    WriteProgramGuiSysSetting("Maintenance", "reason", "Worn spine");
    WriteProgramGuiSysSetting("Maintenance", "note", "Handle with care");
    MaintenanceRecordList& list = List();
    MaintenanceRecordExpand& detail = Detail();
    Click(list, MaintenanceRecordList::kNew);
    EXPECT_EQ(detail.Mode(), MaintenanceRecordExpand::kNew);
    // The list stays disabled while the new record is open, so the selection can't move away from
    // under it; a successful Add enables it again.
    EXPECT_FALSE(list.IsFormEnabled());
    EXPECT_EQ(Shown(detail, MaintenanceRecordExpand::kUpdate), "Add");
    EXPECT_EQ(Shown(detail, MaintenanceRecordExpand::kReason), "Worn spine");
    EXPECT_EQ(Shown(detail, MaintenanceRecordExpand::kNote), "Handle with care");
    EXPECT_EQ(Shown(detail, MaintenanceRecordExpand::kProvider), "REPAIRCO");
    auto* cost = dynamic_cast<AFloatNumberEdit*>(detail.Child(MaintenanceRecordExpand::kCost));
    ASSERT_NE(cost, nullptr);
    // 1250 hundredths are 12.50, a cost the form accepts.
    cost->SetMoney(vorla::Money::FromHundredths(1250));
    Click(detail, MaintenanceRecordExpand::kUpdate);
    auto sent = SentLast<C0476Record>("C0476");
    // After the PUT the list reloads and the selected line loads its record. The last request is
    // therefore a GET and the PUT stands just before it.
    EXPECT_EQ(sent->header.subFunction, "GET");
    const auto subs = Subs("C0476");
    // Must stop the test here if it fails: with fewer than two entries the unsigned subtraction in
    // the next check would wrap round.
    ASSERT_GE(subs.size(), 2u);
    EXPECT_EQ(subs[subs.size() - 2], "PUT");
    EXPECT_TRUE(list.IsFormEnabled());
    EXPECT_EQ(list.Key().maintenanceSequence, 7);
    EXPECT_EQ(list.List().GetCurSel(), 3);
    EXPECT_EQ(detail.Mode(), MaintenanceRecordExpand::kShown);
}

TEST_F(MaintenanceFormsTest, ANegativeCostIsRefusedAtItsFieldAndSendsNothing) {
    MaintenanceRecordList& list = List();
    MaintenanceRecordExpand& detail = Detail();
    Click(list, MaintenanceRecordList::kDuplicate);
    EXPECT_EQ(detail.Mode(), MaintenanceRecordExpand::kDuplicated);
    // The copy keeps the text of record 3 but not its number; with 0 the service would store it as
    // a new record.
    EXPECT_EQ(detail.Key().maintenanceSequence, 0);
    EXPECT_EQ(Shown(detail, MaintenanceRecordExpand::kReason), "Rebind 3");
    // Counted after Duplicate, so that the comparison at the end covers just the refused updates.
    const auto before = Subs("C0476").size();
    // The number edit takes no letters; a negative amount can still reach it.
    for (long hundredths : {-500L, -1L}) {
        auto* cost = dynamic_cast<AFloatNumberEdit*>(detail.Child(MaintenanceRecordExpand::kCost));
        ASSERT_NE(cost, nullptr);
        cost->SetMoney(vorla::Money::FromHundredths(hundredths));
        // Called directly and not through the button, because the return value is part of the
        // check.
        EXPECT_EQ(detail.OnUpdate(), -1);
        ASSERT_NE(detail.Bubble(), nullptr);
        EXPECT_TRUE(detail.Bubble()->IsVisible());
        EXPECT_TRUE(detail.Child(MaintenanceRecordExpand::kCost)->HasFocus());
    }
    EXPECT_EQ(Subs("C0476").size(), before);
}

TEST_F(MaintenanceFormsTest, SendAndCheckInRunAnEditsUpdateFirstAndTagTheItem) {
    MaintenanceRecordList& list = List();
    MaintenanceRecordExpand& detail = Detail();
    // A failed update stops the send.
    putStatus_ = 20;
    Type(detail, MaintenanceRecordExpand::kReason, "Changed");
    // Typing is what marks the form as changed, and an enabled Update is the sign of it. Without
    // that, Send would have no update to run first.
    ASSERT_TRUE(Enabled(detail, MaintenanceRecordExpand::kUpdate));
    Click(detail, MaintenanceRecordExpand::kSend);
    // A PUT as the last request means that no SEND followed the refusal. The edit stays pending,
    // so the second click on Send tries the update again.
    EXPECT_EQ(Subs("C0476").back(), "PUT");
    EXPECT_TRUE(detail.Child(MaintenanceRecordExpand::kReason)->HasFocus());
    EXPECT_TRUE(tags_.empty());
    putStatus_ = 0;
    Click(detail, MaintenanceRecordExpand::kSend);
    // The update, the record shown again on its line, then the send.
    auto subs = Subs("C0476");
    ASSERT_GE(subs.size(), 4u);
    // The first GET belongs to the reload after the update and the second to the one after the
    // send.
    EXPECT_EQ(std::vector<std::string>(subs.end() - 4, subs.end()),
              (std::vector<std::string>{"PUT", "GET", "SEND", "GET"}));
    // Unchanged: check in goes straight out.
    const auto puts = std::count(subs.begin(), subs.end(), "PUT");
    Click(detail, MaintenanceRecordExpand::kCheckIn);
    subs = Subs("C0476");
    EXPECT_EQ(std::count(subs.begin(), subs.end(), "PUT"), puts);
    EXPECT_NE(std::find(subs.begin(), subs.end(), "CHECK-IN"), subs.end());
    // One entry for the send and one for the check-in; the send that was stopped by its failed
    // update left none.
    EXPECT_EQ(tags_, (std::vector<std::string>{"1002/10 1", "1002/10 2"}));
    EXPECT_EQ(list.List().GetCurSel(), 2);
}

TEST_F(MaintenanceFormsTest, OnlyYesDeletesARecord) {
    MaintenanceRecordList& list = List();
    Select(list, 1);
    for (int answer : {int(win::cmd::No), int(win::cmd::Cancel)}) {
        script_->AnswerMessageBox(answer);
        Click(list, MaintenanceRecordList::kDelete);
    }
    auto subs = Subs("C0476");
    EXPECT_EQ(std::count(subs.begin(), subs.end(), "DELETE"), 0);
    script_->AnswerMessageBox(win::cmd::Yes);
    // This maker answers the DELETE alone. It drops record 2 before replying, so the list reload
    // that follows already finds {1, 3}.
    server_->SetReplyMaker("C0476", "DELETE", [this](const std::string& request) {
        records_ = {1, 3};
        return ScriptedReply::FromRecord(request);
    });
    Click(list, MaintenanceRecordList::kDelete);
    EXPECT_EQ(SentLast<C0476Record>("C0476")->header.subFunction, "GET");
    EXPECT_EQ(list.List().LineCount(), 2);
    // Record 2 stood at index 1. After the reload record 3 is there, and it is the last line as
    // well.
    EXPECT_EQ(list.Key().maintenanceSequence, 3);
}

TEST_F(MaintenanceFormsTest, SavedDefaultsGoToTheProgramsGuiSettings) {
    List();
    MaintenanceRecordExpand& detail = Detail();
    Type(detail, MaintenanceRecordExpand::kReason, "Loose pages");
    Type(detail, MaintenanceRecordExpand::kNote, "Call first");
    Click(detail, MaintenanceRecordExpand::kSaveDefaults);
    std::string reason, note;
    // Section and names are the ones a new record reads its reason and note from, so what is saved
    // here is what New fills in later.
    ReadProgramGuiSysSetting("Maintenance", "reason", "", reason, 501, 1, 0);
    ReadProgramGuiSysSetting("Maintenance", "note", "", note, 501, 1, 0);
    EXPECT_EQ(reason, "Loose pages");
    EXPECT_EQ(note, "Call first");
}

TEST_F(MaintenanceFormsTest, TheProfileShowsThreeDigitsAndAFieldErrorReachesTheUnitType) {
    MaintenanceProfileExpand& profile = Profile();
    EXPECT_EQ(Shown(profile, MaintenanceProfileExpand::kUnits), "000");
    EXPECT_EQ(Shown(profile, MaintenanceProfileExpand::kMaintenance), "012");
    EXPECT_EQ(Shown(profile, MaintenanceProfileExpand::kMaxDelay), "007");
    EXPECT_EQ(Shown(profile, MaintenanceProfileExpand::kProvider), "REPAIRCO");
    EXPECT_EQ(SentLast<C0474Record>("C0474")->documentNumber, 1002);
    vorla::test::ReturnFields field;
    field.status = 20;
    field.errorNumber = 4;
    field.errorText = "Unknown unit";
    // Registered for PUT alone, so the GET reply from SetUp still holds the stored profile when
    // Cancel asks for it.
    server_->SetReply("C0474", "PUT", ScriptedReply::WithReturn(field));
    Type(profile, MaintenanceProfileExpand::kMaintenance, "24");
    Click(profile, MaintenanceProfileExpand::kUpdate);
    // The refused request did carry the new value; the error came back from the service and not
    // from a check in the form.
    EXPECT_EQ(SentLast<C0474Record>("C0474")->secondNumber, 24);
    EXPECT_TRUE(profile.Child(MaintenanceProfileExpand::kUnitType)->HasFocus());
    // Cancel reloads the stored profile.
    const int gets = CountSent("C0474");
    Type(profile, MaintenanceProfileExpand::kMaintenance, "30");
    Click(profile, MaintenanceProfileExpand::kCancel);
    EXPECT_EQ(CountSent("C0474"), gets + 1);
    // Neither the refused 24 nor the typed 30 remains; the form shows the 12 of the GET reply
    // again.
    EXPECT_EQ(Shown(profile, MaintenanceProfileExpand::kMaintenance), "012");
}

// Through the real reader and the tag service: the item sent out is secured, checked in
// it is unsecured, and a created item's tag is written, in that order.
TEST_F(MaintenanceFormsTest, TheRealReaderSecuresUnsecuresAndWritesTagsInOrder) {
    // With the hook from SetUp gone, the tag operations go through to the reader. TearDown clears
    // the pointer once more, which changes nothing.
    SetDeskOutputHooks(nullptr);
    vorla::test::TagServiceStandIn service;
    ASSERT_TRUE(service.Start());
    ASSERT_NE(WriteProgramSetting("RfidMedia", "ActivateReader", "Y"), 0);
    ASSERT_NE(WriteProgramSetting("RfidMedia", "SuccessMessage", "N"), 0);
    ASSERT_NE(WriteCommonSetting("RfidMedia", "Vendor", "3M"), 0);
    // The address is known once the service has started, so Start comes before this setting.
    ASSERT_NE(WriteCommonSetting("RfidMedia", "TagServiceUrl", service.Url()), 0);
    service.SetItems({{"item-1", {{"tag-1", true}}}});
    Reply<vorla::requests::C0189Record>("GET", [](vorla::requests::C0189Record& r) {
        r.count = 1;
        r.data = Entries({"Title", "Rivers of the North", "S"}, false);
    });
    Reply<C0402Record>("WRITE", [](C0402Record& r) {
        r.documentNumber = 1002;
        // The created item gets 20, unlike the 10 of the current item, so the title request at the
        // end can be traced to the tag that was written.
        r.itemSequence = 20;
        r.barcode = "B1002-2";
    });
    // The comma operator runs List() first, which opens the page, and then yields the form.
    MaintenanceRecordExpand& detail = (List(), Detail());
    Click(detail, MaintenanceRecordExpand::kSend);
    Click(detail, MaintenanceRecordExpand::kCheckIn);
    Context().SetLinkedLibraries({"BIB01"});
    script_->OnDialog([&](win::Dialog& d) {
        // OK opens the confirmation while SendCommand is still running, so the handler for that
        // second dialog must be in place before OK is sent.
        script_->OnDialog([](win::Dialog& confirm) { confirm.EndDialog(win::cmd::Ok); });
        d.SendCommand(win::cmd::Ok, 0, d.Item(win::cmd::Ok));
    });
    EXPECT_EQ(RunCatalogDocDlg(frame_.get(), nullptr, nullptr, 0), 1);
    std::vector<std::string> done;
    for (const auto& call : service.Calls()) {
        // Other calls to the service are passed over; the order of these two kinds is what counts.
        if (call.operation == "SetTagSecurity")
            done.push_back(call.secured ? "secure " + call.tagId : "unsecure " + call.tagId);
        else if (call.operation == "WriteTag")
            done.push_back("write");
    }
    EXPECT_EQ(done, (std::vector<std::string>{"secure tag-1", "unsecure tag-1", "write"}));
    EXPECT_EQ(SentLast<vorla::requests::C0189Record>("C0189")->documentNumber, 1002);
    EXPECT_EQ(SentLast<vorla::requests::C0189Record>("C0189")->itemSequence, 20);
    EXPECT_TRUE(script_->MessageBoxes().empty());
    service.Stop();
}

// Both pages in both reading directions (VORLA_PELVO_SNAPSHOTS names the folder).
TEST_F(MaintenanceFormsTest, SnapshotsInBothReadingDirections) {
    const char* dir = std::getenv("VORLA_PELVO_SNAPSHOTS");
    const std::filesystem::path out = dir != nullptr ? std::filesystem::path(dir) : dir_.path();
    frame_->Move({0, 0, 1400, 900});
    // Left to right comes first, because the switch of direction is not undone within the loop.
    for (bool rtl : {false, true}) {
        const std::string suffix = rtl ? "-rtl.png" : "-ltr.png";
        if (rtl) {
            ASSERT_EQ(frame_->Send(win::msg::LanguageChanged, 1, 'R'), 1);
            GetLanguageList()->SelectLanguage(1);
        }
        List();
        // Lets waiting messages, painting among them, run before the window is saved as a picture.
        win::PumpWaitingMessages();
        EXPECT_TRUE(win::SaveWindowImage(*frame_, (out / ("maintenance" + suffix)).string()));
        Profile();
        win::PumpWaitingMessages();
        EXPECT_TRUE(win::SaveWindowImage(*frame_, (out / ("maintenance-profile" + suffix)).string()));
    }
}

}  // namespace
