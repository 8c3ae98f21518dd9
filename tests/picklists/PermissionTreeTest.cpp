// The function permission trees, the user library choice, the sub-library permissions
// and the permission summary, driven headless against the stand-in server through the
// real router: what each command sends, which question it asks, and the tree's shape
// after a branch comes back.
#include <algorithm>
#include <cstdio>
#include <map>

#include "PatronListServer.h"
#include "forms/AListBox.h"
#include "forms/AScreenTabCtrl.h"
#include "forms/ATreeCtrl.h"
#include "picklists/PermissionInfo.h"
#include "picklists/PrivilegesFuncsUpdate.h"
#include "picklists/PrivilegesFunctions.h"
#include "picklists/PrivilegesFunctionsSum.h"
#include "platform/win/Controls.h"
#include "platform/win/MessageBox.h"
#include "requests/SessionServices.h"
#include "requests/StaffPermissionServices.h"
#include "search/FindDlg.h"

namespace picklist_test {
namespace {

using vorla::requests::C0104Record;
using vorla::requests::C0601Record;
using vorla::requests::C0604Record;
using vorla::requests::C0610Record;
using vorla::requests::FunctionNode;

// One node of the stand-in server's permission tree.
struct Node {
    // 0 is a function, 1 a sub-function, 2 a sub-library entry. The nodes stand in tree order, so
    // a node belongs to the nearest earlier one that is a level higher.
    int depth;
    std::string label, function, sub, subLibrary, status;
    // In state, '2' is a granted permission, '1' a denied one and a blank none of its own. A whole
    // other than 'Y' makes a change ask about single sub-libraries first. kind repeats the depth
    // as a digit.
    char state, modifiable, whole, kind;
    // May be true without any nodes below, as for "Loan desk": the dialog then fetches the entries
    // when the item is first expanded.
    bool hasChildren = false;
    int image = 0;
};

// The widths put the function at 20, the sub-function at 40, the status at 60 and the four flags
// at 70 to 73, before the text is filled up to 100. A wrong width here would shift every later
// column.
std::string NodeText(const Node& n) {
    std::string text = Padded("ANNA", 10) + Padded("MAIN", 5) + Padded(n.subLibrary, 5) +
                       Padded(n.function, 20) + Padded(n.sub, 20) + Padded(n.status, 10) + n.state +
                       n.modifiable + n.whole + n.kind;
    return Padded(text, 100);
}

// The key is the id as ten digits, 1 becoming "0000000001", which fits the 16-byte buffer. Note
// the meaning of leaf: "Y" is sent for a node that has children.
FunctionNode Wire(const Node& n, int id) {
    FunctionNode f;
    f.level = n.depth;
    f.text = NodeText(n);
    char key[16];
    std::snprintf(key, sizeof key, "%010d", id);
    f.key = key;
    f.label = n.label;
    f.leaf = n.hasChildren ? "Y" : "N";
    f.image = n.image;
    return f;
}

// The ITEMS module: a function partly denied with three sub-functions (one filled on
// first expansion, one with two sub-library entries), a function not granted, and a
// function partly granted.
std::vector<Node> ItemsModule() {
    return {
        {0, "Loans", "LOANS", "", "", "PARTIAL-D", ' ', 'N', 'N', '0', true, 5},
        {1, "Renew loans", "LOANS", "RENEW", "", "", '2', 'Y', 'Y', '1', false, 2},
        {1, "Loan desk", "LOANS", "DESK", "", "", ' ', 'N', 'N', '1', true, 0},
        {1, "Return desk", "LOANS", "RETURN", "", "", '1', 'Y', 'N', '1', true, 1},
        {2, "MAIN Main library", "LOANS", "RETURN", "MAIN", "", '2', 'Y', 'N', '2', false, 2},
        {2, "WEST West", "LOANS", "RETURN", "WEST", "", ' ', 'N', 'N', '2', false, 0},
        {0, "Holds", "HOLDS", "", "", "NOT-GRANT", ' ', 'N', 'N', '0', true, 0},
        {1, "Hold shelf", "HOLDS", "SHELF", "", "", '1', 'N', 'Y', '1', false, 1},
        {0, "Cash", "CASH", "", "", "PARTIAL", ' ', 'Y', 'N', '0', false, 5},
    };
}

// One change request as the server received it. subLibrary is just the first code of the request
// and count tells how many were sent.
struct Change {
    std::string sub, userLibrary, function, subFunction, module, subLibrary;
    long count = 0;
};

// Sends the command as the button would and then lets waiting messages run, so that the reload and
// the new button states are in place for the next check. It does not look at whether the button is
// enabled.
void Click(Dialog& d, int id) {
    d.SendCommand(id, 0, d.Item(id));
    PumpWaitingMessages();
}

// Walks the siblings in a loop and the children by recursion, parents first. Each item gives one
// line of two blanks per level, the label, a bar and the image, such as "  Renew loans|2" for a
// sub-function. A whole tree can thus be compared as one string.
std::string Dump(const ATreeCtrl& tree, TreeItem item, int depth) {
    std::string out;
    for (; item != 0; item = tree.GetNextSibling(item)) {
        out += std::string(static_cast<std::size_t>(depth) * 2, ' ') + tree.GetItemText(item) + "|" +
               std::to_string(tree.GetItemImage(item)) + "\n";
        out += Dump(tree, tree.GetChildItem(item), depth + 1);
    }
    return out;
}
std::string Dump(const ATreeCtrl& tree) {
    return Dump(tree, tree.GetRootItem(), 0);
}

// Searches depth first and returns the first match, or 0. Labels can repeat: once "Loan desk" is
// filled, "MAIN Main library" stands under it as well as under "Return desk", and the upper one is
// found.
TreeItem FindLabel(const ATreeCtrl& tree, TreeItem item, const std::string& label) {
    for (; item != 0; item = tree.GetNextSibling(item)) {
        if (tree.GetItemText(item) == label)
            return item;
        if (TreeItem found = FindLabel(tree, tree.GetChildItem(item), label))
            return found;
    }
    return 0;
}

class PermissionTreeTest : public PickListFixture {
  protected:
    void SetUp() override {
        PickListFixture::SetUp();
        module_ = ItemsModule();
        Answer<C0601Record>("", [this](const C0601Record& asked, C0601Record& r) {
            const std::string sub = asked.header.subFunction;
            // Five parts joined by four blanks, empty parts included. A module load is therefore
            // "TREE-MOD ITEMS" with three trailing blanks and the library check "CHECK-LIB" with
            // four, and the expected strings in the tests must keep them.
            calls_.push_back(sub + " " + asked.module + " " + asked.functionKey + " " + asked.subFunctionKey +
                             " " + asked.nodeCode);
            // Looked up with count first, because fail_[sub] alone would insert an entry for a
            // request that is meant to succeed.
            if (fail_.count(sub) != 0) {
                r.header.returnStatus = fail_[sub];
                r.header.errorText = "refused";
                return;
            }
            std::vector<Node> nodes;
            // The module asked for is not looked at, so each tab that loads receives the same
            // nodes. CHECK-LIB matches none of the branches and is answered with an empty tree.
            if (sub == "TREE-MOD") {
                nodes = module_;
            } else if (sub == "TREE-GROUP") {
                nodes = Group(asked.functionKey);
            } else if (sub == "TREE-CHILD") {
                nodes = Child(asked.functionKey, asked.subFunctionKey);
            } else if (sub == "TREE-SUM") {
                nodes = module_;
            }
            // The damaged nodes stand in for each tree reply, but not for the library check, which
            // has to succeed for the dialog to get as far as loading a tree.
            if (!damaged_.empty() && sub != "CHECK-LIB") {
                nodes = damaged_;
            }
            ++generation_;
            r.nodeCount = static_cast<long>(nodes.size());
            r.positionToSelect = select_;
            for (std::size_t i = 0; i < nodes.size(); ++i)
                r.nodes[i] = Wire(nodes[i], static_cast<int>(i + 1));
        });
        Answer<C0610Record>("", [this](const C0610Record& asked, C0610Record& r) {
            // The request is recorded before it can be refused, so changes_ also counts changes
            // that fail. The first sub-library is read only when the request has one.
            changes_.push_back({asked.header.subFunction, asked.userLibrary, asked.functionKey,
                                asked.subFunctionKey, asked.module,
                                asked.subLibraryCount > 0 ? asked.subLibraries[0] : "",
                                asked.subLibraryCount});
            if (changeFails_)
                r.header.returnStatus = 12;
        });
    }
    void TearDown() override {
        // The runner is kept outside the fixture and may refer to locals of the test that set it.
        // Clearing it here keeps a later test from calling into variables that are gone.
        SetPermissionFindRunner(nullptr);
        PickListFixture::TearDown();
    }
    // A reloaded branch shows its labels marked, so that a test sees what came back.
    std::string Mark(const std::string& label) const { return label + " *"; }
    // Each function node switches the copying on or off, so the result is the function and what
    // follows it up to the next function. For HOLDS that is "Holds *" and "Hold shelf *". The
    // function's image becomes 4, a value module_ does not use, which shows that the branch came
    // from this reply.
    std::vector<Node> Group(const std::string& function) const {
        std::vector<Node> out;
        bool in = false;
        for (const Node& n : module_) {
            if (n.depth == 0)
                in = n.function == function;
            if (in) {
                Node m = n;
                m.label = Mark(n.label);
                m.image = n.depth == 0 ? 4 : n.image;
                out.push_back(m);
            }
        }
        return out;
    }
    // Returns the function, the sub-function and its sub-library entries: for LOANS and RETURN
    // these are "Loans *", "Return desk *" and the MAIN and WEST entries. The function's image
    // becomes 3, so a test can tell whether the dialog took over its state even though it keeps
    // the old label.
    std::vector<Node> Child(const std::string& function, const std::string& sub) const {
        std::vector<Node> out;
        for (const Node& n : module_) {
            if (n.function != function)
                continue;
            if (n.depth == 0 || n.sub == sub) {
                Node m = n;
                m.label = Mark(n.label);
                m.image = n.depth == 0 ? 3 : n.image;
                out.push_back(m);
            }
        }
        // The sub-function that fills on first expansion has its entries only here.
        if (sub == "DESK") {
            out.push_back(
                {2, "MAIN Main library", "LOANS", "DESK", "MAIN", "", '2', 'N', 'N', '2', false, 2});
            out.push_back({2, "EAST East", "LOANS", "DESK", "EAST", "", '1', 'N', 'N', '2', false, 1});
        }
        return out;
    }
    // Two granted sub-libraries and a table of four codes for the sub-library dialog. The table's
    // entry count is 5, as the header is an entry too, and more is "N" so that no further page is
    // asked for.
    void AnswerSubLibraries() {
        Answer<C0610Record>("GET-SUBLIB", [](const C0610Record&, C0610Record& r) {
            r.subLibraryCount = 2;
            r.subLibraries[0] = "MAIN";
            r.flags[0] = "Y";
            r.subLibraries[1] = "WEST";
            r.flags[1] = "N";
        });
        Answer<C0104Record>("", [](const C0104Record&, C0104Record& r) {
            std::vector<std::string> items{Line("HEADER")};
            for (const char* c : {"MAIN", "WEST", "EAST", "PORT"})
                items.push_back(Line(Padded(c, 5) + c, {{30, c}, {70, std::string("Sub-library ") + c}}));
            r.entryCount = static_cast<long>(items.size());
            r.more = "N";
            r.entryData = Packed(items);
        });
    }
    static PrivilegesFunctions& Functions(Dialog& d) { return dynamic_cast<PrivilegesFunctions&>(d); }
    // Returns false for a label that is not in the current tree, so callers assert on it before
    // they press a button. The messages run before it returns, since the buttons follow the
    // selection.
    static bool Select(PrivilegesFunctions& f, const std::string& label) {
        ATreeCtrl& tree = f.CurrentTree();
        const TreeItem item = FindLabel(tree, tree.GetRootItem(), label);
        if (item == 0)
            return false;
        tree.SelectItem(item);
        PumpWaitingMessages();
        return true;
    }
    static bool Enabled(Dialog& d, int id) { return d.Item(id)->IsEnabled(); }
    // Queues the action for the dialog and then opens it. A failed ASSERT leaves only the action,
    // not the dialog, so the handler closes the dialog itself whenever the action has not. If the
    // dialog does not open, the action is not run.
    int Run(const std::function<void(PrivilegesFunctions&)>& action) {
        script_->OnDialog([action](Dialog& d) {
            action(Functions(d));
            if (!d.IsEnded())
                d.EndDialog(cmd::Cancel);
        });
        return RunPrivilegesFunctions(nullptr, "LIB01", "ANNA", "MAIN");
    }

