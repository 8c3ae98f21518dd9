// The vendor record, its addresses and order units through their runners against the
// stand-in server: the record sent, the group flags, rejected saves, the address formats
// and the order-unit list; the images in both reading directions.
#include <ctime>

#include "PatronListServer.h"
#include "core/ClientSettings.h"
#include "core/DateFormatter.h"
#include "core/WallClock.h"
#include "forms/AListBox.h"
#include "picklists/VendorListDlg.h"
#include "picklists/VendorOrderUnitDlg.h"
#include "picklists/VendorRecordDlg.h"
#include "platform/win/Controls.h"
#include "requests/SessionServices.h"
#include "requests/VendorServices.h"

namespace picklist_test {
namespace {

using vorla::requests::C0114Record;
using vorla::requests::C0143Record;
using vorla::requests::C0166Record;
using vorla::requests::C0167Record;

// What the tests look at of the records sent (the records themselves are not copied).
struct Sent114 {
    // Nested like the record's own header, so tests read sent.header.subFunction the same way for
    // a copy as for a record.
    struct {
        std::string subFunction;
    } header;
    std::string vendorCode, recordLetter, termsSign, vendorName, subLibrary;
    std::array<std::string, 5> contacts;
    long openingDate = 0, updateDate = 0;
    // Explicit, but emplace_back in the fixture can still build a copy straight from the record it
    // is handed.
    explicit Sent114(const C0114Record& r)
        : header{r.header.subFunction},
          vendorCode(r.vendorCode),
          recordLetter(r.recordLetter),
          termsSign(r.termsSign),
          vendorName(r.vendorName),
          subLibrary(r.subLibrary),
          contacts(r.contacts),
          openingDate(r.openingDate),
          updateDate(r.updateDate) {}
};
struct Sent143 {
    struct {
        std::string subFunction;
    } header;
    std::string vendorCode, sourceVendorCode;
    std::array<vorla::requests::VendorAddress, 5> addresses;
    explicit Sent143(const C0143Record& r)
        : header{r.header.subFunction},
          vendorCode(r.vendorCode),
          sourceVendorCode(r.sourceVendorCode),
          addresses(r.addresses) {}
};

// The answers set up here read the members at the time of each request, not at SetUp. A test can
// therefore change flags_, layout_ or fail143_ right up to the run, or between two runs, and the
// next request sees the new value.
class VendorRecordTest : public PickListFixture {
  protected:
    void SetUp() override {
        PickListFixture::SetUp();
        Answer<C0167Record>("", [this](const C0167Record&, C0167Record& r) { r.flags = flags_; });
        Answer<C0114Record>("", [this](const C0114Record& asked, C0114Record& r) {
            // Noted before the answer is made up, so rejected saves are counted in asked114_ as
            // well as accepted ones.
            asked114_.emplace_back(asked);
            const std::string& sub = asked.header.subFunction;
            // True only when the sub-function starts with GET, so "GET-S    A" and "GET-V-SA A"
            // are both answered with a filled vendor, while "NEW-V    I" is not.
            if (sub.rfind("GET", 0) == 0) {
                r.vendorCode = asked.vendorCode;
                r.vendorName = "Books Ltd";
                r.contacts[0] = "Ann";
                r.termsSign = "+";
                r.delays[0] = 30;
                r.leLetterFormat = 3;
            }
            // Only saves and deletes use up a queued status; a read in between leaves the queue
            // alone. With {20, 20, -7} the first three such requests fail, and the fourth finds
            // the queue empty and gets no error from here.
            if (!statuses_.empty() && sub.rfind("GET", 0) != 0) {
                r.header.returnStatus = statuses_.front();
                // positions_ is used up in step with statuses_: its first entry belongs to the
                // first status. If it is empty or runs out first, the position sent is 0.
                r.header.errorNumber = positions_.empty() ? 0 : positions_.front();
                r.header.errorText = "rejected";
                statuses_.erase(statuses_.begin());
                if (!positions_.empty())
                    positions_.erase(positions_.begin());
            }
        });
        Answer<C0143Record>("", [this](const C0143Record& asked, C0143Record& r) {
            asked143_.emplace_back(asked);
            if (asked.header.subFunction == "GET") {
                r.layoutLetter = layout_;
                r.addresses[0].lines[0] = "Books Ltd";
                r.addresses[0].lines[3] = "Line three";
                r.addresses[0].city = "Leeds";
            }
            // Unlike the queued statuses this one is not used up: every address request other than
            // GET fails until the test sets it back to 0.
            if (fail143_ != 0 && asked.header.subFunction != "GET") {
                r.header.returnStatus = fail143_;
                r.header.errorText = "no addresses";
            }
        });
    }
    // Sends the command itself instead of moving a mouse, then runs the waiting messages, so what
    // the command posted is handled before the test's next check.
    static void Click(Dialog& d, int id) {
        d.SendCommand(id, 0, d.Item(id));
        PumpWaitingMessages();
    }
    // An item that is missing or is not an Edit also answers false, since the cast then gives
    // null.
    static bool ReadOnly(Dialog& d, int id) {
        auto* e = dynamic_cast<Edit*>(d.Item(id));
        return e != nullptr && e->IsReadOnly();
    }

