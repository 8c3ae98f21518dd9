// The demo server's staff users and permissions through the clients' own requests:
// the staff list, a user record, the function tree and its changes, the library
// tree and the budget permissions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DemoFixture.h"
#include "DemoWireClient.h"
#include "core/ListLineParsers.h"
#include "core/SessionValues.h"
#include "requests/StaffPermissionServices.h"
#include "requests/StaffUserServices.h"

namespace vorla::demo::test {
namespace {

using namespace vorla::requests;

class DemoStaffServicesTest : public DemoFixture {
  protected:
    // The node of the PELVO tree of `user` whose key is `key`; null when absent.
    const FunctionNode* TreeNode(const std::string& user, const std::string& sub, const std::string& group,
                                 const std::string& key) {
        C0601Request& tree = C0601Request::Instance();
        tree.Execute(out, "DEMO", user, "DEMO", "PELVO", group, "", sub, "");
        if (out.status != 0)
            return nullptr;
        for (long i = 0; i < tree.NodeCount(); ++i)
            if (tree.GetRecord().nodes[static_cast<std::size_t>(i)].key == key)
                return &tree.GetRecord().nodes[static_cast<std::size_t>(i)];
        return nullptr;
    }
};

TEST_F(DemoStaffServicesTest, StaffListPagesFromAUserAndReadsAUser) {
    C0603Request& list = C0603Request::Instance();
    list.Execute(out, "DEMO", "", true);
    ASSERT_EQ(out.status, 0) << out.errorText;
    ASSERT_EQ(list.Users().Size(), 4u);  // the heading, CATALOG, CLERK, DEMO
    list.Execute(out, "DEMO", "CLERK", false);
    ASSERT_EQ(out.status, 0) << out.errorText;
    EXPECT_EQ(list.Users().Size(), 3u);
    list.Proxy(out, "DEMO", "", "CLERK");
    ASSERT_EQ(out.status, 0) << out.errorText;
    EXPECT_EQ(list.Users().Size(), 1u);  // nobody acts through the clerk

    C0602Request& user = C0602Request::Instance();
    user.Get(out, "DEMO", "CLERK");
    ASSERT_EQ(out.status, 0) << out.errorText;
    EXPECT_EQ(user.GetRecord().name, "Desk Clerk");
    EXPECT_EQ(user.GetRecord().department, "Circulation desk");
    EXPECT_TRUE(user.GetRecord().password.empty());

    auto changed = MakeRecord<C0602Record>();
    changed->userName = "CLERK";
    changed->name = user.GetRecord().name;
    changed->department = user.GetRecord().department;
    changed->telephone = "+44 20 7946 0199";
    user.Replace(out, "DEMO", "CLERK", changed.get());
    ASSERT_EQ(out.status, 0) << out.errorText;
    user.Get(out, "DEMO", "CLERK");
    ASSERT_EQ(out.status, 0) << out.errorText;
    EXPECT_EQ(user.GetRecord().telephone, "+44 20 7946 0199");
}

TEST_F(DemoStaffServicesTest, APermissionChangedIsReadBack) {
    const FunctionNode* top = TreeNode("CLERK", "TREE-MOD", "", "CIRC");
    ASSERT_NE(top, nullptr) << out.errorText;
    EXPECT_EQ(top->level, 0);
    const FunctionNode* renew = TreeNode("CLERK", "TREE-GROUP", "CIRC", "RENEW");
    ASSERT_NE(renew, nullptr) << out.errorText;
    EXPECT_EQ(renew->level, 1);
    EXPECT_EQ(renew->image, 2);  // allowed

    C0610Request& change = C0610Request::Instance();
    change.ChangePermission(out, "DEMO", "CLERK", "DEMO", "CIRC", "RENEW", "PELVO", "DENY");
    ASSERT_EQ(out.status, 0) << out.errorText;
    renew = TreeNode("CLERK", "TREE-GROUP", "CIRC", "RENEW");
    ASSERT_NE(renew, nullptr);
    EXPECT_EQ(renew->image, 1);  // denied
    top = TreeNode("CLERK", "TREE-MOD", "", "CIRC");
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->image, 5);  // partly allowed

    change.ChangePermission(out, "DEMO", "CLERK", "DEMO", "CIRC", "", "PELVO", "ALLOW-FULL");
    ASSERT_EQ(out.status, 0) << out.errorText;
    top = TreeNode("CLERK", "TREE-MOD", "", "CIRC");
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->image, 4);  // allowed throughout

    change.DeletePermission(out, "DEMO", "CLERK", "DEMO", "", "CIRC", "LOAN", "PELVO", "DELETE");
    ASSERT_EQ(out.status, 0) << out.errorText;
    const FunctionNode* loan = TreeNode("CLERK", "TREE-GROUP", "CIRC", "LOAN");
    ASSERT_NE(loan, nullptr);
    EXPECT_EQ(loan->image, 0);  // no permission of its own

