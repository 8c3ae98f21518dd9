// The eight new-request dialogs as one table: what they open with (need-by date,
// media, language, level, days), copy mode, the patron look-up, the record they send
// (formats, month and day, flags, upper case), the confirmations, field errors and
// their positions, and the layouts in both reading directions.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "NorrelFrameFixture.h"
#include "core/WallClock.h"
#include "forms/ADateEdit.h"
#include "forms/AExpand_Combo.h"
#include "norrel/desk/NewRequestDialogs.h"
#include "platform/win/Controls.h"
#include "platform/win/Styles.h"
#include "platform/win/TestInput.h"
#include "requests/PatronLookupServices.h"
#include "requests/PatronRecordServices.h"

namespace {

using namespace vorla::norrel;
namespace win = vorla::win;
using vorla::test::ReturnFields;
using vorla::test::ScriptedReply;

// Runs each new-request dialog against a scripted server and script, then checks the controls it
// shows and the C0872 records it sends. Run hands a callback to the script, opens the dialog and
// returns its result; the callback acts while the dialog is open and must end it with Ok or
// Cancel. QueueCreated prepares the server's answers beforehand, and Sent872 decodes what was sent
// afterwards. The wall clock is fixed before the frame starts, so dates counted from today are
// constants. The C0872Request singleton is shared by the dialogs, copy mode and Push, so tests
// that depend on its contents fill it first.
class NewRequestDialogsTest : public NorrelFrameFixture {
  protected:
    void SetUp() override {
        NorrelFrameFixture::SetUp();
        // Today is 15 March 2027 for the whole test. The clock is set before StartFrame so that
        // nothing the frame does at start-up sees the real date.
        clock_ = std::make_unique<vorla::ScopedWallClock>(vorla::ScopedWallClock::LocalTime(20270315, 43200));
        ASSERT_TRUE(StartFrame());
    }
    void TearDown() override {
        // Released in the reverse order of SetUp: the real clock is back before the base fixture
        // takes its own parts down.
        clock_.reset();
        NorrelFrameFixture::TearDown();
    }
    // Runs a dialog: `action` sees it open and ends it.
    int Run(int kind, const std::function<void(NewRequestDlg&)>& action, long& number, int mode = 1) {
        // The cast is to a reference, so a dialog of another class throws std::bad_cast instead of
        // handing the action a null pointer. The action is registered before the dialog runs,
        // because RunNewRequestDialog returns only when the dialog has ended.
        script_->OnDialog([&](win::Dialog& d) { action(dynamic_cast<NewRequestDlg&>(d)); });
        // Only kBorBibReqSerial is opened with a record id; the other kinds get an empty one, the
        // bibliographic ones included. The tests see 1 returned for a created request and 2 for a
        // cancelled dialog, and number is written only when a request was created.
        return RunNewRequestDialog(frame_.get(), kind, number, mode, kind == kBorBibReqSerial ? "BIB01" : "", "BK");
    }
    // For tests that don't look at the new request's number.
    int Run(int kind, const std::function<void(NewRequestDlg&)>& action) {
        long number = 0;
        return Run(kind, action, number);
    }
    // Sends the command straight to the dialog and returns when it has been handled, so the next
    // statement can already read the focus or the status line. No click is involved, so the focus
    // is not moved to the button first.
    static void Press(win::Dialog& d, int id) { d.Send(win::msg::Command, static_cast<win::WParam>(id), 0); }
    // The date as yyyymmdd, 0 when the field is empty.
    static long Date(NewRequestDlg& d) { return dynamic_cast<ADateEdit&>(*d.Child(6510)).GetDateNumber(); }
    static int Selected(NewRequestDlg& d, int id) { return dynamic_cast<win::ComboBox&>(*d.Child(id)).GetCurSel(); }
    void QueueCreated(const std::string& sub, const std::string& flag, long number) {
        C0872Record r;
        r.Clear();
        r.confirmation = flag;
        r.requestNumber = number;
        // Pack writes the members into the image, so it has to come after the assignments and
        // before Image is read.
        r.Pack();
        server_->QueueReply("C0872", sub, ScriptedReply::FromRecord(r.Image()));
    }
    // Every C0872 request since the test began, oldest first. The list is never reset, so a test
    // that loops over cases notes the size beforehand and indexes from there.
    std::vector<std::unique_ptr<C0872Record>> Sent872() const {
        std::vector<std::unique_ptr<C0872Record>> out;
        for (const auto& request : server_->Requests())
            if (request.serviceCode == "C0872") {
                auto r = std::make_unique<C0872Record>();
                r->SetImage(request.request);
                // The reverse of QueueCreated: the bytes go in first, then Unpack fills the
                // members the tests compare.
                r->Unpack();
                out.push_back(std::move(r));
            }
        return out;
    }
    std::unique_ptr<vorla::ScopedWallClock> clock_;
};

TEST_F(NewRequestDialogsTest, TheNeedByDateComesFromTheSettingOnlyForBorrowing) {
    struct Case {
        const char* line;  // the [GetDefaultValue] line, or none
        int kind;
        long date;
    };
    // The setting is a number of days added to today. 20 crosses the month's end: 15 March plus 20
    // days is 4 April. A negative number goes back, so -3 gives 12 March, and text that is no
    // number counts as 0, which is today. Without the line, or with 99999, the field stays empty,
    // and the lending kinds leave it empty whatever the setting says.
    for (const Case& c : {Case{nullptr, kBorBlankReqSer, 0}, Case{"NeedByDate=0", kBorBlankReqSer, 20270315},
                          Case{"NeedByDate=abc", kBorBlankReqNonSer, 20270315},
                          Case{"NeedByDate=-3", kBorBlankReqSer, 20270312},
                          Case{"NeedByDate=20", kBorBibReqSerial, 20270404},
                          Case{"NeedByDate=99999", kBorBlankReqSer, 0},
                          Case{"NeedByDate=0", kLendBlankReqSer, 0}, Case{"NeedByDate=5", kLendBibReqNonSerial, 0}}) {
        SCOPED_TRACE(c.line != nullptr ? c.line : "absent");
        // Rewritten with the frame already running, so the setting must be read as each dialog
        // opens; a value kept from start-up would fail the later cases.
        WriteProgram("norrel.ini", std::string("[GetDefaultValue]\n") + (c.line != nullptr ? c.line : "") + "\n");
        // 0 is an expected result here, so -1 marks a dialog whose action never ran.
        long date = -1;
        EXPECT_EQ(Run(c.kind,
                      [&](NewRequestDlg& d) {
                          date = Date(d);
                          Press(d, win::cmd::Cancel);
                      }),
                  2);
        EXPECT_EQ(date, c.date) << NewRequestSpecOf(c.kind).name;
    }
    EXPECT_EQ(CountSent("C0872"), 0);
}

TEST_F(NewRequestDialogsTest, OnlyACapitalYPreselectsTheMedia) {
    // The comparison is exact: lower case and longer words beginning with Y leave the first entry
    // selected.
    for (auto [value, index] : {std::pair{"y", 0}, std::pair{"YES", 0}, std::pair{"Y", 1}, std::pair{"", 0}}) {
        WriteProgram("norrel.ini", std::string("[GetDefaultValue]\nRequestedMedia=") + value + "\n");
        int media = -1, level = -1, day = -1, days = 0;
        Run(kBorBlankReqSer, [&](NewRequestDlg& d) {
            media = Selected(d, 6511);
            level = Selected(d, 6506);
            day = Selected(d, 6508);
            days = dynamic_cast<win::ComboBox&>(*d.Child(6508)).GetCount();
            Press(d, win::cmd::Cancel);
        });
        EXPECT_EQ(media, index) << value;
        EXPECT_EQ(level, 1) << value;
        EXPECT_EQ(day, 0);
        // An empty entry and the days 1 to 31, so an entry's index is the day itself and index 0
        // means no day.
        EXPECT_EQ(days, 32);
    }
}

TEST_F(NewRequestDialogsTest, EveryDialogHasItsRowsOfTheTableAndNoOthers) {
    for (int kind = 0; kind < kNewRequestKinds; ++kind) {
        SCOPED_TRACE(NewRequestSpecOf(kind).name);
        Run(kind, [&](NewRequestDlg& d) {
            for (const NewRequestControl& c : NewRequestControls()) {
                // 0 means the dialog lacks the control. The test is against 0 and not for a
                // positive number, because a control can be present with position -1, as 6440 is
                // in kLendBlankReqSer.
                const bool present = NewRequestPosition(kind, c.id) != 0;
                if (present) {
                    EXPECT_NE(d.Child(c.id), nullptr) << c.id;
                    // A label of 0 marks a control that has none.
                    if (c.label != 0) {
                        EXPECT_NE(d.Child(c.label), nullptr) << c.label;
                    }
                }
            }
            EXPECT_EQ(d.Child(NewRequestDlg::kBrowser) != nullptr, NewRequestSpecOf(kind).bibliographic);
            EXPECT_NE(d.Child(6520), nullptr);
            Press(d, win::cmd::Cancel);
        });
    }
    // Positions as each dialog numbers its fields.
    struct Case {
        int kind, id, position;
    };
    // The same control has a different number in different dialogs: 6507 is ninth in the blank
    // serial borrowing dialog and tenth in the lending one. Inserting a row therefore shifts the
    // numbers after it only in the dialogs that show that row.
    for (const Case& c : {Case{kBorBlankReqSer, 6507, 9}, Case{kLendBlankReqSer, 6507, 10},
                          Case{kBorBibReqSerial, 6226, 3}, Case{kBorBlankReqNonSer, 6740, 18},
                          Case{kBorBibReqNonSerial, 6513, 22}, Case{kBorBlankReqSer, 6513, 30},
                          Case{kLendBibReqNonSerial, 6486, 7}, Case{kLendBlankReqSer, 6440, -1},
                          Case{kLendBibReqSerial, 6052, 0}, Case{kBorBibReqSerial, 6224, 0}})
        EXPECT_EQ(NewRequestPosition(c.kind, c.id), c.position) << c.kind << " " << c.id;
}

TEST_F(NewRequestDialogsTest, AFieldErrorFocusesItsControlAndKeepsTheDialog) {
    struct Case {
        int kind;
        int error;
        int focused;  // 0: the focus stays
    };
    // The server's error number selects the control to focus. 9999 belongs to no control, so the
    // message is shown and the focus stays where it was.
    for (const Case& c : {Case{kBorBlankReqNonSer, 5, 6456}, Case{kLendBlankReqSer, 1, 6544},
                          Case{kBorBlankReqSer, 9999, 0}}) {
        ReturnFields fields;
        fields.status = 20;
        fields.errorNumber = c.error;
        fields.errorText = "Check this field";
        server_->QueueReply("C0872", "NEW-BLANK", ScriptedReply::WithReturn(fields));
        int focused = -1;
        std::string status;
        Run(c.kind, [&](NewRequestDlg& d) {
            // A known starting point that none of the cases expects as its target, so a moved
            // focus can be told from one that stayed.
            d.Child(6510)->SetFocus();
            Press(d, win::cmd::Ok);
            win::Window* f = win::Window::Focus();
            // 0 stands for the focus not having moved and -1 for no focused window at all, which
            // no case accepts.
            focused = f == d.Child(6510) ? 0 : (f != nullptr ? f->Id() : -1);
            status = d.Child(NewRequestDlg::kStatusLine)->Text();
            // Ok has left the dialog open after the error, so Cancel must end it.
            Press(d, win::cmd::Cancel);
        });
        EXPECT_EQ(focused, c.focused) << c.error;
        EXPECT_EQ(status, "Check this field");
    }
}

// The first send carries N, and each reply's flag decides what follows. C asks a question, and Yes
// sends P. A first Y is sent back without a question, while a second one asks, and Yes sends T.
// Other flags are sent back as they came. There are at most three sends: after the third, a reply
// of N or Z counts as created, but C does not. Traced for "Y, Y, then T": N is sent, Y comes back;
// Y is sent, Y comes back; Yes is answered, T is sent, and N ends it.
TEST_F(NewRequestDialogsTest, ABorrowingRequestIsCreatedOnlyWhenItsConfirmationsEnd) {
    struct Case {
        const char* name;
        std::vector<std::string> flags;  // the replies' flags in turn
        std::vector<int> answers;        // the questions' answers in turn
        std::vector<std::string> sent;   // the flags the sends carried
        bool created;
    };
    const Case cases[] = {
        {"N", {"N"}, {}, {"N"}, true},
        {"C then P", {"C", "P"}, {win::cmd::Yes}, {"N", "P"}, true},
        {"Y, Y, then T", {"Y", "Y", "N"}, {win::cmd::Yes}, {"N", "Y", "T"}, true},
        {"C declined", {"C"}, {win::cmd::No}, {"N"}, false},
        {"Y then SelfOwnerShip declined", {"Y", "Y"}, {win::cmd::No}, {"N", "Y"}, false},
        {"unknown flags are sent again without a question", {"Z", "Z", "Z"}, {}, {"N", "Z", "Z"}, true},
        {"Y, another flag, then sent as it came", {"Y", "Z", "N"}, {}, {"N", "Y", "Z"}, true},
        {"a last reply still asking", {"C", "Y", "C"}, {win::cmd::Yes, win::cmd::Yes}, {"N", "P", "T"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t before = Sent872().size();
        // Each reply has its own number, 1200, 1201 and so on, so the number returned shows which
        // reply ended the exchange.
        for (std::size_t i = 0; i < c.flags.size(); ++i) QueueCreated("NEW-BLANK", c.flags[i], 1200 + long(i));
        for (int answer : c.answers) script_->AnswerMessageBox(answer);
        const int boxes = static_cast<int>(script_->MessageBoxes().size());
        long number = 0;
        const int result = Run(
            kBorBlankReqNonSer,
            [&](NewRequestDlg& d) {
                d.Child(6436)->SetText("Rare Letters");
                Press(d, win::cmd::Ok);
                // A created request closes the dialog by itself. Otherwise it is still open after
                // Ok, and Cancel gives the result 2.
                if (!c.created)
                    Press(d, win::cmd::Cancel);
            },
            number);
        EXPECT_EQ(result, c.created ? 1 : 2);
        // The number comes from the last reply, not the first: with the flags C and P it is 1201.
        // When nothing is created the caller's 0 is left alone.
        EXPECT_EQ(number, c.created ? 1200 + long(c.flags.size()) - 1 : 0);
        const auto sent = Sent872();
        ASSERT_EQ(sent.size() - before, c.sent.size());
        for (std::size_t i = 0; i < c.sent.size(); ++i) {
            EXPECT_EQ(sent[before + i]->confirmation, c.sent[i]) << i;
            EXPECT_EQ(sent[before + i]->header.subFunction, "NEW-BLANK");
            EXPECT_EQ(sent[before + i]->kind, "BOR");
        }
        // Declined or not created: one more box says so unless a question was declined.
        const int shown = static_cast<int>(script_->MessageBoxes().size()) - boxes;
        // Each answer accounts for one question box. A request that failed without a declined
        // question adds a box of its own, so "a last reply still asking" shows three: two
        // questions and the failure.
        EXPECT_EQ(shown, static_cast<int>(c.answers.size()) + (c.created ? 0 : (c.name == std::string("C declined") ||
                                                                                   c.name == std::string("Y then SelfOwnerShip declined")
                                                                               ? 0
                                                                               : 1)));
        while (server_->QueuedReplies("C0872", "NEW-BLANK") > 0) QueueCreated("unused", "N", 0);
        server_->ClearReplies();
        SetUpProgram();
    }
}

// The flag N alone is not enough: a reply with number 0 counts as a failure, shows one box and
// leaves the dialog open, which is why Cancel then decides the result.
TEST_F(NewRequestDialogsTest, ARequestNamedZeroIsNotCreated) {
    QueueCreated("NEW-BLANK", "N", 0);
    const int boxes = static_cast<int>(script_->MessageBoxes().size());
    EXPECT_EQ(Run(kBorBlankReqSer, [](NewRequestDlg& d) {
                  Press(d, win::cmd::Ok);
                  Press(d, win::cmd::Cancel);
              }),
              2);
    EXPECT_EQ(static_cast<int>(script_->MessageBoxes().size()), boxes + 1);
}

TEST_F(NewRequestDialogsTest, TheRecordCarriesTheFieldsTheFormatAndEmptyMonthAndDayAsZero) {
    QueueCreated("NEW-BLANK", "N", 1300);
    Run(kBorBlankReqSer, [](NewRequestDlg& d) {
        d.Child(6224)->SetText("Journal of Maps");
        // Twenty characters, more than the edit accepts, to show that the limit of the control
        // applies before that of the record.
        d.Child(6225)->SetText("12345678901234567890");
        d.Child(6230)->SetText("Coasts");
        dynamic_cast<win::Button&>(*d.Child(6518)).SetCheck(1);
        Press(d, win::cmd::Ok);
    });
    auto sent = SentLast<C0872Record>("C0872");
    EXPECT_EQ(sent->title, "Journal of Maps");
    EXPECT_EQ(sent->volume, "123456789012345");  // the edit's 15, not the field's 50
    EXPECT_EQ(sent->articleTitle, "Coasts");
    // Run passes "BK" to this serial dialog as well, yet SE goes out: the format follows the
    // dialog's kind.
    EXPECT_EQ(sent->formatCode, "SE");
    EXPECT_EQ(sent->month, 0);
    EXPECT_EQ(sent->day, 0);
    EXPECT_EQ(sent->copyright, "Y");
    // A box left unchecked is sent as N, not as an empty field.
    EXPECT_EQ(sent->payFee, "N");
    EXPECT_EQ(sent->unit, "ILL-UNIT");
    EXPECT_EQ(sent->levelOfService, "A");  // the field is one wide
    // Month and day chosen go out as numbers.
    QueueCreated("NEW-BLANK", "N", 1301);
    Run(kBorBlankReqSer, [](NewRequestDlg& d) {
        dynamic_cast<AExpand_Combo&>(*d.Child(6507)).SelectCode("02");
        // Index 9 is day 9, because the list starts with the empty entry.
        dynamic_cast<win::ComboBox&>(*d.Child(6508)).SetCurSel(9);
        Press(d, win::cmd::Ok);
    });
    sent = SentLast<C0872Record>("C0872");
    EXPECT_EQ(sent->month, 2);
    EXPECT_EQ(sent->day, 9);
}

TEST_F(NewRequestDialogsTest, ThePatronIsLookedUpWithoutBlanks) {
    // Naming a patron takes two requests: C0106 turns what was typed into the patron's id, which
    // replaces the text in the field, and C0121 supplies the full name.
    Reply<vorla::requests::C0106Record>("", [](vorla::requests::C0106Record& r) { r.patronId = "P0000001"; });
    Reply<vorla::requests::C0121Record>("", [](vorla::requests::C0121Record& r) { r.fullName = "Ada Reader"; });
    std::string id, name;
    Run(kBorBlankReqNonSer, [&](NewRequestDlg& d) {
        d.Child(6544)->SetText(" p 1 ");
        d.LookUpPatron();
        id = d.Child(6544)->Text();
        name = d.Child(6316)->Text();
        Press(d, win::cmd::Cancel);
    });
    EXPECT_EQ(id, "P0000001");
    EXPECT_EQ(name, "Ada Reader");
    auto asked = SentLast<vorla::requests::C0106Record>("C0106");
    // Blanks inside the id go as well as those around it: " p 1 " is asked as "p1". Text put in by
    // SetText keeps its case, whereas the typed "p 2" below arrives as "P2".
    EXPECT_EQ(asked->identifier, "p1");
    EXPECT_EQ(asked->header.subFunction, "ID_ONLY");
    // Enter in the id looks the patron up; it sends no request.
    const int sent = CountSent("C0872");
    Run(kBorBibReqSerial, [&](NewRequestDlg& d) {
        d.Child(6544)->SetFocus();
        win::testing::TypeText("p 2");
        win::testing::PressKey(win::vk::Return);
        win::PumpWaitingMessages();  // the edit posts its Enter
        name = d.Child(6316)->Text();
        Press(d, win::cmd::Cancel);
    });
    EXPECT_EQ(name, "Ada Reader");
    EXPECT_EQ(SentLast<vorla::requests::C0106Record>("C0106")->identifier, "P2");
    EXPECT_EQ(SentLast<vorla::requests::C0106Record>("C0106")->header.subFunction, "ID");
    EXPECT_EQ(CountSent("C0872"), sent);
    // A failed look-up keeps the typed id, which is sent cut to twelve.
    Status("C0106", "", 14);
    QueueCreated("NEW-BLANK", "N", 1400);
    Run(kBorBlankReqNonSer, [&](NewRequestDlg& d) {
        d.Child(6544)->SetText("ABCDEFGHIJKLMNOP");
        // With C0106 refused, Ok still sends the request; a patron who could not be named does not
        // hold it back.
        Press(d, win::cmd::Ok);
        name = d.Child(6316)->Text();
    });
    EXPECT_EQ(SentLast<C0872Record>("C0872")->patronId, "ABCDEFGHIJKL");
}

// Tab out of the patron id names the patron as Enter does, once for one id; leaving it
// for the patron list or Cancel asks nothing.
TEST_F(NewRequestDialogsTest, TabOutOfThePatronIdNamesThePatron) {
    Reply<vorla::requests::C0106Record>("", [](vorla::requests::C0106Record& r) { r.patronId = "P0000001"; });
    Reply<vorla::requests::C0121Record>("", [](vorla::requests::C0121Record& r) { r.fullName = "Ada Reader"; });
    struct Case {
        int kind;
        int leaveTo;  // 0: Tab
        int asked;    // look-ups made
        const char* name;
    };
    const Case cases[] = {
        {kBorBlankReqNonSer, 0, 1, "Ada Reader"},
        {kBorBibReqSerial, 0, 1, "Ada Reader"},
        {kBorBlankReqNonSer, NewRequestDlg::kPatronList, 0, ""},
        {kBorBlankReqNonSer, win::cmd::Cancel, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.kind << " " << c.leaveTo);
        // Counts run through the whole test, so each case compares against its own start.
        const int before = CountSent("C0106");
        std::string name;
        Run(c.kind, [&](NewRequestDlg& d) {
            d.Child(6544)->SetFocus();
            win::testing::TypeText("p1");
            if (c.leaveTo == 0)
                win::testing::PressKey(win::vk::Tab);
            else
                d.Child(c.leaveTo)->SetFocus();
            // The name is read only after the posted messages have run, since leaving the field
            // may leave the look-up waiting in the queue.
            win::PumpWaitingMessages();
            name = d.Child(6316)->Text();
            // Back into the field and out again: the same patron is not asked twice.
            if (c.leaveTo == 0) {
                // The field now holds the id from the reply, P0000001, and no longer the typed
                // one. Leaving it again must not count as a change, or asked would be 2.
                d.Child(6544)->SetFocus();
                win::testing::PressKey(win::vk::Tab);
                win::PumpWaitingMessages();
            }
            Press(d, win::cmd::Cancel);
        });
        // Moving the focus to the patron list or to Cancel makes no look-up, even though the id
        // has been typed and the field has lost the focus.
        EXPECT_EQ(CountSent("C0106") - before, c.asked);
        EXPECT_EQ(name, c.name);
    }
}

TEST_F(NewRequestDialogsTest, CopyModeKeepsTheRequestButNotThePatronOrThePart) {
    // Copy mode takes its values from the singleton's record, whatever request was last held
    // there. Clear comes first so that fields left by an earlier test can't appear in the copy.
    C0872Record& r = C0872Request::Instance().GetRecord();
    r.Clear();
    r.title = "Rivers";
    r.publisher = "North Press";
    r.patronId = "P0000009";
    r.volume = "7";
    r.partTitle = "Chapter 2";
    r.levelOfService = "B2";
    std::string title, publisher, patron, volume, part, level;
    long number = 0;
    Run(
        kBorBlankReqNonSer,
        [&](NewRequestDlg& d) {
            title = d.Child(6436)->Text();
            publisher = d.Child(6447)->Text();
            patron = d.Child(6544)->Text();
            volume = d.Child(6588)->Text();
            part = d.Child(6438)->Text();
            level = dynamic_cast<AExpand_Combo&>(*d.Child(6506)).SelectedCode();
            Press(d, win::cmd::Cancel);
        },
        number, 0);
    EXPECT_EQ(title, "Rivers");
    EXPECT_EQ(publisher, "North Press");
    EXPECT_EQ(level, "B2");
    // The patron, volume and part had values in the record, so empty fields here show that they
    // were dropped and not merely missing.
    EXPECT_EQ(patron, "");
    EXPECT_EQ(volume, "");
    EXPECT_EQ(part, "");
}

TEST_F(NewRequestDialogsTest, ALendingRequestNamesItsPartnerInUpperCaseAndSendsOnce) {
    // The reply asks with Y, which would make a borrowing dialog send again. Lending ignores the
    // flag and takes the number from this first reply.
    QueueCreated("NEW-BLANK", "Y", 2100);
    long number = 0;
    std::uint32_t style = 0;
    EXPECT_EQ(Run(
                  kLendBlankReqNonSer,
                  [&](NewRequestDlg& d) {
                      // The text set below is in capitals already, so the sent record could not
                      // show the conversion; the edit's style is checked instead.
                      style = d.Child(6544)->Style();
                      d.Child(6544)->SetText("NORDLIB");
                      d.Child(6440)->SetText("Q1");
                      d.Child(6486)->SetText("Please hurry");
                      Press(d, win::cmd::Ok);
                  },
                  number),
              1);
    EXPECT_EQ(number, 2100);
    EXPECT_NE(style & win::style::EditUpperCase, 0u);
    auto sent = SentLast<C0872Record>("C0872");
    EXPECT_EQ(sent->kind, "LEND");
    // Control 6544 holds the patron in the borrowing dialogs and the partner library here, so the
    // same text goes out in another field of the record.
    EXPECT_EQ(sent->requesterId, "NORDLIB");
    EXPECT_EQ(sent->qualifier, "Q1");
    EXPECT_EQ(sent->note, "Please hurry");
    EXPECT_EQ(sent->needByDate, 0);
    EXPECT_EQ(sent->formatCode, "BK");
    // Borrowing starts with N; a lending request carries no confirmation flag at all.
    EXPECT_EQ(sent->confirmation, "");
    EXPECT_EQ(CountSent("C0872"), 1);
}

TEST_F(NewRequestDialogsTest, DialogsInBothReadingDirections) {
    const char* dir = std::getenv("VORLA_NORREL_SNAPSHOTS");
    // With the environment variable set, the images stay in that directory for viewing; otherwise
    // they go to the test's own directory.
    const std::filesystem::path out = dir != nullptr ? std::filesystem::path(dir) : dir_.path();
    // The pushed record's description, as a PUSH leaves it.
    Reply<C0872Record>("PUSH", [](C0872Record& r) { r.display = "<p><b>Rivers of the North</b>, 2019</p>"; });
    vorla::requests::RequestResult pushed;
    // Push leaves its reply in the singleton, where the dialogs opened below find the description.
    // The status is asserted because images made after a failed push would lack it.
    C0872Request::Instance().Push(pushed, "LIB01", "ILL-UNIT", "BIB01", 1002);
    ASSERT_EQ(pushed.status, 0);
    for (char direction : {'L', 'R'}) {
        if (direction == 'R') {
            // The frame starts left to right, so L needs no switch and has to come first; after
            // this message the dialogs that follow open right to left.
            ASSERT_EQ(frame_->Send(win::msg::LanguageChanged, 1, 'R'), 1);
        }
        for (int kind : {kBorBlankReqSer, kBorBibReqNonSerial, kLendBlankReqNonSer}) {
            Run(kind, [&](NewRequestDlg& d) {
                const std::string name = std::string(NewRequestSpecOf(kind).name) + "-" + direction + ".png";
                // Checks only that the image could be written; the layout itself is for a person
                // to look at.
                EXPECT_TRUE(win::SaveWindowImage(d, (out / name).string()));
                Press(d, win::cmd::Cancel);
            });
        }
    }
}

}  // namespace
