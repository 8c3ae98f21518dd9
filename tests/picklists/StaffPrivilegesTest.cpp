// The staff privileges hub, the staff user record and the budget permissions against the
// stand-in server through the real router: the command states, paging, the records sent by
// each command, the questions and their answers, the passwords once the record dialog
// closed, and the images in both reading directions.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "PatronListServer.h"
#include "forms/ADateEdit.h"
#include "forms/AExpandEdit.h"
#include "forms/AListBox.h"
#include "picklists/BudgetPermission.h"
#include "picklists/PickListRunner.h"
#include "picklists/PickListText.h"
#include "picklists/Privileges.h"
#include "picklists/PrivilegesUpdate.h"
#include "platform/win/Clipboard.h"
#include "platform/win/Controls.h"
#include "platform/win/Template.h"
#include "requests/BatchServices.h"
#include "requests/SessionServices.h"
#include "requests/StaffPermissionServices.h"
#include "requests/StaffUserServices.h"

namespace picklist_test {
namespace {

using vorla::requests::C0104Record;
using vorla::requests::C0602Record;
using vorla::requests::C0602Request;
using vorla::requests::C0603Record;
using vorla::requests::C0608Record;
using vorla::requests::C0611Record;
using vorla::requests::C0612Record;

// A staff list line: user, summary flag, the four proxies, editable flag.
std::string StaffText(const std::string& user, char summary = 'Y', char editable = 'Y',
                      const std::string& functionProxy = "", const std::string& budgetProxy = "",
                      const std::string& orderUnitProxy = "") {
    // Lays the arguments out in wire order, which is not their own order: the editable flag is the
    // third argument but goes to column 51, behind the proxies. The catalog proxy stays blank, and
    // the shown name starts at column 52.
    return Padded(user, 10) + summary + Padded(functionProxy, 10) + Padded("", 10) + Padded(budgetProxy, 10) +
           Padded(orderUnitProxy, 10) + editable + "Staff member " + user;
}

// What one staff list request asked for: its sub-function (FILTER or PROXY), the start name and
// the user whose proxies are wanted.
struct Sent603 {
    std::string sub, start, proxyOf;
};

// The server's answers read the members of this fixture at the time of each request, so a test can
// change users, proxies or error codes while a dialog is open and the next request sees it. The
// requests are logged in order in the `sent` members for checking afterwards.
class StaffPrivilegesTest : public PickListFixture {
  protected:
    void SetUp() override {
        PickListFixture::SetUp();
        // The administrative library of the budget permissions is served by the same server.
        std::ofstream(dir.path() / "root" / "vorlacom" / "tab" / "library.ini",
                      std::ios::binary | std::ios::app)
            << vorla::test::LibraryLine("Acquisitions", "ADM50", server.ServerText()) << "\n";
        // The old router is destroyed before the new one is made; a plain assignment would build
        // the second while the first still exists. The rebuild comes after ADM50 was added to
        // library.ini.
        router.reset();
        router = std::make_unique<vorla::ServiceRouter>();
        // The hook takes the place of the function tree and logs library and user. Its result true
        // makes the hub act as after a finished tree: it shows the list again from that user.
        picklists::SetStaffFunctionsHook(
            [this](vorla::win::Window*, const std::string& library, const std::string& user) {
                functions_.push_back(library + "/" + user);
                return true;
            });
        picklists::SetStaffSummaryHook(
            [this](vorla::win::Window*, const std::string& library, const std::string& user) {
                summaries_.push_back(library + "/" + user);
            });
        // Six users against a page of five: FRED arrives only with a second page, which the paging
        // test needs.
        for (const char* u : {"ANNA", "BERT", "CARL", "DORA", "EMIL", "FRED"}) users_.push_back(StaffText(u));
        // Serves both lists from one handler. The request is logged before the failure check, so
        // refused requests are counted too.
        Answer<C0603Record>("", [this](const C0603Record& asked, C0603Record& r) {
            sent603_.push_back({asked.header.subFunction, asked.startName, asked.proxyOf});
            if (fail603_ != 0) {
                r.header.returnStatus = fail603_;
                r.header.errorText = "no list";
                return;
            }
            const bool proxy = asked.header.subFunction == "PROXY";
            // For a user without an entry the map makes an empty list, so the reply then holds the
            // heading item only, which means no proxies.
            const std::vector<std::string>& all = proxy ? proxies_[asked.proxyOf] : users_;
            // The first item is the list's heading and not a user. The limit of six items below is
            // therefore the heading and five users.
            std::vector<std::string> items{Line("USERS")};
            for (const std::string& text : all) {
                if (items.size() == 6)
                    break;
                // The start name is included in the page: asking from EMIL returns EMIL and FRED.
                // Both sides are compared at ten columns, so the padding of a short name does not
                // affect the order.
                if (text.substr(0, 10) >= Padded(asked.startName, 10))
                    items.push_back(Line(text));
            }
            r.entryCount = static_cast<long>(items.size());
            r.entries = Packed(items);
        });
        // Answers the staff user record. The whole image is kept, not just single fields, so that
        // a test can compare bytes.
        Answer<C0602Record>("", [this](const C0602Record& asked, C0602Record& r) {
            sent602_.push_back(asked.Image());
            if (asked.header.subFunction == "GET") {
                r.userLibrary = "LIB01";
                r.password = kPassword;
                r.level = 5;
                r.circulationLevel = 3;
                // Leading blanks, an empty entry and entries of different lengths make a text that
                // is trimmed or moved on the way back show up in the byte comparison.
                r.texts = {"TEXT ONE", "  two  ", "", "four", "FIVE5"};
                r.name = "Anna Smith";
                r.date21 = 20240101;
                r.date22 = 20231231;
                r.expiryDate = 20301231;
                r.date25 = 12345678;
                r.blocked = "N";
                r.number28 = 7;
                r.ermName = "anna.s";
                r.ermPassword = kErmPassword;
            } else if (status602_ != 0) {
                // Only requests other than GET can fail here. The record dialog thus opens filled,
                // and the refusal comes when it is saved.
                r.header.returnStatus = status602_;
                r.header.errorNumber = position602_;
                r.header.errorText = "level not allowed";
            }
        });
        // Logs a copy of permissions as "existing>new", so a swapped pair of users would show.
        Answer<C0608Record>("", [this](const C0608Record& asked, C0608Record&) {
            sent608_.push_back(asked.existingUser + ">" + asked.newUser);
        });
    }
    void TearDown() override {
        // The hooks hold a pointer to this fixture and would outlive it, so they are emptied
        // before the fixture goes.
        picklists::SetStaffFunctionsHook({});
        picklists::SetStaffSummaryHook({});
        PickListFixture::TearDown();
    }