    // One script serves the whole test, so its message boxes add up over several runs. Tests that
    // loop over cases use a script of their own for each case.
    ScopedModalScript script_;
    std::vector<Node> module_;
    std::vector<Node> damaged_;
    std::vector<std::string> calls_;
    std::vector<Change> changes_;
    // Sub-function to the return status it shall fail with; a sub-function that is not listed
    // succeeds.
    std::map<std::string, int> fail_;
    bool changeFails_ = false;
    long select_ = C0601Record::kSelectRoot;
    int generation_ = 0;
};

// What Dump gives for the nodes of ItemsModule. "Loan desk" has no lines below it, because its
// entries are not part of the module reply.
const char* const kItemsShape =
    "Loans|5\n  Renew loans|2\n  Loan desk|0\n  Return desk|1\n    MAIN Main library|2\n    WEST West|0\n"
    "Holds|0\n  Hold shelf|1\nCash|5\n";

TEST_F(PermissionTreeTest, TabsLoadOnFirstViewAndStayLoaded) {
    Run([&](PrivilegesFunctions& f) {
        EXPECT_EQ(f.Text(), "Function permissions of ANNA in MAIN");
        EXPECT_EQ(Dump(f.Tree(0)), kItemsShape);
        // 9999 selects the first root item.
        EXPECT_EQ(f.Tree(0).GetItemText(f.Tree(0).GetSelectedItem()), "Loans");
        // The title carries the position counted from 1, so tab 6 is "7.".
        EXPECT_EQ(f.TabControl()->ShownTitle(6), "7. Common");
        f.TabControl()->SelectTab(4);
        PumpWaitingMessages();
        EXPECT_FALSE(Enabled(f, kPermissionFindNext));
        f.TabControl()->SelectTab(0);
        PumpWaitingMessages();
    });
    // Going back to tab 0 sends nothing: the library check and one load for each of the two tabs
    // viewed are all there is.
    EXPECT_EQ(calls_, (std::vector<std::string>{"CHECK-LIB    ", "TREE-MOD ITEMS   ", "TREE-MOD PELVO   "}));
    auto check = Sent<C0601Record>(0);
    EXPECT_EQ(check->userName, "ANNA");
    EXPECT_EQ(check->userLibrary, "MAIN");
    EXPECT_TRUE(script_->Unexpected().empty());
}

// Every module tab shows its whole title, in both reading directions: the dialog opens wide
// enough for its strip, with the buttons beside the strip and inside the screen, and no tab
// lies past the strip's end, whichever tab is chosen.
TEST_F(PermissionTreeTest, EveryModuleTabShowsItsWholeTitle) {
    // Left to right has to go first, because the direction is not switched back within the test.
    for (bool rightToLeft : {false, true}) {
        SCOPED_TRACE(rightToLeft ? "right to left" : "left to right");
        if (rightToLeft)
            RightToLeft();
        Run([&](PrivilegesFunctions& f) {
            AScreenTabCtrl& tabs = *f.TabControl();
            ASSERT_EQ(tabs.GetItemCount(), 7);
            auto dc = tabs.GetClientContext();
            ASSERT_NE(dc, nullptr);
            // The chosen tab is drawn in bold and needs more room, so a tab from the start and two
            // from the end of the strip take their turn at being chosen.
            for (int chosen : {0, 5, 6}) {
                tabs.SelectTab(chosen);
                PumpWaitingMessages();
                for (int i = 0; i < tabs.GetItemCount(); ++i) {
                    SCOPED_TRACE(tabs.ShownTitle(i));
                    const Rect r = tabs.GetItemRect(i);
                    // The title is drawn 3 pixels in from either side of its tab, in bold on
                    // the chosen tab.
                    dc->SelectFont(MakeWindowFont(i == chosen ? "TabSelect" : "TabNormal"));
                    // The 6 is twice the 3 pixels of margin: a tab 80 pixels wide has 74 left, and
                    // the measured title may not be wider than that.
                    EXPECT_GE(r.Width() - 6, dc->MeasureText(tabs.ShownTitle(i)).cx);
                    EXPECT_GE(r.left, 0);
                    EXPECT_LE(r.right, tabs.ClientRect().right) << "past the strip's end";
                }
            }
            EXPECT_LE(f.WindowRect().Width(), WorkAreaRect().Width());
            const Rect strip = tabs.WindowRect();
            for (int id : {kPermissionAllowed, static_cast<int>(cmd::Cancel)}) {
                const Rect button = f.Item(id)->WindowRect();
                // In the mirrored dialog the buttons lie to the left of the strip, so the
                // comparison turns round with the reading direction.
                if (rightToLeft)
                    EXPECT_LE(button.right, strip.left) << id;
                else
                    EXPECT_GE(button.left, strip.right) << id;
                EXPECT_LE(button.right, f.ClientRect().right) << id;
                EXPECT_GE(button.left, 0) << id;
            }
        });
    }
    EXPECT_TRUE(script_->Unexpected().empty());
}

TEST_F(PermissionTreeTest, AFailedLibraryCheckDoesNotOpen) {
    fail_["CHECK-LIB"] = 12;
    script_->AnswerMessageBox(cmd::Ok);
    EXPECT_EQ(RunPrivilegesFunctions(nullptr, "LIB01", "ANNA", "MAIN"), 2);
    // The refusal comes before a dialog is created, so the message is all the user sees, and the
    // single entry in calls_ is the check itself.
    EXPECT_EQ(script_->DialogsRun(), 0);
    EXPECT_EQ(calls_.size(), 1u);
}

TEST_F(PermissionTreeTest, ButtonsFollowTheSelectedNode) {
    // State '2' greys Allowed, '1' greys Denied, and a blank leaves both on. Delete is off only
    // for "Holds", whose status is NOT-GRANT. Modify is on in the rows whose node is modifiable
    // and has a state: "Renew loans" is '2' and 'Y', while "Hold shelf" is '1' but 'N'.
    struct Case {
        const char* label;
        bool allowed, denied, remove, modify;
    } cases[] = {
        {"Loans", true, true, true, false},
        {"Holds", true, true, false, false},
        {"Renew loans", false, true, true, true},
        {"Hold shelf", true, false, true, false},
        {"Loan desk", true, true, true, false},
        {"Return desk", true, true, true, true},
        {"MAIN Main library", false, true, true, true},
        // A sub-library entry without a permission of its own opens both changes.
        {"WEST West", true, true, true, false},
    };
    Run([&](PrivilegesFunctions& f) {
        for (const Case& c : cases) {
            ASSERT_TRUE(Select(f, c.label)) << c.label;
            EXPECT_EQ(Enabled(f, kPermissionAllowed), c.allowed) << c.label;
            EXPECT_EQ(Enabled(f, kPermissionDenied), c.denied) << c.label;
            EXPECT_EQ(Enabled(f, kPermissionDelete), c.remove) << c.label;
            EXPECT_EQ(Enabled(f, kPermissionModify), c.modify) << c.label;
            EXPECT_TRUE(Enabled(f, kPermissionAllowAll)) << c.label;
        }
        // An item without its record (a full store) counts as no node selected.
        f.CurrentTree().SelectItem(f.CurrentTree().InsertItem("bare"));
        PumpWaitingMessages();
        for (int id : {kPermissionAllowed, kPermissionDenied, kPermissionDelete, kPermissionModify,
                       kPermissionAllowAll, kPermissionDenyAll, kPermissionDeleteAll})
            EXPECT_FALSE(Enabled(f, id)) << id;
    });
}

TEST_F(PermissionTreeTest, ChangesSendTheirSubFunctionOnlyAfterTheRightAnswer) {
    // A row names the node, the button and the answer to the question, then what the server must
    // see: the sub-function, the user library and the request that reloads the branch. An empty
    // sent means the answer stopped the change.
    struct Case {
        const char* label;
        int button;
        int answer;  // 0: no question expected
        const char* question;
        const char* sent;  // empty: nothing sent
        const char* userLibrary;
        const char* reload;
    } cases[] = {
        {"Loans", kPermissionAllowed, 0, "", "ALLOW-FULL", "MAIN", "TREE-GROUP ITEMS LOANS  "},
        {"Loans", kPermissionDenied, cmd::Yes, "denied only in part", "DENY-FULL", "MAIN",
         "TREE-GROUP ITEMS LOANS  "},
        {"Loans", kPermissionDenied, cmd::No, "denied only in part", "DENY-PART", "MAIN",
         "TREE-GROUP ITEMS LOANS  "},
        {"Loans", kPermissionDenied, cmd::Cancel, "denied only in part", "", "", ""},
        {"Cash", kPermissionAllowed, cmd::No, "allowed only in part", "ALLOW-PART", "MAIN",
         "TREE-GROUP ITEMS CASH  "},
        {"Cash", kPermissionAllowed, cmd::Cancel, "allowed only in part", "", "", ""},
        {"Return desk", kPermissionAllowed, cmd::Yes, "single sub-libraries", "ALLOW", "MAIN",
         "TREE-CHILD ITEMS LOANS RETURN "},
        {"Return desk", kPermissionAllowed, cmd::No, "single sub-libraries", "", "", ""},
        {"Return desk", kPermissionAllowed, cmd::Cancel, "single sub-libraries", "", "", ""},
        {"Renew loans", kPermissionDenied, 0, "", "DENY", "MAIN", "TREE-CHILD ITEMS LOANS RENEW "},
        {"MAIN Main library", kPermissionDenied, cmd::Yes, "single sub-libraries", "DENY", "MAIN",
         "TREE-CHILD ITEMS LOANS RETURN MAIN"},
        {"Renew loans", kPermissionDelete, 0, "", "DELETE", "MAIN", "TREE-CHILD ITEMS LOANS RENEW "},
        {"Loans", kPermissionDelete, 0, "", "DELETE-FULL", "MAIN", "TREE-GROUP ITEMS LOANS  "},
        {"WEST West", kPermissionDelete, 0, "", "DELETE", "MAIN", "TREE-CHILD ITEMS LOANS RETURN "},
    };
    for (const Case& c : cases) {
        const std::string what =
            std::string(c.label) + " " + std::to_string(c.button) + " " + std::to_string(c.answer);
        // Both logs belong to the fixture and grow over all rows, so they are emptied before each
        // one to make the counts below hold.
        calls_.clear();
        changes_.clear();
        ScopedModalScript script;
        if (c.answer != 0)
            script->AnswerMessageBox(c.answer);
        script->OnDialog([&](Dialog& d) {
            auto& f = Functions(d);
            ASSERT_TRUE(Select(f, c.label)) << what;
            Click(d, c.button);
            d.EndDialog(cmd::Cancel);
        });
        RunPrivilegesFunctions(nullptr, "LIB01", "ANNA", "MAIN");
        EXPECT_TRUE(script->AllUsed()) << what;
        EXPECT_TRUE(script->Unexpected().empty()) << what;
        if (c.answer != 0) {
            ASSERT_EQ(script->MessageBoxes().size(), 1u) << what;
            EXPECT_NE(script->MessageBoxes()[0].text.find(c.question), std::string::npos) << what;
            // The box opens on the answer that changes least.
            EXPECT_EQ(script->MessageBoxes()[0].style & mb::DefButtonMask,
                      std::string(c.question).find("only in part") != std::string::npos ? mb::DefButton3
                                                                                        : mb::DefButton2)
                << what;
        }
        if (*c.sent == 0) {
            EXPECT_TRUE(changes_.empty()) << what;
            // The two calls are the library check and the first load; a change that was not made
            // must not reload a branch either.
            EXPECT_EQ(calls_.size(), 2u) << what;
            continue;
        }
        ASSERT_EQ(changes_.size(), 1u) << what;
        // The record header carries ten characters of the sub-function.
        EXPECT_EQ(changes_[0].sub, std::string(c.sent).substr(0, 10)) << what;
        EXPECT_EQ(changes_[0].module, "ITEMS") << what;
        // Sub-library entries are recognized by their four-letter code before the first blank:
        // "WEST West" has it at 4, "Renew loans" at 5, and "Cash" has none.
        const bool subLibraryEntry = std::string(c.label).find(' ') == 4;
        // Allowing or denying a sub-library entry sends the entry's own code as the user library.
        // A deletion keeps the user library and names the code in the sub-library list instead, so
        // deleting "WEST West" sends MAIN and WEST.
        EXPECT_EQ(changes_[0].userLibrary, subLibraryEntry && c.button != kPermissionDelete
                                               ? std::string(c.label).substr(0, 4)
                                               : "MAIN")
            << what;
        if (c.button == kPermissionDelete) {
            // A deletion carries one sub-library in each case; for a function or a sub-function
            // that one is empty.
            EXPECT_EQ(changes_[0].count, 1) << what;
            EXPECT_EQ(changes_[0].subLibrary, subLibraryEntry ? std::string(c.label).substr(0, 4) : "")
                << what;
        }
        ASSERT_EQ(calls_.size(), 3u) << what;
        // The third call is the reload of the changed branch: a function comes back through
        // TREE-GROUP, a sub-function or one of its entries through TREE-CHILD.
        EXPECT_EQ(calls_[2], c.reload) << what;
    }
}

TEST_F(PermissionTreeTest, BranchesGoBackInPlaceForEveryKind) {
    Run([&](PrivilegesFunctions& f) {
        // A function: its whole group, between the same neighbours.
        ASSERT_TRUE(Select(f, "Holds"));
        Click(f, kPermissionAllowed);
        // Only the branch of "Holds" carries marks and it still stands between "Loans" and "Cash".
        // The unmarked rest shows that the tree was not loaded anew.
        EXPECT_EQ(Dump(f.Tree(0)),
                  "Loans|5\n  Renew loans|2\n  Loan desk|0\n  Return desk|1\n    MAIN Main library|2\n    "
                  "WEST West|0\n"
                  "Holds *|4\n  Hold shelf *|1\nCash|5\n");
        // A sub-function: under its function, behind its previous sibling; the function
        // keeps its text and takes the new state.
        ASSERT_TRUE(Select(f, "Loan desk"));
        script_->AnswerMessageBox(cmd::Yes);  // its flag is not "Y"
        Click(f, kPermissionDenied);
        // The branch was replaced, so the item is looked up again by its marked label; a handle
        // taken before the change would belong to a deleted item.
        f.CurrentTree().Expand(FindLabel(f.CurrentTree(), f.CurrentTree().GetRootItem(), "Loan desk *"),
                               true);
        PumpWaitingMessages();
        // "Loans|3" without a mark is the function's old text with the image from the reply, and
        // "Renew loans" before the new branch is unchanged.
        EXPECT_EQ(Dump(f.Tree(0)),
                  "Loans|3\n  Renew loans|2\n  Loan desk *|0\n    MAIN Main library|2\n    EAST East|1\n"
                  "  Return desk|1\n    MAIN Main library|2\n    WEST West|0\n"
                  "Holds *|4\n  Hold shelf *|1\nCash|5\n");
        // A sub-library entry: its sub-function comes back with all its entries.
        ASSERT_TRUE(Select(f, "WEST West"));
        script_->AnswerMessageBox(cmd::Yes);  // the entry's flag is not "Y"
        Click(f, kPermissionAllowed);
        EXPECT_EQ(Dump(f.Tree(0)),
                  "Loans|3\n  Renew loans|2\n  Loan desk *|0\n    MAIN Main library|2\n    EAST East|1\n"
                  "  Return desk *|1\n    MAIN Main library *|2\n    WEST West *|0\n"
                  "Holds *|4\n  Hold shelf *|1\nCash|5\n");
    });
    for (const std::string& u : script_->Unexpected()) ADD_FAILURE() << u;
}

TEST_F(PermissionTreeTest, AFailedReloadClearsAndTheTabLoadsAgain) {
    Run([&](PrivilegesFunctions& f) {
        // Set after the dialog has opened. The change itself is accepted, and only the request for
        // the branch fails.
        fail_["TREE-CHILD"] = 12;
        script_->AnswerMessageBox(cmd::Ok);
        ASSERT_TRUE(Select(f, "Renew loans"));
        Click(f, kPermissionDenied);
        // The old branch no longer matches the server after the accepted change, so the whole tree
        // is dropped, and with no node left the buttons go off.
        EXPECT_EQ(f.Tree(0).GetCount(), 0);
        for (int id : {kPermissionAllowed, kPermissionDenied, kPermissionDelete, kPermissionAllowAll})
            EXPECT_FALSE(Enabled(f, id)) << id;
        // A failed change leaves the tree as it was.
        fail_.clear();
        // Coming back to a loaded tab sends nothing, so the full shape below shows that the failed
        // reload also made the tab count as not loaded.
        f.TabControl()->SelectTab(1);
        f.TabControl()->SelectTab(0);
        PumpWaitingMessages();
        EXPECT_EQ(Dump(f.Tree(0)), kItemsShape);
        changeFails_ = true;
        script_->AnswerMessageBox(cmd::Ok);
        ASSERT_TRUE(Select(f, "Renew loans"));
        Click(f, kPermissionDenied);
        EXPECT_EQ(Dump(f.Tree(0)), kItemsShape);
    });
    // The refused change asked for no branch, so the last tree request is still the module load
    // caused by the change of tab.
    EXPECT_EQ(calls_.back(), "TREE-MOD ITEMS   ");
    EXPECT_TRUE(script_->Unexpected().empty());
}

TEST_F(PermissionTreeTest, ADamagedReplyIsRefusedAndTheTreeCleared) {
    // The second entry skips a level: it has no sub-function to hang under.
    damaged_ = {{0, "Loans", "LOANS", "", "", "", ' ', 'N', 'N', '0', true, 0},
                {2, "MAIN Main library", "LOANS", "RETURN", "MAIN", "", '2', 'N', 'N', '2', false, 2}};
    script_->AnswerMessageBox(cmd::Ok);
    // The check before the tree load succeeds, so the dialog does open, but not even the valid
    // first node of the reply is kept.
    Run([&](PrivilegesFunctions& f) { EXPECT_EQ(f.Tree(0).GetCount(), 0); });
    ASSERT_EQ(script_->MessageBoxes().size(), 1u);
    EXPECT_NE(script_->MessageBoxes()[0].text.find("damaged"), std::string::npos);
    // The same in a branch put back.
    damaged_.clear();
    Run([&](PrivilegesFunctions& f) {
        // The damage is set inside the run, because the first load has to succeed for a branch to
        // exist that can be put back. Here the step from level 1 to level 3 is what gets refused.
        damaged_ = {{0, "Loans", "LOANS", "", "", "", ' ', 'N', 'N', '0', true, 0},
                    {1, "Renew loans", "LOANS", "RENEW", "", "", '2', 'Y', 'Y', '1', false, 2},
                    {3, "Too deep", "LOANS", "RENEW", "MAIN", "", '2', 'N', 'N', '2', false, 2}};
        script_->AnswerMessageBox(cmd::Ok);
        ASSERT_TRUE(Select(f, "Renew loans"));
        Click(f, kPermissionDenied);
        EXPECT_EQ(f.Tree(0).GetCount(), 0);
    });
    EXPECT_TRUE(script_->Unexpected().empty());
}

TEST_F(PermissionTreeTest, ASubFunctionFillsOnFirstExpansionOnly) {
    Run([&](PrivilegesFunctions& f) {
        ATreeCtrl& tree = f.CurrentTree();
        TreeItem desk = FindLabel(tree, tree.GetRootItem(), "Loan desk");
        // The function is opened first, so that the sub-function is visible when it is expanded.
        tree.Expand(tree.GetRootItem(), true);
        tree.Expand(desk, true);
        PumpWaitingMessages();
        // Filling the branch replaced the item, so the old handle is given up and the marked label
        // leads to the new one, which must be open already.
        desk = FindLabel(tree, tree.GetRootItem(), "Loan desk *");
        ASSERT_NE(desk, 0u);
        EXPECT_TRUE(tree.IsExpanded(desk));
        EXPECT_EQ(tree.GetItemText(tree.GetChildItem(desk)), "MAIN Main library");
        tree.Expand(desk, false);
        tree.Expand(desk, true);
        PumpWaitingMessages();
    });
    // The second expansion finds the entries in place. The blank at the end of the string is the
    // separator before the empty sub-library code.
    EXPECT_EQ(std::count(calls_.begin(), calls_.end(), "TREE-CHILD ITEMS LOANS DESK "), 1);
}

TEST_F(PermissionTreeTest, ModuleCommandsActOnlyOnYes) {
    for (int answer : {cmd::Yes, cmd::No, cmd::Cancel}) {
        calls_.clear();
        changes_.clear();
        ScopedModalScript script;
        script->AnswerMessageBox(answer);
        script->OnDialog([&](Dialog& d) {
            ASSERT_TRUE(Select(Functions(d), "Hold shelf"));
            Click(d, kPermissionAllowAll);
            d.EndDialog(cmd::Cancel);
        });
        RunPrivilegesFunctions(nullptr, "LIB01", "ANNA", "MAIN");
        ASSERT_EQ(script->MessageBoxes().size(), 1u);
        EXPECT_NE(script->MessageBoxes()[0].text.find("module ITEMS"), std::string::npos);
        EXPECT_EQ(script->MessageBoxes()[0].style & mb::DefButtonMask, mb::DefButton2);
        // No and Cancel must both leave the server untouched; the remaining checks apply to Yes
        // alone.
        if (answer != cmd::Yes) {
            EXPECT_TRUE(changes_.empty()) << answer;
            continue;
        }
        ASSERT_EQ(changes_.size(), 1u);
        EXPECT_EQ(changes_[0].sub, "ALLOW-MOD");
        // The command is for the whole module, yet the request also carries the function and
        // sub-function of the selected node.
        EXPECT_EQ(changes_[0].function, "HOLDS");
        EXPECT_EQ(changes_[0].subFunction, "SHELF");
        // A module command can change each branch, so the module is loaded whole and not just the
        // selected part.
        EXPECT_EQ(calls_.back(), "TREE-MOD ITEMS   ");
    }
}

TEST_F(PermissionTreeTest, ModifyNearTheRootGivesEmptyLabels) {
    AnswerSubLibraries();
    // A function with a state of its own has neither grandparent nor parent.
    module_[8].state = '2';
    std::vector<std::string> labels;
    // Two dialogs are nested here: the Click in this handler opens the second one, whose handler
    // runs before Click returns. The outer handler therefore has to be queued first.
    script_->OnDialog([&](Dialog& d) {
        ASSERT_TRUE(Select(Functions(d), "Cash"));
        Click(d, kPermissionModify);
        d.EndDialog(cmd::Cancel);
    });
    script_->OnDialog([&](Dialog& d) {
        labels = {d.ItemText(kSubLibrariesFunction), d.ItemText(kSubLibrariesSubFunction)};
        d.EndDialog(cmd::Cancel);
    });
    RunPrivilegesFunctions(nullptr, "LIB01", "ANNA", "MAIN");
    // For a function selected directly the function label stays empty and the other one reads
    // "Global".
    EXPECT_EQ(labels, (std::vector<std::string>{"", "Global"}));
    // Cancel reloads nothing.
    EXPECT_EQ(calls_.back(), "TREE-MOD ITEMS   ");
    EXPECT_TRUE(script_->Unexpected().empty());
}

TEST_F(PermissionTreeTest, ModifyOnASubLibraryEntryReloadsItsSubFunction) {
    AnswerSubLibraries();
    script_->OnDialog([&](Dialog& d) {
        // At this point the label occurs once, because "Loan desk" has not been filled yet, so the
        // entry under "Return desk" is selected.
        ASSERT_TRUE(Select(Functions(d), "MAIN Main library"));
        Click(d, kPermissionModify);
        // Click returns only after the inner dialog was closed with OK, so the reloaded branch
        // with its marked label must already be in the tree.
        EXPECT_NE(
            FindLabel(Functions(d).CurrentTree(), Functions(d).CurrentTree().GetRootItem(), "Return desk *"),
            0u);
        d.EndDialog(cmd::Cancel);
    });
    script_->OnDialog([&](Dialog& d) {
        EXPECT_EQ(d.ItemText(kSubLibrariesFunction), "Loans");
        EXPECT_EQ(d.ItemText(kSubLibrariesSubFunction), "Return desk");
        Click(d, cmd::Ok);
    });
    RunPrivilegesFunctions(nullptr, "LIB01", "ANNA", "MAIN");
    // The request names the sub-function but no sub-library code, so the entry's siblings come
    // back with it.
    EXPECT_EQ(calls_.back(), "TREE-CHILD ITEMS LOANS RETURN ");
    EXPECT_TRUE(script_->Unexpected().empty());
}

TEST_F(PermissionTreeTest, CloseToTheStoreLimitTheModuleLoadsAgain) {
    Run([&](PrivilegesFunctions& f) {
        ATreeCtrl& tree = f.CurrentTree();
        // Attaching 63600 records to one item fills the store without making that many tree items.
        // The test counts on the store staying that full after the item is deleted.
        const TreeItem filler = tree.InsertItem("filler");
        for (int i = 0; i < 63600; ++i) tree.AttachItemData(filler, "", nullptr, 0);
        tree.DeleteItem(filler);
        ASSERT_TRUE(Select(f, "Renew loans"));
        Click(f, kPermissionDenied);
        // The labels have no marks, so the change was followed by a full load and not by a branch.
        // The store then holds the nine records of the module and nothing of the filler.
        EXPECT_EQ(Dump(tree), kItemsShape);
        EXPECT_EQ(tree.StoreSize(), module_.size());
    });
    EXPECT_EQ(calls_.back(), "TREE-MOD ITEMS   ");
}

TEST_F(PermissionTreeTest, FindWalksFunctionsAndTheirSubFunctions) {
    // The first three steps are one search: "DESK" finds "Loan desk", the next finds "Return
    // desk", and the third runs into the end. whole asks for a whole word, so "hol" does not find
    // "Holds", while "hold" without it does.
    struct Step {
        const char* text;
        bool matchCase, whole;
        bool next;             // FindNext instead of Find
        const char* selected;  // empty: no match
        const char* message;   // the box shown, if any
    } steps[] = {
        {"DESK", false, true, false, "Loan desk", ""},
        {"", false, false, true, "Return desk", ""},
        {"", false, false, true, "", "end"},
        // Only sub-library entries hold "West": the walk does not go that deep.
        {"west", false, false, false, "", "not found"},
        {"Desk", true, true, false, "", "not found"},
        {"desk", true, true, false, "Loan desk", ""},
        {"hol", false, true, false, "", "not found"},
        {"hold", false, false, false, "Holds", ""},
        {"", false, false, true, "Hold shelf", ""},
    };
    // The script keeps the boxes of all steps, so the expected number grows by one with each step
    // that shows a message.
    std::size_t boxes = 0;
    // No runner has been set yet, and without one there is no way to ask for a text, so the button
    // stays grey.
    Run([&](PrivilegesFunctions& f) { EXPECT_FALSE(Enabled(f, kPermissionFind)); });
    Run([&](PrivilegesFunctions& f) {
        // The dialog reads the runner when it opens.
        (void)f;
    });
    const Step* current = nullptr;
    // Stands in for the find dialog and answers from the current step. It returns 1 for an
    // accepted search, and it is set before the run because the dialog picks it up on opening.
    SetPermissionFindRunner([&](Window*, std::string& text, bool& matchCase, bool& whole) {
        text = current->text;
        matchCase = current->matchCase;
        whole = current->whole;
        return 1;
    });
    Run([&](PrivilegesFunctions& f) {
        ATreeCtrl& tree = f.CurrentTree();
        for (const Step& s : steps) {
            current = &s;
            if (*s.message != 0)
                script_->AnswerMessageBox(cmd::Ok);
            // The selection goes back to the root before each step. That a find-next still reaches
            // "Return desk" after "Loan desk" shows that the search goes on from its last match
            // and not from the selected item.
            tree.SelectItem(tree.GetRootItem());
            PumpWaitingMessages();
            const TreeItem before = tree.GetSelectedItem();
            Click(f, s.next ? kPermissionFindNext : kPermissionFind);
            if (*s.selected != 0) {
                EXPECT_EQ(tree.GetItemText(tree.GetSelectedItem()), s.selected) << s.text;
                EXPECT_TRUE(Enabled(f, kPermissionFindNext)) << s.text;
            } else {
                // A search without a match leaves the selection where it was and switches Find
                // Next off, so there is nothing to continue.
                EXPECT_EQ(tree.GetSelectedItem(), before) << s.text;
                EXPECT_FALSE(Enabled(f, kPermissionFindNext)) << s.text;
                ASSERT_EQ(script_->MessageBoxes().size(), ++boxes) << s.text;
                EXPECT_NE(script_->MessageBoxes().back().text.find(s.message), std::string::npos) << s.text;
            }
        }
    });
    EXPECT_TRUE(script_->Unexpected().empty());
}

TEST_F(PermissionTreeTest, TheFindDialogOfTheSearchLibraryServesAsTheRunner) {
    // How a program connects the two libraries.
    SetPermissionFindRunner([](Window* parent, std::string& text, bool& matchCase, bool& wholeString) {
        FindDlg dlg(parent);
        if (dlg.DoModal() != cmd::Ok)
            return 2;
        text = dlg.FindText();
        matchCase = dlg.MatchCase() != 0;
        wholeString = dlg.WholeString() != 0;
        return 1;
    });
    // Pressing Find opens the find dialog inside this handler, so the handler that fills it in is
    // queued second and finishes before the selection is read.
    script_->OnDialog([&](Dialog& d) {
        Click(d, kPermissionFind);
        EXPECT_EQ(Functions(d).CurrentTree().GetItemText(Functions(d).CurrentTree().GetSelectedItem()),
                  "Return desk");
        d.EndDialog(cmd::Cancel);
    });
    script_->OnDialog([&](Dialog& d) {
        // Typed text goes to the control with the focus, so the text field gets it first.
        d.Item(FindDlg::kText)->SetFocus();
        t::TypeText("Return");
        dynamic_cast<Button*>(d.Item(FindDlg::kCase))->SetCheck(1);
        Click(d, cmd::Ok);
    });
    RunPrivilegesFunctions(nullptr, "LIB01", "ANNA", "MAIN");
    EXPECT_TRUE(script_->Unexpected().empty());
}

// --- The user library ------------------------------------------------------------------------

class PermissionInfoTest : public PickListFixture {
  protected:
    void SetUp() override {
        PickListFixture::SetUp();
        Answer<C0604Record>("", [](const C0604Record& asked, C0604Record& r) {
            const std::vector<vorla::requests::LibraryEntry> all = {
                {"NORTH", "North region", 1}, {"MAIN", "Main library", 2},  {"WEST", "West branch", 3},
                {"EAST", "East branch", 3},   {"SOUTH", "South region", 1}, {"PORT", "Port library", 2}};
            // The start position is echoed and the number sent equals the total, which tells the
            // client that no further page is needed.
            r.firstPosition = asked.firstPosition;
            r.total = static_cast<long>(all.size());
            r.entriesSent = static_cast<long>(all.size());
            // The third value of an entry is its level, and the order makes the tree: WEST and
            // EAST at level 3 hang under MAIN, and SOUTH at level 1 starts a new root.
            for (std::size_t i = 0; i < all.size(); ++i) r.entries[i] = all[i];
        });
    }
};

TEST_F(PermissionInfoTest, LevelsMakeTheTreeAndOnlyAListedCodeIsAccepted) {
    ScopedModalScript script;
    script->AnswerMessageBox(cmd::Ok);
    script->OnDialog([&](Dialog& d) {
        auto& tree = *dynamic_cast<ATreeCtrl*>(d.Item(kPermissionInfoTree));
        EXPECT_EQ(Dump(tree),
                  "North region|-1\n  Main library|-1\n    West branch|-1\n    East branch|-1\n"
                  "  South region|-1\n    Port library|-1\n");
        // The first root item is selected and its code shown.
        EXPECT_EQ(d.ItemText(kPermissionInfoCode), "NORTH");
        tree.SelectItem(FindLabel(tree, tree.GetRootItem(), "East branch"));
        PumpWaitingMessages();
        EXPECT_EQ(d.ItemText(kPermissionInfoCode), "EAST");
        // "EAS" is the beginning of a listed code but not a code itself, so OK must refuse it with
        // a message and leave the dialog open.
        d.SetItemText(kPermissionInfoCode, "EAS");
        d.SendCommand(cmd::Ok, 0, d.Item(cmd::Ok));
        PumpWaitingMessages();
        EXPECT_FALSE(d.IsEnded());
        d.SetItemText(kPermissionInfoCode, "PORT");
        d.SendCommand(cmd::Ok, 0, d.Item(cmd::Ok));
        PumpWaitingMessages();
    });
    std::string chosen;
    EXPECT_EQ(RunPermissionInfo(nullptr, "LIB01", "ANNA", &chosen), 1);
    // The selected tree item is still "East branch", so the result shows that the code field
    // decides and not the selection.
    EXPECT_EQ(chosen, "PORT");
    ASSERT_EQ(script->MessageBoxes().size(), 1u);
    EXPECT_NE(script->MessageBoxes()[0].text.find("EAS is not"), std::string::npos);
    EXPECT_EQ(Sent<C0604Record>(0)->userName, "ANNA");
}

// --- Sub-library permissions -------------------------------------------------------------------

class SubLibraryPermissionTest : public PickListFixture {
  protected:
    void SetUp() override {
        PickListFixture::SetUp();
        // The codes run from S000 to S119, so the line number in the full list equals the number
        // in the code, which the ranges in the tests rely on.
        for (int i = 0; i < 120; ++i) {
            char code[8];
            std::snprintf(code, sizeof code, "S%03d", i);
            all_.push_back(code);
        }
        Answer<C0610Record>("", [this](const C0610Record& asked, C0610Record& r) {
            subs_.push_back(asked.header.subFunction);
            if (asked.header.subFunction == "GET-SUBLIB") {
                // announced_ can claim more entries than the answer holds; at -1 the true size is
                // sent.
                r.subLibraryCount = announced_ >= 0 ? announced_ : static_cast<long>(granted_.size());
                for (std::size_t i = 0; i < granted_.size(); ++i) {
                    r.subLibraries[i] = granted_[i].first;
                    r.flags[i] = granted_[i].second;
                }
            } else {
                // Any sub-function other than GET-SUBLIB counts as a save and replaces the earlier
                // one. Code and flag are joined, so S002 allowed is kept as "S002Y".
                saved_.clear();
                for (long i = 0; i < asked.subLibraryCount; ++i)
                    saved_.push_back(asked.subLibraries[static_cast<std::size_t>(i)] +
                                     asked.flags[static_cast<std::size_t>(i)]);
            }
        });
        Answer<C0104Record>("", [this](const C0104Record& asked, C0104Record& r) {
            // Requests of both services go into one list, so a test can check their order; the
            // prefix tells them apart.
            subs_.push_back("C0104 " + asked.tableName + " " + asked.qualifier);
            std::vector<std::string> items{Line("HEADER")};
            for (const std::string& c : all_)
                items.push_back(Line(Padded(c, 5) + "Sub-library " + c, {{30, c}, {70, "Name"}}));
            r.entryCount = static_cast<long>(items.size());
            r.more = "N";
            r.entryData = Packed(items);
        });
    }
    std::vector<std::string> GrantedLines(Dialog& d) {
        auto& list = dynamic_cast<PrivilegesFuncsUpdate&>(d).Granted();
        std::vector<std::string> out;
        for (int i = 0; i < list.LineCount(); ++i) {
            std::string text;
            list.GetLineText(text, i);
            out.push_back(text);
        }
        return out;
    }
    // Opens the dialog with fixed names and returns its result, 1 after a save. Message boxes that
    // the script did not expect are reported as failures one by one.
    int Run(const std::function<void(Dialog&)>& action) {
        ScopedModalScript script;
        script->OnDialog(action);
        const int r = RunPrivilegesFuncsUpdate(nullptr, "LIB01", "ANNA", "MAIN", "LOANS", "RETURN", "Loans",
                                               "Return desk");
        for (const std::string& u : script->Unexpected()) ADD_FAILURE() << u;
        return r;
    }
    static void SelectAll(AListBox& list, int from, int to) {
        list.SetSel(-1, false);
        for (int i = from; i < to; ++i) list.SetSel(i, true);
    }

