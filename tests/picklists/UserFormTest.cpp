// The patron record through its runner against the stand-in server: the operation and
// user ID each mode sends, the masked verifications kept, cleared and changed, both name
// layouts (the library's answer failing included), status 20 to its field and screen, a
// failed first GET and the images of both screens.
#include "PatronListServer.h"
#include "core/DateFormatter.h"
#include "forms/AScreenDialog.h"
#include "picklists/UserFormDlg.h"
#include "requests/PatronRecordServices.h"
#include "requests/SessionServices.h"

namespace picklist_test {
namespace {

using vorla::requests::C0121Record;
using vorla::requests::C0151Record;

struct Sent121 {
    std::string op, id, v1, v2, full, last, first, secondId;
    long birth = 0, opened = 0;
};

// The answers read the members below through `this` at the moment of each request, so a test can
// change them between runs or while the form is open, without registering the answers again.
class UserFormTest : public PickListFixture {
  protected:
    void SetUp() override {
        PickListFixture::SetUp();
        Answer<C0151Record>("", [this](const C0151Record&, C0151Record& r) {
            if (nameFormatFails_) {
                r.header.returnStatus = 12;
                return;
            }
            r.value = nameFormat_;
        });
        Answer<C0121Record>("", [this](const C0121Record& asked, C0121Record& r) {
            const std::string op = asked.header.subFunction;
            // Recorded before the operation is looked at, so a form's GET is in the list too and
            // failed requests count. The save is therefore found with back(), not by a fixed
            // index.
            sent_.push_back({op, asked.patronId, asked.verification1, asked.verification2, asked.fullName,
                             asked.lastName, asked.firstName, asked.secondId, asked.birthDate, asked.openDate});
            if (op == "GET") {
                if (getFails_) {
                    r.header.returnStatus = 12;
                    r.header.errorText = "no such patron";
                    return;
                }
                r.patronId = asked.patronId;
                // Derived from the ID asked for, so P0001 comes back with BC-P0001. An edit must
                // return that value, while a copy must send it empty.
                r.secondId = "BC-" + asked.patronId;
                r.verification1 = "PW1";
                r.verification2 = "";
                r.fullName = stored_.full;
                r.lastName = stored_.last;
                r.firstName = stored_.first;
                // Y lets the form show PW1 as it is; N makes it show the mask instead.
                r.confirmation = visible_ ? "Y" : "N";
                r.birthDate = 19800315;
                r.openDate = 20200101;
                return;
            }
            // Only operations other than GET get this far. The error is used up by one save, so
            // the next one succeeds unless the test sets the number again.
            if (error20_ != 0) {
                r.header.returnStatus = 20;
                r.header.errorNumber = error20_;
                r.header.errorText = "check this field";
                error20_ = 0;
            }
        });
    }
    // Runs the form on P0001 with the action as its user. The form is modal, so the action has to
    // be in the script before the call. The tests expect 1 after an accepted update and 2 after
    // Escape.
    int Run(int mode, std::function<void(Dialog&)> action, std::string* id = nullptr) {
        ScopedModalScript script;
        script->OnDialog(std::move(action));
        return RunUserFormDlg(nullptr, mode, "LIB01", "P0001", id, nullptr, nullptr);
    }
    // Presses OK, then handles the waiting messages, so that checks made right after it see the
    // outcome.
    static void Update(Dialog& d) {
        d.SendCommand(cmd::Ok, 0, d.Item(cmd::Ok));
        PumpWaitingMessages();
    }