    // One flag for each group, counted from 1 in the tests' remarks: group 2 is flags_[1] and
    // group 4 is flags_[3].
    std::array<std::string, 6> flags_{"Y", "Y", "Y", "Y", "Y", "Y"};
    std::vector<int> statuses_;
    std::vector<int> positions_;
    std::string layout_ = "Y";
    int fail143_ = 0;
    std::vector<Sent114> asked114_;
    std::vector<Sent143> asked143_;
};

TEST_F(VendorRecordTest, NewVendorStartsBlankWithTodayAndCopiesNoAddresses) {
    // The clock stands at 9:00 on 17 December 2026 (9 * 3600 seconds into the day), so the opening
    // and update dates can be compared with the fixed number 20261217.
    vorla::ScopedWallClock clock(vorla::ScopedWallClock::LocalTime(20261217, 9 * 3600));
    ScopedModalScript script;
    // This body does not run here but when the runner below opens its dialog. The runner does not
    // return until the dialog has ended, so the script has to be complete before the call.
    script->OnDialog([&](Dialog& d) {
        EXPECT_EQ(d.ItemText(6268), "-");
        EXPECT_EQ(d.ItemText(6084), "");
        EXPECT_FALSE(d.Item(cmd::Ok)->IsEnabled());
        d.SetItemText(kVendorCodeEdit, "NEW1");
        // The change notification is sent by hand, so the dialog hears of the new code before Ok
        // is clicked.
        d.SendCommand(kVendorCodeEdit, notify::EditChange, d.Item(kVendorCodeEdit));
        d.SetItemText(6084, "New Vendor");
        Click(d, cmd::Ok);
    });
    fail143_ = 5;  // the addresses fail: reported, the vendor kept
    script->AnswerMessageBox(cmd::Ok);
    std::string code;
    // The result is 1, as for any accepted Ok, although the address request failed after the
    // vendor was saved; the typed code comes back through the pointer.
    EXPECT_EQ(RunVendorRecordDlg(nullptr, "LIB01", kVendorNew, &code, 3), 1);
    EXPECT_EQ(code, "NEW1");
    // A new vendor is not read first, so the only record asked for is the save itself. ASSERT
    // stops the test here if there is none, before [0] is used.
    ASSERT_EQ(asked114_.size(), 1u);
    const Sent114& sent = asked114_[0];
    EXPECT_EQ(sent.header.subFunction, "NEW-V    I");
    EXPECT_EQ(sent.recordLetter, "L");
    EXPECT_EQ(sent.termsSign, "-");
    EXPECT_EQ(sent.vendorName, "New Vendor");
    EXPECT_EQ(sent.openingDate, 20261217);
    EXPECT_EQ(sent.updateDate, 20261217);
    ASSERT_EQ(asked143_.size(), 1u);
    EXPECT_EQ(asked143_[0].vendorCode, "NEW1");
    EXPECT_EQ(asked143_[0].sourceVendorCode, "");
}

TEST_F(VendorRecordTest, DuplicateEmptiesCodeAndNameAndCopiesAddressesByTheSetting) {
    for (const char* setting : {"Y", "N"}) {
        // Both settings run in one fixture, so the first round's request has to go before the
        // second round counts its own.
        asked143_.clear();
        WriteCommonSetting("Vendor", "DuplicateAddress", setting);
        ScopedModalScript script;
        script->OnDialog([&](Dialog& d) {
            EXPECT_EQ(d.ItemText(kVendorCodeEdit), "");
            EXPECT_EQ(d.ItemText(6084), "");
            // The contact comes from the vendor read as the source, which shows that the copy was
            // loaded and only the code and name were emptied.
            EXPECT_EQ(d.ItemText(6556), "Ann");
            d.SetItemText(kVendorCodeEdit, "COPY");
            d.SendCommand(kVendorCodeEdit, notify::EditChange, d.Item(kVendorCodeEdit));
            Click(d, cmd::Ok);
        });
        std::string code = "SRC";
        EXPECT_EQ(RunVendorRecordDlg(nullptr, "LIB01", kVendorDuplicate, &code, 2), 1);
        EXPECT_EQ(code, "COPY");
        ASSERT_EQ(asked143_.size(), 1u);
        // The address request is sent under both settings; only the source differs. "Y" names SRC
        // as the vendor to copy from, "N" leaves it empty.
        EXPECT_EQ(asked143_[0].sourceVendorCode, std::string(setting) == "Y" ? "SRC" : "") << setting;
    }
}

TEST_F(VendorRecordTest, GroupFlagsFreezeOrderUnitRecordsOnly) {
    flags_ = {"Y", "N", "Y", "X", "Y", "Y"};
    // Both modes get the same flags, so any difference in what is frozen comes from the mode. The
    // order unit mode has to come first, as the checks after the loop look at the first request.
    for (int mode : {kVendorOrderUnitUpdate, kVendorUpdate}) {
        ScopedModalScript script;
        script->OnDialog([&](Dialog& d) {
            const bool unit = mode == kVendorOrderUnitUpdate;
            EXPECT_EQ(ReadOnly(d, 6556), unit);  // contacts: group 2 "N"
            EXPECT_EQ(ReadOnly(d, 6213), unit);  // note
            EXPECT_EQ(ReadOnly(d, 6084), unit);  // the name always
            EXPECT_FALSE(ReadOnly(d, 6266));     // group 1 "Y"
            EXPECT_FALSE(ReadOnly(d, 6699));     // group 4 "X": editable
            EXPECT_TRUE(ReadOnly(d, kVendorCodeEdit));
            // The read gave the numbers 30 and 3: the delay is shown as it is, the letter format
            // padded to two digits.
            EXPECT_EQ(d.ItemText(6734), "30");
            EXPECT_EQ(d.ItemText(6705), "03");
            t::PressKey(vk::Escape);
        });
        std::string code = "V1";
        // Escape ends the dialog with 2, where an accepted Ok gives 1.
        EXPECT_EQ(RunVendorRecordDlg(nullptr, "LIB01", mode, &code, 2, "SUB1"), 2);
    }
    EXPECT_EQ(asked114_[0].header.subFunction, "GET-S    A");
    EXPECT_EQ(asked114_[0].subLibrary, "SUB1");
}

TEST_F(VendorRecordTest, RejectedSavesKeepTheDialogOpen) {
    // Each entry rejects one save and has its position at the same place in positions_: status 20
    // at 14, 20 at 8, then -7 at 0. The fourth Ok is accepted.
    statuses_ = {20, 20, -7};
    positions_ = {14, 8, 0};
    ScopedModalScript script;
    script->OnDialog([&](Dialog& d) {
        d.SetItemText(6556, "Typed contact");
        Click(d, cmd::Ok);  // 20 at 14: no field; the server's copy
        EXPECT_FALSE(d.IsEnded());
        EXPECT_EQ(d.ItemText(kVendorStatusLine), "rejected");
        Click(d, cmd::Ok);  // 20 at the terms percent
        EXPECT_FALSE(d.IsEnded());
        // Position 8 belongs to a field on the second screen, so the dialog turns to that screen
        // (they count from 0).
        EXPECT_EQ(dynamic_cast<AScreenDialog&>(d).CurrentScreen(), 1);
        // Fresh text before the third save, so the check after it can tell whether a status of -7
        // leaves the typed fields alone.
        d.SetItemText(6556, "Typed again");
        Click(d, cmd::Ok);  // a dropped connection: shown, nothing lost
        EXPECT_FALSE(d.IsEnded());
        EXPECT_EQ(d.ItemText(6556), "Typed again");
        Click(d, cmd::Ok);
    });
    // One answer for each of the three rejected saves, taken in order; the accepted fourth asks
    // nothing.
    script->AnswerMessageBox(cmd::Ok).AnswerMessageBox(cmd::Ok).AnswerMessageBox(cmd::Ok);
    std::string code = "V1";
    EXPECT_EQ(RunVendorRecordDlg(nullptr, "LIB01", kVendorUpdate, &code, 4), 1);
    // The last request is looked at, not a fixed index, because reads are noted in the same list
    // as saves.
    EXPECT_EQ(asked114_.back().header.subFunction, "REPLACE-VB");
    EXPECT_EQ(asked114_.back().contacts[0], "Typed again");
}

TEST_F(VendorRecordTest, SupplierHidesDeliveriesAndLaterDelays) {
    ScopedModalScript script;
    script->OnDialog([&](Dialog& d) {
        // The fields checked are on the second screen, so it is shown first. The two that must be
        // visible would fail if the screen had not changed, which gives the hidden ones their
        // meaning.
        dynamic_cast<AScreenDialog&>(d).ShowScreen(1, false, true);
        EXPECT_FALSE(d.Item(6270)->IsVisible());
        EXPECT_FALSE(d.Item(6770)->IsVisible());
        EXPECT_TRUE(d.Item(6734)->IsVisible());
        EXPECT_TRUE(d.Item(6753)->IsVisible());
        EXPECT_FALSE(d.Item(6301)->IsVisible());
        t::PressKey(vk::Escape);
    });
    std::string code = "V1";
    EXPECT_EQ(RunVendorRecordDlg(nullptr, "LIB01", kVendorUpdate, &code, 3), 2);
}

TEST_F(VendorRecordTest, AddressFormatsDecideTheFieldsAndHiddenOnesGoBackUnchanged) {
    struct Case {
        const char* flag;
        bool lines34, structured;
    } cases[] = {{"Y", false, true}, {"A", true, true}, {"F", true, false}};
    for (const Case& c : cases) {
        layout_ = c.flag;
        asked143_.clear();
        ScopedModalScript script;
        script->OnDialog([&](Dialog& d) {
            EXPECT_EQ(d.Item(6432)->IsVisible(), c.lines34) << c.flag;
            EXPECT_EQ(d.Item(6355)->IsVisible(), c.structured) << c.flag;
            EXPECT_EQ(d.Item(6350)->IsVisible(), c.structured) << c.flag;  // the city label
            d.SetItemText(6663, "Renamed");
            Click(d, cmd::Ok);
        });
        EXPECT_EQ(RunVendorAddressDlg(nullptr, "LIB01", "V1"), 1);
        // One request to read and one to save, so index 1 is what the dialog sent back.
        ASSERT_EQ(asked143_.size(), 2u);
        const auto& sent = asked143_[1].addresses[0];
        EXPECT_EQ(sent.lines[0], "Renamed");
        // Under "Y" the third line is hidden and under "F" the city, yet both must return as read.
        // A save built from the visible fields alone would wipe them.
        EXPECT_EQ(sent.lines[3], "Line three") << c.flag;
        EXPECT_EQ(sent.city, "Leeds") << c.flag;
    }
}

class OrderUnitTest : public VendorRecordTest {
  protected:
    // The base SetUp runs first and stays in force, so deletes and adds made from the list are
    // noted in asked114_ too.
    void SetUp() override {
        VendorRecordTest::SetUp();
        Answer<C0166Record>("", [this](const C0166Record&, C0166Record& r) {
            std::vector<std::string> items{Line("HEADER")};
            for (const auto& u : units_) items.push_back(Line(Padded(u, 5) + " more columns"));
            r.entryCount = static_cast<long>(items.size());
            r.entries = Packed(items);
        });
    }
    // Read afresh at each list request, so a test stages what a reload finds by changing it while
    // the dialog is open.
    std::vector<std::string> units_{"LIB01", "SUB1", "SUB2"};
};

TEST_F(OrderUnitTest, OwnLineUndeletableDeleteOnYesAndTheReloadKeepsTheLine) {
    ScopedModalScript script;
    script->OnDialog([&](Dialog& d) {
        auto& list = dynamic_cast<VendorOrderUnitDlg&>(d).List();
        EXPECT_FALSE(d.Item(kVendorOrderUnitDelete)->IsEnabled());
        list.SetCurSel(2);
        // On Windows, setting the selection from code sends no change notification, so the test
        // sends it for the dialog to update its buttons.
        d.SendCommand(kVendorOrderUnitList, notify::ListSelChange, &list);
        EXPECT_TRUE(d.Item(kVendorOrderUnitDelete)->IsEnabled());
        Click(d, kVendorOrderUnitDelete);  // closed box: nothing
        Click(d, kVendorOrderUnitDelete);  // Yes
        units_ = {"LIB01", "SUB0", "SUB2"};
        EXPECT_EQ(list.GetCurSel(), 2);  // the reload found SUB2 again
        t::PressKey(vk::Escape);
    });
    script->AnswerMessageBox(cmd::Cancel).AnswerMessageBox(cmd::Yes);
    EXPECT_EQ(RunVendorOrderUnitDlg(nullptr, "LIB01", "V1", 2), 2);
    // Two clicks on delete but one request: the box answered with Cancel sent nothing.
    ASSERT_EQ(asked114_.size(), 1u);
    EXPECT_EQ(asked114_[0].header.subFunction, "DELETE-S A");
    EXPECT_EQ(asked114_[0].subLibrary, "SUB2");
}

TEST_F(OrderUnitTest, EmptyListDisablesEverything) {
    // The answer still holds its heading, so the dialog gets one entry and has to see that no unit
    // follows it.
    units_.clear();
    ScopedModalScript script;
    script->OnDialog([&](Dialog& d) {
        // The cast gives the braced list a single element type, which the loop needs to deduce it.
        for (int id : {static_cast<int>(cmd::Ok), kVendorOrderUnitDelete, kVendorOrderUnitAdd}) {
            EXPECT_FALSE(d.Item(id)->IsEnabled()) << id;
        }
        t::PressKey(vk::Escape);
    });
    EXPECT_EQ(RunVendorOrderUnitDlg(nullptr, "LIB01", "V1", 2), 2);
}

TEST_F(OrderUnitTest, AddGoesThroughTheOrderUnitChoiceAndTheReloadSelectsTheNewLine) {
    using vorla::requests::C0104Record;
    Answer<C0104Record>("TEXT", [](const C0104Record&, C0104Record& r) {
        vorla::test::FillCodeList(r, {{"O", "Third unit", "SUB3"}});
    });
    ScopedModalScript script;
    script->OnDialog([&](Dialog& d) {
        // Set before the click, since the reload happens inside it: the new unit is then the
        // fourth line, index 3.
        units_ = {"LIB01", "SUB1", "SUB2", "SUB3"};
        // The choice and the record dialog open within this click, so the two scripts added below
        // run before the next line does.
        Click(d, kVendorOrderUnitAdd);
        EXPECT_EQ(dynamic_cast<VendorOrderUnitDlg&>(d).List().GetCurSel(), 3);
        t::PressKey(vk::Escape);
    });
    script->OnDialog([&](Dialog& select) {
        EXPECT_FALSE(select.Item(kOrderUnitSelectionPermission)->IsVisible());
        EXPECT_TRUE(select.Item(cmd::Ok)->IsEnabled());
        Click(select, cmd::Ok);
    });
    script->OnDialog([&](Dialog& record) {
        EXPECT_TRUE(ReadOnly(record, kVendorCodeEdit));
        Click(record, cmd::Ok);
    });
    EXPECT_EQ(RunVendorOrderUnitDlg(nullptr, "LIB01", "V1", 2), 2);
    EXPECT_EQ(script->DialogsRun(), 3);
    // The vendor is read once to fill the new unit's record and then saved once; the unit's code
    // comes from the line picked in the choice.
    ASSERT_EQ(asked114_.size(), 2u);
    EXPECT_EQ(asked114_[0].header.subFunction, "GET-V-SA A");
    EXPECT_EQ(asked114_[1].header.subFunction, "NEW-S    A");
    EXPECT_EQ(asked114_[1].subLibrary, "SUB3");
}

class RecordSnapshots : public OrderUnitTest {
  protected:
    void ShootAll(const std::string& suffix) {
        ScopedModalScript script;
        // Returns a script for one dialog. The inner lambda holds name and suffix by value,
        // because name is gone once shoot has returned, before the dialog opens.
        auto shoot = [&](const std::string& name) {
            return [this, name, suffix](Dialog& d) {
                Shoot(d, name + suffix);
                t::PressKey(vk::Escape);
            };
        };
        std::string code = "V1";
        script->OnDialog(shoot("VendorForm"));
        RunVendorRecordDlg(nullptr, "LIB01", kVendorUpdate, &code, 2);
        script->OnDialog([&](Dialog& d) {
            dynamic_cast<AScreenDialog&>(d).ShowScreen(1, false, true);
            Shoot(d, "VendorForm2" + suffix);
            t::PressKey(vk::Escape);
        });
        RunVendorRecordDlg(nullptr, "LIB01", kVendorUpdate, &code, 2);
        layout_ = "A";
        script->OnDialog(shoot("VendorAddressForm"));
        RunVendorAddressDlg(nullptr, "LIB01", "V1");
        script->OnDialog(shoot("VendorOrderUnit"));
        RunVendorOrderUnitDlg(nullptr, "LIB01", "V1", 2);
        // Declared before the dialog, which is handed pointers to them, so they outlive it.
        std::string unit, permission;
        script->OnDialog(shoot("OrderUnitSelection"));
        OrderUnitSelectionDlg select(nullptr, "LIB01", &unit, &permission);
        select.DoModal();
    }
};

TEST_F(RecordSnapshots, LeftToRightSmoke) {
    ShootAll("");
}

TEST_F(RecordSnapshots, RightToLeftSmoke) {
    // Switched before ShootAll opens its first dialog; the suffix keeps these images apart from
    // the left-to-right ones.
    RightToLeft();
    ShootAll("_rtl");
}

}  // namespace
}  // namespace picklist_test