    // A function reloaded alone comes after its group, which shows the group's new state.
    C0601Request& tree = C0601Request::Instance();
    tree.Execute(out, "DEMO", "CLERK", "DEMO", "PELVO", "CIRC", "RENEW", "TREE-CHILD", "");
    ASSERT_EQ(out.status, 0) << out.errorText;
    ASSERT_EQ(tree.NodeCount(), 2);
    EXPECT_EQ(tree.GetRecord().nodes[0].key, "CIRC");
    EXPECT_EQ(tree.GetRecord().nodes[0].image, 5);
    EXPECT_EQ(tree.GetRecord().nodes[1].key, "RENEW");
    EXPECT_EQ(tree.GetRecord().nodes[1].level, 1);
}

TEST_F(DemoStaffServicesTest, DeleteRefusedForTheAdministratorAndAllowedForAUser) {
    C0602Request& user = C0602Request::Instance();
    user.Delete(out, "DEMO", "DEMO");
    EXPECT_EQ(out.status, 10);
    EXPECT_NE(out.errorText.find("administrator"), std::string::npos) << out.errorText;

    C0608Request::Instance().Execute(out, "DEMO", "CLERK", "CLERK2");
    ASSERT_EQ(out.status, 0) << out.errorText;
    ASSERT_NE(TreeNode("CLERK2", "TREE-GROUP", "CIRC", "LOAN"), nullptr) << "the duplicate has the clerk's rights";
    user.Delete(out, "DEMO", "CLERK2");
    ASSERT_EQ(out.status, 0) << out.errorText;
    user.Get(out, "DEMO", "CLERK2");
    EXPECT_EQ(out.status, 10);
}

TEST_F(DemoStaffServicesTest, BadRequestsAreRefusedWithAReason) {
    const struct {
        const char* what;
        std::function<void()> call;
    } cases[] = {
        {"unknown user", [&] { C0602Request::Instance().Get(out, "DEMO", "NOBODY"); }},
        {"new user that exists", [&] { C0602Request::Instance().New(out, "DEMO", "CLERK"); }},
        {"tree of an unknown user",
         [&] { C0601Request::Instance().Execute(out, "DEMO", "NOBODY", "DEMO", "PELVO", "", "", "TREE-MOD", ""); }},
        {"unknown function",
         [&] {
             C0610Request::Instance().ChangePermission(out, "DEMO", "CLERK", "DEMO", "CIRC", "NO'PE", "PELVO", "ALLOW");
         }},
        {"unknown budget permission", [&] { C0611Request::Instance().Get(out, "DEMO", "CLERK", "0007"); }},
    };
    for (const auto& c : cases) {
        out = {};
        c.call();
        EXPECT_EQ(out.status, 10) << c.what;
        EXPECT_FALSE(out.errorText.empty()) << c.what;
    }
}

TEST_F(DemoStaffServicesTest, LibraryTreeAndBudgetPermissions) {
    C0604Request& libraries = C0604Request::Instance();
    libraries.ExecuteAll(out, "DEMO", "DEMO");
    ASSERT_EQ(out.status, 0) << out.errorText;
    ASSERT_EQ(libraries.Fetched(), 4);
    EXPECT_FALSE(libraries.Incomplete());
    EXPECT_EQ(libraries.Entries()[0].code, "DEMO");

    C0612Request& budgets = C0612Request::Instance();
    budgets.Execute(out, "DEMO", "DEMO");
    ASSERT_EQ(out.status, 0) << out.errorText;
    ASSERT_EQ(budgets.Budgets().Size(), 2u);
    C0611Request& budget = C0611Request::Instance();
    budget.Get(out, "DEMO", "DEMO", "0001");
    ASSERT_EQ(out.status, 0) << out.errorText;
    EXPECT_EQ(budget.BudgetCode(), "BOOKS-2024");
}

}  // namespace
}  // namespace vorla::demo::test

