// Result-set actions against the server.
#include "search/ResultSetActions.h"

#include "core/BusyIndicator.h"
#include "core/TextTable.h"
#include "forms/PromptDialogs.h"
#include "requests/FindServices.h"
#include "core/FileTransfer.h"
#include "core/ServiceRouter.h"
#include "platform/fs/Files.h"
#include "platform/fs/TempFile.h"
#include "print/PrintManager.h"
#include "requests/BriefListServices.h"
#include "search/DatabaseListFile.h"
#include "search/PrintoutFiles.h"
#include "search/SearchPrint.h"
#include "search/SearchSeams.h"
#include "shell/AMDIMainFrame.h"

using vorla::requests::C1011Request;
using vorla::requests::C1019Request;
using vorla::requests::RequestResult;
using vorla::requests::ResultSetInfo;
using vorla::win::Window;

namespace {

bool AskSetFileName(Window* parent, std::string& name) {
    // The prompt starts empty, and OK with no name counts as a cancel.
    name.clear();
    return RunTextPromptDialog(parent, "SetFileName", name, kSetFileNameLength, 0) == vorla::win::cmd::Ok &&
           !name.empty();
}

}  // namespace

int PrintSet(Window* parent, const ResultSetInfo& set) {
    PrintRecordsJob job;
    job.source = PrintSource::WholeSet;
    job.library = set.libraryCode;
    job.base = set.databaseCode;
    job.setNumber = set.setNumber;
    return PrintRecords(parent, job);
}

// Decides without messages or requests. There are three outcomes: fewer than two sets give an
// empty plan with no refusal, a broken rule gives a message key and no sets, and otherwise the
// sets come with their operator.
CrossPlan PlanCrossSets(const std::vector<ResultSetInfo>& selected, int crossButton) {
    CrossPlan plan;
    const bool isNot = crossButton == kCross1Not2 || crossButton == kCross2Not1;
    if (selected.size() < 2) {
        return plan;
    }
    // NOT depends on which set is taken from which, so it is limited to two; AND and OR accept
    // more.
    if (isNot && selected.size() > 2) {
        plan.refusal = "CrossSetNotOnTwoSets";
        return plan;
    }
    for (const ResultSetInfo& set : selected) {
        if (set.databaseCode != selected.front().databaseCode) {
            plan.refusal = "CrossSetOnSameDatabase";
            return plan;
        }
    }
    if (IsExternalLibrary(selected.front().libraryCode)) {
        plan.refusal = "CrossSetOnZ39";
        return plan;
    }
    plan.sets = selected;
    // The order carries the direction of NOT: for sets 1 and 2 this button sends 2, 1, meaning set
    // 2 without set 1.
    if (crossButton == kCross2Not1) {
        std::swap(plan.sets[0], plan.sets[1]);
    }
    // A button that is neither a NOT nor kCrossOr falls through to AND.
    plan.op = isNot ? "NOT" : crossButton == kCrossOr ? "OR" : "AND";
    return plan;
}

int CrossSelectedSets(Window* parent, const std::vector<ResultSetInfo>& selected, int crossButton,
                      ResultSetInfo& made) {
    const CrossPlan plan = PlanCrossSets(selected, crossButton);
    if (!plan.refusal.empty()) {
        vorla::ShowMessage(parent, plan.refusal, "");
        return 0;
    }
    // Too few sets end quietly here, before front() would be called on an empty list.
    if (plan.sets.empty()) {
        return 0;
    }
    RequestResult result;
    C1011Request& request = C1011Request::Instance();
    HideFormBubble(parent);
    vorla::BeginServerWait();
    request.CombineSets(result, plan.sets.front().libraryCode, plan.sets.front().databaseCode, plan.sets, plan.op);
    vorla::EndServerWait();
    if (result.status != 0) {
        vorla::ShowRequestError(parent, result, true);
        return 0;
    }
    // Reached on success alone, so `made` keeps its old value after a refusal or an error.
    made = request.CurrentSet();
    return 1;
}

int SaveSetToFile(Window* parent, const ResultSetInfo& set) {
    std::string name;
    if (!AskSetFileName(parent, name)) {
        return 0;
    }
    C1019Request& request = C1019Request::Instance();
    RequestResult result;
    // The first pass saves without overwriting. If the file exists, the user is asked, and the
    // answer 1 leads to a second pass with the same name that overwrites. That pass returns either
    // way, so the question comes at most once.
    for (bool overwrite : {false, true}) {
        HideFormBubble(parent);
        vorla::BeginServerWait();
        request.SetToFile(result, set.libraryCode, set.setNumber, name, overwrite);
        vorla::EndServerWait();
        if (result.status != 0) {
            vorla::ShowRequestError(parent, result, true);
            return 0;
        }
        // An existing file comes with status 0, so it has to be asked for separately from errors.
        // On the overwriting pass it no longer matters.
        if (overwrite || !request.FileExists()) {
            return 1;
        }
        if (vorla::ShowMessage(parent, "SetFileExists", "s", {name}) != 1) {
            return 0;
        }
    }
    return 0;
}

// Needs two requests: the first turns the file into a set on the server, the second loads that
// set's details. `loaded` is filled after both have succeeded.
int LoadSetFromFile(Window* parent, const std::string& library, ResultSetInfo& loaded) {
    std::string name;
    // An empty library returns before the user is asked for a name.
    if (library.empty() || !AskSetFileName(parent, name)) {
        return 0;
    }
    RequestResult result;
    C1019Request& files = C1019Request::Instance();
    HideFormBubble(parent);
    vorla::BeginServerWait();
    files.FileToSet(result, library, name);
    // No EndServerWait belongs here, and the second request begins a wait of its own.
    vorla::ShowServerMessage(parent, result);  // ends the wait
    if (result.status != 0) {
        vorla::ShowRequestError(parent, result, true);
        return 0;
    }
    C1011Request& sets = C1011Request::Instance();
    HideFormBubble(parent);
    vorla::BeginServerWait();
    // Uses the set that the first reply named, so it must follow the status check above.
    sets.LoadSet(result, library, files.LoadedSet());
    vorla::EndServerWait();
    if (result.status != 0) {
        vorla::ShowRequestError(parent, result, true);
        return 0;
    }
    loaded = sets.CurrentSet();
    return 1;
}
