// The local hold on an item of the lending library headless against the stand-in
// server: opened from the lending request's items with the partner as patron, the
// proposal's refusals, the hold's replies (field errors, rule lists overridden once,
// errors), a patron typed or entered, the exact-item box, and its pictures.
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "RequestDeskFixture.h"
#include "circulation/HoldServices.h"
#include "forms/ADateEdit.h"
#include "norrel/desk/ItemCreateHold.h"
#include "requests/PatronLookupServices.h"

namespace vorla::norrel::test {
namespace {

using H = ItemCreateHold;
using LE = LendRequestListExpand;
using pelvo::C0419Record;

// Keeps two standing answers ready for every test: a complete proposal for the patron NORDLIB, and
// a patron lookup that resolves to KEY-0042. A test that needs something else replaces them before
// it opens the dialog. Actions run inside the modal dialog through the script, so values needed
// after it closes are copied out to locals first.
class LocalHoldTest : public RequestDeskFixture {
  protected:
    void SetUp() override {
        RequestDeskFixture::SetUp();
        // The hold goes to the administrative library, served by the same stand-in.
        std::ofstream(dir.path() / "root" / "vorlacom" / "tab" / "library.ini", std::ios::binary | std::ios::app)
            << vorla::test::LibraryLine("Administration", "ADM01", server.ServerText()) << "\n";
        // Has to follow the append, or the router would not know ADM01, to which the hold is sent.
        router->LoadLibraryTable();
        Reply<C0419Record>("GET", [](C0419Record& r) { Proposal(r); });
        Reply<requests::C0106Record>("ID", [](requests::C0106Record& r) { r.patronId = "KEY-0042"; });
    }
    // Fills a proposal whose values can be told apart when they come back in a PUT or on the form.
    // Tests build on it by calling it first and then overwriting single members.
    static void Proposal(C0419Record& r) {
        r.patronId = "NORDLIB";
        r.patronName = "Northern Library";
        r.pickupFilter = "07";
        r.pickupLocation = "MAIN";
        r.fromDate = 20260105;
        r.toDate = 20260605;
        r.recallType = "01";
        r.priority = "30";
        r.subLibrary = "MAIN";
        r.itemStatus = "01";
        r.processStatus = "";
        r.collection = "GEN";
        r.copy = 2;
        // Position 0 is shown as the year, 3 as the volume and 5 as the issue. Position 4 is
        // checked only in the PUT, to show that it is carried through.
        r.enumeration = {"1999", "", "", "Vol. 3", "Part 1", "No. 4"};
        r.author = "proposed author";  // the form starts these empty
    }
    // A reply of status 20: rule lines when given, else a field error at `position`.
    static void Refusal(C0419Record& r, std::vector<std::string> rules, int position = 1) {
        r.header.returnStatus = 20;
        // This choice and the next must be made before the heading is inserted below, while an
        // empty list still means a field error.
        r.header.errorText = rules.empty() ? "Not a pickup place of the item" : "Rules broken";
        r.header.errorNumber = rules.empty() ? position : 9999;
        r.patronId = "NORDLIB";
        // Differs from the proposal's name, so a test can see whether the form took the name from
        // the refusal.
        r.patronName = "Northern Library (checked)";
        if (!rules.empty()) {
            // The first entry is a heading, so the count sent is one more than the number of
            // rules: two rules give three lines and a count of 3. The count is therefore taken
            // after the insertion.
            rules.insert(rules.begin(), "Rule");
            r.secondCount = static_cast<long>(rules.size());
            r.secondLines = vorla::test::Entries(rules);
        }
    }
    static void Ok(win::Dialog& d) { d.Send(win::msg::Command, H::kOk, 0); }
    // Run calls this after every action, including those where OK has already closed the dialog.
    // The check leaves the result of that OK standing.
    static void Cancel(win::Dialog& d) {
        if (!d.IsEnded())
            d.Send(win::msg::Command, win::cmd::Cancel, 0);
    }
    // Sets the mark before sending the command, so that the dialog's handler reads the new state.
    static void Tick(win::Dialog& d, int id, bool on) {
        dynamic_cast<win::Button&>(*d.Child(id)).SetCheck(on ? 1 : 0);
        d.Send(win::msg::Command, win::MakeWParam(id, 1135), 0);
    }
    // Sends the change notice along with the text, because the state of OK and the remembered
    // patron are expected to follow typing. It does not stand for Enter, which tests send
    // separately.
    static void Type(win::Dialog& d, int id, const std::string& text) {
        d.Child(id)->SetText(text);
        d.Send(win::msg::Command, win::MakeWParam(id, win::notify::EditChange), 0);
    }
    // The override flags of the PUTs from the `from`th on.
    std::vector<std::string> Overrides(std::size_t from = 0) const {
        std::vector<std::string> out;
        const auto sent = SentOf<C0419Record>("C0419", "PUT");
        // Starting at a count taken earlier limits the result to one case. With three PUTs already
        // sent and two more since, a start of 3 gives the last two.
        for (std::size_t i = from; i < sent.size(); ++i) out.push_back(sent[i]->override);
        return out;
    }
    // Runs the dialog for item 7/1 of the partner with `action` inside it.
    int Run(std::function<void(win::Dialog&)> action, const std::string& patron = "NORDLIB     ") {
        // Registered before the dialog is run, since the call below returns only once the dialog
        // has ended. The closing Cancel guarantees that end even when the action leaves the dialog
        // open.
        script_->OnDialog([action](win::Dialog& d) {
            action(d);
            Cancel(d);
        });
        return RunItemCreateHold(&frame_, 7, 1, patron);
    }
};

TEST_F(LocalHoldTest, HoldFromTheLendingItemsCreatesTheHoldForThePartner) {
    lendLines_ = {LendingLine{52, "NEW"}.Line()};
    // Connects the lending request's hold button to the real dialog, so the test covers the whole
    // path from the item line to the PUT.
    LE::HoldRunner() = &RunItemCreateHold;
    std::string key(54, ' ');
    // The key starts with the document number in nine digits and the item sequence in six:
    // 000000007 and 000001. These are the 7 and 1 expected in the proposal request below.
    key.replace(0, 20, "00000000700000100000");
    const std::string item = wire::ComposeListLine({{50, "DEMO-7"}, {50, ""}}, key + "000000000");
    // Queued twice because the request is read again after the hold, and that read needs an answer
    // too.
    for (int i = 0; i < 2; ++i)
        Queue<C0872Record>("GET", [](C0872Record& r) {
            r.requestNumber = 52;
            r.kind = "LEND";
            r.requestStatus = "NEW";
        });
    Reply<C0873Record>("MSG", [](C0873Record& r) { r.page = vorla::test::Entries({"header"}); });
    // The page holds a header entry before the item, while total and count cover the item alone
    // and stay at 1.
    Answer<C0883Record>("", [item](const C0883Record&, C0883Record& r) {
        r.total = 1;
        r.selectedPosition = 1;
        r.count = 1;
        r.patronId = "NORDLIB";
        r.page = vorla::test::Entries({"header", item});
    });
    // A reply left unfilled carries no error status, and the dialog takes it as a hold created.
    Queue<C0419Record>("PUT", [](C0419Record&) {});
    auto& list = OpenLending(true);
    list.RefreshForm();
    auto& form = *detailL_;
    form.ShowScreen(3);
    ASSERT_TRUE(Enabled(form, LE::kHold));
    // The controls are read while the dialog is open and their texts kept here for the checks
    // after it.
    std::map<int, std::string> shown;
    script_->OnDialog([&](win::Dialog& d) {
        for (int id : {H::kPatron, H::kPatronName, H::kAuthor, H::kPickup, H::kRecallType, H::kPriority,
                       H::kSubLibrary, H::kCollection, H::kCopy, H::kYear, H::kVolume, H::kIssue})
            shown[id] = d.Child(id)->Text();
        Type(d, H::kNote1, "For the partner's reader");
        Tick(d, H::kRush, true);
        Ok(d);
    });
    // Counted just before the press, so that reads made while opening the request do not satisfy
    // the last check.
    const std::size_t gets = CountOf<C0872Record>("C0872", "GET");
    Press(form, LE::kHold);
    const auto proposal = SentOf<C0419Record>("C0419", "GET");
    ASSERT_EQ(proposal.size(), 1u);
    EXPECT_EQ(proposal[0]->patronId, "NORDLIB");
    EXPECT_EQ(proposal[0]->documentNumber, 7);
    EXPECT_EQ(proposal[0]->itemSequence, 1);
    EXPECT_EQ(shown[H::kPatron], "NORDLIB");
    EXPECT_EQ(shown[H::kPatronName], "Northern Library");
    // The proposal did carry an author, so an empty field here shows that the form dropped it. The
    // PUT is checked for the same below.
    EXPECT_EQ(shown[H::kAuthor], "");
    EXPECT_EQ(shown[H::kPickup], "MAIN");
    EXPECT_EQ(shown[H::kPriority], "30");
    EXPECT_EQ(shown[H::kCopy], "2");
    EXPECT_EQ(shown[H::kYear], "1999");
    EXPECT_EQ(shown[H::kVolume], "Vol. 3");
    EXPECT_EQ(shown[H::kIssue], "No. 4");
    const auto put = SentOf<C0419Record>("C0419", "PUT");
    ASSERT_EQ(put.size(), 1u);
    // The patron kept from the proposal, the item's values as the form left them.
    EXPECT_EQ(put[0]->patronId, "NORDLIB");
    EXPECT_EQ(put[0]->override, "N");
    EXPECT_EQ(put[0]->note1, "For the partner's reader");
    EXPECT_EQ(put[0]->rushRequest, "Y");
    EXPECT_EQ(put[0]->exactRequest, "N");
    EXPECT_EQ(put[0]->author, "");
    EXPECT_EQ(put[0]->fromDate, 20260105);
    EXPECT_EQ(put[0]->toDate, 20260605);
    EXPECT_EQ(put[0]->pickupLocation, "MAIN");
    EXPECT_EQ(put[0]->copy, 2);
    EXPECT_EQ(put[0]->enumeration[4], "Part 1");
    EXPECT_EQ(put[0]->requestCount, 0);
    // The request is read again after the hold.
    EXPECT_GT(CountOf<C0872Record>("C0872", "GET"), gets);
    // The runner is reached through a static accessor and would otherwise still be set for the
    // tests that follow.
    LE::HoldRunner() = nullptr;
}

TEST_F(LocalHoldTest, AProposalRefusedOrDeclinedOpensNoDialog) {
    struct Case {
        const char* name;
        int status;
        bool rules;
        int answer;  // of the rule list
        // What the constructor reports: 0 when the dialog can be run, 1 when the rule list was
        // declined, and the server's own status for another error, here 33.
        int failure;
        bool opens;
    };
    const Case cases[] = {
        {"rules declined", 20, true, win::cmd::Cancel, 1, false},
        {"rules accepted", 20, true, win::cmd::Ok, 0, true},
        {"server error", 33, false, 0, 33, false},
    };
    for (const Case& c : cases) {
        // Drops the previous case's proposal, so that each case is answered only by its own.
        server.ClearReplies();
        Reply<C0419Record>("GET", [&](C0419Record& r) {
            Proposal(r);
            if (c.rules)
                Refusal(r, {"Patron has too many holds"});
            else if (c.status != 0) {
                r.header.returnStatus = c.status;
                r.header.errorText = "No proposal";
            }
        });
        bool ran = false;
        // Scripts are used in the order the dialogs appear: the rule list comes up during
        // construction, the hold itself only in DoModal. Swapping the two registrations would give
        // each dialog the other's action.
        if (c.rules)
            script_->OnDialog([&](win::Dialog& d) { d.Send(win::msg::Command, c.answer, 0); });
        if (c.opens)
            script_->OnDialog([&](win::Dialog& d) {
                ran = true;
                Cancel(d);
            });
        const std::size_t boxes = script_->MessageBoxes().size();
        if (!c.rules)
            script_->AnswerMessageBox(win::cmd::Ok);
        // A value no case expects, so a constructor that left it unwritten would fail the
        // comparison.
        int failure = -99;
        auto dialog = std::make_unique<H>(&frame_, 7, 1, "NORDLIB", failure);
        EXPECT_EQ(failure, c.failure) << c.name;
        if (failure == 0) {
            EXPECT_EQ(dialog->DoModal(), win::cmd::Cancel) << c.name;
        }
        EXPECT_EQ(ran, c.opens) << c.name;
        EXPECT_EQ(script_->MessageBoxes().size() - boxes, c.rules ? 0u : 1u) << c.name;
    }
    // The last case's error reply is still in force, so no dialog opens and the result is 0,
    // neither Ok nor Cancel.
    EXPECT_EQ(RunItemCreateHold(&frame_, 7, 1, "NORDLIB"), 0);
}

TEST_F(LocalHoldTest, TheHoldsRepliesAndWhetherTheDialogCloses) {
    struct Case {
        const char* name;
        // One reply for each PUT, in order. An accepted rule list leads to a second PUT, so those
        // cases need two.
        std::vector<std::function<void(C0419Record&)>> replies;
        std::vector<int> listAnswers;  // each rule list shown
        std::vector<std::string> overrides;
        bool closes;
        bool statusText;  // a field error shown in the status line
        std::size_t boxes;
    };
    auto ok = [](C0419Record&) {};
    auto rules = [](C0419Record& r) { Refusal(r, {"Item is on the shelf", "Patron is blocked"}); };
    auto field = [](C0419Record& r) { Refusal(r, {}, 1); };
    auto error = [](C0419Record& r) {
        r.header.returnStatus = 33;
        r.header.errorText = "Hold not created";
    };
    // In "rules overridden" the first PUT goes out with N and is refused with a list; accepting it
    // sends the same hold with Y, which succeeds and closes the dialog. A declined list sends
    // nothing more.
    const std::vector<Case> cases{
        {"created", {ok}, {}, {"N"}, true, false, 0},
        {"field error", {field}, {}, {"N"}, false, true, 0},
        {"rules declined", {rules}, {win::cmd::Cancel}, {"N"}, false, false, 0},
        {"rules overridden", {rules, ok}, {win::cmd::Ok}, {"N", "Y"}, true, false, 0},
        // After an override a second refusal is never offered as a list again.
        {"refused after override", {rules, rules}, {win::cmd::Ok}, {"N", "Y"}, false, true, 0},
        {"field error after override", {rules, field}, {win::cmd::Ok}, {"N", "Y"}, false, true, 0},
        {"error", {error}, {}, {"N"}, false, false, 1},
        {"error after override", {rules, error}, {win::cmd::Ok}, {"N", "Y"}, false, false, 1},
    };
    for (const Case& c : cases) {
        const std::size_t puts = CountOf<C0419Record>("C0419", "PUT");
        for (const auto& fill : c.replies) Queue<C0419Record>("PUT", fill);
        bool ended = false;
        std::string status, name;
        const std::size_t boxes = script_->MessageBoxes().size();
        script_->OnDialog([&](win::Dialog& d) {
            // Registered from inside the hold's own script, since the lists appear only after OK
            // is sent, while that dialog is still open.
            for (int answer : c.listAnswers)
                script_->OnDialog([answer](win::Dialog& list) { list.Send(win::msg::Command, answer, 0); });
            if (c.boxes > 0)
                script_->AnswerMessageBox(win::cmd::Ok);
            Ok(d);
            // Must be read before the Cancel below, which would end the dialog in every case.
            ended = d.IsEnded();
            status = d.Child(H::kStatus)->Text();
            name = d.Child(H::kPatronName)->Text();
            Cancel(d);
        });
        const int result = RunItemCreateHold(&frame_, 7, 1, "NORDLIB");
        EXPECT_EQ(result, c.closes ? win::cmd::Ok : win::cmd::Cancel) << c.name;
        EXPECT_EQ(ended, c.closes) << c.name;
        EXPECT_EQ(Overrides(puts), c.overrides) << c.name;
        EXPECT_EQ(!status.empty(), c.statusText) << c.name << ": " << status;
        EXPECT_EQ(script_->MessageBoxes().size() - boxes, c.boxes) << c.name;
        // A refusal names the patron the server checked.
        const bool refused = std::string(c.name) != "created" && std::string(c.name) != "error";
        EXPECT_EQ(name, refused ? "Northern Library (checked)" : "Northern Library") << c.name;
    }
}

TEST_F(LocalHoldTest, WithoutAPatronOkWaitsForOneTypedOrEntered) {
    Reply<C0419Record>("GET", [](C0419Record& r) {
        Proposal(r);
        r.patronId.clear();
        r.patronName.clear();
    });
    Queue<C0419Record>("PUT", [](C0419Record&) {});
    std::vector<bool> okStates;
    std::string name;
    const int result = Run(
        [&](win::Dialog& d) {
            okStates.push_back(d.Child(H::kOk)->IsEnabled());
            Type(d, H::kPatron, "  ");
            okStates.push_back(d.Child(H::kOk)->IsEnabled());
            Type(d, H::kPatron, "pb0042");
            okStates.push_back(d.Child(H::kOk)->IsEnabled());
            // Enter asks for that patron's proposal.
            Reply<C0419Record>("GET", [](C0419Record& r) {
                // Replaces the proposal without a patron while the dialog is open, so only the
                // request made by Enter receives it.
                Proposal(r);
                r.patronId = "KEY-0042";
                r.patronName = "Partner Desk";
                r.pickupFilter = "09";
            });
            d.Send(win::msg::Command, win::MakeWParam(H::kPatron, 1135), 0);
            name = d.Child(H::kPatronName)->Text();
            // The same ID again asks nothing.
            d.Send(win::msg::Command, win::MakeWParam(H::kPatron, 1135), 0);
            Ok(d);
        },
        "");
    // No patron at first, blanks only, then a real ID: blanks count as no patron and leave OK
    // disabled.
    EXPECT_EQ(okStates, (std::vector<bool>{false, false, true}));
    EXPECT_EQ(name, "Partner Desk");
    EXPECT_EQ(CountOf<requests::C0106Record>("C0106", "ID"), 1u);
    const auto gets = SentOf<C0419Record>("C0419", "GET");
    // One request from opening without a patron and one from the first Enter. The second Enter and
    // OK add none.
    ASSERT_EQ(gets.size(), 2u);
    EXPECT_EQ(gets[0]->patronId, "");
    EXPECT_EQ(gets[1]->patronId, "KEY-0042");
    const auto put = SentOf<C0419Record>("C0419", "PUT");
    ASSERT_EQ(put.size(), 1u);
    EXPECT_EQ(put[0]->patronId, "KEY-0042");
    EXPECT_EQ(result, win::cmd::Ok);
}

TEST_F(LocalHoldTest, APatronTheServerDoesNotKnowLeavesTheDialogOpenWithTheTypedId) {
    Status("C0106", "ID", 33, "No such patron");
    std::string typed;
    // Starts as true so that the check below fails if the action never ran.
    bool ended = true;
    // Two boxes, one for the lookup made by Enter and one for the lookup made by OK.
    script_->AnswerMessageBox(win::cmd::Ok).AnswerMessageBox(win::cmd::Ok);
    Run([&](win::Dialog& d) {
        Type(d, H::kPatron, "NOBODY");
        d.Send(win::msg::Command, win::MakeWParam(H::kPatron, 1135), 0);
        // OK with an ID other than the remembered one looks it up first and stops.
        Ok(d);
        typed = d.Child(H::kPatron)->Text();
        ended = d.IsEnded();
    });
    EXPECT_EQ(typed, "NOBODY");
    EXPECT_FALSE(ended);
    EXPECT_EQ(CountOf<C0419Record>("C0419", "PUT"), 0u);
    // Only the opening proposal was requested; a failed lookup does not go on to ask for another.
    EXPECT_EQ(CountOf<C0419Record>("C0419", "GET"), 1u);
}

TEST_F(LocalHoldTest, TheExactItemBoxKeepsTheFilterAndSendsItEmpty) {
    Queue<C0419Record>("PUT", [](C0419Record&) {});
    std::vector<std::string> restored;
    bool disabled = false;
    Run([&](win::Dialog& d) {
        // Both fields are changed from the proposal first, so the later comparison shows that
        // unticking brings back what was typed, WEST and not MAIN, along with the untouched copy
        // and issue.
        Type(d, H::kSubLibrary, "WEST");
        Type(d, H::kVolume, "Vol. 9");
        Tick(d, H::kExact, true);
        disabled = !d.Child(H::kSubLibrary)->IsEnabled() && !d.Child(H::kIssue)->IsEnabled();
        EXPECT_EQ(d.Child(H::kVolume)->Text(), "");
        Tick(d, H::kExact, false);
        for (int id : {H::kSubLibrary, H::kVolume, H::kCopy, H::kIssue}) restored.push_back(d.Child(id)->Text());
        EXPECT_TRUE(d.Child(H::kSubLibrary)->IsEnabled());
        // Ticked again before OK, so the hold is sent with the filter emptied although its values
        // had just been restored. An emptied copy goes out as 0.
        Tick(d, H::kExact, true);
        Ok(d);
    });
    EXPECT_TRUE(disabled);
    EXPECT_EQ(restored, (std::vector<std::string>{"WEST", "Vol. 9", "2", "No. 4"}));
    const auto put = SentOf<C0419Record>("C0419", "PUT");
    ASSERT_EQ(put.size(), 1u);
    EXPECT_EQ(put[0]->exactRequest, "Y");
    EXPECT_EQ(put[0]->subLibrary, "");
    EXPECT_EQ(put[0]->collection, "");
    EXPECT_EQ(put[0]->copy, 0);
    EXPECT_EQ(put[0]->enumeration[3], "");
}

TEST_F(LocalHoldTest, TheListsAreFilteredByItemPatronAndSubLibrary) {
    std::vector<std::string> filters;
    Run([&](win::Dialog& d) {
        auto& hold = dynamic_cast<H&>(d);
        filters.push_back(hold.PickupFilter());
        Type(d, H::kSubLibrary, " W E ");
        filters.push_back(hold.ItemStatusFilter());
        filters.push_back(hold.CollectionFilter());
        // Without a patron the pickup places are not the patron's.
        Type(d, H::kPatron, "");
        filters.push_back(hold.PickupFilter());
        EXPECT_EQ(hold.RememberedPatron(), "");
        EXPECT_EQ(d.Child(H::kPatronName)->Text(), "");
    });
    // The pickup filter is nine digits of document, six of sequence and the proposal's 07, which
    // turns into two blanks once the patron is cleared. The typed " W E " loses its blanks to
    // become WE, and the collection filter pads it to five places after ADM01.
    EXPECT_EQ(filters, (std::vector<std::string>{"00000000700000107", "WE", "ADM01WE   ", "000000007000001  "}));
}

TEST_F(LocalHoldTest, PicturesInBothReadingDirections) {
    // Left to right comes first, because the switch to right to left is not undone within the
    // loop.
    for (int direction = 0; direction < 2; ++direction) {
        if (direction == 1)
            UseRightToLeft();
        Run([&](win::Dialog& d) {
            // Shown before the picture is taken, so that the status line appears in it with text.
            dynamic_cast<AScreenDialog&>(d).ShowStatusText("Not a pickup place of the item");
            Snapshot(d, "norrel-local-hold");
        });
    }
}

}  // namespace
}  // namespace vorla::norrel::test