    // The cast to a reference throws if another dialog is passed, so a script whose steps are out
    // of order fails at once.
    static AListBox& ListOf(Dialog& d) { return dynamic_cast<Privileges&>(d).List(); }
    // Sends the command without looking at the button's enabled state, so a click on a disabled
    // button tests that nothing happens. Waiting messages are then pumped, so that work posted by
    // the command is done before the next check.
    static void Click(Dialog& d, int id) {
        d.SendCommand(id, 0, d.Item(id));
        PumpWaitingMessages();
    }
    // Sets the line and then sends the notice that a user's click would cause, so the hub can
    // bring its command states up to date.
    static void Select(Dialog& d, int line) {
        ListOf(d).SetCurSel(line);
        d.SendCommand(kPrivilegesList, notify::ListSelChange, &ListOf(d));
    }
    // Replaces the whole text and sends the change notice with it, which lets the dialog react,
    // for example by enabling OK.
    static void Type(Dialog& d, int id, const std::string& text) {
        d.SetItemText(id, text);
        d.SendCommand(id, notify::EditChange, d.Item(id));
    }
    // Runs the hub with `action` and the further dialog steps already scripted.
    // `further` answers the dialogs the hub opens, in order.
    void RunHub(ScopedModalScript& script, const std::function<void(Dialog&)>& action,
                std::vector<std::function<void(Dialog&)>> further = {}) {
        // The hub's own step is scripted first because the hub opens first; the steps in `further`
        // follow in the order in which their dialogs open.
        script->OnDialog([action](Dialog& d) {
            action(d);
            // The action may have closed the hub already. If not, Cancel ends it, since the call
            // that runs the hub returns only when the dialog has ended.
            if (!d.IsEnded())
                Click(d, cmd::Cancel);
        });
        for (auto& f : further) script->OnDialog(std::move(f));
        RunPrivilegesDlg(nullptr, "LIB01");
    }
    std::vector<std::string> Boxes(ScopedModalScript& script) const {
        std::vector<std::string> texts;
        for (const auto& box : script->MessageBoxes()) texts.push_back(box.text);
        return texts;
    }
    // Unpacks the logged images to give the sub-functions in the order sent, such as GET and then
    // REPLACE.
    std::vector<std::string> Subs602() const {
        std::vector<std::string> subs;
        for (const std::string& image : sent602_) {
            auto r = vorla::requests::MakeRecord<C0602Record>();
            r->SetImage(image);
            r->Unpack();
            subs.push_back(r->header.subFunction);
        }
        return subs;
    }