    std::vector<std::string> all_;
    std::vector<std::pair<std::string, std::string>> granted_{{"S001", "Y"}, {"S002", "N"}};
    long announced_ = -1;
    std::vector<std::string> subs_, saved_;
};

TEST_F(SubLibraryPermissionTest, AddingKeepsReplacesInPlaceAndTakesFiftyAClick) {
    const int r = Run([&](Dialog& d) {
        auto& dlg = dynamic_cast<PrivilegesFuncsUpdate&>(d);
        EXPECT_EQ(d.ItemText(kSubLibrariesUserLibrary), "MAIN");
        EXPECT_EQ(d.ItemText(kSubLibrariesFunction), "Loans");
        EXPECT_EQ(d.ItemText(kSubLibrariesSubFunction), "Return desk");
        EXPECT_EQ(dlg.All().LineCount(), 120);
        EXPECT_EQ(GrantedLines(d), (std::vector<std::string>{"S001 Y", "S002 N"}));
        // Same flag: nothing changes; the other flag: replaced where it stands.
        SelectAll(dlg.All(), 1, 3);
        Click(d, kSubLibrariesAddAllowed);
        EXPECT_EQ(GrantedLines(d), (std::vector<std::string>{"S001 Y", "S002 Y"}));
        // Sixty selected: the first fifty come.
        SelectAll(dlg.All(), 10, 70);
        Click(d, kSubLibrariesAddDenied);
        EXPECT_EQ(dlg.Granted().LineCount(), 52);
        EXPECT_EQ(GrantedLines(d).back(), "S059 N");
        SelectAll(dlg.All(), 71, 120);
        Click(d, kSubLibrariesAddAllowed);
        EXPECT_EQ(dlg.Granted().LineCount(), 101);
        // More than 100 are refused with a message, and nothing is sent.
        ScopedModalScript box;
        box->AnswerMessageBox(cmd::Ok);
        Click(d, cmd::Ok);
        EXPECT_FALSE(d.IsEnded());
        ASSERT_EQ(box->MessageBoxes().size(), 1u);
        EXPECT_NE(box->MessageBoxes()[0].text.find("100"), std::string::npos);
        // Removing S001 leaves exactly 100 lines, and the same OK is now accepted.
        SelectAll(dlg.Granted(), 0, 1);
        Click(d, kSubLibrariesRemove);
        Click(d, cmd::Ok);
    });
    EXPECT_EQ(r, 1);
    // There is a single ADD-SUBLIB although OK was pressed twice: the refused attempt did not
    // reach the server.
    EXPECT_EQ(subs_, (std::vector<std::string>{"GET-SUBLIB", "C0104 SUB-LIBRARY MAIN", "ADD-SUBLIB"}));
    ASSERT_EQ(saved_.size(), 100u);
    // S001 is gone and S002 kept its place with its new flag. S010 to S059 follow as denied and
    // S071 to S119 as allowed, 1 + 50 + 49 entries.
    EXPECT_EQ(saved_.front(), "S002Y");
    EXPECT_EQ(saved_[1], "S010N");
    EXPECT_EQ(saved_.back(), "S119Y");
}

TEST_F(SubLibraryPermissionTest, RemovingTheLastLineDisablesRemoveAndSavesAnEmptyList) {
    EXPECT_EQ(Run([&](Dialog& d) {
                  auto& dlg = dynamic_cast<PrivilegesFuncsUpdate&>(d);
                  SelectAll(dlg.Granted(), 0, 2);
                  // A double click on the granted list removes the selected lines like the Remove
                  // button. As in a real notification, the control's handle travels in the second
                  // parameter.
                  d.Send(msg::Command, MakeWParam(kSubLibrariesGranted, notify::ListDblClick),
                         static_cast<LParam>(d.Item(kSubLibrariesGranted)->Handle()));
                  PumpWaitingMessages();
                  EXPECT_EQ(dlg.Granted().LineCount(), 0);
                  EXPECT_FALSE(d.Item(kSubLibrariesRemove)->IsEnabled());
                  Click(d, cmd::Ok);
              }),
              1);
    // An empty saved_ alone could also mean that nothing was sent; the last request shows that an
    // empty list was saved.
    EXPECT_TRUE(saved_.empty());
    EXPECT_EQ(subs_.back(), "ADD-SUBLIB");
}

TEST_F(SubLibraryPermissionTest, AGrantedListSentInPartDoesNotOpen) {
    // The reply announces 150 entries but holds the two from granted_. Saving such a partial list
    // could drop the rest, so the dialog must not open.
    announced_ = 150;
    ScopedModalScript script;
    script->AnswerMessageBox(cmd::Ok);
    EXPECT_EQ(
        RunPrivilegesFuncsUpdate(nullptr, "LIB01", "ANNA", "MAIN", "LOANS", "RETURN", "Loans", "Return desk"),
        2);
    EXPECT_EQ(script->DialogsRun(), 0);
    ASSERT_EQ(script->MessageBoxes().size(), 1u);
    // The refusal comes before the table of all sub-libraries is asked for.
    EXPECT_EQ(subs_, (std::vector<std::string>{"GET-SUBLIB"}));
}

// --- The summary -------------------------------------------------------------------------------

TEST_F(PermissionTreeTest, TheSummaryOpensFullyExpanded) {
    script_->OnDialog([&](Dialog& d) {
        EXPECT_EQ(d.Text(), "Permission summary of ANNA");
        auto& tree = *dynamic_cast<ATreeCtrl*>(d.Item(kPermissionSummaryTree));
        EXPECT_EQ(Dump(tree), kItemsShape);
        // These are the items that have entries below them in the reply; "Loan desk" is left out
        // because its entries are not sent along.
        for (const char* label : {"Loans", "Return desk", "Holds"})
            EXPECT_TRUE(tree.IsExpanded(FindLabel(tree, tree.GetRootItem(), label))) << label;
        EXPECT_EQ(tree.GetSelectedItem(), tree.GetRootItem());
        d.EndDialog(cmd::Cancel);
    });
    EXPECT_EQ(RunPrivilegesFunctionsSum(nullptr, "LIB01", "ANNA"), 2);
    // The summary covers the user as a whole, so there is no library check and no module name,
    // just one request.
    EXPECT_EQ(calls_, (std::vector<std::string>{"TREE-SUM    "}));
    EXPECT_EQ(Sent<C0601Record>(0)->userName, "ANNA");
    // A failing summary closes at once.
    fail_["TREE-SUM"] = 12;
    script_->AnswerMessageBox(cmd::Ok);
    EXPECT_EQ(RunPrivilegesFunctionsSum(nullptr, "LIB01", "ANNA"), 2);
    EXPECT_TRUE(script_->Unexpected().empty());
}

// --- Pictures ----------------------------------------------------------------------------------

class PermissionSnapshots : public PermissionTreeTest {
  protected:
    // Takes the four pictures in a fixed order: library choice, permission tree, sub-library
    // dialog, summary. The sub-library dialog opens from within the tree's handler, so its handler
    // is queued after that one and before the run.
    void ShootAll(const std::string& suffix) {
        AnswerSubLibraries();
        Answer<C0604Record>("", [](const C0604Record& asked, C0604Record& r) {
            const std::vector<vorla::requests::LibraryEntry> all = {
                {"NORTH", "North region", 1}, {"MAIN", "Main library", 2}, {"WEST", "West branch", 3}};
            r.firstPosition = asked.firstPosition;
            r.total = r.entriesSent = static_cast<long>(all.size());
            for (std::size_t i = 0; i < all.size(); ++i) r.entries[i] = all[i];
        });
        script_->OnDialog([&](Dialog& d) {
            Shoot(d, "permission-info-" + suffix);
            d.EndDialog(cmd::Cancel);
        });
        // Null is passed for the chosen code, as the dialog is cancelled and no result is wanted.
        RunPermissionInfo(nullptr, "LIB01", "ANNA", nullptr);
        script_->OnDialog([&](Dialog& d) {
            auto& f = Functions(d);
            f.CurrentTree().Expand(FindLabel(f.CurrentTree(), f.CurrentTree().GetRootItem(), "Return desk"),
                                   true);
            // "Renew loans" is modifiable and has a state, so the Modify button used below is
            // enabled.
            ASSERT_TRUE(Select(f, "Renew loans"));
            Shoot(d, "permission-tree-" + suffix);
            Click(d, kPermissionModify);
            d.EndDialog(cmd::Cancel);
        });
        script_->OnDialog([&](Dialog& d) {
            auto& u = dynamic_cast<PrivilegesFuncsUpdate&>(d);
            u.All().SetSel(2, true);
            Shoot(d, "permission-sublibraries-" + suffix);
            d.EndDialog(cmd::Cancel);
        });
        RunPrivilegesFunctions(nullptr, "LIB01", "ANNA", "MAIN");
        script_->OnDialog([&](Dialog& d) {
            Shoot(d, "permission-summary-" + suffix);
            d.EndDialog(cmd::Cancel);
        });
        RunPrivilegesFunctionsSum(nullptr, "LIB01", "ANNA");
        EXPECT_TRUE(script_->Unexpected().empty());
    }
};

TEST_F(PermissionSnapshots, LeftToRight) {
    ShootAll("ltr");
}

TEST_F(PermissionSnapshots, RightToLeft) {
    RightToLeft();
    ShootAll("rtl");
}

}  // namespace
}  // namespace picklist_test
