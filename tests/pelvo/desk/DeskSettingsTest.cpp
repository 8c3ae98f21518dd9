// The desk settings' rules, case by case, and the circulation context's patron and
// item loads against the stand-in server.
#include "pelvo/desk/DeskSettings.h"

#include <gtest/gtest.h>

#include "core/ClientSettings.h"
#include "pelvo/desk/CirculationContext.h"
#include "pelvo/requests/ItemRecords.h"
#include "pelvo/requests/PatronRecords.h"
#include "platform/win/Application.h"
#include "platform/win/ScriptedRunner.h"
#include "requests/SessionServices.h"
#include "support/StandInServiceFixture.h"

namespace vorla::pelvo {
namespace {

class DeskSettingsTest : public test::StandInServiceFixture {
  protected:
    // The application object is made before the base class sets up the server, so both exist when
    // a test body starts.
    void SetUp() override {
        win::EnsureApplication();
        test::StandInServiceFixture::SetUp();
    }
    win::ScopedModalScript script;
};

// The pointer to member lets one table check different options: each row names the entry to write
// and the field it should set.
struct FlagCase {
    const char* section;
    const char* key;
    const char* value;
    bool DeskSettings::*field;
    bool expected;
};

// Two rules are mixed here. WantOnHoldMessage and both CirculationNote options need the whole
// value to be Y, in either case, so "Yes" and "YY" are off. ProcessStatus, AutoReturnLetter or
// ShowHoldList look at the first character, so "Yes" and "yup" are on. NorrelLoan is on when its
// value is empty.
TEST_F(DeskSettingsTest, YesNoOptionsTestTheFirstCharacterOrTheWholeValue) {
    const FlagCase cases[] = {
        {"Loan", "WantOnHoldMessage", "Yes", &DeskSettings::wantOnHoldMessage, false},
        {"Loan", "WantOnHoldMessage", "y", &DeskSettings::wantOnHoldMessage, true},
        {"Loan", "ProcessStatus", "Yes", &DeskSettings::loanProcessStatus, true},
        {"Loan", "ProcessStatus", "no", &DeskSettings::loanProcessStatus, false},
        {"Loan", "AutoReturnLetter", "yup", &DeskSettings::autoReturnLetter, true},
        {"Loan", "CirculationNote", "YY", &DeskSettings::loanCirculationNote, false},
        {"Loan", "UserVerification", "Y", &DeskSettings::userVerification, true},
        {"Loan", "OverrideAsDefault", "Y2", &DeskSettings::overrideAsDefault, true},
        {"Return", "CirculationNote", "Yes", &DeskSettings::returnCirculationNote, false},
        {"Return", "LoanNote", "y", &DeskSettings::returnLoanNote, true},
        {"Return", "PrintReceipt", "Yes", &DeskSettings::returnReceipt, true},
        {"Return", "ShowHoldList", "yes", &DeskSettings::showHoldList, true},
        {"Return", "NorrelLoan", "N", &DeskSettings::interlibraryLoanReturn, false},
        {"Return", "NorrelLoan", "", &DeskSettings::interlibraryLoanReturn, true},
    };
    for (const FlagCase& c : cases) {
        // The settings are read when the object is built, so the value has to be written first and
        // every row needs a new object.
        ASSERT_NE(WriteProgramGuiSysSetting(c.section, c.key, c.value), 0);
        DeskSettings settings;
        EXPECT_EQ(settings.*(c.field), c.expected) << c.section << " " << c.key << "=" << c.value;
    }
    // None of the rows wrote a lower boundary, so this is the value used when the entry is absent.
    DeskSettings defaults;
    EXPECT_EQ(defaults.lowerBoundary, "-1");
}

TEST_F(DeskSettingsTest, LogSizeAndOverrideDurationFallBack) {
    // Sizes from 1 to 5000 are taken as they are. Anything else gives 400: 6000 is not lowered to
    // 5000, and "12x" is not read as 12.
    const std::pair<const char*, int> sizes[] = {{"0", 400}, {"6000", 400}, {"5000", 5000}, {"1", 1},
                                                 {"-3", 400}, {"12x", 400}, {"", 400}};
    for (const auto& [value, capacity] : sizes) {
        ASSERT_NE(WriteProgramSetting("Return", "LogSize", value), 0);
        ASSERT_NE(WriteProgramSetting("Loan", "LogSize", value), 0);
        DeskSettings settings;
        EXPECT_EQ(settings.Returns().Capacity(), capacity) << value;
        EXPECT_EQ(settings.Loans().Capacity(), capacity) << value;
    }
    // The value is in minutes and the field in seconds: 1 gives 60 and 1440, a full day, gives
    // 86400. Outside 1 to 1440, or when it isn't a number, the result is 300 seconds.
    const std::pair<const char*, int> overrides[] = {{"1441", 300}, {"1440", 86400}, {"0", 300}, {"-5", 300},
                                                     {"1", 60},     {"abc", 300}};
    for (const auto& [value, seconds] : overrides) {
        ASSERT_NE(WriteProgramSetting("Return", "DateOverrideActive", value), 0);
        DeskSettings settings;
        EXPECT_EQ(settings.dateOverrideSeconds, seconds) << value;
    }
}

TEST_F(DeskSettingsTest, OptionsAreWrittenBackAsTheyAreRead) {
    {
        DeskSettings settings;
        settings.loanReceiptMode = 2;
        // This option is on for the single letter Y alone, so the save must write that form; "Yes"
        // would come back as false.
        settings.wantOnHoldMessage = true;
        settings.lateReturnMessageMode = 1;
        // An empty value counts as on for this option, so false survives if it is really written
        // and not left out.
        settings.interlibraryLoanReturn = false;
        settings.SaveLoanOptions();
        settings.SaveReturnOptions();
    }
    // A new object has to read the stored values; checking the first one would just show what was
    // assigned to it.
    DeskSettings again;
    EXPECT_EQ(again.loanReceiptMode, 2);
    EXPECT_TRUE(again.wantOnHoldMessage);
    EXPECT_EQ(again.lateReturnMessageMode, 1);
    EXPECT_FALSE(again.interlibraryLoanReturn);
}

// The kind is 0 both for the letter S and for a disabled slot, so a row needs the enabled flag as
// well to tell the two apart.
struct SoundCase {
    const char* value;
    bool enabled;
    int kind;
    const char* name;
};

TEST_F(DeskSettingsTest, ErrorActionValues) {
    // A value is a Y or N, a kind letter and a name, with commas between. S gives kind 0, R gives
    // 1 and F gives 2. The letters y and s work in lower case too. N, an unknown kind such as X,
    // or a missing name leaves the slot disabled with an empty name.
    const SoundCase cases[] = {
        {"Y,S,EXCLAMATION", true, 0, "EXCLAMATION"},
        {"y,s,HAND", true, 0, "HAND"},
        {"Y,S,HAND", true, 0, "HAND"},
        {"Y,R,SystemStart", true, 1, "SystemStart"},
        {"Y,F,ding.wav", true, 2, "ding.wav"},
        {"N", false, 0, ""},
        {"n,S,HAND", false, 0, ""},
        {"Y,X,BEEP", false, 0, ""},
        {"Y,S", false, 0, ""},
        {"Y,S,", false, 0, ""},
        {"", false, 0, ""},
        {"Y,F,../secret.wav", false, 0, ""},
        {"Y,F,sub/ding.wav", false, 0, ""},
    };
    for (const SoundCase& c : cases) {
        // The slot is new for every row, so nothing from the row before can make a disabled result
        // look right or wrong.
        SoundSlot slot;
        DeskSettings::ParseSoundSetting(c.value, slot);
        EXPECT_EQ(slot.enabled, c.enabled) << c.value;
        EXPECT_EQ(slot.kind, c.kind) << c.value;
        EXPECT_EQ(slot.soundName, c.name) << c.value;
    }
    SoundSlot file;
    DeskSettings::ParseSoundSetting("Y,F,ding.wav", file);
    // For kind F the path is built from the sound folder and the name. A name with a folder part,
    // such as "sub/ding.wav" in the table above, is refused, so it cannot lead elsewhere.
    EXPECT_NE(file.soundPath.find("sound"), std::string::npos);
    EXPECT_EQ(file.soundPath.substr(file.soundPath.size() - 8), "ding.wav");
    // Parts that do not fit a slot leave it disabled rather than cut.
    SoundSlot longName;
    DeskSettings::ParseSoundSetting("Y,S," + std::string(51, 'A'), longName);
    EXPECT_FALSE(longName.enabled);
    SoundSlot longValue;
    // Here the name itself is short, but the trailing blanks bring the value to 209 characters,
    // and the slot stays disabled.
    DeskSettings::ParseSoundSetting("Y,S,HAND," + std::string(200, ' '), longValue);
    EXPECT_FALSE(longValue.enabled);
}

TEST_F(DeskSettingsTest, EventSoundsAreReadOncePerEventAndRecorded) {
    ASSERT_NE(WriteProgramSetting("ErrorAction", "LoanOk", "Y,S,OK"), 0);
    std::vector<std::string> played;
    // The player is shared by all DeskSettings objects and this one refers to the local vector. It
    // must be taken out again before the test ends, or a later sound would write to a vector that
    // is gone.
    DeskSettings::SetSoundPlayer([&](const SoundSlot& slot) {
        played.push_back(slot.eventName + ":" + slot.soundName);
        return 1;
    });
    DeskSettings settings;
    EXPECT_EQ(settings.PlayEventSound("LoanOk"), 1);
    // An event without a setting plays nothing and returns 0, yet it takes up a slot. That is why
    // the count below is 2 and not 1.
    EXPECT_EQ(settings.PlayEventSound("Unknown"), 0);
    // Changing the file after the first use changes nothing in this run.
    ASSERT_NE(WriteProgramSetting("ErrorAction", "LoanOk", "N"), 0);
    EXPECT_EQ(settings.PlayEventSound("LoanOk"), 1);
    EXPECT_EQ(settings.SoundSlotCount(), 2);
    // With two slots in use, 120 further events ask for more than the table holds. The count stops
    // at its limit and the surplus events do no harm.
    for (int i = 0; i < 120; ++i) settings.PlayEventSound("E" + std::to_string(i));
    EXPECT_EQ(settings.SoundSlotCount(), DeskSettings::kSoundSlots);
    // LoanOk was played twice, the second time with its old sound although the file already said
    // N. None of the other events reached the player.
    EXPECT_EQ(played, (std::vector<std::string>{"LoanOk:OK", "LoanOk:OK"}));
    DeskSettings::SetSoundPlayer(nullptr);
}

TEST_F(DeskSettingsTest, LogsReloadAndSaveInTheLibraryFolder) {
    CirculationContext context;
    // The settings find the library through this global pointer to a local object, so it is set
    // back to null before the test returns.
    SetCirculationContext(&context);
    DeskSettings settings;
    settings.Returns().Append("kept");
    // Without a working library the return log is only cleared; the loan log loads.
    EXPECT_EQ(settings.ReloadReturnLog(), 0);
    EXPECT_EQ(settings.Returns().Count(), 0);
    EXPECT_EQ(settings.ReloadLoanLog(), -1);
    context.libraryCode = "LIB01";
    settings.Returns().Append("a return");
    EXPECT_EQ(settings.SaveReturnLog(), 0);
    EXPECT_NE(DeskSettings::LogFilePath("return.log").find("LIB01"), std::string::npos);
    EXPECT_EQ(settings.ReloadReturnLog(), 0);
    // The record was in memory and in the file when the log was reloaded. A count of 1 shows that
    // loading replaces the records and does not add to them.
    EXPECT_EQ(settings.Returns().Count(), 1);
    // The library code becomes part of the path, so one that would climb out of the folder gives
    // an empty path instead.
    context.libraryCode = "../x";
    EXPECT_EQ(DeskSettings::LogFilePath("return.log"), "");
    SetCirculationContext(nullptr);
}

// --- The circulation context ---------------------------------------------------------------

class ContextTest : public DeskSettingsTest {
  protected:
    void ItemReply(const std::string& sub, const std::string& barcode, long document, const char* library) {
        // The values are captured by copy because the function fills the record when a request
        // comes in, after this method has returned.
        Reply<C0461Record>(sub, [=](C0461Record& r) {
            r.barcode = barcode;
            r.documentNumber = document;
            r.itemSequence = 10;
            r.shortLoanNumber = 12345;
            r.loanStatus = "A";
            r.itemText1 = "Text A";
            r.displayText = "A book";
            r.libraries[0] = library;
            // The second library is fixed, so a test would notice if the context took the wrong
            // entry.
            r.libraries[1] = "OTHER";
        });
    }
    // The answer to C0151 decides whether a barcode that isn't found is tried again as a call
    // number: Y in the fallback test, N in the others.
    void CallNumbers(const char* value) {
        Reply<requests::C0151Record>("", [=](requests::C0151Record& r) { r.value = value; });
    }
};

TEST_F(ContextTest, AnItemTakesTheFirstLibraryOfTheReply) {
    CirculationContext context;
    CallNumbers("N");
    ItemReply("BY-BARCODE", "BC-1", 77, "ADM50");
    EXPECT_EQ(context.LoadItemByBarcode(nullptr, "LIB01", "BC-1", false), 0);
    // The lookup was made for LIB01, but the item belongs to the first library in the reply, and
    // that one is kept.
    EXPECT_EQ(context.itemLibrary, "ADM50");
    EXPECT_EQ(context.documentNumber, 77);
    EXPECT_EQ(context.itemReplyNumber, 12345);
    EXPECT_TRUE(context.itemFlag);
    EXPECT_EQ(context.itemFlagChar, 'A');
    EXPECT_EQ(context.itemDescription, "A book");
    EXPECT_TRUE(context.HasCurrentItem());
}

TEST_F(ContextTest, ALongBarcodeIsLookedUpByItsFirst30AndFallsBackToTheCallNumber) {
    CirculationContext context;
    // At 35 characters the value is longer than the 30 sent as a barcode. The call number request
    // gets all 35, and so does the field that keeps what was typed.
    const std::string typed(35, '7');
    CallNumbers("Y");
    Status("C0461", "BY-BARCODE", 4, "not found");
    ItemReply("BY-CALLNO", "CALLBC", 88, "ADM50");
    EXPECT_EQ(context.LoadItemByBarcode(nullptr, "LIB01", typed, false), 0);
    const auto requests = server.Requests();
    std::vector<std::string> barcodes, callNumbers;
    for (std::size_t i = 0; i < requests.size(); ++i) {
        // The C0151 request is in the same list and holds a different record, so it is skipped
        // before decoding. The index still counts it, because Sent uses the position in the full
        // list.
        if (requests[i].serviceCode != "C0461")
            continue;
        auto sent = Sent<C0461Record>(i);
        if (requests[i].subFunction == "BY-BARCODE")
            barcodes.push_back(sent->barcode);
        else
            callNumbers.push_back(sent->callNumber);
    }
    EXPECT_EQ(barcodes, (std::vector<std::string>{std::string(30, '7')}));
    EXPECT_EQ(callNumbers, (std::vector<std::string>{typed}));
    EXPECT_EQ(context.typedBarcode, typed);
    // Found by call number, the item keeps the library that was asked for, although the reply
    // names ADM50 first. A barcode lookup does the opposite.
    EXPECT_EQ(context.itemLibrary, "LIB01");
    EXPECT_EQ(context.documentNumber, 88);
}

TEST_F(ContextTest, FailedLoadsKeepThePreviousPatronAndItem) {
    CirculationContext context;
    Reply<C0463Record>("", [](C0463Record& r) {
        r.patronId = "P000000001";
        r.patronName = "Ada Reader";
        r.displayText = "Ada Reader (P1)";
    });
    EXPECT_EQ(context.LoadPatron(nullptr, "LIB01", "p 1", false), 0);
    // The text as typed and the patron id from the reply are kept apart: "p 1" here and
    // "P000000001" in patronId.
    EXPECT_EQ(context.typedPatronId, "p 1");
    EXPECT_EQ(context.patronName, "Ada Reader");
    CallNumbers("N");
    ItemReply("BY-BARCODE", "BC-1", 77, "ADM50");
    ASSERT_EQ(context.LoadItemByBarcode(nullptr, "LIB01", "BC-1", false), 0);

    Status("C0463", "", 4, "no such patron");
    Status("C0461", "BY-BARCODE", 4, "no such item");
    // One answer is scripted for each of the two failing loads, as both report their error in a
    // message box.
    script->AnswerMessageBox(win::cmd::Ok).AnswerMessageBox(win::cmd::Ok);
    context.illReturnMark = "Y";
    EXPECT_NE(context.LoadPatron(nullptr, "LIB01", "nobody", false), 0);
    EXPECT_NE(context.LoadItemByBarcode(nullptr, "LIB01", "nothing", false), 0);
    EXPECT_EQ(context.patronId, "P000000001");
    EXPECT_EQ(context.typedPatronId, "p 1");
    EXPECT_EQ(context.documentNumber, 77);
    EXPECT_EQ(context.typedBarcode, "BC-1");
    // This mark is the exception to keeping the old state: it is cleared even though the loads
    // failed, so it can't carry over to the next item.
    EXPECT_EQ(context.illReturnMark, "");
    context.ClearPatron();
    context.ClearItem();
    EXPECT_FALSE(context.HasCurrentPatron());
    EXPECT_FALSE(context.HasCurrentItem());
}

TEST_F(ContextTest, ListSettingsAreWrittenBackWhenTheContextGoes) {
    // The stored number is not the value in memory: 2 in the file reads as 1, and after the
    // context has gone the file holds 0.
    ASSERT_NE(WriteProgramGuiSysSetting("ItemList", "FilterType", "2"), 0);
    {
        // The destructor writes the settings, so the checks on the file have to come after this
        // block closes.
        CirculationContext context;
        EXPECT_EQ(context.itemFilterType, 1);
        EXPECT_EQ(context.itemSortType, "ITEM");
        context.loanSortType = "DUE";
        context.holdFilterNonActive = true;
    }
    std::string value;
    ReadProgramGuiSysSetting("ItemList", "FilterType", "", value, 8, 1, 0);
    EXPECT_EQ(value, "0");
    ReadProgramGuiSysSetting("ItemList", "LoanSortType", "", value, 20, 1, 0);
    EXPECT_EQ(value, "DUE");
    ReadProgramGuiSysSetting("HoldList", "FilterNonActive", "", value, 8, 1, 0);
    EXPECT_EQ(value, "1");
    CirculationContext again;
    EXPECT_TRUE(again.holdFilterNonActive);
    // A course is set if its code isn't empty, and a null text is accepted. An empty code clears
    // the course and returns 0, even with a number given.
    EXPECT_EQ(again.SetCourse("CRS", 5, "a", nullptr, "c"), 1);
    EXPECT_TRUE(again.HasCourse());
    EXPECT_EQ(again.SetCourse("", 5, nullptr, nullptr, nullptr), 0);
    EXPECT_FALSE(again.HasCourse());
}

}  // namespace
}  // namespace vorla::pelvo