    // Both passwords are unusual strings that appear nowhere else in the test data, so finding one
    // in a file or a record image means that it was left there.
    static constexpr const char* kPassword = "PWSECRET1";
    static constexpr const char* kErmPassword = "ERMSECRET77";
    std::vector<std::string> users_;
    std::map<std::string, std::vector<std::string>> proxies_;
    std::vector<Sent603> sent603_;
    std::vector<std::string> sent602_;
    std::vector<std::string> sent608_;
    std::vector<std::string> functions_, summaries_;
    // Any value but 0 makes every staff list request fail with that status.
    int fail603_ = 0;
    int status602_ = 0;
    int position602_ = 0;
};

// --- The hub --------------------------------------------------------------------------------------

TEST_F(StaffPrivilegesTest, OpensFromABlankWithTheFilterAndNothingWithoutALibrary) {
    ScopedModalScript script;
    // An empty library is refused before anything is asked: no request is sent and no dialog is
    // run.
    EXPECT_EQ(RunPrivilegesDlg(nullptr, ""), picklists::kCancelled);
    EXPECT_TRUE(sent603_.empty());
    RunHub(script, [](Dialog& d) {
        auto* filter = dynamic_cast<Button*>(d.Item(kPrivilegesFilter));
        ASSERT_NE(filter, nullptr);
        EXPECT_EQ(filter->GetCheck(), 1);
        // Five lines for six items: the heading is not shown as a user. The first user is selected
        // without a click, which several other tests build on.
        EXPECT_EQ(ListOf(d).LineCount(), 5);
        EXPECT_EQ(ListOf(d).GetCurSel(), 0);
    });
    ASSERT_EQ(sent603_.size(), 1u);
    EXPECT_EQ(sent603_[0].sub, "FILTER");
    EXPECT_EQ(sent603_[0].start, "");  // one blank, as the wire pads it
    // When the first list fails, a message box appears and the hub does not open. The count of
    // dialogs therefore stays at 1, from the run before.
    fail603_ = 12;
    script->AnswerMessageBox(cmd::Ok);
    EXPECT_EQ(RunPrivilegesDlg(nullptr, "LIB01"), picklists::kCancelled);
    EXPECT_EQ(script->DialogsRun(), 1);
}

TEST_F(StaffPrivilegesTest, CommandStatesFollowTheEditableProxyAndSummaryFlags) {
    struct Case {
        std::string text;
        bool all, summary;
    };
    const Case cases[] = {
        {StaffText("ANNA", 'Y', 'Y'), true, true},
        {StaffText("BERT", 'N', 'Y'), true, false},
        {StaffText("CARL", 'Y', 'N'), false, false},
        {StaffText("DORA", 'Y', 'Y', "ANNA", "ANNA", "ANNA"), true,
         true},                                           // proxies stop the commands, not the states
        {StaffText("EMIL").substr(0, 51), false, false},  // cut before its editable flag
    };
    // The five lines replace the default users and fill exactly one page, so the list index and
    // the index into `cases` agree.
    users_.clear();
    for (const Case& c : cases) users_.push_back(c.text);
    ScopedModalScript script;
    RunHub(script, [&](Dialog& d) {
        for (int i = 0; i < 5; ++i) {
            Select(d, i);
            const Case& c = cases[i];
            SCOPED_TRACE(c.text);
            // New belongs to the group that follows the editable flag, so selecting a line that is
            // not editable disables it as well.
            for (int id : {kPrivilegesNew, kPrivilegesModify, kPrivilegesDuplicate, kPrivilegesDelete,
                           kPrivilegesFunctions, kPrivilegesProxies, kPrivilegesBudget, kPrivilegesOrderUnit})
                EXPECT_EQ(d.Item(id)->IsEnabled(), c.all) << id;
            EXPECT_EQ(d.Item(kPrivilegesSummary)->IsEnabled(), c.summary);
        }
        // The line selected last was cut before its editable flag, so New was off. Clearing the
        // selection must turn New on again, leave Modify off and empty the selected user.
        ListOf(d).SetCurSel(-1);
        d.SendCommand(kPrivilegesList, notify::ListSelChange, &ListOf(d));
        EXPECT_TRUE(d.Item(kPrivilegesNew)->IsEnabled());
        EXPECT_FALSE(d.Item(kPrivilegesModify)->IsEnabled());
        EXPECT_TRUE(dynamic_cast<Privileges&>(d).Selected().user.empty());
    });
}

// The three lines cover the cases: ANNA is not editable, BERT can be opened, and CARL takes his
// function permissions from ANNA.
TEST_F(StaffPrivilegesTest, DoubleClickActsOnlyWhereTheButtonWould) {
    users_ = {StaffText("ANNA", 'Y', 'N'), StaffText("BERT"), StaffText("CARL", 'Y', 'Y', "ANNA")};
    ScopedModalScript script;
    script->AnswerMessageBox(cmd::Ok);  // CARL shares ANNA's permissions
    RunHub(script, [&](Dialog& d) {
        // The first double click hits ANNA, who is selected when the hub opens. The count of
        // requests shows that it does not even reach the server.
        const std::size_t before = server.Requests().size();
        d.SendCommand(kPrivilegesList, notify::ListDblClick, &ListOf(d));
        EXPECT_TRUE(functions_.empty());
        EXPECT_EQ(server.Requests().size(), before);
        Select(d, 2);
        // CARL's line is editable, but his function proxy stops the command: a message box takes
        // the place of the tree.
        d.SendCommand(kPrivilegesList, notify::ListDblClick, &ListOf(d));
        EXPECT_TRUE(functions_.empty());
        Select(d, 1);
        d.SendCommand(kPrivilegesList, notify::ListDblClick, &ListOf(d));
        EXPECT_EQ(functions_, std::vector<std::string>{"LIB01/BERT"});
        // The tree ran: the list shows the user again.
        EXPECT_EQ(d.ItemText(kPrivilegesStart), "BERT");
        EXPECT_EQ(sent603_.back().start, "BERT");
        Click(d, kPrivilegesSummary);
        EXPECT_EQ(summaries_, std::vector<std::string>{"LIB01/BERT"});
    });
    // Exactly one box in the whole run: the line that is not editable is passed over silently, and
    // only the proxy is explained. The text must name both the user and the user whose permissions
    // are shared.
    ASSERT_EQ(Boxes(script).size(), 1u);
    EXPECT_NE(Boxes(script)[0].find("CARL"), std::string::npos);
    EXPECT_NE(Boxes(script)[0].find("ANNA"), std::string::npos);
}

TEST_F(StaffPrivilegesTest, ATwoItemPageEndsThePagingAndTheSelectionStays) {
    ScopedModalScript script;
    RunHub(script, [&](Dialog& d) {
        // CARL is selected before more pages arrive, so the checks at the end show that appending
        // lines does not move the selection.
        Select(d, 2);
        d.SendCommand(kPrivilegesList, kListWantsMoreAfter, &ListOf(d));  // EMIL: EMIL, FRED
        // The page from EMIL repeats the last user shown. The repeated line is dropped, so five
        // lines and a page of two users make six.
        EXPECT_EQ(ListOf(d).LineCount(), 6);
        d.SendCommand(kPrivilegesList, kListWantsMoreAfter, &ListOf(d));  // FRED: only FRED again
        d.SendCommand(kPrivilegesList, kListWantsMoreAfter, &ListOf(d));  // ended: nothing asked
        EXPECT_EQ(ListOf(d).LineCount(), 6);
        EXPECT_EQ(ListOf(d).GetCurSel(), 2);
        EXPECT_EQ(dynamic_cast<Privileges&>(d).Selected().user, "CARL");
    });
    // The three requests are the opening page, the one from EMIL and the one from FRED. The reply
    // to the last holds two items, the heading and FRED, which marks the end, so the third wish
    // for more sends nothing.
    ASSERT_EQ(sent603_.size(), 3u);
    EXPECT_EQ(sent603_[1].start, "EMIL");
    EXPECT_EQ(sent603_[2].start, "FRED");
}

TEST_F(StaffPrivilegesTest, DuplicateSendsNewThenTheCopyAndShowsTheNewUser) {
    users_.push_back(StaffText("GUS", 'Y', 'Y', "ANNA"));
    ScopedModalScript script;
    script->AnswerMessageBox(cmd::Ok);  // GUS shares ANNA's permissions
    RunHub(script,
           [&](Dialog& d) {
               Select(d, 6);
               Click(d, kPrivilegesDuplicate);
               EXPECT_TRUE(sent602_.empty());
               Select(d, 1);
               Click(d, kPrivilegesDuplicate);
               // The server's user list does not gain NEWBIE, so the test looks at the start field
               // and the last list request instead of a line in the list.
               EXPECT_EQ(d.ItemText(kPrivilegesStart), "NEWBIE");
           },
           {[](Dialog& d) {
               // The record starts as a new one with level 00, although BERT is being duplicated;
               // his permissions follow in a separate copy request once the new user is stored.
               EXPECT_EQ(d.ItemText(kStaffUserLevel), "00");
               Type(d, kStaffUserName, "NEWBIE");
               Type(d, kStaffUserLibrary, "LIB01");
               Type(d, kStaffUserLevel, "04");
               Click(d, cmd::Ok);
           }});
    EXPECT_EQ(Subs602(), std::vector<std::string>{"NEW"});
    // The copy uses the name typed into the record dialog, so that name must find its way back to
    // the hub when the dialog closes.
    EXPECT_EQ(sent608_, std::vector<std::string>{"BERT>NEWBIE"});
    EXPECT_EQ(sent603_.back().start, "NEWBIE");
}

TEST_F(StaffPrivilegesTest, OnlyYesDeletesAndTheListStartsAgainFromNothing) {
    // Cancel is tested besides No, because a check for "not No" would delete when the question is
    // merely closed.
    for (int answer : {cmd::No, cmd::Cancel, cmd::Yes}) {
        SCOPED_TRACE(answer);
        // The log is emptied for each answer; otherwise a request from an earlier pass could hide
        // a missing one or look like a wrong one.
        sent602_.clear();
        ScopedModalScript script;
        script->AnswerMessageBox(answer);
        RunHub(script, [&](Dialog& d) {
            Select(d, 3);
            // Filling the start field first makes the reset visible: after Yes it must be empty,
            // and after the other answers it must still hold DORA.
            d.SetItemText(kPrivilegesStart, "DORA");
            Click(d, kPrivilegesDelete);
            EXPECT_EQ(d.ItemText(kPrivilegesStart), answer == cmd::Yes ? "" : "DORA");
        });
        EXPECT_EQ(Subs602(),
                  answer == cmd::Yes ? std::vector<std::string>{"DELETE"} : std::vector<std::string>{});
        if (answer == cmd::Yes) {
            EXPECT_EQ(sent603_.back().start, "");
            auto r = vorla::requests::MakeRecord<C0602Record>();
            // The logged image is unpacked to make sure that the request names the selected user
            // and not just that some DELETE was sent.
            r->SetImage(sent602_[0]);
            r->Unpack();
            EXPECT_EQ(r->userName, "DORA");
        }
    }
}

TEST_F(StaffPrivilegesTest, ProxiesShowNoProxyOrChooseTheUserToShow) {
    ScopedModalScript script;
    script->AnswerMessageBox(cmd::Ok);
    // ANNA is selected on opening and has no proxies yet, so the command ends in a message box.
    // The hub stays the only dialog run.
    RunHub(script, [&](Dialog& d) { Click(d, kPrivilegesProxies); });
    EXPECT_EQ(script->DialogsRun(), 1);
    ASSERT_EQ(Boxes(script).size(), 1u);
    EXPECT_NE(Boxes(script)[0].find("ANNA"), std::string::npos);

    proxies_["ANNA"] = {StaffText("DORA"), StaffText("EMIL")};
    // The log is cleared so that the indexes checked at the end count from the opening of the
    // second hub.
    sent603_.clear();
    ScopedModalScript second;
    RunHub(second,
           [&](Dialog& d) {
               // The filter is switched off by hand so that its return to on can only come from
               // choosing a proxy.
               dynamic_cast<Button*>(d.Item(kPrivilegesFilter))->SetCheck(0);
               Click(d, kPrivilegesProxies);
               EXPECT_EQ(d.ItemText(kPrivilegesStart), "EMIL");
               EXPECT_EQ(dynamic_cast<Button*>(d.Item(kPrivilegesFilter))->GetCheck(), 1);
           },
           {[](Dialog& p) {
               auto& proxies = dynamic_cast<ProxiesDlg&>(p);
               EXPECT_EQ(p.ItemText(kProxiesUser), "ANNA");
               EXPECT_TRUE(p.Item(kProxiesSelect)->IsEnabled());
               // Another user typed: that user's proxies, from the start; none leaves Select off.
               p.SetItemText(kProxiesUser, "BERT");
               p.SendCommand(kProxiesUser, notify::ValueTaken, p.Item(kProxiesUser));
               // BERT has no entry in `proxies_`, so the reply is the heading alone: the list is
               // empty and there is nothing to select.
               EXPECT_EQ(proxies.List().LineCount(), 0);
               EXPECT_FALSE(p.Item(kProxiesSelect)->IsEnabled());
               p.SetItemText(kProxiesUser, "ANNA");
               p.SendCommand(kProxiesUser, notify::ValueTaken, p.Item(kProxiesUser));
               EXPECT_EQ(proxies.List().LineCount(), 2);
               EXPECT_TRUE(p.Item(kProxiesSelect)->IsEnabled());
               proxies.List().SetCurSel(1);
               p.SendCommand(kProxiesList, notify::ListSelChange, &proxies.List());
               Click(p, kProxiesSelect);
           }});
    // The first request is the hub's opening list and the last its reload from EMIL. Between them
    // lie the proxy requests: BERT's at index 3 and, after it, the one for ANNA typed again.
    ASSERT_EQ(sent603_.size(), 6u);
    EXPECT_EQ(sent603_[1].sub, "PROXY");
    EXPECT_EQ(sent603_[1].proxyOf, "ANNA");
    EXPECT_EQ(sent603_[3].proxyOf, "BERT");
    EXPECT_EQ(sent603_[3].start, "");
    EXPECT_EQ(sent603_.back().sub, "FILTER");
    EXPECT_EQ(sent603_.back().start, "EMIL");
}

// Adds the list of administrative libraries and the budget list to the hub's answers. The checks
// inside the handler expect ANNA, so tests using this fixture leave the first line selected.
class AdmLibraryTest : public StaffPrivilegesTest {
  protected:
    void SetUp() override {
        StaffPrivilegesTest::SetUp();
        Answer<C0104Record>("", [this](const C0104Record& asked, C0104Record& r) {
            EXPECT_EQ(asked.tableName, "ADM-LIBRARY-BY-PASS");
            EXPECT_EQ(asked.qualifier, "ANNA");
            r.entryCount = static_cast<long>(libraries_.size());
            r.entryData = Packed(libraries_);
        });
        Answer<C0612Record>("", [this](const C0612Record& asked, C0612Record& r) {
            // The library is taken from the request's header, which shows where the hub sends the
            // request: to the chosen library or to its own.
            budgetLists_.push_back(asked.header.libraryCode + "/" + asked.userName);
            r.entryCount = 1;
            r.entries = Packed({Line("BUDGETS")});
        });
    }
    // By default the list holds only its heading, which means that no administrative library is
    // found.
    std::vector<std::string> libraries_{Line("LIBS")};
    std::vector<std::string> budgetLists_;
};

TEST_F(AdmLibraryTest, WithoutAnAdministrativeLibraryNoPermissionDialogOpens) {
    ScopedModalScript script;
    // One answer for each command: both budget and order unit permissions look for an
    // administrative library first and report that there is none.
    script->AnswerMessageBox(cmd::Ok).AnswerMessageBox(cmd::Ok);
    RunHub(script, [&](Dialog& d) {
        Click(d, kPrivilegesBudget);
        Click(d, kPrivilegesOrderUnit);
    });
    EXPECT_EQ(script->DialogsRun(), 1);
    ASSERT_EQ(Boxes(script).size(), 2u);
    EXPECT_NE(Boxes(script)[0].find("no administrative library"), std::string::npos);
    // The hub must stop before it asks for permissions, so no budget list request may have been
    // sent.
    EXPECT_TRUE(budgetLists_.empty());
}

TEST_F(AdmLibraryTest, TheChosenLibraryHoldsTheBudgetPermissions) {
    // The line holds code and name, but the check at the end expects "ADM50/ANNA": only the code
    // goes into the request.
    libraries_ = {Line("LIBS"), Line("ADM50 Acquisitions")};
    ScopedModalScript script;
    RunHub(script, [&](Dialog& d) { Click(d, kPrivilegesBudget); },
           {[](Dialog& s) {
                // OK is enabled without a click, so the first library is selected on opening. The
                // choice is shown even when there is only one library.
                EXPECT_TRUE(s.Item(cmd::Ok)->IsEnabled());
                Click(s, cmd::Ok);
            },
            [](Dialog& b) { Click(b, cmd::Cancel); }});
    EXPECT_EQ(budgetLists_, std::vector<std::string>{"ADM50/ANNA"});
}

TEST_F(AdmLibraryTest, OrderUnitsAreChosenForTheUserInTheChosenLibrary) {
    libraries_ = {Line("LIBS"), Line("ADM50 Acquisitions")};
    std::vector<std::string> records;
    Answer<vorla::requests::C0145Record>(
        "", [&](const vorla::requests::C0145Record& asked, vorla::requests::C0145Record& r) {
            records.push_back(asked.header.libraryCode + "/" + asked.recordKind + "/" + asked.recordKey);
            // The refusal ends the order unit command in a message box after a single request.
            // That is enough to see which library and which user it asks for.
            r.header.returnStatus = 5;
            r.header.errorText = "no record";
        });
    ScopedModalScript script;
    script->AnswerMessageBox(cmd::Ok);
    RunHub(script, [&](Dialog& d) { Click(d, kPrivilegesOrderUnit); },
           {[](Dialog& s) { Click(s, cmd::Ok); }});
    ASSERT_EQ(records.size(), 1u);
    // The comparison stops behind the library and the slash, and the user is searched for anywhere
    // in the text, so the test does not depend on how the record key is padded.
    EXPECT_EQ(records[0].substr(0, 6), "ADM50/");
    EXPECT_NE(records[0].find("ANNA"), std::string::npos);
}

// --- The staff user record -----------------------------------------------------------------------

TEST_F(StaffPrivilegesTest, NewUserOpensEmptyAndOkWantsNameLevelAndLibrary) {
    ScopedModalScript script;
    script->OnDialog([](Dialog& d) {
        EXPECT_EQ(d.ItemText(kStaffUserLevel), "00");
        EXPECT_EQ(d.ItemText(kStaffUserCirculationLevel), "00");
        EXPECT_EQ(d.ItemText(kStaffUserFullName), "");
        // The level already reads 00, so only the name and the library are missing. OK comes on
        // when both are filled and goes off again when the library is emptied.
        EXPECT_FALSE(d.Item(cmd::Ok)->IsEnabled());
        Type(d, kStaffUserName, "ZED");
        EXPECT_FALSE(d.Item(cmd::Ok)->IsEnabled());
        Type(d, kStaffUserLibrary, "LIB01");
        EXPECT_TRUE(d.Item(cmd::Ok)->IsEnabled());
        Type(d, kStaffUserLibrary, "");
        EXPECT_FALSE(d.Item(cmd::Ok)->IsEnabled());
        Click(d, cmd::Ok);  // disabled: nothing sent
        EXPECT_FALSE(d.IsEnded());
        Click(d, cmd::Cancel);
    });
    std::string name;
    EXPECT_EQ(RunPrivilegesUpdate(nullptr, "LIB01", name, kPrivilegesUpdateNew), picklists::kCancelled);
    // A new user needs no GET, and cancelling must not send anything, so the log stays empty.
    EXPECT_TRUE(sent602_.empty());
}

TEST_F(StaffPrivilegesTest, ModifySendsTheFieldsWithoutControlsBackByteForByte) {
    ScopedModalScript script;
    script->OnDialog([](Dialog& d) {
        auto* name = dynamic_cast<Edit*>(d.Item(kStaffUserName));
        ASSERT_NE(name, nullptr);
        // An existing user is found by the name, so it cannot be edited here; a new user's name
        // can be typed.
        EXPECT_TRUE(name->IsReadOnly());
        EXPECT_EQ(d.ItemText(kStaffUserLevel), "05");
        EXPECT_EQ(d.ItemText(kStaffUserFullName), "Anna Smith");
        auto* expiry =
            dynamic_cast<ADateEdit*>(dynamic_cast<PrivilegesUpdate&>(d).GetControl(kStaffUserExpiry, 0));
        ASSERT_NE(expiry, nullptr);
        // The record holds the date as the number 20301231, and the control shows it as day, month
        // and year.
        EXPECT_EQ(expiry->ShownText(), "31/12/2030");
        Type(d, kStaffUserFullName, "Anna Jones");
        Click(d, cmd::Ok);
    });
    std::string name = "ANNA";
    EXPECT_EQ(RunPrivilegesUpdate(nullptr, "LIB01", name, kPrivilegesUpdateModify), picklists::kAccepted);
    EXPECT_EQ(name, "ANNA");
    ASSERT_EQ(Subs602(), (std::vector<std::string>{"GET", "REPLACE"}));
    // The GET reply as the server built it.
    auto got = vorla::requests::MakeRecord<C0602Record>();
    got->texts = {"TEXT ONE", "  two  ", "", "four", "FIVE5"};
    got->date21 = 20240101;
    got->date22 = 20231231;
    got->date25 = 12345678;
    got->number28 = 7;
    got->Pack();
    const vorla::requests::FieldPlace places[] = {
        C0602Record::Place(&C0602Record::texts), C0602Record::Place(&C0602Record::date21),
        C0602Record::Place(&C0602Record::date22), C0602Record::Place(&C0602Record::date25),
        C0602Record::Place(&C0602Record::number28)};
    for (const auto& place : places) {
        // `texts` is a repeated field, so its length on the wire is the width of one entry times
        // the count.
        const int width = place.width * place.count;
        // Bytes are compared instead of unpacked values, so that a lost blank or an entry in the
        // wrong place is seen as well.
        EXPECT_EQ(vorla::test::At(sent602_[1], place.offset, width),
                  vorla::test::At(got->Image(), place.offset, width))
            << place.offset;
    }
    auto sent = vorla::requests::MakeRecord<C0602Record>();
    sent->SetImage(sent602_[1]);
    sent->Unpack();
    // The typed name must be sent, while the fields with controls that were not touched must come
    // back with the values of the GET reply.
    EXPECT_EQ(sent->name, "Anna Jones");
    EXPECT_EQ(sent->level, 5);
    EXPECT_EQ(sent->circulationLevel, 3);
    EXPECT_EQ(sent->expiryDate, 20301231);
    EXPECT_EQ(sent->blocked, "N");
}

// The own-create and own-check lists offer the codes of the library typed; the
// interlibrary-loan units those of that library and the user.
TEST_F(StaffPrivilegesTest, ALibraryChangeKeysTheOwnCodeAndUnitLists) {
    ScopedModalScript script;
    script->OnDialog([](Dialog& d) {
        auto& dialog = dynamic_cast<PrivilegesUpdate&>(d);
        auto list = [&](int id) { return dynamic_cast<AExpandEdit*>(dialog.GetControl(id, 0)); };
        for (int id : {kStaffUserOwnCreate, kStaffUserOwnCheck, kStaffUserIllUnit}) ASSERT_NE(list(id), nullptr) << id;
        // The second pair types more than a library code: LIB0377 must be cut to its first five
        // characters, LIB03, before it is used as a filter.
        for (const auto& [typed, library] :
             {std::pair<std::string, std::string>{"LIB02", "LIB02"}, {"LIB0377", "LIB03"}}) {
            SCOPED_TRACE(typed);
            Type(d, kStaffUserLibrary, typed);
            EXPECT_EQ(list(kStaffUserOwnCreate)->Filter(), library);
            EXPECT_EQ(list(kStaffUserOwnCheck)->Filter(), library);
            // The lists themselves still come from the dialog's library.
            EXPECT_EQ(list(kStaffUserOwnCreate)->Library(), "LIB01");
            EXPECT_EQ(list(kStaffUserOwnCheck)->Library(), "LIB01");
            // The unit list is keyed by library and user without a separator, so LIB02 and ANNA
            // give LIB02ANNA.
            EXPECT_EQ(list(kStaffUserIllUnit)->Filter(), library + "ANNA");
        }
        Click(d, cmd::Cancel);
    });
    std::string name = "ANNA";
    EXPECT_EQ(RunPrivilegesUpdate(nullptr, "LIB01", name, kPrivilegesUpdateModify), picklists::kCancelled);
}

TEST_F(StaffPrivilegesTest, Status20ShowsTheServerTextAndFocusesTheLevel) {
    // The status applies to REPLACE and not to GET, so the dialog opens normally and is refused
    // only on OK.
    status602_ = 20;
    position602_ = 2;
    ScopedModalScript script;
    script->OnDialog([](Dialog& d) {
        Click(d, cmd::Ok);
        // A refused save keeps the dialog open so that the entry can be corrected. The server's
        // text goes into the status field and not into a message box; the script has no answer for
        // one.
        EXPECT_FALSE(d.IsEnded());
        EXPECT_EQ(d.ItemText(kStaffUserStatus), "level not allowed");
        // The server's error number 2 names the field at fault, here the level, and the focus must
        // move there.
        EXPECT_EQ(Window::Focus(), d.Item(kStaffUserLevel));
        Click(d, cmd::Cancel);
    });
    std::string name = "ANNA";
    EXPECT_EQ(RunPrivilegesUpdate(nullptr, "LIB01", name, kPrivilegesUpdateModify), picklists::kCancelled);
}

TEST_F(StaffPrivilegesTest, PasswordsLeaveNoTraceOnceTheDialogClosed) {
    // Both ways out are tested, since saving and cancelling each have to clear the passwords.
    for (bool save : {false, true}) {
        SCOPED_TRACE(save);
        ScopedModalScript script;
        script->OnDialog([&](Dialog& d) {
            auto* password = dynamic_cast<Edit*>(d.Item(kStaffUserPassword));
            ASSERT_NE(password, nullptr);
            EXPECT_EQ(d.ItemText(kStaffUserPassword), kPassword);
            // A known text is put on the clipboard first, so the check afterwards shows that
            // neither Copy nor Cut wrote to it. Cut must also leave the field as it was.
            SetClipboardText("untouched");
            password->SetSel(0, -1);
            password->Copy();
            password->Cut();
            EXPECT_EQ(GetClipboardText().value_or(""), "untouched");
            EXPECT_EQ(d.ItemText(kStaffUserPassword), kPassword);
            Click(d, save ? cmd::Ok : cmd::Cancel);
        });
        std::string name = "ANNA";
        RunPrivilegesUpdate(nullptr, "LIB01", name, kPrivilegesUpdateModify);
        // The request object is shared and outlives the dialog, so its record would keep the
        // passwords if the dialog did not clear them.
        const C0602Record& kept = C0602Request::Instance().GetRecord();
        EXPECT_TRUE(kept.password.empty());
        EXPECT_TRUE(kept.ermPassword.empty());
        // The packed image is checked besides the fields, because emptying the fields alone would
        // leave the bytes of the last reply or request in it.
        EXPECT_EQ(kept.Image().find(kPassword), std::string::npos);
        EXPECT_EQ(kept.Image().find(kErmPassword), std::string::npos);
    }
    router.reset();  // writes what the router keeps
    // Searches every regular file below the test's folder. The files are read in binary mode, so
    // that no byte is changed or ends the reading early.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path())) {
        if (!entry.is_regular_file())
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        EXPECT_EQ(bytes.find(kPassword), std::string::npos) << entry.path();
        EXPECT_EQ(bytes.find(kErmPassword), std::string::npos) << entry.path();
    }
}

// --- Budget permissions --------------------------------------------------------------------------

std::string BudgetText(const std::string& sequence, const std::string& code) {
    // The layout is the user in columns 0 to 9, the sequence in 10 to 13, the code from 14 over 50
    // columns, and four rights. The sequence is not padded, so callers must pass exactly four
    // characters.
    return Padded("ANNA", 10) + sequence + Padded(code, 50) + "YYNN";
}

// `budgets_` plays the server's table: list requests read it, DELETE removes from it, and NEW and
// REPLACE are only logged. A test that wants to see a new line must add it there itself.
class BudgetPermissionTest : public StaffPrivilegesTest {
  protected:
    void SetUp() override {
        StaffPrivilegesTest::SetUp();
        Answer<C0612Record>("", [this](const C0612Record& asked, C0612Record& r) {
            lists_.push_back(asked.header.libraryCode + "/" + picklists::TrimRight(asked.userName));
            std::vector<std::string> items{Line("BUDGETS")};
            for (const std::string& b : budgets_) items.push_back(Line(b));
            r.entryCount = static_cast<long>(items.size());
            r.entries = Packed(items);
        });
        Answer<C0611Record>("", [this](const C0611Record& asked, C0611Record& r) {
            const std::string sub = asked.header.subFunction;
            // Logs sub-function, sequence, code and the rights in the order allocation, transfer,
            // encumbrance, expenditure. With code and rights empty two blanks remain at the end,
            // as in "GET 7  ".
            sent611_.push_back(sub + " " + std::to_string(asked.sequence) + " " +
                               picklists::TrimRight(asked.budgetCode) + " " + asked.allocation +
                               asked.transfer + asked.encumbrance + asked.expenditure);
            if (sub == "GET") {
                r.budgetCode = "BOOKS-2025";
                r.allocation = "Y";
                r.transfer = "N";
                r.encumbrance = "Y";
                r.expenditure = "N";
            } else if (sub == "DELETE") {
                budgets_.erase(budgets_.begin());
            }
        });
    }
    // Runs the list dialog directly, without the hub: LIB01 is the dialog's own library and ADM50
    // the one that holds the permissions.
    int RunList(const std::function<void(Dialog&)>& action,
                std::vector<std::function<void(Dialog&)>> further = {}) {
        script_->OnDialog([action](Dialog& d) {
            action(d);
            if (!d.IsEnded())
                Click(d, cmd::Cancel);
        });
        for (auto& f : further) script_->OnDialog(std::move(f));
        return RunPrivilegesBudgetInfo(nullptr, "LIB01", "ADM50", "ANNA");
    }
    static AListBox& BudgetList(Dialog& d) { return dynamic_cast<PrivilegesBudgetInfo&>(d).List(); }

