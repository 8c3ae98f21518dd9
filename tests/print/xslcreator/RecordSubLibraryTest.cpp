// The record sub-library chooser against the stand-in server: a failed read, adding and
// removing codes, a record code the list does not offer, the 500 slots of the save, a
// refused save, the arrows of right-to-left languages, and its images.
#include "forms/AListBox.h"
#include "forms/VorlaButton.h"
#include "picklists/PickListFixture.h"
#include "print/xslcreator/RecordSubLibrary.h"

namespace picklist_test {
namespace {

using vorla::requests::C0104Record;
using vorla::requests::C0145Record;

// Answers the chooser's record and list requests from the members below and notes what was asked.
// The handlers read those members when a request arrives, not when they are set up, so a test can
// change record_ or a fail flag up to the moment the dialog asks, or while it is open.
class RecordSubLibraryTest : public PickListFixture {
  protected:
    void SetUp() override {
        PickListFixture::SetUp();
        Answer<C0145Record>("", [this](const C0145Record& asked, C0145Record& r) {
            // Noted before a refusal is decided, so refused requests count in kinds_ too.
            kinds_.push_back(asked.recordKind);
            if (asked.header.subFunction == "GET") {
                if (failGet_) {
                    r.header.returnStatus = 12;
                    r.header.errorText = "no such record";
                    return;
                }
                r.recordKind = asked.recordKind;
                r.recordKey = asked.recordKey;
                // record_ fills the slots from the front and must not be longer than codes, which
                // has 500.
                for (std::size_t i = 0; i < record_.size(); ++i) r.codes[i] = record_[i];
                return;
            }
            // Taken before the refusal below, so replaced_ holds the last save tried, refused or
            // not.
            replaced_.assign(asked.codes.begin(), asked.codes.end());
            if (failReplace_) {
                // The flag clears itself: one save is refused and the next one succeeds.
                failReplace_ = false;
                r.header.returnStatus = 12;
                r.header.errorText = "record locked";
            }
        });
        Answer<C0104Record>("", [this](const C0104Record& asked, C0104Record& r) {
            lists_.push_back(asked.tableName);
            std::string data;
            char digits[8];
            for (const std::string& e : entries_) {
                // The length in front of an entry counts its own four digits: MAIN gives 4 + 4 and
                // goes out as 0008MAIN.
                std::snprintf(digits, sizeof digits, "%04zu", e.size() + 4);
                data += digits;
                data += e;
            }
            r.entryCount = static_cast<long>(entries_.size());
            r.entryData = data;
            r.tableKind = "S";
            r.more = "N";
        });
    }
    static AListBox& List(Dialog& d, int id) { return *dynamic_cast<AListBox*>(d.Item(id)); }
    // Lines whose text cannot be read are left out, so a short result can also mean that
    // GetLineText did not return 1.
    static std::vector<std::string> Texts(Dialog& d, int id) {
        std::vector<std::string> out;
        std::string text;
        for (int i = 0; i < List(d, id).LineCount(); ++i)
            if (List(d, id).GetLineText(text, i) == 1)
                out.push_back(text);
        return out;
    }