    std::vector<Sent121> sent_;
    // Only the three name members are read by the GET answer; the rest are placeholders to reach
    // them by position.
    Sent121 stored_{"", "", "", "", "SMITH, ANNA", "", "", ""};
    std::string nameFormat_;
    bool nameFormatFails_ = false;
    bool getFails_ = false;
    bool visible_ = false;
    long error20_ = 0;
};

TEST_F(UserFormTest, EachModeSendsItsOperationWithTheTypedId) {
    struct Case {
        int mode;
        std::string op, typed, sentId, secondId;
        bool idReadOnly;
    };
    // An empty typed value leaves the ID box alone, so the edit case must send the P0001 that Run
    // passed in.
    const Case cases[] = {
        {kUserFormNew, "NEW", "NEWONE", "NEWONE", "", false},
        {kUserFormEdit, "REPLACE", "", "P0001", "BC-P0001", true},
        {kUserFormCopy, "NEW", "COPY01", "COPY01", "", false},  // the copy's IDs are emptied
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.op + c.typed);
        sent_.clear();
        std::string id;
        EXPECT_EQ(Run(c.mode,
                      [&](Dialog& d) {
                          EXPECT_EQ(d.Item(kUserFormUpdateId)->IsVisible(), c.mode == kUserFormEdit);
                          EXPECT_EQ((d.Item(kUserFormId)->Style() & style::EditReadOnly) != 0, c.idReadOnly);
                          if (!c.typed.empty()) d.Item(kUserFormId)->SetText(c.typed);
                          Update(d);
                      },
                      &id),
                  1);
        // back() on an empty list is undefined, so the test stops here if nothing was sent.
        ASSERT_FALSE(sent_.empty());
        EXPECT_EQ(sent_.back().op, c.op);
        EXPECT_EQ(sent_.back().id, c.sentId);
        EXPECT_EQ(sent_.back().secondId, c.secondId);
        EXPECT_EQ(id, c.sentId);
    }
}

// The dates show in the library's date style, never as the record's raw digits, and go
// back as the record had them; a new patron has no birth date until one is typed.
TEST_F(UserFormTest, DatesShowInTheDateStyleAndGoBackAsStored) {
    DateFormatter formatter;
    SetDateFormatter(&formatter);
    // Declared after the formatter and so destroyed before it: the global pointer is cleared while
    // its target still exists, even when the ASSERT below returns early.
    struct Reset {
        ~Reset() { SetDateFormatter(nullptr); }
    } reset;
    const std::string styled = formatter.FormatDate("20200101");
    // If the style gave the raw digits back, the comparisons in the form would prove nothing.
    ASSERT_NE(styled, "20200101");
    EXPECT_EQ(Run(kUserFormEdit,
                  [&](Dialog& d) {
                      const std::string opened = d.ItemText(6434), birth = d.ItemText(6401);
                      EXPECT_EQ(opened, styled);
                      // The raw 19800315 also contains 1980, so this check needs the next one to
                      // rule out an unformatted date.
                      EXPECT_NE(birth.find("1980"), std::string::npos) << birth;
                      EXPECT_NE(birth, "19800315");
                      Update(d);
                  }),
              1);
    EXPECT_EQ(sent_.back().birth, 19800315);
    EXPECT_EQ(sent_.back().opened, 20200101);
    EXPECT_EQ(Run(kUserFormNew,
                  [](Dialog& d) {
                      EXPECT_EQ(d.ItemText(6401), "");
                      EXPECT_FALSE(d.ItemText(6434).empty());  // today
                      d.Item(kUserFormId)->SetText("NEWONE");
                      Update(d);
                  }),
              1);
    // A blank birth date travels as 0. The opening date is today's, so only a lower bound is
    // checked and the test does not depend on the day it runs.
    EXPECT_EQ(sent_.back().birth, 0);
    EXPECT_GT(sent_.back().opened, 19000101);
}

TEST_F(UserFormTest, MaskedVerificationIsKeptClearedOrChanged) {
    struct Case {
        const char* typed;  // null: left as shown
        std::string sent;
    };
    // The untouched box holds four asterisks but PW1 must be sent, so the mask never replaces the
    // stored value. An emptied box is a real change and sends an empty string, which is why null
    // and "" are separate cases.
    const Case cases[] = {{nullptr, "PW1"}, {"", ""}, {"NEWPW", "NEWPW"}};
    for (const Case& c : cases) {
        sent_.clear();
        EXPECT_EQ(Run(kUserFormEdit,
                      [&](Dialog& d) {
                          EXPECT_EQ(d.ItemText(kUserFormVerification1), "****");
                          EXPECT_EQ(d.ItemText(kUserFormVerification2), "");  // empty stays empty
                          if (c.typed != nullptr) d.Item(kUserFormVerification1)->SetText(c.typed);
                          Update(d);
                      }),
                  1);
        EXPECT_EQ(sent_.back().v1, c.sent);
    }
    visible_ = true;
    Run(kUserFormEdit, [](Dialog& d) {
        EXPECT_EQ(d.ItemText(kUserFormVerification1), "PW1");
        t::PressKey(vk::Escape);
    });
}

TEST_F(UserFormTest, NameLayouts) {
    struct Case {
        std::string format;
        bool formatFails;
        // What GET returns for this case, not what is expected to be sent.
        Sent121 stored;
        bool twoFields;
        std::string full, last, first;
    };
    // The last two rows have the same failed answer and differ only in the record: SMITH and ANNA
    // stored apart give two fields, "SMITH, ANNA" stored whole gives one.
    const Case cases[] = {
        {"", false, {"", "", "", "", "SMITH, ANNA", "", "", ""}, false, "SMITH, ANNA", "", ""},
        {"L,F", false, {"", "", "", "", "", "SMITH", "ANNA", ""}, true, "", "SMITH", "ANNA"},
        // The library's answer fails: the record's own fields decide, so no name is lost.
        {"", true, {"", "", "", "", "", "SMITH", "ANNA", ""}, true, "", "SMITH", "ANNA"},
        {"", true, {"", "", "", "", "SMITH, ANNA", "", "", ""}, false, "SMITH, ANNA", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format + (c.formatFails ? " failing" : ""));
        nameFormat_ = c.format;
        nameFormatFails_ = c.formatFails;
        stored_ = c.stored;
        sent_.clear();
        vorla::requests::RunExitCleanups();  // the variable is asked anew
        Run(kUserFormEdit, [&](Dialog& d) {
            // The cast is to a reference, so a dialog of another type throws instead of giving
            // null.
            EXPECT_EQ(dynamic_cast<UserForm&>(d).TwoNameFields(), c.twoFields);
            EXPECT_EQ(d.Item(kUserFormFirstName)->IsVisible(), c.twoFields);
            Update(d);
        });
        // The members of the layout not in use must go back empty, so all three are compared.
        EXPECT_EQ(sent_.back().full, c.full);
        EXPECT_EQ(sent_.back().last, c.last);
        EXPECT_EQ(sent_.back().first, c.first);
    }
}

TEST_F(UserFormTest, Status20GoesToItsFieldAndAFailedGetShowsNothing) {
    EXPECT_EQ(Run(kUserFormEdit,
                  [&](Dialog& d) {
                      auto& form = dynamic_cast<UserForm&>(d);
                      // Set with the form already open, so it meets the first save. Error 7 keeps
                      // the form open with the focus on the name; 11, set for the second save,
                      // moves it to screen index 1.
                      error20_ = 7;
                      Update(d);
                      EXPECT_FALSE(d.IsEnded());
                      EXPECT_EQ(d.ItemText(kUserFormStatus), "check this field");
                      EXPECT_EQ(Window::Focus(), d.Item(kUserFormName));
                      error20_ = 11;  // a delinquency code: the second screen
                      Update(d);
                      EXPECT_EQ(form.CurrentScreen(), 1);
                      t::PressKey(vk::Escape);
                  }),
              2);
    // Run is not used here because it scripts a dialog, and this case expects none: the failed GET
    // leads to a message box, answered by the script, and the result is 2.
    getFails_ = true;
    ScopedModalScript script;
    script->AnswerMessageBox(cmd::Ok);
    EXPECT_EQ(RunUserFormDlg(nullptr, kUserFormEdit, "LIB01", "P0001", nullptr, nullptr, nullptr), 2);
    EXPECT_EQ(script->DialogsRun(), 0);
}

class UserFormSnapshots : public UserFormTest {
  protected:
    // Screens count from 0, so index 1 is the image named UserForm2. The suffix keeps the two
    // directions from sharing image names, and Escape leaves without saving.
    void ShootAll(const std::string& suffix) {
        Run(kUserFormEdit, [&](Dialog& d) {
            Shoot(d, "UserForm1" + suffix);
            dynamic_cast<UserForm&>(d).ShowScreen(1, false, false);
            Shoot(d, "UserForm2" + suffix);
            t::PressKey(vk::Escape);
        });
    }
};

TEST_F(UserFormSnapshots, LeftToRightSmoke) {
    ShootAll("");
}

TEST_F(UserFormSnapshots, RightToLeftSmoke) {
    // Has to come before ShootAll, which creates the form.
    RightToLeft();
    ShootAll("_rtl");
}

}  // namespace
}  // namespace picklist_test
