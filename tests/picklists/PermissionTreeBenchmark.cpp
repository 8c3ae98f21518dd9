// The function permission tree as an administrator feels it: the whole tree of a module
// built from a 500-entry reply, and a 100-entry branch put back in place after a change
// (goal: under 50 ms each).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "BenchmarkSession.h"

#include "core/ServerConnection.h"
#include "core/ServiceRouter.h"
#include "core/SessionValues.h"
#include "forms/ATreeCtrl.h"
#include "forms/FontTable.h"
#include "picklists/PrivilegesFunctions.h"
#include "platform/win/Application.h"
#include "requests/ExitCleanupList.h"
#include "requests/StaffPermissionServices.h"
#include "support/ClientSession.h"
#include "support/StandInServer.h"
#include "support/TempDir.h"

namespace {

using namespace vorla;

// Lays out the fixed columns of an entry's text: ten characters of user, five of library, the
// sub-library from 15, the function from 20, the sub-function from 40, and the four flags from 70.
// Each resize fills up with blanks to the next column, so a longer value would be cut there
// instead of shifting the rest.
PermissionEntry Entry(int depth, const std::string& label, const std::string& function,
                      const std::string& sub, const std::string& subLibrary, char kind) {
    std::string text = std::string("ANNA      MAIN ") + subLibrary;
    text.resize(20, ' ');
    text += function;
    text.resize(40, ' ');
    text += sub;
    text.resize(70, ' ');
    text += std::string("2NN") + kind;
    // depth < 2 is true for functions and sub-functions, the two levels that have entries below
    // them in this data.
    return {depth, text, "0000000001", label, depth < 2, 2};
}

// 20 functions of 4 sub-functions with 5 sub-library entries each: 500 entries.
std::vector<PermissionEntry> Module() {
    // Each function adds itself, four sub-functions and 4 * 5 sub-library entries, 25 in all; 20 *
    // 25 gives the 500. Parents come before their children.
    std::vector<PermissionEntry> out;
    for (int f = 0; f < 20; ++f) {
        const std::string fn = "F" + std::to_string(f);
        out.push_back(Entry(0, "Function " + fn, fn, "", "", '0'));
        for (int s = 0; s < 4; ++s) {
            const std::string sub = "S" + std::to_string(s);
            out.push_back(Entry(1, "Sub-function " + sub, fn, sub, "", '1'));
            for (int l = 0; l < 5; ++l)
                out.push_back(Entry(2, "L" + std::to_string(l), fn, sub, "L" + std::to_string(l), '2'));
        }
    }
    return out;
}

// The function, one sub-function and 98 sub-library entries.
std::vector<PermissionEntry> Branch() {
    // F3 and S1 name the branch that BM_BranchPutBack removes, and 2 + 98 entries make the 100.
    std::vector<PermissionEntry> out{Entry(0, "Function F3", "F3", "", "", '0'),
                                     Entry(1, "Sub-function S1", "F3", "S1", "", '1')};
    for (int l = 0; l < 98; ++l) out.push_back(Entry(2, "L" + std::to_string(l), "F3", "S1", "L", '2'));
    return out;
}

// The empty reply is set before a dialog exists, so the requests made while it opens cost little
// and leave the tree bare. When ok is false nothing is set and the benchmarks skip themselves.
struct Session : test::BenchmarkSession {
    Session() {
        if (!ok)
            return;
        // Every tree asked for is empty: the benchmark builds its own.
        auto empty = requests::MakeRecord<requests::C0601Record>();
        empty->Pack();
        server.SetReply("C0601", "", test::ScriptedReply::FromRecord(empty->Image()));
    }
};

void BM_ModuleTreeBuilt(benchmark::State& state) {
    Session session;
    if (!session.ok) {
        state.SkipWithError("no stand-in server");
        return;
    }
    int status = 0;
    // Declared after the session, the dialog is destroyed before the server it talks to.
    PrivilegesFunctions dlg(nullptr, "LIB01", "ANNA", "MAIN", status);
    dlg.CreateModeless();
    const auto entries = Module();
    for (auto _ : state) {
        dlg.BuildTree(dlg.Tree(0), entries, 1);
    }
    state.counters["items"] = dlg.Tree(0).GetCount();
    // A modeless dialog has no modal loop that ends it, so its window is taken down by hand.
    dlg.Destroy();
}
BENCHMARK(BM_ModuleTreeBuilt)->Unit(benchmark::kMillisecond);

void BM_BranchPutBack(benchmark::State& state) {
    Session session;
    if (!session.ok) {
        state.SkipWithError("no stand-in server");
        return;
    }
    int status = 0;
    PrivilegesFunctions dlg(nullptr, "LIB01", "ANNA", "MAIN", status);
    dlg.CreateModeless();
    const auto entries = Module();
    const auto branch = Branch();
    ATreeCtrl& tree = dlg.Tree(0);
    for (auto _ : state) {
        // Rebuilding the full tree and removing the old branch only restore the starting state, so
        // they stay outside the measured time.
        state.PauseTiming();
        dlg.BuildTree(tree, entries, 1);
        // The root item is F0, and three steps to the next sibling reach F3. Its first child is
        // S0, so the sibling after that is S1, the branch to replace.
        win::TreeItem function = tree.GetRootItem();
        for (int i = 0; i < 3; ++i) function = tree.GetNextSibling(function);
        const win::TreeItem sub = tree.GetNextSibling(tree.GetChildItem(function));
        // The neighbour is fetched while the item still exists; after DeleteItem its handle could
        // no longer be asked.
        const win::TreeItem sibling = tree.GetPrevSibling(sub);
        tree.DeleteItem(sub);
        state.ResumeTiming();
        // The branch goes back under F3 behind S0, which is the place the deleted S1 had.
        dlg.ReplaceBranch(tree, function, sibling, branch, 2);
    }
    state.counters["items"] = tree.GetCount();
    dlg.Destroy();
}
BENCHMARK(BM_BranchPutBack)->Unit(benchmark::kMillisecond);

}  // namespace