    std::vector<std::string> entries_{"HEAD", "MAIN", "BRAN", "WEST", "EAST"};
    std::vector<std::string> record_{"BRAN", "GONE"};
    std::vector<std::string> kinds_, lists_, replaced_;
    bool failGet_ = false, failReplace_ = false;
};

TEST_F(RecordSubLibraryTest, AFailedReadGivesCancelAndNoDialog) {
    failGet_ = true;
    ScopedModalScript script;
    script->AnswerMessageBox(cmd::Ok);
    EXPECT_EQ(RunRecordSubLibraryDlg(nullptr, "LIB01", 3, "V100"), 2);
    EXPECT_EQ(script->DialogsRun(), 0);
    // The list is not asked for either: the record is read first and its failure ends the call.
    EXPECT_TRUE(lists_.empty());
}

TEST_F(RecordSubLibraryTest, AddRemoveKeepAndSaveAllSlots) {
    ScopedModalScript script;
    // This body runs inside RunRecordSubLibraryDlg below, so it sees record_ as it is refilled
    // after this point.
    script->OnDialog([&](Dialog& d) {
        // The heading entry is not offered; a record code the list lacks is kept.
        EXPECT_EQ(Texts(d, RecordSubLibrary::kAvailable), (std::vector<std::string>{"MAIN", "BRAN", "WEST", "EAST"}));
        EXPECT_EQ(Texts(d, RecordSubLibrary::kChosen), (std::vector<std::string>{"BRAN", "GONE"}));
        EXPECT_TRUE(d.Item(RecordSubLibrary::kRemove)->IsEnabled());
        // Every selected line is taken; one already chosen is not added twice.
        for (int i : {0, 1, 3}) List(d, RecordSubLibrary::kAvailable).SetSel(i, true);
        d.SendCommand(RecordSubLibrary::kAdd, 0, d.Item(RecordSubLibrary::kAdd));
        EXPECT_EQ(Texts(d, RecordSubLibrary::kChosen),
                  (std::vector<std::string>{"BRAN", "GONE", "MAIN", "EAST"}));
        // Without clearing the selection first, Remove could take more than BRAN.
        List(d, RecordSubLibrary::kChosen).SetSel(-1, false);
        List(d, RecordSubLibrary::kChosen).SetSel(0, true);
        d.SendCommand(RecordSubLibrary::kRemove, 0, d.Item(RecordSubLibrary::kRemove));
        EXPECT_EQ(Texts(d, RecordSubLibrary::kChosen), (std::vector<std::string>{"GONE", "MAIN", "EAST"}));
        // A refused save keeps the dialog open.
        failReplace_ = true;
        d.SendCommand(cmd::Ok, 0, d.Item(cmd::Ok));
        // Pending messages are handled first, so a close that was only posted would show in
        // IsEnded.
        PumpWaitingMessages();
        EXPECT_FALSE(d.IsEnded());
        d.SendCommand(cmd::Ok, 0, d.Item(cmd::Ok));
    });
    script->AnswerMessageBox(cmd::Ok);
    // Slots behind the end of the list still hold old codes: the save blanks them too.
    record_.assign(150, "OLD");
    record_[0] = "BRAN";
    record_[1] = "GONE";
    // The blank slot ends the list: the 147 OLD codes behind it are not shown.
    record_[2] = "";
    int result = RunRecordSubLibraryDlg(nullptr, "LIB01", 3, "V100");
    EXPECT_EQ(lists_, (std::vector<std::string>{"SUB-LIBRARY"}));
    ASSERT_EQ(replaced_.size(), 500u);
    EXPECT_EQ(replaced_[0], "GONE");
    // GONE, MAIN and EAST fill slots 0 to 2; slots 3 to 149 were read as OLD and must come back
    // blank.
    EXPECT_EQ(replaced_[2], "EAST");
    for (std::size_t i = 3; i < replaced_.size(); ++i) EXPECT_EQ(replaced_[i], "") << i;
    // The second try reads the record again and saves.
    EXPECT_EQ(result, 1);
    EXPECT_EQ(kinds_.size(), 4u);  // GET, REPLACE (refused), GET, REPLACE
}

TEST_F(RecordSubLibraryTest, WithoutCodesRemoveIsOffUntilOneIsAdded) {
    record_.clear();
    ScopedModalScript script;
    script->OnDialog([&](Dialog& d) {
        EXPECT_FALSE(d.Item(RecordSubLibrary::kRemove)->IsEnabled());
        List(d, RecordSubLibrary::kAvailable).SetSel(2, true);
        d.SendCommand(RecordSubLibrary::kAdd, 0, d.Item(RecordSubLibrary::kAdd));
        EXPECT_TRUE(d.Item(RecordSubLibrary::kRemove)->IsEnabled());
        List(d, RecordSubLibrary::kChosen).SetSel(0, true);
        d.SendCommand(RecordSubLibrary::kRemove, 0, d.Item(RecordSubLibrary::kRemove));
        EXPECT_FALSE(d.Item(RecordSubLibrary::kRemove)->IsEnabled());
        d.SendCommand(cmd::Cancel, 0, d.Item(cmd::Cancel));
    });
    EXPECT_EQ(RunRecordSubLibraryDlg(nullptr, "LIB01", 5, "CLERK"), 2);
    // These arguments lead to the table ORDER-UNIT-GLOBAL and the record kind Z66, where the test
    // above got SUB-LIBRARY.
    EXPECT_EQ(lists_, (std::vector<std::string>{"ORDER-UNIT-GLOBAL"}));
    EXPECT_EQ(kinds_.front(), "Z66");
}

TEST_F(RecordSubLibraryTest, TheCodeSlotsHoldFiveHundredAtMost) {
    C0145Record record;
    record.codes[499] = "LAST";
    EXPECT_FALSE(record_codes::Write(record, std::vector<std::string>(501, "A")));
    // 501 codes are refused without touching the last slot, so its old code stays.
    EXPECT_EQ(record.codes[499], "LAST");
    ASSERT_TRUE(record_codes::Write(record, {"A", "B"}));
    EXPECT_EQ(record_codes::Read(record), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(record.codes[499], "");
    ASSERT_TRUE(record_codes::Write(record, std::vector<std::string>(500, "C")));
    // A full record has no blank slot to end the list, so Read must stop at slot 499.
    EXPECT_EQ(record_codes::Read(record).size(), 500u);
}

TEST_F(RecordSubLibraryTest, ArrowsSwapForRightToLeftAndImages) {
    // Left to right comes first because nothing in the loop switches the direction back.
    for (bool rtl : {false, true}) {
        if (rtl)
            RightToLeft();
        ScopedModalScript script;
        script->OnDialog([&](Dialog& d) {
            auto* add = dynamic_cast<VorlaBitmapButton*>(d.Item(RecordSubLibrary::kAdd));
            auto* remove = dynamic_cast<VorlaBitmapButton*>(d.Item(RecordSubLibrary::kRemove));
            ASSERT_NE(add, nullptr);
            ASSERT_NE(remove, nullptr);
            // The images change places while the two buttons keep their ids.
            EXPECT_EQ(add->BitmapId(), rtl ? RecordSubLibrary::kRemoveBitmap : RecordSubLibrary::kAddBitmap);
            EXPECT_EQ(remove->BitmapId(), rtl ? RecordSubLibrary::kAddBitmap : RecordSubLibrary::kRemoveBitmap);
            Shoot(d, rtl ? "RecordSubLibrary_rtl" : "RecordSubLibrary");
            d.SendCommand(cmd::Cancel, 0, d.Item(cmd::Cancel));
        });
        EXPECT_EQ(RunRecordSubLibraryDlg(nullptr, "LIB01", 2, "V100"), 2);
    }
}

}  // namespace
}  // namespace picklist_test