namespace vorla::demo::test {
namespace {

// Permissions by sub-library: the privileges dialog's list of a function read and replaced
// whole; a code that is no sub-library, a flag other than Y or N, or a sub-library twice
// is refused and the list stays; lending decides by the item's sub-library: the clerk is
// denied lending in the children's library alone, and allowed there once the list says so.
TEST_F(DemoStaffServicesTest, PermissionsBySubLibraryAreKeptAndDecideLending) {
    C0610Request& sublib = C0610Request::Instance();
    sublib.GetSublib(out, "DEMO", "CLERK", "DEMO", "CIRC", "LOAN");
    ASSERT_EQ(out.status, 0) << out.errorText;
    EXPECT_EQ(sublib.Pairs(), (std::vector<SubLibraryFlag>{{"CHILD", "N"}}));

    auto lend = [&](const std::string& barcode) {
        return ReplyStatus(RawExchange(PlainFrame(LoanRequest("P0001", barcode, "CLERK"))));
    };
    EXPECT_NE(lend("B1009"), 0) << "a children's library item";
    EXPECT_NE(
        ReplyErrorText(RawExchange(PlainFrame(LoanRequest("P0001", "B1009", "CLERK")))).find("sub-library"),
        std::string::npos);
    EXPECT_EQ(lend("B1001"), 0) << "a main library item";

    const struct {
        const char* name;
        std::vector<SubLibraryFlag> list;
    } refused[] = {
        {"no such sub-library", {{"MAIN", "Y"}, {"NOPE", "Y"}}},
        {"a flag neither Y nor N", {{"WEST", "X"}}},
        {"a sub-library twice", {{"WEST", "Y"}, {"WEST", "N"}}},
    };
    for (const auto& c : refused) {
        sublib.AddSublib(out, "DEMO", "CLERK", "DEMO", "CIRC", "LOAN", c.list);
        EXPECT_EQ(out.status, kStatusFailed) << c.name;
        sublib.GetSublib(out, "DEMO", "CLERK", "DEMO", "CIRC", "LOAN");
        EXPECT_EQ(sublib.Pairs(), (std::vector<SubLibraryFlag>{{"CHILD", "N"}}))
            << c.name << ": the list stays";
    }

    const std::vector<SubLibraryFlag> changed = {{"WEST", "N"}, {"CHILD", "Y"}};
    sublib.AddSublib(out, "DEMO", "CLERK", "DEMO", "CIRC", "LOAN", changed);
    ASSERT_EQ(out.status, 0) << out.errorText;
    EXPECT_EQ(sublib.Pairs(), changed) << "the reply is the list kept, in its order";
    EXPECT_EQ(lend("B1012"), 0) << "allowed in the children's library now";
    EXPECT_NE(lend("B1005"), 0) << "denied in the west branch";
    // Only the library administrator changes permissions.
    SetStaffLogin("CLERK", kPassword);
    sublib.AddSublib(out, "DEMO", "CLERK", "DEMO", "CIRC", "LOAN", {});
    EXPECT_EQ(out.status, kStatusFailed);
    SetStaffLogin("DEMO", kPassword);
    // The refused change left the two entries as they were.
    auto kept = database->QueryOne("SELECT COUNT(*) FROM staff_function_sublib WHERE user = 'CLERK'", {});
    ASSERT_TRUE(kept);
    EXPECT_EQ((*kept)[0].AsInteger(), 2);
}

// A user made in the staff dialog has no permission until one is set; the dialog sends the
// function and sub-function of the node it read from the tree, so those must stand where it
// reads them. A permission allowed lends, a denied one is refused at the desk with its name.
TEST_F(DemoStaffServicesTest, PermissionsSetThroughTheTreesNodesDecideTheDesk) {
    auto made = MakeRecord<C0602Record>();
    made->userName = "CLERK2";
    made->name = "Second Clerk";
    made->password = "DEMO";
    C0602Request::Instance().New(out, "DEMO", "CLERK2", made.get());
    ASSERT_EQ(out.status, 0) << out.errorText;
    const auto lend = [&](const std::string& barcode) {
        return ReplyErrorText(RawExchange(PlainFrame(LoanRequest("P0001", barcode, "CLERK2", "DEMO"))));
    };
    EXPECT_NE(lend("B1001").find("LOAN"), std::string::npos) << "no permission at all yet";

    // The node as the dialog keeps it: its text read the way the dialog reads it.
    const auto node = [&](const std::string& sub, const std::string& group, const std::string& key) {
        PermissionNodeLine line;
        const FunctionNode* n = TreeNode("CLERK2", sub, group, key);
        if (n == nullptr)
            return line;
        std::string text = n->text;
        text.resize(100, ' ');
        ParsePermissionNodeLine(line, text.c_str());
        return line;
    };
    C0610Request& change = C0610Request::Instance();
    const PermissionNodeLine circ = node("TREE-MOD", "", "CIRC");
    EXPECT_EQ(circ.text20, "CIRC");
    EXPECT_EQ(circ.text40, "");
    EXPECT_EQ(circ.number73, 0);
    change.ChangePermission(out, "DEMO", "CLERK2", "DEMO", circ.text20, circ.text40, "PELVO", "ALLOW-FULL");
    ASSERT_EQ(out.status, 0) << out.errorText;
    const PermissionNodeLine loan = node("TREE-GROUP", "CIRC", "LOAN");
    EXPECT_EQ(loan.text20, "CIRC");
    EXPECT_EQ(loan.text40, "LOAN");
    EXPECT_EQ(loan.text70, "2") << "allowed";
    EXPECT_EQ(loan.number73, 1);
    EXPECT_EQ(lend("B1001"), "") << "allowed now";
    change.ChangePermission(out, "DEMO", "CLERK2", "DEMO", loan.text20, loan.text40, "PELVO", "DENY");
    ASSERT_EQ(out.status, 0) << out.errorText;
    EXPECT_EQ(node("TREE-GROUP", "CIRC", "LOAN").text70, "1") << "denied";
    EXPECT_NE(lend("B1002").find("LOAN"), std::string::npos);
    EXPECT_EQ(ReplyErrorText(RawExchange(PlainFrame(ReturnRequest("B1001", "CLERK2", "DEMO")))), "")
        << "returning stays allowed";
    // Kept across a restart.
    StartServer();
    EXPECT_NE(lend("B1002").find("LOAN"), std::string::npos);
}

}  // namespace
}  // namespace vorla::demo::test