    // The script is a member so that a test can queue message box answers before `RunList` adds
    // the dialog steps.
    ScopedModalScript script_;
    std::vector<std::string> budgets_;
    std::vector<std::string> lists_, sent611_;
};

TEST_F(BudgetPermissionTest, AnEmptyListOffersOnlyAddAndANewPermissionGoesWithSequenceZero) {
    RunList(
        [&](Dialog& d) {
            EXPECT_EQ(d.Text(), "Budget permissions of ANNA in ADM50");
            EXPECT_FALSE(d.Item(kBudgetInfoModify)->IsEnabled());
            EXPECT_FALSE(d.Item(kBudgetInfoDelete)->IsEnabled());
            EXPECT_TRUE(d.Item(kBudgetInfoAdd)->IsEnabled());
            // The dialog has already read an empty list. Filling the table now lets the reload
            // after Add find the new permission, with MAPS as the second line.
            budgets_ = {BudgetText("0001", "BOOKS"), BudgetText("0002", "MAPS")};
            Click(d, kBudgetInfoAdd);
            EXPECT_EQ(BudgetList(d).GetCurSel(), 1);  // reselected by the code stored
        },
        {[](Dialog& p) {
            EXPECT_TRUE(p.Item(kBudgetPermissionPick)->IsEnabled());
            // A new permission needs a code first, so OK is off until one is typed. Picking a code
            // from the list is possible here, unlike in Modify.
            EXPECT_FALSE(p.Item(cmd::Ok)->IsEnabled());
            Type(p, kBudgetPermissionCode, "MAPS");
            dynamic_cast<Button*>(p.Item(kBudgetPermissionTransfer))->SetCheck(1);
            Click(p, cmd::Ok);
        }});
    // Sequence 0 marks a permission that has no number yet. Only transfer was checked, and the
    // boxes left empty are sent as N, which gives NYNN.
    EXPECT_EQ(sent611_, std::vector<std::string>{"NEW 0 MAPS NYNN"});
    // The list is read twice: on opening and after the permission was stored.
    EXPECT_EQ(lists_, (std::vector<std::string>{"ADM50/ANNA", "ADM50/ANNA"}));
}

TEST_F(BudgetPermissionTest, ModifyKeepsTheCodeAndChangesOnlyTheRights) {
    // The sequence 7 differs from the line's position 1, so a dialog that sent the index instead
    // of the sequence would fail.
    budgets_ = {BudgetText("0001", "ART"), BudgetText("0007", "BOOKS-2025")};
    RunList(
        [&](Dialog& d) {
            BudgetList(d).SetCurSel(1);
            Click(d, kBudgetInfoModify);
            EXPECT_EQ(BudgetList(d).GetCurSel(), 1);
        },
        {[](Dialog& p) {
            EXPECT_EQ(p.ItemText(kBudgetPermissionCode), "BOOKS-2025");
            // The code identifies the permission, so it is read-only and cannot be picked anew;
            // only the four rights can change.
            EXPECT_TRUE(dynamic_cast<Edit*>(p.Item(kBudgetPermissionCode))->IsReadOnly());
            EXPECT_FALSE(p.Item(kBudgetPermissionPick)->IsEnabled());
            EXPECT_EQ(dynamic_cast<Button*>(p.Item(kBudgetPermissionAllocation))->GetCheck(), 1);
            dynamic_cast<Button*>(p.Item(kBudgetPermissionExpenditure))->SetCheck(1);
            Click(p, cmd::Ok);
        }});
    // GET names the permission by its sequence alone. The reply's rights YNYN become YNYY once
    // expenditure is checked, and the code of the reply goes back unchanged.
    EXPECT_EQ(sent611_, (std::vector<std::string>{"GET 7  ", "REPLACE 7 BOOKS-2025 YNYY"}));
}

TEST_F(BudgetPermissionTest, OnlyYesDeletesAndTheFirstLineIsSelectedAfterwards) {
    budgets_ = {BudgetText("0003", "ART"), BudgetText("0004", "BOOKS")};
    // The answers are used in this order, so the first two clicks on Delete must send nothing and
    // only the third goes through.
    script_->AnswerMessageBox(cmd::Cancel).AnswerMessageBox(cmd::No).AnswerMessageBox(cmd::Yes);
    RunList([&](Dialog& d) {
        BudgetList(d).SetCurSel(0);
        Click(d, kBudgetInfoDelete);
        Click(d, kBudgetInfoDelete);
        EXPECT_TRUE(sent611_.empty());
        Click(d, kBudgetInfoDelete);
        EXPECT_EQ(BudgetList(d).LineCount(), 1);
        EXPECT_EQ(BudgetList(d).GetCurSel(), 0);
    });
    EXPECT_EQ(sent611_, std::vector<std::string>{"DELETE 3  "});
}

TEST_F(BudgetPermissionTest, ALineWithADamagedSequenceIsNeitherChangedNorDeleted) {
    // The letter in 00A1 makes the sequence check return -1, so there is no number with which the
    // line could be changed or deleted.
    budgets_ = {BudgetText("00A1", "ART")};
    script_->AnswerMessageBox(cmd::Ok).AnswerMessageBox(cmd::Ok);
    RunList([&](Dialog& d) {
        Click(d, kBudgetInfoModify);
        Click(d, kBudgetInfoDelete);
    });
    EXPECT_TRUE(sent611_.empty());
    // Only the list itself ran: Modify must report the line instead of opening the record dialog.
    // Both boxes name the code, so the user can tell which line is meant.
    EXPECT_EQ(script_->DialogsRun(), 1);
    ASSERT_EQ(script_->MessageBoxes().size(), 2u);
    for (const auto& box : script_->MessageBoxes())
        EXPECT_NE(box.text.find("ART"), std::string::npos) << box.text;
}

// Makes each dialog without running it and compares the control ids it registers with its
// template. An id missing from the template would leave a registered control without a window.
TEST_F(BudgetPermissionTest, TemplatesHoldEveryRegisteredControl) {
    budgets_ = {BudgetText("0001", "ART")};
    Answer<C0104Record>("", [](const C0104Record&, C0104Record& r) {
        r.entryCount = 1;
        r.entryData = Packed({Line("LIBS")});
    });
    proxies_["ANNA"] = {StaffText("DORA")};
    // These variables are declared before `dialogs` because the dialogs are given their addresses.
    // Locals are destroyed in reverse order, so the dialogs go first.
    int status = 0;
    int count = 0;
    std::string name = "ANNA", code = "ART", line;
    std::vector<std::pair<int, std::unique_ptr<ABaseDialog>>> dialogs;
    dialogs.emplace_back(kPrivilegesTemplate, std::make_unique<Privileges>(nullptr, "LIB01", " ", status));
    dialogs.emplace_back(kProxiesTemplate,
                         std::make_unique<ProxiesDlg>(nullptr, "LIB01", "ANNA", &line, status));
    dialogs.emplace_back(kSelAdmLibraryTemplate,
                         std::make_unique<SelAdmLibrary>(nullptr, "LIB01", "ANNA", count, &line));
    dialogs.emplace_back(
        kPrivilegesUpdateTemplate,
        std::make_unique<PrivilegesUpdate>(nullptr, "LIB01", name, kPrivilegesUpdateModify, status));
    dialogs.emplace_back(kBudgetInfoTemplate,
                         std::make_unique<PrivilegesBudgetInfo>(nullptr, "LIB01", "ADM50", "ANNA", status));
    dialogs.emplace_back(
        kBudgetPermissionTemplate,
        std::make_unique<BudgetPermission>(nullptr, "LIB01", "ADM50", "ANNA", "0001", code, status));
    for (const auto& [templateId, dialog] : dialogs) {
        std::vector<int> ids;
        for (int i = 0; i < dialog->Controls().Count(); ++i) ids.push_back(dialog->Controls().EntryAt(i).id);
        // Without this check a dialog that registered nothing would pass, since an empty list of
        // ids has none missing.
        EXPECT_GT(ids.size(), 3u) << templateId;
        const auto* t = Templates().Find(templateId);
        ASSERT_NE(t, nullptr) << templateId;
        EXPECT_TRUE(MissingControlIds(*t, ids).empty()) << templateId;
    }
}

// --- Images --------------------------------------------------------------------------------------

class StaffPrivilegesSnapshots : public BudgetPermissionTest {
  protected:
    // Opens the six dialogs in one run of the hub and saves an image of each. The suffix keeps the
    // two reading directions apart when both write to the same folder.
    void ShootAll(const std::string& suffix) {
        users_.push_back(StaffText("GUS", 'N', 'N'));
        proxies_["ANNA"] = {StaffText("DORA"), StaffText("EMIL")};
        budgets_ = {BudgetText("0001", "ART"), BudgetText("0002", "BOOKS-2025")};
        Answer<C0104Record>("", [](const C0104Record&, C0104Record& r) {
            const std::vector<std::string> items{Line("LIBS"), Line("ADM50 Acquisitions")};
            r.entryCount = static_cast<long>(items.size());
            r.entryData = Packed(items);
        });
        ScopedModalScript script;
        RunHub(script,
               [&](Dialog& d) {
                   Shoot(d, "Privileges" + suffix);
                   // The three clicks fix the order of the steps below: the user record, the
                   // proxies, then the library choice and the budget list. Cancelling the first
                   // two leaves ANNA selected for the next command.
                   Click(d, kPrivilegesModify);
                   Click(d, kPrivilegesProxies);
                   Click(d, kPrivilegesBudget);
               },
               {[&](Dialog& d) {
                    Shoot(d, "PrivilegesUpdate" + suffix);
                    Click(d, cmd::Cancel);
                },
                [&](Dialog& d) {
                    Shoot(d, "ProxiesDlg" + suffix);
                    Click(d, cmd::Cancel);
                },
                [&](Dialog& d) {
                    Shoot(d, "SelAdmLibrary" + suffix);
                    // This step must accept the library, since Cancel would keep the budget
                    // dialogs from opening.
                    Click(d, cmd::Ok);
                },
                [&](Dialog& d) {
                    Shoot(d, "PrivilegesBudgetInfo" + suffix);
                    // The permission dialog opens inside this click and uses up the last step
                    // before the list is cancelled on the next line.
                    Click(d, kBudgetInfoModify);
                    Click(d, cmd::Cancel);
                },
                [&](Dialog& d) {
                    Shoot(d, "BudgetPermission" + suffix);
                    Click(d, cmd::Cancel);
                }});
        // A step left over means that a dialog did not open and its image is missing, which no
        // other check here would notice.
        EXPECT_TRUE(script->AllUsed());
    }
};

TEST_F(StaffPrivilegesSnapshots, LeftToRight) {
    ShootAll("");
}

TEST_F(StaffPrivilegesSnapshots, RightToLeft) {
    // The language must be switched before the dialogs are made, so that they are laid out from
    // right to left.
    RightToLeft();
    ShootAll("_rtl");
}

}  // namespace
}  // namespace picklist_test
